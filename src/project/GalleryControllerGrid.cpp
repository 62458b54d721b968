// The gallery's grid: the items of the selected group in their order, their
// cells, the buttons that follow the selection, keys, the context menu with
// its collections and zoom slider, and what a drag out carries.
#include "project/GalleryController.h"
#include "project/GalleryPasteboardTypes.h"

#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/ImageView.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/KeyCharacters.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "project/GalleryAssetLibraryCache.h"
#include "project/PreviewRenderWorker.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXPDFPages.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QAbstractButton>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QSlider>
#include <QWidgetAction>

#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

namespace project {

using platform::localizedFormat;
using platform::localizedString;
using tavlocore::TXAssetList;
using tavlocore::TXAssetPointer;

// What the grid keeps besides the shared fields.
struct GalleryGridState {
    // The drawings of the shown stencils, held so that the next reload of
    // the group finds them loaded instead of reading every one again.
    QHash<QString, std::shared_ptr<tavlocore::TXBaseDrawing>> drawings;
    // Assets whose missing preview is being rendered.
    QSet<QString> previewRenders;
    // Bumped by every menu that opens, so a closing menu's deferred clear
    // leaves a newer menu's items alone.
    quint64 menuGeneration = 0;
};

namespace {

// Each identifier names a kind of cell. collectionViewItemForRepresentedObjectAtIndexPath picks
// one by the item's dynamic type: styles get the titled cell, templates and stencils the subtitled
// one, figures of a drilled stencil the bare image.
const QString kTitledItemIdentifier = QStringLiteral("CollectionViewTitledItem");
const QString kSubtitledItemIdentifier = QStringLiteral("CollectionViewSubtitledItem");
const QString kImageItemIdentifier = QStringLiteral("CollectionViewImageItem");
// The markers are looked for with contains, not compared whole, because one source list key can
// carry several: a templates key may also hold the tag marker or the untagged marker.
const QString kStylesKeyMarker = QStringLiteral("<styles>");
const QString kTemplatesKeyMarker = QStringLiteral("<templates>");
const QString kTagKeyMarker = QStringLiteral("{tag=");
const QString kUntaggedKeyMarker = QStringLiteral("{untagged}");
const QString kCollectionFigureClassName = QStringLiteral("TXCollectionFigure");
const QString kTextFigureClassName = QStringLiteral("TXTextFigure");

// The slider works in whole numbers, the view in fractional factors. A zoom factor of 1.25 is
// slider position 125.
constexpr double kSliderUnitsPerFactor = 100.0;
// These values travel as the tags of the two sort items in the context menu, and
// sortedGalleryAssets takes the same values as its sort method.
constexpr int kSortByTitle = 0;
constexpr int kSortByDateAdded = 1;

// The actions that act on the target items; validation disables them
// when there are none.
const QStringList& itemActions()
{
    // validateMenuItem compares these strings with the item's action exactly, colon included. An
    // action that works on the target items has to be listed here in the same spelling the menu
    // uses, or its item stays enabled when there is nothing to act on.
    static const QStringList actions{
        QStringLiteral("takeTemplateTagSelectionFrom:"), QStringLiteral("copySelectionToMasters:"),
        QStringLiteral("copySelectionToPersonal:"),      QStringLiteral("setDefaultIdeaSpace:"),
        QStringLiteral("editTemplate:"),                 QStringLiteral("sendTemplateToFriend:"),
        QStringLiteral("sendTemplateToQuenfar:"),        QStringLiteral("sendStyleToFriend:"),
        QStringLiteral("sendStyleToQuenfar:"),           QStringLiteral("renameStyle:"),
        QStringLiteral("deleteSelectedItems:"),
    };
    return actions;
}

tavlocore::TXRepositoryManager& repositories()
{
    return ProjectDocumentServices::repositories();
}

// Titles

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// No locale: the grid orders titles alike everywhere. Secondary strength
// ignores case, keeps accents; numbers compare by value.
UCollator* titleCollator()
{
    // Made once, on first use, and shared by later calls. If ICU cannot open the collator the null
    // is kept too, so titleSortKey falls back to the same kind of key for the whole run and two
    // kinds are not compared with each other.
    static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* made = ucol_open("", &status);
        if (U_FAILURE(status))
            return std::unique_ptr<UCollator, CollatorCloser>();
        ucol_setStrength(made, UCOL_SECONDARY);
        // With numeric collation "Item 2" comes before "Item 10"; compared digit by digit, the 1
        // of "10" would put it first.
        ucol_setAttribute(made, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        return std::unique_ptr<UCollator, CollatorCloser>(made);
    }();
    return collator.get();
}

const UChar* utf16(const QString& string)
{
    // Both types are 16-bit code units, so this is a view and not a copy. It holds as long as the
    // string lives and stays unmodified; don't take it from a temporary that ends before the ICU
    // call does.
    return reinterpret_cast<const UChar*>(string.utf16());
}

// Full-width letters and digits read as their usual forms.
QString widthFolded(const QString& title)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkc = unorm2_getNFKCInstance(&status);
    if (U_FAILURE(status) || !nfkc)
        return title;
    // Most plain titles are already in normal form, and a clear yes here spares the buffer and the
    // second pass. Any other answer, "maybe" included, goes on to the real normalisation.
    if (unorm2_quickCheck(nfkc, utf16(title), int32_t(title.size()), &status) == UNORM_YES && U_SUCCESS(status))
        return title;
    // ICU calls return at once when handed a failing status, so whatever the quick check left
    // there has to be reset before the next call.
    status = U_ZERO_ERROR;
    QString folded(title.size() * 2 + 8, Qt::Uninitialized);
    int32_t length = unorm2_normalize(nfkc, utf16(title), int32_t(title.size()),
                                      reinterpret_cast<UChar*>(folded.data()), int32_t(folded.size()), &status);
    // NFKC can expand one character into many, so the first buffer may be too small. ICU then
    // reports the length it needs, and the second pass runs with exactly that size.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        folded.resize(length);
        length = unorm2_normalize(nfkc, utf16(title), int32_t(title.size()),
                                  reinterpret_cast<UChar*>(folded.data()), int32_t(folded.size()), &status);
    }
    // A title that cannot be normalised is sorted as it stands instead of dropping out of the
    // order.
    if (U_FAILURE(status))
        return title;
    folded.resize(length);
    return folded;
}

