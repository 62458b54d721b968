#pragma once

#include "tavlocore/TXModelContext.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QStringList>

#include <functional>
#include <memory>

// A project stand-in for figure and drawing tests: a real undo manager with
// one explicit group per step, and a record of what was reported changed.
class FigureTestContext : public tavlocore::TXModelContext {
public:
    FigureTestContext() { undo.setGroupsByEvent(false); }

    platform::UndoManager* undoManager() override { return &undo; }
    platform::NotificationCenter* notificationCenter() override { return &centre; }
    bool isReadOnly() const override { return readOnly; }
    void modelDidChange(const QString& assetUUID) override { changes.append(assetUUID); }

    // One undo step.
    void step(const std::function<void()>& change)
    {
        undo.beginUndoGrouping();
        change();
        undo.endUndoGrouping();
    }

    // Set-up that is no undo step.
    void quietly(const std::function<void()>& change)
    {
        undo.disableUndoRegistration();
        change();
        undo.enableUndoRegistration();
    }

    platform::UndoManager undo;
    platform::NotificationCenter centre;
    bool readOnly = false;
    QStringList changes;
};

// A drawing in a project, with one layer.
struct DrawingFixture {
    DrawingFixture()
        : context(std::make_shared<FigureTestContext>())
        , drawing(tavlocore::TXBaseDrawing::create())
        , layer(tavlocore::TXBaseLayer::defaultLayer())
    {
        drawing->setAssetUUID(QStringLiteral("DRAWING-ASSET"));
        drawing->addLayer(layer);
        drawing->setContext(context);
    }

    // Adds a figure outside any undo step.
    template <typename Figure>
    std::shared_ptr<Figure> add(std::shared_ptr<Figure> figure)
    {
        context->quietly([&] { layer->addFigure(figure); });
        return figure;
    }

    std::shared_ptr<FigureTestContext> context;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    std::shared_ptr<tavlocore::TXBaseLayer> layer;
};
