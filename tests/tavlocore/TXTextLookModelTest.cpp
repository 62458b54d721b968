// The look of a figure's text beyond its attributes: gradient, shadow,
// number format and placeholder, each one undo step, refused in a
// read-only project, kept through a save and drawn; and the paragraph
// spacing and automatic line height setters.
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXRenderOptions.h"

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <limits>

using namespace tavlocore;

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");

// Makes a figure with bounds of 200 by 80, the default size of the image in drawn, so that its
// coordinates are pixel columns and rows. Free-form sizing goes with these fixed bounds. The
// set-up runs quietly, so a test's own step is the first one undo can find.
std::shared_ptr<TXTextFigure> textFigure(DrawingFixture& fixture, const QString& string, double size = 12)
{
    auto figure = fixture.add(TXTextFigure::create());
    fixture.context->quietly([&] {
        TXTextAttributes attributes;
        attributes.setFontFamily(kFamily);
        attributes.setFontSize(size);
        attributes.setForegroundColor(Qt::black);
        // The attributes are given as the default as well as with the string, since an empty
        // string has no characters to carry them. The placeholder test starts from such a text.
        figure->setDefaultActiveTextAttributes(attributes);
        figure->setActiveText(TXAttributedString(string, attributes));
        figure->setFreeFormSizing(true);
        figure->setBounds(QRectF(0, 0, 200, 80));
    });
    return figure;
}

// Returns null after a failed decode, for a drawing without a figure, and for a first figure of
// another type. The failure is recorded with EXPECT because the function returns a value, so
// callers must still assert the result.
std::shared_ptr<TXAssetFigure> decoded(const QByteArray& data)
{
    TXError error;
    const auto drawing = TXDrawingCodec::decodeDrawing(data, &error);
    EXPECT_TRUE(drawing) << error.localizedDescription.toStdString();
    if (!drawing || drawing->layers().empty() || drawing->layers().front()->figures().empty())
        return nullptr;
    return std::dynamic_pointer_cast<TXAssetFigure>(drawing->layers().front()->figures().front());
}

std::shared_ptr<TXAssetFigure> reopened(const DrawingFixture& fixture)
{
    return decoded(TXDrawingCodec::encodeDrawing(*fixture.drawing));
}

// A drawing file of one text figure with these fields, as another
// version, or a damaged file, would write it.
QByteArray fileWithTextFields(const QCborMap& extra)
{
    // The two basic fields go in after the extra ones. Insert replaces the value of a key already
    // present, so the caller's map cannot displace them. An empty map gives a valid record with
    // none of the text look fields.
    QCborMap fields = extra;
    fields.insert(1, QStringLiteral("TEXT"));
    fields.insert(2, QCborArray{0, 0, 100, 40});
    QCborMap layer;
    layer.insert(1, QStringLiteral("L"));
    layer.insert(5, QCborArray{QCborArray{3, fields}});
    QCborMap drawing;
    drawing.insert(5, QCborArray{layer});
    QCborMap top;
    top.insert(QStringLiteral("format"), QStringLiteral("com.quenfar.tavlo.drawing"));
    top.insert(QStringLiteral("version"), 1);
    top.insert(QStringLiteral("readerVersion"), 1);
    top.insert(QStringLiteral("drawing"), drawing);
    return QCborValue(top).toCbor();
}

// With no decimals, 0.25 is shown as 25 and a percent sign. The property list is the form in which
// a figure takes its formatter.
QVariantMap percentFormatter()
{
    TXCustomDataKey key = TXCustomDataKey::customDataKey();
    key.setNumberStyle(TXCustomDataKey::kNumberStylePercent);
    key.setMaxNumberOfDecimals(0);
    return key.propertyListRepresentation();
}

const QGradientStops kRedToDarkRed{{0.0, QColor(255, 0, 0)}, {1.0, QColor(128, 0, 0)}};

// The image starts white because tintOf and inkOf treat white as no ink. Pixels outside the image
// are lost, so a figure larger than the size given is measured in part.
QImage drawn(const TXBaseFigure& figure, const QSize& size = QSize(200, 80))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    TXFigureRenderer::drawFigure(painter, figure, TXRenderOptions());
    painter.end();
    return image;
}

// The pixels that are not white.
int inkOf(const QImage& image)
{
    // Counts pixels without weighing them: a pale edge pixel counts as much as a black one. This
    // measures the shape of what is drawn, so a change of colour hardly alters it while a blur
    // raises it.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return ink;
}

