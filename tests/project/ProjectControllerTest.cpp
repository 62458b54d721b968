/*
 * Drives a project window controller through opening, closing, key input, inspector refreshes and
 * title building, and checks what each leaves in the document, the user defaults and the fixture's
 * services. The first tests need no project: they use a bare controller or call helpers directly.
 * The others take a document from openDocument() and then a controller from openWindow(), which
 * can be handed a shared log of steps; clearing that log after opening leaves just the steps of
 * the close under test. The inspector tests put a manual clock in place before the window opens,
 * so deferred refreshes run when the test advances it.
 */
#include "project/FigureHelpers.h"
#include "project/ProjectController.h"

#include "ProjectWindowTestSupport.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "platform/ActionDispatch.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectWindowKeys.h"
#include "project/ShelfController.h"
#include "project/SubContentController.h"
#include "project/StatusBarController.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using project::ProjectWindowStep;
using window_test::ProjectWindowFixture;
using window_test::StepLog;

// Both window callbacks are called by hand on a controller that has no project. Entering stores
// true under the key, while leaving takes the key away instead of storing false, which is why the
// second check asks for an invalid object: a stored false would still be valid.
TEST(ProjectController, FullScreenIsRememberedForTheNextOpening)
{
    project::ProjectController controller;
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    controller.windowDidEnterFullScreen();
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("Full Screen")));
    controller.windowDidExitFullScreen();
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("Full Screen")).isValid());
}

// Each action is sent by name with the submenu as its sender, and the filler must clear that menu
// before it adds anything. There is nothing to list here, so the right result is an empty menu,
// and a leftover entry means the filler only appended.
TEST(ProjectController, MenuFillersRebuildTheSubmenuTheyAreSent)
{
    project::ProjectController controller;
    QMenu submenu;
    submenu.addAction(QStringLiteral("Stale"));
    for (const char* action : {"fillFileShareMenu:", "fillInsertBundledStencilsMenu:", "fillInsertPersonalStencilsMenu:",
                               "fillInsertMastersStencilsMenu:", "fillInsertCustomVariableMenu:",
                               "fillParagraphStylesMenu:", "fillCharacterStylesMenu:"}) {
        SCOPED_TRACE(action);
        // Added anew on each pass, because the filler before has emptied the menu and the next one
        // would otherwise have nothing to clear.
        submenu.addAction(QStringLiteral("Stale"));
        EXPECT_TRUE(platform::sendAction(QString::fromLatin1(action), &controller, &submenu));
        EXPECT_TRUE(submenu.actions().isEmpty());
    }
    // Only the lookup of this action is checked; it is not sent.
    EXPECT_TRUE(platform::respondsToAction(&controller, QStringLiteral("deleteAllIdeaSpacePreviews:")));
}

// A format from the defaults is plain user text, so just the bare %@ is replaced, and printf
// sequences must come through unread.
TEST(ProjectController, FormatsFromTheDefaultsFillOnlyObjectPlaceholders)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // Arguments are used up from left to right. In the third case the first %@ takes "Monday",
    // "%d%%x" stays as it is, the second takes "Plans", and the third finds no argument and
    // becomes empty, which leaves the blank at the end. The positional "%1$@" in the last case is
    // kept and uses up no argument, so the %@ after it still gets "Monday".
    const Case cases[] = {
        {"%@ - %@", "Monday - Plans"},
        {"%s %n %@", "%s %n Monday"},
        {"%@ %d%%x %@ %@", "Monday %d%%x Plans "},
        {"100% done", "100% done"},
        {"trailing %", "trailing %"},
        {"%1$@ %@", "%1$@ Monday"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.format);
        EXPECT_EQ(platform::fillFormatPlaceholders(
                      QString::fromLatin1(entry.format), {QStringLiteral("Monday"), QStringLiteral("Plans")}),
                  QString::fromLatin1(entry.expected));
    }
}

