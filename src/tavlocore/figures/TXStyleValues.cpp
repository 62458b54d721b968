/*
 * Reads typed values out of a style dictionary, giving nullopt where the key is absent or the
 * value does not convert. styleInt is built on styleDouble, and styleBool falls back on it after
 * trying words, so numeric text is trimmed and checked in one place. styleColorString goes the
 * other way and writes a color as text.
 */
#include "tavlocore/figures/TXStyleValues.h"

#include <cmath>

namespace tavlocore {

std::optional<double> styleDouble(const QVariantMap& style, const QString& key)
{
    const auto it = style.constFind(key);
    if (it == style.constEnd())
        return std::nullopt;
    bool ok = false;
    const double value = it->typeId() == QMetaType::QString ? it->toString().trimmed().toDouble(&ok)
                                                            : it->toDouble(&ok);
    // Text such as "nan" or "inf" converts with ok set, so finiteness is tested on its own.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> styleInt(const QVariantMap& style, const QString& key)
{
    const std::optional<double> value = styleDouble(style, key);
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. The fraction is cut toward zero: 2.9 gives 2.
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return int(*value);
}

std::optional<bool> styleBool(const QVariantMap& style, const QString& key)
{
    const auto it = style.constFind(key);
    if (it == style.constEnd())
        return std::nullopt;
    if (it->typeId() == QMetaType::Bool)
        return it->toBool();
    if (it->typeId() == QMetaType::QString) {
        const QString text = it->toString().trimmed().toLower();
        if (text == QLatin1String("yes") || text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("no") || text == QLatin1String("false"))
            return false;
    }
    // Text not matched above is tried as a number: "0.0" gives false, "2" gives true and "maybe"
    // gives nullopt.
    const std::optional<double> number = styleDouble(style, key);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

std::optional<QColor> styleColor(const QVariantMap& style, const QString& key)
{
    const auto it = style.constFind(key);
    if (it == style.constEnd())
        return std::nullopt;
    if (it->typeId() == QMetaType::QColor)
        return it->value<QColor>();
    const QColor color = QColor::fromString(it->toString().trimmed());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QString> styleString(const QVariantMap& style, const QString& key)
{
    const auto it = style.constFind(key);
    if (it == style.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

QString styleColorString(const QColor& color)
{
    // Any alpha but 255 needs the longer #AARRGGBB form, alpha first.
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

} // namespace tavlocore
