/*
 * Gathers what copied figures and asset records refer to in their project, such as tags, jump
 * targets, resources and styles, and appends it to the package contents. addFigures and addRecord
 * walk the links and pass each UUID to addTag, addJump or addMeta, which drop empty and repeated
 * ones, look the rest up in the project and store a self-contained description. Links that the
 * project cannot resolve are left out without an error. Reading an asset's file is a separate
 * function, with a running total that its caller keeps across files.
 */
#include "tavlocore/package/TXProjectPackageCollector.h"

#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/Log.h"

#include <QFile>

namespace tavlocore {

namespace {

void collectJumpUUIDs(const QList<TXReference>& references, QStringList* uuids)
{
    for (const TXReference& reference : references) {
        if (!reference.jumpUUID.isEmpty())
            uuids->append(reference.jumpUUID);
    }
}

} // namespace

// The size is tested before reading, so an oversized file is not loaded. *totalSize grows only
// after a complete read. With a total limit of 100 and 90 used, a file of 15 is turned down and
// the total stays at 90, so a later file of 10 still fits.
std::optional<QByteArray> readPackedAssetFile(const TXAsset& asset, const TXProjectPackageLimits& limits,
                                              qsizetype* totalSize)
{
    if (!asset.hasFile() || asset.isFileAnAlias())
        return std::nullopt;
    QFile file(asset.absoluteFilePathToAssetFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        platform::logLine(QStringLiteral("TXProjectPackage"),
                          QStringLiteral("No file to pack for asset %1").arg(asset.uuid()));
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size > limits.maximumAssetFileSize || *totalSize + size > limits.maximumTotalFileSize) {
        platform::logLine(QStringLiteral("TXProjectPackage"),
                          QStringLiteral("File of asset %1 too large to pack (%2 bytes)").arg(asset.uuid()).arg(size));
        return std::nullopt;
    }
    QByteArray data = file.read(size);
    // A short read gives no data at all, so that no truncated file gets into the package.
    if (data.size() != size)
        return std::nullopt;
    *totalSize += size;
    return data;
}

// Both references are kept, so project and contents must outlive the collector. Seeding the sets
// from the contents lets a new collector continue on contents that are partly filled without
// adding entries twice. Jumps need no set, as addJump asks the target map itself.
TXProjectPackageCollector::TXProjectPackageCollector(TXProject& project, TXProjectPackageContents& contents)
    : m_project(project)
    , m_contents(contents)
{
    for (const TXProjectPackageTag& tag : contents.tags)
        m_tags.insert(tag.uuid);
    for (const TXProjectPackageMeta& meta : contents.meta)
        m_meta.insert(meta.uuid);
}

void TXProjectPackageCollector::addFigures(const TXFigureList& figures)
{
    for (const auto& figure : flattenFigures(figures)) {
        for (const QString& tag : figure->tagUUIDs())
            addTag(tag);
        // A figure can jump in three ways: by its own jump UUID, by a jump action and by its
        // references. The list may hold repeats, which addJump drops.
        QStringList jumps;
        if (!figure->jumpUUID().isEmpty())
            jumps.append(figure->jumpUUID());
        if (const auto action = figure->figureAction(); action && action->type() == TXBaseAction::kTypeJump)
            jumps.append(action->jumpTargetUUID());
        collectJumpUUIDs(figure->references(), &jumps);
        for (const QString& jump : jumps)
            addJump(jump);
        for (const QString& resource : figure->resourceUUIDs())
            addMeta(TXProjectPackageMeta::kResource, resource);
        for (const QString& key : figure->customDataKeyUUIDs())
            addMeta(TXProjectPackageMeta::kCustomDataKey, key);
        for (const TXReference& reference : figure->references())
            addMeta(TXProjectPackageMeta::kReferenceType, reference.referenceTypeUUID);
        // The style's group goes along because a master style is looked up by UUID within its
        // group.
        addMeta(TXProjectPackageMeta::kMasterStyle, figure->styleUUID(), figure->keyForStyleGroup());
    }
}

void TXProjectPackageCollector::addRecord(const TXAssetRecord& record)
{
    for (const QString& tag : record.tagUUIDs)
        addTag(tag);
    QStringList jumps;
    collectJumpUUIDs(record.references, &jumps);
    for (const QString& jump : jumps)
        addJump(jump);
    for (const TXReference& reference : record.references)
        addMeta(TXProjectPackageMeta::kReferenceType, reference.referenceTypeUUID);
}

void TXProjectPackageCollector::addTag(const QString& uuid)
{
    if (uuid.isEmpty() || m_tags.contains(uuid))
        return;
    // Marked before the lookup, so a UUID the project does not know is searched for once and not
    // again for each figure that carries it.
    m_tags.insert(uuid);
    const auto tag = m_project.findTagWithUUID(uuid);
    if (!tag)
        return;
    TXProjectPackageTag packed;
    packed.uuid = tag->uuid();
    packed.name = tag->name();
    // A tag without a set, or in the unnamed set, keeps the default set fields and travels by name
    // alone.
    if (const auto set = tag->tagSet(); set && !set->isUnnamedTagSet()) {
        packed.isKeyword = false;
        packed.tagSetUUID = set->uuid();
        packed.tagSetName = set->name();
    }
    m_contents.tags.push_back(packed);
}

void TXProjectPackageCollector::addJump(const QString& uuid)
{
    if (uuid.isEmpty() || m_contents.jumpTargets.contains(uuid))
        return;
    if (const auto target = m_project.jumpTargetForJumpUUID(uuid))
        m_contents.jumpTargets.insert(uuid, *target);
}

// Only a master style uses the group. Each branch also requires its manager, so a kind whose
// manager is missing ends in the last else and adds nothing. As in addTag, the UUID is marked
// before the lookup, so a failed one is not repeated.
void TXProjectPackageCollector::addMeta(int kind, const QString& uuid, const QString& group)
{
    if (uuid.isEmpty() || m_meta.contains(uuid))
        return;
    m_meta.insert(uuid);
    TXProjectPackageMeta meta;
    meta.kind = kind;
    meta.uuid = uuid;
    if (kind == TXProjectPackageMeta::kResource && m_project.resourceManager()) {
        const auto resource = m_project.resourceManager()->resourceWithUUID(uuid);
        if (!resource)
            return;
        meta.name = resource->name();
        meta.fields.insert(QStringLiteral("email"), resource->email());
    } else if (kind == TXProjectPackageMeta::kCustomDataKey && m_project.customDataKeyManager()) {
        const auto key = m_project.customDataKeyManager()->customDataKeyWithUUID(uuid);
        if (!key)
            return;
        meta.name = key->name();
        meta.fields = key->propertyListRepresentation();
    } else if (kind == TXProjectPackageMeta::kReferenceType && m_project.referenceTypeManager()) {
        const auto type = m_project.referenceTypeManager()->referenceTypeWithUUIDIncludeRepositories(uuid, true);
        if (!type)
            return;
        meta.name = type->name();
        if (type->color().isValid())
            meta.fields.insert(QStringLiteral("color"), qint64(type->color().rgba64()));
    } else if (kind == TXProjectPackageMeta::kMasterStyle && m_project.masterStyles()) {
        // Only the project's own styles need to travel; personal and
        // repository styles are the same everywhere.
        const auto style = m_project.masterStyles()->packageWithUUIDInGroup(uuid, group);
        if (!style)
            return;
        // The decoder accepts only strings, integers, booleans and doubles as field values and
        // refuses the whole package over any other. A style with such a value is therefore left
        // out entirely, instead of making everything else unreadable.
        for (const QVariant& value : style->style) {
            const int type = value.typeId();
            if (type != QMetaType::QString && type != QMetaType::Bool && type != QMetaType::Double
                && type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::ULongLong)
                return;
        }
        meta.name = style->name;
        meta.group = group;
        meta.fields = style->style;
    } else {
        return;
    }
    // decodeContentsMap refuses a meta entry without a name, so one nameless entry would cost the
    // whole package.
    if (meta.name.isEmpty())
        return;
    m_contents.meta.push_back(meta);
}

} // namespace tavlocore
