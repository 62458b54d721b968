/*
 * Drives a shown collection view with simulated mouse, key and drag input and checks its state
 * along with the calls that the delegate records. The data source supplies the counts and item
 * widgets, the layout supplies the positions, and the view keeps widgets for the visible rows and
 * converts between content and viewport coordinates. The recorded calls, strings such as
 * "select:0.2", pile up over the steps of a test, so a test clears them or reads from an offset
 * before it compares the next step.
 */
#include "CollectionTestSupport.h"

#include "controls/lists/CollectionViewHeaderView.h"
#include "controls/lists/DraggingInfo.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

using controls::CollectionView;
using controls::CollectionViewItemBase;
using controls::IndexPath;
using controls::IndexPathSet;
using tavlo::test::GridOwner;
using tavlo::test::PlainGridDelegate;
using tavlo::test::pathsText;

namespace {

// 310 wide: five columns of 50 × 50 items 65 apart, rows 60 apart.
class CollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setFrameShape(QFrame::NoFrame);
        // A visible bar could take width from the viewport and shift the columns. Scrolling still
        // works through the bar's value.
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(310, 130);
        owner.sections = {200};
        view.setDelegate(&delegate);
        view.setDataSource(&owner);
        view.show();
    }

    void TearDown() override
    {
        view.setDelegate(nullptr);
        view.setDataSource(nullptr);
    }

    QPoint centerOf(const IndexPath& path) const { return view.frameForItemAtIndexPath(path).center(); }
    void click(const QPoint& point, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, point);
    }

    // The view is declared last and so destroyed first, before the owner and the delegate it was
    // given pointers to.
    GridOwner owner;
    PlainGridDelegate delegate;
    CollectionView view;
};

TEST_F(CollectionViewTest, OnlyItemsInTheViewportExistAndFollowTheLayout)
{
    EXPECT_EQ(view.numberOfSections(), 1);
    EXPECT_EQ(view.numberOfItemsInSection(0), 200);
    // Rows at 0, 60 and 120 show in 130 points.
    EXPECT_EQ(view.visibleItems().size(), 15);
    CollectionViewItemBase* item = view.itemAtIndexPath({0, 7});
    ASSERT_NE(item, nullptr);
    // The gaps are (310 − 5 × 50) / 4 = 15 wide. Item 7 is in column 2 of row 1, so x is 2 × 65 =
    // 130 and y is 60.
    EXPECT_EQ(item->geometry(), QRect(130, 60, 50, 50));
    EXPECT_EQ(item->textField()->text(), QStringLiteral("0.7"));
    EXPECT_EQ(item->collectionView(), &view);
    EXPECT_EQ(view.indexPathForItem(item), (IndexPath{0, 7}));
    EXPECT_EQ(view.indexPathForItemAtPoint(QPoint(130, 70)), (IndexPath{0, 7}));
    EXPECT_EQ(view.itemAtIndexPath({0, 50}), nullptr);

    const int created = owner.itemsCreated;
    // 600 points are ten rows of 60, so item 10 × 5 = 50 comes first. Frames and points are
    // relative to the viewport: item 51 is at y 0 here, though it lies at 600 in the content.
    view.verticalScrollBar()->setValue(600);
    EXPECT_EQ(*view.indexPathsForVisibleItems().begin(), (IndexPath{0, 50}));
    EXPECT_EQ(view.visibleItems().size(), 15);
    EXPECT_EQ(owner.itemsCreated, created) << "the items that left serve the new ones";
    EXPECT_EQ(view.indexPathForItemAtPoint(QPoint(70, 10)), (IndexPath{0, 51}));
    EXPECT_EQ(view.frameForItemAtIndexPath({0, 51}), QRect(65, 0, 50, 50));
}

