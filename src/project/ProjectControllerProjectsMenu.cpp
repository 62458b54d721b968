// The Projects button of the project window: a menu of the new-project
// commands and of the Project Center's projects, or a gallery.
#include "project/ProjectController.h"

#include "hvcore/PathHelpers.h"
#include "hvcore/TintedImages.h"
#include "platform/ActionDispatch.h"
#include "platform/DocumentControllerBase.h"
#include "platform/FileViewer.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "project/ProjectCenterCategory.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QThread>

#include <algorithm>
#include <vector>

namespace project {

namespace {

// These keys name stored preferences, so renaming one makes the user's saved choice fall back to
// the default.
const QString kOpenQuickPickKey = QStringLiteral("Projects Button Open QuickPick");
const QString kMenuSortKey = QStringLiteral("Projects Menu Sort");
const QString kRecentSortByDateKey = QStringLiteral("Projects Recent Menu Sort By Date");

constexpr int kMenuFontPointSize = 12;
constexpr int kSubmenuFontPointSize = 14;
constexpr int kProjectImageSide = 24;

// The numbers are both the tags of the sort menu's items and the values stored under kMenuSortKey,
// so existing ones must keep their meaning. kSortByLastAccessed has no item in that menu but is
// honoured when it is the stored value.
enum ProjectsMenuSort : int { kSortByTitle = 0, kSortByLastModified = 1, kSortByDateCreated = 2, kSortByLastAccessed = 3 };

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QFont systemFontOfSize(int points)
{
    QFont font = QApplication::font();
    font.setPointSize(points);
    return font;
}

// A project with its package's dates, read once for the sort.
struct SortEntry {
    // Points into the category's project list, so an entry is valid only while that category lives
    // and its list is unchanged.
    const ProjectCenterProject* project;
    QFileInfo package;
};

// Titles that differ only in case compare as equal, and the stable sort then leaves them in the
// order the category gave.
bool titlePrecedes(const ProjectCenterProject& a, const ProjectCenterProject& b)
{
    return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
}

QDateTime dateForSort(const QFileInfo& package, int sort)
{
    switch (sort) {
    case kSortByLastModified:
        return package.lastModified();
    case kSortByDateCreated:
        return package.birthTime();
    // Stands for last accessed: precedes has already sent unknown sort values to the title
    // comparison.
    default:
        return package.lastRead();
    }
}

// Newest first by the sort's date; by title whenever a date is missing.
bool precedes(const SortEntry& a, const SortEntry& b, int sort)
{
    if (sort != kSortByLastModified && sort != kSortByDateCreated && sort != kSortByLastAccessed)
        return titlePrecedes(*a.project, *b.project);
    if (a.project->projectURL.isEmpty() || b.project->projectURL.isEmpty() || !a.package.exists()
        || !b.package.exists())
        return titlePrecedes(*a.project, *b.project);
    // From here both packages are known to exist, so a missing date can only mean that the file
    // system does not supply it.
    QDateTime first = dateForSort(a.package, sort);
    QDateTime second = dateForSort(b.package, sort);
    // Both dates are replaced even if just one is missing, so that a read time is never compared
    // with a modification time.
    if (sort == kSortByLastAccessed && (!first.isValid() || !second.isValid())) {
        first = a.package.lastModified();
        second = b.package.lastModified();
    }
    if (!first.isValid() || !second.isValid())
        return titlePrecedes(*a.project, *b.project);
    // Later dates come first: a package modified on Tuesday precedes one modified on Monday. Equal
    // dates give false both ways, as a sort comparison must.
    return first > second;
}

QIcon imageForProject(const ProjectCenterProject& project, const ProjectCenterCategory& category)
{
    // The image is fitted into the square without distortion, so one of 48 by 32 becomes 24 by 16.
    if (!project.projectImage.isNull())
        return QIcon(QPixmap::fromImage(project.projectImage.scaled(kProjectImageSide, kProjectImageSide,
                                                                    Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    platform::logLine(QString(), QStringLiteral("createSubmenuForCategory %1: Unable to find project %2")
                                     .arg(category.title, project.projectURL.toLocalFile()));
    return QIcon(QPixmap::fromImage(hvcore::questionMarkIcon().scaled(kProjectImageSide, kProjectImageSide,
                                                                       Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation)));
}

// Puts the containing folder after the title, so that projects with the same title in different
// folders can be told apart.
QString titleForProject(const ProjectCenterProject& project)
{
    const QString folder = hvcore::stringByDeletingLastPathComponent(project.projectURL.toLocalFile());
    return QStringLiteral("%1 (%2)").arg(project.title, hvcore::friendlyPath(folder));
}

} // namespace

// Shift selects the commands that make a new project, whatever the preference says. Without Shift,
// Option swaps between the menu and the gallery, starting from the one the preference names.
ProjectController::ProjectsButtonChoice ProjectController::projectsButtonChoice(Qt::KeyboardModifiers modifiers,
                                                                                bool openQuickPick)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool option = modifiers.testFlag(Qt::AltModifier);
    if (shift)
        return option ? ProjectsButtonChoice::NewViaProjectGalleryWithSwitchOption
                      : ProjectsButtonChoice::NewFromIdeaSpaceGallery;
    // With openQuickPick true, a plain click pops up the menu and an Option click opens the
    // gallery. With it false, the two change places.
    return openQuickPick != option ? ProjectsButtonChoice::PopUpProjectsMenu
                                   : ProjectsButtonChoice::OpenViaProjectGalleryWithSwitchOption;
}

// Control is tested first, so Control and Alt together reveal the project rather than open it.
ProjectController::SelectedProjectChoice ProjectController::selectedProjectChoice(Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier))
        return SelectedProjectChoice::RevealInFileViewer;
    return modifiers.testFlag(Qt::AltModifier) ? SelectedProjectChoice::OpenInOwnWindow
                                               : SelectedProjectChoice::OpenReplacingThisWindow;
}

void ProjectController::showProjectCenter(QObject* sender)
{
    // Asks for the keys held down at this moment, not those recorded with the last event Qt
    // handled. The menu is the default when no preference is stored.
    switch (projectsButtonChoice(QGuiApplication::queryKeyboardModifiers(),
                                 defaults().boolForKeyWithDefault(kOpenQuickPickKey, true))) {
    case ProjectsButtonChoice::NewFromIdeaSpaceGallery:
        newDocumentFromIdeaSpaceGallery(sender);
        return;
    case ProjectsButtonChoice::NewViaProjectGalleryWithSwitchOption:
        newProjectViaProjectGalleryWithSwitchOption(sender);
        return;
    case ProjectsButtonChoice::OpenViaProjectGalleryWithSwitchOption:
        openProjectViaProjectGalleryWithSwitchOption(sender);
        return;
    case ProjectsButtonChoice::PopUpProjectsMenu:
        // popup returns at once while the menu is still open, so the menu has to outlive this
        // call; the controller keeps it in m_projectsMenu.
        filledProjectsMenu()->popup(QCursor::pos());
        return;
    }
}

// Builds the menu on first use and then returns the same one until refreshProjectsMenu drops it.
// Preferences and project lists are read during the build, so a change to them shows only after
// such a refresh.
QMenu* ProjectController::filledProjectsMenu()
{
    if (m_projectsMenu)
        return m_projectsMenu;
    // The window is the parent, so the menu is destroyed with it at the latest.
    auto* menu = new QMenu(window());
    menu->setObjectName(QStringLiteral("ProjectsMenu"));
    menu->setFont(systemFontOfSize(kMenuFontPointSize));
    const auto addCommand = [&](const char* title, const char* action) {
        platform::addItemWithTitleActionTarget(menu, platform::localizedString(title), QString::fromLatin1(action),
                                               this);
    };
    addCommand("New...", "newDocumentFromIdeaSpaceGallery");
    addCommand("New Blank Project...", "newDocumentWithBlankIdeaSpace");
    addCommand("New From Project Template...", "newProjectViaProjectGallery");
    addCommand("Open From Project Gallery...", "openProjectViaProjectGallery");
    platform::addSeparatorItem(menu);

    const ProjectWindowServices* services = ProjectWindowServices::shared();
    // A null category still gets its entry, with an empty submenu. That is why the recent and the
    // all-projects entries are present even when there are no services.
    const auto addCategory = [&](const QString& title, const std::shared_ptr<const ProjectCenterCategory>& category) {
        QMenu* submenu = createSubmenuForCategory(category);
        // The submenu arrives without a parent, and this hands it to the menu that will delete it.
        // The flags are passed along because setParent with a parent alone resets them, and the
        // submenu would stop being a popup window.
        submenu->setParent(menu, submenu->windowFlags());
        // Replaces the 14 point size set by createSubmenuForCategory with this menu's 12.
        submenu->setFont(menu->font());
        submenu->setTitle(title);
        auto* item = new platform::MenuItem(title, QString(), QString(), menu);
        item->setSubmenu(submenu);
        menu->addAction(item);
    };
    addCategory(platform::localizedString("Recent Projects"),
                services ? services->projectCenterMostRecentCategory() : nullptr);
    // Two in a row, as the menu has always had them.
    platform::addSeparatorItem(menu);
    platform::addSeparatorItem(menu);
    if (services)
        for (const std::shared_ptr<const ProjectCenterCategory>& category : services->projectCenterCategories())
            if (category)
                addCategory(category->title, category);
    addCategory(platform::localizedString("All Categorized Projects"),
                services ? services->projectCenterAllProjectsCategory() : nullptr);
    platform::addSeparatorItem(menu);

    auto* sortMenu = new QMenu(platform::localizedString("Sort Projects By"), menu);
    sortMenu->setFont(menu->font());
    const std::pair<const char*, int> sorts[] = {
        {"Title", kSortByTitle}, {"Last Modified", kSortByLastModified}, {"Date Created", kSortByDateCreated}};
    // The tag carries the sort value, which takeProjectsOptionFrom reads back from the chosen item
    // and stores.
    for (const auto& [title, tag] : sorts)
        platform::addItemWithTitleActionTargetTagRepresentedObject(sortMenu, platform::localizedString(title),
                                                                   QStringLiteral("takeProjectsOptionFrom:"), this,
                                                                   tag, QVariant());
    auto* sortItem = new platform::MenuItem(sortMenu->title(), QString(), QString(), menu);
    sortItem->setSubmenu(sortMenu);
    menu->addAction(sortItem);

    // Stored only once it is completely filled. The field was null on this path, so no earlier
    // menu is released here.
    setProjectsMenu(menu);
    return menu;
}

// Returns a new menu without a parent, so the caller must take ownership of it. A null category
// gives an empty menu, not a null pointer.
QMenu* ProjectController::createSubmenuForCategory(const std::shared_ptr<const ProjectCenterCategory>& category)
{
    auto* menu = new QMenu;
    menu->setFont(systemFontOfSize(kSubmenuFontPointSize));
    if (!category)
        return menu;
    std::vector<SortEntry> entries;
    entries.reserve(size_t(category->projects.size()));
    for (const ProjectCenterProject& project : category->projects)
        entries.push_back({&project, QFileInfo(project.projectURL.toLocalFile())});
    const ProjectWindowServices* services = ProjectWindowServices::shared();
    // The services hand out copies, so the recent ones are told by uuid.
    const std::shared_ptr<const ProjectCenterCategory> recent =
        services ? services->projectCenterMostRecentCategory() : nullptr;
    // The category is the recent one if it is the same object or has the same uuid. An empty uuid
    // is not accepted as a match, since otherwise any category without one would pass for the
    // recent list.
    const bool isRecent = recent && (category == recent || (!recent->uuid.isEmpty() && category->uuid == recent->uuid));
    // The recent list keeps the order it was delivered in unless the preference is switched off;
    // then it is sorted like the other categories.
    const bool keepsCenterOrder = isRecent && defaults().boolForKeyWithDefault(kRecentSortByDateKey, true);
    if (!keepsCenterOrder) {
        const int sort = int(defaults().integerForKeyWithDefault(kMenuSortKey, kSortByTitle));
        // Title and date comparisons mixed need not be a strict order; a
        // stable sort stays within the list whatever the dates are.
        std::stable_sort(entries.begin(), entries.end(),
                         [sort](const SortEntry& a, const SortEntry& b) { return precedes(a, b, sort); });
    }
    for (const SortEntry& entry : entries) {
        const ProjectCenterProject& project = *entry.project;
        // The item carries its own copy of the project, so it stays usable after the entries and
        // the category are gone.
        platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, titleForProject(project), QStringLiteral("openSelectedProject:"), this,
            QVariant::fromValue(project));
        item->setIcon(imageForProject(project, *category));
    }
    return menu;
}

