#include "platform/ActionDispatch.h"

#include "platform/MethodLookup.h"
#include "platform/Responder.h"

#include <QMetaMethod>
#include <QObject>
#include <QSet>

namespace platform {

namespace {

bool isIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

} // namespace

QString actionName(const QString& action)
{
    QString name = action;
    if (name.endsWith(u':'))
        name.chop(1);
    return isIdentifier(name) ? name : QString();
}

bool respondsToAction(const QObject* object, const QString& action)
{
    const QString name = actionName(action);
    return object && !name.isEmpty() && findSingleArgumentMethod(object->metaObject(), name.toLatin1(),
                                                                QMetaType::fromType<QObject*>()).isValid();
}

QObject* targetForAction(const QString& action, QObject* target, QObject* sender)
{
    Q_UNUSED(sender);
    if (actionName(action).isEmpty())
        return nullptr;
    if (target)
        return respondsToAction(target, action) ? target : nullptr;

    QSet<const QObject*> visited;
    for (QObject* responder = firstResponder(); responder && !visited.contains(responder);
         responder = nextResponder(responder)) {
        if (respondsToAction(responder, action))
            return responder;
        visited.insert(responder);
    }
    return nullptr;
}

bool sendAction(const QString& action, QObject* target, QObject* sender)
{
    QObject* receiver = targetForAction(action, target, sender);
    if (!receiver)
        return false;
    const QMetaMethod method = findSingleArgumentMethod(receiver->metaObject(), actionName(action).toLatin1(),
                                                        QMetaType::fromType<QObject*>());
    return method.invoke(receiver, Qt::DirectConnection, Q_ARG(QObject*, sender));
}

} // namespace platform
