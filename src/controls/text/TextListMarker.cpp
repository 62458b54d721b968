/*
 * Translates between the model's marker numbers and Qt's list styles, and spells out the marker
 * text for an item number. The two style mappings mirror each other for the eight real markers;
 * anything else falls to the disc, including 0, so callers must test for "no list" beforehand.
 */
#include "controls/text/TextListMarker.h"

namespace controls {

namespace {

// Counts in base 26 without a zero digit, last letter first, hence the n - 1. For 28, 27 % 26 = 1
// gives "b", then n = 27 / 26 = 1 gives "a": "ab". 26 is "z" and 27 is "aa". Numbers below 1 read
// as 1.
QString alphabetic(int number, char base)
{
    QString text;
    for (int n = qMax(1, number); n > 0; n = (n - 1) / 26)
        text.prepend(QChar(base + (n - 1) % 26));
    return text;
}

QString roman(int number)
{
    // The order must stay descending, with the subtractive pairs as entries of their own, for the
    // greedy loop to work: 1994 takes 1000, 900, 90 and 4, giving "mcmxciv".
    static const struct { int value; const char* text; } kNumerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"},
    };
    // Clamped, so 0 reads as "i" and anything above 3999 as 3999.
    int n = qBound(1, number, 3999);
    QString text;
    for (const auto& numeral : kNumerals) {
        while (n >= numeral.value) {
            text += QLatin1String(numeral.text);
            n -= numeral.value;
        }
    }
    return text;
}

} // namespace

QTextListFormat::Style listStyleForMarker(int marker)
{
    switch (marker) {
    case kTextListMarkerCircle: return QTextListFormat::ListCircle;
    case kTextListMarkerSquare: return QTextListFormat::ListSquare;
    case kTextListMarkerDecimal: return QTextListFormat::ListDecimal;
    case kTextListMarkerLowerAlpha: return QTextListFormat::ListLowerAlpha;
    case kTextListMarkerUpperAlpha: return QTextListFormat::ListUpperAlpha;
    case kTextListMarkerLowerRoman: return QTextListFormat::ListLowerRoman;
    case kTextListMarkerUpperRoman: return QTextListFormat::ListUpperRoman;
    default: return QTextListFormat::ListDisc;
    }
}

int markerForListStyle(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle: return kTextListMarkerCircle;
    case QTextListFormat::ListSquare: return kTextListMarkerSquare;
    case QTextListFormat::ListDecimal: return kTextListMarkerDecimal;
    case QTextListFormat::ListLowerAlpha: return kTextListMarkerLowerAlpha;
    case QTextListFormat::ListUpperAlpha: return kTextListMarkerUpperAlpha;
    case QTextListFormat::ListLowerRoman: return kTextListMarkerLowerRoman;
    case QTextListFormat::ListUpperRoman: return kTextListMarkerUpperRoman;
    default: return kTextListMarkerDisc;
    }
}

bool isOrderedListMarker(int marker)
{
    // Relies on the ordered markers being consecutive, 4 to 8; a new marker value must respect
    // that.
    return marker >= kTextListMarkerDecimal && marker <= kTextListMarkerUpperRoman;
}

QString listMarkerText(int marker, int number)
{
    switch (marker) {
    case kTextListMarkerCircle: return QStringLiteral("\u25E6");
    case kTextListMarkerSquare: return QStringLiteral("\u25AA");
    // Decimal numbers are not clamped, unlike letters and Roman numerals.
    case kTextListMarkerDecimal: return QString::number(number) + u'.';
    case kTextListMarkerLowerAlpha: return alphabetic(number, 'a') + u'.';
    case kTextListMarkerUpperAlpha: return alphabetic(number, 'A') + u'.';
    case kTextListMarkerLowerRoman: return roman(number) + u'.';
    case kTextListMarkerUpperRoman: return roman(number).toUpper() + u'.';
    default: return QStringLiteral("\u2022");
    }
}

} // namespace controls
