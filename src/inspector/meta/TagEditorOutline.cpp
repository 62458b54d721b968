#include "inspector/meta/TagEditor.h"

#include <QMimeData>
#include <QMenu>
#include <QWidget>

namespace inspector {

// Placeholder bodies until the outline are written.
tavlocore::TXAssetTagSetPointer TagEditor::selectedTagSet() const { return nullptr; }
tavlocore::TXAssetTagPointer TagEditor::tagWithUUID(const QString&) const { return nullptr; }
tavlocore::TXAssetTagSetPointer TagEditor::tagSetContainingIdenticalTag(const tavlocore::TXAssetTagPointer&) const { return nullptr; }
bool TagEditor::isItemExtractedTagOrTagSet(controls::OutlineItem) const { return false; }
bool TagEditor::isItemLocalTagOrTagSet(controls::OutlineItem) const { return false; }
bool TagEditor::isItemGlobalTagOrTagSet(controls::OutlineItem) const { return false; }
Qt::CheckState TagEditor::checkStateForItem(controls::OutlineItem) const { return Qt::Unchecked; }
TagEditor::SelectionClasses TagEditor::classifySelectedRows() const { return {}; }
QList<controls::OutlineItem> TagEditor::selectedItems() const { return {}; }
int TagEditor::outlineViewNumberOfChildrenOfItem(controls::OutlineView*, controls::OutlineItem) { return 0; }
controls::OutlineItem TagEditor::outlineViewChildOfItem(controls::OutlineView*, int, controls::OutlineItem) { return nullptr; }
bool TagEditor::outlineViewIsItemExpandable(controls::OutlineView*, controls::OutlineItem) { return false; }
QWidget* TagEditor::outlineViewViewForTableColumnItem(controls::OutlineView*, controls::TableColumn*, controls::OutlineItem) { return nullptr; }
void TagEditor::outlineViewSelectionDidChange(controls::OutlineView*) {}

} // namespace inspector
