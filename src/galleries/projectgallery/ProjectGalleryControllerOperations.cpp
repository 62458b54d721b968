// The commands on the grid's selected items, the drop sound and the
// subtitles of open-mode items.
#include "galleries/projectgallery/ProjectGalleryController.h"

#include "canvas/transfer/SelectionStencilExport.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectcenter/ProjectCenterDataManager.h"
#include "hvcore/Alerts.h"
#include "hvcore/DateHelpers.h"
#include "hvcore/HVRelativeDateFormatter.h"
#include "hvcore/MailMessage.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/Alert.h"
#include "platform/DocumentControllerBase.h"
#include "platform/FileSystem.h"
#include "platform/FileViewer.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/RunLoop.h"
#include "platform/SoundPlayer.h"
#include "platform/TemporaryFolder.h"
#include "platform/Trash.h"
#include "platform/UserDefaults.h"
#include "platform/ZipArchive.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tasks/TXProxyFigure.h"

#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <type_traits>
#include <variant>

namespace galleries {

using platform::localizedFormat;
using platform::localizedString;

namespace {

// Runs the gallery's right-click commands, its delete key handling, its drop sound and the
// subtitle text under items. One flag, m_projectGalleryIsCreatingProjects, splits the work: when
// set, the grid holds templates to edit, mail or trash; otherwise it holds projects to categorize,
// tag, reveal or remove. A menu is filled with action strings, validated by those same strings,
// and the chosen handler then reads the grid's selection afresh instead of receiving it. Handlers
// that change categories or trash items end with refreshEverything. Subtitles follow a separate
// path: a setting picks nothing, a file date or a task status, and one shared clock decides what
// counts as today.
enum SubtitleBy : quint64 { SubtitleNone = 0, SubtitleLastModified = 1, SubtitleDateCreated = 2, SubtitleStatus = 3 };

// These strings are both attached to menu items and compared in validateOperationsMenuItem, so the
// constants keep the two in step. Without its colon, each is the name of the handler method in
// this class.
const QString kEditTemplatesAction = QStringLiteral("editSelectedProjectTemplates:");
const QString kSendToFriendAction = QStringLiteral("sendTemplateToFriend:");
const QString kSendToQuenfarAction = QStringLiteral("sendTemplateToQuenfar:");
const QString kToggleCategoryAction = QStringLiteral("toggleCategoryForSelectedProjects:");
const QString kRevealAction = QStringLiteral("revealProjectInFinder:");
const QString kDisplayTagsAction = QStringLiteral("displayCategoryFinderTags:");
const QString kReapplyTagsAction = QStringLiteral("reapplyCategoryFinderTags:");
const QString kAddCategoriesFromTagsAction = QStringLiteral("addCategoriesFromFinderTags:");

// The text is localized with "%d" still in it, so the lookup key stays constant and a translation
// can put the number where it likes. Callers handle -1, 0 and 1 themselves and negate past values,
// so the number here is at least 2 and the plural "days" fits.
QString withDays(const char* english, qint64 days)
{
    return localizedString(english).replace(QStringLiteral("%d"), QString::number(days));
}

// Compares the text of the paths after cleaning: "/a/b/" equals "/a/b", and "/a/x/../b" does too.
// Symbolic links are not resolved. An empty first path matches nothing, not even another empty
// one, so having no repository selected never passes for the personal one.
bool samePath(const QString& first, const QString& second)
{
    return !first.isEmpty() && QDir::cleanPath(first) == QDir::cleanPath(second);
}

QString personalRepositoryPath()
{
    return tavlocore::TXRepositoryManager::repositoryManager().personalPath();
}

// The reason is joined by a space only when there is one, so an empty reason leaves no trailing
// blank in the log.
void logTrashFailure(const QString& path, const QString& reason)
{
    platform::logLine(QString(), localizedFormat("Unable to delete file \"%@\" to the Trash.",
                                                 {hvcore::stringByAbbreviatingWithTildeInPath(path)})
                                     + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason));
}

// Trashes the package; an open project stays where its window saves it.
void trashItemAtURL(const QUrl& url)
{
    // A URL that is not a local file gives an empty path here and is skipped silently. Refusals
    // and errors go to the log and are not returned, so a caller's loop simply carries on with the
    // next item.
    const QString path = url.toLocalFile();
    if (path.isEmpty())
        return;
    const auto* documents = platform::DocumentControllerBase::sharedDocumentController();
    if (documents && documents->documentForURL(url)) {
        logTrashFailure(path, localizedString("The project is open."));
        return;
    }
    QString error;
    if (!platform::trashItem(path, nullptr, &error))
        logTrashFailure(path, error);
}

// The critical question of the delete keys: Cancel (Escape) first, the
// Trash last, marked destructive.
platform::Alert deletionAlert(const QString& title, const QString& message, const QString& secondButton,
                              const QKeySequence& secondKey, const QString& trashButton)
{
    // The message goes in as the value of a "%@" placeholder rather than as the format itself,
    // because it may contain a category title with percent signs typed by the user.
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        title, localizedString("Cancel"), secondButton, trashButton,
        platform::fillFormatPlaceholders(QStringLiteral("%@"), {message}));
    alert.setAlertStyle(platform::AlertStyle::Critical);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, secondKey);
    // With an empty trashButton the second button is the one that trashes. Templates use that
    // form: Cancel, then Delete to Trash with Ctrl+D passed as secondKey. Projects use all three:
    // Cancel, a removal, then the Trash. Ctrl+D thus means the Trash in both, and a caller that
    // passes a trashButton must choose another secondKey.
    const int trashCode = trashButton.isEmpty() ? platform::AlertSecondButtonReturn : platform::AlertThirdButtonReturn;
    alert.setButtonHasDestructiveAction(trashCode, true);
    if (!trashButton.isEmpty())
        alert.setKeyEquivalentForButton(platform::AlertThirdButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_D));
    return alert;
}

