/*
 * Builds collections of four kinds around parser results and gives them their finishing touches. A
 * kind picks a layout, the layout goes into a new collection, and later steps find that layout
 * again by dynamic cast, so a step meant for one kind leaves the others alone. User defaults are
 * read at the time of each call, so a changed setting counts from the next collection on. Figures
 * come from the parser and are resized in place, so sizing belongs before placement.
 */
#include "canvas/transfer/ParsedCollections.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/MindmapArrangementSetting.h"

#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/parsing/TXCollectionParser.h"

namespace canvas {

using namespace tavlocore;

namespace {

const QString kImportTableAutoRowHeightsKey = QStringLiteral("Import Table AutoRowHeights");

} // namespace

// Null is reached only by a value outside the four enumerators.
std::shared_ptr<TXCollectionLayout> layoutOfParsedCollectionKind(ParsedCollectionKind kind)
{
    switch (kind) {
    case ParsedCollectionKind::List: return TXListLayout::collectionLayout();
    case ParsedCollectionKind::Mindmap: return TXMindmapLayout::collectionLayout();
    case ParsedCollectionKind::Stack: return TXStackLayout::collectionLayout();
    case ParsedCollectionKind::Table: return TXTableLayout::collectionLayout();
    }
    return nullptr;
}

bool isCollectionOfKind(const TXCollectionFigure& collection, ParsedCollectionKind kind)
{
    switch (kind) {
    case ParsedCollectionKind::List: return collection.isListCollection();
    case ParsedCollectionKind::Mindmap: return collection.isMindmapCollection();
    case ParsedCollectionKind::Stack: return collection.isStackCollection();
    case ParsedCollectionKind::Table: return collection.isTableCollection();
    }
    return false;
}

std::shared_ptr<TXCollectionFigure> addNewParsedCollection(IdeaSpaceView& view, tavlocore::TXBaseLayer& layer,
                                                           ParsedCollectionKind kind)
{
    const auto layout = layoutOfParsedCollectionKind(kind);
    // The cast gives null for the other three kinds, so only a list gets a fixed starting width,
    // set before the layout goes into its collection.
    if (auto* list = dynamic_cast<TXListLayout*>(layout.get()))
        list->setWidth(500.0);
    auto collection = TXCollectionFigure::create(QString(), layout);
    // The layer takes the collection first because the set-up below expects one that is already in
    // the drawing.
    layer.addFigure(collection);
    setUpNewParsedCollection(*collection);
    view.addFigureAsOnlySelection(collection);
    return collection;
}

void setUpNewParsedCollection(TXCollectionFigure& collection)
{
    if (auto* table = dynamic_cast<TXTableLayout*>(collection.layout()))
        table->setNumberOfBodyRowsBodyColumns(1, 1);
    collection.setupWithDefaultStyle();
    // The arrangement comes after the default style, so the style cannot replace it. Without a
    // stored arrangement the mind map keeps what it has at this point.
    if (auto* mindmap = dynamic_cast<TXMindmapLayout*>(collection.layout())) {
        if (const auto style = storedMindmapArrangement())
            mindmap->setArrangementStyle(*style);
    }
    if (auto* stack = dynamic_cast<TXStackLayout*>(collection.layout()))
        stack->setAutoSizeFromDefaultPreference();
}

std::shared_ptr<TXTextFigure> titleFigureWithText(const QString& title)
{
    auto figure = TXTextFigure::create();
    // The title keeps the attributes a new figure starts with. The bounds are measured only after
    // the text is in, or they would fit the empty figure.
    figure->setActiveText(TXAttributedString(title, figure->activeTextAttributes()));
    figure->setBoundsToNaturalBounds();
    return figure;
}

// Recurses once per level and keeps the order of the children. The node's own figure is left out:
// a node with children A and B, where A holds C, gives {A {C}} and {B {}}. A leaf gives an empty
// tree, which ends the recursion.
TXFigureHierarchyTree hierarchyTreeBelow(const TXCollectionNode& node)
{
    TXFigureHierarchyTree tree;
    tree.reserve(node.children.size());
    for (const auto& child : node.children)
        tree.push_back(TXFigureTreeEntry{child->figure, hierarchyTreeBelow(*child)});
    return tree;
}

void sizeParsedFigures(const TXCollectionParser& parser)
{
    for (const auto& figure : parser.figures())
        figure->setBoundsToNaturalBounds();
}

void takeParsedPrefixStyle(TXCollectionFigure& collection, const TXCollectionParser& parser)
{
    if (auto* layout = dynamic_cast<TXListLayout*>(collection.layout()))
        layout->setPrefixStyleUseChildHints(parser.prefixStyle(), true);
}

void finishParsedTable(TXCollectionFigure& collection, const TXCollectionParser& parser)
{
    auto* table = dynamic_cast<TXTableLayout*>(collection.layout());
    if (!table)
        return;
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kImportTableAutoRowHeightsKey, true))
        table->setAutoRowHeights(true);
    // A source without alignments leaves the columns as they are.
    if (const auto& alignments = parser.columnAlignments())
        table->applyColumnHorizontalAlignments(*alignments);
}

void finishTaskPaperCollection(TXCollectionFigure& collection)
{
    // One layout for all the check marks.
    collection.beginStructureChanges();
    for (const auto& figure : collection.allNonRootFigures())
        figure->setCheckmarkVisible(true);
    collection.endStructureChanges();
    // Only one colon goes: "Errands:" has length 8, so the range {7, 1} is cut and "Errands"
    // stays. The endsWith test also rules out an empty title, for which the start would be -1.
    // Editing the attributed text rather than a plain string keeps the title's styling.
    if (const auto title = collection.rootFigure(); title && title->activeText().string().endsWith(QLatin1Char(':'))) {
        TXAttributedString named = title->activeText();
        named.replaceCharactersInRangeWithString({named.length() - 1, 1}, QString());
        title->setActiveText(named);
    }
}

} // namespace canvas
