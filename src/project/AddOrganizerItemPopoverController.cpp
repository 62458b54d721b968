/*
 * Runs the popover that adds items to a project's organizer: a list of choices that can give way
 * to an embedded gallery page and come back. Showing it stores the project controller and popover,
 * and the popover's delegate calls then fill the list before it appears and tear the gallery down
 * when it closes. The rows depend on whether the masters panel, the journal or neither is active.
 * A chosen row is turned into an action for the organizer or masters controller, a template
 * insertion or the switch to the gallery. The item array and the list widget must keep the same
 * order, since a row's number is the index of its item. The popover also closes when the project
 * window stops being the main one.
 */
#include "project/AddOrganizerItemPopoverController.h"

#include "project/GalleryController.h"
#include "project/IdeaSpaceTemplateAdding.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectToolbarImages.h"
#include "project/ProjectWindowParts.h"

#include "organizer/OrganizerController.h"
#include "organizer/OrganizerIcons.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace project {

namespace {

// When true or unset, the gallery page is told at once that it shows; when false, after a short
// delay.
const QString kInstantPopoverKey = QStringLiteral("Instant Add Organizer Item Popover");
// The tallest the list may become, read again at each fill, so a changed setting counts from the
// next showing.
const QString kMaxHeightKey = QStringLiteral("Add Organizer Item Popover Max Height");
constexpr double kDefaultMaxHeight = 600.0;
// Used both by the delegate for the rows and by fitListHeight for the whole list; if the two
// differed, the list would cut off rows or leave a gap.
constexpr int kRowHeight = 30;
// The gallery page wants room for its source list beside a few columns of
// previews; the screen may allow less.
constexpr QSize kGallerySize(680, 480);
// From this many rows on the scrollers stay shown.
constexpr int kRowsForLegacyScrollers = 11;

// These names identify a row's action in performSelectorItem. Those that are sent on get a colon
// appended and must match an action of the receiver, as "addFolder" becomes "addFolder:"; the
// template and gallery actions are handled in this class and are not sent.
const QString kAddIdeaSpace = QStringLiteral("addIdeaSpace");
const QString kAddIdeaSpaceWithCurrentStyle = QStringLiteral("addIdeaSpaceWithCurrentStyle");
const QString kAddIdeaSpaceWithDefaultStyle = QStringLiteral("addIdeaSpaceWithDefaultStyle");
const QString kAddIdeaSpaceWithTemplate = QStringLiteral("addIdeaSpaceWithIdeaSpaceTemplateAsset");
const QString kSwitchToGallery = QStringLiteral("switchToGallery");
const QString kAddFolder = QStringLiteral("addFolder");
const QString kAddRTFDDocument = QStringLiteral("addRTFDDocument");

// Which source a row's badge shows.
enum class Badge { None, Master, Personal, DrillDown };
// Written by reloadList and read by the row delegate as an int. A row without the value reads as
// 0, which is Badge::None.
constexpr int kBadgeRole = Qt::UserRole + 1;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The colour is baked into the pixmap. The rows are rebuilt at each showing, so a changed palette
// is picked up the next time the popover opens.
QIcon rowImage(organizer::OrganizerIcon icon)
{
    // Drawn in the list's text colour, so it shows on light and dark lists.
    const QColor colour = QApplication::palette().color(QPalette::Text);
    return QIcon(QPixmap::fromImage(organizer::imageWithHighlightedColor(
        organizer::organizerIconImage(icon, QSize(20, 20)), colour)));
}

// Prefers the theme's icon for the exact type and falls back to the one for its general kind. With
// neither in the theme the row has no image.
QIcon richTextImage()
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(QStringLiteral("text/rtf"));
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
}

// A missing asset or an empty thumbnail gets the plain idea space icon, so template rows stay
// aligned with the others.
QIcon thumbnailIcon(const tavlocore::TXAssetPointer& asset)
{
    const QImage image = asset ? asset->thumbnailImage() : QImage();
    return image.isNull() ? rowImage(organizer::OrganizerIcon::IdeaSpace) : QIcon(QPixmap::fromImage(image));
}

