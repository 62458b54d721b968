/*
 * Supplies the web base address and registers the default settings it rests on. The reader
 * registers first, then takes the setting and puts the built-in default in place of an unsuitable
 * value.
 */
#include "hvcore/Constants.h"

#include "hvcore/Renderers.h"
#include "platform/UserDefaults.h"

#include <QUrl>
#include <QVariantMap>

#include <mutex>
#include <utility>

namespace hvcore {

void registerFrameworkDefaults()
{
    // Threads arriving during the first run wait in call_once() until it is done, so each caller
    // returns with the defaults in place.
    static std::once_flag once;
    std::call_once(once, [] {
        const std::pair<const char*, const char*> defaults[] = {
            {kQuenfarSecureHomeURLDefaultsKey, kQuenfarSecureHomeURLDefault},
            {kMathjaxURLStringDefaultsKey, kMathjaxURLStringDefault},
            {kMermaidURLStringDefaultsKey, kMermaidURLStringDefault},
            {kHighlightURLStringDefaultsKey, kHighlightURLStringDefault},
        };
        auto& userDefaults = platform::UserDefaults::standardUserDefaults();
        // A key the application registered itself keeps its registration.
        QVariantMap missing;
        for (const auto& [key, value] : defaults) {
            const QString name = QString::fromLatin1(key);
            if (!userDefaults.objectForKey(name).isValid())
                missing.insert(name, QString::fromLatin1(value));
        }
        if (!missing.isEmpty())
            userDefaults.registerDefaults(missing);
    });
}

// The setting is read anew on each call, so a change shows at the next one.
QString quenfarSecureHomeURL()
{
    registerFrameworkDefaults();
    const QString fallback = QString::fromLatin1(kQuenfarSecureHomeURLDefault);
    QString address = platform::UserDefaults::standardUserDefaults()
                          .stringForKeyWithDefault(QString::fromLatin1(kQuenfarSecureHomeURLDefaultsKey),
                                                   fallback)
                          .trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // A query or fragment is refused because callers append paths, which would then land inside it
    // instead of in the path.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        address = fallback;
    // Applied after the fallback choice, so both sources get the slash; a setting ending in
    // "/base" becomes "/base/".
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

} // namespace hvcore
