/*
 * Builds and runs a project window: its nested splitters, title, theme, geometry, keys and
 * full-screen state. The constructor makes a bare window; the first showWindow fills it through
 * windowDidLoad, which lays out the splitters, restores the frame and then the sizes, and only
 * then opens the project. Frame and splitter sizes are kept as project session attributes, and the
 * splitter sizes also in the user defaults as a fallback. On destruction the sub-controllers are
 * told that the project is closing before they are deleted, while the project is still held.
 */
#include "project/ProjectController.h"

#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "organizer/OrganizerController.h"
#include "project/FigureHelpers.h"
#include "project/FigureMiniMetaDatesViewController.h"
#include "project/FigureMiniMetaTagsViewController.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectControllerHosts.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectWindow.h"
#include "project/ProjectWindowKeys.h"
#include "project/ProjectWindowParts.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"
#include "project/WindowCascade.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWindow>

namespace project {

namespace {

// Where the other project windows stand, so a new one does not hide them.
QList<QRect> otherProjectWindowFrames(const QWidget* own)
{
    // Hidden project windows are left out, so they do not push a new window along the cascade. The
    // caller's own window is skipped because it would otherwise count as its own neighbour.
    QList<QRect> frames;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget != own && widget->isVisible() && qobject_cast<const ProjectWindow*>(widget))
            frames.append(widget->geometry());
    return frames;
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

const QString kThemeChangedNotification = QStringLiteral("Theme Changed");

// A plain container that holds one controller's view at full size.
QWidget* makeItem(const QString& name, QWidget* content)
{
    // The item starts without a parent, so the caller owns it until a splitter takes it. The
    // layout makes the content a child of the item, and a null content leaves an empty item.
    auto* item = new QWidget;
    item->setObjectName(name);
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
    return item;
}

// The quick-zoom keys go to the canvas wherever the focus is. A key the
// canvas itself passed on would otherwise come back round to it for ever.
void sendQuickZoomKeyToCanvas(QWidget* canvas, QKeyEvent* event)
{
    // One flag serves all project windows. It is set for the length of a single synchronous
    // sendEvent, so a key that comes back during that call is dropped here, and keyDown still
    // reports it as handled.
    static bool sending = false;
    if (sending)
        return;
    sending = true;
    QCoreApplication::sendEvent(canvas, event);
    sending = false;
}

} // namespace

// Only the empty window exists after this. The splitters and sub-controllers wait for
// windowDidLoad, so methods that may run earlier, such as storeSplitterPositions, test their
// pointers first.
ProjectController::ProjectController(QObject* parent) : platform::WindowController(parent)
{
    setWindow(new ProjectWindow(this));
}

ProjectController::~ProjectController()
{
    // The window and its toolbar outlive this part of the controller.
    if (m_toolbar)
        m_toolbar->setDelegate(nullptr);
    // Both registrations name this object as their target, and the callbacks use it directly, so
    // they are withdrawn before any part is taken down.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_projectCenter)
        m_projectCenter->removeObserver(this);
    // Unwired while the project is still held: the controllers observe it.
    if (m_projectOpen) {
        // Cleared before the controllers are told, so anything they call back into already sees
        // the project as closed. The calls without a null test rely on buildSplitLayout having run
        // before the flag was set.
        m_projectOpen = false;
        m_inspectorController->projectClosing();
        m_statusBarController->projectClosing();
        m_shelfController->projectClosing();
        if (m_contentController)
            m_contentController->projectClosing();
        if (m_organizerController)
            m_organizerController->projectClosing();
        m_mastersController->projectClosing();
        if (m_navigationController)
            m_navigationController->projectClosing();
    }
    // Must follow the projectClosing calls above, which still need the controllers alive.
    releaseSubControllers();
    // The masters item is out of the layout while the organizer shows.
    if (m_mastersItem && !m_mastersItem->parent())
        delete m_mastersItem.data();
    // An item with a parent belongs to its splitter and goes with it. One without a parent has no
    // other owner and would leak, so it is deleted here.
    if (m_organizerItem && !m_organizerItem->parent())
        delete m_organizerItem.data();
}

// The navigation controller was built with its host and is deleted before it, and the organizer
// controller likewise goes before the organizer host. Each pointer is cleared straight after its
// delete, so later code that tests it, such as subtitleForCurrentItem, finds null and not a freed
// object.
void ProjectController::releaseSubControllers()
{
    // They stop observing the project as they go, so they go while it is held.
    delete m_contentController;
    m_contentController = nullptr;
    delete m_organizerController;
    m_organizerController = nullptr;
    delete m_organizerHost;
    m_organizerHost = nullptr;
    delete m_navigationController;
    m_navigationController = nullptr;
    delete m_navigationHost;
    m_navigationHost = nullptr;
    delete m_canvasHost;
    m_canvasHost = nullptr;
    // After the canvases they serve.
    delete m_figureMiniMetaTagsViewController;
    m_figureMiniMetaTagsViewController = nullptr;
    delete m_figureMiniMetaDatesViewController;
    m_figureMiniMetaDatesViewController = nullptr;
}

QObject* ProjectController::organizerController() const
{
    return m_organizerController;
}

// Null when there is no document or it is of another class, so callers test the result before use.
ProjectDocument* ProjectController::projectDocument() const
{
    return qobject_cast<ProjectDocument*>(document());
}

ProjectWindow* ProjectController::projectWindow() const
{
    return qobject_cast<ProjectWindow*>(window());
}

// The contents are built on the first call only, and before the base class shows the window, so it
// appears with its stored frame and splitter sizes already in place.
void ProjectController::showWindow(QObject* sender)
{
    if (!m_windowLoaded && window())
        windowDidLoad();
    platform::WindowController::showWindow(sender);
}

void ProjectController::windowDidLoad()
{
    // Set before the work starts, so a showWindow call made during loading does not build the
    // layout a second time.
    m_windowLoaded = true;
    window()->setProperty("tabbingIdentifier", QStringLiteral("ProjectController"));
    buildSplitLayout();

    auto& center = platform::NotificationCenter::defaultCenter();
    // The callback captures a bare pointer to this object. The removeObserver call in the
    // destructor, which uses the same pointer, keeps it from running on a deleted controller.
    center.addObserver(this, kThemeChangedNotification, nullptr,
                       [this](const platform::Notification&) { themeChanged(); });
    observeProjectCenter();
    themeChanged();
    installToolbar();
    loadSharingInfo();
    // The queued block may run after the controller has been deleted. The guarded pointer is null
    // by then, and the block returns without touching anything.
    QPointer<ProjectController> self(this);
    platform::RunLoop::main().performOnMainQueue([self] {
        if (!self)
            return;
        self->refreshWindowInterface();
        self->updateToolbar();
    });
    m_figureHelperManager = FigureHelperManager::manager(this);
    // The application's own Markdown previewer is always there.
    setMarkedAppInstalled(true);
    // The frame comes first because the splitters divide the width it gives. Both steps run before
    // projectOpening, so they read the project through sessionProject, which does not depend on
    // m_project being set.
    restoreWindowFrame();
    restoreSplitterPositions();
    projectOpening();
    // Passing this object as the context lets Qt drop the connection when the controller is
    // destroyed, although qApp lives on.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            appDidBecomeActive();
    });
    if (ProjectDocument* document = projectDocument())
        connect(document, &platform::Document::displayNameChanged, this, &ProjectController::refreshWindowTitle);
    refreshWindowTitle();
}

