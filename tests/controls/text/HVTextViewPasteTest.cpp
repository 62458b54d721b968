/*
 * Checks what pasting into a text view leaves behind, for rich text, plain text, attachments and
 * links. Tests fill the clipboard, run a paste, copy or cut on a view holding "Local" and a
 * newline, then read text and attributes back by character index. Settings go through the shared
 * user defaults and are written before the paste they should affect. Indexes are absolute, so the
 * six characters of local text shift pasted content: its first character is at index 6.
 */
#include "TextViewTestSupport.h"

#include "controls/text/TextListMarker.h"
#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/Rtfd.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextList>

using controls::HVTextView;
using tavlo::test::RecordingTextViewDelegate;
using tavlo::test::setClipboard;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

namespace {

// The values are chosen to differ from the local text and to convert to round numbers. RTF counts
// font size in half points and indents in twentieths of a point, so \fs40 is 20 points, \li720 is
// 36 and \fi-360 is -18. \cf1 is red because the colour table starts with an empty entry 0. In the
// second paragraph \pard drops the list and \plain drops bold and underline, leaving italic.
const QByteArray kOutsideRtf =
    "{\\rtf1\\ansi{\\fonttbl\\f0\\froman Times;}{\\colortbl;\\red255\\green0\\blue0;}\n"
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\*\\levelmarker \\{disc\\}}}\\listid1}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\n"
    "\\pard\\li720\\fi-360\\ls1\\ilvl0\\f0\\fs40\\cf1\\ul\\b Bold item\\par\n"
    "\\pard\\plain\\f0\\fs40\\cf1\\i Italic text}";

// Font, size and colour all differ from those in kOutsideRtf, so a check on a pasted character
// shows which side won. Bold and italic are set to false explicitly, so a bold result must come
// from the paste.
TXTextAttributes localAttributes()
{
    TXTextAttributes local;
    local.setFontFamily("DejaVu Sans");
    local.setFontSize(14);
    local.setBold(false);
    local.setItalic(false);
    local.setForegroundColor(QColor(0, 128, 0));
    return local;
}

// Views exist before some of these writes, and the tests expect the next paste to follow the new
// value.
void setDefault(const char* key, const QVariant& value)
{
    platform::UserDefaults::standardUserDefaults().setObjectForKey(value, QLatin1String(key));
}

bool clipboardHasMarker()
{
    return QGuiApplication::clipboard()->mimeData()->hasFormat(controls::kRichTextMarkerPasteboardType);
}

class HVTextViewPasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.resize(400, 200);
        // The paste lands in an empty paragraph after local text.
        view.setAttributedString(TXAttributedString("Local\n", localAttributes()));
        // Index 6 is just past the newline, since "Local" fills 0 to 4 and the newline is 5.
        view.setSelectedRange(TXTextRange{6, 0});
        // Connected after the initial text is in place, so the counter starts at zero for the
        // edits a test makes itself.
        QObject::connect(&view, &HVTextView::textDidChange, [this] { ++changes; });
    }

    HVTextView view;
    int changes = 0;
};

} // namespace

TEST_F(HVTextViewPasteTest, SmartPasteFitsOutsideRichTextToTheLocalText)
{
    setClipboard({{"text/rtf", kOutsideRtf}, {"text/plain", "Bold item\nItalic text"}});
    view.paste(nullptr);
    const TXAttributedString text = view.attributedString();
    // A fatal check, because the indexes below hold for exactly this string: the item starts at 6,
    // and its nine characters plus a newline put "Italic text" at 16.
    ASSERT_EQ(text.string(), "Local\nBold item\nItalic text");
    EXPECT_EQ(changes, 1);

    const TXTextAttributes item = text.attributesAtIndex(6);
    EXPECT_EQ(item.fontFamily(), "DejaVu Sans");
    EXPECT_EQ(item.fontSize(), 14);
    EXPECT_TRUE(item.isBold());
    EXPECT_EQ(item.foregroundColor(), QColor(0, 128, 0));
    EXPECT_EQ(item.underline(), 0) << "underline is not kept";
    EXPECT_EQ(item.paragraphStyle().listMarkerStyle, controls::kTextListMarkerDisc);
    // The list indents survive in points: 720 / 20 = 36 for the paragraph and (720 - 360) / 20 =
    // 18 for its first line.
    EXPECT_EQ(item.paragraphStyle().headIndent, 36);
    EXPECT_EQ(item.paragraphStyle().firstLineHeadIndent, 18);
    // The attribute alone is not enough: the Qt document must also hold a real list at this block.
    EXPECT_TRUE(view.document()->findBlock(6).textList());

    const TXTextAttributes italic = text.attributesAtIndex(16);
    EXPECT_EQ(italic.fontFamily(), "DejaVu Sans");
    EXPECT_EQ(italic.fontSize(), 14);
    EXPECT_FALSE(italic.isBold());
    EXPECT_TRUE(italic.isItalic());
    EXPECT_EQ(italic.foregroundColor(), QColor(0, 128, 0));
    EXPECT_FALSE(view.document()->findBlock(16).textList());
}

