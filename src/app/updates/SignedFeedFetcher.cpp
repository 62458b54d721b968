/*
 * Downloads an update feed and its detached signature, and reports a network feed as a success
 * only when the signature verifies. fetch checks the address and starts the deadline; startRequest
 * runs for the feed and, from its own finished handler, again for the signature; finish hands the
 * result to the completion. A local file takes a shorter way, with a size check and no signature.
 * One State holds the fetch under way, so a new fetch cancels the one before, and a generation
 * number lets callbacks see that they are out of date.
 */
#include "app/updates/SignedFeedFetcher.h"

#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <sodium.h>

#include <algorithm>
#include <array>

namespace app::updates {

namespace {

// The key the project's feeds are signed with. Only the public half lives
// here; whoever publishes the feeds keeps the secret half offline.
constexpr std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> kPublicKey{
    0x00, 0xd7, 0x5d, 0xb3, 0x93, 0xb7, 0x73, 0xd1, 0x09, 0x70, 0x35, 0x08, 0x81, 0x29, 0xa2, 0x37,
    0x48, 0x6a, 0xf6, 0x2b, 0x9a, 0x57, 0x2e, 0x0a, 0xde, 0xe1, 0xb8, 0x1b, 0xcc, 0x32, 0xc4, 0x71};

// A signature is 64 bytes, or their base64 text with a line end; anything
// longer is no signature.
constexpr qint64 kMaximumSignatureBytes = 4096;
// A server that stops sending for this long has failed, whatever the whole
// fetch may still take.
constexpr int kInactivityTimeoutMilliseconds = 15000;

// sodium_init gives 0 the first time, 1 when already initialised and a negative number on failure.
// The static runs it once, so a failure lasts for the whole process and makes verifySignature
// refuse everything.
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Adds the suffix to the path alone, so a query stays behind it: /feed.xml?a=1#top becomes
// /feed.xml.sig?a=1.
QUrl signatureURL(const QUrl& feed)
{
    QUrl signature = feed;
    signature.setPath(feed.path() + QStringLiteral(".sig"));
    signature.setFragment(QString());
    return signature;
}

QString tooLargeMessage(qint64 maximum)
{
    return platform::localizedString("The update information is larger than %1 bytes.").arg(maximum);
}

} // namespace

// The members up to allowPlainHttp are settings that survive cancel(); those from generation on
// serve the current fetch.
struct SignedFeedFetcher::State {
    QPointer<QNetworkAccessManager> manager;
    std::unique_ptr<QNetworkAccessManager> ownManager;
    QByteArray testKey;
    bool allowPlainHttp = false;

