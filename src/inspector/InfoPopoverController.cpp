/*
 * Shows and edits what is known about the assets behind the inspected objects. A refresh turns the
 * filtered objects into items, folds each property through a combiner that tells a common value
 * from a mixed one, and fills the fields from the results. The title, identifier and address
 * actions collect the items afresh, write to the model and name the undo step. When the library
 * reports a change to a displayed asset, one more refresh is queued. The set of displayed assets,
 * the items with permissions and the conflict's jump target are kept between calls, and every
 * refresh makes them again.
 */
#include "inspector/InfoPopoverController.h"

#include "project/InfoFieldCombiner.h"
#include "inspector/InspectedObjects.h"

#include "controls/HVImageView.h"
#include "controls/text/OneCharacterTextFieldFormatter.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "project/NavigationController.h"
#include "project/ProjectController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimeZone>
#include <QVBoxLayout>

namespace inspector {

using platform::localizedFormat;
using platform::localizedString;
using tavlocore::TXAsset;
using tavlocore::TXAssetTypes;

namespace {

// Stands for values that differ. The title, identifier, UUID and date fields also show it when
// nothing is inspected.
const QString kMixed = QStringLiteral("--");

// An invalid date gives an empty text, which refresh takes as "no date" and replaces by the
// created date.
QString dateText(const QDateTime& date)
{
    return date.isValid() ? QLocale::system().toString(date.toLocalTime(), QLocale::ShortFormat) : QString();
}

// Dates on the same calendar day of `zone` count as one; no date matches
// only no date. One zone serves a whole refresh: converting to local time
// date by date reads the system's zone data each time.
project::InfoFieldCombiner<QDateTime>::Same sameDayIn(const QTimeZone& zone)
{
    // The zone is captured by value, because the function is kept by the combiners after this call
    // has returned. With this rule 00:05 and 23:55 of one day are the same, while 23:50 and 00:10
    // of the next day differ although only 20 minutes apart.
    return [zone](const QDateTime& first, const QDateTime& later) {
        if (!first.isValid() || !later.isValid())
            return first.isValid() == later.isValid();
        return first.toTimeZone(zone).date() == later.toTimeZone(zone).date();
    };
}

// Fields that cannot be edited are made read-only and not disabled, so their text can still be
// selected and copied.
QLineEdit* makeField(QWidget* parent, const char* name, bool editable)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(!editable);
    return field;
}

QToolButton* makeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

// setText moves the cursor to the end and drops the selection and the field's own undo history
// even when the text is the same, so a refresh that brings nothing new must not call it.
void setTextKeepingCursor(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

InfoPopoverController::InfoPopoverController()
    : InspectorPopoverController(QStringLiteral("InfoPopoverController"))
{
}

// --- view ---

QWidget* InfoPopoverController::loadView()
{
    // The order of the steps below matters: the tab pages create the fields, and the warning
    // button is then placed inside one of them.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("InfoPopover"));
    view->resize(360, 380);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(10, 8, 10, 10);

    m_infoHeadingField = new QLabel(localizedString("Information"), view);
    m_infoHeadingField->setObjectName(QStringLiteral("infoHeadingField"));
    QFont heading = m_infoHeadingField->font();
    heading.setBold(true);
    m_infoHeadingField->setFont(heading);
    layout->addWidget(m_infoHeadingField);

    m_mainTabSegments = new QTabBar(view);
    m_mainTabSegments->setObjectName(QStringLiteral("mainTabSegments"));
    m_mainTabSegments->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_mainTabSegments, 0, Qt::AlignHCenter);
    m_mainTabView = new QTabWidget(view);
    m_mainTabView->setObjectName(QStringLiteral("mainTabView"));
    // The tab widget's own bar is hidden, and the separate centred bar above it does the switching
    // through takeMainTabSwitchFrom.
    m_mainTabView->tabBar()->hide();
    layout->addWidget(m_mainTabView);
    const std::pair<QWidget*, QString> tabs[] = {
        {makeGeneralTab(), localizedString("General")},
        {makeFileTab(), localizedString("File")},
        {makeAccessTab(), localizedString("Access")},
    };
    for (const auto& [page, label] : tabs) {
        // Both bars get the same label, since the pages are matched by label text and not by
        // position. Two tabs must therefore never share a label.
        m_mainTabView->addTab(page, label);
        m_mainTabSegments->addTab(label);
    }
    // Connected after the tabs are added, because the first tab added to a bar becomes current and
    // would already set off the switch.
    connect(m_mainTabSegments, &QTabBar::currentChanged, this, [this] { takeMainTabSwitchFrom(m_mainTabSegments); });

    // Needs m_identifierField, which makeGeneralTab has created by now.
    setupIdentifierWarningImageView();
    return view;
}

// Title, identifier and address are written to the model when Return is pressed, not when the
// field loses the focus. The pages have no parent here; adding them to the tab widget gives them
// one.
QWidget* InfoPopoverController::makeGeneralTab()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_titleField = makeField(page, "titleField", true);
    connect(m_titleField, &QLineEdit::returnPressed, this, [this] { takeTitleFrom(m_titleField); });
    form->addRow(localizedString("Title:"), m_titleField);

