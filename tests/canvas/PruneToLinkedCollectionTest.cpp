// Prune to Linked Collection on a canvas of a real project: the branch
// moves to a new collection below the source as copies, the two linked by
// jumps both ways, as one undo step.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/meta/TXBaseAction.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tavlocore;
using namespace transfertest;

namespace {

// The tests write this key into the process-wide standard defaults, which outlive a single test,
// so SetUp and TearDown both remove it.
const QString kFormatKey = QStringLiteral("Pruned Title Prepend Format");

class PruneToLinkedCollectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.view()->setHost(&host);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kFormatKey);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, so host goes before canvas.
        // Without this reset the view would still point at a host that no longer exists.
        canvas.view()->setHost(nullptr);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kFormatKey);
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    platform::UndoManager* undo() const { return canvas.space.undo(); }

    // "P: B(B1, B2), C" as a list at (100, 100); the title is a text figure
    // unless another figure is given.
    std::shared_ptr<TXCollectionFigure> addList(std::shared_ptr<TXBaseFigure> title = nullptr)
    {
        auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
        canvas.space.quietly([&] {
            canvas.space.layer->addFigure(list);
            list->moveToPoint(QPointF(100, 100));
            // Without a title argument the collection keeps the root figure it was created with
            // and just receives the text P; an argument replaces that root figure.
            if (title)
                list->setRootFigure(title);
            else
                list->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("P")));
            // Each call overwrites the member b, so after a second addList the tests act on the B
            // of the newest list.
            b = text("B");
            // A null parent puts the figure directly under the title, while passing b nests B1 and
            // B2 one level deeper. childrenOfFigure(nullptr) reads that same top level back.
            list->addChildFigure(b, nullptr);
            list->addChildFigure(text("B1"), b);
            list->addChildFigure(text("B2"), b);
            list->addChildFigure(text("C"), nullptr);
        });
        // With the undo stack emptied, a later canUndo() speaks for the command under test and not
        // for the building of the list.
        undo()->removeAllActions();
        return list;
    }

    static std::shared_ptr<TXTextFigure> text(const char* words)
    {
        auto figure = TXTextFigure::create();
        figure->setActiveText(TXAttributedString(QString::fromUtf8(words)));
        figure->setBoundsToNaturalBounds();
        return figure;
    }

    static QString texts(const TXFigureList& figures)
    {
        // The order of the list is kept, so comparing the joined string checks order as well as
        // membership.
        QStringList words;
        for (const auto& figure : figures)
            words << figure->activeText().string();
        return words.join(QStringLiteral(", "));
    }

    // The figure the figure's jump action leads to, within this idea space.
    std::shared_ptr<TXBaseFigure> jumpOf(const TXBaseFigure& figure) const
    {
        // The jump is resolved in two hops: the action's UUID gives a target in the project, then
        // the target's figure UUID is looked up in this drawing. No action, an action of another
        // type or an unknown target gives null.
        const std::optional<TXBaseAction> action = figure.figureAction();
        if (!action || action->type() != TXBaseAction::kTypeJump)
            return nullptr;
        const auto target = canvas.space.project->jumpTargetForJumpUUID(action->jumpTargetUUID());
        // A jump into another idea space counts as none, so a test that gets a figure back has
        // also shown that the jump stays in this drawing.
        if (!target || target->organizerItemAssetUUID() != canvas.space.drawing->assetUUID())
            return nullptr;
        return canvas.space.drawing->findFigureWithUUID(target->figureUUID());
    }

    // The collection the command made: the one other than the source.
    std::shared_ptr<TXCollectionFigure> madeBesides(const std::shared_ptr<TXCollectionFigure>& source) const
    {
        // The first collection that is not the source is returned, so the layer may hold at most
        // one other collection for the answer to be clear.
        for (const auto& figure : canvas.space.layer->figures()) {
            if (figure != source && figure->isCollection())
                return std::static_pointer_cast<TXCollectionFigure>(figure);
        }
        return nullptr;
    }

    bool validates() const
    {
        platform::MenuItem item(QString(), QStringLiteral("pruneToLinkedCollection:"), QString());
        return view()->validateMenuItem(&item);
    }

    CanvasFixture canvas;
    IdeaSpaceViewFakeHost host;
    std::shared_ptr<TXTextFigure> b;
};

} // namespace

