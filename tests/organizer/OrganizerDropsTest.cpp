/*
 * Checks which operation the controller proposes for a drag over the items or sections outline,
 * and what happens to the tree when the drop is accepted. Drags of items and sections are built
 * with the controller's own pasteboard writer, then placed in a DraggingInfo together with a
 * source and modifier keys. Validation is judged by the returned Qt drop action, or by the section
 * it opens after a delay. Acceptance is judged by comparing titles before and after, by undo, or
 * by the alert shown. Rows are looked up in the outline, so the section that lists them must be
 * selected before a drag is built.
 */
#include "OrganizerTestSupport.h"

#include "controls/lists/DraggingInfo.h"
#include "controls/lists/OutlineView.h"
#include "platform/Pasteboard.h"
#include "support/AlertResponder.h"
#include "tavlocore/organizer/TXOrganizerPasteboardTypes.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <QMimeData>
#include <QUrl>

using namespace organizertest;

namespace {

// The drag builders and the two members are public because the table's lambdas receive an
// OrganizerDropsTest reference. Each TEST_F body belongs to a derived class, and C++ does not let
// a derived class reach protected members through a reference to its base.
class OrganizerDropsTest : public OrganizerFixture {
public:
    // The table's cases reach these.
    using OrganizerFixture::controller;
    using OrganizerFixture::fixture;

protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        tavlo::test::AlertResponder::shared().install();
        // The responder is shared between tests, so it is reset here and again in TearDown. An
        // alert or a queued answer from one test then cannot count in the next.
        tavlo::test::AlertResponder::shared().reset();
        open();
        // The fixture's items have rows in the items outline while notes is selected, and
        // dragOfItems depends on those rows.
        ASSERT_TRUE(controller->selectSectionWithUUID(fixture.notes->uuid()));
        otherWindow.resize(100, 100);
    }
    void TearDown() override
    {
        tavlo::test::AlertResponder::shared().reset();
        OrganizerFixture::TearDown();
    }

public:
    // The real writer's items for the rows, as a drag carries them.
    std::unique_ptr<QMimeData> dragOfItems(std::initializer_list<TXAssetPointer> assets)
    {
        QList<int> rows;
        for (const TXAssetPointer& asset : assets)
            rows.append(rowOf(asset));
        // Replaces the selection with the dragged rows, so the outline looks as it does when a
        // user starts the drag.
        items()->selectRowIndexesByExtendingSelection(rows, false);
        std::vector<std::unique_ptr<QMimeData>> data;
        // One data object is written per asset, in the order the caller gives and not in row
        // order. The failed-move test relies on this to have the pie handled before the folder.
        // The writer's raw pointer goes straight into a unique_ptr, and the combined mime data
        // then takes them all over.
        for (const TXAssetPointer& asset : assets)
            data.emplace_back(
                controller->outlineViewPasteboardWriterForItem(items(), controller->organizerNodeForAsset(asset)));
        return std::make_unique<platform::DraggedItemsMimeData>(std::move(data));
    }
    // The section counterpart of dragOfItems, for a single section: it selects the section's row,
    // writes its node and wraps the result the same way.
    std::unique_ptr<QMimeData> dragOfSection(const TXAssetPointer& section)
    {
        organizer::HVTreeNode* node = controller->sectionNodeForAsset(section);
        sections()->selectRowIndexesByExtendingSelection({sections()->rowForItem(node)}, false);
        std::vector<std::unique_ptr<QMimeData>> data;
        data.emplace_back(controller->outlineViewPasteboardWriterForItem(sections(), node));
        return std::make_unique<platform::DraggedItemsMimeData>(std::move(data));
    }

    // A widget that is neither outline. Given as the drag source, it makes the drag count as
    // coming from elsewhere.
    QWidget otherWindow;
};

// One row of the validation table. The data and target are functions, so they are evaluated when
// the case runs, after the loop has put the project and the selection back into a known state.
struct DropCase {
    const char* name;
    bool sectionsOutline;
    // The drag's data; null for none.
    std::function<std::unique_ptr<QMimeData>(OrganizerDropsTest&)> data;
    // True passes the outline under the drop as the source, also where items are dropped on a
    // section; false passes otherWindow.
    bool sameWindow;
    Qt::KeyboardModifiers modifiers;
    // The proposed node (null: none) and index.
    std::function<organizer::HVTreeNode*(OrganizerDropsTest&)> target;
    int index;
    Qt::DropAction expected;
    // Optional step that runs before the drag is built. The empty default lets a case leave it
    // out, and the loop tests for it before calling.
    std::function<void(OrganizerDropsTest&)> prepare = {};
};

} // namespace

