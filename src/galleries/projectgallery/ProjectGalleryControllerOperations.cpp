// The commands on the grid's selected items, the drop sound and the
// subtitles of open-mode items.
#include "galleries/projectgallery/ProjectGalleryController.h"

#include "hvcore/DateHelpers.h"
#include "hvcore/HVRelativeDateFormatter.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"

namespace galleries {

using platform::localizedString;

namespace {

enum SubtitleBy : quint64 { SubtitleNone = 0, SubtitleLastModified = 1, SubtitleDateCreated = 2, SubtitleStatus = 3 };

QString withDays(const char* english, qint64 days)
{
    return localizedString(english).replace(QStringLiteral("%d"), QString::number(days));
}

} // namespace

// Subtitles

QString ProjectGalleryController::projectDescriptionOfStartDate(const QDateTime& date, const platform::Clock* clock)
{
    const qint64 days = hvcore::daysFromToday(date, clock);
    if (days <= -2)
        return withDays("Task started %d days ago!", -days);
    if (days == -1)
        return localizedString("Task started yesterday!");
    if (days == 0)
        return localizedString("Task will start today!");
    if (days == 1)
        return localizedString("Task will start tomorrow!");
    return withDays("Task will start in %d days", days);
}

QString ProjectGalleryController::projectDescriptionOfDueDate(const QDateTime& date, const platform::Clock* clock)
{
    const qint64 days = hvcore::daysFromToday(date, clock);
    if (days <= -2)
        return withDays("Task was due %d days ago!", -days);
    if (days == -1)
        return localizedString("Task was due yesterday!");
    if (days == 0)
        return localizedString("Task is due today!");
    if (days == 1)
        return localizedString("Task is due tomorrow!");
    return withDays("Task is due in %d days", days);
}

QString ProjectGalleryController::statusDescription(const QDateTime& startDate, const QDateTime& dueDate,
                                                     int percentComplete, const platform::Clock* clock)
{
    if (startDate.isValid() && dueDate.isValid()) {
        // Equal dates give the due description, as a later start does.
        if (dueDate > startDate && percentComplete == 0)
            return projectDescriptionOfStartDate(startDate, clock);
        return projectDescriptionOfDueDate(dueDate, clock);
    }
    if (startDate.isValid())
        return projectDescriptionOfStartDate(startDate, clock);
    if (dueDate.isValid())
        return projectDescriptionOfDueDate(dueDate, clock);
    return QString();
}

QString ProjectGalleryController::subTitleForProjectURL(const QUrl& url) const
{
    const quint64 by = subtitleGalleryBy();
    if (by == SubtitleNone)
        return QString(QLatin1String(""));
    if (url.isEmpty() || !url.isLocalFile())
        return localizedString("Unable to find project");
    if (by == SubtitleStatus) {
        // The task summaries are not read yet.
        return QString(QLatin1String(""));
    }
    QDateTime created;
    QDateTime modified;
    if (!platform::FileSystem::fileTimes(url.toLocalFile(), &created, &modified))
        return QString(QLatin1String(""));
    hvcore::HVRelativeDateFormatter formatter(hvcore::HVRelativeDateFormatter::Style::Short,
                                              hvcore::HVRelativeDateFormatter::Style::Short);
    formatter.setClock(m_subtitleClock);
    return formatter.stringFromDate(by == SubtitleDateCreated ? created : modified);
}

} // namespace galleries
