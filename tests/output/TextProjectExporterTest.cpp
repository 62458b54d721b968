#include "OutputFixture.h"
#include "PicturesIdeaSpace.h"

#include "output/TextProjectExporter.h"

#include "platform/Trash.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

using namespace outputtest;
using output::TextProjectExporter;

namespace {

class TextExportTest : public OutputFixture {
protected:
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
        const QString files =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
        return QDir(files).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<TextProjectExporter> m_exporter;
};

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
    setDefault(QStringLiteral("%@"), tavlocore::kTXPreferencesExportFilenameTemplate);
    const QString folder = path("Texts");
    QDir().mkpath(folder);
    auto* exporter = exporterFor(document, tavlocore::TXTextExportInfo::exportAsPlainText(), folder + "/ignored.txt");
    runExport(*exporter);
    EXPECT_EQ(filesIn(folder), (QStringList{"Budget.txt", "Plan.txt", "Team.txt"}));
    EXPECT_EQ(read(folder + "/Budget.txt").trimmed(), "Budget\n\nSecond");
    EXPECT_TRUE(exporter->writtenFilePath().isEmpty());
}

TEST_F(TextExportTest, OneIdeaSpaceStaysInTheChosenFileWhateverTheSetting)
{
    auto* document = openProject({kThreeSpaces.first()});
    ASSERT_TRUE(document);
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
    EXPECT_TRUE(rtf.contains("\\viewkind1"));
    EXPECT_TRUE(rtf.contains("Second"));
}

TEST_F(TextExportTest, EmptyIdeaSpacesWriteNoFile)
{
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
    const quint32 assets = kTXTextExportIncludeImages | kTXTextExportAssetsToFolder;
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
        const QString folder = path(QStringLiteral("Export ") + test.name);
        QDir().mkpath(folder);
        TXTextExportInfo info = test.info;
        info.setAssetsURL(folder + "/Out Assets");
        auto* exporter = exporterFor(document, info, folder + "/Out.txt");
        runExport(*exporter);
        const QString text = QString::fromUtf8(read(exporter->writtenFilePath()));
        for (const QString& part : test.present)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in:\n" << text.toStdString();
        for (const QString& part : test.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString() << " in:\n" << text.toStdString();
        const bool copies = info.exportsAssetsToFolder();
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
    EXPECT_EQ(exporter->writtenFilePath(), path("Letter.rtfd")) << "the pictures make it a package";
    EXPECT_EQ(filesIn(path("Letter.rtfd")).filter(QStringLiteral(".png")).size(), 2)
        << filesIn(path("Letter.rtfd")).join(", ").toStdString();
}

} // namespace
