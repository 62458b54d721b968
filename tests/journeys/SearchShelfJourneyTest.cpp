// A search from the shelf as a user runs it: Edit › Find…, a tag completed
// from the list, the results walked with the keys while the canvas dims the
// rest, the query saved and picked again from the typing menu, the results
// exported as CSV, and Escape twice to leave.
#include "shelves/SearchShelfFixture.h"

#include "controls/lists/HVOutlineView.h"
#include "project/TavloQueryAutocompleteController.h"
#include "shelves/search/SearchResultsOutline.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Runs one long search session against the shelf in a single test, each step starting from what
// the step before left behind: the query typed first is the one saved, picked again and exported.
// The row helpers turn outline rows back into figures. Dimming is read twice, once from the
// drawing's own list of non-dimmed figures and once from the pixels the canvas paints, so the
// model and the drawing are checked apart. The setup and teardown put a guard around one user
// default for the length of the test.
class SearchShelfJourney : public SearchShelfFixture {
protected:
    void SetUp() override
    {
        SearchShelfFixture::SetUp();
        // The guard is made before the key is removed; the other way round it would come into
        // being with the key already gone.
        kept = std::make_unique<KeptDefaults>(QStringList{QStringLiteral("Search Typing Timeout")});
        defaults().removeObjectForKey(QStringLiteral("Search Typing Timeout"));
    }

    void TearDown() override
    {
        // The base tears down first, so the guard is still there for anything it does to the
        // defaults.
        SearchShelfFixture::TearDown();
        kept.reset();
    }

    // Goes from the row to its outline item, from there to the result node and on to the figure. A
    // row without a node gives null.
    std::shared_ptr<tavlocore::TXBaseFigure> figureAtRow(shelves::SearchShelfController* shelf, int row) const
    {
        const shelves::SearchResultsNode* node =
            shelves::SearchResultsOutline::nodeOf(shelf->resultsOutlineView()->itemAtRow(row));
        return node ? node->figure : nullptr;
    }

    // One entry per row in display order, with null for a row that has no figure, so the size
    // always equals the number of rows. A heading row would therefore break a check on the count.
    QList<std::shared_ptr<tavlocore::TXBaseFigure>> rows(shelves::SearchShelfController* shelf) const
    {
        QList<std::shared_ptr<tavlocore::TXBaseFigure>> figures;
        for (int row = 0; row < shelf->resultsOutlineView()->numberOfRows(); ++row)
            figures.append(figureAtRow(shelf, row));
        return figures;
    }

    // Asks the current drawing anew at each call, so a result taken before a step says nothing
    // about the canvas after it.
    TXFigureList nonDimmed() const { return tavlocore::nonDimmedFigures(view->drawing()->figures()); }
    bool isDimmed(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const
    {
        // Compares pointers, not contents. A figure that is not in the drawing at all also counts
        // as dimmed, so ask only about figures that were added.
        const TXFigureList shown = nonDimmed();
        return std::find(shown.begin(), shown.end(), figure) == shown.end();
    }

    // How much ink the canvas shows inside the figure's bounds.
    int inkOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const
    {
        const QImage shown = view->grab().toImage();
        // toAlignedRect rounds outwards to whole pixels, and the intersection keeps pixel() inside
        // the image. A figure wholly out of view leaves an empty box, and the ink is then 0.
        const QRect box = view->convertRectToWidget(figure->bounds()).toAlignedRect() & shown.rect();
        int ink = 0;
        // QRect's bottom() and right() are inclusive, hence <=: a box at y = 40 with height 30
        // runs from 40 to 69.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += 255 - qGray(shown.pixel(x, y));
        // White adds 0 and black 255 per pixel, so a black block of 10 by 10 counts 25500. Fading
        // a figure towards white lowers the sum.
        return ink;
    }


    // Held through a pointer so that its life begins in SetUp and ends in TearDown, not with the
    // test object.
    std::unique_ptr<KeptDefaults> kept;
};

TEST_F(SearchShelfJourney, FindCompleteWalkSavePickExportAndLeave)
{
    // Two sections; the canvas shows "Monday" in "Work".
    const std::shared_ptr<tavlocore::TXProject> open = controller->project();
    tavlocore::TXOrganizerItemManager* manager = open->organizerItemManager();
    const tavlocore::TXAssetPointer space = open->assetLibrary()->assetWithUUID(view->drawing()->assetUUID());
    ASSERT_TRUE(space);
    auto bank = addText(QRectF(40, 40, 160, 30), QStringLiteral("Call the bank"));
    auto rent = addText(QRectF(260, 40, 160, 30), QStringLiteral("Pay the rent"));
    auto lunch = addText(QRectF(40, 160, 160, 30), QStringLiteral("Lunch"));
    // A failing ASSERT in this lambda leaves only the lambda. The check for several sections after
    // it is what stops the test.
    quietly([&] {
        space->setTitle(QStringLiteral("Monday"));
        manager->sectionContainingOrganizerAsset(space)->setTitle(QStringLiteral("Work"));
        ASSERT_TRUE(manager->createSectionWithTitleParentAtIndex(QStringLiteral("Home"), nullptr, -1));
        // Figures refer to the tag by its UUID. Lunch gets no tag, which makes it the one figure
        // the search has to dim.
        const auto urgent = open->assetLibrary()->addTagWithName(QStringLiteral("urgent"));
        bank->addTagUUID(urgent->uuid());
        rent->addTagUUID(urgent->uuid());
    });
    ASSERT_TRUE(manager->hasMultipleSections());
    settle();
    // The baseline is taken while nothing is dimmed. It must be above 0: against a blank canvas
    // the later "less than half" check could not hold.
    const int lunchInk = inkOf(lunch);
    ASSERT_GT(lunchInk, 0);

    // Edit › Find… (Ctrl+F) shows the shelf with its field in focus.
    platform::MenuItem* find = menuItem(QStringLiteral("find:"));
    ASSERT_TRUE(find);
    EXPECT_EQ(find->keyEquivalent(), QStringLiteral("f"));
    EXPECT_EQ(find->keyEquivalentModifierMask(), Qt::ControlModifier);
    ASSERT_TRUE(choose(QStringLiteral("find:")));
    ASSERT_TRUE(controller->isSearchVisible());
    shelves::SearchShelfController* shelf = searchShelf();
    ASSERT_TRUE(shelf && shelf->searchTextField());
    controls::HVTextField* field = shelf->searchTextField();
    // Focus arrives through the event loop, so the events are worked off before it is asked for.
    settle();
    EXPECT_TRUE(field->hasFocus());

    // "#urg" lists "urgent"; taking it and pressing Return searches.
    QTest::keyClicks(field, QStringLiteral("#urg"));
    project::TavloQueryAutocompleteController* completion = shelf->queryAutocompleteController();
    settle();
    ASSERT_TRUE(completion && completion->isShowingCompletions());
    EXPECT_TRUE(completion->shownCompletions().contains(QStringLiteral("urgent")));
    // Two Returns are needed. The first belongs to the completion list and only turns "#urg" into
    // "#urgent"; the second, with the list gone, runs the search.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("#urgent"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    ASSERT_TRUE(shelf->query());
    // Kept for the rest of the test. Which of the two comes first is left open here, so later
    // steps use found.at(0) and found.at(1) and not bank and rent.
    const QList<std::shared_ptr<tavlocore::TXBaseFigure>> found = rows(shelf);
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found.contains(bank) && found.contains(rent));
    EXPECT_TRUE(isDimmed(lunch)) << "the rest of the canvas is dimmed";
    EXPECT_LT(inkOf(lunch), lunchInk / 2) << "and drawn so";

