/*
 * Wraps one asset record and guards its edits. Field setters such as setTitle go through change(),
 * which skips equal values and read-only libraries, registers an undo that calls the same setter,
 * writes the field and ends in didChange(), where the modification date is stamped and the library
 * is told. The library may be absent; plain fields can then still be edited, but no undo is
 * registered and no library is notified. A file is either embedded, found through the library as a
 * staged or located path, or an alias, found by its bookmark or else its last known path.
 */
#include "tavlocore/library/TXAsset.h"

#include "tavlocore/TXModelContext.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXPackageFormat.h"

#include "platform/Bookmark.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMimeDatabase>
#include <QUuid>

namespace tavlocore {

TXAsset::TXAsset(TXAssetRecord record)
    : m_record(std::move(record))
{
}

QString TXAsset::newUUID()
{
    // Gives 36 characters, upper-case hex with hyphens. UUIDs are compared as strings, so the case
    // matters.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

TXAssetPointer TXAsset::create(const QString& type, const QString& uuid)
{
    TXAssetRecord record;
    record.uuid = uuid.isEmpty() ? newUUID() : uuid;
    record.type = type;
    record.addedDate = QDateTime::currentDateTimeUtc();
    // Both dates come from one clock reading, so a new asset starts with them equal.
    record.lastModifiedDate = record.addedDate;
    return createWithRecord(record);
}

TXAssetPointer TXAsset::createWithRecord(const TXAssetRecord& record)
{
    return TXAssetPointer(new TXAsset(record));
}

QString TXAsset::assetContainer() const
{
    return uuid() + QLatin1Char('.') + kTXAssetFileExtension;
}

QStringList TXAsset::parentUUIDs() const
{
    const auto owner = library();
    return owner ? owner->parentUUIDs(uuid()) : QStringList();
}

int TXAsset::useCount() const
{
    const auto owner = library();
    const auto context = owner ? owner->context() : nullptr;
    // Without a library, a context or an answer from it, the number of parents stands in. An
    // answer that lacks this UUID gives 0, not the parent count.
    const auto figures = context ? context->figureUseCountsOfAssetUUIDs({uuid()}) : std::nullopt;
    return figures ? figures->value(uuid()) : parentCount();
}

// Asks the context once for the whole set instead of once per asset. The first asset's library
// serves for all of them, so they should belong to one library, and no pointer may be null. Assets
// with equal UUIDs share one entry in the result.
QHash<QString, int> TXAsset::useCountsOfAssets(const std::vector<std::shared_ptr<TXAsset>>& assets)
{
    QHash<QString, int> counts;
    if (assets.empty())
        return counts;
    const auto owner = assets.front()->library();
    const auto context = owner ? owner->context() : nullptr;
    QSet<QString> uuids;
    for (const auto& asset : assets)
        uuids.insert(asset->uuid());
    const auto figures = context ? context->figureUseCountsOfAssetUUIDs(uuids) : std::nullopt;
    for (const auto& asset : assets)
        counts.insert(asset->uuid(), figures ? figures->value(asset->uuid()) : asset->parentCount());
    return counts;
}

// Kinds

bool TXAsset::isTypeOfOrganizerSection() const
{
    return TXAssetTypes::isSectionType(type());
}

bool TXAsset::isTypeOfOrganizerItem() const
{
    return TXAssetTypes::isOrganizerType(type());
}

bool TXAsset::isTypeOfOrganizerContentItem() const
{
    return TXAssetTypes::isOrganizerItemType(type());
}

bool TXAsset::isTypeOfOrganizerFolderDivider() const
{
    return isTypeOfOrganizerFolder() && subType() == kTXAssetSubTypeOrganizerFolderDivider;
}

bool TXAsset::isTypeOfOrganizerIdeaSpaceJournal() const
{
    return isTypeOfOrganizerIdeaSpace() && subType() == kTXAssetSubTypeOrganizerIdeaSpaceJournal;
}

// The change rule

bool TXAsset::canChange() const
{
    const auto owner = library();
    // An asset without a library is free to change; only a read-only library forbids it.
    return !owner || !owner->isReadOnly();
}

void TXAsset::registerUndo(std::function<void()> undo)
{
    if (const auto owner = library())
        owner->registerUndo(std::move(undo));
}

void TXAsset::didChange(const QString& property)
{
    // Stamped before the library is told, so that assetDidChange meets the new date.
    m_record.lastModifiedDate = QDateTime::currentDateTimeUtc();
    if (const auto owner = library())
        owner->assetDidChange(*this, property);
}

// Changing a title from "A" to "B" registers an undo that calls setTitle("A"); that call comes
// through here again and registers the way back to "B". The setter passed in must therefore be the
// one for the same field, or an undo would write the old value elsewhere.
template <typename Value, typename Setter>
void TXAsset::change(Value TXAssetRecord::*field, const Value& value, Setter setter, const QString& property)
{
    if (m_record.*field == value || !canChange())
        return;
    // Held weakly, so the undo closure does not keep the asset alive; once the asset is gone, the
    // undo does nothing.
    std::weak_ptr<TXAsset> weak = weak_from_this();
    // The old value is copied into the closure here, before the field is overwritten below.
    registerUndo([weak, setter, old = m_record.*field]() {
        if (const auto asset = weak.lock())
            ((*asset).*setter)(old);
    });
    m_record.*field = value;
    didChange(property);
}

QDateTime TXAsset::fileLastModifiedDate() const
{
    QDateTime modified;
    fileCreationAndModificationDates(nullptr, &modified);
    return modified;
}

void TXAsset::touch()
{
    // Moves the modification date without altering another field, and registers no undo.
    if (canChange())
        didChange(kTXAssetPropertyLastModifiedDate);
}

// Identity

void TXAsset::setType(const QString& type)
{
    change(&TXAssetRecord::type, type, &TXAsset::setType, kTXAssetPropertyType);
}

void TXAsset::setSubType(const QString& subType)
{
    change(&TXAssetRecord::subType, subType, &TXAsset::setSubType, kTXAssetPropertySubType);
}

void TXAsset::setTitle(const QString& title)
{
    change(&TXAssetRecord::title, title, &TXAsset::setTitle, kTXAssetPropertyTitle);
}

// Files and links

void TXAsset::setFile(const TXAssetFile& file)
{
    change(&TXAssetRecord::file, file, &TXAsset::setFile, kTXAssetPropertyFile);
}

QString TXAsset::assetFileLogicalName() const
{
    if (fileName().isEmpty() || isFileAnAlias())
        return {};
    // For UUID U and file name a.png the parts are the library folder, U with the asset extension,
    // the files folder and a.png. An alias has no place in the package and was answered with an
    // empty name above.
    return kTXPackageLibraryFolderName + QLatin1Char('/') + assetContainer() + QLatin1Char('/')
        + kTXAssetFilesFolderName + QLatin1Char('/') + fileName();
}

QString TXAsset::absoluteFilePathToAssetFile() const
{
    const auto owner = library();
    if (!owner || !hasFile() || isFileAnAlias())
        return {};
    // A staged file comes first; the lookup by logical name is reached only when nothing is
    // staged.
    const QString staged = owner->stagedPathForAsset(uuid());
    if (!staged.isEmpty())
        return staged;
    return owner->locateFile(assetFileLogicalName());
}

// Answers a plain path, without a URL scheme. For an alias the last known path is returned
// unchecked, so a non-empty answer does not prove that a file is there.
QString TXAsset::fileURL() const
{
    if (!isFileAnAlias())
        return absoluteFilePathToAssetFile();
    const QString resolved = platform::resolveBookmarkData(m_record.file.aliasBookmark);
    return resolved.isEmpty() ? m_record.file.aliasLastKnownPath : resolved;
}

bool TXAsset::isMermaid() const
{
    return hasFile() && QFileInfo(fileName()).suffix().compare(QLatin1String("mermaid"), Qt::CaseInsensitive) == 0;
}

bool TXAsset::isPDFFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

bool TXAsset::needsUserAssistanceToResolve() const
{
    // Looks at the bookmark alone: an alias can answer true here while fileURL() still gives its
    // last known path.
    return isFileAnAlias() && platform::resolveBookmarkData(m_record.file.aliasBookmark).isEmpty();
}

void TXAsset::deleteAlias()
{
    // The default value replaces name, flag, bookmark and path together, leaving the asset without
    // a file. An embedded file is not touched.
    if (isFileAnAlias())
        setFile(TXAssetFile());
}

// --- Embedding ---

bool TXAsset::severAlias()
{
    // With no alias to sever the goal is already met, so this counts as success.
    if (!isFileAnAlias())
        return true;
    const auto owner = library();
    // The bookmark has to resolve; a last known path alone is not accepted as the source of the
    // copy.
    if (!owner || !canChange() || needsUserAssistanceToResolve())
        return false;
    // The last argument asks for a move, as in swapForFilePathFileTransferOperation; false
    // requests a copy. The record then takes the name that staging returns, not the outside file's
    // own.
    const std::optional<QString> name = owner->stageFileForAsset(uuid(), fileURL(), false);
    if (!name)
        return false;
    // Starting from a fresh value drops the alias flag, the bookmark and the last known path.
    TXAssetFile embedded;
    embedded.fileName = *name;
    setFile(embedded);
    return true;
}

// --- end of embedding ---

bool TXAsset::setFileAliasToURL(const QString& path)
{
    // change() would refuse as well, but silently; the check here lets the caller get false
    // instead of a success that altered nothing.
    if (!canChange())
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    TXAssetFile alias;
    alias.isAlias = true;
    alias.aliasBookmark = platform::bookmarkDataForPath(absolute);
    // Leaving before setFile keeps the earlier file when no bookmark can be made.
    if (alias.aliasBookmark.isEmpty())
        return false;
    alias.fileName = QFileInfo(absolute).fileName();
    alias.aliasLastKnownPath = absolute;
    setFile(alias);
    return true;
}

// Builds the new file value first and writes the record only once bookmarking or staging has
// succeeded. A library is required for each operation, the alias one too, and an unknown operation
// is refused.
bool TXAsset::swapForFilePathFileTransferOperation(const QString& path, int operation)
{
    const auto owner = library();
    if (!owner || owner->isReadOnly() || path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    TXAssetFile file;
    if (operation == kTXFileTransferOperationAlias) {
        file.isAlias = true;
        file.aliasBookmark = platform::bookmarkDataForPath(absolute);
        if (file.aliasBookmark.isEmpty())
            return false;
        file.fileName = info.fileName();
        file.aliasLastKnownPath = absolute;
    } else if (operation == kTXFileTransferOperationCopy || operation == kTXFileTransferOperationMove) {
        const std::optional<QString> name =
            owner->stageFileForAsset(uuid(), absolute, operation == kTXFileTransferOperationMove);
        if (!name)
            return false;
        file.fileName = *name;
    } else {
        return false;
    }
    const QString oldName = m_record.file.fileName;
    // The title follows the file while it is empty or equals the old file name: "a.png" becomes
    // "b.png" with the swap, whereas "Holiday" stays. This must run before the file value is
    // overwritten.
    if (m_record.title.isEmpty() || m_record.title == oldName)
        m_record.title = file.fileName;
    m_record.file = file;
    didChange(kTXAssetPropertyFile);
    return true;
}

// The table holds untranslated names and each call localizes the one it finds; a type that is not
// listed comes out as "File".
QString TXAsset::displayableType() const
{
    struct Name {
        const QString& type;
        const char* name;
    };
    static const Name names[] = {
        {kTXAssetTypeFigureText, "Text"},
        {kTXAssetTypeFigureImage, "Image"},
        {kTXAssetTypeFigureDocument, "Document"},
        {kTXAssetTypeFigureMovie, "Movie"},
        {kTXAssetTypeFigureMusic, "Music"},
        {kTXAssetTypeFigureWebURL, "Web Link"},
        {kTXAssetTypeFigureWebArchive, "Web Archive"},
        {kTXAssetTypeFigureVideoRecording, "Video Recording"},
        {kTXAssetTypeFigureAudioRecording, "Audio Recording"},
        {kTXAssetTypeFigureBookmark, "Bookmark"},
        {kTXAssetTypeFigureIdeaSpaceLink, "Idea Space Link"},
        {kTXAssetTypeOrganizerFolder, "Folder"},
        {kTXAssetTypeOrganizerIdeaSpace, "Idea Space"},
        {kTXAssetTypeOrganizerDocument, "Document"},
        {kTXAssetTypeOrganizerAlias, "Alias"},
        {kTXAssetTypeOrganizerSection, "Section"},
        {kTXAssetTypeOrganizerSpecialSection, "Section"},
    };
    for (const Name& entry : names) {
        if (entry.type == type())
            return platform::localizedString(entry.name);
    }
    return platform::localizedString("File");
}

bool TXAsset::isPDF() const
{
    if (!hasFile())
        return false;
    if (QFileInfo(fileName()).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return true;
    // Reached when the suffix is not pdf. The MIME database can also look at the content, so a PDF
    // without a suffix can be recognized.
    const QString path = fileURL();
    return !path.isEmpty() && QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/pdf"));
}

void TXAsset::setCanBeShared(bool canBeShared)
{
    change(&TXAssetRecord::canBeShared, canBeShared, &TXAsset::setCanBeShared, kTXAssetPropertyCanBeShared);
}

// --- info facts ---
QString TXAsset::displayableKind() const
{
    if (!hasFile())
        return {};
    const QString path = fileURL();
    // A file that cannot be found gives an empty text, although its name alone would be enough to
    // derive a kind.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    // By the name: reading every file's start would cost a large selection dearly.
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).comment();
}

QDateTime TXAsset::fileCreationDate() const
{
    QDateTime created;
    fileCreationAndModificationDates(&created, nullptr);
    return created;
}

// Either pointer may be null when only one date is wanted. Without a file the record's own dates
// stand in; with a file whose times cannot be read both come back invalid, so the record's dates
// are not mistaken for the file's.
void TXAsset::fileCreationAndModificationDates(QDateTime* created, QDateTime* modified) const
{
    if (!hasFile()) {
        if (created)
            *created = m_record.addedDate;
        if (modified)
            *modified = m_record.lastModifiedDate;
        return;
    }
    if (!platform::FileSystem::fileTimes(fileURL(), created, modified)) {
        if (created)
            *created = QDateTime();
        if (modified)
            *modified = QDateTime();
    }
}

QImage TXAsset::customIcon() const
{
    // Decoded anew at each call; data that does not decode as PNG gives a null image.
    return m_record.customIconPNG.isEmpty() ? QImage() : QImage::fromData(m_record.customIconPNG, "PNG");
}

void TXAsset::setCustomIcon(const QImage& icon)
{
    // An icon is shown at row size: a photo dropped as one is kept small,
    // so the record stays small.
    constexpr int largest = 256;
    // Stays empty for a null icon, which clears the stored one.
    QByteArray png;
    if (!icon.isNull()) {
        // The longer side is brought down to 256 and the other follows: 4000 by 3000 becomes 256
        // by 192. An icon that fits is not enlarged.
        const QImage kept = icon.width() > largest || icon.height() > largest
                              ? icon.scaled(largest, largest, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : icon;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        kept.save(&buffer, "PNG");
    }
    setCustomIconData(png);
}

void TXAsset::setCustomIconData(const QByteArray& png)
{
    change(&TXAssetRecord::customIconPNG, png, &TXAsset::setCustomIconData, kTXAssetPropertyCustomIcon);
}
// --- end of info facts ---

void TXAsset::setDontAutoRemoveIfOrphaned(bool dontRemove)
{
    change(&TXAssetRecord::dontAutoRemoveIfOrphaned, dontRemove, &TXAsset::setDontAutoRemoveIfOrphaned,
           kTXAssetPropertyDontAutoRemoveIfOrphaned);
}

void TXAsset::setAliasTargetAssetUUID(const QString& uuid)
{
    // Aiming at an alias stores that alias's own target: if B points to C, aiming A at B stores C.
    // One step is taken, which is enough while B's target was flattened the same way.
    QString target = uuid;
    if (const auto owner = library()) {
        const auto named = owner->assetWithUUID(uuid);
        if (named && named->isTypeOfOrganizerAlias())
            target = named->aliasTargetAssetUUID();
    }
    // Compared after the step above, so aiming at an alias of this very asset is refused too.
    if (target == this->uuid())
        return;
    change(&TXAssetRecord::aliasTargetAssetUUID, target, &TXAsset::setAliasTargetAssetUUID,
           kTXAssetPropertyAliasTargetAssetUUID);
}

TXAssetPointer TXAsset::aliasTargetAsset() const
{
    const auto owner = library();
    if (!owner || aliasTargetAssetUUID().isEmpty())
        return nullptr;
    return owner->assetWithUUID(aliasTargetAssetUUID());
}

// Organizer data

void TXAsset::setAddedDate(const QDateTime& date)
{
    // The record keeps UTC, so a local time is converted on the way in.
    change(&TXAssetRecord::addedDate, date.toUTC(), &TXAsset::setAddedDate, kTXAssetPropertyAddedDate);
}

void TXAsset::setJournalCustomTitle(const QString& title)
{
    change(&TXAssetRecord::journalCustomTitle, title, &TXAsset::setJournalCustomTitle,
           kTXAssetPropertyJournalCustomTitle);
}

QString TXAsset::journalDisplayTitle() const
{
    return m_record.journalCustomTitle.isEmpty() ? m_record.title : m_record.journalCustomTitle;
}

void TXAsset::refreshJournalAssetTitle()
{
    if (!isTypeOfOrganizerIdeaSpaceJournal() || !m_record.addedDate.isValid())
        return;
    // The day is taken in local time: 23:30 UTC on 1 May is already 2 May at UTC+2, and the title
    // names the latter. If the text comes out the same, setTitle changes nothing.
    setTitle(QLocale().toString(m_record.addedDate.toLocalTime().date(), QLocale::LongFormat));
}

bool TXAsset::hasChildren() const
{
    const auto owner = library();
    // Sections and items are separate link kinds; a child of either kind is enough.
    return owner
        && (!owner->childUUIDs(uuid(), TXAssetLinkKind::Section).isEmpty()
            || !owner->childUUIDs(uuid(), TXAssetLinkKind::Item).isEmpty());
}

// Does the work of change() for a single key, so that an undo restores that key and leaves the
// other attributes as they are.
void TXAsset::setAttributeValue(const QString& key, const QVariant& value)
{
    const QVariant old = m_record.attributes.value(key);
    if (old == value || key.isEmpty() || !canChange())
        return;
    std::weak_ptr<TXAsset> weak = weak_from_this();
    // A key that was absent has an invalid QVariant as its old value; passing that back on undo
    // takes the removal branch below, so the key disappears again instead of staying with an empty
    // value.
    registerUndo([weak, key, old]() {
        if (const auto asset = weak.lock())
            asset->setAttributeValue(key, old);
    });
    if (value.isValid())
        m_record.attributes.insert(key, value);
    else
        m_record.attributes.remove(key);
    didChange(kTXAssetPropertyAttributes);
}

quint64 TXAsset::unsignedAttributeForKeyWithDefault(const QString& key, quint64 defaultValue) const
{
    const QVariant value = m_record.attributes.value(key);
    // The stored type must match exactly: an int 5 under this key gives the default, not 5. The
    // setter below therefore stores a quint64.
    return value.typeId() == QMetaType::ULongLong ? value.toULongLong() : defaultValue;
}

void TXAsset::setUnsignedAttributeForKey(quint64 value, const QString& key)
{
    setAttributeValue(key, QVariant::fromValue<quint64>(value));
}

bool TXAsset::boolAttributeForKeyWithDefault(const QString& key, bool defaultValue) const
{
    const QVariant value = m_record.attributes.value(key);
    // As above, only a real bool counts; a stored number 1 gives the default.
    return value.typeId() == QMetaType::Bool ? value.toBool() : defaultValue;
}

void TXAsset::setBoolAttributeForKey(bool value, const QString& key)
{
    setAttributeValue(key, QVariant(value));
}

QUrl TXAsset::URL() const
{
    return m_record.url.isEmpty() ? QUrl() : QUrl(m_record.url);
}

void TXAsset::setURL(const QUrl& url)
{
    // The text is kept percent-encoded, with a space as %20. An empty URL is stored as empty text,
    // which URL() reads back as an empty QUrl.
    setURLText(url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded));
}

void TXAsset::setURLText(const QString& url)
{
    change(&TXAssetRecord::url, url, &TXAsset::setURLText, kTXAssetPropertyURL);
}

void TXAsset::setRestrictions(quint32 restrictions)
{
    change(&TXAssetRecord::restrictions, restrictions, &TXAsset::setRestrictions, kTXAssetPropertyRestrictions);
}

bool TXAsset::isRestrictionEnabledIncludeInherited(quint32 restriction, bool includeInherited) const
{
    // One shared bit is enough when the argument holds several: restrictions 4 tested against 6
    // leaves 4, which counts as enabled.
    if ((m_record.restrictions & restriction) != 0)
        return true;
    const auto owner = library();
    if (!includeInherited || !owner)
        return false;
    // Bounded by the library's size, in case the links were ever cyclic.
    QString parent = owner->organizerParentUUID(uuid());
    for (int steps = 0; !parent.isEmpty() && steps <= owner->count(); ++steps) {
        const auto ancestor = owner->assetWithUUID(parent);
        // A parent UUID that names no asset ends the climb, and the restriction counts as not set.
        if (!ancestor)
            break;
        if ((ancestor->restrictions() & restriction) != 0)
            return true;
        parent = owner->organizerParentUUID(parent);
    }
    return false;
}

void TXAsset::setBookmarkColorIndex(int index)
{
    // Any negative index is stored as -1, so passing -5 when -1 is already stored changes nothing
    // and registers no undo.
    change(&TXAssetRecord::bookmarkColorIndex, index < 0 ? -1 : index, &TXAsset::setBookmarkColorIndex,
           kTXAssetPropertyBookmarkColorIndex);
}

// Meta

void TXAsset::setNote(const TXAttributedString& note)
{
    change(&TXAssetRecord::note, note, &TXAsset::setNote, kTXAssetPropertyNote);
}

void TXAsset::setTagUUIDs(const QStringList& uuids)
{
    // Drops empty and repeated UUIDs and keeps the order of first appearance: b, a, b becomes b,
    // a. Cleaning comes before change(), so a list that differs from the stored one only by
    // repeats is no change.
    QStringList unique;
    for (const QString& uuid : uuids) {
        if (!uuid.isEmpty() && !unique.contains(uuid))
            unique.append(uuid);
    }
    change(&TXAssetRecord::tagUUIDs, unique, &TXAsset::setTagUUIDs, kTXAssetPropertyTagUUIDs);
}

void TXAsset::associateWithTagUUID(const QString& uuid)
{
    if (!isAssociatedWithTagUUID(uuid))
        setTagUUIDs(m_record.tagUUIDs + QStringList{uuid});
}

void TXAsset::setReferences(const QList<TXReference>& references)
{
    change(&TXAssetRecord::references, references, &TXAsset::setReferences, kTXAssetPropertyReferences);
}

void TXAsset::addReference(const TXReference& reference)
{
    // setReferences does not drop repeats as setTagUUIDs does, so the check is made here.
    if (!m_record.references.contains(reference))
        setReferences(m_record.references + QList<TXReference>{reference});
}

void TXAsset::removeReference(const TXReference& reference)
{
    // Edits a copy, so that change() still has the old list to compare with and to keep for undo.
    // If the reference was not in it, both are equal and nothing happens.
    QList<TXReference> references = m_record.references;
    references.removeAll(reference);
    setReferences(references);
}

} // namespace tavlocore
