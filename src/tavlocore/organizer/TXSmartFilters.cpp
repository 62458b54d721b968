/*
 * Converts smart filters to and from property lists, reads and writes them as files, and keeps a
 * project's own list as a part of its package. Files and project parts share the same two
 * converters, so both hold the same kind of array. Data that is not an array counts as damaged:
 * readFile can move such a file aside, while TXProjectSmartFilters keeps the raw bytes and hands
 * them back on encoding until a list is set or read.
 */
#include "tavlocore/organizer/TXSmartFilters.h"

#include "hvcore/FileHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProject.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <algorithm>

namespace tavlocore {

namespace {

const QString kLogTag = QStringLiteral("Smart Filters");
const QString kUUIDKey = QStringLiteral("uuid");
const QString kTitleKey = QStringLiteral("title");
const QString kQueryKey = QStringLiteral("query");

QString stringOf(const QVariantMap& record, const QString& key)
{
    // The type is checked because QVariant would turn a number into text. A null result stands for
    // a value that is absent or of another type.
    const QVariant value = record.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

namespace smartfilters {

TXSmartFilterList filtersFromPropertyList(const QVariant& value)
{
    TXSmartFilterList filters;
    if (value.typeId() != QMetaType::QVariantList)
        return filters;
    for (const QVariant& element : value.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap record = element.toMap();
        // Every read makes new records, so a list read again shares none with the one read before,
        // even when the contents are equal.
        auto filter = std::make_shared<TXSmartFilter>();
        filter->uuid = stringOf(record, kUUIDKey);
        filter->title = stringOf(record, kTitleKey);
        filter->query = stringOf(record, kQueryKey);
        filters.append(filter);
    }
    return filters;
}

QVariantList propertyListFromFilters(const TXSmartFilterList& filters)
{
    QVariantList list;
    for (const TXSmartFilterPointer& filter : filters) {
        if (!filter)
            continue;
        QVariantMap record;
        // The test is for null, not for empty: an empty UUID or title is still written, and only
        // one the record does not have is left out.
        if (!filter->uuid.isNull())
            record.insert(kUUIDKey, filter->uuid);
        if (!filter->title.isNull())
            record.insert(kTitleKey, filter->title);
        // Unlike the other two keys, the query is in every record written.
        record.insert(kQueryKey, filter->query.isNull() ? QString(QLatin1String("")) : filter->query);
        list.append(record);
    }
    return list;
}

void sortByTitle(TXSmartFilterList& filters)
{
    // Both pointers are followed without a check, so the list must hold no null records here,
    // although propertyListFromFilters skips them.
    std::stable_sort(filters.begin(), filters.end(), [](const TXSmartFilterPointer& a, const TXSmartFilterPointer& b) {
        return QString::compare(a->title, b->title, Qt::CaseInsensitive) < 0;
    });
}

FileContents readFile(const QString& path, bool moveAsideWhenDamaged)
{
    FileContents contents;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return contents;
    QFile file(path);
    // Without read access there is nothing to judge; the file stays.
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    // The size is checked before reading, so an oversized file is not loaded into memory. It then
    // takes the same path as unreadable data and counts as damaged.
    const bool tooLarge = file.size() > platform::kMaxPropertyListFileBytes;
    const QByteArray data = tooLarge ? QByteArray() : file.readAll();
    file.close();
    QString error;
    const QVariant value = tooLarge ? QVariant() : platform::propertyListFromData(data, &error);
    if (value.typeId() == QMetaType::QVariantList) {
        contents.filters = filtersFromPropertyList(value);
        return contents;
    }
    contents.damaged = true;
    platform::logLine(kLogTag, QStringLiteral("Cannot read %1: %2")
                                   .arg(path, tooLarge ? QStringLiteral("too large") : error.isEmpty()
                                                             ? QStringLiteral("not a list")
                                                             : error));
    if (moveAsideWhenDamaged) {
        QString moveError;
        contents.movedAsidePath = platform::FileSystem::moveDamagedFileAside(path, &moveError);
        // When the move fails the path stays empty while damaged stays set, which tells the caller
        // that the file is still in its old place.
        if (contents.movedAsidePath.isEmpty())
            platform::logLine(kLogTag, QStringLiteral("Cannot move %1 aside: %2").arg(path, moveError));
    }
    return contents;
}

bool writeFile(const QString& path, const TXSmartFilterList& filters, QString* error)
{
    if (path.isEmpty())
        return false;
    if (!hvcore::createPathToFile(path, error))
        return false;
    return platform::writePropertyListFile(path, propertyListFromFilters(filters), error);
}

} // namespace smartfilters

TXProjectSmartFilters::TXProjectSmartFilters(std::function<void()> changed) : m_changed(std::move(changed)) {}

std::shared_ptr<TXProjectSmartFilters> TXProjectSmartFilters::ofProject(const TXProject& project)
{
    for (const std::shared_ptr<TXProjectDataFile>& part : project.dataFiles()) {
        if (auto filters = std::dynamic_pointer_cast<TXProjectSmartFilters>(part))
            return filters;
    }
    return nullptr;
}

void TXProjectSmartFilters::setFilters(const TXSmartFilterList& filters)
{
    // All state changes before the callback runs, so a listener that asks at once sees the new
    // list, already dirty and no longer damaged.
    m_filters = filters;
    m_dirty = true;
    m_damaged = false;
    m_damagedData.clear();
    if (m_changed)
        m_changed();
}

QByteArray TXProjectSmartFilters::encodeDataFile() const
{
    // Damaged data goes back byte for byte. Encoding the empty list instead would overwrite what
    // the user may still recover.
    if (m_damaged)
        return m_damagedData;
    return platform::dataFromPropertyList(smartfilters::propertyListFromFilters(m_filters),
                                          platform::PropertyListFormat::XML);
}

bool TXProjectSmartFilters::decodeDataFile(const QByteArray& data, TXError* error)
{
    m_dirty = false;
    const QVariant value = platform::propertyListFromData(data);
    if (value.typeId() != QMetaType::QVariantList) {
        // The part stays usable after a failure: it shows an empty list, keeps the bytes for
        // encodeDataFile and is not dirty.
        m_filters.clear();
        m_damaged = true;
        m_damagedData = data;
        if (error)
            *error = TXError::make(kTXPackageErrorDomain, kTXPackageErrorFileDamaged,
                                   platform::localizedString("The project's smart filters cannot be read."));
        return false;
    }
    m_filters = smartfilters::filtersFromPropertyList(value);
    m_damaged = false;
    m_damagedData.clear();
    return true;
}

} // namespace tavlocore
