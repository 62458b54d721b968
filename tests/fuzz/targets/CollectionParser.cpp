// Text and files that become collections: outlines (indented, Markdown,
// TaskPaper), tables (tab-separated, CSV, Markdown), OPML and the four
// mind-map files. The first byte picks the reader, the rest is its input.
// Oracle: what a reader takes in, its writer writes so that reading that
// back and writing again gives the same text — an export that is parsed
// again loses nothing.
#include "../support/FuzzProcess.h"

#include "tavlocore/export/TXMindMapFileWriter.h"
#include "tavlocore/export/TXOutlineTextWriter.h"
#include "tavlocore/export/TXTableTextWriter.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/parsing/TXOPMLReader.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"
#include "tavlocore/parsing/TXTableTextReader.h"

namespace {

using namespace tavlocore;
using tavlo::fuzz::fuzzCheck;

// Inline meta stays text, so an outline's items are only their words.
constexpr quint32 kKeepMetaAsText = kTXTextImportIgnoreInlineTags | kTXTextImportIgnoreInlineResources;

QString indented(const TXOutline& outline)
{
    return indentedTextForOutline(outline, false, false);
}

// Any format other than Markdown and TaskPaper is written as indented text.
QString outlineText(const TXOutline& outline, int format)
{
    switch (format) {
    case kTXOutlineTextFormatMarkdown:
        return markdownTextForOutline(outline, TXMarkdownWriteSettings());
    case kTXOutlineTextFormatTaskPaper:
        return taskPaperTextForOutline(outline, false, false);
    default:
        return indented(outline);
    }
}

// Each outline format takes back what it writes.
void checkOutlineRoundTrip(const TXOutline& outline, int format = kTXOutlineTextFormatIndented)
{
    // The comparison starts from text the writer made, not from the fuzz input, which may spell
    // the same outline in another way. Only the step from written text to outline and back has to
    // be stable.
    const QString first = outlineText(outline, format);
    TXOutlineTextReadResult again;
    QString error;
    fuzzCheck(readOutlineText(TXAttributedString(first), format, kKeepMetaAsText, again, &error),
              "an outline written as text cannot be read");
    fuzzCheck(outlineText(again.outline, format) == first, "an outline changes when written and read again");
}

// Tables from all three table readers come here, so a tab-separated or Markdown table is also
// tested as CSV.
void checkTableRoundTrip(const TXTableText& table)
{
    const QString first = csvTextForRows(table.rows);
    TXTableText again;
    QString error;
    fuzzCheck(readDelimitedTableText(first, QLatin1Char(','), again, &error), "a table written as CSV cannot be read");
    fuzzCheck(csvTextForRows(again.rows) == first, "a table changes when written as CSV and read again");
}

// The parse runs while the call's arguments are evaluated, so the parser already holds its results
// or its error when this body starts.
void checkParserResults(TXCollectionParser& parser, bool parsed)
{
    if (!parsed) {
        fuzzCheck(parser.figures().empty(), "a failed parse keeps figures");
        fuzzCheck(!parser.errorString().isEmpty(), "a failed parse does not say why");
        return;
    }
    // Every figure of the tree is one of the results, once.
    QSet<const TXBaseFigure*> results;
    for (const auto& figure : parser.figures())
        results.insert(figure.get());
    // The set drops repeated pointers: three results with one figure listed twice leave a set of
    // two.
    fuzzCheck(results.size() == qsizetype(parser.figures().size()), "a figure is in the results twice");
    // A std::function, because the lambda has to call itself by name for the children. It checks
    // membership on the way down and returns how many nodes carry a figure; a node without one
    // adds nothing itself, but its children still count.
    std::function<int(const TXCollectionNode&)> count = [&](const TXCollectionNode& node) {
        int figures = node.figure ? 1 : 0;
        if (node.figure)
            fuzzCheck(results.contains(node.figure.get()), "the tree holds a figure that is not a result");
        for (const auto& child : node.children)
            figures += count(*child);
        return figures;
    };
    // The tree is walked only when the parser reports no positions, so the membership check inside
    // `count` is skipped along with the comparison of the totals otherwise.
    if (parser.positionsInfo().isEmpty())
        fuzzCheck(count(*parser.figureHierarchy()) == qsizetype(parser.figures().size()),
                  "a result figure is not in the tree");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a first byte there is no reader to pick, and `size - 1` would wrap round to a huge
    // length.
    if (size < 1)
        return 0;
    // The remainder runs from 0 to 10: 0 to 2 are outlines, 3 to 5 tables, 6 is OPML and 7 to 10
    // are the mind maps. A first byte of 25 gives 3, the tab-separated table.
    const int reader = data[0] % 11;
    const QByteArray input = tavlo::fuzz::fuzzInput(data + 1, size - 1);
    // The text readers get this decoded form, in which invalid UTF-8 has been replaced; the OPML
    // and mind-map data readers get the raw bytes.
    const QString text = QString::fromUtf8(input);
    QString error;
    TXCollectionParser parser(nullptr);
    // The parser gets the same options as the direct calls to the readers below, so both ways
    // treat inline meta alike.
    parser.setTextImportOptions(kKeepMetaAsText);
    switch (reader) {
    case 0:
    case 1:
    case 2: {
        TXOutlineTextReadResult result;
        // The case number itself is passed as the outline format, so these cases depend on the
        // values of the format constants. Input the reader refuses is no finding; it only skips
        // the round trip.
        if (readOutlineText(TXAttributedString(text), reader, kKeepMetaAsText, result, &error))
            checkOutlineRoundTrip(result.outline, reader);
        // The parser is checked whether or not the direct reading succeeded, since a failed parse
        // has rules of its own to meet.
        checkParserResults(parser, parser.parseCRTabDelimitedHierarchicalTextWithFormat(text, reader));
        break;
    }
    case 3:
    case 4: {
        TXTableText table;
        if (readDelimitedTableText(text, reader == 3 ? QLatin1Char('\t') : QLatin1Char(','), table, &error))
            checkTableRoundTrip(table);
        checkParserResults(parser, reader == 3 ? parser.parseTabDelimitedTabularText(text) : parser.parseCSVText(text));
        break;
    }
    case 5: {
        TXTableText table;
        if (readMarkdownTableText(text, table, &error))
            checkTableRoundTrip(table);
        checkParserResults(parser, parser.parseMarkdownTabularText(text));
        break;
    }
    case 6: {
        TXOutline outline;
        // OPML holds items without text that have children, which indented
        // text cannot: the outline goes round through OPML itself.
        if (readOPMLData(input, kKeepMetaAsText, outline, &error)) {
            // The writer returns text, so the second reading uses the text reader, while the fuzz
            // input went through the one for raw data.
            const QString first = opmlTextForOutline(outline, true);
            TXOutline again;
            fuzzCheck(readOPMLText(first, kKeepMetaAsText, again, &error), "an outline written as OPML cannot be read");
            fuzzCheck(opmlTextForOutline(again, true) == first, "an outline changes when written as OPML and read again");
        }
        checkParserResults(parser, parser.parseOPMLText(text));
        break;
    }
    default: {
        // Moves readers 7 to 10 down to kinds 0 to 3.
        const auto kind = TXMindMapFileKind(reader - 7);
        TXOutline outline;
        if (readMindMapData(kind, input, kKeepMetaAsText, outline, &error)) {
            // The outline is first tested as indented text, because the comparison below relies on
            // that form to tell two outlines apart.
            checkOutlineRoundTrip(outline);
            const QByteArray written = mindMapDataForOutline(kind, outline, &error);
            // An empty result counts as a failed write, even for an outline with no items.
            fuzzCheck(!written.isEmpty(), "a mind map read cannot be written");
            TXOutline again;
            fuzzCheck(readMindMapData(kind, written, kKeepMetaAsText, again, &error),
                      "a mind map written cannot be read");
            // Unlike the other formats, the two outlines are compared as indented text and not by
            // the files' bytes, so a file may be written differently each time as long as it reads
            // as the same outline.
            fuzzCheck(indented(again) == indented(outline), "a mind map changes when written and read again");
        }
        break;
    }
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
