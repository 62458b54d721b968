#pragma once

#include "inspector/InspectorPopoverController.h"

#include "controls/SegmentedControl.h"

#include <QPointer>
#include <QTabWidget>

// --- frame includes ---
// --- end of frame includes ---
// --- meta tab includes ---
#include "controls/HVImageView.h"
#include "controls/HVRatingView.h"
#include "controls/text/HVSlider.h"
#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
// --- end of meta tab includes ---
// --- dates tab includes ---
#include "project/TaskDatesControls.h"

#include <functional>
// --- end of dates tab includes ---
// --- resources tab includes ---
#include "controls/HVImageView.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableView.h"
#include "inspector/meta/ResourceItem.h"
#include "inspector/meta/ResourcesTableDataSource.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
// --- end of resources tab includes ---
// --- actions tab includes ---
#include "controls/ImageView.h"
#include "controls/text/HVTextField.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
// --- end of actions tab includes ---
// --- custom data tab includes ---
#include "controls/lists/HVTableView.h"
#include "inspector/meta/EditCustomKeyController.h"

#include <QCheckBox>
#include <QHash>
#include <QList>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QVariant>

class QMimeData;

namespace tavlocore {
class TXCustomDataKeyManager;
} // namespace tavlocore
// --- end of custom data tab includes ---
// --- references tab includes ---
#include "controls/lists/HVTableView.h"
#include "controls/text/HVTextField.h"
#include "inspector/meta/ReferenceItem.h"
#include "inspector/meta/ReferencesTableDataSource.h"

#include <QComboBox>
#include <QImage>
#include <QList>
#include <QPushButton>
#include <QUrl>
// --- end of references tab includes ---
// --- tags tab includes ---
#include "inspector/meta/TagEditor.h"

namespace tavlocore {
class TXAssetFigure;
} // namespace tavlocore
// --- end of tags tab includes ---

#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace platform {
class MenuItem;
} // namespace platform

namespace tavlocore {
class TXBaseFigure;
} // namespace tavlocore

namespace inspector {

// The Meta popover: adornments, progress, priority and rating, task dates,
// resources, actions, custom data and references of the selected figures,
// one page each. Every change is one named undo step of the figures' undo
// manager. The bar popover, the torn-off "Meta" panel and the shelf each
// have an instance; each reads its figures from its module at every
// refresh and action.
class FigureMetaPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureMetaPopoverController();
    ~FigureMetaPopoverController() override;

    // --- frame ---
    void refresh() override;
    void projectOpening() override;
    void projectClosing() override;
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // The figures the popover edits, in order (the module's filtered objects).
    std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> figures() const;
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    // --- end of frame ---

