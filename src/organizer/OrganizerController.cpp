/*
 * Runs the organizer panel of a project window: a splitter with the sections on top, their items
 * in the middle, and a search field with smart filters at the bottom. The constructor builds the
 * panes without a project; projectOpening then binds a host, fills the outlines and starts
 * observing, and projectClosing saves, unbinds and leaves the panel empty for the next project.
 * Both outlines use the controller as data source and delegate and show node trees it owns, so a
 * tree may go only after its outline has let go of it.
 */
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "organizer/OrganizerFilterTable.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerIcons.h"
#include "organizer/OrganizerKeys.h"
#include "organizer/OrganizerLabels.h"
#include "organizer/OrganizerSplitView.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableView.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/HVSearchField.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace organizer {

namespace {

// The organizer items on the clipboard that a paste still needs.
const QStringList kOrganizerPasteboardTypes{
    tavlocore::kOrganizerAssetUUIDPasteboardType,
    tavlocore::kRootAssetUUIDPasteboardType,
    tavlocore::kFromSectionsPasteboardType,
    tavlocore::kTXProjectPackagePboardType,
};

// Notifications are matched by name, so both strings have to equal the poster's spelling exactly,
// including the space in the second one.
const QString kCheckContentSafeAreasNotification = QStringLiteral("ProjectControllerCheckContentSafeAreas");
const QString kThemeChangedNotification = QStringLiteral("Theme Changed");

} // namespace

// Makes a new controller on each call, despite the name; nothing is shared. The parent owns it,
// and with a null parent the caller does.
OrganizerController* OrganizerController::defaultViewController(QObject* parent)
{
    return new OrganizerController(parent);
}

// The items tree gets a root before viewDidLoad runs, because building the panes makes this object
// the outline's data source. The sections tree is not made here and can be null until a section
// list is loaded.
OrganizerController::OrganizerController(QObject* parent)
    : QObject(parent)
    , m_organizerTree(std::make_unique<HVTreeNode>(QStringLiteral("Organizer")))
{
    setObjectName(QStringLiteral("OrganizerController"));
    viewDidLoad();
}

// Takes the controller apart from the outside in: delayed calls and observers first, so nothing
// calls back into it, then the outlines. The node trees are members and outlive this body, so they
// still exist while the views are deleted.
OrganizerController::~OrganizerController()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Has to run while m_boundProject is still held, since the observers sit in that project's
    // notification centres and not in the default one.
    stopObservingProject();
    m_projectController = nullptr;
    // The outlines ask their data source while they go; they go first, and
    // their last selection changes open nothing.
    m_sectionsIgnoresSelects = true;
    m_organizerIgnoresSelects = true;
    if (m_sectionsOutlineView)
        m_sectionsOutlineView->setDataSource(nullptr);
    if (m_organizerOutlineView)
        m_organizerOutlineView->setDataSource(nullptr);
    // Deleting the splitter deletes the panes inside it. If the view is already null, the delete
    // does nothing.
    delete m_view.data();
}

QWidget* OrganizerController::view() const
{
    return m_view;
}

// Runs once, from the constructor. The panes come first, because the steps after them work on the
// split view, its items and the outlines. No project is bound yet, so everything called here has
// to cope with a null project.
void OrganizerController::viewDidLoad()
{
    watchCurrentEvents();
    m_queryForSmartFilterUUID.clear();
    // Finds search terms of the form word:word and captures both halves: "tag:work" gives "tag"
    // and "work". \w stops at a space, so "tag:two words" gives "two" as the second half.
    m_commandRegex = QRegularExpression(QStringLiteral("(\\w+):(\\w+)"), QRegularExpression::CaseInsensitiveOption
                                            | QRegularExpression::DotMatchesEverythingOption);
    buildPanes();

    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    // The handlers capture this and stay registered for the controller's whole life, across
    // projects. The destructor removes them from the default centre.
    centre.addObserver(this, kCheckContentSafeAreasNotification, nullptr,
                       [this](const platform::Notification&) { checkContentSafeAreas(); });
    // Called once by hand, because no notification has arrived yet and the sections pane needs its
    // minimum height from the start. themeChanged at the end of this method is called for the same
    // reason.
    checkContentSafeAreas();

    // The filter pane starts at its minimum height.
    m_organizerSplitView->setPositionOfDividerAtIndex(m_organizerSplitView->height() - kFilterMinimumThickness
                                                          - m_organizerSplitView->dividerThickness(),
                                                      1);
    setupDateFormatters();
    reloadLabelColors();

    centre.addObserver(this, tavlocore::kTXPreferencesOrganizerPreviewImageSizeUpdatedNotification, nullptr,
                       [this](const platform::Notification&) { refreshPreviewImages(); });
    centre.addObserver(this, tavlocore::kTXPreferencesLabelUpdatedColorNotification, nullptr,
                       [this](const platform::Notification& notification) { labelPreferencesUpdated(notification); });
    centre.addObserver(this, kThemeChangedNotification, nullptr,
                       [this](const platform::Notification&) { themeChanged(); });
    themeChanged();
}

