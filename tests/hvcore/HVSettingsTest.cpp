/*
 * Runs the settings store against a real property list in a temporary folder. Values are changed
 * in memory, a modified flag records whether they differ from what was loaded or saved, and a save
 * writes them out and clears the flag. The fixture's hook counts the atomic writes and can make
 * them fail, which tells a skipped save from one that was tried. Saving depends on a successful
 * load: without one it is refused and the change stays pending.
 */
#include "hvcore/HVSettings.h"

#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

using hvcore::HVSettings;

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the file behind the store's back, so the write counter doesn't move. The ASSERT needs a
// void function and ends only this helper when it fails.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

class HVSettingsFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A false return makes the write fail before the rename, so the target path is left as it
        // was. The hook captures this fixture and is set globally, so TearDown has to clear it
        // before the fixture is destroyed.
        platform::setAtomicWriteBeforeRenameHook([this](const QString&) {
            ++writes;
            return !failWrites;
        });
    }
    void TearDown() override { platform::setAtomicWriteBeforeRenameHook({}); }

    QTemporaryDir folder;
    // Members are initialized in the order of declaration: path needs folder, and url needs path.
    QString path = folder.filePath("Settings.plist");
    QUrl url = QUrl::fromLocalFile(path);
    int writes = 0;
    bool failWrites = false;
};

} // namespace

TEST_F(HVSettingsFile, FirstLaunchAddsAnInstallationUUIDOnce)
{
    const QString key = QStringLiteral("Installation UUID");
    QString first;
    {
        // This store is gone before the next one loads, so the identifier can only have come from
        // the file.
        HVSettings settings;
        ASSERT_TRUE(settings.loadWithContentsOfURL(url)) << "a missing file is an empty store";
        EXPECT_FALSE(settings.valueForKey(key).isValid());
        first = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        ASSERT_TRUE(settings.setValueForKey(first, key));
        ASSERT_TRUE(settings.save()) << settings.lastError().toStdString();
    }
    HVSettings again;
    ASSERT_TRUE(again.loadWithContentsOfURL(url));
    EXPECT_EQ(again.valueForKey(key), QVariant(first));
    EXPECT_FALSE(again.isModified());
}

TEST_F(HVSettingsFile, TracksModificationAndSavesOnlyWhenModified)
{
    HVSettings settings;
    ASSERT_TRUE(settings.loadWithContentsOfURL(url));
    EXPECT_TRUE(settings.saveIfModified());
    EXPECT_EQ(writes, 0);

    ASSERT_TRUE(settings.setValueForKey(qint64(3), "count"));
    EXPECT_TRUE(settings.isModified());
    EXPECT_TRUE(settings.saveIfModified());
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(settings.isModified());

    // The value was stored as a qint64 and is set again as an int. The two count as equal, so the
    // store stays unmodified.
    ASSERT_TRUE(settings.setValueForKey(3, "count"));
    EXPECT_FALSE(settings.isModified()) << "the same value is no change";
    // An invalid QVariant removes the key. Removing an absent key is no change, while removing a
    // present one is, and the save then leaves an empty dictionary rather than no file.
    ASSERT_TRUE(settings.setValueForKey(QVariant(), "missing"));
    EXPECT_FALSE(settings.isModified());
    ASSERT_TRUE(settings.setValueForKey(QVariant(), "count"));
    EXPECT_TRUE(settings.isModified());
    EXPECT_FALSE(settings.valueForKey("count").isValid());
    EXPECT_TRUE(settings.saveIfModified());
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(platform::readPropertyListFile(path), QVariant(QVariantMap{}));
}

