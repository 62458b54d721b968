// Backlinks and referrers, through the link index.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/links/TXLinkIndex.h"

namespace tavlocore {

// A closed project, or one without a link index, answers with an empty list; callers cannot tell
// that from a UUID nobody links to.
QList<TXBaseJumpTarget> TXProject::jumpTargetsToUUID(const QString& uuid)
{
    return m_closed || !m_linkIndex ? QList<TXBaseJumpTarget>() : m_linkIndex->jumpTargetsToUUID(uuid);
}

// Pairs each referring target with a string, both as the index gives them.
QList<QPair<TXBaseJumpTarget, QString>> TXProject::referrersToUUID(const QString& uuid)
{
    return m_closed || !m_linkIndex ? QList<QPair<TXBaseJumpTarget, QString>>() : m_linkIndex->referrersToUUID(uuid);
}

std::vector<std::shared_ptr<TXBaseFigure>> TXProject::figuresThatJumpToUUIDInlineOnly(const QString& uuid,
                                                                                    bool inlineOnly)
{
    // The index is tested before use because these methods can be called after closing.
    if (m_closed || !m_linkIndex)
        return {};
    return m_linkIndex->figuresThatJumpToUUIDInlineOnly(uuid, inlineOnly);
}

// --- synced copy helper ---
std::vector<std::shared_ptr<TXCollectionFigure>> TXProject::syncedCopyCollectionsForSourceCollectionUUID(
    const QString& uuid)
{
    // The shared pointers returned keep the collections alive for as long as the caller holds the
    // list.
    if (m_closed || !m_linkIndex)
        return {};
    return m_linkIndex->syncedCopyCollectionsForSourceCollectionUUID(uuid);
}
// --- end of synced copy helper ---

} // namespace tavlocore
