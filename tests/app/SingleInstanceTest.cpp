/*
 * Runs SingleInstance objects against each other over a real local socket in a temporary folder,
 * and checks message decoding and the peer check separately. In the fixture's tests one object
 * listens on the main thread while another, made on a worker thread, sends and waits for the
 * answer. The main thread keeps processing events until the worker is done, and only then do the
 * tests look at what the signal handlers stored.
 */
#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtEndian>
#include <QUrl>

#include <QJsonArray>
#include <QJsonObject>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public testing::Test {
protected:
    // The fixture does not make the "tavlo" folder, so a test that calls listen() first also
    // relies on it to create that folder.
    QString socketPath() const { return root.filePath(QStringLiteral("tavlo/instance")); }

    // The sender waits for the answer, so it runs beside the event loop that serves it.
    bool sendFromAnotherThread(std::function<bool(app::SingleInstance&)> send)
    {
        // The sending object is built inside the worker, so it and its socket belong to the thread
        // that uses them.
        QFuture<bool> future = QtConcurrent::run([this, send] {
            app::SingleInstance other(socketPath());
            return send(other);
        });
        // Calling result() straight away would block the thread whose event loop has to answer the
        // sender, and the send could not succeed.
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return future.result();
    }

    QTemporaryDir root;
};

TEST_F(SingleInstanceTest, ALaterLaunchHandsItsArgumentsToTheRunningOne)
{
    app::SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(socketPath()).absolutePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(socketPath()).constData(), &info), 0);
    // The folder's mode must match exactly, but for the socket only the group and other bits
    // count: 0600 and 0700 both give 0 here.
    EXPECT_EQ(info.st_mode & 0077, 0u);

    QStringList received;
    int quits = 0;
    QObject::connect(&running, &app::SingleInstance::argumentsReceived,
                     [&](const QStringList& arguments) { received = arguments; });
    QObject::connect(&running, &app::SingleInstance::quitRequested, [&] { ++quits; });

    EXPECT_TRUE(sendFromAnotherThread([](app::SingleInstance& other) {
        return other.sendArguments({QStringLiteral("tavlo://search?q=x"), QStringLiteral("notes/Plan.tavlo")});
    }));
    EXPECT_EQ(received,
              (QStringList{QStringLiteral("tavlo://search?q=x"),
                           QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("notes/Plan.tavlo")))
                               .toString(QUrl::FullyEncoded)}));
    EXPECT_TRUE(sendFromAnotherThread([](app::SingleInstance& other) { return other.sendQuit(); }));
    EXPECT_EQ(quits, 1);

    // The path is still being served, so this listen() has to fail; the next test covers a path
    // that is merely occupied.
    app::SingleInstance second(socketPath());
    EXPECT_FALSE(second.listen()) << "one running instance";
}

