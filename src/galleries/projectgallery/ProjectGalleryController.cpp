/*
 * Runs the gallery window in which a project is made from a template or tracked projects are
 * opened. Up to four controllers exist, one for each pairing of mode and switch option; each
 * builds its window once and is reused. Showing the window fills the source list and restores the
 * settings of the current mode, while choosing, cancelling and closing save them and empty the
 * lists. The widgets have to exist before setupUI labels them, and settings have to be saved
 * before the mode flag changes, because their keys are formed from it.
 */
#include "galleries/projectgallery/ProjectGalleryController.h"

#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/HVSearchField.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectgallery/ProjectGalleryCache.h"
#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/Alert.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Error.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace galleries {

namespace {

using platform::localizedFormat;
using platform::localizedString;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

const QString kHeaderCell = QStringLiteral("HeaderCell");
const QString kCounterCell = QStringLiteral("ProjectGalleryCounterCellView");
const QString kTitledItem = QStringLiteral("CollectionViewTitledItem");
const QString kSubtitledItem = QStringLiteral("CollectionViewSubtitledItem");
const QString kRequiredIdentifier = QStringLiteral("Required");

const char kSelectedGroupFormat[] = "ProjectGallery %@ Selected Group";
const char kSortByFormat[] = "ProjectGallery %@ Sort By";
const char kSubtitleByFormat[] = "ProjectGallery %@ Subtitle By";
// No placeholder for the mode here, so creating and opening share one zoom, unlike the three
// formats above.
const QString kZoomKey = QStringLiteral("ProjectGallery Zoom");
// Not read in restoreSettings; saveSettings removes it where it is still present.
const QString kOlderZoomKey = QStringLiteral("ProjectGallery Zoom Factor");
// Where the source list's expanded groups go, by its autosave name.
const QString kExpandedItemsKeyPrefix = QStringLiteral("NSOutlineView Items ");

// validateMenuItem turns off an item with this tag before it looks at the action.
constexpr int kDisabledMenuItemTag = 999;
constexpr quint64 kEveryTemplateLocation = 65535;

// The four entry points' controllers: create, create with switching, open,
// open with switching. Kept for the run.
std::array<ProjectGalleryController*, 4>& controllers()
{
    // The braces start the slots as null, which controllerForMode takes as not made yet.
    static std::array<ProjectGalleryController*, 4> made{};
    return made;
}

QPushButton* makeButton(QWidget* parent, const char* objectName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(false);
    return button;
}

} // namespace

ProjectGalleryController::ProjectGalleryController() = default;

ProjectGalleryController::~ProjectGalleryController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The views were given this object as delegate and data source. They let go of it first, so
    // that nothing they do while the window is torn down reaches a controller under destruction.
    if (m_projectGalleryGroupOutlineView) {
        m_projectGalleryGroupOutlineView->setDelegate(nullptr);
        m_projectGalleryGroupOutlineView->setDataSource(nullptr);
    }
    if (m_projectGalleryCollectionView) {
        m_projectGalleryCollectionView->setDelegate(nullptr);
        m_projectGalleryCollectionView->setDataSource(nullptr);
    }
    delete m_window.data();
}

// Makes no controller: entry points not used so far are left out, and the rest come in slot order.
QList<ProjectGalleryController*> ProjectGalleryController::existingControllers()
{
    QList<ProjectGalleryController*> made;
    for (ProjectGalleryController* controller : controllers())
        if (controller)
            made.append(controller);
    return made;
}

QWidget* ProjectGalleryController::window() const
{
    return m_window;
}

// Repeated calls return the same window, as the controller is kept; showWindow fills its lists
// again and centers it.
QWidget* ProjectGalleryController::newProjectViaProjectGallery()
{
    ProjectGalleryController* controller = controllerForCreatingProjects(false);
    controller->showWindow();
    return controller->window();
}

QWidget* ProjectGalleryController::newProjectViaProjectGalleryWithSwitchOption()
{
    ProjectGalleryController* controller = controllerForCreatingProjects(true);
    controller->showWindow();
    return controller->window();
}

QWidget* ProjectGalleryController::openProjectViaProjectGallery()
{
    ProjectGalleryController* controller = controllerForOpeningProjects(false);
    controller->showWindow();
    return controller->window();
}

QWidget* ProjectGalleryController::openProjectViaProjectGalleryWithSwitchOption()
{
    ProjectGalleryController* controller = controllerForOpeningProjects(true);
    controller->showWindow();
    return controller->window();
}

// --- gallery window ---

ProjectGalleryController* ProjectGalleryController::controllerForCreatingProjects(bool withSwitchOption)
{
    return controllerForMode(true, withSwitchOption);
}

ProjectGalleryController* ProjectGalleryController::controllerForOpeningProjects(bool withSwitchOption)
{
    return controllerForMode(false, withSwitchOption);
}

