/*
 * Exercises the background, presentation and growth settings of a drawing through its setters,
 * undo, the file codec, styles, masters, page sizing and rendering. A table of set and isSet pairs
 * drives the tests that must hold for every property; each pair uses a value that a fresh drawing
 * lacks, so isSet also tells whether a default is back. Changes that should be undoable run inside
 * the context's step(), while mere preparation may run inside quietly(). The tests of sizes also
 * write shared user defaults, which decide between a page, a saved size and the screen.
 */
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/drawing/TXDrawingCodecKeys.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/styles/TXStyleDictionary.h"
#include "support/KeptDefaults.h"

#include "platform/PrintInfo.h"
#include "platform/UserDefaults.h"

#include <QCborMap>
#include <QCborValue>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

using namespace tavlocore;

namespace {

// The colour depends on the position, so a picture that was mirrored, cropped or scaled no longer
// compares equal. At the default size no value wraps: red runs from 0 to 200 and green from 0 to
// 180. Larger pictures repeat the pattern, every 32 pixels across and every 64 down.
QImage sampleImage(int width = 6, int height = 4)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(40 * x % 256, 60 * y % 256, 200));
    return image;
}

// QImage's own comparison fails when the pixel formats differ, and a picture that has been encoded
// and decoded may come back in another format. Converting both first compares just the pixels. Two
// null images count as equal.
bool samePixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// One property of the background, presentation or growth: how to set it to
// a value no new idea space has, and whether it holds that value.
struct PropertyCase {
    const char* name;
    std::function<void(TXBaseDrawing&)> set;
    std::function<bool(const TXBaseDrawing&)> isSet;
};

// A new property belongs in this table, with a value that differs from its default: the tests
// first assert that isSet is false and expect it to be false again after an undo. Fractions such
// as 0.25 and -0.5 are exact in binary, so they can be compared with ==. The gradient stops are
// captured by value because the lambdas outlive this function.
std::vector<PropertyCase> propertyCases()
{
    const QGradientStops stops{{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}};
    return {
        {"fill colour", [](TXBaseDrawing& d) { d.setFillColor(QColor(10, 20, 30)); },
         [](const TXBaseDrawing& d) { return d.fillColor() == QColor(10, 20, 30); }},
        {"no fill", [](TXBaseDrawing& d) { d.setFillColor(QColor()); },
         [](const TXBaseDrawing& d) { return !d.fillColor().isValid(); }},
        {"fill style", [](TXBaseDrawing& d) { d.setBackgroundFillStyle(kTXBackgroundFillRadialGradient); },
         [](const TXBaseDrawing& d) { return d.backgroundFillStyle() == kTXBackgroundFillRadialGradient; }},
        {"gradient", [stops](TXBaseDrawing& d) { d.setFillGradient(stops); },
         [stops](const TXBaseDrawing& d) { return d.fillGradient() == stops; }},
        {"angle", [](TXBaseDrawing& d) { d.setGradientAngleInDegrees(-90); },
         [](const TXBaseDrawing& d) { return d.gradientAngleInDegrees() == -90.0f; }},
        {"centre", [](TXBaseDrawing& d) { d.setGradientRelativeCenterPosition(QPointF(0.25, -0.5)); },
         [](const TXBaseDrawing& d) { return d.gradientRelativeCenterPosition() == QPointF(0.25, -0.5); }},
        {"page-break colour", [](TXBaseDrawing& d) { d.setPageBreakColor(QColor(200, 0, 0)); },
         [](const TXBaseDrawing& d) { return d.pageBreakColor() == QColor(200, 0, 0); }},
        {"picture", [](TXBaseDrawing& d) { d.setBackgroundImage(sampleImage()); },
         [](const TXBaseDrawing& d) { return samePixels(d.backgroundImage(), sampleImage()); }},
        {"technique", [](TXBaseDrawing& d) { d.setBackgroundImageTechnique(kTXBackgroundImageFill); },
         [](const TXBaseDrawing& d) { return d.backgroundImageTechnique() == kTXBackgroundImageFill; }},
        {"opacity", [](TXBaseDrawing& d) { d.setBackgroundImageOpacity(0.25f); },
         [](const TXBaseDrawing& d) { return d.backgroundImageOpacity() == 0.25f; }},
        {"grow vertically", [](TXBaseDrawing& d) { d.setAutoGrowVertically(0); },
         [](const TXBaseDrawing& d) { return d.autoGrowVertically() == 0; }},
        {"grow horizontally", [](TXBaseDrawing& d) { d.setAutoGrowHorizontally(0); },
         [](const TXBaseDrawing& d) { return d.autoGrowHorizontally() == 0; }},
        {"orientation", [](TXBaseDrawing& d) { d.setOrientation(1); },
         [](const TXBaseDrawing& d) { return d.orientation() == 1; }},
        {"transition", [](TXBaseDrawing& d) { d.setTransitionTypeSpecifier(kTXTransitionTypeAnimated, "push"); },
         [](const TXBaseDrawing& d) {
             // One setter writes both halves of the pair, so both must match for the property to
             // count as set.
             return d.transitionType() == kTXTransitionTypeAnimated && d.transitionSpecifier() == "push";
         }},
    };
}

