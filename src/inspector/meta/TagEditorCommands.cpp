// The tag editor's commands on tags and tag sets themselves: the actions
// menu, adding, editing names in place, sorting, importing, converting,
// moving, deleting and hiding. TavloCore saves every change at once; none
// has undo, which the alerts of the conversions and deletions say.
#include "inspector/meta/TagEditor.h"

#include "controls/lists/TableCellView.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"
#include "tavlocore/tags/TXTagAssignment.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace inspector {

// Payload types of a drag in the outline, each holding a uuid as UTF-8 text. A dragged tag set
// carries the first alone; a dragged tag carries the second for itself and the third for the set
// it comes from, so that a drop into a different set can be told apart and refused.
const QString TagEditor::kPrivateTagSetType = QStringLiteral("application/x-tavlo-private-tag-set");
const QString TagEditor::kPrivateTagType = QStringLiteral("application/x-tavlo-private-tag");
const QString TagEditor::kPrivateTagSourceTagSetType = QStringLiteral("application/x-tavlo-private-tag-source-tag-set");

namespace {

using tavlocore::TXAssetTag;
using tavlocore::TXAssetTagPointer;
using tavlocore::TXAssetTagSet;
using tavlocore::TXAssetTagSetManager;
using tavlocore::TXAssetTagSetPointer;

// Section headers of the menu carry this tag and are never chosen.
constexpr int kHeadingTag = 999;
constexpr double kEditNameDelay = 0.2;
// Switches editCellAtColumnRow() to the outline's own column editing. Where the key was never set
// it reads as false, and the cell's field gets the focus directly.
const QString kUseEditColumnKey = QStringLiteral("NSOutlineView Use editColumn");

TXAssetTagSetManager& globalSets()
{
    return TXAssetTagSetManager::sharedTagSetManager();
}

QString untitled()
{
    return platform::localizedString("Untitled");
}

// The action is a name kept as text, colon included. validateTagsMenuItem() compares it character
// for character, so a name changed at a call of this helper must change there too; a name it does
// not know leaves the item enabled.
platform::MenuItem* addItem(QMenu* menu, const char* title, const char* action, QObject* target)
{
    return platform::addItemWithTitleActionTarget(menu, platform::localizedString(title), QLatin1String(action),
                                                  target);
}

// The new submenu becomes a child of the menu, which is the sign clearMenu() looks for before it
// deletes one. Tag 0 keeps the item apart from the headings, which are disabled by their tag.
platform::MenuItem* addSubmenu(QMenu* menu, const char* title)
{
    platform::MenuItem* item = platform::addItemWithTitleTag(menu, platform::localizedString(title), 0);
    item->setSubmenu(new QMenu(menu));
    return item;
}

void addHeading(QMenu* menu, const char* title)
{
    platform::addItemWithTitleTag(menu, platform::localizedString(title), kHeadingTag);
}

// Every item goes, and the submenus the menu made.
void clearMenu(QMenu* menu)
{
    // actions() returns a list by value, so taking items out of the menu does not disturb the
    // loop. A submenu with a different parent is left alive; the menu's own would pile up as its
    // children, since the menu is filled anew at each opening.
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu(); submenu && submenu->parent() == menu)
            submenu->deleteLater();
        platform::removeItem(menu, action);
    }
}

