#pragma once

#include "controls/HVImageView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "controls/text/HVTextField.h"
#include "controls/text/HVTokenField.h"
#include "controls/text/HVTokenFieldDelegate.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

namespace platform {
class MenuItem;
class UndoManager;
} // namespace platform

namespace tavlocore {
class TXProject;
} // namespace tavlocore

namespace inspector {

// What a tag editor works on: the figure meta popover gives its figures,
// the organizer item meta popover its items.
class TagEditorHost {
public:
    virtual ~TagEditorHost() = default;

    virtual std::shared_ptr<tavlocore::TXProject> tagEditorProject() const = 0;
    // The items whose tags the boxes and the tokens show and a change
    // writes, by index, with their present tags.
    virtual int tagEditorItemCount() const = 0;
    virtual QSet<QString> tagEditorTagUUIDsOfItem(int index) const = 0;
    // Writes one item's tags (an empty set clears them), with undo.
    virtual void tagEditorSetTagUUIDsOfItem(int index, const QSet<QString>& uuids) = 0;
    virtual platform::UndoManager* tagEditorUndoManager() const = 0;
    // When set, the actions menu ends with the tag display options, sent to
    // this object, which validates them.
    virtual QObject* tagEditorDisplayOptionsTarget() const { return nullptr; }
};

// The Tags page: a token field of the tags every item carries, an outline
// of every tag set with its tags (a box showing which items carry each), a
// properties pane for the selected tag or set, and the commands that add,
// rename, sort, move, hide and delete tags and sets, with drag and drop.
// Tags and sets belong to the project and the shared manager; every change
// to them is saved at once and has no undo, while putting tags on items is
// undone through the host. Expansion, selection and scrolling survive each
// reload by UUID.
class TagEditor : public QObject,
                  public controls::HVOutlineViewDataSource,
                  public controls::HVOutlineViewDelegate,
                  public controls::HVTokenFieldDelegate {
    Q_OBJECT
public:
    // Dragged rows' types.
    static const QString kPrivateTagSetType;
    static const QString kPrivateTagType;
    static const QString kPrivateTagSourceTagSetType;

    explicit TagEditor(TagEditorHost& host, QObject* parent = nullptr);
    ~TagEditor() override;

    // --- page and loading --- (TagEditor.cpp)
    // Builds the page's controls once; the editor keeps pointers to them.
    QWidget* makeTagsPage(QWidget* parent);
    // Loads the sets when none are, listening from then on; then the
    // tokens, the outline and the properties pane.
    void refreshTags();
    // loadTags, then the properties pane.
    void updateTags();
    void loadTags();
    void listenForTagNotifications(bool listen);
    bool isListeningForTagNotifications() const { return m_listening; }
    // Redraws the outline from the present lists, keeping expansion,
    // selection and scroll position.
    void refreshTagsOutline();
    // Stops listening and forgets the sets, so the next project loads its own.
    void projectClosing();
    // The controls a selection without items disables; contents stay.
    void setTagsControlsEnabled(bool enabled);
    std::shared_ptr<tavlocore::TXProject> project() const;

    bool hasLoadedTags() const { return m_tagSets.has_value(); }
    const tavlocore::TXAssetTagSetList& tagSets() const;
    const tavlocore::TXAssetTagList& projectTags() const { return m_projectTags; }
    qint64 indexOfFirstRealTagSet() const { return m_indexOfFirstRealTagSet; }
    const QSet<QString>& tagsAllHaveTagUUIDs() const { return m_tagsAllHaveTagUUIDs; }
    const QSet<QString>& tagsSomeHaveTagUUIDs() const { return m_tagsSomeHaveTagUUIDs; }

    // Outline rows hold the sets and tags themselves.
    static controls::OutlineItem itemOf(const tavlocore::TXAssetTagSetPointer& set) { return set.get(); }
    static controls::OutlineItem itemOf(const tavlocore::TXAssetTagPointer& tag) { return tag.get(); }
    // Null when the item is not a loaded set, or not a loaded tag.
    tavlocore::TXAssetTagSetPointer tagSetOfItem(controls::OutlineItem item) const;
    tavlocore::TXAssetTagPointer tagOfItem(controls::OutlineItem item) const;
    // The persistent form of a row, and back: the UUID, sets searched in
    // order, each set before its tags.
    QString persistentObjectForItem(controls::OutlineItem item) const;
    controls::OutlineItem itemForPersistentObject(const QString& uuid) const;
    // --- end of page and loading ---

    // --- outline and properties --- (TagEditorOutline.cpp, TagEditorProperties.cpp)
    // The selected set, else the set holding the selected tag; null.
    tavlocore::TXAssetTagSetPointer selectedTagSet() const;
    tavlocore::TXAssetTagPointer tagWithUUID(const QString& uuid) const;
    tavlocore::TXAssetTagSetPointer tagSetContainingIdenticalTag(const tavlocore::TXAssetTagPointer& tag) const;
    bool isItemExtractedTagOrTagSet(controls::OutlineItem item) const;
    bool isItemLocalTagOrTagSet(controls::OutlineItem item) const;
    bool isItemGlobalTagOrTagSet(controls::OutlineItem item) const;
    // The box of a row over the shown assets: on, off, or mixed (sets only).
    Qt::CheckState checkStateForItem(controls::OutlineItem item) const;

    // What the selected rows hold, for the buttons and the menus.
    struct SelectionClasses {
        int count = 0;
        bool extractedTagSet = false;
        bool extractedTag = false;
        bool localKeyword = false;
        bool globalKeyword = false;
        bool keywordSet = false;
        bool namedTagSet = false;
    };
    SelectionClasses classifySelectedRows() const;
    QList<controls::OutlineItem> selectedItems() const;

    void refreshSelectedTagProperties();
    Q_INVOKABLE void takeTagSetNameFrom(QObject* sender);
    Q_INVOKABLE void takeTagNameFrom(QObject* sender);
    Q_INVOKABLE void takeTagSetColorFrom(QObject* sender);
    Q_INVOKABLE void takeOnlyOneTagCanBeSetFrom(QObject* sender);
    Q_INVOKABLE void takeTagSetVisibilityFrom(QObject* sender);
    Q_INVOKABLE void takeShowHiddenTagSetsFrom(QObject* sender);
    Q_INVOKABLE void takeTagColorFrom(QObject* sender);
    Q_INVOKABLE void takeTagImageFrom(QObject* sender);
    // The emoji field's text changed.
    Q_INVOKABLE void controlTextDidChange(QObject* sender);
    // The desktop's character map for the emoji field; disabled without one.
    Q_INVOKABLE void showCharacterPalette(QObject* sender);
    void saveCurrentTag();

    // The outline's data source and delegate.
    int outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                 controls::OutlineItem item) override;
    bool outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outlineView, controls::TableColumn* column,
                                               controls::OutlineItem item) override;
    bool respondsToOutlineViewSelectionDidChange() const override { return true; }
    void outlineViewSelectionDidChange(controls::OutlineView* outlineView) override;
    // --- end of outline and properties ---

    // --- assigning --- (TagEditorAssigning.cpp)
    Q_INVOKABLE void toggleTag(QObject* sender);
    Q_INVOKABLE void clearAllTags(QObject* sender);
    void refreshTagsTokens();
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
    // --- end of assigning ---

    // --- commands and drag and drop --- (TagEditorCommands.cpp, TagEditorDragAndDrop.cpp)
    Q_INVOKABLE void showTagActionsMenu(QObject* sender);
    // Replaces the menu's items with the actions menu.
    void buildTagsActionsMenu(QMenu* menu);
    Q_INVOKABLE void addTagSet(QObject* sender);
    Q_INVOKABLE void addProjectTagSet(QObject* sender);
    Q_INVOKABLE void addGlobalTagSet(QObject* sender);
    Q_INVOKABLE void addTag(QObject* sender);
    Q_INVOKABLE void addTags(QObject* sender);
    // Starts editing the item's name in place.
    void editTagItem(controls::OutlineItem item);
    // The same after 0.2 s on the run loop.
    void editTagItemLater(const QString& uuid);
    Q_INVOKABLE void tagsHandleDoubleClick(QObject* sender);
    Q_INVOKABLE void sortTagsInSet(QObject* sender);
    Q_INVOKABLE void sortProjectTagSets(QObject* sender);
    Q_INVOKABLE void sortGlobalTagSets(QObject* sender);
    Q_INVOKABLE void importExtractedTagSet(QObject* sender);
    Q_INVOKABLE void convertLocalTagToGlobalKeyword(QObject* sender);
    // The sender's represented object is the target set's UUID.
    Q_INVOKABLE void moveLocalTagToTagSet(QObject* sender);
    Q_INVOKABLE void convertProjectTagSetToGlobal(QObject* sender);
    Q_INVOKABLE void deleteSelectedTagSetOrTag(QObject* sender);
    void removeSelectedTagItems();
    Q_INVOKABLE void takeTagSetVisibleFrom(QObject* sender);
    Q_INVOKABLE void takeTagSetHiddenFrom(QObject* sender);
    void setSelectedTagSetsToHidden(bool hidden);
    // The menu items this editor targets; their validation.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // The answer for one of the tag commands; nullopt for another item.
    std::optional<bool> validateTagsMenuItem(platform::MenuItem* item);

    bool respondsToOutlineViewRemoveItems() const override { return true; }
    void outlineViewRemoveItems(controls::OutlineView* outlineView, const QList<controls::OutlineItem>& items) override;
    bool respondsToOutlineViewContextMenuForClickedRow() const override { return true; }
    QMenu* outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int row) override;
    bool respondsToOutlineViewPasteboardWriterForItem() const override { return true; }
    QMimeData* outlineViewPasteboardWriterForItem(controls::OutlineView* outlineView,
                                                  controls::OutlineItem item) override;
    bool respondsToOutlineViewValidateDropProposedItemProposedChildIndex() const override { return true; }
    Qt::DropAction outlineViewValidateDropProposedItemProposedChildIndex(controls::OutlineView* outlineView,
                                                                         const controls::DraggingInfo& info,
                                                                         controls::OutlineItem item,
                                                                         int childIndex) override;
    bool respondsToOutlineViewAcceptDropItemChildIndex() const override { return true; }
    bool outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView, const controls::DraggingInfo& info,
                                             controls::OutlineItem item, int childIndex) override;
    // --- end of commands and drag and drop ---

    // The controls.
    controls::HVTokenField* tagsCommonTokenField() const { return m_tagsCommonTokenField; }
    QPushButton* tagsClearAllButton() const { return m_tagsClearAllButton; }
    controls::HVOutlineView* tagsOutline() const { return m_tagsOutline; }
    QStackedWidget* tabOptionsTabView() const { return m_tabOptionsTabView; }
    QCheckBox* tabOnlyOneTagCanBeSetCheckbox() const { return m_tabOnlyOneTagCanBeSetCheckbox; }
    QCheckBox* tagSetVisibilityCheckbox() const { return m_tagSetVisibilityCheckbox; }
    QCheckBox* showHiddenTagSetsCheckbox() const { return m_showHiddenTagSetsCheckbox; }
    controls::HVTextField* tagsEmojiField() const { return m_tagsEmojiField; }
    QPushButton* tagsCharacterPaletteButton() const { return m_tagsCharacterPaletteButton; }
    controls::HVColorWell* tagsEmojiColorWell() const { return m_tagsEmojiColorWell; }
    controls::HVImageView* tagsImageView() const { return m_tagsImageView; }
    QPushButton* tagsAddTagSetButton() const { return m_tagsAddTagSetButton; }
    QPushButton* tagsAddTagButton() const { return m_tagsAddTagButton; }
    QPushButton* tagsAddTagsButton() const { return m_tagsAddTagsButton; }
    QPushButton* tagsDeleteButton() const { return m_tagsDeleteButton; }
    QPushButton* tagsActionsButton() const { return m_tagsActionsButton; }
    // The outline's context menu, filled as it opens.
    QMenu* tagsOutlineMenu() const { return m_tagsOutlineMenu; }

