// The project window as a user works it between projects: the add button's
// modifier routes and tool tip, the toolbar's validation pass, the first
// idea space of a new project, and a project chosen in the Projects menu
// taking this window's place.
#include "JourneyFixture.h"

#include "platform/MenuItem.h"
#include "project/ProjectCenterCategory.h"
#include "platform/ToolbarItem.h"
#include "project/ContentController.h"
#include "project/ProjectToolbar.h"
#include "support/EventLoopWait.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QDeadlineTimer>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Works real project windows through the toolbar, the menus and the stored defaults, then checks
// both the controls and the projects behind them. Every test starts from two packages made in a
// temporary folder, Current with two idea spaces and Other with the contents a package gets by
// itself. Defaults and personal styles live outside that folder and outlast a test, so they are
// set before it and taken back after it. Idea spaces are mostly checked by comparing the list
// before and after a step, and a change of project by asking which controller now serves which
// file.
const QString kOptionCanAddDefaultKey = QStringLiteral("Add Button Option Can Add Default");
// File › New makes a project with a blank idea space.
const QString kNewDocumentKindKey = QStringLiteral("Add Tab Option");

class WindowToolbarJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Several tests count the open projects or take the first or last of them, so launching
        // should not add an untitled one.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().removeObjectForKey(kOptionCanAddDefaultKey);
        defaults().removeObjectForKey(tavlocore::kTXOrganizerDefaultIdeaSpaceKey);
        defaults().setIntegerForKey(1, kNewDocumentKindKey);
        current = folder.filePath(QStringLiteral("Current.tavlo"));
        other = folder.filePath(QStringLiteral("Other.tavlo"));
        // The extra drawing gives Current a second idea space, which the history test needs as a
        // place to go. It is closed inside the callback, while the project is still at hand.
        ASSERT_TRUE(makeProjectPackage(current, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            organizer->closeDrawing(
                organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Second"), nullptr, -1));
        }));
        ASSERT_TRUE(makeProjectPackage(other));
    }

    void TearDown() override
    {
        // A personal style is kept by the shared style manager and would outlive the temporary
        // folder, so it is removed by hand. The string is empty in tests that made none.
        if (!styleUUID.isEmpty())
            tavlocore::TXStyleManager::styleManager().removePersonalStyleInGroupWithUUID(
                tavlocore::kTXStyleGroupIdeaSpace, styleUUID);
        defaults().removeObjectForKey(kOptionCanAddDefaultKey);
        defaults().removeObjectForKey(tavlocore::kTXOrganizerDefaultIdeaSpaceKey);
        defaults().removeObjectForKey(kNewDocumentKindKey);
        JourneyFixture::TearDown();
    }

    // Returns null when the window does not open, and callers must check it: the fatal test
    // assertions work just in functions returning void. The window is settled at its new size
    // before it is handed back.
    project::ProjectController* open(const QString& location)
    {
        project::ProjectController* controller = openProjectWindow(location);
        if (controller) {
            controller->window()->resize(1600, 900);
            settle();
        }
        return controller;
    }

    // Finds a window by the file its project has now, so the answer changes when a window takes in
    // another project. Null means that no open project has that file.
    project::ProjectController* windowOf(const QString& location) const
    {
        for (project::ProjectDocument* document : projects())
            if (document->fileURL() == QUrl::fromLocalFile(location))
                return document->projectController();
        return nullptr;
    }

    // A personal idea-space style, as Save as Idea Space Style keeps one.
    QString makeIdeaSpaceStyle(const std::shared_ptr<tavlocore::TXBaseDrawing>& model)
    {
        // The UUID is remembered for TearDown. There is room for one, so a second call in the same
        // test would leave the first style behind.
        styleUUID = tavlocore::TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
            tavlocore::kTXStyleGroupIdeaSpace, QStringLiteral("Graph Paper"), model->currentStyle());
        return styleUUID;
    }

    static QToolButton* addButton(project::ProjectController* controller)
    {
        // The toolbar may be set up without the add item, so it is put in first and then looked up
        // again. The result is still null if the item has no widget or the widget is not a tool
        // button.
        if (!controller->toolbarItemWithIdentifier(project::kToolbarAddItem))
            controller->toolbar()->insertItemWithItemIdentifierAtIndex(project::kToolbarAddItem, 0);
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarAddItem);
        return item ? qobject_cast<QToolButton*>(controller->toolbar()->widgetForAction(item)) : nullptr;
    }

    // One entry for each line of the tip; the line about Option is at index 2. Without the item
    // the list is empty, so check the size before indexing.
    static QStringList addToolTip(project::ProjectController* controller)
    {
        platform::ToolbarItem* item = controller->toolbarItemWithIdentifier(project::kToolbarAddItem);
        return item ? item->toolTip().split(QLatin1Char('\n')) : QStringList();
    }

    static tavlocore::TXAssetList ideaSpaces(project::ProjectController* controller)
    {
        tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();
        return organizer->organizerAssetsUnderParentAsset(organizer->defaultParentAsset());
    }

    // The project's item in the Projects menu's Recent Projects, chosen
    // without a modifier key. Earlier tests may have left projects of the
    // same name there.
    bool chooseRecentProject(project::ProjectController* controller, const QString& location)
    {
        // The recent project may not be listed at once, so the menu is refreshed and searched
        // again each round until the item turns up or the time runs out.
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        while (!deadline.hasExpired()) {
            controller->refreshProjectsMenu();
            QMenu* menu = controller->filledProjectsMenu();
            // A menu that is not there yet counts as an empty one, which leads to another round
            // and not to a crash.
            for (QAction* entry : menu ? menu->actions() : QList<QAction*>())
                if (entry->text() == QStringLiteral("Recent Projects") && entry->menu())
                    for (QAction* choice : entry->menu()->actions())
                        if (auto* item = qobject_cast<platform::MenuItem*>(choice);
                            item && item->representedObject().value<project::ProjectCenterProject>().projectURL
                                        == QUrl::fromLocalFile(location)) {
                            // No key is held: the last one pressed was let go.
                            QTest::keyRelease(controller->window(), Qt::Key_Alt);
                            // The item was matched by its file and not by its text, since several
                            // can share a name. True from here on means that the item was chosen,
                            // not that the window changed its project: an alert may have been
                            // cancelled.
                            item->trigger();
                            settle();
                            advance(1.0);
                            return true;
                        }
            settle();
        }
        return false;
    }

    // Deletes its folder when the fixture is destroyed, which comes after TearDown.
    QTemporaryDir folder;
    QString current;
    QString other;
    QString styleUUID;
};

