#pragma once

#include "app/updates/SignedFeedFetcher.h"
#include "app/updates/UpdateFeed.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace app::updates {

// User defaults the check reads.
inline const QString kCheckForUpdatesKey = QStringLiteral("Check For Updates");
inline const QString kAppcastEarlyAccessKey = QStringLiteral("Appcast Early Access");
// The site the feeds lie under; empty until the project publishes one.
inline const QString kAppcastSiteURLKey = QStringLiteral("Tavlo Appcast Site URL");
// Another feed address, or a local file, for this run only.
inline constexpr char kAppcastURLEnvironmentVariable[] = "TAVLO_APPCAST_URL";

// Tells whether a newer Tavlo exists; installs nothing. One check at a time,
// main thread; the answer comes later.
class UpdateChecker : public QObject {
    Q_OBJECT
public:
    enum class Outcome { NoFeedAddress, Failed, UpToDate, UpdateAvailable };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString message;
        std::optional<UpdateRelease> release;
    };
    using Completion = std::function<void(const Result& result)>;

    explicit UpdateChecker(QObject* parent = nullptr);

    // Each major version has a feed of its own under the site.
    static QString feedURLStringForSiteMajorVersion(const QString& site, unsigned major);
    struct FeedAddress {
        QUrl url;
        bool fromEnvironment = false;
    };
    // The environment's address, else the site's feed of the running major
    // version; an empty url when neither is set.
    static FeedAddress feedAddress();

    void checkForUpdates(Completion completion);
    bool isChecking() const { return m_checking; }

    SignedFeedFetcher& fetcher() { return m_fetcher; }

signals:
    void checkingChanged(bool checking);

private:
    void finish(const Result& result);

    SignedFeedFetcher m_fetcher;
    Completion m_completion;
    bool m_checking = false;
};

} // namespace app::updates