// The nesting is Main (organizer, body with shelf), then BodyShelf (body, shelf), then Body
// (inspector over content over status bar). Stored sizes are matched by position, and
// restoreSplitterPositions reads the shelf at index 1, so a change in the order or number of items
// changes what old sizes mean.
void ProjectController::buildSplitLayout()
{
    auto* window = projectWindow();
    m_mainSplitter = new QSplitter(Qt::Horizontal);
    m_mainSplitter->setObjectName(QStringLiteral("Main"));
    m_mainSplitter->setChildrenCollapsible(false);

    const double sidebarMinimum = defaults().floatForKeyWithDefault(QStringLiteral("Sidebar Min Width"), 230.0f);
    // The hosts are created before the controllers because NavigationController takes its host in
    // the constructor.
    m_organizerHost = new ProjectOrganizerHost(this);
    m_navigationHost = new ProjectNavigationHost(this);
    m_canvasHost = new ProjectCanvasHost(this);
    m_figureMiniMetaTagsViewController = FigureMiniMetaTagsViewController::defaultViewController();
    m_figureMiniMetaDatesViewController = FigureMiniMetaDatesViewController::defaultViewController();
    m_navigationController = new NavigationController(m_navigationHost, this);
    m_organizerController = organizer::OrganizerController::defaultViewController(this);
    m_organizerItem = makeItem(QStringLiteral("OrganizerItem"), m_organizerController->view());
    m_organizerItem->setMinimumWidth(int(sidebarMinimum));
    m_organizerItem->setMaximumWidth(500);
    m_mainSplitter->addWidget(m_organizerItem);

    m_mastersController = MastersController::defaultViewController(this);
    // Built but not added to a splitter, since the organizer item holds the sidebar place at
    // first. It copies the organizer's width limits so that either item fits the same range.
    m_mastersItem = makeItem(QStringLiteral("MastersItem"), m_mastersController->view());
    m_mastersItem->setMinimumWidth(m_organizerItem->minimumWidth());
    m_mastersItem->setMaximumWidth(m_organizerItem->maximumWidth());

    m_bodyShelfSplitter = new QSplitter(Qt::Horizontal);
    m_bodyShelfSplitter->setObjectName(QStringLiteral("BodyShelf"));
    m_bodyShelfSplitter->setChildrenCollapsible(false);
    m_bodySplitter = new QSplitter(Qt::Vertical);
    m_bodySplitter->setObjectName(QStringLiteral("Body"));
    m_bodySplitter->setChildrenCollapsible(false);
    m_bodySplitter->setHandleWidth(1);
    m_bodyShelfSplitter->addWidget(m_bodySplitter);

    m_shelfController = ShelfController::defaultViewController(this);
    m_shelfItem = makeItem(QStringLiteral("ShelfItem"), m_shelfController->view());
    m_shelfItem->setMinimumWidth(ShelfSizing::kMinimumWidth);
    m_bodyShelfSplitter->addWidget(m_shelfItem);
    // Extra width goes to the body when the window grows, and the shelf keeps its own. The main
    // splitter below does the same for the sidebar.
    m_bodyShelfSplitter->setStretchFactor(0, 1);
    m_bodyShelfSplitter->setStretchFactor(1, 0);
    ShelfSizing::install(m_bodyShelfSplitter);
    m_mainSplitter->addWidget(makeItem(QStringLiteral("BodyShelfItem"), m_bodyShelfSplitter));
    m_mainSplitter->setStretchFactor(0, 0);
    m_mainSplitter->setStretchFactor(1, 1);

    m_inspectorController = InspectorController::defaultViewController(this);
    m_inspectorItem = makeItem(QStringLiteral("InspectorItem"), m_inspectorController->view());
    m_inspectorItem->setFixedHeight(27);
    m_bodySplitter->addWidget(m_inspectorItem);
    m_contentController = ContentController::defaultViewController(this);
    m_contentItem = makeItem(QStringLiteral("ContentItem"), m_contentController->view());
    m_bodySplitter->addWidget(m_contentItem);
    m_statusBarController = StatusBarController::defaultViewController(this);
    m_statusBarItem = makeItem(QStringLiteral("StatusBarItem"), m_statusBarController->view());
    m_statusBarItem->setFixedHeight(27);
    m_bodySplitter->addWidget(m_statusBarItem);
    // Index 1 is the content item. It takes the height left between the inspector and the status
    // bar, which are both fixed at 27.
    m_bodySplitter->setStretchFactor(1, 1);

    window->setCentralWidget(m_mainSplitter);
    m_shelfModuleNames = m_shelfController->shelfModuleNames();
}

