// The layers module of the bar: its button's title, tool tip and layout for
// each kind of idea space, and when it stays out of the bar.
#include "journeys/CanvasJourneyFixture.h"

#include "inspector/InspectorController.h"
#include "inspector/LayersController.h"
#include "inspector/LayersDetailsPopoverController.h"
#include "project/ContentController.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

using inspector::LayersController;

// One row of the table below: title, extra and compact go in, the last three fields are expected
// back. The extra count leaves out the titled layer, so 2 extra reads as "3 layers" in the tool
// tip. When richTitle is set, the label carries the title and the button's own text is empty.
struct TitleCase {
    const char* what;
    QString title;
    unsigned long extra;
    bool compact;
    QString buttonText;
    QString toolTip;
    bool richTitle;
};

TEST(LayersButtonTitle, TitleToolTipAndLayoutFollowTheLayers)
{
    // The rows cover plain text, the label with a count, and the compact symbol, which shows no
    // title and has the tool tip "Layers". In the last row the name contains placeholders and must
    // come through unchanged, with 1 extra counted as 2 layers.
    const std::vector<TitleCase> cases = {
        {"one of several layers", QStringLiteral("Notes"), 0, false, QStringLiteral("Notes"), QStringLiteral("Notes"),
         false},
        {"selecting across three layers", QStringLiteral("Notes"), 2, false, QString(),
         QStringLiteral("Notes (selecting across 3 layers)"), true},
        {"a single layer", QStringLiteral("Notes"), 0, true, QString(), QStringLiteral("Layers"), false},
        {"a name that looks like a format", QStringLiteral("50%@ %lu"), 1, false, QString(),
         QStringLiteral("50%@ %lu (selecting across 2 layers)"), true},
    };
    for (const TitleCase& each : cases) {
        SCOPED_TRACE(each.what);
        // A fresh module for each row, so that no text, icon or label state carries over from the
        // row before.
        LayersController module;
        module.configureLayersButtonWithTitleExtraSelectableLayersCompact(each.title, each.extra, each.compact);
        QToolButton* button = module.layersButton();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->objectName(), QStringLiteral("layersButton"));
        EXPECT_EQ(button->text(), each.buttonText);
        EXPECT_EQ(button->toolTip(), each.toolTip);
        EXPECT_EQ(button->icon().isNull(), !each.compact) << "only the compact button shows the symbol";
        // The module is not put in a shown window here, so isVisible() would be false for each
        // row; isHidden() still tells whether the label was hidden on purpose.
        EXPECT_EQ(!module.layersButtonTitleLabel()->isHidden(), each.richTitle);
        const int margin = each.compact ? 6 : 2;
        // QRect::right() is x + width - 1, hence the + 1. A button at x 10 and 60 wide has right()
        // 69, so with a margin of 2 the view must be 72 wide.
        EXPECT_EQ(module.view()->width(), button->geometry().right() + 1 + margin);
        EXPECT_EQ(module.view()->height(), module.defaultViewFrame().height());
        const int separatorRight = module.separatorLine()->x() + module.separatorLine()->width();
        // The same margin lies on both sides of the button: here after the separator, above before
        // the view's right edge.
        EXPECT_EQ(button->x(), separatorRight + margin);
        if (each.compact) {
            // The compact button sits one pixel higher than the default frame and is narrower, but
            // at least 14 wide.
            EXPECT_EQ(button->y(), module.defaultButtonFrame().y() - 1);
            EXPECT_GE(button->width(), 14);
            EXPECT_LT(button->width(), module.defaultButtonFrame().width());
        } else {
            // The position is taken from the button itself, so this compares only the size; x has
            // been checked above.
            EXPECT_EQ(button->geometry(), QRect(button->pos(), module.defaultButtonFrame().size()));
        }
    }
}

