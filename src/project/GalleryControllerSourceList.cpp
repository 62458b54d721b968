// The gallery page's source list: repositories and their groups, counters,
// the search over the grid's items, collections (add, rename, remove,
// delete), drops of gallery items onto groups and the rows' menu.
#include "project/GalleryController.h"
#include "project/GalleryPasteboardTypes.h"

#include "project/GalleryAssetLibraryCache.h"
#include "project/GallerySourceNode.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"

#include "controls/Popover.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableColumn.h"
#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace project {

namespace {

using platform::localizedFormat;
using platform::localizedString;

const QString kHeaderCellIdentifier = QStringLiteral("HeaderCell");
const QString kCounterCellIdentifier = QStringLiteral("GalleryCounterCellView");
// Ending of an object name that marks a dialog's field as mandatory: controlTextDidChange keeps
// the alert's first button disabled while such a field has no text.
const QString kRequiredIdentifier = QStringLiteral("Required");

// Row keys are built from a repository's title and these markers, and the row's kind is read back
// by looking for the marker in the key. For a repository titled Web the group is "[Web]
// <templates>", its untagged row "[Web] <templates> {untagged}" and a collection "[Web]
// <templates> {tag=UUID}>". Building and testing must therefore change together.
const QString kStylesMarker = QStringLiteral("<styles>");
const QString kTemplatesMarker = QStringLiteral("<templates>");
const QString kUntaggedMarker = QStringLiteral("{untagged}");
const QString kTagMarker = QStringLiteral("{tag=");

// The grids' private drag types as they travel.
const QString kSourceItemUUIDType = platform::mimeFormatForPasteboardType(kSourceItemUUIDPasteboardType);
const QString kSourceRepositoryType = platform::mimeFormatForPasteboardType(kSourceRepositoryPasteboardType);
const QString kSourceKeyType = platform::mimeFormatForPasteboardType(kSourceKeyPasteboardType);

// A drop names at most this many items, each by an identifier of at most
// this length; anything larger is refused whole.
constexpr int kMaximumDroppedItems = 10000;
// For an item's identifier the limit counts bytes; for the repository and the key it counts UTF-16
// units after decoding.
constexpr qsizetype kMaximumDroppedStringLength = 1024;

tavlocore::TXRepositoryManager& repositories()
{
    return ProjectDocumentServices::repositories();
}

// The cast is unchecked, so the item must come from the gallery's own outline. That is why the
// delegate methods compare the outline view before they call this. A null item stays null.
GallerySourceNode* nodeOfItem(controls::OutlineItem item)
{
    return static_cast<GallerySourceNode*>(item);
}

// The title is part of the key, so a repository that gets another title gets new keys, and the
// rows' expansion is not carried over to them.
QString stylesKey(const QString& title)
{
    return QStringLiteral("[%1] <styles>").arg(title);
}

QString templatesKey(const QString& title)
{
    return QStringLiteral("[%1] <templates>").arg(title);
}

bool isStylesKey(const QString& key)
{
    return key.contains(kStylesMarker);
}

// True for the whole group and also for its untagged and collection rows, since their keys start
// with the group's key. Code that needs to tell these apart must test isUntaggedKey or
// isCollectionKey as well.
bool isTemplatesKey(const QString& key)
{
    return key.contains(kTemplatesMarker);
}

bool isCollectionKey(const QString& key)
{
    return key.contains(kTagMarker);
}

bool isUntaggedKey(const QString& key)
{
    return key.contains(kUntaggedMarker);
}

// A collection is a tag whose custom collection key holds true. addCollection sets the same key
// and value, which is what makes a new tag appear as a row after the next rebuild.
QList<std::shared_ptr<tavlocore::TXAssetTag>> collectionTagsOf(const tavlocore::TXAssetLibrary& library)
{
    return library.tagsWithValueForCustomKey(true, tavlocore::kTXAssetTagCollectionKey);
}

// Decomposed, without combining marks, case-folded: "e" then finds "É".
QString foldedForSearch(const QString& text)
{
    // Both the search term and the searched text must go through this function, or marks and case
    // would make them differ. The steps are decompose, drop marks, fold case; wherever ICU fails,
    // plain case folding stands in, so the search still works without a match across accents.
    if (text.isEmpty())
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    if (U_FAILURE(status) || !nfd)
        return text.toCaseFolded();
    auto source = reinterpret_cast<const UChar*>(text.utf16());
    // Decomposing lengthens text: "É" is one unit and becomes "E" plus U+0301, two units. Three
    // units for each one and eight spare, so 11 for this example, suit ordinary text; the overflow
    // branch below handles the rest.
    std::u16string decomposed(size_t(text.size()) * 3 + 8, u'\0');
    int32_t length = unorm2_normalize(nfd, source, int32_t(text.size()), decomposed.data(), int32_t(decomposed.size()),
                                      &status);
    // On overflow ICU still returns the length it needs, which sizes the second attempt exactly.
    // The status has to be cleared first, because ICU functions return at once when they are
    // handed a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        decomposed.assign(size_t(length), u'\0');
        length = unorm2_normalize(nfd, source, int32_t(text.size()), decomposed.data(), length, &status);
    }
    // An exactly filled buffer leaves ICU no room for a terminator. It reports that as a warning,
    // which U_FAILURE does not count, so the second attempt passes here.
    if (U_FAILURE(status))
        return text.toCaseFolded();
    decomposed.resize(size_t(length));

    std::u16string bare;
    bare.reserve(decomposed.size());
    // The loop has no step of its own: U16_NEXT moves the index on by one unit, or by two for a
    // surrogate pair. The start is kept so that the whole character can be copied as it stands.
    for (int32_t index = 0; index < length;) {
        const int32_t start = index;
        UChar32 c = 0;
        U16_NEXT(decomposed.data(), index, length, c);
        const int8_t type = u_charType(c);
        // Spacing marks are kept, as they are not of these two types; accents such as U+0301 are
        // non-spacing and fall away.
        if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK)
            continue;
        bare.append(decomposed, size_t(start), size_t(index - start));
    }

    // Folding can lengthen text too, as "ß" becomes "ss", so there is spare room and the same
    // retry on overflow as above.
    std::u16string folded(bare.size() + 8, u'\0');
    int32_t foldedLength = u_strFoldCase(folded.data(), int32_t(folded.size()), bare.data(), int32_t(bare.size()),
                                         U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        folded.assign(size_t(foldedLength), u'\0');
        foldedLength = u_strFoldCase(folded.data(), foldedLength, bare.data(), int32_t(bare.size()),
                                     U_FOLD_CASE_DEFAULT, &status);
    }
    // The marks are already gone at this point, so the fallback folds the bare text and not the
    // original.
    if (U_FAILURE(status))
        return QString::fromStdU16String(bare).toCaseFolded();
    folded.resize(size_t(foldedLength));
    return QString::fromStdU16String(folded);
}

