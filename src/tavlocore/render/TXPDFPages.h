#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

// What the first page of PDF data shows, read through poppler. The data is
// never trusted: anything that does not open as a PDF gives nothing.
namespace tavlocore {

// Whether the data begins as a PDF file does.
bool isPDFData(const QByteArray& data);
// The document's Title; empty for none.
QString titleOfPDFData(const QByteArray& data);
// In points; empty without a first page.
QSizeF sizeOfFirstPDFPage(const QByteArray& data);
// The first page at `scale` pixels a point on a transparent ground, never
// more than kTXMaximumPDFImageSide pixels a side; null without one.
QImage imageOfFirstPDFPage(const QByteArray& data, double scale);

inline constexpr int kTXMaximumPDFImageSide = 4096;

} // namespace tavlocore
