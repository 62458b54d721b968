#pragma once

#include <QString>
#include <QStringList>

namespace tavlocore {

// Line end decorations are named by their classes "TX%@LineDecoration"; an
// empty name is no decoration.
namespace TXLineDecoration {

// The twelve decorations, winged (the default of a plain decoration) first.
const QStringList& decorationClassNames();
inline QString wingedDecoration() { return QStringLiteral("TXWingedLineDecoration"); }
bool isKnownDecoration(const QString& className);
// The list's own string for a known name (shared, not copied); empty otherwise.
QString canonicalDecoration(const QString& className);
// The decoration a name stands for ("Arrow" → "TXArrowLineDecoration");
// the default decoration for a name no decoration has.
QString decorationForName(const QString& name);
// Decorations with an inside that can be filled.
bool isFillable(const QString& className);
// What the user calls a known decoration ("Crow’s Foot"), localized; empty otherwise.
QString description(const QString& className);

} // namespace TXLineDecoration

} // namespace tavlocore
