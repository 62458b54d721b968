// A user works on an organizer document that links to a file: opens it,
// copies it to the desktop, mails it and embeds it from the row's context
// menu, shows it in the file manager from File › Figure Files, and mails
// the idea space as a PDF, a style and a template from the main menu and
// the Share menu. The desktop, the file manager and the mail program stand
// outside the program and are recorded.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "hvcore/Folders.h"
#include "hvcore/MailMessage.h"
#include "organizer/OrganizerController.h"
#include "platform/FileViewer.h"
#include "platform/PanelPresenter.h"
#include "project/NavigationController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Looks at the first occurrence of the flag and returns what follows it. In {"--subject", "Hello",
// "--attach", "a.pdf"}, "--attach" is at 2 and the answer is the argument at 3. A missing flag, or
// one that ends the list, gives an empty string.
QString argumentAfter(const QStringList& arguments, const char* flag)
{
    const qsizetype at = arguments.indexOf(QLatin1String(flag));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// Replaces the three ways out of the program, the mail launcher, the file viewer and the URL
// opener, with functions that only record, so the tests can check what would have been handed
// over.
class OrganizerFileCommandsJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // Adds one argument list per mail, so the size of the list is the number of mails sent.
        // The program's name is ignored, and returning true reports a successful start.
        hvcore::HVMailMessage::setLauncher([this](const QString&, const QStringList& arguments) {
            mailed.append(arguments);
            return true;
        });
        platform::setFileViewerHandler([this](const QString& path) { revealed.append(path); });
    }

    // The launcher and the viewer handler capture this fixture, so both are reset while it still
    // exists. The desktop folder is deleted with everything in it, which requires
    // hvcore::desktopFolder() to name a folder that belongs to the tests.
    void TearDown() override
    {
        platform::setFileViewerHandler({});
        hvcore::HVMailMessage::setLauncher({});
        QDir(hvcore::desktopFolder()).removeRecursively();
        JourneyFixture::TearDown();
    }

    // A project of one idea space, "Ideas", and a document "Minutes" that
    // links to a file beside the project.
    void openProjectWithLinkedMinutes()
    {
        minutesPath = folder.filePath(QStringLiteral("minutes.txt"));
        QFile file(minutesPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Present: all");
        // Closed here so that the text is on disk before the document is linked to the file.
        file.close();
        const QString location = folder.filePath(QStringLiteral("Meeting.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [this](tavlocore::TXProject& project) {
            const tavlocore::TXAssetPointer minutes = project.assetLibrary()->addAssetOfTypeWithTitle(
                tavlocore::kTXAssetTypeOrganizerDocument, QStringLiteral("Minutes"));
            // Links to the file and does not take it in, which is what makes isFileAnAlias() true
            // and the later embedding possible.
            ASSERT_TRUE(minutes->setFileAliasToURL(minutesPath));
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            // Adding the document to the library does not place it in the organizer. It gets its
            // row by being inserted under the default parent, with -1 for the end.
            ASSERT_TRUE(organizer->insertChildOrganizerAssetOfParentAssetAtIndex(
                minutes, organizer->defaultParentAsset(), -1));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        // Can only be set once the window is open, since the navigation controller is reached
        // through the project's controller. Returning true reports the URL as opened.
        controller->navigationController()->setURLOpener(project::NavigationURLOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        }));
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }

    // The library holds more than what the organizer lists, so the type is checked too: another
    // kind of asset with the same title is not returned. Null when there is no match.
    tavlocore::TXAssetPointer assetTitled(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerContentItem() && asset->title() == title)
                return asset;
        return nullptr;
    }

    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a point does not allow.
    QPoint pointOfRow(const tavlocore::TXAssetPointer& asset) const
    {
        organizer::HVTreeNode* node = asset ? organizer().organizerNodeForAsset(asset) : nullptr;
        const int row = node ? items()->rowForItem(node) : -1;
        EXPECT_GE(row, 0);
        return items()->rectOfRow(row).center();
    }

    // The row clicked, so the outline has the focus and the row is selected.
    void clickRow(const tavlocore::TXAssetPointer& asset)
    {
        // The outline is a scrolling view, so the click goes to its viewport, where the rows are
        // drawn.
        QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, pointOfRow(asset));
        items()->setFocus(Qt::MouseFocusReason);
        settle();
    }

    QMenu* rightClick(const tavlocore::TXAssetPointer& asset)
    {
        return rightClickInOutline(*items(), pointOfRow(asset), [this] { settle(); });
    }

    // Finds an entry whether it is enabled or not. Null means that the menu lacks it, which the
    // embedding test also uses to show that an entry is gone.
    static platform::MenuItem* entry(QMenu* menu, const char* title)
    {
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->title() == title)
                return item;
        return nullptr;
    }

    // Clicks the entry of the open menu; false when it is missing or off.
    bool clickEntry(QMenu* menu, const char* title)
    {
        platform::MenuItem* item = entry(menu, title);
        EXPECT_TRUE(item) << title;
        // A popup left open would catch the mouse in the steps that follow, so the menu is closed
        // before the failure is reported to the caller.
        if (!item || !item->isEnabled()) {
            menu->close();
            settle();
            return false;
        }
        // A real click in the middle of the entry, so the menu's own handling runs the command and
        // not a direct trigger().
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        settle();
        if (menu->isVisible())
            menu->close();
        return true;
    }

    QTemporaryDir folder;
    QString minutesPath;
    project::ProjectController* controller = nullptr;
    // One argument list per mail, in the order sent.
    QList<QStringList> mailed;
    QStringList revealed;
    QList<QUrl> opened;
};

