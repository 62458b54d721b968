// What a copy on the clipboard becomes besides a plain paste: jump anchors,
// jump actions, references, idea-space links, figure instances, synced
// copies, and duplicates of figures and of their files.
#include "CopyCommandsTestFixture.h"

#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/PasteboardUUIDList.h"

#include "controls/lists/DraggingInfo.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenter.h"
#include "platform/PropertyList.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXJumpAnchorFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"

#include <QMenu>
#include <QMimeData>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tavlocore;
using transfertest::alerts;

namespace {

// Besides naming things, a fresh UUID serves the tests as one that matches nothing in the project:
// a lost figure, a lost organizer item or a foreign project.
QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QByteArray targetData(const TXBaseJumpTarget& target)
{
    return platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary);
}

// Puts only the jump target on the data, with no text or figures beside it. Building it by hand
// instead of running the copy command allows targets that no copy could produce, such as a figure
// that does not exist.
std::unique_ptr<QMimeData> pasteboardWithTarget(const TXBaseJumpTarget& target)
{
    auto data = std::make_unique<QMimeData>();
    canvas::setPasteboardDataForType(*data, targetData(target), kTXBaseJumpTargetPasteboardType);
    return data;
}

// Separators become "-", so their place in the menu is compared along with the titles.
QStringList titlesOf(const QMenu& menu)
{
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// Wraps the shared canvas fixture with helpers that make targets, figures and clipboard contents.
// A typical test puts data on the fixture's pasteboard, selects figures, calls a command of the
// view and then looks at the drawing, the project's jump targets and the recorded alerts.
class LinkPastesTest : public testing::Test {
protected:
    void SetUp() override
    {
        alerts().reset();
        // The view gets a plain pointer; the commands stay owned by the fixture.
        view()->setTransferCommands(fixture.commands.get());
    }
    void TearDown() override { alerts().reset(); }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    std::shared_ptr<TXProject> project() const { return fixture.space.project; }

    // A target into this project, as a copy here names it.
    TXBaseJumpTarget here(TXBaseJumpTarget target) const
    {
        // The target is taken by value, so the caller's own is left unchanged. Both the UUID and
        // the path of the project are set, and the UUID is what the tests compare to tell a target
        // of this project from a foreign one.
        target.setProjectUUID(project()->uuid());
        target.setProjectPath(project()->location());
        return target;
    }

    // Ownership moves to the pasteboard, so a test that wants to look at the data afterwards reads
    // it through contents().
    void putOnPasteboard(std::unique_ptr<QMimeData> data) { fixture.pasteboard.setContents(std::move(data)); }

    std::shared_ptr<TXAssetFigure> addFileFigure(const TXAssetPointer& asset, const QRectF& bounds) const
    {
        auto figure = TXAssetFigure::create();
        // The figure refers to its asset by UUID, so several figures can show the same file. The
        // test of duplicates at the end depends on this.
        figure->setAssetUUID(asset->uuid());
        figure->setBounds(bounds);
        return fixture.space.add(figure);
    }

    // Builds a collection with two text items in the given layout. The null parent makes both of
    // them top-level children, the ones that childrenOfFigure(nullptr) returns.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout) const
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        fixture.space.quietly([&] {
            fixture.space.layer->addFigure(collection);
            collection->moveToPoint(QPointF(400, 300));
            for (const char* name : {"One", "Two"}) {
                auto item = TXTextFigure::create();
                item->setBounds(QRectF(0, 0, 90, 24));
                item->setActiveText(TXAttributedString(QString::fromLatin1(name)));
                collection->addChildFigure(item, nullptr);
            }
        });
        return collection;
    }

    // Collects the anchors afresh from the drawing at each call and keeps the drawing's order. The
    // tests take the last one as the newest.
    std::vector<std::shared_ptr<TXJumpAnchorFigure>> anchors() const
    {
        std::vector<std::shared_ptr<TXJumpAnchorFigure>> found;
        for (const auto& figure : fixture.space.drawing->figures()) {
            if (auto anchor = std::dynamic_pointer_cast<TXJumpAnchorFigure>(figure))
                found.push_back(anchor);
        }
        return found;
    }

    transfertest::CanvasFixture fixture;
};

