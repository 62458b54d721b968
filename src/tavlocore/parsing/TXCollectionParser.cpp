/*
 * Each parse method clears the old results, lets a reader fill a plain outline or table, and then
 * turns that into figures, tree nodes and lookups keyed by figure UUID. Reading is finished before
 * the first figure is made, so a source that cannot be read leaves no half-built tree. Inline
 * names go to the resolver last, once the whole tree stands. Import options and the resolver are
 * settings, not results, and last from one parse to the next.
 */
#include "tavlocore/parsing/TXCollectionParser.h"

#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/parsing/TXOPMLReader.h"
#include "tavlocore/parsing/TXParseLimits.h"
#include "tavlocore/parsing/TXProjectInlineMeta.h"
#include "tavlocore/parsing/TXTableTextReader.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

namespace {

// The size new items start with; collections lay them out from there.
const QRectF kNewItemBounds(0, 0, 120, 20);

// Counts the longest chain of children below the node: a root with one child that has a child of
// its own gives 1 + (1 + 0) = 2.
int maxLevelBelow(const TXCollectionNode& node)
{
    int level = 0;
    for (const auto& child : node.children)
        level = qMax(level, 1 + maxLevelBelow(*child));
    return level;
}

} // namespace

std::shared_ptr<TXCollectionParser> TXCollectionParser::collectionParserWithAssetLibrary(
    const std::shared_ptr<TXAssetLibrary>& library)
{
    return std::make_shared<TXCollectionParser>(library);
}

// The library is kept weakly, so the parser does not keep it alive. When its context is a project,
// the parser makes and owns a resolver for it; `m_resolver` is a plain pointer to that one or to a
// caller's, which must then outlive the parses that use it.
TXCollectionParser::TXCollectionParser(const std::shared_ptr<TXAssetLibrary>& library)
    : m_library(library)
    , m_hierarchy(std::make_shared<TXCollectionNode>())
{
    if (const auto project = library ? std::dynamic_pointer_cast<TXProject>(library->context()) : nullptr) {
        m_projectResolver = std::make_unique<TXProjectInlineMeta>(project);
        m_resolver = m_projectResolver.get();
    }
}

TXCollectionParser::~TXCollectionParser() = default;

int TXCollectionParser::maxLevel() const
{
    // The root counts as level 0 even when it carries a title, so a table, whose cells all hang
    // from the root, gives 1.
    return m_hierarchy ? maxLevelBelow(*m_hierarchy) : 0;
}

void TXCollectionParser::reset()
{
    m_figures.clear();
    // A new root rather than an emptied one: a caller still holding the last parse's tree keeps it
    // unchanged.
    m_hierarchy = std::make_shared<TXCollectionNode>();
    m_positions.clear();
    m_prefixStyle = kTXListPrefixMixed;
    m_columnAlignments.reset();
    m_notes.clear();
    m_tagNames.clear();
    m_resourceNames.clear();
    m_error.clear();
}

bool TXCollectionParser::failed(const QString& error)
{
    // The reset clears `m_error` as well, so the message has to be stored after it. The false is
    // for callers to return directly.
    reset();
    m_error = error;
    return false;
}

// Makes one figure and records under its UUID what it does not carry itself. Appending to
// `m_figures` here makes the order of calls the order of the results, so callers must take parents
// before children.
std::shared_ptr<TXBaseFigure> TXCollectionParser::figureForItem(TXOutlineItem& item)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(kNewItemBounds);
    figure->setActiveText(item.text);
    // An item that is not checkable gets no checkmark at all, which differs from a visible one
    // with value 0.
    if (item.checkable) {
        figure->setCheckmarkVisible(true);
        figure->setCheckedValue(item.checked ? 1 : 0);
    }
    if (item.doneDate.isValid()) {
        figure->setUseDoneDate(true);
        figure->setDoneDate(item.doneDate);
    }
    if (!item.note.isEmpty())
        m_notes.insert(figure->uuid(), item.note);
    if (!item.link.isEmpty())
        figure->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(item.link)));
    if (!item.tagNames.isEmpty())
        m_tagNames.insert(figure->uuid(), item.tagNames);
    if (!item.resourceNames.isEmpty())
        m_resourceNames.insert(figure->uuid(), item.resourceNames);
    m_figures.push_back(figure);
    return figure;
}

void TXCollectionParser::addSubtree(TXCollectionNode& parent, std::vector<TXOutlineItem>& items)
{
    for (TXOutlineItem& item : items) {
        auto node = std::make_shared<TXCollectionNode>();
        node->figure = figureForItem(item);
        // The link back does not own the parent; the children list owns downwards, so the nodes
        // form no ownership cycle.
        node->parent = &parent;
        parent.children.push_back(node);
        // Going down before the next sibling gives depth-first order: A with child A1, then B, is
        // listed as A, A1, B.
        addSubtree(*node, item.children);
    }
}

