/*
 * Turns a sound name into a request and plays it through libcanberra or hands it to a replacement
 * handler. The caller's thread checks the name, finds the bundled resource and picks the handler;
 * the rest goes to a serial queue. On that worker a bundled sound is first copied to a temporary
 * folder, while a name without one is played as a theme event. The context, the copies and the
 * folder belong to the worker, so they have no lock.
 */
#include "platform/SoundPlayer.h"

#include "platform/Log.h"
#include "platform/SerialQueue.h"
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <canberra.h>

#include <mutex>

namespace platform {

namespace {

// Bundled sounds are short; anything larger is not one of ours.
constexpr qint64 kMaximumBundledSoundBytes = 4 * 1024 * 1024;

std::mutex g_handlerMutex;
SoundPlayer::Handler g_handler;

// Tried in this order, so an oga file wins over a wav of the same name.
const char* const kSoundExtensions[] = {"oga", "ogg", "wav"};

// The name becomes part of a resource path, so a slash, as in "a/b", is refused along with blank
// and dot names.
bool isPlainName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

} // namespace

struct SoundPlayer::Private {
    SerialQueue queue{QStringLiteral("com.quenfar.tavlo.sounds")};
    // Worker only.
    ca_context* context = nullptr;
    // Set after one failed creation; later plays then return at once instead of trying again.
    bool contextFailed = false;
    // Resource path to its copy on disk; worker only.
    QHash<QString, QString> copies;
    QString folder;

    ca_context* readyContext()
    {
        if (context || contextFailed)
            return context;
        if (ca_context_create(&context) != CA_SUCCESS) {
            context = nullptr;
            contextFailed = true;
            return nullptr;
        }
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Tavlo", CA_PROP_APPLICATION_ID,
                                "com.quenfar.tavlo", nullptr);
        return context;
    }

    // libcanberra plays files by name: the resource is copied out once.
    QString copyOfResource(const QString& resource)
    {
        if (const auto found = copies.constFind(resource); found != copies.constEnd())
            return found.value();
        QFile source(resource);
        if (!source.open(QIODevice::ReadOnly) || source.size() > kMaximumBundledSoundBytes)
            return QString();
        if (folder.isEmpty())
            folder = TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Sounds XXXXXX"));
        if (folder.isEmpty())
            return QString();
        // Keeps the last component only: ":/sounds/ping.oga" is copied to "ping.oga" in the
        // folder.
        const QString path = QDir(folder).filePath(resource.section(QLatin1Char('/'), -1));
        QSaveFile copy(path);
        // The path is remembered only after commit, so a failed copy is tried again at the next
        // play.
        if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) != source.size() || !copy.commit())
            return QString();
        copies.insert(resource, path);
        return path;
    }

    void play(const QString& name, const QString& resource)
    {
        ca_context* ready = readyContext();
        if (!ready)
            return;
        const QByteArray event = name.toUtf8();
        // Stays so when the copy fails, which ends the play without a log line.
        int result = CA_ERROR_NOTFOUND;
        if (!resource.isEmpty()) {
            const QString file = copyOfResource(resource);
            if (!file.isEmpty())
                result = ca_context_play(ready, 0, CA_PROP_MEDIA_FILENAME, QFile::encodeName(file).constData(),
                                         CA_PROP_EVENT_DESCRIPTION, event.constData(), nullptr);
        } else {
            result = ca_context_play(ready, 0, CA_PROP_EVENT_ID, event.constData(), nullptr);
        }
        if (result != CA_SUCCESS && result != CA_ERROR_NOTFOUND)
            logLine(QStringLiteral("Sound"),
                    QStringLiteral("Unable to play the sound \"%1\": %2").arg(name, QString::fromUtf8(ca_strerror(result))));
    }

    ~Private()
    {
        // Queued behind the plays already asked for, so they finish before the context and folder
        // go. It runs on the worker because only that thread touches them.
        queue.sync([this] {
            if (context)
                ca_context_destroy(context);
            context = nullptr;
            if (!folder.isEmpty())
                QDir(folder).removeRecursively();
        });
    }
};

SoundPlayer::SoundPlayer() : d(new Private) {}

SoundPlayer::~SoundPlayer()
{
    delete d;
}

SoundPlayer& SoundPlayer::shared()
{
    static SoundPlayer player;
    return player;
}

void SoundPlayer::setHandler(Handler handler)
{
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

QString SoundPlayer::bundledSoundResource(const QString& name)
{
    if (!isPlainName(name))
        return QString();
    for (const char* extension : kSoundExtensions) {
        const QString resource = QStringLiteral(":/sounds/%1.%2").arg(name, QLatin1String(extension));
        if (QFile::exists(resource))
            return resource;
    }
    return QString();
}

SoundRequest SoundPlayer::requestForSoundNamed(const QString& name)
{
    return {name, bundledSoundResource(name)};
}

bool SoundPlayer::playSoundNamed(const QString& name)
{
    if (!isPlainName(name))
        return false;
    const SoundRequest request = requestForSoundNamed(name);
    Handler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        // Copied so that the handler runs unlocked; one that calls setHandler would otherwise
        // deadlock.
        handler = g_handler;
    }
    if (handler) {
        handler(request);
        return true;
    }
    // The request is captured by value since it outlives this call; ~Private waits for the queue,
    // so d is still there.
    d->queue.async([this, request] { d->play(request.name, request.file); });
    return true;
}

} // namespace platform
