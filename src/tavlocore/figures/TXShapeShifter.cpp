/*
 * Keeps a fixed table of named shapes and draws the outline of each one inside a given rectangle.
 * A name, either internal or in class form, is reduced to its internal form and looked up in a
 * table built once from the list of built-in names. The shape found holds nothing but that name,
 * and its methods compare it as a string to choose the title and the outline. Most outlines are
 * corner lists in fractions of the bounds, so they stretch with the rectangle; curved ones have
 * helpers of their own or use Qt's primitives.
 */
#include "tavlocore/figures/TXShapeShifter.h"

#include "platform/Localization.h"

#include <QHash>
#include <QPolygonF>

#include <cmath>
#include <vector>

namespace tavlocore {

namespace {

// Points in the unit square, mapped into the bounds.
QPainterPath polygon(const QRectF& r, std::initializer_list<QPointF> unitPoints, bool closed = true)
{
    // With bounds at (10,20) sized 100 by 50, the unit point (0.5, 0.35) lands at (60, 37.5). Unit
    // y grows downwards, so 0 is the top edge.
    QPolygonF points;
    for (const QPointF& p : unitPoints)
        points << QPointF(r.left() + p.x() * r.width(), r.top() + p.y() * r.height());
    QPainterPath path;
    path.addPolygon(points);
    // addPolygon leaves the path open, so without this the edge from the last point back to the
    // first would be missing from the outline. Shapes made of loose strokes pass false.
    if (closed)
        path.closeSubpath();
    return path;
}

// Places the corners on the ellipse inscribed in the bounds, so the sides are equal only when the
// bounds are square. Angles run clockwise on screen because y grows downwards: 0 degrees is the
// right edge and -90 the top. The outline need not touch all four edges; a hexagon started at 0
// fills the width but only about 87% of the height.
QPainterPath regularPolygon(const QRectF& r, int sides, double startDegrees)
{
    QPolygonF points;
    for (int i = 0; i < sides; ++i) {
        const double angle = (startDegrees + 360.0 * i / sides) * M_PI / 180.0;
        points << QPointF(r.center().x() + r.width() / 2 * std::cos(angle),
                          r.center().y() + r.height() / 2 * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

// The largest square that fits, sharing the centre of the bounds: 100 by 60 at the origin gives a
// 60 by 60 square at (20,0).
QRectF centredSquare(const QRectF& r)
{
    const double side = qMin(r.width(), r.height());
    return QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
}

// Merges five overlapping ellipses, given as fractions of the bounds. Uniting them removes the
// arcs inside the cloud, which adding them to one path would keep. Together they reach all four
// edges, so moving one lobe can leave the cloud short of its bounds.
QPainterPath cloud(const QRectF& r)
{
    auto ellipse = [&](double x, double y, double w, double h) {
        QPainterPath path;
        path.addEllipse(QRectF(r.left() + x * r.width(), r.top() + y * r.height(), w * r.width(), h * r.height()));
        return path;
    };
    QPainterPath path = ellipse(0.0, 0.3, 0.4, 0.5);
    path = path.united(ellipse(0.2, 0.05, 0.4, 0.55));
    path = path.united(ellipse(0.45, 0.0, 0.4, 0.5));
    path = path.united(ellipse(0.6, 0.3, 0.4, 0.5));
    path = path.united(ellipse(0.25, 0.45, 0.5, 0.55));
    return path;
}

QPainterPath cylinder(const QRectF& r)
{
    // Limited by both sides so that the caps stay flat on tall shapes and do not meet on low ones:
    // 100 by 200 gives 30, and 100 by 40 gives 12.
    const double capHeight = qMin(r.height() * 0.3, r.width() * 0.3);
    const QRectF top(r.left(), r.top(), r.width(), capHeight);
    const QRectF bottom(r.left(), r.bottom() - capHeight, r.width(), capHeight);
    QPainterPath path;
    path.moveTo(r.left(), top.center().y());
    // Qt counts positive angles counter-clockwise, so -180 from the left end runs over the top to
    // the right. The path already stands at the arc's start; otherwise arcTo would add a
    // connecting line.
    path.arcTo(top, 180, -180);
    path.lineTo(r.right(), bottom.center().y());
    path.arcTo(bottom, 0, -180);
    path.closeSubpath();
    // The body's outline has only the upper half of the top cap; this separate subpath adds its
    // front rim.
    path.addEllipse(top);
    return path;
}

QPainterPath document(const QRectF& r)
{
    QPainterPath path;
    const double wave = r.height() * 0.1;
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - wave);
    // Both ends lie one wave above the bottom, and the control points pull the right part up and
    // the left part down. At height 100 the edge starts at 90 and swings between about 86.5 and
    // 98.4, staying within the bounds although one control point lies at 115.
    path.cubicTo(QPointF(r.left() + r.width() * 0.75, r.bottom() - 2.5 * wave),
                 QPointF(r.left() + r.width() * 0.25, r.bottom() + 1.5 * wave),
                 QPointF(r.left(), r.bottom() - wave));
    path.closeSubpath();
    return path;
}

QPainterPath speech(const QRectF& r)
{
    const QRectF bubble(r.left(), r.top(), r.width(), r.height() * 0.8);
    QPainterPath path;
    const double radius = qMin(bubble.width(), bubble.height()) * 0.2;
    path.addRoundedRect(bubble, radius, radius);
    // The tail starts at 0.75 of the height, inside the bubble that ends at 0.8. This overlap lets
    // the union melt both into one outline, with the tip on the bottom edge.
    path = path.united(polygon(r, {{0.2, 0.75}, {0.15, 1.0}, {0.4, 0.75}}));
    return path;
}

} // namespace

const QStringList& TXShapeShifter::builtInShapeNames()
{
    // These strings are also the keys compared in displayableName and bezierPathWithBounds, so a
    // spelling must match in all of them, "Parallelagram" included. A name added here without a
    // branch in bezierPathWithBounds is drawn as a plain rectangle.
    static const QStringList names = {
        QStringLiteral("Rectangle"), QStringLiteral("RoundedRect"), QStringLiteral("Circle"),
        QStringLiteral("Oval"), QStringLiteral("Capsule"), QStringLiteral("Semicircle"),
        QStringLiteral("Underline"), QStringLiteral("Octagon"), QStringLiteral("Hexagon"),
        QStringLiteral("Pentagon"), QStringLiteral("House"), QStringLiteral("Brackets"),
        QStringLiteral("VerticalBrackets"), QStringLiteral("Trapezoid"), QStringLiteral("TrapezoidFlipped"),
        QStringLiteral("TriangleLeft"), QStringLiteral("TriangleRight"), QStringLiteral("Triangle"),
        QStringLiteral("TriangleFlipped"), QStringLiteral("Diamond"), QStringLiteral("Cloud"),
        QStringLiteral("Speech"), QStringLiteral("ArrowLeft"), QStringLiteral("ArrowRight"),
        QStringLiteral("ArrowUp"), QStringLiteral("ArrowDown"), QStringLiteral("ArrowLeftRight"),
        QStringLiteral("ArrowUpDown"), QStringLiteral("Cross"), QStringLiteral("SignpostLeft"),
        QStringLiteral("SignpostRight"), QStringLiteral("Parallelagram"), QStringLiteral("SlopedRect"),
        QStringLiteral("Cylinder"), QStringLiteral("Document"), QStringLiteral("Note"),
    };
    return names;
}

QString TXShapeShifter::internalNameForName(const QString& name)
{
    // The 9 is the two characters of the prefix plus the seven of the suffix: "TXOvalShifter" has
    // 13, so 4 are taken from position 2, giving "Oval". A bare "TXShifter" would leave nothing
    // and is returned unchanged.
    if (name.startsWith(QLatin1String("TX")) && name.endsWith(QLatin1String("Shifter")) && name.size() > 9)
        return name.mid(2, name.size() - 9);
    return name;
}

// Returns a pointer into a static table, so the caller must not delete it, and equal names give
// the same pointer. The match is case-sensitive.
const TXShapeShifter* TXShapeShifter::shapeShifterWithName(const QString& name)
{
    static const std::vector<TXShapeShifter> shifters = [] {
        std::vector<TXShapeShifter> all;
        for (const QString& shapeName : builtInShapeNames())
            all.push_back(TXShapeShifter(shapeName));
        return all;
    }();
    // Takes addresses of the vector's elements, so it must come after the vector is complete;
    // growing the vector later could move them and leave these pointers dangling.
    static const QHash<QString, const TXShapeShifter*> byName = [] {
        QHash<QString, const TXShapeShifter*> table;
        for (const TXShapeShifter& shifter : shifters)
            table.insert(shifter.m_name, &shifter);
        return table;
    }();
    return byName.value(internalNameForName(name), nullptr);
}

QString TXShapeShifter::displayableName() const
{
    // Lists the names whose title differs from the internal name; the rest, such as "Oval", serve
    // as their own title. Either way the title goes through localizedString.
    static const QHash<QString, const char*> titles = {
        {QStringLiteral("RoundedRect"), "Rounded Rectangle"},
        {QStringLiteral("TrapezoidFlipped"), "Trapezoid Flipped"},
        {QStringLiteral("TriangleLeft"), "Triangle Left"},
        {QStringLiteral("TriangleRight"), "Triangle Right"},
        {QStringLiteral("TriangleFlipped"), "Triangle Flipped"},
        {QStringLiteral("VerticalBrackets"), "Vertical Brackets"},
        {QStringLiteral("ArrowLeft"), "Arrow Left"},
        {QStringLiteral("ArrowRight"), "Arrow Right"},
        {QStringLiteral("ArrowUp"), "Arrow Up"},
        {QStringLiteral("ArrowDown"), "Arrow Down"},
        {QStringLiteral("ArrowLeftRight"), "Arrow Left Right"},
        {QStringLiteral("ArrowUpDown"), "Arrow Up Down"},
        {QStringLiteral("SignpostLeft"), "Signpost Left"},
        {QStringLiteral("SignpostRight"), "Signpost Right"},
        {QStringLiteral("Parallelagram"), "Parallelogram"},
        {QStringLiteral("SlopedRect"), "Sloped Rectangle"},
    };
    const auto it = titles.constFind(m_name);
    if (it != titles.constEnd())
        return platform::localizedString(*it);
    return platform::localizedString(m_name.toUtf8().constData());
}

bool TXShapeShifter::canChangeWithCornerRadius() const
{
    return m_name == QLatin1String("Rectangle") || m_name == QLatin1String("RoundedRect")
        || m_name == QLatin1String("Speech") || m_name == QLatin1String("Note");
}

QPainterPath TXShapeShifter::bezierPathWithBounds(const QRectF& r, double cornerRadius) const
{
    const QString& n = m_name;
    QPainterPath path;
    // Caps the radius at half the shorter side, so 50 asked for in 100 by 40 becomes 20, and a
    // negative radius becomes 0. The bounds need a non-negative width and height, or the upper
    // limit falls below the lower.
    const double radius = qBound(0.0, cornerRadius, qMin(r.width(), r.height()) / 2);
    if (n == QLatin1String("Rectangle")) {
        if (radius > 0)
            path.addRoundedRect(r, radius, radius);
        else
            path.addRect(r);
    } else if (n == QLatin1String("RoundedRect")) {
        // A radius of zero still rounds this shape, by a fifth of the shorter side: 10 for 100 by
        // 50.
        const double round = radius > 0 ? radius : qMin(r.width(), r.height()) * 0.2;
        path.addRoundedRect(r, round, round);
    } else if (n == QLatin1String("Circle")) {
        path.addEllipse(centredSquare(r));
    } else if (n == QLatin1String("Oval")) {
        path.addEllipse(r);
    } else if (n == QLatin1String("Capsule")) {
        // Half the shorter side turns the two short ends into semicircles; square bounds give a
        // full circle.
        const double round = qMin(r.width(), r.height()) / 2;
        path.addRoundedRect(r, round, round);
    } else if (n == QLatin1String("Semicircle")) {
        path.moveTo(r.bottomLeft());
        // The ellipse is twice as tall as the bounds, so its centre lies on their bottom edge and
        // its upper half fills them exactly. The arc then starts at the bottom left corner, where
        // the path stands.
        path.arcTo(QRectF(r.left(), r.top(), r.width(), 2 * r.height()), 180, -180);
        path.closeSubpath();
    } else if (n == QLatin1String("Underline")) {
        path.moveTo(r.bottomLeft());
        path.lineTo(r.bottomRight());
    } else if (n == QLatin1String("Octagon")) {
        // Starting half a step round (45 / 2 degrees) gives a flat top and flat sides instead of
        // corners there.
        path = regularPolygon(r, 8, 22.5);
    } else if (n == QLatin1String("Hexagon")) {
        path = regularPolygon(r, 6, 0);
    } else if (n == QLatin1String("Pentagon")) {
        path = regularPolygon(r, 5, -90);
    } else if (n == QLatin1String("House")) {
        path = polygon(r, {{0.5, 0}, {1, 0.35}, {1, 1}, {0, 1}, {0, 0.35}});
    } else if (n == QLatin1String("Brackets")) {
        // Two open strokes, kept as separate subpaths: closing either would draw a line between
        // the tips of the bracket.
        path = polygon(r, {{0.15, 0}, {0, 0}, {0, 1}, {0.15, 1}}, false);
        path.addPath(polygon(r, {{0.85, 0}, {1, 0}, {1, 1}, {0.85, 1}}, false));
    } else if (n == QLatin1String("VerticalBrackets")) {
        path = polygon(r, {{0, 0.15}, {0, 0}, {1, 0}, {1, 0.15}}, false);
        path.addPath(polygon(r, {{0, 0.85}, {0, 1}, {1, 1}, {1, 0.85}}, false));
    } else if (n == QLatin1String("Trapezoid")) {
        path = polygon(r, {{0.2, 0}, {0.8, 0}, {1, 1}, {0, 1}});
    } else if (n == QLatin1String("TrapezoidFlipped")) {
        path = polygon(r, {{0, 0}, {1, 0}, {0.8, 1}, {0.2, 1}});
    } else if (n == QLatin1String("TriangleLeft")) {
        path = polygon(r, {{0, 0.5}, {1, 0}, {1, 1}});
    } else if (n == QLatin1String("TriangleRight")) {
        path = polygon(r, {{0, 0}, {1, 0.5}, {0, 1}});
    } else if (n == QLatin1String("Triangle")) {
        path = polygon(r, {{0.5, 0}, {1, 1}, {0, 1}});
    } else if (n == QLatin1String("TriangleFlipped")) {
        path = polygon(r, {{0, 0}, {1, 0}, {0.5, 1}});
    } else if (n == QLatin1String("Diamond")) {
        path = polygon(r, {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}});
    } else if (n == QLatin1String("Cloud")) {
        path = cloud(r);
    } else if (n == QLatin1String("Speech")) {
        path = speech(r);
    } else if (n == QLatin1String("ArrowLeft")) {
        // The head takes 40% of the length and the shaft the middle half of the height. The double
        // arrows use 30% for each head, which leaves 40% for the shaft.
        path = polygon(r, {{0, 0.5}, {0.4, 0}, {0.4, 0.25}, {1, 0.25}, {1, 0.75}, {0.4, 0.75}, {0.4, 1}});
    } else if (n == QLatin1String("ArrowRight")) {
        path = polygon(r, {{1, 0.5}, {0.6, 1}, {0.6, 0.75}, {0, 0.75}, {0, 0.25}, {0.6, 0.25}, {0.6, 0}});
    } else if (n == QLatin1String("ArrowUp")) {
        path = polygon(r, {{0.5, 0}, {1, 0.4}, {0.75, 0.4}, {0.75, 1}, {0.25, 1}, {0.25, 0.4}, {0, 0.4}});
    } else if (n == QLatin1String("ArrowDown")) {
        path = polygon(r, {{0.5, 1}, {0, 0.6}, {0.25, 0.6}, {0.25, 0}, {0.75, 0}, {0.75, 0.6}, {1, 0.6}});
    } else if (n == QLatin1String("ArrowLeftRight")) {
        path = polygon(r, {{0, 0.5}, {0.3, 0}, {0.3, 0.25}, {0.7, 0.25}, {0.7, 0}, {1, 0.5}, {0.7, 1},
                           {0.7, 0.75}, {0.3, 0.75}, {0.3, 1}});
    } else if (n == QLatin1String("ArrowUpDown")) {
        path = polygon(r, {{0.5, 0}, {1, 0.3}, {0.75, 0.3}, {0.75, 0.7}, {1, 0.7}, {0.5, 1}, {0, 0.7},
                           {0.25, 0.7}, {0.25, 0.3}, {0, 0.3}});
    } else if (n == QLatin1String("Cross")) {
        // Each arm is 30% of its side thick, from 0.35 to 0.65, so the arms differ in thickness
        // when the bounds are not square.
        path = polygon(r, {{0.35, 0}, {0.65, 0}, {0.65, 0.35}, {1, 0.35}, {1, 0.65}, {0.65, 0.65}, {0.65, 1},
                           {0.35, 1}, {0.35, 0.65}, {0, 0.65}, {0, 0.35}, {0.35, 0.35}});
    } else if (n == QLatin1String("SignpostLeft")) {
        path = polygon(r, {{0, 0.5}, {0.2, 0}, {1, 0}, {1, 1}, {0.2, 1}});
    } else if (n == QLatin1String("SignpostRight")) {
        path = polygon(r, {{0, 0}, {0.8, 0}, {1, 0.5}, {0.8, 1}, {0, 1}});
    } else if (n == QLatin1String("Parallelagram")) {
        path = polygon(r, {{0.2, 0}, {1, 0}, {0.8, 1}, {0, 1}});
    } else if (n == QLatin1String("SlopedRect")) {
        path = polygon(r, {{0, 0.25}, {1, 0}, {1, 1}, {0, 1}});
    } else if (n == QLatin1String("Cylinder")) {
        path = cylinder(r);
    } else if (n == QLatin1String("Document")) {
        path = document(r);
    } else if (n == QLatin1String("Note")) {
        path = polygon(r, {{0, 0}, {0.8, 0}, {1, 0.2}, {1, 1}, {0, 1}});
    } else {
        // Every built-in name has a branch above, so this catches only a name listed without one
        // and still gives it a visible outline.
        path.addRect(r);
    }
    return path;
}

} // namespace tavlocore