// Handles a click on a project item built by createSubmenuForCategory, and ignores senders that
// carry no project.
void ProjectController::openSelectedProject(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    if (!item || !item->representedObject().canConvert<ProjectCenterProject>())
        return;
    // Copied out of the item, so the rest of the method does not depend on the menu still being
    // there.
    const ProjectCenterProject project = item->representedObject().value<ProjectCenterProject>();
    if (project.projectURL.isEmpty())
        return;
    const SelectedProjectChoice choice = selectedProjectChoice(QGuiApplication::queryKeyboardModifiers());
    // Handled before the document services are fetched, so revealing a project works without them.
    if (choice == SelectedProjectChoice::RevealInFileViewer) {
        // Never the package itself: at worst the folder that holds it opens.
        platform::selectFileInFileViewer(project.projectURL.toLocalFile(),
                                         [](const QUrl& folder) { return QDesktopServices::openUrl(folder); });
        return;
    }
    ProjectDocumentServices* documents = ProjectDocumentServices::shared();
    if (!documents)
        return;
    const tavlocore::TXBaseJumpTarget target = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURL(project.projectURL);
    // Passing this controller names the one to be replaced; null names none, which is the choice
    // for a window of its own.
    documents->openJumpTargetReplacingProjectController(
        target, choice == SelectedProjectChoice::OpenReplacingThisWindow ? this : nullptr);
}

