/*
 * Lets a later launch pass its arguments or a quit request to the process that already runs. The
 * sender connects, checks the peer's user, writes one framed JSON message and waits for a one-byte
 * acknowledgement. The listener checks the peer too, gathers bytes until a frame is whole,
 * acknowledges it and emits a signal. Decoding is a static function without socket access, so
 * framing and refusal rules stay apart from the connection handling.
 */
#include "app/SingleInstance.h"

#include "app/LaunchArguments.h"
#include "hvcore/Folders.h"
#include "platform/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

const QString kArgumentsKey = QStringLiteral("arguments");
const QString kCommandKey = QStringLiteral("command");
const QString kQuitCommand = QStringLiteral("quit");
const char kAcknowledgement = 'k';

void log(const QString& message)
{
    platform::logLine(QStringLiteral("Single Instance"), message);
}

} // namespace

// The kernel supplies these credentials for the connected socket, so they do not depend on
// anything the peer writes. A failed query counts as another user.
bool isPeerSameUser(qintptr socketDescriptor)
{
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof(credentials))
        return false;
    return credentials.uid == ::getuid();
}

// The path stays empty when no default can be found either; send and listen then answer false.
SingleInstance::SingleInstance(const QString& socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(socketPath.isEmpty() ? defaultSocketPath() : socketPath)
{
}

SingleInstance::~SingleInstance()
{
    // The server is a child object that would otherwise live until the QObject base destructor;
    // closing it here ends listening first.
    if (m_server)
        m_server->close();
}

QString SingleInstance::defaultSocketPath()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = hvcore::temporaryDirectory();
    // The socket gets a folder of its own, for example /run/user/1000/tavlo/instance, because
    // prepareFolder demands a mode that a shared temporary folder would not have.
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(QStringLiteral("tavlo/instance"));
}

// The length counts the body alone. {"command":"quit"} is 18 bytes, so the frame is 00 00 00 12
// followed by the text, 22 bytes in all.
QByteArray SingleInstance::encodeMessage(const QJsonObject& object)
{
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QByteArray message(4, '\0');
    qToBigEndian(quint32(body.size()), message.data());
    return message + body;
}

bool SingleInstance::sendArguments(const QStringList& arguments, int timeoutMilliseconds)
{
    // The running instance has a working folder of its own: relative paths
    // are resolved here, before they leave.
    const QString workingFolder = QDir::currentPath();
    QJsonArray list;
    for (const QString& argument : arguments)
        list.append(urlForArgument(argument, workingFolder).toString(QUrl::FullyEncoded));
    return send(encodeMessage(QJsonObject{{kArgumentsKey, list}}), timeoutMilliseconds);
}

bool SingleInstance::sendQuit(int timeoutMilliseconds)
{
    return send(encodeMessage(QJsonObject{{kCommandKey, kQuitCommand}}), timeoutMilliseconds);
}

