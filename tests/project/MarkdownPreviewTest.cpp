// The application's Markdown previewer: rendering, the file outside
// previewers watch, and what happens when it cannot be written.
#include "project/MarkdownPreview.h"

#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace {

// Points XDG_RUNTIME_DIR at a path inside the fixture's folder, then checks the HTML conversion,
// the place of the preview file, and that file and window follow setMarkdown. The previewer is one
// shared object that outlives a test, so TearDown closes it before the environment is put back.
// The writing tests call showPreview first, then setMarkdown, and compare its answer with the file
// on disk and the text in the window.
class MarkdownPreviewTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so the
        // flag records which of the two TearDown has to restore.
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(QStringLiteral("runtime"))));
    }

    void TearDown() override
    {
        project::MarkdownPreview::shared().closeForTermination();
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_runtime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    QByteArray m_runtime;
    bool m_hadRuntime = false;
};

TEST_F(MarkdownPreviewTest, MarkdownIsRenderedInGitHubsDialect)
{
    struct Case {
        const char* markdown;
        const char* html;
    };
    const Case cases[] = {
        {"# Plan", "<h1>Plan</h1>"},
        {"Buy **milk**", "<strong>milk</strong>"},
        {"- [x] done", "checked"},
        {"| a | b |\n|---|---|\n| 1 | 2 |", "<table>"},
        {"~~gone~~", "<del>gone</del>"},
        {"", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.markdown);
        const QString html = project::MarkdownPreview::htmlForMarkdown(QString::fromUtf8(each.markdown));
        EXPECT_TRUE(html.contains(QString::fromUtf8(each.html))) << html.toStdString();
    }
}

TEST_F(MarkdownPreviewTest, TheFileLiesInTheRuntimeFolderElseInTheCache)
{
    EXPECT_EQ(project::MarkdownPreview::previewFilePath(), path(QStringLiteral("runtime/tavlo/Markdown Preview.md")));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(project::MarkdownPreview::previewFilePath(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                  .filePath(QStringLiteral("Markdown Preview.md")));
}

TEST_F(MarkdownPreviewTest, TheTextIsWrittenIntoAPrivateFolderAndReplaced)
{
    project::MarkdownPreview& preview = project::MarkdownPreview::shared();
    preview.showPreview();
    ASSERT_TRUE(preview.setMarkdown(QStringLiteral("first")));
    ASSERT_TRUE(preview.setMarkdown(QStringLiteral("Ünïcode *second*")));
    // The file holds the Markdown source, asterisks included, while the window below shows the
    // rendered text without them.
    EXPECT_EQ(read(path(QStringLiteral("runtime/tavlo/Markdown Preview.md"))), QStringLiteral("Ünïcode *second*").toUtf8());
    // In Qt's permission bits 0x0070 is the group and 0x0007 is everyone else, so the mask leaves
    // the owner's bits out.
    EXPECT_EQ(QFileInfo(path(QStringLiteral("runtime/tavlo"))).permissions() & 0x0077, 0) << "no one else reads it";
    EXPECT_EQ(preview.shownText().trimmed(), QStringLiteral("Ünïcode second"));
}

TEST_F(MarkdownPreviewTest, AFileThatCannotBeWrittenStillLeavesTheWindowCurrent)
{
    // A file where the folder should be.
    write(path(QStringLiteral("runtime/tavlo")), "in the way");
    project::MarkdownPreview& preview = project::MarkdownPreview::shared();
    preview.showPreview();
    // A regular file holds the folder's name, so the write fails and is reported, yet the window
    // has already taken the new text.
    EXPECT_FALSE(preview.setMarkdown(QStringLiteral("shown anyway")));
    EXPECT_EQ(preview.shownText().trimmed(), QStringLiteral("shown anyway"));
    EXPECT_EQ(read(path(QStringLiteral("runtime/tavlo"))), QByteArray("in the way"));
}

} // namespace
