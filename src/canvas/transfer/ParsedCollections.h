#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QString>

#include <memory>

namespace tavlocore {
class TXBaseLayer;
class TXCollectionFigure;
class TXCollectionParser;
class TXTextFigure;
struct TXCollectionNode;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// The steps that the paste-as commands and the collections made from files
// share when a parser's results become a collection.

enum class ParsedCollectionKind {
    List,
    Mindmap,
    Stack,
    Table,
};

std::shared_ptr<tavlocore::TXCollectionLayout> layoutOfParsedCollectionKind(ParsedCollectionKind kind);
bool isCollectionOfKind(const tavlocore::TXCollectionFigure& collection, ParsedCollectionKind kind);

// A new collection of the kind as the user gets one, once it is in the
// drawing: a table's one body cell, the default style, a mind map's stored
// arrangement, a stack's sizing from the user's preference.
void setUpNewParsedCollection(tavlocore::TXCollectionFigure& collection);

// A new collection of the kind in the layer, set up and made the only
// selection, so that what is inserted next goes into it. Lists made from
// files start 500 points wide.
std::shared_ptr<tavlocore::TXCollectionFigure> addNewParsedCollection(IdeaSpaceView& view, tavlocore::TXBaseLayer& layer,
                                                                      ParsedCollectionKind kind);

// The tree below the node, as placement takes it.
tavlocore::TXFigureHierarchyTree hierarchyTreeBelow(const tavlocore::TXCollectionNode& node);

// A root figure showing the title, for a collection its source gave none.
std::shared_ptr<tavlocore::TXTextFigure> titleFigureWithText(const QString& title);

// Items start at the parser's size; they show their whole text.
void sizeParsedFigures(const tavlocore::TXCollectionParser& parser);

// A list numbers or bullets its items as the source did; items keep the
// hints they carry.
void takeParsedPrefixStyle(tavlocore::TXCollectionFigure& collection, const tavlocore::TXCollectionParser& parser);

// A table fits its rows to their cells unless "Import Table AutoRowHeights"
// is off, and takes the source's column alignments when it has any.
void finishParsedTable(tavlocore::TXCollectionFigure& collection, const tavlocore::TXCollectionParser& parser);

// A TaskPaper outline's items show their check marks, and a project line
// names the collection without its colon.
void finishTaskPaperCollection(tavlocore::TXCollectionFigure& collection);

} // namespace canvas
