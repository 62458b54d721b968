/*
 * Exports idea spaces as plain text, Markdown, RTF and RTFD packages and reads the results back
 * from disk. Each test opens a small project, configures an exporter through exporterFor, runs it
 * and compares files and contents. The exporter may change the extension of the chosen name or
 * write several files, so tests check writtenFilePath() where that matters. The RTF tests also
 * pass the output through the RTF readers, which shows that tables and pictures survive the round
 * trip.
 */
#include "OutputFixture.h"
#include "PicturesIdeaSpace.h"

#include "output/TextProjectExporter.h"

#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/Rtfd.h"
#include "platform/Trash.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QImage>

#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

using namespace outputtest;
using output::TextProjectExporter;

namespace {

class TextExportTest : public OutputFixture {
protected:
    // Sets the exporter up completely: what to write, which idea spaces, the folder and then the
    // full file path. The fixture owns the exporter, and a second call destroys the previous one,
    // so a returned pointer is valid only until then.
    TextProjectExporter* exporterFor(project::ProjectDocument* document, const tavlocore::TXTextExportInfo& info,
                                     const QString& file)
    {
        m_exporter = std::make_unique<TextProjectExporter>(document);
        m_exporter->setTextExportInfo(info);
        m_exporter->setExportedAssets(ideaSpacesOf(document));
        m_exporter->setLocation(QFileInfo(file).path());
        m_exporter->setFilename(file);
        return m_exporter.get();
    }

    // What went to the home trash, by name.
    static QStringList trashedNames()
    {
        // Follows the desktop trash layout, where the files themselves are in Trash/files under
        // the user's data folder.
        const QString files =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
        return QDir(files).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<TextProjectExporter> m_exporter;
};

// The order is deliberately not alphabetical: joined text has to follow this order, while a folder
// listing is sorted by name.
const QList<IdeaSpaceContent> kThreeSpaces = {
    {QStringLiteral("Plan"), {QStringLiteral("First")}},
    {QStringLiteral("Budget"), {QStringLiteral("Second")}},
    {QStringLiteral("Team"), {QStringLiteral("Third")}},
};

TEST_F(TextExportTest, ThreeIdeaSpacesJoinWithTwoPageBreaksInATextFile)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    // Another extension chosen still makes a text file.
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsPlainText(), path("All.rtf"));
    runExport(*exporter);
    EXPECT_TRUE(exporter->completedSuccessfully());
    EXPECT_EQ(exporter->writtenFilePath(), path("All.txt"));
    const QString breakText = exporter->pageBreak();
    EXPECT_EQ(breakText, "\n\n\n\n" + QString(80, '-') + "\n\n\n\n");
    const QString text = QString::fromUtf8(read(path("All.txt")));
    // Three texts have two gaps. With the two checks that follow, this proves that breaks stand
    // only between idea spaces.
    EXPECT_EQ(text.count(breakText), 2);
    EXPECT_FALSE(text.startsWith(breakText));
    EXPECT_FALSE(text.endsWith(breakText));
    EXPECT_LT(text.indexOf("First"), text.indexOf("Second"));
    EXPECT_LT(text.indexOf("Second"), text.indexOf("Third"));
}

TEST_F(TextExportTest, AFileOfTheSameNameGoesToTheTrashFirst)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    write(path("Notes.md"), "my own notes");
    // The chosen name already exists. The new text must be under that name afterwards and the old
    // file in the trash, so nothing is overwritten for good.
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsPlainTextWithFormat("md"),
                                 path("Notes.md"));
    runExport(*exporter);
    EXPECT_TRUE(QString::fromUtf8(read(path("Notes.md"))).contains("Third"));
    EXPECT_TRUE(trashedNames().contains("Notes.md"));
}

