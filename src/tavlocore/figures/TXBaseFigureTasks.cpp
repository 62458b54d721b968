// The task-date answers of TXBaseFigure, resolved by TXTaskDates.
#include "tavlocore/figures/TXBaseFigure.h"

#include "tavlocore/tasks/TXTaskDates.h"

namespace tavlocore {

// TXTaskDates receives the whole figure on each call and this method keeps no result, so it has
// nothing to invalidate.
QDateTime TXBaseFigure::startDate() const
{
    return TXTaskDates::resultingStartDate(*this);
}

QDateTime TXBaseFigure::dueDate() const
{
    return TXTaskDates::resultingDueDate(*this);
}

// The technique answers are plain ints passed on unchanged; TXTaskDates defines what their values
// mean.
int TXBaseFigure::startDateResultingTechnique() const
{
    return TXTaskDates::startDateResultingTechnique(*this);
}

int TXBaseFigure::dueDateResultingTechnique() const
{
    return TXTaskDates::dueDateResultingTechnique(*this);
}

int TXBaseFigure::resourcesResultingTechnique() const
{
    return TXTaskDates::resourcesResultingTechnique(*this);
}

} // namespace tavlocore
