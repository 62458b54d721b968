/*
 * Drives the delegate's custom icon through real files and checks where a choice shows: the stored
 * setting, the window icon, the desktop entry and the PNG it names. The fixture points the XDG
 * variables at a temporary folder before it asks for the repository paths, so icons and entries
 * are made by the tests themselves. A test writes its files, calls setCustomAppIconPath or
 * updateAppIcon, and reads the outcome back from disk and from the application. Settings, window
 * icon and environment belong to the whole process, so TearDown puts them back.
 */
#include "app/AppDelegate.h"

#include "hvcore/Folders.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

const QString kCustomIconPathKey = QStringLiteral("Custom Icon Path");
const QString kCustomIconSetIconKey = QStringLiteral("Custom Icon SetIcon");

// Three lines name an icon, but just the plain Icon line of the main group may be rewritten. The
// localized line and the one in the action group catch an edit that matches too widely, and the
// blank line between the groups shows where a line added to the main group has to land.
const QByteArray kInstalledEntry = "[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Tavlo\n"
                                   "Exec=/opt/tavlo/bin/tavlo %U\n"
                                   "Icon=tavlo\n"
                                   "Icon[de]=tavlo\n"
                                   "\n"
                                   "[Desktop Action New]\n"
                                   "Name=New Project\n"
                                   "Icon=document-new\n";

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A failed ASSERT_TRUE returns from this helper alone: the test is marked as failed, but its body
// goes on after the call.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A missing file gives the same empty array as an empty one, so tests that care about absence ask
// QFileInfo::exists instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeImage(const QString& path, const QColor& color, const QSize& size = QSize(48, 48))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A new QImage holds uninitialized pixels, so it has to be filled before it is saved.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

QColor windowIconColor()
{
    // The pixmap may be smaller than asked for, as icons are not enlarged and keep their shape, so
    // the middle is taken from the real size. An icon without a picture gives an invalid color,
    // which equals none of the expected ones.
    const QImage image = QGuiApplication::windowIcon().pixmap(16, 16).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// The delegate on a volume the test says is mounted read-only; the mount
// lies outside the program.
class ReadOnlyVolumeDelegate : public app::AppDelegate {
public:
    bool isRunningOnReadOnlyVolume() const override { return true; }
};

// Every folder the icon reads or writes lies in the test's own folder: the
// user's data and caches (the repositories with them) and the system's
// data folders, where the installed desktop entry is.
class AppIconTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // TearDown reads these values back by index, so its list of names must keep this order.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"})
            saved.append(qEnvironmentVariable(name));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath(QStringLiteral("system"))));
        QDir().mkpath(root.filePath(QStringLiteral("data")));
        platform::setLogSink([this](const QString& line) { logLines << line; });
        const auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
        personalIcons = QDir(repositories.personalPath()).filePath(QStringLiteral("App Icons"));
        bundledIcons = QDir(repositories.bundledPath()).filePath(QStringLiteral("App Icons"));
        // A failure here keeps the test body from running, so no test writes into a real user's
        // repositories when a path still leads outside the temporary folder.
        ASSERT_TRUE(personalIcons.startsWith(root.path()) && bundledIcons.startsWith(root.path()));
        ownIconKey = QGuiApplication::windowIcon().cacheKey();
    }

    void TearDown() override
    {
        // Done while the variables still point into the temporary folder, so the files this reset
        // touches are the test's and not the user's.
        delegate.setCustomAppIconPath(QString());
        defaults().removeObjectForKey(kCustomIconSetIconKey);
        hvcore::setApplicationSupportFolderOverride(QString());
        // The sink captures this fixture and has to go before it does, or a later log line would
        // be added to a destroyed list.
        platform::setLogSink({});
        const char* names[] = {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"};
        // An unset variable and one set to nothing were both saved as an empty string, so both end
        // up unset; the XDG rules treat the two alike.
        for (int index = 0; index < 3; ++index)
            if (saved[index].isEmpty())
                qunsetenv(names[index]);
            else
                qputenv(names[index], QFile::encodeName(saved[index]));
    }

    QString userEntry() const { return root.filePath(QStringLiteral("data/applications/tavlo.desktop")); }
    QString installedEntry() const { return root.filePath(QStringLiteral("system/applications/tavlo.desktop")); }
    QString desktopIcon() const
    {
        return root.filePath(QStringLiteral("data/icons/hicolor/256x256/apps/tavlo-custom.png"));
    }
    // Equal cache keys mean that the very icon from before the test is back, which a comparison of
    // colors could not tell.
    bool windowIconIsOwn() const { return QGuiApplication::windowIcon().cacheKey() == ownIconKey; }

    QTemporaryDir root;
    QStringList saved;
    QStringList logLines;
    QString personalIcons;
    QString bundledIcons;
    qint64 ownIconKey = 0;
    // Built with the fixture, so before SetUp changes the environment: the tests rely on its
    // folders being looked up at each call. As the last member it is destroyed first, while the
    // temporary folder still exists.
    app::AppDelegate delegate;
};