// Turns a title into bytes whose plain byte order is the collation order, so a sort pays for
// folding and collation once per title. Without a collator the key is the title's UTF-8, which
// gives a case-sensitive order with no numeric comparison.
QByteArray titleSortKey(const QString& title)
{
    UCollator* collator = titleCollator();
    if (!collator)
        return title.toUtf8();
    const QString folded = widthFolded(title);
    QByteArray key(int(folded.size()) * 4 + 16, Qt::Uninitialized);
    int32_t length = ucol_getSortKey(collator, utf16(folded), int32_t(folded.size()),
                                     reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    // ucol_getSortKey returns the size it needs even when the buffer is too small, and what the
    // buffer then holds is not usable, so the key is made again at full size.
    if (length > key.size()) {
        key.resize(length);
        length = ucol_getSortKey(collator, utf16(folded), int32_t(folded.size()),
                                 reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    // Cuts the key to the bytes written. Spare uninitialised bytes left at the end would make
    // equal titles compare as different.
    key.resize(std::max(0, length));
    return key;
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Compares by code point, not by UTF-16 unit, so characters stored as surrogate pairs come after
// the whole 16-bit range instead of in the middle of it.
int compareCodePoints(const QString& first, const QString& second)
{
    return sign(u_strCompare(utf16(first), int32_t(first.size()), utf16(second), int32_t(second.size()), true));
}

int compareKeyedTitles(const QByteArray& firstKey, const QString& first, const QByteArray& secondKey,
                       const QString& second)
{
    // Titles that differ just in case have equal keys, and the code point comparison then decides:
    // "Apple" comes before "apple", since A is 65 and a is 97. Result 0 is therefore left for
    // identical titles, and the order doesn't depend on how the input was arranged.
    if (const int order = sign(firstKey.compare(secondKey)))
        return order;
    return compareCodePoints(first, second);
}

// Repositories and groups

bool isEditable(const QString& repository)
{
    // The masters count as editable by their title alone, without asking the repository manager.
    // An empty name, as when nothing is selected, is not editable.
    return repository == GalleryController::mastersTitle()
        || (!repository.isEmpty() && repositories().isPersonalRepository(repository));
}

bool isPersonal(const QString& repository)
{
    // Differs from isEditable in leaving out the masters, so that the menu can still offer "Copy
    // to Personal" for them.
    return !repository.isEmpty() && repository != GalleryController::mastersTitle()
        && repositories().isPersonalRepository(repository);
}

// Walks from the asset to its library, project and organizer and gives null as soon as one of them
// is missing, so callers need a single check.
tavlocore::TXOrganizerItemManager* organizerOfAsset(const TXAssetPointer& asset)
{
    const auto library = asset ? asset->library() : nullptr;
    const auto project = library ? library->project() : nullptr;
    return project ? project->organizerItemManager() : nullptr;
}


QString subtitleOfAsset(const tavlocore::TXAsset& asset, const tavlocore::TXAssetLibrary* library)
{
    if (!library)
        return {};
    QStringList names;
    // Names follow the order of the asset's own tag list. Tags that the library doesn't know, and
    // tags not marked as collections, are passed over; an asset in "Work" and "School" reads
    // "Work, School".
    for (const QString& uuid : asset.tagUUIDs()) {
        const auto tag = library->findTagWithUUID(uuid);
        if (tag && tag->attributeForKey(tavlocore::kTXAssetTagCollectionKey).toBool())
            names << tag->name();
    }
    return names.join(QStringLiteral(", "));
}

// The style the built-in repository shows first for the filtered layout.
QStringList firstStyleUUIDsForLayout(const GalleryLayoutClass& layoutClass)
{
    if (!layoutClass.make)
        return {};
    // The layout class tells its kind through an instance, so one is made just to be asked. Kinds
    // other than the mindmap have no preferred style and give an empty list.
    const auto layout = layoutClass.make();
    if (!layout || layout->layoutKind() != tavlocore::TXCollectionLayoutKind::Mindmap)
        return {};
    const QString uuid = tavlocore::TXMindmapLayout::defaultStyleUUID();
    return uuid.isEmpty() ? QStringList() : QStringList{uuid};
}

void setTitleOfCell(controls::CollectionViewItemBase* cell, const QString& title, bool isDefault)
{
    QLabel* field = cell->textField();
    if (!field)
        return;
    // Titles are user text. As plain text, a title such as "<b>Plan</b>" shows its characters
    // instead of being read as markup.
    field->setTextFormat(Qt::PlainText);
    QFont font = field->font();
    // Set for both cases, not just switched on, so a cell that showed the default item before
    // loses its italics when it shows another.
    font.setItalic(isDefault);
    field->setFont(font);
    if (isDefault)
        field->setAlignment(Qt::AlignHCenter | (field->alignment() & Qt::AlignVertical_Mask));
    // The alignment change above keeps the vertical part of the field's alignment and replaces the
    // horizontal one.
    field->setText(title);
}

} // namespace

// Creates the state on first use. Const methods cannot call this; they read m_gridState directly
// and take null to mean that no drawings are held and no renders are pending.
GalleryGridState& GalleryController::gridState()
{
    if (!m_gridState)
        m_gridState = std::make_shared<GalleryGridState>();
    return *m_gridState;
}

int GalleryController::galleryPreviewRendersInFlight() const
{
    // Counts assets from the moment they are queued, so those still waiting for their turn in
    // startPreviewRendersLater are included along with those the worker already has.
    return m_gridState ? int(m_gridState->previewRenders.size()) : 0;
}

// Order and titles

int GalleryController::compareGalleryTitles(const QString& first, const QString& second)
{
    // Builds two fresh keys on each call, which suits a single comparison. For a whole list,
    // sortedGalleryAssets builds each key once.
    return compareKeyedTitles(titleSortKey(first), first, titleSortKey(second), second);
}

// Null assets are dropped, so the result can be shorter than the input and callers may dereference
// every entry. A sort method other than the date one sorts by title.
TXAssetList GalleryController::sortedGalleryAssets(TXAssetList assets, int sortMethod)
{
    // Keys made once each: a collator compare per pair would redo the
    // normalisation n log n times.
    struct Keyed {
        TXAssetPointer asset;
        QByteArray key;
        QDateTime added;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(assets.size()));
    for (const TXAssetPointer& asset : std::as_const(assets))
        if (asset)
            keyed.push_back({asset, titleSortKey(asset->title()), asset->addedDate()});
    const bool byDate = sortMethod == kSortByDateAdded;
    std::stable_sort(keyed.begin(), keyed.end(), [byDate](const Keyed& first, const Keyed& second) {
        // Assets added at the same moment fall through to the title comparison, so a batch
        // imported together still shows in title order.
        if (byDate && first.added != second.added) {
            // Undated assets count as the oldest.
            if (first.added.isValid() != second.added.isValid())
                return first.added.isValid();
            // Newest first: an asset added on 3 May stands before one added on 1 May.
            return first.added > second.added;
        }
        // The keyed assets stay alive in the vector until the sort is over, so their titles can be
        // read here for the tie-break.
        return compareKeyedTitles(first.key, first.asset->title(), second.key, second.asset->title()) < 0;
    });
    TXAssetList sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (Keyed& entry : keyed)
        sorted.append(std::move(entry.asset));
    return sorted;
}

QString GalleryController::galleryItemTitle(const QString& title, int figureCount, bool showingIdeaSpaces)
{
    // A stencil "Desk" with three figures reads "Desk (3)". One figure, or a count of 0 because no
    // drawing was found, leaves the title bare, and templates show no count at all.
    if (showingIdeaSpaces || figureCount < 2)
        return title;
    return QStringLiteral("%1 (%2)").arg(title).arg(figureCount);
}

// Building the items

void GalleryController::reloadImageBrowser()
{
    // Rebuilds m_galleryAllDataItems from the source list selection, or from the drilled stencil.
    // The cells are served from m_galleryDataItems, which this method leaves alone; both ways out
    // go through applySearchFilter once the full list is ready.
    GalleryGridState& state = gridState();
    m_galleryAllDataItems = GalleryDataItemList();
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    QAbstractButton* drillDownButton = host ? host->drillDownButton() : nullptr;
    const bool creatingProject = (m_onCompletionOptions & GalleryCompletionCreateProject) != 0;

    // While a project is being created there is no drill-down: a set m_drillDownAsset is ignored
    // and the button's text is left as it was.
    if (!creatingProject) {
        if (m_drillDownAsset) {
            if (drillDownButton)
                drillDownButton->setText(localizedString("Back Up"));
            tavlocore::TXOrganizerItemManager* organizer = organizerOfAsset(m_drillDownAsset);
            const auto drawing = organizer ? organizer->weakDrawingWithAsset(m_drillDownAsset) : nullptr;
            if (drawing) {
                // Holds a share of the drawing beyond this call. This path adds to the map instead
                // of replacing it, so the drawings of the group one came from are still held when
                // going back up.
                state.drawings.insert(m_drillDownAsset->uuid(), drawing);
                for (const auto& figure : drawing->figures()) {
                    auto item = std::make_shared<GalleryStencilDrillDownFigureDataItem>();
                    item->uuid = figure->uuid();
                    item->figure = figure;
                    // Each figure is exported by itself, with the others left out, and the first
                    // PDF page becomes its picture. This runs on the calling thread, so a stencil
                    // with many figures costs that many exports per reload.
                    item->image = tavlocore::imageOfFirstPDFPage(drawing->exportPDFWithFiguresWithRect({figure}, {}),
                                                                 2.0);
                    m_galleryAllDataItems.append(item);
                }
            }
            // Runs even when no drawing was found; the grid then shows an empty stencil instead of
            // keeping the items of the group before.
            applySearchFilter();
            return;
        }
        if (drillDownButton)
            drillDownButton->setText(localizedString("Drill Down"));
    }

    // All three describe the same selected row and are read together before any branch uses them.
    // The key decides the kind of item, the repository where it comes from, and the value holds
    // the tag if the row is one.
    const QString repository = selectedRepositoryInSourceList();
    const QString key = selectedKeyInSourceList();
    const QVariant value = selectedValueInSourceList();
    ProjectController* hostProject = host ? host->projectController() : nullptr;

    if (key.contains(kStylesKeyMarker)) {
        QStringList firstUUIDs;
        // A preferred first style is asked for just in a bundled repository, and just while the
        // gallery is filtered to collection figures with a given layout. In the user's own
        // repositories the stored order stands.
        if (!repository.isEmpty() && repository != mastersTitle() && repositories().isBundledRepository(repository)
            && m_galleryFilterFigureClass.name == kCollectionFigureClassName && m_galleryFilterLayoutClass)
            firstUUIDs = firstStyleUUIDsForLayout(m_galleryFilterLayoutClass);
        QString styleRepository = repository;
        // For the masters the selected name is a title and not a place where styles are kept, so
        // it is swapped for the host project's style repository. With no project the name becomes
        // empty and the style list stays empty.
        if (repository == mastersTitle())
            styleRepository = hostProject && hostProject->project()
                                  ? tavlocore::TXStyleManager::respositoryPathForProject(*hostProject->project())
                                  : QString();
        if (!styleRepository.isEmpty()) {
            tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
            const tavlocore::TXStylePackages packages =
                styles.stylePackagesForRepositoryForGroup(styleRepository, m_keyForStyleGroup);
            const QStringList order = styles.sortedStyleUUIDsForPackagesInRepositoryForGroupFirstUUIDs(
                packages, styleRepository, m_keyForStyleGroup, firstUUIDs);
            // One sample serves every style in the loop, so the pictures differ by style alone.
            const auto sample = stylePreviewTemplate();
            m_galleryAllDataItems.reserve(order.size());
            for (const QString& uuid : order) {
                const auto found = packages.constFind(uuid);
                // The order may name a style that has no package in this repository; it is skipped
                // and leaves no empty cell.
                if (found == packages.cend())
                    continue;
                auto item = std::make_shared<GalleryStyleDataItem>();
                item->uuid = uuid;
                item->title = tavlocore::TXStyleManager::nameFromStylePackage(*found);
                item->stylePackage = *found;
                item->style = tavlocore::TXStyleManager::styleFromStylePackage(*found);
                // Takes the picture from the cache by style and sample.
                // collectionViewWillDisplayItemForRepresentedObjectAtIndexPath calls
                // requestImageForStyleDataItem when the cell is about to appear, so the reload
                // doesn't issue a request for every style.
                item->image = cachedImageForStyleUUIDForStyleableObject(uuid, sample.get());
                m_galleryAllDataItems.append(item);
            }
        }
    } else if (key.contains(kTemplatesKeyMarker)) {
        const auto project = ideaSpaceTemplateOrStencilProjectForRepository(repository);
        const auto library = project ? project->assetLibrary() : nullptr;
        GalleryAssetLibraryCache::TagFilter tagFilter;
        bool collectionSelected = false;
        // Three cases: the untagged marker, a tag marker with a tag as the row's value, and
        // neither. A tag marker whose value is not a tag leaves the filter at its default and
        // doesn't count as a selected collection.
        if (key.contains(kUntaggedKeyMarker)) {
            tagFilter = GalleryAssetLibraryCache::untagged();
        } else if (key.contains(kTagKeyMarker)) {
            if (const auto tag = value.value<tavlocore::TXAssetTagPointer>()) {
                tagFilter = GalleryAssetLibraryCache::tagged(tag->uuid());
                collectionSelected = true;
            }
        }
        const TXAssetList assets = sortedGalleryAssets(
            GalleryAssetLibraryCache::sharedGalleryCache().ideaspaceAssetsInLibrary(
                library, hostProject, masterAsset(), tagFilter, m_galleryFilterFigureClass,
                m_galleryFilterLayoutClass, m_galleryDisallowedFigureClass),
            sortMethod());

        if (m_showingIdeaSpaces && creatingProject)
            if (QAbstractButton* themeButton = host ? host->chooseAsMastersThemeButton() : nullptr)
                themeButton->setEnabled(collectionSelected && !assets.isEmpty());

        // A new map is filled while the old one is still consulted. Swapping it in afterwards lets
        // go of the drawings of stencils that are no longer listed.
        QHash<QString, std::shared_ptr<tavlocore::TXBaseDrawing>> held;
        TXAssetList awaitingPreviews;
        m_galleryAllDataItems.reserve(assets.size());
        for (const TXAssetPointer& asset : assets) {
            auto item = std::make_shared<GalleryTemplateOrStencilDataItem>();
            item->uuid = asset->uuid();
            item->asset = asset;
            item->image = asset->previewImage();
            // Missing pictures are just noted here. The item goes into the list with a null image,
            // and previewRenderEnded fills it in when the render is done.
            if (item->image.isNull())
                awaitingPreviews.append(asset);
            const auto assetLibrary = asset->library();
            item->subtitle = subtitleOfAsset(*asset, assetLibrary.get());
            int figureCount = 0;
            // Only stencils name their figure count; templates need no drawing here.
            if (!m_showingIdeaSpaces) {
                // The drawing held from the last reload comes first; the organizer is asked just
                // for stencils that are new to the list.
                std::shared_ptr<tavlocore::TXBaseDrawing> drawing = state.drawings.value(asset->uuid());
                if (!drawing)
                    if (tavlocore::TXOrganizerItemManager* organizer = organizerOfAsset(asset))
                        drawing = organizer->weakDrawingWithAsset(asset);
                if (drawing) {
                    held.insert(asset->uuid(), drawing);
                    figureCount = int(drawing->figures().size());
                }
            }
            item->title = galleryItemTitle(asset->title(), figureCount, m_showingIdeaSpaces);
            m_galleryAllDataItems.append(item);
        }
        // Must follow the loop, which still reads the old map. When templates are shown nothing
        // was put in, so this also empties the map.
        state.drawings = std::move(held);
        renderMissingPreviewsLater(awaitingPreviews);
    }
    applySearchFilter();
}

// Marks each asset before any render starts, so a reload that comes while renders are pending
// doesn't ask for the same picture twice. A uuid leaves the set through previewRenderEnded, so
// each asset passed on must reach that method.
void GalleryController::renderMissingPreviewsLater(const TXAssetList& assets)
{
    if (assets.isEmpty())
        return;
    GalleryGridState& state = gridState();
    TXAssetList wanted;
    for (const TXAssetPointer& asset : assets)
        if (!state.previewRenders.contains(asset->uuid())) {
            state.previewRenders.insert(asset->uuid());
            wanted.append(asset);
        }
    startPreviewRendersLater(wanted);
}

// Works through the list in batches, each on its own turn of the main queue, and queues the rest
// at the end of a batch. With 20 assets the batches are 8, 8 and 4; the next call gets an empty
// list and stops.
void GalleryController::startPreviewRendersLater(const TXAssetList& assets)
{
    if (assets.isEmpty())
        return;
    // Never inside the reload, and a few a turn: each request reads its
    // drawing on this thread before the worker draws it.
    static constexpr qsizetype kRendersStartedPerTurn = 8;
    // The controller can be gone before the queued block or the worker's callback runs, so both
    // hold a guarded pointer and test it first.
    QPointer<GalleryController> self(this);
    platform::RunLoop::main().performOnMainQueue([self, assets] {
        if (!self)
            return;
        for (qsizetype n = 0; n < std::min(assets.size(), kRendersStartedPerTurn); ++n) {
            const TXAssetPointer& asset = assets[n];
            const auto library = asset->library();
            const auto project = library ? library->project() : nullptr;
            // A read-only project keeps no picture drawn for it.
            if (!project || project->isReadOnly() || !asset->previewImage().isNull()) {
                self->previewRenderEnded(asset);
                continue;
            }
            // The asset pointer is captured by value so the callback can still name the asset when
            // it runs, whatever the grid shows by then.
            PreviewRenderWorker::shared().generatePreviewForAsset(asset, project, false, [self, asset] {
                if (self)
                    self->previewRenderEnded(asset);
            });
        }
        // Runs after the loop even if every asset in this batch was skipped, otherwise the
        // remaining ones would stay marked as pending.
        self->startPreviewRendersLater(assets.mid(kRendersStartedPerTurn));
    });
}

void GalleryController::previewRenderEnded(const TXAssetPointer& asset)
{
    // Unmarked before the picture is looked at, so an asset whose render gave nothing can be asked
    // for again by a later reload.
    gridState().previewRenders.remove(asset->uuid());
    const QImage image = asset->previewImage();
    if (image.isNull())
        return;
    // Goes through the full list, not the shown one, so an item hidden by the search filter has
    // its picture when it comes back.
    for (const GalleryDataItemPointer& item : std::as_const(m_galleryAllDataItems))
        if (auto* shown = dynamic_cast<GalleryTemplateOrStencilDataItem*>(item.get()); shown && shown->asset == asset)
            shown->image = image;
    if (!m_galleryCollectionView)
        return;
    controls::IndexPathSet paths;
    // Just the visible cells are reloaded. The others read the item's image when they are about to
    // be displayed.
    for (const controls::IndexPath& path : m_galleryCollectionView->indexPathsForVisibleItems())
        if (path.item >= 0 && path.item < m_galleryDataItems.size())
            if (auto* shown = dynamic_cast<GalleryTemplateOrStencilDataItem*>(m_galleryDataItems[path.item].get());
                shown && shown->asset == asset)
                paths.insert(path);
    if (!paths.empty())
        m_galleryCollectionView->reloadItemsAtIndexPaths(paths);
}

// Selection and buttons

GalleryDataItemPointer GalleryController::shownGalleryItemAt(int index) const
{
    // Gives null for an index outside the list, which lets callers pass paths from the view
    // without checking them against the current items.
    return index >= 0 && index < m_galleryDataItems.size() ? m_galleryDataItems[index] : nullptr;
}

GalleryDataItemList GalleryController::galleryItemsAt(const controls::IndexPathSet& paths) const
{
    // Paths that no longer match an item are left out, so the result can be shorter than the set.
    // Code that needs to know whether there is something to act on should test this list and not
    // the paths.
    GalleryDataItemList items;
    for (const controls::IndexPath& path : paths)
        if (GalleryDataItemPointer item = shownGalleryItemAt(path.item))
            items.append(item);
    return items;
}

void GalleryController::selectGalleryItemWithUUID(const QString& uuid)
{
    if (!m_galleryCollectionView)
        return;
    int found = -1;
    for (int n = 0; n < m_galleryDataItems.size(); ++n)
        if (m_galleryDataItems[n]->uuid == uuid) {
            found = n;
            break;
        }
    // When the gallery is open for inserting, the first item stands in for a uuid that isn't
    // shown, so there is something to choose right away. In other modes an unknown uuid clears the
    // selection.
    if (found < 0 && (m_onCompletionOptions & GalleryCompletionInsert) && !m_galleryDataItems.isEmpty())
        found = 0;
    if (found >= 0) {
        const controls::IndexPathSet paths{controls::IndexPath{0, found}};
        m_galleryCollectionView->setSelectionIndexPaths(paths);
        m_galleryCollectionView->scrollToItemsAtIndexPathsScrollPosition(
            paths, controls::CollectionViewScrollPosition::CenteredVertically);
    } else {
        m_galleryCollectionView->deselectAll(nullptr);
    }
    refreshChooseButton();
}

void GalleryController::refreshChooseButton()
{
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    QAbstractButton* chooseButton = host ? host->chooseButton() : nullptr;
    if (!chooseButton || !m_galleryCollectionView)
        return;
    const size_t selected = m_galleryCollectionView->selectionIndexPaths().size();
    // A grid that allows multiple selection accepts one or more items, any other grid exactly one.
    chooseButton->setEnabled(m_galleryCollectionView->allowsMultipleSelection() ? selected >= 1 : selected == 1);
}

void GalleryController::refreshButtons()
{
    refreshChooseButton();
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    if (QAbstractButton* drillDownButton = host ? host->drillDownButton() : nullptr; drillDownButton && !m_showingIdeaSpaces)
        drillDownButton->setEnabled(m_drillDownAsset != nullptr || canDrillDownIntoSelection());
}

// Answers for the first selected item, even when several are selected. The item must be a stencil
// whose drawing has at least two figures, as one figure alone would show nothing new.
bool GalleryController::canDrillDownIntoSelection() const
{
    if (m_showingIdeaSpaces || m_drillDownAsset || !m_galleryCollectionView)
        return false;
    const controls::IndexPathSet selection = m_galleryCollectionView->selectionIndexPaths();
    if (selection.empty())
        return false;
    const GalleryDataItemPointer item = shownGalleryItemAt(selection.begin()->item);
    const auto* stencil = dynamic_cast<const GalleryTemplateOrStencilDataItem*>(item.get());
    if (!stencil || !stencil->asset)
        return false;
    // Looks in the held drawings first and asks the organizer just when the stencil isn't there.
    // This runs on each selection change, so the shortcut counts.
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing =
        m_gridState ? m_gridState->drawings.value(stencil->asset->uuid()) : nullptr;
    if (!drawing)
        if (tavlocore::TXOrganizerItemManager* organizer = organizerOfAsset(stencil->asset))
            drawing = organizer->weakDrawingWithAsset(stencil->asset);
    return drawing && drawing->figures().size() >= 2;
}

void GalleryController::collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* view,
                                                                 const controls::IndexPathSet&)
{
    if (view != m_galleryCollectionView)
        return;
    // The targets of an earlier context menu are out of date once the user selects something. They
    // go before the buttons are refreshed and before a click can apply a style.
    m_contextMenuIndexPaths.clear();
    refreshButtons();
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    // Without a Choose button one click applies the style.
    if ((m_onCompletionOptions & GalleryCompletionApplyStyle) && host && !host->chooseButton())
        choose(nullptr);
}

void GalleryController::collectionViewDidDeselectItemsAtIndexPaths(controls::CollectionView* view,
                                                                   const controls::IndexPathSet&)
{
    if (view != m_galleryCollectionView)
        return;
    // As with selecting, old context menu targets must not outlive a change of selection.
    m_contextMenuIndexPaths.clear();
    refreshButtons();
}

// The grid's source and delegate

int GalleryController::collectionViewNumberOfItemsInSection(controls::CollectionView* view, int)
{
    // The controller answers just for its own grid; any other view is told it has no items.
    return view == m_galleryCollectionView ? int(m_galleryDataItems.size()) : 0;
}

controls::CollectionViewItemBase* GalleryController::collectionViewItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* view, const controls::IndexPath& path)
{
    const GalleryDataItemPointer data = view == m_galleryCollectionView ? shownGalleryItemAt(path.item) : nullptr;
    if (!data)
        return nullptr;
    // The test order doesn't matter as long as the item types don't derive from one another. What
    // is neither a template or stencil nor a style gets the image cell, which has no use for a
    // title.
    const QString& identifier = dynamic_cast<GalleryTemplateOrStencilDataItem*>(data.get()) ? kSubtitledItemIdentifier
                                : dynamic_cast<GalleryStyleDataItem*>(data.get())          ? kTitledItemIdentifier
                                                                                           : kImageItemIdentifier;
    controls::CollectionViewItemBase* item = view->makeItemWithIdentifierForIndexPath(identifier, path);
    // The represented object holds the shared pointer, so the data stays alive with the cell even
    // after a reload has replaced the list.
    if (item)
        item->setRepresentedObject(QVariant::fromValue(data));
    return item;
}

// Gives the uuid of the host project's default style or template, for the journal when that is
// active and for the root otherwise. It is empty without a host, project or organizer.
QString GalleryController::defaultGalleryItemUUID() const
{
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    ProjectController* controller = host ? host->projectController() : nullptr;
    const auto project = controller ? controller->project() : nullptr;
    tavlocore::TXOrganizerItemManager* organizer = project ? project->organizerItemManager() : nullptr;
    if (!organizer)
        return {};
    // The call also reports which of the two kinds the default is. That isn't needed here, since
    // callers just compare uuids.
    bool isTemplate = false;
    return organizer->defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(
        controller->isJournalActive() ? organizer->journalAsset() : organizer->rootAsset(), &isTemplate);
}

void GalleryController::collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* view, controls::CollectionViewItemBase* cell, const controls::IndexPath& path)
{
    const GalleryDataItemPointer data = view == m_galleryCollectionView ? shownGalleryItemAt(path.item) : nullptr;
    if (!data || !cell)
        return;
    if (auto* style = dynamic_cast<GalleryStyleDataItem*>(data.get())) {
        // The request goes ahead of reading the image, so a picture it puts into the item at once
        // already appears in this pass.
        requestImageForStyleDataItem(std::static_pointer_cast<GalleryStyleDataItem>(data));
        if (controls::ImageView* image = cell->imageView())
            image->setImage(style->image);
        // The test for an empty uuid comes first because the default uuid is empty too when there
        // is no project; without it, an item with no uuid would be marked as the default.
        setTitleOfCell(cell, style->title, !style->uuid.isEmpty() && style->uuid == defaultGalleryItemUUID());
        return;
    }
    // Figures of a drilled stencil are finished after this step: they show a picture and no title.
    if (controls::ImageView* image = cell->imageView())
        image->setImage(data->image);
    if (auto* item = dynamic_cast<GalleryTemplateOrStencilDataItem*>(data.get())) {
        setTitleOfCell(cell, item->title, !item->uuid.isEmpty() && item->uuid == defaultGalleryItemUUID());
        if (auto* subtitled = qobject_cast<controls::CollectionViewSubtitledItem*>(cell))
            if (QLabel* subtitle = subtitled->subtitleTextField()) {
                subtitle->setTextFormat(Qt::PlainText);
                // Set even when empty, so a cell used again doesn't keep the collections of the
                // item it showed before.
                subtitle->setText(item->subtitle);
            }
    }
}

