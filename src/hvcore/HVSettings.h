#pragma once

#include <QMutex>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace hvcore {

// The application's settings store ("Settings.plist"): keyed property-list
// values loaded from one file and saved back to it atomically.
class HVSettings {
public:
    static HVSettings& shared();

    HVSettings() = default;
    HVSettings(const HVSettings&) = delete;
    HVSettings& operator=(const HVSettings&) = delete;

    // Replaces the values with the file's and remembers the file for save().
    // A missing file is an empty store. A file that cannot be read or is not
    // a property-list dictionary answers false with lastError(), leaves the
    // store empty, and keeps save() from replacing that file until a later
    // load of it succeeds: the caller decides what becomes of it.
    bool loadWithContentsOfURL(const QUrl& url);

    QVariant valueForKey(const QString& key) const;
    // An invalid value removes the key. A value a property list cannot hold
    // is refused (false, with lastError()).
    bool setValueForKey(const QVariant& value, const QString& key);

    bool isModified() const;
    // False with lastError() when nothing was loaded, the last load failed,
    // or the write fails; the store then stays modified.
    bool save();
    bool saveIfModified();

    QString lastError() const;

private:
    bool saveLocked();

    mutable QMutex m_mutex;
    QString m_path;
    QVariantMap m_values;
    bool m_modified = false;
    bool m_loadFailed = false;
    QString m_lastError;
};

} // namespace hvcore
