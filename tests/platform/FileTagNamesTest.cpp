/*
 * Checks how tag names are stored on a package folder and read back. The tests look at both ends,
 * the raw bytes of the user.xdg.tags attribute through getxattr and the names that fileTagNames
 * returns, because a mistake made alike in writing and reading would cancel out. They run only
 * where the file system keeps user attributes.
 */
#include "platform/ExtendedAttributes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/xattr.h>

using platform::ExtendedAttributeStatus;

namespace {

class FileTagNamesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.path() + "/Plan.tavlo";
        QDir().mkpath(m_file);
        ExtendedAttributeStatus status;
        // Only Unsupported skips the test; after any other failure it goes on, so a real fault is
        // not hidden.
        if (!platform::setExtendedAttribute(m_file, "probe", "1", nullptr, &status)
            && status == ExtendedAttributeStatus::Unsupported)
            GTEST_SKIP() << "the test folder's file system keeps no user attributes";
        platform::removeExtendedAttribute(m_file, "probe");
    }

    QByteArray rawTags() const
    {
        char raw[256] = {};
        // A value longer than the buffer makes getxattr fail and would read as "<absent>", so the
        // lists compared here must stay within 256 bytes.
        const ssize_t size = ::getxattr(QFile::encodeName(m_file).constData(), "user.xdg.tags", raw, sizeof raw);
        return size < 0 ? QByteArray("<absent>") : QByteArray(raw, qsizetype(size));
    }

    QTemporaryDir m_folder{QDir::tempPath() + "/tags-XXXXXX"};
    QString m_file;
};

TEST_F(FileTagNamesTest, WritesTheDesktopsCommaSeparatedListAndReadsItBack)
{
    struct Case {
        const char* name;
        QStringList written;
        QByteArray stored;
        QStringList read;
    };
    // The comma separates names, so one inside a name is stored as the full-width comma U+FF0C, in
    // UTF-8 the bytes ef bc 8c. Such a name reads back with that character, not as it was passed
    // in.
    const QList<Case> cases = {
        {"order kept", {"Urgent", "Tavlo Clients", "Blue"}, "Urgent,Tavlo Clients,Blue",
         {"Urgent", "Tavlo Clients", "Blue"}},
        {"comma inside a name", {"Tavlo A, B", "x"}, "Tavlo A\xef\xbc\x8c B,x", {"Tavlo A\uFF0C B", "x"}},
        {"trimmed, empties dropped", {"  Red ", "", "   ", "Green"}, "Red,Green", {"Red", "Green"}},
        {"no letters outside ASCII lost", {"Tavlo Überblick", "日本"}, "Tavlo Überblick,日本",
         {"Tavlo Überblick", "日本"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QString error;
        // Starts at the opposite of the expected value, so the call itself must have set it.
        ExtendedAttributeStatus status = ExtendedAttributeStatus::Failed;
        ASSERT_TRUE(platform::setFileTagNames(m_file, test.written, &error, &status)) << error.toStdString();
        EXPECT_EQ(status, ExtendedAttributeStatus::Ok);
        EXPECT_EQ(rawTags(), test.stored);
        EXPECT_EQ(platform::fileTagNames(m_file), test.read);
    }
}

TEST_F(FileTagNamesTest, NoNamesRemoveTheAttributeAndAnAbsentOneIsNoFailure)
{
    ASSERT_TRUE(platform::setFileTagNames(m_file, {"Urgent"}));
    ASSERT_TRUE(platform::setFileTagNames(m_file, {}));
    EXPECT_EQ(rawTags(), QByteArray("<absent>"));
    ExtendedAttributeStatus status = ExtendedAttributeStatus::Failed;
    // A lone space is trimmed to nothing, so this equals an empty list. The attribute is already
    // gone by now, and that still counts as Ok.
    EXPECT_TRUE(platform::setFileTagNames(m_file, {" "}, nullptr, &status));
    EXPECT_EQ(status, ExtendedAttributeStatus::Ok);
    EXPECT_TRUE(platform::fileTagNames(m_file).isEmpty());
}

// The reader stops at 64 KiB, so the writer stores nothing it could not
// read back, and leaves the tags there were.
TEST_F(FileTagNamesTest, NamesBeyondWhatTheReaderReadsAreRefused)
{
    ASSERT_TRUE(platform::setFileTagNames(m_file, {"Urgent"}));
    QStringList many;
    // The names take 103890 bytes and the commas between them 6999, together 110889, well past the
    // 65536 that can be read.
    for (int index = 0; index < 7000; ++index)
        many << QStringLiteral("Tag number %1").arg(index);
    QString error;
    ExtendedAttributeStatus status = ExtendedAttributeStatus::Ok;
    EXPECT_FALSE(platform::setFileTagNames(m_file, many, &error, &status));
    EXPECT_EQ(status, ExtendedAttributeStatus::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(platform::fileTagNames(m_file), QStringList{"Urgent"});
}

TEST_F(FileTagNamesTest, AMissingFileIsAFailure)
{
    ExtendedAttributeStatus status = ExtendedAttributeStatus::Ok;
    EXPECT_FALSE(platform::setFileTagNames(m_folder.path() + "/Gone.tavlo", {"Urgent"}, nullptr, &status));
    EXPECT_EQ(status, ExtendedAttributeStatus::Failed);
    EXPECT_TRUE(platform::fileTagNames(m_folder.path() + "/Gone.tavlo").isEmpty());
}

} // namespace
