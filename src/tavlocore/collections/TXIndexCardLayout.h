#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

#include <QColor>
#include <QSizeF>

namespace tavlocore {

// An index card: a card of a fixed size with the title on top, a line
// under the title and ruled body lines, the items written on the lines
// below it. Resizing automatically, the card grows to hold its items.
class TXIndexCardLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXIndexCardLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::IndexCard; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;
    bool isHierarchical() const override { return false; }

    bool autoResizes() const { return m_autoResizes; }
    void setAutoResizes(bool autoResizes);
    QSizeF cardSize() const { return m_cardSize; }
    void setCardSize(const QSizeF& size);
    QColor titleLineColor() const { return m_titleLineColor; }
    void setTitleLineColor(const QColor& color);
    bool isTitleLineVisible() const { return m_titleLineVisible; }
    void setTitleLineIsVisible(bool visible);
    QColor bodyLineColor() const { return m_bodyLineColor; }
    void setBodyLineColor(const QColor& color);
    bool areBodyLinesVisible() const { return m_bodyLinesVisible; }
    void setBodyLinesAreVisible(bool visible);
    // Distance between body lines; items stand on them.
    double bodyLineSpacing() const { return m_bodyLineSpacing; }
    void setBodyLineSpacing(double spacing);

    // Where the renderer draws the lines, for the collection as laid out.
    double titleLineY(const TXCollectionFigure& collection) const;
    std::vector<double> bodyLineYs(const TXCollectionFigure& collection) const;

    TXIndexCardLayout() = default;
    TXIndexCardLayout(const TXIndexCardLayout&) = default;

protected:
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    bool m_autoResizes = false;
    QSizeF m_cardSize{360.0, 216.0};
    QColor m_titleLineColor{0xD9, 0x6C, 0x6C};
    bool m_titleLineVisible = true;
    QColor m_bodyLineColor{0x9F, 0xC3, 0xE6};
    bool m_bodyLinesVisible = true;
    double m_bodyLineSpacing = 20.0;
};

} // namespace tavlocore
