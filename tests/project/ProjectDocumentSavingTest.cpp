/*
 * Checks what the save operations of a project document leave on disk and in memory: package
 * identity, location, edited state, extended attributes and reported errors. The tests build a
 * real package in a temporary folder, open it through ProjectDocument and run saves through one
 * helper that insists on completion before it returns. A services object doubles as document
 * controller and records widget refreshes, so results can be read back from it. Three identities
 * are in play: the open project's uuid, the attributes on the package and the uuid found by
 * opening a copy. Automation settlement, alert suppression and print info decoding are covered at
 * the end.
 */
#include "project/ProjectDocument.h"

#include "platform/DocumentControllerBase.h"
#include "platform/ExtendedAttributes.h"
#include "platform/FileSystem.h"
#include "platform/PrintInfo.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"
#include "project/ProjectDocumentServices.h"
#include "support/AlertResponder.h"
#include "support/FolderFixture.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using platform::Error;
using platform::SaveOperationType;
using project::ProjectDocument;

namespace {

// Plays both roles a project document needs here, the document controller that holds it and the
// services it asks. No document counts as a repository and repositories are never closing, so
// neither answer influences these saves.
class SavingServices : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
public:
    bool isRepositoryDocument(const platform::Document*) const override { return false; }
    bool closingRepositories() const override { return false; }
    std::shared_ptr<tavlocore::TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString&) const override
    {
        return nullptr;
    }
    tavlocore::TXRepositoryManager& repositoryManager() const override { return repositories; }
    // Paths are appended rather than kept in a set, so a repeated refresh of the same package
    // would show up in the count.
    void refreshWidgetDataForProjectAtPath(const QString& path) override { refreshed.append(path); }

    // Mutable because repositoryManager() is const yet has to hand out a non-const reference.
    mutable tavlocore::TXRepositoryManager repositories{QString(), QString()};
    QStringList refreshed;
};

// The alert responder is shared by the whole process, so it is reset before and after each test.
// An answer queued in one test but never used would otherwise be given to an alert in another.
class ProjectDocumentSavingTest : public tavlo::test::FolderFixture {
protected:
    ProjectDocumentSavingTest() { tavlo::test::AlertResponder::shared().reset(); }
    ~ProjectDocumentSavingTest() override { tavlo::test::AlertResponder::shared().reset(); }

    // Writes a package with the core project class, closes it, and then opens the same path
    // through a document. The tests therefore start from a saved project with a location, not from
    // an untitled one.
    ProjectDocument* openNew(const QString& name)
    {
        const QString location = path(name);
        {
            // The inner scope drops this first project handle before the document opens the same
            // package.
            tavlocore::TXError error;
            auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
            EXPECT_TRUE(project && project->saveOnSuccessClearEdits(true, &error));
            project->close();
        }
        auto* document = new ProjectDocument;
        Error error;
        EXPECT_TRUE(document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType,
                                                          &error));
        // From here the document is registered with the services. The tests use the returned
        // pointer but never delete it.
        services.addDocument(document);
        return document;
    }

    // A missing attribute reads as an empty string, so a comparison with a uuid fails as an
    // ordinary expectation instead of touching an empty optional.
    static QString identifier(const QString& package, const QString& attribute)
    {
        return QString::fromUtf8(platform::extendedAttribute(package, attribute).value_or(QByteArray()));
    }

    // The handler captures locals by reference, which works because the save has to finish inside
    // the call. The final check on done enforces that. The error is overwritten on success too, so
    // callers can reuse one Error for several saves.
    void save(ProjectDocument* document, const QString& target, SaveOperationType operation, Error* error)
    {
        bool done = false;
        document->saveToURLOfTypeForSaveOperationCompletionHandler(
            QUrl::fromLocalFile(target), project::kProjectDocumentType, operation, [&](const Error& result) {
                *error = result;
                done = true;
            });
        EXPECT_TRUE(done);
    }

    // Declared in the derived fixture, so it is destroyed before the FolderFixture base. The
    // controller goes away before the folder fixture does.
    SavingServices services;
};

