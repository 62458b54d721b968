// Edit › Delete on a canvas of a real project: the synced-instance and
// last-instance questions in their order, Option's question, what a
// cancelled question leaves, and the removal the cut shares.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/text/CurrentEvent.h"
#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QImage>

#include <optional>

using namespace tavlocore;
using namespace transfertest;

namespace {

// Answers go by button position, and each question gives the positions its own meaning: the second
// button is Delete for synced instances, Cancel for unused assets and Delete From Project when
// Option is held.
constexpr int kFirst = platform::AlertFirstButtonReturn;
constexpr int kSecond = platform::AlertSecondButtonReturn;
constexpr int kThird = platform::AlertThirdButtonReturn;

const QString kUnusedAssets = QStringLiteral("Unused Assets");
const QString kSyncedInstances = QStringLiteral("A figure with synced figure instances is selected for deletion.");
const QString kInstanceOrProject = QStringLiteral("Are you sure you want to delete the selected assets?");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Gives each test a project with a canvas, queued answers in place of real alerts, and a host that
// records jumps. The tests build their figures, clear the undo stack, select and delete, so that
// whatever can be undone afterwards comes from the deletion alone.
class DeleteCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts().install();
        alerts().reset();
        canvas.view()->setHost(&host);
        // The defaults are shared by the whole process, so the setting is removed before and after
        // each test; a value stored by one test would otherwise decide which questions the next
        // one gets.
        defaults().removeObjectForKey(kTXPreferencesIdeaspaceDeleteLastInstanceAction);
    }

    void TearDown() override
    {
        // An answer still queued here was meant for a question that never came.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
        defaults().removeObjectForKey(kTXPreferencesIdeaspaceDeleteLastInstanceAction);
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    platform::UndoManager* undo() const { return canvas.space.undo(); }

    TXAssetPointer addPicture(const QString& name)
    {
        return canvas.space.addFileAsset(writeImageFile(name, Qt::darkGreen));
    }

    // Puts a figure for the asset on the given layer without recording undo steps. Calling it
    // twice with one asset makes two instances, so that neither is the last one.
    std::shared_ptr<TXAssetFigure> show(const TXAssetPointer& asset, const std::shared_ptr<TXBaseLayer>& layer,
                                        const QPointF& at = QPointF(20, 20))
    {
        auto figure = TXAssetFigure::create();
        canvas.space.quietly([&] {
            figure->setBounds(QRectF(at, QSizeF(40, 40)));
            layer->addFigure(figure);
            figure->setAssetUUID(asset->uuid());
        });
        return figure;
    }

    // Looks the asset up by its UUID, because the test's own pointer stays set after the library
    // has let the asset go.
    bool inLibrary(const TXAssetPointer& asset) const { return canvas.space.library()->assetWithUUID(asset->uuid()) != nullptr; }

    // The message texts of the alerts asked, in order.
    QStringList askedMessages() const
    {
        QStringList messages;
        for (const auto& asked : alerts().alerts())
            messages.append(asked.request.messageText);
        return messages;
    }

    void deleteWithOption()
    {
        // Alt plays the part of Option, and counts as held only until this scope object is
        // destroyed, so later deletions in the same test are plain ones.
        const controls::CurrentEventModifiersScope option(Qt::AltModifier);
        view()->delete_(nullptr);
    }

    // A collection at (100, 300) from "A(A1, A2), B" style items: each item
    // given as its text and its children.
    struct Item {
        const char* text;
        // The empty default lets a leaf be written as {"B"}.
        std::vector<Item> children = {};
    };
    // The title goes into the root figure and the items below it. The undo stack is emptied at the
    // end, so a test that deletes from the collection can check that one undo brings it back and
    // that nothing is left to undo.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout, const char* title,
                                                      const std::vector<Item>& items)
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        canvas.space.quietly([&] {
            canvas.space.layer->addFigure(collection);
            collection->moveToPoint(QPointF(100, 300));
            collection->rootFigure()->setActiveText(TXAttributedString(QString::fromUtf8(title)));
            addItems(*collection, items, nullptr);
        });
        undo()->removeAllActions();
        return collection;
    }

    // Finds a figure by its text and returns the first match, or null if there is none, so the
    // texts within one collection have to differ. The title is looked up in the same way, as "P".
    static std::shared_ptr<TXBaseFigure> item(const TXCollectionFigure& collection, const char* text)
    {
        for (const auto& figure : collection.orderedFigures())
            if (figure->activeText().string() == QString::fromUtf8(text))
                return figure;
        return nullptr;
    }

    // Writes out the nodes below the given one, without its own text, so a hidden title makes no
    // difference to the result. A node A with children A1 and A2, followed by a leaf B, gives
    // "A(A1, A2), B".
    static QString tree(const TXCollectionNode& node)
    {
        QStringList parts;
        for (const auto& child : node.children) {
            QString part = child->figure->activeText().string();
            if (!child->children.empty())
                part += QLatin1Char('(') + tree(*child) + QLatin1Char(')');
            parts << part;
        }
        return parts.join(QStringLiteral(", "));
    }

    QString selectedTexts() const
    {
        QStringList texts;
        // A selected collection is written as a marker and not by its text, so it cannot be
        // mistaken for its selected title.
        for (const auto& figure : view()->selectedFigures())
            texts << (figure->isCollection() ? QStringLiteral("<collection>") : figure->activeText().string());
        return texts.join(QStringLiteral(", "));
    }

    CanvasFixture canvas;
    IdeaSpaceViewFakeHost host;