// What a drop brings: the items' identifiers in order, the repository and
// the group they come from. Empty when it is not a drop of a gallery grid.
struct DroppedGalleryItems {
    QStringList uuids;
    QString sourceRepository;
    QString sourceKey;
    // Not owned. The validation compares this page's mode with the receiving page's.
    GalleryController* sourcePage = nullptr;
};

// Looks through the separate items in order and then at the pasteboard as a whole; an empty string
// means that none has the type. The cut at four bytes per permitted character bounds the decoding
// and still leaves an oversized string too long: 5000 ASCII bytes are cut to 4096, decode to 4096
// units and fail the caller's limit of 1024.
QString firstStringOfType(const controls::DraggingInfo& info, const QString& type)
{
    const QList<const QMimeData*> items = info.pasteboardItems();
    for (const QMimeData* item : items)
        if (item && item->hasFormat(type))
            return QString::fromUtf8(item->data(type).left(kMaximumDroppedStringLength * 4));
    if (info.draggingPasteboard && info.draggingPasteboard->hasFormat(type))
        return QString::fromUtf8(info.draggingPasteboard->data(type).left(kMaximumDroppedStringLength * 4));
    return {};
}

// Only drags this program's gallery grids started count.
std::optional<DroppedGalleryItems> droppedGalleryItems(const controls::DraggingInfo& info)
{
    // The drag's source must be a collection view whose delegate is a gallery page, and that page
    // must name this very view as its gallery grid. A drag without a widget of this program as its
    // source ends here, whatever types its data claims.
    auto* grid = qobject_cast<controls::CollectionView*>(info.draggingSource);
    auto* sourcePage = grid ? dynamic_cast<GalleryController*>(grid->delegate()) : nullptr;
    if (!sourcePage || sourcePage->galleryCollectionView() != grid || !info.draggingPasteboard)
        return std::nullopt;
    DroppedGalleryItems dropped;
    dropped.sourcePage = sourcePage;
    const QList<const QMimeData*> items = info.pasteboardItems();
    // Checked before any item's data is read, so that an enormous drop costs nothing.
    if (items.size() > kMaximumDroppedItems)
        return std::nullopt;
    for (const QMimeData* item : items) {
        // An item without an identifier is passed over, but one with an empty or overlong
        // identifier refuses the whole drop. The drop is thus never carried out on a shortened
        // identifier.
        if (!item || !item->hasFormat(kSourceItemUUIDType))
            continue;
        const QByteArray data = item->data(kSourceItemUUIDType);
        if (data.isEmpty() || data.size() > kMaximumDroppedStringLength)
            return std::nullopt;
        dropped.uuids.append(QString::fromUtf8(data));
    }
    if (dropped.uuids.isEmpty())
        return std::nullopt;
    // These two may be empty. The validation then finds no source row for an empty key and ignores
    // the drop.
    dropped.sourceRepository = firstStringOfType(info, kSourceRepositoryType);
    dropped.sourceKey = firstStringOfType(info, kSourceKeyType);
    if (dropped.sourceRepository.size() > kMaximumDroppedStringLength
        || dropped.sourceKey.size() > kMaximumDroppedStringLength)
        return std::nullopt;
    return dropped;
}

// The selected collection's tag, as its repository's library still has it.
std::shared_ptr<tavlocore::TXAssetTag> selectedCollectionTag(const GalleryController& page)
{
    // The row's own tag dates from the last rebuild, so its identifier is looked up in the library
    // again. Null when nothing is selected, when the row is no collection, or when the library or
    // the tag has gone.
    const GallerySourceNode* node = page.selectedNodeInSourceList();
    if (!node || !node->tag || !isCollectionKey(node->key()) || node->tag->uuid().isEmpty())
        return nullptr;
    const std::shared_ptr<tavlocore::TXAssetLibrary> library =
        page.templateOrStencilLibraryForRepository(page.repositoryForNode(node));
    return library ? library->findTagWithUUID(node->tag->uuid()) : nullptr;
}

} // namespace

// The source list's menu items go here, so that they are validated by the
// source list's own rules; the page does the work.
class GallerySourceListMenuTarget : public QObject {
    Q_OBJECT
public:
    // The parent is the context menu, so the target is destroyed together with the items that
    // point to it.
    GallerySourceListMenuTarget(GalleryController* page, QObject* parent)
        : QObject(parent)
        , m_page(page)
    {
    }
    // No validation is needed here: the page's addCollection and removeCollection test their own
    // conditions before they do anything.
    Q_INVOKABLE void addCollection(QObject* sender)
    {
        if (m_page)
            m_page->addCollection(sender);
    }
    Q_INVOKABLE void removeCollection(QObject* sender)
    {
        if (m_page)
            m_page->removeCollection(sender);
    }
    Q_INVOKABLE void sendAllTemplatesToFriend(QObject* sender)
    {
        // The rule is applied again when the item is chosen, as the selection or the counts may
        // have changed since the menu was enabled.
        if (m_page && validateAction(QStringLiteral("sendAllTemplatesToFriend:")))
            m_page->sendAllTemplatesToFriend(sender);
    }
    Q_INVOKABLE void sendAllTemplatesToQuenfar(QObject* sender)
    {
        if (m_page && validateAction(QStringLiteral("sendAllTemplatesToQuenfar:")))
            m_page->sendAllTemplatesToQuenfar(sender);
    }
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item) const
    {
        return m_page && m_page->validateSourceListMenuItem(item);
    }

private:
    bool validateAction(const QString& action) const
    {
        // The page's rule reads nothing but the item's action, so a temporary item carrying the
        // action is enough to ask it.
        platform::MenuItem item(QString(), action, QString());
        return validateMenuItem(&item);
    }

    // Turns null when the page is destroyed; a menu that is still open then does nothing.
    QPointer<GalleryController> m_page;
};

// Tree

QStringList GalleryController::repositoriesForSourceList() const
{
    // A repository is named either by its path or, for the masters, by mastersTitle(), which
    // stands where a path would. Code that receives such a string must test for the masters before
    // it treats it as a path.
    QStringList list;
    // While a project is being created the masters are not offered. isEditableRepository and
    // repositoryForNode repeat this condition and must agree with it.
    if (!(m_onCompletionOptions & GalleryCompletionCreateProject))
        list.append(mastersTitle());
    list += repositories().allRepositoryPathsIncludingExternal(true);
    return list;
}

