/*
 * Checks what a tap of the space bar does on a canvas: it folds or unfolds selected collection
 * items that have something to fold, and otherwise previews the selected figures' files. The
 * fixture joins a real project, a host and a shown view, and builds figures and collections
 * without going through the user interface. Taps mostly call the release handler directly with
 * chosen modifiers, while one test sends a real key event. Results are read from the collection's
 * fold state and from a shared preview panel, which has to be closed between tests.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"
#include "transfer/TransferTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/QuickLookPreviewPanel.h"
#include "controls/QuickLookPreviewPanelController.h"
#include "controls/text/CurrentEvent.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>

using namespace tavlocore;
using canvas::IdeaSpaceView;
using transfertest::writeFile;
using transfertest::writeImageFile;

namespace {

controls::QuickLookPreviewPanel* previewPanel()
{
    return controls::QuickLookPreviewPanelController::sharedPreviewPanelController()->panel();
}

// Also false when there is no panel at all, so a test can ask before anything has opened one.
bool previewIsShown()
{
    return previewPanel() && previewPanel()->isVisible();
}

// A canvas of a real project, so figures have files to preview.
class IdeaSpaceViewSpaceBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        TXPreferences::registerDefaults();
        space.quietly([&] { space.drawing->setSize(QSizeF(1500, 1000)); });
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(space.drawing);
        shown.settle();
    }

    void TearDown() override
    {
        // The panel is reached through a shared controller, so one left open could make
        // previewIsShown true in the next test. Close it while the view's window, its parent
        // widget, still exists.
        if (previewPanel())
            previewPanel()->close();
        view->setDrawing(nullptr);
        platform::Clock::setCurrent(nullptr);
    }

    // Imports the file into the project and refers to it by UUID. The figure isn't placed anywhere
    // yet: the caller adds it to the drawing or to a collection. If the import gives no asset, the
    // figure gets an empty UUID.
    std::shared_ptr<TXAssetFigure> fileFigure(const QString& path, const QRectF& bounds)
    {
        auto figure = TXAssetFigure::create();
        const TXAssetPointer asset = space.addFileAsset(path);
        space.quietly([&] {
            figure->setAssetUUID(asset ? asset->uuid() : QString());
            figure->setBounds(bounds);
        });
        return figure;
    }

    std::shared_ptr<TXTextFigure> textFigure(const QString& text)
    {
        auto figure = TXTextFigure::create();
        space.quietly([&] {
            figure->setBounds(QRectF(0, 0, 100, 20));
            figure->setActiveText(TXAttributedString(text));
        });
        return figure;
    }

    // A collection on the canvas whose items are made by `fill`.
    std::shared_ptr<TXCollectionFigure> addCollection(std::shared_ptr<TXCollectionLayout> layout,
                                                      const std::function<void(TXCollectionFigure&)>& fill)
    {
        auto collection = TXCollectionFigure::create(QString(), std::move(layout));
        space.quietly([&] {
            // The collection joins the layer before `fill` runs, so its items are added to a
            // collection that is already on the canvas. The helpers that make those items open
            // their own quiet block inside this one.
            space.layer->addFigure(collection);
            collection->moveToPoint(QPointF(100, 100));
            fill(*collection);
        });
        return collection;
    }

    // The space bar's release with these modifiers held, one event's undo group.
    void tapWith(Qt::KeyboardModifiers held)
    {
        // The handler takes no arguments, so the modifiers reach it as those of the current event.
        // The scope must last until the call has returned.
        const controls::CurrentEventModifiersScope scope(held);
        space.step([&] { view->handleQuickSpacebarPressRelease(); });
    }

    // Members are destroyed in reverse order, so the view goes before the host, project and clock
    // that it was set up with.
    platform::ManualClock clock;
    transfertest::ProjectSpace space{QStringLiteral("SpaceBar")};
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown{QSize(600, 400)};
    IdeaSpaceView* view = nullptr;
};

TEST_F(IdeaSpaceViewSpaceBarTest, ATapPreviewsTheSelectedFilesThatExistInSelectionOrder)
{
    const auto picture = space.add(fileFigure(writeImageFile(QStringLiteral("Sunset.png"), Qt::red),
                                              QRectF(50, 50, 80, 60)));
    const auto notes = space.add(fileFigure(writeFile(QStringLiteral("Notes.txt"), "Buy milk\n"),
                                            QRectF(200, 50, 80, 60)));
    const auto gone = space.add(fileFigure(writeFile(QStringLiteral("Gone.txt"), "x"), QRectF(350, 50, 80, 60)));
    // Delete only the file on disk. The figure keeps its asset UUID and the library still finds
    // the asset, so the preview has to check that the file itself exists.
    QFile::remove(space.library()->assetWithUUID(gone->assetUUID())->fileURL());
    const auto shape = space.add(TXBaseShape::create());

    // Nothing selected: nothing to preview or collapse.
    tapWith({});
    EXPECT_FALSE(previewIsShown());

    // The selection order differs from the order of creation: the picture was made first but is
    // selected last. With the shape and the deleted file dropped, notes and then picture must
    // remain.
    view->addFiguresAsOnlySelection({notes, shape, gone, picture});
    // The key's release, as the armed space bar ends with it.
    view->setCursorMode(canvas::kCursorModeArmed);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent delivers the event before it returns, so the cursor mode can be checked on the
    // next line.
    QCoreApplication::sendEvent(view, &release);
    EXPECT_EQ(view->cursorMode(), canvas::kCursorModeNone);

    ASSERT_TRUE(previewIsShown());
    controls::QuickLookPreviewPanel* panel = previewPanel();
    // Build the expected URLs from the library's assets, because the figures refer to the
    // project's files and not to the paths first written by the test.
    const auto fileOf = [&](const std::shared_ptr<TXAssetFigure>& figure) {
        return QUrl::fromLocalFile(space.library()->assetWithUUID(figure->assetUUID())->fileURL());
    };
    EXPECT_EQ(panel->urls(), (QList<QUrl>{fileOf(notes), fileOf(picture)}));
    // A widget's window() is itself only if it is a window. It still has the canvas window as its
    // parent widget, so both checks can hold together.
    EXPECT_EQ(panel->window(), panel) << "a window of its own";
    EXPECT_EQ(panel->parentWidget(), view->window());
    // Complete the loading before reading the content. The notes come first in the list, so the
    // panel shows text and not the image.
    panel->finishLoading();
    EXPECT_EQ(panel->content(), controls::QuickLookPreviewPanel::Content::Text);
    EXPECT_EQ(panel->shownText(), QStringLiteral("Buy milk\n"));
}

TEST_F(IdeaSpaceViewSpaceBarTest, ATapOnFiguresWithoutFilesOpensNothing)
{
    const auto text = space.add(textFigure(QStringLiteral("Plain")));
    view->addFigureAsOnlySelection(text);
    tapWith({});
    EXPECT_FALSE(previewIsShown());
    // Asks the view directly as well, so a closed panel can't hide a list that wrongly contains
    // something.
    EXPECT_TRUE(view->quickLookURLs().isEmpty());
}

TEST_F(IdeaSpaceViewSpaceBarTest, ATapOnAMindMapRootFoldsAndUnfoldsAllItsChildren)
{
    std::shared_ptr<TXTextFigure> first, second, below, deepest;
    const auto map = addCollection(std::make_shared<TXMindmapLayout>(), [&](TXCollectionFigure& collection) {
        first = textFigure(QStringLiteral("First"));
        second = textFigure(QStringLiteral("Second"));
        below = textFigure(QStringLiteral("Below"));
        deepest = textFigure(QStringLiteral("Deepest"));
        // A null parent puts the item directly under the root. The tree is first > below >
        // deepest, with second beside first; deepest is there so that below has a child to fold.
        collection.addChildFigure(first, nullptr);
        collection.addChildFigure(second, nullptr);
        collection.addChildFigure(below, first);
        collection.addChildFigure(deepest, below);
        // Start with mixed states, first folded and second open, to show that the first child
        // decides for all: the tap opens both instead of swapping them.
        collection.setFigureCollapsed(first, true);
    });
    view->addFigureAsOnlySelection(map->rootFigure());
    ASSERT_EQ(view->selectedCollectionFigureViaSelectedItem(), map);

    tapWith({});
    EXPECT_FALSE(map->isFigureCollapsed(first)) << "the first child was folded, so all unfold";
    EXPECT_FALSE(map->isFigureCollapsed(second));
    tapWith({});
    EXPECT_TRUE(map->isFigureCollapsed(first));
    EXPECT_TRUE(map->isFigureCollapsed(second));
    EXPECT_FALSE(map->isFigureCollapsed(below)) << "without Alt the levels below stay";
    // Both children are folded at this point, so the first Alt tap unfolds everything and the
    // second folds it again, this time including below.
    tapWith(Qt::AltModifier);
    tapWith(Qt::AltModifier);
    EXPECT_TRUE(map->isFigureCollapsed(below)) << "with Alt the levels below follow";
    EXPECT_FALSE(previewIsShown());
}

TEST_F(IdeaSpaceViewSpaceBarTest, ATapOnListItemsFoldsTheItemsOrWithShiftTheirLevels)
{
    std::shared_ptr<TXTextFigure> one, two, oneA, oneB, twoA, leaf;
    const auto list = addCollection(std::make_shared<TXListLayout>(), [&](TXCollectionFigure& collection) {
        one = textFigure(QStringLiteral("One"));
        two = textFigure(QStringLiteral("Two"));
        oneA = textFigure(QStringLiteral("One A"));
        oneB = textFigure(QStringLiteral("One B"));
        twoA = textFigure(QStringLiteral("Two A"));
        leaf = textFigure(QStringLiteral("Leaf"));
        collection.addChildFigure(one, nullptr);
        collection.addChildFigure(two, nullptr);
        collection.addChildFigure(oneA, one);
        collection.addChildFigure(oneB, one);
        collection.addChildFigure(twoA, two);
        collection.addChildFigure(leaf, oneA);
    });
    struct Case {
        const char* what;
        TXFigureList selection;
        Qt::KeyboardModifiers held;
        TXFigureList collapsedAfter;
    };
    // The cases run in order on one list, each starting from the state the previous one left. The
    // fifth begins with nothing folded and Shift folds oneA, oneB and twoA, even though twoA has
    // another parent. The sixth adds one and two; turning their level once per selected item would
    // cancel out. The seventh then unfolds both levels. Reordering or removing a case changes what
    // the later ones must expect.
    const Case cases[] = {
        {"an item with children folds", {one}, {}, {one}},
        {"and unfolds", {one}, {}, {}},
        {"with Alt its levels below follow", {one}, Qt::AltModifier, {one, oneA}},
        {"with Alt they unfold together", {one}, Qt::AltModifier, {}},
        {"Shift folds the item's whole level", {oneA}, Qt::ShiftModifier, {oneA, oneB, twoA}},
        {"two items of one level fold it once", {one, two}, Qt::ShiftModifier, {one, two, oneA, oneB, twoA}},
        {"items of two levels each turn their own", {one, oneA}, Qt::ShiftModifier, {}},
    };
    const TXFigureList all{one, two, oneA, oneB, twoA, leaf};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->addFiguresAsOnlySelection(c.selection);
        // Each selection must lead to this list before the tap, or the fold checks would say
        // nothing about how the selection was handled.
        ASSERT_EQ(view->selectedCollectionFigureViaSelectedItem(), list);
        tapWith(c.held);
        // Go through every item, not just the expected ones, so that an item folded by mistake
        // fails too.
        for (const auto& item : all) {
            const bool expected = std::find(c.collapsedAfter.begin(), c.collapsedAfter.end(), item)
                != c.collapsedAfter.end();
            EXPECT_EQ(list->isFigureCollapsed(item), expected) << item->activeText().string().toStdString();
        }
    }
    EXPECT_FALSE(previewIsShown());
}

TEST_F(IdeaSpaceViewSpaceBarTest, ATapOnAnItemWithNothingToFoldPreviewsItsFile)
{
    std::shared_ptr<TXAssetFigure> attachment;
    const QString path = writeImageFile(QStringLiteral("Plan.png"), Qt::blue);
    addCollection(std::make_shared<TXListLayout>(), [&](TXCollectionFigure& collection) {
        attachment = fileFigure(path, QRectF(0, 0, 80, 60));
        // The attachment is a list item without children, so the tap finds nothing to fold and
        // must go on to the preview, although the selection lies in a collection.
        collection.addChildFigure(attachment, nullptr);
    });
    view->addFigureAsOnlySelection(attachment);
    tapWith({});
    ASSERT_TRUE(previewIsShown());
    // Content and name are read only after loading has been completed, as in the test with the
    // notes.
    previewPanel()->finishLoading();
    EXPECT_EQ(previewPanel()->content(), controls::QuickLookPreviewPanel::Content::Image);
    EXPECT_EQ(previewPanel()->shownName(), QStringLiteral("Plan.png"));
}

} // namespace
