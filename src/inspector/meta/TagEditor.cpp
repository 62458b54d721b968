// The tag editor's page: its controls, loading the sets and listening for
// their changes, and the outline's rows coming back by UUID after a reload.
#include "inspector/meta/TagEditor.h"

#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/OneCharacterTextFieldFormatter.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

namespace {

constexpr int kRowHeight = 22;
constexpr int kChecksColumnWidth = 26;
constexpr int kImagesColumnWidth = 46;
constexpr int kImageViewSide = 56;

// One user action of the control sends the editor's action, the control
// as sender.
void connectEditorAction(QObject* control, TagEditor* editor, const char* actionName)
{
    const QString action = QLatin1String(actionName);
    // Controls that implement TargetAction send the action themselves. Returning here keeps a
    // button that also implements it from being connected twice and sending its action twice for
    // one click.
    if (auto* targeted = dynamic_cast<controls::TargetAction*>(control)) {
        targeted->setTarget(editor);
        targeted->setAction(action);
        return;
    }
    // The editor is the connection's context, so a page that outlives it no longer sends anything
    // to it. A control that is neither a TargetAction nor a button is left unconnected.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QObject::connect(button, &QAbstractButton::clicked, editor,
                         [editor, button, action] { platform::sendAction(action, editor, button); });
}

