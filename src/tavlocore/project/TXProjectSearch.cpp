// The content index and the search shelf's query.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/search/TXContentIndex.h"

#include "platform/NotificationCenter.h"

namespace tavlocore {

TXContentIndex* TXProject::contentIndex()
{
    // The index is made on the first call and kept, so later calls return the same one. It gets
    // only a weak pointer to the project, so the two do not keep each other alive.
    if (!m_contentIndex)
        m_contentIndex = TXContentIndex::create(weak_from_this());
    return m_contentIndex.get();
}

QString TXProject::storedDrawingStamp(const QString& assetUUID) const
{
    // An empty stamp means the stored file cannot speak for the drawing.
    if (m_closed || !m_store || m_stagedDrawings.contains(assetUUID))
        return {};
    return m_store->checksumOfFile(projectfiles::drawingFile(storageFolderOfAsset(assetUUID)));
}

void TXProject::setActiveSearchQuery(const std::shared_ptr<TXQuery>& query)
{
    // Queries are compared by pointer, so an equal query in another object still counts as a
    // change.
    if (query == m_activeSearchQuery)
        return;
    m_activeSearchQuery = query;
    m_centre->postNotificationName(kTXProjectActiveSearchQueryChanged, this);
}

} // namespace tavlocore
