#pragma once

#include "inspector/collections/FigureInsertingCollectionInspectorController.h"

namespace inspector {

// The list module of the inspector bar, with buttons that insert a child
// or a sibling item; Alt turns the sibling button to insert before.
class FigureListInspectorController : public FigureInsertingCollectionInspectorController {
    Q_OBJECT
public:
    FigureListInspectorController();
    ~FigureListInspectorController() override;

    Q_INVOKABLE void showListPopover(QObject* sender) { showPopover(sender); }
};

} // namespace inspector
