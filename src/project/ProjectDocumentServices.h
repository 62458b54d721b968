#pragma once

#include "platform/DocumentControllerBase.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

namespace platform {
class Document;
}

namespace tavlocore {
class TXAsset;
class TXAssetLibrary;
class TXBaseJumpTarget;
class TXRepositoryManager;
} // namespace tavlocore

namespace project {

class ProjectController;
class ProjectDocument;

// What project documents ask of the application's document controller,
// which lives in a layer above them.
class ProjectDocumentServices {
public:
    virtual ~ProjectDocumentServices() = default;

    virtual bool isRepositoryDocument(const platform::Document* document) const = 0;
    // The repositories whose projects open read-only or without questions.
    virtual tavlocore::TXRepositoryManager& repositoryManager() const = 0;
    virtual bool closingRepositories() const = 0;
    virtual std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString& uuid) const = 0;
    virtual void rememberProjectURLForJumpTarget(const tavlocore::TXBaseJumpTarget&) {}
    // Shows a target of another project: in that project's window when it
    // is open, else through `controller` (its own following, which may ask to
    // save first) when one is given, else in a new window of its own. False
    // when it was not shown.
    virtual bool openJumpTargetReplacingProjectController(const tavlocore::TXBaseJumpTarget&, ProjectController*)
    {
        return false;
    }
    // The project center and the widget data follow opened and saved projects.
    virtual void projectWillOpenAtURL(const QUrl&) {}
    virtual void associateCategoriesUsingFinderTagsForFiles(const QList<QUrl>&, bool /*canCreateCategories*/,
                                                            bool /*canRemoveCategoryAssociations*/)
    {
    }
    virtual void refreshWidgetDataForProjectAtPath(const QString&) {}
    // The recent projects whose packages still exist, newest first.
    virtual QList<QUrl> existingRecentProjectURLs() const { return {}; }
    // An untitled project that holds work closed: Open Recent keeps it.
    virtual void addRecentProjectURL(const QUrl&) {}
    // A project opened or closed: the projects to reopen after a crash follow.
    virtual void openProjectsChanged() {}
    // The open stencils project of the personal repository, or null.
    virtual ProjectDocument* personalStencilsDocument() const { return nullptr; }
    // The open idea-space templates project of the personal repository, or null.
    virtual ProjectDocument* personalIdeaSpaceTemplatesDocument() const { return nullptr; }
    // The open idea-space template projects' libraries of the personal and
    // the built-in repository, or null.
    virtual std::shared_ptr<tavlocore::TXAssetLibrary> personalIdeaSpaceTemplatesAssetLibrary() const
    {
        return nullptr;
    }
    virtual std::shared_ptr<tavlocore::TXAssetLibrary> bundledIdeaSpaceTemplatesAssetLibrary() const
    {
        return nullptr;
    }

    // --- gallery window ---
    // The project gallery's new projects: one with a blank idea space, or a
    // copy of a template package in its own window. The document controller's
    // own operations of these names answer.
    virtual void newDocumentWithBlankIdeaSpace(QObject* /*sender*/) {}
    virtual void newDocumentFromTemplateFile(const QString& /*templatePath*/) {}
    // --- end of gallery window ---

    // The shared document controller when it offers these services.
    // The shared manager when no document controller offers these services.
    static tavlocore::TXRepositoryManager& repositories();

    static ProjectDocumentServices* shared()
    {
        return dynamic_cast<ProjectDocumentServices*>(platform::DocumentControllerBase::sharedDocumentController());
    }
};

} // namespace project