// Builds the three panes, stores them in members, wraps them in split items and connects the data
// sources last. That order matters: the calls a data source sets off come back to this controller
// and use those members.
void OrganizerController::buildPanes()
{
    auto* split = new OrganizerSplitView;
    split->setObjectName(QStringLiteral("OrganizerSplitView"));
    split->setDividerStyle(int(defaults().integerForKeyWithDefault(QStringLiteral("Organizer Divider Style"), 2)));
    m_organizerSplitView = split;
    // The splitter is the view itself, so m_view and m_organizerSplitView are two pointers to one
    // object, deleted through m_view.
    m_view = split;

    auto makeOutline = [this](const QString& name) {
        auto* outline = new OrganizerOutlineView(this);
        outline->setObjectName(name);
        outline->header()->hide();
        outline->setAllowsMultipleSelection(true);
        return outline;
    };

    // Sections pane.
    auto* sections = makeOutline(QStringLiteral("SectionsOutlineView"));
    sections->addTableColumn(new controls::TableColumn(kTitleColumn));
    sections->setCellInsetReduction(
        defaults().doubleForKeyWithDefault(QStringLiteral("Organizer Sections Cell Inset Reduction"), 10.0));
    sections->setDoubleAction(QStringLiteral("renameSelectedSection"));
    sections->setTarget(this);
    // One section is to stay selected at all times. projectOpening lifts this rule for the first
    // load and then sets it again.
    sections->setAllowsEmptySelection(false);
    // As high as the items' rows without previews, so both keep uniform rows.
    sections->setRowHeight(22);
    // Cells are looked up by identifier, so each string here has to match the one used when a row
    // asks for its cell view.
    sections->registerViewFactoryForIdentifier([] { return OrganizerTableCellView::makeSectionsHeaderCell(); },
                                               QStringLiteral("SectionsHeaderCellView"));
    sections->registerViewFactoryForIdentifier([] { return OrganizerTableCellView::makeSectionsCell(); },
                                               QStringLiteral("SectionsCellView"));
    m_sectionsOutlineView = sections;

    // Items pane.
    auto* items = makeOutline(QStringLiteral("OrganizerOutlineView"));
    items->addTableColumn(new controls::TableColumn(kTitleColumn));
    auto* flags = new controls::TableColumn(kFlagsColumn);
    // The flags and count columns exist from the start but are hidden, so at first the title is
    // the only column on show.
    flags->setHidden(true);
    flags->setEditable(false);
    items->addTableColumn(flags);
    auto* count = new controls::TableColumn(kCountColumn);
    count->setHidden(true);
    count->setEditable(false);
    items->addTableColumn(count);
    items->setCellInsetReduction(
        defaults().doubleForKeyWithDefault(QStringLiteral("Organizer Cell Inset Reduction"), 10.0));
    items->setDoubleAction(QStringLiteral("organizerHandleDoubleClick"));
    items->setTarget(this);
    items->registerViewFactoryForIdentifier([] { return OrganizerTableCellView::makeOrganizerHeaderCell(); },
                                            QStringLiteral("OrganizerHeaderCellView"));
    items->registerViewFactoryForIdentifier([] { return OrganizerTableCellView::makeOrganizerHeaderDividerCell(); },
                                            QStringLiteral("OrganizerHeaderDividerCellView"));
    items->registerViewFactoryForIdentifier([] { return OrganizerTableCellView::makeOrganizerCell(); },
                                            QStringLiteral("OrganizerCellView"));
    items->registerViewFactoryForIdentifier([] { return OrganizerTableCellView::makeOrganizerFlagsCell(); },
                                            QStringLiteral("OrganizerFlagsCellView"));
    items->registerViewFactoryForIdentifier([] { return OrganizerTableCellView::makeOrganizerCountCell(); },
                                            QStringLiteral("OrganizerCountCellView"));
    m_organizerOutlineView = items;
    // The filter goes on the viewport because a Qt item view receives its mouse events there, not
    // on the outline widget itself.
    items->viewport()->installEventFilter(this);

    // Filter pane: search field and buttons above the smart filters.
    auto* filter = new QWidget;
    filter->setObjectName(QStringLiteral("OrganizerFilterView"));
    auto* filterLayout = new QVBoxLayout(filter);
    filterLayout->setContentsMargins(4, 3, 4, 3);
    filterLayout->setSpacing(2);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(2);
    auto* search = new controls::HVSearchField(filter);
    search->setObjectName(QStringLiteral("OrganizerSearchField"));
    search->setPlaceholderText(platform::localizedString("Filter"));
    search->setClearButtonEnabled(true);
    // Each change of the text calls performSearch, while Return calls performSearchNow. Clearing
    // the field with its button also changes the text, so it takes the first path.
    connect(search, &QLineEdit::textChanged, this, [this] { performSearch(); });
    connect(search, &QLineEdit::returnPressed, this, [this] { performSearchNow(); });
    searchRow->addWidget(search, 1);
    auto* typing = new QToolButton(filter);
    typing->setText(QStringLiteral("@"));
    typing->setToolTip(platform::localizedString("Insert Filter Term"));
    searchRow->addWidget(typing);
    auto* save = new QToolButton(filter);
    save->setText(QStringLiteral("+"));
    save->setToolTip(platform::localizedString("Save Search"));
    searchRow->addWidget(save);
    auto* help = new QToolButton(filter);
    help->setText(QStringLiteral("?"));
    help->setToolTip(platform::localizedString("Organizer Filter Help"));
    searchRow->addWidget(help);
    m_filterHelpButton = help;
    filterLayout->addLayout(searchRow);
    auto* error = new QLabel(filter);
    error->setObjectName(QStringLiteral("OrganizerFilterError"));
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("color: #b00020;"));
    // Hidden until there is an error to show; a hidden widget takes no room in the layout, so the
    // table moves up.
    error->hide();
    filterLayout->addWidget(error);
    auto* table = new controls::HVTableView(filter);
    table->setObjectName(QStringLiteral("SmartFiltersTableView"));
    table->header()->hide();
    table->addTableColumn(new controls::TableColumn(QStringLiteral("Title")));
    // One object serves the table as both source and delegate, but the table does not own it. It
    // is a member, so it is still there when the destructor deletes the table along with the view.
    m_smartFiltersSource = std::make_unique<OrganizerFilterTable>(this);
    table->setDataSource(m_smartFiltersSource.get());
    table->setDelegate(m_smartFiltersSource.get());
    filterLayout->addWidget(table, 1);
    m_searchTextField = search;
    m_typingMenuButton = typing;
    m_saveSearchButton = save;
    m_filterErrorLabel = error;
    m_smartFiltersTableView = table;
    m_filterView = filter;

    // Despite their names, these three members hold the pane widgets themselves, the same objects
    // that are added to the splitter below.
    m_sectionsController = sections;
    m_organizerController = items;
    m_filterController = filter;
    split->addWidget(sections);
    split->addWidget(items);
    split->addWidget(filter);
    // Only the items pane has a stretch factor, so when the window grows the extra height goes to
    // it and the outer panes keep theirs.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    // Until a project stores its own heights.
    split->setSizes({140, 360, kFilterMinimumThickness});

    // The split items carry the limits of each pane. The sections pane can be collapsed unless a
    // preference forbids it, and the filter pane can in any case. The sections minimum is not set
    // here but in checkContentSafeAreas.
    m_sectionsSplitViewItem = std::make_unique<OrganizerSplitItem>(sections);
    m_sectionsSplitViewItem->setCanCollapse(
        defaults().boolForKeyWithDefault(QStringLiteral("Organizer Sections Can Collapse"), true));
    m_sectionsSplitViewItem->setHoldingPriority(251);
    m_organizerSplitViewItem = std::make_unique<OrganizerSplitItem>(items);
    m_organizerSplitViewItem->setMinimumThickness(kOrganizerMinimumThickness);
    m_filterSplitViewItem = std::make_unique<OrganizerSplitItem>(filter);
    m_filterSplitViewItem->setCanCollapse(true);
    m_filterSplitViewItem->setMinimumThickness(kFilterMinimumThickness);
    m_filterSplitViewItem->setHoldingPriority(251);

    sections->setDataSource(this);
    sections->setDelegate(this);
    items->setDataSource(this);
    items->setDelegate(this);
    // These two need the search field, the buttons and the filter table, so they come after the
    // members have been set.
    setUpSmartFilterControls();
    refreshFilterButtons();
}

