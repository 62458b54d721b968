/*
 * Looks up line end decorations by class name in one fixed list. Names from outside pass through
 * canonicalDecoration, which turns an unknown one into an empty string, while decorationForName
 * falls back to the winged decoration instead. A new decoration needs an entry in the list and in
 * the description table, and one in isFillable if it has an inside.
 */
#include "tavlocore/figures/TXLineDecoration.h"

#include "platform/Localization.h"

#include <QHash>

namespace tavlocore::TXLineDecoration {

const QStringList& decorationClassNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names = {
        QStringLiteral("TXWingedLineDecoration"),     QStringLiteral("TXArrowLineDecoration"),
        QStringLiteral("TXTriangleLineDecoration"),   QStringLiteral("TXDiamondLineDecoration"),
        QStringLiteral("TXBoxLineDecoration"),        QStringLiteral("TXCircleLineDecoration"),
        QStringLiteral("TXStopLineDecoration"),       QStringLiteral("TXStopStopLineDecoration"),
        QStringLiteral("TXStopCircleLineDecoration"), QStringLiteral("TXCrowsFeetLineDecoration"),
        QStringLiteral("TXCrowsFeetStopLineDecoration"), QStringLiteral("TXCrowsFeetCircleLineDecoration"),
    };
    return names;
}

bool isKnownDecoration(const QString& className)
{
    return decorationClassNames().contains(className);
}

QString canonicalDecoration(const QString& className)
{
    // The match is exact and case sensitive.
    const QStringList& names = decorationClassNames();
    const qsizetype index = names.indexOf(className);
    return index < 0 ? QString() : names[index];
}

QString decorationForName(const QString& name)
{
    // "Arrow" becomes "TXArrowLineDecoration", which is known. "arrow" and an empty name match
    // nothing in the list and give the winged decoration.
    const QString known = canonicalDecoration(QStringLiteral("TX%1LineDecoration").arg(name));
    return known.isEmpty() ? wingedDecoration() : known;
}

bool isFillable(const QString& className)
{
    return className == QLatin1String("TXWingedLineDecoration") || className == QLatin1String("TXTriangleLineDecoration")
        || className == QLatin1String("TXDiamondLineDecoration") || className == QLatin1String("TXBoxLineDecoration")
        || className == QLatin1String("TXCircleLineDecoration") || className == QLatin1String("TXStopCircleLineDecoration")
        || className == QLatin1String("TXCrowsFeetCircleLineDecoration");
}

QString description(const QString& className)
{
    // The table holds the untranslated text; translation happens at each call, not once when the
    // table is built.
    static const QHash<QString, const char*> names = {
        {QStringLiteral("TXArrowLineDecoration"), "Arrow"},
        {QStringLiteral("TXWingedLineDecoration"), "Winged Arrow"},
        {QStringLiteral("TXTriangleLineDecoration"), "Triangle"},
        {QStringLiteral("TXDiamondLineDecoration"), "Diamond"},
        {QStringLiteral("TXBoxLineDecoration"), "Box"},
        {QStringLiteral("TXCircleLineDecoration"), "Circle"},
        {QStringLiteral("TXStopLineDecoration"), "Stop"},
        {QStringLiteral("TXStopStopLineDecoration"), "Double Stop"},
        {QStringLiteral("TXStopCircleLineDecoration"), "Stop and Circle"},
        {QStringLiteral("TXCrowsFeetLineDecoration"), "Crow’s Foot"},
        {QStringLiteral("TXCrowsFeetStopLineDecoration"), "Crow’s Foot and Stop"},
        {QStringLiteral("TXCrowsFeetCircleLineDecoration"), "Crow’s Foot and Circle"},
    };
    const auto found = names.constFind(className);
    return found == names.constEnd() ? QString() : platform::localizedString(found.value());
}

} // namespace tavlocore::TXLineDecoration