ProjectGalleryController* ProjectGalleryController::controllerForMode(bool creating, bool withSwitchOption)
{
    // Creating takes slots 0 and 1, opening 2 and 3, and the switch option adds one: opening with
    // switching is 2 + 1 = 3. The reference lets the assignment below fill the slot itself.
    ProjectGalleryController*& controller = controllers()[(creating ? 0 : 2) + (withSwitchOption ? 1 : 0)];
    if (!controller) {
        controller = new ProjectGalleryController;
        controller->setupSearchLocations(kEveryTemplateLocation);
        // Builds the widgets. The mode and the switch flag are set next, and setupUI comes last
        // because it reads both to label what was built here.
        controller->windowDidLoad();
        if (creating)
            controller->setupForCreatingNewProject();
        else
            controller->setupForOpeningProject();
        if (withSwitchOption)
            controller->setupSwitchOption();
        controller->setupUI();
    }
    return controller;
}

void ProjectGalleryController::showWindow()
{
    if (!m_window)
        return;
    // closeWindow emptied the lists, so they are filled again before the window appears.
    readyForDisplay();
    // On an available area of 1920 by 1080 at the origin the center is (959, 539). A window of 820
    // by 560 has its own center at (409, 279), so it moves to (550, 260).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void ProjectGalleryController::windowDidLoad()
{
    // A second call changes nothing, so the widgets and their connections are made once.
    if (m_window)
        return;
    m_window = new ProjectGalleryContentView;
    m_window->setWindowFlag(Qt::Window);
    m_window->setObjectName(QStringLiteral("ProjectGallery"));
    m_window->setMinimumSize(560, 380);
    m_window->resize(820, 560);
    // The window's own close button thus goes through closeWindow as well, which saves the
    // settings and empties the lists.
    m_window->setShouldCloseHandler([this] { return windowShouldClose(); });
    platform::setWindowController(m_window, this);

    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(12, 12, 12, 12);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* filter = new controls::HVSearchField(m_window);
    filter->setObjectName(QStringLiteral("filterField"));
    filter->setPlaceholderText(localizedString("Filter"));
    filter->setClearButtonEnabled(true);
    filter->setMinimumWidth(200);
    m_filterField = filter;
    // Typing filters at each change. Return goes through takeFilterFrom and applies the same
    // filter once more.
    connect(filter, &QLineEdit::textChanged, this, [this] { controlTextDidChange(m_filterField); });
    connect(filter, &QLineEdit::returnPressed, this, [this] { takeFilterFrom(m_filterField); });
    top->addWidget(filter);
    layout->addLayout(top);

    m_projectGallerySplitView = new QSplitter(Qt::Horizontal, m_window);
    m_projectGallerySplitView->setObjectName(QStringLiteral("projectGallerySplitView"));
    m_projectGallerySplitView->setChildrenCollapsible(false);

    auto* outline = new controls::HVOutlineView(m_projectGallerySplitView);
    outline->setObjectName(QStringLiteral("projectGalleryGroupOutlineView"));
    outline->setHeaderHidden(true);
    outline->addTableColumn(new controls::TableColumn(QStringLiteral("Groups")));
    outline->setOutlineTableColumn(outline->tableColumnWithIdentifier(QStringLiteral("Groups")));
    outline->header()->setStretchLastSection(true);
    outline->setFrameShape(QFrame::NoFrame);
    // A source list: the window shows through.
    outline->setAutoFillBackground(false);
    outline->viewport()->setAutoFillBackground(false);
    outline->setStyleSheet(QStringLiteral("QTreeView { background: transparent; }"));
    // Allowed while there are no rows; readyForDisplay forbids it once the list is filled.
    outline->setAllowsEmptySelection(true);
    outline->setAllowsMultipleSelection(true);
    outline->setAcceptDrops(true);
    outline->setMinimumWidth(160);
    m_projectGalleryGroupOutlineView = outline;
    registerSourceListCellViews();
    // A sample cell is made just to measure it and is then deleted. The lower bound matters: a
    // widget without a size hint answers -1, which as quint32 would be 4294967295.
    if (QWidget* header = outline->makeViewWithIdentifier(kHeaderCell)) {
        m_groupCellViewHeight = quint32(std::max(0, header->sizeHint().height()));
        delete header;
    }
    if (QWidget* counter = outline->makeViewWithIdentifier(kCounterCell)) {
        m_itemCellViewHeight = quint32(std::max(0, counter->sizeHint().height()));
        delete counter;
    }
    outline->setDataSource(static_cast<controls::HVOutlineViewDataSource*>(this));
    outline->setDelegate(static_cast<controls::HVOutlineViewDelegate*>(this));

    auto* grid = new controls::HVCollectionView(m_projectGallerySplitView);
    grid->setObjectName(QStringLiteral("projectGalleryCollectionView"));
    grid->registerItemFactoryForIdentifier([] { return new controls::CollectionViewTitledItem; }, kTitledItem);
    grid->registerItemFactoryForIdentifier([] { return new controls::CollectionViewSubtitledItem; }, kSubtitledItem);
    grid->setDefaultItemSize(QSizeF(150, 150));
    grid->collectionViewLayout()->setItemSize(QSizeF(150, 150));
    grid->collectionViewLayout()->setMinimumInteritemSpacing(10);
    grid->collectionViewLayout()->setMinimumLineSpacing(10);
    grid->collectionViewLayout()->setSectionInset(QMarginsF(10, 10, 10, 10));
    grid->setSelectable(true);
    grid->setAllowsEmptySelection(true);
    grid->setAcceptDrops(true);
    // A package dragged out is copied, never moved away from where the
    // gallery finds it.
    grid->setDraggingSourceOperationMaskForLocal(Qt::CopyAction, true);
    grid->setDraggingSourceOperationMaskForLocal(Qt::IgnoreAction, false);
    grid->installClickGestureRecognizers();
    grid->setDelegate(this);
    grid->setDataSource(this);
    m_projectGalleryCollectionView = grid;

    m_projectGallerySplitView->addWidget(outline);
    m_projectGallerySplitView->addWidget(grid);
    // The source list gets factor 0 and keeps its width when the window grows; the grid gets 1 and
    // takes the extra space.
    for (int index = 0; index < m_projectGallerySplitView->count(); ++index)
        m_projectGallerySplitView->setStretchFactor(
            index, splitViewShouldAdjustSizeOfSubview(m_projectGallerySplitView, m_projectGallerySplitView->widget(index))
                       ? 1
                       : 0);
    // Wide enough for "All Categorized Projects" beside its counter.
    const int sourceListWidth = std::max(200, outline->fontMetrics().horizontalAdvance(
                                                  platform::localizedString("All Categorized Projects"))
                                                  + 90);
    // If the text measures 170, the list gets max(200, 170 + 90) = 260 and the grid 540. The sum
    // of 800 need not be exact: the window leaves 820 - 2 * 12 = 796, and QSplitter fits the sizes
    // to the space there is.
    m_projectGallerySplitView->setSizes({sourceListWidth, 800 - sourceListWidth});
    layout->addWidget(m_projectGallerySplitView, 1);

    auto* bottom = new QHBoxLayout;
    // One button with three jobs. setupUI words it and addCollection acts on the same two flags,
    // so a change to one has to be made in the other.
    m_addTagButton = makeButton(m_window, "addTagButton");
    connect(m_addTagButton, &QPushButton::clicked, this, [this] { addCollection(m_addTagButton); });
    bottom->addWidget(m_addTagButton);
    auto* slider = new controls::HVSlider(m_window);
    slider->setObjectName(QStringLiteral("zoomSlider"));
    slider->setFixedWidth(120);
    m_zoomSlider = slider;
    bottom->addWidget(slider);
    bottom->addStretch(1);
    m_otherButton = makeButton(m_window, "otherButton");
    connect(m_otherButton, &QPushButton::clicked, this, [this] { other(m_otherButton); });
    bottom->addWidget(m_otherButton);
    m_cancelButton = makeButton(m_window, "cancelButton");
    m_cancelButton->setText(localizedString("Cancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(m_cancelButton); });
    bottom->addWidget(m_cancelButton);
    m_chooseButton = makeButton(m_window, "chooseButton");
    connect(m_chooseButton, &QPushButton::clicked, this, [this] { choose(m_chooseButton); });
    bottom->addWidget(m_chooseButton);
    layout->addLayout(bottom);

    // Set before the slider joins: the view would read its range from the slider's.
    grid->setMinZoomFactor(0.5);
    // These limits also bound the stored zoom in restoreSettings.
    grid->setMaxZoomFactor(2.0);
    grid->setZoomSlider(slider);
}

void ProjectGalleryController::setupForCreatingNewProject()
{
    // Changes the flag alone. Texts, menus and observers follow in setupUI, so a switch of mode
    // has to call that too.
    m_projectGalleryIsCreatingProjects = true;
}

void ProjectGalleryController::setupForOpeningProject()
{
    m_projectGalleryIsCreatingProjects = false;
}

void ProjectGalleryController::setupSwitchOption()
{
    m_projectGalleryAllowsCreateOpenSwitching = true;
}

void ProjectGalleryController::setupSearchLocations(quint64 options)
{
    m_searchLocationOptions = options;
}

// Brings texts, menus and observers in line with the mode. It runs again at each switch, so flags
// keep an observer from being added twice, and the menus are deleted before new ones are made.
void ProjectGalleryController::setupUI()
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    if (!m_observingImages) {
        center.addObserver(this, tavlocore::kTXProjectImageChanged, nullptr,
                           [this](const platform::Notification& notification) { projectImageChanged(notification); });
        m_observingImages = true;
    }
    const bool creating = m_projectGalleryIsCreatingProjects;
    if (m_window)
        m_window->setWindowTitle(creating ? localizedString("New Project From Project Template")
                                          : localizedString("Open Project"));
    if (m_chooseButton)
        m_chooseButton->setText(creating ? localizedString("Choose") : localizedString("Open"));
    if (m_otherButton)
        m_otherButton->setText(creating ? localizedString("Blank Project") : localizedString("Open Other..."));
    if (m_addTagButton) {
        // With switching, the button names the mode it leads to: while creating it reads "Open
        // Project...".
        if (m_projectGalleryAllowsCreateOpenSwitching)
            m_addTagButton->setText(creating ? localizedString("Open Project...") : localizedString("New Project..."));
        else
            m_addTagButton->setText(creating ? localizedString("Add Folder...") : localizedString("Add Category..."));
    }

    // A switch back to create mode takes the open mode's menus away again.
    delete m_collectionContextMenu.data();
    // Deleting also resets the guarded pointers to null. defaultCollectionContextMenu relies on
    // that to build a new menu, and the source list below to get none in create mode.
    delete m_sourceListMenu.data();
    if (m_projectGalleryCollectionView)
        m_projectGalleryCollectionView->setMenu(creating ? nullptr : defaultCollectionContextMenu());
    if (m_projectGalleryGroupOutlineView) {
        if (!creating) {
            m_sourceListMenu = new QMenu(m_projectGalleryGroupOutlineView);
            m_sourceListMenu->setObjectName(QStringLiteral("projectGallerySourceListMenu"));
            platform::addItemWithTitleActionTarget(m_sourceListMenu, localizedString("Add Category..."),
                                                   QStringLiteral("addProjectCenterCategory:"), this);
            platform::addItemWithTitleActionTarget(m_sourceListMenu, localizedString("Add Categories Via File Tags..."),
                                                   QStringLiteral("addCategoriesFromFinderTags:"), this);
        }
        // Null in create mode, which takes the former menu off the list.
        m_projectGalleryGroupOutlineView->setMenu(m_sourceListMenu);
    }

    // Categories belong to open mode, so their notification is observed there and dropped again on
    // a switch to creating.
    if (!creating && !m_observingFinderTagSearch) {
        center.addObserver(this, kAddCategoriesFromFinderTagsFinishedNotification, nullptr,
                           [this](const platform::Notification&) {
                               // A closed gallery rebuilds its lists when it shows again.
                               if (m_window && m_window->isVisible())
                                   refreshEverything();
                           });
        m_observingFinderTagSearch = true;
    } else if (creating && m_observingFinderTagSearch) {
        // Named explicitly, so the observer for project pictures stays in place.
        center.removeObserver(this, kAddCategoriesFromFinderTagsFinishedNotification, nullptr);
        m_observingFinderTagSearch = false;
    }
}

void ProjectGalleryController::readyForDisplay()
{
    // One template makes one project, while several projects can be opened together; choose
    // applies the same counts.
    if (m_projectGalleryCollectionView)
        m_projectGalleryCollectionView->setAllowsMultipleSelection(!m_projectGalleryIsCreatingProjects);
    if (controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView) {
        // The list may be without a selection while it is rebuilt. The rule is tightened again
        // below, and restoreSettings then selects a row.
        outline->setAllowsEmptySelection(true);
        reloadSourceList();
        outline->header()->setStretchLastSection(true);
        outline->setAllowsEmptySelection(false);
    }
    if (m_chooseButton) {
        // Off while the lists are being prepared; restoreSettings calls refreshButtons after it
        // has selected an item.
        m_chooseButton->setEnabled(false);
        // Return chooses.
        m_chooseButton->setDefault(true);
    }
    restoreSettings();
}

void ProjectGalleryController::choose(QObject*)
{
    const QList<ProjectGalleryDataItemPtr> selected = selectedGridDataItems();
    const bool creating = m_projectGalleryIsCreatingProjects;
    // Creating needs exactly one item, opening at least one. Otherwise nothing happens and the
    // window stays.
    if (creating ? selected.size() != 1 : selected.isEmpty())
        return;
    saveSettings();
    if (!creating) {
        // The shared pointers keep the projects alive while openProjects may remove one from the
        // registry and rebuild the source list.
        QList<ProjectCenterProjectPtr> projects;
        for (const ProjectGalleryDataItemPtr& item : selected)
            if (item->project)
                projects.append(item->project);
        openProjects(projects);
        closeWindow();
        return;
    }
    const ProjectGalleryDataItemPtr& item = selected.first();
    // An item without a local file is known by its uuid, which then takes the place of the path.
    const QString path = item->fileURL.isLocalFile() ? item->fileURL.toLocalFile() : item->uuid;
    const bool builtInBlank = isBuiltInBlankTemplate(path, project::ProjectDocumentServices::repositories());
    if (project::ProjectDocumentServices* services = project::ProjectDocumentServices::shared()) {
        // The built-in blank template is not opened as a file: it takes the same way as the Blank
        // Project button.
        if (builtInBlank)
            services->newDocumentWithBlankIdeaSpace(nullptr);
        else
            services->newDocumentFromTemplateFile(path);
    }
    closeWindow();
}

bool ProjectGalleryController::isBuiltInBlankTemplate(const QString& path,
                                                      const tavlocore::TXRepositoryManager& repositories)
{
    // Both conditions count. A template named Blank in a repository that is not bundled is treated
    // as an ordinary template, and so is a bundled one named "blank", since case matters.
    return !path.isEmpty() && repositories.isBundledRepository(repositories.repositoryPathContainingFile(path))
           && hvcore::fileNameOnly(path) == QLatin1String("Blank");
}

void ProjectGalleryController::openProjects(const QList<ProjectCenterProjectPtr>& projects)
{
    for (const ProjectCenterProjectPtr& project : projects) {
        if (!project)
            continue;
        const QUrl url = project->projectURL();
        // A project whose file is there opens without a question. One without a location, or whose
        // file is gone, goes on to the alert.
        if (!url.isEmpty() && hvcore::fileExistsAtURL(url)) {
            openProjectInSeparateWindow(project);
            continue;
        }
        // Asked once for each missing project, in order. Cancel keeps the project tracked and goes
        // on with the next one.
        const int answer = hvcore::HVRunWarningAlert(
            localizedString("Missing Project"),
            localizedFormat("Tavlo was unable to locate \"%@\". Would you like to locate the project or remove it "
                            "from your list of tracked projects?",
                            {project->title()}),
            localizedString("Locate Project..."), localizedString("Remove Project"), localizedString("Cancel"));
        if (answer == platform::AlertFirstButtonReturn) {
            locateMissingProject(project);
        } else if (answer == platform::AlertSecondButtonReturn) {
            ProjectCenter::sharedProjectCenter().removeProject(project);
            reloadSourceList();
        }
    }
}

void ProjectGalleryController::locateMissingProject(const ProjectCenterProjectPtr& project)
{
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setCanCreateDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setPrompt(localizedString("Choose"));
    panel->setAllowedFileTypes({tavlocore::TXProject::projectFileExtension()});
    // Not modal: the other projects open meanwhile, the panel finishes on its own.
    QPointer<ProjectGalleryController> self(this);
    // The handler holds the panel and the project, since this method returns before the user
    // answers. The controller is held weakly and checked, as it may be gone by then.
    panel->beginSheetModalForWindow(nullptr, [self, panel, project](int result) {
        if (result != platform::ModalResponseOK || panel->URL().isEmpty() || !self)
            return;
        // The same record moves to the new place and keeps its uuid; setProjectURL also asks for
        // its new picture.
        project->setProjectURL(panel->URL());
        self->openProjectInSeparateWindow(project);
    });
}

void ProjectGalleryController::openProjectInSeparateWindow(const ProjectCenterProjectPtr& project)
{
    platform::DocumentControllerBase* documents = platform::DocumentControllerBase::sharedDocumentController();
    if (!project || !documents)
        return;
    const QUrl url = project->projectURL();
    if (url.isEmpty())
        return;
    // Without a sandbox there is no security-scoped access to start or stop.
    QPointer<platform::DocumentControllerBase> controller(documents);
    // The answer may come after this method has returned, hence the guarded pointer in the
    // handler.
    documents->openDocumentWithContentsOfURLDisplayCompletionHandler(
        url, true, [controller](platform::Document*, bool, const platform::Error& error) {
            if (!error || !controller)
                return;
            // The user stopped the opening, so there is nothing to report.
            if (error.domain == platform::kCocoaErrorDomain && error.code == platform::kUserCancelledError)
                return;
            // A package that does not open says so rather than nothing happening.
            controller->presentError(error);
        });
}

void ProjectGalleryController::other(QObject*)
{
    const bool creating = m_projectGalleryIsCreatingProjects;
    // Put off to the next turn of the event loop, so the gallery is saved and closed before a
    // document or an open panel appears. The lambda carries the mode as a copy and does not touch
    // the controller.
    QTimer::singleShot(0, qApp, [creating] {
        if (creating) {
            if (project::ProjectDocumentServices* services = project::ProjectDocumentServices::shared())
                services->newDocumentWithBlankIdeaSpace(nullptr);
        } else if (platform::DocumentControllerBase* documents =
                       platform::DocumentControllerBase::sharedDocumentController()) {
            documents->openDocument(nullptr);
        }
    });
    saveSettings();
    closeWindow();
}

void ProjectGalleryController::cancel(QObject*)
{
    saveSettings();
    closeWindow();
}

bool ProjectGalleryController::windowShouldClose()
{
    // closeWindow closes the window itself, which asks this handler again. The flag answers that
    // inner question at once and keeps closeWindow from being entered twice.
    if (m_closingWindow)
        return true;
    closeWindow();
    return true;
}

void ProjectGalleryController::addCollection(QObject* sender)
{
    if (m_projectGalleryAllowsCreateOpenSwitching) {
        // The mode left keeps what was chosen in it.
        saveSettings();
        // The flag changes before setupUI and readyForDisplay, which read it: texts, lists and
        // restored settings are then those of the new mode.
        if (m_projectGalleryIsCreatingProjects)
            setupForOpeningProject();
        else
            setupForCreatingNewProject();
        setupUI();
        readyForDisplay();
        return;
    }
    if (m_projectGalleryIsCreatingProjects)
        addPersonalTemplateFolder(sender);
    else
        addProjectCenterCategory(sender);
}

// Returns no value unless Add was pressed, so callers can tell a cancelled alert from an entered
// name. The name comes back without spaces at its ends.
std::optional<QString> ProjectGalleryController::runNameAlert(const QString& message, const QString& informativeText)
{
    platform::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informativeText);
    const int add = alert.addButtonWithTitle(localizedString("Add"));
    const int cancel = alert.addButtonWithTitle(localizedString("Cancel"));
    alert.setKeyEquivalentForButton(add, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit;
    // This name is how controlTextDidChange tells the alert's field from the filter field.
    field->setObjectName(kRequiredIdentifier);
    field->setFixedSize(200, 24);
    connect(field, &QLineEdit::textChanged, field, [this, field] { controlTextDidChange(field); });
    alert.setAccessoryView(field);
    // The field starts empty and has sent no change yet, so the button is turned off by hand;
    // typing turns it on.
    alert.setFirstButtonEnabled(false);
    field->setFocus(Qt::OtherFocusReason);
    if (alert.runModal() != add)
        return std::nullopt;
    // The alert is still in scope, so its field can be read after the modal run.
    return field->text().trimmed();
}

bool ProjectGalleryController::isAcceptableFolderName(const QString& name)
{
    // "A/B" would name a folder within a folder, and ".." would lead to the parent of the
    // templates folder. Blank names and names with a null character are turned down too.
    return hvcore::containsText(name) && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..") && !name.contains(QChar(0));
}

void ProjectGalleryController::addPersonalTemplateFolder(QObject*)
{
    const std::optional<QString> name =
        runNameAlert(localizedString("Add Project Template Folder"),
                     localizedString("Please enter a name for the new project template folder."));
    if (!name || name->isEmpty())
        return;
    tavlocore::TXRepositoryManager& repositories = project::ProjectDocumentServices::repositories();
    const QString templates =
        hvcore::stringByAppendingPathComponent(repositories.personalPath(), QStringLiteral("Project Templates"));
    // Joined before the name is checked because the alert below shows the path; nothing is created
    // from it until the checks have passed.
    const QString path = templates + QLatin1Char('/') + *name;
    // A name is one folder inside the templates folder, never a path out of it.
    if (!isAcceptableFolderName(*name)) {
        hvcore::HVRunWarningAlert(localizedString("Folder Error"),
                                  localizedFormat("Sorry, Tavlo was unable to create the path \"%@\".",
                                                  {hvcore::stringByAbbreviatingWithTildeInPath(path)}));
        return;
    }
    // A plain file of that name stands in the way just as a folder does.
    if (hvcore::directoryExistsAtPath(path) || QFileInfo::exists(path)) {
        hvcore::HVRunWarningAlert(localizedString("Folder Error"),
                                  localizedFormat("Sorry, the folder \"%@\" already exists.",
                                                  {hvcore::stringByAbbreviatingWithTildeInPath(path)}));
        return;
    }
    if (!hvcore::createPath(path)) {
        hvcore::HVRunWarningAlert(localizedString("Folder Error"),
                                  localizedFormat("Sorry, Tavlo was unable to create the path \"%@\".",
                                                  {hvcore::stringByAbbreviatingWithTildeInPath(path)}));
        return;
    }
    // Rebuilds the lists so that the new folder shows, with selection and zoom carried over
    // through the settings.
    refreshEverything();
}

void ProjectGalleryController::addProjectCenterCategory(QObject*)
{
    const std::optional<QString> title = runNameAlert(localizedString("Add Project Category"),
                                                      localizedString("Please enter a name for the new project category."));
    if (!title || !hvcore::containsText(*title))
        return;
    ProjectCenter::sharedProjectCenter().addCategoryWithTitle(*title);
    refreshEverything();
}

void ProjectGalleryController::controlTextDidChange(QLineEdit* field)
{
    if (!field)
        return;
    // A field of the name alert governs just its Add button and returns here, so typing a name
    // does not filter the gallery.
    if (field->objectName().endsWith(kRequiredIdentifier)) {
        platform::setFirstButtonEnabledOfAlertHoldingWidget(field, hvcore::containsText(field->text()));
        return;
    }
    if (field == m_filterField)
        applyFilterToGalleryDataItems();
}

void ProjectGalleryController::takeFilterFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (field && m_filterField && field != m_filterField) {
        // Without the blocker, setText would send textChanged and run the filter, which the call
        // below does anyway.
        const QSignalBlocker blocker(m_filterField);
        m_filterField->setText(field->text());
    }
    applyFilterToGalleryDataItems();
}

// Sort and subtitle menus

void ProjectGalleryController::setSortBy(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    // A negative tag would wrap around in the conversion: -1 would become 18446744073709551615.
    if (!item || item->tag() < 0)
        return;
    m_sortGalleryBy = quint64(item->tag());
    reloadImageBrowser();
}

void ProjectGalleryController::setSubtitleBy(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->tag() < 0)
        return;
    m_subtitleGalleryBy = quint64(item->tag());
    reloadImageBrowser();
}