// The text holds the origin and then the size, not two corners: 900 and 610 are width and height.
// A negative coordinate must survive, since a window can lie above or to the left of the main
// screen.
TEST(ProjectController, WindowFramesRoundTripThroughRectangleText)
{
    const QRect frame(12, -40, 900, 610);
    EXPECT_EQ(project::ProjectController::stringFromRect(frame), QStringLiteral("{{12, -40}, {900, 610}}"));
    EXPECT_EQ(project::ProjectController::rectFromString(QStringLiteral("{{12, -40}, {900, 610}}")), frame);
    // Covers no text, a missing number, missing braces and letters in place of numbers. A QRect is
    // null only when width and height are both 0, so reading "{{1, 2}, {3}}" halfway, as width 3
    // and height 0, would fail the check.
    for (const char* damaged : {"", "{{1, 2}, {3}}", "12 40 900 610", "{{a, b}, {c, d}}"}) {
        SCOPED_TRACE(damaged);
        EXPECT_TRUE(project::ProjectController::rectFromString(QString::fromLatin1(damaged)).isNull());
    }
}

// Adds a step log to the window fixture for the tests that care about the order in which a window
// is set up and taken down.
class ProjectControllerLifeCycle : public ProjectWindowFixture {
protected:
    // Held by a shared pointer, so the steps of a close stay readable here whatever becomes of the
    // controller that wrote them.
    StepLog log = std::make_shared<std::vector<ProjectWindowStep>>();
};

// Compares the whole log, so a missing, repeated or extra step fails just as a swapped one does.
TEST_F(ProjectControllerLifeCycle, OpeningWiresThePerWindowControllersInTheFixedOrder)
{
    project::ProjectDocument* document = openDocument();
    window_test::RecordingController* controller = openWindow(document, log);
    const std::vector<ProjectWindowStep> expected = {
        ProjectWindowStep::InspectorOpening,     ProjectWindowStep::StatusBarOpening,
        ProjectWindowStep::ProjectCenterOpening, ProjectWindowStep::ShelfOpening,
        ProjectWindowStep::OrganizerOpening,     ProjectWindowStep::MastersOpening,
        ProjectWindowStep::ContentOpening,       ProjectWindowStep::CalendarSyncOpening,
        ProjectWindowStep::WidgetDataOpening,
    };
    EXPECT_EQ(*log, expected);
    EXPECT_EQ(controller->project(), document->project());
    // The controllers inside the window must lead back to the controller that opened them, not
    // merely exist.
    EXPECT_EQ(controller->inspectorController()->projectController(), controller);
    EXPECT_EQ(controller->statusBarController()->projectController(), controller);
    ASSERT_TRUE(controller->calendarSyncManager());
    // Opening runs one synchronization by itself; a second one here would mean the manager was
    // started twice.
    EXPECT_EQ(controller->calendarSyncManager()->synchronizationCount(), 1);
    EXPECT_EQ(services.projectCenterOpenings, 1);
}

// The flag has to be set before openWindow(), because it is during opening that calendar sync is
// set up or passed over.
TEST_F(ProjectControllerLifeCycle, AReadOnlyProjectOpensWithoutCalendarSync)
{
    project::ProjectDocument* document = openDocument();
    document->project()->setReadOnly(true);
    window_test::RecordingController* controller = openWindow(document, log);
    EXPECT_EQ(std::count(log->begin(), log->end(), ProjectWindowStep::CalendarSyncOpening), 0);
    EXPECT_FALSE(controller->calendarSyncManager());
}

// Both attributes are planted before the window opens, so that opening has something to remove. An
// invalid value afterwards means the key is gone, not that it was reset to false or 0.
TEST_F(ProjectControllerLifeCycle, OpeningDropsTheOldOrganizerAttributes)
{
    project::ProjectDocument* document = openDocument();
    document->project()->setSessionAttributeForKey(true, QStringLiteral("Organizer Visible"));
    document->project()->setSessionAttributeForKey(240, QStringLiteral("Organizer Width"));
    openWindow(document, log);
    EXPECT_FALSE(document->project()->sessionAttributeForKey(QStringLiteral("Organizer Visible")).isValid());
    EXPECT_FALSE(document->project()->sessionAttributeForKey(QStringLiteral("Organizer Width")).isValid());
}

