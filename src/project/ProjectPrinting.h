#pragma once

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXPublishPDFLayout.h"

#include <QString>

class QWidget;

namespace project {

class ProjectDocument;

// Printing and PDF output of a project's idea spaces, which the output
// layer above this one does; the application installs it at launch.
class ProjectPrinting {
public:
    virtual ~ProjectPrinting() = default;

    // The idea spaces among the assets as one job: with a file name into
    // that PDF, which exists when the call returns, else through the print
    // panel, as a sheet on the window when there is one. Answers whether
    // the job was carried out; `error` (may be null) gets why a PDF was not
    // written when no alert has said so.
    virtual bool printIdeaSpaceAssetsForWindowToFileName(ProjectDocument& document,
                                                         const tavlocore::TXAssetList& assets, QWidget* window,
                                                         const QString& fileName, QString* error) = 0;
    // The organizer documents among the assets.
    virtual void printDocumentAssets(ProjectDocument& document, const tavlocore::TXAssetList& assets) = 0;
    // The PDF mirror's data with links, outline and document information
    // laid over it as every PDF job gets them; empty when they cannot be.
    virtual QByteArray pdfMirrorWithLinksAndOutline(const QByteArray& pdf,
                                                    const tavlocore::TXPublishPDFLayout& layout) = 0;

    // Null until the application installs one. Not owned.
    static ProjectPrinting* installed();
    static void install(ProjectPrinting* printing);
};

} // namespace project
