// The project gallery's source list: template repositories and their
// folders in create mode, the Project Center's categories in open mode;
// counters, renaming, drops onto rows, removing and the rows' menus.
#include "galleries/projectgallery/ProjectGalleryController.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableColumn.h"
#include "galleries/projectcenter/ProjectCenter.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/FilePackages.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/Trash.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QThreadPool>

namespace galleries {

namespace {

// Both identifiers are used twice, once to register a cell factory and once to ask the outline for
// a cell, so the two uses must keep the same constant.
const QString kHeaderCellIdentifier = QStringLiteral("HeaderCell");
const QString kCounterCellIdentifier = QStringLiteral("ProjectGalleryCounterCellView");
// Keys of the two group rows in open mode. They stay apart from the localized titles, because
// expansion is carried over and looked up by key.
const QString kMyCategoriesKey = QStringLiteral("myCategories");
const QString kSmartCategoriesKey = QStringLiteral("smartCategories");
// Part of the key of a repository's "All" row. reloadSourceList() spells the same text out when it
// builds that key, so a change here has to be made there too.
const QString kAllMarker = QStringLiteral("<all>");
const QString kProjectTemplatesFolderName = QStringLiteral("Project Templates");

// Bits of m_searchLocationOptions, tested one by one: a value of 5 lists the personal and the
// external repositories, a value of 4 the external ones alone.
constexpr quint64 kPersonalRepositoryOption = 1;
constexpr quint64 kExternalRepositoriesOption = 4;

// Bounds of a template count, so a deep or looping folder cannot keep the
// worker busy.
constexpr int kMaximumCountDepth = 32;
// The budget is shared by the whole recursion of one count, not granted per folder, and hidden
// entries use it up as well.
constexpr qint64 kMaximumCountedEntries = 100000;

tavlocore::TXRepositoryManager& repositories()
{
    return tavlocore::TXRepositoryManager::repositoryManager();
}

// The repository a group title names: the first of the listed ones whose
// title it is.
QString repositoryForTitle(const QString& title)
{
    if (title.isEmpty())
        return {};
    // The order settles which repository answers when titles coincide: personal first, then the
    // external ones in their listed order, then the bundled one.
    const tavlocore::TXRepositoryManager& manager = repositories();
    QStringList candidates{manager.personalPath()};
    candidates += manager.externalPaths();
    candidates.append(manager.bundledPath());
    for (const QString& path : candidates)
        if (!path.isEmpty() && manager.titleForRepository(path) == title)
            return path;
    return {};
}

// Tests for containment because the key of an "All" row also holds its repository's title, as in
// "[Team] <all>". Such a key is no path and must not reach the file system.
bool isAllKey(const QString& key)
{
    return key.contains(kAllMarker);
}

QString projectTemplatesFolderOfRepository(const QString& repository)
{
    return hvcore::stringByAppendingPathComponent(repository, kProjectTemplatesFolderName);
}

// Copies and moves of drops run one at a time, counts behind them. The
// pool waits for a copy still running when the program ends.
QThreadPool& sourceListPool()
{
    // The thread limit is set by the initializer of a second static, so it is in force before the
    // first caller gets the pool. With one thread, a count queued after a transfer starts when
    // that transfer is done and sees its result.
    static QThreadPool pool;
    static const bool serial = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    Q_UNUSED(serial);
    return pool;
}

// Walks depth first and adds to the caller's two totals, which is why both are references. A
// folder holding A, .hidden and Sub, with B inside Sub, where A and B have the project extension,
// gives a count of 2 and 4 visited entries. Reaching a limit leaves the count made so far, not an
// error.
void countEntries(const QString& folder, int depth, qint64& count, qint64& visited)
{
    // The starting folder has depth 0, so folders up to 32 levels below it are read.
    if (depth > kMaximumCountDepth)
        return;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
    const QString extension = tavlocore::TXProject::projectFileExtension();
    for (const QFileInfo& entry : entries) {
        // Counts before it compares: the 100000th entry is still examined, the next one ends this
        // folder. The enclosing folders then stop at their own next entry, since the total stays
        // above the limit.
        if (++visited > kMaximumCountedEntries)
            return;
        const QString name = entry.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        const QString path = entry.filePath();
        // Tested before the decision to descend, so a project that is a package directory counts
        // as one and its contents add nothing.
        if (hvcore::pathExtension(name) == extension)
            ++count;
        // Links are not followed, packages not entered.
        if (entry.isDir() && !entry.isSymLink() && !platform::isFilePackage(path))
            countEntries(path, depth + 1, count, visited);
    }
}

// Reads the repository path that the drag itself carries, from the first item that has the type.
// The result is a claim by the drag's source; transferTemplatesIntoFolder() checks the real paths
// before it moves anything.
QString dropSourceRepository(const controls::DraggingInfo& info)
{
    const QString type = platform::mimeFormatForPasteboardType(ProjectGalleryController::kSourceRepositoryPasteboardType);
    for (const QMimeData* item : info.pasteboardItems())
        if (item && item->hasFormat(type))
            return QString::fromUtf8(item->data(type));
    return {};
}

QList<QUrl> dropProjectURLs(const controls::DraggingInfo& info)
{
    return ProjectGalleryController::droppedProjectFileURLs(info.draggingPasteboard);
}

// What the worker hands to the main thread for each project it could not transfer. The move flag
// picks the wording of the alert and of the log line.
struct FailedTransfer {
    bool move = false;
    QString source;
    QString destination;
    QString error;
};

} // namespace

// Tree

void ProjectGalleryController::registerSourceListCellViews()
{
    // Remembers the outline it registered on, so repeated calls cost nothing, while a different
    // outline gets its own factories.
    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    if (!outline || m_sourceListCellsRegisteredOn == outline)
        return;
    m_sourceListCellsRegisteredOn = outline;
    outline->registerViewFactoryForIdentifier(
        [] { return controls::HVTableCellView::makeSourceListHeaderCell(kHeaderCellIdentifier); },
        kHeaderCellIdentifier);
    // Connects each new cell's field once, when the cell is made. The field is passed along
    // instead of a node, since rows are replaced by every rebuild; takeCategoryTitleFrom() finds
    // the row when the editing ends.
    outline->registerViewFactoryForIdentifier(
        [this] {
            controls::HVTableCellView* cell = controls::HVTableCellView::makeSourceListCounterCell(kCounterCellIdentifier);
            QLineEdit* field = cell->textField();
            connect(field, &QLineEdit::editingFinished, this, [this, field] { takeCategoryTitleFrom(field); });
            return cell;
        },
        kCounterCellIdentifier);
}

void ProjectGalleryController::reloadSourceList()
{
    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    registerSourceListCellViews();

    // Rows are new objects after every rebuild; their keys carry the expansion over.
    QStringList expandedKeys;
    if (outline && m_projectGalleryGroupTree)
        for (ProjectGallerySourceNode* node : m_projectGalleryGroupTree->allChildrenRecursively())
            if (outline->isItemExpanded(node))
                expandedKeys.append(node->key());

    // The outline's items are plain pointers to the nodes of the tree. It is detached before the
    // tree is exchanged, so that it does not ask about rows of the old tree while the new one is
    // being filled.
    if (outline)
        outline->setDataSource(nullptr);
    // The old rows live until the outline no longer lists them.
    std::unique_ptr<ProjectGallerySourceNode> old = std::move(m_projectGalleryGroupTree);
    m_projectGalleryGroupTree = std::make_unique<ProjectGallerySourceNode>();
    ProjectGallerySourceNode* root = m_projectGalleryGroupTree.get();

    // In create mode rows hold strings and their keys lead back to folders. In open mode rows
    // below the groups hold categories. Other methods tell the two kinds apart by hasStringValue()
    // and categoryValue().
    if (m_projectGalleryIsCreatingProjects) {
        const tavlocore::TXRepositoryManager& manager = repositories();
        QStringList paths;
        if ((m_searchLocationOptions & kPersonalRepositoryOption) && !manager.personalPath().isEmpty())
            paths.append(manager.personalPath());
        if (m_searchLocationOptions & kExternalRepositoriesOption)
            paths += manager.externalPaths();
        for (const QString& path : paths) {
            const QString title = manager.titleForRepository(path);
            // The title serves as key and as text. repositoryForNode() later turns this key back
            // into a path, so the key has to stay exactly what titleForRepository() gives.
            ProjectGallerySourceNode* group = root->addChild(title, title);
            // For a repository titled Team the key becomes "[Team] <all>". Including the title
            // keeps the "All" rows of differently titled repositories apart when expansion or
            // selection is looked up by key.
            group->addChild(QLatin1Char('[') + title + QStringLiteral("] <all>"), platform::localizedString("All"));
            QFileInfoList entries = QDir(projectTemplatesFolderOfRepository(path))
                                        .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
            // The directory is read unsorted because the order shown is that of
            // comparePathsByName(), not one of QDir's own.
            std::sort(entries.begin(), entries.end(), [](const QFileInfo& first, const QFileInfo& second) {
                return hvcore::comparePathsByName(first.filePath(), second.filePath());
            });
            for (const QFileInfo& entry : entries) {
                // Leaves plain folders alone in the list. A package is itself a document, and a
                // link could lead outside the repository.
                if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isSymLink() || !entry.isDir()
                    || platform::isFilePackage(entry.filePath()))
                    continue;
                // The key is the full path and the text just the name. Counting, renaming, drops
                // and deleting all take the path from the key.
                group->addChild(entry.filePath(), entry.fileName());
            }
        }
    } else {
        ProjectCenter& center = ProjectCenter::sharedProjectCenter();
        ProjectGallerySourceNode* mine = root->addChild(kMyCategoriesKey, platform::localizedString("MY CATEGORIES"));
        // The uuid is the key, so a category keeps its expansion and can be found again after its
        // title changes.
        for (const ProjectCenterCategoryPtr& category : center.categories())
            if (category)
                mine->addChild(category->uuid(), category);
        ProjectGallerySourceNode* smart =
            root->addChild(kSmartCategoriesKey, platform::localizedString("SMART CATEGORIES"));
        if (const ProjectCenterCategoryPtr all = center.allProjectsCategory())
            smart->addChild(all->uuid(), all);
        if (const ProjectCenterCategoryPtr recent = center.mostRecentCategory())
            smart->addChild(recent->uuid(), recent);
    }

