#pragma once

#include <QByteArray>

class QImage;

namespace hvcore {

// The image in the format ("png", "jpeg", …) at the quality (0–100; −1 the
// format's own); empty for a null image or when it cannot be written.
QByteArray encodedImage(const QImage& image, const char* format, int quality = -1);

} // namespace hvcore
