// The project window's toolbar as a user works it: the tool segments, the
// zoom controls, and Customize Toolbar, whose choice a later window keeps.
#include "JourneyFixture.h"

#include "canvas/tools/CreationTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/TextTool.h"
#include "controls/HVZoomScrollView.h"
#include "controls/SegmentedControl.h"
#include "hvcore/Version.h"
#include "platform/ActionDispatch.h"
#include "project/ContentController.h"
#include "project/IdeaSpaceContentController.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectToolbarCustomization.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Drives a project window through its toolbar by mouse, key and context menu events, and checks
// the control that was used together with what it acts on: the active tool, the canvas
// magnification or the stored toolbar configuration. SetUp makes one project package in a
// temporary folder; a test then calls launch and openProject, in that order, before it touches a
// control. Input is followed by settle before the results are read. The customization test opens
// the same package a second time after closing the first window, so that the new toolbar can be
// compared with the earlier choice.
class ToolbarJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // QTemporaryDir can fail to create its folder without throwing, so this is checked before
        // a path inside it is built.
        ASSERT_TRUE(folder.isValid());
        // Set before launch(), so that the package is the one project open. The tests take the
        // front window for the package's, and the customization test expects no project to be left
        // after a single close.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        location = folder.filePath(QStringLiteral("Board.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location));
    }

    // Opens the package as the file manager hands it over, in a window wide
    // enough for the whole toolbar.
    project::ProjectController* openProject()
    {
        // The handler only reports an error, without stopping the test. The controller is taken
        // from the front window after settle(), not from the document handed to the handler.
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
            });
        settle();
        project::ProjectController* controller = frontController();
        // No front window gives null, which the tests check with ASSERT_TRUE, since this method
        // returns a value and cannot use a fatal assertion itself.
        if (!controller)
            return nullptr;
        controller->window()->resize(1600, 900);
        // Qt gives a widget keyboard focus only while its window is active, and the zoom test
        // relies on that focus.
        activate(controller->window());
        settle();
        return controller;
    }

    // The segment's button, clicked as the pointer does.
    static void clickSegment(controls::SegmentedControl* control, int segment)
    {
        // findChildren lists the buttons in the order of the object tree, so an index equals a
        // segment number only while the control adds its buttons in segment order and holds no
        // other QToolButton before them.
        const QList<QToolButton*> buttons = control->findChildren<QToolButton*>();
        // Only the upper bound is checked, so a segment number has to be zero or more.
        ASSERT_LT(segment, buttons.size());
        QTest::mouseClick(buttons.at(segment), Qt::LeftButton);
    }

    // Gives null when the primary pane is not an idea space pane, because the cast then fails; the
    // caller asserts on the result.
    static controls::HVZoomScrollView* zoomScrollView(project::ProjectController* controller)
    {
        auto* pane = qobject_cast<project::IdeaSpaceContentController*>(
            controller->contentController()->primarySubContentController());
        return pane ? pane->zoomScrollView() : nullptr;
    }

    // The folder and its package are deleted with the fixture. Until then the location stays the
    // same, so openProject can be called twice in one test.
    QTemporaryDir folder;
    QString location;
};

TEST_F(ToolbarJourneyTest, ClickingAToolSegmentChangesTheActiveTool)
{
    launch();
    project::ProjectController* controller = openProject();
    ASSERT_TRUE(controller);
    controls::SegmentedControl* tools = controller->toolbarDrawingToolsControl();
    ASSERT_TRUE(tools);
    ASSERT_TRUE(tools->isVisible());
    // The control is on exactly when the window answers its action.
    const bool answered = platform::respondsToAction(controller, QStringLiteral("activateDrawingTool:"));
    ASSERT_EQ(tools->isEnabled(), answered);
    if (!answered)
        GTEST_SKIP() << "the window does not activate tools yet";

    using Check = bool (*)(const std::shared_ptr<tavlocore::TXBaseTool>&);
    // Each row pairs a segment with a check on the kind of tool it has to activate. Select comes
    // last, so its click has to replace the line tool; as the first row it could pass on a tool
    // that was active already. A null tool fails each check, since casting it gives null again.
    const struct {
        int segment;
        const char* tool;
        Check isIt;
    } cases[] = {
        {1, "text", [](const auto& tool) { return bool(std::dynamic_pointer_cast<canvas::TextTool>(tool)); }},
        {3, "figure",
         [](const auto& tool) {
             auto creation = std::dynamic_pointer_cast<canvas::CreationTool>(tool);
             // The text tool is ruled out here so that segment 1's tool cannot pass for segment
             // 3's, even if it too is a creation tool with a text figure as its template.
             return creation && !std::dynamic_pointer_cast<canvas::TextTool>(tool)
                 && std::dynamic_pointer_cast<tavlocore::TXTextFigure>(creation->templateFigure());
         }},
        {2, "line",
         [](const auto& tool) {
             auto creation = std::dynamic_pointer_cast<canvas::CreationTool>(tool);
             return creation && std::dynamic_pointer_cast<tavlocore::TXLineFigure>(creation->templateFigure());
         }},
        {0, "select", [](const auto& tool) { return bool(std::dynamic_pointer_cast<canvas::SelectTool>(tool)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        clickSegment(tools, c.segment);
        settle();
        EXPECT_TRUE(c.isIt(controller->contentController()->primaryActiveTool()));
        // The control must show the segment as selected as well; a changed tool with a stale
        // highlight would fail here.
        EXPECT_EQ(tools->selectedSegment(), c.segment);
    }
}

// The pop-up steps through its sizes with the arrow keys, the slider moves
// a notch at a time, and a double click on the slider is actual size.
TEST_F(ToolbarJourneyTest, TheZoomControlsZoomTheCanvasInAndOut)
{
    launch();
    project::ProjectController* controller = openProject();
    ASSERT_TRUE(controller);
    controls::HVZoomScrollView* scroll = zoomScrollView(controller);
    QComboBox* popUp = controller->toolbarZoomPopUp();
    project::ToolbarZoomSlider* slider = controller->toolbarZoomSlider();
    ASSERT_TRUE(scroll && popUp && slider);
    ASSERT_TRUE(popUp->isEnabled() && slider->isEnabled());
    // The sizes expected below are counted from this starting point, so a different one ends the
    // test here.
    ASSERT_DOUBLE_EQ(scroll->magnification(), 1.0);
    ASSERT_EQ(popUp->currentText(), QStringLiteral("100%"));

    popUp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(popUp, Qt::Key_Down);
    settle();
    EXPECT_DOUBLE_EQ(scroll->magnification(), 1.25);
    QTest::keyClick(popUp, Qt::Key_Down);
    settle();
    EXPECT_DOUBLE_EQ(scroll->magnification(), 1.5);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("150%"));
    // Three steps back from 150% pass 125% and 100% and end at 75%, one size below the start.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(popUp, Qt::Key_Up);
        settle();
    }
    EXPECT_DOUBLE_EQ(scroll->magnification(), 0.75);

    slider->setFocus(Qt::TabFocusReason);
    double before = scroll->magnification();
    QTest::keyClick(slider, Qt::Key_Right);
    settle();
    EXPECT_GT(scroll->magnification(), before) << "a notch right zooms in";
    // Read again after the notch right, so the two notches left are measured from there. The
    // slider checks ask only for the direction, not for the size of a notch.
    before = scroll->magnification();
    QTest::keyClick(slider, Qt::Key_Left);
    settle();
    QTest::keyClick(slider, Qt::Key_Left);
    settle();
    EXPECT_LT(scroll->magnification(), before) << "notches left zoom out";

    QTest::mouseDClick(slider, Qt::LeftButton);
    settle();
    EXPECT_DOUBLE_EQ(scroll->magnification(), 1.0);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("100%"));
    // Actual size lies halfway along the slider. The formula suits a range that begins at 0: 0 to
    // 200, for example, gives 100.
    EXPECT_EQ(slider->value(), (slider->maximum() - slider->minimum()) / 2);
}