    if (outline) {
        // The new tree must be complete before this call, since the outline reads its rows from
        // it. Expansion follows afterwards; a key whose row has vanished finds no item and is
        // passed over.
        outline->setDataSource(this);
        for (const QString& key : expandedKeys)
            if (controls::OutlineItem item = outlineViewItemForPersistentObject(outline, key))
                outline->expandItem(item);
    }
    old.reset();
    // Open mode needs no background count: counterForItem() takes the number straight from the
    // category.
    if (m_projectGalleryIsCreatingProjects)
        countTemplatesOfFolderNodes();
}

// Drops the rows while the controller stays the data source. Without a tree the data source
// methods report no children, and counts or transfers that finish later skip their update of the
// list.
void ProjectGalleryController::clearSourceList()
{
    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    if (outline)
        outline->setDataSource(nullptr);
    m_projectGalleryGroupTree.reset();
    if (outline)
        outline->setDataSource(this);
}

// The cast is unchecked. It holds because outlineViewChildOfItem() hands out nodes of this tree
// and nothing else, so items of another outline must be turned away before they get here.
ProjectGallerySourceNode* ProjectGalleryController::sourceNodeOfItem(controls::OutlineItem item) const
{
    return static_cast<ProjectGallerySourceNode*>(item);
}

QString ProjectGalleryController::repositoryForNode(const ProjectGallerySourceNode* node) const
{
    // In open mode the groups are keyed by fixed names and not by repository titles, so there is
    // no repository to find.
    if (!node || !m_projectGalleryGroupTree || !m_projectGalleryIsCreatingProjects)
        return {};
    const ProjectGallerySourceNode* group = node;
    // Climbs until the parent is the root, which has no parent itself. From a folder row one step
    // leads to its group; a group row stays where it is and so yields its own repository.
    while (group->parent() && group->parent()->parent())
        group = group->parent();
    // Catches the root, whose parent is null, and a node that hangs in some other tree.
    if (group->parent() != m_projectGalleryGroupTree.get())
        return {};
    return repositoryForTitle(group->key());
}

