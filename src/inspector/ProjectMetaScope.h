#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

namespace inspector {

// The scope pop-ups of the reference-type and custom-variable tables: the
// selected item's tag chooses what is listed (0 this project, 1 the personal
// repository every project shares, 2 the read-only sources), where new items
// go and whether the list can be edited.
QComboBox* makeProjectMetaScopePopup(QWidget* parent);
// -1 while nothing is selected.
int selectedProjectMetaScopeTag(const QComboBox* popup);
// The scope value (TXMetaScope bits) a tag lists.
int projectMetaScopeForTag(int tag);
// Lists of tags 0 and 1 can be added to, edited, deleted from and imported into.
bool isEditableProjectMetaScopeTag(int tag);
// A cell's text field of a list that cannot be edited is read-only and
// reads as disabled.
void setProjectMetaFieldEditable(QLineEdit* field, bool editable);

} // namespace inspector
