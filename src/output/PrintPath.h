#pragma once

#include "project/ProjectOutputServices.h"

#include "platform/PrintInfo.h"

#include <QList>
#include <QString>

#include <memory>

namespace project {
class ProjectDocument;
}

namespace tavlocore {
class TXAsset;
}

namespace output {

// User defaults of the document information a PDF job writes.
inline const QString kPDFExportIncludeDocumentMetaKey = QStringLiteral("PDF Export Include Document Meta");
inline const QString kDocumentMetaTitleKey = QStringLiteral("Document Meta Title");
inline const QString kDocumentMetaTitleUseIdeaSpaceTitleKey = QStringLiteral("Document Meta Title Use Idea Space Title");
inline const QString kDocumentMetaTitleUseProjectNameKey = QStringLiteral("Document Meta Title Use Project Name");
inline const QString kDocumentMetaAuthorKey = QStringLiteral("Document Meta Author");
inline const QString kDocumentMetaSubjectKey = QStringLiteral("Document Meta Subject");
inline const QString kDocumentMetaSubjectUseTitleKey = QStringLiteral("Document Meta Subject Use Title");
inline const QString kDocumentMetaKeywordsKey = QStringLiteral("Document Meta Keywords");

// The page options of one print job, shared by printing and the PDF export.
struct PrintPathOptions {
    platform::PrintInfo printInfo;
    bool fitToPage = true;
    bool autoRotate = true;
    bool autoExpand = false;
    bool background = true;
    bool grid = false;
    bool headerFooter = false;
    QString headerFormat;
    QString footerFormat;
    // What a job leaves out: kTXRestrictionNoExport for a PDF export (the
    // job marked "TavloPDFExport"), kTXRestrictionNoPrint on paper.
    quint32 restrictionLeftOut = 0;

    // The user defaults' options with the document's paper and margins.
    static PrintPathOptions fromUserDefaults(const project::ProjectDocument& document, bool pdfExport);
};

// The print path: the idea spaces of one job laid out on pages and drawn
// through the shared renderer. The PDF goes to a temporary file renamed
// over `pdfPath` once complete, with its document information. Answers
// whether the PDF was written.
bool printIdeaSpacesToPDF(project::ProjectDocument& document,
                          const QList<std::shared_ptr<tavlocore::TXAsset>>& ideaSpaces,
                          const PrintPathOptions& options, const QString& pdfPath);

// The Title a PDF job writes: the set title, else the single idea space's
// title, else the project's name, as the user defaults choose, else the
// PDF file's name. Empty when no document information is written.
QString documentMetaTitleForJob(const project::ProjectDocument& document,
                                const QList<std::shared_ptr<tavlocore::TXAsset>>& ideaSpaces, const QString& pdfPath);

// What the application installs as the project documents' print path.
class PrintPath : public project::ProjectOutputServices {
public:
    static PrintPath& shared();

    bool printIdeaSpaces(project::ProjectDocument& document, const QList<std::shared_ptr<tavlocore::TXAsset>>& assets,
                         const QList<std::shared_ptr<tavlocore::TXAsset>>& ideaSpaces, QWidget* window,
                         const QString& fileName) override;
};

} // namespace output