// Keys and clicks

bool GalleryController::collectionViewHandledKeyDown(controls::CollectionView* view, QKeyEvent* event)
{
    if (view != m_galleryCollectionView || !event)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Settings are saved while the window is still open; closing comes after.
        saveSettings();
        if (EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate())
            host->closeWindow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(nullptr);
        return true;
    default:
        break;
    }
    // Deletion is recognised by the character, not by the Qt key, so that backspace and forward
    // delete are caught in each of the forms they arrive in.
    const std::optional<char32_t> character = controls::firstCharacterIgnoringModifiers(*event);
    if (character
        && (*character == controls::BackspaceControlCharacter || *character == controls::BackspaceCharacter
            || *character == controls::DeleteFunctionKey || *character == controls::DeleteCharFunctionKey)) {
        deleteSelectedItems();
        return true;
    }
    // False tells the view that the key was not used here.
    return false;
}

void GalleryController::collectionViewDidDoubleClick(controls::CollectionView* view)
{
    if (view != m_galleryCollectionView)
        return;
    // Inside a drilled stencil canDrillDownIntoSelection is false, so a double click there chooses
    // the figure.
    if (canDrillDownIntoSelection())
        drillDown(nullptr);
    else
        choose(nullptr);
}

// The context menu

QMenu* GalleryController::collectionViewMenuForEvent(controls::CollectionView* view, const QMouseEvent& event)
{
    if (view != m_galleryCollectionView)
        return nullptr;
    // Records what was clicked before the menu is built, because the menu's titles and check marks
    // depend on the targets. A click between items leaves the set empty, and clearing first drops
    // what an earlier menu left.
    const std::optional<controls::IndexPath> path = view->indexPathForItemAtPoint(event.position().toPoint());
    m_contextMenuIndexPaths.clear();
    if (path && shownGalleryItemAt(path->item))
        m_contextMenuIndexPaths.insert(*path);
    return collectionViewCustomMenuForEvent(view, event);
}

