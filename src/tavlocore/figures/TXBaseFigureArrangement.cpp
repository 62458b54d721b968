// Flips, springs and struts, and spacing below: how a figure sits among others.
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/UndoManager.h"

namespace tavlocore {

// A figure without an undo manager counts as neither undoing nor redoing.
bool TXBaseFigure::isUndoingOrRedoing() const
{
    const platform::UndoManager* manager = undoManager();
    return manager && (manager->isUndoing() || manager->isRedoing());
}

bool TXBaseFigure::canBeFlipped() const
{
    switch (kind()) {
    case TXFigureKind::Shape:
    case TXFigureKind::Asset:
    case TXFigureKind::Text:
    case TXFigureKind::Image:
        return true;
    default:
        return false;
    }
}

void TXBaseFigure::setFlips(quint8 flips)
{
    // The whole flag byte is stored at once, so the two setters below first merge their own bit
    // into the present value.
    changeSharedValue(m_rare, &TXBaseFigureRareFields::flips, flips, &TXBaseFigure::setFlips);
}

void TXBaseFigure::setFlippedHorizontally(bool flipped)
{
    if (!canBeFlipped())
        return;
    // Only the horizontal bit changes and a vertical flip survives. The casts are needed because
    // the bit operators widen quint8 to int.
    const quint8 flips = flipped ? quint8(m_rare->flips | kTXFigureFlipHorizontal)
                                 : quint8(m_rare->flips & ~kTXFigureFlipHorizontal);
    setFlips(flips);
}

void TXBaseFigure::setFlippedVertically(bool flipped)
{
    if (!canBeFlipped())
        return;
    const quint8 flips =
        flipped ? quint8(m_rare->flips | kTXFigureFlipVertical) : quint8(m_rare->flips & ~kTXFigureFlipVertical);
    setFlips(flips);
}

bool TXBaseFigure::canHaveAutoLayoutMask() const
{
    return !containingFigure() && ownLayer();
}

void TXBaseFigure::setAutoLayoutMask(quint32 mask)
{
    // Bits the figure does not offer keep their present state.
    const quint32 toggleable = toggleableLayoutMask() & kTXBaseFigureAllAutoLayoutBits;
    // With toggleable bits 0110, present mask 0001 and request 1010, the request gives 0010, the
    // present mask keeps 0001, and 0011 is stored.
    mask = (mask & toggleable) | (m_rare->autoLayoutMask & ~toggleable);
    changeSharedValue(m_rare, &TXBaseFigureRareFields::autoLayoutMask, mask, &TXBaseFigure::setAutoLayoutMask);
}

bool TXBaseFigure::canAutoSpace() const
{
    return canBearText() && canHaveAutoLayoutMask();
}

void TXBaseFigure::setAutoSpaceBelow(bool autoSpace)
{
    // Only switching on is checked, so a figure that can no longer space others can still have the
    // setting switched off.
    if (autoSpace && !canAutoSpace())
        return;
    changeSharedValue(m_rare, &TXBaseFigureRareFields::autoSpaceBelow, autoSpace, &TXBaseFigure::setAutoSpaceBelow);
}

void TXBaseFigure::spaceFiguresBelowAfterHeightChange(const QRectF& before)
{
    // The sign is kept: growing from 100 to 130 moves the figures below down by 30, and shrinking
    // back moves them up by 30.
    const double delta = m_bounds.height() - before.height();
    if (delta == 0 || !m_rare->autoSpaceBelow || !canAutoSpace())
        return;
    // Height changes replayed by undo or redo shift nothing from here.
    if (isUndoingOrRedoing())
        return;
    const auto owner = ownLayer();
    if (!owner)
        return;
    // The figures are gathered before any of them moves, so each test sees positions from before
    // the shift.
    TXFigureList below;
    for (const auto& figure : owner->figures()) {
        if (figure.get() == this)
            continue;
        const QRectF other = figure->bounds();
        // The test uses the old rectangle. If that spans 0 to 100 across with its bottom at 50, a
        // figure with top 50 and left 90 moves, while one with left 100 merely touches the edge
        // and stays.
        if (other.top() >= before.bottom() && other.left() < before.right() && other.right() > before.left())
            below.push_back(figure);
    }
    // The batch stays open for the whole loop, so moveWithTies can skip a figure that an earlier
    // move already took along.
    MoveBatch batch;
    for (const auto& figure : below)
        figure->moveByDeltaXDeltaY(0, delta);
}

} // namespace tavlocore
