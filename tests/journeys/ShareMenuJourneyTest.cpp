// The Share menu as a user reaches it: File › Share and the toolbar's Share
// button, rebuilt from what is selected, with the recent shares, the custom
// link actions and the share picker.
#include "JourneyFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/lists/HVOutlineView.h"
#include "hvcore/Folders.h"
#include "organizer/OrganizerController.h"
#include "platform/MailComposer.h"
#include "platform/ToolbarItem.h"
#include "platform/UndoManager.h"
#include "project/NavigationController.h"
#include "project/ProjectToolbar.h"
#include "project/SharePickerDialog.h"
#include "project/SharingInfo.h"
#include "support/EventLoopWait.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// The menu as text: one line per item, submenus indented, section headers
// in "==", separators as "--", disabled items marked "(off)".
QString tree(QMenu* menu, int depth = 0)
{
    // Titles and enabled states are worked out on demand, so the menu is updated before anything
    // is read. The recursion does the same for each submenu.
    platform::updateMenu(menu);
    QString text;
    const QString indent(depth * 2, QLatin1Char(' '));
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            // Qt represents a section header as a separator with a text, so both cases arrive
            // here: "Recent Shares" becomes "== Recent Shares ==", and an empty text becomes "--".
            text += indent + (action->text().isEmpty() ? QStringLiteral("--") : "== " + action->text() + " ==") + '\n';
            continue;
        }
        auto* item = qobject_cast<platform::MenuItem*>(action);
        // An action that is no MenuItem falls back to its plain text.
        const QString title = item ? item->title() : action->text();
        // A disabled "HTML..." one level down gives "  HTML... (off)" with two spaces in front.
        // The expected blocks are compared letter by letter, so a change to this format has to be
        // made in them as well.
        text += indent + title + (action->isEnabled() ? QString() : QStringLiteral(" (off)")) + '\n';
        if (action->menu())
            text += tree(action->menu(), depth + 1);
    }
    return text;
}

// The project block of a window with nothing selected.
const char* const kProjectBlock = "== Share Your Project ==\n"
                                  "Export Project As\n"
                                  "  Plain Text... (off)\n"
                                  "  Rich Text... (off)\n"
                                  "  Markdown... (off)\n"
                                  "  --\n"
                                  "  HTML... (off)\n"
                                  "  Image... (off)\n"
                                  "  PDF... (off)\n"
                                  "Mail Project As\n"
                                  "  Tavlo Project...\n"
                                  "  PDF...\n"
                                  "  --\n"
                                  "  Project Statistics...\n"
                                  "Print Project...\n"
                                  "Begin Presentation (off)\n"
                                  "Begin Presentation in Window (off)\n";

// The same with exportable idea spaces selected: every export is on.
const char* const kProjectBlockWithExports = "== Share Your Project ==\n"
                                             "Export Project As\n"
                                             "  Plain Text...\n"
                                             "  Rich Text...\n"
                                             "  Markdown...\n"
                                             "  --\n"
                                             "  HTML...\n"
                                             "  Image...\n"
                                             "  PDF...\n"
                                             "Mail Project As\n"
                                             "  Tavlo Project...\n"
                                             "  PDF...\n"
                                             "  --\n"
                                             "  Project Statistics...\n"
                                             "Print Project...\n"
                                             "Begin Presentation (off)\n"
                                             "Begin Presentation in Window (off)\n";

