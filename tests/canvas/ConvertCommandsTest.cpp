/*
 * Exercises the view's commands that turn selected figures into stacks, mind maps, lists and index
 * cards. Each test puts figures on the canvas through the helpers or the fixture, selects them,
 * calls a convert command on the view, then checks the resulting layout, contents and undo action
 * name or title. Lists are compared through a text form such as ": a(a1), b", where parentheses
 * hold nested items. Some tests also undo the command to check that the earlier state returns.
 */
#include "CollectionCommandsFixture.h"

#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXAssetFigure.h"

using namespace tavlocore;

class ConvertCommandsTest : public CollectionCommandsFixture {
protected:
    // A list "a(a1), b", or "a, b" when flat.
    std::shared_ptr<TXCollectionFigure> addList(bool flat) const
    {
        auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
        canvas.space.quietly([&] {
            canvas.space.layer->addFigure(list);
            auto a = itemWithText(QStringLiteral("a"));
            // A null parent puts the item at the top level; passing a as the parent of a1 is what
            // gives the list its second level.
            list->addChildFigure(a, nullptr);
            if (!flat)
                list->addChildFigure(itemWithText(QStringLiteral("a1")), a);
            list->addChildFigure(itemWithText(QStringLiteral("b")), nullptr);
        });
        return list;
    }

    static std::shared_ptr<TXTextFigure> itemWithText(const QString& text)
    {
        auto figure = TXTextFigure::create();
        figure->setActiveText(TXAttributedString(text));
        return figure;
    }

    // The asset's file name matters here, since the index card title is taken from it; the figure
    // refers to the asset only by UUID.
    std::shared_ptr<TXAssetFigure> addFileFigure(const QString& name) const
    {
        auto figure = TXAssetFigure::create();
        figure->setBounds(QRectF(60, 60, 64, 64));
        figure->setAssetUUID(canvas.space.addFileAsset(transfertest::writeFile(name, "notes"))->uuid());
        return canvas.space.add(figure);
    }
};

TEST_F(ConvertCommandsTest, AListBecomesAStackOnlyWhenItHasOneLevel)
{
    const auto deep = addList(false);
    const auto flat = addList(true);
    // Both lists go through one command, so the nested one must be skipped without stopping the
    // flat one from converting.
    canvas.select({deep, flat});

    view()->convertIntoStack(nullptr);

    EXPECT_TRUE(deep->isListCollection());
    EXPECT_EQ(treeOf(*deep), QStringLiteral(": a(a1), b"));
    EXPECT_TRUE(flat->isStackCollection());
    EXPECT_EQ(treeOf(*flat), QStringLiteral(": a, b"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Convert Into Stack"));

    undo()->undo();
    EXPECT_TRUE(flat->isListCollection());
}

TEST_F(ConvertCommandsTest, ListsAndMindMapsTradeLayoutsKeepingTheirItems)
{
    const auto list = addList(false);
    canvas.select({list});

    view()->convertIntoMindmap(nullptr);
    EXPECT_TRUE(list->isMindmapCollection());
    EXPECT_EQ(treeOf(*list), QStringLiteral(": a(a1), b"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Convert Into Mind Map"));

    // Starts from the mind map made above, so the two conversions must stay in this order.
    view()->convertIntoList(nullptr);
    EXPECT_TRUE(list->isListCollection());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Convert Into List"));
}

TEST_F(ConvertCommandsTest, AnIndexCardIsTitledAsTheFormatSays)
{
    struct Case {
        QVariant format;
        const char* title;
    };
    // Only 1 strips the extension, giving "notes"; an unset format acts like 2 and keeps
    // "notes.txt", while 0 and the out-of-range values -3 and 9 give an empty title.
    const Case cases[] = {
        {QVariant(), "notes.txt"},
        {qint64(2), "notes.txt"},
        {qint64(1), "notes"},
        {qint64(0), ""},
        {qint64(-3), ""},
        {qint64(9), ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.format.toString().toStdString());
        // The unset case has to run first, because a default stored by one round is still there in
        // the next.
        if (entry.format.isValid())
            setDefault(entry.format, QStringLiteral("Convert Into Index Card Title Format"));
        const auto figure = addFileFigure(QStringLiteral("notes.txt"));
        canvas.select({figure});

        view()->convertIntoIndexCard(nullptr);

        const auto cards = collections();
        // Stops the test here on a mismatch, as front() on an empty container is undefined.
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_TRUE(cards.front()->isIndexCardCollection());
        EXPECT_EQ(cards.front()->rootFigure()->activeText().string(), QString::fromUtf8(entry.title));
        EXPECT_EQ(uuidsOf(cards.front()->allNonRootFigures()), uuidsOf({figure}));
        undo()->undo();
        EXPECT_TRUE(collections().empty());
        // Each round must begin without the previous figure or its undo history, or the count of
        // one collection and the next undo could be affected.
        canvas.space.quietly([&] { canvas.space.layer->removeFigure(figure); });
        undo()->removeAllActions();
    }
}

TEST_F(ConvertCommandsTest, OnlyFreeFiguresGetCardsAndTheClipboardIsLeftAlone)
{
    const auto list = addList(true);
    const auto item = list->firstFigure();
    const auto loose = addText(QStringLiteral("loose"), 300);
    const qint64 clipboardChanges = canvas.pasteboard.changeCount();
    // Mixes a list item, a free figure and a whole collection; only the free one should get a
    // card.
    canvas.select({item, loose, list});

    view()->convertIntoIndexCard(nullptr);

    EXPECT_EQ(treeOf(*list), QStringLiteral(": a, b"));
    const auto all = collections();
    // The untouched list plus one new card, which is expected last.
    ASSERT_EQ(all.size(), 2u);
    const auto card = all.back();
    EXPECT_TRUE(card->isIndexCardCollection());
    EXPECT_EQ(uuidsOf(card->allNonRootFigures()), uuidsOf({loose}));
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({card}));
    EXPECT_EQ(canvas.pasteboard.changeCount(), clipboardChanges);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Convert Into Index Card"));

    undo()->undo();
    // A single undo removes the card and puts the loose text back as a free figure.
    EXPECT_EQ(uuidsOf(figures()), uuidsOf({list, loose}));
}
