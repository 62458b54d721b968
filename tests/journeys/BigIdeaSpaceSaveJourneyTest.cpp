// A large idea space: opened from its package, one figure moved by mouse,
// File › Save, and the figure is where it was left when the project opens
// again; the save wrote the idea space's changed part, not all of it. Edits
// saved one after another in a session all come back. A
// note typed into after opening changes alone and keeps what was typed. A
// large mind map folded from the menu opens folded.
#include "CanvasJourneyFixture.h"
#include "MindMapOfIdeas.h"

#include "project/ProjectController.h"
#include "support/EventLoopWait.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>

namespace tavlo::journeys {
namespace {

constexpr int kTexts = 2000;

class BigIdeaSpaceSaveJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // No previews rendered after opening: the journey times its save.
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        CanvasJourney::TearDown();
    }

    // Texts in rows, each joined to the one before by a line; the first
    // lies at the top left, where the window shows it.
    static void fill(tavlocore::TXProject& project)
    {
        auto* organizer = project.organizerItemManager();
        auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
        ASSERT_TRUE(drawing);
        TXFigureList list;
        std::shared_ptr<tavlocore::TXBaseFigure> previous;
        for (int i = 0; i < kTexts; ++i) {
            auto text = tavlocore::TXTextFigure::create();
            text->setBounds(QRectF(40 + (i % 40) * 200.0, 40 + (i / 40) * 100.0, 120, 40));
            text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Idea %1").arg(i)));
            if (previous) {
                auto line = tavlocore::TXLineFigure::create();
                line->setPoints({previous->bounds().bottomRight() + QPointF(10, 10),
                                 text->bounds().topLeft() - QPointF(10, 10)});
                list.push_back(line);
            }
            list.push_back(text);
            previous = text;
        }
        drawing->topLayer()->addFigures(list);
        organizer->closeDrawing(drawing);
    }

    // One mind map of 30 main ideas with 99 details each.
    static void fillMindMap(tavlocore::TXProject& project)
    {
        auto* organizer = project.organizerItemManager();
        auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
        ASSERT_TRUE(drawing);
        drawing->setSize(QSizeF(6000, 80000));
        addMindMapOfIdeas(*drawing->topLayer(), 30, 99);
        organizer->closeDrawing(drawing);
    }

    static std::shared_ptr<tavlocore::TXCollectionFigure> mapIn(canvas::IdeaSpaceView* view)
    {
        const TXFigureList shown = view ? figures(view) : TXFigureList();
        if (shown.size() != 1 || !shown.front()->isCollection())
            return nullptr;
        return std::static_pointer_cast<tavlocore::TXCollectionFigure>(shown.front());
    }

    // The physical files of the package, by name, with their times.
    static QHash<QString, QDateTime> filesOf(const QString& location)
    {
        QHash<QString, QDateTime> files;
        QDirIterator it(location, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(location).relativeFilePath(path), QFileInfo(path).lastModified());
        }
        return files;
    }

    // Opens the package as the file manager hands it over and waits for
    // its board: one this size is read on a worker, and the canvas shows it
    // once it is in. Null when no canvas came up.
    canvas::IdeaSpaceView* openBoard(const QString& location)
    {
        if (!openProject(location))
            return nullptr;
        auto* view = qobject_cast<canvas::IdeaSpaceView*>(frontController()->activeIdeaSpaceView());
        if (!view)
            return nullptr;
        view->setFocus(Qt::OtherFocusReason);
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        while (figures(view).empty() && !deadline.hasExpired())
            settle();
        return view;
    }

    // Where the journeys keep their project.
    QString boardLocation() const { return folder.filePath(QStringLiteral("Big.tavlo")); }

    // The application launched and the project, saved with its board, opened.
    canvas::IdeaSpaceView* launchOnSavedBoard()
    {
        launch();
        if (!makeProjectPackage(boardLocation(), [](tavlocore::TXProject& project) { fill(project); }))
            return nullptr;
        return openBoard(boardLocation());
    }

    // Closes the front window with its key.
    void closeFrontWindow()
    {
        QTest::keyClick(frontController()->window(), Qt::Key_W, Qt::ControlModifier);
        settle();
    }

    // The project closed with its window, the last one open, and opened
    // again as the file manager hands it over. Null when it did not come back.
    canvas::IdeaSpaceView* closeAndOpenAgain(const QString& location)
    {
        closeFrontWindow();
        EXPECT_TRUE(projects().isEmpty()) << "closing the window closes the project";
        if (!projects().isEmpty())
            return nullptr;
        return openBoard(location);
    }

    // Where the figure is in the package on disk, read as another program would.
    static QRectF boundsOnDisk(const QString& location, const QString& uuid)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(location, QString(), true, &error);
        if (!project)
            return {};
        auto* organizer = project->organizerItemManager();
        auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
        const auto figure = drawing ? drawing->findFigureWithUUID(uuid) : nullptr;
        const QRectF bounds = figure ? figure->bounds() : QRectF();
        drawing.reset();
        project->close();
        return bounds;
    }
};

