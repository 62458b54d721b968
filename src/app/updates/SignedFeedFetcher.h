#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace app::updates {

// What a fetch gives: the feed's bytes, checked, or why there are none.
struct FeedFetchResult {
    bool ok = false;
    QByteArray body;
    QString error;
    // The feed's HTTP status when the server answered one, else 0.
    int httpStatus = 0;
};

// Fetches an update feed and its detached signature (the feed's address
// with ".sig" appended) over https only, without cookies or cache, within a
// size cap and a time-out, and checks the Ed25519 signature under the
// compiled-in public key before anyone parses the feed. A local file is
// read only when the address came from the environment (`trustedLocal`);
// such a file is trusted as the program is and needs no signature.
// Main thread; the answer comes later, never inside fetch.
class SignedFeedFetcher : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 maximumBytes = 1024 * 1024;
        int timeoutMilliseconds = 30000;
    };
    using Completion = std::function<void(const FeedFetchResult& result)>;

    explicit SignedFeedFetcher(QObject* parent = nullptr);
    ~SignedFeedFetcher() override;

    void fetch(const QUrl& url, bool trustedLocal, const Limits& limits, Completion completion);
    bool isFetching() const;
    // The running fetch ends without calling its completion; a new fetch
    // cancels the one running.
    void cancel();

    // The signature (64 bytes, or its base64 text) of the body under the key.
    static bool verifySignature(const QByteArray& body, const QByteArray& signature, const QByteArray& publicKey);
    // The compiled-in Ed25519 public key (32 bytes).
    static QByteArray compiledPublicKey();

    // A test signs its feeds with a key of its own, served by a local server.
    void setPublicKeyForTesting(const QByteArray& publicKey);
    void setNetworkAccessManagerForTesting(QNetworkAccessManager* manager);
    // Lets a test's local http server stand in for an https host.
    void setAllowPlainHttpForTesting(bool allow);

private:
    QNetworkAccessManager* networkAccessManager();
    void startRequest(const QUrl& url, qint64 maximumBytes, quint64 generation, bool signature);
    void finish(const FeedFetchResult& result);

    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace app::updates
