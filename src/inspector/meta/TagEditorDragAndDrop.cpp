#include "inspector/meta/TagEditor.h"

#include <QMimeData>
#include <QMenu>
#include <QWidget>

namespace inspector {

// Placeholder bodies until the drag and drop are written.
QMimeData* TagEditor::outlineViewPasteboardWriterForItem(controls::OutlineView*, controls::OutlineItem) { return nullptr; }
Qt::DropAction TagEditor::outlineViewValidateDropProposedItemProposedChildIndex(controls::OutlineView*, const controls::DraggingInfo&, controls::OutlineItem, int) { return Qt::IgnoreAction; }
bool TagEditor::outlineViewAcceptDropItemChildIndex(controls::OutlineView*, const controls::DraggingInfo&, controls::OutlineItem, int) { return false; }

} // namespace inspector
