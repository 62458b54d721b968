#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace tavlocore {

// The kind of value a style dictionary holds under a key it knows.
enum class TXStyleValueKind { Color, Number, Bool, Text, Data };

// The keys of figure and idea-space styles (TXFigureStyleKeys.h); none
// for a key no style knows.
std::optional<TXStyleValueKind> styleValueKindForKey(const QString& key);

// A style dictionary with only the keys it may hold and values of the
// right kind and size: colours as colour strings, numbers finite (numeric
// text becomes a number), booleans (also "yes"/"no" and numbers), text of a
// bounded length, data of a bounded size. With `keepUnknownKeys` the keys no style knows stay when
// their value is plain text, a number or a boolean (what a newer version
// wrote); without, they are left out (files from outside).
QVariantMap sanitizedStyle(const QVariantMap& style, bool keepUnknownKeys);

// A style dictionary as a pasteboard carries it (a copied figure style),
// and back. Reading is bounded and strict: only a dictionary whose every key
// is a style key with a value of its kind reads back; anything else is none.
QByteArray styleDictionaryPasteboardData(const QVariantMap& style);
std::optional<QVariantMap> styleDictionaryFromPasteboardData(const QByteArray& data);

} // namespace tavlocore
