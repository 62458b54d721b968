// The synced copy helper on a real project window: its button over a copy
// or a source, the instances' menu and the jumps between idea spaces.
#include "inspector/FigurePopoverFixture.h"

#include "inspector/helpers/FigureSyncedCopyHelperModuleController.h"
#include "platform/MenuItem.h"
#include "project/FigureHelpers.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace tavlo::journeys {
namespace {

using inspector::FigureSyncedCopyHelperModuleController;
using tavlocore::TXCollectionFigure;

// Settings keys that can override how near the mouse must come before the button shows, and how
// far it must go before the button hides. SetUp clears both, so a test starts from the default of
// 40 for each.
const QString kShowRadiusKey = QStringLiteral("Figure Helper Hover Show Radius SyncedCopy");
const QString kHideRadiusKey = QStringLiteral("Figure Helper Hover Hide Radius SyncedCopy");

// Most tests drive a module made here by hand and put its button on the canvas through serve().
// The last two leave it alone and look at the modules the window's own helper manager activates
// for the selection, so they cover the wiring as well.
class FigureSyncedCopyHelperModuleTest : public FigurePopoverFixture {
protected:
    // The KeptDefaults object is made before the two keys are removed and released last in
    // TearDown, so it spans the whole time in which a test can change them. The window is launched
    // only after the removal and thus starts without stored radii.
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        keptRadii = std::make_unique<KeptDefaults>(QStringList{kShowRadiusKey, kHideRadiusKey});
        defaults().removeObjectForKey(kShowRadiusKey);
        defaults().removeObjectForKey(kHideRadiusKey);
        launchWithProject();
        // The factory hands back a base-class pointer and the unique_ptr takes ownership of it.
        // The static_cast is unchecked and relies on moduleClass() of this class making exactly
        // this controller type.
        module.reset(static_cast<FigureSyncedCopyHelperModuleController*>(
            FigureSyncedCopyHelperModuleController::moduleClass().controller()));
    }

    // The module goes before the base takes the window down. serve() makes the button a child of
    // the canvas view, and Qt deletes children along with their parent, so the module should let
    // go while that view still exists.
    void TearDown() override
    {
        module.reset();
        otherIdeaSpaces.clear();
        FigurePopoverFixture::TearDown();
        keptRadii.reset();
    }

    tavlocore::TXProject& project() const { return *view->project(); }

    // The drawing is also kept in otherIdeaSpaces, so it lives until TearDown even when a test
    // holds it only in a loop variable or hands on a raw pointer from get(). A failed creation
    // returns null and is not kept, which is why callers assert the result.
    std::shared_ptr<tavlocore::TXBaseDrawing> addIdeaSpace(const QString& title)
    {
        auto drawing = project().organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        if (drawing)
            otherIdeaSpaces.push_back(drawing);
        return drawing;
    }

    // A list with items on the canvas, or in another idea space.
    std::shared_ptr<TXCollectionFigure> addSource(tavlocore::TXBaseDrawing* drawing = nullptr)
    {
        auto list = TXCollectionFigure::create(QString(), tavlocore::TXListLayout::collectionLayout());
        quietly([&] {
            list->setupWithDefaultStyle();
            (drawing ? drawing->topLayer() : view->activeLayer())->addFigure(list);
            list->moveToPoint(QPointF(200, 150));
            // One text item gives the list content to mirror. Without it a refreshed copy would
            // have nothing to show, and the test that serves an item inside a copy would find no
            // first figure.
            auto item = tavlocore::TXTextFigure::create();
            item->setupWithDefaultStyle();
            item->setBounds(QRectF(0, 0, 120, 20));
            item->setActiveText(tavlocore::TXAttributedString(QStringLiteral("item")));
            list->addChildFigure(item, nullptr);
        });
        settle();
        return list;
    }

    // Makes a list without items of its own that refers to the source only by uuid, so the source
    // may sit in another idea space. On a shared canvas the copy is moved to y 400 and the source
    // to y 150, which keeps the two apart and their buttons distinguishable.
    std::shared_ptr<TXCollectionFigure> addCopy(const std::shared_ptr<TXCollectionFigure>& source,
                                                tavlocore::TXBaseDrawing* drawing = nullptr)
    {
        auto copy = TXCollectionFigure::create(QString(), tavlocore::TXListLayout::collectionLayout());
        quietly([&] {
            copy->setupWithDefaultStyle();
            (drawing ? drawing->topLayer() : view->activeLayer())->addFigure(copy);
            copy->moveToPoint(QPointF(200, 400));
            // The uuid has to be set before the refresh, because the refresh fills the copy from
            // the collection it names.
            copy->setSyncedCopySourceCollectionUUID(source->uuid());
            copy->refreshDynamicContent();
        });
        settle();
        return copy;
    }