QMenu* ProjectGalleryController::defaultCollectionContextMenu()
{
    if (m_projectGalleryIsCreatingProjects)
        return nullptr;
    // Made on first demand and kept until setupUI deletes it.
    if (!m_collectionContextMenu) {
        m_collectionContextMenu = new QMenu(m_projectGalleryCollectionView);
        m_collectionContextMenu->setObjectName(QStringLiteral("projectGalleryCollectionMenu"));
        addSortMenuToMenu(m_collectionContextMenu);
        addSubtitleMenuToMenu(m_collectionContextMenu);
    }
    return m_collectionContextMenu;
}

void ProjectGalleryController::addSortMenuToMenu(QMenu* menu)
{
    if (!menu)
        return;
    // A child of the menu, so deleting the context menu in setupUI takes the submenu with it.
    auto* sort = new QMenu(localizedString("Sort"), menu);
    sort->setObjectName(QStringLiteral("projectGallerySortMenu"));
    addSortItemsToMenu(sort);
    auto* item = new platform::MenuItem(localizedString("Sort"), QString(), QString(), menu);
    item->setSubmenu(sort);
    menu->addAction(item);
}

void ProjectGalleryController::addSortItemsToMenu(QMenu* menu)
{
    if (!menu)
        return;
    // The position is the tag, and setSortBy keeps the tag as the value saved in the settings:
    // "Sort By Last Modified" is 2. Reordering the titles would change what saved settings mean.
    const char* titles[] = {"Sort By Status", "Sort By Title", "Sort By Last Modified", "Sort By Date Created"};
    for (int tag = 0; tag < 4; ++tag)
        platform::addItemWithTitleActionTargetTagRepresentedObject(menu, localizedString(titles[tag]),
                                                                   QStringLiteral("setSortBy:"), this, tag, {});
}

