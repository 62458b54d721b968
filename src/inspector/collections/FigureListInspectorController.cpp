#include "inspector/collections/FigureListInspectorController.h"

namespace inspector {

FigureListInspectorController::FigureListInspectorController()
    : FigureCollectionInspectorController(Kind::List, QStringLiteral("FigureListInspectorController"))
{
}

FigureListInspectorController::~FigureListInspectorController() = default;

} // namespace inspector
