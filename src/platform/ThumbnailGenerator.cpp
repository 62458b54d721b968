#include "platform/ThumbnailGenerator.h"

#include "platform/PosixFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QThreadPool>

#include <glib.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <mutex>
#include <optional>

namespace platform {

using namespace posix;

namespace {

std::mutex g_sharedMutex;
std::shared_ptr<ThumbnailGenerator> g_shared;

QThreadPool& generationPool()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setObjectName(QStringLiteral("ThumbnailGeneration"));
        made->setMaxThreadCount(4);
        made->setThreadPriority(QThread::LowPriority);
        return made;
    }();
    return *pool;
}

// A regular file opened without following a final link, read whole when it
// is within the bound; nothing otherwise.
std::optional<QByteArray> readRegularFileAt(int dirFd, const QByteArray& name)
{
    UniqueFd fd(::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid())
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0
        || info.st_size > kThumbnailMaximumFileBytes)
        return std::nullopt;
    // One byte more than allowed tells a file that grew since fstat.
    QByteArray data(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    const ssize_t got = readFully(fd.get(), data.data(), size_t(data.size()));
    if (got <= 0 || got > kThumbnailMaximumFileBytes)
        return std::nullopt;
    data.truncate(got);
    return data;
}

quint32 bigEndian32(const char* bytes)
{
    const auto* u = reinterpret_cast<const uchar*>(bytes);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

constexpr qsizetype kMaximumTextBytes = 64 * 1024 - 1;

// Deflate unpacks at most about 1032 bytes per byte, so a bounded chunk
// cannot unpack into gigabytes; a path's URI fits well within it.
constexpr qsizetype kMaximumCompressedTextBytes = 8 * 1024;

// A zlib stream of at most kMaximumTextBytes once inflated; nothing when it
// is damaged or longer.
std::optional<QByteArray> inflated(const QByteArray& stream)
{
    if (stream.isEmpty() || stream.size() > kMaximumCompressedTextBytes)
        return std::nullopt;
    // qUncompress wants the size in front; it grows past a short guess.
    QByteArray framed(4, '\0');
    framed[2] = char((kMaximumTextBytes >> 8) & 0xff);
    framed[3] = char(kMaximumTextBytes & 0xff);
    framed += stream;
    const QByteArray text = qUncompress(framed);
    if (text.isEmpty() || text.size() > kMaximumTextBytes)
        return std::nullopt;
    return text;
}

// The text chunks (tEXt, zTXt, iTXt) before the picture data. Thumbnailers
// differ: GLib writes tEXt, Qt compresses long values into zTXt.
QHash<QString, QString> pngTexts(const QByteArray& data)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QHash<QString, QString> texts;
    if (!data.startsWith(signature))
        return texts;
    qsizetype at = signature.size();
    while (at + 12 <= data.size()) {
        const quint32 length = bigEndian32(data.constData() + at);
        const QByteArray type = data.mid(at + 4, 4);
        if (length > quint32(data.size() - at - 12))
            break;
        const QByteArray body = data.mid(at + 8, qsizetype(length));
        if (type == "IDAT" || type == "IEND")
            break;
        const qsizetype nul = body.indexOf('\0');
        if (nul > 0 && type == "tEXt") {
            texts.insert(QString::fromLatin1(body.left(nul)), QString::fromLatin1(body.mid(nul + 1)));
        } else if (nul > 0 && type == "zTXt" && body.size() > nul + 2 && body.at(nul + 1) == '\0') {
            if (const auto text = inflated(body.mid(nul + 2)))
                texts.insert(QString::fromLatin1(body.left(nul)), QString::fromLatin1(*text));
        } else if (nul > 0 && type == "iTXt" && body.size() >= nul + 3) {
            // Keyword, compression flag and method, language tag, translated keyword, text.
            const bool compressed = body.at(nul + 1) != '\0';
            const qsizetype language = body.indexOf('\0', nul + 3);
            const qsizetype translated = language < 0 ? -1 : body.indexOf('\0', language + 1);
            if (translated < 0) {
                // damaged: skipped
            } else if (!compressed) {
                texts.insert(QString::fromLatin1(body.left(nul)), QString::fromUtf8(body.mid(translated + 1)));
            } else if (const auto text = inflated(body.mid(translated + 1))) {
                texts.insert(QString::fromLatin1(body.left(nul)), QString::fromUtf8(*text));
            }
        }
        at += 12 + qsizetype(length);
    }
    return texts;
}

} // namespace

ThumbnailGenerator::ThumbnailGenerator(ImageDataReader reader, QString cacheFolder)
    : m_reader(std::move(reader)), m_cacheFolder(std::move(cacheFolder))
{
}

ThumbnailGenerator::~ThumbnailGenerator() = default;

std::shared_ptr<ThumbnailGenerator> ThumbnailGenerator::shared()
{
    std::lock_guard lock(g_sharedMutex);
    return g_shared;
}

