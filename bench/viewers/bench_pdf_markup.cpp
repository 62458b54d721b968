// A highlight on a page that holds 2,000 highlights already: one markup call
// with both passes over the page's markup and the new annotation added.
// "replace" highlights a line in the other colour each turn (so each turn
// also takes the old one off); "toggle" highlights it in the same colour,
// adding and taking off in turn. The PDF is written by hand into a temporary
// folder. Printed in ms; the goal is one 60 Hz frame (16 ms). Say Debug or
// Release with the figures.
#include "../BenchmarkMain.h"

#include "viewers/PDFMarkup.h"
#include "viewers/PDFPageText.h"

#include <QFile>
#include <QGuiApplication>

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kAnnotations = 2000;
constexpr int kLines = 40;
// Page size in points. The MediaBox in pagePDF repeats both numbers as text, so they have to
// change together.
constexpr double kWidth = 612;
constexpr double kHeight = 792;

QByteArray pagePDF()
{
    QByteArray content;
    for (int line = 0; line < kLines; ++line)
        content += "BT /F1 11 Tf 40 " + QByteArray::number(750 - 18 * line) + " Td (Line " + QByteArray::number(line)
                   + " of the page, with some words to mark up) Tj ET\n";
    // An object's number is its index here plus one, and the references inside the strings ("4 0
    // R", "5 0 R") count on this order.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> /Contents 5 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, since the cross-reference table needs the byte
        // where each object starts. The header is 9 bytes long, so the first offset is 9.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each table entry must be exactly 20 bytes, hence the padding to ten digits and the space
    // before the line break: offset 9 becomes "0000000009 00000 n ".
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Makes the page once for both benchmarks. Any failure returns early and leaves document null or
// lines empty, which measure reports as an error.
struct MarkedPage {
    MarkedPage()
    {
        const QString file = folder.filePath(QStringLiteral("page.pdf"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(pagePDF()) < 0)
            return;
        // Closed first so that the buffered bytes are on disk when Poppler opens the file.
        out.close();
        document = Poppler::Document::load(file);
        if (!document)
            return;
        const std::unique_ptr<Poppler::Page> page = document->page(0);
        // Small highlights in every colour over the page's lines, none of
        // them on the line that is marked up.
        const QColor colours[] = {QColor(246, 218, 51), QColor(178, 228, 38), QColor(119, 161, 239),
                                  QColor(239, 107, 177), QColor(199, 134, 237)};
        for (int i = 0; i < kAnnotations; ++i) {
            const int line = 1 + i % (kLines - 1);
            // Moves 10 points right after every 40 highlights, giving 50 columns from 40 to 530.
            // For i = 45 the line is 7 and x is 50.
            const double x = 40 + (i / kLines) % 50 * 10.0;
            const double y = kHeight - (750 - 18 * line) - 10;
            // Poppler takes annotation geometry as fractions of the page size, not in points.
            const QRectF box(x / kWidth, y / kHeight, 8 / kWidth, 12 / kHeight);
            Poppler::HighlightAnnotation annotation;
            annotation.setBoundary(box);
            Poppler::HighlightAnnotation::Quad quad;
            quad.points[0] = box.topLeft();
            quad.points[1] = box.topRight();
            quad.points[2] = box.bottomRight();
            quad.points[3] = box.bottomLeft();
            annotation.setHighlightQuads({quad});
            // style() hands back a copy, so the colour takes effect only through setStyle below.
            Poppler::Annotation::Style style = annotation.style();
            style.setColor(colours[i % 5]);
            annotation.setStyle(style);
            page->addAnnotation(&annotation);
        }
        const viewers::PDFPageText text = viewers::PDFPageText::fromPage(*page);
        if (text.lines().isEmpty())
            return;
        // The range covers the whole first text line; measure marks up these same lines on every
        // turn.
        lines = viewers::pdfMarkupLinesOfRange(text, text.lines()[0].start, text.lines()[0].end);
        pageSize = page->pageSizeF();
    }

    QTemporaryDir folder;
    std::unique_ptr<Poppler::Document> document;
    QList<viewers::PDFMarkupLine> lines;
    QSizeF pageSize;
};

// Both benchmarks work on this one document, so a highlight left by one is still there when the
// next starts.
MarkedPage* thePage = nullptr;

void measure(benchmark::State& state, bool sameColour)
{
    if (!thePage || !thePage->document || thePage->lines.isEmpty()) {
        state.SkipWithError("no page to mark up");
        return;
    }
    const QColor yellow(246, 218, 51);
    const QColor green(178, 228, 38);
    int turn = 0;
    int added = 0;
    for (auto _ : state) {
        // The || binds before the ?:, so sameColour gives yellow on every turn; otherwise even
        // turns are yellow and odd ones green.
        const QColor colour = sameColour || turn % 2 == 0 ? yellow : green;
        ++turn;
        const auto start = std::chrono::steady_clock::now();
        // Fetching the page is part of the timed span, as the clock is already running.
        const std::unique_ptr<Poppler::Page> page = thePage->document->page(0);
        const viewers::PDFMarkupChange change =
            viewers::applyPDFMarkup(*page, thePage->pageSize, thePage->lines, viewers::PDFMarkupKind::Highlight, colour);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        added += change.added ? 1 : 0;
    }
    // Counted after the loop, outside the measured time, from a newly fetched page.
    const std::unique_ptr<Poppler::Page> page = thePage->document->page(0);
    state.counters["annotations"] = double(page->annotations().size());
    state.counters["added"] = double(added);
}

void BM_PDFHighlightReplace(benchmark::State& state)
{
    measure(state, false);
}

void BM_PDFHighlightToggle(benchmark::State& state)
{
    measure(state, true);
}

} // namespace

// UseManualTime makes the report use the value given to SetIterationTime. The fixed, even count
// means the colours alternate in full pairs and the last turn here is green.
BENCHMARK(BM_PDFHighlightReplace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PDFHighlightToggle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QGuiApplication>(argc, argv, thePage);
}
