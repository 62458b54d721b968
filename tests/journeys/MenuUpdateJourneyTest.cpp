// The user gives the project a tag set, comes back to its window and opens
// Format › Tags: the sets and tags stand there as they are named, "&" and
// all; the canvas answers the toggle that its items send, so they are enabled.
#include "CanvasJourneyFixture.h"

#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/Menus.h"
#include "project/ProjectWindowKeys.h"

#include <QMenu>

namespace tavlo::journeys {
namespace {

class MenuUpdateJourneyTest : public CanvasJourney {
protected:
    platform::MenuItem* ownItemWithTitle(const QMenu* menu, const QString& title) const
    {
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->title() == title)
                return item;
        return nullptr;
    }
};

TEST_F(MenuUpdateJourneyTest, FormatTagsListsTheProjectsTagSetsWhenTheWindowComesBack)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto project = view->project();
    ASSERT_TRUE(project);

    QMenu* format = session->mainMenu().submenuOfItemWithTag(project::kMenuFormatTag);
    ASSERT_TRUE(format);
    const int tagsIndex = platform::indexOfItemWithTag(format, project::kMenuTagsTag);
    ASSERT_GE(tagsIndex, 0);
    auto* tags = qobject_cast<platform::MenuItem*>(format->actions().at(tagsIndex));
    ASSERT_TRUE(tags && tags->submenu());

    auto research = tavlocore::TXAssetTagSet::assetTagSetWithName(QStringLiteral("R&D"));
    research->addTag(tavlocore::TXAssetTag::assetTagWithNameImage(QStringLiteral("Q&A")));
    project->addProjectTagSet(research);

    // Away to another window and back: the window becoming main fills the menu.
    QWidget elsewhere;
    activate(&elsewhere);
    activate(frontController()->window());
    settle();

    format->popup(QPoint(0, 0));
    settle();
    EXPECT_TRUE(tags->isEnabled()) << "the menu holds the project's sets";
    platform::MenuItem* set = ownItemWithTitle(tags->submenu(), QStringLiteral("R&D"));
    ASSERT_TRUE(set) << "the set keeps its \"&\"";
    EXPECT_EQ(set->text(), QStringLiteral("R&&D"));
    ASSERT_TRUE(set->submenu());
    platform::MenuItem* tag = ownItemWithTitle(set->submenu(), QStringLiteral("Q&A"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->state(), platform::ControlStateValueOff) << "the main menu's form carries no check marks";

    tags->submenu()->popup(QPoint(10, 10));
    settle();
    EXPECT_TRUE(set->isEnabled()) << "the canvas toggles tags";
    tags->submenu()->hide();
    format->hide();
    settle();
}

} // namespace
} // namespace tavlo::journeys
