// The masters panel in a project window: reordering by drags, opening by
// selection, deleting, the context menu, adding, pasting and the asset
// notices.
#include "project/MastersController.h"

#include "ProjectWindowTestSupport.h"
#include "canvas/IdeaSpaceView.h"
#include "../support/AlertResponder.h"
#include "controls/Popover.h"
#include "controls/lists/DraggingInfo.h"
#include "controls/lists/TableCellView.h"
#include "platform/ActionDispatch.h"
#include "platform/Clock.h"
#include "platform/MenuItem.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/MasterHeaderCell.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using tavlo::test::AlertResponder;
using window_test::ProjectWindowFixture;
using window_test::RecordingController;

namespace {

// Opens a real project window with the masters panel showing and drives the panel through the
// calls its table, menus and buttons make. Changes pass through the controller into the project's
// organizer, so tests compare the listed titles, the organizer's own order and the asset open in
// the content area. Time comes from a manual clock and alert answers from a shared responder, so
// delays pass by advance() and answers must be queued before the action that asks. Masters added
// by the helper appear after an explicit reload, without waiting for a notice.
class MastersPanel : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // The responder is shared by the whole process. It is reset here and in TearDown, so
        // answers and recorded alerts of one test cannot be counted in another.
        AlertResponder::shared().reset();
        // The manual clock is made current before the document and the window exist, so that
        // nothing they set up can start a delay on a different clock.
        platform::Clock::setCurrent(&clock);
        document = openDocument();
        controller = openWindow(document);
        QWidget* window = controller->window();
        // Several tests send keys or ask for the focus widget, and Qt reports a focus widget only
        // for an active window.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        controller->showMasters(nullptr);
        QApplication::processEvents();
    }
    void TearDown() override { AlertResponder::shared().reset(); }

    project::MastersController& masters() { return *controller->mastersController(); }
    controls::HVTableView& table() { return *masters().mastersTableView(); }
    tavlocore::TXOrganizerItemManager& manager() { return *document->organizerItemManager(); }
    std::shared_ptr<tavlocore::TXProject> project() { return controller->project(); }

    // Adds masters titled A0, A1 and so on at the end of the parent's list, with the master idea
    // spaces as the default parent. Numbering starts again at A0 on every call, so a second call
    // under the same parent repeats titles. Each new drawing is closed at once, which leaves the
    // asset in the organizer without keeping the drawing open.
    void addMasters(int count, tavlocore::TXAssetPointer parent = nullptr)
    {
        if (!parent)
            parent = manager().masterIdeaspacesRootAsset();
        for (int i = 0; i < count; ++i) {
            auto drawing = manager().createDrawingWithTitleParentAtIndex(QStringLiteral("A%1").arg(i), parent, -1);
            manager().closeDrawing(drawing);
        }
        masters().reloadResults();
    }

    // The titles as the panel lists them, which can lag behind the organizer until the panel
    // reloads.
    QStringList titles()
    {
        QStringList titles;
        for (const auto& asset : masters().resultingMasterAssets())
            titles << asset->title();
        return titles;
    }

    // The same titles read from the organizer, so a test can tell a changed model from a list that
    // merely looks reordered.
    QStringList titlesInOutline()
    {
        QStringList titles;
        for (const auto& asset : manager().organizerAssetsUnderParentAsset(masters().masterAsset()))
            titles << asset->title();
        return titles;
    }

    // Null while the window has no content controller, so a comparison with an expected asset
    // fails instead of crashing.
    tavlocore::TXAssetPointer opened()
    {
        return controller->contentController() ? controller->contentController()->primarySubContentAsset() : nullptr;
    }

    void select(const QList<int>& rows) { table().selectRowIndexesByExtendingSelection(rows, false); }

    static QStringList menuTitles(QMenu* menu)
    {
        QStringList titles;
        for (QAction* action : menu->actions())
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return titles;
    }

    // Builds one dragged item that carries nothing but the given bytes as row information, which
    // lets a test supply rows and data that the table itself would not write.
    static std::unique_ptr<QMimeData> rowItem(const QByteArray& data)
    {
        auto item = std::make_unique<QMimeData>();
        platform::setPasteboardDataForType(*item, data, project::kMastersTableInfoPboardType);
        return item;
    }

    // Describes a drag that began in this very table and allows both move and copy, which leaves
    // the choice between them to the modifiers. The data is held by pointer, so the caller has to
    // keep it alive until the drop has been answered.
    controls::DraggingInfo dragFromTable(const QMimeData* data, Qt::KeyboardModifiers modifiers = {})
    {
        controls::DraggingInfo info;
        info.draggingPasteboard = data;
        info.draggingSource = &table();
        info.draggingSourceOperationMask = Qt::MoveAction | Qt::CopyAction;
        info.modifiers = modifiers;
        return info;
    }

    platform::ManualClock clock;
    project::ProjectDocument* document = nullptr;
    RecordingController* controller = nullptr;
};

