// Where an opened figure's link or file goes outside the canvas.
#include "canvas/commands/FigureOpeningApplications.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"

#include "hvcore/HVICal.h"
#include "hvcore/TextHelpers.h"
#include "platform/Contacts.h"
#include "platform/OpenWithApplications.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

namespace canvas {

using namespace tavlocore;

namespace {

// A folder holding a directory of this name is taken as the root of a vault.
const QString kNotesVaultMarker = QStringLiteral(".obsidian");
const QString kNotesVaultScheme = QStringLiteral("obsidian");
const QString kAddressBookIdentifierPrefix = QStringLiteral("X-ABUID:");

// Expects text that is percent-encoded already; strict parsing gives an invalid URL for a
// malformed one instead of mending it.
QUrl applicationLink(const QString& text)
{
    return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

QUrl addressBookURL(const QString& identifier)
{
    return QUrl(QStringLiteral("addressbook://%1").arg(identifier));
}

// The identifier a card keeps of its person in the address book it came
// from; empty for none.
QString addressBookIdentifierOfCard(const QByteArray& data)
{
    // Latin-1 turns each byte into one character, so no byte sequence fails to decode, and the
    // prefix looked for is plain ASCII.
    const QString text = QString::fromLatin1(data);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Lines may end in "\r\n"; a "\r" left on would become part of the identifier.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The first such line counts, and its escaped colons are undone: "X-ABUID:12\:P" gives
        // "12:P".
        if (line.startsWith(kAddressBookIdentifierPrefix))
            return line.mid(kAddressBookIdentifierPrefix.size()).toString().replace(QLatin1String("\\:"),
                                                                                    QLatin1String(":"));
    }
    return QString();
}

// The card's person in the address book: by the identifier the card keeps,
// else every contact of the default container that shares one of the card's
// addresses. False when it opened nothing.
bool openContactCard(CanvasHost& host, const QString& path)
{
    QByteArray data;
    if (!readBoundedFile(path, platform::ContactVCardSerialization::kMaximumDataSize, data, nullptr))
        return false;
    const QList<platform::Contact> cards = platform::ContactVCardSerialization::contactsWithData(data);
    if (cards.isEmpty())
        return false;
    // A card without an identifier ends here, before the store is asked, so the search by address
    // serves cards whose identifier is not found.
    const QString identifier = addressBookIdentifierOfCard(data);
    if (identifier.isEmpty())
        return false;
    const platform::ContactStore* store = host.contactStore();
    if (!store)
        return false;
    if (store->unifiedContactWithIdentifier(identifier))
        return host.openApplicationLink(addressBookURL(identifier));
    // The addresses come from the first card of the file and must match exactly, letter case
    // included.
    const QStringList addresses = cards.front().emailAddresses;
    bool opened = false;
    for (const platform::Contact& contact : store->contactsInDefaultContainer()) {
        for (const QString& address : contact.emailAddresses) {
            if (addresses.contains(address)) {
                opened = host.openApplicationLink(addressBookURL(contact.identifier));
                // One shared address is enough; without the break a contact sharing two would be
                // opened twice.
                break;
            }
        }
    }
    return opened;
}

bool hasExtension(const QUrl& url, const char* extension)
{
    return QFileInfo(url.path()).suffix() == QLatin1String(extension);
}

} // namespace

// Gives an empty URL when the file is no "md" note, no application takes the scheme or no vault
// holds the file, so callers can fall back to another way of opening.
QUrl IdeaSpaceView::obsidianOpenURLIfAppropriateForFilePath(const QString& path)
{
    const QFileInfo file(path);
    if (file.suffix() != QLatin1String("md") || !platform::hasApplicationForURLScheme(kNotesVaultScheme))
        return QUrl();
    // The climb below stops on reaching "/", so it needs an absolute path without ".." parts.
    const QString filePath = QDir::cleanPath(file.absoluteFilePath());
    QString vault = QFileInfo(filePath).path();
    // Climbs to the nearest folder with the marker. For /data/Notes/Daily/x.md with the marker in
    // /data/Notes, it passes Daily and stops at Notes.
    while (!QFileInfo(QDir(vault).filePath(kNotesVaultMarker)).isDir()) {
        if (vault == QLatin1String("/"))
            return QUrl();
        vault = QFileInfo(vault).path();
    }
    // Reached when the marker lies in "/" itself, which has no folder name to give as the vault.
    if (vault == QLatin1String("/"))
        return QUrl();
    // The + 1 skips the slash: /data/Notes has 11 characters, so the path from 12 on is
    // "Daily/x.md".
    const QString inVault = filePath.mid(vault.size() + 1);
    const QUrl url = applicationLink(QStringLiteral("obsidian://open?vault=%1&file=%2")
                                         .arg(hvcore::percentEncodeQuery(QFileInfo(vault).fileName()),
                                              hvcore::percentEncodeQuery(inVault)));
    return url.isValid() ? url : QUrl();
}

// Links with the jump scheme stay in the canvas. One that cannot be read as a target gives false
// and is not passed to the host.
bool openURLOfFigure(IdeaSpaceView& view, const QUrl& url)
{
    if (url.scheme() == QLatin1String(TXBaseJumpTarget::kScheme)) {
        const std::optional<TXBaseJumpTarget> target = TXBaseJumpTarget::jumpTargetFromHyperlink(url);
        if (target)
            view.openJumpTarget(*target);
        return target.has_value();
    }
    CanvasHost* host = view.host();
    return host && host->openOutsideURL(url);
}

QUrl notesVaultLinkForPath(const QString& path)
{
    if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kOpenInObsidianKey, true))
        return QUrl();
    return IdeaSpaceView::obsidianOpenURLIfAppropriateForFilePath(path);
}

// The special cases come before the general one: a note, a vault file, a calendar file, a contact
// card, then any other URL. For the first two the host's answer is final, with no second try at
// the plain file.
bool openAssetURL(IdeaSpaceView& view, const QUrl& url, const TXAsset& asset)
{
    CanvasHost* host = view.host();
    if (!host)
        return false;
    const bool isFile = url.isLocalFile();
    if (isFile && view.isSniporaNote(url))
        return host->openApplicationLink(applicationLink(
            QStringLiteral("snipora://openNote?path=%1").arg(hvcore::percentEncodeQuery(url.toLocalFile()))));
    // Only a file of this computer can lie in a vault.
    if (const QUrl link = isFile ? notesVaultLinkForPath(url.toLocalFile()) : QUrl(); !link.isEmpty())
        return host->openApplicationLink(link);
    if (isFile && hasExtension(url, "ics")) {
        const auto event = hvcore::HVICal::eventWithContentsOfFile(asset.absoluteFilePathToAssetFile());
        // An event found in the calendar is shown there; otherwise the file itself is opened.
        if (event && event->locateWithinCalendarsApp([host](const QUrl& file) { return host->openOutsideURL(file); }))
            return true;
        return host->openOutsideURL(url);
    }
    // The file is opened as it is when no contact could be shown for the card.
    if (isFile && hasExtension(url, "vcf"))
        return openContactCard(*host, url.toLocalFile()) || host->openOutsideURL(url);
    return openURLOfFigure(view, url);
}

} // namespace canvas
