// The Custom Data page: the project's keys with the selected figures' values,
// edited in place, and the actions menu's validation.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/meta/CustomDataTableDataSource.h"

#include "controls/lists/TableColumn.h"
#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/RunLoop.h"
#include "platform/UndoStep.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/project/TXProject.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace inspector {

using tavlocore::TXCustomDataKey;

namespace {

// The action string ties an entry to its handler: makeCustomDataPage passes it to the menu item,
// and validateCustomDataMenuItem compares it letter for letter, colon included. An entry whose
// action is not listed there gets no verdict from that method.
struct ActionsMenuItem {
    const char* title;
    const char* action;
};

// Empty titles stand for separators; the two keys' titles are set by validation.
constexpr ActionsMenuItem kActionsMenuItems[] = {
    {"Edit Value", "editCustomDataValue:"},
    {"Clear Values", "clearCustomDataValue:"},
    {"", ""},
    {"Sort Keys", "sortCustomDataKeys:"},
    {"", ""},
    {"Add Key...", "addCustomDataKey:"},
    {"Modify Key and Value Formatter...", "modifyCustomDataKey:"},
    {"Delete Key...", "deleteCustomDataKey:"},
    {"", ""},
    {"Import Keys From Project...", "importCustomDataKeysFromProject:"},
    {"Import Keys From File...", "importCustomDataKeysFromFile:"},
    {"Export Keys...", "exportCustomDataKeysToFile:"},
};

constexpr int kRowHeight = 22;

// Goes by the stored type, not by the content, so text such as "12" is not a number here.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Figures keep text or numbers; no value (invalid) equals only no value.
bool sameCustomDataValue(const QVariant& a, const QVariant& b)
{
    // Two missing values agree, while a missing value and a held one differ, even when the held
    // one is empty text.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // Numbers compare as doubles whatever their stored type: int 5 equals double 5.0, but neither
    // equals the text "5".
    if (isNumber(a) || isNumber(b))
        return isNumber(a) && isNumber(b) && a.toDouble() == b.toDouble();
    return a.typeId() == b.typeId() && a.toString() == b.toString();
}

// Each key's values over the figures, in the order of `uuids`. One walk of
// each figure's values, which its map keeps sorted by key, answers every key,
// and a figure whose values equal the one before it adds nothing.
std::vector<project::InfoFieldCombiner<QVariant>> gatherCustomDataValues(const tavlocore::TXFigureList& figures,
                                                                         const QStringList& uuids)
{
    // Holds positions in `uuids`, sorted by the uuid they point at, so the results can stay in the
    // caller's order. For uuids c, a, b it becomes 1, 2, 0.
    std::vector<qsizetype> order(size_t(uuids.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&uuids](qsizetype a, qsizetype b) { return uuids.at(a) < uuids.at(b); });
    std::vector<project::InfoFieldCombiner<QVariant>> values(size_t(uuids.size()),
                                                             project::InfoFieldCombiner<QVariant>(sameCustomDataValue));
    const QMap<QString, QVariant>* previous = nullptr;
    for (const auto& figure : figures) {
        const QMap<QString, QVariant>& data = figure->meta().customData;
        // Equal data would offer the same values again, so skipping it cannot change a result. The
        // comparison is with the neighbouring figure alone; equal figures further apart are both
        // walked.
        if (previous && data == *previous)
            continue;
        previous = &data;
        auto entry = data.constBegin();
        // Stays true for an empty `uuids`, so the loop then ends after the first figure.
        bool allMixed = true;
        for (const qsizetype index : order) {
            const QString& uuid = uuids.at(index);
            // The entry moves forward only, which works because `order` and the map both ascend by
            // uuid. Data under uuids that were not asked for is stepped over here.
            while (entry != data.constEnd() && entry.key() < uuid)
                ++entry;
            const bool held = entry != data.constEnd() && entry.key() == uuid;
            // A figure without the key still offers an invalid value. Without that, a key held by
            // some of the figures would look like one value shared by all.
            values[size_t(index)].offer(held ? entry.value() : QVariant());
            allMixed = allMixed && values[size_t(index)].isMixed();
        }
        // Once every key is mixed, further figures cannot add anything, which cuts the walk short
        // for large selections.
        if (allMixed)
            break;
    }
    return values;
}

// The value as the user types it: a number in the user's own notation
// without grouping, so that reading it back gives the same number.
QString editableStringOfValue(const QVariant& value, const TXCustomDataKey& key)
{
    // The key's style decides first: a number stored under a text key is edited as plain text.
    // Text left under a numeric key also comes through here, since there is no number to write
    // out.
    if (key.numberStyle() == TXCustomDataKey::kNumberStyleText || !isNumber(value))
        return TXCustomDataKey::unformattedStringWithValue(value);
    // The default locale is also the one takeCustomDataValueFrom parses with, so the decimal sign
    // matches in both directions. With a German default, 1234.5 is offered as 1234,5.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits keep a typed 0.1 as 0.1; seventeen would show
    // 0.10000000000000001.
    return locale.toString(value.toDouble(), 'g', 15);
}

// A missing manager, a uuid the manager does not know and a key with an empty name all give the
// same localized "Unknown", so menu titles have something to show.
QString keyName(const tavlocore::TXCustomDataKeyManager* manager, const QString& uuid)
{
    const std::optional<TXCustomDataKey> key = manager ? manager->customDataKeyWithUUID(uuid) : std::nullopt;
    return key && !key->name().isEmpty() ? key->name() : platform::localizedString("Unknown");
}

} // namespace

