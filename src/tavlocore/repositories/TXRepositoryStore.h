#pragma once

#include "tavlocore/stores/TXStoreFile.h"

#include <QDir>
#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>

namespace tavlocore {

class TXRepositoryManager;
class TXStoreReader;

// Scope bits of the repositories' stores, as managers that also hold a
// project's items count them (the project is 16).
enum TXRepositoryScope : quint32 {
    kTXRepositoryScopeBundled = 2,
    kTXRepositoryScopeExternal = 4,
    kTXRepositoryScopePersonal = 8,
};

// A store of records that one repository keeps in a file of its own (its
// reference types, its custom variables). Only the personal repository's
// can be changed; the others are read as they are. Edits are kept in
// memory until saveOnSuccessClearEdits. Main thread only.
class TXRepositoryStore {
public:
    static constexpr qsizetype kMaximumRecordCount = 10000;

    virtual ~TXRepositoryStore() = default;
    TXRepositoryStore(const TXRepositoryStore&) = delete;
    TXRepositoryStore& operator=(const TXRepositoryStore&) = delete;

    const QString& repository() const { return m_repository; }
    quint32 scope() const { return m_scope; }
    bool isReadOnly() const { return m_file.isReadOnly(); }
    bool isEdited() const { return m_edited; }
    // What went wrong with the last read or save; empty when nothing did.
    const QString& lastError() const { return m_lastError; }

    // Writes the file (the edits stay marked when `clearEdits` is false)
    // and posts the store's notification. Refused for a read-only store.
    bool saveOnSuccessClearEdits(bool clearEdits, QString* error = nullptr);

protected:
    TXRepositoryStore(const QString& repository, quint32 scope, const QString& fileName, const QString& format,
                      const QString& notification);
    // Reads the file; call once the subclass is made.
    void load();
    // Returns false (the store then starts empty) for damaged records.
    virtual bool decodeRecords(TXStoreReader& reader) = 0;
    virtual QVariantMap encodeRecords() const = 0;
    virtual void clearRecords() = 0;
    // An edit happened; false (and nothing should change) for a read-only store.
    bool canChange() const { return !isReadOnly(); }
    void didChange() { m_edited = true; }

private:
    QString m_repository;
    quint32 m_scope = 0;
    TXStoreFile m_file;
    QString m_notification;
    QVariantMap m_unknownKeys;
    bool m_edited = false;
    QString m_lastError;
};

// The scope bit of a repository folder; 0 for a folder that is none of them.
quint32 scopeOfRepository(const TXRepositoryManager& repositories, const QString& folder);

// The store of a repository folder, made and read when first asked for;
// null for a folder that is not one of the repositories.
template <typename Store>
Store* storeForRepository(const TXRepositoryManager& repositories, std::map<QString, std::unique_ptr<Store>>& stores,
                          const QString& repository)
{
    const QString folder = repository.isEmpty() ? QString() : QDir::cleanPath(repository);
    const quint32 scope = scopeOfRepository(repositories, folder);
    if (scope == 0)
        return nullptr;
    std::unique_ptr<Store>& store = stores[folder];
    if (!store || store->scope() != scope)
        store = std::make_unique<Store>(folder, scope);
    return store.get();
}

} // namespace tavlocore
