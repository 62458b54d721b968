// The Labels tab: "None" and the project's labels as rows; picking a row
// puts that label on the inspected items, the rows rename and recolour the
// project's labels, and the pull-down copies them from or to the global
// labels.
#include "inspector/meta/OrganizerItemMetaPopoverController.h"

#include "controls/ImageView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableColumn.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/TextHelpers.h"
#include "hvcore/TintedImages.h"
#include "hvcore/UserDefaultsColors.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UndoStep.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace inspector {

namespace {

// The column, the view factory and the cells share this identifier; a cell request for a column
// with any other one gets null.
const QString kMainCellIdentifier = QStringLiteral("MainCell");
const QString kLabelDeselectSelector = QStringLiteral("labelDeselectMaybe");
constexpr int kRowHeight = 24;
constexpr int kVisibleRows = 8;
constexpr int kMarkSide = hvcore::kCheckMarkTemplateSide;
// The flash of a picked row.
constexpr double kLabelDeselectDelay = 1.0;

// The label number is kept in an unsigned attribute of the asset. An asset without it reads as 0,
// which is the number of the "None" row, so such items need no special case.
quint64 labelOf(const tavlocore::TXAsset& asset)
{
    return asset.unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0);
}

} // namespace

QWidget* OrganizerItemMetaPopoverController::makeLabelsPage()
{
    // Made without a parent; adding it to the tab view hands over ownership.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("labelsPage"));
    auto* layout = new QVBoxLayout(page);

    m_labelsTableView = new controls::HVTableView(page);
    m_labelsTableView->setObjectName(QStringLiteral("labelsTableView"));
    m_labelsTableView->setHeaderHidden(true);
    m_labelsTableView->setAllowsMultipleSelection(false);
    m_labelsTableView->setRowHeight(kRowHeight);
    m_labelsTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new controls::TableColumn(kMainCellIdentifier);
    column->setWidth(220);
    m_labelsTableView->addTableColumn(column);
    const QPointer<OrganizerItemMetaPopoverController> self(this);
    // The table keeps this factory and calls it when it needs a cell, so it holds the controller
    // through a QPointer. A cell made after the controller is gone is left without its
    // connections.
    m_labelsTableView->registerViewFactoryForIdentifier(
        [self]() -> QWidget* {
            auto* cell = new controls::HVTableCellView;
            cell->setIdentifier(kMainCellIdentifier);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(2, 0, 4, 0);
            row->setSpacing(4);
            auto* mark = new controls::ImageView(cell);
            mark->setObjectName(QStringLiteral("labelMarkImageView"));
            // Clicks on the mark pass through to what lies beneath it instead of stopping at the
            // image.
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            mark->setFixedSize(kMarkSide, kMarkSide);
            row->addWidget(mark);
            auto* field = new QLineEdit(cell);
            field->setObjectName(QStringLiteral("labelNameField"));
            field->setFrame(false);
            // Cells show through their row's background and selection.
            field->setStyleSheet(QStringLiteral("background: transparent;"));
            row->addWidget(field, 1);
            auto* well = new controls::HVColorWell(cell);
            well->setObjectName(QStringLiteral("labelColorWell"));
            well->setToolTip(platform::localizedString("Label Color"));
            well->setFixedSize(36, 18);
            row->addWidget(well);
            // The cell is told its parts here because tableViewViewForTableColumnRow() reaches
            // them only through these accessors; a part left out would never be filled.
            cell->setImageView(mark);
            cell->setTextField(field);
            cell->setColorWell(well);
            if (self) {
                // Sent on Return and when the field loses focus, also with unchanged text, which
                // takeLabelTextFrom() sorts out. No row number is captured: the handler asks the
                // table which row the field is in at that moment.
                QObject::connect(field, &QLineEdit::editingFinished, self, [self, field] {
                    if (self)
                        self->takeLabelTextFrom(field);
                });
                well->setTarget(self);
                well->setAction(QStringLiteral("takeLabelColorFrom:"));
            }
            return cell;
        },
        kMainCellIdentifier);
    m_labelsTableView->setTarget(this);
    m_labelsTableView->setDoubleAction(QStringLiteral("labelHandleDoubleClick:"));
    // Room for eight rows: 8 * 24 + 4 = 196 pixels.
    m_labelsTableView->setMinimumHeight(kVisibleRows * kRowHeight + 4);
    // This object has several base classes, and each cast picks the interface the table is to
    // call.
    m_labelsTableView->setDataSource(static_cast<controls::HVTableDataSource*>(this));
    m_labelsTableView->setDelegate(static_cast<controls::HVTableViewDelegate*>(this));
    layout->addWidget(m_labelsTableView, 1);

    m_labelsActionsButton = new QPushButton(QStringLiteral("\u2026"), page);
    m_labelsActionsButton->setObjectName(QStringLiteral("labelsActionsButton"));
    m_labelsActionsButton->setToolTip(platform::localizedString("Label Actions"));
    m_labelsActionsButton->setAutoDefault(false);
    // The button owns the menu, so both go with the page.
    m_labelsActionsMenu = new QMenu(m_labelsActionsButton);
    m_labelsActionsMenu->setObjectName(QStringLiteral("labelsActionsMenu"));
    platform::addItemWithTitleActionTarget(m_labelsActionsMenu,
                                           platform::localizedString("Copy Labels From Global Labels"),
                                           QStringLiteral("labelCopyFromGlobals:"), this);
    platform::addItemWithTitleActionTarget(m_labelsActionsMenu,
                                           platform::localizedString("Copy Labels To Global Labels"),
                                           QStringLiteral("labelCopyToGlobals:"), this);
    m_labelsActionsButton->setMenu(m_labelsActionsMenu);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(m_labelsActionsButton);
    layout->addLayout(bar);

    // Emptied so that the next refreshLabels() fills the rows again, since it does that only for
    // an empty list.
    m_labelItems.clear();
    return page;
}

