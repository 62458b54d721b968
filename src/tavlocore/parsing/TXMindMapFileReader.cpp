/*
 * Reads mind maps of four kinds into one outline: a file is loaded within a size limit, its
 * document is taken from a zip where there is one, and a reader for that kind builds the items.
 * The XML kinds share a tree builder and a closing step, while MindNode's property list is walked
 * recursively. In the XML readers an error is left on the reader, which ends the loop, and the
 * closing step reports it. `outline` is assigned only once everything has been read, so a failure
 * leaves the caller's as it was.
 */
#include "tavlocore/parsing/TXMindMapFileReader.h"

#include "tavlocore/parsing/TXBoundedXMLReader.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXOutlineItemFields.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"
#include "tavlocore/parsing/TXParseLimits.h"
#include "platform/ZipInMemory.h"

#include "platform/Localization.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace tavlocore {

namespace {

// Lets callers report and return in one statement; `error` may be null.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Items as the XML readers meet them: a start opens an item under the
// current one, its end closes it.
class XMLTreeBuilder {
public:
    // Refuses an item beyond the depth or count limit by setting the reader's error, so the caller
    // need only leave its loop. After true, `current()` is the new item until it is closed or a
    // child is opened.
    bool open(TXBoundedXMLReader& reader)
    {
        if (int(m_path.size()) >= kTXParseMaxDepth) {
            reader.setError(platform::localizedString("The outline is nested too deeply."));
            return false;
        }
        if (++m_items > kTXParseMaxItems) {
            reader.setError(platform::localizedString("The outline holds too many items."));
            return false;
        }
        std::vector<TXOutlineItem>& siblings = m_path.empty() ? m_top : m_path.back()->children;
        siblings.emplace_back();
        // The pointer stays good because a list grows only when an item is added beside closed
        // ones: with A open, adding A2 may move A1, but A1 has already left the path and A's own
        // list is untouched.
        m_path.push_back(&siblings.back());
        return true;
    }
    // An end without an open item is ignored. The item stays in the tree; only the path to it gets
    // shorter.
    void close()
    {
        if (!m_path.empty())
            m_path.pop_back();
    }
    TXOutlineItem* current() { return m_path.empty() ? nullptr : m_path.back(); }
    int count() const { return m_items; }
    std::vector<TXOutlineItem> take() { return std::move(m_top); }

private:
    std::vector<TXOutlineItem> m_top;
    std::vector<TXOutlineItem*> m_path;
    // Counts items opened over the whole document and is not lowered on closing, so the limit
    // applies to the total and not to what is open at once.
    int m_items = 0;
};

void finishItems(std::vector<TXOutlineItem>& items, quint32 options)
{
    for (TXOutlineItem& item : items) {
        // Each item's text is complete by now. The TaskPaper forms are off, so "@done" gets no
        // special meaning in a mind map.
        extractInlineMeta(item, options, false);
        finishItems(item.children, options);
    }
}

// Closing step of the XML readers, which come here however their loop ended.
bool finish(TXBoundedXMLReader& reader, XMLTreeBuilder& tree, quint32 options, TXOutline& outline, QString* error)
{
    // Checked before the count, so a broken document is reported with its own error even when no
    // item was reached.
    if (reader.failed())
        return fail(error, reader.error());
    if (tree.count() == 0)
        return fail(error, platform::localizedString("The document holds no mind map."));
    std::vector<TXOutlineItem> items = tree.take();
    finishItems(items, options);
    outline = outlineFromTopLevelItems(std::move(items));
    return true;
}

// Too long a text fails the document rather than being cut. The empty result can be stored as it
// is, since the next read sees the error and stops.
QString limitedText(TXBoundedXMLReader& reader, const QString& text)
{
    if (text.size() > kTXParseMaxItemCharacters) {
        reader.setError(platform::localizedString("A text of the document is too long."));
        return {};
    }
    return text;
}

// Notes keep one kind of line break, so a note read back from what was
// written from it is the same note.
QString noteOfText(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r"));
    QString note = text;
    // The pair comes first in the pattern, so "\r\n" becomes one line break and not two.
    note.replace(breaks, QStringLiteral("\n"));
    return noteWithinParseLimit(note);
}

// Blank names and repeats are dropped, so " work " after "work" adds nothing.
void addTagName(TXOutlineItem& item, const QString& name)
{
    const QString tag = name.trimmed();
    if (!tag.isEmpty() && !item.tagNames.contains(tag))
        item.tagNames.append(tag);
}

// The text of an XHTML note, the reader standing on its start: a paragraph,
// block or line break ends a line; white space between blocks is layout.
QString xhtmlNoteText(TXBoundedXMLReader& reader)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]\\s*"));
    static const QStringList blocks{QStringLiteral("p"), QStringLiteral("div"), QStringLiteral("li"),
                                    QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
                                    QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
                                    QStringLiteral("tr"), QStringLiteral("blockquote"), QStringLiteral("pre")};
    QStringList lines;
    QString line;
    // Characters in the finished lines, with one line break counted for each: lines of 3 and 5
    // characters give 10.
    qsizetype length = 0;
    bool open = false;
    auto endLine = [&] {
        // Once the total passes the limit, further lines are dropped but still counted, so a long
        // note does not keep growing in memory while the rest of it is read.
        if (length <= kTXParseMaxItemCharacters)
            lines.append(line);
        length += line.size() + 1;
        line.clear();
        open = false;
    };
    // The depth at the note's own start. Its end is the first one seen below this depth, so a
    // nested element of the same name does not end the loop.
    const int depth = reader.depth();
    while (reader.readNextElementOrText()) {
        if (reader.isEndElement() && reader.depth() < depth)
            break;
        if (reader.isCharacters()) {
            const QString text = reader.text().toString();
            // White space matters only within an open line: indentation before a block is dropped,
            // while a space between two words in a paragraph is kept.
            if (!open && text.trimmed().isEmpty())
                continue;
            open = true;
            // A line break inside the source of a paragraph is only wrapping, so it becomes one
            // space together with the white space around it.
            if (length + line.size() <= kTXParseMaxItemCharacters)
                line += QString(text).replace(lineBreaks, QStringLiteral(" "));
        } else if (reader.name() == QLatin1String("br")) {
            // An empty element yields a start and an end, so only the start is counted; otherwise
            // each break would give two lines.
            if (reader.isStartElement())
                endLine();
        } else if (blocks.contains(reader.name().toString())) {
            // Opening the line at the start keeps empty paragraphs: "a", an empty one and "b" give
            // three lines. An outer block that closes right after an inner one finds no open line
            // and adds none.
            if (reader.isStartElement())
                open = true;
            else if (open)
                endLine();
        }
    }
    // Text that stands outside blocks has no end to finish its line.
    if (open)
        endLine();
    return noteOfText(lines.join(QLatin1Char('\n')));
}

