/*
 * Pins down how the home address is read from the shared user defaults: the built-in value, a
 * stored value after clean-up, and a default that the application registered beforehand. The tests
 * write under kKey and then call quenfarSecureHomeURL(), which takes no argument and looks the
 * value up itself.
 */
#include "hvcore/Constants.h"
#include "hvcore/Renderers.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace hvcore;

namespace {

const QString kKey = QString::fromLatin1(kQuenfarSecureHomeURLDefaultsKey);
const QString kDefault = QString::fromLatin1(kQuenfarSecureHomeURLDefault);

} // namespace

TEST(HVConstants, HomeAddressDefaultIsRegistered)
{
    EXPECT_TRUE(kDefault.endsWith(QLatin1Char('/')));
    EXPECT_EQ(quenfarSecureHomeURL(), kDefault);
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey(kKey), kDefault);
}

TEST(HVConstants, HomeAddressSetting)
{
    struct Case {
        const char* stored;
        const char* answer; // nullptr: the default
    };
    const Case cases[] = {
        {"https://example.org/", "https://example.org/"},
        {"https://example.org/base", "https://example.org/base/"},
        {"  https://example.org/site/ ", "https://example.org/site/"},
        {"HTTPS://example.org/", "HTTPS://example.org/"},
        {"http://example.org/", nullptr},
        {"ftp://example.org/", nullptr},
        {"file:///home/user/", nullptr},
        {"https://", nullptr},
        {"https:///path/", nullptr},
        {"https://example.org/?next=", nullptr},
        {"https://example.org/#top", nullptr},
        {"not an address", nullptr},
        {"", nullptr},
    };
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        defaults.setObjectForKey(QString::fromUtf8(c.stored), kKey);
        const QString expected = c.answer ? QString::fromUtf8(c.answer) : kDefault;
        EXPECT_EQ(quenfarSecureHomeURL(), expected) << c.stored;
    }
}

TEST(HVConstants, EarlierRegistrationOfTheApplicationIsKept)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The order matters: the application's value goes in first, and the later framework
    // registration must leave it alone while still adding the keys that have none.
    defaults.registerDefaults({{kKey, QStringLiteral("https://mirror.example.org/tavlo")}});
    registerFrameworkDefaults();
    EXPECT_EQ(quenfarSecureHomeURL(), QLatin1String("https://mirror.example.org/tavlo/"));
    EXPECT_EQ(defaults.stringForKey(QString::fromLatin1(kMathjaxURLStringDefaultsKey)),
              QLatin1String(kMathjaxURLStringDefault));
}
