// A user double-clicks figures that carry actions and files, and clicks
// their action flags: links and files reach the desktop by the window's
// rules, navigation steps through the window, scripts never run.
#include "CanvasJourneyFixture.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "project/ContentController.h"
#include "project/NavigationController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/render/TXFigureFlags.h"

#include "platform/Alert.h"

#include <QFile>

namespace tavlo::journeys {
namespace {

using tavlocore::TXBaseAction;

// The tests share one pattern: launch, put an action or a file on a figure, click it, then compare
// either the URLs gathered in atDesktop or the title the window shows. Tests that read atDesktop
// must call watchDesktop after launch and before the first click.
class FigureOpeningJourneyTest : public CanvasJourney {
protected:
    // Removes the setting for each test, even one that never set it, so a false left by one test
    // cannot change what a double click does in the next.
    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Double Click Adorned Figure Edits"));
        CanvasJourney::TearDown();
    }

    // What the window hands to the desktop, as the desktop would take it.
    void watchDesktop(project::ProjectController* controller)
    {
        // Returning true reports the URL as taken. The encoded form is kept so that tests compare
        // exact escapes, such as %20 for a space, and not a prettified URL.
        controller->navigationController()->setURLOpener(project::NavigationURLOpener([this](const QUrl& url) {
            atDesktop << QString::fromUtf8(url.toEncoded());
            return true;
        }));
    }

    // No command gives a figure its action yet; a received project brings them.
    void setAction(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                   const TXBaseAction& action)
    {
        // Registration is off only around the change, so giving the figure its action leaves no
        // undo step of its own.
        view->undoManager()->disableUndoRegistration();
        figure->setFigureAction(action);
        view->undoManager()->enableUndoRegistration();
        settle();
    }

    static QPointF actionFlagCentre(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        for (const auto& flag : tavlocore::TXFigureFlags::flagsForFigure(figure))
            if (flag->flagUUID() == tavlocore::kTXFlagUUIDAction)
                return flag->bounds().center();
        // A missing flag fails the test without stopping it, because a function that returns a
        // value cannot use ASSERT. The caller then clicks at (0, 0), so later failures may only
        // follow from this one.
        ADD_FAILURE() << "no action flag";
        return {};
    }

    QString writeFile(const QString& name, const QByteArray& bytes, bool executable = false)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // setPermissions replaces the whole set, so reading and writing are named again beside the
        // execute right.
        if (executable)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // Gives the title, not the UUID, so titles must differ within a project for a comparison to
    // mean anything. An empty string means no content asset is shown.
    static QString shownIn(project::ProjectController* controller)
    {
        const auto asset = controller->contentController()->primarySubContentAsset();
        return asset ? asset->title() : QString();
    }

    canvas::IdeaSpaceView* shownCanvas(project::ProjectController* controller) const
    {
        // The cast gives null when the active view is not a canvas, so callers check the result.
        // They ask again after navigating instead of keeping the earlier pointer.
        return qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    }

