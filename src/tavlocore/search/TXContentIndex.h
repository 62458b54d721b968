#pragma once

#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/search/TXContentIndexWriter.h"

#include "tavlocore/query/TXFigureSearchRecord.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace tavlocore {

class TXBaseDrawing;
class TXFigureSearchRecordWalk;
class TXProject;

// What queries know of idea spaces that are not loaded, and the text of
// asset files: a cache outside the package, one SQLite database per project
// identifier in the application's caches folder ("Content Index/<UUID>.sqlite",
// figure and file text in FTS5 tables with the trigram tokenizer, so any
// substring of three characters or more is found through the index). An
// idea space counts only while its saved drawing is the one indexed (the
// stamp is the package's checksum of the drawing file). The project keeps it
// current at each save; idea spaces it does not know, or a damaged database,
// are indexed again in the background (queries read the drawings meanwhile).
// A password-protected project's index lives only in memory. Main thread;
// the main thread only gathers records, a few figures per turn of the run
// loop, and hands them to the writer, which writes them on its own thread
// (TXContentIndexWriter); text extraction of files runs on worker threads.
// Until written, an idea space's records answer queries from memory.
class TXContentIndex {
public:
    static std::shared_ptr<TXContentIndex> create(std::weak_ptr<TXProject> project);
    explicit TXContentIndex(std::weak_ptr<TXProject> project);
    ~TXContentIndex();
    TXContentIndex(const TXContentIndex&) = delete;
    TXContentIndex& operator=(const TXContentIndex&) = delete;

    // "Content Index" in the application's caches folder.
    static QString indexFolder();
    // The database's file; empty while it lives in memory or is not open.
    QString indexPath() const { return m_path; }

    // Opens the database on first use (for the project's identifier at that
    // time); false when no database can be had.
    bool open();
    bool isIdeaSpaceCurrent(const QString& assetUUID);
    // Replaces what the index holds for the idea space (written on the
    // writer's thread; the idea space counts as current from now on).
    void recordIdeaSpace(const QString& assetUUID, const QString& stamp, std::vector<TXFigureSearchRecord> records);
    // The same, in a later turn of the run loop, while the stamp is still
    // the saved drawing's: records a query made by reading the drawing.
    void recordIdeaSpaceLater(const QString& assetUUID, const QString& stamp,
                              std::vector<TXFigureSearchRecord> records);
    // The records of the given idea spaces whose folded text holds every
    // word; words shorter than three characters narrow nothing here, the
    // caller tests every record it gets. The idea spaces the index cannot
    // answer for (damaged records, a database that cannot be read) go into
    // `unanswered`, for the caller to read, and are indexed again.
    std::vector<TXFigureSearchRecord> recordsOfIdeaSpacesHoldingWords(const QSet<QString>& ideaSpaces,
                                                                      const QStringList& foldedWords,
                                                                      QSet<QString>* unanswered);
    // The assets whose file text holds the folded words; assets not yet
    // extracted are queued for the background.
    QSet<QString> assetsWhoseTextHolds(const QString& foldedWords);

    // The drawing of the idea space was written for the next save: its
    // records wait for that save's stamp.
    void drawingWasWritten(const QString& assetUUID, const TXBaseDrawing& drawing);
    // --- drawing chunks ---
    // The same when only `changed` changed (see TXChunkedDrawingData; none
    // come or gone) since the stored drawing of stamp `storedStamp`: an
    // index holding that stamp takes their records alone.
    void figuresWereWritten(const QString& assetUUID, const TXBaseDrawing& drawing, const TXFigureList& changed,
                            const QString& storedStamp);
    // --- end of drawing chunks ---
    // After the project saved: the drawings written for it are indexed;
    // idea spaces still not current are indexed in the background.
    void projectDidSave();
    // --- changed asset tags ---
    // The idea spaces show an asset whose tags changed, which their figures'
    // records carry: what the index holds of them is no longer current, and
    // they are indexed again in the background (queries read them
    // meanwhile). Kept for a database opened later.
    void ideaSpacesNeedIndexingAgain(const QSet<QString>& ideaSpaceUUIDs);
    // --- end of changed asset tags ---
    // Indexes every idea space that is not current, a few per turn of the
    // run loop, and extracts the text of asset files on worker threads.
    void scheduleBackgroundWork();
    // No background work waits or runs, nothing waits to be written (tests
    // and benchmarks).
    bool isIdle() const;
    // The main thread gathers at most this many figures' records in one
    // turn of the run loop, and fewer when its time share is up first.
    static constexpr int kMostFiguresPerTurn = 1024;
    // The most it gathered in one turn so far (tests and benchmarks).
    int mostFiguresGatheredInATurn() const { return m_mostFiguresGatheredInATurn; }
    // Closes the database and deletes its file; the index stays closed
    // from then on (a copy that leaves has no use for one).
    void removeDatabase();