void GalleryController::registerSourceListCellViews()
{
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    // Registers once for each outline, so that both the rebuild and the request for a cell can
    // call it freely, whichever comes first.
    if (!outline || m_sourceListCellsRegisteredOn == outline)
        return;
    m_sourceListCellsRegisteredOn = outline;
    outline->registerViewFactoryForIdentifier(
        [] { return controls::HVTableCellView::makeSourceListHeaderCell(kHeaderCellIdentifier); },
        kHeaderCellIdentifier);
    // The factory is stored in the outline and may be called after the page has gone, hence the
    // guarded pointer.
    QPointer<GalleryController> guard(this);
    outline->registerViewFactoryForIdentifier(
        [guard] {
            controls::HVTableCellView* cell = controls::HVTableCellView::makeSourceListCounterCell(kCounterCellIdentifier);
            QLineEdit* field = cell->textField();
            // With the page as the connection's context, Qt drops the connection when the page is
            // destroyed. The end of an edit leads to takeTagTitleFrom, which finds the row from
            // the field.
            if (guard)
                QObject::connect(field, &QLineEdit::editingFinished, guard.data(), [guard, field] {
                    if (guard)
                        guard->takeTagTitleFrom(field);
                });
            return cell;
        },
        kCounterCellIdentifier);
}

void GalleryController::reloadSourceList()
{
    // The rebuild goes in a fixed order: note the expanded keys, detach the outline, build the new
    // tree, attach again, expand, and only then free the old rows. The selection is not carried
    // over; callers that need it use rebuildSourceListKeepingSettings.
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    registerSourceListCellViews();
    // Rows are new objects after every rebuild; their keys carry the expansion over.
    QStringList expandedKeys;
    // Expansion is asked for only while this page feeds the outline; otherwise the outline does
    // not know these rows.
    if (outline && m_galleryGroupTree && outline->dataSource() == this)
        for (const GallerySourceNode* node : m_galleryGroupTree->allChildrenRecursively())
            if (outline->isItemExpanded(const_cast<GallerySourceNode*>(node)))
                expandedKeys.append(node->key());
    // Detached, the outline cannot ask for rows while the tree is half built, and
    // selectedNodeInSourceList reports no selection in the meantime.
    if (outline)
        outline->setDataSource(nullptr);

    const QString groupTitle = localizedString(m_showingIdeaSpaces ? "Templates" : "Stencils");
    // The old rows live until the outline no longer lists them.
    std::unique_ptr<GallerySourceNode> old = std::move(m_galleryGroupTree);
    m_galleryGroupTree = std::make_unique<GallerySourceNode>();
    GallerySourceNode* root = m_galleryGroupTree.get();

    for (const QString& repository : repositoriesForSourceList()) {
        const QString title = repositories().titleForRepository(repository);
        // The title serves as the repository row's key as well, and repositoryForNode turns it
        // back into a path.
        GallerySourceNode* node = root->addChild(title, title);
        if (m_contentOptions & GalleryContentStyles)
            node->addChild(stylesKey(title), localizedString("Styles"));
        if (m_contentOptions & GalleryContentTemplatesOrStencils) {
            GallerySourceNode* group = node->addChild(templatesKey(title), groupTitle);
            const std::shared_ptr<tavlocore::TXAssetLibrary> library = templateOrStencilLibraryForRepository(repository);
            const QList<std::shared_ptr<tavlocore::TXAssetTag>> tags =
                library ? collectionTagsOf(*library) : QList<std::shared_ptr<tavlocore::TXAssetTag>>();
            // Without collections there is no untagged row either, since it would list the same
            // items as the group itself.
            if (!tags.isEmpty()) {
                group->addChild(templatesKey(title) + QStringLiteral(" {untagged}"), localizedString("Untagged"));
                for (const auto& tag : tags)
                    if (tag)
                        group->addChild(templatesKey(title) + QStringLiteral(" {tag=%1}>").arg(tag->uuid()),
                                        tag->name(), tag);
            }
        }
    }

    if (outline) {
        outline->setDataSource(this);
        // A key that no longer exists, such as that of a removed collection, finds no row and is
        // skipped.
        for (const QString& key : std::as_const(expandedKeys))
            if (GallerySourceNode* node = outlineViewItemForPersistentObject(key))
                outline->expandItem(node);
    }
    old.reset();
}

QString GalleryController::repositoryForNode(const GallerySourceNode* node) const
{
    // Climbs from the row to the ancestor directly below the root, whose key is the repository's
    // title, and maps that to a path. Empty for no row, for the root itself and for a repository
    // that is no longer listed, so callers must expect an empty result.
    const GallerySourceNode* root = m_galleryGroupTree.get();
    if (!node || !root || node == root)
        return {};
    const GallerySourceNode* repository = node;
    while (repository->parent && repository->parent != root)
        repository = repository->parent;
    // The climb ended at a row without the current root above it, so the row does not belong to
    // this tree.
    if (repository->parent != root)
        return {};
    const QString title = repository->key();
    // The masters have no path to look up; their title is their name everywhere in this page.
    if (title == mastersTitle() && !(m_onCompletionOptions & GalleryCompletionCreateProject))
        return title;
    const QString path = repositories().repositoryForTitle(title);
    // A title no listed repository has any more names none.
    return repositories().allRepositoryPathsIncludingExternal(true).contains(path) ? path : QString();
}

GallerySourceNode* GalleryController::outlineViewItemForPersistentObject(const QString& key) const
{
    // Row pointers change with each rebuild while keys last, so anything kept over a rebuild is
    // kept as a key and resolved here. An empty or unknown key gives null.
    if (!m_galleryGroupTree || key.isEmpty())
        return nullptr;
    for (GallerySourceNode* node : m_galleryGroupTree->allChildrenRecursively())
        if (node->key() == key)
            return node;
    return nullptr;
}

QString GalleryController::outlineViewPersistentObjectForItem(controls::OutlineView* outlineView,
                                                              controls::OutlineItem item) const
{
    // The counterpart of outlineViewItemForPersistentObject: the string returned here is what that
    // method takes to find the row again.
    if (outlineView != m_galleryGroupOutlineView || !item)
        return {};
    return nodeOfItem(item)->key();
}

GallerySourceNode* GalleryController::selectedNodeInSourceList() const
{
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    // While another source, or none, feeds the outline its items are not rows of this tree, and
    // casting them would be wrong.
    if (!outline || !m_galleryGroupTree || outline->dataSource() != this)
        return nullptr;
    const QList<int> rows = outline->selectedRowIndexes();
    // With several rows selected, the first one counts.
    return rows.isEmpty() ? nullptr : nodeOfItem(outline->itemAtRow(rows.first()));
}

