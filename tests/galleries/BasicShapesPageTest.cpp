// The basic shapes page in a real project window, shown by a plain host:
// which items the "Shapes" setting gives, what each item inserts, the
// choose button, the keys, the zoom setting and what a drag carries.
#include "journeys/CanvasJourneyFixture.h"

#include "InsertPageTestHost.h"

#include "galleries/BasicShapesController.h"
#include "galleries/InsertPageClasses.h"

#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/HVCollectionView.h"
#include "platform/Pasteboard.h"
#include "project/EmbeddedGalleryControllerClasses.h"
#include "tavlocore/figures/TXLineDecoration.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include <QDropEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavlo::journeys {
namespace {

using galleries::BasicShapesController;

// Each test shows the page with showPage, acts on its grid or on the page itself, and then reads
// the figures of the project's canvas and the closings the host has counted. Settings are stored
// before showPage, so that the page made there finds them. SetUp ties the host to the project's
// controller, which makes a choice in the page end up in the canvas `view`. This blue is the
// colour that inserted figures must not have as their pen colour.
const QColor kSampleBlue(0x00, 0x7A, 0xFF);

// The page is made by showPage and not by SetUp, because tests change settings or the host's
// controller first. After input the tests call settle() before they look at the outcome.
class BasicShapesPageTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        launch();
        view = newProject();
        ASSERT_TRUE(view);
        // Taken once the project is open, so that the page's choices go to the canvas the tests
        // look at.
        host.controller = frontController();
        window.resize(480, 360);
        auto* layout = new QVBoxLayout(&window);
        chooseButton = new QPushButton(QStringLiteral("Insert"), &window);
        layout->addWidget(chooseButton);
        host.choose = chooseButton;
    }

    void TearDown() override
    {
        // The page goes while the project window and the host it was made with still exist.
        // Deleting null is harmless, which covers a test that never showed the page.
        delete page;
        page = nullptr;
        view = nullptr;
        CanvasJourney::TearDown();
    }

    // Made, placed and shown as a host does.
    BasicShapesController* showPage()
    {
        // Tests call this repeatedly, so the former page is deleted here; items and pointers taken
        // from it must not be used afterwards. willClose is not called for it: a test that wants
        // closing to store the zoom calls willClose itself.
        delete page;
        page = BasicShapesController::embeddedGalleryControllerWithDelegate(&host);
        window.layout()->addWidget(page->view());
        page->setupUI();
        window.show();
        page->willShow();
        // Positions in the grid are used for clicks, so pending layout work is let finish before
        // the page is handed out.
        settle();
        return page;
    }

    // In grid order. For a built-in shape the value is the shape's name, such as "Circle"; for the
    // six text and line items it is their figure's own identifier.
    QStringList uuids() const
    {
        QStringList result;
        for (const auto& item : page->shapeDataItems())
            result.append(item->uuid);
        return result;
    }

    // Gives -1 for a shape the page does not show, so callers look only for shapes their setting
    // includes.
    int indexOf(const QString& uuid) const { return int(uuids().indexOf(uuid)); }

    controls::HVCollectionView* grid() const { return page->collectionView(); }

    void clickItem(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const controls::IndexPath path{0, index};
        // A click lands only on what the viewport shows, so the item is scrolled into view first.
        // Its frame is read after settling, since scrolling moves it.
        grid()->scrollToItemsAtIndexPathsScrollPosition({path}, controls::CollectionViewScrollPosition::Nearest);
        settle();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers,
                          grid()->frameForItemAtIndexPath(path).center());
        settle();
    }

    KeptDefaults kept{{BasicShapesController::kShapesKey, BasicShapesController::kZoomKey,
                       BasicShapesController::kObsoleteZoomKey}};
    canvas::IdeaSpaceView* view = nullptr;
    QWidget window;
    // Owned by `window`, its parent.
    QPushButton* chooseButton = nullptr;
    test::InsertPageTestHost host;
    // Owned by the fixture; null until showPage.
    BasicShapesController* page = nullptr;
};