TEST_F(AppIconTest, PersonalIconsComeFirstEachGroupInNameOrderHiddenFilesLeftOut)
{
    for (const char* name : {"zeta.png", "Alpha.png", ".hidden.png", "Folder/inside.png"})
        writeImage(QDir(personalIcons).filePath(QLatin1String(name)), Qt::red);
    // Even .DS_Store holds valid PNG data here, so unreadable content cannot be the reason it is
    // left out.
    for (const char* name : {"beta.png", "Aardvark.png", ".DS_Store"})
        writeImage(QDir(bundledIcons).filePath(QLatin1String(name)), Qt::blue);

    // Both groups lie in a folder named App Icons, so this list shows the order alone, and the
    // checks on the first and last path tell the repositories apart. Aardvark.png after zeta.png
    // proves that the groups are not sorted together.
    QStringList names;
    for (const QString& path : delegate.customAppIconPaths())
        names << QDir(QFileInfo(path).absolutePath()).dirName() + QLatin1Char('/') + QFileInfo(path).fileName();
    // Subfolders are entries too, but nothing inside them is.
    EXPECT_EQ(names, QStringList({"App Icons/Alpha.png", "App Icons/Folder", "App Icons/zeta.png",
                                  "App Icons/Aardvark.png", "App Icons/beta.png"}));
    EXPECT_TRUE(delegate.customAppIconPaths().first().startsWith(personalIcons));
    EXPECT_TRUE(delegate.customAppIconPaths().last().startsWith(bundledIcons));
}

TEST_F(AppIconTest, TheChoiceIsStoredRelativeToItsRepositoryAndFollowsAMovedOne)
{
    // None of these files is created, so a choice has to be stored and read back even when there
    // is no picture to show.
    const struct {
        QString chosen;
        QString stored;
    } cases[] = {
        {QDir(personalIcons).filePath(QStringLiteral("Mine.png")), QStringLiteral("[personal]/App Icons/Mine.png")},
        {QDir(bundledIcons).filePath(QStringLiteral("Shipped.png")), QStringLiteral("[bundled]/App Icons/Shipped.png")},
        {root.filePath(QStringLiteral("elsewhere/Other.png")), root.filePath(QStringLiteral("elsewhere/Other.png"))},
    };
    for (const auto& each : cases) {
        delegate.setCustomAppIconPath(each.chosen);
        EXPECT_EQ(defaults().stringForKey(kCustomIconPathKey), each.stored);
        EXPECT_EQ(delegate.customAppIconPath(), each.chosen);
    }

    delegate.setCustomAppIconPath(QDir(personalIcons).filePath(QStringLiteral("Mine.png")));
    // Nothing after this writes the setting again, so the new path can come only from resolving
    // the stored [personal] prefix at the time of the call.
    hvcore::setApplicationSupportFolderOverride(root.filePath(QStringLiteral("moved/Tavlo")));
    const QString movedPersonal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    ASSERT_TRUE(movedPersonal.startsWith(root.filePath(QStringLiteral("moved"))));
    EXPECT_EQ(delegate.customAppIconPath(), movedPersonal + QStringLiteral("/App Icons/Mine.png"));

    delegate.setCustomAppIconPath(QString());
    // An invalid variant means that no value is stored, whereas an empty string left in the
    // settings would still be valid.
    EXPECT_FALSE(defaults().objectForKey(kCustomIconPathKey).isValid()) << "the default icon removes the setting";
    EXPECT_TRUE(delegate.customAppIconPath().isEmpty());
}