TEST_F(MastersPanel, DraggedRowsLandBeforeTheDropRowInTheirOrder)
{
    addMasters(6);
    QApplication::processEvents();
    select({0, 1, 4});
    std::unique_ptr<QMimeData> drag(table().mimeDataForDraggedRows({0, 1, 4}));
    ASSERT_TRUE(drag);
    const controls::DraggingInfo info = dragFromTable(drag.get());
    EXPECT_EQ(masters().tableViewValidateDropProposedRowProposedDropOperation(
                  &table(), info, 3, controls::TableViewDropOperation::Above),
              Qt::MoveAction);
    EXPECT_EQ(masters().tableViewValidateDropProposedRowProposedDropOperation(&table(), info, 3,
                                                                              controls::TableViewDropOperation::On),
              Qt::IgnoreAction)
        << "a master cannot go into another";

    ASSERT_TRUE(masters().tableViewAcceptDropRowDropOperation(&table(), info, 3,
                                                              controls::TableViewDropOperation::Above));
    // Drop row 3 counts in the order before the move. Taking out rows 0, 1 and 4 leaves A2, A3,
    // A5; two of the dragged rows stood above row 3, so the insertion point becomes 3 - 2 = 1, and
    // A0, A1, A4 go in right after A2.
    const QStringList reordered{"A2", "A0", "A1", "A4", "A3", "A5"};
    EXPECT_EQ(titles(), reordered);
    EXPECT_EQ(titlesInOutline(), reordered);

    // Three rows moved, yet a single undo has to bring all of them back, so the drop must register
    // as one undo step.
    project()->undoManager()->undo();
    EXPECT_EQ(titlesInOutline(), (QStringList{"A0", "A1", "A2", "A3", "A4", "A5"})) << "one step undoes the move";
}

TEST_F(MastersPanel, OptionDragCopiesAndOnlyTheFirstSelectedRowCarriesThePackage)
{
    addMasters(3);
    select({0, 2});
    // The writer looks at the selection. Row 0 is the first selected row and carries the package,
    // and row 2 leaves it out. Row 1 is outside the selection and so brings a package of its own.
    std::unique_ptr<QMimeData> first(masters().tableViewPasteboardWriterForRow(&table(), 0));
    std::unique_ptr<QMimeData> second(masters().tableViewPasteboardWriterForRow(&table(), 2));
    std::unique_ptr<QMimeData> unselected(masters().tableViewPasteboardWriterForRow(&table(), 1));
    EXPECT_TRUE(platform::pasteboardHasType(*first, tavlocore::kTXProjectPackagePboardType));
    EXPECT_FALSE(platform::pasteboardHasType(*second, tavlocore::kTXProjectPackagePboardType));
    EXPECT_TRUE(platform::pasteboardHasType(*unselected, tavlocore::kTXProjectPackagePboardType));
    // Row 2 still names its own index even without a package, and that index is what a drop inside
    // the table works from.
    EXPECT_EQ(platform::propertyListFromData(platform::pasteboardDataForType(*second, "private.table-info"))
                  .toMap()
                  .value("row")
                  .toInt(),
              2);

    std::unique_ptr<QMimeData> drag(table().mimeDataForDraggedRows({0, 2}));
    const controls::DraggingInfo info = dragFromTable(drag.get(), Qt::AltModifier);
    EXPECT_EQ(masters().tableViewValidateDropProposedRowProposedDropOperation(
                  &table(), info, 1, controls::TableViewDropOperation::Above),
              Qt::CopyAction);
    ASSERT_TRUE(masters().tableViewAcceptDropRowDropOperation(&table(), info, 1,
                                                              controls::TableViewDropOperation::Above));
    // The copies of A0 and A2 go in before old row 1, and the originals keep their places: A0,
    // then the copies A0 and A2, then A1 and A2.
    EXPECT_EQ(titles(), (QStringList{"A0", "A0", "A2", "A1", "A2"}));
}

