#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace organizer {

// The organizer's row icons, drawn in code as templates: black shapes on
// transparency, to be recoloured.
enum class OrganizerIcon {
    IdeaSpace,
    Folder,
    Divider,
    Section,
    Journal,
    Trash,
    Archive,
    Recovered,
    Note,
};

// At 16 × 16 points unless asked otherwise.
QImage organizerIconImage(OrganizerIcon icon, const QSize& size = QSize(16, 16));

// Every pixel in the colour, keeping its coverage (hvcore's tint).
QImage imageWithHighlightedColor(const QImage& image, const QColor& color);

// The badge laid over the images of aliases.
void drawAliasBadge(QImage& image);

// A label swatch: inset by 1, filled with the colour, outlined darker.
QImage labelSwatchImage(const QSize& size, const QColor& color);

} // namespace organizer
