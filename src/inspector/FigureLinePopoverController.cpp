/*
 * Builds the page that edits line figures and shows in it what the selected lines have in common.
 * loadView makes the widgets, then the arrowhead rows, then attaches this object to both tables as
 * data source and delegate. refresh walks the filtered objects once, reduces the lines to one
 * type, one scale and one decoration per end, stores the decoration results in members and reloads
 * the visible rows; the cells built for those rows read these members. A row selection goes the
 * other way, to the take method of its end, after which the table's visible rows are reloaded.
 */
#include "inspector/FigureLinePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectedObjects.h"

#include "controls/ImageView.h"
#include "controls/SegmentedControl.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/HVSlider.h"
#include "controls/text/HVTextField.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "project/ProjectDocument.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/project/TXProject.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace inspector {

namespace {

// One key used in four places that must agree: the cell's own identifier, the table column, the
// registered cell factory and the request for a cell in tableViewViewForTableColumnRow.
const QString kMainCellIdentifier = QStringLiteral("MainCell");
constexpr int kRowHeight = 24;
constexpr int kCheckMarkSide = hvcore::kCheckMarkTemplateSide;
constexpr double kMinimumArrowheadScale = 1.0;
constexpr double kMaximumArrowheadScale = 5.0;

// The one cell of a row: the sample, and the check mark at the right.
controls::HVTableCellView* makeMainCell()
{
    // The cell is made without a parent, so the caller takes it over. The two images are its
    // children and are deleted with it.
    auto* cell = new controls::HVTableCellView;
    cell->setIdentifier(kMainCellIdentifier);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 4, 0);
    layout->setSpacing(2);
    auto* sample = new controls::ImageView(cell);
    sample->setObjectName(QStringLiteral("sampleImageView"));
    // Mouse events pass through the picture to the widget beneath it, so a press on the sample is
    // not swallowed before the row can be selected.
    sample->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(sample, 1);
    auto* check = new controls::ImageView(cell);
    check->setObjectName(QStringLiteral("checkMarkImageView"));
    check->setAttribute(Qt::WA_TransparentForMouseEvents);
    check->setFixedSize(kCheckMarkSide, kCheckMarkSide);
    layout->addWidget(check);
    // tableViewViewForTableColumnRow finds the pictures again through these two slots: the sample
    // as the image view, the check mark as the secondary one.
    cell->setImageView(sample);
    cell->setSecondaryImageView(check);
    return cell;
}

} // namespace

FigureLinePopoverController::FigureLinePopoverController()
    : InspectorPopoverController(QStringLiteral("FigureLinePopoverController"))
{
}

// The tables go while this object is whole: they ask it for their rows.
FigureLinePopoverController::~FigureLinePopoverController()
{
    // The members are QPointers, so a table that Qt has already deleted along with its view reads
    // as null here and is skipped.
    for (controls::HVTableView* table : {m_arrowheadHeadTableView.data(), m_arrowheadTailTableView.data()})
        if (table) {
            table->setDelegate(nullptr);
            table->setDataSource(nullptr);
        }
}

// Returns a view without a parent. The steps depend on each other: page first, then rows, then
// data source and delegate.
QWidget* FigureLinePopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureLinePopoverController"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(10, 10, 10, 10);
    m_mainTabView = new QTabWidget(view);
    m_mainTabView->setObjectName(QStringLiteral("mainTabView"));
    // One page: the shelf stacks it like the other popovers' pages.
    m_mainTabView->tabBar()->hide();
    m_mainTabView->setDocumentMode(true);
    // makeLinePage sets both table pointers, which the loop below dereferences without a check, so
    // the page has to be built before it.
    m_mainTabView->addTab(makeLinePage(), QStringLiteral("Line"));
    layout->addWidget(m_mainTabView);

    // The rows exist before the data source is attached, because numberOfRowsInTableView answers
    // with the size of these vectors and would report zero while they are empty. True stands for
    // the head end.
    m_headArrowheadItems = makeArrowheadItems(true);
    m_tailArrowheadItems = makeArrowheadItems(false);
    for (controls::HVTableView* table : {m_arrowheadHeadTableView.data(), m_arrowheadTailTableView.data()}) {
        table->setDataSource(static_cast<controls::HVTableDataSource*>(this));
        table->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
    }
    return view;
}

