/*
 * Collects unsaved edits from two places, the document panes of a content controller and the live
 * PDF viewers on a window's canvases, and writes them out, stopping at the first failure. Each
 * place has a query and a matching save that walk the same panes or figures. The canvas save runs
 * through writeModifiedLivePDFViewer to writePDFViewToAsset, which saves the view's own file and,
 * for a working copy, then hands the bytes to the asset library. Two marks on the viewer carry
 * state between calls: a named child that owns the copy's folder, and a dynamic property set when
 * a write fails.
 */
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
// --- live pdf saving ---
#include "canvas/viewing/LiveViewers.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QWidget>
// --- end of live pdf saving ---

namespace project {

namespace {

QList<OrganizerFileContentController*> documentPanes(const ContentController* content)
{
    QList<OrganizerFileContentController*> panes;
    if (!content)
        return panes;
    // The cast gives null for a missing pane and for a pane of another kind, so one document
    // beside something else yields a list of one.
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
    // The edited test comes first, so an unedited pane is not asked to write. Panes written before
    // the failing one stay written.
    for (OrganizerFileContentController* pane : documentPanes(content))
        if (pane->isEdited() && !pane->save(failedPath))
            return false;
    return true;
}

// --- live pdf saving ---
namespace {

const char* const kPDFViewUnstaged = "tavloPDFViewUnstaged";
const QString kWorkingCopyName = QStringLiteral("pdfViewWorkingCopy");

// Ties the folder to the viewer by QObject parenthood: destroying the viewer deletes this child,
// and with it the QTemporaryDir, which by default removes the folder and the copy inside.
class WorkingCopy : public QObject {
public:
    WorkingCopy(std::unique_ptr<QTemporaryDir> folder, QObject* viewer)
        : QObject(viewer), m_folder(std::move(folder))
    {
        setObjectName(kWorkingCopyName);
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace

// With either argument null no owner is made, and a folder passed in is deleted when the parameter
// goes out of scope.
void keepPDFWorkingCopyWithViewer(std::unique_ptr<QTemporaryDir> folder, viewers::PDFDocumentView* pdf)
{
    if (folder && pdf)
        new WorkingCopy(std::move(folder), pdf);
}

bool isPDFViewOnWorkingCopy(const viewers::PDFDocumentView* pdf)
{
    // Looked up as a plain QObject because WorkingCopy declares no meta-object of its own; the
    // object name tells it from the viewer's other children.
    return pdf && pdf->findChild<QObject*>(kWorkingCopyName, Qt::FindDirectChildrenOnly);
}

bool isPDFViewModified(const viewers::PDFDocumentView& pdf)
{
    return pdf.isDirty() || pdf.property(kPDFViewUnstaged).toBool();
}

bool writeModifiedLivePDFViewer(const tavlocore::TXBaseDrawingView& canvas,
                                const std::shared_ptr<tavlocore::TXBaseFigure>& figure, QString* failedPath,
                                QString* error)
{
    const auto assetFigure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure);
    viewers::PDFDocumentView* pdf =
        assetFigure ? canvas::LivePDFViewer::pdfViewOf(canvas.viewerForFigure(figure)) : nullptr;
    // Nothing to write counts as success, so a caller can pass every figure without picking out
    // the PDFs first. A non-null pdf also proves that assetFigure is set, which the lines below
    // rely on.
    if (!pdf || !isPDFViewModified(*pdf))
        return true;
    if (writePDFViewToAsset(*pdf, assetFigure->asset(), isPDFViewOnWorkingCopy(pdf), error))
        return true;
    // With an asset, its own file is reported even when the viewer shows a temporary copy.
    if (failedPath)
        *failedPath = assetFigure->asset() ? assetFigure->asset()->fileURL() : pdf->filePath();
    return false;
}

namespace {

QList<tavlocore::TXBaseDrawingView*> canvasesOf(const QWidget* window)
{
    return window ? window->findChildren<tavlocore::TXBaseDrawingView*>() : QList<tavlocore::TXBaseDrawingView*>();
}

} // namespace

bool windowHasModifiedLivePDFViewers(const QWidget* window)
{
    for (const tavlocore::TXBaseDrawingView* canvas : canvasesOf(window))
        for (const auto& figure : canvas->viewedFigures())
            if (auto* pdf = canvas::LivePDFViewer::pdfViewOf(canvas->viewerForFigure(figure));
                pdf && isPDFViewModified(*pdf))
                return true;
    return false;
}

bool saveModifiedLivePDFViewers(const QWidget* window, QString* failedPath)
{
    for (const tavlocore::TXBaseDrawingView* canvas : canvasesOf(window))
        for (const auto& figure : canvas->viewedFigures())
            if (!writeModifiedLivePDFViewer(*canvas, figure, failedPath))
                return false;
    return true;
}
// --- end of live pdf saving ---

// --- pdf view module ---
std::unique_ptr<QTemporaryDir> makePDFWorkingCopy(const QString& path, QString* copyPath)
{
    // QTemporaryDir replaces the trailing X's with a unique part, so copies of two files with the
    // same name land in different folders.
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/TavloXXXXXX"));
    const QString copy = folder->isValid() ? folder->filePath(QFileInfo(path).fileName()) : QString();
    // Returning here destroys the folder, so a failed copy leaves nothing behind, and copyPath
    // keeps its earlier value.
    if (copy.isEmpty() || !QFile::copy(path, copy))
        return nullptr;
    if (copyPath)
        *copyPath = copy;
    return folder;
}

bool writePDFViewToAsset(viewers::PDFDocumentView& pdf, const std::shared_ptr<tavlocore::TXAsset>& asset,
                         bool fromWorkingCopy, QString* error)
{
    // Taken before the write, because staging may leave the asset with another URL and the pages
    // cached under the old one must go as well.
    const QString drawnFrom = asset ? asset->fileURL() : QString();
    // A working copy already written keeps its markup for a later staging.
    bool saved = pdf.save(error);
    // The save above has to run first, so that the bytes read back hold the current markup. A
    // missing asset or library, or a copy that cannot be opened, counts as a failed write.
    if (saved && fromWorkingCopy) {
        QFile copy(pdf.filePath());
        saved = asset && asset->library() && copy.open(QIODevice::ReadOnly)
             && asset->library()->replaceFileOfAssetWithDataFileName(asset, copy.readAll(), QString());
    }
    if (!saved) {
        // The next write stages the working copy again.
        pdf.setProperty(kPDFViewUnstaged, true);
        return false;
    }
    // Setting an invalid QVariant removes the dynamic property, so isPDFViewModified then depends
    // on isDirty alone.
    pdf.setProperty(kPDFViewUnstaged, QVariant());
    tavlocore::TXPDFPageCache& pages = tavlocore::TXPDFPageCache::shared();
    pages.removePagesOfFile(drawnFrom);
    if (asset && asset->fileURL() != drawnFrom)
        pages.removePagesOfFile(asset->fileURL());
    return true;
}
// --- end of pdf view module ---

} // namespace project
