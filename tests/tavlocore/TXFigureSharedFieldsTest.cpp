/*
 * Checks that a value set on one figure stays with that figure, even where equal figures or copies
 * share storage. A table of cases drives the first test: each case makes figures, sets one value
 * and reads it back as text, and the test follows that text through encoding, copying, undo and
 * redo. The second test decodes three equal notes, edits one and looks for leaks into the others.
 * Both go through the same encode and decode helper, whose result has to be checked for null
 * before use.
 */
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Encodes the drawing and decodes it again, giving a separate object tree with the same figure
// UUIDs. A failed decode is recorded with EXPECT, since ASSERT cannot be used in a function that
// returns a value. The null pointer then reaches the caller, which must stop on it.
std::shared_ptr<TXBaseDrawing> roundTrip(const std::shared_ptr<TXBaseDrawing>& drawing)
{
    TXError error;
    auto decoded = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*drawing), &error);
    EXPECT_TRUE(decoded) << error.localizedDescription.toStdString();
    return decoded;
}

// One field a figure keeps apart from its own memory: how to make the
// figure, set a value and read it back as text to compare.
struct FieldCase {
    const char* name;
    // Called twice per case, so it has to return a new figure each time, not a shared one.
    std::function<std::shared_ptr<TXBaseFigure>()> make;
    std::function<void(TXBaseFigure&)> set;
    // Returning text lets colours, numbers and strings go through the same comparisons.
    std::function<QString(const TXBaseFigure&)> read;
};

// Returns the base pointer type so that the plain function fits FieldCase::make; line() does the
// same for line figures.
std::shared_ptr<TXBaseFigure> text()
{
    return TXTextFigure::create();
}

std::shared_ptr<TXBaseFigure> line()
{
    return TXLineFigure::create();
}

// The cast is unchecked: a case may use it only if its make function yields an asset figure, as
// text() does. The asLine overloads need line() in the same way.
TXAssetFigure& asAsset(TXBaseFigure& figure)
{
    return static_cast<TXAssetFigure&>(figure);
}

const TXAssetFigure& asAsset(const TXBaseFigure& figure)
{
    return static_cast<const TXAssetFigure&>(figure);
}

TXLineFigure& asLine(TXBaseFigure& figure)
{
    return static_cast<TXLineFigure&>(figure);
}

const TXLineFigure& asLine(const TXBaseFigure& figure)
{
    return static_cast<const TXLineFigure&>(figure);
}

// Each value set here must differ from the figure's default, or the test stops at its ASSERT_NE. A
// new field needs one more row, with a make function whose figure really has the type that the
// setter and reader cast to.
std::vector<FieldCase> fieldCases()
{
    return {
        {"pen colour", text, [](TXBaseFigure& f) { f.setPenColor(QColor(10, 20, 30)); },
         [](const TXBaseFigure& f) { return f.penColor().name(); }},
        {"shadow offset", line, [](TXBaseFigure& f) { f.setShadowYOffset(7); },
         [](const TXBaseFigure& f) { return QString::number(f.shadowYOffset()); }},
        {"flag size", text, [](TXBaseFigure& f) { f.setFlagSize(20); },
         [](const TXBaseFigure& f) { return QString::number(f.flagSize()); }},
        {"external margin", line, [](TXBaseFigure& f) { f.setExternalMargin(12); },
         [](const TXBaseFigure& f) { return QString::number(f.externalMargin()); }},
        {"style key", text,
         [](TXBaseFigure& f) { f.setKeyForSpecificStyleDisplayableKey(QStringLiteral("Note"), QStringLiteral("A Note")); },
         [](const TXBaseFigure& f) {
             // Joins both strings, here to "Note/A Note", so that losing either one changes the
             // result.
             return f.assignedKeyForSpecificStyle() + QLatin1Char('/') + f.assignedDisplayableKeyForSpecificStyle();
         }},
        {"shape", text, [](TXBaseFigure& f) { static_cast<TXBaseShape&>(f).setShapeShifterName(QStringLiteral("Oval")); },
         [](const TXBaseFigure& f) { return static_cast<const TXBaseShape&>(f).shapeShifterName(); }},
        {"internal margin", text, [](TXBaseFigure& f) { asAsset(f).setInternalMargin(9); },
         [](const TXBaseFigure& f) { return QString::number(asAsset(f).internalMargin()); }},
        {"minimum height", text, [](TXBaseFigure& f) { asAsset(f).setMinHeight(33); },
         [](const TXBaseFigure& f) { return QString::number(asAsset(f).minHeight()); }},
        {"vertical alignment", text, [](TXBaseFigure& f) { asAsset(f).setTextVerticalAlignment(2); },
         [](const TXBaseFigure& f) { return QString::number(asAsset(f).textVerticalAlignment()); }},
        {"display page", text, [](TXBaseFigure& f) { asAsset(f).setDisplayPage(4); },
         [](const TXBaseFigure& f) { return QString::number(asAsset(f).displayPage()); }},
        {"secondary asset", text, [](TXBaseFigure& f) { asAsset(f).setSecondaryAssetUUID(QStringLiteral("S-1")); },
         [](const TXBaseFigure& f) { return asAsset(f).secondaryAssetUUID(); }},
        {"line type", line, [](TXBaseFigure& f) { asLine(f).setLineType(kTXLineTypeCurved); },
         [](const TXBaseFigure& f) { return QString::number(asLine(f).lineType()); }},
        {"head decoration", line,
         [](TXBaseFigure& f) { asLine(f).setHeadDecoration(QStringLiteral("TXWingedLineDecoration")); },
         [](const TXBaseFigure& f) { return asLine(f).headDecoration(); }},
        {"decoration scale", line, [](TXBaseFigure& f) { asLine(f).setDecorationScale(2.5); },
         [](const TXBaseFigure& f) { return QString::number(asLine(f).decorationScale()); }},
    };
}

} // namespace