// Opens a project package in the running application and compares the Share menu, turned into
// text, with what the selection should give. A test calls open() first; until then there is no
// controller, and the other helpers work through it. Links are caught in a list and not opened,
// and mail can be sent to a script.
class ShareMenuJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // QTemporaryDir can fail to create its folder, and everything below writes into it.
        ASSERT_TRUE(folder.isValid());
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("Support")));
        // Has to be set before open() launches the application. The package should be the only
        // project, since the front controller is taken to be its window.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }
    void TearDown() override
    {
        JourneyFixture::TearDown();
        // Both process-wide settings are put back here. They would otherwise reach into the next
        // test and point to a folder that is deleted along with this test object.
        hvcore::setApplicationSupportFolderOverride(QString());
        platform::setMailProgram(QString());
    }

    // The adjust function gets the project while the package is being made, so its changes are
    // already in the file the application opens. Left out, the package stays as the helper makes
    // it.
    void open(const QString& name, const std::function<void(tavlocore::TXProject&)>& adjust = {})
    {
        const QString location = folder.filePath(name);
        ASSERT_TRUE(makeProjectPackage(location, adjust));
        launch();
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
            });
        // The window comes up through the event loop; only then is there a front controller to
        // fetch.
        settle();
        controller = frontController();
        ASSERT_TRUE(controller);
        activate(controller->window());
        // Replaces the opener for this window, so that a custom link ends up in the list and
        // starts no browser. Returning true reports the link as opened.
        controller->navigationController()->setURLOpener(project::NavigationURLOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        }));
    }

    // File › Share as it opens.
    QMenu* fileShareMenu()
    {
        // Found by its tag, not its title, so the wording of the menu does not matter.
        platform::MenuItem* share = menuItemWhere([](const platform::MenuItem& item) { return item.tag() == 149; });
        // An EXPECT with a null return, because an ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(share && share->submenu());
        return share ? share->submenu() : nullptr;
    }

    QString fileShareTree()
    {
        QMenu* menu = fileShareMenu();
        if (!menu)
            return {};
        // The menu is rebuilt on this signal. Emitting it does what opening the menu would do,
        // without putting a popup on the screen.
        emit menu->aboutToShow();
        return tree(menu);
    }

    // An open project may have idea spaces selected, and these add their own block to the menu.
    // Tests that expect only the project block call this first.
    void selectNothingInTheOrganizer()
    {
        controller->organizer()->organizerOutlineView()->deselectAll(nullptr);
        settle();
    }

    // Returns the first asset with exactly this title, or null. Titles need not be unique, so
    // tests should give theirs distinct ones.
    tavlocore::TXAssetPointer assetTitled(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->title() == title)
                return asset;
        return nullptr;
    }

    // Searches depth first in menu order, looking at an item before its submenu, and the first
    // match wins. The title must match in full, dots included. A recent share at the top is
    // therefore found before an item of the same title further down.
    static platform::MenuItem* titled(QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (item && item->title() == title)
                return item;
            if (action->menu())
                if (platform::MenuItem* inner = titled(action->menu(), title))
                    return inner;
        }
        return nullptr;
    }

    // Removed with the test object, after TearDown, so the closing application still finds its
    // files.
    QTemporaryDir folder;
    // Set by open() and not owned here.
    project::ProjectController* controller = nullptr;
    // The links in the order in which they were handed to the opener.
    QList<QUrl> opened;
};

TEST_F(ShareMenuJourneyTest, OneSectionAndNoSelectionGiveOnlyTheProjectBlock)
{
    open(QStringLiteral("Plans.tavlo"));
    selectNothingInTheOrganizer();
    // The whole text is compared, so an extra separator or an additional block fails too. As
    // std::string, GoogleTest can print the difference.
    EXPECT_EQ(fileShareTree().toStdString(), std::string(kProjectBlock));
}

TEST_F(ShareMenuJourneyTest, TheToolbarsShareButtonPopsUpTheSameMenu)
{
    open(QStringLiteral("Plans.tavlo"));
    selectNothingInTheOrganizer();
    platform::ToolbarItem* button = controller->toolbarItemWithIdentifier(project::kToolbarShareItem);
    ASSERT_TRUE(button);
    // The toolbar item is an action and cannot be clicked. The widget the toolbar made for it can.
    QWidget* view = controller->toolbar()->widgetForAction(button);
    ASSERT_TRUE(view);
    QTest::mouseClick(view, Qt::LeftButton);
    settle();
    QMenu* menu = controller->shareMenu();
    ASSERT_TRUE(menu);
    // The click itself opens the menu here, so no signal is emitted by hand and the popup is
    // really visible.
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->font().pointSize(), 12);
    EXPECT_EQ(tree(menu).toStdString(), std::string(kProjectBlock));
    // An open popup holds on to mouse and keyboard input, so it is closed before the test ends.
    menu->close();
}

