#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXLibraryIssue.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace tavlocore {

class TXAssetLibrary;
class TXBaseDrawing;
class TXBaseFigure;
class TXDrawingChunkCache;
struct TXDrawingLoadFacts;
using TXFigureList = std::vector<std::shared_ptr<class TXBaseFigure>>;
class TXDrawingStorage;
class TXOrganizerMasterData;
struct TXSectionDefault;
enum class TXAssetLinkKind : int;

// Posted on the library's notification centre, object: the section or item.
// The user info holds the parent (a TXAssetPointer) under
// kTXOrganizerItemManagerParentAssetKey.
inline const QString kTXOrganizerItemManagerSectionAssetAdded = QStringLiteral("TXOrganizerItemManagerSectionAssetAdded");
inline const QString kTXOrganizerItemManagerSectionAssetRemoved = QStringLiteral("TXOrganizerItemManagerSectionAssetRemoved");
inline const QString kTXOrganizerItemManagerItemAssetAdded = QStringLiteral("TXOrganizerItemManagerItemAssetAdded");
inline const QString kTXOrganizerItemManagerItemAssetRemoved = QStringLiteral("TXOrganizerItemManagerItemAssetRemoved");
// Object: the Journal section.
inline const QString kTXOrganizerItemManagerJournalAssetChanged = QStringLiteral("TXOrganizerItemManagerJournalAssetChanged");
inline const QString kTXOrganizerItemManagerParentAssetKey = QStringLiteral("parentAsset");

// User defaults: the style or template new idea spaces of every project start
// with, a dictionary with "UUID" and "Is Template"; one for journal entries.
inline const QString kTXOrganizerDefaultIdeaSpaceKey = QStringLiteral("Default Idea Space Style Template");
inline const QString kTXOrganizerDefaultJournalEntryKey = QStringLiteral("Default Journal Entry Style Template");

// A node of a tree of organizer items (treeFromOrganizerAssets).
struct TXOrganizerTreeNode {
    TXAssetPointer data;
    std::vector<TXOrganizerTreeNode> children;
};

// The outline of a project: the root, its sections (the user's and the
// special ones), and the organizer items in them, each an asset of the
// library, with ordered children. Also loads, saves and closes the drawings
// of idea spaces. Changes register undo and post the notifications above.
// Indexes outside a list (−1) append. Main thread only.
class TXOrganizerItemManager : public std::enable_shared_from_this<TXOrganizerItemManager> {
public:
    static std::shared_ptr<TXOrganizerItemManager> create(const std::shared_ptr<TXAssetLibrary>& library,
                                                          const std::shared_ptr<TXDrawingStorage>& storage);
    ~TXOrganizerItemManager();
    TXOrganizerItemManager(const TXOrganizerItemManager&) = delete;
    TXOrganizerItemManager& operator=(const TXOrganizerItemManager&) = delete;

    std::shared_ptr<TXAssetLibrary> library() const { return m_library; }

    // Makes what every outline has (the root, Archive, Trash, the master
    // roots, one user section) and puts organizer assets that have no place
    // under the root into the Recovered section. For new projects and after
    // loading; registers no undo.
    void prepareOutline(std::vector<TXLibraryIssue>* issues = nullptr);

    // Special items and roots.
    TXAssetPointer rootAsset() const;
    // The first of the user's top-level sections; null when there is none.
    TXAssetPointer defaultParentAsset() const;
    // The first item and the first idea space of the user's sections.
    TXAssetPointer firstOrganizerAsset() const;
    TXAssetPointer firstDrawingAsset() const;
    TXAssetPointer journalAsset() const;
    TXAssetPointer trashAsset() const;
    TXAssetPointer archiveAsset() const;
    TXAssetPointer recoveredAsset() const;
    TXAssetPointer masterIdeaspacesRootAsset() const;
    TXAssetPointer masterStencilsRootAsset() const;
    // Sections are in use when the project has more than one user section.
    bool areSectionsEnabled() const { return hasMultipleSections(); }
    bool hasMultipleSections() const;

    // Creating. A null parent is the root for sections and the default
    // parent for items. Null when nothing was made.
    TXAssetPointer createSectionWithTitleParentAtIndex(const QString& title, const TXAssetPointer& parent, int index);
    TXAssetPointer createFolderWithTitleParentAtIndex(const QString& title, const TXAssetPointer& parent, int index);
    // The drawing of the new idea space; it stays in memory, held as edited,
    // until it is saved.
    std::shared_ptr<TXBaseDrawing> createDrawingWithTitleParentAtIndex(const QString& title,
                                                                      const TXAssetPointer& parent, int index);
    // The Journal section, made when the project has none.
    TXAssetPointer createJournalAsset();
    // The journal entry added today (local time), if any.
    TXAssetPointer journalAssetForToday() const;
    // Files a journal entry under its year and month folders (made when
    // missing), in date order.
    void updateHierarchyForJournalAsset(const TXAssetPointer& entry);

