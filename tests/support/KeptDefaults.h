/*
 * Copies the values of the given keys when constructed and writes them back to the shared standard
 * defaults when destroyed, so it must be created before the test changes them.
 */
#pragma once

#include "platform/UserDefaults.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

namespace tavlo::test {

// User defaults a test changes, put back as they were when it ends.
class KeptDefaults {
public:
    explicit KeptDefaults(const QStringList& keys)
    {
        for (const QString& key : keys)
            m_kept.insert(key, defaults().objectForKey(key));
    }
    ~KeptDefaults()
    {
        for (auto stored = m_kept.cbegin(); stored != m_kept.cend(); ++stored) {
            // An invalid value marks a key that was unset, which is removed again, not stored.
            if (stored.value().isValid())
                defaults().setObjectForKey(stored.value(), stored.key());
            else
                defaults().removeObjectForKey(stored.key());
        }
    }
    // A copy would restore the same keys a second time.
    KeptDefaults(const KeptDefaults&) = delete;
    KeptDefaults& operator=(const KeptDefaults&) = delete;

private:
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    QHash<QString, QVariant> m_kept;
};

} // namespace tavlo::test
