/*
 * Hosts a gallery page in a dialog that takes one of two forms: a free-standing new-project
 * window, which closing only hides, or a window-modal sheet on a project window, which closing
 * destroys. The static entry points build a controller, configure its page and, for a sheet, set
 * the project controller; only then may window() be called, because loading reads those settings
 * to pick the parent, the buttons and their texts. Clicks are forwarded to the page, which in turn
 * asks this host for the project, the selection, the buttons and the zoom slider. Both forms end
 * in closeWindow(), which stores the geometry for the next opening.
 */
#include "galleries/GalleryWindowController.h"

#include "controls/text/HVSlider.h"
#include "inspector/StyleGallery.h"
#include "inspector/collections/FigureInsertingCollectionInspectorController.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "project/GalleryController.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectToolbarImages.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace galleries {

namespace {

// Doubles as the window's identity: existingNewProjectWindowController() compares the localized
// form of this text with window titles. A window titled in any other way would not be found again,
// and a second one would be made.
const char* const kNewProjectTitle = "New Project With Initial Idea Space";
const QString kNewProjectFrameKey = QStringLiteral("NewProjectWindow");
// Unlike the key above, this is only a name: it is stored under "NSWindow Frame Gallery", as
// frameDefaultsKeyForName() builds it.
const QString kSheetFrameName = QStringLiteral("Gallery");
// Posted by the application for every press and release of a modifier key.
const QString kFlagsChangedNotification = QStringLiteral("Application NSEventTypeFlagsChanged");
const QString kWindowObjectName = QStringLiteral("GalleryWindowController");
// The result a sheet finishes with, however it was closed. It differs from both QDialog::Accepted
// (1) and QDialog::Rejected (0).
constexpr int kSheetReturnCode = 1000;
// The size of a window without a parent, and the fallback when the stored frame cannot be used.
const QSize kNewProjectSize(980, 650);
const QSize kSheetSize(820, 560);

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The gallery's window: Escape and the close box cancel, as its Cancel button does.
class GalleryWindow : public QDialog {
public:
    GalleryWindow(GalleryWindowController* controller, QWidget* parent)
        : QDialog(parent)
        , m_controller(controller)
    {
    }

    // The base class is not called while a controller exists, so the dialog stays up until
    // cancel() leads to closeWindow(). That ends it with done() or hide(), neither of which calls
    // reject(), so there is no loop.
    void reject() override
    {
        if (m_controller)
            m_controller->cancel(nullptr);
        else
            QDialog::reject();
    }

    GalleryWindowController* controller() const { return m_controller; }

private:
    // Becomes null if the controller is deleted before the window; reject() and the search for an
    // existing window both test for that.
    QPointer<GalleryWindowController> m_controller;
};

// The title is the untranslated text and is localized here. Push buttons in a QDialog start out as
// auto-default, which would let a focused Cancel take Return from the default button.
QPushButton* makePushButton(QWidget* parent, const QString& name, const char* title)
{
    auto* button = new QPushButton(platform::localizedString(title), parent);
    button->setObjectName(name);
    // Only Choose answers Return.
    button->setAutoDefault(false);
    return button;
}

// The window's frame, title bar included, in the middle of its screen.
void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // move() places the outer frame, so the outer frame is what gets centred. With an available
    // area of 1920 x 1040 at the origin and a frame of 980 x 680, the centre is (959, 519) and the
    // top left corner becomes (470, 180).
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

// The page is made at once, long before the window, so that the entry points can set its options
// first. This object is both its delegate and its parent.
GalleryWindowController::GalleryWindowController()
{
    m_galleryController = project::GalleryController::embeddedGalleryControllerWithDelegate(this, this);
}

GalleryWindowController::~GalleryWindowController()
{
    // The registered handler captures this, so it has to be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The page asks its host as it goes: it goes first.
    delete m_galleryController.data();
}

// Frames

QString GalleryWindowController::stringFromFrame(const QRect& frame)
{
    return project::ProjectController::stringFromRect(frame);
}

QRect GalleryWindowController::frameFromString(const QString& text)
{
    return project::ProjectController::rectFromString(text);
}

// Any overlap with a screen's available area is enough. A frame stored at x = 3000 on a second
// display fails once only a 1920 wide screen at the origin is left, and so does a frame with no
// width or height.
bool GalleryWindowController::isWindowFrameVisible(const QRect& frame)
{
    if (!frame.isValid())
        return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame))
            return true;
    return false;
}