    // The module serving the figure, its button on the canvas as the
    // window's manager puts it there.
    QPushButton* serve(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        // Activation comes first and the refresh second. The button is read only afterwards, and a
        // module without one makes serve() return null, which callers assert before they use it.
        module->activateForFigureInIdeaSpaceView(figure, view);
        module->refreshForFigureInIdeaSpaceView(figure, view);
        QPushButton* button = module->jumpButton();
        if (!button)
            return nullptr;
        // Qt hides a widget when its parent changes, so the explicit show() below is needed. The
        // parent is set before placing, so that the position is worked out within this canvas.
        button->setParent(view);
        project::FigureHelperModuleController::placeHelperView(button);
        button->show();
        settle();
        return button;
    }

    // Actions that are not platform menu items are skipped, so a comparison with the result covers
    // titled entries only and says nothing about other actions between them.
    static QStringList titlesOf(const QMenu* menu)
    {
        QStringList titles;
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action))
                titles.append(item->title());
        return titles;
    }

    // Asks the window each time instead of using the view from the set-up, because a jump can make
    // another canvas the active one. The result is null when the active view is not an idea space
    // canvas.
    canvas::IdeaSpaceView* shownView() const
    {
        return qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    }

    std::unique_ptr<KeptDefaults> keptRadii;
    std::unique_ptr<FigureSyncedCopyHelperModuleController> module;
    std::vector<std::shared_ptr<tavlocore::TXBaseDrawing>> otherIdeaSpaces;
};

TEST_F(FigureSyncedCopyHelperModuleTest, TheClassIsASupplementalModuleOfPriority110)
{
    const project::FigureHelperModuleClass kind = FigureSyncedCopyHelperModuleController::moduleClass();
    EXPECT_EQ(kind.className, QStringLiteral("FigureSyncedCopyHelperModuleController"));
    EXPECT_EQ(kind.effectiveIdentifier(), QStringLiteral("SyncedCopy"));
    EXPECT_EQ(kind.effectiveTitle(), platform::localizedString("Synced Copy"));
    EXPECT_EQ(kind.priority, 110);
    EXPECT_TRUE(kind.isSupplementalModule);
    EXPECT_TRUE(module->usesHoverVisibility());
    EXPECT_TRUE(module->showAllHelperViewsWhenMouseNearAnyView());
    EXPECT_FALSE(module->wantsMouseLocationUpdates());
    module->view();
    EXPECT_TRUE(module->helperViewParticipatesInEdgeVisibilitySuppression(module->jumpButton()));
    // The module's own view is not what gets placed on the canvas, so it has no helper frame and
    // yields the empty rectangle. The widget that does get a frame is the jump button.
    EXPECT_EQ(project::FigureHelperModuleController::helperViewFrame(module->view()), QRectF());
    // The lambda runs at once and collects the identifiers of the registered modules. Only
    // membership is checked, not position, so adding another module does not break this test.
    const QStringList order = [] {
        QStringList identifiers;
        for (const auto& entry : project::sortedFigureHelperModuleClasses())
            identifiers.append(entry.effectiveIdentifier());
        return identifiers;
    }();
    EXPECT_TRUE(order.contains(QStringLiteral("SyncedCopy"))) << "registered by the inspector layer";
}

TEST_F(FigureSyncedCopyHelperModuleTest, RadiiComeFromTheSettingsAndIgnoreWhatIsNoFiniteNumber)
{
    auto source = addSource();
    // The copy is never used by name, but without it the source would not qualify for a button and
    // serve() would have nothing to return.
    addCopy(source);
    QWidget* button = serve(source);
    // An invalid QVariant means that no value is stored. The other columns hold what the module
    // should answer: 12 and 64 pass through unchanged, while NaN, either infinity and the text
    // "near" each fall back to 40.
    struct Case {
        QVariant show, hide;
        double shown, hidden;
    };
    const double nan = std::nan("");
    const QList<Case> cases{
        {QVariant(), QVariant(), 40.0, 40.0},
        {QVariant(12.0), QVariant(64.0), 12.0, 64.0},
        {QVariant(nan), QVariant(qInf()), 40.0, 40.0},
        {QVariant(QStringLiteral("near")), QVariant(-qInf()), 40.0, 40.0},
    };
    for (const Case& c : cases) {
        for (const auto& [key, value] : {std::pair{kShowRadiusKey, c.show}, std::pair{kHideRadiusKey, c.hide}}) {
            // Removing the key for an invalid value also wipes what the previous case stored, so
            // the cases do not depend on one another.
            if (value.isValid())
                defaults().setObjectForKey(value, key);
            else
                defaults().removeObjectForKey(key);
        }
        EXPECT_EQ(module->hoverShowRadiusForHelperViewFigureInIdeaSpaceView(button, source, view), c.shown)
            << c.show.toString().toStdString();
        EXPECT_EQ(module->hoverHideRadiusForHelperViewFigureInIdeaSpaceView(button, source, view), c.hidden)
            << c.hide.toString().toStdString();
    }
}