private:
    // Adds the items depth first. A null parent puts an item at the top level; each figure joins
    // the collection before its children do, because they name it as their parent.
    static void addItems(TXCollectionFigure& collection, const std::vector<Item>& items,
                         const std::shared_ptr<TXBaseFigure>& parent)
    {
        for (const Item& entry : items) {
            auto figure = TXTextFigure::create();
            figure->setActiveText(TXAttributedString(QString::fromUtf8(entry.text)));
            // Comes after the text is set, since the natural size depends on the text.
            figure->setBoundsToNaturalBounds();
            collection.addChildFigure(figure, parent);
            addItems(collection, entry.children, figure);
        }
    }
};

// A list that goes once its last item is deleted.
class SelfDeletingListLayout : public TXListLayout {
public:
    bool shouldAutoDeleteIfEmptied() const override { return true; }
    // Copies the derived type, so a cloned layout keeps the answer given above.
    std::shared_ptr<TXCollectionLayout> clone() const override { return std::make_shared<SelfDeletingListLayout>(*this); }
};

} // namespace

// Deletes a figure that has a synced instance in another idea space. The question comes up when
// the instance lies directly on a layer, and not when it lies only in a table of contents. With
// two figures selected, cancelling also jumps to the one that has the instance.
TEST_F(DeleteCommandsTest, SyncedInstancesAskFirstAndACancelChangesNothing)
{
    struct Case {
        const char* name;
        bool twoFigures;
        bool instanceInDynamicCollection;
        // Without a value, no question is expected and no answer is queued.
        std::optional<int> answer;
        const char* firstButton;
        bool deleted;
        bool jumped;
    };
    const Case cases[] = {
        {"one figure, cancel", false, false, kFirst, "Cancel", false, false},
        {"two figures, cancel and select", true, false, kFirst, "Cancel and Select Figure", false, true},
        {"one figure, delete", false, false, kSecond, "Cancel", true, false},
        {"instance only in a dynamic collection", false, true, std::nullopt, "", true, false},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts().reset();
        // The host serves all the rows, so the jumps recorded for the row before have to go.
        host.openedJumpTargets.clear();
        // Each row gets a project of its own, under its own name, so the figures and undo steps of
        // earlier rows play no part.
        CanvasFixture fresh(QStringLiteral("Synced %1").arg(++made));
        fresh.view()->setHost(&host);
        auto principal = fresh.addText(QStringLiteral("Principal"), QRectF(20, 20, 100, 30));
        auto plain = fresh.addText(QStringLiteral("Plain"), QRectF(20, 80, 100, 30));
        auto [otherDrawing, otherLayer] = fresh.space.addIdeaSpace(QStringLiteral("Elsewhere"));
        auto instance = TXTextFigure::create();
        fresh.space.quietly([&] {
            if (c.instanceInDynamicCollection) {
                auto toc = TXCollectionFigure::create();
                otherLayer->addFigure(toc);
                toc->addChildFigure(instance, nullptr);
                toc->setDynamicContentType(kTXDynamicContentTableOfContents);
            } else {
                otherLayer->addFigure(instance);
            }
            // This link makes the text an instance of the principal; it is set in both kinds of
            // row, so they differ only in where the instance lies.
            instance->setPrincipalFigureUUID(principal->uuid());
        });
        if (c.answer)
            alerts().queueAlertAnswer(*c.answer);
        fresh.select(c.twoFigures ? TXFigureList{principal, plain} : TXFigureList{principal});
        fresh.view()->delete_(nullptr);

        if (c.answer) {
            // An ASSERT, because front() below needs a list that is not empty.
            ASSERT_EQ(alerts().alerts().size(), 1);
            const platform::AlertRequest& asked = alerts().alerts().front().request;
            EXPECT_EQ(asked.messageText, kSyncedInstances);
            EXPECT_EQ(asked.buttonTitles(), (QStringList{QString::fromUtf8(c.firstButton), QStringLiteral("Delete")}));
            // The keys are in button order: Escape cancels and Ctrl+D deletes.
            EXPECT_EQ(asked.effectiveKeyEquivalents(),
                      (QList<QKeySequence>{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_D)}));
            EXPECT_EQ(asked.style, platform::AlertStyle::Critical);
        } else {
            EXPECT_TRUE(alerts().alerts().isEmpty());
        }
        EXPECT_EQ(principal->isInDrawing(), !c.deleted);
        EXPECT_EQ(fresh.space.undo()->canUndo(), c.deleted) << "a cancel leaves no undo step";
        // Only the cancel with two figures jumps, and the target has to be the principal, not the
        // plain text selected with it.
        ASSERT_EQ(host.openedJumpTargets.size(), c.jumped ? 1 : 0);
        if (c.jumped) {
            EXPECT_EQ(host.openedJumpTargets.front().figureUUID(), principal->uuid());
        }
        fresh.view()->setHost(nullptr);
    }
}