// The point (0, height) in the button's own coordinates is its lower left corner, so the menu
// hangs from the button's bottom edge. A null menu or button makes this a no-op.
void popUpUnder(QMenu* menu, QWidget* button)
{
    if (menu && button)
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

// Menus

void TagEditor::showTagActionsMenu(QObject*)
{
    if (!m_tagsActionsButton)
        return;
    // The menu object is made once and belongs to the button. Its items are built again at each
    // call, because they depend on the project and the selected row of that moment.
    if (!m_tagsActionsMenu) {
        m_tagsActionsMenu = new QMenu(m_tagsActionsButton);
        m_tagsActionsMenu->setObjectName(QStringLiteral("tagsActionsMenu"));
    }
    buildTagsActionsMenu(m_tagsActionsMenu);
    popUpUnder(m_tagsActionsMenu, m_tagsActionsButton);
}

// Fills both the button's menu and the outline's context menu. Which items are present is settled
// here, whether they are enabled in validateMenuItem(), so a new command usually needs an entry in
// both places.
void TagEditor::buildTagsActionsMenu(QMenu* menu)
{
    if (!menu)
        return;
    clearMenu(menu);
    addItem(menu, "Add Tag…", "addTag:", this);
    addItem(menu, "Sort Tags In Current Set", "sortTagsInSet:", this);
    platform::addSeparatorItem(menu);
    QMenu* addSet = addSubmenu(menu, "Add Tag Set")->submenu();
    addItem(addSet, "Project Tag Set", "addProjectTagSet:", this);
    addItem(addSet, "Global Tag Set", "addGlobalTagSet:", this);
    addItem(menu, "Sort Project Tag Sets", "sortProjectTagSets:", this);
    addItem(menu, "Sort Global Tag Sets", "sortGlobalTagSets:", this);
    addItem(menu, "Import Extracted Tag Set", "importExtractedTagSet:", this);

    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagSetPointer selectedSet = selectedTagSet();
    // The two selection-dependent groups exclude each other: a project keyword gets its conversion
    // and the move submenus, a row that is itself a project tag set gets the conversion of the
    // set, and other rows get neither.
    if (selectedProjectKeyword() && shown) {
        platform::addSeparatorItem(menu);
        addItem(menu, "Convert To Global Keyword", "convertLocalTagToGlobalKeyword:", this);
        const QString move = QStringLiteral("moveLocalTagToTagSet:");
        const tavlocore::TXAssetTagSetList projectSets = shown->projectTagSets();
        if (!projectSets.isEmpty()) {
            QMenu* into = addSubmenu(menu, "Move To Project Tag Set")->submenu();
            // The item carries the set's uuid, not the set. moveLocalTagToTagSet() looks it up
            // again when the item is chosen, so two sets of the same name stay distinct and a set
            // that has gone is not found.
            for (const TXAssetTagSetPointer& set : projectSets)
                platform::addItemWithTitleActionTargetRepresentedObject(into, set->name(), move, this, set->uuid());
        }
        // Built before its menu item, because the global list may hold nothing besides the unnamed
        // set, which is skipped. An empty submenu is deleted at once: no action would lead to it,
        // so clearMenu() could not find it later.
        auto* intoGlobal = new QMenu(menu);
        for (const TXAssetTagSetPointer& set : globalSets().allTagSets())
            if (!set->isGlobalUnnamedTagSet())
                platform::addItemWithTitleActionTargetRepresentedObject(intoGlobal, set->name(), move, this,
                                                                        set->uuid());
        if (intoGlobal->actions().isEmpty()) {
            delete intoGlobal;
        } else {
            platform::MenuItem* item =
                platform::addItemWithTitleTag(menu, platform::localizedString("Move To Global Tag Set"), 0);
            item->setSubmenu(intoGlobal);
        }
    } else if (selectedSet && selectedSet->isProjectTagSet() && tagSetOfItem(selectedRowItem()) == selectedSet) {
        // selectedTagSet() also answers for a selected tag, with the set around it. The comparison
        // with the row's own set in the condition above keeps this item off tag rows.
        platform::addSeparatorItem(menu);
        addItem(menu, "Convert To Global Tag Set", "convertProjectTagSetToGlobal:", this);
    }

    platform::addSeparatorItem(menu);
    addItem(menu, "Set Selected Tag Sets as Visible", "takeTagSetVisibleFrom:", this);
    addItem(menu, "Set Selected Tag Sets as Hidden", "takeTagSetHiddenFrom:", this);
    addItem(menu, "Show Hidden Tag Sets", "takeShowHiddenTagSetsFrom:", this);

    // The display options are the host's to carry out and to check.
    QObject* display = m_host.tagEditorDisplayOptionsTarget();
    if (!display)
        return;
    platform::addSeparatorItem(menu);
    addHeading(menu, "Tag Capsule Preferences");
    addItem(menu, "Show uncolored tags in gray capsules", "toggleShowTagCapsulesIfNoColorFrom:", display);
    addItem(menu, "Uppercase capsule titles", "toggleUppercaseTagCapsulesFrom:", display);
    addHeading(menu, "Inline Meta Adornment Preferences");
    const char* const inlineChoices[] = {"Don't show adornments for inline tags", "Show emoji/image if set",
                                         "Show emoji/image else tag capsule"};
    // The choices share one action, so the tag tells them apart: 0, 1 or 2, their place in the
    // array. Reordering the array would change what each title stands for.
    for (int tag = 0; tag < int(std::size(inlineChoices)); ++tag)
        addItem(menu, inlineChoices[tag], "takeFlagsShowInlineTagsFrom:", display)->setTag(tag);
    addHeading(menu, "Inline Meta Preferences");
    addItem(menu, "Hide inline tags/resources in rendered text", "toggleHideInlineMetaFrom:", display);
}

// The clicked row is ignored; the menu is built from the selection. An outline other than the tag
// outline gets null and so no menu from here.
QMenu* TagEditor::outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int)
{
    if (!m_tagsOutline || outlineView != m_tagsOutline)
        return nullptr;
    if (!m_tagsOutlineMenu) {
        m_tagsOutlineMenu = new QMenu(m_tagsOutline);
        m_tagsOutlineMenu->setObjectName(QStringLiteral("tagsOutlineMenu"));
    }
    buildTagsActionsMenu(m_tagsOutlineMenu);
    return m_tagsOutlineMenu;
}