// Modes other than 1 read the same setting and fallback of 230 as buildSplitLayout, so leaving
// mode 1 brings back the minimum the window started with. It needs m_organizerItem, so the layout
// must exist.
void ProjectController::checkSidebarWidth(int toolbarDisplayMode)
{
    // Display mode 1 shows icons and labels, which need the wider sidebar.
    const double minimum =
        toolbarDisplayMode == 1
            ? defaults().floatForKeyWithDefault(QStringLiteral("Sidebar Min Width Icons And Labels"), 275.0f)
            : defaults().floatForKeyWithDefault(QStringLiteral("Sidebar Min Width"), 230.0f);
    m_organizerItem->setMinimumWidth(int(minimum));
    m_organizerItem->setMaximumWidth(500);
}

// Writes the form that rectFromString reads: a rectangle at 10, 20 sized 800 by 600 becomes "{{10,
// 20}, {800, 600}}". The two must change together, or stored window frames no longer load.
QString ProjectController::stringFromRect(const QRect& rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Spaces, decimals and a negative origin are accepted, but a negative width or height is not. Text
// that does not fit gives a null rectangle, which restoreWindowFrame treats as nothing stored.
QRect ProjectController::rectFromString(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*\{\s*\{\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*\}\s*,\s*\{\s*([0-9.]+)\s*,\s*([0-9.]+)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    // The pattern alone lets through text such as "1.2.3", which is no number. The conversion
    // flags catch that, and one bad value rejects the whole rectangle.
    bool ok[4] = {};
    const double values[4] = {match.captured(1).toDouble(&ok[0]), match.captured(2).toDouble(&ok[1]),
                              match.captured(3).toDouble(&ok[2]), match.captured(4).toDouble(&ok[3])};
    for (bool valid : ok)
        if (!valid)
            return {};
    return QRectF(values[0], values[1], values[2], values[3]).toRect();
}

// m_project can still be null while windowDidLoad restores the frame and splitters, so the
// document's project stands in. The result is null when there is neither.
std::shared_ptr<tavlocore::TXProject> ProjectController::sessionProject() const
{
    if (m_project)
        return m_project;
    const ProjectDocument* document = projectDocument();
    return document ? document->project() : nullptr;
}

void ProjectController::restoreWindowFrame()
{
    const std::shared_ptr<tavlocore::TXProject> project = sessionProject();
    QRect frame =
        project ? rectFromString(project->sessionAttributeForKey(kNormalWindowLayoutAttribute).toString()) : QRect();
    bool isDefault = false;
    // Covers a missing, unreadable or zero-sized stored frame. The default is at most 1440 by 835
    // and never larger than the available area: 1920 by 1040 gives 1440 by 835, while 1280 by 800
    // gives 1280 by 800.
    if (frame.isNull() || frame.isEmpty()) {
        isDefault = true;
        frame = QRect();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect visible = screen->availableGeometry();
            frame = QRect(0, 0, std::min(visible.width(), 1440), std::min(visible.height(), 835));
        }
    }
    if (frame.isEmpty())
        return;
    // Any overlap with a screen's available area is enough. A frame that touches none, perhaps
    // stored with another monitor attached, is not applied, and the window keeps the geometry it
    // has.
    bool visible = false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame))
            visible = true;
    if (!visible)
        return;
    // Only a default frame is centred and cascaded. A stored frame goes back exactly where it was,
    // even on top of another project window.
    if (isDefault) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            frame.moveCenter(screen->availableGeometry().center());
            frame = cascadedFrame(frame, otherProjectWindowFrames(window()), screen->availableGeometry());
        }
    }
    window()->setGeometry(frame);
}

