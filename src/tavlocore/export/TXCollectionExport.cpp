/*
 * Writes a collection, a subtree or a single figure as text or as a mind-map file. Most paths
 * first turn the node tree into an outline and hand that to a format's writer; tables and matrices
 * go out row by row instead for CSV, Markdown and plain text. The outline mirrors the tree child
 * by child, and copying assets and building rich text walk both by index, so neither may be
 * filtered or reordered in between. Files that can't be copied are reported in the context's
 * problem list and don't stop the export.
 */
#include "tavlocore/export/TXCollectionExport.h"

#include "tavlocore/collections/TXGridLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include "tavlocore/export/TXExportAssetNames.h"
#include "tavlocore/export/TXMarkdownEscape.h"
#include "tavlocore/export/TXMindMapFileWriter.h"
#include "tavlocore/export/TXOutlineTextWriter.h"
#include "tavlocore/export/TXTableTextWriter.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"

#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace tavlocore {

namespace {

// Null when the figure is no asset figure, names no asset or the context has no library, so
// callers need a single check.
TXAssetPointer assetOfFigure(const TXBaseFigure& figure, const TXExportContext& context)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    if (!assetFigure || !context.library || assetFigure->assetUUID().isEmpty())
        return nullptr;
    return context.library->assetWithUUID(assetFigure->assetUUID());
}

// A null figure gives an empty item rather than none, which keeps the outline's children at the
// same indexes as the node's.
TXOutlineItem itemForFigure(const TXBaseFigure* figure, const TXExportContext& context)
{
    TXOutlineItem item;
    if (!figure)
        return item;
    item.text = figure->activeText();
    item.checkable = figure->isCheckmarkVisible();
    // The outline knows just checked and unchecked, so a value other than 0 counts as checked.
    item.checked = figure->checkedValue() != 0;
    if (figure->useDoneDate())
        item.doneDate = figure->doneDate();
    // Actions of other types leave the link empty.
    if (const std::optional<TXBaseAction> action = figure->figureAction(); action && action->type() == TXBaseAction::kTypeWeb)
        item.link = action->webURL().toString();
    if (context.names) {
        QStringList tags;
        for (const QString& uuid : TXAssetFigure::figureTagUUIDsOfInLibrary(*figure, context.library.get())) {
            const QString name = context.names->nameOfTagWithUUID(uuid);
            // A tag the resolver has no name for is dropped; its UUID would mean nothing to a
            // reader.
            if (!name.isEmpty())
                tags.append(name);
        }
        // Sorted without regard to case, while the resource names below keep the order of the
        // figure's UUIDs.
        tags.sort(Qt::CaseInsensitive);
        item.tagNames = tags;
        for (const QString& uuid : figure->resourceUUIDs()) {
            const QString name = context.names->nameOfResourceWithUUID(uuid);
            if (!name.isEmpty())
                item.resourceNames.append(name);
        }
    }
    // An asset that is found decides the note, even when its note is empty; the figure's own note
    // counts only without one.
    if (const TXAssetPointer asset = assetOfFigure(*figure, context))
        item.note = asset->note().string();
    else
        item.note = figure->ownNote().string();
    return item;
}

void addChildren(const TXCollectionNode& node, std::vector<TXOutlineItem>& items, const TXExportContext& context)
{
    for (const auto& child : node.children) {
        items.push_back(itemForFigure(child->figure.get(), context));
        // The recursion appends to the new item's own vector, not to `items`, so the reference
        // from back() stays valid throughout.
        addChildren(*child, items.back().children, context);
    }
}

// Calls `visit` for every node under `node` with the item made from it, in
// the same order as the outline holds them.
void forEachItemNode(const TXCollectionNode& node, std::vector<TXOutlineItem>& items,
                     const std::function<void(const TXCollectionNode&, TXOutlineItem&)>& visit)
{
    // Relies on addChildren() having made one item per child; the second bound keeps the walk
    // inside `items` should they differ.
    for (size_t i = 0; i < node.children.size() && i < items.size(); ++i) {
        visit(*node.children[i], items[i]);
        forEachItemNode(*node.children[i], items[i].children, visit);
    }
}

