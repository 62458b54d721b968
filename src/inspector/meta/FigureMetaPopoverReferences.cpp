// The References page: the references all selected figures share, the type
// pop-up and the link field of the selected row.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/meta/ReferencesTableDataSource.h"

#include "controls/ReferenceMenuRows.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/SmartURL.h"
#include "platform/Localization.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

using namespace tavlocore;

namespace {

// Builds the References page and keeps its table, type pop-up, buttons and link field in step with
// the figures and the clipboard. refreshReferences is the full pass: it refills the types,
// recomputes the shared references, reloads the table, selects the earlier row again and ends in
// refreshReferenceFields. That second method derives the state of the buttons, pop-up and field
// from the table's selection and can run alone, as it does when the clipboard changes. Table rows
// are indexes into m_displayedReferenceItems, so list and table have to change together. Types are
// matched by UUID, not by position.
QIcon iconOfImage(const QImage& image)
{
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// Title and tool tip are keys for localization, while the object name stays the same in every
// language. The parent owns the button.
QPushButton* makeButton(QWidget* parent, const char* objectName, const char* title, const char* toolTip)
{
    auto* button = new QPushButton(platform::localizedString(title), parent);
    button->setObjectName(QLatin1String(objectName));
    button->setToolTip(platform::localizedString(toolTip));
    return button;
}

} // namespace

// The page is made without a parent, so the caller has to take ownership of it. Meant to run once
// per controller: another call would replace the member widgets and add a second clipboard
// connection.
QWidget* FigureMetaPopoverController::makeReferencesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("referencesPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(6);

    m_referencesTable = new controls::HVTableView(page);
    m_referencesTable->setObjectName(QStringLiteral("referencesTable"));
    m_referencesTable->setMinimumHeight(140);
    m_referencesTable->setAllowsMultipleSelection(true);
    // The identifiers come from the data source class, so that columns and cell contents agree on
    // the names. Cells can't be edited in place; changes go through the pop-up and the link field.
    auto addColumn = [this](const QString& identifier, const char* title, int width) {
        auto* column = new controls::TableColumn(identifier);
        column->setTitle(platform::localizedString(title));
        column->setWidth(width);
        column->setEditable(false);
        m_referencesTable->addTableColumn(column);
    };
    addColumn(ReferencesTableDataSource::kTypeColumn, "Type", 120);
    addColumn(ReferencesTableDataSource::kTitleColumn, "Title", 220);
    // Needs the table to exist already. It also receives this controller by reference, so it must
    // not outlive it; the unique pointer member sees to that.
    m_referencesTableDataSource = std::make_unique<ReferencesTableDataSource>(m_referencesTable, *this);
    m_referencesTable->setTarget(this);
    layout->addWidget(m_referencesTable, 1);

    auto* typeRow = new QHBoxLayout;
    m_referencesTypePopUp = new QComboBox(page);
    m_referencesTypePopUp->setObjectName(QStringLiteral("referencesTypePopUp"));
    m_referencesTypePopUp->setToolTip(platform::localizedString("The type of a new or updated reference"));
    typeRow->addWidget(m_referencesTypePopUp, 1);
    m_referencesAddButton = makeButton(page, "referencesAddButton", "Add",
                                       "Adds a reference to the copied item or link to the selected figures");
    figurepopover::connectAction(m_referencesAddButton, this, "addReferenceFromClipboard:");
    typeRow->addWidget(m_referencesAddButton);
    m_referencesUpdateButton =
        makeButton(page, "referencesUpdateButton", "Update", "Gives the selected reference the type and link shown");
    figurepopover::connectAction(m_referencesUpdateButton, this, "updateReference:");
    typeRow->addWidget(m_referencesUpdateButton);
    m_referencesDeleteButton = makeButton(page, "referencesDeleteButton", "Delete",
                                          "Deletes the selected references from the selected figures");
    figurepopover::connectAction(m_referencesDeleteButton, this, "deleteReference:");
    typeRow->addWidget(m_referencesDeleteButton);
    layout->addLayout(typeRow);

    auto* linkRow = new QHBoxLayout;
    m_referencesLinkField = new controls::HVTextField(page);
    m_referencesLinkField->setObjectName(QStringLiteral("referencesLinkField"));
    // Starts read-only. refreshReferenceFields opens it for typing only while a single web
    // reference of a writable project is selected.
    m_referencesLinkField->setReadOnly(true);
    // The field sends the same action as the Update button, so finishing an edit in it and
    // pressing the button take one path.
    figurepopover::connectAction(m_referencesLinkField, this, "updateReference:");
    linkRow->addWidget(m_referencesLinkField, 1);
    m_referencesOpenLinkButton =
        makeButton(page, "referencesOpenLinkButton", "Open", "Goes to the selected reference's item or link");
    figurepopover::connectAction(m_referencesOpenLinkButton, this, "openReferenceLink:");
    linkRow->addWidget(m_referencesOpenLinkButton);
    layout->addLayout(linkRow);

    // Add follows what is copied while the page shows; a hidden page reads
    // the clipboard at its next refresh.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            // The connection lasts as long as this controller, not the page, so the table is
            // tested before use. Only the fields are refreshed, because the clipboard affects
            // whether Add is enabled and not the rows.
            if (m_referencesTable && m_referencesTable->isVisible())
                refreshReferenceFields();
        });
    return page;
}