TEST_F(WindowToolbarJourneyTest, AltOnTheAddButtonAddsInTheDefaultStyleAsItsToolTipSays)
{
    launch();
    project::ProjectController* controller = open(current);
    ASSERT_TRUE(controller);
    QToolButton* add = addButton(controller);
    ASSERT_TRUE(add && add->isEnabled());
    // What the tip says with no default style and no stored setting. The order of the lines
    // matters, as the third one is read by its index below.
    const QStringList blank{"Add new Organizer item", "Shift-click for same style",
                            "Option-click for blank idea space", "Shift-Option-click for new folder"};
    controller->validateControls();
    settle();
    EXPECT_EQ(addToolTip(controller), blank);

    tavlocore::TXOrganizerItemManager* organizer = controller->project()->organizerItemManager();
    const auto model = organizer->weakDrawingWithAsset(ideaSpaces(controller).first());
    ASSERT_TRUE(model);
    const QString style = makeIdeaSpaceStyle(model);
    ASSERT_FALSE(style.isEmpty());
    // Gives this project's root section a default style. Going by the order in the method's name,
    // the two false arguments say that the UUID is not a template's and that the global default
    // stays as it is.
    organizer->setDefaultIdeaSpaceStyleTemplateUUIDForSectionAssetIsTemplateChangeGlobal(
        style, organizer->rootAsset(), false, false);

    // The default style stays in place for both cases and just the setting differs, so the second
    // shows that a default alone does not make Alt use it. Running on before off also shows the
    // tip changing back.
    const struct {
        const char* name;
        bool settingOn;
        const char* optionLine;
        bool styled;
    } cases[] = {
        {"setting on", true, "Option-click for default idea space", true},
        {"setting off", false, "Option-click for blank idea space", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().setBoolForKey(c.settingOn, kOptionCanAddDefaultKey);
        // The window's validation pass brings the tip up to date.
        controller->validateControls();
        settle();
        const QStringList tip = addToolTip(controller);
        // Stops the test before the index below could run past the end of a shorter tip.
        ASSERT_EQ(tip.size(), 4);
        EXPECT_EQ(tip.at(2), QString::fromLatin1(c.optionLine));
        // The item and its button each have a tip, and the user sees the button's, so the two must
        // agree.
        EXPECT_EQ(add->toolTip(), tip.join(QLatin1Char('\n')));

        const tavlocore::TXAssetList before = ideaSpaces(controller);
        QTest::mouseClick(add, Qt::LeftButton, Qt::AltModifier);
        // --- gallery window ---
        // Alt is let go: File › New of a later journey reads the keys held.
        QTest::keyRelease(add->window()->windowHandle(), Qt::Key_Alt);
        // --- end of gallery window ---
        settle();
        tavlocore::TXAssetList added = ideaSpaces(controller);
        // Taking away the earlier idea spaces leaves the new one wherever it was inserted. In the
        // first case two become three and one is left; in the second three become four and again
        // one is left.
        for (const tavlocore::TXAssetPointer& asset : before)
            added.removeAll(asset);
        ASSERT_EQ(added.size(), 1) << "Alt adds one idea space and opens no popover";
        const auto drawing = organizer->weakDrawingWithAsset(added.first());
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->styleUUID(), c.styled ? style : QString());
    }
}

