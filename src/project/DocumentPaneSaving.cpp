#include "project/DocumentPaneSaving.h"

#include "project/ContentController.h"
#include "project/OrganizerFileContentController.h"
// --- pdf view module ---
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/render/TXPDFPageCache.h"
#include "viewers/PDFDocumentView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
// --- end of pdf view module ---

namespace project {

namespace {

QList<OrganizerFileContentController*> documentPanes(const ContentController* content)
{
    QList<OrganizerFileContentController*> panes;
    if (!content)
        return panes;
    for (SubContentController* pane : {content->primarySubContentController(), content->secondarySubContentController()})
        if (auto* document = qobject_cast<OrganizerFileContentController*>(pane))
            panes << document;
    return panes;
}

} // namespace

bool contentHasEditedDocumentPanes(const ContentController* content)
{
    for (OrganizerFileContentController* pane : documentPanes(content))
        if (pane->isEdited())
            return true;
    return false;
}

bool saveEditedDocumentPanes(ContentController* content, QString* failedPath)
{
    for (OrganizerFileContentController* pane : documentPanes(content))
        if (pane->isEdited() && !pane->save(failedPath))
            return false;
    return true;
}

// --- pdf view module ---
std::unique_ptr<QTemporaryDir> makePDFWorkingCopy(const QString& path, QString* copyPath)
{
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/TavloXXXXXX"));
    const QString copy = folder->isValid() ? folder->filePath(QFileInfo(path).fileName()) : QString();
    if (copy.isEmpty() || !QFile::copy(path, copy))
        return nullptr;
    if (copyPath)
        *copyPath = copy;
    return folder;
}

bool writePDFViewToAsset(viewers::PDFDocumentView& pdf, const std::shared_ptr<tavlocore::TXAsset>& asset,
                         bool fromWorkingCopy, QString* error)
{
    const QString drawnFrom = asset ? asset->fileURL() : QString();
    // A working copy already written keeps its markup for a later staging.
    bool saved = pdf.save(error);
    if (saved && fromWorkingCopy) {
        QFile copy(pdf.filePath());
        saved = asset && asset->library() && copy.open(QIODevice::ReadOnly)
             && asset->library()->replaceFileOfAssetWithDataFileName(asset, copy.readAll(), QString());
    }
    if (!saved)
        return false;
    tavlocore::TXPDFPageCache& pages = tavlocore::TXPDFPageCache::shared();
    pages.removePagesOfFile(drawnFrom);
    if (asset && asset->fileURL() != drawnFrom)
        pages.removePagesOfFile(asset->fileURL());
    return true;
}
// --- end of pdf view module ---

} // namespace project
