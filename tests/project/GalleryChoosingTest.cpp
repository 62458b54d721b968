// Choosing from the template, stencil and style gallery: what each kind of
// item makes or changes in a real project window, and when the host closes.
#include "project/GalleryController.h"

#include "ProjectWindowTestSupport.h"
#include "support/AlertResponder.h"
#include "support/KeptDefaults.h"
#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextView.h"
#include "organizer/OrganizerController.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>

using window_test::ProjectWindowFixture;
using window_test::RecordingController;
using tavlo::test::AlertResponder;

namespace {

// A host as the style popover, the Insert popover or the gallery window is.
class Host : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    // Counts the calls instead of keeping a flag, so a choice that closed the host twice would
    // read 2 and fail the tests that expect 1.
    void closeWindow() override { ++closings; }
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> styleableObjects() const override
    {
        return objects;
    }
    // Whether this is null decides when a style choice closes the host: with null a single click
    // or Return leaves it open and a double click closes it, while with a button each choice
    // closes it.
    QAbstractButton* chooseButton() const override { return choose; }
    QAbstractButton* repositoryButton() const override { return repository; }
    QAbstractButton* chooseAsMastersThemeButton() const override { return mastersTheme; }

    project::ProjectController* controller = nullptr;
    int closings = 0;
    // Three states matter. Unset means the host does not say, and the canvas's selected figures
    // take the style. A filled list names the objects to style. An empty list styles nothing, even
    // when figures are selected.
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> objects;
    QAbstractButton* choose = nullptr;
    QAbstractButton* repository = nullptr;
    QAbstractButton* mastersTheme = nullptr;
};

// Runs the choice while the widget handles a real input event.
class EventTarget : public QWidget {
public:
    // A handler left unset makes its event do nothing. The null checks are needed because calling
    // an empty std::function throws.
    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onKey;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        if (onPress)
            onPress();
    }
    // Left empty on purpose: QWidget's own version calls mousePressEvent, which would run onPress
    // a second time during a double click.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (onRelease)
            onRelease();
    }
    void keyPressEvent(QKeyEvent*) override
    {
        if (onKey)
            onKey();
    }
};

