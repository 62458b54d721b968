#include "inspector/meta/TagEditor.h"

#include <QMimeData>
#include <QMenu>
#include <QWidget>

namespace inspector {

// Placeholder bodies until the properties are written.
void TagEditor::refreshSelectedTagProperties() {}
void TagEditor::takeTagSetNameFrom(QObject*) {}
void TagEditor::takeTagNameFrom(QObject*) {}
void TagEditor::takeTagSetColorFrom(QObject*) {}
void TagEditor::takeOnlyOneTagCanBeSetFrom(QObject*) {}
void TagEditor::takeTagSetVisibilityFrom(QObject*) {}
void TagEditor::takeShowHiddenTagSetsFrom(QObject*) {}
void TagEditor::takeTagColorFrom(QObject*) {}
void TagEditor::takeTagImageFrom(QObject*) {}
void TagEditor::controlTextDidChange(QObject*) {}
void TagEditor::showCharacterPalette(QObject*) {}
void TagEditor::saveCurrentTag() {}

} // namespace inspector
