/*
 * Writes jobs to SQLite one at a time and keeps an outcome for each one it finishes. With a file,
 * enqueue queues the job, run takes it on the writer's thread, write picks the function for its
 * kind, and finish stores the outcome and calls the callback; with a memory database enqueue does
 * write and finish itself. m_mutex guards the queue, outcomes, tickets and flags; the atomic
 * m_stopping lies outside it so that a running write can see a stop. Rows change only inside BEGIN
 * IMMEDIATE transactions.
 */
#include "tavlocore/search/TXContentIndexWriter.h"

#include "tavlocore/search/TXContentIndexDatabase.h"

#include <algorithm>
#include <chrono>

namespace tavlocore {

using contentindex::execute;
using contentindex::Statement;

namespace {

// The main thread only reads, and in WAL mode readers never hold a writer
// up; another writer on the same file (a project closed and opened again at
// once, another copy of the program) may, for this long at most.
constexpr int kWriterBusyMilliseconds = 60000;
// Sleep per attempt: 60000 / 2 = 30000 attempts use up the limit above.
constexpr int kBusyRetryMilliseconds = 2;

// Inserts the records from `from` up to but not including `to` in the caller's transaction. After
// false the caller must roll back, or the rows before the failure would stay.
bool insertRecords(sqlite3* database, const QString& space, const std::vector<TXFigureSearchRecord>& records,
                   size_t from, size_t to)
{
    // The parameters do not follow the columns: ?2 is the encoded record, ?3 the figure's UUID.
    Statement figure(database, "INSERT INTO figures(space, figure, record) VALUES(?1, ?3, ?2);");
    Statement text(database, "INSERT INTO figure_text(rowid, text) VALUES(?1, ?2);");
    if (!figure.isValid() || !text.isValid())
        return false;
    for (size_t i = from; i < to; ++i) {
        const TXFigureSearchRecord& record = records[i];
        figure.reset();
        figure.bind(1, space);
        figure.bind(2, record.encoded());
        figure.bind(3, record.figureUUID);
        if (figure.step() != SQLITE_DONE)
            return false;
        // The text row takes the figure row's id, by which the deletes find it again. That id is
        // read before the text insert, which sets a last row id of its own. A figure without text
        // gets no text row.
        if (!record.foldedText.isEmpty()) {
            text.reset();
            text.bind(1, qint64(sqlite3_last_insert_rowid(database)));
            text.bind(2, record.foldedText);
            if (text.step() != SQLITE_DONE)
                return false;
        }
    }
    return true;
}

// A failed COMMIT is rolled back too, or the connection could stay inside the transaction and the
// next BEGIN would fail.
bool commitOrRollBack(sqlite3* database, bool ok)
{
    if (ok && execute(database, "COMMIT;"))
        return true;
    execute(database, "ROLLBACK;");
    return false;
}

} // namespace

TXContentIndexWriter::TXContentIndexWriter(const QString& path, sqlite3* memoryDatabase, std::function<void()> reported)
    : m_path(path), m_memoryDatabase(memoryDatabase), m_reported(std::move(reported))
{
    // Started in the body, once the members that run uses are initialised. A memory database gets
    // no thread and stays the caller's to close.
    if (!m_memoryDatabase)
        m_thread = std::thread([this] { run(); });
}

// Jobs still queued are dropped. The thread has to be joined here, since destroying a joinable
// std::thread ends the program.
TXContentIndexWriter::~TXContentIndexWriter()
{
    stop();
}

quint64 TXContentIndexWriter::enqueue(Job job)
{
    quint64 ticket = 0;
    {
        const std::lock_guard lock(m_mutex);
        ticket = m_nextTicket++;
        // After a stop the job is dropped but still gets a new ticket: no outcome comes for it,
        // and waitUntilDone returns false.
        if (m_stopped)
            return ticket;
        if (!m_memoryDatabase) {
            m_queue.push_back(Queued{ticket, std::move(job)});
            m_changed.notify_all();
            return ticket;
        }
    }
    // Outside the lock, because finish takes m_mutex again. The job is written and the callback
    // has run before the caller gets the ticket.
    finish(write(m_memoryDatabase, ticket, job));
    return ticket;
}

std::vector<TXContentIndexWriter::Outcome> TXContentIndexWriter::takeOutcomes()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_outcomes, {});
}