// Page

QWidget* FigureMetaPopoverController::makeCustomDataPage()
{
    // Created without a parent, so the caller has to place or own the returned page. The widgets
    // made below hang from it, directly or through the button.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("customDataPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_customDataTable = new controls::HVTableView(page);
    m_customDataTable->setObjectName(QStringLiteral("customDataTable"));
    m_customDataTable->setRowHeight(kRowHeight);
    m_customDataTable->setAllowsMultipleSelection(true);
    // Leaves room for eight rows, 8 * 22 = 176 high, and the 300 width equals the two column
    // widths, 130 + 170.
    m_customDataTable->setMinimumSize(300, kRowHeight * 8);
    auto* keyColumn = new controls::TableColumn(CustomDataTableDataSource::kKeyColumn);
    keyColumn->setTitle(platform::localizedString("Key"));
    keyColumn->setWidth(130);
    // Key names change through the key sheet, which a double click on this column opens; in-place
    // editing is for values.
    keyColumn->setEditable(false);
    m_customDataTable->addTableColumn(keyColumn);
    auto* valueColumn = new controls::TableColumn(CustomDataTableDataSource::kValueColumn);
    valueColumn->setTitle(platform::localizedString("Value"));
    valueColumn->setWidth(170);
    m_customDataTable->addTableColumn(valueColumn);
    // Key rows move within this table only.
    m_customDataTable->setDraggingSourceOperationMaskForLocal(Qt::MoveAction, true);
    m_customDataTable->setDraggingSourceOperationMaskForLocal(Qt::IgnoreAction, false);
    m_customDataTable->setAcceptDrops(true);
    m_customDataTable->setTarget(this);
    m_customDataTable->setDoubleAction(QStringLiteral("customDataHandleDoubleClick:"));
    // The data source is handed both the table and this controller, and no pointer to it is kept
    // here.
    new CustomDataTableDataSource(m_customDataTable, this);

    m_showOnlyModifiedCustomDataCheckbox = new QCheckBox(platform::localizedString("Show only keys with values"), page);
    m_showOnlyModifiedCustomDataCheckbox->setObjectName(QStringLiteral("showOnlyModifiedCustomDataCheckbox"));
    figurepopover::connectAction(m_showOnlyModifiedCustomDataCheckbox, this, "takeShowOnlyModifiedCustomDataFrom:");

    m_customDataActionsButton = new QPushButton(QStringLiteral("\u2026"), page);
    m_customDataActionsButton->setObjectName(QStringLiteral("customDataActionsButton"));
    m_customDataActionsButton->setToolTip(platform::localizedString("Custom Data Actions"));
    // The width follows the button's preferred height plus 8, so the one-character button stays
    // compact at any font size.
    m_customDataActionsButton->setFixedWidth(m_customDataActionsButton->sizeHint().height() + 8);
    figurepopover::connectAction(m_customDataActionsButton, this, "showCustomDataActionsMenu:");

    m_customDataActionsMenu = new QMenu(m_customDataActionsButton);
    m_customDataActionsMenu->setObjectName(QStringLiteral("customDataActionsMenu"));
    for (const ActionsMenuItem& item : kActionsMenuItems) {
        // The empty action, not the title, is what marks a separator when the menu is built.
        if (!*item.action)
            platform::addSeparatorItem(m_customDataActionsMenu);
        else
            platform::addItemWithTitleActionTarget(m_customDataActionsMenu, platform::localizedString(item.title),
                                                   QLatin1String(item.action), this);
    }

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_showOnlyModifiedCustomDataCheckbox);
    bar->addStretch(1);
    bar->addWidget(m_customDataActionsButton);
    layout->addWidget(m_customDataTable, 1);
    layout->addLayout(bar);
    return page;
}