QMenu* GalleryController::collectionViewCustomMenuForEvent(controls::CollectionView* view, const QMouseEvent&)
{
    if (view != m_galleryCollectionView)
        return nullptr;
    const QString key = selectedKeyInSourceList();
    const QString repository = selectedRepositoryInSourceList();
    const bool editable = isEditable(repository);
    const bool masters = repository == mastersTitle();
    const bool creatingProject = (m_onCompletionOptions & GalleryCompletionCreateProject) != 0;
    // The targets are worked out once, so check marks, titles and the single-item entries below
    // all describe the same items.
    const GalleryDataItemList targets = galleryItemsAt(galleryActionIndexPaths());
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    ProjectController* controller = host ? host->projectController() : nullptr;
    const bool journal = controller && controller->isJournalActive();

    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("galleryItemMenu"));
    // Actions go by name to this controller. The name must match the one in itemActions for
    // validateMenuItem to disable the entry when there are no targets.
    const auto add = [this, menu](const QString& title, const char* action) {
        return platform::addItemWithTitleActionTarget(menu, title, QLatin1String(action), this);
    };
    // Adds a line just when something stands above it, so a menu whose first group is left out
    // doesn't open with a separator.
    const auto separateIfAny = [menu] {
        if (!menu->isEmpty())
            platform::addSeparatorItem(menu);
    };

    if (key.contains(kTemplatesKeyMarker)) {
        // A drilled stencil offers nothing but editing. In a repository that can't be edited the
        // menu stays empty and is discarded further down.
        if (m_drillDownAsset) {
            if (editable)
                add(localizedString("Edit Stencil"), "editTemplate:");
        } else {
            if (editable) {
                const auto project = ideaSpaceTemplateOrStencilProjectForRepository(repository);
                const auto library = project ? project->assetLibrary() : nullptr;
                const tavlocore::TXAssetTagList collections =
                    library ? library->tagsWithValueForCustomKey(true, tavlocore::kTXAssetTagCollectionKey)
                            : tavlocore::TXAssetTagList();
                for (const tavlocore::TXAssetTagPointer& tag : collections) {
                    // A collection is checked just when all targets belong to it. With three
                    // targets, two of them in "Work", it shows unchecked, and choosing it puts all
                    // three in. With no targets it is unchecked as well.
                    bool all = !targets.isEmpty();
                    for (const GalleryDataItemPointer& target : targets) {
                        const auto* item = dynamic_cast<const GalleryTemplateOrStencilDataItem*>(target.get());
                        if (!item || !item->asset || !item->asset->isAssociatedWithTagUUID(tag->uuid())) {
                            all = false;
                            break;
                        }
                    }
                    platform::addItemWithTitleActionTargetRepresentedObject(
                        menu, tag->name(), QStringLiteral("takeTemplateTagSelectionFrom:"), this,
                        QVariant::fromValue(tag))
                        ->setState(all ? platform::ControlStateValueOn : platform::ControlStateValueOff);
                }
            }
            separateIfAny();
            if (!masters && !creatingProject)
                add(localizedString("Copy to Masters"), "copySelectionToMasters:");
            if (!isPersonal(repository))
                add(localizedString("Copy to Personal"), "copySelectionToPersonal:");
            // There can be one default, so the entry appears for a single target.
            if (m_showingIdeaSpaces && targets.size() == 1) {
                separateIfAny();
                add(journal ? localizedString("Set as Default Journal Template")
                            : localizedString("Set as Default Idea Space Template"),
                    "setDefaultIdeaSpace:");
            }
            if (editable)
                add(m_showingIdeaSpaces ? localizedString("Edit Template") : localizedString("Edit Stencil"),
                    "editTemplate:");
            separateIfAny();
            // An unknown stored method counts as sorting by title, as it does in
            // sortedGalleryAssets, so one of the two entries is always checked.
            const int method = sortMethod() == kSortByDateAdded ? kSortByDateAdded : kSortByTitle;
            platform::addItemWithTitleActionTargetTagRepresentedObject(menu, localizedString("Sort by Title"),
                                                                       QStringLiteral("setSortMethod:"), this,
                                                                       kSortByTitle, {})
                ->setState(method == kSortByTitle ? platform::ControlStateValueOn : platform::ControlStateValueOff);
            platform::addItemWithTitleActionTargetTagRepresentedObject(menu, localizedString("Sort by Date Added"),
                                                                       QStringLiteral("setSortMethod:"), this,
                                                                       kSortByDateAdded, {})
                ->setState(method == kSortByDateAdded ? platform::ControlStateValueOn
                                                      : platform::ControlStateValueOff);
            if (editable) {
                separateIfAny();
                add(localizedString("Send to Friend"), "sendTemplateToFriend:");
                add(localizedString("Send to Quenfar"), "sendTemplateToQuenfar:");
                platform::addSeparatorItem(menu);
                add(m_showingIdeaSpaces ? localizedString("Delete Template") : localizedString("Delete Stencil"),
                    "deleteSelectedItems:");
            }
        }
    } else if (key.contains(kStylesKeyMarker)) {
        if (!masters && !creatingProject)
            add(localizedString("Copy to Masters"), "copySelectionToMasters:");
        if (!isPersonal(repository))
            add(localizedString("Copy to Personal"), "copySelectionToPersonal:");
        if (m_showingIdeaSpaces && targets.size() == 1) {
            separateIfAny();
            add(journal ? localizedString("Set as Default Journal Style")
                        : localizedString("Set as Default Idea Space Style"),
                "setDefaultIdeaSpace:");
        }
        if (editable) {
            separateIfAny();
            add(localizedString("Send to Friend"), "sendStyleToFriend:");
            add(localizedString("Send to Quenfar"), "sendStyleToQuenfar:");
            platform::addSeparatorItem(menu);
            // Set just for a single target. It decides whether a rename entry appears and whether
            // the delete entry speaks of one style or several.
            const auto* style =
                targets.size() == 1 ? dynamic_cast<const GalleryStyleDataItem*>(targets.first().get()) : nullptr;
            if (style)
                add(style->title.isEmpty() ? localizedString("Rename Style…")
                                           : localizedFormat("Rename “%@” Style…", {style->title}),
                    "renameStyle:");
            // Three wordings: "Delete Styles…" when there isn't exactly one style, "Delete Style…"
            // for one without a title, and Delete “Ocean” Style… for one titled Ocean.
            add(!style                  ? localizedString("Delete Styles…")
                : style->title.isEmpty() ? localizedString("Delete Style…")
                                         : localizedFormat("Delete “%@” Style…", {style->title}),
                "deleteSelectedItems:");
        }
    }

    // Tested before the zoom slider goes in. Afterwards the menu would not be empty, and a menu
    // with nothing but a slider would open.
    if (menu->isEmpty()) {
        delete menu;
        return nullptr;
    }
    appendGalleryZoomSliderMenuItemToMenu(menu);
    // Built for this click; the chosen item has run when it goes.
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { menuDidClose(menu); });
    // aboutToHide can come before the chosen action is triggered. deleteLater leaves the menu and
    // its items alive until control is back in the event loop.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    ++gridState().menuGeneration;
    return menu;
}