// The strongest red and blue among the ink of a column range.
struct Tint {
    // The starting values are the result for a range without ink: no tint, and a darkest grey as
    // light as white.
    int red = 0;
    int blue = 0;
    int darkest = 255;
};

// A tint is how far a channel stands above the larger of the other two, so black and grey have
// none, whatever their brightness. The colour (204, 0, 51) gives red 153 and blue 0. The column
// toX itself is left out, and it must not exceed the image width.
Tint tintOf(const QImage& image, int fromX, int toX)
{
    Tint tint;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white)
                continue;
            tint.darkest = qMin(tint.darkest, qGray(c.rgb()));
            tint.red = qMax(tint.red, c.red() - qMax(c.green(), c.blue()));
            tint.blue = qMax(tint.blue, c.blue() - qMax(c.green(), c.red()));
        }
    }
    return tint;
}

// Each setter of the text look, a value it takes, and how it reads back.
struct LookCase {
    // The values pass as QVariant so that colours, numbers, maps and gradients can go through the
    // same comparisons. The name appears in the trace of a failure.
    const char* name;
    std::function<void(TXAssetFigure&)> set;
    std::function<QVariant(const TXAssetFigure&)> read;
};

// The undo, read-only and save tests all run through this table, so a setter added here is covered
// by the three. Its value must differ from the figure's default, and must be one the setter takes
// unchanged or turns into something that survives a save.
std::vector<LookCase> lookCases()
{
    return {
        {"text gradient", [](TXAssetFigure& f) { f.setTextGradient(kRedToDarkRed); },
         [](const TXAssetFigure& f) { return QVariant::fromValue(f.textGradient()); }},
        {"text gradient angle", [](TXAssetFigure& f) { f.setTextGradientAngleInDegrees(-45); },
         [](const TXAssetFigure& f) { return QVariant(f.textGradientAngleInDegrees()); }},
        {"text shadowed", [](TXAssetFigure& f) { f.setTextShadowed(true); },
         [](const TXAssetFigure& f) { return QVariant(f.isTextShadowed()); }},
        {"text shadow colour", [](TXAssetFigure& f) { f.setTextShadowColor(QColor(0, 0, 255)); },
         [](const TXAssetFigure& f) { return QVariant(f.textShadowColor()); }},
        {"text shadow blur", [](TXAssetFigure& f) { f.setTextShadowBlur(2.7); },
         [](const TXAssetFigure& f) { return QVariant(f.textShadowBlur()); }},
        {"text shadow x offset", [](TXAssetFigure& f) { f.setTextShadowXOffset(3); },
         [](const TXAssetFigure& f) { return QVariant(f.textShadowXOffset()); }},
        {"text shadow y offset", [](TXAssetFigure& f) { f.setTextShadowYOffset(-4); },
         [](const TXAssetFigure& f) { return QVariant(f.textShadowYOffset()); }},
        {"text formatter", [](TXAssetFigure& f) { f.setTextFormatter(percentFormatter()); },
         [](const TXAssetFigure& f) { return QVariant(f.textFormatter()); }},
        {"placeholder text", [](TXAssetFigure& f) { f.setPlaceholderText(QStringLiteral("Type here")); },
         [](const TXAssetFigure& f) { return QVariant(f.placeholderText()); }},
        {"paragraph spacing", [](TXAssetFigure& f) { f.setTextParagraphSpacingBeforeAfter(6, 12); },
         [](const TXAssetFigure& f) {
             // Spacing is part of the paragraph style in the text attributes. Both sides are read
             // as one list, so undo and save must keep the pair together.
             const TXParagraphStyle p = f.activeTextAttributes().paragraphStyle();
             return QVariant(QList<QVariant>{p.paragraphSpacingBefore, p.paragraphSpacingAfter});
         }},
    };
}

} // namespace

TEST(TXTextLookModelTest, EachSetterIsOneUndoStepThatRedoes)
{
    for (const LookCase& c : lookCases()) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case starts with an empty undo history, which lets canUndo show
        // that one undo took back the whole change.
        DrawingFixture fixture;
        auto figure = textFigure(fixture, QStringLiteral("Hamburg"));
        const QVariant before = c.read(*figure);
        fixture.context->step([&] { c.set(*figure); });
        const QVariant after = c.read(*figure);
        // Were the value the default, undo and redo would have nothing to show and the checks
        // below would prove nothing. ASSERT ends the test here in that case.
        ASSERT_NE(after, before);
        ASSERT_TRUE(fixture.context->undo.canUndo());
        fixture.context->undo.undo();
        EXPECT_EQ(c.read(*figure), before);
        EXPECT_FALSE(fixture.context->undo.canUndo());
        fixture.context->undo.redo();
        EXPECT_EQ(c.read(*figure), after);
    }
}

