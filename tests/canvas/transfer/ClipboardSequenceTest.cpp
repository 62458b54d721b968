#include "CopyCommandsTestFixture.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include <QMimeData>
#include <QSet>

#include <string>
#include <vector>

using namespace tavlocore;
using namespace transfertest;

namespace {

enum class Op { Copy, Cut, Paste };

// What one paste in a sequence must give, relative to the first selection.
struct PasteExpectation {
    QPointF offset;
    bool keepsOriginalUUIDs;
};

struct SequenceCase {
    const char* name;
    std::vector<Op> ops;
    std::vector<PasteExpectation> pastes;
};

class ClipboardSequenceTest : public ::testing::Test {
protected:
    ClipboardSequenceTest()
    {
        plain = canvas.addText(QStringLiteral("First idea"), QRectF(40, 40, 120, 30));
        marked = canvas.addText(QStringLiteral("A <b>bold</b> & \"quoted\" idea"), QRectF(40, 100, 160, 30));
        canvas.space.undo()->removeAllActions();
        original = {plain, marked};
        originalUUIDs = {plain->uuid(), marked->uuid()};
        origin = TXBaseShape::realizedBoundsForShapes(original).topLeft();
    }

    const QMimeData& contents() const { return *canvas.pasteboard.contents(); }
    bool declares(const QString& type) const { return canvas::pasteboardHasType(contents(), type); }

    QStringList selectedUUIDs() const
    {
        QStringList uuids;
        for (const auto& figure : canvas.view()->selectedFigures())
            uuids.append(figure->uuid());
        uuids.sort();
        return uuids;
    }

    void expectUniqueUUIDsInDrawing(const char* when) const
    {
        const TXFigureList all = flattenFigures(canvas.space.drawing->figures());
        QSet<QString> seen;
        for (const auto& figure : all)
            EXPECT_FALSE(seen.contains(figure->uuid())) << when << ": " << figure->uuid().toStdString();
        for (const auto& figure : all)
            seen.insert(figure->uuid());
    }

    CanvasFixture canvas;
    std::shared_ptr<TXTextFigure> plain;
    std::shared_ptr<TXTextFigure> marked;
    TXFigureList original;
    QStringList originalUUIDs;
    QPointF origin;
};

} // namespace