// Sorts its own copy, so the caller's list keeps its order. Titles that differ only in case count
// as equal and stay in their original sequence. The pointers are dereferenced unchecked, so null
// assets have to be left out beforehand.
tavlocore::TXAssetList sortedByTitle(tavlocore::TXAssetList assets)
{
    std::stable_sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) {
        return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
    });
    return assets;
}

// The row's title, then the source badge at the right end and a separator
// that starts right of the row image.
class SelectorRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is fixed, whatever the font or icon would ask for; the list relies on it
        // through its uniform item sizes.
        size.setHeight(kRowHeight);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // A 14 pixel square centred on the row. In a row spanning x 0 to 259 it covers 239 to 252,
        // which leaves 7 pixels free at the right edge.
        const QRect badge(option.rect.right() - 20, option.rect.center().y() - 7, 14, 14);
        QIcon image;
        switch (static_cast<Badge>(index.data(kBadgeRole).toInt())) {
        // The arrow is drawn by the widget's own style instead of coming from an icon theme, so it
        // is there on desktops without one and follows the row's state.
        case Badge::DrillDown: {
            QStyleOption arrow;
            arrow.rect = badge;
            arrow.palette = option.palette;
            arrow.state = option.state;
            const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, painter, option.widget);
            break;
        }
        case Badge::Master:
            image = QIcon::fromTheme(QStringLiteral("network-wireless"));
            break;
        case Badge::Personal:
            image = QIcon::fromTheme(QStringLiteral("user-identity"));
            break;
        case Badge::None:
            break;
        }
        // A theme without the badge icon gives a null icon, and the row then simply shows no
        // badge.
        if (!image.isNull())
            image.paint(painter, badge);
        // The painter is shared with the rows painted after this one, so the pen change must not
        // outlast the separator.
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const int y = option.rect.bottom();
        painter->drawLine(QPoint(option.rect.left() + 28, y), QPoint(option.rect.right(), y));
        painter->restore();
    }
};

} // namespace

AddOrganizerItemPopoverController::AddOrganizerItemPopoverController(QObject* parent)
    : QObject(parent)
{
}

AddOrganizerItemPopoverController::~AddOrganizerItemPopoverController()
{
    // The window observer's callback and the popover's delegate pointer both lead back to this
    // object, so both are cut before it goes; the popover may live longer.
    stopObservingProjectWindow();
    if (m_popover)
        m_popover->setDelegate(nullptr);
}

ProjectController* AddOrganizerItemPopoverController::projectController() const
{
    return m_projectController;
}

QAbstractButton* AddOrganizerItemPopoverController::chooseButton() const
{
    return m_insertButton;
}

QAbstractButton* AddOrganizerItemPopoverController::repositoryButton() const
{
    return m_repositoryButton;
}

// Does nothing without a controller or popover. The check for an open popover comes before the
// members are stored, so a second press only closes it and leaves the current state alone.
void AddOrganizerItemPopoverController::showPopoverWithProjectControllerPopoverRelativeToToolbarItem(
    ProjectController* controller, controls::Popover* popover, platform::ToolbarItem* toolbarItem)
{
    if (!controller || !popover)
        return;
    // The toolbar button toggles.
    if (popover->isShown()) {
        popover->close();
        return;
    }
    m_projectController = controller;
    m_popover = popover;
    // Has to be set before showing, because popoverWillShow is what sets the title and fills the
    // list.
    popover->setDelegate(this);
    // Typing goes to the list at once.
    popover->setActivatesOnShow(true);
    popover->setContentView(view());
    startObservingProjectWindow();
    showRelativeToToolbarItem(toolbarItem);
    // Showing may not have succeeded, so the popover is asked again before the list takes the
    // focus.
    if (m_popover && m_popover->isShown() && m_selectorTableView)
        m_selectorTableView->setFocus(Qt::PopupFocusReason);
}

