/*
 * Checks the flag place, checkbox side, decoration picture and progress sources of figures, and
 * the placement a collection layout imposes on the figures it holds. A table of setter rows feeds
 * two parameterised tests: one follows a value through undo and redo, the other through a saved
 * drawing. The reload helper encodes a drawing, decodes it and encodes the result again, so a
 * field lost in decoding shows up as differing bytes. The remaining tests cover angle snapping,
 * refused values, damaged bytes and layout settings.
 */
#include "CollectionTestSupport.h"
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXPinboardLayout.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFlagLocation.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QCborMap>
#include <QImage>

#include <functional>

using namespace tavlocore;

namespace {

QImage picture(int width, int height, QColor color = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before use; otherwise two calls
    // could give different pictures and the comparisons below would fail by chance.
    image.fill(color);
    return image;
}

// Setters of the figure's adornment properties: each sets a value other
// than the default and reads it back.
struct SetterCase {
    // Becomes the suffix of the generated test name, so it must be unique among the rows and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<void(TXBaseFigure&)> set;
    std::function<QVariant(const TXBaseFigure&)> read;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetterCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const SetterCase& row, std::ostream* os)
{
    *os << row.name;
}

std::vector<SetterCase> setterCases()
{
    // A row added here is run through both the undo test and the save test. The setter must move a
    // freshly created figure away from its starting value, since the undo test demands that before
    // and after differ.
    return {
        {"FlagSize", [](TXBaseFigure& f) { f.setFlagSize(20); },
         [](const TXBaseFigure& f) { return QVariant(f.flagSize()); }},
        {"FlagLocation", [](TXBaseFigure& f) { f.setFlagLocation(kTXFlagLocationAt300); },
         [](const TXBaseFigure& f) { return QVariant(f.flagLocation()); }},
        {"CheckboxOnLeft", [](TXBaseFigure& f) { f.setCheckboxFlagOnLeft(false); },
         [](const TXBaseFigure& f) { return QVariant(f.isCheckboxFlagOnLeft()); }},
        {"WithinShape", [](TXBaseFigure& f) { f.setShapeEnclosesAdornments(true); },
         [](const TXBaseFigure& f) { return QVariant(f.doesShapeEncloseAdornments()); }},
        {"DecorationImage", [](TXBaseFigure& f) { f.setDecorationImage(picture(8, 6)); },
         [](const TXBaseFigure& f) { return QVariant(f.decorationImage()); }},
        {"ToFromChildren", [](TXBaseFigure& f) { f.setPercentCompleteToFromChildren(true); },
         [](const TXBaseFigure& f) { return QVariant(f.isPercentCompleteToFromChildren()); }},
        {"FromResources", [](TXBaseFigure& f) { f.setPercentCompleteFromResources(true); },
         [](const TXBaseFigure& f) { return QVariant(f.isPercentCompleteFromResources()); }},
    };
}

class TXFigureAdornmentSetters : public testing::TestWithParam<SetterCase> {};

// Encoding is deterministic, so equal bytes mean every field came back.
std::shared_ptr<TXBaseDrawing> reloaded(const TXFigureList& figures, QByteArray* bytes = nullptr)
{
    auto drawing = TXBaseDrawing::create();
    auto layer = TXBaseLayer::defaultLayer();
    layer->addFigures(figures);
    drawing->addLayer(layer);
    const QByteArray data = TXDrawingCodec::encodeDrawing(*drawing);
    if (bytes)
        *bytes = data;
    TXError error;
    auto decoded = TXDrawingCodec::decodeDrawing(data, &error);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
    // in a function that returns a pointer. Callers get null after a failed decode and have to
    // check for it.
    EXPECT_TRUE(decoded) << error.localizedDescription.toStdString();
    if (decoded)
        EXPECT_EQ(TXDrawingCodec::encodeDrawing(*decoded), data);
    return decoded;
}

} // namespace