// The counterpart of the smart paste test: the marker written by copy makes paste keep the
// source's font, size and colour instead of fitting them to the local text.
TEST_F(HVTextViewPasteTest, RichTextCopiedFromATextViewKeepsEverything)
{
    HVTextView source;
    TXTextAttributes red;
    red.setFontFamily("Times");
    red.setFontSize(20);
    red.setBold(true);
    red.setForegroundColor(Qt::red);
    source.setAttributedString(TXAttributedString("Copied", red));
    source.setSelectedRange(TXTextRange{0, 6});
    source.copy(nullptr);
    ASSERT_TRUE(clipboardHasMarker());
    // The marker works by being present and carries no bytes. QMimeData also returns empty data
    // for a format it lacks, so this check means something because presence was asserted first.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->data(controls::kRichTextMarkerPasteboardType).isEmpty());

    view.paste(nullptr);
    const TXTextAttributes pasted = view.attributedString().attributesAtIndex(6);
    EXPECT_EQ(view.attributedString().string(), "Local\nCopied");
    EXPECT_EQ(pasted.fontFamily(), "Times");
    EXPECT_EQ(pasted.fontSize(), 20);
    EXPECT_TRUE(pasted.isBold());
    EXPECT_EQ(pasted.foregroundColor(), QColor(Qt::red));
}

