/*
 * Draws the toolbar, shelf and organizer icons in code, from a table that maps an image name to a
 * small drawing function. toolbarImageNamed looks the name up, prepares a transparent pixmap with
 * pen, brush and scale, and lets the function paint on it. The drawing functions rely on that
 * setup: they use grid coordinates and start with a solid brush in the pen's colour, which they
 * turn off for outlines. A second function adds highlighted variants to a finished icon.
 */
#include "project/ProjectToolbarImages.h"

#include "hvcore/TintedImages.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <functional>

namespace project {

namespace {

// Glyphs are drawn on a grid of 24 units, at twice that in pixels.
constexpr int kGrid = 24;
// Gives pixmaps of 48 by 48 pixels. The painter is scaled by this factor, so the glyphs themselves
// never deal in pixels.
constexpr int kScale = 2;

using Glyph = std::function<void(QPainter&)>;

// The first point opens the path and the others are joined to it in order. Closing the path draws
// the last edge, so the first point must not be repeated, and gives that corner a proper join.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Draws a triangle whose point is at tip and which opens towards from. Only the direction to from
// matters, not its distance.
void arrowHead(QPainter& painter, const QPointF& tip, const QPointF& from)
{
    const QLineF direction(tip, from);
    // The line starts at the tip, and setLength and setAngle move only its end, so both sides stay
    // anchored there. Each side is 5 units long and 28 degrees off the shaft, which makes the head
    // about 4.4 units deep and 4.7 wide.
    QLineF left = direction;
    left.setLength(5);
    left.setAngle(direction.angle() + 28);
    QLineF right = direction;
    right.setLength(5);
    right.setAngle(direction.angle() - 28);
    painter.drawPath(polygon({tip, left.p2(), right.p2()}));
}

void magnifier(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(10, 10), 5.5, 5.5);
    // The handle begins where the circle ends on the diagonal: 10 + 5.5 × 0.707 is about 13.9.
    painter.drawLine(QPointF(14, 14), QPointF(20, 20));
}

void sidebar(QPainter& painter)
{
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(3, 5, 18, 14), 2.5, 2.5);
    // The divider leaves a column 6 units wide, and the three short lines below are the rows in
    // it.
    painter.drawLine(QPointF(9, 5), QPointF(9, 19));
    for (double y : {8.5, 11.0, 13.5})
        painter.drawLine(QPointF(5, y), QPointF(7, y));
}