void ProjectController::restoreSplitterPositions()
{
    const std::shared_ptr<tavlocore::TXProject> project = sessionProject();
    // The project's own sizes win over the user defaults. A list whose length differs from the
    // splitter's item count is dropped whole, since its numbers could not be matched to items;
    // negative entries become 0.
    const auto stored = [&project](QSplitter* splitter, const QString& attribute, const QString& defaultsKey) {
        QVariantList sizes = project ? project->sessionAttributeForKey(attribute).toList() : QVariantList();
        if (sizes.isEmpty())
            sizes = defaults().arrayForKey(defaultsKey);
        QList<int> values;
        if (sizes.size() == splitter->count())
            for (const QVariant& size : sizes)
                values.append(std::max(0, size.toInt()));
        return values;
    };
    // Layout normally waits for an event. Running it now gives the splitters their real width
    // before sizes are set on them.
    window()->layout()->activate();
    const QList<int> main = stored(m_mainSplitter, kMainSplitterSizesAttribute, kMainSplitViewFramesKey);
    if (main.isEmpty())
        setSidebarWidth(250);
    else
        m_mainSplitter->setSizes(main);
    // The shelf keeps its stored width, not its share of another window.
    const QList<int> bodyShelf =
        stored(m_bodyShelfSplitter, kBodyShelfSplitterSizesAttribute, kBodyShelfSplitViewFramesKey);
    // The shelf is the second item. With nothing usable stored, value(1) on the empty list gives
    // 0.
    ShelfSizing::open(m_bodyShelfSplitter, bodyShelf.value(1));
}

