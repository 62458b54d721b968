#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetRecord.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QByteArray>
#include <QCborMap>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class UndoManager;
}

namespace tavlocore {

class TXProject;
struct TXProjectPackageAdditions;

// Pasteboard type of an archived package (organizer drags, stencils).
inline const QString kTXProjectPackagePboardType = QStringLiteral("com.quenfar.tavlo.ProjectPackage");

// Error codes of packages, in kTXProjectPackageErrorDomain.
inline const QString kTXProjectPackageErrorDomain = QStringLiteral("com.quenfar.tavlo.project-package");
enum TXProjectPackageError : int {
    kTXProjectPackageErrorDamaged = 1,
    kTXProjectPackageErrorNewerVersion = 2,
    kTXProjectPackageErrorTooLarge = 3,
    kTXProjectPackageErrorCannotImport = 4,
};

// An asset the package carries, with its file's bytes when it has an
// embedded file that fit under the limits.
struct TXProjectPackageAsset {
    TXAssetRecord record;
    std::optional<QByteArray> fileData;
};

// A tag the packed figures or assets carry, with what finds it again in
// another project: its set's name (none for keywords).
struct TXProjectPackageTag {
    QString uuid;
    QString name;
    QString tagSetUUID;
    QString tagSetName;
    bool isKeyword = true;
};

// A resource, custom data key, reference type or master style the packed
// things use, with what finds it again in another project (its name) and
// what makes it anew there: a resource's email, a key's property list, a
// type's colour, a style's dictionary (and its group).
struct TXProjectPackageMeta {
    enum Kind : int { kResource = 0, kCustomDataKey = 1, kReferenceType = 2, kMasterStyle = 3 };
    static constexpr int kMaximumKind = kMasterStyle;
    int kind = kResource;
    QString uuid;
    QString name;
    QString group;
    QVariantMap fields;
};

// An organizer item of the package: its place in the packed outline (the
// parent among the packed items, none for a top item) and its drawing.
struct TXProjectPackageItem {
    QString assetUUID;
    QString parentUUID;
    bool isSection = false;
    std::optional<QByteArray> drawingData;
};

// Everything a package holds, as one value.
struct TXProjectPackageContents {
    QString originatingProjectUUID;
    QString originatingProjectLocation;
    QString originatingMasterAssetUUID;
    // Top-level figures, back to front, UUIDs as packed.
    TXFigureList figures;
    // File assets the figures and drawings show, and the organizer items.
    std::vector<TXProjectPackageAsset> assets;
    // Organizer items in outline order, parents before their children.
    std::vector<TXProjectPackageItem> items;
    // Jump UUID → target, for every jump the packed things make.
    QMap<QString, TXBaseJumpTarget> jumpTargets;
    std::vector<TXProjectPackageTag> tags;
    std::vector<TXProjectPackageMeta> meta;
};

// Bounds the reader checks before it builds anything, and the writer keeps
// file bytes under.
struct TXProjectPackageLimits {
    qsizetype maximumArchiveSize = qsizetype(1) << 30;
    // Figures at every depth, of the loose figures and of every drawing.
    int maximumFigureCount = 100000;
    int maximumAssetCount = 10000;
    int maximumItemCount = 10000;
    int maximumJumpTargetCount = 100000;
    int maximumTagCount = 10000;
    qsizetype maximumAssetFileSize = qsizetype(256) << 20;
    qsizetype maximumTotalFileSize = qsizetype(768) << 20;
    qsizetype maximumStringLength = 4096;
};

// The copy engine: packs figures or organizer items of a project with what
// they need (assets and their files, drawings, jump targets, tags) into
// data, and brings such data into a project. An import is all or nothing
// and one undo step; UUIDs taken in the target are renewed, and every link
// among the imported things follows: line ends, labels, leaders, synced
// instances, masters, jumps and references. Main thread only.
class TXProjectPackage {
public:
    static std::shared_ptr<TXProjectPackage> packageForProjectContainingFigures(
        const std::shared_ptr<TXProject>& project, const TXFigureList& figures);
    // An embedded file over the limits travels without its bytes (the
    // import then counts its asset as not brought in).
    static std::shared_ptr<TXProjectPackage> packageForProjectContainingFiguresAssets(
        const std::shared_ptr<TXProject>& project, const TXFigureList& figures, const TXAssetList& assets,
        const TXProjectPackageLimits& limits = {});
    // Organizer items with their drawings, the files these show, and the
    // packed items' places among each other. Sections and items of the
    // list that lie below another listed one travel under it.
    static std::shared_ptr<TXProjectPackage> packageForProjectContainingAssets(
        const std::shared_ptr<TXProject>& project, const TXAssetList& assets);
    // Null with an error when the data is damaged, too large or from a
    // newer version.
    static std::shared_ptr<TXProjectPackage> packageForProjectFromData(const std::shared_ptr<TXProject>& project,
                                                                       const QByteArray& data,
                                                                       TXError* error = nullptr,
                                                                       const TXProjectPackageLimits& limits = {});
    // A package of contents read elsewhere (older archives).
    static std::shared_ptr<TXProjectPackage> packageForProjectWithContents(const std::shared_ptr<TXProject>& project,
                                                                           TXProjectPackageContents contents);