TEST_F(MastersPanel, DroppedRowsThatAreNoWholeRowInRangeAreSkipped)
{
    addMasters(4);
    std::vector<std::unique_ptr<QMimeData>> items;
    // With four rows the valid indexes are 0 to 3. The entries are a fraction, a negative number,
    // the index one past the end, a string that QVariant could convert to 2, and a number far
    // beyond the range of int. All of them have to be skipped, not rounded, clamped or converted.
    for (const QVariant& row : {QVariant(1.5), QVariant(-1), QVariant(4), QVariant(QStringLiteral("2")), QVariant(1e300)})
        items.push_back(rowItem(platform::dataFromPropertyList(QVariantMap{{"row", row}})));
    items.push_back(rowItem(QByteArray("not a property list")));
    items.push_back(rowItem(QByteArray(4096, 'x')));
    // The one valid item comes last, so the bad ones before it must not end the loop. It moves A2
    // to the front.
    items.push_back(rowItem(platform::dataFromPropertyList(QVariantMap{{"row", 2}})));
    platform::DraggedItemsMimeData drag(std::move(items));
    ASSERT_TRUE(masters().tableViewAcceptDropRowDropOperation(&table(), dragFromTable(&drag), 0,
                                                              controls::TableViewDropOperation::Above));
    EXPECT_EQ(titles(), (QStringList{"A2", "A0", "A1", "A3"}));

    // A package that cannot be read, from another window: nothing comes in.
    QMimeData damaged;
    platform::setPasteboardDataForType(damaged, QByteArray("damaged"), tavlocore::kTXProjectPackagePboardType);
    // No dragging source is set, so this is not a drag from the panel's own table and is offered
    // as a copy.
    controls::DraggingInfo outside;
    outside.draggingPasteboard = &damaged;
    EXPECT_EQ(masters().tableViewValidateDropProposedRowProposedDropOperation(
                  &table(), outside, 0, controls::TableViewDropOperation::Above),
              Qt::CopyAction);
    // Validation answered Copy for the damaged package, so the failure shows up here, when the
    // drop is carried out, and the list has to keep its four rows.
    EXPECT_FALSE(masters().tableViewAcceptDropRowDropOperation(&table(), outside, 0,
                                                               controls::TableViewDropOperation::Above));
    EXPECT_EQ(titles().size(), 4);
}

TEST_F(MastersPanel, ArrowKeysOpenOnlyTheLastMasterAQuarterSecondAfterTheLastKey)
{
    addMasters(5);
    const auto rows = masters().resultingMasterAssets();
    QWidget* viewport = table().viewport();
    // The click makes row 0 the known starting point. Arrow keys are different: they move the
    // selection at once but put off the opening.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, table().rectOfRow(0).center());
    EXPECT_EQ(opened(), rows.at(0)) << "a click opens at once";

    table().setFocus();
    for (int key = 0; key < 3; ++key) {
        QTest::keyClick(&table(), Qt::Key_Down);
        // The 200 ms between keys is shorter than the delay, and each key starts the wait anew.
        // After three keys 600 ms have passed and row 0 is still open.
        clock.advance(200);
        EXPECT_EQ(opened(), rows.at(0)) << "key " << key;
    }
    EXPECT_EQ(table().selectedRow(), 3);
    // The last round of the loop already added 200 ms after the third key, so this makes 240 ms
    // and nothing opens. The next 20 ms make 260 ms, past the quarter second, and row 3 opens
    // without rows 1 and 2 having been opened on the way.
    clock.advance(40);
    EXPECT_EQ(opened(), rows.at(0));
    clock.advance(20);
    EXPECT_EQ(opened(), rows.at(3));
    clock.advance(1000);
    EXPECT_EQ(opened(), rows.at(3));
}

