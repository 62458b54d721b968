// Revealing files: the call the desktop's file manager receives on the
// session bus, here a private bus of the test's own with a stand-in file
// manager on it, and the stand-in handler tests put in its place.
#include "platform/FileViewer.h"

#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>

namespace {

// The file manager's side of org.freedesktop.FileManager1.
class FileManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
    int calls = 0;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        shown = uris;
        ++calls;
    }
};

// Records folders handed to the desktop instead of opening them.
class FolderOpenings : public QObject {
    Q_OBJECT
public:
    FolderOpenings() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FolderOpenings() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class FileViewerTest : public tavlo::test::FolderFixture {};

TEST_F(FileViewerTest, TheFileManagerIsAskedToShowTheItemsOnTheSessionBus)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a session bus";
    QProcess bus;
    bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());

    FileManagerStandIn fileManager;
    {
        QDBusConnection side = QDBusConnection::connectToBus(address, QStringLiteral("file-manager"));
        ASSERT_TRUE(side.isConnected());
        ASSERT_TRUE(side.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        ASSERT_TRUE(side.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                        QDBusConnection::ExportAllSlots));
    }
    // The program joins the bus this names on its first call, so nothing
    // here asks for the session bus before.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8().constData(), 1);
    FolderOpenings folders;

    const QString package = path(QStringLiteral("Plans #1.tavlo"));
    platform::revealInFileViewer({package});
    QDeadlineTimer deadline(10000);
    while (fileManager.calls == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    EXPECT_EQ(fileManager.calls, 1);
    EXPECT_EQ(fileManager.shown, QStringList({QUrl::fromLocalFile(package).toString(QUrl::FullyEncoded)}));
    EXPECT_TRUE(folders.opened.isEmpty()) << "the file manager answered, so no folder opens";

    QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    bus.kill();
    bus.waitForFinished();
}

TEST_F(FileViewerTest, AHandlerStandsInForTheFileManager)
{
    QStringList asked;
    platform::setFileViewerHandler([&](const QStringList& paths) { asked += paths; });
    platform::revealInFileViewer({});
    EXPECT_TRUE(asked.isEmpty()) << "nothing to show asks nothing";
    platform::revealInFileViewer({path(QStringLiteral("A.tavlo"))});
    platform::setFileViewerHandler({});
    EXPECT_EQ(asked, QStringList({path(QStringLiteral("A.tavlo"))}));
}

} // namespace

#include "FileViewerTest.moc"
