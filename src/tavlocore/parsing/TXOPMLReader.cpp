/*
 * Turns OPML, given as text or as bytes, into a TXOutline in one forward pass over the XML. Both
 * entry points check the size first, then hand a TXBoundedXMLReader to the same routine, which
 * keeps a stack of the child lists still open and appends each outline element to the innermost
 * one. Attributes become the item's fields on the way: markup is flattened, links are filtered and
 * categories become tag names. The caller's outline is assigned last, so a failed read leaves it
 * as it was.
 */
#include "tavlocore/parsing/TXOPMLReader.h"

#include "tavlocore/parsing/TXBoundedXMLReader.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXOutlineItemFields.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"
#include "tavlocore/parsing/TXParseLimits.h"

#include "platform/Localization.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <vector>

namespace tavlocore {

namespace {

// "category" holds comma-separated names, each perhaps a path from "/".
void addCategoryTags(TXOutlineItem& item, const QString& category)
{
    for (const QString& part : category.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString name = part.trimmed();
        // Only leading slashes go; those inside a path stay. "/Work/Phone, /Work/Phone,,Home"
        // gives "Work/Phone" and "Home": the split skips the empty part and the test below the
        // repeated one.
        while (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        name = name.trimmed();
        if (!name.isEmpty() && !item.tagNames.contains(name))
            item.tagNames.append(name);
    }
}

// Outliners that keep rich text write it as HTML into the attribute; plain
// texts stay as written, so "a < b" keeps its sign.
QString plainTextOfItemText(const QString& text)
{
    if (!opmlItemTextIsMarkup(text))
        return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

// The first of the attributes outliners use for a link; only a web address
// becomes the item's link, as a double click opens it.
QString itemLink(const TXBoundedXMLReader& reader)
{
    // The order is a preference: a "url" that is not http or https comes back empty from
    // outlineWebLink, and the next attribute gets its turn.
    for (const char* name : {"url", "htmlUrl", "xmlUrl"}) {
        const QString link = outlineWebLink(reader.attribute(QString::fromLatin1(name)));
        if (!link.isEmpty())
            return link;
    }
    return QString();
}

bool readOPML(TXBoundedXMLReader& reader, quint32 options, TXOutline& outline, QString* error)
{
    auto fail = [&](const QString& message) {
        reader.setError(message);
        if (error)
            *error = reader.error();
        return false;
    };
    if (!reader.readNextElement() || reader.name() != QLatin1String("opml"))
        return fail(reader.failed() ? reader.error() : platform::localizedString("The document is not OPML."));

    QString title;
    std::vector<TXOutlineItem> top;
    // The lists that still take items, the innermost last. Appending to a list may move its items
    // and with them their child lists, but the earlier sibling's end tag has by then popped the
    // pointers to those.
    std::vector<std::vector<TXOutlineItem>*> path;
    int items = 0;
    bool inBody = false;
    while (reader.readNextElement()) {
        const QStringView name = reader.name();
        if (reader.isStartElement()) {
            if (!inBody && name == QLatin1String("head")) {
                continue;
            } else if (!inBody && name == QLatin1String("title")) {
                title = reader.readElementText().trimmed();
            } else if (!inBody && name == QLatin1String("body")) {
                inBody = true;
                path = {&top};
            } else if (inBody && name == QLatin1String("outline")) {
                // The path holds the top list and one entry for each open outline element, so its
                // size is the new item's level, counted from 1.
                if (int(path.size()) > kTXParseMaxDepth)
                    return fail(platform::localizedString("The outline is nested too deeply."));
                if (++items > kTXParseMaxItems)
                    return fail(platform::localizedString("The outline holds too many items."));
                TXOutlineItem item;
                QString text = reader.attribute(QStringLiteral("text"));
                if (text.isEmpty())
                    text = reader.attribute(QStringLiteral("title"));
                // Checked before the HTML conversion, which thus works on a bounded text. A long
                // text fails the read, whereas a long note is cut.
                if (text.size() > kTXParseMaxItemCharacters)
                    return fail(platform::localizedString("A text of the document is too long."));
                item.text = TXAttributedString(plainTextOfItemText(text).trimmed());
                item.note = noteWithinParseLimit(reader.attribute(QStringLiteral("_note")));
                item.link = itemLink(reader);
                const QString status = reader.attribute(QStringLiteral("_status"));
                if (status == QLatin1String("checked") || status == QLatin1String("unchecked")) {
                    item.checkable = true;
                    item.checked = status == QLatin1String("checked");
                }
                extractInlineMeta(item, options, false);
                const QString category = reader.attribute(QStringLiteral("category"));
                if (category.size() > kTXParseMaxItemCharacters)
                    return fail(platform::localizedString("A text of the document is too long."));
                addCategoryTags(item, category);
                path.back()->push_back(std::move(item));
                path.push_back(&path.back()->back().children);
            } else {
                // Takes the whole subtree with its end tag, so the pop below stays paired with a
                // push.
                reader.skipCurrentElement();
            }
        } else if (inBody && name == QLatin1String("outline")) {
            path.pop_back();
        } else if (name == QLatin1String("body")) {
            inBody = false;
        }
    }
    // The loop ends alike at the document's end and on an error; without this test a partly read
    // outline would pass as whole.
    if (reader.failed())
        return fail(reader.error());
    if (items == 0 && title.isEmpty())
        return fail(platform::localizedString("The document holds no outline."));
    // Under a title from the head, a single top-level item stays an item instead of becoming the
    // title.
    if (!title.isEmpty()) {
        outline = TXOutline();
        outline.hasTitle = true;
        outline.title.text = TXAttributedString(title);
        outline.items = std::move(top);
    } else {
        outline = outlineFromTopLevelItems(std::move(top));
    }
    return true;
}

} // namespace

bool opmlItemTextIsMarkup(const QString& text)
{
    // One match anywhere makes the whole text markup. "1 < 2" has none, as no letter follows the
    // sign, nor has "AT&T", as no semicolon ends the name.
    static const QRegularExpression markup(
        QStringLiteral("<\\s*/?[A-Za-z][^<>]*>|&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z]+);"));
    return text.contains(markup);
}

bool readOPMLText(const QString& text, quint32 options, TXOutline& outline, QString* error)
{
    if (text.size() > kTXParseMaxTextCharacters) {
        if (error)
            *error = platform::localizedString("The text is too long to read.");
        return false;
    }
    TXBoundedXMLReader reader(text);
    return readOPML(reader, options, outline, error);
}

bool readOPMLData(const QByteArray& data, quint32 options, TXOutline& outline, QString* error)
{
    if (data.size() > kTXParseMaxFileBytes) {
        if (error)
            *error = platform::localizedString("The file is too large to read.");
        return false;
    }
    TXBoundedXMLReader reader(data);
    return readOPML(reader, options, outline, error);
}

} // namespace tavlocore