// Runs through the stored choice for an asset's last figure: 0 or no value asks, 1 leaves the
// asset in the library, 2 removes it from the project. The choice matters only for the last
// figure: with a second one on the canvas the asset stays, even under 2, and nothing is asked.
TEST_F(DeleteCommandsTest, TheLastInstanceSettingAndTheUnusedAssetsQuestion)
{
    struct Case {
        const char* name;
        std::optional<qint64> setting;
        bool sharedWithAnotherFigure;
        std::optional<int> answer;
        // Whether the answer comes with the suppression box ticked. A ticked box turns a stored 0
        // into 1 after Leave In Library and into 2 after Delete From Project.
        bool suppress;
        bool figureDeleted;
        bool assetKept;
        // What the setting holds afterwards. An answer without the tick leaves it as it was.
        std::optional<qint64> storedSetting;
    };
    const Case cases[] = {
        {"unset asks; leave in library", std::nullopt, false, kFirst, false, true, true, std::nullopt},
        {"asks; delete from project", 0, false, kThird, false, true, false, 0},
        {"asks; cancel", 0, false, kSecond, false, false, true, 0},
        {"asks; leave, remembered", 0, false, kFirst, true, true, true, 1},
        {"asks; delete, remembered", 0, false, kThird, true, true, false, 2},
        {"used twice: nothing asked", 0, true, std::nullopt, false, true, true, 0},
        {"leave without asking", 1, false, std::nullopt, false, true, true, 1},
        {"delete without asking", 2, false, std::nullopt, false, true, false, 2},
        {"delete only the last instance", 2, true, std::nullopt, false, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts().reset();
        if (c.setting)
            defaults().setIntegerForKey(*c.setting, kTXPreferencesIdeaspaceDeleteLastInstanceAction);
        else
            defaults().removeObjectForKey(kTXPreferencesIdeaspaceDeleteLastInstanceAction);
        // Each row has its own picture, since undo brings the figures of earlier rows back and
        // they remain on this canvas.
        const auto asset = addPicture(QString::fromUtf8(c.name) + QStringLiteral(".png"));
        const auto figure = show(asset, canvas.space.layer);
        if (c.sharedWithAnotherFigure)
            show(asset, canvas.space.layer, QPointF(200, 20));
        // Importing and placing the picture must not count as a step, or the canUndo check after a
        // cancel would see it.
        undo()->removeAllActions();
        if (c.answer)
            alerts().queueAlertAnswer(*c.answer, c.suppress);
        canvas.select({figure});
        view()->delete_(nullptr);

        if (c.answer) {
            ASSERT_EQ(askedMessages(), QStringList{kUnusedAssets});
            const platform::AlertRequest& asked = alerts().alerts().front().request;
            EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Leave In Library"), QStringLiteral("Cancel"),
                                                         QStringLiteral("Delete From Project")}));
            EXPECT_TRUE(asked.showsSuppressionButton);
            // Cancel is the second of three buttons here, hence the index.
            EXPECT_EQ(asked.effectiveKeyEquivalents().at(1), QKeySequence(Qt::Key_Escape));
            EXPECT_EQ(asked.effectiveKeyEquivalents().at(2), QKeySequence(Qt::CTRL | Qt::Key_D));
        } else {
            EXPECT_TRUE(alerts().alerts().isEmpty());
        }
        EXPECT_EQ(figure->isInDrawing(), !c.figureDeleted);
        EXPECT_EQ(inLibrary(asset), c.assetKept);
        // A missing value is expected to read as 0, the same as the setting that asks.
        EXPECT_EQ(defaults().integerForKey(kTXPreferencesIdeaspaceDeleteLastInstanceAction), c.storedSetting.value_or(0));
        if (c.figureDeleted) {
            EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Delete"));
            undo()->undo();
            EXPECT_TRUE(figure->isInDrawing());
            // One undo restores the figure and also the asset, for the rows that took it out of
            // the library.
            EXPECT_TRUE(inLibrary(asset));
            EXPECT_EQ(view()->selectedFigures(), TXFigureList{figure}) << "undo selects what it brings back";
        } else {
            EXPECT_FALSE(undo()->canUndo());
        }
    }
}