void OrganizerController::checkContentSafeAreas()
{
    // No window here reserves a safe area above the content.
    const int wanted = kSectionsMinimumThickness;
    // The null test covers a call before the panes are built. The comparison makes repeated
    // notifications harmless: once the minimum has the wanted value, nothing is set again.
    if (m_sectionsSplitViewItem && m_sectionsSplitViewItem->minimumThickness() != wanted)
        m_sectionsSplitViewItem->setMinimumThickness(wanted);
}

// Reads the journal's date formats from the preferences, each with a fallback, and builds the list
// behind the "Journal Date Format" menu.
void OrganizerController::setupDateFormatters()
{
    m_journalYearDateFormat = defaults().stringForKeyWithDefault(QStringLiteral("Journal Year Date Format"),
                                                                 QStringLiteral("yyyy"));
    m_journalMonthDateFormat = defaults().stringForKeyWithDefault(QStringLiteral("Journal Month Date Format"),
                                                                  QStringLiteral("MMMM"));
    m_journalIdeaSpaceDateFormat = defaults().stringForKeyWithDefault(QStringLiteral("Journal Entry Date Format"),
                                                                      QStringLiteral("EEE, MMMM d"));
    m_journalFilteredIdeaSpaceDateFormat = defaults().stringForKeyWithDefault(
        QStringLiteral("Journal Filtered Entry Date Format"), QStringLiteral("EEE, MMM d, yyyy"));

    // The groups follow the order of the parts: month names, then month first, day first with
    // slashes, day first with dots, and year first. Entries with a star are names of styles, not
    // patterns, and must not be used as a pattern directly.
    const QList<QStringList> groups{
        {"EEE, MMM d", "EEE, MMMM d", "EEEE, MMM d", "EEEE, MMMM d", "EEE, MMM d, yyyy", "EEE d MMM yyyy"},
        {"M/d", "M/d/yyyy", "EEE M/d", "EEE M/d/yyyy"},
        {"dd/MM", "dd/MM/yyyy", "EEE dd/MM", "EEE dd/MM/yyyy"},
        {"dd.MM", "dd.MM.yyyy", "EEE dd.MM", "EEE dd.MM.yyyy"},
        {"yyyy.MM.dd", "EEE yyyy.MM.dd", "yyyy-MM-dd", "EEE yyyy-MM-dd"},
        {"*SHORT", "*MEDIUM", "*LONG", "*FULL"},
    };
    // The list is emptied first so that a second call rebuilds it and does not append the groups
    // again.
    m_journalIdeaSpaceDateFormats.clear();
    for (const QStringList& group : groups) {
        // An empty string goes before each group except the first, and the menu turns it into a
        // separator. The six groups hold 26 formats, which with 5 dividers makes 31 entries.
        if (!m_journalIdeaSpaceDateFormats.isEmpty())
            m_journalIdeaSpaceDateFormats.append(QString());
        m_journalIdeaSpaceDateFormats.append(group);
    }
    // A preference can add formats of its own, separated by semicolons, above the built-in ones.
    // "d MMM;MMM yy" gives two entries, one divider and the 31 built-in entries, 34 in all. Empty
    // parts are skipped, so ";;" adds nothing, and a value that is not a string is ignored.
    const QVariant potential = defaults().objectForKey(QStringLiteral("Journal Entry Date Potential Formats"));
    if (potential.typeId() == QMetaType::QString) {
        const QStringList parts = potential.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            m_journalIdeaSpaceDateFormats = parts + QStringList{QString()} + m_journalIdeaSpaceDateFormats;
    }
}