QString deleteToTrashTitle()
{
    return localizedFormat("%@ Delete to Trash", {hvcore::warningEmoji()});
}

// The package as a zip archive of its own in a new private folder, so that
// nothing is written beside the template; empty, with the reason, on failure.
QString zippedCopyForMailing(const QString& package, QString* error)
{
    // Each call gets its own folder, so two packages with the same name from different places
    // cannot overwrite each other's archive.
    const QString folder =
        platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Template XXXXXX"), error);
    if (folder.isEmpty())
        return QString();
    const QString zip = QDir(folder).filePath(hvcore::lastPathComponent(package) + QStringLiteral(".zip"));
    if (!platform::ZipArchive::zipItem(package, zip, true, error))
        return QString();
    // The archive has to outlast this call, since the mail message attaches it by path later; the
    // folder is therefore left in place here.
    return zip;
}

} // namespace

// Subtitles

QString ProjectGalleryController::projectDescriptionOfStartDate(const QDateTime& date, const platform::Clock* clock)
{
    // Negative counts lie in the past. A date three days ago gives -3 and reads "Task started 3
    // days ago!"; one five days ahead gives 5 and reads "Task will start in 5 days". The
    // single-day cases have their own sentences, so they can be worded and translated on their
    // own.
    const qint64 days = hvcore::daysFromToday(date, clock);
    if (days <= -2)
        return withDays("Task started %d days ago!", -days);
    if (days == -1)
        return localizedString("Task started yesterday!");
    if (days == 0)
        return localizedString("Task will start today!");
    if (days == 1)
        return localizedString("Task will start tomorrow!");
    return withDays("Task will start in %d days", days);
}

QString ProjectGalleryController::projectDescriptionOfDueDate(const QDateTime& date, const platform::Clock* clock)
{
    // Uses the same bands as projectDescriptionOfStartDate, so a change to the limits in one
    // belongs in the other: -4 reads "Task was due 4 days ago!" and 1 reads "Task is due
    // tomorrow!".
    const qint64 days = hvcore::daysFromToday(date, clock);
    if (days <= -2)
        return withDays("Task was due %d days ago!", -days);
    if (days == -1)
        return localizedString("Task was due yesterday!");
    if (days == 0)
        return localizedString("Task is due today!");
    if (days == 1)
        return localizedString("Task is due tomorrow!");
    return withDays("Task is due in %d days", days);
}