void ProjectController::storeSplitterPositions()
{
    const auto sizes = [](const QSplitter* splitter) {
        QVariantList list;
        for (int size : splitter->sizes())
            list.append(size);
        return list;
    };
    // Both splitters are created together in buildSplitLayout, so testing one covers the other.
    // This is the case of a window that was never loaded.
    if (!m_mainSplitter)
        return;
    defaults().setObjectForKey(sizes(m_mainSplitter), kMainSplitViewFramesKey);
    defaults().setObjectForKey(sizes(m_bodyShelfSplitter), kBodyShelfSplitViewFramesKey);
    // The defaults are written in any case and serve projects that have no sizes of their own. A
    // read-only project is left unchanged.
    if (m_project && !m_project->isReadOnly()) {
        m_project->setSessionAttributeForKey(sizes(m_mainSplitter), kMainSplitterSizesAttribute);
        m_project->setSessionAttributeForKey(sizes(m_bodyShelfSplitter), kBodyShelfSplitterSizesAttribute);
    }
}

void ProjectController::themeChanged()
{
    ProjectWindowServices* services = ProjectWindowServices::shared();
    QWidget* window = this->window();
    if (!window)
        return;
    const bool dark = services && services->themeWantsDarkAppearance();
    window->setProperty("appearance", dark ? QStringLiteral("dark") : QStringLiteral("aqua"));
    const std::optional<QColor> fill = services ? services->themeColorForElement(QStringLiteral("fill")) : std::nullopt;
    QPalette palette = window->palette();
    // The fallback colour comes from the application's palette, not the window's, which may still
    // hold the fill of the previous theme. Without services the window gets the light look and
    // this same fallback.
    palette.setColor(QPalette::Window, fill ? *fill : QApplication::palette().color(QPalette::Window));
    window->setPalette(palette);
}

// Takes the last path part up to its first dot, so "work/plan.v2.ext" gives "plan". A name that
// starts with a dot would leave nothing, and the full display name is used instead. Also refreshes
// m_subtitle as a side effect, which refreshWindowTitle relies on.
QString ProjectController::windowTitleForDocumentDisplayName(const QString& displayName)
{
    ProjectDocument* document = projectDocument();
    QString title;
    if (document && document->isUntitled())
        title = platform::localizedString("Untitled");
    else
        title = displayName.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    if (title.isEmpty())
        title = displayName;
    m_subtitle = subtitleForCurrentItem();
    if (document && document->isReadOnly())
        title += QStringLiteral(" %1 %2").arg(QChar(0x2014)).arg(platform::localizedString("Read Only"));
    return title;
}

