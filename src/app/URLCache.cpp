/*
 * Holds the capacities and folder of one process-wide web cache, built on first use with 10 and 50
 * MiB. Replacing it assigns into the same object, so references already handed out show the new
 * values.
 */
#include "app/URLCache.h"

#include "hvcore/Folders.h"

#include <QDir>

#include <limits>

namespace app {

namespace {

QString defaultDiskPath()
{
    const QString caches = hvcore::applicationCachesFolder();
    return caches.isEmpty() ? QString() : caches + QStringLiteral("/URLCache");
}

URLCache& sharedCache()
{
    static URLCache cache(URLCache::capacityForMegabytes(10), URLCache::capacityForMegabytes(50));
    return cache;
}

} // namespace

URLCache::URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString& diskPath)
    : m_memoryCapacity(memoryCapacity)
    , m_diskCapacity(diskCapacity)
    , m_diskPath(diskPath.isEmpty() ? defaultDiskPath() : diskPath)
{
}

qint64 URLCache::capacityForMegabytes(qint64 megabytes)
{
    constexpr qint64 limit = std::numeric_limits<qint32>::max();
    if (megabytes <= 0)
        return 0;
    // The limit is 2147483647, and shifted right by 20 it gives 2047: 2047 MiB still converts
    // exactly to 2146435072, while 2048 and up give the limit.
    if (megabytes >= (limit >> 20) + 1)
        return limit;
    return megabytes << 20;
}

URLCache& URLCache::sharedURLCache()
{
    return sharedCache();
}

void URLCache::setSharedURLCache(const URLCache& cache)
{
    sharedCache() = cache;
}

void URLCache::removeAllCachedResponses()
{
    // An empty path would make QDir mean the working directory, which would then be deleted.
    if (!m_diskPath.isEmpty())
        QDir(m_diskPath).removeRecursively();
}

} // namespace app
