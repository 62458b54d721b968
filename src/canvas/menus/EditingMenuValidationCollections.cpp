// The families of text figures in collections, new collections and
// inserted space, and collecting, converting and laying out collections.
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <functional>

namespace canvas::editing {

using namespace tavlocore;

namespace {

// Joins the three lock flags into one mask, so a single restriction query can ask about them
// together. The uncollect check below passes it.
constexpr quint32 kAnyLockMask = kTXRestrictionLocked | kTXRestrictionEditingLocked | kTXRestrictionPositionLocked;
const QString kCompositionReturnCreatesNewFigureKey = QStringLiteral("Composition Return Creates New Figure");

// Unicode arrows that stand for the Return, Shift and Tab keys in menu titles. They are shown as
// text and bind no key.
constexpr char16_t kReturnSymbol = 0x21A9;
constexpr char16_t kShiftSymbol = 0x21E7;
constexpr char16_t kTabSymbol = 0x21E5;

// The key that does the same while a figure's text is edited, as the title shows it.
QString shortcutSuffix(std::initializer_list<char16_t> symbols)
{
    // Keeps the order of the list, so Shift must come before the key it modifies: shift and return
    // give " ( ⇧↩ )". The leading space belongs to the suffix because the title formats put %@
    // directly after the last word. An empty suffix therefore leaves "Text Child" with no trailing
    // blank.
    QString keys;
    for (char16_t symbol : symbols)
        keys.append(QChar(symbol));
    return QStringLiteral(" ( ") + keys + QStringLiteral(" )");
}

// Whether one of the menus holding the item is a top-level menu of a menu bar.
bool liesInMenuDirectlyUnderMenuBar(const platform::MenuItem& item)
{
    // An action can sit in several menus and toolbars at once, so the holders are walked until one
    // qualifies.
    for (QObject* holder : item.associatedObjects()) {
        const auto* menu = qobject_cast<const QMenu*>(holder);
        if (!menu)
            continue;
        // A menu is tied to its bar through its own menuAction(). For a submenu that action is
        // held by another QMenu, so an item nested one level deeper gives false here, just as a
        // context menu item does.
        const QList<QObject*> bars = menu->menuAction()->associatedObjects();
        if (std::any_of(bars.begin(), bars.end(), [](QObject* bar) { return qobject_cast<QMenuBar*>(bar); }))
            return true;
    }
    return false;
}

// Reads the user's preference on every validation, so a change shows the next time titles are set.
// Without a stored value it counts as false and the tabloid titles carry no Return hint.
bool tabloidSuffixWanted()
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kCompositionReturnCreatesNewFigureKey,
                                                                                false);
}

bool canCreateText(const TXCollectionFigure& collection)
{
    return collection.canMutateStructureForOperation(kTXStructureOperationTextCreation);
}

// Compares addresses, not contents, so the node must come from this collection's own hierarchy. A
// null node is never the root.
bool isRootNode(const TXCollectionFigure& collection, const TXCollectionNode* node)
{
    return node == &collection.figureHierarchy();
}

bool validateCreateText(IdeaSpaceView& view, platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    // Borrowed from the snapshot, which must outlive this call. Null means the selection has no
    // collection to work in, and the command then stays enabled with a title that depends just on
    // whether something is selected.
    const TXCollectionFigure* collection = snapshot.collectionContext.get();
    if (!collection) {
        item.setTitle(snapshot.selectionCount() == 0 ? platform::localizedString("Text")
                                                     : platform::localizedString("Text Under Selected"));
        return true;
    }
    // Leaves before any setTitle, so an item refused here keeps the title it had.
    if (!canCreateText(*collection))
        return false;
    const QString suffix = view.isFigureEditing() ? shortcutSuffix({kReturnSymbol}) : QString();
    // New text goes after the selection, so the last selected node decides the title. The root has
    // no siblings, and a list item that already has children takes the new text among them, so
    // both read "Text Child". The root test comes before the tabloid and matrix tests, so a
    // selected matrix root also reads "Text Child" and not "Text In New Row After Selected".
    const TXCollectionNode* last = collection->lastNodeGivenFigures(snapshot.selection);
    if (isRootNode(*collection, last) || (collection->isListCollection() && last && !last->children.empty()))
        item.setTitle(platform::localizedFormat("Text Child%@", {suffix}));
    else if (collection->isTabloidCollection())
        item.setTitle(platform::localizedFormat("Text After Selected%@", {tabloidSuffixWanted() ? suffix : QString()}));
    else if (collection->isMatrixCollection())
        item.setTitle(platform::localizedFormat("Text In New Row After Selected%@", {suffix}));
    else
        item.setTitle(platform::localizedFormat("Text Next Sibling%@", {suffix}));
    return true;
}

