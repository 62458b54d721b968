// Commands a project window hands to its organizer, and its own commands of
// importing, templates, searching and the selected text.
#include "project/ProjectController.h"

#include "ProjectWindowTestSupport.h"
#include "../support/AlertResponder.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "organizer/OrganizerController.h"
#include "platform/ActionDispatch.h"
#include "project/ShelfController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/view/TXEvent.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>

#include <sys/stat.h>

using tavlo::test::AlertResponder;
using window_test::ProjectWindowFixture;
using window_test::RecordingController;

namespace {

// Opens a real project window and sends it commands by name, so the tests cover the route from
// focus to handler as well as the handler.
class ProjectControllerForwarding : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // The responder is shared by the whole process, so answers or records left by another test
        // have to be cleared first.
        AlertResponder::shared().reset();
        document = openDocument();
        controller = openWindow(document);
        QWidget* window = controller->window();
        window->activateWindow();
        // Actions start from the focused widget, so the window has to be active and focused, and
        // the events handled, before a command can find its way.
        QApplication::setActiveWindow(window);
        window->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { AlertResponder::shared().reset(); }

    // Sent as a menu item sends it: along the chain from the focus.
    bool send(const char* action) { return platform::sendAction(QString::fromLatin1(action), nullptr, nullptr); }

    // Looked up on each call, and the controller has to be open already because the pointer is
    // dereferenced.
    organizer::OrganizerController& organizer() { return *controller->organizer(); }

    project::ProjectDocument* document = nullptr;
    RecordingController* controller = nullptr;
};

} // namespace

// Each toggle is sent twice where the starting state is known, which shows that the command
// reverses the pane and does not merely open it.
TEST_F(ProjectControllerForwarding, OrganizerPanesAndRenamingReachTheOrganizer)
{
    ASSERT_FALSE(organizer().isFilterVisible());
    ASSERT_TRUE(send("toggleFilter:"));
    EXPECT_TRUE(organizer().isFilterVisible());
    ASSERT_TRUE(send("toggleFilter:"));
    EXPECT_FALSE(organizer().isFilterVisible());

    ASSERT_TRUE(send("toggleJournal:"));
    EXPECT_TRUE(organizer().isJournalVisible());
    ASSERT_TRUE(send("toggleJournal:"));
    EXPECT_FALSE(organizer().isJournalVisible());

    // The column's first state is not assumed, only that one command flips it.
    const bool numbering = organizer().isOrganizerCountColumnVisible();
    ASSERT_TRUE(send("toggleOrganizerCountColumn:"));
    EXPECT_NE(organizer().isOrganizerCountColumnVisible(), numbering);

    // Renaming works on the selected row, so without a selection the last comparison could match
    // -1 with -1.
    ASSERT_GE(organizer().organizerOutlineView()->selectedRow(), 0) << "the shown idea space is selected";
    ASSERT_TRUE(send("renameSelectedOrganizerItem:"));
    // The row editor is looked for only after pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(organizer().organizerRowBeingEdited(), organizer().organizerOutlineView()->selectedRow());
}

// Goes through the panel twice, first cancelled and then with two files, to show that only the
// second changes the library.
TEST_F(ProjectControllerForwarding, ImportedFilesBecomeAssetsOfTheProject)
{
    const QString first = path(QStringLiteral("notes.txt"));
    const QString second = path(QStringLiteral("plan.txt"));
    write(first, "first");
    write(second, "second");
    const auto library = document->assetLibrary();
    const qsizetype before = library->assets().size();

    // Answers are queued before the command is sent, since the panel takes its answer from the
    // queue; finishSheets() then lets the command carry on.
    AlertResponder::shared().queuePanelCancel();
    ASSERT_TRUE(send("importAsset:"));
    AlertResponder::shared().finishSheets();
    EXPECT_EQ(library->assets().size(), before);

    AlertResponder::shared().queueChosenPaths({first, second});
    ASSERT_TRUE(send("importAsset:"));
    AlertResponder::shared().finishSheets();
    // The cancelled panel is recorded too, so the one that chose the files is at index 1.
    ASSERT_EQ(AlertResponder::shared().panels().size(), 2);
    const platform::PanelRequest& request = AlertResponder::shared().panels().at(1).request;
    EXPECT_TRUE(request.canChooseFiles);
    EXPECT_FALSE(request.canChooseDirectories);
    EXPECT_TRUE(request.allowsMultipleSelection);
    EXPECT_TRUE(AlertResponder::shared().panels().at(1).sheet);
    EXPECT_EQ(library->assets().size(), before + 2);
    // The project embeds by default: the originals stay where they were.
    EXPECT_TRUE(QFileInfo::exists(first));
}