    m_identifierField = makeField(page, "identifierField", true);
    connect(m_identifierField, &QLineEdit::returnPressed, this, [this] { takeIdentifierFrom(m_identifierField); });
    // The warning follows every keystroke.
    connect(m_identifierField, &QLineEdit::textEdited, this, [this] { updateIdentifierWarning(); });
    form->addRow(localizedString("Identifier:"), m_identifierField);

    m_uuidField = makeField(page, "uuidField", false);
    form->addRow(localizedString("UUID:"), m_uuidField);

    auto* urlRow = new QHBoxLayout;
    m_urlField = makeField(page, "urlField", true);
    connect(m_urlField, &QLineEdit::returnPressed, this, [this] { takeURLFrom(m_urlField); });
    m_urlButton = makeButton(page, "urlButton", localizedString("Open"));
    connect(m_urlButton, &QToolButton::clicked, this, [this] { gotoURL(m_urlButton); });
    urlRow->addWidget(m_urlField);
    urlRow->addWidget(m_urlButton);
    form->addRow(localizedString("URL:"), urlRow);

    m_dateCreatedField = makeField(page, "dateCreatedField", false);
    m_dateModifiedField = makeField(page, "dateModifiedField", false);
    m_dateAddedField = makeField(page, "dateAddedField", false);
    form->addRow(localizedString("Created:"), m_dateCreatedField);
    form->addRow(localizedString("Modified:"), m_dateModifiedField);
    form->addRow(localizedString("Added:"), m_dateAddedField);
    return page;
}

QWidget* InfoPopoverController::makeFileTab()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_fileNameOnlyLabel = new QLabel(localizedString("File Name:"), page);
    m_fileNameOnlyField = makeField(page, "fileNameOnlyField", false);
    form->addRow(m_fileNameOnlyLabel, m_fileNameOnlyField);

    auto* locationRow = new QHBoxLayout;
    m_locationField = makeField(page, "locationField", false);
    m_locationButton = makeButton(page, "locationButton", localizedString("Actions"));
    m_locationMenu = new QMenu(page);
    m_locationMenu->setObjectName(QStringLiteral("locationMenu"));
    // Each pair holds the English title, localized when the item is made, and the name of the
    // action sent to this controller. The action names must match its methods.
    const std::pair<const char*, const char*> fileActions[] = {
        {"Open File", "openWithFinder:"},
        {"Reveal in File Manager", "revealInFinder:"},
        {"Embed Within Project", "embedWithinProject:"},
        {"Swap File…", "swapFile:"},
    };
    for (const auto& [title, action] : fileActions) {
        auto* item = new platform::MenuItem(localizedString(title), QString::fromLatin1(action), QString(), m_locationMenu);
        item->setTarget(this);
        m_locationMenu->addAction(item);
    }
    // The menu is not attached to the button; a click goes through showLocationPopup instead.
    connect(m_locationButton, &QToolButton::clicked, this, [this] { showLocationPopup(m_locationButton); });
    locationRow->addWidget(m_locationField);
    locationRow->addWidget(m_locationButton);
    form->addRow(localizedString("Location:"), locationRow);

    auto* ocrRow = new QHBoxLayout;
    m_ocrField = makeField(page, "ocrField", true);
    connect(m_ocrField, &QLineEdit::returnPressed, this, [this] { takeOCRFrom(m_ocrField); });
    m_ocrRescanButton = makeButton(page, "ocrRescanButton", localizedString("Rescan"));
    connect(m_ocrRescanButton, &QToolButton::clicked, this, [this] { ocrRescan(m_ocrRescanButton); });
    m_ocrActionsButton = makeButton(page, "ocrActionsButton", localizedString("Language"));
    connect(m_ocrActionsButton, &QToolButton::clicked, this, [this] { showOCRActionsPopup(m_ocrActionsButton); });
    ocrRow->addWidget(m_ocrField);
    ocrRow->addWidget(m_ocrRescanButton);
    ocrRow->addWidget(m_ocrActionsButton);
    form->addRow(localizedString("Text (OCR):"), ocrRow);
    return page;
}

