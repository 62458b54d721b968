#pragma once

#include "inspector/collections/FigureCollectionInspectorController.h"

namespace inspector {

// The list module of the inspector bar.
class FigureListInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureListInspectorController();
    ~FigureListInspectorController() override;

    Q_INVOKABLE void showListPopover(QObject* sender) { showPopover(sender); }
};

} // namespace inspector
