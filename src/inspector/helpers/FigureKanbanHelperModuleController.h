#pragma once

#include "project/FigureHelpers.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QWidget;

namespace platform {
class UndoManager;
}

namespace tavlocore {
class TXCollectionFigure;
class TXKanbanLayout;
}

namespace inspector {

// Group-by and sort-by pop-ups centred above a kanban board, shown while
// the pointer is near the board's top centre. They serve the board itself,
// a column of it and a card in a column.
class FigureKanbanHelperModuleController : public project::FigureHelperModuleController {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "FigureKanbanHelperModuleController";
    static constexpr int kTagSetGroupingTag = 10;
    static constexpr double kHoverAnchorShowRadius = 200.0;
    // The bar never counts as near by itself; only the anchor does.
    static constexpr double kBarShowRadius = -1.0;
    static constexpr double kPopUpWidth = 210.0;
    static constexpr double kPopUpGap = 12.0;
    static constexpr double kBarHeight = 22.0;

    static project::FigureHelperModuleClass moduleClass();

    explicit FigureKanbanHelperModuleController(const project::FigureHelperModuleClass& moduleClass,
                                                QObject* parent = nullptr);
    ~FigureKanbanHelperModuleController() override;

    bool canHandleFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                        canvas::IdeaSpaceView* view) override;
    void refreshForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                         canvas::IdeaSpaceView* view) override;
    QList<QWidget*> helperViewsForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                        canvas::IdeaSpaceView* view) override;
    bool helperViewParticipatesInEdgeVisibilitySuppression(QWidget* view) override;
    bool usesHoverVisibility() const override { return true; }
    bool showAllHelperViewsWhenMouseNearAnyView() const override { return true; }
    bool wantsMouseLocationUpdates() const override { return false; }
    double hoverShowRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;
    double hoverHideRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;

    // The board of a board, a column of a board or a card in a column.
    static std::shared_ptr<tavlocore::TXCollectionFigure> kanbanCollectionForFigure(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    std::shared_ptr<tavlocore::TXCollectionFigure> kanbanCollection() const { return m_kanbanCollection; }
    // The board's layout when it is a kanban one.
    tavlocore::TXKanbanLayout* kanbanLayout() const;

    // While a pop-up's list is open the refill waits until it closes.
    void refreshControls();
    void fillGroupByPopUpWithLayout(tavlocore::TXKanbanLayout* layout);
    void fillSortByPopUpWithLayout(tavlocore::TXKanbanLayout* layout);
    // The index of the first entry with the tag whose represented object
    // equals the object (an invalid object: entries without one); -1 for none.
    static int popUpButtonItemWithTagRepresentedObject(const QComboBox* popUp, int tag, const QVariant& object);
    static void applyHelperFontToPopUpButton(QComboBox* popUp);
    bool isRefreshingControls() const { return m_isRefreshingControls; }

    QComboBox* groupByPopUp() const { return m_groupByPopUp; }
    QComboBox* sortByPopUp() const { return m_sortByPopUp; }
    QWidget* hoverAnchorView() const { return m_hoverAnchorView; }

    Q_INVOKABLE void takeGroupByFrom(QObject* sender);
    Q_INVOKABLE void takeSortByFrom(QObject* sender);

protected:
    void loadView() override;

    // The canvas view's, else the board's.
    platform::UndoManager* undoManager() const;

private:
    // Runs the change keeping the selection and names its undo step, when
    // it made one.
    void changeAndNameUndoAction(const std::function<void()>& change, const char* name);

    bool m_isRefreshingControls = false;
    // A refill put off while a pop-up's list was open.
    bool m_refillPending = false;
    QPointer<QComboBox> m_groupByPopUp;
    QPointer<QComboBox> m_sortByPopUp;
    QPointer<QWidget> m_hoverAnchorView;
    std::shared_ptr<tavlocore::TXCollectionFigure> m_kanbanCollection;
};

} // namespace inspector
