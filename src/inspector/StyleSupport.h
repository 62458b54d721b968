#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

class QComboBox;

namespace platform {
class UndoManager;
}

namespace tavlocore {
class TXProject;
class TXStyleable;
} // namespace tavlocore

namespace inspector {

// What takes styles among the inspected objects: figures and idea spaces.
tavlocore::TXStyleable* styleableOfInspectedObject(const QVariant& object);

// Refills the pop-up: item 0 the title (kept), item 1 a separator, then the
// group's named styles (bundled, personal, the project's masters), each
// carrying its style UUID as data.
void fillPopUpButtonWithStylesInGroupIncludeMastersInProject(QComboBox* popUp, const QString& group,
                                                              const tavlocore::TXProject* project);
// Shows `title` in item 0 (made when the pop-up has none) and selects the
// item of the style `uuid` when the pop-up lists it, else item 0, so the
// stepper goes on from the style shown.
void setTitleOfStylesPopUpSelectingStyle(QComboBox* popUp, const QString& title, const QString& uuid);

// Applies the saved style to the objects of its group as one "Change Style"
// step; false (and nothing changed) when the group has no such style.
bool applyStyleWithUUIDInGroupToObjects(const QString& uuid, const QString& group, const QVariantList& objects,
                                        platform::UndoManager* undo, const tavlocore::TXProject* project);

} // namespace inspector