void GalleryController::menuDidClose(QMenu*)
{
    // On the next turn: the chosen item's action still needs its targets.
    QPointer<GalleryController> self(this);
    // The number is taken when the menu closes. If it is 4 and another menu opens before the
    // queued block runs, the state says 5 and the block leaves the new menu's targets in place.
    const quint64 generation = gridState().menuGeneration;
    platform::RunLoop::main().performOnMainQueue([self, generation] {
        if (self && self->gridState().menuGeneration == generation)
            self->m_contextMenuIndexPaths.clear();
    });
}

bool GalleryController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    // Paths alone are not enough: the list may have shrunk since they were recorded, so at least
    // one must still lead to an item. Actions that need no target, such as setSortMethod:, stay
    // enabled.
    if (itemActions().contains(item->action()))
        return !galleryActionIndexPaths().empty() && !galleryItemsAt(galleryActionIndexPaths()).isEmpty();
    return true;
}

void GalleryController::appendGalleryZoomSliderMenuItemToMenu(QMenu* menu)
{
    if (!menu || !m_galleryCollectionView)
        return;
    platform::addSeparatorItem(menu);
    // The action is a child of the menu and takes over the holder widget through setDefaultWidget,
    // so the slider goes when the menu is deleted.
    auto* zoom = new QWidgetAction(menu);
    zoom->setEnabled(true);
    auto* holder = new QWidget;
    holder->setFixedSize(192, 26);
    auto* slider = new QSlider(Qt::Horizontal, holder);
    slider->setObjectName(QStringLiteral("galleryZoomSlider"));
    slider->setAttribute(Qt::WA_MacSmallSize);
    slider->setGeometry(12, 3, 168, 20);
    // The range comes before the value, because a slider limits a new value to the range it has at
    // that moment.
    slider->setRange(int(std::lround(m_galleryCollectionView->minZoomFactor() * kSliderUnitsPerFactor)),
                     int(std::lround(m_galleryCollectionView->maxZoomFactor() * kSliderUnitsPerFactor)));
    // A factor outside the bounds shows at the nearer end.
    slider->setValue(int(std::lround(m_galleryCollectionView->zoomFactor() * kSliderUnitsPerFactor)));
    // Connected after the value is set, so opening the menu doesn't write a rounded factor back: a
    // zoom of 1.234 shows as 123 and stays 1.234 until the slider is moved.
    connect(slider, &QSlider::valueChanged, this, [this, slider] { takeGalleryZoomFrom(slider); });
    zoom->setDefaultWidget(holder);
    menu->addAction(zoom);
}