// The item is trashed before the window opens and counted, so that an empty trash at the end is
// the work of the close.
TEST_F(ProjectControllerLifeCycle, ClosingTheLastWindowUnwiresInReverseAndEmptiesTheTrash)
{
    project::ProjectDocument* document = openDocument();
    trashAnIdeaSpace(document);
    ASSERT_EQ(trashCount(document), 1);
    window_test::RecordingController* controller = openWindow(document, log);
    // Drops the nine opening steps; the comparison below then covers the close alone.
    log->clear();
    // Becomes null if the close destroys the document, which lets the test stop before it calls
    // isClosed() on a dangling pointer.
    QPointer<project::ProjectDocument> watched(document);

    controller->close();

    // The close has an order of its own rather than the opening one turned round: the project
    // center, opened third, goes first, and the organizer goes before the masters. The trash is
    // emptied after the window's controllers are down, the section before the assets, and the
    // document closes last.
    const std::vector<ProjectWindowStep> expected = {
        ProjectWindowStep::ProjectCenterClosing, ProjectWindowStep::InspectorClosing,
        ProjectWindowStep::FigureHelpersDeactivating, ProjectWindowStep::StatusBarClosing,
        ProjectWindowStep::ShelfClosing,         ProjectWindowStep::ContentClosing,
        ProjectWindowStep::OrganizerClosing,     ProjectWindowStep::MastersClosing,
        ProjectWindowStep::TrashSectionEmptying, ProjectWindowStep::AssetTrashEmptying,
        ProjectWindowStep::DocumentClosing,
    };
    EXPECT_EQ(*log, expected);
    EXPECT_EQ(services.trashEmptyings, 1);
    // The service saw 0 items although one was trashed above, so the trash section had already
    // been cleared when the asset trash was emptied.
    EXPECT_EQ(services.trashItemsWhenEmptying, 0);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(document->isClosed());
}

// Splits the closing steps in two: those that belong to one window run with each window, and those
// that touch the whole project wait for the last one.
TEST_F(ProjectControllerLifeCycle, ClosingOneOfTwoWindowsLeavesTheTrashAndTheDocument)
{
    project::ProjectDocument* document = openDocument();
    trashAnIdeaSpace(document);
    window_test::RecordingController* first = openWindow(document, log);
    // The second window writes to its own log, so its opening and closing steps can't be mistaken
    // for those of the first.
    StepLog secondLog = std::make_shared<std::vector<ProjectWindowStep>>();
    window_test::RecordingController* second = openWindow(document, secondLog);
    log->clear();

    first->close();
    for (ProjectWindowStep step : {ProjectWindowStep::ProjectCenterClosing, ProjectWindowStep::TrashSectionEmptying,
                                   ProjectWindowStep::AssetTrashEmptying, ProjectWindowStep::DocumentClosing})
        EXPECT_EQ(std::count(log->begin(), log->end(), step), 0) << int(step);
    // The inspector belongs to the window, so this step must still happen once; an empty log would
    // otherwise pass the loop above.
    EXPECT_EQ(std::count(log->begin(), log->end(), ProjectWindowStep::InspectorClosing), 1);
    EXPECT_FALSE(document->isClosed());
    EXPECT_EQ(trashCount(document), 1);
    // The closed controller has left the document's list, and the list is down to the second
    // window.
    EXPECT_EQ(document->projectControllers().size(), 1);
    EXPECT_EQ(services.trashEmptyings, 0);

    // With no window left, this close does the work the first one held back.
    second->close();
    EXPECT_EQ(services.trashEmptyings, 1);
    EXPECT_EQ(services.trashItemsWhenEmptying, 0);
    EXPECT_TRUE(document->isClosed());
}