    // Moving. An item or section that already has a parent is moved; the
    // index counts in the new parent's list without the moved asset. Refused
    // (false) for a read-only project, a parent that cannot hold the asset,
    // and a parent inside the moved asset.
    bool insertChildOrganizerAssetOfParentAssetAtIndex(const TXAssetPointer& asset, const TXAssetPointer& parent,
                                                       int index);
    bool insertChildOrganizerAssetsOfParentAssetAtIndex(const TXAssetList& assets, const TXAssetPointer& parent,
                                                        int index);
    // Takes the item out of the outline; the asset stays in the library.
    bool removeChildOrganizerAssetFromParentAsset(const TXAssetPointer& asset, const TXAssetPointer& parent);
    bool insertChildSectionAssetOfParentAssetAtIndex(const TXAssetPointer& section, const TXAssetPointer& parent,
                                                     int index);
    bool removeChildSectionAssetFromParentAsset(const TXAssetPointer& section, const TXAssetPointer& parent);

    // Tree queries, in outline order.
    TXAssetList organizerAssetsUnderParentAsset(const TXAssetPointer& parent) const
    {
        return organizerAssetsUnderParentAssetRecursively(parent, false);
    }
    // Items only: the sections under a section are not entered.
    TXAssetList organizerAssetsUnderParentAssetRecursively(const TXAssetPointer& parent, bool recursive) const;
    // A null section gives the user's sections and the Journal and Recovered
    // sections (the Archive and the Trash only when asked for by name).
    TXAssetList sectionAssetsUnderSectionRecursively(const TXAssetPointer& section, bool recursive) const;
    TXAssetPointer parentOfOrganizerAsset(const TXAssetPointer& asset) const;
    // The first other item under the asset's parent with exactly that title
    // (wikilinks name their pages so); null when there is none.
    TXAssetPointer siblingOfOrganizerAssetWithTitle(const TXAssetPointer& asset, const QString& title) const;
    // Gives a new idea space the UUID of an item that is gone, so that the
    // links naming that UUID reach it, as one undo step. Refused (false) for
    // a read-only project, anything but an idea space of this outline, an
    // idea space whose drawing was stored already (its files keep their
    // names), a text that is no UUID, and a UUID the library holds.
    bool changeOrganizerAssetToUUID(const TXAssetPointer& asset, const QString& uuid);
    // The nearest section, folder above the asset (the asset itself is not
    // counted); a folder is looked for only up to the section.
    TXAssetPointer sectionContainingOrganizerAsset(const TXAssetPointer& asset) const;
    TXAssetPointer folderContainingOrganizerAsset(const TXAssetPointer& asset) const;
    // The asset lies somewhere below the section (not the section itself).
    bool isAssetInTrash(const TXAssetPointer& asset) const;
    bool isAssetInArchive(const TXAssetPointer& asset) const;
    bool isAssetInRecovered(const TXAssetPointer& asset) const;
    bool isAssetInJournal(const TXAssetPointer& asset) const;
    bool isJournalAsset(const TXAssetPointer& asset) const;
    bool isJournalYearAsset(const TXAssetPointer& asset) const;
    bool isMaster(const TXAssetPointer& asset) const { return isMasterIdeaspace(asset) || isMasterStencil(asset); }
    bool isMasterIdeaspace(const TXAssetPointer& asset) const;
    bool isMasterStencil(const TXAssetPointer& asset) const;
    bool isDescendantOfAsset(const TXAssetPointer& asset, const QString& ancestorUUID) const;
    // Idea spaces (or items) under the parent without the restriction, also
    // inherited; 0 leaves nothing out. A null parent is the whole project
    // without the Archive, the Trash and the masters.
    TXAssetList publicDrawingAssetsUnderParentAssetWithoutRestriction(const TXAssetPointer& parent,
                                                                      quint32 restriction) const;
    TXAssetList publicOrganizerAssetsUnderParentAssetWithoutRestriction(const TXAssetPointer& parent,
                                                                        quint32 restriction) const;
    // The idea spaces among the items and under the folders among them, each
    // once, in the items' order; 0 leaves nothing out.
    TXAssetList publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(const TXAssetList& assets,
                                                                                quint32 restriction) const;
    // The items and everything under them, each once, in the items' order;
    // 0 leaves nothing out.
    TXAssetList publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction(const TXAssetList& assets,
                                                                                  quint32 restriction) const;
    // The given items as a tree in outline order: each hangs below the
    // nearest given item above it; the root carries no asset. Items not in
    // the outline are left out.
    TXOrganizerTreeNode treeFromOrganizerAssets(const TXAssetList& assets) const;

