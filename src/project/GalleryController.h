#pragma once

#include "project/EmbeddedGalleryController.h"
#include "project/GalleryDataItem.h"
#include "project/GalleryFigureClass.h"
#include "project/GalleryStylePreviewManager.h"

#include "controls/lists/CollectionViewProtocols.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVCollectionViewProtocols.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "controls/lists/IndexPath.h"
#include "controls/text/HVSearchField.h"
#include "tavlocore/library/TXAsset.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSplitter>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

class QMenu;
class QMimeData;

namespace platform {
class MenuItem;
}

namespace tavlocore {
class TXAssetLibrary;
class TXBaseFigure;
class TXProject;
class TXStyleable;
}

namespace project {

// --- page includes ---
// --- end of page includes ---
// --- source list includes ---
// --- end of source list includes ---
// --- choosing includes ---
class ProjectDocument;
// --- end of choosing includes ---
// --- grid includes ---
struct GalleryGridState;
// --- end of grid includes ---
// --- operations includes ---
// --- end of operations includes ---

class ProjectController;
struct GallerySourceNode;

// The option words hosts set a page up with.
enum GalleryContentOptions : qint32 {
    // A styles group under each repository.
    GalleryContentStyles = 1,
    // A templates (idea spaces) or stencils (figures) group under each
    // repository, with its collections.
    GalleryContentTemplatesOrStencils = 2,
};

enum GalleryCompletionOptions : qint32 {
    // Choosing makes something: an idea space, pasted figures, or a new
    // idea space or figure that then takes the style.
    GalleryCompletionInsert = 1,
    // Choosing a style applies it to the objects chosen for it.
    GalleryCompletionApplyStyle = 2,
    // Choosing first makes a new untitled project and works in it.
    GalleryCompletionCreateProject = 4,
};

// The template, stencil and style gallery as a page of its host: a source
// list of repositories and their groups beside a searchable grid of items.
// Main thread only.
class GalleryController : public EmbeddedGalleryController,
                          public controls::HVOutlineViewDelegate,
                          public controls::HVOutlineViewDataSource,
                          public controls::CollectionViewDataSource,
                          public controls::HVCollectionViewDelegate {
    Q_OBJECT
public:
    explicit GalleryController(EmbeddedGalleryControllerDelegate* delegate, QObject* parent = nullptr);
    ~GalleryController() override;
    static GalleryController* embeddedGalleryControllerWithDelegate(EmbeddedGalleryControllerDelegate* delegate,
                                                                    QObject* parent = nullptr);

    // --- page ---
    // Set-up, the page steps, the hint bar, the split view, settings, sort,
    // the lookups the other parts share.
    QWidget* view() override;
    void setupUI() override;
    void refresh() override;
    void willShow() override;
    void willClose() override;

    void setShowingIdeaSpaces(bool showing);
    bool showingIdeaSpaces() const { return m_showingIdeaSpaces; }
    void setupForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    void setupForFiguresOfClassLayoutClassDisallowedFigureClass(const GalleryFigureClass& figureClass,
                                                               const GalleryLayoutClass& layoutClass,
                                                               const GalleryFigureClass& disallowedFigureClass);
    qint32 contentOptions() const { return m_contentOptions; }
    void setContentOptions(qint32 options) { m_contentOptions = options; }
    qint32 onCompletionOptions() const { return m_onCompletionOptions; }
    void setOnCompletionOptions(qint32 options) { m_onCompletionOptions = options; }
    qint32 searchLocationOptions() const { return m_searchLocationOptions; }
    void setSearchLocationOptions(qint32 options) { m_searchLocationOptions = options; }

    QString settingsKey() const;
    void saveSettings();
    void restoreSettings();
    void updateGalleryHintBar();
    void hideGalleryHint();
    int sortMethod() const;
    // The sort items' action: the sender's tag is the method.
    Q_INVOKABLE void setSortMethod(QObject* sender);

    static QString mastersTitle();
    tavlocore::TXAssetPointer masterAsset() const;
    std::shared_ptr<tavlocore::TXProject> ideaSpaceTemplateOrStencilProjectForRepository(const QString& repository) const;
    controls::IndexPathSet galleryActionIndexPaths() const;
    controls::IndexPathSet consumeGalleryActionIndexPaths();

    // Only for galleryView; other split views keep the defaults.
    bool splitViewShouldAdjustSizeOfSubview(QSplitter* splitView, QWidget* subview) const;
    bool splitViewCanCollapseSubview(QSplitter* splitView, QWidget* subview) const;
    bool splitViewShouldHideDividerAtIndex(QSplitter* splitView, int dividerIndex) const;
    // The pane beside the source list: filter bar, hint bar and grid.
    QWidget* galleryItemArea() const { return m_galleryItemArea; }
    double galleryHintBarHeight() const { return m_galleryHintBarHeight; }
    quint32 groupCellViewHeight() const { return m_groupCellViewHeight; }
    quint32 itemCellViewHeight() const { return m_itemCellViewHeight; }
    quint64 galleryViewSplitWidth() const { return m_galleryViewSplitWidth; }
    // The source list's autosave name: its expanded rows persist under it
    // when set (empty: they do not).
    const QString& sourceListAutosaveName() const { return m_sourceListAutosaveName; }
    // The user-defaults key the source list's expanded rows are kept under.
    static QString expandedItemsDefaultsKey(const QString& autosaveName);
    void forceSaveExpandedSourceListItems();
    void forceRestoreExpandedSourceListItems();
    // The filter class of a figure's own class and of a layout's kind.
    static GalleryFigureClass galleryFigureClassOfFigure(const tavlocore::TXBaseFigure& figure);
    static GalleryLayoutClass galleryLayoutClassOfLayout(const tavlocore::TXCollectionLayout& layout);
    // --- end of page ---

    // --- source list ---
    // The repositories in list order, as the source list shows them.
    QStringList repositoriesForSourceList() const;
    void reloadSourceList();
    GallerySourceNode* outlineViewItemForPersistentObject(const QString& key) const;
    // The repository, key and value of the first selected row's node.
    QString selectedKeyInSourceList() const;
    QVariant selectedValueInSourceList() const;
    // Selects the node alone when it has a row; the grid follows.
    void selectSourceNode(GallerySourceNode* node);
    QString selectedRepositoryInSourceList() const;
    // Fills the shown items from all items by the search field; reloads the grid.
    void applySearchFilter();

    int outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                 controls::OutlineItem item) override;
    bool outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outlineView, controls::TableColumn* column,
                                               controls::OutlineItem item) override;

    // The repository of a node: a repository path, or the masters title;
    // empty for the root, no node or a node outside the tree.
    QString repositoryForNode(const GallerySourceNode* node) const;
    GallerySourceNode* selectedNodeInSourceList() const;
    // The personal repository and the masters take drops and collections.
    bool isEditableRepository(const QString& repository) const;
    // The asset library of the repository's template or stencil project.
    std::shared_ptr<tavlocore::TXAssetLibrary> templateOrStencilLibraryForRepository(const QString& repository) const;
    // The number beside a group's row: its styles or its templates/stencils.
    quint64 counterForItem(const GallerySourceNode* node) const;
    QString outlineViewPersistentObjectForItem(controls::OutlineView* outlineView, controls::OutlineItem item) const;

    bool respondsToOutlineViewIsGroupItem() const override { return true; }
    bool outlineViewIsGroupItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldSelectItem() const override { return true; }
    bool outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldShowOutlineCellForItem() const override { return true; }
    bool outlineViewShouldShowOutlineCellForItem(controls::OutlineView* outlineView,
                                                 controls::OutlineItem item) override;
    bool respondsToOutlineViewHeightOfRowByItem() const override { return true; }
    int outlineViewHeightOfRowByItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewSelectionDidChange() const override { return true; }
    void outlineViewSelectionDidChange(controls::OutlineView* outlineView) override;
    bool respondsToOutlineViewRemoveItems() const override { return true; }
    void outlineViewRemoveItems(controls::OutlineView* outlineView, const QList<controls::OutlineItem>& items) override;
    bool respondsToOutlineViewContextMenuForClickedRow() const override { return true; }
    QMenu* outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int row) override;
    bool respondsToOutlineViewValidateDropProposedItemProposedChildIndex() const override { return true; }
    Qt::DropAction outlineViewValidateDropProposedItemProposedChildIndex(controls::OutlineView* outlineView,
                                                                         const controls::DraggingInfo& info,
                                                                         controls::OutlineItem item,
                                                                         int index) override;
    bool respondsToOutlineViewAcceptDropItemChildIndex() const override { return true; }
    bool outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView, const controls::DraggingInfo& info,
                                             controls::OutlineItem item, int index) override;

    // Collections of the selected repository's library, and the search.
    Q_INVOKABLE void addCollection(QObject* sender = nullptr);
    Q_INVOKABLE void removeCollection(QObject* sender = nullptr);
    // The end of editing a collection row's name (sender: its text field).
    Q_INVOKABLE void takeTagTitleFrom(QObject* sender);
    Q_INVOKABLE void takeSearchFilterFrom(QObject* sender = nullptr);
    // The search field narrows the grid; a "Required" field enables its
    // alert's first button while it holds text.
    void controlTextDidChange(QObject* field);
    // Whether the source list's menu item can run now (its action decides).
    bool validateSourceListMenuItem(platform::MenuItem* item) const;
    // --- end of source list ---

    // --- choosing ---
    void choose(QObject* sender) override;
    bool handledBackButton() override;
    void toggleRepository(QObject* sender) override;
    Q_INVOKABLE void drillDown(QObject* sender = nullptr);
    // Saves the settings and lets the host close.
    Q_INVOKABLE void cancel(QObject* sender = nullptr);
    // A new project whose masters are the collection selected in the source
    // list; only in create-project use.
    Q_INVOKABLE void chooseAsMastersTheme(QObject* sender = nullptr);
    bool canChooseAsMastersTheme() const;
    // The choice of these items of the grid: the first decides what is
    // made; figures of a drilled stencil all go together.
    void chooseDataItems(const GalleryDataItemList& items);
    // --- end of choosing ---

    // --- grid ---
    void reloadImageBrowser();
    void selectGalleryItemWithUUID(const QString& uuid);
    void refreshButtons();
    bool canDrillDownIntoSelection() const;

    int collectionViewNumberOfItemsInSection(controls::CollectionView* collectionView, int section) override;
    controls::CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* collectionView, const controls::IndexPath& path) override;

    bool respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath() const override { return true; }
    void collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView* collectionView,
                                                                      controls::CollectionViewItemBase* item,
                                                                      const controls::IndexPath& path) override;
    bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                  const controls::IndexPathSet& paths) override;
    bool respondsToCollectionViewDidDeselectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidDeselectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                    const controls::IndexPathSet& paths) override;
    bool respondsToCollectionViewHandledKeyDown() const override { return true; }
    bool collectionViewHandledKeyDown(controls::CollectionView* collectionView, QKeyEvent* event) override;
    bool respondsToCollectionViewDidDoubleClick() const override { return true; }
    void collectionViewDidDoubleClick(controls::CollectionView* collectionView) override;
    bool respondsToCollectionViewMenuForEvent() const override { return true; }
    // Records the item under the pointer (the selection stays) and builds the menu.
    QMenu* collectionViewMenuForEvent(controls::CollectionView* collectionView, const QMouseEvent& event) override;
    bool respondsToCollectionViewCustomMenuForEvent() const override { return true; }
    // Null when the menu would be empty.
    QMenu* collectionViewCustomMenuForEvent(controls::CollectionView* collectionView, const QMouseEvent& event) override;
    bool respondsToCollectionViewCanDragItemsAtIndexPathsWithEvent() const override { return true; }
    bool collectionViewCanDragItemsAtIndexPathsWithEvent(controls::CollectionView* collectionView,
                                                         const controls::IndexPathSet& paths,
                                                         const QMouseEvent& event) override;
    bool respondsToCollectionViewPasteboardWriterForItemAtIndexPath() const override { return true; }
    QMimeData* collectionViewPasteboardWriterForItemAtIndexPath(controls::CollectionView* collectionView,
                                                                const controls::IndexPath& path) override;

    void appendGalleryZoomSliderMenuItemToMenu(QMenu* menu);
    Q_INVOKABLE void takeGalleryZoomFrom(QObject* sender);
    // Clears the context menu's items on the next turn, after its action ran.
    void menuDidClose(QMenu* menu);
    // The sender is a collection's menu item; its represented object is the tag.
    Q_INVOKABLE void takeTemplateTagSelectionFrom(QObject* sender);
    // The grid's menu items that act on items need some to act on.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    // The order of templates and stencils: 1 newest added first, any other
    // method by title; ties by title.
    static tavlocore::TXAssetList sortedGalleryAssets(tavlocore::TXAssetList assets, int sortMethod);
    // Titles as the grid orders them: numbers by value, case and width
    // ignored, then code points, so no two different titles compare equal.
    static int compareGalleryTitles(const QString& first, const QString& second);
    // A stencil of several figures tells how many.
    static QString galleryItemTitle(const QString& title, int figureCount, bool showingIdeaSpaces);
    // Template renders started for missing previews and not yet back.
    int galleryPreviewRendersInFlight() const;
    // --- end of grid ---

    // --- operations ---
    Q_INVOKABLE void copySelectionToMasters(QObject* sender = nullptr);
    Q_INVOKABLE void copySelectionToPersonal(QObject* sender = nullptr);
    Q_INVOKABLE void deleteSelectedItems(QObject* sender = nullptr);
    Q_INVOKABLE void editTemplate(QObject* sender = nullptr);
    Q_INVOKABLE void setDefaultIdeaSpace(QObject* sender = nullptr);
    Q_INVOKABLE void renameStyle(QObject* sender = nullptr);
    // Notes on the context menu of a new mind map or table, until the user
    // leaves their check box on.
    void showMindMapContextMenuNote();
    void showTableContextMenuNote();
    // After the page made these figures: the note of the first mind map or
    // table among them.
    void showContextMenuNoteForNewFigures(const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>>& figures);
    // The host's popover, or none.
    controls::Popover* popover() const;
    // The items an item command applies to, in grid order: the right-clicked
    // ones, else the selection (the right-clicked ones are forgotten).
    GalleryDataItemList consumeGalleryActionItems();
    // --- end of operations ---

    // --- mail ---
    Q_INVOKABLE void sendAllTemplatesToFriend(QObject* sender = nullptr);
    Q_INVOKABLE void sendAllTemplatesToQuenfar(QObject* sender = nullptr);
    Q_INVOKABLE void sendTemplateToFriend(QObject* sender = nullptr);
    Q_INVOKABLE void sendTemplateToQuenfar(QObject* sender = nullptr);
    Q_INVOKABLE void sendStyleToFriend(QObject* sender = nullptr);
    Q_INVOKABLE void sendStyleToQuenfar(QObject* sender = nullptr);
    void sendTemplateToFriendVsQuenfarAllVsJustSelected(bool toFriend, bool all);
    void sendStyleToFriendVsQuenfar(bool toFriend);
    // --- end of mail ---

    // --- style previews ---
    // What a style's preview of the object looks like besides the style:
    // "<class>|<collection layout class>|<specific-style fragment>|<displaying as>"
    // (empty parts and -1 where the object has none). Class names are those
    // of this process.
    static QString stylePreviewIdentifierForStyleableObject(const tavlocore::TXStyleable* object);
    // The shared preview manager's picture of the style on such an object.
    static QImage cachedImageForStyleUUIDForStyleableObject(const QString& uuid,
                                                           const tavlocore::TXStyleable* object);
    // The preview, rendered from a sample made now (a new idea space, or a
    // new figure of the object's class with its display traits and a new
    // layout of its kind): `completion` runs on the main thread on a later
    // turn, while `receiver` lives, with the picture or none (none without
    // a UUID, style or object, or when the style changed meanwhile).
    static void requestImageForStyleUUIDForStyleForStyleableObjectCompletion(
        const QString& uuid, const QVariantMap& style, const tavlocore::TXStyleable* object, QObject* receiver,
        GalleryStylePreviewManager::Completion completion);
    // The object the page's style items are previewed on, or none (neither
    // idea spaces nor a figure filter).
    std::shared_ptr<tavlocore::TXStyleable> stylePreviewTemplate() const;
    // For the grid, when it displays a style item without a picture. The
    // picture goes to the item while it is still in galleryAllDataItems,
    // and to the visible grid items whose representedObject holds it (as
    // QVariant::fromValue(GalleryDataItemPointer)).
    void requestImageForStyleDataItem(const std::shared_ptr<GalleryStyleDataItem>& item);
    // --- end of style previews ---

    // The state the parts share, in the order the page declares it.
    bool firstShowing() const { return m_firstShowing; }
    const std::shared_ptr<tavlocore::TXBaseFigure>& galleryTemplateFigure() const { return m_galleryTemplateFigure; }
    const GalleryFigureClass& galleryFilterFigureClass() const { return m_galleryFilterFigureClass; }
    const GalleryLayoutClass& galleryFilterLayoutClass() const { return m_galleryFilterLayoutClass; }
    const GalleryFigureClass& galleryDisallowedFigureClass() const { return m_galleryDisallowedFigureClass; }
    const QString& keyForStyleGroup() const { return m_keyForStyleGroup; }
    const QString& displayableKeyForStyleGroup() const { return m_displayableKeyForStyleGroup; }
    QSplitter* galleryView() const { return m_galleryView; }
    controls::HVOutlineView* galleryGroupOutlineView() const { return m_galleryGroupOutlineView; }
    controls::HVCollectionView* galleryCollectionView() const { return m_galleryCollectionView; }
    controls::HVSearchField* gallerySearchField() const { return m_gallerySearchField; }
    QFrame* galleryFilterBar() const { return m_galleryFilterBar; }
    QFrame* galleryHintBar() const { return m_galleryHintBar; }
    QLabel* galleryHintField() const { return m_galleryHintField; }
    const tavlocore::TXAssetPointer& drillDownAsset() const { return m_drillDownAsset; }
    GallerySourceNode* galleryGroupTree() const { return m_galleryGroupTree.get(); }
    const GalleryDataItemList& galleryDataItems() const { return m_galleryDataItems; }
    const GalleryDataItemList& galleryAllDataItems() const { return m_galleryAllDataItems; }
    const controls::IndexPathSet& contextMenuIndexPaths() const { return m_contextMenuIndexPaths; }

