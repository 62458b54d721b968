/*
 * Carries the parameters of one paste from the code that starts it to the code that carries it
 * out. The static factories fill in the common combinations, and the setters can change any field
 * afterwards. Copies are cheap and independent, but they refer to the same pasteboard, collection
 * and node, none of which the request owns.
 */
#pragma once

#include "canvas/HugePoint.h"

#include <QPointF>
#include <QtGlobal>

#include <limits>
#include <memory>

class QMimeData;

namespace tavlocore {
// Forward declarations are enough, as the header only handles these types through shared and weak
// pointers.
class TXCollectionFigure;
struct TXCollectionNode;
} // namespace tavlocore

namespace canvas {


// Values for the 64-bit options field, whose default 0 means that none is set.
enum TXPasteRequestOption : quint64 {
    TXPasteRequestOptionFigureInstances = 1,
};

// What one figure-archive paste is asked to do besides reading the archive:
// which pasteboard, where, into which collection position, and options. A
// plain value made just before the paste; the pasteboard must outlive it.
class TXPasteRequest {
public:
    TXPasteRequest() = default;

    static TXPasteRequest requestWithPasteboard(const QMimeData* pasteboard);
    static TXPasteRequest requestWithPasteboardOptions(const QMimeData* pasteboard, quint64 options);
    static TXPasteRequest requestWithPasteboardToLocation(const QMimeData* pasteboard, const QPointF& location);
    static TXPasteRequest requestWithPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
        const QMimeData* pasteboard, const QPointF& location,
        const std::shared_ptr<tavlocore::TXCollectionFigure>& dropCollection,
        const std::shared_ptr<tavlocore::TXCollectionNode>& dropNode, quint64 dropIndex, quint64 dropHint);

    const QMimeData* pasteboard() const { return m_pasteboard; }
    void setPasteboard(const QMimeData* pasteboard) { m_pasteboard = pasteboard; }
    // Weak: a destroyed collection or node reads as null.
    std::shared_ptr<tavlocore::TXCollectionFigure> dropCollection() const { return m_dropCollection.lock(); }
    void setDropCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
    {
        m_dropCollection = collection;
    }
    // The returned pointer keeps the node alive while it is held. Keep one result rather than
    // calling twice, since a later call can give null.
    std::shared_ptr<tavlocore::TXCollectionNode> dropNode() const { return m_dropNode.lock(); }
    void setDropNode(const std::shared_ptr<tavlocore::TXCollectionNode>& node) { m_dropNode = node; }
    quint64 dropIndex() const { return m_dropIndex; }
    void setDropIndex(quint64 index) { m_dropIndex = index; }
    quint64 dropHint() const { return m_dropHint; }
    void setDropHint(quint64 hint) { m_dropHint = hint; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }
    QPointF location() const { return m_location; }
    void setLocation(const QPointF& location) { m_location = location; }

private:
    // Null until set, so a default-made request has no pasteboard to read.
    const QMimeData* m_pasteboard = nullptr;
    std::weak_ptr<tavlocore::TXCollectionFigure> m_dropCollection;
    std::weak_ptr<tavlocore::TXCollectionNode> m_dropNode;
    // An index set to 0 looks the same as one never set; the index alone does not tell whether a
    // drop position was given.
    quint64 m_dropIndex = 0;
    quint64 m_dropHint = 0;
    quint64 m_options = 0;
    // The origin is a valid place to paste, so an unset location needs this value instead of (0,
    // 0).
    QPointF m_location = kHugePoint;
};

} // namespace canvas
