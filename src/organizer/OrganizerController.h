#pragma once

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "controls/lists/HVTableView.h"
#include "controls/text/HVSearchField.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerSplitView.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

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
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace platform {
struct Notification;
class Pasteboard;
}

namespace controls {
class OutlineView;
class TableColumn;
} // namespace controls

namespace tavlocore {
class TXAssetLibrary;
class TXBaseDrawing;
class TXOrganizerItemManager;
class TXProject;
class TXQuery;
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
    // --- end adding ---

    // --- item commands and menu validation (OrganizerItemCommands.cpp, OrganizerValidation.cpp) ---
    // --- end commands ---

    // --- labels and tags menus, context menu (OrganizerLabelMenus.cpp, OrganizerContextMenu.cpp) ---
    // --- end menus ---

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
    // --- end transfer ---

    // --- references, navigator menus, backlink titles (OrganizerReferences.cpp, OrganizerNavigatorMenus.cpp, OrganizerBacklinks.cpp) ---
    // --- end links ---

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
    void loadSmartFilters();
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
    QHash<QString, QVariant> m_queryForSmartFilterUUID;
    std::optional<QList<QVariantMap>> m_smartFilters;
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
    // --- end adding state ---

    // --- commands state ---
    // --- end commands state ---

    // --- menus state ---
    // --- end menus state ---

    // --- transfer state ---
    bool isSectionsOutlineFocused() const;
    controls::HVOutlineView* focusedOutlineView() const;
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
    // --- end transfer state ---

    // --- links state ---
    // --- end links state ---
};

} // namespace organizer