// The raw pointer does not keep the project alive. Code that resumes after a sheet or panel should
// ask again instead of holding on to an earlier result, as the callbacks of the key commands do.
tavlocore::TXCustomDataKeyManager* FigureMetaPopoverController::customDataKeyManager() const
{
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    return project ? project->customDataKeyManager() : nullptr;
}

// The common gate for changes to the keys, used both by menu validation and by the commands
// themselves, since a command can also be reached by double click, drag or a sheet's callback.
bool FigureMetaPopoverController::canChangeCustomDataKeys() const
{
    const std::shared_ptr<tavlocore::TXProject> project = this->project();
    return project && project->customDataKeyManager() && !project->isReadOnly();
}

// Answers from the last refresh, not from the figures. Nothing is returned for a key without a
// value and also for a mixed one; m_mixedCustomDataKeyUUIDs tells those two apart.
std::optional<QVariant> FigureMetaPopoverController::customDataRawValueForKeyUUID(const QString& uuid) const
{
    const auto found = m_customDataRawValuesByKeyUUID.constFind(uuid);
    if (found == m_customDataRawValuesByKeyUUID.cend())
        return std::nullopt;
    return *found;
}

// Refresh

void FigureMetaPopoverController::refreshCustomData()
{
    // The page is built separately, so a refresh can arrive before there is a table to fill.
    if (!m_customDataTable)
        return;
    const tavlocore::TXFigureList figures = this->figures();
    const bool any = !figures.empty();
    m_showOnlyModifiedCustomDataCheckbox->setEnabled(any);
    m_customDataTable->setEnabled(any);
    m_customDataActionsButton->setEnabled(any);

    const tavlocore::TXCustomDataKeyManager* manager = customDataKeyManager();
    // Kept to tell at the end whether the rows still stand for the same keys in the same order.
    const QStringList before = m_displayedCustomDataKeyUUIDs;
    m_displayedCustomDataKeyUUIDs = manager ? manager->sortedCustomDataKeyUUIDs() : QStringList();
    m_customDataRawValuesByKeyUUID.clear();
    m_mixedCustomDataKeyUUIDs.clear();
    m_customDataFormattedValuesByKeyUUID.clear();
    const std::vector<project::InfoFieldCombiner<QVariant>> gathered =
        gatherCustomDataValues(figures, m_displayedCustomDataKeyUUIDs);
    for (qsizetype index = 0; index < m_displayedCustomDataKeyUUIDs.size(); ++index) {
        const QString& uuid = m_displayedCustomDataKeyUUIDs.at(index);
        const project::InfoFieldCombiner<QVariant>& values = gathered[size_t(index)];
        // A mixed key gets a placeholder to show but no raw value, so the placeholder can never be
        // taken for data.
        if (values.isMixed()) {
            m_mixedCustomDataKeyUUIDs.insert(uuid);
            m_customDataFormattedValuesByKeyUUID.insert(uuid, platform::localizedString("<mixed values>"));
            continue;
        }
        const QVariant value = values.first().value_or(QVariant());
        if (!value.isValid())
            continue;
        m_customDataRawValuesByKeyUUID.insert(uuid, value);
        // The manager needs no check here: without one the key list is empty and the loop does not
        // run.
        const std::optional<TXCustomDataKey> key = manager->customDataKeyWithUUID(uuid);
        QString shown = key ? key->formattedStringWithValue(value) : QString();
        // Tests for null, not for empty: a formatter that yields an empty string has its result
        // shown, while a null one falls back to the plain value.
        if (shown.isNull())
            shown = TXCustomDataKey::unformattedStringWithValue(value);
        m_customDataFormattedValuesByKeyUUID.insert(uuid, shown);
    }
    // Has to follow the loop, because `gathered` is indexed by the unfiltered list. Mixed keys
    // stay, since differing values mean that at least one figure holds something.
    if (m_showOnlyModifiedCustomDataCheckbox->isChecked()) {
        m_displayedCustomDataKeyUUIDs.removeIf([this](const QString& uuid) {
            return !m_customDataRawValuesByKeyUUID.contains(uuid) && !m_mixedCustomDataKeyUUIDs.contains(uuid);
        });
    }

    // A value being typed keeps its field; the other rows show afresh.
    const int edited = m_customDataTable->editedRow();
    // Both lists are compared after filtering. If keys came, went or moved, the edited row may no
    // longer stand for the same key and the whole table is reloaded. With four unchanged rows and
    // row 2 in editing, rows 0, 1 and 3 are reloaded.
    if (edited >= 0 && before == m_displayedCustomDataKeyUUIDs) {
        QList<int> others;
        for (int row = 0; row < m_displayedCustomDataKeyUUIDs.size(); ++row)
            if (row != edited)
                others.append(row);
        if (!others.isEmpty())
            m_customDataTable->reloadDataForRowIndexesColumnIndexes(others, {});
        return;
    }
    m_customDataTable->reloadData();
}

