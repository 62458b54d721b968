// What a user's exports hold when chosen from File › Export: every idea
// space's title, the pictures and files copied beside the text and linked
// there, meta only when ticked, and an HTML site that names no folder of
// the user's disk.
#include "journeys/JourneyFixture.h"
#include "journeys/OutputJourneySupport.h"
#include "output/PicturesIdeaSpace.h"

#include "controls/lists/HVOutlineView.h"
#include "hvcore/Folders.h"
#include "organizer/OrganizerController.h"
#include "project/TextExportOptions.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tavlo::journeys {

namespace {

// Builds a package with one idea space of text and one of pictures and files, exports both and
// reads the results back from disk. SetUp sets the support folder and the defaults before the
// launch, so that the application starts with them, and opens the project window afterwards. A
// test then selects in the outline, queues the panel's answer and calls chooseExport, which
// answers the question about the extent and keeps the clock moving while the exporter works. Both
// tests end by going through the recorded alerts, so an unexpected message fails them too.
const QStringList kMarkdownDefaultsKeys = {
    project::kExportMarkdownIncludeNoteKey,
    project::kExportMarkdownIncludeMetaKey,
    project::kExportMarkdownIncludeAssetsKey,
};

// A file that cannot be opened yields a marker with its path, which then appears in the failure
// message. A check that something is absent would pass on that marker, so a check for expected
// text has to go with it.
QString contentsOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QStringLiteral("<missing %1>").arg(file);
}

