// Organizer documents in their pane as a user works them: a new rich text
// document typed into, saved with Ctrl+S and there again after the window
// closed; an RTF document given a picture kept as an RTFD; a linked file
// that cannot be written stops the project save; a Markdown document
// feeding the Markdown preview.
#include "JourneyFixture.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"
#include "inspector/InspectedObjects.h"
#include "organizer/OrganizerController.h"
#include "project/ContentController.h"
#include "project/MarkdownPreview.h"
#include "platform/Alert.h"
#include "support/AlertResponder.h"
#include "project/OrganizerFileContentController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "viewers/TextDocumentView.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Drives the application through its real window, menus and key events, then checks both what the
// document pane shows and what was stored. The tests share one pattern: put a project package on
// disk, launch, open its window, fetch the pane, edit, then save or wait. The fixture's helpers
// build the project around a given file and look up the pane and the asset again whenever a window
// is reopened. Packages and source files live in one temporary folder, and alerts are recorded by
// a shared responder, which the tests read to tell a quiet save from a failed one.
class DocumentPaneJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Set before any test calls launch(), so that the projects() checks count only the windows
        // a test opened itself.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    project::OrganizerFileContentController* documentPane(project::ProjectController* controller) const
    {
        // The cast gives null when the pane shows something other than an organizer file, or
        // nothing at all, so callers assert the result. The controller itself must not be null.
        return qobject_cast<project::OrganizerFileContentController*>(
            controller->contentController()->primarySubContentController());
    }

    static tavlocore::TXAssetPointer onlyDocument(project::ProjectController* controller)
    {
        // Stays null when the project has no organizer document. With several, the last one in the
        // library's order would win, so a test that uses this keeps to a single document.
        tavlocore::TXAssetPointer found;
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerDocument())
                found = asset;
        return found;
    }

    // A project whose organizer holds the file as a document, linked or
    // copied in; its window open, the document shown.
    project::ProjectController* openProjectWithDocument(const QString& file, bool linked)
    {
        const QString location = folder.filePath(QStringLiteral("Files.tavlo"));
        // The ASSERT_TRUE in this lambda leaves only the lambda, not the helper. The failure is
        // still recorded against the test.
        const bool made = makeProjectPackage(location, [&](tavlocore::TXProject& project) {
            const auto document = project.assetLibrary()->addAssetFromPathFileTransferOperation(
                file, linked ? tavlocore::kTXFileTransferOperationAlias : tavlocore::kTXFileTransferOperationCopy);
            ASSERT_TRUE(document);
            // onlyDocument() finds the asset by this type, both for the row selected below and
            // after a reopening.
            document->setType(tavlocore::kTXAssetTypeOrganizerDocument);
            project.organizerItemManager()->insertChildOrganizerAssetOfParentAssetAtIndex(document, nullptr, -1);
        });
        if (!made)
            return nullptr;
        launch();
        project::ProjectController* controller = openProjectWindow(location);
        if (!controller)
            return nullptr;
        // Clicked in the organizer's list.
        organizer::OrganizerController* organizer = controller->organizer();
        // A missing node becomes row -1. This function returns a value, so it cannot use ASSERT;
        // it records the failure with EXPECT and returns null, and the caller's ASSERT ends the
        // test.
        organizer::HVTreeNode* node = organizer->organizerNodeForAsset(onlyDocument(controller));
        controls::HVOutlineView* items = organizer->organizerOutlineView();
        const int row = node ? items->rowForItem(node) : -1;
        EXPECT_GE(row, 0);
        if (row < 0)
            return nullptr;
        items->setFocus();
        items->selectRowIndexesByExtendingSelection({row}, false);
        // Callers read the pane as soon as this returns, so the selection gets time to take effect
        // first.
        advance(0.5);
        return controller;
    }

    QString writeFile(const QString& name, const QByteArray& data) const
    {
        const QString path = folder.filePath(name);
        // The name may carry a subfolder: "Outside/Note.txt" needs "Outside" created first, or the
        // open below would fail.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Closed and flushed when it goes out of scope, so the bytes are on disk by the time the
        // caller uses the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }

    // Each test gets its own fixture object and so its own folder, which is why fixed names such
    // as "Files.tavlo" cannot clash. The folder is removed with the fixture.
    QTemporaryDir folder;
};