TEST_F(ShareMenuJourneyTest, AFolderOfThreeIdeaSpacesSharesThemTogether)
{
    open(QStringLiteral("Trip.tavlo"), [](tavlocore::TXProject& project) {
        tavlocore::TXOrganizerItemManager* items = project.organizerItemManager();
        // Only this folder gets selected later. The three idea spaces inside it are what turn the
        // project exports on and make the titles plural.
        const tavlocore::TXAssetPointer days = items->createFolderWithTitleParentAtIndex(QStringLiteral("Days"), nullptr, -1);
        for (const char* title : {"Monday", "Tuesday", "Wednesday"})
            items->closeDrawing(items->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), days, -1));
    });
    ASSERT_TRUE(controller->selectOrganizerAssetWithUUID(assetTitled(QStringLiteral("Days"))->uuid()));
    settle();
    const QString menu = fileShareTree();
    // The beginning and the end are checked separately, which leaves open whatever may stand
    // between the two blocks.
    EXPECT_TRUE(menu.startsWith(QString::fromLatin1(kProjectBlockWithExports))) << menu.toStdString();
    EXPECT_TRUE(menu.endsWith(QStringLiteral("--\n"
                                             "== Share Selected Idea Spaces ==\n"
                                             "Export Idea Spaces As\n"
                                             "  Plain Text...\n"
                                             "  Rich Text...\n"
                                             "  Markdown...\n"
                                             "  --\n"
                                             "  HTML...\n"
                                             "  Image...\n"
                                             "  PDF...\n"
                                             "  --\n"
                                             "  Tavlo Project...\n"
                                             "Mail Idea Spaces As\n"
                                             "  Tavlo Project...\n"
                                             "  PDF...\n"
                                             "Print Idea Spaces...\n")))
        << menu.toStdString();
}

TEST_F(ShareMenuJourneyTest, OneIdeaSpaceOfOneIsTheIdeaSpace)
{
    open(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(controller->selectOrganizerAssetWithUUID(assetTitled(QStringLiteral("Ideas"))->uuid()));
    settle();
    const QString menu = fileShareTree();
    // With one idea space the title is singular and drops the word "Selected", unlike the block
    // for the folder of three.
    EXPECT_TRUE(menu.contains(QStringLiteral("== Share Idea Space ==\n"))) << menu.toStdString();
    // The style and template mails come with one idea space, which the
    // organizer mails.
    EXPECT_TRUE(menu.contains(QStringLiteral("  Style To Quenfar...\n"))) << menu.toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("  Template To Quenfar...\n"))) << menu.toStdString();
}