void GalleryController::takeGalleryZoomFrom(QObject* sender)
{
    auto* slider = qobject_cast<QAbstractSlider*>(sender);
    if (!slider || !m_galleryCollectionView)
        return;
    // Rounding to whole units can step over a bound. A minimum of 0.333 gives slider position 33,
    // which reads back as 0.33 and is raised to 0.333 here.
    const double factor = std::clamp(slider->value() / kSliderUnitsPerFactor, m_galleryCollectionView->minZoomFactor(),
                                     m_galleryCollectionView->maxZoomFactor());
    m_galleryCollectionView->setZoomFactor(factor);
}

void GalleryController::takeTemplateTagSelectionFrom(QObject* sender)
{
    auto* menuItem = qobject_cast<platform::MenuItem*>(sender);
    const tavlocore::TXAssetTagPointer tag =
        menuItem ? menuItem->representedObject().value<tavlocore::TXAssetTagPointer>() : nullptr;
    // Called ahead of the early returns, so it runs whichever way the action ends.
    const GalleryDataItemList targets = consumeGalleryActionItems();
    if (!tag)
        return;
    const auto project = ideaSpaceTemplateOrStencilProjectForRepository(selectedRepositoryInSourceList());
    const auto library = project ? project->assetLibrary() : nullptr;
    if (!library)
        return;
    // The check mark shown in the menu decides one direction for all targets: checked takes every
    // one out of the collection, unchecked puts every one in. Items that already belong are not
    // toggled one by one.
    const bool wasChecked = menuItem->state() == platform::ControlStateValueOn;
    for (const GalleryDataItemPointer& target : targets) {
        const auto* item = dynamic_cast<const GalleryTemplateOrStencilDataItem*>(target.get());
        if (!item || !item->asset)
            continue;
        if (wasChecked) {
            library->disassociateAssetWithTag(item->asset, tag);
        } else if (library->addTagReplaceExistingWithSameName(tag, true)) {
            library->associateAssetWithTag(item->asset, tag);
        }
    }
    // Remembered by uuid, since the reload rebuilds the items and their positions can change. This
    // must come before the reload below.
    QStringList selected;
    if (m_galleryCollectionView)
        for (const GalleryDataItemPointer& item : galleryItemsAt(m_galleryCollectionView->selectionIndexPaths()))
            selected << item->uuid;
    // The settings are saved before the source list is rebuilt and restored after the items are,
    // so that the restore has both to work with.
    saveSettings();
    reloadSourceList();
    reloadImageBrowser();
    restoreSettings();
    // The restore picks the first item when it has none of its own to show;
    // the user's selection is what comes back instead.
    if (!m_galleryCollectionView || selected.isEmpty())
        return;
    controls::IndexPathSet paths;
    for (int n = 0; n < m_galleryDataItems.size(); ++n)
        if (selected.contains(m_galleryDataItems[n]->uuid))
            paths.insert(controls::IndexPath{0, n});
    // An asset just taken out of the collection on display is no longer listed. If none of the
    // selected ones remain, the selection made by the restore stands.
    if (paths.empty())
        return;
    m_galleryCollectionView->setSelectionIndexPaths(paths);
    refreshButtons();
}