QPushButton* makeButton(QWidget* parent, const char* title, const char* toolTip, const char* objectName)
{
    auto* button = new QPushButton(platform::localizedString(title), parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(platform::localizedString(toolTip));
    // In a dialog, an auto-default button can be pressed by Return typed in a text field; these
    // buttons act on tags, so that is turned off.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TagEditor::TagEditor(TagEditorHost& host, QObject* parent)
    : QObject(parent)
    , m_host(host)
{
}

TagEditor::~TagEditor()
{
    // The notification handlers capture this object, so they go before anything else is taken
    // down.
    listenForTagNotifications(false);
    // The page may outlive the editor (the shelf keeps what it shows).
    if (m_tagsOutline) {
        m_tagsOutline->setDelegate(nullptr);
        m_tagsOutline->setDataSource(nullptr);
    }
    if (m_tagsCommonTokenField)
        m_tagsCommonTokenField->setDelegate(nullptr);
}

// Builds the controls from top to bottom and keeps them in members for the refresh methods. No
// tags are read here: until refreshTags loads them, tagSets() gives an empty list, so the attached
// outline has no sets to show.
QWidget* TagEditor::makeTagsPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("tagsPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* tokens = new QHBoxLayout;
    m_tagsCommonTokenField = new controls::HVTokenField(page);
    m_tagsCommonTokenField->setObjectName(QStringLiteral("tagsCommonTokenField"));
    m_tagsCommonTokenField->setPlaceholderText(platform::localizedString("Tags all items have"));
    m_tagsCommonTokenField->setDelegate(this);
    tokens->addWidget(m_tagsCommonTokenField, 1);
    m_tagsClearAllButton = makeButton(page, "Clear", "Take every tag off", "tagsClearAllButton");
    connectEditorAction(m_tagsClearAllButton, this, "clearAllTags:");
    tokens->addWidget(m_tagsClearAllButton);
    layout->addLayout(tokens);

    m_tagsOutline = new controls::HVOutlineView(page);
    m_tagsOutline->setObjectName(QStringLiteral("tagsOutline"));
    m_tagsOutline->setRowHeight(kRowHeight);
    m_tagsOutline->setMinimumSize(300, kRowHeight * 10);
    m_tagsOutline->setHeaderHidden(true);
    m_tagsOutline->setAllowsMultipleSelection(true);
    auto addColumn = [this](const QString& identifier, int width) {
        auto* column = new controls::TableColumn(identifier);
        column->setWidth(width);
        m_tagsOutline->addTableColumn(column);
    };
    // The order of these calls counts: below, sections 0 and 1 are fixed by index, which must be
    // the checks and the images, and the last section, the titles, stretches.
    addColumn(kChecksColumn, kChecksColumnWidth);
    addColumn(kImagesColumn, kImagesColumnWidth);
    addColumn(kTitlesColumn, 200);
    // The names take the room the box and the symbol leave.
    m_tagsOutline->header()->setStretchLastSection(true);
    m_tagsOutline->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_tagsOutline->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    // The column is looked up by identifier, so it has to be added before this line.
    m_tagsOutline->setOutlineTableColumn(m_tagsOutline->tableColumnWithIdentifier(kTitlesColumn));
    // Rows move within the outline, tags to other sets; pictures come in as files.
    m_tagsOutline->setDraggingSourceOperationMaskForLocal(Qt::MoveAction | Qt::CopyAction, true);
    m_tagsOutline->setDraggingSourceOperationMaskForLocal(Qt::IgnoreAction, false);
    m_tagsOutline->setAcceptDrops(true);
    m_tagsOutline->setTarget(this);
    m_tagsOutline->setDoubleAction(QStringLiteral("tagsHandleDoubleClick:"));
    m_tagsOutlineMenu = new QMenu(m_tagsOutline);
    m_tagsOutlineMenu->setObjectName(QStringLiteral("tagsOutlineMenu"));
    // The cell factories come before the data source and delegate, so the outline can make a cell
    // as soon as it has rows to show.
    registerTagsCellFactories();
    m_tagsOutline->setDataSource(static_cast<controls::HVOutlineViewDataSource*>(this));
    m_tagsOutline->setDelegate(static_cast<controls::HVOutlineViewDelegate*>(this));
    layout->addWidget(m_tagsOutline, 1);

    auto* bar = new QHBoxLayout;
    m_tagsAddTagSetButton = makeButton(page, "Add Set", "Add a tag set", "tagsAddTagSetButton");
    connectEditorAction(m_tagsAddTagSetButton, this, "addTagSet:");
    m_tagsAddTagButton = makeButton(page, "Add Tag", "Add a tag to the selected set", "tagsAddTagButton");
    connectEditorAction(m_tagsAddTagButton, this, "addTag:");
    m_tagsAddTagsButton = makeButton(page, "Add Tags\u2026", "Add several tags to the selected set",
                                     "tagsAddTagsButton");
    connectEditorAction(m_tagsAddTagsButton, this, "addTags:");
    m_tagsDeleteButton = makeButton(page, "Delete", "Delete the selected tags and tag sets", "tagsDeleteButton");
    connectEditorAction(m_tagsDeleteButton, this, "deleteSelectedTagSetOrTag:");
    m_tagsActionsButton = makeButton(page, "\u2026", "Tag Actions", "tagsActionsButton");
    // The width follows the height the style suggests, which keeps the button compact whatever its
    // font: a hint 24 high makes it 32 wide.
    m_tagsActionsButton->setFixedWidth(m_tagsActionsButton->sizeHint().height() + 8);
    connectEditorAction(m_tagsActionsButton, this, "showTagActionsMenu:");
    // The actions button is left out of this loop because it goes behind the stretch, at the far
    // end of the bar.
    for (QPushButton* button : {m_tagsAddTagSetButton.data(), m_tagsAddTagButton.data(), m_tagsAddTagsButton.data(),
                                m_tagsDeleteButton.data()})
        bar->addWidget(button);
    bar->addStretch(1);
    bar->addWidget(m_tagsActionsButton);
    layout->addLayout(bar);

    m_showHiddenTagSetsCheckbox = new QCheckBox(platform::localizedString("Show Hidden Tag Sets"), page);
    m_showHiddenTagSetsCheckbox->setObjectName(QStringLiteral("showHiddenTagSetsCheckbox"));
    connectEditorAction(m_showHiddenTagSetsCheckbox, this, "takeShowHiddenTagSetsFrom:");
    layout->addWidget(m_showHiddenTagSetsCheckbox);

    // Two panes share one place. The order of the addWidget calls gives them their indexes: 0 for
    // the options of a set, 1 for those of a tag.
    m_tabOptionsTabView = new QStackedWidget(page);
    m_tabOptionsTabView->setObjectName(QStringLiteral("tabOptionsTabView"));
    auto* setOptions = new QWidget(m_tabOptionsTabView);
    setOptions->setObjectName(QStringLiteral("tagSetOptionsPage"));
    auto* setLayout = new QVBoxLayout(setOptions);
    setLayout->setContentsMargins(0, 0, 0, 0);
    m_tabOnlyOneTagCanBeSetCheckbox = new QCheckBox(platform::localizedString("Only one tag can be set"), setOptions);
    m_tabOnlyOneTagCanBeSetCheckbox->setObjectName(QStringLiteral("tabOnlyOneTagCanBeSetCheckbox"));
    connectEditorAction(m_tabOnlyOneTagCanBeSetCheckbox, this, "takeOnlyOneTagCanBeSetFrom:");
    m_tagSetVisibilityCheckbox = new QCheckBox(platform::localizedString("Visible"), setOptions);
    m_tagSetVisibilityCheckbox->setObjectName(QStringLiteral("tagSetVisibilityCheckbox"));
    connectEditorAction(m_tagSetVisibilityCheckbox, this, "takeTagSetVisibilityFrom:");
    setLayout->addWidget(m_tabOnlyOneTagCanBeSetCheckbox);
    setLayout->addWidget(m_tagSetVisibilityCheckbox);
    setLayout->addStretch(1);
    m_tabOptionsTabView->addWidget(setOptions);

    auto* tagOptions = new QWidget(m_tabOptionsTabView);
    tagOptions->setObjectName(QStringLiteral("tagOptionsPage"));
    auto* tagLayout = new QHBoxLayout(tagOptions);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    auto* emoji = new QHBoxLayout;
    auto* emojiLabel = new QLabel(platform::localizedString("Emoji:"), tagOptions);
    m_tagsEmojiField = new controls::HVTextField(tagOptions);
    m_tagsEmojiField->setObjectName(QStringLiteral("tagsEmojiField"));
    m_tagsEmojiField->setFormatter(std::make_shared<controls::OneCharacterTextFieldFormatter>());
    m_tagsEmojiField->setMaximumWidth(48);
    m_tagsEmojiField->setAlignment(Qt::AlignCenter);
    emojiLabel->setBuddy(m_tagsEmojiField);
    // What the user types, not what a refresh shows.
    connect(m_tagsEmojiField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(m_tagsEmojiField); });
    m_tagsCharacterPaletteButton = makeButton(tagOptions, "Characters\u2026", "Choose a character for the emoji",
                                              "tagsCharacterPaletteButton");
    connectEditorAction(m_tagsCharacterPaletteButton, this, "showCharacterPalette:");
    m_tagsEmojiColorWell = new controls::HVColorWell(tagOptions);
    m_tagsEmojiColorWell->setObjectName(QStringLiteral("tagsEmojiColorWell"));
    m_tagsEmojiColorWell->setToolTip(platform::localizedString("Emoji colour"));
    m_tagsEmojiColorWell->setAllowClearColor(true);
    m_tagsEmojiColorWell->setFixedSize(44, 24);
    connectEditorAction(m_tagsEmojiColorWell, this, "takeTagColorFrom:");
    emoji->addWidget(emojiLabel);
    emoji->addWidget(m_tagsEmojiField);
    emoji->addWidget(m_tagsEmojiColorWell);
    emoji->addWidget(m_tagsCharacterPaletteButton);
    emoji->addStretch(1);
    tagLayout->addLayout(emoji, 1);
    m_tagsImageView = new controls::HVImageView(tagOptions);
    m_tagsImageView->setObjectName(QStringLiteral("tagsImageView"));
    m_tagsImageView->setToolTip(platform::localizedString("Tag picture"));
    m_tagsImageView->setEditable(true);
    m_tagsImageView->setFixedSize(kImageViewSide, kImageViewSide);
    connectEditorAction(m_tagsImageView, this, "takeTagImageFrom:");
    tagLayout->addWidget(m_tagsImageView);
    m_tabOptionsTabView->addWidget(tagOptions);
    // The pane comes and goes with the selection; its room stays, so the
    // popover need not grow for it.
    QSizePolicy keepsRoom = m_tabOptionsTabView->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_tabOptionsTabView->setSizePolicy(keepsRoom);
    // The pane starts hidden, since nothing is selected in a new page.
    m_tabOptionsTabView->setVisible(false);
    layout->addWidget(m_tabOptionsTabView);
    return page;
}

// The host is asked at each call and the answer is not kept, so it can change between two calls.
// That is why the project that was loaded and the one listened to are remembered separately.
std::shared_ptr<tavlocore::TXProject> TagEditor::project() const
{
    return m_host.tagEditorProject();
}

// Gives the loaded sets, or a shared empty list when nothing is loaded. The reference points into
// the member, so it must not be held across loadTags or projectClosing. Callers cannot tell "not
// loaded" from "loaded but empty" here; for that, test m_tagSets itself.
const tavlocore::TXAssetTagSetList& TagEditor::tagSets() const
{
    static const tavlocore::TXAssetTagSetList none;
    return m_tagSets ? *m_tagSets : none;
}

// Brings the whole page up to date for the current items and project. Going from project A to B,
// the sets of A are dropped and its observers removed, which leaves m_tagSets unset; the next step
// then loads B and listens to it. For an unchanged project the loaded sets are reused, and later
// changes to them arrive by notification.
void TagEditor::refreshTags()
{
    m_itemsTagUUIDs.reset();
    // Another project's sets are not this one's.
    if (m_tagSets && m_loadedProject.lock() != project())
        projectClosing();
    if (!m_tagSets) {
        updateTags();
        listenForTagNotifications(true);
    }
    // Tokens and clearing act on the items, so they need at least one. The outline is not disabled
    // here, as sets and tags can be edited without any item.
    const bool hasItems = m_host.tagEditorItemCount() > 0;
    if (m_tagsCommonTokenField)
        m_tagsCommonTokenField->setEnabled(hasItems);
    if (m_tagsClearAllButton)
        m_tagsClearAllButton->setEnabled(hasItems);
    refreshTagsTokens();
    refreshTagsOutline();
    refreshSelectedTagProperties();
}

// Both notifications end here, as does the first load. The options pane is refreshed after the
// sets, because the tag or set it shows may have changed or gone.
void TagEditor::updateTags()
{
    loadTags();
    refreshSelectedTagProperties();
}

// Reads tags and sets anew from the project and shows them with the same rows open and selected.
// The order of the steps matters: a typed name and the view state are taken while the old rows can
// still be looked up, and the index is rebuilt before the outline asks for the new ones.
void TagEditor::loadTags()
{
    commitNameEditing();
    const ViewState state = rememberViewState();
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = owner ? owner->assetLibrary() : nullptr;
    m_projectTags = library ? library->tags() : tavlocore::TXAssetTagList();
    const bool showHidden = m_showHiddenTagSetsCheckbox && m_showHiddenTagSetsCheckbox->isChecked();
    // Without a project the list is empty but set, so refreshTags does not load again at each
    // call. Once a project appears, it differs from the remembered one and a load follows.
    m_tagSets = !owner ? tavlocore::TXAssetTagSetList() : showHidden ? owner->allTagSets() : owner->allVisibleTagSets();
    m_loadedProject = owner;
    const tavlocore::TXAssetTagSetList extracted = owner ? owner->extractedTagSets() : tavlocore::TXAssetTagSetList();
    m_indexOfFirstRealTagSet = 0;
    // Counts the leading sets that are unnamed, the project's own or extracted, and stops at the
    // first other one. With an unnamed set, the project set, one extracted set and then "Status",
    // the index is 3. If there is no other set, it equals the number of sets.
    for (const tavlocore::TXAssetTagSetPointer& set : *m_tagSets) {
        if (!set->isUnnamedTagSet() && !set->isProjectTagSet() && !extracted.contains(set))
            break;
        ++m_indexOfFirstRealTagSet;
    }
    m_itemsTagUUIDs.reset();
    // The rows the outline still points at stay alive until it has let go.
    const auto keptSets = std::move(m_setsByItem);
    // Both locals live to the end of the method, past the reload. m_tagSets already holds the new
    // list, so these maps may be the last to hold the old sets and tags.
    const auto keptTags = std::move(m_tagsByItem);
    // Clears the two maps just moved from and fills them from the new sets. restoreViewState needs
    // this, as it finds rows by UUID among the new sets.
    rebuildItemIndex();
    reloadTagsOutlineKeepingViewState(state);
}

// Two centres are involved: the project's own reports changed library tags, the default one
// reports changes of the tag set manager. The flag makes repeated calls harmless, so at most one
// pair of observers is registered at a time.
void TagEditor::listenForTagNotifications(bool listen)
{
    if (listen == m_listening)
        return;
    if (!listen) {
        // The project listened to is used, not project(), which may be another by now: a token has
        // to go back to the centre that gave it. If that project is gone, its token is merely
        // forgotten.
        if (const std::shared_ptr<tavlocore::TXProject> listened = m_listenedProject.lock())
            if (platform::NotificationCenter* center = listened->notificationCenter())
                center->removeObserverToken(m_libraryTagsObserver);
        platform::NotificationCenter::defaultCenter().removeObserverToken(m_tagSetManagerObserver);
        m_libraryTagsObserver = 0;
        m_tagSetManagerObserver = 0;
        m_listenedProject.reset();
        m_listening = false;
        return;
    }
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (platform::NotificationCenter* center = owner ? owner->notificationCenter() : nullptr)
        m_libraryTagsObserver = center->addObserver(this, tavlocore::kTXAssetLibraryChangedTags, nullptr,
                                                    [this](const platform::Notification&) { updateTags(); });
    m_tagSetManagerObserver = platform::NotificationCenter::defaultCenter().addObserver(
        this, tavlocore::kTXAssetTagSetManagerModified, nullptr,
        [this](const platform::Notification&) { updateTags(); });
    // Without a project, the default centre is still observed and the editor counts as listening.
    // projectClosing has to end that before a new project's centre can be observed.
    m_listenedProject = owner;
    m_listening = true;
}

void TagEditor::refreshTagsOutline()
{
    m_itemsTagUUIDs.reset();
    if (!m_tagsOutline)
        return;
    // The reload may replace the cell being typed in, so its name is taken first. The view state
    // is read afterwards, so it includes whatever taking the name did to the rows.
    commitNameEditing();
    reloadTagsOutlineKeepingViewState(rememberViewState());
}

// Reloads the rows without reading the sets again. The flag covers the restoring too: a reload
// asked for while rows are being expanded or selected returns at once, and the state of the outer
// call is the one that applies.
void TagEditor::reloadTagsOutlineKeepingViewState(const ViewState& state)
{
    if (!m_tagsOutline || m_reloadingTagsOutline)
        return;
    m_reloadingTagsOutline = true;
    m_tagsOutline->reloadData();
    restoreViewState(state);
    m_reloadingTagsOutline = false;
}

// Takes a name still being typed in the outline, as if the edit had ended. It applies to a focused
// line edit inside the outline whose text the user has changed; the token field and the emoji
// field lie outside it and are left alone.
void TagEditor::commitNameEditing()
{
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!m_tagsOutline || !field || !field->isModified() || !m_tagsOutline->isAncestorOf(field))
        return;
    // Cleared before the name is taken. If taking it changes the tags and a notification leads
    // back here through loadTags, the nested call finds an unmodified field and does not take the
    // name a second time.
    field->setModified(false);
    auto* cell = qobject_cast<controls::TableCellView*>(field->parentWidget());
    if (!cell)
        return;
    // The row's item tells which kind of name was edited. An item in neither map, such as one from
    // rows already replaced, changes nothing.
    if (tagSetOfItem(itemOfCellControl(field)))
        takeTagSetNameFrom(field);
    else if (tagOfItem(itemOfCellControl(field)))
        takeTagNameFrom(field);
}