TEST_F(ShareMenuJourneyTest, RecentSharesShowOnceAtTheTopAndForeignCommandsStayDisabled)
{
    open(QStringLiteral("Plans.tavlo"));
    selectNothingInTheOrganizer();
    // Builds an entry with the three values a recent share is made of: its title, its action and
    // its target.
    const auto entry = [](const char* title, const char* selector) {
        return QVariantMap{{project::kRecentShareTitleKey, QString::fromLatin1(title)},
                           {project::kRecentShareSelectorKey, QString::fromLatin1(selector)},
                           {project::kRecentShareTargetKey, project::kRecentShareProjectTarget}};
    };
    // The first entry is remembered again at the end. The list goes from Begin Presentation, to
    // Hide the Shelf before Begin Presentation, to Begin Presentation before Hide the Shelf: a
    // repeated share moves to the front and is not added twice.
    controller->rememberLastSharingInfo(entry("Begin Presentation", "showPresentation:"));
    controller->rememberLastSharingInfo(entry("Hide the Shelf", "toggleShelf:"));
    controller->rememberLastSharingInfo(entry("Begin Presentation", "showPresentation:"));
    // Both entries are off for different reasons: the presentation is off in the project block as
    // well, while the shelf command is shown but cannot be run from here.
    EXPECT_EQ(fileShareTree().toStdString(), std::string("== Recent Shares ==\n"
                                                         "Begin Presentation (off)\n"
                                                         "Hide the Shelf (off)\n"
                                                         "--\n")
                                                 + kProjectBlock);
    // The file holds what the menu shows.
    EXPECT_EQ(project::recentSharesOf(project::readSharingInfoFile(project::ProjectController::sharingInfoPath()).info)
                  .size(),
              2);
}

TEST_F(ShareMenuJourneyTest, AProjectCustomLinkOpensWithItsValuesEncoded)
{
    // The project's title comes from the file name. Its ampersand would split a query if it went
    // into the link unencoded: "t=a&b" reads as t = "a" and a second parameter "b".
    open(QStringLiteral("a&b.tavlo"));
    QVariantMap info;
    // Post is a proper web link with the title as a parameter. The link of Anywhere consists of
    // the title alone, so what it yields is no web address.
    info.insert(project::kSharingCustomKey,
                QVariantList{QVariantMap{{"title", "Post"}, {"types", QStringList{"project", "figure"}},
                                         {"link", "https://example.com/share?t={{ProjectTitle}}"}},
                             QVariantMap{{"title", "Anywhere"}, {"types", QStringList{"project"}},
                                         {"link", "{{ProjectTitle}}"}}});
    // Written after open(), when the application is already running. The default set next makes
    // the menu read the file again when it opens.
    ASSERT_TRUE(project::writeSharingInfoFile(project::ProjectController::sharingInfoPath(), info));
    defaults().setBoolForKey(true, QStringLiteral("Custom Sharing Reload Always"));
    QMenu* menu = fileShareMenu();
    ASSERT_TRUE(menu);
    emit menu->aboutToShow();
    const QString shown = tree(menu);
    // The file lists Post before Anywhere and the menu shows them the other way round, so its
    // order is not that of the file.
    EXPECT_TRUE(shown.contains(QStringLiteral("Custom Project Actions\n  Anywhere\n  Post\n"))) << shown.toStdString();
    platform::MenuItem* post = titled(menu, QStringLiteral("Post"));
    ASSERT_TRUE(post && post->isEnabled());
    post->trigger();
    settle();
    ASSERT_EQ(opened.size(), 1);
    // Only the value is encoded, "a&b" to "a%26b"; the link's own "?" and "=" stay as they are.
    EXPECT_EQ(opened.first().toString(QUrl::FullyEncoded), QStringLiteral("https://example.com/share?t=a%26b"));
    emit menu->aboutToShow();
    // Called for its effect, not its text: it updates the menu and each submenu after the rebuild,
    // before the item is triggered.
    tree(menu);
    titled(menu, QStringLiteral("Anywhere"))->trigger();
    settle();
    // Still the one link from Post. Triggering Anywhere must not hand anything to the opener.
    EXPECT_EQ(opened.size(), 1);
    defaults().removeObjectForKey(QStringLiteral("Custom Sharing Reload Always"));
}

