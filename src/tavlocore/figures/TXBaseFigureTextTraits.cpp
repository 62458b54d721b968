#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <functional>

namespace tavlocore {

namespace {

constexpr int kItalicTrait = 1;
constexpr int kBoldTrait = 2;

// Whether every run of the text, read over the figure's default attributes,
// passes the test; an empty text asks the typing attributes alone.
bool wholeTextHas(const TXBaseFigure& figure, const std::function<bool(const TXTextAttributes&)>& test)
{
    if (!figure.canBearText())
        return false;
    const TXAttributedString& text = figure.activeText();
    if (text.isEmpty())
        return test(figure.activeTextAttributes());
    // Each run reads over the figure's defaults, not over the first run.
    const auto* asset = dynamic_cast<const TXAssetFigure*>(&figure);
    const TXTextAttributes base = asset ? asset->defaultActiveTextAttributes() : TXTextAttributes();
    for (const TXAttributedString::Run& run : text.runs()) {
        TXTextAttributes effective = base;
        effective.addAttributes(run.attributes);
        if (!test(effective))
            return false;
    }
    return true;
}

} // namespace

bool TXBaseFigure::canTextHaveTrait(int trait) const
{
    // Any font can be shown slanted or heavier.
    return canBearText() && (trait == kItalicTrait || trait == kBoldTrait);
}

bool TXBaseFigure::doesTextHaveTrait(int trait) const
{
    if (!canTextHaveTrait(trait))
        return false;
    return wholeTextHas(*this, [trait](const TXTextAttributes& attributes) {
        return trait == kBoldTrait ? attributes.isBold() : attributes.isItalic();
    });
}

bool TXBaseFigure::isTextUnderline() const
{
    return wholeTextHas(*this, [](const TXTextAttributes& attributes) { return attributes.underline() != 0; });
}

bool TXBaseFigure::isTextStrikethrough() const
{
    return wholeTextHas(*this, [](const TXTextAttributes& attributes) { return attributes.strikethrough() != 0; });
}

} // namespace tavlocore