// Joins a place and an item, as in "Ideas › Sketch 1", and leaves out the separator when either is
// empty. The place is the first that applies of journal, archive, trash and section; a section
// counts only when the project has several and it has a title. Without a project or organizer the
// result is empty.
QString ProjectController::subtitleForCurrentItem() const
{
    tavlocore::TXOrganizerItemManager* organizer = m_project ? m_project->organizerItemManager() : nullptr;
    if (!organizer)
        return {};
    // What the content area shows takes precedence over the organizer's selection, which is used
    // only when no content asset is active.
    tavlocore::TXAssetPointer item =
        m_contentController ? m_contentController->activeSubContentAsset() : tavlocore::TXAssetPointer();
    if (!item)
        item = currentlySelectedOrganizerAsset();
    tavlocore::TXAssetPointer section = item ? organizer->sectionContainingOrganizerAsset(item) : nullptr;
    if (!section && m_organizerController)
        section = m_organizerController->currentlySelectedSectionAsset();
    const auto oneLine = [](QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); };

    QString first;
    if (isJournalActive()) {
        if (auto journal = organizer->journalAsset())
            first = journal->title();
    } else if (m_organizerController && m_organizerController->isArchiveOrChildSelected()) {
        if (auto archive = organizer->archiveAsset())
            first = archive->title();
    } else if (m_organizerController && m_organizerController->isTrashOrChildSelected()) {
        if (auto trash = organizer->trashAsset())
            first = trash->title();
    } else if (section && organizer->hasMultipleSections() && !section->title().isEmpty()) {
        first = oneLine(section->title());
    }

    QString second;
    if (item) {
        second = item->title();
        if (organizer->isAssetInJournal(item)) {
            // The date is taken in local time, so an entry added at 23:30 UTC shows the next day
            // for a user two hours ahead. Year folders read like "2024", other journal folders
            // like "March 2024", and entries show the full date, followed by their custom title if
            // they have one.
            const QDate added = item->addedDate().toLocalTime().date();
            const QLocale locale;
            if (item->isTypeOfOrganizerFolder()) {
                second = locale.toString(added, organizer->isJournalYearAsset(item) ? QStringLiteral("yyyy")
                                                                                    : QStringLiteral("MMMM yyyy"));
            } else {
                second = locale.toString(added, QLocale::LongFormat);
                if (!item->journalCustomTitle().isEmpty()) {
                    const QString format = defaults().stringForKeyWithDefault(QStringLiteral("Journal Title Format"),
                                                                              QStringLiteral("%@ - %@"));
                    second = platform::fillFormatPlaceholders(format, {second, item->journalCustomTitle()});
                }
            }
        }
    }
    QString subtitle = first;
    if (!second.isEmpty()) {
        if (!subtitle.isEmpty())
            subtitle += QStringLiteral(" %1 ").arg(QChar(0x203A));
        subtitle += oneLine(second);
    }
    return subtitle;
}

void ProjectController::refreshWindowTitle()
{
    QWidget* window = this->window();
    ProjectDocument* document = projectDocument();
    if (!window || !document)
        return;
    // Must run before m_subtitle is read below, since this call is what updates it.
    const QString title = windowTitleForDocumentDisplayName(document->displayName());
    // The three values are passed in one arg call, which fills them in a single pass, so a "%2"
    // inside a project name stays as typed.
    window->setWindowTitle(m_subtitle.isEmpty() ? title : QStringLiteral("%1 %2 %3").arg(title, QChar(0x2013), m_subtitle));
    emit windowTitleChanged();
}

// Repository documents skip both steps. When the settings are absent, the asset files are checked
// and the canvas is not redrawn.
void ProjectController::appDidBecomeActive()
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    if (auto* services = ProjectDocumentServices::shared())
        if (services->isRepositoryDocument(document))
            return;
    if (defaults().boolForKeyWithDefault(QStringLiteral("App Did Become Active Check Assets"), true))
        checkForAssetFileModifications();
    if (defaults().boolForKeyWithDefault(QStringLiteral("App Did Become Active Redraw"), false))
        refreshIdeaSpaceViews();
}

