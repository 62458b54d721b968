/*
 * Answers which ways of display a figure's asset permits, and changes the icon size, preview
 * shape, caption and inflation options kept in its shared rare fields. Questions about the asset's
 * type resolve it anew through asset(), so the answer can change without any setter being called.
 * The setters for icon size and shape bring their value into accepted form before comparing or
 * storing it, and those that affect layout update the bounds last, outside undo and redo.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

// Longer than any name of the shape table.
constexpr int kLongestShapeName = 128;

} // namespace

bool TXAssetFigure::isURLFigure() const
{
    const auto shown = asset();
    return shown && shown->type() == kTXAssetTypeFigureWebURL;
}

bool TXAssetFigure::canDisplayAsIcon() const
{
    return asset() != nullptr;
}

bool TXAssetFigure::canDisplayAsPreview() const
{
    // A figure already shown as a preview keeps this answer even if its asset no longer resolves
    // or has no file.
    if (isDisplayingAsPreview())
        return true;
    const auto shown = asset();
    if (!shown)
        return false;
    const QString& type = shown->type();
    if (type == kTXAssetTypeFigureWebURL)
        return true;
    // A preview is drawn from the file.
    return shown->hasFile() && (type == kTXAssetTypeFigureImage || type == kTXAssetTypeFigureDocument ||
                                type == kTXAssetTypeFigureWebArchive);
}

bool TXAssetFigure::canDisplayAsTextFigure() const
{
    const auto shown = asset();
    return shown && shown->type() == kTXAssetTypeFigureText;
}

bool TXAssetFigure::canBePlaceholder() const
{
    return kind() == TXFigureKind::Image || isDisplayingAsPreview();
}

void TXAssetFigure::setIconSize(const QSizeF& size)
{
    // NaN must be caught here: its comparisons are all false, so std::clamp would hand it through
    // unchanged.
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    const QSizeF clamped(std::clamp(size.width(), kTXAssetFigureMinimumIconSide, kTXAssetFigureMaximumIconSide),
                         std::clamp(size.height(), kTXAssetFigureMinimumIconSide, kTXAssetFigureMaximumIconSide));
    // The clamped size is compared, so asking for more than the maximum when already at it
    // registers no undo step. The sides are compared exactly, where QSizeF's own == would take
    // nearly equal sizes as the same.
    const QSizeF current = m_rareAssetFields->iconSize;
    if ((clamped.width() == current.width() && clamped.height() == current.height()) || !canChange())
        return;
    // The old size is recorded with this same setter, so undoing runs through here again and
    // registers the step back.
    registerUndoCall(&TXAssetFigure::setIconSize, current);
    m_rareAssetFields.edit().iconSize = clamped;
    didChange();
    // Undo gives the bounds back by their own step.
    if (isDisplayingAsIcon() && asset() && !isUndoingOrRedoing())
        setBounds(naturalBounds());
}

void TXAssetFigure::setPreviewShapeShifterName(const QString& name)
{
    QString internal = TXShapeShifter::internalNameForName(name.trimmed());
    // A name of 128 characters passes; one of 129 is dropped and the current shape stays. A
    // shorter name that matches no shape is still stored.
    if (internal.size() > kLongestShapeName)
        return;
    if (const TXShapeShifter* shifter = TXShapeShifter::shapeShifterWithName(internal))
        internal = shifter->internalName();
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::previewShapeShifterName, internal,
                     &TXAssetFigure::setPreviewShapeShifterName);
}

void TXAssetFigure::setCaptionWithinShapeBorder(bool within)
{
    changeSharedLook(m_rareAssetFields, &TXAssetFigureRareFields::captionWithinShapeBorder, within,
                     &TXAssetFigure::setCaptionWithinShapeBorder);
}

bool TXAssetFigure::canToggleAutoInflateBoundsToAvoidClipping() const
{
    const TXShapeShifter* shifter = shapeShifter();
    return isDisplayingAsTextFigure() && shifter && shifter->internalName() != TXShapeShifter::defaultShapeName();
}

void TXAssetFigure::setAutoInflateToAvoidClipping(bool inflate)
{
    // Tested here as well as for the change itself, because otherwise a call that alters nothing
    // would still reach updateBounds() below.
    if (inflate == m_rareAssetFields->autoInflateToAvoidClipping || !canChange())
        return;
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::autoInflateToAvoidClipping, inflate,
                      &TXAssetFigure::setAutoInflateToAvoidClipping);
    if (!isUndoingOrRedoing())
        updateBounds();
}

} // namespace tavlocore
