/*
 * Tests the commands that gather selected canvas figures into one new collection, and the one that
 * breaks collections up again. A test selects figures on the fixture's canvas, calls a command on
 * the view, then reads back such things as the top-level figures, the tree as text, the selection
 * and the undo name. Two tests run the same table of commands, once with a working clipboard and
 * once with one that keeps nothing, since collecting passes the figures through the clipboard.
 */
#include "CollectionCommandsFixture.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/figures/TXImageFigure.h"

using namespace tavlocore;

namespace {

// A clipboard that loses what it is given, as one another program empties
// at once would.
class ForgetfulPasteboard : public platform::Pasteboard {
public:
    // Reading gives null even right after a write, while changeCount() goes up by one with each
    // setContents(). A caller that watches the count sees its write take place and still finds
    // nothing to paste.
    const QMimeData* contents() const override { return nullptr; }
    qint64 changeCount() const override { return m_changes; }
    void setContents(std::unique_ptr<QMimeData>) override { ++m_changes; }

private:
    qint64 m_changes = 0;
};

using Command = void (canvas::IdeaSpaceView::*)(QObject*);

struct CollectCase {
    const char* name;
    Command command;
    const char* undoName;
};

// Undo names as they read after two plain shapes are collected. The list's name depends on the
// selection: tabbed text gives "Paste as List" and nothing but locked figures gives "Insert List",
// so its row holds only for figures like those the loops add.
const CollectCase kCollectCases[] = {
    {"list", &canvas::IdeaSpaceView::collectIntoList, "Collect into List"},
    {"mind map", &canvas::IdeaSpaceView::collectIntoMindmap, "Collect into Mind Map"},
    {"album", &canvas::IdeaSpaceView::collectIntoAlbum, "Collect into Album"},
    {"pinboard", &canvas::IdeaSpaceView::collectIntoPinboard, "Collect into Pinboard"},
    {"stack", &canvas::IdeaSpaceView::collectIntoStack, "Collect into Stack"},
    {"composition", &canvas::IdeaSpaceView::collectIntoComposition, "Collect into Composition"},
    {"matrix", &canvas::IdeaSpaceView::collectIntoMatrix, "Collect into Matrix"},
};

} // namespace

class CollectCommandsTest : public CollectionCommandsFixture {
protected:
    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds) const { return canvas.addShape(bounds); }

    std::shared_ptr<TXImageFigure> addImage(const QRectF& bounds) const
    {
        auto image = TXImageFigure::create();
        image->setBounds(bounds);
        image->setAssetUUID(
            canvas.space.addFileAsset(transfertest::writeImageFile(QStringLiteral("photo.png"), Qt::red))->uuid());
        return canvas.space.add(image);
    }

    std::shared_ptr<TXCollectionFigure> onlyCollection() const
    {
        const auto found = collections();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return one. With none found the caller gets null and has to check it; with several, the
        // failure is recorded and the backmost comes back.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(CollectCommandsTest, TabbedTextFiguresBecomeAListOfTheirOutline)
{
    // The tab puts b one level below a, and c without a tab returns to the first level, which
    // reads back as "a(b), c". The title is empty, hence the leading colon.
    canvas.select({addText(QStringLiteral("a"), 40), addText(QStringLiteral("\tb"), 80),
                   addText(QStringLiteral("c"), 120)});

    view()->collectIntoList(nullptr);

    ASSERT_EQ(figures().size(), 1u);
    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isListCollection());
    EXPECT_EQ(treeOf(*list), QStringLiteral(": a(b), c"));
    EXPECT_TRUE(view()->isFigureSelected(list));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste as List"));
}

TEST_F(CollectCommandsTest, FiguresWithoutAnOutlineMoveIntoATitledList)
{
    const TXFigureList texts{addText(QStringLiteral("a"), 40), addText(QStringLiteral("b"), 80),
                             addText(QStringLiteral("c"), 120)};
    canvas.select(texts);

    view()->collectIntoList(nullptr);

    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    EXPECT_EQ(treeOf(*list), QStringLiteral("My List: a, b, c"));
    // Moved, not copied: the figures keep who they are.
    EXPECT_EQ(uuidsOf(list->allNonRootFigures()), uuidsOf(texts));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Collect into List"));
}

