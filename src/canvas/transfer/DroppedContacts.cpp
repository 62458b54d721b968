// Contacts dropped as vCards, and the extended attributes the drop reads.
#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/DropSources.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Contacts.h"
#include "platform/ExtendedAttributes.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QFile>

namespace canvas {

using namespace tavlocore;

// Parses the card only to count the contacts and to get the name; the file receives the original
// bytes. A result without an asset and with refused false means that nothing usable was made of
// the drop.
DroppedContact assetForDroppedContact(TXAssetLibrary& library, const QByteArray& vCard)
{
    DroppedContact dropped;
    const QList<platform::Contact> cards = platform::ContactVCardSerialization::contactsWithData(vCard);
    if (cards.size() > 1) {
        hvcore::HVRunInformationalAlert(
            platform::localizedString("Dragging Multiple Contacts"),
            platform::localizedString("Sorry, due to issues interacting with the Contacts app, you must drag each "
                                      "contact into Tavlo one at a time."));
        dropped.refused = true;
        return dropped;
    }
    if (cards.isEmpty() || !hvcore::containsText(QString::fromUtf8(vCard)))
        return dropped;
    // The name comes from the card: it must stay one component of the folder.
    const QString name = hvcore::fileSafe(cards.constFirst().fullName);
    if (!hvcore::containsText(name))
        return dropped;
    QString error;
    // Each drop gets a new folder, so two contacts of the same name cannot overwrite each other's
    // file before the move.
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"), &error);
    if (folder.isEmpty()) {
        platform::logLine(QStringLiteral("Drop"), QStringLiteral("No folder for the contact: %1").arg(error));
        return dropped;
    }
    const QString path = hvcore::stringByAppendingPathComponent(folder, name + QStringLiteral(".vcf"));
    QFile file(path);
    // The write is buffered, so a full disk may show only at the flush. Both the byte count and
    // the flush must succeed before the file is handed on.
    if (!file.open(QIODevice::WriteOnly) || file.write(vCard) != vCard.size() || !file.flush()) {
        platform::logLine(QStringLiteral("Drop"), QStringLiteral("Contact not written: %1").arg(file.errorString()));
        return dropped;
    }
    // Closed before the library moves the file, so that no open handle refers to it.
    file.close();
    dropped.asset = library.addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationMove);
    return dropped;
}

// Reads an attribute by a name that may end in "#" and a suffix, falling back to the name without
// it. Although const, it can rewrite the file's attributes, because a value found under the plain
// name is moved to the suffixed one.
QString IdeaSpaceView::getExtendedAttributeInFile(const QString& name, const QUrl& file) const
{
    if (!file.isLocalFile())
        return {};
    const QString path = file.toLocalFile();
    // Only the last "#" splits the name: "note#S" gives the plain name "note", and "a#b#S" gives
    // "a#b". A name that starts with its only "#" leaves nothing and is refused below.
    const qsizetype mark = name.lastIndexOf(QLatin1Char('#'));
    const bool suffixed = mark >= 0;
    const QString plain = suffixed ? name.left(mark) : name;
    if (plain.isEmpty())
        return {};
    std::optional<QByteArray> value;
    if (suffixed)
        value = platform::extendedAttribute(path, name);
    // An empty value counts as missing, so an empty suffixed attribute does not hide a plain one
    // that has text.
    if (!value || value->isEmpty()) {
        value = platform::extendedAttribute(path, plain);
        if (!value || value->isEmpty())
            return {};
        // The suffixed name is the one the system keeps when it syncs the file.
        if (suffixed && platform::setExtendedAttribute(path, name, *value))
            platform::removeExtendedAttribute(path, plain);
    }
    return QString::fromUtf8(*value);
}

} // namespace canvas
