#pragma once

#include <QObject>
#include <QPointer>

namespace tavlo::test {

// A target that counts the actions it receives and keeps the last sender.
class ActionRecorder : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void takeAction(QObject* sender)
    {
        ++count;
        lastSender = sender;
        if (onAction)
            onAction();
    }

    int count = 0;
    QPointer<QObject> lastSender;
    std::function<void()> onAction;
};

} // namespace tavlo::test
