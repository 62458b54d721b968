#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace tavlocore {

class TXBaseFigure;

// The file of an asset a text attaches, by asset UUID; empty for none.
using TXAttachmentFiles = std::function<QString(const QString& assetUUID)>;

// Pictures attached in a text (equations put in as pictures, pictures from
// rich text files) take their room in the line as the figure editor gives
// it: a PDF its first page in points, a bitmap a point a pixel.
namespace TXTextPictures {

// From the file's header (a PDF's first page); empty for no picture.
QSizeF sizeOfPictureAtPath(const QString& path);
// Through the image cache, read within its bounds. The screen passes
// `inBackground`, so a picture not decoded yet is left out until it is in.
void drawPictureAtPath(QPainter& painter, const QString& path, const QRectF& rect, bool inBackground);
// Through the project of the figure's drawing, so the main thread's only.
TXAttachmentFiles attachmentFilesOfFigure(const TXBaseFigure& figure);

} // namespace TXTextPictures

} // namespace tavlocore
