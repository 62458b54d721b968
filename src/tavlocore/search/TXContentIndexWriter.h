#pragma once

#include "tavlocore/query/TXFigureSearchRecord.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

namespace tavlocore {

// Writes the content index on a thread of its own, with its own connection
// (the database is in WAL mode, so the main thread reads it meanwhile). Jobs
// come by value and are written in order; the outcome of each is kept for
// the main thread, which `reported` is called to fetch (on the writer's
// thread: it must only hand the call over). An idea space's records go in
// slices of their own transactions, and the idea space is marked complete in
// the last one: one cut short (a close, a crash) is never taken as current.
// An index in memory has one connection only: its writer writes on the
// caller's thread as each job comes.
class TXContentIndexWriter {
public:
    using Records = std::shared_ptr<const std::vector<TXFigureSearchRecord>>;
    struct Job {
        enum class Kind { IdeaSpace, Figures, AssetText };
        Kind kind = Kind::IdeaSpace;
        QString uuid;
        QString stamp;
        // IdeaSpace: every record of the idea space.
        Records records;
        // Figures: records taking the places of the same figures' in an
        // index that holds the idea space of stamp `storedStamp`.
        QHash<QString, TXFigureSearchRecord> figures;
        QString storedStamp;
        // AssetText: the file's text, folded.
        QString text;
    };
    enum class Result {
        Written,
        // The index did not hold what the job changes (Figures): the idea
        // space is to be indexed again whole.
        Stale,
        // The database failed: it is to be made again.
        Failed,
    };
    struct Outcome {
        Job::Kind kind;
        quint64 ticket = 0;
        QString uuid;
        QString stamp;
        Result result = Result::Written;
    };

    // Records of an idea space per transaction.
    static constexpr int kRecordsPerSlice = 2000;

    // On its own thread and connection to `path`, or on `memoryDatabase`
    // when that is given.
    TXContentIndexWriter(const QString& path, sqlite3* memoryDatabase, std::function<void()> reported);
    ~TXContentIndexWriter();
    TXContentIndexWriter(const TXContentIndexWriter&) = delete;
    TXContentIndexWriter& operator=(const TXContentIndexWriter&) = delete;

    // The job's ticket; tickets grow with each job.
    quint64 enqueue(Job job);
    std::vector<Outcome> takeOutcomes();
    // Until the job of the ticket is done, the writer stopped or the time
    // is up; whether the job is done.
    bool waitUntilDone(quint64 ticket, int milliseconds);
    // Jobs queued or being written.
    bool isBusy() const;
    // What is queued is written for `milliseconds` at most; then the slice
    // being written ends the job and the jobs after it are dropped. Returns
    // once the thread has ended.
    void stop(int milliseconds = 0);

private:
    struct Queued {
        quint64 ticket = 0;
        Job job;
    };
    void run();
    static int waitWhileBusy(void* writer, int attempts);
    Outcome write(sqlite3* database, quint64 ticket, const Job& job);
    Result writeIdeaSpace(sqlite3* database, const Job& job);
    Result writeFigures(sqlite3* database, const Job& job);
    Result writeAssetText(sqlite3* database, const Job& job);
    void finish(Outcome outcome);

    const QString m_path;
    sqlite3* const m_memoryDatabase;
    const std::function<void()> m_reported;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Queued> m_queue;
    std::vector<Outcome> m_outcomes;
    quint64 m_nextTicket = 1;
    quint64 m_doneTicket = 0;
    bool m_writing = false;
    bool m_stopped = false;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace tavlocore
