#include "automation/WidgetDataManager.h"

#include "platform/NotificationCenter.h"

namespace automation {

namespace {
// Refreshed every five minutes; a coarse timer gives the minute of leeway.
constexpr int kRefreshIntervalMilliseconds = 300 * 1000;
} // namespace

WidgetDataManager& WidgetDataManager::sharedManager()
{
    static WidgetDataManager* manager = new WidgetDataManager;
    return *manager;
}

void WidgetDataManager::start()
{
    if (m_started)
        return;
    m_started = true;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kProjectDocumentClosingNotification, nullptr,
        [this](const platform::Notification&) { refreshAllWidgetData(); });
    m_timer.setTimerType(Qt::CoarseTimer);
    m_timer.setInterval(kRefreshIntervalMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &WidgetDataManager::refreshAllWidgetData);
    m_timer.start();
    refreshAllWidgetData();
}

void WidgetDataManager::refreshAllWidgetData()
{
    // No widget data files are written yet; the count shows the refreshes.
    ++m_refreshCount;
}

} // namespace automation
