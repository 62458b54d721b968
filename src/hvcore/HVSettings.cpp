/*
 * Keeps property-list values in memory, filled from one file and written back to the same path.
 * Loading sets the path that saving uses, so it has to come first; until then a save is refused.
 * Setting a value raises the modified flag only on a real change, and a successful save clears it.
 * The members that touch this state take one non-recursive mutex, which is why both saving methods
 * share a helper that runs with the lock already held.
 */
#include "hvcore/HVSettings.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QMutexLocker>

namespace hvcore {

HVSettings& HVSettings::shared()
{
    static HVSettings settings;
    return settings;
}

bool HVSettings::loadWithContentsOfURL(const QUrl& url)
{
    QMutexLocker lock(&m_mutex);
    // Reset before anything can fail, so a failed load cannot leave the old file's values to be
    // saved under the new path.
    m_values.clear();
    m_modified = false;
    m_lastError.clear();
    m_path = url.isLocalFile() ? url.toLocalFile() : QString();
    m_loadFailed = m_path.isEmpty();
    if (m_loadFailed) {
        m_lastError = platform::localizedString("The settings location “%1” is not a local file.")
                          .arg(url.toString());
        return false;
    }
    if (!platform::FileSystem::existsNoFollow(m_path))
        return true;

    QString error;
    const QVariant root = platform::readPropertyListFile(m_path, &error);
    if (root.typeId() == QMetaType::QVariantMap) {
        m_values = root.toMap();
        return true;
    }
    m_loadFailed = true;
    m_lastError = root.isValid()
        ? platform::localizedString("The settings file “%1” does not hold a dictionary.").arg(m_path)
        : error;
    platform::logLine(QStringLiteral("Settings"), m_lastError);
    return false;
}

QVariant HVSettings::valueForKey(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.value(key);
}

bool HVSettings::setValueForKey(const QVariant& value, const QString& key)
{
    QMutexLocker lock(&m_mutex);
    if (!value.isValid()) {
        if (m_values.remove(key) > 0)
            m_modified = true;
        return true;
    }
    // Checked with its key, so one bad value cannot make every later save fail.
    QString error;
    const QVariant checked = platform::propertyListValue(QVariantMap{{key, value}}, &error);
    if (!checked.isValid()) {
        m_lastError = error;
        return false;
    }
    const QVariant stored = checked.toMap().value(key);
    const auto old = m_values.constFind(key);
    // The types are compared too, because QVariant's equality converts between numbers: an int 1
    // equals a double 1.0, yet replacing one with the other must count as a change.
    if (old != m_values.constEnd() && old->typeId() == stored.typeId() && *old == stored)
        return true;
    m_values.insert(key, stored);
    m_modified = true;
    return true;
}

bool HVSettings::isModified() const
{
    QMutexLocker lock(&m_mutex);
    return m_modified;
}

bool HVSettings::save()
{
    QMutexLocker lock(&m_mutex);
    return saveLocked();
}

bool HVSettings::saveIfModified()
{
    QMutexLocker lock(&m_mutex);
    // An unmodified store answers true without touching the file, even after a failed load.
    return !m_modified || saveLocked();
}

QString HVSettings::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

// The caller must hold m_mutex; locking it again here would deadlock.
bool HVSettings::saveLocked()
{
    if (m_path.isEmpty()) {
        m_lastError = platform::localizedString("The settings have no file to be saved to.");
        return false;
    }
    if (m_loadFailed) {
        m_lastError = platform::localizedString("The settings file “%1” could not be read, so it is not replaced.")
                          .arg(m_path);
        return false;
    }
    QString error;
    if (!platform::writePropertyListFile(m_path, m_values, &error)) {
        m_lastError = error;
        platform::logLine(QStringLiteral("Settings"), error);
        return false;
    }
    // Cleared only once the write has succeeded, so after a failure saveIfModified() tries again.
    m_modified = false;
    return true;
}

} // namespace hvcore
