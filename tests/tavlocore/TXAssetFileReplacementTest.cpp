/*
 * Exercises giving an asset new file data, starting from a project whose picture is already saved
 * in its package. New data can be read through the asset at once, while a file name it no longer
 * uses waits in the library's list of obsolete files until a save removes that file. Undo, a
 * replacement under the same name and refused calls are checked against that list and the list of
 * pending files. Two further tests cover an asset figure's equation settings and its markdown
 * switch, which need no file.
 */
#include "TXProjectTestSupport.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavlocore;

namespace {

// A file that can't be opened reads as empty, just like an empty one, so comparisons here use
// contents that aren't empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ProjectWithFile {
    explicit ProjectWithFile(const QString& name)
        : saved(name)
    {
        const QString source = folder.filePath(QStringLiteral("Equation.png"));
        QFile file(source);
        // Googletest's fatal assertions can't be used in a constructor, so failures are only
        // recorded here and each test asserts the asset itself.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old picture");
        // Closing flushes the bytes to disk; importing earlier could copy an incomplete file.
        file.close();
        library = saved.project->assetLibrary();
        asset = library->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
        TXError error;
        // The save puts the picture into the package and leaves nothing pending. The tests rely on
        // that when they expect an old name to become obsolete or the pending list to be empty.
        EXPECT_TRUE(saved.project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    }

    // Members are destroyed in reverse order, so the asset and library handles go before the
    // project, and the source folder goes last.
    QTemporaryDir folder;
    projecttest::SavedProject saved;
    std::shared_ptr<TXAssetLibrary> library;
    TXAssetPointer asset;
};

TEST(TXAssetFileReplacement, NewDataUnderANewNameReplacesTheOldFileAtTheSave)
{
    ProjectWithFile project(QStringLiteral("Replacement"));
    ASSERT_TRUE(project.asset);
    const QString uuid = project.asset->uuid();
    // Read before the replacement, because the logical name changes along with the file name.
    const QString oldLogicalName = project.asset->assetFileLogicalName();

    projecttest::step(*project.saved.project, [&] {
        EXPECT_TRUE(project.library->replaceFileOfAssetWithDataFileName(project.asset, "new document",
                                                                        QStringLiteral("Equation.pdf")));
    });
    EXPECT_EQ(project.asset->fileName(), QStringLiteral("Equation.pdf"));
    EXPECT_EQ(contents(project.asset->fileURL()), "new document");
    // The old file is only listed at this stage; the save below removes it and empties the list.
    EXPECT_EQ(project.library->obsoleteFiles(), QStringList{oldLogicalName});
    EXPECT_TRUE(project.saved.project->isEdited());

    TXError error;
    ASSERT_TRUE(project.saved.project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
    EXPECT_TRUE(project.library->obsoleteFiles().isEmpty());
    project.saved.reload();
    ASSERT_TRUE(project.saved.project);
    const TXAssetPointer reopened = project.saved.project->assetLibrary()->assetWithUUID(uuid);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->fileName(), QStringLiteral("Equation.pdf"));
    const QString path = reopened->fileURL();
    EXPECT_EQ(contents(path), "new document");
    // The old name is looked for beside the new file, in the folder the reopened asset really
    // uses.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).dir().filePath(QStringLiteral("Equation.png"))))
        << "the file under the old name goes with the save";
}

TEST(TXAssetFileReplacement, UndoingTheRenameKeepsTheOldNameInUse)
{
    ProjectWithFile project(QStringLiteral("Replacement Undo"));
    ASSERT_TRUE(project.asset);
    projecttest::step(*project.saved.project, [&] {
        project.library->replaceFileOfAssetWithDataFileName(project.asset, "new", QStringLiteral("Equation.pdf"));
    });
    // Undo gives the asset its old name back, so that name must also leave the obsolete list.
    // Otherwise the next save would remove a file that is in use again.
    project.saved.project->undoManager()->undo();
    EXPECT_EQ(project.asset->fileName(), QStringLiteral("Equation.png"));
    EXPECT_TRUE(project.library->obsoleteFiles().isEmpty()) << "the old name is the asset's again";
}

TEST(TXAssetFileReplacement, TheSameNameKeepsTheFileNameAndTellsOfTheChange)
{
    ProjectWithFile project(QStringLiteral("Replacement Same Name"));
    ASSERT_TRUE(project.asset);
    int modified = 0;
    // The address of the counter serves as the observer's key for the removal below. The callback
    // holds a reference to this local variable, so it must be removed before the test returns;
    // that happens ahead of the checks, one of which can return early.
    project.library->notificationCenter()->addObserver(&modified, kTXAssetModified, nullptr,
                                                       [&](const platform::Notification&) { ++modified; });
    EXPECT_TRUE(project.library->replaceFileOfAssetWithDataFileName(project.asset, "second", QString()));
    EXPECT_TRUE(project.library->replaceFileOfAssetWithDataFileName(project.asset, "third", QString()));
    project.library->notificationCenter()->removeObserver(&modified);
    EXPECT_EQ(project.asset->fileName(), QStringLiteral("Equation.png"));
    EXPECT_EQ(contents(project.asset->fileURL()), "third");
    EXPECT_EQ(modified, 2);
    // Two replacements leave one pending file, as the second takes the place of the first under
    // the same name. Since the name never changed, nothing becomes obsolete either.
    ASSERT_EQ(project.library->pendingFiles().size(), 1);
    EXPECT_TRUE(project.library->obsoleteFiles().isEmpty());
}

TEST(TXAssetFileReplacement, ARefusedReplacementKeepsTheOldFile)
{
    ProjectWithFile project(QStringLiteral("Replacement Refused"));
    ASSERT_TRUE(project.asset);
    // Kept from before the refused calls, so the last check reads the old file at its old place
    // even if the asset were to point elsewhere.
    const QString path = project.asset->fileURL();
    const TXAssetPointer organizerItem =
        project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder, QStringLiteral("Folder"));
    EXPECT_FALSE(project.library->replaceFileOfAssetWithDataFileName(organizerItem, "data", QString()))
        << "an asset without a file";
    EXPECT_FALSE(project.library->replaceFileOfAssetWithDataFileName(nullptr, "data", QString()));
    EXPECT_FALSE(project.library->replaceFileOfAssetWithDataFileName(TXAsset::create(kTXAssetTypeFigureImage), "data",
                                                                     QStringLiteral("x.png")))
        << "an asset of no library";
    EXPECT_EQ(project.asset->fileName(), QStringLiteral("Equation.png"));
    EXPECT_EQ(contents(path), "old picture");
    EXPECT_TRUE(project.library->pendingFiles().isEmpty());
}

