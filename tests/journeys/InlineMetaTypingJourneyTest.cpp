// The user types a "#tag" into a new text figure; when the edit ends the
// figure has the tag, when inline meta is detected for it, in the typing's
// own undo step.
#include "CanvasJourneyFixture.h"

#include "controls/text/HVTextView.h"
#include "project/ProjectController.h"
#include "tavlocore/parsing/TXProjectInlineMeta.h"
#include "tavlocore/project/TXProject.h"

namespace tavlo::journeys {
namespace {

class InlineMetaTypingJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        CanvasJourney::TearDown();
        // The user default outlives the test in this process.
        defaults().removeObjectForKey(tavlocore::kTXPreferencesAutomaticInlineMeta);
    }
};

QStringList tagNames(const std::shared_ptr<tavlocore::TXProject>& project, const tavlocore::TXAssetFigure& figure)
{
    tavlocore::TXProjectInlineMeta names(project);
    QStringList result;
    for (const QString& uuid : figure.tagUUIDs())
        result.append(names.nameOfTagWithUUID(uuid));
    return result;
}

TEST_F(InlineMetaTypingJourneyTest, ATypedTagBecomesTheFiguresTagWhenDetectionIsOn)
{
    struct Case {
        const char* name;
        bool detectByDefault;
        bool chooseFigureSwitch; // Edit › Detect Inline Meta In Figure while typing
        QStringList expectedTags;
    };
    const Case cases[] = {
        {"detection off", false, false, {}},
        {"the figure's switch on", false, true, {QStringLiteral("urgent")}},
        {"on by default", true, false, {QStringLiteral("urgent")}},
        {"on by default, the figure's switch off", true, true, {}},
    };
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    const std::shared_ptr<tavlocore::TXProject> project = controller->project();
    double y = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults().setBoolForKey(c.detectByDefault, tavlocore::kTXPreferencesAutomaticInlineMeta);
        pressKey(view, QStringLiteral("t"));
        click(view, QPointF(200, y));
        y += 80;
        ASSERT_TRUE(view->isFigureEditing());
        const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
        ASSERT_TRUE(figure);
        if (c.chooseFigureSwitch) {
            ASSERT_TRUE(choose(QStringLiteral("toggleDetectInlineMetaFigure:")));
        }
        QTest::keyClicks(view->figureEditor(), QStringLiteral("Call #urgent"));
        settle();
        EXPECT_TRUE(figure->tagUUIDs().isEmpty()) << "meta waits for the edit to end";
        QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
        settle();
        ASSERT_FALSE(view->isFigureEditing());
        EXPECT_EQ(figure->activeText().string(), QStringLiteral("Call #urgent")) << "the words stay in the text";
        EXPECT_EQ(tagNames(project, *figure), c.expectedTags);
        EXPECT_EQ(undoName(view), QStringLiteral("Typing"));

        // One undo takes the typing and its tag back together.
        ASSERT_TRUE(choose(QStringLiteral("undo:")));
        EXPECT_TRUE(figure->tagUUIDs().isEmpty());
        EXPECT_NE(figure->activeText().string(), QStringLiteral("Call #urgent"));
        ASSERT_TRUE(choose(QStringLiteral("redo:")));
        EXPECT_EQ(tagNames(project, *figure), c.expectedTags);
        click(view, QPointF(600, 500));
    }
}

TEST_F(InlineMetaTypingJourneyTest, AnEscapedTagStaysTextBesideATag)
{
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesAutomaticInlineMeta);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    pressKey(view, QStringLiteral("t"));
    click(view, QPointF(200, 120));
    ASSERT_TRUE(view->isFigureEditing());
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
    ASSERT_TRUE(figure);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Call \\#urgent #soon"));
    // A click away ends the edit as Escape does; the text tool starts the next note there.
    click(view, QPointF(600, 500));
    ASSERT_NE(view->figureBeingEdited(), figure);
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("Call \\#urgent #soon"));
    EXPECT_EQ(tagNames(controller->project(), *figure), QStringList{QStringLiteral("soon")});
}

} // namespace
} // namespace tavlo::journeys
