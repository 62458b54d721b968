#pragma once

#include "project/FigureHelpers.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QMenu;
class QPushButton;

namespace tavlocore {
class TXCollectionFigure;
}

namespace inspector {

// A link button centred above a synced copy, jumping to its source
// collection, or above a source collection, offering its copies (its
// instances) in a menu. A copy whose last refresh failed shows a warning
// and the error as the tool tip.
class FigureSyncedCopyHelperModuleController : public project::FigureHelperModuleController {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "FigureSyncedCopyHelperModuleController";
    static constexpr double kDefaultHoverRadius = 40.0;
    static constexpr double kButtonSide = 22.0;
    static constexpr double kSymbolPointSize = 10.0;
    // Between the button's bottom and the collection's top.
    static constexpr double kGapAboveCollection = 5.0;
    // The menu's section header, never chosen.
    static constexpr int kSectionHeaderTag = 999;

    struct InstanceMenuEntry {
        QString title;
        tavlocore::TXBaseJumpTarget jumpTarget;
    };

    static project::FigureHelperModuleClass moduleClass();

    explicit FigureSyncedCopyHelperModuleController(const project::FigureHelperModuleClass& moduleClass,
                                                    QObject* parent = nullptr);
    ~FigureSyncedCopyHelperModuleController() override;

    bool canHandleFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                        canvas::IdeaSpaceView* view) override;
    void refreshForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                         canvas::IdeaSpaceView* view) override;
    QList<QWidget*> helperViewsForFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                        canvas::IdeaSpaceView* view) override;
    bool usesHoverVisibility() const override { return true; }
    bool showAllHelperViewsWhenMouseNearAnyView() const override { return true; }
    bool wantsMouseLocationUpdates() const override { return false; }
    double hoverShowRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;
    double hoverHideRadiusForHelperViewFigureInIdeaSpaceView(QWidget* helperView,
                                                             const std::shared_ptr<tavlocore::TXBaseFigure>& figure,
                                                             canvas::IdeaSpaceView* view) override;

    // The figure when it is a collection, else the collection holding it.
    static std::shared_ptr<tavlocore::TXCollectionFigure> collectionForFigure(
        const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    // The project's synced copies of the collection.
    static std::vector<std::shared_ptr<tavlocore::TXCollectionFigure>> syncedInstanceCollectionsForSourceCollection(
        const std::shared_ptr<tavlocore::TXCollectionFigure>& collection);
    // One entry per instance that gives a jump target, sorted by title.
    std::vector<InstanceMenuEntry> instanceMenuEntriesForSourceCollection(
        const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const;
    // The instances' menu, headed by "Synced Instances"; none without entries.
    QMenu* instanceMenuForSourceCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection);

    Q_INVOKABLE void jumpToSourceCollection(QObject* sender);
    Q_INVOKABLE void jumpToInstanceCollection(QObject* sender);

    QPushButton* jumpButton() const { return m_jumpButton; }
    // The symbol the button shows ("link" or "exclamationmark.triangle").
    QString jumpButtonSymbolName() const { return m_symbolName; }

protected:
    void loadView() override;

private:
    bool gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target) const;

    QPointer<QPushButton> m_jumpButton;
    QString m_symbolName;
};

} // namespace inspector
