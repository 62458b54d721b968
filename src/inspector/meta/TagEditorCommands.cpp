#include "inspector/meta/TagEditor.h"

#include <QMimeData>
#include <QMenu>
#include <QWidget>

namespace inspector {

// Placeholder bodies until the commands are written.
const QString TagEditor::kPrivateTagSetType = QStringLiteral("application/x-tavlo-private-tag-set");
const QString TagEditor::kPrivateTagType = QStringLiteral("application/x-tavlo-private-tag");
const QString TagEditor::kPrivateTagSourceTagSetType = QStringLiteral("application/x-tavlo-private-tag-source-tag-set");

void TagEditor::showTagActionsMenu(QObject*) {}
void TagEditor::buildTagsActionsMenu(QMenu*) {}
void TagEditor::addTagSet(QObject*) {}
void TagEditor::addProjectTagSet(QObject*) {}
void TagEditor::addGlobalTagSet(QObject*) {}
void TagEditor::addTag(QObject*) {}
void TagEditor::addTags(QObject*) {}
void TagEditor::editTagItem(controls::OutlineItem) {}
void TagEditor::editTagItemLater(const QString&) {}
void TagEditor::tagsHandleDoubleClick(QObject*) {}
void TagEditor::sortTagsInSet(QObject*) {}
void TagEditor::sortProjectTagSets(QObject*) {}
void TagEditor::sortGlobalTagSets(QObject*) {}
void TagEditor::importExtractedTagSet(QObject*) {}
void TagEditor::convertLocalTagToGlobalKeyword(QObject*) {}
void TagEditor::moveLocalTagToTagSet(QObject*) {}
void TagEditor::convertProjectTagSetToGlobal(QObject*) {}
void TagEditor::deleteSelectedTagSetOrTag(QObject*) {}
void TagEditor::removeSelectedTagItems() {}
void TagEditor::takeTagSetVisibleFrom(QObject*) {}
void TagEditor::takeTagSetHiddenFrom(QObject*) {}
void TagEditor::setSelectedTagSetsToHidden(bool) {}
bool TagEditor::validateMenuItem(platform::MenuItem* item) { return validateTagsMenuItem(item).value_or(true); }
std::optional<bool> TagEditor::validateTagsMenuItem(platform::MenuItem*) { return std::nullopt; }
void TagEditor::outlineViewRemoveItems(controls::OutlineView*, const QList<controls::OutlineItem>&) {}
QMenu* TagEditor::outlineViewContextMenuForClickedRow(controls::OutlineView*, int) { return nullptr; }
void TagEditor::endNameEditing() {}

} // namespace inspector
