// Taking an alias's file into the project, and the kind of asset a saved
// web page becomes.
#include "LibraryTestSupport.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::Project;

namespace {

// Writes the bytes under a fixed folder of the test root and returns the path. A name used twice
// is overwritten, since opening with WriteOnly truncates. The QFile closes as the function
// returns, so what was written is flushed before a caller reads it or links to it.
QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/embedding");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A file that cannot be opened gives the same empty array as an empty file, so it is compared here
// with contents that are not empty.
QByteArray bytesAt(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TXAssetEmbeddingTest, SeveringAnAliasStagesACopyAndUndoBringsTheLinkBack)
{
    Project project;
    const QString original = writeFile(QStringLiteral("report.pdf"), "the report");
    const auto asset = project.library->addAssetFromPathFileTransferOperation(original, kTXFileTransferOperationAlias);
    ASSERT_TRUE(asset);
    // Drops the step that added the asset, so the single undo further down can only take back the
    // severing.
    project.context->undo.removeAllActions();

    project.step([&] { EXPECT_TRUE(asset->severAlias()); });
    EXPECT_FALSE(asset->isFileAnAlias());
    EXPECT_EQ(asset->fileName(), QLatin1String("report.pdf"));
    EXPECT_NE(asset->fileURL(), original) << "the project's own copy";
    EXPECT_EQ(bytesAt(asset->fileURL()), QByteArray("the report"));
    // Fatal, because front() on the next line must not be called on an empty list.
    ASSERT_EQ(project.library->pendingFiles().size(), 1) << "the copy reaches the package with the next save";
    EXPECT_EQ(project.library->pendingFiles().front().logicalName, asset->assetFileLogicalName());

    // With the source gone, a right answer from fileURL() can only come from the copy.
    ASSERT_TRUE(QFile::remove(original));
    EXPECT_EQ(bytesAt(asset->fileURL()), QByteArray("the report")) << "the source is no longer needed";

    project.context->undo.undo();
    EXPECT_TRUE(asset->isFileAnAlias());
    // Undo withdraws the staged copy together with the alias state. The source no longer exists at
    // this point, so only the link is checked and not the bytes behind it.
    EXPECT_TRUE(project.library->pendingFiles().isEmpty());
    project.context->undo.redo();
    EXPECT_FALSE(asset->isFileAnAlias());
    // Redo has to find the copy made the first time, because there is no source left to copy from.
    EXPECT_EQ(bytesAt(asset->fileURL()), QByteArray("the report"));
}

TEST(TXAssetEmbeddingTest, SeveringAnswersWhetherTheAssetNowHoldsItsFile)
{
    struct Case {
        const char* what;
        bool alias;
        bool removeSource;
        bool readOnly;
        bool answer;
        bool aliasAfter;
    };
    // The answer tells whether the asset holds its own file after the call, not whether the call
    // changed something: the first row has nothing to do and still answers true. In each row
    // answer and aliasAfter are opposites.
    const Case cases[] = {
        {"an embedded file has nothing to sever", false, false, false, true, false},
        {"a linked file that is there", true, false, false, true, false},
        {"a linked file that has gone", true, true, false, false, true},
        {"a read-only project", true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Project project;
        const QString source = writeFile(QStringLiteral("photo.png"), "pixels");
        const auto asset = project.library->addAssetFromPathFileTransferOperation(
            source, c.alias ? kTXFileTransferOperationAlias : kTXFileTransferOperationCopy);
        ASSERT_TRUE(asset);
        // The source goes only after the asset was added, so the alias is made to a file that
        // exists and breaks later.
        if (c.removeSource) {
            ASSERT_TRUE(QFile::remove(source));
        }
        // Set after the asset was added, so that only the severing meets a read-only project.
        project.context->readOnly = c.readOnly;
        EXPECT_EQ(asset->severAlias(), c.answer);
        EXPECT_EQ(asset->isFileAnAlias(), c.aliasAfter);
        QFile::remove(source);
    }
}

TEST(TXAssetEmbeddingTest, NoFileOfThisDesktopCarriesLinkBackData)
{
    Project project;
    const auto asset = project.library->addAssetFromPathFileTransferOperation(
        writeFile(QStringLiteral("drawing.pdf"), "%PDF-1.4"), kTXFileTransferOperationCopy);
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->hasLinkBackData());
}

TEST(TXAssetEmbeddingTest, ASavedWebPageBecomesAWebArchiveAsset)
{
    // The name's ending and the opening bytes both fit a saved page, so this pins the resulting
    // type and not which of the two decides it.
    EXPECT_EQ(TXAssetTypes::typeOfAssetAtPath(writeFile(QStringLiteral("Page.mhtml"),
                                                        "From: <Saved by Blink>\r\nMIME-Version: 1.0\r\n")),
              kTXAssetTypeFigureWebArchive);
    EXPECT_EQ(TXAssetTypes::typeOfAssetAtPath(writeFile(QStringLiteral("Page.pdf"), "%PDF-1.4\n")),
              kTXAssetTypeFigureDocument);
}

TEST(TXAssetEmbeddingTest, SeveringAllAliasesEmbedsWhatCanBeFoundAndSaysWhenSomethingStayed)
{
    Project project;
    const auto present = project.library->addAssetFromPathFileTransferOperation(
        writeFile(QStringLiteral("present.txt"), "here"), kTXFileTransferOperationAlias);
    const QString goneSource = writeFile(QStringLiteral("gone.txt"), "was here");
    const auto gone = project.library->addAssetFromPathFileTransferOperation(goneSource, kTXFileTransferOperationAlias);
    const auto embedded = project.library->addAssetFromPathFileTransferOperation(
        writeFile(QStringLiteral("own.txt"), "mine"), kTXFileTransferOperationCopy);
    ASSERT_TRUE(present && gone && embedded);
    ASSERT_TRUE(QFile::remove(goneSource));

    // False does not mean that nothing was done: the call goes through the assets it can embed, so
    // present.txt ends up in the project while gone.txt stays an alias.
    project.step([&] { EXPECT_FALSE(project.library->severAliases()) << "one file could not be found"; });
    EXPECT_FALSE(present->isFileAnAlias());
    EXPECT_EQ(bytesAt(present->fileURL()), QByteArray("here"));
    EXPECT_TRUE(gone->isFileAnAlias());
    EXPECT_FALSE(embedded->isFileAnAlias());

    // A second project without a missing file, so that the true answer is not spoilt by the broken
    // alias above.
    Project plain;
    ASSERT_TRUE(plain.library->addAssetFromPathFileTransferOperation(writeFile(QStringLiteral("a.txt"), "a"),
                                                                     kTXFileTransferOperationAlias));
    plain.step([&] { EXPECT_TRUE(plain.library->severAliases()); });
    EXPECT_TRUE(plain.library->severAliases()) << "nothing is left to sever";
}