TEST_F(CollectCommandsTest, TheListTitleComesFromItsSettingOrIsLeftOut)
{
    setDefault(QStringLiteral("Errands"), QStringLiteral("List Title"));
    canvas.select({addText(QStringLiteral("a"), 40)});
    view()->collectIntoList(nullptr);
    EXPECT_EQ(treeOf(*onlyCollection()), QStringLiteral("Errands: a"));

    // Undo must come first: it puts the text back on the canvas and selects it again, which the
    // second collect relies on. "Errands" is still set, so the empty title shows that the
    // visibility setting wins over the title text.
    undo()->undo();
    setDefault(false, kTXPreferencesListFigureListTitleIsVisible);
    view()->collectIntoList(nullptr);
    EXPECT_EQ(treeOf(*onlyCollection()), QStringLiteral(": a"));
}

TEST_F(CollectCommandsTest, AnImageBesideTabbedTextIsCollectedAsAFigure)
{
    const auto image = addImage(QRectF(40, 40, 60, 40));
    const auto text = addText(QStringLiteral("\tb"), 120);
    // Despite the tab in the text, the image keeps the selection from being read as an outline.
    // Equal UUIDs in the same order show that the two figures themselves moved in.
    canvas.select({image, text});

    view()->collectIntoList(nullptr);

    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    EXPECT_EQ(uuidsOf(list->allNonRootFigures()), uuidsOf({image, text}));
}

// Nothing in the selection may be collected, so the command acts as a plain insert: the list has
// neither title nor items, which reads ": ", and the undo name is that of inserting a list. The
// locked text stays first, thus behind the new list.
TEST_F(CollectCommandsTest, OnlyLockedFiguresSelectedGiveAnEmptyListAndStayAsTheyAre)
{
    const auto locked = addText(QStringLiteral("a"), 40);
    canvas.space.quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    const QRectF bounds = locked->bounds();
    canvas.select({locked});

    view()->collectIntoList(nullptr);

    ASSERT_EQ(figures().size(), 2u);
    EXPECT_EQ(figures().front(), locked);
    EXPECT_EQ(locked->bounds(), bounds);
    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    EXPECT_EQ(treeOf(*list), QStringLiteral(": "));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Insert List"));
}