ProjectGallerySourceNode* ProjectGalleryController::selectedNodeInSourceList() const
{
    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    if (!outline || !m_projectGalleryGroupTree)
        return nullptr;
    // With several rows selected, the first of the reported indexes stands for the selection in
    // the methods that build on this one.
    const QList<int> rows = outline->selectedRowIndexes();
    return rows.isEmpty() ? nullptr : sourceNodeOfItem(outline->itemAtRow(rows.first()));
}

QString ProjectGalleryController::selectedRepositoryInSourceList() const
{
    return repositoryForNode(selectedNodeInSourceList());
}

QString ProjectGalleryController::selectedKeyInSourceList() const
{
    const ProjectGallerySourceNode* node = selectedNodeInSourceList();
    return node ? node->key() : QString();
}

ProjectGallerySourceNode::Value ProjectGalleryController::selectedValueInSourceList() const
{
    const ProjectGallerySourceNode* node = selectedNodeInSourceList();
    return node ? node->value() : ProjectGallerySourceNode::Value();
}

// Gives null for a group, for a template folder and for a category that is not among the center's
// own list, so a caller may remove what it gets.
ProjectCenterCategoryPtr ProjectGalleryController::selectedListedCategoryInSourceList() const
{
    const ProjectGallerySourceNode* node = selectedNodeInSourceList();
    const ProjectCenterCategoryPtr category = node ? node->categoryValue() : nullptr;
    return isListedCategory(category) ? category : nullptr;
}

