/*
 * Runs whole HTML exports into a Site folder and checks what they leave on disk, what a repeated
 * export reuses, how failures are reported and how the export options are stored. SetUp writes a
 * small template repository and hands it to the controller, where an export finds its templates. A
 * test then opens a project, calls exportItems and reads the result back from the folder, the
 * filled page or the exported records. Each export uses a new exporter, so what a later one reuses
 * comes from the files of the earlier one in Site.
 */
#include "OutputFixture.h"
#include "PicturesIdeaSpace.h"

#include "output/HTMLExportAccessoryController.h"
#include "output/HTMLProjectExporter.h"
#include "platform/PropertyList.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace outputtest;
using output::HTMLProjectExporter;

namespace {

// The page a test template writes: the tags and nothing else of note.
const QByteArray kTemplateIndex = "<title>{tavlo_project_title}</title>\n"
                                  "<p>Café ☕</p>\n"
                                  "<style>img { image-rendering: {tavlo_css_activeSlide_image_rendering}; }</style>\n"
                                  "<script>var slides = {tavlo_slides_array};</script>\n";

class HTMLExportTest : public OutputFixture {
protected:
    // Records with all figures are switched on for every test; the reuse test switches them off
    // again to see what the setting changes.
    void SetUp() override
    {
        OutputFixture::SetUp();
        repository = path(QStringLiteral("Repository"));
        addTemplate(QStringLiteral("Plain"));
        controller.repositories = tavlocore::TXRepositoryManager(repository, QString());
        setDefault(true, output::kHTMLExportIncludeAllFiguresKey);
    }

    // A template is a folder of its own name in the repository. The script holds that name, so a
    // test can tell whether the template's own file is in place, and the .DS_Store file is there
    // to be left out of the export.
    void addTemplate(const QString& name, const QByteArray& index = kTemplateIndex)
    {
        const QString folder = repository + "/HTML Export Templates/" + name;
        write(folder + "/index.html", index);
        write(folder + "/slides.js", "// " + name.toUtf8());
        write(folder + "/images/arrow.svg", "<svg/>");
        write(folder + "/.DS_Store", "junk");
    }

    // An export of the items as the project window starts one.
    void exportItems(project::ProjectDocument* document, const QList<std::shared_ptr<tavlocore::TXAsset>>& items,
                     const std::function<void(HTMLProjectExporter&)>& options = {})
    {
        HTMLProjectExporter exporter(document);
        // The helpers look for .png files, so the type is fixed here instead of coming from stored
        // settings. The options run afterwards and can still choose another one.
        exporter.htmlAccessoryController()->setImageType(output::kExportImageTypePNG);
        if (options)
            options(exporter);
        exporter.setExportedAssets(items);
        exporter.setLocation(site);
        runExport(exporter);
        // This holds even when single files could not be written: tests with a failing page use
        // this helper too, and find the failure in an alert.
        EXPECT_TRUE(exporter.completedSuccessfully());
        // The exporter ends with this method, so its records are kept for the test to read.
        exported = exporter.allExportedData();
    }

    // The slide list the filled page holds.
    QJsonArray slidesOfPage() const
    {
        const QByteArray page = read(site + "/index.html");
        // The marker is 13 characters long. When it is missing, indexOf gives -1 and start becomes
        // 12, which the check below turns into an empty array.
        const qsizetype start = page.indexOf("var slides = ") + 13;
        // The last match is the real end of the list, because slashes inside the JSON are escaped
        // and no text of a slide can look like this closing tag.
        const qsizetype end = page.lastIndexOf(";</script>");
        if (start < 13 || end < start)
            return {};
        return QJsonDocument::fromJson(page.mid(start, end - start)).array();
    }

    // Files are named after the asset's container, not its title, so two idea spaces with the same
    // title do not share an image.
    static QString imageOf(const std::shared_ptr<tavlocore::TXAsset>& space)
    {
        return space->assetContainer() + ".png";
    }