TEST_F(MastersPanel, DeletingAsksThenTrashesAndSelectsTheSuccessor)
{
    addMasters(4);
    auto rows = masters().resultingMasterAssets();

    // Cancel keeps everything.
    select({1});
    // The first button of this alert is Cancel, as the titles checked below show, so the second
    // button is the one that deletes.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    masters().delete_(nullptr);
    EXPECT_EQ(titles().size(), 4);
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest asked = AlertResponder::shared().alerts().last().request;
    EXPECT_EQ(asked.style, platform::AlertStyle::Critical);
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Master Idea Space"));
    ASSERT_EQ(asked.buttonTitles().size(), 2);
    EXPECT_EQ(asked.buttonTitles().at(0), QStringLiteral("Cancel"));
    // Just the end of the title is compared, which leaves open what stands before it.
    EXPECT_TRUE(asked.buttonTitles().at(1).endsWith(QStringLiteral(" Delete to Trash")));

    // A middle row: the row that moved into its place is selected.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // Row 1 is still selected because the cancelled attempt left the selection alone. The rows
    // were read before anything was deleted, so rows.at(2) is A2, which moves up into row 1 and
    // becomes the selection.
    masters().delete_(nullptr);
    EXPECT_EQ(titles(), (QStringList{"A0", "A2", "A3"}));
    EXPECT_EQ(masters().selectedAsset(), rows.at(2));
    EXPECT_TRUE(manager().isAssetInTrash(rows.at(1))) << "deleted masters go to the trash";

    // The last row: nothing is selected afterwards.
    select({2});
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    masters().delete_(nullptr);
    EXPECT_EQ(titles(), (QStringList{"A0", "A2"}));
    // Row 2 was the last of three, so no row moves into its place. The selection ends up empty and
    // does not fall back to the row above.
    EXPECT_EQ(table().numberOfSelectedRows(), 0);

    // Several rows: the plural title.
    select({0, 1});
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    masters().delete_(nullptr);
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.messageText, QStringLiteral("Delete Master Idea Spaces"));
    EXPECT_TRUE(titles().isEmpty());
}

TEST_F(MastersPanel, ContextMenuBeginsWithCopyAndAMasterOfAMasterOffersItsTemplate)
{
    addMasters(1);
    const auto source = masters().resultingMasterAssets().first();
    select({0});
    QMenu* menu = masters().tableViewContextMenuForClickedRow(&table(), 0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuTitles(menu), (QStringList{"Copy", "Paste", "Duplicate", "-", "Rename...", "-", "Delete...", "-",
                                             "Save to Tagged Set..."}));
    EXPECT_EQ(masters().tableViewContextMenuForClickedRow(&table(), 5), nullptr) << "no menu outside the rows";

    // The template belongs to this project, so the new master keeps a link to it. The new master
    // also becomes the selection, which is how the test gets hold of it.
    ASSERT_TRUE(masters().addIdeaSpaceWithIdeaSpaceTemplateAsset(source));
    ASSERT_EQ(titles().size(), 2);
    const auto linked = masters().selectedAsset();
    ASSERT_TRUE(linked);
    EXPECT_NE(linked, source);
    EXPECT_EQ(masters().masterTemplateOfAsset(linked), source);
    const int row = titles().size() - 1;
    menu = masters().tableViewContextMenuForClickedRow(&table(), row);
    ASSERT_TRUE(menu);
    // For a linked master two entries come before the usual menu: one that names the template by
    // its title, and a separator.
    EXPECT_EQ(menuTitles(menu).mid(0, 3), (QStringList{"Edit \"A0\" Master Template", "-", "Copy"}));

    // The badge: the corner of the row image differs from the bare preview.
    const QSize size(60, 40);
    // Both images are brought to the same size and to ARGB32, so that their pixels can be compared
    // one by one.
    const QImage badged = masters().rowImageForAssetOfSize(linked, size).convertToFormat(QImage::Format_ARGB32);
    const QImage bare = project()->previewForOrganizerAssetOfSize(linked, size).scaled(size).convertToFormat(
        QImage::Format_ARGB32);
    ASSERT_EQ(badged.size(), size);
    int differing = 0;
    // For 60 by 40 the corner runs over rows 32 to 39 (40 - 40 / 5) and columns 40 to 59 (60 - 40
    // / 2). The badge may have any look as long as some pixel in there differs from the bare
    // preview.
    for (int y = size.height() - size.height() / 5; y < size.height(); ++y)
        for (int x = size.width() - size.height() / 2; x < size.width(); ++x)
            differing += badged.pixel(x, y) != bare.pixel(x, y);
    EXPECT_GT(differing, 0);
    EXPECT_EQ(masters().masterTemplateOfAsset(source), nullptr);

    // Editing the template selects it.
    masters().editMasterOfSelected();
    EXPECT_EQ(masters().selectedAsset(), source);

    // The stencils tab offers no tagged set; several rows no rename.
    select({0, 1});
    // Row 0 is part of a selection of two, so the menu speaks for both rows and leaves Rename out.
    // The menu item validation has to agree with it.
    EXPECT_FALSE(menuTitles(masters().tableViewContextMenuForClickedRow(&table(), 0)).contains("Rename..."));
    platform::MenuItem rename(QStringLiteral("Rename..."), QStringLiteral("rename:"), QString());
    EXPECT_FALSE(masters().validateMenuItem(&rename));
    masters().showMasterStencils();
    // The stencils have a root of their own, so the masters added before are not in this list and
    // the new stencil is row 0.
    addMasters(1, manager().masterStencilsRootAsset());
    select({0});
    EXPECT_TRUE(masters().validateMenuItem(&rename));
    platform::MenuItem save(QStringLiteral("Save to Tagged Set..."), QStringLiteral("saveToTheme:"), QString());
    EXPECT_FALSE(masters().validateMenuItem(&save));
    EXPECT_FALSE(menuTitles(masters().tableViewContextMenuForClickedRow(&table(), 0)).contains("Save to Tagged Set..."));
}

