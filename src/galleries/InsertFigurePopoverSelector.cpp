// The insert selector: its rows, their cells, typing into it and choosing a row.
#include "galleries/InsertFigurePopoverController.h"

#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/KeyCharacters.h"
#include "controls/lists/TableColumn.h"
#include "galleries/InsertFigureActions.h"
#include "galleries/InsertFigureSelectorTableRowView.h"
#include "inspector/MediaController.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/EmbeddedGalleryControllerClasses.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace galleries {

namespace {

// Names both the column and its cell, and must stay equal to the constant of the same name in
// InsertFigurePopoverView.cpp, where the column is built and the cell factory registered.
const QString kMainCell = QStringLiteral("MainCell");
const QString kInsertClickIconKey = QStringLiteral("Insert Click Icon");
// The icon sits this far right of the table's edge, this wide.
constexpr int kIconInset = 10;
constexpr int kIconWidth = 23;

// Clearing the lowest bit lets one comparison take two codes: 0xF700 and 0xF701 both give 0xF700.
// 0xF703, which tableViewHandledKeyDown accepts, gives 0xF702 and so is not held back in
// chooseSelectedRow.
bool isUpOrDownArrow(const organizer::CurrentEvent& event)
{
    return event.type == QEvent::KeyPress && event.character && (*event.character & 0xFFFE) == 0xF700;
}

} // namespace

// Filters insertSelectorRows() into m_selectorItems, dropping rows whose page class is not
// registered and rows hidden during a recording. Row numbers in the methods below index this
// filtered list, not the full one.
void InsertFigurePopoverController::fillSelectorItems()
{
    // Makes sure the table exists before its palette is read.
    view();
    const inspector::MediaController* media = mediaController();
    const bool recording = media && media->isRecording();
    const QColor colour = m_selectorTableView->palette().color(QPalette::Text);
    m_selectorItems.clear();
    for (const InsertSelectorRow& row : insertSelectorRows()) {
        if (row.requiredPageClass
            && !project::isEmbeddedGalleryControllerClassRegistered(QString::fromLatin1(row.requiredPageClass)))
            continue;
        if (row.hiddenWhileRecording && recording)
            continue;
        m_selectorItems.append(project::SelectorItem::itemWithTitleImageActionDrillDown(
            platform::localizedString(row.title), insertRowImageNamed(QString::fromLatin1(row.image), colour),
            QString::fromLatin1(row.action), row.drillDown));
    }
    m_selectorTableView->reloadData();
}

int InsertFigurePopoverController::numberOfRowsInTableView(controls::TableView* tableView)
{
    return tableView && tableView == m_selectorTableView ? int(m_selectorItems.size()) : 0;
}

QWidget* InsertFigurePopoverController::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                       controls::TableColumn* column, int row)
{
    if (!tableView || tableView != m_selectorTableView || !column || column->identifier() != kMainCell || row < 0
        || row >= m_selectorItems.size())
        return nullptr;
    auto* cell = qobject_cast<controls::HVTableCellView*>(tableView->makeViewWithIdentifier(kMainCell));
    if (!cell)
        return nullptr;
    const project::SelectorItem& item = m_selectorItems.at(row);
    if (QLineEdit* field = cell->textField())
        field->setText(item.title);
    // Asks for the icon at the screen's pixel ratio: 20 by 20 points means up to 40 by 40 pixels
    // at a ratio of 2.
    if (controls::ImageView* image = cell->imageView())
        image->setImage(item.image.pixmap(QSize(20, 20), tableView->devicePixelRatioF()).toImage());
    // Set for both kinds of row, so a cell reused from a drill-down row does not keep its arrow.
    if (QAbstractButton* indicator = cell->button())
        indicator->setHidden(!item.isDrillDown);
    return cell;
}

controls::TableRowView* InsertFigurePopoverController::tableViewRowViewForRow(controls::TableView* tableView, int)
{
    if (!tableView || tableView != m_selectorTableView)
        return nullptr;
    if (controls::TableRowView* reused = tableView->makeRowViewWithIdentifier(kInsertFigureSelectorRowViewIdentifier))
        return reused;
    auto* made = new InsertFigureSelectorTableRowView;
    // The lookup above goes by this identifier, so a row view has to carry it to be found again.
    made->setIdentifier(kInsertFigureSelectorRowViewIdentifier);
    return made;
}

