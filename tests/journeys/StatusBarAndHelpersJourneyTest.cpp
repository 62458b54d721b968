// A user selects a stack and adds an item from the button that shows under
// it, tags the figure from the status bar's meta line, opens the word
// count's details, switches the word count off from View › Show Status Bar
// Module and the stack's helpers off from View › Allow Figure Helpers.
#include "inspector/CollectionPopoverFixture.h"

#include "controls/Popover.h"
#include "controls/text/HVTextField.h"
#include "inspector/helpers/FigureStackHelperModuleController.h"
#include "platform/MenuItem.h"
#include "project/FigureHelpers.h"
#include "project/StatusBarController.h"
#include "project/StatusBarViews.h"
#include "shelves/statusbar/MetaStatusBarModuleController.h"
#include "shelves/statusbar/WordCountStatusBarModuleController.h"
#include "tavlocore/project/TXProject.h"

#include <QPushButton>

namespace tavlo::journeys {
namespace {

using tavlocore::TXCollectionFigure;

class StatusBarAndHelpersJourneyTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        kept = std::make_unique<KeptDefaults>(
            QStringList{QStringLiteral("Status Bar Enabled Modules"), QStringLiteral("Figure Helper Enabled Stack")});
        defaults().removeObjectForKey(QStringLiteral("Status Bar Enabled Modules"));
        defaults().removeObjectForKey(QStringLiteral("Figure Helper Enabled Stack"));
        CollectionPopoverFixture::SetUp();
    }

    void TearDown() override
    {
        CollectionPopoverFixture::TearDown();
        kept.reset();
    }

    void select(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        click(view, QPointF(-200, -200));
        click(view, figure->bounds().center());
        settle();
    }

    inspector::FigureStackHelperModuleController* activeStackHelper() const
    {
        for (project::FigureHelperModuleController* module :
             controller->figureHelperManager()->activeModuleControllers())
            if (auto* stack = qobject_cast<inspector::FigureStackHelperModuleController*>(module))
                return stack;
        return nullptr;
    }

    // The pointer over the middle of a helper view, as the canvas reports it.
    void pointAt(QWidget* helperView)
    {
        const QPointF middle = project::FigureHelperModuleController::helperViewFrame(helperView).center();
        // Twice: a pointer already in place reports no move.
        QTest::mouseMove(view, at(view, middle + QPointF(2, 2)));
        QTest::mouseMove(view, at(view, middle));
        settle();
    }

    // The View menu's item that toggles this module or helper.
    platform::MenuItem* viewMenuItem(const char* action, const QString& identifier) const
    {
        return menuItemWhere([&](const platform::MenuItem& item) {
            return item.action() == QLatin1String(action) && item.representedObject().toString() == identifier;
        });
    }

    project::StatusBarController* statusBar() const { return controller->statusBarController(); }

    std::unique_ptr<KeptDefaults> kept;
};

} // namespace

TEST_F(StatusBarAndHelpersJourneyTest, StackHelperMetaLineWordCountAndTheirSwitches)
{
    // A stack selected: its add button shows once the pointer comes near.
    const auto stack = addStack(2, QRectF(60, 120, 160, 120));
    select(stack);
    ASSERT_EQ(view->selectedFigures(), tavlocore::TXFigureList{stack});
    inspector::FigureStackHelperModuleController* helper = activeStackHelper();
    ASSERT_TRUE(helper) << "the stack helper serves the selected stack";
    QPushButton* add = helper->addButton();
    ASSERT_TRUE(add && add->parentWidget() == view);
    pointAt(add);
    EXPECT_TRUE(add->isVisible());

    // Its click adds an item and edits it; Edit › Undo names the step.
    const std::size_t itemsBefore = stack->childFigures().size();
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_EQ(stack->childFigures().size(), itemsBefore + 1);
    EXPECT_TRUE(view->figureBeingEdited());
    QTest::keyClick(view, Qt::Key_Escape);
    settle();
    EXPECT_EQ(menuItem(QStringLiteral("undo:"))->title(),
              platform::localizedFormat("Undo %@", {platform::localizedString("Insert Text")}));

    // Go › Focus on Status Bar puts the caret into the meta line; what is
    // typed there is applied on Return.
    const auto note = addText(QRectF(320, 120, 160, 40), QStringLiteral("Hello world."));
    select(note);
    ASSERT_TRUE(choose(QStringLiteral("focusOnStatusBar:")));
    auto* meta = qobject_cast<shelves::MetaStatusBarModuleController*>(
        statusBar()->moduleWithIdentifier(QStringLiteral("Meta")));
    ASSERT_TRUE(meta);
    controls::HVTextField* line = meta->metaField();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->hasFocus());
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, QStringLiteral(" #urgent 50%"));
    QTest::keyClick(line, Qt::Key_Return);
    settle();
    EXPECT_EQ(note->percentComplete(), 50);
    EXPECT_TRUE(note->apiTags().contains(QStringLiteral("urgent"))) << "the figure has the new tag";

    // The word count's button opens its details.
    auto* words = qobject_cast<shelves::WordCountStatusBarModuleController*>(
        statusBar()->moduleWithIdentifier(QStringLiteral("WordCount")));
    ASSERT_TRUE(words);
    ASSERT_TRUE(words->summaryButton());
    QTest::mouseClick(words->summaryButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(words->detailsPopover());
    EXPECT_TRUE(words->detailsPopover()->isShown());
    EXPECT_TRUE(words->detailsTextView()->toPlainText().contains(platform::localizedString("Counts")));
    EXPECT_TRUE(words->summaryButton()->text().startsWith(QStringLiteral("2 ")));
    words->detailsPopover()->close();
    settle();

    // View › Show Status Bar Module › Word Count hides it and keeps the choice.
    platform::MenuItem* wordCountItem = viewMenuItem("toggleStatusBarModule:", QStringLiteral("WordCount"));
    ASSERT_TRUE(wordCountItem);
    EXPECT_TRUE(wordCountItem->isChecked());
    ASSERT_TRUE(chooseItem(wordCountItem));
    EXPECT_FALSE(statusBar()->hostScrollViewForModuleIdentifier(QStringLiteral("WordCount"))->isVisible());
    EXPECT_EQ(defaults().objectForKey(QStringLiteral("Status Bar Enabled Modules")).toStringList(),
              QStringList{QStringLiteral("Meta")});

    // View › Allow Figure Helpers › Stack takes the stack's buttons away at once.
    select(stack);
    ASSERT_TRUE(activeStackHelper());
    platform::MenuItem* stackItem = viewMenuItem("toggleFigureHelperModule:", QStringLiteral("Stack"));
    ASSERT_TRUE(stackItem);
    ASSERT_TRUE(chooseItem(stackItem));
    EXPECT_FALSE(activeStackHelper());
    EXPECT_NE(add->parentWidget(), view);
}

} // namespace tavlo::journeys