void OrganizerController::reloadLabelColors()
{
    // A flags cell is made just to read the size of its button 1, so the swatches match the
    // buttons they appear on. If there is no such button the size stays 16 by 16. The unique_ptr
    // deletes the cell at the end.
    std::unique_ptr<OrganizerTableCellView> prototype(OrganizerTableCellView::makeOrganizerFlagsCell());
    QSize size(16, 16);
    if (QToolButton* button = prototype->button(1))
        size = button->size();
    m_labelColorSwatches.clear();
    const int count = organizerLabelCount();
    // Labels count from 1 but the list counts from 0, so the swatch of label 3 is at index 2. The
    // project can be null here, as on the first call from viewDidLoad.
    for (int index = 1; index <= count; ++index)
        m_labelColorSwatches.append(labelSwatchImage(size, organizerLabelColorForIndex(index, project().get())));
    generateColoredOrganizerIcons();
}

// The swatches are made first so that both reloads already find the new ones. Each reload stands
// between its "will change" and "changed" calls, and the three have to stay together in that
// order.
void OrganizerController::refreshLabels()
{
    reloadLabelColors();
    sectionDataSourceWillChange();
    reloadSectionList();
    sectionDataSourceChanged();
    organizerDataSourceWillChange();
    reloadOrganizerList();
    organizerDataSourceChanged();
}

