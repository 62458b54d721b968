// The gallery's grid: the items of the selected group in their order, the
// filter, the pictures, the keys and menu, drags out and drops onto it.
#include "galleries/projectgallery/ProjectGalleryController.h"

#include "controls/ImageView.h"
#include "controls/QuickLookPreviewPanelController.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/KeyCharacters.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "galleries/projectcenter/ProjectCenterDataManager.h"
#include "galleries/projectcenter/ProjectCenterImageManager.h"
#include "galleries/projectgallery/ProjectGalleryCache.h"
#include "hvcore/Alerts.h"
#include "hvcore/DateHelpers.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/HVRelativeDateFormatter.h"
#include "hvcore/TextHelpers.h"
#include "hvcore/TintedImages.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/ThumbnailGenerator.h"
#include "tavlocore/render/TXThumbnailGenerator.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/text/TXStringSearch.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace galleries {

namespace {

// Cell kinds the grid is asked for by mode: titled cells in create mode, subtitled ones in open
// mode, where each project also shows a date or status line.
const QString kTitledItemIdentifier = QStringLiteral("CollectionViewTitledItem");
const QString kSubtitledItemIdentifier = QStringLiteral("CollectionViewSubtitledItem");
// The folder inside a repository that stands for the repository as a whole, both when its
// templates are listed and when a drop lands on its row.
const QString kProjectTemplatesFolder = QStringLiteral("Project Templates");
// A source key holding this marker is no folder path. reloadImageBrowser and the drop code look
// for it anywhere in the key and then use the repository's template folder instead, so a new use
// of the key as a path needs the same test.
const QString kAllNodeMarker = QStringLiteral("<all>");

// Templates that lead every listing, in this order.
const QStringList& leadingTemplateNames()
{
    // Names are looked up exactly as written here: a template called "blank" gets no lead and
    // sorts among the others.
    static const QStringList names{QStringLiteral("Blank")};
    return names;
}

// Negative, zero or positive, as QString::compare answers. Titles that differ in case alone
// compare as equal, so the stable sorts below leave them in the order they came in.
int compareTitles(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseInsensitive);
}

// An empty repository, which is what open mode and an unselected source list give, answers false
// without asking the manager.
bool isPersonalRepository(const QString& repository)
{
    return !repository.isEmpty() && tavlocore::TXRepositoryManager::repositoryManager().isPersonalRepository(repository);
}

} // namespace

// The rules

bool ProjectGalleryController::templateNameLessThan(const QString& first, const QString& second)
{
    // The place in the leading list decides first, with -1 for a name that is not in it. "Blank"
    // against "Agenda" gives 0 and -1, so "Blank" goes first; "Agenda" against "Budget" gives -1
    // twice and falls through to the text comparison.
    const QStringList& leading = leadingTemplateNames();
    const qsizetype firstPlace = leading.indexOf(first);
    const qsizetype secondPlace = leading.indexOf(second);
    if (firstPlace != secondPlace) {
        if (firstPlace < 0)
            return false;
        if (secondPlace < 0)
            return true;
        return firstPlace < secondPlace;
    }
    // Equal names answer false in both directions, which std::stable_sort needs from its
    // comparator.
    return compareTitles(first, second) < 0;
}

