#pragma once

#include <QMutex>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace platform {

// User defaults with NSUserDefaults' semantics: a persistent domain kept in a
// property list and an in-memory registration domain under it; typed reads
// coerce ("1" and "YES" read as YES and 1, numbers read as text) and answer
// the type's zero for a missing key. Changes are written on the next turn of
// the event loop, coalesced, and whatever is pending is written by
// synchronize(), at application quit and on destruction. A damaged file is
// set aside and the defaults start empty. Safe to use from any thread.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // $XDG_CONFIG_HOME/Tavlo/Defaults.plist; the file appears with the first change.
    static UserDefaults& standardUserDefaults();

    // An empty path keeps the defaults in memory only.
    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);
    ~UserDefaults() override;

    QString filePath() const { return m_filePath; }

    // Merged into the registration domain; later registrations win.
    void registerDefaults(const QVariantMap& values);

    // The persistent value, else the registered one, else invalid.
    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    float floatForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;
    QVariantList arrayForKey(const QString& key) const;
    QVariantMap dictionaryForKey(const QString& key) const;
    // Empty unless every element is a string.
    QStringList stringArrayForKey(const QString& key) const;
    // A stored URL string, or a path ("~" allowed) as a file URL.
    QUrl URLForKey(const QString& key) const;

    // Reads with a default: `fallback` when the key is in neither domain,
    // otherwise the coerced value as the plain reads give it.
    QVariant objectForKeyWithDefault(const QString& key, const QVariant& fallback) const;
    bool boolForKeyWithDefault(const QString& key, bool fallback) const;
    qint64 integerForKeyWithDefault(const QString& key, qint64 fallback) const;
    // A negative stored value reads as 0.
    quint64 unsignedForKeyWithDefault(const QString& key, quint64 fallback) const;
    double doubleForKeyWithDefault(const QString& key, double fallback) const;
    float floatForKeyWithDefault(const QString& key, float fallback) const;
    QString stringForKeyWithDefault(const QString& key, const QString& fallback) const;
    // Sizes are stored as the text "{width, height}"; other values give `fallback`.
    QSizeF sizeForKeyWithDefault(const QString& key, const QSizeF& fallback) const;

    // An invalid value removes the key. A value a property list cannot hold
    // is refused with a log line and changes nothing.
    void setObjectForKey(const QVariant& value, const QString& key);
    void setBoolForKey(bool value, const QString& key);
    void setIntegerForKey(qint64 value, const QString& key);
    void setDoubleForKey(double value, const QString& key);
    void setFloatForKey(float value, const QString& key);
    // As the text "{width, height}" that sizeForKeyWithDefault reads.
    void setSizeForKey(const QSizeF& size, const QString& key);
    // Stored as the URL's text; an empty URL removes the key.
    void setURLForKey(const QUrl& url, const QString& key);
    void removeObjectForKey(const QString& key);

    // Writes pending changes now; false (and a log line) when that fails.
    bool synchronize();

    // Registered values overlaid with the persistent ones.
    QVariantMap dictionaryRepresentation() const;

signals:
    // The value of `key` changed; also posted on the default notification
    // centre as "NSUserDefaultsDidChangeNotification" with this object.
    void valueChanged(const QString& key);

private:
    void load();
    void scheduleWrite();
    bool writePendingLocked();
    void announce(const QStringList& keys);

    const QString m_filePath;
    mutable QMutex m_mutex;
    QVariantMap m_persistent;
    QVariantMap m_registered;
    bool m_dirty = false;
    bool m_writeScheduled = false;
};

} // namespace platform
