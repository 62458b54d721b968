// Idea spaces whose stored files cannot be read. Drawings are read when
// first shown, long after the opening; a file that is simply gone is found
// while opening, so that the user hears of it before anything is saved.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXPackageErrors.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectFiles.h"

#include "platform/Localization.h"

#include <QFileInfo>

namespace tavlocore {

using namespace projectfiles;

TXError TXProject::unreadableIdeaSpaceProblem(const QString& assetUUID, const TXError& reason) const
{
    const TXAssetPointer asset = m_library ? m_library->assetWithUUID(assetUUID) : nullptr;
    const QString title = asset ? asset->title() : assetUUID;
    return TXError::make(reason.domain, reason.code,
                         platform::localizedString("The idea space \"%1\" cannot be read: %2")
                             .arg(title, reason.localizedDescription));
}

void TXProject::reportMissingDrawingFiles()
{
    QHash<QString, QString> assetOfStorage;
    for (auto it = m_relocatedAssets.cbegin(); it != m_relocatedAssets.cend(); ++it)
        assetOfStorage.insert(it.value(), it.key());
    const QString chunks = drawingChunksFolder(QString()).mid(assetFolder(QString()).size());
    for (const QString& name : m_store->fileNames(kTXPackageLibraryFolderName + QLatin1Char('/'))) {
        QString rest;
        const QString storage = storageNameOf(name, &rest);
        if (storage.isEmpty() || (rest != kDrawingName && !rest.startsWith(chunks)))
            continue;
        if (QFileInfo::exists(m_store->physicalPathOfFile(name)))
            continue;
        // The same words as the store's when the drawing is read.
        addProblem(unreadableIdeaSpaceProblem(assetOfStorage.value(storage, storage),
                                              packageError(kTXPackageErrorFileMissing, name)));
    }
}

} // namespace tavlocore