TEST_F(FigureSyncedCopyHelperModuleTest, ASourceGetsTheButtonOnceItHasACopyCentredAboveIt)
{
    auto source = addSource();
    // Asked while the source still has no copy: a plain collection is neither handled nor given
    // helper views. The same question is answered with yes as soon as addCopy() has run.
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(source, view));
    EXPECT_TRUE(module->helperViewsForFigureInIdeaSpaceView(source, view).isEmpty());

    auto copy = addCopy(source);
    ASSERT_TRUE(module->canHandleFigureInIdeaSpaceView(source, view));
    QPushButton* button = serve(source);
    ASSERT_TRUE(button);
    EXPECT_EQ(module->helperViewsForFigureInIdeaSpaceView(source, view), QList<QWidget*>{button});
    EXPECT_EQ(button->toolTip(), QStringLiteral("Jump to synced copy instance"));
    EXPECT_EQ(module->jumpButtonSymbolName(), QStringLiteral("link"));
    const QRectF bounds = source->realizedBounds();
    const QRectF frame = project::FigureHelperModuleController::helperViewFrame(button);
    EXPECT_EQ(frame.size(), QSizeF(22, 22));
    EXPECT_NEAR(frame.center().x(), bounds.center().x(), 1.0);
    // The button's lower edge sits 5 above the collection. The tolerance of 1 is needed because
    // the next check wants the top-left corner on whole numbers: an ideal top of 123.4 would be
    // placed at 123, which moves the bottom by 0.4 too.
    EXPECT_NEAR(frame.bottom(), bounds.top() - 5.0, 1.0);
    EXPECT_EQ(frame.topLeft(), QPointF(std::round(frame.left()), std::round(frame.top())));

    // The copy, and an item in it, are served for the copy.
    const auto item = copy->firstFigure();
    ASSERT_TRUE(item);
    // For the item the expected frame is still measured from the copy's bounds and not from the
    // item's own, so selecting something inside a copy leaves the button where it was.
    for (const auto& figure : {std::static_pointer_cast<tavlocore::TXBaseFigure>(copy), item}) {
        ASSERT_TRUE(module->canHandleFigureInIdeaSpaceView(figure, view));
        // The returned pointer is dropped on purpose. The checks below read the button obtained
        // for the source, so they also require the module to keep one button and retarget it.
        serve(figure);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Jump to original collection"));
        const QRectF over = project::FigureHelperModuleController::helperViewFrame(button);
        EXPECT_NEAR(over.center().x(), copy->realizedBounds().center().x(), 1.0);
        EXPECT_NEAR(over.bottom(), copy->realizedBounds().top() - 5.0, 1.0);
    }
    // A figure outside any collection is not served.
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(addShape(QRectF(0, 0, 40, 40)), view));
    // A null figure is a valid question and is answered with no.
    EXPECT_FALSE(module->canHandleFigureInIdeaSpaceView(nullptr, view));
}

