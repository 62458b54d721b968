#include "hvcore/HVICal.h"

#include "support/FolderFixture.h"

#include <gtest/gtest.h>

namespace {

class HVICalTest : public tavlo::test::FolderFixture {};

const QByteArray kMeeting = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:meeting-1\r\nSUMMARY:Planning\r\nDTSTART:20260105T090000Z\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(HVICalTest, TheFirstEventOfACalendarFileIsRead)
{
    write(path("meeting.ics"), kMeeting);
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

TEST_F(HVICalTest, AFileWithoutAnEventOrDamagedOrTooLargeGivesNone)
{
    QByteArray deep = "BEGIN:VCALENDAR\n";
    for (int level = 0; level < 100000; ++level)
        deep += "BEGIN:X-NEST\n";
    const struct {
        const char* name;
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
    }
    EXPECT_FALSE(hvcore::HVICal::eventWithContentsOfFile(path("missing.ics")));
}

TEST_F(HVICalTest, AnEventShowsThroughItsFile)
{
    write(path("meeting.ics"), kMeeting);
    const auto meeting = hvcore::HVICal::eventWithContentsOfFile(path("meeting.ics"));
    ASSERT_TRUE(meeting);
    QList<QUrl> opened;
    EXPECT_TRUE(meeting->locateWithinCalendarsApp([&](const QUrl& url) {
        opened << url;
        return true;
    }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path("meeting.ics"))});
    EXPECT_FALSE(meeting->locateWithinCalendarsApp([](const QUrl&) { return false; }));
}

} // namespace
