/*
 * Sends log lines to a replaceable sink, or to qInfo while none is set, under one mutex.
 */
#include "platform/Log.h"

#include <QDebug>

#include <mutex>

namespace platform {

namespace {
std::mutex g_sinkMutex;
LogSink g_sink;
} // namespace

void logLine(const QString& tag, const QString& message)
{
    const QString line = tag.isEmpty() ? message : QStringLiteral("[%1] %2").arg(tag, message);
    // The sink runs with the mutex held, so it must not log or replace the sink itself.
    std::lock_guard lock(g_sinkMutex);
    if (g_sink)
        g_sink(line);
    else
        qInfo().noquote() << line;
}

void setLogSink(LogSink sink)
{
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

} // namespace platform