TEST_F(BigIdeaSpaceSaveJourneyTest, OneFigureMovedByMouseIsSavedAndComesBackWhereItWasLeft)
{
    const QString location = boardLocation();
    canvas::IdeaSpaceView* view = launchOnSavedBoard();
    ASSERT_TRUE(view);
    ASSERT_EQ(figures(view).size(), size_t(kTexts * 2 - 1));
    const auto first = figures(view).front();
    const QString uuid = first->uuid();
    ASSERT_EQ(first->bounds(), QRectF(40, 40, 120, 40));

    // A drag on the figure moves it by the distance dragged.
    drag(view, QPointF(100, 60), QPointF(160, 140));
    EXPECT_EQ(first->bounds().topLeft(), QPointF(100, 120));
    const QRectF moved = first->bounds();

    const auto before = filesOf(location);
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:"))) << "File › Save is enabled after an edit";
    EXPECT_EQ(boundsOnDisk(location, uuid), moved);
    // The idea space's stored parts: its head and the one chunk holding
    // the figure are new; the other chunks are the files they were.
    const auto after = filesOf(location);
    int newChunkFiles = 0;
    int keptChunkFiles = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!it.key().contains(QStringLiteral("/Chunks/")))
            continue;
        if (before.contains(it.key()) && before.value(it.key()) == it.value())
            ++keptChunkFiles;
        else
            ++newChunkFiles;
    }
    EXPECT_EQ(newChunkFiles, 1);
    EXPECT_GT(keptChunkFiles, 5);

    // Closed and opened again, the figure is where it was left.
    canvas::IdeaSpaceView* shown = closeAndOpenAgain(location);
    ASSERT_TRUE(shown && shown->drawing());
    const auto again = shown->drawing()->findFigureWithUUID(uuid);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bounds(), moved);
    EXPECT_EQ(figures(shown).size(), size_t(kTexts * 2 - 1));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(BigIdeaSpaceSaveJourneyTest, EditsSavedOneAfterAnotherInASessionAllComeBack)
{
    const QString location = boardLocation();
    canvas::IdeaSpaceView* view = launchOnSavedBoard();
    ASSERT_TRUE(view);
    const size_t all = size_t(kTexts * 2 - 1);
    ASSERT_EQ(figures(view).size(), all);
    // The note under `from` dragged to `to`; null when no note lay there.
    const auto dragNote = [this, &view](const QPointF& from, const QPointF& to) {
        auto note = view->findFigureUnderPoint(from);
        if (!note || note->kind() != tavlocore::TXFigureKind::Text)
            return std::shared_ptr<tavlocore::TXBaseFigure>();
        drag(view, from, to);
        return note;
    };
    const auto saveWithKeys = [this] {
        QTest::keyClick(frontController()->window(), Qt::Key_S, Qt::ControlModifier);
        settle();
    };

    // The first note dragged, and Ctrl+S.
    const auto first = dragNote(QPointF(100, 60), QPointF(160, 140));
    ASSERT_TRUE(first);
    const QRectF firstMoved = first->bounds();
    ASSERT_EQ(firstMoved.topLeft(), QPointF(100, 120));
    saveWithKeys();
    EXPECT_FALSE(frontController()->projectDocument()->isDocumentEdited()) << "Ctrl+S saved";

    // A rubber band round the start of the fourth row, Delete, File › Save.
    drag(view, QPointF(15, 322), QPointF(790, 395));
    const TXFigureList selected = view->selectedFigures();
    ASSERT_GE(selected.size(), 4u);
    QStringList gone;
    for (const auto& figure : selected)
        gone.append(figure->uuid());
    QTest::keyClick(view, Qt::Key_Delete);
    settle();
    ASSERT_EQ(figures(view).size(), all - selected.size());
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));

    // One more note dragged, and Ctrl+S again.
    const auto third = dragNote(QPointF(100, 260), QPointF(110, 300));
    ASSERT_TRUE(third);
    const QRectF thirdMoved = third->bounds();
    ASSERT_EQ(thirdMoved.topLeft(), QPointF(50, 280));
    saveWithKeys();

    // Opened again, every edit of the session is there.
    canvas::IdeaSpaceView* shown = closeAndOpenAgain(location);
    ASSERT_TRUE(shown && shown->drawing());
    EXPECT_EQ(figures(shown).size(), all - selected.size());
    const auto firstAgain = shown->drawing()->findFigureWithUUID(first->uuid());
    const auto thirdAgain = shown->drawing()->findFigureWithUUID(third->uuid());
    ASSERT_TRUE(firstAgain && thirdAgain);
    EXPECT_EQ(firstAgain->bounds(), firstMoved);
    EXPECT_EQ(thirdAgain->bounds(), thirdMoved);
    for (const QString& uuid : gone)
        EXPECT_FALSE(shown->drawing()->findFigureWithUUID(uuid)) << uuid.toStdString();
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(BigIdeaSpaceSaveJourneyTest, ANoteTypedIntoAfterOpeningChangesAloneAndIsSaved)
{
    const QString location = boardLocation();
    canvas::IdeaSpaceView* view = launchOnSavedBoard();
    ASSERT_TRUE(view);
    ASSERT_EQ(figures(view).size(), size_t(kTexts * 2 - 1));
    // The texts of the first row, as read.
    std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> row;
    for (const auto& figure : figures(view)) {
        if (figure->kind() == tavlocore::TXFigureKind::Text && figure->bounds().top() == 40)
            row.push_back(figure);
    }
    ASSERT_GE(row.size(), 3u);
    const auto note = row[1];
    ASSERT_EQ(note->activeText().string(), QStringLiteral("Idea 1"));

    // A double-click on the note, Ctrl+End and typing: the note grows by
    // what was typed and its neighbours keep theirs.
    doubleClick(view, note->bounds().center());
    ASSERT_TRUE(view->isFigureEditing());
    QTest::keyClick(view->figureEditor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(view->figureEditor(), QStringLiteral(" grows"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    EXPECT_EQ(note->activeText().string(), QStringLiteral("Idea 1 grows"));
    EXPECT_EQ(row[0]->activeText().string(), QStringLiteral("Idea 0"));
    EXPECT_EQ(row[2]->activeText().string(), QStringLiteral("Idea 2"));
    const QString uuid = note->uuid();

    ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));
    canvas::IdeaSpaceView* shown = closeAndOpenAgain(location);
    ASSERT_TRUE(shown && shown->drawing());
    const auto again = shown->drawing()->findFigureWithUUID(uuid);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->activeText().string(), QStringLiteral("Idea 1 grows"));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(BigIdeaSpaceSaveJourneyTest, AMindMapFoldedFromTheMenuIsSavedFoldedAndOpensSo)
{
    const QString location = boardLocation();
    launch();
    ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) { fillMindMap(project); }));
    canvas::IdeaSpaceView* view = openBoard(location);
    auto map = mapIn(view);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->allVisibleChildrenRecursively().size(), 3000u);

    // Edit › Select All takes the map; Arrange › Collapse folds its ideas.
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_TRUE(choose(QStringLiteral("collapseCollection:")));
    const TXFigureList ideas = map->childrenOfFigure(nullptr);
    ASSERT_EQ(ideas.size(), 30u);
    for (const auto& idea : ideas)
        EXPECT_TRUE(map->isFigureCollapsed(idea));
    EXPECT_EQ(map->allVisibleChildrenRecursively().size(), 30u);

    ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));
    auto again = mapIn(closeAndOpenAgain(location));
    ASSERT_TRUE(again);
    const TXFigureList read = again->childrenOfFigure(nullptr);
    ASSERT_EQ(read.size(), 30u);
    for (const auto& idea : read) {
        EXPECT_TRUE(again->isFigureCollapsed(idea)) << qPrintable(idea->activeText().string());
        const TXFigureList details = again->childrenOfFigure(idea);
        ASSERT_EQ(details.size(), 99u);
        EXPECT_FALSE(again->isFigureCollapsed(details.front()));
    }
    EXPECT_EQ(again->allVisibleChildrenRecursively().size(), 30u);

    // Unfolded again from the menu, every detail shows.
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_TRUE(choose(QStringLiteral("expandCollection:")));
    EXPECT_EQ(again->allVisibleChildrenRecursively().size(), 3000u);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
