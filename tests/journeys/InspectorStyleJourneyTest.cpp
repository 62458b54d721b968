// The user gives two figures a saved style from the inspector bar: through
// the style popover's gallery, then through the styles pop-up, each one step
// on the Edit menu's undo.
#include "GalleryJourneyFixture.h"

#include "controls/Popover.h"
#include "inspector/InspectorController.h"
#include "inspector/StyleInspectorController.h"
#include "inspector/StylePopoverController.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

// The test follows one pair of figures from style A to style B. Each change is checked on the
// figures themselves, by style UUID and pen colour, and on the title of the Edit menu's undo item.
class InspectorStyleJourneyTest : public GalleryJourney {
protected:
    // The style popover's gallery page while the popover shows.
    project::GalleryController* stylePage() const
    {
        // Needs a project window in front, since frontController() is used directly. From there
        // each step passes null on, so a bar or module of another class ends as a null page.
        auto* bar = qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
        auto* module = bar ? qobject_cast<inspector::StyleInspectorController*>(
                                 bar->moduleControllerWithName(QStringLiteral("StyleInspectorController")))
                           : nullptr;
        // The page is returned only while a popover is shown, so a page kept by a closed popover
        // is not mistaken for an open one.
        inspector::StylePopoverController* popover = module ? module->stylePopoverController() : nullptr;
        return popover && shownPopover() ? popover->galleryController() : nullptr;
    }
};

TEST_F(InspectorStyleJourneyTest, TwoFiguresTakeAStyleFromThePopoverAndFromThePopUp)
{
    // Saved before launch so that the application starts with both styles. The different colours
    // show that a style really changed the look, not just the UUID.
    const QString first = addStyle(QStringLiteral("Journey A"), Qt::red);
    const QString second = addStyle(QStringLiteral("Journey B"), Qt::blue);
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto left = drawShape(view, QRectF(100, 100, 120, 60));
    const auto right = drawShape(view, QRectF(320, 100, 120, 60));
    ASSERT_TRUE(left && right);
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 2u);
    // Read after drawing and selecting, so that undoing the style change must lead back to exactly
    // this title.
    const QString undoBefore = editMenuUndoTitle();

    auto* styleButton = barControl<QPushButton>("styleButton");
    ASSERT_TRUE(styleButton);
    ASSERT_TRUE(styleButton->isEnabled());
    QTest::mouseClick(styleButton, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownPopover()) << "the style popover opened";
    project::GalleryController* gallery = stylePage();
    ASSERT_TRUE(gallery && gallery->view()->isVisible());
    project::GallerySourceNode* personal = personalStylesNode(gallery);
    ASSERT_TRUE(personal) << "the personal repository lists no styles";
    clickRow(gallery, personal);
    // A negative index means the title is not in the gallery.
    const int styleA = indexOfTitle(gallery, QStringLiteral("Journey A"));
    ASSERT_GE(styleA, 0);
    clickItem(gallery, styleA);

    EXPECT_EQ(left->styleUUID(), first);
    EXPECT_EQ(right->styleUUID(), first);
    EXPECT_EQ(left->penColor(), QColor(Qt::red));
    EXPECT_EQ(right->penColor(), QColor(Qt::red));
    EXPECT_NE(editMenuUndoTitle(), undoBefore);
    EXPECT_TRUE(shownPopover()) << "a click tries the style and leaves the popover open";

    // One step: a single undo takes the style off both.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_NE(left->styleUUID(), first);
    EXPECT_NE(right->styleUUID(), first);
    EXPECT_EQ(editMenuUndoTitle(), undoBefore);
    // Style A is put back because the rest builds on it: the pop-up has to show A for one step
    // down to reach B.
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(left->styleUUID(), first);
    EXPECT_EQ(right->styleUUID(), first);

    // The button closes the popover, opens it again and, pressed again, closes it.
    QTest::mouseClick(styleButton, Qt::LeftButton);
    settle();
    EXPECT_FALSE(shownPopover());
    QTest::mouseClick(styleButton, Qt::LeftButton);
    settle();
    EXPECT_TRUE(shownPopover());
    // Starting from open, the three presses close, open and close the popover. It has to end
    // closed so that it is not in the way when the pop-up is clicked.
    QTest::mouseClick(styleButton, Qt::LeftButton);
    settle();
    EXPECT_FALSE(shownPopover());

    // The pop-up shows the style both have; the user picks B below it.
    auto* popUp = barControl<QComboBox>("stylesPopup");
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->currentText(), QLatin1String("Journey A"));
    // Entries are found by the style UUID stored as their data, and -1 means none. B must directly
    // follow A, say at index 4 when A is at 3, or the single Down key below would pick another
    // entry.
    const int next = popUp->findData(second);
    ASSERT_EQ(next, popUp->currentIndex() + 1);
    QTest::mouseClick(popUp, Qt::LeftButton);
    settle();
    QAbstractItemView* list = popUp->view();
    ASSERT_TRUE(list->isVisible()) << "the pop-up's list is open";
    // One down from the style shown, then Return.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(left->styleUUID(), second);
    EXPECT_EQ(right->styleUUID(), second);
    EXPECT_EQ(right->penColor(), QColor(Qt::blue));
    EXPECT_EQ(popUp->currentText(), QLatin1String("Journey B"));
    // The expected title is put together from localized parts, "Undo Change Style" in English, so
    // the check holds in other languages too.
    EXPECT_EQ(editMenuUndoTitle(), platform::localizedFormat("Undo %@", {platform::localizedString("Change Style")}));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(left->penColor(), QColor(Qt::red)) << "one undo gives both A's look back";
    EXPECT_EQ(right->penColor(), QColor(Qt::red));
    // Only the departure from B is checked by UUID; the return to A is shown by the red pens
    // above.
    EXPECT_NE(left->styleUUID(), second);
    EXPECT_NE(right->styleUUID(), second);
}

} // namespace
} // namespace tavlo::journeys