    // --- navigator menus (TXOrganizerNavigator.cpp) ---
    // Whether the user's sections are just the default one (the Journal and
    // Recovered sections not counted), so menus may list its items alone.
    bool isOnlyDefaultSection() const;
    // --- end navigator menus ---

    // Drawings. Loads are counted and balanced by closes; a drawing with
    // unsaved edits stays in memory after its last close until it is saved.
    // Null when the asset is no idea space or its drawing cannot be read.
    std::shared_ptr<TXBaseDrawing> loadDrawingWithAsset(const TXAssetPointer& asset);
    bool saveDrawingOnSuccessClearEdits(const std::shared_ptr<TXBaseDrawing>& drawing, bool clearEdits,
                                        TXError* error = nullptr);
    void closeDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    // The drawing to read (or change and save) without loading it for
    // editing: the loaded one when there is one.
    std::shared_ptr<TXBaseDrawing> weakDrawingWithAsset(const TXAssetPointer& asset);
    // The idea space's drawing while it is in memory with unsaved edits;
    // null otherwise. Never reads the package.
    std::shared_ptr<TXBaseDrawing> editedDrawingWithAsset(const TXAssetPointer& asset) const;
    int useCountOfDrawingWithAsset(const TXAssetPointer& asset) const;
    // What the load of the idea space's drawing learnt of it, with the
    // figures changed since, while no save has written it and each change
    // is known by its figure; none otherwise.
    struct LoadFactsSince {
        std::shared_ptr<const TXDrawingLoadFacts> facts;
        TXFigureList changed;
    };
    std::optional<LoadFactsSince> loadFactsOfDrawing(const QString& uuid) const;
    // --- drawing load (TXOrganizerDrawingLoads.cpp) ---
    // Stored drawings of at least this many bytes are decoded off the main
    // thread (some 2,000 figures, a few frames' decode).
    static constexpr qsizetype kBackgroundLoadBytes = 256 * 1024;
    // What a background load gives: the drawing when it is there already
    // (loaded, small enough to decode at once, new), else pending.
    struct DrawingLoad {
        std::shared_ptr<TXBaseDrawing> drawing;
        bool pending = false;
    };
    // Reads the idea space's stored drawing and, when it is large, decodes
    // it on a worker. A pending load calls `done` on the main thread with
    // the drawing (null when it could not be read, reported as a load on the
    // main thread would), unless `context` went meanwhile; asking again while
    // it runs, in the background or not, waits for the same load. Nothing is
    // counted as a use: the caller loads the drawing when it takes it. A
    // load `toShow` also builds the figure index of a view of it.
    DrawingLoad loadDrawingWithAssetInBackground(const TXAssetPointer& asset, QObject* context,
                                                 std::function<void(const std::shared_ptr<TXBaseDrawing>&)> done,
                                                 bool toShow = false);
    bool isLoadingDrawingWithAsset(const TXAssetPointer& asset) const;
    // --- end of drawing load ---
    // --- user identifiers (TXOrganizerIdentifiers.cpp) ---
    // The idea spaces whose drawing carries the identifier, in outline order.
    TXAssetList organizerAssetsWithDrawingIdentifier(const QString& identifier);
    // --- end of user identifiers ---
    bool isDrawingEdited(const std::shared_ptr<TXBaseDrawing>& drawing) const;
    bool hasEditedDrawings() const;
    // The drawings in memory now, in no particular order.
    std::vector<std::shared_ptr<TXBaseDrawing>> loadedDrawings() const;
    // How many figures show the file asset: in the drawings in memory each
    // figure (and each attachment in a text) counts, every other idea space
    // that showed it when last saved counts once.
    // One pass over the drawings answers every asset asked about.
    QHash<QString, int> figureUseCountsOfAssetUUIDs(const QSet<QString>& uuids) const;
    // Takes the figures that show the asset out of every idea space, each
    // removal undoable: the drawings in memory, and those that showed it
    // when last saved, read for it and written by the next save.
    void removeFiguresShowingAssetUUID(const QString& uuid);
    // For the project's save: every drawing with unsaved edits.
    bool saveEditedDrawings(TXError* error = nullptr);