controls::HVTableView* FigureLinePopoverController::makeArrowheadTable(QWidget* parent, const char* objectName)
{
    auto* table = new controls::HVTableView(parent);
    table->setObjectName(QLatin1String(objectName));
    table->setHeaderHidden(true);
    table->setAllowsMultipleSelection(false);
    table->setRowHeight(kRowHeight);
    // Always shown, so that the list reads as one that scrolls.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new controls::TableColumn(kMainCellIdentifier);
    column->setEditable(false);
    column->setWidth(150);
    table->addTableColumn(column);
    // The factory is registered under the column's identifier; without it makeViewWithIdentifier
    // has nothing to build a cell from for this table.
    table->registerViewFactoryForIdentifier([] { return makeMainCell(); }, kMainCellIdentifier);
    // Six rows of 24 and 4 spare pixels give a height of 148; longer lists scroll.
    table->setFixedSize(176, 6 * kRowHeight + 4);
    return table;
}

QWidget* FigureLinePopoverController::makeLinePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("linePage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_lineTypeSegments = new controls::SegmentedControl(page);
    m_lineTypeSegments->setObjectName(QStringLiteral("lineTypeSegments"));
    m_lineTypeSegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_lineTypeSegments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The segment's index is the line type.
    const char* types[] = {"Straight", "Curved", "Orthogonal"};
    // The count is set before the labels, since a label is addressed by segment index. The order
    // of the names matters too: refresh passes a figure's lineType straight to setSelectedSegment,
    // so type 1 lights "Curved".
    m_lineTypeSegments->setSegmentCount(3);
    for (int type = 0; type < 3; ++type)
        m_lineTypeSegments->setLabelForSegment(platform::localizedString(types[type]), type);
    // The action is given as text, so the compiler does not check it. It is the name of a
    // Q_INVOKABLE method of this class followed by a colon, and the two have to be renamed
    // together.
    figurepopover::connectAction(m_lineTypeSegments, this, "takeLineTypeFrom:");
    layout->addWidget(m_lineTypeSegments, 0, Qt::AlignHCenter);

    auto* tables = new QGridLayout;
    tables->setHorizontalSpacing(8);
    tables->addWidget(new QLabel(platform::localizedString("Head:"), page), 0, 0);
    tables->addWidget(new QLabel(platform::localizedString("Tail:"), page), 0, 1);
    m_arrowheadHeadTableView = makeArrowheadTable(page, "arrowheadHeadTableView");
    m_arrowheadTailTableView = makeArrowheadTable(page, "arrowheadTailTableView");
    tables->addWidget(m_arrowheadHeadTableView, 1, 0);
    tables->addWidget(m_arrowheadTailTableView, 1, 1);
    layout->addLayout(tables);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(platform::localizedString("Arrowhead size:"), page));
    m_arrowheadScaleSlider = new controls::HVSlider(page);
    m_arrowheadScaleSlider->setObjectName(QStringLiteral("arrowheadScaleSlider"));
    m_arrowheadScaleSlider->setOrientation(Qt::Horizontal);
    m_arrowheadScaleSlider->setMinValue(kMinimumArrowheadScale);
    m_arrowheadScaleSlider->setMaxValue(kMaximumArrowheadScale);
    m_arrowheadScaleSlider->setDoubleValue(1.0);
    figurepopover::connectAction(m_arrowheadScaleSlider, this, "takeArrowheadScaleFrom:");
    sizeRow->addWidget(m_arrowheadScaleSlider, 1);
    m_arrowheadScaleField = figurepopover::makeNumberField(page, "arrowheadScaleField", 2, 0.1, 10.0);
    m_arrowheadScaleField->setFixedWidth(40);
    figurepopover::connectAction(m_arrowheadScaleField, this, "takeArrowheadScaleFrom:");
    sizeRow->addWidget(m_arrowheadScaleField);
    layout->addLayout(sizeRow);

    auto* commands = new QHBoxLayout;
    // Makes a command button owned by the page, stores it in the member passed by reference, and
    // adds it to the row, so the order of the calls below is the order from the left in a
    // left-to-right layout.
    const auto button = [&](QPointer<QPushButton>& kept, const char* objectName, const char* title,
                            const char* action) {
        kept = new QPushButton(platform::localizedString(title), page);
        kept->setObjectName(QLatin1String(objectName));
        figurepopover::connectAction(kept, this, action);
        commands->addWidget(kept);
    };
    button(m_addLineMidpoint, "addLineMidpoint", "Add Midpoint", "addLineMidpoint:");
    button(m_addLineLabel, "addLineLabel", "Add Label", "addLineLabel:");
    button(m_swapEndpoints, "swapEndpoints", "Swap Ends", "swapEndpoints:");
    layout->addLayout(commands);
    return page;
}

// Objects that are not line figures give a null pointer and are dropped. The shared pointers keep
// the figures alive for as long as the caller holds the list.
FigureLinePopoverController::Lines FigureLinePopoverController::lines() const
{
    Lines found;
    for (const QVariant& object : filteredObjects())
        if (auto line = inspectedObjectAs<tavlocore::TXLineFigure, tavlocore::TXBaseFigure>(object))
            found.push_back(std::move(line));
    return found;
}

