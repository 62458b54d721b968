#pragma once

#include "platform/PrintInfo.h"
#include "platform/PrintOperation.h"

#include <QImage>
#include <QSizeF>

namespace canvas {

// The print settings for the selection printed as one picture: centred both
// ways, fitted to the page or paginated automatically, and portrait unless
// turning is on and the picture is wider than the printable width and than
// it is high.
platform::PrintInfo printInfoForSelectionImage(platform::PrintInfo info, const QSizeF& imageSize, bool fitToPage,
                                               bool autoRotate);

// A picture as a print job, placed as the job's print info says: scaled
// down where an axis fits, tiled over pages where it is automatic, centred
// where it is smaller than the printable area.
class SelectionImagePrintView : public platform::PrintableView {
public:
    // `size` in points; the image may have more pixels.
    SelectionImagePrintView(const QImage& image, const QSizeF& size, const platform::PrintInfo& printInfo);

    bool knowsPageRange(qint64* first, qint64* count) override;
    QRectF rectForPage(qint64 page) override;
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void drawPageBorderWithSize(QPainter&, const QSizeF&) override {}

    // In the job's terms, for the print info it runs with (the panel may
    // change the paper).
    struct Layout {
        double scale = 1;
        QSizeF printable;
        QPointF offset;
        qint64 columns = 1;
        qint64 rows = 1;
    };
    Layout layoutForPrintInfo(const platform::PrintInfo& info) const;

private:
    platform::PrintInfo currentPrintInfo() const;

    QImage m_image;
    QSizeF m_size;
    platform::PrintInfo m_printInfo;
};

} // namespace canvas
