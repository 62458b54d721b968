/*
 * Writes small calendar files into a scratch folder and reads them back through HVICal, either as
 * the first event or as the list of events. Complete calendars at the start of a file still count
 * when damage follows them, while a file with no complete event gives nothing. The last test hands
 * an event's file to a callback that stands in for the opening application.
 */
#include "hvcore/HVICal.h"

#include "support/FolderFixture.h"

#include <gtest/gtest.h>

namespace {

class HVICalTest : public tavlo::test::FolderFixture {};

// A complete calendar with one event and CRLF line ends; other tests append to it to see whether
// this event survives.
const QByteArray kMeeting = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:meeting-1\r\nSUMMARY:Planning\r\nDTSTART:20260105T090000Z\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(HVICalTest, TheFirstEventOfACalendarFileIsRead)
{
    write(path("meeting.ics"), kMeeting);
    // An event without a calendar around it is accepted too, here with plain LF line ends.
    write(path("alone.ics"), "BEGIN:VEVENT\nUID:alone\nSUMMARY:By itself\nEND:VEVENT\n");
    const auto meeting = hvcore::HVICal::eventWithContentsOfFile(path("meeting.ics"));
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->uid(), QStringLiteral("meeting-1"));
    EXPECT_EQ(meeting->summary(), QStringLiteral("Planning"));
    EXPECT_EQ(meeting->filePath(), path("meeting.ics"));
    const auto alone = hvcore::HVICal::eventWithContentsOfFile(path("alone.ics"));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->summary(), QStringLiteral("By itself"));
}

TEST_F(HVICalTest, EveryCalendarOfAFileGivesItsEvents)
{
    const QByteArray standup = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:standup\r\nSUMMARY:Standup\r\n"
                               "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:review\r\nSUMMARY:Review\r\nEND:VEVENT\r\n"
                               "END:VCALENDAR\r\n";
    // Closed properly but holding no event, so the reader has to go on to the next calendar to
    // find one.
    const QByteArray tasksOnly = "BEGIN:VCALENDAR\nBEGIN:VTODO\nSUMMARY:Task\nEND:VTODO\nEND:VCALENDAR\n";
    const struct {
        const char* name;
        QByteArray content;
        // Summaries in file order. Each case lists at least one, which the call to first() below
        // relies on.
        QStringList summaries;
    } cases[] = {
        {"two calendars", kMeeting + standup, {"Planning", "Standup", "Review"}},
        {"an event only in the second", tasksOnly + kMeeting, {"Planning"}},
        {"second left open", kMeeting + "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Cut\n", {"Planning"}},
        {"second cut inside a line", kMeeting + "BEGIN:VCALENDAR\nBEGIN:VEV", {"Planning"}},
        {"second closed wrongly", kMeeting + "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Odd\nEND:VTODO\n", {"Planning"}},
        {"garbage after", kMeeting + "this is not a calendar\n\x01\x02", {"Planning"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        write(path("case.ics"), test.content);
        QStringList summaries;
        for (const auto& event : hvcore::HVICal::eventsWithContentsOfFile(path("case.ics"))) {
            EXPECT_EQ(event.filePath(), path("case.ics"));
            summaries << event.summary();
        }
        EXPECT_EQ(summaries, test.summaries);
        // Reading a single event must agree with the head of the list, also when the first
        // calendar holds none.
        const auto first = hvcore::HVICal::eventWithContentsOfFile(path("case.ics"));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->summary(), test.summaries.first());
    }
}

TEST_F(HVICalTest, AFileWithoutAnEventOrDamagedOrTooLargeGivesNone)
{
    // A hundred thousand levels are opened and none is closed; a parser that called itself for
    // each level could run out of stack here.
    QByteArray deep = "BEGIN:VCALENDAR\n";
    for (int level = 0; level < 100000; ++level)
        deep += "BEGIN:X-NEST\n";
    const struct {
        const char* name;
        // The case with a zero byte passes its length, 13 + 12 + 11 = 36, because a plain C string
        // would end at that byte. The last case starts with a valid meeting, and the padding alone
        // takes it over the size limit, by the length of the meeting.
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a calendar", "meeting at nine\n"},
        {"left open", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\n"},
        {"a task only", "BEGIN:VCALENDAR\nBEGIN:VTODO\nSUMMARY:x\nEND:VTODO\nEND:VCALENDAR\n"},
        {"nested without end", deep},
        {"a zero byte", QByteArray("BEGIN:VEVENT\nSUMMARY:a\0b\nEND:VEVENT\n", 36)},
        {"too large", kMeeting + QByteArray(hvcore::HVICal::kMaximumFileSize, ' ')},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        write(path("case.ics"), test.content);
        EXPECT_FALSE(hvcore::HVICal::eventWithContentsOfFile(path("case.ics")));
        EXPECT_TRUE(hvcore::HVICal::eventsWithContentsOfFile(path("case.ics")).isEmpty());
    }
    // A missing file gives the same empty answer as a damaged one, so callers can't tell the two
    // apart by the result.
    EXPECT_FALSE(hvcore::HVICal::eventWithContentsOfFile(path("missing.ics")));
}

TEST_F(HVICalTest, AnEventShowsThroughItsFile)
{
    write(path("meeting.ics"), kMeeting);
    const auto meeting = hvcore::HVICal::eventWithContentsOfFile(path("meeting.ics"));
    ASSERT_TRUE(meeting);
    QList<QUrl> opened;
    // The event passes the URL of its own file to the callback and returns the callback's answer,
    // so a failed opening reaches the caller as false.
    EXPECT_TRUE(meeting->locateWithinCalendarsApp([&](const QUrl& url) {
        opened << url;
        return true;
    }));
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path("meeting.ics"))});
    EXPECT_FALSE(meeting->locateWithinCalendarsApp([](const QUrl&) { return false; }));
}

} // namespace
