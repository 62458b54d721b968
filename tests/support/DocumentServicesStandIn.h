#pragma once

// The document controller as far as project documents ask it, for tests and
// benchmarks that open projects without the application.
#include "platform/DocumentControllerBase.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <memory>

namespace tavlo::test {

class DocumentServicesStandIn : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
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

} // namespace tavlo::test