    // Defaults and masters (TXOrganizerMasters.cpp, TXOrganizerSectionDefaults.cpp).
    // The style or template new idea spaces of a section start with: the
    // project's for the section (a null section is the root), else the
    // user's default for every project (one for the Journal, one for the
    // other sections). Empty when there is none.
    QString defaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplate(const TXAssetPointer& section,
                                                                       bool* isTemplate) const;
    bool hasDefaultIdeaSpaceStyleTemplateUUIDForSectionAsset(const TXAssetPointer& section) const;
    // An empty UUID resets the default; `changeGlobal` sets (or resets) the
    // user's default too. The project's part is one undo step.
    void setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(const QString& uuid,
                                                                                 const TXAssetPointer& section,
                                                                                 bool isTemplate,
                                                                                 bool changeGlobal);
    // The master idea spaces the drawing may follow: not itself, and none
    // that follows it, however indirectly.
    TXAssetList compatibleMasterTemplatesForDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    // Brings every idea space that depends on the master in line with it,
    // loaded or not, then those that depend on those in turn. Registers no
    // undo; idea spaces not loaded are written back and let go again.
    void updateAllDependentsOfMaster(const TXAssetPointer& master);
    // Null before the master's first broadcast.
    QDateTime lastModifiedDateAtLastBroadcastOfMaster(const TXAssetPointer& master) const;
    // The synced instances of a principal figure anywhere in the project;
    // only idea spaces known to hold some are read.
    std::vector<std::shared_ptr<TXBaseFigure>> figureInstancesOfPrincipalFigureUUID(const QString& uuid);
    // The UUIDs of every figure that has a synced instance somewhere in the
    // project: the drawings in memory as they stand, the others as saved;
    // one pass, so that many figures can be checked at once.
    QSet<QString> principalFigureUUIDsOfAllInstances();
    // The file of the masters' data, which the project keeps.
    std::shared_ptr<TXOrganizerMasterData> masterData() const { return m_masterData; }

    // Journal tidying (TXOrganizerJournalTidy.cpp): takes the month folders
    // left without entries, then the year folders left without months, out
    // of the Journal; undoable. Answers how many folders went.
    int tidyJournalSection();

    // The manager's own notifications are not posted while `block` runs.
    void performIgnoringNotifications(const std::function<void()>& block);

    // --- sorting (TXOrganizerSorting.cpp) ---
    // Methods of the organizer's sort menus: 0 title A to Z, 5 title Z to A,
    // 1 and 2 date modified, 3 and 4 date created, 6 and 7 date added (old
    // to new, then new to old). Equal keys keep their order. Each move
    // registers undo; false, changing nothing, for a read-only project, an
    // unknown method or a parent outside the outline. Special sections keep
    // their places among the sections.
    bool sortChildrenOfParentAssetUsingMethod(const TXAssetPointer& parent, quint32 method);
    bool sortChildSectionsOfParentAssetUsingMethod(const TXAssetPointer& parent, quint32 method);
    // Orders the Journal's years and months as the project says (newest
    // first when descending); the entries of a month stay in date order.
    void reSortJournal();
    // Whether new folders of a journal level (year or month subtype) go
    // newest first.
    bool isJournalLevelDescending(const QString& subType) const;
    // --- end of sorting ---

private:
    struct DrawingEntry {
        std::weak_ptr<TXBaseDrawing> weak;
        std::shared_ptr<TXBaseDrawing> strong;
        int useCount = 0;
        bool edited = false;
        // Read from the package and not yet loaded for use: its synced
        // copies are brought in line with their sources at the first load.
        bool syncedCopiesUnchecked = false;
        // --- drawing chunks ---
        // What the stored chunks hold, when the storage keeps chunks.
        std::shared_ptr<TXDrawingChunkCache> chunks;
        // The figures that showed an asset at the last save (addresses only).
        QSet<const void*> assetShowers;
        bool assetShowersKnown = false;
        // What the load learnt of the drawing, until its first save.
        std::shared_ptr<const TXDrawingLoadFacts> loadFacts;
        // --- end of drawing chunks ---
    };

    TXOrganizerItemManager(const std::shared_ptr<TXAssetLibrary>& library,
                           const std::shared_ptr<TXDrawingStorage>& storage);