QString GalleryWindowController::frameDefaultsKeyForName(const QString& name)
{
    return QStringLiteral("NSWindow Frame ") + name;
}

// The fallback sits at the origin because only its size matters: the caller centres the window
// afterwards.
QRect GalleryWindowController::newProjectWindowFrameFromString(const QString& stored)
{
    const QRect frame = frameFromString(stored);
    if (!isWindowFrameVisible(frame))
        return QRect(QPoint(0, 0), kNewProjectSize);
    return frame;
}

void GalleryWindowController::restoreFrameFromName(const QString& name)
{
    // Although only the size is used, the whole frame has to be visible: a size stored on a screen
    // that is now gone is dropped with its position, and the default stays.
    const QRect frame = frameFromString(defaults().stringForKey(frameDefaultsKeyForName(name)));
    // A sheet hangs from its parent: only the size is its own.
    if (m_window && isWindowFrameVisible(frame))
        m_window->resize(frame.size());
}

// geometry() leaves out the title bar, as resize() and setGeometry() do. Storing frameGeometry()
// instead would make the window grow by its decorations each time it is opened.
void GalleryWindowController::saveFrameUnderName(const QString& name) const
{
    if (m_window)
        defaults().setObjectForKey(stringFromFrame(m_window->geometry()), frameDefaultsKeyForName(name));
}

// The class operations

GalleryWindowController* GalleryWindowController::existingNewProjectWindowController()
{
    const QString title = platform::localizedString(kNewProjectTitle);
    // The top-level widgets include hidden ones, which is how a closed new-project window is found
    // again. GalleryWindow has no Q_OBJECT macro, so dynamic_cast is needed rather than
    // qobject_cast.
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<GalleryWindow*>(candidate);
        if (window && window->controller() && window->windowTitle() == title)
            return window->controller();
    }
    return nullptr;
}

GalleryWindowController* GalleryWindowController::newDocumentFromIdeaSpaceGallery()
{
    if (GalleryWindowController* shown = existingNewProjectWindowController()) {
        // windowDidLoad() runs just once per window, so a reused page has to be told here that it
        // is about to show.
        shown->galleryController()->willShow();
        shown->showWindow(nullptr);
        // Back with the size it had, always in the centre.
        centreOnScreen(shown->window());
        return shown;
    }
    auto* controller = new GalleryWindowController;
    project::GalleryController* page = controller->galleryController();
    // Both settings must come before window(): windowDidLoad() reads them to show the masters
    // button and to turn the drill-down button into "Blank".
    page->setShowingIdeaSpaces(true);
    page->setOnCompletionOptions(project::GalleryCompletionInsert | project::GalleryCompletionApplyStyle
                                 | project::GalleryCompletionCreateProject);
    QDialog* window = controller->window();
    window->setWindowTitle(platform::localizedString(kNewProjectTitle));

    // The stored size survives; the place is always the centre.
    window->setGeometry(newProjectWindowFrameFromString(defaults().stringForKey(kNewProjectFrameKey)));
    centreOnScreen(window);
    page->willShow();
    controller->showWindow(nullptr);
    // Its frame is known once it shows.
    centreOnScreen(window);
    return controller;
}

// Gives null when there is no controller, window or document, or when the document is read-only.
// The returned gallery belongs to its sheet from here on and is deleted with it, so callers must
// not delete it or keep a bare pointer past the close.
GalleryWindowController*
GalleryWindowController::addIdeaSpaceViaGalleryForProjectController(project::ProjectController* controller)
{
    if (!controller || !controller->window())
        return nullptr;
    const project::ProjectDocument* document = controller->projectDocument();
    if (!document || document->isReadOnly())
        return nullptr;
    auto* gallery = new GalleryWindowController;
    // Has to precede the first window() call: loadWindow() takes the parent from the project
    // controller, and without one the dialog would be a free-standing window instead of a sheet.
    gallery->setProjectController(controller);
    gallery->galleryController()->setShowingIdeaSpaces(true);
    gallery->beginSheetOnProjectWindow();
    return gallery;
}

