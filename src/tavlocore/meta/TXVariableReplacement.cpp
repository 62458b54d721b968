/*
 * Fills delimited names in a text with values from a dictionary, editing the text in place. Both
 * public overloads give one scanning loop two callbacks, one that reads the current text and one
 * that writes over a range, so plain and attributed text follow the same rules. The loop passes a
 * name it finds to a lookup, which picks the entry and a date style, formats the value and, if
 * asked, percent-encodes it. No value from the lookup means the name stays as written.
 */
#include "tavlocore/meta/TXVariableReplacement.h"

#include "tavlocore/meta/TXDateStyles.h"
#include "tavlocore/meta/TXInlineVariables.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUrl>

#include <functional>
#include <optional>

namespace tavlocore {

namespace {

using DateStyle = TXDateStyle;

// The text of a value; nothing for values that have none.
std::optional<QString> textOfValue(const QVariant& value, DateStyle style, const QLocale& locale)
{
    switch (value.typeId()) {
    // An empty string still counts as a value: the delimited name is then replaced by nothing.
    case QMetaType::QString: return value.toString();
    case QMetaType::QDate: return formattedDateWithStyle(value.toDate(), style, locale);
    case QMetaType::QTime: return formattedTimeWithStyle(value.toTime(), style, locale);
    case QMetaType::QDateTime: {
        // Converted before it is split, since the day can change too: 23:30 UTC is 01:30 of the
        // next day at UTC+2.
        const QDateTime local = value.toDateTime().toLocalTime();
        return formattedDateWithStyle(local.date(), style, locale) + QLatin1Char(' ')
            + formattedTimeWithStyle(local.time(), style == DateStyle::Medium ? DateStyle::Short : style, locale);
    }
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". The locale is not
    // used here: the decimal sign is a point.
    case QMetaType::Float: return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return value.toString();
    default: return std::nullopt;
    }
}

// The value a delimited name stands for, as text.
std::optional<QString> replacementForName(const QString& name, const QVariantMap& dictionary, int options,
                                          const QLocale& locale)
{
    DateStyle style = DateStyle::Medium;
    QString key = name;
    // The whole name is tried first, so a key that itself ends in a style suffix wins over the
    // shortened one.
    auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd() && (options & kTXVariableReplacementInlineStyles)) {
        const std::pair<const QString*, DateStyle> suffixes[] = {{&kInlineVariableSuffixShort, DateStyle::Short},
                                                                 {&kInlineVariableSuffixMedium, DateStyle::Medium},
                                                                 {&kInlineVariableSuffixLong, DateStyle::Long},
                                                                 {&kInlineVariableSuffixFull, DateStyle::Full}};
        for (const auto& [suffix, suffixStyle] : suffixes) {
            if (name.endsWith(*suffix)) {
                key = name.left(name.size() - suffix->size());
                // The style matters for dates and times alone; text and numbers come out the same
                // with any suffix.
                style = suffixStyle;
                found = dictionary.constFind(key);
                break;
            }
        }
    }
    if (found == dictionary.constEnd())
        return std::nullopt;
    std::optional<QString> text = textOfValue(*found, style, locale);
    // Encoded after formatting, so separators from the date style are covered too: "a b&c" becomes
    // "a%20b%26c". The result is pure ASCII, so Latin-1 loses nothing.
    if (text && (options & kTXVariableReplacementPercentEncoded))
        text = QString::fromLatin1(QUrl::toPercentEncoding(*text));
    return text;
}

// The one pass: `replace` puts a value over a range of the text as it now
// stands.
int replaceInText(const QString& (*textOf)(const void*), const void* source,
                  const std::function<void(int start, int length, const QString& value)>& replace,
                  const QVariantMap& dictionary, const QString& prefix, const QString& suffix, int options,
                  const QLocale& locale)
{
    if (prefix.isEmpty() || suffix.isEmpty() || dictionary.isEmpty())
        return 0;
    int replacements = 0;
    qsizetype position = 0;
    // The first suffix after a name's start, kept while the text stays the
    // same, so that a run of prefixes does not search for it again each time.
    qsizetype end = -1;
    while (true) {
        // Fetched anew each round, because a replacement changes the string.
        const QString& text = textOf(source);
        const qsizetype start = text.indexOf(prefix, position);
        if (start < 0)
            break;
        const qsizetype nameStart = start + prefix.size();
        if (end < nameStart)
            end = text.indexOf(suffix, nameStart);
        // With no suffix from here on, no later prefix can have one either.
        if (end < 0)
            break;
        // A later prefix before the suffix starts the name instead
        // ("{{a {{Title}}").
        const qsizetype inner = text.indexOf(prefix, nameStart);
        if (inner >= 0 && inner < end) {
            position = inner;
            continue;
        }
        const QString name = text.mid(nameStart, end - nameStart);
        const std::optional<QString> value = replacementForName(name, dictionary, options, locale);
        if (!value) {
            // One character on, not a whole prefix, as prefixes can overlap: in "{{{Title}}" the
            // name "{Title" is unknown at 0, then "Title" is found from 1.
            position = start + 1;
            continue;
        }
        const qsizetype length = end + suffix.size() - start;
        replace(int(start), int(length), *value);
        position = start + value->size();
        // Offsets have moved. With A as "x", "{{A}}{{B}}" becomes "x{{B}}"; the old end, 3, would
        // now pass for the end of an empty name.
        end = -1;
        ++replacements;
    }
    return replacements;
}

} // namespace

int replaceVariablesWithDictionaryWithPrefixSuffixOptions(TXAttributedString& text, const QVariantMap& dictionary,
                                                          const QString& prefix, const QString& suffix, int options,
                                                          const QLocale& locale)
{
    return replaceInText(
        [](const void* source) -> const QString& { return static_cast<const TXAttributedString*>(source)->string(); },
        &text,
        [&](int start, int length, const QString& value) {
            // Goes through the attributed text's own edit, not its string, so that the attributes
            // follow the change.
            text.replaceCharactersInRangeWithString(TXTextRange{start, length}, value);
        },
        dictionary, prefix, suffix, options, locale);
}

int replaceVariablesWithDictionaryWithPrefixSuffixOptions(QString& text, const QVariantMap& dictionary,
                                                          const QString& prefix, const QString& suffix, int options,
                                                          const QLocale& locale)
{
    return replaceInText([](const void* source) -> const QString& { return *static_cast<const QString*>(source); },
                         &text, [&](int start, int length, const QString& value) { text.replace(start, length, value); },
                         dictionary, prefix, suffix, options, locale);
}

} // namespace tavlocore
