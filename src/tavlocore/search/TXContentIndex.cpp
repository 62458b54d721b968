#include "tavlocore/search/TXContentIndex.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/search/TXAssetTextExtractor.h"

#include "hvcore/Folders.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <sqlite3.h>

namespace tavlocore {

namespace {

const QString kLogTag = QStringLiteral("ContentIndex");
// 3: records flag figures with a sync file.
constexpr int kFormatVersion = 3;
// Idea spaces indexed per turn of the run loop.
constexpr int kIdeaSpacesPerTurn = 4;
// At most this many words narrow a query through the index.
constexpr int kMaximumIndexedWords = 16;

// A prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* database, const char* sql)
    {
        if (database && sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return m_statement != nullptr; }
    void bind(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 number) { sqlite3_bind_int64(m_statement, index, number); }
    void reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    void bind(int index, const QByteArray& bytes)
    {
        sqlite3_bind_blob(m_statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR; }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }
    QByteArray blob(int column) const
    {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Words as FTS5 strings: each one quoted, so nothing in them is syntax.
QString matchExpression(const QStringList& words)
{
    QStringList quoted;
    for (const QString& word : words) {
        QString escaped = word;
        escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
        quoted.append(QLatin1Char('"') + escaped + QLatin1Char('"'));
    }
    return quoted.join(QLatin1String(" AND "));
}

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

std::shared_ptr<TXContentIndex> TXContentIndex::create(std::weak_ptr<TXProject> project)
{
    return std::make_shared<TXContentIndex>(std::move(project));
}

TXContentIndex::TXContentIndex(std::weak_ptr<TXProject> project)
    : m_project(std::move(project)), m_performTarget(std::make_unique<QObject>()), m_alive(std::make_shared<bool>(true))
{
}

TXContentIndex::~TXContentIndex()
{
    *m_alive = false;
    closeDatabase();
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

bool TXContentIndex::execute(const char* sql)
{
    char* message = nullptr;
    const int result = sqlite3_exec(m_database, sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK)
        platform::logLine(kLogTag, QStringLiteral("SQLite: %1").arg(QString::fromUtf8(message ? message : "")));
    sqlite3_free(message);
    return result == SQLITE_OK;
}

bool TXContentIndex::createSchema()
{
    return execute("CREATE TABLE IF NOT EXISTS info(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                   "CREATE TABLE IF NOT EXISTS spaces(uuid TEXT PRIMARY KEY, stamp TEXT NOT NULL);"
                   "CREATE TABLE IF NOT EXISTS figures(id INTEGER PRIMARY KEY, space TEXT NOT NULL, figure TEXT NOT NULL,"
                   " record BLOB NOT NULL);"
                   "CREATE INDEX IF NOT EXISTS figures_by_space ON figures(space, figure);"
                   "CREATE VIRTUAL TABLE IF NOT EXISTS figure_text USING fts5(text, tokenize='trigram case_sensitive 1');"
                   "CREATE TABLE IF NOT EXISTS assets(id INTEGER PRIMARY KEY, uuid TEXT UNIQUE NOT NULL, stamp TEXT NOT NULL);"
                   "CREATE VIRTUAL TABLE IF NOT EXISTS asset_text USING fts5(text, tokenize='trigram case_sensitive 1');");
}

bool TXContentIndex::openDatabase(const QString& path)
{
    const QByteArray name = path.isEmpty() ? QByteArray(":memory:") : QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        closeDatabase();
        return false;
    }
    // The database must not reach outside itself.
    sqlite3_db_config(m_database, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(m_database, 200);
    // Sorts and temporary tables of an index kept in memory stay there too.
    bool healthy = execute("PRAGMA journal_mode=WAL;") && execute("PRAGMA synchronous=NORMAL;")
        && (!path.isEmpty() || execute("PRAGMA temp_store=MEMORY;")) && createSchema();
    if (healthy) {
        Statement check(m_database, "PRAGMA quick_check;");
        healthy = check.step() == SQLITE_ROW && check.text(0) == QLatin1String("ok");
    }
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
        Statement spaces(m_database, "SELECT uuid, stamp FROM spaces;");
        int step;
        while ((step = spaces.step()) == SQLITE_ROW)
            m_spaceStamps.insert(spaces.text(0), spaces.text(1));
        Statement assets(m_database, "SELECT uuid, stamp FROM assets;");
        while (healthy && (step = assets.step()) == SQLITE_ROW)
            m_assetStamps.insert(assets.text(0), assets.text(1));
        healthy = step == SQLITE_DONE;
    }
    if (!healthy) {
        closeDatabase();
        return false;
    }
    return true;
}

void TXContentIndex::closeDatabase()
{
    if (m_database)
        sqlite3_close_v2(m_database);
    m_database = nullptr;
    m_spaceStamps.clear();
    m_assetStamps.clear();
}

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
            const QString stale = QDir(indexFolder()).filePath(identifier + QStringLiteral(".sqlite"));
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
                QFile::remove(stale + suffix);
        }
        if (!openDatabase(QString()))
            return false;
        scheduleBackgroundWork();
        return true;
    }
    QDir().mkpath(indexFolder());
    QFile::setPermissions(indexFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = QDir(indexFolder()).filePath(identifier + QStringLiteral(".sqlite"));
    if (!openDatabase(path)) {
        platform::logLine(kLogTag, QStringLiteral("The content index %1 is damaged; it is made again").arg(path));
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(path + suffix);
        if (!openDatabase(path))
            return false;
    }
    m_path = path;
    scheduleBackgroundWork();
    return true;
}

void TXContentIndex::reset()
{
    const QString path = m_path;
    closeDatabase();
    if (!path.isEmpty()) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(path + suffix);
    }
    m_openedFor.clear();
    open();
}

void TXContentIndex::removeDatabase()
{
    m_removed = true;
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(m_performTarget.get());
    m_turnScheduled = false;
    m_scanned.clear();
    closeDatabase();
    const auto project = m_project.lock();
    const QString identifier = project ? project->uuid() : m_openedFor;
    QStringList paths{m_path};
    if (!identifier.isEmpty())
        paths.append(QDir(indexFolder()).filePath(identifier + QStringLiteral(".sqlite")));
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(path + suffix);
    }
    m_path.clear();
    m_openedFor.clear();
    m_written.clear();
    m_writtenFigures.clear();
}

