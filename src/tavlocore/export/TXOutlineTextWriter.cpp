/*
 * Writes an outline as tab-indented text, TaskPaper, Markdown or OPML. The three line-based
 * writers share walkOutline, which hands them the title and items in reading order with their
 * depth, and each appends to one growing string. OPML recurses by itself, because an element can
 * close only after its children are written. In the line-based forms an item's text is first
 * flattened to one line, since a break inside it would start another item, and notes are cut into
 * trimmed lines placed right after their item, ahead of its children.
 */
#include "tavlocore/export/TXOutlineTextWriter.h"

#include "tavlocore/export/TXMarkdownEscape.h"

#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXOPMLReader.h"
#include "tavlocore/parsing/TXOutlineItemFields.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <functional>

namespace tavlocore {

namespace {

// The two-character break comes first, so that it gives one space and not two. The Unicode line
// and paragraph separators count as breaks too.
QString oneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n|\u2028|\u2029"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

QString withoutSpaces(const QString& name)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return QString(name).remove(spaces);
}

// Leading space is trimmed because it would add to the indentation the writers put in front. Blank
// lines are dropped, so a note of only white space gives an empty list, and paragraphs parted by a
// blank line become neighbouring lines.
QStringList noteLines(const QString& note)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& line : note.split(breaks))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

// Calls `visit` for the title (depth 0) and every item (depth 1 and on;
// items start at 0 when there is no title).
void walkOutline(const TXOutline& outline,
                 const std::function<void(const TXOutlineItem&, int depth, bool isTitle)>& visit)
{
    // Visits a parent before its children, so output appended in `visit` comes out in reading
    // order.
    std::function<void(const std::vector<TXOutlineItem>&, int)> walk = [&](const std::vector<TXOutlineItem>& items,
                                                                            int depth) {
        for (const TXOutlineItem& item : items) {
            visit(item, depth, false);
            walk(item.children, depth + 1);
        }
    };
    if (outline.hasTitle)
        visit(outline.title, 0, true);
    walk(outline.items, outline.hasTitle ? 1 : 0);
}

// A text that reads as HTML in OPML goes as the HTML of itself, so that
// "<b>" and "&amp;" come back as they were; white space HTML would fold
// is kept as written.
QString opmlItemText(const QString& text)
{
    // Text that doesn't read as markup goes as it is; the XML writer does the escaping the file
    // itself needs.
    if (!opmlItemTextIsMarkup(text))
        return text;
    // Matches two white space characters in a row, one that isn't a plain space (such as a tab),
    // or one at either end. Single spaces between words don't match, so such a text needs no span.
    static const QRegularExpression folded(QStringLiteral("\\s\\s|[^ \\S]|^\\s|\\s$"));
    const QString html = text.toHtmlEscaped();
    return text.contains(folded) ? QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(html) : html;
}

// TaskPaper knows only "@" words: a tag is "@name", a resource
// "@resource(name)".
QString taskPaperMetaSuffix(const TXOutlineItem& item)
{
    // Parentheses go as well as spaces, since a closing one would end the value early: "Room (2)"
    // becomes "@resource(Room2)".
    static const QRegularExpression notInValue(QStringLiteral("[\\s()]+"));
    QString suffix;
    for (const QString& name : item.tagNames)
        if (!withoutSpaces(name).isEmpty())
            suffix += QStringLiteral(" @") + withoutSpaces(name);
    for (const QString& name : item.resourceNames)
        if (!QString(name).remove(notInValue).isEmpty())
            suffix += QStringLiteral(" @resource(%1)").arg(QString(name).remove(notInValue));
    return suffix;
}

} // namespace

QString inlineMetaSuffix(const TXOutlineItem& item)
{
    QString suffix;
    for (const QString& name : item.tagNames)
        if (!withoutSpaces(name).isEmpty())
            suffix += QStringLiteral(" #") + withoutSpaces(name);
    for (const QString& name : item.resourceNames)
        if (!withoutSpaces(name).isEmpty())
            suffix += QStringLiteral(" @") + withoutSpaces(name);
    return suffix;
}

