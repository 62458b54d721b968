/*
 * Copies a file in chunks on a pool thread and delivers the outcome through the main queue. copy()
 * does the file work and watches m_cancelled, while finish() sets the final state and calls the
 * failure handler, so the worker itself touches neither.
 */
#include "canvas/tools/FileDragOutCopy.h"

#include "platform/Localization.h"
#include "platform/RunLoop.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

namespace canvas {

namespace {

// Small enough that a cancelled copy stops at once.
constexpr qint64 kChunkSize = 1024 * 1024;

} // namespace

FileDragOutCopy::FileDragOutCopy(QString destination, State state)
    : m_destination(std::move(destination))
    , m_state(state)
{
}

std::shared_ptr<FileDragOutCopy> FileDragOutCopy::completed(const QString& destination)
{
    return std::make_shared<FileDragOutCopy>(destination, State::Ready);
}

std::shared_ptr<FileDragOutCopy> FileDragOutCopy::start(const QString& source, const QString& destination)
{
    auto copy = std::make_shared<FileDragOutCopy>(destination, State::Copying);
    // The captured pointer keeps the object alive until the worker ends, even if the drag has let
    // go of it.
    QThreadPool::globalInstance()->start([copy, source] { copy->copy(source); });
    return copy;
}

void FileDragOutCopy::noteAskedBeforeReady() const
{
    if (m_state == State::Copying && m_onNotReady)
        m_onNotReady();
}

// Worker thread.
void FileDragOutCopy::copy(const QString& source)
{
    QString error;
    QFile in(source);
    QFile out(m_destination);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
    } else if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = out.errorString();
    } else {
        QByteArray chunk;
        while (error.isEmpty() && !m_cancelled) {
            chunk = in.read(kChunkSize);
            // An empty chunk means the end or a read error, and only in.error() tells them apart.
            // A file of 2.5 MiB gives two full chunks, a half one and then an empty one; an empty
            // file gives an empty copy.
            if (chunk.isEmpty()) {
                if (in.error() != QFileDevice::NoError)
                    error = in.errorString();
                break;
            }
            if (out.write(chunk) != chunk.size())
                error = out.errorString();
        }
        // Flushed here so that a late write error still counts as a failure.
        if (error.isEmpty() && !m_cancelled && !out.flush())
            error = out.errorString();
        out.close();
        if (error.isEmpty() && !m_cancelled) {
            out.setPermissions(in.permissions());
            // The time is set after all writing, which would change it again. ReadWrite does not
            // truncate the file. If it cannot be reopened, the copy still counts as good and keeps
            // its own time.
            if (out.open(QIODevice::ReadWrite)) {
                out.setFileTime(QFileInfo(in).lastModified(), QFileDevice::FileModificationTime);
                out.close();
            }
        }
    }
    // Cancelling wins over the result so far, so even a complete copy is removed.
    if (m_cancelled) {
        error = platform::localizedString("The copy was cancelled.");
    }
    if (!error.isEmpty())
        QFile::remove(m_destination);
    // Weak, so a waiting result does not prolong the object's life; if nobody holds the copy any
    // more, the result is dropped.
    std::weak_ptr<FileDragOutCopy> weak = weak_from_this();
    platform::RunLoop::main().performOnMainQueue([weak, error] {
        if (const auto self = weak.lock())
            self->finish(error);
    });
}

void FileDragOutCopy::finish(const QString& error)
{
    if (error.isEmpty()) {
        m_state = State::Ready;
        return;
    }
    m_state = State::Failed;
    m_error = error;
    // A cancelled copy also ends as Failed, but without a message.
    if (!m_cancelled && m_onFailure)
        m_onFailure(error);
}

} // namespace canvas
