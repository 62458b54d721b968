#pragma once

#include <QString>

namespace app {

// The shared cache of web responses: its capacities in bytes and its folder.
class URLCache {
public:
    URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString& diskPath = QString());

    static URLCache& sharedURLCache();
    static void setSharedURLCache(const URLCache& cache);

    // A setting in MiB as a byte count: negative gives 0, and sizes past
    // what 32 bits hold are clamped instead of wrapping around.
    static qint64 capacityForMegabytes(qint64 megabytes);

    qint64 memoryCapacity() const { return m_memoryCapacity; }
    qint64 diskCapacity() const { return m_diskCapacity; }
    QString diskPath() const { return m_diskPath; }

    void removeAllCachedResponses();

private:
    qint64 m_memoryCapacity = 0;
    qint64 m_diskCapacity = 0;
    QString m_diskPath;
};

} // namespace app
