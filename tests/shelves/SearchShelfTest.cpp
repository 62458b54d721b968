// The search shelf on a real project window: typing, Return and Escape in
// its field, the rows and their texts, jumps to the figures, and the copy
// of the results as figures. Time moves only with the fixture's clock.
#include "SearchShelfFixture.h"

#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/lists/HVTableCellView.h"
#include "platform/MenuValidation.h"
#include "platform/Pasteboard.h"
#include "shelves/search/SearchResultsOutline.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/search/TXSearchCriteria.h"

#include <QDesktopServices>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Stands in for the web browser: the addresses handed to the desktop.
class BrowserOpenings : public QObject {
    Q_OBJECT
public:
    // The handler is registered for the whole process and calls the slot by its name, "open", so
    // the slot has to stay a public slot with that exact name and a QUrl parameter.
    BrowserOpenings() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The registration goes with the object, so a test that leaves early through an ASSERT still
    // gives https addresses back to the desktop.
    ~BrowserOpenings() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Adds to the fixture what the tests below share: two defaults put aside, a search typed as a user
// would type it, and readers for rows, icons and dimming. Tests call shown() first, since the
// other helpers use the shelf pointer without a check.
class SearchShelfTest : public SearchShelfFixture {
protected:
    void SetUp() override
    {
        SearchShelfFixture::SetUp();
        // The holder is given both keys before they are removed below; the other way round it
        // would meet defaults that are already emptied.
        keptSearchDefaults = std::make_unique<KeptDefaults>(QStringList{
            QStringLiteral("Search Typing Timeout"), QStringLiteral("Find RegEx Options")});
        // With both keys gone the shelf falls back on its built-in values. The typing test counts
        // on a wait of one second, and the pattern test on a match that ignores case until it sets
        // the option itself.
        defaults().removeObjectForKey(QStringLiteral("Search Typing Timeout"));
        defaults().removeObjectForKey(QStringLiteral("Find RegEx Options"));
    }

    void TearDown() override
    {
        // The fixture goes down first and the holder last, so the holder still exists while the
        // window is being closed.
        SearchShelfFixture::TearDown();
        keptSearchDefaults.reset();
    }

    std::shared_ptr<tavlocore::TXProject> project() const { return controller->project(); }

    // Returns a value, so it can't use ASSERT and only records a failure. The pointer may be null,
    // which is why the tests follow the call with their own ASSERT_TRUE.
    shelves::SearchShelfController* shown()
    {
        shelves::SearchShelfController* shelf = showSearchShelf();
        EXPECT_TRUE(shelf);
        EXPECT_TRUE(shelf && shelf->searchTextField());
        return shelf;
    }

    // The text typed into the field, key by key.
    static void type(shelves::SearchShelfController* shelf, const QString& text)
    {
        // Adds to what the field already holds and neither settles nor moves the clock, so a test
        // decides how much time lies between two keys.
        QTest::keyClicks(shelf->searchTextField(), text);
    }

