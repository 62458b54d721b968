// The tag editor's names, colours and properties pane: what the selected
// tag or set shows and takes, saved at once where it lives.
#include "inspector/meta/TagEditor.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/OpenWithApplications.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace inspector {

namespace {

// The setting is stored under this exact text; changing it would lose the user's choice.
const QString kAllowTagEmojiAndImageKey = QStringLiteral("Allow Tag Emoji+Image");
// The desktops' character maps, by their desktop entries.
const QStringList kCharacterMapApplications{QStringLiteral("org.gnome.Characters.desktop"),
                                            QStringLiteral("gucharmap.desktop")};

// Read anew on each call, so a changed setting holds from the next edit on.
bool allowsTagEmojiAndImage()
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(kAllowTagEmojiAndImageKey);
}

// Empty when neither is installed, which the callers take as the reason to disable the palette
// button.
QString installedCharacterMap()
{
    for (const QString& identifier : kCharacterMapApplications)
        if (platform::isApplicationInstalled(identifier))
            return identifier;
    return {};
}

// A sender that is no line edit gives an empty string, which the name methods treat like an
// emptied field: nothing is renamed.
QString trimmedText(const QObject* sender)
{
    auto* field = qobject_cast<const QLineEdit*>(sender);
    return field ? field->text().trimmed() : QString();
}

void setFieldTextColor(QLineEdit* field, const QColor& color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, color);
    field->setPalette(palette);
}

// Wells need a valid colour, so "none" is shown as transparent. The methods that read a well
// reverse this by taking alpha 0 as none.
QColor shownColor(const QColor& color)
{
    return color.isValid() ? color : QColor(Qt::transparent);
}

} // namespace

// Decides how a tag is saved: project keywords go through the asset library, other tags with their
// whole set.
bool TagEditor::isProjectKeyword(const tavlocore::TXAssetTagPointer& tag) const
{
    return tag && m_projectTags.contains(tag);
}

// A tag that is neither a project keyword nor in a set is not saved, as there is no place to write
// it.
void TagEditor::saveTag(const tavlocore::TXAssetTagPointer& tag)
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!tag || !owner)
        return;
    if (isProjectKeyword(tag)) {
        if (const std::shared_ptr<tavlocore::TXAssetLibrary> library = owner->assetLibrary())
            library->updateTag(tag);
    } else if (const tavlocore::TXAssetTagSetPointer set = tag->tagSet()) {
        owner->saveTagSet(set);
    }
}

// Null unless exactly one row is selected and that row is a tag.
tavlocore::TXAssetTagPointer TagEditor::singleSelectedTag() const
{
    const QList<controls::OutlineItem> items = selectedItems();
    return items.size() == 1 ? tagOfItem(items.first()) : nullptr;
}

// Names and colours of the rows

void TagEditor::takeTagSetNameFrom(QObject* sender)
{
    // A field also finishes editing when it loses focus, which a reload can cause. Such an ending
    // is not the user's rename.
    if (m_reloadingTagsOutline)
        return;
    const controls::OutlineItem item = itemOfCellControl(sender);
    const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item);
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    // Refuses what fillTitlesCell makes read-only by kind: the keyword sets and the extracted
    // ones.
    if (!set || !owner || set->isUnnamedTagSet() || isItemExtractedTagOrTagSet(item))
        return;
    const QString name = trimmedText(sender);
    if (name == set->name())
        return;
    // A set keeps a name; an emptied field shows it again.
    if (!name.isEmpty()) {
        set->setName(name);
        owner->saveTagSet(set);
    }
    refreshTagsOutline();
}

void TagEditor::takeTagNameFrom(QObject* sender)
{
    if (m_reloadingTagsOutline)
        return;
    const controls::OutlineItem item = itemOfCellControl(sender);
    const tavlocore::TXAssetTagPointer tag = tagOfItem(item);
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!tag || !owner || isItemExtractedTagOrTagSet(item))
        return;
    const QString name = trimmedText(sender);
    if (name == tag->name())
        return;
    if (!name.isEmpty()) {
        // For a project keyword the library is given the tag and the new name and does the rename.
        // Other tags are renamed here, and then their set is saved.
        if (isProjectKeyword(tag)) {
            if (const std::shared_ptr<tavlocore::TXAssetLibrary> library = owner->assetLibrary())
                library->renameTagToName(tag, name);
        } else if (const tavlocore::TXAssetTagSetPointer set = tag->tagSet()) {
            tag->setName(name);
            owner->saveTagSet(set);
        }
    }
    // Reached with an empty name too, so the row is filled again with the name the tag kept.
    refreshTagsTokens();
    refreshTagsOutline();
}