bool validateCreatePreviousText(IdeaSpaceView& view, platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    // Mirror of validateCreateText, with two differences: outside a collection it needs at least
    // one selected figure, and inside one it looks at the first selected node, since the new text
    // goes before the selection.
    const TXCollectionFigure* collection = snapshot.collectionContext.get();
    if (!collection) {
        item.setTitle(platform::localizedString("Text Over Selected"));
        return snapshot.selectionCount() >= 1;
    }
    if (!canCreateText(*collection))
        return false;
    const QString suffix = view.isFigureEditing() ? shortcutSuffix({kShiftSymbol, kReturnSymbol}) : QString();
    if (collection->isTabloidCollection())
        item.setTitle(platform::localizedFormat("Text Before Selected%@", {tabloidSuffixWanted() ? suffix : QString()}));
    else if (collection->isMatrixCollection())
        item.setTitle(platform::localizedFormat("Text In New Row Before Selected%@", {suffix}));
    else
        item.setTitle(platform::localizedFormat("Text Previous Sibling%@", {suffix}));
    // Nothing can precede the root, so the item is disabled there, though its title has already
    // been updated. A null node does not count as the root and leaves the item enabled.
    return !isRootNode(*collection, collection->firstNodeGivenFigures(snapshot.selection));
}

// Tables and matrices have no levels to add.
bool takesLevels(const TXCollectionFigure& collection)
{
    return canCreateText(collection) && !collection.isTableCollection() && !collection.isMatrixCollection();
}

bool validateCreateChildText(IdeaSpaceView& view, platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    const TXCollectionFigure* collection = snapshot.collectionContext.get();
    // The null check has to come before isMindmapCollection(). Tab is hinted at just for mind maps
    // under text editing; in other collections the title has no suffix.
    const bool editingMindmap = view.isFigureEditing() && collection && collection->isMindmapCollection();
    if (collection && collection->isTabloidCollection())
        item.setTitle(platform::localizedString("Text In New Row"));
    else
        item.setTitle(platform::localizedFormat("Text Child%@", {editingMindmap ? shortcutSuffix({kTabSymbol}) : QString()}));
    // The title is set even when the answer is false, so without a collection the disabled item
    // still reads "Text Child".
    return collection && takesLevels(*collection);
}

bool validateCreateParentText(IdeaSpaceView& view, platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    const TXCollectionFigure* collection = snapshot.collectionContext.get();
    // Unlike the child command, this one returns before touching the title when there is no
    // collection.
    if (!collection)
        return false;
    const bool editingMindmap = view.isFigureEditing() && collection->isMindmapCollection();
    if (collection->isTabloidCollection())
        item.setTitle(platform::localizedString("Text In New Column"));
    else
        item.setTitle(platform::localizedFormat("Text Parent%@",
                                                {editingMindmap ? shortcutSuffix({kShiftSymbol, kTabSymbol}) : QString()}));
    // A parent is inserted between a node and its present parent, which the root lacks, so a
    // selection starting at the root is refused. The collection must also accept new levels.
    return !isRootNode(*collection, collection->firstNodeGivenFigures(snapshot.selection)) && takesLevels(*collection);
}

