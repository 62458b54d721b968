/*
 * Drives the copy, cut and paste commands of a canvas end to end: a test fills a pasteboard, runs
 * a command, then reads the outcome from the view's selection, the drawing's figure count, the
 * undo stack, the paste counter and the recorded alerts. The counter stands at 1 for contents not
 * yet pasted and goes up by one with a completed paste, so many expectations below are that count
 * plus one. Alerts and user defaults are reached through global accessors rather than the fixture,
 * so a test queues an answer before the command that raises an alert, and clears any default that
 * would suppress the question.
 */
#include "CopyCommandsTestFixture.h"

#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

using namespace tavlocore;
using namespace transfertest;

namespace {

// Starts a test with one text figure and one shape in the drawing and an empty undo stack, so a
// figure count of 2 and a false canUndo() together mean that a command changed nothing.
class PasteDispatcherTest : public ::testing::Test {
protected:
    PasteDispatcherTest()
    {
        first = canvas.addText(QStringLiteral("First idea"), QRectF(40, 40, 120, 30));
        second = canvas.addShape(QRectF(60, 120, 50, 40));
        // Drops whatever adding the two figures recorded, so canUndo() and undoActionName() speak
        // only of the commands under test.
        canvas.space.undo()->removeAllActions();
    }

    void setClipboard(std::unique_ptr<QMimeData> contents) { canvas.pasteboard.setContents(std::move(contents)); }

    void setClipboardText(const QString& text)
    {
        auto contents = std::make_unique<QMimeData>();
        contents->setText(text);
        setClipboard(std::move(contents));
    }

    // Relies on a paste leaving its new figures selected. After a paste that adds nothing this
    // still returns the earlier selection, so such tests compare figure counts or clear the
    // selection first.
    TXFigureList pasted() const { return canvas.view()->selectedFigures(); }
    size_t figureCount() const { return canvas.space.drawing->figures().size(); }
    // Looks at the newest recorded alert only and gives a null string when there is none, so a
    // comparison with a title fails instead of reading from an empty list.
    QString lastAlertTitle() const
    {
        return alerts().alerts().isEmpty() ? QString() : alerts().alerts().last().request.messageText;
    }

    CanvasFixture canvas;
    // Shared ownership keeps both figures alive after a cut has taken them out of the drawing, so
    // tests can still compare their uuid() with that of a pasted figure.
    std::shared_ptr<TXTextFigure> first;
    std::shared_ptr<TXBaseShape> second;
};

// Reads the file URLs of a pasteboard into the project's library.
class FileAssetReader : public canvas::PasteAssetReader {
public:
    // Keeps a reference to the space, which must therefore outlive the reader.
    explicit FileAssetReader(const ProjectSpace& space)
        : m_space(space)
    {
    }
    TXAssetList readAssetsFromPasteboardFileTransferOperation(const QMimeData* pasteboard, int operation) override
    {
        // Recorded before any URL is read, so the list holds one entry per call, however many
        // files the pasteboard carries.
        operations.append(operation);
        TXAssetList assets;
        // Assets come back in the order of the URLs, which is what lets a test tell the resulting
        // figures apart by index.
        for (const QUrl& url : pasteboard->urls())
            assets.append(m_space.addFileAsset(url.toLocalFile()));
        return assets;
    }
    QList<int> operations;

private:
    const ProjectSpace& m_space;
};

} // namespace

