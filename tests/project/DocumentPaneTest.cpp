/*
 * Runs the real document and folder panes inside a window over a real project, with files written
 * for each test. A test usually writes a file, adds it to the organizer with addDocument and opens
 * it through show, which goes by jump target and returns the pane that now shows it. The checks
 * cover which viewer takes a file, how edits are saved and converted, when a pane reloads and what
 * is kept on leaving it. The display preferences are shared by the process, so they are cleared
 * before and after each test.
 */
#include "ContentTestSupport.h"

#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"
#include "platform/Alert.h"
#include "platform/RunLoop.h"
#include "../support/AlertResponder.h"
#include "project/DocumentPaneSaving.h"
#include "project/FolderContentController.h"
#include "project/OrganizerFileContentController.h"
#include "viewers/FindBar.h"
#include "viewers/TextDocumentView.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTest>

namespace contenttest {
namespace {

using project::FolderContentController;
using project::OrganizerFileContentController;
using Kind = OrganizerFileContentController::ShownKind;

// Edit › Paste of a picture.
void pastePicture(viewers::TextDocumentView* view, const QImage& image)
{
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto* data = new QMimeData;
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
    view->paste(nullptr);
}

// Names make a failed comparison readable where an enum value would print as a number. The switch
// has no default, so a compiler can warn about a kind that is not listed.
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::None: return "none";
    case Kind::Web: return "web";
    case Kind::PDF: return "pdf";
    case Kind::Image: return "image";
    case Kind::Text: return "text";
    case Kind::Preview: return "preview";
    }
    return "?";
}

class DocumentPaneTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        // Stored preferences outlive a test, so values from an earlier one are removed before any
        // pane is shown.
        for (const QString& key : {project::kOrganizerDisplayNonTextExtensionsKey,
                                   project::kOrganizerDisplayHTMLInWebViewKey,
                                   project::kOrganizerDisplayReadOnlyTextExtensionsKey})
            defaults.removeObjectForKey(key);
        openWindow();
        // The real panes in place of the recording ones.
        window->content->setSubContentControllerFactory(
            [](project::ContentPaneKind kind) -> project::SubContentController* {
                if (kind == project::ContentPaneKind::OrganizerDocument)
                    return OrganizerFileContentController::defaultViewController();
                if (kind == project::ContentPaneKind::Folder)
                    return FolderContentController::defaultViewController();
                // Idea spaces are among the kinds that get no pane here, since these tests show
                // only documents and folders.
                return nullptr;
            });
    }
    // Removes the keys that a test may have set, then leaves closing the window and the project to
    // the base class.
    void TearDown() override
    {
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        for (const QString& key : {project::kOrganizerDisplayNonTextExtensionsKey,
                                   project::kOrganizerDisplayHTMLInWebViewKey,
                                   project::kOrganizerDisplayReadOnlyTextExtensionsKey})
            defaults.removeObjectForKey(key);
        ProjectFixture::TearDown();
    }

    QString fixturePath(const QString& name) const { return m_fixtures.filePath(name); }
    // Replaces a file of the same name. A subfolder in the name must exist already. The file is
    // closed when the function returns, so its data can be read through the path by then.
    QString write(const QString& name, const QByteArray& data) const
    {
        const QString path = fixturePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    QString writeRTF(const QString& name, const QString& text) const
    {
        controls::RichTextDocument document;
        document.text = tavlocore::TXAttributedString(text);
        return write(name, controls::RtfWriter::write(document));
    }
    // The painter is declared after the writer and destroyed before it, which finishes the PDF;
    // the file is complete once the caller has the path.
    QString writePDF(const QString& name) const
    {
        const QString path = fixturePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Page one"));
        writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page two"));
        return path;
    }
    // An organizer document of the file: copied in, or linked (a folder
    // always is, the library embeds only files).
    TXAssetPointer addDocument(const QString& path, bool linked = false)
    {
        const int operation = linked || QFileInfo(path).isDir() ? tavlocore::kTXFileTransferOperationAlias
                                                                : tavlocore::kTXFileTransferOperationCopy;
        TXAssetPointer document = project->assetLibrary()->addAssetFromPathFileTransferOperation(path, operation);
        EXPECT_TRUE(document) << path.toStdString();
        if (!document)
            return nullptr;
        document->setType(tavlocore::kTXAssetTypeOrganizerDocument);
        project->organizerItemManager()->insertChildOrganizerAssetOfParentAssetAtIndex(document, nullptr, -1);
        return document;
    }
    // Goes through the content area, so the document shown before is left in the normal way, with
    // its edit saved and its scroll position kept. The result is null when the primary pane is not
    // a document pane.
    OrganizerFileContentController* show(const TXAssetPointer& asset)
    {
        window->content->gotoJumpTargetInPrimaryView(targetFor(asset), true);
        return qobject_cast<OrganizerFileContentController*>(window->content->primarySubContentController());
    }
    // Runs the main run loop for no time at all, which is enough for the reload a pane makes after
    // its asset has changed.
    static void runLoop() { platform::RunLoop::main().runForSeconds(0.0); }
    // A file that can't be opened gives an empty string, so a comparison with the expected text
    // fails instead of the helper.
    static QString rtfText(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return controls::RtfReader::read(file.readAll()).document.text.string();
    }

    // Kept apart from the project's own folder, so a copied document and its source are different
    // files.
    QTemporaryDir m_fixtures{QDir::tempPath() + QStringLiteral("/pane-fixtures-XXXXXX")};
};

