/*
 * Seeds a "Version 11" support folder, launches as version 12 and checks on disk what was copied,
 * left out, backed up or moved away; a second launch must then leave the results alone. SetUp
 * points XDG_DATA_HOME at a temporary folder and sets the version before the test seeds and
 * launches, since the checked paths depend on both. The seeded files hold different bytes, so a
 * result can be traced to its source.
 */
#include "JourneyFixture.h"

#include "hvcore/Folders.h"
#include "hvcore/Version.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace tavlo::journeys {
namespace {

// The first launch of a new major version, with the support folder and the
// trash in the journey's own data home.
class SupportFilesJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // An unset variable reads as an empty array and is put back as an empty value, which the
        // XDG rules treat like an unset one.
        m_savedDataHome = qgetenv("XDG_DATA_HOME");
        QDir().mkpath(dataHome());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
        hvcore::setApplicationVersionForTesting(QStringLiteral("12.0"), QStringLiteral("1200"));
        defaults().removeObjectForKey(QStringLiteral("Backup App Support Frequency"));
        defaults().removeObjectForKey(QStringLiteral("Cleanup Old App Support Files"));
    }

    void TearDown() override
    {
        // Comes first, while the variable and the version still have the journey's values;
        // anything written during the teardown stays in the temporary folder.
        JourneyFixture::TearDown();
        hvcore::setApplicationVersionForTesting({}, {});
        qputenv("XDG_DATA_HOME", m_savedDataHome);
    }

    QString dataHome() const { return folder.filePath(QStringLiteral("data")); }
    QString support() const { return dataHome() + QStringLiteral("/Tavlo"); }

    // True only if the whole content was accepted; missing parent folders are made first.
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // The marker text tells an absent file from an empty one and shows up in the failure
        // message.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;

private:
    QByteArray m_savedDataHome;
};

TEST_F(SupportFilesJourneyTest, TheFirstLaunchOfANewVersionCarriesThePreviousFolderOverAndBacksItUp)
{
    ASSERT_TRUE(folder.isValid());
    const QString previous = support() + QStringLiteral("/Version 11");
    ASSERT_TRUE(write(previous + QStringLiteral("/Own Notes.txt"), "notes"));
    ASSERT_TRUE(write(previous + QStringLiteral("/Repository/Libraries/Marker.txt"), "marker"));
    ASSERT_TRUE(write(previous + QStringLiteral("/Saved Searches/Recent.txt"), "search"));
    ASSERT_TRUE(write(previous + QStringLiteral("/Welcome to Tavlo.tavlo/contents"), "welcome"));
    ASSERT_TRUE(write(support() + QStringLiteral("/Version 11 Backup/Own Notes.txt"), "old backup"));
    ASSERT_TRUE(write(support() + QStringLiteral("/Flags/Red"), "flag"));

    launch();

    const QString current = hvcore::applicationVersionSupportFolder();
    ASSERT_EQ(current, support() + QStringLiteral("/Version 12"));
    EXPECT_EQ(read(current + QStringLiteral("/Own Notes.txt")), "notes");
    EXPECT_EQ(read(current + QStringLiteral("/Repository/Libraries/Marker.txt")), "marker");
    EXPECT_EQ(read(current + QStringLiteral("/Repository/Saved Searches/Recent.txt")), "search")
        << "saved searches belong to the personal repository";
    EXPECT_FALSE(QFileInfo::exists(current + QStringLiteral("/Saved Searches")));
    EXPECT_FALSE(QFileInfo::exists(current + QStringLiteral("/Welcome to Tavlo.tavlo")));

    // The backup is a sibling of the new folder, "Version 12 Backup", and already holds the files
    // carried over from version 11.
    EXPECT_EQ(read(current + QStringLiteral(" Backup/Own Notes.txt")), "notes");
    EXPECT_EQ(read(current + QStringLiteral(" Backup/Repository/Libraries/Marker.txt")), "marker");
    EXPECT_FALSE(QFileInfo::exists(current + QStringLiteral("/Repository Backup")));

    // Once all folders were in place the same launch tidied the older ones.
    EXPECT_EQ(read(previous + QStringLiteral("/Own Notes.txt")), "notes") << "the newest earlier version stays";
    EXPECT_FALSE(QFileInfo::exists(support() + QStringLiteral("/Version 11 Backup")));
    // The trash lies under the same data home, so the old backup is found there under its own
    // name.
    EXPECT_EQ(read(dataHome() + QStringLiteral("/Trash/files/Version 11 Backup/Own Notes.txt")), "old backup");
    EXPECT_EQ(read(support() + QStringLiteral("/PreVersion 11/Flags/Red")), "flag");
    EXPECT_FALSE(QFileInfo::exists(support() + QStringLiteral("/Flags")));

    // The next launch leaves everything where it is.
    session.reset();
    drain();
    // Changing the file after the first backup makes the check below telling: a fresh backup would
    // hold "changed", the kept one still holds "notes".
    ASSERT_TRUE(write(current + QStringLiteral("/Own Notes.txt"), "changed"));
    launch();
    EXPECT_EQ(read(current + QStringLiteral(" Backup/Own Notes.txt")), "notes") << "the backup is still young";
    EXPECT_TRUE(QFileInfo::exists(previous));
}

} // namespace
} // namespace tavlo::journeys
