/*
 * Checks what the exporters share: the manifest that records exported files, the naming of files,
 * and writing with a list of failures. Setting an exporter's location loads the manifest of that
 * folder, and writeManifestData saves it for a later exporter. Names are built from preferences,
 * the position among exported idea spaces and the names already given out. Several tests pass no
 * document, since manifests and writing don't need one.
 */
#include "OutputFixture.h"

#include "output/ExportAssetManifest.h"
#include "output/ProjectExporter.h"

#include "platform/PropertyList.h"

#include <QFileInfo>

using namespace outputtest;
using output::ExportAssetManifest;
using output::ProjectExporter;

namespace {

class ExporterBaseTest : public OutputFixture {};

TEST_F(ExporterBaseTest, AFolderWithoutAManifestGivesAnEmptyUnmodifiedOne)
{
    ProjectExporter exporter(nullptr);
    // There is no location before setLocation is called, and that call is also what makes the
    // manifest available.
    EXPECT_TRUE(exporter.location().isEmpty());
    exporter.setLocation(path(QStringLiteral("empty")));
    ASSERT_TRUE(exporter.manifest());
    EXPECT_EQ(exporter.location(), path(QStringLiteral("empty")));
    EXPECT_EQ(exporter.manifest()->recordCountForCategory(output::kExportManifestAssetsCategory), 0u);
    EXPECT_FALSE(exporter.manifest()->recordsHaveBeenModified());
}

TEST_F(ExporterBaseTest, RecordsAnswerSizesDatesAndTheirDifferences)
{
    const QString folder = path(QStringLiteral("out"));
    ExportAssetManifest manifest(folder);
    const QString category = output::kExportManifestAssetsCategory;
    // An unknown ID isn't an error: it answers with an invalid date and size 0.
    EXPECT_FALSE(manifest.lastModificationDateForRecordWithIDCategory("A", category).isValid());
    EXPECT_EQ(manifest.sizeForRecordWithIDCategory("A", category), 0u);

    write(folder + "/My Plan.png", QByteArray(100, 'x'));
    // The result is the change in size, not the size: 100 - 0 for a new record, then 40 - 100 =
    // -60 once the file has shrunk. The file has to exist first, as its size and date are read
    // from disk.
    EXPECT_EQ(manifest.setRecordWithIDPathCategory("A", folder + "/My Plan.png", category), 100);
    // The HREF is relative to the manifest's folder and percent-encoded, so it can be used as a
    // link as it stands.
    EXPECT_EQ(manifest.HREFForRecordWithIDCategory("A", category), "My%20Plan.png");
    EXPECT_EQ(manifest.lastModificationDateForRecordWithIDCategory("A", category),
              QFileInfo(folder + "/My Plan.png").lastModified().toUTC());
    write(folder + "/My Plan.png", QByteArray(40, 'x'));
    EXPECT_EQ(manifest.setRecordWithIDPathCategory("A", folder + "/My Plan.png", category), -60);

    // Lowers the flag first, so the check below sees only the effect of clearing: the record goes,
    // but that doesn't count as a modification.
    manifest.setRecordsHaveBeenModified(false);
    manifest.clearRecordWithIDCategory("A", category);
    EXPECT_FALSE(manifest.recordsHaveBeenModified());
    EXPECT_EQ(manifest.recordCountForCategory(category), 0u);
}

TEST_F(ExporterBaseTest, TheManifestFileComesBackAndDamagedRecordsCountAsAbsent)
{
    const QString folder = path(QStringLiteral("out"));
    write(folder + "/a.png", "png");
    {
        ProjectExporter exporter(nullptr);
        exporter.setLocation(folder);
        exporter.manifest()->setRecordWithIDPathCategory("A", folder + "/a.png", output::kExportManifestAssetsCategory);
        exporter.manifest()->setDictionaryCategory({{"Max Width", 500}}, output::kExportManifestSettingsCategory);
        // The manifest is written only by this call in the test, so it must come before the file
        // is read below.
        exporter.writeManifestData();
    }
    const QString file = folder + "/" + output::kExportManifestFileName;
    QVariantMap stored = platform::readPropertyListFile(file).toMap();
    QVariantMap assets = stored.value(output::kExportManifestAssetsCategory).toMap();
    // B is no dictionary at all, and C holds only two entries and is incomplete. Reading has to
    // drop both and keep A, without marking the manifest as modified.
    assets.insert("B", QStringLiteral("not a record"));
    assets.insert("C", QVariantMap{{"HREF", "c.png"}, {"Size", 3}});
    stored.insert(output::kExportManifestAssetsCategory, assets);
    ASSERT_TRUE(platform::writePropertyListFile(file, stored));

    ProjectExporter reader(nullptr);
    reader.setLocation(folder);
    const ExportAssetManifest* manifest = reader.manifest();
    EXPECT_EQ(manifest->recordCountForCategory(output::kExportManifestAssetsCategory), 1u);
    EXPECT_EQ(manifest->HREFForRecordWithIDCategory("A", output::kExportManifestAssetsCategory), "a.png");
    EXPECT_EQ(manifest->dictionaryForCategory(output::kExportManifestSettingsCategory).value("Max Width").toInt(), 500);
    EXPECT_FALSE(manifest->recordsHaveBeenModified());
}

TEST_F(ExporterBaseTest, UUIDPartsFollowTheSectionCount)
{
    const QString uuid = QStringLiteral("0A1B2C3D-1111-2222-3333-444455556666");
    const struct {
        // Values from 1 to 4 keep that many groups of the UUID. 0 and 5 both give the whole
        // string, as it has five groups.
        qint64 sections;
        const char* expected;
    } cases[] = {
        {1, "0A1B2C3D"}, {2, "0A1B2C3D-1111"}, {4, "0A1B2C3D-1111-2222-3333"},
        {0, "0A1B2C3D-1111-2222-3333-444455556666"}, {5, "0A1B2C3D-1111-2222-3333-444455556666"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.sections);
        // This fixture's helper takes the value first and the key second.
        setDefault(test.sections, tavlocore::kTXPreferencesExportNumberOfUUIDSectionsToUse);
        EXPECT_EQ(ProjectExporter::uniqueSubstringOfUUID(uuid), test.expected);
    }
}

TEST_F(ExporterBaseTest, StoredFormatsFillOnlyWhatTheyAreGiven)
{
    // One number and one name are available. A second %@ or %d is filled with nothing, so "%@ %@
    // %d %d" becomes "Plan", two spaces, "1" and a space. Unsupported specifiers such as %s stay
    // as text, which matters because the format comes from the preferences.
    const struct {
        const char* format;
        int number;
        const char* expected;
    } cases[] = {
        {"%05d-%@", 3, "00003-Plan"}, {"%d %@", 12, "12 Plan"},     {"%@ (%ld)", 7, "Plan (7)"},
        {"%@ %@ %d %d", 1, "Plan  1 "}, {"%s%x%@", 1, "%s%xPlan"}, {"100%% %@", 1, "100% Plan"},
        {"%-4d|%@", 5, "5   |Plan"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.format);
        EXPECT_EQ(output::fillFormatWithNumberAndName(test.format, test.number, "Plan"), test.expected);
    }
}

TEST_F(ExporterBaseTest, OrderedAndFriendlyNamesOfIdeaSpaces)
{
    auto* document = openProject({{QStringLiteral("Intro"), {}},
                                  {QStringLiteral("Hidden"), {}},
                                  {QStringLiteral("Plan"), {}},
                                  {QStringLiteral("Plan"), {}}},
                                 [](tavlocore::TXProject& model) {
                                     // Restricts the second idea space while the project is being
                                     // built, so the exporter sees it from the start.
                                     model.organizerItemManager()
                                         ->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0)[1]
                                         ->setRestriction(tavlocore::kTXRestrictionNoExport);
                                 });
    ASSERT_TRUE(document);
    const auto spaces = ideaSpacesOf(document);
    ASSERT_EQ(spaces.size(), 4);
    ProjectExporter exporter(document);
    exporter.setShouldUseOrderedPrefix(true);
    // The not-exported idea space does not count, so the first Plan is the second.
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[2], "/out", "png"), "/out/00002-Plan.png");
    // An idea space that isn't exported gets number 0 instead of a position. An empty folder and
    // extension give the bare name.
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[1], "", ""), "00000-Hidden");
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[2], "/out", "png"), "/out/00002-Plan.png")
        << "the same idea space keeps its name";

    // The same title at a name another idea space of the export has: told apart.
    setDefault(QStringLiteral("%@"), output::kOrderedPrefixFormatKey);
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[2], "/o", "png"), "/o/Plan.png");
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[3], "/o", "png"), "/o/Plan 2.png");

    exporter.setShouldUseOrderedPrefix(false);
    setDefault(1, tavlocore::kTXPreferencesExportNumberOfUUIDSectionsToUse);
    setDefault(QStringLiteral("%@-%@"), tavlocore::kTXPreferencesExportFilenameTemplate);
    const QString idPart = spaces[0]->uuid().section('-', 0, 0);
    // 0 sets no limit, so the title stays whole. With the limit of 14 below, only the title is
    // shortened; the ID part that tells files apart is kept.
    setDefault(0, tavlocore::kTXPreferencesExportMaximumFilenameLength);
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[0], "", "png"), "Intro-" + idPart + ".png");
    // 8 + 3 + 5 = 16: a limit of 14 leaves the title 14 + 3 - 16 = 1 character.
    setDefault(14, tavlocore::kTXPreferencesExportMaximumFilenameLength);
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[0], "", "png"), "I-" + idPart + ".png");

    // The plain UUID is used uncut, although the limit of 14 is still set.
    exporter.setShouldUseFriendlyNames(false);
    EXPECT_EQ(exporter.uniqueFilenameForAssetInFolderWithExtension(spaces[0], "", ""), spaces[0]->uuid());
}