// Validation

bool TagEditor::validateMenuItem(platform::MenuItem* item)
{
    if (!item || item->tag() == kHeadingTag)
        return false;
    // No answer means the action is not one of the tag commands, as with the display options that
    // go to the host, and such an item stays enabled.
    return validateTagsMenuItem(item).value_or(true);
}

// Answers in three ways: empty for an action that is not judged here, otherwise enabled or
// disabled. The tests run from coarse to fine: known action, open project, project that may
// change, then the selected rows.
std::optional<bool> TagEditor::validateTagsMenuItem(platform::MenuItem* item)
{
    if (!item)
        return std::nullopt;
    const QString action = item->action();
    const auto is = [&](std::initializer_list<const char*> actions) {
        for (const char* each : actions)
            if (action == QLatin1String(each))
                return true;
        return false;
    };
    // Offered only where they apply; they need a project that may change.
    const bool changesProject = is({"addProjectTagSet:", "convertLocalTagToGlobalKeyword:", "moveLocalTagToTagSet:",
                                    "convertProjectTagSetToGlobal:"});
    // What the selected rows hold decides.
    const bool bySelection = is({"addTag:", "addTags:", "addTagSet:", "sortProjectTagSets:", "sortGlobalTagSets:",
                                 "sortTagsInSet:", "importExtractedTagSet:", "deleteSelectedTagSetOrTag:",
                                 "takeTagSetVisibleFrom:", "takeTagSetHiddenFrom:", "takeShowHiddenTagSetsFrom:"});
    if (!changesProject && !bySelection && !is({"addGlobalTagSet:"}))
        return std::nullopt;
    // Settled ahead of the project test, so the item stays enabled with no project open. Its mark
    // is read from the checkbox each time; the menu keeps no state of its own.
    if (action == QLatin1String("takeShowHiddenTagSetsFrom:")) {
        const bool on = m_showHiddenTagSetsCheckbox && m_showHiddenTagSetsCheckbox->isChecked();
        item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        return true;
    }
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    if (!shown)
        return false;
    // The selection is not looked at for these. Three of them are put in the menu just for a
    // fitting row, and each command checks its own conditions again when it runs.
    if (changesProject)
        return !shown->isReadOnly();
    const SelectionClasses selected = classifySelectedRows();
    const bool extracted = selected.extractedTagSet || selected.extractedTag;
    if (is({"addTag:", "addTags:"})) {
        // A read-only project keeps its own sets as they are.
        TXAssetTagSetPointer target = selectedTagSet();
        // Follows addTag(), which falls back to the first shown set when nothing is selected.
        // addTags() has no such fallback, hence the test of the action.
        if (!target && action == QLatin1String("addTag:") && !tagSets().isEmpty())
            target = tagSets().first();
        return !extracted && (!target || canChangeTagsOf(target));
    }
    if (is({"addTagSet:", "sortGlobalTagSets:"}))
        return !extracted;
    if (is({"sortProjectTagSets:"}))
        return !extracted && !shown->isReadOnly();
    if (is({"sortTagsInSet:"})) {
        const TXAssetTagSetPointer target = selectedTagSet();
        return !selected.extractedTagSet && !selected.localKeyword && !selected.globalKeyword
            && (!target || canChangeTagsOf(target));
    }
    if (is({"importExtractedTagSet:"}))
        return selected.extractedTagSet;
    if (is({"deleteSelectedTagSetOrTag:"}))
        return !selected.extractedTag && !selected.keywordSet && selected.count > 0;
    if (is({"takeTagSetVisibleFrom:", "takeTagSetHiddenFrom:"}))
        return selected.namedTagSet;
    return true;
}