    // A new QFileInfo each time, so the time is read from the disk and not from an earlier look.
    static QDateTime modified(const QString& file) { return QFileInfo(file).lastModified(); }

    QString repository;
    // Set while the test object is built, before SetUp runs, so path has to work that early.
    QString site = path(QStringLiteral("Site"));
    // The records of the latest export by item UUID; each call of exportItems replaces them.
    QVariantMap exported;
};

// One text in each idea space, which gives exactly one entry in its list of all figures.
const QList<IdeaSpaceContent> kTwoSpaces = {
    {QStringLiteral("Plan"), {QStringLiteral("First step")}},
    {QStringLiteral("Budget"), {QStringLiteral("Costs")}},
};

// The project name holds characters that mean something in HTML, so the title shows both that they
// are escaped and that the file suffix is dropped.
TEST_F(HTMLExportTest, TheFolderHoldsTheTemplateTheImagesAndTheFilledPage)
{
    auto* document = openProject(kTwoSpaces, {}, QStringLiteral("R&D <Plans>.tavlo"));
    ASSERT_TRUE(document);
    const auto spaces = ideaSpacesOf(document);
    exportItems(document, spaces);

    EXPECT_EQ(filesIn(site), (QStringList{"Contents", "Documents", "images", "index.html", "slides.js"}))
        << "the index is filled, .DS_Store stays behind";
    QStringList contents;
    // Each idea space leaves three files: the image, its thumbnail and the record that a later
    // export can reuse.
    for (const auto& space : spaces)
        contents << imageOf(space) << space->assetContainer() + "-Thumb.png" << space->assetContainer() + ".plist";
    QStringList written = filesIn(site + "/Contents");
    written.sort();
    contents.sort();
    EXPECT_EQ(written, contents);
    EXPECT_EQ(QImage(site + "/Contents/" + spaces.first()->assetContainer() + "-Thumb.png").size(), QSize(48, 48));

    const QString page = QString::fromUtf8(read(site + "/index.html"));
    EXPECT_TRUE(page.startsWith("<title>R&amp;D &lt;Plans&gt;</title>")) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Café ☕"))) << "the template is read as UTF-8";
    EXPECT_TRUE(page.contains("image-rendering: auto;"));

    const QJsonArray slides = slidesOfPage();
    ASSERT_EQ(slides.size(), 2);
    const QJsonObject plan = slides.at(0).toObject();
    EXPECT_EQ(plan.value("title").toString(), "Plan");
    EXPECT_EQ(plan.value("uuid").toString(), spaces.first()->uuid());
    // The stamp after the name changes with the time of the export, so a browser does not show an
    // older picture it has kept under the same name.
    EXPECT_TRUE(plan.value("image").toString().startsWith("Contents/" + imageOf(spaces.first()) + "?nocache="));
    EXPECT_TRUE(plan.value("thumbnail").toString().contains("-Thumb.png?nocache="));
    EXPECT_GT(plan.value("imageSize").toObject().value("width").toDouble(), 0);
    EXPECT_EQ(plan.value("allFigures").toArray().size(), 1) << "the one text figure";
    // The key is left out when there are no areas, instead of holding an empty list.
    EXPECT_FALSE(plan.contains("imagemap")) << "nothing links anywhere";
    EXPECT_TRUE(read(site + "/index.html").contains("\"Contents\\/")) << "slashes are escaped";
}

// Goes through five exports into the same folder. Images and thumbnails stay as they are while
// their records still fit the settings; the page and the template's files are written anew.
TEST_F(HTMLExportTest, ASecondExportReusesWhatDidNotChangeButFillsThePageAgain)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    const auto spaces = ideaSpacesOf(document);
    // Off before the first export, so that its records lack the figures the third export will ask
    // for.
    setDefault(false, output::kHTMLExportIncludeAllFiguresKey);
    exportItems(document, spaces);
    const QString image = site + "/Contents/" + imageOf(spaces.first());
    const QString thumbnail = site + "/Contents/" + spaces.first()->assetContainer() + "-Thumb.png";
    const QDateTime imageTime = modified(image);
    const QDateTime thumbnailTime = modified(thumbnail);
    const QDateTime pageTime = modified(site + "/index.html");
    write(site + "/slides.js", "changed by hand");

