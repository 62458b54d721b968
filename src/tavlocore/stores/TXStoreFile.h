#pragma once

#include <QString>
#include <QVariantMap>

namespace tavlocore {

// The file of a shared store outside any project (global tag sets, brushes,
// colour swatches, a repository's reference types or variables): an XML
// property-list dictionary whose "Format" and "Version" name what it holds,
// beside the store's own keys. Reading is bounded; writing is atomic. Main
// thread only.
class TXStoreFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    TXStoreFile(const QString& path, const QString& format, int version, qint64 maximumSize,
                Access access = Access::ReadWrite);

    const QString& path() const { return m_path; }
    // A read-only store (another repository's) is never moved or written.
    bool isReadOnly() const { return m_access == Access::ReadOnly; }

    // The store's keys (without "Format" and "Version"); an empty map when
    // there is no file yet. False with an error for a file that cannot be
    // used: a damaged one is moved aside (FileSystem::moveDamagedFileAside),
    // so that the next write starts afresh without losing it; one written by
    // a newer version stays where it is and is never overwritten.
    bool read(QVariantMap* contents, QString* error);

    // The caller found the contents damaged: the file is moved aside as a
    // damaged one is by read(); a read-only store's stays where it is.
    void setDamagedFileAside(const QString& reason);

    // Replaces the file with these keys. Refused after a read found a newer
    // version's file.
    bool write(const QVariantMap& contents, QString* error) const;
    bool isWritable() const { return !isReadOnly() && !m_fileMustStay; }

private:
    QString m_path;
    QString m_format;
    int m_version = 1;
    qint64 m_maximumSize = 0;
    Access m_access = Access::ReadWrite;
    bool m_fileMustStay = false;
};

} // namespace tavlocore