// The table is built on the first call and kept for the life of the program. Names are matched
// exactly, and several of them can share one drawing, as the sidebar and the magnifier do.
const QHash<QString, Glyph>& glyphs()
{
    static const QHash<QString, Glyph> table = {
        {QStringLiteral("ToolbarToolsSelectTemplate"),
         [](QPainter& p) {
             p.drawPath(polygon({{7, 3}, {7, 19}, {10.5, 15.5}, {13.5, 21}, {15.5, 20}, {12.5, 14.5}, {17.5, 14.5}}));
         }},
        {QStringLiteral("square.on.square.squareshape.controlhandles"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(6, 6, 12, 12));
             // The brush is switched back on for the handles, after the frame has been drawn as an
             // outline.
             p.setBrush(p.pen().color());
             for (const QPointF& corner : {QPointF(6, 6), QPointF(18, 6), QPointF(6, 18), QPointF(18, 18)})
                 p.drawRect(QRectF(corner - QPointF(1.5, 1.5), QSizeF(3, 3)));
         }},
        {QStringLiteral("scribble"),
         [](QPainter& p) {
             // Each curve starts where the last one ended, so the three form one unbroken stroke.
             QPainterPath path(QPointF(3, 15));
             path.cubicTo(QPointF(6, 5), QPointF(9, 5), QPointF(10, 13));
             path.cubicTo(QPointF(11, 20), QPointF(14, 20), QPointF(15, 11));
             path.cubicTo(QPointF(16, 5), QPointF(19, 6), QPointF(21, 12));
             p.setBrush(Qt::NoBrush);
             p.drawPath(path);
         }},
        // Arrangement: two overlapping sheets, the filled one in front.
        {QStringLiteral("ToolbarBringForward"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 4, 10, 10));
             p.setBrush(p.pen().color());
             // Drawn last, so the filled sheet covers the outline's corner where the two overlap,
             // between 10 and 14.
             p.drawRect(QRectF(10, 10, 10, 10));
         }},
        {QStringLiteral("ToolbarSendBackward"),
         [](QPainter& p) {
             // The filled sheet is drawn first and uses the brush as it was set up; the outline
             // then runs across it and appears to lie in front.
             p.drawRect(QRectF(4, 4, 10, 10));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(10, 10, 10, 10));
         }},
        {QStringLiteral("ToolbarBringToFront"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 3, 8, 8));
             p.drawRect(QRectF(13, 13, 8, 8));
             p.setBrush(p.pen().color());
             // The filled sheet must come after both outlines, as it covers a corner of each.
             p.drawRect(QRectF(7, 7, 10, 10));
         }},
        {QStringLiteral("ToolbarSendToBack"),
         [](QPainter& p) {
             // Here the filled sheet comes first, so that both outlines cross it.
             p.drawRect(QRectF(7, 7, 10, 10));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 3, 8, 8));
             p.drawRect(QRectF(13, 13, 8, 8));
         }},
        {QStringLiteral("ToolbarLock"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(6, 11, 12, 9), 1.5, 1.5);
             p.setBrush(Qt::NoBrush);
             // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock, so
             // this is the upper half of the ellipse. It ends at y = 10, and the two short lines
             // carry it down to the body at 11.
             p.drawArc(QRectF(8, 4, 8, 12), 0, 180 * 16);
             p.drawLine(QPointF(8, 10), QPointF(8, 11));
             p.drawLine(QPointF(16, 10), QPointF(16, 11));
         }},
        {QStringLiteral("ToolbarUnlock"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(6, 11, 12, 9), 1.5, 1.5);
             p.setBrush(Qt::NoBrush);
             // The same half ellipse as the closed lock's, moved 4 to the right and 1 up. Its left
             // end stays open at (12, 9), two units above the body.
             p.drawArc(QRectF(12, 3, 8, 12), 0, 180 * 16);
             p.drawLine(QPointF(20, 9), QPointF(20, 11));
         }},
        {QStringLiteral("ToolbarGroup"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             // The thin dashed frame stands for the group. The pen is replaced afterwards, as the
             // shapes inside would otherwise be dashed too.
             p.setPen(QPen(p.pen().color(), 1.2, Qt::DashLine));
             p.drawRect(QRectF(3, 3, 18, 18));
             p.setPen(QPen(p.pen().color(), 1.6));
             p.drawRect(QRectF(6, 6, 6, 6));
             p.drawEllipse(QRectF(12, 12, 6, 6));
         }},
        {QStringLiteral("ToolbarUngroup"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 4, 7, 7));
             p.drawEllipse(QRectF(13, 13, 7, 7));
         }},
        {QStringLiteral("ToolbarFollow"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(3, 9, 6, 6));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(15, 9, 6, 6));
             // Runs from the right edge of the filled circle, 3 + 6 = 9, to the left edge of the
             // open one, so it does not cross the open circle.
             p.drawLine(QPointF(9, 12), QPointF(15, 12));
         }},
        {QStringLiteral("ToolbarBundle"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 6, 7, 7));
             p.drawRect(QRectF(13, 11, 7, 7));
             // Joins the facing edges of the two boxes, at x = 11 and x = 13.
             p.drawLine(QPointF(11, 9.5), QPointF(13, 14.5));
         }},
        {QStringLiteral("ToolbarToolsTextTemplate"),
         [](QPainter& p) {
             p.drawLine(QPointF(5, 5), QPointF(19, 5));
             p.drawLine(QPointF(12, 5), QPointF(12, 20));
             p.drawLine(QPointF(9, 20), QPointF(15, 20));
         }},
        {QStringLiteral("ToolbarToolsLine"), [](QPainter& p) { p.drawLine(QPointF(5, 19), QPointF(19, 5)); }},
        {QStringLiteral("ToolbarToolsLineDirectional"),
         [](QPainter& p) {
             // The shaft stops short of the head's tip at (19, 5), so its round end does not blunt
             // the point.
             p.drawLine(QPointF(5, 19), QPointF(18, 6));
             arrowHead(p, QPointF(19, 5), QPointF(5, 19));
         }},
        {QStringLiteral("ToolbarToolsLineBidirectional"),
         [](QPainter& p) {
             // Shortened at both ends, since each end carries a head.
             p.drawLine(QPointF(6, 18), QPointF(18, 6));
             arrowHead(p, QPointF(19, 5), QPointF(5, 19));
             arrowHead(p, QPointF(5, 19), QPointF(19, 5));
         }},
        {QStringLiteral("ToolbarToolsFigureTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(4, 6, 16, 12), 2, 2);
         }},
        {QStringLiteral("ToolbarToolsBrushTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawPath(polygon({{15, 4}, {20, 9}, {9, 20}, {4, 20}, {4, 15}}));
             // Marks off the upper end of the pen. Both its points lie exactly on the long edges,
             // where x + y is 19 and 29.
             p.drawLine(QPointF(13, 6), QPointF(18, 11));
         }},
        {QStringLiteral("sidebar.leading"), sidebar},
        {QStringLiteral("ToolbarOrganizerTemplate"), sidebar},
        {QStringLiteral("NSTokenPopDownArrow"), [](QPainter& p) { p.drawPath(polygon({{7, 10}, {17, 10}, {12, 16}})); }},
        {QStringLiteral("dot.radiowaves.left.and.right"),
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 2, 2);
             p.setBrush(Qt::NoBrush);
             for (double radius : {5.5, 9.0}) {
                 const QRectF box(12 - radius, 12 - radius, 2 * radius, 2 * radius);
                 // Starts at 135 degrees and covers 90, which is the left quarter of the circle;
                 // the next arc, from -45 to 45, is the right one. The radii 5.5 and 9 give two
                 // waves on each side of the dot.
                 p.drawArc(box, 135 * 16, 90 * 16);
                 p.drawArc(box, -45 * 16, 90 * 16);
             }
         }},
        {QStringLiteral("OrganizerSectionTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawPath(polygon({{3, 7}, {9, 7}, {11, 9}, {21, 9}, {21, 19}, {3, 19}}));
         }},
        {QStringLiteral("magnifyingglass"), magnifier},
        {QStringLiteral("SearchShelfController"), magnifier},
        {QStringLiteral("OrganizerJournalTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(4, 5, 16, 15), 2, 2);
             p.drawLine(QPointF(4, 9), QPointF(20, 9));
             p.drawLine(QPointF(8, 3), QPointF(8, 6));
             p.drawLine(QPointF(16, 3), QPointF(16, 6));
         }},
        {QStringLiteral("OrganizerArchiveTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 5, 18, 4));
             // The box is 1.5 units narrower than the lid on either side, so the lid overhangs it.
             p.drawRect(QRectF(4.5, 9, 15, 11));
             p.drawLine(QPointF(10, 12.5), QPointF(14, 12.5));
         }},
        {QStringLiteral("OrganizerTrashTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(4, 6), QPointF(20, 6));
             p.drawLine(QPointF(10, 4), QPointF(14, 4));
             p.drawPath(polygon({{6, 6}, {7, 20}, {17, 20}, {18, 6}}));
         }},
        {QStringLiteral("InspectorShelfController"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
             p.drawLine(QPointF(12, 11), QPointF(12, 17));
             // The dot of the letter is filled, unlike the ring around it.
             p.setBrush(p.pen().color());
             p.drawEllipse(QPointF(12, 7.5), 0.8, 0.8);
         }},
        {QStringLiteral("LibraryShelfController"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 5, 4, 15));
             p.drawRect(QRectF(9, 5, 4, 15));
             // The third book is a slanted shape, so it seems to lean against the two upright
             // ones.
             p.drawPath(polygon({{14, 6}, {17.5, 5}, {21, 19}, {17.5, 20}}));
         }},
        {QStringLiteral("StatusShelfController"),
         [](QPainter& p) {
             // The bars share the baseline at y = 20 and are 7, 15 and 11 units high; y grows
             // downwards, so a smaller end value is a taller bar.
             p.drawLine(QPointF(6, 20), QPointF(6, 13));
             p.drawLine(QPointF(12, 20), QPointF(12, 5));
             p.drawLine(QPointF(18, 20), QPointF(18, 9));
         }},
        {QStringLiteral("ToolbarAddTemplate"),
         [](QPainter& p) {
             p.drawLine(QPointF(12, 5), QPointF(12, 19));
             p.drawLine(QPointF(5, 12), QPointF(19, 12));
         }},
        {QStringLiteral("ToolbarInsertTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(3, 5, 14, 11), 1.5, 1.5);
             p.drawLine(QPointF(18, 13), QPointF(18, 21));
             p.drawLine(QPointF(14, 17), QPointF(22, 17));
         }},
        {QStringLiteral("ToolbarListTemplate"),
         [](QPainter& p) {
             for (double y : {7.0, 12.0, 17.0}) {
                 // The bullets use the solid brush from the setup. With the pen's width they come
                 // out about 3.2 units across.
                 p.drawEllipse(QPointF(5, y), 0.8, 0.8);
                 p.drawLine(QPointF(9, y), QPointF(20, y));
             }
         }},
        {QStringLiteral("ToolbarMindMapTemplate"),
         [](QPainter& p) {
             p.drawLine(QPointF(10, 12), QPointF(19, 5));
             p.drawLine(QPointF(10, 12), QPointF(20, 12));
             p.drawLine(QPointF(10, 12), QPointF(19, 19));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(3, 9, 8, 6));
         }},
        {QStringLiteral("ToolbarTableTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 5, 18, 14));
             p.drawLine(QPointF(3, 9.5), QPointF(21, 9.5));
             p.drawLine(QPointF(3, 14), QPointF(21, 14));
             p.drawLine(QPointF(9, 5), QPointF(9, 19));
             p.drawLine(QPointF(15, 5), QPointF(15, 19));
         }},
        {QStringLiteral("ToolbarIndexCardTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 6, 18, 12));
             p.drawLine(QPointF(3, 9.5), QPointF(21, 9.5));
         }},
        {QStringLiteral("ToolbarAlbumTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             // Boxes of 8 by 7 at these corners leave a gap of 2 units both ways: 3 to 11 and 13
             // to 21 across, 4 to 11 and 13 to 20 down.
             for (const QPointF& corner : {QPointF(3, 4), QPointF(13, 4), QPointF(3, 13), QPointF(13, 13)})
                 p.drawRect(QRectF(corner, QSizeF(8, 7)));
         }},
        {QStringLiteral("ToolbarPinboardTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 6, 18, 14));
             // The pin sits on the middle of the board's top edge and is filled after the board's
             // outline is done.
             p.setBrush(p.pen().color());
             p.drawEllipse(QPointF(12, 6), 2, 2);
         }},
        {QStringLiteral("ToolbarStackTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 10, 13, 10));
             // Only the visible edges of the sheets behind are drawn. Full rectangles would show
             // through the front one, which has no fill. Each sheet lies 3 units to the right of
             // and 3 above the one before it.
             p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(6, 7), QPointF(19, 7), QPointF(19, 17), QPointF(16, 17)}));
             p.drawPolyline(QPolygonF({QPointF(9, 7), QPointF(9, 4), QPointF(22, 4), QPointF(22, 14), QPointF(19, 14)}));
         }},
        {QStringLiteral("ToolbarKanbanTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             // The columns start at the same height and end at 20, 15 and 11, like lists of
             // different length.
             p.drawRect(QRectF(3, 4, 5, 16));
             p.drawRect(QRectF(9.5, 4, 5, 11));
             p.drawRect(QRectF(16, 4, 5, 7));
         }},
        {QStringLiteral("ToolbarTabloidTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 3, 16, 18));
             p.drawLine(QPointF(12, 8), QPointF(12, 18));
             p.drawLine(QPointF(6, 6), QPointF(18, 6));
         }},
        {QStringLiteral("ToolbarMatrixTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(3, 3, 18, 18));
             p.drawLine(QPointF(12, 3), QPointF(12, 21));
             p.drawLine(QPointF(3, 12), QPointF(21, 12));
         }},
        // Projects menu: a stack of project packages.
        {QStringLiteral("ToolbarProjectsTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(3, 9, 18, 12), 1.5, 1.5);
             p.drawLine(QPointF(5, 6.5), QPointF(19, 6.5));
             p.drawLine(QPointF(7, 4), QPointF(17, 4));
         }},
        {QStringLiteral("ToolbarBackTemplate"),
         [](QPainter& p) { p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)})); }},
        {QStringLiteral("ToolbarForwardTemplate"),
         [](QPainter& p) { p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)})); }},
        // Share menu: a tray with an arrow leaving it.
        {QStringLiteral("ToolbarShareTemplate"),
         [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             // The tray is left open between x = 8 and x = 16, which makes room for the arrow at x
             // = 12.
             p.drawPolyline(QPolygonF({QPointF(8, 10), QPointF(5, 10), QPointF(5, 21), QPointF(19, 21),
                                       QPointF(19, 10), QPointF(16, 10)}));
             p.drawLine(QPointF(12, 3), QPointF(12, 15));
             p.drawPolyline(QPolygonF({QPointF(8.5, 6.5), QPointF(12, 3), QPointF(15.5, 6.5)}));
         }},
    };
    return table;
}

} // namespace