TEST(TXBaseDrawingBackground, EachSetterIsOneUndoStepAndIsRefusedInAReadOnlyProject)
{
    for (const PropertyCase& property : propertyCases()) {
        // A new fixture for every property keeps its undo stack, change list and notification
        // count free of the previous one.
        DrawingFixture fixture;
        int changes = 0;
        fixture.drawing->notificationCenter()->addObserver(
            &changes, kTXDrawingChanged, fixture.drawing.get(), [&](const platform::Notification& notification) {
                ++changes;
                // The notification has to say that no figure changed, so that observers can tell a
                // background change from one that touches figures.
                EXPECT_TRUE(notification.userInfo.value(kTXDrawingChangedFiguresUnchangedKey).toBool())
                    << property.name;
            });
        // Guards the table itself: a value equal to the default would make the checks after the
        // undo meaningless.
        ASSERT_FALSE(property.isSet(*fixture.drawing)) << property.name;
        fixture.context->step([&] { property.set(*fixture.drawing); });
        EXPECT_TRUE(property.isSet(*fixture.drawing)) << property.name;
        // Checked before undo and redo, whose own notifications would otherwise be counted too.
        EXPECT_EQ(changes, 1) << property.name;
        // The whole list is compared, so a second entry for the same change would fail as well as
        // a missing one.
        EXPECT_EQ(fixture.context->changes, QStringList{"DRAWING-ASSET"}) << property.name;
        fixture.context->undo.undo();
        EXPECT_FALSE(property.isSet(*fixture.drawing)) << property.name;
        fixture.context->undo.redo();
        EXPECT_TRUE(property.isSet(*fixture.drawing)) << property.name;
        // The counter is declared after the fixture and so is destroyed before it. Without this
        // call the drawing would still hold a callback that writes to a variable that is gone.
        fixture.drawing->notificationCenter()->removeObserver(&changes);

        DrawingFixture locked;
        locked.context->readOnly = true;
        // Called without step(): in a read-only project the setter itself must leave the value
        // alone and record nothing to undo.
        property.set(*locked.drawing);
        EXPECT_FALSE(property.isSet(*locked.drawing)) << property.name << " in a read-only project";
        EXPECT_FALSE(locked.context->undo.canUndo()) << property.name;
    }
}

// Two rules apply. Continuous values are brought into range: opacity into 0..1, each coordinate of
// the centre into -1..1, and the angle by whole turns, so 450 becomes 450 - 360 = 90. Unknown
// choices of technique, fill style, orientation or transition type are refused, and the value from
// before stays.
TEST(TXBaseDrawingBackground, SettersKeepTheirValuesInRange)
{
    DrawingFixture fixture;
    TXBaseDrawing& drawing = *fixture.drawing;
    drawing.setBackgroundImageOpacity(3);
    EXPECT_EQ(drawing.backgroundImageOpacity(), 1.0f);
    drawing.setBackgroundImageOpacity(-1);
    EXPECT_EQ(drawing.backgroundImageOpacity(), 0.0f);
    drawing.setGradientRelativeCenterPosition(QPointF(5, -5));
    EXPECT_EQ(drawing.gradientRelativeCenterPosition(), QPointF(1, -1));
    drawing.setGradientAngleInDegrees(450);
    EXPECT_EQ(drawing.gradientAngleInDegrees(), 90.0f);
    for (const int refused : {-1, 4}) {
        drawing.setBackgroundImageTechnique(refused);
        // Tile is what a fresh drawing has, so finding it here shows that the refused number
        // changed nothing.
        EXPECT_EQ(drawing.backgroundImageTechnique(), kTXBackgroundImageTile);
    }
    drawing.setBackgroundFillStyle(7);
    EXPECT_EQ(drawing.backgroundFillStyle(), kTXBackgroundFillSolid);
    drawing.setOrientation(2);
    // -1 stands for no orientation of its own, the state a drawing starts in.
    EXPECT_EQ(drawing.orientation(), -1);
    // A type no version wrote, with a name none knew, stays unknown.
    drawing.setTransitionTypeSpecifier(9, "swirl");
    EXPECT_EQ(drawing.transitionType(), kTXTransitionTypeDefault);
}

