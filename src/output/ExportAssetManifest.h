#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace output {

// The categories of an export manifest.
inline const QString kExportManifestSettingsCategory = QStringLiteral("Settings");
inline const QString kExportManifestAssetsCategory = QStringLiteral("Assets");
// The manifest's file, hidden, directly inside the export folder.
inline const QString kExportManifestFileName = QStringLiteral(".manifest.plist");

// Keys of an asset record.
inline const QString kExportManifestHREFKey = QStringLiteral("HREF");
inline const QString kExportManifestLastModifiedKey = QStringLiteral("Last Modified");
inline const QString kExportManifestSizeKey = QStringLiteral("Size");

// What an export folder holds from earlier exports: per category a
// dictionary, the "Assets" one mapping idea-space UUIDs to the record of the
// file written for each, the "Settings" one the options of the export that
// last wrote the folder.
class ExportAssetManifest {
public:
    explicit ExportAssetManifest(const QString& location = {});

    static ExportAssetManifest initWithLocation(const QString& location) { return ExportAssetManifest(location); }

    QString location() const { return m_location; }
    void setLocation(const QString& location) { m_location = location; }
    QVariantMap records() const { return m_records; }
    void setRecords(const QVariantMap& records) { m_records = records; }
    bool recordsHaveBeenModified() const { return m_recordsHaveBeenModified; }
    void setRecordsHaveBeenModified(bool modified) { m_recordsHaveBeenModified = modified; }
    bool hasRecords() const { return m_hasRecords; }

    // Both mark the records modified.
    void setDictionaryCategory(const QVariantMap& dictionary, const QString& category);
    void removeCategory(const QString& category);
    QVariantMap dictionaryForCategory(const QString& category) const;
    bool hasCategory(const QString& category) const { return m_records.contains(category); }

    // Records the file written at `path` under the id; answers its new size
    // less the size recorded before.
    qint64 setRecordWithIDPathCategory(const QString& recordID, const QString& path, const QString& category);
    QString HREFForRecordWithIDCategory(const QString& recordID, const QString& category) const;
    quint64 sizeForRecordWithIDCategory(const QString& recordID, const QString& category) const;
    // An invalid date (the distant past) when there is no record.
    QDateTime lastModificationDateForRecordWithIDCategory(const QString& recordID, const QString& category) const;
    // Leaves recordsHaveBeenModified as it is.
    void clearRecordWithIDCategory(const QString& recordID, const QString& category);
    quint64 recordCountForCategory(const QString& category) const;

    QVariantMap propertyListRepresentation() const { return m_records; }
    // Takes the categories that are dictionaries and, in "Assets", the
    // records of the expected form; anything else counts as absent.
    void loadFromPropertyListRepresentation(const QVariantMap& dictionary);
    // The path below the location, percent-encoded as a URL path.
    QString relativeHREFFromPath(const QString& path) const;

private:
    QString m_location;
    QVariantMap m_records;
    bool m_hasRecords = false;
    bool m_recordsHaveBeenModified = false;
};

} // namespace output
