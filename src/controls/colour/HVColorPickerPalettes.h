#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace controls {

// One palette of HVColorPicker. The three lists run in the same order:
// palette index i is colors[i], shown with colorStrings[i] (the colour's
// hvcore::stringForColor, which selection marks compare) and tooltips[i].
struct HVColorPickerPalette {
    QString title;
    QList<QColor> colors;
    QStringList colorStrings;
    QStringList tooltips;
};

// "Standard", built by rule for a grid of columnsRows (width = columns,
// height = rows): a group of greys, then twelve hues from red to rose, each
// from light to dark. With more than one row every row is a group; a single
// row holds groups of five cells.
HVColorPickerPalette standardColorPickerPalette(const QSize& columnsRows);

// "Legacy": a fixed table of 130 colours in ten columns and thirteen rows,
// greys first; the tooltips are the colour strings.
HVColorPickerPalette legacyColorPickerPalette();

} // namespace controls
