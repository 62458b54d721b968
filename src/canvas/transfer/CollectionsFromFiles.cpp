// New collections from a parsed parser or a mind-map file, for the files
// that are dropped or inserted and converted on the way in.
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "canvas/transfer/ParsedCollections.h"
#include "canvas/transfer/PasteAsCollection.h"

#include "hvcore/PathHelpers.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/parsing/TXCollectionParser.h"

namespace canvas {

using namespace tavlocore;

namespace {

const QString kImportListCollapsedKey = QStringLiteral("Import List Collapsed");
const QString kImportMindMapCollapsedKey = QStringLiteral("Import Mind Map Collapsed");
// As a list collected from the selection starts.

bool userDefault(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, false);
}

const char* undoNameOfKind(ParsedCollectionKind kind)
{
    switch (kind) {
    case ParsedCollectionKind::List: return "Insert List";
    case ParsedCollectionKind::Mindmap: return "Insert Mind Map";
    case ParsedCollectionKind::Stack: return "Insert Stack";
    case ParsedCollectionKind::Table: return "Insert Table";
    }
    return "";
}

// A new collection of the kind on the active layer, holding the parser's
// figures; a missing parsed title comes from `defaultTitle` when there is
// one. One named step; the collection ends as the only selection, in view.
std::shared_ptr<TXCollectionFigure> addCollectionUsingParser(IdeaSpaceView& view, TXCollectionParser* parser,
                                                             ParsedCollectionKind kind,
                                                             const std::optional<QString>& defaultTitle)
{
    const auto layer = view.activeLayer();
    if (!parser || !layer || !view.drawing() || view.isReadOnly())
        return nullptr;
    return pasteCollectionAsOneStep(view, undoNameOfKind(kind), [&]() -> std::shared_ptr<TXCollectionFigure> {
        view.stopEditingFigure();
        // The insertion below goes into the collection the selection names.
        const auto collection = addNewParsedCollection(view, *layer, kind);

        // An outline's items and their prefixes are laid out once; a table
        // sizes its cells as they come.
        const bool oneLayout = kind != ParsedCollectionKind::Table;
        if (oneLayout)
            collection->beginStructureChanges();
        sizeParsedFigures(*parser);
        const auto hierarchy = parser->figureHierarchy();
        if (hierarchy && hierarchy->figure)
            collection->setRootFigure(hierarchy->figure);
        else if (defaultTitle)
            collection->setRootFigure(titleFigureWithText(*defaultTitle));
        const TXFigureHierarchyTree tree = hierarchy ? hierarchyTreeBelow(*hierarchy) : TXFigureHierarchyTree();
        TXFigureList figures;
        figures.reserve(tree.size());
        for (const auto& entry : tree)
            figures.push_back(entry.figure);
        // The notes are set before the figures join the drawing, so the
        // content index finds them with the figures.
        for (const auto& figure : parser->figures()) {
            const QString note = parser->noteForFigureUUID(figure->uuid());
            if (!note.isEmpty())
                figure->setNote(TXAttributedString(note));
        }
        view.addFiguresWithHierarchyTreeWithPositionsInfo(figures, &tree, &parser->positionsInfo());

        if (kind == ParsedCollectionKind::List)
            takeParsedPrefixStyle(*collection, *parser);
        if (oneLayout)
            collection->endStructureChanges();
        if (kind == ParsedCollectionKind::Table) {
            collection->setBoundsToNaturalBounds();
            finishParsedTable(*collection, *parser);
        }
        FigurePlacement(&view).positionFigureSoVisible(collection);
        if ((kind == ParsedCollectionKind::List && userDefault(kImportListCollapsedKey))
            || (kind == ParsedCollectionKind::Mindmap && userDefault(kImportMindMapCollapsedKey)))
            collection->collapseAll();
        return collection;
    });
}

} // namespace

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::addListUsingParser(TXCollectionParser* parser)
{
    return addCollectionUsingParser(*this, parser, ParsedCollectionKind::List, std::nullopt);
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::addMindmapUsingParserWithDefaultTitle(TXCollectionParser* parser,
                                                                                       const QString& title)
{
    return addCollectionUsingParser(*this, parser, ParsedCollectionKind::Mindmap, title);
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::addStackUsingParserWithDefaultTitle(TXCollectionParser* parser,
                                                                                     const QString& title)
{
    return addCollectionUsingParser(*this, parser, ParsedCollectionKind::Stack, title);
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::addTableUsingParser(TXCollectionParser* parser)
{
    return addCollectionUsingParser(*this, parser, ParsedCollectionKind::Table, std::nullopt);
}

std::shared_ptr<TXCollectionFigure> IdeaSpaceView::addMindmapWithImportFile(const QString& path, QString* error)
{
    const auto parser = collectionParserOfView(*this);
    // The extension decides the reader as it is written: "MAP.MMAP" is read
    // by none of them.
    const QString extension = hvcore::pathExtension(path);
    bool (TXCollectionParser::*parse)(const QString&) = nullptr;
    if (extension == QLatin1String("mmap"))
        parse = &TXCollectionParser::parseMindManagerFile;
    else if (extension == QLatin1String("itmz"))
        parse = &TXCollectionParser::parseiThoughtsFile;
    else if (extension == QLatin1String("mindnode"))
        parse = &TXCollectionParser::parseMindNodeFile;
    else if (extension == QLatin1String("imx"))
        parse = &TXCollectionParser::parseiMindMapFile;
    if (parse && !((*parser).*parse)(path)) {
        if (error)
            *error = parser->errorString();
        return nullptr;
    }
    return addMindmapUsingParserWithDefaultTitle(parser.get(), hvcore::fileNameOnly(path));
}

} // namespace canvas
