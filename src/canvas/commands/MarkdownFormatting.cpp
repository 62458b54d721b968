/*
 * Routes the Markdown commands to the figure being edited: each command names a TXAssetFigure
 * operation, and one shared helper finds the figure and calls it, so the text selection is left to
 * the figure.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"

namespace canvas {

using namespace tavlocore;

namespace {

// Takes a pointer to a member function without arguments or result, so another command of this
// kind needs only a method that names its operation.
void forwardToFigureBeingEdited(const IdeaSpaceView& view, void (TXAssetFigure::*operation)())
{
    // The cast gives null when no figure is being edited or it is not an asset figure, and the
    // command then does nothing. The shared pointer keeps the figure alive during the call.
    if (const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(view.figureBeingEdited()))
        (figure.get()->*operation)();
}

} // namespace

void IdeaSpaceView::formatSelectedTextAsMarkdownBulletedList(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::formatSelectedTextAsMarkdownBulletedList);
}

void IdeaSpaceView::formatSelectedTextAsMarkdownDashedList(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::formatSelectedTextAsMarkdownDashedList);
}

void IdeaSpaceView::formatSelectedTextAsMarkdownNumberedList(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::formatSelectedTextAsMarkdownNumberedList);
}

void IdeaSpaceView::formatSelectedTextAsMarkdownChecklist(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::formatSelectedTextAsMarkdownChecklist);
}

void IdeaSpaceView::formatSelectedTextAsMarkdownBlockQuote(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::formatSelectedTextAsMarkdownBlockQuote);
}

void IdeaSpaceView::formatSelectedTextAsMarkdownCodeBlock(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::formatSelectedTextAsMarkdownCodeBlock);
}

void IdeaSpaceView::formatSelectedTextAsMarkdownTable(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::formatSelectedTextAsMarkdownTable);
}

void IdeaSpaceView::toggleSelectedTextMarkdownChecks(QObject*)
{
    forwardToFigureBeingEdited(*this, &TXAssetFigure::toggleSelectedTextMarkdownChecks);
}

} // namespace canvas
