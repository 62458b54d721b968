#include "platform/MethodLookup.h"

#include <QMetaObject>

namespace platform {

QMetaMethod findSingleArgumentMethod(const QMetaObject* metaObject, const QByteArray& name, QMetaType argument)
{
    if (!metaObject || name.isEmpty())
        return {};
    for (int i = metaObject->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = metaObject->method(i);
        if (method.methodType() == QMetaMethod::Signal || method.access() != QMetaMethod::Public)
            continue;
        if (method.parameterCount() != 1 || method.name() != name)
            continue;
        if (method.parameterMetaType(0) == argument)
            return method;
    }
    return {};
}

} // namespace platform