// Answers true only after the acknowledgement, so false can also mean that the message was written
// but no reply came in time. Each of the three waits gets the full timeout: with 5000 ms the call
// can block for about 15 seconds.
bool SingleInstance::send(const QByteArray& message, int timeoutMilliseconds)
{
    if (m_socketPath.isEmpty() || !QFileInfo::exists(m_socketPath))
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    // Hand nothing to a socket some other user put in our place.
    if (!isPeerSameUser(socket.socketDescriptor())) {
        log(QStringLiteral("Refusing the instance at %1: it belongs to another user").arg(m_socketPath));
        return false;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    if (!socket.waitForReadyRead(timeoutMilliseconds))
        return false;
    return socket.read(1) == QByteArray(1, kAcknowledgement);
}

bool SingleInstance::prepareFolder() const
{
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    const QByteArray native = QFile::encodeName(folder);
    ::mkdir(native.constData(), 0700);
    // The result of mkdir is not needed: an existing folder is fine, and any other failure shows
    // up in this check. lstat does not follow a symbolic link, so a link in the folder's place is
    // refused. The mask 077 refuses any group or other permission: 0700 passes, 0750 does not.
    struct stat info = {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0) {
        log(QStringLiteral("The folder %1 is not a private folder of this user").arg(folder));
        return false;
    }
    return true;
}

// Calling it again while listening does nothing and answers true.
bool SingleInstance::listen()
{
    if (isListening())
        return true;
    if (m_socketPath.isEmpty() || !prepareFolder())
        return false;
    // A socket file that nobody answers is left over from a crash.
    if (QFileInfo::exists(m_socketPath)) {
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        // An answer within a second means another instance is running, and its socket file must
        // stay. Only an unanswered one is removed, since listening fails while the file exists.
        if (probe.waitForConnected(1000))
            return false;
        QLocalServer::removeServer(m_socketPath);
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_socketPath)) {
        log(QStringLiteral("Cannot listen on %1: %2").arg(m_socketPath, server->errorString()));
        delete server;
        return false;
    }
    ::chmod(QFile::encodeName(m_socketPath).constData(), 0600);
    // Stored only once listening has succeeded, so a failed attempt leaves m_server null and
    // listen can be called again.
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::acceptConnections()
{
    // m_server is tested on every pass because readFrom emits signals, and what a receiver does
    // may end the server.
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!isPeerSameUser(socket->socketDescriptor())) {
            log(QStringLiteral("Refused a connection from another user"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before readyRead was connected would raise no further signal, so they
        // are read right away.
        readFrom(socket);
    }
}

// Looks at the front of the buffer and consumes nothing. Fewer than four bytes, or a body that is
// not all there, give Incomplete, and the caller tries again with more data.
SingleInstance::ReceivedMessage SingleInstance::decodeMessage(const QByteArray& received)
{
    using Status = ReceivedMessage::Status;
    ReceivedMessage message;
    if (received.size() < 4)
        return message;
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    // Decided from the length alone, before the body arrives. 1048576 passes and 1048577 is
    // refused; the limit also keeps 4 + length from overflowing 32 bits.
    if (length > kMaxMessageBytes) {
        message.status = Status::Refused;
        message.refusal = QStringLiteral("Refused a message of %1 bytes").arg(length);
        return message;
    }
    if (received.size() < qint64(4 + length))
        return message;
    message.size = 4 + qint64(length);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(received.mid(4, length), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        message.status = Status::Refused;
        message.refusal = QStringLiteral("Refused a damaged message");
        return message;
    }
    message.status = Status::Complete;
    const QJsonObject object = document.object();
    // A quit command wins: arguments in the same object are not looked at.
    if (object.value(kCommandKey).toString() == kQuitCommand) {
        message.quit = true;
        return message;
    }
    for (const QJsonValue& value : object.value(kArgumentsKey).toArray()) {
        // Relative items would be read against this instance's folder.
        if (value.isString() && isAbsoluteURLText(value.toString()))
            message.arguments << value.toString();
        else
            ++message.droppedArguments;
    }
    return message;
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    const qint64 available = socket->bytesAvailable();
    if (available < 4)
        return;
    // peek leaves the bytes in the socket, so an incomplete message is still whole at the next
    // readyRead. The bound is the largest frame that decodeMessage accepts.
    const ReceivedMessage message = decodeMessage(socket->peek(std::min(available, 4 + kMaxMessageBytes)));
    if (message.status == ReceivedMessage::Status::Incomplete)
        return;
    if (message.status == ReceivedMessage::Status::Refused) {
        log(message.refusal);
        socket->abort();
        return;
    }
    socket->read(message.size);
    // Acknowledged before the signals are emitted, so the sender does not wait for the receivers'
    // work, such as opening files.
    socket->write(QByteArray(1, kAcknowledgement));
    socket->flush();
    if (message.quit) {
        emit quitRequested();
        return;
    }
    for (int dropped = 0; dropped < message.droppedArguments; ++dropped)
        log(QStringLiteral("Dropped an argument that is not an absolute URL"));
    emit argumentsReceived(message.arguments);
}

} // namespace app
