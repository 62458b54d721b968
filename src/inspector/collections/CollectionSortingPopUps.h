#pragma once

#include <QList>

class QComboBox;

namespace inspector {

// The sorting techniques of a collection's children, as the stack and mind
// map popovers offer them: code n sorts ascending, n + 100 descending, and
// no list keeps the manual order.
void fillPrimarySortingPopUp(QComboBox* popUp);
// Every entry of the primary after "Manually"; its separators come as empty
// entries with tag 0, which stand for no second technique.
void fillSecondarySortingPopUp(QComboBox* secondary, const QComboBox* primary);
// The selected entry's tag; 0 with none.
int selectedTagOfPopUp(const QComboBox* popUp);
// Selects the entry with the tag, none when there is none.
void selectItemWithTagInPopUp(QComboBox* popUp, int tag);
// The chosen list: empty for manual order.
QList<int> sortingTechniquesOfPopUps(const QComboBox* primary, const QComboBox* secondary);
// Shows a list (empty: manual); the secondary selects nothing unless the
// list has a second code after a first that is not manual.
void showSortingTechniquesInPopUps(const QList<int>& techniques, QComboBox* primary, QComboBox* secondary);

} // namespace inspector