    // --- meta tab ---
    QWidget* makeMetaPage();
    void refreshMeta();
    // The answer for a display-option item; nullopt for another item.
    std::optional<bool> validateMetaMenuItem(platform::MenuItem* item);
    // The outermost figures (their items come along in figures()), when
    // every one is a collection whose layout lets the user impose an
    // adornment placement on its items; else none.
    std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> selectedCollectionsSupportingUserOverrideFlagLocation() const;
    bool shouldApplyAdornmentControlsToCollectionItems() const;
    Q_INVOKABLE void takeAdornmentSizeFrom(QObject* sender);
    Q_INVOKABLE void takeAdornmentPositionFrom(QObject* sender);
    Q_INVOKABLE void takeAdornmentShowWithinShapeFrom(QObject* sender);
    Q_INVOKABLE void takeCheckboxAdornmentOnLeftFrom(QObject* sender);
    Q_INVOKABLE void takeForceCollectionItemsLocationFrom(QObject* sender);
    Q_INVOKABLE void takeCollectionItemsAdornmentPositionFrom(QObject* sender);
    Q_INVOKABLE void takeCollectionItemsCheckboxAdornmentOnLeftFrom(QObject* sender);
    Q_INVOKABLE void takeShowCheckboxesFrom(QObject* sender);
    Q_INVOKABLE void takePercentCompleteFrom(QObject* sender);
    Q_INVOKABLE void takePercentCompleteToFromChildren(QObject* sender);
    Q_INVOKABLE void takePercentCompleteFromResources(QObject* sender);
    Q_INVOKABLE void takePriorityFrom(QObject* sender);
    Q_INVOKABLE void takeRatingFrom(QObject* sender);
    Q_INVOKABLE void takeDecorationImageFrom(QObject* sender);
    Q_INVOKABLE void doubleClickDecorationImageView(QObject* sender);
    // Display options: user defaults that the canvas draws by, no undo.
    Q_INVOKABLE void takeShowCustomDataFigureAdornment(QObject* sender);
    Q_INVOKABLE void toggleShowTagCapsulesIfNoColorFrom(QObject* sender);
    Q_INVOKABLE void toggleUppercaseTagCapsulesFrom(QObject* sender);
    Q_INVOKABLE void takeFlagsShowInlineTagsFrom(QObject* sender);
    Q_INVOKABLE void toggleHideInlineMetaFrom(QObject* sender);
    controls::HVSlider* adornmentSizeSlider() const { return m_adornmentSizeSlider; }
    controls::HVTextField* adornmentSizeField() const { return m_adornmentSizeField; }
    controls::HVSlider* adornmentPositionSlider() const { return m_adornmentPositionSlider; }
    QCheckBox* adornmentShowWithinShapeCheckbox() const { return m_adornmentShowWithinShapeCheckbox; }
    QCheckBox* adornmentCheckboxOnLeftCheckbox() const { return m_adornmentCheckboxOnLeftCheckbox; }
    QCheckBox* forceCollectionItemsLocationCheckbox() const { return m_forceCollectionItemsLocationCheckbox; }
    controls::HVSlider* collectionItemsAdornmentPositionSlider() const { return m_collectionItemsAdornmentPositionSlider; }
    QCheckBox* collectionItemsAdornmentCheckboxOnLeftCheckbox() const
    {
        return m_collectionItemsAdornmentCheckboxOnLeftCheckbox;
    }
    QCheckBox* showCheckboxesCheckbox() const { return m_showCheckboxesCheckbox; }
    controls::HVTextField* percentCompleteField() const { return m_percentCompleteField; }
    QSpinBox* percentCompleteStepper() const { return m_percentCompleteStepper; }
    QComboBox* percentCompletePopUp() const { return m_percentCompletePopUp; }
    QCheckBox* percentCompleteToFromChildren() const { return m_percentCompleteToFromChildren; }
    QCheckBox* percentCompleteFromResourcesCheckbox() const { return m_percentCompleteFromResourcesCheckbox; }
    controls::HVSlider* prioritySlider() const { return m_prioritySlider; }
    QLabel* priorityField() const { return m_priorityField; }
    controls::HVRatingView* ratingView() const { return m_ratingView; }
    controls::HVImageView* decorationImageWell() const { return m_decorationImageWell; }
    // --- end of meta tab ---

    // --- dates tab ---
    QWidget* makeDatesPage();
    void refreshDates();
    std::optional<bool> validateDatesMenuItem(platform::MenuItem* item);
    Q_INVOKABLE void takeUseStartDateFrom(QObject* sender);
    Q_INVOKABLE void takeStartDateTechniqueFrom(QObject* sender);
    Q_INVOKABLE void takeStartDateFrom(QObject* sender);
    Q_INVOKABLE void takeStartDateAdderFrom(QObject* sender);
    Q_INVOKABLE void takeUseDueDateFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateTechniqueFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateAdderFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateDurationFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateDurationUnitsFrom(QObject* sender);
    Q_INVOKABLE void takeUseDoneDateFrom(QObject* sender);
    Q_INVOKABLE void takeDoneDateFrom(QObject* sender);
    Q_INVOKABLE void takeAddedDateFrom(QObject* sender);
    Q_INVOKABLE void takeShowLastModifiedDateFrom(QObject* sender);
    Q_INVOKABLE void showStartDatePicker(QObject* sender);
    Q_INVOKABLE void showDueDatePicker(QObject* sender);
    Q_INVOKABLE void showDoneDatePicker(QObject* sender);
    Q_INVOKABLE void showAddedDatePicker(QObject* sender);
    Q_INVOKABLE void showStartDateTechniqueActionsMenu(QObject* sender);
    Q_INVOKABLE void showDueDateTechniqueActionsMenu(QObject* sender);
    Q_INVOKABLE void showDoneDateActionsMenu(QObject* sender);
    // The defaults the date menus set; no figure changes.
    Q_INVOKABLE void takeStartDateManualEntryFrom(QObject* sender);
    Q_INVOKABLE void takeStartDateTimeFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateManualEntryFrom(QObject* sender);
    Q_INVOKABLE void takeDueDateTimeFrom(QObject* sender);
    Q_INVOKABLE void takeDoneDateFromPercentComplete(QObject* sender);
    Q_INVOKABLE void takePercentCompleteFromDoneDate(QObject* sender);
    Q_INVOKABLE void takeDoneOverridesDueFrom(QObject* sender);
    Q_INVOKABLE void takeDoneDateTimeFrom(QObject* sender);
    Q_INVOKABLE void setWorkSchedule(QObject* sender);
    const project::taskdates::TaskDatesControls& datesControls() const { return m_datesControls; }
    QMenu* startDateTechniqueActionsMenu() const { return m_startDateTechniqueActionsMenu; }
    QMenu* dueDateTechniqueActionsMenu() const { return m_dueDateTechniqueActionsMenu; }
    QMenu* doneDateActionsMenu() const { return m_doneDateActionsMenu; }
    // --- end of dates tab ---