bool ProjectGalleryController::isListedCategory(const ProjectCenterCategoryPtr& category)
{
    return category && ProjectCenter::sharedProjectCenter().categories().contains(category);
}

// The gate for renaming, dropping onto and deleting a folder. The "All" row also holds a string
// and belongs to a repository, but its key is no path, so it has to be ruled out separately.
bool ProjectGalleryController::isPersonalTemplateFolderNode(const ProjectGallerySourceNode* node) const
{
    return node && !node->isGroup() && node->hasStringValue() && !isAllKey(node->key())
        && repositories().isPersonalRepository(repositoryForNode(node));
}

// Counters

qint64 ProjectGalleryController::countTemplatesInFolder(const QString& folder)
{
    // Runs on the worker and uses no member of the controller, so it stays valid if the window
    // goes away meanwhile. An empty folder name is caught first because QDir would read it as the
    // current directory.
    qint64 count = 0;
    qint64 visited = 0;
    if (!folder.isEmpty())
        countEntries(folder, 0, count, visited);
    return count;
}

qint64 ProjectGalleryController::counterForItem(const ProjectGallerySourceNode* node) const
{
    if (!node || node->isGroup())
        return 0;
    // Folder counts come from the cache alone, so drawing a row never reads the disk. Until the
    // worker reports, the value is 0, which fillSourceListCell() hides.
    if (node->hasStringValue()) {
        // The "All" row stands for the whole template folder of its repository. With one project
        // directly in that folder and one in a subfolder, "All" shows 2 and the subfolder's row
        // shows 1.
        const QString folder =
            isAllKey(node->key()) ? projectTemplatesFolderOfRepository(repositoryForNode(node)) : node->key();
        return m_templateCounts.value(folder, 0);
    }
    if (const ProjectCenterCategoryPtr category = node->categoryValue())
        return category->projects().size();
    return 0;
}

void ProjectGalleryController::countTemplatesOfFolderNodes()
{
    if (!m_projectGalleryGroupTree)
        return;
    // Marks this round of counts. If a rebuild raises the number from 7 to 8 while counts of round
    // 7 are still queued, their results arrive with 7 and are dropped.
    const quint64 generation = ++m_templateCountGeneration;
    QStringList folders;
    for (const ProjectGallerySourceNode* node : m_projectGalleryGroupTree->allChildrenRecursively()) {
        if (node->isGroup() || !node->hasStringValue())
            continue;
        const QString folder =
            isAllKey(node->key()) ? projectTemplatesFolderOfRepository(repositoryForNode(node)) : node->key();
        // Rows that stand for the same folder share one count; the result is later given to every
        // row that shows it.
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    for (const QString& folder : folders) {
        // Raised here and lowered on the main queue, so the number is touched by one thread. The
        // guard is merely copied on the worker and tested on the main queue, where the controller
        // may turn out to be gone.
        ++m_counterCountsInFlight;
        QPointer<ProjectGalleryController> guard(this);
        sourceListPool().start([guard, folder, generation] {
            const qint64 count = countTemplatesInFolder(folder);
            platform::RunLoop::main().performOnMainQueue([guard, folder, generation, count] {
                if (!guard)
                    return;
                // Lowered before the round is compared, because an outdated count has finished too
                // and would otherwise stay in the number.
                --guard->m_counterCountsInFlight;
                // A later rebuild counts again.
                if (generation != guard->m_templateCountGeneration || !guard->m_projectGalleryGroupTree)
                    return;
                // The default of -1 differs from any real count, so a first result is taken as a
                // change even when it is 0. A later equal result leaves the row undrawn.
                const bool changed = guard->m_templateCounts.value(folder, -1) != count;
                guard->m_templateCounts.insert(folder, count);
                controls::HVOutlineView* outline = guard->m_projectGalleryGroupOutlineView;
                if (!changed || !outline)
                    return;
                // The rows are searched anew by folder instead of being captured when the count
                // began, since a rebuild in between frees the nodes.
                for (ProjectGallerySourceNode* node : guard->m_projectGalleryGroupTree->allChildrenRecursively()) {
                    if (node->isGroup() || !node->hasStringValue())
                        continue;
                    const QString shown = isAllKey(node->key())
                        ? projectTemplatesFolderOfRepository(guard->repositoryForNode(node))
                        : node->key();
                    if (shown == folder)
                        outline->reloadItem(node);
                }
            });
        });
    }
}

// Data source and delegate

int ProjectGalleryController::outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView,
                                                                controls::OutlineItem item)
{
    if (outlineView != m_projectGalleryGroupOutlineView || !m_projectGalleryGroupTree)
        return 0;
    // A null item means the invisible root, whose children are the group rows.
    const ProjectGallerySourceNode* node = item ? sourceNodeOfItem(item) : m_projectGalleryGroupTree.get();
    return node->numberOfChildren();
}

