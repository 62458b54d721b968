/*
 * Turns the clipboard's plain text into a list, a mind map or a table on the canvas. The view's
 * four commands each choose a kind or format and go through pasteMarkdownOutline() or
 * pasteTable(). Both follow the same course: fetch usable text, parse it, and build the collection
 * as one step only after the parse has succeeded.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/PasteAsCollection.h"
#include "canvas/transfer/ParsedCollections.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

// The clipboard's plain text when it shows anything and the canvas may
// change; nothing otherwise.
std::optional<QString> pasteableTextOfView(const IdeaSpaceView& view)
{
    const QMimeData* pasteboard = view.generalPasteboardContents();
    if (!pasteboard || !pasteboard->hasText() || !view.drawing() || view.isReadOnly())
        return std::nullopt;
    QString text = pasteboard->text();
    if (!hvcore::containsText(text))
        return std::nullopt;
    return text;
}

enum class MarkdownKind {
    List,
    Mindmap,
};

void pasteMarkdownOutline(IdeaSpaceView& view, MarkdownKind kind)
{
    const std::optional<QString> text = pasteableTextOfView(view);
    if (!text)
        return;
    const auto parser = collectionParserOfView(view);
    // Text that does not parse as an outline ends the command without a message, while
    // pasteTable() shows the parser's error.
    if (!parser->parseCRTabDelimitedHierarchicalTextWithFormat(*text, kTXOutlineTextFormatMarkdown))
        return;
    const bool list = kind == MarkdownKind::List;
    // The lambda captures locals by reference, parser included, so it has to run before this
    // function returns.
    pasteCollectionAsOneStep(view, list ? "Paste as List" : "Paste as Mind Map", [&]() {
        if (!list)
            return view.pasteAsMindmapWithParser(*parser);
        const auto collection = view.pasteAsListWithParser(*parser);
        // Only a list takes over the prefix style found by the parser. The list can be null, in
        // which case the style is skipped and the null is handed on as the result.
        if (collection)
            takeParsedPrefixStyle(*collection, *parser);
        return collection;
    });
}

enum class TableText {
    TabSeparated,
    Markdown,
};

void pasteTable(IdeaSpaceView& view, TableText format)
{
    const std::optional<QString> text = pasteableTextOfView(view);
    if (!text)
        return;
    const auto parser = collectionParserOfView(view);
    const bool parsed = format == TableText::Markdown ? parser->parseMarkdownTabularText(*text)
                                                      : parser->parseTabDelimitedTabularText(*text);
    // Text that holds no table says so rather than pasting nothing.
    if (!parsed) {
        // The parser itself supplies the reason, so errorString() has to be read from the same
        // parser that has just failed.
        hvcore::HVRunWarningAlert(platform::localizedString("Unable to paste as table."), parser->errorString());
        return;
    }
    pasteCollectionAsOneStep(view, "Paste as Table", [&]() { return view.pasteAsTableWithParser(*parser); });
}

} // namespace

void IdeaSpaceView::pasteMarkdownAsList(QObject*)
{
    pasteMarkdownOutline(*this, MarkdownKind::List);
}

void IdeaSpaceView::pasteMarkdownAsMindmap(QObject*)
{
    pasteMarkdownOutline(*this, MarkdownKind::Mindmap);
}

void IdeaSpaceView::pasteAsTable(QObject*)
{
    pasteTable(*this, TableText::TabSeparated);
}

void IdeaSpaceView::pasteMarkdownAsTable(QObject*)
{
    pasteTable(*this, TableText::Markdown);
}

} // namespace canvas
