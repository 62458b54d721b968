/*
 * Drives the organizer's filter pane through its controller and checks what the item outline
 * lists, which error shows, when typed text runs as a query and what hiding or closing leaves
 * behind. Setup selects the notes section and shows the pane, so queries start from that section.
 * Tests either run the query at once or set the text and move the fixture's clock to exercise the
 * typing delay.
 */
#include "OrganizerTestSupport.h"

#include "organizer/OrganizerCellViews.h"
#include "platform/UserDefaults.h"

#include <QLabel>

using namespace organizertest;

namespace {

class OrganizerFilterTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with
        // another section current.
        ASSERT_EQ(controller->currentSectionAsset(), fixture.notes);
        controller->showFilter(nullptr);
    }

    void search(const QString& text)
    {
        // Runs the query without waiting for the typing delay, so callers need not advance the
        // clock.
        controller->searchTextField()->setText(text);
        controller->performSearchNow();
    }

    QStringList listedTitles() const
    {
        // The root node is itself a row, the header, and is left out. Sorting means that callers
        // give titles alphabetically and that display order is not tested.
        QStringList list;
        for (int row = 0; row < items()->numberOfRows(); ++row) {
            const auto* node = static_cast<organizer::HVTreeNode*>(items()->itemAtRow(row));
            if (node != controller->rootOrganizer())
                list.append(node->asset()->title());
        }
        list.sort();
        return list;
    }
};

TEST_F(OrganizerFilterTest, TheFilterListsTheQueryResultsFlat)
{
    struct Case {
        QString text;
        QStringList titles;
    };
    // Extra spaces and case do not matter, and both words must match: "  APPLE   pie " keeps one
    // of the three apple titles.
    const std::vector<Case> cases = {
        {QStringLiteral("apple"), {"Apple Orchard", "Apple Pie", "Apple Tart"}},
        {QStringLiteral("  APPLE   pie "), {"Apple Pie"}},
        {QStringLiteral("banana"), {"Banana Bread"}},
        {QStringLiteral("\"apple tart\""), {"Apple Tart"}},
        // The default scope is the current section: "Plan One" is elsewhere.
        {QStringLiteral("plan"), {}},
        {QStringLiteral("zebra"), {}},
    };
    for (const Case& c : cases) {
        search(c.text);
        // A query without matches still counts as an active filter: "plan" lists nothing and gives
        // no error.
        EXPECT_TRUE(controller->isFilterActive()) << c.text.toStdString();
        EXPECT_EQ(listedTitles(), c.titles) << c.text.toStdString();
        EXPECT_TRUE(controller->filterErrorMessage().isEmpty());
        // Results are leaves under the header, whatever their kind.
        for (organizer::HVTreeNode* node : controller->rootOrganizer()->allChildrenRecursively())
            EXPECT_FALSE(controller->outlineViewIsItemExpandable(items(), node));
    }
    // The last case, "zebra", matched nothing, so this also shows that the header row stays when
    // the result is empty.
    auto* header = qobject_cast<organizer::OrganizerTableCellView*>(items()->viewAtColumnRowMakeIfNecessary(0, 0, true));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textField()->text(), QStringLiteral("Filter Results"));
}

TEST_F(OrganizerFilterTest, AMalformedQueryShowsItsErrorAndFiltersNothing)
{
    // Starts from a working filter, so the first malformed query has to drop it instead of keeping
    // the old results.
    search(QStringLiteral("apple"));
    ASSERT_TRUE(controller->isFilterActive());
    for (const QString& text : {QStringLiteral("\"unclosed"), QStringLiteral("kind=spaceship"), QStringLiteral("sort:")}) {
        search(text);
        EXPECT_FALSE(controller->isFilterActive()) << text.toStdString();
        EXPECT_FALSE(controller->filterErrorMessage().isEmpty()) << text.toStdString();
        auto* label = controller->view()->findChild<QLabel*>(QStringLiteral("OrganizerFilterError"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), controller->filterErrorMessage());
        EXPECT_FALSE(label->isHidden());
        // The section is listed as it is.
        EXPECT_GE(rowOf(fixture.banana), 0);
        EXPECT_FALSE(controller->saveSearchButton()->isEnabled());
    }
    // Blank text is no query: it clears the error left by "sort:" and filters nothing.
    search(QStringLiteral("   "));
    EXPECT_TRUE(controller->filterErrorMessage().isEmpty());
    EXPECT_FALSE(controller->isFilterActive());
}

TEST_F(OrganizerFilterTest, TypingSearchesOnceAfterTheLastKeystroke)
{
    const int before = controller->organizerReloadCount();
    // Each change restarts the wait. After the loop the last change is 300 old, and the 700 below
    // make it 1000, so the delay lies above 300 and at most at 1000.
    for (const char* text : {"a", "ap", "apple"}) {
        controller->searchTextField()->setText(QString::fromLatin1(text));
        clock.advance(300);
    }
    EXPECT_EQ(controller->organizerReloadCount(), before);
    EXPECT_FALSE(controller->isFilterActive());
    clock.advance(700);
    EXPECT_TRUE(controller->isFilterActive());
    EXPECT_EQ(controller->organizerReloadCount(), before + 1);
    EXPECT_EQ(listedTitles(), QStringList({"Apple Orchard", "Apple Pie", "Apple Tart"}));

    // Emptying the field clears the filter at once.
    controller->searchTextField()->clear();
    EXPECT_FALSE(controller->isFilterActive());
}

TEST_F(OrganizerFilterTest, WithoutATypingDelayEveryChangeSearches)
{
    // Set after the organizer is open, so the new delay must take effect without reopening. The
    // search then runs inside setText.
    platform::UserDefaults::standardUserDefaults().setFloatForKey(0, QStringLiteral("Filter Typing Timeout"));
    controller->searchTextField()->setText(QStringLiteral("banana"));
    EXPECT_TRUE(controller->isFilterActive());
    EXPECT_EQ(listedTitles(), QStringList{"Banana Bread"});
}

TEST_F(OrganizerFilterTest, HidingThePaneClearsTheFilterAndClosingSavesTheUnfilteredState)
{
    search(QStringLiteral("apple"));
    controller->hideFilter(nullptr);
    EXPECT_FALSE(controller->isFilterVisible());
    EXPECT_FALSE(controller->isFilterActive());
    EXPECT_TRUE(controller->searchTextField()->text().isEmpty());

    controller->showFilter(nullptr);
    search(QStringLiteral("apple"));
    // Closes while a filter is active. The section's expansion state must still be stored, under a
    // key made from its uuid.
    controller->projectClosing();
    const QString key = QStringLiteral("Expanded Ideaspaces For Section %1").arg(fixture.notes->uuid());
    EXPECT_TRUE(fixture.session(key).isValid());
    EXPECT_EQ(fixture.session(QStringLiteral("Filter Visible")).toBool(), true);
}

TEST_F(OrganizerFilterTest, FocusOnFilterOpensAndClosesAPaneItOpened)
{
    // Setup has already shown the pane. It is hidden first so that focusOnFilter opens it itself
    // and marks it for auto-closing.
    controller->hideFilter(nullptr);
    controller->focusOnFilter(nullptr);
    EXPECT_TRUE(controller->isFilterVisible());
    EXPECT_TRUE(controller->autoCloseFilter());
    controller->focusOnFilter(nullptr);
    EXPECT_FALSE(controller->isFilterVisible());

    // Opened by showFilter this time, so the same call must leave the pane open.
    controller->showFilter(nullptr);
    controller->focusOnFilter(nullptr);
    EXPECT_TRUE(controller->isFilterVisible());
}

} // namespace
