// A user copies a figure with Edit › Copy, selects two others, opens the
// bar's Meta button on its References page and adds the copied figure as a
// reference of both; the popover reopens on References, and Edit › Undo
// takes the step back.
#include "inspector/MetaPopoverFixture.h"

#include "platform/MenuItem.h"
#include "platform/Pasteboard.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

namespace tavlo::journeys {
namespace {

class MetaPopoverReferencesJourneyTest : public MetaPopoverFixture {
protected:
    void TearDown() override
    {
        platform::Pasteboard::generalPasteboard().clearContents();
        MetaPopoverFixture::TearDown();
    }

    static QPointF centreOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        return figure->bounds().center();
    }

    void shiftClick(const QPointF& point)
    {
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, point));
        settle();
    }
};

TEST_F(MetaPopoverReferencesJourneyTest, ACopiedFigureBecomesAReferenceOfTwoFiguresAndUndoTakesItBack)
{
    const TXFigureList shapes = addFigures(3);
    const tavlocore::TXReferenceType cites =
        controller->project()->referenceTypeManager()->addReferenceType(
            tavlocore::TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Cites"), QColor(30, 90, 200)));

    // The third figure copied.
    click(view, centreOf(shapes[2]));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{shapes[2]});
    activate(controller->window());
    ASSERT_TRUE(chooseItem(menuItem(QStringLiteral("copy:"))));

    // The other two selected, the Meta button, the References segment.
    click(view, centreOf(shapes[0]));
    shiftClick(centreOf(shapes[1]));
    ASSERT_EQ(view->selectedFigures().size(), 2u);
    inspector::FigureMetaPopoverController* shown = openMetaPopover();
    ASSERT_TRUE(shown);
    showMetaPage(shown, "References");
    EXPECT_EQ(shown->referencesTable()->numberOfRows(), 0);

    choosePopUpItem(shown->referencesTypePopUp(), shown->referencesTypePopUp()->findData(cites.uuid()));
    ASSERT_TRUE(shown->referencesAddButton()->isEnabled()) << "the copied figure can be referred to";
    QTest::mouseClick(shown->referencesAddButton(), Qt::LeftButton);
    settle();

    for (const auto& figure : {shapes[0], shapes[1]}) {
        ASSERT_EQ(figure->references().size(), 1);
        EXPECT_EQ(figure->references().front().referenceTypeUUID, cites.uuid());
        const auto target = controller->project()->jumpTargetForJumpUUID(figure->references().front().jumpUUID);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->figureUUID(), shapes[2]->uuid());
    }
    EXPECT_TRUE(shapes[2]->references().isEmpty());
    ASSERT_EQ(shown->referencesTable()->numberOfRows(), 1) << "the table lists it";
    EXPECT_EQ(shown->displayedReferenceItems().front().referenceType.name(), QStringLiteral("Cites"));
    EXPECT_EQ(shown->referencesLinkField()->stringValue(), QStringLiteral("Tavlo link"));

    // Closed and opened again, on References.
    closeMetaPopover();
    ASSERT_FALSE(isMetaPopoverShown());
    shown = openMetaPopover();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownPageLabel(shown), QStringLiteral("References"));
    EXPECT_EQ(shown->referencesTable()->numberOfRows(), 1);

    ASSERT_EQ(editMenuUndoTitle(), undoTitle("Add Reference"));
    undo();
    EXPECT_TRUE(shapes[0]->references().isEmpty());
    EXPECT_TRUE(shapes[1]->references().isEmpty());
    EXPECT_EQ(shown->referencesTable()->numberOfRows(), 0) << "the popover follows the undone step";
}

} // namespace
} // namespace tavlo::journeys
