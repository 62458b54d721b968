/*
 * Exercises three parts of composition layouts: row styles on the pasteboard, the lookup of cells
 * by figure, and the pen for separators. The pasteboard tests encode a record as a binary property
 * list and hand the bytes to recordFromPasteboardData(), which answers with an empty optional for
 * data it refuses. The layout test places figures one after another and then asks for their
 * columns and rows. The pen test feeds pattern strings of the kind that a row style stores under
 * kRowSeparator.
 */
#include "CollectionTestSupport.h"

#include "platform/PropertyList.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/render/TXCollectionDecorations.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace tavlocore;
using collectiontest::CollectionFixture;
using collectiontest::sized;

namespace {

namespace style = compositionrowstyle;

// Encodes the value directly and not through style::pasteboardData(), so a malformed record
// reaches the reader as the case spells it.
QByteArray binary(const QVariant& value)
{
    return platform::dataFromPropertyList(value, platform::PropertyListFormat::Binary);
}

// The record is a QVariant and not a QVariantMap, so that an array or a bare string can also stand
// at the top level of the property list.
struct RecordCase {
    const char* name;
    QVariant record;
    bool reads;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of RecordCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const RecordCase& recordCase, std::ostream* out)
{
    *out << recordCase.name;
}

class TXCompositionRowStylePasteboardTest : public ::testing::TestWithParam<RecordCase> {};

} // namespace

TEST_P(TXCompositionRowStylePasteboardTest, OnlyRecordsOfTheRowStylesShapeReadBack)
{
    const RecordCase& recordCase = GetParam();
    const std::optional<QVariantMap> read = style::recordFromPasteboardData(binary(recordCase.record));
    EXPECT_EQ(read.has_value(), recordCase.reads) << recordCase.name;
}

// An empty map reads back as an empty record, which differs from the empty optional of a refusal.
// One unknown key refuses the whole record, even beside a valid colour. Types are not converted:
// the text "3" is no thickness and the number 1 is no flag, which a property list can tell apart
// because it stores booleans and integers as different types.
INSTANTIATE_TEST_SUITE_P(
    Records, TXCompositionRowStylePasteboardTest,
    ::testing::Values(
        RecordCase{"a whole style",
                   QVariantMap{{style::kRowColor, QStringLiteral("#FFFF0000")},
                               {style::kTopBorderThickness, 3},
                               {style::kRowSeparator, QStringLiteral("1,5:2w:36l")},
                               {style::kRowSeparatorWide, true},
                               {style::kColumnSeparatorTall, false}},
                   true},
        RecordCase{"an unstyled row", QVariantMap{}, true},
        RecordCase{"an unknown key", QVariantMap{{style::kRowColor, QStringLiteral("#FF00FF00")},
                                                 {QStringLiteral("script"), QStringLiteral("x")}},
                   false},
        RecordCase{"a colour that is a number", QVariantMap{{style::kRowColor, 12}}, false},
        RecordCase{"a thickness that is text", QVariantMap{{style::kTopBorderThickness, QStringLiteral("3")}}, false},
        RecordCase{"a pattern of other characters", QVariantMap{{style::kRowSeparator, QStringLiteral("rm -rf")}},
                   false},
        RecordCase{"a flag that is a number", QVariantMap{{style::kRowSeparatorWide, 1}}, false},
        RecordCase{"an array", QVariantList{QStringLiteral("#FFFF0000")}, false},
        RecordCase{"a string", QStringLiteral("rowColor"), false}));

TEST(TXCompositionRowStylePasteboard, ARowsStyleTravelsAsABinaryPropertyList)
{
    const QVariantMap record{{style::kRowColor, QStringLiteral("#FF0000FF")}, {style::kBottomBorderThickness, 2}};
    const QByteArray data = style::pasteboardData(record);
    // A binary property list opens with these eight bytes: the magic "bplist" and the format
    // version "00".
    ASSERT_TRUE(data.startsWith("bplist00"));
    const std::optional<QVariantMap> read = style::recordFromPasteboardData(data);
    ASSERT_TRUE(read);
    // Measured against sanitized(record), so the reader has to deliver the sanitized form of what
    // was written.
    EXPECT_EQ(*read, style::sanitized(record));
}

