#pragma once

#include "tavlocore/stores/TXStoreFile.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QString>

namespace tavlocore {

// Posted on the default centre when tag sets were saved, object: the
// manager for global sets, the project for a project's sets. The user info
// says which (kTXAssetTagSetManagerModifiedScopeKey), names the project's
// location for a project's sets, and whether the project's items must be
// looked at again (a set or tag went away).
inline const QString kTXAssetTagSetManagerModified = QStringLiteral("TXAssetTagSetManagerModified");
inline const QString kTXAssetTagSetManagerModifiedScopeKey = QStringLiteral("Scope");
inline const QString kTXAssetTagSetManagerModifiedScopeProject = QStringLiteral("Project");
inline const QString kTXAssetTagSetManagerModifiedScopeGlobal = QStringLiteral("Global");
inline const QString kTXAssetTagSetManagerModifiedProjectURLKey = QStringLiteral("ProjectURL");
inline const QString kTXAssetTagSetManagerModifiedRequiresProjectRescanKey = QStringLiteral("RequiresProjectRescan");

// The global tag sets that every project shows, the global keywords first,
// kept in "Tag Sets.plist" in the application-support folder. Edits take
// effect at once and are written by save(). Main thread only; background
// work takes copies (TXAssetTagSet::plistRepresentation).
class TXAssetTagSetManager {
public:
    static constexpr qint64 kMaximumFileSize = 64 * 1024 * 1024;
    static constexpr qsizetype kMaximumTagSetCount = 10000;

    // The shared instance, over the standard file, read at first use.
    static TXAssetTagSetManager& sharedTagSetManager();
    // A manager over the given file, read now.
    explicit TXAssetTagSetManager(const QString& path);

    TXAssetTagSetManager(const TXAssetTagSetManager&) = delete;
    TXAssetTagSetManager& operator=(const TXAssetTagSetManager&) = delete;

    // What went wrong with the last read or save; empty when nothing did.
    const QString& lastError() const { return m_lastError; }

    const TXAssetTagSetList& allTagSets() const { return m_sets; }
    TXAssetTagSetPointer globalUnnamedTagSet() const { return m_sets.first(); }

    TXAssetTagPointer tagWithUUID(const QString& uuid) const;
    TXAssetTagSetPointer tagSetWithUUID(const QString& uuid) const;
    TXAssetTagSetPointer tagSetWithTagUUID(const QString& uuid) const;
    static TXAssetTagSetPointer tagSetWithTagUUIDAmongTagSets(const QString& uuid, const TXAssetTagSetList& sets);

    // The set becomes a global one at the index (after the keywords at 0);
    // a set already here moves there.
    void insertTagSetAtIndex(const TXAssetTagSetPointer& set, int index);
    // -1 when the manager does not hold it.
    int indexOfTagSet(const TXAssetTagSetPointer& set) const;
    // The sets, in their present order, to the index in the list without
    // them; the keywords stay first.
    void moveTagSetsToIndex(const TXAssetTagSetList& sets, int index);
    // The global keywords cannot be deleted.
    bool deleteTagSet(const TXAssetTagSetPointer& set);
    void sortTagSets();

    // Writes the file and posts kTXAssetTagSetManagerModified.
    bool save(QString* error = nullptr);

private:
    void read();

    TXStoreFile m_file;
    TXAssetTagSetList m_sets;
    QVariantMap m_unknownKeys;
    QString m_lastError;
};

} // namespace tavlocore
