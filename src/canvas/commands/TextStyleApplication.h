#pragma once

#include "canvas/commands/TextStyleEditing.h"

#include "tavlocore/styles/TXTextStyle.h"

#include <QString>

namespace tavlocore {
class TXAssetFigure;
class TXTextStylesManager;
} // namespace tavlocore

namespace canvas {

// A style to give text: an empty UUID clears the kind; a UUID without
// attributes still marks the text as using it.
struct TextStyleChoice {
    QString uuid;
    tavlocore::TXOptionalTextAttributes attributes;
    bool clears() const { return uuid.isEmpty(); }
};

// On the edit's selection: a paragraph style goes to every paragraph it
// touches, an empty text's typing attributes take it.
void applyParagraphStyleToEdit(const TextStyleChoice& choice, const TextStyleEdit& edit);
// On the whole text; an empty text's default attributes take it.
void applyParagraphStyleToFigure(const TextStyleChoice& choice, tavlocore::TXAssetFigure& figure);
// On the edit's selection; at an insertion point only the typing attributes.
void applyCharacterStyleToEdit(const TextStyleChoice& choice, const tavlocore::TXTextStylesManager& manager,
                               const TextStyleEdit& edit);
void applyCharacterStyleToFigure(const TextStyleChoice& choice, const tavlocore::TXTextStylesManager& manager,
                                 tavlocore::TXAssetFigure& figure);

} // namespace canvas
