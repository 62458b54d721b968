#pragma once

#include <QColor>
#include <QString>

namespace tavlocore {

inline constexpr double kTXBaseFigureMaxPenWidth = 100.0;
inline constexpr double kTXBaseFigureMaxCornerRadius = 200.0;
inline constexpr int kTXMaximumFillStyle = 7;
inline constexpr double kTXBaseFigureMaxExternalMargin = 100.0;
inline constexpr double kTXBaseFigureMaxFlagSize = 128.0;
// The flags row's size when the figure sets none.
inline constexpr double kTXBaseFigureAutomaticFlagSize = 14.0;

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

    bool operator==(const TXFigureStyle&) const = default;

    // A dash pattern is a list of positive numbers; anything else is no
    // pattern. Answers the pattern in its normal form ("4,2").
    static QString normalizedDashedPattern(const QString& pattern);
};

} // namespace tavlocore