// MindManager: ap:Topic elements, their text in ap:Text/@PlainText, sub-topics
// in ap:SubTopics, the note in ap:NotesXhtmlData (its XHTML, else its
// @PreviewPlainText), tags in ap:TextLabel/@TextLabelName, the link in
// ap:Hyperlink/@Url and the task's completion in ap:Task/@TaskPercentage.
// Floating topics, callouts and relationships are not part of the tree.
bool readMindManagerDocument(const QByteArray& xml, quint32 options, TXOutline& outline, QString* error)
{
    TXBoundedXMLReader reader(xml);
    XMLTreeBuilder tree;
    if (!reader.readNextElement() || reader.name() != QLatin1String("Map"))
        return fail(error, reader.failed() ? reader.error() : platform::localizedString("The document is not a MindManager map."));
    while (reader.readNextElement()) {
        // A view into the reader's current token, so it must not be used once a branch below has
        // read further.
        const QStringView name = reader.name();
        if (reader.isStartElement()) {
            if (name == QLatin1String("Topic")) {
                if (!tree.open(reader))
                    break;
            } else if (name == QLatin1String("FloatingTopics") || name == QLatin1String("Callouts")
                       || name == QLatin1String("Relationships")) {
                // Must come before any topic inside is seen, as that would open an item in the
                // tree. The reader is left on the skipped element's end.
                reader.skipCurrentElement();
            } else if (TXOutlineItem* item = tree.current()) {
                if (name == QLatin1String("Text"))
                    item->text = TXAttributedString(limitedText(reader, reader.attribute(QStringLiteral("PlainText"))).trimmed());
                else if (name == QLatin1String("NotesXhtmlData")) {
                    // Other programs may write the XHTML alone, and it is what they edit.
                    const QString preview = reader.attribute(QStringLiteral("PreviewPlainText"));
                    // Reads on to the end of the note element. The preview had to be taken before,
                    // since the attributes belong to the start the reader is leaving.
                    const QString xhtml = xhtmlNoteText(reader);
                    item->note = xhtml.isEmpty() ? noteOfText(preview) : xhtml;
                } else if (name == QLatin1String("TextLabel"))
                    addTagName(*item, limitedText(reader, reader.attribute(QStringLiteral("TextLabelName"))));
                else if (name == QLatin1String("Hyperlink"))
                    item->link = outlineWebLink(reader.attribute(QStringLiteral("Url")));
                else if (name == QLatin1String("Task")) {
                    item->checkable = true;
                    // The presence of a task makes the item checkable; "75" or a missing
                    // percentage leaves it unchecked.
                    item->checked = reader.attribute(QStringLiteral("TaskPercentage")) == QLatin1String("100");
                }
            }
        } else if (name == QLatin1String("Topic")) {
            // Only topic ends close an item, so elements between a topic and its sub-topics do not
            // affect the nesting.
            tree.close();
        }
    }
    return finish(reader, tree, options, outline, error);
}