    // The query typed and Return pressed.
    void search(shelves::SearchShelfController* shelf, const QString& text)
    {
        // Empties the field first, so that a second call in one test replaces the query: after
        // "apple", "nothingmatches" would otherwise become "applenothingmatches". Emptying also
        // ends a search that is still running. Return then starts the new one without waiting for
        // the typing pause.
        controls::HVTextField* field = shelf->searchTextField();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        type(shelf, text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    // QIcon has no comparison of its own, so two icons are compared by their pixels, drawn at one
    // fixed size.
    static QImage imageOf(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }

    // What the result row shows, from its cell.
    static QString rowText(shelves::SearchShelfController* shelf, int row)
    {
        // The cell is asked for with "make if necessary", so a row that has not been painted yet
        // can be read too. A missing cell or text field gives an empty string, which fails the
        // comparison in the test and does not crash it.
        controls::HVOutlineView* outline = shelf->resultsOutlineView();
        auto* cell = qobject_cast<controls::HVTableCellView*>(outline->viewAtColumnRowMakeIfNecessary(0, row, true));
        return cell && cell->textField() ? cell->textField()->text() : QString();
    }

    // Gives null for a group's row, whose node has no figure, as well as for an item without a
    // node.
    static std::shared_ptr<tavlocore::TXBaseFigure> figureAtRow(shelves::SearchShelfController* shelf, int row)
    {
        const shelves::SearchResultsNode* node =
            shelves::SearchResultsOutline::nodeOf(shelf->resultsOutlineView()->itemAtRow(row));
        return node ? node->figure : nullptr;
    }

    void clickRow(shelves::SearchShelfController* shelf, int row)
    {
        // The click goes to the viewport, the child widget that receives the mouse in a Qt scroll
        // area, and the row's rectangle is used in its coordinates.
        controls::HVOutlineView* outline = shelf->resultsOutlineView();
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->rectOfRow(row).center());
        settle();
    }

    // The place a row names after its text: " [idea space]" in a one-section project.
    static QString placeOf(shelves::SearchShelfController* shelf, const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        // Asks the shelf for the place, so a test using this checks that the row carries it, not
        // how it is spelt. The spelling itself is pinned down in
        // RowsNameTheirPlaceUnlessGroupedByIt.
        const QString place = shelf->titleWithSectionForIdeaSpaceAsset(shelf->organizerAssetOfResult(*figure), true);
        return place.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(place);
    }

    // Shows what a search does to the canvas: its matches while it runs, and the whole drawing
    // once it has ended.
    TXFigureList nonDimmed() const { return tavlocore::nonDimmedFigures(view->drawing()->figures()); }

    // The canvas's idea space "Monday" in the section "Work", beside a second section.
    void nameThePlaces()
    {
        // The ASSERTs here leave this helper, not the test that called it, and the one inside the
        // lambda leaves just the lambda. The last check therefore looks at the outcome again:
        // without a second section the rows would not read "Work/Monday".
        tavlocore::TXOrganizerItemManager* manager = project()->organizerItemManager();
        const tavlocore::TXAssetPointer space = project()->assetLibrary()->assetWithUUID(view->drawing()->assetUUID());
        ASSERT_TRUE(space);
        const tavlocore::TXAssetPointer section = manager->sectionContainingOrganizerAsset(space);
        ASSERT_TRUE(section);
        quietly([&] {
            space->setTitle(QStringLiteral("Monday"));
            section->setTitle(QStringLiteral("Work"));
            ASSERT_TRUE(manager->createSectionWithTitleParentAtIndex(QStringLiteral("Home"), nullptr, -1));
        });
        ASSERT_TRUE(manager->hasMultipleSections());
    }

    std::unique_ptr<KeptDefaults> keptSearchDefaults;
};

TEST_F(SearchShelfTest, TypingSearchesOnceASecondAfterTheLastKey)
{
    addText(QRectF(40, 40, 120, 30), QStringLiteral("abc one"));
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    // The keys fall at 0, 0.6 and 1.2 seconds. A wait counted from the first key would end at 1.0
    // and one counted from the second at 1.6, both before the check at 2.1. Counted from the last
    // key it ends at 2.2, which the final step of 0.1 reaches.
    type(shelf, QStringLiteral("a"));
    advance(0.6);
    type(shelf, QStringLiteral("b"));
    advance(0.6);
    type(shelf, QStringLiteral("c"));
    advance(0.9);
    EXPECT_FALSE(project()->activeSearchQuery()) << "every key starts the wait again";
    advance(0.1);
    const std::shared_ptr<tavlocore::TXQuery> searched = project()->activeSearchQuery();
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->queryText(), QStringLiteral("abc"));
    // Compares the pointers: the shelf and the project hold the same query object, not two with
    // equal text.
    EXPECT_EQ(shelf->query(), searched);
    EXPECT_EQ(shelf->resultsOutlineView()->numberOfRows(), 1);
    // Three more seconds would let a leftover wait from an earlier key run out. A search started
    // by it with a new query object would show in the pointer, even with the same text.
    advance(3);
    EXPECT_EQ(project()->activeSearchQuery(), searched) << "one search for the pause";
}

TEST_F(SearchShelfTest, ReturnSearchesAtOnce)
{
    addText(QRectF(40, 40, 120, 30), QStringLiteral("abc one"));
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    type(shelf, QStringLiteral("abc"));
    // The fixture's clock is not moved in this test, so the query can't come from the typing
    // pause. There is no settle() either: the search has to be done when the key handler returns.
    QTest::keyClick(shelf->searchTextField(), Qt::Key_Return);
    ASSERT_TRUE(project()->activeSearchQuery());
    EXPECT_EQ(project()->activeSearchQuery()->queryText(), QStringLiteral("abc"));
    EXPECT_TRUE(shelf->hasResults());
}

TEST_F(SearchShelfTest, ClearingTheFieldEndsTheDimmingAndTheTintAtOnce)
{
    auto apple = addText(QRectF(40, 40, 120, 30), QStringLiteral("apple"));
    addText(QRectF(40, 120, 120, 30), QStringLiteral("pear"));
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    // Taken before the search as the reference for both comparisons: the icon has to differ from
    // it while the search runs and match it again afterwards.
    const QImage plain = imageOf(shelf->rawIcon());
    search(shelf, QStringLiteral("apple"));
    ASSERT_EQ(nonDimmed(), TXFigureList{apple});
    EXPECT_NE(imageOf(shelf->rawIcon()), plain);

    controls::HVTextField* field = shelf->searchTextField();
    // Uses bare keys instead of search(), which would press Return and settle. The checks follow
    // straight after Backspace, so clearing must take effect within that key press and not after
    // the typing pause.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(project()->activeSearchQuery());
    EXPECT_FALSE(shelf->query());
    EXPECT_EQ(nonDimmed().size(), size_t(2));
    EXPECT_EQ(imageOf(shelf->rawIcon()), plain);
    EXPECT_EQ(shelf->resultsOutlineView()->numberOfRows(), 0);
}

TEST_F(SearchShelfTest, ALongTitleIsCutToTheWindowAroundItsMatch)
{
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    // Sets the query without the field. The filler titles below use just the letters a to g, so
    // "zq" can match nowhere but at the place where it is put.
    shelf->performSearchWithText(QStringLiteral("zq"));
    ASSERT_TRUE(shelf->query());
    struct Case {
        int length;
        int match;
        int windowStart; // -1: the title unchanged
    };
    // The window starts 24 characters before the match: 30 - 24 = 6, 300 - 24 = 276 and 25 - 24 =
    // 1. For a match at 24 or earlier nothing would be cut in front, and the title then stays
    // whole, even one of 1000 characters.
    for (const Case& c : {Case{100, 30, 6}, Case{100, 24, -1}, Case{1000, 300, 276}, Case{1000, 0, -1},
                          Case{60, 25, 1}}) {
        QString title;
        for (int i = 0; i < c.length; ++i)
            title.append(QChar(u'a' + i % 7));
        // Replaces two characters by two, so the length stays as the case states, and the capitals
        // show that the match ignores case.
        title.replace(c.match, 2, QStringLiteral("ZQ"));
        const QString shown = shelf->searchDisplayTitleForTitle(title);
        if (c.windowStart < 0) {
            EXPECT_EQ(shown, title) << c.length << " at " << c.match;
            continue;
        }
        // The window holds at most 180 characters. With a length of 1000 and a start at 276 it
        // ends at 456; with a length of 100 and a start at 6 it would end at 186 and stops at 100.
        // Dots mark the cut in front but not the one behind.
        const int end = qMin(c.length, c.windowStart + 180);
        EXPECT_EQ(shown, QStringLiteral("...") + title.mid(c.windowStart, end - c.windowStart))
            << c.length << " at " << c.match;
    }
    // Without a match nothing is cut, however long.
    EXPECT_EQ(shelf->searchDisplayTitleForTitle(QString(500, u'x')), QString(500, u'x'));
}

TEST_F(SearchShelfTest, TheEarliestMatchOfTheTermsAndThePatternWins)
{
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    // In "A cat" the term "cat" starts at 2 and "at" at 3. The range is location and length, so
    // the earlier match gives {2, 3}. The second search swaps the terms to show that their order
    // in the query does not matter.
    shelf->performSearchWithText(QStringLiteral("cat at"));
    EXPECT_EQ(shelf->firstSearchMatchRangeInTitle(QStringLiteral("A cat")), (tavlocore::TXTextRange{2, 3}));
    shelf->performSearchWithText(QStringLiteral("at cat"));
    EXPECT_EQ(shelf->firstSearchMatchRangeInTitle(QStringLiteral("A cat")), (tavlocore::TXTextRange{2, 3}));
    // Case and accents do not count.
    shelf->performSearchWithText(QStringLiteral("CAFE"));
    EXPECT_EQ(shelf->firstSearchMatchRangeInTitle(QStringLiteral("Un café")), (tavlocore::TXTextRange{3, 4}));
    // A location of -1 stands for no match.
    EXPECT_EQ(shelf->firstSearchMatchRangeInTitle(QStringLiteral("tea")).location, -1);

    // The pattern's case follows "Find RegEx Options".
    shelf->performSearchWithText(QStringLiteral("/C.T"));
    EXPECT_EQ(shelf->firstSearchMatchRangeInTitle(QStringLiteral("A cat")), (tavlocore::TXTextRange{2, 3}));
    // The option changes without a new search, so it must be read when a title is matched and not
    // when the query is set: the same pattern now passes over "cat" and finds "CAT".
    defaults().setIntegerForKey(8, QStringLiteral("Find RegEx Options"));
    EXPECT_EQ(shelf->firstSearchMatchRangeInTitle(QStringLiteral("A cat")).location, -1);
    EXPECT_EQ(shelf->firstSearchMatchRangeInTitle(QStringLiteral("A CAT")), (tavlocore::TXTextRange{2, 3}));
}

TEST_F(SearchShelfTest, RowsNameTheirPlaceUnlessGroupedByIt)
{
    nameThePlaces();
    // The line break inside the text appears in the row as the return sign U+23CE, which keeps the
    // row on one line.
    addText(QRectF(40, 40, 120, 30), QStringLiteral("apple\npie"));
    addText(QRectF(40, 120, 120, 30), QStringLiteral("apple tart"));
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    search(shelf, QStringLiteral("apple"));
    ASSERT_EQ(shelf->resultsOutlineView()->numberOfRows(), 2);
    EXPECT_EQ(rowText(shelf, 0), QStringLiteral("apple\u23CEpie [Work/Monday]"));
    EXPECT_EQ(rowText(shelf, 1), QStringLiteral("apple tart [Work/Monday]"));

    // "group:organizer" arranges the results and is not looked for as text: the same two figures
    // are found, now below one row for their place, which makes three rows.
    search(shelf, QStringLiteral("apple group:organizer"));
    controls::HVOutlineView* outline = shelf->resultsOutlineView();
    ASSERT_EQ(outline->numberOfRows(), 3);
    const shelves::SearchResultsNode* group = shelves::SearchResultsOutline::nodeOf(outline->itemAtRow(0));
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->figure);
    EXPECT_EQ(group->children.size(), size_t(2));
    // The group has to be open from the start; closed, it would leave one row, and rows 1 and 2
    // could not be read below.
    EXPECT_TRUE(outline->isItemExpanded(outline->itemAtRow(0)));
    EXPECT_EQ(rowText(shelf, 1), QStringLiteral("apple\u23CEpie"));
    EXPECT_EQ(rowText(shelf, 2), QStringLiteral("apple tart"));
    // The group's row cannot be chosen.
    clickRow(shelf, 0);
    EXPECT_TRUE(outline->selectedRowIndexes().isEmpty());
}