TEST(TXTextLookModelTest, AReadOnlyProjectRefusesEverySetter)
{
    for (const LookCase& c : lookCases()) {
        SCOPED_TRACE(c.name);
        DrawingFixture fixture;
        auto figure = textFigure(fixture, QStringLiteral("Hamburg"));
        const QVariant before = c.read(*figure);
        // Switched on after the figure is made, as the set-up has to write its text first. The
        // step itself still runs; it is the setter inside that must leave the value alone.
        fixture.context->readOnly = true;
        fixture.context->step([&] { c.set(*figure); });
        EXPECT_EQ(c.read(*figure), before);
    }
}

TEST(TXTextLookModelTest, TheLookIsKeptThroughASaveAndAnOldRecordReadsWithDefaults)
{
    DrawingFixture fixture;
    auto figure = textFigure(fixture, QStringLiteral("0.25"));
    // All the looks are set on one figure, so two fields that shared a place in the record would
    // overwrite each other and fail below.
    for (const LookCase& c : lookCases())
        c.set(*figure);
    const auto copy = reopened(fixture);
    ASSERT_TRUE(copy);
    for (const LookCase& c : lookCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(*copy), c.read(*figure));
    }
    // The formatter shows this text as a percentage, but the record must hold what was typed.
    EXPECT_EQ(copy->activeText().string(), QStringLiteral("0.25"));

    // A record with none of these fields must still open. The shadow defaults are read from the
    // rare fields struct rather than written out here, so a change of default there does not break
    // this test.
    const auto old = decoded(fileWithTextFields({}));
    ASSERT_TRUE(old);
    const TXAssetFigureRareFields defaults;
    EXPECT_TRUE(old->textGradient().isEmpty());
    EXPECT_EQ(old->textGradientAngleInDegrees(), 0);
    EXPECT_FALSE(old->isTextShadowed());
    EXPECT_EQ(old->textShadowColor(), defaults.textShadowColor);
    EXPECT_EQ(old->textShadowBlur(), defaults.textShadowBlur);
    EXPECT_EQ(old->textShadowXOffset(), defaults.textShadowXOffset);
    EXPECT_EQ(old->textShadowYOffset(), defaults.textShadowYOffset);
    EXPECT_TRUE(old->textFormatter().isEmpty());
    EXPECT_TRUE(old->placeholderText().isEmpty());
}

TEST(TXTextLookModelTest, HostileValuesAreClampedOrDropped)
{
    QCborMap fields;
    fields.insert(114, QCborArray{0.0, 5, 0.5});      // a stop without its colour
    // NaN compares false with everything and can slip through a plain range check, so it has to be
    // dealt with on its own. It reads back as 0.
    fields.insert(115, std::numeric_limits<double>::quiet_NaN());
    // Numbers that are merely too large are pulled to the nearest limit, each on its own side:
    // -1e12 becomes the negative maximum and 1e12 the positive. Values of the wrong type are
    // dropped, leaving the field empty.
    fields.insert(118, 1e12);
    fields.insert(119, QCborArray{-1e12, 1e12});
    fields.insert(120, QStringLiteral("not a dictionary"));
    fields.insert(121, 42);
    const auto figure = decoded(fileWithTextFields(fields));
    // One bad field must not cost the user the drawing: the file opens and the figure is there.
    ASSERT_TRUE(figure);
    // At most the first stop is whole. The test leaves open whether a lone stop is kept, but the
    // one without a colour must not become a stop.
    EXPECT_LE(figure->textGradient().size(), 1);
    EXPECT_EQ(figure->textGradientAngleInDegrees(), 0);
    EXPECT_EQ(figure->textShadowBlur(), kTXMaximumTextShadowBlur);
    EXPECT_EQ(figure->textShadowXOffset(), -kTXMaximumTextShadowOffset);
    EXPECT_EQ(figure->textShadowYOffset(), kTXMaximumTextShadowOffset);
    EXPECT_TRUE(figure->textFormatter().isEmpty());
    EXPECT_TRUE(figure->placeholderText().isEmpty());
}