// Each test gets a real window with an embedded gallery page whose delegate is the Host. Tests
// configure the page, call chooseDataItems and then read the results from the drawing, the
// selection, the undo manager and host.closings.
class GalleryChoosing : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        document = openDocument();
        controller = openWindow(document);
        QApplication::setActiveWindow(controller->window());
        // Event watching starts before a test sends any input, because the style tests depend on
        // which event was the last one, for example its clickCount of 2.
        organizer::watchCurrentEvents();
        // Set before the page is made, so the delegate can already answer projectController() when
        // the page first gets hold of it.
        host.controller = controller;
        page = project::GalleryController::embeddedGalleryControllerWithDelegate(&host);
        view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
        // copes with a page that is null or already made.
        ASSERT_TRUE(view);
        drawing = view->drawing();
        ASSERT_TRUE(drawing);
        // addText puts figures on topLayer() without checking it, so the drawing must have a layer
        // before any test starts.
        if (!drawing->topLayer())
            drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
    }
    void TearDown() override
    {
        // The page goes first, while the projects whose assets and figures were handed to it are
        // still open. Deleting a null page is harmless.
        delete page;
        for (const auto& project : otherProjects)
            project->close();
    }

    // Adds a 120 by 40 figure to the shown drawing, ready to be selected. Callers pick x so the
    // figures stay apart: 20 and 200 give spans of 20 to 140 and 200 to 320. Tests that count undo
    // steps clear the undo manager after calling this.
    std::shared_ptr<tavlocore::TXTextFigure> addText(const QString& text, double x)
    {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setBounds(QRectF(x, 40, 120, 40));
        figure->setActiveText(tavlocore::TXAttributedString(text));
        drawing->topLayer()->addFigure(figure);
        return figure;
    }

    // The one string serves as item uuid, title and package uuid, so a test can recognise the
    // applied style by comparing an object's styleUUID() with it.
    static std::shared_ptr<project::GalleryStyleDataItem> styleItem(const QString& uuid, double penWidth)
    {
        auto item = std::make_shared<project::GalleryStyleDataItem>();
        item->uuid = uuid;
        item->title = uuid;
        item->stylePackage.uuid = uuid;
        item->stylePackage.style = QVariantMap{{tavlocore::kTXStylePenWidth, penWidth}};
        // Keeps both copies of the style equal. A test that later replaces stylePackage.style
        // leaves this one with the pen width.
        item->style = item->stylePackage.style;
        return item;
    }

    static double penWidthOf(const tavlocore::TXStyleable& object)
    {
        // A style without this key gives an invalid QVariant and so 0, which is why the tests
        // apply widths above zero.
        return object.currentStyle().value(tavlocore::kTXStylePenWidth).toDouble();
    }

    // Figures of the canvas's drawing, at every layer.
    tavlocore::TXFigureList figures() const { return drawing->figures(); }

    // A project of its own beside the window's, as a repository's stencils are.
    std::shared_ptr<tavlocore::TXProject> otherProject(const QString& name)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(path(name), QString(), &error);
        // EXPECT rather than ASSERT, since gtest's fatal checks need a function that returns void.
        // On failure the caller gets null and nothing is put down for closing.
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        if (project)
            otherProjects.push_back(project);
        return project;
    }

    // A stencil idea space under the parent with one text figure per title.
    static tavlocore::TXAssetPointer makeStencil(tavlocore::TXProject& project, const tavlocore::TXAssetPointer& parent,
                                                 const QString& title, const QStringList& texts)
    {
        // The parent decides what kind of stencil results: under the master stencils root of the
        // window's project it is a master stencil, and the tests pass null for stencils in
        // projects of their own.
        tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
        auto stencilDrawing = organizer->createDrawingWithTitleParentAtIndex(title, parent, -1);
        if (!stencilDrawing->topLayer())
            stencilDrawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
        // Figures are 80 wide and start 100 apart, so they cover 10 to 90, 110 to 190 and so on
        // without overlapping.
        double x = 10;
        for (const QString& text : texts) {
            auto figure = tavlocore::TXTextFigure::create();
            figure->setBounds(QRectF(x, 10, 80, 30));
            figure->setActiveText(tavlocore::TXAttributedString(text));
            stencilDrawing->topLayer()->addFigure(figure);
            x += 100;
        }
        // Gallery items hold assets and not drawings, so the drawing's asset is looked up by UUID
        // and returned in its place.
        return project.assetLibrary()->assetWithUUID(stencilDrawing->assetUUID());
    }

    // The asset must not be null, as its uuid and title are read here.
    static std::shared_ptr<project::GalleryTemplateOrStencilDataItem> assetItem(const tavlocore::TXAssetPointer& asset)
    {
        auto item = std::make_shared<project::GalleryTemplateOrStencilDataItem>();
        item->asset = asset;
        item->uuid = asset->uuid();
        item->title = asset->title();
        return item;
    }

    // Sorting makes comparisons independent of the figures' order, so expected lists must be
    // written in sorted order. Figures that are not text are skipped, which is why tests check the
    // number of figures separately.
    static QStringList textsOf(const tavlocore::TXFigureList& list)
    {
        QStringList texts;
        for (const auto& figure : list)
            if (const auto* text = dynamic_cast<const tavlocore::TXTextFigure*>(figure.get()))
                texts << text->activeText().string();
        texts.sort();
        return texts;
    }

    project::ProjectDocument* document = nullptr;
    RecordingController* controller = nullptr;
    Host host;
    // Owned by the fixture and deleted in TearDown.
    project::GalleryController* page = nullptr;
    canvas::IdeaSpaceView* view = nullptr;
    // Stays the drawing that was shown at SetUp, and figures() reads this one. A test that brings
    // up another idea space has to ask the controller for its active view again.
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    std::vector<std::shared_ptr<tavlocore::TXProject>> otherProjects;
};

} // namespace