// Copies once and pastes three times. The drawing grows from 2 to 8 figures, and the third paste
// ends up 30 points below the originals.
TEST_F(PasteDispatcherTest, RepeatedPastesStepDownFromEachOther)
{
    canvas.select({first, second});
    canvas.commands->copy(nullptr);

    QRectF previous = TXBaseShape::realizedBoundsForShapes({first, second});
    for (quint32 paste = 1; paste <= 3; ++paste) {
        canvas.commands->paste(nullptr);
        ASSERT_EQ(pasted().size(), 2u) << "paste " << paste;
        const QRectF bounds = TXBaseShape::realizedBoundsForShapes(pasted());
        // Compared with the previous paste, not with the originals: the offset is 10 points down
        // each time and nothing sideways.
        EXPECT_EQ(bounds.topLeft(), previous.topLeft() + QPointF(0, 10)) << "paste " << paste;
        // The originals are still in the drawing after a copy, so a pasted figure must not share
        // their identity.
        EXPECT_NE(pasted().front()->uuid(), first->uuid());
        // After paste 1, 2 and 3 the counter reads 2, 3 and 4.
        EXPECT_EQ(canvas.view()->pasteCounter(), paste + 1);
        EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Paste"));
        previous = bounds;
    }
    EXPECT_EQ(figureCount(), 8u);

    // Undoing a paste takes its figures away and clears the selection.
    canvas.space.undo()->undo();
    // One undo step removes both figures of the last paste: 8 less 2 leaves 6, and the two earlier
    // pastes stay.
    EXPECT_EQ(figureCount(), 6u);
    EXPECT_TRUE(canvas.view()->selectedFigures().empty());
}

TEST_F(PasteDispatcherTest, PasteIntoAnotherProjectsIdeaSpace)
{
    canvas.select({first, second});
    canvas.commands->copy(nullptr);

    CanvasFixture other(QStringLiteral("Other"));
    // The first canvas's contents and change count are handed over directly, so the other canvas
    // pastes without a copy of its own.
    other.commands->pasteFromPasteboard(canvas.pasteboard.contents(), canvas.pasteboard.changeCount());
    ASSERT_EQ(other.space.drawing->figures().size(), 2u);
    const auto copy = other.space.drawing->figures().front();
    EXPECT_EQ(copy->activeText().string(), QStringLiteral("First idea"));
    EXPECT_EQ(copy->bounds(), first->bounds()) << "in sight, so kept where it was";
    EXPECT_EQ(other.view()->selectedFigures().size(), 2u);
    // The source canvas keeps its own two figures, since a paste elsewhere must not move them.
    EXPECT_EQ(figureCount(), 2u);
    EXPECT_EQ(other.space.undo()->undoActionName(), QStringLiteral("Paste"));
}

// After a cut the original is gone, so the first paste can bring back the same uuid. A second
// paste with that uuid would put two figures with one identity into the drawing, so it gets a new
// one.
TEST_F(PasteDispatcherTest, FirstPasteAfterACutKeepsIdentitiesLaterOnesDoNot)
{
    canvas.select({first});
    canvas.commands->cut(nullptr);
    ASSERT_EQ(figureCount(), 1u);

    canvas.commands->paste(nullptr);
    ASSERT_EQ(pasted().size(), 1u);
    EXPECT_EQ(pasted().front()->uuid(), first->uuid());
    canvas.commands->paste(nullptr);
    ASSERT_EQ(pasted().size(), 1u);
    EXPECT_NE(pasted().front()->uuid(), first->uuid());
    // Two pastes of the same contents take the counter from 1 to 3. Keeping the identity on the
    // first one does not exempt it from being counted.
    EXPECT_EQ(canvas.view()->pasteCounter(), 3u);

    // A new copy starts counting again.
    canvas.select({second});
    canvas.commands->copy(nullptr);
    canvas.commands->paste(nullptr);
    EXPECT_EQ(canvas.view()->pasteCounter(), 2u);
}

