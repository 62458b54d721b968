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
        // A class that declares the method with the argument's class only
        // forward-declared gets no meta type for it; its name still tells.
        const QMetaType parameter = method.parameterMetaType(0);
        if (parameter == argument || (!parameter.isValid() && method.parameterTypeName(0) == argument.name()))
            return method;
    }
    return {};
}

} // namespace platform
