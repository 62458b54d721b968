#pragma once

#include <QString>

class QWidget;

namespace app {

QString defaultScreenshotPath();

// Renders the window into a PNG file; answers an error text, empty on success.
QString writeScreenshot(QWidget& window, const QString& path);

} // namespace app
