/*
 * Keeps one process-wide map from class name to factory, through which gallery pages are
 * registered, listed and made by name.
 */
#include "project/EmbeddedGalleryControllerClasses.h"

#include <map>

namespace project {

namespace {

std::map<QString, EmbeddedGalleryControllerFactory>& factories()
{
    // Built on the first call, so a registration made from a static initializer in another source
    // file still finds a constructed map.
    static std::map<QString, EmbeddedGalleryControllerFactory> registered;
    return registered;
}

} // namespace

void registerEmbeddedGalleryControllerClass(const QString& className, EmbeddedGalleryControllerFactory factory)
{
    // An empty function is ignored and leaves an earlier entry in place, so every stored factory
    // can be called without a check.
    if (factory)
        factories()[className] = std::move(factory);
}

void unregisterEmbeddedGalleryControllerClass(const QString& className)
{
    factories().erase(className);
}

bool isEmbeddedGalleryControllerClassRegistered(const QString& className)
{
    return factories().count(className) > 0;
}

QStringList registeredEmbeddedGalleryControllerClassNames()
{
    QStringList names;
    // The map iterates in key order, so the names come out sorted, not in order of registration.
    for (const auto& [name, factory] : factories())
        names.append(name);
    return names;
}

EmbeddedGalleryController* embeddedGalleryControllerWithClassName(const QString& className,
                                                                 EmbeddedGalleryControllerDelegate* delegate,
                                                                 QObject* parent)
{
    const auto found = factories().find(className);
    return found == factories().end() ? nullptr : found->second(delegate, parent);
}

} // namespace project
