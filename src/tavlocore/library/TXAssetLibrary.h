#pragma once

#include "tavlocore/library/TXAsset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class NotificationCenter;
class UndoManager;
class SerialQueue;
} // namespace platform

namespace tavlocore {

class TXAssetTag;
class TXAssetTagSet;
class TXModelContext;
class TXProject;
class TXProjectTagSets;

// Posted on the library's notification centre (the project's), object: the
// asset added or removed; kTXAssetLibraryRefreshed has no object.
inline const QString kTXAssetLibraryAddedAsset = QStringLiteral("TXAssetLibraryAddedAsset");
inline const QString kTXAssetLibraryRemovedAsset = QStringLiteral("TXAssetLibraryRemovedAsset");
inline const QString kTXAssetLibraryRefreshed = QStringLiteral("TXAssetLibraryRefreshed");
inline const QString kTXAssetLibraryChangedTags = QStringLiteral("TXAssetLibraryChangedTags");

// Fixed UUIDs of the outline root, the special sections and the master roots.
inline const QString kTXAssetLibraryRootAssetUUID = QStringLiteral("5A0C4D2E-7B1F-4E8A-9C36-1D2E3F405001");
inline const QString kTXAssetLibraryJournalAssetUUID = QStringLiteral("5A0C4D2E-7B1F-4E8A-9C36-1D2E3F405002");
inline const QString kTXAssetLibraryTrashAssetUUID = QStringLiteral("5A0C4D2E-7B1F-4E8A-9C36-1D2E3F405003");
inline const QString kTXAssetLibraryRecoveredAssetUUID = QStringLiteral("5A0C4D2E-7B1F-4E8A-9C36-1D2E3F405004");
inline const QString kTXAssetLibraryArchiveAssetUUID = QStringLiteral("5A0C4D2E-7B1F-4E8A-9C36-1D2E3F405005");
inline const QString kTXAssetLibraryMasterStencilsAssetUUID = QStringLiteral("5A0C4D2E-7B1F-4E8A-9C36-1D2E3F405006");
inline const QString kTXAssetLibraryMasterIdeaspacesAssetUUID = QStringLiteral("5A0C4D2E-7B1F-4E8A-9C36-1D2E3F405007");

// How a file enters the library.
enum TXFileTransferOperation : int {
    kTXFileTransferOperationCopy = 0,
    kTXFileTransferOperationAlias = 1,
    kTXFileTransferOperationMove = 2,
};

// The links between assets. An organizer asset has one parent, which lists
// it among its sections or its items; file assets may be shown by several
// idea spaces, each listing it among its files.
enum class TXAssetLinkKind : int {
    Section = 0,
    Item = 1,
    File = 2,
};

// A file waiting for the project's next save to put it into the package.
struct TXPendingAssetFile {
    QString assetUUID;
    QString logicalName;
    QString stagedPath;
    // A moved file's original, removed once the package holds the file.
    QString sourcePathToRemove;
};

// --- gallery lookups types ---
// Which tags an asset lookup narrows to: none (every asset), the untagged
// ones (no identifier that names a tag of the library), or those carrying
// one tag. A distinct kind, so no identifier string stands for "untagged".
struct TXTagFilter {
    enum class Kind { None, Untagged, Tag };
    Kind kind = Kind::None;
    QString uuid;

    static TXTagFilter none() { return {}; }
    static TXTagFilter untagged() { return {Kind::Untagged, QString()}; }
    static TXTagFilter tag(const QString& uuid) { return {Kind::Tag, uuid}; }
    bool operator==(const TXTagFilter&) const = default;
};
// --- end of gallery lookups types ---

// The project's store of assets: sections, organizer items and the files
// that figures show, found by UUID, with the links between them. Adding and
// removing register undo; every change is reported to the project through
// its model context. Main thread only.
class TXAssetLibrary : public std::enable_shared_from_this<TXAssetLibrary> {
public:
    // `location` is the library's folder (a cache key, not written to).
    static std::shared_ptr<TXAssetLibrary> create(const std::shared_ptr<TXModelContext>& context,
                                                  const QString& location = {});
    ~TXAssetLibrary();
    TXAssetLibrary(const TXAssetLibrary&) = delete;
    TXAssetLibrary& operator=(const TXAssetLibrary&) = delete;

    std::shared_ptr<TXModelContext> context() const { return m_context.lock(); }
    // The project that holds the library; null without one.
    std::shared_ptr<TXProject> project() const;
    platform::UndoManager* undoManager() const;
    // The project's centre; null without a context.
    platform::NotificationCenter* notificationCenter() const;
    bool isReadOnly() const;
    const QString& location() const { return m_location; }