    // The fetch under way; each fetch has its own generation so that late
    // signals of a cancelled one are ignored.
    quint64 generation = 0;
    bool fetching = false;
    Completion completion;
    Limits limits;
    QUrl url;
    // The feed's bytes, kept while the signature is downloaded because verifying needs both.
    QByteArray body;
    // The status of the feed request, 0 until it answers. The signature request does not change
    // it, so results report the feed's status.
    int httpStatus = 0;
    QPointer<QNetworkReply> reply;
    // Covers feed and signature together: it is started once in fetch and not again for the second
    // request.
    QTimer deadline;
};

SignedFeedFetcher::SignedFeedFetcher(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>())
{
    m_state->deadline.setSingleShot(true);
}

SignedFeedFetcher::~SignedFeedFetcher()
{
    cancel();
}

bool SignedFeedFetcher::isFetching() const
{
    return m_state->fetching;
}

// Ends the fetch without a result: the completion is dropped, not called. Raising the generation
// makes callbacks that are already queued return without doing anything.
void SignedFeedFetcher::cancel()
{
    State& state = *m_state;
    ++state.generation;
    state.fetching = false;
    state.completion = nullptr;
    state.deadline.stop();
    state.deadline.disconnect();
    if (QNetworkReply* reply = state.reply.data()) {
        state.reply = nullptr;
        // Cut before abort(), which emits finished synchronously; otherwise the finished handler
        // would be entered in the middle of cancel().
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// An empty array brings the compiled key back into use.
void SignedFeedFetcher::setPublicKeyForTesting(const QByteArray& publicKey)
{
    m_state->testKey = publicKey;
}

// The manager is not owned. With null, or once it has been deleted, networkAccessManager falls
// back on its own.
void SignedFeedFetcher::setNetworkAccessManagerForTesting(QNetworkAccessManager* manager)
{
    m_state->manager = manager;
}

void SignedFeedFetcher::setAllowPlainHttpForTesting(bool allow)
{
    m_state->allowPlainHttp = allow;
}

QByteArray SignedFeedFetcher::compiledPublicKey()
{
    return QByteArray(reinterpret_cast<const char*>(kPublicKey.data()), qsizetype(kPublicKey.size()));
}

// Checks a detached Ed25519 signature over the exact bytes of body. A key of the wrong length,
// undecodable text or a signature of the wrong size gives false, just as a mismatch does.
bool SignedFeedFetcher::verifySignature(const QByteArray& body, const QByteArray& signature,
                                        const QByteArray& publicKey)
{
    if (!sodiumReady() || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    QByteArray raw = signature;
    // 64 bytes are taken as the raw signature. The base64 text of one has 88 characters, so the
    // forms cannot be confused: 88 characters and a line feed make 89 bytes, which are trimmed and
    // decoded to 64.
    if (raw.size() != crypto_sign_BYTES) {
        const auto decoded =
            QByteArray::fromBase64Encoding(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return false;
        raw = *decoded;
    }
    // Valid base64 can still decode to another length, and the libsodium call takes no signature
    // length, so the size must be right before it.
    if (raw.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(raw.constData()),
                                       reinterpret_cast<const unsigned char*>(body.constData()),
                                       static_cast<unsigned long long>(body.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData()))
        == 0;
}

// Starts a fetch and drops one still running, whose completion is then never called. The outcome,
// good or bad, comes through completion, at most once.
void SignedFeedFetcher::fetch(const QUrl& url, bool trustedLocal, const Limits& limits, Completion completion)
{
    // Has to come before the fields are set, as it clears the completion, and before the
    // generation is copied, as it raises it.
    cancel();
    State& state = *m_state;
    state.fetching = true;
    state.completion = std::move(completion);
    state.limits = limits;
    state.url = url;
    state.body.clear();
    state.httpStatus = 0;
    const quint64 generation = state.generation;

    // Every answer comes on a later turn, also the ones known at once.
    const auto finishLater = [this, generation](FeedFetchResult result) {
        // With this as context, a pending result is dropped if the fetcher is destroyed; the
        // generation check drops it if the fetch was cancelled or replaced in the meantime.
        QTimer::singleShot(0, this, [this, generation, result] {
            if (m_state->generation != generation)
                return;
            finish(result);
        });
    };

    if (url.isLocalFile()) {
        if (!trustedLocal) {
            finishLater({false, {}, platform::localizedString("Update information is read from a local file only "
                                                              "when the environment names it."), 0});
            return;
        }
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            finishLater({false, {}, platform::localizedString("The update information file %1 could not be read.")
                                        .arg(path), 0});
            return;
        }
        // One byte more than allowed is asked for, so an oversized file shows without being read
        // whole: with a limit of 100, a result of 101 bytes means too large, and exactly 100
        // passes.
        const QByteArray body = file.read(limits.maximumBytes + 1);
        if (body.size() > limits.maximumBytes) {
            finishLater({false, {}, tooLargeMessage(limits.maximumBytes), 0});
            return;
        }
        finishLater({true, body, QString(), 0});
        return;
    }

    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    const bool plainAllowed = scheme == QLatin1String("http") && state.allowPlainHttp;
    // Plain http gets through only with the testing switch on, and a URL without a host is refused
    // under either scheme.
    if (!url.isValid() || url.host().isEmpty() || (!secure && !plainAllowed)) {
        finishLater({false, {}, platform::localizedString("Update information is only fetched over https."), 0});
        return;
    }

    state.deadline.disconnect();
    connect(&state.deadline, &QTimer::timeout, this, [this, generation] {
        if (m_state->generation != generation)
            return;
        finish({false, {}, platform::localizedString("The update server did not answer in time."),
                m_state->httpStatus});
    });
    state.deadline.start(std::max(1, limits.timeoutMilliseconds));
    startRequest(url, limits.maximumBytes, generation, false);
}

QNetworkAccessManager* SignedFeedFetcher::networkAccessManager()
{
    State& state = *m_state;
    if (state.manager)
        return state.manager;
    if (!state.ownManager) {
        // No cache is set, and each request keeps cookies out of it.
        state.ownManager = std::make_unique<QNetworkAccessManager>();
        state.ownManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return state.ownManager.get();
}

// Sends one GET, for the feed or, with signature true, for its signature. The generation is handed
// on from fetch, so both requests belong to the same fetch.
void SignedFeedFetcher::startRequest(const QUrl& url, qint64 maximumBytes, quint64 generation, bool signature)
{
    State& state = *m_state;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Set on the request as well, since a manager given for testing may have another policy.
    // Redirects from https to http are not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // Keeps the value between 1 and 15000: a limit of 60000 gives 15000, 5000 stays, and 0 becomes
    // 1, because Qt takes 0 as no timeout at all.
    request.setTransferTimeout(std::min(kInactivityTimeoutMilliseconds, std::max(1, state.limits.timeoutMilliseconds)));
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Tavlo/%1").arg(hvcore::applicationVersion()));

    QNetworkReply* reply = networkAccessManager()->get(request);
    state.reply = reply;
    // Shared by the handlers below. It is set before abort(), because finished runs inside that
    // call and must report the size, not an aborted transfer.
    const auto tooLarge = std::make_shared<bool>(false);
    const auto abortWhenTooLarge = [this, reply, tooLarge, maximumBytes, generation](qint64 received) {
        if (m_state->generation != generation || received <= maximumBytes || *tooLarge)
            return;
        *tooLarge = true;
        reply->abort();
    };
    // A declared length over the limit ends the transfer early. downloadProgress counts what
    // really arrives, for replies that declare no length or too small a one.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, abortWhenTooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            abortWhenTooLarge(length.toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [abortWhenTooLarge](qint64 received, qint64) { abortWhenTooLarge(received); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, tooLarge, maximumBytes, generation, signature] {
        // Comes before the generation check so that an outdated reply is released too, and is
        // deferred because the reply is still emitting its signal.
        reply->deleteLater();
        if (m_state->generation != generation)
            return;
        m_state->reply = nullptr;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // 0 stands for no HTTP answer at all, such as a failed connection; the status test below
        // lets it pass and the error test handles it.
        const int code = status.isValid() ? status.toInt() : 0;
        if (!signature)
            m_state->httpStatus = code;
        const QByteArray data = *tooLarge ? QByteArray() : reply->read(maximumBytes + 1);
        if (*tooLarge || data.size() > maximumBytes) {
            finish({false, {}, signature ? platform::localizedString("The update information is not signed correctly.")
                                         : tooLargeMessage(maximumBytes),
                    m_state->httpStatus});
            return;
        }
        // Tested before error(), since Qt also reports a status like 404 as an error, and this way
        // the message can name the code.
        if (code != 0 && (code < 200 || code > 299)) {
            finish({false, {},
                    signature ? platform::localizedString("The update information's signature could not be downloaded.")
                              : platform::localizedString("The update server returned HTTP %1.").arg(code),
                    m_state->httpStatus});
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            const QString reason = reply->errorString();
            finish({false, {},
                    signature ? platform::localizedString("The update information's signature could not be downloaded.")
                              : (reason.isEmpty() ? platform::localizedString("Unable to download update information.")
                                                  : reason),
                    m_state->httpStatus});
            return;
        }
        // First pass: the feed is kept but not yet reported, and the second request goes out under
        // the same generation and the running deadline.
        if (!signature) {
            m_state->body = data;
            startRequest(signatureURL(m_state->url), kMaximumSignatureBytes, generation, true);
            return;
        }
        const QByteArray key = m_state->testKey.isEmpty() ? compiledPublicKey() : m_state->testKey;
        if (!verifySignature(m_state->body, data, key)) {
            platform::logLine(QStringLiteral("Updates"),
                              QStringLiteral("Refused the feed at %1: its signature does not match")
                                  .arg(m_state->url.toDisplayString()));
            finish({false, {}, platform::localizedString("The update information is not signed correctly."),
                    m_state->httpStatus});
            return;
        }
        finish({true, m_state->body, QString(), m_state->httpStatus});
    });
}

// The one way a result gets out. Clearing the state first means isFetching() is false when the
// completion runs, and the completion may start a new fetch without having it cancelled here.
void SignedFeedFetcher::finish(const FeedFetchResult& result)
{
    // Moved out beforehand, since cancel() would clear it.
    const Completion completion = std::move(m_state->completion);
    cancel();
    if (completion)
        completion(result);
}

} // namespace app::updates
