/*
 * Checks the value that tells a paste what to read and where to put it. Its factories take a
 * pasteboard alone, a pasteboard with options, or a pasteboard with a full drop target; what a
 * factory is not given reads as zero or null. The drop collection and node are held weakly, so a
 * caller must keep them alive for as long as the request needs them.
 */
#include "canvas/transfer/TXPasteRequest.h"

#include "tavlocore/collections/TXCollectionFigure.h"

#include <QMimeData>

#include <gtest/gtest.h>

using canvas::TXPasteRequest;

TEST(PasteArchiveRequest, PasteboardOnlyHasNoLocationAndZeroFields)
{
    QMimeData pasteboard;
    const TXPasteRequest request = TXPasteRequest::requestWithPasteboard(&pasteboard);
    EXPECT_EQ(request.pasteboard(), &pasteboard);
    // A missing location is told by a huge point, not by a separate flag, so callers must test for
    // it before using the coordinates.
    EXPECT_TRUE(canvas::isHugePoint(request.location()));
    EXPECT_FALSE(request.dropCollection());
    EXPECT_FALSE(request.dropNode());
    EXPECT_EQ(request.dropIndex(), 0u);
    EXPECT_EQ(request.dropHint(), 0u);
    EXPECT_EQ(request.options(), 0u);
    // The origin is a real place to paste and must not be taken for a missing location.
    EXPECT_FALSE(canvas::isHugePoint(QPointF(0, 0)));
}

TEST(PasteArchiveRequest, OptionsKeepTheMissingLocation)
{
    QMimeData pasteboard;
    const auto request =
        TXPasteRequest::requestWithPasteboardOptions(&pasteboard, canvas::TXPasteRequestOptionFigureInstances);
    EXPECT_TRUE(request.options() & canvas::TXPasteRequestOptionFigureInstances);
    EXPECT_TRUE(canvas::isHugePoint(request.location()));
}

TEST(PasteArchiveRequest, DropConstructorSetsAllDropFieldsAndHoldsThemWeakly)
{
    QMimeData pasteboard;
    auto collection = tavlocore::TXCollectionFigure::create();
    auto node = std::make_shared<tavlocore::TXCollectionNode>();
    auto request = TXPasteRequest::requestWithPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
        &pasteboard, QPointF(12, 34), collection, node, 3, 2);
    EXPECT_EQ(request.location(), QPointF(12, 34));
    EXPECT_EQ(request.dropCollection(), collection);
    EXPECT_EQ(request.dropNode(), node);
    EXPECT_EQ(request.dropIndex(), 3u);
    EXPECT_EQ(request.dropHint(), 2u);
    EXPECT_EQ(request.options(), 0u);

    // Resetting the two locals leaves no owner but the request itself, so an expired pointer
    // proves that it holds none.
    std::weak_ptr<tavlocore::TXCollectionFigure> watched = collection;
    collection.reset();
    node.reset();
    EXPECT_TRUE(watched.expired()) << "the request does not keep the collection";
    EXPECT_FALSE(request.dropCollection());
    EXPECT_FALSE(request.dropNode());
}
