/*
 * Reads and writes the file of one repository's records, leaving their form to the subclass.
 * Loading keeps the keys the reader did not recognise, and saving puts them back beside the
 * encoded records. A failed load leaves the store without records and a failed save leaves the
 * edits marked, with the reason in the last error.
 */
#include "tavlocore/repositories/TXRepositoryStore.h"

#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/stores/TXStoreReader.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QDir>

namespace tavlocore {

namespace {

constexpr int kVersion = 1;
constexpr qint64 kMaximumFileSize = 16 * 1024 * 1024;

} // namespace

quint32 scopeOfRepository(const TXRepositoryManager& repositories, const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    // Tested first, so a folder that is both personal and external counts as personal and stays
    // writable.
    if (repositories.isPersonalRepository(folder))
        return kTXRepositoryScopePersonal;
    if (repositories.isBundledRepository(folder))
        return kTXRepositoryScopeBundled;
    if (repositories.isExternalRepository(folder))
        return kTXRepositoryScopeExternal;
    return 0;
}

TXRepositoryStore::TXRepositoryStore(const QString& repository, quint32 scope, const QString& fileName,
                                     const QString& format, const QString& notification)
    : m_repository(repository)
    , m_scope(scope)
    , m_file(QDir(repository).filePath(fileName), format, kVersion, kMaximumFileSize,
             scope == kTXRepositoryScopePersonal ? TXStoreFile::Access::ReadWrite : TXStoreFile::Access::ReadOnly)
    , m_notification(notification)
{
}

// Calls the subclass's virtual methods, so it cannot run from this class's constructor.
void TXRepositoryStore::load()
{
    clearRecords();
    QVariantMap contents;
    if (!m_file.read(&contents, &m_lastError)) {
        platform::logLine(QStringLiteral("Repository"), m_lastError);
        return;
    }
    TXStoreReader reader(contents);
    if (!decodeRecords(reader) || reader.isDamaged()) {
        // Decoding may have taken in some records before the damage showed; they are dropped too.
        clearRecords();
        m_lastError = platform::localizedString("“%1” is damaged and was left out.").arg(m_file.path());
        platform::logLine(QStringLiteral("Repository"), m_lastError);
        m_file.setDamagedFileAside(m_lastError);
        return;
    }
    m_unknownKeys = reader.unknownKeys();
}

bool TXRepositoryStore::saveOnSuccessClearEdits(bool clearEdits, QString* error)
{
    QVariantMap contents = m_unknownKeys;
    const QVariantMap records = encodeRecords();
    // Records go in last, so they win over an unknown key of the same name.
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        contents.insert(it.key(), it.value());
    QString problem;
    if (!m_file.write(contents, &problem)) {
        m_lastError = problem;
        if (error)
            *error = problem;
        return false;
    }
    m_lastError.clear();
    if (clearEdits)
        m_edited = false;
    // Posted after the state is updated, so observers already see the cleared error and edit mark.
    platform::NotificationCenter::defaultCenter().postNotificationName(m_notification, this);
    return true;
}

} // namespace tavlocore
