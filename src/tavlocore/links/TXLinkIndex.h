#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXProjectDataManager.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>

#include <vector>

namespace tavlocore {

class TXBaseDrawing;
class TXBaseFigure;
class TXCollectionFigure;

// One link a figure holds to a figure or organizer item of its project.
struct TXLinkIndexEntry {
    enum Kind : int {
        kKindJump = 1,      // the figure's own jump (jump anchors, link figures)
        kKindAction = 2,    // a jump action
        kKindInline = 3,    // a link in its text (rich text or Markdown)
        kKindReference = 4, // a typed reference
        // The figure is a synced copy of the target collection. Saved apart
        // from the links, so that older readers keep reading the links.
        kKindSyncedCopy = 5,
    };
    int kind = kKindJump;
    QString figureUUID;
    // The linked figure, or the organizer item when no figure is named.
    QString targetUUID;
    QString referenceTypeUUID;

    bool operator==(const TXLinkIndexEntry&) const = default;
};

// Who links to what, so that backlinks are found without reading every idea
// space: per idea space, the links its figures held when it was last saved
// ("Links.cbor"). Idea spaces in memory answer from their figures; of the
// others only those whose saved links name the target are read. Idea spaces
// the index has not seen (older packages, a damaged index) are read once and
// indexed. Main thread, like the project.
class TXLinkIndex : public TXProjectDataManager {
public:
    static std::shared_ptr<TXLinkIndex> create(std::weak_ptr<TXProject> project);
    explicit TXLinkIndex(std::weak_ptr<TXProject> project) : TXProjectDataManager(std::move(project)) { }

    QString dataFileName() const override { return QStringLiteral("Links.cbor"); }

    // The drawing of the idea space was written: its links replace the
    // saved ones.
    void drawingWasWritten(const QString& assetUUID, const TXBaseDrawing& drawing);
    // --- drawing chunks ---
    // The same, when only `changed` changed (see TXChunkedDrawingData).
    void figuresWereWritten(const QString& assetUUID, const TXBaseDrawing& drawing, const TXFigureList& changed);
    // --- end of drawing chunks ---

    // Backlinks: a jump target of each figure that jumps to the UUID (its
    // own jump, a jump action or a link in its text), each figure once.
    QList<TXBaseJumpTarget> jumpTargetsToUUID(const QString& uuid);
    // The references figures and organizer items hold to the UUID: the
    // referring item's jump target and the reference type's UUID.
    QList<QPair<TXBaseJumpTarget, QString>> referrersToUUID(const QString& uuid);
    // The figures linking to the UUID: with `inlineOnly` only links in their
    // text. Idea spaces read to answer stay in memory until the next question.
    std::vector<std::shared_ptr<TXBaseFigure>> figuresThatJumpToUUIDInlineOnly(const QString& uuid, bool inlineOnly);
    // The synced copies of the collection with the UUID. Idea spaces read to
    // answer stay in memory until the next question.
    std::vector<std::shared_ptr<TXCollectionFigure>> syncedCopyCollectionsForSourceCollectionUUID(const QString& uuid);

    // The links of one drawing as the index records them.
    QList<TXLinkIndexEntry> entriesOfDrawing(const TXBaseDrawing& drawing) const;
    QList<TXLinkIndexEntry> entriesOfFigures(const TXFigureList& figures) const;
    bool hasIndexedIdeaSpace(const QString& assetUUID) const { return m_entries.contains(assetUUID); }
    // Indexed by a version that did not record synced copies: the idea space
    // is read once when copies are asked for.
    bool hasRecordedSyncedCopiesOfIdeaSpace(const QString& assetUUID) const
    {
        return m_entries.contains(assetUUID) && !m_syncedCopiesUnrecorded.contains(assetUUID);
    }
    QList<TXLinkIndexEntry> recordedEntriesOfIdeaSpace(const QString& assetUUID) const
    {
        return m_entries.value(assetUUID);
    }

protected:
    FileFormat fileFormat() const override { return {"com.quenfar.tavlo.links", "links", 1, 1}; }
    QCborMap encodeContents() const override;
    std::vector<const char*> contentKeys() const override;
    bool decodeContents(const QCborMap& body) override;
    void resetContents() override
    {
        m_entries.clear();
        m_syncedCopiesUnrecorded.clear();
        m_unreadableForSyncedCopies.clear();
    }
    QString damagedDescription() const override;
    QString changeNotificationName() const override { return {}; }

private:
    struct Match {
        QString assetUUID;
        TXLinkIndexEntry entry;
    };
    // Every link to the UUID of the given kinds: loaded idea spaces from
    // their figures, the others from the index (reading those not indexed).
    std::vector<Match> matchesForUUID(const QString& uuid, const QSet<int>& kinds);
    // `complete`: the entries of the whole drawing, synced copies included.
    void recordEntries(const QString& assetUUID, const QList<TXLinkIndexEntry>& entries, bool complete = true);
    // The figure's own links, not those of figures it holds.
    void addEntriesOfFigure(const TXBaseFigure& figure, QList<TXLinkIndexEntry>* entries) const;

    QHash<QString, QList<TXLinkIndexEntry>> m_entries;
    QSet<QString> m_syncedCopiesUnrecorded;
    // Idea spaces that did not read when copies alone were asked for: that
    // question comes at every selection, so they are not tried again until
    // they are written or the index is read anew.
    QSet<QString> m_unreadableForSyncedCopies;
    std::vector<std::shared_ptr<TXBaseDrawing>> m_heldDrawings;
};

} // namespace tavlocore
