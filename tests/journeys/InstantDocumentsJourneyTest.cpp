// A user inserts a blank letter from Insert › Instant Document and from the
// canvas's context menu, then a file of their own from Insert › File…, and
// takes the file back with Edit › Undo.
#include "CanvasJourneyFixture.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"

#include "support/DesktopApplications.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>

namespace tavlo::journeys {
namespace {

// Inserts files through the main menu and the canvas's context menu, then reads titles, aliasing
// and undo names back from the view. SetUp puts one template into the personal repository before
// either test launches the program, and both tests find it in a submenu under its name without the
// extension. fileFigures is the shared way to see the result, and TearDown removes the template
// folder again.
class InstantDocumentsJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        tavlo::test::installDesktopApplication(QStringLiteral("tavlo-test-writer.desktop"), QStringLiteral("Writer"),
                                               {QStringLiteral("application/vnd.oasis.opendocument.text")});
        templates = tavlocore::TXRepositoryManager::repositoryManager().personalPath()
                  + QStringLiteral("/External Document Templates");
        ASSERT_TRUE(QDir().mkpath(templates));
        QFile letter(templates + QStringLiteral("/Blank Letter.odt"));
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        // These bytes reach the disk when the QFile is destroyed at the end of SetUp, ahead of
        // launch() in the test body.
        letter.write("blank letter");
    }

    void TearDown() override
    {
        // The folder is deleted only after the base class has finished, so it exists for as long
        // as the fixture is up.
        CanvasJourney::TearDown();
        QDir(templates).removeRecursively();
    }

    // Figures come back in drawing order, and those without an asset are skipped, so callers can
    // use asset() on each result without a null check.
    static std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> fileFigures(canvas::IdeaSpaceView* view)
    {
        std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> found;
        for (const auto& figure : view->drawing()->figures())
            if (auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure); asset && asset->asset())
                found.push_back(asset);
        return found;
    }

    // Set in SetUp and kept for TearDown, which deletes the whole folder and not just the letter.
    QString templates;
};

TEST_F(InstantDocumentsJourneyTest, TheMainMenuInsertsATemplateAndAFileThatUndoTakesBack)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);

    // Insert › Instant Document › Blank Letter, the submenu read as it opens.
    platform::MenuItem* holder = menuItemWhere([](const platform::MenuItem& item) {
        // The holder is found by its tag, which leaves the title free to be checked on its own
        // below.
        return item.tag() == canvas::IdeaSpaceView::kMenuInstantDocumentItemTag;
    });
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->submenu());
    EXPECT_EQ(holder->title(), QStringLiteral("Instant Document"));
    // The submenu is never opened on screen here, so the signal is emitted by hand before its
    // items are looked up.
    emit holder->submenu()->aboutToShow();
    platform::MenuItem* letter = titled(holder->submenu(), QStringLiteral("Blank Letter"));
    ASSERT_TRUE(letter);
    ASSERT_TRUE(chooseItem(letter));
    view->stopEditingFigure();
    auto figures = fileFigures(view);
    ASSERT_EQ(figures.size(), 1u);
    // The menu shows "Blank Letter" while the asset keeps the full file name with .odt.
    EXPECT_EQ(figures.front()->asset()->title(), QStringLiteral("Blank Letter.odt"));
    EXPECT_FALSE(figures.front()->asset()->isFileAnAlias());
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Create"));

    // Insert › File… with a file of the user's, embedded.
    const QString report = folder.filePath(QStringLiteral("Report.txt"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("quarterly report");
    // The QFile lives until the end of the test, so it has to be closed here for the bytes to be
    // on disk when the command reads the file.
    file.close();
    // The answer is queued before the command runs, because the command is what brings up the
    // panel. The callback receives the panel's accessory widget and picks the first entry of its
    // pop-up.
    test::AlertResponder::shared().queueChosenPath(report, [](QWidget* accessory) {
        auto* popUp = qobject_cast<QComboBox*>(accessory);
        ASSERT_TRUE(popUp);
        popUp->setCurrentIndex(0);
    });
    ASSERT_TRUE(choose(QStringLiteral("insertFile:")));
    test::AlertResponder::shared().finishSheets();
    settle();
    figures = fileFigures(view);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures.back()->asset()->title(), QStringLiteral("Report.txt"));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Insert"));

    // One undo covers only the latest insert. The letter was a separate action, named "Create" and
    // not "Insert", and so remains.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    figures = fileFigures(view);
    ASSERT_EQ(figures.size(), 1u) << "Undo takes the file back, the letter stays";
    EXPECT_EQ(figures.front()->asset()->title(), QStringLiteral("Blank Letter.odt"));
}

TEST_F(InstantDocumentsJourneyTest, TheContextMenuOfTheEmptyCanvasInsertsATemplate)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // The project is new and has no figures yet, so this point hits bare canvas and brings up the
    // canvas's own menu.
    QMenu* menu = rightClick(view, QPointF(300, 300));
    ASSERT_TRUE(menu);
    platform::MenuItem* documents = titled(menu, QStringLiteral("Insert Instant Document..."));
    ASSERT_TRUE(documents);
    ASSERT_TRUE(documents->submenu());
    // Unlike in the main menu test, no aboutToShow is emitted: the template is expected in the
    // submenu right after the right click.
    platform::MenuItem* letter = titled(documents->submenu(), QStringLiteral("Blank Letter"));
    ASSERT_TRUE(letter);
    ASSERT_TRUE(chooseItem(letter));
    menu->close();
    settle();
    const auto figures = fileFigures(view);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures.front()->asset()->title(), QStringLiteral("Blank Letter.odt"));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Create"));
}

} // namespace
} // namespace tavlo::journeys