QWidget* InfoPopoverController::makeAccessTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // The helper captures by reference and is used only inside this function. The click handler it
    // connects lives on, so that one captures the box and the method pointer by value.
    const auto checkbox = [&](const char* name, const char* title, void (InfoPopoverController::*action)(QObject*)) {
        auto* box = new QCheckBox(localizedString(title), page);
        box->setObjectName(QString::fromLatin1(name));
        // Two states are the normal case. A refresh turns on the third state while the inspected
        // items disagree.
        box->setTristate(false);
        // A click on a mixed box ticks it.
        connect(box, &QCheckBox::clicked, this, [this, box, action] { (this->*action)(box); });
        layout->addWidget(box);
        return box;
    };
    m_restrictionsPrintCheckbox =
        checkbox("restrictionsPrintCheckbox", "Allow Printing", &InfoPopoverController::takePrintRestrictionFrom);
    m_restrictionsExportCheckbox =
        checkbox("restrictionsExportCheckbox", "Allow Exporting", &InfoPopoverController::takeExportRestrictionFrom);
    m_restrictionsPresentCheckbox = checkbox("restrictionsPresentCheckbox", "Allow Presenting",
                                             &InfoPopoverController::takePresentRestrictionFrom);
    m_allowSharingEnabledCheckbox = checkbox("allowSharingEnabledCheckbox", "Allow Shared Instances",
                                             &InfoPopoverController::takeAllowSharingEnabledFrom);

    auto* iconRow = new QHBoxLayout;
    m_customIconView = new controls::HVImageView(page);
    m_customIconView->setObjectName(QStringLiteral("customIconView"));
    m_customIconView->setEditable(true);
    m_customIconView->setFixedSize(48, 48);
    m_customIconView->setTarget(this);
    m_customIconView->setAction(QStringLiteral("takeCustomIconFrom:"));
    m_customIconEmojiField = makeField(page, "customIconEmojiField", true);
    m_customIconEmojiField->setMaximumWidth(48);
    m_customIconEmojiField->setPlaceholderText(localizedString("Emoji"));
    // textEdited reports typing only, so clearing the field in refresh does not arrive here as an
    // icon change.
    connect(m_customIconEmojiField, &QLineEdit::textEdited, this,
            [this](const QString& text) { customIconEmojiDidChange(text); });
    m_customIconCharacterPaletteButton =
        makeButton(page, "customIconCharacterPaletteButton", localizedString("Emoji…"));
    connect(m_customIconCharacterPaletteButton, &QToolButton::clicked, this,
            [this] { showCustomIconEmojiCharacterPalette(m_customIconCharacterPaletteButton); });
    iconRow->addWidget(new QLabel(localizedString("Icon:"), page));
    iconRow->addWidget(m_customIconView);
    iconRow->addWidget(m_customIconEmojiField);
    iconRow->addWidget(m_customIconCharacterPaletteButton);
    iconRow->addStretch();
    layout->addLayout(iconRow);
    layout->addStretch();
    return page;
}

// Adds the warning button to the right end of the identifier field. A second call, or one made
// before the field exists, does nothing.
void InfoPopoverController::setupIdentifierWarningImageView()
{
    if (m_identifierWarningButton || !m_identifierField)
        return;
    QWidget* parent = m_identifierField->parentWidget();
    m_identifierWarningButton = new QToolButton(parent);
    m_identifierWarningButton->setObjectName(QStringLiteral("identifierWarningButton"));
    // Where the icon theme has no warning icon, the button shows an emoji as its text instead.
    QIcon icon = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    if (icon.isNull())
        m_identifierWarningButton->setText(hvcore::warningEmoji());
    else
        m_identifierWarningButton->setIcon(icon);
    m_identifierWarningButton->setAccessibleName(localizedString("Identifier conflict"));
    m_identifierWarningButton->setAutoRaise(true);
    m_identifierWarningButton->setIconSize(QSize(12, 12));
    m_identifierWarningButton->setToolTip(localizedString(
        "This identifier is already used by another figure or idea space. Click to jump to the conflicting item."));
    // Stays hidden until updateIdentifierWarning finds a conflict.
    m_identifierWarningButton->hide();
    // Inside the field's right end, on top of it.
    m_identifierField->setTextMargins(0, 0, 18, 0);
    auto* fieldLayout = new QHBoxLayout(m_identifierField);
    fieldLayout->setContentsMargins(0, 0, 3, 0);
    fieldLayout->addStretch();
    m_identifierWarningButton->setParent(m_identifierField);
    // The button's 14 pixels and the layout's right margin of 3 make 17, which fits into the 18
    // pixels the text margin keeps free, so typed text does not run under the button.
    m_identifierWarningButton->setFixedSize(14, 14);
    fieldLayout->addWidget(m_identifierWarningButton);
    connect(m_identifierWarningButton, &QToolButton::clicked, this,
            [this] { gotoIdentifierConflict(m_identifierWarningButton); });
}

void InfoPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    const auto* segments = qobject_cast<QTabBar*>(sender);
    // A tab bar without a current tab reports -1, and there is no label to look for.
    if (!segments || segments->currentIndex() < 0)
        return;
    const QString label = segments->tabText(segments->currentIndex());
    for (int index = 0; index < m_mainTabView->count(); ++index)
        if (m_mainTabView->tabText(index) == label)
            m_mainTabView->setCurrentIndex(index);
}

// --- the inspected items ---

std::vector<InfoPopoverController::Item> InfoPopoverController::inspectedItems() const
{
    // Made anew on every call, so an action works on what is inspected at that moment and not on
    // what the last refresh saw.
    std::vector<Item> items;
    const auto library = assetLibrary();
    for (const QVariant& object : filteredObjects()) {
        // Objects without an asset are left out, so the result can be shorter than
        // filteredObjects. In return every item has a non-null asset, which the callers use
        // without a test.
        Item item;
        item.object = object;
        item.asset = assetOfInspectedObject(object, library.get());
        if (!item.asset)
            continue;
        item.figure = inspectedObjectAs<tavlocore::TXBaseFigure, tavlocore::TXBaseFigure>(object);
        item.drawing = inspectedObjectAs<tavlocore::TXBaseDrawing, tavlocore::TXBaseDrawing>(object);
        // Only panes are QObjects; the model's objects need no class walk.
        item.isFolderPane = !item.figure && !item.drawing
                         && object.metaType().flags().testFlag(QMetaType::PointerToQObject)
                         && inspectedObjectIsKindOfClass(object, QStringLiteral("FolderContentController"));
        items.push_back(std::move(item));
    }
    return items;
}

// The first pointer that is set answers, in the order figure, drawing, asset; with none set
// nothing is restricted. setRestriction goes through the same order, so reading and writing
// concern the same object.
bool InfoPopoverController::Permissible::isRestrictionEnabled(quint32 permission, bool includeInherited) const
{
    if (figure)
        return figure->isRestrictionEnabledIncludeInherited(permission, includeInherited);
    if (drawing)
        return drawing->isRestrictionEnabledIncludeInherited(permission, includeInherited);
    return asset && asset->isRestrictionEnabledIncludeInherited(permission, includeInherited);
}

quint32 InfoPopoverController::Permissible::shownRestrictions(bool includeInherited) const
{
    // A figure walks its containers once for all three.
    if (figure)
        return figure->restrictionsIncludeInherited(includeInherited);
    // A set bit means forbidden. If only printing and presenting are restricted, the result is the
    // no-print bit combined with the no-present bit.
    quint32 bits = 0;
    for (const quint32 permission : {tavlocore::kTXRestrictionNoPrint, tavlocore::kTXRestrictionNoExport, tavlocore::kTXRestrictionNoPresent})
        if (isRestrictionEnabled(permission, includeInherited))
            bits |= permission;
    return bits;
}

// The flag says restricted, the opposite of the "Allow" wording on the checkboxes. Only the
// object's own bits are set or cleared, so a restriction that comes from a container cannot be
// lifted here.
void InfoPopoverController::Permissible::setRestriction(quint32 permission, bool restricted) const
{
    if (figure)
        restricted ? figure->setRestriction(permission) : figure->clearRestriction(permission);
    else if (drawing)
        restricted ? drawing->setRestriction(permission) : drawing->clearRestriction(permission);
    else if (asset)
        restricted ? asset->setRestriction(permission) : asset->clearRestriction(permission);
}

// Takes the English name and localizes it here. Does nothing when there is no undo manager.
void InfoPopoverController::nameUndoAction(const char* name)
{
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedString(name));
}

// --- refresh ---

void InfoPopoverController::observeLibraryOfItems(const std::vector<Item>& items)
{
    // Rebuilt before the early return below, since the selection can change while the library
    // stays the same. The raw pointers serve only for comparison with the notice's object.
    m_shownAssets.clear();
    for (const Item& item : items)
        m_shownAssets.insert(item.asset.get());
    // The first item's library stands for the whole selection. With no items it is null, which
    // ends the observation further down.
    const auto library = items.empty() ? nullptr : items.front().asset->library();
    // The library is held weakly. If it is gone by now, lock gives null and there is no observer
    // left to remove.
    const auto observed = m_observedLibrary.lock();
    // Without this test each refresh would add one more observer for the same library, and a
    // single change would be reported several times.
    if (library == observed)
        return;
    if (observed && observed->notificationCenter())
        observed->notificationCenter()->removeObserver(this, tavlocore::kTXAssetModified, nullptr);
    m_observedLibrary = library;
    if (library && library->notificationCenter())
        library->notificationCenter()->addObserver(
            this, tavlocore::kTXAssetModified, nullptr,
            [this](const platform::Notification& notification) { inspectedAssetChanged(notification.object); });
}

