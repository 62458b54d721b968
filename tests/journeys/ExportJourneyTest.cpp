// The project window's exports as a user reaches them: File › Export and
// the Share menu's idea-space block, the panel answered as the user would,
// the files written behind the progress window, and the recent share left.
#include "journeys/JourneyFixture.h"
#include "journeys/OutputJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "hvcore/Folders.h"
#include "organizer/OrganizerController.h"
#include "platform/FilePanels.h"
#include "project/SharingInfo.h"
#include "project/TextExportOptions.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <poppler-qt6.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tavlo::journeys {

namespace {

// Runs each export from selection to written file and checks the request the panel was opened
// with, the output on disk, and what stays behind in the defaults and the recent shares. A test
// selects idea spaces, queues the panel's answer, then calls chooseExport or chooseShareItem,
// which keep the clock moving during the export and activate the project window again. lastPanel
// is meaningful only after that. menuText turns a menu into lines, with "--" for a plain separator
// and "== title ==" for one with text, so that one string comparison covers entries and their
// order.
QString menuText(QMenu* menu)
{
    QString text;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            text += action->text().isEmpty() ? QStringLiteral("--\n") : "== " + action->text() + " ==\n";
        else
            text += action->text() + '\n';
    }
    return text;
}

// Removed before and after each test, since some tests store such values, through a confirmed
// panel or directly, and the next test must not start from them.
const QStringList kExportDefaultsKeys = {
    project::kExportTextIncludeNoteKey,       project::kExportTextIncludeMetaKey,
    project::kExportRichTextIncludeNoteKey,   project::kExportRichTextIncludeMetaKey,
    project::kExportRichTextIncludeImagesKey, project::kExportMarkdownIncludeNoteKey,
    project::kExportMarkdownIncludeMetaKey,   project::kExportMarkdownIncludeAssetsKey,
};

// Gives each test a fresh package with Roads and Rivers, opened in a project window. The project
// also lists an idea space called Ideas, which counts wherever everything is selected.
class ExportJourneyTest : public JourneyFixture {
protected:
    // The support folder and the defaults come before the launch so that the application reads the
    // test's values. If a check fails here, the test body is skipped but TearDown still runs.
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("Support")));
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        for (const QString& key : kExportDefaultsKeys)
            defaults().removeObjectForKey(key);
        const QString location = folder.filePath(QStringLiteral("Atlas.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            addIdeaSpaceWithText(project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
            addIdeaSpaceWithText(project, QStringLiteral("Rivers"), QStringLiteral("Every river text"));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        // The exporters write at most one idea space per second of the clock.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(1000); });
        // An interval of 0 means one tick for each pass of the event loop, each moving the clock
        // on by a second. Three idea spaces are then written without waiting three real seconds.
        ticker.setInterval(0);
        ASSERT_TRUE(QDir().mkpath(out()));
    }

    // Stops the ticker before the base class takes the fixture down, because the timer's handler
    // still uses the clock. The support folder override is changed last, after the base class is
    // done with the application.
    void TearDown() override
    {
        ticker.stop();
        for (const QString& key : kExportDefaultsKeys)
            defaults().removeObjectForKey(key);
        JourneyFixture::TearDown();
        hvcore::setApplicationSupportFolderOverride(QString());
    }

    // Builds a path only; SetUp creates the export folder, and tests that need a subfolder create
    // it themselves.
    QString out(const QString& name = QString()) const
    {
        const QString exports = folder.filePath(QStringLiteral("Exports"));
        return name.isEmpty() ? exports : exports + '/' + name;
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }

    // Answers the first idea space with this title, or null when there is none. The type check
    // keeps another kind of asset with the same title from being taken.
    tavlocore::TXAssetPointer ideaSpace(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
                return asset;
        return nullptr;
    }

    // Needs the idea space to have a row in the outline; a missing node becomes row -1 and fails
    // the check. After a failure only this method is left, so callers that select several items
    // check the count themselves.
    void click(const QString& title, Qt::KeyboardModifiers modifiers = {})
    {
        const tavlocore::TXAssetPointer asset = ideaSpace(title);
        ASSERT_TRUE(asset) << title.toStdString();
        controls::HVOutlineView* items = organizer().organizerOutlineView();
        organizer::HVTreeNode* node = organizer().organizerNodeForAsset(asset);
        const int row = node ? items->rowForItem(node) : -1;
        ASSERT_GE(row, 0) << title.toStdString() << " is not listed";
        QTest::mouseClick(items->viewport(), Qt::LeftButton, modifiers, items->rectOfRow(row).center());
        // Lets more than the double-click interval pass, 0.5 s for 400 ms, so that the next click
        // is not joined with this one.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    void selectEveryIdeaSpace()
    {
        // The first click has no modifier and replaces any earlier selection; the Control clicks
        // then add to it. The count catches a click that missed its row.
        click(QStringLiteral("Ideas"));
        click(QStringLiteral("Roads"), Qt::ControlModifier);
        click(QStringLiteral("Rivers"), Qt::ControlModifier);
        ASSERT_EQ(organizer().selectedOrganizerAssets().size(), 3);
    }

    // Answers false for an item that is missing or disabled; the missing one is also recorded as a
    // failure. It uses EXPECT because a fatal GoogleTest check cannot be used in a method that
    // returns a value.
    bool chooseShareItem(const QString& submenu, const QString& title)
    {
        platform::MenuItem* item = fileShareItem(submenu, title);
        EXPECT_TRUE(item) << submenu.toStdString() << " › " << title.toStdString();
        if (!item || !item->isEnabled())
            return false;
        ticker.start();
        item->trigger();
        // settle() comes before the ticker stops, since an export still under way after trigger()
        // needs the clock to go on.
        settle();
        ticker.stop();
        // The window manager gives the project window back its focus once
        // the progress window is gone.
        activate(controller->window());
        return true;
    }

    // A File › Export item, chosen while the clock runs.
    bool chooseExport(const char* action)
    {
        ticker.start();
        const bool chosen = choose(QString::fromLatin1(action));
        ticker.stop();
        activate(controller->window());
        return chosen;
    }

    // Requires that a panel has been shown, because last() must not be called on an empty list.
    // Tests that open a second panel call this again instead of keeping the first answer.
    const test::AlertResponder::AskedPanel& lastPanel() const { return test::AlertResponder::shared().panels().last(); }

    QTemporaryDir folder;
    QTimer ticker;
    project::ProjectController* controller = nullptr;
};

} // namespace