TEST_F(FigureSyncedCopyHelperModuleTest, ARefreshErrorShowsTheWarningAndItsTextUntilARefreshSucceeds)
{
    auto source = addSource();
    auto copy = addCopy(source);
    // The layer is fetched while the source is still on it, because it is needed later to put the
    // source back. The test's shared pointer keeps the removed figure alive, so the same object
    // with the same uuid returns and the copy's reference resolves again.
    const auto layer = source->layer();
    quietly([&] {
        layer->removeFigure(source);
        copy->refreshDynamicContent();
    });
    // The text is whatever the failed refresh recorded on the copy. The tooltip is compared with
    // that and not with a fixed wording, so the message can change without breaking the test.
    const QString error = copy->syncedCopyLastRefreshError();
    ASSERT_FALSE(error.isEmpty());
    QPushButton* button = serve(copy);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(), error);
    EXPECT_EQ(module->jumpButtonSymbolName(), QStringLiteral("exclamationmark.triangle"));

    // The source lost: a click goes nowhere.
    const auto shown = shownView()->drawing();
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_EQ(shownView()->drawing(), shown);

    quietly([&] {
        layer->addFigure(source);
        copy->refreshDynamicContent();
    });
    ASSERT_TRUE(copy->syncedCopyLastRefreshError().isEmpty());
    // Only a refresh is made here, without activating or placing again. The button already on the
    // canvas must drop the warning by itself.
    module->refreshForFigureInIdeaSpaceView(copy, view);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Jump to original collection"));
    EXPECT_EQ(module->jumpButtonSymbolName(), QStringLiteral("link"));
}

TEST_F(FigureSyncedCopyHelperModuleTest, AClickOnACopyShowsItsSourceInItsIdeaSpaceSelected)
{
    auto sources = addIdeaSpace(QStringLiteral("Sources"));
    ASSERT_TRUE(sources);
    auto source = addSource(sources.get());
    auto copy = addCopy(source);
    QPushButton* button = serve(copy);
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownView());
    ASSERT_TRUE(shownView()->drawing());
    // Compared by asset uuid, so the check holds whether or not the window shows the very drawing
    // object the test created. The selection below is compared by figure, which does require the
    // same source object.
    EXPECT_EQ(shownView()->drawing()->assetUUID(), sources->assetUUID());
    EXPECT_EQ(shownView()->selectedFigures(), TXFigureList{source});
}

TEST_F(FigureSyncedCopyHelperModuleTest, ASourceListsItsInstancesByTitleAndJumpsToTheOneChosen)
{
    auto source = addSource();
    QList<std::shared_ptr<TXCollectionFigure>> copies;
    QString betaUUID;
    for (const QString& title : {QStringLiteral("beta"), QStringLiteral("Alpha"), QString()}) {
        auto ideaSpace = addIdeaSpace(title);
        ASSERT_TRUE(ideaSpace);
        // The title is cleared on the library asset too, so that the idea space really has none
        // and the menu must use its fallback, "Untitled Idea Space".
        if (title.isEmpty())
            project().assetLibrary()->assetWithUUID(ideaSpace->assetUUID())->setTitle(QString());
        // The idea space titled beta is created first, so its copy is copies.first(). The final
        // selection check relies on that order.
        if (title == QStringLiteral("beta"))
            betaUUID = ideaSpace->assetUUID();
        copies.append(addCopy(source, ideaSpace.get()));
    }
    // Three copies exist by now, yet the list is empty, because the module has not been given a
    // canvas through activation or refresh. The menu is therefore read only after serve().
    const auto entries = module->instanceMenuEntriesForSourceCollection(source);
    EXPECT_TRUE(entries.empty()) << "no canvas served yet";

    QPushButton* button = serve(source);
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    // The click returns while the menu is still open, so the test can find it as the active popup.
    // A menu that blocked until it was dismissed would hang the test at the click.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // The order is neither that of creation nor plain character order, which would put "Untitled
    // Idea Space" before "beta", since a capital U (85) sorts below a small b (98). Sorting by the
    // stored empty title would put it first.
    EXPECT_EQ(titlesOf(menu), (QStringList{QStringLiteral("Synced Instances"), QStringLiteral("Alpha"),
                                           QStringLiteral("beta"), QStringLiteral("Untitled Idea Space")}))
        << titlesOf(menu).join(QStringLiteral(", ")).toStdString();
    auto* header = qobject_cast<platform::MenuItem*>(menu->actions().first());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tag(), 999);
    // The first entry is a heading, so it must be disabled and cannot be chosen as if it were an
    // instance.
    EXPECT_FALSE(header->isEnabled());
    EXPECT_EQ(menu->activeAction(), nullptr) << "nothing preselected";
    // The frame is in canvas coordinates and the menu's geometry in screen coordinates, so the
    // corner goes from canvas to widget to screen. Converting to whole pixels can shift it
    // slightly, hence the allowance of 2.
    const QPoint corner = view->mapToGlobal(view->convertPointToWidget(
        project::FigureHelperModuleController::helperViewFrame(button).bottomLeft()).toPoint());
    EXPECT_LE((menu->geometry().topLeft() - corner).manhattanLength(), 2) << "below the button's bottom-left corner";

    ASSERT_TRUE(chooseInMenu(menu, "beta"));
    ASSERT_TRUE(shownView());
    ASSERT_TRUE(shownView()->drawing());
    EXPECT_EQ(shownView()->drawing()->assetUUID(), betaUUID);
    EXPECT_EQ(shownView()->selectedFigures(), TXFigureList{copies.first()});
}