TEST_F(SearchShelfTest, ANoteQueryShowsTheNoteAndAnEmptyTitleSaysSo)
{
    auto noted = addText(QRectF(40, 40, 120, 30), QStringLiteral("Groceries"));
    quietly([&] { noted->setNote(tavlocore::TXAttributedString(QStringLiteral("Buy\nmilk"))); });
    // This figure has no note and no text, so neither search finds it. Its title is asked from the
    // shelf directly at the end.
    auto empty = addText(QRectF(40, 120, 120, 30), QString());
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    search(shelf, QStringLiteral("#meta/noted"));
    ASSERT_EQ(shelf->resultsOutlineView()->numberOfRows(), 1);
    EXPECT_EQ(rowText(shelf, 0), QStringLiteral("Buy\u23CEmilk") + placeOf(shelf, noted));
    // With a word to find the title shows, not the note.
    search(shelf, QStringLiteral("#meta/noted groceries"));
    ASSERT_EQ(shelf->resultsOutlineView()->numberOfRows(), 1);
    EXPECT_TRUE(rowText(shelf, 0).startsWith(QStringLiteral("Groceries")));
    // "<no title>" is ten characters long. The comparison stops there, so a place named after it
    // does not matter.
    EXPECT_EQ(shelf->searchDisplayTitleForResultObject(*empty).left(10), QStringLiteral("<no title>"));
}