TEST_F(PasteDispatcherTest, DamagedArchivePastesNothingAndChangesNothing)
{
    auto damaged = pasteboardWithArchive(QByteArray("not an archive at all"));
    // Readable text next to the broken archive, to show that a failing archive ends the paste
    // instead of falling back to the next type.
    damaged->setText(QStringLiteral("companion text"));
    setClipboard(std::move(damaged));
    canvas.select({second});
    // The answer must be queued before the paste, because the alert is answered from this queue
    // while the command runs.
    alerts().queueAlertAnswer(1000);
    canvas.commands->paste(nullptr);
    // No answer is left over, so the alert really asked for one.
    EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
    EXPECT_EQ(lastAlertTitle(), QStringLiteral("Paste Error"));
    EXPECT_EQ(canvas.space.topLevelUUIDs(), (QStringList{first->uuid(), second->uuid()}))
        << "not even the companion text is pasted";
    EXPECT_FALSE(canvas.space.undo()->canUndo());
    // The selection from before the paste survives, so the user can go on working where they were.
    EXPECT_EQ(canvas.view()->selectedFigures(), TXFigureList{second});
    EXPECT_EQ(canvas.view()->pasteCounter(), 1u) << "new contents, but no completed paste";
}

// Puts a failing paste between a cut and its undo. The undo must still reach the cut and restore
// both figures in their old order, with no empty paste step on top of it.
TEST_F(PasteDispatcherTest, CutThenAFailingPasteLosesNoFigure)
{
    canvas.select({first, second});
    canvas.commands->cut(nullptr);
    ASSERT_EQ(figureCount(), 0u);
    setClipboard(pasteboardWithArchive(QByteArray("\xd9\xd9\xf7 broken", 10)));
    alerts().queueAlertAnswer(1000);
    canvas.commands->paste(nullptr);
    EXPECT_EQ(figureCount(), 0u);
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Cut")) << "the failed paste named nothing";
    canvas.space.undo()->undo();
    EXPECT_EQ(canvas.space.topLevelUUIDs(), (QStringList{first->uuid(), second->uuid()}));
}

TEST_F(PasteDispatcherTest, TextMakesASelectedTextFigure)
{
    // Clearing the selection leaves the mouse-down point to decide the place, and makes sure
    // pasted() cannot return an old figure.
    canvas.view()->clearSelection();
    canvas.view()->setMouseDownPointInView(QPointF(200, 150));
    setClipboardText(QStringLiteral("Hello there"));
    canvas.commands->paste(nullptr);
    ASSERT_EQ(pasted().size(), 1u);
    const auto figure = pasted().front();
    EXPECT_EQ(figure->kind(), TXFigureKind::Text);
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("Hello there"));
    EXPECT_EQ(figure->bounds().topLeft(), QPointF(200, 150));
    // Only a lower limit, since the exact width depends on the font; it shows that the figure was
    // sized to hold its text.
    EXPECT_GT(figure->bounds().width(), 20);
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Paste"));
    // Creating, placing and selecting the figure must form a single step: one undo returns to 2
    // figures and leaves nothing more to undo.
    canvas.space.undo()->undo();
    EXPECT_EQ(figureCount(), 2u);
    EXPECT_FALSE(canvas.space.undo()->canUndo()) << "one step";
}

TEST_F(PasteDispatcherTest, HTMLAloneMakesARichTextFigure)
{
    canvas.view()->clearSelection();
    auto contents = std::make_unique<QMimeData>();
    // The image source cannot be found. It must raise no alert and leave no placeholder character
    // in the text.
    contents->setHtml(QStringLiteral("<p>Hello <b>world</b><img src=\"missing.png\"></p>"));
    setClipboard(std::move(contents));
    // Alerts may remain from earlier work, so the test compares the number before and after rather
    // than expecting zero.
    const auto alertsBefore = alerts().alerts().size();
    canvas.commands->paste(nullptr);
    EXPECT_EQ(alerts().alerts().size(), alertsBefore);
    ASSERT_EQ(pasted().size(), 1u);
    const auto figure = pasted().front();
    EXPECT_EQ(figure->kind(), TXFigureKind::Text);
    const TXAttributedString text = figure->activeText();
    EXPECT_EQ(text.string(), QStringLiteral("Hello world"));
    EXPECT_FALSE(text.attributesAtIndex(0).isBold());
    // In "Hello world" index 0 is plain and "world" starts at index 6, so the bold run has to
    // begin where the tag did.
    EXPECT_TRUE(text.attributesAtIndex(text.string().indexOf(QStringLiteral("world"))).isBold());
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Paste"));
    canvas.space.undo()->undo();
    EXPECT_EQ(figureCount(), 2u);
    EXPECT_FALSE(canvas.space.undo()->canUndo()) << "one step";
}