// Used from the value field's own action: the refresh waits for the main queue, so the table is
// not reloaded while that field is still delivering its action. The guarded pointer covers a
// controller that is gone by then.
void FigureMetaPopoverController::refreshCustomDataLater()
{
    const QPointer<FigureMetaPopoverController> self(this);
    platform::RunLoop::main().performOnMainQueue([self] {
        if (self)
            self->refreshCustomData();
    });
}

void FigureMetaPopoverController::takeShowOnlyModifiedCustomDataFrom(QObject*)
{
    refreshCustomData();
}

// Translates the selection into uuids, which stay meaningful when a sort, a filter or a refresh
// renumbers the rows. Rows outside the displayed list are dropped.
QStringList FigureMetaPopoverController::selectedCustomDataKeyUUIDs() const
{
    QStringList uuids;
    if (!m_customDataTable)
        return uuids;
    for (int row : m_customDataTable->selectedRowIndexes())
        if (row >= 0 && row < m_displayedCustomDataKeyUUIDs.size())
            uuids.append(m_displayedCustomDataKeyUUIDs.at(row));
    return uuids;
}

void FigureMetaPopoverController::selectCustomDataKeyUUIDs(const QStringList& uuids)
{
    if (!m_customDataTable)
        return;
    QList<int> rows;
    // Keys that the filter hides have no row and are left out. If none is found, an empty
    // selection is passed on and the scrolling is skipped.
    for (const QString& uuid : uuids)
        if (const int row = int(m_displayedCustomDataKeyUUIDs.indexOf(uuid)); row >= 0)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    m_customDataTable->selectRowIndexesByExtendingSelection(rows, false);
    if (!rows.isEmpty())
        m_customDataTable->scrollRowToVisible(rows.first());
}

// Validation

