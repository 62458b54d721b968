#pragma once

// The document services a project document asks of its controller, for a
// benchmark that opens projects without the application.
#include "platform/DocumentControllerBase.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

class Services : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
public:
    bool isRepositoryDocument(const platform::Document*) const override { return false; }
    bool closingRepositories() const override { return false; }
    tavlocore::TXRepositoryManager& repositoryManager() const override { return repositories; }
    std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString&) const override
    {
        return nullptr;
    }
    mutable tavlocore::TXRepositoryManager repositories{QString(), QString()};
};
