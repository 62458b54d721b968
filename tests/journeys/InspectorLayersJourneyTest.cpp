// The bar's layers button in a project window: it names the active layer,
// opens the layers popover where a click switches the layer, with Alt opens
// the layers menu, and shrinks to a symbol with one layer.
#include "CanvasJourneyFixture.h"

#include "controls/Popover.h"
#include "controls/lists/HVTableView.h"
#include "inspector/InspectorController.h"
#include "inspector/LayersCellView.h"
#include "inspector/LayersController.h"
#include "inspector/LayersDetailsPopoverController.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

class InspectorLayersJourneyTest : public CanvasJourney {
protected:
    QWidget* inspectorBar() const
    {
        project::ProjectController* controller = frontController();
        return controller ? controller->window()->findChild<QWidget*>(QStringLiteral("InspectorBar")) : nullptr;
    }

    QToolButton* layersButton() const
    {
        QWidget* bar = inspectorBar();
        return bar ? bar->findChild<QToolButton*>(QStringLiteral("layersButton")) : nullptr;
    }

    inspector::LayersController* layersModule() const
    {
        auto* bar = qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
        return bar ? qobject_cast<inspector::LayersController*>(bar->layersController()) : nullptr;
    }

    // A second layer under the shown one, as a file would bring it.
    static std::shared_ptr<tavlocore::TXBaseLayer> addLayerBelow(canvas::IdeaSpaceView* view, const QString& name)
    {
        const auto layer = tavlocore::TXBaseLayer::layerWithIdentifierName(QString(), name);
        view->undoManager()->disableUndoRegistration();
        view->drawing()->insertLayerAtIndex(layer, 0);
        view->undoManager()->enableUndoRegistration();
        return layer;
    }

    // The title as the user reads it: the button's, or the two-coloured
    // one drawn over it while the selection reaches several layers.
    QString shownTitle() const
    {
        QToolButton* button = layersButton();
        if (!button)
            return {};
        auto* label = button->findChild<QLabel*>(QStringLiteral("layersButtonTitle"));
        if (label && !label->isHidden())
            return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        return button->text();
    }

    // A row's name, and whether it carries the active layer's mark.
    static QString rowName(inspector::LayersDetailsPopoverController* details, int row)
    {
        return details->cellAtRow(row)->textField()->text();
    }
    static bool isActiveRow(inspector::LayersDetailsPopoverController* details, int row)
    {
        return !details->cellAtRow(row)->imageView()->image().isNull();
    }

    void clickButton(Qt::KeyboardModifiers modifiers = {})
    {
        QToolButton* button = layersButton();
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, modifiers, button->rect().center());
        settle();
    }
};

TEST_F(InspectorLayersJourneyTest, TheLayersButtonSwitchesLayersThroughItsPopoverAndItsMenu)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto top = view->activeLayer();
    ASSERT_TRUE(top);
    top->setName(QStringLiteral("Ink"));
    const auto sketch = addLayerBelow(view, QStringLiteral("Sketch"));
    // What makes the bar look again: a change of the active layer.
    view->setActiveLayer(sketch);
    view->setActiveLayer(top);
    settle();

    QToolButton* button = layersButton();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());
    const QString topName = view->drawing()->nameForLayer(top);
    // Both layers are visible, so the selection reaches both.
    EXPECT_EQ(shownTitle(), topName + QStringLiteral(" +1"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Ink (selecting across 2 layers)"));

    // A click opens the popover with the layers from the top down.
    clickButton();
    inspector::LayersController* module = layersModule();
    ASSERT_TRUE(module);
    inspector::LayersDetailsPopoverController* details = module->layersDetailsPopoverController();
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->popover() && details->popover()->isShown());
    controls::HVTableView* table = details->layersTableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfRows(), 2);
    EXPECT_EQ(rowName(details, 0), topName);
    EXPECT_EQ(rowName(details, 1), QStringLiteral("Sketch"));
    EXPECT_TRUE(isActiveRow(details, 0));
    EXPECT_FALSE(isActiveRow(details, 1));

    // A click on the other row makes it the canvas's active layer.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(1).center());
    settle();
    EXPECT_EQ(view->activeLayer(), sketch);
    EXPECT_TRUE(isActiveRow(details, 1));
    EXPECT_FALSE(isActiveRow(details, 0));
    EXPECT_EQ(shownTitle(), QStringLiteral("Sketch +1"));

    // Another click closes it.
    clickButton();
    EXPECT_FALSE(details->popover() && details->popover()->isShown());

    // Alt-click: the layers menu, top layer first, the active one checked.
    clickButton(Qt::AltModifier);
    QMenu* menu = module->layersMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(details->popover() && details->popover()->isShown()) << "Alt opens the menu instead";
    QList<platform::MenuItem*> entries;
    for (QAction* entry : menu->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(entry))
            entries.append(item);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->title(), topName);
    EXPECT_EQ(entries[1]->title(), QStringLiteral("Sketch"));
    EXPECT_TRUE(entries[1]->isChecked());
    EXPECT_FALSE(entries[0]->isChecked());
    ASSERT_TRUE(chooseItem(entries[0]));
    menu->close();
    settle();
    EXPECT_EQ(view->activeLayer(), top);
    EXPECT_EQ(shownTitle(), topName + QStringLiteral(" +1"));

    // Back to one layer: the symbol, and Alt-click opens the popover.
    view->undoManager()->disableUndoRegistration();
    view->drawing()->removeLayer(sketch);
    view->undoManager()->enableUndoRegistration();
    frontController()->inspectorController()->forceFullRefreshNow();
    settle();
    EXPECT_TRUE(shownTitle().isEmpty());
    EXPECT_FALSE(layersButton()->icon().isNull());
    EXPECT_EQ(layersButton()->toolTip(), QStringLiteral("Layers"));
    clickButton(Qt::AltModifier);
    EXPECT_TRUE(details->popover() && details->popover()->isShown());
    ASSERT_EQ(table->numberOfRows(), 1);
    EXPECT_EQ(rowName(details, 0), topName);
    clickButton();
}

} // namespace
} // namespace tavlo::journeys