// The three commands that resolve one copied target, against the four kinds
// of target: one of this project, one of another project (never checked),
// and ones of this project whose organizer item or figure is gone.
TEST_F(LinkPastesTest, ACopiedTargetOfThisProjectMustStillExistOneOfAnotherIsTakenAsItIs)
{
    const auto kept = fixture.addShape(QRectF(300, 300, 40, 30));
    // The drawing's own UUID names an organizer item that does exist. Combined with an unknown
    // figure it gets past the search for the item, so the alert has to be the one about the
    // figure.
    const QString ideas = fixture.space.drawing->assetUUID();
    // Neither the project nor the figure exists here, and the commands are still expected to
    // accept the target without an alert.
    TXBaseJumpTarget elsewhere = TXBaseJumpTarget::jumpTargetWithFigureUUID(newUUID());
    elsewhere.setProjectUUID(newUUID());
    elsewhere.setProjectPath(QStringLiteral("/elsewhere/Other.tavlo"));
    // A null alert means that the command has to succeed; otherwise it is the title of the one
    // alert that must appear.
    const struct {
        const char* situation;
        TXBaseJumpTarget target;
        const char* alert;
    } targets[] = {
        {"a figure of this project", here(TXBaseJumpTarget::jumpTargetWithFigure(*kept)), nullptr},
        {"a figure of another project", elsewhere, nullptr},
        {"a lost organizer item", here(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(newUUID())),
         "Organizer Item Not Found"},
        {"a lost figure", here(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(ideas, newUUID())),
         "Figure Not Found"},
    };
    const QString typeUUID = newUUID();
    // The command is run with this item as its sender, and the represented object tells it which
    // type of reference to add.
    platform::MenuItem referenceItem(QStringLiteral("Source"), QStringLiteral("addReferenceFromClipboard:"), QString());
    referenceItem.setRepresentedObject(typeUUID);
    // Each command leaves its result in a different place: an anchor in the drawing, an action on
    // the selected figure, or a reference on that figure. The second function hides the difference
    // by returning the jump UUID from wherever it ended up, so one set of checks serves all three.
    const struct {
        const char* command;
        std::function<void()> run;
        // The jump UUID the command left, empty for none.
        std::function<QString(const std::shared_ptr<TXBaseFigure>&)> madeJump;
    } commands[] = {
        {"jump anchor", [&] { view()->pasteJumpTarget(nullptr); },
         [&](const auto&) { return anchors().empty() ? QString() : anchors().back()->jumpUUID(); }},
        {"jump action", [&] { view()->pasteAsJumpActionForSelectedFigure(nullptr); },
         [](const auto& figure) {
             // An action of another type counts as none, so the check for a jump UUID fails if the
             // command set the wrong kind.
             const auto action = figure->figureAction();
             return action && action->type() == TXBaseAction::kTypeJump ? action->jumpTargetUUID() : QString();
         }},
        {"reference", [&] { view()->addReferenceFromClipboard(&referenceItem); },
         [&](const auto& figure) {
             // The last reference counts only if it has the type from the menu item; one added
             // under any other type reads as no jump at all.
             const auto references = figure->references();
             return references.isEmpty() || references.back().referenceTypeUUID != typeUUID ? QString()
                                                                                   : references.back().jumpUUID;
         }},
    };
    // Three commands times four targets make twelve runs on one canvas. Each run selects a new
    // shape, so no action or reference from an earlier run can be on it. Anchors do pile up, which
    // is why their number is compared with the one before the run.
    for (const auto& command : commands) {
        for (const auto& c : targets) {
            SCOPED_TRACE(std::string(command.command) + ", " + c.situation);
            const auto chosen = fixture.addShape(QRectF(20, 20, 40, 30));
            fixture.select({chosen});
            const size_t anchorsBefore = anchors().size();
            putOnPasteboard(pasteboardWithTarget(c.target));
            // The reset comes ahead of queueing the answer, so the number of alerts checked below
            // belongs to this run alone.
            alerts().reset();
            if (c.alert)
                alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
            command.run();

            const QString jump = command.madeJump(chosen);
            // After an alert all three places are checked, whichever command ran: no new anchor,
            // no action and no reference.
            if (c.alert) {
                ASSERT_EQ(alerts().alerts().size(), 1);
                EXPECT_EQ(alerts().alerts().front().request.messageText, QString::fromLatin1(c.alert));
                EXPECT_EQ(anchors().size(), anchorsBefore);
                EXPECT_FALSE(chosen->figureAction());
                EXPECT_TRUE(chosen->references().isEmpty());
                continue;
            }
            EXPECT_TRUE(alerts().alerts().isEmpty());
            ASSERT_FALSE(jump.isEmpty());
            // Anchors, actions and references hold only a jump UUID. The project maps it to the
            // target, so a UUID that is not registered there would lead nowhere.
            const auto registered = project()->jumpTargetForJumpUUID(jump);
            ASSERT_TRUE(registered);
            EXPECT_EQ(registered->figureUUID(), c.target.figureUUID());
            // A target into this project is kept relative; another project's keeps its project.
            EXPECT_EQ(registered->isJumpProjectUnspecified(), c.target.projectUUID() == project()->uuid());
        }
    }
}

