#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

namespace controls {
class Popover;
}

namespace project {

// Tells a popover's controller when the user turns away from its project
// window: another window takes the keys that is neither that window, the
// popover, nor a dialog or menu the popover's work opened.
class ProjectWindowResignObserver : public QObject {
    Q_OBJECT
public:
    explicit ProjectWindowResignObserver(QObject* parent = nullptr) : QObject(parent) {}
    ~ProjectWindowResignObserver() override { stopObserving(); }

    // A second call for the same window keeps the observation it has.
    void startObserving(QWidget* projectWindow, const controls::Popover* popover, std::function<void()> didResign);
    void stopObserving();
    bool isPartOfProjectWindow(const QWindow* window) const;

private:
    QPointer<QWindow> m_observedProjectWindow;
    QPointer<const controls::Popover> m_popover;
    QMetaObject::Connection m_observation;
};

} // namespace project