TEST_F(DocumentPaneJourneyTest, TextTypedIntoANewRichTextDocumentIsThereAfterSavingAndReopening)
{
    const QString location = folder.filePath(QStringLiteral("Letters.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);

    controller->organizer()->organizerOutlineView()->setFocus();
    ASSERT_TRUE(choose(QStringLiteral("addRTFDDocument:")));
    advance(0.5);
    project::OrganizerFileContentController* pane = documentPane(controller);
    ASSERT_TRUE(pane) << "the new document opens in the pane";
    ASSERT_EQ(pane->shownKind(), project::OrganizerFileContentController::ShownKind::Text);
    // value(0) yields a default object for an empty list, so an empty inspector fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(inspector::assetOfInspectedObject(pane->inspectableObjects().value(0), nullptr), pane->asset())
        << "the inspector shows the pane's item";
    viewers::TextDocumentView* text = pane->textView();
    EXPECT_TRUE(text->isRich());
    EXPECT_FALSE(text->isReadOnly());

    // Mouse events of a scrolling text widget go to its viewport, key events to the widget itself.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClicks(text, QStringLiteral("Dear reader"));
    EXPECT_TRUE(pane->isEdited());
    EXPECT_TRUE(controller->projectDocument()->isDocumentEdited());

    QTest::keyClick(controller->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(pane->isEdited());
    EXPECT_FALSE(controller->projectDocument()->isDocumentEdited());

    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    settle();
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "nothing left unsaved to ask about";
    // With no project left open, the next opening has to read the package from disk. The
    // controller and pane are fetched again afterwards, not reused.
    ASSERT_TRUE(projects().isEmpty());

    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    const tavlocore::TXAssetPointer document = onlyDocument(controller);
    ASSERT_TRUE(document);
    EXPECT_EQ(QFileInfo(document->fileName()).suffix(), QStringLiteral("rtfd"));
    // An RTFD is commonly a folder, which QFile cannot open for reading, so the open succeeding
    // already shows a plain file.
    QFile file(document->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const controls::RichTextReadResult stored = controls::Rtfd::unflatten(file.readAll());
    ASSERT_TRUE(stored.ok) << "the package keeps the RTFD as one flat file";
    EXPECT_EQ(stored.document.text.string(), QStringLiteral("Dear reader"));
    // Nothing is selected in the organizer after the reopening; the pane has to come up with the
    // document by itself.
    pane = documentPane(controller);
    ASSERT_TRUE(pane) << "the window shows the document it showed last";
    ASSERT_TRUE(pane->textView());
    EXPECT_EQ(pane->textView()->format(), viewers::TextDocumentFormat::RTFD);
    EXPECT_EQ(pane->textView()->string(), QStringLiteral("Dear reader"));
}

TEST_F(DocumentPaneJourneyTest, AnRTFDocumentGivenAPictureIsAnRTFDWithThePictureAfterSavingAndReopening)
{
    controls::RichTextDocument letter;
    letter.text = tavlocore::TXAttributedString(QStringLiteral("Sketch: "));
    project::ProjectController* controller =
        openProjectWithDocument(writeFile(QStringLiteral("Sketch.rtf"), controls::RtfWriter::write(letter)), false);
    ASSERT_TRUE(controller);
    project::OrganizerFileContentController* pane = documentPane(controller);
    ASSERT_TRUE(pane && pane->textView());
    viewers::TextDocumentView* text = pane->textView();
    ASSERT_EQ(text->format(), viewers::TextDocumentFormat::RTF);

    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(200, 10));
    // Wherever the click put the caret, the picture now goes in after "Sketch: ", which the check
    // of the stored text relies on.
    text->moveCursor(QTextCursor::End);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    QGuiApplication::clipboard()->setImage(picture);
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    ASSERT_TRUE(text->hasAttachments());

    QTest::keyClick(controller->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(pane->isEdited());
    EXPECT_FALSE(controller->projectDocument()->isDocumentEdited());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    settle();
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    ASSERT_TRUE(projects().isEmpty());

    controller = openProjectWindow(folder.filePath(QStringLiteral("Files.tavlo")));
    ASSERT_TRUE(controller);
    const tavlocore::TXAssetPointer document = onlyDocument(controller);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->fileName(), QStringLiteral("Sketch.rtfd"));
    QFile file(document->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const controls::RichTextReadResult stored = controls::Rtfd::unflatten(file.readAll());
    ASSERT_TRUE(stored.ok) << stored.problems.join(QLatin1Char(';')).toStdString();
    // Only the start is compared, so whatever the picture adds to the string after it does not
    // matter.
    EXPECT_TRUE(stored.document.text.string().startsWith(QStringLiteral("Sketch: ")));
    EXPECT_EQ(stored.document.text.numberOfAttachments(), 1);
    // Checks the stored picture data, where the line above counts the places in the text. It must
    // be an ASSERT, since first() needs a list that is not empty.
    ASSERT_EQ(stored.document.attachments.size(), 1);
    // Data that cannot be decoded gives a null image of size 0 by 0, which differs from the 8 by 6
    // pasted. Colours are not compared.
    EXPECT_EQ(QImage::fromData(stored.document.attachments.first()).size(), picture.size());
    pane = documentPane(controller);
    ASSERT_TRUE(pane && pane->textView());
    EXPECT_EQ(pane->textView()->format(), viewers::TextDocumentFormat::RTFD);
    EXPECT_TRUE(pane->textView()->hasAttachments()) << "the picture is shown again";
}

TEST_F(DocumentPaneJourneyTest, ALinkedFileThatCannotBeWrittenStopsTheProjectSave)
{
    // Kept in a subfolder of its own so that it can be removed later without touching the project
    // package beside it.
    const QString file = writeFile(QStringLiteral("Outside/Note.txt"), "kept");
    project::ProjectController* controller = openProjectWithDocument(file, true);
    ASSERT_TRUE(controller);
    project::OrganizerFileContentController* pane = documentPane(controller);
    ASSERT_TRUE(pane && pane->textView());
    QTest::mouseClick(pane->textView()->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
    QTest::keyClicks(pane->textView(), QStringLiteral(" more"));
    // Done after the document was loaded and edited. The whole folder goes, not just the file,
    // because a save could simply create a missing file again.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("Outside"))).removeRecursively());

    // Queued before the save, since the alert comes up while the save is handled and needs its
    // answer waiting.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    QTest::keyClick(controller->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    ASSERT_FALSE(test::AlertResponder::shared().alerts().isEmpty()) << "the failure is reported";
    const auto& alert = test::AlertResponder::shared().alerts().last().request;
    // The two texts are joined so that the file name may stand in either of them.
    EXPECT_TRUE((alert.messageText + alert.informativeText).contains(QStringLiteral("Note.txt")))
        << (alert.messageText + QLatin1Char('|') + alert.informativeText).toStdString();
    EXPECT_TRUE(pane->isEdited()) << "the edit is kept";
    EXPECT_TRUE(controller->projectDocument()->isDocumentEdited());
}

TEST_F(DocumentPaneJourneyTest, TypingInAMarkdownDocumentFeedsTheMarkdownPreview)
{
    const QString file = writeFile(QStringLiteral("Notes.md"), "# Notes\n");
    project::ProjectController* controller = openProjectWithDocument(file, false);
    ASSERT_TRUE(controller);
    ASSERT_TRUE(choose(QStringLiteral("toggleStreamToMarked:")));
    project::OrganizerFileContentController* pane = documentPane(controller);
    ASSERT_TRUE(pane && pane->textView());
    EXPECT_FALSE(pane->textView()->isRich());
    pane->textView()->setFocus();
    // The file ends in a newline, so the end is the start of a second line: "# Notes\n" and
    // "Shopping" make the "# Notes\nShopping" expected below.
    pane->textView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(pane->textView(), QStringLiteral("Shopping"));
    advance(0.5);
    EXPECT_FALSE(project::MarkdownPreview::shared().markdown().contains(QStringLiteral("Shopping")))
        << "the stream waits for a pause in the typing";
    // Together with the 0.5 above, 2.5 seconds have passed since the last key. The two checks thus
    // bound the delay: longer than 0.5, at most 2.5.
    advance(2.0);
    EXPECT_EQ(project::MarkdownPreview::shared().markdown(), QStringLiteral("# Notes\nShopping"));
    // Chosen a second time to switch the stream back, as the preview is a shared object and not
    // part of this fixture.
    ASSERT_TRUE(choose(QStringLiteral("toggleStreamToMarked:")));
}

} // namespace
} // namespace tavlo::journeys