    // --- Text recognition ---
    // The serial queue on which the library's text recognition runs;
    // cancelled when the library goes away.
    platform::SerialQueue& ocrSerialQueue();
    // Raised when the library closes: queued recognitions do nothing and the
    // one running ends at once. Never lowered again.
    const std::shared_ptr<std::atomic<bool>>& textRecognitionCancelFlag() const { return m_ocrCancelled; }
    void cancelTextRecognition();
    // --- end of text recognition ---

    // Lookup.
    TXAssetPointer assetWithUUID(const QString& uuid) const;
    int count() const { return int(m_assets.size()); }
    // In the order the assets entered the library.
    TXAssetList assets() const;
    TXAssetList assetsOfType(const QString& type) const;
    // Direct children (sections, then items, then files, each in order) or,
    // recursively, every descendant after its parent; each asset once.
    TXAssetList childrenOfAssetRecursively(const TXAssetPointer& asset, bool recursive) const;
    // --- gallery lookups (TXAssetLibraryGalleryLookups.cpp) ---
    // The library's assets of the type that pass the tag filter, in the
    // library's order; the same narrowing of `assets`, in their order.
    TXAssetList assetsOfTypeWithTagUUID(const QString& type, const TXTagFilter& tag) const;
    TXAssetList assetsOfTypeWithTagUUIDFromAssets(const QString& type, const TXTagFilter& tag,
                                                  const TXAssetList& assets) const;
    // As childrenOfAssetRecursively, keeping only assets of `includeTypes`
    // (every type when empty) and not descending below assets of
    // `recursionExclusionTypes` (which are listed themselves when included).
    TXAssetList childrenOfAssetRecursivelyIncludeTypesRecursionExlusionTypes(
        const TXAssetPointer& asset, bool recursive, const QStringList& includeTypes,
        const QStringList& recursionExclusionTypes) const;
    // The identifiers of the gallery collections' tags, which packages of
    // templates and stencils leave out.
    QStringList collectionTagUUIDs() const;
    // --- end of gallery lookups ---
    // Aliases (TXAssetLibraryAliases.cpp): the organizer aliases that point
    // at the asset of the UUID, in the library's order.
    TXAssetList aliasTargetAssetsToAssetUUID(const QString& uuid) const;

    // Links.
    QStringList childUUIDs(const QString& parentUUID, TXAssetLinkKind kind) const;
    TXAssetList childAssets(const QString& parentUUID, TXAssetLinkKind kind) const;
    // The section or item that lists the asset; empty when none.
    QString organizerParentUUID(const QString& childUUID) const { return m_organizerParent.value(childUUID); }
    // The organizer parent first, then the idea spaces that show the asset.
    QStringList parentUUIDs(const QString& childUUID) const;
    // --- master roots (TXAssetLibraryMasterRoots.cpp) ---
    // The asset of the UUID is this library's section that holds the master
    // idea spaces / master stencils; the masters under it are not.
    bool isRootMasterIdeaspaceParentOfAssetWithUUID(const QString& uuid) const;
    bool isRootMasterStencilParentOfAssetWithUUID(const QString& uuid) const;
    // --- end of master roots ---
    int indexOfChild(const QString& parentUUID, const QString& childUUID, TXAssetLinkKind kind) const;
    // The file assets an organizer item's drawing shows, in order; derived
    // from the drawing when it is saved, so no undo. Organizer assets and
    // unknown UUIDs are left out.
    void setFileChildrenOfAsset(const QString& parentUUID, const QStringList& fileUUIDs);
    // Whether setting them would leave the links as they are.
    bool fileChildrenOfAssetAre(const QString& parentUUID, const QStringList& fileUUIDs) const;
    // Grows with every change of links; the project rewrites the outline
    // file when it differs from the value it last saved.
    quint64 outlineChangeCount() const { return m_outlineChangeCount; }

