// Markdown around the project window: the selection streamed to the
// preview window and its file, and the master Markdown style files edited in
// the desktop's editor and imported.
#include "CanvasJourneyFixture.h"
#include "DesktopFileOpenings.h"

#include "controls/text/HVTextView.h"
#include "platform/NotificationCenter.h"
#include "project/MarkdownPreview.h"
#include "hvcore/Folders.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QFileInfo>

namespace tavlo::journeys {
namespace {

// Follows Markdown out of the project window in two ways: the selected figures' text streamed to a
// preview window and a file, and style files edited in an outside program or imported through a
// panel. The fixture points the runtime folder into the test's own folder, so the preview file can
// be read and its absence checked. Streaming depends on time, so the tests advance the clock and
// then look at the file's bytes. Answers to panels and alerts are queued before the command that
// raises them.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content, creating the file if needed, and reports success only when every
// byte was accepted.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Keeps the preview file, the preview's stored switch and the answer about regenerating previews
// under the control of each test.
class MarkdownPreviewJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Saved before the variable is replaced below, since TearDown needs the earlier value.
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.filePath(QStringLiteral("runtime"))));
        QDir().mkpath(folder.filePath(QStringLiteral("runtime")));
        // Each test starts with the preview switched off, so the first toggle turns it on.
        defaults().removeObjectForKey(project::kMarkedPreviewKey);
        // The question about previews after a style change was answered for
        // good before; these journeys are about the style files.
        defaults().setObjectForKey(QStringLiteral("manually"),
                                   QStringLiteral("Regenerate Previews Master Markdown Changed"));
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Regenerate Previews Master Markdown Changed"));
        CanvasJourney::TearDown();
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        hvcore::setApplicationSupportFolderOverride(QString());
    }

    // This path holds only because SetUp points XDG_RUNTIME_DIR at the runtime folder.
    QString previewFile() const { return folder.filePath(QStringLiteral("runtime/tavlo/Markdown Preview.md")); }

    static project::MarkdownPreview& preview() { return project::MarkdownPreview::shared(); }

    // A text figure typed in through the Insert menu, then selected alone.
    std::shared_ptr<tavlocore::TXBaseFigure> typeFigure(canvas::IdeaSpaceView* view, const QString& text)
    {
        if (!choose(QStringLiteral("createTextFigure:")))
            return nullptr;
        // Taken while editing is on, since Escape ends it and the figure is still needed for the
        // click that selects it.
        const auto figure = view->figureBeingEdited();
        QTest::keyClicks(view->figureEditor(), text);
        QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
        settle();
        click(view, figure->drawingBounds().center());
        return figure;
    }

    // A missing item reads as unchecked, so a test that relies on false asks for the item itself
    // as well where that matters.
    bool isChecked(const char* action) const
    {
        platform::MenuItem* item = menuItem(QString::fromLatin1(action));
        return item && item->state() == platform::ControlStateValueOn;
    }

private:
    QByteArray m_runtime;
};

TEST_F(MarkdownPreviewJourneyTest, TheSelectionStreamsToThePreviewAndAnEmptySelectionEmptiesIt)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = typeFigure(view, QStringLiteral("Buy **milk**"));
    ASSERT_TRUE(figure);
    ASSERT_EQ(view->selectedFigures().size(), 1u);

    platform::MenuItem* item = menuItem(QStringLiteral("toggleStreamToMarked:"));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->isHidden()) << "the window's own previewer is installed";
    EXPECT_EQ(item->title(), platform::localizedString("Markdown Preview"));
    EXPECT_FALSE(isChecked("toggleStreamToMarked:"));
    ASSERT_TRUE(choose(QStringLiteral("toggleStreamToMarked:")));
    EXPECT_TRUE(preview().isShown());
    EXPECT_TRUE(isChecked("toggleStreamToMarked:"));

    // The stream waits for its interval, then carries the selected figure.
    advance(1.0);
    // Nothing is written after one second and the text is there after two, so the interval lies
    // between those points.
    EXPECT_FALSE(QFileInfo::exists(previewFile()));
    advance(1.0);
    // The file gets the Markdown source with its asterisks, while the window shows the rendered
    // text without them.
    EXPECT_EQ(bytesOf(previewFile()), QByteArray("Buy **milk**"));
    EXPECT_EQ(preview().shownText().trimmed(), QStringLiteral("Buy milk")) << "rendered, not the Markdown itself";
    // Hidden files are counted too, so a leftover temporary file whose name starts with a dot
    // would make the count 2.
    EXPECT_EQ(QFileInfo(previewFile()).absoluteDir().entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "written atomically, nothing left beside it";

    // A click on the empty canvas selects nothing: the preview empties.
    click(view, figure->drawingBounds().bottomRight() + QPointF(200, 200));
    ASSERT_TRUE(view->selectedFigures().empty());
    advance(2.0);
    // Asked separately because bytesOf gives an empty result for a file that is missing as well as
    // for one that is empty.
    EXPECT_TRUE(QFileInfo::exists(previewFile()));
    EXPECT_EQ(bytesOf(previewFile()), QByteArray());
    EXPECT_TRUE(preview().shownText().trimmed().isEmpty());

    // Switched off, the preview goes and the selection no longer streams.
    ASSERT_TRUE(choose(QStringLiteral("toggleStreamToMarked:")));
    EXPECT_FALSE(preview().isShown());
    EXPECT_FALSE(isChecked("toggleStreamToMarked:"));
    // The figure is selected again on purpose: with the stream still on, its text would be back in
    // the file after two seconds.
    click(view, figure->drawingBounds().center());
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    advance(2.0);
    EXPECT_EQ(bytesOf(previewFile()), QByteArray());
}