// Picks which date matters most. With a start tomorrow and a due date in four days, 0 percent
// gives "Task will start tomorrow!", while 10 percent gives "Task is due in 4 days". A due date
// before the start also gives the due text. With just one valid date, that date is used whatever
// the percentage, and with none the result is empty.
QString ProjectGalleryController::statusDescription(const QDateTime& startDate, const QDateTime& dueDate,
                                                     int percentComplete, const platform::Clock* clock)
{
    if (startDate.isValid() && dueDate.isValid()) {
        // Equal dates count as a later due date, as the task summaries
        // count them, so a task not begun tells its start.
        if (dueDate >= startDate && percentComplete == 0)
            return projectDescriptionOfStartDate(startDate, clock);
        return projectDescriptionOfDueDate(dueDate, clock);
    }
    if (startDate.isValid())
        return projectDescriptionOfStartDate(startDate, clock);
    if (dueDate.isValid())
        return projectDescriptionOfDueDate(dueDate, clock);
    return QString();
}

// Convenience form for a single item: it has no dates read beforehand and builds a formatter for
// this one call. Code that labels many items can build the formatter once and use the longer
// overload.
QString ProjectGalleryController::subTitleForProjectURL(const QUrl& url) const
{
    return subTitleForProjectURL(url, nullptr, subtitleDateFormatter());
}

hvcore::HVRelativeDateFormatter ProjectGalleryController::subtitleDateFormatter() const
{
    hvcore::HVRelativeDateFormatter formatter(hvcore::HVRelativeDateFormatter::Style::Short,
                                              hvcore::HVRelativeDateFormatter::Style::Short);
    // The formatter gets the same clock that statusDescription receives, so date subtitles and
    // status subtitles agree on which day is today.
    formatter.setClock(m_subtitleClock);
    return formatter;
}

QString ProjectGalleryController::subTitleForProjectURL(const QUrl& url, const ProjectFileDates* dates,
                                                        const hvcore::HVRelativeDateFormatter& formatter) const
{
    const quint64 by = subtitleGalleryBy();
    // Tested before the URL, so with subtitles turned off even an item without a usable URL stays
    // blank instead of showing "Unable to find project".
    if (by == SubtitleNone)
        return QString(QLatin1String(""));
    if (url.isEmpty() || !url.isLocalFile())
        return localizedString("Unable to find project");
    if (by == SubtitleStatus) {
        // The status comes from the data manager's figure for the project, not from the file. A
        // project without such a figure gets a blank subtitle.
        const std::optional<tavlocore::TXProxyFigure> figure =
            ProjectCenterDataManager::sharedDataManager().mostSignificantProxyFigureForProjectURL(url);
        if (!figure)
            return QString(QLatin1String(""));
        return statusDescription(figure->startDate(), figure->dueDate(), figure->percentComplete(), m_subtitleClock);
    }
    QDateTime created;
    QDateTime modified;
    // Dates that were already read are used as they are, without touching the disk; a file
    // recorded as not found stays blank and is not looked up again. If dates is null or not yet
    // read, the file times are fetched here, and a failure also leaves the subtitle blank.
    if (dates && dates->read) {
        if (!dates->found)
            return QString(QLatin1String(""));
        created = dates->created;
        modified = dates->modified;
    } else if (!platform::FileSystem::fileTimes(url.toLocalFile(), &created, &modified)) {
        return QString(QLatin1String(""));
    }
    // Any setting other than the creation date ends up here as the modification date, including a
    // stored number outside the enum.
    return formatter.stringFromDate(by == SubtitleDateCreated ? created : modified);
}

// The selection