// A read-only project must not be changed on the way out, so both kinds of trash emptying are left
// out while the document still closes as the last step.
TEST_F(ProjectControllerLifeCycle, ClosingAReadOnlyProjectLeavesItsTrashAlone)
{
    project::ProjectDocument* document = openDocument();
    trashAnIdeaSpace(document);
    // Set after the trashing, so there is an item that the close could have removed.
    document->project()->setReadOnly(true);
    window_test::RecordingController* controller = openWindow(document, log);
    log->clear();
    controller->close();
    EXPECT_EQ(std::count(log->begin(), log->end(), ProjectWindowStep::TrashSectionEmptying), 0);
    EXPECT_EQ(services.trashEmptyings, 0);
    EXPECT_EQ(log->back(), ProjectWindowStep::DocumentClosing);
}

// With the default switched on, closing leaves the asset trash alone while the clipboard holds
// data in one of the application's own formats listed here. The document closes either way.
// Nothing is trashed in these cases, yet plain text expects one emptying, so the call does not
// depend on the trash having content.
TEST_F(ProjectControllerLifeCycle, TheSafeClipboardRuleKeepsTheAssetTrashWhileFiguresAreCopied)
{
    struct Case {
        const char* name;
        // The clipboard format, as its writer puts it there.
        QString format;
        // How often the asset trash must be emptied by this one close.
        int emptyings;
    };
    const Case cases[] = {
        {"figures copied", canvas::mimeFormatForPasteboardType(canvas::kFigureArchivePasteboardType), 0},
        {"organizer items copied", canvas::mimeFormatForPasteboardType(tavlocore::kOrganizerAssetUUIDPasteboardType), 0},
        {"a project package copied", canvas::mimeFormatForPasteboardType(tavlocore::kTXProjectPackagePboardType), 0},
        {"text copied", QStringLiteral("text/plain"), 1},
    };
    defaults().setBoolForKey(true, QStringLiteral("Empty Asset Trash On Close Only If Safe Clipboard"));
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The counter belongs to the fixture and would carry over from the case before.
        services.trashEmptyings = 0;
        auto* data = new QMimeData;
        // The content is a meaningless single byte, so the outcome rests on the format name and
        // not on what the data says.
        data->setData(entry.format, "x");
        // The clipboard takes ownership of the data, so the test must not delete it.
        QGuiApplication::clipboard()->setMimeData(data);
        // Each case opens a document under its own file name, such as "text copied.tavlo", because
        // the one before has been closed.
        project::ProjectDocument* document = openDocument(QString::fromLatin1(entry.name) + QStringLiteral(".tavlo"));
        openWindow(document, log)->close();
        EXPECT_EQ(services.trashEmptyings, entry.emptyings);
        EXPECT_TRUE(document->isClosed());
    }
}

// While previews are being made, a close runs none of its steps. It asks the update to cancel and
// leaves a block with the document, to be run when the update ends. Asking twice must not leave
// two blocks, or the close would run twice.
TEST_F(ProjectControllerLifeCycle, ASecondCloseWhilePreviewsRunWaitsForThem)
{
    project::ProjectDocument* document = openDocument();
    window_test::RecordingController* controller = openWindow(document, log);
    document->setPreviewUpdateInProgress(true);
    log->clear();

    controller->close();
    controller->close();
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(document->previewUpdateCancellationRequested());
    EXPECT_FALSE(document->isClosed());

    // The window's close waits as one close block, however often it was asked.
    document->setPreviewUpdateInProgress(false);
    // Blocks that wait for the update to complete and blocks that wait to close are kept in
    // separate lists, and the close must not turn up in the first.
    EXPECT_TRUE(document->takeDeferredPreviewUpdateCompletionBlocks().isEmpty());
    // Taking the blocks hands them to the caller, so the test runs them itself, in the place of
    // whoever ends the update.
    const QList<std::function<void()>> closeBlocks = document->takeDeferredPreviewUpdateCloseBlocks();
    ASSERT_EQ(closeBlocks.size(), 1);
    for (const auto& block : closeBlocks)
        block();
    EXPECT_TRUE(document->isClosed());
    // Once the close has run, the request to cancel is withdrawn.
    EXPECT_FALSE(document->previewUpdateCancellationRequested());
    EXPECT_EQ(log->back(), ProjectWindowStep::DocumentClosing);
}

