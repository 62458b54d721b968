#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Changes to PDF data made in memory; the input is never trusted to be a
// well-formed PDF.
namespace hvcore {

// The document's first page alone, with the text as its Title (document
// information); empty, with the reason in `error`, when the data is no PDF.
QByteArray firstPageOfPDFDataWithTitle(const QByteArray& pdf, const QString& title, QString* error = nullptr);

// Every page drawn `factor` times as large, its boxes grown with it; the
// document information stays. Empty when the data is no PDF or the factor is
// not a positive finite number.
QByteArray scalePDFData(const QByteArray& pdf, double factor);

// The pages' media boxes in their own space (points, y up), in page order;
// empty, with the reason in `error`, when the data is no PDF.
QList<QRectF> mediaBoxesOfPDFData(const QByteArray& pdf, QString* error = nullptr);

// A link area of a page: to an address, or (pageIndex from 0) to a page.
struct PDFLinkAnnotation {
    QRectF rect;
    QString uri;
    int pageIndex = -1;
};

// An outline entry; one without a page stays in the outline without a target.
struct PDFOutlineEntry {
    QString title;
    int pageIndex = -1;
    // The point on that page it shows, in the page's space.
    double destinationX = 0;
    double destinationY = 0;
    std::vector<PDFOutlineEntry> children;
};

// Document information; an unset value removes the entry.
struct PDFDocumentInformation {
    std::optional<QString> title;
    std::optional<QString> author;
    std::optional<QString> subject;
    std::optional<QStringList> keywords;
};

struct PDFAdditions {
    // By page index; pages the document lacks are passed over.
    QList<QPair<int, PDFLinkAnnotation>> links;
    // Replaces the outline when set.
    std::optional<std::vector<PDFOutlineEntry>> outline;
    std::optional<PDFDocumentInformation> information;
};

// The document with the additions; empty, with the reason in `error`, when
// the data is no PDF.
QByteArray pdfDataWithAdditions(const QByteArray& pdf, const PDFAdditions& additions, QString* error = nullptr);

} // namespace hvcore
