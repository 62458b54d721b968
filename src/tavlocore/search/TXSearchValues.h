#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tavlocore {

// What grouping and sorting read of one result, whatever it is: a figure
// found by a query, an organizer item, or a proxy figure of a task list.
struct TXSearchValues {
    QString title;
    // The "kind=" name.
    QString kind;
    // Section and idea space, as the organizer names them: "Work › Roadmap".
    QString organizerPath;
    // Position in organizer order.
    qint64 organizerOrder = 0;
    QString projectName;
    QDateTime startDate;
    QDateTime dueDate;
    QDateTime doneDate;
    QDateTime addedDate;
    QDateTime modifiedDate;
    int rating = 0;
    int priority = 0;
    int percentComplete = 0;
    QStringList tagUUIDs;
    QStringList resourceUUIDs;
    // Resource names where no UUIDs are known (proxy figures).
    QStringList resourceNames;
    // Text relevance: higher first.
    double relevance = 0;
};

} // namespace tavlocore
