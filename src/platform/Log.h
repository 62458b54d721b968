#pragma once

#include <QString>

#include <functional>

namespace platform {

// Writes "[Tag] message" to the application log. An empty tag writes the
// message alone.
void logLine(const QString& tag, const QString& message);

// Tests capture log lines through a sink; an empty sink restores the default.
using LogSink = std::function<void(const QString& line)>;
void setLogSink(LogSink sink);

} // namespace platform
