/*
 * Renders equations in a QWebEngineView, prints them to PDF, and checks the PDF helper functions
 * on data of their own. The fixture links MathJax into the base folder once, then gives each test
 * a new view to use with the shared renderer. render() and print() only start the work; the
 * answers come through callbacks while the event loop runs, so tests keep them in optionals and
 * wait. A PDF is made from what the view has rendered, so render() has to come before print()
 * where a page is expected.
 */
#include "hvcore/Renderers.h"
#include "hvcore/web/PDFDocumentData.h"
#include "support/EventLoopWait.h"
#include "support/LocalMathjax.h"
#include "tavlocore/render/TXPDFPages.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QWebEngineView>

#include <cmath>
#include <memory>
#include <optional>

using namespace hvcore;

namespace {

// Holds what the completion reports for one rendering. An empty error means success; the size is
// in CSS pixels.
struct Rendered {
    QString error;
    QSizeF size;
    // Negative when an inline equation reaches below the baseline.
    double baselineOffset = 0;
};

struct Printed {
    QByteArray pdf;
    QString error;
};

constexpr int kWaitMilliseconds = tavlo::test::kPatientWaitMilliseconds;

// The renderers' base folder holds the system's MathJax, as the merged
// local resources do after a launch.
class MathjaxWebTest : public testing::Test {
protected:
    // Runs once, ahead of the first test's SetUp(), so the script is in place before a page asks
    // for it.
    static void SetUpTestSuite()
    {
        tavlo::test::linkMathjaxIntoFolder(Mathjax::sharedMathjax().baseFolderFileURL().toLocalFile(),
                                           QStringLiteral(TAVLO_MATHJAX_DIR));
    }

    void SetUp() override
    {
        // Shown, as the sheet's preview is: the engine slows the timers of
        // pages that are not shown to a crawl.
        view = std::make_unique<QWebEngineView>();
        view->resize(600, 300);
        Mathjax::prepareWebViewForMathJax(view.get());
        view->show();
    }

    // The shared renderer outlives the test, so the script name is put back to its default.
    // Otherwise the name "Missing.js" set by one test would make later renderings fail.
    void TearDown() override
    {
        view.reset();
        Mathjax::sharedMathjax().setMathjaxURLString(QLatin1String(kMathjaxURLStringDefault));
    }

    // Returns before the answer is there. The callback writes through a reference, so the caller's
    // optional must still exist when it runs. The font names are left empty, and 24 is the font
    // size in CSS pixels.
    void render(const QString& source, int format, std::optional<Rendered>& answer, bool inlineRendering = false)
    {
        Mathjax::sharedMathjax()
            .renderIntoWebViewEquationEquationFormatMathjaxFontNameCssFontFamilyCssFontSizePxInlineRenderingAlignmentCompletion(
                view.get(), source, format, QString(), QString(), 24, inlineRendering, 0,
                [&answer](const QString& error, const QSizeF& size, double offset) {
                    answer = Rendered{error, size, offset};
                });
    }

    // A time-out is recorded as a test failure and also turned into the error "no answer", so
    // callers do not read an empty optional.
    Rendered renderAndWait(const QString& source, int format, bool inlineRendering = false)
    {
        std::optional<Rendered> answer;
        render(source, format, answer, inlineRendering);
        EXPECT_TRUE(tavlo::test::runEventLoopUntil([&] { return answer.has_value(); }, kWaitMilliseconds))
            << source.toStdString();
        return answer.value_or(Rendered{QStringLiteral("no answer"), QSizeF(), 0});
    }

    // Does not render the source: a view without a rendering answers with an error. The measured
    // size is passed empty, so the page size checked by the tests comes from a measurement made
    // while printing.
    void print(const QString& source, std::optional<Printed>& answer)
    {
        Mathjax::sharedMathjax().pdfFromRenderedWebViewEquationMeasuredContentBaselineOffsetInlineRenderingCompletion(
            view.get(), source, QSizeF(), 0, false,
            [&answer](const QByteArray& pdf, const QString& error, double) { answer = Printed{pdf, error}; });
    }