bool TXContentIndexWriter::waitUntilDone(quint64 ticket, int milliseconds)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                       [&] { return m_stopped || m_doneTicket >= ticket; });
    // Jobs finish in ticket order, so with m_doneTicket at 7 a wait for 5 returns true at once.
    // Failed and Stale jobs count as done too; only the outcome tells them apart.
    return m_doneTicket >= ticket;
}

bool TXContentIndexWriter::isBusy() const
{
    const std::lock_guard lock(m_mutex);
    // run pops a job and sets m_writing under one lock, so a job just taken is not missed here.
    return m_writing || !m_queue.empty();
}

void TXContentIndexWriter::stop(int milliseconds)
{
    {
        std::unique_lock lock(m_mutex);
        if (milliseconds > 0 && m_thread.joinable())
            m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                               [&] { return m_stopped || (m_queue.empty() && !m_writing); });
    }
    // Ends the busy handler's retries and the slice loop, which run without m_mutex; m_stopped
    // below wakes the waits on m_changed.
    m_stopping = true;
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_queue.clear();
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}

void TXContentIndexWriter::finish(Outcome outcome)
{
    {
        const std::lock_guard lock(m_mutex);
        m_doneTicket = std::max(m_doneTicket, outcome.ticket);
        m_writing = false;
        m_outcomes.push_back(std::move(outcome));
        m_changed.notify_all();
    }
    // Called with the lock released and the outcome stored, so the callback can take outcomes
    // without a deadlock.
    if (m_reported)
        m_reported();
}

// SQLite calls this when another connection holds the lock: 1 tries again, 0 gives up and the
// statement fails as busy.
int TXContentIndexWriter::waitWhileBusy(void* writer, int attempts)
{
    // A stop does not wait for another writer's lock.
    if (static_cast<TXContentIndexWriter*>(writer)->m_stopping
        || attempts * kBusyRetryMilliseconds >= kWriterBusyMilliseconds)
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kBusyRetryMilliseconds));
    return 1;
}

void TXContentIndexWriter::run()
{
    // Opened and used on this thread alone, as a connection without a mutex needs. The handler set
    // next replaces the timeout of 0 and, unlike a timeout, can give up at a stop.
    sqlite3* database = contentindex::openConnection(m_path, 0);
    if (database)
        sqlite3_busy_handler(database, &TXContentIndexWriter::waitWhileBusy, this);
    for (;;) {
        Queued next;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stopped || !m_queue.empty(); });
            if (m_stopped)
                break;
            next = std::move(m_queue.front());
            m_queue.pop_front();
            m_writing = true;
        }
        // Without a connection each job still ends as Failed, so whoever waits for its ticket is
        // woken.
        Outcome outcome = database ? write(database, next.ticket, next.job)
                                   : Outcome{next.job.kind, next.ticket, next.job.uuid, next.job.stamp, Result::Failed};
        // A job cut short by a stop reports nothing: no one is left to hear.
        if (m_stopping)
            break;
        finish(std::move(outcome));
    }
    if (database)
        sqlite3_close_v2(database);
    // Leaving the loop at a stop skips finish, so m_writing is cleared here or isBusy would stay
    // true.
    const std::lock_guard lock(m_mutex);
    m_writing = false;
}