TEST_F(GalleryChoosing, AStylePopoverAppliesOnEachClickAndClosesOnADoubleClick)
{
    // The style popover: styles only, applied, no choose button.
    page->setContentOptions(project::GalleryContentStyles);
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    const auto first = addText(QStringLiteral("One"), 20);
    const auto second = addText(QStringLiteral("Two"), 200);
    host.objects = QList<std::shared_ptr<tavlocore::TXStyleable>>{first, second};

    EventTarget target;
    target.resize(100, 100);
    target.show();
    // Each choice raises the width by one, so the three choices below apply 3, 4 and 5. Because no
    // value repeats, a choice that was ignored would leave the old width and fail.
    double width = 2;
    const auto chooseNext = [&] {
        width += 1;
        page->chooseDataItems({styleItem(QStringLiteral("Style %1").arg(width), width)});
    };

    // A single click: the press tries the style, the popover stays.
    target.onPress = chooseNext;
    // Sends a press and a release, but onRelease is unset here, so exactly one choice is made and
    // width is 3 afterwards.
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(penWidthOf(*first), width);
    EXPECT_EQ(penWidthOf(*second), width);
    EXPECT_EQ(first->styleUUID(), QStringLiteral("Style %1").arg(width));
    EXPECT_EQ(host.closings, 0);

    // Return tries one more and stays too.
    target.onPress = nullptr;
    target.onKey = chooseNext;
    // onPress was cleared, so the key alone makes this choice, with width 4.
    QTest::keyClick(&target, Qt::Key_Return);
    EXPECT_EQ(penWidthOf(*first), width);
    EXPECT_EQ(host.closings, 0);

    // The release of a single click is no double click either.
    target.onKey = nullptr;
    target.onRelease = chooseNext;
    // Now the choice runs during the release, when the press is no longer the current event. The
    // page must not take that for a double click.
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(host.closings, 0);

    // A double click applies and closes; a right double click would not.
    target.onRelease = nullptr;
    // Waits past the double click interval so the clicks above cannot be counted together with the
    // ones that follow.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // No handler is set at this point, so the double click itself chooses nothing and closings is
    // still 0 on the next line.
    QTest::mouseDClick(&target, Qt::LeftButton);
    EXPECT_EQ(host.closings, 0) << "the double click has not come up yet";
    // Made after the events were delivered: the page has to go by the last recorded event, whose
    // click count is still 2. That closes the host once.
    page->chooseDataItems({styleItem(QStringLiteral("Last"), 9)});
    EXPECT_EQ(organizer::currentApplicationEvent().clickCount, 2);
    EXPECT_EQ(penWidthOf(*second), 9);
    EXPECT_EQ(host.closings, 1);
}

TEST_F(GalleryChoosing, WithAChooseButtonEveryChoiceCloses)
{
    page->setContentOptions(project::GalleryContentStyles);
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    // The button is neither shown nor clicked. That the host has one is enough to change the rule
    // for closing.
    QPushButton choose;
    host.choose = &choose;
    const auto figure = addText(QStringLiteral("One"), 20);
    host.objects = QList<std::shared_ptr<tavlocore::TXStyleable>>{figure};
    EventTarget target;
    target.show();
    // The same Return key that leaves the popover open in the test above closes the host here, so
    // the difference comes from the choose button.
    target.onKey = [&] { page->chooseDataItems({styleItem(QStringLiteral("S"), 4)}); };
    QTest::keyClick(&target, Qt::Key_Return);
    EXPECT_EQ(host.closings, 1);
    EXPECT_EQ(penWidthOf(*figure), 4);
}

TEST_F(GalleryChoosing, NothingChosenDoesNothingAndStaysOpen)
{
    // Both options are on, so an empty choice that slipped through could show up as a new project
    // as well as a closed host.
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle | project::GalleryCompletionCreateProject);
    const int documentsBefore = int(documents.documents().size());
    page->chooseDataItems({});
    // A list holding one null item is a different case from an empty list and must also count as
    // nothing chosen.
    page->chooseDataItems({nullptr});
    page->choose(nullptr);
    EXPECT_EQ(host.closings, 0);
    EXPECT_EQ(int(documents.documents().size()), documentsBefore) << "no project is made for nothing";
}

