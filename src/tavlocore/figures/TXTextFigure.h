#pragma once

#include "tavlocore/figures/TXAssetFigure.h"

namespace tavlocore {

// A plain text figure (also the shape tools' figure: text in an outline).
class TXTextFigure : public TXAssetFigure {
public:
    static std::shared_ptr<TXTextFigure> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Text; }
    int defaultDisplayingAs() const override { return kTXDisplayingAsTextFigure; }

protected:
    explicit TXTextFigure(const QString& uuid);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;
    QString kindKeyFragmentForSpecificStyle() const override { return QStringLiteral("Text"); }
    QString displayableKeyFragmentForSpecificStyle() const override;
};

} // namespace tavlocore