std::optional<bool> FigureMetaPopoverController::validateCustomDataMenuItem(platform::MenuItem* item)
{
    const QString action = item->action();
    const int rows = m_customDataTable ? m_customDataTable->numberOfSelectedRows() : 0;
    const bool changeable = canChangeCustomDataKeys();
    const auto selectedKeyName = [this] {
        const int row = m_customDataTable ? m_customDataTable->selectedRow() : -1;
        return keyName(customDataKeyManager(),
                       row >= 0 && row < m_displayedCustomDataKeyUUIDs.size() ? m_displayedCustomDataKeyUUIDs.at(row)
                                                                              : QString());
    };
    if (action == QLatin1String("editCustomDataValue:"))
        return changeable && rows == 1;
    if (action == QLatin1String("clearCustomDataValue:"))
        return changeable && rows >= 1;
    if (action == QLatin1String("sortCustomDataKeys:")) {
        const tavlocore::TXCustomDataKeyManager* manager = customDataKeyManager();
        // Counts all the project's keys, not the displayed ones, because sorting also reorders
        // those that the filter hides.
        return changeable && manager && manager->sortedCustomDataKeyUUIDs().size() >= 2;
    }
    if (action == QLatin1String("modifyCustomDataKey:")) {
        // The title names a key for a single selected row only. With several rows the entry stays
        // enabled under its general title, and the command works on the table's selectedRow.
        item->setTitle(rows == 1 ? platform::localizedFormat("Modify \"%@\" Key...", {selectedKeyName()})
                                 : platform::localizedString("Modify Key and Value Formatter..."));
        return changeable && rows >= 1;
    }
    if (action == QLatin1String("deleteCustomDataKey:")) {
        item->setTitle(rows == 1  ? platform::localizedFormat("Delete \"%@\" Key...", {selectedKeyName()})
                       : rows > 1 ? platform::localizedString("Delete Keys...")
                                  : platform::localizedString("Delete Key..."));
        return changeable && rows >= 1;
    }
    if (action == QLatin1String("addCustomDataKey:") || action == QLatin1String("importCustomDataKeysFromProject:")
        || action == QLatin1String("importCustomDataKeysFromFile:"))
        return changeable;
    // Exporting leaves the project unchanged, so a read-only project allows it too.
    if (action == QLatin1String("exportCustomDataKeysToFile:"))
        return customDataKeyManager() != nullptr;
    return std::nullopt;
}

void FigureMetaPopoverController::showCustomDataActionsMenu(QObject*)
{
    if (!m_customDataActionsMenu || !m_customDataActionsButton)
        return;
    // Opens at the button's lower left corner. QMenu::popup returns at once, so nothing after it
    // may count on a choice having been made.
    m_customDataActionsMenu->popup(
        m_customDataActionsButton->mapToGlobal(QPoint(0, m_customDataActionsButton->height())));
}

// Values

void FigureMetaPopoverController::customDataWillBeginEditing(QLineEdit* field)
{
    if (!field || !m_customDataTable)
        return;
    const int row = m_customDataTable->rowForView(field);
    if (row < 0 || row >= m_displayedCustomDataKeyUUIDs.size())
        return;
    const QString uuid = m_displayedCustomDataKeyUUIDs.at(row);
    // Differing values start empty: only what the user types is written.
    if (m_mixedCustomDataKeyUUIDs.contains(uuid)) {
        field->setText(QString());
    } else if (const std::optional<QVariant> raw = customDataRawValueForKeyUUID(uuid)) {
        const tavlocore::TXCustomDataKeyManager* manager = customDataKeyManager();
        const std::optional<TXCustomDataKey> key = manager ? manager->customDataKeyWithUUID(uuid) : std::nullopt;
        // A key that the manager no longer knows has no number style, so its value is offered in
        // plain form.
        field->setText(key ? editableStringOfValue(*raw, *key) : TXCustomDataKey::unformattedStringWithValue(*raw));
    }
    // Needed for the row without a value as well, which passes both branches above and keeps its
    // text.
    field->setModified(false);
}

