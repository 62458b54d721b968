/*
 * Checks how date terms in queries turn into calendar days. Items are bare assets with nothing but
 * an added date, and a query is matched against them with a clock that the test sets. The tests go
 * from midnight in a fixed zone, through weeks, months and years of uneven length, to a system
 * zone whose clocks change. Throughout, the zone of the clock decides on which day a stored moment
 * falls.
 */
#include "QueryTestSupport.h"

#include <time.h>

using namespace querytest;

namespace {

// The asset belongs to no library or project, which is enough for date terms. An invalid date
// gives an item without one.
TXAssetPointer itemAddedAt(const QDateTime& added)
{
    TXAssetPointer asset = TXAsset::create(kTXAssetTypeOrganizerIdeaSpace);
    asset->setAddedDate(added);
    return asset;
}

} // namespace

TEST(TXQueryDatesTest, DaysTurnAtLocalMidnightOfTheClocksZone)
{
    const QTimeZone zone(2 * 3600);
    // 00:40 and 23:59 local on either side of midnight, stored in UTC.
    const TXAssetPointer justAfter = itemAddedAt(QDateTime(QDate(2026, 12, 20), QTime(22, 40), QTimeZone::utc()));
    const TXAssetPointer justBefore = itemAddedAt(QDateTime(QDate(2026, 12, 20), QTime(21, 59), QTimeZone::utc()));
    // Ten minutes after the first item and 51 after the second, yet they fall on different days:
    // local dates are compared, not spans of 24 hours. The lambda below captures this variable by
    // reference, so assigning to it moves the clock for later matches.
    QDateTime now(QDate(2026, 12, 21), QTime(0, 50), zone);

    const auto matches = [&](const char* text, const TXAssetPointer& asset) {
        TXError error;
        auto query = TXQuery::queryWithStringError(QString::fromLatin1(text), &error);
        EXPECT_TRUE(query) << error.localizedDescription.toStdString();
        query->setNowProvider([&now] { return now; });
        return query && query->matchesAsset(asset);
    };

    EXPECT_TRUE(matches("added=0d", justAfter));
    EXPECT_FALSE(matches("added=0d", justBefore));
    EXPECT_TRUE(matches("added=-1d", justBefore));
    EXPECT_TRUE(matches("added<0d", justBefore));
    EXPECT_FALSE(matches("added<0d", justAfter));
    // Later than yesterday as a whole day, so 23:59 yesterday does not pass although it is less
    // than 24 hours ago.
    EXPECT_TRUE(matches("added>-1d", justAfter));
    EXPECT_FALSE(matches("added>-1d", justBefore));

    // Late on the same local day nothing changes; a minute later it does.
    now = QDateTime(QDate(2026, 12, 21), QTime(23, 59, 59), zone);
    EXPECT_TRUE(matches("added=0d", justAfter));
    now = QDateTime(QDate(2026, 12, 22), QTime(0, 0), zone);
    EXPECT_FALSE(matches("added=0d", justAfter));
    EXPECT_TRUE(matches("added=-1d", justAfter));
    // Two midnights now lie between 23:59 on the 20th and this clock, although just over 24 hours
    // have passed.
    EXPECT_TRUE(matches("added=-2d", justBefore));

    // The same moments seen from UTC fall on the earlier day.
    now = QDateTime(QDate(2026, 12, 21), QTime(12, 0), QTimeZone::utc());
    // 22:40 UTC belongs to 20 December when the clock is in UTC, though it was 00:40 on the 21st
    // before. The zone comes from the clock, not from the item.
    EXPECT_TRUE(matches("added=-1d", justAfter));
}

