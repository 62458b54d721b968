// The organizer's Meta module and popover: which organizer items it
// inspects, its two tabs, and the undoable write of an item's tags.
#include "inspector/OrganizerItemMetaFixture.h"

#include "controls/text/HVTokenField.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UndoStep.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QApplication>

namespace tavlo::journeys {
namespace {

using inspector::OrganizerItemMetaInspectorController;

// Tags are compared as sets of identifiers, so the order in which an item holds them plays no
// part.
class OrganizerItemMetaPopoverTest : public OrganizerItemMetaFixture {
protected:
    // A project tag of that name, made now.
    std::shared_ptr<tavlocore::TXAssetTag> tagNamed(const char* name) const
    {
        const auto library = controller->project()->assetLibrary();
        // Looked up first, so asking twice for a name gives the same tag. Adding one is not
        // wrapped in quietly(), so the tests empty the undo stack before they look at it.
        if (const auto found = controller->project()->findTagWithFullName(QLatin1String(name)))
            return found;
        return library->addTagWithName(QLatin1String(name));
    }

    static QSet<QString> uuidsOf(const tavlocore::TXAssetPointer& asset)
    {
        return QSet<QString>(asset->tagUUIDs().cbegin(), asset->tagUUIDs().cend());
    }
};

TEST_F(OrganizerItemMetaPopoverTest, SelectedIdeaSpacesAreInspectedInTheOrganizersOrder)
{
    openFruitProject();
    // Given in the opposite order to the rows: Bananas is below Cherries, and the list checked
    // further down must start with Cherries.
    selectItems({item("Bananas"), item("Cherries")});
    OrganizerItemMetaInspectorController* meta = metaModule();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->title(), QStringLiteral("Meta"));
    ASSERT_TRUE(meta->metaButton());
    EXPECT_EQ(meta->metaButton()->objectName(), QStringLiteral("metaButton"));
    EXPECT_TRUE(meta->metaButton()->isVisible());
    // The parentheses around the list keep the macro from splitting it at the comma.
    EXPECT_EQ(meta->filteredAssets(), (tavlocore::TXAssetList{item("Cherries"), item("Bananas")}));

