/*
 * Checks how applications are found for files, offered in a menu and launched, using desktop
 * entries that the tests install themselves. The fixture installs three entries with overlapping
 * types before each test, and files are written under the test environment's root. The way leads
 * from file URLs to MIME types, to applications and to menu items, whose represented object is the
 * identifier a launch takes. Lists are narrowed to the tavlo-test- prefix before they are
 * compared.
 */
#include "platform/OpenWithApplications.h"

#include "platform/MenuItem.h"

#include "support/DesktopApplications.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QThread>

using platform::OpenWithApplication;
using tavlo::test::installDesktopApplication;

namespace {

// The desktop's own applications may answer too; the tests look at theirs.
QStringList testApplications(const QList<OpenWithApplication>& applications)
{
    // Name and identifier go into one string and the order is kept, so a single comparison covers
    // content and sorting.
    QStringList names;
    for (const auto& application : applications) {
        if (application.identifier.startsWith(QLatin1String("tavlo-test-")))
            names << application.displayName + QStringLiteral(" (") + application.identifier + QLatin1Char(')');
    }
    return names;
}

// Replaces an earlier file of the same name and returns the full path. A failed open is reported
// with EXPECT because ASSERT cannot be used in a function that returns a value. The file is
// flushed and closed when the QFile goes out of scope.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/open-with");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QString writePicture(const QString& name)
{
    // Writing an empty file first creates the folder, which QImage::save would not do.
    const QString path = writeFile(name, QByteArray());
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Real PNG data replaces the empty file, so that name and content agree on the type.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

class OpenWithApplicationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "Zebra" is installed before "able", and a capital Z also sorts before a small a by
        // character code. Only a sort that ignores case puts able Editor first.
        viewer = installDesktopApplication(QStringLiteral("tavlo-test-viewer.desktop"), QStringLiteral("Zebra Viewer"),
                                           {QStringLiteral("image/png")});
        editor = installDesktopApplication(QStringLiteral("tavlo-test-editor.desktop"), QStringLiteral("able Editor"),
                                           {QStringLiteral("image/png"), QStringLiteral("text/plain")});
        reader = installDesktopApplication(QStringLiteral("tavlo-test-reader.desktop"), QStringLiteral("Reader"),
                                           {QStringLiteral("text/plain")});
    }

    tavlo::test::DesktopApplication viewer;
    tavlo::test::DesktopApplication editor;
    tavlo::test::DesktopApplication reader;
};

TEST_F(OpenWithApplicationsTest, OnlyApplicationsForEveryTypeAreListedOnceByName)
{
    // The viewer opens PNG, the reader plain text and the editor both. Asking for both types
    // therefore leaves the editor alone.
    const struct {
        const char* name;
        QStringList types;
        QStringList expected;
    } cases[] = {
        {"one type, sorted by name whatever the case",
         {QStringLiteral("image/png")},
         {QStringLiteral("able Editor (tavlo-test-editor.desktop)"),
          QStringLiteral("Zebra Viewer (tavlo-test-viewer.desktop)")}},
        {"two types: only what opens both", {QStringLiteral("image/png"), QStringLiteral("text/plain")},
         {QStringLiteral("able Editor (tavlo-test-editor.desktop)")}},
        {"a type no test application opens", {QStringLiteral("image/png"), QStringLiteral("audio/x-tavlo-test")}, {}},
        {"no files, no applications", {}, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testApplications(platform::applicationsForMimeTypes(testCase.types)), testCase.expected);
    }
    // Asked without testApplications, whose filter would hide a list full of the desktop's own
    // applications.
    EXPECT_TRUE(platform::applicationsForMimeTypes({}).isEmpty()) << "not every application of the desktop";
    for (const auto& application : platform::applicationsForMimeTypes({QStringLiteral("image/png")})) {
        if (application.identifier.startsWith(QLatin1String("tavlo-test-")))
            EXPECT_FALSE(application.icon.isNull()) << "the entry's icon file";
    }
}

TEST_F(OpenWithApplicationsTest, TheTypesOfFilesComeFromTheirNamesAndContentEachOnce)
{
    // The second picture comes after the text file, so a check against only the previous type
    // would list image/png twice.
    const QList<QUrl> files = {QUrl::fromLocalFile(writePicture(QStringLiteral("a.png"))),
                               QUrl::fromLocalFile(writeFile(QStringLiteral("notes.txt"), "plain words")),
                               QUrl::fromLocalFile(writePicture(QStringLiteral("b.png")))};
    EXPECT_EQ(platform::mimeTypesOfFiles(files), (QStringList{QStringLiteral("image/png"), QStringLiteral("text/plain")}));
}

