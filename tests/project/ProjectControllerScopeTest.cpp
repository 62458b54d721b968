// Which organizer items an output command takes: the scope prompt, and the
// project a scope becomes when it is mailed as a project.
#include "ProjectWindowTestSupport.h"

#include "../support/AlertResponder.h"
#include "controls/lists/HVOutlineView.h"
#include "hvcore/MailMessage.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "project/SubProjectExtraction.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

using tavlo::test::AlertResponder;

namespace {

// Gives each test a project of three idea spaces, First, Second and Third, in an open window.
// First comes with the document that the fixture opens.
class ProjectControllerScopeTest : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override
    {
        AlertResponder::shared().reset();
        document = openDocument();
        auto* organizer = document->organizerItemManager();
        // Index -1 with no parent adds each one at the end of the top level, which gives the order
        // the tests compare against. Creating hands back an open drawing, so it is closed at once.
        for (const char* title : {"Second", "Third"})
            organizer->closeDrawing(
                organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
        controller = openWindow(document);
    }
    void TearDown() override { AlertResponder::shared().reset(); }

    // Gives the first organizer item with that title, or null. Titles therefore have to be unique,
    // and a renamed item can no longer be found by its old one.
    tavlocore::TXAssetPointer itemTitled(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : document->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerItem() && asset->title() == title)
                return asset;
        return nullptr;
    }

    // Selects through the outline, as a user would, then checks that the organizer reports the
    // same number of items. A failed ASSERT here leaves only this helper; the calling test runs
    // on.
    void select(const QStringList& titles)
    {
        organizer::OrganizerController* organizer = controller->organizer();
        QList<int> rows;
        for (const QString& title : titles) {
            const int row = organizer->organizerOutlineView()->rowForItem(
                organizer->organizerNodeForAsset(itemTitled(title)));
            ASSERT_GE(row, 0) << title.toStdString();
            rows.append(row);
        }
        // The false makes the rows replace the present selection, so one case does not add to the
        // selection of the case before.
        organizer->organizerOutlineView()->selectRowIndexesByExtendingSelection(rows, false);
        ASSERT_EQ(organizer->selectedOrganizerAssets().size(), titles.size());
    }

    static QStringList titles(const tavlocore::TXAssetList& assets)
    {
        QStringList names;
        for (const tavlocore::TXAssetPointer& asset : assets)
            names.append(asset->title());
        return names;
    }

    // Fixes the wording and the no-export restriction, leaving the hint as the main thing that
    // varies. The hint is the tag of the command: 1 for all, 2 for the selection, 0 to ask.
    tavlocore::TXAssetList prompt(qint64 hint, bool drawingsOnly = true)
    {
        return controller->promptForAssets(QStringLiteral("What do you want to mail?"), QString(),
                                           QStringLiteral("Mail All"), QStringLiteral("Mail Selected"),
                                           QStringLiteral("Cancel"), drawingsOnly, tavlocore::kTXRestrictionNoExport,
                                           hint);
    }

    project::ProjectDocument* document = nullptr;
    window_test::RecordingController* controller = nullptr;
};

} // namespace