TEST_F(ToolbarJourneyTest, CustomizeToolbarHidesAnItemAndTheNextWindowKeepsTheChoice)
{
    launch();
    project::ProjectController* controller = openProject();
    ASSERT_TRUE(controller);
    project::ProjectToolbar* toolbar = controller->toolbar();
    // The item has to be there at the start, or its absence later would prove nothing.
    ASSERT_TRUE(toolbar->itemIdentifiers().contains(project::kToolbarZoomSliderItem));

    // The toolbar's context menu opens the dialog.
    const QPoint point(toolbar->width() - 4, toolbar->height() / 2);
    // sendEvent delivers the event before it returns, so the menu can be examined straight away
    // without settle().
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, toolbar->mapToGlobal(point));
    QApplication::sendEvent(toolbar, &request);
    QMenu* menu = toolbar->contextMenu();
    ASSERT_TRUE(menu->isVisible());
    QAction* customize = menu->findChild<QAction*>(QStringLiteral("CustomizeToolbar"));
    ASSERT_TRUE(customize && customize->isEnabled());
    // trigger() runs the action without a click on the menu, so the menu does not close by itself
    // and is hidden on the next line.
    customize->trigger();
    menu->hide();
    settle();
    project::ProjectToolbarCustomizationDialog* dialog = toolbar->customizationDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());

    QListWidget* shown = dialog->toolbarItemsList();
    // Exactly one row must match, otherwise the remove button might act on a different entry from
    // the one meant.
    const QList<QListWidgetItem*> rows = shown->findItems(QStringLiteral("Zoom Slider"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    shown->setCurrentItem(rows.first());
    QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
    QPushButton* done = nullptr;
    // The button is found by its label, so renaming it in the dialog breaks this step. If several
    // carried the label, the last would be used.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Done"))
            done = button;
    ASSERT_TRUE(done);
    QTest::mouseClick(done, Qt::LeftButton);
    settle();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(toolbar->itemIdentifiers().contains(project::kToolbarZoomSliderItem));
    EXPECT_FALSE(controller->toolbarZoomSlider());
    EXPECT_TRUE(controller->toolbarZoomPopUp()) << "only the chosen item went";

    // The dialog was in front until now. Ctrl+W is a shortcut, and Qt matches shortcuts against
    // the active window.
    activate(controller->window());
    QTest::keyClick(controller->window(), Qt::Key_W, Qt::ControlModifier);
    settle();
    // The first project must be gone before the package is opened again; with it still open, the
    // old window and its toolbar could be the ones examined.
    ASSERT_TRUE(projects().isEmpty());

    project::ProjectController* reopened = openProject();
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->toolbar()->itemIdentifiers().contains(project::kToolbarZoomSliderItem));
    EXPECT_FALSE(reopened->toolbarZoomSlider());
    EXPECT_TRUE(reopened->toolbarZoomPopUp());
    // The key is built from the major version, so the choice is looked up under the running
    // version's own entry. Comparing string lists also compares their order, not just which items
    // are present.
    const QVariantMap saved =
        defaults().dictionaryForKey(project::ProjectController::toolbarConfigurationKey(int(hvcore::majorVersion())));
    EXPECT_EQ(saved.value(QStringLiteral("TB Item Identifiers")).toStringList(), reopened->toolbar()->itemIdentifiers());
}

} // namespace
} // namespace tavlo::journeys