TEST_F(ProjectDocumentSavingTest, SaveSaveAsAndSaveToLeaveTheStatedIdentifiers)
{
    ProjectDocument* document = openNew(QStringLiteral("Plan.tavlo"));
    const QString original = document->currentFilePath();
    const QString uuid = document->project()->uuid();
    // The probe is written to the package itself, because attribute support depends on the file
    // system that holds the folder. Without it the identifier checks below could not succeed, so
    // the test is skipped.
    if (!platform::setExtendedAttribute(original, QStringLiteral("com.quenfar.tavlo:probe"), "1"))
        GTEST_SKIP() << "the file system keeps no user attributes";

    // Save in place: the package carries the project's own identity.
    document->project()->setEdited(true);
    Error error;
    save(document, original, SaveOperationType::Save, &error);
    ASSERT_FALSE(error) << error.localizedDescription.toStdString();
    // Both attributes carry the same uuid. They are checked one by one so that a save which
    // updates just one of them is caught.
    for (const QString& attribute : {project::kProjectIdentifierAttribute, project::kSpotlightIdentifierAttribute})
        EXPECT_EQ(identifier(original, attribute), uuid);
    EXPECT_TRUE(document->changedSinceOpening());
    // Creating and opening the package added no refresh, so the single entry comes from the save
    // in place.
    EXPECT_EQ(services.refreshed.size(), 1);

    // Save To: the copy is a new project; the open one is unchanged.
    document->project()->setEdited(true);
    const QString copy = path(QStringLiteral("Out/Copy.tavlo"));
    // The parent folder has to be there first. The copy itself does not exist yet, unlike the
    // target of the Save As further down.
    platform::FileSystem::createDirectory(path(QStringLiteral("Out")));
    save(document, copy, SaveOperationType::SaveTo, &error);
    ASSERT_FALSE(error) << error.localizedDescription.toStdString();
    // The copy's identity is first taken from its attribute and later compared with the uuid
    // inside the reopened package, so the two records must agree.
    const QString copyUUID = identifier(copy, project::kProjectIdentifierAttribute);
    EXPECT_FALSE(copyUUID.isEmpty());
    EXPECT_NE(copyUUID, uuid);
    EXPECT_EQ(identifier(copy, project::kSpotlightIdentifierAttribute), copyUUID);
    EXPECT_EQ(document->project()->uuid(), uuid);
    EXPECT_EQ(document->project()->location(), original);
    // Save To does not clear the edited flag: the changes went into the copy, while the open
    // project's own package still lacks them.
    EXPECT_TRUE(document->project()->isEdited());
    {
        tavlocore::TXError openError;
        auto reopened = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(copy, QString(), true, &openError);
        ASSERT_TRUE(reopened) << openError.localizedDescription.toStdString();
        EXPECT_EQ(reopened->uuid(), copyUUID);
    }

    // Save As onto an existing item: it is replaced, the project moves there
    // with a new identity, and the old package keeps the old one.
    const QString renamed = path(QStringLiteral("Out/Renamed.tavlo"));
    // An empty directory under the target name is enough to make this the replacing case.
    platform::FileSystem::createDirectory(renamed);
    save(document, renamed, SaveOperationType::SaveAs, &error);
    ASSERT_FALSE(error) << error.localizedDescription.toStdString();
    // Read after the save, since Save As changes the identity of the open project object itself.
    // The uuid taken at the start stays as the old value to compare with.
    const QString newUUID = document->project()->uuid();
    EXPECT_NE(newUUID, uuid);
    EXPECT_EQ(document->project()->location(), renamed);
    // Project and document keep separate notions of the location, and both have to move to the new
    // package.
    EXPECT_EQ(document->fileURL().toLocalFile(), renamed);
    EXPECT_EQ(identifier(renamed, project::kProjectIdentifierAttribute), newUUID);
    EXPECT_EQ(identifier(original, project::kProjectIdentifierAttribute), uuid);
    EXPECT_FALSE(document->project()->isEdited());
}