TEST(TXFlagLocation, AnglesSnapToTheTwelvePlaces)
{
    // From 0 upwards each place owns the 30 degrees around it, lower edge included: 14 still goes
    // to 0, 15 to 30, and 345 wraps round to 0. Whole turns drop out, so INT_MAX, which leaves
    // 127, lands on 120 with code 32. Negative input has its own expectations: -16 goes to the
    // place at 0 and -46 to the one at 330.
    const std::pair<int, int> snapped[] = {
        {0, 4},     {14, 4},    {15, 512},  {44, 512},  {45, 8},     {74, 8},    {75, 16},
        {90, 16},   {120, 32},  {150, 1024}, {180, 64}, {210, 2048}, {240, 128}, {270, 256},
        {300, 2},   {330, 4096}, {345, 4},  {359, 4},   {360, 4},    {-16, 4},   {-46, 4096},
        {720 + 90, 16}, {INT_MAX, 32}, {INT_MIN, 256},
    };
    for (const auto& [angle, code] : snapped)
        EXPECT_EQ(flagLocationForAngle(angle), code) << angle;
    // The twelve multiples of 30 must survive the trip to a code and back, which also shows that
    // no two places share a code.
    for (int angle = 0; angle < 360; angle += 30) {
        EXPECT_EQ(angleForFlagLocation(flagLocationForAngle(angle)), angle);
        EXPECT_TRUE(isFlagLocation(flagLocationForAngle(angle)));
    }
    // Codes that name no single place, such as 17, fall back to 90 degrees, the angle of the
    // default code 16.
    for (int unknown : {0, 1, 3, 17, 8192, -4})
        EXPECT_EQ(angleForFlagLocation(unknown), 90) << unknown;
    EXPECT_EQ(kTXDefaultFlagLocation, 16);
}

TEST_P(TXFigureAdornmentSetters, OneUndoStepThatRedoes)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXBaseShape::create());
    const QVariant before = GetParam().read(*figure);
    // Adding the figure may already have reported changes; clearing them leaves just those of the
    // setter.
    fixture.context->changes.clear();
    fixture.context->step([&] { GetParam().set(*figure); });
    const QVariant after = GetParam().read(*figure);
    EXPECT_NE(after, before);
    EXPECT_FALSE(fixture.context->changes.isEmpty()) << "the drawing hears of the change";
    ASSERT_TRUE(fixture.context->undo.canUndo());
    fixture.context->undo.undo();
    EXPECT_EQ(GetParam().read(*figure), before);
    EXPECT_FALSE(fixture.context->undo.canUndo());
    fixture.context->undo.redo();
    EXPECT_EQ(GetParam().read(*figure), after);
    // The same value again is no change.
    fixture.context->step([&] { GetParam().set(*figure); });
    // Had the repeated set been recorded as a step of its own, this undo would stop at the new
    // value instead of reaching the old one.
    fixture.context->undo.undo();
    EXPECT_EQ(GetParam().read(*figure), before);
}

TEST_P(TXFigureAdornmentSetters, SavedAndReadBack)
{
    auto figure = TXTextFigure::create();
    GetParam().set(*figure);
    auto drawing = reloaded({figure});
    ASSERT_TRUE(drawing);
    auto found = drawing->findFigureWithUUID(figure->uuid());
    ASSERT_TRUE(found);
    EXPECT_EQ(GetParam().read(*found), GetParam().read(*figure));
}

INSTANTIATE_TEST_SUITE_P(Properties, TXFigureAdornmentSetters, testing::ValuesIn(setterCases()),
                         [](const testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

TEST(TXFigureAdornments, RefusedValuesChangeNothing)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXBaseShape::create());
    fixture.context->step([&] {
        // 5 and 0 are no place codes, so both are ignored and the step stays empty; an empty step
        // must leave nothing to undo.
        figure->setFlagLocation(5);
        figure->setFlagLocation(0);
    });
    EXPECT_EQ(figure->flagLocation(), kTXDefaultFlagLocation);
    EXPECT_FALSE(fixture.context->undo.canUndo());

    fixture.context->readOnly = true;
    fixture.context->step([&] { figure->setDecorationImage(picture(4, 4)); });
    EXPECT_TRUE(figure->decorationImage().isNull());
}

