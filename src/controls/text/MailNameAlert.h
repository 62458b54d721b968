#pragma once

#include <QString>

#include <functional>

class QObject;

namespace platform {
struct Notification;
}

namespace controls {

// Asks for the name of something mailed: "Mail" goes on only while the
// field holds text (the "Required" rule), and each edit is told to
// `textDidChange` while `context` lives. The field's text; empty on Cancel.
QString runMailNameAlert(const QString& message, const QString& informativeText, const QString& proposedName,
                         QObject* context, const std::function<void(const platform::Notification&)>& textDidChange);

} // namespace controls
