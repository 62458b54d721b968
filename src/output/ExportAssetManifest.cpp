/*
 * Keeps what an export has written in nested maps: category, then record ID, then a record with
 * HREF, date and size. Lookups pass through default values, so a missing category or record reads
 * as empty instead of failing. setRecordWithIDPathCategory copies a category out, changes the copy
 * and stores it through setDictionaryCategory, which also raises the modified flag; loading a
 * property list replaces everything and lowers the flag.
 */
#include "output/ExportAssetManifest.h"

#include <QFileInfo>
#include <QUrl>

namespace output {

namespace {

// A record as the manifest writes it; anything else is no record.
bool isRecord(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap record = value.toMap();
    const QVariant date = record.value(kExportManifestLastModifiedKey);
    // A string such as "12" would pass canConvert, so strings are refused by type below. A size of
    // 0 is accepted, a negative one is not.
    const QVariant size = record.value(kExportManifestSizeKey);
    return record.value(kExportManifestHREFKey).typeId() == QMetaType::QString
           && date.typeId() == QMetaType::QDateTime && date.toDateTime().isValid() && size.canConvert<qint64>()
           && size.typeId() != QMetaType::QString && size.toLongLong() >= 0;
}

QVariantMap recordFor(const QVariantMap& records, const QString& category, const QString& recordID)
{
    return records.value(category).toMap().value(recordID).toMap();
}

} // namespace

ExportAssetManifest::ExportAssetManifest(const QString& location) : m_location(location) {}

void ExportAssetManifest::setDictionaryCategory(const QVariantMap& dictionary, const QString& category)
{
    // Means that records were set or loaded, not that there are some: it stays true after the last
    // category is removed.
    m_hasRecords = true;
    m_records.insert(category, dictionary);
    m_recordsHaveBeenModified = true;
}

void ExportAssetManifest::removeCategory(const QString& category)
{
    m_hasRecords = true;
    m_records.remove(category);
    m_recordsHaveBeenModified = true;
}

QVariantMap ExportAssetManifest::dictionaryForCategory(const QString& category) const
{
    return m_records.value(category).toMap();
}

qint64 ExportAssetManifest::setRecordWithIDPathCategory(const QString& recordID, const QString& path,
                                                        const QString& category)
{
    // Has to be read before the record is replaced. A file that grew from 500 to 800 bytes yields
    // 300; one that is now missing counts as 0 and yields -500.
    const qint64 previous = qint64(sizeForRecordWithIDCategory(recordID, category));
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : 0;
    QVariantMap record;
    record.insert(kExportManifestHREFKey, relativeHREFFromPath(path));
    // For a missing file this date is invalid, and loadFromPropertyListRepresentation drops such a
    // record from "Assets".
    record.insert(kExportManifestLastModifiedKey, info.lastModified().toUTC());
    record.insert(kExportManifestSizeKey, size);
    QVariantMap dictionary = dictionaryForCategory(category);
    dictionary.insert(recordID, record);
    setDictionaryCategory(dictionary, category);
    return size - previous;
}

QString ExportAssetManifest::HREFForRecordWithIDCategory(const QString& recordID, const QString& category) const
{
    return recordFor(m_records, category, recordID).value(kExportManifestHREFKey).toString();
}

quint64 ExportAssetManifest::sizeForRecordWithIDCategory(const QString& recordID, const QString& category) const
{
    const qint64 size = recordFor(m_records, category, recordID).value(kExportManifestSizeKey).toLongLong();
    // The result is unsigned, so a negative stored size has to become 0 rather than wrap to a huge
    // number.
    return size > 0 ? quint64(size) : 0;
}

QDateTime ExportAssetManifest::lastModificationDateForRecordWithIDCategory(const QString& recordID,
                                                                           const QString& category) const
{
    return recordFor(m_records, category, recordID).value(kExportManifestLastModifiedKey).toDateTime();
}

void ExportAssetManifest::clearRecordWithIDCategory(const QString& recordID, const QString& category)
{
    // find does not create a missing category, as operator[] would. The map is a copy and is
    // written back only if the ID was in it; a category that loses its last record stays, empty.
    auto found = m_records.find(category);
    if (found == m_records.end())
        return;
    QVariantMap dictionary = found->toMap();
    if (dictionary.remove(recordID))
        *found = dictionary;
}

quint64 ExportAssetManifest::recordCountForCategory(const QString& category) const
{
    return quint64(dictionaryForCategory(category).size());
}

void ExportAssetManifest::loadFromPropertyListRepresentation(const QVariantMap& dictionary)
{
    // Collected separately and then swapped in whole, so earlier records are replaced, not merged.
    QVariantMap records;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        if (it->typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap category = it->toMap();
        if (it.key() == kExportManifestAssetsCategory) {
            // erase answers the next entry, so the iterator advances by itself only when a record
            // is kept.
            for (auto record = category.begin(); record != category.end();) {
                if (isRecord(*record))
                    ++record;
                else
                    record = category.erase(record);
            }
        }
        records.insert(it.key(), category);
    }
    m_records = records;
    m_hasRecords = true;
    m_recordsHaveBeenModified = false;
}

QString ExportAssetManifest::relativeHREFFromPath(const QString& path) const
{
    // The extra 1 skips the separator, so the path must lie below the location and the location
    // must not end in a slash. With "/out", the path "/out/a b/c.html" gives "a%20b/c.html";
    // slashes are exempt from the encoding.
    const QString relative = path.mid(m_location.size() + 1);
    return QString::fromLatin1(QUrl::toPercentEncoding(relative, QByteArrayLiteral("/")));
}

} // namespace output
