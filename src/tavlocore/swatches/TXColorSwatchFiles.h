#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace tavlocore {

// The colours a swatch file holds, and the palette name it gives (none for
// a text swatch).
struct TXColorSwatchFileContents {
    QString name;
    QList<QColor> colors;
};

// Readers of the swatch files users import. Both are bounded (size, number
// of colours, lengths) and refuse a damaged file with the reason.
class TXColorSwatchFiles {
public:
    static constexpr qsizetype kMaximumFileSize = 1024 * 1024;
    static constexpr qsizetype kMaximumColorCount = 4096;
    static constexpr qsizetype kMaximumNameLength = 256;

    // Adobe Swatch Exchange (".ase"), version 1: the RGB and CMYK colour
    // entries in order (CMYK brought to RGB), the first group's name. Entries
    // in other colour models are passed over; a file with no RGB or CMYK
    // colour is refused.
    static std::optional<TXColorSwatchFileContents> readAdobeSwatchExchange(const QByteArray& data, QString* error);
    // A swatch text (".tavloColorSwatch"): one hexadecimal colour per line
    // ("#rrggbb", "rrggbb", "#rgb" or "#rrggbbaa"), lines ending in carriage
    // returns (line feeds are taken too); blank lines are skipped.
    static std::optional<TXColorSwatchFileContents> readColorSwatchText(const QByteArray& data, QString* error);
};

} // namespace tavlocore
