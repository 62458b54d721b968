// The parts of a project that keep files of their own.
#include "tavlocore/project/TXProject.h"

#include "tavlocore/links/TXLinkIndex.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestampManager.h"

namespace tavlocore {

void TXProject::setUpDataFiles()
{
    // Each part of the project model with a file of its own joins here, once.
    // The store reads them with the rest of the project, so they are not
    // added through addDataFile, which would read them now as well.
    const std::weak_ptr<TXProject> self = weak_from_this();
    m_dataFiles.push_back(m_timestampManager = TXTimestampManager::create(self));
    m_dataFiles.push_back(m_resourceManager = TXResourceManager::create(self));
    m_dataFiles.push_back(m_customDataKeyManager = TXCustomDataKeyManager::create(self));
    m_dataFiles.push_back(m_referenceTypeManager = TXReferenceTypeManager::create(self));
    m_dataFiles.push_back(m_customVariableManager = TXCustomVariableManager::create(self));
    m_dataFiles.push_back(m_linkIndex = TXLinkIndex::create(self));
}

} // namespace tavlocore