controls::OutlineItem ProjectGalleryController::outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                                       controls::OutlineItem item)
{
    if (outlineView != m_projectGalleryGroupOutlineView) {
        platform::logLine(QString(), QStringLiteral("Invalid outlineView sent to outlineView:child:ofItem:"));
        return nullptr;
    }
    if (!m_projectGalleryGroupTree)
        return nullptr;
    const ProjectGallerySourceNode* node = item ? sourceNodeOfItem(item) : m_projectGalleryGroupTree.get();
    return node->childAtIndex(index);
}

bool ProjectGalleryController::outlineViewIsItemExpandable(controls::OutlineView* outlineView,
                                                           controls::OutlineItem item)
{
    if (outlineView != m_projectGalleryGroupOutlineView || !item)
        return false;
    return sourceNodeOfItem(item)->hasChildren();
}

bool ProjectGalleryController::outlineViewIsGroupItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    return outlineView == m_projectGalleryGroupOutlineView && item && sourceNodeOfItem(item)->isGroup();
}

bool ProjectGalleryController::outlineViewShouldSelectItem(controls::OutlineView* outlineView,
                                                           controls::OutlineItem item)
{
    // Groups are headings without content of their own, so the selection methods normally meet a
    // folder, an "All" row or a category.
    return outlineView == m_projectGalleryGroupOutlineView && item && !sourceNodeOfItem(item)->isGroup();
}

bool ProjectGalleryController::outlineViewShouldShowOutlineCellForItem(controls::OutlineView* outlineView,
                                                                       controls::OutlineItem item)
{
    return outlineView == m_projectGalleryGroupOutlineView && item && !sourceNodeOfItem(item)->isGroup();
}

int ProjectGalleryController::outlineViewHeightOfRowByItem(controls::OutlineView* outlineView,
                                                           controls::OutlineItem item)
{
    if (!outlineView)
        return 0;
    // Items of another list cannot be read as nodes, so that list's own height is the answer.
    if (outlineView != m_projectGalleryGroupOutlineView || !item)
        return outlineView->rowHeight();
    const quint32 height = sourceNodeOfItem(item)->isGroup() ? m_groupCellViewHeight : m_itemCellViewHeight;
    // Not measured yet: the list's own height.
    return height > 0 ? int(height) : outlineView->rowHeight();
}

QString ProjectGalleryController::outlineViewPersistentObjectForItem(controls::OutlineView* outlineView,
                                                                    controls::OutlineItem item) const
{
    if (outlineView != m_projectGalleryGroupOutlineView || !item)
        return {};
    // The counterpart of outlineViewItemForPersistentObject(): the key goes out here and is
    // searched for there. Node pointers would not do, as they end with each rebuild.
    return sourceNodeOfItem(item)->key();
}

controls::OutlineItem ProjectGalleryController::outlineViewItemForPersistentObject(controls::OutlineView* outlineView,
                                                                                   const QString& key) const
{
    if (outlineView != m_projectGalleryGroupOutlineView || !m_projectGalleryGroupTree || key.isEmpty())
        return nullptr;
    // A linear search in which the first row with the key wins. reloadSourceList() relies on it to
    // restore the expansion.
    for (ProjectGallerySourceNode* node : m_projectGalleryGroupTree->allChildrenRecursively())
        if (node->key() == key)
            return node;
    return nullptr;
}

void ProjectGalleryController::outlineViewSelectionDidChange(controls::OutlineView* outlineView)
{
    if (outlineView == m_projectGalleryGroupOutlineView)
        reloadImageBrowser();
}

// Row views and renaming

QWidget* ProjectGalleryController::outlineViewViewForTableColumnItem(controls::OutlineView* outlineView,
                                                                     controls::TableColumn*,
                                                                     controls::OutlineItem item)
{
    if (outlineView != m_projectGalleryGroupOutlineView || !item)
        return nullptr;
    // Repeated here because the outline may ask for a view before the list was first reloaded, and
    // a cell can be made only once its factory is known.
    registerSourceListCellViews();
    const ProjectGallerySourceNode* node = sourceNodeOfItem(item);
    if (node->isGroup()) {
        auto* cell = qobject_cast<controls::TableCellView*>(outlineView->makeViewWithIdentifier(kHeaderCellIdentifier));
        if (cell && cell->textField())
            cell->textField()->setText(node->stringValue());
        return cell;
    }
    QWidget* cell = outlineView->makeViewWithIdentifier(kCounterCellIdentifier);
    fillSourceListCell(cell, node);
    return cell;
}