QString indentedTextForOutline(const TXOutline& outline, bool meta, bool notes)
{
    QString text;
    walkOutline(outline, [&](const TXOutlineItem& item, int depth, bool) {
        // One tab for each level; a note line gets one more, which puts it level with the item's
        // children.
        const QString indentation(depth, QLatin1Char('\t'));
        text += indentation;
        if (item.checkable)
            text += item.checked ? kTXCheckedBoxPrefix : kTXUncheckedBoxPrefix;
        text += oneLine(item.text.string());
        if (meta)
            text += inlineMetaSuffix(item);
        text += QLatin1Char('\n');
        if (notes)
            for (const QString& line : noteLines(item.note))
                text += indentation + QLatin1Char('\t') + line + QLatin1Char('\n');
    });
    return text;
}

QString taskPaperTextForOutline(const TXOutline& outline, bool meta, bool notes)
{
    QString text;
    walkOutline(outline, [&](const TXOutlineItem& item, int depth, bool isTitle) {
        const QString indentation(depth, QLatin1Char('\t'));
        // Kept apart from `line`, since the tests below look at the text without its tags: "Plan:"
        // with a tag added would no longer end in a colon.
        const QString itemText = oneLine(item.text.string());
        QString line = itemText;
        if (meta)
            line += taskPaperMetaSuffix(item);
        // A leaf is a task, as TaskPaper has it: a plain line would be a note.
        const bool task = !isTitle
            && (item.checkable
                || (item.children.empty() && !itemText.trimmed().isEmpty() && !itemText.endsWith(QLatin1Char(':'))));
        // A leaf "Milk" becomes "- Milk", and a parent with a check box is a task too. The title
        // is never one, even with a check box. A leaf "Plan:" without a check box goes to the
        // other branch and is written "Plan::".
        if (task) {
            line = QStringLiteral("- ") + line;
            // Added after the tags, so "@done" ends the line.
            if (item.checked)
                line += item.doneDate.isValid()
                            ? QStringLiteral(" @done(%1)").arg(taskPaperTextFromDate(item.doneDate))
                            : QStringLiteral(" @done");
        } else if (isTitle || !item.children.empty() || itemText.trimmed().isEmpty()
                   || itemText.endsWith(QLatin1Char(':'))) {
            // A blank line is no item, and the reader takes one colon off.
            line += QLatin1Char(':');
        }
        // Space before the text would read as indentation.
        qsizetype leading = 0;
        // Matters when the text is empty but has tags, as the suffix starts with a space: "
        // @home:" is written as "@home:". A task line starts with "-" and isn't changed.
        while (leading < line.size() && line.at(leading).isSpace())
            ++leading;
        text += indentation + line.mid(leading) + QLatin1Char('\n');
        if (notes)
            for (const QString& note : noteLines(item.note))
                text += indentation + QLatin1Char('\t') + note + QLatin1Char('\n');
    });
    return text;
}