void ProjectController::takeProjectsOptionFrom(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    if (!item)
        return;
    // The value must be stored before the refresh, because the next menu is sorted by what it
    // reads from this key.
    defaults().setIntegerForKey(item->tag(), kMenuSortKey);
    refreshProjectsMenu();
}

// Only drops the cached menu; the next filledProjectsMenu builds a new one. Several refreshes in a
// row therefore cost a single rebuild.
void ProjectController::refreshProjectsMenu()
{
    // Widgets may be touched only on the GUI thread, so a call from another thread queues itself
    // to the controller's own thread. With this as the context object, Qt discards the queued call
    // if the controller is destroyed first.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { refreshProjectsMenu(); }, Qt::QueuedConnection);
        return;
    }
    setProjectsMenu(nullptr);
}

QMenu* ProjectController::projectsMenu() const
{
    return m_projectsMenu;
}

// Takes over the new menu, or null to clear the cache, and disposes of the one held before.
// Deletion is deferred because the change can start from an item of that very menu, as with a new
// sort order, while its code is still running.
void ProjectController::setProjectsMenu(QMenu* menu)
{
    QMenu* previous = m_projectsMenu;
    m_projectsMenu = menu;
    // Storing the menu that is already held must not delete it.
    if (!previous || previous == menu)
        return;
    // A menu open now stays as it was built until it closes.
    if (previous->isVisible())
        connect(previous, &QMenu::aboutToHide, previous, &QObject::deleteLater);
    else
        previous->deleteLater();
}

