#include "app/updates/SignedFeedFetcher.h"

#include <QTimer>

// Being written.
namespace app::updates {
struct SignedFeedFetcher::State {};
SignedFeedFetcher::SignedFeedFetcher(QObject* parent) : QObject(parent), m_state(std::make_unique<State>()) {}
SignedFeedFetcher::~SignedFeedFetcher() = default;
void SignedFeedFetcher::fetch(const QUrl&, bool, const Limits&, Completion completion)
{
    QTimer::singleShot(0, this, [completion] { if (completion) completion({false, {}, QStringLiteral("not built")}); });
}
bool SignedFeedFetcher::isFetching() const { return false; }
void SignedFeedFetcher::cancel() {}
bool SignedFeedFetcher::verifySignature(const QByteArray&, const QByteArray&, const QByteArray&) { return false; }
QByteArray SignedFeedFetcher::compiledPublicKey() { return {}; }
void SignedFeedFetcher::setPublicKeyForTesting(const QByteArray&) {}
void SignedFeedFetcher::setNetworkAccessManagerForTesting(QNetworkAccessManager*) {}
void SignedFeedFetcher::setAllowPlainHttpForTesting(bool) {}
} // namespace app::updates