TEST_F(WindowToolbarJourneyTest, TheValidationPassRefreshesTheInspectorBarsHistoryButtons)
{
    launch();
    project::ProjectController* controller = open(current);
    ASSERT_TRUE(controller);
    QWidget* bar = controller->inspectorController()->view();
    auto* back = bar->findChild<QWidget*>(QStringLiteral("navigatorBack"));
    ASSERT_TRUE(back);
    // Run once before the first check, so that the button's state comes from a validation pass and
    // not from how the bar was built.
    controller->validateControls();
    settle();
    EXPECT_FALSE(back->isEnabled()) << "nowhere to go back to yet";

    const tavlocore::TXAssetList items = ideaSpaces(controller);
    ASSERT_EQ(items.size(), 2);
    const tavlocore::TXAssetPointer shown = controller->contentController()->primarySubContentAsset();
    // Picks whichever of the two is not shown, so the test does not depend on which one the
    // project opens with.
    const tavlocore::TXAssetPointer next = items.first() == shown ? items.last() : items.first();
    ASSERT_TRUE(controller->gotoJumpTarget(tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        QUrl::fromLocalFile(current), next->uuid(), QString())));
    // The jump gave Back somewhere to return to; the pass is run by hand so that the button found
    // earlier is brought up to date before it is checked.
    controller->validateControls();
    settle();
    EXPECT_EQ(controller->contentController()->primarySubContentAsset(), next);
    EXPECT_TRUE(back->isEnabled()) << "the bar's Back follows the history";
}