QString GalleryController::selectedKeyInSourceList() const
{
    const GallerySourceNode* node = selectedNodeInSourceList();
    return node ? node->key() : QString();
}

QVariant GalleryController::selectedValueInSourceList() const
{
    const GallerySourceNode* node = selectedNodeInSourceList();
    if (!node)
        return {};
    // Two types come out of here: the shared tag pointer for a collection and a plain string for
    // any other row. The receiver has to check which one it got.
    if (node->tag)
        return QVariant::fromValue(node->tag);
    return node->title;
}

QString GalleryController::selectedRepositoryInSourceList() const
{
    return repositoryForNode(selectedNodeInSourceList());
}

void GalleryController::selectSourceNode(GallerySourceNode* node)
{
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    // A negative row means that the outline does not list the row at present; the selection is
    // then left as it is.
    if (!outline || !node || outline->rowForItem(node) < 0)
        return;
    outline->selectItems({node});
}

bool GalleryController::isEditableRepository(const QString& repository) const
{
    if (repository.isEmpty())
        return false;
    // The masters can be changed only while they are listed at all; any other repository must be a
    // personal one.
    if (repository == mastersTitle())
        return !(m_onCompletionOptions & GalleryCompletionCreateProject);
    return repositories().isPersonalRepository(repository);
}

std::shared_ptr<tavlocore::TXAssetLibrary>
GalleryController::templateOrStencilLibraryForRepository(const QString& repository) const
{
    if (repository.isEmpty())
        return nullptr;
    // Null both for an empty name and for a repository without a project, so that a library which
    // cannot be had is one single case for callers.
    const std::shared_ptr<tavlocore::TXProject> project = ideaSpaceTemplateOrStencilProjectForRepository(repository);
    return project ? project->assetLibrary() : nullptr;
}

// Counters

quint64 GalleryController::counterForItem(const GallerySourceNode* node) const
{
    // Repository headers have no count. Zero also stands for whatever could not be found, and
    // fillSourceListCell hides the counter for it.
    if (!node || node->isRepository())
        return 0;
    const QString key = node->key();
    const QString repository = repositoryForNode(node);
    if (repository.isEmpty())
        return 0;
    if (isStylesKey(key)) {
        QString path = repository;
        // The style manager wants a path, and the masters' title is none. Their path is derived
        // from the host's project; without a project there is nothing to count.
        if (repository == mastersTitle()) {
            ProjectController* controller =
                embeddedGalleryDelegate() ? embeddedGalleryDelegate()->projectController() : nullptr;
            const std::shared_ptr<tavlocore::TXProject> project = controller ? controller->project() : nullptr;
            if (!project)
                return 0;
            path = tavlocore::TXStyleManager::respositoryPathForProject(*project);
        }
        return quint64(tavlocore::TXStyleManager::styleManager().stylePackagesForRepositoryForGroup(
                                                                    path, m_keyForStyleGroup)
                           .size());
    }
    // This branch serves the group, its untagged row and its collections alike, because their keys
    // share the marker. The row is passed along so that the list is narrowed to it.
    if (isTemplatesKey(key)) {
        const std::shared_ptr<tavlocore::TXAssetLibrary> library = templateOrStencilLibraryForRepository(repository);
        if (!library)
            return 0;
        return quint64(templatesOrStencilsOfLibraryForNode(library, node).size());
    }
    return 0;
}

tavlocore::TXAssetList GalleryController::templatesOrStencilsOfLibraryForNode(
    const std::shared_ptr<tavlocore::TXAssetLibrary>& library, const GallerySourceNode* node) const
{
    if (!library || !node)
        return {};
    const QString key = node->key();
    // Starts without a filter, which is right for the group row: "[Web] <templates>" matches
    // neither test below and gets the whole list. A collection filters by its tag's identifier,
    // not by its name.
    GalleryAssetLibraryCache::TagFilter filter = tavlocore::TXTagFilter::none();
    if (isUntaggedKey(key))
        filter = GalleryAssetLibraryCache::untagged();
    else if (isCollectionKey(key) && node->tag)
        filter = GalleryAssetLibraryCache::tagged(node->tag->uuid());
    // The delegate may be missing; the cache is then asked with a null controller.
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    return GalleryAssetLibraryCache::sharedGalleryCache().ideaspaceAssetsInLibrary(
        library, host ? host->projectController() : nullptr, masterAsset(), filter, m_galleryFilterFigureClass,
        m_galleryFilterLayoutClass, m_galleryDisallowedFigureClass);
}

// Outline data source and delegate

int GalleryController::outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView,
                                                         controls::OutlineItem item)
{
    if (outlineView != m_galleryGroupOutlineView || !m_galleryGroupTree)
        return 0;
    // A null item stands for the invisible root, whose children are the repositories. The two
    // methods that follow read it the same way.
    const GallerySourceNode* node = item ? nodeOfItem(item) : m_galleryGroupTree.get();
    return int(node->children.size());
}

controls::OutlineItem GalleryController::outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                                controls::OutlineItem item)
{
    if (outlineView != m_galleryGroupOutlineView || !m_galleryGroupTree) {
        platform::logLine(QString(), QStringLiteral("Invalid outlineView sent to outlineView:child:ofItem: "));
        return nullptr;
    }
    const GallerySourceNode* node = item ? nodeOfItem(item) : m_galleryGroupTree.get();
    // The outline may ask with an index from before a change, so both ends are checked before the
    // list is read.
    if (index < 0 || size_t(index) >= node->children.size())
        return nullptr;
    // The tree owns the row. The pointer handed to the outline is good until the next rebuild
    // frees it, which is why the rebuild keeps the old tree until the outline has been given the
    // new one.
    return node->children[size_t(index)].get();
}

bool GalleryController::outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    if (outlineView != m_galleryGroupOutlineView || !m_galleryGroupTree)
        return false;
    const GallerySourceNode* node = item ? nodeOfItem(item) : m_galleryGroupTree.get();
    return !node->children.empty();
}

bool GalleryController::outlineViewIsGroupItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    // Repositories are headers and the rows below them are the real choices; the answers on
    // selection and on the expansion arrow follow the same test.
    return outlineView == m_galleryGroupOutlineView && item && nodeOfItem(item)->isRepository();
}

bool GalleryController::outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    if (outlineView != m_galleryGroupOutlineView || !item)
        return true;
    // A repository header cannot be selected, so the selected row is a group, an untagged row or a
    // collection.
    return !nodeOfItem(item)->isRepository();
}

