/*
 * Keeps a figure's equation text, alignment and notation in its shared rare fields; setting text
 * and alignment together runs two setters one after the other, each making its own change.
 */
#include "tavlocore/figures/TXAssetFigure.h"

namespace tavlocore {

void TXAssetFigure::setEquationAlignment(const QString& equation, int alignment)
{
    setEquationText(equation);
    setEquationAlignmentValue(alignment);
}

void TXAssetFigure::setEquationNotation(int notation)
{
    // Held to 0 through 2: 5 is stored as 2, -1 as 0.
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::equationNotation, qBound(0, notation, 2), &TXAssetFigure::setEquationNotation);
}

void TXAssetFigure::setEquationText(const QString& equation)
{
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::equation, equation, &TXAssetFigure::setEquationText);
}

void TXAssetFigure::setEquationAlignmentValue(int alignment)
{
    changeSharedValue(m_rareAssetFields, &TXAssetFigureRareFields::equationAlignment, qBound(0, alignment, 2), &TXAssetFigure::setEquationAlignmentValue);
}

} // namespace tavlocore
