/*
 * Brings a figure's metadata into its permitted form: dates are normalized, numbers clamped, and
 * empty UUIDs and unusable custom values dropped. Custom data values end up as either non-empty
 * text or finite doubles.
 */
#include "tavlocore/meta/TXFigureMeta.h"

#include <cmath>

namespace tavlocore {

QVariant TXFigureMeta::normalizedCustomDataValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isEmpty() ? QVariant() : value;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: {
        // Numbers and booleans share one type afterwards: 3 becomes 3.0 and true becomes 1.0.
        // Infinity and NaN turn into an invalid value, which normalize() removes.
        const double number = value.toDouble();
        return std::isfinite(number) ? QVariant(number) : QVariant();
    }
    default: {
        const QString text = value.toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    }
}

void TXFigureMeta::normalize()
{
    startDate = normalizedDate(startDate);
    dueDate = normalizedDate(dueDate);
    doneDate = normalizedDate(doneDate);
    startDateTechnique = clampedStartDateTechnique(startDateTechnique);
    dueDateTechnique = clampedDueDateTechnique(dueDateTechnique);
    taskDuration = clampedDuration(taskDuration);
    taskDurationUnits = clampedDurationUnits(taskDurationUnits);
    priority = clampedPriority(priority);
    rating = clampedRating(rating);
    percentComplete = clampedPercentComplete(percentComplete);
    // Only 0 and 1 are kept; 7 becomes 1 and -2 becomes 0.
    resourcesTechnique = qBound(0, resourcesTechnique, 1);
    tagUUIDs.remove(QString());
    resources.remove(QString());
    for (auto it = customData.begin(); it != customData.end();) {
        const QVariant value = normalizedCustomDataValue(it.value());
        if (it.key().isEmpty() || !value.isValid()) {
            // Erasing answers the iterator to the next entry, so only the other branch advances.
            it = customData.erase(it);
        } else {
            it.value() = value;
            ++it;
        }
    }
}

} // namespace tavlocore