// Saves the window's layout twice, first in a normal window and then in full screen, and expects
// the same normal frame both times.
TEST_F(ProjectControllerLifeCycle, SavingPreparationStoresTheFrameButNotTheFullScreenOne)
{
    project::ProjectDocument* document = openDocument();
    window_test::RecordingController* controller = openWindow(document, log);
    controller->window()->setGeometry(QRect(20, 30, 640, 480));
    controller->prepareForProjectSave();
    // The local variable has the same name as the namespace. The constants below still resolve,
    // because a name in front of :: is looked up among namespaces and types and not among
    // variables.
    const auto project = document->project();
    EXPECT_EQ(project->sessionAttributeForKey(project::kNormalWindowLayoutAttribute).toString(),
              QStringLiteral("{{20, 30}, {640, 480}}"));
    EXPECT_TRUE(project->sessionAttributeForKey(project::kToolbarVisibleAttribute).isValid());
    // One size for each of the two parts of the main splitter.
    EXPECT_EQ(project->sessionAttributeForKey(project::kMainSplitterSizesAttribute).toList().size(), 2);

    // If the full screen frame were stored here, leaving full screen or opening the project again
    // would have no normal size to return to.
    controller->toggleFullScreen(nullptr);
    controller->prepareForProjectSave();
    EXPECT_EQ(project->sessionAttributeForKey(project::kNormalWindowLayoutAttribute).toString(),
              QStringLiteral("{{20, 30}, {640, 480}}"));
}

// The subtitle joins the journal's title, a separator and the filled format. The format comes from
// the defaults, so the placeholder rule holds here too: just %@ is replaced, by the date first and
// the custom title second.
TEST_F(ProjectControllerLifeCycle, AJournalEntrySubtitleFillsTheTitleFormatLiterally)
{
    project::ProjectDocument* document = openDocument();
    auto* organizer = document->organizerItemManager();
    tavlocore::TXAssetPointer journal = organizer->createJournalAsset();
    auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Entry"), journal, -1);
    organizer->closeDrawing(drawing);
    tavlocore::TXAssetPointer entry = organizer->organizerAssetsUnderParentAsset(journal).last();
    entry->setAddedDate(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
    // The line break is deliberate: a subtitle has one line, so the expected text has a blank in
    // its place.
    entry->setJournalCustomTitle(QStringLiteral("Plans\nfor spring"));
    organizer->updateHierarchyForJournalAsset(entry);
    window_test::RecordingController* controller = openWindow(document, log);
    // The subtitle is built from the active item, so the entry has to be shown before any title is
    // asked for.
    controller->gotoJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(entry->uuid()));
    ASSERT_EQ(controller->contentController()->activeSubContentAsset(), entry);
    controller->journalActive = true;
    // Built with the same locale rules as the subtitle, so the test does not depend on the
    // language of the machine.
    const QString date = QLocale().toString(QDate(2026, 3, 4), QLocale::LongFormat);
    const QString separator = QStringLiteral(" %1 ").arg(QChar(0x203A));

    struct Case {
        const char* format;
        QString second;
    };
    // No format gives "date - title". A format without %@ is shown word for word, and in the last
    // one both placeholders are filled while "%d" stays.
    const Case cases[] = {
        {nullptr, date + QStringLiteral(" - Plans for spring")},
        {"%s %n", QStringLiteral("%s %n")},
        {"%@: %@ %d", date + QStringLiteral(": Plans for spring %d")},
    };
    for (const Case& entryCase : cases) {
        SCOPED_TRACE(entryCase.format ? entryCase.format : "default");
        // An invalid value stands for no setting at all, which brings back the built-in format.
        defaults().setObjectForKey(entryCase.format ? QVariant(QString::fromLatin1(entryCase.format)) : QVariant(),
                                   QStringLiteral("Journal Title Format"));
        // Called for its side effect: asking for the window title also renews the subtitle read on
        // the next line.
        controller->windowTitleForDocumentDisplayName(document->displayName());
        EXPECT_EQ(controller->windowSubtitle(), journal->title() + separator + entryCase.second);
    }
}

