/*
 * Draws diagrams through the shared Mermaid renderer and checks the PDF, size and error that come
 * back, as well as the HTML page built around a source. Before each drawing test the fixture
 * copies the script into the base folder and sets the SHA-256 it has to match; afterwards it
 * clears both. draw() starts a rendering and runs the event loop until the callback has answered.
 * One test then turns the PDF page into an image and counts its dark pixels.
 */
#include "hvcore/Renderers.h"
#include "support/EventLoopWait.h"
#include "tavlocore/render/TXPDFPages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <optional>

using namespace hvcore;

namespace {

struct Drawn {
    QByteArray pdf;
    QSizeF size;
    QString error;
};

constexpr int kWaitMilliseconds = tavlo::test::kPatientWaitMilliseconds;

QString scriptInBaseFolder()
{
    return QDir(Mermaid::sharedMermaid().baseFolderFileURL().toLocalFile()).filePath(QStringLiteral("mermaid.min.js"));
}

// Dark pixels on the picture laid on white.
int darkPixelCount(const QImage& picture)
{
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        // The inner scope destroys the painter before the pixels are read, so the drawing is
        // finished by then.
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, picture);
    }
    // qGray() runs from 0 (black) to 255 (white). With the limit at 110, pale fills and faint
    // edges are not counted.
    int dark = 0;
    for (int y = 0; y < onWhite.height(); ++y)
        for (int x = 0; x < onWhite.width(); ++x)
            dark += qGray(onWhite.pixel(x, y)) < 110 ? 1 : 0;
    return dark;
}

// The renderer's base folder holds the pinned script, as the merged local
// resources do after a launch.
class MermaidWebTest : public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(Mermaid::sharedMermaid().baseFolderFileURL().toLocalFile());
        // QFile::copy() does not overwrite, so a copy left in the folder would make the next step
        // fail.
        QFile::remove(scriptInBaseFolder());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVLO_MERMAID_SCRIPT), scriptInBaseFolder()));
        Mermaid::sharedMermaid().setPinnedScriptSHA256(QStringLiteral(TAVLO_MERMAID_SHA256));
    }

    // The folder and the shared renderer outlive the test, so the script and its digest are
    // cleared for whatever runs next.
    void TearDown() override
    {
        QFile::remove(scriptInBaseFolder());
        Mermaid::sharedMermaid().setPinnedScriptSHA256(QString());
    }

    // A maxWidth of 0 sets no cap. A time-out fails the test and gives the error "no answer" in
    // place of a missing result.
    Drawn draw(const QString& source, double maxWidth = 0)
    {
        std::optional<Drawn> answer;
        Mermaid::sharedMermaid().renderDiagramMaxWidthCompletion(
            source, maxWidth,
            [&answer](const QByteArray& pdf, const QSizeF& size, const QString& error) {
                answer = Drawn{pdf, size, error};
            });
        EXPECT_TRUE(tavlo::test::runEventLoopUntil([&] { return answer.has_value(); }, kWaitMilliseconds))
            << source.toStdString();
        return answer.value_or(Drawn{QByteArray(), QSizeF(), QStringLiteral("no answer")});
    }
};