TEST(TXTextLookModelTest, AGradientPaintsTheGlyphsAndNoneGivesBackTheirColour)
{
    DrawingFixture fixture;
    auto figure = textFigure(fixture, QStringLiteral("MMMMMMMM"), 40);
    // The same figure in plain black is the base for both the colours and the amount of ink. The
    // checks on it make sure that there are enough glyph pixels to measure and that they have no
    // red of their own.
    const QImage plain = drawn(*figure);
    const Tint plainTint = tintOf(plain, 0, 200);
    ASSERT_GT(inkOf(plain), 200);
    EXPECT_LT(plainTint.darkest, 40);
    EXPECT_LT(plainTint.red, 30);

    // Red on the left to blue on the right, at 0 degrees.
    figure->setTextGradient({{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}});
    const QImage gradient = drawn(*figure);
    // The first 40 and the last 50 of 200 columns are compared, well apart, because the colours
    // mix in between. The limits are loose for the same reason: a mix of a quarter red and three
    // quarters blue is about (64, 0, 191), a blue of 127.
    const Tint left = tintOf(gradient, 0, 40);
    const Tint right = tintOf(gradient, 150, 200);
    EXPECT_GT(left.red, 150);
    EXPECT_LT(left.blue, 60);
    EXPECT_GT(right.blue, 60);
    EXPECT_LT(right.red, left.red);
    // Only the glyphs take it: the ink keeps its shape.
    EXPECT_NEAR(inkOf(gradient), inkOf(plain), inkOf(plain) / 10);

    figure->setTextGradient({});
    // The image must match pixel for pixel. The gradient only covers the text colour while it is
    // set and must not overwrite the stored one.
    EXPECT_EQ(drawn(*figure), plain);
}

TEST(TXTextLookModelTest, ATextShadowDrawsTheGlyphsAgainInItsColourAtItsOffset)
{
    DrawingFixture fixture;
    auto figure = textFigure(fixture, QStringLiteral("MMMM"), 30);
    const int plainInk = inkOf(drawn(*figure));
    // The shadow is fully described before it is switched on, so the first comparison shows that
    // the values alone draw nothing. Without blur the shadow is solid and its blue strong enough
    // to pass the limit of 150.
    figure->setTextShadowColor(QColor(0, 0, 255));
    figure->setTextShadowXOffset(6);
    figure->setTextShadowYOffset(6);
    figure->setTextShadowBlur(0);
    EXPECT_EQ(inkOf(drawn(*figure)), plainInk) << "a shadow that is off draws nothing";
    figure->setTextShadowed(true);
    const QImage shadowed = drawn(*figure);
    EXPECT_GT(inkOf(shadowed), plainInk);
    EXPECT_GT(tintOf(shadowed, 0, 200).blue, 150);
    // Blur makes the shadow paler but wider. As inkOf counts a faint pixel like a full one, the
    // count must go up.
    figure->setTextShadowBlur(5);
    EXPECT_GT(inkOf(drawn(*figure)), inkOf(shadowed)) << "a blurred shadow spreads";
}

TEST(TXTextLookModelTest, AFormatterShowsANumberFormattedAndOtherTextAsItIs)
{
    DrawingFixture fixture;
    auto figure = textFigure(fixture, QStringLiteral("0.25"));
    EXPECT_EQ(figure->displayedText().string(), QStringLiteral("0.25"));
    figure->setTextFormatter(percentFormatter());
    const QString shown = figure->displayedText().string();
    // The digits and the sign are looked for separately, as a locale may put a space between them.
    EXPECT_TRUE(shown.contains(QStringLiteral("25"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1Char('%'))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("0.25")));
    // The formatted string is a new one and must take over the attributes of the typed text, or a
    // formatted number would lose its font and colour.
    EXPECT_EQ(figure->displayedText().attributesAtIndex(0), figure->activeText().attributesAtIndex(0));
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("0.25")) << "the text itself stays";

    // Text that is no number passes through unchanged although the formatter is still set.
    fixture.context->quietly([&] { figure->setActiveText(TXAttributedString(QStringLiteral("a quarter"))); });
    EXPECT_EQ(figure->displayedText().string(), QStringLiteral("a quarter"));
}

