// The notes window of a project window: opened from the View menu, it
// shows the selected figure's note; what is typed there goes to that
// figure when another one is selected, as one undo step, and Ctrl+S in the
// notes window saves it with the project.
#include "CanvasJourneyFixture.h"
#include "OutputJourneySupport.h"

#include "controls/text/NotesTextView.h"
#include "inspector/InspectorController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPrinter>

namespace tavlo::journeys {
namespace {

class NotesJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // No previews made after opening in the way of the save.
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        for (const controls::NotesTextSwitchInfo& info : controls::notesTextSwitches())
            defaults().removeObjectForKey(QLatin1String(info.defaultsKey));
        CanvasJourney::TearDown();
    }

    // A picture pasted onto the canvas becomes a figure with an asset of
    // its own to carry the note; its caption is set as the user would type
    // it.
    std::shared_ptr<tavlocore::TXAssetFigure> pasteImageFigure(canvas::IdeaSpaceView* view, const QString& caption)
    {
        const std::size_t before = figures(view).size();
        view->setFocus(Qt::OtherFocusReason);
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QGuiApplication::clipboard()->setImage(image);
        EXPECT_TRUE(choose(QStringLiteral("paste:")));
        if (figures(view).size() != before + 1)
            return nullptr;
        auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figures(view).back());
        if (figure)
            figure->setActiveText(tavlocore::TXAttributedString(caption));
        settle();
        return figure;
    }

    // The note of the asset as the package on disk holds it.
    static QString noteOnDisk(const QString& location, const QString& assetUUID)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(location, QString(), true, &error);
        if (!project)
            return QStringLiteral("<unreadable: %1>").arg(error.localizedDescription);
        const auto asset = project->assetLibrary()->assetWithUUID(assetUUID);
        const QString note = asset ? asset->note().string() : QStringLiteral("<no asset>");
        project->close();
        return note;
    }
};