void OrganizerItemMetaPopoverController::refreshLabels()
{
    // "None" is added even without a project, so after one fill the list is never empty again
    // until a new page is made. Later changes to the labels get in only through direct calls of
    // reloadLabelItems().
    if (m_labelItems.isEmpty())
        reloadLabelItems();
    // A reload sets the text of the name fields again and would overwrite what is being typed.
    if (isEditingTextInPopover())
        return;
    if (m_labelsTableView)
        m_labelsTableView->reloadData();
}

void OrganizerItemMetaPopoverController::reloadLabelItems()
{
    m_labelItems.clear();
    // "None" takes position 0, so that a row number equals its label number: with a label count of
    // 7 there are 8 rows, and row 3 is label 3. The selection, rename and recolour code relies on
    // this.
    m_labelItems.append(LabelItem::itemWithTitleColor(platform::localizedString("None"), QColor(Qt::transparent)));
    const auto shown = project();
    const int count = tavlocore::TXPreferences::labelCount();
    // Without a project the loop doesn't run, and "None" is the only row.
    for (int index = 1; shown && index <= count; ++index)
        m_labelItems.append(LabelItem::itemWithTitleColor(shown->organizerLabelTextForIndex(index),
                                                          shown->organizerLabelColorForIndex(index)));
}

int OrganizerItemMetaPopoverController::selectedLabelIndex() const
{
    // Empty until the first item is seen, which keeps "no items" apart from label 0. Labels 2 and
    // 2 give 2, labels 2 and 3 give -1, two unlabelled items give 0 and so mark "None", and no
    // items give -1.
    std::optional<quint64> common;
    for (const tavlocore::TXAssetPointer& asset : assets()) {
        const quint64 label = labelOf(*asset);
        if (common && *common != label)
            return -1;
        common = label;
    }
    // Beyond any row: no mark.
    return common && *common <= quint64(std::numeric_limits<int>::max()) ? int(*common) : -1;
}

int OrganizerItemMetaPopoverController::numberOfRowsInTableView(controls::TableView* tableView)
{
    // The null test comes first because the member may itself be null, and two null pointers would
    // compare equal.
    return tableView && tableView == m_labelsTableView ? int(m_labelItems.size()) : 0;
}

QWidget* OrganizerItemMetaPopoverController::tableViewViewForTableColumnRow(controls::TableView* tableView,
                                                                            controls::TableColumn* column, int row)
{
    if (!tableView || tableView != m_labelsTableView || !column || column->identifier() != kMainCellIdentifier
        || row < 0 || row >= m_labelItems.size())
        return nullptr;
    // The cell may have served another row before, so everything that depends on the row is set
    // again below, including the read-only and enabled states.
    auto* cell = qobject_cast<controls::HVTableCellView*>(tableView->makeViewWithIdentifier(kMainCellIdentifier));
    if (!cell)
        return nullptr;
    const LabelItem& item = m_labelItems.at(row);
    // "None" is no label of the project: neither named nor coloured here.
    const bool editable = row >= 1 && canChangeProject();
    if (QLineEdit* field = cell->textField()) {
        // Filling the field is no edit by the user, so its signals are held back while the text is
        // set.
        const QSignalBlocker quiet(field);
        field->setText(item.title());
        field->setReadOnly(!editable);
        field->setModified(false);
    }
    if (controls::HVColorWell* well = cell->colorWell()) {
        well->setColor(item.color());
        well->setEnabled(editable);
    }
    if (controls::ImageView* mark = cell->imageView()) {
        // Taken from the table's palette on every fill, so the mark has the colour of the text,
        // also after a palette change followed by a reload.
        const QColor tint = tableView->palette().color(QPalette::Active, QPalette::Text);
        mark->setImage(hvcore::tintedImageWithColor(hvcore::checkMarkTemplateImage(), tint));
        // The mark shows the label common to the items, not the table's selection, which lasts
        // only for the flash after a pick.
        mark->setHidden(row != selectedLabelIndex());
    }
    return cell;
}