TEST_F(CollectCommandsTest, OneFigureIsAMindMapsOnlyContentAndTwoGoUnderTitle)
{
    const auto a = addText(QStringLiteral("a"), 40);
    canvas.select({a});
    view()->collectIntoMindmap(nullptr);
    auto mindmap = onlyCollection();
    ASSERT_TRUE(mindmap);
    EXPECT_TRUE(mindmap->isMindmapCollection());
    EXPECT_EQ(treeOf(*mindmap), QStringLiteral(": a"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Collect into Mind Map"));

    // Brings a back to the top level, so that it can be collected again together with b.
    undo()->undo();
    canvas.select({a, addText(QStringLiteral("b"), 80)});
    view()->collectIntoMindmap(nullptr);
    mindmap = onlyCollection();
    ASSERT_TRUE(mindmap);
    EXPECT_FALSE(view()->isFigureEditing());
    EXPECT_EQ(treeOf(*mindmap), QStringLiteral("Title: a, b"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Collect into Mind Map"));
}

TEST_F(CollectCommandsTest, AStackStandsWhereTheFiguresStoodLessItsMargin)
{
    const TXFigureList shapes{addShape(QRectF(120, 140, 60, 40)), addShape(QRectF(300, 90, 50, 50))};
    // Measured before collecting, since the shapes then move into the stack. By their plain bounds
    // the joint corner would be (120, 90): the left edge of the first and the top of the second.
    const QRectF old = TXBaseShape::drawingBoundsForShapes(shapes);
    canvas.select(shapes);

    view()->collectIntoStack(nullptr);

    const auto stack = onlyCollection();
    ASSERT_TRUE(stack);
    ASSERT_TRUE(stack->isStackCollection());
    const double margin = stack->layout()->margin();
    // With a margin of zero the next check could not tell a stack shifted by its margin from one
    // that is not.
    EXPECT_GT(margin, 0.0);
    EXPECT_EQ(stack->bounds().topLeft(), old.topLeft() - QPointF(margin, margin));
    EXPECT_EQ(stack->allNonRootFigures().size(), 2u);
}

TEST_F(CollectCommandsTest, UndoPutsTheFiguresBackSelectedAndTheClipboardKeepsThem)
{
    for (const CollectCase& entry : kCollectCases) {
        SCOPED_TRACE(entry.name);
        const TXFigureList shapes{addShape(QRectF(120, 140, 60, 40)), addShape(QRectF(300, 90, 50, 50))};
        const QList<QRectF> bounds{shapes[0]->bounds(), shapes[1]->bounds()};
        const QStringList before = canvas.space.topLevelUUIDs();
        canvas.select(shapes);

        (view()->*entry.command)(nullptr);

        ASSERT_EQ(collections().size(), 1u);
        EXPECT_EQ(undo()->undoActionName(), QString::fromUtf8(entry.undoName));
        const QMimeData* clipboard = canvas.pasteboard.contents();
        ASSERT_TRUE(clipboard);
        EXPECT_TRUE(canvas::pasteboardHasType(*clipboard, canvas::kFigureArchivePasteboardType));

        undo()->undo();

        EXPECT_EQ(canvas.space.topLevelUUIDs(), before);
        EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf(shapes));
        EXPECT_EQ(shapes[0]->bounds(), bounds[0]);
        EXPECT_EQ(shapes[1]->bounds(), bounds[1]);
        // Takes the shapes away, so that the next command starts from an empty canvas and, once
        // the actions are removed, an empty undo history.
        canvas.space.quietly([&] {
            for (const auto& shape : shapes)
                canvas.space.layer->removeFigure(shape);
        });
        undo()->removeAllActions();
    }
}

TEST_F(CollectCommandsTest, APasteThatFailsPutsTheFiguresBack)
{
    ForgetfulPasteboard forgetful;
    // With the clipboard empty, the paste half of each command has nothing to insert. No undo is
    // called in this test: the command itself must bring back the figures, their order, bounds and
    // selection, and leave no collection.
    canvas.commands->setGeneralPasteboard(&forgetful);
    for (const CollectCase& entry : kCollectCases) {
        SCOPED_TRACE(entry.name);
        const TXFigureList shapes{addShape(QRectF(120, 140, 60, 40)), addShape(QRectF(300, 90, 50, 50))};
        const QStringList before = canvas.space.topLevelUUIDs();
        const QRectF bounds = shapes[1]->bounds();
        canvas.select(shapes);

        (view()->*entry.command)(nullptr);

        EXPECT_EQ(canvas.space.topLevelUUIDs(), before);
        EXPECT_TRUE(collections().empty());
        EXPECT_EQ(shapes[1]->bounds(), bounds);
        EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf(shapes));
        canvas.space.quietly([&] {
            for (const auto& shape : shapes)
                canvas.space.layer->removeFigure(shape);
        });
        undo()->removeAllActions();
    }
}

TEST_F(CollectCommandsTest, UncollectFreesOnlyTheUnlockedCollectionsItems)
{
    const auto open = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    const auto closed = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    const auto a = TXTextFigure::create();
    const auto b = TXTextFigure::create();
    canvas.space.quietly([&] {
        a->setActiveText(TXAttributedString(QStringLiteral("a")));
        b->setActiveText(TXAttributedString(QStringLiteral("b")));
        canvas.space.layer->addFigure(open);
        canvas.space.layer->addFigure(closed);
        // A null second argument puts the figure on the first level, and passing a puts b below
        // it, which gives the ": a(b)" read back after undo.
        open->addChildFigure(a, nullptr);
        open->addChildFigure(b, a);
        closed->addChildFigure(TXTextFigure::create(), nullptr);
        closed->setRestriction(kTXRestrictionPositionLocked);
    });
    const QRectF placeOfB = b->bounds();
    canvas.select({open, closed});

    view()->uncollect(nullptr);

    // The freed items take their collection's place in the stacking order, behind closed, and b
    // now lies beside a rather than under it. The locked collection stays whole and drops out of
    // the selection.
    EXPECT_EQ(uuidsOf(figures()), uuidsOf({a, b, closed}));
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({a, b}));
    EXPECT_EQ(b->bounds(), placeOfB);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Uncollect"));

    undo()->undo();
    EXPECT_EQ(uuidsOf(figures()), uuidsOf({open, closed}));
    EXPECT_EQ(treeOf(*open), QStringLiteral(": a(b)"));
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({open, closed}));
}