    // Adding and removing. Nothing is added to a read-only library.
    // 0 copy, 1 alias, 2 move (TXFileTransferOperation). Copies and moves
    // are staged at once and reach the package with the next save.
    TXAssetPointer addAssetFromPathFileTransferOperation(const QString& path, int operation);
    TXAssetPointer addAssetOfTypeWithTitle(const QString& type, const QString& title);
    // The file at `path` staged as the asset's own, for the next save (a
    // moved one's original removed then); the name it takes in the
    // package, or none when it cannot be copied.
    std::optional<QString> stageFileForAsset(const QString& uuid, const QString& path, bool move);
    // The asset type a file would get here; empty for a URL that is no file.
    QString typeOfAssetAtURL(const QUrl& url) const;
    // New contents for the embedded file of an asset of the library, under
    // the file name given (the current one when empty): the data is staged
    // under that name first, then the asset's file name changes (the
    // asset's own undo step), then its former staged copy goes; a former
    // file of another name in the package goes with the next save. On
    // failure nothing changes and the old file stays.
    bool replaceFileOfAssetWithDataFileName(const TXAssetPointer& asset, const QByteArray& data,
                                            const QString& fileName);
    // An asset made elsewhere (imports); refused when its UUID is taken or it
    // belongs to a library.
    bool addAsset(const TXAssetPointer& asset);
    // Removes the asset and its links; undo restores both.
    bool removeAsset(const TXAssetPointer& asset);
    // Also removes the descendants left without any parent whose type is
    // listed (an empty list: every type), unless they ask to stay, and the
    // figures in the project's drawings in memory that show what goes.
    bool removeAssetAndOrphanedChildrenOfTypes(const TXAssetPointer& asset, const QStringList& types);

    // --- Copies that stand alone (TXAssetLibraryCopies.cpp) ---
    // Embeds the file of every asset that is an alias (staged until the
    // next save); false when some file could not be taken, the others
    // still embedded.
    bool severAliases();
    // Drops the project's content index and keeps it from coming back: a
    // copy about to leave needs none.
    void removeSearchKitIndex();
    // --- end of copies ---

    // Tags (tags/TXAssetLibraryTags.cpp). The library's own tags are the
    // project's keywords, kept by the project's tag sets; associations take
    // tags of any set, and in a single-choice set a tag given to an asset
    // replaces the set's other tag. Associations register undo; keyword
    // edits are saved with the project and cannot be undone. No keyword has
    // an empty name or the name of another keyword.
    void setTagSets(const std::shared_ptr<TXProjectTagSets>& tagSets) { m_tagSets = tagSets; }
    std::shared_ptr<TXAssetTagSet> localUnnamedTagSet() const;
    QList<std::shared_ptr<TXAssetTag>> tags() const;
    std::shared_ptr<TXAssetTag> findTagWithUUID(const QString& uuid) const;
    // Ignoring case.
    std::shared_ptr<TXAssetTag> findTagWithName(const QString& name) const;
    std::shared_ptr<TXAssetTag> findTagWithNameAndValueForCustomKey(const QString& name, const QVariant& value,
                                                                    const QString& key) const;
    QList<std::shared_ptr<TXAssetTag>> tagsWithValueForCustomKey(const QVariant& value, const QString& key) const;
    // The keyword of that name, made when there is none; null for an empty name.
    std::shared_ptr<TXAssetTag> addTagWithName(const QString& name);
    // The same, carrying the value under the custom key.
    std::shared_ptr<TXAssetTag> addTagWithNameWithCustomKeyValue(const QString& name, const QString& key,
                                                                 const QVariant& value);
    // Adds a tag made elsewhere; a keyword of the same name is replaced when
    // asked, else the tag is refused.
    bool addTagReplaceExistingWithSameName(const std::shared_ptr<TXAssetTag>& tag, bool replace);
    void updateTag(const std::shared_ptr<TXAssetTag>& tag);
    bool renameTagToName(const std::shared_ptr<TXAssetTag>& tag, const QString& name);
    // With the associations: the tag also leaves every item and the figures
    // of the drawings in memory (without undo; other drawings keep an
    // identifier that names nothing).
    void removeTagRemoveTagAssociations(const std::shared_ptr<TXAssetTag>& tag, bool removeAssociations);
    void removeTagsRemoveTagAssociations(const QList<std::shared_ptr<TXAssetTag>>& tags, bool removeAssociations);
    void associateAssetWithTag(const TXAssetPointer& asset, const std::shared_ptr<TXAssetTag>& tag);
    void associateAssetWithTagInTagSet(const TXAssetPointer& asset, const std::shared_ptr<TXAssetTag>& tag,
                                       const std::shared_ptr<TXAssetTagSet>& set);
    void disassociateAssetWithTag(const TXAssetPointer& asset, const std::shared_ptr<TXAssetTag>& tag);
    void setAssetWithTagUUIDs(const TXAssetPointer& asset, const QSet<QString>& uuids);
    bool isAssetAssociatedWithTag(const TXAssetPointer& asset, const std::shared_ptr<TXAssetTag>& tag) const;
    // Drops the identifiers that name no tag the project knows.
    void disassociateInvalidTagUUIDsFromAsset(const TXAssetPointer& asset);

