#pragma once

#include "tavlocore/render/TXBaseFlag.h"

#include <QString>

#include <memory>

namespace tavlocore {
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

// User defaults of the hover feedback.
inline const QString kFigureTooltipInitialDelayKey = QStringLiteral("Figure Tooltip Initial Delay");
inline const QString kFigureTooltipFastDelayKey = QStringLiteral("Figure Tooltip Fast Delay");
inline const QString kFigureTooltipFastGracePeriodKey = QStringLiteral("Figure Tooltip Fast Grace Period");
inline const QString kFigureTooltipInfoKey = QStringLiteral("Figure Tooltip Info");
inline const QString kFigureTooltipFlagsKey = QStringLiteral("Figure Tooltip Flags");
inline const QString kFigureTooltipURLMaxKey = QStringLiteral("Figure Tooltip URL Max");
inline const QString kFigureTooltipInfoIdentifierKey = QStringLiteral("Figure Tooltip Info Identifier");
inline const QString kFigureTooltipInfoIdentifierOnlyIfLocalKey =
    QStringLiteral("Figure Tooltip Info Identifier Only If Local");

inline constexpr double kDefaultTooltipInitialDelay = 1.0;
inline constexpr double kDefaultTooltipFastDelay = 0.0;
inline constexpr double kDefaultTooltipFastGracePeriod = 2.0;
inline constexpr qint64 kDefaultTooltipURLMax = 200;
// Tip lines longer than this are cut to kTipLineCutLength characters and "...".
inline constexpr int kTipLineMaximumLength = 100;
inline constexpr int kTipLineCutLength = 96;

// What lies under the pointer: a flag, a figure or nothing. Flags are made
// anew at every look, so two flags are the same when they show the same
// thing of the same figure.
struct HoverObject {
    tavlocore::TXFlagPointer flag;
    std::shared_ptr<tavlocore::TXBaseFigure> figure;

    bool isNull() const { return !flag && !figure; }
    bool isSameAs(const HoverObject& other) const;
};

// Appends a line to a tip: a line break first when the tip has text; with
// `longLine` 1 a line of more than 100 characters is cut to its first 96
// and "...".
void addLineToTipAddition(QString& tip, const QString& line, quint32 longLine = 1);

} // namespace canvas
