#pragma once

#include <QColor>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tavlocore {

// Readers of style dictionary values, lenient about text forms; an absent or
// unreadable value answers nothing.
std::optional<double> styleDouble(const QVariantMap& style, const QString& key);
std::optional<int> styleInt(const QVariantMap& style, const QString& key);
std::optional<bool> styleBool(const QVariantMap& style, const QString& key);
std::optional<QColor> styleColor(const QVariantMap& style, const QString& key);
std::optional<QString> styleString(const QVariantMap& style, const QString& key);
QString styleColorString(const QColor& color);

} // namespace tavlocore
