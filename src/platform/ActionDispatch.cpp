/*
 * Turns action names into calls of one-argument methods found through Qt's meta-object system. A
 * name is first checked and normalised, then a receiver is chosen: the given target, or else the
 * first object along the responder chain that has such a method. Sending repeats the method lookup
 * on the receiver and calls it directly. The variants without a responder argument start the chain
 * at the current first responder.
 */
#include "platform/ActionDispatch.h"

#include "platform/MethodLookup.h"
#include "platform/Responder.h"

#include <QMetaMethod>
#include <QObject>
#include <QSet>

namespace platform {

namespace {

// Accepts ASCII letters, digits and underscores only, with no digit in front: "a1" passes, "1a"
// does not.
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

bool isKeyword(const QString& name)
{
    // The comparison is case-sensitive, so "delete" is found and "Delete" is not.
    static const QSet<QString> keywords{
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
    return keywords.contains(name);
}

} // namespace

QString actionName(const QString& action)
{
    QString name = action;
    // Removes one colon at most. "export:" becomes "export" and, being a keyword, then "export_";
    // "a:b:" keeps its inner colon and is refused below.
    if (name.endsWith(u':'))
        name.chop(1);
    if (!isIdentifier(name))
        return QString();
    // A selector that is a C++ keyword ("delete:") names the method with an
    // underscore after it (delete_).
    if (isKeyword(name))
        name += u'_';
    return name;
}

bool respondsToAction(const QObject* object, const QString& action)
{
    const QString name = actionName(action);
    // A null object or a refused name gives false before the meta-object is touched.
    return object && !name.isEmpty() && findSingleArgumentMethod(object->metaObject(), name.toLatin1(),
                                                                QMetaType::fromType<QObject*>()).isValid();
}

QObject* targetForAction(const QString& action, QObject* target, QObject* sender)
{
    // The sender has no influence on which object is chosen.
    Q_UNUSED(sender);
    return targetForActionFromResponder(action, target, firstResponder());
}

bool sendAction(const QString& action, QObject* target, QObject* sender)
{
    return sendActionFromResponder(action, target, sender, firstResponder());
}

QObject* targetForActionFromResponder(const QString& action, QObject* target, QObject* responder)
{
    if (actionName(action).isEmpty())
        return nullptr;
    // A given target settles the matter: if it lacks the method, the chain is not searched in its
    // place.
    if (target)
        return respondsToAction(target, action) ? target : nullptr;

    // Remembers the objects already asked, so a chain that leads back into itself ends the search
    // instead of looping forever.
    QSet<const QObject*> visited;
    for (; responder && !visited.contains(responder); responder = nextResponder(responder)) {
        if (respondsToAction(responder, action))
            return responder;
        visited.insert(responder);
    }
    return nullptr;
}

namespace {

ActionObserver& actionObserver()
{
    // Empty until an observer is set, and an empty one is skipped when sending.
    static ActionObserver observer;
    return observer;
}

} // namespace

void setActionObserver(ActionObserver observer)
{
    actionObserver() = std::move(observer);
}

bool sendActionFromResponder(const QString& action, QObject* target, QObject* sender, QObject* responder)
{
    QObject* receiver = targetForActionFromResponder(action, target, responder);
    // Told before the action runs, and also when no receiver was found.
    if (const ActionObserver& observer = actionObserver())
        observer(action, sender, receiver);
    if (!receiver)
        return false;
    // Uses the same name and argument type as the search for the receiver, so it finds the method
    // that qualified it.
    const QMetaMethod method = findSingleArgumentMethod(receiver->metaObject(), actionName(action).toLatin1(),
                                                        QMetaType::fromType<QObject*>());
    // Runs the method in the calling thread before returning. The result tells whether the call
    // was made, not whether the action achieved anything.
    return method.invoke(receiver, Qt::DirectConnection, Q_ARG(QObject*, sender));
}

} // namespace platform
