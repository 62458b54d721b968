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
    for (const char* key : {"Missing", "Bad Color", "Number"}) {
        EXPECT_EQ(hvcore::colorForKeyWithDefault(defaults, key, fallback), fallback) << key;
        EXPECT_FALSE(hvcore::colorForKey(defaults, key).isValid()) << key;
    }
}