TEST_F(OpenWithApplicationsTest, TheMenuHasAnItemPerApplicationNamingIt)
{
    QMenu menu;
    // Filling must remove this item. It is a plain QAction, so the cast to MenuItem below would
    // give null and end the test.
    menu.addAction(QStringLiteral("stale"));
    QObject target;
    platform::fillOpenWithMenuForURLsWithActionTarget(
        &menu,
        {QUrl::fromLocalFile(writePicture(QStringLiteral("a.png"))),
         QUrl::fromLocalFile(writeFile(QStringLiteral("b.txt"), "text"))},
        QStringLiteral("openWith:"), &target);
    QStringList items;
    for (QAction* action : menu.actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        ASSERT_TRUE(item) << action->text().toStdString();
        if (!item->representedObject().toString().startsWith(QLatin1String("tavlo-test-")))
            continue;
        EXPECT_EQ(item->action(), QStringLiteral("openWith:"));
        EXPECT_EQ(item->target(), &target);
        EXPECT_FALSE(item->icon().isNull());
        items << item->title() + QLatin1Char('=') + item->representedObject().toString();
    }
    // The files are a PNG and a text file, and of the test's applications only the editor opens
    // both.
    EXPECT_EQ(items, QStringList{QStringLiteral("able Editor=tavlo-test-editor.desktop")});

    // The menu still holds the items of the first fill, so an empty result also shows that those
    // were taken out.
    platform::fillOpenWithMenuForURLsWithActionTarget(&menu, {}, QStringLiteral("openWith:"), &target);
    EXPECT_TRUE(menu.actions().isEmpty()) << "no files leave the menu empty";
}

// The paths reach the application as they are, whatever they hold: no
// shell reads them.
TEST_F(OpenWithApplicationsTest, LaunchingHandsTheFilesToTheApplication)
{
    // The names hold quotes, spaces, a dollar sign, backquotes and a semicolon. A shell would
    // expand $HOME or split the second name into two commands, and the lines compared below would
    // differ.
    const QString first = writePicture(QStringLiteral("it's a $HOME `picture`.png"));
    const QString second = writePicture(QStringLiteral("second; rm -rf.png"));
    QString error;
    ASSERT_TRUE(platform::launchApplicationWithURLs(viewer.identifier,
                                                    {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}, &error))
        << error.toStdString();
    // The application runs as a process of its own, so its marker file has to be waited for. It
    // holds one line per path, in the order given.
    EXPECT_EQ(tavlo::test::waitForFileLines(viewer.markerPath), (QStringList{first, second}));
}

TEST_F(OpenWithApplicationsTest, AnApplicationThatIsNotInstalledIsRefusedWithAReason)
{
    const QUrl file = QUrl::fromLocalFile(writePicture(QStringLiteral("a.png")));
    // An unknown identifier, an empty one, and a full path ending in the name of an installed
    // entry. The last shows that an identifier is a name and not a path.
    for (const QString& identifier : {QStringLiteral("tavlo-test-missing.desktop"), QString(),
                                      QDir(tavlo::test::TestEnvironment::root()).filePath(viewer.identifier)}) {
        SCOPED_TRACE(identifier.toStdString());
        QString error;
        EXPECT_FALSE(platform::launchApplicationWithURLs(identifier, {file}, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST_F(OpenWithApplicationsTest, AURLSchemeHasAnApplicationOnceADesktopEntryHandlesIt)
{
    const QString scheme = QStringLiteral("tavlo-test-notes");
    EXPECT_FALSE(platform::hasApplicationForURLScheme(scheme));
    EXPECT_FALSE(platform::hasApplicationForURLScheme(QString()));
    // A scheme is matched like a MIME type, here x-scheme-handler/tavlo-test-notes.
    installDesktopApplication(QStringLiteral("tavlo-test-notes.desktop"), QStringLiteral("Notes"),
                              {QStringLiteral("x-scheme-handler/") + scheme});
    // The desktop notices new entries through a file monitor of its own.
    QElapsedTimer waited;
    waited.start();
    // Asks every 20 ms for at most 5 seconds. If the entry is not noticed by then, the loop ends
    // and the expectation below fails.
    while (!platform::hasApplicationForURLScheme(scheme) && waited.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(platform::hasApplicationForURLScheme(scheme));
}

} // namespace