// Returns the editor to its unloaded state, so that the next refreshTags loads afresh. Listening
// stops first, so that no notification can load the sets again halfway through.
void TagEditor::projectClosing()
{
    listenForTagNotifications(false);
    m_tagSets.reset();
    m_projectTags.clear();
    m_indexOfFirstRealTagSet = 0;
    m_tagsAllHaveTagUUIDs.clear();
    m_tagsSomeHaveTagUUIDs.clear();
    m_itemsTagUUIDs.reset();
    m_loadedProject.reset();
    // The outline lets go of the rows before they go.
    const auto keptSets = std::move(m_setsByItem);
    const auto keptTags = std::move(m_tagsByItem);
    // tagSets() is empty by now, so the outline is reloaded without sets. The empty state expands
    // and selects nothing and scrolls to the origin.
    reloadTagsOutlineKeepingViewState({});
}

// Switches these six controls together; the add and delete buttons and the checkboxes are not
// touched. refreshTags sets the token field and the clear button again by the number of items.
void TagEditor::setTagsControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_tagsCommonTokenField.data(), m_tagsClearAllButton.data(), m_tagsOutline.data(),
             m_tagsActionsButton.data(), m_tagsImageView.data(), m_tagsEmojiColorWell.data()})
        if (control)
            control->setEnabled(enabled);
}

