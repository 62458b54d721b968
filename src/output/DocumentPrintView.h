#pragma once

#include "platform/PrintOperation.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

class QPdfDocument;

namespace output {

// A PDF file or a picture as a print job: each page (or the picture) scaled
// down to fit the printable area, centred, never enlarged.
class DocumentPrintView : public platform::PrintableView {
public:
    explicit DocumentPrintView(const QString& path);
    ~DocumentPrintView() override;

    // Whether the file is a PDF or a picture that could be read.
    bool isPrintable() const { return pageCount() > 0; }
    int pageCount() const;

    bool knowsPageRange(qint64* first, qint64* count) override;
    QRectF rectForPage(qint64 page) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void drawPageBorderWithSize(QPainter&, const QSizeF&) override {}

    // Pictures and PDFs; every other document prints in its own application.
    static bool isPrintableHere(const QString& path);

private:
    QSizeF printableSize() const;

    std::unique_ptr<QPdfDocument> m_pdf;
    QImage m_image;
    int m_page = 0;
};

} // namespace output
