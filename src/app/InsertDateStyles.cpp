/*
 * Turns a stored date or time style into one the formatter can render, and supplies the fixed menu
 * choices. Both readers first map a bare style name to its token, then let the formatter judge the
 * result and fall back to "*MEDIUM".
 */
#include "app/InsertDateStyles.h"

#include "galleries/PreferredLanguageDateFormatter.h"

namespace app {

namespace {

using galleries::PreferredLanguageDateFormatter;

// "short" → "*SHORT"; any other text as it is.
QString tokenOfStyleName(const QString& stored)
{
    // The match is whole and case-sensitive: "long" gives "*LONG", while "Long" or "*LONG" comes
    // back unchanged and is left to the usability check.
    static const QStringList names = {QStringLiteral("short"), QStringLiteral("medium"), QStringLiteral("long"),
                                      QStringLiteral("full")};
    return names.contains(stored) ? QLatin1Char('*') + stored.toUpper() : stored;
}

} // namespace

QString insertDateStyleFromStored(const QString& stored)
{
    const QString style =
        stored == QLatin1String("yyyy-mm-dd") ? QStringLiteral("yyyy-MM-dd") : tokenOfStyleName(stored);
    return PreferredLanguageDateFormatter::isUsableDateStyleOrFormat(style) ? style : QStringLiteral("*MEDIUM");
}

QString insertTimeStyleFromStored(const QString& stored)
{
    // No pattern is rewritten here, since "mm" in a time does mean minutes.
    const QString style = tokenOfStyleName(stored);
    return PreferredLanguageDateFormatter::isUsableTimeStyleOrFormat(style) ? style : QStringLiteral("*MEDIUM");
}

const QStringList& insertDateStyleChoices()
{
    static const QStringList choices = {QStringLiteral("*SHORT"), QStringLiteral("*MEDIUM"), QStringLiteral("*LONG"),
                                        QStringLiteral("*FULL"), QStringLiteral("yyyy-MM-dd")};
    return choices;
}

const QStringList& insertTimeStyleChoices()
{
    // A time has no full style of its own.
    static const QStringList choices = {QStringLiteral("*SHORT"), QStringLiteral("*MEDIUM"), QStringLiteral("*LONG")};
    return choices;
}

} // namespace app