// Saving as a template must leave the open document where it is, so its address is taken first and
// compared after both the good and the failed write.
TEST_F(ProjectControllerForwarding, ATemplateIsACopyWrittenWhereTheUserChooses)
{
    // Points the repository into the fixture, so the template folder the command offers is a
    // temporary one.
    documents.repositories = tavlocore::TXRepositoryManager(QString(), path(QStringLiteral("Repository")));
    const QString templates = path(QStringLiteral("Repository/Project Templates"));
    const QUrl location = document->fileURL();

    AlertResponder::shared().queueChosenPath(templates + QStringLiteral("/Plan.tavlo"));
    ASSERT_TRUE(send("saveDocumentAsTemplate:"));
    AlertResponder::shared().finishSheets();
    ASSERT_EQ(AlertResponder::shared().panels().size(), 1);
    const platform::PanelRequest& request = AlertResponder::shared().panels().at(0).request;
    // The panel has to open in the template folder, since the message tells the user to stay
    // inside it.
    EXPECT_EQ(request.directoryURL, QUrl::fromLocalFile(templates));
    EXPECT_EQ(request.prompt, QStringLiteral("Save Template"));
    EXPECT_EQ(request.message,
              QStringLiteral("Templates must be saved in this template folder or within a subfolder."));
    EXPECT_TRUE(request.canCreateDirectories);
    EXPECT_TRUE(QFileInfo(templates + QStringLiteral("/Plan.tavlo")).isDir());
    EXPECT_EQ(document->fileURL(), location);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    // A copy that fails part-way says so: a pipe in the package cannot be
    // copied.
    const QString package = document->project()->location();
    ASSERT_EQ(::mkfifo(QFile::encodeName(package + QStringLiteral("/pipe")).constData(), 0600), 0);
    AlertResponder::shared().queueChosenPath(templates + QStringLiteral("/Broken.tavlo"));
    // The failed write raises an alert, and its answer has to be waiting before the command runs.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(send("saveDocumentAsTemplate:"));
    AlertResponder::shared().finishSheets();
    // Told once, by the write itself.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.messageText, QStringLiteral("File Error"));
    EXPECT_EQ(document->fileURL(), location);
}

// Separates three results: no value when no figure is being edited, the chosen words when some are
// selected, and an empty string when the editor is open with nothing selected.
TEST_F(ProjectControllerForwarding, TheSelectedTextComesFromTheFigureBeingEdited)
{
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas);
    const auto drawing = canvas->drawing();
    ASSERT_TRUE(drawing);
    // A figure needs a layer to live in, and the drawing may have none yet.
    if (!drawing->topLayer())
        drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
    const auto text = tavlocore::TXTextFigure::create();
    text->setBounds(QRectF(50, 50, 200, 60));
    text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Wild garden")));
    drawing->topLayer()->addFigure(text);

    EXPECT_FALSE(controller->selectedText().has_value()) << "nothing is edited";
    ASSERT_TRUE(canvas->startEditingFigureWithEvent(text, tavlocore::TXEvent()));
    controls::HVTextView* editor = canvas->figureEditor();
    ASSERT_TRUE(editor);
    QTextCursor cursor = editor->textCursor();
    // In "Wild garden" the g is at position 5 and the text ends at 11, so moving with the anchor
    // kept selects "garden".
    cursor.setPosition(5);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    EXPECT_EQ(controller->selectedText(), QStringLiteral("garden"));
    cursor.clearSelection();
    // The editor works on its own cursor, so the cleared copy takes effect only when set back.
    editor->setTextCursor(cursor);
    // An empty selection is the empty text, not the figure's.
    EXPECT_EQ(controller->selectedText(), QString());
    canvas->stopEditingFigure();

    // Going to no target leaves no idea space shown, and the command must still answer with no
    // value.
    controller->contentController()->gotoJumpTargetInPrimaryView(std::nullopt, true);
    EXPECT_FALSE(controller->selectedText().has_value());
}
