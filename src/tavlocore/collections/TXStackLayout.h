#pragma once

#include "tavlocore/collections/TXCollectionLayout.h"

namespace tavlocore {

// A stack: the title on top, the items below it in one column, a gap
// apart. Sized automatically, the stack is as wide as its widest figure;
// otherwise it keeps its width and its figures take that width.
class TXStackLayout : public TXCollectionLayout {
public:
    static std::shared_ptr<TXStackLayout> collectionLayout();

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Stack; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;

    bool isAutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    // From the user default "Stack Auto Size" (on when absent).
    void setAutoSizeFromDefaultPreference();
    double gap() const { return m_gap; }
    void setGap(double gap);
    // The stack's width when it does not size itself.
    double stackWidth() const { return m_stackWidth; }
    void setStackWidth(double width);

    TXStackLayout() = default;
    TXStackLayout(const TXStackLayout&) = default;

protected:
    void writeSettings(QCborMap& settings) const override;
    void readSettings(const QCborMap& settings) override;

private:
    bool m_autoSize = true;
    double m_gap = 6.0;
    double m_stackWidth = 220.0;
};

} // namespace tavlocore
