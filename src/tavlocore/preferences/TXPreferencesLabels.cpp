// The global organizer labels: names and colours the user set in the user
// defaults, else the standard ones.
#include "tavlocore/preferences/TXPreferences.h"

#include "hvcore/UserDefaultsColors.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <array>

namespace tavlocore {

namespace {

struct StandardLabel {
    const char* name;
    QRgb color;
};

constexpr std::array<StandardLabel, 7> kStandardLabels{{
    {"Red", qRgb(0xe5, 0x48, 0x4d)},
    {"Orange", qRgb(0xf2, 0x99, 0x3a)},
    {"Yellow", qRgb(0xf2, 0xcf, 0x3a)},
    {"Green", qRgb(0x5c, 0xbf, 0x5a)},
    {"Blue", qRgb(0x3f, 0x8c, 0xe8)},
    {"Purple", qRgb(0x9b, 0x5c, 0xd6)},
    {"Gray", qRgb(0x8e, 0x8e, 0x93)},
}};

// More labels than a menu can show are of no use.
constexpr int kMaximumLabelCount = 64;

} // namespace

int TXPreferences::labelCount()
{
    const qint64 count =
        platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(kTXPreferencesLabelCount, 7);
    return int(qBound(qint64(0), count, qint64(kMaximumLabelCount)));
}

QString TXPreferences::labelTextForIndex(int index)
{
    if (index < 1 || index > kMaximumLabelCount)
        return {};
    const QString stored =
        platform::UserDefaults::standardUserDefaults().stringForKey(kTXPreferencesLabelNameTemplate.arg(index));
    if (!stored.isEmpty())
        return stored;
    if (index <= int(kStandardLabels.size()))
        return platform::localizedString(kStandardLabels[size_t(index - 1)].name);
    return platform::localizedString("Label %1").arg(index);
}

QColor TXPreferences::labelColorForIndex(int index)
{
    if (index < 1 || index > kMaximumLabelCount)
        return {};
    const QColor stored = hvcore::colorForKey(platform::UserDefaults::standardUserDefaults(),
                                              kTXPreferencesLabelColorTemplate.arg(index));
    if (stored.isValid())
        return stored;
    if (index <= int(kStandardLabels.size()))
        return QColor(kStandardLabels[size_t(index - 1)].color);
    // Labels past the standard ones go round the colour wheel.
    return QColor::fromHsv((index * 47) % 360, 160, 220);
}

} // namespace tavlocore