    // A click on the item's row in the organizer, as the user picks it.
    void pickInOrganizer(project::ProjectController* controller, const QString& title)
    {
        organizer::OrganizerController* organizer = controller->organizer();
        organizer::HVTreeNode* found = nullptr;
        // The loop does not stop at a match: with two idea spaces of the same title the last one
        // would be picked. Without a match the row stays -1 and the assertion below ends this
        // helper, though not the calling test.
        for (const auto& asset : controller->project()->assetLibrary()->assets())
            if (asset->title() == title && asset->isTypeOfOrganizerIdeaSpace())
                found = organizer->organizerNodeForAsset(asset);
        const int row = found ? organizer->organizerOutlineView()->rowForItem(found) : -1;
        ASSERT_GE(row, 0) << title.toStdString();
        controls::HVOutlineView* items = organizer->organizerOutlineView();
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->rectOfRow(row).center());
        // Waits longer than the double-click interval, so two picks in a row count as two single
        // clicks. An interval of 400 ms gives a wait of 0.5 s.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    // Encoded URLs in the order they were handed over. They pile up until a test clears them.
    QStringList atDesktop;
};

// One shape is given each action of the table in turn, so every pass has to undo what the last one
// left: recorded URLs, alerts, click timing and an open editor.
TEST_F(FigureOpeningJourneyTest, DoubleClickedFiguresHandTheirLinksAndFilesToTheDesktop)
{
    // With false, a double click on a figure with an action follows the action. The flag test
    // below leaves the setting alone and gets the editor instead.
    defaults().setBoolForKey(false, QStringLiteral("Double Click Adorned Figure Edits"));
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    watchDesktop(frontController());
    const auto figure = drawShape(view, QRectF(100, 100, 120, 60));
    ASSERT_TRUE(figure);
    const QPointF centre = figure->bounds().center();
    const QString document = writeFile(QStringLiteral("plan.txt"), "plan");
    const QString program = writeFile(QStringLiteral("tool.sh"), "#!/bin/sh\necho run\n", true);
    const QByteArray programURL = QUrl::fromLocalFile(program).toEncoded();

    // In the mail case the & of the subject must arrive as %26, since a bare & would begin another
    // mailto field.
    const struct {
        const char* name;
        TXBaseAction action;
        // Empty means that no alert may appear. A value is the button pressed, and then exactly
        // one alert is expected.
        std::optional<int> answer;
        QStringList expected;
    } cases[] = {
        {"a web link without scheme", TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("example.com/a"))), {},
         {QStringLiteral("https://example.com/a")}},
        {"a web link", TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.org/b?c=d"))), {},
         {QStringLiteral("https://example.org/b?c=d")}},
        {"a mail", TXBaseAction::actionWithEmailToSubject(QStringLiteral("ann@example.com"), QStringLiteral("a b&c")), {},
         {QStringLiteral("mailto:ann%40example.com?subject=a%20b%26c")}},
        {"a document", TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(document)), {},
         {QString::fromUtf8(QUrl::fromLocalFile(document).toEncoded())}},
        {"a program, opened", TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(program)),
         platform::AlertFirstButtonReturn, {QString::fromUtf8(programURL)}},
        {"a program, declined", TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(program)),
         platform::AlertSecondButtonReturn, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        atDesktop.clear();
        // Drops the alerts of the previous case, so the count below belongs to this case alone.
        test::AlertResponder::shared().reset();
        // The answer has to be queued before the double click, because the question comes up while
        // that click is handled.
        if (test.answer)
            test::AlertResponder::shared().queueAlertAnswer(*test.answer);
        setAction(view, figure, test.action);
        // From an empty spot, so no earlier click on the figure counts.
        click(view, QPointF(600, 500));
        doubleClick(view, centre);
        EXPECT_EQ(atDesktop, test.expected);
        const auto& asked = test::AlertResponder::shared().alerts();
        ASSERT_EQ(asked.size(), test.answer ? 1 : 0);
        if (test.answer) {
            EXPECT_EQ(asked.front().request.messageText, QStringLiteral("Do you want to open \"tool.sh\"?"));
        }
        // An empty expected list stands for "nothing opened". Only the declined program has one,
        // so there the double click falls through to editing, while the other five cases must
        // leave the editor closed.
        EXPECT_EQ(view->isFigureEditing(), test.expected.isEmpty()) << "only what nothing opened is edited";
        // Closes the editor the declined case opens, so it cannot take part in the clicks that
        // follow.
        view->stopEditingFigure();
    }

    // A file from another program opens as its project copy.
    atDesktop.clear();
    const auto pasted = pasteFile(view, QStringLiteral("notes.txt"), "notes");
    ASSERT_TRUE(pasted);
    doubleClick(view, pasted->bounds().center());
    EXPECT_EQ(atDesktop, QStringList{QString::fromUtf8(QUrl::fromLocalFile(pasted->asset()->fileURL()).toEncoded())});
    EXPECT_FALSE(view->isFigureEditing());
}