// Drags out

bool GalleryController::collectionViewCanDragItemsAtIndexPathsWithEvent(controls::CollectionView*,
                                                                        const controls::IndexPathSet&,
                                                                        const QMouseEvent&)
{
    // Any path may start a drag. One without an item is turned away later, when the pasteboard
    // writer returns null.
    return true;
}

QMimeData* GalleryController::collectionViewPasteboardWriterForItemAtIndexPath(controls::CollectionView* view,
                                                                               const controls::IndexPath& path)
{
    const GalleryDataItemPointer dragged = view == m_galleryCollectionView ? shownGalleryItemAt(path.item) : nullptr;
    if (!dragged)
        return nullptr;
    auto* data = new QMimeData;
    // These three strings go with every drag, whatever the kind of item, and say which item it is
    // and where in the gallery it came from. Figure data is added on top when there is some.
    platform::setPasteboardStringForType(*data, dragged->uuid, kSourceItemUUIDPasteboardType);
    platform::setPasteboardStringForType(*data, selectedRepositoryInSourceList(), kSourceRepositoryPasteboardType);
    platform::setPasteboardStringForType(*data, selectedKeyInSourceList(), kSourceKeyPasteboardType);

    tavlocore::TXFigureList figures;
    std::shared_ptr<tavlocore::TXProject> project;
    TXAssetPointer stencil;
    const controls::IndexPathSet selection = m_galleryCollectionView->selectionIndexPaths();
    if (auto* item = dynamic_cast<GalleryTemplateOrStencilDataItem*>(dragged.get())) {
        // Several templates dragged together carry only what names them.
        if (selection.size() == 1 && item->asset) {
            // If no organizer or drawing is found the figures stay empty, and
            // writeFiguresToPasteboard then adds nothing to the three strings.
            if (tavlocore::TXOrganizerItemManager* organizer = organizerOfAsset(item->asset))
                if (const auto drawing = organizer->weakDrawingWithAsset(item->asset))
                    figures = drawing->figures();
            const auto library = item->asset->library();
            project = library ? library->project() : nullptr;
            stencil = item->asset;
        }
    } else if (dynamic_cast<GalleryStencilDrillDownFigureDataItem*>(dragged.get())) {
        // Takes the figures of the whole selection, not just the dragged one, so several figures
        // of a stencil travel together in one archive.
        for (const GalleryDataItemPointer& selected : galleryItemsAt(selection))
            if (auto* figure = dynamic_cast<GalleryStencilDrillDownFigureDataItem*>(selected.get()); figure && figure->figure)
                figures.push_back(figure->figure);
        // The figures are the drilled stencil's.
        if (!figures.empty() && m_drillDownAsset) {
            const auto library = m_drillDownAsset->library();
            project = library ? library->project() : nullptr;
            stencil = m_drillDownAsset;
        }
    } else if (auto* style = dynamic_cast<GalleryStyleDataItem*>(dragged.get())) {
        writeStyleSampleToPasteboard(*style, *data);
        return data;
    }
    writeFiguresToPasteboard(figures, project, stencil, *data);
    return data;
}

