#pragma once

#include <QString>

#include <functional>

namespace platform {

// One sound to play: a bundled sound file, or else an event of the desktop's
// sound theme (freedesktop names such as "complete").
struct SoundRequest {
    QString name;
    // The bundled sound's resource path; empty for a theme event.
    QString file;
};

// The program's short sounds, through libcanberra. A name is looked up among
// the bundled sounds (":/sounds/<name>.oga", ".ogg" or ".wav") first, then
// as a theme event; an unknown name plays nothing. Playing never waits: the
// sound server is talked to on a worker of its own.
class SoundPlayer {
public:
    static SoundPlayer& shared();

    // False, and nothing plays, when the name has no text; otherwise the
    // request went out (whether a sound exists for it is the theme's matter).
    bool playSoundNamed(const QString& name);

    // The request a name makes, without playing it.
    static SoundRequest requestForSoundNamed(const QString& name);
    // The resource path of the bundled sound of that name; empty for none.
    static QString bundledSoundResource(const QString& name);

    // Stands in for the sound server, which lies outside the program
    // (tests): it gets every request; an empty handler restores libcanberra.
    using Handler = std::function<void(const SoundRequest& request)>;
    static void setHandler(Handler handler);

    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

private:
    SoundPlayer();
    struct Private;
    Private* d;
};

} // namespace platform
