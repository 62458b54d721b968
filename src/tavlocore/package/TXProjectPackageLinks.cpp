/*
 * Turns the links of packed records and figures into links that hold in the target project.
 * Resolving tags and meta finds or makes a counterpart for the packed entries and notes it in UUID
 * maps; the remapping methods then read those maps and mostly keep a UUID that has no entry. Jumps
 * are resolved on demand and remembered, so the item and figure maps must be complete before the
 * first one is asked for. What gets newly made in the project is noted in m_additions, apart from
 * what was merely reused.
 */
#include "tavlocore/package/TXProjectPackage.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackageAdditions.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

namespace tavlocore {

namespace {

// Gives the first tag whose name matches without regard to case, or null if there is none.
std::shared_ptr<TXAssetTag> tagNamed(const TXAssetTagSet& set, const QString& name)
{
    for (const auto& tag : set.tags()) {
        if (tag->name().compare(name, Qt::CaseInsensitive) == 0)
            return tag;
    }
    return nullptr;
}

// The target's set a packed tag belongs in: the same set, else one of the
// same name.
std::shared_ptr<TXAssetTagSet> matchingTagSet(const TXProject& project, const TXProjectPackageTag& packed)
{
    // The UUID goes first, so a set renamed in the target is still recognised as the same one.
    if (const auto same = project.tagSetWithUUID(packed.tagSetUUID))
        return same;
    for (const auto& set : project.allTagSets()) {
        // Unnamed sets are left out of the comparison, so they can be matched by UUID only.
        if (!set->isUnnamedTagSet() && set->name().compare(packed.tagSetName, Qt::CaseInsensitive) == 0)
            return set;
    }
    return nullptr;
}

} // namespace

// A tag the target knows (by UUID, else by its set's and its own name) is
// reused; a new one is added: keywords to the project's keywords, tags of a
// project set to the target's set of that name (made when missing).
void TXProjectPackage::resolveTags(TXProject& project)
{
    const auto library = project.assetLibrary();
    for (const TXProjectPackageTag& packed : m_contents.tags) {
        // A known UUID is mapped to itself, whatever the tag is called in the target, and nothing
        // is added.
        if (project.findTagWithUUID(packed.uuid)) {
            m_tagUUIDMap.insert(packed.uuid, packed.uuid);
            continue;
        }
        std::shared_ptr<TXAssetTag> tag;
        // Finds the keyword by name or adds it. Only a tag made here is noted in m_additions; one
        // that was found belongs to the target already.
        const auto keyword = [&] {
            auto found = library->findTagWithName(packed.name);
            if (!found) {
                found = library->addTagWithName(packed.name);
                if (found)
                    m_additions->keywords.append(found);
            }
            return found;
        };
        if (packed.isKeyword) {
            tag = keyword();
        } else if (auto set = matchingTagSet(project, packed)) {
            // Example: packed "red" of set "Status" meets a target set "STATUS" holding "Red".
            // That tag is reused, the packed UUID is mapped to its UUID, and nothing is added.
            tag = tagNamed(*set, packed.name);
            if (!tag && set->isProjectTagSet()) {
                // The new tag is made from the name alone and does not take over the packed UUID,
                // so links reach it only through the map. The set has to be saved after the tag is
                // in it.
                tag = TXAssetTag::assetTagWithNameImage(packed.name);
                set->addTag(tag);
                project.saveTagSet(set);
                m_additions->setTags.emplace_back(set, tag);
            } else if (!tag) {
                // Shared sets change only where the user edits them.
                tag = keyword();
            }
        } else {
            auto created = TXAssetTagSet::assetTagSetWithName(packed.tagSetName);
            tag = TXAssetTag::assetTagWithNameImage(packed.name);
            created->addTag(tag);
            project.addProjectTagSet(created);
            // The set is looked up again to learn whether the project took it. If it did not, the
            // tag is dropped and stays unmapped, and a record that uses it keeps the packed UUID.
            if (project.tagSetWithUUID(created->uuid()))
                m_additions->tagSets.append(created);
            else
                tag.reset();
        }
        // Several packed tags may lead to one target tag, for instance two keywords that differ
        // only in case; the remapping methods drop the repeats this makes.
        if (tag)
            m_tagUUIDMap.insert(packed.uuid, tag->uuid());
    }
}

// A resource, key, type or master style the target has (by UUID, else by
// name, ignoring case) is reused; a new one is added under its UUID.
void TXProjectPackage::resolveMeta(TXProject& project)
{
    const auto sameName = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (const TXProjectPackageMeta& meta : m_contents.meta) {
        // Stays empty until a counterpart is known. An entry that ends up empty is not mapped, and
        // neither is one whose manager is missing.
        QString found;
        if (meta.kind == TXProjectPackageMeta::kResource) {
            TXResourceManager* manager = project.resourceManager();
            if (!manager)
                continue;
            if (manager->resourceWithUUID(meta.uuid)) {
                found = meta.uuid;
            } else {
                // The check for an empty result keeps the first resource of that name when several
                // share it.
                for (const TXResource& resource : manager->resources()) {
                    if (found.isEmpty() && sameName(resource.name(), meta.name))
                        found = resource.uuid();
                }
            }
            if (found.isEmpty()) {
                TXResource resource = TXResource::resource();
                resource.setUUID(meta.uuid);
                resource.setName(meta.name);
                resource.setEmail(meta.fields.value(QStringLiteral("email")).toString());
                // The UUID is read from what the manager returns and not assumed to be the packed
                // one, so the map names the resource as it was really added.
                const TXResource added = manager->addResource(resource);
                m_additions->resources.append(added);
                found = added.uuid();
            }
        } else if (meta.kind == TXProjectPackageMeta::kCustomDataKey) {
            TXCustomDataKeyManager* manager = project.customDataKeyManager();
            if (!manager)
                continue;
            // Tried in turn: the UUID, then the name with spaces ignored, then a new key built
            // from the packed fields. If the fields give no key, the entry stays unmapped and
            // figures keep the packed UUID.
            if (manager->customDataKeyWithUUID(meta.uuid))
                found = meta.uuid;
            else if (const auto named = manager->customDataKeyWithNameIgnoreSpaces(meta.name, false))
                found = named->uuid();
            else if (auto key = TXCustomDataKey::customDataKeyWithPropertyListRepresentation(meta.fields)) {
                key->setUUID(meta.uuid);
                key->setName(meta.name);
                const TXCustomDataKey added = manager->addCustomDataKey(*key);
                m_additions->customDataKeys.append(added);
                found = added.uuid();
            }
        } else if (meta.kind == TXProjectPackageMeta::kReferenceType) {
            TXReferenceTypeManager* manager = project.referenceTypeManager();
            if (!manager)
                continue;
            if (manager->referenceTypeWithUUIDIncludeRepositories(meta.uuid, true)) {
                found = meta.uuid;
            } else {
                for (const TXReferenceType& type : manager->referenceTypesWithScopeOnlyVisible(0, false)) {
                    if (found.isEmpty() && sameName(type.name(), meta.name))
                        found = type.uuid();
                }
            }
            if (found.isEmpty()) {
                // The colour is packed as one 64-bit RGBA number. Without that field the type gets
                // an invalid QColor, which means no colour and not black.
                const QVariant color = meta.fields.value(QStringLiteral("color"));
                TXReferenceType type = TXReferenceType::referenceTypeWithNameColor(
                    meta.name, color.isValid() ? QColor(QRgba64::fromRgba64(color.toULongLong())) : QColor());
                type.setUUID(meta.uuid);
                const TXReferenceType added = manager->addReferenceType(type);
                m_additions->referenceTypes.append(added);
                found = added.uuid();
            }
        } else if (meta.kind == TXProjectPackageMeta::kMasterStyle) {
            const auto styles = project.masterStyles();
            if (!styles)
                continue;
            // Styles are compared within their own group only, so a style of the same name in
            // another group is not reused.
            if (styles->packageWithUUIDInGroup(meta.uuid, meta.group)) {
                found = meta.uuid;
            } else {
                for (const TXStylePackage& style : styles->packagesInGroup(meta.group)) {
                    if (found.isEmpty() && sameName(style.name, meta.name))
                        found = style.uuid;
                }
            }
            const TXStylePackage style{meta.uuid, meta.name, meta.group, meta.fields};
            // A style that cannot be stored is neither noted nor mapped, so figures keep their
            // packed style UUID.
            if (found.isEmpty() && styles->setPackage(style)) {
                m_additions->styles.push_back(style);
                found = meta.uuid;
            }
        }
        // All kinds share this one map, keyed by packed UUID. An entry found under its own UUID
        // maps to itself, which later reads as nothing to change.
        if (!found.isEmpty())
            m_metaUUIDMap.insert(meta.uuid, found);
    }
}

// The packed jump, pointing at what it pointed at: items and figures the
// import copied at their copies; a target inside the originating project
// that did not travel stays in that project.
QString TXProjectPackage::jumpUUIDInProject(TXProject& project, const QString& packedJumpUUID)
{
    if (packedJumpUUID.isEmpty())
        return {};
    // A jump used by several figures or records is resolved once, and later uses get the same
    // result. For that reason the item and figure maps must not change after the first call.
    if (const auto known = m_jumpUUIDMap.constFind(packedJumpUUID); known != m_jumpUUIDMap.cend())
        return *known;
    const auto found = m_contents.jumpTargets.constFind(packedJumpUUID);
    if (found == m_contents.jumpTargets.cend()) {
        // What the package does not describe stays as it was.
        m_jumpUUIDMap.insert(packedJumpUUID, packedJumpUUID);
        return packedJumpUUID;
    }
    // A copy is changed, so the package's own description of the jump stays as packed.
    TXBaseJumpTarget target = *found;
    const bool withinSource = target.isJumpWithinProjectIdentifiedBy(m_contents.originatingProjectUUID,
                                                                     m_contents.originatingProjectLocation);
    bool travelled = false;
    if (withinSource) {
        const QString item = target.organizerItemAssetUUID();
        const QString figure = target.figureUUID();
        const bool itemCopied = !item.isEmpty() && m_assetUUIDMap.contains(item);
        const bool figureCopied = !figure.isEmpty() && m_figureUUIDMap.contains(figure);
        // Example: a jump to figure F on item A, copied as F2 and A2, now names F2 and A2. If only
        // F was copied, the item is cleared and F2 stands alone.
        if (figureCopied) {
            // A copied figure is found by its UUID wherever it now lies.
            target.setFigureUUID(m_figureUUIDMap.value(figure));
            target.setOrganizerItemAssetUUID(itemCopied ? m_assetUUIDMap.value(item) : QString());
            // A jump to a figure that was not copied does not count as travelled, even if its item
            // was. Sending it to the item's copy would lose the figure it meant.
            travelled = true;
        } else if (itemCopied && figure.isEmpty()) {
            target.setOrganizerItemAssetUUID(m_assetUUIDMap.value(item));
            travelled = true;
        }
        // A travelled jump drops its project and so means the one it now lies in. One that stayed
        // behind gets the source's UUID and path if it named no project, but only when source and
        // target differ; within the same project it already points at the right place.
        if (travelled) {
            target.clearProject();
        } else if (target.isJumpProjectUnspecified() && !m_contents.originatingProjectLocation.isEmpty()
                   && m_contents.originatingProjectUUID != project.uuid()) {
            target.setProjectUUID(m_contents.originatingProjectUUID);
            target.setProjectPath(m_contents.originatingProjectLocation);
        }
    }
    bool registered = false;
    // The project says whether it had to register this target. Only then is the jump noted in
    // m_additions, since one it already had may be in use elsewhere.
    const QString uuid = project.jumpUUIDForJumpTarget(target, &registered);
    if (registered)
        m_additions->jumps.insert(uuid, target);
    m_jumpUUIDMap.insert(packedJumpUUID, uuid);
    return uuid;
}

// Leaves the record's own UUID and its alias target alone; the import sets those afterwards.
// Resolving the references can register new jumps in the project, so a call is not free of side
// effects.
TXAssetRecord TXProjectPackage::remappedRecord(TXProject& project, const TXAssetRecord& record)
{
    TXAssetRecord remapped = record;
    remapped.tagUUIDs.clear();
    for (const QString& uuid : record.tagUUIDs) {
        // Example: with X and Y both mapped to T, the tags X, Y, Z become T, Z. Z has no entry and
        // is kept, and the order of first appearance holds.
        const QString mapped = m_tagUUIDMap.value(uuid, uuid);
        if (!remapped.tagUUIDs.contains(mapped))
            remapped.tagUUIDs.append(mapped);
    }
    remapped.references.clear();
    for (const TXReference& reference : record.references) {
        remapped.references.append(TXReference{m_metaUUIDMap.value(reference.referenceTypeUUID, reference.referenceTypeUUID),
                                                jumpUUIDInProject(project, reference.jumpUUID)});
    }
    return remapped;
}

// The links a figure holds to things outside itself, turned to what the
// import made of them. Ties among the figures followed their UUIDs already.
void TXProjectPackage::remapFigureLinks(TXProject& project, TXBaseFigure& figure)
{
    // A main asset without an entry keeps its UUID, unlike the secondary one below, which is
    // emptied.
    if (auto* assetFigure = dynamic_cast<TXAssetFigure*>(&figure)) {
        if (const auto mapped = m_assetUUIDMap.constFind(assetFigure->assetUUID()); mapped != m_assetUUIDMap.cend())
            assetFigure->setAssetUUID(*mapped);
        // An attachment that did not come along is no attachment here.
        if (const QString attached = assetFigure->secondaryAssetUUID(); !attached.isEmpty())
            assetFigure->setSecondaryAssetUUID(m_assetUUIDMap.value(attached));
    }
    // Collected in a set, so two tags that now lead to the same one merge. The setter is called
    // only if something really changed.
    QSet<QString> tags;
    for (const QString& uuid : figure.tagUUIDs()) {
        tags.insert(m_tagUUIDMap.value(uuid, uuid));
    }
    if (tags != figure.tagUUIDs())
        figure.setTagUUIDs(tags);
    if (!figure.jumpUUID().isEmpty())
        figure.setJumpUUID(jumpUUIDInProject(project, figure.jumpUUID()));
    // Only jump actions hold a target to turn; other kinds are left untouched.
    if (auto action = figure.figureAction(); action && action->type() == TXBaseAction::kTypeJump) {
        action->setJumpTargetUUID(jumpUUIDInProject(project, action->jumpTargetUUID()));
        figure.setFigureAction(action);
    }
    // The list is taken before the references are removed, then added back one by one in the same
    // order with their type and jump turned.
    const QList<TXReference> references = figure.references();
    if (!references.isEmpty()) {
        figure.removeAllReferences();
        for (const TXReference& reference : references) {
            figure.addReference(TXReference{m_metaUUIDMap.value(reference.referenceTypeUUID, reference.referenceTypeUUID),
                                            jumpUUIDInProject(project, reference.jumpUUID)});
        }
    }
    for (const QString& uuid : figure.resourceUUIDs()) {
        const QString mapped = m_metaUUIDMap.value(uuid, uuid);
        if (mapped == uuid)
            continue;
        // The details of the assignment are read before the tie is cut, then attached again under
        // the mapped resource.
        const auto instance = figure.resourceInstanceForResourceUUID(uuid);
        figure.disassociateWithResourceUUID(uuid);
        if (instance)
            figure.associateWithResourceUUIDWithInfo(mapped, *instance);
    }
    for (const QString& uuid : figure.customDataKeyUUIDs()) {
        const QString mapped = m_metaUUIDMap.value(uuid, uuid);
        if (mapped == uuid)
            continue;
        // The value is read before it is removed from the old key, because it could no longer be
        // asked for afterwards.
        const QVariant value = figure.valueForCustomDataKeyUUID(uuid);
        figure.removeValueForCustomDataKeyUUID(uuid);
        figure.setValueForCustomDataKeyUUID(value, mapped);
    }
    if (const QString style = figure.styleUUID(); !style.isEmpty() && m_metaUUIDMap.value(style, style) != style)
        figure.setStyleUUID(m_metaUUIDMap.value(style));
    // A principal figure that was not copied keeps its UUID.
    if (const QString principal = figure.principalFigureUUID(); m_figureUUIDMap.contains(principal))
        figure.setPrincipalFigureUUID(m_figureUUIDMap.value(principal));
    // Stencil and stencil figure are set together, and only when the stencil was copied. If the
    // figure has no entry its old UUID is passed on, so the pair stays complete.
    if (const QString master = figure.masterAssetUUID(); m_assetUUIDMap.contains(master)) {
        figure.setMasterAssetUUIDMasterFigureUUID(
            m_assetUUIDMap.value(master), m_figureUUIDMap.value(figure.masterFigureUUID(), figure.masterFigureUUID()));
    }
}

// Figures that come from a master stencil of the target stand for that
// stencil's figures from then on, as its instances.
void TXProjectPackage::connectFiguresToOriginatingMasterStencil(TXProject& project)
{
    // Needs the figure map to be filled and m_figures to carry their new UUIDs already. If the
    // target has no asset under that UUID, or the asset is not a master stencil there, nothing is
    // changed.
    const QString master = m_contents.originatingMasterAssetUUID;
    const auto library = project.assetLibrary();
    const TXOrganizerItemManager* organizer = project.organizerItemManager();
    const TXAssetPointer asset = library && !master.isEmpty() ? library->assetWithUUID(master) : nullptr;
    if (!asset || !organizer || !organizer->isMasterStencil(asset))
        return;
    // The map turned round, from new UUID to packed. The packed UUID is the one the figure has in
    // the stencil: if F1 was copied as F9, then F9 becomes an instance of F1.
    QHash<QString, QString> packedUUIDs;
    for (auto it = m_figureUUIDMap.cbegin(); it != m_figureUUIDMap.cend(); ++it)
        packedUUIDs.insert(it.value(), it.key());
    for (const auto& figure : m_figures) {
        // A figure that already belongs to a master keeps it, and one whose UUID did not come from
        // this import is passed over.
        if (figure->masterAssetUUID().isEmpty() && packedUUIDs.contains(figure->uuid()))
            figure->setMasterAssetUUIDMasterFigureUUID(master, packedUUIDs.value(figure->uuid()));
    }
}

} // namespace tavlocore
