/*
 * Pastes Mermaid source text from the pasteboard and checks the figure and file that come of it.
 * Each test fills the pasteboard, calls the view's command and finds the new figure through the
 * selection that the paste leaves behind. Blank text must be refused by the validation and by the
 * command itself, and renderings that arrive later may resize the figure without recording an undo
 * step.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/MermaidDiagrams.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <QFile>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace tavlocore;
using transfertest::alerts;

namespace {

class MermaidPasteTest : public ::testing::Test {
protected:
    // The alert recorder is not part of the fixture, so it is emptied before and after each test.
    void SetUp() override { alerts().reset(); }
    void TearDown() override { alerts().reset(); }

    void copyText(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        fixture.pasteboard.setContents(std::move(data));
    }

    bool validates(const char* action) const
    {
        platform::MenuItem item{QString(), QLatin1String(action), QString()};
        return view()->validateMenuItem(&item);
    }

    // Relies on the paste selecting what it made. Gives null when nothing or more than one figure
    // is selected, or when the one figure shows no asset.
    std::shared_ptr<TXAssetFigure> pastedFigure() const
    {
        const TXFigureList selected = view()->selectedFigures();
        return selected.size() == 1 ? std::dynamic_pointer_cast<TXAssetFigure>(selected.front()) : nullptr;
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    platform::UndoManager* undo() const { return fixture.space.undo(); }

    transfertest::CanvasFixture fixture;
};

TEST_F(MermaidPasteTest, TheTextBecomesAMovedInDiagramFileShownAsItsPreview)
{
    // The accented letter shows that the text is written to the file as UTF-8.
    copyText(QStringLiteral("sequenceDiagram\n    Alice->>Bob: Hello \u00e9"));
    ASSERT_TRUE(validates("pasteAsMermaid:"));
    // The explicit group gathers what the paste records, so the single undo below takes the figure
    // out again.
    undo()->beginUndoGrouping();
    view()->pasteAsMermaid(nullptr);
    undo()->endUndoGrouping();

    const auto figure = pastedFigure();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->isInDrawing());
    EXPECT_TRUE(figure->isDisplayingAsPreview());
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->isMermaid());
    EXPECT_EQ(asset->fileName(), QStringLiteral("Mermaid Diagram.mermaid"));
    EXPECT_FALSE(asset->isFileAnAlias());
    QFile file(asset->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("sequenceDiagram\n    Alice->>Bob: Hello \u00e9"));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste as Mermaid"));
    EXPECT_TRUE(alerts().alerts().isEmpty());

    undo()->undo();
    EXPECT_FALSE(figure->isInDrawing());
}

TEST_F(MermaidPasteTest, BlankTextIsNeitherOfferedNorPasted)
{
    for (const QString& text : {QString(), QStringLiteral(" \n\t ")}) {
        copyText(text);
        // The length printed on failure tells the two texts apart: 0 for the empty one and 4 for
        // the blanks.
        EXPECT_FALSE(validates("pasteAsMermaid:")) << text.size();
        // Called although the validation said no, because the command has to refuse blank text by
        // itself.
        view()->pasteAsMermaid(nullptr);
        EXPECT_TRUE(fixture.space.layer->figures().empty());
        EXPECT_FALSE(undo()->canUndo());
    }
    // Here the pasteboard holds an object without any text, not an empty text.
    fixture.pasteboard.setContents(std::make_unique<QMimeData>());
    EXPECT_FALSE(validates("pasteAsMermaid:"));
}

// A new rendering reaches the figures: its size when asked or when they wait
// for their first, else its proportions at their width; never an undo step.
TEST_F(MermaidPasteTest, FiguresFollowTheirRenderingWithoutUndo)
{
    copyText(QStringLiteral("graph TD; A-->B;"));
    view()->pasteAsMermaid(nullptr);
    const auto figure = pastedFigure();
    ASSERT_TRUE(figure);
    // Drops the step of the paste, so that the check after the loop speaks for the renderings
    // alone.
    undo()->removeAllActions();
    const QPointF origin = figure->bounds().topLeft();

    struct Case {
        QSizeF rendering;
        bool exact;
        QSizeF expected;
    };
    // The cases build on each other and must stay in this order. The first sets the width to 80;
    // the second keeps it and scales the height to 80 * 100 / 300, about 26.67.
    const Case cases[] = {
        // The first rendering of a pasted figure gives its size.
        {QSizeF(80, 160), false, QSizeF(80, 160)},
        // Later ones keep the width.
        {QSizeF(300, 100), false, QSizeF(80, 80.0 / 3.0)},
        // Drawn again to the width: the rendering's size.
        {QSizeF(60, 30), true, QSizeF(60, 30)},
    };
    const QString uuid = figure->assetUUID();
    for (const Case& c : cases) {
        view()->mermaidPreviewRendered(uuid, c.rendering, c.exact);
        EXPECT_EQ(figure->bounds().topLeft(), origin);
        EXPECT_NEAR(figure->bounds().width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(figure->bounds().height(), c.expected.height(), 1e-9);
    }
    EXPECT_FALSE(undo()->canUndo());
    // Another asset's rendering leaves the figure alone.
    view()->mermaidPreviewRendered(QStringLiteral("another"), QSizeF(500, 500), true);
    EXPECT_EQ(figure->bounds().size(), QSizeF(60, 30));
}

} // namespace
