#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

namespace tavlocore {

// A small anchor mark on the canvas that stands for a place elsewhere: its
// jump UUID names a jump target of the project. It holds no text and no
// asset; a double click follows the jump like any other figure's.
class TXJumpAnchorFigure : public TXBaseFigure {
public:
    // The side of the square a new anchor takes.
    static constexpr double kDefaultSide = 24.0;

    static std::shared_ptr<TXJumpAnchorFigure> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::JumpAnchor; }
    bool canBeUserRotated() const override { return false; }
    bool canBeFilled() const override { return false; }
    QRectF naturalBounds() const override;

protected:
    explicit TXJumpAnchorFigure(const QString& uuid);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    QString keyFragmentForSpecificStyle() const override { return QStringLiteral("JumpAnchor"); }
};

} // namespace tavlocore
