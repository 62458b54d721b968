/*
 * Builds one attributed string from the selected figures or from a given list, in plain or rich
 * form. The selection variant only supplies the figures in scanline order; the list variant does
 * the work. It has the buffer filled, turns each U+2028 into a newline unless the user default
 * says otherwise, and drops the attributes when rich text was not asked for. No figures or no
 * drawing gives nullopt, which callers must keep apart from an empty text.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/export/TXRichTextTables.h"
#include "tavlocore/export/TXTextExportInfo.h"

#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

namespace {

// Text from web pages can carry U+2028, which most text tools read as no
// line break at all.
const QString kFilterECMAScriptEOLKey = QStringLiteral("Filter ECMAScriptEOL");

} // namespace

std::optional<TXAttributedString> IdeaSpaceView::textForSelectionWithExportInfo(const TXTextExportInfo& info,
                                                                                QList<TXTextTableRange>* tables) const
{
    return textForFiguresWithExportInfo(selectedFiguresInScanlineOrder(), info, tables);
}

std::optional<TXAttributedString> IdeaSpaceView::textForFiguresWithExportInfo(const TXFigureList& figures,
                                                                              const TXTextExportInfo& info,
                                                                              QList<TXTextTableRange>* tables) const
{
    const auto shown = drawing();
    if (figures.empty() || !shown)
        return std::nullopt;
    TXAttributedString buffer;
    // Table ranges are gathered only for rich text; on the plain path the caller's list is left as
    // it was.
    if (tables && info.wantsRichText())
        richTextKeepingTablesForFiguresIntoBuffer(*shown, info, figures, buffer, tables);
    else
        shown->attributedStringWithExportInfoForSelectedFiguresIntoBuffer(info, figures, buffer);
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kFilterECMAScriptEOLKey, true)) {
        // One character for one: the positions of the others stay.
        const QString& text = buffer.string();
        // The search resumes one past each replaced character: in "a", U+2028, "b" the hit at 1
        // becomes a newline and the next search starts at 2.
        for (qsizetype at = text.indexOf(QChar(0x2028)); at >= 0; at = text.indexOf(QChar(0x2028), at + 1))
            buffer.replaceCharactersInRangeWithString(TXTextRange{int(at), 1}, QStringLiteral("\n"));
    }
    if (info.wantsRichText())
        return buffer;
    // Rebuilding from the bare string leaves the buffer's attributes behind.
    return TXAttributedString(buffer.string());
}

} // namespace canvas
