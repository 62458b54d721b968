#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;

namespace platform {

// A posted notification. `object` identifies the poster for filtering; it is
// compared by address only and may point to any type.
struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;

    template <typename T>
    T* objectAs() const
    {
        return static_cast<T*>(const_cast<void*>(object));
    }
};

using NotificationHandler = std::function<void(const Notification&)>;
using ObserverToken = quint64;

// Synchronous notification centre: a post calls every matching observer, in
// the order they registered, before it returns. Observers may add or remove
// observers (themselves included) while a post is running: a removed observer
// is not called again, an added one only by later posts.
class NotificationCenter {
public:
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // An empty name matches every name; a null object matches every poster.
    ObserverToken addObserver(const void* observer, const QString& name, const void* object,
                              NotificationHandler handler);
    // As above, and the registration ends by itself when `context` is destroyed.
    ObserverToken addObserver(QObject* context, const QString& name, const void* object,
                              NotificationHandler handler);

    void removeObserver(const void* observer);
    // Removes the observer's registrations that match: an empty name or a null
    // object here match any registration.
    void removeObserver(const void* observer, const QString& name, const void* object);
    void removeObserverToken(ObserverToken token);

    void post(const Notification& notification);
    void postNotificationName(const QString& name, const void* object = nullptr,
                              const QVariantMap& userInfo = {});

    bool hasObservers(const QString& name) const;

private:
    struct Registration;
    using RegistrationPointer = std::shared_ptr<Registration>;

    std::vector<RegistrationPointer> snapshot() const;
    void removeIf(const std::function<bool(const Registration&)>& predicate);

    mutable std::recursive_mutex m_mutex;
    std::vector<RegistrationPointer> m_registrations;
    ObserverToken m_nextToken = 1;
};

} // namespace platform
