// The face, kern and capitalisation of a figure's text: looked up among the
// installed faces, kept through a save and reopen, in style records, and
// drawn by the text layout.
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/render/TXTextLayoutCache.h"
#include "tavlocore/styles/TXTextStylePropertyList.h"
#include "tavlocore/text/TXFontFaces.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

using namespace tavlocore;

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");
// This is the PostScript name, by which a face is looked up and set. The text attributes keep the
// family and the style name, ExtraLight, instead.
const QString kExtraLight = QStringLiteral("DejaVuSans-ExtraLight");

// The tests' fonts hold the family's Book and Bold; its ExtraLight face
// comes from fonts-dejavu-extra (scripts/install-deps), added to this
// process's fonts only.
class TXTextFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest skips the test body when an assertion fails here but still runs TearDown.
        // m_font is then -1, an id for which removeApplicationFont just returns false.
        const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf");
        ASSERT_TRUE(QFile::exists(path)) << "scripts/install-deps installs fonts-dejavu-extra";
        m_font = QFontDatabase::addApplicationFont(path);
        ASSERT_GE(m_font, 0);
    }
    void TearDown() override { QFontDatabase::removeApplicationFont(m_font); }

private:
    int m_font = -1;
};

// The text is set quietly so that it leaves no undo step. The tests rely on this when they expect
// canUndo to be false after taking back their one step.
std::shared_ptr<TXTextFigure> textFigure(DrawingFixture& fixture, const QString& string = QStringLiteral("Hamburg"))
{
    auto figure = fixture.add(TXTextFigure::create());
    fixture.context->quietly([&] {
        TXTextAttributes attributes;
        attributes.setFontFamily(kFamily);
        attributes.setFontSize(24);
        figure->setActiveText(TXAttributedString(string, attributes));
    });
    return figure;
}

// Saves and reopens in memory and hands back the first figure of the first layer, so the fixture
// should hold just the figure under test. A failed decode is recorded with EXPECT, since ASSERT
// cannot be used in a function that returns a value; callers must check for null.
std::shared_ptr<TXAssetFigure> reopened(const DrawingFixture& fixture)
{
    TXError error;
    const auto drawing = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*fixture.drawing), &error);
    EXPECT_TRUE(drawing) << error.localizedDescription.toStdString();
    if (!drawing || drawing->layers().empty() || drawing->layers().front()->figures().empty())
        return nullptr;
    return std::dynamic_pointer_cast<TXAssetFigure>(drawing->layers().front()->figures().front());
}

// How much ink the text leaves: a lighter face leaves less.
int inkOf(const TXAttributedString& text)
{
    // The width of 1000 keeps the short test strings on one line. The image gets two pixels of
    // margin on each side for glyphs that reach past the measured size.
    const TXLaidOutText laidOut(text, {}, 1000);
    QImage image(laidOut.size().toSize() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        laidOut.draw(painter, QPointF(2, 2));
    }
    // Sums darkness rather than counting pixels: white adds 0, black 255 and an edge pixel of grey
    // 200 adds 55. Thin strokes drawn mostly as grey edges therefore weigh less than full ones.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

} // namespace

TEST_F(TXTextFaceTest, AFamilyListsItsFacesWithTheirPostScriptNamesLightestFirst)
{
    // The whole list is compared, so a further installed face of this family, such as an oblique,
    // would show up as a difference.
    const QList<TXFontFace> faces = fontFacesOfFamily(kFamily);
    QStringList names;
    for (const TXFontFace& face : faces)
        names.append(face.postScriptName + QLatin1Char('/') + face.styleName + QLatin1Char('/')
                     + QString::number(face.weight));
    EXPECT_EQ(names, (QStringList{QStringLiteral("DejaVuSans-ExtraLight/ExtraLight/200"),
                                  QStringLiteral("DejaVuSans/Book/400"), QStringLiteral("DejaVuSans-Bold/Bold/700")}));
    for (const TXFontFace& face : faces)
        EXPECT_EQ(face.family, kFamily);
    // An unknown family gives an empty list, not the faces of a substitute such as Qt picks when
    // it draws.
    EXPECT_TRUE(fontFacesOfFamily(QStringLiteral("No Such Family Anywhere")).isEmpty());

    const std::optional<TXFontFace> light = fontFaceWithPostScriptName(kExtraLight);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->styleName, QStringLiteral("ExtraLight"));
    EXPECT_FALSE(light->italic);
    EXPECT_FALSE(fontFaceWithPostScriptName(QStringLiteral("NoSuchFace-Regular")));
}

TEST_F(TXTextFaceTest, AFaceIsOneStepSurvivesSaveAndReopenAndIsDrawn)
{
    DrawingFixture fixture;
    const auto figure = textFigure(fixture);
    // Measured before the face changes, as the base for the comparison of ink below.
    const int bookInk = inkOf(figure->activeText());

    fixture.context->step([&] { figure->setTextFontFace(kExtraLight); });
    const TXTextAttributes set = figure->activeTextAttributes();
    EXPECT_EQ(set.fontStyleName(), QStringLiteral("ExtraLight"));
    EXPECT_EQ(set.fontFamily(), kFamily);
    EXPECT_EQ(set.fontWeight(), 200);
    // QFontInfo reports the font that was really matched, while QFont would only repeat what was
    // asked for. This catches a face that is stored but not found when drawing.
    EXPECT_EQ(QFontInfo(fontForTextAttributes(set)).styleName(), QStringLiteral("ExtraLight"));
    EXPECT_LT(inkOf(figure->activeText()), bookInk * 3 / 4) << "the light face is drawn";

    const auto copy = reopened(fixture);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->activeTextAttributes().fontStyleName(), QStringLiteral("ExtraLight"));
    EXPECT_EQ(copy->activeText(), figure->activeText());

    fixture.context->undo.undo();
    // The figure's first text named no style, so the undo must remove the attribute and not leave
    // an empty one.
    EXPECT_FALSE(figure->activeTextAttributes().has(TXTextAttributeKey::FontStyleName)) << "one undo step";

    // The step above is already undone, so a step recorded for the unknown face would be the only
    // one that canUndo could find.
    fixture.context->step([&] { figure->setTextFontFace(QStringLiteral("NoSuchFace-Regular")); });
    EXPECT_FALSE(fixture.context->undo.canUndo()) << "an unknown face changes nothing";
}

