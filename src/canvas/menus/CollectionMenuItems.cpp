/*
 * Fills the collection submenu of the figure context menu according to what is selected and what
 * holds it. The commands of a selected collection come first, then the outline commands of a list
 * or mind map around the selection, then the table items, and last the automatic size toggles.
 * Items name their action as a string and, where there is a choice, carry a tag. Check marks are
 * read from the layouts while the menu is built, so it has to be built anew to show a later state.
 */
#include "canvas/menus/CollectionMenuItems.h"

#include "canvas/menus/MenuBuilding.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QMenu>

#include <algorithm>

namespace canvas {

namespace {

using tavlocore::TXCollectionFigure;

// One row of a choice submenu. The title is the key for localization, not the text shown. The tag
// goes out with the item and is also compared with the current value to place the check mark.
struct TaggedChoice {
    const char* title;
    int tag;
};

// The tags are the layout's own codes, so the check mark and the command
// agree with what the mind map shows.
constexpr TaggedChoice kArrangements[] = {
    {"Radial Map", tavlocore::kTXMindmapArrangementRadial},
    {"Right Map", tavlocore::kTXMindmapArrangementRight},
    {"Left Map", tavlocore::kTXMindmapArrangementLeft},
    {"Top-Down Map", tavlocore::kTXMindmapArrangementTopDown},
    {"Bottom-Up Map", tavlocore::kTXMindmapArrangementBottomUp},
    {"Right-Down Map", tavlocore::kTXMindmapArrangementRightDown},
    {"Org Chart", tavlocore::kTXMindmapArrangementOrgChart},
    {"Tree", tavlocore::kTXMindmapArrangementTree},
};

// The numbers have to agree with what the mind map layout gives as its line style, because they
// are compared with it. The rows may change places; a number may not change alone.
constexpr TaggedChoice kLineStyles[] = {
    {"Straight", 0},
    {"Curved", 1},
    {"Elbow", 2},
    {"Rounded Elbow", 3},
};

// Taking the table by reference lets the compiler work out its length, so a new row needs no
// change here. The item whose tag equals the current value is checked: a line style of 2 marks
// "Elbow". A value without a row marks none.
template <size_t Count>
void appendChoicesSubmenu(QMenu* menu, const char* title, const TaggedChoice (&choices)[Count], const QString& action,
                          int current)
{
    QMenu* submenu = appendSubmenuItem(menu, platform::localizedString(title));
    for (const TaggedChoice& choice : choices) {
        platform::MenuItem* item = appendItem(submenu, platform::localizedString(choice.title), action, nullptr, choice.tag);
        if (choice.tag == current)
            item->setState(platform::ControlStateValueOn);
    }
}

void appendToggle(QMenu* menu, const char* title, const QString& action, bool on)
{
    platform::MenuItem* item = appendItem(menu, platform::localizedString(title), action);
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
}

void appendSelectedCollectionHead(QMenu* menu, const TXCollectionFigure& selected)
{
    // A synced copy is asked about only within dynamic content, so "Disconnect Synced Collection"
    // never stands without "Refresh Content" above it.
    if (selected.hasDynamicContent()) {
        appendItem(menu, platform::localizedString("Refresh Content"), QStringLiteral("refreshDynamicContent"));
        if (selected.isSyncedCopyDynamicCollection())
            appendItem(menu, platform::localizedString("Disconnect Synced Collection"),
                       QStringLiteral("disconnectSyncedCollection:"));
    }
    if (selected.isListCollection())
        appendItem(menu, platform::localizedString("Convert into Mind Map"), QStringLiteral("convertIntoMindmap:"));
    const auto* mindmap = dynamic_cast<const tavlocore::TXMindmapLayout*>(selected.layout());
    // The cast gives null for any other kind of layout, and the collection itself has to count as
    // a mind map too. Only then are the arrangement and line style read.
    if (mindmap && selected.isMindmapCollection()) {
        appendChoicesSubmenu(menu, "Arrangement", kArrangements, QStringLiteral("takeMindmapArrangementStyleFrom:"),
                             mindmap->arrangementStyle());
        appendChoicesSubmenu(menu, "Lines", kLineStyles, QStringLiteral("takeMindmapLineStyleFrom:"),
                             mindmap->lineStyle());
        appendSeparator(menu);
        appendItem(menu, platform::localizedString("Convert into List"), QStringLiteral("convertIntoList:"));
    }
}

// The outline commands of a list or mind map that holds the selection.
void appendHierarchyItems(QMenu* menu, const CollectionMenuContext& context)
{
    // Needs a container and at least one figure, as figures.front() is read below without a test.
    // As a container is set, this collection is that container and not a selected collection
    // inside it.
    const TXCollectionFigure& collection = *context.collection;
    const auto& figures = context.figures;
    // A root has neither siblings nor a parent in its outline. One root among the selected figures
    // is enough to drop those items for the whole selection; "Add Child" stays.
    const bool rootSelected = std::find(figures.cbegin(), figures.cend(), collection.rootFigure()) != figures.cend();
    const bool single = figures.size() == 1;

    // Only needed when the selected collection has put its own commands above; otherwise the
    // submenu would open with a separator.
    if (!menu->actions().isEmpty())
        appendSeparator(menu);
    if (!rootSelected) {
        appendReturnKeyItem(menu, "Add Next Sibling", QStringLiteral("createNextTextFigure:"), Qt::ControlModifier);
        appendReturnKeyItem(menu, "Add Previous Sibling", QStringLiteral("createPreviousTextFigure:"),
                            Qt::ControlModifier | Qt::ShiftModifier);
    }
    appendReturnKeyItem(menu, "Add Child", QStringLiteral("createChildTextFigure:"),
                        Qt::ControlModifier | Qt::AltModifier);
    if (!rootSelected)
        appendReturnKeyItem(menu, "Add Parent", QStringLiteral("createParentTextFigure:"),
                            Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    appendSeparator(menu);
    if (single) {
        appendItem(menu, platform::localizedString("Set Style as Level Default"),
                   QStringLiteral("setFigureStyleAsLevelDefault:"));
        appendItem(menu, platform::localizedString("Copy Style to Siblings"), QStringLiteral("copyFigureStyleToSiblings:"));
        appendItem(menu, platform::localizedString("Copy Style to Level"),
                   QStringLiteral("copyFigureStyleToSiblingsAndCousins:"));
        appendItem(menu, platform::localizedString("Copy Style to Level & Children"),
                   QStringLiteral("copyFigureStyleToSiblingsCousinsAndChildren:"));
    }
    // With several figures selected, the check mark shows the state of the first one only.
    appendToggle(menu, "Children Inherit Colors", QStringLiteral("childrenInheritColors:"),
                 collection.childrenOfFigureInheritParentColors(figures.front()));
    if (single && !collection.isRootFigure(figures.front())) {
        appendSeparator(menu);
        appendItem(menu, platform::localizedString("Prune to Linked Collection"), QStringLiteral("pruneToLinkedCollection:"));
        appendSeparator(menu);
    }
    // The line joins two figures, so the item needs exactly two selected ones, in a mind map.
    if (collection.isMindmapCollection() && figures.size() == 2) {
        appendItem(menu, platform::localizedString("Add Relationship Line"), QStringLiteral("addRelationship:"));
        appendSeparator(menu);
    }
}

void appendAutomaticSizeItems(QMenu* menu, const TXCollectionFigure& selected)
{
    // The three toggles share a title, but each sends its own action and reads its state from its
    // own layout class. As above, both the layout's class and the collection's kind have to fit.
    if (const auto* cards = dynamic_cast<const tavlocore::TXIndexCardLayout*>(selected.layout());
        cards && selected.isIndexCardCollection())
        appendToggle(menu, "Automatically Size", QStringLiteral("indexCardToggleAutoResize:"), cards->autoResizes());
    if (const auto* stack = dynamic_cast<const tavlocore::TXStackLayout*>(selected.layout());
        stack && selected.isStackCollection())
        appendToggle(menu, "Automatically Size", QStringLiteral("stackToggleAutoResize:"), stack->isAutoSize());
    if (const auto* pinboard = dynamic_cast<const tavlocore::TXPinboardLayout*>(selected.layout());
        pinboard && selected.isPinboardCollection())
        appendToggle(menu, "Automatically Size", QStringLiteral("pinboardToggleAutoResize:"), pinboard->autoResizes());
}

} // namespace

void appendCollectionMenuItems(QMenu* menu, const CollectionMenuContext& context)
{
    // The selected collection and the container can both be present. For a mind map selected
    // inside a list, the head offers the mind map's arrangement and lines, while the outline
    // commands below treat it as an entry of the list.
    if (context.selectedCollection)
        appendSelectedCollectionHead(menu, *context.selectedCollection);
    const auto& container = context.container;
    if (container && (container->isListCollection() || container->isMindmapCollection()))
        appendHierarchyItems(menu, context);
    // The context has to hold a collection, since it is used here without a test. The container
    // wins: a table selected inside a list gets the list's outline commands and no table items,
    // while a table that stands alone gets them.
    if (context.collection->isTableCollection())
        appendTableMenuItems(menu, context);
    if (context.selectedCollection)
        appendAutomaticSizeItems(menu, *context.selectedCollection);
}

} // namespace canvas