TEST_F(GalleryChoosing, AStyleChangesAllItsObjectsAsOneUndoStep)
{
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    const auto first = addText(QStringLiteral("One"), 20);
    const auto second = addText(QStringLiteral("Two"), 200);
    // Read from the first figure but compared with both later, which works because addText makes
    // the two alike.
    const double before = penWidthOf(*first);
    platform::UndoManager* undo = view->undoManager();
    ASSERT_TRUE(undo);
    // Drops whatever adding the figures recorded. Otherwise the check that nothing is left to undo
    // could not prove that the style took a single step.
    undo->removeAllActions();

    // The host does not say: the canvas's selected figures take it.
    view->addFiguresAsOnlySelection({first, second});
    page->chooseDataItems({styleItem(QStringLiteral("Wide"), 11)});
    EXPECT_EQ(penWidthOf(*first), 11);
    EXPECT_EQ(penWidthOf(*second), 11);
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(penWidthOf(*first), before);
    EXPECT_EQ(penWidthOf(*second), before);
    EXPECT_FALSE(undo->canUndo()) << "one step for both figures";

    // A host that answers an empty list styles nothing, not the selection.
    host.objects = QList<std::shared_ptr<tavlocore::TXStyleable>>{};
    // Had the page fallen back to the selection for an empty list, the width could have become 13.
    page->chooseDataItems({styleItem(QStringLiteral("Wider"), 13)});
    EXPECT_EQ(penWidthOf(*first), before);
}

TEST_F(GalleryChoosing, IdeaSpaceStylesGoToTheShownIdeaSpace)
{
    // Sends the style to the drawing itself instead of to figures.
    page->setShowingIdeaSpaces(true);
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    auto item = styleItem(QStringLiteral("Board"), 1);
    // Replaces the pen width style with the drawing's own current style. The look therefore stays
    // the same and the new styleUUID is the evidence that the style was applied.
    item->stylePackage.style = drawing->currentStyle();
    page->chooseDataItems({item});
    EXPECT_EQ(drawing->styleUUID(), QStringLiteral("Board"));
    EXPECT_EQ(host.closings, 0) << "without a choose button only a double click closes";
}

TEST_F(GalleryChoosing, AStyledShapeIsANewTextFigureReadingTextSelectedAndEdited)
{
    // Limits the page to text figures, with no layout class and no disallowed class. Together with
    // Insert below, a chosen style then makes a new figure of this class instead of restyling
    // existing ones.
    page->setupForFiguresOfClassLayoutClassDisallowedFigureClass(
        project::GalleryFigureClass::of<tavlocore::TXTextFigure>(QStringLiteral("TXTextFigure")), {}, {});
    page->setOnCompletionOptions(project::GalleryCompletionInsert | project::GalleryCompletionApplyStyle);
    QPushButton choose;
    host.choose = &choose;
    const auto existing = addText(QStringLiteral("Kept"), 20);
    // A selected figure is exactly what ApplyStyle alone would change, so selecting it lets the
    // test show that Insert takes precedence.
    view->addFigureAsOnlySelection(existing);
    platform::UndoManager* undo = view->undoManager();
    undo->removeAllActions();
    const size_t before = figures().size();

    page->chooseDataItems({styleItem(QStringLiteral("Shape"), 6)});

    // Fatal, like the next check, because front() below needs a selection that is not empty.
    ASSERT_EQ(figures().size(), before + 1);
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    const auto made = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(view->selectedFigures().front());
    ASSERT_TRUE(made);
    EXPECT_NE(made, existing);
    EXPECT_EQ(made->activeText().string(), QStringLiteral("Text"));
    EXPECT_EQ(made->styleUUID(), QStringLiteral("Shape"));
    EXPECT_EQ(penWidthOf(*made), 6);
    // Compared with a freshly created figure instead of a fixed number, so the test does not
    // depend on the default pen width.
    EXPECT_EQ(penWidthOf(*existing), penWidthOf(*tavlocore::TXTextFigure::create())) << "the selection is not styled";
    EXPECT_EQ(view->figureBeingEdited(), made);
    ASSERT_TRUE(view->figureEditor());
    // The placeholder is selected as a whole, so typing replaces it.
    EXPECT_EQ(view->figureEditor()->textCursor().selectedText(), QStringLiteral("Text"));
    EXPECT_EQ(host.closings, 1);

    // Taking it back takes the whole new shape.
    view->stopEditingFigure();
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(figures().size(), before);
    EXPECT_FALSE(undo->canUndo());
}