TEST_F(DocumentPaneTest, EachKindOfFileGetsTheFirstViewThatTakesIt)
{
    controls::RichTextDocument packaged;
    packaged.text = tavlocore::TXAttributedString(QStringLiteral("packaged"));
    const QString rtfd = fixturePath(QStringLiteral("Packaged.rtfd"));
    // This one is a folder and is therefore linked, while Flat.rtfd below holds the same document
    // in a single file; both have to open as text.
    ASSERT_TRUE(controls::Rtfd::writeFolder(packaged, rtfd));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(fixturePath(QStringLiteral("Picture.png"))));
    const QString pdf = writePDF(QStringLiteral("Pages.pdf"));
    const QString html = write(QStringLiteral("Page.html"), "<html><body><p>Hi</p></body></html>");

    struct Case {
        QString path;
        Kind kind;
    };
    // The files are written while the table is built. The extension alone does not settle the
    // kind: Rich.rtf and Broken.rtf share one, but the content of the second is refused by its
    // reader and goes to the preview. Drawing.graffle holds readable text and still must not open
    // as text.
    const Case cases[] = {
        {writeRTF(QStringLiteral("Rich.rtf"), QStringLiteral("rich")), Kind::Text},
        {rtfd, Kind::Text},
        {write(QStringLiteral("Flat.rtfd"), controls::Rtfd::flatten(packaged)), Kind::Text},
        {write(QStringLiteral("Plain.txt"), "plain"), Kind::Text},
        {write(QStringLiteral("Notes.md"), "# Notes"), Kind::Text},
        {html, Kind::Web},
        {fixturePath(QStringLiteral("Picture.png")), Kind::Image},
        {pdf, Kind::PDF},
        {write(QStringLiteral("Letter.docx"), QByteArray("PK\x03\x04") + " not really a document"), Kind::Preview},
        {write(QStringLiteral("Blob.xyz"), QByteArray("\x00\x01\x02\xFF", 4)), Kind::Preview},
        // Readers that fail hand the file on.
        {write(QStringLiteral("Broken.pdf"), "%PDF-garbage"), Kind::Preview},
        {write(QStringLiteral("Broken.rtf"), "this is no rich text"), Kind::Preview},
        {write(QStringLiteral("Broken.rtfd"), "this is no flat RTFD"), Kind::Preview},
        {write(QStringLiteral("Drawing.graffle"), "text inside"), Kind::Preview},
    };
    for (const Case& c : cases) {
        // All cases share one window, so each also replaces the view of the case before, for
        // example Text by Web and then Web by Image.
        OrganizerFileContentController* pane = show(addDocument(c.path));
        ASSERT_TRUE(pane) << c.path.toStdString();
        EXPECT_STREQ(kindName(pane->shownKind()), kindName(c.kind)) << c.path.toStdString();
        // isVisibleTo asks whether the view would show if the pane did, so the result does not
        // depend on the pane itself being on screen.
        EXPECT_TRUE(pane->documentView() && pane->documentView()->isVisibleTo(pane->view()))
            << c.path.toStdString();
    }
}

