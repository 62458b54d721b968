/*
 * Derives the start and due dates a task really has from its stored dates and its neighbours in
 * the collection. A figure's technique is first resolved to one that can be applied where the
 * figure stands, and the date is then computed by that. Start and due dates call each other
 * recursively, from task to previous task, parent or children, and share one depth count. Results
 * are neither cached nor written back, so each query walks the hierarchy again.
 */
#include "tavlocore/tasks/TXTaskDates.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/project/TXProject.h"

#include <algorithm>

namespace tavlocore::TXTaskDates {

namespace {

// The resolving functions never return the automatic value, here or for due dates, so the default
// branches that compute dates serve the manual technique.
enum StartTechnique : int {
    kStartAutomatic = 0,
    kStartManual = 1,
    kStartWhenPreviousEnds = 2,
    kStartWhenParentStarts = 3,
    kStartWhenPreviousStarts = 4,
};
enum DueTechnique : int {
    kDueAutomatic = 0,
    kDueManual = 1,
    kDueWhenChildrenEnd = 2,
    kDueStartPlusDuration = 3,
};

// Chains of previous tasks are followed this far; past it the stored date
// counts, so a very long list cannot exhaust the stack.
constexpr int kMaximumDepth = 200;

// Null stands both for a figure outside a collection and for a collection's title. The collection
// is handed out as well because parentTask compares the node's parent with its root.
const TXCollectionNode* nodeOf(const TXBaseFigure& figure, std::shared_ptr<TXCollectionFigure>* collection)
{
    *collection = figure.containingCollection();
    if (!*collection)
        return nullptr;
    const TXCollectionNode* node = (*collection)->nodeForFigure(&figure);
    // The title is no task of the collection's.
    if (!node || !node->parent)
        return nullptr;
    return node;
}

bool usesDates(const TXBaseFigure& figure)
{
    return figure.useStartDate() || figure.useDueDate();
}

QDateTime startDateAtDepth(const TXBaseFigure& figure, int depth);

QDateTime dueDateAtDepth(const TXBaseFigure& figure, int depth)
{
    if (depth > kMaximumDepth)
        return figure.meta().dueDate;
    switch (dueDateResultingTechnique(figure)) {
    case kDueWhenChildrenEnd: {
        QDateTime latest;
        for (const auto& child : childTasks(figure)) {
            // A child's stored due date counts only while it is in use. With children due on the
            // 3rd and 5th and one on the 9th that is switched off, the result is the 5th.
            if (!child->useDueDate())
                continue;
            const QDateTime due = dueDateAtDepth(*child, depth + 1);
            if (due.isValid() && (!latest.isValid() || due > latest))
                latest = due;
        }
        // Invalid when no child yields a due date; the figure's own stored date is not used
        // instead.
        return latest;
    }
    case kDueStartPlusDuration:
        // The duration is added to the resulting start, not the stored one, so a task that follows
        // another moves its due date along with it.
        return workScheduleForFigure(figure).dateByAddingDuration(startDateAtDepth(figure, depth + 1),
                                                                 figure.taskDuration(), figure.taskDurationUnits());
    default:
        return figure.meta().dueDate;
    }
}

QDateTime startDateAtDepth(const TXBaseFigure& figure, int depth)
{
    if (depth > kMaximumDepth)
        return figure.meta().startDate;
    switch (startDateResultingTechnique(figure)) {
    case kStartWhenPreviousEnds: {
        // Not null: the technique resolves to this value only if a previous task exists. The same
        // holds for the two dereferences below.
        const auto previous = previousTask(figure);
        const QDateTime due = previous->useDueDate() ? dueDateAtDepth(*previous, depth + 1) : QDateTime();
        // A previous task without a usable due date passes on its start: if it starts on 2 May and
        // has no due date, this one starts on 2 May too.
        return due.isValid() ? due : startDateAtDepth(*previous, depth + 1);
    }
    case kStartWhenPreviousStarts:
        return startDateAtDepth(*previousTask(figure), depth + 1);
    case kStartWhenParentStarts:
        return startDateAtDepth(*parentTask(figure), depth + 1);
    default:
        return figure.meta().startDate;
    }
}

} // namespace

// The sibling just before the figure under the same parent. The first child has none; the search
// neither climbs to the parent nor enters the sibling's own children.
std::shared_ptr<TXBaseFigure> previousTask(const TXBaseFigure& figure)
{
    std::shared_ptr<TXCollectionFigure> collection;
    const TXCollectionNode* node = nodeOf(figure, &collection);
    if (!node)
        return nullptr;
    const auto& siblings = node->parent->children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const std::shared_ptr<TXCollectionNode>& sibling) { return sibling.get() == node; });
    if (it == siblings.end() || it == siblings.begin())
        return nullptr;
    return (*(it - 1))->figure;
}