TEST_F(GalleryChoosing, ACollectionStyleMakesACollectionOfItsLayout)
{
    // A new mind map or table brings its reminder of the context menu.
    const QString mindMapNote = QStringLiteral("DisableMindMapContextMenuNote");
    const tavlo::test::KeptDefaults kept({mindMapNote});
    // A value stored under this key could keep the reminder from coming up, and the mind map row
    // expects exactly one alert.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(mindMapNote);
    // One row per layout: made tells whether a collection should appear, and notes lists the
    // message texts of the alerts expected on the way, none by default.
    struct Case {
        project::GalleryLayoutClass layout;
        bool made;
        const char* layoutClass;
        QStringList notes = {};
    };
    // The last row names a layout class without anything behind it. Choosing a style for it must
    // insert nothing instead of falling back to another layout.
    const Case cases[] = {
        {project::GalleryController::galleryLayoutClassOfLayout(*tavlocore::TXListLayout::collectionLayout()), true, "list"},
        {project::GalleryController::galleryLayoutClassOfLayout(*tavlocore::TXMatrixLayout::collectionLayout()), true, "matrix"},
        {project::GalleryController::galleryLayoutClassOfLayout(*tavlocore::TXMindmapLayout::collectionLayout()), true,
         "mind map", {"Mind Map Context Menu"}},
        {project::GalleryLayoutClass{QStringLiteral("TXNoSuchLayout"), nullptr, nullptr}, false, "unknown"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.layoutClass);
        page->setupForFiguresOfClassLayoutClassDisallowedFigureClass(
            project::GalleryFigureClass::of<tavlocore::TXCollectionFigure>(QStringLiteral("TXCollectionFigure")),
            row.layout, {});
        page->setOnCompletionOptions(project::GalleryCompletionInsert | project::GalleryCompletionApplyStyle);
        // The row before leaves its collection, or an item in it, selected. Clearing that lets
        // each row start from the same state.
        view->clearSelection();
        // Rows share one drawing and earlier collections stay in it, so the count is taken anew
        // for each row.
        const size_t before = figures().size();
        const QString uuid = QStringLiteral("Collection ") + QLatin1String(row.layoutClass);
        // Forgets the alerts of earlier rows, as the list compared with row.notes below must hold
        // this row's alerts alone.
        AlertResponder::shared().reset();
        // Queues one answer per expected alert, which is one for the mind map row and none for the
        // others.
        for (int note = 0; note < row.notes.size(); ++note)
            AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, false);
        page->chooseDataItems({styleItem(uuid, 3)});
        QStringList asked;
        for (const AlertResponder::AskedAlert& alert : AlertResponder::shared().alerts())
            asked << alert.request.messageText;
        EXPECT_EQ(asked, row.notes);
        if (!row.made) {
            EXPECT_EQ(figures().size(), before);
            // Going on would make figures().back() return a collection from an earlier row.
            continue;
        }
        ASSERT_EQ(figures().size(), before + 1);
        const auto collection = std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(figures().back());
        ASSERT_TRUE(collection);
        // Either form of selection will do: the collection itself, or an item inside it that leads
        // back to it.
        EXPECT_TRUE(view->selectedCollectionFigure() == collection
                    || view->selectedCollectionFigureViaSelectedItem() == collection);
        ASSERT_TRUE(collection->layout());
        EXPECT_TRUE(row.layout.matches(*collection->layout()));
        EXPECT_EQ(collection->styleUUID(), uuid);
        // Unlike a new text shape, a new collection does not begin text editing.
        EXPECT_FALSE(view->isFigureEditing());
    }
}