TEST_F(ExportJourneyTest, PDFOfTheSelectedIdeaSpacesThroughFileExportLeavesARecentShare)
{
    selectEveryIdeaSpace();
    // The name is given without an extension, and the file is expected as Atlas.pdf, so the
    // extension has to be added on the way.
    const QString pdfPath = out(QStringLiteral("Atlas"));
    test::AlertResponder::shared().queueChosenPath(pdfPath, [](QWidget* accessory) {
        EXPECT_TRUE(accessory) << "the PDF exporter's own options";
    });
    ASSERT_TRUE(chooseExport("exportDocumentAsPDF:"));

    const auto& asked = lastPanel();
    // The panel must be attached to the project window as a sheet, not stand by itself.
    EXPECT_TRUE(asked.sheet);
    EXPECT_EQ(asked.sheetWindow, controller->window());
    EXPECT_EQ(asked.request.kind, platform::PanelKind::Save);
    EXPECT_EQ(asked.request.allowedFileTypes, QStringList{"pdf"});
    EXPECT_EQ(asked.request.prompt, QStringLiteral("Export"));
    EXPECT_TRUE(asked.request.canCreateDirectories);
    EXPECT_EQ(asked.request.nameFieldStringValue, controller->project()->name()) << "several items: the project's name";

    int pages = 0;
    const QString text = textOfPDF(pdfPath + QStringLiteral(".pdf"), &pages);
    // One page for each selected idea space: Ideas, Roads and Rivers. Ideas has its page although
    // no text of its own is looked for.
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Every road text"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Every river text")));

    QMenu* share = openedFileShareMenu();
    ASSERT_TRUE(share);
    const QString shareText = menuText(share);
    // Comparing the start of the menu shows that the section is at the top and that exactly one
    // entry stands between its heading and the separator.
    EXPECT_TRUE(shareText.startsWith(QStringLiteral("== Recent Shares ==\nExport Project As PDF\n--\n")))
        << shareText.toStdString();
    // Reads the sharing info from its file, so the share is shown to be stored and not merely
    // listed in the open menu.
    const QVariantList recents =
        project::recentSharesOf(project::readSharingInfoFile(project::ProjectController::sharingInfoPath()).info);
    ASSERT_EQ(recents.size(), 1);
    EXPECT_EQ(recents.first().toMap().value(project::kRecentShareSelectorKey).toString(), "exportDocumentAsPDF:");
    EXPECT_EQ(recents.first().toMap().value(project::kRecentShareTargetKey).toString(), "project");
}

