// Putting tags on the host's items and taking them off: the outline's
// boxes, Clear and the token field of the tags every item carries. The
// rules are TXTagAssignment's; each action writes as one undo step.
#include "inspector/meta/TagEditor.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UndoStep.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXTagAssignment.h"

#include <QAbstractButton>

namespace inspector {

// The callback sees one item's present tags and returns the whole new set, or nullopt to leave
// that item alone. The result counts the items really written, so it is 0 when the change fits
// what they already carry. A null undoName leaves the action name as it is.
int TagEditor::writeItems(const char* undoName,
                          const std::function<std::optional<QSet<QString>>(const QSet<QString>&)>& change)
{
    platform::UndoManager* undo = m_host.tagEditorUndoManager();
    int written = 0;
    {
        // A step that changed nothing leaves no step, so nothing else is
        // ever renamed.
        platform::UndoStep step(undo);
        // The count is read once, so writing an item's tags must not add, remove or reorder the
        // host's items.
        const int count = m_host.tagEditorItemCount();
        for (int index = 0; index < count; ++index) {
            const QSet<QString> current = m_host.tagEditorTagUUIDsOfItem(index);
            const std::optional<QSet<QString>> next = change(current);
            // An equal set counts as no change: clearing an item that has no tags writes nothing.
            if (!next || *next == current)
                continue;
            m_host.tagEditorSetTagUUIDsOfItem(index, *next);
            ++written;
        }
        // Named while the step is still in scope, and only after a real write.
        if (undo && undoName && written > 0)
            undo->setActionName(platform::localizedString(undoName));
    }
    // Dropped even when nothing was written, so the next reading of the boxes asks the host again.
    m_itemsTagUUIDs.reset();
    return written;
}

// The sender has to be a button inside an outline cell; any other is ignored. A set's row and a
// tag's row take different paths, but each ends in a single writeItems call.
void TagEditor::toggleTag(QObject* sender)
{
    auto* box = qobject_cast<QAbstractButton*>(sender);
    const controls::OutlineItem item = itemOfCellControl(sender);
    if (!box || !item)
        return;
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item)) {
        // A set's box only ever takes its tags off.
        writeItems("Set Tags", [&set](const QSet<QString>& current) {
            return std::optional(tavlocore::tagUUIDsAfterClearingTagSet(current, set));
        });
    } else if (const tavlocore::TXAssetTagPointer tag = tagOfItem(item)) {
        // The row's parent in the outline decides which set the tag is toggled in; the tag's own
        // set is used only when the parent is no loaded set.
        tavlocore::TXAssetTagSetPointer set = m_tagsOutline ? tagSetOfItem(m_tagsOutline->parentForItem(item)) : nullptr;
        if (!set)
            set = tag->tagSet();
        // Read before the first write, so every item is given the same answer, whatever each
        // carried before.
        const bool on = box->isChecked();
        writeItems("Set Tags", [&](const QSet<QString>& current) {
            return std::optional(tavlocore::tagUUIDsAfterTogglingTag(current, tag, set, on));
        });
    }
    // The tokens show what every item now carries, too.
    refreshTagsTokens();
    refreshTagsOutline();
}

void TagEditor::clearAllTags(QObject*)
{
    // The empty set also takes off tags that have no token, such as those only some items carry.
    writeItems("Clear Tags", [](const QSet<QString>&) { return std::optional(QSet<QString>()); });
    refreshTagsTokens();
    refreshTagsOutline();
}

void TagEditor::refreshTagsTokens()
{
    // Without this reset the sets below would be worked out from tags read before the last change.
    m_itemsTagUUIDs.reset();
    const tavlocore::TXCarriedTags tags = tavlocore::carriedTagsOf(itemsTagUUIDs());
    // Both sets are stored before the field is checked, so they are right even when there is no
    // token field. With items {a, b} and {b, c}, only b can become a token.
    m_tagsAllHaveTagUUIDs = tags.allHave;
    m_tagsSomeHaveTagUUIDs = tags.someHave;
    if (!m_tagsCommonTokenField)
        return;
    // In the outline's order, only tags of the shown sets.
    QVariantList tokens;
    // A UUID found in two sets gives one token, at its first place. One that no loaded set holds
    // gets no token but stays on the items.
    for (const tavlocore::TXAssetTagSetPointer& set : tagSets())
        for (const tavlocore::TXAssetTagPointer& tag : set->tags())
            if (m_tagsAllHaveTagUUIDs.contains(tag->uuid()) && !tokens.contains(tag->uuid()))
                tokens.append(tag->uuid());
    if (tokens != m_tagsCommonTokenField->objectValue())
        m_tagsCommonTokenField->setObjectValue(tokens);
}

