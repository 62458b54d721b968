#include "inspector/collections/FigureMindmapInspectorController.h"

namespace inspector {

FigureMindmapInspectorController::FigureMindmapInspectorController()
    : FigureCollectionInspectorController(Kind::Mindmap, QStringLiteral("FigureMindmapInspectorController"))
{
}

FigureMindmapInspectorController::~FigureMindmapInspectorController() = default;

void FigureMindmapInspectorController::insertChild(QObject*) {}

void FigureMindmapInspectorController::insertSibling(QObject*) {}

void FigureMindmapInspectorController::applicationKeyFlagsChanged(QObject*) {}

void FigureMindmapInspectorController::addOwnControls(QWidget*, int) {}

void FigureMindmapInspectorController::refreshOwnControls() {}

} // namespace inspector
