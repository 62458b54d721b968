#include "tavlocore/project/TXProject.h"

#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"
#include "tavlocore/search/TXContentIndex.h"

#include "platform/Localization.h"
#include "platform/Log.h"

#include <QDir>
#include <QFileInfo>

namespace tavlocore {

namespace {

void wipe(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

} // namespace

bool TXProject::setPassword(const QString& password, const TXPasswordProgress& progress, TXError* error)
{
    if (isReadOnly() || !m_store) {
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, kTXProjectErrorReadOnly,
                                   platform::localizedString("The project is read-only."));
        return false;
    }
    // The store must be the package at the project's place: a password set
    // on another one would leave this package as it was.
    if (QDir::cleanPath(QFileInfo(m_store->path()).absoluteFilePath()) != m_location) {
        if (error)
            *error = TXError::make(kTXProjectErrorDomain, kTXProjectErrorCannotCreate,
                                   platform::localizedString("Save the project before changing its password."));
        return false;
    }
    const bool wasProtected = m_store->isPasswordProtected();
    const bool sealing = !password.isEmpty();
    const qint64 generation = m_store->generation();
    // The cache's copy of the text goes before the package is sealed: no
    // crash leaves it beside a sealed package.
    if (sealing && !wasProtected)
        removeContentIndexFromDisk();
    TXPackageTransaction transaction(*m_store);
    transaction.setPassword(password);
    // The summaries beside the package take the new form in the same commit.
    collectPlainFiles(transaction, true, sealing);
    if (progress)
        transaction.setProgressHandler(progress);
    const bool committed = transaction.commit(error);
    if (!committed && m_store->generation() == generation) {
        // They may have gone in before the failure: the next save writes them.
        m_thumbnailDirty = m_proxyDirty = true;
        if (sealing && !wasProtected)
            contentIndex()->scheduleBackgroundWork();
        platform::logLine(QStringLiteral("TXProject"),
                          QStringLiteral("Changing the password of %1 failed").arg(m_location));
        return false;
    }
    if (committed) {
        m_savedThumbnailPNG = m_committingThumbnailPNG;
    } else {
        // Past the commit point the package is under the new password even
        // though the last flush failed: the project follows it, and the
        // summaries that may not have gone in go with the next save.
        m_thumbnailDirty = m_proxyDirty = true;
        platform::logLine(QStringLiteral("TXProject"),
                          QStringLiteral("The password of %1 changed; its last flush failed").arg(m_location));
    }
    // Kept only while open, for a Save As into a new package; wiped at close.
    wipe(m_password);
    m_password = password;
    // The index of a protected project must not lie on disk in the clear
    // (one may have been opened while the files were sealed); one of an
    // unprotected project belongs there again.
    if (sealing != wasProtected) {
        if (sealing)
            removeContentIndexFromDisk();
        m_contentIndex.reset();
        contentIndex()->scheduleBackgroundWork();
    }
    return true;
}

void TXProject::removeContentIndexFromDisk()
{
    contentIndex()->removeDatabase();
    m_contentIndex.reset();
}

bool TXProject::clearPassword(const TXPasswordProgress& progress, TXError* error)
{
    return setPassword(QString(), progress, error);
}

bool TXProject::userPassesPasswordCheck(const QString& password) const
{
    if (m_closed || !m_store)
        return false;
    return m_store->matchesPassword(password);
}

} // namespace tavlocore
