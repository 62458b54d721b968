// The editing items of the Insert, Arrange and Format menus read the
// selection of the canvas in front: their titles follow it as the user
// selects, and what the program cannot do yet stays disabled.
#include "CanvasJourneyFixture.h"

#include "canvas/menus/MenuValidationSnapshot.h"

#include "platform/MenuItem.h"

namespace tavlo::journeys {
namespace {

class EditingValidationJourneyTest : public CanvasJourney {
protected:
    // The main-menu item of the action as the canvas titles it now, and
    // whether the canvas would offer it.
    struct Shown {
        QString title;
        std::optional<bool> offered;
        bool enabled = false;
    };

    Shown shown(canvas::IdeaSpaceView* view, const char* action) const
    {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        EXPECT_TRUE(item) << "no main-menu item for " << action;
        if (!item)
            return {};
        Shown result;
        result.enabled = item->isEnabled();
        result.offered = view->validateEditingMenuItem(item, canvas::MenuValidationSnapshot::take(*view));
        result.title = item->title();
        return result;
    }
};

TEST_F(EditingValidationJourneyTest, TitlesFollowTheSelectionAndUnbuiltCommandsStayDisabled)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto left = drawShape(view, QRectF(100, 100, 120, 60));
    const auto right = drawShape(view, QRectF(300, 100, 80, 40));
    ASSERT_TRUE(left && right);

    click(view, QPointF(600, 500));
    ASSERT_TRUE(view->selectedFigures().empty());
    EXPECT_EQ(shown(view, "createTextFigure:").title, QStringLiteral("Text"));
    EXPECT_EQ(shown(view, "insertSpaceAbove:").title, QStringLiteral("Space at Top of Idea Space"));
    EXPECT_EQ(shown(view, "showStyleGalleryForSelection:").title, QStringLiteral("Apply Idea Space Style..."));
    EXPECT_EQ(shown(view, "group:").offered, false);
    EXPECT_FALSE(menuItem(QStringLiteral("delete:"))->isEnabled()) << "nothing to delete";

    click(view, QPointF(160, 130));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{left});
    EXPECT_EQ(shown(view, "createTextFigure:").title, QStringLiteral("Text Under Selected"));
    EXPECT_EQ(shown(view, "createPreviousTextFigure:").title, QStringLiteral("Text Over Selected"))
        << "the Insert menu hangs from the menu bar";
    EXPECT_EQ(shown(view, "insertSpaceAbove:").title, QStringLiteral("Space Above Selected Figures"));
    EXPECT_EQ(shown(view, "insertSpaceDirectlyBelow:").title, QStringLiteral("Space Directly Below Selected Figures"));
    EXPECT_TRUE(shown(view, "insertSpaceAbove:").enabled) << "inserting space is built";
    EXPECT_EQ(shown(view, "showStyleGalleryForSelection:").title, QStringLiteral("Apply Figure Style..."));
    EXPECT_EQ(shown(view, "alignLeftEdges:").offered, true);
    EXPECT_EQ(shown(view, "distributeHorizontally:").offered, false) << "one figure cannot be spread";

    // The font and style commands are built: the shape's text can take bold,
    // and its kind keeps a default style.
    EXPECT_TRUE(shown(view, "bold:").enabled);
    EXPECT_TRUE(shown(view, "setDefaultStyle:").enabled);
    // Paste As › Rich Text is built: it follows what the clipboard holds.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(shown(view, "pasteAsRichText:").enabled) << "an empty clipboard has nothing to paste";
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    EXPECT_TRUE(shown(view, "pasteAsRichText:").enabled);
    // The arrangement is built: the shape at the back can come forward, but
    // one shape makes no group.
    EXPECT_TRUE(shown(view, "bringToFront:").enabled);
    EXPECT_FALSE(shown(view, "group:").enabled);

    // Delete is built: the canvas offers it for the selected shape.
    ASSERT_TRUE(choose(QStringLiteral("delete:")));
    EXPECT_EQ(figures(view).size(), 1u);
    EXPECT_EQ(undoName(view), QStringLiteral("Delete"));
}

} // namespace
} // namespace tavlo::journeys
