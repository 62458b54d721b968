#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace project {

// The images of the project window's toolbar and its menus, by the names
// the toolbar uses ("ToolbarToolsSelectTemplate", "magnifyingglass", a
// shelf module's name …). Template images: drawn in the palette's button
// text colour. An unknown name gives a null icon.
QIcon toolbarImageNamed(const QString& name);

// The image with a form in `color` for when its menu item is highlighted.
QIcon imageWithHighlightedColor(const QIcon& image, const QColor& color);

} // namespace project