TEST(TXFigureSharedFieldsTest, EveryFieldSurvivesSavingCopyingAndUndo)
{
    for (const FieldCase& field : fieldCases()) {
        SCOPED_TRACE(field.name);
        DrawingFixture fixture;
        const auto drawing = fixture.drawing;
        // Stays untouched beside the changed figure of the same kind. It supplies the default
        // value and shows whether the setter, the codec or a copy touches more than one figure.
        const auto plain = fixture.add(field.make());
        const auto changed = fixture.add(field.make());
        const QString defaultValue = field.read(*plain);
        // The setter gets a step of its own, so the single undo() further down takes back this
        // value and leaves the figure in place.
        fixture.context->step([&] { field.set(*changed); });
        const QString value = field.read(*changed);
        // Without a real change every later comparison would hold trivially. ASSERT leaves the
        // whole test, so the remaining fields are not tried after a failure here.
        ASSERT_NE(value, defaultValue);
        EXPECT_EQ(field.read(*plain), defaultValue) << "the other figure keeps the default";

        const auto decoded = roundTrip(drawing);
        ASSERT_TRUE(decoded);
        // The decoded figures are new objects, so they are looked up by the UUID they kept through
        // encoding.
        EXPECT_EQ(field.read(*decoded->findFigureWithUUID(changed->uuid())), value);
        EXPECT_EQ(field.read(*decoded->findFigureWithUUID(plain->uuid())), defaultValue);
        EXPECT_EQ(field.read(*changed->copy()), value);
        EXPECT_EQ(field.read(*plain->copy()), defaultValue);

        // Undo and redo act on the original figure, not on the decoded one or the copy, so the
        // same pointer is read again.
        fixture.context->undo.undo();
        EXPECT_EQ(field.read(*changed), defaultValue);
        fixture.context->undo.redo();
        EXPECT_EQ(field.read(*changed), value);
    }
}

// Covers two ways of sharing: between figures decoded from equal data, and between a figure and
// its copy. In both, a write has to separate the edited figure first.
TEST(TXFigureSharedFieldsTest, AnEditOfOneOfEqualFiguresStaysWithIt)
{
    // Decoded equal figures share their look; copies share it with their original.
    DrawingFixture fixture;
    for (int index = 0; index < 3; ++index) {
        auto note = TXTextFigure::create();
        note->setPenColor(QColor(200, 0, 0));
        note->setInternalMargin(6);
        note->setActiveText(TXAttributedString(QStringLiteral("Same")));
        fixture.add(note);
    }
    // The edits are made on the decoded figures, because the sharing under test arises in
    // decoding.
    const auto decoded = roundTrip(fixture.drawing);
    ASSERT_TRUE(decoded);
    const TXFigureList figures = decoded->topLayer()->figures();
    ASSERT_EQ(figures.size(), 3u);
    auto& first = static_cast<TXTextFigure&>(*figures[0]);
    first.setPenColor(QColor(0, 0, 200));
    first.setInternalMargin(11);
    // Works on a local string and hands it back with setActiveText. Clearing and then bolding the
    // first two characters, "Sa" of "Same", splits the text into differently styled parts, so a
    // leak would show in the others as a second run or a bold first run.
    TXAttributedString edited = first.activeText();
    edited.setAttributesInRange(TXTextAttributes(), TXTextRange{0, 2});
    TXTextAttributes bold;
    bold.setBold(true);
    edited.addAttributesInRange(bold, TXTextRange{0, 2});
    first.setActiveText(edited);
    for (size_t index = 1; index < figures.size(); ++index) {
        const auto& other = static_cast<const TXTextFigure&>(*figures[index]);
        EXPECT_EQ(other.penColor(), QColor(200, 0, 0));
        EXPECT_EQ(other.internalMargin(), 6);
        EXPECT_EQ(other.activeText().runs().size(), 1);
        EXPECT_FALSE(other.activeText().runs().front().attributes.isBold());
    }

    // Copies the second figure, which was not edited and is still red, so a green original could
    // come only from the write to the copy.
    const auto copy = std::static_pointer_cast<TXTextFigure>(figures[1]->copy());
    copy->setPenColor(QColor(0, 200, 0));
    EXPECT_EQ(figures[1]->penColor(), QColor(200, 0, 0)) << "a copy's edit leaves its original alone";
}