    // --- resources tab ---
    QWidget* makeResourcesPage();
    void refreshResources();
    // Row cells: the check box, the name and the percent complete.
    Q_INVOKABLE void toggleResource(QObject* sender);
    Q_INVOKABLE void takeResourceNameFrom(QObject* sender);
    Q_INVOKABLE void takeResourcePercentCompleteFrom(QObject* sender);
    Q_INVOKABLE void takeResourcesInheritFrom(QObject* sender);
    // The field panel, which edits the project's resources themselves.
    Q_INVOKABLE void addResource(QObject* sender);
    Q_INVOKABLE void updateResource(QObject* sender);
    Q_INVOKABLE void resetResource(QObject* sender);
    Q_INVOKABLE void removeResource(QObject* sender);
    Q_INVOKABLE void doubleClickResourceImageView(QObject* sender);
    // Writes the row to every selected figure that keeps resources of its own.
    void updateSelectedFiguresWithResourceChange(const ResourceItem& item);
    void sortResources();
    void selectResourceWithUUID(const QString& uuid);
    void refreshResourceFields();
    // The table's answers, through its data source.
    void resourcesTableDidClickColumn(controls::TableColumn* column);
    bool resourcesTableShouldDeleteRows(const QList<int>& rows);
    void resourcesTableRemoveRows(const QList<int>& rows);
    Qt::DropAction validateResourcesDrop(const controls::DraggingInfo& info);
    bool acceptResourcesDrop(const controls::DraggingInfo& info);
    const std::vector<ResourceItem>& resourceItems() const { return m_resourceItems; }
    QString resourceSortColumnIdentifier() const { return m_resourceSortColumnIdentifier; }
    bool resourceSortIsDescending() const { return m_resourceSortIsDescending; }
    controls::HVTableView* resourcesTable() const { return m_resourcesTable; }
    QCheckBox* resourcesFromChildren() const { return m_resourcesFromChildren; }
    QLineEdit* resourceNameField() const { return m_resourceNameField; }
    QLineEdit* resourceEmailField() const { return m_resourceEmailField; }
    controls::HVImageView* resourceImageWell() const { return m_resourceImageWell; }
    QPushButton* resourceAddButton() const { return m_resourceAddButton; }
    QPushButton* resourceUpdateButton() const { return m_resourceUpdateButton; }
    QPushButton* resourceResetButton() const { return m_resourceResetButton; }
    QPushButton* resourceRemoveButton() const { return m_resourceRemoveButton; }
    // --- end of resources tab ---