TEST_F(MarkdownPreviewJourneyTest, ClosingThePreviewWindowEndsTheStream)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("toggleStreamToMarked:")));
    ASSERT_TRUE(preview().isShown());

    // The window is closed directly, not through the menu, and both the stored switch and the
    // menu's check mark have to follow.
    preview().window()->close();
    settle();
    EXPECT_FALSE(defaults().boolForKey(project::kMarkedPreviewKey));
    EXPECT_FALSE(isChecked("toggleStreamToMarked:"));
    // Typed and selected while the stream is off. The same selection is what the stream must pick
    // up when it is switched on again below.
    typeFigure(view, QStringLiteral("Later"));
    advance(2.0);
    EXPECT_FALSE(QFileInfo::exists(previewFile()));

    // Switched on again, it comes back with the current selection.
    ASSERT_TRUE(choose(QStringLiteral("toggleStreamToMarked:")));
    EXPECT_TRUE(preview().isShown());
    advance(2.0);
    EXPECT_EQ(bytesOf(previewFile()), QByteArray("Later"));
    EXPECT_EQ(preview().shownText().trimmed(), QStringLiteral("Later"));
}

TEST_F(MarkdownPreviewJourneyTest, TheProjectsStyleFileIsEditedInTheDesktopsEditorAndTakenBack)
{
    DesktopFileOpenings desktop;
    launch();
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    const std::shared_ptr<tavlocore::TXProject> project = controller->project();
    // The observer counts into this local by reference, so it is removed again before the test
    // ends.
    int changes = 0;
    project->notificationCenter()->addObserver(static_cast<const void*>(this),
                                               tavlocore::kTXProjectMarkdownStylesChanged, project.get(),
                                               [&](const platform::Notification&) { ++changes; });

    ASSERT_TRUE(choose(QStringLiteral("editMarkdownStyleFile:")));
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString styles = desktop.opened.constFirst().toLocalFile();
    EXPECT_TRUE(QFileInfo(styles).isFile()) << "made empty for the editor";
    EXPECT_EQ(bytesOf(styles), QByteArray());

    // The user writes in the editor; a second command opens the same file unchanged.
    ASSERT_TRUE(writeBytes(styles, "h1 { color: teal; }"));
    ASSERT_TRUE(choose(QStringLiteral("editMarkdownStyleFile:")));
    ASSERT_EQ(desktop.opened.size(), 2);
    EXPECT_EQ(desktop.opened.at(1).toLocalFile(), styles);
    EXPECT_EQ(bytesOf(styles), QByteArray("h1 { color: teal; }"));
    EXPECT_TRUE(project->masterMarkdownStyles().isEmpty()) << "taken back only when the window is main again";

    // Back from the editor: the window becomes main and takes the file back.
    QWidget editor;
    activate(&editor);
    activate(controller->window());
    EXPECT_EQ(project->masterMarkdownStyles(), QByteArray("h1 { color: teal; }"));
    // Two openings and one return to the window make a single change notification.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(project->isEdited());
    project->notificationCenter()->removeObserver(this);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(MarkdownPreviewJourneyTest, TheGlobalStyleFileIsTheAlternateItemAndIsMadeOnlyOnce)
{
    DesktopFileOpenings desktop;
    // The personal repository inside this test's folder.
    hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("support")));
    launch();
    ASSERT_TRUE(newProject());
    const QUrl global = project::ProjectDocumentServices::repositories().personalMasterMarkdownStylesFileURL();
    // Ends the test before anything is created or written if the path lies outside the test's
    // folder, where the user's own style file could be.
    ASSERT_TRUE(global.toLocalFile().startsWith(folder.path())) << global.toString().toStdString();
    // Only the folder is made here. The file is left to the command, which is what the check after
    // it shows.
    QDir().mkpath(QFileInfo(global.toLocalFile()).absolutePath());

    platform::MenuItem* item = menuItem(QStringLiteral("editGlobalMarkdownStyleFile:"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isAlternate()) << "shown with Alt in place of the project's item";
    ASSERT_TRUE(choose(QStringLiteral("editGlobalMarkdownStyleFile:")));
    EXPECT_EQ(desktop.opened, QList<QUrl>{global});
    EXPECT_TRUE(QFileInfo(global.toLocalFile()).isFile());
    // Content is put in so that a second run of the command can be seen to keep it; a file made
    // anew would be empty.
    ASSERT_TRUE(writeBytes(global.toLocalFile(), "em { color: red; }"));
    ASSERT_TRUE(choose(QStringLiteral("editGlobalMarkdownStyleFile:")));
    EXPECT_EQ(bytesOf(global.toLocalFile()), QByteArray("em { color: red; }"));
}