// Walks the folder with a queue instead of recursion: with `descend`, subfolders are appended to
// `pending` and read after the folders already waiting; without it, only the folder's own entries
// are looked at. The sort at the end decides the final order.
QList<ProjectGalleryController::TemplateFile> ProjectGalleryController::templateFilesInFolder(const QString& folder,
                                                                                            bool descend)
{
    QList<TemplateFile> files;
    // An empty path must stop here, since QDir would take it for the current working directory and
    // list that.
    if (folder.isEmpty())
        return files;
    const QString extension = tavlocore::TXProject::projectFileExtension();
    const QDir root(folder);
    // Links are not followed: a link to a parent folder would never end.
    QList<QString> pending{folder};
    while (!pending.isEmpty()) {
        // Taken from the front while subfolders join at the back, so a folder nearer the root is
        // read before the deeper ones.
        const QString current = pending.takeFirst();
        QDirIterator entries(current, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (entries.hasNext()) {
            entries.next();
            const QFileInfo info = entries.fileInfo();
            const QString relative = root.relativeFilePath(info.filePath());
            if (relative.startsWith(QLatin1Char('.')))
                continue;
            // The match is on the name alone, so a package may be a directory or a single file.
            // Upper and lower case count here, unlike in isProjectFileURL.
            if (hvcore::pathExtension(relative) == extension) {
                files.append({info.filePath(), hvcore::fileNameOnly(relative)});
                continue; // a package's insides are no templates
            }
            if (descend && info.isDir() && !info.isSymLink())
                pending.append(info.filePath());
        }
    }
    // Stable, so templates of the same name from different folders keep the order of the walk, the
    // one nearer the root first.
    std::stable_sort(files.begin(), files.end(), [](const TemplateFile& first, const TemplateFile& second) {
        return templateNameLessThan(first.name, second.name);
    });
    return files;
}

// Sorts by a key gathered beforehand: 0 is the significant date, 2 the modification date, 3 the
// creation date, 4 the last access, and every other value the title. The dates read for 2 and 3
// are handed out through `fileDates`, so that makeProjectDataItem can word the subtitles without
// asking the disk again.
QList<ProjectCenterProjectPtr> ProjectGalleryController::sortedProjects(QList<ProjectCenterProjectPtr> projects,
                                                                        quint64 sortBy,
                                                                        const SignificantDateFunction& significantDate,
                                                                        QList<ProjectFileDates>* fileDates)
{
    // Every key is read once, before sorting: a comparator that looked at
    // the disk or the summaries would do so n log n times.
    struct Keyed {
        ProjectCenterProjectPtr project;
        QString title;
        QDateTime date;
        ProjectFileDates dates;
    };
    QList<Keyed> keyed;
    keyed.reserve(projects.size());
    for (const ProjectCenterProjectPtr& project : std::as_const(projects)) {
        // Null entries are left out, so the result can be shorter than the input. Callers may use
        // the returned projects without a null check, and `fileDates` lines up with the result,
        // not with the input.
        if (!project)
            continue;
        Keyed entry{project, project->title(), {}, {}};
        const QUrl url = project->projectURL();
        // A project whose URL is not a local file has no path; it then gets no file date and, in
        // orders 2 to 4, is placed among the undated ones.
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        switch (sortBy) {
        case 0:
            // Without a function every date stays invalid, all projects count as equal, and order
            // 0 returns them as they came.
            entry.date = significantDate ? significantDate(url) : QDateTime();
            break;
        case 2:
        case 3:
            if (!path.isEmpty()) {
                // `read` means the disk was asked and `found` that it answered. A missing file
                // thus has `read` true and `found` false, and nobody needs to ask again; for the
                // other sort orders `read` stays false.
                entry.dates.read = true;
                entry.dates.found =
                    platform::FileSystem::fileTimes(path, &entry.dates.created, &entry.dates.modified);
                if (entry.dates.found)
                    entry.date = sortBy == 2 ? entry.dates.modified : entry.dates.created;
            }
            break;
        case 4:
            if (!path.isEmpty()) {
                const QFileInfo info(path);
                if (info.exists()) {
                    entry.date = info.fileTime(QFileDevice::FileAccessTime);
                    // Some file systems keep no access time; the modification date then stands in,
                    // so the project still sorts among the dated ones.
                    if (!entry.date.isValid())
                        entry.date = info.lastModified();
                }
            }
            break;
        default:
            break;
        }
        keyed.append(std::move(entry));
    }

    // Also the tie-breaker of the date orders, so projects with the same date come out
    // alphabetically.
    const auto byTitle = [](const Keyed& first, const Keyed& second) {
        return compareTitles(first.title, second.title) < 0;
    };
    // The one ascending date order: the earliest date comes first. With A undated, B on 5 May and
    // C on 2 May the result is C, B, A.
    if (sortBy == 0) {
        // Undated projects count as the distant future; equal dates stay
        // in the category's order.
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& first, const Keyed& second) {
            if (first.date.isValid() != second.date.isValid())
                return first.date.isValid();
            // For two undated projects this is false both ways, so they count as equal and the
            // stable sort keeps them as they were.
            return first.date.isValid() && first.date < second.date;
        });
    } else if (sortBy >= 2 && sortBy <= 4) {
        // Newest first. A project without its date is ordered by title after
        // the dated ones: deciding such pairs by title among dated ones
        // would make no consistent order to sort by.
        std::stable_sort(keyed.begin(), keyed.end(), [&byTitle](const Keyed& first, const Keyed& second) {
            if (first.date.isValid() != second.date.isValid())
                return first.date.isValid();
            // Reached only when both have a date or both lack one. For example, P changed on 3
            // May, Q on 7 May, and Zeta and Alpha without dates come out as Q, P, Alpha, Zeta.
            if (!first.date.isValid() || first.date == second.date)
                return byTitle(first, second);
            return first.date > second.date;
        });
    } else {
        // Value 1 and any value above 4 end here, so an unknown setting still gives a usable
        // order.
        std::stable_sort(keyed.begin(), keyed.end(), byTitle);
    }

    QList<ProjectCenterProjectPtr> sorted;
    sorted.reserve(keyed.size());
    if (fileDates) {
        // Whatever the caller's list held is dropped first: entry n must belong to project n of
        // the returned list.
        fileDates->clear();
        fileDates->reserve(keyed.size());
    }
    for (const Keyed& entry : std::as_const(keyed)) {
        sorted.append(entry.project);
        if (fileDates)
            fileDates->append(entry.dates);
    }
    return sorted;
}

