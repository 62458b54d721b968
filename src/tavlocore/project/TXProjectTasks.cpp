// The project's work schedule and its task figures.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProjectFiles.h"
#include "tavlocore/tasks/TXProxyFigure.h"

namespace tavlocore {

using namespace projectfiles;

namespace {

constexpr qint64 kMinutesPerDay = 24 * 60;

// Minutes since midnight, with seconds dropped: 09:30 becomes 9 * 60 + 30 = 570. An invalid time
// becomes an invalid value, which timeOfMinutes answers with its fallback.
QVariant storedMinutes(const QTime& time)
{
    return time.isValid() ? QVariant(qint64(time.hour() * 60 + time.minute())) : QVariant();
}

QTime timeOfMinutes(const QVariant& value, const QTime& fallback)
{
    // The type must match exactly what storedMinutes writes, a qint64; a number held as another
    // type gives the fallback. The range is 0 to 1439, so 1439 reads as 23:59 and 1440 is refused.
    if (value.typeId() != QMetaType::LongLong || value.toLongLong() < 0 || value.toLongLong() >= kMinutesPerDay)
        return fallback;
    return QTime(int(value.toLongLong() / 60), int(value.toLongLong() % 60));
}

QVariant storedDays(const QList<int>& days)
{
    QVariantList list;
    for (const int day : TXWorkSchedule::normalizedWorkDays(days))
        list.append(qint64(day));
    return list;
}

// Visits a figure before its children and goes down through all levels of nesting.
void forEachFigure(const TXFigureList& figures, const std::function<void(const TXBaseFigure&)>& visit)
{
    for (const auto& figure : figures) {
        visit(*figure);
        if (const TXFigureList children = figure->childFigures(); !children.empty())
            forEachFigure(children, visit);
    }
}

} // namespace

// Writes into m_settings directly, where the setters below go through setSettingWithUndo.
void TXProject::adoptGlobalWorkSchedule()
{
    const TXWorkSchedule global = TXWorkSchedule::fromPreferences();
    m_settings.insert(kSettingWorkDays, storedDays(global.workDays));
    m_settings.insert(kSettingWorkStartTime, storedMinutes(global.workStartTime));
    m_settings.insert(kSettingWorkEndTime, storedMinutes(global.workEndTime));
}

TXWorkSchedule TXProject::workSchedule() const
{
    // Packages from before the schedule was kept follow the global one.
    const TXWorkSchedule global = TXWorkSchedule::fromPreferences();
    TXWorkSchedule schedule;
    const QVariant days = setting(kSettingWorkDays);
    // An empty stored list is still a list and does not bring in the global days. Days, start and
    // end each fall back on their own, so a schedule can mix project and global values.
    if (days.typeId() == QMetaType::QVariantList) {
        QList<int> list;
        for (const QVariant& day : days.toList())
            list.append(int(day.toLongLong()));
        schedule.workDays = TXWorkSchedule::normalizedWorkDays(list);
    } else {
        schedule.workDays = global.workDays;
    }
    schedule.workStartTime = timeOfMinutes(setting(kSettingWorkStartTime), global.workStartTime);
    schedule.workEndTime = timeOfMinutes(setting(kSettingWorkEndTime), global.workEndTime);
    return schedule;
}

void TXProject::setWorkDays(const QList<int>& days)
{
    setSettingWithUndo(kSettingWorkDays, storedDays(days));
}

void TXProject::setWorkStartTime(const QTime& time)
{
    // An invalid time is ignored, since storedMinutes would turn it into an invalid value and the
    // old time would be lost.
    if (time.isValid())
        setSettingWithUndo(kSettingWorkStartTime, storedMinutes(time));
}

void TXProject::setWorkEndTime(const QTime& time)
{
    if (time.isValid())
        setSettingWithUndo(kSettingWorkEndTime, storedMinutes(time));
}

QList<TXProxyFigure> TXProject::interestingProxyFigures()
{
    QList<TXProxyFigure> figures;
    if (m_closed)
        return figures;
    // Starts from a copy of the kept entries, which covers idea spaces whose drawings are not
    // loaded; the loaded ones then replace theirs with what their figures say now.
    QHash<QString, QVariantList> entries = m_interestingFigures;
    for (const auto& drawing : m_organizer->loadedDrawings()) {
        QVariantList current;
        const QString assetUUID = drawing->assetUUID();
        forEachFigure(drawing->figures(), [&](const TXBaseFigure& figure) {
            if (TXProxyFigure::isInterestingFigure(figure))
                current.append(TXProxyFigure::propertyListForFigureInIdeaSpace(figure, assetUUID, *this));
        });
        // Inserted even when empty, so that kept entries of a loaded drawing go away once it has
        // no interesting figures left.
        entries.insert(assetUUID, current);
    }
    QStringList assets = entries.keys();
    // The keys of a QHash come in no fixed order; sorting gives the same sequence on each call.
    assets.sort();
    for (const QString& asset : assets) {
        // Entries can outlast their idea space, so those whose asset the library does not know are
        // passed over.
        if (!m_library->assetWithUUID(asset))
            continue;
        for (const QVariant& entry : entries.value(asset)) {
            if (const std::optional<TXProxyFigure> figure =
                    TXProxyFigure::proxyFigureWithPropertyList(entry, m_location, m_uuid))
                figures.append(*figure);
        }
    }
    return figures;
}

} // namespace tavlocore
