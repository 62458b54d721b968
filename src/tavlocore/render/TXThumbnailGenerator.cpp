/*
 * Installs a shared thumbnail generator that decodes through readImageData, handing on the pixel
 * limit and fitting size of each request.
 */
#include "tavlocore/render/TXThumbnailGenerator.h"

#include "tavlocore/render/TXImageFiles.h"

#include <mutex>

namespace tavlocore {

std::shared_ptr<platform::ThumbnailGenerator> installThumbnailGenerator()
{
    static std::mutex mutex;
    // The lock covers both the check and the installing below, so two threads calling this
    // together cannot each install a generator.
    std::lock_guard lock(mutex);
    if (auto installed = platform::ThumbnailGenerator::shared())
        return installed;
    auto generator = std::make_shared<platform::ThumbnailGenerator>(
        [](const QByteArray& data, const QSize& fitting, qint64 maximumPixels) {
            TXImageReadOptions options;
            options.maximumPixels = maximumPixels;
            options.fitting = fitting;
            return readImageData(data, options);
        });
    platform::ThumbnailGenerator::setShared(generator);
    return generator;
}

} // namespace tavlocore
