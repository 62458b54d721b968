#pragma once

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "controls/lists/HVTableView.h"
#include "controls/text/HVSearchField.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerSplitView.h"
#include "platform/MenuItem.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXSmartFilters.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QWidget;

namespace platform {
class MenuItem;
struct Notification;
class Pasteboard;
}

namespace controls {
class OutlineView;
class PaletteMenu;
class TableColumn;
} // namespace controls

namespace tavlocore {
class TXAssetLibrary;
class TXBaseDrawing;
class TXOrganizerItemManager;
class TXProject;
class TXQuery;
class TXQueryTextCache;
} // namespace tavlocore

namespace organizer {

class OrganizerFilterTable;
class OrganizerHost;
class OrganizerTitleTextField;

// Notifications the organizer posts on the project's notification centre.
inline const QString kSelectedSectionChangedNotification = QStringLiteral("SelectedSectionChanged");
inline const QString kSelectedOrganizerItemChangedNotification = QStringLiteral("SelectedOrganizerItemChanged");

// The organizer of a project window: the sections outline, the items
// outline of the current section and the filter pane, stacked in one split
// view, which the controller owns (view()). It is the data source and
// delegate of both outlines. Unbound until projectOpening, bound until
// projectClosing. Main thread only.
class OrganizerController : public QObject,
                            public controls::HVOutlineViewDataSource,
                            public controls::HVOutlineViewDelegate {
    Q_OBJECT
public:
    static OrganizerController* defaultViewController(QObject* parent = nullptr);
    explicit OrganizerController(QObject* parent = nullptr);
    ~OrganizerController() override;

    QWidget* view() const;

    // Life cycle with the project window.
    void projectOpening(OrganizerHost* projectController);
    void prepareForProjectSave();
    void projectClosing();
    void validateControls() {}
    bool isSafeToEmptyAssetTrashBeforeClosing() const;

    // Model access; null while unbound.
    OrganizerHost* projectController() const { return m_projectController; }
    std::shared_ptr<tavlocore::TXProject> project() const;
    tavlocore::TXOrganizerItemManager* organizerItemManager() const;
    std::shared_ptr<tavlocore::TXAssetLibrary> assetLibrary() const;
    static tavlocore::TXAssetPointer assetForNode(const HVTreeNode* node);
    static tavlocore::TXAssetList assetsForNodes(const QList<HVTreeNode*>& nodes);

    // Outlets.
    controls::HVOutlineView* sectionsOutlineView() const { return m_sectionsOutlineView; }
    controls::HVOutlineView* organizerOutlineView() const { return m_organizerOutlineView; }
    controls::HVSearchField* searchTextField() const { return m_searchTextField; }
    QToolButton* saveSearchButton() const { return m_saveSearchButton; }
    controls::HVTableView* smartFiltersTableView() const { return m_smartFiltersTableView; }
    OrganizerSplitView* organizerSplitViewController() const { return m_organizerSplitView; }
    OrganizerSplitItem* sectionsSplitViewItem() const { return m_sectionsSplitViewItem.get(); }
    OrganizerSplitItem* organizerSplitViewItem() const { return m_organizerSplitViewItem.get(); }
    OrganizerSplitItem* filterSplitViewItem() const { return m_filterSplitViewItem.get(); }
    // The message of a search text the query engine refused; empty otherwise.
    QString filterErrorMessage() const { return m_filterErrorMessage; }

    // State.
    bool sectionsIgnoresSelects() const { return m_sectionsIgnoresSelects; }
    void setSectionsIgnoresSelects(bool ignores) { m_sectionsIgnoresSelects = ignores; }
    bool organizerIsReloadingFlag() const { return m_organizerIsReloadingFlag; }
    bool organizerIgnoresSelects() const { return m_organizerIgnoresSelects; }
    void setOrganizerIgnoresSelects(bool ignores) { m_organizerIgnoresSelects = ignores; }
    bool autoCloseFilter() const { return m_autoCloseFilter; }
    bool ignoreNotifications() const { return m_ignoreNotifications; }
    void setIgnoreNotifications(bool ignore) { m_ignoreNotifications = ignore; }
    HVTreeNode* sectionsTree() const { return m_sectionsTree.get(); }
    HVTreeNode* organizerTree() const { return m_organizerTree.get(); }
    tavlocore::TXAssetPointer currentSectionAsset() const { return m_currentSectionAsset; }
    void setCurrentSectionAsset(const tavlocore::TXAssetPointer& section) { m_currentSectionAsset = section; }
    tavlocore::TXAssetPointer priorToTrashSectionAsset() const { return m_priorToTrashSectionAsset; }
    tavlocore::TXAssetPointer priorToRecoveredSectionAsset() const { return m_priorToRecoveredSectionAsset; }
    tavlocore::TXAssetPointer priorToJournalSectionAsset() const { return m_priorToJournalSectionAsset; }
    tavlocore::TXAssetPointer priorToArchiveSectionAsset() const { return m_priorToArchiveSectionAsset; }
    QString hoveredSectionUUID() const { return m_hoveredSectionUUID; }
    void setHoveredSectionUUID(const QString& uuid) { m_hoveredSectionUUID = uuid; }
    qint64 pasteSession() const { return m_pasteSession; }
    void setPasteSession(qint64 session) { m_pasteSession = session; }
    qint64 pasteCounter() const { return m_pasteCounter; }
    void setPasteCounter(qint64 counter) { m_pasteCounter = counter; }
    const QFont& sectionsTitleFont() const { return m_sectionsTitleFont; }
    const QFont& organizerTitleFont() const { return m_organizerTitleFont; }
    const QFont& organizerTitleAliasFont() const { return m_organizerTitleAliasFont; }
    const QFont& smartFiltersFont() const { return m_smartFiltersFont; }
    const QList<QImage>& coloredIdeaSpaceImages() const { return m_coloredIdeaSpaceImages; }
    const QList<QImage>& coloredFolderImages() const { return m_coloredFolderImages; }
    const QList<QImage>& coloredDividerImages() const { return m_coloredDividerImages; }
    const QList<QImage>& coloredSectionImages() const { return m_coloredSectionImages; }
    const QList<QImage>& coloredJournalImages() const { return m_coloredJournalImages; }
    const QList<QImage>& labelColorSwatches() const { return m_labelColorSwatches; }
    const QRegularExpression& commandRegex() const { return m_commandRegex; }
    const QStringList& journalIdeaSpaceDateFormats() const { return m_journalIdeaSpaceDateFormats; }
    QString journalYearDateFormat() const { return m_journalYearDateFormat; }
    QString journalMonthDateFormat() const { return m_journalMonthDateFormat; }
    QString journalIdeaSpaceDateFormat() const { return m_journalIdeaSpaceDateFormat; }
    QString journalFilteredIdeaSpaceDateFormat() const { return m_journalFilteredIdeaSpaceDateFormat; }
    QMenu* typingMenu() const { return m_typingMenu.get(); }
    const QVariantList& tagSets() const { return m_tagSets; }

    // Runs a model change with the organizer's change reactions off (they
    // only refresh the Trash's row meanwhile); the flag is off afterwards,
    // also when the block throws. Calls do not nest.
    void performIgnoringNotifications(const std::function<void()>& block);
    void refreshTrashItem();

    // Navigation through the items of the current section.
    bool canGoPreviousInPrimaryView(bool primary);
    bool canGoNextInPrimaryView(bool primary);
    bool canGoPrevious() { return canGoPreviousInPrimaryView(true); }
    bool canGoNext() { return canGoNextInPrimaryView(true); }
    // The first or last item of the outline (parents before children), or
    // the one before or after the item the pane shows, is expanded into
    // view, selected alone and opened in the pane (true: the primary one).
    // The first and last steps open the selection also without such an
    // item; the others then do nothing.
    void selectFirstOrganizerItemInPrimaryView(bool primary);
    void selectLastOrganizerItemInPrimaryView(bool primary);
    void selectPreviousOrganizerItemInPrimaryView(bool primary);
    void selectNextOrganizerItemInPrimaryView(bool primary);

    Q_INVOKABLE void cancel(QObject* sender);
    void refreshLabels();
    void reloadLabelColors();
    void checkContentSafeAreas();

    // Pane visibility.
    bool isSectionsVisible() const;
    Q_INVOKABLE void showSections(QObject* sender);
    Q_INVOKABLE void hideSections(QObject* sender);
    Q_INVOKABLE void toggleSections(QObject* sender);
    bool okayToEnableSections() const { return true; }
    bool isFilterVisible() const;
    Q_INVOKABLE void showFilter(QObject* sender);
    Q_INVOKABLE void hideFilter(QObject* sender);
    Q_INVOKABLE void toggleFilter(QObject* sender);
    Q_INVOKABLE void focusOnFilter(QObject* sender);

    // Special sections.
    HVTreeNode* archiveItem();
    HVTreeNode* trashItem();
    HVTreeNode* recoveredItem();
    HVTreeNode* journalItem();
    QList<HVTreeNode*> archiveItemWithChildren();
    QList<HVTreeNode*> trashItemWithChildren();
    QList<HVTreeNode*> recoveredItemWithChildren();
    bool isArchiveSelected();
    bool isTrashSelected();
    bool isRecoveredSelected();
    bool isJournalSelected();
    bool isArchiveOrChildSelected();
    bool isTrashOrChildSelected();
    bool isRecoveredOrChildSelected();
    bool isItemInArchive(const QList<HVTreeNode*>& nodes) const;
    bool isItemInTrash(const QList<HVTreeNode*>& nodes) const;
    bool isItemInRecovered(const QList<HVTreeNode*>& nodes) const;
    bool isItemInJournal(const QList<HVTreeNode*>& nodes) const;
    bool isArchiveVisible() { return isArchiveOrChildSelected(); }
    bool isTrashVisible() { return isTrashOrChildSelected(); }
    bool isRecoveredVisible() { return isRecoveredOrChildSelected(); }
    bool isJournalVisible() const { return isJournalActive(); }
    bool isJournalActive() const;
    bool isJournalInItems(const QList<HVTreeNode*>& nodes) const;
    QList<HVTreeNode*> specialSectionRootItems();
    QList<HVTreeNode*> sectionRootItems();
    bool isSpecialSectionSelected() const;
    Q_INVOKABLE void showArchive(QObject* sender);
    Q_INVOKABLE void hideArchive(QObject* sender);
    Q_INVOKABLE void toggleArchive(QObject* sender);
    Q_INVOKABLE void showTrash(QObject* sender);
    Q_INVOKABLE void hideTrash(QObject* sender);
    Q_INVOKABLE void toggleTrash(QObject* sender);
    Q_INVOKABLE void showRecovered(QObject* sender);
    Q_INVOKABLE void hideRecovered(QObject* sender);
    Q_INVOKABLE void toggleRecovered(QObject* sender);
    Q_INVOKABLE void showJournal(QObject* sender);
    Q_INVOKABLE void hideJournal(QObject* sender);
    Q_INVOKABLE void toggleJournal(QObject* sender);
    // Shows the Journal and goes to today's entry when there is one. Making
    // a missing entry belongs to the commands that add items; the flags are
    // kept for them.
    void gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(bool createNewIfDefaultSet,
                                                                       bool showGalleryIfNoDefault);

    // New idea spaces for the window's canvases (OrganizerAddIdeaSpace.cpp):
    // a blank one, or one in the style of the idea space worked on, at the
    // organizer's insertion place (a journal entry of its day while the
    // journal is shown), selected and opened when asked; null, after the
    // "Organizer Error" alert, when none could be made.
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceAndSelect(bool select);
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceWithCurrentStyleAndSelect(bool select);

    // Lookup.
    HVTreeNode* rootSection() const;
    HVTreeNode* rootOrganizer() const;
    HVTreeNode* sectionNodeForUUID(const QString& uuid) const;
    HVTreeNode* organizerNodeForUUID(const QString& uuid) const;
    std::optional<QList<HVTreeNode*>> sectionNodesForUUIDs(const QStringList& uuids) const;
    std::optional<QList<HVTreeNode*>> organizerNodesForUUIDs(const QStringList& uuids) const;
    HVTreeNode* sectionNodeForAsset(const tavlocore::TXAssetPointer& asset) const;
    HVTreeNode* organizerNodeForAsset(const tavlocore::TXAssetPointer& asset) const;
    tavlocore::TXAssetPointer assetForSectionRow(int row) const;
    tavlocore::TXAssetPointer assetForOrganizerRow(int row) const;
    HVTreeNode* sectionNodeBeforeSectionNode(const HVTreeNode* node) const;
    HVTreeNode* sectionNodeAfterSectionNode(const HVTreeNode* node) const;
    HVTreeNode* organizerNodeBeforeOrganizerNode(const HVTreeNode* node) const;
    HVTreeNode* organizerNodeAfterOrganizerNode(const HVTreeNode* node) const;

    // Selection queries.
    QList<HVTreeNode*> selectedSectionNodes() const;
    QList<HVTreeNode*> selectedOrganizerNodes() const;
    tavlocore::TXAssetList selectedSectionAssets() const;
    tavlocore::TXAssetPointer currentlySelectedSectionAsset() const { return m_currentSectionAsset; }
    tavlocore::TXAssetList selectedOrganizerAssets() const;
    tavlocore::TXAssetPointer currentlySelectedOrganizerAsset() const;
    bool isAtLeastOneOrganizerAssetSelected() const { return !selectedOrganizerAssets().isEmpty(); }
    tavlocore::TXAssetList selectedOrganizerDocumentAssets() const;
    tavlocore::TXAssetList selectedOrganizerIdeaSpacesAndAliases() const;
    HVTreeNode* selectedOrganizerNode() const;

    // Selection commands.
    void selectFirstSection();
    bool selectSectionWithUUID(const QString& uuid);
    Q_INVOKABLE void takeSelectedSectionAssetUUIDFrom(QObject* sender);
    bool selectSectionWithName(const QString& title);
    void selectHoveredSection();
    bool selectOrganizerAssetWithUUID(const QString& uuid);
    Q_INVOKABLE void takeSelectedOrganizerAssetUUIDFrom(QObject* sender);
    Q_INVOKABLE void selectPreviousSection(QObject* sender);
    Q_INVOKABLE void selectNextSection(QObject* sender);
    bool canGoPreviousSection() const;
    bool canGoNextSection() const;

    // Section list.
    void reloadSectionList();
    void sectionDataSourceWillChange();
    void sectionDataSourceChanged();
    void delayedReloadSectionList();
    void sectionSelectionChanged();
    void openSelectedSection();

    // Items list.
    void reloadOrganizerList();
    void organizerDataSourceWillChange();
    void organizerDataSourceChanged();
    void delayedReloadOrganizerList();
    // Rebuilds of the items tree so far; for tests and figures.
    int organizerReloadCount() const { return m_organizerReloadCount; }

    // Columns of the items outline (1 flags, 2 numbering).
    void showOrganizerFlagsColumn();
    void hideOrganizerFlagsColumn();
    Q_INVOKABLE void toggleOrganizerFlagsColumn(QObject* sender);
    bool isOrganizerFlagsColumnVisible() const;
    void refreshFlagsColumnWidth();
    void showOrganizerCountColumn();
    void hideOrganizerCountColumn();
    Q_INVOKABLE void toggleOrganizerCountColumn(QObject* sender);
    bool isOrganizerCountColumnVisible() const;
    void refreshCountColumnWidth();
    // Label, note and each tag with an image.
    int flagCountOfAsset(const tavlocore::TXAssetPointer& asset) const;
    // The most flags any organizer item shows.
    int mostFlagsOfItems() const;

    // Node operations.
    static QList<HVTreeNode*> allNodesFromNodes(const QList<HVTreeNode*>& nodes);
    static QList<HVTreeNode*> extractOnlyIdeaSpaceNodesFromNodes(const QList<HVTreeNode*>& nodes);
    static QList<HVTreeNode*> ideaSpaceItemsFromItems(const QList<HVTreeNode*>& nodes);
    static tavlocore::TXAssetList assetsForItemsIncludeChildren(const QList<HVTreeNode*>& nodes, bool includeChildren);
    static QStringList assetUUIDsForItemsIncludeChildren(const QList<HVTreeNode*>& nodes, bool includeChildren);
    bool organizerItemsContainFiguresOrScribblesIncludeChildren(const QList<HVTreeNode*>& nodes,
                                                                bool includeChildren);
    void expandOrganizerTreeNode(HVTreeNode* node);
    // Expands the node's parents and selects its row alone, scrolled into
    // view, without the selection opening anything by itself.
    void revealAndSelectOrganizerNodeQuietly(HVTreeNode* node);

    // Selection and opening.
    void organizerSelectionChanged();
    void openSelectedOrganizerAsset();
    void openSelectedOrganizerAssetInActiveView();
    Q_INVOKABLE void openSelectedOrganizerAssetInPrimaryView();
    Q_INVOKABLE void openSelectedOrganizerAssetInSecondaryView();
    void openSelectedOrganizerAssetInPrimaryView(bool primary);
    Q_INVOKABLE void openJumpTargetFrom(QObject* sender);
    void openJumpTarget(const tavlocore::TXBaseJumpTarget& target);
    Q_INVOKABLE void organizerHandleDoubleClick(QObject* sender);
    Q_INVOKABLE void renameSelectedOrganizerItem(QObject* sender);
    Q_INVOKABLE void renameSelectedSection(QObject* sender);

    // Reactions to model changes (the library's notification centre).
    void sectionItemAdded(const platform::Notification& notification);
    void sectionItemRemoved(const platform::Notification& notification);
    void organizerItemAdded(const platform::Notification& notification);
    void organizerItemRemoved(const platform::Notification& notification);
    void journalAssetChanged(const platform::Notification& notification);
    void assetAdded(const platform::Notification& notification);
    void assetRemoved(const platform::Notification& notification);
    void assetChanged(const platform::Notification& notification);
    void assetLibraryRefreshed(const platform::Notification& notification);
    void refreshInspector() { refreshInspectorImmediately(false); }
    void refreshInspectorImmediately(bool immediately);
    void refreshPreviewImages();
    // The items outline's row whose title is being edited; -1 for none.
    int organizerRowBeingEdited() const;

    // Filter and search.
    bool isFilterActive() const { return m_query.has_value(); }
    // The active filter's query; null while no filter is active.
    std::shared_ptr<tavlocore::TXQuery> query() const { return m_query ? m_query->query : nullptr; }
    // The results of the active filter.
    tavlocore::TXAssetList filterResultingItems() const;
    void clearFilter();
    Q_INVOKABLE void beginSearch(QObject* sender);
    void performSearch();
    void performSearchNow();
    void refreshFilterButtons();
    void listenForTagNotifications(bool listen);
    void refreshTags() { invalidateTags(); }
    void invalidateTags();
    void invalidateTypingMenu();

    // View settings in the project's session attributes.
    void saveSectionSettings();
    void saveSectionsHeight();
    void restoreSectionSettings();
    void restoreSectionsHeight();
    void saveOrganizerSettings();
    void restoreOrganizerSettings();
    void saveFilterSettings();
    void restoreFilterSettings();
    void addItemAsExpandedSection(HVTreeNode* node);
    void addItemAsExpandedOrganizerItem(HVTreeNode* node);
    void endCurrentEditingSession();

    // Icons, labels and theme.
    void generateColoredOrganizerIcons();
    void labelPreferencesUpdated(const platform::Notification& notification);
    void themeChanged();
    // Side of an item row's image square for the current section's preview size.
    int organizerImageSide() const;
    int previewSizeHint() const;

    // Title editing.
    void willBeginEditing(QLineEdit* field);
    Q_INVOKABLE void takeSectionTitleFrom(QObject* sender);
    Q_INVOKABLE void takeOrganizerTitleFrom(QObject* sender);
    // An item title edit ended without a value being taken (Escape, a
    // refused title); the suppression of model reactions ends with it.
    void titleEditingDidAbort(QLineEdit* field);

    // Rows.
    void makeRowWithControlSelected(QWidget* control);
    QString titleForOrganizerNode(const HVTreeNode* node) const;
    bool isOrganizerNodeEditable(const HVTreeNode* node) const;

    // Outline data source.
    int outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                 controls::OutlineItem item) override;
    bool outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    QString outlineViewPersistentObjectForItem(controls::OutlineView* outlineView, controls::OutlineItem item) const;
    HVTreeNode* outlineViewItemForPersistentObject(controls::OutlineView* outlineView, const QString& uuid) const;

