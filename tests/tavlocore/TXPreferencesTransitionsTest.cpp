/*
 * Checks how a stored transition, a type number with a name, is rewritten in place to its current
 * form. A table of pairs goes through the function by pointer and both values are compared
 * afterwards.
 */
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

namespace {

using tavlocore::TXPreferences;

TEST(TXPreferencesTransitionsTest, OlderPairsBecomeTheirCurrentFormAndCurrentOnesStay)
{
    // Type 4 needs a name: an empty or blank one gives type 0, and type 0 drops any name it had.
    // Type 1 with fade becomes 4 with fade, while -1 and unknown names pass through unchanged.
    const struct {
        const char* what;
        qint32 type;
        QString specifier;
        qint32 expectedType;
        QString expectedSpecifier;
    } cases[] = {
        {"current animated", 4, QStringLiteral("push"), 4, QStringLiteral("push")},
        {"current none", 0, QString(), 0, QString()},
        {"the default is left for the reader", -1, QStringLiteral("Fade"), -1, QStringLiteral("Fade")},
        {"framework spelling", 4, QStringLiteral("kCATransitionMoveIn"), 4, QStringLiteral("moveIn")},
        {"title with a space", 4, QStringLiteral("Move In"), 4, QStringLiteral("moveIn")},
        {"title case", 4, QStringLiteral("Reveal"), 4, QStringLiteral("reveal")},
        {"an older type number", 1, QStringLiteral("fade"), 4, QStringLiteral("fade")},
        {"a name kept with no transition", 0, QStringLiteral("push"), 0, QString()},
        {"an animation without a name", 4, QString(), 0, QString()},
        {"blank name", 3, QStringLiteral("  "), 0, QString()},
        {"a name no version knew", 4, QStringLiteral("swirl"), 4, QStringLiteral("swirl")},
    };
    for (const auto& each : cases) {
        qint32 type = each.type;
        QString specifier = each.specifier;
        TXPreferences::checkForDeprecatedTransitionOfTypeSpecifier(&type, &specifier);
        EXPECT_EQ(type, each.expectedType) << each.what;
        EXPECT_EQ(specifier, each.expectedSpecifier) << each.what;
    }
    // Null pointers must be accepted; the call passes by returning.
    TXPreferences::checkForDeprecatedTransitionOfTypeSpecifier(nullptr, nullptr);
}

} // namespace
