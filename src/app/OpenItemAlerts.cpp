/*
 * Builds the text that alerts use for a URL and shows the warning for an item that cannot be
 * found, shortening long text before it goes into the message.
 */
#include "app/OpenItemAlerts.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"

namespace app {

namespace {

constexpr qsizetype kMaximumShownCharacters = 240;

} // namespace

QString displayTextForURL(const QUrl& url)
{
    const QString text = url.isLocalFile() ? hvcore::friendlyPath(url.toLocalFile()) : url.toDisplayString();
    if (text.size() <= kMaximumShownCharacters)
        return text;
    qsizetype head = kMaximumShownCharacters / 2;
    // With 300 units, head is 120 and tail is 180, so 120 units stay on each side and the result
    // is 241 long with the ellipsis.
    qsizetype tail = text.size() - kMaximumShownCharacters / 2;
    // A cut never splits a character written as two UTF-16 units.
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

QString cannotOpenItemTitle()
{
    return platform::localizedString("Cannot Open Item");
}

void alertItemNotFound(const QUrl& url)
{
    hvcore::HVRunWarningAlert(cannotOpenItemTitle(),
                              platform::localizedString("Tavlo cannot find “%1”.").arg(displayTextForURL(url)));
}

} // namespace app