std::shared_ptr<TXBaseFigure> parentTask(const TXBaseFigure& figure)
{
    std::shared_ptr<TXCollectionFigure> collection;
    const TXCollectionNode* node = nodeOf(figure, &collection);
    if (!node)
        return nullptr;
    // Tasks at the top level have the collection figure itself as their parent, so they can take
    // their start from it.
    if (node->parent == &collection->figureHierarchy())
        return collection;
    return node->parent->figure;
}

std::vector<std::shared_ptr<TXBaseFigure>> childTasks(const TXBaseFigure& figure)
{
    const TXCollectionNode* node = nullptr;
    // A collection answers with its own top-level tasks, even when it is itself a task in another
    // collection.
    if (figure.isCollection()) {
        node = &static_cast<const TXCollectionFigure&>(figure).figureHierarchy();
    } else {
        std::shared_ptr<TXCollectionFigure> collection;
        node = nodeOf(figure, &collection);
    }
    std::vector<std::shared_ptr<TXBaseFigure>> children;
    if (node) {
        for (const auto& child : node->children)
            children.push_back(child->figure);
    }
    return children;
}

bool hasChildTasks(const TXBaseFigure& figure)
{
    if (figure.isCollection())
        return !static_cast<const TXCollectionFigure&>(figure).figureHierarchy().children.empty();
    std::shared_ptr<TXCollectionFigure> collection;
    const TXCollectionNode* node = nodeOf(figure, &collection);
    return node && !node->children.empty();
}

int startDateResultingTechnique(const TXBaseFigure& figure)
{
    const int technique = figure.startDateTechnique();
    switch (technique) {
    case kStartWhenPreviousEnds:
    case kStartWhenPreviousStarts:
        // Without the neighbour it refers to, a technique falls back to manual, which makes the
        // stored date count.
        return previousTask(figure) ? technique : kStartManual;
    case kStartWhenParentStarts:
        return parentTask(figure) ? technique : kStartManual;
    case kStartAutomatic: {
        // The previous task comes before the parent. One with only a start date qualifies too, and
        // startDateAtDepth then passes that start on; one that uses neither date leaves the choice
        // to the parent.
        if (const auto previous = previousTask(figure); previous && usesDates(*previous))
            return kStartWhenPreviousEnds;
        if (const auto parent = parentTask(figure); parent && parent->useStartDate())
            return kStartWhenParentStarts;
        return kStartManual;
    }
    default:
        return kStartManual;
    }
}

int dueDateResultingTechnique(const TXBaseFigure& figure)
{
    const int technique = figure.dueDateTechnique();
    const auto childUsesDueDate = [&]() {
        const auto children = childTasks(figure);
        return std::any_of(children.begin(), children.end(), [](const auto& child) { return child->useDueDate(); });
    };
    switch (technique) {
    case kDueWhenChildrenEnd:
        // Chosen explicitly, this holds as soon as there are children, even if none uses a due
        // date. The automatic case below needs at least one that does.
        return childTasks(figure).empty() ? kDueManual : technique;
    case kDueStartPlusDuration:
        return figure.useStartDate() ? technique : kDueManual;
    case kDueAutomatic:
        if (childUsesDueDate())
            return kDueWhenChildrenEnd;
        // Automatic also asks for a duration above zero, while the explicit technique accepts
        // zero.
        if (figure.useStartDate() && figure.taskDuration() > 0)
            return kDueStartPlusDuration;
        return kDueManual;
    default:
        return kDueManual;
    }
}

// Whether the figure uses a start date is not looked at here, so a valid result alone does not
// mean that the date is in use.
QDateTime resultingStartDate(const TXBaseFigure& figure)
{
    return startDateAtDepth(figure, 0);
}

QDateTime resultingDueDate(const TXBaseFigure& figure)
{
    return dueDateAtDepth(figure, 0);
}

int resourcesResultingTechnique(const TXBaseFigure& figure)
{
    // The value 0 remains only for a figure that has child tasks; without them, or with another
    // stored value, the result is 1.
    return figure.resourcesTechnique() == 0 && !childTasks(figure).empty() ? 0 : 1;
}

TXWorkSchedule workScheduleForFigure(const TXBaseFigure& figure)
{
    const auto drawing = figure.drawing();
    const auto context = drawing ? drawing->context() : nullptr;
    // The cast gives null for a missing context as well as for one that is not a project, so
    // figures outside a project follow the preferences.
    if (const auto* project = dynamic_cast<const TXProject*>(context.get()))
        return project->workSchedule();
    return TXWorkSchedule::fromPreferences();
}

} // namespace tavlocore::TXTaskDates