void ProjectController::windowDidBecomeMain()
{
    if (defaults().boolForKeyWithDefault(QStringLiteral("Window Did Become Main Redraw"), true))
        refreshIdeaSpaceViews();
    updateTags();
    refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
    if (auto* services = ProjectWindowServices::shared())
        services->setDetachedPopoverProjectController(this);
    // The user may have edited the style file's working copy meanwhile.
    if (m_project)
        m_project->loadMasterMarkdownStylesIfChanged();
    // PDF mirror: the menu shows the main window's project's mirror.
    projectPublishPDFChanged();
}

void ProjectController::windowDidResignMain()
{
    // A popover of this window that takes the keys leaves the window main;
    // closing it then would close every popover as it opens.
    const QWidget* active = QApplication::activeWindow();
    // The handle is null until a widget has a native window, and the transient parent can be read
    // only from the handle, so both are tested before the comparison.
    const QWindow* activeHandle = active ? active->windowHandle() : nullptr;
    if (activeHandle && active->windowType() == Qt::Tool && window()
        && activeHandle->transientParent() == window()->windowHandle())
        return;
    if (m_inspectorController)
        m_inspectorController->closeActivePopover();
}

// Only the active canvas is asked to repaint, and its kept tiles stay valid. A change that affects
// the tiles must discard them first, as refreshDueToSearch does.
void ProjectController::refreshIdeaSpaceViews()
{
    if (QWidget* canvas = activeIdeaSpaceView())
        canvas->update();
}

void ProjectController::refreshDueToSearch()
{
    // The canvases keep drawn tiles; the dimming changes every one of them.
    if (QWidget* shown = window())
        for (auto* view : shown->findChildren<tavlocore::TXBaseDrawingView*>())
            view->invalidateDrawingTiles();
    refreshIdeaSpaceViews();
}

// True means the key was handled. Sidebar shortcuts come first because they work without a canvas;
// the rest need an active canvas and no Ctrl. Quick zoom is tested before the read-only check, so
// it also works in documents that cannot be edited.
bool ProjectController::keyDown(QKeyEvent* event)
{
    // Characters ignoring modifiers: Ctrl turns the text into control codes.
    QString characters = event->text();
    // Ctrl+A, for instance, arrives as a control code that cannot be printed. The key's own name,
    // "A", is then used in lower case.
    if (characters.isEmpty() || !characters.at(0).isPrint())
        characters = QKeySequence(event->key()).toString().toLower();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool command = modifiers.testFlag(Qt::ControlModifier);
    const auto shortcut = [](const QString& key) { return defaults().stringForKey(key); };
    const auto matches = [&](const QString& key) {
        // An unset shortcut reads as an empty string, which would match a key that yields no text,
        // so empty values never match.
        const QString value = shortcut(key);
        return !value.isEmpty() && characters.compare(value, Qt::CaseInsensitive) == 0;
    };

    if (command && modifiers.testFlag(Qt::AltModifier) && characters == QStringLiteral(")")) {
        toggleSidebars();
        return true;
    }
    if (matches(kShortcutToggleSidebarsKey)) {
        toggleSidebars();
        return true;
    }
    QWidget* canvas = activeIdeaSpaceView();
    if (!canvas || command)
        return false;
    if (matches(kShortcutQuickZoomOutKey) || matches(kShortcutQuickZoomInKey)) {
        sendQuickZoomKeyToCanvas(canvas, event);
        return true;
    }
    const ProjectDocument* document = projectDocument();
    // In a read-only document, or with none, the key is reported as handled but activates no tool.
    if (!document || document->isReadOnly())
        return true;
    static const std::pair<const QString*, const char*> toolShortcuts[] = {
        {&kShortcutSelectToolKey, "activateSelectionTool:"}, {&kShortcutFigureToolKey, "activateFigureToolEx:"},
        {&kShortcutTextToolKey, "activateTextTool:"},        {&kShortcutLineToolKey, "activateLineToolEx:"},
        {&kShortcutBrushToolKey, "activateBrushToolEx:"},    {&kShortcutEraserToolKey, "activateEraserTool:"},
        {&kShortcutInsertFigureKey, "insertFigure:"},
    };
    // The first match wins, so when two tools share a key the earlier row is used.
    for (const auto& [key, action] : toolShortcuts) {
        if (matches(*key)) {
            platform::sendAction(QString::fromLatin1(action), this, this);
            return true;
        }
    }
    // Keys that match nothing also count as handled once a canvas is active and Ctrl is not held.
    return true;
}

