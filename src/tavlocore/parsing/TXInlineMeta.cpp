/*
 * Finds marked words in an item's text, moves their meaning into the item's fields and cuts them
 * out of the text, and converts dates between text and QDateTime. The scan works on a copy of the
 * text and only notes the ranges to cut, so its indices hold throughout; the cuts and the trimming
 * of the ends come afterwards.
 */
#include "tavlocore/parsing/TXInlineMeta.h"

#include <QTimeZone>

#include <algorithm>
#include <vector>

namespace tavlocore {

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
           || c == QLatin1Char('/');
}

// Gives 0 when no name character follows the marker, so a lone "#" or "##" is not taken as a word.
int nameLength(const QString& text, int start)
{
    int end = start;
    while (end < text.size() && isNameCharacter(text.at(end)))
        ++end;
    return end - start;
}

// Keeps numbers such as "#1" in the text, since a name needs at least one letter to be taken.
bool holdsLetter(QStringView name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

// Tries the longer form first, then the day alone, which stands for the start of that day in local
// time. `startOfDay` is used because a clock change can skip midnight in some zones. The result is
// in UTC.
QDateTime dateFromTaskPaperText(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDateTime date = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!date.isValid()) {
        const QDate day = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            date = day.startOfDay();
    }
    return date.isValid() ? date.toUTC() : QDateTime();
}

QString taskPaperTextFromDate(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    // Local midnight is written as a day only, which reads back as the same moment; seconds are
    // not written.
    if (local.time() == QTime(0, 0))
        return local.toString(QStringLiteral("yyyy-MM-dd"));
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void extractInlineMeta(TXOutlineItem& item, quint32 options, bool taskPaper)
{
    const bool takeTags = !(options & kTXTextImportIgnoreInlineTags);
    const bool takeResources = !(options & kTXTextImportIgnoreInlineResources);
    const QString text = item.text.string();
    // Text without a marker is left exactly as it is, outer spaces included; the trimming below
    // applies only past this point.
    if (!text.contains(QLatin1Char('#')) && !text.contains(QLatin1Char('@')))
        return;

    std::vector<TXTextRange> removals;
    for (int i = 0; i < text.size(); ++i) {
        const QChar marker = text.at(i);
        // A marker counts only at the start or after a space, so "a@b" is no resource.
        if ((marker != QLatin1Char('#') && marker != QLatin1Char('@')) || (i > 0 && !text.at(i - 1).isSpace()))
            continue;
        const int length = nameLength(text, i + 1);
        if (length == 0)
            continue;
        const QString name = text.mid(i + 1, length);
        int end = i + 1 + length;
        const bool hasValue = end < text.size() && text.at(end) == QLatin1Char('(');
        int valueEnd = end;
        if (hasValue) {
            // The value is searched up to its bracket, not up to a space, so "@done(2024-05-01
            // 10:30)" is one word. Without a closing bracket the word stays as text.
            const int close = text.indexOf(QLatin1Char(')'), end);
            if (close < 0)
                continue;
            valueEnd = close + 1;
        }
        // A word ends at a space or the end of the text.
        if (valueEnd < text.size() && !text.at(valueEnd).isSpace())
            continue;
        if (marker == QLatin1Char('@') && taskPaper && name.compare(QLatin1String("done"), Qt::CaseInsensitive) == 0) {
            // From "(" at `end` to just past ")" at `valueEnd`, the value is `valueEnd - end - 2`
            // long: "(ab)" spans 4 characters and gives 2.
            if (hasValue)
                item.doneDate = dateFromTaskPaperText(text.mid(end + 1, valueEnd - end - 2));
            end = valueEnd;
            item.checkable = true;
            item.checked = true;
        } else if (marker == QLatin1Char('@') && taskPaper && hasValue
                   && name.compare(QLatin1String("resource"), Qt::CaseInsensitive) == 0) {
            const QString resource = text.mid(end + 1, valueEnd - end - 2).trimmed();
            if (!takeResources || resource.isEmpty())
                continue;
            if (!item.resourceNames.contains(resource))
                item.resourceNames.append(resource);
            end = valueEnd;
        } else if ((marker == QLatin1Char('#') || (marker == QLatin1Char('@') && taskPaper)) && takeTags && !hasValue
                   && holdsLetter(name)) {
            // A repeated name is listed once, but each of its words is still cut from the text.
            if (!item.tagNames.contains(name))
                item.tagNames.append(name);
        } else if (marker == QLatin1Char('@') && takeResources && !hasValue && holdsLetter(name)) {
            if (!item.resourceNames.contains(name))
                item.resourceNames.append(name);
        } else {
            continue;
        }
        // The word goes with the space before it.
        const int start = i > 0 ? i - 1 : i;
        // In "Buy milk #shop today" the marker is at 9 and `end` is 14, so the range {8, 6} goes
        // and "Buy milk today" is left.
        removals.push_back({start, end - start});
        // The loop's own step then lands on `end`, the space that lets the next word count.
        i = end - 1;
    }
    // The ranges refer to the original text, so they are cut from the back; cutting the first one
    // first would shift those after it.
    for (auto it = removals.rbegin(); it != removals.rend(); ++it)
        item.text.replaceCharactersInRangeWithString(*it, QString());
    // Space left at the ends by removed words.
    const QString& rest = item.text.string();
    int leading = 0;
    while (leading < rest.size() && rest.at(leading).isSpace())
        ++leading;
    item.text.replaceCharactersInRangeWithString({0, leading}, QString());
    int trailing = 0;
    const QString& rest2 = item.text.string();
    while (trailing < rest2.size() && rest2.at(rest2.size() - 1 - trailing).isSpace())
        ++trailing;
    item.text.replaceCharactersInRangeWithString({int(rest2.size()) - trailing, trailing}, QString());
}

} // namespace tavlocore
