// A user opens a project that an earlier version saved with its whole table
// of contents in one file: it opens without any question, takes an edit,
// File › Save writes it in today's paged form, and it reopens whole.
#include "JourneyFixture.h"

#include "support/SingleFileManifest.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Gives the test a scratch folder and fixed preferences. The test calls launch() itself, so both
// are in place before the application starts.
class OldManifestJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // A fatal failure here keeps the test body from running without a usable folder.
        ASSERT_TRUE(folder.isValid());
        // A project opened at startup would upset the later check that no projects remain after
        // closing.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        JourneyFixture::TearDown();
    }

    // QTemporaryDir deletes its folder when destroyed, which happens with the fixture object,
    // after TearDown has finished.
    QTemporaryDir folder;
};

TEST_F(OldManifestJourneyTest, AProjectInTheOneFileFormIsOpenedEditedSavedAndReopenedPaged)
{
    launch();
    const QString location = folder.filePath(QStringLiteral("Earlier.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    // The package is made first and then rewritten in place. The assertions that follow prove it
    // really has the old form; otherwise the test could pass on a package that was paged from the
    // start.
    ASSERT_TRUE(test::rewriteAsSingleFileManifest(location));
    const QVariantMap oldManifest = test::packageManifest(location);
    ASSERT_EQ(oldManifest.value(QStringLiteral("FormatVersion")).toInt(), tavlocore::kTXProjectFormatVersionSingleManifest);
    // Names are taken before saving, because the save drops the "Files" table they come from.
    const QStringList oldNames = oldManifest.value(QStringLiteral("Files")).toMap().keys();
    ASSERT_FALSE(oldNames.isEmpty());
    ASSERT_FALSE(QFileInfo::exists(location + QStringLiteral("/Manifest")));

    project::ProjectDocument* document = openProject(location);
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->isReadOnly());
    EXPECT_FALSE(document->isDocumentEdited()) << "opening is no change";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "no upgrade question";

    pasteText(QStringLiteral("kept across the change of form"));
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:"))) << "File › Save is disabled";
    settle();
    // The count is read from the package, so it shows that the pasted text was written and not
    // merely held in the open document.
    EXPECT_EQ(figuresOnDisk(location), 1);

    const QVariantMap manifest = test::packageManifest(location);
    EXPECT_EQ(manifest.value(QStringLiteral("FormatVersion")).toInt(), tavlocore::kTXProjectFormatVersionCurrent);
    EXPECT_FALSE(manifest.contains(QStringLiteral("Files")));
    EXPECT_FALSE(manifest.value(QStringLiteral("Pages")).toMap().isEmpty());
    const QStringList names = test::packageEntries(location).keys();
    // The check runs one way: old entries a and b with new entries a, b and c pass, but losing b
    // fails.
    for (const QString& name : oldNames)
        EXPECT_TRUE(names.contains(name)) << name.toStdString() << " was lost";

    QTest::keyClick(frontController()->window(), Qt::Key_W, Qt::ControlModifier);
    settle();
    // With no project left open, the next openProject has to load the saved package instead of
    // finding the document already in memory.
    ASSERT_TRUE(projects().isEmpty());
    project::ProjectDocument* reopened = openProject(location);
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->isReadOnly());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    EXPECT_TRUE(reopened->project()->openingProblems().isEmpty());
    EXPECT_EQ(figuresOnDisk(location), 1);
}

} // namespace
} // namespace tavlo::journeys
