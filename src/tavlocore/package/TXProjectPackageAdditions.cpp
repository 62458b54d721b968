/*
 * Takes back or puts back, as one step, what an import added to a project besides its assets.
 * Putting back runs through the kinds in the reverse order of taking back, and both pause the
 * project's own undo registration while they call its managers. The undo step runs one of the two
 * and then registers its opposite, so undo and redo can alternate for as long as the project is
 * open.
 */
#include "tavlocore/package/TXProjectPackageAdditions.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/UndoManager.h"

namespace tavlocore {

namespace {

// The managers register undo of their own; the import's step is the only one.
class RegistrationPause {
public:
    // The manager may be null, in which case the pause does nothing. It lasts for the scope of the
    // object, so the destructor turns registration on again however the scope is left.
    explicit RegistrationPause(TXProject& project) : m_undo(project.undoManager())
    {
        if (m_undo)
            m_undo->disableUndoRegistration();
    }
    ~RegistrationPause()
    {
        if (m_undo)
            m_undo->enableUndoRegistration();
    }
    RegistrationPause(const RegistrationPause&) = delete;
    RegistrationPause& operator=(const RegistrationPause&) = delete;

private:
    platform::UndoManager* m_undo;
};

// The step holds the project weakly, so an entry on the undo stack doesn't keep it alive. The
// additions are shared by the undo and redo steps, which is why both directions are const and
// leave the record unchanged.
void registerStep(platform::UndoManager& undo, const std::weak_ptr<TXProject>& project,
                  const std::shared_ptr<const TXProjectPackageAdditions>& additions, bool takingBack)
{
    platform::UndoManager* manager = &undo;
    undo.registerUndoWithTarget(nullptr, [manager, project, additions, takingBack] {
        const std::shared_ptr<TXProject> owner = project.lock();
        // Once the project is gone or closed the step does nothing and registers no opposite, so
        // the alternation ends here.
        if (!owner || owner->isClosed())
            return;
        if (takingBack)
            additions->takeBackFromProject(*owner);
        else
            additions->putBackIntoProject(*owner);
        // Runs after the call above has returned and its pause has ended; inside the pause this
        // registration could be lost. Undoing a step with takingBack true registers one with false
        // for the redo, which in turn registers one with true.
        registerStep(*manager, project, additions, !takingBack);
    });
}

} // namespace

// Every container must be tested here. If one were left out, an import that filled only that one
// would get no undo step.
bool TXProjectPackageAdditions::isEmpty() const
{
    return keywords.isEmpty() && setTags.empty() && tagSets.isEmpty() && resources.isEmpty()
        && customDataKeys.isEmpty() && referenceTypes.isEmpty() && styles.empty() && jumps.isEmpty();
}

void TXProjectPackageAdditions::takeBackFromProject(TXProject& project) const
{
    const RegistrationPause pause(project);
    // Jumps go first and keywords last, the mirror of putBackIntoProject. A new kind of addition
    // needs a place in both methods, at matching positions.
    for (auto it = jumps.cbegin(); it != jumps.cend(); ++it)
        project.removeJumpUUID(it.key());
    // The local name hides the member, hence this->styles for the recorded ones. A style is found
    // by UUID and group together.
    if (const auto& styles = project.masterStyles()) {
        for (const TXStylePackage& style : this->styles)
            styles->removePackageWithUUIDInGroup(style.uuid, style.group);
    }
    // Each manager is tested on its own, so a project that lacks one still gets the other kinds
    // taken back.
    if (TXReferenceTypeManager* manager = project.referenceTypeManager()) {
        for (const TXReferenceType& type : referenceTypes)
            manager->removeReferenceType(type);
    }
    if (TXCustomDataKeyManager* manager = project.customDataKeyManager()) {
        for (const TXCustomDataKey& key : customDataKeys)
            manager->removeCustomDataKeyWithUUID(key.uuid());
    }
    if (TXResourceManager* manager = project.resourceManager()) {
        for (const TXResource& resource : resources)
            manager->removeResource(resource);
    }
    // Sets the import made go as a whole. Sets that were there before lose only the new tags and
    // are then saved, once for each tag.
    for (const auto& set : tagSets)
        project.deleteProjectTagSet(set);
    for (const auto& [set, tag] : setTags) {
        set->removeTag(tag);
        project.saveTagSet(set);
    }
    if (const auto library = project.assetLibrary()) {
        for (const auto& tag : keywords)
            library->removeTagRemoveTagAssociations(tag, false);
    }
}

void TXProjectPackageAdditions::putBackIntoProject(TXProject& project) const
{
    const RegistrationPause pause(project);
    // The same recorded objects and values are added again, not new ones, so they return with the
    // UUIDs that the imported things refer to.
    if (const auto library = project.assetLibrary()) {
        for (const auto& tag : keywords)
            library->addTagReplaceExistingWithSameName(tag, false);
    }
    for (const auto& [set, tag] : setTags) {
        set->addTag(tag);
        project.saveTagSet(set);
    }
    for (const auto& set : tagSets)
        project.addProjectTagSet(set);
    if (TXResourceManager* manager = project.resourceManager()) {
        for (const TXResource& resource : resources)
            manager->addResource(resource);
    }
    if (TXCustomDataKeyManager* manager = project.customDataKeyManager()) {
        for (const TXCustomDataKey& key : customDataKeys)
            manager->addCustomDataKey(key);
    }
    if (TXReferenceTypeManager* manager = project.referenceTypeManager()) {
        for (const TXReferenceType& type : referenceTypes)
            manager->addReferenceType(type);
    }
    if (const auto& styles = project.masterStyles()) {
        for (const TXStylePackage& style : this->styles)
            styles->setPackage(style);
    }
    // Registered under the jump UUID recorded at the import, so links that hold that UUID find
    // their target again.
    for (auto it = jumps.cbegin(); it != jumps.cend(); ++it)
        project.addJumpTargetWithJumpUUID(it.value(), it.key());
}

void registerUndoTakingBackAdditions(platform::UndoManager& undo, const std::weak_ptr<TXProject>& project,
                                     std::shared_ptr<const TXProjectPackageAdditions> additions)
{
    // Null or empty additions register nothing, which spares the user an undo step without effect.
    // The first step always takes back, since the additions are in the project at this point.
    if (additions && !additions->isEmpty())
        registerStep(undo, project, additions, true);
}

} // namespace tavlocore
