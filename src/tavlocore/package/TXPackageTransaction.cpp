/*
 * Collects the changes of one save in memory and hands them to the store in a single commit. The
 * write and remove methods check a name and then record one entry for it, in one map for logical
 * files and another for plain ones. The library place and the password are optionals, so "not set"
 * stays apart from any value. The store reads these members directly during commit(), and they are
 * emptied only once it succeeds.
 */
#include "tavlocore/package/TXPackageTransaction.h"

#include "tavlocore/package/TXPackageErrors.h"
#include "tavlocore/package/TXPackageNames.h"
#include "tavlocore/package/TXPackageStore.h"

#include <algorithm>

namespace tavlocore {

namespace {

bool refuseName(const QString& name, TXError* error)
{
    setError(error, packageError(kTXPackageErrorInvalidName, name));
    return false;
}

void wipe(QString& text)
{
    std::fill(text.begin(), text.end(), QChar(0));
    text.clear();
}

} // namespace

TXPackageTransaction::TXPackageTransaction(TXPackageStore& store) : m_store(store)
{
}

TXPackageTransaction::~TXPackageTransaction()
{
    clear();
}

bool TXPackageTransaction::writeFile(const QString& logicalName, const QByteArray& bytes, TXError* error)
{
    if (!packagenames::isValidLogicalName(logicalName))
        return refuseName(logicalName, error);
    m_files.insert(logicalName, FileChange{FileChange::Kind::Bytes, bytes, {}});
    return true;
}

bool TXPackageTransaction::writeFileFromPath(const QString& logicalName, const QString& sourcePath, TXError* error)
{
    if (!packagenames::isValidLogicalName(logicalName))
        return refuseName(logicalName, error);
    // Only the path is kept, so the source must stay in place until the commit has run.
    m_files.insert(logicalName, FileChange{FileChange::Kind::Path, {}, sourcePath});
    return true;
}

bool TXPackageTransaction::removeFile(const QString& logicalName, TXError* error)
{
    if (!packagenames::isValidLogicalName(logicalName))
        return refuseName(logicalName, error);
    // A removal is an entry like a write: writing a name and then removing it leaves just the
    // removal.
    m_files.insert(logicalName, FileChange{FileChange::Kind::Remove, {}, {}});
    return true;
}

bool TXPackageTransaction::writePlainFile(const QString& name, const QByteArray& bytes, TXError* error)
{
    if (!packagenames::isValidPlainName(name))
        return refuseName(name, error);
    // The same bytes again (a summary or picture each save makes anew)
    // cost a write and its syncs for nothing.
    if (m_store.readPlainFile(name) == bytes) {
        // Drops whatever was pending for the name. With "A" stored, writing "B" and then "A" must
        // end with no change; otherwise "B" would still be committed. A pending removal is
        // cancelled the same way.
        m_plainFiles.remove(name);
        return true;
    }
    m_plainFiles.insert(name, PlainChange{false, bytes});
    return true;
}

bool TXPackageTransaction::removePlainFile(const QString& name, TXError* error)
{
    if (!packagenames::isValidPlainName(name))
        return refuseName(name, error);
    m_plainFiles.insert(name, PlainChange{true, {}});
    return true;
}

void TXPackageTransaction::setExternalLibrary(bool external)
{
    m_externalLibrary = external;
}

void TXPackageTransaction::setPassword(const QString& password)
{
    if (m_password)
        wipe(*m_password);
    m_password = password;
}

bool TXPackageTransaction::hasChanges() const
{
    // An empty password still counts, since it asks to remove the protection. The library place
    // counts only when it differs from the store's present one.
    return !m_files.isEmpty() || !m_plainFiles.isEmpty() || m_password.has_value()
        || (m_externalLibrary && *m_externalLibrary != m_store.usesExternalLibrary());
}

bool TXPackageTransaction::commit(TXError* error)
{
    if (!m_store.commit(*this, error))
        return false;
    clear();
    return true;
}

void TXPackageTransaction::clear()
{
    // The progress handler is left set, so it also serves a later commit of this transaction.
    m_files.clear();
    m_plainFiles.clear();
    m_externalLibrary.reset();
    if (m_password)
        wipe(*m_password);
    m_password.reset();
}

} // namespace tavlocore