void OrganizerItemMetaPopoverController::tableViewSelectionDidChange(controls::TableView* tableView)
{
    if (!tableView || tableView != m_labelsTableView)
        return;
    const int row = m_labelsTableView->selectedRow();
    // Deselecting also arrives here, with row -1. Returning then keeps labelDeselectMaybe() from
    // writing a label or scheduling another deselection.
    if (row < 0 || !canChangeProject())
        return;
    tavlocore::TXAssetList changing;
    // Items that already carry the label are left out. With labels 0, 2 and 2 and a pick of row 2,
    // only the first is written; if all had 2, no undo step would be opened.
    for (const tavlocore::TXAssetPointer& asset : assets())
        if (labelOf(*asset) != quint64(row))
            changing.append(asset);
    if (!changing.isEmpty()) {
        // The step object lives until the end of this block, so the writes to all the items fall
        // within it.
        platform::UndoStep step(undoManager(), "Set Label");
        for (const tavlocore::TXAssetPointer& asset : changing)
            asset->setUnsignedAttributeForKey(quint64(row), tavlocore::kTXAssetAttributeIdeaspaceImageIndex);
    }
    // Also when nothing changed: a row left selected would take no second
    // pick once other items are inspected.
    const QPointer<OrganizerItemMetaPopoverController> self(this);
    // Cancelling the earlier request restarts the delay: after picks at 0 and 0.6 seconds there is
    // one deselection, at 1.6 seconds. The QPointer covers a popover destroyed in the meantime.
    platform::RunLoop::main().cancelAndPerformSelector(this, kLabelDeselectSelector, kLabelDeselectDelay, [self] {
        if (self)
            self->labelDeselectMaybe();
    });
}

void OrganizerItemMetaPopoverController::labelDeselectMaybe()
{
    // While a name is being typed the selection stays, and no new attempt is scheduled here.
    if (m_labelsTableView && !isEditingTextInPopover())
        m_labelsTableView->deselectAll(nullptr);
}

void OrganizerItemMetaPopoverController::labelHandleDoubleClick(QObject*)
{
    if (!m_labelsTableView)
        return;
    const int row = m_labelsTableView->selectedRow();
    if (row < 0)
        return;
    // Passing false asks only for a cell that already exists; without one the double click does
    // nothing.
    auto* cell = qobject_cast<controls::TableCellView*>(m_labelsTableView->viewAtColumnRowMakeIfNecessary(0, row, false));
    QLineEdit* field = cell ? cell->textField() : nullptr;
    // Read-only is how the cell code marks "None" and the rows of a project that can't be changed,
    // so neither can be opened for editing.
    if (!field || field->isReadOnly() || !field->isEnabled())
        return;
    // The last argument asks for the text to be selected, which is pointless for an empty field.
    m_labelsTableView->editColumnRowWithEventSelect(0, row, nullptr, !field->text().isEmpty());
}

void OrganizerItemMetaPopoverController::takeLabelTextFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    // The row comes from where the field sits now; -1 means that it isn't in the table.
    const int row = field && m_labelsTableView ? m_labelsTableView->rowForView(field) : -1;
    const auto shown = project();
    project::ProjectController* window = projectController();
    // The lower bound of 1 rejects both -1, not found, and 0, the "None" row.
    if (row < 1 || row >= m_labelItems.size() || !shown || !window || !canChangeProject())
        return;
    const QString text = field->text();
    if (!hvcore::containsText(text)) {
        // A label keeps its name; the row shows it again.
        const QSignalBlocker quiet(field);
        field->setText(m_labelItems.at(row).title());
        return;
    }
    // Finishing an edit without a change ends here; otherwise merely leaving the field would set
    // the overridden flag below.
    if (text == shown->organizerLabelTextForIndex(row))
        return;
    // The flag is set by a rename or a recolour, and cleared again after the labels were copied
    // from or to the global ones.
    window->setOrganizerLabelOverriden(true);
    window->setOrganizerLabelTextForIndex(text, row);
    // Brings the list up to date with the project, as a blank entry later restores the name from
    // it. The table needs no reload, since the field already shows the new text.
    reloadLabelItems();
}

