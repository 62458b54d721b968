#pragma once

#include "controls/text/rtf/RichTextDocument.h"

#include <QByteArray>

namespace controls {

// Bounds that keep a damaged or hostile RTF from exhausting the reader.
struct RtfReadLimits {
    int maxGroupDepth = 200;
    qint64 maxGroups = 2'000'000;
    qsizetype maxTextLength = 32 * 1024 * 1024;
    qsizetype maxPictureBytes = 32 * 1024 * 1024;
    qsizetype maxTotalPictureBytes = 128 * 1024 * 1024;
    int maxTableEntries = 10'000;
    qsizetype maxPropertyText = 8192;
};

// Reads RTF into rich text: fonts, sizes, bold and italic, underline,
// strikethrough, super- and subscript, baseline offsets, colours,
// alignment, indents, spacing, line heights, lists, HYPERLINK fields,
// document info, PNG and JPEG pictures and RTFD attachment references.
// Whatever else the data holds is skipped. Damaged data gives the text up
// to the damage and a problem for each thing that was dropped.
class RtfReader {
public:
    static RichTextReadResult read(const QByteArray& data, const RtfReadLimits& limits = {});
};

} // namespace controls
