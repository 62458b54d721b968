#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace controls {
class ProgressController;
}

namespace project {

class ProjectDocument;

// User defaults of File › Create Archive.
inline const QString kCreateArchiveEmbedKey = QStringLiteral("Create Archive Embed");
inline const QString kCreateArchiveZipKey = QStringLiteral("Create Archive Zip");
inline const QString kCreateArchiveReplaceExistingKey = QStringLiteral("Create Archive Replace Existing");

struct ProjectArchiveOptions {
    bool embed = false;
    bool zip = false;
    // An item at the destination is replaced instead of numbering the name.
    bool replaceExisting = false;
    bool sandboxed = false;
};

// Where an archive goes: the target with ".zip" added when zipping, its
// name without extension, and its extension ("tavlo" or "tavlo.zip").
struct ProjectArchiveTarget {
    QString path;
    QString baseName;
    QString extension;

    static ProjectArchiveTarget fromChosenPath(const QString& chosen, bool zip);
    // The target itself, or with `numbered` and something there already the
    // first free "base n.extension" beside it, n from 2.
    QString destinationPath(bool numbered) const;
};

// The part of an archive that runs on a worker: zipping the copy, handing
// it to the destination, removing the temporary folder. Plain values only,
// so it finishes even when the window is gone.
struct ProjectArchiveDelivery {
    QString temporaryFolder;
    QString copyPath;
    QString zipPath;
    ProjectArchiveTarget target;
    bool zip = false;
    // Whether anything goes out at all; the folder is removed either way.
    bool deliver = false;
    bool numbered = false;
    // The packages of the open projects, never replaced by an archive nor
    // given one inside them.
    QStringList protectedPaths;

    struct Result {
        bool zipFailed = false;
        bool copyFailed = false;
        QString destination;
    };
    // `copying` runs once zipping is done and the copy begins.
    Result run(const std::function<void()>& copying = {}) const;
};

// One run of File › Create Archive: a copy of the document's project made
// through its save-to path in a private temporary folder, with aliased
// assets embedded and the external library taken inside as asked, then
// zipped and delivered on a worker while a progress window shows. The open
// project is never changed. Deletes itself after `finished`.
class ProjectArchive : public QObject {
    Q_OBJECT
public:
    // The copy is made before this returns; `finished` comes later on the
    // main thread.
    static ProjectArchive* start(ProjectDocument* document, const QString& chosenPath,
                                 const ProjectArchiveOptions& options, QObject* parent = nullptr);

    controls::ProgressController* progressController() const { return m_progress; }
    // Waits for the workers of every run (tests and quitting).
    static void waitForWorkers();

signals:
    // `destination` is empty when the archive was not delivered.
    void finished(bool delivered, const QString& destination);

private:
    explicit ProjectArchive(QObject* parent);
    // On the main thread: makes the copy; false when nothing may go out.
    bool makeCopy(ProjectDocument* document, const ProjectArchiveOptions& options, ProjectArchiveDelivery& delivery);
    void deliveryFinished(const ProjectArchiveDelivery::Result& result);

    QPointer<controls::ProgressController> m_progress;
};

} // namespace project
