#include "platform/MouseRelease.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace platform {

namespace {

// Watches the application's events, as a child of the waiting owner.
class MouseReleaseWaiter : public QObject {
public:
    MouseReleaseWaiter(QObject* owner, std::function<void()> work)
        : QObject(owner)
        , m_work(std::move(work))
    {
        setObjectName(QStringLiteral("MouseReleaseWaiter"));
        QCoreApplication::instance()->installEventFilter(this);
    }

    void setWork(std::function<void()> work) { m_work = std::move(work); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_work) {
            QCoreApplication::instance()->removeEventFilter(this);
            const std::function<void()> work = std::move(m_work);
            m_work = nullptr;
            // A new wait, even from the work itself, starts afresh.
            setObjectName(QString());
            deleteLater();
            work();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};

MouseReleaseWaiter* waiterOf(QObject* owner)
{
    for (QObject* child : owner->children())
        if (auto* waiter = dynamic_cast<MouseReleaseWaiter*>(child); waiter && !waiter->objectName().isEmpty())
            return waiter;
    return nullptr;
}

} // namespace

void performAfterMouseRelease(QObject* owner, std::function<void()> work)
{
    if (!owner || !QCoreApplication::instance())
        return;
    if (MouseReleaseWaiter* waiter = waiterOf(owner)) {
        waiter->setWork(std::move(work));
        return;
    }
    new MouseReleaseWaiter(owner, std::move(work));
}

void cancelPerformAfterMouseRelease(QObject* owner)
{
    if (!owner)
        return;
    if (MouseReleaseWaiter* waiter = waiterOf(owner)) {
        QCoreApplication::instance()->removeEventFilter(waiter);
        // Already run and on its way out, or not: either way it does nothing more.
        waiter->setWork(nullptr);
        waiter->setObjectName(QString());
        waiter->deleteLater();
    }
}

} // namespace platform
