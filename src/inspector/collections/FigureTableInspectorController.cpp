/*
 * Adds four buttons to the table module and passes their clicks to the table commands of the
 * active canvas view. Whether the insert buttons are enabled depends on where the selected cells
 * lie in the first inspected table, measured against its headers and footers. Modifier key changes
 * arrive as notifications and choose the side, the pictures and the tool tips; building and
 * refreshing the controls take the same path without an event. The remove buttons follow a simpler
 * rule and ignore the keys.
 */
#include "inspector/collections/FigureTableInspectorController.h"

#include "inspector/collections/FigureInsertingCollectionInspectorController.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace inspector {

namespace {

using tavlocore::TXTableLayout;


// One state of the modifier keys: the insert buttons' images and tool tips.
struct InsertLooks {
    // The strings are image names and untranslated tool tips; the tips are localized each time
    // they are put on a button.
    const char* rowImage;
    const char* rowToolTip;
    const char* columnImage;
    const char* columnToolTip;
};

// Alt picks the outer entry and Shift the inner one: Shift alone gives looks[0][1], insert above
// or before and grow the table. The table is static, so the returned reference stays valid.
const InsertLooks& insertLooks(bool alt, bool shift)
{
    static const InsertLooks looks[2][2] = {
        {{"InspectorFigureTableRowInsertAboveTemplate", "Insert row above and keep the table's size as-is",
          "InspectorFigureTableColumnInsertBeforeTemplate", "Insert column before and keep the table's size as-is"},
         {"InspectorFigureTableRowInsertAboveGrowTemplate", "Insert row above and grow the table as necessary",
          "InspectorFigureTableColumnInsertBeforeGrowTemplate",
          "Insert column before and grow the table as necessary"}},
        {{"InspectorFigureTableRowInsertBelowTemplate", "Insert row below and keep the table's size as-is",
          "InspectorFigureTableColumnInsertAfterTemplate", "Insert column after and keep the table's size as-is"},
         {"InspectorFigureTableRowInsertBelowGrowTemplate", "Insert row below and grow the table as necessary",
          "InspectorFigureTableColumnInsertAfterGrowTemplate", "Insert column after and grow the table as necessary"}},
    };
    return looks[alt ? 1 : 0][shift ? 1 : 0];
}

bool isAltHeldNow()
{
    // Asks for the keys' state at this moment rather than the state as of the last event handled,
    // so a click is right even when no key event came before it.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

// The selected cells' lines in the first inspected table; none without cells.
std::optional<TXTableLayout::Lines> selectedLinesOfFirstTable(const FigureCollectionInspectorController& module,
                                                              const TXTableLayout** table)
{
    const auto& items = *module.filteredCollectionItems();
    const auto& collections = *module.filteredCollections();
    // Just the front table is consulted, so further selected tables have no say in what the insert
    // buttons allow.
    if (items.empty() || collections.empty() || !collections.front())
        return std::nullopt;
    const auto* layout = dynamic_cast<const TXTableLayout*>(collections.front()->layout());
    if (!layout)
        return std::nullopt;
    TXTableLayout::Lines lines = layout->linesWithFigures(items);
    // Cells of other tables only: nothing to insert beside in this one.
    if (lines.rows.isEmpty() || lines.columns.isEmpty())
        return std::nullopt;
    *table = layout;
    // The table pointer is written on this path alone; callers have to test the result before they
    // use it.
    return lines;
}

} // namespace

FigureTableInspectorController::FigureTableInspectorController()
    : FigureCollectionInspectorController(Kind::Table, QStringLiteral("FigureTableInspectorController"))
{
}

FigureTableInspectorController::~FigureTableInspectorController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

bool FigureTableInspectorController::canInsertRow(Side side) const
{
    return canInsert(side, side).first;
}

bool FigureTableInspectorController::canInsertColumn(Side side) const
{
    return canInsert(side, side).second;
}

// Rows and columns are judged separately, so one can be allowed while the other is not. Both rules
// take the front line as the lowest selected and the back line as the highest, so the lines have
// to be in ascending order.
std::pair<bool, bool> FigureTableInspectorController::canInsert(Side rowSide, Side columnSide) const
{
    const TXTableLayout* table = nullptr;
    const auto lines = selectedLinesOfFirstTable(*this, &table);
    if (!lines)
        return {false, false};
    // With 6 rows, 1 header and 1 footer, inserting above needs a first selected row of at least
    // 1, and inserting below a last selected row under 5. Selecting rows 0 and 3 therefore rules
    // out above but allows below, and the header row alone still allows a row beneath it.
    const bool row = rowSide == Side::Before
        ? lines->rows.front() >= table->numberOfRowHeaders()
        : lines->rows.back() < table->numberOfRows() - table->numberOfRowFooters();
    const bool column = columnSide == Side::Before
        ? lines->columns.front() >= table->numberOfColumnHeaders()
        : lines->columns.back() < table->numberOfColumns() - table->numberOfColumnFooters();
    return {row, column};
}

// Side is private to the class, so callers outside it ask through this method and the three after
// it.
bool FigureTableInspectorController::canInsertRowAbove() const
{
    return canInsertRow(Side::Before);
}

bool FigureTableInspectorController::canInsertRowBelow() const
{
    return canInsertRow(Side::After);
}

bool FigureTableInspectorController::canInsertColumnBefore() const
{
    return canInsertColumn(Side::Before);
}

bool FigureTableInspectorController::canInsertColumnAfter() const
{
    return canInsertColumn(Side::After);
}

// The button is passed along as the command's sender. With no active canvas view the click does
// nothing, and the same holds for the other three commands.
void FigureTableInspectorController::insertRow(QObject* sender)
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    if (!view)
        return;
    if (isAltHeldNow())
        view->tableAddRowBelow(sender);
    else
        view->tableAddRowAbove(sender);
}