TEST(LayersButtonTitle, TheCountFollowsTheNameInTheAccentColour)
{
    LayersController module;
    // The title holds markup characters on purpose. The label shows rich text, so an unescaped
    // name would be read as tags.
    module.configureLayersButtonWithTitleExtraSelectableLayersCompact(QStringLiteral("<b>Top</b> & more"), 2, false);
    const QString html = module.layersButtonTitleLabel()->text();
    const QPalette palette = module.layersButton()->palette();
    // The name stays text, not markup.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Top&lt;/b&gt; &amp; more")));
    // Each colour is found by its "#rrggbb" name in the markup, and the order of the two positions
    // shows that the name comes before the count. The palette's two colours must differ, or both
    // searches would find the same place and the assertion below would fail.
    const qsizetype name = html.indexOf(palette.color(QPalette::ButtonText).name());
    const qsizetype suffix = html.indexOf(palette.color(QPalette::Highlight).name());
    ASSERT_GE(name, 0);
    ASSERT_GT(suffix, name);
    // Searched only from the accent colour onward, so the count must stand after it.
    EXPECT_TRUE(html.mid(suffix).contains(QStringLiteral(" +2")));

    // Back to one selectable layer: the plain title again, no suffix left over.
    module.configureLayersButtonWithTitleCompact(QStringLiteral("Top"), false);
    // The same module is used again because a new one would have no count to leave behind.
    EXPECT_TRUE(module.layersButtonTitleLabel()->isHidden());
    EXPECT_TRUE(module.layersButtonTitleLabel()->text().isEmpty());
    EXPECT_EQ(module.layersButton()->text(), QStringLiteral("Top"));
    EXPECT_EQ(module.layersButton()->toolTip(), QStringLiteral("Top"));
}

TEST(LayersStencilsPath, OnlyTheStencilsProjectOfARepositoryCounts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString personal = folder.filePath(QStringLiteral("Repository"));
    const QString external = folder.filePath(QStringLiteral("Shared"));
    // The personal and external folders are repositories of this manager, while the temporary
    // folder that contains them is not.
    const tavlocore::TXRepositoryManager manager(folder.filePath(QStringLiteral("Bundled")), personal, {external});
    // A trailing slash and a path inside the project still count. "Stencils.tavlo 2" shares the
    // whole name as a prefix, so a bare prefix comparison would wrongly accept it. The right name
    // outside a repository does not count, nor does an empty path.
    const std::vector<std::pair<QString, bool>> cases = {
        {personal + QStringLiteral("/Stencils.tavlo"), true},
        {personal + QStringLiteral("/Stencils.tavlo/"), true},
        {personal + QStringLiteral("/Stencils.tavlo/Assets"), true},
        {external + QStringLiteral("/Stencils.tavlo"), true},
        {personal + QStringLiteral("/Stencils.tavlo 2"), false},
        {personal + QStringLiteral("/Idea Space Templates.tavlo"), false},
        {folder.filePath(QStringLiteral("Stencils.tavlo")), false},
        {QString(), false},
    };
    for (const auto& [path, stencils] : cases)
        EXPECT_EQ(manager.isStencilsPath(path), stencils) << path.toStdString();
}

// Tests launch and create their project themselves, then change the model and call refreshed() to
// get the module as the bar shows it now.
class LayersControllerTest : public CanvasJourney {
protected:
    // Gives null when the window, the bar or the layers module is absent, so callers can assert
    // the result instead of each step.
    LayersController* layersModule() const
    {
        project::ProjectController* controller = frontController();
        auto* bar = controller ? qobject_cast<inspector::InspectorController*>(controller->inspectorController()) : nullptr;
        return bar ? qobject_cast<LayersController*>(bar->layersController()) : nullptr;
    }

    // Index 0 puts the new layer beneath the existing ones, and the tests rely on the first layer
    // staying active.
    static std::shared_ptr<tavlocore::TXBaseLayer> addLayerBelow(canvas::IdeaSpaceView* view, const QString& name)
    {
        const auto layer = tavlocore::TXBaseLayer::layerWithIdentifierName(QString(), name);
        // The insertion is kept out of the undo history. The call must be paired with the enabling
        // one below, or later edits in the test would not be registered either.
        view->undoManager()->disableUndoRegistration();
        view->drawing()->insertLayerAtIndex(layer, 0);
        view->undoManager()->enableUndoRegistration();
        return layer;
    }

    // The model changes here come without the notices that make the bar
    // look again; it is told, and refreshes as its worker does.
    LayersController* refreshed()
    {
        // Pending work finishes first, so that the forced refresh sees the final model; the second
        // settle() lets what the refresh started finish. The module is looked up only after that.
        // A project window must be in front.
        settle();
        if (auto* bar = qobject_cast<inspector::InspectorController*>(frontController()->inspectorController()))
            bar->forceFullRefreshNow();
        settle();
        return layersModule();
    }
};