// With Option held, the question is whether only this figure goes or the asset with all its
// figures. Each row shows the asset in a second idea space, to see what happens to the figure
// there.
TEST_F(DeleteCommandsTest, OptionAsksWhetherTheAssetLeavesTheWholeProject)
{
    struct Case {
        const char* name;
        int answer;
        bool deleted;
        bool assetKept;
    };
    const Case cases[] = {
        {"delete instance", kFirst, true, true},
        {"delete from project", kSecond, true, false},
        {"cancel", kThird, false, true},
    };
    // Whatever the setting says, Option asks.
    defaults().setIntegerForKey(1, kTXPreferencesIdeaspaceDeleteLastInstanceAction);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts().reset();
        const auto asset = addPicture(QString::fromUtf8(c.name) + QStringLiteral(".png"));
        const auto figure = show(asset, canvas.space.layer);
        auto [elsewhere, elsewhereLayer] = canvas.space.addIdeaSpace(QString::fromUtf8(c.name));
        const auto other = show(asset, elsewhereLayer);
        undo()->removeAllActions();
        alerts().queueAlertAnswer(c.answer);
        canvas.select({figure});
        deleteWithOption();

        ASSERT_EQ(askedMessages(), QStringList{kInstanceOrProject});
        EXPECT_EQ(alerts().alerts().front().request.buttonTitles(),
                  (QStringList{QStringLiteral("Delete Instance"), QStringLiteral("Delete From Project"),
                               QStringLiteral("Cancel")}));
        EXPECT_EQ(figure->isInDrawing(), !c.deleted);
        EXPECT_EQ(inLibrary(asset), c.assetKept);
        // Delete From Project reaches figures outside the selection, even in another idea space;
        // Delete Instance leaves them alone.
        EXPECT_EQ(other->isInDrawing(), c.assetKept) << "the asset's other figures go with it";
        if (!c.assetKept) {
            undo()->undo();
            EXPECT_TRUE(inLibrary(asset));
            EXPECT_TRUE(figure->isInDrawing());
            EXPECT_TRUE(other->isInDrawing());
        }
    }
    // Without an asset figure nothing is asked.
    alerts().reset();
    // A text has no asset to take out of the project, so Option makes no difference and the
    // deletion goes straight through.
    const auto text = canvas.addText(QStringLiteral("Words"), QRectF(300, 300, 80, 30));
    canvas.select({text});
    deleteWithOption();
    EXPECT_TRUE(alerts().alerts().isEmpty());
    EXPECT_FALSE(text->isInDrawing());
}

