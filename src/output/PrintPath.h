#pragma once

#include "hvcore/web/PDFDocumentData.h"

#include "tavlocore/drawing/TXPDFLinks.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXPublishPDFLayout.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <vector>

class QWidget;

namespace platform {
class PrintOperation;
}

namespace project {
class ProjectDocument;
class ProjectPrinting;
} // namespace project

namespace output {

class IdeaSpacePrintView;

// What one print job hands its completion.
struct PrintJobContext {
    IdeaSpacePrintView* printView = nullptr;
    // As the caller gave them, organizer items of any kind.
    tavlocore::TXAssetList assets;
    // The idea spaces among them, in order.
    tavlocore::TXAssetList ideaspaceAssets;
};

// Printing and PDF output of a project's idea spaces: the one way the print
// command, mailing as PDF, the PDF exporter and automation take idea spaces
// to paper or into a PDF file.
class PrintPath {
public:
    // With a file name, the PDF is written without any panel and exists,
    // with its links, outline and document information, when this returns.
    // Without one, the print panel (with the print options) runs modal for
    // the window and the pages go to the printer chosen. Answers whether the
    // job ran to its end: the PDF written, the pages sent. `error` gets why
    // a PDF was not written, unless an alert has told the user already.
    static bool printIdeaSpaceAssetsForWindowToFileName(project::ProjectDocument& document,
                                                        const tavlocore::TXAssetList& assets, QWidget* window,
                                                        const QString& fileName, QString* error = nullptr);
    // After a job that saved a PDF (the print info names a saving URL):
    // links, outline and document information as the settings say.
    static void printOperationDidRunSuccessContextInfo(platform::PrintOperation& operation, bool success,
                                                       const PrintJobContext& context);
    // The PDF mirror's pages with the links between its idea spaces, an
    // outline by organizer item and document information, as the settings
    // of every PDF job say; empty when they cannot be added.
    static QByteArray pdfMirrorWithLinksAndOutline(const QByteArray& pdf, const tavlocore::TXPublishPDFLayout& layout);
    // One organizer node and its subtree as outline entries, appended to
    // `outline`; an item not printed points to the next printed idea space.
    static void addNodeToPDFOutlineForDocumentAllAssetsIdeaspaceUUIDToPageIndexRange(
        const tavlocore::TXOrganizerTreeNode& node, std::vector<hvcore::PDFOutlineEntry>& outline,
        const QList<QRectF>& documentMediaBoxes, const tavlocore::TXAssetList& allAssets,
        const tavlocore::TXPageIndexRanges& ideaspaceUUIDToPageIndexRange);
    // PDFs and pictures print here through the print panel; other documents
    // open in their own applications, which print them.
    static void printDocumentAssets(project::ProjectDocument& document, const tavlocore::TXAssetList& assets);

    // What the application installs for the project documents.
    static project::ProjectPrinting& projectPrinting();
};

} // namespace output
