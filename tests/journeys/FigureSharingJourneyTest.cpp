// Selected figures leaving the project through the window's Share menu as a
// user does it: mailed as a picture to the desktop's mail program, and
// exported as a stencil project that opens again.
#include "CanvasJourneyFixture.h"

#include "hvcore/Folders.h"
#include "platform/MailComposer.h"
#include "platform/MenuUpdate.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QFileInfo>

namespace tavlo::journeys {
namespace {

// Each test starts from a project package opened from disk in a real window, with one text figure
// placed and then selected by a click. It runs a Share menu command on that selection and checks
// what reaches the disk: the arguments recorded by a shell script set as the mail program, or the
// project that the stencil export wrote. File dialogs are answered from a queue filled before the
// command runs. Settings made outside the fixture are reset in TearDown.
class FigureSharingJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Set before launch(), so the application starts with its support folder inside the test's
        // own folder. TearDown resets it only after the base class has finished.
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("Support")));
        const QString location = folder.filePath(QStringLiteral("Road trip.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        ASSERT_TRUE(view);
        sign = tavlocore::TXTextFigure::create();
        // Placing the figure is preparation, not a user's step, so it stays off the undo stack.
        // The disable and enable calls must stay paired around it.
        view->undoManager()->disableUndoRegistration();
        sign->setupWithDefaultStyle();
        sign->setBounds(QRectF(300, 200, 160, 40));
        sign->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Stop at the lake")));
        view->activeLayer()->addFigure(sign);
        view->undoManager()->enableUndoRegistration();
        settle();
        // The middle of the figure: 300 + 160 / 2 = 380 and 200 + 40 / 2 = 220.
        click(view, QPointF(380, 220));
        ASSERT_EQ(view->selectedFigures().size(), 1u);
    }
    void TearDown() override
    {
        platform::setMailProgram(QString());
        CanvasJourney::TearDown();
        hvcore::setApplicationSupportFolderOverride(QString());
    }

    project::ProjectController* controller = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    std::shared_ptr<tavlocore::TXTextFigure> sign;
};

} // namespace

TEST_F(FigureSharingJourneyTest, MailFigureAsPNGHandsThePictureToTheMailProgramAndIsRemembered)
{
    const QString script = folder.filePath(QStringLiteral("xdg-email"));
    const QString record = folder.filePath(QStringLiteral("mail arguments"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The shell's printf repeats its format for each argument, so a flag and its value land on two
    // successive lines. The record's path stands in single quotes because it contains a space.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit 0\n").arg(record).toUtf8());
    file.close();
    // A newly created file is not executable, and the script has to be run as a program.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    platform::setMailProgram(script);

    platform::MenuItem* png = fileShareItem(QStringLiteral("Mail Figure As"), QStringLiteral("PNG..."));
    ASSERT_TRUE(png);
    ASSERT_TRUE(chooseItem(png));

    QFile arguments(record);
    // Nothing waits here, so the script must have written its record by the time chooseItem
    // returns.
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'));
    const qsizetype attach = lines.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(attach, 0);
    EXPECT_EQ(QFileInfo(lines.value(attach + 1)).fileName(), QStringLiteral("Selected Figures.png"))
        << "a text figure shows no file";
    QImage mailed;
    EXPECT_TRUE(mailed.load(lines.value(attach + 1), "PNG"));
    // Without a subject flag, indexOf gives -1 and the line compared is number 0, the first
    // argument, which then fails the comparison.
    EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Images from Tavlo"));

    // The Share menu offers it again among the recent shares.
    platform::MenuItem* recent = fileShareItem(QString(), QStringLiteral("Mail Figure As PNG"));
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->action(), QStringLiteral("mailAsPNG:"));
}

TEST_F(FigureSharingJourneyTest, ExportFigureAsStencilWritesAProjectThatOpensWithTheFigure)
{
    const QString location = folder.filePath(QStringLiteral("Signs.tavlo"));
    // Queued first, because the save panel asks for its path while chooseItem is still running.
    test::AlertResponder::shared().queueChosenPath(location);
    platform::MenuItem* stencil = fileShareItem(QStringLiteral("Export Figure As"), QStringLiteral("Stencil..."));
    ASSERT_TRUE(stencil);
    ASSERT_TRUE(chooseItem(stencil));
    ASSERT_EQ(test::AlertResponder::shared().panels().size(), 1);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(sign->bounds(), QRectF(300, 200, 160, 40)) << "the canvas keeps its figure where it was";

    tavlocore::TXError error;
    const auto written = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
    ASSERT_TRUE(written) << error.localizedDescription.toStdString();
    tavlocore::TXOrganizerItemManager* items = written->organizerItemManager();
    const tavlocore::TXAssetList spaces = items->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0);
    ASSERT_EQ(spaces.size(), 1);
    EXPECT_EQ(spaces.front()->title(), QStringLiteral("Signs"));
    const auto space = items->loadDrawingWithAsset(spaces.front());
    ASSERT_TRUE(space);
    const TXFigureList copies = space->topLayer()->figures();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.front()->activeText().string(), QStringLiteral("Stop at the lake"));
    // The original sits at 300, 200, so a copy that had merely kept its place would fail here. A
    // left edge of -0.5 still passes.
    const QRectF joint = tavlocore::TXBaseShape::realizedBoundsForShapes(copies);
    EXPECT_NEAR(joint.left(), 0, 1.0) << "at the origin, up to whole points";
    EXPECT_NEAR(joint.top(), 0, 1.0);
    written->close();
}

} // namespace tavlo::journeys
