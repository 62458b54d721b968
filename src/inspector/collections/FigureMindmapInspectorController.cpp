/*
 * Sets up the mind map's variant of the collection inspector: the constructor hands the base class
 * a kind, a name and three insert templates, each followed by its text, in the order child,
 * sibling, previous sibling.
 */
#include "inspector/collections/FigureMindmapInspectorController.h"

namespace inspector {

FigureMindmapInspectorController::FigureMindmapInspectorController()
    : FigureInsertingCollectionInspectorController(
          Kind::Mindmap, QStringLiteral("FigureMindmapInspectorController"),
          {QStringLiteral("InspectorFigureMindmapInsertChildTemplate"), "Insert a child in the mind map",
           QStringLiteral("InspectorFigureMindmapInsertSiblingTemplate"), "Insert a sibling in the mind map",
           QStringLiteral("InspectorFigureMindmapInsertPreviousSiblingTemplate"),
           "Insert a previous sibling in the mind map"})
{
}

FigureMindmapInspectorController::~FigureMindmapInspectorController() = default;

} // namespace inspector