TEST_F(PruneToLinkedCollectionTest, TheBranchMovesBelowAsCopiesLinkedBothWays)
{
    const auto source = addList();
    // Fetched before the command runs, because afterwards B has no children through which B1 could
    // be reached.
    const auto b1 = source->childrenOfFigure(b).front();
    // B starts with a web action so that the test can see the jump replace it and the undo bring
    // it back.
    canvas.space.quietly([&] { b->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.org")))); });
    undo()->removeAllActions();
    canvas.select({b});
    ASSERT_TRUE(validates());
    view()->pruneToLinkedCollection(nullptr);

    const auto pruned = madeBesides(source);
    ASSERT_TRUE(pruned);
    EXPECT_EQ(texts(source->allNonRootFigures()), QStringLiteral("B, C")) << "B stays, without its children";
    EXPECT_FALSE(b1->isInDrawing());
    EXPECT_EQ(pruned->rootFigure()->activeText().string(), QStringLiteral("P: B"));
    EXPECT_EQ(texts(pruned->childrenOfFigure(nullptr)), QStringLiteral("B1, B2"));
    // Equal texts with different UUIDs show that the new collection holds copies and not the moved
    // originals.
    EXPECT_NE(pruned->rootFigure()->uuid(), b->uuid());
    EXPECT_NE(pruned->childrenOfFigure(nullptr).front()->uuid(), b1->uuid());
    EXPECT_TRUE(pruned->isListCollection());
    // The source's bounds are read after the command, so the gap of 75 is measured from the list
    // as it stands without B1 and B2.
    EXPECT_EQ(pruned->bounds().topLeft(), QPointF(source->bounds().left(), source->bounds().bottom() + 75));
    EXPECT_EQ(jumpOf(*b), pruned) << "B's earlier action gives way to the jump";
    EXPECT_EQ(jumpOf(*pruned->rootFigure()), b);
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{pruned});
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Prune to Linked Collection"));

    // A single undo has to take back the new collection, the removed children and both jumps
    // together; anything left on the stack would mean the command recorded more than one step.
    undo()->undo();
    EXPECT_FALSE(pruned->isInDrawing());
    EXPECT_EQ(texts(source->allNonRootFigures()), QStringLiteral("B, B1, B2, C"));
    EXPECT_EQ(b->figureAction()->type(), TXBaseAction::kTypeWeb);
    EXPECT_FALSE(undo()->canUndo()) << "one step";
}

TEST_F(PruneToLinkedCollectionTest, TheTitlePrefixFollowsTheFormatAndNeedsATextTitle)
{
    struct Case {
        const char* name;
        std::optional<QString> format;
        bool textTitle;
        const char* title;
    };
    // The format gives the prefix and B follows it. In the third case the first %@ takes the title
    // P and the second becomes empty, so "%s %d %@ %@: " turns into "%s %d P : " and the title
    // reads "%s %d P : B".
    const Case cases[] = {
        {"a format of the user's", QStringLiteral("From %@ - "), true, "From P - B"},
        {"a format without a placeholder", QStringLiteral("Pruned: "), true, "Pruned: B"},
        {"printf signs stay text", QStringLiteral("%s %d %@ %@: "), true, "%s %d P : B"},
        {"a title that is no text", std::nullopt, false, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without a format must remove the key, or it would run with the format stored by
        // the case before it.
        if (c.format)
            platform::UserDefaults::standardUserDefaults().setObjectForKey(*c.format, kFormatKey);
        else
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(kFormatKey);
        std::shared_ptr<TXBaseFigure> title;
        if (!c.textTitle) {
            // A shape as title has no text to put into the format, so the whole prefix is dropped
            // and B stands alone.
            auto shape = TXBaseShape::create();
            shape->setBounds(QRectF(0, 0, 40, 20));
            title = shape;
        }
        const auto source = addList(title);
        canvas.select({b});
        view()->pruneToLinkedCollection(nullptr);
        const auto pruned = madeBesides(source);
        ASSERT_TRUE(pruned);
        EXPECT_EQ(pruned->rootFigure()->activeText().string(), QString::fromUtf8(c.title));
        // Both collections leave the layer before the next case, since madeBesides would otherwise
        // find the leftovers of this one.
        canvas.space.quietly([&] {
            TXBaseFigure::removeFromCurrentPlace(pruned);
            TXBaseFigure::removeFromCurrentPlace(source);
        });
    }
}

TEST_F(PruneToLinkedCollectionTest, NothingHappensWithoutOneUnlockedItem)
{
    const auto source = addList();
    const auto c = source->childrenOfFigure(nullptr).back();
    const auto mindmap = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    canvas.space.quietly([&] { canvas.space.layer->addFigure(mindmap); });
    undo()->removeAllActions();
    struct Case {
        const char* name;
        TXFigureList selection;
    };
    const Case cases[] = {
        {"two items", {b, c}},
        {"the title", {source->rootFigure()}},
        {"the collection itself", {source}},
        {"nothing", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        canvas.select(k.selection);
        EXPECT_FALSE(validates());
        // The command is called even though validation refused it, so it has to check the
        // selection itself. The layer holds the list and the mind map; a pruned collection would
        // raise the count to 3.
        view()->pruneToLinkedCollection(nullptr);
        EXPECT_EQ(canvas.space.layer->figures().size(), 2u);
        EXPECT_FALSE(undo()->canUndo());
    }
    // The lock comes last because the cases above need B unlocked; B alone would be a valid
    // selection, so the lock is what makes validation fail.
    canvas.space.quietly([&] { b->setRestriction(kTXRestrictionLocked); });
    canvas.select({b});
    EXPECT_FALSE(validates()) << "a locked item";
}