// Rows

controls::OutlineItem TagEditor::selectedRowItem() const
{
    if (!m_tagsOutline)
        return nullptr;
    const int row = m_tagsOutline->selectedRow();
    return row >= 0 ? m_tagsOutline->itemAtRow(row) : nullptr;
}

// The object found in the library must be the very one of the row, not merely share its uuid, so a
// tag that sits in a tag set is not taken for a project keyword. Null without a project, a library
// or a selected tag.
TXAssetTagPointer TagEditor::selectedProjectKeyword() const
{
    const TXAssetTagPointer tag = tagOfItem(selectedRowItem());
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    if (!tag || !shown || !shown->assetLibrary())
        return nullptr;
    return shown->assetLibrary()->findTagWithUUID(tag->uuid()) == tag ? tag : nullptr;
}

// The common gate for changing a set's tags. In a read-only project a global set still passes
// while the project's own sets and keywords do not; an extracted set fails in either case. A null
// set gives false, so callers may pass selectedTagSet() unchecked.
bool TagEditor::canChangeTagsOf(const TXAssetTagSetPointer& set) const
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    if (!set || !shown || isItemExtractedTagOrTagSet(itemOf(set)) || set->isExtractedTagSet())
        return false;
    return set->isGlobalTagSet() || !shown->isReadOnly();
}

// The adding commands call this first: text still being typed into a name must be taken before a
// new item makes the rows load again. A line edit outside the outline keeps its focus.
void TagEditor::endNameEditing()
{
    QWidget* focus = QApplication::focusWidget();
    if (m_tagsOutline && focus && m_tagsOutline->isAncestorOf(focus) && qobject_cast<QLineEdit*>(focus))
        // Leaving the field takes its text through the field's action.
        focus->clearFocus();
}

// Adding tag sets

void TagEditor::addTagSet(QObject*)
{
    if (!m_tagsAddTagSetButton)
        return;
    if (!m_addTagSetMenu) {
        m_addTagSetMenu = new QMenu(m_tagsAddTagSetButton);
        m_addTagSetMenu->setObjectName(QStringLiteral("addTagSetMenu"));
        addItem(m_addTagSetMenu, "Project Tag Set", "addProjectTagSet:", this);
        addItem(m_addTagSetMenu, "Global Tag Set", "addGlobalTagSet:", this);
    }
    popUpUnder(m_addTagSetMenu, m_tagsAddTagSetButton);
}

void TagEditor::addProjectTagSet(QObject*)
{
    endNameEditing();
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    if (!shown || shown->isReadOnly())
        return;
    const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(untitled());
    // Set before the project receives and saves the set. The editor tells project sets from global
    // ones by this flag, for the read-only test as well as for drags.
    set->setProjectTagSet(true);
    shown->addProjectTagSet(set);
    shown->saveProjectTagSets();
    editTagItemLater(set->uuid());
}

void TagEditor::addGlobalTagSet(QObject*)
{
    endNameEditing();
    if (!project())
        return;
    const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(untitled());
    const TXAssetTagSetPointer selected = selectedTagSet();
    // The place in the global list: 1 by default, which leaves place 0 to the global keywords. A
    // selected set held in that list puts the new one right behind it, so a set at 3 gives 4; a
    // selected project set is not held there and leaves the 1.
    int index = 1;
    if (selected && !selected->isLocalUnnamedTagSet()) {
        const int held = globalSets().indexOfTagSet(selected);
        if (held >= 0)
            index = held + 1;
    }
    globalSets().insertTagSetAtIndex(set, index);
    globalSets().save();
    editTagItemLater(set->uuid());
}