TEST_F(ClipboardSequenceTest, CopyAndCutDeclareTheirTypes)
{
    struct Case {
        const char* name;
        Op op;
        bool cutMarker;
        std::size_t figuresLeft;
    };
    const Case cases[] = {
        {"copy", Op::Copy, false, 2},
        {"cut", Op::Cut, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.select(original);
        if (c.op == Op::Copy)
            canvas.commands->copy(nullptr);
        else
            canvas.commands->cut(nullptr);
        ASSERT_NE(canvas.pasteboard.contents(), nullptr);
        EXPECT_TRUE(declares(canvas::kFigureArchivePasteboardType));
        EXPECT_TRUE(declares(canvas::kProjectPathPasteboardType));
        EXPECT_TRUE(contents().hasText());
        EXPECT_TRUE(contents().hasHtml());
        EXPECT_TRUE(contents().hasFormat(QStringLiteral("image/png")));
        EXPECT_TRUE(contents().hasFormat(QStringLiteral("application/pdf")));
        EXPECT_EQ(declares(canvas::kQuenfarPasteboardCutIndicator), c.cutMarker);
        EXPECT_EQ(canvas.space.drawing->figures().size(), c.figuresLeft);
        if (c.op == Op::Cut)
            canvas.space.undo()->undo();
    }
}

TEST_F(ClipboardSequenceTest, HtmlHoldsEachFiguresTextEscapedAsAParagraph)
{
    auto twoLines = canvas.addText(QStringLiteral("Two\nlines"), QRectF(40, 160, 120, 40));
    canvas.select({plain, marked, twoLines});
    canvas.commands->copy(nullptr);
    const QString html = contents().html();
    EXPECT_EQ(html, QStringLiteral("<p>First idea</p>\n<p>A &lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot; idea</p>\n"
                                   "<p>Two<br>lines</p>"));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

TEST_F(ClipboardSequenceTest, FiguresWithoutTextGiveNoHtml)
{
    canvas.select({canvas.addShape(QRectF(300, 300, 40, 40))});
    canvas.commands->copy(nullptr);
    ASSERT_NE(canvas.pasteboard.contents(), nullptr);
    EXPECT_TRUE(declares(canvas::kFigureArchivePasteboardType));
    EXPECT_FALSE(contents().hasHtml());
}

TEST_F(ClipboardSequenceTest, PasteSequencesPlaceAndIdentifyFigures)
{
    const SequenceCase cases[] = {
        {"copy, three pastes cascade downwards with new identities",
         {Op::Copy, Op::Paste, Op::Paste, Op::Paste},
         {{{0, 10}, false}, {{0, 20}, false}, {{0, 30}, false}}},
        {"cut keeps identities on the first paste only",
         {Op::Cut, Op::Paste, Op::Paste},
         {{{0, 0}, true}, {{0, 10}, false}}},
        {"a cut after a copy wins",
         {Op::Copy, Op::Cut, Op::Paste},
         {{{0, 0}, true}}},
        {"copying the pasted cut renews",
         {Op::Cut, Op::Paste, Op::Copy, Op::Paste},
         {{{0, 0}, true}, {{0, 10}, false}}},
        {"a second cut is a new first paste",
         {Op::Cut, Op::Paste, Op::Cut, Op::Paste},
         {{{0, 0}, true}, {{0, 0}, true}}},
    };
    int index = 0;
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each sequence starts on a canvas of its own with the two figures selected.
        CanvasFixture local(QStringLiteral("Sequence%1").arg(++index));
        auto first = local.addText(QStringLiteral("First idea"), QRectF(40, 40, 120, 30));
        auto second = local.addText(QStringLiteral("Second idea"), QRectF(40, 100, 160, 30));
        local.space.undo()->removeAllActions();
        const QStringList ids = [&] {
            QStringList list{first->uuid(), second->uuid()};
            list.sort();
            return list;
        }();
        const QPointF start = TXBaseShape::realizedBoundsForShapes({first, second}).topLeft();
        local.select({first, second});

        std::size_t pasteIndex = 0;
        for (Op op : c.ops) {
            if (op == Op::Copy) {
                local.commands->copy(nullptr);
                continue;
            }
            if (op == Op::Cut) {
                local.commands->cut(nullptr);
                EXPECT_TRUE(local.view()->selectedFigures().empty());
                continue;
            }
            local.commands->paste(nullptr);
            ASSERT_LT(pasteIndex, c.pastes.size());
            const PasteExpectation& expected = c.pastes[pasteIndex++];
            const TXFigureList pasted = local.view()->selectedFigures();
            ASSERT_EQ(pasted.size(), 2u) << "paste " << pasteIndex;
            EXPECT_EQ(TXBaseShape::realizedBoundsForShapes(pasted).topLeft() - start, expected.offset)
                << "paste " << pasteIndex;
            QStringList uuids;
            for (const auto& figure : pasted)
                uuids.append(figure->uuid());
            uuids.sort();
            if (expected.keepsOriginalUUIDs) {
                EXPECT_EQ(uuids, ids) << "paste " << pasteIndex;
            } else {
                for (const QString& uuid : uuids)
                    EXPECT_FALSE(ids.contains(uuid)) << "paste " << pasteIndex;
            }
            // No paste may give a figure an identity already in the drawing.
            const TXFigureList all = flattenFigures(local.space.drawing->figures());
            QSet<QString> seen;
            for (const auto& figure : all) {
                EXPECT_FALSE(seen.contains(figure->uuid())) << "paste " << pasteIndex;
                seen.insert(figure->uuid());
            }
        }
        EXPECT_EQ(pasteIndex, c.pastes.size());
    }
}

TEST_F(ClipboardSequenceTest, PastingACutBackAfterUndoRenewsIdentities)
{
    canvas.select(original);
    canvas.commands->cut(nullptr);
    canvas.space.undo()->undo();
    ASSERT_EQ(canvas.space.drawing->figures().size(), 2u);
    canvas.view()->clearSelection();
    canvas.commands->paste(nullptr);
    EXPECT_EQ(canvas.space.drawing->figures().size(), 4u);
    for (const QString& uuid : selectedUUIDs())
        EXPECT_FALSE(originalUUIDs.contains(uuid));
    expectUniqueUUIDsInDrawing("after pasting a cut that was undone");
}

TEST_F(ClipboardSequenceTest, ACopyAsWithNothingToWriteLeavesThePasteboardAlone)
{
    auto blank = canvas.addShape(QRectF(500, 500, 0, 0));
    blank->setPenWidth(0);
    canvas.select({blank});
    auto previous = std::make_unique<QMimeData>();
    previous->setText(QStringLiteral("keep me"));
    canvas.pasteboard.setContents(std::move(previous));
    const qint64 count = canvas.pasteboard.changeCount();

    struct Case {
        const char* name;
        void (canvas::CanvasTransferCommands::*command)(QObject*);
    };
    const Case cases[] = {
        {"png", &canvas::CanvasTransferCommands::copyAsPNG},
        {"tiff", &canvas::CanvasTransferCommands::copyAsTIFF},
        {"jpeg", &canvas::CanvasTransferCommands::copyAsJPG},
        {"pdf", &canvas::CanvasTransferCommands::copyAsPDF},
        {"text", &canvas::CanvasTransferCommands::copyAsText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (canvas.commands.get()->*c.command)(nullptr);
        EXPECT_EQ(canvas.pasteboard.changeCount(), count);
        EXPECT_EQ(contents().text(), QStringLiteral("keep me"));
    }
    EXPECT_TRUE(canvas.commands->imageForSelection(true).isNull());
}
