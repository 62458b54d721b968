#pragma once

#include "tavlocore/tasks/TXWorkSchedule.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace tavlocore {

class TXBaseFigure;

// How a figure's task dates are found. A figure in a collection is a task
// among its siblings: its previous sibling comes before it, the item above
// it (or the collection, for top-level items) is its parent, and the items
// under it (a collection's top-level items) are its children. Figures
// outside collections stand alone.
//
// Start techniques: 1 manual; 2 when the previous ends; 4 when the previous
// starts; 3 when the parent starts; 0 automatic, which becomes 2 when there
// is a previous task using dates, else 3 when the parent uses a start date,
// else 1. Due techniques: 1 manual; 2 when the children end; 3 the start
// date plus the duration in the project's working time; 0 automatic, which
// becomes 2 when a child uses a due date, else 3 when the figure has a start
// date and a duration, else 1. A technique whose neighbour is missing
// resolves to 1, so the date can be set by hand.
namespace TXTaskDates {

int startDateResultingTechnique(const TXBaseFigure& figure);
int dueDateResultingTechnique(const TXBaseFigure& figure);
QDateTime resultingStartDate(const TXBaseFigure& figure);
QDateTime resultingDueDate(const TXBaseFigure& figure);
// 0 when the figure has children and takes its resources from them, else 1.
int resourcesResultingTechnique(const TXBaseFigure& figure);

// The task structure.
std::shared_ptr<TXBaseFigure> previousTask(const TXBaseFigure& figure);
std::shared_ptr<TXBaseFigure> parentTask(const TXBaseFigure& figure);
std::vector<std::shared_ptr<TXBaseFigure>> childTasks(const TXBaseFigure& figure);
// Whether childTasks has any, without gathering them.
bool hasChildTasks(const TXBaseFigure& figure);

// The schedule of the project holding the figure, else the global one.
TXWorkSchedule workScheduleForFigure(const TXBaseFigure& figure);

} // namespace TXTaskDates

} // namespace tavlocore
