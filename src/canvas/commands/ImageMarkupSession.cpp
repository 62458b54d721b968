/*
 * Follows an editor's copy of a picture and reports each changed save as a freshly encoded file.
 * Signals from the file and folder watches restart a delay, after which readBackIfChanged compares
 * size and time with the last ones seen and sends readAndWrite to a worker thread. readingFinished
 * hands the result to the handler on the session's own thread. One read runs at a time, and saves
 * that arrive during it are gathered into a single further check.
 */
#include "canvas/commands/ImageMarkupSession.h"

#include "canvas/commands/ImageFileReading.h"

#include "platform/FileSystem.h"
#include "platform/RunLoop.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace canvas {

namespace {

// Editors write a save in several steps (truncate, write, rename); the copy
// is read once it has been still for this long.
constexpr double kSettleSeconds = 0.5;

bool isJPEGFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// Runs on a worker thread and so works only on its arguments, without touching the session.
MarkedUpPicture readAndWrite(const QString& copy, const QString& folder, const QString& folderError)
{
    MarkedUpPicture result;
    const QImage image = readImageFile(copy);
    if (image.isNull()) {
        result.outcome = MarkedUpPicture::Outcome::Unreadable;
        return result;
    }
    // Set in advance, so that each early return below reports a failed write; only the end of the
    // function turns it into Written.
    result.outcome = MarkedUpPicture::Outcome::WriteFailed;
    if (folder.isEmpty()) {
        result.error = folderError;
        return result;
    }
    // Written again in the figure's own format, whatever the editor chose.
    const bool jpeg = isJPEGFile(copy);
    // Encoding goes to memory first, so a picture that cannot be encoded leaves no partial file in
    // the folder.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(80);
    if (!writer.write(image)) {
        result.error = writer.errorString();
        return result;
    }
    // Keeping the copy's name keeps suffix and encoding in step: "cat.jpg" is written as JPEG even
    // if the editor stored PNG data in it.
    const QString path = folder + QLatin1Char('/') + QFileInfo(copy).fileName();
    QFile out(path);
    // A short write counts as a failure, and the explicit flush brings out errors such as a full
    // disk here, where they can still be reported, rather than in the destructor.
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush()) {
        result.error = out.errorString();
        return result;
    }
    result.outcome = MarkedUpPicture::Outcome::Written;
    result.path = path;
    return result;
}

} // namespace

ImageMarkupSession* ImageMarkupSession::startWithCopyOf(const QString& original, const QString& folder,
                                                        std::shared_ptr<tavlocore::TXAssetFigure> figure,
                                                        QObject* parent, QString* error)
{
    const QString copy = folder + QLatin1Char('/') + QFileInfo(original).fileName();
    if (folder.isEmpty() || !platform::FileSystem::copyItem(original, copy, error))
        return nullptr;
    // The copy is the user's to change, whatever the original allowed.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The parent owns the session, and deleting it ends the watching.
    return new ImageMarkupSession(copy, std::move(figure), parent);
}

// The signature is taken from the fresh copy before watching starts, so making the copy is not
// mistaken for a save.
ImageMarkupSession::ImageMarkupSession(const QString& copy, std::shared_ptr<tavlocore::TXAssetFigure> figure,
                                       QObject* parent)
    : QObject(parent)
    , m_copy(copy)
    , m_figure(figure)
    , m_seen(signatureOf(copy))
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &ImageMarkupSession::copyMayHaveChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &ImageMarkupSession::copyMayHaveChanged);
    connect(&m_reading, &QFutureWatcher<MarkedUpPicture>::finished, this, &ImageMarkupSession::readingFinished);
    watch();
}

ImageMarkupSession::Signature ImageMarkupSession::signatureOf(const QString& path)
{
    const QFileInfo info(path);
    // The default size of -1 marks a missing file; an existing one, even if empty, has a size of 0
    // or more.
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
}

void ImageMarkupSession::watch()
{
    // A file replaced by a rename leaves the watch; the folder's tells when
    // it is back.
    const QString folder = QFileInfo(m_copy).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
    if (QFileInfo::exists(m_copy) && !m_watcher.files().contains(m_copy))
        m_watcher.addPath(m_copy);
}

void ImageMarkupSession::copyMayHaveChanged()
{
    // The watch is renewed before the wait, so that a file put back by a rename is followed again
    // at once.
    watch();
    // Each signal starts the delay anew: signals at 0, 0.2 and 0.4 seconds lead to one check at
    // about 0.9.
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("readBackIfChanged"), kSettleSeconds,
                                                       [this] { readBackIfChanged(); });
}

void ImageMarkupSession::readBackIfChanged()
{
    if (m_reading.isRunning()) {
        m_changedWhileReading = true;
        return;
    }
    const Signature now = signatureOf(m_copy);
    // A vanished copy, or one touched but not changed, gives nothing.
    if (now.size < 0 || now == m_seen)
        return;
    // Stored before the read starts, so a save made during it differs from this signature and is
    // picked up afterwards. A save that proves unreadable is likewise reported only once.
    m_seen = now;
    QString folderError;
    const QString folder = m_resultFolder ? m_resultFolder(&folderError) : QString();
    m_reading.setFuture(QtConcurrent::run(readAndWrite, m_copy, folder, folderError));
}

void ImageMarkupSession::readingFinished()
{
    // Taken as a copy, since a new read may replace the future while the handler is showing an
    // alert.
    const MarkedUpPicture picture = m_reading.result();
    // The handler may ask the user, and the window may close meanwhile.
    const QPointer<ImageMarkupSession> self(this);
    if (m_handler)
        m_handler(picture);
    // `self` must be tested first: if the session was deleted in the handler, reading the member
    // would touch freed memory.
    if (self && m_changedWhileReading) {
        m_changedWhileReading = false;
        readBackIfChanged();
    }
}

} // namespace canvas