// Copies the asset files of the figures into the assets folder and links
// them from their items.
void exportAssets(const TXCollectionNode& tree, TXOutline& outline, const TXTextExportInfo& info,
                  const TXExportContext& context)
{
    const QString folder = info.assetsURL();
    // A relative folder would depend on the process's working directory, so nothing is copied and
    // the items stay without links.
    if (!QFileInfo(folder).isAbsolute()) {
        if (context.problems)
            context.problems->append(platform::localizedString("The assets folder “%1” is not a full path.").arg(folder));
        return;
    }
    // Shared by all figures of this export: two assets named a.png become “a.png” and “a 2.png” in
    // a new folder. A name stays taken even when its copy fails.
    QSet<QString> taken;
    // The folder is made with the first file to copy, so an export without asset files leaves none
    // behind.
    bool folderMade = false;
    const QString folderName = hvcore::lastPathComponent(folder);
    auto exportOne = [&](const TXCollectionNode& node, TXOutlineItem& item) {
        if (!node.figure)
            return;
        const TXAssetPointer asset = assetOfFigure(*node.figure, context);
        if (!asset || !asset->hasFile())
            return;
        const QString source = asset->isFileAnAlias() ? asset->fileURL() : asset->absoluteFilePathToAssetFile();
        const QString name = uniqueAssetFileNameInFolder(asset->fileName(), folder, taken);
        if (source.isEmpty() || name.isEmpty()) {
            if (context.problems)
                context.problems->append(platform::localizedString("The file of “%1” was not exported.").arg(asset->title()));
            return;
        }
        QString error;
        // After a failure `folderMade` stays false, so the next asset tries again and reports its
        // own problem.
        if (!folderMade && !hvcore::createPath(folder, &error)) {
            if (context.problems)
                context.problems->append(error);
            return;
        }
        folderMade = true;
        if (!hvcore::copyPathExToPath(source, QDir(folder).filePath(name), &error)) {
            if (context.problems)
                context.problems->append(error);
            return;
        }
        // Set only once the copy succeeded, so that no item links a missing file. The link is
        // relative: a.png in /home/Plan Assets gives “Plan Assets/a.png”, which resolves from a
        // text stored beside that folder.
        item.assetLink = folderName + QLatin1Char('/') + name;
        item.assetIsImage = node.figure->kind() == TXFigureKind::Image;
    };
    // forEachItemNode() visits only what lies below the root, so the root's own asset is exported
    // here, and gets its name first.
    if (outline.hasTitle && tree.figure)
        exportOne(tree, outline.title);
    forEachItemNode(tree, outline.items, exportOne);
}

// A parent's row stands directly above its children's rows. Empty cells in front stand for the
// depth: below a title, a first-level item gives two cells, its child three. Rows therefore differ
// in length.
QString csvTextForOutline(const TXOutline& outline)
{
    std::vector<QStringList> rows;
    std::function<void(const TXOutlineItem&, int)> add = [&](const TXOutlineItem& item, int depth) {
        QStringList row;
        for (int i = 0; i < depth; ++i)
            row.append(QString());
        row.append((item.checkable ? (item.checked ? kTXCheckedBoxPrefix : kTXUncheckedBoxPrefix) : QString())
                   + item.text.string());
        rows.push_back(row);
        for (const TXOutlineItem& child : item.children)
            add(child, depth + 1);
    };
    if (outline.hasTitle)
        add(outline.title, 0);
    // Without a title the top items start in the first column instead of leaving it blank
    // throughout.
    for (const TXOutlineItem& item : outline.items)
        add(item, outline.hasTitle ? 1 : 0);
    return csvTextForRows(rows);
}

