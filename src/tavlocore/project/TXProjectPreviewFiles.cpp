// The stored previews and thumbnails of a project's idea spaces.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/project/TXProjectPreviews.h"

#include "platform/Localization.h"

namespace tavlocore {

using namespace projectfiles;

bool TXProject::hasStoredPreviewImage(const QString& assetUUID, const QString& imageName) const
{
    // The null check on m_store has to come before the lookup. The package path is the folder of
    // the asset's storage folder with the image name appended, the same path
    // previewImageDataOfAssetUUID reads.
    return !m_closed && m_store && m_store->hasFile(assetFolder(storageFolderOfAsset(assetUUID)) + imageName);
}

// A staged picture wins over the one in the package, since it is the later rendering and the
// package gets it only with the next save. Empty bytes mean there is no picture, or that reading
// it failed.
QByteArray TXProject::previewImageDataOfAssetUUID(const QString& assetUUID, const QString& imageName) const
{
    if (m_closed || assetUUID.isEmpty())
        return {};
    if (m_previews) {
        const QByteArray staged = m_previews->stagedImage(assetUUID, imageName);
        if (!staged.isEmpty())
            return staged;
    }
    if (!hasStoredPreviewImage(assetUUID, imageName))
        return {};
    return m_store->readFile(assetFolder(storageFolderOfAsset(assetUUID)) + imageName).value_or(QByteArray());
}

bool TXProject::hasUnsavedPreviews() const
{
    // A read-only project reports none even when pictures are staged.
    return !m_closed && !isReadOnly() && m_previews && m_previews->hasUnsavedImages();
}

std::optional<QByteArray> TXProject::previewSourceDataOfAsset(const std::shared_ptr<TXAsset>& asset, TXError* error)
{
    if (m_closed || !asset || !asset->isTypeOfOrganizerIdeaSpace()) {
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, kTXProjectErrorClosed,
                                   platform::localizedString("The idea space is not part of an open project."));
        return std::nullopt;
    }
    // The edited drawing comes first because it can hold changes the stored data lacks.
    if (const auto edited = m_organizer->editedDrawingWithAsset(asset))
        return TXDrawingCodec::encodeDrawing(*edited);
    TXError readError;
    if (std::optional<QByteArray> saved = readDrawingData(asset->uuid(), &readError))
        return saved;
    // No data without an error means nothing is stored yet. A real read error must end here, or an
    // unreadable idea space would be pictured as a new one.
    if (readError) {
        if (error)
            *error = readError;
        return std::nullopt;
    }
    // Nothing stored yet: the drawing a new idea space starts with.
    const auto drawing = m_organizer->weakDrawingWithAsset(asset);
    if (!drawing) {
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, kTXProjectErrorClosed,
                                   platform::localizedString("The idea space cannot be read."));
        return std::nullopt;
    }
    return TXDrawingCodec::encodeDrawing(*drawing);
}

void TXProject::drawingDidChange(const QString& assetUUID)
{
    // The preview bookkeeping may not exist, and a closed project records no further changes.
    if (m_previews && !m_closed)
        m_previews->drawingDidChange(assetUUID);
}

} // namespace tavlocore