// Runs only after a successful read, because a resolver may make missing tags and resources, and a
// failed parse must not leave new ones behind. The names stay in the hashes afterwards.
void TXCollectionParser::resolveInlineMeta()
{
    if (!m_resolver)
        return;
    for (const auto& figure : m_figures) {
        for (const QString& name : m_tagNames.value(figure->uuid())) {
            const QString uuid = m_resolver->tagUUIDWithName(name);
            // An empty UUID means the resolver gave the name nothing; the figure then goes without
            // it and the parse still succeeds.
            if (!uuid.isEmpty())
                figure->addTagUUID(uuid);
        }
        for (const QString& name : m_resourceNames.value(figure->uuid())) {
            const QString uuid = m_resolver->resourceUUIDWithFullName(name);
            if (!uuid.isEmpty())
                figure->associateWithResourceUUIDWithInfo(uuid, TXResourceInstance());
        }
    }
}

bool TXCollectionParser::takeOutline(TXOutline outline)
{
    if (outline.hasTitle)
        m_hierarchy->figure = figureForItem(outline.title);
    addSubtree(*m_hierarchy, outline.items);
    resolveInlineMeta();
    return true;
}

// All cells become direct children of the root, row by row, and only `m_positions` tells where
// each belongs. Rows of two cells and one cell give three children at {0, 0}, {0, 1} and {1, 0}; a
// short row gets no filler figures.
bool TXCollectionParser::takeTable(TXTableText table)
{
    for (int row = 0; row < int(table.rows.size()); ++row) {
        const QStringList& cells = table.rows[size_t(row)];
        for (int column = 0; column < cells.size(); ++column) {
            TXOutlineItem item;
            item.text = TXAttributedString(cells.at(column));
            takeCheckBoxPrefix(item, false);
            extractInlineMeta(item, m_options, false);
            auto node = std::make_shared<TXCollectionNode>();
            node->figure = figureForItem(item);
            node->parent = m_hierarchy.get();
            m_hierarchy->children.push_back(node);
            m_positions.insert(node->figure->uuid(), {row, column});
        }
    }
    m_columnAlignments = table.columnAlignments;
    resolveInlineMeta();
    return true;
}

bool TXCollectionParser::parseCRTabDelimitedHierarchicalTextWithFormat(const TXAttributedString& text, int format)
{
    reset();
    TXOutlineTextReadResult result;
    QString error;
    if (!readOutlineText(text, format, m_options, result, &error))
        return failed(error);
    takeOutline(std::move(result.outline));
    // For the other formats the style stays at the mixed value that `reset` gave it.
    if (format == kTXOutlineTextFormatMarkdown)
        m_prefixStyle = result.prefixStyle;
    return true;
}

bool TXCollectionParser::parseTabDelimitedTabularText(const QString& text)
{
    reset();
    TXTableText table;
    QString error;
    if (!readDelimitedTableText(text, QLatin1Char('\t'), table, &error))
        return failed(error);
    return takeTable(std::move(table));
}

bool TXCollectionParser::parseCSVText(const QString& text)
{
    reset();
    TXTableText table;
    QString error;
    if (!readDelimitedTableText(text, QLatin1Char(','), table, &error))
        return failed(error);
    return takeTable(std::move(table));
}

bool TXCollectionParser::parseMarkdownTabularText(const QString& text)
{
    reset();
    TXTableText table;
    QString error;
    if (!readMarkdownTableText(text, table, &error))
        return failed(error);
    return takeTable(std::move(table));
}

bool TXCollectionParser::parseOPMLText(const QString& text)
{
    reset();
    TXOutline outline;
    QString error;
    if (!readOPMLText(text, m_options, outline, &error))
        return failed(error);
    return takeOutline(std::move(outline));
}

bool TXCollectionParser::parseOPMLFile(const QString& path)
{
    reset();
    QByteArray data;
    TXOutline outline;
    QString error;
    // The second read runs only when the first succeeded, so `error` holds the message of the step
    // that failed.
    if (!readBoundedFile(path, kTXParseMaxFileBytes, data, &error) || !readOPMLData(data, m_options, outline, &error))
        return failed(error);
    return takeOutline(std::move(outline));
}

bool TXCollectionParser::parseMindMapFile(int kind, const QString& path)
{
    reset();
    TXOutline outline;
    QString error;
    // The kind travels as an int because the class declaration does not name the enum; the callers
    // below pass its own values.
    if (!readMindMapFile(TXMindMapFileKind(kind), path, m_options, outline, &error))
        return failed(error);
    return takeOutline(std::move(outline));
}

bool TXCollectionParser::parseMindManagerFile(const QString& path)
{
    return parseMindMapFile(int(TXMindMapFileKind::MindManager), path);
}

bool TXCollectionParser::parseiThoughtsFile(const QString& path)
{
    return parseMindMapFile(int(TXMindMapFileKind::iThoughts), path);
}

bool TXCollectionParser::parseMindNodeFile(const QString& path)
{
    return parseMindMapFile(int(TXMindMapFileKind::MindNode), path);
}

bool TXCollectionParser::parseiMindMapFile(const QString& path)
{
    return parseMindMapFile(int(TXMindMapFileKind::iMindMap), path);
}

} // namespace tavlocore