// Save As normally gives the project a new uuid. When the target is the path the document already
// has, the identity must stay, because no second package comes into being.
TEST_F(ProjectDocumentSavingTest, SaveAsOntoItsOwnPackageIsAPlainSave)
{
    ProjectDocument* document = openNew(QStringLiteral("Same.tavlo"));
    const QString uuid = document->project()->uuid();
    Error error;
    save(document, document->currentFilePath(), SaveOperationType::SaveAs, &error);
    EXPECT_FALSE(error);
    EXPECT_EQ(document->project()->uuid(), uuid);
}

TEST_F(ProjectDocumentSavingTest, AReadOnlyProjectIsCopiedAsItIsButNeverWrittenInPlace)
{
    ProjectDocument* document = openNew(QStringLiteral("Fixed.tavlo"));
    const QString original = document->currentFilePath();
    document->project()->setReadOnly(true);
    const QFileInfo before(original + QStringLiteral("/Manifest.plist"));

    Error error;
    // Neither an explicit save nor an autosave in place reports an error on a read-only project,
    // so callers do not see a failure for a write that is not wanted.
    save(document, original, SaveOperationType::Save, &error);
    EXPECT_FALSE(error);
    save(document, original, SaveOperationType::AutosaveInPlace, &error);
    EXPECT_FALSE(error);
    EXPECT_EQ(QFileInfo(original + QStringLiteral("/Manifest.plist")).lastModified(), before.lastModified());

    // Save To writes somewhere else, so the read-only state does not block it. The copy must then
    // open as a project.
    const QString copy = path(QStringLiteral("Archive.tavlo"));
    save(document, copy, SaveOperationType::SaveTo, &error);
    ASSERT_FALSE(error) << error.localizedDescription.toStdString();
    tavlocore::TXError openError;
    EXPECT_TRUE(tavlocore::TXProject::projectAtPathWithPasswordReadOnly(copy, QString(), true, &openError));
}