void AddOrganizerItemPopoverController::showRelativeToToolbarItem(platform::ToolbarItem* toolbarItem)
{
    ProjectToolbar::showPopoverAtItem(m_popover, m_projectController->toolbar(), toolbarItem,
                                      m_projectController->window());
}

// Builds the widgets on the first call and returns the same view afterwards. Methods that touch
// the buttons, title or list call this first, since those members are not set before.
QWidget* AddOrganizerItemPopoverController::view()
{
    if (m_view)
        return m_view;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("AddOrganizerItemPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* topBar = new QHBoxLayout;
    m_backButton = new QPushButton(platform::localizedString("Back"));
    m_backButton->setObjectName(QStringLiteral("Back"));
    m_backButton->setCheckable(true);
    connect(m_backButton, &QPushButton::clicked, this, [this] { back(m_backButton); });
    m_titleField = new QLabel;
    m_titleField->setObjectName(QStringLiteral("Title"));
    m_titleField->setForegroundRole(QPalette::WindowText);
    m_repositoryButton = new QToolButton;
    m_repositoryButton->setObjectName(QStringLiteral("Repository"));
    m_repositoryButton->setCheckable(true);
    // Desktops without the icon theme still show what the button toggles.
    m_repositoryButton->setIcon(
        QIcon::fromTheme(QStringLiteral("view-sidetree"), toolbarImageNamed(QStringLiteral("sidebar.leading"))));
    m_repositoryButton->setToolTip(platform::localizedString("Repositories"));
    connect(m_repositoryButton, &QToolButton::clicked, this, [this] { toggleRepository(m_repositoryButton); });
    m_insertButton = new QPushButton(platform::localizedString("Add"));
    m_insertButton->setObjectName(QStringLiteral("Add"));
    QFont font = m_insertButton->font();
    font.setPointSizeF(16.0);
    m_insertButton->setFont(font);
    connect(m_insertButton, &QPushButton::clicked, this, [this] { insert(m_insertButton); });
    topBar->addWidget(m_backButton);
    topBar->addWidget(m_repositoryButton);
    topBar->addWidget(m_titleField, 1);
    topBar->addWidget(m_insertButton);
    layout->addLayout(topBar);

    m_placeholderLayout = new QVBoxLayout;
    m_placeholderLayout->setContentsMargins(0, 0, 0, 0);
    m_selectorTableView = new QListWidget;
    m_selectorTableView->setObjectName(QStringLiteral("Selector"));
    m_selectorTableView->setIconSize(QSize(20, 20));
    m_selectorTableView->setItemDelegate(new SelectorRowDelegate(m_selectorTableView));
    m_selectorTableView->setUniformItemSizes(true);
    m_selectorTableView->setMinimumWidth(260);
    // Lets eventFilter see the list's keys before the list does, so that Return, Enter, Right and
    // Escape act on the popover.
    m_selectorTableView->installEventFilter(this);
    // A click acts at once; the arrows only move the selection.
    connect(m_selectorTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) {
        // A click can also leave its row unselected, as Ctrl-click on the selected row does, and
        // then nothing must be carried out.
        if (row && row->isSelected())
            tableViewSelectionDidChange();
    });
    m_placeholderLayout->addWidget(m_selectorTableView);
    layout->addLayout(m_placeholderLayout);

    // Escape closes, wherever the focus is in the popover.
    auto* escape = new QAction(view);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, [this] { closeWindow(); });
    view->addAction(escape);

    hideButtons();
    m_view = view;
    return view;
}

// The masters panel wins over an active journal here, and this decides both the rows and the
// receiver of their actions. Without a controller the mode is ordinary.
AddOrganizerItemPopoverController::Mode AddOrganizerItemPopoverController::mode() const
{
    if (!m_projectController)
        return Mode::Ordinary;
    if (m_projectController->isMastersVisible())
        return Mode::Masters;
    return m_projectController->isJournalActive() ? Mode::Journal : Mode::Ordinary;
}

