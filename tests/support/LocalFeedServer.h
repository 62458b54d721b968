#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <sodium.h>

#include <memory>

namespace tavlo::test {

// An Ed25519 key pair made for one test; the feeds it signs are trusted only
// by a fetcher given its public key.
class FeedSigningKey {
public:
    FeedSigningKey()
    {
        if (sodium_init() < 0)
            return;
        crypto_sign_keypair(m_public, m_secret);
    }
    ~FeedSigningKey() { sodium_memzero(m_secret, sizeof m_secret); }

    QByteArray publicKey() const { return QByteArray(reinterpret_cast<const char*>(m_public), sizeof m_public); }

    // The 64 bytes of the detached signature.
    QByteArray sign(const QByteArray& data) const
    {
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<unsigned long long>(data.size()), m_secret);
        return QByteArray(reinterpret_cast<const char*>(signature), sizeof signature);
    }

private:
    unsigned char m_public[crypto_sign_PUBLICKEYBYTES] = {};
    unsigned char m_secret[crypto_sign_SECRETKEYBYTES] = {};
};

// A plain http server on the loopback address that answers each path with
// what the test put there; unknown paths get 404. It stands in for the
// project's web site, so tests never reach the network.
class LocalFeedServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // Sent without a length: the body runs until the connection closes.
        bool withoutLength = false;
        // Never answered: the server keeps the connection open and silent.
        bool hangs = false;
    };

    LocalFeedServer() { m_server->listen(QHostAddress::LocalHost, 0); }

    void put(const QString& path, const Answer& answer) { m_answers.insert(path, answer); }
    void put(const QString& path, const QByteArray& body) { put(path, Answer{200, body}); }
    // The feed and its signature under the key.
    void putSigned(const QString& path, const QByteArray& body, const FeedSigningKey& key)
    {
        put(path, body);
        put(path + QStringLiteral(".sig"), key.sign(body));
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
    }

    // The request heads as they came, first line first.
    const QList<QByteArray>& requests() const { return m_state->requests; }
    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const QByteArray& request : m_state->requests)
            paths << QString::fromLatin1(request.split(' ').value(1));
        return paths;
    }

private:
    struct State {
        QList<QByteArray> requests;
    };

    void serve()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                buffer->clear();
                m_state->requests.append(head);
                const QString path = QString::fromLatin1(head.split(' ').value(1));
                answer(socket, m_answers.value(path, Answer{404, QByteArrayLiteral("missing")}));
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    static void answer(QTcpSocket* socket, const Answer& answer)
    {
        if (answer.hangs)
            return;
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Answer\r\nConnection: close\r\n";
        if (!answer.withoutLength)
            response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        response += "\r\n" + answer.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server = [this] {
        auto server = std::make_unique<QTcpServer>();
        QObject::connect(server.get(), &QTcpServer::newConnection, server.get(), [this] { serve(); });
        return server;
    }();
    QHash<QString, Answer> m_answers;
    std::unique_ptr<State> m_state = std::make_unique<State>();
};

} // namespace tavlo::test