void ProjectGalleryController::fillSourceListCell(QWidget* cell, const ProjectGallerySourceNode* node)
{
    auto* hv = qobject_cast<controls::HVTableCellView*>(cell);
    if (!hv || !node)
        return;
    const ProjectCenterCategoryPtr category = node->categoryValue();
    if (QLineEdit* field = hv->textField()) {
        field->setText(category ? category->title() : node->stringValue());
        // Read-only is the switch for renaming: takeCategoryTitleFrom() ignores a read-only field.
        // Writable are personal template folders and listed categories; "All" rows and folders of
        // other repositories are not.
        field->setReadOnly(!(isPersonalTemplateFolderNode(node) || isListedCategory(category)));
        // Shows the beginning of a title that is too long for the field, since setting the text
        // leaves the cursor at its end.
        field->setCursorPosition(0);
    }
    if (QLineEdit* counter = hv->counterTextField()) {
        const qint64 count = counterForItem(node);
        counter->setText(QString::number(count));
        counter->setVisible(count != 0);
    }
}

void ProjectGalleryController::takeCategoryTitleFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    controls::HVOutlineView* outline = m_projectGalleryGroupOutlineView;
    if (!field || !outline || field->isReadOnly())
        return;
    // The row is looked up from the field at this moment. A field whose row has gone gives a
    // negative number, and the edit is dropped.
    const int row = outline->rowForView(field);
    ProjectGallerySourceNode* node = row >= 0 ? sourceNodeOfItem(outline->itemAtRow(row)) : nullptr;
    if (!node || node->isGroup())
        return;
    const QString text = field->text().trimmed();

    if (isPersonalTemplateFolderNode(node)) {
        const QString oldPath = node->key();
        // Focus leaving an unchanged field is no rename.
        if (text == hvcore::lastPathComponent(oldPath))
            return;
        // The folder stays where it is and just its last component changes: "/Templates/Old" with
        // the text "New" becomes "/Templates/New".
        const QString newPath =
            hvcore::stringByAppendingPathComponent(hvcore::stringByDeletingLastPathComponent(oldPath), text);
        QString error;
        // The name is judged first, so an unacceptable one never reaches the disk. The error text
        // is then still empty, which is why the log line depends on it while the alert appears in
        // both cases.
        if (!isAcceptableFolderName(text) || !platform::FileSystem::moveItem(oldPath, newPath, &error)) {
            if (!error.isEmpty())
                platform::logLine(QString(), QStringLiteral("projectGallery rename: %1").arg(error));
            hvcore::HVRunWarningAlert(
                platform::localizedString("Folder Error"),
                platform::localizedFormat("Sorry, Tavlo was unable to rename the path \"%@\" to \"%@\".",
                                          {hvcore::friendlyPath(oldPath), hvcore::friendlyPath(newPath)}));
        }
        // Done after success and failure alike, so that the list follows what is on disk. The node
        // may not outlive the refresh and is not used after it.
        refreshEverything();
        return;
    }

    const ProjectCenterCategoryPtr category = node->categoryValue();
    if (!isListedCategory(category))
        return;
    // An empty title or one another category has would leave two rows, and
    // two categories, behind one file tag.
    const ProjectCenterCategoryPtr namesake = ProjectCenter::sharedProjectCenter().categoryForTitle(text);
    // Unchanged, blank and taken titles all end the same way: the field goes back to the
    // category's title. This also removes spaces typed around an unchanged title. A namesake that
    // is the category itself is no conflict.
    if (text == category->title() || !hvcore::containsText(text) || (namesake && namesake != category)) {
        field->setText(category->title());
        return;
    }
    category->setTitle(text);
    reloadImageBrowser();
}

// Drops

Qt::DropAction ProjectGalleryController::outlineViewValidateDropProposedItemProposedChildIndex(
    controls::OutlineView* outlineView, const controls::DraggingInfo& info, controls::OutlineItem item, int index)
{
    // Drops count only directly on a row. A position between rows has no meaning here, as the
    // order of the rows cannot be changed by dragging.
    if (outlineView != m_projectGalleryGroupOutlineView || index != controls::OutlineView::DropOnItemIndex || !item)
        return Qt::IgnoreAction;
    const ProjectGallerySourceNode* node = sourceNodeOfItem(item);
    if (dropProjectURLs(info).isEmpty())
        return Qt::IgnoreAction;
    if (m_projectGalleryIsCreatingProjects) {
        if (!isPersonalTemplateFolderNode(node))
            return Qt::IgnoreAction;
        // A template dragged within the personal repository changes its folder; one from elsewhere
        // is copied and its original remains.
        return repositories().isPersonalRepository(dropSourceRepository(info)) ? Qt::MoveAction : Qt::CopyAction;
    }
    return isListedCategory(node->categoryValue()) ? Qt::CopyAction : Qt::IgnoreAction;
}

