/*
 * Builds two palettes as parallel lists, one by arithmetic on a grid size and one from constant
 * tables. Both builders fill a local palette group by group, so the order of the appends alone
 * decides a colour's index. The standard one goes through appendColor with a localised tooltip,
 * while the legacy one has its own lambda that uses the colour string as the tooltip too. Nothing
 * is cached here: a call builds a fresh palette and looks its texts up again.
 */
#include "controls/colour/HVColorPickerPalettes.h"

#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/DerivedColors.h"
#include "platform/Localization.h"

#include <QtGlobal>

#include <array>
#include <cmath>

namespace controls {

namespace {

constexpr int kLegacyColumns = 10;
constexpr int kLegacyRows = 13;

QColor whiteColor(double white)
{
    return hvcore::colorWithSRGBRedGreenBlueAlpha(white, white, white, 1.0);
}

// Reads the number as 0xRRGGBB: 0xfedbce gives 254, 219 and 206, each divided by 255. Bits above
// the lowest 24 are ignored.
QColor colorWithHex(quint32 hex)
{
    return hvcore::colorWithSRGBRedGreenBlueAlpha(((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0,
                                                  (hex & 0xff) / 255.0, 1.0);
}

// The "%lu" formats take their number like a "%@".
QString filledNumberFormat(const char* format, const QStringList& values)
{
    // The lookup comes first because the translation key still holds "%lu"; rewriting it earlier
    // would ask for a different key.
    QString filled = platform::localizedString(format);
    filled.replace(QLatin1String("%lu"), QLatin1String("%@"));
    return platform::fillFormatPlaceholders(filled, values);
}

// Adds to all three lists at once, which keeps their indices in step.
void appendColor(HVColorPickerPalette& palette, const QColor& color, const QString& tooltip)
{
    palette.colors.append(color);
    palette.colorStrings.append(hvcore::stringForColor(color));
    palette.tooltips.append(tooltip);
}

double standardLightness(int i, int n)
{
    // This test also takes n = 1, so the division by n - 1 at the end never sees zero. The middle
    // test matches for even n alone: with n = 12 it picks i = 5, as 5 + 1 - 6 is 0.
    if (i == 0)
        return 0.9;
    if (std::abs(i + 1 - n / 2.0) < 0.001)
        return 0.5;
    if (i == n - 1)
        return 0.3;
    // The ends have returned above, so i - 1 runs from 0 to 7 and stays inside the table.
    if (n == 10 && i >= 1 && i <= 8) {
        static constexpr std::array<double, 8> kTen = {0.8, 0.7, 0.6, 0.5, 0.45, 0.4, 0.36, 0.33};
        return kTen[size_t(i - 1)];
    }
    if (n == 5 && i >= 1 && i <= 3) {
        static constexpr std::array<double, 3> kFive = {0.7, 0.5, 0.4};
        return kFive[size_t(i - 1)];
    }
    // Other lengths follow a straight line from 0.9 to 0.3: n = 7 and i = 2 give 0.9 - 1.2 / 6 =
    // 0.7.
    return 0.9 - 0.6 * i / (n - 1);
}

// Rows 1 to 12 from light to dark, without the emboldened first column.
constexpr std::array<std::array<quint32, kLegacyColumns - 1>, kLegacyRows - 1> kLegacyHues = {{
    {0xfedbce, 0xfeb79d, 0xfc936d, 0xfc703d, 0xfd5317, 0xcc3b11, 0x9a2c0d, 0x661d08, 0x461406},
    {0xfee8cc, 0xfcd19a, 0xfcbb68, 0xfba538, 0xfb9a19, 0xc77113, 0x96550e, 0x65390a, 0x442707},
    {0xfeefcc, 0xfcdf9a, 0xfcd169, 0xfbc13a, 0xf9bd1b, 0xc58d15, 0x946910, 0x63460b, 0x422f07},
    {0xfdfdd6, 0xfdfcad, 0xfdfa87, 0xfdf960, 0xfcff3e, 0xf0eb1e, 0xb5b117, 0x79750f, 0x52500a},
    {0xf5fad4, 0xeef7ab, 0xe4f381, 0xdcef59, 0xcfeb35, 0xb5ca21, 0x879818, 0x5b6511, 0x3d450a},
    {0xd9eacb, 0xc1e5a7, 0xa2d97b, 0x84cd51, 0x64b136, 0x548e2c, 0x3e6921, 0x2a4716, 0x1d300e},
    {0xc1edfd, 0x87ddfc, 0x4dccfa, 0x1abaf9, 0x1691cc, 0x1179a4, 0x0d5a7b, 0x093c51, 0x062938},
    {0xcbdbfd, 0x9ab7fc, 0x6793fc, 0x386ffa, 0x1d43fb, 0x173dc9, 0x122d97, 0x0c1f66, 0x081444},
    {0xd0bbfd, 0xa372fb, 0x772bfa, 0x5000e3, 0x3f00a2, 0x2c0080, 0x230062, 0x160040, 0x0f002c},
    {0xedbafd, 0xdb77fc, 0xc831fa, 0xb000ed, 0x8600ad, 0x67008b, 0x4e0068, 0x350046, 0x22002e},
    {0xf6c7d9, 0xee8fb3, 0xe5578d, 0xdc2068, 0xa7184c, 0x85133e, 0x630e2f, 0x430a1f, 0x2d0515},
    {0xfdd1cf, 0xfea4a0, 0xfd7671, 0xfc4944, 0xfd271b, 0xd70b10, 0xa3080c, 0x6d0508, 0x480005},
}};

// Levels out of 255, from white to black, for the first legacy row.
constexpr std::array<int, kLegacyColumns> kLegacyGreys = {255, 230, 205, 179, 154, 128, 103, 77, 52, 0};

} // namespace

HVColorPickerPalette standardColorPickerPalette(const QSize& columnsRows)
{
    static const char* const kHueNames[] = {"Red",  "Orange", "Yellow", "Chartreuse", "Green",   "Mint",
                                            "Cyan", "Azure",  "Blue",   "Violet",     "Magenta", "Rose"};
    constexpr int kHueCount = int(std::size(kHueNames));

    HVColorPickerPalette palette;
    palette.title = platform::localizedString("Standard");
    const int columns = columnsRows.width();
    const int rows = columnsRows.height();
    // One row of 65 columns makes 13 groups of five. The integer division drops a remainder, so 12
    // columns give two groups and leave two cells without a colour.
    const int groups = rows > 1 ? rows : columns / 5;
    const int perGroup = rows > 1 ? columns : 5;
    if (groups <= 0 || perGroup <= 0)
        return palette;

    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < perGroup; ++i) {
            if (g == 0) {
                if (i == 0) {
                    appendColor(palette, whiteColor(1.0), platform::localizedString("White"));
                } else if (i == perGroup - 1) {
                    appendColor(palette, whiteColor(0.0), platform::localizedString("Black"));
                } else {
                    const double white = double(perGroup - i) / perGroup;
                    // Truncating the white share rounds the grey number up: in a group of 12, i =
                    // 1 is 11/12 white, 91.67 becomes 91 and the tooltip says 9.
                    const auto grey = 100 - qint64(std::trunc(white * 100));
                    appendColor(palette, whiteColor(white), filledNumberFormat("Gray %lu", {QString::number(grey)}));
                }
                continue;
            }
            // A single group has no hue to spread over; it starts at red.
            const double hue = groups > 1 ? double(g - 1) / (groups - 1) : 0.0;
            const QColor color = hvcore::colorWithHueSaturationLightnessAlpha(hue, 1.0, standardLightness(i, perGroup),
                                                                              1.0);
            // With 13 groups, g = 5 has hue 4/12 and index 60/12 - 1 = 4, which is Green. The last
            // group has hue 11/12, so the circle does not come back to red.
            const int nameIndex = groups > 1 ? int(std::trunc(12.0 * g / (groups - 1) - 1)) : 0;
            const QString name =
                nameIndex >= 0 && nameIndex < kHueCount ? platform::localizedString(kHueNames[nameIndex]) : QString();
            const auto step = qint64(std::trunc(double(i + 1) / perGroup * 100));
            appendColor(palette, color, filledNumberFormat("%@ %lu", {name, QString::number(step)}));
        }
    }
    return palette;
}

HVColorPickerPalette legacyColorPickerPalette()
{
    HVColorPickerPalette palette;
    palette.title = platform::localizedString("Legacy");
    auto append = [&palette](const QColor& color) {
        const QString string = hvcore::stringForColor(color);
        palette.colors.append(color);
        palette.colorStrings.append(string);
        palette.tooltips.append(string);
    };
    for (int grey : kLegacyGreys)
        append(whiteColor(grey / 255.0));
    for (const auto& row : kLegacyHues) {
        // A table row holds nine colours; the tenth, placed first, is derived from the row's
        // lightest. Ten greys and twelve rows of ten make the 130.
        append(hvcore::emboldenedColorByPercentage(colorWithHex(row.front()), 0.5));
        for (quint32 hex : row)
            append(colorWithHex(hex));
    }
    return palette;
}

} // namespace controls
