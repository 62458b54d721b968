#pragma once

#include "tavlocore/tasks/TXProxyFigure.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace tavlocore {

// A saved project's tasks, read from its summary alone ("Project Proxy.plist")
// without opening the project: safe on any thread.
class TXProxyProject {
public:
    // Summaries larger than this are not read.
    static constexpr qint64 kMaximumSummarySize = 16 * 1024 * 1024;
    static constexpr qsizetype kMaximumFigures = 100000;

    // Null when the package has no readable summary or is password
    // protected (its summary then tells nothing).
    static std::shared_ptr<TXProxyProject> proxyProjectForProjectAtPath(const QString& path);

    QString projectPath() const { return m_projectPath; }
    QString projectUUID() const { return m_projectUUID; }
    QList<TXProxyFigure> interestingProxyFigures() const { return m_figures; }

    // The six task status colours, and the one a date gets: 0 past, 1 today,
    // 2 tomorrow, 3 within a week, 4 later, 5 no date. Days are counted in
    // the local time zone.
    static QList<QColor> statusColors();
    static int statusColorIndexForDate(const QDateTime& date);
    static int statusColorIndexForDateRelativeTo(const QDateTime& date, const QDateTime& now);
    static QColor statusColorForDate(const QDateTime& date);

private:
    QString m_projectPath;
    QString m_projectUUID;
    QList<TXProxyFigure> m_figures;
};

} // namespace tavlocore