TEST_F(SearchShelfTest, ARowJumpsToItsFigureAndTheArrowsWalkTheResults)
{
    auto first = addText(QRectF(40, 40, 120, 30), QStringLiteral("apple one"));
    auto second = addText(QRectF(240, 40, 120, 30), QStringLiteral("apple two"));
    addText(QRectF(40, 160, 120, 30), QStringLiteral("pear"));
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    search(shelf, QStringLiteral("apple"));
    ASSERT_EQ(shelf->resultsOutlineView()->numberOfRows(), 2);
    // The order of two figures that lie side by side is left open. The test finds the first one's
    // row and picks the Down or Up key to suit.
    const int firstRow = figureAtRow(shelf, 0) == first ? 0 : 1;

    clickRow(shelf, firstRow);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first});
    // The jump changes the selection but not the dimming: both matches stay lit, and "pear" stays
    // dimmed.
    EXPECT_EQ(nonDimmed(), (TXFigureList{first, second}));
    EXPECT_TRUE(shelf->resultsOutlineView()->hasFocus()) << "the list keeps the keys";

    // Moving the row selection by key is enough to jump; neither a click nor Return is needed.
    QTest::keyClick(shelf->resultsOutlineView(), firstRow == 0 ? Qt::Key_Down : Qt::Key_Up);
    settle();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{second});
    EXPECT_EQ(nonDimmed(), (TXFigureList{first, second}));
}