TEST_F(MastersPanel, PastingAnswersWhatTheImportAnsweredAndHandsOtherContentsToTheCanvas)
{
    addMasters(2);
    select({0});
    std::unique_ptr<QMimeData> copied(table().mimeDataForDraggedRows({0}));
    EXPECT_TRUE(masters().tableViewPasteItemsToRowFromPasteboard(&table(), 1, copied.get()));
    // The paste goes in before row 1, between A0 and A1, and the pasted master becomes the
    // selected row.
    EXPECT_EQ(titles(), (QStringList{"A0", "A0", "A1"}));
    EXPECT_EQ(table().selectedRow(), 1);

    QMimeData damaged;
    platform::setPasteboardDataForType(damaged, QByteArray(64, '\x01'), tavlocore::kTXProjectPackagePboardType);
    // A package that cannot be read and a pasteboard without any package both answer false, and
    // neither adds a row.
    EXPECT_FALSE(masters().tableViewPasteItemsToRowFromPasteboard(&table(), 0, &damaged));
    QMimeData text;
    text.setText(QStringLiteral("figure text"));
    EXPECT_FALSE(masters().tableViewPasteItemsToRowFromPasteboard(&table(), 0, &text));
    EXPECT_EQ(titles().size(), 3);

    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas) << "a master is open";
    // The number of figures is taken beforehand so that the check holds whatever the open master
    // already contains.
    const size_t figuresBefore = canvas->drawing()->figures().size();
    auto pastedText = std::make_unique<QMimeData>();
    pastedText->setText(QStringLiteral("figure text"));
    platform::Pasteboard::generalPasteboard().setContents(std::move(pastedText));
    masters().paste(nullptr);
    EXPECT_EQ(canvas->drawing()->figures().size(), figuresBefore + 1)
        << "no master on the pasteboard: the canvas pastes the text as a figure";

    // Duplicate keeps the clipboard as it was.
    platform::Pasteboard::generalPasteboard().setContents(std::make_unique<QMimeData>());
    // The change count rises with new contents even when they equal the old ones, so it also
    // reveals a duplicate that writes to the clipboard and puts the former contents back.
    const qint64 changes = platform::Pasteboard::generalPasteboard().changeCount();
    select({2});
    masters().duplicate(nullptr);
    // The copy of row 2 follows its original, as the second A1.
    EXPECT_EQ(titles(), (QStringList{"A0", "A0", "A1", "A1"}));
    EXPECT_EQ(platform::Pasteboard::generalPasteboard().changeCount(), changes);

    // Copy and paste through the clipboard.
    select({0});
    masters().copy(nullptr);
    masters().paste(nullptr);
    EXPECT_EQ(titles().size(), 5);
}

TEST_F(MastersPanel, RenamingTrimsAndKeepsTheOldTitleForBlankEntries)
{
    addMasters(1);
    select({0});
    masters().rename(nullptr);
    // The cell view is asked for with creation allowed, so the test does not depend on the row
    // having been drawn already.
    auto* cell = qobject_cast<controls::TableCellView*>(table().viewAtColumnRowMakeIfNecessary(0, 0, true));
    ASSERT_TRUE(cell && cell->textField());
    QLineEdit* field = cell->textField();
    EXPECT_FALSE(field->isReadOnly());
    // Spaces at both ends and the line break go, while the space inside the title stays.
    field->setText(QStringLiteral("  Weekly plan \n"));
    masters().takeTitleFrom(field);
    EXPECT_EQ(masters().resultingMasterAssets().first()->title(), QStringLiteral("Weekly plan"));
    field->setText(QStringLiteral("   "));
    masters().takeTitleFrom(field);
    EXPECT_EQ(masters().resultingMasterAssets().first()->title(), QStringLiteral("Weekly plan"));
    // A blank entry is not merely ignored: the field gets the current title back, so it cannot go
    // on showing an empty name for a master that has one.
    EXPECT_EQ(field->text(), QStringLiteral("Weekly plan"));
}

