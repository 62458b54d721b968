/*
 * Keeps two maps behind one mutex: a persistent one that mirrors a property list file, and a
 * registered one consulted when the persistent one lacks the key. Typed reads go through
 * objectForKey, which copies the value out under the lock, and coerce it after the lock is
 * released. The setters funnel into setObjectForKey or removeObjectForKey, which change the
 * persistent map, mark it dirty, schedule a write and announce the key once the lock is gone. The
 * mutex is not recursive, so code that holds it must not call a method that locks it again.
 */
#include "platform/UserDefaults.h"

#include "platform/DefaultsCoercion.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <limits>

namespace platform {

namespace {

const QString kTag = QStringLiteral("Defaults");

QString standardFilePath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("Tavlo/Defaults.plist"));
}

} // namespace

// The static inside the lambda makes the first call build the object exactly once, even when
// several threads race for it. Moving it is allowed at that moment because it still belongs to the
// calling thread; later only its own thread could move it.
UserDefaults& UserDefaults::standardUserDefaults()
{
    static UserDefaults* const instance = [] {
        static UserDefaults defaults(standardFilePath());
        // Its writes are queued to its thread, which must outlive any caller.
        if (QCoreApplication* app = QCoreApplication::instance(); app && defaults.thread() != app->thread())
            defaults.moveToThread(app->thread());
        return &defaults;
    }();
    return *instance;
}

UserDefaults::UserDefaults(const QString& filePath, QObject* parent)
    : QObject(parent), m_filePath(filePath)
{
    // Runs without the lock, since no other thread can know the object yet.
    load();
    // Without an application at this point there is no quit hook, and a pending change is left to
    // synchronize() or the destructor.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { synchronize(); });
}

UserDefaults::~UserDefaults()
{
    QMutexLocker lock(&m_mutex);
    writePendingLocked();
}

void UserDefaults::load()
{
    if (m_filePath.isEmpty() || !FileSystem::existsNoFollow(m_filePath))
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(kTag, QStringLiteral("Cannot read %1: %2; starting with no saved defaults")
                          .arg(m_filePath, file.errorString()));
        return;
    }
    const QByteArray data = file.readAll();
    file.close();
    QString error;
    const QVariant root = propertyListFromData(data, &error);
    if (root.typeId() == QMetaType::QVariantMap) {
        m_persistent = root.toMap();
        return;
    }
    // The parser succeeded but the root is something other than a map, so the log line needs a
    // reason of its own.
    if (error.isEmpty())
        error = QStringLiteral("not a dictionary");
    // Set aside rather than overwritten, so the old values can still be recovered.
    QString moveError;
    const QString aside = FileSystem::moveDamagedFileAside(m_filePath, &moveError);
    if (!aside.isEmpty())
        logLine(kTag, QStringLiteral("%1 is damaged (%2); moved it to %3 and started with no saved defaults")
                          .arg(m_filePath, error, aside));
    else
        logLine(kTag, QStringLiteral("%1 is damaged (%2) and could not be moved aside (%3); "
                                     "started with no saved defaults")
                          .arg(m_filePath, error, moveError));
}

void UserDefaults::registerDefaults(const QVariantMap& values)
{
    QStringList changed;
    {
        QMutexLocker lock(&m_mutex);
        // A key is announced only when its effective value changes. Registering 2 over a
        // registered 1 is announced, but not while a persistent value hides both.
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            const auto old = m_registered.constFind(it.key());
            const bool differs = old == m_registered.constEnd() || *old != it.value();
            m_registered.insert(it.key(), it.value());
            if (differs && !m_persistent.contains(it.key()))
                changed.append(it.key());
        }
    }
    announce(changed);
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_persistent.constFind(key); it != m_persistent.constEnd())
        return *it;
    return m_registered.value(key);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    return defaults::stringValue(objectForKey(key));
}

bool UserDefaults::boolForKey(const QString& key) const
{
    return defaults::boolValue(objectForKey(key));
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    return defaults::integerValue(objectForKey(key));
}

double UserDefaults::doubleForKey(const QString& key) const
{
    return defaults::doubleValue(objectForKey(key));
}

float UserDefaults::floatForKey(const QString& key) const
{
    return float(doubleForKey(key));
}

// No coercion here: a stored text gives empty data, not its bytes.
QByteArray UserDefaults::dataForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QVariantList UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    // A QStringList is a separate variant type, so it is accepted by name and widened to a
    // QVariantList.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return value.toList();
    return {};
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

QStringList UserDefaults::stringArrayForKey(const QString& key) const
{
    return defaults::stringArrayValue(objectForKey(key)).value_or(QStringList());
}

QUrl UserDefaults::URLForKey(const QString& key) const
{
    return defaults::urlValue(objectForKey(key));
}

QVariant UserDefaults::objectForKeyWithDefault(const QString& key, const QVariant& fallback) const
{
    const QVariant value = objectForKey(key);
    // Tests presence, not truth: a stored empty text or false still wins over the fallback.
    return value.isValid() ? value : fallback;
}

bool UserDefaults::boolForKeyWithDefault(const QString& key, bool fallback) const
{
    const QVariant value = objectForKey(key);
    return value.isValid() ? defaults::boolValue(value) : fallback;
}

qint64 UserDefaults::integerForKeyWithDefault(const QString& key, qint64 fallback) const
{
    const QVariant value = objectForKey(key);
    return value.isValid() ? defaults::integerValue(value) : fallback;
}

