#pragma once

#include <QString>

// --- pdf view module ---
#include <QTemporaryDir>

#include <memory>

class QWidget;

namespace tavlocore {
class TXAsset;
class TXBaseDrawingView;
class TXBaseFigure;
}

namespace viewers {
class PDFDocumentView;
}
// --- end of pdf view module ---

namespace project {

class ContentController;

// The document panes of a window hold edits that belong to files of the
// project; the project save writes them first.
bool contentHasEditedDocumentPanes(const ContentController* content);
// False at the first pane that cannot write its file, with that file's path.
bool saveEditedDocumentPanes(ContentController* content, QString* failedPath);

// --- pdf view module ---
// An embedded PDF is marked up in a working copy of its file, which a write
// stages into the project: the folder holding the copy (at `copyPath`), or
// none when the copy cannot be made.
std::unique_ptr<QTemporaryDir> makePDFWorkingCopy(const QString& path, QString* copyPath);
// Writes the view's markup back to the item's file: a linked file in place
// (beside it, then renamed over it); an embedded one, shown from a working
// copy, is staged through the asset library for the package's next save.
// The rendered pages of the file are forgotten then. False, with the
// reason when there is one, when the file keeps its old contents.
bool writePDFViewToAsset(viewers::PDFDocumentView& pdf, const std::shared_ptr<tavlocore::TXAsset>& asset,
                         bool fromWorkingCopy, QString* error = nullptr);
// --- end of pdf view module ---

// --- live pdf saving ---
// The working copy lives as long as the viewer showing it.
void keepPDFWorkingCopyWithViewer(std::unique_ptr<QTemporaryDir> folder, viewers::PDFDocumentView* pdf);
bool isPDFViewOnWorkingCopy(const viewers::PDFDocumentView* pdf);
// Markup not yet in the figure's file: unsaved, or saved to a working copy
// whose staging failed.
bool isPDFViewModified(const viewers::PDFDocumentView& pdf);
// Writes the modified live PDF viewer of the figure on the canvas, if any.
// False, with the file's path, when its file keeps its old contents.
bool writeModifiedLivePDFViewer(const tavlocore::TXBaseDrawingView& canvas,
                                const std::shared_ptr<tavlocore::TXBaseFigure>& figure, QString* failedPath,
                                QString* error = nullptr);
// The PDF figures marked up on the window's canvases hold edits of the
// project's files; the project save writes them first.
bool windowHasModifiedLivePDFViewers(const QWidget* window);
bool saveModifiedLivePDFViewers(const QWidget* window, QString* failedPath);
// --- end of live pdf saving ---

} // namespace project
