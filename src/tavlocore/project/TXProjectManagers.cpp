// The parts of a project that keep files of their own.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/organizer/TXOrganizerMasterData.h"
#include "tavlocore/styles/TXMasterMarkdownStyles.h"
#include "tavlocore/styles/TXMasterStyles.h"
#include "tavlocore/styles/TXTextStylesManager.h"
#include "tavlocore/links/TXLinkIndex.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/organizer/TXSmartFilters.h"
#include "tavlocore/project/TXProjectPreviews.h"

namespace tavlocore {

// Needs m_organizer in place and the project already owned by a shared_ptr: shared_from_this
// throws otherwise, so this cannot run from the constructor.
void TXProject::setUpDataFiles()
{
    // Each part of the project model with a file of its own joins here, once.
    std::weak_ptr<TXProject> weak = shared_from_this();
    // The project holds its parts and the parts hold this handler. A strong pointer here would
    // close a circle and the project would never be freed; with the weak one a late change simply
    // does nothing.
    const auto changed = [weak] {
        if (const auto project = weak.lock())
            project->dataFileDidChange();
    };
    m_organizer->masterData()->setChangeHandler(changed);
    // The organizer made its master data itself, so it is handed the change handler and then joins
    // like the others.
    addDataFile(m_organizer->masterData());
    // The assignment inside the call gives the member and addDataFile the same object.
    addDataFile(m_textStylesManager = std::make_shared<TXTextStylesManager>(weak_from_this()));
    addDataFile(m_masterStyles = TXMasterStyles::create(weak_from_this()));
    addDataFile(m_masterMarkdownStyles = std::make_shared<TXMasterMarkdownStyles>(changed));
    const std::weak_ptr<TXProject> self = weak_from_this();
    addDataFile(m_timestampManager = TXTimestampManager::create(self));
    addDataFile(m_resourceManager = TXResourceManager::create(self));
    addDataFile(m_customDataKeyManager = TXCustomDataKeyManager::create(self));
    addDataFile(m_referenceTypeManager = TXReferenceTypeManager::create(self));
    addDataFile(m_customVariableManager = TXCustomVariableManager::create(self));
    addDataFile(m_linkIndex = TXLinkIndex::create(self));
    // The previews ask the project through this callback whether an image is stored; once the
    // project is gone the answer is false.
    addDataFile(m_previews = std::make_shared<TXProjectPreviews>([self](const QString& uuid, const QString& name) {
        const auto project = self.lock();
        return project && project->hasStoredPreviewImage(uuid, name);
    }));
    // No member is set for the smart filters here, unlike for the parts above.
    addDataFile(std::make_shared<TXProjectSmartFilters>(changed));
    setUpTagSets();
}

} // namespace tavlocore