// The stored form is a type with a bare specifier in lower camel case. "kCATransitionMoveIn" loses
// its prefix and becomes "moveIn"; type 2 with "Reveal" becomes type 4 with "reveal". Types 0 and
// -1 drop whatever specifier came with them, and type 4 without a specifier falls back to 0, since
// there is nothing to animate.
TEST(TXBaseDrawingBackground, TransitionPairsAreStoredInTheirCurrentForm)
{
    const struct {
        qint32 type;
        QString specifier;
        qint32 storedType;
        QString storedSpecifier;
    } cases[] = {
        {4, "fade", 4, "fade"},
        {4, "kCATransitionMoveIn", 4, "moveIn"},
        {2, "Reveal", 4, "reveal"},
        {0, "push", 0, ""},
        {-1, "push", -1, ""},
        {4, "", 0, ""},
    };
    for (const auto& each : cases) {
        DrawingFixture fixture;
        fixture.drawing->setTransitionTypeSpecifier(each.type, each.specifier);
        EXPECT_EQ(fixture.drawing->transitionType(), each.storedType) << each.specifier.toStdString();
        EXPECT_EQ(fixture.drawing->transitionSpecifier(), each.storedSpecifier) << each.specifier.toStdString();
    }
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed load
// therefore returns null after logging the codec's message, and callers must check the result
// before using it.
std::shared_ptr<TXBaseDrawing> decoded(const QByteArray& data)
{
    TXError error;
    auto drawing = TXDrawingCodec::decodeDrawing(data, &error);
    EXPECT_TRUE(drawing) << error.localizedDescription.toStdString();
    return drawing;
}

TEST(TXBaseDrawingBackground, EveryPropertyIsSavedAndLoaded)
{
    for (const PropertyCase& property : propertyCases()) {
        DrawingFixture fixture;
        property.set(*fixture.drawing);
        const QByteArray data = TXDrawingCodec::encodeDrawing(*fixture.drawing);
        const auto loaded = decoded(data);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(property.isSet(*loaded)) << property.name;
        // Byte equality asks more than equal properties: it also fails if the order of fields
        // changes, a default is written out, or the picture is encoded differently the second
        // time.
        EXPECT_EQ(TXDrawingCodec::encodeDrawing(*loaded), data) << property.name << " is written back the same";
    }
}

// Accepts the document with or without a CBOR tag around it. A missing or wrongly typed entry
// gives an empty map rather than an error, so a caller that looks for absent fields has to check
// first that the map is not empty.
QCborMap drawingMapOf(const QByteArray& data)
{
    const QCborValue top = QCborValue::fromCbor(data);
    const QCborMap document = (top.isTag() ? top.taggedValue() : top).toMap();
    return document.value(QLatin1String(drawingcodec::kHeaderDrawing)).toMap();
}

// The counterpart of drawingMapOf(): swaps in an altered drawing map and leaves the other entries
// of the document alone. The result carries the CBOR signature tag even if the input had none.
QByteArray withDrawingMap(const QByteArray& data, const QCborMap& drawingMap)
{
    const QCborValue top = QCborValue::fromCbor(data);
    QCborMap document = (top.isTag() ? top.taggedValue() : top).toMap();
    document.insert(QLatin1String(drawingcodec::kHeaderDrawing), drawingMap);
    return QCborValue(QCborKnownTags::Signature, document).toCbor();
}

TEST(TXBaseDrawingBackground, AFileWithoutTheFieldsLoadsWithTheDefaults)
{
    const auto fresh = TXBaseDrawing::createWithDefaultLayer();
    const QByteArray data = TXDrawingCodec::encodeDrawing(*fresh);
    const QCborMap fields = drawingMapOf(data);
    // Without this, a map that could not be found would pass the loop below, as an empty map
    // contains no field either.
    ASSERT_FALSE(fields.isEmpty());
    // Relies on the keys from kNoFill to kTransitionSpecifier being consecutive integers; a key
    // added between them is covered without a change here.
    for (int key = drawingcodec::drawing::kNoFill; key <= drawingcodec::drawing::kTransitionSpecifier; ++key)
        EXPECT_FALSE(fields.contains(key)) << "a new idea space writes no field " << key;

    const auto loaded = decoded(data);
    ASSERT_TRUE(loaded);
    for (const PropertyCase& property : propertyCases())
        EXPECT_FALSE(property.isSet(*loaded)) << property.name;
    // isSet being false shows just that a property lacks the table's value; these lines pin down
    // the defaults themselves.
    EXPECT_EQ(loaded->fillColor(), QColor(255, 255, 255));
    EXPECT_EQ(loaded->backgroundImageTechnique(), kTXBackgroundImageTile);
    EXPECT_EQ(loaded->backgroundImageOpacity(), 1.0f);
    EXPECT_EQ(loaded->orientation(), -1);
    EXPECT_EQ(loaded->transitionType(), kTXTransitionTypeDefault);
    EXPECT_EQ(loaded->pageBreakColor(), kTXDefaultPageBreakColor);
}

TEST(TXBaseDrawingBackground, AnOlderTransitionPairAndADamagedPictureLoadSoundly)
{
    const auto fresh = TXBaseDrawing::createWithDefaultLayer();
    const QByteArray data = TXDrawingCodec::encodeDrawing(*fresh);
    QCborMap fields = drawingMapOf(data);
    // Written straight into the map because the setter would already have turned the pair into its
    // current form. Here the decoder has to do that: type 2 with the prefixed name loads as an
    // animated "push".
    fields.insert(drawingcodec::drawing::kTransitionType, 2);
    fields.insert(drawingcodec::drawing::kTransitionSpecifier, QStringLiteral("kCATransitionPush"));
    // Starts like a PNG but holds no picture. The load must still succeed and leave the drawing
    // without a picture.
    fields.insert(drawingcodec::drawing::kBackgroundImage, QByteArray("\x89PNG not really", 15));
    const auto loaded = decoded(withDrawingMap(data, fields));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->transitionType(), kTXTransitionTypeAnimated);
    EXPECT_EQ(loaded->transitionSpecifier(), QStringLiteral("push"));
    EXPECT_TRUE(loaded->backgroundImage().isNull());
}