TEST_F(DocumentPaneTest, ADiagramWithoutItsPageTemplateLeavesThePaneEmpty)
{
    // A fresh home holds neither the personal nor the built-in template.
    auto& responder = tavlo::test::AlertResponder::shared();
    responder.install();
    responder.reset();
    // The answer has to be queued before the file is shown, because the alert comes up during
    // show() and nobody is there to press its button.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn);
    OrganizerFileContentController* pane =
        show(addDocument(write(QStringLiteral("Flow.mermaid"), "graph TD; A-->B")));
    ASSERT_TRUE(pane);
    ASSERT_EQ(responder.alerts().size(), 1);
    EXPECT_EQ(responder.alerts().constFirst().request.messageText, QStringLiteral("File Error"));
    EXPECT_STREQ(kindName(pane->shownKind()), kindName(Kind::None)) << "not shown as text instead";
    EXPECT_FALSE(pane->documentView());
    // The responder is shared by the process, so the recorded alert is dropped before other tests
    // use it.
    responder.reset();
}

TEST_F(DocumentPaneTest, TheSettingsDecideWhatShowsAsText)
{
    const TXAssetPointer html = addDocument(write(QStringLiteral("Page.html"), "<p>source</p>"));
    const TXAssetPointer text = addDocument(write(QStringLiteral("Plain.txt"), "plain"));
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();

    // With this key unset, the test of file kinds expects Page.html in the web view. Set to false,
    // the same extension has to give its source as plain text that can be edited.
    defaults.setBoolForKey(false, project::kOrganizerDisplayHTMLInWebViewKey);
    OrganizerFileContentController* pane = show(html);
    ASSERT_EQ(pane->shownKind(), Kind::Text);
    EXPECT_FALSE(pane->textView()->isRich());
    EXPECT_EQ(pane->textView()->string(), QStringLiteral("<p>source</p>"));
    EXPECT_FALSE(pane->textView()->isReadOnly());

    // Split at the comma, the list names doc and txt, so Plain.txt no longer counts as text and
    // goes to the preview.
    defaults.setObjectForKey(QStringLiteral("doc,txt"), project::kOrganizerDisplayNonTextExtensionsKey);
    EXPECT_EQ(show(text)->shownKind(), Kind::Preview);
    // Showing the item already on display changes nothing, so the pane moves to the other document
    // first. The next show(text) then loads the file anew under the changed setting.
    show(html);
    // An entry with a blank before it names no extension.
    defaults.setObjectForKey(QStringLiteral("doc, txt"), project::kOrganizerDisplayNonTextExtensionsKey);
    EXPECT_EQ(show(text)->shownKind(), Kind::Text);
    show(html);
    // The other list still reads "doc, txt", whose second entry does not match, so Plain.txt is
    // still shown as text and the read-only list can take effect.
    defaults.setObjectForKey(QStringLiteral("txt"), project::kOrganizerDisplayReadOnlyTextExtensionsKey);
    pane = show(text);
    ASSERT_EQ(pane->shownKind(), Kind::Text);
    EXPECT_TRUE(pane->textView()->isReadOnly());
}