TEST_F(GalleryChoosing, ThreeDrilledFiguresPasteAsOneArchiveWithoutInsert)
{
    auto stencils = otherProject(QStringLiteral("Stencils.tavlo"));
    ASSERT_TRUE(stencils);
    const auto stencil = makeStencil(*stencils, nullptr, QStringLiteral("Parts"),
                                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    const auto stencilDrawing = stencils->organizerItemManager()->weakDrawingWithAsset(stencil);
    ASSERT_TRUE(stencilDrawing);
    project::GalleryDataItemList items;
    for (const auto& figure : stencilDrawing->figures()) {
        // Leaves D out, so the test also shows that just the chosen figures are pasted and not the
        // whole stencil.
        if (textsOf({figure}) == QStringList{QStringLiteral("D")})
            continue;
        auto item = std::make_shared<project::GalleryStencilDrillDownFigureDataItem>();
        item->figure = figure;
        items.append(item);
    }
    ASSERT_EQ(items.size(), 3);
    // Insert is missing on purpose: figures drilled out of a stencil are pasted all the same,
    // whereas a whole stencil needs Insert.
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    const auto selectedBefore = addText(QStringLiteral("Kept"), 400);
    // Selected beforehand so the check on the selection below proves that it was replaced: Kept
    // must not appear beside A, B and C.
    view->addFigureAsOnlySelection(selectedBefore);
    platform::UndoManager* undo = view->undoManager();
    undo->removeAllActions();
    const size_t before = figures().size();

    page->chooseDataItems(items);

    ASSERT_EQ(figures().size(), before + 3);
    EXPECT_EQ(textsOf(view->selectedFigures()), (QStringList{"A", "B", "C"}));
    // Pasting copies the figures: all four, D included, are still in the stencil's drawing.
    EXPECT_EQ(stencilDrawing->figures().size(), 4u) << "the stencil keeps its figures";
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    // mimeData() can be null, so the pointer is tested before its formats. The figures must not
    // travel by way of the system clipboard.
    EXPECT_FALSE(clipboard && clipboard->hasFormat(canvas::mimeFormatForPasteboardType(canvas::kFigureArchivePasteboardType)))
        << "the clipboard keeps what the user copied";
    undo->undo();
    EXPECT_EQ(figures().size(), before) << "one paste";
}

TEST_F(GalleryChoosing, AMasterStencilNamesItsMasterAndARepositoryStencilDoesNot)
{
    page->setOnCompletionOptions(project::GalleryCompletionInsert);
    const std::shared_ptr<tavlocore::TXProject> windowProject = document->project();
    tavlocore::TXOrganizerItemManager* organizer = windowProject->organizerItemManager();
    // Made in the window's own project under the master root, which is what makes
    // isMasterStencil() true below.
    const auto master = makeStencil(*windowProject, organizer->masterStencilsRootAsset(), QStringLiteral("Badge"),
                                    {QStringLiteral("M1"), QStringLiteral("M2")});
    ASSERT_TRUE(organizer->isMasterStencil(master));
    auto repository = otherProject(QStringLiteral("Repository.tavlo"));
    const auto plain = makeStencil(*repository, nullptr, QStringLiteral("Plain"), {QStringLiteral("R1")});

    struct Case {
        tavlocore::TXAssetPointer stencil;
        QStringList texts;
        QString master;
    };
    // Both stencils go through the same steps, and what differs is the expected master: the
    // badge's own uuid for M1 and M2, and an empty string for R1.
    for (const Case& row : {Case{master, {"M1", "M2"}, master->uuid()}, Case{plain, {"R1"}, QString()}}) {
        SCOPED_TRACE(row.stencil->title().toStdString());
        const size_t before = figures().size();
        page->chooseDataItems({assetItem(row.stencil)});
        ASSERT_EQ(figures().size(), before + size_t(row.texts.size()));
        EXPECT_EQ(textsOf(view->selectedFigures()), row.texts);
        for (const auto& figure : view->selectedFigures())
            EXPECT_EQ(figure->masterAssetUUID(), row.master);
    }
    // The host has no choose button yet, and still each stencil closed it. Staying open after a
    // single choice holds for styles, not for stencils.
    EXPECT_EQ(host.closings, 2);

    // Without Insert a stencil makes nothing, and the host still closes.
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    QPushButton choose;
    host.choose = &choose;
    const size_t before = figures().size();
    // Closings carries on from 2, so this choice brings it to 3 although no figure was added.
    page->chooseDataItems({assetItem(plain)});
    EXPECT_EQ(figures().size(), before);
    EXPECT_EQ(host.closings, 3);
}

TEST_F(GalleryChoosing, ATemplateBecomesASelectedIdeaSpaceOfTheOrganizer)
{
    page->setShowingIdeaSpaces(true);
    QPushButton choose;
    host.choose = &choose;
    auto templates = otherProject(QStringLiteral("Templates.tavlo"));
    const auto weekly = makeStencil(*templates, nullptr, QStringLiteral("Weekly Plan"), {QStringLiteral("Monday")});
    tavlocore::TXOrganizerItemManager* organizer = document->organizerItemManager();
    // Counts in the window's document, so the idea space made in the separate templates project
    // does not add to it.
    const auto countIdeaSpaces = [&] {
        return int(document->assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace).size());
    };
    const int before = countIdeaSpaces();
    page->chooseDataItems({assetItem(weekly)});
    EXPECT_EQ(countIdeaSpaces(), before + 1);
    // Asked for again because choosing a template changes which idea space is shown. The view and
    // drawing from SetUp may no longer be the current ones.
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(canvas->drawing());
    const auto shown = document->assetLibrary()->assetWithUUID(canvas->drawing()->assetUUID());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), QStringLiteral("Weekly Plan"));
    EXPECT_FALSE(organizer->isMasterStencil(shown));
    // The new idea space carries the template's content as well as its title.
    EXPECT_EQ(textsOf(canvas->drawing()->figures()), QStringList{QStringLiteral("Monday")});
    EXPECT_EQ(host.closings, 1);
}

