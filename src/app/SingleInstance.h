#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QJsonObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace app {

// One running Tavlo per user. A later launch hands its files and URLs (or a
// quit request) to the running one over a local socket in a private folder
// (0700) of $XDG_RUNTIME_DIR; both sides check that the other end belongs to
// the same user (SO_PEERCRED). A message is a 4-byte big-endian length and a
// JSON object: {"arguments": [absolute URLs]} or {"command": "quit"}.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // An empty path uses $XDG_RUNTIME_DIR/tavlo/instance.
    explicit SingleInstance(const QString& socketPath = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultSocketPath();

    QString socketPath() const { return m_socketPath; }

    // Sends the arguments, as absolute URLs resolved against this process's
    // working folder, to a running instance; true when one took them.
    bool sendArguments(const QStringList& arguments, int timeoutMilliseconds = 5000);
    bool sendQuit(int timeoutMilliseconds = 5000);

    // Becomes the running instance; false when another one already is or
    // the socket cannot be made.
    bool listen();
    bool isListening() const;

    static constexpr qint64 kMaxMessageBytes = 1 << 20;

    // The framed message for the socket.
    static QByteArray encodeMessage(const QJsonObject& object);

    // What the front of a connection's bytes holds: not yet a whole message,
    // one to refuse (the connection is dropped), or a message.
    struct ReceivedMessage {
        enum class Status { Incomplete, Refused, Complete };
        Status status = Status::Incomplete;
        // The bytes of the whole frame, when complete.
        qint64 size = 0;
        // Why it was refused, for the log.
        QString refusal;
        bool quit = false;
        // Only the items that are absolute URLs; the others are counted.
        QStringList arguments;
        int droppedArguments = 0;
    };
    static ReceivedMessage decodeMessage(const QByteArray& received);

signals:
    // Only the items that are absolute URLs.
    void argumentsReceived(const QStringList& arguments);
    void quitRequested();

private:
    bool send(const QByteArray& message, int timeoutMilliseconds);
    bool prepareFolder() const;
    void acceptConnections();
    void readFrom(QLocalSocket* socket);

    QString m_socketPath;
    QPointer<QLocalServer> m_server;
};

// Whether the process at the other end of a connected Unix socket runs as
// this user.
bool isPeerSameUser(qintptr socketDescriptor);

} // namespace app