TEST_F(OrganizerFileCommandsJourneyTest, ALinkedDocumentIsOpenedCopiedMailedAndEmbeddedFromItsRow)
{
    openProjectWithLinkedMinutes();
    const tavlocore::TXAssetPointer minutes = assetTitled(QStringLiteral("Minutes"));
    ASSERT_TRUE(minutes && minutes->isFileAnAlias());
    // Read while the document is still linked: this is the outside file that opening, mailing and
    // revealing must all name.
    const QString file = minutes->fileURL();

    QMenu* menu = rightClick(minutes);
    ASSERT_TRUE(menu) << "no context menu came up";
    EXPECT_EQ(organizer().selectedOrganizerAssets(), tavlocore::TXAssetList{minutes});
    ASSERT_TRUE(clickEntry(menu, "Open File with File Manager"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(file)});

    // The folder has to be there before something is copied into it; mkpath() also succeeds when
    // it already exists.
    QDir().mkpath(hvcore::desktopFolder());
    // Copied twice to meet a name that is taken: the first copy becomes "minutes.txt", and the
    // second keeps it and becomes "minutes 2.txt", with the number before the extension.
    for (int time = 0; time < 2; ++time) {
        menu = rightClick(minutes);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(clickEntry(menu, "Copy to Desktop"));
    }
    EXPECT_TRUE(QFile::exists(hvcore::desktopFolder() + QStringLiteral("/minutes.txt")));
    EXPECT_TRUE(QFile::exists(hvcore::desktopFolder() + QStringLiteral("/minutes 2.txt")));

    menu = rightClick(minutes);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(clickEntry(menu, "Mail as Attachment..."));
    ASSERT_EQ(mailed.size(), 1);
    // The linked file itself is attached, not a copy under another path.
    EXPECT_EQ(argumentAfter(mailed.first(), "--attach"), file);

    // Reveal in File Manager of File › Figure Files, while the organizer has the focus.
    clickRow(minutes);
    ASSERT_TRUE(choose(QStringLiteral("revealInFinder:")));
    // Compared as a whole list, so the file must have been revealed exactly once.
    EXPECT_EQ(revealed, QStringList{file});

    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    menu = rightClick(minutes);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(clickEntry(menu, "Embed within Project..."));
    EXPECT_FALSE(minutes->isFileAnAlias());
    // The count covers the whole test, so none of the earlier commands asked a question either.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Are you sure you want to embed the selected asset(s) within the project?"));
    menu = rightClick(minutes);
    ASSERT_TRUE(menu);
    // The entry is left out of the new menu and not merely disabled. entry() is used because
    // clickEntry() would count its absence as a failure.
    EXPECT_FALSE(entry(menu, "Embed within Project...")) << "an embedded file has no link to sever";
    menu->close();
    settle();
}