TEST_F(NotesJourneyTest, TheNoteFollowsTheSelectionAndIsSavedWithTheProject)
{
    const QString location = folder.filePath(QStringLiteral("Notes.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch({QUrl::fromLocalFile(location)});
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    activate(controller->window());
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view);

    const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog!!!");
    const auto first = pasteImageFigure(view, QStringLiteral("Shopping"));
    const auto second = pasteImageFigure(view, longText);
    ASSERT_TRUE(first && second);
    const auto firstAsset = first->asset();
    const auto secondAsset = second->asset();
    ASSERT_TRUE(firstAsset && secondAsset);
    platform::UndoManager* undo = firstAsset->library()->undoManager();
    ASSERT_TRUE(undo);

    // Corners the other figure does not cover.
    const auto selectFirst = [&] { click(view, first->bounds().topLeft() + QPointF(4, 4)); };
    const auto selectSecond = [&] { click(view, second->bounds().bottomRight() - QPointF(4, 4)); };
    selectFirst();
    ASSERT_EQ(view->selectedFigures(), TXFigureList{first});

    platform::MenuItem* item = menuItem(QStringLiteral("toggleNotesInspector:"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), QStringLiteral("Show Notes Inspector"));
    ASSERT_TRUE(item->isEnabled());
    ASSERT_TRUE(choose(QStringLiteral("toggleNotesInspector:")));

    auto* notesWindow = controller->window()->findChild<QWidget*>(QStringLiteral("TavloNotes"));
    ASSERT_TRUE(notesWindow);
    ASSERT_TRUE(notesWindow->isVisible());
    EXPECT_TRUE(notesWindow->isWindow());
    EXPECT_EQ(notesWindow->windowTitle(), QStringLiteral("Notes for Figure \"Shopping\""));
    EXPECT_EQ(menuItem(QStringLiteral("toggleNotesInspector:"))->title(), QStringLiteral("Hide Notes Inspector"));
    auto* notesView = notesWindow->findChild<controls::NotesTextView*>(QStringLiteral("notesView"));
    ASSERT_TRUE(notesView);
    ASSERT_FALSE(notesView->isReadOnly());

    activate(notesWindow);
    notesView->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(notesView, QStringLiteral("Milk and eggs"));
    settle();
    EXPECT_TRUE(firstAsset->note().isEmpty()) << "typing alone saves nothing";

    activate(controller->window());
    selectSecond();
    ASSERT_EQ(view->selectedFigures(), TXFigureList{second});
    EXPECT_EQ(firstAsset->note().string(), QStringLiteral("Milk and eggs"));
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Set Note"));
    EXPECT_EQ(notesWindow->windowTitle(), QStringLiteral("Notes for Figure \"The quick brown fox j...\""));
    EXPECT_TRUE(notesView->attributedString().isEmpty()) << "the second figure has no note yet";

    // One step: a single undo takes the whole note away, and what comes
    // before it is something else.
    undo->undo();
    settle();
    EXPECT_TRUE(firstAsset->note().isEmpty());
    EXPECT_NE(undo->undoActionName(), QStringLiteral("Set Note"));
    undo->redo();
    settle();
    EXPECT_EQ(firstAsset->note().string(), QStringLiteral("Milk and eggs"));

    // Selecting the same figure again keeps what is being typed.
    activate(notesWindow);
    notesView->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(notesView, QStringLiteral("Call back"));
    settle();
    controller->refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
    settle();
    EXPECT_EQ(notesView->string(), QStringLiteral("Call back"));

    // Ctrl+S in the notes window saves the project, the note in the window with it.
    QTest::keyClick(notesView, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(secondAsset->note().string(), QStringLiteral("Call back"));
    EXPECT_FALSE(controller->projectDocument()->isDocumentEdited());
    EXPECT_EQ(noteOnDisk(location, firstAsset->uuid()), QStringLiteral("Milk and eggs"));
    EXPECT_EQ(noteOnDisk(location, secondAsset->uuid()), QStringLiteral("Call back"));

    // Closing the window empties it; opening it again loads the note.
    ASSERT_TRUE(choose(QStringLiteral("toggleNotesInspector:")));
    EXPECT_FALSE(notesWindow->isVisible());
    EXPECT_TRUE(notesView->attributedString().isEmpty());
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("toggleNotesInspector:")));
    EXPECT_EQ(notesView->string(), QStringLiteral("Call back"));

    // File › Print with the notes window key prints the note.
    activate(notesWindow);
    notesView->setFocus(Qt::OtherFocusReason);
    platform::MenuItem* print = menuItem(QStringLiteral("printDocument:"));
    ASSERT_TRUE(print);
    EXPECT_EQ(print->title(), QStringLiteral("Print Notes..."));
    const QString printed = folder.filePath(QStringLiteral("Note.pdf"));
    test::AlertResponder::shared().queuePrintPanelAnswer(true, [&](QPrinter* printer, QWidget*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
    });
    QTest::keyClick(notesView, Qt::Key_P, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "no question what to print";
    EXPECT_EQ(test::AlertResponder::shared().printPanels().size(), 1);
    EXPECT_TRUE(textOfPDF(printed).contains(QStringLiteral("Call back")));
}

TEST_F(NotesJourneyTest, TheItemNeedsSomethingWithANoteAndTheBarButtonOpensTheWindow)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    // The idea space itself has a note: with nothing selected it is inspected.
    controller->refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
    settle();

    QWidget* bar = controller->inspectorController()->view();
    ASSERT_TRUE(bar);
    auto* button = bar->findChild<QAbstractButton*>(QStringLiteral("notesButton"));
    ASSERT_TRUE(button) << "the Notes module is in the bar";
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    auto* notesWindow = controller->window()->findChild<QWidget*>(QStringLiteral("TavloNotes"));
    ASSERT_TRUE(notesWindow);
    EXPECT_TRUE(notesWindow->isVisible());
    EXPECT_TRUE(notesWindow->windowTitle().startsWith(QStringLiteral("Notes for Idea Space \"")))
        << notesWindow->windowTitle().toStdString();

    // The Edit menu's switches are the notes view's own while it has the focus.
    auto* notesView = notesWindow->findChild<controls::NotesTextView*>(QStringLiteral("notesView"));
    ASSERT_TRUE(notesView);
    activate(notesWindow);
    notesView->setFocus(Qt::OtherFocusReason);
    const bool appQuotes = defaults().boolForKey(tavlocore::kTXPreferencesSmartQuotes);
    ASSERT_TRUE(choose(QStringLiteral("toggleAutomaticQuoteSubstitution:")));
    EXPECT_FALSE(defaults().boolForKeyWithDefault(QStringLiteral("Notes Window Smart Quotes"), true));
    EXPECT_EQ(defaults().boolForKey(tavlocore::kTXPreferencesSmartQuotes), appQuotes);
    platform::MenuItem* quotes = menuItem(QStringLiteral("toggleAutomaticQuoteSubstitution:"));
    ASSERT_TRUE(quotes);
    EXPECT_EQ(quotes->state(), platform::ControlStateValueOff);
    ASSERT_TRUE(choose(QStringLiteral("toggleAutomaticDataDetection:")));
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Notes Window Data Detectors")));

    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_FALSE(notesWindow->isVisible());
}

} // namespace
} // namespace tavlo::journeys
