/*
 * Reduces what instances take from a source to SHA-256 strings, so that two states are compared by
 * digest instead of by content. Each function picks its own bytes: the whole encoded figure, text
 * and meta data, or a walk over a collection's tree. The digest depends on the order in which
 * bytes are appended, so reordering them makes unchanged sources look changed.
 */
#include "tavlocore/drawing/TXSyncDigest.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include "hvcore/Digest.h"

#include <QCborMap>
#include <QCborValue>

#include <vector>

namespace tavlocore {

QString masterFigureDigest(const TXBaseFigure& masterFigure)
{
    return hvcore::sha256AsURLSafeBase64(TXDrawingCodec::encodeFigure(masterFigure));
}

QString syncedCopySourceDigest(const TXCollectionFigure& source)
{
    // What the copies take, not where the source stands: its frame and its
    // items' places are left out, the copy lays its items out by itself.
    QByteArray taken;
    const auto addContent = [&taken](const TXBaseFigure& figure) {
        taken += QByteArray::number(int(figure.kind())) + ';';
        if (figure.canBearText())
            taken += TXDrawingCodec::encodeAttributedString(figure.activeText());
        taken += TXDrawingCodec::encodeFigureMeta(figure.meta());
        taken += QCborValue(QCborMap::fromVariantMap(figure.currentStyle())).toCbor();
    };
    const TXCollectionNode& root = source.figureHierarchy();
    if (root.figure && root.figure->canBearText())
        taken += TXDrawingCodec::encodeAttributedString(root.figure->activeText());
    std::vector<const TXCollectionNode*> pending{&root};
    while (!pending.empty()) {
        const TXCollectionNode* node = pending.back();
        pending.pop_back();
        // The child count keeps the nesting in the digest: apart from the items' content, a root
        // with two leaves gives (2)(0)(0), a chain of the same two gives (1)(1)(0).
        taken += '(' + QByteArray::number(qsizetype(node->children.size())) + ')';
        // Pushed in reverse, so that the first child is popped first.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            pending.push_back(child->get());
        // The root's text was taken above and its style stays out. A node without a figure leaves
        // just its count.
        if (node == &root || !node->figure)
            continue;
        addContent(*node->figure);
        // What an item holds itself: a group's members, a nested collection's items.
        for (const auto& inner : flattenFigures(node->figure->childFigures()))
            addContent(*inner);
    }
    return hvcore::sha256AsURLSafeBase64(taken);
}

QString principalContentDigest(const TXBaseFigure& principal)
{
    return hvcore::sha256AsURLSafeBase64(TXDrawingCodec::encodeAttributedString(principal.activeText())
                                         + TXDrawingCodec::encodeFigureMeta(principal.meta()));
}

} // namespace tavlocore
