#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace project {

class EmbeddedGalleryController;
class EmbeddedGalleryControllerDelegate;

// Gallery pages made by class name, so that a host in a lower layer can show
// pages that upper layers provide. Main thread only.
using EmbeddedGalleryControllerFactory =
    std::function<EmbeddedGalleryController*(EmbeddedGalleryControllerDelegate* delegate, QObject* parent)>;

// A second registration of a name replaces the first.
void registerEmbeddedGalleryControllerClass(const QString& className, EmbeddedGalleryControllerFactory factory);
void unregisterEmbeddedGalleryControllerClass(const QString& className);
bool isEmbeddedGalleryControllerClassRegistered(const QString& className);
QStringList registeredEmbeddedGalleryControllerClassNames();
// None for a name nobody registered.
EmbeddedGalleryController* embeddedGalleryControllerWithClassName(const QString& className,
                                                                 EmbeddedGalleryControllerDelegate* delegate,
                                                                 QObject* parent = nullptr);

} // namespace project
