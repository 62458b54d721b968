/*
 * Checks that layout settings survive everything done to them: saving and reading, undo and redo,
 * resetting, and being taken over by another collection. A table supplies one case per kind, each
 * with a function that changes a set of that kind's settings, and the parameterised tests run once
 * for each case. They compare the stored form of the settings, which is empty for an untouched
 * layout, so a single comparison covers every setting a kind stores. Separate tests cover the row
 * styles of compositions and the numeric codes of the kinds.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXAlbumLayout.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXIndexCardLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMatrixLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <cmath>

using namespace tavlocore;

namespace {

// A kind with a set of its settings changed from the defaults.
struct SettingsCase {
    // Becomes the last part of the generated test's name, so it has to be unique and made of
    // letters and digits only.
    const char* name;
    TXCollectionLayoutKind kind;
    // Receives the base type and casts it down without a check, so the function has to match the
    // kind beside it.
    std::function<void(TXCollectionLayout&)> change;
};

// Takes the style from a real figure, so the map has the keys and value types that figures
// themselves use rather than a handwritten copy of them.
QVariantMap redFill()
{
    auto probe = TXTextFigure::create();
    probe->setFillColor(QColor(Qt::red));
    return probe->currentStyle();
}

// A new setting is covered by the tests below only once it is changed here, to a value other than
// its default, since defaults are not stored.
std::vector<SettingsCase> settingsCases()
{
    return {
        {"List", TXCollectionLayoutKind::List,
         [](TXCollectionLayout& layout) {
             auto& list = static_cast<TXListLayout&>(layout);
             list.setLineSpacing(7);
             list.setIndentPerLevel(11);
             list.setPrefixStyle(kTXListPrefixNumber);
             list.setMargin(3);
             list.setTitleVisible(false);
             // The levels are changed unevenly, with several parts for level 1, only a line
             // spacing for level 2 and only a bullet for level 3. That covers levels whose records
             // are partly filled.
             list.setPrefixStyleIsCustomForLevel(true, 1);
             list.setCustomPrefixForLevel(QStringLiteral("Step "), 1);
             list.setCustomBulletForLevel(QStringLiteral("i"), 1);
             list.setCustomSuffixForLevel(QStringLiteral(")"), 1);
             list.setCustomBulletForLevel(QStringLiteral("\u2022"), 3);
             list.setLineSpacingForLevel(9, 2);
         }},
        {"Mindmap", TXCollectionLayoutKind::Mindmap,
         [](TXCollectionLayout& layout) {
             auto& mindmap = static_cast<TXMindmapLayout&>(layout);
             mindmap.setArrangementStyle(kTXMindmapArrangementOrgChart);
             mindmap.setLineStyle(2);
             mindmap.setLineThickness(300);
             mindmap.setHorizontalSpacing(55);
             mindmap.setBranchSpacing(3);
             // This setting belongs to single items, so it needs a collection that has some; Board
             // adds two before the change runs.
             for (const auto& item : mindmap.collection()->allNonRootFigures())
                 mindmap.setFigureDrawsBoundary(item, true);
         }},
        {"Table", TXCollectionLayoutKind::Table,
         [](TXCollectionLayout& layout) {
             auto& table = static_cast<TXTableLayout&>(layout);
             table.setAutoRowHeights(true);
             table.setCellPadding(2);
             table.setAlternatingRowColorEnabled(true);
             table.setAlternatingRowColor(QColor(0x10, 0x20, 0x30));
             // One entry per column, given as a list, in contrast to the width below, which is set
             // for a single column by its index.
             table.applyColumnHorizontalAlignments({kTXTableAlignCenter, kTXTableAlignRight});
             table.setWidthOfColumnResizeCollection(50, 1, true);
             table.setBodyStyle(redFill());
             table.setTitleVisible(true);
         }},
        {"Matrix", TXCollectionLayoutKind::Matrix,
         [](TXCollectionLayout& layout) {
             auto& matrix = static_cast<TXMatrixLayout&>(layout);
             // Covers the special value that makes cells touch, next to an ordinary gap for the
             // columns.
             matrix.setRowVerticalGap(-1);
             matrix.setColumnHorizontalGap(4);
             matrix.setMinimumCellSize(QSizeF(100, 60));
             matrix.setPlaceholderStyle(redFill());
         }},
        {"Stack", TXCollectionLayoutKind::Stack,
         [](TXCollectionLayout& layout) {
             auto& stack = static_cast<TXStackLayout&>(layout);
             stack.setAutoSize(false);
             stack.setGap(2);
             stack.setStackWidth(150);
         }},
        {"Kanban", TXCollectionLayoutKind::Kanban,
         [](TXCollectionLayout& layout) {
             auto& kanban = static_cast<TXKanbanLayout&>(layout);
             kanban.setCountsVisible(false);
             kanban.setPaletteColor(QColor(Qt::red));
             kanban.setColumnWidth(150);
             kanban.setColumnGap(4);
             // The order is part of the same number: the constant for descending is added to the
             // one for the parameter.
             kanban.setSortingParameter(kTXSortingByPriority + kTXSortingDescending, QString());
             kanban.setGroupingParameter(kTXKanbanGroupingRating, QString());
         }},
        {"Composition", TXCollectionLayoutKind::Composition,
         [](TXCollectionLayout& layout) {
             auto& composition = static_cast<TXCompositionLayout&>(layout);
             composition.setRowVerticalGap(3);
             composition.setColumnHorizontalGap(5);
             composition.setColumnVerticalFigureGap(1);
             // The row settings go to two different rows, so the stored form has to keep more than
             // one row record apart.
             composition.setRowColorOfRowIndex(QColor(Qt::red), 0);
             composition.setRowTopBorderThicknessOfRowIndex(2, 0);
             composition.setRowSeparatorOfRowIndex(QStringLiteral("1,5:2w"), 1);
             composition.setColumnSeparatorTallOfRowIndex(true, 1);
         }},
        {"IndexCard", TXCollectionLayoutKind::IndexCard,
         [](TXCollectionLayout& layout) {
             auto& card = static_cast<TXIndexCardLayout&>(layout);
             card.setAutoResizes(true);
             card.setCardSize(QSizeF(200, 100));
             card.setTitleLineColor(QColor(Qt::blue));
             card.setTitleLineIsVisible(false);
             card.setBodyLineColor(QColor(Qt::green));
             card.setBodyLinesAreVisible(false);
             card.setBodyLineSpacing(12);
         }},
        {"Album", TXCollectionLayoutKind::Album,
         [](TXCollectionLayout& layout) {
             auto& album = static_cast<TXAlbumLayout&>(layout);
             album.setArrangement(kTXAlbumArrangementRows);
             album.setColumnWidth(80);
             album.setRowHeight(60);
             album.setGapDimensions(QSizeF(4, 6));
             album.setNumberOfColumns(3);
         }},
        {"Pinboard", TXCollectionLayoutKind::Pinboard,
         [](TXCollectionLayout& layout) {
             auto& pinboard = static_cast<TXPinboardLayout&>(layout);
             pinboard.setAutoResizes(false);
             pinboard.setBoardSize(QSizeF(500, 250));
         }},
    };
}

struct Board : DrawingFixture {
    // The board keeps its own pointer to the layout the collection uses, so tests can change
    // settings directly and see the effect through the collection.
    explicit Board(TXCollectionLayoutKind kind)
        : layout(TXCollectionLayout::layoutForKind(kind))
        , collection(TXCollectionFigure::create(QString(), layout))
    {
        add(collection);
        context->quietly([&] {
            collection->addChildFigure(TXTextFigure::create(), nullptr);
            collection->addChildFigure(TXTextFigure::create(), nullptr);
        });
    }

    // Has to stay declared before the collection: members are initialised in the order of
    // declaration, and the collection is created from this layout.
    std::shared_ptr<TXCollectionLayout> layout;
    std::shared_ptr<TXCollectionFigure> collection;
};

// Encodes the drawing and decodes it at once, also handing out the bytes if the caller wants them.
// The result is null if decoding fails.
std::shared_ptr<TXBaseDrawing> reread(const TXBaseDrawing& drawing, QByteArray* encoded = nullptr)
{
    const QByteArray data = TXDrawingCodec::encodeDrawing(drawing);
    if (encoded)
        *encoded = data;
    TXError error;
    auto decoded = TXDrawingCodec::decodeDrawing(data, &error);
    // A fatal assertion can't be used in a function that returns a value, so this only records the
    // failure, with the decoder's message. The caller has to check the pointer before using it.
    EXPECT_TRUE(decoded) << error.localizedDescription.toStdString();
    return decoded;
}

} // namespace

// Holds no state; each test builds its own board from the parameter, so the kinds can't influence
// one another.
class TXCollectionLayoutSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(TXCollectionLayoutSettings, ChangesRoundTripAndUndo)
{
    const SettingsCase& c = GetParam();
    Board board(c.kind);
    const QCborMap defaults = board.layout->storedSettings();
    EXPECT_TRUE(defaults.isEmpty()) << "a new layout stores nothing";
    // All changes of a case run inside one step. The undo further down relies on this, as it
    // expects a single undo to take all of them back.
    board.context->step([&] { c.change(*board.layout); });
    const QCborMap changed = board.layout->storedSettings();
    EXPECT_FALSE(changed.isEmpty());

    // Saved and read back: the same settings, and the same bytes again.
    QByteArray first;
    // The bytes are kept for comparison with a second encoding of what was read, which shows that
    // reading loses nothing and that writing gives the same result each time.
    auto decoded = reread(*board.drawing, &first);
    ASSERT_TRUE(decoded);
    // The figure is found by its identifier, which therefore has to survive saving too. The cast
    // is unchecked, but it keeps a null pointer null, so the next line catches a missing figure.
    auto again = std::static_pointer_cast<TXCollectionFigure>(decoded->findFigureWithUUID(board.collection->uuid()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->layout()->layoutKind(), c.kind);
    EXPECT_EQ(again->layout()->storedSettings(), changed);
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*decoded), first);

    // One undo step takes every change back; redo brings it again.
    board.context->undo.undo();
    EXPECT_EQ(board.layout->storedSettings(), defaults);
    board.context->undo.redo();
    EXPECT_EQ(board.layout->storedSettings(), changed);

    // Resetting is one step too.
    board.context->step([&] { board.layout->resetLayout(); });
    EXPECT_EQ(board.layout->storedSettings(), defaults);
    board.context->undo.undo();
    EXPECT_EQ(board.layout->storedSettings(), changed);

    // Another layout of the kind takes the settings over.
    Board other(c.kind);
    other.context->step([&] { other.collection->importLayoutFrom(*board.collection); });
    EXPECT_EQ(other.layout->storedSettings(), changed);
}

TEST_P(TXCollectionLayoutSettings, SettingsOfTheWrongTypeOrOutOfRangeAreTamed)
{
    const SettingsCase& c = GetParam();
    // Every key a kind could use, each with a value of every wrong kind.
    const std::vector<QCborValue> hostile{QCborValue(QStringLiteral("x")), QCborValue(std::nan("")),
                                          QCborValue(1e300), QCborValue(-1e300), QCborValue(qint64(INT64_MIN)),
                                          QCborValue(QCborArray{QStringLiteral("a"), 1e300}),
                                          QCborValue(QCborMap{{1, 2}}), QCborValue(true)};
    for (const QCborValue& value : hostile) {
        QCborMap settings;
        // The range is meant to cover the keys of every kind; a kind that used a key above 20
        // would need a higher limit here.
        for (int key = 1; key <= 20; ++key)
            settings.insert(key, value);
        auto layout = TXCollectionLayout::layoutForKind(c.kind);
        // Some of these values are valid for some keys, such as true for a switch, so the result
        // can't simply be compared with the defaults.
        layout->restoreStoredSettings(settings);
        // What was read is within range, and reads back as itself.
        const QCborMap stored = layout->storedSettings();
        auto copy = TXCollectionLayout::layoutForKind(c.kind);
        copy->restoreStoredSettings(stored);
        // Restoring must settle at once: if a value were stored in a form that reading would alter
        // again, the copy would differ from the original.
        EXPECT_EQ(copy->storedSettings(), stored) << value.toDiagnosticNotation().toStdString();
        // The margin is checked on its own because two layouts could agree with each other and
        // still both hold an unusable value.
        EXPECT_TRUE(std::isfinite(layout->margin()));
        EXPECT_LE(layout->margin(), 1000.0);
    }
}

// The function at the end names each instance after its case, giving names such as
// Kinds/TXCollectionLayoutSettings.ChangesRoundTripAndUndo/List instead of a running number.
INSTANTIATE_TEST_SUITE_P(Kinds, TXCollectionLayoutSettings, testing::ValuesIn(settingsCases()),
                         [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(TXCompositionLayout, RowStylesTakeOnlyKnownKeysAndTypes)
{
    // The layout stands alone here, without a collection or a drawing; row styles can be set and
    // read without either.
    TXCompositionLayout layout;
    QVariantMap record;
    record.insert(compositionrowstyle::kRowColor, QStringLiteral("#ff0000"));
    // A number is no colour, so this entry is dropped, as is the list given for the left border
    // colour further down.
    record.insert(compositionrowstyle::kTopBorderColor, 5);
    // Text is not converted to a number, even when it reads as one, so the top border gets no
    // thickness.
    record.insert(compositionrowstyle::kTopBorderThickness, QStringLiteral("3"));
    // The type is right but the value, 1073741824, is far too large. Such an entry is kept and cut
    // down to 1000 rather than dropped.
    record.insert(compositionrowstyle::kBottomBorderThickness, 1 << 30);
    record.insert(compositionrowstyle::kRowSeparator, QStringLiteral("1,5:2w:36l"));
    // Text alone is not enough for a separator: this one lacks the form of the row separator above
    // and is left out.
    record.insert(compositionrowstyle::kColumnSeparator, QStringLiteral("rm -rf"));
    // Switches take only a true boolean. The number 1 is dropped, while the value for the tall
    // column separator below is kept.
    record.insert(compositionrowstyle::kRowSeparatorWide, 1);
    record.insert(compositionrowstyle::kColumnSeparatorTall, true);
    record.insert(QStringLiteral("unknown"), QStringLiteral("kept?"));
    record.insert(compositionrowstyle::kLeftBorderColor, QVariantList{1, 2});
    layout.setStyleOfRowIndex(record, 2);

    QVariantMap expected;
    // Colours come back in one form, with the opacity written out first, so #ff0000 is stored as
    // #ffff0000.
    expected.insert(compositionrowstyle::kRowColor, QStringLiteral("#ffff0000"));
    expected.insert(compositionrowstyle::kBottomBorderThickness, 1000);
    expected.insert(compositionrowstyle::kRowSeparator, QStringLiteral("1,5:2w:36l"));
    expected.insert(compositionrowstyle::kColumnSeparatorTall, true);
    // Comparing the whole map also proves the absence of the rejected and unknown entries, not
    // just the presence of the good ones.
    EXPECT_EQ(layout.styleOfRowIndex(2), expected);
    EXPECT_EQ(layout.rowColorOfRowIndex(2), QColor(Qt::red));
    EXPECT_EQ(layout.rowBottomBorderThicknessOfRowIndex(2), 1000);

    // A record that is no dictionary clears the row, as none does.
    layout.setStyleOfRowIndex(QVariantList{record}, 2);
    EXPECT_TRUE(layout.styleOfRowIndex(2).isEmpty());
    // The row is filled again first; otherwise it would already be empty and the null value would
    // prove nothing.
    layout.setStyleOfRowIndex(record, 2);
    layout.setStyleOfRowIndex(QVariant(), 2);
    EXPECT_TRUE(layout.styleOfRowIndex(2).isEmpty());

    // The same rule holds for row styles read from a file.
    QCborMap settings;
    // Each entry pairs a row index with its record. The good entry for row 0 stands beside one
    // with a negative row and one whose row is text, and it must be read in full despite them.
    settings.insert(9, QCborArray{QCborArray{0, QCborValue::fromVariant(record)}, QCborArray{-4, QCborMap{}},
                                  QCborArray{QStringLiteral("1"), QCborMap{}}});
    layout.restoreStoredSettings(settings);
    EXPECT_EQ(layout.styleOfRowIndex(0), expected);
}

TEST(TXCollectionLayoutKinds, CodesAndNamesOfEveryKind)
{
    const auto names = TXCollectionLayout::collectionLayoutTypeDisplayNames();
    // The codes run from 1 to the maximum without a hole, so each must give a layout that reports
    // the same code. A new kind has to extend the maximum and the list of names together.
    for (int code = 1; code <= kTXMaximumCollectionLayoutKind; ++code) {
        auto layout = TXCollectionLayout::layoutForKindCode(code);
        ASSERT_TRUE(layout) << code;
        EXPECT_EQ(int(layout->layoutKind()), code);
        EXPECT_FALSE(names.value(code).isEmpty()) << code;
        // Copying goes through the base type, so this makes sure the copy is of the same kind as
        // its source.
        EXPECT_EQ(int(layout->clone()->layoutKind()), code);
    }
    // Codes just outside the range on both sides, and a negative one, give a null pointer, which
    // callers have to expect.
    EXPECT_FALSE(TXCollectionLayout::layoutForKindCode(0));
    EXPECT_FALSE(TXCollectionLayout::layoutForKindCode(kTXMaximumCollectionLayoutKind + 1));
    EXPECT_FALSE(TXCollectionLayout::layoutForKindCode(-3));
}