TEST_F(BasicShapesPageTest, WithoutAShapesSettingTheGridHoldsTextLinesAndTheBuiltInShapesInOrder)
{
    defaults().removeObjectForKey(BasicShapesController::kShapesKey);
    showPage();
    // Six text and line items come first, then one item for each of the 36 built-in shapes: 6 + 36
    // = 42.
    ASSERT_EQ(page->shapeDataItems().size(), 42);
    EXPECT_EQ(grid()->numberOfItemsInSection(0), 42);
    QStringList titles;
    for (const auto& item : page->shapeDataItems())
        titles.append(item->title);
    EXPECT_EQ(titles.mid(0, 6), (QStringList{QStringLiteral("Text"), QStringLiteral("Bordered Text"),
                                             QStringLiteral("Simple Line"), QStringLiteral("Directional Line"),
                                             QStringLiteral("Bidirectional Line"), QStringLiteral("Multipoint Line")}));
    EXPECT_EQ(uuids().mid(6), tavlocore::TXShapeShifter::builtInShapeNames());
    // A shape's title is its displayable name, while its identifier stays the built-in name that
    // the setting uses.
    for (int i = 6; i < 42; ++i)
        EXPECT_EQ(titles.at(i), tavlocore::TXShapeShifter::shapeShifterWithName(uuids().at(i))->displayableName());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page->shapeDataItems().at(i)->uuid, page->shapeDataItems().at(i)->figure->uuid()) << i;
    for (const auto& item : page->shapeDataItems()) {
        EXPECT_FALSE(item->image.isNull()) << item->title.toStdString();
        EXPECT_TRUE(item->figure) << item->title.toStdString();
    }
    // The samples are drawn off figures of their own in the scratch drawing.
    ASSERT_TRUE(page->drawing());
    // Both text items and every sample.
    EXPECT_EQ(page->drawing()->figures().size(), 44u);
    // The scratch drawing belongs to a project other than the canvas's, so making the samples does
    // not touch the project being edited.
    EXPECT_NE(page->drawing()->project(), view->drawing()->project());
}

TEST_F(BasicShapesPageTest, TheShapesSettingChoosesTheShapes)
{
    QVariantList tooMany;
    QStringList tooManyNames;
    // 250 names lie above the 200 that the page takes from a setting; the expected count is then 6
    // + 200 = 206. Repeated names are kept, so one name is enough to fill the list. The list and
    // the joined string use different shapes, so that a page left over from the round before
    // cannot pass.
    for (int i = 0; i < 250; ++i) {
        tooMany.append(QStringLiteral("Circle"));
        tooManyNames.append(QStringLiteral("Oval"));
    }
    const QStringList builtIn = tavlocore::TXShapeShifter::builtInShapeNames();
    struct Case {
        const char* name;
        QVariant value;
        QStringList shapes;
        int count;
    };
    // The count is in each case the six fixed items plus the shapes. A string is split at its
    // commas and the pieces are matched exactly: "Rectangle, Circle" yields " Circle" with a
    // leading space, which names no shape, so 6 + 1 = 7 remain. Case counts too, so "circle" is
    // dropped. An empty list or string is a valid choice of no shapes and gives 6, whereas a value
    // of another type, such as 12, is ignored and gives all 42.
    const Case cases[] = {
        {"two names joined by a comma", QStringLiteral("Rectangle,Circle"),
         {QStringLiteral("Rectangle"), QStringLiteral("Circle")}, 8},
        {"an empty list", QVariantList(), {}, 6},
        {"a list", QVariantList{QStringLiteral("Cloud"), QStringLiteral("Note")},
         {QStringLiteral("Cloud"), QStringLiteral("Note")}, 8},
        {"unknown names, class names and non-strings left out",
         QVariantList{QStringLiteral("Circle"), QStringLiteral("Nonesuch"), QStringLiteral("TXOvalShifter"), 7,
                      QString(), QStringLiteral("circle"), QStringLiteral("Oval")},
         {QStringLiteral("Circle"), QStringLiteral("Oval")}, 8},
        {"pieces are not trimmed", QStringLiteral("Rectangle, Circle"), {QStringLiteral("Rectangle")}, 7},
        {"an empty string", QString(), {}, 6},
        {"a number", 12, builtIn, 42},
        {"a dictionary", QVariantMap{{QStringLiteral("Circle"), 1}}, builtIn, 42},
        {"a list of 250 names", tooMany, QStringList(200, QStringLiteral("Circle")), 206},
        {"a string of 250 names", tooManyNames.join(QLatin1Char(',')), QStringList(200, QStringLiteral("Oval")), 206},
    };
    for (const Case& shapes : cases) {
        // Stored before the page is made, and each round makes a new page.
        defaults().setObjectForKey(shapes.value, BasicShapesController::kShapesKey);
        showPage();
        EXPECT_EQ(page->shapeDataItems().size(), shapes.count) << shapes.name;
        EXPECT_EQ(uuids().mid(6), shapes.shapes) << shapes.name;
    }
}