// Covers rollback: after a copy that breaks off, the project must keep its uuid and location, and
// the item at the target must keep its bytes.
TEST_F(ProjectDocumentSavingTest, AFailedSaveAsKeepsTheProjectsIdentityAndWhatStoodThere)
{
    ProjectDocument* document = openNew(QStringLiteral("Keep.tavlo"));
    const QString uuid = document->project()->uuid();
    const QString location = document->project()->location();
    // A pipe in the package cannot be copied, so the copy fails part-way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(location + QStringLiteral("/pipe")).constData(), 0600), 0);
    // The target has the same file name as the source but lies in another folder, so this is a
    // real Save As and not the plain save onto its own package.
    const QString target = path(QStringLiteral("Other/Keep.tavlo"));
    tavlo::test::FolderFixture::write(target, "precious");

    // Queued beforehand, since the save runs to completion inside the helper and leaves no moment
    // to answer an alert later.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    Error error;
    save(document, target, SaveOperationType::SaveAs, &error);
    EXPECT_EQ(error.code, 512);
    EXPECT_EQ(error.localizedDescription, QStringLiteral("Cannot copy project to this location."));
    EXPECT_EQ(error.filePath, target);
    EXPECT_EQ(document->project()->uuid(), uuid);
    EXPECT_EQ(document->project()->location(), location);
    EXPECT_EQ(tavlo::test::FolderFixture::read(target), QByteArray("precious"));
    // Hidden entries are listed too, so a partial copy or temporary item left beside the target
    // would make this fail.
    EXPECT_EQ(QDir(path(QStringLiteral("Other"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Keep.tavlo")});
}

TEST_F(ProjectDocumentSavingTest, AutomationSettlementIsBoundedAndMarksTheDocumentEdited)
{
    ProjectDocument* document = openNew(QStringLiteral("Auto.tavlo"));
    auto project = document->project();
    // Counts how often the deferred work runs. The work queues itself again on each run, so
    // settling until nothing is left would never end.
    int passes = 0;
    // Work that always leaves more work behind.
    std::function<void()> endless = [&] {
        ++passes;
        project->deferAutomationChange(endless);
    };
    project->deferAutomationChange(endless);
    project->setEdited(true);
    // The change count is cleared after the project is marked edited, so the edited state expected
    // below cannot come from a count left over from before.
    document->updateChangeCount(platform::DocumentChangeType::ChangeCleared);

    document->markPendingAutomationChanges();
    document->settlePendingAutomationChanges();
    // One settlement stops after 8 passes although work remains. The document then still reports
    // that settlement is needed. A second call adds 8 more, which gives the 16 checked at the end.
    EXPECT_EQ(passes, 8);
    EXPECT_TRUE(document->automationChangesNeedSettlement());
    EXPECT_TRUE(document->isDocumentEdited());

    // The next settlement goes on where the last one stopped.
    document->settlePendingAutomationChanges();
    EXPECT_EQ(passes, 16);
}

TEST_F(ProjectDocumentSavingTest, AnAutomationSaveSuppressesAlertsOnlyWhileItRuns)
{
    // This document is never initialised with a project or a location, so the forced save fails.
    // The suppression count must be back at zero on that failing path as well.
    auto* document = new ProjectDocument;
    services.addDocument(document);
    Error error;
    EXPECT_FALSE(document->forceAutomationAutosaveNowWithError(&error));
    EXPECT_EQ(error.code, 4);
    EXPECT_EQ(document->saveAlertSuppressionCount(), 0u);
}

TEST(PrintInfoData, RoundTripsAndRefusesWhatIsNotAPrintInfo)
{
    platform::PrintInfo info;
    info.paperSize = QSizeF(595, 842);
    info.leftMargin = 12;
    info.orientation = 1;
    // Compares the whole decoded value with the source, so a field that is dropped or altered on
    // the way breaks the equality.
    EXPECT_EQ(platform::PrintInfo::printInfoFromData(info.data()), info);

    // Encodes a map as a binary property list, so the cases below are well formed and are refused
    // for their values alone.
    const auto plist = [](const QVariantMap& map) {
        return platform::dataFromPropertyList(map, platform::PropertyListFormat::Binary);
    };
    struct Case {
        const char* name;
        QByteArray data;
    };
    // Each entry carries one kind of bad input. The text margin shows that the string "36" is not
    // converted to a number, and the orientation 7 that an integer of the right type is still
    // checked for range.
    const Case refused[] = {
        {"empty", QByteArray()},
        {"not a property list", QByteArray("\x04\x0b streamtyped NSPrintInfo")},
        {"a list", platform::dataFromPropertyList(QVariantList{1, 2})},
        {"text margin", plist({{QStringLiteral("TopMargin"), QStringLiteral("36")}})},
        {"negative margin", plist({{QStringLiteral("LeftMargin"), -1.0}})},
        {"huge paper", plist({{QStringLiteral("PaperWidth"), 1e12}})},
        {"odd orientation", plist({{QStringLiteral("Orientation"), qint64(7)}})},
        {"oversized", QByteArray(20 * 1024, 'x')},
    };
    for (const Case& test : refused)
        EXPECT_FALSE(platform::PrintInfo::printInfoFromData(test.data)) << test.name;
    // Unknown keys are ignored, known ones still read.
    const auto extra = platform::PrintInfo::printInfoFromData(
        plist({{QStringLiteral("NSClassName"), QStringLiteral("Anything")}, {QStringLiteral("TopMargin"), 10.0}}));
    // Stops the test before the dereference on the next line if decoding gave nothing.
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->topMargin, 10.0);
}

} // namespace