QList<ProjectCenterProjectPtr> ProjectGalleryController::selectedProjects() const
{
    // Items without a project behind them are dropped, so the result can be shorter than the grid
    // selection, or empty.
    QList<ProjectCenterProjectPtr> projects;
    for (const ProjectGalleryDataItemPtr& item : selectedGridDataItems())
        if (item->project)
            projects.append(item->project);
    return projects;
}

// Menu

bool ProjectGalleryController::addSelectedItemCommandsToMenu(QMenu* menu)
{
    // A false result means nothing was added and the menu is as it was passed in, so each check
    // that can refuse comes before the first item is added.
    if (!menu)
        return false;
    if (m_projectGalleryIsCreatingProjects) {
        // Template commands are offered just for the user's own repository; deleteSelectedItems
        // applies the same test.
        if (!samePath(selectedRepositoryInSourceList(), personalRepositoryPath()))
            return false;
        platform::addItemWithTitleActionTarget(menu, localizedString("Edit Template"), kEditTemplatesAction, this);
        platform::addSeparatorItem(menu);
        platform::addItemWithTitleActionTarget(menu, localizedString("Send to Friend"), kSendToFriendAction, this);
        platform::addItemWithTitleActionTarget(menu, localizedString("Send to Quenfar"), kSendToQuenfarAction, this);
        return true;
    }
    const QList<ProjectCenterProjectPtr> projects = selectedProjects();
    if (projects.isEmpty())
        return false;
    bool anyCategory = false;
    for (const ProjectCenterCategoryPtr& category : ProjectCenter::sharedProjectCenter().categories()) {
        if (!isListedCategory(category))
            continue;
        // The item carries the category's uuid rather than the category. The handler looks it up
        // again when chosen, so a category deleted in the meantime is simply not found.
        platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, category->title(), kToggleCategoryAction, this, category->uuid());
        // The check mark means that every selected project is in the category. With three selected
        // and two of them in it, the item is off, and choosing it adds all three; choosing it
        // again removes all three. The early return above matters here, because all_of is true for
        // an empty list and would check every category.
        const bool holdsAll = std::all_of(projects.cbegin(), projects.cend(), [&](const ProjectCenterProjectPtr& project) {
            return category->containsProject(project);
        });
        item->setState(holdsAll ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        anyCategory = true;
    }
    // Without this test, a gallery with no listed categories would get a menu that starts with a
    // separator.
    if (anyCategory)
        platform::addSeparatorItem(menu);
    platform::addItemWithTitleActionTarget(menu, localizedString("Display Category File Tags..."), kDisplayTagsAction,
                                           this);
    platform::addItemWithTitleActionTarget(menu, localizedString("Reapply Category File Tags"), kReapplyTagsAction,
                                           this);
    platform::addSeparatorItem(menu);
    platform::addItemWithTitleActionTarget(menu, localizedString("Reveal in File Manager"), kRevealAction, this);
    return true;
}

// Three answers are possible: true or false for an action handled here, and nullopt for a missing
// item or a foreign action, which leaves the decision to the caller.
std::optional<bool> ProjectGalleryController::validateOperationsMenuItem(const platform::MenuItem* item) const
{
    if (!item)
        return std::nullopt;
    const QString action = item->action();
    // This command works on the whole project center, so it is decided before the selection is
    // looked at. It is off while a search is running.
    if (action == kAddCategoriesFromTagsAction)
        return !m_projectGalleryIsCreatingProjects && !ProjectCenter::sharedProjectCenter().isSearching();
    const bool templateCommand =
        action == kEditTemplatesAction || action == kSendToFriendAction || action == kSendToQuenfarAction;
    const bool projectCommand = action == kToggleCategoryAction || action == kRevealAction
                                || action == kDisplayTagsAction || action == kReapplyTagsAction;
    if (!templateCommand && !projectCommand)
        return std::nullopt;
    // Exactly one of the two command kinds is true at this point, so this single comparison turns
    // off template commands in open mode and project commands in creation mode.
    if (templateCommand != m_projectGalleryIsCreatingProjects)
        return false;
    const QList<ProjectGalleryDataItemPtr> items = selectedGridDataItems();
    // Toggling changes membership and needs no file on disk: an existing category and one selected
    // item with a project are enough.
    if (action == kToggleCategoryAction) {
        const auto category = ProjectCenter::sharedProjectCenter().categoryForUUID(item->representedObject().toString());
        return category && std::any_of(items.cbegin(), items.cend(), [](const auto& each) { return bool(each->project); });
    }
    // One suitable item enables the command for a mixed selection. An item that has a project must
    // have a local URL in both places, since the grid item and its project each keep their own.
    return std::any_of(items.cbegin(), items.cend(), [](const ProjectGalleryDataItemPtr& each) {
        return each->fileURL.isLocalFile() && (!each->project || each->project->projectURL().isLocalFile());
    });
}