// Forwards only the release of the quick-zoom keys, so the canvas sees both the press and the
// release. Other keys are reported as not handled.
bool ProjectController::keyUp(QKeyEvent* event)
{
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    QWidget* canvas = activeIdeaSpaceView();
    if (command || !canvas)
        return false;
    const QString characters = event->text();
    for (const QString& key : {kShortcutQuickZoomOutKey, kShortcutQuickZoomInKey}) {
        const QString value = defaults().stringForKey(key);
        if (!value.isEmpty() && characters.compare(value, Qt::CaseInsensitive) == 0) {
            sendQuickZoomKeyToCanvas(canvas, event);
            return true;
        }
    }
    return false;
}

// The two hooks run before the window changes state, because windowWillEnterFullScreen has to
// record the normal geometry while the window still has it.
void ProjectController::toggleFullScreen(QObject*)
{
    QWidget* window = this->window();
    if (!window)
        return;
    if (window->isFullScreen()) {
        windowWillExitFullScreen();
        window->showNormal();
    } else {
        windowWillEnterFullScreen();
        window->showFullScreen();
    }
}

bool ProjectController::isFullScreen() const
{
    return window() && window()->isFullScreen();
}

void ProjectController::windowWillEnterFullScreen()
{
    // If the window is already full screen, its geometry is the screen's. Storing that would
    // overwrite the normal frame that restoreWindowFrame needs.
    if (m_project && window() && !isFullScreen())
        m_project->setSessionAttributeForKey(stringFromRect(window()->geometry()), kNormalWindowLayoutAttribute);
}

void ProjectController::windowDidEnterFullScreen()
{
    defaults().setBoolForKey(true, QStringLiteral("Full Screen"));
}

void ProjectController::windowDidExitFullScreen()
{
    // The key is removed rather than set to false, so its presence alone marks full screen.
    defaults().removeObjectForKey(QStringLiteral("Full Screen"));
}

// The level is 3 for on top, 0 for normal and -1 for on bottom. From -1 the first call returns to
// 0 and only the second reaches 3.
void ProjectController::toggleWindowAlwaysOnTop(QObject*)
{
    m_windowLevel = m_windowLevel == 0 ? 3 : 0;
    if (QWidget* window = this->window()) {
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnBottomHint, false);
        window->setWindowFlag(Qt::WindowStaysOnTopHint, m_windowLevel == 3);
        // Qt hides a window when its flags change, so one that was visible has to be shown again.
        // One that was hidden stays hidden.
        if (shown)
            window->show();
    }
}

void ProjectController::toggleWindowAlwaysOnBottom(QObject*)
{
    // Mirrors the method above: from 3 the first call returns to 0, and the next goes to -1. The
    // opposite flag is cleared each time, so both hints are never set together.
    m_windowLevel = m_windowLevel == 0 ? -1 : 0;
    if (QWidget* window = this->window()) {
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        window->setWindowFlag(Qt::WindowStaysOnBottomHint, m_windowLevel == -1);
        if (shown)
            window->show();
    }
}

void ProjectController::newWindowForDocument(QObject*)
{
    // Saving is requested before the second window is opened. Without a document that request is
    // all that happens.
    saveDocumentNow();
    if (ProjectDocument* document = projectDocument())
        document->newWindow();
}

} // namespace project