TEST_F(GalleryChoosing, BackLeavesOnlyADrilledStencil)
{
    // Nothing has been drilled into, so the page reports the back button as not handled and has no
    // asset to leave.
    EXPECT_FALSE(page->handledBackButton());
    EXPECT_FALSE(page->drillDownAsset());
}

TEST_F(GalleryChoosing, AnIdeaSpaceStyleToInsertStylesANewSelectedIdeaSpace)
{
    page->setShowingIdeaSpaces(true);
    // ApplyStyle alone restyles the shown idea space, as tested above. Adding Insert makes a new
    // idea space and styles that one.
    page->setOnCompletionOptions(project::GalleryCompletionInsert | project::GalleryCompletionApplyStyle);
    QPushButton choose;
    host.choose = &choose;
    // Kept to show at the end that the idea space shown before did not take the style Fresh.
    const QString oldStyle = drawing->styleUUID();
    const auto countIdeaSpaces = [&] {
        return int(document->assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace).size());
    };
    const int before = countIdeaSpaces();
    auto item = styleItem(QStringLiteral("Fresh"), 1);
    item->stylePackage.style = drawing->currentStyle();

    page->chooseDataItems({item});

    EXPECT_EQ(countIdeaSpaces(), before + 1);
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas && canvas->drawing());
    // The fixture's drawing still refers to the old idea space, so a differing pointer shows that
    // the window moved to another.
    EXPECT_NE(canvas->drawing(), drawing) << "the new idea space is shown";
    EXPECT_EQ(canvas->drawing()->styleUUID(), QStringLiteral("Fresh"));
    EXPECT_EQ(drawing->styleUUID(), oldStyle);
    EXPECT_EQ(host.closings, 1);
}