TEST_F(TextExportTest, SeparateFilesAreNamedAfterTheIdeaSpaces)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    setDefault(true, output::kExportTextIntoSeparateFilesKey);
    // Reduces the file name to the title, so the expected names are simply the titles with an
    // extension.
    setDefault(QStringLiteral("%@"), tavlocore::kTXPreferencesExportFilenameTemplate);
    const QString folder = path("Texts");
    QDir().mkpath(folder);
    // Only the folder of this path is used; the name itself doesn't appear in the listing below.
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsPlainText(), folder + "/ignored.txt");
    runExport(*exporter);
    EXPECT_EQ(filesIn(folder), (QStringList{"Budget.txt", "Plan.txt", "Team.txt"}));
    EXPECT_EQ(read(folder + "/Budget.txt").trimmed(), "Budget\n\nSecond");
    // With several files there is no single path to report, so it stays empty.
    EXPECT_TRUE(exporter->writtenFilePath().isEmpty());
}

TEST_F(TextExportTest, OneIdeaSpaceStaysInTheChosenFileWhateverTheSetting)
{
    auto* document = openProject({kThreeSpaces.first()});
    ASSERT_TRUE(document);
    // The setting is on, but with one idea space there is nothing to separate and the chosen name
    // is kept.
    setDefault(true, output::kExportTextIntoSeparateFilesKey);
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsPlainText(), path("One.txt"));
    runExport(*exporter);
    EXPECT_EQ(read(path("One.txt")).trimmed(), "Plan\n\nFirst");
}

TEST_F(TextExportTest, RichTextIsLaidOutOnPagesAndSeparatedByAFormFeed)
{
    auto* document = openProject(kThreeSpaces);
    ASSERT_TRUE(document);
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsRichText(), path("All.rtf"));
    runExport(*exporter);
    const QByteArray rtf = read(path("All.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // This RTF control word asks the reader to open the text in page layout view.
    EXPECT_TRUE(rtf.contains("\\viewkind1"));
    EXPECT_TRUE(rtf.contains("Second"));
}

TEST_F(TextExportTest, EmptyIdeaSpacesWriteNoFile)
{
    // These idea spaces have titles but no content. A title alone isn't enough to write a file,
    // and the export still counts as successful.
    auto* document = openProject({{QStringLiteral("Empty"), {}}, {QStringLiteral("Blank"), {}}});
    ASSERT_TRUE(document);
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsPlainText(), path("None.txt"));
    runExport(*exporter);
    EXPECT_TRUE(exporter->completedSuccessfully());
    EXPECT_FALSE(QFileInfo::exists(path("None.txt")));
}

