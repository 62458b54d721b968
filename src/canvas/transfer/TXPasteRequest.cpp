/*
 * Builds paste requests in steps: each wider factory starts from a narrower one and sets its own
 * extra fields. What a factory does not set keeps the class default, so a request made with
 * options alone still has kHugePoint as its location.
 */
#include "canvas/transfer/TXPasteRequest.h"

namespace canvas {

TXPasteRequest TXPasteRequest::requestWithPasteboard(const QMimeData* pasteboard)
{
    TXPasteRequest request;
    request.setPasteboard(pasteboard);
    return request;
}

TXPasteRequest TXPasteRequest::requestWithPasteboardOptions(const QMimeData* pasteboard, quint64 options)
{
    TXPasteRequest request = requestWithPasteboard(pasteboard);
    request.setOptions(options);
    return request;
}

TXPasteRequest TXPasteRequest::requestWithPasteboardToLocation(const QMimeData* pasteboard, const QPointF& location)
{
    TXPasteRequest request = requestWithPasteboard(pasteboard);
    request.setLocation(location);
    return request;
}

// Options stay 0 here. The request does not keep the collection or the node alive, so the caller
// must hold both until the paste is done.
TXPasteRequest TXPasteRequest::requestWithPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
    const QMimeData* pasteboard, const QPointF& location,
    const std::shared_ptr<tavlocore::TXCollectionFigure>& dropCollection,
    const std::shared_ptr<tavlocore::TXCollectionNode>& dropNode, quint64 dropIndex, quint64 dropHint)
{
    TXPasteRequest request = requestWithPasteboardToLocation(pasteboard, location);
    request.setDropCollection(dropCollection);
    request.setDropNode(dropNode);
    request.setDropIndex(dropIndex);
    request.setDropHint(dropHint);
    return request;
}

} // namespace canvas