// Gives each of the nine background properties a value other than its default, the fill being
// switched off by an invalid colour. Growth, orientation and transition are left out. A new
// background property has to be added both here and in expectSameLook(), or the style and master
// tests will not notice that it is lost.
void setLook(TXBaseDrawing& drawing)
{
    drawing.setBackgroundFillStyle(kTXBackgroundFillLinearGradient);
    drawing.setFillColor(QColor());
    drawing.setFillGradient({{0.0, QColor(255, 255, 0)}, {1.0, QColor(0, 128, 0)}});
    drawing.setGradientAngleInDegrees(-45);
    drawing.setGradientRelativeCenterPosition(QPointF(-0.5, 0.5));
    drawing.setPageBreakColor(QColor(0, 200, 0));
    drawing.setBackgroundImage(sampleImage(300, 280));
    drawing.setBackgroundImageTechnique(kTXBackgroundImageFit);
    drawing.setBackgroundImageOpacity(0.5f);
}

void expectSameLook(const TXBaseDrawing& a, const TXBaseDrawing& b)
{
    EXPECT_EQ(a.backgroundFillStyle(), b.backgroundFillStyle());
    // Compares whether there is a fill, not which colour it has; setLook() uses no fill, so
    // validity is the part that matters here.
    EXPECT_EQ(a.fillColor().isValid(), b.fillColor().isValid());
    EXPECT_EQ(a.fillGradient(), b.fillGradient());
    EXPECT_EQ(a.gradientAngleInDegrees(), b.gradientAngleInDegrees());
    EXPECT_EQ(a.gradientRelativeCenterPosition(), b.gradientRelativeCenterPosition());
    EXPECT_EQ(a.pageBreakColor(), b.pageBreakColor());
    EXPECT_TRUE(samePixels(a.backgroundImage(), b.backgroundImage()));
    EXPECT_EQ(a.backgroundImageTechnique(), b.backgroundImageTechnique());
    EXPECT_EQ(a.backgroundImageOpacity(), b.backgroundImageOpacity());
}