    // Notifications posted between these are held and posted at the
    // outermost end (each change of an asset once), followed by one
    // kTXAssetLibraryRefreshed. Calls nest.
    void beginBulkChanges();
    void endBulkChanges();
    bool isInBulkChanges() const { return m_bulkDepth > 0; }

    // Files for the package.
    // The staged files of assets that are still in the library.
    QList<TXPendingAssetFile> pendingFiles() const;
    // The project's save put every pending file into the package.
    void pendingFilesCommitted();
    // Package files that assets no longer name after a change of file name
    // (logical names), for the save to remove; a name an asset took back
    // is not listed.
    QStringList obsoleteFiles() const;
    void obsoleteFilesRemoved() { m_obsoleteFiles.clear(); }
    // Answers the readable path of a file in the package ("Library/…").
    using FileLocator = std::function<QString(const QString& logicalName)>;
    void setFileLocator(FileLocator locator) { m_fileLocator = std::move(locator); }
    QString locateFile(const QString& logicalName) const;
    QString stagedPathForAsset(const QString& uuid) const;
    // A new private folder for files an undo may need again (the backup of a
    // swapped file); it goes with the library when the project closes.
    QString createSwapFolder(QString* error = nullptr);

private:
    // The file assets of those UUIDs, each once, as links of an item keep them.
    QStringList wantedFileChildren(const QStringList& fileUUIDs) const;
    friend class TXAsset;
    friend class TXLibraryCodec;
    friend class TXOrganizerItemManager;

    struct Entry {
        TXAssetPointer asset;
        quint64 order = 0;
    };
    struct Children {
        QStringList lists[3];
    };
    struct Link {
        QString parent;
        QString child;
        TXAssetLinkKind kind = TXAssetLinkKind::Item;
        int index = 0;
    };
    struct HeldNotification {
        QString name;
        TXAssetPointer asset;
        QVariantMap userInfo;
    };

    explicit TXAssetLibrary(const std::shared_ptr<TXModelContext>& context, const QString& location);

    // Without undo, notifications or change reports (loading, repairs).
    void insertAsset(const TXAssetPointer& asset);
    void eraseAsset(const QString& uuid);
    // `track` reports the change to the project. An index outside the list
    // appends. Refuses a link that is already there.
    bool link(const QString& parent, const QString& child, TXAssetLinkKind kind, int index, bool track);
    int unlink(const QString& parent, const QString& child, TXAssetLinkKind kind, bool track);
    std::vector<Link> linksOf(const QString& uuid) const;
    void restoreAsset(const TXAssetPointer& asset, const std::vector<Link>& links, quint64 order);
    // Gives the asset another UUID: its entry, its place among the assets
    // and every link to and from it follow. No undo (the organizer item
    // manager registers it). False when the UUID is no UUID or is taken.
    bool changeAssetUUID(const TXAssetPointer& asset, const QString& uuid);

    void registerUndo(std::function<void()> undo);
    void reportChange(const QString& assetUUID);
    // --- changed asset tags --- (TXAssetLibraryTagFollowers.cpp)
    // The idea spaces that show the asset are searched anew: their
    // figures' tags hold the asset's.
    void assetTagsDidChange(const TXAsset& asset);
    // --- end of changed asset tags ---
    void outlineDidChange();
    void post(const QString& name, const TXAssetPointer& asset, const QVariantMap& userInfo = {});
    void assetDidChange(TXAsset& asset, const QString& property);
    bool stageFile(const QString& uuid, const QString& source, const QString& fileName, const QString& moveSource);
    // A new, empty folder for one staged file of the asset; empty on failure.
    QString createStagingFolderForAsset(const QString& uuid, QString* error);
    bool ensureStagingFolder(QString* error);

    std::weak_ptr<TXModelContext> m_context;
    std::shared_ptr<std::atomic<bool>> m_ocrCancelled = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<platform::SerialQueue> m_ocrSerialQueue;
    QString m_location;
    QHash<QString, Entry> m_assets;
    quint64 m_nextOrder = 1;
    QHash<QString, Children> m_children;
    QHash<QString, QString> m_organizerParent;
    QHash<QString, QStringList> m_fileParents;
    quint64 m_outlineChangeCount = 0;

    int m_bulkDepth = 0;
    bool m_bulkChanged = false;
    std::vector<HeldNotification> m_held;

    std::weak_ptr<TXProjectTagSets> m_tagSets;
    QHash<QString, TXPendingAssetFile> m_pendingFiles;
    // Logical name → asset UUID.
    QHash<QString, QString> m_obsoleteFiles;
    QString m_stagingFolder;
    FileLocator m_fileLocator;
};

} // namespace tavlocore