    // A click on the first row jumps there; Down walks to the second.
    controls::HVOutlineView* outline = shelf->resultsOutlineView();
    // Item views take mouse events on their viewport, so the click goes there and not to the
    // outline itself.
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(0).center());
    settle();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{found.at(0)});
    QTest::keyClick(outline, Qt::Key_Down);
    settle();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{found.at(1)});
    // Walking the rows changes the selection only; the same two figures stay undimmed.
    EXPECT_EQ(nonDimmed().size(), 2u);
    EXPECT_TRUE(isDimmed(lunch));

    // Save as "Urgent", then clear.
    ASSERT_TRUE(shelf->saveButton()->isVisible());
    // The answer has to be queued before the click that raises the alert. The callback types the
    // name into the alert's accessory field, and the first button then confirms it.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        auto* name = qobject_cast<QLineEdit*>(accessory);
                                                        ASSERT_TRUE(name);
                                                        QTest::keyClicks(name, QStringLiteral("Urgent"));
                                                    });
    QTest::mouseClick(shelf->saveButton(), Qt::LeftButton);
    settle();
    // The new title shows that the query was stored under the typed name and that the same button
    // now offers to delete it.
    EXPECT_EQ(shelf->saveButton()->text(), QStringLiteral("Delete Urgent..."));
    QTest::mouseClick(shelf->clearButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(shelf->query());
    EXPECT_EQ(outline->numberOfRows(), 0);
    EXPECT_EQ(nonDimmed().size(), 3u) << "clearing ends the dimming";
    // Equality with the baseline, not just "more than before": the figure must be painted exactly
    // as it was at the start.
    EXPECT_EQ(inkOf(lunch), lunchInk);

    // The typing menu's "Saved Queries" brings the same rows back.
    QTest::mouseClick(shelf->typingMenuButton(), Qt::LeftButton);
    settle();
    QMenu* typing = shelf->typingMenu();
    ASSERT_TRUE(typing);
    platform::MenuItem* saved = titled(typing, QStringLiteral("Urgent"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(chooseItem(saved));
    typing->close();
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("#urgent"));
    // List equality covers the order too, so the saved query must give the same figures in the
    // same rows.
    EXPECT_EQ(rows(shelf), found);

    // Export Results as CSV… from the export menu writes the header line.
    QTest::mouseClick(shelf->exportMenuButton(), Qt::LeftButton);
    settle();
    QMenu* exports = shelf->exportMenu();
    ASSERT_TRUE(exports);
    const QString csv = folder.filePath(QStringLiteral("Results.csv"));
    // Queued first, since the save panel takes its path from the responder while the menu item
    // runs.
    test::AlertResponder::shared().queueChosenPath(csv);
    EXPECT_TRUE(chooseInMenu(exports, "Export Results as CSV..."));
    QFile written(csv);
    // Nothing is waited for here: the file must be written by the time the menu choice returns.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString header = QString::fromUtf8(written.readLine());
    EXPECT_TRUE(header.startsWith(QStringLiteral("Title,"))) << header.toStdString();

    // Escape ends the search, a second Escape leaves the shelf.
    field->setFocus();
    // Escape works in two stages. With a query it ends the query and keeps the shelf open; without
    // one it closes the shelf.
    QTest::keyClick(field, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(shelf->query());
    EXPECT_TRUE(controller->isSearchVisible());
    QTest::keyClick(field, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(controller->isSearchVisible());
    // The project holds the active query as well as the shelf, and both must have let go of it.
    EXPECT_FALSE(open->activeSearchQuery());
    EXPECT_EQ(nonDimmed().size(), 3u);
}

} // namespace
} // namespace tavlo::journeys