GalleryWindowController* GalleryWindowController::showStyleGalleryForProjectControllerForStyleableItem(
    project::ProjectController* controller, const std::shared_ptr<tavlocore::TXStyleable>& item)
{
    if (!controller || !controller->window())
        return nullptr;
    auto* gallery = new GalleryWindowController;
    gallery->setProjectController(controller);
    project::GalleryController* page = gallery->galleryController();
    page->setContentOptions(project::GalleryContentStyles);
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    // A drawing gets the styles of idea spaces and a figure those that setupForFigure() arranges.
    // A null item or another kind of styleable fails both casts and leaves the page with just the
    // options set above.
    if (std::dynamic_pointer_cast<tavlocore::TXBaseDrawing>(item))
        page->setShowingIdeaSpaces(true);
    else if (const auto figure = std::dynamic_pointer_cast<tavlocore::TXBaseFigure>(item))
        page->setupForFigure(figure);
    gallery->beginSheetOnProjectWindow();
    return gallery;
}

void GalleryWindowController::beginSheetOnProjectWindow()
{
    // Creates the dialog if needed, which must happen before the stored size is restored, as
    // restoreFrameFromName() does nothing without a window. The size in turn is set before open(),
    // which shows the sheet and returns at once, unlike exec().
    QDialog* sheet = window();
    restoreFrameFromName(kSheetFrameName);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    sheet->raise();
    sheet->activateWindow();
}

// The window

project::GalleryController* GalleryWindowController::galleryController() const
{
    return m_galleryController;
}

void GalleryWindowController::setProjectController(project::ProjectController* controller)
{
    m_projectController = controller;
}

// The parent is the only mark of a sheet; there is no separate flag. Before the window is loaded
// the answer is false, even if a project controller is set.
bool GalleryWindowController::isSheet() const
{
    return m_window && m_window->parentWidget();
}

QDialog* GalleryWindowController::window()
{
    // loadWindow() sets m_window near its start, so a page that asks for window() during
    // windowDidLoad() gets the dialog instead of loading a second one.
    if (!m_window) {
        loadWindow();
        windowDidLoad();
    }
    return m_window;
}

void GalleryWindowController::loadWindow()
{
    // This choice settles the form: a parent gives a sheet with its smaller size and deletion on
    // close, none gives the lasting new-project window. Setting the project controller later no
    // longer changes it.
    QWidget* parent = m_projectController ? m_projectController->window() : nullptr;
    auto* window = new GalleryWindow(this, parent);
    m_window = window;
    window->setObjectName(kWindowObjectName);
    window->setWindowTitle(platform::localizedString("Gallery"));
    window->setSizeGripEnabled(true);
    window->setMinimumSize(560, 380);
    window->resize(parent ? kSheetSize : kNewProjectSize);
    // The window keeps its controller, and the controller its page.
    setParent(window);
    // A sheet goes when it ends; the new-project window stays for the next request.
    if (parent)
        window->setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto* topBar = new QHBoxLayout;
    m_repositoryButton = new QToolButton(window);
    m_repositoryButton->setObjectName(QStringLiteral("Repository"));
    m_repositoryButton->setCheckable(true);
    // Desktops without the icon theme still show what the button toggles.
    m_repositoryButton->setIcon(QIcon::fromTheme(QStringLiteral("view-sidetree"),
                                                 project::toolbarImageNamed(QStringLiteral("sidebar.leading"))));
    m_repositoryButton->setToolTip(platform::localizedString("Repositories"));
    connect(m_repositoryButton, &QToolButton::clicked, this, [this] { toggleRepository(m_repositoryButton); });
    m_addCollectionButton = new QToolButton(window);
    m_addCollectionButton->setObjectName(QStringLiteral("AddCollection"));
    m_addCollectionButton->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    // Seen only where the icon theme has no "list-add", since a tool button without an icon draws
    // its text.
    m_addCollectionButton->setText(QStringLiteral("+"));
    m_addCollectionButton->setToolTip(platform::localizedString("New Collection"));
    connect(m_addCollectionButton, &QToolButton::clicked, this, [this] { addCollection(m_addCollectionButton); });
    m_zoomSlider = new controls::HVSlider(window);
    m_zoomSlider->setObjectName(QStringLiteral("Zoom"));
    m_zoomSlider->setToolTip(platform::localizedString("Item Size"));
    m_zoomSlider->setFixedWidth(140);
    topBar->addWidget(m_repositoryButton);
    topBar->addWidget(m_addCollectionButton);
    topBar->addStretch(1);
    topBar->addWidget(m_zoomSlider);
    layout->addLayout(topBar);

    // Holds the stretching middle row until windowDidLoad() puts the page's view in its place.
    m_placeholderView = new QWidget(window);
    m_placeholderView->setObjectName(QStringLiteral("Placeholder"));
    layout->addWidget(m_placeholderView, 1);

    auto* bottomBar = new QHBoxLayout;
    m_drillDownButton = makePushButton(window, QStringLiteral("DrillDown"), "Drill Down");
    connect(m_drillDownButton, &QPushButton::clicked, this, [this] { drillDown(m_drillDownButton); });
    m_chooseAsMastersThemeButton = makePushButton(window, QStringLiteral("ChooseAsMastersTheme"), "Use as Masters Theme");
    m_chooseAsMastersThemeButton->setToolTip(
        platform::localizedString("A new project whose masters are the idea spaces of the selected collection"));
    connect(m_chooseAsMastersThemeButton, &QPushButton::clicked, this,
            [this] { chooseAsMastersTheme(m_chooseAsMastersThemeButton); });
    m_cancelButton = makePushButton(window, QStringLiteral("Cancel"), "Cancel");
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(m_cancelButton); });
    m_chooseButton = makePushButton(window, QStringLiteral("Choose"), "Choose");
    connect(m_chooseButton, &QPushButton::clicked, this, [this] { choose(m_chooseButton); });
    bottomBar->addWidget(m_drillDownButton);
    bottomBar->addWidget(m_chooseAsMastersThemeButton);
    bottomBar->addStretch(1);
    bottomBar->addWidget(m_cancelButton);
    bottomBar->addWidget(m_chooseButton);
    layout->addLayout(bottomBar);
}