void TagEditor::takeTagSetColorFrom(QObject* sender)
{
    auto* well = qobject_cast<controls::ColorWell*>(sender);
    const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(itemOfCellControl(sender));
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!well || !set || !owner)
        return;
    set->setColor(well->color().alpha() == 0 ? QColor() : well->color());
    // The row already shows the colour: no reload for this save.
    const bool listening = m_listening;
    listenForTagNotifications(false);
    owner->saveTagSet(set);
    listenForTagNotifications(listening);
}

// The properties pane

void TagEditor::refreshSelectedTagProperties()
{
    const SelectionClasses classes = classifySelectedRows();
    // With nothing selected, count is 0: a set can be added, but adding tags and deleting are off.
    // With two named sets selected, adding a set and deleting are on, while both tag buttons stay
    // off.
    const bool addable = !classes.extractedTagSet && !classes.extractedTag;
    if (m_tagsAddTagSetButton)
        m_tagsAddTagSetButton->setEnabled(addable);
    if (m_tagsAddTagButton)
        m_tagsAddTagButton->setEnabled(addable && classes.count == 1);
    if (m_tagsAddTagsButton)
        m_tagsAddTagsButton->setEnabled(addable && classes.count == 1 && selectedTagSet());
    // Keyword tags may be deleted, but not the keyword sets holding them. One row that may not go
    // disables the button for the whole selection.
    if (m_tagsDeleteButton)
        m_tagsDeleteButton->setEnabled(!classes.extractedTag && !classes.keywordSet && classes.count > 0);
    if (!m_tabOptionsTabView)
        return;

    const QList<controls::OutlineItem> items = selectedItems();
    // The pane describes a single row. With several selected the item is null and the last branch
    // hides the pane.
    const controls::OutlineItem item = items.size() == 1 ? items.first() : nullptr;
    const tavlocore::TXAssetTagPointer tag = tagOfItem(item);
    const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item);
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (tag && !isItemExtractedTagOrTagSet(item) && !isItemInHiddenTagSet(item)) {
        m_tabOptionsTabView->setCurrentIndex(1);
        m_tabOptionsTabView->setVisible(true);
        // Filling the field must not pass for typing: controlTextDidChange would save the tag, and
        // saving comes back here.
        const QSignalBlocker quietField(m_tagsEmojiField);
        m_tagsEmojiColorWell->setColor(shownColor(tag->emojiColor()));
        // Without a colour of its own the emoji is drawn black, as text in the well's transparent
        // colour would be invisible.
        setFieldTextColor(m_tagsEmojiField, tag->emojiColor().isValid() ? tag->emojiColor() : QColor(Qt::black));
        m_tagsEmojiField->setStringValue(tag->emoji());
        m_tagsImageView->setImage(tag->image());
        m_tagsImageView->setEnabled(true);
        // Also turns the button on again after a failed launch in showCharacterPalette switched it
        // off.
        m_tagsCharacterPaletteButton->setEnabled(!installedCharacterMap().isEmpty());
    } else if (set && !set->isUnnamedTagSet()) {
        m_tabOptionsTabView->setCurrentIndex(0);
        m_tabOptionsTabView->setVisible(true);
        const QSignalBlocker quietOnlyOne(m_tabOnlyOneTagCanBeSetCheckbox);
        const QSignalBlocker quietVisible(m_tagSetVisibilityCheckbox);
        m_tabOnlyOneTagCanBeSetCheckbox->setChecked(set->onlyOneTagCanBeSet());
        // The box says visible while the project stores hidden, hence the negation here and in
        // takeTagSetVisibilityFrom. Without a project it is checked.
        m_tagSetVisibilityCheckbox->setChecked(!owner || !owner->isTagSetHidden(set));
    } else {
        m_tabOptionsTabView->setVisible(false);
    }
}