    // The bounded, versioned encoding (docs/FORMAT.md "Project packages").
    static QByteArray encodeContents(const TXProjectPackageContents& contents);
    static std::optional<TXProjectPackageContents> decodeContents(const QByteArray& data, TXError* error,
                                                                  const TXProjectPackageLimits& limits = {});
    // The contents' fields of the envelope without its format and version,
    // for formats that carry a package in envelopes of their own (the
    // figure archive). The map must have passed a nesting check of 4.
    static QCborMap encodeContentsMap(const TXProjectPackageContents& contents);
    static std::optional<TXProjectPackageContents> decodeContentsMap(const QCborMap& map, TXError* error,
                                                                     const TXProjectPackageLimits& limits = {});

    QByteArray archive() const { return encodeContents(m_contents); }
    const TXProjectPackageContents& contents() const { return m_contents; }

    std::shared_ptr<TXProject> project() const { return m_project.lock(); }
    void setProject(const std::shared_ptr<TXProject>& project) { m_project = project; }
    // Keeps the packed UUIDs where nothing in the target holds them yet.
    void setKeepUUIDsAsIs(bool keep) { m_keepUUIDsAsIs = keep; }
    bool keepUUIDsAsIs() const { return m_keepUUIDsAsIs; }
    // The undo manager the import registers its step with; the project's
    // when none is set (a canvas passes its drawing's).
    void setUndoManager(platform::UndoManager* undoManager) { m_undoManager = undoManager; }
    // Where else a kept UUID would be taken (a drawing outside the project).
    void setFigureUUIDTakenTest(std::function<bool(const QString& uuid)> test) { m_isFigureUUIDTaken = std::move(test); }

    // Filters before an import.
    void filterToExcludeTags(const QStringList& tagUUIDs);
    void filterToExcludeAllTags();
    // Keeps only these idea spaces among the items (and what lies above them).
    void filterToIncludeOnlyIdeaSpaceUUIDs(const QStringList& uuids);

    // A master stencil of the target named here makes the imported figures
    // its instances.
    void setOriginatingMasterAssetUUID(const QString& uuid) { m_contents.originatingMasterAssetUUID = uuid; }
    QString originatingMasterAssetUUID() const { return m_contents.originatingMasterAssetUUID; }
    QString originatingProjectLocation() const { return m_contents.originatingProjectLocation; }

