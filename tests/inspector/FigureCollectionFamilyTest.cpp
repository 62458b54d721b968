/*
 * Checks when the collection modules show for a selection and how the separate copies of their
 * popover live side by side, with the index card module as the example. A selection is inspected,
 * the module is looked up by name, and its view, filtered collections and controllers are
 * compared. The later tests follow the copies: the one behind the bar button, the one in a
 * detached panel and the one on the shelf page. Each copy is a controller that has to follow the
 * same selection.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "controls/HVStackingView.h"
#include "inspector/DetachedPopoverControllerCache.h"
#include "inspector/InspectorShelfController.h"
#include "inspector/InspectorManager.h"
#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureIndexCardPopoverController.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "project/ShelfController.h"

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;

// The family's selection rules and popover copies, on the index card module.
class FigureCollectionFamilyTest : public CollectionPopoverFixture {
protected:
    // Looks the module up anew at each call. Callers assert the result before using it, since a
    // missing module should fail the test and not crash it.
    inspector::FigureCollectionInspectorController* cardModule() const
    {
        return collectionModule("FigureIndexCardInspectorController");
    }
    inspector::FigureCollectionInspectorController* listModule() const
    {
        return collectionModule("FigureListInspectorController");
    }

    // A missing module or an unloaded view counts as not showing. isHidden() looks at the view's
    // own state and not at its ancestors, so the answer does not depend on the whole window being
    // on screen.
    static bool shows(inspector::FigureCollectionInspectorController* module)
    {
        return module && module->isViewLoaded() && !module->view()->isHidden();
    }

    // Accepts null at both levels, so a test can ask about a popover that may never have been
    // made, as the panel test does.
    static bool isShown(inspector::InspectorPopoverController* popover)
    {
        return popover && popover->popover() && popover->popover()->isShown();
    }

    // Only the horizontal position varies. Cards are 360 wide, so one at 40 ends at 400 and a
    // second at 440 does not overlap it.
    std::shared_ptr<TXCollectionFigure> addCard(int items, double x)
    {
        return addCollection(tavlocore::TXIndexCardLayout::collectionLayout(), QRectF(x, 40, 360, 216), items);
    }
};

// Runs a table of selections over one set of figures. The project is shared by all the cases, so
// the module also has to switch between shown and hidden as the selection changes.
TEST_F(FigureCollectionFamilyTest, TheIndexCardModuleShowsForCardsAndTheirItemsOnly)
{
    const auto first = addCard(3, 40);
    const auto second = addCard(2, 440);
    const auto loose = addText(QRectF(40, 600, 80, 20), QStringLiteral("Loose"));
    const auto list = addCollection(tavlocore::TXListLayout::collectionLayout(), QRectF(440, 400, 200, 120), 2);
    const TXFigureList firstItems = first->childrenOfFigure(nullptr);
    ASSERT_EQ(firstItems.size(), 3u);
    const auto listItem = list->childrenOfFigure(nullptr).front();

    // The collections are listed apart from the shown flag because they can disagree: a card
    // beside an ordinary figure is still filtered out as a collection although the module stays
    // hidden.
    struct Case {
        const char* name;
        TXFigureList selection;
        bool shown;
        std::vector<std::shared_ptr<TXCollectionFigure>> collections;
        std::size_t items;
    };
    // An ordinary figure hides the module when the card itself is selected, but not when items of
    // the card are. Two items of one card give that card once and an item count of 2.
    const Case cases[] = {
        {"two cards", {first, second}, true, {first, second}, 0},
        {"a card and an ordinary figure", {first, loose}, false, {first}, 0},
        {"an item of a card and an ordinary figure", {firstItems[0], loose}, true, {first}, 1},
        {"two items of one card and an ordinary figure", {firstItems[0], firstItems[2], loose}, true, {first}, 2},
        {"an item of a list", {listItem}, false, {}, 0},
        {"an ordinary figure", {loose}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inspect(c.selection);
        inspector::FigureCollectionInspectorController* module = cardModule();
        ASSERT_TRUE(module);
        EXPECT_EQ(shows(module), c.shown);
        EXPECT_EQ(module->shouldDisplayInShelfForCurrentSelection(), c.shown);
        // Compares the figures by identity and in order, so a duplicate or a reordered card fails
        // as well as a missing one.
        EXPECT_EQ(*module->filteredCollections(), c.collections);
        EXPECT_EQ(module->filteredCollectionItems()->size(), c.items);
    }

    inspect({listItem});
    EXPECT_TRUE(shows(listModule())) << "the list's own module takes its item";
}

// Follows one popover through open and close. Closing only hides it: the module must return the
// same controller afterwards, so its address is compared and not just its class.
TEST_F(FigureCollectionFamilyTest, TheBarButtonOpensThePopoverAndASecondPressClosesIt)
{
    const auto card = addCard(1, 40);
    inspect({card});
    settle();
    inspector::FigureCollectionInspectorController* module = cardModule();
    ASSERT_TRUE(module && module->button());
    EXPECT_EQ(module->button()->objectName(), QStringLiteral("indexCardButton"));
    EXPECT_EQ(module->title(), platform::localizedString("Index Card"));

    QTest::mouseClick(module->button(), Qt::LeftButton);
    settle();
    auto* popover = qobject_cast<inspector::FigureIndexCardPopoverController*>(module->popoverController());
    ASSERT_TRUE(popover) << "the popover is made under its own class";
    EXPECT_TRUE(isShown(popover));
    EXPECT_EQ(popover->inspectorModuleController(), module);
    EXPECT_TRUE(popover->autoResizesCheckbox()->isEnabled()) << "it shows the inspected card";

    QTest::mouseClick(module->button(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(isShown(popover));
    EXPECT_EQ(module->popoverController(), popover) << "kept for the next press";
}

// Once the popover has been dragged off into a panel, two controllers are in play, and the bar
// button must not open a popover that duplicates the panel.
TEST_F(FigureCollectionFamilyTest, WithThePanelOnScreenTheButtonOnlyBringsItForward)
{
    const auto card = addCard(1, 40);
    inspect({card});
    settle();
    inspector::FigureCollectionInspectorController* module = cardModule();
    ASSERT_TRUE(module && module->button());
    inspector::InspectorPopoverController* popover =
        openPopover<inspector::FigureIndexCardPopoverController>(module);
    ASSERT_TRUE(isShown(popover));
    dragOff(popover->popover()->window());
    settle();
    auto& cache = inspector::DetachedPopoverControllerCache::sharedDetachedPopoverControllerCache();
    const QString name = QStringLiteral("FigureIndexCardPopoverController");
    ASSERT_TRUE(cache.isDetachedWindowForControllerNameVisible(name));
    inspector::InspectorPopoverController* detached = module->detachedPopoverController();
    ASSERT_TRUE(detached);
    // The panel has a controller of its own and not the one taken from the popover, so state set
    // on one cannot be assumed on the other.
    EXPECT_NE(detached, popover);

    auto* panelCopy = qobject_cast<inspector::FigureIndexCardPopoverController*>(detached);
    ASSERT_TRUE(panelCopy);
    EXPECT_TRUE(panelCopy->autoResizesCheckbox()->isEnabled()) << "the panel edits the selection too";

    QTest::mouseClick(module->button(), Qt::LeftButton);
    settle();
    // The popover's controller may or may not exist at this point. isShown() takes both, because
    // the rule is only that nothing is showing.
    EXPECT_FALSE(isShown(module->popoverController())) << "no popover beside the panel";
    EXPECT_TRUE(cache.isDetachedWindowForControllerNameVisible(name));
}

TEST_F(FigureCollectionFamilyTest, TheInspectorShelfShowsTheCopyOnTheIndexCardPage)
{
    const auto card = addCard(1, 40);
    const auto loose = addText(QRectF(40, 600, 80, 20), QStringLiteral("Loose"));
    // The shelf is shown before anything is inspected, so its pages have to appear and go as the
    // selection changes.
    controller->showShelfNamed(project::kInspectorShelfName);
    auto* shelf = qobject_cast<inspector::InspectorShelfController*>(
        controller->shelfController()->controllerWithName(project::kInspectorShelfName));
    ASSERT_TRUE(shelf && bar()->isInspectorShelfVisible());
    const QString label = platform::localizedString("Index Card");

    inspect({card});
    settle();
    EXPECT_TRUE(shelf->segmentLabels().contains(label));
    inspector::FigureCollectionInspectorController* module = cardModule();
    ASSERT_TRUE(module);
    auto* stack = qobject_cast<controls::HVStackingView*>(module->shelfView());
    ASSERT_TRUE(stack);
    auto* copy = qobject_cast<inspector::FigureIndexCardPopoverController*>(module->shelfPopoverController());
    ASSERT_TRUE(copy);
    // Having a copy is not enough: its controls must sit inside the stack that the shelf shows.
    // One checkbox stands for them here.
    EXPECT_TRUE(stack->isAncestorOf(copy->autoResizesCheckbox()));
    EXPECT_TRUE(copy->autoResizesCheckbox()->isEnabled());

    // The same rule as in the selection table, seen from the shelf: adding the loose figure takes
    // the whole page away, not just the module's view.
    inspect({card, loose});
    settle();
    EXPECT_FALSE(shelf->segmentLabels().contains(label)) << "a card beside an ordinary figure has no page";
}

// Inspects nothing on purpose, because a selection could load the view or make controllers and
// hide what opening the project does by itself.
TEST_F(FigureCollectionFamilyTest, OpeningAProjectMakesTheShelfCopyBeforeTheShelfEverShows)
{
    // Nothing was selected yet: the module has never been refreshed, nor
    // has the shelf shown its page.
    ASSERT_TRUE(bar()->inspectorManager());
    // Asks the manager by key instead of going through cardModule(), so the module comes straight
    // from the registered ones.
    auto* module = qobject_cast<inspector::FigureCollectionInspectorController*>(
        bar()->inspectorManager()->moduleControllerForKey(QStringLiteral("TXBaseFigure-FigureIndexCard")));
    ASSERT_TRUE(module);
    EXPECT_FALSE(module->isViewLoaded());
    EXPECT_FALSE(module->popoverController()) << "the bar's popover waits for its button";
    inspector::InspectorPopoverController* copy = module->shelfPopoverController();
    ASSERT_TRUE(copy) << "made as the project opened";
    EXPECT_TRUE(qobject_cast<inspector::FigureIndexCardPopoverController*>(copy));
    // The copy has to be tied to its module already, even though the module's view is not loaded
    // yet.
    EXPECT_EQ(copy->inspectorModuleController(), module);
}

} // namespace

} // namespace tavlo::journeys