quint64 UserDefaults::unsignedForKeyWithDefault(const QString& key, quint64 fallback) const
{
    const QVariant value = objectForKey(key);
    if (!value.isValid())
        return fallback;
    // Read directly, because values above the qint64 maximum would not survive the signed route
    // below.
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
        return value.toULongLong();
    // Wrapping a negative value would answer an absurd count or size.
    const qint64 number = defaults::integerValue(value);
    // A stored -1 gives 0 here; the bare cast would give 18446744073709551615.
    return number < 0 ? 0 : quint64(number);
}

double UserDefaults::doubleForKeyWithDefault(const QString& key, double fallback) const
{
    const QVariant value = objectForKey(key);
    return value.isValid() ? defaults::doubleValue(value) : fallback;
}

float UserDefaults::floatForKeyWithDefault(const QString& key, float fallback) const
{
    const QVariant value = objectForKey(key);
    return value.isValid() ? float(defaults::doubleValue(value)) : fallback;
}

QString UserDefaults::stringForKeyWithDefault(const QString& key, const QString& fallback) const
{
    const QVariant value = objectForKey(key);
    return value.isValid() ? defaults::stringValue(value) : fallback;
}

QSizeF UserDefaults::sizeForKeyWithDefault(const QString& key, const QSizeF& fallback) const
{
    return defaults::sizeValue(objectForKey(key)).value_or(fallback);
}

void UserDefaults::setObjectForKey(const QVariant& value, const QString& key)
{
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    // Checked with its key, so nothing that would spoil the whole file is kept,
    // and held as it reads back after a restart.
    QString error;
    // The value is wrapped in a one-entry map so that the key is checked too; the cleaned value is
    // then taken out of the returned map.
    const QVariant checked = propertyListValue(QVariantMap{{key, value}}, &error);
    if (!checked.isValid()) {
        logLine(kTag, QStringLiteral("Cannot store a value for \"%1\": %2").arg(key, error));
        return;
    }
    const QVariant stored = checked.toMap().value(key);
    {
        QMutexLocker lock(&m_mutex);
        const auto old = m_persistent.constFind(key);
        // QVariant compares numbers across types, so an integer 1 equals a double 1.0. Comparing
        // the type as well lets such a change through, while setting the same value again causes
        // no write and no signal.
        if (old != m_persistent.constEnd() && old->typeId() == stored.typeId() && *old == stored)
            return;
        m_persistent.insert(key, stored);
        m_dirty = true;
        scheduleWrite();
    }
    announce({key});
}

void UserDefaults::setBoolForKey(bool value, const QString& key)
{
    setObjectForKey(value, key);
}

void UserDefaults::setIntegerForKey(qint64 value, const QString& key)
{
    setObjectForKey(value, key);
}

void UserDefaults::setDoubleForKey(double value, const QString& key)
{
    setObjectForKey(value, key);
}

void UserDefaults::setSizeForKey(const QSizeF& size, const QString& key)
{
    // Seventeen significant digits are enough to read back the same double. A size of 100.5 by 20
    // becomes "{100.5, 20}".
    setObjectForKey(QStringLiteral("{%1, %2}").arg(size.width(), 0, 'g', 17).arg(size.height(), 0, 'g', 17), key);
}

void UserDefaults::setFloatForKey(float value, const QString& key)
{
    // Widening a float is exact, so the narrowing in floatForKey loses nothing that was there.
    setObjectForKey(double(value), key);
}

void UserDefaults::setURLForKey(const QUrl& url, const QString& key)
{
    if (url.isEmpty())
        removeObjectForKey(key);
    else
        setObjectForKey(url.toString(QUrl::FullyEncoded), key);
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    {
        QMutexLocker lock(&m_mutex);
        // Removing a key that is only registered changes nothing. After a real removal the
        // registered value, if there is one, shows through again.
        if (m_persistent.remove(key) == 0)
            return;
        m_dirty = true;
        scheduleWrite();
    }
    announce({key});
}

bool UserDefaults::synchronize()
{
    QMutexLocker lock(&m_mutex);
    return writePendingLocked();
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    QMutexLocker lock(&m_mutex);
    QVariantMap all = m_registered;
    // Inserting a map overwrites equal keys, so the order matters: registered {a: 1, b: 2} with
    // persistent {b: 3} gives {a: 1, b: 3}.
    all.insert(m_persistent);
    return all;
}

// Call with m_mutex held. Three changes in one turn queue one write, because the flag stays set
// until the timer runs.
void UserDefaults::scheduleWrite()
{
    if (m_filePath.isEmpty() || m_writeScheduled)
        return;
    if (!QCoreApplication::instance()) {
        // No event loop will ever run the queued write.
        writePendingLocked();
        return;
    }
    m_writeScheduled = true;
    QTimer::singleShot(0, this, [this] {
        QMutexLocker lock(&m_mutex);
        // Cleared under the same lock as the write, so a change made afterwards finds the flag
        // down and queues a write of its own.
        m_writeScheduled = false;
        writePendingLocked();
    });
}

// The caller must hold m_mutex. Having nothing to write, or no file to write to, counts as
// success.
bool UserDefaults::writePendingLocked()
{
    if (!m_dirty || m_filePath.isEmpty())
        return true;
    QString error;
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!FileSystem::createDirectory(folder, &error)
        || !writePropertyListFile(m_filePath, m_persistent, &error)) {
        // Still dirty: the next change or synchronize() tries again.
        logLine(kTag, QStringLiteral("Cannot save the defaults: %1").arg(error));
        return false;
    }
    m_dirty = false;
    return true;
}

// Call without the lock: directly connected slots run inside the emit, and one that reads a
// default would deadlock on m_mutex. A batch gives one signal per key but a single notification.
void UserDefaults::announce(const QStringList& keys)
{
    if (keys.isEmpty())
        return;
    for (const QString& key : keys)
        emit valueChanged(key);
    NotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("NSUserDefaultsDidChangeNotification"), this);
}

} // namespace platform
