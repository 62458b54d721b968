/*
 * Pastes a figure archive around a collection figure and checks where the copies land. The fixture
 * builds a collection with items A and B plus two loose figures X and Y, copies the loose ones to
 * a pasteboard and then clears the undo stack. A test steers the paste either by a drop request
 * with collection, node and index, or by the state of the destination, such as its selection. The
 * outcome is read back as titles in child order, because pasted copies can carry other UUIDs than
 * their originals.
 */
#include "TransferTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"

using namespace tavlocore;
using namespace transfertest;

namespace {

struct PasteArchiveCollection : ::testing::Test {
    PasteArchiveCollection()
    {
        collection = space.add(TXCollectionFigure::create());
        collection->setBounds(QRectF(300, 300, 200, 100));
        space.quietly([&] {
            for (const QString& title : {QStringLiteral("A"), QStringLiteral("B")}) {
                auto item = TXTextFigure::create();
                item->setActiveText(TXAttributedString(title));
                collection->addChildFigure(item, nullptr);
            }
        });
        // Read back from the collection in the order of adding, so first is A and second is B.
        first = collection->childrenOfFigure(nullptr).at(0);
        second = collection->childrenOfFigure(nullptr).at(1);
        for (const QString& title : {QStringLiteral("X"), QStringLiteral("Y")}) {
            auto loose = TXTextFigure::create();
            loose->setBounds(QRectF(20, 20, 40, 20));
            loose->setActiveText(TXAttributedString(title));
            copied.push_back(space.add(loose));
        }
        pasteboard = copyOf(space, copied);
        // Forgets the steps of the setup, so that a later undo() reverts the paste alone and
        // canUndo() tells whether the paste left a step behind.
        space.undo()->removeAllActions();
    }

    QStringList titles(const TXFigureList& figures) const
    {
        QStringList list;
        for (const auto& figure : figures)
            list.append(figure->activeText().string());
        return list;
    }

    // destination is built from space and therefore has to be declared after it.
    ProjectSpace space{QStringLiteral("Collection")};
    TestDestination destination{space};
    std::shared_ptr<TXCollectionFigure> collection;
    std::shared_ptr<TXBaseFigure> first;
    std::shared_ptr<TXBaseFigure> second;
    TXFigureList copied;
    std::unique_ptr<QMimeData> pasteboard;
};

} // namespace

TEST_F(PasteArchiveCollection, ADropAtTheTopLevelGoesBetweenTheItems)
{
    canvas::FigureArchivePaste paste(destination);
    // A null node means the top level, and index 1 there lies between A at 0 and B at 1. The two
    // copies take neighbouring places in their copied order, which gives A, X, Y, B.
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
        pasteboard.get(), QPointF(310, 310), collection, nullptr, 1, 0));
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)),
              (QStringList{QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("B")}));
    // The three are the collection and the original X and Y. Copies left on the layer would make
    // it five.
    EXPECT_EQ(space.drawing->figures().size(), 3u) << "nothing lands loose on the layer";
    EXPECT_EQ(destination.selection, paste.result().figures);

    // A single undo has to take out both copies, so the whole paste must form one undo step.
    space.undo()->undo();
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(space.drawing->findFigureWithUUID(paste.result().figures.front()->uuid()));
}

TEST_F(PasteArchiveCollection, ADropUnderAnItemMakesChildrenAndAnIndexPastTheEndAppends)
{
    // The request wants a node of the hierarchy rather than a figure. The check that the node
    // belongs to A comes first, since the later expectations ask for the children of first.
    const auto node = collection->figureHierarchy().children.at(0);
    ASSERT_EQ(node->figure, first);
    auto request = canvas::TXPasteRequest::requestWithPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
        pasteboard.get(), canvas::kHugePoint, collection, node, 0, 0);
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveWithRequest(request));
    EXPECT_EQ(titles(collection->childrenOfFigure(first)), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));

    // The same request is aimed at the top level with the largest possible index, which must act
    // as "at the end" and not overflow. The earlier copies under A do not show up here, because
    // only the top level is listed.
    request.setDropNode(nullptr);
    request.setDropIndex(std::numeric_limits<quint64>::max());
    ASSERT_TRUE(paste.pasteFigureArchiveWithRequest(request));
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("Y")}));
}

TEST_F(PasteArchiveCollection, AFailedDropLeavesTheCollectionAsItWas)
{
    const auto request = canvas::TXPasteRequest::requestWithPasteboardToLocationDropCollectionDropNodeDropIndexDropHint(
        pasteboard.get(), canvas::kHugePoint, collection, nullptr, 0, 0);
    canvas::FigureArchivePaste paste(destination);
    // Returns true for index 1 whatever the stage, so the failure comes after index 0 has passed.
    // Work already done for the first figure must then be rolled back.
    paste.setFailureHook([](canvas::FigureArchivePaste::Stage, int index) { return index == 1; });
    EXPECT_FALSE(paste.pasteFigureArchiveWithRequest(request));
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(space.undo()->canUndo());
}

TEST_F(PasteArchiveCollection, WithTheCollectionSelectedThePasteGoesIntoIt)
{
    destination.selection = {collection};
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("Y")}));
}

TEST_F(PasteArchiveCollection, ACopyOfTheSelectedCollectionGoesBesideItNotIntoIt)
{
    // Here the archive holds the collection itself. Pasting into the selection, as the test before
    // does, would nest the copy in its own original.
    auto ofCollection = copyOf(space, {collection});
    destination.selection = {collection};
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(ofCollection.get()));
    ASSERT_EQ(paste.result().figures.size(), 1u);
    const auto copy = paste.result().figures.front();
    EXPECT_EQ(copy->layer(), space.layer);
    EXPECT_FALSE(copy->containingFigure());
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(PasteArchiveCollection, WithAnItemSelectedThePasteFollowsIt)
{
    destination.selection = {first};
    // The item is selected, so the collection is named separately. The copies go right after A and
    // before B, whereas selecting the collection itself appends them.
    destination.activeCollection = collection;
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)),
              (QStringList{QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("B")}));
}

TEST_F(PasteArchiveCollection, ALockedSelectedCollectionIsNotPastedInto)
{
    space.quietly([&] { collection->setRestriction(kTXRestrictionLocked); });
    destination.selection = {collection};
    canvas::FigureArchivePaste paste(destination);
    ASSERT_TRUE(paste.pasteFigureArchiveFromPasteboard(pasteboard.get()));
    EXPECT_EQ(titles(collection->childrenOfFigure(nullptr)), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The collection, the original X and Y, and two copies that went onto the layer: the lock
    // diverts the paste but does not make it fail.
    EXPECT_EQ(space.drawing->figures().size(), 5u);
}