bool anyUnlocked(const MenuValidationSnapshot& snapshot, const std::function<bool(const TXBaseFigure&)>& test)
{
    // One matching figure is enough, and locked figures are not looked at. An empty unlocked
    // selection gives false. Entries are dereferenced unchecked, so the list must hold no null
    // pointers.
    const TXFigureList& figures = snapshot.unlockedSelection;
    return std::any_of(figures.begin(), figures.end(), [&](const auto& figure) { return test(*figure); });
}

const TXCollectionFigure* asCollection(const TXBaseFigure& figure)
{
    // The static_cast makes no check at run time, so it relies on isCollection() being true for
    // TXCollectionFigure objects alone. Callers must handle the null that other figures give.
    return figure.isCollection() ? static_cast<const TXCollectionFigure*>(&figure) : nullptr;
}

// A hierarchical collection the conversion would change.
bool anyConvertibleCollection(const MenuValidationSnapshot& snapshot,
                              const std::function<bool(const TXCollectionFigure&)>& alreadyConverted)
{
    // A mixed selection can enable several conversions: with a hierarchical list and a
    // hierarchical mind map selected, the mind map enables converting into a list and the list
    // enables converting into a mind map.
    return anyUnlocked(snapshot, [&](const TXBaseFigure& figure) {
        const TXCollectionFigure* collection = asCollection(figure);
        return collection && collection->isHierarchicalCollection() && !alreadyConverted(*collection);
    });
}

// --- Collection layout, auto size ---

// A mind-map choice is on when every selected unlocked mind map has it,
// mixed when some have; enabled with any mind map.
bool validateMindmapChoice(platform::MenuItem& item, const MenuValidationSnapshot& snapshot,
                           int (TXMindmapLayout::*current)() const)
{
    // Collects one yes or no per mind map, where yes means that the value read through the member
    // pointer equals the item's tag. With two mind maps of styles 1 and 2 and an item tagged 1, it
    // is given true and then false, which shows as mixed.
    TriStateAggregate chosen;
    for (const auto& figure : snapshot.unlockedSelection) {
        const TXCollectionFigure* collection = asCollection(*figure);
        // Figures that are not mind maps are skipped and not counted as a no, so a list in the
        // selection does not turn a checked item into a mixed one.
        const auto* layout = collection && collection->isMindmapCollection()
            ? dynamic_cast<const TXMindmapLayout*>(collection->layout())
            : nullptr;
        // A false result from add ends the walk, so later figures are not asked.
        if (layout && !chosen.add((layout->*current)() == item.tag()))
            break;
    }
    item.setState(chosen.lockState());
    return chosen.value() != TriStateAggregate::None;
}

// The toggle's collection: the selected one, else the selected item's.
template <typename Layout>
bool validateAutoSizeToggle(platform::MenuItem& item, const MenuValidationSnapshot& snapshot,
                            bool (Layout::*current)() const)
{
    // A collection that is itself selected wins over the one around the selection. The
    // dynamic_cast then yields null for a collection with a different kind of layout, and the item
    // is disabled with its state left as it was.
    const TXCollectionFigure* collection =
        snapshot.selectedCollection ? snapshot.selectedCollection.get() : snapshot.collectionContext.get();
    const auto* layout = collection ? dynamic_cast<const Layout*>(collection->layout()) : nullptr;
    if (!layout)
        return false;
    item.setState((layout->*current)() ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    return true;
}

// --- end of collection layout, auto size ---

} // namespace

std::optional<bool> validateTextCreationItem(IdeaSpaceView& view, platform::MenuItem& item,
                                             const MenuValidationSnapshot& snapshot)
{
    // An empty optional says that the action is none of this family's, which differs from false,
    // the answer for a known action that is not available now. Keep the two apart when adding a
    // branch.
    const QString action = item.action();
    // Handled before the menu bar test below, so this title follows the selection wherever the
    // item sits.
    if (action == QLatin1String("createTextFigure:"))
        return validateCreateText(view, item, snapshot);
    // Without a collection they fall back to the selected figure.
    if (actionIsOneOf(action, {"createFirstTextFigureInCollection:", "createLastTextFigureInCollection:"}))
        return !view.isReadOnly() && (snapshot.collectionContext || snapshot.selectionCount() == 1);
    // Past this test just three actions remain, which is why the last return needs no comparison
    // of its own.
    if (!actionIsOneOf(action, {"createPreviousTextFigure:", "createChildTextFigure:", "createParentTextFigure:"}))
        return std::nullopt;
    // The context menu offers them as it built them.
    if (!liesInMenuDirectlyUnderMenuBar(item))
        return true;
    if (action == QLatin1String("createPreviousTextFigure:"))
        return validateCreatePreviousText(view, item, snapshot);
    if (action == QLatin1String("createChildTextFigure:"))
        return validateCreateChildText(view, item, snapshot);
    return validateCreateParentText(view, item, snapshot);
}