TEST_F(BasicShapesPageTest, EachItemInsertsItsOwnFigureInItsDefaultColours)
{
    defaults().removeObjectForKey(BasicShapesController::kShapesKey);
    showPage();
    const auto& items = page->shapeDataItems();

    auto text = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(items.at(0)->figure);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->activeText().string(), platform::localizedString("Text"));
    // Only the picture in the grid may use the sample colour; the figure to be inserted keeps its
    // own.
    EXPECT_NE(text->penColor(), kSampleBlue);
    auto bordered = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(items.at(1)->figure);
    ASSERT_TRUE(bordered);
    EXPECT_EQ(bordered->activeText().string(), platform::localizedString("Text"));
    EXPECT_DOUBLE_EQ(bordered->penWidth(), 1.0);

    auto simple = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(items.at(2)->figure);
    auto directional = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(items.at(3)->figure);
    auto bidirectional = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(items.at(4)->figure);
    auto multipoint = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(items.at(5)->figure);
    ASSERT_TRUE(simple && directional && bidirectional && multipoint);
    // The line runs from its first point to its last, with no point between them.
    EXPECT_EQ(simple->points(), (QVector<QPointF>{{100, 200}, {200, 100}}));
    EXPECT_TRUE(simple->tailDecoration().isEmpty());
    EXPECT_TRUE(simple->headDecoration().isEmpty());
    // The arrow of a directional line sits at its tail; the head stays bare. Swapping the two ends
    // would turn the arrow round for the user.
    EXPECT_EQ(directional->tailDecoration(), tavlocore::TXLineDecoration::wingedDecoration());
    EXPECT_TRUE(directional->isTailDecorationFilled());
    EXPECT_TRUE(directional->headDecoration().isEmpty());
    EXPECT_EQ(bidirectional->tailDecoration(), tavlocore::TXLineDecoration::wingedDecoration());
    EXPECT_EQ(bidirectional->headDecoration(), tavlocore::TXLineDecoration::wingedDecoration());
    EXPECT_TRUE(bidirectional->isTailDecorationFilled() && bidirectional->isHeadDecorationFilled());
    // The middle point is the exact midpoint, (100 + 200) / 2 = 150 on both axes, so the line
    // looks straight but has a third point.
    EXPECT_EQ(multipoint->points(), (QVector<QPointF>{{100, 200}, {150, 150}, {200, 100}}));
    EXPECT_NE(simple->penColor(), kSampleBlue);
    // Straight lines get more room than their sample drawing.
    EXPECT_GT(items.at(2)->image.height(), items.at(5)->image.height());

    auto circle = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(items.at(indexOf(QStringLiteral("Circle")))->figure);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->shapeShifterName(), QStringLiteral("Circle"));
    EXPECT_EQ(circle->bounds().size(), QSizeF(100, 100));
    EXPECT_NE(circle->penColor(), kSampleBlue);
    // The grid shows the sample and the title.
    const controls::IndexPath circlePath{0, indexOf(QStringLiteral("Circle"))};
    grid()->scrollToItemsAtIndexPathsScrollPosition({circlePath}, controls::CollectionViewScrollPosition::Nearest);
    settle();
    controls::CollectionViewItemBase* cell = grid()->itemAtIndexPath(circlePath);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->textField());
    // The cell's text is compared with the shifter's displayable name and not with "Circle", which
    // is the identifier and need not be what the user reads.
    EXPECT_EQ(cell->textField()->text(), circle->shapeShifter()->displayableName());
}

TEST_F(BasicShapesPageTest, TheChooseButtonIsEnabledOnlyWithOneItemSelected)
{
    showPage();
    // Disabled by hand, so that a button found enabled later can only have been enabled by a
    // change of the selection.
    chooseButton->setEnabled(false);
    // The first item is selected for the user; the button stays as it was.
    EXPECT_EQ(grid()->selectionIndexPaths(), (controls::IndexPathSet{{0, 0}}));
    EXPECT_FALSE(chooseButton->isEnabled());
    clickItem(7);
    EXPECT_EQ(grid()->selectionIndexPaths(), (controls::IndexPathSet{{0, 7}}));
    EXPECT_TRUE(chooseButton->isEnabled());
    // Control adds item 8 to the selected item 7, and two items disable the button. The next
    // Control-click takes item 8 out again, which leaves one and enables it.
    clickItem(8, Qt::ControlModifier);
    EXPECT_EQ(grid()->selectionIndexPaths().size(), 2u);
    EXPECT_FALSE(chooseButton->isEnabled());
    clickItem(8, Qt::ControlModifier);
    EXPECT_TRUE(chooseButton->isEnabled());
}