// Life cycle

std::shared_ptr<tavlocore::TXProject> OrganizerController::project() const
{
    // Goes through the controller and not through m_boundProject. During projectClosing this is
    // therefore null as soon as m_projectController is cleared, while m_boundProject keeps the
    // project alive a little longer.
    return m_projectController ? m_projectController->project() : nullptr;
}

tavlocore::TXOrganizerItemManager* OrganizerController::organizerItemManager() const
{
    // The raw pointer returned belongs to the project, and the local shared pointer ends with this
    // call. Use it while the project is open and do not store it; it is null without a project.
    const auto current = project();
    return current ? current->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> OrganizerController::assetLibrary() const
{
    const auto current = project();
    return current ? current->assetLibrary() : nullptr;
}

tavlocore::TXAssetPointer OrganizerController::assetForNode(const HVTreeNode* node)
{
    return node ? node->asset() : nullptr;
}

tavlocore::TXAssetList OrganizerController::assetsForNodes(const QList<HVTreeNode*>& nodes)
{
    tavlocore::TXAssetList assets;
    for (const HVTreeNode* node : nodes) {
        // Nodes without an asset are left out, so the result can be shorter than the input and its
        // positions need not match those of the nodes.
        if (tavlocore::TXAssetPointer asset = assetForNode(node))
            assets.append(asset);
    }
    return assets;
}

// Binds the panel to a project: first its look, then the sections, then the stored heights,
// selection and filter, and the observers last. A null host is ignored and leaves the panel as it
// was.
void OrganizerController::projectOpening(OrganizerHost* projectController)
{
    if (!projectController)
        return;
    m_projectController = projectController;
    // Holds the project itself, not just its host, so that the observers can later be removed from
    // the same project they were added to.
    m_boundProject = projectController->project();
    // The theme reaches the organizer through its window.
    themeChanged();
    generateColoredOrganizerIcons();
    refreshPreviewImages();

    // Empty selection is allowed during the reload, so the outline need not settle on a section
    // before restoreSectionSettings brings back the stored one.
    m_sectionsOutlineView->setAllowsEmptySelection(true);
    reloadSectionList();
    m_sectionsOutlineView->setAllowsEmptySelection(false);

    // While the flag is set, selection changes in the items outline open nothing, so restoring the
    // settings does not open one item after another. The filter is restored after the flag is
    // cleared.
    m_organizerIgnoresSelects = true;
    restoreSectionsHeight();
    restoreSectionSettings();
    m_organizerIgnoresSelects = false;
    restoreFilterSettings();

    // Observing starts after the restore, so changes made while restoring do not come back through
    // these handlers.
    observeProject();
    listenForTagNotifications(true);
}

// Registers with two centres of the project, the asset library's and the project's own; either can
// be missing and is then skipped. stopObservingProject has to mirror this.
void OrganizerController::observeProject()
{
    if (!m_boundProject)
        return;
    platform::NotificationCenter* library = m_boundProject->assetLibrary()->notificationCenter();
    if (library) {
        using Handler = void (OrganizerController::*)(const platform::Notification&);
        // One row links a notification to its handler. A new one needs just a row here, since
        // removal goes by observer and not by name.
        const std::pair<QString, Handler> handlers[] = {
            {tavlocore::kTXOrganizerItemManagerSectionAssetAdded, &OrganizerController::sectionItemAdded},
            {tavlocore::kTXOrganizerItemManagerSectionAssetRemoved, &OrganizerController::sectionItemRemoved},
            {tavlocore::kTXOrganizerItemManagerItemAssetAdded, &OrganizerController::organizerItemAdded},
            {tavlocore::kTXOrganizerItemManagerItemAssetRemoved, &OrganizerController::organizerItemRemoved},
            {tavlocore::kTXOrganizerItemManagerJournalAssetChanged, &OrganizerController::journalAssetChanged},
            {tavlocore::kTXAssetLibraryAddedAsset, &OrganizerController::assetAdded},
            {tavlocore::kTXAssetLibraryRemovedAsset, &OrganizerController::assetRemoved},
            {tavlocore::kTXAssetModified, &OrganizerController::assetChanged},
            {tavlocore::kTXAssetLibraryRefreshed, &OrganizerController::assetLibraryRefreshed},
        };
        // Not a structured binding: clang 14 cannot capture one.
        for (const auto& entry : handlers) {
            const Handler handler = entry.second;
            // The observer is known by its address. The cast fixes which address that is, and
            // stopObservingProject uses the same cast so that the removal finds it.
            library->addObserver(static_cast<const void*>(this), entry.first, nullptr,
                                 [this, handler](const platform::Notification& notification) {
                                     (this->*handler)(notification);
                                 });
        }
    }
    if (platform::NotificationCenter* centre = m_boundProject->notificationCenter()) {
        // Changed tags or timestamps rebuild nothing at once; they just mark the typing menu as
        // out of date.
        centre->addObserver(static_cast<const void*>(this), tavlocore::kTXAssetLibraryChangedTags, nullptr,
                            [this](const platform::Notification&) { invalidateTypingMenu(); });
        centre->addObserver(static_cast<const void*>(this), tavlocore::kTimestampManagerChanged, nullptr,
                            [this](const platform::Notification&) { invalidateTypingMenu(); });
    }
}

void OrganizerController::stopObservingProject()
{
    if (!m_boundProject)
        return;
    if (platform::NotificationCenter* library = m_boundProject->assetLibrary()->notificationCenter())
        library->removeObserver(static_cast<const void*>(this));
    if (platform::NotificationCenter* centre = m_boundProject->notificationCenter()) {
        centre->removeObserver(static_cast<const void*>(this));
        // The address of m_tagSets serves as a second observer key in the project's centre,
        // separate from the controller's own, so it needs its own removal.
        centre->removeObserver(static_cast<const void*>(&m_tagSets));
    }
}

// Stores the state of all three panes. It has to run while the project is still bound, which is
// why projectClosing calls it before clearing m_projectController.
void OrganizerController::prepareForProjectSave()
{
    saveSectionSettings();
    saveOrganizerSettings();
    saveFilterSettings();
}

// Undoes projectOpening in three stages: stop everything that could call back, save the settings,
// then drop the old trees and show empty outlines. Without a bound controller it returns at once,
// so a second call does nothing.
void OrganizerController::projectClosing()
{
    if (!m_projectController)
        return;
    // A title still being edited is dealt with first, while its node, its asset and the project
    // are all there.
    endCurrentEditingSession();
    if (isFilterActive())
        clearFilter();
    stopObservingProject();
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    m_smartFilterRefreshTimer->stop();
    m_smartFilters.reset();
    m_smartFiltersTableView->reloadData();
    listenForTagNotifications(false);
    m_hoveredSectionUUID.clear();
    // The last step that needs the project through its host. After the next line project() returns
    // null, and so do the manager and the library.
    prepareForProjectSave();
    m_projectController = nullptr;

    // Nothing of the closed project stays on show.
    m_sectionsOutlineView->setDataSource(nullptr);
    m_organizerOutlineView->setDataSource(nullptr);
    // Expansion is cleared while the nodes still exist, since the outline is asked about them by
    // address. After the resets below those addresses are no longer valid.
    forgetExpansion(m_sectionsOutlineView, m_sectionsTree.get());
    forgetExpansion(m_organizerOutlineView, m_organizerTree.get());
    m_sectionsTree.reset();
    // The items tree is replaced by an empty root and not by null, the same state the constructor
    // leaves it in.
    m_organizerTree = std::make_unique<HVTreeNode>(QStringLiteral("Organizer"));
    m_currentSectionAsset.reset();
    m_priorToTrashSectionAsset.reset();
    m_priorToRecoveredSectionAsset.reset();
    m_priorToJournalSectionAsset.reset();
    m_priorToArchiveSectionAsset.reset();
    m_sectionsOutlineView->setDataSource(this);
    m_organizerOutlineView->setDataSource(this);
    reloadSectionList();
    sectionDataSourceChanged();
    reloadOrganizerList();
    organizerDataSourceChanged();
    // Released last, after the trees and the remembered section assets, so the project outlives
    // what the panel held of it.
    m_boundProject.reset();
}

bool OrganizerController::isSafeToEmptyAssetTrashBeforeClosing() const
{
    const QMimeData* data = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    if (!data)
        return true;
    // One matching type is enough for false. The test goes by type alone, not by content, so items
    // copied from another project count as well. With no clipboard or no data on it the answer is
    // true.
    for (const QString& type : kOrganizerPasteboardTypes) {
        if (platform::pasteboardHasType(*data, type))
            return false;
    }
    return true;
}

// Runs the block with m_ignoreNotifications set. The small guard clears the flag when it goes out
// of scope, so it is cleared even if the block throws. It is set to false, not back to its earlier
// value, so these calls are not meant to be nested.
void OrganizerController::performIgnoringNotifications(const std::function<void()>& block)
{
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    };
    m_ignoreNotifications = true;
    Reset reset{m_ignoreNotifications};
    if (block)
        block();
}

