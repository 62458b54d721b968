// Drag and drop in the tag outline: tag sets reorder among their own kind,
// tags inside their own set, and image files dropped between a set's tags
// become new tags showing those images.
#include "inspector/meta/TagEditor.h"

#include "controls/lists/DraggingInfo.h"
#include "hvcore/PathHelpers.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace inspector {

namespace {

using tavlocore::TXAssetTag;
using tavlocore::TXAssetTagList;
using tavlocore::TXAssetTagPointer;
using tavlocore::TXAssetTagSetList;
using tavlocore::TXAssetTagSetManager;
using tavlocore::TXAssetTagSetPointer;

TXAssetTagSetManager& globalSets()
{
    return TXAssetTagSetManager::sharedTagSetManager();
}

// A null item and an absent type both give an empty string, so callers test for emptiness alone.
QString stringOf(const QMimeData* item, const QString& type)
{
    return item && item->hasFormat(type) ? QString::fromUtf8(item->data(type)) : QString();
}

// The value of the type on every dragged item that carries it, in order.
QStringList draggedStrings(const controls::DraggingInfo& info, const QString& type)
{
    QStringList strings;
    for (const QMimeData* item : info.pasteboardItems())
        if (const QString value = stringOf(item, type); !value.isEmpty())
            strings.append(value);
    return strings;
}

bool anyItemCarries(const controls::DraggingInfo& info, const QString& type)
{
    // The items are asked first and then the pasteboard as a whole, which may carry the type even
    // when there is no item that does.
    for (const QMimeData* item : info.pasteboardItems())
        if (item && item->hasFormat(type))
            return true;
    return info.draggingPasteboard && info.draggingPasteboard->hasFormat(type);
}

// The dropped files that are plain files on disk.
QStringList droppedFilePaths(const controls::DraggingInfo& info)
{
    QStringList paths;
    if (!info.draggingPasteboard || !info.draggingPasteboard->hasUrls())
        return paths;
    // The order of the URLs is kept. Web addresses, folders and files that do not exist are left
    // out, and a path given twice counts once.
    for (const QUrl& url : info.draggingPasteboard->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

bool isImageFile(const QString& path)
{
    return tavlocore::canReadImageFile(path);
}

// How many of the moved items stand before the index in their list: what
// the drop's index becomes once they are taken out.
template <class List>
int insertionIndexWithout(const List& list, const List& moved, int childIndex)
{
    // In a list A, B, C, D with B moved and a drop at 3, one moved item stands before the drop, so
    // the result is 2: the gap between C and D once B is out. A moved item at or behind the drop
    // does not shift it.
    int before = 0;
    for (int index = 0; index < qMin(childIndex, int(list.size())); ++index)
        if (moved.contains(list.at(index)))
            ++before;
    return childIndex - before;
}

// "RedFlag" reads "Red Flag", "HTMLFile" "HTML File": a word starts at a
// capital after a small letter or a digit, or at the last capital of a run
// that a small letter follows.
QString expandingJoinedCapitalizedWords(const QString& text)
{
    QString expanded;
    expanded.reserve(text.size() + 8);
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        // In "HTMLFile" the T, M and L follow capitals but have no small letter after them; the F
        // follows L and precedes i, so the space goes before it. The first character never gets
        // one, and "Red Flag" gains no second space, because a space is neither small letter,
        // digit nor capital.
        if (index > 0 && character.isUpper()) {
            const QChar previous = text.at(index - 1);
            const bool afterSmall = previous.isLower() || previous.isDigit();
            const bool endsCapitalRun =
                previous.isUpper() && index + 1 < text.size() && text.at(index + 1).isLower();
            if (afterSmall || endsCapitalRun)
                expanded.append(QLatin1Char(' '));
        }
        expanded.append(character);
    }
    return expanded;
}

QString tagNameForImageFile(const QString& path)
{
    QString name = hvcore::fileNameOnly(path);
    // Both separators become spaces before the capitals are looked at: "red-flag_HTMLFile" reads
    // "red flag HTML File".
    name.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    return expandingJoinedCapitalizedWords(name);
}

} // namespace

// Dragging out

QMimeData* TagEditor::outlineViewPasteboardWriterForItem(controls::OutlineView* outlineView,
                                                         controls::OutlineItem item)
{
    if (!m_tagsOutline || outlineView != m_tagsOutline || !item)
        return nullptr;
    if (const TXAssetTagSetPointer set = tagSetOfItem(item)) {
        // Project sets and sets of the Global kind may move; the keyword sets are neither and keep
        // their places. Returning null is what stops a row from being dragged.
        const bool movable = set->isProjectTagSet() || set->kind() == tavlocore::TXAssetTagSetKind::Global;
        if (!movable || isItemExtractedTagOrTagSet(item))
            return nullptr;
        auto* data = new QMimeData;
        data->setData(kPrivateTagSetType, set->uuid().toUtf8());
        return data;
    }
    const TXAssetTagPointer tag = tagOfItem(item);
    // The holder is found by the tag's identity. Keywords of the project and tags of sets that
    // sort themselves are not dragged, as they have no order to be set by hand. The holder's uuid
    // goes along, so validateTagDrop() can compare source and target.
    const TXAssetTagSetPointer holder = tag ? tagSetContainingIdenticalTag(tag) : nullptr;
    if (!holder || holder->isLocalUnnamedTagSet() || holder->areTagsAutoSorted()
        || isItemExtractedTagOrTagSet(itemOf(holder)))
        return nullptr;
    auto* data = new QMimeData;
    data->setData(kPrivateTagType, tag->uuid().toUtf8());
    data->setData(kPrivateTagSourceTagSetType, holder->uuid().toUtf8());
    return data;
}

// Validating

Qt::DropAction TagEditor::outlineViewValidateDropProposedItemProposedChildIndex(controls::OutlineView* outlineView,
                                                                                const controls::DraggingInfo& info,
                                                                                controls::OutlineItem item,
                                                                                int childIndex)
{
    if (!m_tagsOutline || outlineView != m_tagsOutline || !project() || !info.draggingPasteboard)
        return Qt::IgnoreAction;
    // Sets and tags selected together cannot land in one place, so a mixed drag is refused.
    // Anything that carries neither type is treated as files.
    // outlineViewAcceptDropItemChildIndex() must choose in the same way.
    const bool sets = anyItemCarries(info, kPrivateTagSetType);
    const bool tags = anyItemCarries(info, kPrivateTagType);
    if (sets && tags)
        return Qt::IgnoreAction;
    if (sets)
        return validateTagSetDrop(info, item, childIndex);
    if (tags)
        return validateTagDrop(info, item, childIndex);
    return validateFileDrop(info, item, childIndex);
}

Qt::DropAction TagEditor::validateTagSetDrop(const controls::DraggingInfo& info, controls::OutlineItem item,
                                             int childIndex) const
{
    const TXAssetTagSetList& shownSets = tagSets();
    // Tag sets can land just between the top rows: an item would mean inside a set, and a negative
    // index a drop onto a row instead of between two.
    if (item || childIndex < 0 || childIndex > shownSets.size())
        return Qt::IgnoreAction;
    const QStringList uuids = draggedStrings(info, kPrivateTagSetType);
    const TXAssetTagSetPointer first = uuids.isEmpty() ? nullptr : project()->tagSetWithUUID(uuids.first());
    if (first && first->isProjectTagSet()) {
        if (project()->isReadOnly())
            return Qt::IgnoreAction;
        // Project sets stay within their own stretch of rows. If they fill rows 2 to 4, the
        // indexes 2 to 5 are accepted, 5 being the gap behind the last of them.
        int firstRow = -1;
        int lastRow = -1;
        for (int row = 0; row < shownSets.size(); ++row)
            if (shownSets.at(row)->isProjectTagSet()) {
                if (firstRow < 0)
                    firstRow = row;
                lastRow = row;
            }
        if (firstRow < 0 || childIndex < firstRow || childIndex > lastRow + 1)
            return Qt::IgnoreAction;
        return Qt::MoveAction;
    }
    // For global sets just the lower bound is tested here; acceptTagSetDrop() later turns the row
    // into a place in the global list.
    return childIndex >= indexOfFirstRealTagSet() ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropAction TagEditor::validateTagDrop(const controls::DraggingInfo& info, controls::OutlineItem item,
                                          int childIndex) const
{
    const TXAssetTagSetPointer target = tagSetOfItem(item);
    // An index equal to the number of tags is the gap behind the last one, so a set of three tags
    // takes 0 to 3.
    if (!target || childIndex < 0 || childIndex > target->tags().size())
        return Qt::IgnoreAction;
    const QList<const QMimeData*> dragged = info.pasteboardItems();
    QString source;
    // Each dragged item must name its source set, and the same one throughout. A single item
    // without a source, or from a second set, refuses the whole drag.
    for (const QMimeData* each : dragged) {
        const QString named = stringOf(each, kPrivateTagSourceTagSetType);
        if (named.isEmpty() || (!source.isEmpty() && named != source))
            return Qt::IgnoreAction;
        source = named;
    }
    const QString targetUUID =
        target->isLocalUnnamedTagSet() ? tavlocore::kTXAssetTagSetLocalProjectTagSetUUID : target->uuid();
    if (source.isEmpty() || source != targetUUID || target->areTagsAutoSorted() || target->isLocalUnnamedTagSet()
        || !canChangeTagsOf(target))
        return Qt::IgnoreAction;
    return Qt::MoveAction;
}

Qt::DropAction TagEditor::validateFileDrop(const controls::DraggingInfo& info, controls::OutlineItem item,
                                           int childIndex) const
{
    // A drop onto the outline as a whole names no set to take the tags.
    const TXAssetTagSetPointer target = tagSetOfItem(item);
    if (!target || childIndex < 0 || childIndex > target->tags().size())
        return Qt::IgnoreAction;
    // The first shown set takes no image files, even where its tags may otherwise be changed;
    // acceptFileDrop() repeats this test.
    if ((!tagSets().isEmpty() && tagSets().first() == target) || !canChangeTagsOf(target))
        return Qt::IgnoreAction;
    QStringList urls;
    // The pasteboard is used without a null test, since the calling method has already turned away
    // a drag without one.
    for (const QUrl& url : info.draggingPasteboard->urls())
        urls.append(url.toString());
    if (urls.isEmpty())
        return Qt::IgnoreAction;
    // Validation is repeated while the pointer moves, and finding out whether a file is an image
    // means going to the disk. The answer is therefore kept until the list of URLs differs or
    // acceptFileDrop() clears it.
    if (urls != m_lookedAtDropURLs) {
        m_lookedAtDropURLs = urls;
        const QStringList paths = droppedFilePaths(info);
        m_lookedAtDropHasImage = std::any_of(paths.cbegin(), paths.cend(), isImageFile);
    }
    return m_lookedAtDropHasImage ? Qt::CopyAction : Qt::IgnoreAction;
}

// Accepting

bool TagEditor::outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView,
                                                    const controls::DraggingInfo& info, controls::OutlineItem item,
                                                    int childIndex)
{
    if (!m_tagsOutline || outlineView != m_tagsOutline || !project() || !info.draggingPasteboard)
        return false;
    const bool sets = anyItemCarries(info, kPrivateTagSetType);
    const bool tags = anyItemCarries(info, kPrivateTagType);
    if (sets && tags)
        return false;
    if (sets)
        return !item && acceptTagSetDrop(info, childIndex);
    if (tags)
        return acceptTagDrop(info, item, childIndex);
    return acceptFileDrop(info, item, childIndex);
}

bool TagEditor::acceptTagSetDrop(const controls::DraggingInfo& info, int childIndex)
{
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    const TXAssetTagSetList shownSets = tagSets();
    if (childIndex < 0)
        return false;
    // A uuid that no longer leads to a set is dropped, and a repeated one counts once, as a set
    // must not be moved in twice. The kind of the first set decides below for the whole drag.
    TXAssetTagSetList dragged;
    for (const QString& uuid : draggedStrings(info, kPrivateTagSetType))
        if (const TXAssetTagSetPointer set = shown->tagSetWithUUID(uuid); set && !dragged.contains(set))
            dragged.append(set);
    if (dragged.isEmpty())
        return false;
    const int insertion = insertionIndexWithout(shownSets, dragged, qMin(childIndex, int(shownSets.size())));
    const bool showsHidden = m_showHiddenTagSetsCheckbox && m_showHiddenTagSetsCheckbox->isChecked();
    // Sets hidden in this project are not on screen but hold places in
    // their list: the index walks past them.
    const auto countingHidden = [&](const TXAssetTagSetList& list, int index) {
        if (showsHidden)
            return index;
        // The index is counted without the dragged sets, so they are taken out of the copy before
        // the walk. With H hidden and A, B visible in the order H, A, B, index 1 becomes 2 when
        // the walk passes H, then A is passed and it stops before B: still behind one visible set.
        TXAssetTagSetList remaining = list;
        remaining.removeIf([&](const TXAssetTagSetPointer& set) { return dragged.contains(set); });
        for (int position = 0; position < remaining.size() && position != index; ++position)
            if (shown->isTagSetHidden(remaining.at(position)))
                ++index;
        return index;
    };
    if (dragged.first()->isProjectTagSet()) {
        if (shown->isReadOnly())
            return false;
        int firstProjectRow = 0;
        for (int row = 0; row < shownSets.size(); ++row)
            if (shownSets.at(row)->isProjectTagSet()) {
                firstProjectRow = row;
                break;
            }
        // Turns a row of the outline into a place among the project's sets. With project sets in
        // rows 2 to 4, dragging the first to row index 5 gives insertion 4, and 4 less 2 is place
        // 2, the end of the two that remain.
        const int index = countingHidden(shown->projectTagSets(), qMax(0, insertion - firstProjectRow));
        shown->moveProjectTagSetsToIndex(dragged, index);
        shown->saveProjectTagSets();
    } else {
        // The global keywords keep the first place.
        const int start = qMax(1, insertion - int(indexOfFirstRealTagSet()) + 1);
        const int index = countingHidden(globalSets().allTagSets(), start);
        globalSets().moveTagSetsToIndex(dragged, index);
        globalSets().save();
    }
    if (m_tagsOutline)
        m_tagsOutline->deselectAll(nullptr);
    return true;
}

bool TagEditor::acceptTagDrop(const controls::DraggingInfo& info, controls::OutlineItem item, int childIndex)
{
    const TXAssetTagSetPointer target = tagSetOfItem(item);
    if (!target || childIndex < 0 || target->isLocalUnnamedTagSet() || !canChangeTagsOf(target))
        return false;
    // Only the set's own tags: a tag of another set would leave it.
    TXAssetTagList dragged;
    for (const QString& uuid : draggedStrings(info, kPrivateTagType))
        if (const TXAssetTagPointer tag = target->tagWithUUID(uuid); tag && !dragged.contains(tag))
            dragged.append(tag);
    if (dragged.isEmpty())
        return false;
    // The index is worked out from the list as it was before the removal. For a, b, c, d with a
    // dropped at 3, one dragged tag stands before the drop, so a goes back in at 2, which gives b,
    // c, a, d.
    const TXAssetTagList before = target->tags();
    const int index = insertionIndexWithout(before, dragged, qMin(childIndex, int(before.size())));
    target->removeTags(dragged);
    target->insertTagsAtIndex(dragged, index);
    project()->saveTagSet(target);
    if (m_tagsOutline)
        m_tagsOutline->deselectAll(nullptr);
    return true;
}

bool TagEditor::acceptFileDrop(const controls::DraggingInfo& info, controls::OutlineItem item, int childIndex)
{
    // The next drag looks at its files afresh, even the same ones.
    m_lookedAtDropURLs.clear();
    const TXAssetTagSetPointer target = tagSetOfItem(item);
    if (!target || childIndex < 0 || !canChangeTagsOf(target) || (!tagSets().isEmpty() && tagSets().first() == target))
        return false;
    TXAssetTagList made;
    tavlocore::TXImageReadOptions bounded;
    // The size is bounded while reading, so a large photograph need not be held at full size just
    // to serve as a small tag image.
    bounded.fitting = QSize(TXAssetTag::kMaximumImageSide, TXAssetTag::kMaximumImageSide);
    for (const QString& path : droppedFilePaths(info)) {
        const QImage image = tavlocore::readImageFile(path, bounded);
        // One readable image is enough for validation to allow the drop, so files that cannot be
        // read are skipped here, and the drop fails only if no tag could be made.
        if (image.isNull())
            continue;
        if (const TXAssetTagPointer tag = TXAssetTag::assetTagWithNameImage(tagNameForImageFile(path), image))
            made.append(tag);
    }
    if (made.isEmpty())
        return false;
    // The index needs no correction as it does in acceptTagDrop(), since nothing is taken out of
    // the set first. The new tags stand in the order of the dropped files.
    target->insertTagsAtIndex(made, childIndex);
    // Through the project, so that a project set's new tags are kept with it.
    project()->saveTagSet(target);
    if (m_tagsOutline)
        m_tagsOutline->deselectAll(nullptr);
    return true;
}

} // namespace inspector