void ThumbnailGenerator::setShared(std::shared_ptr<ThumbnailGenerator> generator)
{
    std::lock_guard lock(g_sharedMutex);
    g_shared = std::move(generator);
}

QString ThumbnailGenerator::fileURI(const QString& filePath)
{
    // GLib's escaping, so that the name matches what the desktop wrote.
    const QByteArray name = QFile::encodeName(QDir::cleanPath(filePath));
    gchar* uri = g_filename_to_uri(name.constData(), nullptr, nullptr);
    if (!uri)
        return {};
    const QString result = QString::fromUtf8(uri);
    g_free(uri);
    return result;
}

QString ThumbnailGenerator::cacheFolder() const
{
    if (!m_cacheFolder.isEmpty())
        return m_cacheFolder;
    // The base directory specification ignores a relative value.
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

QString ThumbnailGenerator::desktopThumbnailPath(const QString& filePath, qreal scale) const
{
    const QString uri = fileURI(filePath);
    if (uri.isEmpty())
        return {};
    const QString name = QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString size = scale >= 2.0 ? QStringLiteral("x-large") : QStringLiteral("large");
    return cacheFolder() + QLatin1Char('/') + size + QLatin1Char('/') + name + QStringLiteral(".png");
}

QImage ThumbnailGenerator::decoded(const QByteArray& data, const ThumbnailRequest& request) const
{
    if (!m_reader)
        return {};
    const qreal scale = request.scale > 0 && std::isfinite(request.scale) ? request.scale : 1.0;
    const QSize fitting(qMax(1, qRound(request.size.width() * scale)), qMax(1, qRound(request.size.height() * scale)));
    QImage image = m_reader(data, fitting, kThumbnailMaximumPixels);
    if (image.isNull() || qint64(image.width()) * image.height() > kThumbnailMaximumPixels)
        return {};
    // Readers that do not scale still give a picture of the asked size.
    if (image.width() > fitting.width() || image.height() > fitting.height())
        image = image.scaled(fitting, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(scale);
    return image;
}

ThumbnailRepresentation ThumbnailGenerator::packageThumbnail(const ThumbnailRequest& request) const
{
    UniqueFd package(::open(encoded(request.path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!package.valid())
        return {};
    const QStringList parts = kPackageThumbnailPath.split(QLatin1Char('/'));
    UniqueFd folder(::openat(package.get(), encoded(parts.first()).constData(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid())
        return {};
    const std::optional<QByteArray> data = readRegularFileAt(folder.get(), encoded(parts.last()));
    if (!data)
        return {};
    ThumbnailRepresentation representation;
    representation.image = decoded(*data, request);
    if (representation.image.isNull())
        representation.error = QStringLiteral("The package's thumbnail cannot be read.");
    return representation;
}

ThumbnailRepresentation ThumbnailGenerator::desktopThumbnail(const ThumbnailRequest& request) const
{
    struct stat file {};
    if (::stat(encoded(request.path).constData(), &file) != 0)
        return {};
    const QString uri = fileURI(request.path);
    QStringList candidates{desktopThumbnailPath(request.path, request.scale)};
    // A sharp screen takes the smaller picture when there is no larger one.
    if (request.scale >= 2.0)
        candidates.append(desktopThumbnailPath(request.path, 1.0));
    for (const QString& candidate : candidates) {
        if (candidate.isEmpty())
            continue;
        const std::optional<QByteArray> data = readRegularFileAt(AT_FDCWD, encoded(candidate));
        if (!data)
            continue;
        // A thumbnail of another file with the same name, or of an older
        // version of this one, is not this file's.
        const QHash<QString, QString> texts = pngTexts(*data);
        if (texts.value(QStringLiteral("Thumb::URI")) != uri
            || texts.value(QStringLiteral("Thumb::MTime")) != QString::number(qint64(file.st_mtime)))
            continue;
        const QImage image = decoded(*data, request);
        if (!image.isNull())
            return {image, {}};
    }
    return {};
}

ThumbnailRepresentation ThumbnailGenerator::bestRepresentation(const ThumbnailRequest& request) const
{
    if (request.path.isEmpty() || request.size.isEmpty())
        return {};
    ThumbnailRepresentation representation = packageThumbnail(request);
    if (!representation.image.isNull())
        return representation;
    ThumbnailRepresentation desktop = desktopThumbnail(request);
    if (!desktop.image.isNull())
        return desktop;
    return representation;
}

void ThumbnailGenerator::generateBestRepresentation(const ThumbnailRequest& request,
                                                    std::function<void(ThumbnailRepresentation)> completion) const
{
    // The generator lives as long as its work: the caller may drop it first.
    std::shared_ptr<const ThumbnailGenerator> self = weak_from_this().lock();
    generationPool().start([this, self = std::move(self), request, completion = std::move(completion)] {
        completion(bestRepresentation(request));
    });
}

} // namespace platform