TEST_F(DocumentPaneTest, ASaveWritesTheEditAndClearsTheEditedState)
{
    // Two ways to store a document: the first is a copy inside the project, the second stays at
    // its own path outside, and an edit has to reach the file in either case.
    const TXAssetPointer embedded = addDocument(writeRTF(QStringLiteral("Embedded.rtf"), QStringLiteral("Hello")));
    const QString linkedPath = write(QStringLiteral("Linked.txt"), "one");
    const TXAssetPointer linked = addDocument(linkedPath, true);

    OrganizerFileContentController* pane = show(embedded);
    ASSERT_EQ(pane->shownKind(), Kind::Text);
    EXPECT_FALSE(pane->isEdited());
    // Typing goes in at the caret, so it is moved to the end for the result to read "Hello world".
    pane->textView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(pane->textView(), QStringLiteral(" world"));
    EXPECT_TRUE(pane->isEdited());
    QString failed;
    ASSERT_TRUE(pane->save(&failed));
    EXPECT_FALSE(pane->isEdited());
    // Saving clears the edited state but must leave the undo steps, so the user can still go back
    // past a save.
    EXPECT_TRUE(pane->textView()->document()->isUndoAvailable());
    EXPECT_EQ(rtfText(embedded->fileURL()), QStringLiteral("Hello world"));
    tavlocore::TXError error;
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error));
    // Read again after the whole project was saved, to see that this did not put back the text
    // from before the edit.
    EXPECT_EQ(rtfText(embedded->fileURL()), QStringLiteral("Hello world"));

    pane = show(linked);
    pane->textView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(pane->textView(), QStringLiteral(" two"));
    // Leaving an edited document saves it.
    show(embedded);
    QFile file(linkedPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one two"));
}

TEST_F(DocumentPaneTest, AFailedWriteAnswersNoAndKeepsTheEdit)
{
    QDir(m_fixtures.path()).mkdir(QStringLiteral("gone"));
    const QString path = write(QStringLiteral("gone/Note.txt"), "kept");
    // Linked on purpose: a copy would live in the project, and removing the source folder would
    // not disturb its saving.
    OrganizerFileContentController* pane = show(addDocument(path, true));
    ASSERT_EQ(pane->shownKind(), Kind::Text);
    QTest::keyClicks(pane->textView(), QStringLiteral("x"));
    // With the parent folder gone the file can't be created again at its path, so the save has to
    // fail.
    ASSERT_TRUE(QDir(fixturePath(QStringLiteral("gone"))).removeRecursively());
    QString failed;
    EXPECT_FALSE(pane->save(&failed));
    EXPECT_EQ(failed, path);
    EXPECT_TRUE(pane->isEdited());
    // The check over the whole content area has to report the unsaved edit too, not just the pane
    // that holds it.
    EXPECT_TRUE(project::contentHasEditedDocumentPanes(window->content));
}