TEST(TXCompositionRowStylePasteboard, DataBeyondSixtyFourKilobytesOrNoPropertyListReadsNothing)
{
    QVariantMap large{{style::kRowColor, QStringLiteral("#FF0000FF")}};
    // 70 * 1024 makes 71680 characters, above the 65536 bytes of 64 KB even at one byte per
    // character.
    large.insert(QStringLiteral("padding"), QString(70 * 1024, QLatin1Char('x')));
    const QByteArray oversized = binary(large);
    ASSERT_GT(oversized.size(), style::kMaximumPasteboardBytes);
    EXPECT_FALSE(style::recordFromPasteboardData(oversized));
    EXPECT_FALSE(style::recordFromPasteboardData(QByteArray("not a property list")));
    EXPECT_FALSE(style::recordFromPasteboardData(QByteArray()));
}

TEST(TXCompositionLayout, RowColumnsOfFiguresComeInTheFiguresOrderOnceEach)
{
    CollectionFixture<TXCompositionLayout> f;
    auto a = sized(50, 20);
    auto b = sized(30, 40);
    auto c = sized(60, 10);
    // The calls differ in the figure, the selection and the hint alone. The index is kTXNotFound
    // and the location infinite, so neither names a definite place.
    auto place = [&](const std::shared_ptr<TXBaseFigure>& figure, const TXFigureList& selected, int hint) {
        f.context->quietly([&] {
            f.layout->placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
                {figure}, nullptr, nullptr, nullptr, kTXNotFound, QPointF(qInf(), qInf()), selected, false, hint);
        });
    };
    place(a, {}, 0);
    // With a selected, the composition child hint puts b into a row of its own, at {1, 0}; the
    // same selection with hint 0 puts c into a's column at {0, 0}.
    place(b, {a}, kTXLayoutHintCompositionChild);
    place(c, {a}, 0);
    auto outsider = sized(10, 10);
    // Four figures give two columns: b comes first and yields {1, 0}, outsider was never placed
    // and adds nothing, c yields {0, 0}, and a repeats that column and is dropped.
    const QList<TXCellPosition> columns = f.layout->rowColumnsWithFigures({b, outsider, c, a});
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns.at(0), (TXCellPosition{1, 0}));
    EXPECT_EQ(columns.at(1), (TXCellPosition{0, 0})) << "a and c share their column";
    // Row indexes come in ascending order here, although b from row 1 is passed before a from row
    // 0.
    EXPECT_EQ(f.layout->indexesOfRowsWithFigures({b, a}), (QList<int>{0, 1}));
}

TEST(TXCollectionDecorations, TheSeparatorPenTakesItsWidthLengthAndDashesFromThePattern)
{
    double length = 300;
    // The length is passed in and out: 300 goes in and the part "36l" replaces it. Qt counts dash
    // patterns in pen widths, so the dashes 1 and 5 at width 2 become 1 / 2 = 0.5 and 5 / 2 = 2.5.
    const QPen pen = compositionSeparatorPen(QStringLiteral("1,5:2w:36l"), QColor(Qt::red), &length);
    EXPECT_EQ(pen.widthF(), 2.0);
    EXPECT_EQ(length, 36.0);
    EXPECT_EQ(pen.dashPattern(), (QList<qreal>{0.5, 2.5})) << "dashes in line widths";
    EXPECT_EQ(pen.color(), QColor(Qt::red));

    // Set again because the first call left 36 here. The next pattern has no "l" part and must
    // hand back the value it was given; its dash part "0" gives a solid line.
    length = 300;
    const QPen solid = compositionSeparatorPen(QStringLiteral("0:3w"), QColor(), &length);
    EXPECT_EQ(solid.widthF(), 3.0);
    EXPECT_EQ(length, 300.0) << "no length part leaves the length";
    EXPECT_EQ(solid.style(), Qt::SolidLine);
}
