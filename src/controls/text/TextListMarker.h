#pragma once

#include <QString>
#include <QTextListFormat>

namespace controls {

// Values of TXParagraphStyle::listMarkerStyle as the text controls read and
// write them; 0 means the paragraph is no list item.
enum TextListMarker : int {
    kTextListMarkerNone = 0,
    kTextListMarkerDisc = 1,
    kTextListMarkerCircle = 2,
    kTextListMarkerSquare = 3,
    kTextListMarkerDecimal = 4,
    kTextListMarkerLowerAlpha = 5,
    kTextListMarkerUpperAlpha = 6,
    kTextListMarkerLowerRoman = 7,
    kTextListMarkerUpperRoman = 8,
};

// An unknown marker value shows as a disc.
QTextListFormat::Style listStyleForMarker(int marker);
int markerForListStyle(QTextListFormat::Style style);

bool isOrderedListMarker(int marker);
// The marker as the list shows it for the item with the given number (from 1).
QString listMarkerText(int marker, int number);

} // namespace controls