    // --- actions tab ---
    QWidget* makeActionsPage();
    void refreshActions();
    // The type pop-up's items are tagged -1 (no action) and with the kinds.
    Q_INVOKABLE void takeActionTypeFrom(QObject* sender);
    Q_INVOKABLE void saveAction(QObject* sender);
    Q_INVOKABLE void takeShowActionsFrom(QObject* sender);
    Q_INVOKABLE void chooseFile(QObject* sender);
    Q_INVOKABLE void retrieveInfoFromClibpoard(QObject* sender);
    // Scripts are edited in the desktop's text editor and read back; none
    // ever runs.
    Q_INVOKABLE void editCode(QObject* sender);
    Q_INVOKABLE void saveCode(QObject* sender);
    Q_INVOKABLE void testCode(QObject* sender);
    QComboBox* actionTypePopUp() const { return m_actionTypePopUp; }
    QStackedWidget* detailsTabView() const { return m_detailsTabView; }
    QComboBox* directionPopUp() const { return m_directionPopUp; }
    controls::HVTextField* urlField() const { return m_urlField; }
    controls::HVTextField* webLinkTitleField() const { return m_webLinkTitleField; }
    controls::HVTextField* emailToField() const { return m_emailToField; }
    controls::HVTextField* emailSubjectField() const { return m_emailSubjectField; }
    QLineEdit* filePathField() const { return m_filePathField; }
    QPushButton* chooseFileButton() const { return m_chooseFileButton; }
    QLabel* targetInfoField() const { return m_targetInfoField; }
    controls::ImageView* ideaSpacePreviewImage() const { return m_ideaSpacePreviewImage; }
    QPushButton* retrieveFromClipboardButton() const { return m_retrieveFromClipboardButton; }
    QPushButton* editCodeButton() const { return m_editCodeButton; }
    QPushButton* testCodeButton() const { return m_testCodeButton; }
    QPushButton* saveCodeButton() const { return m_saveCodeButton; }
    QCheckBox* showActionsAdornmentCheckbox() const { return m_showActionsAdornmentCheckbox; }
    QUrl actionFileURL() const { return m_actionFileURL; }
    // The script file made for the figure; empty when none was.
    QUrl appleScriptFileURLForFigureUUID(const QString& uuid) const { return m_appleScriptFileURLForFigureUUIDs.value(uuid); }
    // --- end of actions tab ---

    // --- custom data tab ---
    QWidget* makeCustomDataPage();
    void refreshCustomData();
    std::optional<bool> validateCustomDataMenuItem(platform::MenuItem* item);
    Q_INVOKABLE void takeShowOnlyModifiedCustomDataFrom(QObject* sender);
    // The value field's action when its editing ends: only text the user
    // changed is written.
    Q_INVOKABLE void takeCustomDataValueFrom(QObject* sender);
    // On a value: edit it; on a key: modify the key.
    Q_INVOKABLE void customDataHandleDoubleClick(QObject* sender);
    Q_INVOKABLE void showCustomDataActionsMenu(QObject* sender);
    Q_INVOKABLE void editCustomDataValue(QObject* sender);
    Q_INVOKABLE void clearCustomDataValue(QObject* sender);
    Q_INVOKABLE void sortCustomDataKeys(QObject* sender);
    Q_INVOKABLE void addCustomDataKey(QObject* sender);
    Q_INVOKABLE void modifyCustomDataKey(QObject* sender);
    Q_INVOKABLE void deleteCustomDataKey(QObject* sender);
    Q_INVOKABLE void importCustomDataKeysFromProject(QObject* sender);
    Q_INVOKABLE void importCustomDataKeysFromFile(QObject* sender);
    Q_INVOKABLE void exportCustomDataKeysToFile(QObject* sender);
    // What the table's data source and its value fields ask.
    void customDataWillBeginEditing(QLineEdit* field);
    // Tab and Shift-Tab in a value move to the next and previous value.
    bool customDataControlDoCommandBySelector(QWidget* control, const QString& selector);
    void editNextCustomDataValue(int row);
    // Keys dropped before the row (past the end: last), in the project's order.
    bool moveCustomDataKeysToRow(const QStringList& uuids, int row);
    // Delete in the table: the rows' values leave the selected figures
    // once the alert agreed; the keys stay.
    bool shouldDeleteCustomDataRows(const QList<int>& rows);
    void removeCustomDataRows(const QList<int>& rows);
    QCheckBox* showOnlyModifiedCustomDataCheckbox() const { return m_showOnlyModifiedCustomDataCheckbox; }
    controls::HVTableView* customDataTable() const { return m_customDataTable; }
    QPushButton* customDataActionsButton() const { return m_customDataActionsButton; }
    QMenu* customDataActionsMenu() const { return m_customDataActionsMenu; }
    // The sheet of Add or Modify while it is up.
    EditCustomKeyController* customDataKeySheet() const { return m_customDataKeySheet; }
    // One key UUID a row, in the project's order.
    const QStringList& displayedCustomDataKeyUUIDs() const { return m_displayedCustomDataKeyUUIDs; }
    // The value every selected figure has; none when they differ or none has one.
    std::optional<QVariant> customDataRawValueForKeyUUID(const QString& uuid) const;
    bool isCustomDataValueMixed(const QString& uuid) const { return m_mixedCustomDataKeyUUIDs.contains(uuid); }
    // The text of the value column; empty for no value.
    QString customDataFormattedValueForKeyUUID(const QString& uuid) const
    {
        return m_customDataFormattedValuesByKeyUUID.value(uuid);
    }
    tavlocore::TXCustomDataKeyManager* customDataKeyManager() const;
    // --- end of custom data tab ---