TEST_F(BasicShapesPageTest, ReturnPastesTwoSelectedItemsInOnePasteAndCloses)
{
    defaults().removeObjectForKey(BasicShapesController::kShapesKey);
    showPage();
    const std::size_t before = figures(view).size();
    const int circle = indexOf(QStringLiteral("Circle"));
    // One text and one shape, so that both kinds of item are shown to travel in the same paste.
    grid()->setSelectionIndexPaths({{0, 0}, {0, circle}});
    // Kept for comparison: choosing acts as a paste, yet must leave the text on the user's
    // clipboard alone.
    const QString clipboardBefore = QGuiApplication::clipboard()->text();

    QTest::keyClick(grid(), Qt::Key_Return);
    settle();

    const TXFigureList after = figures(view);
    ASSERT_EQ(after.size(), before + 2);
    EXPECT_EQ(undoName(view), platform::localizedString("Paste"));
    EXPECT_EQ(host.closings, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardBefore);
    // Copies, selected as a paste leaves them.
    QStringList texts;
    // The order of the selected figures is not relied on; the circle may be any of them.
    bool circlePasted = false;
    for (const auto& figure : view->selectedFigures()) {
        // Compares identity, not content: the canvas must hold a copy, so that editing it leaves
        // the page's own figure as it was.
        EXPECT_NE(figure, page->shapeDataItems().at(0)->figure);
        texts.append(figure->activeText().string());
        if (auto* shape = dynamic_cast<tavlocore::TXBaseShape*>(figure.get()))
            circlePasted = circlePasted || shape->shapeShifterName() == QStringLiteral("Circle");
    }
    EXPECT_EQ(view->selectedFigures().size(), 2u);
    EXPECT_TRUE(texts.contains(platform::localizedString("Text")));
    EXPECT_TRUE(circlePasted);

    // One step takes both back.
    view->undoManager()->undo();
    settle();
    EXPECT_EQ(figures(view).size(), before);
}

