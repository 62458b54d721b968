/*
 * Keeps the view off the screen with an empty geometry, and uses one restriction, no export, both
 * to refuse single figures and to report what is left out.
 */
#include "output/IdeaSpaceExportView.h"

#include "tavlocore/figures/TXBaseFigure.h"

namespace output {

IdeaSpaceExportView::IdeaSpaceExportView(QWidget* parent) : canvas::IdeaSpaceView(parent)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    setGeometry(0, 0, 0, 0);
}

bool IdeaSpaceExportView::isDrawingPermittedForObject(const tavlocore::TXBaseFigure& figure) const
{
    return !figure.isRestrictionEnabledIncludeInherited(tavlocore::kTXRestrictionNoExport, true);
}

quint32 IdeaSpaceExportView::restrictionsLeftOut() const
{
    return tavlocore::kTXRestrictionNoExport;
}

} // namespace output
