#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

namespace tavlo::test {

// The colour every page of the test PDFs is filled with, by page (from 1).
inline QColor pdfPageColour(int page)
{
    static const QList<QColor> colours = {QColor(220, 30, 30), QColor(30, 60, 220), QColor(0, 160, 0),
                                          QColor(240, 200, 0)};
    return colours.at((page - 1) % colours.size());
}

// A PDF of `pages` pages of `size` points, each page filled with its colour.
inline bool writePDFFile(const QString& path, int pages, const QSizeF& size = QSizeF(200, 300))
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.fillRect(QRectF(QPointF(), size), pdfPageColour(page));
    }
    return painter.end();
}

} // namespace tavlo::test