TEST_F(HVSettingsFile, RefusesValuesAPropertyListCannotHold)
{
    HVSettings settings;
    ASSERT_TRUE(settings.loadWithContentsOfURL(url));
    // The invalid value sits inside a list, so the check has to look into containers. Keys are
    // checked too: the second is a lone NUL character, which XML cannot hold. Neither refusal
    // marks the store as modified.
    EXPECT_FALSE(settings.setValueForKey(QVariantList{QVariant()}, "bad"));
    EXPECT_FALSE(settings.setValueForKey(true, QString(QChar(0))));
    EXPECT_FALSE(settings.lastError().isEmpty());
    EXPECT_FALSE(settings.isModified());
    ASSERT_TRUE(settings.setValueForKey(QStringList{"a"}, "list"));
    // The QStringList reads back as a QVariantList even before a save, so memory already holds the
    // form that a property list gives.
    EXPECT_EQ(settings.valueForKey("list"), QVariant(QVariantList{"a"}));
    EXPECT_TRUE(settings.save());
}

TEST_F(HVSettingsFile, ADamagedFileFailsTheLoadAndIsNeverReplaced)
{
    // The first is cut off in the middle of the XML. The second is a well-formed property list,
    // but its top level is an array and not a dictionary.
    const QByteArray damaged[] = {
        QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
        platform::dataFromPropertyList(QVariantList{"not", "a", "dictionary"}),
    };
    for (const QByteArray& bytes : damaged) {
        writeBytes(path, bytes);
        HVSettings settings;
        EXPECT_FALSE(settings.loadWithContentsOfURL(url));
        EXPECT_TRUE(settings.lastError().contains(path)) << settings.lastError().toStdString();
        EXPECT_FALSE(settings.valueForKey("a").isValid());

        // Setting values still works in memory after the failed load, but both ways of saving
        // refuse before any write starts.
        ASSERT_TRUE(settings.setValueForKey("new", "Installation UUID"));
        EXPECT_FALSE(settings.save());
        EXPECT_FALSE(settings.saveIfModified());
        EXPECT_TRUE(settings.isModified());
        EXPECT_EQ(readBytes(path), bytes);
        EXPECT_EQ(writes, 0);

        // The caller sets the file aside; a clean load then allows saving.
        ASSERT_TRUE(QFile::rename(path, path + ".old"));
        ASSERT_TRUE(settings.loadWithContentsOfURL(url));
        ASSERT_TRUE(settings.setValueForKey("new", "Installation UUID"));
        EXPECT_TRUE(settings.save());
        ASSERT_TRUE(QFile::remove(path + ".old"));
        ASSERT_TRUE(QFile::remove(path));
        // The successful save above raised the counter. Without the reset the next damaged file
        // would fail its check for zero writes.
        writes = 0;
    }
}

TEST_F(HVSettingsFile, SaveFailuresAreReported)
{
    HVSettings unloaded;
    ASSERT_TRUE(unloaded.setValueForKey(true, "a"));
    EXPECT_FALSE(unloaded.save()) << "no file was loaded";
    EXPECT_FALSE(unloaded.lastError().isEmpty());

    HVSettings remote;
    // A URL that isn't a local file fails the load, and the store then has nowhere to save to.
    EXPECT_FALSE(remote.loadWithContentsOfURL(QUrl("https://example.com/Settings.plist")));
    EXPECT_FALSE(remote.save());

    HVSettings settings;
    ASSERT_TRUE(settings.loadWithContentsOfURL(url));
    ASSERT_TRUE(settings.setValueForKey("v", "a"));
    failWrites = true;
    EXPECT_FALSE(settings.save());
    EXPECT_TRUE(settings.isModified()) << "a failed save keeps the changes pending";
    EXPECT_FALSE(QFileInfo::exists(path));
    failWrites = false;
    // The change was kept, so a retry writes it without setting the value again.
    EXPECT_TRUE(settings.saveIfModified());
    EXPECT_EQ(platform::readPropertyListFile(path), QVariant(QVariantMap{{"a", "v"}}));
}

TEST(HVSettings, SharedIsOneStore)
{
    // Comparing addresses shows that both calls refer to one object, which equal contents would
    // not prove.
    EXPECT_EQ(&HVSettings::shared(), &HVSettings::shared());
}
