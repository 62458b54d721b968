/*
 * Builds a project's task list from its summary file alone, and sorts dates into the colours task
 * lists use. A fault in the file as a whole gives null, while a single entry that yields no figure
 * is passed over and the rest are kept. The date functions form a chain: the colour comes from the
 * index, and the index from comparing the date with the current time.
 */
#include "tavlocore/tasks/TXProxyProject.h"

#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/project/TXProjectFiles.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace tavlocore {

using namespace projectfiles;

std::shared_ptr<TXProxyProject> TXProxyProject::proxyProjectForProjectAtPath(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    // Cleaning drops a trailing slash and resolves "..", so differently written paths to one
    // package give the same project path.
    const QString package = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(package + QLatin1Char('/') + kTXPackageProjectProxyName);
    // Like every file of a package, the summary is refused through a link.
    if (!info.isFile() || info.isSymLink() || info.size() > kMaximumSummarySize)
        return nullptr;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // It may have grown since it was looked at.
    const QByteArray data = file.read(kMaximumSummarySize + 1);
    // One byte more than the limit was asked for, so a longer file shows here instead of being
    // parsed cut off.
    if (data.size() > kMaximumSummarySize || file.error() != QFileDevice::NoError)
        return nullptr;
    const QVariant plist = platform::propertyListFromData(data);
    if (plist.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap summary = plist.toMap();
    if (summary.value(kProxyPasswordProtected).toBool())
        return nullptr;
    const QVariant figures = summary.value(kProxyInterestingFigures);
    // A summary without the list is accepted and gives a project with no figures; a value of
    // another type refuses the file.
    if (figures.isValid() && figures.typeId() != QMetaType::QVariantList)
        return nullptr;
    auto project = std::make_shared<TXProxyProject>();
    project->m_projectPath = package;
    const QUuid uuid = QUuid::fromString(summary.value(kProxyProjectUUID).toString());
    // An unreadable UUID leaves the project's empty but does not stop the figures from loading.
    if (!uuid.isNull())
        project->m_projectUUID = uuid.toString(QUuid::WithoutBraces).toUpper();
    const QVariantList entries = figures.toList();
    project->m_figures.reserve(std::min<qsizetype>(entries.size(), kMaximumFigures));
    for (const QVariant& entry : entries) {
        // Accepted figures are counted, so skipped entries do not use up the limit.
        if (project->m_figures.size() == kMaximumFigures)
            break;
        if (std::optional<TXProxyFigure> figure =
                TXProxyFigure::proxyFigureWithPropertyList(entry, package, project->m_projectUUID))
            project->m_figures.append(std::move(*figure));
    }
    return project;
}

QList<QColor> TXProxyProject::statusColors()
{
    return {QColor(0xff, 0x30, 0x00), QColor(0xfc, 0x58, 0xb5), QColor(0x9b, 0x00, 0xc2),
            QColor(0xff, 0xc6, 0x00), QColor(0x00, 0x6c, 0xe6), QColor(0x00, 0xba, 0x00)};
}

int TXProxyProject::statusColorIndexForDateRelativeTo(const QDateTime& date, const QDateTime& now)
{
    if (!date.isValid())
        return 5;
    // Calendar days count, not spans of 24 hours: from 23:30 to 00:30 the next morning is one day,
    // index 2.
    const qint64 days = now.toLocalTime().date().daysTo(date.toLocalTime().date());
    if (days < 0)
        return 0;
    if (days == 0)
        return 1;
    if (days == 1)
        return 2;
    if (days <= 7)
        return 3;
    return 4;
}

int TXProxyProject::statusColorIndexForDate(const QDateTime& date)
{
    return statusColorIndexForDateRelativeTo(date, QDateTime::currentDateTime());
}

QColor TXProxyProject::statusColorForDate(const QDateTime& date)
{
    return statusColors().value(statusColorIndexForDate(date));
}

} // namespace tavlocore