// Contents that yield no figure raise an alert but still count as pasted, unlike a damaged
// archive, which leaves the counter at 1. Nothing is added and no undo step appears.
TEST_F(PasteDispatcherTest, NothingPasteableWarnsAndStillCounts)
{
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
    };
    // The first case has real data but no asset reader was set on the commands; the second has
    // text made of white space only.
    const Case cases[] = {
        {"image bytes without a reader", [](QMimeData& m) { m.setData(QStringLiteral("image/png"), "png"); }},
        {"blank text", [](QMimeData& m) { m.setText(QStringLiteral("  \n ")); }},
    };
    for (const Case& c : cases) {
        auto contents = std::make_unique<QMimeData>();
        c.fill(*contents);
        setClipboard(std::move(contents));
        // One answer per round, as each paste raises its own alert.
        alerts().queueAlertAnswer(1000);
        canvas.commands->paste(nullptr);
        EXPECT_EQ(lastAlertTitle(), QStringLiteral("File Error")) << c.name;
        // It is 2 in the second round as well, because setClipboard() brings new contents and the
        // count starts over.
        EXPECT_EQ(canvas.view()->pasteCounter(), 2u) << c.name;
        EXPECT_EQ(figureCount(), 2u) << c.name;
        EXPECT_FALSE(canvas.space.undo()->canUndo()) << c.name;
    }
}

// The pasteboard offers both file URLs and plain text. Two figures and no text figure show that
// the files take precedence.
TEST_F(PasteDispatcherTest, FilesBecomeFiguresThroughTheAssetReader)
{
    FileAssetReader reader(canvas.space);
    canvas.commands->setAssetReader(&reader);
    auto contents = std::make_unique<QMimeData>();
    contents->setUrls({QUrl::fromLocalFile(writeImageFile(QStringLiteral("a.png"), Qt::blue)),
                       QUrl::fromLocalFile(writeFile(QStringLiteral("b.txt"), "plain"))});
    contents->setText(QStringLiteral("the names as text"));
    setClipboard(std::move(contents));
    canvas.view()->clearSelection();
    canvas.commands->paste(nullptr);
    ASSERT_EQ(pasted().size(), 2u);
    // Figures follow the URL order: the readable image becomes an image figure, and the text file
    // a general asset figure.
    EXPECT_EQ(pasted()[0]->kind(), TXFigureKind::Image);
    EXPECT_EQ(pasted()[1]->kind(), TXFigureKind::Asset);
    // Both files go through a single call. The operation passed is 0 when the project embeds by
    // default and 1 otherwise.
    EXPECT_EQ(reader.operations, QList<int>{canvas.space.project->isEmbeddingByDefault() ? 0 : 1});
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Paste"));
}

// The copied figure is itself a text figure, so kind, string and a new uuid would fit an archive
// paste too. The negative paste session is what shows that the plain text route was taken.
TEST_F(PasteDispatcherTest, PasteAsPlainTextIgnoresTheArchive)
{
    canvas.select({first});
    canvas.commands->copy(nullptr);
    canvas.commands->pasteAsPlainText(nullptr);
    ASSERT_EQ(pasted().size(), 1u);
    EXPECT_EQ(pasted().front()->kind(), TXFigureKind::Text);
    EXPECT_NE(pasted().front()->uuid(), first->uuid());
    EXPECT_EQ(pasted().front()->activeText().string(), QStringLiteral("First idea"));
    EXPECT_LT(canvas.view()->pasteSession(), 0) << "the relay's own count";

    // The general pasteboard then counts as new again.
    canvas.commands->paste(nullptr);
    // 2 is the value after a first paste. A 3 would mean that the plain text paste had been
    // counted as a paste of these same contents.
    EXPECT_EQ(canvas.view()->pasteCounter(), 2u);
}

