#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

namespace hvcore {

// A template image in one colour: every pixel takes the colour and keeps its
// coverage, so the shape stays. A null image stays null.
QImage tintedImageWithColor(const QImage& image, const QColor& color);
// The same for an icon, drawn at `pixelSize` first.
QIcon tintedImageWithColor(const QIcon& image, const QColor& color, const QSize& pixelSize = QSize(48, 48));

// A check mark in black on a 16-point square, to be tinted.
constexpr int kCheckMarkTemplateSide = 16;
const QImage& checkMarkTemplateImage();

// --- thumbnails ---
// The picture of a file that cannot be found: the theme's question icon,
// else the style's, 256 pixels square. Main thread only.
constexpr int kQuestionMarkIconSide = 256;
QImage questionMarkIcon();
// --- end of thumbnails ---

} // namespace hvcore