TEST_F(AppIconTest, ACopyOfTheInstalledEntryNamesTheIconAndGoesWithTheDefaultIcon)
{
    writeFile(installedEntry(), kInstalledEntry);
    const QString chosen = QDir(personalIcons).filePath(QStringLiteral("Red.png"));
    // Fitted into 256 by 256, this picture becomes 256 by 128 with 64 clear rows above and below.
    // Row 128 is then red and row 10 transparent, while a stretched picture would be red in both.
    writeImage(chosen, Qt::red, QSize(64, 32));

    delegate.setCustomAppIconPath(chosen);
    EXPECT_EQ(windowIconColor(), QColor(Qt::red)) << "every window takes the icon";
    const QImage written(desktopIcon());
    EXPECT_EQ(written.size(), QSize(256, 256));
    EXPECT_EQ(written.pixelColor(128, 128), QColor(Qt::red));
    EXPECT_EQ(written.pixelColor(128, 10).alpha(), 0) << "a wide picture is fitted, not stretched";
    const QString copy = QString::fromUtf8(readFile(userEntry()));
    // The line breaks on both sides make this match a whole line, so nothing of the old value can
    // be left behind the path.
    EXPECT_TRUE(copy.contains(QStringLiteral("\nIcon=") + desktopIcon() + QLatin1Char('\n'))) << copy.toStdString();
    EXPECT_TRUE(copy.contains(QStringLiteral("X-Tavlo-Custom-Icon=true\n\n[Desktop Action New]")))
        << "the mark belongs to the main group";
    EXPECT_TRUE(copy.contains(QStringLiteral("Exec=/opt/tavlo/bin/tavlo %U\n")));
    EXPECT_TRUE(copy.contains(QStringLiteral("Icon[de]=tavlo\n")));
    EXPECT_TRUE(copy.contains(QStringLiteral("Name=New Project\nIcon=document-new\n"))) << "other groups keep theirs";

    // Another icon replaces the first.
    const QString blue = QDir(bundledIcons).filePath(QStringLiteral("Blue.png"));
    writeImage(blue, Qt::blue);
    delegate.setCustomAppIconPath(blue);
    EXPECT_EQ(windowIconColor(), QColor(Qt::blue));
    EXPECT_EQ(QImage(desktopIcon()).pixelColor(128, 128), QColor(Qt::blue));
    // The second choice starts from an entry that already carries the mark, so simply adding it
    // again would give two.
    EXPECT_EQ(QString::fromUtf8(readFile(userEntry())).count(QStringLiteral("X-Tavlo-Custom-Icon")), 1);

    delegate.setCustomAppIconPath(QString());
    EXPECT_TRUE(windowIconIsOwn());
    EXPECT_FALSE(QFileInfo::exists(userEntry())) << "the copy Tavlo made goes";
    EXPECT_FALSE(QFileInfo::exists(desktopIcon()));
    EXPECT_EQ(readFile(installedEntry()), kInstalledEntry) << "the installed entry is never touched";
}

TEST_F(AppIconTest, TheUsersOwnEntryIsChangedInPlaceAndRestored)
{
    // The entry is already in the user's folder, so the default icon has to restore it, where a
    // copy would be deleted.
    writeFile(userEntry(), kInstalledEntry);
    const QString chosen = QDir(personalIcons).filePath(QStringLiteral("Green.png"));
    writeImage(chosen, Qt::green);

    delegate.setCustomAppIconPath(chosen);
    const QString changed = QString::fromUtf8(readFile(userEntry()));
    EXPECT_TRUE(changed.contains(QStringLiteral("\nIcon=") + desktopIcon() + QLatin1Char('\n')));
    EXPECT_FALSE(changed.contains(QStringLiteral("X-Tavlo-Custom-Icon"))) << "the entry is the user's, not a copy";

    // A later launch applies the same choice without writing the files again.
    const QDateTime earlier = QDateTime::currentDateTimeUtc().addDays(-1);
    // With both files dated a day back, a write would show as a fresh time. The comparison is in
    // whole seconds because file systems differ in how finely they keep times.
    ASSERT_TRUE(platform::FileSystem::setModificationTime(userEntry(), earlier));
    ASSERT_TRUE(platform::FileSystem::setModificationTime(desktopIcon(), earlier));
    delegate.updateAppIcon();
    EXPECT_EQ(QFileInfo(userEntry()).lastModified().toSecsSinceEpoch(), earlier.toSecsSinceEpoch());
    EXPECT_EQ(QFileInfo(desktopIcon()).lastModified().toSecsSinceEpoch(), earlier.toSecsSinceEpoch());

    delegate.setCustomAppIconPath(QString());
    EXPECT_EQ(readFile(userEntry()), kInstalledEntry) << "Icon=tavlo again, nothing else changed";
    EXPECT_FALSE(QFileInfo::exists(desktopIcon()));
}