TEST_F(LayersControllerTest, TheBarMakesTheModuleAndItShowsTheActiveLayer)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    LayersController* module = refreshed();
    ASSERT_TRUE(module);
    EXPECT_EQ(module->uniqueName(), QStringLiteral("LayersController"));
    EXPECT_EQ(module->view()->objectName(), QStringLiteral("LayersController"));
    EXPECT_EQ(module->title(), QStringLiteral("Layers"));
    EXPECT_FALSE(module->view()->isHidden());
    // The filtered object is the idea space view itself, not its layers.
    EXPECT_EQ(module->filteredObjects(), QVariantList{QVariant::fromValue<QObject*>(view)});
    EXPECT_FALSE(module->layersButton()->icon().isNull()) << "one layer: the symbol";
    EXPECT_EQ(module->layersButton()->toolTip(), QStringLiteral("Layers"));

    // Two layers: the selection reaches every visible layer unless told.
    addLayerBelow(view, QStringLiteral("Sketch"));
    module = refreshed();
    // The new layer is named "Sketch", but the active one has no name. That is why the checks
    // below expect "Unknown" and not "Sketch".
    ASSERT_TRUE(view->drawing()->nameForLayer(view->activeLayer()).isEmpty()) << "a new idea space's layer";
    EXPECT_TRUE(module->layersButton()->icon().isNull());
    EXPECT_TRUE(module->layersButtonTitleLabel()->text().contains(QStringLiteral("Unknown")));
    EXPECT_EQ(module->layersButton()->toolTip(), QStringLiteral("Unknown (selecting across 2 layers)"));

    view->activeLayer()->setName(QStringLiteral("Ink"));
    // Only the active layer is selectable now, though the drawing still has two. The extra count
    // falls to 0, and the title returns from the label to the button.
    view->setSelectableLayers(tavlocore::TXLayerSet{view->activeLayer()});
    module = refreshed();
    EXPECT_TRUE(module->layersButtonTitleLabel()->isHidden());
    EXPECT_EQ(module->layersButton()->text(), QStringLiteral("Ink"));
    EXPECT_EQ(module->layersButton()->toolTip(), QStringLiteral("Ink"));
}

TEST_F(LayersControllerTest, SelectingAcrossLayersCountsTheOthers)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    addLayerBelow(view, QStringLiteral("Sketch"));
    addLayerBelow(view, QStringLiteral("Grid"));
    const tavlocore::TXLayerSet all(view->drawing()->layers().begin(), view->drawing()->layers().end());
    view->setSelectableLayers(all);
    // Checked on the view first, so that a wrong count below points to the module and not to the
    // setup.
    ASSERT_EQ(view->effectiveSelectableLayers().size(), 3u);
    LayersController* module = refreshed();
    ASSERT_TRUE(module);
    // The tool tip gives the total and the label the others: 3 selectable layers read as "3
    // layers" and " +2".
    EXPECT_EQ(module->layersButton()->toolTip(), QStringLiteral("Unknown (selecting across 3 layers)"));
    EXPECT_FALSE(module->layersButtonTitleLabel()->isHidden());
    EXPECT_TRUE(module->layersButtonTitleLabel()->text().contains(QStringLiteral(" +2")));
}

TEST_F(LayersControllerTest, TheLayersMenuShowsNamesAsTheyAreWritten)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    addLayerBelow(view, QStringLiteral("Sk&tch %@"));
    LayersController* module = refreshed();
    ASSERT_TRUE(module);
    // The Alt modifier is what makes this click ask for the menu, which is fetched after settle()
    // has let it open.
    QTest::mouseClick(module->layersButton(), Qt::LeftButton, Qt::AltModifier, module->layersButton()->rect().center());
    settle();
    QMenu* menu = module->layersMenu();
    ASSERT_TRUE(menu);
    // Found by the name as written; the check below looks at the text Qt receives, where a doubled
    // ampersand is drawn as a single one.
    platform::MenuItem* entry = titled(menu, QStringLiteral("Sk&tch %@"));
    ASSERT_TRUE(entry);
    // An ampersand is no mnemonic, a placeholder no format.
    EXPECT_EQ(entry->text(), QStringLiteral("Sk&&tch %@"));
    // Closed here so that no open popup outlasts the test.
    menu->close();
}