// Tab-indented lines that keep each figure's own text attributes.
TXAttributedString richTextForTree(const TXCollectionNode& tree, const TXOutline& outline, bool meta, bool notes,
                                   bool images)
{
    TXAttributedString text;
    // Indentation, check boxes, meta and line ends take no figure's attributes.
    auto appendPlain = [&text](const QString& string) { text.appendAttributedString(TXAttributedString(string)); };
    std::function<void(const TXCollectionNode&, const TXOutlineItem&, int)> add =
        [&](const TXCollectionNode& node, const TXOutlineItem& item, int depth) {
            QString prefix(depth, QLatin1Char('\t'));
            if (item.checkable)
                prefix += item.checked ? kTXCheckedBoxPrefix : kTXUncheckedBoxPrefix;
            appendPlain(prefix);
            // An image figure's picture, as an attachment naming its asset.
            const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(node.figure.get());
            if (images && assetFigure && assetFigure->kind() == TXFigureKind::Image && !assetFigure->assetUUID().isEmpty()) {
                TXTextAttributes attachment;
                attachment.setAttachment(assetFigure->assetUUID());
                // U+FFFC, the object replacement character, is the one character of text that
                // carries the attachment attribute.
                text.appendAttributedString(TXAttributedString(QString(QChar(0xFFFC)), attachment));
            }
            text.appendAttributedString(node.figure ? node.figure->activeText() : item.text);
            if (meta)
                appendPlain(inlineMetaSuffix(item));
            appendPlain(QStringLiteral("\n"));
            // Line breaks in the note become blanks, as a line of its own would read as another
            // item. The note is indented as deep as the item's children and comes before them.
            if (notes && !item.note.isEmpty())
                appendPlain(QString(depth + 1, QLatin1Char('\t')) + QString(item.note).replace(QLatin1Char('\n'), QLatin1Char(' '))
                            + QLatin1Char('\n'));
            // Node and item belong together by index, as addChildren() made them.
            for (size_t i = 0; i < node.children.size() && i < item.children.size(); ++i)
                add(*node.children[i], item.children[i], depth + 1);
        };
    if (outline.hasTitle)
        add(tree, outline.title, 0);
    for (size_t i = 0; i < tree.children.size() && i < outline.items.size(); ++i)
        add(*tree.children[i], outline.items[i], outline.hasTitle ? 1 : 0);
    return text;
}

// The four mind-map exports differ in `kind` alone. No export info takes part, so notes, and the
// names the context can resolve, go into the outline in each case.
bool writeTree(TXMindMapFileKind kind, const TXCollectionFigure& collection, const TXCollectionNode* tree,
               const QString& path, const TXExportContext& context, QString* error)
{
    return writeMindMapFile(kind, outlineForCollectionTree(collection, tree, context), path, error);
}

} // namespace

// Passing the root node as `tree` isn't quite the same as passing null: a node that is named keeps
// its figure as the title even without text, while for null a root without text gives no title and
// its items stand at the top level.
TXOutline outlineForCollectionTree(const TXCollectionFigure& collection, const TXCollectionNode* tree,
                                   const TXExportContext& context)
{
    const TXCollectionNode& node = tree ? *tree : collection.figureHierarchy();
    TXOutline outline;
    outline.hasTitle = node.figure && (tree || node.figure->activeText().containsText());
    if (outline.hasTitle)
        outline.title = itemForFigure(node.figure.get(), context);
    addChildren(node, outline.items, context);
    return outline;
}

