#pragma once

#include <QColor>
#include <QGradient>
#include <QPointF>
#include <QString>

#include <optional>

namespace tavlocore {

inline constexpr double kTXBaseFigureMaxPenWidth = 100.0;
inline constexpr double kTXBaseFigureMaxCornerRadius = 200.0;
inline constexpr int kTXMaximumFillStyle = 7;
inline constexpr double kTXBaseFigureMaxExternalMargin = 100.0;
inline constexpr double kTXBaseFigureMaxFlagSize = 128.0;
// The flags row's size when the figure sets none.
inline constexpr double kTXBaseFigureAutomaticFlagSize = 14.0;
// Springs and struts: 1 left, 2 top, 4 right, 8 bottom, 16 width, 32
// height. A new figure keeps its left and top distances.
inline constexpr quint32 kTXBaseFigureDefaultAutoLayoutMask = 1 | 2;
inline constexpr quint32 kTXBaseFigureAllAutoLayoutBits = 63;
// A gradient keeps at most this many stops.
inline constexpr int kTXMaximumGradientStops = 32;
// Shadow effects 0 to 3: presets of blur and offsets.
inline constexpr int kTXMaximumShadowEffect = 3;

// Fill styles: 0 none, 1 solid colour, 5 and 7 gradients; the others are
// kept for the renderer to interpret.
enum TXFillStyle : int {
    kTXFillStyleNone = 0,
    kTXFillStyleSolid = 1,
};

// The look of a figure's outline, fill and shadow.
struct TXFigureStyle {
    QColor penColor = QColor(0, 0, 0);
    double penWidth = 1.0;
    // Dash lengths separated by commas; empty draws a solid line.
    QString dashedPattern;
    int fillStyle = kTXFillStyleNone;
    QColor fillColor = QColor(255, 255, 255);
    bool shadowed = false;
    QColor shadowColor = QColor(0, 0, 0, 128);
    double shadowBlur = 4.0;
    double shadowXOffset = 0.0;
    double shadowYOffset = 2.0;
    double cornerRadius = 0.0;
    double opacity = 1.0;
    // Stops of the gradient fill styles; empty: from the fill colour to a
    // stronger one.
    QGradientStops fillGradient;
    // The linear gradient's direction, counterclockwise from the x axis as
    // on a page whose y runs up: 0 runs left to right, -90 top to bottom.
    double gradientAngleInDegrees = 0.0;
    // The radial gradient's centre, -1 to 1 across the bounds from their centre.
    QPointF gradientRelativeCenterPosition;
    bool useSmartFillColor = false;
    bool useSmartTextColor = false;
    int shadowEffect = 0;
    bool autoUseAsTextShadow = false;

    bool operator==(const TXFigureStyle&) const = default;

    // A dash pattern is a list of positive numbers; anything else is no
    // pattern. Answers the pattern in its normal form ("4,2").
    static QString normalizedDashedPattern(const QString& pattern);
    // Stops with finite offsets in 0 to 1 and valid colours, in offset
    // order, at most kTXMaximumGradientStops; the others go.
    static QGradientStops sanitizedGradientStops(const QGradientStops& stops);
    // The style dictionary's text forms: "0:#ff0000;1:#800000ff" for stops,
    // "{x, y}" for the gradient centre. Text that is not one answers none.
    static QString gradientStopsString(const QGradientStops& stops);
    static std::optional<QGradientStops> gradientStopsFromString(const QString& text);
    static QString relativePointString(const QPointF& point);
    static std::optional<QPointF> relativePointFromString(const QString& text);
};

} // namespace tavlocore
