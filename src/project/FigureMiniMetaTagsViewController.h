#pragma once

#include "canvas/MiniPopoverControllers.h"
#include "controls/text/HVTokenFieldDelegate.h"
#include "project/FigureMiniMetaViewController.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace controls {
class HVRatingView;
class HVTextField;
class HVTokenField;
} // namespace controls

namespace tavlocore {
class TXAssetLibrary;
class TXProject;
} // namespace tavlocore

namespace project {

// The mini meta popover: the tags every selected figure carries as tokens,
// the checkmark, percent complete, priority and rating. Locked figures are
// shown and never written; each change is one undo step of the canvas.
class FigureMiniMetaTagsViewController : public FigureMiniMetaViewController,
                                         public canvas::FigureMiniMetaTagsViewControllerBase,
                                         public controls::HVTokenFieldDelegate {
    Q_OBJECT
public:
    explicit FigureMiniMetaTagsViewController(QObject* parent = nullptr);
    ~FigureMiniMetaTagsViewController() override;

    static FigureMiniMetaTagsViewController* defaultViewController(QObject* parent = nullptr);

    void showTagsForView(canvas::IdeaSpaceView* view) override;
    controls::Popover* popover() const override { return popoverOfController(); }

    // The canvas's project and its asset library; none while closed.
    std::shared_ptr<tavlocore::TXProject> project() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;

    // Loads the tag sets when none are, then shows everything afresh.
    void refreshTags();
    void refreshTagsTokens();
    void refreshPercentComplete();
    void refreshPriorityAndRating();

    // The project's visible tag sets, loaded again on every tag change
    // while shown; empty while closed.
    const tavlocore::TXAssetTagSetList& tagSets() const { return m_tagSets; }
    void updateTags();
    void loadTags();
    // Watching starts once per showing and stops as the popover closes.
    void listenForTagNotifications(bool listen);
    bool isListeningForTagNotifications() const { return m_listening; }

    // The tags every asset figure of the selection carries, and those only
    // some carry.
    const QSet<QString>& tagsAllHaveTagUUIDs() const { return m_tagsAllHaveTagUUIDs; }
    const QSet<QString>& tagsSomeHaveTagUUIDs() const { return m_tagsSomeHaveTagUUIDs; }
    // The tag of a token's identifier: a keyword of the asset library, a tag
    // of the project's sets, else of the global sets; none for an identifier
    // that none of them knows.
    tavlocore::TXAssetTagPointer tagWithUUID(const QString& uuid) const;

    // The token field's answers; each answers only for the popover's field.
    bool respondsToTokenFieldCompletionsForSubstring() const override { return true; }
    QStringList tokenFieldCompletionsForSubstring(controls::HVTokenField* field, const QString& substring,
                                                  int tokenIndex, int* selectedIndex) override;
    bool respondsToTokenFieldRepresentedObjectForEditingString() const override { return true; }
    QVariant tokenFieldRepresentedObjectForEditingString(controls::HVTokenField* field,
                                                         const QString& editingString) override;
    bool respondsToTokenFieldDisplayStringForRepresentedObject() const override { return true; }
    QString tokenFieldDisplayStringForRepresentedObject(controls::HVTokenField* field, const QVariant& object) override;
    bool respondsToTokenFieldEditingStringForRepresentedObject() const override { return true; }
    QString tokenFieldEditingStringForRepresentedObject(controls::HVTokenField* field, const QVariant& object) override;
    bool respondsToTokenFieldShouldAddObjectsAtIndex() const override { return true; }
    QVariantList tokenFieldShouldAddObjectsAtIndex(controls::HVTokenField* field, const QVariantList& objects,
                                                   int index) override;
    bool respondsToControlTextShouldEndEditing() const override { return true; }
    bool controlTextShouldEndEditing(controls::HVTokenField* field) override;

    Q_INVOKABLE void takeShowCheckboxesFrom(QObject* sender);
    Q_INVOKABLE void takePercentCompleteFrom(QObject* sender);
    Q_INVOKABLE void takePriorityFrom(QObject* sender);
    Q_INVOKABLE void takeRatingFrom(QObject* sender);

    void popoverWillShow(controls::Popover& popover) override;
    void popoverWillClose(controls::Popover& popover) override;

    // The controls, for the window's tests.
    controls::HVTokenField* tagsCommonTokenField() const { return m_tagsCommonTokenField; }
    QCheckBox* showCheckboxesCheckbox() const { return m_showCheckboxesCheckbox; }
    controls::HVTextField* percentCompleteField() const { return m_percentCompleteField; }
    QSpinBox* percentCompleteStepper() const { return m_percentCompleteStepper; }
    QComboBox* percentCompletePopUp() const { return m_percentCompletePopUp; }
    QSlider* prioritySlider() const { return m_prioritySlider; }
    QLabel* priorityField() const { return m_priorityField; }
    controls::HVRatingView* ratingView() const { return m_ratingView; }

protected:
    void refreshControls() override { refreshTags(); }
    void cleanup() override;

private:
    // The asset figures of the selection, locked or not.
    tavlocore::TXFigureList assetFigures() const;
    // The asset figures that take tags: an inherited lock counts too.
    tavlocore::TXFigureList taggableFigures() const;
    // Each taggable figure gets the tags the change makes of its own, as
    // one step; true when any figure changed.
    bool changeFigureTags(const std::function<QSet<QString>(const QSet<QString>&)>& change);
    void scheduleRefreshTags();
    bool isOwnField(const controls::HVTokenField* field) const;
    // The tags whose chips the field holds.
    QSet<QString> tokenTagUUIDsIn(const controls::HVTokenField* field) const;

    controls::HVTokenField* m_tagsCommonTokenField = nullptr;
    QCheckBox* m_showCheckboxesCheckbox = nullptr;
    controls::HVTextField* m_percentCompleteField = nullptr;
    QSpinBox* m_percentCompleteStepper = nullptr;
    QComboBox* m_percentCompletePopUp = nullptr;
    QSlider* m_prioritySlider = nullptr;
    QLabel* m_priorityField = nullptr;
    controls::HVRatingView* m_ratingView = nullptr;

    tavlocore::TXAssetTagSetList m_tagSets;
    bool m_tagSetsLoaded = false;
    bool m_listening = false;
    // The project whose centre carries the library's notifications.
    std::weak_ptr<tavlocore::TXProject> m_listenedProject;
    QSet<QString> m_tagsAllHaveTagUUIDs;
    QSet<QString> m_tagsSomeHaveTagUUIDs;
    // The common tags that got a token: only these can an edit take off.
    QSet<QString> m_tokenTagUUIDsShown;
};

} // namespace project