TEST_F(LinkPastesTest, AJumpAnchorGoesToTheClickThatOpenedTheMenuOrElseTheTopThirdOfTheView)
{
    const auto target = fixture.addShape(QRectF(500, 400, 40, 30));
    putOnPasteboard(pasteboardWithTarget(here(TXBaseJumpTarget::jumpTargetWithFigure(*target))));
    // The click becomes the top left corner of the anchor, not its centre. The point is set by
    // hand, standing in for the click that opens the context menu.
    view()->setMouseDownPointInView(QPointF(120, 90));
    view()->pasteJumpTarget(nullptr);
    ASSERT_EQ(anchors().size(), 1u);
    EXPECT_EQ(anchors().back()->bounds().topLeft(), QPointF(120, 90));
    EXPECT_EQ(view()->mouseDownPointInView(), QPointF(120, 90)) << "the click stays for later pastes";
    // The new anchor is not selected, unlike the idea-space links, which are selected after
    // pasting.
    EXPECT_TRUE(view()->isNothingSelected());

    // The huge point stands for "no click". With it the command has to choose a place from the
    // visible part of the view.
    view()->setMouseDownPointInView(canvas::kHugePoint);
    view()->pasteJumpTarget(nullptr);
    ASSERT_EQ(anchors().size(), 2u);
    const QRectF visible = fixture.visible();
    const QRectF placed = anchors().back()->bounds();
    // The expected origin is worked out from the rectangle of the placed anchor, since the place
    // depends on its size. The check that follows needs no helper: the whole anchor has to be in
    // view.
    EXPECT_EQ(placed.topLeft(), canvas::topThirdRectOriginInRect(placed, visible));
    EXPECT_TRUE(visible.contains(placed));

    // A single undo takes back the second anchor and leaves the first.
    fixture.space.undo()->undo();
    EXPECT_EQ(anchors().size(), 1u) << "each anchor is one undo step";
}