TEST(TXFigureAdornments, LargeDecorationPicturesAreScaledDownInProportion)
{
    auto figure = TXBaseShape::create();
    // The longer side is brought down to 512 and the other follows by the same factor: 2000 by
    // 1000 times 0.256 gives 512 by 256. A null picture takes the decoration away again.
    figure->setDecorationImage(picture(2000, 1000));
    EXPECT_EQ(figure->decorationImage().size(), QSize(512, 256));
    figure->setDecorationImage(QImage());
    EXPECT_TRUE(figure->decorationImage().isNull());
}

TEST(TXFigureAdornments, WhichFiguresCanHoldTheirFlags)
{
    EXPECT_TRUE(TXBaseShape::create()->canShapeEncloseAdornments());
    EXPECT_TRUE(TXTextFigure::create()->canShapeEncloseAdornments());
    EXPECT_FALSE(TXCollectionFigure::create()->canShapeEncloseAdornments());
}

TEST(TXFigureAdornments, ADamagedDecorationPictureReadsAsNone)
{
    auto figure = TXTextFigure::create();
    figure->setDecorationImage(picture(16, 16));
    figure->setFlagLocation(kTXFlagLocationAt0);
    auto drawing = TXBaseDrawing::create();
    auto layer = TXBaseLayer::defaultLayer();
    layer->addFigure(figure);
    drawing->addLayer(layer);
    QByteArray data = TXDrawingCodec::encodeDrawing(*drawing);
    const QByteArray png = TXBaseFigure::decorationImageData(figure->decorationImage());
    // The picture is stored as plain encoded bytes, so its own data can be searched for in the
    // saved drawing.
    const qsizetype at = data.indexOf(png);
    ASSERT_GE(at, 0);
    // The same length, so the record around it stays readable.
    data.replace(at, png.size(), QByteArray(png.size(), 'x'));
    TXError error;
    auto decoded = TXDrawingCodec::decodeDrawing(data, &error);
    ASSERT_TRUE(decoded) << error.localizedDescription.toStdString();
    auto found = decoded->findFigureWithUUID(figure->uuid());
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->decorationImage().isNull());
    EXPECT_EQ(found->flagLocation(), kTXFlagLocationAt0) << "the rest of the figure is read";

    EXPECT_TRUE(TXBaseFigure::decorationImageFromData(QByteArray(8, '\x89')).isNull());
    EXPECT_TRUE(TXBaseFigure::decorationImageFromData({}).isNull());
}

TEST(TXFigureAdornments, ProgressSourcesAreSavedInTheMeta)
{
    auto figure = TXTextFigure::create();
    figure->setPercentCompleteToFromChildren(true);
    figure->setPercentCompleteFromResources(true);
    auto drawing = reloaded({figure});
    ASSERT_TRUE(drawing);
    auto found = drawing->findFigureWithUUID(figure->uuid());
    ASSERT_TRUE(found);
    // Comparing the whole meta also catches a source flag that disturbs another field on its way
    // through the saved bytes.
    EXPECT_EQ(found->meta(), figure->meta());
}

// The layout's imposed placement.

TEST(TXCollectionLayoutAdornments, WhichKindsLetTheUserImposeAPlacement)
{
    const std::pair<TXCollectionLayoutKind, bool> kinds[] = {
        {TXCollectionLayoutKind::List, true},       {TXCollectionLayoutKind::Mindmap, true},
        {TXCollectionLayoutKind::Stack, true},      {TXCollectionLayoutKind::Kanban, true},
        {TXCollectionLayoutKind::IndexCard, true},  {TXCollectionLayoutKind::Album, true},
        {TXCollectionLayoutKind::Table, false},     {TXCollectionLayoutKind::Matrix, false},
        {TXCollectionLayoutKind::Pinboard, false},  {TXCollectionLayoutKind::Composition, false},
    };
    for (const auto& [kind, supports] : kinds) {
        const auto layout = TXCollectionLayout::layoutForKind(kind);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->supportsUserOverrideFlagLocation(), supports) << int(kind);
        // Restricting enclosed adornments is a separate trait: List has it although it lets the
        // user choose the place, while Table has it and does not.
        EXPECT_EQ(layout->doesRestrictEnclosingAdornments(),
                  kind == TXCollectionLayoutKind::List || kind == TXCollectionLayoutKind::Table)
            << int(kind);
    }
}