TEST_F(DocumentPaneTest, AnRTFThatGainsAPictureBecomesAnRTFD)
{
    const QString path = writeRTF(QStringLiteral("Report.rtf"), QStringLiteral("Figure: "));
    const TXAssetPointer linked = addDocument(path, true);
    // The same text as the linked file, but stored in the project, because the two take different
    // forms once a picture is added.
    const TXAssetPointer embedded = addDocument(writeRTF(QStringLiteral("Inside.rtf"), QStringLiteral("Figure: ")));
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);

    OrganizerFileContentController* pane = show(linked);
    pane->textView()->moveCursor(QTextCursor::End);
    pastePicture(pane->textView(), image);
    ASSERT_TRUE(pane->save());
    // RTF can't keep the picture here, so the asset has moved from Report.rtf to an RTFD. Reading
    // it with readFolder shows that the linked form is a folder.
    EXPECT_EQ(QFileInfo(linked->fileURL()).suffix(), QStringLiteral("rtfd"));
    const controls::RichTextReadResult read = controls::Rtfd::readFolder(linked->fileURL());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.document.text.numberOfAttachments(), 1);
    EXPECT_TRUE(QFileInfo::exists(path)) << "the old file is the user's";

    // The project's own copy stays one file: the RTFD in its flat form.
    pane = show(embedded);
    pane->textView()->moveCursor(QTextCursor::End);
    pastePicture(pane->textView(), image);
    ASSERT_TRUE(pane->save());
    EXPECT_EQ(embedded->fileName(), QStringLiteral("Inside.rtfd"));
    // The open view has to change its format along with the file name, or the next save would
    // treat the document as RTF again.
    EXPECT_EQ(pane->textView()->format(), viewers::TextDocumentFormat::RTFD);
    EXPECT_FALSE(pane->isEdited());
    QFile file(embedded->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const controls::RichTextReadResult flat = controls::Rtfd::unflatten(file.readAll());
    ASSERT_TRUE(flat.ok) << flat.problems.join(QLatin1Char(';')).toStdString();
    EXPECT_EQ(flat.document.text.numberOfAttachments(), 1);
    // The attachment marks in the text and the stored attachments are counted separately, so a
    // mark that lost its picture data would be noticed.
    EXPECT_EQ(flat.document.attachments.size(), 1);

    // Further edits stay RTFD.
    pane->textView()->moveCursor(QTextCursor::End);
    QTest::keyClicks(pane->textView(), QStringLiteral(" more"));
    ASSERT_TRUE(pane->save());
    // The second save finds an RTFD already and must keep the name, without another conversion.
    EXPECT_EQ(embedded->fileName(), QStringLiteral("Inside.rtfd"));
    QFile again(embedded->fileURL());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const controls::RichTextReadResult edited = controls::Rtfd::unflatten(again.readAll());
    ASSERT_TRUE(edited.ok);
    EXPECT_TRUE(edited.document.text.string().endsWith(QStringLiteral(" more")));
    // Still one attachment: writing the document again neither drops the picture nor stores it
    // twice.
    EXPECT_EQ(edited.document.attachments.size(), 1);
}

TEST_F(DocumentPaneTest, AChangeElsewhereReloadsOnlyAnUneditedPane)
{
    const TXAssetPointer document = addDocument(write(QStringLiteral("Watched.txt"), "first"));
    OrganizerFileContentController* pane = show(document);
    // A reload builds a new document view, so comparing this pointer with a later one tells
    // whether a reload took place.
    QWidget* before = pane->documentView();
    // Showing the same item again changes nothing.
    window->content->gotoJumpTargetInPrimaryView(targetFor(document), true);
    pane->setAsset(document);
    EXPECT_EQ(pane->documentView(), before);

    // A new title counts as a change of the asset even though the file is the same. The run loop
    // gets a turn before the pane is checked.
    document->setTitle(QStringLiteral("Renamed"));
    runLoop();
    EXPECT_NE(pane->documentView(), before);
    EXPECT_EQ(pane->shownKind(), Kind::Text);

    // The typed text exists only in the view and a reload would lose it, so the next title change
    // must leave this very view in place.
    QTest::keyClicks(pane->textView(), QStringLiteral("edit "));
    QWidget* edited = pane->documentView();
    document->setTitle(QStringLiteral("Renamed again"));
    runLoop();
    EXPECT_EQ(pane->documentView(), edited);
    EXPECT_TRUE(pane->isEdited());
}

TEST_F(DocumentPaneTest, TheScrollPositionOfADocumentIsRemembered)
{
    QByteArray lines;
    // Enough lines to make the text much taller than the 600 high window, so that it can scroll
    // past 200.
    for (int i = 0; i < 400; ++i)
        lines += "line " + QByteArray::number(i) + "\n";
    const TXAssetPointer longText = addDocument(write(QStringLiteral("Long.txt"), lines));
    const TXAssetPointer other = addDocument(write(QStringLiteral("Other.txt"), "short"));
    // Stored beforehand under the same UUID, to check that the pane adds its rectangle to the
    // saved map instead of replacing the map.
    project->setSessionAttributeForKey(QVariantMap{{QStringLiteral("Other Key"), 7}}, longText->uuid());

    OrganizerFileContentController* pane = show(longText);
    // Pending layout work is handled first so that the scroll bar has its range; a scroll bar
    // limits a value to its maximum, and 200 might be cut short.
    QApplication::processEvents();
    QScrollBar* bar = pane->textView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(200);
    // Leaving the document is what records its position, so the session state is read only after
    // this.
    show(other);
    const QVariantMap state = project->sessionAttributeForKey(longText->uuid()).toMap();
    EXPECT_EQ(state.value(QStringLiteral("Other Key")).toInt(), 7);
    // The rectangle is kept as text with its origin first, x 0 and y 200. Its size depends on the
    // view, so only the beginning is compared.
    EXPECT_TRUE(state.value(project::kOrganizerDocumentVisibleRectKey).toString().startsWith(QStringLiteral("{{0, 200}")))
        << state.value(project::kOrganizerDocumentVisibleRectKey).toString().toStdString();

    pane = show(longText);
    EXPECT_EQ(pane->textView()->verticalScrollBar()->value(), 200);
}

