#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

namespace platform {

// Classes made by name: each layer registers the classes it has, and a
// host asks for a name that may have none.
template <class Product, class... Arguments>
class ClassRegistry {
public:
    using Factory = std::function<Product*(Arguments...)>;

    // An empty factory removes the class.
    void registerClass(const QString& className, Factory factory)
    {
        if (factory)
            m_factories.insert(className, std::move(factory));
        else
            m_factories.remove(className);
    }

    // None when no such class is registered.
    Product* make(const QString& className, Arguments... arguments) const
    {
        const Factory factory = m_factories.value(className);
        return factory ? factory(std::forward<Arguments>(arguments)...) : nullptr;
    }

private:
    QHash<QString, Factory> m_factories;
};

// The object's class name without its namespace.
inline QString unqualifiedClassName(const QObject& object)
{
    const QString name = QString::fromLatin1(object.metaObject()->className());
    return name.mid(name.lastIndexOf(u':') + 1);
}

} // namespace platform
