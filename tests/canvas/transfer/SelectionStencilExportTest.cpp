// Stencils, styles and asset files carried out of the project from the
// canvas: the name alert, the file each command writes, the mail draft it
// makes and what the user hears when a file cannot be written.
#include "SelectionSharingTestSupport.h"

#include "canvas/transfer/SelectionStencilExport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/styles/TXStyleFile.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace transfertest;
using tavlo::test::AlertResponder;

namespace {

// Answers are given by button position. The style alert is expected to list its buttons as "Mail",
// "Cancel", so the first button sends and the second cancels. If that order changed, each queued
// answer would press the other button.
constexpr int kMail = platform::AlertFirstButtonReturn;
constexpr int kCancel = platform::AlertSecondButtonReturn;

// Returns a callback that types a name into the alert's text field when the queued answer is used.
// The name is captured by value because the callback runs later, after the argument at the call
// site is gone. An ASSERT inside the lambda leaves the lambda alone: it records a failure and
// skips the typing, but the command under test carries on.
AlertResponder::AccessoryInput typeName(const QString& name)
{
    return [name](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        ASSERT_EQ(field->objectName(), QStringLiteral("Required"));
        field->setText(name);
    };
}

// Each test queues its answers first, runs one command on the view, then reads the results back
// from three recorders: the alerts and panels, the window's host and the mail drafts. Answers are
// used in the order they were queued, so they must match the order in which the command asks.
class SelectionStencilExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        alerts().install();
        // alerts() is not a member of the fixture, so its record is cleared here to let a test
        // count alerts and panels from zero.
        alerts().reset();
        canvas.view()->setHost(&host);
    }
    // An answer left in the queue means that a command stopped before an alert the test expected.
    // The test then fails here even if its own checks passed.
    void TearDown() override { EXPECT_EQ(alerts().pendingAlertAnswers(), 0); }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }

    // A menu item of the Share menu with its tag (1: to the maker).
    static std::unique_ptr<platform::MenuItem> item(const char* action, int tag)
    {
        // The call sites hold the item as a temporary, so it lives just until the command returns.
        auto menuItem = std::make_unique<platform::MenuItem>(QString(), QString::fromLatin1(action), QString());
        menuItem->setTag(tag);
        return menuItem;
    }

    CanvasFixture canvas;
    SharingHost host;
    MailRecorder mail;
};

} // namespace

TEST_F(SelectionStencilExportTest, AStyleMailWritesAStyleFileAndAddressesTheMakerOnTag1)
{
    const auto shape = canvas.addShape(QRectF(20, 20, 50, 50));
    canvas.select({shape});
    // The kind is read from the figure rather than written out here. The alert shows it as it is,
    // while the subject and body use it in lower case.
    const QString kind = shape->displayableKeyForStyleGroup();
    // The slash is there on purpose: in a file name it would act as a folder separator. "Blue/Box"
    // is expected to arrive as "Blue-Box" plus the style extension.
    alerts().queueAlertAnswer(kMail, std::nullopt, typeName(QStringLiteral("Blue/Box")));
    view()->mailAsStyle(item("mailAsStyle:", 1).get());

    ASSERT_EQ(alerts().alerts().size(), 1);
    const platform::AlertRequest& asked = alerts().alerts().front().request;
    EXPECT_EQ(asked.messageText, platform::localizedFormat("Mail %@ Style", {kind}));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Mail", "Cancel"}));
    EXPECT_TRUE(asked.firstButtonEnabled) << "the group's name is proposed for a figure without a saved style";

    // A draft is recorded as a list of arguments. Options such as --attach are looked up by name,
    // and a recipient, when there is one, is the last entry.
    ASSERT_EQ(mail.drafts.size(), 1);
    const QString attachment = mail.last("--attach");
    EXPECT_EQ(QFileInfo(attachment).fileName(), QStringLiteral("Blue-Box.") + kTXStyleFileExtension)
        << "the typed name made file-safe";
    EXPECT_TRUE(QFileInfo(attachment).isFile());
    EXPECT_EQ(mail.last("--subject"), QStringLiteral("Tavlo %1 style").arg(kind.toLower()));
    EXPECT_TRUE(mail.last("--body").contains(QStringLiteral("share with the Tavlo community")));
    EXPECT_EQ(mail.drafts.last().last(), canvas::kDefaultFeedbackEmailAddress);

    // Tag 0: a draft for anybody, with the personal body.
    alerts().reset();
    alerts().queueAlertAnswer(kMail, std::nullopt, typeName(QStringLiteral("Blue Box")));
    view()->mailAsStyle(item("mailAsStyle:", 0).get());
    // Resetting the alerts leaves the drafts alone, so the count goes on from the first mail: 1
    // becomes 2, and it must stay 2 after the cancelled one.
    ASSERT_EQ(mail.drafts.size(), 2);
    EXPECT_FALSE(mail.drafts.last().contains(canvas::kDefaultFeedbackEmailAddress));
    EXPECT_TRUE(mail.last("--body").startsWith(QStringLiteral("Here is a %1 style").arg(kind.toLower())));

    // Cancel: no file, no draft.
    alerts().reset();
    alerts().queueAlertAnswer(kCancel);
    view()->mailAsStyle(item("mailAsStyle:", 0).get());
    EXPECT_EQ(mail.drafts.size(), 2);
}

