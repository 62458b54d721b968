#pragma once

#include <QObject>
#include <QString>

namespace platform {

// A text handed on as the sender of an action, for the actions that take a
// string as well as a menu item. It lives only for the call.
class StringSender : public QObject {
    Q_OBJECT
public:
    explicit StringSender(QString string, QObject* parent = nullptr);
    ~StringSender() override;

    const QString& string() const { return m_string; }

private:
    QString m_string;
};

} // namespace platform