bool TXContentIndex::isIdeaSpaceCurrent(const QString& assetUUID)
{
    const auto project = m_project.lock();
    if (!project || !open())
        return false;
    const QString stamp = project->storedDrawingStamp(assetUUID);
    return !stamp.isEmpty() && m_spaceStamps.value(assetUUID) == stamp;
}

void TXContentIndex::recordIdeaSpace(const QString& assetUUID, const QString& stamp,
                                     const std::vector<TXFigureSearchRecord>& records)
{
    if (stamp.isEmpty() || !open())
        return;
    bool ok = execute("BEGIN;");
    {
        Statement removeText(m_database, "DELETE FROM figure_text WHERE rowid IN (SELECT id FROM figures WHERE space=?1);");
        Statement removeFigures(m_database, "DELETE FROM figures WHERE space=?1;");
        removeText.bind(1, assetUUID);
        removeFigures.bind(1, assetUUID);
        ok = ok && removeText.step() == SQLITE_DONE && removeFigures.step() == SQLITE_DONE;
        Statement figure(m_database, "INSERT INTO figures(space, figure, record) VALUES(?1, ?3, ?2);");
        Statement text(m_database, "INSERT INTO figure_text(rowid, text) VALUES(?1, ?2);");
        ok = ok && figure.isValid() && text.isValid();
        for (const TXFigureSearchRecord& record : records) {
            if (!ok)
                break;
            figure.reset();
            figure.bind(1, assetUUID);
            figure.bind(2, record.encoded());
            figure.bind(3, record.figureUUID);
            ok = figure.step() == SQLITE_DONE;
            if (ok && !record.foldedText.isEmpty()) {
                text.reset();
                text.bind(1, qint64(sqlite3_last_insert_rowid(m_database)));
                text.bind(2, record.foldedText);
                ok = text.step() == SQLITE_DONE;
            }
        }
        Statement space(m_database, "INSERT OR REPLACE INTO spaces(uuid, stamp) VALUES(?1, ?2);");
        space.bind(1, assetUUID);
        space.bind(2, stamp);
        ok = ok && space.step() == SQLITE_DONE;
    }
    if (ok && execute("COMMIT;")) {
        m_spaceStamps.insert(assetUUID, stamp);
        return;
    }
    execute("ROLLBACK;");
    platform::logLine(kLogTag, QStringLiteral("The content index could not be written; it is made again"));
    reset();
}