bool ProjectGalleryController::outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView,
                                                                   const controls::DraggingInfo& info,
                                                                   controls::OutlineItem item, int index)
{
    // Repeats the conditions of the validation instead of relying on it, since the row and the
    // mode are what they are now.
    if (outlineView != m_projectGalleryGroupOutlineView || index != controls::OutlineView::DropOnItemIndex || !item)
        return false;
    const ProjectGallerySourceNode* node = sourceNodeOfItem(item);
    const QList<QUrl> urls = dropProjectURLs(info);
    if (urls.isEmpty())
        return false;
    if (!m_projectGalleryIsCreatingProjects) {
        const ProjectCenterCategoryPtr category = node->categoryValue();
        if (!isListedCategory(category))
            return false;
        ProjectCenter& center = ProjectCenter::sharedProjectCenter();
        for (const QUrl& url : urls)
            center.addProjectToCategory(center.projectForURL(url), category);
        refreshEverything();
        return true;
    }
    if (!isPersonalTemplateFolderNode(node))
        return false;
    // Returns true as soon as the work is queued. The drop is thereby accepted, not finished;
    // failures show up later as alerts.
    transferTemplatesIntoFolder(urls, node->key(), repositories().isPersonalRepository(dropSourceRepository(info)));
    return true;
}

void ProjectGalleryController::transferTemplatesIntoFolder(const QList<QUrl>& urls, const QString& folder,
                                                           bool fromPersonalRepository)
{
    // Read here and handed over by value, so the worker does not touch the repository manager.
    const QString personal = repositories().personalPath();
    ++m_sourceListTransfersInFlight;
    QPointer<ProjectGalleryController> guard(this);
    // Packages may be large: copied on the worker, reported back here.
    sourceListPool().start([guard, urls, folder, fromPersonalRepository, personal] {
        QList<FailedTransfer> failures;
        for (const QUrl& url : urls) {
            // Cleaning removes a trailing slash, as directory URLs often have one. The last
            // component and the comparison with the destination both depend on that.
            const QString source = QDir::cleanPath(url.toLocalFile());
            const QString destination =
                hvcore::stringByAppendingPathComponent(folder, hvcore::lastPathComponent(source));
            // Dropping a project onto the folder it already lies in changes nothing and is not
            // reported as a failure.
            if (source == destination)
                continue;
            // The drag's word alone moves nothing from outside the repository.
            const bool move = fromPersonalRepository && hvcore::isPathInsideFolder(source, personal);
            QString error;
            bool done = false;
            // Refuses to put a folder into itself. Source "/T/A" dropped on "/T/A/B" would become
            // "/T/A/B/A", which lies inside the source and would have the copy run into its own
            // result.
            if (hvcore::isPathInsideFolder(destination, source))
                error = QStringLiteral("%1 lies inside %2").arg(destination, source);
            else if (move)
                done = platform::FileSystem::moveItem(source, destination, &error);
            else
                done = platform::FileSystem::copyItem(source, destination, &error);
            // A failure is noted and the loop goes on, so one bad project does not hold up the
            // others.
            if (!done)
                failures.append({move, source, destination, error});
        }
        // Alerts and the controller's members belong to the main thread, so everything but the
        // file work is done there, after the last project.
        platform::RunLoop::main().performOnMainQueue([guard, failures] {
            if (!guard)
                return;
            --guard->m_sourceListTransfersInFlight;
            for (const FailedTransfer& failure : failures) {
                const QStringList paths{hvcore::friendlyPath(failure.source), hvcore::friendlyPath(failure.destination)};
                if (failure.move) {
                    platform::logLine(QString(), QStringLiteral("projectGallery move: %1").arg(failure.error));
                    hvcore::HVRunWarningAlert(
                        platform::localizedString("Error Moving Project"),
                        platform::localizedFormat("Sorry, Tavlo was unable to move the project \"%@\" into \"%@\".",
                                                  paths));
                } else {
                    platform::logLine(QString(), QStringLiteral("projectGallery copy: %1").arg(failure.error));
                    hvcore::HVRunWarningAlert(
                        platform::localizedString("Error Copying Project"),
                        platform::localizedFormat("Sorry, Tavlo was unable to copy the project \"%@\" into \"%@\".",
                                                  paths));
                }
            }
            // A window closed meanwhile is rebuilt when it shows again.
            if (guard->m_projectGalleryGroupTree)
                guard->refreshEverything();
        });
    });
}

