/*
 * Joins the text of the given figures into one buffer, in the order of the list, and leaves out
 * those whose text is blank. A collection figure writes its own text, while other figures go
 * through the drawing's export method for a single figure.
 */
#include "tavlocore/drawing/TXBaseDrawing.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/export/TXMarkdownEscape.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/parsing/TXProjectInlineMeta.h"
#include "tavlocore/project/TXProject.h"

namespace tavlocore {

void TXBaseDrawing::attributedStringWithExportInfoForSelectedFiguresIntoBuffer(
    const TXTextExportInfo& info, const TXFigureList& figures, TXAttributedString& buffer) const
{
    const std::shared_ptr<TXProject> owner = project();
    TXProjectInlineMeta names(owner);
    TXExportContext context;
    if (owner) {
        context.library = owner->assetLibrary();
        // The context holds just a pointer to the local names object, so it must not be kept
        // beyond this call.
        context.names = &names;
    }
    // Text already in the buffer counts as an earlier figure, so a second call with the same
    // buffer starts with a separator.
    bool first = buffer.string().isEmpty();
    for (const auto& figure : figures) {
        const auto* collection = dynamic_cast<const TXCollectionFigure*>(figure.get());
        TXAttributedString text = collection ? collection->attributedStringWithExportInfo(info)
                                             : attributedStringWithExportInfoForFigure(figure, info, context);
        if (text.string().trimmed().isEmpty())
            continue;
        if (!first)
            buffer.appendAttributedString(TXAttributedString(
                info.wantsMarkdown() ? markdownChunkSeparator(buffer.string(), text.string()) : QStringLiteral("\n")));
        buffer.appendAttributedString(text);
        first = false;
    }
}

} // namespace tavlocore