void OrganizerController::refreshTrashItem()
{
    HVTreeNode* node = trashItem();
    // The row is -1 when there is no trash node or when the outline does not show it, and then
    // there is nothing to redraw.
    const int row = node ? m_sectionsOutlineView->rowForItem(node) : -1;
    if (row >= 0)
        m_sectionsOutlineView->reloadDataForRowIndexesColumnIndexes({row}, {});
}

bool OrganizerController::canGoPreviousInPrimaryView(bool primary)
{
    if (!m_projectController)
        return false;
    // Looks up the node of the asset shown in the chosen view and asks for a neighbour before it.
    // An asset that has no node in the organizer, or no asset at all, gives false.
    // canGoNextInPrimaryView does the same for the neighbour after it.
    HVTreeNode* node =
        organizerNodeForAsset(primary ? m_projectController->primaryAsset() : m_projectController->secondaryAsset());
    return node && organizerNodeBeforeOrganizerNode(node);
}

bool OrganizerController::canGoNextInPrimaryView(bool primary)
{
    if (!m_projectController)
        return false;
    HVTreeNode* node =
        organizerNodeForAsset(primary ? m_projectController->primaryAsset() : m_projectController->secondaryAsset());
    return node && organizerNodeAfterOrganizerNode(node);
}

void OrganizerController::cancel(QObject*)
{
    auto* field = qobject_cast<OrganizerTitleTextField*>(QApplication::focusWidget());
    // Acts on a title field inside this panel alone, so an edit going on in another window's
    // organizer is left untouched. By default Escape drops the edit; a preference makes it keep
    // the new title.
    if (field && m_view && m_view->isAncestorOf(field)) {
        if (defaults().boolForKeyWithDefault(QStringLiteral("Organizer Accept Edits On Escape"), false))
            field->commitTitleEditing();
        else
            field->abortTitleEditing();
    }
    // Comes after the edit has been ended, so moving the focus away from the field does not decide
    // whether the new title is kept.
    m_organizerOutlineView->setFocus(Qt::OtherFocusReason);
}

// Collapses a whole tree before it is thrown away. It has to be called while the nodes are alive,
// and a null outline or tree is ignored, as for a sections tree that was not loaded.
void OrganizerController::forgetExpansion(controls::OutlineView* outlineView, HVTreeNode* tree)
{
    if (!outlineView || !tree)
        return;
    // The outline remembers expansion by address; a later tree may reuse one.
    outlineView->collapseItem(tree);
    // The descendants are gone through one by one because the outline keeps expansion for each
    // node's own address, and a node can be expanded inside a collapsed parent.
    for (HVTreeNode* node : tree->allChildrenRecursively()) {
        if (outlineView->isItemExpanded(node))
            outlineView->collapseItem(node);
    }
}

} // namespace organizer
