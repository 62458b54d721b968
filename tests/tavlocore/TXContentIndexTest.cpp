// The text of asset files, extracted in the background into the content
// index, answers backquoted terms like a direct reading of the files.
#include "FigureQueryTestSupport.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/search/TXAssetTextExtractor.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace figurequerytest;

namespace {

// ASSERT_TRUE leaves this function alone, so after a failed open the caller runs on with the
// failure recorded. The bytes are flushed and the file closed when QFile goes out of scope, which
// makes it readable as soon as the call returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The painter is declared after the writer and so destroyed before it, which ends the painting
// while its device still exists. drawText() takes the baseline: at QPdfWriter's default 1200 dpi,
// 24 points are 24 / 72 * 1200 = 400 units, so a baseline at y = 400 leaves the line room below
// the top edge.
void writePDF(const QString& path, const QString& text)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(24);
    painter.setFont(font);
    painter.drawText(QPointF(200, 400), text);
}

// Puts five files into one drawing, each shown by a figure of its own, so that a query result can
// be traced back to a file name. A constructor cannot use ASSERT_*, so a failed opening returns
// early with a null project, and a test has to check project before it goes on.
struct FilesProject {
    FilesProject()
    {
        EXPECT_TRUE(folder.isValid());
        writeFile(folder.filePath(QStringLiteral("notes.txt")), "The quarterly harvest of 2026\n");
        writeFile(folder.filePath(QStringLiteral("notes.md")), "# Plans\n- [ ] prune the *pear* trees\n");
        writeFile(folder.filePath(QStringLiteral("page.html")),
                  "<!DOCTYPE html><html><head><title>x</title></head><body><p>Secret <b>orchard</b> map</p></body></html>");
        writePDF(folder.filePath(QStringLiteral("paper.pdf")), QStringLiteral("Photosynthesis basics"));
        // Repeats words of notes.txt and page.html under a suffix that no expected result names,
        // so a search that read this file too would return one figure too many.
        writeFile(folder.filePath(QStringLiteral("binary.bin")), QByteArray("harvest orchard", 15));
        TXError error;
        project = TXProject::projectAtPathWithPassword(packagetest::packagePath(QStringLiteral("Files")), {}, &error);
        EXPECT_TRUE(project) << projecttest::text(error);
        if (!project)
            return;
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Files"),
                                                                                           nullptr, -1);
        int x = 0;
        for (const char* name : {"notes.txt", "notes.md", "page.html", "paper.pdf", "binary.bin"}) {
            const auto asset = project->assetLibrary()->addAssetFromPathFileTransferOperation(
                folder.filePath(QString::fromLatin1(name)), 0);
            EXPECT_TRUE(asset) << name;
            if (!asset)
                continue;
            auto figure = TXAssetFigure::create();
            figure->setAssetUUID(asset->uuid());
            // x grows before it is used, so the figures start at 120, 240 and on to 600; at a
            // width of 100 they do not overlap.
            figure->setBounds(QRectF(x += 120, 10, 100, 100));
            drawing->topLayer()->addFigure(figure);
            figureOfFile.insert(QString::fromLatin1(name), figure->uuid());
        }
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    }

    ~FilesProject()
    {
        if (project)
            project->close();
    }

    // Runs the same query either through the content index or by reading the files directly, as
    // usesIndex says. A query error is recorded as a failure, and whatever figures the query holds
    // are still returned.
    QStringList found(const QString& text, bool usesIndex)
    {
        auto query = fixtureQuery(project, usesIndex);
        TXError error;
        EXPECT_TRUE(query->findFiguresWithQuery(text, &error)) << error.localizedDescription.toStdString();
        return identities(query->resultingFigures());
    }

    // Declared before project and therefore destroyed after it, so the source files exist for as
    // long as the project object does.
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    QHash<QString, QString> figureOfFile;
};

} // namespace

TEST(TXContentIndexTest, FileTextIsFoundThroughTheIndexOnceExtracted)
{
    FilesProject files;
    ASSERT_TRUE(files.project);
    // Extraction runs in the background; a query made before the index is idle could not show that
    // the answer came from extracted text.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return files.project->contentIndex()->isIdle(); }, 60));
    struct Case {
        QString text;
        QStringList files;
    };
    // The terms show how matching works: case is ignored, a phrase may span words, and `rc`
    // matches inside "orchard". `<b>` finds nothing because HTML is searched without its markup. A
    // backquoted term and ext= must both hold, so `harvest` with ext=md is empty: the Markdown
    // file lacks the word.
    const std::vector<Case> cases = {
        {QStringLiteral("`Harvest`"), {QStringLiteral("notes.txt")}},
        {QStringLiteral("`quarterly harvest`"), {QStringLiteral("notes.txt")}},
        {QStringLiteral("`pear`"), {QStringLiteral("notes.md")}},
        {QStringLiteral("`orchard`"), {QStringLiteral("page.html")}},
        {QStringLiteral("`<b>`"), {}},
        {QStringLiteral("`photosynthesis`"), {QStringLiteral("paper.pdf")}},
        {QStringLiteral("`rc`"), {QStringLiteral("page.html")}},
        {QStringLiteral("`harvest` ext=txt"), {QStringLiteral("notes.txt")}},
        {QStringLiteral("`harvest` ext=md"), {}},
        {QStringLiteral("`nowhere`"), {}},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const QString& file : c.files)
            expected.append(files.figureOfFile.value(file));
        // Both paths are held to the same list, so a difference between index and scan fails under
        // the label of the path that strayed.
        EXPECT_EQ(files.found(c.text, true), expected) << c.text.toStdString() << " (index)";
        EXPECT_EQ(files.found(c.text, false), expected) << c.text.toStdString() << " (scan)";
    }
}

TEST(TXContentIndexTest, ExtractionIsBoundedAndKnowsItsFormats)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString damagedPDF = folder.filePath(QStringLiteral("broken.pdf"));
    writeFile(damagedPDF, "%PDF-1.7\n1 0 obj << /Type /Catalog >>\nthis is no pdf");
    // Trimmed first, so white space from the damaged PDF would pass but any words would not. The
    // missing file below must give a strictly empty string.
    EXPECT_TRUE(TXAssetTextExtractor::textOfFileAtPath(damagedPDF).trimmed().isEmpty());
    EXPECT_TRUE(TXAssetTextExtractor::textOfFileAtPath(folder.filePath(QStringLiteral("missing.txt"))).isEmpty());
    const QString big = folder.filePath(QStringLiteral("big.txt"));
    // An ASCII letter is one byte and one character, so the file is 100 characters over the limit
    // and the result must be cut to exactly kMaximumTextLength.
    writeFile(big, QByteArray(TXAssetTextExtractor::kMaximumTextLength + 100, 'a'));
    EXPECT_EQ(TXAssetTextExtractor::textOfFileAtPath(big).size(), TXAssetTextExtractor::kMaximumTextLength);
    // No such files exist here: the answer rests on the name alone. The suffix is matched without
    // regard to case, and a name without a suffix is refused.
    const std::pair<const char*, bool> names[] = {{"a.TXT", true}, {"b.markdown", true}, {"c.htm", true},
                                                  {"d.pdf", true},  {"e.docx", false},    {"f", false}};
    for (const auto& [name, known] : names)
        EXPECT_EQ(TXAssetTextExtractor::canExtractTextOfFileName(QString::fromLatin1(name)), known) << name;
}
