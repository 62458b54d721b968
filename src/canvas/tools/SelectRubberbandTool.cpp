#include "canvas/tools/SelectRubberbandTool.h"

#include "tavlocore/collections/TXCollectionFigure.h"

namespace canvas {

void SelectRubberbandTool::mouseUpEventAtLocalPoint(const tavlocore::TXEvent&, const QPointF&)
{
    // The collection applies to one band only.
    m_activeCollection.reset();
}

} // namespace canvas