TEST(TXAssetFigureEquation, TheSourceAndAlignmentAreOneStepAndCopiesKeepThem)
{
    projecttest::SavedProject saved(QStringLiteral("Equation Figure"));
    ASSERT_TRUE(saved.project);
    auto figure = TXAssetFigure::create();
    figure->setBounds(QRectF(0, 0, 40, 20));
    // Adding the figure is a step of its own, so the undo further down takes back the equation and
    // leaves the figure in its layer.
    projecttest::step(*saved.project, [&] { saved.drawing->topLayer()->addFigure(figure); });
    EXPECT_FALSE(figure->isPDFEquation());

    // Source, alignment and notation are set by two calls inside one step; a single undo must
    // therefore reset all three.
    projecttest::step(*saved.project, [&] {
        figure->setEquationAlignment(QStringLiteral("x^2"), 2);
        figure->setEquationNotation(2);
    });
    EXPECT_TRUE(figure->isPDFEquation());
    EXPECT_EQ(figure->equationAlignment(), 2);
    const auto copy = std::dynamic_pointer_cast<TXAssetFigure>(figure->templateCopy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->equation(), QStringLiteral("x^2"));
    EXPECT_EQ(copy->equationAlignment(), 2);
    EXPECT_EQ(copy->equationNotation(), 2);

    saved.project->undoManager()->undo();
    EXPECT_FALSE(figure->isPDFEquation());
    EXPECT_EQ(figure->equationAlignment(), 0);
    EXPECT_EQ(figure->equationNotation(), 0);

    // Out-of-range alignments and notations are clamped.
    projecttest::step(*saved.project, [&] {
        // The alignment 7 comes down to 2 and the notation -3 comes up to 0.
        figure->setEquationAlignment(QStringLiteral("y"), 7);
        figure->setEquationNotation(-3);
    });
    EXPECT_EQ(figure->equationAlignment(), 2);
    EXPECT_EQ(figure->equationNotation(), 0);
}

// Markdown being off can mean two things: never set, or switched off on purpose. Both make
// renderMarkdown false, and only an explicit false is reported as deliberate. The repeated reads
// show that asking doesn't alter the answer.
TEST(TXAssetFigureEquation, MarkdownSwitchedOffIsTheUsersChoice)
{
    auto figure = TXAssetFigure::create();
    EXPECT_FALSE(figure->renderMarkdown());
    EXPECT_FALSE(figure->isRenderMarkdownDeliberatelyDisabled());
    EXPECT_FALSE(figure->renderMarkdown());
    figure->setRenderMarkdown(true);
    EXPECT_TRUE(figure->renderMarkdown());
    EXPECT_TRUE(figure->renderMarkdown());
    figure->setRenderMarkdown(false);
    EXPECT_FALSE(figure->renderMarkdown());
    EXPECT_TRUE(figure->isRenderMarkdownDeliberatelyDisabled());
}

} // namespace