    // Drag hooks of both outlines; the drag and drop and clipboard block
    // below has the rest.
    bool respondsToOutlineViewPasteboardWriterForItem() const override { return true; }
    QMimeData* outlineViewPasteboardWriterForItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewValidateDropProposedItemProposedChildIndex() const override { return true; }
    Qt::DropAction outlineViewValidateDropProposedItemProposedChildIndex(controls::OutlineView* outlineView,
                                                                         const controls::DraggingInfo& info,
                                                                         controls::OutlineItem item, int index) override;
    bool respondsToOutlineViewAcceptDropItemChildIndex() const override { return true; }
    bool outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView, const controls::DraggingInfo& info,
                                             controls::OutlineItem item, int index) override;

    // Outline delegate.
    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outlineView, controls::TableColumn* column,
                                               controls::OutlineItem item) override;
    bool respondsToOutlineViewIsGroupItem() const override { return true; }
    bool outlineViewIsGroupItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldSelectItem() const override { return true; }
    bool outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    // Only while group rows and item rows differ in height, so that the
    // outlines keep uniform rows otherwise.
    bool respondsToOutlineViewHeightOfRowByItem() const override;
    int outlineViewHeightOfRowByItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldShowOutlineCellForItem() const override { return true; }
    bool outlineViewShouldShowOutlineCellForItem(controls::OutlineView* outlineView,
                                                 controls::OutlineItem item) override;
    bool respondsToOutlineViewSelectionDidChange() const override { return true; }
    void outlineViewSelectionDidChange(controls::OutlineView* outlineView) override;
    bool respondsToOutlineViewKeyDown() const override { return true; }
    void outlineViewKeyDown(controls::OutlineView* outlineView, QKeyEvent* event) override;
    bool respondsToOutlineViewKeyUp() const override { return true; }
    void outlineViewKeyUp(controls::OutlineView* outlineView, QKeyEvent* event) override;

    // Outline state as persistent objects (asset UUIDs).
    QStringList persistentObjectsForExpandedItems(controls::OutlineView* outlineView) const;
    QStringList persistentObjectsForSelectedItems(controls::OutlineView* outlineView) const;
    void restoreExpandedItemsFromPersistentObjects(controls::OutlineView* outlineView, const QVariant& uuids);
    void restoreSelectedItemsFromPersistentObjects(controls::OutlineView* outlineView, const QVariant& uuids);
    // The nodes of the outline's tree by persistent object.
    QHash<QString, HVTreeNode*> nodesByPersistentObject(controls::OutlineView* outlineView) const;

    // --- adding, removing, indenting and outdenting (OrganizerAdding*.cpp, OrganizerRemoving.cpp) ---
    // New sections and items go where the selection says, are selected and,
    // as the user's settings ask, get their title edited; each add is one
    // undo step. Nothing happens in a read-only project.
    Q_INVOKABLE void addSection(QObject* sender);
    Q_INVOKABLE void addFolder(QObject* sender);
    Q_INVOKABLE void addFolderFromSelection(QObject* sender);
    Q_INVOKABLE void addDivider(QObject* sender);
    Q_INVOKABLE void addIdeaSpace(QObject* sender);
    // The window opens its idea space gallery, which adds later.
    Q_INVOKABLE void addIdeaSpaceViaGallery(QObject* sender);
    Q_INVOKABLE void addIdeaSpaceWithCurrentStyle(QObject* sender);
    Q_INVOKABLE void addIdeaSpaceWithDefaultStyle(QObject* sender);
    Q_INVOKABLE void addRTFDDocument(QObject* sender);
    QString titleForNewFolder() const;
    QString titleForNewIdeaSpace() const;
    // With the section's (or the journal's) default style or template; null
    // when there is none or adding failed.
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceWithDefaultStyleAndSelect(bool select);
    // A copy of a template idea space of any project or repository, its
    // inline variables in the title filled in; null after an alert.
    bool addIdeaSpaceWithIdeaSpaceTemplateAsset(const tavlocore::TXAssetPointer& templateAsset);
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceWithIdeaSpaceTemplateAssetSelect(
        const tavlocore::TXAssetPointer& templateAsset, bool select);

    // Removing (options 0: to the Trash after confirmation; 2: to the
    // Archive), indenting and outdenting the given rows of either outline;
    // each command that moves is one undo step, and moves nothing when the
    // model refuses one of its moves.
    void handleRemoveItemsInOutlineViewOptions(const QList<HVTreeNode*>& items, controls::OutlineView* outlineView,
                                               int options);
    bool respondsToOutlineViewIndentItems() const override { return true; }
    void outlineViewIndentItems(controls::OutlineView* outlineView, const QList<controls::OutlineItem>& items) override;
    bool respondsToOutlineViewUnindentItems() const override { return true; }
    void outlineViewUnindentItems(controls::OutlineView* outlineView,
                                  const QList<controls::OutlineItem>& items) override;
    bool respondsToOutlineViewRemoveItems() const override { return true; }
    void outlineViewRemoveItems(controls::OutlineView* outlineView, const QList<controls::OutlineItem>& items) override;
    Q_INVOKABLE void deleteSelectedSections(QObject* sender);
    Q_INVOKABLE void archiveSelectedSections(QObject* sender);
    Q_INVOKABLE void deleteSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void archiveSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void indentSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void outdentSelectedOrganizerItems(QObject* sender);
    // --- end of adding ---

    // --- item commands and menu validation (OrganizerItemCommands.cpp, OrganizerValidation.cpp) ---
    // Labels (the tag: 1 to the label count) and pins of the selected rows,
    // set on an alias's target.
    Q_INVOKABLE void setSectionColorLabel(QObject* sender);
    Q_INVOKABLE void setOrganizerItemColorLabel(QObject* sender);
    Q_INVOKABLE void togglePinSelectedOrganizerItems(QObject* sender);
    bool isDividerSelected() const;
    // Opens the filter pane far enough that the smart filters show.
    void revealSmartFiltersIfHidden();
    // Expansion in the outline with the focus.
    Q_INVOKABLE void expandSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void expandAllOrganizerItems(QObject* sender);
    Q_INVOKABLE void collapseSelectedOrganizerItems(QObject* sender);
    Q_INVOKABLE void collapseAllOrganizerItems(QObject* sender);
    // The sections outline while it has the key window's focus, otherwise
    // the items outline.
    controls::HVOutlineView* focusedOutlineView() const;
    // Item steps in the primary pane.
    Q_INVOKABLE void selectFirstOrganizerItem(QObject* sender);
    Q_INVOKABLE void selectLastOrganizerItem(QObject* sender);
    Q_INVOKABLE void selectPreviousOrganizerItem(QObject* sender);
    Q_INVOKABLE void selectNextOrganizerItem(QObject* sender);
    // The home item, else the first item, in the primary pane.
    Q_INVOKABLE void gotoHome(QObject* sender);
    // Asks for an item number of the current section and goes there.
    Q_INVOKABLE void gotoOrganizerItemAtCountNumber(QObject* sender);
    // Numbers below 1 go to the first item, numbers past the end to the last.
    void gotoOrganizerItemAtCountNumberValue(qint64 number);
    // Per-section preview size, sorting and journal settings (the tag, or
    // the date format as represented object).
    Q_INVOKABLE void takePreviewSizeFrom(QObject* sender);
    Q_INVOKABLE void takeSectionSortByFrom(QObject* sender);
    Q_INVOKABLE void takeSortByFrom(QObject* sender);
    Q_INVOKABLE void takeJournalSortYearsFrom(QObject* sender);
    Q_INVOKABLE void takeJournalSortMonthsFrom(QObject* sender);
    Q_INVOKABLE void takeJournalDateFormatFrom(QObject* sender);
    // Title editing on the outline's selected row; the field's text is
    // selected.
    void editTitleOfSelectedRowInOutlineView(controls::HVOutlineView* outlineView);
    // Enables an alert's first button while a field named "…Required" holds text.
    void controlTextDidChange(const platform::Notification& notification);
    // Enables, titles and checks every organizer menu item.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // The label every selected row carries itself (aliases not followed;
    // 0 for none); -1 when they differ or nothing is selected.
    static int commonLabelOfNodes(const QList<HVTreeNode*>& nodes);
    // --- end of commands ---

    // --- labels and tags menus, context menu (OrganizerLabelMenus.cpp, OrganizerContextMenu.cpp) ---
    // A new palette of the labels: "None" and one swatch per label; the
    // swatch at the index is checked (none for an index out of range).
    // Choosing a swatch sends the action to the organizer with an item whose
    // tag is the swatch's index (0 for "None").
    controls::PaletteMenu* labelPaletteMenuWithCurrentIndexAction(int index, const QString& action);
    // The label all selected rows carry (aliases of items resolved); none
    // for an empty selection or rows with different labels.
    std::optional<int> currentLabelIndexForOutlineViewIsSection(controls::OutlineView* outlineView,
                                                                bool isSection) const;

    // The item of a menu that names the hovered swatch of a palette in it;
    // it shows the default title while no swatch is hovered.
    void preparePaletteHoverTitleMenuItemDefaultTitle(platform::MenuItem* item, const QString& defaultTitle);
    void resetPaletteHoverTitle();
    // Without a text, the default title.
    void setPaletteHoverTitle(const std::optional<QString>& text);
    QString longestOrganizerLabelTitle() const;
    struct PaletteHoverTitleAttributes {
        QFont font;
        std::optional<QColor> color;
    };
    PaletteHoverTitleAttributes paletteHoverTitleAttributesForMenuItemColor(const platform::MenuItem* item,
                                                                            const std::optional<QColor>& color) const;
    platform::MenuItem* paletteHoverTitleMenuItem() const { return m_paletteHoverTitleMenuItem; }
    QString paletteHoverTitleDefaultTitle() const { return m_paletteHoverTitleDefaultTitle; }

    // The organizer as the delegate of its menus (the labels menu, the
    // palettes, the tags menu, the context menus): QMenu's hovered,
    // aboutToShow and aboutToHide.
    void becomeDelegateOfMenu(QMenu* menu);
    void menuWillHighlightItem(QMenu* menu, QAction* item);
    void paletteWillHighlightSwatch(controls::PaletteMenu* palette, int index);
    void menuWillOpen(QMenu* menu);
    void menuDidClose(QMenu* menu);

    // The label and tag buttons of item rows; the menu pops up at the button.
    Q_INVOKABLE void showLabelsMenu(QObject* sender);
    Q_INVOKABLE void showTagsMenu(QObject* sender);
    // The menu a row's label or tag button showed last.
    QMenu* rowFlagsMenu() const { return m_rowFlagsMenu.get(); }

    // The tags menu: one submenu per visible tag set; kept until the tag
    // sets change.
    void prepareTagsMenu();
    QMenu* tagsMenu() const { return m_tagsMenu.get(); }
    // Adds the tag of the item (its represented object, a tag uuid) to every
    // asset of the tag context, or takes it off all of them when all carry it.
    Q_INVOKABLE void toggleTagFrom(QObject* sender);
    tavlocore::TXAssetList selectedAssetsForTagContext() const;
    static tavlocore::TXAssetPointer resolvedTagContextAsset(const tavlocore::TXAssetPointer& asset);
    // The outline whose selection the tag commands act on; null: the items outline.
    controls::HVOutlineView* tagContextOutlineView() const { return m_tagContextOutlineView; }
    void setTagContextOutlineView(controls::HVOutlineView* outlineView) { m_tagContextOutlineView = outlineView; }

    // The context menus of both outlines, built anew on every right-click.
    bool respondsToOutlineViewContextMenuForClickedRow() const override { return true; }
    QMenu* outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int row) override;
    // The context menu's "Open in Secondary View".
    Q_INVOKABLE void openSelectedOrganizerAssetInSecondaryView(QObject* sender);
    // The tags a row's flags show: those with a picture, ordered by their
    // qualified names.
    tavlocore::TXAssetTagList flagTagsOfAsset(const tavlocore::TXAssetPointer& asset) const;
    // --- end of menus ---

    // --- drag and drop and clipboard (OrganizerPasteboard.cpp, OrganizerDrops.cpp, OrganizerClipboard.cpp) ---
    // The pasteboard item of one row (null for the group rows and other
    // views): its markers and identifiers, its jump target and link, and on
    // the row heading the selection the project package of the selection.
    QMimeData* outlineViewPasteboardWriterForItemAlwaysIncludeChildren(controls::OutlineView* outlineView,
                                                                     HVTreeNode* item, bool alwaysIncludeChildren);
    // Copies (from the package) or aliases (of the items' assets, only within
    // one project) under the node (null: the outline's root) at the index
    // (-1: the end); false when nothing was pasted. One undo step.
    bool outlineViewPasteItemsFromPasteboardOnNodeAtIndexAsAliases(controls::OutlineView* outlineView,
                                                                   const QMimeData* pasteboard, HVTreeNode* node,
                                                                   int index, bool asAliases);
    // Return or Enter in an outline: rename, or a new idea space.
    bool respondsToCreateItemForOutlineView() const override { return true; }
    void createItemForOutlineView(controls::OutlineView* outlineView) override;
    void reloadOrganizerListAndChanged();
    // The number of the input event that ended the last accepted drop.
    std::optional<quint64> lastDropEvent() const { return m_lastDropEventNumber; }

    // The jump target of an organizer item with its title and project bookmark.
    tavlocore::TXBaseJumpTarget jumpTargetForOrganizerAsset(const tavlocore::TXAssetPointer& asset, bool full) const;
    // No view here shows a PDF with a text selection: the target stays as it is.
    void addExtrasToJumpTarget(tavlocore::TXBaseJumpTarget& target) const;

    // Clipboard commands of the focused outline (OrganizerClipboard.cpp).
    Q_INVOKABLE void cut(QObject* sender);
    Q_INVOKABLE void copy(QObject* sender);
    bool copyToPasteboard(platform::Pasteboard& pasteboard);
    Q_INVOKABLE void duplicate(QObject* sender);
    Q_INVOKABLE void paste(QObject* sender);
    Q_INVOKABLE void pasteAsAlias(QObject* sender);
    bool pasteFromPasteboard(platform::Pasteboard& pasteboard) { return pasteFromPasteboardAsAliases(pasteboard, false); }
    bool pasteFromPasteboardAsAliases(platform::Pasteboard& pasteboard, bool asAliases);
    bool canPasteOrganizerAliasesFromPasteboard(const platform::Pasteboard& pasteboard) const;
    Q_INVOKABLE void delete_(QObject* sender);
    Q_INVOKABLE void copyAsJumpTarget(QObject* sender);
    Q_INVOKABLE void copyAsExternalHyperlink(QObject* sender);
    Q_INVOKABLE void copyAsMarkdownHyperlink(QObject* sender);
    Q_INVOKABLE void copyAsPNG(QObject* sender);
    Q_INVOKABLE void copyAsJPG(QObject* sender);
    Q_INVOKABLE void copyAsPDF(QObject* sender);
    // Edit › Undo and Redo of the project's changes while an outline has the
    // focus (the window names the step in the menu).
    Q_INVOKABLE void undo(QObject* sender);
    Q_INVOKABLE void redo(QObject* sender);
    // The pasteboard the commands use; the general one unless a test sets one.
    platform::Pasteboard& generalPasteboard() const;
    void setGeneralPasteboard(platform::Pasteboard* pasteboard) { m_transferPasteboard = pasteboard; }
    // --- end of transfer ---

    // --- references, navigator menus, backlink titles (OrganizerReferences.cpp, OrganizerNavigatorMenus.cpp, OrganizerBacklinks.cpp) ---
    // References and backlinks of the item selected first in the items
    // outline, for its context menu; true when something was added.
    bool addJumpReferrersToMenu(QMenu* menu);
    bool addReferencesToMenu(QMenu* menu);
    // Sender: a menu item carrying a reference type UUID. The clipboard's
    // copied item or web link becomes a reference of every selected item.
    Q_INVOKABLE void addReferenceFromClipboard(QObject* sender);
    // Sender: a menu item carrying a reference row (title, reference).
    Q_INVOKABLE void removeReference(QObject* sender);
    Q_INVOKABLE void removeAllReferences(QObject* sender);

    // The project's outline as menus. A level of 0 or more makes one flat
    // list indented by level; a negative level nests children in submenus.
    void fillDrawingHierarchyMenu(QMenu* menu, QObject* target, const QString& action, const HVTreeNode* parent,
                                  int indentLevel);
    // The sections below the section (null: the root) as a tree for menus.
    std::unique_ptr<HVTreeNode> sectionAssetsAsTreeUnderSection(const tavlocore::TXAssetPointer& section) const
    {
        return sectionTreeUnderSection(section);
    }
    // Sections only, without the Journal and what lies below it.
    void fillSectionHierarchyMenu(QMenu* menu, QObject* target, const QString& action, const HVTreeNode* parent,
                                  int indentLevel);
    // Empties and fills the menu with the section's items (null: the whole
    // outline, or the only section's items); level -2 picks submenus above
    // "Navigator Use Submenus At Count" nodes. No target or action: the
    // organizer selects the chosen item. The active pane's item and its
    // parents are marked.
    void fillOrganizerNavigatorMenu(QMenu* menu, const tavlocore::TXAssetPointer& section, QObject* target,
                                    const QString& action, int indentLevel);
    void fillOrganizerNavigatorMenu(QMenu* menu, const tavlocore::TXAssetPointer& section, QObject* target,
                                    const QString& action)
    {
        fillOrganizerNavigatorMenu(menu, section, target, action, -2);
    }
    void fillOrganizerNavigatorMenu(QMenu* menu)
    {
        fillOrganizerNavigatorMenu(menu, currentlySelectedSectionAsset(), nullptr, QString(), -2);
    }

    // After a rename: figures' links to the item that show its old link
    // title show the new one; without undo.
    void syncTitleChangeToInlineBacklinks(const tavlocore::TXAssetPointer& asset, const QString& oldLinkTitle);
    // The title links to the item show (its jump target without project).
    static QString linkTitleOfAsset(const tavlocore::TXAsset& asset);
    // --- end of links ---

    // --- masters and templates ---
    // The selected idea space's master (OrganizerStylesAndTemplates.cpp).
    Q_INVOKABLE void editMasterOfSelected(QObject* sender);
    Q_INVOKABLE void reapplyMasterToSelected(QObject* sender);
    Q_INVOKABLE void disconnectSelectedFromMaster(QObject* sender);
    // Its idea-space style.
    Q_INVOKABLE void applyIdeaSpaceStyle(QObject* sender);
    Q_INVOKABLE void updateMasterOrPersonalStyleForSelected(QObject* sender);
    Q_INVOKABLE void reapplyPriorStyle(QObject* sender);
    Q_INVOKABLE void saveAsIdeaSpaceStyle(QObject* sender);
    // The save dialog's radio buttons share it, which makes them one group.
    Q_INVOKABLE void takeSaveStyleRepositoryChoiceFrom(QObject* sender);
    // Copies of it as a template, a master or a stencil
    // (OrganizerTemplatesAndStencils.cpp).
    Q_INVOKABLE void saveAsIdeaSpaceTemplate(QObject* sender);
    Q_INVOKABLE void convertToMasterIdeaSpaceTemplate(QObject* sender);
    Q_INVOKABLE void saveContentsAsStencils(QObject* sender);
    // --- end of masters and templates ---

    // --- file and mail ---
    // The files and web links of organizer documents outside the organizer
    // (OrganizerFileCommands.cpp): the first selected item's, unless said.
    Q_INVOKABLE void openWithFinder(QObject* sender);
    // Sender: an item of the "Open With" submenu naming the application.
    Q_INVOKABLE void openWith(QObject* sender);
    // Lists the applications for the item's file; a menu without a file
    // stays as it is.
    void fillOpenWithMenu(QMenu* menu);
    // "File Not Found" when the file manager cannot show the file.
    Q_INVOKABLE void revealInFinder(QObject* sender);
    Q_INVOKABLE void revealInLibrary(QObject* sender);
    // Every selected item's file.
    Q_INVOKABLE void copyToDesktop(QObject* sender);
    Q_INVOKABLE void mailAsAttachment(QObject* sender);
    Q_INVOKABLE void openInBrowser(QObject* sender);
    // After the user agrees: the linked file is copied into the project.
    Q_INVOKABLE void embedWithinProject(QObject* sender);
    // The note-taker import the window hands on has no effect.
    Q_INVOKABLE void importNoteTakerNTML(QObject* sender);
    // The file of the item's asset; empty without one.
    static QString filePathOfAsset(const tavlocore::TXAssetPointer& asset);

    // Mails of the selection (OrganizerMailCommands.cpp). Sender tag 1 mails
    // the style or template to the maker, any other tag to anyone.
    Q_INVOKABLE void mailAsStyle(QObject* sender);
    Q_INVOKABLE void mailAsTemplate(QObject* sender);
    // Through the window, with what may leave the project.
    Q_INVOKABLE void mailAsTavloProject(QObject* sender);
    Q_INVOKABLE void mailAsPDF(QObject* sender);
    // The name asked for a mailed style or template: empty on Cancel.
    QString runMailNameAlert(const QString& message, const QString& informativeText, const QString& proposedName);
    // --- end of file and mail ---

    // --- pdf spreading ---
    // Whether the node's idea space shows pages of one PDF that copies of
    // it could go on with. The answer is kept until the drawing changes.
    bool canSpreadPDFWithOrganizerNode(const HVTreeNode* node);
    // The idea spaces a spread of the node's idea space needs, itself
    // counted (0 when no PDF qualifies); fills the UUIDs of the spread
    // figures in figure order, the first one's page and the PDF's last page.
    int calculateNumberOfOrganizerItemsNeededToSpreadPDFFromOrganizerNode(const HVTreeNode* node,
                                                                         QStringList& resultingPDFFigureUUIDs,
                                                                         int* startingPageNumber,
                                                                         int* endingPageNumber);
    // Copies of the selected idea space after it, each showing the next
    // pages and named after them; one undo step, one rebuild, one save.
    Q_INVOKABLE void spreadPDF(QObject* sender);
    // --- end of pdf spreading ---

    // --- smart filters ---
    // Smart filters come from three files "Smart Filters.plist": the
    // built-in repository's (never written), the personal repository's and
    // the project's own (a logical file of its package). Records are shared
    // between the lists and the table and compared by identity.
    enum class SmartFilterSource { Bundled, Personal, Project };
    const tavlocore::TXSmartFilterList& bundledSmartFilters() const { return m_bundledSmartFilters; }
    const tavlocore::TXSmartFilterList& personalSmartFilters() const { return m_personalSmartFilters; }
    const tavlocore::TXSmartFilterList& projectSmartFilters() const { return m_projectSmartFilters; }
    // The combined list in table order; empty until the first load.
    tavlocore::TXSmartFilterList smartFilters() const { return m_smartFilters.value_or(tavlocore::TXSmartFilterList()); }
    bool areSmartFiltersLoaded() const { return m_smartFilters.has_value(); }
    // The list holding the very record; none for a record of no list.
    std::optional<SmartFilterSource> sourceOfSmartFilter(const tavlocore::TXSmartFilterPointer& filter) const;
    static bool isPinnedSmartFilter(const tavlocore::TXSmartFilterPointer& filter);
    // The record of a table row; null outside the list.
    tavlocore::TXSmartFilterPointer smartFilterAtRow(int row) const;
    tavlocore::TXSmartFilterPointer selectedSmartFilter() const;
    // The personal file's path; empty without a personal repository.
    static QString personalSmartFiltersPath();
    static QString bundledSmartFiltersPath();

    void loadSmartFilters();
    void recombineSmartFilters();
    void savePersonalSmartFilters();
    void saveProjectSmartFilters();

    // The count query of a filter: cached per source and uuid until the
    // next refresh; a record without a uuid is counted anew each time.
    std::shared_ptr<tavlocore::TXQuery> queryForSmartFilter(const tavlocore::TXSmartFilterPointer& filter);
    int smartFilterCountAtRow(int row);
    // Drops every count, redraws and re-runs the selected filter.
    void refreshSmartFilterQueries();
    // Section and model changes ask for a refresh; requests within 1.0 s of
    // each other make one refresh, 1.0 s after the last.
    void requestSmartFilterRefresh();
    QTimer* smartFilterRefreshTimer() const { return m_smartFilterRefreshTimer; }

    // The table's data source and delegate hand these on.
    int numberOfSmartFilterRowsInTableView(controls::TableView* tableView) const;
    QWidget* smartFilterRowView(controls::TableView* tableView, int row);
    void smartFiltersSelectionDidChange(controls::TableView* tableView);
    bool smartFiltersShouldDeleteRows(controls::TableView* tableView, const QList<int>& rows);
    void removeSmartFilterRows(controls::TableView* tableView, const QList<int>& rows);

    void openSelectedSmartFilter();
    // The table's double action: the sheet for the selected filter.
    Q_INVOKABLE void smartFilterHandleDoubleClick(QObject* sender);
    // The save button: the sheet for a new filter of the search field's query.
    Q_INVOKABLE void saveSmartFilter(QObject* sender);
    // The menu's delete: what the table's Delete key does with its selection.
    Q_INVOKABLE void deleteSelectedSmartFilter(QObject* sender);
    // Runs the sheet for a new record (no uuid) or an existing one.
    void editSmartFilter(const tavlocore::TXSmartFilterPointer& filter);

    // The typing menu (OrganizerFilterTypingMenu.cpp): pieces of the query
    // syntax typed into the search field.
    Q_INVOKABLE void showTypingPopupMenu(QObject* sender);
    // Sender: a menu item whose represented object is the text to type.
    Q_INVOKABLE void takeTypingFrom(QObject* sender);
    // The typing menu as the next pop-up shows it (built when missing).
    QMenu* prepareTypingMenu();
    // The text with the insertion typed at the selection (start, length), or
    // the keyword term of the same keyword replaced; the new cursor position.
    static QString typedFilterText(const QString& text, int selectionStart, int selectionLength,
                                   const QString& insertion, const QRegularExpression& commandRegex,
                                   int* cursor = nullptr);
    // Opens the organizer filter's page of the documentation.
    Q_INVOKABLE void help(QObject* sender);
    static QUrl filterHelpURL();
    // --- end of smart filters ---

    // --- add popover ---
    // --- end of add popover ---

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ActiveQuery {
        std::shared_ptr<tavlocore::TXQuery> query;
        tavlocore::TXAssetList resultingItems;
    };

    void viewDidLoad();
    void buildPanes();
    void setupDateFormatters();
    void observeProject();
    void stopObservingProject();
    std::unique_ptr<HVTreeNode> sectionTreeUnderSection(const tavlocore::TXAssetPointer& section) const;
    std::unique_ptr<HVTreeNode> organizerTreeUnderParentAsset(const tavlocore::TXAssetPointer& parent) const;
    void forgetExpansion(controls::OutlineView* outlineView, HVTreeNode* tree);
    void retireOldOrganizerTrees();
    // The title column takes the width the flags and numbering leave.
    void fitTitleColumn();
    HVTreeNode* nodeForItem(controls::OutlineItem item) const { return static_cast<HVTreeNode*>(item); }
    HVTreeNode* specialSectionNode(const tavlocore::TXAssetPointer& section) const;
    bool isSelectedOrInside(HVTreeNode* node, bool (OrganizerController::*inside)(const QList<HVTreeNode*>&) const);
    void showSpecialSection(const QString& uuid, tavlocore::TXAssetPointer& remembered);
    void hideSpecialSection(const tavlocore::TXAssetPointer& remembered);
    std::optional<ActiveQuery> runFilterQuery(const QString& text, quint64 scope,
                                              const tavlocore::TXAssetPointer& selectedItem, QString* error) const;
    void applyTextColor(QLineEdit* field, const QString& element, bool blendWithTertiary = false) const;
    QWidget* sectionRowView(HVTreeNode* node);
    QWidget* organizerHeaderRowView();
    QWidget* dividerRowView(HVTreeNode* node);
    QWidget* itemRowView(HVTreeNode* node);
    QWidget* flagsRowView(HVTreeNode* node);
    QWidget* countRowView(HVTreeNode* node);
    QImage itemImage(const tavlocore::TXAssetPointer& rowAsset, const tavlocore::TXAssetPointer& shownAsset,
                     int side) const;
    QString organizerScrollPositionString() const;
    void scrollOrganizerToPositionString(const QString& position);
    QString sectionKey(const char* format) const;
    void selectSectionNodeQuietly(HVTreeNode* node);
    void openInPrimaryAfterDelay(bool primary, double seconds);
    static tavlocore::TXAssetPointer assetOfNotification(const platform::Notification& notification);
    static tavlocore::TXAssetPointer parentOfNotification(const platform::Notification& notification);

    // 1
    OrganizerHost* m_projectController = nullptr;
    // 2–11: the view, owned here.
    QPointer<QWidget> m_view;
    QPointer<controls::HVOutlineView> m_sectionsOutlineView;
    QPointer<controls::HVOutlineView> m_organizerOutlineView;
    QPointer<QWidget> m_sectionsController;
    QPointer<QWidget> m_organizerController;
    QPointer<QWidget> m_filterController;
    QPointer<QWidget> m_filterView;
    QPointer<OrganizerSplitView> m_organizerSplitView;
    std::unique_ptr<OrganizerSplitItem> m_sectionsSplitViewItem;
    std::unique_ptr<OrganizerSplitItem> m_organizerSplitViewItem;
    std::unique_ptr<OrganizerSplitItem> m_filterSplitViewItem;
    // 12–17
    QList<QImage> m_coloredIdeaSpaceImages;
    QList<QImage> m_coloredFolderImages;
    QList<QImage> m_coloredDividerImages;
    QList<QImage> m_coloredSectionImages;
    QList<QImage> m_coloredJournalImages;
    QList<QImage> m_labelColorSwatches;
    // 22–37
    std::unique_ptr<HVTreeNode> m_sectionsTree;
    tavlocore::TXAssetPointer m_currentSectionAsset;
    bool m_sectionsIgnoresSelects = false;
    tavlocore::TXAssetPointer m_priorToTrashSectionAsset;
    tavlocore::TXAssetPointer m_priorToRecoveredSectionAsset;
    tavlocore::TXAssetPointer m_priorToJournalSectionAsset;
    tavlocore::TXAssetPointer m_priorToArchiveSectionAsset;
    QFont m_sectionsTitleFont;
    std::unique_ptr<HVTreeNode> m_organizerTree;
    // Replaced trees the outline may still show until its next reload.
    std::vector<std::unique_ptr<HVTreeNode>> m_retiredOrganizerTrees;
    bool m_organizerIsReloadingFlag = false;
    bool m_organizerIgnoresSelects = false;
    QFont m_organizerTitleFont;
    QFont m_organizerTitleAliasFont;
    QString m_hoveredSectionUUID;
    qint64 m_pasteSession = 0;
    qint64 m_pasteCounter = 0;
    // 38–52
    QPointer<controls::HVTableView> m_smartFiltersTableView;
    std::unique_ptr<OrganizerFilterTable> m_smartFiltersSource;
    QPointer<controls::HVSearchField> m_searchTextField;
    QPointer<QToolButton> m_typingMenuButton;
    QPointer<QToolButton> m_saveSearchButton;
    QPointer<QLabel> m_filterErrorLabel;
    std::optional<ActiveQuery> m_query;
    QString m_filterErrorMessage;
    QVariantList m_tagSets;
    std::unique_ptr<QMenu> m_typingMenu;
    QRegularExpression m_commandRegex;
    // Count queries by source and uuid (smartFilterCountKey).
    QHash<QString, ActiveQuery> m_queryForSmartFilterUUID;
    std::optional<tavlocore::TXSmartFilterList> m_smartFilters;
    bool m_autoCloseFilter = false;
    QFont m_smartFiltersFont;
    // 53–57
    QString m_journalYearDateFormat;
    QString m_journalMonthDateFormat;
    QString m_journalIdeaSpaceDateFormat;
    QString m_journalFilteredIdeaSpaceDateFormat;
    QStringList m_journalIdeaSpaceDateFormats;
    // 58
    bool m_ignoreNotifications = false;
    // 59: the number of the event that ended the last drop.
    std::optional<quint64> m_lastDropEventNumber;

    std::shared_ptr<tavlocore::TXProject> m_boundProject;
    bool m_showingSections = false;
    int m_organizerReloadCount = 0;

    // --- adding state ---
    struct InsertionPoint {
        tavlocore::TXAssetPointer parent;
        int index = 0;
    };
    // Where a new item of the items outline goes (idea spaces: the journal
    // and append rules too).
    InsertionPoint organizerInsertionPoint(bool ideaSpace) const;
    bool isProjectReadOnly() const;
    // Runs the moves as one named undo step; when they answer false every
    // change they made is taken back and no step stays.
    bool performMovesAsOneStep(const char* undoName, const std::function<bool()>& moves);
    // The row to select after the items leave the outline under `root`.
    static QString uuidToSelectAfterRemovingItems(const QList<HVTreeNode*>& items, const HVTreeNode* root);
    void refreshFiguresWithVariables();
    void selectAndRevealOrganizerItemWithUUID(const QString& uuid);
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpaceWithTemplateOrStyleOfDrawing(
        const std::shared_ptr<tavlocore::TXBaseDrawing>& model, bool select);
    void moveSelectionInFocusedOutline(bool indent);
    std::optional<QList<HVTreeNode*>> rootsToIndentInOutlineView(controls::OutlineView* outlineView,
                                                                 const QList<controls::OutlineItem>& items);
    bool m_sendingToWindow = false;
    // --- end of adding state ---

    // The journal's year (true) or month order chosen from a sort item.
    void takeJournalSortFrom(QObject* sender, bool years);

    // --- menus state ---
    void discardTagsMenu();
    QMenu* sectionsContextMenu();
    QMenu* organizerContextMenu();
    void addLabelPaletteAndTagsToMenu(QMenu* menu, controls::HVOutlineView* outlineView, bool isSection,
                                      const QString& labelAction);
    void addSortSiblingsMenu(QMenu* menu, const QString& action);
    void addOrganizerStyleGroup(QMenu* menu, const tavlocore::TXAssetPointer& asset, bool singleRow);
    void addOrganizerDocumentGroup(QMenu* menu, const tavlocore::TXAssetPointer& asset, bool singleRow);
    void addOrganizerExportGroup(QMenu* menu, bool singleRow);
    QMenu* popUpRowFlagsMenu(std::unique_ptr<QMenu> menu, QObject* button);

    QPointer<platform::MenuItem> m_paletteHoverTitleMenuItem;
    QPointer<QMenu> m_paletteHoverTitleMenu;
    QString m_paletteHoverTitleDefaultTitle;
    QPointer<controls::HVOutlineView> m_tagContextOutlineView;
    std::unique_ptr<QMenu> m_tagsMenu;
    std::unique_ptr<QMenu> m_contextMenu;
    std::unique_ptr<QMenu> m_rowFlagsMenu;
    // --- end of menus state ---

    // --- transfer state ---
    bool isSectionsOutlineFocused() const;
    bool isReadOnlyProject() const;
    Qt::DropAction validateSectionsDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index);
    Qt::DropAction validateOrganizerDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index);
    bool acceptSectionsDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index);
    bool acceptOrganizerDrop(const controls::DraggingInfo& info, HVTreeNode* item, int index);
    void resetHoveredSection();
    // Moves the assets under the parent from the index on; one undo step,
    // and the model put back when a step is refused.
    bool moveAssetsUnderParent(const tavlocore::TXAssetList& assets, const tavlocore::TXAssetList& fromParents,
                               const tavlocore::TXAssetPointer& parent, int index, bool sections);
    void reloadOrganizerSoonOrNow(HVTreeNode* item);
    bool writeSelectionToPasteboard(platform::Pasteboard& pasteboard, bool alwaysIncludeChildren,
                                    const QStringList& markers);
    void copyImageOfSelectedIdeaSpace(const QString& format);
    tavlocore::TXAssetPointer singleSelectedOrganizerAsset() const;
    platform::Pasteboard* m_transferPasteboard = nullptr;
    // --- end of transfer state ---

    // --- links state ---
    // The subject of the reference commands: the first selected item.
    tavlocore::TXAssetPointer referenceSubjectAsset() const;
    // --- end of links state ---

    // --- masters and templates state ---
    // --- end of masters and templates state ---

    // --- file and mail state ---
    // The drawing of the first selected item when it is an idea space.
    std::shared_ptr<tavlocore::TXBaseDrawing> selectedIdeaSpaceDrawing() const;
    // --- end of file and mail state ---

    // --- pdf spreading state ---
    // The last answer of canSpreadPDFWithOrganizerNode, for the idea space
    // and the drawing's change count it was given for; the asset itself
    // too, as a project opened again counts its changes from 0.
    struct SpreadPDFAnswer {
        QString uuid;
        std::weak_ptr<tavlocore::TXAsset> asset;
        quint64 changeCount = 0;
        bool canSpread = false;
    };
    std::optional<SpreadPDFAnswer> m_spreadPDFAnswer;
    // --- end of pdf spreading state ---

    // --- smart filters state ---
    void setUpSmartFilterControls();
    // A query of the project with the organizer's context: the search's
    // and every count's.
    std::shared_ptr<tavlocore::TXQuery> makeFilterQuery(quint64 scope,
                                                        const tavlocore::TXAssetPointer& selectedItem) const;
    ActiveQuery smartFilterCountQuery(const tavlocore::TXSmartFilterPointer& filter);
    // The items of each scope, made once for all counts until the cache empties.
    QHash<QString, tavlocore::TXAssetList> m_smartFilterScopeItems;
    // The items' folded texts, shared by all counts: folding is most of a count.
    std::shared_ptr<tavlocore::TXQueryTextCache> m_smartFilterTexts;
    QString smartFilterCountKey(const tavlocore::TXSmartFilterPointer& filter) const;
    void selectAndOpenSmartFilter(const tavlocore::TXSmartFilterPointer& filter);
    bool confirmSmartFilterDeletion(const tavlocore::TXSmartFilterPointer& filter, SmartFilterSource source);
    void deselectSmartFiltersWhileTyping();
    QMenu* buildTypingMenu();
    tavlocore::TXSmartFilterList m_bundledSmartFilters;
    tavlocore::TXSmartFilterList m_personalSmartFilters;
    tavlocore::TXSmartFilterList m_projectSmartFilters;
    QTimer* m_smartFilterRefreshTimer = nullptr;
    QPointer<QToolButton> m_filterHelpButton;
    bool m_openingSmartFilter = false;
    // --- end of smart filters state ---

    // --- add popover state ---
    // --- end of add popover state ---
};

} // namespace organizer