TEST(TXBaseDrawingBackground, AStyleCarriesTheWholeBackgroundAndUndoesAsOneStep)
{
    DrawingFixture source;
    setLook(*source.drawing);
    // As a style file keeps it: only keys a style knows, of their kinds.
    const QVariantMap style = sanitizedStyle(source.drawing->currentStyle(), false);

    DrawingFixture target;
    // Applying the style touches many properties and the style's identifier, all within one step,
    // so the single undo below has to take everything back.
    target.context->step([&] { target.drawing->setAttributesWithStyleStyleUUID(style, QStringLiteral("STYLE")); });
    expectSameLook(*target.drawing, *source.drawing);
    EXPECT_EQ(target.drawing->styleUUID(), QStringLiteral("STYLE"));

    target.context->undo.undo();
    for (const PropertyCase& property : propertyCases())
        EXPECT_FALSE(property.isSet(*target.drawing)) << property.name;
    // The identifier must go with the look; otherwise the drawing would claim to follow a style it
    // no longer shows.
    EXPECT_TRUE(target.drawing->styleUUID().isEmpty());

    // A style without a picture takes the picture away.
    DrawingFixture plain;
    target.context->step([&] { target.drawing->setAttributesWithStyle(style); });
    // The first call puts the look back after the undo, so that there is a picture and a missing
    // fill for the plain style to replace. Applying a style replaces the background as a whole:
    // what the style lacks is cleared, not kept.
    target.context->step([&] { target.drawing->setAttributesWithStyle(plain.drawing->currentStyle()); });
    EXPECT_TRUE(target.drawing->backgroundImage().isNull());
    EXPECT_TRUE(target.drawing->fillColor().isValid());
}

TEST(TXBaseDrawingBackground, AnIdeaSpaceFollowingAMasterTakesItsBackground)
{
    DrawingFixture master;
    // Gives the master an identity of its own, apart from that of the dependent drawing.
    master.drawing->setAssetUUID(QStringLiteral("MASTER"));
    setLook(*master.drawing);
    DrawingFixture dependent;
    dependent.context->step([&] { dependent.drawing->changeToMasterFromCurrentMaster(*master.drawing, nullptr); });
    expectSameLook(*dependent.drawing, *master.drawing);
    // The result tells whether anything was changed, so a second pass over an unchanged master
    // must give false.
    EXPECT_FALSE(dependent.drawing->reapplyChangesFromMaster(*master.drawing)) << "nothing new the second time";

    // setLook() left the opacity at 0.5, so this is one real difference for the next pass to find
    // and report.
    master.drawing->setBackgroundImageOpacity(0.75f);
    EXPECT_TRUE(dependent.drawing->reapplyChangesFromMaster(*master.drawing));
    EXPECT_EQ(dependent.drawing->backgroundImageOpacity(), 0.75f);
}

// Letter paper with half-inch margins: a printable page of 540 × 720.
platform::PrintInfo letter()
{
    // A default PrintInfo describes this paper, in points: 612 - 2 × 36 = 540 wide and 792 - 2 ×
    // 36 = 720 high.
    return platform::PrintInfo{};
}