QString InsertFigurePopoverController::tableViewTypeSelectStringForTableColumnRow(controls::TableView* tableView,
                                                                                  controls::TableColumn*, int row)
{
    if (!tableView || tableView != m_selectorTableView || row < 0 || row >= m_selectorItems.size())
        return QString();
    const QString title = m_selectorItems.at(row).title;
    // Typing never lands on these, so "t" and "F" reach Table and File...
    if (title == platform::localizedString("Text") || title.startsWith(platform::localizedString("File as")))
        return QString();
    // Rows whose first letter another row takes get one of their own.
    static const std::pair<const char*, const char*> letters[] = {
        {"Table", "t"},
        {"Styled Shape or Stencil", "y"},
        {"Tabloid Composition", "c"},
        {"Matrix Composition", "x"},
    };
    // Item titles were localized when the list was filled, so the comparison localizes too.
    // "Tabloid Composition" answers to "c", which leaves "t" to Table; the letter itself can also
    // be translated.
    for (const auto& [rowTitle, letter] : letters)
        if (title == platform::localizedString(rowTitle))
            return platform::localizedString(letter);
    return title;
}

// The three accepted codes choose the selected row and count as handled even when no row is
// selected. Any other key gives false and is left to the table.
bool InsertFigurePopoverController::tableViewHandledKeyDown(controls::TableView* tableView, QKeyEvent* event)
{
    if (!tableView || tableView != m_selectorTableView || !event)
        return false;
    const std::optional<char32_t> character = controls::firstCharacterIgnoringModifiers(*event);
    if (!character || (*character != 3 && *character != 13 && *character != 0xF703))
        return false;
    chooseSelectedRow(std::nullopt);
    return true;
}

// A left press only notes that a release is due; eventFilter then makes the choice with the
// release position. Any other change, such as one made by typing, chooses at once, except that
// chooseSelectedRow turns the up and down arrows away.
void InsertFigurePopoverController::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (!tableView || tableView != m_selectorTableView)
        return;
    const organizer::CurrentEvent event = organizer::currentApplicationEvent();
    // The rows change on the press; a click chooses when the button comes up.
    if (event.type == QEvent::MouseButtonPress && event.button == Qt::LeftButton) {
        // A press that leaves no row selected must not make the coming release choose anything.
        m_awaitingMouseUp = m_selectorTableView->selectedRow() >= 0;
        return;
    }
    chooseSelectedRow(std::nullopt);
}

// Runs the selected row's action. The position is in window coordinates and is given only for a
// mouse release; without it the choice cannot count as a click on the icon.
void InsertFigurePopoverController::chooseSelectedRow(std::optional<QPoint> mouseUpInWindow)
{
    if (!m_selectorTableView)
        return;
    m_awaitingMouseUp = false;
    const QWidget* rows = m_selectorTableView->viewport();
    const int left = rows->mapTo(rows->window(), QPoint(0, 0)).x() + kIconInset;
    // Returning before deselectAll keeps the row the arrows moved to selected, ready for a key
    // that chooses it.
    if (isUpOrDownArrow(organizer::currentApplicationEvent()))
        return;
    // Read before the deselection below, which would lose it. Clearing the selection also makes a
    // second press on the same row a change again.
    const int selected = m_selectorTableView->selectedRow();
    if (selected < 0 || selected >= m_selectorItems.size())
        return;
    // Rows act like buttons: nothing stays selected.
    m_selectorTableView->deselectAll(nullptr);
    // A copy, because the action may refill m_selectorItems while the item is still needed.
    const project::SelectorItem item = m_selectorItems.at(selected);
    // Both bounds are exclusive: with the rows at window x 0, left is 10 and x from 11 to 32
    // counts as the icon. The setting counts as on when it was not stored.
    const bool clickedOnIcon = mouseUpInWindow
        && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kInsertClickIconKey, true)
        && mouseUpInWindow->x() > left && mouseUpInWindow->x() < left + kIconWidth;
    if (!item.action.isEmpty())
        handleActionClickedOnIconShowInstantly(item.action, clickedOnIcon, false);
    // A drill-down row leads further inside the popover, so it stays open.
    if (!item.isDrillDown)
        closeWindow();
}

} // namespace galleries