    // Without the pause a file written again could carry the same time as before and pass for
    // untouched.
    QTest::qWait(20);
    // Another width alone does not make other records.
    exportItems(document, spaces, [](HTMLProjectExporter& exporter) {
        exporter.htmlAccessoryController()->setScaleImageToMaxWidth(true);
        exporter.htmlAccessoryController()->setImageMaxWidth(100);
    });
    EXPECT_EQ(modified(image), imageTime);
    EXPECT_EQ(modified(thumbnail), thumbnailTime);
    EXPECT_GT(modified(site + "/index.html"), pageTime);
    EXPECT_EQ(read(site + "/slides.js"), "// Plain") << "the template's entries are copied every time";
    // Idea spaces that were reused still have their records here, read back from Contents, or the
    // page would lose their slides.
    EXPECT_EQ(exported.size(), 2);

    // Records made without all figures lack them: each idea space is made
    // again once, then reused.
    setDefault(true, output::kHTMLExportIncludeAllFiguresKey);
    QTest::qWait(20);
    exportItems(document, spaces);
    const QDateTime withFigures = modified(image);
    EXPECT_GT(withFigures, imageTime);
    EXPECT_TRUE(exported.value(spaces.first()->uuid()).toMap().contains("allFigures"));
    QTest::qWait(20);
    exportItems(document, spaces);
    // The third export stored the figures in the records, so the fourth finds them complete and
    // leaves the image alone.
    EXPECT_EQ(modified(image), withFigures);

    // Another type makes other file names.
    exportItems(document, spaces, [](HTMLProjectExporter& exporter) {
        exporter.htmlAccessoryController()->setImageType(output::kExportImageTypeJPEG);
    });
    // The suffix is .jpeg, not .jpg.
    EXPECT_TRUE(QFileInfo::exists(site + "/Contents/" + spaces.first()->assetContainer() + ".jpeg"));
}

// Every kind of damage has to lead to a new record, never to a slide filled from the broken one.
// The images stay in place between the cases, so the record alone decides whether an idea space is
// made again.
TEST_F(HTMLExportTest, ADamagedRecordCountsAsAbsent)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    const auto spaces = ideaSpacesOf(document);
    exportItems(document, spaces);
    const QString record = site + "/Contents/" + spaces.first()->assetContainer() + ".plist";
    // The last two cases name x.png on purpose: if such a record were accepted, that name would
    // still be there when the record is read again.
    const struct {
        const char* name;
        QByteArray content;
    } damages[] = {
        {"not a property list", "<?xml version=\"1.0\"?><plist><dict><key>thumb"},
        {"not a dictionary", platform::dataFromPropertyList(QVariantList{1, 2})},
        {"no image", platform::dataFromPropertyList(QVariantMap{{"thumbnailFilePath", "x.png"}})},
        {"areas of the wrong type",
         platform::dataFromPropertyList(QVariantMap{
             {"thumbnailFilePath", "x.png"}, {"imageFilePath", "x.png"}, {"imageMapAreas", "all"}})},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        write(record, damage.content);
        exportItems(document, spaces);
        const auto reread = HTMLProjectExporter::validatedRecord(platform::readPropertyListFile(record), true);
        // A failure here ends the whole test and not just this case, since the value is used on
        // the next line.
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->value("imageFilePath").toString(), imageOf(spaces.first()));
        EXPECT_EQ(slidesOfPage().size(), 2);
    }
}

