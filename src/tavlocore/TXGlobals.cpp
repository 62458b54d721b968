/*
 * Picks the configured documentation address or the built-in one, then normalises its end.
 */
#include "tavlocore/TXGlobals.h"

#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/UserDefaults.h"

namespace tavlocore {

QUrl TXGlobals::docsURL()
{
    QString address =
        platform::UserDefaults::standardUserDefaults().stringForKey(kTXGlobalsDocumentationURLKey).trimmed();
    const QUrl configured(address, QUrl::StrictMode);
    if (!configured.isValid() || configured.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || configured.host().isEmpty() || configured.hasQuery() || configured.hasFragment())
        address = QStringLiteral("%1tavlo/docs/%2/").arg(hvcore::quenfarSecureHomeURL()).arg(hvcore::majorVersion());
    // Relative page names replace whatever follows the last slash: without this, a page resolved
    // against "docs/2" would lose the "2".
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return QUrl(address);
}

} // namespace tavlocore