TXContentIndexWriter::Outcome TXContentIndexWriter::write(sqlite3* database, quint64 ticket, const Job& job)
{
    Outcome outcome{job.kind, ticket, job.uuid, job.stamp, Result::Failed};
    switch (job.kind) {
    case Job::Kind::IdeaSpace:
        outcome.result = writeIdeaSpace(database, job);
        break;
    case Job::Kind::Figures:
        outcome.result = writeFigures(database, job);
        break;
    case Job::Kind::AssetText:
        outcome.result = writeAssetText(database, job);
        break;
    }
    return outcome;
}

TXContentIndexWriter::Result TXContentIndexWriter::writeIdeaSpace(sqlite3* database, const Job& job)
{
    static const std::vector<TXFigureSearchRecord> none;
    const std::vector<TXFigureSearchRecord>& records = job.records ? *job.records : none;
    const size_t total = records.size();
    // With 4500 records the first transaction stores 0 to 1999 with complete=0, the second 2000 to
    // 3999, and the third 4000 to 4499 and sets complete=1. With 2000 or fewer, or none, the first
    // one writes complete=1 itself.
    size_t written = std::min(total, size_t(kRecordsPerSlice));
    // The old records go with the first slice; the idea space counts as
    // complete only once the last slice is in.
    bool ok = execute(database, "BEGIN IMMEDIATE;");
    {
        // Texts go first: they are found through the figures rows that the next statement deletes.
        Statement removeText(database, "DELETE FROM figure_text WHERE rowid IN (SELECT id FROM figures WHERE space=?1);");
        Statement removeFigures(database, "DELETE FROM figures WHERE space=?1;");
        Statement space(database, "INSERT OR REPLACE INTO spaces(uuid, stamp, complete) VALUES(?1, ?2, ?3);");
        removeText.bind(1, job.uuid);
        removeFigures.bind(1, job.uuid);
        space.bind(1, job.uuid);
        space.bind(2, job.stamp);
        space.bind(3, qint64(written == total ? 1 : 0));
        ok = ok && removeText.step() == SQLITE_DONE && removeFigures.step() == SQLITE_DONE
            && space.step() == SQLITE_DONE && insertRecords(database, job.uuid, records, 0, written);
    }
    if (!commitOrRollBack(database, ok))
        return Result::Failed;
    while (written < total) {
        // Slices already committed stay, marked incomplete, until a later IdeaSpace job for the
        // same uuid deletes them with its first slice.
        if (m_stopping)
            return Result::Failed;
        const size_t to = std::min(total, written + size_t(kRecordsPerSlice));
        ok = execute(database, "BEGIN IMMEDIATE;") && insertRecords(database, job.uuid, records, written, to);
        if (ok && to == total) {
            Statement complete(database, "UPDATE spaces SET complete=1 WHERE uuid=?1 AND stamp=?2;");
            complete.bind(1, job.uuid);
            complete.bind(2, job.stamp);
            // If another connection gave the idea space a different stamp between two slices, no
            // row matches and this last slice is rolled back.
            ok = complete.step() == SQLITE_DONE && sqlite3_changes(database) == 1;
        }
        if (!commitOrRollBack(database, ok))
            return Result::Failed;
        written = to;
    }
    return Result::Written;
}