// Templates

void ProjectGalleryController::editSelectedProjectTemplates(QObject*)
{
    auto* documents = platform::DocumentControllerBase::sharedDocumentController();
    for (const ProjectGalleryDataItemPtr& item : selectedGridDataItems())
        if (documents && item->fileURL.isLocalFile())
            documents->openDocumentWithContentsOfURLDisplayCompletionHandler(item->fileURL, true, {});
    // Runs once after the loop, whether or not a document was opened.
    cancel(nullptr);
}

void ProjectGalleryController::sendTemplateToFriend(QObject*)
{
    sendTemplateToFriendVsQuenfar(true);
}

void ProjectGalleryController::sendTemplateToQuenfar(QObject*)
{
    sendTemplateToFriendVsQuenfar(false);
}

void ProjectGalleryController::sendTemplateToFriendVsQuenfar(bool toFriend)
{
    // Each template becomes its own job, archive and mail message, so one failure does not hold
    // back the others.
    for (const ProjectGalleryDataItemPtr& item : selectedGridDataItems()) {
        const QString package = item->fileURL.toLocalFile();
        if (package.isEmpty())
            continue;
        // Packing a package is disk work: off the main thread, then the mail program.
        QPointer<ProjectGalleryController> guarded(this);
        // The worker uses copied values and leaves the controller alone. The guarded pointer is
        // just carried along and tested back on the main queue, where the controller could have
        // been destroyed while the package was being zipped; in that case neither a message nor an
        // alert appears.
        QThreadPool::globalInstance()->start([guarded, package, toFriend] {
            QString error;
            const QString zip = zippedCopyForMailing(package, &error);
            platform::RunLoop::main().performOnMainQueue([guarded, package, zip, error, toFriend] {
                if (!guarded)
                    return;
                // An empty path is the sign of failure from zippedCopyForMailing, and error then
                // holds the reason for the alert.
                if (zip.isEmpty()) {
                    hvcore::HVRunWarningAlert(localizedString("Mail Error"), error);
                    return;
                }
                const auto message = hvcore::HVMailMessage::mailMessage();
                message->setSubject(localizedFormat("Tavlo project template: %@",
                                                    {hvcore::fileNameOnly(hvcore::fileNameOnly(package))}));
                if (toFriend) {
                    message->setBody(localizedString(
                        "Here is a Tavlo project template that I wanted to share with you.\r\rSimply drag it to your "
                        "desktop and double-click to uncompress. Then open the resulting project file in Tavlo and "
                        "check it out.\r\rIf you like it, choose File > Save As Project Template  so you can add it to "
                        "your own project template collection.\r\rEnjoy!\r\r"));
                } else {
                    message->setBody(localizedString("Hi Quenfar,\r\rHere is a Tavlo project template that I wanted "
                                                     "to share with the Tavlo community.\r\r"));
                    // Only this variant fills in a recipient; a message to a friend is created
                    // without one.
                    message->setRecipient(canvas::makerFeedbackAddress());
                }
                message->setAttachment(zip);
                QString problem;
                if (!message->createMessage(&problem))
                    hvcore::HVRunWarningAlert(localizedString("Mail Error"), problem);
            });
        });
    }
}