// iThoughts and iMindMap: nested elements of one name whose attributes
// carry the text, the note, the tags (comma-separated), the link and the
// completion.
struct NestedTopicFormat {
    const char* rootElement;
    const char* topicElement;
    const char* textAttribute;
    const char* noteAttribute;
    // Sets the item's check state from the attributes of the topic start the reader stands on, as
    // that is stored differently in each format.
    std::function<void(TXBoundedXMLReader&, TXOutlineItem&)> readCheck;
};

// All fields of a topic are attributes of its start, so each item is filled as soon as it is
// opened. Its children are the topics met before its end.
bool readNestedTopicDocument(const QByteArray& xml, const NestedTopicFormat& format, quint32 options,
                             TXOutline& outline, QString* error)
{
    TXBoundedXMLReader reader(xml);
    XMLTreeBuilder tree;
    if (!reader.readNextElement() || reader.name() != QLatin1String(format.rootElement))
        return fail(error, reader.failed() ? reader.error() : platform::localizedString("The document is not a mind map of this kind."));
    while (reader.readNextElement()) {
        const QStringView name = reader.name();
        // Other elements are passed over but not skipped, so topics inside them still join the
        // item that is open.
        if (name != QLatin1String(format.topicElement))
            continue;
        if (reader.isEndElement()) {
            tree.close();
            continue;
        }
        // The reader carries the error, and `finish` reports it.
        if (!tree.open(reader))
            break;
        TXOutlineItem& item = *tree.current();
        item.text = TXAttributedString(limitedText(reader, reader.attribute(QString::fromLatin1(format.textAttribute))).trimmed());
        item.note = noteWithinParseLimit(reader.attribute(QString::fromLatin1(format.noteAttribute)));
        // Empty parts are dropped here and blank ones by `addTagName`: "a,, b" gives "a" and "b".
        // The limit applies to each tag, not to the whole list.
        for (const QString& tag : reader.attribute(QStringLiteral("tags")).split(QLatin1Char(','), Qt::SkipEmptyParts))
            addTagName(item, limitedText(reader, tag));
        item.link = outlineWebLink(reader.attribute(QStringLiteral("link")));
        format.readCheck(reader, item);
    }
    return finish(reader, tree, options, outline, error);
}

const NestedTopicFormat kiThoughts{"iThoughts", "topic", "text", "note",
                                   [](TXBoundedXMLReader& reader, TXOutlineItem& item) {
                                       const QString progress = reader.attribute(QStringLiteral("task-progress"));
                                       // No attribute means no checkbox, while "0" or "50" gives
                                       // an unchecked one.
                                       if (!progress.isEmpty()) {
                                           item.checkable = true;
                                           item.checked = progress == QLatin1String("100");
                                       }
                                   }};