TEST_F(ShareMenuJourneyTest, SelectedFiguresGoToTheSharePicker)
{
    open(QStringLiteral("Plans.tavlo"));
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    auto figure = tavlocore::TXTextFigure::create();
    // Building the figure is preparation and should leave nothing to undo. The enabling call below
    // has to match this one, or the canvas would stay without undo.
    view->undoManager()->disableUndoRegistration();
    figure->setupWithDefaultStyle();
    figure->setBounds(QRectF(100, 100, 160, 40));
    figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Pack the tent")));
    view->activeLayer()->addFigure(figure);
    view->undoManager()->enableUndoRegistration();
    view->addFigureAsOnlySelection(figure);
    settle();
    ASSERT_EQ(view->selectedFigures().size(), 1u);

    const QString menu = fileShareTree();
    EXPECT_TRUE(menu.contains(QStringLiteral("== Share Selected Figure ==\n"))) << menu.toStdString();
    EXPECT_TRUE(menu.endsWith(QStringLiteral("Share As Text Via Share Sheet\nShare As Image Via Share Sheet\n")))
        << menu.toStdString();

    // No signal is emitted this time: the menu is still the one that fileShareTree() has just
    // rebuilt for this selection.
    platform::MenuItem* viaSheet = titled(fileShareMenu(), QStringLiteral("Share As Text Via Share Sheet"));
    ASSERT_TRUE(viaSheet && viaSheet->isEnabled());
    viaSheet->trigger();
    settle();
    // The picker is a child of the project window and does not block, so the test goes on while it
    // is open.
    auto* picker = controller->window()->findChild<project::SharePickerDialog*>();
    ASSERT_TRUE(picker);
    // The calls to choose() below go by position, 0 for Email and 1 for Copy, and rest on this
    // order. Only the first three are compared, so more choices may follow.
    EXPECT_EQ(picker->choiceTitles().mid(0, 3), (QStringList{"Email", "Copy", "Save…"}));

    // Mail counts only when xdg-email exited 0.
    const QString script = folder.filePath(QStringLiteral("xdg-email"));
    const QString record = folder.filePath(QStringLiteral("mail arguments"));
    const auto writeScript = [&](int code) {
        // WriteOnly truncates the file, so the second call replaces the failing script completely.
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes each argument on a line of its own and exits with the given code.
        // arg() fills only the numbered places, %1 with the record's path and %2 with the code,
        // and leaves printf's %s alone. The path contains a space, hence the quotes around it.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(record).arg(code).toUtf8());
        file.close();
        // A newly written file is not executable, and without this bit the script could not be
        // started.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    platform::setMailProgram(script);
    // The spy is connected before the first choice, so no signal can be lost between choosing and
    // waiting.
    QSignalSpy finished(picker, &project::SharePickerDialog::shareFinished);
    writeScript(1);
    picker->choose(0);
    ASSERT_TRUE(finished.wait(test::kPatientWaitMilliseconds));
    // takeFirst() also removes the entry, so the second round reads its own signal and not this
    // one again.
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    // After a failure the picker stays open with a message, which is why the same picker can be
    // used for the second attempt.
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(picker->statusText().isEmpty());
    writeScript(0);
    picker->choose(0);
    ASSERT_TRUE(finished.wait(test::kPatientWaitMilliseconds));
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    QFile arguments(record);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The script overwrites its record at each run, so this is the successful one. The text
    // follows "--body" on the next line, which means it was passed as one separate argument.
    EXPECT_TRUE(arguments.readAll().contains("--body\nPack the tent\n"));

    // Copy puts the text on the clipboard.
    settle();
    // The picker had the focus, so the project window is made active again before its menu item is
    // looked at.
    activate(controller->window());
    platform::MenuItem* again = titled(fileShareMenu(), QStringLiteral("Share As Text Via Share Sheet"));
    ASSERT_TRUE(again && again->isEnabled());
    again->trigger();
    settle();
    // Looked up again, because the second share brings up its own picker and the earlier pointer
    // should not be used any longer.
    picker = controller->window()->findChild<project::SharePickerDialog*>();
    ASSERT_TRUE(picker);
    picker->choose(1);
    // Read directly after the choice: unlike mail, copying has no program to wait for.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Pack the tent"));
}

} // namespace
} // namespace tavlo::journeys
