#pragma once

#include "platform/DocumentControllerBase.h"

#include <QString>

#include <memory>

namespace platform {
class Document;
}

namespace tavlocore {
class TXAsset;
class TXBaseJumpTarget;
} // namespace tavlocore

namespace project {

// What project documents ask of the application's document controller,
// which lives in a layer above them.
class ProjectDocumentServices {
public:
    virtual ~ProjectDocumentServices() = default;

    virtual bool isRepositoryDocument(const platform::Document* document) const = 0;
    virtual bool closingRepositories() const = 0;
    virtual std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const = 0;
    virtual void rememberProjectURLForJumpTarget(const tavlocore::TXBaseJumpTarget&) {}

    // The shared document controller when it offers these services.
    static ProjectDocumentServices* shared()
    {
        return dynamic_cast<ProjectDocumentServices*>(platform::DocumentControllerBase::sharedDocumentController());
    }
};

} // namespace project