// Deleting does nothing for a locked figure or for an item inside a synced copy collection: the
// figures stay and no undo step is left.
TEST_F(DeleteCommandsTest, ALockedSelectionOrASyncedCopyItemIsNotDeleted)
{
    auto locked = canvas.addText(QStringLiteral("Locked"), QRectF(20, 20, 100, 30));
    canvas.space.quietly([&] { locked->setRestriction(kTXRestrictionLocked); });
    auto copy = TXCollectionFigure::create();
    auto item = TXTextFigure::create();
    // The item lies in the collection before that becomes a synced copy, and quietly, so the setup
    // adds no steps.
    canvas.space.quietly([&] {
        canvas.space.layer->addFigure(copy);
        copy->addChildFigure(item, nullptr);
        copy->setDynamicContentType(kTXDynamicContentSyncedCopy);
    });
    undo()->removeAllActions();
    // Each selection holds a single figure, so neither refusal can hide behind the other.
    for (const auto& selection : {TXFigureList{locked}, TXFigureList{item}}) {
        canvas.select(selection);
        view()->delete_(nullptr);
        EXPECT_TRUE(selection.front()->isInDrawing());
    }
    EXPECT_FALSE(undo()->canUndo());
}

// The setting is unset and this is the asset's last figure, so a plain deletion would ask here. A
// cut asks nothing, leaves the asset in the library and names its step "Cut".
TEST_F(DeleteCommandsTest, CutKeepsTheAssetAndTheUnusedAssetsQuestionAway)
{
    const auto asset = addPicture(QStringLiteral("cut.png"));
    const auto figure = show(asset, canvas.space.layer);
    undo()->removeAllActions();
    canvas.select({figure});
    canvas.commands->cut(nullptr);
    EXPECT_FALSE(figure->isInDrawing());
    EXPECT_TRUE(inLibrary(asset));
    EXPECT_TRUE(alerts().alerts().isEmpty());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Cut"));
}

