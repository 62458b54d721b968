// Edit › Copy As and Paste As for rich text and Markdown, chosen from the
// real main menu of a project window.
#include "CanvasJourneyFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RtfReader.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QMimeData>

namespace tavlo::journeys {
namespace {

// "Plain " then "bold" in bold, as another program copies it.
const QByteArray kBoldRTF = QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl\\f0 Helvetica;}\\f0 Plain {\\b bold}}");

// Every test fills the clipboard, chooses an item from the main menu and compares the clipboard or
// the selected figure with what went in. The clipboard is shared by the whole application, so each
// test sets or clears it before relying on its contents.
class CopyPasteAsJourneyTest : public CanvasJourney {
protected:
    bool enabled(const char* action) { return menuItem(QString::fromLatin1(action))->isEnabled(); }

    static void putOnClipboard(const QString& text, const QByteArray& rtf = {})
    {
        auto* contents = new QMimeData;
        // Null and empty differ here: a null string leaves the text format out altogether, which
        // is how the last test offers rich text alone. The same holds for the RTF bytes.
        if (!text.isNull())
            contents->setText(text);
        if (!rtf.isNull())
            contents->setData(QLatin1String(controls::kRTFPasteboardType), rtf);
        // The clipboard takes ownership of the contents, so they are not deleted here, and
        // whatever it held before is replaced.
        QGuiApplication::clipboard()->setMimeData(contents);
    }

    // The data belongs to the clipboard and can be replaced by the next copy or paste, so it is
    // asked for afresh each time and not kept.
    static const QMimeData* clipboard() { return QGuiApplication::clipboard()->mimeData(); }

    // Null when nothing or more than one figure is selected, or when the one selected is of
    // another type; the tests use it to get at the figure a paste has just made.
    static std::shared_ptr<tavlocore::TXAssetFigure> onlySelectedFigure(canvas::IdeaSpaceView* view)
    {
        const auto selected = view->selectedFigures();
        return selected.size() == 1 ? std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(selected.front()) : nullptr;
    }
};

TEST_F(CopyPasteAsJourneyTest, CopyAsMarkdownAndRichTextPutTheSelectedFiguresTextOnTheClipboard)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    pasteText(QStringLiteral("First idea"));
    pasteText(QStringLiteral("Second idea"));
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 2u);

    ASSERT_TRUE(choose(QStringLiteral("copyAsMarkdown:")));
    const QString markdown = clipboard()->text();
    EXPECT_TRUE(markdown.contains(QLatin1String("First idea"))) << markdown.toStdString();
    EXPECT_TRUE(markdown.contains(QLatin1String("Second idea"))) << markdown.toStdString();
    // Compared with the view's own Markdown export of the same selection, so the test does not fix
    // the exact layout of the text.
    EXPECT_EQ(markdown,
              view->textForSelectionWithExportInfo(tavlocore::TXTextExportInfo::exportAsPlainTextWithFormat(
                                                       tavlocore::kTXTextExportFormatMarkdown))
                  ->string())
        << "the clipboard holds the selection's Markdown";
    // A leftover rich text format would let other programs paste styled text where Markdown was
    // asked for.
    EXPECT_FALSE(clipboard()->hasFormat(QLatin1String(controls::kRTFPasteboardType))) << "Markdown is plain text";

    ASSERT_TRUE(choose(QStringLiteral("copyAsRTF:")));
    const QByteArray rtf = clipboard()->data(QLatin1String(controls::kRTFPasteboardType));
    ASSERT_TRUE(rtf.startsWith("{\\rtf")) << rtf.toStdString();
    // Read back through the RTF reader and not compared byte by byte, so the writer is free in how
    // it sets out its codes.
    const controls::RichTextReadResult read = controls::RtfReader::read(rtf);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.document.text.string().contains(QLatin1String("First idea")));
    EXPECT_TRUE(read.document.text.string().contains(QLatin1String("Second idea")));
    EXPECT_TRUE(clipboard()->text().contains(QLatin1String("Second idea"))) << "the plain string goes along";
}