TEST_F(SearchShelfTest, EscapeEndsTheSearchThenLeavesTheShelf)
{
    addText(QRectF(40, 40, 120, 30), QStringLiteral("apple"));
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    // Without this check the last expectation, that the search is no longer visible, could pass
    // for a shelf that had not been showing at all.
    ASSERT_TRUE(controller->isSearchVisible());
    search(shelf, QStringLiteral("apple"));
    ASSERT_TRUE(shelf->query());

    QTest::keyClick(shelf->searchTextField(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(shelf->query());
    EXPECT_FALSE(project()->activeSearchQuery());
    EXPECT_TRUE(shelf->searchTextField()->text().isEmpty());
    EXPECT_TRUE(controller->isSearchVisible()) << "the first Escape only ends the search";

    // The field is empty and no search runs now, so the same key closes the shelf.
    QTest::keyClick(shelf->searchTextField(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(controller->isSearchVisible());
}

TEST_F(SearchShelfTest, TheExportMenuWaitsForResults)
{
    addText(QRectF(40, 40, 120, 30), QStringLiteral("apple"));
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    QMenu* menu = shelf->exportMenu();
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, (QStringList{"Copy Results as Rich Text", "Export Results as Rich Text...", "-",
                                   "Copy Results as Markdown", "Export Results as Markdown...",
                                   "Export Results as Markdown with Assets...", "-", "Copy Results as CSV",
                                   "Export Results as CSV...", "Export Report of References as CSV...", "-",
                                   "Copy Results as Figures"}));
    const auto enabledItems = [&] {
        // The menu is not opened here, so its items are validated by hand before they are counted;
        // otherwise the count could rest on an older state.
        platform::updateMenu(menu);
        int enabled = 0;
        for (QAction* action : menu->actions())
            enabled += !action->isSeparator() && action->isEnabled();
        return enabled;
    };
    EXPECT_EQ(enabledItems(), 0);
    search(shelf, QStringLiteral("apple"));
    // The list above has twelve entries, three of them separators, so nine means that each real
    // item is enabled.
    EXPECT_EQ(enabledItems(), 9);
    // The query is active but finds nothing. The items follow the results, not the mere presence
    // of a query.
    search(shelf, QStringLiteral("nothingmatches"));
    EXPECT_EQ(enabledItems(), 0);
}

TEST_F(SearchShelfTest, CopyingResultsThatCannotBePrincipalsDeclaresThreeTypes)
{
    auto list = addList(view, {QStringLiteral("one"), QStringLiteral("two")});
    auto title = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(list->rootFigure());
    ASSERT_TRUE(title);
    quietly([&] { title->setActiveText(tavlocore::TXAttributedString(QStringLiteral("zebra"))); });
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    // A collection's title is found as the collection.
    search(shelf, QStringLiteral("zebra"));
    const auto results = shelf->resultingFigures();
    // Stops an empty result here, since the loop below would pass without having checked a single
    // figure.
    ASSERT_FALSE(results.empty());
    for (const auto& figure : results)
        ASSERT_FALSE(figure->canBePrincipalFigure());

    shelf->copyResultsAsFigures(nullptr);
    const QMimeData* copied = platform::Pasteboard::generalPasteboard().contents();
    ASSERT_TRUE(copied);
    // The whole list is compared, order included, so an extra format such as an image or plain
    // text would fail the test too.
    EXPECT_EQ(copied->formats(),
              (QStringList{platform::mimeFormatForPasteboardType(canvas::kFigureArchivePasteboardType),
                           platform::mimeFormatForPasteboardType(canvas::kResetOriginsIndicatorPasteboardType),
                           platform::mimeFormatForPasteboardType(canvas::kProjectPathPasteboardType)}));
    EXPECT_EQ(platform::pasteboardStringForType(*copied, canvas::kProjectPathPasteboardType), project()->location());
}

TEST_F(SearchShelfTest, CopyingWithoutResultsLeavesThePasteboard)
{
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    auto kept = std::make_unique<QMimeData>();
    kept->setText(QStringLiteral("kept"));
    platform::Pasteboard::generalPasteboard().setContents(std::move(kept));
    // Read after the test's own write, so that write is not counted. The count also gives away a
    // copy that puts equal contents back.
    const qint64 before = platform::Pasteboard::generalPasteboard().changeCount();
    search(shelf, QStringLiteral("nothingmatches"));
    shelf->copyResultsAsFigures(nullptr);
    EXPECT_EQ(platform::Pasteboard::generalPasteboard().changeCount(), before);
}

TEST_F(SearchShelfTest, HelpOpensTheSearchPageOfTheDocumentation)
{
    shelves::SearchShelfController* shelf = shown();
    ASSERT_TRUE(shelf);
    // Made before the click, so the address lands in this object's list and no browser starts.
    BrowserOpenings browser;
    QTest::mouseClick(shelf->helpButton(), Qt::LeftButton);
    settle();
    // An ASSERT, because front() on an empty list below is not allowed.
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front().toString(), tavlocore::TXGlobals::docsURL().toString() + QStringLiteral("search/"));
}

// A placeholder in a date field becomes its day ranges.
TEST(SearchShelfPlaceholderDatesTest, EachPlaceholderGivesItsRange)
{
    // The day is handed to the method as an argument, so the outcome does not depend on when the
    // test runs.
    const QDate today(2026, 6, 15);
    struct Case {
        // A string names an open range, a date gives a range between that day and today, and a
        // null value gives none.
        QVariant placeholder;
        QDate inside;
        QDate outside;
        qsizetype expressions;
    };
    // With today at 15 June, the date three days back gives 12 to 15 June, both days included: 12
    // and 15 match, 11 and 16 do not. Five days ahead gives 15 to 20 June. Such a range takes two
    // expressions, one for each end, and an open range takes one.
    const Case cases[] = {
        {QStringLiteral("todayAndInThePast"), today, today.addDays(1), 1},
        {QStringLiteral("inThePast"), today.addDays(-1), today, 1},
        {QStringLiteral("todayAndInTheFuture"), today, today.addDays(-1), 1},
        {today.addDays(-3), today.addDays(-3), today.addDays(1), 2},
        {today.addDays(-3), today, today.addDays(-4), 2},
        {today.addDays(5), today.addDays(5), today.addDays(6), 2},
        {today.addDays(5), today, today.addDays(-1), 2},
        {QVariant(), today, today, 0},
        {QStringLiteral("someday"), today, today, 0},
    };
    for (const Case& c : cases) {
        tavlocore::TXSearchCriteria criteria;
        shelves::SearchShelfController::addPlaceholderDateToCriteriaLvalue(
            c.placeholder, criteria, tavlocore::kTXSearchCriteriaFieldAdded, today);
        EXPECT_EQ(criteria.expressionCount(), c.expressions) << c.placeholder.toString().toStdString();
        // A null or unknown placeholder adds no expression, so there is no range to test and the
        // row's two days are mere fillers.
        if (!c.expressions)
            continue;
        const auto inside = tavlocore::TXAsset::create(tavlocore::kTXAssetTypeOrganizerDocument);
        // Noon keeps the asset well away from midnight, where one day's range meets the next.
        inside->setAddedDate(QDateTime(c.inside, QTime(12, 0)));
        const auto outside = tavlocore::TXAsset::create(tavlocore::kTXAssetTypeOrganizerDocument);
        outside->setAddedDate(QDateTime(c.outside, QTime(12, 0)));
        EXPECT_TRUE(criteria.matchesAsset(*inside)) << c.placeholder.toString().toStdString();
        EXPECT_FALSE(criteria.matchesAsset(*outside)) << c.placeholder.toString().toStdString();
    }
}

} // namespace
} // namespace tavlo::journeys

#include "SearchShelfTest.moc"
