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
    const qint64 generation = m_store->generation();
    TXPackageTransaction transaction(*m_store);
    transaction.setPassword(password);
    if (progress)
        transaction.setProgressHandler(progress);
    if (!transaction.commit(error)) {
        // Past the commit point the package is under the new password even
        // though the last flush failed: the project follows it.
        if (m_store->generation() == generation) {
            platform::logLine(QStringLiteral("TXProject"),
                              QStringLiteral("Changing the password of %1 failed").arg(m_location));
            return false;
        }
        platform::logLine(QStringLiteral("TXProject"),
                          QStringLiteral("The password of %1 changed; its last flush failed").arg(m_location));
    }
    // Kept only while open, for a Save As into a new package; wiped at close.
    wipe(m_password);
    m_password = password;
    // The index of a protected project must not lie on disk in the clear;
    // one of an unprotected project belongs there again.
    if (m_contentIndex && wasProtected != !password.isEmpty()) {
        if (!wasProtected)
            m_contentIndex->removeDatabase();
        m_contentIndex.reset();
        contentIndex()->scheduleBackgroundWork();
    }
    return true;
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