void OrganizerItemMetaPopoverController::takeLabelColorFrom(QObject* sender)
{
    auto* well = qobject_cast<controls::ColorWell*>(sender);
    const int row = well && m_labelsTableView ? m_labelsTableView->rowForView(well) : -1;
    const auto shown = project();
    project::ProjectController* window = projectController();
    if (row < 1 || row >= m_labelItems.size() || !shown || !window || !canChangeProject())
        return;
    const QColor color = well->color();
    // Compared in string form, because QColor's own comparison also tells colour models apart: the
    // same red given as RGB and as HSV would count as different.
    if (hvcore::stringForColor(color) == hvcore::stringForColor(shown->organizerLabelColorForIndex(row)))
        return;
    window->setOrganizerLabelOverriden(true);
    window->setOrganizerLabelColorForIndex(color, row);
    reloadLabelItems();
}

void OrganizerItemMetaPopoverController::labelCopyFromGlobals(QObject*)
{
    project::ProjectController* window = projectController();
    if (!window || !canChangeProject())
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const int count = tavlocore::TXPreferences::labelCount();
    // Starts at 1 because 0 stands for "None", which has no stored name or colour.
    for (int index = 1; index <= count; ++index) {
        // A global label the user never set leaves the project's as it is.
        const QString name = defaults.stringForKey(tavlocore::kTXPreferencesLabelNameTemplate.arg(index));
        // Name and colour are taken separately: a global label with only a colour set recolours
        // the project's label and leaves its name.
        if (!name.isEmpty())
            window->setOrganizerLabelTextForIndex(name, index);
        const QColor color = hvcore::colorForKey(defaults, tavlocore::kTXPreferencesLabelColorTemplate.arg(index));
        if (color.isValid())
            window->setOrganizerLabelColorForIndex(color, index);
    }
    // Cleared after the loop, once the global values have been written to the project.
    window->setOrganizerLabelOverriden(false);
    reloadLabelItems();
    // Any of the rows may have changed, so unlike after a single edit the table has to fetch its
    // cells again.
    if (m_labelsTableView)
        m_labelsTableView->reloadData();
}

void OrganizerItemMetaPopoverController::labelCopyToGlobals(QObject*)
{
    const auto shown = project();
    project::ProjectController* window = projectController();
    if (!shown || !window || !canChangeProject())
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const int count = tavlocore::TXPreferences::labelCount();
    // Every label is written, whether or not it differs from the global one, so earlier global
    // names and colours are replaced.
    for (int index = 1; index <= count; ++index) {
        const QString text = shown->organizerLabelTextForIndex(index);
        const QColor color = shown->organizerLabelColorForIndex(index);
        defaults.setObjectForKey(text, tavlocore::kTXPreferencesLabelNameTemplate.arg(index));
        hvcore::setColorForKey(defaults, color, tavlocore::kTXPreferencesLabelColorTemplate.arg(index));
        // One notification goes out per label, after its values are stored, so a receiver that
        // reads the defaults finds the new ones. "Index" is always present but "Color" only for a
        // valid colour, so receivers must cope without it.
        QVariantMap info{{QStringLiteral("Index"), index}};
        if (color.isValid())
            info.insert(QStringLiteral("Color"), color);
        platform::NotificationCenter::defaultCenter().postNotificationName(
            tavlocore::kTXPreferencesLabelUpdatedColorNotification, this, info);
    }
    // No name or colour of the project is written here, so the rows are not rebuilt.
    window->setOrganizerLabelOverriden(false);
}

std::optional<bool> OrganizerItemMetaPopoverController::validateLabelsMenuItem(platform::MenuItem* item)
{
    if (!item)
        return std::nullopt;
    // Both copies need a window and a project that can be changed, the same conditions under which
    // the actions do their work. For other items the empty result lets validateMenuItem() go on to
    // its remaining rules.
    if (item->action() == QLatin1String("labelCopyFromGlobals:")
        || item->action() == QLatin1String("labelCopyToGlobals:"))
        return projectController() && canChangeProject();
    return std::nullopt;
}

} // namespace inspector