    std::unique_ptr<QWebEngineView> view;
};

TEST_F(MathjaxWebTest, RendersEachNotation)
{
    // The format given with each source selects the reader. Sizes need only be positive, since
    // exact values would depend on the installed MathJax and its fonts.
    const struct {
        const char* source;
        int format;
    } cases[] = {
        {"x^2", Mathjax::kEquationFormatTeX},
        {"\\frac{1+\\sqrt{5}}{2}", Mathjax::kEquationFormatTeX},
        {"``x = (-b +- sqrt(b^2-4ac))/(2a)``", Mathjax::kEquationFormatAsciiMath},
        {"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi><mo>=</mo><mn>2</mn></math>",
         Mathjax::kEquationFormatMathML},
    };
    for (const auto& each : cases) {
        const Rendered rendered = renderAndWait(QString::fromUtf8(each.source), each.format);
        EXPECT_TRUE(rendered.error.isEmpty()) << each.source << ": " << rendered.error.toStdString();
        EXPECT_GT(rendered.size.width(), 0) << each.source;
        EXPECT_GT(rendered.size.height(), 0) << each.source;
    }
}

TEST_F(MathjaxWebTest, AnInlineEquationReachingBelowTheBaselineIsLowered)
{
    // "x" stands on the baseline and serves as the reference, while the tail of "y" and the
    // subscript reach below it.
    const Rendered plain = renderAndWait(QStringLiteral("x"), Mathjax::kEquationFormatTeX, true);
    const Rendered descending = renderAndWait(QStringLiteral("y_j"), Mathjax::kEquationFormatTeX, true);
    ASSERT_TRUE(plain.error.isEmpty());
    ASSERT_TRUE(descending.error.isEmpty());
    EXPECT_LT(descending.baselineOffset, plain.baselineOffset);
    EXPECT_LT(descending.baselineOffset, 0);
}

TEST_F(MathjaxWebTest, SourcesTheReaderRefusesAreErrors)
{
    // An unclosed group, an unknown command and, further down, a cut-off closing tag. A time-out
    // also yields an error text, but renderAndWait() fails the test in that case, so a page that
    // hangs cannot pass for a refusal.
    for (const char* source : {"\\frac{a}{", "\\undefinedcommand x"})
        EXPECT_FALSE(renderAndWait(QString::fromUtf8(source), Mathjax::kEquationFormatTeX).error.isEmpty()) << source;
    EXPECT_FALSE(renderAndWait(QStringLiteral("<math><mi>x</mi"), Mathjax::kEquationFormatMathML).error.isEmpty());
    // The page goes on rendering after an error.
    EXPECT_TRUE(renderAndWait(QStringLiteral("a+b"), Mathjax::kEquationFormatTeX).error.isEmpty());
}

TEST_F(MathjaxWebTest, ThePDFIsOnePageOfTheRenderingWithTheSourceAsItsTitle)
{
    // The accented letter at the end lies outside ASCII, so the title check also covers how the
    // title is encoded.
    const QString source = QStringLiteral("\\sum_{k=1}^n k = \\frac{n(n+1)}{2} \u00e9");
    const Rendered rendered = renderAndWait(source, Mathjax::kEquationFormatTeX);
    ASSERT_TRUE(rendered.error.isEmpty()) << rendered.error.toStdString();
    std::optional<Printed> printed;
    print(source, printed);
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return printed.has_value(); }, kWaitMilliseconds));
    ASSERT_TRUE(printed->error.isEmpty()) << printed->error.toStdString();
    EXPECT_EQ(tavlocore::titleOfPDFData(printed->pdf), source);
    // A CSS pixel is 1/96 inch and a point 1/72 inch, hence the factor 0.75: a rendering 200
    // pixels wide should give a page of about 150 points, with 4 percent (6 points) allowed either
    // way.
    const QSizeF page = tavlocore::sizeOfFirstPDFPage(printed->pdf);
    // CSS pixels to points, measured again as printed: within a few hundredths.
    EXPECT_NEAR(page.width(), rendered.size.width() * 0.75, rendered.size.width() * 0.75 * 0.04);
    EXPECT_NEAR(page.height(), rendered.size.height() * 0.75, rendered.size.height() * 0.75 * 0.04);
    EXPECT_EQ(Poppler::Document::loadFromData(printed->pdf)->numPages(), 1);
}

TEST_F(MathjaxWebTest, ARenderingStillWaitingGivesWayToANewerOne)
{
    std::optional<Rendered> first;
    std::optional<Rendered> second;
    std::optional<Rendered> third;
    // The event loop does not run between these calls, so "b" is still waiting when "c^2" replaces
    // it, and its callback must not have come by the time the third answer is in. Nothing is
    // asserted about "a".
    render(QStringLiteral("a"), Mathjax::kEquationFormatTeX, first);
    render(QStringLiteral("b"), Mathjax::kEquationFormatTeX, second);
    render(QStringLiteral("c^2"), Mathjax::kEquationFormatTeX, third);
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return third.has_value(); }, kWaitMilliseconds));
    EXPECT_FALSE(second.has_value());
    EXPECT_TRUE(third->error.isEmpty());
}

