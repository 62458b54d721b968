/*
 * Renders previews of idea spaces off the main thread and brings the pictures back to it. A
 * request is built first, holding the drawing's bytes and two lookup functions that hop to the
 * main thread when the render needs other assets. A single pool thread then renders it and queues
 * the completion on the main thread. generatePreviewForAsset joins these steps and stores the
 * pictures if the project is still open and still holds the same asset. Since a render can wait
 * for the main thread, the main thread must not block on the pool without processing events.
 */
#include "project/PreviewRenderWorker.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace project {

struct PreviewRenderWorker::Private {
    QThreadPool pool;
};

PreviewRenderWorker& PreviewRenderWorker::shared()
{
    static PreviewRenderWorker worker;
    return worker;
}

PreviewRenderWorker::PreviewRenderWorker() : d(std::make_shared<Private>())
{
    // One idea space at a time: a second render would only compete with the
    // first for the same memory.
    d->pool.setMaxThreadCount(1);
    // A negative timeout keeps the thread alive between renders, where the default would end it
    // after a spell of idling.
    d->pool.setExpiryTimeout(-1);
}

std::optional<tavlocore::TXPreviewRenderRequest> PreviewRenderWorker::requestForAsset(
    const std::shared_ptr<tavlocore::TXAsset>& asset, const std::shared_ptr<tavlocore::TXProject>& project,
    bool thumbnailOnly, tavlocore::TXError* error)
{
    // A null asset or project gives no request and leaves `error` untouched, so an empty return
    // does not prove that an error was filled in.
    if (!asset || !project)
        return std::nullopt;
    std::optional<QByteArray> drawing = project->previewSourceDataOfAsset(asset, error);
    if (!drawing)
        return std::nullopt;
    tavlocore::TXPreviewRenderRequest request;
    request.assetUUID = asset->uuid();
    request.thumbnailOnly = thumbnailOnly;
    request.encodedDrawing = std::move(*drawing);
    // The request may wait behind other renders, so it holds the library weakly: a queued request
    // does not keep the library alive, and a lookup after the library has gone returns an empty
    // hash.
    const std::weak_ptr<tavlocore::TXAssetLibrary> library = project->assetLibrary();
    // Capturing `files` and `uuids` by reference works because the call is synchronous: this frame
    // stays in place until the main thread has filled the hash. An unknown uuid is left out of the
    // result.
    request.assetFiles = [library](const QSet<QString>& uuids) {
        QHash<QString, QString> files;
        // The library is the model: it is read on the main thread only.
        platform::RunLoop::main().performOnMainThreadSync([&files, &uuids, library] {
            const auto shared = library.lock();
            if (!shared)
                return;
            for (const QString& uuid : uuids)
                if (const auto shown = shared->assetWithUUID(uuid))
                    files.insert(uuid, shown->fileURL());
        });
        return files;
    };
    request.assetPreviewImages = [library](const QSet<QString>& uuids) {
        QHash<QString, QImage> previews;
        platform::RunLoop::main().performOnMainThreadSync([&previews, &uuids, library] {
            const auto shared = library.lock();
            if (!shared)
                return;
            // Pictures are given for Mermaid assets only; other uuids are simply absent from the
            // hash.
            for (const QString& uuid : uuids)
                if (const auto shown = shared->assetWithUUID(uuid); shown && shown->isMermaid())
                    previews.insert(uuid, shown->previewImage());
        });
        return previews;
    };
    return request;
}

void PreviewRenderWorker::renderAsync(tavlocore::TXPreviewRenderRequest request, Completion completion)
{
    // The completion gets the result whether or not it carries an error, so it has to test
    // `result.error` itself.
    d->pool.start([request = std::move(request), completion = std::move(completion)] {
        tavlocore::TXPreviewRenderResult result = tavlocore::TXPreviewRenderer::render(request);
        platform::RunLoop::main().performOnMainQueue([result = std::move(result), completion] {
            if (completion)
                completion(result);
        });
    });
}

void PreviewRenderWorker::generatePreviewForAsset(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                  const std::shared_ptr<tavlocore::TXProject>& project,
                                                  bool thumbnailsOnly, std::function<void()> completion)
{
    tavlocore::TXError error;
    std::optional<tavlocore::TXPreviewRenderRequest> request =
        asset && project ? requestForAsset(asset, project, thumbnailsOnly, &error) : std::nullopt;
    // A drawing that cannot be read was reported when it was read.
    if (!request) {
        // On a later turn, so a long list of skipped idea spaces does not nest.
        platform::RunLoop::main().performOnMainQueue([completion] {
            if (completion)
                completion();
        });
        return;
    }
    // Read in the same turn as the drawing was taken, so the number belongs to the state being
    // rendered. Edits made during the render do not change what is passed to storePreviewImages.
    const quint64 changeCount = asset->previewChangeCount();
    // Weak for the project, so that a waiting render does not keep it open, but strong for the
    // asset, whose identity is compared when the result arrives.
    const std::weak_ptr<tavlocore::TXProject> weakProject = project;
    renderAsync(std::move(*request), [weakProject, asset, thumbnailsOnly, changeCount,
                                      completion](const tavlocore::TXPreviewRenderResult& result) {
        const auto project = weakProject.lock();
        const auto library = project && !project->isClosed() ? project->assetLibrary() : nullptr;
        // Comparing pointers as well as looking up the uuid keeps the pictures out of an asset
        // that was removed, or replaced by another object with the same uuid.
        if (library && library->assetWithUUID(asset->uuid()) == asset) {
            if (result.error) {
                platform::logLine(QString(), QStringLiteral("updatePreviewsThumbnailsOnly: unable to generate %1 for "
                                                            "idea space \"%2\" (%3)")
                                                 .arg(thumbnailsOnly ? platform::localizedString("thumbnail")
                                                                     : platform::localizedString("preview"),
                                                      asset->title(), asset->uuid()));
            } else {
                // Stored before the cached images are dropped. A thumbnail run drops them without
                // saving, since the `||` below stops at its first operand; a full run has to save
                // first.
                asset->storePreviewImages(result.previewPNG, result.thumbnailPNG, changeCount);
                // A failed save keeps the cached pictures.
                if (thumbnailsOnly || asset->saveOnSuccessClearEdits(true))
                    asset->discardCachedPreviewAndThumbnailImages();
            }
        }
        // Reached for a closed project and a failed render too, so a caller working through a list
        // can go on to the next asset.
        if (completion)
            completion();
    });
}

// Waits in slices of 5 milliseconds with event processing between them. One long wait would hang
// as soon as a render asks for files, because that lookup needs this very thread.
void PreviewRenderWorker::waitForIdle()
{
    // The worker may be waiting for the main thread to look up files.
    while (!d->pool.waitForDone(5))
        QCoreApplication::processEvents();
}

} // namespace project