TEST_F(OrganizerDropsTest, TheOperationFollowsTheSourceTheKeysTheTypesAndTheTarget)
{
    // As an index, this means a drop on the node itself. An ordinary number such as 0 means a
    // place between the node's children.
    constexpr int onItem = controls::OutlineView::DropOnItemIndex;
    const auto pie = [](OrganizerDropsTest& t) { return t.dragOfItems({t.fixture.pie}); };
    const auto folder = [](OrganizerDropsTest& t) { return t.dragOfItems({t.fixture.folder}); };
    const auto plansSection = [](OrganizerDropsTest& t) { return t.dragOfSection(t.fixture.plans); };
    const auto urls = [](std::initializer_list<QUrl> list) {
        return [list](OrganizerDropsTest&) {
            auto data = std::make_unique<QMimeData>();
            data->setUrls(QList<QUrl>(list));
            return data;
        };
    };
    // Adds a marker type to an ordinary drag of the pie. The unmarked drag from another window
    // onto the folder expects a copy, and the marked one with the same source, keys and target
    // expects to be ignored, so the marker alone accounts for the refusal.
    const auto marked = [](const QString& type) {
        return [type](OrganizerDropsTest& t) {
            auto data = t.dragOfItems({t.fixture.pie});
            platform::addPasteboardMarker(*data, type);
            return data;
        };
    };
    // Takes a pointer to a member of the fixture, so one helper can name any asset. The node is
    // looked up when the case runs, not while the table is built.
    const auto itemNode = [](TXAssetPointer FixtureProject::*asset) {
        return [asset](OrganizerDropsTest& t) { return t.controller->organizerNodeForAsset(t.fixture.*asset); };
    };
    const auto sectionNode = [](TXAssetPointer FixtureProject::*asset) {
        return [asset](OrganizerDropsTest& t) { return t.controller->sectionNodeForAsset(t.fixture.*asset); };
    };
    const auto rootSection = [](OrganizerDropsTest& t) { return t.controller->rootSection(); };
    const auto none = [](OrganizerDropsTest&) -> organizer::HVTreeNode* { return nullptr; };
    const QString file = QDir::tempPath() + QStringLiteral("/Dropped.txt");

    // For items and sections without keys, the same window means a move and another window means a
    // copy. Alt alone turns a move into a copy, and Ctrl with Alt turns it into a link.
    // Qt::IgnoreAction stands for a refusal, as for the folder dropped on itself or on the
    // orchard, which is its child and would close a loop in the tree.
    const DropCase cases[] = {
        // The items outline.
        {"items from another window", false, pie, false, {}, itemNode(&FixtureProject::folder), onItem, Qt::CopyAction},
        {"items with Ctrl and Alt", false, pie, true, Qt::ControlModifier | Qt::AltModifier,
         itemNode(&FixtureProject::folder), onItem, Qt::LinkAction},
        {"items with only Alt", false, pie, true, Qt::AltModifier, itemNode(&FixtureProject::folder), onItem,
         Qt::CopyAction},
        {"items into a folder", false, pie, true, {}, itemNode(&FixtureProject::folder), onItem, Qt::MoveAction},
        {"a folder into its own child", false, folder, true, {}, itemNode(&FixtureProject::orchard), onItem,
         Qt::IgnoreAction},
        {"a folder onto itself", false, folder, true, {}, itemNode(&FixtureProject::folder), onItem, Qt::IgnoreAction},
        {"sections onto items", false, plansSection, false, {}, itemNode(&FixtureProject::folder), onItem,
         Qt::IgnoreAction},
        {"journal items outside the journal", false, marked(tavlocore::kFromJournalPasteboardType), false, {},
         itemNode(&FixtureProject::folder), onItem, Qt::IgnoreAction},
        {"a web link", false, urls({QUrl(QStringLiteral("https://example.com/a"))}), false, Qt::AltModifier,
         itemNode(&FixtureProject::folder), onItem, Qt::CopyAction},
        {"a file", false, urls({QUrl::fromLocalFile(file)}), false, {}, itemNode(&FixtureProject::folder), onItem,
         Qt::CopyAction},
        {"a file with Alt", false, urls({QUrl::fromLocalFile(file)}), false, Qt::AltModifier,
         itemNode(&FixtureProject::folder), onItem, Qt::LinkAction},
        {"plain text", false,
         [](OrganizerDropsTest&) {
             // Carries text alone, neither organizer items nor URLs, so there is nothing the
             // outline could take.
             auto data = std::make_unique<QMimeData>();
             data->setText(QStringLiteral("text"));
             return data;
         },
         false, {}, itemNode(&FixtureProject::folder), onItem, Qt::IgnoreAction},
        {"above the group row", false, pie, false, {}, none, 0, Qt::IgnoreAction},
        {"a read-only project", false, pie, false, {}, itemNode(&FixtureProject::folder), onItem, Qt::IgnoreAction,
         [](OrganizerDropsTest& t) { t.fixture.project->setReadOnly(true); }},
        // The sections outline.
        {"a section onto another", true, plansSection, true, {}, sectionNode(&FixtureProject::notes), onItem,
         Qt::MoveAction},
        {"a section onto itself", true, plansSection, true, {}, sectionNode(&FixtureProject::plans), onItem,
         Qt::IgnoreAction},
        {"a section with only Alt", true, plansSection, true, Qt::AltModifier, sectionNode(&FixtureProject::notes),
         onItem, Qt::CopyAction},
        {"a section from another window", true, plansSection, false, {}, sectionNode(&FixtureProject::notes), onItem,
         Qt::CopyAction},
        {"sections after the Archive and Trash", true, plansSection, true, {}, rootSection, 99, Qt::IgnoreAction},
        {"onto the sections' group row", true, plansSection, true, {}, rootSection, onItem, Qt::IgnoreAction},
        {"items onto a section", true, pie, true, {}, sectionNode(&FixtureProject::plans), onItem, Qt::MoveAction},
        {"items onto a section with only Alt", true, pie, true, Qt::AltModifier, sectionNode(&FixtureProject::plans),
         onItem, Qt::CopyAction},
        {"items from another window onto a section", true, pie, false, {}, sectionNode(&FixtureProject::plans), onItem,
         Qt::CopyAction},
        {"items between sections", true, pie, true, {}, rootSection, 0, Qt::IgnoreAction},
        {"journal items onto an ordinary section", true, marked(tavlocore::kFromJournalPasteboardType), false, {},
         sectionNode(&FixtureProject::plans), onItem, Qt::IgnoreAction},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the read-only step of an earlier case. Without it, the cases after that one would
        // be refused for the wrong reason.
        fixture.project->setReadOnly(false);
        ASSERT_TRUE(controller->selectSectionWithUUID(fixture.notes->uuid()));
        if (c.prepare)
            c.prepare(*this);
        // The dragging info keeps a bare pointer to this data, so it has to live until the end of
        // the loop body.
        const auto data = c.data(*this);
        controls::DraggingInfo info;
        info.draggingPasteboard = data.get();
        info.draggingSource = c.sameWindow ? static_cast<QObject*>(c.sectionsOutline ? sections() : items())
                                           : static_cast<QObject*>(&otherWindow);
        // The source allows all three operations, so the result shows the controller's own choice
        // and not a limit set by the source.
        info.draggingSourceOperationMask = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        info.modifiers = c.modifiers;
        controls::HVOutlineView* outline = c.sectionsOutline ? sections() : items();
        EXPECT_EQ(controller->outlineViewValidateDropProposedItemProposedChildIndex(outline, info, c.target(*this),
                                                                                    c.index),
                  c.expected);
    }
    fixture.project->setReadOnly(false);
}

