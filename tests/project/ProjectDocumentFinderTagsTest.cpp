/*
 * Saves a real project document in three ways and checks what it hands to the services object
 * after each save: the file concerned and two permissions taken from the user defaults. The
 * fixture writes a project to disk, opens it as a document and adds it to a recording services
 * object, which is also the document controller. Each save marks the project edited, waits for the
 * completion and gives the run loop a turn, and only then are the recorded calls read.
 */
#include "project/ProjectDocument.h"

#include "platform/DocumentControllerBase.h"
#include "platform/FileSystem.h"
#include "platform/RunLoop.h"
#include "project/ProjectDocumentServices.h"
#include "support/AlertResponder.h"
#include "support/FolderFixture.h"
#include "support/KeptDefaults.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

using platform::Error;
using platform::SaveOperationType;
using project::ProjectDocument;

namespace {

// The arguments of one recorded call, held by value so that they can be checked after the call has
// returned.
struct Association {
    QList<QUrl> files;
    bool canCreateCategories;
    bool canRemoveCategoryAssociations;
};

// One object plays both roles, so the controller the document is added to is also the one that
// receives the call.
class TagFollowingServices : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
public:
    bool isRepositoryDocument(const platform::Document*) const override { return false; }
    bool closingRepositories() const override { return false; }
    std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString&) const override
    {
        return nullptr;
    }
    tavlocore::TXRepositoryManager& repositoryManager() const override { return repositories; }
    void associateCategoriesUsingFinderTagsForFiles(const QList<QUrl>& files, bool canCreateCategories,
                                                    bool canRemoveCategoryAssociations) override
    {
        associations.append({files, canCreateCategories, canRemoveCategoryAssociations});
    }

    // Mutable because the const accessor above hands out a non-const reference to it.
    mutable tavlocore::TXRepositoryManager repositories{QString(), QString()};
    QList<Association> associations;
};

const QString kCreateKey = QStringLiteral("Can Create Categories Based On Finder Tags");
const QString kRemoveKey = QStringLiteral("Can Remove Category Associations Based On Finder Tags");

class ProjectDocumentFinderTagsTest : public tavlo::test::FolderFixture {
protected:
    // The responder is shared across tests, so it is reset before and after each one to let no
    // state pass between them.
    ProjectDocumentFinderTagsTest() { tavlo::test::AlertResponder::shared().reset(); }
    ~ProjectDocumentFinderTagsTest() override { tavlo::test::AlertResponder::shared().reset(); }

    ProjectDocument* openNew(const QString& name)
    {
        const QString location = path(name);
        {
            // The project is saved and closed within this scope, before the document opens the
            // same path.
            tavlocore::TXError error;
            auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
            EXPECT_TRUE(project && project->saveOnSuccessClearEdits(true, &error));
            project->close();
        }
        auto* document = new ProjectDocument;
        Error error;
        EXPECT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                          &error));
        services.addDocument(document);
        return document;
    }

    // One save, and the turn after it.
    void save(ProjectDocument* document, const QString& target, SaveOperationType operation)
    {
        Error error;
        // The handler writes to these locals by reference, so it must run before this function
        // returns. Asserting done right after the call demands just that.
        bool done = false;
        document->project()->setEdited(true);
        document->saveToURLOfTypeForSaveOperationCompletionHandler(
            QUrl::fromLocalFile(target), project::kProjectDocumentType, operation, [&](const Error& result) {
                error = result;
                done = true;
            });
        ASSERT_TRUE(done);
        ASSERT_FALSE(error) << error.localizedDescription.toStdString();
        platform::RunLoop::main().runForSeconds(0.05);
    }

    tavlo::test::KeptDefaults kept{{kCreateKey, kRemoveKey}};
    TagFollowingServices services;
};

TEST_F(ProjectDocumentFinderTagsTest, EverySaveHandsTheDocumentsOwnFileToTheProjectCenter)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // With neither key set, the built-in answers apply: creating categories is allowed, removing
    // associations is not.
    defaults.removeObjectForKey(kCreateKey);
    defaults.removeObjectForKey(kRemoveKey);
    ProjectDocument* document = openNew(QStringLiteral("Plan.tavlo"));
    const QString original = document->currentFilePath();

    save(document, original, SaveOperationType::Save);
    ASSERT_EQ(services.associations.size(), 1);
    EXPECT_EQ(services.associations.last().files, QList<QUrl>{QUrl::fromLocalFile(original)});
    EXPECT_TRUE(services.associations.last().canCreateCategories);
    EXPECT_FALSE(services.associations.last().canRemoveCategoryAssociations);

    // Both flags are turned round from the first save, which shows that they are read anew for
    // each save.
    defaults.setBoolForKey(false, kCreateKey);
    defaults.setBoolForKey(true, kRemoveKey);
    const QString copy = path(QStringLiteral("Out/Copy.tavlo"));
    platform::FileSystem::createDirectory(path(QStringLiteral("Out")));
    // A copy saved elsewhere is not the document's file.
    save(document, copy, SaveOperationType::SaveTo);
    ASSERT_EQ(services.associations.size(), 2);
    EXPECT_EQ(services.associations.last().files, QList<QUrl>{QUrl::fromLocalFile(original)});
    EXPECT_FALSE(services.associations.last().canCreateCategories);
    EXPECT_TRUE(services.associations.last().canRemoveCategoryAssociations);

    // After Save As the document's file is the new one.
    const QString renamed = path(QStringLiteral("Out/Renamed.tavlo"));
    save(document, renamed, SaveOperationType::SaveAs);
    // The count rises by exactly one per save, so neither a missed nor a doubled call can hide
    // behind last().
    ASSERT_EQ(services.associations.size(), 3);
    EXPECT_EQ(services.associations.last().files, QList<QUrl>{QUrl::fromLocalFile(renamed)});
}

} // namespace
