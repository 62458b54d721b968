// Going back and forward through what a window showed, and following links
// into another project.
#include "JourneyFixture.h"

#include "platform/ToolbarItem.h"
#include "project/ProjectToolbar.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Each test writes its packages into the temporary folder before launch() and then opens them by
// path. Windows are found by the file they show, and items by the UUIDs noted when the packages
// were made.
class NavigationJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before its preferences are used. The preference is
        // switched off ahead of launch(), so that no untitled project gets between the test and
        // the packages it opens.
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // A package whose idea spaces carry these titles after "Ideas"; answers
    // their identifiers by title.
    QHash<QString, QString> makePackage(const QString& location, const QStringList& titles)
    {
        // Titles must differ within one call: a second "Rome" would replace the first one's
        // identifier in the hash.
        QHash<QString, QString> identifiers;
        // An EXPECT is used because the function returns a value, and a failing ASSERT can only
        // leave a function that returns nothing.
        EXPECT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const QString& title : titles) {
                auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
                identifiers.insert(title, drawing->assetUUID());
                organizer->closeDrawing(drawing);
            }
        }));
        return identifiers;
    }

    // Gives an empty string both without a window and with nothing shown. Two such answers compare
    // equal, so the tests check that a window or an item is there before relying on a comparison.
    static QString shownIn(project::ProjectController* controller)
    {
        const auto asset = controller ? controller->contentController()->primarySubContentAsset() : nullptr;
        return asset ? asset->uuid() : QString();
    }

    // Goes from the UUID to the asset, its organizer node and its row, with -1 when a step finds
    // nothing. The ASSERT then leaves only this helper; the test itself runs on to its next check.
    void click(project::ProjectController* controller, const QString& uuid)
    {
        organizer::OrganizerController* organizer = controller->organizer();
        const auto asset = controller->project()->assetLibrary()->assetWithUUID(uuid);
        organizer::HVTreeNode* node = asset ? organizer->organizerNodeForAsset(asset) : nullptr;
        const int row = node ? organizer->organizerOutlineView()->rowForItem(node) : -1;
        ASSERT_GE(row, 0);
        controls::HVOutlineView* items = organizer->organizerOutlineView();
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->rectOfRow(row).center());
        // Waits out the double-click interval, so that two calls in a row count as two single
        // clicks. An interval of 400 ms gives 0.4 + 0.1 = 0.5 seconds.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    // Go › Back or Forward as the menu offers it.
    bool go(const char* action)
    {
        return choose(QString::fromLatin1(action));
    }

    // The file URLs must match exactly, so pass the same path the project was opened with. The
    // answer is null when no open project has that file.
    project::ProjectController* windowOf(const QString& location) const
    {
        for (project::ProjectDocument* document : projects())
            if (document->fileURL() == QUrl::fromLocalFile(location))
                return document->projectController();
        return nullptr;
    }

    // The directory is deleted along with this member, so the packages last for the whole test and
    // are gone after it.
    QTemporaryDir folder;
};

