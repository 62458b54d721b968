// The shelf beside the body: its width when a window opens, and the room a
// narrowing window leaves the canvas.
#include "ProjectWindowTestSupport.h"

#include "project/ProjectWindowKeys.h"
#include "project/ShelfController.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSplitter>

namespace {

using project::ShelfSizing;

class ShelfSizingTest : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override { defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralShelfVisible); }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // A window of that width; a stored shelf width of 0 stores none.
    window_test::RecordingController* windowOfWidth(int width, int storedShelf)
    {
        // Nothing left from another window.
        defaults().removeObjectForKey(project::kMainSplitViewFramesKey);
        defaults().removeObjectForKey(project::kBodyShelfSplitViewFramesKey);
        project::ProjectDocument* document = openDocument(QStringLiteral("Shelf %1 %2.tavlo").arg(width).arg(storedShelf));
        const auto project = document->project();
        project->setSessionAttributeForKey(QStringLiteral("{{0, 0}, {%1, 700}}").arg(width),
                                           project::kNormalWindowLayoutAttribute);
        if (storedShelf > 0)
            project->setSessionAttributeForKey(QVariantList{width - 250 - storedShelf, storedShelf},
                                               project::kBodyShelfSplitterSizesAttribute);
        window_test::RecordingController* controller = openWindow(document);
        QCoreApplication::processEvents();
        return controller;
    }

    static int shelfWidth(window_test::RecordingController* controller)
    {
        return controller->bodyShelfSplitter()->sizes().value(1);
    }
    static int canvasWidth(window_test::RecordingController* controller)
    {
        return controller->bodyShelfSplitter()->sizes().value(0);
    }

    static void resize(window_test::RecordingController* controller, int width)
    {
        controller->window()->resize(width, 700);
        QCoreApplication::processEvents();
    }
};

TEST_F(ShelfSizingTest, TheShelfOpensAtItsWidthUnlessTheWindowIsNarrow)
{
    const struct {
        const char* name;
        int window;
        int stored;
        int shelf;
    } cases[] = {
        {"wide window", 1440, 0, ShelfSizing::kDefaultWidth},
        {"narrow window", 800, 0, ShelfSizing::kMinimumWidth},
        {"stored width", 1440, 380, 380},
        {"stored width of a wider window", 800, 380, ShelfSizing::kMinimumWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window_test::RecordingController* controller = windowOfWidth(c.window, c.stored);
        ASSERT_EQ(controller->window()->width(), c.window);
        EXPECT_EQ(shelfWidth(controller), c.shelf);
        EXPECT_GT(canvasWidth(controller), shelfWidth(controller)) << "the canvas has the room";
    }
}

TEST_F(ShelfSizingTest, ANarrowingWindowGivesTheCanvasTheRoomFirstAndTheShelfThen)
{
    window_test::RecordingController* controller = windowOfWidth(1440, 0);
    ASSERT_EQ(shelfWidth(controller), ShelfSizing::kDefaultWidth);

    // While the canvas is the wider, it gives way and the shelf holds.
    resize(controller, 1000);
    EXPECT_EQ(shelfWidth(controller), ShelfSizing::kDefaultWidth);
    EXPECT_GT(canvasWidth(controller), shelfWidth(controller));

    // Then the shelf gives way, never leaving the canvas less room than itself.
    resize(controller, 830);
    EXPECT_LT(shelfWidth(controller), ShelfSizing::kDefaultWidth);
    EXPECT_GE(canvasWidth(controller), shelfWidth(controller));
    EXPECT_GE(shelfWidth(controller), ShelfSizing::kMinimumWidth);

    // Widening leaves the shelf as it is; the canvas takes the room.
    const int narrowed = shelfWidth(controller);
    resize(controller, 1440);
    EXPECT_EQ(shelfWidth(controller), narrowed);
}

TEST_F(ShelfSizingTest, AWidthTheUserDragsStaysAsTheyLeftIt)
{
    window_test::RecordingController* controller = windowOfWidth(1440, 0);
    // The window has settled before the user reaches for the divider.
    QCoreApplication::processEvents();
    QSplitter* splitter = controller->bodyShelfSplitter();
    const int room = canvasWidth(controller) + shelfWidth(controller);
    // Dragging the divider far to the left, past the middle.
    splitter->setSizes({room - 700, 700});
    QCoreApplication::processEvents();
    EXPECT_EQ(shelfWidth(controller), 700);
    EXPECT_LT(canvasWidth(controller), shelfWidth(controller));
}

} // namespace
