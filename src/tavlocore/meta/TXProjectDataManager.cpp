/*
 * Reads and writes a manager's file as a CBOR map: a header with format name and versions, and
 * under one of its keys the body supplied by the subclass. Decoding ends in one of three states:
 * contents loaded, contents reset because the data is damaged, or contents reset with the original
 * bytes kept because the file needs a newer reader. In the last state encoding returns those bytes
 * and changes are refused. Entries not understood are remembered on reading and merged back on
 * writing. Subclasses report a change through contentsDidChange, which marks the file dirty until
 * it is saved.
 */
#include "tavlocore/meta/TXProjectDataManager.h"

#include "tavlocore/meta/TXManagerCodec.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"


namespace tavlocore {

namespace {

constexpr quint64 kSelfDescribeTag = 55799;
const char* const kHeaderFormat = "format";
const char* const kHeaderVersion = "version";
const char* const kHeaderReaderVersion = "readerVersion";

} // namespace

TXProjectDataManager::TXProjectDataManager(std::weak_ptr<TXProject> project) : m_project(std::move(project)) { }

bool TXProjectDataManager::canChange() const
{
    const auto owner = project();
    return owner && !owner->isReadOnly() && m_newerFile.isEmpty();
}

QByteArray TXProjectDataManager::encodeDataFile() const
{
    if (!m_newerFile.isEmpty())
        return m_newerFile;
    const FileFormat format = fileFormat();
    QCborMap body = encodeContents();
    // The manager's own entries are already in the body, and addEntries skips keys it finds there,
    // so a remembered entry can't overwrite current contents.
    managercodec::addEntries(body, m_unknownBodyEntries);
    QCborMap header;
    header.insert(QLatin1String(kHeaderFormat), QLatin1String(format.name));
    header.insert(QLatin1String(kHeaderVersion), format.version);
    header.insert(QLatin1String(kHeaderReaderVersion), format.readerVersion);
    header.insert(QLatin1String(format.bodyKey), body);
    managercodec::addEntries(header, m_unknownHeaderEntries);
    return QCborValue(QCborTag(kSelfDescribeTag), header).toCbor();
}

bool TXProjectDataManager::decodeDataFile(const QByteArray& data, TXError* error)
{
    // State from an earlier read is cleared before anything can fail, so a damaged file leaves no
    // old entries or kept bytes behind.
    m_unknownHeaderEntries = QCborMap();
    m_unknownBodyEntries = QCborMap();
    m_newerFile.clear();
    m_dirty = false;
    const FileFormat format = fileFormat();
    const auto damaged = [&]() {
        resetContents();
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, kTXProjectErrorDamaged, damagedDescription());
        return false;
    };
    if (data.size() > kMaximumFileSize)
        return damaged();
    QCborParserError parseError;
    QCborValue top = QCborValue::fromCbor(data, &parseError);
    // Bytes left over after the first CBOR value count as damage too, not only a parse error.
    if (parseError.error != QCborError::NoError || parseError.offset != data.size())
        return damaged();
    // The tag is optional on reading; a bare map is accepted as well.
    if (top.isTag() && top.tag() == QCborTag(kSelfDescribeTag))
        top = top.taggedValue();
    if (!top.isMap())
        return damaged();
    const QCborMap header = top.toMap();
    const QCborValue version = header.value(QLatin1String(kHeaderVersion));
    const QCborValue readerVersion = header.value(QLatin1String(kHeaderReaderVersion));
    if (header.value(QLatin1String(kHeaderFormat)).toString() != QLatin1String(format.name) || !version.isInteger()
        || !readerVersion.isInteger() || version.toInteger() < 1 || readerVersion.toInteger() < 1)
        return damaged();
    // The reader version decides, not the version: where this code is at 3, a file of version 5
    // with reader version 3 is read, and one with reader version 4 is kept aside.
    if (readerVersion.toInteger() > format.version) {
        resetContents();
        m_newerFile = data;
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, kTXProjectErrorDamaged,
                                   platform::localizedString("%1 It was saved by a newer version of Tavlo and is kept "
                                                             "unchanged.")
                                       .arg(damagedDescription()));
        return false;
    }
    const QCborValue body = header.value(QLatin1String(format.bodyKey));
    if (!body.isMap() || !decodeContents(body.toMap()))
        return damaged();
    // Taken only once the contents have decoded, by the same key list the subclass writes.
    m_unknownBodyEntries = managercodec::unknownEntries(body.toMap(), contentKeys());
    m_unknownHeaderEntries =
        managercodec::unknownEntries(header, {kHeaderFormat, kHeaderVersion, kHeaderReaderVersion, format.bodyKey});
    return true;
}

void TXProjectDataManager::registerUndoClosure(std::function<void()> undo)
{
    const auto owner = project();
    if (platform::UndoManager* manager = owner ? owner->undoManager() : nullptr)
        manager->registerUndoWithTarget(nullptr, std::move(undo));
}

platform::NotificationCenter* TXProjectDataManager::notificationCentre() const
{
    if (postsOnDefaultCenter())
        return &platform::NotificationCenter::defaultCenter();
    const auto owner = project();
    return owner ? owner->notificationCenter() : nullptr;
}

void TXProjectDataManager::contentsDidChange()
{
    // Set before the project and observers are told, so that code they run already finds the file
    // dirty.
    m_dirty = true;
    if (const auto owner = project())
        owner->dataFileDidChange();
    const QString name = changeNotificationName();
    if (platform::NotificationCenter* centre = name.isEmpty() ? nullptr : notificationCentre())
        centre->postNotificationName(name, this);
}

} // namespace tavlocore