TEST(TXCollectionLayoutAdornments, SettersAreUndoneAndTheSettingsSaved)
{
    collectiontest::CollectionFixture<TXStackLayout> fixture;
    auto& layout = *fixture.layout;
    fixture.context->step([&] {
        layout.setForceFlagLocationForContainedFigures(true);
        layout.setFlagLocationForContainedFiguresOverride(kTXFlagLocationAt180);
        layout.setCheckboxFlagOnLeftForContainedFiguresOverride(false);
        // 7 is no place code, so the 180 set two calls earlier has to stand.
        layout.setFlagLocationForContainedFiguresOverride(7);
    });
    EXPECT_TRUE(layout.forceFlagLocationForContainedFigures());
    EXPECT_EQ(layout.flagLocationForContainedFiguresOverride(), kTXFlagLocationAt180);
    EXPECT_FALSE(layout.checkboxFlagOnLeftForContainedFiguresOverride());

    const QCborMap stored = layout.storedSettings();
    auto copy = TXStackLayout::collectionLayout();
    copy->restoreStoredSettings(stored);
    EXPECT_TRUE(copy->forceFlagLocationForContainedFigures());
    EXPECT_EQ(copy->flagLocationForContainedFiguresOverride(), kTXFlagLocationAt180);
    EXPECT_FALSE(copy->checkboxFlagOnLeftForContainedFiguresOverride());
    EXPECT_EQ(layout.clone()->storedSettings(), stored);

    // The setters above ran in one step, so a single undo returns all three settings to their
    // defaults.
    fixture.context->undo.undo();
    EXPECT_FALSE(layout.forceFlagLocationForContainedFigures());
    EXPECT_EQ(layout.flagLocationForContainedFiguresOverride(), kTXDefaultFlagLocation);
    EXPECT_TRUE(layout.checkboxFlagOnLeftForContainedFiguresOverride());
    EXPECT_TRUE(layout.storedSettings().isEmpty()) << "defaults are not written";

    // A stored code that is no place, or a value of another type, reads as the default.
    QCborMap damaged = stored;
    // Key 201 holds the place and 200 the switch that forces it. The copy still has 180 and true
    // from the first restore, so these checks also show that a bad value resets the setting
    // instead of leaving the old one.
    damaged.insert(201, 5);
    damaged.insert(200, QStringLiteral("yes"));
    copy->restoreStoredSettings(damaged);
    EXPECT_EQ(copy->flagLocationForContainedFiguresOverride(), kTXDefaultFlagLocation);
    EXPECT_FALSE(copy->forceFlagLocationForContainedFigures());
}

TEST(TXCollectionLayoutAdornments, ACollectionsImposedPlacementIsSavedWithTheIdeaSpace)
{
    auto collection = TXCollectionFigure::create(QString(), TXStackLayout::collectionLayout());
    collection->layout()->setForceFlagLocationForContainedFigures(true);
    collection->layout()->setFlagLocationForContainedFiguresOverride(kTXFlagLocationAt0);
    auto drawing = reloaded({collection});
    ASSERT_TRUE(drawing);
    auto found = std::dynamic_pointer_cast<TXCollectionFigure>(drawing->findFigureWithUUID(collection->uuid()));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->layout()->forceFlagLocationForContainedFigures());
    EXPECT_EQ(found->layout()->flagLocationForContainedFiguresOverride(), kTXFlagLocationAt0);
}