QList<ProjectGalleryDataItemPtr> ProjectGalleryController::dataItemsPassingFilter(
    const QList<ProjectGalleryDataItemPtr>& items, const QString& filterText)
{
    // Trimmed so that a stray space typed before or after the word does not hide everything: "
    // plan " finds "Floor plan".
    const QString filter = filterText.trimmed();
    // Without text to look for, the list is returned as it is.
    if (!hvcore::containsText(filter))
        return items;
    QList<ProjectGalleryDataItemPtr> passing;
    // A negative location means not found. The passing items are the same shared objects in the
    // same order, so a picture that arrives later reaches both the full and the filtered list.
    for (const ProjectGalleryDataItemPtr& item : items)
        if (item && tavlocore::rangeOfStringIgnoringCaseAndDiacritics(item->title, filter).location >= 0)
            passing.append(item);
    return passing;
}

bool ProjectGalleryController::isProjectFileURL(const QUrl& url)
{
    // Judged by the URL alone, without touching the disk, which keeps it cheap enough for the
    // repeated checks while a drag hovers over the grid.
    if (!url.isLocalFile())
        return false;
    return hvcore::pathExtension(url.toLocalFile())
               .compare(tavlocore::TXProject::projectFileExtension(), Qt::CaseInsensitive)
           == 0;
}

QList<QUrl> ProjectGalleryController::droppedProjectFileURLs(const QMimeData* pasteboard)
{
    QList<QUrl> urls;
    // A drag of several items can carry one set of data per item, so the URLs are gathered across
    // all of them. A URL that turns up twice is taken once, at its first place.
    for (const QMimeData* item : platform::DraggedItemsMimeData::itemsOf(pasteboard)) {
        if (!item || !item->hasUrls())
            continue;
        for (const QUrl& url : item->urls())
            if (isProjectFileURL(url) && !urls.contains(url))
                urls.append(url);
    }
    return urls;
}

// Building the items

void ProjectGalleryController::reloadImageBrowser()
{
    // Only the full list is emptied here; the shown list changes in applyFilterToGalleryDataItems.
    // Every path below therefore has to reach that call, also when nothing is selected, or the
    // grid would go on showing the previous group.
    m_projectGalleryAllDataItems.clear();
    QList<ProjectGalleryDataItemPtr> awaitingPictures;
    const QString key = selectedKeyInSourceList();
    if (m_projectGalleryIsCreatingProjects) {
        const QString repository = selectedRepositoryInSourceList();
        if (!key.isEmpty() && !repository.isEmpty()) {
            // The "all" row lists the repository's template folder with all its subfolders; any
            // other row's key is itself the folder path, and only its direct entries are listed.
            const bool all = key.contains(kAllNodeMarker);
            const QString folder =
                all ? hvcore::stringByAppendingPathComponent(repository, kProjectTemplatesFolder) : key;
            for (const TemplateFile& file : templateFilesInFolder(folder, all))
                m_projectGalleryAllDataItems.append(makeTemplateDataItem(file, awaitingPictures));
        }
    } else if (const ProjectCenterCategoryPtr category = selectedCategory()) {
        auto& dataManager = ProjectCenterDataManager::sharedDataManager();
        QList<ProjectFileDates> dates;
        const QList<ProjectCenterProjectPtr> projects = sortedProjects(
            category->projects(), m_sortGalleryBy,
            [&dataManager](const QUrl& url) { return dataManager.mostSignificantDateForProjectURL(url); }, &dates);
        hvcore::HVRelativeDateFormatter formatter = subtitleDateFormatter();
        // One "today" for the whole rebuild, in local time, so that all subtitles are worded
        // against the same day even if midnight passes while they are made.
        formatter.setToday(hvcore::currentDateFromClock(m_subtitleClock).toLocalTime().date());
        m_projectGalleryAllDataItems.reserve(projects.size());
        // `dates` was filled in step with `projects`, so index n is valid in both. The pointer is
        // used only during the call.
        for (qsizetype n = 0; n < projects.size(); ++n)
            m_projectGalleryAllDataItems.append(makeProjectDataItem(projects[n], awaitingPictures, &dates[n], formatter));
    }
    applyFilterToGalleryDataItems();
    // The grid shows icons first; the pictures follow off the main thread,
    // started once this turn, with its drawing, is over.
    if (!awaitingPictures.isEmpty()) {
        // Counted before the work is queued, so that pictureLoadsInFlight does not read zero
        // between this rebuild and the start of its loads.
        m_pictureLoadsInFlight += int(awaitingPictures.size());
        if (!m_pictureGeneration)
            m_pictureGeneration = std::make_shared<std::atomic<quint64>>(0);
        // A rebuild that awaits pictures takes the next number. Loads that carry an earlier one
        // see the difference and stop: the queued block below before it starts, the workers
        // between two pictures.
        const quint64 rebuild = ++*m_pictureGeneration;
        // The block may run after the controller is gone; the guarded pointer is null by then.
        QPointer<ProjectGalleryController> self(this);
        platform::RunLoop::main().performOnMainQueue([self, awaitingPictures, rebuild] {
            if (!self)
                return;
            // Given back before the number is compared, so that an outdated rebuild leaves nothing
            // on the count. loadPicturesOfItems counts its items anew within the same main-thread
            // turn.
            self->m_pictureLoadsInFlight -= int(awaitingPictures.size());
            // A later rebuild took these items' place.
            if (self->m_pictureGeneration->load() == rebuild)
                self->loadPicturesOfItems(awaitingPictures, true);
        });
    }
}