// Projects

void ProjectGalleryController::toggleCategoryForSelectedProjects(QObject* sender)
{
    // The direction is read from the sender's check mark, so a sender that is not a menu item, or
    // is null, does nothing.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    const ProjectCenterCategoryPtr category = center.categoryForUUID(item->representedObject().toString());
    if (!category)
        return;
    // Decided once, before the loop, so that all projects go the same way. Testing each project's
    // own membership instead would swap a mixed selection around rather than make it uniform.
    const bool remove = item->state() != platform::ControlStateValueOff;
    for (const ProjectCenterProjectPtr& project : selectedProjects()) {
        if (remove)
            center.removeProjectFromCategory(project, category);
        else
            center.addProjectToCategory(project, category);
    }
    refreshEverything();
}

void ProjectGalleryController::revealProjectInFinder(QObject*)
{
    const platform::FolderOpener openFolder = [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };
    for (const ProjectCenterProjectPtr& project : selectedProjects()) {
        const QString path = project->projectURL().toLocalFile();
        // A project without a local path is passed over without a warning; the alert below is for
        // a path the file viewer could not show.
        if (path.isEmpty())
            continue;
        if (!platform::selectFileInFileViewer(path, openFolder))
            hvcore::HVRunWarningAlert(localizedString("File Not Found"),
                                      localizedString("Tavlo was unable to locate the requested file."));
    }
}

void ProjectGalleryController::displayCategoryFinderTags(QObject*)
{
    // The alerts come one after another, one for each project, and each choice applies to that
    // project alone.
    for (const ProjectCenterProjectPtr& project : selectedProjects()) {
        const QUrl url = project->projectURL();
        const QStringList tags = ProjectCenter::categoryFinderTagsAssociatedWithProjectAtURL(url);
        const QString list = tags.isEmpty() ? localizedString("(none)") : tags.join(QStringLiteral(", "));
        const QString message = localizedFormat(
            "Tavlo associates file tags with your projects that map to Tavlo project categories. You can use these "
            "to search for and collect your projects outside of Tavlo in the file manager. Here are the Tavlo "
            "category tags associated with this project:\n\n%@",
            {list});
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            localizedString("Category File Tags"), localizedString("OK"), localizedString("Remove Category File Tags"),
            localizedString("Reapply Category File Tags"), platform::fillFormatPlaceholders(QStringLiteral("%@"), {message}));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
        // The return codes follow the order in which the buttons were passed: OK, Remove, Reapply.
        // OK or Escape lands in the default case and changes nothing.
        switch (alert.runModal()) {
        case platform::AlertSecondButtonReturn: ProjectCenter::removeCategoryFinderTagsForProjectAtURL(url); break;
        case platform::AlertThirdButtonReturn:
            ProjectCenter::sharedProjectCenter().reapplyCategoryFinderTagsForProject(project);
            break;
        default: break;
        }
    }
}

void ProjectGalleryController::reapplyCategoryFinderTags(QObject*)
{
    for (const ProjectCenterProjectPtr& project : selectedProjects())
        ProjectCenter::sharedProjectCenter().reapplyCategoryFinderTagsForProject(project);
}

void ProjectGalleryController::addCategoriesFromFinderTags(QObject*)
{
    // Ignores the selection and does not check for a running search itself;
    // validateOperationsMenuItem does that for the menu item.
    ProjectCenter::sharedProjectCenter().addCategoriesFromFinderTags();
}

