#pragma once

#include <QString>
#include <QStringList>

// The styles of inserted dates and times as the user settings hold them: a
// style token ("*SHORT", "*MEDIUM", "*LONG", "*FULL") or an ICU date pattern
// ("yyyy-MM-dd"), rendered by galleries::PreferredLanguageDateFormatter.
namespace app {

inline const QString kDefaultInsertDateStyle = QStringLiteral("*MEDIUM");
inline const QString kDefaultInsertTimeStyle = QStringLiteral("*SHORT");

// The style a stored value asks for. The style names of earlier versions
// ("short" … "full") read as their tokens, a stored "yyyy-mm-dd" asks for
// months, not minutes, and what renders no date (no time) reads as medium.
// The stored value is left as it is.
QString insertDateStyleFromStored(const QString& stored);
QString insertTimeStyleFromStored(const QString& stored);

// The fixed entries of Insert › Date and Insert › Time, after the remembered one.
const QStringList& insertDateStyleChoices();
const QStringList& insertTimeStyleChoices();

} // namespace app