TEST_F(SelectionStencilExportTest, AMailedStencilOfSeveralFiguresIsWrittenByTheWindowAndZippedForTheDraft)
{
    const auto first = canvas.addShape(QRectF(300, 300, 50, 50));
    const auto second = canvas.addShape(QRectF(400, 320, 50, 50));
    canvas.select({first, second});
    // The proposed name is checked inside the callback, before typing replaces it.
    alerts().queueAlertAnswer(kMail, std::nullopt, [](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        EXPECT_TRUE(field && field->text().isEmpty()) << "nothing to propose for several figures";
        field->setText(QStringLiteral("Trip"));
    });
    view()->mailAsStencil(item("mailAsStencil:", 0).get());

    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("Mail Complex Stencil"));
    // The request keeps the button as it was when the alert was asked: it still reads disabled
    // here although "Trip" was typed afterwards. An empty field must not offer Mail.
    EXPECT_FALSE(alerts().alerts().front().request.firstButtonEnabled);
    // The view leaves the writing of the stencil to its host. The recorded call shows that the one
    // typed name "Trip" serves both as the file name, with .tavlo added, and as the title.
    ASSERT_EQ(host.stencils.size(), 1);
    EXPECT_EQ(QFileInfo(host.stencils.front().path).fileName(), QStringLiteral("Trip.tavlo"));
    EXPECT_EQ(host.stencils.front().title, QStringLiteral("Trip"));
    EXPECT_EQ(host.stencils.front().figureCount, 2);

    ASSERT_EQ(mail.drafts.size(), 1);
    EXPECT_EQ(mail.last("--subject"), QStringLiteral("Tavlo figure stencil: Trip"));
    // The archive name is the whole path with .zip added, so Trip.tavlo becomes Trip.tavlo.zip.
    EXPECT_EQ(mail.last("--attach"), host.stencils.front().path + QStringLiteral(".zip"))
        << "the package goes as a zip archive";
    EXPECT_TRUE(mail.last("--body").contains(
        QStringLiteral("check it out.Then open the resulting project file in Tavlo and check it out.")));
    EXPECT_EQ(mail.drafts.last().last(), host.stencils.front().path + QStringLiteral(".zip"))
        << "no recipient for anybody";
}