TEST_F(TextExportTest, EachOptionChangesWhatIsWritten)
{
    auto* document = openProject({{QStringLiteral("Plan"), {QStringLiteral("First")}}},
                                 [this](tavlocore::TXProject& project) { addPicturesIdeaSpace(project, path("Sources")); });
    ASSERT_TRUE(document);
    using namespace tavlocore;
    // Copying needs both flags: one includes the pictures, the other sends assets to a folder next
    // to the text.
    const quint32 assets = kTXTextExportIncludeImages | kTXTextExportAssetsToFolder;
    // Each case names text that has to appear and text that must not, so an option that leaks into
    // another one is noticed. Meta brings the tag, notes bring the remark, and neither brings the
    // other. In the assets case two pictures share a name, so the second becomes "test 2.png", and
    // links write the space as %20.
    const struct {
        const char* name;
        TXTextExportInfo info;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"Markdown alone", TXTextExportInfo::exportAsPlainTextWithFormat(kTXTextExportFormatMarkdown),
         {"# Plan\n\nFirst", "# Pictures"},
         {"#urgent", "Check the colours", "Assets/"}},
        {"Markdown with meta", TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown,
                                                                                    kTXTextExportIncludeMeta),
         {"#urgent"},
         {"Check the colours"}},
        {"Markdown with notes", TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown,
                                                                                     kTXTextExportIncludeNotes),
         {"Check the colours"},
         {"#urgent"}},
        {"Markdown with assets", TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatMarkdown, assets),
         {"![test.png](Out%20Assets/test.png)", "![test.png](Out%20Assets/test%202.png)",
          "[notes.txt](Out%20Assets/notes.txt)"},
         {"#urgent"}},
        {"text with meta and notes",
         TXTextExportInfo::exportAsPlainTextWithOptions(kTXTextExportIncludeMeta | kTXTextExportIncludeNotes),
         {"Plan\n\nFirst", "Pictures\n\n", "#urgent", "\tCheck the colours"},
         {"# Plan"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A folder per case keeps the listings apart, as the cases write the same file names.
        const QString folder = path(QStringLiteral("Export ") + test.name);
        QDir().mkpath(folder);
        // The case is const, and the assets folder is known only here, so the path is set on a
        // copy.
        TXTextExportInfo info = test.info;
        info.setAssetsURL(folder + "/Out Assets");
        auto* exporter = exporterFor(document, info, folder + "/Out.txt");
        runExport(*exporter);
        // Read from the reported path, because the format can replace the .txt passed in.
        const QString text = QString::fromUtf8(read(exporter->writtenFilePath()));
        for (const QString& part : test.present)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in:\n" << text.toStdString();
        for (const QString& part : test.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString() << " in:\n" << text.toStdString();
        const bool copies = info.exportsAssetsToFolder();
        // Without copying, the assets folder must have no files, and an empty list is expected.
        EXPECT_EQ(filesIn(folder + "/Out Assets"),
                  copies ? QStringList({"notes.txt", "test 2.png", "test.png"}) : QStringList());
        if (copies)
            EXPECT_EQ(read(folder + "/Out Assets/notes.txt"), "the notes");
    }
}

TEST_F(TextExportTest, RichTextWithImagesHoldsThePicturesOfLooseFigures)
{
    auto* document = openProject({}, [this](tavlocore::TXProject& project) { addPicturesIdeaSpace(project, path("Sources")); });
    ASSERT_TRUE(document);
    auto* exporter = exporterFor(
        document, tavlocore::TXTextExportInfo::exportAsRichTextWithOptions(tavlocore::kTXTextExportIncludeImages),
        path("Letter.rtf"));
    runExport(*exporter);
    // A single .rtf file is asked for, but the pictures are stored as files beside the text, so
    // the result is a folder with another extension.
    EXPECT_EQ(exporter->writtenFilePath(), path("Letter.rtfd")) << "the pictures make it a package";
    EXPECT_EQ(filesIn(path("Letter.rtfd")).filter(QStringLiteral(".png")).size(), 2)
        << filesIn(path("Letter.rtfd")).join(", ").toStdString();
}

// An idea space "Fares" holding a table of three rows and two columns
// under a text figure.
void addTableIdeaSpace(tavlocore::TXProject& project, const QStringList& cells)
{
    tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
    const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Fares"), nullptr, -1);
    auto heading = tavlocore::TXTextFigure::create();
    // Ends at y 60, above the table that starts at 100, so the heading comes first in the exported
    // text.
    heading->setBounds(QRectF(40, 20, 300, 40));
    heading->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Prices")));
    drawing->layers().front()->addFigure(heading);
    const auto layout = tavlocore::TXTableLayout::collectionLayout();
    auto table = tavlocore::TXCollectionFigure::create(QString(), layout);
    table->setBounds(QRectF(40, 100, 300, 200));
    // Two columns turn the six cells into three rows, filled in the order they are added. False
    // keeps the bounds set just before.
    layout->setNumberOfColumnsResizeCollection(2, false);
    for (const QString& text : cells) {
        auto cell = tavlocore::TXTextFigure::create();
        cell->setActiveText(tavlocore::TXAttributedString(text));
        table->addChildFigure(cell, nullptr);
    }
    drawing->layers().front()->addFigure(table);
    organizer->closeDrawing(drawing);
}

TEST_F(TextExportTest, RichTextKeepsATableAsRowsOfCells)
{
    const QStringList cells = {QStringLiteral("Site"), QStringLiteral("Fare \\ {net}"), QStringLiteral("North"),
                               QStringLiteral("120 \u20ac"), QStringLiteral("Z\u00fcrich"), QStringLiteral("95")};
    auto* document = openProject({}, [&](tavlocore::TXProject& project) { addTableIdeaSpace(project, cells); });
    ASSERT_TRUE(document);
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsRichText(), path("Fares.rtf"));
    runExport(*exporter);
    ASSERT_EQ(exporter->writtenFilePath(), path("Fares.rtf"));
    const QByteArray rtf = read(path("Fares.rtf"));
    EXPECT_EQ(rtf.count("\\trowd"), 3) << rtf.toStdString();
    // \trowd opens a row and \row closes it. The first doesn't contain the second, because its
    // backslash is followed by t, so the two counts are independent.
    EXPECT_EQ(rtf.count("\\row"), 3);
    EXPECT_TRUE(rtf.contains("Fare \\\\ \\{net\\}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("120 \\u8364?"));
    EXPECT_TRUE(rtf.contains("Z\\u252?rich"));

    const controls::RichTextReadResult result = controls::RtfReader::read(rtf);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.document.tables.size(), 1) << result.document.text.string().toStdString();
    const controls::RichTextTable table = result.document.tables.front();
    const QString text = result.document.text.string();
    EXPECT_TRUE(text.left(table.start).contains(QStringLiteral("Prices")));
    // The reader gives a table as plain text within start and length: a line break after each row
    // and a tab between cells. The break after the last row leaves an empty piece, which is taken
    // off before the rows are counted.
    QStringList rows = text.mid(table.start, table.length).split(u'\n');
    ASSERT_EQ(rows.takeLast(), QString()) << "the table ends with its last row";
    ASSERT_EQ(rows.size(), 3);
    // Row 1, for example, takes cells 2 and 3, North and 120 €, which come back unescaped.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rows.at(row).split(u'\t'), cells.mid(row * 2, 2)) << row;
}

TEST_F(TextExportTest, RichTextWithImagesIsAPackageThatReadsBackWithItsPictures)
{
    auto* document = openProject({{QStringLiteral("Plan"), {QStringLiteral("First")}}},
                                 [this](tavlocore::TXProject& project) { addPicturesIdeaSpace(project, path("Sources")); });
    ASSERT_TRUE(document);
    // What had the name is put aside, and the package takes its place.
    QDir().mkpath(path("Letter.rtfd"));
    QFile old(path("Letter.rtfd/old.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    auto* exporter = exporterFor(
        document, tavlocore::TXTextExportInfo::exportAsRichTextWithOptions(tavlocore::kTXTextExportIncludeImages),
        path("Letter.rtf"));
    runExport(*exporter);
    ASSERT_EQ(exporter->writtenFilePath(), path("Letter.rtfd"));
    ASSERT_TRUE(QFileInfo(path("Letter.rtfd")).isDir());
    EXPECT_TRUE(QFileInfo::exists(path("Letter.rtfd/TXT.rtf")));
    EXPECT_FALSE(QFileInfo::exists(path("Letter.rtfd/old.txt")));

    const controls::RichTextReadResult result = controls::Rtfd::readFolder(path("Letter.rtfd"));
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'|').toStdString();
    EXPECT_TRUE(result.document.text.string().contains(QStringLiteral("First")));
    // Counts the placeholders in the text and then the stored pictures: both must be 2, or a
    // picture would lack its place or its data.
    EXPECT_EQ(result.document.text.numberOfAttachments(), 2);
    ASSERT_EQ(result.document.attachments.size(), 2);
    QList<QRgb> colours;
    for (const QByteArray& data : result.document.attachments) {
        const QImage image = QImage::fromData(data);
        ASSERT_FALSE(image.isNull());
        // One pixel identifies a picture, as one is red and the other blue. Only their presence is
        // compared, not their order.
        colours.append(image.pixel(0, 0));
    }
    EXPECT_TRUE(colours.contains(QColor(Qt::red).rgb()));
    EXPECT_TRUE(colours.contains(QColor(Qt::blue).rgb()));
}

} // namespace