TEST_F(LinkPastesTest, AJumpAnchorIsKeptInTheIdeaSpaceFileAsAnAnchor)
{
    auto anchor = TXJumpAnchorFigure::create();
    anchor->setJumpUUID(newUUID());
    anchor->moveToPoint(QPointF(30, 40));
    fixture.space.add(anchor);
    const auto copy = anchor->copy();
    // The kind and the jump UUID are checked on the copy as well as on the decoded figure below,
    // because copying and encoding are separate ways for an anchor to lose what makes it one.
    ASSERT_EQ(copy->kind(), TXFigureKind::JumpAnchor);
    EXPECT_EQ(copy->jumpUUID(), anchor->jumpUUID());

    TXError error;
    const auto read = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*fixture.space.drawing), &error);
    ASSERT_TRUE(read) << error.localizedDescription.toStdString();
    // Looked up by the UUID of the original, so the figure has to keep its identity in the file.
    // The cast gives null if it was read back as some other class.
    const auto back = std::dynamic_pointer_cast<TXJumpAnchorFigure>(read->findFigureWithUUID(anchor->uuid()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->jumpUUID(), anchor->jumpUUID());
    EXPECT_EQ(back->bounds(), anchor->bounds());
}

TEST_F(LinkPastesTest, ReplacingAJumpActionRedrawsTheFigureTheOldJumpPointedAt)
{
    const auto formerTarget = fixture.addShape(QRectF(300, 50, 40, 30));
    const auto newTarget = fixture.addShape(QRectF(300, 150, 40, 30));
    const auto jumper = fixture.addShape(QRectF(20, 20, 40, 30));
    // This figure gets a web link below, so it has an action to replace but no old jump target
    // that would need redrawing.
    const auto plain = fixture.addShape(QRectF(20, 120, 40, 30));
    TXBaseJumpTarget former = TXBaseJumpTarget::jumpTargetWithFigure(*formerTarget);
    // Targets into this project are registered without naming it, as the pastes do, so the old
    // jump is stored in the form a paste would have left.
    former.clearProject();
    fixture.space.quietly([&] {
        jumper->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(project()->jumpUUIDForJumpTarget(former)));
        plain->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.org"))));
    });
    QList<const void*> redrawn;
    // The null object means notifications from any sender. The pointers are kept in order of
    // arrival, because the order is part of what is checked.
    project()->notificationCenter()->addObserver(this, kTXBaseFigureRedrawFlags, nullptr,
                                                 [&](const platform::Notification& note) { redrawn << note.object; });

    fixture.select({jumper, plain});
    putOnPasteboard(pasteboardWithTarget(here(TXBaseJumpTarget::jumpTargetWithFigure(*newTarget))));
    view()->pasteAsJumpActionForSelectedFigure(nullptr);
    // The observer writes into a local list, so it is removed before that list goes away, and
    // before the checks below.
    project()->notificationCenter()->removeObserver(this);

    // The jumper gives up its old target, which brings the first redraw; the web link adds none.
    // The new target then comes just once, although two figures now jump to it.
    EXPECT_EQ(redrawn, (QList<const void*>{formerTarget.get(), newTarget.get()}))
        << "the old target once, for the one figure that jumped there, then the new one";
    for (const auto& figure : {jumper, plain}) {
        const auto action = figure->figureAction();
        ASSERT_TRUE(action);
        ASSERT_EQ(action->type(), TXBaseAction::kTypeJump);
        EXPECT_EQ(project()->jumpTargetForJumpUUID(action->jumpTargetUUID())->figureUUID(), newTarget->uuid());
    }
}