const NestedTopicFormat kiMindMap{"iMindMap", "Branch", "text", "note",
                                  [](TXBoundedXMLReader& reader, TXOutlineItem& item) {
                                      const QString checked = reader.attribute(QStringLiteral("checked"));
                                      if (!checked.isEmpty()) {
                                          item.checkable = true;
                                          // Any value other than exactly "true" gives an unchecked
                                          // box.
                                          item.checked = checked == QLatin1String("true");
                                      }
                                  }};

// Accepts a field as a bare string or as a map with a "text" entry. Anything else, a missing field
// included, gives an empty string.
QString stringOrTextOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return value.toMap().value(QStringLiteral("text")).toString();
}

// Fills `items` from one list of nodes and calls itself for the nodes below. `count` is shared by
// the whole walk, so the item limit covers all levels together. On false, `items` may be partly
// filled and the caller has to drop it.
bool readMindNodeNodes(const QVariantList& nodes, int depth, int& count, std::vector<TXOutlineItem>& items,
                       QString* error)
{
    // Top nodes have depth 0, so the deepest level allowed is `kTXParseMaxDepth - 1`, as with the
    // XML readers. An empty list at the limit is fine: it is just a leaf's missing children.
    if (depth >= kTXParseMaxDepth && !nodes.isEmpty())
        return fail(error, platform::localizedString("The outline is nested too deeply."));
    for (const QVariant& value : nodes) {
        const QVariantMap node = value.toMap();
        if (++count > kTXParseMaxItems)
            return fail(error, platform::localizedString("The outline holds too many items."));
        TXOutlineItem item;
        const QString text = stringOrTextOf(node.value(QStringLiteral("title")));
        if (text.size() > kTXParseMaxItemCharacters)
            return fail(error, platform::localizedString("A text of the document is too long."));
        item.text = TXAttributedString(text.trimmed());
        item.note = noteWithinParseLimit(stringOrTextOf(node.value(QStringLiteral("note"))));
        for (const QVariant& name : node.value(QStringLiteral("tags")).toList()) {
            // Measured before `addTagName` trims it, so surrounding white space counts towards the
            // limit.
            if (name.toString().size() > kTXParseMaxItemCharacters)
                return fail(error, platform::localizedString("A text of the document is too long."));
            addTagName(item, name.toString());
        }
        item.link = outlineWebLink(node.value(QStringLiteral("link")).toString());
        const QVariantMap task = node.value(QStringLiteral("task")).toMap();
        // A task without a state gives no checkbox; state 1 is checked and other numbers are not.
        if (task.contains(QStringLiteral("state"))) {
            item.checkable = true;
            item.checked = task.value(QStringLiteral("state")).toInt() == 1;
        }
        // The item is still local here, and it moves into the list only when its whole subtree has
        // been read.
        if (!readMindNodeNodes(node.value(QStringLiteral("subnodes")).toList(), depth + 1, count, item.children, error))
            return false;
        items.push_back(std::move(item));
    }
    return true;
}

// MindNode: {"mindMap": {"mainNodes": [node]}}, a node {"title": {"text"},
// "note": {"text"}, "tags": [string], "link": string, "task": {"state": 0
// or 1}, "subnodes": [node]}.
bool readMindNodeContents(const QByteArray& plist, quint32 options, TXOutline& outline, QString* error)
{
    QString plistError;
    const QVariant root = platform::propertyListFromData(plist, &plistError);
    const QVariantMap mindMap = root.toMap().value(QStringLiteral("mindMap")).toMap();
    // Data that is no property list and one without a filled "mindMap" entry give the same
    // message; the parser's own text in `plistError` is not passed on.
    if (!root.isValid() || mindMap.isEmpty())
        return fail(error, platform::localizedString("The document is not a MindNode map."));
    std::vector<TXOutlineItem> items;
    int count = 0;
    if (!readMindNodeNodes(mindMap.value(QStringLiteral("mainNodes")).toList(), 0, count, items, error))
        return false;
    // A map whose "mainNodes" is missing or empty reads without an error, so it has to be refused
    // here.
    if (count == 0)
        return fail(error, platform::localizedString("The document holds no mind map."));
    finishItems(items, options);
    outline = outlineFromTopLevelItems(std::move(items));
    return true;
}