TEST_F(CollectionViewTest, ClicksSelectAndTellTheDelegate)
{
    click(centerOf({0, 2}));
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("select:0.2")});
    EXPECT_TRUE(view.itemAtIndexPath({0, 2})->isSelected());
    click(centerOf({0, 3}));
    // mid(1) skips the entry of the first click. The old item is deselected before the new one is
    // selected.
    EXPECT_EQ(delegate.calls.mid(1), (QStringList{QStringLiteral("deselect:0.2"), QStringLiteral("select:0.3")}));
    EXPECT_FALSE(view.itemAtIndexPath({0, 2})->isSelected());

    // Empty space clears the selection.
    delegate.calls.clear();
    // x 57 lies in the gap between the first two columns, which runs from 50 to 65.
    click(QPoint(57, 20));
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("deselect:0.3")});
    view.setAllowsEmptySelection(false);
    view.setSelectionIndexPaths({{0, 1}});
    click(QPoint(57, 20));
    EXPECT_EQ(pathsText(view.selectionIndexPaths()), QStringLiteral("0.1"));

    // Command-click adds and removes with multiple selection.
    view.setAllowsMultipleSelection(true);
    delegate.calls.clear();
    // On macOS Qt reports the Command key as ControlModifier.
    click(centerOf({0, 4}), Qt::ControlModifier);
    click(centerOf({0, 1}), Qt::ControlModifier);
    EXPECT_EQ(delegate.calls, (QStringList{QStringLiteral("select:0.4"), QStringLiteral("deselect:0.1")}));
    EXPECT_EQ(pathsText(view.selectionIndexPaths()), QStringLiteral("0.4"));

    // Selections made in code are not reported.
    delegate.calls.clear();
    view.selectItemsAtIndexPathsScrollPosition({{0, 5}, {0, 9}}, controls::CollectionViewScrollPosition::None);
    // Item 999 is past the 200 items and is dropped, while the valid path in the same set is kept.
    view.setSelectionIndexPaths({{0, 6}, {0, 999}});
    EXPECT_EQ(pathsText(view.selectionIndexPaths()), QStringLiteral("0.6"));
    EXPECT_TRUE(delegate.calls.isEmpty());
    view.reloadData();
    EXPECT_TRUE(view.selectionIndexPaths().empty());
}

TEST_F(CollectionViewTest, ArrowKeysMoveTheSelection)
{
    auto press = [this](Qt::Key key) {
        QTest::keyClick(&view, key);
        return pathsText(view.selectionIndexPaths());
    };
    // With nothing selected, the first arrow key picks item 0. That is one call, and the four
    // later moves make two each, which adds up to the nine counted below.
    EXPECT_EQ(press(Qt::Key_Right), QStringLiteral("0.0"));
    EXPECT_EQ(press(Qt::Key_Right), QStringLiteral("0.1"));
    EXPECT_EQ(press(Qt::Key_Down), QStringLiteral("0.6"));
    EXPECT_EQ(press(Qt::Key_Up), QStringLiteral("0.1"));
    EXPECT_EQ(press(Qt::Key_Up), QStringLiteral("0.1"));
    EXPECT_EQ(press(Qt::Key_Left), QStringLiteral("0.0"));
    EXPECT_EQ(press(Qt::Key_Left), QStringLiteral("0.0"));
    EXPECT_EQ(delegate.calls.size(), 9) << "a deselection and a selection per move, none at the edges";

    // Item 198 is in the last row, 195 to 199. Down would need item 203, so the selection stays
    // instead of jumping to the last item.
    view.setSelectionIndexPaths({{0, 198}});
    EXPECT_EQ(press(Qt::Key_Down), QStringLiteral("0.198")) << "no row below";
    EXPECT_EQ(press(Qt::Key_Right), QStringLiteral("0.199"));
    EXPECT_GT(view.verticalScrollBar()->value(), 0) << "scrolled to the selection";
}