// Each case sets restrictions, selection, hint and perhaps an answer, then compares both the items
// returned and the alerts raised. An empty list of alerts means the scope was settled without
// asking.
TEST_F(ProjectControllerScopeTest, TheHintTheCountsAndTheAnswerDecide)
{
    const QStringList all{"First", "Second", "Third"};
    struct Case {
        const char* what;
        QStringList selected;
        QStringList restricted;
        qint64 hint;
        std::optional<int> answer;
        QStringList scope;
        QStringList alerts;
    };
    // The answers 1000, 1001 and 1002 are the first, second and third buttons. In the case of the
    // single item, Second and Third may not be exported, so First is all that is left and is
    // taken, although Second is selected and the hint asks for the selection. In the last case
    // 1000 only closes the warning.
    const Case cases[] = {
        {"tag 1 takes all without a question", {"Second"}, {}, 1, {}, all, {}},
        {"tag 2 takes the selected one", {"Second"}, {}, 2, {}, {"Second"}, {}},
        {"tag 0 asks, and the first button is all", {"Second"}, {}, 0, 1000, all, {"What do you want to mail?"}},
        {"the second button is the selection", {"Second"}, {}, 0, 1001, {"Second"}, {"What do you want to mail?"}},
        {"Cancel gives nothing and no warning", {"Second"}, {}, 0, 1002, {}, {"What do you want to mail?"}},
        {"everything selected is all, unasked", all, {}, 2, {}, all, {}},
        {"a single item is taken even for tag 2", {"Second"}, {"Second", "Third"}, 2, {}, {"First"}, {}},
        {"nothing that may leave warns", {"Second"}, all, 0, 1000, {}, {"Operation Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertResponder::shared().reset();
        // The items are shared by all cases, so a restriction set by one has to be lifted again
        // for the next.
        for (const QString& title : all) {
            if (c.restricted.contains(title))
                itemTitled(title)->setRestriction(tavlocore::kTXRestrictionNoExport);
            else
                itemTitled(title)->clearRestriction(tavlocore::kTXRestrictionNoExport);
        }
        select(c.selected);
        // An answer is queued only where an alert is expected, which keeps the queue in step with
        // the questions.
        if (c.answer)
            AlertResponder::shared().queueAlertAnswer(*c.answer);
        EXPECT_EQ(titles(prompt(c.hint)), c.scope);
        QStringList asked;
        for (const AlertResponder::AskedAlert& alert : AlertResponder::shared().alerts())
            asked.append(alert.request.messageText);
        EXPECT_EQ(asked, c.alerts);
    }
}

// Presses the second button only to get past the question; what is tested is the request that was
// shown.
TEST_F(ProjectControllerScopeTest, TheQuestionOffersItsButtonsWithTheirKeys)
{
    select({"Second"});
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    prompt(0);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& request = AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(request.buttonTitles(), (QStringList{"Mail All", "Mail Selected", "Cancel"}));
    EXPECT_EQ(request.informativeText,
              QStringLiteral("You can choose just the selected idea spaces or all the idea spaces in the project."));
    const QList<QKeySequence> keys = request.effectiveKeyEquivalents();
    // Stops the test here if a key is missing, since the three lines below index the list
    // directly.
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys[0], QKeySequence(Qt::Key_Return));
    EXPECT_EQ(keys[1], QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(keys[2], QKeySequence(Qt::Key_Escape));
}

// Takes a folder and the idea space inside it out into a new package, then opens that package to
// see what arrived. The source project has to come through with the same number of assets and no
// unsaved edits.
TEST_F(ProjectControllerScopeTest, AScopeBecomesAProjectOfItsOwnAndTheOpenOneStaysAsItWas)
{
    auto* organizer = document->organizerItemManager();
    const tavlocore::TXAssetPointer trip =
        organizer->createFolderWithTitleParentAtIndex(QStringLiteral("Trip"), nullptr, -1);
    const auto day = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Day"), trip, -1);
    auto figure = tavlocore::TXTextFigure::create();
    figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Pack the tent")));
    // Gives the idea space some content, so the copy can be checked for more than its title.
    day->layers().front()->addFigure(figure);
    organizer->closeDrawing(day);
    // Saving first clears the edits made above; otherwise the later check could not tell them from
    // edits caused by the extraction.
    ASSERT_TRUE(document->project()->saveOnSuccessClearEdits(true));
    const int assetsBefore = document->project()->assetLibrary()->count();

    const QString package = path(QStringLiteral("Mailed/Trip.tavlo"));
    tavlocore::TXError error;
    // Day is named twice in effect, once by itself and once as a child of Trip. It must still be
    // copied only once and stay under its folder.
    ASSERT_TRUE(project::extractSubProject(document->project(), {trip, itemTitled(QStringLiteral("Day"))}, package,
                                           &error))
        << error.localizedDescription.toStdString();
    EXPECT_FALSE(document->project()->isEdited());
    EXPECT_EQ(document->project()->assetLibrary()->count(), assetsBefore);

    EXPECT_FALSE(tavlocore::TXProject::projectRequiresPasswordAtPath(package));
    const auto copy = tavlocore::TXProject::projectAtPath(package, &error);
    ASSERT_TRUE(copy) << error.localizedDescription.toStdString();
    QStringList copied;
    // Collects the public items under the top level of the copy, with 0 as the restriction to
    // leave out.
    for (const tavlocore::TXAssetPointer& asset :
         copy->organizerItemManager()->publicOrganizerAssetsUnderParentAssetWithoutRestriction(nullptr, 0))
        copied.append(asset->title());
    EXPECT_EQ(copied, (QStringList{"Trip", "Day"}));
    tavlocore::TXAssetPointer copiedDay;
    for (const tavlocore::TXAssetPointer& asset : copy->assetLibrary()->assets())
        if (asset->title() == QLatin1String("Day"))
            copiedDay = asset;
    ASSERT_TRUE(copiedDay);
    // The list of assets shows only that the item exists; its figures can be counted only after
    // the drawing is loaded.
    const auto drawing = copy->organizerItemManager()->loadDrawingWithAsset(copiedDay);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->figures().size(), 1u);
    // The loaded drawing is closed before its project, the reverse of the order in which they were
    // opened.
    copy->organizerItemManager()->closeDrawing(drawing);
    copy->close();
}

// Mails one idea space under different titles and replaces the mail program with a recorder, so
// the command line can be read without sending anything.
TEST_F(ProjectControllerScopeTest, MailingAsAProjectMakesThePackageThenTheMessage)
{
    struct Launch {
        QString program;
        QStringList arguments;
    };
    QList<Launch> launches;
    // The recorder hands this back as its result, so setting it to false plays a mail program that
    // refuses the message.
    bool takes = true;
    // The recorder refers to the local variables of this test and is stored in static state, so it
    // has to be taken out again before the test ends.
    hvcore::HVMailMessage::setLauncher([&](const QString& program, const QStringList& arguments) {
        launches.append({program, arguments});
        return takes;
    });
    struct Case {
        const char* what;
        QString title;
        bool mailProgramTakesIt;
        QString packageName;
        QStringList alerts;
    };
    // A title made only of spaces counts as no title and gives Untitled.tavlo. With a refusal the
    // package is still made first, and one alert titled Error follows.
    const Case cases[] = {
        {"an idea space names its package", QStringLiteral("Second"), true, QStringLiteral("Second.tavlo"), {}},
        {"no title is untitled", QStringLiteral("  "), true, QStringLiteral("Untitled.tavlo"), {}},
        {"a mail program that refuses is an error", QStringLiteral("Second"), false, QStringLiteral("Second.tavlo"),
         {QStringLiteral("Error")}},
    };
    const tavlocore::TXAssetPointer second = itemTitled(QStringLiteral("Second"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertResponder::shared().reset();
        launches.clear();
        takes = c.mailProgramTakesIt;
        // The title is changed on the asset itself, and the pointer was fetched before the loop
        // because a lookup by the title Second would fail once it is blank.
        second->setTitle(c.title);
        if (!c.alerts.isEmpty())
            AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        controller->mailDocumentWithAssets({second});

        ASSERT_EQ(launches.size(), 1);
        const QStringList& arguments = launches.front().arguments;
        // The attachment is the argument that comes right after its flag, and the subject below is
        // read in the same way.
        const QString attached = arguments.value(arguments.indexOf(QStringLiteral("--attach")) + 1);
        // Cuts off the four characters of ".zip", so Second.tavlo.zip leads back to the package
        // Second.tavlo beside it.
        const QString package = attached.chopped(4);
        EXPECT_TRUE(attached.endsWith(QStringLiteral(".zip"))) << "a package goes as a zip archive";
        EXPECT_EQ(QFileInfo(package).fileName(), c.packageName);
        EXPECT_TRUE(QFileInfo(package).isDir()) << "the package stays where it was made";
        // The subject uses the package name without its ending: Second.tavlo gives "Tavlo project
        // to review: Second".
        EXPECT_EQ(arguments.value(arguments.indexOf(QStringLiteral("--subject")) + 1),
                  QStringLiteral("Tavlo project to review: ") + QFileInfo(package).completeBaseName());
        QStringList asked;
        for (const AlertResponder::AskedAlert& alert : AlertResponder::shared().alerts())
            asked.append(alert.request.messageText);
        EXPECT_EQ(asked, c.alerts);
    }
    // An empty launcher drops the recorder, which would otherwise outlive the variables it refers
    // to.
    hvcore::HVMailMessage::setLauncher({});
}