bool GalleryController::outlineViewShouldShowOutlineCellForItem(controls::OutlineView* outlineView,
                                                                controls::OutlineItem item)
{
    if (outlineView != m_galleryGroupOutlineView || !item)
        return true;
    // Headers get no expansion arrow.
    return !nodeOfItem(item)->isRepository();
}

int GalleryController::outlineViewHeightOfRowByItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    if (!outlineView)
        return 0;
    if (outlineView != m_galleryGroupOutlineView || !item)
        return outlineView->rowHeight();
    const quint32 height = nodeOfItem(item)->isRepository() ? m_groupCellViewHeight : m_itemCellViewHeight;
    // Not measured yet: the list's own height.
    return height > 0 ? int(height) : outlineView->rowHeight();
}

void GalleryController::outlineViewSelectionDidChange(controls::OutlineView* outlineView)
{
    if (outlineView != m_galleryGroupOutlineView)
        return;
    // The asset drilled into belongs to the row that was selected before, so it is cleared ahead
    // of the reload that fills the grid for the new row.
    m_drillDownAsset = nullptr;
    reloadImageBrowser();
}

QWidget* GalleryController::outlineViewViewForTableColumnItem(controls::OutlineView* outlineView,
                                                              controls::TableColumn*, controls::OutlineItem item)
{
    if (outlineView != m_galleryGroupOutlineView || !item)
        return nullptr;
    // The outline can ask for a cell before any rebuild has run; the factories must exist by then.
    registerSourceListCellViews();
    const GallerySourceNode* node = nodeOfItem(item);
    if (node->isRepository()) {
        auto* cell = qobject_cast<controls::TableCellView*>(outlineView->makeViewWithIdentifier(kHeaderCellIdentifier));
        if (cell && cell->textField())
            cell->textField()->setText(node->title);
        return cell;
    }
    QWidget* cell = outlineView->makeViewWithIdentifier(kCounterCellIdentifier);
    fillSourceListCell(cell, node);
    return cell;
}

void GalleryController::fillSourceListCell(QWidget* cell, const GallerySourceNode* node) const
{
    auto* view = qobject_cast<controls::HVTableCellView*>(cell);
    if (!view || !node)
        return;
    if (QLineEdit* field = view->textField()) {
        // The name is taken from the tag and not from the row's title, which is a copy made when
        // the tree was built and would be out of date after a rename.
        field->setText(node->tag ? node->tag->name() : node->title);
        // Only collections can be edited, and only in an editable repository. The flag is set
        // either way, so a cell filled again for another row does not keep the earlier row's
        // state. takeTagTitleFrom relies on it to ignore fixed rows.
        field->setReadOnly(!(node->tag && isEditableRepository(repositoryForNode(node))));
        // Setting the text leaves the cursor at its end, and a long name would then show its tail;
        // this shows its beginning.
        field->setCursorPosition(0);
    }
    if (QLineEdit* counter = view->counterTextField()) {
        const quint64 count = counterForItem(node);
        counter->setText(QString::number(count));
        counter->setVisible(count != 0);
    }
}

// Search

void GalleryController::applySearchFilter()
{
    // Works from the full list each time and writes the shown list, so shortening the term brings
    // items back. A field that is missing or holds only spaces shows everything.
    const QString text = m_gallerySearchField ? m_gallerySearchField->text().trimmed() : QString();
    GalleryDataItemList shown;
    if (hvcore::containsText(text)) {
        // Folded once, ahead of the loop, since the term is the same for each item.
        const QString term = foldedForSearch(text);
        for (const GalleryDataItemPointer& item : std::as_const(m_galleryAllDataItems)) {
            if (!item)
                continue;
            // A match in the title ends the item's turn, so an item whose subtitle matches too is
            // not listed twice. With the term "cafe", a title "Café plan" is found here.
            if (foldedForSearch(item->title).contains(term)) {
                shown.append(item);
                continue;
            }
            // Only templates and stencils have a subtitle to search; for other items the cast
            // gives null and the title alone decides.
            const auto* templateItem = dynamic_cast<const GalleryTemplateOrStencilDataItem*>(item.get());
            if (templateItem && foldedForSearch(templateItem->subtitle).contains(term))
                shown.append(item);
        }
    } else {
        shown = m_galleryAllDataItems;
    }
    m_galleryDataItems = shown;
    if (controls::HVCollectionView* grid = m_galleryCollectionView)
        grid->reloadData();
}

void GalleryController::takeSearchFilterFrom(QObject*)
{
    // The sender is not used: the text is read from the page's own search field.
    applySearchFilter();
}

void GalleryController::controlTextDidChange(QObject* sender)
{
    if (!sender)
        return;
    // The search field filters with each change; any other field matters only if its name marks it
    // as required.
    if (sender == m_gallerySearchField) {
        applySearchFilter();
        return;
    }
    auto* field = qobject_cast<QLineEdit*>(sender);
    if (field && field->objectName().endsWith(kRequiredIdentifier))
        platform::setFirstButtonEnabledOfAlertHoldingWidget(field, hvcore::containsText(field->text()));
}

// Collections

void GalleryController::rebuildSourceListKeepingSettings()
{
    // The settings are saved while the old rows still stand and restored once the new ones are
    // listed. In another order they would be taken from a list whose selection has already gone.
    saveSettings();
    reloadSourceList();
    restoreSettings();
}

bool GalleryController::canAddCollection() const
{
    const QString repository = selectedRepositoryInSourceList();
    // Personal repositories take collections in both modes, the masters only while templates are
    // shown and not for stencils. The library test below also covers a repository whose project
    // cannot be had.
    const bool allowed = repositories().isPersonalRepository(repository)
                         || (repository == mastersTitle() && m_showingIdeaSpaces && isEditableRepository(repository));
    return allowed && templateOrStencilLibraryForRepository(repository) != nullptr;
}

bool GalleryController::canRemoveCollection() const
{
    // Removing needs everything adding needs, and a selected collection that its library still
    // has.
    return canAddCollection() && selectedCollectionTag(*this) != nullptr;
}

bool GalleryController::canSendAllTemplates() const
{
    // Unlike adding, this asks for a collection even among the masters, and it leaves the number
    // of templates to validateSourceListMenuItem.
    return m_showingIdeaSpaces && isEditableRepository(selectedRepositoryInSourceList())
           && selectedCollectionTag(*this) != nullptr;
}