TEST_F(TXTextFaceTest, BoldAfterALightFaceShowsTheBoldFace)
{
    DrawingFixture fixture;
    const auto figure = textFigure(fixture);
    fixture.context->step([&] { figure->setTextFontFace(kExtraLight); });
    fixture.context->step([&] { figure->setTextBold(true); });
    const TXTextAttributes bold = figure->activeTextAttributes();
    // Qt ignores the weight of a font that has a style name. Were ExtraLight left in the
    // attributes, the text would be marked bold and still be drawn light, so setting bold has to
    // drop the name.
    EXPECT_FALSE(bold.has(TXTextAttributeKey::FontStyleName));
    EXPECT_EQ(QFontInfo(fontForTextAttributes(bold)).styleName(), QStringLiteral("Bold"));
}

TEST_F(TXTextFaceTest, KernAndCapitalisationRoundTripAndWidenTheText)
{
    DrawingFixture fixture;
    const auto figure = textFigure(fixture, QStringLiteral("hamburg"));
    // The width without kern or capitals, against which both are measured below.
    const double plainWidth = TXLaidOutText(figure->activeText(), {}, 1000).size().width();

    fixture.context->step([&] { figure->setTextKern(3); });
    EXPECT_EQ(figure->activeTextAttributes().kern(), 3);
    const double kernedWidth = TXLaidOutText(figure->activeText(), {}, 1000).size().width();
    // Seven letters have six gaps. Three points in each make 18, less one for rounding, so the
    // text must grow by more than 17 whether or not the kern after the last letter counts.
    EXPECT_GT(kernedWidth, plainWidth + 6 * 3 - 1) << "three points after each letter";

    // No value removes the attribute, which is not the same as a kern of 0. It is a step like any
    // other, and undo brings the 3 back.
    fixture.context->step([&] { figure->setTextKern(std::nullopt); });
    EXPECT_FALSE(figure->activeTextAttributes().has(TXTextAttributeKey::Kern));
    fixture.context->undo.undo();
    EXPECT_EQ(figure->activeTextAttributes().kern(), 3);
    fixture.context->step([&] { figure->setTextKern(1.5); });

    fixture.context->step([&] { figure->setTextCapitalization(int(QFont::AllUppercase)); });
    EXPECT_EQ(figure->textCapitalization(), 1);
    // 9 is beyond QFont's capitalisations. The value is refused and the 1 set before stays; it
    // does not fall back to mixed case.
    fixture.context->step([&] { figure->setTextCapitalization(9); });
    EXPECT_EQ(figure->textCapitalization(), 1) << "no such capitalisation";
    TXAttributedString capitals = figure->activeText();
    // The kern is taken out of this copy so that the extra width comes from the capitals alone:
    // 1.5 after each of seven letters is 10.5, enough to pass the limit of 10 by itself. The
    // figure keeps its kern for the save below.
    capitals.removeAttributeInRange(TXTextAttributeKey::Kern, TXTextRange{0, capitals.length()});
    EXPECT_GT(TXLaidOutText(capitals, {}, 1000).size().width(), plainWidth + 10) << "capitals are wider";

    const auto copy = reopened(fixture);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->activeTextAttributes().kern(), 1.5);
    EXPECT_EQ(copy->textCapitalization(), 1);

    // The figure's style carries them to the next figure given it.
    DrawingFixture other;
    // This figure sits in a drawing of its own, so the style is the one way the values can reach
    // it.
    const auto styled = textFigure(other);
    other.context->step([&] { styled->setAttributesWithStyle(figure->currentStyle()); });
    EXPECT_EQ(styled->activeTextAttributes().kern(), 1.5);
    EXPECT_EQ(styled->textCapitalization(), 1);
}

TEST_F(TXTextFaceTest, ACharacterStyleRecordKeepsFaceKernAndCapitalisation)
{
    TXTextAttributes attributes;
    attributes.setFontStyleName(QStringLiteral("ExtraLight"));
    // A negative kern, which draws letters together, is a proper value and must not be taken for a
    // missing one.
    attributes.setKern(-0.5);
    attributes.setCapitalization(int(QFont::SmallCaps));
    const QVariantMap record = propertyListForTextStyleAttributes(attributes);
    EXPECT_EQ(record.value(QStringLiteral("fontStyleName")).toString(), QStringLiteral("ExtraLight"));
    EXPECT_EQ(textStyleAttributesFromPropertyList(record), attributes);

    // What a damaged record holds is left out, not taken in.
    const QVariantMap hostile = {{QStringLiteral("kern"), QStringLiteral("wide")},
                                 {QStringLiteral("capitalization"), 77},
                                 {QStringLiteral("fontStyleName"), QString(5000, u'x')}};
    // The kern is not a number, 77 is no capitalisation and the style name is 5000 characters
    // long. An empty result means that a refused entry leaves no attribute at all, not one with a
    // default value.
    EXPECT_TRUE(textStyleAttributesFromPropertyList(hostile).isEmpty());
}
