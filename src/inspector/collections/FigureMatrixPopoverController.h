#pragma once

#include "inspector/InspectorPopoverController.h"

namespace inspector {

class FigureCollectionInspectorController;

// Edits the matrix collections of the Matrix module's share of the selection.
class FigureMatrixPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureMatrixPopoverController();
    ~FigureMatrixPopoverController() override;

    void refresh() override;

protected:
    QWidget* loadView() override;

private:
};

} // namespace inspector