ProjectGalleryDataItemPtr ProjectGalleryController::makeTemplateDataItem(const TemplateFile& file,
                                                                        QList<ProjectGalleryDataItemPtr>& awaitingPictures)
{
    auto item = std::make_shared<ProjectGalleryDataItem>();
    // A template has no project record, so its path serves as the uuid, and `project` and
    // `subtitle` stay unset.
    item->uuid = file.path;
    item->title = file.name;
    item->fileURL = QUrl::fromLocalFile(file.path);
    setInitialPictureOfItem(item, awaitingPictures);
    return item;
}

ProjectGalleryDataItemPtr ProjectGalleryController::makeProjectDataItem(const ProjectCenterProjectPtr& project,
                                                                       QList<ProjectGalleryDataItemPtr>& awaitingPictures,
                                                                       const ProjectFileDates* dates,
                                                                       const hvcore::HVRelativeDateFormatter& formatter)
{
    // The project must not be null; sortedProjects has already left such entries out.
    auto item = std::make_shared<ProjectGalleryDataItem>();
    item->uuid = project->uuid();
    item->title = project->title();
    item->fileURL = project->projectURL();
    item->project = project;
    item->subtitle = subTitleForProjectURL(item->fileURL, dates, formatter);
    // After fileURL is set, since the first picture is chosen by it.
    setInitialPictureOfItem(item, awaitingPictures);
    return item;
}

// Gives each item something to draw at once: a question mark without a local path, the cached
// picture if there is one, else the plain project icon. Only the last case joins
// `awaitingPictures`, so a group whose pictures are all cached starts no loads.
void ProjectGalleryController::setInitialPictureOfItem(const ProjectGalleryDataItemPtr& item,
                                                       QList<ProjectGalleryDataItemPtr>& awaitingPictures)
{
    const bool hasPath = item->fileURL.isLocalFile() && !item->fileURL.toLocalFile().isEmpty();
    if (!hasPath) {
        item->image = hvcore::questionMarkIcon();
        return;
    }
    const QImage cached = ProjectGalleryCache::sharedProjectGalleryCache().imageForFileURL(item->fileURL);
    item->image = cached.isNull() ? ProjectCenterImageManager::projectFileIcon() : cached;
    if (cached.isNull())
        awaitingPictures.append(item);
}

void ProjectGalleryController::applyFilterToGalleryDataItems()
{
    // Before the window is built there is no filter field, and the empty text lets every item
    // through.
    m_projectGalleryDataItems =
        dataItemsPassingFilter(m_projectGalleryAllDataItems, m_filterField ? m_filterField->text() : QString());
    if (m_projectGalleryCollectionView)
        m_projectGalleryCollectionView->reloadData();
    // After the grid has taken the new list, because the Choose button depends on which selected
    // paths still point into it.
    refreshButtons();
}

// Pictures

void ProjectGalleryController::getThumbnailImageForItem(const ProjectGalleryDataItemPtr& item)
{
    if (!item || !item->fileURL.isLocalFile())
        return;
    const QImage cached = ProjectGalleryCache::sharedProjectGalleryCache().imageForFileURL(item->fileURL);
    if (!cached.isNull()) {
        updateDataItemWithImage(item, cached);
        return;
    }
    // Not part of a rebuild, so a later rebuild does not drop this load.
    loadPicturesOfItems({item}, false);
}

