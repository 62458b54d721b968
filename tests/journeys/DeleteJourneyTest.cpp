// A user clears figures off the canvas in the real project window: a
// click and Delete or Backspace, the "Unused Assets" question for a pasted
// picture, Edit › Select All and Select None, and undo.
#include "CanvasJourneyFixture.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QImage>

namespace tavlo::journeys {
namespace {

// Deletes figures by key and by menu and checks the canvas, the asset library and the undo stack
// after each step. Alert answers are queued before the key press that raises the question. The
// stored answer to the unused-asset question is removed around each test, because a remembered one
// would suppress the alert the next test expects. The tests lean on the selection the program
// leaves behind: a paste and an undo both select their figure, so the next key press acts on it
// without a click.
QByteArray pngBytes(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class DeleteJourney : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        defaults().removeObjectForKey(tavlocore::kTXPreferencesIdeaspaceDeleteLastInstanceAction);
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(tavlocore::kTXPreferencesIdeaspaceDeleteLastInstanceAction);
        CanvasJourney::TearDown();
    }

    void press(canvas::IdeaSpaceView* view, Qt::Key key)
    {
        QTest::keyClick(view, key);
        settle();
    }

    static bool inLibrary(canvas::IdeaSpaceView* view, const QString& uuid)
    {
        // A view without a project counts as not having the asset.
        return view->project() && view->project()->assetLibrary()->assetWithUUID(uuid);
    }
};

TEST_F(DeleteJourney, DeleteAndBackspaceClearTheCanvasAndUndoBringsItBack)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto first = drawShape(view, QRectF(60, 60, 80, 50));
    const auto second = drawShape(view, QRectF(220, 60, 80, 50));
    ASSERT_TRUE(first && second);

    // The centre of the first shape, which spans 60 to 140 across and 60 to 110 down; 260, 85
    // below is the centre of the second.
    click(view, QPointF(100, 85));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{first});
    press(view, Qt::Key_Delete);
    EXPECT_FALSE(first->isInDrawing());
    EXPECT_TRUE(second->isInDrawing());
    EXPECT_EQ(undoName(view), QStringLiteral("Delete"));

    click(view, QPointF(260, 85));
    press(view, Qt::Key_Backspace);
    EXPECT_TRUE(figures(view).empty());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "shapes show no asset";

    // Each delete is a step of its own. The first undo brings back the second shape, the next one
    // the first shape, which is why that one ends up selected.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // Also compares the order: the first shape comes back last but returns to its old place in
    // front of the second in the list.
    EXPECT_EQ(figures(view), (TXFigureList{first, second}));
    EXPECT_EQ(view->selectedFigures(), TXFigureList{first}) << "undo selects what it brought back";
}

TEST_F(DeleteJourney, TheLastFigureOfAPictureAsksWhatBecomesOfThePicture)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto picture = pasteFile(view, QStringLiteral("Harbour.png"), pngBytes(QSize(120, 80), QColor(40, 90, 160)));
    ASSERT_TRUE(picture);
    // Kept, as the library is asked for the asset after the figure has left the drawing.
    const QString assetUUID = picture->assetUUID();
    ASSERT_TRUE(inLibrary(view, assetUUID));

    // Cancel leaves everything as it was.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    press(view, Qt::Key_Delete);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText, QStringLiteral("Unused Assets"));
    EXPECT_TRUE(picture->isInDrawing());
    // The cancelled delete left no undo step, so the paste is still on top.
    EXPECT_EQ(undoName(view), QStringLiteral("Paste"));

    // Delete From Project, remembered: the picture leaves the project.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn, true);
    press(view, Qt::Key_Backspace);
    EXPECT_FALSE(picture->isInDrawing());
    EXPECT_FALSE(inLibrary(view, assetUUID));
    // The remembered third button is stored as 2.
    EXPECT_EQ(defaults().integerForKey(tavlocore::kTXPreferencesIdeaspaceDeleteLastInstanceAction), 2);

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(picture->isInDrawing());
    // A single undo restores both the figure and its asset.
    EXPECT_TRUE(inLibrary(view, assetUUID));

    // Remembered: the next delete asks nothing.
    press(view, Qt::Key_Delete);
    // Still the two alerts from before, the cancelled one and the remembered one.
    EXPECT_EQ(test::AlertResponder::shared().alerts().size(), 2);
    EXPECT_FALSE(inLibrary(view, assetUUID));

    // With Alt the instance-or-project question comes back.
    const auto chart = pasteFile(view, QStringLiteral("Chart.png"), pngBytes(QSize(60, 40), QColor(200, 60, 60)));
    ASSERT_TRUE(chart);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // Alt brings up a question in spite of the remembered answer, so the count goes from 2 to 3.
    QTest::keyClick(view, Qt::Key_Delete, Qt::AltModifier);
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 3);
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText,
              QStringLiteral("Are you sure you want to delete the selected assets?"));
    EXPECT_FALSE(chart->isInDrawing());
    // The first button takes the figure off the canvas and leaves its asset in the library, unlike
    // the remembered choice above.
    EXPECT_TRUE(inLibrary(view, chart->assetUUID())) << "only the instance went";
}

TEST_F(DeleteJourney, SelectAllAndSelectNoneFromTheEditMenu)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    EXPECT_FALSE(menuItem(QStringLiteral("selectNone:"))->isEnabled()) << "nothing to leave";
    const auto first = drawShape(view, QRectF(60, 60, 80, 50));
    const auto second = drawShape(view, QRectF(220, 60, 80, 50));
    ASSERT_TRUE(first && second);

    platform::MenuItem* none = menuItem(QStringLiteral("selectNone:"));
    ASSERT_TRUE(none);
    EXPECT_EQ(QString(none->title()).remove(QLatin1Char('&')), QStringLiteral("Select None"));
    EXPECT_EQ(none->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));

    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    EXPECT_EQ(view->selectedFigures(), (TXFigureList{first, second}));
    ASSERT_TRUE(choose(QStringLiteral("selectNone:")));
    EXPECT_TRUE(view->isNothingSelected());

    // Select All, then Edit › Delete, as one step.
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_TRUE(choose(QStringLiteral("delete:")));
    EXPECT_TRUE(figures(view).empty());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // One undo brings back both figures, so the menu's delete was a single step.
    EXPECT_EQ(figures(view).size(), 2u);
}

} // namespace
} // namespace tavlo::journeys