TEST(TXTextLookModelTest, APlaceholderIsDrawnWhileTheTextIsEmptyButNeverSaved)
{
    DrawingFixture fixture;
    auto figure = textFigure(fixture, QString(), 20);
    // The empty figure is drawn first, so that whatever it draws without text can be left out of
    // the comparison below.
    const QImage empty = drawn(*figure);
    figure->setPlaceholderText(QStringLiteral("Type here"));
    const QImage placeholder = drawn(*figure);
    EXPECT_GT(inkOf(placeholder), inkOf(empty) + 20);
    // Looks only at pixels that the placeholder changed. Black text reaches a grey below 40 in the
    // gradient test, so a darkest value above 100 means dimmed. With no changed pixel this would
    // stay at 255, which is why the ink is checked first.
    int darkest = 255;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (placeholder.pixel(x, y) != empty.pixel(x, y))
                darkest = qMin(darkest, qGray(placeholder.pixel(x, y)));
    EXPECT_GT(darkest, 100) << "the placeholder is dimmed";
    EXPECT_TRUE(figure->activeText().isEmpty());

    // The placeholder is kept as a field of its own. The text must come back empty, or the prompt
    // would turn into content once the drawing is reopened.
    const auto copy = reopened(fixture);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeText().isEmpty());
    EXPECT_EQ(copy->placeholderText(), QStringLiteral("Type here"));

    fixture.context->quietly([&] { figure->setActiveText(TXAttributedString(QStringLiteral("x"))); });
    // One letter leaves less ink than the nine characters of the placeholder, so drawing both
    // would fail here.
    EXPECT_LT(inkOf(drawn(*figure)), inkOf(placeholder)) << "text in place of the placeholder";
}

TEST(TXTextLookModelTest, SpacingKeepsASideGivenMinusOneAndResetClearsTheLineHeight)
{
    DrawingFixture fixture;
    auto figure = textFigure(fixture, QStringLiteral("One\nTwo"));
    // Reads the figure anew at each call, so it gives the spacing as it is after the latest
    // setter.
    auto spacing = [&] {
        const TXParagraphStyle p = figure->activeTextAttributes().paragraphStyle();
        return std::pair(p.paragraphSpacingBefore, p.paragraphSpacingAfter);
    };
    struct Step {
        double before;
        double after;
        std::pair<double, double> expected;
    };
    // The rows build on each other, as the figure is not reset in between. After 6 and 12, the
    // pair -1 and 3 keeps the 6 and gives 6 and 3; 7 and -1 then keeps the 3. Just -1 means keep:
    // -5 is an ordinary value below the range and becomes 0. After NaN the side reads 0, never
    // NaN.
    const Step steps[] = {
        {6, 12, {6, 12}},
        {-1, 3, {6, 3}},
        {7, -1, {7, 3}},
        {-5, -1, {0, 3}},
        {std::numeric_limits<double>::quiet_NaN(), 0, {0, 0}},
    };
    for (const Step& step : steps) {
        figure->setTextParagraphSpacingBeforeAfter(step.before, step.after);
        EXPECT_EQ(spacing(), step.expected) << step.before << " " << step.after;
    }

    // Set outside a step, so that the reset is the step which undo takes back. In all four values
    // 0 stands for not set, which leaves the line height to the font.
    figure->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(18, 18, 1.2, 3);
    fixture.context->step([&] { figure->resetTextLineHeight(); });
    const TXParagraphStyle cleared = figure->activeTextAttributes().paragraphStyle();
    EXPECT_EQ(cleared.minimumLineHeight, 0);
    EXPECT_EQ(cleared.maximumLineHeight, 0);
    EXPECT_EQ(cleared.lineHeightMultiple, 0);
    EXPECT_EQ(cleared.lineSpacing, 0);
    // One undo must bring back the values cleared together, here checked by the multiple and the
    // minimum.
    fixture.context->undo.undo();
    EXPECT_EQ(figure->activeTextAttributes().paragraphStyle().lineHeightMultiple, 1.2);
    EXPECT_EQ(figure->activeTextAttributes().paragraphStyle().minimumLineHeight, 18);
}

TEST(TXTextLookModelTest, TheGradientAndShadowAreInTheStyleDictionary)
{
    DrawingFixture fixture;
    auto source = textFigure(fixture, QStringLiteral("A"));
    source->setTextGradient(kRedToDarkRed);
    source->setTextGradientAngleInDegrees(-45);
    source->setTextShadowed(true);
    source->setTextShadowBlur(5);
    auto target = textFigure(fixture, QStringLiteral("B"));
    // The target has none of these values at first, so what it shows afterwards came with the
    // style.
    fixture.context->step([&] { target->setAttributesWithStyle(source->currentStyle()); });
    EXPECT_EQ(target->textGradient(), kRedToDarkRed);
    EXPECT_EQ(target->textGradientAngleInDegrees(), -45);
    EXPECT_TRUE(target->isTextShadowed());
    EXPECT_EQ(target->textShadowBlur(), 5);
    // Applying the default style must take the look away again. A style that merely left out an
    // empty gradient or a shadow that is off would let the target keep its old ones.
    target->setAttributesWithStyle(target->defaultStyle());
    EXPECT_TRUE(target->textGradient().isEmpty());
    EXPECT_FALSE(target->isTextShadowed());
}