void ProjectGalleryController::loadPicturesOfItems(const QList<ProjectGalleryDataItemPtr>& items, bool forRebuild)
{
    if (items.isEmpty())
        return;
    // Looked up before anything is counted: without a generator no worker would run to bring the
    // count down again. The items then keep their icons.
    const std::shared_ptr<platform::ThumbnailGenerator> generator = tavlocore::installThumbnailGenerator();
    if (!generator)
        return;
    if (!m_pictureGeneration)
        m_pictureGeneration = std::make_shared<std::atomic<quint64>>(0);
    // A rebuild drops what the one before it has not started: its items are gone.
    const quint64 generation = m_pictureGeneration->load();
    // The workers hold the counter itself rather than reaching it through the controller, which
    // may be destroyed on the main thread while they run.
    const std::shared_ptr<std::atomic<quint64>> current = m_pictureGeneration;
    m_pictureLoadsInFlight += int(items.size());
    QPointer<ProjectGalleryController> self(this);
    // A few workers for the whole list: one pool task per item would make
    // the main thread wait on the pool's lock while the workers take them.
    constexpr qsizetype kWorkers = 3;
    // Fewer items than workers start fewer tasks. With seven items the first worker takes 0, 3 and
    // 6, the second 1 and 4, the third 2 and 5.
    for (qsizetype worker = 0; worker < std::min(kWorkers, items.size()); ++worker) {
        // The paths are read here: the workers touch no item.
        QList<std::pair<ProjectGalleryDataItemPtr, QUrl>> share;
        // Interleaved, so the first items, the ones in view, come first.
        for (qsizetype index = worker; index < items.size(); index += kWorkers)
            share.append({items[index], items[index]->fileURL});
        QThreadPool::globalInstance()->start([self, share, generator, generation, current, forRebuild] {
            // The URL travels with the item, so the picture is cached under the file it was read
            // from, whatever the item says by then.
            struct Answer {
                ProjectGalleryDataItemPtr item;
                QUrl url;
                QImage image;
                bool fromPackage = false;
            };
            // Answers go back in small batches: one main-thread turn each,
            // rather than one per picture while the grid is being drawn.
            QList<Answer> batch;
            // Skipped items were counted as in flight too; their number goes back with the next
            // batch.
            int dropped = 0;
            // Sends the gathered answers to the main thread and starts a new batch. Capturing by
            // reference is fine here, as it is called only while the worker's own variables live;
            // the inner block takes what it needs by value.
            const auto handBack = [&] {
                if (batch.isEmpty() && dropped == 0)
                    return;
                platform::RunLoop::main().performOnMainQueue([self, answers = std::move(batch), dropped] {
                    // Stored before the check on the controller: the cache is shared by all
                    // galleries, so a picture is worth keeping even when the one that asked for it
                    // is gone.
                    for (const Answer& answer : answers)
                        if (!answer.image.isNull() && !answer.fromPackage)
                            ProjectGalleryCache::sharedProjectGalleryCache().setImageForFileURL(answer.image,
                                                                                                answer.url);
                    if (!self)
                        return;
                    // Failures count as well, because they are in `answers` with a null image.
                    // Three answers and two dropped items lower the count by five.
                    self->m_pictureLoadsInFlight -= int(answers.size()) + dropped;
                    for (const Answer& answer : answers)
                        if (!answer.image.isNull())
                            self->updateDataItemWithImage(answer.item, answer.image);
                });
                // Clearing gives the moved-from list a known, empty state before it is filled
                // again.
                batch.clear();
                dropped = 0;
            };
            // Applies to misses alone: eight in a row go back together, while two misses followed
            // by a picture go back at once as a batch of three.
            constexpr qsizetype kBatch = 8;
            for (const auto& [item, url] : share) {
                // Asked anew before each picture, so a worker leaves off soon after the user picks
                // another group. The remaining items are only tallied, which takes next to no
                // time.
                if (forRebuild && current->load() != generation) {
                    ++dropped;
                    continue;
                }
                platform::ThumbnailRequest request;
                request.path = url.toLocalFile();
                request.size = QSize(256, 256);
                request.scale = 2.0;
                const platform::ThumbnailRepresentation answer = generator->bestRepresentation(request);
                // The package's own picture changes with every save: it is
                // read again each time; only the desktop's are cached.
                const bool fromPackage =
                    !answer.image.isNull()
                    && QFileInfo::exists(hvcore::stringByAppendingPathComponent(request.path,
                                                                                 platform::kPackageThumbnailPath));
                // Also for a null image: the item has to be handed back for the count to come
                // down, though its icon then stays.
                batch.append({item, url, answer.image, fromPackage});
                // A picture is handed back at once; misses wait for company.
                if (!answer.image.isNull() || batch.size() >= kBatch)
                    handBack();
            }
            // Whatever is left: fewer than eight misses, or the items dropped at the end.
            handBack();
        });
    }
}

void ProjectGalleryController::updateDataItemWithImage(const ProjectGalleryDataItemPtr& item, const QImage& image)
{
    if (!item)
        return;
    // Set even when the item is filtered out or scrolled away, so that the picture is there when
    // its cell is next displayed.
    item->image = image;
    if (!m_projectGalleryCollectionView)
        return;
    controls::IndexPathSet shown;
    // Compared by identity, not by URL: an item from an earlier rebuild is no longer in the shown
    // list and redraws nothing. The range check covers paths the grid reports from before the list
    // changed.
    for (const controls::IndexPath& path : m_projectGalleryCollectionView->indexPathsForVisibleItems())
        if (path.item >= 0 && path.item < m_projectGalleryDataItems.size()
            && m_projectGalleryDataItems[path.item] == item)
            shown.insert(path);
    if (!shown.empty())
        m_projectGalleryCollectionView->reloadItemsAtIndexPaths(shown);
}

