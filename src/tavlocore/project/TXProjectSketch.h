#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace tavlocore {

class TXBaseDrawing;

// A quick picture of an idea space: its background and the frames of its
// figures, fitted into `size` (aspect kept). Stands in for a full render in
// thumbnails and organizer previews.
QImage sketchOfDrawing(const TXBaseDrawing& drawing, const QSize& size);

// Everything the sketch is drawn from, as bytes: equal keys, equal
// pictures. Far cheaper than the sketch, so a save can tell whether the
// thumbnail needs drawing again.
QByteArray sketchKeyOfDrawing(const TXBaseDrawing& drawing, const QSize& size);

} // namespace tavlocore