    // --- references tab ---
    QWidget* makeReferencesPage();
    void refreshReferences();
    // Enabled states and the link field, from the table's selection.
    void refreshReferenceFields();
    // The type pop-up: the project's visible types, and a row's hidden type
    // while that row is selected.
    void fillReferenceTypesPopUp();
    // Empty when no type is selected.
    QString selectedReferenceTypeUUID() const;
    void selectReferenceTypePopUpWithUUID(const QString& uuid);
    void ensureReferenceTypePopUpIncludesTypeUUID(const QString& uuid);
    // The type's dot; a null image for no type.
    static QImage referenceTypeImage(const std::optional<tavlocore::TXReferenceType>& type);
    QList<ReferenceItem> commonReferenceItemsForSelectedFigures();
    // A link of any scheme but the program's own, whose address may be edited.
    static bool isEditableWebReferenceJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // The link typed into the field; empty for empty or unreadable text.
    QUrl URLForReferencesLinkField() const;
    bool clipboardHasReferenceSource() const;
    // What Add refers to: the copied jump target, else the copied link; may
    // tell the user why there is none.
    std::optional<tavlocore::TXBaseJumpTarget> jumpTargetFromClipboardForReference();
    Q_INVOKABLE void addReferenceFromClipboard(QObject* sender);
    Q_INVOKABLE void updateReference(QObject* sender);
    Q_INVOKABLE void deleteReference(QObject* sender);
    Q_INVOKABLE void openReferenceLink(QObject* sender);
    // The table's deletion hooks (also reached by the Delete key).
    bool referencesTableShouldDeleteRows(const QList<int>& rows);
    void referencesTableRemoveRows(const QList<int>& rows);
    // None while the page has no figures.
    const std::optional<QList<tavlocore::TXReferenceType>>& referenceTypes() const { return m_referenceTypes; }
    const QList<ReferenceItem>& displayedReferenceItems() const { return m_displayedReferenceItems; }
    controls::HVTableView* referencesTable() const { return m_referencesTable; }
    QComboBox* referencesTypePopUp() const { return m_referencesTypePopUp; }
    controls::HVTextField* referencesLinkField() const { return m_referencesLinkField; }
    QPushButton* referencesAddButton() const { return m_referencesAddButton; }
    QPushButton* referencesUpdateButton() const { return m_referencesUpdateButton; }
    QPushButton* referencesDeleteButton() const { return m_referencesDeleteButton; }
    QPushButton* referencesOpenLinkButton() const { return m_referencesOpenLinkButton; }
    // --- end of references tab ---

    // --- tags tab ---
    // The Tags page: the shared tag editor over the selected file figures.
    QWidget* makeTagsPage();
    void refreshTags();
    // Null until the view is loaded.
    TagEditor* tagEditor() const { return m_tagEditor.get(); }
    // The asset figures among figures(), with or without a file, in order.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> tagFigures() const;
    // --- end of tags tab ---

protected:
    QWidget* loadView() override;

private:
    // --- frame members ---
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    // The projects whose centres this instance observes (the panel's
    // instance serves every window).
    std::vector<std::weak_ptr<tavlocore::TXProject>> m_observedProjects;
    bool m_observesReferenceTypes = false;
    void refreshAfterUndoLater();
    bool m_refreshAfterUndoPending = false;
    // --- end of frame members ---

