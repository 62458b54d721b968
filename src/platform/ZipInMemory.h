#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct zip;

namespace platform {

// What a zip archive read in memory may hold: the archive's size, its
// entries, one entry's inflated size and how many times its stored size it
// may grow (small entries inflate freely).
struct ZipLimits {
    qint64 maximumArchiveBytes = qint64(64) << 20;
    qint64 maximumEntries = 10'000;
    qint64 maximumEntryBytes = qint64(64) << 20;
    qint64 maximumRatio = 200;
};

// A zip archive held in memory, its entries read by name and never
// unpacked to disk, within its limits; encrypted entries are refused.
class ZipEntryReader {
public:
    explicit ZipEntryReader(const ZipLimits& limits = {}) : m_limits(limits) { }
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    bool open(const QByteArray& data, QString* error);
    QStringList entryNames() const;
    // Exact names; an error names the entry.
    std::optional<QByteArray> readEntry(const QString& name, QString* error) const;

private:
    ZipLimits m_limits;
    QByteArray m_data;
    ::zip* m_archive = nullptr;
};

// A zip archive of the given entries (name, contents), deflated, in memory.
// Empty on failure.
QByteArray zipDataWithEntries(const QList<std::pair<QString, QByteArray>>& entries, QString* error);

} // namespace platform