void ProjectGalleryController::addSubtitleMenuToMenu(QMenu* menu)
{
    if (!menu)
        return;
    auto* subtitles = new QMenu(localizedString("Subtitle"), menu);
    subtitles->setObjectName(QStringLiteral("projectGallerySubtitleMenu"));
    // Positions are saved here as well. restoreSettings starts from 1, "Last Modified", when
    // nothing is stored.
    const char* titles[] = {"None", "Last Modified", "Date Created", "Status"};
    for (int tag = 0; tag < 4; ++tag)
        platform::addItemWithTitleActionTargetTagRepresentedObject(subtitles, localizedString(titles[tag]),
                                                                   QStringLiteral("setSubtitleBy:"), this, tag, {});
    auto* item = new platform::MenuItem(localizedString("Subtitle"), QString(), QString(), menu);
    item->setSubmenu(subtitles);
    menu->addAction(item);
}

bool ProjectGalleryController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    // Tested before the action, so such an item stays off whatever it would do.
    if (item->tag() == kDisabledMenuItemTag)
        return false;
    const QString action = platform::actionName(item->action());
    if (action == QLatin1String("setSortBy")) {
        // The check mark goes to the item whose tag equals the current order. Testing for a
        // negative tag first keeps the conversion from wrapping.
        item->setState(item->tag() >= 0 && quint64(item->tag()) == m_sortGalleryBy ? platform::ControlStateValueOn
                                                                                    : platform::ControlStateValueOff);
        return true;
    }
    if (action == QLatin1String("setSubtitleBy")) {
        item->setState(item->tag() >= 0 && quint64(item->tag()) == m_subtitleGalleryBy
                           ? platform::ControlStateValueOn
                           : platform::ControlStateValueOff);
        return true;
    }
    // No value means the item is not one of the operations, and it is then enabled by default.
    if (const std::optional<bool> operation = validateOperationsMenuItem(item))
        return *operation;
    return true;
}

