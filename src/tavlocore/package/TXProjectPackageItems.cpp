/*
 * Packs chosen organizer items of a project, with their drawings and the files those show, and
 * adds such a package to a project as copies. Packing puts parents before children, and the import
 * relies on that order to find each parent already in the library. The import first works on its
 * own data: it chooses new UUIDs, decodes and renews the drawings and stages the files. Then it
 * changes the project with undo registration off, and the tag and meta maps must be filled before
 * records and figures are remapped. A failure while items are being added removes what was added,
 * and a success registers one removal for undo.
 */
#include "tavlocore/package/TXProjectPackage.h"

#include "tavlocore/package/TXProjectPackageCollector.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"

#include <QUuid>

namespace tavlocore {

namespace {

// A null error is accepted, so callers pass on their own pointer unchecked. The English text is
// itself the key given to the localization lookup.
void failCannotImport(TXError* error, const char* english)
{
    if (error)
        *error = TXError::make(kTXProjectPackageErrorDomain, kTXProjectPackageErrorCannotImport,
                               platform::localizedString(english));
}

// Gives the main asset UUIDs in order of first appearance, without empties or repeats: figures
// showing A, B, A give A, B. The list is flattened first, so figures nested in others count too. A
// figure's secondary asset is not looked at here.
QStringList fileAssetUUIDsOfFigures(const TXFigureList& figures)
{
    QStringList uuids;
    for (const auto& figure : flattenFigures(figures)) {
        const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get());
        if (assetFigure && !assetFigure->assetUUID().isEmpty() && !uuids.contains(assetFigure->assetUUID()))
            uuids.append(assetFigure->assetUUID());
    }
    return uuids;
}

// Every figure of the drawing takes the UUID the mapping gives it; done
// layer by layer on a drawing outside any project, so nothing registers undo.
void renewFiguresOfDrawing(TXBaseDrawing& drawing, const QHash<QString, QString>& mapping)
{
    for (const auto& layer : drawing.layers()) {
        // A copy of the list, not a reference, because the loop below takes these same figures out
        // of the layer.
        const TXFigureList held = layer->figures();
        TXFigureList renewed;
        renewed.reserve(held.size());
        for (const auto& figure : held)
            renewed.push_back(figure->copyWithUUIDs(mapping));
        // The old figures leave before the renewed ones come in, so the layer does not hold a
        // figure and its copy together. Adding them in the order of the held list keeps their
        // order within the layer.
        for (const auto& figure : held)
            layer->removeFigure(figure);
        layer->addFigures(renewed);
    }
}

} // namespace