// Checks what stays in a collection after a deletion and what is selected next: the sibling that
// moves into the place, else the last sibling, else the parent. Deleting C from A, B, C selects B;
// deleting its only child C1 selects C.
TEST_F(DeleteCommandsTest, CollectionItemsGoWithTheirDescendantsAndTheSelectionStaysInTheCollection)
{
    struct Case {
        const char* name;
        bool mindmap;
        std::vector<const char*> selected;
        const char* treeAfter;
        const char* selectedAfter;
        bool titleVisible;
    };
    // All rows start from this tree, and the undo check below spells it out again.
    const std::vector<Item> items = {{"A", {{"A1"}, {"A2"}}}, {"B"}, {"C", {{"C1"}}}};
    const Case cases[] = {
        {"an item and its descendants; the sibling at its place", false, {"A"}, "B, C(C1)", "B", true},
        {"the last item: the last sibling", false, {"C"}, "A(A1, A2), B", "B", true},
        {"the only child: its parent", false, {"C1"}, "A(A1, A2), B, C", "C", true},
        {"an item and one of its own: once", false, {"A", "A2"}, "B, C(C1)", "B", true},
        {"a list's title with items: hidden, kept", false, {"P"}, "A(A1, A2), B, C(C1)", "<collection>", false},
        {"a mind map's title with items: kept as it shows", true, {"P"}, "A(A1, A2), B, C(C1)", "<collection>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto collection = addCollection(c.mindmap ? std::shared_ptr<TXCollectionLayout>(TXMindmapLayout::collectionLayout())
                                                  : std::shared_ptr<TXCollectionLayout>(TXListLayout::collectionLayout()),
                                        "P", items);
        TXFigureList selection;
        for (const char* text : c.selected)
            selection.push_back(item(*collection, text));
        canvas.select(selection);
        view()->delete_(nullptr);
        EXPECT_TRUE(collection->isInDrawing());
        EXPECT_EQ(tree(collection->figureHierarchy()), QString::fromUtf8(c.treeAfter));
        EXPECT_EQ(selectedTexts(), QString::fromUtf8(c.selectedAfter));
        EXPECT_EQ(collection->layout()->isTitleVisible(), c.titleVisible);
        // Nothing was recorded for the mind map, so there is no step to check or undo.
        if (c.mindmap) {
            EXPECT_FALSE(undo()->canUndo()) << "nothing changed";
            continue;
        }
        EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Delete"));
        undo()->undo();
        EXPECT_EQ(tree(collection->figureHierarchy()), QStringLiteral("A(A1, A2), B, C(C1)"));
        // For the list's title row, undo has to show the title again as well, not only restore
        // items.
        EXPECT_TRUE(collection->layout()->isTitleVisible());
        EXPECT_FALSE(undo()->canUndo()) << "one step";
    }
}

// Two ways in which a whole collection goes: its title is deleted while it has no items, or its
// last item is deleted and the layout says that an emptied collection goes.
TEST_F(DeleteCommandsTest, AnEmptyCollectionOrOneThatGoesWhenEmptiedIsDeletedWhole)
{
    auto empty = addCollection(TXListLayout::collectionLayout(), "Empty", {});
    canvas.select({empty->rootFigure()});
    view()->delete_(nullptr);
    EXPECT_FALSE(empty->isInDrawing());
    // With the collection gone there is no sibling, parent or collection left to select.
    EXPECT_TRUE(view()->isNothingSelected());

    auto emptied = addCollection(std::make_shared<SelfDeletingListLayout>(), "Goes", {{"Only"}});
    canvas.select({item(*emptied, "Only")});
    view()->delete_(nullptr);
    EXPECT_FALSE(emptied->isInDrawing());
    undo()->undo();
    EXPECT_TRUE(emptied->isInDrawing());
    // Undo brings the collection back with its item, not as an empty shell.
    EXPECT_EQ(tree(emptied->figureHierarchy()), QStringLiteral("Only"));
}

// With no figure selected, a selected region of ink is what gets deleted. The erasing asks
// nothing, clears the region's selection and can be undone.
TEST_F(DeleteCommandsTest, ASelectedRegionOfInkAloneIsErased)
{
    auto scribble = TXBaseScribble::create();
    QImage ink(40, 40, QImage::Format_ARGB32);
    ink.fill(Qt::black);
    const QRectF region(50, 50, 40, 40);
    canvas.space.quietly([&] {
        canvas.space.drawing->setScribble(scribble);
        scribble->pasteImageToRect(ink, region);
    });
    undo()->removeAllActions();
    // Makes sure that there is ink to begin with; otherwise the region would count as empty after
    // the deletion whatever that did.
    ASSERT_FALSE(scribble->isEmptyRect(region));
    view()->setSelectedScribbleRect(region);
    view()->delete_(nullptr);
    EXPECT_TRUE(alerts().alerts().isEmpty());
    EXPECT_TRUE(scribble->isEmptyRect(region));
    EXPECT_TRUE(view()->selectedScribbleRect().isNull());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Delete"));
    undo()->undo();
    EXPECT_FALSE(scribble->isEmptyRect(region));
}