void TXContentIndex::recordIdeaSpaceLater(const QString& assetUUID, const QString& stamp,
                                          std::vector<TXFigureSearchRecord> records)
{
    if (stamp.isEmpty())
        return;
    m_scanned.insert(assetUUID, ScannedIdeaSpace{stamp, std::move(records)});
    scheduleBackgroundWork();
}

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
    const QStringList words = indexableWords(foldedWords);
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
        if (!ideaSpaces.contains(space) || damaged.contains(space))
            continue;
        std::optional<TXFigureSearchRecord> record = TXFigureSearchRecord::decoded(select.blob(1), space);
        if (!record) {
            damaged.insert(space);
            continue;
        }
        records.push_back(std::move(*record));
    }
    if (step != SQLITE_DONE) {
        platform::logLine(kLogTag, QStringLiteral("The content index cannot be read; it is made again"));
        reset();
        *unanswered = ideaSpaces;
        return {};
    }
    if (!damaged.isEmpty()) {
        // Answered by the caller from the drawings, and indexed again.
        std::erase_if(records, [&](const TXFigureSearchRecord& record) { return damaged.contains(record.ideaSpaceUUID); });
        for (const QString& space : damaged)
            m_spaceStamps.remove(space);
        *unanswered = damaged;
        scheduleBackgroundWork();
    }
    return records;
}