    // --- meta tab members ---
    // Each figure's flag set from a check box's state.
    void takeFigureFlagFrom(QObject* sender, const char* undoName,
                            void (tavlocore::TXBaseFigure::*setter)(bool));
    // The active canvas redraws the figures' adornments.
    void refreshFlagsOfActiveCanvas();
    QPointer<controls::HVSlider> m_adornmentSizeSlider;
    QPointer<controls::HVTextField> m_adornmentSizeField;
    QPointer<controls::HVSlider> m_adornmentPositionSlider;
    QPointer<QCheckBox> m_adornmentShowWithinShapeCheckbox;
    QPointer<QCheckBox> m_adornmentCheckboxOnLeftCheckbox;
    QPointer<QCheckBox> m_forceCollectionItemsLocationCheckbox;
    QPointer<controls::HVSlider> m_collectionItemsAdornmentPositionSlider;
    QPointer<QCheckBox> m_collectionItemsAdornmentCheckboxOnLeftCheckbox;
    QPointer<QCheckBox> m_showCheckboxesCheckbox;
    QPointer<controls::HVTextField> m_percentCompleteField;
    QPointer<QSpinBox> m_percentCompleteStepper;
    QPointer<QComboBox> m_percentCompletePopUp;
    QPointer<QCheckBox> m_percentCompleteToFromChildren;
    QPointer<QCheckBox> m_percentCompleteFromResourcesCheckbox;
    QPointer<controls::HVSlider> m_prioritySlider;
    QPointer<QLabel> m_priorityField;
    QPointer<controls::HVRatingView> m_ratingView;
    QPointer<controls::HVImageView> m_decorationImageWell;
    // --- end of meta tab members ---

    // --- dates tab members ---
    void buildDatesMenus();
    void popUpDatesMenu(QMenu* menu, QWidget* button);
    // The change over every figure as one step with the name, then the
    // page shows the result; nothing without figures.
    void changeDatesOfFigures(const char* actionName, const std::function<void(const tavlocore::TXFigureList&)>& change);
    project::taskdates::TaskDatesControls m_datesControls;
    QPointer<QMenu> m_startDateTechniqueActionsMenu;
    QPointer<QMenu> m_dueDateTechniqueActionsMenu;
    QPointer<QMenu> m_doneDateActionsMenu;
    // --- end of dates tab members ---

    // --- resources tab members ---
    // The resources of the selected rows, in row order.
    QStringList selectedResourceUUIDs() const;
    // Sorts, reloads and selects the rows of those resources again.
    void sortResourcesSelecting(const QStringList& uuids);
    // The item of the row whose cell holds the widget; null for none.
    ResourceItem* resourceItemForCellWidget(const QWidget* widget);
    // The step that changes the project's resource list.
    platform::UndoManager* resourceListUndoManager() const;
    // Whether the project takes changes: not while it is read-only.
    bool canEditResources() const;
    // Return in the panel's fields presses the button that has it.
    void pressResourceDefaultButton();
    QPointer<controls::HVTableView> m_resourcesTable;
    QPointer<QCheckBox> m_resourcesFromChildren;
    QPointer<QLineEdit> m_resourceNameField;
    QPointer<QLineEdit> m_resourceEmailField;
    QPointer<controls::HVImageView> m_resourceImageWell;
    QPointer<QPushButton> m_resourceAddButton;
    QPointer<QPushButton> m_resourceUpdateButton;
    QPointer<QPushButton> m_resourceResetButton;
    QPointer<QPushButton> m_resourceRemoveButton;
    std::vector<ResourceItem> m_resourceItems;
    QString m_resourceSortColumnIdentifier = QStringLiteral("name");
    bool m_resourceSortIsDescending = false;
    std::unique_ptr<ResourcesTableDataSource> m_resourcesTableDataSource;
    // --- end of resources tab members ---