private:
    // --- page and loading members ---
    void rebuildItemIndex();
    struct ViewState {
        QPoint scrollOrigin;
        QStringList selected;
        QStringList expanded;
    };
    ViewState rememberViewState() const;
    void restoreViewState(const ViewState& state);
    static inline const QString kChecksColumn = QStringLiteral("checks");
    static inline const QString kImagesColumn = QStringLiteral("images");
    static inline const QString kTitlesColumn = QStringLiteral("titles");
    // The project the sets were loaded from.
    std::weak_ptr<tavlocore::TXProject> m_loadedProject;
    quint64 m_libraryTagsObserver = 0;
    quint64 m_tagSetManagerObserver = 0;
    // A name typed into a row is taken before the rows are asked again,
    // and not while they are (a cell leaving ends its editing).
    void commitNameEditing();
    void reloadTagsOutlineKeepingViewState(const ViewState& state);
    bool m_reloadingTagsOutline = false;
    // --- end of page and loading members ---

    // --- outline and properties members ---
    void registerTagsCellFactories();
    // The row item of the cell holding the control; null outside the outline.
    controls::OutlineItem itemOfCellControl(const QObject* control) const;
    // Whether the row shows a hidden set or a tag of one.
    bool isItemInHiddenTagSet(controls::OutlineItem item) const;
    // The items' tags, read once per refresh of the boxes.
    const QList<QSet<QString>>& itemsTagUUIDs() const;
    void fillChecksCell(QWidget* cell, controls::OutlineItem item);
    void fillImagesCell(QWidget* cell, controls::OutlineItem item);
    void fillTitlesCell(QWidget* cell, controls::OutlineItem item);
    // Whether the tag is one of the project keywords, saved by the library.
    bool isProjectKeyword(const tavlocore::TXAssetTagPointer& tag) const;
    // Saves the tag where it lives: the library for a keyword, else its set.
    void saveTag(const tavlocore::TXAssetTagPointer& tag);
    // The tag of the only selected row; null for none or more rows.
    tavlocore::TXAssetTagPointer singleSelectedTag() const;
    mutable std::optional<QList<QSet<QString>>> m_itemsTagUUIDs;
    // --- end of outline and properties members ---

    // --- assigning members ---
    // Writes each item's new tags as one step; the number written.
    int writeItems(const char* undoName, const std::function<std::optional<QSet<QString>>(const QSet<QString>&)>& change);
    // --- end of assigning members ---

    // --- commands and drag and drop members ---
    // Ends a name edit in the outline before a command adds rows.
    void endNameEditing();
    // The item of the outline's selected row (the last one selected); null.
    controls::OutlineItem selectedRowItem() const;
    // The project keyword on the selected row; null for any other row.
    tavlocore::TXAssetTagPointer selectedProjectKeyword() const;
    // Whether a row's name may be edited in place.
    bool isItemNameEditable(controls::OutlineItem item) const;
    // Whether the set's tags may change here: never an extracted set's, and
    // those of a set the project keeps only while the project may change.
    bool canChangeTagsOf(const tavlocore::TXAssetTagSetPointer& set) const;
    // Focuses the name field of the row's cell in the column.
    void editCellAtColumnRow(int column, int row, bool select);
    // Asks before a conversion or move; true on the first button.
    static bool confirmIrreversible(const QString& message, const QString& informative, const char* button);
    Qt::DropAction validateTagSetDrop(const controls::DraggingInfo& info, controls::OutlineItem item,
                                      int childIndex) const;
    Qt::DropAction validateTagDrop(const controls::DraggingInfo& info, controls::OutlineItem item,
                                   int childIndex) const;
    Qt::DropAction validateFileDrop(const controls::DraggingInfo& info, controls::OutlineItem item,
                                    int childIndex) const;
    bool acceptTagSetDrop(const controls::DraggingInfo& info, int childIndex);
    bool acceptTagDrop(const controls::DraggingInfo& info, controls::OutlineItem item, int childIndex);
    bool acceptFileDrop(const controls::DraggingInfo& info, controls::OutlineItem item, int childIndex);
    QPointer<QMenu> m_tagsActionsMenu;
    QPointer<QMenu> m_addTagSetMenu;
    // A drag's files are looked at once, not at every move over the rows.
    mutable QStringList m_lookedAtDropURLs;
    mutable bool m_lookedAtDropHasImage = false;
    // --- end of commands and drag and drop members ---

    TagEditorHost& m_host;
    std::optional<tavlocore::TXAssetTagSetList> m_tagSets;
    tavlocore::TXAssetTagList m_projectTags;
    qint64 m_indexOfFirstRealTagSet = 0;
    QSet<QString> m_tagsAllHaveTagUUIDs;
    QSet<QString> m_tagsSomeHaveTagUUIDs;
    // Every loaded set and tag by its row item; keeps them alive until the
    // next reload.
    QHash<controls::OutlineItem, tavlocore::TXAssetTagSetPointer> m_setsByItem;
    QHash<controls::OutlineItem, tavlocore::TXAssetTagPointer> m_tagsByItem;
    bool m_listening = false;
    std::weak_ptr<tavlocore::TXProject> m_listenedProject;

    QPointer<controls::HVTokenField> m_tagsCommonTokenField;
    QPointer<QPushButton> m_tagsClearAllButton;
    QPointer<controls::HVOutlineView> m_tagsOutline;
    QPointer<QStackedWidget> m_tabOptionsTabView;
    QPointer<QCheckBox> m_tabOnlyOneTagCanBeSetCheckbox;
    QPointer<QCheckBox> m_tagSetVisibilityCheckbox;
    QPointer<QCheckBox> m_showHiddenTagSetsCheckbox;
    QPointer<controls::HVTextField> m_tagsEmojiField;
    QPointer<QPushButton> m_tagsCharacterPaletteButton;
    QPointer<controls::HVColorWell> m_tagsEmojiColorWell;
    QPointer<controls::HVImageView> m_tagsImageView;
    QPointer<QPushButton> m_tagsAddTagSetButton;
    QPointer<QPushButton> m_tagsAddTagButton;
    QPointer<QPushButton> m_tagsAddTagsButton;
    QPointer<QPushButton> m_tagsDeleteButton;
    QPointer<QPushButton> m_tagsActionsButton;
    QPointer<QMenu> m_tagsOutlineMenu;
};

} // namespace inspector