TEST_F(ExporterBaseTest, WritesReplaceFilesButNeverAFolder)
{
    ProjectExporter exporter(nullptr);
    const QString file = path(QStringLiteral("a.txt"));
    write(file, "old");
    EXPECT_TRUE(exporter.writeStringToFile(QStringLiteral("new"), file));
    EXPECT_EQ(read(file), "new");

    const QString folder = path(QStringLiteral("folder.txt"));
    // Writing a file inside makes folder.txt a directory. The exporter must refuse to replace it,
    // or its contents would be lost.
    write(folder + "/inside", "kept");
    EXPECT_FALSE(exporter.writeDataToFile("data", folder));
    EXPECT_EQ(read(folder + "/inside"), "kept");
    // A lone surrogate has no valid UTF-8 form. The write fails before a file is created, and the
    // path is listed after the folder's, in the order of the failures.
    EXPECT_FALSE(exporter.writeStringToFile(QString(QChar(0xD800)), path(QStringLiteral("b.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("b.txt"))));
    EXPECT_EQ(exporter.failedWrites(), (QStringList{folder, path(QStringLiteral("b.txt"))}));

    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    exporter.showFailedWrites();
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_TRUE(tavlo::test::AlertResponder::shared().alerts().first().request.informativeText.contains("b.txt"));
}

} // namespace