TEST(TXBaseDrawingBackground, TheDefaultSizeIsAPageAScreenOrTheSavedSize)
{
    // Lists every preference key that this test writes; a case that writes another one needs its
    // key added here.
    tavlo::test::KeptDefaults kept({kTXPreferencesIdeaspaceEnableAutoSize, kTXPreferencesIdeaspaceSize,
                                    kTXPreferencesIdeaspacePrintOrientation});
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const auto drawing = TXBaseDrawing::create();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QSizeF screenSize = screen->geometry().size();
    // With auto size on, the page decides, and orientation 1 swaps its sides. With it off, the
    // saved text "{300, 200}" is parsed. An empty value and a size of zero are both unusable, so
    // the screen's size takes their place.
    const struct {
        const char* what;
        bool autoSize;
        int orientation;
        QVariant saved;
        QSizeF expected;
    } cases[] = {
        {"a portrait page", true, 0, {}, {540, 720}},
        {"a landscape page", true, 1, {}, {720, 540}},
        {"the saved size", false, 0, QStringLiteral("{300, 200}"), {300, 200}},
        {"one screen when none is saved", false, 0, {}, screenSize},
        {"one screen for an unreadable size", false, 0, QStringLiteral("{0, 0}"), screenSize},
    };
    for (const auto& each : cases) {
        defaults.setBoolForKey(each.autoSize, kTXPreferencesIdeaspaceEnableAutoSize);
        defaults.setIntegerForKey(each.orientation, kTXPreferencesIdeaspacePrintOrientation);
        defaults.setObjectForKey(each.saved, kTXPreferencesIdeaspaceSize);
        EXPECT_EQ(drawing->defaultSizeWithPrintInfoScreen(letter(), screen), each.expected) << each.what;
    }
    defaults.setBoolForKey(false, kTXPreferencesIdeaspaceEnableAutoSize);
    // Removes the key outright, so that the saved size left by the last case plays no part and
    // just the null screen is tested.
    defaults.removeObjectForKey(kTXPreferencesIdeaspaceSize);
    EXPECT_EQ(drawing->defaultSizeWithPrintInfoScreen(letter(), nullptr), screenSize)
        << "a window on no screen takes the primary one";
}

TEST(TXBaseDrawingBackground, TheDesiredSizeGrowsByPagesAlongTheSidesThatGrow)
{
    tavlo::test::KeptDefaults kept({kTXPreferencesIdeaspaceEnableAutoSize, kTXPreferencesIdeaspacePrintOrientation});
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, kTXPreferencesIdeaspaceEnableAutoSize);
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(0, kTXPreferencesIdeaspacePrintOrientation);
    // Pages are 540 × 720. Reaching to 600 takes two pages across, hence 1080, and 100 down fits
    // in one. With growth off the width stays 540 although the figure sticks out. Shrinking takes
    // 3 × 2 pages down to the 2 × 1 that hold the figure, even on sides that do not grow. A width
    // of 500 is no whole number of pages, so it grows to the figure's edge instead.
    const struct {
        const char* what;
        QSizeF size;
        int growHorizontally;
        int growVertically;
        bool canShrink;
        QSizeF expected;
    } cases[] = {
        // The figure reaches to x 600, y 100.
        {"one page wide grows to two", {540, 720}, 1, 1, false, {1080, 720}},
        {"a side that does not grow keeps its size", {540, 720}, 0, 1, false, {540, 720}},
        {"the minimum of pages holds everything", {1620, 1440}, 0, 0, true, {1080, 720}},
        {"a size not in pages grows to the content", {500, 720}, 1, 1, false, {600, 720}},
    };
    for (const auto& each : cases) {
        DrawingFixture fixture;
        auto shape = fixture.add(TXBaseShape::create());
        fixture.context->quietly([&] {
            shape->setBounds(QRectF(500, 50, 100, 50));
            fixture.drawing->setSize(each.size);
            fixture.drawing->setAutoGrowHorizontally(each.growHorizontally);
            fixture.drawing->setAutoGrowVertically(each.growVertically);
        });
        // Confirms the premise of the table: the figure's right edge is what sets the needed
        // width.
        ASSERT_DOUBLE_EQ(fixture.drawing->minimumRealizedBounds().right(), shape->drawingBounds().right());
        const double right = shape->drawingBounds().right();
        QSizeF expected = each.expected;
        // The 600 in the table stands in for the figure's real right edge. What a figure paints
        // can reach past the bounds set on it, so the exact value is taken from drawingBounds().
        if (expected.width() == 600)
            expected.setWidth(right);
        EXPECT_EQ(fixture.drawing->desiredSizeWithPrintInfoScreenCanShrink(letter(), nullptr, each.canShrink), expected)
            << each.what;
    }
}

