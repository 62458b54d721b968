#pragma once

#include <QString>

class QUrl;

namespace canvas {

// What the canvas asks of the note app's manager, which lies in a layer
// above it; the application installs the shared one.
class SniporaManagerBase {
public:
    virtual ~SniporaManagerBase() = default;

    // Whether the file lies in a notes bin of the note app's storage folder.
    virtual bool isFileInNotesBin(const QUrl& url) const = 0;
    // Whether the file lies anywhere in the storage folder, or in one of its
    // files bins; a manager without a storage folder holds none.
    virtual bool isFileInSnipora(const QUrl&) const { return false; }
    virtual bool isFileInFilesBin(const QUrl&) const { return false; }

    // The author attribute and the file tag that mark a note file.
    static QString notesAuthor();
    static QString notesTag();

    // The installed manager; null when none is (no file is then in a notes bin).
    static SniporaManagerBase* shared();
    // Not owned; nullptr removes it.
    static void setShared(SniporaManagerBase* manager);
};

} // namespace canvas
