#pragma once

#include <QObject>
#include <QTimer>

namespace automation {

inline const QString kProjectDocumentClosingNotification = QStringLiteral("ProjectDocumentClosing");

// Writes the data files the desktop widgets read.
class WidgetDataManager : public QObject {
    Q_OBJECT
public:
    static WidgetDataManager& sharedManager();

    // Follows closing projects, starts the periodic refresh and refreshes once.
    void start();
    void refreshAllWidgetData();

    bool isStarted() const { return m_started; }
    int refreshCount() const { return m_refreshCount; }
    const QTimer& refreshTimer() const { return m_timer; }

private:
    WidgetDataManager() = default;

    QTimer m_timer;
    bool m_started = false;
    int m_refreshCount = 0;
};

} // namespace automation