QSet<QString> TXContentIndex::assetsWhoseTextHolds(const QString& foldedWords)
{
    QSet<QString> assets;
    if (!open())
        return assets;
    extractAssets();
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

QString TXContentIndex::stampOfFileAtPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return QStringLiteral("%1:%2:%3").arg(info.absoluteFilePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

void TXContentIndex::storeAssetText(const QString& assetUUID, const QString& stamp, const QString& text)
{
    if (!open())
        return;
    bool ok = execute("BEGIN;");
    {
        Statement removeText(m_database, "DELETE FROM asset_text WHERE rowid IN (SELECT id FROM assets WHERE uuid=?1);");
        Statement removeAsset(m_database, "DELETE FROM assets WHERE uuid=?1;");
        removeText.bind(1, assetUUID);
        removeAsset.bind(1, assetUUID);
        ok = ok && removeText.step() == SQLITE_DONE && removeAsset.step() == SQLITE_DONE;
        Statement asset(m_database, "INSERT INTO assets(uuid, stamp) VALUES(?1, ?2);");
        asset.bind(1, assetUUID);
        asset.bind(2, stamp);
        ok = ok && asset.step() == SQLITE_DONE;
        Statement insertText(m_database, "INSERT INTO asset_text(rowid, text) VALUES(?1, ?2);");
        insertText.bind(1, qint64(sqlite3_last_insert_rowid(m_database)));
        insertText.bind(2, TXQueryText::fold(text));
        ok = ok && insertText.step() == SQLITE_DONE;
    }
    if (ok && execute("COMMIT;")) {
        m_assetStamps.insert(assetUUID, stamp);
        return;
    }
    execute("ROLLBACK;");
    reset();
}

void TXContentIndex::extractAssets()
{
    const auto project = m_project.lock();
    if (!project || project->isClosed() || !project->assetLibrary())
        return;
    // Embedded files of a protected project are sealed; their text stays out.
    const bool sealed = project->isPasswordProtected();
    for (const TXAssetPointer& asset : project->assetLibrary()->assets()) {
        if (!asset->hasFile() || !TXAssetTextExtractor::canExtractTextOfFileName(asset->fileName())
            || m_assetsWaiting.contains(asset->uuid()) || (sealed && !asset->isFileAnAlias()))
            continue;
        const QString path = asset->fileURL();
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
            const QString text = TXAssetTextExtractor::textOfFileAtPath(path, fileName);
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
        if (!records.contains(holder->uuid()))
            records.insert(holder->uuid(), TXFigureSearchRecord::recordOfFigure(*holder, assetUUID, *project));
    }
    if (whole != m_written.end()) {
        // All records wait already: these take their places.
        for (TXFigureSearchRecord& record : *whole) {
            if (const auto found = records.constFind(record.figureUUID); found != records.cend()) {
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
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        written.records.insert(it.key(), it.value());
}

bool TXContentIndex::recordFiguresOfIdeaSpace(const QString& assetUUID, const QString& stamp,
                                              const WrittenFigures& written)
{
    if (stamp.isEmpty() || !open() || m_spaceStamps.value(assetUUID) != written.storedStamp)
        return false;
    bool ok = execute("BEGIN;");
    {
        Statement find(m_database, "SELECT id, record FROM figures WHERE space=?1 AND figure=?2;");
        Statement update(m_database, "UPDATE figures SET record=?2 WHERE id=?1;");
        Statement removeText(m_database, "DELETE FROM figure_text WHERE rowid=?1;");
        Statement text(m_database, "INSERT INTO figure_text(rowid, text) VALUES(?1, ?2);");
        ok = ok && find.isValid() && update.isValid() && removeText.isValid() && text.isValid();
        for (auto it = written.records.cbegin(); ok && it != written.records.cend(); ++it) {
            find.reset();
            find.bind(1, assetUUID);
            find.bind(2, it.key());
            // Each changed figure has its row; one that has none makes the
            // space be indexed again whole.
            if (find.step() != SQLITE_ROW) {
                ok = false;
                break;
            }
            const qint64 id = find.integer(0);
            const std::optional<TXFigureSearchRecord> old = TXFigureSearchRecord::decoded(find.blob(1), assetUUID);
            if (!old) {
                ok = false;
                break;
            }
            TXFigureSearchRecord record = it.value();
            record.order = old->order;
            update.reset();
            update.bind(1, id);
            update.bind(2, record.encoded());
            removeText.reset();
            removeText.bind(1, id);
            ok = update.step() == SQLITE_DONE && removeText.step() == SQLITE_DONE;
            if (ok && !record.foldedText.isEmpty()) {
                text.reset();
                text.bind(1, id);
                text.bind(2, record.foldedText);
                ok = text.step() == SQLITE_DONE;
            }
        }
        Statement space(m_database, "INSERT OR REPLACE INTO spaces(uuid, stamp) VALUES(?1, ?2);");
        space.bind(1, assetUUID);
        space.bind(2, stamp);
        ok = ok && space.step() == SQLITE_DONE;
    }
    if (ok && execute("COMMIT;")) {
        m_spaceStamps.insert(assetUUID, stamp);
        return true;
    }
    execute("ROLLBACK;");
    return false;
}
// --- end of drawing chunks ---

void TXContentIndex::projectDidSave()
{
    const auto project = m_project.lock();
    if (!project || project->isClosed() || !open())
        return;
    const QHash<QString, std::vector<TXFigureSearchRecord>> written = std::exchange(m_written, {});
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const QString stamp = project->storedDrawingStamp(it.key());
        if (!stamp.isEmpty())
            recordIdeaSpace(it.key(), stamp, it.value());
    }
    // Changed figures alone, where the index holds the drawing they changed;
    // elsewhere the space is no longer current and is indexed again whole
    // in the background.
    const QHash<QString, WrittenFigures> figures = std::exchange(m_writtenFigures, {});
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        recordFiguresOfIdeaSpace(it.key(), project->storedDrawingStamp(it.key()), it.value());
    scheduleBackgroundWork();
}

void TXContentIndex::scheduleBackgroundWork()
{
    if (m_turnScheduled)
        return;
    m_turnScheduled = true;
    platform::RunLoop::main().performAfterDelay(m_performTarget.get(), QStringLiteral("contentIndexTurn"), 0,
                                                [this] { backgroundTurn(); });
}

void TXContentIndex::backgroundTurn()
{
    m_turnScheduled = false;
    const auto project = m_project.lock();
    if (!project || project->isClosed() || !open()) {
        // Nowhere to write them; queries read the drawings again.
        m_scanned.clear();
        return;
    }
    extractAssets();
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    int done = 0;
    bool more = false;
    // First what queries read already, so no drawing is read twice.
    while (!m_scanned.isEmpty()) {
        if (done == kIdeaSpacesPerTurn) {
            scheduleBackgroundWork();
            return;
        }
        const QString uuid = m_scanned.begin().key();
        const ScannedIdeaSpace scanned = m_scanned.take(uuid);
        if (project->storedDrawingStamp(uuid) != scanned.stamp || m_spaceStamps.value(uuid) == scanned.stamp)
            continue;
        recordIdeaSpace(uuid, scanned.stamp, scanned.records);
        ++done;
    }
    for (const TXAssetPointer& asset : project->assetLibrary()->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        const QString uuid = asset->uuid();
        const QString stamp = project->storedDrawingStamp(uuid);
        if (stamp.isEmpty() || m_spaceStamps.value(uuid) == stamp)
            continue;
        if (done == kIdeaSpacesPerTurn) {
            more = true;
            break;
        }
        const auto drawing = organizer->weakDrawingWithAsset(asset);
        // A drawing with unsaved edits is indexed after its save.
        if (!drawing || organizer->isDrawingEdited(drawing))
            continue;
        recordIdeaSpace(uuid, stamp, TXFigureSearchRecord::recordsOfDrawing(*drawing, *project));
        ++done;
    }
    if (more)
        scheduleBackgroundWork();
}

bool TXContentIndex::isIdle() const
{
    if (m_turnScheduled || m_extractionsRunning > 0 || !m_scanned.isEmpty())
        return false;
    return true;
}

} // namespace tavlocore
