/*
 * Runs one update check from address to answer: picks the feed's address, has the fetcher bring
 * the checked bytes, reads them as a feed and compares builds with the running one. A check lasts
 * from the moment checkForUpdates sets m_checking until finish clears it, and each way out of a
 * started check goes through finish. A failed fetch or an unreadable feed ends as Failed with a
 * message; the other fetched outcomes carry an empty message.
 */
#include "app/updates/UpdateChecker.h"

#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QDir>

namespace app::updates {

UpdateChecker::UpdateChecker(QObject* parent)
    : QObject(parent)
{
}

QString UpdateChecker::feedURLStringForSiteMajorVersion(const QString& site, unsigned major)
{
    // The site may be given with or without its last slash: "S" and "S/" with major 3 both give
    // "S/tavlo/appcasts/Tavlo3.xml". A blank site gives a null string, not a path without a host.
    QString base = site.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QStringLiteral("%1tavlo/appcasts/Tavlo%2.xml").arg(base).arg(major);
}

UpdateChecker::FeedAddress UpdateChecker::feedAddress()
{
    // The environment wins over the stored site, and only this branch returns true, which fetch
    // receives as trustedLocal. Only an absolute path becomes a file address; a relative one is
    // parsed as a URL as it stands.
    const QString environment = qEnvironmentVariable(kAppcastURLEnvironmentVariable).trimmed();
    if (!environment.isEmpty()) {
        const QUrl url = QDir::isAbsolutePath(environment) ? QUrl::fromLocalFile(environment) : QUrl(environment);
        return {url, true};
    }
    const QString site = platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(kAppcastSiteURLKey, {});
    return {QUrl(feedURLStringForSiteMajorVersion(site, hvcore::majorVersion())), false};
}

void UpdateChecker::checkForUpdates(Completion completion)
{
    // A call made while a check runs is dropped, and its completion is never called.
    if (m_checking)
        return;
    // Both members are set before the signal, so a slot that asks isChecking sees true and one
    // that calls checkForUpdates again stops at the guard above.
    m_completion = std::move(completion);
    m_checking = true;
    emit checkingChanged(true);

    const FeedAddress address = feedAddress();
    if (address.url.isEmpty()) {
        // Answered on a later turn like every other outcome.
        QMetaObject::invokeMethod(
            this,
            [this] {
                finish({Outcome::NoFeedAddress,
                        platform::localizedString("No update feed address is set, so Tavlo cannot look for a newer "
                                                  "version. Set one under \"Tavlo Appcast Site URL\" with Tavlo › "
                                                  "Change Advanced Setting…."),
                        std::nullopt});
            },
            Qt::QueuedConnection);
        return;
    }
    m_fetcher.fetch(address.url, address.fromEnvironment, SignedFeedFetcher::Limits(),
                    [this](const FeedFetchResult& fetched) {
                        if (!fetched.ok) {
                            finish({Outcome::Failed, fetched.error, std::nullopt});
                            return;
                        }
                        const UpdateFeedReading reading = readUpdateFeed(fetched.body);
                        // An empty list is still a reading: a feed that names no release ends as
                        // UpToDate, not as Failed.
                        if (!reading.releases) {
                            finish({Outcome::Failed, reading.error, std::nullopt});
                            return;
                        }
                        const bool earlyAccess = platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
                            kAppcastEarlyAccessKey, false);
                        const qint64 running = hvcore::applicationBundleVersion().toLongLong();
                        const std::optional<UpdateRelease> newest =
                            newestReleaseAfterBuild(*reading.releases, running, earlyAccess);
                        finish({newest ? Outcome::UpdateAvailable : Outcome::UpToDate, QString(), newest});
                    });
}

void UpdateChecker::finish(const Result& result)
{
    // The completion is taken out and the state reset before anyone is told, so a slot or the
    // completion itself may start the next check without this one overwriting it. A moved-from
    // std::function has no specified content, hence the explicit nullptr.
    const Completion completion = std::move(m_completion);
    m_completion = nullptr;
    m_checking = false;
    emit checkingChanged(false);
    if (completion)
        completion(result);
}

} // namespace app::updates