void GalleryController::addCollection(QObject*)
{
    if (!canAddCollection())
        return;
    // The shared pointer keeps the library alive while the dialog runs, so that it can be compared
    // afterwards with the one the selection then leads to.
    const std::shared_ptr<tavlocore::TXAssetLibrary> library =
        templateOrStencilLibraryForRepository(selectedRepositoryInSourceList());
    QString name;
    {
        const controls::PopoverApplicationDefinedScope held(popover());
        platform::Alert alert;
        alert.setMessageText(localizedString("Add Tag"));
        alert.setInformativeText(localizedString("Please enter a name for the new tag."));
        const int add = alert.addButtonWithTitle(localizedString("Add"));
        const int cancel = alert.addButtonWithTitle(localizedString("Cancel"));
        alert.setKeyEquivalentForButton(add, QKeySequence(Qt::Key_Return));
        alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
        auto* field = new QLineEdit;
        field->setObjectName(kRequiredIdentifier);
        field->setFixedSize(200, 24);
        // The field itself is the connection's context, so the connection ends with it; the guard
        // covers a page destroyed while the dialog is up.
        QPointer<GalleryController> guard(this);
        connect(field, &QLineEdit::textChanged, field, [guard, field] {
            if (guard)
                guard->controlTextDidChange(field);
        });
        alert.setAccessoryView(field);
        // The field starts empty, and the change signal comes only with the first edit, so the
        // button has to be disabled by hand here.
        alert.setFirstButtonEnabled(false);
        field->setFocus(Qt::OtherFocusReason);
        if (alert.runModal() != add)
            return;
        // Read inside the block, while the alert that holds the field still exists. Trimming turns
        // "  Work " into "Work", and that is the name checked for duplicates.
        name = field->text().trimmed();
    }
    // The dialog may have outlived the library's project.
    if (!hvcore::containsText(name) || !library || library != templateOrStencilLibraryForRepository(
                                                                   selectedRepositoryInSourceList()))
        return;
    // An existing name is refused with a message; Cancel is its only button and nothing is added.
    // The check looks at the library's tags by name, not just at its collections.
    if (library->findTagWithName(name)) {
        const controls::PopoverApplicationDefinedScope held(popover());
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            localizedString("Add Tag Error"), localizedString("Cancel"), QString(), QString(),
            localizedString("That tag already exists."));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
        alert.runModal();
        return;
    }
    if (!library->addTagWithNameWithCustomKeyValue(name, tavlocore::kTXAssetTagCollectionKey, true))
        return;
    rebuildSourceListKeepingSettings();
}

void GalleryController::removeCollection(QObject*)
{
    if (!canRemoveCollection())
        return;
    const QString repository = selectedRepositoryInSourceList();
    // Only the identifier is kept over the dialog. The tag may be removed or replaced while the
    // question is open, so it is looked up afresh after the answer.
    const QString uuid = selectedCollectionTag(*this)->uuid();
    int answer = 0;
    {
        const controls::PopoverApplicationDefinedScope held(popover());
        answer = hvcore::HVRunWarningAlert(localizedString("Remove Tag"),
                                           localizedString("Are you sure you wish to remove this collection tag?"),
                                           localizedString("Cancel"), localizedString("Remove"));
    }
    // Cancel is the first button and Remove the second; any answer but the second leaves the
    // collection alone.
    if (answer != platform::AlertSecondButtonReturn)
        return;
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = templateOrStencilLibraryForRepository(repository);
    // Gone meanwhile: nothing to remove.
    const std::shared_ptr<tavlocore::TXAssetTag> tag = library ? library->findTagWithUUID(uuid) : nullptr;
    if (!tag)
        return;
    library->removeTagRemoveTagAssociations(tag, true);
    rebuildSourceListKeepingSettings();
}

void GalleryController::takeTagTitleFrom(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    // The signal also comes when the field merely loses focus, and from read-only fields as well;
    // those end here.
    if (!field || !outline || field->isReadOnly() || outline->dataSource() != this)
        return;
    // The row is found from the field and not from the selection, because the edited row need not
    // be the selected one.
    const int row = outline->rowForView(field);
    const GallerySourceNode* node = row >= 0 ? nodeOfItem(outline->itemAtRow(row)) : nullptr;
    if (!node || !node->tag)
        return;
    const QString repository = repositoryForNode(node);
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = templateOrStencilLibraryForRepository(repository);
    // The library's current tag is the one compared and renamed, not the pointer the row has held
    // since the last rebuild.
    const std::shared_ptr<tavlocore::TXAssetTag> tag = library ? library->findTagWithUUID(node->tag->uuid()) : nullptr;
    if (!tag)
        return;
    // Only personal collections are renamed here; any other row shows its
    // tag's name again rather than one that was never taken.
    if (!repositories().isPersonalRepository(repository)) {
        field->setText(tag->name());
        return;
    }
    const QString name = field->text().trimmed();
    // A blank name is not taken and the field shows the old one again.
    if (!hvcore::containsText(name)) {
        field->setText(tag->name());
        return;
    }
    // Focus leaving an unchanged field is no rename.
    if (name == tag->name())
        return;
    // The library can refuse the name; the field must then go back, or the list would show a name
    // the tag does not have.
    if (!library->renameTagToName(tag, name)) {
        field->setText(tag->name());
        return;
    }
    // The tree is left standing: a collection's key holds the tag's identifier and not its name,
    // so the row remains findable under the same key.
    reloadImageBrowser();
}

void GalleryController::outlineViewRemoveItems(controls::OutlineView* outlineView,
                                               const QList<controls::OutlineItem>&)
{
    // The items passed in are not used; the selected row decides what is deleted.
    if (outlineView != m_galleryGroupOutlineView)
        return;
    const QString repository = selectedRepositoryInSourceList();
    // Stricter than the menu's Remove Tag: the masters' collections cannot be deleted this way,
    // even while they are editable.
    if (!repositories().isPersonalRepository(repository) || !isCollectionKey(selectedKeyInSourceList()))
        return;
    const std::shared_ptr<tavlocore::TXAssetTag> selected = selectedCollectionTag(*this);
    if (!selected)
        return;
    // As in removeCollection, the identifier outlasts the dialog and the tag is found again by it.
    const QString uuid = selected->uuid();
    int answer = 0;
    {
        const controls::PopoverApplicationDefinedScope held(popover());
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            localizedString("Delete Tag"), localizedString("Cancel"), localizedString("Delete"), QString(),
            localizedFormat("Are you sure you want to delete the '%@' tag? You cannot undo this operation.",
                            {selected->name()}));
        alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Escape));
        alert.setButtonHasDestructiveAction(platform::AlertSecondButtonReturn, true);
        answer = alert.runModal();
    }
    if (answer != platform::AlertSecondButtonReturn)
        return;
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = templateOrStencilLibraryForRepository(repository);
    const std::shared_ptr<tavlocore::TXAssetTag> tag = library ? library->findTagWithUUID(uuid) : nullptr;
    if (!tag)
        return;
    library->removeTagRemoveTagAssociations(tag, true);
    // The settings are not restored here, since the selected row is the one that has just gone.
    // The grid is reloaded after the list, so that it reads the new rows.
    reloadSourceList();
    reloadImageBrowser();
}

