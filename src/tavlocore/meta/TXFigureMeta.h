#pragma once

#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXResourceInstance.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace tavlocore {

// Date techniques: how a date is found. Start: 0 automatic, 1 manual, 2 when
// the previous ends, 3 when the parent starts, 4 when the previous starts.
// Due: 0 … 3.
inline constexpr int kTXMaximumStartDateTechnique = 4;
inline constexpr int kTXMaximumDueDateTechnique = 3;

// Duration units.
enum TXDurationUnit : int {
    kTXDurationUnitDay = 3,
    kTXDurationUnitWeek = 4,
    kTXDurationUnitMonth = 5,
    kTXDurationUnitYear = 6,
};

inline constexpr int kTXMaximumPriority = 5;
inline constexpr int kTXMaximumRating = 5;
inline constexpr int kTXMaximumPercentComplete = 100;

// The meta data a figure carries. A value; the figure keeps one only once a
// field differs from the defaults.
struct TXFigureMeta {
    QSet<QString> tagUUIDs;

    bool useStartDate = false;
    QDateTime startDate;
    int startDateTechnique = 0;
    bool useDueDate = false;
    QDateTime dueDate;
    int dueDateTechnique = 0;
    bool useDoneDate = false;
    QDateTime doneDate;
    qint32 taskDuration = 0;
    int taskDurationUnits = kTXDurationUnitDay;

    int priority = 0;
    int rating = 0;
    int percentComplete = 0;
    bool checkmarkVisible = false;
    int checkedValue = 0;
    // --- adornments ---
    // Where the progress comes from: the children's average, or (without
    // children) the assigned resources' average.
    bool percentCompleteToFromChildren = false;
    bool percentCompleteFromResources = false;
    // --- end of adornments ---

    QMap<QString, TXResourceInstance> resources;
    int resourcesTechnique = 0; // 0 from children, 1 own

    QMap<QString, QVariant> customData; // key UUID → string or number
    QList<TXReference> references;
    std::optional<TXBaseAction> action;
    bool actionsVisible = true;
    QString jumpUUID;

    bool isDefault() const { return *this == TXFigureMeta(); }
    bool operator==(const TXFigureMeta&) const = default;

    static int clampedPriority(int value) { return qBound(0, value, kTXMaximumPriority); }
    static int clampedRating(int value) { return qBound(0, value, kTXMaximumRating); }
    static int clampedPercentComplete(int value) { return qBound(0, value, kTXMaximumPercentComplete); }
    static int clampedStartDateTechnique(int value) { return qBound(0, value, kTXMaximumStartDateTechnique); }
    static int clampedDueDateTechnique(int value) { return qBound(0, value, kTXMaximumDueDateTechnique); }
    static int clampedDurationUnits(int value) { return qBound<int>(kTXDurationUnitDay, value, kTXDurationUnitYear); }
    static qint32 clampedDuration(qint64 value) { return qint32(qBound(qint64(0), value, qint64(INT32_MAX))); }
    // Dates are kept in UTC; an invalid date means none.
    static QDateTime normalizedDate(const QDateTime& date) { return date.isValid() ? date.toUTC() : QDateTime(); }
    // Custom data holds text or a number; anything else becomes its text, and
    // an empty or null value means "no value".
    static QVariant normalizedCustomDataValue(const QVariant& value);

    // Every field brought into its range (for data read from files).
    void normalize();
};

} // namespace tavlocore