// Adding tags

void TagEditor::addTag(QObject*)
{
    endNameEditing();
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    TXAssetTagSetPointer set = selectedTagSet();
    if (!set && !tagSets().isEmpty())
        set = tagSets().first();
    // canChangeTagsOf() refuses a null set too, so past this point the set exists.
    if (!shown || !canChangeTagsOf(set)) {
        QApplication::beep();
        return;
    }
    // A tag inside a collapsed set has no row, and editTagItem() gives up on an item without one,
    // so the set is opened before the new name is due for editing.
    if (m_tagsOutline)
        m_tagsOutline->expandItem(itemOf(set));
    TXAssetTagPointer tag;
    // Project keywords live in the asset library, which makes the tag itself; there is no
    // saveTagSet() for them. The test for a tag before the name is edited covers an empty answer.
    if (set->isLocalUnnamedTagSet()) {
        tag = shown->assetLibrary()->addTagWithName(untitled());
    } else {
        tag = TXAssetTag::assetTagWithNameImage(untitled());
        const TXAssetTagPointer below = tagOfItem(selectedRowItem());
        // The new tag goes right below the selected one: with the selection at index 2 it lands at
        // 3. When the set's own row is selected, or the first set was taken as the fallback, it
        // goes to the top at 0.
        const int at = below && set->containsTag(below) ? set->indexOfTag(below) + 1 : 0;
        set->insertTagAtIndex(tag, at);
        shown->saveTagSet(set);
    }
    if (tag)
        editTagItemLater(tag->uuid());
}