QString AddOrganizerItemPopoverController::titleForMode() const
{
    // The journal comes first, even over the masters panel.
    if (m_projectController && m_projectController->isJournalActive())
        return platform::localizedString("Add Journal Entry");
    if (mode() == Mode::Masters)
        return platform::localizedString("Add Master Template");
    return platform::localizedString("Add Organizer Item");
}

QString AddOrganizerItemPopoverController::title() const
{
    return m_titleField ? m_titleField->text() : QString();
}

// Asks for the list's own hidden flag, not whether it can be seen, so a list inside a closed
// popover does not pass for an open gallery. The page's controller must exist as well.
bool AddOrganizerItemPopoverController::isShowingGallery() const
{
    return m_selectorTableView && m_selectorTableView->isHidden() && m_insertItemController;
}

void AddOrganizerItemPopoverController::hideButtons()
{
    m_backButton->hide();
    m_insertButton->hide();
    m_repositoryButton->hide();
}

// Brings the view back to the list's state at each showing, since the mode, the selection and the
// templates may have changed since the last one.
void AddOrganizerItemPopoverController::popoverWillShow(controls::Popover&)
{
    view();
    m_selectorTableView->scrollToTop();
    m_titleField->setText(titleForMode());
    hideButtons();
    fillSelectorItems();
}

