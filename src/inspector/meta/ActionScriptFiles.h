#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace inspector::actionscripts {

// A figure's script is edited as a file outside the program and read back
// from it; nothing here runs it.

// Edited scripts larger than this are not read back.
inline constexpr qint64 kMaximumScriptFileBytes = 1024 * 1024;

// "Script.applescript" holding the source as UTF-8, in a new private
// "TavloXXXXXX" folder of the program's temporary root. Empty, with the
// reason, when it cannot be written.
QUrl writeNewScriptFile(const QString& source, QString* error = nullptr);

// The file's text: UTF-16 when its byte order mark says so, else UTF-8.
// None, with the reason, for a missing or oversized file or bytes that are
// no such text.
std::optional<QString> readScriptFile(const QUrl& file, QString* error = nullptr);

// Hands the file, as a URL, to the desktop's default application for plain
// text; false, with the reason, when there is none or it cannot start.
bool openScriptFileInTextEditor(const QUrl& file, QString* error = nullptr);

} // namespace inspector::actionscripts