private:
    // --- page members ---
    bool eventFilter(QObject* watched, QEvent* event) override;
    void applySplitViewRules();
    void measureSourceListRowHeights();
    QString sortMethodKey() const;
    // The group and item matching what the host works on, for the first showing.
    QString preselectedGroupKey(const QStringList& repositories, QString* itemUUID) const;
    QPointer<QWidget> m_galleryItemArea;
    QPointer<QMenu> m_galleryHintMenu;
    QString m_sourceListAutosaveName;
    // --- end of page members ---
    // --- source list members ---
    void registerSourceListCellViews();
    void fillSourceListCell(QWidget* cell, const GallerySourceNode* node) const;
    bool canAddCollection() const;
    bool canRemoveCollection() const;
    bool canSendAllTemplates() const;
    // saveSettings, reloadSourceList, restoreSettings: after a collection
    // or drop change, the same group stays selected.
    void rebuildSourceListKeepingSettings();
    // The library's idea spaces a group row stands for, through the shared cache.
    tavlocore::TXAssetList templatesOrStencilsOfLibraryForNode(const std::shared_ptr<tavlocore::TXAssetLibrary>& library,
                                                               const GallerySourceNode* node) const;
    QPointer<controls::HVOutlineView> m_sourceListCellsRegisteredOn;
    QPointer<QMenu> m_sourceListContextMenu;
    // --- end of source list members ---
    // --- choosing members ---
    // A new untitled project in a window of its own, with its first idea
    // space when asked; null when none could be made.
    ProjectDocument* openNewUntitledProject(bool setUp);
    bool shouldCloseAfterChoosing() const;
    void pasteDrilledFigures(const GalleryDataItemList& items, ProjectController* target);
    void chooseTemplateOrStencil(const GalleryTemplateOrStencilDataItem& item, ProjectController* target);
    void chooseStyle(const GalleryStyleDataItem& item, ProjectController* target);
    void leaveDrillDown();
    // The identifier of the collection selected for a masters theme, or empty.
    QString selectedCollectionTagUUIDForMastersTheme() const;
    // --- end of choosing members ---
    // --- grid members ---
    std::shared_ptr<GalleryGridState> m_gridState;
    GalleryGridState& gridState();
    GalleryDataItemPointer shownGalleryItemAt(int index) const;
    GalleryDataItemList galleryItemsAt(const controls::IndexPathSet& paths) const;
    void refreshChooseButton();
    QString defaultGalleryItemUUID() const;
    void renderMissingPreviewsLater(const tavlocore::TXAssetList& assets);
    void startPreviewRendersLater(const tavlocore::TXAssetList& assets);
    void previewRenderEnded(const tavlocore::TXAssetPointer& asset);
    void writeFiguresToPasteboard(const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>>& figures,
                                  const std::shared_ptr<tavlocore::TXProject>& project,
                                  const tavlocore::TXAssetPointer& stencil, QMimeData& data) const;
    void writeStyleSampleToPasteboard(const GalleryStyleDataItem& item, QMimeData& data) const;
    // --- end of grid members ---
    // --- operations members ---
    ProjectController* hostProjectController() const;
    void refreshAfterItemChange();
    // Runs a modal alert; meanwhile a click beside the host's popover
    // leaves it open, and afterwards it behaves as before.
    int runModalKeepingPopoverOpen(const std::function<int()>& run);
    void copyActionItemsToMasters(bool toMasters);
    void showContextMenuNote(const QString& suppressingKey, const char* message, const char* informativeText);
    // --- end of operations members ---
    // --- mail members ---
    // --- end of mail members ---

    bool m_showingIdeaSpaces = false;
    bool m_firstShowing = false;
    qint32 m_contentOptions = GalleryContentStyles | GalleryContentTemplatesOrStencils;
    qint32 m_searchLocationOptions = 7;
    qint32 m_onCompletionOptions = GalleryCompletionInsert | GalleryCompletionApplyStyle;
    quint32 m_groupCellViewHeight = 0;
    quint32 m_itemCellViewHeight = 0;
    std::shared_ptr<tavlocore::TXBaseFigure> m_galleryTemplateFigure;
    GalleryFigureClass m_galleryFilterFigureClass;
    GalleryLayoutClass m_galleryFilterLayoutClass;
    GalleryFigureClass m_galleryDisallowedFigureClass;
    QString m_keyForStyleGroup;
    QString m_displayableKeyForStyleGroup;
    QPointer<QSplitter> m_galleryView;
    QPointer<controls::HVOutlineView> m_galleryGroupOutlineView;
    QPointer<controls::HVCollectionView> m_galleryCollectionView;
    QPointer<controls::HVSearchField> m_gallerySearchField;
    QPointer<QFrame> m_galleryFilterBar;
    QPointer<QFrame> m_galleryHintBar;
    QPointer<QLabel> m_galleryHintField;
    double m_galleryHintBarHeight = 0;
    tavlocore::TXAssetPointer m_drillDownAsset;
    quint64 m_galleryViewSplitWidth = 0;
    std::unique_ptr<GallerySourceNode> m_galleryGroupTree;
    GalleryDataItemList m_galleryDataItems;
    GalleryDataItemList m_galleryAllDataItems;
    controls::IndexPathSet m_contextMenuIndexPaths;
};

} // namespace project