void GalleryWindowController::windowDidLoad()
{
    project::GalleryController* page = m_galleryController;
    if (!page)
        return;
    applicationKeyFlagsChanged(nullptr);
    const bool ideaSpaces = page->showingIdeaSpaces();
    const bool creatingProject = page->onCompletionOptions() & project::GalleryCompletionCreateProject;

    // A masters theme makes a new project out of idea spaces, so the button needs both; a sheet
    // that adds an idea space or applies a style does without it.
    m_chooseAsMastersThemeButton->setVisible(ideaSpaces && creatingProject);

    // The drill-down button has three roles. For idea spaces it is "Blank" when a project is being
    // created and hidden otherwise. For templates or stencils it is shown but disabled at first,
    // unless the page filters for "TXCollectionFigure". For other content it is hidden.
    if (ideaSpaces) {
        if (creatingProject)
            m_drillDownButton->setText(platform::localizedString("Blank"));
        else
            m_drillDownButton->hide();
    } else if ((page->contentOptions() & project::GalleryContentTemplatesOrStencils)
               && page->galleryFilterFigureClass().name != QLatin1String("TXCollectionFigure")) {
        m_drillDownButton->show();
        m_drillDownButton->setEnabled(false);
    } else {
        m_drillDownButton->hide();
    }

    // The page enables it on a selection.
    m_chooseButton->setEnabled(false);
    m_chooseButton->setDefault(true);

    QWidget* pageView = page->view();
    if (pageView && m_placeholderView) {
        // The page's view takes over the placeholder's geometry and size policy, so the row keeps
        // its place and stretch when the two are swapped.
        pageView->setGeometry(m_placeholderView->geometry());
        pageView->setSizePolicy(m_placeholderView->sizePolicy());
        // replaceWidget() hands back the old layout item, which the caller owns and must delete.
        // It does not delete the placeholder widget itself, which goes separately below.
        if (QLayout* layout = m_window->layout())
            delete layout->replaceWidget(m_placeholderView, pageView);
        pageView->show();
        delete m_placeholderView.data();
    }
    // Comes after the swap and after loadWindow(), so the view is in place and the buttons and
    // slider exist when the page asks its host for them.
    page->setupUI();
    page->willShow();
}

void GalleryWindowController::showWindow(QObject*)
{
    // The flag keeps repeated shows from adding a second observer; closeWindow() clears it so that
    // a reused window observes again. Sheets open through beginSheetOnProjectWindow() and do not
    // observe the modifier keys.
    if (!m_observingFlags) {
        m_observingFlags = true;
        platform::NotificationCenter::defaultCenter().addObserver(
            this, kFlagsChangedNotification, nullptr, [this](const platform::Notification& notification) {
                applicationKeyFlagsChanged(notification.objectAs<const QEvent>());
            });
    }
    QDialog* shown = window();
    shown->show();
    shown->raise();
    shown->activateWindow();
}

