#pragma once

#include "controls/lists/CollectionViewProtocols.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVSlider.h"
#include "controls/lists/HVCollectionViewProtocols.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "galleries/projectcenter/ProjectCenterProject.h"
#include "galleries/projectgallery/ProjectGalleryContentView.h"
#include "galleries/projectgallery/ProjectGalleryDataItem.h"
#include "project/GalleryPasteboardTypes.h"
// --- gallery source list includes ---
#include "galleries/projectgallery/ProjectGallerySourceNode.h"

#include <QHash>
#include <QMenu>
// --- end of gallery source list includes ---

#include <QList>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QSplitter>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

// --- gallery grid includes ---
#include <QDateTime>

#include <atomic>
#include <functional>
// --- end of gallery grid includes ---

class QMenu;
class QWidget;

// --- gallery window includes ---
#include <optional>

namespace platform {
class MenuItem;
struct Notification;
} // namespace platform

namespace tavlocore {
class TXRepositoryManager;
}
// --- end of gallery window includes ---

// --- gallery operations includes ---
#include <QDateTime>

#include <optional>

namespace platform {
class Clock;
class MenuItem;
} // namespace platform
namespace hvcore {
class HVRelativeDateFormatter;
}
// --- end of gallery operations includes ---

namespace galleries {

// The project gallery: start a project from a template (create mode) or open
// tracked projects by category (open mode). One controller per entry point,
// kept for the run; frame, source list, grid and item commands each live in
// their own file.
class ProjectGalleryController : public QObject,
                                 public controls::HVOutlineViewDataSource,
                                 public controls::HVOutlineViewDelegate,
                                 public controls::CollectionViewDataSource,
                                 public controls::HVCollectionViewDelegate {
    Q_OBJECT
public:
    static QWidget* newProjectViaProjectGallery();
    static QWidget* newProjectViaProjectGalleryWithSwitchOption();
    static QWidget* openProjectViaProjectGallery();
    static QWidget* openProjectViaProjectGalleryWithSwitchOption();
    // The controllers the entry points made so far (tests and the menus).
    static QList<ProjectGalleryController*> existingControllers();

    ~ProjectGalleryController() override;

    QWidget* window() const;

    // --- gallery window ---
    // The controller of the window in that mode, made at its first call.
    static ProjectGalleryController* controllerForCreatingProjects(bool withSwitchOption);
    static ProjectGalleryController* controllerForOpeningProjects(bool withSwitchOption);
    // Shows the controller's window as an entry point does.
    void showWindow();

    // Builds the window and every outlet; once, from the first entry point.
    void windowDidLoad();
    void setupForCreatingNewProject();
    void setupForOpeningProject();
    void setupSwitchOption();
    void setupSearchLocations(quint64 options);
    void setupUI();
    void readyForDisplay();

    Q_INVOKABLE void choose(QObject* sender);
    Q_INVOKABLE void other(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);
    Q_INVOKABLE void addCollection(QObject* sender);
    Q_INVOKABLE void takeFilterFrom(QObject* sender);
    Q_INVOKABLE void setSortBy(QObject* sender);
    Q_INVOKABLE void setSubtitleBy(QObject* sender);
    Q_INVOKABLE void addPersonalTemplateFolder(QObject* sender);
    Q_INVOKABLE void addProjectCenterCategory(QObject* sender);
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    void openProjects(const QList<ProjectCenterProjectPtr>& projects);
    void openProjectInSeparateWindow(const ProjectCenterProjectPtr& project);
    void refreshEverything();
    void closeWindow();
    void saveSettings();
    void restoreSettings();
    // Null in create mode.
    QMenu* defaultCollectionContextMenu();
    void addSortMenuToMenu(QMenu* menu);
    void addSubtitleMenuToMenu(QMenu* menu);
    void addSortItemsToMenu(QMenu* menu);

    // Text fields whose identifier (object name) ends in "Required" enable
    // their alert's first button while they hold text; the filter refilters.
    void controlTextDidChange(QLineEdit* field);
    // The close button: the window closes after closeWindow.
    bool windowShouldClose();
    // The source list keeps its width when the window resizes.
    bool splitViewShouldAdjustSizeOfSubview(QSplitter* splitView, QWidget* subview) const;
    void projectImageChanged(const platform::Notification& notification);

    // A typed or renamed folder name is one path component: text, no "/",
    // neither "." nor "..".
    static bool isAcceptableFolderName(const QString& name);
    // The user-default key of a per-mode setting: the format's "%@" becomes
    // "Create" or "Open".
    static QString settingsKey(const QString& format, bool creatingProjects);
    // The autosave name of the source list's expanded groups in the mode.
    static QString sourceListAutosaveName(bool creatingProjects);
    // The built-in repository's "Blank" template, which stands for a blank
    // idea space rather than a package to copy.
    static bool isBuiltInBlankTemplate(const QString& path, const tavlocore::TXRepositoryManager& repositories);
    // --- end of gallery window ---

    // --- gallery source list ---
    // Rebuilds the source tree for the mode and reloads the source list;
    // expanded rows stay expanded.
    void reloadSourceList();
    // Drops the tree and shows the source list empty (closing the window).
    void clearSourceList();
    // The cells of the source list; the window calls it before it measures them.
    void registerSourceListCellViews();
    ProjectGallerySourceNode* projectGalleryGroupTree() const { return m_projectGalleryGroupTree.get(); }

    // The repository of the node's group; empty in open mode, for null and
    // for nodes outside the tree.
    QString repositoryForNode(const ProjectGallerySourceNode* node) const;
    // The node of the first selected row; null without one.
    ProjectGallerySourceNode* selectedNodeInSourceList() const;
    QString selectedRepositoryInSourceList() const;
    QString selectedKeyInSourceList() const;
    ProjectGallerySourceNode::Value selectedValueInSourceList() const;
    // The selected row's category when it is one of the registry's visible ones.
    ProjectCenterCategoryPtr selectedListedCategoryInSourceList() const;
    // One of the registry's visible categories (the built-in ones are not).
    static bool isListedCategory(const ProjectCenterCategoryPtr& category);
    // Whether the node is a template folder of the personal repository.
    bool isPersonalTemplateFolderNode(const ProjectGallerySourceNode* node) const;
    // The number beside a row: templates under a folder (counted off the
    // main thread, 0 until known), a category's projects, else 0.
    qint64 counterForItem(const ProjectGallerySourceNode* node) const;
    // Template counts not yet back on the main thread (tests).
    int counterCountsInFlight() const { return m_counterCountsInFlight; }
    // Drop copies and moves not yet done (tests).
    int sourceListTransfersInFlight() const { return m_sourceListTransfersInFlight; }
    // The project packages under the folder, at any depth but never inside a
    // package; hidden entries skipped; the extension as written.
    static qint64 countTemplatesInFolder(const QString& folder);
    // The row's text field after editing: renames a personal template folder
    // or a listed category.
    Q_INVOKABLE void takeCategoryTitleFrom(QObject* sender);

    // Persistent objects of the source list's rows: the node keys.
    QString outlineViewPersistentObjectForItem(controls::OutlineView* outlineView, controls::OutlineItem item) const;
    // The first node of the tree with that key; null when none.
    controls::OutlineItem outlineViewItemForPersistentObject(controls::OutlineView* outlineView,
                                                             const QString& key) const;

    int outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                 controls::OutlineItem item) override;
    bool outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewValidateDropProposedItemProposedChildIndex() const override { return true; }
    Qt::DropAction outlineViewValidateDropProposedItemProposedChildIndex(controls::OutlineView* outlineView,
                                                                         const controls::DraggingInfo& info,
                                                                         controls::OutlineItem item,
                                                                         int index) override;
    bool respondsToOutlineViewAcceptDropItemChildIndex() const override { return true; }
    bool outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView, const controls::DraggingInfo& info,
                                             controls::OutlineItem item, int index) override;

    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outlineView, controls::TableColumn* column,
                                               controls::OutlineItem item) override;
    bool respondsToOutlineViewIsGroupItem() const override { return true; }
    bool outlineViewIsGroupItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldSelectItem() const override { return true; }
    bool outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewHeightOfRowByItem() const override { return true; }
    int outlineViewHeightOfRowByItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldShowOutlineCellForItem() const override { return true; }
    bool outlineViewShouldShowOutlineCellForItem(controls::OutlineView* outlineView,
                                                 controls::OutlineItem item) override;
    bool respondsToOutlineViewSelectionDidChange() const override { return true; }
    void outlineViewSelectionDidChange(controls::OutlineView* outlineView) override;
    bool respondsToOutlineViewRemoveItems() const override { return true; }
    void outlineViewRemoveItems(controls::OutlineView* outlineView, const QList<controls::OutlineItem>& items) override;
    bool respondsToOutlineViewContextMenuForClickedRow() const override { return true; }
    QMenu* outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int row) override;
    // --- end of gallery source list ---

    // --- gallery grid ---
    // Private drag types of the gallery grids.
    static inline const QString& kSourceKeyPasteboardType = project::kSourceKeyPasteboardType;
    static inline const QString& kSourceRepositoryPasteboardType = project::kSourceRepositoryPasteboardType;

    // Rebuilds the items of the selected group, then filters them.
    void reloadImageBrowser();
    // The shown items from the filter field; reloads the grid and the buttons.
    void applyFilterToGalleryDataItems();
    // Cache, else the package's thumbnail, else the generator; off the main thread.
    void getThumbnailImageForItem(const ProjectGalleryDataItemPtr& item);
    // Redraws only the shown grid items of that very record.
    void updateDataItemWithImage(const ProjectGalleryDataItemPtr& item, const QImage& image);
    void refreshImagesForDataItemsWithFileURL(const QUrl& url);
    void activateQuickLook();
    // Choose needs exactly one item in create mode, at least one in open mode.
    void refreshButtons();
    // Picture loads not yet back on the main thread (tests and benchmarks).
    int pictureLoadsInFlight() const { return m_pictureLoadsInFlight; }
    // Template copies of drops onto the grid not yet reported (tests).
    int gridTransfersInFlight() const { return m_gridTransfersInFlight; }

    // The grid's rules, apart from any window.
    struct TemplateFile {
        QString path;
        QString name;
    };
    // The project packages in the folder (all depths, or its own entries
    // only), dotted entries left out, in template order.
    static QList<TemplateFile> templateFilesInFolder(const QString& folder, bool descend);
    // "Blank" first, then case-insensitive.
    static bool templateNameLessThan(const QString& first, const QString& second);
    // The date of a project's most significant task; invalid for none.
    using SignificantDateFunction = std::function<QDateTime(const QUrl&)>;
    // In grid order; each date is read once. No function: the summaries'.
    // A package's dates as the sort read them, so a rebuild reads each once.
    struct ProjectFileDates {
        bool read = false;
        bool found = false;
        QDateTime created;
        QDateTime modified;
    };
    // `fileDates`, when given, gets one entry per returned project, in order.
    static QList<ProjectCenterProjectPtr> sortedProjects(QList<ProjectCenterProjectPtr> projects, quint64 sortBy,
                                                         const SignificantDateFunction& significantDate = {},
                                                         QList<ProjectFileDates>* fileDates = nullptr);
    // The items whose titles hold the trimmed text, ignoring case and diacritics.
    static QList<ProjectGalleryDataItemPtr> dataItemsPassingFilter(const QList<ProjectGalleryDataItemPtr>& items,
                                                                   const QString& filterText);
    // A local file URL whose name ends in the project extension, in any case.
    static bool isProjectFileURL(const QUrl& url);
    // The dragged file URLs that are projects; empty for a pasteboard without file URLs.
    static QList<QUrl> droppedProjectFileURLs(const QMimeData* pasteboard);

    int collectionViewNumberOfItemsInSection(controls::CollectionView* view, int section) override;
    controls::CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* view, const controls::IndexPath& path) override;
    bool respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath() const override { return true; }
    void collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView* view,
                                                                      controls::CollectionViewItemBase* item,
                                                                      const controls::IndexPath& path) override;
    bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* view,
                                                  const controls::IndexPathSet& paths) override;
    bool respondsToCollectionViewDidDeselectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidDeselectItemsAtIndexPaths(controls::CollectionView* view,
                                                    const controls::IndexPathSet& paths) override;
    bool respondsToCollectionViewDidDoubleClick() const override { return true; }
    void collectionViewDidDoubleClick(controls::CollectionView* view) override;
    bool respondsToCollectionViewCanDragItemsAtIndexPathsWithEvent() const override { return true; }
    bool collectionViewCanDragItemsAtIndexPathsWithEvent(controls::CollectionView* view,
                                                         const controls::IndexPathSet& paths,
                                                         const QMouseEvent& event) override;
    bool respondsToCollectionViewPasteboardWriterForItemAtIndexPath() const override { return true; }
    QMimeData* collectionViewPasteboardWriterForItemAtIndexPath(controls::CollectionView* view,
                                                               const controls::IndexPath& path) override;
    bool respondsToCollectionViewValidateDropProposedIndexPathDropOperation() const override { return true; }
    Qt::DropAction collectionViewValidateDropProposedIndexPathDropOperation(
        controls::CollectionView* view, const controls::DraggingInfo& info, controls::IndexPath* proposedPath,
        controls::CollectionViewDropOperation* operation) override;
    bool respondsToCollectionViewAcceptDropIndexPathDropOperation() const override { return true; }
    bool collectionViewAcceptDropIndexPathDropOperation(controls::CollectionView* view,
                                                        const controls::DraggingInfo& info,
                                                        const controls::IndexPath& path,
                                                        controls::CollectionViewDropOperation operation) override;
    bool respondsToCollectionViewHandledKeyDown() const override { return true; }
    bool collectionViewHandledKeyDown(controls::CollectionView* view, QKeyEvent* event) override;
    bool respondsToCollectionViewCustomMenuForEvent() const override { return true; }
    QMenu* collectionViewCustomMenuForEvent(controls::CollectionView* view, const QMouseEvent& event) override;
    // --- end of gallery grid ---

    // --- gallery operations ---
    // The Status subtitle of a task: the start or the due description, by
    // which date is later and whether any work is done; empty without dates.
    // `clock` gives today as milliseconds since the epoch; null: the wall clock.
    static QString statusDescription(const QDateTime& startDate, const QDateTime& dueDate, int percentComplete,
                                     const platform::Clock* clock = nullptr);
    static QString projectDescriptionOfStartDate(const QDateTime& date, const platform::Clock* clock = nullptr);
    static QString projectDescriptionOfDueDate(const QDateTime& date, const platform::Clock* clock = nullptr);
    // The subtitle of an open-mode item by subtitleGalleryBy; never null.
    QString subTitleForProjectURL(const QUrl& url) const;
    // The same with the dates already read (if `dates->read`) and one
    // formatter shared by a whole rebuild.
    QString subTitleForProjectURL(const QUrl& url, const ProjectFileDates* dates,
                                  const hvcore::HVRelativeDateFormatter& formatter) const;
    // The formatter the date subtitles use.
    hvcore::HVRelativeDateFormatter subtitleDateFormatter() const;
    // Today for the subtitles (tests); null restores the wall clock.
    void setSubtitleClock(const platform::Clock* clock) { m_subtitleClock = clock; }

    // Grid menu commands on the selected items.
    Q_INVOKABLE void editSelectedProjectTemplates(QObject* sender);
    Q_INVOKABLE void sendTemplateToFriend(QObject* sender);
    Q_INVOKABLE void sendTemplateToQuenfar(QObject* sender);
    // The sender is the menu item whose represented object is the category's uuid.
    Q_INVOKABLE void toggleCategoryForSelectedProjects(QObject* sender);
    Q_INVOKABLE void revealProjectInFinder(QObject* sender);
    Q_INVOKABLE void displayCategoryFinderTags(QObject* sender);
    Q_INVOKABLE void reapplyCategoryFinderTags(QObject* sender);
    Q_INVOKABLE void addCategoriesFromFinderTags(QObject* sender);
    // The grid's delete keys.
    void deleteSelectedItems();
    // After an accepted drop onto the grid.
    void playDropSound();

    // The command items of the grid's context menu for the current mode and
    // selection, appended to `menu` (create mode: only in the personal
    // repository). Answers whether it added any.
    bool addSelectedItemCommandsToMenu(QMenu* menu);
    // Whether a command of this block can run now; nullopt for other actions.
    std::optional<bool> validateOperationsMenuItem(const platform::MenuItem* item) const;
    // --- end of gallery operations ---

    bool projectGalleryIsCreatingProjects() const { return m_projectGalleryIsCreatingProjects; }
    bool projectGalleryAllowsCreateOpenSwitching() const { return m_projectGalleryAllowsCreateOpenSwitching; }
    quint64 searchLocationOptions() const { return m_searchLocationOptions; }
    quint64 sortGalleryBy() const { return m_sortGalleryBy; }
    quint64 subtitleGalleryBy() const { return m_subtitleGalleryBy; }
    const QList<ProjectGalleryDataItemPtr>& projectGalleryAllDataItems() const { return m_projectGalleryAllDataItems; }
    const QList<ProjectGalleryDataItemPtr>& projectGalleryDataItems() const { return m_projectGalleryDataItems; }

    QSplitter* projectGallerySplitView() const { return m_projectGallerySplitView; }
    controls::HVOutlineView* projectGalleryGroupOutlineView() const { return m_projectGalleryGroupOutlineView; }
    controls::HVCollectionView* projectGalleryCollectionView() const { return m_projectGalleryCollectionView; }
    controls::HVSlider* zoomSlider() const { return m_zoomSlider; }
    QPushButton* chooseButton() const { return m_chooseButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* otherButton() const { return m_otherButton; }
    QPushButton* addTagButton() const { return m_addTagButton; }
    QLineEdit* filterField() const { return m_filterField; }

private:
    ProjectGalleryController();

    // --- gallery window members ---
    // The controller of one entry point: create or open mode, with or without switching.
    static ProjectGalleryController* controllerForMode(bool creating, bool withSwitchOption);
    // The name alert of the add commands; the trimmed name, or none after Cancel.
    std::optional<QString> runNameAlert(const QString& message, const QString& informativeText);
    void locateMissingProject(const ProjectCenterProjectPtr& project);
    // The source list's expanded groups, kept under its autosave name.
    void saveExpandedItems();
    void restoreExpandedItems();
    bool isShowingSelectionMark(const platform::MenuItem& item) const;
    QPointer<QMenu> m_sourceListMenu;
    QPointer<QMenu> m_collectionContextMenu;
    bool m_observingImages = false;
    bool m_observingFinderTagSearch = false;
    // closeWindow runs once even when the close it starts asks again.
    bool m_closingWindow = false;
    // --- end of gallery window members ---

    // --- gallery source list members ---
    ProjectGallerySourceNode* sourceNodeOfItem(controls::OutlineItem item) const;
    void fillSourceListCell(QWidget* cell, const ProjectGallerySourceNode* node);
    void countTemplatesOfFolderNodes();
    void removeSelectedTemplateFolder(const ProjectGallerySourceNode* node);
    void removeSelectedCategory(const ProjectCenterCategoryPtr& category);
    void transferTemplatesIntoFolder(const QList<QUrl>& urls, const QString& folder, bool move);
    QMenu* freshSourceListMenu();

    std::unique_ptr<ProjectGallerySourceNode> m_projectGalleryGroupTree;
    QPointer<controls::HVOutlineView> m_sourceListCellsRegisteredOn;
    // Folder path to its template count, kept across rebuilds so counters
    // do not blink while they are counted again.
    QHash<QString, qint64> m_templateCounts;
    quint64 m_templateCountGeneration = 0;
    int m_counterCountsInFlight = 0;
    int m_sourceListTransfersInFlight = 0;
    std::unique_ptr<QMenu> m_sourceListContextMenu;
    // --- end of gallery source list members ---

    // --- gallery grid members ---
    // Items whose pictures are to be loaded are added to `awaitingPictures`.
    ProjectGalleryDataItemPtr makeProjectDataItem(const ProjectCenterProjectPtr& project,
                                                  QList<ProjectGalleryDataItemPtr>& awaitingPictures,
                                                  const ProjectFileDates* dates,
                                                  const hvcore::HVRelativeDateFormatter& formatter);
    ProjectGalleryDataItemPtr makeTemplateDataItem(const TemplateFile& file,
                                                   QList<ProjectGalleryDataItemPtr>& awaitingPictures);
    void setInitialPictureOfItem(const ProjectGalleryDataItemPtr& item,
                                 QList<ProjectGalleryDataItemPtr>& awaitingPictures);
    void loadPicturesOfItems(const QList<ProjectGalleryDataItemPtr>& items, bool forRebuild);
    // The selected row's category, listed or built in.
    ProjectCenterCategoryPtr selectedCategory() const;
    QList<ProjectGalleryDataItemPtr> selectedGridDataItems() const;
    bool dropIsAllowedHere() const;
    // Off the main thread; failures are reported, a copy plays the sound.
    void copyDroppedTemplatesIntoFolder(const QList<QUrl>& urls, const QString& folder);

    int m_pictureLoadsInFlight = 0;
    int m_gridTransfersInFlight = 0;
    // Bumped by every rebuild; the picture workers read it.
    std::shared_ptr<std::atomic<quint64>> m_pictureGeneration;
    // --- end of gallery grid members ---

    // --- gallery operations members ---
    QList<ProjectCenterProjectPtr> selectedProjects() const;
    void sendTemplateToFriendVsQuenfar(bool toFriend);
    const platform::Clock* m_subtitleClock = nullptr;
    // --- end of gallery operations members ---

    bool m_projectGalleryIsCreatingProjects = false;
    bool m_projectGalleryAllowsCreateOpenSwitching = false;
    quint64 m_searchLocationOptions = 65535;
    quint64 m_sortGalleryBy = 0;
    quint64 m_subtitleGalleryBy = 1;
    quint32 m_groupCellViewHeight = 0;
    quint32 m_itemCellViewHeight = 0;
    QList<ProjectGalleryDataItemPtr> m_projectGalleryAllDataItems;
    QList<ProjectGalleryDataItemPtr> m_projectGalleryDataItems;

    QPointer<ProjectGalleryContentView> m_window;
    QPointer<QSplitter> m_projectGallerySplitView;
    QPointer<controls::HVOutlineView> m_projectGalleryGroupOutlineView;
    QPointer<controls::HVCollectionView> m_projectGalleryCollectionView;
    QPointer<controls::HVSlider> m_zoomSlider;
    QPointer<QPushButton> m_chooseButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_otherButton;
    QPointer<QPushButton> m_addTagButton;
    QPointer<QLineEdit> m_filterField;
};

} // namespace galleries
