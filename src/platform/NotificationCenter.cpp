/*
 * Delivers named notifications to registered handlers, directly on the posting thread and in order
 * of registration. Adding and removing change one list under a mutex, while post works on a copy
 * of it, so handlers run without the lock and may add, remove or post themselves. Registrations
 * are shared between the list and such copies, and a flag on each tells a running post that it has
 * been removed. A registration made with a QObject also goes when that object is destroyed.
 */
#include "platform/NotificationCenter.h"

#include <QObject>

#include <algorithm>
#include <atomic>

namespace platform {

// An empty name or a null object is a wildcard that matches any notification. The observer pointer
// is only compared, to find registrations for removal.
struct NotificationCenter::Registration {
    ObserverToken token = 0;
    const void* observer = nullptr;
    QString name;
    const void* object = nullptr;
    NotificationHandler handler;
    // Atomic because post reads it without holding the mutex.
    std::atomic<bool> removed = false;
    QMetaObject::Connection contextConnection;
};

NotificationCenter::NotificationCenter() = default;

NotificationCenter::~NotificationCenter()
{
    // The destroyed connections capture this center, so they must not outlive it.
    for (const auto& registration : m_registrations)
        QObject::disconnect(registration->contextConnection);
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

ObserverToken NotificationCenter::addObserver(const void* observer, const QString& name, const void* object,
                                              NotificationHandler handler)
{
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->name = name;
    registration->object = object;
    registration->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    // Token and list position are given under the same lock, so list order is token order. Tokens
    // are not reused after a removal.
    registration->token = m_nextToken++;
    m_registrations.push_back(registration);
    return registration->token;
}

ObserverToken NotificationCenter::addObserver(QObject* context, const QString& name, const void* object,
                                              NotificationHandler handler)
{
    const ObserverToken token = addObserver(static_cast<const void*>(context), name, object, std::move(handler));
    if (context) {
        // The connection removes this one registration by its token, so others made with the same
        // context each need their own.
        auto connection = QObject::connect(context, &QObject::destroyed, [this, token] { removeObserverToken(token); });
        std::lock_guard lock(m_mutex);
        // The lock was released after the registration was added, so it is looked up again by
        // token; if it has been removed meanwhile, nothing is stored.
        for (const auto& registration : m_registrations)
            if (registration->token == token)
                registration->contextConnection = connection;
    }
    return token;
}

void NotificationCenter::removeIf(const std::function<bool(const Registration&)>& predicate)
{
    std::vector<RegistrationPointer> removedRegistrations;
    {
        std::lock_guard lock(m_mutex);
        // A stable partition keeps the remaining registrations in their order, which is the order
        // post calls them in.
        auto firstRemoved = std::stable_partition(m_registrations.begin(), m_registrations.end(),
                                                  [&](const RegistrationPointer& r) { return !predicate(*r); });
        removedRegistrations.assign(firstRemoved, m_registrations.end());
        m_registrations.erase(firstRemoved, m_registrations.end());
    }
    // The removed entries are held here, so they and their handlers are destroyed after the lock
    // is released, and a destructor that calls back into the center does not meet a held mutex.
    for (const auto& registration : removedRegistrations) {
        registration->removed = true;
        QObject::disconnect(registration->contextConnection);
    }
}

void NotificationCenter::removeObserver(const void* observer)
{
    removeIf([observer](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const QString& name, const void* object)
{
    removeIf([&](const Registration& r) {
        // An empty name or null object widens the removal. With an empty name and an object, the
        // observer's registrations for that object go, whatever their name; registrations made for
        // any object stay.
        return r.observer == observer && (name.isEmpty() || r.name == name) && (!object || r.object == object);
    });
}

void NotificationCenter::removeObserverToken(ObserverToken token)
{
    removeIf([token](const Registration& r) { return r.token == token; });
}

std::vector<NotificationCenter::RegistrationPointer> NotificationCenter::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_registrations;
}

void NotificationCenter::post(const Notification& notification)
{
    // The snapshot keeps every registration alive through the post even when
    // a handler removes it; the removed flag stops later calls.
    const auto registrations = snapshot();
    for (const auto& registration : registrations) {
        // Checked just before each call, so when the first handler removes the second observer,
        // the second is skipped in this same post. One added during the post is not in the copy
        // and first hears the next.
        if (registration->removed)
            continue;
        if (!registration->name.isEmpty() && registration->name != notification.name)
            continue;
        // A registration for a certain object does not hear a notification posted with a null
        // object.
        if (registration->object && registration->object != notification.object)
            continue;
        registration->handler(notification);
    }
}

void NotificationCenter::postNotificationName(const QString& name, const void* object, const QVariantMap& userInfo)
{
    post(Notification{name, object, userInfo});
}

bool NotificationCenter::hasObservers(const QString& name) const
{
    std::lock_guard lock(m_mutex);
    // The object is not considered, so true means that someone listens for the name, though
    // perhaps for another object's notifications.
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [&](const RegistrationPointer& r) { return r->name.isEmpty() || r->name == name; });
}

} // namespace platform
