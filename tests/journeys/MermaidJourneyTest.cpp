// The user copies the text of a Mermaid diagram, chooses Edit › Paste As ›
// Mermaid, sees the diagram drawn on the canvas, drawn again when another
// program changes its file, and takes the paste back; a changed copy of the
// diagram library is never run.
#include "CanvasJourneyFixture.h"

#include "canvas/commands/MermaidDiagrams.h"
#include "hvcore/Renderers.h"
#include "support/EventLoopWait.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace tavlo::journeys {
namespace {

constexpr int kWaitMilliseconds = test::kPatientWaitMilliseconds;
const QString kDiagram = QStringLiteral("graph TD; A-->B;");

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with text that is not empty or check for emptiness first.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both tests paste through pasteDiagram, so they start from the same text and differ only in the
// state of the script file at scriptPath when the paste happens.
class MermaidJourneyTest : public CanvasJourney {
protected:
    // The one figure the paste made, shown as a preview.
    std::shared_ptr<tavlocore::TXAssetFigure> pasteDiagram(canvas::IdeaSpaceView* view)
    {
        // The text goes on the clipboard before the item is looked up, because whether the item is
        // enabled depends on what the clipboard holds.
        QGuiApplication::clipboard()->setText(kDiagram);
        platform::MenuItem* item = menuItem(QStringLiteral("pasteAsMermaid:"));
        EXPECT_TRUE(item && item->isEnabled());
        if (!choose(QStringLiteral("pasteAsMermaid:")))
            return nullptr;
        // The new figure is found through the selection, so this relies on the paste leaving just
        // that figure selected. Any other count, or a figure of another type, gives null. The
        // checks here are EXPECT, since ASSERT cannot be used in a function that returns a value.
        const TXFigureList selected = view->selectedFigures();
        EXPECT_EQ(selected.size(), 1u);
        return selected.size() == 1 ? std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(selected.front()) : nullptr;
    }

    static QString scriptPath() { return hvcore::Mermaid::sharedMermaid().scriptFileURL().toLocalFile(); }
};

TEST_F(MermaidJourneyTest, PastedTextIsDrawnAsADiagramThatUndoTakesAway)
{
    launch();
    ASSERT_TRUE(hvcore::Mermaid::sharedMermaid().isScriptFileTrusted())
        << "the pinned release is among the local resources: " << scriptPath().toStdString();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Spaces, a line break and a tab: a clipboard that has text, but none that is visible.
    QGuiApplication::clipboard()->setText(QStringLiteral("  \n\t"));
    EXPECT_FALSE(menuItem(QStringLiteral("pasteAsMermaid:"))->isEnabled()) << "blank text makes no diagram";

    const auto figure = pasteDiagram(view);
    ASSERT_TRUE(figure);
    EXPECT_EQ(undoName(view), QStringLiteral("Paste as Mermaid"));
    EXPECT_TRUE(figure->isDisplayingAsPreview());
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->isMermaid());
    EXPECT_EQ(asset->fileName(), QStringLiteral("Mermaid Diagram.mermaid"));
    EXPECT_FALSE(asset->isFileAnAlias());
    EXPECT_EQ(contentsOf(asset->fileURL()), kDiagram.toUtf8());
    // Moved in: the written file goes once the package holds it.
    const auto project = view->project();
    ASSERT_TRUE(project);
    bool moved = false;
    // No pending entry for this asset leaves moved false. The source must still be there with the
    // full text, as it is to go only after the package has its copy.
    for (const tavlocore::TXPendingAssetFile& pending : project->assetLibrary()->pendingFiles()) {
        if (pending.assetUUID != asset->uuid())
            continue;
        const QFileInfo original(pending.sourcePathToRemove);
        moved = original.fileName() == QStringLiteral("Mermaid Diagram.mermaid")
            && original.dir().dirName().startsWith(QStringLiteral("Tavlo"))
            && contentsOf(original.filePath()) == kDiagram.toUtf8();
    }
    EXPECT_TRUE(moved);