// One pass over the selection gathers the common values, then the widgets are set from them.
// Enabled states and the m_common members come before the row reloads, because the cells are drawn
// from both.
void FigureLinePopoverController::refresh()
{
    // The widget pointers are null until loadView has run, and the code below uses them unchecked,
    // so the view is asked for first.
    view();
    bool seenLine = false;
    // -1 lies outside the segment indexes 0 to 2. It stands both for "no line seen" and for lines
    // of different types.
    int lineType = -1;
    bool lineTypeMixed = false;
    // An empty name with `mixed` is "none for good".
    struct EndReading {
        QString className;
        bool mixed = false;
        bool filled = false;
        bool filledTaken = false;
    } head, tail;
    // Folds one line's end into the running result. An empty decoration is passed over and so does
    // not count as a difference: "", "A", "A" gives "A", while "A", "B" gives an empty name with
    // mixed set.
    const auto readEnd = [](EndReading& end, const QString& decoration, bool filled) {
        if (decoration.isEmpty())
            return;
        // Once mixed, an end stays mixed. Without this test "A", "B", "A" would find the name
        // cleared by "B" and take "A" as common again.
        if (!end.mixed) {
            if (end.className.isEmpty())
                end.className = decoration;
            else if (end.className != decoration) {
                end.className.clear();
                end.mixed = true;
            }
        }
        // The filled flag comes from the first line whose decoration can be filled, and later
        // lines do not change it. It is read apart from the name, so it is taken even after the
        // end has become mixed.
        if (!end.filledTaken && tavlocore::TXLineDecoration::isFillable(decoration)) {
            end.filled = filled;
            end.filledTaken = true;
        }
    };
    double scale = 1.0;
    bool scaleRecorded = false;
    bool scaleMixed = false;
    bool decorationSeen = false;
    // Lines that come before the first decorated one do not take part in the scale, but they do
    // count for the line type.
    for (const QVariant& object : filteredObjects()) {
        const auto line = inspectedObjectAs<tavlocore::TXLineFigure, tavlocore::TXBaseFigure>(object);
        if (!line)
            continue;
        const QString headDecoration = line->headDecoration();
        const QString tailDecoration = line->tailDecoration();
        readEnd(head, headDecoration, line->isHeadDecorationFilled());
        readEnd(tail, tailDecoration, line->isTailDecorationFilled());
        decorationSeen = decorationSeen || !headDecoration.isEmpty() || !tailDecoration.isEmpty();
        // Recording starts at the first line with a decoration at either end, and later lines are
        // compared with that value. Scales 2 and 2 give 2; scales 2 and 3 are mixed and give 1.0,
        // which scaleMixed keeps from being compared again.
        if (!scaleRecorded && decorationSeen) {
            scale = line->decorationScale();
            scaleRecorded = true;
        } else if (scaleRecorded && !scaleMixed && line->decorationScale() != scale) {
            scaleMixed = true;
            scale = 1.0;
        }
        // The first line sets the type and the following ones can only confirm or break it: 1, 1
        // stays 1, and 1, 2 becomes -1 for good.
        if (!seenLine)
            lineType = line->lineType();
        else if (!lineTypeMixed && line->lineType() != lineType) {
            lineType = -1;
            lineTypeMixed = true;
        }
        seenLine = true;
    }

    // Read-only first: the tables draw their rows by whether they are enabled.
    const project::ProjectDocument* document = projectDocument();
    // Either the document or the project can make the page read-only. One that is null does not
    // count as read-only.
    const auto openProject = project();
    const bool readOnly = (document && document->isReadOnly()) || (openProject && openProject->isReadOnly());
    // Disabling the page disables what it holds. A child enabled below while the page is disabled
    // still reports itself disabled, so the calls that follow cannot undo the read-only state.
    m_mainTabView->widget(0)->setEnabled(!readOnly);

    m_addLineMidpoint->setEnabled(seenLine);
    m_arrowheadHeadTableView->setEnabled(seenLine);
    m_arrowheadTailTableView->setEnabled(seenLine);
    m_lineTypeSegments->setEnabled(seenLine);
    // The size controls need a line with an arrowhead, not just a line, because without a
    // decoration no scale was recorded.
    m_arrowheadScaleSlider->setEnabled(scaleRecorded);
    m_arrowheadScaleField->setEnabled(scaleRecorded);
    if (scaleRecorded) {
        m_arrowheadScaleSlider->setDoubleValue(scale);
        // The field cannot emit signals while its text is set, so a listener does not hear this
        // write as an edit by the user.
        const QSignalBlocker quiet(m_arrowheadScaleField.data());
        m_arrowheadScaleField->setStringValue(QString::number(int(scale)));
    } else {
        const QSignalBlocker quiet(m_arrowheadScaleField.data());
        m_arrowheadScaleField->setStringValue(QString());
    }
    // These six members are what the cells compare their item with, so they have to be stored
    // before reloadRows asks for the cells.
    m_commonHeadClassName = head.className;
    m_commonTailClassName = tail.className;
    m_commonHeadIsFilled = head.filled;
    m_commonTailIsFilled = tail.filled;
    m_headClassMixed = head.mixed;
    m_tailClassMixed = tail.mixed;
    m_lineTypeSegments->setSelectedSegment(lineType);
    reloadRows(m_arrowheadHeadTableView);
    reloadRows(m_arrowheadTailTableView);
}