// Menu

bool GalleryController::validateSourceListMenuItem(platform::MenuItem* item) const
{
    // The menu target and the menu's construction both come here, which keeps the enabled state
    // and the later action under one rule. The conditions look at the selected row.
    if (!item)
        return false;
    const QString action = item->action();
    if (action == QLatin1String("addCollection:"))
        return canAddCollection();
    if (action == QLatin1String("removeCollection:"))
        return canRemoveCollection();
    // Sending also needs at least one template in the collection, as counted for the row.
    if (action == QLatin1String("sendAllTemplatesToFriend:") || action == QLatin1String("sendAllTemplatesToQuenfar:"))
        return canSendAllTemplates()
               && counterForItem(selectedNodeInSourceList()) > 0;
    // An action without a rule of its own is allowed.
    return true;
}

QMenu* GalleryController::outlineViewContextMenuForClickedRow(controls::OutlineView* outlineView, int row)
{
    if (outlineView != m_galleryGroupOutlineView || row < 0)
        return nullptr;
    const GallerySourceNode* node = nodeOfItem(outlineView->itemAtRow(row));
    if (!node || node->isRepository())
        return nullptr;
    const QString key = node->key();
    const QString repository = repositoryForNode(node);
    // Styles rows and repositories that cannot be changed have no menu.
    if (!isTemplatesKey(key) || !isEditableRepository(repository))
        return nullptr;
    const bool collection = isCollectionKey(key);
    // The same distinction as in canAddCollection: among the masters, tags exist for templates and
    // not for stencils.
    const bool tags = repositories().isPersonalRepository(repository) || m_showingIdeaSpaces;

    // One menu is kept at a time. The former one is deleted by the event loop and not at once,
    // because it may still be handling the click that led here.
    if (m_sourceListContextMenu)
        m_sourceListContextMenu->deleteLater();
    auto* menu = new QMenu(outlineView);
    menu->setObjectName(QStringLiteral("gallerySourceListMenu"));
    m_sourceListContextMenu = menu;
    // Parented to the menu, so that replacing the menu frees the target with it.
    auto* target = new GallerySourceListMenuTarget(this, menu);
    QList<platform::MenuItem*> items;
    if (tags)
        items.append(platform::addItemWithTitleActionTarget(menu, localizedString("Add Tag"),
                                                            QStringLiteral("addCollection:"), target));
    if (tags && collection)
        items.append(platform::addItemWithTitleActionTarget(menu, localizedString("Remove Tag"),
                                                            QStringLiteral("removeCollection:"), target));
    if (collection && m_showingIdeaSpaces) {
        items.append(platform::addItemWithTitleActionTarget(menu, localizedString("Send All to Friend"),
                                                            QStringLiteral("sendAllTemplatesToFriend:"), target));
        items.append(platform::addItemWithTitleActionTarget(menu, localizedString("Send All to Quenfar"),
                                                            QStringLiteral("sendAllTemplatesToQuenfar:"), target));
    }
    // This happens on a stencil page for the masters: they are editable but not personal, so
    // neither the tag items nor the send items were added.
    if (items.isEmpty()) {
        menu->deleteLater();
        return nullptr;
    }
    for (platform::MenuItem* item : std::as_const(items))
        item->setEnabled(validateSourceListMenuItem(item));
    return menu;
}

// Drops

Qt::DropAction GalleryController::outlineViewValidateDropProposedItemProposedChildIndex(
    controls::OutlineView* outlineView, const controls::DraggingInfo& info, controls::OutlineItem item, int index)
{
    // A drop counts only on a row itself. Between rows it would mean an order, which these groups
    // do not have.
    if (outlineView != m_galleryGroupOutlineView || index != controls::OutlineView::DropOnItemIndex || !item
        || !m_galleryGroupTree)
        return Qt::IgnoreAction;
    const GallerySourceNode* target = nodeOfItem(item);
    if (target->isRepository())
        return Qt::IgnoreAction;
    const QString targetRepository = repositoryForNode(target);
    if (!isEditableRepository(targetRepository))
        return Qt::IgnoreAction;
    // Asked after the cheaper tests on the target, as it reads the data of each dragged item.
    const std::optional<DroppedGalleryItems> dropped = droppedGalleryItems(info);
    if (!dropped)
        return Qt::IgnoreAction;
    // A page of another kind names its groups alike but means other things.
    if (dropped->sourcePage->showingIdeaSpaces() != m_showingIdeaSpaces
        || dropped->sourcePage->keyForStyleGroup() != m_keyForStyleGroup)
        return Qt::IgnoreAction;
    // The source group is only looked up, never trusted.
    const GallerySourceNode* source = outlineViewItemForPersistentObject(dropped->sourceKey);
    // The key is resolved in this page's own tree, and the row found must belong to the repository
    // the drop names. Disagreement between the two means the drop is ignored.
    if (!source || source->isRepository() || repositoryForNode(source) != dropped->sourceRepository)
        return Qt::IgnoreAction;

    const QString targetKey = target->key();
    const QString sourceKey = source->key();
    // A repository has one styles row, so a different key means a different repository; styles
    // dropped on their own row are ignored.
    if (isStylesKey(targetKey))
        return isStylesKey(sourceKey) && sourceKey != targetKey ? Qt::CopyAction : Qt::IgnoreAction;
    if (!isTemplatesKey(targetKey) || !isTemplatesKey(sourceKey))
        return Qt::IgnoreAction;
    const auto targetLibrary = templateOrStencilLibraryForRepository(targetRepository);
    const auto sourceLibrary = templateOrStencilLibraryForRepository(dropped->sourceRepository);
    if (!targetLibrary || !sourceLibrary)
        return Qt::IgnoreAction;
    // Between libraries the items are copied, whichever row of the target group is hit.
    if (targetLibrary != sourceLibrary)
        return Qt::CopyAction;
    // Within one library a drop can only add a tag, so the target must be a collection, and not
    // the one the items come from.
    if (!isCollectionKey(targetKey) || sourceKey == targetKey)
        return Qt::IgnoreAction;
    // An untagged item leaves its row once it gets a tag, which looks like a move. One from
    // another collection keeps its old tag and shows in both, so that is a copy.
    return isUntaggedKey(sourceKey) ? Qt::MoveAction : Qt::CopyAction;
}