// Settings

QString ProjectGalleryController::settingsKey(const QString& format, bool creatingProjects)
{
    // A copy, since replace changes the string in place. "ProjectGallery %@ Sort By" becomes
    // "ProjectGallery Create Sort By" or "ProjectGallery Open Sort By".
    QString key = format;
    return key.replace(QLatin1String("%@"), creatingProjects ? QLatin1String("Create") : QLatin1String("Open"));
}

QString ProjectGalleryController::sourceListAutosaveName(bool creatingProjects)
{
    return creatingProjects ? QStringLiteral("ProjectGallery Create") : QStringLiteral("ProjectGallery Open");
}

void ProjectGalleryController::saveExpandedItems()
{
    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    if (!outline)
        return;
    QStringList expanded;
    for (int row = 0; row < outline->numberOfRows(); ++row) {
        const controls::OutlineItem item = outline->itemAtRow(row);
        if (outline->isItemExpanded(item)) {
            // Saved by persistent key rather than by row, because rows shift when lists are
            // rebuilt. An item without a key is left out.
            const QString key = outlineViewPersistentObjectForItem(outline, item);
            if (!key.isEmpty())
                expanded.append(key);
        }
    }
    // In open mode the full key is "NSOutlineView Items ProjectGallery Open".
    defaults().setObjectForKey(expanded, kExpandedItemsKeyPrefix + sourceListAutosaveName(m_projectGalleryIsCreatingProjects));
}