// The history grows to first, Rome, Oslo. Two steps back lead to Rome and then first, and two
// forward to Rome and Oslo, the former by toolbar button and the latter by menu. At either end the
// action has to be refused.
TEST_F(NavigationJourneyTest, BackAndForwardRetraceTheItemsShown)
{
    const QString location = folder.filePath(QStringLiteral("Trips.tavlo"));
    const auto ids = makePackage(location, {QStringLiteral("Rome"), QStringLiteral("Oslo")});
    launch();
    ASSERT_TRUE(openProject(location));
    project::ProjectController* controller = frontController();
    const QString first = shownIn(controller);
    // An empty identifier here would let the later comparison with the first item succeed with
    // nothing shown.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(go("goBackwardInHistory:")) << "nothing to go back to";

    click(controller, ids.value(QStringLiteral("Rome")));
    click(controller, ids.value(QStringLiteral("Oslo")));
    ASSERT_EQ(shownIn(controller), ids.value(QStringLiteral("Oslo")));
    EXPECT_FALSE(go("goForwardInHistory:"));

    ASSERT_TRUE(go("goBackwardInHistory:"));
    EXPECT_EQ(shownIn(controller), ids.value(QStringLiteral("Rome")));
    // Going back must move the selection in the organizer too, not just the content beside it.
    EXPECT_EQ(controller->organizer()->currentlySelectedOrganizerAsset()->uuid(), ids.value(QStringLiteral("Rome")))
        << "the organizer follows";
    ASSERT_TRUE(go("goBackwardInHistory:"));
    EXPECT_EQ(shownIn(controller), first);
    EXPECT_FALSE(go("goBackwardInHistory:"));

    // The toolbar's buttons offer what the menu does.
    platform::ToolbarItem* back = controller->toolbarItemWithIdentifier(project::kToolbarBackwardItem);
    // At this point the first item is shown with Rome and Oslo ahead of it, so only the forward
    // button may be enabled.
    platform::ToolbarItem* forward = controller->toolbarItemWithIdentifier(project::kToolbarForwardItem);
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(back->validate());
    EXPECT_TRUE(forward->validate());
    QWidget* forwardButton = controller->toolbar()->widgetForAction(forward);
    ASSERT_TRUE(forwardButton);
    QTest::mouseClick(forwardButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(shownIn(controller), ids.value(QStringLiteral("Rome")));
    EXPECT_TRUE(back->validate());

    ASSERT_TRUE(go("goForwardInHistory:"));
    EXPECT_EQ(shownIn(controller), ids.value(QStringLiteral("Oslo")));
    EXPECT_FALSE(go("goForwardInHistory:"));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

// The same project is reached in three ways: by a link while it is closed, by a jump from a window
// that gives up its own project for it, and by a jump while it is already open.
TEST_F(NavigationJourneyTest, JumpsIntoAnotherProjectShowTheItemInThatProjectsWindow)
{
    const QString here = folder.filePath(QStringLiteral("Here.tavlo"));
    const QString there = folder.filePath(QStringLiteral("There.tavlo"));
    makePackage(here, {});
    const auto ids = makePackage(there, {QStringLiteral("Map"), QStringLiteral("Tickets")});
    launch();
    ASSERT_TRUE(openProject(here));
    project::ProjectController* home = windowOf(here);
    ASSERT_TRUE(home);
    // Kept for comparison, to show later that this window has really left its first item.
    const QString homeItem = shownIn(home);

    // A tavlo: link handed to the program opens the other project at the item.
    const auto map = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        QUrl::fromLocalFile(there), ids.value(QStringLiteral("Map")), QString());
    // The target names an item and leaves the figure empty, so the link leads to the idea space as
    // a whole.
    delegate().applicationOpenURLs({map.encodedAsHyperlinkURL()});
    settle();
    advance(1.0);
    project::ProjectController* away = windowOf(there);
    ASSERT_TRUE(away) << "the other project did not open";
    EXPECT_EQ(shownIn(away), ids.value(QStringLiteral("Map")));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());

    // Closed again, the other project reopens in this window for a jump
    // target this window follows, in place of its own project.
    away->close();
    settle();
    // The closed window's controller may be gone by now, so away must not be used again until it
    // has been looked up anew below.
    ASSERT_FALSE(windowOf(there));
    activate(home->window());
    const auto tickets = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        QUrl::fromLocalFile(there), ids.value(QStringLiteral("Tickets")), QString());
    home->openJumpTarget(tickets);
    settle();
    advance(1.0);
    away = windowOf(there);
    ASSERT_TRUE(away) << "the other project did not open";
    EXPECT_EQ(shownIn(away), ids.value(QStringLiteral("Tickets")));
    EXPECT_TRUE(away->window()->isVisible());
    // The jump reuses the window: home is the same controller as before but now shows the other
    // project, which is why no window is left for the first one.
    EXPECT_EQ(away, home);
    EXPECT_FALSE(windowOf(here));
    EXPECT_NE(shownIn(home), homeItem);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());

    // Open already, the other project's window goes to the next item.
    home->openJumpTarget(map);
    settle();
    EXPECT_EQ(windowOf(there), away);
    EXPECT_EQ(shownIn(away), ids.value(QStringLiteral("Map")));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
