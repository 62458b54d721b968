/*
 * Checks the compiled-in version data, the override that tests may place over it, and the ordering
 * of version strings.
 */
#include "hvcore/Version.h"

#include <gtest/gtest.h>

namespace {

TEST(Version, CompiledInTable)
{
    EXPECT_EQ(hvcore::applicationVersion(), "1.0.0");
    EXPECT_FALSE(hvcore::applicationBundleVersion().isEmpty());
    EXPECT_EQ(hvcore::majorVersion(), 1u);
    EXPECT_EQ(hvcore::minorVersion(), 0u);
    EXPECT_EQ(hvcore::applicationName(), "Tavlo");
    EXPECT_EQ(hvcore::applicationIdentifier(), "com.quenfar.tavlo");
}

TEST(Version, StandInVersionForTests)
{
    // Major and minor number follow the override, read from the string: "34.2" gives 34 and 2.
    hvcore::setApplicationVersionForTesting("34.2", "3402");
    EXPECT_EQ(hvcore::majorVersion(), 34u);
    EXPECT_EQ(hvcore::minorVersion(), 2u);
    EXPECT_EQ(hvcore::applicationBundleVersion(), "3402");
    // Empty strings end the override. Without this call, later tests in the same process would
    // still see 34.2.
    hvcore::setApplicationVersionForTesting({}, {});
    EXPECT_EQ(hvcore::applicationVersion(), "1.0.0");
    EXPECT_EQ(hvcore::majorVersion(), 1u);
}

TEST(Version, CompareToVersionIsNumericPerPart)
{
    using std::strong_ordering;
    const struct {
        const char* a;
        const char* b;
        strong_ordering expected;
    } cases[] = {
        {"10.2", "9.9", strong_ordering::greater},
        {"1.0", "1.0.0", strong_ordering::equal},
        {"1.0.1", "1.0", strong_ordering::greater},
        {"1.2", "1.10", strong_ordering::less},
        {"2", "2.0.0.0", strong_ordering::equal},
        {"01.002", "1.2", strong_ordering::equal},
        {" 3.1 ", "3.1", strong_ordering::equal},
        {"1402", "1399", strong_ordering::greater},
        {"99999999999999999999.1", "99999999999999999998.9", strong_ordering::greater},
        {"2a", "2", strong_ordering::greater},
        {"2b", "2a", strong_ordering::greater},
        {"", "0", strong_ordering::equal},
        {"", "0.1", strong_ordering::less},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_TRUE(hvcore::compareToVersion(c.a, c.b) == c.expected);
        // The comparison is antisymmetric.
        EXPECT_TRUE(hvcore::compareToVersion(c.b, c.a) == (0 <=> hvcore::compareToVersion(c.a, c.b)));
    }
}

} // namespace
