#pragma once

#include "controls/text/rtf/RichTextDocument.h"

#include <QByteArray>

namespace controls {

struct RtfWriteOptions {
    // RTFD: attachments are written as references to files beside TXT.rtf
    // (\NeXTGraphic); plain RTF embeds the attachments that are images.
    bool attachmentsAsFileReferences = false;
};

// Writes rich text as RTF that RtfReader reads back: fonts, sizes, bold and
// italic, underline and strikethrough styles, super- and subscript, baseline
// offsets, colours, paragraph styles with lists, links, document info and
// attachments. Text is plain ASCII with \u escapes.
class RtfWriter {
public:
    static QByteArray write(const RichTextDocument& document, const RtfWriteOptions& options = {});
};

} // namespace controls