QStringList TagEditor::tokenFieldCompletionsForSubstring(controls::HVTokenField* field, const QString& substring,
                                                         int, int* selectedIndex)
{
    // Set ahead of the early return, so the caller gets a defined index on every path.
    if (selectedIndex)
        *selectedIndex = -1;
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!field || field != m_tagsCommonTokenField || !owner)
        return {};
    QStringList names =
        owner->tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(substring, true,
                                                                                                  false, true, false);
    // Tags already in the field are not offered again; the match is on the exact display text.
    for (const QVariant& token : field->objectValue())
        names.removeAll(field->displayStringForObject(token));
    return names;
}

QVariant TagEditor::tokenFieldRepresentedObjectForEditingString(controls::HVTokenField* field,
                                                                const QString& editingString)
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!field || field != m_tagsCommonTokenField || !owner)
        return editingString;
    const tavlocore::TXAssetTagPointer tag = owner->findTagWithFullName(editingString);
    // Text that names no tag stays as the token's object. tokenFieldShouldAddObjectsAtIndex
    // recognises it by its not being a known UUID and makes a tag from it.
    return tag ? QVariant(tag->uuid()) : QVariant(editingString);
}

QString TagEditor::tokenFieldDisplayStringForRepresentedObject(controls::HVTokenField* field, const QVariant& object)
{
    if (!field || field != m_tagsCommonTokenField)
        return {};
    const tavlocore::TXAssetTagPointer tag = tagWithUUID(object.toString());
    // A tag that is found but belongs to no loaded set also gives an empty string.
    return tag && tagSetContainingIdenticalTag(tag) ? tag->metaString() : QString();
}

QString TagEditor::tokenFieldEditingStringForRepresentedObject(controls::HVTokenField* field, const QVariant& object)
{
    if (!field || field != m_tagsCommonTokenField)
        return {};
    const tavlocore::TXAssetTagPointer tag = tagWithUUID(object.toString());
    return tag ? tag->name() : QString();
}

// Sorts the added objects into known UUIDs and typed text, then puts both kinds on every item in
// one write. For the UUID of a and the text "Beach", a goes into tokenTags and "Beach" into typed.
// The objects are returned unchanged, so the typed text stands in the field until
// controlTextShouldEndEditing refreshes the tokens.
QVariantList TagEditor::tokenFieldShouldAddObjectsAtIndex(controls::HVTokenField* field, const QVariantList& objects,
                                                          int)
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!field || field != m_tagsCommonTokenField || !owner)
        return objects;
    QStringList typed;
    for (const QVariant& object : objects)
        if (!tagWithUUID(object.toString()))
            typed.append(object.toString());
    // Making tags saves them, which may reload the lists: the known tokens
    // are looked up afterwards.
    const tavlocore::TXAssetTagList newTags = tavlocore::makeTagsFromTypedTexts(*owner, typed);
    tavlocore::TXAssetTagList tokenTags;
    // Typed text matches no UUID here and is skipped; its tags arrive through newTags.
    for (const QVariant& object : objects)
        if (const tavlocore::TXAssetTagPointer tag = tagWithUUID(object.toString()))
            tokenTags.append(tag);
    if (!tokenTags.isEmpty() || !newTags.isEmpty())
        writeItems(nullptr, [&](const QSet<QString>& current) {
            return std::optional(tavlocore::tagUUIDsAfterAddingTokenTags(current, tokenTags, newTags));
        });
    refreshTagsOutline();
    return objects;
}

// Finds the tokens deleted during editing by comparing the tags last shown with those still in the
// field. Editing is never held back: every path returns true.
bool TagEditor::controlTextShouldEndEditing(controls::HVTokenField* field)
{
    if (!field || field != m_tagsCommonTokenField)
        return true;
    QSet<QString> shown;
    // A UUID without a known tag is left out; its absence from the field would otherwise look like
    // a deletion and take it off the items.
    for (const QString& uuid : std::as_const(m_tagsAllHaveTagUUIDs))
        if (tagWithUUID(uuid))
            shown.insert(uuid);
    QSet<QString> remaining;
    // Tokens still holding typed text match no tag and are passed over.
    for (const QVariant& token : field->objectValue())
        if (const tavlocore::TXAssetTagPointer tag = tagWithUUID(token.toString()))
            remaining.insert(tag->uuid());
    const QSet<QString> removed = tavlocore::tagUUIDsRemovedByTokenEdit(shown, remaining);
    // Only the deleted tags are subtracted, so each item keeps the others it carries. With {a, b}
    // shown and b left in the field, an item with {a, b, c} ends with {b, c}.
    if (!removed.isEmpty())
        writeItems(nullptr, [&removed](const QSet<QString>& current) { return std::optional(current - removed); });
    // Typed names show as the tags they became.
    refreshTagsTokens();
    refreshTagsOutline();
    return true;
}

} // namespace inspector
