/*
 * Brings a package's figures and assets into a target project in two phases. Preparing gives the
 * figures their UUIDs, decides which assets are reused, added or skipped, and writes packed files
 * to a temporary folder, all without changing the project. Committing adds the staged assets, then
 * resolves tags and meta, remaps links and registers one undo step. The UUID maps connect the
 * phases: preparation enters reused assets, and commit enters the added ones before any link is
 * remapped. If adding an asset fails, those already added are removed again.
 */
#include "tavlocore/package/TXProjectPackage.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXProjectPackageAdditions.h"
#include "tavlocore/project/TXProject.h"

#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"
#include "platform/UndoManager.h"

#include <QFile>
#include <QFileInfo>

namespace tavlocore {

namespace {

void failCannotImport(TXError* error, const char* english, const QString& underlying = {})
{
    if (error) {
        *error = TXError::make(kTXProjectPackageErrorDomain, kTXProjectPackageErrorCannotImport,
                               platform::localizedString(english));
        error->underlyingDescription = underlying;
    }
}

// One path component a library accepts; never a name that leads elsewhere.
QString safeFileName(const QString& name)
{
    // Keeps the last path component: "../../x/photo.png" becomes "photo.png", while "photos/" has
    // none and becomes "File". Null characters are removed before the comparison, as a name could
    // otherwise turn into ".." only afterwards.
    QString component = QFileInfo(name).fileName();
    component.remove(QChar(0));
    if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
        return QStringLiteral("File");
    return component;
}

} // namespace

bool TXProjectPackage::import(TXError* error)
{
    return prepareImport(error) && commitImport(error);
}

bool TXProjectPackage::prepareImport(TXError* error)
{
    if (error)
        *error = {};
    if (m_imported) {
        failCannotImport(error, "The copied items have been used already.");
        return false;
    }
    // A repeated call keeps the figures and staged files of the first, so commitImport works on
    // what the caller has already seen.
    if (m_prepared)
        return true;
    // Without a project (a scratch drawing) only the figures come.
    const auto project = m_project.lock();
    if (project && project->isReadOnly()) {
        failCannotImport(error, "The copied items cannot be added because the project is read-only.");
        return false;
    }
    // Clears what an earlier failed attempt left behind, so that a retry does not stage assets
    // twice.
    m_assetUUIDMap.clear();
    m_importedAssets.clear();
    m_staged.clear();
    if (!prepareFigureUUIDs(project.get(), error))
        return false;
    if (!project) {
        m_prepared = true;
        return true;
    }
    // Lists each asset once, those shown by figures first and then the rest of the package. If
    // figures show A and B and the package holds B and C, the list is A, B, C. A is included
    // although it is not packed, because the project may hold it already.
    QStringList wanted;
    QSet<QString> seen;
    for (const auto& figure : flattenFigures(m_figures)) {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        if (!assetFigure)
            continue;
        for (const QString& uuid : {assetFigure->assetUUID(), assetFigure->secondaryAssetUUID()}) {
            if (!uuid.isEmpty() && !seen.contains(uuid)) {
                seen.insert(uuid);
                wanted.append(uuid);
            }
        }
    }
    for (const TXProjectPackageAsset& asset : m_contents.assets) {
        if (!seen.contains(asset.record.uuid)) {
            seen.insert(asset.record.uuid);
            wanted.append(asset.record.uuid);
        }
    }
    if (!prepareAssets(*project, wanted, error))
        return false;
    m_prepared = true;
    return true;
}

// A packed UUID stays only while nothing in the target holds it; every
// other figure gets a new one, and the figures' ties among each other follow.
bool TXProjectPackage::prepareFigureUUIDs(TXProject* project, TXError* error)
{
    QHash<QString, QString> mapping;
    QSet<QString> taken;
    int index = 0;
    for (const auto& figure : flattenFigures(m_contents.figures)) {
        const QString source = figure->uuid();
        // The source UUID is kept only if the caller asked for it, neither the project nor the
        // optional m_isFigureUUIDTaken callback reports it in use, and it has not come up earlier
        // in this loop. Without a project, the project lookup is skipped.
        const bool keep = m_keepUUIDsAsIs && !taken.contains(source)
                          && !(project && project->findFigureWithUUID(source))
                          && !(m_isFigureUUIDTaken && m_isFigureUUIDTaken(source));
        const QString uuid = keep ? source : TXBaseFigure::newUUID();
        taken.insert(source);
        mapping.insert(source, uuid);
        if (failsAt(Stage::FigurePrepared, index++)) {
            failCannotImport(error, "The copied items could not be added.");
            return false;
        }
    }
    // Copies are made only after the loop has filled the mapping, since a figure may refer to one
    // that comes later. m_contents keeps its originals, so a failed preparation can be repeated.
    m_figures.clear();
    for (const auto& figure : m_contents.figures)
        m_figures.push_back(figure->copyWithUUIDs(mapping));
    m_figureUUIDMap = mapping;
    return true;
}

bool TXProjectPackage::prepareAssets(TXProject& project, const QStringList& wanted, TXError* error)
{
    const auto library = project.assetLibrary();
    QHash<QString, const TXProjectPackageAsset*> packed;
    for (const TXProjectPackageAsset& asset : m_contents.assets)
        packed.insert(asset.record.uuid, &asset);
    int index = 0;
    for (const QString& uuid : wanted) {
        // Null when a figure shows an asset that the package does not carry. Such an asset can
        // only be matched with one in the project; otherwise it is skipped, which is not an error.
        const TXProjectPackageAsset* source = packed.value(uuid);
        // The same asset is shown again, not copied: the project already
        // holds it. One that may not be shared gets a copy of its own file,
        // when the package carries the file.
        if (const TXAssetPointer existing = library ? library->assetWithUUID(uuid) : nullptr) {
            const bool ownCopy = !existing->canBeShared() && source && source->fileData
                                 && !source->record.file.isAlias && !source->record.file.fileName.isEmpty();
            if (!ownCopy) {
                // Mapping the UUID to itself records the asset as resolved, and it counts as
                // imported although nothing is added to the library.
                m_assetUUIDMap.insert(uuid, uuid);
                m_importedAssets.append(existing);
                continue;
            }
        }
        // Aliases are not made from outside data: the package would choose
        // which outside file the project refers to.
        if (!library || !source || source->record.file.isAlias)
            continue;
        // Organizer items come in through importOrganizerItemsUnderParentAssetAtIndex only.
        if (TXAsset::createWithRecord(source->record)->isTypeOfOrganizerItem())
            continue;
        // Holds a pointer into m_contents.assets, so that list must not change between preparation
        // and commit.
        StagedAsset staged{source, {}};
        // An asset whose record names a file is skipped when its bytes are not in the package. One
        // without a file name is staged with an empty path, and addStagedAssets then builds it
        // from the record.
        if (!source->record.file.fileName.isEmpty()) {
            if (!source->fileData)
                continue;
            QString problem;
            if (m_temporaryFolder.isEmpty()) {
                m_temporaryFolder =
                    platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Package XXXXXX"), &problem);
            }
            // Each staged file gets a folder of its own, so that equal names do not collide: two
            // files named "photo.png" go to "0/photo.png" and "1/photo.png". The index advances
            // only for staged assets and so matches the position in m_staged.
            const QString folder = m_temporaryFolder + QStringLiteral("/%1").arg(index);
            staged.stagedPath = folder + QLatin1Char('/') + safeFileName(source->record.file.fileName);
            QFile file(staged.stagedPath);
            // The empty-folder test comes first: if no temporary folder could be made, the path
            // would start at the root of the file system. A partial write counts as a failure as
            // well.
            if (m_temporaryFolder.isEmpty() || !platform::FileSystem::createDirectory(folder, &problem)
                || !file.open(QIODevice::WriteOnly) || file.write(*source->fileData) != source->fileData->size()) {
                failCannotImport(error, "The files of the copied items could not be prepared.",
                                 problem.isEmpty() ? file.errorString() : problem);
                return false;
            }
        }
        m_staged.push_back(staged);
        if (failsAt(Stage::AssetPrepared, index)) {
            failCannotImport(error, "The copied items could not be added.");
            return false;
        }
        ++index;
    }
    return true;
}

bool TXProjectPackage::commitImport(TXError* error)
{
    if (!m_prepared && !prepareImport(error))
        return false;
    const auto project = m_project.lock();
    // Without a project there is nothing to add, and the prepared figures are the whole result.
    // The same happens when the project has gone away since preparation.
    if (!project) {
        m_imported = true;
        return true;
    }
    // Tested again because the project may have become read-only since it was prepared.
    if (project->isReadOnly()) {
        failCannotImport(error, "The copied items cannot be added because the project is read-only.");
        return false;
    }
    TXAssetList added;
    if (!addStagedAssets(*project, &added, error))
        return false;
    // Tags and jumps enter the target only once nothing can fail any more,
    // registering no undo of their own: the import's step takes them back.
    platform::UndoManager* projectUndo = project->undoManager();
    // Registration must be enabled again on the same manager, so no early return may be put
    // between this point and enableUndoRegistration.
    if (projectUndo)
        projectUndo->disableUndoRegistration();
    resolveTags(*project);
    resolveMeta(*project);
    for (const auto& asset : added) {
        // Runs once all assets are added, when m_assetUUIDMap is complete. Only tags and
        // references are written back; the asset's other fields stay as addStagedAssets left them.
        const TXAssetRecord record = remappedRecord(*project, asset->record());
        asset->setTagUUIDs(record.tagUUIDs);
        asset->setReferences(record.references);
    }
    for (const auto& figure : flattenFigures(m_figures))
        remapFigureLinks(*project, *figure);
    connectFiguresToOriginatingMasterStencil(*project);
    if (projectUndo)
        projectUndo->enableUndoRegistration();
    // Must follow enableUndoRegistration, as the step may go to the very manager that was disabled
    // above.
    registerUndoRemoving(*project, added);
    m_importedAssets.append(added);
    m_imported = true;
    return true;
}

// Assets go in without undo registration, so that a failure can take them
// out again and leave no step; the import's own step removes them.
bool TXProjectPackage::addStagedAssets(TXProject& project, TXAssetList* added, TXError* error)
{
    const auto library = project.assetLibrary();
    // Also covers a project without a library: preparation stages nothing there, so the calls on
    // library below are not reached.
    if (m_staged.empty())
        return true;
    library->beginBulkChanges();
    platform::UndoManager* libraryUndo = library->undoManager();
    if (libraryUndo)
        libraryUndo->disableUndoRegistration();
    bool ok = true;
    for (int index = 0; index < int(m_staged.size()); ++index) {
        const StagedAsset& staged = m_staged[size_t(index)];
        const TXAssetRecord& record = staged.source->record;
        TXAssetPointer asset;
        if (!staged.stagedPath.isEmpty()) {
            // The library makes this asset from the file alone, so the packed type, title, note
            // and other details are set afterwards. It is copied, which leaves the staged file in
            // place for another attempt.
            asset = library->addAssetFromPathFileTransferOperation(staged.stagedPath, kTXFileTransferOperationCopy);
            if (asset) {
                asset->setType(record.type);
                asset->setSubType(record.subType);
                asset->setTitle(record.title);
                asset->setNote(record.note);
                asset->setTagUUIDs(record.tagUUIDs);
                asset->setReferences(record.references);
                asset->setCanBeShared(record.canBeShared);
            }
        } else {
            asset = TXAsset::createWithRecord(record);
            if (!library->addAsset(asset))
                asset.reset();
        }
        // Added to the list before the failure test, so that an asset for which failsAt reports a
        // failure is taken out again with the others.
        if (asset)
            added->append(asset);
        if (!asset || failsAt(Stage::AssetAdded, index)) {
            ok = false;
            break;
        }
        m_assetUUIDMap.insert(record.uuid, asset->uuid());
    }
    // If the second of three assets fails, the first is removed and the third is not tried. Assets
    // leave in reverse order of adding. Map entries of all staged assets are removed, which does
    // nothing for those not yet entered, while entries for reused assets stay.
    if (!ok) {
        for (auto it = added->crbegin(); it != added->crend(); ++it)
            library->removeAsset(*it);
        added->clear();
        for (const StagedAsset& staged : m_staged)
            m_assetUUIDMap.remove(staged.source->record.uuid);
    }
    if (libraryUndo)
        libraryUndo->enableUndoRegistration();
    library->endBulkChanges();
    if (!ok)
        failCannotImport(error, "The files of the copied items could not be added to the project.");
    return ok;
}

void TXProjectPackage::registerUndoRemoving(TXProject& project, const TXAssetList& added)
{
    // A manager given to the package takes precedence over the project's own. When neither assets
    // nor additions came in, no step is registered, so the user does not meet an undo that changes
    // nothing.
    platform::UndoManager* undo = m_undoManager ? m_undoManager : project.undoManager();
    if (!undo || (added.isEmpty() && m_additions->isEmpty()))
        return;
    // One step, whether or not the caller groups: the additions' closure and
    // the assets' removal are registered inside one group.
    undo->beginUndoGrouping();
    registerUndoTakingBackAdditions(*undo, project.weak_from_this(), m_additions);
    if (!added.isEmpty()) {
        // The closure holds the library weakly, so the undo stack does not keep it alive, and
        // undoing does nothing once it is gone. The list of added assets is captured by value, as
        // the caller's list ends with commitImport.
        std::weak_ptr<TXAssetLibrary> weakLibrary = project.assetLibrary();
        undo->registerUndoWithTarget(nullptr, [weakLibrary, added]() {
            if (const auto owner = weakLibrary.lock()) {
                for (auto it = added.crbegin(); it != added.crend(); ++it)
                    owner->removeAsset(*it);
            }
        });
    }
    undo->endUndoGrouping();
    project.setEdited(true);
}

void TXProjectPackage::takeBackAdditions(TXProject& project)
{
    m_additions->takeBackFromProject(project);
    // A fresh object replaces the one taken back, so that later additions are not mixed with those
    // already undone.
    m_additions = std::make_shared<TXProjectPackageAdditions>();
}

} // namespace tavlocore