TEST_F(OrganizerDropsTest, ADragRestingOnASectionOpensItAfterOneSecond)
{
    const auto data = dragOfItems({fixture.pie});
    controls::DraggingInfo info;
    info.draggingPasteboard = data.get();
    info.draggingSource = items();
    // Validating once over the section is enough to start the wait; no further drag movement is
    // simulated.
    EXPECT_EQ(controller->outlineViewValidateDropProposedItemProposedChildIndex(
                  sections(), info, controller->sectionNodeForAsset(fixture.plans), controls::OutlineView::DropOnItemIndex),
              Qt::MoveAction);
    EXPECT_EQ(controller->hoveredSectionUUID(), fixture.plans->uuid());
    // The test clock moves by hand. At 900 ms the second has not passed and notes is still shown;
    // another 200 ms makes 1100, past the limit, and plans opens.
    clock.advance(900);
    EXPECT_EQ(controller->currentSectionAsset(), fixture.notes);
    clock.advance(200);
    EXPECT_EQ(controller->currentSectionAsset(), fixture.plans);
}

TEST_F(OrganizerDropsTest, MovingTwoRowsDownLandsThemBeforeTheDropRow)
{
    const auto data = dragOfItems({fixture.folder, fixture.pie});
    controls::DraggingInfo info;
    info.draggingPasteboard = data.get();
    info.draggingSource = items();
    organizer::HVTreeNode* root = controller->rootOrganizer();
    // The drop index counts rows as they stand before the move. Banana Bread comes fourth, after
    // Projects, Apple Pie and Apple Tart. Once the two dragged rows above it are taken out, the
    // insertion point has to shift up by two, or they would land below Banana Bread.
    const int bananaIndex = root->indexOfChild(controller->organizerNodeForAsset(fixture.banana));
    ASSERT_EQ(controller->outlineViewValidateDropProposedItemProposedChildIndex(items(), info, root, bananaIndex),
              Qt::MoveAction);
    ASSERT_TRUE(controller->outlineViewAcceptDropItemChildIndex(items(), info, root, bananaIndex));
    // Lets pending work finish before the order is read back.
    turn();
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)),
              (QStringList{QStringLiteral("Apple Tart"), QStringLiteral("Projects"), QStringLiteral("Apple Pie"),
                           QStringLiteral("Banana Bread")}));
    // One step, named, that puts everything back.
    EXPECT_EQ(fixture.project->undoManager()->undoActionName(), QStringLiteral("Move"));
    // A single undo must restore both rows, so the two moves have to be recorded as one step.
    fixture.project->undoManager()->undo();
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)),
              (QStringList{QStringLiteral("Projects"), QStringLiteral("Apple Pie"), QStringLiteral("Apple Tart"),
                           QStringLiteral("Banana Bread")}));
}