// Goes through the full list, so items hidden by the filter are refreshed as well.
// getThumbnailImageForItem asks the cache first; a new picture appears only once the cache no
// longer holds the old one for that URL.
void ProjectGalleryController::refreshImagesForDataItemsWithFileURL(const QUrl& url)
{
    // A copy: a cached answer updates items while this walks them.
    const QList<ProjectGalleryDataItemPtr> items =
        m_projectGalleryAllDataItems.isEmpty() ? m_projectGalleryDataItems : m_projectGalleryAllDataItems;
    for (const ProjectGalleryDataItemPtr& item : items)
        if (item && item->fileURL == url)
            getThumbnailImageForItem(item);
}

// The grid's source and delegate

int ProjectGalleryController::collectionViewNumberOfItemsInSection(controls::CollectionView* view, int)
{
    return view == m_projectGalleryCollectionView ? int(m_projectGalleryDataItems.size()) : 0;
}

controls::CollectionViewItemBase* ProjectGalleryController::collectionViewItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* view, const controls::IndexPath& path)
{
    // Null for another view or a path beyond the shown list, which may have become shorter since
    // the path was made.
    if (view != m_projectGalleryCollectionView || path.item < 0 || path.item >= m_projectGalleryDataItems.size())
        return nullptr;
    controls::CollectionViewItemBase* item = view->makeItemWithIdentifierForIndexPath(
        m_projectGalleryIsCreatingProjects ? kTitledItemIdentifier : kSubtitledItemIdentifier, path);
    if (item)
        item->setRepresentedObject(QVariant::fromValue(m_projectGalleryDataItems[path.item]));
    return item;
}

void ProjectGalleryController::collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* view, controls::CollectionViewItemBase* item, const controls::IndexPath& path)
{
    if (view != m_projectGalleryCollectionView || !item || path.item < 0
        || path.item >= m_projectGalleryDataItems.size())
        return;
    // Cells are filled here and not when they are made, so reloading a cell from
    // updateDataItemWithImage draws the new picture.
    const ProjectGalleryDataItemPtr& data = m_projectGalleryDataItems[path.item];
    if (controls::ImageView* image = item->imageView())
        image->setImage(data->image);
    if (QLabel* title = item->textField())
        title->setText(data->title);
    // Set to empty for an item without a local file, so that no path from an earlier use of the
    // cell stays behind.
    item->setToolTip(data->fileURL.isLocalFile() ? hvcore::friendlyPath(data->fileURL.toLocalFile()) : QString());
    if (auto* subtitled = qobject_cast<controls::CollectionViewSubtitledItem*>(item))
        if (QLabel* subtitle = subtitled->subtitleTextField())
            subtitle->setText(data->subtitle);
}

void ProjectGalleryController::collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView*,
                                                                      const controls::IndexPathSet&)
{
    refreshButtons();
}

void ProjectGalleryController::collectionViewDidDeselectItemsAtIndexPaths(controls::CollectionView*,
                                                                        const controls::IndexPathSet&)
{
    refreshButtons();
}

void ProjectGalleryController::collectionViewDidDoubleClick(controls::CollectionView* view)
{
    if (view == m_projectGalleryCollectionView)
        choose(nullptr);
}

ProjectCenterCategoryPtr ProjectGalleryController::selectedCategory() const
{
    const ProjectGallerySourceNode::Value value = selectedValueInSourceList();
    // get_if points into `value`, hence the local copy above. It gives null when the row stands
    // for something other than a category, such as a folder.
    const ProjectCenterCategoryPtr* category = std::get_if<ProjectCenterCategoryPtr>(&value);
    return category ? *category : nullptr;
}

QList<ProjectGalleryDataItemPtr> ProjectGalleryController::selectedGridDataItems() const
{
    QList<ProjectGalleryDataItemPtr> items;
    if (!m_projectGalleryCollectionView)
        return items;
    // Paths outside the shown list are passed over, so callers can rely on every returned item
    // being one that is shown.
    for (const controls::IndexPath& path : m_projectGalleryCollectionView->selectionIndexPaths())
        if (path.item >= 0 && path.item < m_projectGalleryDataItems.size())
            items.append(m_projectGalleryDataItems[path.item]);
    return items;
}

void ProjectGalleryController::refreshButtons()
{
    // The filter and the selection can change before the window's outlets exist.
    if (!m_chooseButton)
        return;
    const qsizetype selected = selectedGridDataItems().size();
    // With two items selected the button is off in create mode, where one template starts one
    // project, and on in open mode.
    m_chooseButton->setEnabled(m_projectGalleryIsCreatingProjects ? selected == 1 : selected >= 1);
}