TEST_F(AppIconTest, OnlyTheWindowIconChangesWhenTheDesktopCannotOrMayNotBeChanged)
{
    writeFile(installedEntry(), kInstalledEntry);
    const QString chosen = QDir(personalIcons).filePath(QStringLiteral("Red.png"));
    writeImage(chosen, Qt::red);

    // Switched off by the user.
    defaults().setBoolForKey(false, kCustomIconSetIconKey);
    delegate.setCustomAppIconPath(chosen);
    EXPECT_EQ(windowIconColor(), QColor(Qt::red));
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
    // Brings the own icon back, so that the red found in the next part comes from the next choice
    // and not from this one.
    delegate.setCustomAppIconPath(QString());
    defaults().removeObjectForKey(kCustomIconSetIconKey);

    // A read-only volume.
    {
        // This second delegate shares the settings and the window icon with the fixture's one,
        // hence it clears its choice before the block ends.
        ReadOnlyVolumeDelegate readOnly;
        readOnly.setCustomAppIconPath(chosen);
        EXPECT_EQ(windowIconColor(), QColor(Qt::red));
        EXPECT_FALSE(QFileInfo::exists(userEntry()));
        EXPECT_FALSE(QFileInfo::exists(desktopIcon()));
        readOnly.setCustomAppIconPath(QString());
    }

    // Unwritable folders: a file stands where the icon folder would be
    // made, which no permission overrides.
    writeFile(root.filePath(QStringLiteral("data/icons")), "not a folder");
    // Only the icon's folder is blocked and data/applications could still be made, so a missing
    // entry shows that the failed icon stopped it.
    delegate.setCustomAppIconPath(chosen);
    EXPECT_EQ(windowIconColor(), QColor(Qt::red));
    EXPECT_FALSE(QFileInfo::exists(userEntry())) << "no entry names an icon that was not written";
    EXPECT_TRUE(logLines.filter(QStringLiteral("tavlo-custom.png")).size() >= 1) << logLines.join('\n').toStdString();
}

TEST_F(AppIconTest, DamagedEntriesAndMissingIconsAreReportedAndSkipped)
{
    const QString chosen = QDir(personalIcons).filePath(QStringLiteral("Red.png"));
    writeImage(chosen, Qt::red);
    // The bytes ff and fe never occur in UTF-8, which makes the second entry unreadable as text.
    // The third is well formed and fails by size alone, with a comment of 71,680 characters.
    const struct {
        const char* what;
        QByteArray installed;
    } damaged[] = {
        {"no desktop entry group", "Type=Application\nIcon=tavlo\n"},
        {"not text", QByteArray("[Desktop Entry]\nName=\xff\xfe\n")},
        {"far too large", "[Desktop Entry]\nComment=" + QByteArray(70 * 1024, 'x') + "\n"},
    };
    for (const auto& each : damaged) {
        // Cleared for each row, so that the single report counted below belongs to this entry.
        logLines.clear();
        writeFile(installedEntry(), each.installed);
        delegate.setCustomAppIconPath(chosen);
        EXPECT_EQ(windowIconColor(), QColor(Qt::red)) << each.what;
        EXPECT_FALSE(QFileInfo::exists(userEntry())) << each.what;
        // The picture itself is good and could have been written, but with no usable entry to name
        // it, it must not stay behind.
        EXPECT_FALSE(QFileInfo::exists(desktopIcon())) << each.what;
        EXPECT_EQ(logLines.filter(QStringLiteral("damaged")).size(), 1) << each.what;
        delegate.setCustomAppIconPath(QString());
    }

    // The chosen file is gone: the own icon comes back and what an earlier
    // showing wrote goes, but the choice stays for when the file returns.
    writeFile(installedEntry(), kInstalledEntry);
    delegate.setCustomAppIconPath(chosen);
    // Without files from an earlier showing, the checks after the removal would pass without
    // proving anything.
    ASSERT_TRUE(QFileInfo::exists(userEntry()));
    ASSERT_TRUE(QFile::remove(chosen));
    delegate.updateAppIcon();
    EXPECT_TRUE(windowIconIsOwn());
    EXPECT_FALSE(QFileInfo::exists(userEntry()));
    EXPECT_FALSE(QFileInfo::exists(desktopIcon()));
    EXPECT_EQ(defaults().stringForKey(kCustomIconPathKey), QStringLiteral("[personal]/App Icons/Red.png"));
}

} // namespace
