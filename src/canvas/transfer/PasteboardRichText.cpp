/*
 * Reads styled text from a pasteboard. richTextOfPasteboard() takes RTFD or else RTF, while
 * htmlTextOfPasteboard() reads HTML through a QTextDocument that loads no resources. Both remove
 * attachments from what they read and return no value when there is nothing they can read.
 */
#include "canvas/transfer/PasteboardRichText.h"

#include "controls/text/AttributedTextConverter.h"
#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/Rtfd.h"

#include <QMimeData>
#include <QTextDocument>

namespace canvas {

using namespace tavlocore;

namespace {

const QString kHTMLPasteboardType = QStringLiteral("text/html");

// The same bound as the RTF reader keeps on text.
constexpr qsizetype kMaximumHTMLBytes = controls::RtfReadLimits{}.maxTextLength;

// Pasted HTML must not make the application read files or the network.
class ResourcelessDocument : public QTextDocument {
protected:
    // QTextDocument asks here for images and style sheets that the HTML names; the empty QVariant
    // leaves them out.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

void removeObjectCharacters(TXAttributedString& text)
{
    // Goes from the end so that a removal does not shift the positions still to be checked: with
    // such characters at 2 and 5, removing 5 first leaves the other at 2.
    for (int index = text.length() - 1; index >= 0; --index)
        if (text.string().at(index) == QChar(TXAttributedString::kAttachmentCharacter))
            text.replaceCharactersInRangeWithString(TXTextRange{index, 1}, QString());
}

} // namespace

std::optional<TXAttributedString> richTextOfPasteboard(const QMimeData& pasteboard)
{
    std::optional<TXAttributedString> text;
    if (pasteboard.hasFormat(QLatin1String(controls::kRTFDPasteboardType))) {
        const controls::RichTextReadResult result =
            controls::Rtfd::unflatten(pasteboard.data(QLatin1String(controls::kRTFDPasteboardType)));
        if (result.ok)
            text = result.document.text;
    }
    for (const char* type : {controls::kRTFPasteboardType, controls::kRTFAlternatePasteboardType}) {
        // The first form that reads well wins. One that fails leaves text empty, so damaged RTFD
        // still lets the RTF types have their turn.
        if (text || !pasteboard.hasFormat(QLatin1String(type)))
            continue;
        const controls::RichTextReadResult result = controls::RtfReader::read(pasteboard.data(QLatin1String(type)));
        if (result.ok)
            text = result.document.text;
    }
    if (text)
        text->removeAttachments();
    return text;
}

std::optional<TXAttributedString> htmlTextOfPasteboard(const QMimeData& pasteboard)
{
    // The raw bytes are measured before any parsing, so oversized HTML gives no text at all, not a
    // shortened one.
    if (!pasteboard.hasFormat(kHTMLPasteboardType) || pasteboard.data(kHTMLPasteboardType).size() > kMaximumHTMLBytes)
        return std::nullopt;
    ResourcelessDocument document;
    document.setHtml(pasteboard.html());
    TXAttributedString text = controls::attributedString(&document);
    text.removeAttachments();
    removeObjectCharacters(text);
    return text;
}

} // namespace canvas