TEST_F(LinkPastesTest, TwoCopiedItemsBecomeTwoStackedIdeaSpaceLinksAndOneLostItemStopsThemAll)
{
    // The two drawings are real organizer items of this project, so links to them can be resolved.
    auto* manager = project()->organizerItemManager();
    std::shared_ptr<TXBaseDrawing> first;
    std::shared_ptr<TXBaseDrawing> second;
    fixture.space.quietly([&] {
        first = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Plans"), nullptr, -1);
        second = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Notes"), nullptr, -1);
    });
    // Makes the data of one copied row. Several such rows are then combined into a single drag
    // object, the form in which more than one item is on the clipboard.
    const auto itemTarget = [&](const QString& uuid) {
        auto row = std::make_unique<QMimeData>();
        canvas::setPasteboardDataForType(
            *row, targetData(here(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(uuid))),
            kTXBaseJumpTargetPasteboardType);
        return row;
    };
    const auto rows = [&](const QString& one, const QString& two) {
        std::vector<std::unique_ptr<QMimeData>> items;
        items.push_back(itemTarget(one));
        items.push_back(itemTarget(two));
        return std::make_unique<platform::DraggedItemsMimeData>(std::move(items));
    };

    // Counted after the drawings have been made, so that they are part of the number the failed
    // paste must leave unchanged.
    const int assetsBefore = fixture.space.library()->count();
    // The good item comes first on purpose: if each row were resolved and linked in turn, the
    // first link would exist by the time the second one failed.
    putOnPasteboard(rows(first->assetUUID(), newUUID()));
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->pasteAsIdeaSpaceLink(nullptr);
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("Organizer Item Not Found"));
    EXPECT_EQ(fixture.space.library()->count(), assetsBefore) << "not even the first link was made";
    EXPECT_EQ(fixture.space.drawing->figures().size(), 0u);

    alerts().reset();
    putOnPasteboard(rows(first->assetUUID(), second->assetUUID()));
    // Paste itself takes copied items without text as idea-space links.
    fixture.commands->paste(nullptr);
    EXPECT_TRUE(alerts().alerts().isEmpty());
    // The links are read from the selection, in which they are expected in the order of the copied
    // rows. The checks on titles and on stacking both depend on that order.
    const TXFigureList links = view()->selectedFigures();
    ASSERT_EQ(links.size(), 2u);
    QStringList linked;
    for (const auto& figure : links) {
        const auto link = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        ASSERT_TRUE(link && link->asset());
        EXPECT_EQ(link->asset()->type(), kTXAssetTypeFigureIdeaSpaceLink);
        EXPECT_TRUE(link->asset()->title().isEmpty()) << "a link into this project carries no title of its own";
        // The link's figure holds a jump UUID, the project turns it into a target, and the target
        // names the organizer item.
        linked << project()->jumpTargetForJumpUUID(link->jumpUUID())->organizerItemAssetUUID();
    }
    EXPECT_EQ(linked, (QStringList{first->assetUUID(), second->assetUUID()}));
    // Stacked as drawn, strokes included.
    const QRectF upper = links[0]->drawingBounds();
    // The upper link is measured with its stroke and the lower one without. If the drawn bottom of
    // the first were 100.5, the frame of the second would start at 110.5.
    const QRectF lower = links[1]->bounds();
    EXPECT_EQ(lower.left(), upper.left());
    EXPECT_EQ(lower.top(), upper.bottom() + 10) << "the second link stacks under the first";
}