std::shared_ptr<TXProjectPackage> TXProjectPackage::packageForProjectContainingAssets(
    const std::shared_ptr<TXProject>& project, const TXAssetList& assets)
{
    TXProjectPackageContents contents;
    // Without a project or organizer the caller still gets a package object, one with no items in
    // it, and not a null pointer.
    if (!project || !project->organizerItemManager())
        return std::make_shared<TXProjectPackage>(Private{}, project, std::move(contents));
    contents.originatingProjectUUID = project->uuid();
    contents.originatingProjectLocation = project->location();
    const auto library = project->assetLibrary();
    TXOrganizerItemManager* organizer = project->organizerItemManager();

    // The listed items that can travel (not the roots and special sections),
    // each once, parents before children.
    QSet<QString> listed;
    for (const auto& asset : assets) {
        // The pointer must be the very object the library holds under that UUID. An asset of
        // another project, or one no longer in the library, is dropped without an error.
        if (asset && asset->isTypeOfOrganizerItem() && !asset->isTypeOfOrganizerSpecialSection()
            && !asset->isOrganizerRoot() && library->assetWithUUID(asset->uuid()) == asset)
            listed.insert(asset->uuid());
    }
    QSet<QString> placed;
    // Held in a std::function because it calls itself for the parent. Example: for the list child
    // C, parent P, placing C first places P, then C with P as its parent; when the loop reaches P
    // it is already placed and returns at once.
    std::function<void(const TXAssetPointer&)> place = [&](const TXAssetPointer& asset) {
        if (!listed.contains(asset->uuid()) || placed.contains(asset->uuid()))
            return;
        // Only a direct parent that is listed too is kept. Otherwise the parent is cleared and the
        // item becomes a top one, which the import puts at the place the user chose, even if an
        // ancestor further up is listed.
        QString parent = library->organizerParentUUID(asset->uuid());
        if (listed.contains(parent))
            place(library->assetWithUUID(parent));
        else
            parent.clear();
        placed.insert(asset->uuid());
        TXProjectPackageItem item;
        item.assetUUID = asset->uuid();
        item.parentUUID = parent;
        item.isSection = asset->isTypeOfOrganizerSection();
        contents.assets.push_back(TXProjectPackageAsset{asset->record(), std::nullopt});
        // An idea space whose drawing cannot be had still travels, just without drawing data; the
        // import then adds its asset and writes no drawing for it.
        if (asset->isTypeOfOrganizerIdeaSpace()) {
            if (const auto drawing = organizer->weakDrawingWithAsset(asset))
                item.drawingData = TXDrawingCodec::encodeDrawing(*drawing);
        }
        contents.items.push_back(std::move(item));
    };
    for (const auto& asset : assets) {
        if (asset)
            place(asset);
    }

    // The files the idea spaces show, and what the items and figures link to.
    TXProjectPackageCollector collector(*project, contents);
    const TXProjectPackageLimits limits;
    qsizetype totalSize = 0;
    QSet<QString> files;
    // At this point the assets are just the items' own. The count is taken before the loop below
    // appends files, which hand their records to the collector themselves.
    const size_t itemCount = contents.assets.size();
    for (size_t at = 0; at < itemCount; ++at)
        collector.addRecord(contents.assets[at].record);
    for (const TXProjectPackageItem& item : contents.items) {
        if (!item.drawingData)
            continue;
        const auto drawing = organizer->weakDrawingWithAsset(library->assetWithUUID(item.assetUUID));
        if (!drawing)
            continue;
        const TXFigureList figures = drawing->figures();
        collector.addFigures(figures);
        // A file shown in several idea spaces is packed once, as files remembers its UUID. An
        // asset that is itself an organizer item is skipped, so it travels only if it was listed.
        // The one totalSize runs through all the reads, so it covers the package and not a single
        // file.
        for (const QString& uuid : fileAssetUUIDsOfFigures(figures)) {
            const TXAssetPointer file = library->assetWithUUID(uuid);
            if (!file || file->isTypeOfOrganizerItem() || files.contains(uuid))
                continue;
            files.insert(uuid);
            contents.assets.push_back(TXProjectPackageAsset{file->record(), readPackedAssetFile(*file, limits, &totalSize)});
            collector.addRecord(file->record());
        }
    }
    return std::make_shared<TXProjectPackage>(Private{}, project, std::move(contents));
}