    // The preview arrives while the event loop turns, so nothing about the drawn size can be
    // checked before this wait ends.
    ASSERT_TRUE(test::runEventLoopUntil([&] { return !asset->previewImage().isNull(); }, kWaitMilliseconds));
    settle();
    const QSizeF drawn = canvas::MermaidDiagrams::renderedSizeOfAsset(*asset);
    EXPECT_EQ(figure->bounds().size(), drawn) << "the figure takes the diagram's size";
    EXPECT_GT(drawn.height(), drawn.width()) << "top down";

    // What the canvas shows there: dark strokes on a light ground.
    view->update();
    settle();
    // Rounding outward and then trimming two pixels a side keeps the figure's edge out of the
    // count. Corners at (10.4, 20.6) and (110.2, 220.1) give 101 by 201 pixels from (10, 20), then
    // 97 by 197 from (12, 22).
    const QRect area = QRectF(view->convertPointToWidget(figure->bounds().topLeft()),
                              view->convertPointToWidget(figure->bounds().bottomRight()))
                           .toAlignedRect()
                           .adjusted(2, 2, -2, -2);
    const QImage shot = view->grab(area).toImage();
    ASSERT_FALSE(shot.isNull());
    int dark = 0;
    int light = 0;
    // Grays from 110 to 200 count as neither, so softened edges of strokes do not matter. The
    // light share is measured against the picture's own size, which can exceed the area's on a
    // dense screen: 97 by 197 pixels need at least 9555 light ones.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int gray = qGray(shot.pixel(x, y));
            dark += gray < 110 ? 1 : 0;
            light += gray > 200 ? 1 : 0;
        }
    EXPECT_GT(dark, 20) << "the diagram's lines and letters";
    EXPECT_GT(light, shot.width() * shot.height() / 2) << "on a light ground";

    // Another program changes the file: the diagram is drawn again, and the
    // figure keeps its width at the new proportions.
    const double width = figure->bounds().width();
    {
        // The block ends the file's life, which flushes and closes it before the wait below
        // begins.
        QFile file(asset->fileURL());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("graph LR; A-->B-->C-->D;");
    }
    // The first drawing was taller than wide, so a size wider than tall can only come from the new
    // text, which runs left to right.
    ASSERT_TRUE(test::runEventLoopUntil(
        [&] {
            const QSizeF size = canvas::MermaidDiagrams::renderedSizeOfAsset(*asset);
            return size.width() > size.height();
        },
        kWaitMilliseconds));
    settle();
    EXPECT_DOUBLE_EQ(figure->bounds().width(), width);
    EXPECT_LT(figure->bounds().height(), figure->bounds().width());
    EXPECT_EQ(undoName(view), QStringLiteral("Paste as Mermaid")) << "a new rendering is no step of its own";

    activate(frontController()->window());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_FALSE(figure->isInDrawing());
    EXPECT_TRUE(view->selectedFigures().empty());
}

TEST_F(MermaidJourneyTest, AChangedLibraryIsNotRunAndTheDiagramStaysItsFile)
{
    launch();
    const QString script = scriptPath();
    ASSERT_FALSE(script.isEmpty());
    // The merged resources outlive the launch: the pinned copy goes back.
    struct Restore {
        // The members are filled in this order, and the bytes are read before the script is
        // altered below.
        QString path;
        QByteArray bytes;
        // A failed ASSERT returns from the test early, and the destructor still runs then.
        ~Restore()
        {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(bytes);
        }
    } restore{script, contentsOf(script)};
    ASSERT_FALSE(restore.bytes.isEmpty());
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\nwindow.changed = true;\n");
    }
    EXPECT_FALSE(hvcore::Mermaid::sharedMermaid().isScriptFileTrusted());
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = pasteDiagram(view);
    ASSERT_TRUE(figure);
    EXPECT_EQ(undoName(view), QStringLiteral("Paste as Mermaid"));
    // No preview is expected, so the wait is for the renderings to end. Without it, a missing
    // preview could just mean that drawing had not finished.
    ASSERT_TRUE(test::runEventLoopUntil(
        [] { return canvas::MermaidDiagrams::shared().renderingsUnderWay() == 0; }, kWaitMilliseconds));
    settle();
    ASSERT_TRUE(figure->asset());
    EXPECT_TRUE(figure->asset()->previewImage().isNull()) << "nothing was drawn";
}

} // namespace
} // namespace tavlo::journeys