// Builds a folder with two idea spaces and, beside it, an alias of the first one, then exports all
// four items. The page has to repeat that tree: two slides at the top, with both days below the
// folder.
TEST_F(HTMLExportTest, FoldersGetAThumbnailAndHoldTheirChildrenAndAliasesShowTheirTarget)
{
    std::shared_ptr<tavlocore::TXAsset> folder;
    std::shared_ptr<tavlocore::TXAsset> alias;
    auto* document = openProject({}, [&](tavlocore::TXProject& model) {
        auto* manager = model.organizerItemManager();
        folder = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Trip"), nullptr, -1);
        // Creating a drawing also opens it, so it is closed at once. The index -1 puts each item
        // last, which keeps Day 1 before Day 2.
        for (const char* title : {"Day 1", "Day 2"})
            manager->closeDrawing(manager->createDrawingWithTitleParentAtIndex(title, folder, -1));
        const auto target = manager->organizerAssetsUnderParentAsset(folder).first();
        alias = model.assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerAlias,
                                                              QStringLiteral("First day"));
        alias->setAliasTargetAssetUUID(target->uuid());
        manager->insertChildOrganizerAssetOfParentAssetAtIndex(alias, nullptr, -1);
    });
    ASSERT_TRUE(document);
    auto* manager = document->organizerItemManager();
    // The assets made above belong to the model that was handed to the callback. The open document
    // is asked for its own by UUID.
    const auto openFolder = manager->library()->assetWithUUID(folder->uuid());
    const auto days = manager->organizerAssetsUnderParentAsset(openFolder);
    ASSERT_EQ(days.size(), 2);
    const auto openAlias = manager->library()->assetWithUUID(alias->uuid());
    exportItems(document, {openFolder, days.at(0), days.at(1), openAlias});

    // Files of a folder carry this prefix before the container name.
    const QString folderBase = "Folder" + openFolder->assetContainer();
    EXPECT_TRUE(QFileInfo::exists(site + "/Contents/" + folderBase + "-Thumb.png"));
    EXPECT_TRUE(QFileInfo::exists(site + "/Contents/" + folderBase + ".plist"));
    EXPECT_FALSE(QFileInfo::exists(site + "/Contents/" + folderBase + ".png")) << "a folder has no image";
    EXPECT_TRUE(exported.contains(openAlias->uuid())) << "kept under the alias's own UUID";
    // The record is stored for the alias but names the image of Day 1, so no second picture is
    // made for it.
    EXPECT_EQ(exported.value(openAlias->uuid()).toMap().value("imageFilePath").toString(), imageOf(days.at(0)));

    const QJsonArray slides = slidesOfPage();
    ASSERT_EQ(slides.size(), 2);
    const QJsonObject trip = slides.at(0).toObject();
    EXPECT_EQ(trip.value("title").toString(), "Trip");
    // With no image of its own, a folder's slide lacks the key, and a reader of the list has to
    // expect that.
    EXPECT_FALSE(trip.contains("image"));
    const QJsonArray children = trip.value("childHierarchy").toArray();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children.at(1).toObject().value("title").toString(), "Day 2");
    EXPECT_EQ(slides.at(1).toObject().value("uuid").toString(), openAlias->uuid());
}

// The idea space inside the folder is exported but the folder is not. Its slide moves up to the
// folder's place after Before and is not lost with the missing parent.
TEST_F(HTMLExportTest, AnItemNotExportedLeavesItsChildrenInItsPlace)
{
    std::shared_ptr<tavlocore::TXAsset> folder;
    auto* document = openProject({{QStringLiteral("Before"), {}}}, [&](tavlocore::TXProject& model) {
        auto* manager = model.organizerItemManager();
        folder = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Trip"), nullptr, -1);
        manager->closeDrawing(manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Inside"), folder, -1));
    });
    ASSERT_TRUE(document);
    const auto spaces = ideaSpacesOf(document);
    // The helper returns idea spaces only, the one within the folder included, which is how the
    // folder stays out of the export.
    ASSERT_EQ(spaces.size(), 2);
    exportItems(document, spaces);
    const QJsonArray slides = slidesOfPage();
    ASSERT_EQ(slides.size(), 2);
    EXPECT_EQ(slides.at(0).toObject().value("title").toString(), "Before");
    EXPECT_EQ(slides.at(1).toObject().value("title").toString(), "Inside");
}

// A page that cannot be written does not stop the export: the other files are written and the
// failure is told once the work is done.
TEST_F(HTMLExportTest, WritesThatFailAreNamedInOneAlertAtTheEnd)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    // A folder under the page's name makes writing the file fail.
    QDir().mkpath(site + "/index.html");
    // The alert comes up while the export runs, so its answer has to be waiting beforehand.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    exportItems(document, ideaSpacesOf(document));
    const auto& alerts = tavlo::test::AlertResponder::shared().alerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().request.informativeText.contains("index.html"));
    // Two idea spaces with three files each.
    EXPECT_EQ(filesIn(site + "/Contents").size(), 6) << "the rest is written";
}

