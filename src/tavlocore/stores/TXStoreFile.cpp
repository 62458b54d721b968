/*
 * Loads and saves one dictionary as a property-list file, checking its format name and version on
 * the way in and stamping both on the way out. read() tells two kinds of bad file apart: one that
 * must stay in place, because it cannot be opened or carries a higher version, and one that is
 * damaged and gets moved aside. The verdict is kept in m_fileMustStay, which write() consults
 * through isWritable(), so a store has to be read before it is written for that protection to
 * work.
 */
#include "tavlocore/stores/TXStoreFile.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavlocore {

namespace {

const QString kFormatKey = QStringLiteral("Format");
const QString kVersionKey = QStringLiteral("Version");
const QString kLogTag = QStringLiteral("Stores");

} // namespace

TXStoreFile::TXStoreFile(const QString& path, const QString& format, int version, qint64 maximumSize,
                         Access access)
    : m_path(path), m_format(format), m_version(version), m_maximumSize(maximumSize), m_access(access)
{
}

bool TXStoreFile::read(QVariantMap* contents, QString* error)
{
    contents->clear();
    // Every read decides afresh, so a file replaced since an earlier refusal can make the store
    // writable again.
    m_fileMustStay = false;
    if (m_path.isEmpty() || !platform::FileSystem::existsNoFollow(m_path))
        return true;

    QString problem;
    QVariantMap map;
    const QFileInfo info(m_path);
    QFile file(m_path);
    // isFile() follows links, so the link itself needs its own test. The first check that fits
    // ends the chain, and damage is dealt with once, further down.
    if (info.isSymLink() || !info.isFile()) {
        problem = platform::localizedString("it is not a regular file");
    } else if (info.size() > m_maximumSize) {
        problem = platform::localizedString("it is larger than %1 bytes").arg(m_maximumSize);
    } else if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable is not damaged: leave the file for the user to repair.
        if (error)
            *error = platform::localizedString("“%1” cannot be read: %2").arg(m_path, file.errorString());
        m_fileMustStay = true;
        return false;
    } else {
        // The read is capped as well, in case the file has grown since its size was checked.
        const QVariant root = platform::propertyListFromData(file.read(m_maximumSize + 1), &problem);
        map = root.toMap();
        if (root.typeId() != QMetaType::QVariantMap) {
            if (problem.isEmpty())
                problem = platform::localizedString("it is not a dictionary");
        } else if (map.value(kFormatKey).typeId() != QMetaType::QString || map.value(kFormatKey).toString() != m_format) {
            problem = platform::localizedString("it does not hold “%1”").arg(m_format);
        } else if (map.value(kVersionKey).typeId() != QMetaType::LongLong || map.value(kVersionKey).toLongLong() < 1) {
            problem = platform::localizedString("it has no version");
        } else if (map.value(kVersionKey).toLongLong() > m_version) {
            // With m_version 2, a stored 1 or 2 is accepted and a 3 ends here, before the damage
            // handling, so the file is not moved aside.
            m_fileMustStay = true;
            if (error)
                *error = platform::localizedString("“%1” was written by a newer version of Tavlo and is left as it is.")
                             .arg(m_path);
            return false;
        }
    }
    // Closed before it may be moved: Windows can refuse to rename a file that is still open.
    file.close();
    if (!problem.isEmpty() && isReadOnly()) {
        if (error)
            *error = platform::localizedString("“%1” is damaged (%2).").arg(m_path, problem);
        return false;
    }
    if (!problem.isEmpty()) {
        setDamagedFileAside(problem);
        if (error)
            *error = platform::localizedString("“%1” is damaged (%2).").arg(m_path, problem);
        return false;
    }
    // Callers get back only their own keys; write() adds these two again.
    map.remove(kFormatKey);
    map.remove(kVersionKey);
    *contents = map;
    return true;
}

void TXStoreFile::setDamagedFileAside(const QString& reason)
{
    if (isReadOnly() || !platform::FileSystem::existsNoFollow(m_path))
        return;
    QString moveError;
    const QString aside = platform::FileSystem::moveDamagedFileAside(m_path, &moveError);
    platform::logLine(kLogTag, QStringLiteral("%1 is damaged (%2); %3")
                                   .arg(m_path, reason,
                                        aside.isEmpty() ? QStringLiteral("it could not be moved aside: ") + moveError
                                                        : QStringLiteral("moved it to ") + aside));
    // Kept from being overwritten when it could not be moved aside.
    m_fileMustStay = aside.isEmpty();
}

bool TXStoreFile::write(const QVariantMap& contents, QString* error) const
{
    if (!isWritable()) {
        if (error)
            *error = platform::localizedString("“%1” is kept as it is and was not replaced.").arg(m_path);
        return false;
    }
    QVariantMap map = contents;
    // Inserted after the caller's keys, so a caller's entry of the same name is overwritten, not
    // written out.
    map.insert(kFormatKey, m_format);
    map.insert(kVersionKey, m_version);
    QString folderError;
    if (!platform::FileSystem::createDirectory(QFileInfo(m_path).absolutePath(), &folderError)) {
        if (error)
            *error = folderError;
        return false;
    }
    return platform::writePropertyListFile(m_path, map, error);
}

} // namespace tavlocore
