#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

namespace inspector {

class FigureCollectionInspectorController;

// Edits the kanban collections of the Kanban module's share of the selection.
class FigureKanbanPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureKanbanPopoverController();
    ~FigureKanbanPopoverController() override;

    void refresh() override;

    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }

protected:
    QWidget* loadView() override;

private:
    CollectionQueryBlock* m_queryBlock = nullptr;
};

} // namespace inspector