    inspector::OrganizerItemMetaPopoverController* popover = openMetaPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(isMetaPopoverShown());
    // The popover must work on exactly the module's list, in the same order.
    EXPECT_EQ(popover->assets(), meta->filteredAssets());
    EXPECT_EQ(popover->tagEditorItemCount(), 2);
    EXPECT_EQ(popover->tagEditorDisplayOptionsTarget(), nullptr);
}

TEST_F(OrganizerItemMetaPopoverTest, MasterRootsAndThePersonalTemplatesAndStencilsProjectsAreLeftOut)
{
    openFruitProject();
    tavlocore::TXOrganizerItemManager* manager = controller->project()->organizerItemManager();
    // Created below the master section, so it gives an idea space that is in that section without
    // being its root.
    const auto master = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Master"),
                                                                     manager->masterIdeaspacesRootAsset(), -1);
    ASSERT_TRUE(master);
    // Creating returns the drawing; the check needs its asset, which is found by the identifier.
    const auto masterAsset = controller->project()->assetLibrary()->assetWithUUID(master->assetUUID());
    const QString personal = project::ProjectDocumentServices::repositories().personalPath();
    ASSERT_FALSE(personal.isEmpty());
    const QString templates = personal + QLatin1Char('/') + tavlocore::kTXRepositoryIdeaSpaceTemplatesProjectName;
    const QString stencils = personal + QLatin1Char('/') + tavlocore::kTXRepositoryStencilsProjectName;
    const QString own = controller->project()->location();
    struct Case {
        const char* what;
        tavlocore::TXAssetPointer asset;
        QString location;
        bool excluded;
    };
    // The two section roots are excluded wherever they are, while an idea space below one is not.
    // For the personal projects the location decides: the project itself and a path inside it,
    // such as one ending in "/Assets", are excluded. The same path with " 2" added is another
    // project, so comparing only the beginning of the path would wrongly exclude it.
    const Case cases[] = {
        {"an idea space", item("Apples"), own, false},
        {"a master idea space", masterAsset, own, false},
        {"the master idea spaces section", manager->masterIdeaspacesRootAsset(), own, true},
        {"the master stencils section", manager->masterStencilsRootAsset(), own, true},
        {"in the personal templates project", item("Apples"), templates, true},
        {"inside the personal templates project", item("Apples"), templates + QStringLiteral("/Assets"), true},
        {"in the personal stencils project", item("Apples"), stencils, true},
        {"a project named like the templates", item("Apples"), templates + QStringLiteral(" 2"), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Stops before the asset is dereferenced, should one of the sections be missing.
        ASSERT_TRUE(test.asset);
        EXPECT_EQ(OrganizerItemMetaInspectorController::isExcludedFromInspection(*test.asset, test.location),
                  test.excluded);
    }
}

TEST_F(OrganizerItemMetaPopoverTest, InThePersonalTemplatesAndStencilsProjectsNothingIsInspected)
{
    // No fruit project here: the two personal documents are opened by hand, so the test also has
    // to fill `controller` itself.
    launch();
    for (project::ProjectDocument* document :
         {documents().personalIdeaSpaceTemplatesDocument(), documents().personalStencilsDocument()}) {
        ASSERT_TRUE(document);
        SCOPED_TRACE(document->project()->location().toStdString());
        // The window controllers are made before the windows are shown and before the project
        // controller is asked for.
        document->makeWindowControllers();
        document->showWindows();
        settle();
        controller = document->projectController();
        ASSERT_TRUE(controller);
        activate(controller->window());
        tavlocore::TXOrganizerItemManager* manager = document->project()->organizerItemManager();
        // A fresh idea space, so there is something to select whatever the project holds.
        const auto drawing = manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Arrows"), nullptr, 0);
        ASSERT_TRUE(drawing);
        settle();
        selectItems({document->project()->assetLibrary()->assetWithUUID(drawing->assetUUID())});
        // Shows that something really is selected; otherwise the empty list below could come from
        // an empty selection and not from the exclusion.
        ASSERT_FALSE(organizer().selectedOrganizerAssets().isEmpty());
        OrganizerItemMetaInspectorController* meta = metaModule();
        ASSERT_TRUE(meta);
        EXPECT_TRUE(meta->filteredObjects().isEmpty());
        inspector::OrganizerItemMetaPopoverController* popover = openMetaPopover();
        ASSERT_TRUE(popover) << "the button stays in the bar";
        EXPECT_FALSE(popover->labelsTableView()->isEnabled());
        EXPECT_FALSE(popover->tagEditor()->tagsCommonTokenField()->isEnabled());
        QTest::mouseClick(meta->metaButton(), Qt::LeftButton);
        settle();
    }
}

TEST_F(OrganizerItemMetaPopoverTest, WithoutItemsTheControlsAreDisabledAndKeepWhatTheyShowed)
{
    openFruitProject();
    quietly([&] { item("Apples")->setUnsignedAttributeForKey(2, tavlocore::kTXAssetAttributeIdeaspaceImageIndex); });
    selectItems({item("Apples")});
    inspector::OrganizerItemMetaPopoverController* popover = openMetaPopover();
    ASSERT_TRUE(popover);
    inspector::TagEditor* editor = popover->tagEditor();
    // Controls of both tabs. They are found enabled first, so that finding them disabled later
    // shows a change.
    const QList<QWidget*> controls{editor->tagsCommonTokenField(), editor->tagsClearAllButton(),
                                   editor->tagsOutline(),          editor->tagsActionsButton(),
                                   editor->tagsImageView(),        editor->tagsEmojiColorWell(),
                                   popover->labelsTableView()};
    for (QWidget* control : controls) {
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
    const int rows = popover->labelsTableView()->numberOfRows();
    // Row 2 must exist for label 2 to be selected: "None", label 1 and label 2 make at least three
    // rows.
    ASSERT_GT(rows, 2);
    EXPECT_EQ(popover->selectedLabelIndex(), 2);

    // An empty organizer selection: nothing inspected, the rows stay.
    items()->deselectAll(nullptr);
    settle();
    refreshBar();
    ASSERT_TRUE(metaModule()->filteredObjects().isEmpty());
    for (QWidget* control : controls)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Only the enabled state changes; a table emptied along with the selection would fail here.
    EXPECT_EQ(popover->labelsTableView()->numberOfRows(), rows);
    EXPECT_EQ(popover->labelItems().size(), rows);
}

TEST_F(OrganizerItemMetaPopoverTest, AnItemsTagsAreWrittenAsOneStepThatUndoAndRedoTakeInTurn)
{
    openFruitProject();
    const auto apples = item("Apples");
    const auto urgent = tagNamed("urgent");
    const auto later = tagNamed("later");
    ASSERT_TRUE(urgent && later);
    // The starting point, set without an undo step: Apples carries "later" alone, and that is what
    // each undo must bring back.
    quietly([&] { controller->project()->assetLibrary()->setAssetWithTagUUIDs(apples, {later->uuid()}); });
    selectItems({apples});
    inspector::OrganizerItemMetaPopoverController* popover = openMetaPopover();
    ASSERT_TRUE(popover);
    platform::UndoManager* undo = popover->undoManager();
    ASSERT_EQ(undo, controller->project()->undoManager()) << "the items' undo manager is the window's";
    // Emptied so that one undo must use up everything recorded below.
    undo->removeAllActions();

    const QSet<QString> both{urgent->uuid(), later->uuid()};
    {
        // The braces end the step before the checks, so the undo stack is read with the step
        // closed.
        platform::UndoStep step(undo, "Set Tags");
        popover->setAssetWithTagUUIDs(apples, both);
    }
    EXPECT_EQ(uuidsOf(apples), both);
    ASSERT_TRUE(undo->canUndo());
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Set Tags"));
    // Two turns, because undo has to record a redo and redo an undo again. If either recorded
    // nothing, the checks that follow it would fail.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        undo->undo();
        EXPECT_EQ(uuidsOf(apples), QSet<QString>{later->uuid()});
        EXPECT_FALSE(undo->canUndo()) << "one step, undone at once";
        ASSERT_TRUE(undo->canRedo());
        undo->redo();
        EXPECT_EQ(uuidsOf(apples), both);
        EXPECT_FALSE(undo->canRedo());
    }

    // The same set again: nothing to record.
    undo->removeAllActions();
    {
        platform::UndoStep step(undo, "Set Tags");
        // Apples already has both tags, so even an open step must leave nothing to undo.
        popover->setAssetWithTagUUIDs(apples, both);
    }
    EXPECT_FALSE(undo->canUndo());

    // Clearing: an empty set leaves the item without tags.
    {
        platform::UndoStep step(undo, "Clear Tags");
        popover->setAssetWithTagUUIDs(apples, {});
    }
    EXPECT_TRUE(apples->tagUUIDs().isEmpty());
    // The cleared tags come back together, both "urgent" and "later".
    undo->undo();
    EXPECT_EQ(uuidsOf(apples), both);

    // A read-only project takes no tags.
    controller->project()->setReadOnly(true);
    popover->setAssetWithTagUUIDs(apples, {});
    EXPECT_EQ(uuidsOf(apples), both);
    // Made writable again, so the tear-down does not meet a read-only project.
    controller->project()->setReadOnly(false);
}

TEST_F(OrganizerItemMetaPopoverTest, HeadingsAreDisabledAndTheTabsSwitchByTheirLabels)
{
    openFruitProject();
    selectItems({item("Apples")});
    inspector::OrganizerItemMetaPopoverController* popover = openMetaPopover();
    ASSERT_TRUE(popover);
    // The item tagged 999 is refused although it has an action; the one below, without that tag,
    // is allowed.
    platform::MenuItem heading(QStringLiteral("Heading"), QStringLiteral("addTag:"), QString());
    heading.setTag(999);
    EXPECT_FALSE(popover->validateMenuItem(&heading));
    platform::MenuItem other(QStringLiteral("Other"), QStringLiteral("takeMainTabSwitchFrom:"), QString());
    EXPECT_TRUE(popover->validateMenuItem(&other));

    QTabWidget* tabs = popover->mainTabView();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Tags"));
    showTab(popover, "Labels");
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("labelsPage"));
    // Goes back to the first tab, so that the last check can tell staying there from a switch to
    // the second.
    showTab(popover, "Tags");
    // A segment whose label names no tab selects nothing.
    controls::SegmentedControl* segments = popover->mainTabSegments();
    // The segment keeps its position but no longer names a tab. Switching by position would open
    // the second tab; switching by label finds none and stays on tab 0.
    segments->setLabelForSegment(QStringLiteral("Elsewhere"), 1);
    segments->setSelectedSegment(1);
    popover->takeMainTabSwitchFrom(segments);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(OrganizerItemMetaPopoverTest, ATypedTagReachesEveryItemAndUndoAndRedoRestoreEach)
{
    openFruitProject();
    const auto cherries = item("Cherries");
    const auto apples = item("Apples");
    const auto later = tagNamed("later");
    const auto ripe = tagNamed("ripe");
    // Each item starts with a different tag, so a write that gave both the same set would show.
    quietly([&] {
        controller->project()->assetLibrary()->setAssetWithTagUUIDs(cherries, {later->uuid()});
        controller->project()->assetLibrary()->setAssetWithTagUUIDs(apples, {ripe->uuid()});
    });
    selectItems({cherries, apples});
    inspector::OrganizerItemMetaPopoverController* popover = openMetaPopover();
    ASSERT_TRUE(popover);
    platform::UndoManager* undo = popover->undoManager();
    undo->removeAllActions();

    controls::HVTokenField* field = popover->tagEditor()->tagsCommonTokenField();
    ASSERT_TRUE(field && field->isEnabled());
    // The window must be active for the click to give the field keyboard focus.
    activate(popover->popover()->window());
    QTest::mouseClick(field, Qt::LeftButton);
    // The focus may be on the field or on an editor inside it, so the keys go to whichever widget
    // has it.
    QWidget* typing = QApplication::focusWidget();
    ASSERT_TRUE(typing && (typing == field || field->isAncestorOf(typing)));
    QTest::keyClicks(typing, QStringLiteral("urgent"));
    QTest::keyClick(typing, Qt::Key_Tab);
    settle();
    const auto urgent = controller->project()->findTagWithFullName(QStringLiteral("urgent"));
    ASSERT_TRUE(urgent) << "the typed name became a tag";
    // The typed tag is added to what each item had: Cherries ends with "later" and "urgent",
    // Apples with "ripe" and "urgent".
    EXPECT_EQ(uuidsOf(cherries), (QSet<QString>{later->uuid(), urgent->uuid()}));
    EXPECT_EQ(uuidsOf(apples), (QSet<QString>{ripe->uuid(), urgent->uuid()}));
    EXPECT_TRUE(QApplication::focusWidget() == typing || field->isAncestorOf(QApplication::focusWidget()))
        << "Tab ends the tag, the typing stays in the field";

    // Each undo must give every item its own former set, "later" for Cherries and "ripe" for
    // Apples, and the second turn shows that redo can itself be undone. The test holds `urgent`,
    // so its identifier can still be read after an undo.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(undo->canUndo());
        undo->undo();
        EXPECT_EQ(uuidsOf(cherries), QSet<QString>{later->uuid()});
        EXPECT_EQ(uuidsOf(apples), QSet<QString>{ripe->uuid()});
        ASSERT_TRUE(undo->canRedo());
        undo->redo();
        EXPECT_EQ(uuidsOf(cherries), (QSet<QString>{later->uuid(), urgent->uuid()}));
        EXPECT_EQ(uuidsOf(apples), (QSet<QString>{ripe->uuid(), urgent->uuid()}));
    }
}

} // namespace
} // namespace tavlo::journeys