TEST_F(FigureSyncedCopyHelperModuleTest, TheWindowShowsTheButtonNearTheSelectedCopyAndItsClickJumps)
{
    auto sources = addIdeaSpace(QStringLiteral("Sources"));
    ASSERT_TRUE(sources);
    auto source = addSource(sources.get());
    auto copy = addCopy(source);
    view->addFiguresAsOnlySelection({copy});
    // Refreshes at once after the selection changes, so that the manager's active modules belong
    // to the copy when they are read below.
    controller->refreshInspectorNow();
    settle();
    project::FigureHelperManager* manager = controller->figureHelperManager();
    ASSERT_TRUE(manager);
    FigureSyncedCopyHelperModuleController* own = nullptr;
    // The manager hands out base pointers, so the module is found by its class name, and that
    // match is what makes the static_cast valid. This is the window's own instance, not the
    // fixture's module.
    for (project::FigureHelperModuleController* each : manager->activeModuleControllers())
        if (each->moduleClass().className == QLatin1String(FigureSyncedCopyHelperModuleController::kClassName))
            own = static_cast<FigureSyncedCopyHelperModuleController*>(each);
    ASSERT_TRUE(own) << "the window's helpers serve the copy";
    QPushButton* button = own->jumpButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->parentWidget(), view);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Jump to original collection"));

    // Shown within 40 points of the button, hidden farther away.
    const QRectF frame = project::FigureHelperModuleController::helperViewFrame(button);
    // Feeds the mouse position straight to the controller in window coordinates, without moving a
    // real pointer. The points passed in are canvas points.
    const auto pointAt = [&](const QPointF& point) {
        controller->updateFigureHelperMouseLocationForIdeaSpaceViewIsInsideIdeaSpaceView(
            view->convertPointToWindow(point), view, true);
        settle();
    };
    // With a button 22 high, 200 above its centre is 189 above its top edge, well beyond the
    // radius of 40.
    pointAt(frame.center() - QPointF(0, 200));
    EXPECT_TRUE(button->isHidden());
    // This point is 35 above the top edge but 46 above the centre. The button must show, so the
    // distance counts from the edge of the frame; measured from the centre, the point would lie
    // outside the radius of 40.
    pointAt(QPointF(frame.center().x(), frame.top() - 35));
    EXPECT_FALSE(button->isHidden());

    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shownView());
    ASSERT_TRUE(shownView()->drawing());
    EXPECT_EQ(shownView()->drawing()->assetUUID(), sources->assetUUID());
    EXPECT_EQ(shownView()->selectedFigures(), TXFigureList{source});
}

TEST_F(FigureSyncedCopyHelperModuleTest, AStackThatIsASyncedCopyGetsTheButtonBesideTheStackHelpers)
{
    auto source = addSource();
    // Built by hand because addCopy() makes lists. The source is a list and the copy a stack, so
    // the copy has to keep its own layout to qualify for the stack helpers as well.
    auto copy = TXCollectionFigure::create(QString(), tavlocore::TXStackLayout::collectionLayout());
    quietly([&] {
        copy->setupWithDefaultStyle();
        view->activeLayer()->addFigure(copy);
        copy->moveToPoint(QPointF(200, 400));
        copy->setSyncedCopySourceCollectionUUID(source->uuid());
        copy->refreshDynamicContent();
    });
    ASSERT_TRUE(copy->isSyncedCopyDynamicCollection());
    view->addFiguresAsOnlySelection({copy});
    controller->refreshInspectorNow();
    settle();
    QStringList active;
    for (project::FigureHelperModuleController* each : controller->figureHelperManager()->activeModuleControllers())
        active.append(each->moduleClass().effectiveIdentifier());
    // Both identifiers must be present at once, as the synced copy button adds to the layout's own
    // helpers and does not replace them. Further active modules are allowed.
    EXPECT_TRUE(active.contains(QStringLiteral("SyncedCopy"))) << active.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(active.contains(QStringLiteral("Stack"))) << active.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace tavlo::journeys