std::optional<bool> validateNewCollectionAndSpaceItem(IdeaSpaceView&, platform::MenuItem& item,
                                                      const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    // These make a new collection whatever is selected, so they are enabled without reading the
    // snapshot and keep their titles.
    if (actionIsOneOf(action, {"createList:", "createMindmap:", "createTable:", "createIndexCard:", "createAlbum:",
                               "createPinboard:", "createStack:", "createKanban:", "createTabloid:", "createMatrix:",
                               "createTableOfContentsList:", "createTableOfContentsMindMap:"}))
        return true;
    struct SpaceTitles {
        const char* action;
        const char* selected;
        const char* ideaSpace;
    };
    // Both title columns are looked up as localization keys, so changing a text here also means
    // changing its translations. The "Directly" actions differ from the plain ones in the selected
    // title alone.
    static constexpr SpaceTitles kSpaceTitles[] = {
        {"insertSpaceAbove:", "Space Above Selected Figures", "Space at Top of Idea Space"},
        {"insertSpaceBelow:", "Space Below Selected Figures", "Space at Bottom of Idea Space"},
        {"insertSpaceLeft:", "Space Left of Selected Figures", "Space to Left of Idea Space"},
        {"insertSpaceRight:", "Space Right of Selected Figures", "Space to Right of Idea Space"},
        {"insertSpaceDirectlyAbove:", "Space Directly Above Selected Figures", "Space at Top of Idea Space"},
        {"insertSpaceDirectlyBelow:", "Space Directly Below Selected Figures", "Space at Bottom of Idea Space"},
        {"insertSpaceDirectlyLeft:", "Space Directly Left of Selected Figures", "Space to Left of Idea Space"},
        {"insertSpaceDirectlyRight:", "Space Directly Right of Selected Figures", "Space to Right of Idea Space"},
    };
    for (const SpaceTitles& titles : kSpaceTitles) {
        if (action != QLatin1String(titles.action))
            continue;
        // Figures selected inside a collection do not count as something to make space around. For
        // insertSpaceAbove: two free figures give "Space Above Selected Figures", while no
        // selection, or one inside a collection, gives "Space at Top of Idea Space".
        const bool aroundSelection = snapshot.selectionCount() >= 1 && !snapshot.collectionContext;
        item.setTitle(platform::localizedString(aroundSelection ? titles.selected : titles.ideaSpace));
        return true;
    }
    return std::nullopt;
}

