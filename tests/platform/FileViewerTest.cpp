// The file manager on the session bus is asked to show a file; without one,
// or when it answers with an error, the file's folder opens instead. The
// test runs a bus of its own.
#include "platform/FileViewer.h"

#include "PrivateSessionBus.h"

#include "support/TestEnvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's file manager.
class FileManagerStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;
    bool fails = false;

public slots:
    // Exported on the bus under its C++ name and signature, so renaming it would leave the caller
    // without a ShowItems method.
    void ShowItems(const QStringList& uris, const QString&)
    {
        // Recorded before any error reply, so a call that is answered with a failure still counts
        // as received.
        shown.append(uris);
        if (fails)
            sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show it"));
    }
};

// Gives each test a bus of its own, one existing file to show, and an opener that records folders
// instead of opening them.
class FileViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        if (!bus.start(folder.path()))
            GTEST_SKIP() << "dbus-daemon is not installed";
        address = bus.address;
        ASSERT_FALSE(address.isEmpty());
        QFile file;
        file.setFileName(folder.filePath(QStringLiteral("Plan.pdf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        document = file.fileName();
    }

    void TearDown() override
    {
        // Qt keeps named connections for the whole process. Without this the next test would get
        // the old connection under the same name, still tied to this test's bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    QDBusConnection client() const { return QDBusConnection::connectToBus(address, QStringLiteral("client")); }

    void runFileManager(FileManagerStandIn& manager) const
    {
        // The manager gets its own connection, apart from the client's, so the request passes over
        // the bus between two peers.
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("file-manager"));
        // The object is registered before the service name, so whoever finds the name also finds
        // the object.
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                       QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    }

    platform::FolderOpener recordingOpener()
    {
        return [this](const QUrl& url) {
            openedFolders.append(url);
            return true;
        };
    }

    // Declared before the bus and therefore destroyed after it, since the bus is started with this
    // folder's path.
    QTemporaryDir folder{tavlo::test::TestEnvironment::root() + QStringLiteral("/viewer-XXXXXX")};
    PrivateSessionBus bus;
    QString address;
    QString document;
    QList<QUrl> openedFolders;
};

} // namespace

TEST_F(FileViewerTest, TheFileManagerShowsTheFileAndNoFolderOpens)
{
    FileManagerStandIn manager;
    runFileManager(manager);
    EXPECT_TRUE(platform::selectFileInFileViewerOnBus(document, client(), recordingOpener()));
    // The manager lives on the test's own thread and can answer only while the event loop runs,
    // hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(manager.shown.size(), 1, 5000);
    EXPECT_EQ(manager.shown.front(), QStringList{QUrl::fromLocalFile(document).toString()});
    // Leaves time for a folder opened late, after the manager has answered.
    QTest::qWait(50);
    EXPECT_TRUE(openedFolders.isEmpty());
}

TEST_F(FileViewerTest, WithoutAFileManagerOrWhenItFailsTheFolderOpens)
{
    const QUrl folderURL = QUrl::fromLocalFile(folder.path());
    EXPECT_TRUE(platform::selectFileInFileViewerOnBus(document, client(), recordingOpener()));
    // Checked without waiting: with nobody on the bus the folder must have been opened before the
    // call returned.
    EXPECT_EQ(openedFolders, QList<QUrl>{folderURL}) << "no file manager on the bus";

    openedFolders.clear();
    FileManagerStandIn manager;
    manager.fails = true;
    runFileManager(manager);
    EXPECT_TRUE(platform::selectFileInFileViewerOnBus(document, client(), recordingOpener()));
    // Here the error reply has to travel back first, so the folder opens only once the event loop
    // has run.
    QTRY_COMPARE_WITH_TIMEOUT(openedFolders, QList<QUrl>{folderURL}, 5000);
}

TEST_F(FileViewerTest, NothingThereIsAFailure)
{
    FileManagerStandIn manager;
    runFileManager(manager);
    // The folder exists and a manager is running, yet a missing file must reach neither of them.
    EXPECT_FALSE(platform::selectFileInFileViewerOnBus(folder.filePath(QStringLiteral("gone.pdf")), client(),
                                                       recordingOpener()));
    QTest::qWait(50);
    EXPECT_TRUE(manager.shown.isEmpty());
    EXPECT_TRUE(openedFolders.isEmpty());
}

#include "FileViewerTest.moc"
