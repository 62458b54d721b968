#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

namespace tavlocore {

// Figures held together: they move and resize as one. The group's bounds
// are always those of its members.
class TXGroupFigure : public TXBaseFigure {
public:
    static std::shared_ptr<TXGroupFigure> create(const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Group; }
    bool canBeFilled() const override { return false; }
    bool canBeUserRotated() const override { return false; }

    const TXFigureList& members() const { return m_members; }
    TXFigureList childFigures() const override { return m_members; }
    // A figure already elsewhere is taken from there first.
    void insertMemberAtIndex(const std::shared_ptr<TXBaseFigure>& figure, int index);
    void addMember(const std::shared_ptr<TXBaseFigure>& figure) { insertMemberAtIndex(figure, int(m_members.size())); }
    void removeContainedFigure(const std::shared_ptr<TXBaseFigure>& figure) override;
    bool containsCollection() const;

    // Resizing scales the members into the new bounds.
    void setBounds(const QRectF& bounds) override;
    QRectF realizedBounds() const override;
    void shiftWithoutUndo(double dx, double dy) override;

protected:
    explicit TXGroupFigure(const QString& uuid);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;

    void containedFigureDidChange(const TXBaseFigure& figure) override;

private:
    void updateBoundsFromMembers();

    TXFigureList m_members;
};

} // namespace tavlocore