// Packs the figures with what their project holds for them and writes the archive. Without
// figures, project or package the data is left untouched, so callers can pass on whatever they
// found.
void GalleryController::writeFiguresToPasteboard(const tavlocore::TXFigureList& figures,
                                                 const std::shared_ptr<tavlocore::TXProject>& project,
                                                 const TXAssetPointer& stencil, QMimeData& data) const
{
    if (figures.empty() || !project)
        return;
    const auto package = tavlocore::TXProjectPackage::packageForProjectContainingFigures(project, figures);
    if (!package)
        return;
    if (const auto library = project->assetLibrary())
        package->filterToExcludeTags(library->collectionTagUUIDs());
    if (const tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
        stencil && organizer && organizer->isMasterStencil(stencil))
        package->setOriginatingMasterAssetUUID(stencil->uuid());
    canvas::FigureArchive archive;
    archive.takePackageContents(package->contents());
    platform::setPasteboardDataForType(data, canvas::FigureArchiveCodec::encode(archive),
                                       canvas::kFigureArchivePasteboardType);
    if (stencil)
        platform::setPasteboardStringForType(data, stencil->uuid(), canvas::kFromStencilAssetUUIDPasteboardType);
}

void GalleryController::writeStyleSampleToPasteboard(const GalleryStyleDataItem& item, QMimeData& data) const
{
    // Idea-space styles have no figure to carry.
    if (!m_galleryFilterFigureClass || !m_galleryFilterFigureClass.make)
        return;
    // The sample needs a project to be packed from, so one is made in memory for this drag and the
    // user's project isn't touched.
    const auto project = tavlocore::TXProject::projectInMemory();
    std::shared_ptr<tavlocore::TXBaseFigure> figure = m_galleryFilterFigureClass.make();
    if (!project || !figure)
        return;
    const auto drawing = tavlocore::TXBaseDrawing::createWithDefaultLayer();
    drawing->setContext(project);
    const auto layer = drawing->topLayer();
    if (!layer)
        return;
    if (m_galleryFilterFigureClass.name == kCollectionFigureClassName) {
        auto* collection = dynamic_cast<tavlocore::TXCollectionFigure*>(figure.get());
        if (!collection)
            return;
        // The layout goes in before the default style and content are set up, so both are made for
        // the filtered layout and not for the figure's own.
        if (m_galleryFilterLayoutClass && m_galleryFilterLayoutClass.make)
            if (auto layout = m_galleryFilterLayoutClass.make())
                collection->setLayout(layout);
        layer->addFigure(figure);
        figure->setupWithDefaultStyle();
        collection->setupWithDefaultContent();
    } else {
        layer->addFigure(figure);
        // An exact type test: a class derived from the text figure doesn't get the sample word, as
        // it would with dynamic_cast.
        if (typeid(*figure) == typeid(tavlocore::TXTextFigure))
            static_cast<tavlocore::TXTextFigure&>(*figure).setActiveText(
                tavlocore::TXAttributedString(localizedString("Text")));
    }
    // Applied last, so the dragged style wins over the defaults set up above.
    figure->setAttributesWithStyleStyleUUID(tavlocore::TXStyleManager::styleFromStylePackage(item.stylePackage),
                                            item.uuid);
    // No stencil is passed, since the figure was made here; the archive then names neither a
    // stencil nor a master.
    writeFiguresToPasteboard({figure}, project, nullptr, data);
}

} // namespace project