// Removing

void ProjectGalleryController::outlineViewRemoveItems(controls::OutlineView* outlineView,
                                                      const QList<controls::OutlineItem>&)
{
    if (outlineView != m_projectGalleryGroupOutlineView)
        return;
    // Works on the selection and not on the list of items passed in. One row is removed per call,
    // the first selected one.
    const ProjectGallerySourceNode* node = selectedNodeInSourceList();
    if (m_projectGalleryIsCreatingProjects) {
        if (isPersonalTemplateFolderNode(node))
            removeSelectedTemplateFolder(node);
        return;
    }
    if (const ProjectCenterCategoryPtr category = selectedListedCategoryInSourceList())
        removeSelectedCategory(category);
}

void ProjectGalleryController::removeSelectedTemplateFolder(const ProjectGallerySourceNode* node)
{
    // Copied before the alert: a modal alert lets events run, and a rebuild among them would free
    // the node. The caller has already made sure that this is a personal template folder.
    const QString path = node->key();
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        platform::localizedString("Delete Template Folder"), platform::localizedString("Cancel"),
        platform::localizedFormat("%@ Delete to Trash", {hvcore::warningEmoji()}), QString(),
        platform::localizedFormat("Are you sure you want to delete the '%@' template folder to the Trash?",
                                  {hvcore::lastPathComponent(path)}));
    alert.setAlertStyle(platform::AlertStyle::Critical);
    // Escape answers with the harmless first button, deleting needs its own shortcut. Any answer
    // but the second button leaves the folder alone.
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_D));
    alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
    if (alert.runModal() != platform::AlertSecondButtonReturn)
        return;
    // A failure is only logged. The refresh below follows in either case, so a folder that could
    // not be moved away is listed again.
    if (!platform::trashItem(path))
        platform::logLine(QString(), QStringLiteral("Unable to delete file \"%1\" to the Trash.").arg(hvcore::friendlyPath(path)));
    refreshEverything();
}

void ProjectGalleryController::removeSelectedCategory(const ProjectCenterCategoryPtr& category)
{
    // An empty category goes without a question, as nothing but its name is lost. With projects in
    // it the user has to confirm first.
    if (!category->projects().isEmpty()) {
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            platform::localizedString("Remove Project Category"), platform::localizedString("Cancel"),
            platform::localizedString("Remove"), QString(),
            platform::localizedFormat("Please confirm that you wish to remove the project category \"%@\". Note that "
                                      "the projects themselves will not be removed from your system.",
                                      {category->title()}));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
        if (alert.runModal() != platform::AlertSecondButtonReturn)
            return;
    }
    ProjectCenter::sharedProjectCenter().removeCategory(category);
    refreshEverything();
}

// Menus

QMenu* ProjectGalleryController::freshSourceListMenu()
{
    // The previous menu goes once the events that may still reach it are done.
    if (m_sourceListContextMenu)
        m_sourceListContextMenu.release()->deleteLater();
    // The controller owns the menu. The pointer handed out is borrowed and stays good until the
    // next menu is asked for.
    m_sourceListContextMenu = std::make_unique<QMenu>();
    m_sourceListContextMenu->setObjectName(QStringLiteral("projectGallerySourceListMenu"));
    return m_sourceListContextMenu.get();
}

QMenu* ProjectGalleryController::outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int row)
{
    if (outlineView != m_projectGalleryGroupOutlineView)
        return nullptr;
    // A click below the last row comes with a negative number and leaves the node null, which
    // leads to the list's own menu at the end.
    const ProjectGallerySourceNode* node = row >= 0 ? sourceNodeOfItem(outlineView->itemAtRow(row)) : nullptr;
    if (node && node->isGroup())
        return nullptr;
    // Applies to the "All" row as well as to the folder rows of the personal repository, since
    // adding a folder concerns the repository and not the clicked row.
    if (node && repositories().isPersonalRepository(repositoryForNode(node))) {
        QMenu* menu = freshSourceListMenu();
        platform::addItemWithTitleActionTarget(menu, platform::localizedString("Add Personal Template Folder..."),
                                               QStringLiteral("addPersonalTemplateFolder:"), this);
        return menu;
    }
    // The window's own menu for the list: the category commands in open mode.
    return outlineView->menu();
}

} // namespace galleries