void TagEditor::addTags(QObject*)
{
    endNameEditing();
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagSetPointer set = selectedTagSet();
    if (!shown || !canChangeTagsOf(set)) {
        QApplication::beep();
        return;
    }
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Add Tags"));
    alert.setInformativeText(
        platform::localizedFormat("Enter one or more tags to add to \"%@\", separated by commas.", {set->name()}));
    const int add = alert.addButtonWithTitle(platform::localizedString("Add"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(add, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("addTagsField"));
    field->setPlaceholderText(platform::localizedString("tag one, tag two, tag three"));
    field->setFixedSize(320, 24);
    alert.setAccessoryView(field);
    field->setFocus(Qt::OtherFocusReason);
    if (alert.runModal() != add)
        return;
    const QStringList names = tavlocore::tagNamesFromTypedList(field->text());
    // The alert may have outlived the project.
    if (names.isEmpty() || project() != shown || shown->isClosed())
        return;
    if (m_tagsOutline)
        m_tagsOutline->expandItem(itemOf(set));
    if (set->isLocalUnnamedTagSet()) {
        for (const QString& name : names)
            shown->assetLibrary()->addTagWithName(name);
        return;
    }
    bool added = false;
    for (const QString& name : names) {
        // This also catches repeats within the typed text. For "red, blue, red" the second red
        // meets the first, which has just been added, and is skipped.
        if (set->tagWithName(name))
            continue;
        if (const TXAssetTagPointer tag = TXAssetTag::assetTagWithNameImage(name)) {
            set->addTag(tag);
            added = true;
        }
    }
    // One save serves all the names, and none takes place when the set had each of them already.
    if (added)
        shown->saveTagSet(set);
}

// Names in place

bool TagEditor::isItemNameEditable(controls::OutlineItem item) const
{
    if (!item || isItemExtractedTagOrTagSet(item))
        return false;
    // For a tag there is no set here, so it is editable. The unnamed sets hold the loose keywords,
    // and their titles are not names that could be changed.
    const TXAssetTagSetPointer set = tagSetOfItem(item);
    return !(set && set->isUnnamedTagSet());
}

void TagEditor::editCellAtColumnRow(int column, int row, bool select)
{
    if (!m_tagsOutline || column < 0 || row < 0)
        return;
    if (defaults().boolForKeyWithDefault(kUseEditColumnKey, false)) {
        m_tagsOutline->editColumnRowWithEventSelect(column, row, nullptr, select);
        return;
    }
    // The cell of a row outside the visible part may not exist yet, so the row is scrolled into
    // view and the lookup is told to make the view if needed. A cell without an editable field
    // ends the attempt quietly.
    m_tagsOutline->scrollRowToVisible(row);
    auto* cell = qobject_cast<controls::TableCellView*>(m_tagsOutline->viewAtColumnRowMakeIfNecessary(column, row, true));
    QLineEdit* field = cell ? cell->textField() : nullptr;
    if (!field || field->isReadOnly() || !field->isEnabled())
        return;
    field->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, the first key typed replaces a name such as "Untitled". A
    // double click passes false and leaves the text to be corrected.
    if (select)
        field->selectAll();
}

void TagEditor::editTagItem(controls::OutlineItem item)
{
    if (!m_tagsOutline || !item)
        return;
    const int row = m_tagsOutline->rowForItem(item);
    if (row < 0 || !isItemNameEditable(item))
        return;
    // The false replaces the selection instead of extending it, so the row being edited is the one
    // that the commands act on afterwards.
    m_tagsOutline->selectRowIndexesByExtendingSelection({row}, false);
    editCellAtColumnRow(m_tagsOutline->columnWithIdentifier(kTitlesColumn), row, true);
}

// Carries the uuid because an outline item may not outlast a reload of the rows. An item that has
// gone by then comes back as null, which editTagItem() ignores, and the QPointer covers an editor
// destroyed during the wait.
void TagEditor::editTagItemLater(const QString& uuid)
{
    const QPointer<TagEditor> self(this);
    platform::RunLoop::main().performAfterDelay(
        this, QStringLiteral("editTagItem:"), kEditNameDelay,
        [self, uuid] {
            // The rows were loaded again meanwhile: the item is found anew.
            if (self)
                self->editTagItem(self->itemForPersistentObject(uuid));
        },
        uuid);
}

void TagEditor::tagsHandleDoubleClick(QObject*)
{
    if (!m_tagsOutline)
        return;
    const int row = m_tagsOutline->clickedRow();
    if (row < 0 || !isItemNameEditable(m_tagsOutline->itemAtRow(row)))
        return;
    // A click beside the columns gives a negative column, which editCellAtColumnRow() turns down.
    editCellAtColumnRow(m_tagsOutline->clickedColumn(), row, false);
}

// Sorting and importing

void TagEditor::sortTagsInSet(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagSetPointer set = selectedTagSet();
    // The unnamed sets are excluded on their own account: canChangeTagsOf() would let the global
    // keywords pass.
    if (!shown || !set || set->isUnnamedTagSet() || !canChangeTagsOf(set))
        return;
    set->sortTags();
    shown->saveTagSet(set);
}

void TagEditor::sortProjectTagSets(QObject*)
{
    if (const std::shared_ptr<tavlocore::TXProject> shown = project())
        shown->sortProjectTagSets();
}

void TagEditor::sortGlobalTagSets(QObject*)
{
    if (!project())
        return;
    globalSets().sortTagSets();
    globalSets().save();
}

void TagEditor::importExtractedTagSet(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagSetPointer set = selectedTagSet();
    if (!shown || !set || !isItemExtractedTagOrTagSet(itemOf(set)))
        return;
    globalSets().insertTagSetAtIndex(set, 0);
    globalSets().save();
    // The extracted sets are read again after the set has joined the global list, and updateTags()
    // comes last, so the rows are made from both lists in their new state.
    shown->loadExtractedTagSets();
    updateTags();
}

// Converting and moving

bool TagEditor::confirmIrreversible(const QString& message, const QString& informative, const char* button)
{
    // The action is the first button and Cancel the second, the reverse of the deletion alert, so
    // the two answers must not be mixed up. The alert is modal and events run meanwhile, which is
    // why callers compare the project and look up their object again afterwards.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        message, platform::localizedString(button), platform::localizedString("Cancel"), QString(), informative);
    return alert.runModal() == platform::AlertFirstButtonReturn;
}

void TagEditor::convertLocalTagToGlobalKeyword(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagPointer tag = selectedProjectKeyword();
    if (!shown || !tag || shown->isReadOnly())
        return;
    if (!confirmIrreversible(platform::localizedString("Convert To Global Keyword"),
                             platform::localizedString("This will move the selected tag from the project's local "
                                                       "keywords to the global keywords. This cannot be undone."),
                             "Convert"))
        return;
    // Still a keyword of this project once the alert is answered.
    if (project() != shown || shown->assetLibrary()->findTagWithUUID(tag->uuid()) != tag)
        return;
    // False here, where the deletion passes true: the tag changes its home but is not taken off
    // the items that carry it.
    shown->assetLibrary()->removeTagsRemoveTagAssociations({tag}, false);
    globalSets().globalUnnamedTagSet()->addTag(tag);
    globalSets().save();
    updateTags();
}

void TagEditor::moveLocalTagToTagSet(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagPointer tag = selectedProjectKeyword();
    if (!item || !shown || !tag || shown->isReadOnly())
        return;
    // Both submenus lead here, so the uuid may name a project set or a global one. A set that has
    // gone since the menu was built gives null, and canChangeTagsOf() keeps extracted sets out.
    const TXAssetTagSetPointer target = shown->tagSetWithUUID(item->representedObject().toString());
    if (!target || target->isUnnamedTagSet() || !canChangeTagsOf(target))
        return;
    if (!confirmIrreversible(
            platform::localizedString("Move Tag"),
            platform::localizedFormat("This will move the selected tag to the \"%@\" tag set. This cannot be undone.",
                                      {target->name()}),
            "Move"))
        return;
    if (project() != shown || shown->assetLibrary()->findTagWithUUID(tag->uuid()) != tag)
        return;
    shown->assetLibrary()->removeTagsRemoveTagAssociations({tag}, false);
    target->addTag(tag);
    shown->saveTagSet(target);
    updateTags();
}

void TagEditor::convertProjectTagSetToGlobal(QObject*)
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagSetPointer set = selectedTagSet();
    if (!shown || !set || !set->isProjectTagSet() || shown->isReadOnly())
        return;
    if (!confirmIrreversible(
            platform::localizedString("Convert To Global Tag Set"),
            platform::localizedFormat("This will convert \"%@\" from a project tag set to a global tag set. This "
                                      "cannot be undone.",
                                      {set->name()}),
            "Convert"))
        return;
    // The pointer keeps the set alive even after the project has dropped it, so being listed in
    // the project is what counts once the alert is answered.
    if (project() != shown || !shown->projectTagSets().contains(set))
        return;
    // The order matters: the set leaves the project and that is saved, then the flag is cleared,
    // then the global list takes the set and is saved. Thus neither save sees it in both lists or
    // with the wrong flag. Index 1 leaves the first place to the global keywords.
    shown->deleteProjectTagSet(set);
    shown->saveProjectTagSets();
    set->setProjectTagSet(false);
    globalSets().insertTagSetAtIndex(set, 1);
    globalSets().save();
    updateTags();
}

// Deleting

void TagEditor::deleteSelectedTagSetOrTag(QObject*)
{
    if (!project())
        return;
    const SelectionClasses selected = classifySelectedRows();
    // Tested here as well as in the menu validation, because the outline's own request to remove
    // rows arrives through outlineViewRemoveItems() without passing a menu.
    if (selected.count == 0 || selected.extractedTag || selected.keywordSet)
        return;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Tags"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(),
        platform::localizedString("Are you sure you wish to permanently delete the selected items? You cannot undo "
                                  "this operation."));
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    // Cancel is the first button and answers to Escape. Nothing but the second button's answer
    // deletes.
    if (alert.runModal() == platform::AlertSecondButtonReturn)
        removeSelectedTagItems();
}

