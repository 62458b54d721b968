// Recommending Tavlo, reviews, feedback and support questions: each builds
// an address and hands it to the desktop.
#include "app/AppDelegate.h"

#include "app/DesktopAddresses.h"
#include "hvcore/Constants.h"
#include "hvcore/HVSystem.h"
#include "hvcore/TextHelpers.h"
#include "hvcore/Version.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QRegularExpression>

namespace app {

namespace {

const QString kMakerName = QStringLiteral("Quenfar");
const QString kTwitterAddress = QStringLiteral("https://twitter.com/");
const QString kFacebookAddress = QStringLiteral("https://www.facebook.com/");

QString productLabel()
{
    return hvcore::applicationName();
}

QString encoded(const QString& text)
{
    return hvcore::percentEncodeQuery(text);
}

// The product's web page from the settings, or empty: only a web address
// with a host is put into links and mails.
QString productWebAddress()
{
    const QString text = platform::UserDefaults::standardUserDefaults().stringForKey(kTavloWebPageURLKey).trimmed();
    const QUrl url(text, QUrl::StrictMode);
    // A setting with another scheme or without a host is treated like an unset one. Comparing with
    // lower-case names is enough, as QUrl stores the scheme in lower case.
    const bool web = url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
                     && !url.host().isEmpty();
    return web ? url.toString(QUrl::FullyEncoded) : QString();
}

// The support address from the settings, or empty: a plain address, so that
// nothing in it can add fields to the mail.
QString supportMailAddress()
{
    // The pattern must cover the whole text. A "?" or "&" behind the domain makes the match fail,
    // and so does a domain without a dot. Blanks around the setting are trimmed first and do no
    // harm.
    static const QRegularExpression plainAddress(
        QStringLiteral(R"(^[A-Za-z0-9._+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$)"));
    const QString text =
        platform::UserDefaults::standardUserDefaults().stringForKey(kQuenfarSupportMailAddressKey).trimmed();
    return plainAddress.match(text).hasMatch() ? text : QString();
}

// Every field is encoded, the system's own texts too: they come from files
// of the system and may hold "&" or "#".
QUrl formAddress(const QString& form)
{
    // All values go into one arg() call, which replaces the place markers in a single pass.
    // Encoded values can contain text such as "%2F", which a chain of arg() calls could take for
    // the marker %2. The form name follows the home address directly, with no slash put between
    // them.
    const QString address = QStringLiteral("%1%2/?p=%3&v=%4&e=&c=%5&m=%6")
                                .arg(hvcore::quenfarSecureHomeURL(), form, encoded(productLabel()),
                                     encoded(hvcore::applicationVersion()),
                                     encoded(hvcore::HVSystem::systemDescription()),
                                     encoded(hvcore::currentOSVersion()));
    return QUrl(address, QUrl::StrictMode);
}

QUrl mailAddress(const QString& recipient, const QString& subject, const QString& body)
{
    // One arg() call again, for the same reason as in formAddress(). The recipient goes in
    // unencoded, so callers pass either nothing or an address that supportMailAddress() has
    // accepted.
    return QUrl(QStringLiteral("mailto:%1?subject=%2&body=%3").arg(recipient, encoded(subject), encoded(body)),
                QUrl::StrictMode);
}

} // namespace

void AppDelegate::tellFriendViaMail(QObject*)
{
    // The test that disables the menu item is made here again, so a call that does not come from
    // the menu opens nothing either.
    const QString web = productWebAddress();
    if (web.isEmpty())
        return;
    const QString product = productLabel();
    // A mail link carries plain text only.
    const QString body = platform::localizedString("I recommend that you check out") + u' ' + product
                         + platform::localizedString(", a remarkable note taking, mind mapping, brainstorming, and "
                                                     "task management app for the Mac:")
                         + QStringLiteral("\n\n") + product + u'\n' + kMakerName + u'\n' + web;
    // With no recipient the link starts "mailto:?subject=", and the user picks the friend in the
    // mail program.
    openAddressOnDesktop(mailAddress(QString(), platform::localizedString("Check out Quenfar Tavlo"), body));
}

void AppDelegate::tellFriendViaTwitter(QObject*)
{
    // The page address becomes the value of a query field, so it is encoded once more as a whole.
    // Otherwise a "&" in it would end the field early.
    const QString web = productWebAddress();
    if (!web.isEmpty())
        openAddressOnDesktop(QUrl(kTwitterAddress + QStringLiteral("intent/tweet?url=") + encoded(web),
                                  QUrl::StrictMode));
}

void AppDelegate::tellFriendViaFacebook(QObject*)
{
    const QString web = productWebAddress();
    if (!web.isEmpty())
        openAddressOnDesktop(QUrl(kFacebookAddress + QStringLiteral("sharer.php?u=") + encoded(web), QUrl::StrictMode));
}

void AppDelegate::submitReview(QObject*)
{
    openAddressOnDesktop(formAddress(QStringLiteral("review")));
}

void AppDelegate::sendFeedback(QObject*)
{
    openAddressOnDesktop(formAddress(QStringLiteral("feedback")));
}

void AppDelegate::askQuenfarSupport(QObject*)
{
    const QString recipient = supportMailAddress();
    if (recipient.isEmpty())
        return;
    // For version 2.1 the subject reads as the product name followed by "2.1 Support Question!",
    // with the last words localized.
    const QString subject = QStringLiteral("%1 %2 %3!").arg(productLabel(), hvcore::applicationVersion(),
                                                            platform::localizedString("Support Question"));
    // The body starts with the system description, and the line breaks after it leave room for the
    // question.
    openAddressOnDesktop(mailAddress(recipient, subject, hvcore::HVSystem::systemDescription() + QStringLiteral("\n\n\n")));
}

// Gives three answers: true or false enables or disables a command handled here, while nullopt
// means that the action is not one of these and has to be judged elsewhere. The item is
// dereferenced at once and must not be null. The conditions match those the actions test
// themselves, so an enabled sharing or support item has an address to work with.
std::optional<bool> AppDelegate::validateWelcomeAndFeedbackItem(const platform::MenuItem* item) const
{
    const QString action = item->action();
    if (action == QLatin1String("openWelcomeToTavlo:"))
        return canOpenWelcomeToTavlo();
    if (action == QLatin1String("tellFriendViaMail:") || action == QLatin1String("tellFriendViaTwitter:")
        || action == QLatin1String("tellFriendViaFacebook:"))
        return !productWebAddress().isEmpty();
    if (action == QLatin1String("askQuenfarSupport:"))
        return !supportMailAddress().isEmpty();
    if (action == QLatin1String("submitReview:") || action == QLatin1String("sendFeedback:"))
        return true;
    return std::nullopt;
}

} // namespace app
