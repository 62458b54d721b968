#pragma once

#include "tavlocore/render/TXImageFiles.h"

namespace canvas {

// The image sheet and the HEIC conversion read pictures as the renderer
// does, every pixel and as stored.
inline constexpr qint64 kMaximumImagePixels = tavlocore::kTXMaximumImagePixels;

inline QImage readImageFile(const QString& path)
{
    return tavlocore::readImageFile(path);
}

using tavlocore::imageFileDPI;

} // namespace canvas
