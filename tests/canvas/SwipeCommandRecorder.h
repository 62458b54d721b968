#pragma once

#include <QObject>
#include <QStringList>

// The project window as far as swipes reach it: the history and organizer
// steps it is sent, in order.
class SwipeCommandRecorder : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void goBackwardInHistory(QObject*) { commands.append(QStringLiteral("goBackwardInHistory:")); }
    Q_INVOKABLE void goForwardInHistory(QObject*) { commands.append(QStringLiteral("goForwardInHistory:")); }
    Q_INVOKABLE void selectPreviousOrganizerItem(QObject*)
    {
        commands.append(QStringLiteral("selectPreviousOrganizerItem:"));
    }
    Q_INVOKABLE void selectNextOrganizerItem(QObject*) { commands.append(QStringLiteral("selectNextOrganizerItem:")); }

    QStringList commands;
};