// Two orders are at work: the history of what was shown, and the organizer's list, which runs
// Ideas, Rome, Oslo. The figures and menu commands below move through one or the other.
TEST_F(FigureOpeningJourneyTest, NavigationFiguresAndTheGoMenuStepThroughTheWindow)
{
    defaults().setBoolForKey(false, QStringLiteral("Double Click Adorned Figure Edits"));
    const QString location = folder.filePath(QStringLiteral("Trips.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        for (const QString& title : {QStringLiteral("Rome"), QStringLiteral("Oslo")})
            organizer->closeDrawing(organizer->createDrawingWithTitleParentAtIndex(title, nullptr, -1));
    }));
    launch();
    project::ProjectDocument* opened = nullptr;
    // The handler writes to a local by reference, so opened may be read only after settle. It
    // stays null if opening failed or gave another kind of document.
    documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
        QUrl::fromLocalFile(location), true,
        [&](platform::Document* document, bool, const platform::Error&) {
            opened = qobject_cast<project::ProjectDocument*>(document);
        });
    settle();
    ASSERT_TRUE(opened);
    project::ProjectController* controller = opened->projectController();
    ASSERT_TRUE(controller);
    activate(controller->window());
    // The order of the picks builds the history: Rome, then Oslo, so one step back from Oslo must
    // land on Rome.
    pickInOrganizer(controller, QStringLiteral("Rome"));
    pickInOrganizer(controller, QStringLiteral("Oslo"));
    ASSERT_EQ(shownIn(controller), QStringLiteral("Oslo"));

    canvas::IdeaSpaceView* view = shownCanvas(controller);
    ASSERT_TRUE(view);
    const auto back = drawShape(view, QRectF(100, 100, 120, 60));
    ASSERT_TRUE(back);
    setAction(view, back, TXBaseAction::actionWithDirection(4));
    doubleClick(view, back->bounds().center());
    EXPECT_EQ(shownIn(controller), QStringLiteral("Rome")) << "back in the history";

    ASSERT_TRUE(choose(QStringLiteral("selectLastOrganizerItem:")));
    EXPECT_EQ(shownIn(controller), QStringLiteral("Oslo"));
    ASSERT_TRUE(choose(QStringLiteral("selectPreviousOrganizerItem:")));
    EXPECT_EQ(shownIn(controller), QStringLiteral("Rome"));

    // The window now shows Rome, so the canvas is fetched again and the next shape is drawn there,
    // not on Oslo's.
    view = shownCanvas(controller);
    ASSERT_TRUE(view);
    const auto first = drawShape(view, QRectF(300, 100, 120, 60));
    ASSERT_TRUE(first);
    setAction(view, first, TXBaseAction::actionWithDirection(0));
    doubleClick(view, first->bounds().center());
    EXPECT_EQ(shownIn(controller), QStringLiteral("Ideas")) << "the first item";
    // The organizer's selection is checked beside the content, since a jump made from a figure has
    // to move both.
    EXPECT_EQ(controller->organizer()->currentlySelectedOrganizerAsset()->title(), QStringLiteral("Ideas"));
    ASSERT_TRUE(choose(QStringLiteral("selectNextOrganizerItem:")));
    EXPECT_EQ(shownIn(controller), QStringLiteral("Rome"));
    ASSERT_TRUE(choose(QStringLiteral("selectFirstOrganizerItem:")));
    EXPECT_EQ(shownIn(controller), QStringLiteral("Ideas"));
    EXPECT_FALSE(menuItem(QStringLiteral("selectPreviousOrganizerItem:"))->isEnabled()) << "nothing before the first";
}

// The double-click setting is left unset here, so a double click on the linked shape edits it and
// the flag is what opens the link.
TEST_F(FigureOpeningJourneyTest, TheActionFlagOpensANoneActionDoesNothingAndScriptsNeverRun)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    watchDesktop(frontController());

    const auto linked = drawShape(view, QRectF(100, 120, 120, 60));
    ASSERT_TRUE(linked);
    setAction(view, linked, TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("example.com/flag"))));
    click(view, actionFlagCentre(linked));
    EXPECT_EQ(atDesktop, QStringList{QStringLiteral("https://example.com/flag")});
    doubleClick(view, linked->bounds().center());
    EXPECT_EQ(view->figureBeingEdited(), linked) << "a double click on an adorned figure writes in it";
    view->stopEditingFigure();

    atDesktop.clear();
    const auto quiet = drawShape(view, QRectF(100, 300, 120, 60));
    ASSERT_TRUE(quiet);
    // An explicit none action still takes the double click: nothing opens and, unlike after a
    // declined program, no editor starts.
    setAction(view, quiet, TXBaseAction::actionNone());
    doubleClick(view, quiet->bounds().center());
    EXPECT_FALSE(view->isFigureEditing());
    EXPECT_TRUE(atDesktop.isEmpty());

    const auto script = drawShape(view, QRectF(300, 300, 120, 60));
    ASSERT_TRUE(script);
    setAction(view, script, TXBaseAction::actionWithAppleScript(QStringLiteral("do shell script \"touch ran\"")));
    // Queued ahead of the click, which raises the error alert at once. The single alert counted
    // below is that error, not a question whether to run the script.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    click(view, actionFlagCentre(script));
    const auto& asked = test::AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.front().request.messageText, QStringLiteral("AppleScript Error"));
    EXPECT_EQ(asked.front().request.informativeText, QStringLiteral("An uknown error occurred in the AppleScript code."));
    // The list was last cleared before the quiet figure, so this also shows that the script's flag
    // handed nothing to the desktop.
    EXPECT_TRUE(atDesktop.isEmpty());
}

} // namespace
} // namespace tavlo::journeys