TEST(MermaidPage, TheSourceStaysTextOfThePage)
{
    // The source carries a script element, a quote and a mark that looks like the page's own.
    // Markup must come out as entities. "{{SCRIPT}}" must survive: were marks filled after the
    // source was inserted, the script would land inside the diagram text.
    const QString source = QStringLiteral("graph TD; A[\"<script>alert(1)</script>\"]-->B; %% {{SCRIPT}} & \"");
    const QString html = Mermaid::sharedMermaid().diagramPageHTML(source, 0);
    EXPECT_FALSE(html.contains(QStringLiteral("<script>alert"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("</script>\"]")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("{{SCRIPT}} &amp; &quot;"))) << "marks inside the source are not filled";
    EXPECT_TRUE(html.contains(QStringLiteral("<pre id=\"source\">graph TD;")));
}

TEST_F(MermaidWebTest, AFlowchartIsDrawnAsDarkStrokesOnOnePage)
{
    const Drawn drawn = draw(QStringLiteral("graph TD; A-->B;"));
    ASSERT_TRUE(drawn.error.isEmpty()) << drawn.error.toStdString();
    EXPECT_GT(drawn.size.width(), 10);
    EXPECT_GT(drawn.size.height(), drawn.size.width()) << "top down: taller than wide";
    // The image has 2 pixels per point and a CSS pixel is 0.75 point, which makes 1.5 image pixels
    // per CSS pixel: a diagram 100 wide gives a picture of about 150.
    const QImage picture = tavlocore::imageOfFirstPDFPage(drawn.pdf, 2.0);
    ASSERT_FALSE(picture.isNull());
    EXPECT_NEAR(picture.width(), drawn.size.width() * 1.5, 4) << "the page holds the diagram alone";
    EXPECT_GT(darkPixelCount(picture), 30);
    EXPECT_LT(darkPixelCount(picture), picture.width() * picture.height() / 10) << "dark strokes on a light ground";
    // A point near the corner lies outside the drawing and must show the light ground.
    EXPECT_GT(qGray(picture.pixel(2, 2)), 200);
}

TEST_F(MermaidWebTest, AWidthCapNarrowsAWideDiagram)
{
    const QString wide = QStringLiteral("graph LR; Alpha-->Beta-->Gamma-->Delta-->Epsilon-->Zeta;");
    const Drawn natural = draw(wide);
    ASSERT_TRUE(natural.error.isEmpty()) << natural.error.toStdString();
    // The uncapped diagram has to be clearly wider than 200, or the cap would have nothing to do.
    ASSERT_GT(natural.size.width(), 300);
    const Drawn capped = draw(wide, 200);
    ASSERT_TRUE(capped.error.isEmpty()) << capped.error.toStdString();
    EXPECT_NEAR(capped.size.width(), 200, 0.5);
    // The height shrinks in step with the width: 600 x 60 capped at 200 would become 200 x 20, a
    // ratio of 0.1 both times.
    EXPECT_NEAR(capped.size.height() / capped.size.width(), natural.size.height() / natural.size.width(), 0.01);
}

TEST_F(MermaidWebTest, TextTheLibraryRefusesIsAnError)
{
    EXPECT_FALSE(draw(QStringLiteral("graph TD; A-->")).error.isEmpty());
    EXPECT_FALSE(draw(QStringLiteral("no diagram at all")).error.isEmpty());
    // The next diagram is drawn all the same.
    EXPECT_TRUE(draw(QStringLiteral("graph TD; C-->D;")).error.isEmpty());
}

TEST_F(MermaidWebTest, AChangedCopyOfTheLibraryIsNeverLoaded)
{
    // The added line is valid JavaScript, so the script would still run. The refusal must come
    // from the digest, not from a script error.
    QFile script(scriptInBaseFolder());
    ASSERT_TRUE(script.open(QIODevice::Append));
    script.write("\nwindow.tampered = true;\n");
    // Closing writes out buffered data, so the check that follows reads the changed file.
    script.close();
    EXPECT_FALSE(Mermaid::sharedMermaid().isScriptFileTrusted());
    const Drawn drawn = draw(QStringLiteral("graph TD; A-->B;"));
    EXPECT_TRUE(drawn.pdf.isEmpty());
    EXPECT_TRUE(drawn.error.contains(QStringLiteral("not the pinned release"))) << drawn.error.toStdString();

    QFile::remove(scriptInBaseFolder());
    EXPECT_FALSE(Mermaid::sharedMermaid().isScriptFileTrusted()) << "a missing copy is not trusted either";
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVLO_MERMAID_SCRIPT), scriptInBaseFolder()));
    // The answer turns true again once the original copy is back, so it follows the file's present
    // contents and not an earlier result.
    EXPECT_TRUE(Mermaid::sharedMermaid().isScriptFileTrusted());
    Mermaid::sharedMermaid().setPinnedScriptSHA256(QString());
    EXPECT_FALSE(Mermaid::sharedMermaid().isScriptFileTrusted()) << "without a pin nothing is trusted";
}

} // namespace