// Rebuilds the items from the current mode and project, then hands them to reloadList. Without a
// project the fixed rows remain, while the default and project template rows drop out.
void AddOrganizerItemPopoverController::fillSelectorItems()
{
    view();
    m_selectorItems.clear();
    ProjectController* controller = m_projectController;
    tavlocore::TXOrganizerItemManager* manager =
        controller && controller->project() ? controller->project()->organizerItemManager() : nullptr;
    organizer::OrganizerController* organizer = controller ? controller->organizer() : nullptr;
    // Over the masters panel the current style is the selected master's.
    const MastersController* panel = controller ? controller->mastersController() : nullptr;
    // In the masters and journal modes this decides whether a row for the current style or
    // template is offered.
    const bool hasSelection = mode() == Mode::Masters ? panel && panel->selectedAsset()
                                                      : organizer && !organizer->selectedOrganizerAssets().isEmpty();
    const QIcon ideaSpaceImage = rowImage(organizer::OrganizerIcon::IdeaSpace);
    auto add = [this, &ideaSpaceImage](const char* title, const QString& action, bool drillDown = false) {
        m_selectorItems.append(SelectorItem::itemWithTitleImageActionDrillDown(platform::localizedString(title),
                                                                               ideaSpaceImage, action, drillDown));
    };
    auto addTemplates = [this](const tavlocore::TXAssetList& assets) {
        for (const tavlocore::TXAssetPointer& asset : assets)
            if (asset)
                m_selectorItems.append(SelectorItem::itemWithTitleImageActionDrillDown(
                    asset->title(), thumbnailIcon(asset), kAddIdeaSpaceWithTemplate, false, asset));
    };
    const tavlocore::TXAssetList masters =
        manager ? manager->organizerAssetsUnderParentAsset(manager->masterIdeaspacesRootAsset())
                : tavlocore::TXAssetList();
    // The first title for a default template, the second for a default style.
    auto addDefault = [&](const tavlocore::TXAssetPointer& section, const char* templateTitle,
                          const char* styleTitle) {
        // The manager reports through this flag whether the section's default is a template or a
        // style. Both use the same action and differ only in title; an empty identifier means
        // there is no default and adds no row.
        bool isTemplate = false;
        if (manager && !manager->defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(section, &isTemplate)
                            .isEmpty())
            add(isTemplate ? templateTitle : styleTitle, kAddIdeaSpaceWithDefaultStyle);
    };

    // The order of the calls is the order of the rows on screen, and each mode puts its own most
    // direct choices first, ahead of the templates.
    switch (mode()) {
    case Mode::Masters:
        add("Blank Idea Space", kAddIdeaSpace);
        if (hasSelection)
            add("Idea Space With Current Style", kAddIdeaSpaceWithCurrentStyle);
        add("Idea Space Gallery", kSwitchToGallery, true);
        addTemplates(masters);
        break;
    case Mode::Journal: {
        addDefault(manager ? manager->journalAsset() : nullptr, "Journal Entry With Default Template",
                   "Journal Entry With Default Style");
        if (hasSelection)
            add("Journal Entry With Current Template", kAddIdeaSpaceWithCurrentStyle);
        add("Journal Entry From Gallery", kSwitchToGallery, true);
        add("Blank Journal Entry", kAddIdeaSpace);
        const ProjectDocumentServices* services = ProjectDocumentServices::shared();
        const std::shared_ptr<tavlocore::TXAssetLibrary> libraries[] = {
            controller && controller->project() ? controller->project()->assetLibrary() : nullptr,
            services ? services->personalIdeaSpaceTemplatesAssetLibrary() : nullptr,
            services ? services->bundledIdeaSpaceTemplatesAssetLibrary() : nullptr};
        // The project's own templates come first, then the personal and the bundled ones. A
        // library that is missing or has no journal tag is skipped without affecting the others.
        for (std::size_t i = 0; i < std::size(libraries); ++i) {
            const auto& library = libraries[i];
            const auto tag = library ? library->findTagWithNameAndValueForCustomKey(
                                           QStringLiteral("Journal"), true, tavlocore::kTXAssetTagCollectionKey)
                                     : nullptr;
            if (!tag)
                continue;
            // From the project's library only the assets under the masters root are candidates;
            // from the other two, all their idea spaces are.
            const tavlocore::TXAssetList candidates =
                i == 0 ? masters : library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace);
            tavlocore::TXAssetList tagged;
            for (const tavlocore::TXAssetPointer& asset : candidates)
                if (asset && asset->isAssociatedWithTagUUID(tag->uuid()))
                    tagged.append(asset);
            // Sorted within each library only, so the three groups stay apart: a personal "Alpha"
            // still comes after a project's "Zebra".
            addTemplates(sortedByTitle(tagged));
        }
        break;
    }
    case Mode::Ordinary:
        addDefault(manager ? manager->rootAsset() : nullptr, "Idea Space With Default Template",
                   "Idea Space With Default Style");
        add("Idea Space With Current Style", kAddIdeaSpaceWithCurrentStyle);
        add("Idea Space Gallery", kSwitchToGallery, true);
        add("Blank Idea Space", kAddIdeaSpace);
        m_selectorItems.append(SelectorItem::itemWithTitleImageActionDrillDown(
            platform::localizedString("Rich Text Document"), richTextImage(), kAddRTFDDocument, false));
        m_selectorItems.append(SelectorItem::itemWithTitleImageActionDrillDown(
            platform::localizedString("Folder"), rowImage(organizer::OrganizerIcon::Folder), kAddFolder, false));
        addTemplates(masters);
        break;
    }
    // Not switched back for shorter lists.
    if (m_selectorItems.size() >= kRowsForLegacyScrollers)
        m_selectorTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Must follow every change to the items, or the row numbers would point at the wrong ones.
    reloadList();
}