// Subscribes to the changes that can make the cached menu outdated. Each of them simply drops the
// whole menu, with no attempt to patch single entries.
void ProjectController::observeProjectCenter()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : {tavlocore::kTXProjectImageChanged, kProjectDataUpdatedNotification,
                                kProjectCenterLoadedNotification,
                                kProjectCenterCategoriesModifiedNotification, kCategoryNameChangedNotification,
                                kCategoryListModifiedNotification})
        center.addObserver(this, name, nullptr, [this](const platform::Notification&) { refreshProjectsMenu(); });
}

// Passes the command on to the shared document controller, with null in place of the sender it was
// given.
void ProjectController::newDocumentFromIdeaSpaceGallery(QObject*)
{
    platform::sendAction(QStringLiteral("newDocumentFromIdeaSpaceGallery:"),
                         platform::DocumentControllerBase::sharedDocumentController(), nullptr);
}

void ProjectController::newDocumentWithBlankIdeaSpace(QObject*)
{
    platform::sendAction(QStringLiteral("newDocumentWithBlankIdeaSpace:"),
                         platform::DocumentControllerBase::sharedDocumentController(), nullptr);
}

// Does nothing without the window services, like the three gallery methods after it. The flag is
// the only difference from the variant with the switch option, which passes true.
void ProjectController::newProjectViaProjectGallery(QObject*)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        services->newProjectViaProjectGallery(false);
}

void ProjectController::newProjectViaProjectGalleryWithSwitchOption(QObject*)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        services->newProjectViaProjectGallery(true);
}

// The plain menu command; showProjectCenter uses the variant below, which passes true.
void ProjectController::openProjectViaProjectGallery(QObject*)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        services->openProjectViaProjectGallery(false);
}

void ProjectController::openProjectViaProjectGalleryWithSwitchOption(QObject*)
{
    if (ProjectWindowServices* services = ProjectWindowServices::shared())
        services->openProjectViaProjectGallery(true);
}

} // namespace project
