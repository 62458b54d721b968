#include "controls/lists/HVTableCellView.h"

#include "controls/colour/HVColorWell.h"

namespace controls {

HVTableCellView::HVTableCellView(QWidget* parent)
    : TableCellView(parent)
{
}

HVColorWell* HVTableCellView::colorWell() const
{
    return static_cast<HVColorWell*>(m_colorWell.data());
}

void HVTableCellView::setColorWell(HVColorWell* well)
{
    m_colorWell = well;
}

} // namespace controls
