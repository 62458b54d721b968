/*
 * Turns the commands of the Help menu into web addresses and opens them in the browser. Each
 * action passes its own name to helpAddressForAction(), which builds a documentation page, a page
 * of the maker's site or an address from the settings, and openHelpAddress() opens the result or
 * reports the failure. Both ends share one convention: nullopt means an unknown action and an
 * empty QUrl a known one without an address, and neither opens anything.
 */
#include "app/AppDelegate.h"

#include "hvcore/Alerts.h"
#include "hvcore/Constants.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/TXGlobals.h"

#include <QDesktopServices>
#include <QHash>
#include <QWidget>

namespace app {

namespace {

// The maker's pages that have no address of their own: each is a setting,
// empty until someone gives it one, and its command stays disabled so long.
const QHash<QString, QString>& webAddressKeys()
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("gotoQuenfarBlog:"), QStringLiteral("Quenfar Blog URL")},
        {QStringLiteral("gotoQuenfarForums:"), QStringLiteral("Quenfar Forums URL")},
        {QStringLiteral("subscribeToMailingList:"), QStringLiteral("Quenfar Mailing List URL")},
        {QStringLiteral("gotoQuenfarOnFacebook:"), QStringLiteral("Quenfar Facebook URL")},
        {QStringLiteral("gotoQuenfarOnTwitter:"), QStringLiteral("Quenfar Twitter URL")},
        {QStringLiteral("gotoQuenfarOnThreads:"), QStringLiteral("Quenfar Threads URL")},
        {QStringLiteral("gotoQuenfarOnMastodon:"), QStringLiteral("Quenfar Mastodon URL")},
        {QStringLiteral("gotoQuenfarOnBluesky:"), QStringLiteral("Quenfar Bluesky URL")},
    };
    return keys;
}

// Only a web page: the desktop would hand other schemes (files, launchers)
// to programs that run them.
QUrl webAddressSetting(const QString& key)
{
    const QUrl url(platform::UserDefaults::standardUserDefaults().stringForKey(key).trimmed(), QUrl::StrictMode);
    // An unset, malformed or plain http address ends up as the same empty QUrl, which
    // openHelpAddress() passes over silently.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return QUrl();
    return url;
}

// The path is appended as it is: "/a/" and "b" give "/a/b", while "/a" and "b" would give "/ab".
// The base must therefore end with a slash when the path does not start with one.
QUrl withPathAppended(const QUrl& base, const QString& path)
{
    QUrl url = base;
    url.setPath(base.path() + path);
    return url;
}

QUrl documentationPage(const QString& path)
{
    return withPathAppended(tavlocore::TXGlobals::docsURL(), path);
}

QUrl sitePage(const QString& path)
{
    return QUrl(hvcore::quenfarSecureHomeURL() + path);
}

// A menu item carries its anchor as represented object, a widget as object name. The name is
// percent-decoded, so "page%23section" becomes "page#section". Null or any other sender gives an
// empty anchor, which leads to the start page of the documentation.
QString anchorOfSender(QObject* sender)
{
    if (const auto* item = qobject_cast<platform::MenuItem*>(sender))
        return item->representedObject().toString();
    if (qobject_cast<QWidget*>(sender))
        return QUrl::fromPercentEncoding(sender->objectName().toUtf8());
    return QString();
}

// "page#section" gives the page's folder address with the section as fragment.
QUrl documentationAddressForAnchor(const QString& anchor)
{
    if (anchor.isEmpty())
        return tavlocore::TXGlobals::docsURL();
    // "/editing/#tables" gives the page "editing", then the path "editing/" and the fragment
    // "tables". Slashes are stripped at both ends first, so exactly one is added back whether or
    // not the anchor had any.
    QString page = anchor.section(QLatin1Char('#'), 0, 0);
    while (page.startsWith(QLatin1Char('/')))
        page.remove(0, 1);
    while (page.endsWith(QLatin1Char('/')))
        page.chop(1);
    // An anchor such as "#tables" has no page part; it stays on the start page, and no lone slash
    // is appended.
    QUrl url = documentationPage(page.isEmpty() ? QString() : page + QLatin1Char('/'));
    // Everything behind the first "#" becomes the fragment, further "#" signs included.
    if (anchor.contains(QLatin1Char('#')))
        url.setFragment(anchor.section(QLatin1Char('#'), 1));
    return url;
}

