/*
 * Looks up the display name of each duration unit in a table of cases and expects an empty string
 * for numbers that are no unit.
 */
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXFigureMeta.h"

#include <gtest/gtest.h>

using namespace tavlocore;

TEST(TXBaseFigureDurationUnits, EachUnitHasItsNameAndOthersNone)
{
    const struct {
        int units;
        // An empty name marks a number that must not be recognised.
        const char* name;
    } cases[] = {{kTXDurationUnitDay, "Days"},     {kTXDurationUnitWeek, "Weeks"}, {kTXDurationUnitMonth, "Months"},
                 {kTXDurationUnitYear, "Years"},   {0, ""},                        {2, ""},
                 {kTXDurationUnitYear + 1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TXBaseFigure::durationUnitStringForDurationUnit(c.units), QString::fromUtf8(c.name)) << c.units;
}