void ProjectGalleryController::restoreExpandedItems()
{
    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    if (!outline)
        return;
    const QStringList expanded =
        defaults().stringArrayForKey(kExpandedItemsKeyPrefix + sourceListAutosaveName(m_projectGalleryIsCreatingProjects));
    // The keys were saved from the top row down, so a parent is expanded before its children. A
    // key whose item no longer exists is skipped.
    for (const QString& key : expanded)
        if (const controls::OutlineItem item = outlineViewItemForPersistentObject(outline, key))
            outline->expandItem(item);
}

void ProjectGalleryController::saveSettings()
{
    const bool creating = m_projectGalleryIsCreatingProjects;
    saveExpandedItems();
    const QString selectedKey = selectedKeyInSourceList();
    // With nothing selected, the group stored earlier stays.
    if (!selectedKey.isEmpty())
        defaults().setObjectForKey(selectedKey, settingsKey(QLatin1String(kSelectedGroupFormat), creating));
    if (defaults().objectForKey(kOlderZoomKey).isValid())
        defaults().removeObjectForKey(kOlderZoomKey);
    if (m_projectGalleryCollectionView)
        defaults().setDoubleForKey(m_projectGalleryCollectionView->zoomFactor(), kZoomKey);
    defaults().setIntegerForKey(qint64(m_sortGalleryBy), settingsKey(QLatin1String(kSortByFormat), creating));
    defaults().setIntegerForKey(qint64(m_subtitleGalleryBy), settingsKey(QLatin1String(kSubtitleByFormat), creating));
}