TEST_F(DocumentPaneTest, AWebAddressShowsAsAPageWithItsFindBarAlongTheTop)
{
    const TXAssetPointer link =
        project->assetLibrary()->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerDocument, QStringLiteral("Site"));
    // This asset has no file: it is made from a type and a title and gets its address before it
    // goes into the organizer.
    link->setURL(QUrl(QStringLiteral("https://example.org/")));
    project->organizerItemManager()->insertChildOrganizerAssetOfParentAssetAtIndex(link, nullptr, -1);
    OrganizerFileContentController* pane = show(link);
    ASSERT_EQ(pane->shownKind(), Kind::Web);
    EXPECT_FALSE(pane->isEdited());
    // A page is never edited here, and save() still has to answer yes although there is no text to
    // write.
    EXPECT_TRUE(pane->save());

    // As the checks show, tag 1 brings the find bar up and tag 11 further down takes it away.
    pane->performTextFinderActionWithTag(1);
    ASSERT_TRUE(pane->findBarView());
    EXPECT_TRUE(pane->isFindBarVisible());
    // The bar and the page get their places when layout events are handled, so that has to happen
    // before their geometry is compared.
    QApplication::processEvents();
    EXPECT_EQ(pane->findBarView()->geometry().top(), 0);
    // QRect::bottom() is top plus height minus one: a bar 30 high at the top ends at 29, and a
    // page that starts at 30 passes.
    EXPECT_GE(pane->documentView()->geometry().top(), pane->findBarView()->geometry().bottom());
    pane->performTextFinderActionWithTag(11);
    EXPECT_FALSE(pane->isFindBarVisible());

    // Leaving the page takes the bar down with it.
    pane->performTextFinderActionWithTag(1);
    show(addDocument(write(QStringLiteral("After.txt"), "after")));
    EXPECT_FALSE(pane->isFindBarVisible());
}

TEST_F(DocumentPaneTest, TheFolderPaneShowsItsTitleAndFollowsIt)
{
    const TXAssetPointer folder = addFolder(QStringLiteral("Research"));
    window->content->gotoJumpTargetInPrimaryView(targetFor(folder), true);
    auto* pane = qobject_cast<FolderContentController*>(window->content->primarySubContentController());
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->placeholderView()->displayMessage(), QStringLiteral("Research"));
    // The run loop gets no turn here, unlike in the reload test: the folder pane has to take the
    // new title within the setTitle call.
    folder->setTitle(QStringLiteral("Reading"));
    EXPECT_EQ(pane->placeholderView()->displayMessage(), QStringLiteral("Reading"));
    EXPECT_EQ(pane->inspectableObjects().size(), 1);
    // Taking the asset away has to empty the placeholder and also end the link to the folder, or
    // the later title would appear in a pane that shows nothing.
    pane->setAsset(nullptr);
    EXPECT_TRUE(pane->placeholderView()->displayMessage().isEmpty());
    EXPECT_TRUE(pane->placeholderView()->displayImage().isNull());
    // Nothing is observed any more.
    folder->setTitle(QStringLiteral("Later"));
    EXPECT_TRUE(pane->placeholderView()->displayMessage().isEmpty());
}

} // namespace
} // namespace contenttest
