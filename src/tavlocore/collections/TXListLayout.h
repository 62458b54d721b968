#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

namespace tavlocore {

// What stands before list items. Mixed: each item shows its own hint (the
// attribute below, an integer of this enum), or a check box when its task
// check mark is visible.
enum TXListPrefixStyle : quint32 {
    kTXListPrefixMixed = 0,
    kTXListPrefixBullet = 1,
    kTXListPrefixNumber = 2,
    kTXListPrefixCheckbox = 3,
    kTXListPrefixNone = 4,
};
inline const QString kTXListItemPrefixAttribute = QStringLiteral("TXListPrefix");
// Room the prefix takes before an item.
inline constexpr double kTXListPrefixWidth = 18.0;

// A list: the title on top, the items below it one per line in outline
// order, each level indented further. Collapsed items hide their own items.
class TXListLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXListLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::List; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    // One empty item, ready for typing.
    void setupWithDefaultContent() override;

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
    // With child hints, items keep the prefixes they carry (a mixed list).
    void setPrefixStyleUseChildHints(quint32 style, bool useChildHints);
    // The prefix an item shows (TXListPrefixStyle, never mixed) and, for
    // numbers, its text ("3.").
    quint32 prefixForFigure(const TXCollectionFigure& collection, const TXBaseFigure& figure) const;
    quint32 itemLayoutKey(const TXCollectionFigure& collection, const TXBaseFigure& figure) const override
    {
        return prefixForFigure(collection, figure);
    }
    QString numberTextForFigure(const TXCollectionFigure& collection, const std::shared_ptr<TXBaseFigure>& figure) const;

    // Up and down step from line to line, left to the parent and right to
    // the first child; previous and next follow the lines too. Extending
    // up or down takes the lines from the first to the last selected one
    // and one more.
    std::shared_ptr<TXBaseFigure> figureInDirectionOfFigure(int direction,
                                                            const std::shared_ptr<TXBaseFigure>& figure) const override;
    TXFigureList extendSelectedFiguresInDirection(const TXFigureList& figures, int direction) const override;

    TXListLayout() = default;
    TXListLayout(const TXListLayout&) = default;

protected:
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    double m_lineSpacing = 4.0;
    double m_indentPerLevel = 20.0;
    quint32 m_prefixStyle = 0;
};

} // namespace tavlocore