void InfoPopoverController::inspectedAssetChanged(const void* asset)
{
    // Drops the notice when a refresh is already queued, when the asset is not among those
    // displayed, or when nobody can see the result. The test for a loaded view comes before
    // view(), so a notice does not create the view.
    if (m_refreshPending || !m_shownAssets.contains(asset) || !isViewLoaded() || !view()->isVisible())
        return;
    // Once, on a later turn, however many assets an undo step changed.
    m_refreshPending = true;
    // Giving this object as the context makes Qt discard the queued call if the controller is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the visibility test and the refresh. If it stayed set for a view
            // hidden in the meantime, no later notice would ever queue a refresh again.
            m_refreshPending = false;
            if (view()->isVisible())
                refresh();
        },
        Qt::QueuedConnection);
}

// Works in two passes: a single loop over the items collects combined values and flags, then each
// field is filled from them. Nothing is written to the model.
void InfoPopoverController::refresh()
{
    view();
    const std::vector<Item> items = inspectedItems();
    observeLibraryOfItems(items);
    // Holds the targets for the permission boxes and is filled again in the loop below, in step
    // with the states they show.
    m_permissibleItems.clear();
    const QStringList& shareableTypes = TXAssetTypes::allShareableAssetTypes();

    bool anyFile = false;
    bool anyShareable = false;
    bool anyIconHolder = false;
    bool iconDropped = false;
    QImage heldIcon;
    bool iconHeld = false;
    QString identifier;
    bool identifierTaken = false;
    bool identifierEditable = true;
    project::InfoFieldCombiner<QString> kind;
    project::InfoFieldCombiner<QString> address;
    project::InfoFieldCombiner<QString> ocr;
    project::InfoFieldCombiner<bool> alias;
    const project::InfoFieldCombiner<QDateTime>::Same sameDay = sameDayIn(QTimeZone::systemTimeZone());
    project::InfoFieldCombiner<QDateTime> created(sameDay);
    project::InfoFieldCombiner<QDateTime> modified(sameDay);
    project::InfoFieldCombiner<QDateTime> added(sameDay);
    project::InfoFieldCombiner<bool> sharing;
    // Value combines whether the items are restricted. Editable starts true and falls to false,
    // for good, at the first item whose restriction comes only from a container.
    struct PermissionState {
        quint32 permission;
        project::InfoFieldCombiner<bool> value;
        bool editable = true;
    };
    // The order print, export, present must match the boxes array further down, as the two are
    // paired by index.
    PermissionState permissions[] = {{tavlocore::kTXRestrictionNoPrint, {}}, {tavlocore::kTXRestrictionNoExport, {}},
                                     {tavlocore::kTXRestrictionNoPresent, {}}};

    for (const Item& item : items) {
        const TXAsset& asset = *item.asset;
        anyFile = anyFile || asset.hasFile();
        // Only the first figure or drawing supplies the identifier. The field shows it just for a
        // single item, so later ones need not be asked.
        if (!identifierTaken && (item.figure || item.drawing)) {
            identifierTaken = true;
            identifier = item.figure ? item.figure->identifier() : item.drawing->identifier();
            // The identifier of a figure that is linked to a master figure is shown but cannot be
            // edited.
            identifierEditable = !(item.figure && !item.figure->masterFigureUUID().isEmpty());
        }
        kind.offerMade([&] {
            // Organizer items are named by type, other assets by kind. If that text is blank, a
            // figure falls back on the name of its style.
            QString itemKind = asset.isTypeOfOrganizerItem() ? asset.displayableType() : asset.displayableKind();
            if (!hvcore::containsText(itemKind) && item.figure)
                itemKind = item.figure->displayableKeyForSpecificStyle();
            return itemKind;
        });
        address.offerMade([&] { return asset.URL().isEmpty() ? QString() : asset.URL().toString(); });
        ocr.offerMade([&] { return asset.ocr(); });
        alias.offer(asset.isFileAnAlias());
        // Reading the file's dates is skipped for the remaining items once both dates are mixed.
        // While only one of them is mixed, both are still read and offered.
        if (!created.isMixed() || !modified.isMixed()) {
            QDateTime made;
            QDateTime changed;
            asset.fileCreationAndModificationDates(&made, &changed);
            created.offer(made);
            modified.offer(changed);
        }
        added.offer(asset.addedDate());
        // Assets of other types take no part, so one shareable and one unshareable type together
        // do not make the box mixed.
        if (shareableTypes.contains(asset.type())) {
            anyShareable = true;
            sharing.offer(asset.canBeShared());
        }
        if ((asset.isTypeOfOrganizerItem() || asset.isTypeOfOrganizerSection())
            && !asset.isTypeOfOrganizerSpecialSection()) {
            // The first icon shows until a second item with an icon of its own.
            const QImage icon = asset.customIcon();
            // Only the first item able to hold an icon fills heldIcon. With icons star and none
            // the star is shown; with star and moon nothing is shown; with none and moon nothing
            // is shown either.
            if (!anyIconHolder) {
                heldIcon = icon;
                iconHeld = !icon.isNull();
            } else if (iconHeld && !icon.isNull()) {
                iconDropped = true;
            }
            anyIconHolder = true;
        }
        // Exactly one of the three pointers is set. Any other item leaves the loop at the
        // continue, so whatever should count for all items has to be collected above this point.
        Permissible permissible;
        if (item.figure)
            permissible.figure = item.figure;
        else if (item.drawing)
            permissible.drawing = item.drawing;
        else if (item.isFolderPane)
            permissible.asset = item.asset;
        else
            continue;
        m_permissibleItems.push_back(permissible);
        // Covers the item's own restrictions and those of its containers. For example, a figure
        // that may be printed by itself but sits in an idea space that forbids it has the no-print
        // bit here and not in own: its box is shown unticked and disabled.
        const quint32 inherited = permissible.shownRestrictions(true);
        std::optional<quint32> own;
        for (PermissionState& state : permissions) {
            state.value.offer((inherited & state.permission) != 0);
            // Restricted by a container rather than by itself: not here to lift.
            if (!*state.value.first())
                continue;
            // Asked for at most once per item, and only when some restriction applies to it.
            if (!own)
                own = permissible.shownRestrictions(false);
            if ((*own & state.permission) == 0)
                state.editable = false;
        }
    }

    const int count = int(items.size());
    const bool single = count == 1;

    // Heading.
    const QString combinedKind = kind.shown(QString());
    // A common kind is preferred as the heading. Three items without one read "Information (3
    // items selected)", and a single item without a kind reads plain "Information".
    if (count == 0)
        m_infoHeadingField->setText(localizedString("Information"));
    else if (hvcore::containsText(combinedKind))
        m_infoHeadingField->setText(combinedKind);
    else if (count >= 2)
        m_infoHeadingField->setText(localizedFormat("Information (%@ items selected)", {QString::number(count)}));
    else
        m_infoHeadingField->setText(localizedString("Information"));

    // Title, identifier, unique identifier.
    const Item* only = single ? &items.front() : nullptr;
    if (only) {
        setTextKeepingCursor(m_titleField, only->asset->title());
        // Only file assets and idea spaces can be retitled here; other items show their title in a
        // disabled field.
        m_titleField->setEnabled(TXAssetTypes::allFileAssetTypes().contains(only->asset->type())
                                 || only->asset->isTypeOfOrganizerIdeaSpace());
        // Empty for an item that is neither a figure nor a drawing, and the field is then disabled
        // as well.
        setTextKeepingCursor(m_identifierField, identifier);
        m_identifierField->setEnabled(identifierTaken && identifierEditable);
        // A figure shows its own UUID and not that of its asset.
        m_uuidField->setText(only->figure ? only->figure->uuid() : only->asset->uuid());
    } else {
        m_titleField->setText(kMixed);
        m_titleField->setEnabled(false);
        m_identifierField->setText(kMixed);
        m_identifierField->setEnabled(false);
        m_uuidField->setText(kMixed);
    }
    // Must follow the lines above, because it reads the identifier field's text and whether it is
    // enabled. The "--" of a multiple selection sits in a disabled field and is never looked up.
    updateIdentifierWarning();

    const QString shownAddress = address.shown(QString());
    setTextKeepingCursor(m_urlField, shownAddress);
    m_urlButton->setEnabled(hvcore::containsText(shownAddress));
    setTextKeepingCursor(m_ocrField, ocr.shown(QString()));

    // File name and location.
    QString fileName = kMixed;
    QString location;
    if (only && only->asset->isFileAnAlias()) {
        const QString path = only->asset->fileURL();
        // If the alias gives no path, the name stays "--" and the location says that the file
        // cannot be found. Otherwise /home/me/Pictures/cat.png is split into the name cat.png and
        // the folder, which reads ~/Pictures when /home/me is the home folder.
        if (hvcore::containsText(path)) {
            fileName = hvcore::lastPathComponent(path);
            location = hvcore::stringByAbbreviatingWithTildeInPath(hvcore::stringByDeletingLastPathComponent(path));
        } else {
            location = localizedString("Aliased file cannot be found.");
        }
    } else if (only) {
        fileName = only->asset->fileName();
        location = localizedString("Embedded within the project.");
    } else if (count > 1) {
        // For several items only the location is summed up; the file name stays "--" even if all
        // the names are equal.
        if (alias.isMixed())
            location = localizedString("Mix of aliased and embedded files.");
        else if (alias.first().value_or(false))
            location = localizedString("Aliases to files outside the project.");
        else
            location = localizedString("Embedded within the project.");
    }
    m_fileNameOnlyField->setText(fileName);
    m_locationField->setText(location);
    m_locationField->setVisible(anyFile);

    // Dates: a missing modified or added date repeats the created one.
    const auto shownDate = [&](const project::InfoFieldCombiner<QDateTime>& date) -> std::optional<QString> {
        // Has three outcomes: "--" for nothing inspected or differing dates, no value when the
        // date is missing, and the formatted text otherwise. Only the missing case lets the
        // created date step in.
        if (count == 0 || date.isMixed())
            return kMixed;
        const QString text = dateText(date.first().value_or(QDateTime()));
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    // If the file has a created date but no modified one, both fields show the created date. If
    // the created dates are mixed, a missing modified date shows "--" too.
    const QString createdText = shownDate(created).value_or(QString());
    m_dateCreatedField->setText(createdText);
    m_dateModifiedField->setText(shownDate(modified).value_or(createdText));
    m_dateAddedField->setText(shownDate(added).value_or(createdText));

    // Permissions: a ticked box allows.
    QCheckBox* boxes[] = {m_restrictionsPrintCheckbox, m_restrictionsExportCheckbox, m_restrictionsPresentCheckbox};
    for (int index = 0; index < 3; ++index) {
        QCheckBox* box = boxes[index];
        const PermissionState& state = permissions[index];
        const QSignalBlocker quiet(box);
        // Disabled when no inspected item carries permissions, or when at least one is restricted
        // by its container alone.
        box->setEnabled(state.value.hasValue() && state.editable);
        if (state.value.isMixed()) {
            box->setTristate(true);
            box->setCheckState(Qt::PartiallyChecked);
        } else {
            // Back to two states, so that clicks no longer pass through the partial one after a
            // mixed selection.
            box->setTristate(false);
            // The combiner holds "restricted" while the box says "allow", hence the reversal. With
            // no value the box is ticked but disabled.
            box->setCheckState(state.value.first().value_or(false) ? Qt::Unchecked : Qt::Checked);
        }
    }
    {
        const QSignalBlocker quiet(m_allowSharingEnabledCheckbox);
        m_allowSharingEnabledCheckbox->setEnabled(anyShareable);
        if (sharing.isMixed()) {
            m_allowSharingEnabledCheckbox->setTristate(true);
            m_allowSharingEnabledCheckbox->setCheckState(Qt::PartiallyChecked);
        } else {
            m_allowSharingEnabledCheckbox->setTristate(false);
            // Not reversed, unlike the boxes above, as the value already means that sharing is
            // allowed. Without a shareable asset the box is unticked and disabled.
            m_allowSharingEnabledCheckbox->setChecked(sharing.first().value_or(false));
        }
    }

    m_customIconView->setEnabled(anyIconHolder);
    m_customIconView->setImage(iconDropped ? QImage() : heldIcon);
    m_customIconEmojiField->setEnabled(anyIconHolder);
    // The emoji field is for input only and never shows the present icon.
    m_customIconEmojiField->clear();
}

// --- title, identifier and address ---

void InfoPopoverController::takeTitleFrom(QObject* sender)
{
    const auto* field = qobject_cast<QLineEdit*>(sender);
    const std::vector<Item> items = inspectedItems();
    if (!field || items.empty())
        return;
    // A title of nothing but spaces is ignored, and the model keeps its old one. Otherwise
    // surrounding spaces are removed before it is stored.
    const QString title = field->text().trimmed();
    if (!hvcore::containsText(title))
        return;
    for (const Item& item : items)
        item.asset->setTitle(title);
    nameUndoAction("Set Title");
}

void InfoPopoverController::takeIdentifierFrom(QObject* sender)
{
    const auto* field = qobject_cast<QLineEdit*>(sender);
    const std::vector<Item> items = inspectedItems();
    if (!field || items.empty())
        return;
    // An identifier is written only for a single item, to the figure if there is one and else to
    // the drawing. Unlike the title, the text is stored as typed, so an empty one is passed on
    // too.
    if (items.size() == 1) {
        const Item& item = items.front();
        if (item.figure)
            item.figure->setIdentifier(field->text());
        else if (item.drawing)
            item.drawing->setIdentifier(field->text());
    }
    // Comes after the write, so the search for other users of the identifier runs against the
    // updated model.
    updateIdentifierWarning();
    nameUndoAction("Set Identifier");
}

// Stores the typed address in every inspected asset. An address without a scheme first gets the
// default one: "intranet/page" becomes the scheme followed by "://intranet/page", and the field
// then shows the completed text.
void InfoPopoverController::takeURLFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    const std::vector<Item> items = inspectedItems();
    if (!field || items.empty())
        return;
    QString text = field->text();
    QUrl url(text);
    if (hvcore::containsText(text) && url.scheme().isEmpty()) {
        text = QStringLiteral("%1://%2").arg(canvas::defaultLinkScheme(), text.trimmed());
        url = QUrl(text);
        // If the completed text still is no valid address, nothing is stored, no undo step is
        // named, and the field keeps what was typed.
        if (url.scheme().isEmpty() || !url.isValid()) {
            m_urlButton->setEnabled(false);
            return;
        }
        field->setText(text);
    }
    // A blank text stores an empty QUrl, which is how an address is removed.
    for (const Item& item : items)
        item.asset->setURL(hvcore::containsText(text) ? url : QUrl());
    nameUndoAction("Set URL");
    m_urlButton->setEnabled(true);
}