TEST_F(ExportJourneyTest, PlainTextRemembersItsCheckboxesForTheNextExport)
{
    selectEveryIdeaSpace();
    // The handler runs while the panel is up. A fatal check in it ends the handler alone, and the
    // export then goes on with the boxes as they are.
    test::AlertResponder::shared().queueChosenPath(out(QStringLiteral("Atlas")), [](QWidget* accessory) {
        ASSERT_TRUE(accessory);
        QCheckBox* notes = project::textExportOptionCheckbox(accessory, project::kExportTextIncludeNoteKey);
        QCheckBox* meta = project::textExportOptionCheckbox(accessory, project::kExportTextIncludeMetaKey);
        ASSERT_TRUE(notes && meta);
        EXPECT_EQ(notes->text(), QStringLiteral("Include figure notes"));
        // The box starts unticked because SetUp removed the stored value; ticking it is the change
        // that the rest of the test follows.
        EXPECT_FALSE(notes->isChecked());
        notes->setChecked(true);
    });
    ASSERT_TRUE(chooseExport("exportDocumentAsText:"));
    EXPECT_EQ(lastPanel().request.allowedFileTypes, QStringList{"txt"});
    EXPECT_TRUE(lastPanel().request.allowsOtherFileTypes);
    QFile written(out(QStringLiteral("Atlas.txt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the text file is written";
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Every road text")));
    EXPECT_TRUE(text.contains(QStringLiteral("Every river text")));
    // Confirming the panel stores the ticked option, while the option that was left alone must
    // still read as false.
    EXPECT_TRUE(defaults().boolForKey(project::kExportTextIncludeNoteKey));
    EXPECT_FALSE(defaults().boolForKey(project::kExportTextIncludeMetaKey));

    // The next export starts from what was confirmed; a cancelled panel
    // changes no default.
    test::AlertResponder::shared().queuePanelCancel([](QWidget* accessory) {
        ASSERT_TRUE(accessory);
        QCheckBox* notes = project::textExportOptionCheckbox(accessory, project::kExportTextIncludeNoteKey);
        ASSERT_TRUE(notes);
        EXPECT_TRUE(notes->isChecked());
        // Changes the box before the panel is cancelled. Without this the stored value would be
        // true either way, and the last check could not tell a cancelled panel from a confirmed
        // one.
        notes->setChecked(false);
    });
    ASSERT_TRUE(chooseExport("exportDocumentAsText:"));
    EXPECT_TRUE(defaults().boolForKey(project::kExportTextIncludeNoteKey));
}

TEST_F(ExportJourneyTest, RichTextImagesCheckboxSwitchesTheTypeWhileThePanelShows)
{
    selectEveryIdeaSpace();
    // Filled by the handler through references and compared after the export, when the panel
    // itself can no longer be asked.
    QStringList typesWithImages;
    QStringList typesWithout;
    test::AlertResponder::shared().queueChosenPath(out(QStringLiteral("Letter")), [&](QWidget* accessory) {
        QCheckBox* images = project::textExportOptionCheckbox(accessory, project::kExportRichTextIncludeImagesKey);
        ASSERT_TRUE(images);
        // The handler is given only the accessory view, so the panel is found through the checkbox
        // inside it.
        platform::SavePanel* panel = platform::SavePanel::panelHoldingWidget(images);
        ASSERT_TRUE(panel) << "the checkbox sits in the export's panel";
        // Ticking must change the type to rtfd at once, and unticking must bring rtf back. The box
        // ends unticked, so the confirmed export writes Letter.rtf and stores false for images.
        images->setChecked(true);
        typesWithImages = panel->allowedFileTypes();
        images->setChecked(false);
        typesWithout = panel->allowedFileTypes();
    });
    ASSERT_TRUE(chooseExport("exportDocumentAsRTF:"));
    EXPECT_EQ(lastPanel().request.allowedFileTypes, QStringList{"rtf"}) << "images off until stored";
    EXPECT_EQ(typesWithImages, QStringList{"rtfd"});
    EXPECT_EQ(typesWithout, QStringList{"rtf"});
    EXPECT_TRUE(QFileInfo::exists(out(QStringLiteral("Letter.rtf"))));
    EXPECT_FALSE(defaults().boolForKey(project::kExportRichTextIncludeImagesKey));

    // Stores the option directly, so the next panel must open with rtfd without a click on the
    // checkbox. Cancelling is enough, as only the panel's request is looked at.
    defaults().setBoolForKey(true, project::kExportRichTextIncludeImagesKey);
    test::AlertResponder::shared().queuePanelCancel();
    ASSERT_TRUE(chooseExport("exportDocumentAsRTF:"));
    EXPECT_EQ(lastPanel().request.allowedFileTypes, QStringList{"rtfd"});
}

TEST_F(ExportJourneyTest, OneIdeaSpaceAsAnImageGoesToASavePanelOfItsType)
{
    click(QStringLiteral("Roads"));
    test::AlertResponder::shared().queueChosenPath(out(QStringLiteral("Roads")));
    ASSERT_TRUE(chooseShareItem(QStringLiteral("Export Idea Space As"), QStringLiteral("Image...")));
    const auto& asked = lastPanel();
    EXPECT_EQ(asked.request.kind, platform::PanelKind::Save);
    // Must hold before first() is called on the list.
    ASSERT_EQ(asked.request.allowedFileTypes.size(), 1) << "the exporter's default extension";
    const QString extension = asked.request.allowedFileTypes.first();
    // The image type is not fixed by the test; one of the four is accepted, and the file is looked
    // for under that extension, for example Roads.png when the panel offers png.
    EXPECT_TRUE(QStringList({"jpeg", "png", "tiff", "pdf"}).contains(extension)) << extension.toStdString();
    EXPECT_FALSE(asked.request.nameFieldStringValue.isEmpty());
    EXPECT_TRUE(asked.request.accessoryView) << "the image options";
    const QString written = out(QStringLiteral("Roads.") + extension);
    // QFileInfo gives size 0 for a file that does not exist, so this covers a missing file and an
    // empty one. The folder listing in the message shows what was written instead.
    EXPECT_GT(QFileInfo(written).size(), 0) << "the image is written: " << QDir(out()).entryList().join(", ").toStdString();

    QMenu* share = openedFileShareMenu();
    ASSERT_TRUE(share);
    EXPECT_TRUE(menuText(share).startsWith(QStringLiteral("== Recent Shares ==\nExport Idea Space As Image\n--\n")))
        << menuText(share).toStdString();
}

TEST_F(ExportJourneyTest, TwoIdeaSpacesAsImagesGoToAChosenFolder)
{
    click(QStringLiteral("Roads"));
    click(QStringLiteral("Rivers"), Qt::ControlModifier);
    const QString images = out(QStringLiteral("Images"));
    // A folder is chosen here and not a new file name, so it has to exist before the panel is
    // answered.
    ASSERT_TRUE(QDir().mkpath(images));
    test::AlertResponder::shared().queueChosenPath(images);
    ASSERT_TRUE(chooseShareItem(QStringLiteral("Export Idea Spaces As"), QStringLiteral("Image...")));
    const auto& asked = lastPanel();
    // Several images cannot go into one file, so the panel asks for a folder; a single idea space
    // gets a save panel instead.
    EXPECT_EQ(asked.request.kind, platform::PanelKind::Open);
    EXPECT_TRUE(asked.request.canChooseDirectories);
    EXPECT_FALSE(asked.request.canChooseFiles);
    EXPECT_FALSE(asked.request.allowsMultipleSelection);
    EXPECT_TRUE(asked.request.allowedFileTypes.isEmpty());
    EXPECT_TRUE(asked.request.accessoryView);
    // The filter takes several image extensions because the format is left to the exporter. The
    // count is exact: one file for each idea space and no further image beside them.
    const QStringList written =
        QDir(images).entryList({"*.jpeg", "*.jpg", "*.png", "*.tiff", "*.pdf"}, QDir::Files);
    EXPECT_EQ(written.size(), 2) << written.join(", ").toStdString();
}

TEST_F(ExportJourneyTest, TwoIdeaSpacesAsHTMLBecomeASlideshowInAChosenFolder)
{
    click(QStringLiteral("Roads"));
    click(QStringLiteral("Rivers"), Qt::ControlModifier);
    const QString site = out(QStringLiteral("Site"));
    ASSERT_TRUE(QDir().mkpath(site));
    test::AlertResponder::shared().queueChosenPath(site);
    ASSERT_TRUE(chooseShareItem(QStringLiteral("Export Idea Spaces As"), QStringLiteral("HTML...")));
    const auto& asked = lastPanel();
    EXPECT_EQ(asked.request.kind, platform::PanelKind::Open);
    EXPECT_TRUE(asked.request.accessoryView) << "the exporter's own options";
    QFile index(QDir(site).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly)) << "the slideshow's page is written";
    const QString page = QString::fromUtf8(index.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("Roads")) && page.contains(QStringLiteral("Rivers")));
    const QStringList images = QDir(QDir(site).filePath(QStringLiteral("Contents")))
                                   .entryList({"*.jpeg", "*.jpg", "*.png"}, QDir::Files);
    // Two idea spaces with an image and a thumbnail each make 4. More are allowed, as the page may
    // bring pictures of its own.
    EXPECT_GE(images.size(), 4) << "an image and a thumbnail of each: " << images.join(", ").toStdString();
}

TEST_F(ExportJourneyTest, ExportsNeedAnExportableSelection)
{
    for (const char* action :
         {"exportDocumentAsText:", "exportDocumentAsPDF:", "exportDocumentAsHTML:", "exportDocumentAsProject:"}) {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        ASSERT_TRUE(item) << action;
        // A pass of the loop ends with Roads selected, so the next action has to clear the
        // selection before its first check.
        organizer().organizerOutlineView()->deselectAll(nullptr);
        settle();
        // The item is updated before each check, so that its state reflects the present selection
        // and restriction rather than those of an earlier check.
        platform::updateMenuItem(item);
        EXPECT_FALSE(item->isEnabled()) << action << " with nothing selected";
        click(QStringLiteral("Roads"));
        platform::updateMenuItem(item);
        EXPECT_TRUE(item->isEnabled()) << action;
        // The selection stays as it was, so the restriction alone accounts for the item being
        // disabled.
        ideaSpace(QStringLiteral("Roads"))->setRestriction(tavlocore::kTXRestrictionNoExport);
        platform::updateMenuItem(item);
        EXPECT_FALSE(item->isEnabled()) << action << " of an idea space that may not be exported";
        // Lifts the restriction again; otherwise the next action would find Roads restricted and
        // fail where it should be enabled.
        ideaSpace(QStringLiteral("Roads"))->setRestrictions(0);
    }
}

TEST_F(ExportJourneyTest, OneIdeaSpaceAsAProjectProposesItsTitle)
{
    click(QStringLiteral("Roads"));
    test::AlertResponder::shared().queueChosenPath(out(QStringLiteral("Roads")));
    ASSERT_TRUE(chooseShareItem(QStringLiteral("Export Idea Space As"), QStringLiteral("Tavlo Project...")));
    const auto& asked = lastPanel();
    // A single idea space proposes its own title, while the PDF export of several proposes the
    // project's name.
    EXPECT_EQ(asked.request.nameFieldStringValue, QStringLiteral("Roads"));
    EXPECT_EQ(asked.request.allowedFileTypes, QStringList{tavlocore::TXProject::projectFileExtension()});
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "no error";

    const QString package = out(QStringLiteral("Roads.") + tavlocore::TXProject::projectFileExtension());
    // The written package is opened as a project, which shows more than the presence of a file: it
    // can be loaded and its idea spaces listed.
    const auto copy = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(package, QString(), true);
    ASSERT_TRUE(copy) << "the package is written";
    QStringList titles;
    for (const auto& asset : copy->organizerItemManager()->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0))
        titles << asset->title();
    // The list is compared as a whole, so Rivers or Ideas coming along with the selected idea
    // space would fail.
    EXPECT_EQ(titles, QStringList{"Roads"});
    // The copy is closed before the fixture goes on and its temporary folder is removed.
    copy->close();

    QMenu* share = openedFileShareMenu();
    ASSERT_TRUE(share);
    EXPECT_FALSE(menuText(share).contains(QStringLiteral("Recent Shares"))) << "a project export leaves none";
}

} // namespace tavlo::journeys