TEST_F(OrganizerFileCommandsJourneyTest, TheIdeaSpaceIsMailedAsPDFStyleAndTemplateFromTheMenus)
{
    openProjectWithLinkedMinutes();
    const tavlocore::TXAssetPointer ideas = assetTitled(QStringLiteral("Ideas"));
    ASSERT_TRUE(ideas);
    clickRow(ideas);
    // The mail commands take the selected item, so the test goes on only if "Ideas" alone is
    // selected.
    ASSERT_EQ(organizer().selectedOrganizerAssets(), tavlocore::TXAssetList{ideas});

    // File › Mail Figures As › PDF… reaches the organizer while it has the focus.
    ASSERT_TRUE(choose(QStringLiteral("mailAsPDF:")));
    // The number of mails is checked after each command, 1, 2 and then 3, so that last() below is
    // sure to be the mail of the command just chosen.
    ASSERT_EQ(mailed.size(), 1);
    EXPECT_EQ(argumentAfter(mailed.last(), "--subject"), QStringLiteral("Tavlo idea space to review: Ideas"));
    // The PDF must still exist after the command has returned, since a mail program reads its
    // attachment later.
    EXPECT_TRUE(QFile::exists(argumentAfter(mailed.last(), "--attach")));

    // File › Share › Mail Idea Space As › Style To Quenfar…
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Found by the titles of the submenu and its entry in the Share menu, not by an action name.
    platform::MenuItem* style = fileShareItem(QStringLiteral("Mail Idea Space As"), QStringLiteral("Style To Quenfar..."));
    ASSERT_TRUE(style && style->isEnabled());
    style->trigger();
    settle();
    ASSERT_EQ(mailed.size(), 2);
    EXPECT_TRUE(argumentAfter(mailed.last(), "--attach").endsWith(QStringLiteral(".tavloStyle")));
    // The recipient is the last argument and has no flag before it, so argumentAfter() cannot be
    // used for it.
    EXPECT_EQ(mailed.last().last(), QStringLiteral("feedback@quenfar.example"));

    // Organizer › Mail as Idea Space Template…, named in its alert.
    clickRow(ideas);
    // Queued before the command, as the alert is answered while it runs. The callback types the
    // template's name into the alert's field, and the first button then accepts it.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        auto* field = qobject_cast<QLineEdit*>(accessory);
                                                        ASSERT_TRUE(field);
                                                        field->setText(QStringLiteral("Meeting Board"));
                                                    });
    ASSERT_TRUE(choose(QStringLiteral("mailAsTemplate:")));
    ASSERT_EQ(mailed.size(), 3);
    EXPECT_EQ(argumentAfter(mailed.last(), "--subject"), QStringLiteral("Tavlo idea space template: Meeting Board"));
    // The typed name becomes the file's name: "Meeting Board" is attached as "Meeting
    // Board.tavlo.zip".
    EXPECT_EQ(QFileInfo(argumentAfter(mailed.last(), "--attach")).fileName(), QStringLiteral("Meeting Board.tavlo.zip"));
    // The name is the template's alone; the idea space it was made from keeps its title.
    EXPECT_EQ(ideas->title(), QStringLiteral("Ideas"));

    // Nothing selected: the organizer's mails are off.
    items()->deselectAll(nullptr);
    settle();
    // These commands have nothing to send without a selected item. The items are looked up after
    // the deselection, so their state reflects the empty selection.
    EXPECT_FALSE(menuItem(QStringLiteral("mailAsTemplate:"))->isEnabled());
    EXPECT_FALSE(menuItem(QStringLiteral("mailAsTavloProject:"))->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