TEST_F(WindowToolbarJourneyTest, ANewProjectsFirstIdeaSpaceTakesTheDefaultTemplateOrStyle)
{
    launch();
    // The templates project is available after launch and is opened by the program, not by this
    // test.
    auto templates = documents().personalIdeaSpaceTemplatesProject();
    ASSERT_TRUE(templates) << "the personal templates are open";
    tavlocore::TXOrganizerItemManager* library = templates->organizerItemManager();
    const auto weekly = library->createDrawingWithTitleParentAtIndex(QStringLiteral("Weekly Plan"), nullptr, -1);
    ASSERT_TRUE(weekly);
    // The UUID and the style are both taken from the drawing before it is closed below. The same
    // drawing serves as the template in one case and as the source of the style in another.
    const QString templateUUID = weekly->assetUUID();
    const QString style = makeIdeaSpaceStyle(weekly);
    library->closeDrawing(weekly);
    ASSERT_FALSE(style.isEmpty());

    // A style changes the look but keeps the title Untitled, while a template brings its own title
    // and is recorded by its UUID with no style. A template that cannot be found gives the same
    // result as no default at all.
    const struct {
        const char* name;
        QString uuid;
        bool isTemplate;
        const char* title;
        QString styleUUID;
        QString templateUUID;
    } cases[] = {
        {"no default", QString(), false, "Untitled", QString(), QString()},
        {"a default style", style, false, "Untitled", style, QString()},
        {"a default template", templateUUID, true, "Weekly Plan", QString(), templateUUID},
        {"a template that is gone", QStringLiteral("0F6A1D0C-1111-4222-8333-444455556666"), true, "Untitled",
         QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No default means that the key is absent, not that it holds an empty UUID. Otherwise one
        // map holds the UUID together with the flag that tells a template from a style.
        if (c.uuid.isEmpty())
            defaults().removeObjectForKey(tavlocore::kTXOrganizerDefaultIdeaSpaceKey);
        else
            defaults().setObjectForKey(QVariantMap{{"UUID", c.uuid}, {"Is Template", c.isTemplate}},
                                       tavlocore::kTXOrganizerDefaultIdeaSpaceKey);
        // The projects made in earlier rounds stay open, so the count is compared with the one
        // just before, and the newest project is taken from the end of the list.
        const qsizetype before = projects().size();
        ASSERT_TRUE(choose(QStringLiteral("newDocument:")));
        ASSERT_EQ(projects().size(), before + 1);
        project::ProjectController* controller = projects().last()->projectController();
        ASSERT_TRUE(controller);
        const tavlocore::TXAssetList items = ideaSpaces(controller);
        ASSERT_EQ(items.size(), 1) << "one first idea space";
        EXPECT_EQ(items.first()->title(), QString::fromLatin1(c.title));
        const auto drawing = controller->project()->organizerItemManager()->weakDrawingWithAsset(items.first());
        ASSERT_TRUE(drawing);
        EXPECT_EQ(drawing->styleUUID(), c.styleUUID);
        EXPECT_EQ(drawing->templateAssetUUID(), c.templateUUID);
        // Applying the default style or template is part of making the project and must not count
        // as an edit.
        EXPECT_FALSE(projects().last()->hasUnautosavedChanges()) << "the new project starts clean";
    }
}

TEST_F(WindowToolbarJourneyTest, AProjectChosenInTheProjectsMenuTakesThisWindowsPlace)
{
    launch();
    // Opened and closed again so that it is listed under Recent Projects, from where it is chosen
    // below.
    project::ProjectController* away = open(other);
    ASSERT_TRUE(away);
    away->close();
    settle();
    project::ProjectController* home = open(current);
    ASSERT_TRUE(home);
    // A QPointer turns null when its widget is destroyed, so the checks below can tell a window
    // that was kept from one that was closed and replaced.
    QPointer<QWidget> window = home->window();
    // An edit not saved yet.
    const qsizetype itemsBefore = ideaSpaces(home).size();
    ASSERT_TRUE(choose(QStringLiteral("addIdeaSpace:")));
    ASSERT_EQ(ideaSpaces(home).size(), itemsBefore + 1);
    // Makes sure there is something to save, or the later look at the file would prove nothing.
    // Just one project is open here, so the first is this one.
    ASSERT_TRUE(projects().first()->isDocumentEdited());

    ASSERT_TRUE(chooseRecentProject(home, other));
    // Waits for both halves of the change, as one project may be there before the other has gone.
    ASSERT_TRUE(test::runEventLoopUntil([&] { return windowOf(other) && !windowOf(current); }))
        << "the current project closed, the other opened";
    EXPECT_EQ(projects().size(), 1);
    // The controller is the same object as before and now serves the other project, which is why
    // home can still be used below.
    EXPECT_EQ(windowOf(other), home) << "in this window";
    EXPECT_EQ(home->window(), window.data());
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(home->project()->location(), other);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Other"))) << window->windowTitle().toStdString();
    ASSERT_TRUE(home->contentController()->primarySubContentAsset());
    EXPECT_EQ(home->contentController()->primarySubContentAsset()->title(), QStringLiteral("Ideas"));
    // A project that already has a file is saved without a question, unlike the untitled one in
    // the next test.
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());

    // The first project kept its change.
    tavlocore::TXError error;
    // Opened read-only from the disk, apart from any window, so the count below is of what was
    // really saved: Current's two idea spaces and the added one make three.
    auto saved = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(current, QString(), true, &error);
    ASSERT_TRUE(saved) << error.localizedDescription.toStdString();
    tavlocore::TXOrganizerItemManager* organizer = saved->organizerItemManager();
    EXPECT_EQ(organizer->organizerAssetsUnderParentAsset(organizer->defaultParentAsset()).size(), itemsBefore + 1);
    saved->close();

    // The window goes on working with the other project.
    activate(home->window());
    const qsizetype otherItems = ideaSpaces(home).size();
    // The command has to reach the project that came in, so the count is read through home, which
    // now leads to Other.
    ASSERT_TRUE(choose(QStringLiteral("addIdeaSpace:")));
    EXPECT_EQ(ideaSpaces(home).size(), otherItems + 1);
}

TEST_F(WindowToolbarJourneyTest, AnUntitledProjectIsAskedAboutBeforeTheWindowChangesProject)
{
    launch();
    project::ProjectController* away = open(other);
    ASSERT_TRUE(away);
    away->close();
    settle();
    ASSERT_TRUE(choose(QStringLiteral("newDocument:")));
    project::ProjectController* home = frontController();
    // The question depends on the project being untitled, that is, on its having no file chosen by
    // the user yet.
    ASSERT_TRUE(home && home->projectDocument()->isUntitled());
    activate(home->window());

    // Cancel keeps the untitled project in the window.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    // The answer is queued beforehand because the alert comes up while the choice is being carried
    // out. The helper returns true even though the answer is Cancel.
    ASSERT_TRUE(chooseRecentProject(home, other));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Do you want to save changes to this untitled project before closing?"));
    EXPECT_TRUE(home->projectDocument()->isUntitled());
    // Null here means that the other project was not opened in a second window either.
    EXPECT_FALSE(windowOf(other));

    // Save keeps it where untitled projects are kept, and the other comes in.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(chooseRecentProject(home, other));
    EXPECT_EQ(windowOf(other), home);
    // The untitled project was saved and closed, not left open beside the one that took its
    // window.
    EXPECT_EQ(projects().size(), 1);
}

} // namespace
} // namespace tavlo::journeys