    // Brings the figures and the assets they show into the project; then
    // `figures` holds the new figures, loose, for the caller to place.
    // Without a project only the figures come, with new UUIDs.
    bool import(TXError* error = nullptr);
    // The two halves of `import`: the first changes nothing in the project
    // and may fail; the second adds the assets, and fails only when the
    // library refuses one (then nothing stays added).
    bool prepareImport(TXError* error = nullptr);
    bool commitImport(TXError* error = nullptr);
    // Copies the organizer items with their drawings under the parent (null:
    // the top of the user's outline) at the index (−1: the end).
    bool importOrganizerItemsUnderParentAssetAtIndex(const TXAssetPointer& parent, int index,
                                                     TXError* error = nullptr);

    // Before an import the packed figures; once it is prepared, the new ones.
    TXFigureList figures() const { return m_prepared ? m_figures : m_contents.figures; }
    // Packed figure UUID → imported figure UUID, every figure at every depth
    // (of the idea spaces imported too).
    const QHash<QString, QString>& figureUUIDMap() const { return m_figureUUIDMap; }
    // The packed assets, and those the import added or found in the target.
    TXAssetList assets() const;
    const TXAssetList& importedAssets() const { return m_importedAssets; }
    const QHash<QString, QString>& assetUUIDMap() const { return m_assetUUIDMap; }

    // Points where an import can fail; the hook answers true to make it
    // fail there (for tests of the all-or-nothing rule).
    enum class Stage { FigurePrepared, AssetPrepared, AssetAdded, ItemAdded };
    void setFailureHook(std::function<bool(Stage stage, int index)> hook) { m_failureHook = std::move(hook); }

    ~TXProjectPackage();

private:
    struct Private {};

public:
    TXProjectPackage(Private, const std::shared_ptr<TXProject>& project, TXProjectPackageContents contents);

private:
    struct StagedAsset {
        const TXProjectPackageAsset* source = nullptr;
        QString stagedPath;
    };

    bool failsAt(Stage stage, int index) const { return m_failureHook && m_failureHook(stage, index); }
    bool prepareFigureUUIDs(TXProject* project, TXError* error);
    bool prepareAssets(TXProject& project, const QStringList& wanted, TXError* error);
    bool addStagedAssets(TXProject& project, TXAssetList* added, TXError* error);
    // Tags and jumps of the target (TXProjectPackageLinks.cpp).
    void resolveTags(TXProject& project);
    void resolveMeta(TXProject& project);
    QString jumpUUIDInProject(TXProject& project, const QString& packedJumpUUID);
    void remapFigureLinks(TXProject& project, TXBaseFigure& figure);
    TXAssetRecord remappedRecord(TXProject& project, const TXAssetRecord& record);
    void connectFiguresToOriginatingMasterStencil(TXProject& project);
    // The import's one undo step: it removes the assets and takes back the
    // other additions (TXProjectPackageAdditions.h).
    void registerUndoRemoving(TXProject& project, const TXAssetList& added);
    // A failed import takes back what it had added besides assets.
    void takeBackAdditions(TXProject& project);

    std::weak_ptr<TXProject> m_project;
    TXProjectPackageContents m_contents;
    bool m_keepUUIDsAsIs = false;
    platform::UndoManager* m_undoManager = nullptr;
    bool m_prepared = false;
    bool m_imported = false;
    TXFigureList m_figures;
    QHash<QString, QString> m_figureUUIDMap;
    QHash<QString, QString> m_assetUUIDMap;
    QHash<QString, QString> m_tagUUIDMap;
    QHash<QString, QString> m_jumpUUIDMap;
    // Resource, data key and reference type UUIDs of the package → the target's.
    QHash<QString, QString> m_metaUUIDMap;
    std::shared_ptr<TXProjectPackageAdditions> m_additions;
    TXAssetList m_importedAssets;
    std::vector<StagedAsset> m_staged;
    QString m_temporaryFolder;
    std::function<bool(Stage, int)> m_failureHook;
    std::function<bool(const QString&)> m_isFigureUUIDTaken;
};

} // namespace tavlocore
