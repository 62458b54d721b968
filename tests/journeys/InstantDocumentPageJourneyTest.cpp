// A user opens Insert › Figure…, picks "Instant Document", switches the
// pop-up to their own repository and inserts a template; then picks
// "YouTube Video", pastes a link and presses Return.
#include "CanvasJourneyFixture.h"
#include "InsertPopoverJourneySupport.h"

#include "galleries/InsertFigurePopoverController.h"
#include "galleries/InstantDocumentController.h"
#include "galleries/YouTubeController.h"

#include "controls/lists/HVTableView.h"
#include "platform/OpenWithApplications.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "support/DesktopApplications.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Drives the insert popover with simulated mouse and key events and checks what reaches the
// drawing. SetUp prepares everything before the test launches the program: a desktop entry for
// text/plain, one template in the personal repository, and the built-in repository stored as the
// last one shown. The test then calls openPageTitled once for each page, takes the page's
// controller from popoverController, and reads the outcome back through assetFigures. Both inserts
// go into the same drawing, so the second check counts on the figure left by the first.
class InstantDocumentPageJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // The entry claims text/plain, the type the wait below asks about. The wait ends as soon
        // as one application is found for it, or after 10000 ms.
        test::installDesktopApplication(QStringLiteral("tavlo-test-notes.desktop"), QStringLiteral("Notes"),
                                        {QStringLiteral("text/plain")});
        // A folder GIO read before tells it of the new entry on the event loop.
        test::runEventLoopUntil(
            [] { return !platform::applicationsForMimeTypes({QStringLiteral("text/plain")}).isEmpty(); }, 10000);
        templates = tavlocore::TXRepositoryManager::repositoryManager().personalPath()
                  + QStringLiteral("/External Document Templates");
        ASSERT_TRUE(QDir().mkpath(templates));
        QFile letter(templates + QStringLiteral("/Blank Letter.txt"));
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        // The letter is flushed and closed when it goes out of scope at the end of SetUp, before
        // the test body launches the program.
        letter.write("Dear,\n");
        // Last time the built-in repository was shown.
        defaults().setObjectForKey(tavlocore::TXRepositoryManager::repositoryManager().bundledPath(),
                                   galleries::InstantDocumentController::kLastInstantDocumentRepositoryKey);
    }

    void TearDown() override
    {
        // The base class goes first, so the template folder is still on disk while it tears down.
        CanvasJourney::TearDown();
        QDir(templates).removeRecursively();
    }

    galleries::InsertFigurePopoverController* popoverController() const
    {
        return insertPopoverControllerOf(frontController());
    }

    bool popoverShown() const { return insertPopoverShown(frontController()); }

    // Insert › Figure…, then a click on the selector's row of that title.
    void openPageTitled(const QString& title)
    {
        // An ASSERT here returns from this helper only; the test that called it carries on with
        // its next line.
        ASSERT_TRUE(choose(QStringLiteral("insertFigure:")));
        galleries::InsertFigurePopoverController* insert = popoverController();
        ASSERT_TRUE(insert);
        ASSERT_TRUE(popoverShown());
        ASSERT_TRUE(insert->isShowingSelector());
        ASSERT_TRUE(clickSelectorRowTitled(insert, title, [this] { settle(); })) << "no row " << title.toStdString();
        advance(0.5);
    }

    // Keeps the order of the drawing's figures and leaves out asset figures whose asset is null.
    // The test relies on that order: front() is the letter, back() the video added after it.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> assetFigures(canvas::IdeaSpaceView* view) const
    {
        std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> found;
        for (const auto& figure : view->drawing()->figures())
            if (auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure); asset && asset->asset())
                found.push_back(asset);
        return found;
    }

    QString templates;
    // As a member it is built before SetUp overwrites the key it names, and destroyed after
    // TearDown.
    KeptDefaults kept{{galleries::InstantDocumentController::kLastInstantDocumentRepositoryKey}};
};

TEST_F(InstantDocumentPageJourneyTest, InsertsATemplateFromThePageAndAVideoFromTheLinkPage)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);

    openPageTitled(QStringLiteral("Instant Document"));
    auto* documents = qobject_cast<galleries::InstantDocumentController*>(popoverController()->insertItemController());
    ASSERT_TRUE(documents);
    QAbstractButton* insertButton = popoverController()->chooseButton();
    ASSERT_TRUE(insertButton);
    EXPECT_FALSE(insertButton->isEnabled());
    // Zero rows also shows that the stored repository was used: the personal one would show the
    // letter as one row.
    EXPECT_EQ(documents->instantDocumentTableView()->numberOfRows(), 0) << "the built-in repository has no templates";
    EXPECT_TRUE(documents->instantDocumentTableView()->hasFocus());

    // The pop-up, opened and its "Personal" item clicked.
    QComboBox* popUp = documents->repositoriesPopUp();
    QTest::mouseClick(popUp, Qt::LeftButton);
    settle();
    QAbstractItemView* items = popUp->view();
    ASSERT_TRUE(items->isVisible());
    // The list takes no click as quick as the one that opened it.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    // The item is found by the path stored as its data, not by its label. findData gives -1 when
    // nothing matches, which must not reach the index lookup below.
    const int personal = popUp->findData(tavlocore::TXRepositoryManager::repositoryManager().personalPath());
    ASSERT_GE(personal, 0);
    const QRect item = items->visualRect(items->model()->index(personal, 0));
    // An item view takes its clicks on the viewport, and visualRect is in viewport coordinates.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, item.center());
    settle();
    ASSERT_EQ(popUp->currentIndex(), personal);

    controls::HVTableView* table = documents->instantDocumentTableView();
    ASSERT_EQ(table->numberOfRows(), 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(0).center());
    settle();
    ASSERT_TRUE(insertButton->isEnabled());
    QTest::mouseClick(insertButton, Qt::LeftButton);
    settle();
    view->stopEditingFigure();
    auto figures = assetFigures(view);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures.front()->asset()->title(), QStringLiteral("Blank Letter.txt"));
    EXPECT_FALSE(popoverShown()) << "the popover closes after an insert";

    openPageTitled(QStringLiteral("YouTube Video"));
    auto* video = qobject_cast<galleries::YouTubeController*>(popoverController()->insertItemController());
    ASSERT_TRUE(video);
    // Fetched again because the popover has been opened anew since the first button was read.
    insertButton = popoverController()->chooseButton();
    EXPECT_FALSE(insertButton->isEnabled());
    // A link is pasted or typed straight away.
    ASSERT_TRUE(video->videoURLField()->hasFocus());
    // The keys go to whichever widget has the focus, just checked to be the link field, so no
    // click is needed first.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("https://youtu.be/abc123"));
    EXPECT_TRUE(insertButton->isEnabled());
    QTest::keyClick(video->videoURLField(), Qt::Key_Return);
    settle();
    figures = assetFigures(view);
    ASSERT_EQ(figures.size(), 2u);
    // The short link is rewritten to the embed form with the same video id, abc123.
    EXPECT_EQ(figures.back()->asset()->URL(), QUrl(QStringLiteral("https://www.youtube.com/embed/abc123")));
    EXPECT_FALSE(popoverShown());
}

} // namespace
} // namespace tavlo::journeys