// Gives null for an item that is not a set's row, so it also serves to test the kind of row. The
// item is looked up as a key and not dereferenced.
tavlocore::TXAssetTagSetPointer TagEditor::tagSetOfItem(controls::OutlineItem item) const
{
    return m_setsByItem.value(item);
}

tavlocore::TXAssetTagPointer TagEditor::tagOfItem(controls::OutlineItem item) const
{
    return m_tagsByItem.value(item);
}

// The UUID stands for a row across a reload, when the item itself may belong to an object that has
// been replaced. An unknown item gives an empty string, which rememberViewState leaves out.
QString TagEditor::persistentObjectForItem(controls::OutlineItem item) const
{
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item))
        return set->uuid();
    if (const tavlocore::TXAssetTagPointer tag = tagOfItem(item))
        return tag->uuid();
    return {};
}

// The reverse of persistentObjectForItem, searched through the loaded sets in order, each set
// before its tags; the first match wins. A set or tag that was deleted, or whose set is now
// hidden, gives null.
controls::OutlineItem TagEditor::itemForPersistentObject(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    for (const tavlocore::TXAssetTagSetPointer& set : tagSets()) {
        if (set->uuid() == uuid)
            return itemOf(set);
        for (const tavlocore::TXAssetTagPointer& tag : set->tags())
            if (tag->uuid() == uuid)
                return itemOf(tag);
    }
    return nullptr;
}