TEST_F(SelectionStencilExportTest, AStencilThatCannotBeWrittenIsToldAndMakesNoDraft)
{
    const auto shape = canvas.addShape(QRectF(20, 20, 50, 50));
    canvas.select({shape});
    // Makes the host report a failure with this text. Two answers are queued below because two
    // alerts follow: the question for the name, then the message about the failure.
    host.stencilError = QStringLiteral("The disk is full.");
    alerts().queueAlertAnswer(kMail, std::nullopt, typeName(QStringLiteral("Box")));
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->mailAsStencil(item("mailAsStencil:", 1).get());

    ASSERT_EQ(alerts().alerts().size(), 2);
    EXPECT_EQ(alerts().alerts().front().request.messageText,
              platform::localizedFormat("Mail %@ Stencil", {shape->displayableKeyForStyleGroup()}));
    // The message has to name the file, built from the typed "Box", and also pass on the reason
    // the host gave.
    EXPECT_TRUE(alerts().alerts().last().request.informativeText.contains(QStringLiteral("Box.tavlo")));
    EXPECT_TRUE(alerts().alerts().last().request.informativeText.contains(QStringLiteral("The disk is full.")));
    EXPECT_TRUE(mail.drafts.isEmpty());
}

TEST_F(SelectionStencilExportTest, ExportedStencilIsTitledWithTheChosenFileName)
{
    const auto shape = canvas.addShape(QRectF(20, 20, 50, 50));
    canvas.select({shape});
    QTemporaryDir folder;
    // Answers the file panel with this path. The folder is temporary and goes away with the test.
    alerts().queueChosenPath(folder.filePath(QStringLiteral("Road signs.tavlo")));
    view()->exportAsStencil(nullptr);

    ASSERT_EQ(alerts().panels().size(), 1);
    EXPECT_EQ(alerts().panels().front().request.title, QStringLiteral("Export Stencil"));
    ASSERT_EQ(host.stencils.size(), 1);
    EXPECT_EQ(host.stencils.front().path, folder.filePath(QStringLiteral("Road signs.tavlo")));
    // The title is the chosen file name without its extension: "Road signs.tavlo" gives "Road
    // signs".
    EXPECT_EQ(host.stencils.front().title, QStringLiteral("Road signs"));
}

TEST_F(SelectionStencilExportTest, AssetFilesAreCopiedUnderFreeNames)
{
    const QString picture = writeImageFile(QStringLiteral("lake.png"), Qt::blue);
    const QString plain = writeFile(QStringLiteral("notes"), "words");
    // Two figures show the same picture file, so both copies want the name lake.png and the second
    // has to become "lake 2.png". The shape selected with them has no file and must be passed over
    // without an alert.
    const auto first = canvas.addFileFigure(picture, 10);
    const auto second = canvas.addFileFigure(picture, 80);
    const auto third = canvas.addFileFigure(plain, 150);
    const auto shape = canvas.addShape(QRectF(300, 20, 40, 40));
    canvas.select({first, second, third, shape});
    QTemporaryDir folder;
    // Puts an empty file called "notes" in the target folder beforehand. The clash now comes from
    // a file already on disk and not from an earlier copy of the same export, and the words must
    // land in "notes 2".
    QFile taken(folder.filePath(QStringLiteral("notes")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    alerts().queueChosenPath(folder.path());
    view()->exportAsAssets(nullptr);

    ASSERT_EQ(alerts().panels().size(), 1);
    EXPECT_EQ(alerts().panels().front().request.title, QStringLiteral("Export Assets"));
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("lake.png"))), fileBytes(picture));
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("lake 2.png"))), fileBytes(picture))
        << "one file shown twice is copied twice";
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("notes 2"))), QByteArray("words"))
        << "a name without extension gets its number at the end";
    EXPECT_TRUE(alerts().alerts().isEmpty());

    // Without asset files nothing is asked.
    alerts().reset();
    // No path is queued this time: a selection holding just a shape must end the command before
    // any folder is asked for.
    canvas.select({shape});
    view()->exportAsAssets(nullptr);
    EXPECT_TRUE(alerts().panels().isEmpty());
}
