#pragma once

#include "canvas/MiniPopoverControllers.h"
#include "project/FigureMiniMetaViewController.h"

#include <QSet>
#include <QString>

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace controls {
class HVRatingView;
class HVTokenField;
} // namespace controls

namespace project {

// The mini meta popover: the tags every selected figure carries, which the
// user edits as comma-separated names, the checkmark, percent complete,
// priority and rating. Locked figures are shown and never written; each
// change is one undo step of the canvas.
class FigureMiniMetaTagsViewController : public FigureMiniMetaViewController,
                                         public canvas::FigureMiniMetaTagsViewControllerBase {
    Q_OBJECT
public:
    explicit FigureMiniMetaTagsViewController(QObject* parent = nullptr);

    static FigureMiniMetaTagsViewController* defaultViewController(QObject* parent = nullptr);

    void showTagsForView(canvas::IdeaSpaceView* view) override;
    controls::Popover* popover() const override { return popoverOfController(); }

    void refreshTags();
    void refreshTagsTokens();
    void refreshPercentComplete();
    void refreshPriorityAndRating();

    // The names in the token field become the tags every writable asset
    // figure carries: names that name no tag make one, and tags that all
    // carried but the field no longer names leave them.
    Q_INVOKABLE void takeTagsFrom(QObject* sender);
    Q_INVOKABLE void takeShowCheckboxesFrom(QObject* sender);
    Q_INVOKABLE void takePercentCompleteFrom(QObject* sender);
    Q_INVOKABLE void takePriorityFrom(QObject* sender);
    Q_INVOKABLE void takeRatingFrom(QObject* sender);

    void popoverWillShow(controls::Popover& popover) override;

    // The controls, for the window's tests.
    controls::HVTokenField* tagsCommonTokenField() const { return m_tagsCommonTokenField; }
    QCheckBox* showCheckboxesCheckbox() const { return m_showCheckboxesCheckbox; }
    QSpinBox* percentCompleteField() const { return m_percentCompleteField; }
    QSlider* prioritySlider() const { return m_prioritySlider; }
    QLabel* priorityField() const { return m_priorityField; }
    controls::HVRatingView* ratingView() const { return m_ratingView; }

protected:
    void refreshControls() override { refreshTags(); }

private:
    // The figures that take tags: writable asset figures with an asset, an
    // inherited lock counting too.
    tavlocore::TXFigureList taggableFigures() const;

    controls::HVTokenField* m_tagsCommonTokenField = nullptr;
    QCheckBox* m_showCheckboxesCheckbox = nullptr;
    QSpinBox* m_percentCompleteField = nullptr;
    QSlider* m_prioritySlider = nullptr;
    QLabel* m_priorityField = nullptr;
    controls::HVRatingView* m_ratingView = nullptr;
    QSet<QString> m_tagsAllHaveTagUUIDs;
};

} // namespace project