TXContentIndexWriter::Result TXContentIndexWriter::writeFigures(sqlite3* database, const Job& job)
{
    // Takes the write lock before the stamp is read, so no other connection can change the idea
    // space between the check and the updates.
    if (!execute(database, "BEGIN IMMEDIATE;"))
        return Result::Failed;
    Result result = Result::Written;
    {
        // Only onto the complete idea space the changes were made from.
        Statement held(database, "SELECT stamp FROM spaces WHERE uuid=?1 AND complete=1;");
        held.bind(1, job.uuid);
        const int step = held.step();
        if (step == SQLITE_DONE || (step == SQLITE_ROW && held.text(0) != job.storedStamp))
            result = Result::Stale;
        else if (step != SQLITE_ROW)
            result = Result::Failed;
    }
    {
        Statement find(database, "SELECT id, record FROM figures WHERE space=?1 AND figure=?2;");
        Statement update(database, "UPDATE figures SET record=?2 WHERE id=?1;");
        Statement removeText(database, "DELETE FROM figure_text WHERE rowid=?1;");
        Statement text(database, "INSERT INTO figure_text(rowid, text) VALUES(?1, ?2);");
        if (result == Result::Written && (!find.isValid() || !update.isValid() || !removeText.isValid() || !text.isValid()))
            result = Result::Failed;
        for (auto it = job.figures.cbegin(); result == Result::Written && it != job.figures.cend(); ++it) {
            // The statement still stands on the row of the round before, and SQLite refuses new
            // binds until it is reset.
            find.reset();
            find.bind(1, job.uuid);
            find.bind(2, it.key());
            // Each changed figure has its row; one that has none makes the
            // idea space be indexed again whole.
            if (find.step() != SQLITE_ROW) {
                result = Result::Stale;
                break;
            }
            const qint64 id = find.integer(0);
            const std::optional<TXFigureSearchRecord> old = TXFigureSearchRecord::decoded(find.blob(1), job.uuid);
            if (!old) {
                result = Result::Stale;
                break;
            }
            TXFigureSearchRecord record = it.value();
            // The stored order is kept whatever the job's record says, since the figures that are
            // not in the job keep theirs.
            record.order = old->order;
            update.reset();
            update.bind(1, id);
            update.bind(2, record.encoded());
            removeText.reset();
            removeText.bind(1, id);
            // The text is deleted and inserted again, not updated, as the figure may have had no
            // text row before or need none now; deleting no row still gives SQLITE_DONE.
            bool ok = update.step() == SQLITE_DONE && removeText.step() == SQLITE_DONE;
            if (ok && !record.foldedText.isEmpty()) {
                text.reset();
                text.bind(1, id);
                text.bind(2, record.foldedText);
                ok = text.step() == SQLITE_DONE;
            }
            if (!ok)
                result = Result::Failed;
        }
        if (result == Result::Written) {
            // The stamp moves in the same transaction as the figures, so a rollback leaves the old
            // stamp with the old records. A job without figures changes the stamp alone.
            Statement space(database, "UPDATE spaces SET stamp=?2 WHERE uuid=?1;");
            space.bind(1, job.uuid);
            space.bind(2, job.stamp);
            if (space.step() != SQLITE_DONE)
                result = Result::Failed;
        }
    }
    if (result != Result::Written) {
        execute(database, "ROLLBACK;");
        return result;
    }
    return commitOrRollBack(database, true) ? Result::Written : Result::Failed;
}

TXContentIndexWriter::Result TXContentIndexWriter::writeAssetText(sqlite3* database, const Job& job)
{
    bool ok = execute(database, "BEGIN IMMEDIATE;");
    {
        Statement removeText(database, "DELETE FROM asset_text WHERE rowid IN (SELECT id FROM assets WHERE uuid=?1);");
        Statement removeAsset(database, "DELETE FROM assets WHERE uuid=?1;");
        removeText.bind(1, job.uuid);
        removeAsset.bind(1, job.uuid);
        ok = ok && removeText.step() == SQLITE_DONE && removeAsset.step() == SQLITE_DONE;
        Statement asset(database, "INSERT INTO assets(uuid, stamp) VALUES(?1, ?2);");
        asset.bind(1, job.uuid);
        asset.bind(2, job.stamp);
        ok = ok && asset.step() == SQLITE_DONE;
        Statement insertText(database, "INSERT INTO asset_text(rowid, text) VALUES(?1, ?2);");
        // The id of the assets row just inserted. If that insert failed, ok is already false and
        // this statement is not run.
        insertText.bind(1, qint64(sqlite3_last_insert_rowid(database)));
        insertText.bind(2, job.text);
        ok = ok && insertText.step() == SQLITE_DONE;
    }
    return commitOrRollBack(database, ok) ? Result::Written : Result::Failed;
}

} // namespace tavlocore