void ProjectGalleryController::deleteSelectedItems()
{
    // The selection is copied before any question is asked, so the answer applies to the items
    // that were selected when the alert opened.
    const QList<ProjectGalleryDataItemPtr> items = selectedGridDataItems();
    if (m_projectGalleryIsCreatingProjects) {
        if (!samePath(selectedRepositoryInSourceList(), personalRepositoryPath()))
            return;
        platform::Alert alert = deletionAlert(
            localizedString("Delete Project Templates"),
            localizedString("Are you sure you want to delete the selected templates to the Trash?"),
            deleteToTrashTitle(), QKeySequence(Qt::CTRL | Qt::Key_D), QString());
        if (alert.runModal() == platform::AlertFirstButtonReturn)
            return;
        for (const ProjectGalleryDataItemPtr& item : items)
            trashItemAtURL(item->fileURL);
        refreshEverything();
        return;
    }

    ProjectCenter& center = ProjectCenter::sharedProjectCenter();
    // The source list's value is a variant, and anything but a category yields null, which ends
    // the command before a question is asked. The branch has to be "if constexpr" because
    // returning one of the other alternatives as a category might not compile, and the explicit
    // return type lets both returns agree.
    const ProjectCenterCategoryPtr category = std::visit(
        [](const auto& value) -> ProjectCenterCategoryPtr {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, ProjectCenterCategoryPtr>)
                return value;
            return nullptr;
        },
        selectedValueInSourceList());
    if (!category)
        return;
    // These two built-in categories are recognized by comparing pointers with the center's own,
    // not by title, so a user category with the same name gets the ordinary wording.
    const bool allProjects = category == center.allProjectsCategory();
    const bool recentlyOpened = category == center.mostRecentCategory();
    QString message;
    QString second;
    QKeySequence secondKey(Qt::CTRL | Qt::Key_R);
    if (allProjects) {
        message = localizedString("Do you wish to remove the selected projects from Project Gallery, but leave them "
                                  "on your hard disk, or do you wish to delete them to the Trash?");
        second = localizedString("Remove From All Categories");
    } else if (recentlyOpened) {
        message = localizedFormat(
            "The \"%@\" category is special in that it simply reflects the contents of the File > Open Recent menu. "
            "Do you wish to clear all entries from that menu (and leave those projects on your hard disk) or delete "
            "the selected projects to the Trash?",
            {category->title()});
        second = localizedString("Clear All Open Recent Entries");
        secondKey = QKeySequence(Qt::CTRL | Qt::Key_C);
    } else {
        message = localizedFormat("Do you wish to remove the selected projects from the \"%@\" category, but leave "
                                  "them on your hard disk, or do you wish to delete them to the Trash?",
                                  {category->title()});
        second = localizedFormat("Remove From \"%@\"", {category->title()});
    }
    platform::Alert alert = deletionAlert(localizedString("Remove a Project from Project Gallery"), message, second,
                                          secondKey, deleteToTrashTitle());
    const int answer = alert.runModal();
    if (answer == platform::AlertFirstButtonReturn)
        return;
    // The clearing is sent before the list is read again; in the reverse order the center would
    // take in the old entries. For any other category, the second button matches neither branch
    // and goes straight on to the removal below.
    if (answer == platform::AlertSecondButtonReturn && recentlyOpened) {
        platform::sendAction(QStringLiteral("clearRecentDocuments:"), nullptr, this);
        center.addProjectsFromOpenRecentList();
    } else if (answer == platform::AlertThirdButtonReturn) {
        for (const ProjectGalleryDataItemPtr& item : items)
            trashItemAtURL(item->fileURL);
    }
    // Reached after both the second and the third button, so projects sent to the Trash are also
    // taken out of the category. The category itself decides whether its members can be removed,
    // and items without a project are skipped.
    if (category->canRemoveProjects())
        for (const ProjectGalleryDataItemPtr& item : items)
            if (item->project)
                center.removeProjectFromCategory(item->project, category);
    refreshEverything();
}

// The drop sound

void ProjectGalleryController::playDropSound()
{
    // The name is read from the preferences at each drop, so a changed setting takes effect at
    // once. A setting without text means silence, and surrounding blanks are trimmed, so " Pop "
    // plays "Pop".
    const QString name =
        platform::UserDefaults::standardUserDefaults().stringForKey(tavlocore::kTXPreferencesGeneralLibraryDropSound);
    if (hvcore::containsText(name))
        platform::SoundPlayer::shared().playSoundNamed(name.trimmed());
}

} // namespace galleries