TEST(TXQueryDatesTest, WeeksMonthsAndYearsCountCalendarDays)
{
    QDateTime now(QDate(2026, 3, 31), QTime(9, 0), kZone);
    const auto matches = [&](const char* text, const QDate& day) {
        auto query = TXQuery::queryWithStringError(QString::fromLatin1(text), nullptr);
        EXPECT_TRUE(query) << text;
        query->setNowProvider([&now] { return now; });
        return query && query->matchesAsset(itemAddedAt(QDateTime(day, QTime(12, 0), kZone)));
    };
    // A month before 31 March is the last day of February.
    EXPECT_TRUE(matches("added>=-1m", QDate(2026, 2, 28)));
    EXPECT_FALSE(matches("added>=-1m", QDate(2026, 2, 27)));
    EXPECT_TRUE(matches("added=-1w", QDate(2026, 3, 24)));
    // Two weeks before 31 March is 17 March. The comparison is strict and by whole days, so the
    // 18th passes and the 17th does not, even at noon.
    EXPECT_TRUE(matches("added>-2w", QDate(2026, 3, 18)));
    EXPECT_FALSE(matches("added>-2w", QDate(2026, 3, 17)));
    EXPECT_TRUE(matches("added=-1y", QDate(2025, 3, 31)));
    now = QDateTime(QDate(2028, 2, 29), QTime(9, 0), kZone);
    // 29 February 2028 has no counterpart in 2027, so a year back lands on the 28th, the last day
    // of that month.
    EXPECT_TRUE(matches("added=-1y", QDate(2027, 2, 28)));
    // Items without a date match no date term.
    auto query = TXQuery::queryWithStringError(QStringLiteral("added<1y"), nullptr);
    // An invalid date must not count as a very early one, which would pass this term. No clock is
    // set because the answer does not depend on it.
    EXPECT_FALSE(query->matchesAsset(itemAddedAt(QDateTime())));
}

TEST(TXQueryDatesTest, LocalDaysFollowTheSystemZoneAcrossItsClockChanges)
{
    // The system zone is read from TZ; the machine's comes back afterwards.
    struct ZoneGuard {
        // Member initializers run before the constructor's body, so these two hold the machine's
        // setting. The flag is needed to tell a variable that was not set from an empty one.
        const bool had = qEnvironmentVariableIsSet("TZ");
        const QByteArray saved = qgetenv("TZ");
        // The C library reads TZ again when tzset() is called, so changing the variable is not
        // enough.
        ZoneGuard() { qputenv("TZ", "Europe/Berlin"); tzset(); }
        // Runs on each way out of the test, the skip and a failed ASSERT included.
        ~ZoneGuard()
        {
            had ? qputenv("TZ", saved) : qunsetenv("TZ");
            tzset();
        }
    } guard;
    // Has to come after the guard, or it would be the machine's own zone.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (zone.id() != "Europe/Berlin")
        GTEST_SKIP() << "no zone data for Europe/Berlin";

    // The days on which clocks in this zone go forward and back, so they last 23 and 25 hours.
    for (const QDate& day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        // Every half hour over three days (the clocks change at 01:00 UTC),
        // met forwards and then backwards.
        TXAssetList items;
        const QDateTime first(day.addDays(-1), QTime(0, 0), QTimeZone::utc());
        // 144 steps of 1800 seconds are 72 hours, from midnight UTC of the day before to the end
        // of the day after.
        for (int step = 0; step < 144; ++step)
            items.append(itemAddedAt(first.addSecs(qint64(step) * 1800)));
        // The start index is taken once, before anything is appended, so the loop runs from 143
        // down to 0 while the list grows to 288. These are new assets with the same dates, so a
        // day is left and entered again in the other direction.
        for (qsizetype index = items.size() - 1; index >= 0; --index)
            items.append(itemAddedAt(items.at(index)->addedDate()));

        for (int shift : {-1, 0, 1}) {
            // No zone is given, so this is local time, which the guard has made Berlin time. Noon
            // exists on all of these days, whatever the clocks do at night.
            const QDateTime now(day.addDays(shift), QTime(12, 0));
            for (const char* text : {"added=0d", "added<0d"}) {
                auto query = TXQuery::queryWithStringError(QString::fromLatin1(text), nullptr);
                ASSERT_TRUE(query);
                query->setNowProvider([&now] { return now; });
                TXAssetList expected;
                for (const TXAssetPointer& item : items) {
                    // The expected day is worked out here by converting each moment on its own, so
                    // it can be held against the answer of the filter.
                    const QDate added = item->addedDate().toTimeZone(zone).date();
                    // Index 5 is the character right after the five letters of added, which tells
                    // the two terms apart.
                    if (text[5] == '=' ? added == now.date() : added < now.date())
                        expected.append(item);
                }
                // Compares the order as well: the filter has to return its matches as they stand
                // in the input, forward half first.
                EXPECT_EQ(query->filterOrganizerAssets(items), expected) << text << " on " << shift;
            }
        }
    }
}
