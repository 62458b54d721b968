#pragma once

#include <QString>

class QWidget;

namespace galleries {

// One shared window per title, brought to the front when shown again.
QWidget* showGalleryWindow(const QString& objectName, const QString& title);

} // namespace galleries