void FigureMetaPopoverController::takeCustomDataValueFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    // The flag is set while the warning below runs. That alert takes the focus from the field,
    // which can fire this action again and would otherwise stack a second alert.
    if (!field || !m_customDataTable || m_committingCustomDataValue)
        return;
    if (!field->isModified()) {
        // Left as it was: the formatted value shows again.
        refreshCustomDataLater();
        return;
    }
    // Cleared before anything is written, so a second firing for the same edit, such as Return
    // followed by loss of focus, takes the unmodified path above.
    field->setModified(false);
    const int row = m_customDataTable->rowForView(field);
    const tavlocore::TXCustomDataKeyManager* manager = customDataKeyManager();
    if (row < 0 || row >= m_displayedCustomDataKeyUUIDs.size() || !manager)
        return;
    const QString uuid = m_displayedCustomDataKeyUUIDs.at(row);
    const std::optional<TXCustomDataKey> key = manager->customDataKeyWithUUID(uuid);
    if (!key)
        return;
    const QString text = field->text().trimmed();
    // Stays invalid when the text is empty or blank, so emptying the field hands the figures no
    // value instead of an empty text or a zero.
    QVariant value;
    if (!text.isEmpty() && key->numberStyle() == TXCustomDataKey::kNumberStyleText) {
        value = text;
    } else if (!text.isEmpty()) {
        bool ok = false;
        // Parses in the default locale: "1.5" gives 1.5 under English, while under German the same
        // number is typed "1,5".
        const double number = QLocale().toDouble(text, &ok);
        // The parser also accepts words such as "inf" and "nan"; the finite check turns these down
        // along with unreadable text, and no figure is touched.
        if (!ok || !std::isfinite(number)) {
            m_committingCustomDataValue = true;
            hvcore::HVRunWarningAlert(platform::localizedString("Invalid Number"),
                                      platform::localizedString("A number is expected for this custom value."));
            m_committingCustomDataValue = false;
            refreshCustomDataLater();
            return;
        }
        value = number;
    }
    const tavlocore::TXFigureList figures = this->figures();
    if (figures.empty())
        return;
    {
        // One step spans all the figures, so the edit is one entry for undo. The braces end the
        // step before the refresh is queued.
        const platform::UndoStep step(undoManager());
        for (const auto& figure : figures)
            figure->setValueForCustomDataKeyUUID(value, uuid);
    }
    refreshCustomDataLater();
}

// Moves editing to the neighbouring row on Tab and Backtab. True means the command was handled;
// false leaves it to the caller.
bool FigureMetaPopoverController::customDataControlDoCommandBySelector(QWidget* control, const QString& selector)
{
    if (!control || !m_customDataTable || !m_customDataTable->isAncestorOf(control))
        return false;
    const int row = m_customDataTable->rowForView(control);
    const int rows = m_customDataTable->numberOfRows();
    int target = -1;
    // Tab in the last row and Backtab in the first find no target. With five rows, Tab in row 3
    // goes to 4, while Tab in row 4 returns false.
    if (selector == QLatin1String("insertTab:") && row >= 0 && row < rows - 1)
        target = row + 1;
    else if (selector == QLatin1String("insertBacktab:") && row > 0 && row < rows)
        target = row - 1;
    if (target < 0)
        return false;
    // Leaving the field writes its value through the field's action.
    control->clearFocus();
    const QPointer<FigureMetaPopoverController> self(this);
    // Waits because the write ends in a refresh that is itself queued; opening the next field at
    // once would put it in the way of that reload.
    platform::RunLoop::main().performAfterDelay(
        this, QStringLiteral("editNextCustomDataValue:"), 0.2,
        [self, target] {
            if (self)
                self->editNextCustomDataValue(target);
        },
        target);
    return true;
}