TEST_F(SingleInstanceTest, WithoutARunningInstanceNothingIsSentAndAStaleSocketIsReplaced)
{
    app::SingleInstance lone(socketPath());
    EXPECT_FALSE(lone.sendQuit(200));
    {
        app::SingleInstance crashed(socketPath());
        ASSERT_TRUE(crashed.listen());
    }
    // Left behind as a crash leaves it.
    QDir().mkpath(QFileInfo(socketPath()).absolutePath());
    QFile stale(socketPath());
    // Destroying the object above may already have removed its socket. A plain file then takes its
    // place, so the path is occupied either way when listen() runs.
    if (!stale.exists()) {
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    EXPECT_TRUE(lone.listen());
}

TEST_F(SingleInstanceTest, RefusesAFolderOthersCanReach)
{
    const QString folder = QFileInfo(socketPath()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The mode given by mkpath depends on the umask, so it is set explicitly. listen() must fail
    // on such an existing folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    app::SingleInstance instance(socketPath());
    EXPECT_FALSE(instance.listen());
}

TEST_F(SingleInstanceTest, DropsOversizedAndDamagedMessagesAndKeepsServing)
{
    app::SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    // Both signals feed one counter, so a bad message that gets through as either kind shows up.
    int messages = 0;
    QObject::connect(&running, &app::SingleInstance::argumentsReceived, [&] { ++messages; });
    QObject::connect(&running, &app::SingleInstance::quitRequested, [&] { ++messages; });

    // Writes bytes as they are, past the checks of the sending methods. The result is true only if
    // some answer comes back within two seconds.
    const auto sendRaw = [this](QByteArray bytes) {
        return sendFromAnotherThread([bytes](app::SingleInstance& other) {
            QLocalSocket socket;
            socket.connectToServer(other.socketPath());
            if (!socket.waitForConnected(2000))
                return false;
            socket.write(bytes);
            socket.waitForBytesWritten(2000);
            // The server hangs up without an answer.
            return socket.waitForReadyRead(2000) && !socket.readAll().isEmpty();
        });
    };
    QByteArray huge(4, '\0');
    // Only the four-byte big-endian length is sent, one above the limit, so the refusal has to
    // come from the length alone without waiting for a body.
    qToBigEndian(quint32(app::SingleInstance::kMaxMessageBytes + 1), huge.data());
    EXPECT_FALSE(sendRaw(huge));
    QByteArray damaged = app::SingleInstance::encodeMessage(QJsonObject{{"arguments", QJsonArray{"x"}}});
    // Overwriting the last byte leaves the length correct, so this message is refused for its
    // content.
    damaged[damaged.size() - 1] = '!';
    EXPECT_FALSE(sendRaw(damaged));
    EXPECT_EQ(messages, 0);

    // A valid quit after the two refusals takes the count from 0 to 1, which shows that the
    // listener survived them.
    EXPECT_TRUE(sendFromAnotherThread([](app::SingleInstance& other) { return other.sendQuit(); }));
    EXPECT_EQ(messages, 1);
}

TEST_F(SingleInstanceTest, PassesOnOnlyItemsThatNeedNoWorkingFolder)
{
    app::SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    QStringList received;
    QObject::connect(&running, &app::SingleInstance::argumentsReceived,
                     [&](const QStringList& arguments) { received = arguments; });

    // What an older or foreign sender might write.
    const QByteArray message = app::SingleInstance::encodeMessage(QJsonObject{
        {"arguments", QJsonArray{"file:///srv/Plan.tavlo", "notes/Plan.tavlo", "file:Plan.tavlo", "TAVLO://x", 3,
                                 "tavlo://?item=1"}}});
    // The message is written raw because sendArguments would turn the relative path into a full
    // URL before sending.
    EXPECT_TRUE(sendFromAnotherThread([message](app::SingleInstance& other) {
        QLocalSocket socket;
        socket.connectToServer(other.socketPath());
        if (!socket.waitForConnected(2000))
            return false;
        socket.write(message);
        socket.waitForBytesWritten(2000);
        // An accepted message is answered with the single byte "k", even when some of its items
        // are dropped.
        return socket.waitForReadyRead(2000) && socket.readAll() == "k";
    }));
    // Two of the six items remain, in their order. The relative path, the file URL without an
    // absolute path, the upper-case scheme and the number are left out without spoiling the rest.
    EXPECT_EQ(received, (QStringList{QStringLiteral("file:///srv/Plan.tavlo"), QStringLiteral("tavlo://?item=1")}));
}

TEST(SingleInstanceMessage, IsReadFromTheFrontOfWhatTheConnectionHolds)
{
    using app::SingleInstance;
    using Status = SingleInstance::ReceivedMessage::Status;
    const QByteArray quit = SingleInstance::encodeMessage(QJsonObject{{"command", "quit"}});
    const QByteArray arguments = SingleInstance::encodeMessage(
        QJsonObject{{"arguments", QJsonArray{"file:///srv/Plan.tavlo", "notes/Plan.tavlo", 3}}});
    // Puts the length in front of any body, including ones that are not objects: the eight bytes
    // of ["quit"] get the prefix 00 00 00 08, twelve bytes in all.
    const auto framed = [](const QByteArray& body) {
        QByteArray message(4, '\0');
        qToBigEndian(quint32(body.size()), message.data());
        return message + body;
    };
    QByteArray huge(4, '\0');
    qToBigEndian(quint32(SingleInstance::kMaxMessageBytes + 1), huge.data());
    QByteArray damaged = arguments;
    damaged[damaged.size() - 1] = '!';
    const struct {
        const char* what;
        QByteArray received;
        Status status;
        // Bytes the first message takes up, its length prefix included. The quit row holds six
        // bytes more than that, and they must not be counted.
        qint64 size;
        bool quit;
        QStringList arguments;
        int dropped;
    } cases[] = {
        {"less than a length", quit.left(3), Status::Incomplete, 0, false, {}, 0},
        {"part of a message", quit.left(quit.size() - 1), Status::Incomplete, 0, false, {}, 0},
        {"a quit and the start of the next", quit + arguments.left(6), Status::Complete, quit.size(), true, {}, 0},
        {"arguments", arguments, Status::Complete, arguments.size(), false, {"file:///srv/Plan.tavlo"}, 2},
        {"too long", huge, Status::Refused, 0, false, {}, 0},
        {"damaged", damaged, Status::Refused, 0, false, {}, 0},
        {"not an object", framed("[\"quit\"]"), Status::Refused, 0, false, {}, 0},
    };
    for (const auto& row : cases) {
        const SingleInstance::ReceivedMessage message = SingleInstance::decodeMessage(row.received);
        EXPECT_EQ(message.status, row.status) << row.what;
        // The refusal text is set exactly when the status is Refused, so an incomplete message
        // must leave it empty.
        EXPECT_EQ(message.status == Status::Refused, !message.refusal.isEmpty()) << row.what;
        // The remaining fields are compared for complete messages only; in the other rows their
        // values are fillers.
        if (row.status != Status::Complete)
            continue;
        EXPECT_EQ(message.size, row.size) << row.what;
        EXPECT_EQ(message.quit, row.quit) << row.what;
        EXPECT_EQ(message.arguments, row.arguments) << row.what;
        EXPECT_EQ(message.droppedArguments, row.dropped) << row.what;
    }
}

TEST(PeerCredentials, AcceptsOnlyThisUser)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    // Both ends of the pair were made by this process, so the peer is certainly the same user.
    EXPECT_TRUE(app::isPeerSameUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    // A descriptor whose peer cannot be determined must count as a stranger.
    EXPECT_FALSE(app::isPeerSameUser(-1));
}

} // namespace
