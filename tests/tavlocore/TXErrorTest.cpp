/*
 * Checks that a default TXError counts as no error and one built by make counts as failure.
 */
#include "tavlocore/TXError.h"

#include <gtest/gtest.h>

TEST(TXError, DefaultIsSuccess)
{
    const tavlocore::TXError none;
    EXPECT_FALSE(none.isError());
    const auto failure = tavlocore::TXError::make(tavlocore::kTXPackageErrorDomain, 3, QStringLiteral("Damaged."));
    EXPECT_TRUE(failure.isError());
    EXPECT_TRUE(static_cast<bool>(failure));
}