// Binds known keys to the shortcuts and opens a window whose pane is then emptied, so that a test
// decides through the controller's canvas member whether there is a canvas to send keys to.
class ProjectControllerKeys : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // The shortcuts are stored before the window opens, so its controller never works with
        // other bindings.
        defaults().setObjectForKey(QStringLiteral("\\"), project::kShortcutToggleSidebarsKey);
        defaults().setObjectForKey(QStringLiteral("z"), project::kShortcutQuickZoomInKey);
        defaults().setObjectForKey(QStringLiteral("x"), project::kShortcutQuickZoomOutKey);
        defaults().setObjectForKey(QStringLiteral("v"), project::kShortcutSelectToolKey);
        defaults().setObjectForKey(QStringLiteral("f"), project::kShortcutFigureToolKey);
        defaults().setObjectForKey(QStringLiteral("t"), project::kShortcutTextToolKey);
        defaults().setObjectForKey(QStringLiteral("l"), project::kShortcutLineToolKey);
        defaults().setObjectForKey(QStringLiteral("b"), project::kShortcutBrushToolKey);
        defaults().setObjectForKey(QStringLiteral("e"), project::kShortcutEraserToolKey);
        defaults().setObjectForKey(QStringLiteral("i"), project::kShortcutInsertFigureKey);
        document = openDocument();
        controller = openWindow(document);
        // The stand-in canvas is the only one.
        controller->contentController()->gotoJumpTargetInPrimaryView(std::nullopt, true);
    }

    // The key code is 0, so the controller has nothing but the text and the modifiers to go by.
    // True means the key was taken, by the window or by the canvas it passed it to; false means it
    // goes on to others.
    bool press(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, 0, modifiers, text);
        return controller->keyDown(&event);
    }

    project::ProjectDocument* document = nullptr;
    window_test::RecordingController* controller = nullptr;
    // Counts the presses and releases that reach it. It has no effect until a test assigns it to
    // the controller.
    window_test::KeyCountingCanvas canvas;
};

// Which tool each key picks is the tools' to show; the window keeps every
// plain key of a writable project from the canvas, tool key or not.
TEST_F(ProjectControllerKeys, PlainKeysOfAWritableProjectStayWithTheWindow)
{
    controller->canvas = &canvas;
    // The last key, "q", is bound to nothing in SetUp() and stands for ordinary typing.
    for (const char* key : {"v", "f", "t", "l", "b", "e", "i", "q"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(press(QString::fromLatin1(key)));
    }
    EXPECT_EQ(canvas.keyPresses, 0);
}

// All three presses count as taken, but just the two zoom keys reach the canvas: "v" would pick a
// tool for changing the project and is swallowed.
TEST_F(ProjectControllerKeys, AReadOnlyProjectDropsToolKeysButPassesQuickZoom)
{
    controller->canvas = &canvas;
    document->project()->setReadOnly(true);
    EXPECT_TRUE(press(QStringLiteral("v")));
    EXPECT_TRUE(press(QStringLiteral("z")));
    EXPECT_TRUE(press(QStringLiteral("x")));
    EXPECT_EQ(canvas.keyPresses, 2);
    // Quick zoom lasts while its key is down, so the release has to reach the canvas as well, or
    // the zoom would never end.
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QStringLiteral("z"));
    EXPECT_TRUE(controller->keyUp(&release));
    EXPECT_EQ(canvas.keyReleases, 1);
}

// Covers the two ways a key is left to others: no canvas is present, or a command modifier is
// held. On macOS Qt reports the Command key as ControlModifier.
TEST_F(ProjectControllerKeys, CommandKeysAndKeysWithoutACanvasGoOn)
{
    EXPECT_FALSE(press(QStringLiteral("v")));
    controller->canvas = &canvas;
    EXPECT_FALSE(press(QStringLiteral("v"), Qt::ControlModifier));
    EXPECT_EQ(canvas.keyPresses, 0);
}