QString markdownTextForOutline(const TXOutline& outline, const TXMarkdownWriteSettings& settings)
{
    QString text;
    const int headingLevels = settings.headingsToLevel;
    // With a title the top items have depth 1, without one depth 0, and both come out as level 2.
    // Level 1 is thus kept for the title, and headings look the same either way.
    walkOutline(outline, [&](const TXOutlineItem& item, int depth, bool isTitle) {
        // Levels count from the title as 1.
        const int level = outline.hasTitle ? depth + 1 : depth + 2;
        // Flattened and escaped before the link and the tags are added, so that their brackets,
        // "#" and "@" aren't escaped along with the text.
        QString content = oneLine(item.text.string());
        if (!settings.keepText)
            content = markdownEscapedText(content);
        // Without text the label is the part of the link after the last slash: "img/a b.png" gets
        // the label "a b.png" and the target "img/a%20b.png".
        if (!item.assetLink.isEmpty()) {
            const QString label =
                content.isEmpty() ? markdownEscapedText(item.assetLink.section(QLatin1Char('/'), -1)) : content;
            // Both values go in through one arg call. With two calls in a row, a "%2" inside the
            // label would be taken for the second placeholder.
            content = (item.assetIsImage ? QStringLiteral("![%1](%2)") : QStringLiteral("[%1](%2)"))
                          .arg(label, QString(item.assetLink).replace(QLatin1Char(' '), QLatin1String("%20")));
        }
        if (settings.meta)
            content += inlineMetaSuffix(item);
        const bool heading = level <= headingLevels;
        QString noteIndentation;
        // A title below the heading range still comes here, and is written as a paragraph without
        // "#".
        if (heading || isTitle) {
            // Adds the blank line a heading needs after a list, but not when one is there already,
            // as after another heading.
            if (!text.isEmpty() && !text.endsWith(QLatin1String("\n\n")))
                text += QLatin1Char('\n');
            if (heading)
                text += QString(level, QLatin1Char('#')) + QLatin1Char(' ');
            if (item.checkable)
                text += item.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
            text += content + QStringLiteral("\n\n");
        } else {
            // The first level below the headings isn't indented. With headings to level 2, level 3
            // gives 3 - 2 - 1 = 0 and level 4 gives 1, so four spaces. The qMax counts the title's
            // level even when it isn't a heading: with 0 headings, level 2 gives 2 - 1 - 1 = 0.
            const int indentLevel = level - qMax(headingLevels, 1) - 1;
            const QString indentation(4 * qMax(0, indentLevel), QLatin1Char(' '));
            text += indentation + settings.listMarker + QLatin1Char(' ');
            if (item.checkable)
                text += item.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
            text += content + QLatin1Char('\n');
            noteIndentation = indentation + QStringLiteral("    ");
        }
        if (settings.notes) {
            QStringList lines = noteLines(item.note);
            if (!settings.keepText)
                for (QString& line : lines)
                    line = markdownEscapedText(line);
            // Leaves only this item's callback; the walk goes on to its children.
            if (lines.isEmpty())
                return;
            if (heading || isTitle || settings.notesFormat == 2) {
                // After a heading the blank line is already there; after a list item only its line
                // end is, so one more is added.
                if (!text.endsWith(QLatin1String("\n\n")))
                    text += QLatin1Char('\n');
                text += lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
                } else {
                // Reached only for list items, the one case in which noteIndentation has been set.
                for (const QString& line : lines)
                    text += noteIndentation + line + QLatin1Char('\n');
            }
        }
    });
    return text;
}

QString opmlTextForOutline(const TXOutline& outline, bool notes)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("opml"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    // The head's title holds only text: a title without text, or with a
    // note, tags, a link or a check box, is the one outline at the top
    // instead, as which it also reads back.
    const TXOutlineItem& title = outline.title;
    // A note counts only when notes are written: with `notes` false, a title that has text and a
    // note but nothing else stays in the head.
    const bool titleAsOutline = outline.hasTitle
        && (oneLine(title.text.string()).trimmed().isEmpty() || (notes && !title.note.isEmpty())
            || !title.tagNames.isEmpty() || !title.link.isEmpty() || title.checkable);
    writer.writeStartElement(QStringLiteral("head"));
    writer.writeTextElement(QStringLiteral("title"),
                            outline.hasTitle && !titleAsOutline ? oneLine(title.text.string()) : QString());
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("body"));
    // The children are passed apart from the item because those of the title are in outline.items,
    // not in title.children.
    std::function<void(const TXOutlineItem&, const std::vector<TXOutlineItem>&)> write =
        [&](const TXOutlineItem& item, const std::vector<TXOutlineItem>& children) {
            writer.writeStartElement(QStringLiteral("outline"));
            writer.writeAttribute(QStringLiteral("text"), opmlItemText(item.text.string()));
            if (notes && !item.note.isEmpty())
                writer.writeAttribute(QStringLiteral("_note"), item.note);
            if (!item.tagNames.isEmpty())
                writer.writeAttribute(QStringLiteral("category"), commaSeparatedTagNames(item.tagNames));
            // Outliners open an item of type "link" at its url.
            if (!item.link.isEmpty()) {
                writer.writeAttribute(QStringLiteral("type"), QStringLiteral("link"));
                writer.writeAttribute(QStringLiteral("url"), item.link);
            }
            // Three states: checked, unchecked, and no attribute for an item without a check box.
            if (item.checkable)
                writer.writeAttribute(QStringLiteral("_status"),
                                      item.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
            for (const TXOutlineItem& child : children)
                write(child, child.children);
            writer.writeEndElement();
        };
    if (titleAsOutline) {
        write(title, outline.items);
    } else {
        for (const TXOutlineItem& item : outline.items)
            write(item, item.children);
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return text;
}

} // namespace tavlocore
