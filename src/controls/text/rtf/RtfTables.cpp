/*
 * Turns raw RTF table and field data into values the program can use: a list level into a marker,
 * a font name into a family with style flags, and a field instruction into a link target. The
 * three functions work independently and share no state; their lookup tables and patterns are
 * constants built on first use. Input they don't recognise gets a fallback instead of an error: a
 * decimal marker, the whole name or an empty link.
 */
#include "controls/text/rtf/RtfTables.h"

#include "controls/text/TextListMarker.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace controls::rtf {

int markerForLevel(const ListLevel& level)
{
    QString name = level.marker;
    // The name may come wrapped in braces, as in "{lower-alpha}", which the lookup keys don't
    // have.
    name.remove(u'{').remove(u'}');
    name = name.trimmed().toLower();
    static const QHash<QString, int> kNames = {
        {QStringLiteral("disc"), kTextListMarkerDisc},
        {QStringLiteral("hyphen"), kTextListMarkerDisc},
        {QStringLiteral("check"), kTextListMarkerDisc},
        {QStringLiteral("diamond"), kTextListMarkerDisc},
        {QStringLiteral("circle"), kTextListMarkerCircle},
        {QStringLiteral("square"), kTextListMarkerSquare},
        {QStringLiteral("box"), kTextListMarkerSquare},
        {QStringLiteral("decimal"), kTextListMarkerDecimal},
        {QStringLiteral("decimal-leading-zero"), kTextListMarkerDecimal},
        {QStringLiteral("lower-alpha"), kTextListMarkerLowerAlpha},
        {QStringLiteral("lower-latin"), kTextListMarkerLowerAlpha},
        {QStringLiteral("upper-alpha"), kTextListMarkerUpperAlpha},
        {QStringLiteral("upper-latin"), kTextListMarkerUpperAlpha},
        {QStringLiteral("lower-roman"), kTextListMarkerLowerRoman},
        {QStringLiteral("upper-roman"), kTextListMarkerUpperRoman},
    };
    if (const auto it = kNames.constFind(name); it != kNames.constEnd())
        return *it;
    // Reached when the name is empty or not in the table. A level that was never given a number
    // format still holds -1 and becomes a disc.
    switch (level.numberFormat) {
    case 0: return kTextListMarkerDecimal;
    case 1: return kTextListMarkerUpperRoman;
    case 2: return kTextListMarkerLowerRoman;
    case 3: return kTextListMarkerUpperAlpha;
    case 4: return kTextListMarkerLowerAlpha;
    case -1:
    case 23:
    case 255: return kTextListMarkerDisc;
    default: return kTextListMarkerDecimal;
    }
}

FontEntry fontEntryForName(const QString& rawName, CodePage codePage)
{
    FontEntry entry;
    entry.codePage = codePage;
    QString name = rawName.trimmed();
    const qsizetype dash = name.lastIndexOf(u'-');
    // A dash in first place stays, since cutting there would leave no family.
    if (dash > 0) {
        const QString style = name.mid(dash + 1).toLower();
        static const QStringList kStyles = {
            QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("oblique"),
            QStringLiteral("bolditalic"), QStringLiteral("boldoblique"), QStringLiteral("regular"),
            QStringLiteral("roman"), QStringLiteral("book"), QStringLiteral("medium"),
        };
        // Only a known style is cut off: "Times-Roman" gives "Times" with no flags,
        // "Foo-BoldOblique" gives "Foo" with both, and "Foo-Light" stays whole.
        if (kStyles.contains(style)) {
            entry.bold = style.startsWith(QLatin1String("bold"));
            entry.italic = style.contains(QLatin1String("italic")) || style.contains(QLatin1String("oblique"));
            name.truncate(dash);
        }
    }
    entry.family = name;
    return entry;
}

QString linkForFieldInstruction(const QString& instruction)
{
    static const QRegularExpression kHyperlink(QStringLiteral("^\\s*HYPERLINK\\s+(.*)$"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kHyperlink.match(instruction);
    if (!match.hasMatch())
        return {};
    // Arguments are quoted or bare; switches start with a backslash.
    static const QRegularExpression kArgument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QString url;
    QString fragment;
    bool fragmentNext = false;
    bool skipNext = false;
    auto it = kArgument.globalMatch(match.captured(1));
    while (it.hasNext()) {
        const QRegularExpressionMatch argument = it.next();
        // Group 1 is also empty for "", so the opening quote decides. Quoted text that starts with
        // a backslash is thus an argument, not a switch.
        const bool quoted = argument.capturedLength(1) > 0 || argument.captured(0).startsWith(u'"');
        const QString text = quoted ? argument.captured(1) : argument.captured(2);
        if (!quoted && text.startsWith(u'\\')) {
            // For HYPERLINK \o "Tip" "a.html" \l "top", \o drops "Tip", "a.html" becomes the url
            // and \l takes "top", which gives a.html#top.
            fragmentNext = text == QLatin1String("\\l");
            skipNext = !fragmentNext && (text == QLatin1String("\\o") || text == QLatin1String("\\t"));
            continue;
        }
        if (skipNext) {
            skipNext = false;
        } else if (fragmentNext) {
            fragment = text;
            fragmentNext = false;
        } else if (url.isEmpty()) {
            url = text;
        }
    }
    // With \l alone the url is still empty, so the result is just "#top".
    if (!fragment.isEmpty())
        url += u'#' + fragment;
    return url.trimmed();
}

} // namespace controls::rtf