TEST_F(BasicShapesPageTest, KeypadEnterAndADoubleClickChooseToo)
{
    showPage();
    const std::size_t before = figures(view).size();
    // Selects the simple line in place of the first item, which the page selects by itself.
    grid()->setSelectionIndexPaths({{0, 2}});
    QTest::keyClick(grid(), Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(figures(view).size(), before + 1);
    EXPECT_EQ(host.closings, 1);

    // The page is still there after the host was told to close, so the same page can take a second
    // choice.
    clickItem(7);
    const QPoint point = grid()->frameForItemAtIndexPath({0, 7}).center();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    // Lets the button go, as at the end of a real double click. The whole gesture, with the
    // selecting click before it, may insert only one figure: before + 2 counts this one and the
    // one from Enter.
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    settle();
    EXPECT_EQ(figures(view).size(), before + 2);
    EXPECT_EQ(host.closings, 2);
}

TEST_F(BasicShapesPageTest, NothingSelectedInsertsNothingAndTheHostStaysOpen)
{
    showPage();
    const std::size_t before = figures(view).size();
    // The selection has to be emptied by hand, as a page just shown has its first item selected.
    grid()->setSelectionIndexPaths({});
    page->choose(nullptr);
    settle();
    EXPECT_EQ(figures(view).size(), before);
    EXPECT_EQ(host.closings, 0);
}

TEST_F(BasicShapesPageTest, WithoutAnIdeaSpaceThePasteIsSkippedAndTheHostStillCloses)
{
    // Set before the page is shown. The first item is still selected by default, so there is
    // something to paste and only the target is absent. Unlike an empty selection, this closes the
    // host.
    host.controller = nullptr;
    showPage();
    const std::size_t before = figures(view).size();
    page->choose(nullptr);
    settle();
    EXPECT_EQ(figures(view).size(), before);
    EXPECT_EQ(host.closings, 1);
}

TEST_F(BasicShapesPageTest, EscapeSavesTheZoomAndClosesWithoutInserting)
{
    defaults().setDoubleForKey(0.75, BasicShapesController::kObsoleteZoomKey);
    showPage();
    // Showing the page is enough to drop the entry under the old key.
    EXPECT_FALSE(defaults().objectForKey(BasicShapesController::kObsoleteZoomKey).isValid());
    const std::size_t before = figures(view).size();
    // 1.5 has an exact float value, so the stored number can be compared without rounding.
    grid()->setZoomFactor(1.5);
    QTest::keyClick(grid(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(host.closings, 1);
    EXPECT_EQ(figures(view).size(), before);
    EXPECT_FLOAT_EQ(defaults().floatForKey(BasicShapesController::kZoomKey), 1.5f);
}

TEST_F(BasicShapesPageTest, TheZoomComesBackAndAZoomOfOneLeavesNoEntry)
{
    struct Case {
        double stored;
        double shown;
    };
    // Stored values come from outside: the grid keeps to its range.
    const Case cases[] = {{1.3, 1.3}, {7.0, 2.0}, {0.01, 0.5}, {std::nan(""), 1.0}};
    for (const Case& zoom : cases) {
        defaults().setDoubleForKey(zoom.stored, BasicShapesController::kZoomKey);
        showPage();
        EXPECT_DOUBLE_EQ(grid()->zoomFactor(), zoom.shown) << zoom.stored;
    }

    // Puts an entry in place, so that the check after willClose shows a zoom of 1.0 removing an
    // existing entry, not merely writing none.
    defaults().setFloatForKey(1.25f, BasicShapesController::kZoomKey);
    showPage();
    EXPECT_DOUBLE_EQ(grid()->zoomFactor(), 1.25);
    grid()->setZoomFactor(1.0);
    page->willClose();
    EXPECT_FALSE(defaults().objectForKey(BasicShapesController::kZoomKey).isValid());
    grid()->setZoomFactor(0.8);
    page->willClose();
    showPage();
    // The zoom is saved as a float, so 0.8 comes back as the nearest float, about 0.800000012, and
    // a comparison with plain 0.8 would fail.
    EXPECT_DOUBLE_EQ(grid()->zoomFactor(), double(0.8f));
}

TEST_F(BasicShapesPageTest, ADraggedDirectionalLineCarriesOneLineWithAFilledWingedTail)
{
    showPage();
    // Item 3 is the directional line, after the two text items and the simple line.
    const controls::IndexPath path{0, 3};
    // The caller owns the data returned, here and for the grid's drag below.
    std::unique_ptr<QMimeData> data(page->collectionViewPasteboardWriterForItemAtIndexPath(grid(), path));
    ASSERT_TRUE(data);
    ASSERT_TRUE(platform::pasteboardHasType(*data, canvas::kFigureArchivePasteboardType));
    tavlocore::TXError error;
    const auto archive = canvas::FigureArchiveCodec::decode(
        platform::pasteboardDataForType(*data, canvas::kFigureArchivePasteboardType), &error);
    ASSERT_TRUE(archive) << error.localizedDescription.toStdString();
    // The archive must hold the line alone, without other figures of the scratch drawing it lies
    // in.
    ASSERT_EQ(archive->figures.size(), 1u);
    auto line = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(archive->figures.front());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->tailDecoration(), tavlocore::TXLineDecoration::wingedDecoration());
    EXPECT_TRUE(line->isTailDecorationFilled());

    // What the grid's drag offers, dropped on the canvas.
    const std::unique_ptr<QMimeData> dragged(grid()->mimeDataForDraggedItems({path}));
    ASSERT_TRUE(dragged);
    const std::size_t before = figures(view).size();
    const QPoint spot = at(view, QPointF(300, 200));
    const Qt::DropActions actions = grid()->draggingSourceOperationMaskForLocal(true);
    // Enter, move and drop are sent in the order Qt gives them in a real drag. The events only
    // point to the mime data, so `dragged` has to outlive all three.
    QDragEnterEvent enter(spot, actions, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &enter);
    QDragMoveEvent move(spot, actions, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &move);
    // Stops the test here if the canvas refuses the data, since Qt sends no drop to a widget that
    // has not accepted the drag.
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(spot, actions, dragged.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &drop);
    settle();
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(figures(view).size(), before + 1);
    // The dropped line is taken as the last of the canvas's figures.
    auto dropped = std::dynamic_pointer_cast<tavlocore::TXLineFigure>(figures(view).back());
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->tailDecoration(), tavlocore::TXLineDecoration::wingedDecoration());
}

TEST_F(BasicShapesPageTest, ThePageIsMadeByItsClassName)
{
    // Must come before the look-up, which finds the class by its name among those registered.
    galleries::registerInsertPageClasses();
    ASSERT_TRUE(project::isEmbeddedGalleryControllerClassRegistered(QStringLiteral("BasicShapesController")));
    // Made without showPage, so `page` stays null and the unique_ptr deletes this controller.
    std::unique_ptr<project::EmbeddedGalleryController> made(
        project::embeddedGalleryControllerWithClassName(QStringLiteral("BasicShapesController"), &host));
    // The factory returns the base type; the cast proves that the name leads to this very page and
    // not to some other registered one.
    auto* shapes = qobject_cast<BasicShapesController*>(made.get());
    ASSERT_TRUE(shapes);
    EXPECT_EQ(shapes->embeddedGalleryDelegate(), &host);
}

} // namespace
} // namespace tavlo::journeys