// A jump target alongside text must not block the text: one figure is added to the starting two.
TEST_F(PasteDispatcherTest, JumpTargetWithTextPastesTheText)
{
    auto contents = std::make_unique<QMimeData>();
    canvas::setPasteboardDataForType(*contents, QByteArray("target"), kTXBaseJumpTargetPasteboardType);
    contents->setText(QStringLiteral("Quoted passage"));
    setClipboard(std::move(contents));
    canvas.commands->paste(nullptr);
    ASSERT_EQ(pasted().size(), 1u);
    EXPECT_EQ(pasted().front()->activeText().string(), QStringLiteral("Quoted passage"));
    EXPECT_EQ(figureCount(), 3u);
}

// The link label is the address without its scheme, with path and query kept, while the link
// target keeps the full address.
TEST_F(PasteDispatcherTest, URLAsMarkdownText)
{
    struct Case {
        QString clipboard;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("https://example.com/a?b=1"), QStringLiteral("[example.com/a?b=1](https://example.com/a?b=1)")},
        {QStringLiteral("http://example.org"), QStringLiteral("[example.org](http://example.org)")},
    };
    for (const Case& c : cases) {
        setClipboardText(c.clipboard);
        canvas.commands->pasteURLAsMarkdownText(nullptr);
        // Each paste selects its new figure, replacing the one from the round before, so the size
        // stays 1.
        ASSERT_EQ(pasted().size(), 1u);
        EXPECT_EQ(pasted().front()->activeText().string(), c.expected);
    }
    const size_t before = figureCount();
    setClipboardText(QStringLiteral("not a link"));
    canvas.commands->pasteURLAsMarkdownText(nullptr);
    // Counted rather than read through pasted(), which would still return the last link's figure.
    EXPECT_EQ(figureCount(), before);
}

// Repeats a copy and paste through the application's real clipboard, so the archive has to survive
// QMimeData handling by the platform.
TEST_F(PasteDispatcherTest, SystemClipboardRoundTrip)
{
    platform::ClipboardPasteboard clipboard;
    canvas.commands->setGeneralPasteboard(&clipboard);
    canvas.select({first});
    // Only a rise is checked, because the clipboard belongs to the whole application and its count
    // can start anywhere.
    const qint64 before = clipboard.changeCount();
    canvas.commands->copy(nullptr);
    EXPECT_GT(clipboard.changeCount(), before);
    canvas.commands->paste(nullptr);
    ASSERT_EQ(pasted().size(), 1u);
    EXPECT_EQ(pasted().front()->activeText().string(), QStringLiteral("First idea"));
    EXPECT_EQ(canvas.view()->pasteCounter(), 2u);
    // The clipboard outlives this test, so it is emptied for whatever runs next.
    QGuiApplication::clipboard()->clear();
}