// Makes one row per item in the same order, which tableViewSelectionDidChange needs to get from a
// row back to its item.
void AddOrganizerItemPopoverController::reloadList()
{
    const tavlocore::TXAssetLibrary* own =
        m_projectController && m_projectController->project() ? m_projectController->project()->assetLibrary().get()
                                                               : nullptr;
    const ProjectDocumentServices* services = ProjectDocumentServices::shared();
    const auto personal = services ? services->personalIdeaSpaceTemplatesAssetLibrary() : nullptr;
    // Clearing and refilling would otherwise send out selection and current-row signals for a
    // half-built list.
    const QSignalBlocker blocker(m_selectorTableView);
    m_selectorTableView->clear();
    for (const SelectorItem& item : std::as_const(m_selectorItems)) {
        auto* row = new QListWidgetItem(item.image, item.title);
        Badge badge = item.isDrillDown ? Badge::DrillDown : Badge::None;
        // The identifier alone is not enough: the library must return this very asset, so a copy
        // of the same template in another library is not given the wrong badge. The project's
        // library is asked before the personal one, and assets from neither, such as bundled ones,
        // get no badge.
        if (item.data && own && own->assetWithUUID(item.data->uuid()) == item.data)
            badge = Badge::Master;
        else if (item.data && personal && personal->assetWithUUID(item.data->uuid()) == item.data)
            badge = Badge::Personal;
        row->setData(kBadgeRole, static_cast<int>(badge));
        m_selectorTableView->addItem(row);
    }
    // Opens with no row chosen, so Return does nothing until the user has moved to a row.
    m_selectorTableView->setCurrentIndex(QModelIndex());
    m_selectorTableView->clearSelection();
    fitListHeight();
}

void AddOrganizerItemPopoverController::fitListHeight()
{
    // The list grows with its rows up to the user's limit, and shrinks again.
    const double limit = defaults().doubleForKeyWithDefault(kMaxHeightKey, kDefaultMaxHeight);
    // An empty list is still measured as one row. With no frame, 12 rows give 360 pixels, while 25
    // rows would give 750 and are held to the default limit of 600, where the list scrolls. A
    // limit below one row is raised to 30.
    const int rows = std::max<int>(1, static_cast<int>(m_selectorItems.size()));
    const int wanted = rows * kRowHeight + 2 * m_selectorTableView->frameWidth();
    m_selectorTableView->setFixedHeight(std::max(kRowHeight, std::min(wanted, static_cast<int>(limit))));
}

// Returns true for the keys that carry out the selected row, so the list does not handle them too.
// Other keys, the vertical arrows among them, go on to the list.
bool AddOrganizerItemPopoverController::tableViewHandledKeyDown(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        tableViewSelectionDidChange();
        return true;
    default:
        return false;
    }
}

bool AddOrganizerItemPopoverController::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the list also passes here while it is destroyed.
    if (event->type() == QEvent::KeyPress && watched == m_selectorTableView) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // Only a plain Escape closes; with a modifier it is passed on like other keys.
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
            closeWindow();
            return true;
        }
        return tableViewHandledKeyDown(key);
    }
    return QObject::eventFilter(watched, event);
}

// Carries out the selected row, whether it came from a click or a key. The current item alone is
// not enough, because it remains current after its selection was cleared.
void AddOrganizerItemPopoverController::tableViewSelectionDidChange()
{
    QListWidgetItem* row = m_selectorTableView ? m_selectorTableView->currentItem() : nullptr;
    const int index = row && row->isSelected() ? m_selectorTableView->row(row) : -1;
    if (index < 0 || index >= m_selectorItems.size())
        return;
    // A copy, because carrying it out may change the item array while the item is still needed
    // below.
    const SelectorItem item = m_selectorItems.at(index);
    // Cleared before the action runs, so a repeated key press finds no selected row and does not
    // add a second item.
    m_selectorTableView->clearSelection();
    performSelectorItem(item);
    // A drill-down row leads to another page in the same popover, which therefore has to stay
    // open.
    if (!item.isDrillDown)
        closeWindow();
}

