#pragma once

#include "tavlocore/query/TXFigureSearchRecord.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tavlocore {

class TXAssetLibrary;
class TXBaseDrawing;
class TXBaseFigure;
class TXProject;

// The search records of one drawing's figures, kept between queries, so that
// a query over many loaded idea spaces folds no text that did not change.
// A figure's own part (text, note, tags, meta) is made again only when its
// search stamp moved, that of the text of a collection with its title
// figure's; the part read from outside the figure (its asset, task dates,
// reference targets, masters) is read again on every call, for the figures
// that have one, so no answer is ever stale. An unchanged drawing (its own
// search stamp) is not walked at all.
// Callers read the model, so the main thread only, as TXQuery; the cache's
// own state is locked, and the records handed out are never changed.
class TXFigureSearchRecordCache {
public:
    using Records = std::shared_ptr<const std::vector<TXFigureSearchRecord>>;

    // The drawing's, made on first use; it lives as long as the drawing.
    static std::shared_ptr<TXFigureSearchRecordCache> ofDrawing(const TXBaseDrawing& drawing);

    // What TXFigureSearchRecord::recordsOfDrawing answers now.
    Records recordsOfDrawing(const TXBaseDrawing& drawing, const TXProject& project);
    // How many figures' own parts were made, over the cache's life.
    quint64 ownPartsMade() const;

private:
    struct Entry {
        const TXBaseFigure* figure = nullptr;
        // Tells a figure from a later one made at the same address.
        std::weak_ptr<const TXBaseFigure> owner;
        quint64 stamp = 0;
        // The figure whose text the record holds (a collection's title
        // figure), and its stamp.
        const TXBaseFigure* textHolder = nullptr;
        std::weak_ptr<const TXBaseFigure> textHolderOwner;
        quint64 textHolderStamp = 0;
        // The own part, kept only for figures whose record reads outside them.
        std::optional<TXFigureSearchRecord> own;
    };

    Records rebuild(const TXBaseDrawing& drawing, const TXProject& project);
    Records refreshOutsideParts(const TXProject& project);

    mutable std::mutex m_mutex;
    quint64 m_drawingStamp = 0;
    const TXAssetLibrary* m_library = nullptr;
    QString m_ideaSpaceUUID;
    Records m_records;
    // Parallel to m_records.
    std::vector<Entry> m_entries;
    QHash<const TXBaseFigure*, size_t> m_indexOfFigure;
    // The entries whose record reads outside the figure.
    std::vector<size_t> m_outsideIndexes;
    quint64 m_ownPartsMade = 0;
};

} // namespace tavlocore
