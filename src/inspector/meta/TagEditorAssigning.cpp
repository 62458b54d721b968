#include "inspector/meta/TagEditor.h"

#include <QMimeData>
#include <QMenu>
#include <QWidget>

namespace inspector {

// Placeholder bodies until the assigning are written.
void TagEditor::toggleTag(QObject*) {}
void TagEditor::clearAllTags(QObject*) {}
void TagEditor::refreshTagsTokens() {}
QStringList TagEditor::tokenFieldCompletionsForSubstring(controls::HVTokenField*, const QString&, int, int*) { return {}; }
QVariant TagEditor::tokenFieldRepresentedObjectForEditingString(controls::HVTokenField*, const QString& editingString) { return editingString; }
QString TagEditor::tokenFieldDisplayStringForRepresentedObject(controls::HVTokenField*, const QVariant&) { return {}; }
QString TagEditor::tokenFieldEditingStringForRepresentedObject(controls::HVTokenField*, const QVariant&) { return {}; }
QVariantList TagEditor::tokenFieldShouldAddObjectsAtIndex(controls::HVTokenField*, const QVariantList& objects, int) { return objects; }
bool TagEditor::controlTextShouldEndEditing(controls::HVTokenField*) { return true; }
int TagEditor::writeItems(const char*, const std::function<std::optional<QSet<QString>>(const QSet<QString>&)>&) { return 0; }

} // namespace inspector