void TagEditor::takeOnlyOneTagCanBeSetFrom(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    const QList<controls::OutlineItem> items = selectedItems();
    // The pane is shown for one selected row, so the last item is that row.
    const tavlocore::TXAssetTagSetPointer set = items.isEmpty() ? nullptr : tagSetOfItem(items.last());
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!box || !set || !owner)
        return;
    set->setOnlyOneTagCanBeSet(box->isChecked());
    owner->saveTagSet(set);
}

void TagEditor::takeTagSetVisibilityFrom(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    const QList<controls::OutlineItem> items = selectedItems();
    const tavlocore::TXAssetTagSetPointer set = items.isEmpty() ? nullptr : tagSetOfItem(items.last());
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!box || !set || !owner || set->isUnnamedTagSet())
        return;
    // Hiding is kept by the project and not in the set, so the set is not saved here.
    owner->setTagSetHidden(set, !box->isChecked());
}

void TagEditor::takeShowHiddenTagSetsFrom(QObject* sender)
{
    // A click on the checkbox has already changed it, but a menu item has not, so it is flipped
    // here. Blocking its signals keeps the flip from calling this method again.
    if (qobject_cast<platform::MenuItem*>(sender) && m_showHiddenTagSetsCheckbox) {
        const QSignalBlocker quiet(m_showHiddenTagSetsCheckbox);
        m_showHiddenTagSetsCheckbox->setChecked(!m_showHiddenTagSetsCheckbox->isChecked());
    }
    updateTags();
}

// The selected tag's emoji, colour and picture

void TagEditor::saveCurrentTag()
{
    const tavlocore::TXAssetTagPointer tag = singleSelectedTag();
    if (!tag || !m_tagsEmojiField || isItemExtractedTagOrTagSet(itemOf(tag)))
        return;
    tag->setEmoji(m_tagsEmojiField->text());
    const QColor color = m_tagsEmojiColorWell->color();
    tag->setEmojiColor(color.alpha() == 0 ? QColor() : color);
    tag->setImage(m_tagsImageView->image());
    saveTag(tag);
    refreshSelectedTagProperties();
}

void TagEditor::takeTagColorFrom(QObject* sender)
{
    auto* well = qobject_cast<controls::ColorWell*>(sender);
    if (!well || !m_tagsEmojiField)
        return;
    setFieldTextColor(m_tagsEmojiField, well->color().alpha() == 0 ? QColor(Qt::black) : well->color());
    saveCurrentTag();
}

void TagEditor::takeTagImageFrom(QObject* sender)
{
    auto* view = qobject_cast<controls::ImageView*>(sender);
    if (!view || !m_tagsEmojiField)
        return;
    if (!view->image().isNull() && !allowsTagEmojiAndImage()) {
        // Clearing the field would otherwise count as typing and save the tag halfway, with the
        // emoji gone but its old colour still in the well.
        const QSignalBlocker quiet(m_tagsEmojiField);
        m_tagsEmojiField->setStringValue(QString());
        m_tagsEmojiColorWell->setColor(QColor(Qt::transparent));
        setFieldTextColor(m_tagsEmojiField, Qt::black);
    }
    saveCurrentTag();
}

// The reverse of takeTagImageFrom: typing an emoji drops the picture unless the setting allows
// both. Emptying the field leaves the picture alone.
void TagEditor::controlTextDidChange(QObject* sender)
{
    if (!m_tagsEmojiField || sender != m_tagsEmojiField)
        return;
    if (!m_tagsEmojiField->text().isEmpty() && !allowsTagEmojiAndImage())
        m_tagsImageView->setImage(QImage());
    saveCurrentTag();
    // Comes after saving, which fills the field again and would lose the selection. With the emoji
    // selected, the next one typed replaces it.
    m_tagsEmojiField->selectAll();
}

void TagEditor::showCharacterPalette(QObject*)
{
    if (!m_tagsEmojiField)
        return;
    m_tagsEmojiField->setFocus(Qt::OtherFocusReason);
    // A character pasted from the map then replaces the current emoji instead of joining it.
    m_tagsEmojiField->selectAll();
    const QString identifier = installedCharacterMap();
    // Off after a failed launch too, until the pane is next filled for a tag.
    if (identifier.isEmpty() || !platform::launchApplicationWithURLs(identifier, {}))
        m_tagsCharacterPaletteButton->setEnabled(false);
}

} // namespace inspector