// Returns a null icon for a name that is not in the table, so callers can pass names that may have
// no drawing. The icon is drawn anew on each call.
QIcon toolbarImageNamed(const QString& name)
{
    const auto glyph = glyphs().constFind(name);
    if (glyph == glyphs().constEnd())
        return {};
    QPixmap pixmap(kGrid * kScale, kGrid * kScale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    // The colour is read from the palette at the time of the call and fixed in the pixels. An icon
    // made before a palette change keeps its old colour until it is requested again.
    const QColor color = QApplication::palette().color(QPalette::ButtonText);
    // The width is in grid units as well: 1.6 becomes 3.2 pixels after scaling.
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(color);
    (*glyph)(painter);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

// Returns a copy of the icon with tinted pixmaps for the active and selected modes. The normal
// look stays as it was, and so does the caller's icon.
QIcon imageWithHighlightedColor(const QIcon& image, const QColor& color)
{
    // There is nothing to tint in a null icon, and adding pixmaps to it would make it look like a
    // real one.
    if (image.isNull())
        return image;
    QIcon result = image;
    const QIcon highlighted = hvcore::tintedImageWithColor(image, color, QSize(kGrid * kScale, kGrid * kScale));
    result.addPixmap(highlighted.pixmap(kGrid * kScale, kGrid * kScale), QIcon::Active);
    result.addPixmap(highlighted.pixmap(kGrid * kScale, kGrid * kScale), QIcon::Selected);
    return result;
}

} // namespace project