// Keys and menu

bool ProjectGalleryController::collectionViewHandledKeyDown(controls::CollectionView* view, QKeyEvent* event)
{
    // False hands the key back to the view for its own handling, such as moving the selection;
    // true means it is used up here.
    if (view != m_projectGalleryCollectionView || !event)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        saveSettings();
        closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(nullptr);
        return true;
    default:
        break;
    }
    // Escape and Return are told by key code above; the others go by their character, and a key
    // that gives none is left to the view.
    const std::optional<char32_t> character = controls::firstCharacterIgnoringModifiers(*event);
    if (!character)
        return false;
    if (*character == controls::BackspaceControlCharacter || controls::isDeleteKeyCharacter(*character)) {
        deleteSelectedItems();
        return true;
    }
    if (*character == controls::SpaceCharacter) {
        activateQuickLook();
        return true;
    }
    return false;
}

void ProjectGalleryController::activateQuickLook()
{
    // Only files that exist now are previewed. If none of the selected items has one, the panel is
    // neither opened nor changed.
    QList<QUrl> urls;
    for (const ProjectGalleryDataItemPtr& item : selectedGridDataItems())
        if (item->fileURL.isLocalFile() && hvcore::fileExistsAtURL(item->fileURL))
            urls.append(item->fileURL);
    if (urls.isEmpty())
        return;
    auto* controller = controls::QuickLookPreviewPanelController::sharedPreviewPanelController();
    controller->setURLs(urls);
    QWidget* panel = controller->panelForWindow(window());
    // Showing a panel that is already open would not bring it forward, so it is also raised and
    // activated.
    panel->show();
    panel->raise();
    panel->activateWindow();
}

QMenu* ProjectGalleryController::collectionViewCustomMenuForEvent(controls::CollectionView* view, const QMouseEvent&)
{
    if (view != m_projectGalleryCollectionView)
        return nullptr;
    // With nothing selected in open mode the menu is the controller's own shared one; it must not
    // be deleted after the click like the one built below.
    if (!m_projectGalleryIsCreatingProjects && selectedGridDataItems().isEmpty())
        return defaultCollectionContextMenu();
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("projectGalleryItemMenu"));
    // Built for this click; the chosen item has run when it goes.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const bool commands = addSelectedItemCommandsToMenu(menu);
    if (m_projectGalleryIsCreatingProjects) {
        if (commands)
            return menu;
        // A menu without entries is never shown, so aboutToHide would not come to delete it.
        delete menu;
        return nullptr;
    }
    // The separator parts the item commands from the sort and subtitle menus, and is needed only
    // when there are commands above it.
    if (commands)
        platform::addSeparatorItem(menu);
    addSortMenuToMenu(menu);
    addSubtitleMenuToMenu(menu);
    return menu;
}

// Drags out

bool ProjectGalleryController::collectionViewCanDragItemsAtIndexPathsWithEvent(controls::CollectionView*,
                                                                             const controls::IndexPathSet&,
                                                                             const QMouseEvent&)
{
    // Every drag may start; items that cannot be dragged are held back one by one, when the
    // pasteboard writer returns null for them.
    return true;
}

QMimeData* ProjectGalleryController::collectionViewPasteboardWriterForItemAtIndexPath(controls::CollectionView* view,
                                                                                     const controls::IndexPath& path)
{
    if (view != m_projectGalleryCollectionView || path.item < 0 || path.item >= m_projectGalleryDataItems.size())
        return nullptr;
    const ProjectGalleryDataItemPtr& item = m_projectGalleryDataItems[path.item];
    if (!item->fileURL.isLocalFile())
        return nullptr;
    // The caller takes ownership of the data.
    auto* data = new QMimeData;
    data->setUrls({item->fileURL});
    // Beside the URL, which other programs understand, the drag names the source row it came from,
    // so that a drop within the gallery can tell. Open-mode rows have no repository, so that type
    // is added in create mode only.
    platform::setPasteboardStringForType(*data, selectedKeyInSourceList(), kSourceKeyPasteboardType);
    if (m_projectGalleryIsCreatingProjects)
        platform::setPasteboardStringForType(*data, selectedRepositoryInSourceList(), kSourceRepositoryPasteboardType);
    return data;
}

// Drops onto the grid

bool ProjectGalleryController::dropIsAllowedHere() const
{
    // Both the validation and the acceptance of a drop ask this, so the cursor and the result
    // agree. Templates go only into the personal repository, and projects only into a listed
    // category, not into a built-in one.
    if (m_projectGalleryIsCreatingProjects)
        return isPersonalRepository(selectedRepositoryInSourceList());
    return selectedListedCategoryInSourceList() != nullptr;
}