QImage FigureMetaPopoverController::referenceTypeImage(const std::optional<TXReferenceType>& type)
{
    // Without a type the image is null, which iconOfImage turns into an empty icon.
    if (!type)
        return {};
    // Drawn for the screen's pixel ratio so the dot stays sharp; 1.0 stands in when there is no
    // application object.
    return controls::referenceTypeDotImage(type->color(), qApp ? qApp->devicePixelRatio() : 1.0);
}

// Type pop-up

QString FigureMetaPopoverController::selectedReferenceTypeUUID() const
{
    // An empty string stands for no selection. selectReferenceTypePopUpWithUUID ignores an empty
    // string, so the result can be handed straight back to it.
    if (!m_referencesTypePopUp || m_referencesTypePopUp->currentIndex() < 0)
        return {};
    const QVariant uuid = m_referencesTypePopUp->currentData();
    return uuid.typeId() == QMetaType::QString ? uuid.toString() : QString();
}

void FigureMetaPopoverController::selectReferenceTypePopUpWithUUID(const QString& uuid)
{
    if (!m_referencesTypePopUp || uuid.isEmpty())
        return;
    // A UUID that isn't in the pop-up leaves the current choice alone. For a type that may be
    // hidden, call ensureReferenceTypePopUpIncludesTypeUUID first.
    if (const int index = m_referencesTypePopUp->findData(uuid); index >= 0)
        m_referencesTypePopUp->setCurrentIndex(index);
}

void FigureMetaPopoverController::fillReferenceTypesPopUp()
{
    if (!m_referencesTypePopUp)
        return;
    // Has to be read before clear(), which drops the selection along with the items.
    const QString remembered = selectedReferenceTypeUUID();
    m_referencesTypePopUp->clear();
    const std::shared_ptr<TXProject> current = project();
    const TXReferenceTypeManager* manager = current ? current->referenceTypeManager() : nullptr;
    // With no project or manager this becomes an empty list, not an unset one, so the loop below
    // can dereference it. Only refreshReferences unsets it, when nothing is active.
    m_referenceTypes = manager ? manager->referenceTypesWithScopeOnlyVisible(0, true) : QList<TXReferenceType>();
    for (const TXReferenceType& type : std::as_const(*m_referenceTypes))
        m_referencesTypePopUp->addItem(iconOfImage(referenceTypeImage(type)), type.name(), type.uuid());
    // Clearing also dropped any hidden type added for a selected row, so the remembered UUID may
    // not be found here. refreshReferenceFields adds that type again if its row is still selected.
    selectReferenceTypePopUpWithUUID(remembered);
    if (m_referencesTypePopUp->count() > 0 && m_referencesTypePopUp->currentIndex() < 0)
        m_referencesTypePopUp->setCurrentIndex(0);
}

// Lets the pop-up show the type of a reference even when that type is not among the visible ones.
// Does nothing if the UUID is listed already, so repeated refreshes add no duplicates.
void FigureMetaPopoverController::ensureReferenceTypePopUpIncludesTypeUUID(const QString& uuid)
{
    if (!m_referencesTypePopUp || uuid.isEmpty() || m_referencesTypePopUp->findData(uuid) >= 0)
        return;
    const std::shared_ptr<TXProject> current = project();
    const TXReferenceTypeManager* manager = current ? current->referenceTypeManager() : nullptr;
    const std::optional<TXReferenceType> type =
        manager ? manager->referenceTypeWithUUIDIncludeRepositories(uuid, true) : std::nullopt;
    if (!type)
        return;
    const QString name = type->name().isEmpty() ? platform::localizedString("Unknown") : type->name();
    // Goes in at the top and isn't added to m_referenceTypes, so positions no longer match: the
    // first entry of that list now sits at index 1 of the pop-up. Look types up by the UUID in the
    // item data. A type without a name reads "Unknown (Hidden)" before translation.
    m_referencesTypePopUp->insertItem(0, iconOfImage(referenceTypeImage(type)),
                                      platform::localizedFormat("%@ (Hidden)", {name}), uuid);
}

// Rows

QList<ReferenceItem> FigureMetaPopoverController::commonReferenceItemsForSelectedFigures()
{
    // The local shared pointer keeps the project alive while the resolver, which is built on a
    // reference to it, does its work.
    const std::shared_ptr<TXProject> current = project();
    if (!current)
        return {};
    ReferenceResolver resolver(*current);
    return resolver.commonReferenceItems(figures());
}