void FigureMetaPopoverController::editNextCustomDataValue(int row)
{
    // Checked again at this point because the table may have lost rows during the delay. It also
    // turns away the -1 that editCustomDataValue passes on when nothing is selected.
    if (!m_customDataTable || row < 0 || row >= m_customDataTable->numberOfRows())
        return;
    m_customDataTable->selectRowIndexesByExtendingSelection({row}, false);
    m_customDataTable->editColumnRowWithEventSelect(
        m_customDataTable->columnWithIdentifier(CustomDataTableDataSource::kValueColumn), row, nullptr, true);
}

void FigureMetaPopoverController::customDataHandleDoubleClick(QObject*)
{
    if (!m_customDataTable)
        return;
    const int row = m_customDataTable->clickedRow();
    const int column = m_customDataTable->clickedColumn();
    if (row < 0 || row >= m_customDataTable->numberOfRows() || column < 0
        || column >= m_customDataTable->numberOfColumns())
        return;
    // Selecting comes first, since both commands below find their key through the selected row,
    // not the clicked one.
    m_customDataTable->selectRowIndexesByExtendingSelection({row}, false);
    if (m_customDataTable->tableColumns().at(column)->identifier() == CustomDataTableDataSource::kValueColumn)
        editCustomDataValue(m_customDataTable);
    else
        modifyCustomDataKey(m_customDataTable);
}

void FigureMetaPopoverController::editCustomDataValue(QObject*)
{
    if (m_customDataTable && canChangeCustomDataKeys())
        editNextCustomDataValue(m_customDataTable->selectedRow());
}

void FigureMetaPopoverController::clearCustomDataValue(QObject*)
{
    // Read once before any removal, so the loops work on fixed lists of keys and figures.
    const QStringList uuids = selectedCustomDataKeyUUIDs();
    const tavlocore::TXFigureList figures = this->figures();
    if (uuids.isEmpty() || figures.empty())
        return;
    {
        // Two keys over three figures make six removals but one undo step.
        const platform::UndoStep step(undoManager());
        for (const QString& uuid : uuids)
            for (const auto& figure : figures)
                figure->removeValueForCustomDataKeyUUID(uuid);
    }
    // Refreshes directly, as this runs from a command and not from within a field's own action.
    refreshCustomData();
}

// Asks before removeCustomDataRows does the work. Without rows or figures it answers false and
// shows no alert.
bool FigureMetaPopoverController::shouldDeleteCustomDataRows(const QList<int>& rows)
{
    if (rows.isEmpty() || figures().empty())
        return false;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Selected Custom Values"), platform::localizedString("Cancel"),
        platform::localizedString("Delete"), QString(),
        platform::localizedString("Are you sure you wish to delete the selected custom values for the selected "
                                  "figures? You cannot undo this operation."));
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    // Cancel is the first button, so any other answer counts as consent. Changing the button order
    // would reverse the meaning.
    return alert.runModal() != platform::AlertFirstButtonReturn;
}

void FigureMetaPopoverController::removeCustomDataRows(const QList<int>& rows)
{
    if (!m_customDataTable)
        return;
    QStringList uuids;
    // Rows become uuids before anything is removed, because the refresh below can renumber them.
    for (int row : rows)
        if (row >= 0 && row < m_displayedCustomDataKeyUUIDs.size())
            uuids.append(m_displayedCustomDataKeyUUIDs.at(row));
    const tavlocore::TXFigureList figures = this->figures();
    if (uuids.isEmpty() || figures.empty())
        return;
    const int last = *std::max_element(rows.begin(), rows.end());
    {
        const platform::UndoStep step(undoManager());
        for (const QString& uuid : uuids)
            for (const auto& figure : figures)
                figure->removeValueForCustomDataKeyUUID(uuid);
    }
    refreshCustomData();
    const int remaining = m_customDataTable->numberOfRows();
    // Keeps a selection near the removed place. With the filter on, removing rows 3 and 4 of five
    // can leave three rows, and min(4, 2) selects row 2. With it off the keys stay listed and row
    // 4 remains selected.
    if (remaining > 0)
        m_customDataTable->selectRowIndexesByExtendingSelection({qMin(last, remaining - 1)}, false);
}

} // namespace inspector