TEST_F(HVTextViewPasteTest, CopyAndCutMarkOnlyNonEmptySelections)
{
    setClipboard({{"text/plain", "before"}});
    // A caret has nothing to copy, so the earlier clipboard must survive untouched instead of
    // being replaced by empty text.
    view.setSelectedRange(TXTextRange{2, 0});
    view.copy(nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_FALSE(clipboardHasMarker());

    view.setSelectedRange(TXTextRange{0, 5});
    view.cut(nullptr);
    EXPECT_TRUE(clipboardHasMarker());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Local");
    EXPECT_EQ(view.attributedString().string(), "\n");
    // Copying does not count as a change and the cut counts once. This is read before the text is
    // set again below.
    EXPECT_EQ(changes, 1);

    // The keys take the same path.
    view.setAttributedString(TXAttributedString("keys"));
    view.setSelectedRange(TXTextRange{0, 4});
    // Fresh contents replace the marker left by the cut, so a marker found after the key press
    // must come from that key.
    setClipboard({{"text/plain", "other"}});
    QKeyEvent copyKey(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QApplication::sendEvent(&view, &copyKey);
    EXPECT_TRUE(clipboardHasMarker());
}

TEST_F(HVTextViewPasteTest, SmartPasteOffOrEmptyKeepListGivesExpectedAttributes)
{
    setClipboard({{"text/rtf", kOutsideRtf}});
    setDefault("Smart Paste", false);
    view.paste(nullptr);
    TXTextAttributes item = view.attributedString().attributesAtIndex(6);
    EXPECT_EQ(item.fontFamily(), "Times");
    EXPECT_EQ(item.foregroundColor(), QColor(Qt::red));
    EXPECT_EQ(item.underline(), 1);

    // With smart paste on again, the font follows the local text, while bold and the disc marker
    // still come through.
    setDefault("Smart Paste", true);
    setDefault("Smart Paste Attributes", "");
    // The first paste altered the view, so text and caret are restored to make index 6 the first
    // pasted character again.
    view.setAttributedString(TXAttributedString("Local\n", localAttributes()));
    view.setSelectedRange(TXTextRange{6, 0});
    view.paste(nullptr);
    item = view.attributedString().attributesAtIndex(6);
    EXPECT_EQ(item.fontFamily(), "DejaVu Sans");
    EXPECT_TRUE(item.isBold());
    EXPECT_EQ(item.paragraphStyle().listMarkerStyle, controls::kTextListMarkerDisc);
}

TEST_F(HVTextViewPasteTest, UnreadableRichTextIsLoggedAndPastedPlain)
{
    QStringList lines;
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns. That happens right after the paste, ahead of the fatal check that could leave
    // early.
    platform::setLogSink([&](const QString& line) { lines.append(line); });
    setClipboard({{"text/rtf", "this is no rtf"}, {"text/plain", "fallback"}});
    view.paste(nullptr);
    platform::setLogSink({});
    EXPECT_EQ(view.attributedString().string(), "Local\nfallback");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith("Error parsing RTF/RTFD data: ")) << lines.first().toStdString();
}

TEST_F(HVTextViewPasteTest, PastedRtfdBringsItsAttachments)
{
    controls::RichTextDocument document;
    TXTextAttributes attachment;
    attachment.setAttachment("image.png");
    // An attachment has two halves: a placeholder character whose attribute names the file, and
    // the bytes stored under that name in the document's map.
    document.text = TXAttributedString(QString(QChar::ObjectReplacementCharacter), attachment);
    document.attachments.insert("image.png", "first");
    view.addAttachmentData(QMap<QString, QByteArray>{{"image.png", "already here"}});
    setClipboard({{controls::kRTFDPasteboardType, controls::Rtfd::flatten(document)}});
    view.paste(nullptr);
    // The new name is read from the pasted text and then used for the lookup, which proves that
    // text and stored data were renamed together.
    const QString name = view.attributedString().attributesAtIndex(6).attachment();
    EXPECT_NE(name, "image.png") << "a different attachment of the same name is renamed";
    EXPECT_EQ(view.attachmentData().value(name), "first");
    EXPECT_EQ(view.attachmentData().value("image.png"), "already here");
}

TEST_F(HVTextViewPasteTest, PastedLinks)
{
    enum class Delegate { None, Markdown, NoMarkdown };
    const struct {
        const char* name;
        Delegate delegate;
        TXTextRange selection;
        // A text/x-moz-url entry is UTF-16 text with the address, a newline and the title. The one
        // below has 19 + 1 + 20 = 40 code units, hence 80 bytes. The length is passed explicitly
        // because UTF-16 text contains zero bytes that would end a C string early.
        QMap<QString, QByteArray> clipboard;
        QList<QUrl> urls;
        bool insertMarkdownLinks;
        QString expected;
        // The loop tests just the sign: 2 does not single out one character but means that all of
        // "Local", indexes 0 to 4, is linked and the newline is not.
        int linkAt; // -1: no link anywhere
    } cases[] = {
        {"MarkdownOverSelection", Delegate::Markdown, {0, 5}, {{"text/plain", "https://example.com/a?b=1"}}, {}, false,
         "[Local](https://example.com/a?b=1)\n", -1},
        {"LinkOverSelection", Delegate::NoMarkdown, {0, 5}, {{"text/plain", "https://example.com"}}, {}, false,
         "Local\n", 2},
        {"LinkWithoutDelegate", Delegate::None, {0, 5}, {}, {QUrl("https://example.com")}, false, "Local\n", 2},
        {"MarkdownLinkAtCaret", Delegate::Markdown, {6, 0},
         {{"text/x-moz-url", QByteArray(reinterpret_cast<const char*>(u"https://example.com\nhttps://Example Page"),
                                        80)}},
         {QUrl("https://example.com")}, true, "Local\n[Example Page](https://example.com)", -1},
        {"MarkdownLinkNamedByItsAddress", Delegate::Markdown, {6, 0}, {}, {QUrl("http://example.com/x")}, true,
         "Local\n[example.com/x](http://example.com/x)", -1},
        {"CaretWithoutTheSetting", Delegate::Markdown, {6, 0}, {{"text/plain", "https://example.com"}}, {}, false,
         "Local\nhttps://example.com", -1},
        {"CaretWithoutDelegate", Delegate::None, {6, 0}, {{"text/plain", "https://example.com"}}, {}, true,
         "Local\nhttps://example.com", -1},
        {"TextThatIsNoURL", Delegate::NoMarkdown, {0, 5}, {{"text/plain", "not a url"}}, {}, false, "not a url\n",
         -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Declared before the view so that it is destroyed after it, as the view may point to it.
        RecordingTextViewDelegate delegate;
        delegate.answersMarkdown = test.delegate != Delegate::None;
        delegate.markdownAllowed = test.delegate == Delegate::Markdown;
        HVTextView target;
        target.setDelegate(test.delegate == Delegate::None ? nullptr : &delegate);
        target.setAttributedString(TXAttributedString("Local\n", localAttributes()));
        target.setSelectedRange(test.selection);
        // Written for each case, including the false ones, because the shared defaults would
        // otherwise carry the value over from the case before.
        setDefault("Smart Paste URL Insert Markdown Links", test.insertMarkdownLinks);
        setClipboard(test.clipboard, test.urls);
        target.paste(nullptr);
        const TXAttributedString text = target.attributedString();
        EXPECT_EQ(text.string(), test.expected);
        for (int i = 0; i < text.length(); ++i) {
            const bool linked = text.attributesAtIndex(i).has(TXTextAttributeKey::Link);
            EXPECT_EQ(linked, test.linkAt >= 0 && i < 5) << i;
        }
    }
}

// Each half turns off one setting: first the one for addresses found in plain text, then the one
// for URLs placed on the clipboard as such. In both, the selection must not become a link.
TEST_F(HVTextViewPasteTest, URLSettingsOff)
{
    setClipboard({{"text/plain", "https://example.com"}});
    view.setSelectedRange(TXTextRange{0, 5});
    setDefault("Smart Paste URL String", false);
    view.paste(nullptr);
    EXPECT_EQ(view.attributedString().string(), "https://example.com\n");

    view.setAttributedString(TXAttributedString("Local"));
    view.setSelectedRange(TXTextRange{0, 5});
    // Turned back on so that the setting switched off next is the one under test.
    setDefault("Smart Paste URL String", true);
    setDefault("Smart Paste URL", false);
    setClipboard({}, {QUrl("https://example.com")});
    view.paste(nullptr);
    EXPECT_FALSE(view.attributedString().attributesAtIndex(0).has(TXTextAttributeKey::Link));
}
