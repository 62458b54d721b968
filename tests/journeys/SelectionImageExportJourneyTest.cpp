// Selected figures written to image files as a user does it: the project
// window's Share menu and the main menu's File › Export Figures As, the
// save panel answered with its separate-images box, and the recent share
// the export leaves in the Share menu.
#include "CanvasJourneyFixture.h"

#include "hvcore/Folders.h"
#include "project/ProjectController.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>

#include <cstdlib>

namespace tavlo::journeys {
namespace {

// Exports selected figures as images through the menus and judges the result by the files on disk.
// Each save panel is answered in advance with a path and a callback that sets or reads the
// separate-images box, and the files are then listed or loaded. The first test's exports build on
// one another, because the box's state and the recent share carry over from one to the next. For
// that reason the fixture keeps application support in the test's own folder and removes the box's
// default at the end.
class SelectionImageExportJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Set before a test calls launch(), so the recent shares are read from and written to the
        // test's folder from the start.
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("Support")));
        ASSERT_TRUE(QDir().mkpath(exports()));
    }
    void TearDown() override
    {
        CanvasJourney::TearDown();
        // Cleared only after the base has torn down, so anything written while closing still goes
        // to the test's folder.
        hvcore::setApplicationSupportFolderOverride(QString());
        // The choice outlives an export, so it is removed here or the next test would start with
        // the box as this one left it.
        defaults().removeObjectForKey(QStringLiteral("Export Image Separate Figures"));
    }

    QString exports() const { return folder.filePath(QStringLiteral("Exports")); }
    // Files only and sorted by name, so a whole list can be compared whatever order the file
    // system returns.
    QStringList exported() const { return QDir(exports()).entryList(QDir::Files, QDir::Name); }

    static void checkSeparateImages(QWidget* accessory)
    {
        // findChild searches the whole accessory and returns the first check box it meets. A null
        // accessory ends in the failed ASSERT, which leaves this callback but not the test.
        auto* box = accessory ? accessory->findChild<QCheckBox*>() : nullptr;
        ASSERT_TRUE(box && box->isEnabled());
        box->setChecked(true);
    }

    static test::AlertResponder& responder() { return test::AlertResponder::shared(); }
};

TEST_F(SelectionImageExportJourneyTest, TwoSelectedFiguresBecomeTwoPNGFilesAndARecentShare)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // The shapes differ on purpose in proportion, 200 by 80 against 90 by 90, so the files can be
    // told apart by their sizes alone.
    ASSERT_TRUE(drawShape(view, QRectF(100, 100, 200, 80)));
    ASSERT_TRUE(drawShape(view, QRectF(400, 300, 90, 90)));
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 2u);

    // Share › Export Figures As › PNG…
    platform::MenuItem* png = fileShareItem(QStringLiteral("Export Figures As"), QStringLiteral("PNG..."));
    ASSERT_TRUE(png);
    responder().queueChosenPath(QDir(exports()).filePath(QStringLiteral("Board.png")), checkSeparateImages);
    ASSERT_TRUE(chooseItem(png));
    // Zero shows that the panel was really asked for and used up the queued answer.
    EXPECT_EQ(responder().pendingPanelAnswers(), 0);
    // With the box ticked the chosen name is only a stem: "Board.png" becomes "Board 1.png" and
    // "Board 2.png". Comparing the whole list also rules out a "Board.png" beside them.
    EXPECT_EQ(exported(), (QStringList{QStringLiteral("Board 1.png"), QStringLiteral("Board 2.png")}));
    const QImage wide(QDir(exports()).filePath(QStringLiteral("Board 1.png")));
    const QImage square(QDir(exports()).filePath(QStringLiteral("Board 2.png")));
    ASSERT_FALSE(wide.isNull());
    ASSERT_FALSE(square.isNull());
    EXPECT_GT(wide.width(), wide.height()) << "the first drawn figure comes first";
    // Up to 2 pixels of difference are allowed.
    EXPECT_LT(std::abs(square.width() - square.height()), 3);

    // The export now leads the Share menu's recent shares, and runs again
    // from there with the box as it was left.
    platform::MenuItem* recent = fileShareItem(QString(), QStringLiteral("Export Figure As PNG"));
    ASSERT_TRUE(recent);
    // The recent share carries the same action as the menu item it came from.
    EXPECT_EQ(recent->action(), QStringLiteral("exportAsPNG:"));
    // This callback only reads the box. That it is ticked comes from the first export.
    responder().queueChosenPath(QDir(exports()).filePath(QStringLiteral("Again.png")), [](QWidget* accessory) {
        auto* box = accessory ? accessory->findChild<QCheckBox*>() : nullptr;
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isChecked());
    });
    ASSERT_TRUE(chooseItem(recent));
    // The folder still holds the Board files, so only this name is looked for. A numbered second
    // file exists only if the figures were written separately.
    EXPECT_TRUE(exported().contains(QStringLiteral("Again 2.png"))) << exported().join(", ").toStdString();

    // File › Export Figures As › PNG… in the main menu, as one file.
    responder().queueChosenPath(QDir(exports()).filePath(QStringLiteral("Together.png")), [](QWidget* accessory) {
        accessory->findChild<QCheckBox*>()->setChecked(false);
    });
    ASSERT_TRUE(choose(QStringLiteral("exportAsPNG:")));
    const QImage together(QDir(exports()).filePath(QStringLiteral("Together.png")));
    ASSERT_FALSE(together.isNull());
    // The shapes reach from x = 100 to 400 + 90 = 490, so the joint picture covers 390 units of
    // width against 200 for the first shape alone.
    EXPECT_GT(together.width(), wide.width()) << "both figures in one picture";
    EXPECT_TRUE(responder().alerts().isEmpty()) << "nothing went wrong";
}

TEST_F(SelectionImageExportJourneyTest, WithNothingSelectedTheImageExportsAreOff)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    for (const char* action : {"exportAsPDF:", "exportAsTIFF:", "exportAsPNG:", "exportAsJPG:"}) {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        // The action is streamed into the message because the loop would otherwise not tell which
        // of the four failed.
        ASSERT_TRUE(item) << action;
        EXPECT_FALSE(item->isEnabled()) << action;
    }
    ASSERT_TRUE(drawShape(view, QRectF(100, 100, 200, 80)));
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    // The selection is all that matters here: one shape is enough to turn the same four items on.
    for (const char* action : {"exportAsPDF:", "exportAsTIFF:", "exportAsPNG:", "exportAsJPG:"})
        EXPECT_TRUE(menuItem(QString::fromLatin1(action))->isEnabled()) << action << " with the shape selected";
}

} // namespace
} // namespace tavlo::journeys