    // The stamp of an asset's file: name, size and time of change.
    static QString stampOfFileAtPath(const QString& path);

private:
    bool openDatabase(const QString& path);
    bool createSchema();
    // Waits `writeMilliseconds` at most for what the writer holds.
    void closeDatabase(int writeMilliseconds = 0);
    // Throws the database away and starts again, empty.
    void reset();
    void backgroundTurn();
    // Gathers records of the idea space being walked within the turn's
    // budget; true while the walk goes on.
    bool continueGathering();
    bool startGathering(const TXAssetPointer& asset, const QString& stamp);
    void extractAssets();
    void storeAssetText(const QString& assetUUID, const QString& stamp, const QString& text);
    QString projectIdentifier() const;
    // Hands the job to the writer; what it changes counts from now on.
    void enqueue(TXContentIndexWriter::Job job);
    // What the writer reported: the stamps now on disk.
    void takeWriterOutcomes();
    bool isPendingCurrent(const QString& assetUUID, const QString& stamp) const;
    // --- changed asset tags ---
    void writeIdeaSpacesToIndexAgain();
    QSet<QString> m_spacesToIndexAgain;
    // --- end of changed asset tags ---

    std::weak_ptr<TXProject> m_project;
    sqlite3* m_database = nullptr;
    std::unique_ptr<TXContentIndexWriter> m_writer;
    QString m_path;
    QString m_openedFor;
    // Complete on disk.
    QHash<QString, QString> m_spaceStamps;
    QHash<QString, QString> m_assetStamps;
    // Handed to the writer and not yet reported: the stamp the idea space
    // will have, the last job's ticket, and its records when that job
    // writes them all (queries read them meanwhile).
    struct PendingSpace {
        QString stamp;
        quint64 ticket = 0;
        std::shared_ptr<const std::vector<TXFigureSearchRecord>> records;
    };
    QHash<QString, PendingSpace> m_pendingSpaces;
    QHash<QString, quint64> m_pendingAssets;
    QSet<QString> m_assetsWaiting;
    QHash<QString, std::vector<TXFigureSearchRecord>> m_written;
    // --- drawing chunks ---
    struct WrittenFigures {
        QString storedStamp;
        QHash<QString, TXFigureSearchRecord> records;
    };
    QHash<QString, WrittenFigures> m_writtenFigures;
    bool recordFiguresOfIdeaSpace(const QString& assetUUID, const QString& stamp, const WrittenFigures& written);
    // --- end of drawing chunks ---
    struct ScannedIdeaSpace {
        QString stamp;
        std::vector<TXFigureSearchRecord> records;
    };
    QHash<QString, ScannedIdeaSpace> m_scanned;
    // The idea space whose records the background gathers, turn by turn.
    struct Gathering {
        QString uuid;
        QString stamp;
        std::shared_ptr<TXBaseDrawing> drawing;
        std::unique_ptr<TXFigureSearchRecordWalk> walk;
        std::vector<TXFigureSearchRecord> records;
    };
    std::unique_ptr<Gathering> m_gathering;
    // What it holds goes on a worker.
    void dropGathering();
    // Decoded off the main thread before the gathering starts.
    QString m_loadingSpace;
    // Idea spaces whose drawing could not be read, by stamp: not tried
    // again until it changes.
    QHash<QString, QString> m_unreadable;
    int m_extractionsRunning = 0;
    int m_mostFiguresGatheredInATurn = 0;
    bool m_turnScheduled = false;
    bool m_removed = false;
    // Target of delayed performs: none run once the index is gone.
    std::unique_ptr<QObject> m_performTarget;
    std::shared_ptr<bool> m_alive;
};

} // namespace tavlocore
