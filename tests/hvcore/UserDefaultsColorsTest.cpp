/*
 * Checks that colours kept in user defaults as strings read back as the same colours, and that
 * absent or unusable entries give the caller's fallback.
 */
#include "hvcore/UserDefaultsColors.h"

#include "hvcore/ColorStrings.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

TEST(UserDefaultsColors, ReadsColourStringsWithADefault)
{
    platform::UserDefaults defaults(QString{});
    const QColor translucent = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.5f);
    defaults.registerDefaults({{"Registered Color", "#fffde7"}});
    defaults.setObjectForKey(hvcore::stringForColor(translucent), "Stored Color");
    defaults.setObjectForKey("not a colour", "Bad Color");
    defaults.setObjectForKey(qint64(3), "Number");

    const QColor fallback(Qt::red);
    EXPECT_EQ(hvcore::colorForKeyWithDefault(defaults, "Registered Color", fallback), QColor(0xff, 0xfd, 0xe7));
    EXPECT_EQ(hvcore::colorForKeyWithDefault(defaults, "Stored Color", fallback), translucent);
    // No entry, a string that is no colour, and a number instead of a string. Without a fallback
    // the answer is an invalid QColor, so callers of colorForKey() have to test isValid().
    for (const char* key : {"Missing", "Bad Color", "Number"}) {
        EXPECT_EQ(hvcore::colorForKeyWithDefault(defaults, key, fallback), fallback) << key;
        EXPECT_FALSE(hvcore::colorForKey(defaults, key).isValid()) << key;
    }
}

TEST(UserDefaultsColors, StoresColoursThatReadBackEqual)
{
    platform::UserDefaults defaults(QString{});
    const QColor colors[] = {QColor(255, 0, 0), QColor(20, 40, 60, 1), QColor(Qt::transparent),
                             QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.4f), QColor::fromHsv(200, 100, 150)};
    for (const QColor& color : colors) {
        hvcore::setColorForKey(defaults, color, "Glow");
        EXPECT_EQ(defaults.stringForKey("Glow"), hvcore::stringForColor(color));
        // QColor equality also compares the colour model. The HSV colour reads back as RGB, so it
        // must be converted before the comparison.
        EXPECT_EQ(hvcore::colorForKey(defaults, "Glow"), color.toRgb()) << color.name().toStdString();
    }
    // Storing an invalid colour clears the entry instead of writing a string for it.
    hvcore::setColorForKey(defaults, QColor(), "Glow");
    EXPECT_FALSE(defaults.objectForKey("Glow").isValid());
}
