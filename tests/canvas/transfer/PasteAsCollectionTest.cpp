#include "../CollectionCommandsFixture.h"

#include "controls/text/TextPasteboardTypes.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXListLayout.h"

#include <QMimeData>

using namespace tavlocore;

class PasteAsCollectionTest : public CollectionCommandsFixture {
protected:
    void putOnClipboard(const QString& text, const QByteArray& rtf = QByteArray())
    {
        auto contents = std::make_unique<QMimeData>();
        contents->setText(text);
        if (!rtf.isEmpty())
            contents->setData(QLatin1String(controls::kRTFPasteboardType), rtf);
        canvas.pasteboard.setContents(std::move(contents));
    }

    std::shared_ptr<TXCollectionFigure> onlyCollection() const
    {
        const auto found = collections();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(PasteAsCollectionTest, ATabIndentedOutlineBecomesANewSelectedListOrMindMap)
{
    struct Case {
        void (canvas::IdeaSpaceView::*command)(QObject*);
        bool mindmap;
        const char* undoName;
    };
    for (const Case& entry : {Case{&canvas::IdeaSpaceView::pasteAsList, false, "Paste as List"},
                              Case{&canvas::IdeaSpaceView::pasteAsMindmap, true, "Paste as Mind Map"}}) {
        SCOPED_TRACE(entry.undoName);
        putOnClipboard(QStringLiteral("a\n\tb\n\t\tb1\nc\n"));

        (view()->*entry.command)(nullptr);

        const auto collection = onlyCollection();
        ASSERT_TRUE(collection);
        EXPECT_EQ(entry.mindmap ? collection->isMindmapCollection() : collection->isListCollection(), true);
        EXPECT_EQ(treeOf(*collection), QStringLiteral(": a(b(b1)), c"));
        EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({collection}));
        EXPECT_EQ(undo()->undoActionName(), QString::fromUtf8(entry.undoName));
        undo()->undo();
        EXPECT_TRUE(figures().empty());
    }
}

TEST_F(PasteAsCollectionTest, ATaskPaperProjectNamesTheListAndItsTasksHaveCheckBoxes)
{
    putOnClipboard(QStringLiteral("Groceries:\n\t- milk\n\t- eggs\n"));

    view()->pasteAsList(nullptr);

    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    EXPECT_EQ(treeOf(*list), QStringLiteral("Groceries: milk, eggs"));
    for (const auto& item : list->allNonRootFigures())
        EXPECT_TRUE(item->isCheckmarkVisible());
    EXPECT_FALSE(list->rootFigure()->isCheckmarkVisible());
}

TEST_F(PasteAsCollectionTest, WithAnItemOfAListSelectedTheItemsJoinThatList)
{
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto first = TXTextFigure::create();
    canvas.space.quietly([&] {
        first->setActiveText(TXAttributedString(QStringLiteral("first")));
        canvas.space.layer->addFigure(list);
        list->addChildFigure(first, nullptr);
        list->addChildFigure(TXTextFigure::create(), nullptr);
    });
    canvas.select({first});
    putOnClipboard(QStringLiteral("x\ny\n"));

    view()->pasteAsList(nullptr);

    EXPECT_EQ(onlyCollection(), list);
    EXPECT_EQ(treeOf(*list), QStringLiteral(": first, x, y, "));
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({list}));
}

TEST_F(PasteAsCollectionTest, RichTextOnTheClipboardIsReadInsteadOfItsPlainText)
{
    putOnClipboard(QStringLiteral("plain"), QByteArrayLiteral("{\\rtf1\\ansi one\\par \\tab two\\par}"));

    view()->pasteAsList(nullptr);

    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    EXPECT_EQ(treeOf(*list), QStringLiteral("one: two"));
}

TEST_F(PasteAsCollectionTest, TextWithNothingVisibleIsRefused)
{
    for (auto command : {&canvas::IdeaSpaceView::pasteAsList, &canvas::IdeaSpaceView::pasteAsMindmap}) {
        putOnClipboard(QStringLiteral("  \n\t\n "));
        (view()->*command)(nullptr);
        EXPECT_TRUE(figures().empty());
        EXPECT_FALSE(undo()->canUndo());
    }
}

TEST_F(PasteAsCollectionTest, AMindMapPastedInsideACompositionJoinsIt)
{
    auto tabloid = TXCollectionFigure::create(QString(), TXCompositionLayout::collectionLayout());
    auto item = TXTextFigure::create();
    canvas.space.quietly([&] {
        canvas.space.layer->addFigure(tabloid);
        tabloid->addChildFigure(item, nullptr);
    });
    canvas.select({item});
    putOnClipboard(QStringLiteral("idea\n\tdetail\n"));

    view()->pasteAsMindmap(nullptr);

    ASSERT_EQ(figures().size(), 1u);
    const TXFigureList inside = tabloid->childrenOfFigure(nullptr);
    ASSERT_EQ(inside.size(), 2u);
    ASSERT_TRUE(inside.back()->isCollection());
    const auto mindmap = std::static_pointer_cast<TXCollectionFigure>(inside.back());
    EXPECT_TRUE(mindmap->isMindmapCollection());
    EXPECT_EQ(treeOf(*mindmap), QStringLiteral("idea: detail"));
}