void ProjectGalleryController::restoreSettings()
{
    const bool creating = m_projectGalleryIsCreatingProjects;
    // With nothing stored the order is 0, by status.
    m_sortGalleryBy = quint64(defaults().integerForKeyWithDefault(settingsKey(QLatin1String(kSortByFormat), creating), 0));
    m_subtitleGalleryBy =
        quint64(defaults().integerForKeyWithDefault(settingsKey(QLatin1String(kSubtitleByFormat), creating), 1));
    if (controls::HVCollectionView* grid = m_projectGalleryCollectionView) {
        double zoom = defaults().doubleForKeyWithDefault(kZoomKey, 1.0);
        // A stored figure the slider cannot show would size the items out of all proportion.
        if (!std::isfinite(zoom))
            zoom = 1.0;
        // A stored 5.0 becomes 2.0 and 0.1 becomes 0.5. The test for finite values has to come
        // first, since clamp passes NaN through.
        grid->setZoomFactor(std::clamp(zoom, grid->minZoomFactor(), grid->maxZoomFactor()));
    }

    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    if (!outline)
        return;
    restoreExpandedItems();
    // The top-level groups end up open whatever was saved. Going from the last row up keeps the
    // row numbers still to be visited valid, as expanding adds rows below the one expanded.
    for (int row = outline->numberOfRows() - 1; row >= 0; --row)
        if (outline->levelForRow(row) == 0)
            outline->expandItem(outline->itemAtRow(row));

    auto rowForKey = [this, outline](const QString& key) {
        // -1 stands for no row, be the key empty or its item gone, such as a category removed
        // since.
        if (key.isEmpty())
            return -1;
        const controls::OutlineItem item = outlineViewItemForPersistentObject(outline, key);
        return item ? outline->rowForItem(item) : -1;
    };
    // The stored group comes first. If it has no row, creating falls back on the entry for
    // everything in the personal repository and opening on the most recent category.
    int row = rowForKey(defaults().stringForKey(settingsKey(QLatin1String(kSelectedGroupFormat), creating)));
    if (row < 0) {
        QString fallback;
        if (creating) {
            tavlocore::TXRepositoryManager& repositories = project::ProjectDocumentServices::repositories();
            fallback = QStringLiteral("[%1] <all>").arg(repositories.titleForRepository(repositories.personalPath()));
        } else if (const auto recent = ProjectCenter::sharedProjectCenter().mostRecentCategory()) {
            fallback = recent->uuid();
        }
        row = rowForKey(fallback);
    }
    // If the fallback has no row either, the selection is left as it is.
    if (row >= 0)
        outline->selectRowIndexesByExtendingSelection({row}, false);

    if (controls::HVCollectionView* grid = m_projectGalleryCollectionView) {
        // Index path (0, 0) exists only when the grid has an item.
        if (!m_projectGalleryDataItems.isEmpty())
            grid->selectItemsAtIndexPathsScrollPosition({controls::IndexPath{0, 0}},
                                                        controls::CollectionViewScrollPosition::CenteredVertically);
        // After the selection above, so that the buttons are refreshed with it in place.
        refreshButtons();
        grid->setFocus(Qt::OtherFocusReason);
    }
}

