#pragma once

#include <QString>

namespace canvas {

// Names of the numbered files of a selection exported one figure a file.
//
// A pattern is text with at most one integer conversion: "%d", "%i" or
// "%u", with the flags "-+ #0", a width and a precision (each at most two
// digits) and the length modifiers "l", "ll", "q". The first such
// conversion takes the number; "%%" is a percent sign; every other "%"
// sequence, a second conversion included, stays as it stands, so nothing
// in a file name is ever read as a format of its own.

// Whether the pattern has a conversion for the number.
bool hasExportFileNumberConversion(const QString& pattern);
// The pattern with its conversion filled with the number.
QString exportFileNameFromNumberPattern(const QString& pattern, qint64 number);
// The pattern the separate files take from the name chosen in the save
// panel (without its extension): the name itself when it holds "%" and a
// conversion, otherwise the name followed by the number format (the user
// default), or by " %d" when that has no conversion either, so that no two
// files share a name.
QString exportFileNumberPatternForName(const QString& chosenName, const QString& numberFormat);

} // namespace canvas