// Runs with a read-only project and a canvas present, to show that the sidebar keys are handled
// before the read-only rule and before keys are passed on.
TEST_F(ProjectControllerKeys, TheSidebarKeysToggleBothSidebarsFirst)
{
    document->project()->setReadOnly(true);
    controller->canvas = &canvas;
    // Brings both sidebars to the visible state, so that the first press has to hide both and the
    // second to show both.
    controller->showShelf(nullptr);
    ASSERT_TRUE(controller->isOrganizerVisible());
    EXPECT_TRUE(press(QStringLiteral(")"), Qt::ControlModifier | Qt::AltModifier));
    EXPECT_FALSE(controller->isOrganizerVisible());
    EXPECT_FALSE(controller->isShelfVisible());
    // The C++ literal is a single backslash, the key stored for the sidebars in SetUp().
    EXPECT_TRUE(press(QStringLiteral("\\")));
    EXPECT_TRUE(controller->isOrganizerVisible());
    EXPECT_TRUE(controller->isShelfVisible());
    EXPECT_EQ(canvas.keyPresses, 0);
}

class ProjectControllerInspector : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // Must come before the window opens, so that the refreshes queued by opening wait on this
        // clock too.
        platform::Clock::setCurrent(&clock);
        document = openDocument();
        controller = openWindow(document);
        // Runs what opening has queued; otherwise it would be counted as the first refresh of a
        // test.
        clock.advance(0);
    }

    platform::ManualClock clock;
    project::ProjectDocument* document = nullptr;
    window_test::RecordingController* controller = nullptr;
};

// Five requests before the turn ends must cost one refresh of the inspector and one of the status
// bar. The immediate variant does its work within the call and needs no clock.
TEST_F(ProjectControllerInspector, RequestsInOneTurnFoldIntoOneRefresh)
{
    project::InspectorController* inspector = controller->inspectorController();
    project::StatusBarController* statusBar = controller->statusBarController();
    const int inspectorBefore = inspector->refreshCount();
    const int statusBefore = statusBar->refreshCount();
    // The idea space's pane: what its canvas shows is what gets inspected.
    project::SubContentController* source = controller->contentController()->activeSubContentController();
    ASSERT_TRUE(source);
    const QVariantList shown = source->inspectableObjects();
    // Without this, the comparison of the selected objects below could pass with two empty lists.
    ASSERT_FALSE(shown.isEmpty());
    for (int i = 0; i < 5; ++i)
        controller->refreshInspectorWithInspectableController(static_cast<QObject*>(source));
    EXPECT_EQ(inspector->refreshCount(), inspectorBefore);
    // Advancing by 0 ends the current turn and runs what is due, without letting time pass.
    clock.advance(0);
    EXPECT_EQ(inspector->refreshCount(), inspectorBefore + 1);
    EXPECT_EQ(statusBar->refreshCount(), statusBefore + 1);
    EXPECT_EQ(inspector->selectedObjects(), shown);

    controller->refreshInspectorWithInspectableControllerImmediately(source, true);
    EXPECT_EQ(inspector->refreshCount(), inspectorBefore + 2);
}

// A refresh in the middle of a drag would change the inspector under the user's hand, so a request
// made while a button is down waits for the release.
TEST_F(ProjectControllerInspector, WhileAButtonIsHeldTheRefreshWaitsForItsReleaseWithoutLookingAgainEachTurn)
{
    project::InspectorController* inspector = controller->inspectorController();
    project::SubContentController* source = controller->contentController()->activeSubContentController();
    ASSERT_TRUE(source);
    QWidget* window = controller->window();
    const int before = inspector->refreshCount();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(5, 5));
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        GTEST_SKIP() << "this platform does not report the held button";
    controller->refreshInspectorWithInspectableController(static_cast<QObject*>(source));
    // Each advance returns: nothing looks again turn after turn while the button stays down.
    clock.advance(0);
    EXPECT_EQ(inspector->refreshCount(), before);
    // A longer advance also rules out a refresh that merely waits for some time to pass.
    clock.advance(1000);
    EXPECT_EQ(inspector->refreshCount(), before);

    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(0);
    // Exactly one more: the request has been kept through both advances and was neither lost nor
    // doubled.
    EXPECT_EQ(inspector->refreshCount(), before + 1);
}