void FigureTableInspectorController::insertColumn(QObject* sender)
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    if (!view)
        return;
    if (isAltHeldNow())
        view->tableAddColumnAfter(sender);
    else
        view->tableAddColumnBefore(sender);
}

void FigureTableInspectorController::removeRow(QObject* sender)
{
    if (canvas::IdeaSpaceView* view = activeIdeaSpaceView())
        view->tableDeleteRow(sender);
}

void FigureTableInspectorController::removeColumn(QObject* sender)
{
    if (canvas::IdeaSpaceView* view = activeIdeaSpaceView())
        view->tableDeleteColumn(sender);
}

// Key events, building and refreshing all come through here, so the pictures and the enabled
// states are brought up to date together.
void FigureTableInspectorController::applicationKeyFlagsChanged(const QEvent* event)
{
    showInsertButtons(isModifierDownAfterFlagsChanged(event, Qt::Key_Alt, Qt::AltModifier),
                      isModifierDownAfterFlagsChanged(event, Qt::Key_Shift, Qt::ShiftModifier));
}

void FigureTableInspectorController::showInsertButtons(bool alt, bool shift)
{
    // Leaving before the state is recorded matters: once both buttons exist, the next call still
    // sees a change and gives them their pictures.
    if (!m_insertRowButton || !m_insertColumnButton)
        return;
    // Every refresh comes here: the images are tinted only when they change.
    const int state = (alt ? 2 : 0) + (shift ? 1 : 0);
    // Alt alone makes state 2, and a second call with Alt alone skips the images. The initial -1
    // matches no real state, so the first call always sets them.
    if (state != m_shownKeysState) {
        m_shownKeysState = state;
        const InsertLooks& looks = insertLooks(alt, shift);
        m_insertRowButton->setIcon(templateIcon(QLatin1String(looks.rowImage)));
        m_insertRowButton->setToolTip(platform::localizedString(looks.rowToolTip));
        m_insertColumnButton->setIcon(templateIcon(QLatin1String(looks.columnImage)));
        m_insertColumnButton->setToolTip(platform::localizedString(looks.columnToolTip));
    }
    // Shift picks the pictures only; Alt picks the side the rules look at.
    const Side side = alt ? Side::After : Side::Before;
    // Worked out on every call, even with the same keys, because the selection may have changed.
    // One call serves both buttons, so the selected lines are looked up once.
    const auto [row, column] = canInsert(side, side);
    m_insertRowButton->setEnabled(row);
    m_insertColumnButton->setEnabled(column);
}

// Each button is placed from the right edge of the one before, so the order of creation is the
// order on screen. QRect's right() is the last pixel inside: a button ending at pixel 36 puts its
// partner at 40, leaving 3 pixels free. The step of 8 sets the remove pair further apart.
void FigureTableInspectorController::addOwnControls(QWidget* view, int x)
{
    m_insertRowButton = makeImageButton(view, QStringLiteral("insertRowButton"), x + 7);
    connect(m_insertRowButton, &QPushButton::clicked, this, [this] { insertRow(m_insertRowButton); });
    m_insertColumnButton =
        makeImageButton(view, QStringLiteral("insertColumnButton"), m_insertRowButton->geometry().right() + 4);
    connect(m_insertColumnButton, &QPushButton::clicked, this, [this] { insertColumn(m_insertColumnButton); });

    m_removeRowButton =
        makeImageButton(view, QStringLiteral("removeRowButton"), m_insertColumnButton->geometry().right() + 8);
    // The remove buttons keep one picture and are set up here; the insert buttons get theirs from
    // showInsertButtons().
    m_removeRowButton->setIcon(templateIcon(QStringLiteral("InspectorFigureTableRowRemoveTemplate")));
    m_removeRowButton->setToolTip(platform::localizedString("Remove the selected rows"));
    connect(m_removeRowButton, &QPushButton::clicked, this, [this] { removeRow(m_removeRowButton); });
    m_removeColumnButton =
        makeImageButton(view, QStringLiteral("removeColumnButton"), m_removeRowButton->geometry().right() + 4);
    m_removeColumnButton->setIcon(templateIcon(QStringLiteral("InspectorFigureTableColumnRemoveTemplate")));
    m_removeColumnButton->setToolTip(platform::localizedString("Remove the selected columns"));
    connect(m_removeColumnButton, &QPushButton::clicked, this, [this] { removeColumn(m_removeColumnButton); });

    // Gives the insert buttons their first pictures, so it has to follow the creation of both.
    applicationKeyFlagsChanged(nullptr);
    // The handler captures this object, so the registration must not outlive it; the destructor
    // removes it by the same address.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QLatin1String(kCollectionFlagsChangedNotification), nullptr,
        [this](const platform::Notification& notification) {
            applicationKeyFlagsChanged(notification.objectAs<const QEvent>());
        });
}

void FigureTableInspectorController::refreshOwnControls()
{
    // A refresh shows the no-keys state until the keys change again.
    applicationKeyFlagsChanged(nullptr);
    // A selected cell of any inspected table is enough for removing, while inserting needs cells
    // in the first one.
    const bool someCell = !filteredCollectionItems()->empty();
    if (m_removeRowButton)
        m_removeRowButton->setEnabled(someCell);
    if (m_removeColumnButton)
        m_removeColumnButton->setEnabled(someCell);
}

} // namespace inspector
