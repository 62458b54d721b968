#include "canvas/transfer/PasteboardRichText.h"

#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/Rtfd.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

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

} // namespace canvas
