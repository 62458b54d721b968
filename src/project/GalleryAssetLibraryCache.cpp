/*
 * Answers which idea-space assets of a library pass a set of tag, figure and layout filters, and
 * remembers each answer. Entries are kept by library location, and within an entry each filter
 * combination has its own list under a text key. An entry also registers for the library's change
 * notices; any of them drops the entry with all its lists, and the next query starts anew. Since a
 * query can itself cause such a notice, a reference to an entry must not be kept across work on
 * the library.
 */
#include "project/GalleryAssetLibraryCache.h"

#include "project/ProjectController.h"

#include "tavlocore/TXModelContext.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <mutex>

namespace project {

namespace {

const QString kCollectionFigureClassName = QStringLiteral("TXCollectionFigure");

// Whether a stencil's drawing passes the figure filters.
bool drawingPassesFilters(const tavlocore::TXBaseDrawing& drawing, const GalleryFigureClass& figureClass,
                          const GalleryLayoutClass& layoutClass, const GalleryFigureClass& disallowedFigureClass)
{
    // A drawing without figures never passes, whatever the filters are.
    const tavlocore::TXFigureList figures = drawing.figures();
    if (figures.empty())
        return false;
    // Also guards against a null figure, so the dereferences of front() below need this flag to be
    // true.
    const bool oneFigure = figures.size() == 1 && figures.front();
    // Chosen by name: the collection filter wants a drawing with exactly one figure of the wanted
    // kind. For another wanted kind, figureClass is not matched at all and the layout filter is
    // not looked at.
    if (figureClass.name == kCollectionFigureClassName) {
        if (!oneFigure)
            return false;
        const tavlocore::TXBaseFigure& figure = *figures.front();
        // Checked before the wanted kind, so a figure that matches both is kept out.
        if (disallowedFigureClass && disallowedFigureClass.matches(figure))
            return false;
        if (!figureClass.matches(figure))
            return false;
        if (layoutClass) {
            const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(&figure);
            // A figure that is no collection, or one without a layout, fails as soon as a layout
            // is asked for.
            const tavlocore::TXCollectionLayout* layout = collection ? collection->layout() : nullptr;
            if (!layout || !layoutClass.matches(*layout))
                return false;
        }
        return true;
    }
    // Other kinds: only a lone figure of the disallowed kind keeps a stencil out.
    return !(oneFigure && disallowedFigureClass && disallowedFigureClass.matches(*figures.front()));
}

} // namespace

GalleryAssetLibraryCache& GalleryAssetLibraryCache::sharedGalleryCache()
{
    static std::once_flag once;
    static GalleryAssetLibraryCache* shared = nullptr;
    // Lives for the run: libraries' centres may still hold its registrations at exit.
    std::call_once(once, [] { shared = new GalleryAssetLibraryCache; });
    return *shared;
}

GalleryAssetLibraryCache::~GalleryAssetLibraryCache()
{
    // The keys are copied first because dropEntry erases from the map being walked.
    const QStringList locations = m_assetLibraryCache.keys();
    for (const QString& location : locations)
        dropEntry(location);
}

// Turns the filters into one key, with "none" for each part not set. With only the collection
// figure asked for it reads: tag filter=[none]figure filter=[TXCollectionFigure]layout
// filter=[none]disallowed figure filter=[none]. A new filter must be added here too, or queries
// that differ only in it would share a list.
QString GalleryAssetLibraryCache::filterKey(const TagFilter& tagFilter, const GalleryFigureClass& figureClass,
                                            const GalleryLayoutClass& layoutClass,
                                            const GalleryFigureClass& disallowedFigureClass)
{
    QString tag;
    switch (tagFilter.kind) {
    case TagFilter::Kind::Untagged:
        tag = QStringLiteral("untagged");
        break;
    case TagFilter::Kind::Tag:
        tag = tagFilter.uuid;
        break;
    case TagFilter::Kind::None:
        tag = QStringLiteral("none");
        break;
    }
    const auto part = [](const QString& name) { return name.isEmpty() ? QStringLiteral("none") : name; };
    return QStringLiteral("tag filter=[%1]figure filter=[%2]layout filter=[%3]disallowed figure filter=[%4]")
        .arg(tag, part(figureClass.name), part(layoutClass.name), part(disallowedFigureClass.name));
}

GalleryAssetLibraryCache::Entry&
GalleryAssetLibraryCache::entryForLibrary(const std::shared_ptr<tavlocore::TXAssetLibrary>& library)
{
    const QString location = library->location();
    // The location alone is not enough: a library closed and opened again at the same place is
    // another object, and its predecessor's lists and registrations must go before a new entry is
    // made.
    auto found = m_assetLibraryCache.find(location);
    if (found != m_assetLibraryCache.end() && found->library.lock() == library)
        return *found;
    if (found != m_assetLibraryCache.end())
        dropEntry(location);

    Entry entry;
    entry.library = library;
    // Held beside the library because dropEntry needs the way to the centre even when the library
    // object is already gone.
    entry.context = library->context();
    if (platform::NotificationCenter* center = library->notificationCenter()) {
        // One library per centre: any of these, whatever its object, changes this library's lists.
        for (const QString& name : {tavlocore::kTXAssetLibraryAddedAsset, tavlocore::kTXAssetLibraryRemovedAsset,
                                    tavlocore::kTXAssetLibraryRefreshed, tavlocore::kTXAssetLibraryChangedTags,
                                    tavlocore::kTXAssetModified})
            entry.tokens.append(center->addObserver(this, name, nullptr, [this, location](const platform::Notification&) {
                // The callback captures the location and not the entry, which may have been
                // replaced or moved within the map by the time a notice arrives.
                assetLibraryChanged(location);
            }));
    }
    // The reference is good only until the entry is dropped or the map changes.
    return *m_assetLibraryCache.insert(location, std::move(entry));
}

void GalleryAssetLibraryCache::dropEntry(const QString& location)
{
    // An unknown location is no error, so a drop may be asked for twice.
    auto found = m_assetLibraryCache.find(location);
    if (found == m_assetLibraryCache.end())
        return;
    // The centre goes with its context; a gone one holds no registrations to end.
    if (const auto context = found->context.lock())
        if (platform::NotificationCenter* center = context->notificationCenter())
            for (platform::ObserverToken token : std::as_const(found->tokens))
                center->removeObserverToken(token);
    // Erased through the iterator, without reading `location` again: when a notice brought us
    // here, that string belongs to the callback whose registration was just ended.
    m_assetLibraryCache.erase(found);
}

void GalleryAssetLibraryCache::assetLibraryChanged(const QString& location)
{
    // A notice does not say which lists it touches, so all of them go, not just the one for a
    // single filter.
    dropEntry(location);
}

tavlocore::TXAssetList GalleryAssetLibraryCache::ideaspaceAssetsInLibrary(
    const std::shared_ptr<tavlocore::TXAssetLibrary>& library, ProjectController* projectController,
    const tavlocore::TXAssetPointer& masterAsset, const TagFilter& tagFilter, const GalleryFigureClass& figureClass,
    const GalleryLayoutClass& layoutClass, const GalleryFigureClass& disallowedFigureClass)
{
    if (!library)
        return {};
    Entry& entry = entryForLibrary(library);
    const QString key = filterKey(tagFilter, figureClass, layoutClass, disallowedFigureClass);
    // A stored empty list is an answer as well and is returned without searching again.
    if (const auto stored = entry.lists.constFind(key); stored != entry.lists.constEnd())
        return *stored;

    const std::shared_ptr<tavlocore::TXProject> hostProject = projectController ? projectController->project() : nullptr;
    tavlocore::TXAssetList candidates;
    // In the host project's own library only the assets under masterAsset are candidates, so its
    // ordinary idea spaces stay out. Any other library offers every idea space found below its
    // root.
    if (hostProject && hostProject->assetLibrary() == library) {
        tavlocore::TXOrganizerItemManager* manager = hostProject->organizerItemManager();
        const tavlocore::TXAssetList underMasters =
            manager && masterAsset ? manager->organizerAssetsUnderParentAsset(masterAsset) : tavlocore::TXAssetList();
        candidates =
            library->assetsOfTypeWithTagUUIDFromAssets(tavlocore::kTXAssetTypeOrganizerIdeaSpace, tagFilter, underMasters);
    } else {
        const tavlocore::TXAssetList below = library->childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(
            library->assetWithUUID(tavlocore::kTXAssetLibraryRootAssetUUID), true,
            {tavlocore::kTXAssetTypeOrganizerIdeaSpace}, {});
        candidates = library->assetsOfTypeWithTagUUIDFromAssets(tavlocore::kTXAssetTypeOrganizerIdeaSpace, tagFilter, below);
    }

    // Without a figure filter no drawing has to be loaded. A layout filter alone changes nothing,
    // since it only refines the collection filter. Drawings without figures are therefore kept
    // here, though the filtering below drops them.
    if (!figureClass && !disallowedFigureClass)
        return *entry.lists.insert(key, candidates);

    tavlocore::TXAssetList kept;
    const std::shared_ptr<tavlocore::TXProject> owner = library->project();
    tavlocore::TXOrganizerItemManager* manager = owner ? owner->organizerItemManager() : nullptr;
    for (const tavlocore::TXAssetPointer& asset : std::as_const(candidates)) {
        // Without an owning project or item manager there are no drawings to look into, so no
        // candidate passes and an empty list is stored.
        const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = manager ? manager->weakDrawingWithAsset(asset) : nullptr;
        if (!drawing || !drawingPassesFilters(*drawing, figureClass, layoutClass, disallowedFigureClass))
            continue;
        // Done only for assets that passed; the others keep their tags as they are.
        library->disassociateInvalidTagUUIDsFromAsset(asset);
        kept.append(asset);
    }
    // Loading drawings or dropping stale tags may have told the library's
    // observers of a change, dropping the entry: store into a live one.
    Entry& current = entryForLibrary(library);
    // If the entry was dropped during the loop, the call above has made and registered a new one;
    // otherwise it is the same entry as before.
    return *current.lists.insert(key, kept);
}

} // namespace project
