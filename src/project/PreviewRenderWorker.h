#pragma once

#include "tavlocore/render/TXPreviewRenderer.h"

#include <functional>
#include <memory>

namespace tavlocore {
class TXAsset;
class TXProject;
} // namespace tavlocore

namespace project {

// The thread that renders idea-space previews: one idea space at a time,
// for every open project, in the order asked. The main thread prepares each
// request (the worker's own copy of the drawing) and receives the result on
// a later turn, in every run-loop mode, so a modal progress window sees it.
class PreviewRenderWorker {
public:
    static PreviewRenderWorker& shared();

    // Main thread. The request's drawing comes from the project (the saved
    // bytes, or a copy of the unsaved drawing); the image figures' files are
    // looked up on the main thread when the worker asks. `completion` runs
    // on the main thread.
    using Completion = std::function<void(const tavlocore::TXPreviewRenderResult& result)>;
    void renderAsync(tavlocore::TXPreviewRenderRequest request, Completion completion);
    // A request of the asset's drawing as the project holds it now; no
    // request (and the error) when the drawing cannot be read.
    static std::optional<tavlocore::TXPreviewRenderRequest> requestForAsset(
        const std::shared_ptr<tavlocore::TXAsset>& asset, const std::shared_ptr<tavlocore::TXProject>& project,
        bool thumbnailOnly, tavlocore::TXError* error);
    // One idea space's pictures, from the request to the stored result: the
    // drawing is taken now, rendered on the worker and stored in the asset
    // on a later turn (unless the project closed or the asset went). A
    // drawing that cannot be read is skipped silently; a failed render is
    // logged. `completion` always runs, on the main thread, on a later turn.
    void generatePreviewForAsset(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                 const std::shared_ptr<tavlocore::TXProject>& project, bool thumbnailsOnly,
                                 std::function<void()> completion);
    // Benchmarks and tests: spins the main thread's events until the worker
    // is idle (results still arrive on later turns).
    void waitForIdle();

private:
    PreviewRenderWorker();
    struct Private;
    std::shared_ptr<Private> d;
};

} // namespace project