bool TXProjectPackage::importOrganizerItemsUnderParentAssetAtIndex(const TXAssetPointer& parent, int index,
                                                                   TXError* error)
{
    // Cleared first because the end of this method fills in a general message only when no step
    // has set a more exact one.
    if (error)
        *error = {};
    const auto project = m_project.lock();
    if (!project || project->isReadOnly() || !project->organizerItemManager()) {
        failCannotImport(error, "The copied items cannot be added because the project is read-only.");
        return false;
    }
    // A package can be imported once; m_imported is set only at the very end, so a failed attempt
    // does not use it up.
    if (m_imported || m_contents.items.empty()) {
        failCannotImport(error, "There are no organizer items to add.");
        return false;
    }
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    const auto library = project->assetLibrary();
    // With no parent given, sections go under the root and other items under the default parent.
    // Either may be null here without being refused; an item that needs it then fails when it is
    // inserted, and the whole import is taken back.
    const TXAssetPointer sectionParent = parent ? parent : organizer->rootAsset();
    const TXAssetPointer itemParent = parent ? parent : organizer->defaultParentAsset();
    if ((sectionParent && library->assetWithUUID(sectionParent->uuid()) != sectionParent)
        || (itemParent && library->assetWithUUID(itemParent->uuid()) != itemParent)) {
        failCannotImport(error, "The organizer items cannot be added there.");
        return false;
    }

    // Everything that can fail is done before the project changes: new
    // UUIDs, the drawings read and renewed, the files staged.
    QHash<QString, QString> itemUUIDs;
    for (const TXProjectPackageItem& item : m_contents.items) {
        // A packed UUID is kept only if the package asks for it, the target has no asset under it
        // and no earlier item claimed it. Otherwise the item gets a fresh one, in upper case
        // without braces.
        const bool keep = m_keepUUIDsAsIs && !library->assetWithUUID(item.assetUUID) && !itemUUIDs.contains(item.assetUUID);
        itemUUIDs.insert(item.assetUUID, keep ? item.assetUUID : QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    }
    // Holds pointers into m_contents.assets, so that container must not change its size while the
    // import runs.
    QHash<QString, const TXProjectPackageAsset*> records;
    for (const TXProjectPackageAsset& asset : m_contents.assets)
        records.insert(asset.record.uuid, &asset);
    // Only ordinary sections and items travel: the outline's root and its
    // special sections are the target's own.
    for (const TXProjectPackageItem& item : m_contents.items) {
        const TXProjectPackageAsset* source = records.value(item.assetUUID);
        // The kind is read from the record through a throwaway asset, not taken from the packed
        // flag alone. Both must agree, since the flag later decides which insert method and which
        // default parent are used.
        const TXAssetPointer probe = source ? TXAsset::createWithRecord(source->record) : nullptr;
        if (!probe || !probe->isTypeOfOrganizerItem() || probe->isTypeOfOrganizerSpecialSection()
            || probe->isOrganizerRoot() || item.isSection != probe->isTypeOfOrganizerSection()) {
            failCannotImport(error, "The copied items are damaged and cannot be used.");
            return false;
        }
    }
    // Set before any link is remapped: the jump and figure methods look here to learn which items
    // were copied, and a jump is remembered once it is resolved.
    m_assetUUIDMap = itemUUIDs;
    // Runs parallel to m_contents.items by index; an item without drawing data leaves a null
    // entry.
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings(m_contents.items.size());
    QHash<QString, QString> figureMapping;
    QStringList wanted;
    for (size_t at = 0; at < m_contents.items.size(); ++at) {
        const TXProjectPackageItem& item = m_contents.items[at];
        if (!item.drawingData)
            continue;
        TXError inner;
        drawings[at] = TXDrawingCodec::decodeDrawing(*item.drawingData, &inner);
        if (!drawings[at]) {
            failCannotImport(error, "The copied items are damaged and cannot be used.");
            return false;
        }
        // One mapping serves all drawings, and nested figures are entered too. A UUID is kept only
        // if it is new to the mapping and unknown to the project, so a figure pasted back beside
        // its original gets a new one.
        for (const auto& figure : flattenFigures(drawings[at]->figures())) {
            const bool keep = m_keepUUIDsAsIs && !figureMapping.contains(figure->uuid())
                              && !project->findFigureWithUUID(figure->uuid());
            figureMapping.insert(figure->uuid(), keep ? figure->uuid() : TXBaseFigure::newUUID());
        }
        for (const QString& uuid : fileAssetUUIDsOfFigures(drawings[at]->figures())) {
            if (!wanted.contains(uuid))
                wanted.append(uuid);
        }
    }
    m_figureUUIDMap = figureMapping;
    // Waits until every drawing is read, since only then is the mapping complete. A figure that
    // refers to one in a later drawing would otherwise miss its new UUID.
    for (const auto& drawing : drawings) {
        if (drawing)
            renewFiguresOfDrawing(*drawing, figureMapping);
    }
    m_staged.clear();
    if (!prepareAssets(*project, wanted, error))
        return false;

    // The single steps must not land on the undo stack; one removal of everything added is
    // registered after the import has succeeded.
    platform::UndoManager* projectUndo = project->undoManager();
    if (projectUndo)
        projectUndo->disableUndoRegistration();
    TXAssetList addedFiles;
    bool ok = addStagedAssets(*project, &addedFiles, error);
    TXAssetList addedItems;
    if (ok) {
        // Both must come before the loop: they fill the tag and meta maps that remappedRecord and
        // remapFigureLinks read. An entry missing there would leave the packed UUID in place.
        resolveTags(*project);
        resolveMeta(*project);
        library->beginBulkChanges();
        int topIndex = index;
        for (size_t at = 0; at < m_contents.items.size() && ok; ++at) {
            const TXProjectPackageItem& item = m_contents.items[at];
            const TXProjectPackageAsset* source = records.value(item.assetUUID);
            if (!source) {
                ok = false;
                break;
            }
            TXAssetRecord record = remappedRecord(*project, source->record);
            record.uuid = itemUUIDs.value(item.assetUUID);
            // An alias follows its target if that was copied along; otherwise it keeps pointing at
            // the UUID it had.
            if (!record.aliasTargetAssetUUID.isEmpty())
                record.aliasTargetAssetUUID = itemUUIDs.value(record.aliasTargetAssetUUID, record.aliasTargetAssetUUID);
            const TXAssetPointer asset = TXAsset::createWithRecord(record);
            if (!library->addAsset(asset)) {
                ok = false;
                break;
            }
            addedItems.append(asset);
            const bool top = item.parentUUID.isEmpty();
            // The parent's copy is already in the library because parents come first in the items.
            // If it is not found, under is null and the import fails instead of placing the item
            // elsewhere.
            const TXAssetPointer under = top ? (item.isSection ? sectionParent : itemParent)
                                             : library->assetWithUUID(itemUUIDs.value(item.parentUUID));
            // Children go in at -1, top items at a running index. Example: index 2 with top A, its
            // child B and top C puts A at 2, B at -1 and C at 3. A negative index is not counted
            // up and is passed on as it is.
            const int position = top ? topIndex : -1;
            ok = under
                 && (item.isSection ? organizer->insertChildSectionAssetOfParentAssetAtIndex(asset, under, position)
                                    : organizer->insertChildOrganizerAssetOfParentAssetAtIndex(asset, under, position));
            if (ok && top && topIndex >= 0)
                ++topIndex;
            // The links are turned before encoding, because the encoded data is what gets written
            // to the project.
            if (ok && drawings[at]) {
                for (const auto& figure : flattenFigures(drawings[at]->figures()))
                    remapFigureLinks(*project, *figure);
                if (!drawings[at]->masterTemplateAssetUUID().isEmpty())
                    drawings[at]->setMasterTemplateAssetUUID(m_assetUUIDMap.value(
                        drawings[at]->masterTemplateAssetUUID(), drawings[at]->masterTemplateAssetUUID()));
                drawings[at]->setAssetUUID(record.uuid);
                TXError inner;
                ok = project->writeDrawingData(record.uuid, TXDrawingCodec::encodeDrawing(*drawings[at]), &inner);
                // Read again after remapping, so these are the target's UUIDs. Only files the
                // library really has become children of the item.
                QStringList files;
                for (const QString& uuid : fileAssetUUIDsOfFigures(drawings[at]->figures())) {
                    if (library->assetWithUUID(uuid))
                        files.append(uuid);
                }
                library->setFileChildrenOfAsset(record.uuid, files);
            }
            if (ok && failsAt(Stage::ItemAdded, int(at)))
                ok = false;
        }
        // Taken out in reverse, so children go before their parents and items before the files
        // they show. This stays inside the bulk change, so that bracket closes on failure too.
        if (!ok) {
            for (auto it = addedItems.crbegin(); it != addedItems.crend(); ++it)
                library->removeAsset(*it);
            for (auto it = addedFiles.crbegin(); it != addedFiles.crend(); ++it)
                library->removeAsset(*it);
            addedItems.clear();
            addedFiles.clear();
            // Nothing stays: the tags, meta and jumps go too.
            takeBackAdditions(*project);
        }
        library->endBulkChanges();
    }
    if (projectUndo)
        projectUndo->enableUndoRegistration();
    if (!ok) {
        // These maps name copies that no longer exist, so a later attempt must not find them.
        m_assetUUIDMap.clear();
        m_figureUUIDMap.clear();
        if (error && !*error)
            failCannotImport(error, "The organizer items could not be added.");
        return false;
    }
    // For undo the files stand before the items, in the order they were added. m_importedAssets
    // lists the items first.
    TXAssetList added = addedFiles;
    added.append(addedItems);
    registerUndoRemoving(*project, added);
    m_importedAssets = addedItems;
    m_importedAssets.append(addedFiles);
    m_imported = true;
    return true;
}

} // namespace tavlocore