void ProjectGalleryController::refreshEverything()
{
    // Saved first, so that restoreSettings brings back the same group, expanded items and zoom
    // after the rebuild.
    saveSettings();
    if (controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView) {
        // The rebuild is no change of selection.
        outline->setDelegate(nullptr);
        reloadSourceList();
        // Back in place before restoreSettings, whose selection is meant to reach the delegate.
        outline->setDelegate(static_cast<controls::HVOutlineViewDelegate*>(this));
    }
    restoreSettings();
    reloadImageBrowser();
}

void ProjectGalleryController::closeWindow()
{
    if (m_closingWindow)
        return;
    // Set before close is called below: that call leads back through windowShouldClose, and a
    // second round would save settings from lists already emptied.
    m_closingWindow = true;
    // Has to precede the clearing, as the selected group and the expanded items are read from the
    // source list.
    saveSettings();
    if (m_filterField) {
        // Clearing the field would otherwise send textChanged and filter items that are about to
        // go.
        const QSignalBlocker blocker(m_filterField);
        m_filterField->clear();
    }
    clearSourceList();
    m_projectGalleryAllDataItems.clear();
    m_projectGalleryDataItems.clear();
    // The items are dropped first, so the reload finds none.
    if (m_projectGalleryCollectionView)
        m_projectGalleryCollectionView->reloadData();
    if (m_window) {
        m_window->hide();
        m_window->close();
    }
    m_closingWindow = false;
}

bool ProjectGalleryController::splitViewShouldAdjustSizeOfSubview(QSplitter* splitView, QWidget* subview) const
{
    // False for the first pane alone, which is the source list. Without a splitter the answer is
    // true.
    return !(splitView && splitView->count() > 0 && splitView->widget(0) == subview);
}

void ProjectGalleryController::projectImageChanged(const platform::Notification& notification)
{
    const auto* project = notification.objectAs<tavlocore::TXProject>();
    if (!project)
        return;
    const QUrl url = project->locationURL();
    if (url.isEmpty())
        return;
    // A null image removes the cached picture. This has to come before the refresh, which could
    // otherwise find the old picture in the cache.
    ProjectGalleryCache::sharedProjectGalleryCache().setImageForFileURL(QImage(), url);
    refreshImagesForDataItemsWithFileURL(url);
}

// --- end of gallery window ---

} // namespace galleries
