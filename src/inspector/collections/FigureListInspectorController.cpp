/*
 * Configures the list module purely through base-class arguments; the inserting behaviour itself
 * is inherited.
 */
#include "inspector/collections/FigureListInspectorController.h"

namespace inspector {

// The six strings are matched by position: a name, then its text, for child, sibling and previous
// sibling in turn.
FigureListInspectorController::FigureListInspectorController()
    : FigureInsertingCollectionInspectorController(
          Kind::List, QStringLiteral("FigureListInspectorController"),
          {QStringLiteral("InspectorFigureListInsertChildTemplate"), "Insert a child in the list",
           QStringLiteral("InspectorFigureListInsertSiblingTemplate"), "Insert a sibling in the list",
           QStringLiteral("InspectorFigureListInsertPreviousSiblingTemplate"), "Insert a previous sibling in the list"})
{
}

FigureListInspectorController::~FigureListInspectorController() = default;

} // namespace inspector
