// A user selects two file figures, presses the meta key, types a tag and
// ends it with Tab: both figures and their files carry it, as one step that
// Edit › Undo takes back. The figure's context menu opens the popover too,
// where the tag is taken out again with Backspace.
#include "CanvasJourneyFixture.h"

#include "project/FigureMiniMetaTagsViewController.h"
#include "project/ProjectController.h"

#include "controls/Popover.h"
#include "controls/text/HVTokenField.h"
#include "platform/MenuUpdate.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QApplication>
#include <QMenu>

namespace tavlo::journeys {
namespace {

// The helpers read a tag from both ends: the chips in the popover's field, and the UUIDs stored
// with the figure and its file.
class MiniMetaPopoverJourneyTest : public CanvasJourney {
protected:
    // The tokens are opaque values, so each is turned into text by the field itself, which gives
    // the names in the order of the chips.
    static QStringList chips(controls::HVTokenField* field)
    {
        QStringList shown;
        for (const QVariant& token : field->objectValue())
            shown.append(field->displayStringForObject(token));
        return shown;
    }

    // True only if the figure and its file both have the tag. The file is read without a check, so
    // a caller must have made sure that the figure has an asset, as the test does right after
    // pasting.
    static bool carries(const std::shared_ptr<tavlocore::TXAssetFigure>& figure, const QString& uuid)
    {
        return figure->figureTagUUIDs().contains(uuid) && figure->asset()->tagUUIDs().contains(uuid);
    }
};

TEST_F(MiniMetaPopoverJourneyTest, ATabbedTokenTagsEverySelectedFigureAsOneStep)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    const auto milk = pasteFile(view, QStringLiteral("Milk.txt"), "two litres");
    const auto bread = pasteFile(view, QStringLiteral("Bread.txt"), "one loaf");
    ASSERT_TRUE(milk && bread && milk->asset() && bread->asset());
    auto* popover = controller->figureMiniMetaTagsViewController();
    ASSERT_TRUE(popover);
    controls::HVTokenField* field = popover->tagsCommonTokenField();

    // The canvas needs the focus before the menu action, so that it is the figures that get
    // selected and not text in some other widget.
    view->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 2u);
    // The key comes from the preferences, so the test keeps working when the default shortcut
    // changes.
    pressKey(view, defaults().stringForKey(tavlocore::kTXPreferencesShortcutMiniPopoverMeta));
    ASSERT_TRUE(popover->popover()->isShown());
    EXPECT_EQ(QApplication::focusWidget(), field) << "typing starts in the tags";
    // Neither figure has a tag yet, so any chip here would be left over from something else.
    EXPECT_TRUE(field->objectValue().isEmpty());

    QTest::keyClicks(field, QStringLiteral("Errand"));
    // Tab normally moves the focus on. Here it has to end the token instead, which is why the
    // focus is checked again below.
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
    const auto errand = view->project()->assetLibrary()->findTagWithName(QStringLiteral("Errand"));
    ASSERT_TRUE(errand) << "a new name makes a keyword";
    EXPECT_TRUE(carries(milk, errand->uuid()));
    EXPECT_TRUE(carries(bread, errand->uuid()));
    EXPECT_EQ(chips(field), QStringList{QStringLiteral("Errand")});
    EXPECT_EQ(QApplication::focusWidget(), field) << "Tab ended the token and kept the focus";

    // A single undo is chosen before both figures are checked: had each figure got a step of its
    // own, one of them would still carry the tag. The test holds on to the keyword, so its UUID
    // can be compared whatever the undo does to the library.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(milk->figureTagUUIDs().contains(errand->uuid()));
    EXPECT_FALSE(bread->figureTagUUIDs().contains(errand->uuid())) << "one step took it off both";
    EXPECT_FALSE(milk->asset()->tagUUIDs().contains(errand->uuid()));
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_TRUE(carries(milk, errand->uuid()));
    EXPECT_TRUE(carries(bread, errand->uuid()));

    // A click on the empty canvas closes it; the figure's Tags submenu
    // opens it again over that figure alone.
    click(view, QPointF(700, 500));
    EXPECT_FALSE(popover->popover()->isShown());
    QMenu* menu = rightClick(view, bread->realizedBounds().center());
    ASSERT_TRUE(menu);
    platform::MenuItem* tagsItem = titled(menu, platform::localizedString("Tags"));
    ASSERT_TRUE(tagsItem && tagsItem->submenu());
    // The submenu is not opened on screen here, so its signal is sent by hand; what prepares the
    // items on opening thus runs before one is looked up.
    emit tagsItem->submenu()->aboutToShow();
    platform::MenuItem* show = titled(tagsItem->submenu(), platform::localizedString("Show Meta Popover"));
    ASSERT_TRUE(chooseItem(show));
    menu->close();
    settle();
    ASSERT_TRUE(popover->popover()->isShown());
    EXPECT_EQ(view->selectedFigures(), tavlocore::TXFigureList{bread});
    EXPECT_EQ(chips(field), QStringList{QStringLiteral("Errand")});

    // The context menu has been open in between, so the focus is put back explicitly before the
    // keys are sent.
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    // Return ends the editing, and the checks on figure and file come only after that.
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_FALSE(bread->figureTagUUIDs().contains(errand->uuid()));
    EXPECT_FALSE(bread->asset()->tagUUIDs().contains(errand->uuid()));
    // Bread was the only figure selected, so the edit must not reach Milk, although both got the
    // tag in one step.
    EXPECT_TRUE(carries(milk, errand->uuid())) << "the figure not selected keeps it";
}

} // namespace
} // namespace tavlo::journeys