// With Alt down the button reads "Empty", otherwise "Blank". Pages that do not create a project
// return early, so their button keeps its own text. windowDidLoad() also calls this, with a null
// event, as there is no key press to pass on then.
void GalleryWindowController::applicationKeyFlagsChanged(const QEvent* event)
{
    const project::GalleryController* page = m_galleryController;
    if (!page || !m_drillDownButton || !(page->onCompletionOptions() & project::GalleryCompletionCreateProject))
        return;
    const bool alt = inspector::isModifierDownAfterFlagsChanged(event, Qt::Key_Alt, Qt::AltModifier);
    m_drillDownButton->setText(platform::localizedString(alt ? "Empty" : "Blank"));
}

void GalleryWindowController::closeWindow()
{
    // A hidden new-project window lives on, so without this it would go on handling modifier keys.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_observingFlags = false;
    if (!m_window)
        return;
    if (isSheet()) {
        // The size has to be stored and the parent fetched while the sheet still stands: done()
        // hides it and, with WA_DeleteOnClose, schedules its deletion. That deletion waits for the
        // event loop and takes this controller along as the window's child.
        saveFrameUnderName(kSheetFrameName);
        QWidget* projectWindow = m_window->parentWidget();
        m_window->done(kSheetReturnCode);
        // The project window's menus and keys work on at once.
        projectWindow->activateWindow();
        // Each request makes its own sheet.
        m_window->deleteLater();
        return;
    }
    // Position and size are both stored, but on the next opening the position only serves to test
    // whether the frame is still on a screen; the window is then centred.
    if (m_galleryController
        && (m_galleryController->onCompletionOptions() & project::GalleryCompletionCreateProject))
        defaults().setObjectForKey(stringFromFrame(m_window->geometry()), kNewProjectFrameKey);
    // Hidden rather than destroyed, so that newDocumentFromIdeaSpaceGallery() can find it by its
    // title and show the same page again.
    m_window->hide();
}

// The buttons

void GalleryWindowController::toggleRepository(QObject* sender)
{
    if (m_galleryController)
        m_galleryController->toggleRepository(sender);
}

void GalleryWindowController::addCollection(QObject* sender)
{
    if (m_galleryController)
        m_galleryController->addCollection(sender);
}

void GalleryWindowController::drillDown(QObject* sender)
{
    if (m_galleryController)
        m_galleryController->drillDown(sender);
}

void GalleryWindowController::chooseAsMastersTheme(QObject* sender)
{
    if (m_galleryController)
        m_galleryController->chooseAsMastersTheme(sender);
}

void GalleryWindowController::choose(QObject* sender)
{
    if (m_galleryController)
        m_galleryController->choose(sender);
}

void GalleryWindowController::cancel(QObject* sender)
{
    // The page decides how a cancel proceeds. Without a page nothing else would close the window,
    // so it is closed directly.
    if (m_galleryController)
        m_galleryController->cancel(sender);
    else
        closeWindow();
}

// What the page asks

project::ProjectController* GalleryWindowController::projectController() const
{
    // Null for a new-project window, since newDocumentFromIdeaSpaceGallery() sets no project
    // controller.
    return m_projectController;
}

// The optional always holds a list here. It is empty without a project controller or inspector,
// and objects that have no style are left out: three selected objects of which one is an organizer
// item give two entries.
std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> GalleryWindowController::styleableObjects() const
{
    QList<std::shared_ptr<tavlocore::TXStyleable>> styleable;
    const project::InspectorController* inspector =
        m_projectController ? m_projectController->inspectorController() : nullptr;
    if (!inspector)
        return styleable;
    // Organizer items and the like have no style.
    for (const QVariant& object : inspector->selectedObjects())
        if (auto shared = inspector::StyleGallery::sharedStyleableOfInspectedObject(object))
            styleable.append(std::move(shared));
    return styleable;
}

// Like the accessors below, this does not load the window. The buttons are made in loadWindow(),
// so the page can count on them from setupUI() on, but not while it is being constructed.
QAbstractButton* GalleryWindowController::chooseButton() const
{
    return m_chooseButton;
}

QAbstractButton* GalleryWindowController::drillDownButton() const
{
    return m_drillDownButton;
}

QAbstractButton* GalleryWindowController::repositoryButton() const
{
    return m_repositoryButton;
}

QAbstractButton* GalleryWindowController::chooseAsMastersThemeButton() const
{
    return m_chooseAsMastersThemeButton;
}

// Only the name, tooltip and width are set on the slider here; this class gives it no range or
// value and connects nothing to it.
controls::HVSlider* GalleryWindowController::zoomSlider() const
{
    return m_zoomSlider;
}

} // namespace galleries
