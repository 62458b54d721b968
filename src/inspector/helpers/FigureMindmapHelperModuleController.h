#pragma once

#include "project/FigureHelpers.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

namespace tavlocore {
class TXCollectionFigure;
}

namespace inspector {

// Plus buttons around a node of the selected mind map that add a sibling
// before or after it or a child under it. They follow the node under the
// pointer, so any node of the map can grow without selecting it first.
class FigureMindmapHelperModuleController : public project::FigureHelperModuleController {
    Q_OBJECT
public:
    static constexpr double kShowRadius = 14.0;
    static constexpr double kHideRadius = 26.0;
    // Where a button sits at its node.
    enum Side { Top = 0, Left = 1, Right = 2, Bottom = 3 };

    static project::FigureHelperModuleClass moduleClass();

    FigureMindmapHelperModuleController();
    ~FigureMindmapHelperModuleController() override;

    QPushButton* previousSiblingButton() const { return m_previousSiblingButton; }
    QPushButton* nextSiblingButton() const { return m_nextSiblingButton; }
    QPushButton* childButton() const { return m_childButton; }
    std::shared_ptr<tavlocore::TXCollectionFigure> mindmapCollection() const { return m_mindmapCollection; }
    std::shared_ptr<tavlocore::TXBaseFigure> anchorFigure() const { return m_anchorFigure; }
    std::shared_ptr<tavlocore::TXBaseFigure> targetFigure() const { return m_targetFigure; }

    bool canHandleFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                        canvas::IdeaSpaceView* view) override;
    void refreshForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                         canvas::IdeaSpaceView* view) override;
    void deactivate() override;
    QList<QWidget*> helperViewsForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                        canvas::IdeaSpaceView* view) override;
    bool usesHoverVisibility() const override { return true; }
    bool showAllHelperViewsWhenMouseNearAnyView() const override { return true; }
    double hoverShowRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;
    double hoverHideRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;
    bool wantsMouseLocationUpdates() const override { return true; }
    void updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(const QPointF& windowPoint, bool inside,
                                                                      canvas::IdeaSpaceView* view) override;

    // The map itself, else the figure's collection when that is a map.
    static std::shared_ptr<tavlocore::TXCollectionFigure> mindmapCollectionForFigure(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // The map's root for the map, the figure for a node of it, else null.
    static std::shared_ptr<tavlocore::TXBaseFigure> mindmapNodeFigureForFigureInCollection(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
        const std::shared_ptr<tavlocore::TXCollectionFigure>& mindmap);

    bool targetFigureIsValid(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const;
    // The target while it is a node of the map, else the anchor.
    std::shared_ptr<tavlocore::TXBaseFigure> effectiveTargetFigure() const;
    bool isRootFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const;
    // A leaf, or a node whose children are folded away.
    bool shouldShowChildButtonForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const;
    // Adjusts the sides given (any may be null) for the map's arrangement.
    void resolveActionSidesForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, int* previousSide,
                                     int* nextSide, int* childSide) const;
    void placeButtonNearFigureSideClearance(QPushButton* button, const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                            int side, double clearance) const;
    bool selectEffectiveTargetFigure();

    void addPreviousSibling(QObject* sender = nullptr);
    void addNextSibling(QObject* sender = nullptr);
    void addChild(QObject* sender = nullptr);

protected:
    void loadView() override;

private:
    QPushButton* helperButtonWithToolTip(const QString& toolTip);

    QPointer<QPushButton> m_previousSiblingButton;
    QPointer<QPushButton> m_nextSiblingButton;
    QPointer<QPushButton> m_childButton;
    std::shared_ptr<tavlocore::TXCollectionFigure> m_mindmapCollection;
    std::shared_ptr<tavlocore::TXBaseFigure> m_anchorFigure;
    std::shared_ptr<tavlocore::TXBaseFigure> m_targetFigure;
    // Made once: the mouse path reads the radii on every move.
    QString m_showRadiusKey;
    QString m_hideRadiusKey;
};

} // namespace inspector