TEST_F(LinkPastesTest, SyncedItemsAreOfferedOnlyForWhatACopyInThisProjectCanFeed)
{
    const auto map = addCollection(TXMindmapLayout::collectionLayout());
    const auto tabloid = addCollection(TXCompositionLayout::collectionLayout());
    const auto text = fixture.addText(QStringLiteral("Idea"), QRectF(20, 20, 80, 30));
    // The expected titles end with the separator that the view adds after its items; an empty list
    // means that neither items nor a separator appear.
    const struct {
        const char* situation;
        TXFigureList copied;
        bool fromAnotherProject;
        QStringList items;
    } cases[] = {
        {"a mind map", {map}, false, {"Synced List", "Synced Mind Map", "Synced Stack", "-"}},
        {"a text figure", {text}, false, {"Synced Figure Instance", "-"}},
        {"a text figure and a mind map", {text, map}, false,
         {"Synced Figure Instance", "Synced List", "Synced Mind Map", "Synced Stack", "-"}},
        {"a tabloid, which no layout can follow", {tabloid}, false, {}},
        {"two collections, no single source", {map, addCollection(TXMindmapLayout::collectionLayout())}, false, {}},
        {"a mind map of another project", {map}, true, {}},
    };
    // The data comes from the real copy command, so the test covers both what copying writes and
    // what the menu reads from it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        fixture.select(c.copied);
        fixture.commands->copy(nullptr);
        // Turns the copy into one from elsewhere by carrying over every format and then
        // overwriting the project path. The data is built completely before it goes to the
        // pasteboard, because the old contents are still being read until then.
        if (c.fromAnotherProject) {
            auto changed = std::make_unique<QMimeData>();
            for (const QString& format : fixture.pasteboard.contents()->formats())
                changed->setData(format, fixture.pasteboard.contents()->data(format));
            canvas::setPasteboardStringForType(*changed, QStringLiteral("/elsewhere/Other.tavlo"),
                                               canvas::kProjectPathPasteboardType);
            putOnPasteboard(std::move(changed));
        }
        QMenu menu;
        const int added = view()->addSyncedPasteItemsToMenuFromPasteboard(&menu, fixture.pasteboard.contents());
        EXPECT_EQ(titlesOf(menu), c.items);
        // The return value counts the items without the separator: four lines give 3. For an empty
        // list the subtraction gives -1, which is raised to 0.
        EXPECT_EQ(added, std::max<int>(0, int(c.items.size()) - 1));
        for (QAction* action : menu.actions()) {
            if (const auto* item = qobject_cast<platform::MenuItem*>(action)) {
                EXPECT_TRUE(item->keyEquivalent().isEmpty());
            }
        }
    }
}

TEST_F(LinkPastesTest, ASyncedListFollowsTheCopiedMindMapAndAnInstanceFollowsTheCopiedText)
{
    const auto map = addCollection(TXMindmapLayout::collectionLayout());
    fixture.select({map});
    fixture.commands->copy(nullptr);
    view()->pasteAsSyncedList(nullptr);
    const TXFigureList selected = view()->selectedFigures();
    ASSERT_EQ(selected.size(), 1u);
    const auto synced = std::dynamic_pointer_cast<TXCollectionFigure>(selected.front());
    // The paste has to leave a second collection selected; the copied map is selected beforehand,
    // so without the comparison doing nothing could pass for a result.
    ASSERT_TRUE(synced && synced != map);
    EXPECT_TRUE(synced->isListCollection());
    EXPECT_TRUE(synced->isSyncedCopyDynamicCollection());
    EXPECT_EQ(synced->syncedCopySourceCollectionUUID(), map->uuid());
    // Both collections have two top-level children, the items "One" and "Two" from the helper.
    EXPECT_EQ(synced->childrenOfFigure(nullptr).size(), map->childrenOfFigure(nullptr).size());
    EXPECT_EQ(fixture.space.undo()->undoActionName(), QStringLiteral("Paste as Synced List"));
    fixture.space.undo()->undo();
    // The shared pointer keeps the collection alive after the undo, so its UUID can still be used
    // to show that the drawing no longer has it.
    EXPECT_FALSE(fixture.space.drawing->findFigureWithUUID(synced->uuid()));

    const auto text = fixture.addText(QStringLiteral("Idea"), QRectF(20, 20, 80, 30));
    fixture.select({text});
    fixture.commands->copy(nullptr);
    view()->pasteAsFigureInstance(nullptr);
    ASSERT_EQ(view()->selectedFigures().size(), 1u);
    const auto instance = view()->selectedFigures().front();
    EXPECT_NE(instance, text);
    // An instance is tied to its original through this UUID, so the link can be checked without
    // comparing their text.
    EXPECT_EQ(instance->principalFigureUUID(), text->uuid());

    // The same copy said to come from elsewhere pastes nothing.
    auto changed = std::make_unique<QMimeData>();
    for (const QString& format : fixture.pasteboard.contents()->formats())
        changed->setData(format, fixture.pasteboard.contents()->data(format));
    canvas::setPasteboardStringForType(*changed, QStringLiteral("/elsewhere/Other.tavlo"),
                                       canvas::kProjectPathPasteboardType);
    putOnPasteboard(std::move(changed));
    // Counted just before the paste, because the drawing already holds the text, its instance and
    // the map.
    const size_t before = fixture.space.drawing->figures().size();
    view()->pasteAsFigureInstance(nullptr);
    EXPECT_EQ(fixture.space.drawing->figures().size(), before);
}

