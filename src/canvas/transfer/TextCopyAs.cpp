/*
 * Puts the text of the selected figures on the general pasteboard, as Markdown source or as RTF
 * with a plain text form beside it. Both commands read the Copy As toggles, get their text through
 * one shared check and replace the pasteboard contents only when that check yields text. A copy
 * that finds nothing reports it and leaves the pasteboard as it was.
 */
#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"

#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RtfWriter.h"

#include "hvcore/TextHelpers.h"
#include "platform/UserDefaults.h"
#include "tavlocore/export/TXTextExportInfo.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

// What the text copies take along besides the text, as the Copy As toggles say.
quint32 textCopyOptions()
{
    const auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Each toggle adds its own flag: with only the meta toggle on, the result is
    // kTXTextExportIncludeMeta alone.
    quint32 options = 0;
    if (defaults.boolForKey(QStringLiteral("Copy Text Include Note")))
        options |= kTXTextExportIncludeNotes;
    if (defaults.boolForKey(QStringLiteral("Copy Text Include Meta")))
        options |= kTXTextExportIncludeMeta;
    return options;
}

} // namespace

// Gives a value only when containsText accepts the string, so callers need no further check for
// emptiness. Otherwise the reason has already been reported and they can simply return.
std::optional<TXAttributedString> CanvasTransferCommands::textForCopy(const TXTextExportInfo& info) const
{
    const auto text = m_view ? m_view->textForSelectionWithExportInfo(info) : std::nullopt;
    if (!text || !hvcore::containsText(text->string())) {
        reportNothingCopied(m_view && m_view->isNothingSelected() ? "Nothing was copied: no figure is selected."
                                                                  : "Nothing was copied: the selection holds no text.");
        return std::nullopt;
    }
    return text;
}

void CanvasTransferCommands::copyAsMarkdown(QObject*)
{
    const auto text =
        textForCopy(TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, textCopyOptions()));
    if (!text)
        return;
    auto contents = std::make_unique<QMimeData>();
    contents->setText(text->string());
    generalPasteboard().setContents(std::move(contents));
}

void CanvasTransferCommands::copyAsRTF(QObject*)
{
    auto text = textForCopy(TXTextExportInfo::exportAsRichTextWithOptions(textCopyOptions()));
    if (!text)
        return;
    // Attachments would need their files beside the text; the copy keeps the text.
    text->removeAttachments();
    controls::RichTextDocument document;
    // Copied after the attachments are gone, so the RTF and the plain text below come from the
    // same reduced text.
    document.text = *text;
    auto contents = std::make_unique<QMimeData>();
    contents->setData(QLatin1String(controls::kRTFPasteboardType), controls::RtfWriter::write(document));
    // Gives targets that do not read RTF something to paste.
    contents->setText(text->string());
    generalPasteboard().setContents(std::move(contents));
}

} // namespace canvas