// With no template there is nothing to fill, so no page is written and one alert appears, yet the
// images and records are made all the same.
TEST_F(HTMLExportTest, WithoutATemplateThePageIsReportedMissing)
{
    // Replaces the repository from SetUp with a folder that has no templates; this must come
    // before the export looks for them.
    controller.repositories = tavlocore::TXRepositoryManager(path(QStringLiteral("Empty")), QString());
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    exportItems(document, ideaSpacesOf(document));
    EXPECT_FALSE(QFileInfo::exists(site + "/index.html"));
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(filesIn(site + "/Contents").size(), 6);
}

// Each case stores settings, loads a new options panel and compares its controls. A template that
// is not found falls back to the first in the list, and an image type the panel does not offer
// falls back to JPEG.
TEST_F(HTMLExportTest, TheOptionsComeBackFromTheStoredSettings)
{
    // With Plain from SetUp there are three templates. The lower-case name shows that sorting
    // ignores case: otherwise aurora would come after Plain and Zebra and would not be the first
    // choice.
    addTemplate(QStringLiteral("aurora"));
    addTemplate(QStringLiteral("Zebra"));
    const struct {
        const char* name;
        // No value at all differs from settings that lack a key: with nothing stored the type is
        // PNG, but stored settings without an image type give JPEG.
        std::optional<QVariantMap> stored;
        int type;
        bool modern;
        const char* templateName;
    } cases[] = {
        {"none stored", std::nullopt, output::kExportImageTypePNG, false, "aurora"},
        {"without a template", QVariantMap{{"Modern HTML", true}}, output::kExportImageTypeJPEG, true, "aurora"},
        {"a named one", QVariantMap{{"Image Type", 1}, {"Template File", "Zebra"}}, output::kExportImageTypePNG, false,
         "Zebra"},
        {"one that is gone", QVariantMap{{"Template File", "Gone"}}, output::kExportImageTypeJPEG, false, "aurora"},
        {"a type the panel lacks", QVariantMap{{"Image Type", 3}}, output::kExportImageTypeJPEG, false, "aurora"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.stored)
            setDefault(*test.stored, output::kHTMLExportAccessorySettingsKey);
        else
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(output::kHTMLExportAccessorySettingsKey);
        output::HTMLExportAccessoryController options;
        ASSERT_TRUE(options.loadAccessoryView());
        EXPECT_EQ(options.imageType(), test.type);
        EXPECT_EQ(options.useModernHTML(), test.modern);
        EXPECT_EQ(options.templatesPopUp()->currentText(), test.templateName);
        EXPECT_EQ(options.templatesPopUp()->count(), 3);
        EXPECT_FLOAT_EQ(options.jpegCompressionFactor(), 0.8f);
        EXPECT_EQ(options.imageMaxWidth(), 1024);
    }

    // The last case is still stored and says nothing of modern HTML, so the box starts unticked
    // and one click turns it on. Index 2 is Zebra, the third name in the sorted list.
    output::HTMLExportAccessoryController options;
    options.loadAccessoryView();
    options.templatesPopUp()->setCurrentIndex(2);
    options.modernHTMLCheckbox()->click();
    const QVariantMap settings = options.propertyListRepresentationOfSettings();
    // Settings keep only the template's name; the full path is put together from the repository
    // when asked for.
    EXPECT_EQ(settings.value("Template File").toString(), "Zebra");
    EXPECT_TRUE(settings.value("Modern HTML").toBool());
    EXPECT_TRUE(options.templateFile().endsWith("/HTML Export Templates/Zebra"));
}

