#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// What an alert button shows for its title: a title that begins with one of
// the symbols the alerts use (the folder, warning or trash emoji and a space)
// shows the symbol as an icon we ship, since a desktop without an emoji font
// would draw a missing glyph; any other title stays as it is, without icon.
struct AlertButtonLook {
    QString title;
    QIcon icon;
};
AlertButtonLook alertButtonLookForTitle(const QString& title);

} // namespace platform