    // --- actions tab members ---
    void showActionPage(int tag);
    void showActionFile(const QUrl& file);
    // Fills the target's description and preview for the first figure.
    void describeJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    // For the first of the figures; null when there are none.
    void refreshScriptButtons(const tavlocore::TXBaseFigure* first);
    void refreshRetrieveFromClipboardButton(const tavlocore::TXBaseFigure* first);
    void refreshShowActionsCheckbox(const tavlocore::TXBaseFigure* first);
    QPointer<QWidget> m_actionsPage;
    QPointer<QComboBox> m_actionTypePopUp;
    QPointer<QStackedWidget> m_detailsTabView;
    QPointer<QComboBox> m_directionPopUp;
    QPointer<controls::HVTextField> m_urlField;
    QPointer<controls::HVTextField> m_webLinkTitleField;
    QPointer<controls::HVTextField> m_emailToField;
    QPointer<controls::HVTextField> m_emailSubjectField;
    QPointer<QLineEdit> m_filePathField;
    QPointer<QPushButton> m_chooseFileButton;
    QPointer<QLabel> m_targetInfoField;
    QPointer<controls::ImageView> m_ideaSpacePreviewImage;
    QPointer<QPushButton> m_retrieveFromClipboardButton;
    QPointer<QPushButton> m_editCodeButton;
    QPointer<QPushButton> m_testCodeButton;
    QPointer<QPushButton> m_saveCodeButton;
    QPointer<QCheckBox> m_showActionsAdornmentCheckbox;
    std::optional<tavlocore::TXBaseJumpTarget> m_jumpTarget;
    QUrl m_actionFileURL;
    QString m_appleScriptSourceCode;
    QHash<QString, QUrl> m_appleScriptFileURLForFigureUUIDs;
    // What the page shows. Refreshes come for many reasons; one that finds
    // the same first figure with the same action keeps what the user is
    // choosing (a kind not written yet, a file, a target).
    struct ShownAction {
        std::weak_ptr<tavlocore::TXBaseFigure> figure;
        std::optional<tavlocore::TXBaseAction> action;
    };
    std::optional<ShownAction> m_shownAction;
    // --- end of actions tab members ---

    // --- custom data tab members ---
    QStringList selectedCustomDataKeyUUIDs() const;
    void selectCustomDataKeyUUIDs(const QStringList& uuids);
    // Add (no UUID) or Modify, as a sheet on the popover's window.
    void beginCustomDataKeySheet(const QString& uuid);
    void importCustomDataKeys(bool fromProject);
    bool canChangeCustomDataKeys() const;
    // The rows show what the figures hold after a value was written.
    void refreshCustomDataLater();
    QPointer<QCheckBox> m_showOnlyModifiedCustomDataCheckbox;
    QPointer<controls::HVTableView> m_customDataTable;
    QPointer<QPushButton> m_customDataActionsButton;
    QPointer<QMenu> m_customDataActionsMenu;
    QPointer<EditCustomKeyController> m_customDataKeySheet;
    QStringList m_displayedCustomDataKeyUUIDs;
    QHash<QString, QVariant> m_customDataRawValuesByKeyUUID;
    QSet<QString> m_mixedCustomDataKeyUUIDs;
    QHash<QString, QString> m_customDataFormattedValuesByKeyUUID;
    bool m_committingCustomDataValue = false;
    // --- end of custom data tab members ---

    // --- references tab members ---
    // The displayed row selected alone and scrolled to; false when it is
    // not listed.
    bool selectReferenceRow(const QString& typeUUID, const tavlocore::TXBaseJumpTarget& target);
    QPointer<controls::HVTableView> m_referencesTable;
    QPointer<QComboBox> m_referencesTypePopUp;
    QPointer<controls::HVTextField> m_referencesLinkField;
    QPointer<QPushButton> m_referencesAddButton;
    QPointer<QPushButton> m_referencesUpdateButton;
    QPointer<QPushButton> m_referencesDeleteButton;
    QPointer<QPushButton> m_referencesOpenLinkButton;
    std::optional<QList<tavlocore::TXReferenceType>> m_referenceTypes;
    QList<ReferenceItem> m_displayedReferenceItems;
    // Declared last: it leaves the table before the items it shows go.
    std::unique_ptr<ReferencesTableDataSource> m_referencesTableDataSource;
    // --- end of references tab members ---
    // --- tags tab members ---
    class TagsHost;
    std::unique_ptr<TagEditorHost> m_tagsHost;
    // Declared after its host: it goes first.
    std::unique_ptr<TagEditor> m_tagEditor;
    // --- end of tags tab members ---
};

} // namespace inspector