void InfoPopoverController::gotoURL(QObject*)
{
    // Opens what the field shows at this moment, even if it has not yet been stored with Return.
    const QUrl url(m_urlField->text());
    if (!url.isValid() || url.isEmpty())
        return;
    // The window's navigation controller is preferred; the desktop's own handler is used only when
    // there is none.
    project::ProjectController* window = projectController();
    if (window && window->navigationController())
        window->navigationController()->openOutsideURL(url);
    else
        QDesktopServices::openUrl(url);
}

// --- identifier conflict ---

std::optional<tavlocore::TXBaseJumpTarget>
InfoPopoverController::jumpTargetForIdentifierConflict(const QString& identifier) const
{
    // Comparing the number of objects first avoids building the items on each keystroke of a
    // multiple selection. The items are counted again below, because a single object without an
    // asset yields none.
    if (!hvcore::containsText(identifier) || filteredObjects().size() != 1)
        return std::nullopt;
    const std::vector<Item> items = inspectedItems();
    if (items.size() != 1 || (!items.front().figure && !items.front().drawing))
        return std::nullopt;
    const Item& item = items.front();
    const auto project = this->project();
    // Figures are searched before idea spaces, so when both use the identifier the jump goes to a
    // figure. The inspected figure itself is skipped by comparing pointers.
    if (project)
        for (const auto& figure : project->figuresWithIdentifier(identifier))
            if (figure != item.figure)
                return tavlocore::TXBaseJumpTarget::jumpTargetWithFigure(*figure);
    tavlocore::TXOrganizerItemManager* organizer = organizerItemManager();
    if (!organizer)
        return std::nullopt;
    // An inspected drawing must not conflict with itself, so its asset's UUID is skipped in the
    // loop. For a figure there is nothing to skip, and any idea space with the same identifier
    // counts.
    const QString ownUUID = item.drawing ? item.asset->uuid() : QString();
    for (const auto& asset : organizer->organizerAssetsWithDrawingIdentifier(identifier))
        if (item.figure || asset->uuid() != ownUUID)
            return tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*asset);
    return std::nullopt;
}

// Looks up the text in the field and not the stored identifier, so a conflict shows while typing,
// before Return. The target found is kept for gotoIdentifierConflict, and the button is visible
// exactly while there is one.
void InfoPopoverController::updateIdentifierWarning()
{
    if (m_identifierField && m_identifierField->isEnabled())
        m_identifierConflictJumpTarget = jumpTargetForIdentifierConflict(m_identifierField->text());
    else
        m_identifierConflictJumpTarget.reset();
    if (m_identifierWarningButton) {
        m_identifierWarningButton->setVisible(m_identifierConflictJumpTarget.has_value());
        m_identifierWarningButton->setEnabled(m_identifierConflictJumpTarget.has_value());
    }
}

void InfoPopoverController::gotoIdentifierConflict(QObject*)
{
    // The target is optional, and it must not be dereferenced when the last check found no
    // conflict.
    if (!m_identifierConflictJumpTarget)
        return;
    // The modifier is read at the moment of the click; holding Alt passes false as the second
    // argument.
    const bool secondary = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    if (project::ProjectController* window = projectController())
        window->gotoJumpTargetInPrimaryView(*m_identifierConflictJumpTarget, !secondary);
}

} // namespace inspector
