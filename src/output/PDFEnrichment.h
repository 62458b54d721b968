#pragma once

#include "hvcore/web/PDFDocumentData.h"

#include "tavlocore/drawing/TXPDFLinks.h"
#include "tavlocore/library/TXAsset.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace output {

// User defaults of what a PDF job adds after its pages are written.
inline const QString kPDFExportAddLinksKey = QStringLiteral("PDF Export Add Links");
inline const QString kPDFExportIncludeOutlineKey = QStringLiteral("PDF Export Include Outline");
inline const QString kPDFExportIncludeDocumentMetaKey = QStringLiteral("PDF Export Include Document Meta");
inline const QString kDocumentMetaTitleKey = QStringLiteral("Document Meta Title");
inline const QString kDocumentMetaTitleUseIdeaSpaceTitleKey = QStringLiteral("Document Meta Title Use Idea Space Title");
inline const QString kDocumentMetaTitleUseProjectNameKey = QStringLiteral("Document Meta Title Use Project Name");
inline const QString kDocumentMetaAuthorKey = QStringLiteral("Document Meta Author");
inline const QString kDocumentMetaSubjectUseTitleKey = QStringLiteral("Document Meta Subject Use Title");
inline const QString kDocumentMetaSubjectKey = QStringLiteral("Document Meta Subject");
inline const QString kDocumentMetaKeywordsKey = QStringLiteral("Document Meta Keywords");

// The pages of a PDF being enriched: their media boxes, and the links the
// idea spaces' figures ask for, gathered for one write.
class PDFEnrichment : public tavlocore::TXPDFLinkDocument {
public:
    // Reads the file; isOpen() says whether it is a PDF.
    explicit PDFEnrichment(const QString& path);
    // PDF data made in memory, named by the file it is meant for.
    PDFEnrichment(const QByteArray& data, const QString& path);

    bool isOpen() const { return m_open; }
    int pageCount() const override { return int(m_mediaBoxes.size()); }
    const QList<QRectF>& mediaBoxes() const { return m_mediaBoxes; }
    // The page at the index, collecting links into these additions.
    class Page : public tavlocore::TXPDFLinkPage {
    public:
        Page(PDFEnrichment& owner, int index) : m_owner(owner), m_index(index) { }
        QRectF mediaBox() const override { return m_owner.m_mediaBoxes.at(m_index); }
        void addLink(const tavlocore::TXPDFLink& link) override;

    private:
        PDFEnrichment& m_owner;
        int m_index;
    };
    Page page(int index) { return Page(*this, index); }

    hvcore::PDFAdditions& additions() { return m_additions; }
    // Writes the file anew with the additions, in place of the old one; on
    // failure the file stays as it was and the reason is logged.
    bool write();
    // The data with the additions; empty, with the reason logged, when they
    // cannot be added.
    QByteArray enrichedData() const;

private:
    void readPages();

    QString m_path;
    QByteArray m_data;
    bool m_open = false;
    QList<QRectF> m_mediaBoxes;
    hvcore::PDFAdditions m_additions;
};

// The document information a job gets from the settings: the title set,
// else the one idea space's title, else the project's name, else the PDF's.
hvcore::PDFDocumentInformation documentInformationForJob(const QString& pdfPath,
                                                         const tavlocore::TXAssetList& ideaspaceAssets,
                                                         const QString& projectPath);

} // namespace output