// Covers two rules. With the ignore flag on, neither an immediate nor a deferred request has any
// effect, also on the figure helpers. For a read-only project the refresh does run, but with an
// empty selection, so the inspector offers nothing to change.
TEST_F(ProjectControllerInspector, DroppedWhileIgnoredAndEmptyForAReadOnlyProject)
{
    project::InspectorController* inspector = controller->inspectorController();
    project::SubContentController* source = controller->contentController()->activeSubContentController();
    ASSERT_TRUE(source);
    controller->setIgnoreInspectorRefreshRequests(true);
    const int before = inspector->refreshCount();
    const int helpersBefore = controller->figureHelperManager()->refreshCount();
    controller->refreshInspectorWithInspectableControllerImmediately(source, true);
    controller->refreshInspectorWithInspectableController(static_cast<QObject*>(source));
    // Gives the deferred request its chance to run while the flag is still on.
    clock.advance(0);
    EXPECT_EQ(inspector->refreshCount(), before);
    EXPECT_EQ(controller->figureHelperManager()->refreshCount(), helpersBefore);

    controller->setIgnoreInspectorRefreshRequests(false);
    document->project()->setReadOnly(true);
    controller->refreshInspectorWithInspectableControllerImmediately(source, true);
    EXPECT_EQ(inspector->refreshCount(), before + 1);
    EXPECT_TRUE(inspector->selectedObjects().isEmpty());
}

// The higher number comes first, and equal numbers are ordered by class name. Kanban and
// SyncedCopy have 110 and lead, K before S; MindMap and Stack have 100 and follow, M before S.
TEST_F(ProjectControllerInspector, HelperClassesSortByPriorityThenClassName)
{
    const project::FigureHelperModuleClass classes[] = {
        {QStringLiteral("FigureStackHelperModuleController"), QStringLiteral("Stack"), QStringLiteral("Stack"), 100},
        {QStringLiteral("FigureSyncedCopyHelperModuleController"), QStringLiteral("SyncedCopy"),
         QStringLiteral("Synced Copy"), 110},
        {QStringLiteral("FigureMindmapHelperModuleController"), QStringLiteral("MindMap"), QStringLiteral("Mind Map"),
         100},
        {QStringLiteral("FigureKanbanHelperModuleController"), QStringLiteral("Kanban"), QStringLiteral("Kanban"), 110},
    };
    // Registered in a mixed order, so the expected list can't come from the order of registration.
    for (const auto& moduleClass : classes)
        project::registerFigureHelperModuleClass(moduleClass);
    QStringList order;
    for (const auto& moduleClass : project::ProjectController::sortedFigureHelperModuleClasses())
        order.append(moduleClass.identifier);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Kanban"), QStringLiteral("SyncedCopy"), QStringLiteral("MindMap"),
                                  QStringLiteral("Stack")}));
    // An empty or unknown identifier gives no class, which callers have to expect.
    EXPECT_FALSE(project::ProjectController::figureHelperModuleClassWithIdentifier(QString()));
    EXPECT_FALSE(project::ProjectController::figureHelperModuleClassWithIdentifier(QStringLiteral("Gantt")));
    ASSERT_TRUE(project::ProjectController::figureHelperModuleClassWithIdentifier(QStringLiteral("MindMap")));

    platform::MenuItem item;
    // The toggle finds its class by the identifier carried in the menu item, not by the item's
    // title.
    item.setRepresentedObject(QStringLiteral("MindMap"));
    EXPECT_TRUE(classes[2].isEnabled());
    controller->toggleFigureHelperModule(&item);
    EXPECT_FALSE(classes[2].isEnabled());
    // An identifier without a class must be passed over without changing another class.
    item.setRepresentedObject(QStringLiteral("Gantt"));
    controller->toggleFigureHelperModule(&item);
    EXPECT_FALSE(classes[2].isEnabled());
    // Registration is not tied to the fixture, so the classes are taken out by hand; left in, they
    // would show up in the lists of later tests.
    for (const auto& moduleClass : classes)
        project::unregisterFigureHelperModuleClass(moduleClass.className);
}
