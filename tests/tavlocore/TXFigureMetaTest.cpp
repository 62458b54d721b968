/*
 * Checks how figure metadata is brought into its allowed ranges, when it counts as untouched, and
 * how a resource's percentage is capped.
 */
#include "tavlocore/meta/TXFigureMeta.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace tavlocore;

TEST(TXFigureMeta, NormalizeBringsEveryFieldIntoRange)
{
    TXFigureMeta meta;
    meta.priority = 8;
    meta.rating = -1;
    meta.percentComplete = 101;
    meta.startDateTechnique = 9;
    meta.dueDateTechnique = -9;
    meta.taskDurationUnits = 1;
    meta.resourcesTechnique = 4;
    // The zone is one hour ahead of UTC, so 03:04 local time has to come out as 02:04 UTC.
    meta.startDate = QDateTime(QDate(2024, 1, 2), QTime(3, 4), QTimeZone(3600));
    meta.tagUUIDs = {QString(), QStringLiteral("T")};
    // Kept are B and C. A has an empty value, one entry has an empty key, and D is not a number;
    // the integer 3 of B is stored as a double.
    meta.customData = {{QStringLiteral("A"), QString()}, {QStringLiteral("B"), 3}, {QString(), 1},
                       {QStringLiteral("C"), QStringLiteral("text")}, {QStringLiteral("D"), qQNaN()}};
    meta.normalize();
    EXPECT_EQ(meta.priority, 5);
    EXPECT_EQ(meta.rating, 0);
    EXPECT_EQ(meta.percentComplete, 100);
    EXPECT_EQ(meta.startDateTechnique, kTXMaximumStartDateTechnique);
    EXPECT_EQ(meta.dueDateTechnique, 0);
    EXPECT_EQ(meta.taskDurationUnits, kTXDurationUnitDay);
    EXPECT_EQ(meta.resourcesTechnique, 1);
    EXPECT_EQ(meta.startDate.timeSpec(), Qt::UTC);
    EXPECT_EQ(meta.startDate, QDateTime(QDate(2024, 1, 2), QTime(2, 4), Qt::UTC));
    EXPECT_EQ(meta.tagUUIDs, QSet<QString>{QStringLiteral("T")});
    EXPECT_EQ(meta.customData.keys(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(meta.customData.value(QStringLiteral("B")).typeId(), QMetaType::Double);
}

TEST(TXFigureMeta, DefaultsAreRecognised)
{
    TXFigureMeta meta;
    EXPECT_TRUE(meta.isDefault());
    // An explicit action of no kind is still a set field, so the meta no longer counts as default.
    meta.action = TXBaseAction::actionNone();
    EXPECT_FALSE(meta.isDefault());
    EXPECT_EQ(TXResourceInstance::resourceInstanceWithPercentComplete(400).percentComplete(), 100u);
}