// Sends the blank and current-style actions to the masters controller over the masters panel and
// to the organizer otherwise. Folders and rich text documents go to the organizer in every mode.
// Without a project controller nothing happens.
void AddOrganizerItemPopoverController::performSelectorItem(const SelectorItem& item)
{
    ProjectController* controller = m_projectController;
    if (!controller)
        return;
    const bool masters = mode() == Mode::Masters;
    organizer::OrganizerController* organizer = controller->organizer();
    QObject* receiver = masters ? static_cast<QObject*>(controller->mastersController()) : organizer;
    // A missing target, or one that does not know the action, is passed over, so the sending
    // itself needs no check at the call sites.
    auto send = [](const QString& action, QObject* target) {
        const QString selector = action + QLatin1Char(':');
        if (target && platform::respondsToAction(target, selector))
            platform::sendAction(selector, target, nullptr);
    };
    if (item.action == kAddIdeaSpace || item.action == kAddIdeaSpaceWithCurrentStyle)
        send(item.action, receiver);
    else if (item.action == kAddIdeaSpaceWithDefaultStyle) {
        if (!masters)
            send(item.action, organizer);
    } else if (item.action == kAddIdeaSpaceWithTemplate)
        addIdeaSpaceWithIdeaSpaceTemplateAssetInWindow(*controller, item.data);
    else if (item.action == kSwitchToGallery)
        switchToGallery();
    else if (item.action == kAddFolder || item.action == kAddRTFDDocument)
        send(item.action, organizer);
}

// Replaces the list by the gallery page inside the same view and enlarges the popover around it.
// The order matters: the old frame is noted first, then the page goes in and the size is raised,
// and only then is the popover placed anew.
void AddOrganizerItemPopoverController::switchToGallery()
{
    view();
    // The controller is kept when the user goes back to the list, so returning to the gallery
    // during the same showing reuses it. Closing the popover drops it.
    if (!m_insertItemController) {
        m_insertItemController = GalleryController::embeddedGalleryControllerWithDelegate(this, this);
        m_insertItemController->setShowingIdeaSpaces(true);
    }
    m_titleField->setText(platform::localizedString("Idea Space Gallery"));
    // Taken while the window still has the list's size; switchToSelector restores exactly this
    // frame.
    if (m_popover && m_popover->window())
        m_selectorFrame = m_popover->window()->geometry();
    QWidget* page = m_insertItemController->view();
    m_insertItemController->setupUI();
    m_selectorTableView->hide();
    if (page) {
        m_placeholderLayout->addWidget(page, 1);
        page->show();
    }
    // A minimum size, not a fixed one, makes the popover grow for the page. It has to be lifted
    // again on the way back, or the list would stay in a window this large.
    m_view->setMinimumSize(gallerySize());
    m_backButton->show();
    m_insertButton->show();
    // Grows downwards from the same top edge, kept on the visible screen.
    refitPopover();
    if (defaults().boolForKeyWithDefault(kInstantPopoverKey, true)) {
        m_insertItemController->willShow();
        return;
    }
    // As after the slide the page once came with.
    QTimer::singleShot(300, m_insertItemController.data(), [page = m_insertItemController] {
        if (page)
            page->willShow();
    });
}

// Fits the wanted 680 by 480 to the screen of the project window, or to the primary screen without
// one. With 600 by 500 available, the room is 560 by 380 and the page takes all of it; with 340 by
// 300 the lower bound of 320 by 240 applies.
QSize AddOrganizerItemPopoverController::gallerySize() const
{
    const QWidget* anchor = m_projectController ? m_projectController->window() : nullptr;
    const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return kGallerySize;
    // Leaves room for the popover's frame and the toolbar above it.
    const QSize room = screen->availableGeometry().size() - QSize(40, 120);
    return kGallerySize.boundedTo(room).expandedTo(QSize(320, 240));
}

// Showing again at the same anchor and edge makes the popover work out its place for the new
// content size. Nothing happens when it is closed or has no anchor.
void AddOrganizerItemPopoverController::refitPopover()
{
    if (!m_popover || !m_popover->isShown() || !m_popover->positioningView())
        return;
    m_popover->showRelativeToRectOfViewPreferredEdge(m_popover->positioningRect(), m_popover->positioningView(),
                                                     m_popover->preferredEdge());
}

