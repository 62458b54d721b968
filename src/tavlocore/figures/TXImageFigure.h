#pragma once

#include "tavlocore/figures/TXAssetFigure.h"

namespace tavlocore {

// An image figure: shows its asset's picture, with an optional caption.
class TXImageFigure : public TXAssetFigure {
public:
    static std::shared_ptr<TXImageFigure> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Image; }
    int defaultDisplayingAs() const override { return kTXDisplayingAsPreview; }
    // A picture keeps its proportion.
    bool canOnlyBeProportionallyResized() const override { return true; }

protected:
    explicit TXImageFigure(const QString& uuid);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    QString kindKeyFragmentForSpecificStyle() const override { return QStringLiteral("Image"); }
    QString displayableKeyFragmentForSpecificStyle() const override;
};

} // namespace tavlocore