TEST_F(CollectionViewTest, SectionHeadersComeFromTheDataSource)
{
    struct HeaderOwner : GridOwner {
        bool respondsToCollectionViewViewForSupplementaryElementOfKindAtIndexPath() const override { return true; }
        QWidget* collectionViewViewForSupplementaryElementOfKindAtIndexPath(CollectionView*, const QString& kind,
                                                                            const IndexPath& path) override
        {
            // Created without a parent: the view puts the header into its viewport, where the
            // search below finds it, and a Qt parent deletes its children.
            auto* header = new controls::CollectionViewHeaderView;
            header->textField()->setText(kind + QString::number(path.section));
            return header;
        }
    } headers;
    headers.sections = {3, 4};
    view.collectionViewLayout()->setHeaderReferenceSize(QSizeF(0, 20));
    view.setDataSource(&headers);

    auto shown = view.viewport()->findChildren<controls::CollectionViewHeaderView*>();
    ASSERT_EQ(shown.size(), 2);
    // The order of findChildren says nothing about the position on screen, so the headers are
    // sorted from top to bottom first.
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    EXPECT_EQ(shown.at(0)->geometry(), QRect(0, 0, 310, 20));
    // Section 0 takes its 20-high header and one row of 50, with no spacing after the last row, so
    // the next header starts at 70.
    EXPECT_EQ(shown.at(1)->geometry(), QRect(0, 70, 310, 20));
    EXPECT_EQ(shown.at(1)->textField()->text(), CollectionView::ElementKindSectionHeader + QStringLiteral("1"));
    EXPECT_EQ(view.frameForItemAtIndexPath({1, 0}), QRect(0, 90, 50, 50));
    // headers is local and gone before TearDown runs, so the view has to let go of it here.
    view.setDataSource(&owner);
}

struct GridDropCase {
    const char* name;
    int xInItem; // item 1 spans x 65 to 115
    const char* expected;

    friend void PrintTo(const GridDropCase& value, std::ostream* os) { *os << value.name; }
};

class CollectionViewDropTest : public CollectionViewTest, public ::testing::WithParamInterface<GridDropCase> {};

TEST_P(CollectionViewDropTest, ProposesDropsOnAndBeforeItems)
{
    delegate.answersDrops = true;
    QMimeData data;
    controls::DraggingInfo info;
    info.draggingPasteboard = &data;
    // y 25 is the middle of the first row, so only x decides between the cases: the offsets 5, 25
    // and 45 become 70, 90 and 110 in the viewport.
    info.draggingLocation = QPoint(65 + GetParam().xInItem, 25);
    EXPECT_EQ(view.draggingUpdated(info), Qt::CopyAction);
    EXPECT_EQ(delegate.calls.last(), QString::fromLatin1(GetParam().expected));
    EXPECT_TRUE(view.performDragOperation(info));
    EXPECT_TRUE(delegate.calls.last().startsWith(QStringLiteral("accept:")));
}

// A drop near the right edge of item 1 is proposed as before item 2, so both edges are expressed
// with "before" and an index.
INSTANTIATE_TEST_SUITE_P(Positions, CollectionViewDropTest,
                         ::testing::Values(GridDropCase{"LeftQuarter", 5, "validate:0.1:before"},
                                           GridDropCase{"Middle", 25, "validate:0.1:on"},
                                           GridDropCase{"RightQuarter", 45, "validate:0.2:before"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionViewTest, DropsOutsideItemsGoToTheEndAndNeedAValidatingDelegate)
{
    QMimeData data;
    controls::DraggingInfo info;
    info.draggingPasteboard = &data;
    info.draggingLocation = QPoint(57, 20);
    // The delegate does not answer drops yet, so the view refuses the drag without a proposal.
    EXPECT_EQ(view.draggingUpdated(info), Qt::IgnoreAction);
    delegate.answersDrops = true;
    EXPECT_EQ(view.draggingUpdated(info), Qt::CopyAction);
    // 200 is one past the last item, 199: an insertion position, not an existing item.
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("validate:0.200:before"));
    EXPECT_EQ(view.dropIndexPath(), (IndexPath{0, 200}));
    view.draggingExited();
    EXPECT_EQ(view.dropIndexPath(), std::nullopt);
}

} // namespace
