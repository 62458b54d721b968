// The collection parser on 10,000-line outlines in each outline format
// (indented text, Markdown list, TaskPaper, OPML; four levels, check boxes
// and a tag on every tenth line) and a 10,000-row CSV of five columns with
// quoted fields. Each run makes every figure.
#include "../BenchmarkMain.h"

#include "tavlocore/export/TXOutlineTextWriter.h"
#include "tavlocore/export/TXTableTextWriter.h"
#include "tavlocore/parsing/TXCollectionParser.h"

#include <QCoreApplication>

using namespace tavlocore;

namespace {

constexpr int kLines = 10'000;

TXOutline generatedOutline()
{
    TXOutline outline;
    outline.hasTitle = true;
    outline.title.text = TXAttributedString(QStringLiteral("Plan"));
    // Depths 0, 1, 2, 3, 0, 1, …: each line at most one below the one before.
    std::vector<TXOutlineItem>* levels[5] = {&outline.items};
    for (int line = 1; line < kLines; ++line) {
        const int depth = (line - 1) % 4;
        TXOutlineItem item;
        item.text = TXAttributedString(QStringLiteral("Item %1 of the plan, with a few words").arg(line));
        item.checkable = line % 3 == 0;
        item.checked = line % 6 == 0;
        if (line % 10 == 0)
            item.tagNames = {QStringLiteral("review")};
        levels[depth]->push_back(std::move(item));
        levels[depth + 1] = &levels[depth]->back().children;
    }
    return outline;
}

// The position in this array is the format number used throughout: it is passed to the parser,
// picks the label, and 3 stands for OPML. The texts are made once, at the first call.
const QString& text(int format)
{
    static const QString texts[] = {
        indentedTextForOutline(generatedOutline(), true, false),
        markdownTextForOutline(generatedOutline(), {QStringLiteral("-"), 0, 1, true, false}),
        taskPaperTextForOutline(generatedOutline(), true, false),
        opmlTextForOutline(generatedOutline(), false),
    };
    return texts[format];
}

// The comma in one field and the quotation marks in another are what make the writer quote and
// escape. Row 3 holds 3, Name 3, the two fixed texts and 4.5.
const QString& csvText()
{
    static const QString csv = [] {
        std::vector<QStringList> rows;
        for (int row = 0; row < kLines; ++row)
            rows.push_back({QString::number(row), QStringLiteral("Name %1").arg(row), QStringLiteral("Oslo, Norway"),
                            QStringLiteral("said \"yes\""), QString::number(row * 1.5)});
        return csvTextForRows(rows);
    }();
    return csv;
}

void BM_ParseOutline(benchmark::State& state)
{
    const int format = int(state.range(0));
    const QString& source = text(format);
    size_t figures = 0;
    for (auto _ : state) {
        // A new parser for each iteration, so that figures from an earlier run cannot add to the
        // count or the work.
        TXCollectionParser parser(nullptr);
        const bool parsed = format == 3 ? parser.parseOPMLText(source)
                                        : parser.parseCRTabDelimitedHierarchicalTextWithFormat(source, format);
        if (!parsed)
            state.SkipWithError(parser.errorString().toUtf8().constData());
        figures = parser.figures().size();
        benchmark::DoNotOptimize(parser);
    }
    static const char* names[] = {"indented", "markdown", "taskpaper", "opml"};
    state.SetLabel(names[format]);
    state.counters["figures"] = double(figures);
}
// The range has to match the entries of both texts and names; a further format needs all three
// extended.
BENCHMARK(BM_ParseOutline)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ParseCSV(benchmark::State& state)
{
    size_t figures = 0;
    for (auto _ : state) {
        TXCollectionParser parser(nullptr);
        if (!parser.parseCSVText(csvText()))
            state.SkipWithError(parser.errorString().toUtf8().constData());
        figures = parser.figures().size();
        benchmark::DoNotOptimize(parser);
    }
    // Shows how much the last run produced, so a parse that succeeds but makes too few figures can
    // be noticed.
    state.counters["figures"] = double(figures);
}
BENCHMARK(BM_ParseCSV)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