void TagEditor::rebuildItemIndex()
{
    m_setsByItem.clear();
    m_tagsByItem.clear();
    for (const tavlocore::TXAssetTagSetPointer& set : tagSets()) {
        m_setsByItem.insert(itemOf(set), set);
        for (const tavlocore::TXAssetTagPointer& tag : set->tags())
            m_tagsByItem.insert(itemOf(tag), tag);
    }
}

// Notes scroll position, selection and open rows by UUID. It needs the item maps of the rows on
// show, so it has to run before they are moved away or rebuilt.
TagEditor::ViewState TagEditor::rememberViewState() const
{
    ViewState state;
    if (!m_tagsOutline)
        return state;
    state.scrollOrigin = QPoint(m_tagsOutline->horizontalScrollBar()->value(),
                                m_tagsOutline->verticalScrollBar()->value());
    for (controls::OutlineItem item : m_tagsOutline->selectedItems()) {
        const QString uuid = persistentObjectForItem(item);
        if (!uuid.isEmpty())
            state.selected.append(uuid);
    }
    const int rows = m_tagsOutline->numberOfRows();
    for (int row = 0; row < rows; ++row) {
        controls::OutlineItem item = m_tagsOutline->itemAtRow(row);
        if (m_tagsOutline->isItemExpanded(item)) {
            const QString uuid = persistentObjectForItem(item);
            if (!uuid.isEmpty())
                state.expanded.append(uuid);
        }
    }
    return state;
}

// The order matters: sets are opened first, because a tag in a closed set has no row to select,
// and the scroll bars come last, because they clamp to their current range. An offset of 300 set
// while the range still ended at 100 would stay at 100.
void TagEditor::restoreViewState(const ViewState& state)
{
    if (!m_tagsOutline)
        return;
    for (const QString& uuid : state.expanded)
        if (controls::OutlineItem item = itemForPersistentObject(uuid))
            m_tagsOutline->expandItem(item);
    // UUIDs that no longer lead to a row drop out. If all of them do, selectItems gets an empty
    // list; if none was remembered, the selection is left as the reload made it.
    if (!state.selected.isEmpty()) {
        QList<controls::OutlineItem> items;
        for (const QString& uuid : state.selected)
            if (controls::OutlineItem item = itemForPersistentObject(uuid))
                items.append(item);
        m_tagsOutline->selectItems(items);
    }
    m_tagsOutline->horizontalScrollBar()->setValue(state.scrollOrigin.x());
    m_tagsOutline->verticalScrollBar()->setValue(state.scrollOrigin.y());
}

} // namespace inspector
