#pragma once

#include <QObject>

namespace controls {

// An input event handed on as the sender of an action, so that the action
// can tell a step of the wheel or of a pinch from a menu choice. It lives
// only for the call.
class EventSender : public QObject {
    Q_OBJECT
public:
    enum class Type {
        ScrollWheel,
        Magnify,
    };

    explicit EventSender(Type type, double magnification = 0.0)
        : m_type(type)
        , m_magnification(magnification)
    {
    }

    Type type() const { return m_type; }
    bool isMagnify() const { return m_type == Type::Magnify; }
    // A pinch's change of scale: 0.1 asks for a tenth more, -0.1 a tenth less.
    double magnification() const { return m_magnification; }

private:
    Type m_type;
    double m_magnification;
};

} // namespace controls