std::optional<bool> validateCollectionItem(IdeaSpaceView& view, platform::MenuItem& item,
                                           const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    if (actionIsOneOf(action, {"collectIntoList:", "collectIntoMindmap:", "collectIntoAlbum:", "collectIntoPinboard:",
                               "collectIntoStack:", "collectIntoComposition:", "collectIntoMatrix:"})) {
        const TXFigureList& unlocked = snapshot.unlockedSelection;
        // A lone collection is refused, but two collections, or a collection and a text, can be
        // collected together. The size is compared first so that front() is never called on an
        // empty list.
        const bool oneCollection = unlocked.size() == 1 && unlocked.front()->isCollection();
        return !snapshot.collectionContext && !unlocked.empty() && !oneCollection;
    }
    if (action == QLatin1String("uncollect:")) {
        // Walks the whole selection and tests the locks itself through kAnyLockMask, instead of
        // using the unlocked list as its neighbours do. One collection that passes is enough.
        const TXFigureList& selection = snapshot.selection;
        return std::any_of(selection.begin(), selection.end(), [](const auto& figure) {
            return figure->isCollection() && !figure->isRestrictionEnabledIncludeInherited(kAnyLockMask, true);
        });
    }
    if (action == QLatin1String("convertIntoList:"))
        return anyConvertibleCollection(snapshot, [](const TXCollectionFigure& c) { return c.isListCollection(); });
    if (action == QLatin1String("convertIntoMindmap:"))
        return anyConvertibleCollection(snapshot, [](const TXCollectionFigure& c) { return c.isMindmapCollection(); });
    // A stack holds one level.
    if (action == QLatin1String("convertIntoStack:"))
        return anyConvertibleCollection(
            snapshot, [](const TXCollectionFigure& c) { return c.isStackCollection() || c.maxLevel() != 1; });
    // Applies to figures standing on their own: collections and members of a collection do not
    // qualify, but one qualifying figure among them enables the item.
    if (action == QLatin1String("convertIntoIndexCard:"))
        return anyUnlocked(snapshot, [](const TXBaseFigure& figure) {
            return !figure.isCollection() && !figure.containingCollection();
        });
    // --- Collection layout, auto size and dynamic content ---
    if (action == QLatin1String("takeMindmapArrangementStyleFrom:"))
        return validateMindmapChoice(item, snapshot, &TXMindmapLayout::arrangementStyle);
    if (action == QLatin1String("takeMindmapLineStyleFrom:"))
        return validateMindmapChoice(item, snapshot, &TXMindmapLayout::lineStyle);
    if (action == QLatin1String("indexCardToggleAutoResize:"))
        return validateAutoSizeToggle<TXIndexCardLayout>(item, snapshot, &TXIndexCardLayout::autoResizes);
    if (action == QLatin1String("pinboardToggleAutoResize:"))
        return validateAutoSizeToggle<TXPinboardLayout>(item, snapshot, &TXPinboardLayout::autoResizes);
    if (action == QLatin1String("stackToggleAutoResize:"))
        return validateAutoSizeToggle<TXStackLayout>(item, snapshot, &TXStackLayout::isAutoSize);
    // Action names are compared whole, and this one has no trailing colon. Adding one here would
    // stop it from matching.
    if (action == QLatin1String("refreshDynamicContent"))
        return anyUnlocked(snapshot, [](const TXBaseFigure& figure) {
            const TXCollectionFigure* collection = asCollection(figure);
            return collection && collection->hasDynamicContent();
        });
    if (action == QLatin1String("disconnectSyncedCollection:"))
        return anyUnlocked(snapshot, [](const TXBaseFigure& figure) {
            const TXCollectionFigure* collection = asCollection(figure);
            return collection && collection->isSyncedCopyDynamicCollection();
        });
    // --- end of collection layout ---
    if (action == QLatin1String("resetLayout:"))
        return anyUnlocked(snapshot, [](const TXBaseFigure& figure) { return figure.isCollection(); });
    // A state of -1 disables both commands. Any other state enables both, so expanding stays
    // available for a collection that is already expanded.
    if (actionIsOneOf(action, {"expandCollection:", "collapseCollection:"}))
        return view.selectedCollectionCollapseState() != -1;
    // The double negation asks that no unlocked figure is unable to indent: with three figures of
    // which one cannot, the item is disabled. This is stricter than the commands above, where one
    // fitting figure is enough.
    if (action == QLatin1String("indent:"))
        return !anyUnlocked(snapshot, [](const TXBaseFigure& figure) { return !figure.canIndent(); });
    if (action == QLatin1String("outdent:"))
        return !anyUnlocked(snapshot, [](const TXBaseFigure& figure) { return !figure.canOutdent(); });
    if (actionIsOneOf(action, {"moveSelectedFiguresAboveSiblings:", "moveSelectedFiguresBelowSiblings:"}))
        return snapshot.collectionContext
            && snapshot.collectionContext->canMutateStructureForOperation(kTXStructureOperationSiblingMove);
    return std::nullopt;
}

} // namespace canvas::editing
