#pragma once

#include "project/GalleryFigureClass.h"

#include "platform/NotificationCenter.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tavlocore {
class TXModelContext;
}

namespace project {

class ProjectController;

// The idea spaces of a template or stencil library (or of a project's
// masters) that the gallery lists, by tag and figure filter. Stencil
// filters load every drawing, so each list is kept per library and filter
// until the library reports a change; until then the same list is answered
// (its data shared, not copied). Main thread only.
class GalleryAssetLibraryCache {
public:
    using TagFilter = tavlocore::TXTagFilter;
    static TagFilter untagged() { return TagFilter::untagged(); }
    static TagFilter tagged(const QString& uuid) { return TagFilter::tag(uuid); }

    // Made once, on first use, from whichever thread asks first.
    static GalleryAssetLibraryCache& sharedGalleryCache();

    GalleryAssetLibraryCache() = default;
    ~GalleryAssetLibraryCache();
    GalleryAssetLibraryCache(const GalleryAssetLibraryCache&) = delete;
    GalleryAssetLibraryCache& operator=(const GalleryAssetLibraryCache&) = delete;

    // Empty without a library. The masters are the library of the
    // controller's project: the idea spaces under `masterAsset`; any other
    // library lists every idea space below its root.
    tavlocore::TXAssetList ideaspaceAssetsInLibrary(const std::shared_ptr<tavlocore::TXAssetLibrary>& library,
                                                    ProjectController* projectController,
                                                    const tavlocore::TXAssetPointer& masterAsset,
                                                    const TagFilter& tagFilter,
                                                    const GalleryFigureClass& figureClass,
                                                    const GalleryLayoutClass& layoutClass,
                                                    const GalleryFigureClass& disallowedFigureClass);
    // "tag filter=[…]figure filter=[…]layout filter=[…]disallowed figure filter=[…]".
    static QString filterKey(const TagFilter& tagFilter, const GalleryFigureClass& figureClass,
                             const GalleryLayoutClass& layoutClass, const GalleryFigureClass& disallowedFigureClass);

    // Drops the library's lists and stops observing it; the next lookup
    // observes it again.
    void assetLibraryChanged(const QString& location);
    bool holdsListsForLibraryLocation(const QString& location) const { return m_assetLibraryCache.contains(location); }

private:
    struct Entry {
        // The library the lists are of: another library at the same place
        // (reopened, or in memory with no place) gets lists of its own.
        std::weak_ptr<tavlocore::TXAssetLibrary> library;
        std::weak_ptr<tavlocore::TXModelContext> context;
        QList<platform::ObserverToken> tokens;
        QHash<QString, tavlocore::TXAssetList> lists;
    };
    Entry& entryForLibrary(const std::shared_ptr<tavlocore::TXAssetLibrary>& library);
    void dropEntry(const QString& location);

    QHash<QString, Entry> m_assetLibraryCache;
};

} // namespace project