// Undoes switchToGallery: the page leaves the layout and is hidden but not deleted, and the list,
// title and buttons return to their first state.
void AddOrganizerItemPopoverController::switchToSelector()
{
    view();
    if (m_insertItemController) {
        m_insertItemController->willClose();
        if (QWidget* page = m_insertItemController->view()) {
            m_placeholderLayout->removeWidget(page);
            page->hide();
        }
    }
    m_view->setMinimumSize(0, 0);
    m_selectorTableView->show();
    m_titleField->setText(titleForMode());
    hideButtons();
    m_backButton->setChecked(true);
    if (m_popover && m_popover->isShown()) {
        QWidget* window = m_popover->window();
        // The layouts drop the page's room first, or the window keeps it.
        m_view->layout()->activate();
        if (window->layout())
            window->layout()->activate();
        // Works only after the minimum size was lifted and the layouts were brought up to date
        // above. The saved frame, where there is one, then puts the window back exactly where it
        // was.
        window->adjustSize();
        if (m_selectorFrame.isValid())
            window->setGeometry(m_selectorFrame);
    }
    m_selectorTableView->setFocus(Qt::OtherFocusReason);
}

void AddOrganizerItemPopoverController::insert(QObject* sender)
{
    // Acts only while the gallery page is up, since the choice belongs to that page; over the list
    // the call has no effect.
    if (m_insertItemController && isShowingGallery())
        m_insertItemController->choose(sender);
}

void AddOrganizerItemPopoverController::toggleRepository(QObject* sender)
{
    if (m_insertItemController && isShowingGallery())
        m_insertItemController->toggleRepository(sender);
}

void AddOrganizerItemPopoverController::back(QObject*)
{
    if (isShowingGallery())
        switchToSelector();
}

void AddOrganizerItemPopoverController::closeWindow()
{
    if (m_popover && m_popover->isShown())
        m_popover->close();
}

// Leaves the view ready for the next showing, whichever page it closes from. Observing ends first,
// so a window change during the closing does not ask for another close.
void AddOrganizerItemPopoverController::popoverWillClose(controls::Popover&)
{
    stopObservingProjectWindow();
    if (m_selectorTableView)
        m_selectorTableView->clearSelection();
    // The next showing starts with the list; the page goes.
    if (m_insertItemController) {
        // Guarded, because the page may disappear while its controller is being told to close; it
        // is checked again before it is scheduled for deletion.
        const QPointer<QWidget> page = m_insertItemController->view();
        if (page) {
            m_placeholderLayout->removeWidget(page);
            page->hide();
        }
        m_insertItemController->willClose();
        // Later: the page may be closing from inside its own event handling.
        m_insertItemController->deleteLater();
        // Cleared at once although the deletion is still pending, so isShowingGallery turns false
        // and the next switch makes a new controller.
        m_insertItemController = nullptr;
        if (page)
            page->deleteLater();
    }
    if (m_view) {
        // Without this the next showing would open with the gallery's minimum size around the
        // short list.
        m_view->setMinimumSize(0, 0);
        hideButtons();
        m_selectorTableView->show();
    }
}

// Started anew at each showing, since the project controller, and with it the window, can differ
// from the last time.
void AddOrganizerItemPopoverController::startObservingProjectWindow()
{
    m_projectWindowObserver.startObserving(m_projectController ? m_projectController->window() : nullptr, m_popover,
                                           [this] { projectWindowDidResignMain(); });
}

void AddOrganizerItemPopoverController::stopObservingProjectWindow()
{
    m_projectWindowObserver.stopObserving();
}

void AddOrganizerItemPopoverController::projectWindowDidResignMain()
{
    // The popover belongs to work in the project window, so it goes when that window is no longer
    // the main one; a popover already closed is left alone.
    closeWindow();
}

} // namespace project
