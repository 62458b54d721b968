// Every figure keeps a note, text figures and shapes too: the notes window
// opens for it from the View menu and its key, what is typed there goes to
// the figure as one "Set Note" step, File › Share › Print Figure As ›
// Figure Notes... prints it, it is saved with the figure and kept by a copy,
// and a search of the project finds the figure by the words of its note.
#include "CanvasJourneyFixture.h"
#include "OutputJourneySupport.h"

#include "controls/text/NotesTextView.h"
#include "tavlocore/query/TXQuery.h"

#include <QPrinter>

#include <functional>

namespace tavlo::journeys {
namespace {

class FigureNotesJourneyTest;

struct FigureCase {
    const char* name;
    // Makes the figure as a user does; the select tool is active afterwards.
    std::function<std::shared_ptr<tavlocore::TXBaseFigure>(FigureNotesJourneyTest&, canvas::IdeaSpaceView*)> make;
    QString windowTitle;
    QString note;
    QString searchedWords;
};

class FigureNotesJourneyTest : public CanvasJourney, public testing::WithParamInterface<FigureCase> {
public:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // No previews made after opening in the way of the save.
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        CanvasJourney::TearDown();
    }

    std::shared_ptr<tavlocore::TXBaseFigure> typeTextFigure(canvas::IdeaSpaceView* view, const QString& text)
    {
        pressKey(view, QStringLiteral("t"));
        click(view, QPointF(200, 150));
        if (!view->isFigureEditing())
            return nullptr;
        const auto figure = view->figureBeingEdited();
        QTest::keyClicks(view->figureEditor(), text);
        QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
        settle();
        return figure;
    }

    std::shared_ptr<tavlocore::TXBaseFigure> shape(canvas::IdeaSpaceView* view)
    {
        return drawShape(view, QRectF(150, 120, 120, 80));
    }

    static QWidget* notesWindowOf(project::ProjectController* controller)
    {
        return controller->window()->findChild<QWidget*>(QStringLiteral("TavloNotes"));
    }

    static controls::NotesTextView* notesViewOf(QWidget* notesWindow)
    {
        return notesWindow ? notesWindow->findChild<controls::NotesTextView*>(QStringLiteral("notesView")) : nullptr;
    }

    static QStringList foundUUIDs(const std::shared_ptr<tavlocore::TXProject>& project, const QString& text)
    {
        QStringList found;
        const auto query = tavlocore::TXQuery::queryProject(project);
        if (!query->findFiguresWithQuery(text))
            return {QStringLiteral("<query refused>")};
        for (const auto& figure : query->resultingFigures())
            found.append(figure->uuid());
        return found;
    }
};

TEST_P(FigureNotesJourneyTest, TheNoteOpensIsKeptWithTheFigureAndIsFound)
{
    const FigureCase& c = GetParam();
    const QString location = folder.filePath(QStringLiteral("Notes.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch({QUrl::fromLocalFile(location)});
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    activate(controller->window());
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    view->setFocus(Qt::OtherFocusReason);

    const auto figure = c.make(*this, view);
    ASSERT_TRUE(figure);
    ASSERT_FALSE(figure->noteAsset()) << "the figure shows no asset to carry its note";
    click(view, figure->bounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{figure});

    platform::MenuItem* item = menuItem(QStringLiteral("toggleNotesInspector:"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled()) << "the figure has a note to show";
    ASSERT_TRUE(choose(QStringLiteral("toggleNotesInspector:")));
    QWidget* notesWindow = notesWindowOf(controller);
    controls::NotesTextView* notesView = notesViewOf(notesWindow);
    ASSERT_TRUE(notesView);
    ASSERT_TRUE(notesWindow->isVisible());
    EXPECT_EQ(notesWindow->windowTitle(), c.windowTitle);
    ASSERT_FALSE(notesView->isReadOnly());
    EXPECT_TRUE(notesView->attributedString().isEmpty());

    activate(notesWindow);
    notesView->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(notesView, c.note);
    settle();
    EXPECT_TRUE(figure->note().isEmpty()) << "typing alone saves nothing";

    // Another selection takes the note to the figure, as one step.
    activate(controller->window());
    click(view, QPointF(700, 520));
    ASSERT_TRUE(view->isNothingSelected());
    EXPECT_EQ(figure->note().string(), c.note);
    EXPECT_EQ(undoName(view), QStringLiteral("Set Note"));
    EXPECT_TRUE(controller->projectDocument()->isDocumentEdited());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(figure->note().isEmpty());
    EXPECT_NE(undoName(view), QStringLiteral("Set Note")) << "the note was one step";
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(figure->note().string(), c.note);

    // The project's search finds the figure by its note while it is open.
    EXPECT_EQ(foundUUIDs(controller->project(), c.searchedWords), QStringList{figure->uuid()});

    // File › Share › Print Figure As › Figure Notes... prints it.
    click(view, figure->bounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{figure});
    const QString printed = folder.filePath(QStringLiteral("Figure Note.pdf"));
    test::AlertResponder::shared().queuePrintPanelAnswer(true, [&](QPrinter* printer, QWidget*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
    });
    platform::MenuItem* print = fileShareItem(QStringLiteral("Print Figure As"), QStringLiteral("Figure Notes..."));
    ASSERT_TRUE(print);
    ASSERT_TRUE(chooseItem(print));
    EXPECT_TRUE(textOfPDF(printed).contains(c.note)) << textOfPDF(printed).toStdString();

    // Saved with the figure: closed and opened again, the note is there.
    const QString uuid = figure->uuid();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(controller->projectDocument()->isDocumentEdited());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view && view->drawing());
    const auto reopened = view->drawing()->findFigureWithUUID(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->note().string(), c.note);

    // Its key opens the window on the saved note.
    view->setFocus(Qt::OtherFocusReason);
    click(view, reopened->bounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{reopened});
    QTest::keyClick(view, Qt::Key_7, Qt::ControlModifier | Qt::AltModifier);
    settle();
    notesWindow = notesWindowOf(controller);
    notesView = notesViewOf(notesWindow);
    ASSERT_TRUE(notesView);
    EXPECT_TRUE(notesWindow->isVisible());
    EXPECT_EQ(notesView->string(), c.note);

    // And the search finds it again in the reopened project.
    EXPECT_EQ(foundUUIDs(controller->project(), c.searchedWords), QStringList{uuid});

    // A copy pasted on the canvas keeps the note.
    activate(controller->window());
    view->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(choose(QStringLiteral("copy:")));
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    const TXFigureList pasted = view->selectedFigures();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NE(pasted.front()->uuid(), uuid);
    EXPECT_EQ(pasted.front()->note().string(), c.note);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FigureNotesJourneyTest,
    testing::Values(
        FigureCase{"TextFigure",
                   [](FigureNotesJourneyTest& test, canvas::IdeaSpaceView* view) {
                       return test.typeTextFigure(view, QStringLiteral("Budget"));
                   },
                   QStringLiteral("Notes for Figure \"Budget\""), QStringLiteral("Ask Sam before Friday"),
                   QStringLiteral("sam friday")},
        FigureCase{"Shape",
                   [](FigureNotesJourneyTest& test, canvas::IdeaSpaceView* view) { return test.shape(view); },
                   QStringLiteral("Figure Notes"), QStringLiteral("Paint it blue"), QStringLiteral("\"it blue\"")}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavlo::journeys
