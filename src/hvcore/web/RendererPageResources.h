#pragma once

#include <QString>
#include <QUrl>

namespace hvcore {

// CSS pixels are 1/96 inch, PDF points 1/72.
inline constexpr double kPointsPerCSSPixel = 72.0 / 96.0;

// The file's text as UTF-8; empty when it cannot be read.
QString readRendererText(const QString& path);
// The set-up's file when it can be read, else the one the library carries.
QString rendererPageResource(const QUrl& url, const char* resource);

} // namespace hvcore
