/*
 * Keeps a SQLite full-text index of a project's figures and asset files, and feeds it in small
 * turns of the main run loop. Queries read through one connection, while changes go as jobs to a
 * writer whose outcomes come back on the main queue. A stamp ties each indexed idea space or file
 * to the state it was made from; when the stamps differ, it is indexed again. Records made as a
 * drawing is written wait for projectDidSave, which pairs them with the stored drawing's stamp.
 * Idea spaces the index cannot answer for are handed back to the caller.
 */
#include "tavlocore/search/TXContentIndex.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/search/TXAssetTextExtractor.h"
#include "tavlocore/search/TXContentIndexDatabase.h"

#include "hvcore/Folders.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <sqlite3.h>

#include <algorithm>

namespace tavlocore {

using contentindex::Statement;

namespace {

const QString kLogTag = QStringLiteral("ContentIndex");
// 3: records flag figures with a sync file. 4: an idea space counts only
// once marked complete.
constexpr int kFormatVersion = 4;
// The main thread's share of a turn of the run loop: gathering records.
constexpr qint64 kGatheringBudgetNanoseconds = 1500000;
// Figures visited between looks at the clock.
constexpr int kFiguresPerClockLook = 32;
// The main connection only reads once open; the writer has its own.
constexpr int kReaderBusyMilliseconds = 200;
// A close lets what was handed to the writer (a save's records) be written
// for this long; what is left is written again after the next open.
constexpr int kCloseWriteMilliseconds = 1000;
// A query waits this long at most for changes being written.
constexpr int kLongestQueryWaitMilliseconds = 100;
// At most this many words narrow a query through the index.
constexpr int kMaximumIndexedWords = 16;

// Words as FTS5 strings: each one quoted, so nothing in them is syntax.
QString matchExpression(const QStringList& words)
{
    // The words tree and a"bc become "tree" AND "a""bc". An empty list gives an empty string,
    // which FTS5 does not accept as a query, so callers pass at least one word.
    QStringList quoted;
    for (const QString& word : words) {
        QString escaped = word;
        escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
        quoted.append(QLatin1Char('"') + escaped + QLatin1Char('"'));
    }
    return quoted.join(QLatin1String(" AND "));
}

// Freeing a hundred thousand records, or a drawing of as many figures,
// would hold the main thread for tens of milliseconds: a worker lets them go.
// Whoever drops the last hold frees it, so a drawing someone took up again
// meanwhile stays.
template <typename Held>
void releaseOnWorker(std::shared_ptr<Held> held)
{
    // The closure takes over the caller's hold, so the reset inside it runs on the pool thread. A
    // null pointer starts no task.
    if (held)
        QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

// The trigram tokenizer has no token for fewer than three characters, so a shorter word would
// match nothing. Leaving words out only widens the result: "ab" and "tree" search for "tree"
// alone, and the caller still tests the records against all words.
QStringList indexableWords(const QStringList& words)
{
    QStringList result;
    for (const QString& word : words) {
        if (word.size() >= 3 && result.size() < kMaximumIndexedWords)
            result.append(word);
    }
    return result;
}

} // namespace

// The index holds its project weakly, so it does not keep the project alive; methods lock the
// pointer anew and give up when the project is gone.
std::shared_ptr<TXContentIndex> TXContentIndex::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXContentIndex>(std::move(project));
}

// No database is opened here: open() does that on first use. The QObject serves as the identity
// under which delayed turns and drawing loads are requested, and m_alive tells queued closures
// whether this object still exists.
TXContentIndex::TXContentIndex(std::weak_ptr<TXProject> project)
    : m_project(std::move(project)), m_performTarget(std::make_unique<QObject>()), m_alive(std::make_shared<bool>(true))
{
}

// The flag is cleared first, so closures already queued on the main queue return without touching
// this object. The writer is then given kCloseWriteMilliseconds to finish.
TXContentIndex::~TXContentIndex()
{
    *m_alive = false;
    dropGathering();
    closeDatabase(kCloseWriteMilliseconds);
}

QString TXContentIndex::indexFolder()
{
    return QDir(hvcore::applicationCachesFolder()).filePath(QStringLiteral("Content Index"));
}

QString TXContentIndex::projectIdentifier() const
{
    const auto project = m_project.lock();
    return project ? project->uuid() : QString();
}

// Runs on each open, hence IF NOT EXISTS throughout. A row of figure_text or asset_text belongs to
// the row of figures or assets with the same id; the queries join on that. The tokenizer is case
// sensitive because words arrive already folded.
bool TXContentIndex::createSchema()
{
    return contentindex::execute(
        m_database,
        "CREATE TABLE IF NOT EXISTS info(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS spaces(uuid TEXT PRIMARY KEY, stamp TEXT NOT NULL, complete INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS figures(id INTEGER PRIMARY KEY, space TEXT NOT NULL, figure TEXT NOT NULL,"
        " record BLOB NOT NULL);"
        "CREATE INDEX IF NOT EXISTS figures_by_space ON figures(space, figure);"
        "CREATE VIRTUAL TABLE IF NOT EXISTS figure_text USING fts5(text, tokenize='trigram case_sensitive 1');"
        "CREATE TABLE IF NOT EXISTS assets(id INTEGER PRIMARY KEY, uuid TEXT UNIQUE NOT NULL, stamp TEXT NOT NULL);"
        "CREATE VIRTUAL TABLE IF NOT EXISTS asset_text USING fts5(text, tokenize='trigram case_sensitive 1');");
}

// Returns true only with a checked database, the stamps loaded and a writer running. On failure
// the connection is closed again, and the caller decides whether to remove the file and try once
// more.
bool TXContentIndex::openDatabase(const QString& path)
{
    m_database = contentindex::openConnection(path, kReaderBusyMilliseconds);
    bool healthy = m_database && createSchema();
    if (healthy) {
        // quick_check gives the single row "ok" for a sound database and rows describing problems
        // otherwise.
        Statement check(m_database, "PRAGMA quick_check;");
        healthy = check.step() == SQLITE_ROW && check.text(0) == QLatin1String("ok");
    }
    // No row means a database just created, which gets the current version. Any other version
    // counts as unhealthy, so open() removes the file and builds a new one; there is no migration.
    if (healthy) {
        Statement version(m_database, "SELECT value FROM info WHERE key='format';");
        const int step = version.step();
        if (step == SQLITE_ROW) {
            healthy = version.text(0) == QString::number(kFormatVersion);
        } else if (step == SQLITE_DONE) {
            Statement insert(m_database, "INSERT INTO info(key, value) VALUES('format', ?1);");
            insert.bind(1, QString::number(kFormatVersion));
            healthy = insert.step() == SQLITE_DONE;
        } else {
            healthy = false;
        }
    }
    if (healthy) {
        // An idea space cut short while being written is indexed again.
        Statement spaces(m_database, "SELECT uuid, stamp FROM spaces WHERE complete=1;");
        int step;
        while ((step = spaces.step()) == SQLITE_ROW)
            m_spaceStamps.insert(spaces.text(0), spaces.text(1));
        // A read that ends in anything but SQLITE_DONE has loaded only some of the stamps, so the
        // database counts as unhealthy.
        healthy = step == SQLITE_DONE;
        Statement assets(m_database, "SELECT uuid, stamp FROM assets;");
        while (healthy && (step = assets.step()) == SQLITE_ROW)
            m_assetStamps.insert(assets.text(0), assets.text(1));
        healthy = healthy && step == SQLITE_DONE;
    }
    // The statements above have left their blocks by now, so none is still in use when the
    // connection closes.
    if (!healthy) {
        closeDatabase();
        return false;
    }
    // The writer's callback may outlive this object. It therefore carries a weak flag, and looks
    // at it on the main queue, where the outcomes are taken too.
    const std::weak_ptr<bool> alive = m_alive;
    TXContentIndex* self = this;
    // With a path the writer opens its own connection; without one it is given m_database to
    // share.
    m_writer = std::make_unique<TXContentIndexWriter>(path, path.isEmpty() ? m_database : nullptr, [alive, self] {
        platform::RunLoop::main().performOnMainQueue([alive, self] {
            const auto living = alive.lock();
            if (living && *living)
                self->takeWriterOutcomes();
        });
    });
    return true;
}

// The writer goes before the connection, because it may be sharing it. Stamps and pending entries
// describe this one database and its writer's tickets, so they are emptied with it; records in
// m_written and m_scanned stay for the next open.
void TXContentIndex::closeDatabase(int writeMilliseconds)
{
    if (m_writer)
        m_writer->stop(writeMilliseconds);
    m_writer.reset();
    // sqlite3_close_v2 puts off the real close while a statement is unfinished, as one may be when
    // recordsOfIdeaSpacesHoldingWords calls reset().
    if (m_database)
        sqlite3_close_v2(m_database);
    m_database = nullptr;
    m_spaceStamps.clear();
    m_assetStamps.clear();
    m_pendingSpaces.clear();
    m_pendingAssets.clear();
}

// Called at the start of nearly every operation, so it returns at once when the database is
// already open for this project's uuid. A changed uuid closes the old database and opens another.
// After removeDatabase it returns false.
bool TXContentIndex::open()
{
    const auto project = m_project.lock();
    if (!project || project->isClosed() || m_removed)
        return false;
    const QString identifier = project->uuid();
    if (m_database && identifier == m_openedFor)
        return true;
    closeDatabase();
    m_openedFor = identifier;
    m_path.clear();
    // No text of a protected project reaches the disk in the clear, and a
    // copy left there from before its password (a change cut short) goes.
    if (project->isPasswordProtected() || identifier.isEmpty()) {
        if (!identifier.isEmpty()) {
            contentindex::removeFiles(QDir(indexFolder()).filePath(identifier + QStringLiteral(".sqlite")));
        }
        if (!openDatabase(QString()))
            return false;
        // Must come after openDatabase, which loads the stamps that decide which idea spaces need
        // a stale mark.
        writeIdeaSpacesToIndexAgain();
        scheduleBackgroundWork();
        return true;
    }
    QDir().mkpath(indexFolder());
    // The folder holds readable text from the project, so only its owner may enter it.
    QFile::setPermissions(indexFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = QDir(indexFolder()).filePath(identifier + QStringLiteral(".sqlite"));
    // One retry only: a second failure, on a path just cleared, leaves the index closed and
    // callers go on without it.
    if (!openDatabase(path)) {
        platform::logLine(kLogTag, QStringLiteral("The content index %1 is damaged; it is made again").arg(path));
        contentindex::removeFiles(path);
        if (!openDatabase(path))
            return false;
    }
    // Set only for a database on disk. It stays empty for a protected project, so reset() has no
    // file of its own to name there.
    m_path = path;
    writeIdeaSpacesToIndexAgain();
    scheduleBackgroundWork();
    return true;
}

// --- changed asset tags ---
namespace {

// Never a drawing's checksum: an idea space of this stamp is never current.
const QString kStaleStamp = QStringLiteral("stale");

} // namespace

void TXContentIndex::ideaSpacesNeedIndexingAgain(const QSet<QString>& ideaSpaceUUIDs)
{
    // Works without an open database too: the uuids wait in m_spacesToIndexAgain until open()
    // calls writeIdeaSpacesToIndexAgain.
    if (ideaSpaceUUIDs.isEmpty())
        return;
    // Records made before the change would bring the old tags back.
    for (const QString& uuid : ideaSpaceUUIDs) {
        m_written.remove(uuid);
        m_writtenFigures.remove(uuid);
        m_scanned.remove(uuid);
    }
    // Half-gathered records may hold the old tags as well. The next turn starts that idea space
    // from the beginning.
    if (m_gathering && ideaSpaceUUIDs.contains(m_gathering->uuid))
        dropGathering();
    m_spacesToIndexAgain.unite(ideaSpaceUUIDs);
    if (m_database)
        writeIdeaSpacesToIndexAgain();
}

void TXContentIndex::writeIdeaSpacesToIndexAgain()
{
    if (!m_database || m_spacesToIndexAgain.isEmpty())
        return;
    // The set is emptied before the loop because recordIdeaSpace calls open(), which can call this
    // method again; that inner call then finds nothing to do.
    const QSet<QString> spaces = std::exchange(m_spacesToIndexAgain, {});
    for (const QString& uuid : spaces) {
        // Kept on disk until the stale mark is, so a later session too
        // indexes it again.
        if (m_spaceStamps.contains(uuid) || m_pendingSpaces.contains(uuid))
            recordIdeaSpace(uuid, kStaleStamp, {});
    }
    scheduleBackgroundWork();
}
// --- end of changed asset tags ---

void TXContentIndex::reset()
{
    // Whatever the index held can be made again from drawings and files, so nothing is rescued.
    // The database must be closed before its files are removed; open() then starts an empty one
    // and schedules the turns that fill it.
    const QString path = m_path;
    closeDatabase();
    contentindex::removeFiles(path);
    m_openedFor.clear();
    open();
}

// Final for this object: m_removed makes each later open() return false, so neither a late save
// nor a query can bring the file back.
void TXContentIndex::removeDatabase()
{
    m_removed = true;
    // The requested turn is cancelled and its flag cleared together; a flag left set would claim a
    // turn that is not coming.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(m_performTarget.get());
    m_turnScheduled = false;
    m_scanned.clear();
    dropGathering();
    closeDatabase();
    const auto project = m_project.lock();
    const QString identifier = project ? project->uuid() : m_openedFor;
    // m_path is empty when the project was protected or never opened, so the path is also worked
    // out from the uuid to catch a file left from before.
    QStringList paths{m_path};
    if (!identifier.isEmpty())
        paths.append(QDir(indexFolder()).filePath(identifier + QStringLiteral(".sqlite")));
    for (const QString& path : paths)
        contentindex::removeFiles(path);
    m_path.clear();
    m_openedFor.clear();
    m_written.clear();
    m_writtenFigures.clear();
}

bool TXContentIndex::isPendingCurrent(const QString& assetUUID, const QString& stamp) const
{
    const auto pending = m_pendingSpaces.constFind(assetUUID);
    return pending != m_pendingSpaces.cend() && pending->stamp == stamp;
}

// A pending job outranks the stamp on record, because its outcome will replace it. With "A" on
// record, "B" pending and "B" stored for the drawing, the idea space is current; with "C" stored
// it is not. An empty stored stamp is never current.
bool TXContentIndex::isIdeaSpaceCurrent(const QString& assetUUID)
{
    const auto project = m_project.lock();
    if (!project || !open())
        return false;
    const QString stamp = project->storedDrawingStamp(assetUUID);
    if (stamp.isEmpty())
        return false;
    if (m_pendingSpaces.contains(assetUUID))
        return isPendingCurrent(assetUUID, stamp);
    return m_spaceStamps.value(assetUUID) == stamp;
}

// The fields are copied out first, since the job is moved into the writer. A later job for the
// same uuid replaces the pending entry and its ticket.
void TXContentIndex::enqueue(TXContentIndexWriter::Job job)
{
    if (!m_writer)
        return;
    const TXContentIndexWriter::Job::Kind kind = job.kind;
    const QString uuid = job.uuid;
    const QString stamp = job.stamp;
    // Whole idea spaces keep their records in the pending entry, so queries can answer from
    // memory. A job of changed figures alone holds null there, which tells queries to wait for the
    // writer.
    const TXContentIndexWriter::Records records = kind == TXContentIndexWriter::Job::Kind::IdeaSpace ? job.records : nullptr;
    const quint64 ticket = m_writer->enqueue(std::move(job));
    if (kind == TXContentIndexWriter::Job::Kind::AssetText)
        m_pendingAssets.insert(uuid, ticket);
    else
        m_pendingSpaces.insert(uuid, PendingSpace{stamp, ticket, records});
}

// Brings the stamps in line with what was written. An outcome removes a pending entry only if the
// tickets agree: with tickets 7 and 8 queued for one idea space, the outcome of 7 must leave the
// entry of 8 in place.
void TXContentIndex::takeWriterOutcomes()
{
    if (!m_writer)
        return;
    bool failed = false;
    bool stale = false;
    using Result = TXContentIndexWriter::Result;
    for (const TXContentIndexWriter::Outcome& outcome : m_writer->takeOutcomes()) {
        if (outcome.kind == TXContentIndexWriter::Job::Kind::AssetText) {
            if (const auto pending = m_pendingAssets.find(outcome.uuid);
                pending != m_pendingAssets.end() && *pending == outcome.ticket)
                m_pendingAssets.erase(pending);
            if (outcome.result == Result::Written)
                m_assetStamps.insert(outcome.uuid, outcome.stamp);
            failed = failed || outcome.result != Result::Written;
            continue;
        }
        if (const auto pending = m_pendingSpaces.find(outcome.uuid);
            pending != m_pendingSpaces.end() && pending->ticket == outcome.ticket) {
            // The records may be many and this may be their last hold, so they are not freed here
            // on the main thread.
            releaseOnWorker(std::move(pending->records));
            m_pendingSpaces.erase(pending);
        }
        if (outcome.result == Result::Written) {
            m_spaceStamps.insert(outcome.uuid, outcome.stamp);
        } else {
            // Without a stamp the idea space is no longer current, and a background turn reads it
            // again. Only Result::Failed condemns the whole database; other results concern this
            // idea space alone.
            m_spaceStamps.remove(outcome.uuid);
            stale = true;
            failed = failed || outcome.result == Result::Failed;
        }
    }
    if (failed) {
        platform::logLine(kLogTag, QStringLiteral("The content index could not be written; it is made again"));
        // reset() empties the stamps and pending entries just updated, so it has to follow the
        // loop.
        reset();
    }
    if (stale || failed)
        scheduleBackgroundWork();
}

void TXContentIndex::recordIdeaSpace(const QString& assetUUID, const QString& stamp,
                                     std::vector<TXFigureSearchRecord> records)
{
    // An empty stamp could not be compared with a stored drawing later, so such records are
    // refused. An empty list of records is accepted; the stale mark relies on that.
    if (stamp.isEmpty() || !open())
        return;
    TXContentIndexWriter::Job job;
    job.kind = TXContentIndexWriter::Job::Kind::IdeaSpace;
    job.uuid = assetUUID;
    job.stamp = stamp;
    job.records = std::make_shared<const std::vector<TXFigureSearchRecord>>(std::move(records));
    enqueue(std::move(job));
}

// Keeps records that were read elsewhere until the next background turn, which writes them if the
// stamp still fits. A second call for the same idea space replaces the first.
void TXContentIndex::recordIdeaSpaceLater(const QString& assetUUID, const QString& stamp,
                                          std::vector<TXFigureSearchRecord> records)
{
    if (stamp.isEmpty())
        return;
    m_scanned.insert(assetUUID, ScannedIdeaSpace{stamp, std::move(records)});
    scheduleBackgroundWork();
}

// Returns candidates, not final matches: records from memory are not filtered by words, and short
// words are not looked up. Idea spaces put into `unanswered` contribute no records, and the caller
// has to read their drawings.
std::vector<TXFigureSearchRecord> TXContentIndex::recordsOfIdeaSpacesHoldingWords(const QSet<QString>& ideaSpaces,
                                                                                  const QStringList& foldedWords,
                                                                                  QSet<QString>* unanswered)
{
    std::vector<TXFigureSearchRecord> records;
    if (ideaSpaces.isEmpty())
        return records;
    if (!open()) {
        *unanswered = ideaSpaces;
        return records;
    }
    // Records waiting for the writer answer from memory (the caller tests
    // every record); changes waiting to be written onto records on disk
    // are waited for, as they are few.
    QSet<QString> onDisk;
    // Tickets grow as jobs are queued, so waiting for the highest one covers the others: with 5
    // and 9 pending, 9 is waited for.
    quint64 waitFor = 0;
    for (const QString& space : ideaSpaces) {
        const auto pending = m_pendingSpaces.constFind(space);
        if (pending == m_pendingSpaces.cend()) {
            onDisk.insert(space);
        } else if (pending->records) {
            records.insert(records.end(), pending->records->cbegin(), pending->records->cend());
        } else {
            waitFor = std::max(waitFor, pending->ticket);
            onDisk.insert(space);
        }
    }
    if (waitFor > 0 && m_writer) {
        // A writer held up (another program locking the file) leaves those
        // idea spaces to be read from their drawings.
        m_writer->waitUntilDone(waitFor, kLongestQueryWaitMilliseconds);
        // The wait alone changes nothing here; the outcomes must be taken before the pending
        // entries and stamps below are looked at.
        takeWriterOutcomes();
        const auto project = m_project.lock();
        for (auto it = onDisk.begin(); it != onDisk.end();) {
            // Taking the outcomes may have reset the database, so it is tested again. An idea
            // space stays on disk only if nothing is pending and its stamp equals the stored
            // drawing's.
            if (!m_database || !project || m_pendingSpaces.contains(*it)
                || m_spaceStamps.value(*it) != project->storedDrawingStamp(*it)) {
                unanswered->insert(*it);
                it = onDisk.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (onDisk.isEmpty())
        return records;
    const QStringList words = indexableWords(foldedWords);
    // Without a word of three characters or more there is nothing to match, so all figures are
    // read and left to the caller's test.
    const char* sql = words.isEmpty()
        ? "SELECT space, record FROM figures;"
        : "SELECT f.space, f.record FROM figure_text JOIN figures f ON f.id = figure_text.rowid "
          "WHERE figure_text MATCH ?1;";
    Statement select(m_database, sql);
    if (!words.isEmpty())
        select.bind(1, matchExpression(words));
    QSet<QString> damaged;
    int step;
    while ((step = select.step()) == SQLITE_ROW) {
        const QString space = select.text(0);
        // The statement covers the whole index, so rows of idea spaces not asked for, or answered
        // from memory above, are passed over here.
        if (!onDisk.contains(space) || damaged.contains(space))
            continue;
        std::optional<TXFigureSearchRecord> record = TXFigureSearchRecord::decoded(select.blob(1), space);
        if (!record) {
            // One unreadable record discredits its whole idea space, including records of it
            // already collected; those are taken out after the loop.
            damaged.insert(space);
            continue;
        }
        records.push_back(std::move(*record));
    }
    // The records gathered so far may be incomplete, so all idea spaces are handed back, even
    // those answered from memory.
    if (step != SQLITE_DONE) {
        platform::logLine(kLogTag, QStringLiteral("The content index cannot be read; it is made again"));
        reset();
        *unanswered = ideaSpaces;
        return {};
    }
    if (!damaged.isEmpty()) {
        // Answered by the caller from the drawings, and indexed again.
        std::erase_if(records, [&](const TXFigureSearchRecord& record) { return damaged.contains(record.ideaSpaceUUID); });
        // Without its stamp the idea space is no longer current, so the turn scheduled below picks
        // it up.
        for (const QString& space : damaged)
            m_spaceStamps.remove(space);
        unanswered->unite(damaged);
        scheduleBackgroundWork();
    }
    return records;
}

// Starts extraction of new or changed files but does not wait for it, so their text is found by a
// later query. The whole string is matched as one phrase, spaces included: "red tree" does not
// find "tree red".
QSet<QString> TXContentIndex::assetsWhoseTextHolds(const QString& foldedWords)
{
    QSet<QString> assets;
    if (!open())
        return assets;
    extractAssets();
    // The trigram index cannot answer for fewer than three characters, so instr looks through each
    // stored text instead.
    const bool indexed = foldedWords.size() >= 3;
    Statement select(m_database, indexed ? "SELECT a.uuid FROM asset_text JOIN assets a ON a.id = asset_text.rowid "
                                           "WHERE asset_text MATCH ?1;"
                                         : "SELECT a.uuid FROM asset_text JOIN assets a ON a.id = asset_text.rowid "
                                           "WHERE instr(asset_text.text, ?1) > 0;");
    select.bind(1, indexed ? matchExpression({foldedWords}) : foldedWords);
    while (select.step() == SQLITE_ROW)
        assets.insert(select.text(0));
    return assets;
}

// Joins path, size and modification time, as in "/a/b.txt:120:5000" for 120 bytes changed at 5000
// ms. A moved, resized or touched file thus gets a new stamp; a missing one gives an empty string.
QString TXContentIndex::stampOfFileAtPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QStringLiteral("%1:%2:%3").arg(info.absoluteFilePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

// Empty text is stored as well: its stamp keeps a file without any text from being extracted on
// each turn.
void TXContentIndex::storeAssetText(const QString& assetUUID, const QString& stamp, const QString& foldedText)
{
    if (!open())
        return;
    TXContentIndexWriter::Job job;
    job.kind = TXContentIndexWriter::Job::Kind::AssetText;
    job.uuid = assetUUID;
    job.stamp = stamp;
    job.text = foldedText;
    enqueue(std::move(job));
}

// Runs on the main thread and leaves reading and folding to pool threads. m_assetsWaiting marks a
// file until its text is back, m_pendingAssets until the writer is done with it, so no file is
// extracted twice at once.
void TXContentIndex::extractAssets()
{
    const auto project = m_project.lock();
    if (!project || project->isClosed() || !project->assetLibrary())
        return;
    // Embedded files of a protected project are sealed; their text stays out.
    const bool sealed = project->isPasswordProtected();
    for (const TXAssetPointer& asset : project->assetLibrary()->assets()) {
        if (!asset->hasFile() || !TXAssetTextExtractor::canExtractTextOfFileName(asset->fileName())
            || m_assetsWaiting.contains(asset->uuid()) || m_pendingAssets.contains(asset->uuid())
            || (sealed && !asset->isFileAnAlias()))
            continue;
        const QString path = asset->fileURL();
        // Taken before the file is read: if the file changes during the read, the next stamp
        // differs and it is extracted again.
        const QString stamp = stampOfFileAtPath(path);
        if (stamp.isEmpty() || m_assetStamps.value(asset->uuid()) == stamp)
            continue;
        m_assetsWaiting.insert(asset->uuid());
        ++m_extractionsRunning;
        const std::weak_ptr<bool> alive = m_alive;
        TXContentIndex* self = this;
        const QString uuid = asset->uuid();
        const QString fileName = asset->fileName();
        QThreadPool::globalInstance()->start([alive, self, uuid, path, fileName, stamp] {
            const QString text = TXQueryText::fold(TXAssetTextExtractor::textOfFileAtPath(path, fileName));
            // The counter, the set and the store are touched only on the main queue, which is why
            // they need no lock.
            platform::RunLoop::main().performOnMainQueue([alive, self, uuid, stamp, text] {
                const auto living = alive.lock();
                if (!living || !*living)
                    return;
                --self->m_extractionsRunning;
                self->m_assetsWaiting.remove(uuid);
                self->storeAssetText(uuid, stamp, text);
            });
        });
    }
}

// The records are made now, while the drawing is at hand, but wait in m_written until
// projectDidSave can ask for the stored stamp. Changes held for single figures are dropped, as the
// full set replaces them.
void TXContentIndex::drawingWasWritten(const QString& assetUUID, const TXBaseDrawing& drawing)
{
    const auto project = m_project.lock();
    if (project && !assetUUID.isEmpty()) {
        m_written.insert(assetUUID, TXFigureSearchRecord::recordsOfDrawing(drawing, *project));
        m_writtenFigures.remove(assetUUID);
    }
}

// --- drawing chunks ---
void TXContentIndex::figuresWereWritten(const QString& assetUUID, const TXBaseDrawing& drawing,
                                        const TXFigureList& changed, const QString& storedStamp)
{
    const auto project = m_project.lock();
    if (!project || assetUUID.isEmpty())
        return;
    // Three cases: records of the whole drawing already wait and are patched, no stored stamp is
    // known and all records are made, or only the changed figures are kept with the stamp they
    // build on.
    const auto whole = m_written.find(assetUUID);
    if (whole == m_written.end() && storedStamp.isEmpty()) {
        drawingWasWritten(assetUUID, drawing);
        return;
    }
    QHash<QString, TXFigureSearchRecord> records;
    for (const auto& figure : changed) {
        // A collection's title figure is found as the collection.
        const TXBaseFigure* holder = figure.get();
        const auto container = figure->containingFigure();
        if (container && container->kind() == TXFigureKind::Collection
            && static_cast<const TXCollectionFigure&>(*container).isRootFigure(figure))
            holder = container.get();
        // Several changed figures may lead to one holder, whose record is made once.
        if (!records.contains(holder->uuid()))
            records.insert(holder->uuid(), TXFigureSearchRecord::recordOfFigure(*holder, assetUUID, *project));
    }
    if (whole != m_written.end()) {
        // All records wait already: these take their places.
        for (TXFigureSearchRecord& record : *whole) {
            if (const auto found = records.constFind(record.figureUUID); found != records.cend()) {
                // The new record takes over the old one's place in the drawing's order, which was
                // set when all records were made together.
                const int order = record.order;
                record = *found;
                record.order = order;
            }
        }
        return;
    }
    WrittenFigures& written = m_writtenFigures[assetUUID];
    // Several writes before one save: all are changes from the stored drawing.
    if (written.storedStamp.isEmpty())
        written.storedStamp = storedStamp;
    // A later record of the same figure replaces the earlier one. Writes from "A" to "B" and then
    // "B" to "C" leave storedStamp at "A" with the newest record of each figure.
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        written.records.insert(it.key(), it.value());
}

// Queues changed figures only if the index holds, or is about to hold, the drawing they were
// changed from. With "A" held and "A" as storedStamp the job brings it to `stamp`; with anything
// else held it returns false, since a patch would mix two states.
bool TXContentIndex::recordFiguresOfIdeaSpace(const QString& assetUUID, const QString& stamp,
                                              const WrittenFigures& written)
{
    if (stamp.isEmpty() || !open())
        return false;
    const auto pending = m_pendingSpaces.constFind(assetUUID);
    const QString held = pending != m_pendingSpaces.cend() ? pending->stamp : m_spaceStamps.value(assetUUID);
    if (held != written.storedStamp)
        return false;
    TXContentIndexWriter::Job job;
    job.kind = TXContentIndexWriter::Job::Kind::Figures;
    job.uuid = assetUUID;
    job.stamp = stamp;
    job.storedStamp = written.storedStamp;
    job.figures = written.records;
    enqueue(std::move(job));
    return true;
}
// --- end of drawing chunks ---

void TXContentIndex::projectDidSave()
{
    const auto project = m_project.lock();
    // An index that cannot be opened leaves m_written and m_writtenFigures as they are, for the
    // next save.
    if (!project || project->isClosed() || !open())
        return;
    QHash<QString, std::vector<TXFigureSearchRecord>> written = std::exchange(m_written, {});
    for (auto it = written.begin(); it != written.end(); ++it) {
        // Asked only now, after the save, so it is the stamp of the drawing these records were
        // made from as it is stored.
        const QString stamp = project->storedDrawingStamp(it.key());
        if (!stamp.isEmpty())
            recordIdeaSpace(it.key(), stamp, std::move(it.value()));
    }
    // Changed figures alone, where the index holds the drawing they changed;
    // elsewhere the space is no longer current and is indexed again whole
    // in the background.
    const QHash<QString, WrittenFigures> figures = std::exchange(m_writtenFigures, {});
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        recordFiguresOfIdeaSpace(it.key(), project->storedDrawingStamp(it.key()), it.value());
    scheduleBackgroundWork();
}

// Many calls before the next turn of the run loop lead to a single backgroundTurn. The request is
// tied to m_performTarget so that removeDatabase can cancel it.
void TXContentIndex::scheduleBackgroundWork()
{
    if (m_turnScheduled)
        return;
    m_turnScheduled = true;
    platform::RunLoop::main().performAfterDelay(m_performTarget.get(), QStringLiteral("contentIndexTurn"), 0,
                                                [this] { backgroundTurn(); });
}

// Does the work in order of urgency: files, records already read, the gathering under way, then
// the next idea space that is not current. It asks for another turn only while there is more to
// gather.
void TXContentIndex::backgroundTurn()
{
    // Cleared first, so that anything below can schedule the next turn.
    m_turnScheduled = false;
    const auto project = m_project.lock();
    if (!project || project->isClosed() || !open()) {
        // Nowhere to write them; queries read the drawings again.
        m_scanned.clear();
        dropGathering();
        return;
    }
    extractAssets();
    // First what queries read already, so no drawing is read twice.
    while (!m_scanned.isEmpty()) {
        const QString uuid = m_scanned.begin().key();
        ScannedIdeaSpace scanned = m_scanned.take(uuid);
        // Dropped if the drawing was stored anew since it was read, or if the index has caught up
        // by another way.
        if (project->storedDrawingStamp(uuid) != scanned.stamp || isIdeaSpaceCurrent(uuid))
            continue;
        recordIdeaSpace(uuid, scanned.stamp, std::move(scanned.records));
    }
    if (m_gathering && continueGathering()) {
        scheduleBackgroundWork();
        return;
    }
    // A drawing being decoded calls for the next turn when it is there.
    if (!m_loadingSpace.isEmpty())
        return;
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    for (const TXAssetPointer& asset : project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        const QString uuid = asset->uuid();
        const QString stamp = project->storedDrawingStamp(uuid);
        // A drawing with unsaved edits is indexed after its save.
        if (stamp.isEmpty() || isIdeaSpaceCurrent(uuid) || m_unreadable.value(uuid) == stamp
            || organizer->editedDrawingWithAsset(asset))
            continue;
        // startGathering is false both for a drawing still loading and for an unreadable one. The
        // test below tells them apart: loading ends the turn, unreadable goes on to the next
        // asset.
        if (startGathering(asset, stamp) && continueGathering())
            scheduleBackgroundWork();
        if (m_gathering || !m_loadingSpace.isEmpty())
            return;
    }
}

// Returns true only when m_gathering is set up and ready to walk. False means the drawing is still
// being loaded, in which case m_loadingSpace names it, or that it could not be read.
bool TXContentIndex::startGathering(const TXAssetPointer& asset, const QString& stamp)
{
    const auto project = m_project.lock();
    TXOrganizerItemManager* organizer = project ? project->organizerItemManager() : nullptr;
    if (!organizer)
        return false;
    const QString uuid = asset->uuid();
    // Shared by a drawing that is there at once and one that arrives later, so both are set up
    // alike.
    const auto begin = [this, uuid, stamp](const std::shared_ptr<TXBaseDrawing>& drawing) {
        if (!drawing) {
            m_unreadable.insert(uuid, stamp);
            return false;
        }
        m_gathering = std::make_unique<Gathering>();
        m_gathering->uuid = uuid;
        m_gathering->stamp = stamp;
        // The drawing is held for as long as the walk goes over its figures.
        m_gathering->drawing = drawing;
        m_gathering->walk = std::make_unique<TXFigureSearchRecordWalk>(*drawing);
        // Room for every record at once: growing a vector of a hundred
        // thousand of them would move them all within one turn.
        m_gathering->records.reserve(size_t(drawing->numberOfFigures()));
        return true;
    };
    // A large drawing is decoded on a worker; the turns go on meanwhile.
    const TXOrganizerItemManager::DrawingLoad load = organizer->loadDrawingWithAssetInBackground(
        asset, m_performTarget.get(), [this, uuid, begin](const std::shared_ptr<TXBaseDrawing>& drawing) {
            // A load that is no longer the one waited for is ignored, so it cannot replace another
            // gathering.
            if (m_loadingSpace != uuid)
                return;
            m_loadingSpace.clear();
            begin(drawing);
            // Scheduled even when the drawing was unreadable, so that the turn goes on to the next
            // idea space.
            scheduleBackgroundWork();
        });
    if (load.pending) {
        m_loadingSpace = uuid;
        return false;
    }
    return begin(load.drawing);
}

// Walks figures until the time or the count is used up. True asks the caller for another turn,
// both when figures remain and when the records were just handed over; false means there was
// nothing to go on with.
bool TXContentIndex::continueGathering()
{
    const auto project = m_project.lock();
    TXOrganizerItemManager* organizer = project ? project->organizerItemManager() : nullptr;
    Gathering* gathering = m_gathering.get();
    if (!gathering || !organizer)
        return false;
    // Edited or saved anew meanwhile: what was gathered is of no use.
    if (project->storedDrawingStamp(gathering->uuid) != gathering->stamp || organizer->isDrawingEdited(gathering->drawing)
        || isIdeaSpaceCurrent(gathering->uuid)) {
        dropGathering();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    int visited = 0;
    // Bounded by count as well: a thread that loses the core mid-turn must
    // not find the turn has run long before it looks at the clock.
    while (!gathering->walk->atEnd() && visited < kMostFiguresPerTurn
           && clock.nsecsElapsed() < kGatheringBudgetNanoseconds) {
        // The clock is read once per 32 steps to keep its cost low. The count can therefore be
        // passed by up to 31 steps.
        for (int i = 0; i < kFiguresPerClockLook && !gathering->walk->atEnd(); ++i, ++visited)
            gathering->walk->step(*project, &gathering->records);
    }
    // Remembers the largest turn so far; nothing here depends on it.
    m_mostFiguresGatheredInATurn = std::max(m_mostFiguresGatheredInATurn, visited);
    if (!gathering->walk->atEnd())
        return true;
    // The records are moved out before the gathering is dropped, so only the walk and the hold on
    // the drawing go to the worker.
    recordIdeaSpace(gathering->uuid, gathering->stamp, std::move(gathering->records));
    dropGathering();
    // The next idea space, if any, in the next turn.
    return true;
}

void TXContentIndex::dropGathering()
{
    // m_gathering is null as soon as this returns, even though the worker may still be freeing
    // what it held.
    if (m_gathering)
        releaseOnWorker(std::shared_ptr<Gathering>(std::move(m_gathering)));
}

// True when no turn, extraction, load or write is outstanding. Records waiting for a save in
// m_written or m_writtenFigures do not count, as they move on only with projectDidSave.
bool TXContentIndex::isIdle() const
{
    return !m_turnScheduled && m_extractionsRunning == 0 && m_scanned.isEmpty() && !m_gathering
        && m_loadingSpace.isEmpty() && m_pendingSpaces.isEmpty() && m_pendingAssets.isEmpty();
}

} // namespace tavlocore
