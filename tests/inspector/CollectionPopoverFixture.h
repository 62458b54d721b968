/*
 * Builds collections on the canvas of a launched project and gives access to the inspector modules
 * and popovers that belong to them. The add functions for stacks, maps, matrices and boards go
 * through addCollection(), which places the figure, writes its title and fills it with items
 * inside quietly(). Tests then inspect a selection, fetch a module by its class name from the bar,
 * and may pass it to openPopover(). The module lookups and openPopover() can return null, which
 * callers have to check.
 */
#pragma once

// The collection modules and popovers on a real project window: stacks,
// boards, maps and matrices added to the canvas without undo, inspected
// through the bar, and the popover a module's button opens.
#include "inspector/FigurePopoverFixture.h"

#include "inspector/collections/FigureCollectionInspectorController.h"
#include "inspector/collections/FigureMindmapInspectorController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXStackLayout.h"

namespace tavlo::journeys {

class CollectionPopoverFixture : public FigurePopoverFixture {
protected:
    // The base set-up runs first, and the project is launched for every test, so the add functions
    // can count on a canvas.
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    // A collection with a title and `items` text items at its top level.
    std::shared_ptr<tavlocore::TXCollectionFigure> addCollection(std::shared_ptr<tavlocore::TXCollectionLayout> layout,
                                                                const QRectF& frame, int items,
                                                                const QString& title = QStringLiteral("Title"))
    {
        auto collection = add(tavlocore::TXCollectionFigure::create(QString(), std::move(layout)), frame);
        quietly([&] {
            // The root figure carries the title. When it is not a text figure the cast gives null
            // and `title` is dropped without an error.
            if (auto text = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(collection->rootFigure()))
                text->setActiveText(tavlocore::TXAttributedString(title));
            // Items are labelled from 1: with `items` 2 they are "Item 1" and "Item 2". addItem()
            // enters quietly() again from inside this block, so quietly() has to allow nesting.
            for (int index = 0; index < items; ++index)
                addItem(*collection, QStringLiteral("Item %1").arg(index + 1), nullptr);
        });
        return collection;
    }

    std::shared_ptr<tavlocore::TXCollectionFigure> addStack(int items, const QRectF& frame = QRectF(40, 40, 160, 120))
    {
        return addCollection(tavlocore::TXStackLayout::collectionLayout(), frame, items);
    }
    std::shared_ptr<tavlocore::TXCollectionFigure> addMindmap(int items,
                                                             const QRectF& frame = QRectF(260, 40, 200, 160))
    {
        return addCollection(tavlocore::TXMindmapLayout::collectionLayout(), frame, items);
    }
    std::shared_ptr<tavlocore::TXCollectionFigure> addMatrix(int items, const QRectF& frame = QRectF(40, 260, 200, 160))
    {
        return addCollection(tavlocore::TXMatrixLayout::collectionLayout(), frame, items);
    }
    // A board with the columns of its default grouping.
    std::shared_ptr<tavlocore::TXCollectionFigure> addKanban(const QRectF& frame = QRectF(300, 260, 400, 200))
    {
        // No items are asked for here, because the children of a board's top level are its
        // columns, and those come from the layout's default content. A card belongs in a column,
        // so tests call addItem() on the column.
        auto board = addCollection(tavlocore::TXKanbanLayout::collectionLayout(), frame, 0);
        quietly([&] { board->layout()->setupWithDefaultContent(); });
        return board;
    }

    // A text item under `parent` (the top level with none), without undo.
    std::shared_ptr<tavlocore::TXTextFigure> addItem(tavlocore::TXCollectionFigure& collection, const QString& text,
                                                     const std::shared_ptr<tavlocore::TXBaseFigure>& parent)
    {
        auto item = tavlocore::TXTextFigure::create();
        quietly([&] {
            item->setupWithDefaultStyle();
            item->setActiveText(tavlocore::TXAttributedString(text));
            item->setBounds(QRectF(0, 0, 90, 20));
            collection.addChildFigure(item, parent);
        });
        return item;
    }

    // Null when the bar's answer is null or is not a `Module`. The name is matched at run time, so
    // renaming a controller class means changing the strings below as well.
    template <class Module = inspector::FigureCollectionInspectorController>
    Module* collectionModule(const char* className) const
    {
        return qobject_cast<Module*>(bar()->moduleControllerWithName(QLatin1String(className)));
    }
    inspector::FigureCollectionInspectorController* stackModule() const
    {
        return collectionModule("FigureStackInspectorController");
    }
    inspector::FigureCollectionInspectorController* kanbanModule() const
    {
        return collectionModule("FigureKanbanInspectorController");
    }
    inspector::FigureCollectionInspectorController* matrixModule() const
    {
        return collectionModule("FigureMatrixInspectorController");
    }
    // Cast to the mind map's own class, since the insert buttons are not reached through the
    // common base.
    inspector::FigureMindmapInspectorController* mindmapModule() const
    {
        return collectionModule<inspector::FigureMindmapInspectorController>("FigureMindmapInspectorController");
    }

    // The bar popover of the module, opened with its button when it is not
    // shown; it shows the inspected selection.
    template <class Popover>
    Popover* openPopover(inspector::FigureCollectionInspectorController* module)
    {
        // Null for a missing module or button, and also when the module's popover is not a
        // `Popover`. One that is already up is returned without another click.
        if (!module || !module->button())
            return nullptr;
        auto* shown = qobject_cast<Popover*>(module->popoverController());
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            QTest::mouseClick(module->button(), Qt::LeftButton);
            QCoreApplication::processEvents();
            // Asked for again because the controller may not have existed before the click.
            shown = qobject_cast<Popover*>(module->popoverController());
        }
        return shown;
    }
};

} // namespace tavlo::journeys
