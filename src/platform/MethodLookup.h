#pragma once

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaType>

namespace platform {

// A public method or slot (never a signal) of that name taking one argument
// of the given type, the most derived class's first. Types are compared as
// meta types, so the spelling in the declaration does not matter; where the
// declaring class saw only a forward declaration, by the type's name.
QMetaMethod findSingleArgumentMethod(const QMetaObject* metaObject, const QByteArray& name, QMetaType argument);

} // namespace platform
