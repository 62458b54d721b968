/*
 * Builds small PDFs in memory, marks up lines of them through viewers::applyPDFMarkup or a
 * PDFDocumentView, and reads the result back with Poppler. fixturePDF writes the bytes, textPage
 * places three lines at a given quarter turn, and the test fixture takes a document from file to
 * selected lines to annotations. Markup lives in the document, not in a Page object, so the
 * helpers fetch the page anew and still see what earlier steps did; the toggling tests rely on
 * that. Two coordinate systems meet here: the file's points on the unturned page, with y upwards,
 * and line bounds on the page as shown.
 */
#include "hvcore/ColorStrings.h"
#include "support/FolderFixture.h"
#include "viewers/PDFDocumentView.h"
#include "viewers/PDFMarkup.h"
#include "viewers/PDFPageText.h"
#include "viewers/PDFPagesWidget.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <memory>

namespace {

using viewers::PDFMarkupKind;
using viewers::PDFMarkupLine;
using Type = Poppler::HighlightAnnotation;

// These equal the default colours of the yellow, green and strike-out buttons. The last test
// spells those out again as literals, so a change here does not move what it expects.
const QColor kYellow(246, 218, 51);
const QColor kGreen(178, 228, 38);
const QColor kRed(255, 59, 48);

// Side of the page in PDF points. The page is square, so a quarter turn leaves its size the same
// and textPage can mirror a position with kSide minus the coordinate.
constexpr double kSide = 400;

// The text goes into a PDF string literal as it stands, in Latin-1, so it must hold no backslash
// or unbalanced parenthesis.
struct FixtureLine {
    QString text;
    // Where the line starts on the unturned page, from its bottom left.
    QPointF origin;
};

// The rotation is in degrees clockwise, as /Rotate takes it, and must be a multiple of 90 that is
// not negative, since rotation / 90 % 4 picks an array element.
struct FixturePage {
    int rotation = 0;
    QList<FixtureLine> lines;
};

// Lines of Helvetica that read upright on the page as shown, whatever its
// rotation. Written by hand, so that /Rotate can be set and no installed
// font is needed to find the text.
QByteArray fixturePDF(const QList<FixturePage>& pages)
{
    // An object's number is its position here plus one. The catalogue, page tree and font take 1
    // to 3, and each page then takes two numbers, its dictionary and its content stream, so the
    // order of the appends below must match the references written into them.
    QList<QByteArray> objects;
    QByteArray kids;
    // Page i is object 4 + 2 * i and its content the number after it. Two pages give "4 0 R 6 0 R
    // " as kids, with contents in objects 5 and 7.
    const int firstPage = 4;
    for (int i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(firstPage + 2 * i) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    for (int i = 0; i < pages.size(); ++i) {
        const FixturePage& page = pages[i];
        // The text's direction on the unturned page, so that it reads left to
        // right once the page is turned clockwise.
        static const char* const matrices[] = {"1 0 0 1", "0 1 -1 0", "-1 0 0 -1", "0 -1 1 0"};
        QByteArray content;
        for (const FixtureLine& line : page.lines) {
            // Tm takes the four matrix numbers and then the origin. At rotation 90 the matrix "0 1
            // -1 0" makes the text run up the unturned page, which becomes left to right after the
            // clockwise turn.
            content += "BT /F1 12 Tf " + QByteArray(matrices[page.rotation / 90 % 4]) + ' '
                       + QByteArray::number(line.origin.x()) + ' ' + QByteArray::number(line.origin.y()) + " Tm ("
                       + line.text.toLatin1() + ") Tj ET\n";
        }
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(kSide) + ' '
                       + QByteArray::number(kSide) + "] /Rotate " + QByteArray::number(page.rotation)
                       + " /Resources << /Font << /F1 3 0 R >> >> /Contents "
                       + QByteArray::number(firstPage + 2 * i + 1) + " 0 R >>";
        // The content already ends in a newline, which /Length counts, so endstream can follow at
        // once.
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream";
    }
    QByteArray pdf = "%PDF-1.4\n";
    // Byte offset of each object, taken just before it is appended. The cross-reference table
    // repeats them in the same order, so nothing may be inserted ahead of an object once its
    // offset is noted.
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table counts one entry more than there are objects, because entry 0 is the head of the
    // free list. Each entry must be exactly 20 bytes: ten digits, a space, five digits, a space,
    // the letter, a space and the newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Gives the same three lines at the same place on the page as shown, whatever the rotation, so
// tests can compare rotations directly. Lines start 50 points from the left edge, at 330, 300 and
// 270 points above the bottom.
FixturePage textPage(int rotation = 0)
{
    // Lines of the unturned page, or turned so that they read upright.
    QList<FixtureLine> lines;
    const QStringList texts = {"Alpha beta gamma", "Delta epsilon", "Zeta eta theta iota"};
    for (int i = 0; i < texts.size(); ++i) {
        const double along = 50;
        const double across = 330 - 30 * i;
        QPointF origin;
        // Turns the shown position back to the unturned page. For the first line, 50 along and 330
        // across, the origin is (50, 330) at 0, (70, 50) at 90, (350, 70) at 180 and (330, 350) at
        // 270.
        switch (rotation / 90 % 4) {
        case 1:
            origin = {kSide - across, along};
            break;
        case 2:
            origin = {kSide - along, kSide - across};
            break;
        case 3:
            origin = {across, kSide - along};
            break;
        default:
            origin = {along, across};
            break;
        }
        lines.append({texts[i], origin});
    }
    return {rotation, lines};
}

// What the tests compare of an annotation: its kind and its colour as "#rrggbb". That name leaves
// out alpha, so a difference in opacity alone does not show here.
struct Markup {
    Type::HighlightType type;
    QString colour;
    friend bool operator==(const Markup&, const Markup&) = default;
};

// Lets GoogleTest print the kind and colour when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Markup& markup)
{
    return out << int(markup.type) << ' ' << markup.colour.toStdString();
}

// Takes the text markup out of the page's annotations, in their order there. Poppler uses the one
// highlight class for strike-out and underline too, so those are included, told apart by
// highlightType().
std::vector<std::unique_ptr<Type>> highlightsOf(const Poppler::Page& page)
{
    std::vector<std::unique_ptr<Type>> result;
    for (std::unique_ptr<Poppler::Annotation>& annotation : page.annotations()) {
        // The subtype check is what makes the static_cast valid. release() hands the object to the
        // result; annotations of other subtypes are destroyed with the temporary list.
        if (annotation->subType() == Poppler::Annotation::AHighlight)
            result.emplace_back(static_cast<Type*>(annotation.release()));
    }
    return result;
}

// The order of the result is the order of the page's annotations, and the expected lists below
// depend on it: markup added earlier comes first.
std::vector<Markup> markupOf(const Poppler::Document& document, int index)
{
    std::vector<Markup> result;
    const std::unique_ptr<Poppler::Page> page = document.page(index);
    for (const auto& markup : highlightsOf(*page))
        result.push_back({markup->highlightType(), markup->style().color().name()});
    return result;
}

class PDFMarkupTest : public tavlo::test::FolderFixture {
protected:
    // Writes the pages to a file in the test's folder and loads it. ASSERT cannot be used in a
    // function that returns a value, so a failed load is recorded and a null pointer returned; a
    // caller checks it before going on.
    std::unique_ptr<Poppler::Document> open(const QList<FixturePage>& pages, const QString& name = "fixture.pdf")
    {
        const QString file = path(name);
        write(file, fixturePDF(pages));
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
        EXPECT_TRUE(document);
        return document;
    }

    // Lines `first` to `last` of a page, as the viewer selects them.
    static QList<PDFMarkupLine> linesOf(const Poppler::Document& document, int index, int first, int last)
    {
        const std::unique_ptr<Poppler::Page> page = document.page(index);
        const viewers::PDFPageText text = viewers::PDFPageText::fromPage(*page);
        // Both indexes count from 0 and `last` is included. The failed expectation does not stop
        // the function, so the check after it keeps the subscripts in range and returns no lines
        // instead.
        EXPECT_GT(text.lines().size(), last);
        if (text.lines().size() <= last)
            return {};
        return viewers::pdfMarkupLinesOfRange(text, text.lines()[first].start, text.lines()[last].end);
    }

    // Marks up one page directly, without the view. The line bounds are in points of the page as
    // shown, hence pageSizeF() is passed as the size they relate to.
    static viewers::PDFMarkupChange markUp(Poppler::Document& document, int index, const QList<PDFMarkupLine>& lines,
                                           PDFMarkupKind kind, const QColor& colour)
    {
        const std::unique_ptr<Poppler::Page> page = document.page(index);
        return viewers::applyPDFMarkup(*page, page->pageSizeF(), lines, kind, colour);
    }
};

// Checks the fixture itself: the other tests pick lines by index, which only works if Poppler
// finds the same three lines in the same order on a turned page.
TEST_F(PDFMarkupTest, TheFixtureShowsItsLinesUprightOnEveryRotation)
{
    const auto document = open({textPage(0), textPage(90), textPage(180), textPage(270)});
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        const viewers::PDFPageText text = viewers::PDFPageText::fromPage(*page);
        ASSERT_EQ(text.lines().size(), 3);
        EXPECT_EQ(text.text(), "Alpha beta gamma\nDelta epsilon\nZeta eta theta iota");
        const QRectF line = text.lines()[0].bounds;
        // A line of text that ran up or down the shown page would be taller than wide, so this
        // fails if a matrix does not fit its rotation.
        EXPECT_GT(line.width(), 3 * line.height()) << "reads across the page as shown";
    }
}

// Runs each case's steps in order on one document, checking after each step what was reported and
// at the end what is left on the page.
TEST_F(PDFMarkupTest, MarkupTogglesReplacesAndClears)
{
    // The change lists removed first, then added: {true, false} means markup was taken off and
    // none put on, {true, true} that it was replaced.
    struct Step {
        int first;
        int last;
        PDFMarkupKind kind;
        QColor colour;
        viewers::PDFMarkupChange change;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Markup> expected;
    };
    const QColor black(0, 0, 0);
    using K = PDFMarkupKind;
    const std::vector<Case> cases = {
        {"yellow twice leaves none",
         {{1, 1, K::Highlight, kYellow, {false, true}}, {1, 1, K::Highlight, kYellow, {true, false}}},
         {}},
        {"yellow then green leaves green",
         {{1, 1, K::Highlight, kYellow, {false, true}}, {1, 1, K::Highlight, kGreen, {true, true}}},
         {{Type::Highlight, kGreen.name()}}},
        {"the same colour of another precision or alpha toggles",
         {{1, 1, K::Highlight, kYellow, {false, true}},
          {1, 1, K::Highlight, QColor::fromRgba64(246 * 257 + 3, 218 * 257 - 2, 51 * 257 + 1, 32768), {true, false}}},
         {}},
        {"strike-out twice leaves none",
         {{1, 1, K::StrikeOut, kRed, {false, true}}, {1, 1, K::StrikeOut, kRed, {true, false}}},
         {}},
        {"strike-out toggles whatever its colour",
         {{1, 1, K::StrikeOut, kRed, {false, true}}, {1, 1, K::StrikeOut, black, {true, false}}},
         {}},
        {"underline twice leaves none",
         {{0, 0, K::Underline, black, {false, true}}, {0, 0, K::Underline, black, {true, false}}},
         {}},
        {"kinds keep apart",
         {{1, 1, K::Highlight, kYellow, {false, true}}, {1, 1, K::StrikeOut, kRed, {false, true}}},
         {{Type::Highlight, kYellow.name()}, {Type::StrikeOut, kRed.name()}}},
        {"markup of the kind inside the selection goes",
         {{0, 0, K::Highlight, kYellow, {false, true}},
          {1, 1, K::Highlight, kGreen, {false, true}},
          {0, 1, K::Highlight, kYellow, {true, true}}},
         {{Type::Highlight, kYellow.name()}}},
        {"markup outside the selection stays",
         {{0, 0, K::Highlight, kYellow, {false, true}}, {1, 2, K::Highlight, kGreen, {false, true}}},
         {{Type::Highlight, kYellow.name()}, {Type::Highlight, kGreen.name()}}},
        {"clearing takes the highlights inside and keeps the rest",
         {{0, 0, K::Highlight, kYellow, {false, true}},
          {1, 1, K::Highlight, kGreen, {false, true}},
          {2, 2, K::Highlight, kYellow, {false, true}},
          {1, 1, K::StrikeOut, kRed, {false, true}},
          {0, 0, K::Underline, black, {false, true}},
          {0, 1, K::ClearHighlights, QColor(), {true, false}}},
         {{Type::Highlight, kYellow.name()}, {Type::StrikeOut, kRed.name()}, {Type::Underline, black.name()}}},
        {"clearing where there is no highlight changes nothing",
         {{1, 1, K::StrikeOut, kRed, {false, true}}, {1, 1, K::ClearHighlights, QColor(), {false, false}}},
         {{Type::StrikeOut, kRed.name()}}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh document under its own file name, so no markup carries over from
        // one case to the next.
        const auto document = open({textPage()}, QString("case-%1.pdf").arg(++number));
        ASSERT_TRUE(document);
        for (const Step& step : c.steps) {
            const viewers::PDFMarkupChange change =
                markUp(*document, 0, linesOf(*document, 0, step.first, step.last), step.kind, step.colour);
            EXPECT_EQ(change.removed, step.change.removed);
            EXPECT_EQ(change.added, step.change.added);
        }
        EXPECT_EQ(markupOf(*document, 0), c.expected);
    }
}

TEST_F(PDFMarkupTest, ALineOfSpacesAddsNoQuadrilateralAndDoesNotWidenTheMarkup)
{
    const auto document = open({textPage()});
    ASSERT_TRUE(document);
    const QList<PDFMarkupLine> first = linesOf(*document, 0, 0, 0);
    const QList<PDFMarkupLine> second = linesOf(*document, 0, 1, 1);
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    // Spaces between the two lines, wider than both.
    const QRectF spaces(first[0].bounds.left() - 20, first[0].bounds.bottom() + 1, 300, 5);
    const QList<PDFMarkupLine> lines = {first[0], {spaces, "   \t "}, second[0]};
    ASSERT_TRUE(markUp(*document, 0, lines, PDFMarkupKind::Highlight, kYellow).added);

    const std::unique_ptr<Poppler::Page> page = document->page(0);
    const auto markup = highlightsOf(*page);
    ASSERT_EQ(markup.size(), 1u);
    // Three lines went in and two quadrilaterals come out, one for each line with visible text.
    EXPECT_EQ(markup[0]->highlightQuads().size(), 2);
    const QSizeF size = page->pageSizeF();
    const QRectF stored = markup[0]->boundary();
    // Poppler gives the boundary as fractions of the page, from 0 to 1, so it is scaled by the
    // page size before being compared with line bounds in points.
    const QRectF bounds(stored.x() * size.width(), stored.y() * size.height(), stored.width() * size.width(),
                        stored.height() * size.height());
    const QRectF expected = first[0].bounds.united(second[0].bounds);
    EXPECT_NEAR(bounds.left(), expected.left(), 0.01);
    EXPECT_NEAR(bounds.right(), expected.right(), 0.01);

    // The same lines again take it off: the spaces do not make the text another.
    EXPECT_EQ(markUp(*document, 0, lines, PDFMarkupKind::Highlight, kYellow), (viewers::PDFMarkupChange{true, false}));
    EXPECT_TRUE(markupOf(*document, 0).empty());

    // White space alone makes no markup.
    EXPECT_EQ(markUp(*document, 0, {{spaces, "  "}}, PDFMarkupKind::Highlight, kYellow), viewers::PDFMarkupChange{});
    EXPECT_TRUE(markupOf(*document, 0).empty());
}

// The quadrilateral points as the file stores them, in points of the unturned page.
QList<QList<QPointF>> storedQuadPoints(const QByteArray& pdf)
{
    QList<QList<QPointF>> result;
    // Searches the saved bytes as text, which works as long as the annotation dictionaries are
    // written uncompressed. Latin-1 maps every byte to one character, so binary data elsewhere in
    // the file does no harm.
    static const QRegularExpression quads(QStringLiteral(R"(/QuadPoints\s*\[([^\]]*)\])"));
    for (auto match = quads.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const QStringList numbers = match.next().captured(1).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        // A quadrilateral is eight numbers, four x and y pairs. A highlight over two lines has 16
        // and gives two quads; a remainder of fewer than eight is dropped.
        for (qsizetype i = 0; i + 8 <= numbers.size(); i += 8) {
            QList<QPointF> quad;
            for (qsizetype p = i; p < i + 8; p += 2)
                quad.append({numbers[p].toDouble(), numbers[p + 1].toDouble()});
            result.append(quad);
        }
    }
    return result;
}

// Which corner of the quad's rectangle each point is: "BL", "TR" and so on.
QStringList cornersOf(const QList<QPointF>& quad)
{
    // Expects at least one point. The extremes are found first, and each point is then named by
    // the edges it lies on; y grows upwards here, so "T" is the larger y.
    double left = quad[0].x(), right = left, bottom = quad[0].y(), top = bottom;
    for (const QPointF& point : quad) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        bottom = std::min(bottom, point.y());
        top = std::max(top, point.y());
    }
    QStringList corners;
    for (const QPointF& point : quad) {
        // The tolerance allows for rounding when the numbers were written. A point on neither edge
        // of an axis gets "?", so a skewed quad cannot match the expected corners.
        const bool atLeft = std::abs(point.x() - left) < 0.01;
        const bool atRight = std::abs(point.x() - right) < 0.01;
        const bool atBottom = std::abs(point.y() - bottom) < 0.01;
        const bool atTop = std::abs(point.y() - top) < 0.01;
        corners.append(QString(atTop ? "T" : atBottom ? "B" : "?") + (atLeft ? "L" : atRight ? "R" : "?"));
    }
    return corners;
}

// Checks the order of the points in the file: top left, top right, bottom left and bottom right of
// the text as read. At rotation 90 the text runs up the unturned page with its top to the left, so
// its top left is the rectangle's "BL" and its top right is "TL".
TEST_F(PDFMarkupTest, EachLineIsStoredFromWhereItsTextStartsOnTheTurnedPage)
{
    struct Case {
        int rotation;
        QStringList corners;
    };
    const std::vector<Case> cases = {
        {0, {"TL", "TR", "BL", "BR"}},
        {90, {"BL", "TL", "BR", "TR"}},
        {180, {"BR", "BL", "TR", "TL"}},
        {270, {"TR", "BR", "TL", "BL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        const auto document = open({textPage(c.rotation)}, QString("rotated-%1.pdf").arg(c.rotation));
        ASSERT_TRUE(document);
        const QList<PDFMarkupLine> lines = linesOf(*document, 0, 0, 1);
        ASSERT_EQ(lines.size(), 2);
        ASSERT_TRUE(markUp(*document, 0, lines, PDFMarkupKind::Highlight, kYellow).added);

        QBuffer saved;
        ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
        const std::unique_ptr<Poppler::PDFConverter> converter = document->pdfConverter();
        converter->setOutputDevice(&saved);
        // Without this option the converter writes the document as it was loaded, and the new
        // annotation would not be in the output.
        converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
        ASSERT_TRUE(converter->convert());
        const QList<QList<QPointF>> quads = storedQuadPoints(saved.data());
        ASSERT_EQ(quads.size(), 2);
        for (const QList<QPointF>& quad : quads)
            EXPECT_EQ(cornersOf(quad).join(" ").toStdString(), c.corners.join(" ").toStdString());

        // Read back, each quad covers its line on the page as shown.
        const std::unique_ptr<Poppler::Document> reread = Poppler::Document::loadFromData(saved.data());
        ASSERT_TRUE(reread);
        const std::unique_ptr<Poppler::Page> page = reread->page(0);
        const auto markup = highlightsOf(*page);
        ASSERT_EQ(markup.size(), 1u);
        const QList<Type::Quad> read = markup[0]->highlightQuads();
        ASSERT_EQ(read.size(), 2);
        const QSizeF size = page->pageSizeF();
        for (int i = 0; i < 2; ++i) {
            const QRectF line = lines[i].bounds;
            // The points are fractions of the shown page. Index 2 is the bottom right here,
            // although the file stores that corner fourth, so the in-memory order must not be
            // taken for the stored one.
            const QPointF topLeft(read[i].points[0].x() * size.width(), read[i].points[0].y() * size.height());
            const QPointF bottomRight(read[i].points[2].x() * size.width(), read[i].points[2].y() * size.height());
            EXPECT_NEAR(topLeft.x(), line.left(), 0.01);
            EXPECT_NEAR(topLeft.y(), line.top(), 0.01);
            EXPECT_NEAR(bottomRight.x(), line.right(), 0.01);
            EXPECT_NEAR(bottomRight.y(), line.bottom(), 0.01);
        }
    }
}

// The second page is turned, to show that each page's lines are handled by that page's own
// rotation, and the third is left out of the selection and must stay bare.
TEST_F(PDFMarkupTest, ASelectionOverTwoPagesMarksEachPageOnce)
{
    const auto document = open({textPage(), textPage(90), textPage()});
    ASSERT_TRUE(document);
    const QList<viewers::PDFMarkupPart> parts = {{0, linesOf(*document, 0, 1, 2)}, {1, linesOf(*document, 1, 0, 1)}};
    viewers::PDFDocumentMarkupChange change =
        viewers::applyPDFMarkup(*document, parts, PDFMarkupKind::Highlight, kYellow);
    EXPECT_EQ(change.change, (viewers::PDFMarkupChange{false, true}));
    EXPECT_EQ(change.changedPages, (QList<int>{0, 1}));
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        const auto markup = highlightsOf(*page);
        ASSERT_EQ(markup.size(), 1u);
        EXPECT_EQ(markup[0]->highlightQuads().size(), 2);
    }
    EXPECT_TRUE(markupOf(*document, 2).empty());

    // The same parts and colour again take the markup off both pages, and the change reports one
    // result for the whole selection.
    change = viewers::applyPDFMarkup(*document, parts, PDFMarkupKind::Highlight, kYellow);
    EXPECT_EQ(change.change, (viewers::PDFMarkupChange{true, false}));
    EXPECT_TRUE(markupOf(*document, 0).empty());
    EXPECT_TRUE(markupOf(*document, 1).empty());

    // Parts on no page of the document are passed over.
    change = viewers::applyPDFMarkup(*document, {{-1, parts[0].lines}, {3, parts[0].lines}}, PDFMarkupKind::Highlight,
                                     kYellow);
    EXPECT_TRUE(change.changedPages.isEmpty());
}

// Goes through the whole view: open, select, mark up and save. The file is then loaded separately
// with Poppler, so the checks see what was written and not the view's own state.
TEST_F(PDFMarkupTest, TheViewMarksUpEveryPageItsSelectionSpans)
{
    const QString file = path("view.pdf");
    write(file, fixturePDF({textPage(), textPage()}));
    viewers::PDFDocumentView view;
    view.resize(500, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QString error;
    ASSERT_TRUE(view.openFile(file, &error)) << error.toStdString();
    // The cast is unchecked and needs the scroll area's widget to be a PDFPagesWidget.
    auto* pages = static_cast<viewers::PDFPagesWidget*>(view.scrollArea()->widget());
    // From the second line of page 1 to the first line of page 2.
    pages->setSelection({0, pages->textOfPage(0).lines()[1].start}, {1, pages->textOfPage(1).lines()[0].end});
    ASSERT_TRUE(view.hasSelection());
    ASSERT_TRUE(view.markUpSelection(viewers::PDFDocumentView::Markup::Highlight, kYellow));
    ASSERT_TRUE(view.save(&error)) << error.toStdString();

    const std::unique_ptr<Poppler::Document> saved = Poppler::Document::load(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(markupOf(*saved, 0), (std::vector<Markup>{{Type::Highlight, kYellow.name()}}));
    EXPECT_EQ(markupOf(*saved, 1), (std::vector<Markup>{{Type::Highlight, kYellow.name()}}));
    const std::unique_ptr<Poppler::Page> first = saved->page(0);
    EXPECT_EQ(highlightsOf(*first)[0]->highlightQuads().size(), 2) << "lines 2 and 3 of page 1";
    const std::unique_ptr<Poppler::Page> second = saved->page(1);
    EXPECT_EQ(highlightsOf(*second)[0]->highlightQuads().size(), 1) << "line 1 of page 2";

    // Read back from the file, the colour is still the one chosen: yellow
    // again takes both off.
    ASSERT_TRUE(view.openFile(file, &error)) << error.toStdString();
    // Opening the file again calls for a new selection. The `pages` pointer is the one fetched
    // earlier, so this relies on openFile() keeping the same widget.
    pages->setSelection({0, pages->textOfPage(0).lines()[1].start}, {1, pages->textOfPage(1).lines()[0].end});
    ASSERT_TRUE(view.markUpSelection(viewers::PDFDocumentView::Markup::Highlight, kYellow));
    ASSERT_TRUE(view.save(&error)) << error.toStdString();
    const std::unique_ptr<Poppler::Document> cleared = Poppler::Document::load(file);
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(markupOf(*cleared, 0).empty());
    EXPECT_TRUE(markupOf(*cleared, 1).empty());
}

// Needs no file or document, hence a plain TEST. The expected colours are literals, so an
// accidental change to a default shows up here.
TEST(PDFMarkupStyles, TheEightButtonsTakeTheirKindsAndColours)
{
    using B = viewers::PDFMarkupButton;
    struct Case {
        B button;
        PDFMarkupKind kind;
        const char* key;
        QColor colour;
    };
    const std::vector<Case> cases = {
        {B::ClearHighlights, PDFMarkupKind::ClearHighlights, "", QColor()},
        {B::YellowHighlight, PDFMarkupKind::Highlight, "PDF Editor Yellow Highlight Color", QColor(246, 218, 51)},
        {B::GreenHighlight, PDFMarkupKind::Highlight, "PDF Editor Green Highlight Color", QColor(178, 228, 38)},
        {B::BlueHighlight, PDFMarkupKind::Highlight, "PDF Editor Blue Highlight Color", QColor(119, 161, 239)},
        {B::PinkHighlight, PDFMarkupKind::Highlight, "PDF Editor Pink Highlight Color", QColor(239, 107, 177)},
        {B::PurpleHighlight, PDFMarkupKind::Highlight, "PDF Editor Purple Highlight Color", QColor(199, 134, 237)},
        {B::StrikeOut, PDFMarkupKind::StrikeOut, "PDF Editor Strikethrough Color", QColor(255, 59, 48)},
        {B::Underline, PDFMarkupKind::Underline, "PDF Editor Underline Color", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const viewers::PDFMarkupStyle style = viewers::pdfMarkupStyle(c.button);
        EXPECT_EQ(style.kind, c.kind);
        EXPECT_EQ(style.colorKey, QString::fromLatin1(c.key));
        // Compares the colours in their string form, because == on QColor also tells apart colours
        // that differ only in how they are specified.
        EXPECT_EQ(hvcore::stringForColor(style.defaultColor), hvcore::stringForColor(c.colour));
    }
    // Clearing has no colour of its own, so callers of pdfMarkupColor() must be ready for an
    // invalid QColor.
    EXPECT_FALSE(viewers::pdfMarkupColor(B::ClearHighlights).isValid());
}

} // namespace