TEST(TXBaseDrawingBackground, TheRealizedBoundsHoldFiguresAndInk)
{
    DrawingFixture fixture;
    // An empty drawing gives a null rectangle. With one figure the result is that figure's
    // drawingBounds(), which is compared instead of the bounds just set.
    EXPECT_TRUE(fixture.drawing->minimumRealizedBounds().isNull());
    auto shape = fixture.add(TXBaseShape::create());
    fixture.context->quietly([&] { shape->setBounds(QRectF(10, 20, 30, 40)); });
    EXPECT_EQ(fixture.drawing->minimumRealizedBounds(), shape->drawingBounds());
}

// As a page prints it: the renderer with or without the background, a
// part at a time.
QImage printed(const TXBaseDrawing& drawing, bool background, const QRectF& part = QRectF())
{
    // The image has the size of the whole drawing even when one part is asked for, so a pixel has
    // the same coordinates in both kinds of result. It starts out transparent, so alpha 0 later
    // means that nothing was painted there.
    QImage image(drawing.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TXRenderOptions options;
    options.drawBackground = background;
    options.assetFilePath = [](const QString&) { return QString(); };
    TXFigureRenderer::drawDrawing(painter, drawing, part, options);
    // Painting has to end before the image is handed out.
    painter.end();
    return image;
}

// The drawing is 200 × 100, so the square picture, fitted, covers 100 × 100 in the middle, from x
// 50 to 150. That leaves the gradient visible at x 2, 180 and 197 and puts x 100 inside the
// picture.
TEST(TXBaseDrawingBackground, PrintsTheGradientUnderThePictureAndNothingWithoutTheBackground)
{
    DrawingFixture fixture;
    TXBaseDrawing& drawing = *fixture.drawing;
    drawing.setSize(QSizeF(200, 100));
    drawing.setBackgroundFillStyle(kTXBackgroundFillLinearGradient);
    drawing.setFillGradient({{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}});
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(QColor(0, 255, 0));
    drawing.setBackgroundImage(picture);
    drawing.setBackgroundImageTechnique(kTXBackgroundImageFit);

    const QImage whole = printed(drawing, true);
    EXPECT_GT(whole.pixelColor(2, 50).red(), 200) << "the gradient starts at the left";
    EXPECT_GT(whole.pixelColor(197, 50).blue(), 200) << "and ends at the right";
    EXPECT_EQ(whole.pixelColor(100, 50), QColor(0, 255, 0)) << "the fitted picture lies in the middle";
    // A page showing only the right half draws the same pixels there.
    const QImage half = printed(drawing, true, QRectF(100, 0, 100, 100));
    // Holds just when the gradient is laid over the whole drawing; laid over the requested part,
    // it would start again in red at x 100.
    EXPECT_EQ(half.pixelColor(180, 50), whole.pixelColor(180, 50));
    EXPECT_EQ(printed(drawing, false).pixelColor(2, 50).alpha(), 0) << "without the background nothing shows";

    drawing.setBackgroundImage(QImage());
    drawing.setBackgroundFillStyle(kTXBackgroundFillSolid);
    drawing.setFillColor(QColor());
    // With the picture removed and the style solid, an invalid fill colour must leave the page
    // transparent rather than white or black.
    EXPECT_EQ(printed(drawing, true).pixelColor(100, 50).alpha(), 0) << "no fill is clear";
}

TEST(TXBaseDrawingBackground, AnOrientationOfItsOwnTurnsThePageThatLiesOtherwise)
{
    DrawingFixture fixture;
    // -1 follows the paper and so gives no turn. Otherwise the page turns by 90 degrees just when
    // its own orientation differs from the paper's: 1 on 0 and 0 on 1, but not 1 on 1.
    const struct {
        int own;
        int paper;
        double rotation;
    } cases[] = {{-1, 0, 0}, {-1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 90}, {0, 1, 90}};
    for (const auto& each : cases) {
        fixture.drawing->setOrientation(each.own);
        EXPECT_EQ(fixture.drawing->rotationInDegreesForPrintingOrientation(each.paper), each.rotation)
            << each.own << " on " << each.paper;
    }
}

} // namespace