void TagEditor::outlineViewRemoveItems(controls::OutlineView* outlineView, const QList<controls::OutlineItem>&)
{
    if (m_tagsOutline && outlineView == m_tagsOutline)
        deleteSelectedTagSetOrTag(m_tagsOutline);
}

void TagEditor::removeSelectedTagItems()
{
    // Runs after the alert, so project and selection are read anew instead of being handed over
    // from before it.
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    if (!shown)
        return;
    // Identifiers first: each removal below reloads the rows.
    QStringList setUUIDs;
    QStringList tagUUIDs;
    for (controls::OutlineItem item : selectedItems()) {
        if (const TXAssetTagSetPointer set = tagSetOfItem(item)) {
            if (set->isUnnamedTagSet())
                continue;
            setUUIDs.append(set->uuid());
            // The tags of a chosen set are listed with it, so they pass through the second loop
            // too. A tag selected along with its set is listed twice; the list is not cleared of
            // duplicates, and lookups that find nothing are passed over.
            for (const TXAssetTagPointer& tag : set->tags())
                tagUUIDs.append(tag->uuid());
        } else if (const TXAssetTagPointer tag = tagOfItem(item)) {
            tagUUIDs.append(tag->uuid());
        }
    }
    bool globalChanged = false;
    bool projectChanged = false;
    const auto withUUID = [](const tavlocore::TXAssetTagSetList& sets, const QString& uuid) -> TXAssetTagSetPointer {
        for (const TXAssetTagSetPointer& set : sets)
            if (set->uuid() == uuid)
                return set;
        return nullptr;
    };
    for (const QString& uuid : setUUIDs) {
        // A uuid is sought among the project's sets, then the extracted ones, then the global
        // ones, and the first match is taken. Removing an extracted set raises neither flag, so it
        // causes none of the saves below.
        if (const TXAssetTagSetPointer set = withUUID(shown->projectTagSets(), uuid)) {
            shown->deleteProjectTagSet(set);
            projectChanged = true;
        } else if (const TXAssetTagSetPointer extracted = withUUID(shown->extractedTagSets(), uuid)) {
            shown->deleteExtractedTagSet(extracted);
        } else if (const TXAssetTagSetPointer global = globalSets().tagSetWithUUID(uuid)) {
            // The call stands to the left of the || so that it runs even when an earlier deletion
            // has already set the flag; the other way round, the second global set would stay.
            globalChanged = globalSets().deleteTagSet(global) || globalChanged;
        }
    }
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = shown->assetLibrary();
    for (const QString& uuid : tagUUIDs) {
        // Keywords are tried before the sets. The library carries out this removal, and neither
        // flag is raised for it.
        if (const TXAssetTagPointer keyword = library->findTagWithUUID(uuid)) {
            // A project keyword leaves every item and figure too.
            library->removeTagRemoveTagAssociations(keyword, true);
            continue;
        }
        bool removed = false;
        for (const TXAssetTagSetPointer& set : shown->projectTagSets())
            if (const TXAssetTagPointer tag = set->tagWithUUID(uuid)) {
                set->removeTag(tag);
                projectChanged = removed = true;
                break;
            }
        if (removed)
            continue;
        if (const TXAssetTagSetPointer set = globalSets().tagSetWithTagUUID(uuid))
            if (const TXAssetTagPointer tag = set->tagWithUUID(uuid)) {
                set->removeTag(tag);
                globalChanged = true;
            }
    }
    // Each list is saved at most once, after the last removal, however many rows were selected.
    if (globalChanged)
        globalSets().save();
    if (projectChanged)
        shown->saveProjectTagSets();
    if (m_tagsOutline)
        m_tagsOutline->deselectAll(nullptr);
}

// Hiding and showing

void TagEditor::takeTagSetVisibleFrom(QObject*)
{
    setSelectedTagSetsToHidden(false);
}

void TagEditor::takeTagSetHiddenFrom(QObject*)
{
    setSelectedTagSetsToHidden(true);
}

void TagEditor::setSelectedTagSetsToHidden(bool hidden)
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    if (!shown)
        return;
    // Each change reloads the rows, so the sets are taken first.
    tavlocore::TXAssetTagSetList sets;
    // Tag rows are passed over, so selecting a tag does not hide the set around it, and the
    // unnamed sets cannot be hidden at all.
    for (controls::OutlineItem item : selectedItems())
        if (const TXAssetTagSetPointer set = tagSetOfItem(item); set && !set->isUnnamedTagSet())
            sets.append(set);
    // Hiding is recorded by the project, for global sets as well, so the set itself is not changed
    // and needs no save here.
    for (const TXAssetTagSetPointer& set : sets)
        shown->setTagSetHidden(set, hidden);
}

} // namespace inspector
