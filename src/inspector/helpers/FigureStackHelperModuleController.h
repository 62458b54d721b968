#pragma once

#include "project/FigureHelpers.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

namespace tavlocore {
class TXCollectionFigure;
}

namespace inspector {

// A helper's image-only button, sized to its symbol, with its frame set.
QPushButton* makeFigureHelperButton(const QString& symbolName, const QString& fallbackName, double pointSize,
                                    const QString& toolTip, bool mini);
// Loads the symbol only when it differs from the one shown.
void setFigureHelperButtonSymbol(QPushButton* button, const QString& symbolName, const QString& fallbackName,
                                 double pointSize);

// An add button under the selected stack (or the stack of the selected
// item) and a collapse button beside it. Shown beside whatever primary
// helper serves the figure.
class FigureStackHelperModuleController : public project::FigureHelperModuleController {
    Q_OBJECT
public:
    static constexpr double kAddShowRadius = 18.0;
    static constexpr double kAddHideRadius = 34.0;
    static constexpr double kCollapseShowRadius = 18.0;
    static constexpr double kCollapseHideRadius = 34.0;

    static project::FigureHelperModuleClass moduleClass();

    FigureStackHelperModuleController();
    ~FigureStackHelperModuleController() override;

    QPushButton* addButton() const { return m_addButton; }
    QPushButton* collapseButton() const { return m_collapseButton; }

    bool canHandleFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                        canvas::IdeaSpaceView* view) override;
    void refreshForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                         canvas::IdeaSpaceView* view) override;
    QList<QWidget*> helperViewsForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                        canvas::IdeaSpaceView* view) override;
    bool usesHoverVisibility() const override { return true; }
    bool showAllHelperViewsWhenMouseNearAnyView() const override { return false; }
    double hoverShowRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;
    double hoverHideRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;

    // The figure itself when it is a stack, else its collection when that is one.
    static std::shared_ptr<tavlocore::TXCollectionFigure> stackCollectionForFigure(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    static bool isStackCollectionCollapsed(const std::shared_ptr<tavlocore::TXCollectionFigure>& stack);
    // A stack on a kanban board asks the board.
    static bool doesStackSupportAddItem(const std::shared_ptr<tavlocore::TXCollectionFigure>& stack);

    QString hoverShowRadiusDefaultsKeyForHelperView(QWidget* helperView) const;
    QString hoverHideRadiusDefaultsKeyForHelperView(QWidget* helperView) const;

    void addItem(QObject* sender = nullptr);
    void toggleCollapsed(QObject* sender = nullptr);

protected:
    void loadView() override;

private:
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_collapseButton;
    // Made once: visibility reads the radii on every mouse move.
    QString m_addShowRadiusKey, m_addHideRadiusKey;
    QString m_collapseShowRadiusKey, m_collapseHideRadiusKey;
    QString m_showRadiusKey, m_hideRadiusKey;
};

} // namespace inspector