bool FigureMetaPopoverController::selectReferenceRow(const QString& typeUUID, const TXBaseJumpTarget& target)
{
    // The row is found in m_displayedReferenceItems, so the table must already have been reloaded
    // from that list. If the reference is not there, the selection stays as it is and the result
    // is false.
    const int row = indexOfReference(m_displayedReferenceItems, typeUUID, target);
    if (row < 0 || !m_referencesTable)
        return false;
    m_referencesTable->selectRowIndexesByExtendingSelection({row}, false);
    m_referencesTable->scrollRowToVisible(row);
    return true;
}

void FigureMetaPopoverController::refreshReferences()
{
    if (!m_referencesTable)
        return;
    const bool active = !figures().empty() && project();
    m_referencesTable->setEnabled(active);
    std::optional<ReferenceItem> remembered;
    // Taken before the list is replaced, while row numbers still fit it. The item is remembered
    // and not its row: if B is selected in A, B, C and A goes away, B is found again at row 0
    // instead of row 1.
    if (const int row = m_referencesTable->selectedRow(); row >= 0 && row < m_displayedReferenceItems.size())
        remembered = m_displayedReferenceItems.at(row);
    if (active) {
        // The pop-up is filled before the closing refreshReferenceFields, which counts its items
        // to decide which buttons work and then picks the selected row's type in it.
        fillReferenceTypesPopUp();
        m_displayedReferenceItems = commonReferenceItemsForSelectedFigures();
        m_referencesTable->reloadData();
        if (remembered)
            selectReferenceRow(remembered->referenceTypeUUID, remembered->jumpTarget);
    } else {
        m_referenceTypes.reset();
        m_displayedReferenceItems.clear();
        if (m_referencesTypePopUp)
            m_referencesTypePopUp->clear();
        // Reloaded after the list is cleared, so that the table doesn't go on showing rows that no
        // longer have an item.
        m_referencesTable->reloadData();
    }
    refreshReferenceFields();
}

bool FigureMetaPopoverController::isEditableWebReferenceJumpTarget(const TXBaseJumpTarget& target)
{
    // Any scheme other than the project's own counts as web, so a mailto URL can be edited just
    // like an https one. A target without a URL can't.
    return !target.URL().isEmpty() && target.URL().scheme() != QLatin1String(TXBaseJumpTarget::kScheme);
}

void FigureMetaPopoverController::refreshReferenceFields()
{
    if (!m_referencesTable || !m_referencesTypePopUp || !m_referencesLinkField)
        return;
    // The table's enabled state, set by refreshReferences, carries whether there are figures and a
    // project. Qt also reports a widget as disabled while a parent is, and then everything here is
    // off.
    const bool enabled = m_referencesTable->isEnabled();
    // A read-only project's references can still be opened.
    const std::shared_ptr<TXProject> current = project();
    const bool writable = enabled && current && !current->isReadOnly();
    const bool hasTypes = m_referencesTypePopUp->count() > 0;
    const QList<int> selected = m_referencesTable->selectedRows();
    const qsizetype count = selected.size();
    m_referencesTypePopUp->setEnabled(writable && hasTypes);
    // Add needs no selected row, only a type to give the new reference and something usable on the
    // clipboard. Delete takes one or more rows, Update exactly one.
    m_referencesAddButton->setEnabled(writable && hasTypes && clipboardHasReferenceSource());
    m_referencesDeleteButton->setEnabled(writable && count >= 1);
    m_referencesUpdateButton->setEnabled(writable && count == 1 && hasTypes);
    // Opening and typing are switched off first and allowed again below for a single row, so the
    // branches for none or several rows need not undo what an earlier selection left.
    m_referencesOpenLinkButton->setEnabled(false);
    m_referencesLinkField->setEnabled(enabled);
    m_referencesLinkField->setReadOnly(true);

    QString text;
    if (enabled && count == 1) {
        const int row = selected.first();
        // The row is checked against the list because the selection comes from the table, which is
        // a separate object.
        if (row >= 0 && row < m_displayedReferenceItems.size()) {
            const ReferenceItem& item = m_displayedReferenceItems.at(row);
            // Must come before the selection on the next line, which would otherwise not find a
            // hidden type and would leave the pop-up on another one.
            ensureReferenceTypePopUpIncludesTypeUUID(item.referenceTypeUUID);
            selectReferenceTypePopUpWithUUID(item.referenceTypeUUID);
            m_referencesOpenLinkButton->setEnabled(true);
            if (isEditableWebReferenceJumpTarget(item.jumpTarget)) {
                text = controls::absoluteString(item.jumpTarget.URL());
                m_referencesLinkField->setReadOnly(!writable);
            } else {
                // A link inside the app has no address to edit, so a fixed label is shown and the
                // field stays read-only.
                text = platform::localizedString("Tavlo link");
            }
        }
    } else if (enabled && count > 1) {
        text = platform::localizedString("<multiple references>");
    }
    // Written in every case: with no row selected the text is empty, which clears what the
    // previous selection showed.
    m_referencesLinkField->setStringValue(text);
}

} // namespace inspector
