#include "tavlocore/search/TXContentIndexDatabase.h"

#include "platform/Log.h"

#include <QFile>

namespace tavlocore::contentindex {

bool execute(sqlite3* database, const char* sql)
{
    char* message = nullptr;
    const int result = sqlite3_exec(database, sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK)
        platform::logLine(QStringLiteral("ContentIndex"),
                          QStringLiteral("SQLite: %1").arg(QString::fromUtf8(message ? message : "")));
    sqlite3_free(message);
    return result == SQLITE_OK;
}

sqlite3* openConnection(const QString& path, int busyMilliseconds)
{
    // Every ":memory:" connection is a database of its own, so an index in memory has to share
    // this one handle.
    const QByteArray name = path.isEmpty() ? QByteArray(":memory:") : QFile::encodeName(path);
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(name.constData(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; closing null does nothing.
        sqlite3_close_v2(database);
        return nullptr;
    }
    // The database must not reach outside itself.
    sqlite3_db_config(database, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(database, busyMilliseconds);
    // Sorts and temporary tables of an index kept in memory stay there too.
    if (!execute(database, "PRAGMA journal_mode=WAL;") || !execute(database, "PRAGMA synchronous=NORMAL;")
        || (path.isEmpty() && !execute(database, "PRAGMA temp_store=MEMORY;"))) {
        sqlite3_close_v2(database);
        return nullptr;
    }
    return database;
}

void removeFiles(const QString& path)
{
    // Without a path the suffixes alone would name files such as "-wal" in the working directory.
    if (path.isEmpty())
        return;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

} // namespace tavlocore::contentindex