TEST_F(OrganizerDropsTest, AMoveThatFailsPartWayLeavesTheTreeAsItWas)
{
    // The second insertion is refused: a folder cannot go into its own child.
    const auto data = dragOfItems({fixture.pie, fixture.folder});
    controls::DraggingInfo info;
    info.draggingPasteboard = data.get();
    info.draggingSource = items();
    // Taken before the drop, as the state the failed move has to return to.
    const QStringList before = titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes));
    organizer::HVTreeNode* orchard = controller->organizerNodeForAsset(fixture.orchard);
    // The drop is accepted without validating first, so the refusal has to come from the move
    // itself. The pie goes in first and can enter the orchard; the folder then cannot, and the pie
    // has to be brought back.
    EXPECT_FALSE(controller->outlineViewAcceptDropItemChildIndex(items(), info, orchard, 0));
    turn();
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.notes)), before);
    // Checks the other two places where a half-finished move would show: the folder's own children
    // and the orchard, which must not keep the pie.
    EXPECT_EQ(titles(fixture.manager->organizerAssetsUnderParentAsset(fixture.folder)),
              (QStringList{QStringLiteral("Apple Orchard"), QStringLiteral("Beta")}));
    EXPECT_TRUE(fixture.manager->organizerAssetsUnderParentAsset(fixture.orchard).isEmpty());
}

TEST_F(OrganizerDropsTest, MovingEverySectionIntoTheTrashIsRefused)
{
    // Select all ordinary sections.
    QList<int> rows;
    // Collects the row of each node the controller counts as an ordinary section. All of them are
    // selected before the first one is written to the drag.
    for (organizer::HVTreeNode* node : controller->sectionRootItems())
        rows.append(sections()->rowForItem(node));
    sections()->selectRowIndexesByExtendingSelection(rows, false);
    std::vector<std::unique_ptr<QMimeData>> written;
    for (organizer::HVTreeNode* node : controller->sectionRootItems())
        written.emplace_back(controller->outlineViewPasteboardWriterForItem(sections(), node));
    platform::DraggedItemsMimeData data(std::move(written));
    controls::DraggingInfo info;
    info.draggingPasteboard = &data;
    info.draggingSource = sections();
    // The alert comes up inside the accept call, so its answer has to be queued beforehand.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    EXPECT_FALSE(controller->outlineViewAcceptDropItemChildIndex(sections(), info, controller->trashItem(),
                                                                 controls::OutlineView::DropOnItemIndex));
    // Stops before front() is called on an empty list, and also rules out one alert per section.
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(tavlo::test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("Unable To Move Sections"));
    EXPECT_FALSE(fixture.manager->isAssetInTrash(fixture.plans));
}