TEST_F(LayersControllerTest, ReadOnlyProjectsShowTheModuleOnlyWithSeveralLayers)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Set before the refresh, because the module's visibility is worked out when the bar
    // refreshes.
    frontController()->project()->setReadOnly(true);
    LayersController* module = refreshed();
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->view()->isHidden()) << "one layer leaves nothing to choose";
    EXPECT_TRUE(module->filteredObjects().isEmpty());

    // The model takes no new layer while read-only.
    frontController()->project()->setReadOnly(false);
    addLayerBelow(view, QStringLiteral("Sketch"));
    frontController()->project()->setReadOnly(true);
    // Confirms that the layer really went in while the project was writable; otherwise the next
    // check would repeat the one-layer case.
    ASSERT_TRUE(view->drawing()->hasMultipleLayers());
    module = refreshed();
    EXPECT_FALSE(module->view()->isHidden()) << "the user may still look at another layer";
}

TEST_F(LayersControllerTest, AMasterStencilAndAnEmptyPaneLeaveTheModuleOut)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();

    // Filing the drawing under the master stencils root is what makes it a master stencil.
    const auto stencil = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Shapes"),
                                                                         organizer->masterStencilsRootAsset(), -1);
    ASSERT_TRUE(stencil);
    ASSERT_TRUE(
        controller->gotoJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(stencil->assetUUID())));
    auto* shown = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(shown);
    // Makes sure the canvas shows the stencil. If the jump had left the first idea space there,
    // the hidden module would be judged against the wrong drawing.
    ASSERT_EQ(shown->drawing(), stencil);
    LayersController* module = refreshed();
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->view()->isHidden());

    // An empty pane: no idea space to show layers of.
    controller->contentController()->gotoJumpTargetInPrimaryView(std::nullopt, true);
    module = refreshed();
    ASSERT_FALSE(controller->activeIdeaSpaceView());
    EXPECT_TRUE(module->view()->isHidden());
    EXPECT_TRUE(module->filteredObjects().isEmpty());
    // The strip of modules reaches the navigator: the module takes no room.
    auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    // Lays the bar out before the widths are read, so that they match the module's hidden state.
    bar->positionSubviews();
    QWidget* navigator = bar->navigatorController()->view();
    // In a bar 1000 wide with a navigator of 200, the strip must be 800 wide; with the navigator
    // hidden it takes the full 1000.
    EXPECT_EQ(bar->inspectorScrollView()->width(), bar->view()->width() - (navigator->isHidden() ? 0 : navigator->width()));
}

TEST_F(LayersControllerTest, TheStencilsProjectShownInAWindowLeavesTheModuleOut)
{
    launch();
    // The launch opens the personal repository's stencils project without
    // a window; one is made for it here.
    project::ProjectDocument* stencils = documents().personalStencilsDocument();
    ASSERT_TRUE(stencils);
    // The location must count as a stencils path, since that is the condition this test is about.
    ASSERT_TRUE(project::ProjectDocumentServices::repositories().isStencilsPath(stencils->project()->location()));
    // The window controllers must exist before the windows can be shown, and the project
    // controller is read only after both steps.
    stencils->makeWindowControllers();
    stencils->showWindows();
    settle();
    project::ProjectController* controller = stencils->projectController();
    ASSERT_TRUE(controller);
    activate(controller->window());
    tavlocore::TXOrganizerItemManager* organizer = stencils->project()->organizerItemManager();
    const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Arrows"), nullptr, 0);
    ASSERT_TRUE(drawing);
    ASSERT_TRUE(
        controller->gotoJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(drawing->assetUUID())));
    settle();
    ASSERT_TRUE(controller->activeIdeaSpaceView());
    // This and the next assertion rule out the other reasons for hiding the module, a master
    // stencil and a read-only project, so only the project's location is left to explain the
    // result.
    ASSERT_FALSE(organizer->isMasterStencil(stencils->project()->assetLibrary()->assetWithUUID(drawing->assetUUID())))
        << "an ordinary idea space, hidden only for where its project lies";
    ASSERT_FALSE(stencils->isReadOnly());
    auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
    ASSERT_TRUE(bar);
    // Done on this document's own bar and not through refreshed(), which goes by whichever window
    // frontController() returns.
    bar->forceFullRefreshNow();
    settle();
    auto* module = qobject_cast<LayersController*>(bar->layersController());
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->view()->isHidden());
    // Hiding the view is not enough: the module must also hold no object to act on.
    EXPECT_TRUE(module->filteredObjects().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