TEST_F(MastersPanel, AddingPutsTheNewMasterAfterTheSelectedOneAndOpensIt)
{
    addMasters(3);
    masters().showMasterStencils();
    // The panel goes to the stencils and back with nothing selected, so the place of the new
    // master can come only from the row selected afterwards.
    select({});
    masters().showMasterStencils();
    masters().showMasterIdeaSpaces();
    select({0});
    const auto drawing = masters().addIdeaSpaceAndSelect(true);
    ASSERT_TRUE(drawing);
    EXPECT_TRUE(masters().isShowingTemplates());
    EXPECT_EQ(titles(), (QStringList{"A0", "Untitled", "A1", "A2"}));
    // The panel's selection holds an asset and the call returns a drawing, so the two are matched
    // by the asset's UUID.
    EXPECT_EQ(masters().selectedAsset()->uuid(), drawing->assetUUID());
    EXPECT_EQ(opened(), masters().selectedAsset());

    // The selected master's style goes to the new one.
    const auto styled = manager().weakDrawingWithAsset(masters().resultingMasterAssets().at(2));
    ASSERT_TRUE(styled);
    select({2});
    masters().addIdeaSpaceWithCurrentStyle(nullptr);
    EXPECT_EQ(titles().size(), 5);
    // Row 2 is A1 by now, because the first new master stands in row 1. The second one therefore
    // belongs in row 3, ahead of A2.
    EXPECT_EQ(titles().at(3), QStringLiteral("Untitled"));

    // A null template is refused with a false answer and needs no check by the caller.
    EXPECT_FALSE(masters().addIdeaSpaceWithIdeaSpaceTemplateAsset(nullptr));

    // A template of another project makes an unlinked master.
    tavlocore::TXError error;
    auto other = tavlocore::TXProject::projectAtPathWithPassword(path("Other.tavlo"), QString(), &error);
    ASSERT_TRUE(other);
    auto otherDrawing = other->organizerItemManager()->createDrawingWithTitleParentAtIndex("Plan", nullptr, -1);
    const auto otherAsset = other->assetLibrary()->assetWithUUID(otherDrawing->assetUUID());
    // The other project's master is brought in with its title, but its template lies outside this
    // project, so the new master answers null when asked for one.
    ASSERT_TRUE(masters().addIdeaSpaceWithIdeaSpaceTemplateAsset(otherAsset));
    EXPECT_EQ(masters().selectedAsset()->title(), QStringLiteral("Plan"));
    EXPECT_EQ(masters().masterTemplateOfAsset(masters().selectedAsset()), nullptr);
    // The drawing is closed while its project is still open, since the project's organizer is what
    // closes it.
    other->organizerItemManager()->closeDrawing(otherDrawing);
    other->close();
}

TEST_F(MastersPanel, TheAddPopoverRowsAddMasters)
{
    addMasters(1);
    controller->showAddOrganizerItemPopover();
    QApplication::processEvents();
    project::AddOrganizerItemPopoverController& popover = *controller->addOrganizerItemPopoverController();
    ASSERT_EQ(popover.mode(), project::AddOrganizerItemPopoverController::Mode::Masters);
    // This is a copy of the list taken before anything is added, so the lookup of A0 further down
    // finds the original master and not a later one.
    const QList<project::SelectorItem> items = popover.selectorItems();
    auto row = [&](const QString& title) {
        for (const project::SelectorItem& item : items)
            if (item.title == title)
                return item;
        // An unknown title gives an empty item, so a renamed row shows up as a wrong list of
        // titles below.
        return project::SelectorItem{};
    };
    popover.performSelectorItem(row(QStringLiteral("Blank Idea Space")));
    EXPECT_EQ(titles(), (QStringList{"A0", "Untitled"}));
    // Choosing an existing master uses it as a template: the new one takes over the title A0 and
    // links to the first row, where the blank one had no such source.
    popover.performSelectorItem(row(QStringLiteral("A0")));
    EXPECT_EQ(titles(), (QStringList{"A0", "Untitled", "A0"}));
    EXPECT_EQ(masters().masterTemplateOfAsset(masters().selectedAsset()), masters().resultingMasterAssets().first());
    // Adding a master may already have closed the popover, so it is closed here only if it is
    // still there.
    if (controls::Popover* shown = controller->addOrganizerItemPopover())
        shown->close();
}