TEST_F(MarkdownPreviewJourneyTest, ImportTakesExactlyTheChosenFileAndCancelChangesNothing)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const std::shared_ptr<tavlocore::TXProject> project = frontController()->project();
    test::AlertResponder& responder = test::AlertResponder::shared();

    // The cancel is queued first, so the panel the command opens already has its answer.
    responder.queuePanelCancel();
    ASSERT_TRUE(choose(QStringLiteral("importMarkdownStyleFile:")));
    settle();
    ASSERT_EQ(responder.panels().size(), 1);
    // The request is read before the second import below adds another panel to the responder's
    // list.
    const platform::PanelRequest& asked = responder.panels().constFirst().request;
    EXPECT_TRUE(responder.panels().constFirst().sheet);
    EXPECT_EQ(asked.allowedFileTypes, QStringList{QStringLiteral("txt")});
    EXPECT_FALSE(asked.allowsMultipleSelection);
    EXPECT_FALSE(asked.canChooseDirectories);
    EXPECT_EQ(asked.prompt, platform::localizedString("Import"));
    EXPECT_EQ(asked.message, platform::localizedString("Import a style file into this project for markdown styling."));
    // Cancelling must leave both the styles and the edited state untouched, which is checked
    // before a real import changes them.
    EXPECT_TRUE(project->masterMarkdownStyles().isEmpty());
    EXPECT_FALSE(project->isEdited());

    const QString chosen = folder.filePath(QStringLiteral("house styles.txt"));
    ASSERT_TRUE(writeBytes(chosen, "p { margin: 0; }"));
    responder.queueChosenPath(chosen);
    ASSERT_TRUE(choose(QStringLiteral("importMarkdownStyleFile:")));
    settle();
    EXPECT_EQ(project->masterMarkdownStyles(), QByteArray("p { margin: 0; }"));

    // One step of Edit › Undo takes the import back.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // The project had no styles before the import, so one undo brings it back to empty.
    EXPECT_TRUE(project->masterMarkdownStyles().isEmpty());
    EXPECT_TRUE(responder.alerts().isEmpty());
}

TEST_F(MarkdownPreviewJourneyTest, AStyleFileThatCannotBeImportedSaysWhy)
{
    launch();
    ASSERT_TRUE(newProject());
    const std::shared_ptr<tavlocore::TXProject> project = frontController()->project();
    test::AlertResponder& responder = test::AlertResponder::shared();
    const QString chosen = folder.filePath(QStringLiteral("huge.txt"));
    // 5 * 1024 * 1024 is 5,242,880 bytes. The name ends in the allowed txt and the content is
    // plain letters, so size is the one unusual thing about the file.
    ASSERT_TRUE(writeBytes(chosen, QByteArray(5 * 1024 * 1024, 'a')));
    responder.queueChosenPath(chosen);
    // Two answers are needed: the path for the panel and a button for the alert that reports the
    // refusal.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("importMarkdownStyleFile:")));
    settle();
    ASSERT_EQ(responder.alerts().size(), 1);
    EXPECT_EQ(responder.alerts().constFirst().request.messageText, platform::localizedString("Cannot Import Style File"));
    // The refused file leaves no part of itself in the project.
    EXPECT_TRUE(project->masterMarkdownStyles().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