// Covers two ways of having no view: commands built with a null view, and commands whose view is
// deleted later. In both, cut, copy and paste must return without touching pasteboard or drawing.
TEST(PasteDispatcherWithoutView, CommandsOfAGoneViewDoNothing)
{
    platform::PrivatePasteboard pasteboard;
    auto contents = std::make_unique<QMimeData>();
    contents->setText(QStringLiteral("text"));
    pasteboard.setContents(std::move(contents));
    canvas::CanvasTransferCommands none(nullptr);
    none.setGeneralPasteboard(&pasteboard);
    none.paste(nullptr);
    none.cut(nullptr);
    none.copy(nullptr);
    // Cut and copy without a view must not replace or empty what the pasteboard already holds.
    EXPECT_EQ(pasteboard.contents()->text(), QStringLiteral("text"));

    CanvasFixture canvas;
    auto figure = canvas.addText(QStringLiteral("kept"), QRectF(10, 10, 50, 20));
    canvas.select({figure});
    delete canvas.shown.view;
    // Keeps the fixture from using or deleting the view a second time.
    canvas.shown.view = nullptr;
    canvas.commands->setGeneralPasteboard(&pasteboard);
    canvas.commands->cut(nullptr);
    canvas.commands->paste(nullptr);
    // The commands notice the deletion and report null instead of a dangling pointer.
    EXPECT_EQ(canvas.commands->view(), nullptr);
    // The figure was selected when the view went away, so a cut that still acted would have
    // brought this to 0.
    EXPECT_EQ(canvas.space.drawing->figures().size(), 1u);
    EXPECT_FALSE(canvas.placement().placeFiguresToLocation({CanvasFixture::looseShape(QSizeF(5, 5))}, canvas::kHugePoint));
}

TEST_F(PasteDispatcherTest, AVideoLinkIsEmbeddedWhenTheUserSaysSo)
{
    const QString key = QStringLiteral("Auto Embed YouTube Movie");
    // A remembered answer would suppress the question, so the key has to be absent before the
    // paste.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    alerts().reset();
    setClipboardText(QStringLiteral("https://youtu.be/abc123"));
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);

    canvas.commands->paste(nullptr);

    EXPECT_EQ(lastAlertTitle(), QStringLiteral("YouTube Import"));
    ASSERT_EQ(pasted().size(), 1u);
    const auto player = std::dynamic_pointer_cast<TXAssetFigure>(pasted().front());
    ASSERT_TRUE(player);
    // The short link's last path part, abc123, is carried over into the address of the embeddable
    // player.
    EXPECT_EQ(player->asset()->URL(), QUrl(QStringLiteral("https://www.youtube.com/embed/abc123")));
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Paste"));
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(key).isValid()) << "asked each time";
}

TEST_F(PasteDispatcherTest, AVideoQuestionAnsweredForGoodIsNotAskedAgain)
{
    const QString key = QStringLiteral("Auto Embed Vimeo Movie");
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    alerts().reset();
    setClipboardText(QStringLiteral("https://vimeo.com/76979871"));
    // The second argument makes the answer a lasting one: it is stored under the key, and the
    // second button stores 0.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn, true);

    canvas.commands->paste(nullptr);

    EXPECT_EQ(lastAlertTitle(), QStringLiteral("Vimeo Import"));
    // The fallback of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(key, -1), 0);
    ASSERT_EQ(pasted().size(), 1u);
    const auto link = std::dynamic_pointer_cast<TXTextFigure>(pasted().front());
    ASSERT_TRUE(link) << "the link is pasted as it is";
    EXPECT_EQ(link->activeText().string(), QStringLiteral("https://vimeo.com/76979871"));

    canvas.commands->paste(nullptr);
    EXPECT_EQ(alerts().alerts().size(), 1) << "not asked again";
    // Both pastes add the link as text: 2 figures at the start and one from each paste.
    EXPECT_EQ(figureCount(), 4u);
    // The defaults are shared across tests, so the stored answer is taken out again.
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
}

TEST_F(PasteDispatcherTest, CancellingTheVideoQuestionPastesNothing)
{
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Auto Embed YouTube Movie"));
    alerts().reset();
    setClipboardText(QStringLiteral("https://www.youtube.com/watch?v=abc123"));
    // The third button cancels the whole paste, whereas the second one only declines the embedding
    // and pastes the link as text.
    alerts().queueAlertAnswer(platform::AlertThirdButtonReturn);

    canvas.commands->paste(nullptr);

    EXPECT_EQ(figureCount(), 2u);
    EXPECT_FALSE(canvas.space.undo()->canUndo());
    EXPECT_EQ(canvas.view()->pasteCounter(), 1u) << "the new content is not counted as pasted";
}