// The MindNode document inside a zip: at the top or in the package's folder.
std::optional<QByteArray> mindNodeContentsInZip(const platform::ZipEntryReader& zip, QString* error)
{
    for (const QString& name : zip.entryNames()) {
        const QStringList parts = name.split(QLatin1Char('/'));
        // "contents.xml" and "Map/contents.xml" match, "a/b/contents.xml" does not. The first
        // match in the archive's order is taken, even if reading it then fails.
        if (parts.last() == QLatin1String("contents.xml") && parts.size() <= 2)
            return zip.readEntry(name, error);
    }
    fail(error, platform::localizedString("The archive has no entry “%1”.").arg(QStringLiteral("contents.xml")));
    return std::nullopt;
}

} // namespace

// Only regular files are read, so a folder is reported as not found. `data` is filled before the
// last size check and may hold bytes when the answer is false.
bool readBoundedFile(const QString& path, qint64 maximum, QByteArray& data, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(error, platform::localizedString("The file “%1” cannot be found.").arg(info.fileName()));
    // Refuses a large file before opening it.
    if (info.size() > maximum)
        return fail(error, platform::localizedString("The file is too large to read."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, platform::localizedString("The file “%1” cannot be read.").arg(info.fileName()));
    // Asks for one byte more than allowed, so a file that grew since its size was checked is
    // noticed instead of being cut silently: with a maximum of 100, a result of 101 bytes is too
    // many.
    data = file.read(maximum + 1);
    if (data.size() > maximum)
        return fail(error, platform::localizedString("The file is too large to read."));
    return true;
}

bool readMindMapData(TXMindMapFileKind kind, const QByteArray& data, quint32 options, TXOutline& outline,
                     QString* error)
{
    // A zip archive begins with "PK". MindNode data that does not is taken as the bare property
    // list; the other kinds have to be archives.
    if (kind == TXMindMapFileKind::MindNode && !data.startsWith("PK"))
        return readMindNodeContents(data, options, outline, error);
    // The limits bound the archive, its number of entries, the size of an entry and the
    // compression ratio, because a small archive can unpack to a very large document.
    platform::ZipEntryReader zip({kTXParseMaxFileBytes, kTXParseMaxZipEntries, kTXParseMaxZipEntryBytes, kTXParseMaxZipRatio});
    if (!zip.open(data, error))
        return false;
    std::optional<QByteArray> document;
    switch (kind) {
    case TXMindMapFileKind::MindManager:
        document = zip.readEntry(QStringLiteral("Document.xml"), error);
        // When the entry could not be read, `document` is empty and the parsing is not tried, so
        // `error` keeps the message from the archive.
        return document && readMindManagerDocument(*document, options, outline, error);
    case TXMindMapFileKind::iThoughts:
        document = zip.readEntry(QStringLiteral("mapdata.xml"), error);
        return document && readNestedTopicDocument(*document, kiThoughts, options, outline, error);
    case TXMindMapFileKind::MindNode:
        document = mindNodeContentsInZip(zip, error);
        return document && readMindNodeContents(*document, options, outline, error);
    case TXMindMapFileKind::iMindMap:
        document = zip.readEntry(QStringLiteral("mapdata.xml"), error);
        return document && readNestedTopicDocument(*document, kiMindMap, options, outline, error);
    }
    // Reached only when `kind` holds a number that is none of the enum's values.
    return false;
}

// A MindNode map can also be a folder, in which case the document is read straight from inside it.
// The other kinds need a path to a file, and a folder fails in `readBoundedFile`.
bool readMindMapFile(TXMindMapFileKind kind, const QString& path, quint32 options, TXOutline& outline,
                     QString* error)
{
    QString filePath = path;
    if (kind == TXMindMapFileKind::MindNode && QFileInfo(path).isDir())
        filePath = QDir(path).filePath(QStringLiteral("contents.xml"));
    QByteArray data;
    if (!readBoundedFile(filePath, kTXParseMaxFileBytes, data, error))
        return false;
    return readMindMapData(kind, data, options, outline, error);
}

} // namespace tavlocore