Qt::DropAction ProjectGalleryController::collectionViewValidateDropProposedIndexPathDropOperation(
    controls::CollectionView* view, const controls::DraggingInfo& info, controls::IndexPath*,
    controls::CollectionViewDropOperation*)
{
    // Items dragged within the grid are already in this group, so dropping them back does nothing.
    if (view != m_projectGalleryCollectionView || info.draggingSource == view)
        return Qt::IgnoreAction;
    // The proposed path and operation are left as they are: a drop counts for the selected group
    // as a whole, and its position among the items has no meaning.
    if (droppedProjectFileURLs(info.draggingPasteboard).isEmpty() || !dropIsAllowedHere())
        return Qt::IgnoreAction;
    return Qt::CopyAction;
}

bool ProjectGalleryController::collectionViewAcceptDropIndexPathDropOperation(controls::CollectionView* view,
                                                                            const controls::DraggingInfo& info,
                                                                            const controls::IndexPath&,
                                                                            controls::CollectionViewDropOperation)
{
    // Checked again, since the selection in the source list may have changed after the last
    // validation.
    if (view != m_projectGalleryCollectionView || info.draggingSource == view || !dropIsAllowedHere())
        return false;
    const QList<QUrl> urls = droppedProjectFileURLs(info.draggingPasteboard);
    if (urls.isEmpty())
        return false;
    if (m_projectGalleryIsCreatingProjects) {
        // Resolved to a folder in the same way as in reloadImageBrowser, so that the copies land
        // where the grid will list them.
        const QString key = selectedKeyInSourceList();
        copyDroppedTemplatesIntoFolder(
            urls, key.contains(kAllNodeMarker)
                      ? hvcore::stringByAppendingPathComponent(selectedRepositoryInSourceList(), kProjectTemplatesFolder)
                      : key);
        // True means the drop was taken, not that the copies are done; failures are reported later
        // by copyDroppedTemplatesIntoFolder.
        return true;
    }
    const ProjectCenterCategoryPtr category = selectedListedCategoryInSourceList();
    // The files stay where they are and only join the category. The figures are loaded just for
    // those that were added, ahead of the rebuild below, whose order and subtitles may need them.
    for (const QUrl& url : urls)
        if (ProjectCenter::sharedProjectCenter().addProjectWithURLToCategory(url, category))
            ProjectCenterDataManager::sharedDataManager().loadInterestingProxyFiguresIfNecessaryAtProjectURL(url);
    playDropSound();
    refreshEverything();
    return true;
}

void ProjectGalleryController::copyDroppedTemplatesIntoFolder(const QList<QUrl>& urls, const QString& folder)
{
    // Raised and lowered on the main thread only, so a plain int is enough although the copying
    // runs on a worker.
    ++m_gridTransfersInFlight;
    QPointer<ProjectGalleryController> self(this);
    // Packages may be large: copied on a worker, reported back here.
    QThreadPool::globalInstance()->start([self, urls, folder] {
        QList<QPair<QString, QString>> failed;
        bool copiedAny = false;
        for (const QUrl& url : urls) {
            // The URL of a package directory may end in a slash; cleaned, its last component is
            // the package's name. "/a/Plan/" dropped on "/t" is copied to "/t/Plan".
            const QString source = QDir::cleanPath(url.toLocalFile());
            const QString destination =
                hvcore::stringByAppendingPathComponent(folder, hvcore::lastPathComponent(source));
            // Never into the package itself; never over what is there (copyItem refuses it).
            const bool copied = !folder.isEmpty() && !hvcore::isPathInsideFolder(destination, source)
                                && platform::FileSystem::copyItem(source, destination);
            // An empty folder, a destination inside the source and a refused copy all end up in
            // `failed`. One failure does not stop the rest.
            if (copied)
                copiedAny = true;
            else
                failed.append({source, destination});
        }
        // A single report after the last copy, so the sound and the rebuild come once per drop,
        // however many files it held.
        platform::RunLoop::main().performOnMainQueue([self, failed, copiedAny] {
            if (!self)
                return;
            --self->m_gridTransfersInFlight;
            for (const auto& [source, destination] : failed)
                hvcore::HVRunWarningAlert(
                    platform::localizedString("Error Copying Project"),
                    platform::localizedFormat("Sorry, Tavlo was unable to copy the project \"%@\" into \"%@\".",
                                              {hvcore::stringByAbbreviatingWithTildeInPath(source),
                                               hvcore::stringByAbbreviatingWithTildeInPath(destination)}));
            // If every copy failed, the alerts were the whole answer: no sound, and nothing new to
            // list.
            if (!copiedAny)
                return;
            self->playDropSound();
            // A window closed meanwhile is rebuilt when it shows again.
            if (self->m_window && self->m_window->isVisible())
                self->refreshEverything();
        });
    });
}

} // namespace galleries