namespace {

// A table's or matrix's cells row by row; nothing for other kinds.
std::optional<std::vector<QStringList>> gridRows(const TXCollectionFigure& collection)
{
    const auto* grid = dynamic_cast<const TXGridLayout*>(collection.layout());
    // Empty optional and empty vector differ: the first sends the caller on to the outline, the
    // second is a table without rows.
    if (!grid)
        return std::nullopt;
    std::vector<QStringList> rows;
    for (int row = 0; row < grid->numberOfRows(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid->numberOfColumns(); ++column) {
            const std::shared_ptr<TXBaseFigure> cell = grid->figureAtRowColumn(row, column);
            // An empty cell still adds a string, so each row has numberOfColumns() cells and later
            // cells keep their column.
            cells.append(cell ? cell->activeText().string() : QString());
        }
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

TXAttributedString attributedStringWithExportInfo(const TXCollectionFigure& collection, const TXTextExportInfo& info,
                                                  const TXExportContext& context)
{
    // Tables go out as tables, in the form the text asks for.
    if (const std::optional<std::vector<QStringList>> rows = gridRows(collection)) {
        if (info.wantsCSV())
            return TXAttributedString(csvTextForRows(*rows));
        if (info.wantsMarkdown()) {
            // A grid that is no TXTableLayout, or a table without alignments, passes nullopt
            // instead of an empty list.
            const auto* table = dynamic_cast<const TXTableLayout*>(collection.layout());
            return TXAttributedString(markdownTableTextForRows(
                *rows, table && !table->columnHorizontalAlignments().isEmpty()
                           ? std::optional<QList<int>>(table->columnHorizontalAlignments())
                           : std::nullopt));
        }
        // Rich text and TaskPaper have no table form here, so for them a table goes on to the
        // outline below, like other collections.
        if (!info.wantsRichText() && !info.wantsTaskPaper())
            return TXAttributedString(tabDelimitedTextForRows(*rows));
    }
    const TXCollectionNode& tree = collection.figureHierarchy();
    TXOutline outline = outlineForCollectionTree(collection, nullptr, context);
    // Notes are cleared in the outline itself, title and all levels included, so each writer below
    // gets items without them.
    if (!info.includesNotes()) {
        std::function<void(TXOutlineItem&)> clear = [&](TXOutlineItem& item) {
            item.note.clear();
            for (TXOutlineItem& child : item.children)
                clear(child);
        };
        clear(outline.title);
        for (TXOutlineItem& item : outline.items)
            clear(item);
    }
    if (info.wantsRichText())
        return richTextForTree(tree, outline, info.includesMeta(), info.includesNotes(), info.includesImages());
    if (info.wantsMarkdown()) {
        // Has to run before the outline is turned into Markdown, since it sets the asset links on
        // the items.
        if (info.exportsAssetsToFolder())
            exportAssets(tree, outline, info, context);
        TXMarkdownWriteSettings settings;
        settings.listMarker = TXTextExportInfo::markdownListMarker();
        // For collections other than mind maps the level is 0, whatever the info asks for.
        settings.headingsToLevel = collection.isMindmapCollection() ? info.mindmapUseHeadingsToLevel() : 0;
        settings.notesFormat = info.markdownNotesFormat();
        settings.meta = info.includesMeta();
        settings.notes = info.includesNotes();
        settings.keepText = info.markdownRendererFlags().value(kTXMarkdownKeepFigureTextKey).toBool();
        return TXAttributedString(markdownTextForOutline(outline, settings));
    }
    if (info.wantsTaskPaper())
        return TXAttributedString(taskPaperTextForOutline(outline, info.includesMeta(), info.includesNotes()));
    if (info.wantsCSV())
        return TXAttributedString(csvTextForOutline(outline));
    // Plain indented text is what remains when none of the formats above is asked for.
    return TXAttributedString(indentedTextForOutline(outline, info.includesMeta(), info.includesNotes()));
}

namespace {

// `label` goes in as it is, so plain text must be escaped before. Blanks would end the link's
// target, so “Plan Assets/a 2.png” becomes “Plan%20Assets/a%202.png”. Both values go in through
// one arg() call, which doesn't search the inserted text again: a “%2” in a label stays as it is.
QString markdownLink(const TXOutlineItem& item, const QString& label)
{
    return (item.assetIsImage ? QStringLiteral("![%1](%2)") : QStringLiteral("[%1](%2)"))
        .arg(label, QString(item.assetLink).replace(QLatin1Char(' '), QLatin1String("%20")));
}

} // namespace

TXAttributedString attributedStringWithExportInfoForFigure(const std::shared_ptr<TXBaseFigure>& figure,
                                                           const TXTextExportInfo& info,
                                                           const TXExportContext& context)
{
    if (!figure)
        return {};
    // The outline formats have no place for a figure on its own.
    if (info.wantsCSV() || info.wantsTaskPaper())
        return figure->activeText();
    // A tree of one node, so that exportAssets() serves a single figure the way it serves a
    // collection.
    TXCollectionNode node;
    node.figure = figure;
    TXOutline outline;
    // exportAssets() looks at the root only when the outline has a title.
    outline.hasTitle = true;
    outline.title = itemForFigure(figure.get(), context);
    // Must stay a reference: exportAssets() sets the link on outline.title further down, and
    // `item` is read for it afterwards.
    const TXOutlineItem& item = outline.title;
    // A picture or file without a caption goes by its file's name.
    const TXAssetPointer asset = assetOfFigure(*figure, context);
    const QString fileName = asset && asset->hasFile() ? asset->fileName() : QString();
    // Blanks and line breaks alone don't make a caption.
    const bool uncaptioned = figure->activeText().string().trimmed().isEmpty();

    TXAttributedString text;
    auto appendPlain = [&text](const QString& string) { text.appendAttributedString(TXAttributedString(string)); };
    if (info.wantsRichText()) {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        if (info.includesImages() && assetFigure && assetFigure->kind() == TXFigureKind::Image
            && !assetFigure->assetUUID().isEmpty()) {
            TXTextAttributes attachment;
            attachment.setAttachment(assetFigure->assetUUID());
            text.appendAttributedString(TXAttributedString(QString(QChar(0xFFFC)), attachment));
        }
        // A picture without a caption stands by itself. Without a picture in the text, the file's
        // name takes the place of the missing caption.
        if (text.string().isEmpty() || !uncaptioned)
            text.appendAttributedString(uncaptioned ? TXAttributedString(fileName) : figure->activeText());
    } else if (info.wantsMarkdown()) {
        if (info.exportsAssetsToFolder())
            exportAssets(node, outline, info, context);
        // Text the figure shows as Markdown is Markdown already.
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        // Escaping such text again would show its markers as plain characters.
        const bool isMarkdown = (assetFigure && assetFigure->renderMarkdown())
                                || info.markdownRendererFlags().value(kTXMarkdownKeepFigureTextKey).toBool();
        QString body = figure->activeText().string();
        if (!isMarkdown)
            body = markdownEscapedText(body);
        if (!item.assetLink.isEmpty()) {
            // A one-line caption names the link; longer text stays above it.
            const QString trimmed = body.trimmed();
            // The label is the asset's own file name, so a copy stored as “a 2.png” can still be
            // labelled “a.png”. The last part of the link serves when that name is empty.
            const QString name =
                markdownEscapedText(fileName.isEmpty() ? item.assetLink.section(QLatin1Char('/'), -1) : fileName);
            // With a linked a.pdf, the caption “Plan” gives [Plan](Files/a.pdf), while a caption
            // of two lines stays as text, followed by a blank line and [a.pdf](Files/a.pdf).
            if (!trimmed.isEmpty() && !trimmed.contains(QLatin1Char('\n')))
                body = markdownLink(item, trimmed);
            else
                body = (trimmed.isEmpty() ? QString() : body + QStringLiteral("\n\n")) + markdownLink(item, name);
        } else if (uncaptioned) {
            // Nothing was copied, so the file's name appears as text without a link.
            body = markdownEscapedText(fileName);
        }
        appendPlain(body);
    } else {
        appendPlain(uncaptioned ? fileName : figure->activeText().string());
    }
    // Comes before meta and notes are added, so a figure with neither text nor file name gives
    // nothing, even if it has tags or a note. A picture alone passes, since U+FFFC is no white
    // space.
    if (text.string().trimmed().isEmpty())
        return {};
    if (info.includesMeta())
        appendPlain(inlineMetaSuffix(item));
    if (info.includesNotes() && !item.note.trimmed().isEmpty()) {
        // In Markdown the note becomes a paragraph of its own and is escaped as plain text; in the
        // other forms each of its lines goes on a new line behind a tab.
        if (info.wantsMarkdown()) {
            appendPlain(QStringLiteral("\n\n") + markdownEscapedText(item.note.trimmed()));
        } else {
            for (const QString& line : item.note.trimmed().split(QLatin1Char('\n')))
                appendPlain(QStringLiteral("\n\t") + line);
        }
    }
    return text;
}

QString opmlOutlineForTree(const TXCollectionFigure& collection, const TXCollectionNode* tree,
                           const TXExportContext& context)
{
    return opmlTextForOutline(outlineForCollectionTree(collection, tree, context), true);
}

bool exportTreeToMMAPFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                          const TXExportContext& context, QString* error)
{
    return writeTree(TXMindMapFileKind::MindManager, collection, tree, path, context, error);
}

bool exportTreeToITMZFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                          const TXExportContext& context, QString* error)
{
    return writeTree(TXMindMapFileKind::iThoughts, collection, tree, path, context, error);
}

bool exportTreeToMindNodeFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                              const TXExportContext& context, QString* error)
{
    return writeTree(TXMindMapFileKind::MindNode, collection, tree, path, context, error);
}

bool exportTreeToiMindMapFile(const TXCollectionFigure& collection, const TXCollectionNode* tree, const QString& path,
                              const TXExportContext& context, QString* error)
{
    return writeTree(TXMindMapFileKind::iMindMap, collection, tree, path, context, error);
}

} // namespace tavlocore