TEST_F(LinkPastesTest, DuplicatingTheUnderlyingAssetCopiesAnEmbeddedFileButNotAnAlias)
{
    const QString path = transfertest::writeFile(QStringLiteral("report.txt"), "quarterly figures");
    const auto embedded = fixture.space.addFileAsset(path);
    TXAssetPointer alias;
    // The same file is taken into the library a second time, now by reference. The two assertions
    // after this make sure that one asset really is an alias and the other is not, as everything
    // below depends on it.
    fixture.space.quietly([&] { alias = fixture.space.library()->addAssetFromPathFileTransferOperation(path, 1); });
    ASSERT_TRUE(alias && alias->isFileAnAlias());
    ASSERT_FALSE(embedded->isFileAnAlias());

    const auto aliasFigure = addFileFigure(alias, QRectF(20, 20, 64, 64));
    fixture.select({aliasFigure});
    // The number of figures must not change either, so the command does not fall back to a plain
    // duplicate that shares the alias.
    const size_t before = fixture.space.drawing->figures().size();
    view()->duplicateUnderlyingAsset(nullptr);
    EXPECT_EQ(fixture.space.drawing->figures().size(), before) << "an alias is not duplicated";
    EXPECT_TRUE(alias->canBeShared());

    const auto fileFigure = addFileFigure(embedded, QRectF(200, 20, 64, 64));
    fixture.select({fileFigure});
    view()->duplicate(nullptr);
    // Duplicating selects the new figure, so the selection is where the result is found, here and
    // after the second command.
    const auto sharing = std::dynamic_pointer_cast<TXAssetFigure>(view()->selectedFigures().front());
    ASSERT_TRUE(sharing && sharing != fileFigure);
    EXPECT_EQ(sharing->assetUUID(), embedded->uuid()) << "a plain duplicate shows the same file";
    EXPECT_EQ(fixture.space.undo()->undoActionName(), QStringLiteral("Duplicate"));

    const int assetsBefore = fixture.space.library()->count();
    // The plain duplicate is selected at this point, so the original has to be chosen again.
    fixture.select({fileFigure});
    view()->duplicateUnderlyingAsset(nullptr);
    const auto copy = std::dynamic_pointer_cast<TXAssetFigure>(view()->selectedFigures().front());
    // The result must be neither the original nor the earlier duplicate, both of which still show
    // the embedded file.
    ASSERT_TRUE(copy && copy != fileFigure && copy != sharing);
    ASSERT_TRUE(copy->asset());
    // A new asset is not enough. It needs a file of its own at another path with the same bytes,
    // so that changing one document leaves the other as it was.
    EXPECT_NE(copy->assetUUID(), embedded->uuid());
    EXPECT_EQ(fixture.space.library()->count(), assetsBefore + 1);
    EXPECT_NE(copy->asset()->absoluteFilePathToAssetFile(), embedded->absoluteFilePathToAssetFile());
    EXPECT_EQ(transfertest::fileBytes(copy->asset()->absoluteFilePathToAssetFile()), QByteArray("quarterly figures"));
    EXPECT_TRUE(copy->asset()->canBeShared());
    EXPECT_TRUE(embedded->canBeShared());
    EXPECT_EQ(fixture.space.undo()->undoActionName(), QStringLiteral("Duplicate"));
}

} // namespace