bool GalleryController::outlineViewAcceptDropItemChildIndex(controls::OutlineView* outlineView,
                                                            const controls::DraggingInfo& info,
                                                            controls::OutlineItem item, int index)
{
    // The validation runs again because things may have changed since the drag last hovered. The
    // code below leans on it: after this test the item, the dropped items and, for templates, both
    // libraries are known to exist and are used without further checks.
    if (outlineViewValidateDropProposedItemProposedChildIndex(outlineView, info, item, index) == Qt::IgnoreAction)
        return false;
    const std::optional<DroppedGalleryItems> dropped = droppedGalleryItems(info);
    const GallerySourceNode* target = nodeOfItem(item);
    const QString targetKey = target->key();
    const QString targetRepository = repositoryForNode(target);
    const bool toMasters = targetRepository == mastersTitle();
    ProjectController* controller = embeddedGalleryDelegate() ? embeddedGalleryDelegate()->projectController() : nullptr;
    const std::shared_ptr<tavlocore::TXProject> hostProject = controller ? controller->project() : nullptr;

    if (isStylesKey(targetKey)) {
        // Master styles are stored in the host's project, so without one there is nowhere to put
        // them.
        if (toMasters && !hostProject)
            return false;
        tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
        for (const QString& uuid : dropped->uuids) {
            const std::optional<tavlocore::TXStylePackage> package =
                styles.stylePackageWithUUIDInGroupIncludeMastersInProject(uuid, m_keyForStyleGroup, hostProject.get());
            // An identifier that names no style in this group, or a style without a name or
            // content, is passed over and the rest go on.
            if (!package)
                continue;
            const QString name = tavlocore::TXStyleManager::nameFromStylePackage(*package);
            const QVariantMap style = tavlocore::TXStyleManager::styleFromStylePackage(*package);
            if (name.isEmpty() || style.isEmpty())
                continue;
            // The masters take the style into the project, any other target into the personal
            // styles; the validation let no other kind of repository through.
            if (toMasters)
                styles.addMasterStyleToProjectInGroupWithNameWithStyle(*hostProject, m_keyForStyleGroup, name, style);
            else
                styles.addPersonalStyleInGroupWithNameWithStyle(m_keyForStyleGroup, name, style);
        }
        rebuildSourceListKeepingSettings();
        return true;
    }

    const auto targetLibrary = templateOrStencilLibraryForRepository(targetRepository);
    const auto sourceLibrary = templateOrStencilLibraryForRepository(dropped->sourceRepository);
    // Null when the drop is on the group or its untagged row, or when the collection has gone.
    // Imported items then simply get no tag.
    const std::shared_ptr<tavlocore::TXAssetTag> targetTag =
        isCollectionKey(targetKey) && target->tag ? targetLibrary->findTagWithUUID(target->tag->uuid()) : nullptr;

    // The items already live in this library, so nothing is copied: they are given the tag and
    // keep the ones they have.
    if (targetLibrary == sourceLibrary) {
        // Without the tag there is nothing to do, and the drop is reported as refused.
        if (!targetTag)
            return false;
        for (const QString& uuid : dropped->uuids) {
            // Identifiers come from the drop, so each must resolve to an asset of the right type
            // before it is tagged.
            const tavlocore::TXAssetPointer asset = sourceLibrary->assetWithUUID(uuid);
            if (asset && asset->isTypeOfOrganizerIdeaSpace())
                sourceLibrary->associateAssetWithTag(asset, targetTag);
        }
        rebuildSourceListKeepingSettings();
        return true;
    }

    // Another library: a package of the items and all below them, without
    // the source's collections, read back through the bounded reader.
    const std::shared_ptr<tavlocore::TXProject> sourceProject = sourceLibrary->project();
    const std::shared_ptr<tavlocore::TXProject> targetProject = targetLibrary->project();
    bool imported = false;
    if (sourceProject && targetProject) {
        tavlocore::TXAssetList assets;
        // Stops an asset from entering the package twice. If A and its child B are both dragged, A
        // brings B along and B's own turn is skipped; if B comes first, A later adds itself and
        // whatever below it is not there yet.
        QSet<QString> taken;
        for (const QString& uuid : dropped->uuids) {
            const tavlocore::TXAssetPointer asset = sourceLibrary->assetWithUUID(uuid);
            if (!asset || !asset->isTypeOfOrganizerIdeaSpace() || taken.contains(asset->uuid()))
                continue;
            taken.insert(asset->uuid());
            assets.append(asset);
            for (const tavlocore::TXAssetPointer& child : sourceLibrary->childrenOfAssetRecursively(asset, true))
                if (child && !taken.contains(child->uuid())) {
                    taken.insert(child->uuid());
                    assets.append(child);
                }
        }
        // No package is made when none of the identifiers led to a usable asset; the import then
        // counts as failed.
        const std::shared_ptr<tavlocore::TXProjectPackage> outgoing =
            assets.isEmpty() ? nullptr : tavlocore::TXProjectPackage::packageForProjectContainingAssets(sourceProject, assets);
        if (outgoing) {
            QStringList sourceTags;
            for (const auto& tag : collectionTagsOf(*sourceLibrary))
                if (tag)
                    sourceTags.append(tag->uuid());
            // Otherwise the source's collection tags would travel with the items and could appear
            // as collections in the target.
            outgoing->filterToExcludeTags(sourceTags);
            tavlocore::TXError error;
            // Archiving and reading back ties the package to the target's project, so the import
            // does not work on the source's own objects.
            const std::shared_ptr<tavlocore::TXProjectPackage> incoming =
                tavlocore::TXProjectPackage::packageForProjectFromData(targetProject, outgoing->archive(), &error);
            // Items for the masters belong below the master asset, so without it the import is not
            // tried. Elsewhere there is no parent.
            const tavlocore::TXAssetPointer parent = toMasters ? masterAsset() : nullptr;
            if (incoming && (!toMasters || parent))
                imported = incoming->importOrganizerItemsUnderParentAssetAtIndex(parent, -1, &error);
            if (!imported)
                platform::logLine(QString(), QStringLiteral("gallery drop: %1").arg(error.localizedDescription));
            // The tag goes to the assets the import created, not to the source's, and only when
            // the drop was made on a collection.
            if (imported && targetTag)
                for (const tavlocore::TXAssetPointer& asset : incoming->importedAssets())
                    if (asset && asset->isTypeOfOrganizerIdeaSpace())
                        targetLibrary->associateAssetWithTag(asset, targetTag);
        }
    }
    // The lists show what is there now, whether or not the import went through.
    rebuildSourceListKeepingSettings();
    // False tells the outline that the drop failed, even though the list has been rebuilt.
    return imported;
}

} // namespace project

#include "GalleryControllerSourceList.moc"