void FigureLinePopoverController::reloadRows(controls::HVTableView* table)
{
    if (!table)
        return;
    QList<int> rows;
    // Both ends of the range are included: 0 to 5 lists six rows, and a last row below the first
    // lists none.
    const auto [first, last] = table->visibleRowRange();
    for (int row = first; row <= last; ++row)
        rows << row;
    table->reloadDataForRowIndexesColumnIndexes(rows, {});
}

// Tables

const std::vector<ArrowheadItem>* FigureLinePopoverController::itemsOfTable(const controls::TableView* tableView) const
{
    // The null test matters because a QPointer whose table is gone also compares equal to null,
    // and a null argument would then be given the head rows.
    if (tableView && tableView == m_arrowheadHeadTableView)
        return &m_headArrowheadItems;
    if (tableView && tableView == m_arrowheadTailTableView)
        return &m_tailArrowheadItems;
    return nullptr;
}

// A table that is neither of the two has no rows.
int FigureLinePopoverController::numberOfRowsInTableView(controls::TableView* tableView)
{
    const std::vector<ArrowheadItem>* items = itemsOfTable(tableView);
    return items ? int(items->size()) : 0;
}

QWidget* FigureLinePopoverController::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                     controls::TableColumn* column, int row)
{
    // A foreign table, another column or a row outside the vector gets no cell, which also keeps
    // the at() below within its range.
    const std::vector<ArrowheadItem>* items = itemsOfTable(tableView);
    if (!items || !column || column->identifier() != kMainCellIdentifier || row < 0 || row >= int(items->size()))
        return nullptr;
    auto* cell = qobject_cast<controls::HVTableCellView*>(tableView->makeViewWithIdentifier(kMainCellIdentifier));
    if (!cell)
        return nullptr;
    const ArrowheadItem& item = items->at(row);
    const bool enabled = tableView->isEnabled();
    const bool head = items == &m_headArrowheadItems;
    // The Active colour group is named outright, so the samples keep the same colour when the
    // window is not the active one.
    const QColor tint = enabled ? tableView->palette().color(QPalette::Active, QPalette::Text) : QColor(Qt::lightGray);
    // Tooltip, sample, check image and its visibility are all set on each successful call, so a
    // cell that showed another row before keeps nothing of it.
    cell->setToolTip(item.tooltip());
    if (controls::ImageView* sample = cell->imageView())
        sample->setImage(hvcore::tintedImageWithColor(item.image(), tint));
    if (controls::ImageView* check = cell->secondaryImageView()) {
        // A disabled table shows no check mark, even if its end still has a common decoration. The
        // head flag chooses which end's three values the item is compared with.
        const bool common = enabled
            && item.isCommonWithClassNameFilledMixed(head ? m_commonHeadClassName : m_commonTailClassName,
                                                     head ? m_commonHeadIsFilled : m_commonTailIsFilled,
                                                     head ? m_headClassMixed : m_tailClassMixed);
        check->setImage(hvcore::tintedImageWithColor(hvcore::checkMarkTemplateImage(), tint));
        check->setHidden(!common);
    }
    return cell;
}

// The table tells which end is meant; a selection in another table is ignored.
void FigureLinePopoverController::tableViewSelectionDidChange(controls::TableView* tableView)
{
    auto* table = qobject_cast<controls::HVTableView*>(tableView);
    if (table == m_arrowheadHeadTableView)
        takeHeadArrowheadFrom(table);
    else if (table == m_arrowheadTailTableView)
        takeTailArrowheadFrom(table);
    else
        return;
    // The visible cells are asked for again after the choice is taken, so that the check marks are
    // worked out from the current m_common members.
    reloadRows(table);
}

} // namespace inspector
