#pragma once

#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXProjectDataManager.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tavlocore {

// Posted on the project's centre, object: the manager.
inline const QString kCustomDataKeyManagerChanged = QStringLiteral("CustomDataKeyManagerChanged");

// The project's custom data keys in the project's order; kept in
// "CustomDataKeys.cbor". Keys travel between projects as property-list
// files ("plist").
class TXCustomDataKeyManager : public TXProjectDataManager {
public:
    // Key files and other projects' key files are read up to these bounds.
    static constexpr qsizetype kMaximumKeys = 10000;
    static constexpr qsizetype kMaximumKeyFileSize = 4 * 1024 * 1024;

    static std::shared_ptr<TXCustomDataKeyManager> create(std::weak_ptr<TXProject> project);
    explicit TXCustomDataKeyManager(std::weak_ptr<TXProject> project) : TXProjectDataManager(std::move(project)) { }

    QString dataFileName() const override { return QStringLiteral("CustomDataKeys.cbor"); }

    QList<TXCustomDataKey> customDataKeys() const { return m_keys; }
    QStringList sortedCustomDataKeyUUIDs() const;
    std::optional<TXCustomDataKey> customDataKeyWithUUID(const QString& uuid) const;
    // Ignoring case, and with `ignoreSpaces` the spaces too ("#unitprice").
    std::optional<TXCustomDataKey> customDataKeyWithNameIgnoreSpaces(const QString& name, bool ignoreSpaces) const;

    // A key whose UUID the project has updates that key; one without a UUID
    // gets a new one. New keys go last. Answers the key as kept.
    TXCustomDataKey addCustomDataKey(const TXCustomDataKey& key);
    bool updateCustomDataKey(const TXCustomDataKey& key);
    void removeCustomDataKeyWithUUID(const QString& uuid);
    void sortCustomDataKeysByName();
    // The given UUIDs that the project has, in the project's order.
    QStringList sortCustomDataKeyUUIDs(const QStringList& uuids) const;
    // Moves the keys, in the project's order, to stand before the key that
    // is at `index` now (past the end: last).
    void moveCustomDataKeyUUIDsToIndex(const QStringList& uuids, int index);

    // Keys of another project's package or of a key file join this
    // project's (a known UUID updates its key). False with the error when
    // the source cannot be read; nothing changes then.
    bool importFromProjectAtURL(const QUrl& url, TXError* error = nullptr);
    bool importFromURL(const QUrl& url, TXError* error = nullptr);
    bool exportToURL(const QUrl& url, TXError* error = nullptr) const;

    // Names for completion after "#", in the project's order.
    QStringList customDataKeyNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(const QString& substring,
                                                                                           bool prefixed,
                                                                                           bool spacesRemoved,
                                                                                           bool lowercased) const;

    // Every key at once; one undo step.
    void setCustomDataKeys(const QList<TXCustomDataKey>& keys);

protected:
    FileFormat fileFormat() const override { return {"com.quenfar.tavlo.custom-data-keys", "keys", 1, 1}; }
    QCborMap encodeContents() const override;
    std::vector<const char*> contentKeys() const override;
    bool decodeContents(const QCborMap& body) override;
    void resetContents() override { m_keys.clear(); }
    QString damagedDescription() const override;
    QString changeNotificationName() const override { return kCustomDataKeyManagerChanged; }

private:
    int indexOfUUID(const QString& uuid) const;
    // Adds or updates each key, as one change.
    void mergeKeys(const QList<TXCustomDataKey>& keys);

    QList<TXCustomDataKey> m_keys;
};

} // namespace tavlocore