class ExportContentJourneyTest : public JourneyFixture {
protected:
    // A fatal failure here keeps the test body from running, but TearDown still runs. It must
    // therefore not rely on controller, which may still be null.
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // Inside the home folder, so that a path of the disk in an export
        // starts with it.
        ASSERT_TRUE(folder.isValid());
        // The slash makes this a test for a real subfolder: with a home of /home/u, a folder in
        // /home/u2 does not pass.
        ASSERT_TRUE(folder.path().startsWith(QDir::homePath() + '/'));
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("Support")));
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // Values left by an earlier run would change which checkboxes start ticked.
        for (const QString& key : kMarkdownDefaultsKeys)
            defaults().removeObjectForKey(key);
        const QString location = folder.filePath(QStringLiteral("Atlas.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [this](tavlocore::TXProject& project) {
            addIdeaSpaceWithText(project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
            outputtest::addPicturesIdeaSpace(project, folder.filePath(QStringLiteral("Sources")));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        // The exporters write at most one idea space per second of the clock.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(1000); });
        // With interval 0 the timer fires on each pass of the event loop, and each time the clock
        // moves on by 1000 ms. Exporting two idea spaces then takes a few passes instead of real
        // seconds.
        ticker.setInterval(0);
        ASSERT_TRUE(QDir().mkpath(out()));
    }

    // The ticker stops first, because its handler uses the fixture's clock. The support folder
    // override is changed only after the base class has finished, so that its closing work still
    // meets the test's folder.
    void TearDown() override
    {
        ticker.stop();
        for (const QString& key : kMarkdownDefaultsKeys)
            defaults().removeObjectForKey(key);
        JourneyFixture::TearDown();
        hvcore::setApplicationSupportFolderOverride(QString());
    }

    // Without a name this is the export folder itself; out("Site") is the path Exports/Site inside
    // the temporary folder. Only the path is built, nothing is created.
    QString out(const QString& name = QString()) const
    {
        const QString exports = folder.filePath(QStringLiteral("Exports"));
        return name.isEmpty() ? exports : exports + '/' + name;
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }

    // Goes from title to asset, to outline node, to row, and clicks the middle of that row. A
    // failed check leaves only this method and the caller carries on, which is why
    // selectRoadsAndPictures counts the selection afterwards.
    void click(const QString& title, Qt::KeyboardModifiers modifiers = {})
    {
        tavlocore::TXAssetPointer asset;
        for (const tavlocore::TXAssetPointer& candidate : controller->project()->assetLibrary()->assets())
            if (candidate->isTypeOfOrganizerIdeaSpace() && candidate->title() == title)
                asset = candidate;
        ASSERT_TRUE(asset) << title.toStdString();
        controls::HVOutlineView* items = organizer().organizerOutlineView();
        organizer::HVTreeNode* node = organizer().organizerNodeForAsset(asset);
        // An asset without a node gets row -1, which the next check reports as not listed.
        const int row = node ? items->rowForItem(node) : -1;
        ASSERT_GE(row, 0) << title.toStdString() << " is not listed";
        QTest::mouseClick(items->viewport(), Qt::LeftButton, modifiers, items->rectOfRow(row).center());
        // Waits a tenth of a second longer than the double-click interval, 0.5 s for an interval
        // of 400 ms. Otherwise two clicks in a row could be taken for a double click.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    void selectRoadsAndPictures()
    {
        click(QStringLiteral("Roads"));
        // Control adds to the selection; a plain click would leave only Pictures selected.
        click(QStringLiteral("Pictures"), Qt::ControlModifier);
        ASSERT_EQ(organizer().selectedOrganizerAssets().size(), 2);
    }

    // A File › Export item, chosen while the clock runs; of the project's
    // idea spaces the selected ones.
    bool chooseExport(const char* action)
    {
        // The answer has to be queued before the menu item is chosen, because the alert comes up
        // during that call.
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
        // The clock runs only while the export does, so that selecting and checking are not
        // affected by jumps in time.
        ticker.start();
        const bool chosen = choose(QString::fromLatin1(action));
        ticker.stop();
        activate(controller->window());
        return chosen;
    }

    // The Markdown panel answered with its checkboxes set as given.
    void exportMarkdown(const QString& name, bool meta, bool assets)
    {
        // The handler gets the panel's accessory view while the panel is up and sets both boxes
        // explicitly, so the result does not depend on what an earlier export in the same test
        // stored.
        test::AlertResponder::shared().queueChosenPath(out(name), [meta, assets](QWidget* accessory) {
            QCheckBox* metaBox = project::textExportOptionCheckbox(accessory, project::kExportMarkdownIncludeMetaKey);
            QCheckBox* assetsBox =
                project::textExportOptionCheckbox(accessory, project::kExportMarkdownIncludeAssetsKey);
            ASSERT_TRUE(metaBox && assetsBox);
            metaBox->setChecked(meta);
            assetsBox->setChecked(assets);
        });
        ASSERT_TRUE(chooseExport("exportDocumentAsMarkdown:"));
    }

    // Qt replaces the XXXXXX with random characters and removes the folder when the fixture is
    // destroyed, which is after TearDown.
    QTemporaryDir folder{QDir::homePath() + QStringLiteral("/Exports XXXXXX")};
    QTimer ticker;
    project::ProjectController* controller = nullptr;
};

} // namespace

TEST_F(ExportContentJourneyTest, MarkdownHoldsEveryTitleAndLinksThePicturesCopiedBesideIt)
{
    selectRoadsAndPictures();
    exportMarkdown(QStringLiteral("Atlas"), true, true);
    const QString text = contentsOf(out(QStringLiteral("Atlas.md")));
    // The idea space holds two different pictures named test.png. In the shared assets folder the
    // second becomes "test 2.png", and its link has each space written as %20. The folder takes
    // its name from the exported file, Atlas.
    for (const QString& part : {QStringLiteral("# Roads"), QStringLiteral("Every road text"), QStringLiteral("# Pictures"),
                                QStringLiteral("![test.png](Atlas%20Assets/test.png)"),
                                QStringLiteral("![test.png](Atlas%20Assets/test%202.png)"),
                                QStringLiteral("[notes.txt](Atlas%20Assets/notes.txt)"), QStringLiteral("#urgent")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in:\n" << text.toStdString();
    const QDir assets(out(QStringLiteral("Atlas Assets")));
    // The list is exact, so a further copy would fail. "test 2.png" comes first because a space
    // sorts before a full stop.
    EXPECT_EQ(assets.entryList(QDir::Files, QDir::Name), (QStringList{"notes.txt", "test 2.png", "test.png"}));
    // Names alone would not show that the right content was copied, so the corner pixels must
    // differ.
    EXPECT_NE(QImage(assets.filePath(QStringLiteral("test.png"))).pixel(0, 0),
              QImage(assets.filePath(QStringLiteral("test 2.png"))).pixel(0, 0))
        << "two pictures, not one copied twice";

    // Unticked, the meta and the assets stay out.
    exportMarkdown(QStringLiteral("Plain"), false, false);
    const QString plain = contentsOf(out(QStringLiteral("Plain.md")));
    // Shows that the file was written and that titles do not depend on the meta option. The
    // absence checks below mean nothing without it.
    EXPECT_TRUE(plain.contains(QStringLiteral("# Pictures"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("#urgent"))) << plain.toStdString();
    EXPECT_FALSE(plain.contains(QStringLiteral("Assets/"))) << plain.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("Plain Assets"))));
    for (const auto& asked : test::AlertResponder::shared().alerts())
        EXPECT_EQ(asked.request.messageText, QStringLiteral("What do you want to export?")) << "no other alert";
}

TEST_F(ExportContentJourneyTest, HTMLCopiesFilesUnderTheirOwnNamesAndNamesNoFolderOfTheDisk)
{
    selectRoadsAndPictures();
    const QString site = out(QStringLiteral("Site"));
    ASSERT_TRUE(QDir().mkpath(site));
    test::AlertResponder::shared().queueChosenPath(site);
    ASSERT_TRUE(chooseExport("exportDocumentAsHTML:"));
    const QString page = contentsOf(site + QStringLiteral("/index.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("Roads")) && page.contains(QStringLiteral("Pictures")));

    QStringList copies;
    // Only the last part of each path is kept, and duplicates stay in the list. Two entries
    // "test.png" can come only from two different folders, as no file was renamed here. The list
    // is sorted because the iterator promises no order.
    for (QDirIterator files(site + QStringLiteral("/Documents"), QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        copies << files.next().section('/', -1);
    copies.sort();
    EXPECT_EQ(copies, (QStringList{"notes.txt", "test.png", "test.png"})) << "each in its asset's folder";

    const QString home = QDir::homePath();
    // The same path can appear in three spellings: /home/u as it is, \/home\/u as in escaped JSON,
    // and %2Fhome%2Fu percent-encoded. The temporary folder lies inside the home folder, so an
    // absolute path to it would contain one of them.
    const QStringList forms = {home, QString(home).replace('/', QStringLiteral("\\/")),
                               QString::fromLatin1(QUrl::toPercentEncoding(home))};
    int scanned = 0;
    // Hidden files are included, and the search runs on raw bytes, so images and other binary
    // files are covered as well.
    for (QDirIterator files(site, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = in.readAll();
        ++scanned;
        for (const QString& form : forms)
            EXPECT_FALSE(bytes.contains(form.toUtf8())) << QDir(site).relativeFilePath(file).toStdString()
                                                        << " names " << form.toStdString();
    }
    // An empty site would pass the loop without a single comparison; the lower bound rules that
    // out.
    EXPECT_GT(scanned, 5) << "the page, the template, the images, the records and the copies";
    for (const auto& asked : test::AlertResponder::shared().alerts())
        EXPECT_EQ(asked.request.messageText, QStringLiteral("What do you want to export?")) << "no other alert";
}

} // namespace tavlo::journeys
