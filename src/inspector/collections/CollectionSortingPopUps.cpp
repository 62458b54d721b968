/*
 * Maps a list of up to two sorting codes to the entries of two pop-ups and back. Entries are found
 * by their tag, not by position, so the same code is valid in both. The primary is filled from one
 * table and the secondary is copied from it, which means that the primary must be filled first.
 */
#include "inspector/collections/CollectionSortingPopUps.h"

#include "platform/Localization.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace inspector {

namespace {

struct SortingPair {
    int code;
    const char* ascending;
    const char* descending;
};

// The row order is the menu order. Two codes must not be equal or lie 100 apart, or their tags
// would collide: code 5 takes the tags 5 and 105.
const SortingPair kSortingPairs[] = {
    {1, "By Title (A→Z)", "By Title (Z→A)"},
    {2, "By Added Date (old→new)", "By Added Date (new→old)"},
    {3, "By Modified Date (old→new)", "By Modified Date (new→old)"},
    {5, "By Start Date (old→new)", "By Start Date (new→old)"},
    {4, "By Due Date (old→new)", "By Due Date (new→old)"},
    {6, "By Start Date, if Started then Due Date (old→new)", "By Start Date, if Started then Due Date (new→old)"},
    {10, "By Done Date (old→new)", "By Done Date (new→old)"},
    {7, "By Progress (0→100)", "By Progress (100→0)"},
    {8, "By Priority (0→5)", "By Priority (5→0)"},
    {9, "By Rating (0→5)", "By Rating (5→0)"},
};

bool isSeparator(const QComboBox* popUp, int index)
{
    // QComboBox::insertSeparator marks its entry through this role.
    return popUp->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

} // namespace

void fillPrimarySortingPopUp(QComboBox* popUp)
{
    popUp->clear();
    popUp->addItem(platform::localizedString("Manually"), 0);
    for (const SortingPair& pair : kSortingPairs) {
        popUp->insertSeparator(popUp->count());
        popUp->addItem(platform::localizedString(pair.ascending), pair.code);
        popUp->addItem(platform::localizedString(pair.descending), pair.code + 100);
    }
}

void fillSecondarySortingPopUp(QComboBox* secondary, const QComboBox* primary)
{
    secondary->clear();
    // Starts at 1 to leave out "Manually", so an entry's index here is one less than in the
    // primary.
    for (int index = 1; index < primary->count(); ++index) {
        if (isSeparator(primary, index))
            secondary->addItem(QString(), 0);
        else
            secondary->addItem(primary->itemText(index), primary->itemData(index));
    }
}

int selectedTagOfPopUp(const QComboBox* popUp)
{
    return popUp && popUp->currentIndex() >= 0 ? popUp->currentData().toInt() : 0;
}

void selectItemWithTagInPopUp(QComboBox* popUp, int tag)
{
    popUp->setCurrentIndex(popUp->findData(tag));
}

QList<int> sortingTechniquesOfPopUps(const QComboBox* primary, const QComboBox* secondary)
{
    QList<int> techniques;
    const int first = selectedTagOfPopUp(primary);
    // A second technique counts only after a first: tags 0 and 3 give an empty list, 2 and 103
    // give {2, 103}.
    if (first <= 0)
        return techniques;
    techniques << first;
    if (const int second = selectedTagOfPopUp(secondary); second > 0)
        techniques << second;
    return techniques;
}

void showSortingTechniquesInPopUps(const QList<int>& techniques, QComboBox* primary, QComboBox* secondary)
{
    const int first = techniques.value(0, 0);
    selectItemWithTagInPopUp(primary, first);
    // For {2} the secondary goes to index -1, which selectedTagOfPopUp reads back as 0, so the
    // list comes out as {2} again.
    if (first != 0 && techniques.size() >= 2)
        selectItemWithTagInPopUp(secondary, techniques.at(1));
    else
        secondary->setCurrentIndex(-1);
}

} // namespace inspector