TEST_F(CopyPasteAsJourneyTest, PasteAsRichTextMakesAStyledFigureInOneUndoStepThatCopiesBackStyled)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Counted first and compared as a difference, so the test does not assume that a new project
    // is empty.
    const size_t before = view->drawing()->figures().size();
    putOnClipboard(QStringLiteral("Plain bold"), kBoldRTF);

    ASSERT_TRUE(choose(QStringLiteral("pasteAsRichText:")));
    ASSERT_EQ(view->drawing()->figures().size(), before + 1);
    const auto figure = onlySelectedFigure(view);
    ASSERT_TRUE(figure);
    const tavlocore::TXAttributedString& text = figure->activeText();
    ASSERT_EQ(text.string(), QStringLiteral("Plain bold"));
    EXPECT_FALSE(text.attributesAtIndex(0).isBold());
    // "Plain " takes up positions 0 to 5, so 6 is the "b" of the bold word, while 0 is in the
    // plain part.
    EXPECT_TRUE(text.attributesAtIndex(6).isBold()) << "the pasted styling stays";

    // Copy As › Rich Text gives the styling back.
    ASSERT_TRUE(choose(QStringLiteral("copyAsRTF:")));
    const controls::RichTextReadResult copied =
        controls::RtfReader::read(clipboard()->data(QLatin1String(controls::kRTFPasteboardType)));
    ASSERT_TRUE(copied.ok);
    // Trimmed, so that a line end after the copied text makes no difference.
    ASSERT_EQ(copied.document.text.string().trimmed(), QStringLiteral("Plain bold"));
    EXPECT_FALSE(copied.document.text.attributesAtIndex(0).isBold());
    EXPECT_TRUE(copied.document.text.attributesAtIndex(6).isBold());

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(view->drawing()->figures().size(), before) << "one undo takes the paste away";

    // Without rich text the plain string is pasted.
    putOnClipboard(QStringLiteral("only plain"));
    // The new clipboard contents hold no RTF at all, so this paste has only the string to go by.
    ASSERT_TRUE(choose(QStringLiteral("pasteAsRichText:")));
    const auto plain = onlySelectedFigure(view);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->activeText().string(), QStringLiteral("only plain"));
}

TEST_F(CopyPasteAsJourneyTest, PasteMarkdownAsTextKeepsTheSourceAndRendersIt)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const size_t before = view->drawing()->figures().size();
    const QString source = QStringLiteral("# Plan\n\n- **one**\n- two");
    // The RTF carries other words than the Markdown source, so a paste that took the rich text
    // would show up in the figure's string.
    putOnClipboard(source, kBoldRTF);

    ASSERT_TRUE(choose(QStringLiteral("pasteMarkdownAsText:")));
    ASSERT_EQ(view->drawing()->figures().size(), before + 1);
    const auto figure = onlySelectedFigure(view);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->activeText().string(), source) << "the Markdown source is the figure's text";
    EXPECT_TRUE(figure->renderMarkdown());
    // The paste itself rewrites the clipboard: the RTF put there above is gone afterwards and the
    // string remains.
    EXPECT_FALSE(clipboard()->hasFormat(QLatin1String(controls::kRTFPasteboardType)))
        << "the clipboard keeps only its string";
    EXPECT_EQ(clipboard()->text(), source);

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // Pasting the text and switching on its rendering must form one step; as two, the first undo
    // would leave the figure in place.
    EXPECT_EQ(view->drawing()->figures().size(), before) << "the paste and its Markdown switch undo together";

    // With the option off the source is pasted as it is, not rendered.
    defaults().setBoolForKey(false, QStringLiteral("Paste Markdown As Text Option"));
    // The clipboard still holds the source from the first paste, so only the option differs
    // between the two results.
    ASSERT_TRUE(choose(QStringLiteral("pasteMarkdownAsText:")));
    const auto unrendered = onlySelectedFigure(view);
    ASSERT_TRUE(unrendered);
    EXPECT_EQ(unrendered->activeText().string(), source);
    EXPECT_FALSE(unrendered->renderMarkdown());
    // Defaults are kept beyond the test, so the option is taken out again and later pastes get the
    // usual behaviour.
    defaults().removeObjectForKey(QStringLiteral("Paste Markdown As Text Option"));
}

TEST_F(CopyPasteAsJourneyTest, TheItemsAreDisabledWithNothingToCopyOrPaste)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // An earlier test's text may still be on the clipboard and would enable the paste items.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(view->selectedFigures().empty());
    for (const char* action : {"copyAsRTF:", "copyAsMarkdown:", "pasteAsRichText:", "pasteMarkdownAsText:"})
        EXPECT_FALSE(enabled(action)) << action;

    // Rich text without a string: only Paste As › Rich Text takes it.
    putOnClipboard(QString(), kBoldRTF);
    // The null string left the text format out, so Markdown, which needs a string, has nothing to
    // paste.
    EXPECT_TRUE(enabled("pasteAsRichText:"));
    EXPECT_FALSE(enabled("pasteMarkdownAsText:"));

    // Gives the items both things they look for: a figure with text to copy, and a string on the
    // clipboard to paste.
    pasteText(QStringLiteral("something"));
    EXPECT_TRUE(enabled("copyAsRTF:"));
    EXPECT_TRUE(enabled("copyAsMarkdown:"));
    EXPECT_TRUE(enabled("pasteMarkdownAsText:"));
}

} // namespace
} // namespace tavlo::journeys