// Exports pictures, a copied text file, a linked folder and a picture with a sync file, then
// searches the written text files for the test's own folder. A link may lead out of Site by a
// relative path, but no full path may appear.
TEST_F(HTMLExportTest, CopiedFilesKeepTheirAssetsNamesAndNoFileNamesAFolderOfTheDisk)
{
    QDir().mkpath(path("Outside/Shared Folder"));
    auto* document = openProject({}, [this](tavlocore::TXProject& project) {
        addPicturesIdeaSpace(project, path("Sources"));
        // A folder beside the project, linked and never copied, and a
        // picture kept in step with a file of the disk.
        auto* organizer = project.organizerItemManager();
        const auto space = organizer->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0).front();
        const auto drawing = organizer->loadDrawingWithAsset(space);
        const auto folder = project.assetLibrary()->addAssetFromPathFileTransferOperation(
            path("Outside/Shared Folder"), tavlocore::kTXFileTransferOperationAlias);
        auto figure = tavlocore::TXAssetFigure::create();
        figure->setAssetUUID(folder->uuid());
        figure->setBounds(QRectF(200, 40, 80, 40));
        drawing->layers().front()->addFigure(figure);
        // The first figure on the layer has to be an asset figure, since the result of the cast is
        // used without a check. The line therefore depends on what addPicturesIdeaSpace puts there
        // first.
        std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(drawing->layers().front()->figures().front())
            ->setSyncFile(QUrl::fromLocalFile(path("Sources/first/test.png")));
        organizer->closeDrawing(drawing);
    });
    ASSERT_TRUE(document);
    const auto spaces = ideaSpacesOf(document);
    ASSERT_EQ(spaces.size(), 1);
    exportItems(document, spaces);

    QStringList copies;
    // Only the last part of each path is kept. Two files named test.png can exist side by side
    // because each lies in the folder of its asset.
    for (QDirIterator files(site + "/Documents", QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        copies << files.next().section('/', -1);
    copies.sort();
    EXPECT_EQ(copies, (QStringList{"notes.txt", "test.png", "test.png"}))
        << "each in its asset's folder, named as the asset is";

    const QJsonObject slide = slidesOfPage().at(0).toObject();
    QStringList links;
    for (const QJsonValue& area : slide.value("imagemap").toArray())
        links << area.toObject().value("href").toString();
    // A dot sorts before the D of Documents, so the link to the outside folder comes first and the
    // three copies follow.
    links.sort();
    ASSERT_EQ(links.size(), 4) << links.join(", ").toStdString();
    EXPECT_EQ(links.first(), "../Outside/Shared%20Folder") << "from the export folder";
    // The link is percent-encoded and the name on disk is not, so it is decoded before the file is
    // looked up.
    for (const QString& link : links.mid(1))
        EXPECT_TRUE(link.startsWith("Documents/") && QFileInfo::exists(site + "/" + QUrl::fromPercentEncoding(link.toUtf8())))
            << link.toStdString();

    const QString root = path(QString()).chopped(1);
    // Hidden files are searched as well. Images are passed over because their bytes are not text.
    for (QDirIterator files(site, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        if (file.endsWith(".png"))
            continue;
        const QByteArray bytes = read(file);
        // A path could turn up in three spellings: as it is, with the escaped slashes of the JSON,
        // or percent-encoded as in a link, where each slash becomes %2F. A search for the plain
        // form alone would miss the other two.
        for (const QString& form : {root, QString(root).replace('/', "\\/"),
                                    QString::fromLatin1(QUrl::toPercentEncoding(root))})
            EXPECT_FALSE(bytes.contains(form.toUtf8())) << file.toStdString() << " names " << form.toStdString();
    }
}

} // namespace