TEST_F(MastersPanel, KeysAndDoubleClicksRenameDeleteAndEditTheTemplate)
{
    addMasters(2);
    ASSERT_TRUE(masters().addIdeaSpaceWithIdeaSpaceTemplateAsset(masters().resultingMasterAssets().first()));
    const auto rows = masters().resultingMasterAssets();
    ASSERT_EQ(rows.size(), 3);

    // Return edits the title.
    select({1});
    table().setFocus();
    QTest::keyClick(&table(), Qt::Key_Return);
    // Return has to move the focus from the table into the title field. The field's parent is the
    // cell view, from which the table finds the row again.
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    EXPECT_EQ(table().rowForView(field->parentWidget()), 1);
    // While renaming, Edit › Paste is the field's.
    auto clip = std::make_unique<QMimeData>();
    clip->setText(QStringLiteral("Clip"));
    platform::Pasteboard::generalPasteboard().setContents(std::move(clip));
    // The field is emptied first, so the exact match proves that the paste went into it. The
    // unchanged count of three shows that no master was pasted as well.
    field->clear();
    masters().paste(nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Clip"));
    EXPECT_EQ(titles().size(), 3);
    // Escape ends the renaming, so the double click and the Delete key that follow do not meet an
    // open title field.
    QTest::keyClick(field, Qt::Key_Escape);

    // Option and a double click go to the master's template.
    select({2});
    const QPoint linked = table().rectOfRow(2).center();
    // Row 2 is the master linked to row 0. With Option held the double click moves the selection
    // to that template and does not start a renaming in row 2.
    QTest::mouseDClick(table().viewport(), Qt::LeftButton, Qt::AltModifier, linked);
    EXPECT_EQ(masters().selectedAsset(), rows.at(0));

    // Delete asks first.
    table().setFocus();
    select({1});
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    QTest::keyClick(&table(), Qt::Key_Delete);
    // The answer is Cancel, so the list stays as it is, and the recorded alert is the proof that
    // the key reached the panel.
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(titles().size(), 3);
}

TEST_F(MastersPanel, AReadOnlyProjectsMastersCanBeCopiedButNotChanged)
{
    addMasters(1);
    select({0});
    project()->setReadOnly(true);
    // The items carry the action name as their title too, so validation has to decide by the
    // action and cannot lean on the wording of a menu.
    for (const char* action : {"paste:", "duplicate:", "delete:", "rename:", "addIdeaSpace:"}) {
        platform::MenuItem item(QString::fromLatin1(action), QString::fromLatin1(action), QString());
        EXPECT_FALSE(masters().validateMenuItem(&item)) << action;
    }
    platform::MenuItem copy(QStringLiteral("Copy"), QStringLiteral("copy:"), QString());
    EXPECT_TRUE(masters().validateMenuItem(&copy));
    // The method refuses by itself as well, so a caller that skips the menu validation still
    // cannot add to a read-only project.
    EXPECT_FALSE(masters().addIdeaSpaceAndSelect(true));
    project()->setReadOnly(false);
}

TEST_F(MastersPanel, AHundredAssetNoticesGiveOneReloadAQuarterSecondAfterTheLast)
{
    addMasters(2);
    const auto asset = masters().resultingMasterAssets().first();
    const int before = masters().reloadCount();
    for (int notice = 0; notice < 100; ++notice) {
        project()->notificationCenter()->postNotificationName(tavlocore::kTXAssetLibraryRemovedAsset, asset.get());
        // The notices span 1000 ms, four times the delay, so a wait counted from the first one
        // would have reloaded several times by now. Every notice starts the wait over.
        clock.advance(10);
    }
    EXPECT_EQ(masters().reloadCount(), before);
    // The loop ended with 10 ms after the last notice. Now 240 ms have passed, and the 20 ms below
    // make 260 ms and bring the one reload.
    clock.advance(230);
    EXPECT_EQ(masters().reloadCount(), before);
    clock.advance(20);
    EXPECT_EQ(masters().reloadCount(), before + 1);

    // A refresh reloads at once; closing cancels what is pending.
    project()->notificationCenter()->postNotificationName(tavlocore::kTXAssetLibraryRefreshed);
    EXPECT_EQ(masters().reloadCount(), before + 2);
    project()->notificationCenter()->postNotificationName(tavlocore::kTXAssetLibraryRemovedAsset, asset.get());
    // The notice before this left a reload waiting. Closing has to drop it, or it would run for a
    // panel that has let go of its project.
    masters().projectClosing();
    clock.advance(1000);
    EXPECT_EQ(masters().reloadCount(), before + 2);
    // Opens the panel again, so that the fixture closes the window with the panel attached, as in
    // the other tests.
    masters().projectOpening(controller);
}

TEST_F(MastersPanel, DoneHidesTheMastersAndAsksForThumbnails)
{
    int updates = 0;
    project()->notificationCenter()->addObserver(this, QStringLiteral("Update Thumbnails"), nullptr,
                                                 [&](const platform::Notification&) { ++updates; });
    QTest::mouseClick(masters().doneButton(), Qt::LeftButton);
    EXPECT_FALSE(controller->isMastersVisible());
    EXPECT_EQ(updates, 1);
    // The observer's block refers to the local counter, so it has to be removed before the test
    // returns, or a later notice would write to a variable that is gone.
    project()->notificationCenter()->removeObserver(this);
}

TEST_F(MastersPanel, TheEditMenuReachesThePanelWhileItsListHasTheFocus)
{
    addMasters(1);
    table().setFocus();
    QApplication::processEvents();
    // The action lookup below is given neither a target nor a sender, so the focus decides where
    // it starts. Without the focus in the list the loop would test something else.
    ASSERT_EQ(QApplication::focusWidget(), &table());
    for (const char* action : {"copy:", "paste:", "duplicate:", "delete:"})
        EXPECT_EQ(platform::targetForAction(QString::fromLatin1(action), nullptr, nullptr), &masters()) << action;
}

TEST_F(MastersPanel, SavingToATaggedSetImportsTheSelectedMastersIntoThePersonalTemplates)
{
    tavlocore::TXError error;
    auto templates = tavlocore::TXProject::projectAtPathWithPassword(path("Personal.tavlo"), QString(), &error);
    ASSERT_TRUE(templates);
    const auto library = templates->assetLibrary();
    // The custom key is what marks a tag as a collection. The second tag lacks it and serves as
    // the one that must not be offered.
    library->addTagWithNameWithCustomKeyValue(QStringLiteral("Weekly"), tavlocore::kTXAssetTagCollectionKey, true);
    library->addTagWithName(QStringLiteral("Plain"));
    documents.personalTemplates = library;
    addMasters(2);
    select({1});

    QStringList offered;
    QSize comboSize;
    // The block runs while the alert is being answered and receives its accessory widget. Size and
    // entries are copied out here, since the combo box need not outlive the alert. A failed ASSERT
    // leaves just this block, and the empty list then fails the check after the call.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
        auto* combo = qobject_cast<QComboBox*>(accessory);
        ASSERT_TRUE(combo);
        comboSize = combo->size();
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        // The typed name is not among those offered, so saving has to create the tag in the
        // template library.
        combo->setEditText(QStringLiteral("Meetings"));
    });
    masters().saveToTheme(nullptr);
    EXPECT_EQ(offered, QStringList{"Weekly"}) << "collection tags only";
    EXPECT_EQ(comboSize, QSize(200, 26));
    const auto tag = library->findTagWithName(QStringLiteral("Meetings"));
    ASSERT_TRUE(tag);
    QStringList tagged;
    for (const auto& asset : library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace))
        if (asset->isAssociatedWithTagUUID(tag->uuid()))
            tagged << asset->title();
    // Row 1 alone was selected, so A1 is the single master that carries the new tag.
    EXPECT_EQ(tagged, QStringList{"A1"});

    // Cancel brings nothing in.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    masters().saveToTheme(nullptr);
    // The one idea space left over from the first save is still the only one.
    EXPECT_EQ(library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace).size(), 1);
    // The documents object lets go of the library before its project closes, so nothing can reach
    // a closed library through it.
    documents.personalTemplates = nullptr;
    templates->close();
}

TEST(MasterHeaderCell, CentresItsStringVerticallyByTheFontMetrics)
{
    project::MasterHeaderCell cell(QStringLiteral("Title"));
    QFont font = QApplication::font();
    font.setPixelSize(11);
    cell.setFont(font);
    const int height = QFontMetrics(font).height();
    const QRect rect = cell.titleRectForBounds(QRect(3, 10, 120, 40));
    // Position and width stay as given, and only the vertical extent shrinks to the font height.
    // With a height of 13, for example, the top is 10 + (40 - 13) / 2 = 23, as the integer
    // division drops the half pixel.
    EXPECT_EQ(rect, QRect(3, 10 + (40 - height) / 2, 120, height));
    // Without a font of its own the cell falls back to the application's font, so drawing always
    // has one to use.
    cell.setFont(std::nullopt);
    EXPECT_EQ(cell.drawingFont(), QApplication::font());
}

} // namespace