TEST_F(MathjaxWebTest, APDFAskedForDuringARenderingWaitsForIt)
{
    std::optional<Rendered> rendered;
    std::optional<Printed> printed;
    render(QStringLiteral("e^{i\\pi}+1=0"), Mathjax::kEquationFormatTeX, rendered);
    print(QStringLiteral("e^{i\\pi}+1=0"), printed);
    // Waits for the PDF alone. Finding the rendering answered as well shows that the two were
    // handled in order.
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return printed.has_value(); }, kWaitMilliseconds));
    ASSERT_TRUE(rendered.has_value());
    EXPECT_TRUE(printed->error.isEmpty()) << printed->error.toStdString();
    EXPECT_FALSE(tavlocore::sizeOfFirstPDFPage(printed->pdf).isEmpty());
}

TEST_F(MathjaxWebTest, NothingRenderedLeavesNothingToPrint)
{
    // The view is new from SetUp() and nothing has been rendered in it. The callback must still
    // come, with an error and no data.
    std::optional<Printed> printed;
    print(QStringLiteral("x"), printed);
    ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return printed.has_value(); }, kWaitMilliseconds));
    EXPECT_FALSE(printed->error.isEmpty());
    EXPECT_TRUE(printed->pdf.isEmpty());
}

TEST_F(MathjaxWebTest, WithoutTheScriptInTheBaseFolderRenderingFails)
{
    // A plain file name, but this suite links no such file, so the renderer has no script to load.
    Mathjax::sharedMathjax().setMathjaxURLString(QStringLiteral("Missing.js"));
    const Rendered rendered = renderAndWait(QStringLiteral("x"), Mathjax::kEquationFormatTeX);
    EXPECT_FALSE(rendered.error.isEmpty());
}

TEST(PDFDocumentData, DataThatIsNoPDFGivesNothing)
{
    QString error;
    // First bytes that are no PDF at all, then a PDF header with nothing usable behind it. Both
    // helpers answer with empty data, not with part of a document.
    EXPECT_TRUE(firstPageOfPDFDataWithTitle(QByteArray("not a pdf"), QStringLiteral("x"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(scalePDFData(QByteArray("%PDF-1.4 broken"), 2.0).isEmpty());
}

// Pages of the sizes given.
QByteArray pdfOfSizes(const QList<QSizeF>& pages)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The size has to be set before the painter starts, because that opens the first page. For
    // later pages it is set before newPage(), which applies it. The list must not be empty, as
    // front() is read here.
    writer.setPageSize(QPageSize(pages.front(), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        if (index > 0) {
            writer.setPageSize(QPageSize(pages.at(index), QPageSize::Point));
            writer.newPage();
        }
        painter.drawEllipse(QRectF(0, 0, 40, 20));
    }
    // Ending the painter completes the PDF; before that, the bytes in the buffer are not a whole
    // document.
    painter.end();
    return data;
}

TEST(PDFDocumentData, TheFirstPageKeepsTheTitleAndScalingKeepsIt)
{
    // The two pages differ in size, so taking the wrong one would show in the size check.
    const QByteArray titled =
        firstPageOfPDFDataWithTitle(pdfOfSizes({QSizeF(100, 50), QSizeF(300, 300)}), QStringLiteral("a \\cdot b"));
    ASSERT_FALSE(titled.isEmpty());
    EXPECT_EQ(tavlocore::sizeOfFirstPDFPage(titled), QSizeF(100, 50));
    EXPECT_EQ(Poppler::Document::loadFromData(titled)->numPages(), 1);
    EXPECT_EQ(tavlocore::titleOfPDFData(titled), QStringLiteral("a \\cdot b"));
    // Scaling by 1.5 turns 100 x 50 points into 150 x 75.
    const QByteArray scaled = scalePDFData(titled, 1.5);
    ASSERT_FALSE(scaled.isEmpty());
    EXPECT_EQ(tavlocore::titleOfPDFData(scaled), QStringLiteral("a \\cdot b"));
    const QSizeF size = tavlocore::sizeOfFirstPDFPage(scaled);
    EXPECT_NEAR(size.width(), 150, 0.5);
    EXPECT_NEAR(size.height(), 75, 0.5);
    // NaN compares false with every number, so a check such as "factor <= 0" would not catch it;
    // it needs its own case.
    for (const double factor : {0.0, -1.0, std::nan("")})
        EXPECT_TRUE(scalePDFData(titled, factor).isEmpty()) << factor;
}

} // namespace