void openHelpAddress(const std::optional<QUrl>& address)
{
    if (!address || address->isEmpty())
        return;
    // openUrl() tells whether the desktop accepted the address, not whether the page loads, so the
    // alert covers the first case only.
    if (QDesktopServices::openUrl(*address))
        return;
    platform::logLine(QStringLiteral("Help"), QStringLiteral("Unable to open %1").arg(address->toString()));
    hvcore::HVRunWarningAlert(platform::localizedString("Cannot Open Web Page"),
                              platform::localizedString("Tavlo could not open %@ in your web browser.")
                                  .replace(QLatin1String("%@"), address->toString()));
}

} // namespace

// The names are compared with their trailing colon, exactly as the actions below spell them.
// Callers should keep nullopt and an empty QUrl apart, since the second still identifies a help
// command. The sender matters for "showDocumentation:" alone.
std::optional<QUrl> AppDelegate::helpAddressForAction(const QString& action, QObject* sender)
{
    if (action == QLatin1String("showDocumentation:"))
        return documentationAddressForAnchor(anchorOfSender(sender));
    if (action == QLatin1String("showKeyboardShortcuts:"))
        return documentationPage(QStringLiteral("keyboard-shortcuts"));
    if (action == QLatin1String("showAdvancedPreferences:"))
        return documentationPage(QStringLiteral("advanced-settings"));
    if (action == QLatin1String("showFeatures:"))
        return documentationPage(QStringLiteral("features"));
    if (action == QLatin1String("showVideoTutorials:"))
        return sitePage(QStringLiteral("videos"));
    if (action == QLatin1String("showCommunityCenter:"))
        return sitePage(QStringLiteral("tavlo/community/"));
    if (action == QLatin1String("learnAboutSnipora:"))
        return sitePage(QStringLiteral("snipora"));
    if (const auto key = webAddressKeys().constFind(action); key != webAddressKeys().constEnd())
        return webAddressSetting(key.value());
    return std::nullopt;
}

void AppDelegate::performActionForItem(const QString& text)
{
    if (text.isEmpty()) {
        showDocumentation(nullptr);
        return;
    }
    // The search text is encoded so that a "&" or "#" in it stays part of the query. Empty text
    // has already gone to the start page.
    openHelpAddress(QUrl(tavlocore::TXGlobals::docsURL().toString() + QStringLiteral("?q=")
                         + hvcore::percentEncodeQuery(text)));
}

bool AppDelegate::alertShowHelp(const QString& helpAnchor)
{
    // The anchor ("page#section") goes the way of a Help menu item's.
    platform::MenuItem item;
    // The item can live on the stack because showDocumentation() reads the anchor before it
    // returns. The answer is true even if the page could not be opened.
    item.setRepresentedObject(helpAnchor);
    showDocumentation(&item);
    return true;
}

void AppDelegate::showDocumentation(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("showDocumentation:"), sender));
}

void AppDelegate::showKeyboardShortcuts(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("showKeyboardShortcuts:"), sender));
}

void AppDelegate::showAdvancedPreferences(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("showAdvancedPreferences:"), sender));
}

void AppDelegate::showFeatures(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("showFeatures:"), sender));
}

void AppDelegate::showVideoTutorials(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("showVideoTutorials:"), sender));
}

void AppDelegate::showCommunityCenter(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("showCommunityCenter:"), sender));
}

void AppDelegate::learnAboutSnipora(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("learnAboutSnipora:"), sender));
}

// This command and those after it take their address from the settings through webAddressKeys(). A
// new one needs its name spelled alike in that table and in its action; a mismatch yields nullopt,
// and the command does nothing without any message.
void AppDelegate::gotoQuenfarBlog(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("gotoQuenfarBlog:"), sender));
}

void AppDelegate::gotoQuenfarForums(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("gotoQuenfarForums:"), sender));
}

void AppDelegate::subscribeToMailingList(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("subscribeToMailingList:"), sender));
}

void AppDelegate::gotoQuenfarOnFacebook(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("gotoQuenfarOnFacebook:"), sender));
}

void AppDelegate::gotoQuenfarOnTwitter(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("gotoQuenfarOnTwitter:"), sender));
}

void AppDelegate::gotoQuenfarOnThreads(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("gotoQuenfarOnThreads:"), sender));
}

void AppDelegate::gotoQuenfarOnMastodon(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("gotoQuenfarOnMastodon:"), sender));
}

void AppDelegate::gotoQuenfarOnBluesky(QObject* sender)
{
    openHelpAddress(helpAddressForAction(QStringLiteral("gotoQuenfarOnBluesky:"), sender));
}

} // namespace app
