#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

namespace tavlocore {

// A list: the title on top, the items below it one per line in outline
// order, each level indented further. Collapsed items hide their own items.
class TXListLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXListLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::List; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;

    // Space between consecutive lines.
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing);
    double lineSpacingForLevel(int) const { return m_lineSpacing; }
    // How much further each level is indented.
    double indentPerLevel() const { return m_indentPerLevel; }
    void setIndentPerLevel(double indent);
    // The prefix drawn before items (0 = mixed).
    quint32 prefixStyle() const { return m_prefixStyle; }
    void setPrefixStyle(quint32 style);

    TXListLayout() = default;
    TXListLayout(const TXListLayout&) = default;

private:
    double m_lineSpacing = 4.0;
    double m_indentPerLevel = 20.0;
    quint32 m_prefixStyle = 0;
};

} // namespace tavlocore
