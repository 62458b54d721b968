#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

namespace inspector {

class FigureCollectionInspectorController;

// Edits the stack collections of the Stack module's share of the selection.
class FigureStackPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureStackPopoverController();
    ~FigureStackPopoverController() override;

    void refresh() override;

    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }

protected:
    QWidget* loadView() override;

private:
    CollectionQueryBlock* m_queryBlock = nullptr;
};

} // namespace inspector
