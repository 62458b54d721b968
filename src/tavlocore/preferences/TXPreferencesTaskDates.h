#pragma once

#include <QString>

namespace tavlocore {

// How the model fills in task dates the user did not give (user defaults;
// TXTaskDateDefaults reads them, with their values when unset).
// bools: a figure that starts using a start or due date takes the technique
// "Manually Specified" instead of "Automatic".
inline const QString kTXPreferencesFigureStartDateTechniqueOverride =
    QStringLiteral("Figure Start Date Technique Override");
inline const QString kTXPreferencesFigureDueDateTechniqueOverride =
    QStringLiteral("Figure Due Date Technique Override");
// integers: the time of day of a start date newly taken (0 midnight, 1 the
// current time, 2 the start of the work day) and of a due date (0 the end of
// the day, 1 the end of the work day).
inline const QString kTXPreferencesFigureStartDateTime = QStringLiteral("Figure Start Date Time");
inline const QString kTXPreferencesFigureEndDateTime = QStringLiteral("Figure End Date Time");
// bools: a task checked or at 100 % gets a done date; a task given a done
// date is at 100 %; a done date set becomes the due date as well.
inline const QString kTXPreferencesFigureDoneDateFromPercentComplete =
    QStringLiteral("Figure Done Date From Percent Complete");
inline const QString kTXPreferencesFigurePercentCompleteFromDoneDate =
    QStringLiteral("Figure Percent Complete From Done Date");
inline const QString kTXPreferencesFigureDoneDateOverridesDueWhenSet =
    QStringLiteral("Figure Done Date Overrides Due When Set");
// integer: the time a done date the model sets takes: 0 the actual time, 1
// the start of the day, 2 the end of the day, 3 the end of the work day.
inline const QString kTXPreferencesDoneDateTime = QStringLiteral("Done Date Time");

} // namespace tavlocore