    bool canChange() const;
    TXAssetPointer asset(const QString& uuid) const;
    TXAssetPointer ensureSpecialSection(const QString& uuid, const char* title);
    TXAssetPointer ensureDefaultParent();
    TXAssetList userSectionsInOrder() const;
    bool canHoldItems(const TXAssetPointer& parent) const;
    bool canHoldSections(const TXAssetPointer& parent) const;
    // The one place the outline's links change: unlinks the asset from its
    // parent, links it under `parent` (none: out of the outline), registers
    // the inverse and posts.
    bool move(const TXAssetPointer& asset, TXAssetLinkKind kind, const TXAssetPointer& parent, int index);
    void post(const QString& name, const TXAssetPointer& asset, const TXAssetPointer& parent);
    TXAssetPointer journalFolder(const TXAssetPointer& parent, const QString& subType, int number,
                                 const QDate& date);

    // `toShow`: a view will show it, so its figure index is built with the decode.
    std::shared_ptr<TXBaseDrawing> drawingForAsset(const TXAssetPointer& asset, bool toShow = false);
    // --- drawing load ---
    struct StoredBytes;
    struct StoredDrawing;
    struct BackgroundDrawingLoad;
    // The idea space whose drawing the asset shows (an alias's target), or null.
    TXAssetPointer ideaSpaceOfAsset(const TXAssetPointer& asset) const;
    // The three steps of a load: the stored bytes (main thread), their
    // decode (any thread), and the drawing taken into the project with what
    // the decode reported (main thread).
    std::optional<StoredBytes> readStoredDrawing(const QString& uuid, TXError* error) const;
    static StoredDrawing decodeStoredDrawing(const StoredBytes& bytes, bool toShow);
    std::shared_ptr<TXBaseDrawing> installStoredDrawing(const QString& uuid, StoredDrawing& stored);
    void finishBackgroundLoad(const QString& uuid);
    std::shared_ptr<TXBaseDrawing> waitForBackgroundLoad(const QString& uuid);
    QHash<QString, std::shared_ptr<BackgroundDrawingLoad>> m_backgroundLoads;
    // --- end of drawing load ---
    void adoptDrawing(const QString& uuid, const std::shared_ptr<TXBaseDrawing>& drawing, bool edited,
                      std::shared_ptr<TXDrawingChunkCache> chunks = nullptr);
    // The drawing entry and the drawing follow an asset's new UUID.
    void renameDrawingEntry(const QString& oldUUID, const QString& newUUID);
    DrawingEntry* entryForDrawing(const std::shared_ptr<TXBaseDrawing>& drawing);
    void drawingDidChange(const QString& assetUUID);
    // --- drawing chunks ---
    // `changed` learns which figures alone changed, when that is known.
    bool writeDrawing(const QString& uuid, const TXBaseDrawing& drawing, TXDrawingChunkCache* chunks,
                      std::optional<TXFigureList>* changed, TXError* error);
    bool mayChangeDependencies(const TXBaseDrawing& drawing, const TXFigureList& changed);
    // --- end of drawing chunks ---
    // `changed`: the only figures that changed since the last save, when known.
    void syncFileLinksOfDrawing(const TXBaseDrawing& drawing, const TXFigureList* changed = nullptr);
    // Masters: what each idea space depends on, and the propagation.
    void ensureMasterDependencies();
    QStringList dependentDrawingsOfMaster(const QString& masterUUID);
    // Runs `change` on each idea space with no undo; drawings that were not
    // loaded are saved and let go when it changed them. Skips idea spaces
    // being brought in line already.
    void changeDrawingsWithoutUndo(const QStringList& assetUUIDs,
                                   const std::function<bool(TXBaseDrawing&)>& change);
    void updateInstancesOfPrincipalsInDrawing(TXBaseDrawing& drawing);
    void noteDependenciesOfDrawing(const TXBaseDrawing& drawing);
    void setSectionDefaultRegisteringUndo(const QString& sectionUUID, const TXSectionDefault& value);

    std::shared_ptr<TXAssetLibrary> m_library;
    std::shared_ptr<TXDrawingStorage> m_storage;
    QHash<QString, DrawingEntry> m_drawings;
    std::shared_ptr<TXOrganizerMasterData> m_masterData;
    QSet<QString> m_drawingsBeingUpdated;
    // Read to answer figureInstancesOfPrincipalFigureUUID, kept while their
    // figures are handed out.
    std::vector<std::shared_ptr<TXBaseDrawing>> m_instanceDrawings;
    int m_ignoreDepth = 0;
};

} // namespace tavlocore
