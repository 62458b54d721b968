/*
 * Runs the figure classes inside a small drawing with an undo manager and checks that changes can
 * be undone, reported and refused. Most of the work is one table of setters, where each row
 * supplies a factory, a change and a reader, and three parameterised tests run every row for undo
 * and redo, for repetition and for a read-only project. Setup that must leave no undo entry runs
 * with registration off or under quietly, while tested changes run in step, which the undo checks
 * count on. The later tests cover what a row can't express, such as clamping, template copies,
 * inherited restrictions and figures stuck to others.
 */
#include "FigureTestContext.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>

using namespace tavlocore;

namespace {

// QSet has no defined iteration order, and two equal sets may list their values differently.
// Sorting gives the tag rows a stable value to compare before and after a change.
QStringList sorted(const QSet<QString>& set)
{
    QStringList list = set.values();
    list.sort();
    return list;
}

// One row of the setter table. The members are functions rather than finished values because each
// test builds a new fixture and figure, so no state passes from one test to the next.
struct SetterCase {
    const char* name;
    // Prepares the figure (outside any undo step) and answers it.
    std::function<std::shared_ptr<TXBaseFigure>(DrawingFixture&)> make;
    // Must leave a value that differs from what make set up, or the undo test stops with "changed
    // nothing". The repeat test calls it twice on the same figure.
    std::function<void(TXBaseFigure&)> change;
    // The results are compared as QVariant, so a reader has to return a type with a usable
    // equality. Sets are sorted first and styled text is flattened by describe for that reason.
    std::function<QVariant(const TXBaseFigure&)> read;
    // Whether doing it twice is the same as once.
    bool repeatable = true;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of SetterCase. Without it a row would be printed as raw bytes.
void PrintTo(const SetterCase& row, std::ostream* os)
{
    *os << row.name;
}

// Bounds and text are set before the figure joins the drawing, so this setup runs without the
// fixture's context. Everything else keeps its default, and a row therefore has to choose a value
// other than the default. The bounds matter to the move rows: a delta of (5, -3) takes the corner
// from (10, 20) to (15, 17).
std::shared_ptr<TXBaseFigure> textFigure(DrawingFixture& f)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(10, 20, 100, 40));
    figure->setActiveText(TXAttributedString(QStringLiteral("Hello")));
    return f.add(figure);
}

// The middle point at index 1 is what the midpoint rows work on. With the two ends alone,
// removeAllMidpoints would have nothing to remove and its row would fail for changing nothing.
std::shared_ptr<TXBaseFigure> lineFigure(DrawingFixture& f)
{
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(0, 0), QPointF(50, 10), QPointF(100, 0)});
    return f.add(line);
}

// The cast is unchecked, so use it just in rows whose factory is textFigure. On a figure that
// isn't a TXAssetFigure the behaviour is undefined.
TXAssetFigure& asset(TXBaseFigure& figure)
{
    return static_cast<TXAssetFigure&>(figure);
}
// Readers get the figure as const, which is why each cast helper has a second overload.
const TXAssetFigure& asset(const TXBaseFigure& figure)
{
    return static_cast<const TXAssetFigure&>(figure);
}
// Unchecked as well: the row has to use lineFigure as its factory.
TXLineFigure& line(TXBaseFigure& figure)
{
    return static_cast<TXLineFigure&>(figure);
}
const TXLineFigure& line(const TXBaseFigure& figure)
{
    return static_cast<const TXLineFigure&>(figure);
}

// Flattens styled text into one comparable string: the plain text, then a length and a number from
// keys() for each run, joined by bars. "Hello" in a single run gives "Hello|5|" followed by that
// number. Of the attributes, nothing but the keys() number enters the result.
QVariant describe(const TXAttributedString& text)
{
    QStringList parts{text.string()};
    for (const auto& run : text.runs())
        parts << QString::number(run.length) << QString::number(run.attributes.keys());
    return parts.join(QLatin1Char('|'));
}

// A fixed moment in UTC, so the date rows depend neither on the clock nor on the time zone of the
// machine. The due and done rows add three and nine days to give each field its own value.
const QDateTime kDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);

// Builds the table behind all three parameterised tests. To cover another setter, add a row here;
// it needs a name of its own, because the name also becomes the test's name.
std::vector<SetterCase> setterCases()
{
    using F = TXBaseFigure;
    // The value in a row has to lie inside the range its setter accepts as well as differ from the
    // default. Priority 4, for instance, is below the top of 5 shown by the clamping test, so it
    // is stored as given.
    return {
        {"setBounds", textFigure, [](F& f) { f.setBounds(QRectF(1, 2, 30, 40)); },
         [](const F& f) { return QVariant(f.bounds()); }},
        {"moveByDeltaXDeltaY", textFigure, [](F& f) { f.moveByDeltaXDeltaY(5, -3); },
         [](const F& f) { return QVariant(f.bounds()); }, false},
        {"moveToPoint", textFigure, [](F& f) { f.moveToPoint(QPointF(200, 300)); },
         [](const F& f) { return QVariant(f.bounds()); }},
        {"setRotationAngleInDegrees", textFigure, [](F& f) { f.setRotationAngleInDegrees(-30); },
         [](const F& f) { return QVariant(f.rotationAngleInDegrees()); }},
        {"setRestriction", textFigure, [](F& f) { f.setRestriction(kTXRestrictionLocked | kTXRestrictionNoPrint); },
         [](const F& f) { return QVariant(f.restrictionsIncludeInherited(false)); }},
        {"clearRestriction",
         [](DrawingFixture& d) {
             // Clearing a flag is a change only if the flag is set, so the factory sets two flags
             // and the row clears one of them.
             auto f = textFigure(d);
             // The figure is already in the drawing, so its setters can register undo.
             // Registration is off during the setup because the read-only test expects an empty
             // undo stack afterwards. It must be switched on again before returning, or the tested
             // change would register nothing and the undo test would stop at canUndo.
             d.context->undo.disableUndoRegistration();
             f->setRestrictions(kTXRestrictionPositionLocked | kTXRestrictionEditingLocked);
             d.context->undo.enableUndoRegistration();
             return f;
         },
         [](F& f) { f.clearRestriction(kTXRestrictionPositionLocked); },
         [](const F& f) { return QVariant(f.restrictionsIncludeInherited(false)); }},
        {"setPenColor", textFigure, [](F& f) { f.setPenColor(QColor(10, 20, 30)); },
         [](const F& f) { return QVariant(f.penColor()); }},
        {"setPenWidth", textFigure, [](F& f) { f.setPenWidth(3.5); }, [](const F& f) { return QVariant(f.penWidth()); }},
        {"setDashedPattern", textFigure, [](F& f) { f.setDashedPattern(QStringLiteral("4, 2")); },
         [](const F& f) { return QVariant(f.dashedPattern()); }},
        {"setFillStyle", textFigure, [](F& f) { f.setFillStyle(5); }, [](const F& f) { return QVariant(f.fillStyle()); }},
        {"setFillColor", textFigure, [](F& f) { f.setFillColor(QColor(1, 2, 3, 4)); },
         [](const F& f) { return QVariant(f.fillColor()); }},
        {"setShadowed", textFigure, [](F& f) { f.setShadowed(true); }, [](const F& f) { return QVariant(f.isShadowed()); }},
        {"setShadowColor", textFigure, [](F& f) { f.setShadowColor(QColor(200, 0, 0)); },
         [](const F& f) { return QVariant(f.shadowColor()); }},
        {"setShadowBlur", textFigure, [](F& f) { f.setShadowBlur(9); }, [](const F& f) { return QVariant(f.shadowBlur()); }},
        {"setShadowXOffset", textFigure, [](F& f) { f.setShadowXOffset(-4); },
         [](const F& f) { return QVariant(f.shadowXOffset()); }},
        {"setShadowYOffset", textFigure, [](F& f) { f.setShadowYOffset(6); },
         [](const F& f) { return QVariant(f.shadowYOffset()); }},
        {"setCornerRadius", textFigure, [](F& f) { f.setCornerRadius(12); },
         [](const F& f) { return QVariant(f.cornerRadius()); }},
        {"setOpacity", textFigure, [](F& f) { f.setOpacity(0.25); }, [](const F& f) { return QVariant(f.opacity()); }},
        {"setFlagSize", textFigure, [](F& f) { f.setFlagSize(20); }, [](const F& f) { return QVariant(f.flagSize()); }},
        {"setExternalMargin", textFigure, [](F& f) { f.setExternalMargin(6); },
         [](const F& f) { return QVariant(f.externalMargin()); }},
        {"setBoundsToNaturalBounds", textFigure, [](F& f) { f.setBoundsToNaturalBounds(); },
         [](const F& f) { return QVariant(f.bounds()); }},
        {"setNote", textFigure, [](F& f) { f.setNote(TXAttributedString(QStringLiteral("Ask Sam"))); },
         [](const F& f) { return QVariant(f.ownNote().string()); }},
        {"setStyleUUID", textFigure, [](F& f) { f.setStyleUUID(QStringLiteral("STYLE")); },
         [](const F& f) { return QVariant(f.styleUUID()); }},
        {"setAttributeForKey", textFigure, [](F& f) { f.setAttributeForKey(QStringLiteral("YouTube"), QStringLiteral("SpecificDomainHint")); },
         [](const F& f) { return QVariant(f.attributes()); }},
        {"removeAttributeForKey",
         [](DrawingFixture& d) {
             // Removal needs an existing entry, so the attribute is stored first, again with
             // registration off to keep the setup off the undo stack.
             auto f = textFigure(d);
             d.context->undo.disableUndoRegistration();
             f->setAttributeForKey(12.5, QStringLiteral("StartTime"));
             d.context->undo.enableUndoRegistration();
             return f;
         },
         [](F& f) { f.removeAttributeForKey(QStringLiteral("StartTime")); },
         [](const F& f) { return QVariant(f.attributes()); }},
        {"setShapeShifterName", textFigure, [](F& f) { asset(f).setShapeShifterName(QStringLiteral("TXOvalShifter")); },
         [](const F& f) { return QVariant(asset(f).shapeShifterName()); }},
        // Meta data.
        {"setTagUUIDs", textFigure, [](F& f) { f.setTagUUIDs({QStringLiteral("T1"), QStringLiteral("T2")}); },
         [](const F& f) { return QVariant(sorted(f.tagUUIDs())); }},
        {"addTagUUID", textFigure, [](F& f) { f.addTagUUID(QStringLiteral("T3")); },
         [](const F& f) { return QVariant(sorted(f.tagUUIDs())); }},
        {"setUseStartDate", textFigure, [](F& f) { f.setUseStartDate(true); },
         [](const F& f) { return QVariant(f.useStartDate()); }},
        {"setStartDate", textFigure, [](F& f) { f.setStartDate(kDate); }, [](const F& f) { return QVariant(f.startDate()); }},
        {"setStartDateTechnique", textFigure, [](F& f) { f.setStartDateTechnique(4); },
         [](const F& f) { return QVariant(f.startDateTechnique()); }},
        {"setUseDueDate", textFigure, [](F& f) { f.setUseDueDate(true); }, [](const F& f) { return QVariant(f.useDueDate()); }},
        {"setDueDate", textFigure, [](F& f) { f.setDueDate(kDate.addDays(3)); }, [](const F& f) { return QVariant(f.dueDate()); }},
        {"setDueDateTechnique", textFigure, [](F& f) { f.setDueDateTechnique(3); },
         [](const F& f) { return QVariant(f.dueDateTechnique()); }},
        {"setUseDoneDate", textFigure, [](F& f) { f.setUseDoneDate(true); },
         [](const F& f) { return QVariant(f.useDoneDate()); }},
        {"setDoneDate", textFigure, [](F& f) { f.setDoneDate(kDate.addDays(9)); },
         [](const F& f) { return QVariant(f.doneDate()); }},
        {"setTaskDuration", textFigure, [](F& f) { f.setTaskDuration(14); },
         [](const F& f) { return QVariant(f.taskDuration()); }},
        {"setTaskDurationUnits", textFigure, [](F& f) { f.setTaskDurationUnits(kTXDurationUnitWeek); },
         [](const F& f) { return QVariant(f.taskDurationUnits()); }},
        {"setPriority", textFigure, [](F& f) { f.setPriority(4); }, [](const F& f) { return QVariant(f.priority()); }},
        {"setRating", textFigure, [](F& f) { f.setRating(2); }, [](const F& f) { return QVariant(f.rating()); }},
        {"setPercentComplete", textFigure, [](F& f) { f.setPercentComplete(60); },
         [](const F& f) { return QVariant(f.percentComplete()); }},
        {"setCheckmarkVisible", textFigure, [](F& f) { f.setCheckmarkVisible(true); },
         [](const F& f) { return QVariant(f.isCheckmarkVisible()); }},
        {"setCheckedValue", textFigure, [](F& f) { f.setCheckedValue(1); },
         [](const F& f) { return QVariant(f.checkedValue()); }},
        {"associateWithResourceUUIDWithInfo", textFigure,
         [](F& f) { f.associateWithResourceUUIDWithInfo(QStringLiteral("R1"), TXResourceInstance::resourceInstanceWithPercentComplete(30)); },
         [](const F& f) { return QVariant(f.resourceUUIDs()); }},
        {"setResourcesTechnique", textFigure, [](F& f) { f.setResourcesTechnique(1); },
         [](const F& f) { return QVariant(f.resourcesTechnique()); }},
        {"setValueForCustomDataKeyUUID", textFigure, [](F& f) { f.setValueForCustomDataKeyUUID(42, QStringLiteral("K1")); },
         [](const F& f) { return f.valueForCustomDataKeyUUID(QStringLiteral("K1")); }},
        {"addReference", textFigure, [](F& f) { f.addReference(TXReference{QStringLiteral("TYPE"), QStringLiteral("JUMP")}); },
         [](const F& f) { return QVariant(int(f.references().size())); }, false},
        {"setJumpUUID", textFigure, [](F& f) { f.setJumpUUID(QStringLiteral("JUMP")); },
         [](const F& f) { return QVariant(f.jumpUUID()); }},
        {"setFigureAction", textFigure, [](F& f) { f.setFigureAction(TXBaseAction::actionWithDirection(3)); },
         [](const F& f) { return QVariant(f.figureAction() ? f.figureAction()->direction() : -1); }},
        {"setActionsVisible", textFigure, [](F& f) { f.setActionsVisible(false); },
         [](const F& f) { return QVariant(f.areActionsVisible()); }},
        // Asset and text figures.
        {"setAssetUUID", textFigure, [](F& f) { asset(f).setAssetUUID(QStringLiteral("ASSET")); },
         [](const F& f) { return QVariant(asset(f).assetUUID()); }},
        {"setDisplayingAs", textFigure, [](F& f) { asset(f).setDisplayingAs(kTXDisplayingAsIcon); },
         [](const F& f) { return QVariant(asset(f).displayingAs()); }},
        {"setActiveText", textFigure, [](F& f) { f.setActiveText(TXAttributedString(QStringLiteral("Other"))); },
         [](const F& f) { return describe(f.activeText()); }},
        {"setDefaultActiveTextAttributes", textFigure,
         [](F& f) {
             // Starts from an empty set of attributes with just a font size, and the reader asks
             // for the size that the figure then reports for its active text.
             TXTextAttributes attributes;
             attributes.setFontSize(20);
             asset(f).setDefaultActiveTextAttributes(attributes);
         },
         [](const F& f) { return QVariant(asset(f).activeTextAttributes().fontSize()); }},
        {"setInternalMargin", textFigure, [](F& f) { asset(f).setInternalMargin(9); },
         [](const F& f) { return QVariant(asset(f).internalMargin()); }},
        {"setFreeFormSizing", textFigure, [](F& f) { asset(f).setFreeFormSizing(true); },
         [](const F& f) { return QVariant(asset(f).isFreeFormSizing()); }},
        {"setAutoSizing", textFigure, [](F& f) { asset(f).setAutoSizing(true); },
         [](const F& f) { return QVariant(asset(f).isAutoSizing()); }},
        {"setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing", textFigure,
         [](F& f) { asset(f).setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(20, 20, -1, -1); },
         [](const F& f) { return QVariant(f.activeText().attributesAtIndex(0).paragraphStyle().maximumLineHeight); }},
        {"setAttributesWithStyle", textFigure,
         [](F& f) {
             // The font size is given as text and the fill style as a number, and the setter is
             // expected to take both forms. The reader returns the complete current style, so undo
             // has to bring back each entry in it and not just the four named here.
             f.setAttributesWithStyle({{kTXStyleFamilyName, QStringLiteral("Helvetica")}, {kTXStyleFontSize, QStringLiteral("12.0")},
                                       {kTXStyleFillColor, QStringLiteral("#ff0000")}, {kTXStyleFillStyle, 1}});
         },
         [](const F& f) { return QVariant(f.currentStyle()); }},
        // Lines.
        {"setPoints", lineFigure, [](F& f) { line(f).setPoints({QPointF(1, 1), QPointF(9, 9)}); },
         [](const F& f) { return QVariant::fromValue(line(f).points()); }},
        {"movePointAtIndexToRotatedPoint", lineFigure, [](F& f) { line(f).movePointAtIndexToRotatedPoint(1, QPointF(70, 70)); },
         [](const F& f) { return QVariant::fromValue(line(f).points()); }},
        {"insertMidpointAtRotatedPoint", lineFigure, [](F& f) { line(f).insertMidpointAtRotatedPoint(QPointF(75, 5)); },
         [](const F& f) { return QVariant::fromValue(line(f).points()); }, false},
        {"removeAllMidpoints", lineFigure, [](F& f) { line(f).removeAllMidpoints(); },
         [](const F& f) { return QVariant::fromValue(line(f).points()); }},
        {"setLineType", lineFigure, [](F& f) { line(f).setLineType(kTXLineTypeCurved); },
         [](const F& f) { return QVariant(line(f).lineType()); }},
        {"setHeadDecoration", lineFigure, [](F& f) { line(f).setHeadDecoration(QStringLiteral("TXDiamondLineDecoration")); },
         [](const F& f) { return QVariant(line(f).headDecoration()); }},
        {"setTailDecorationFilled", lineFigure, [](F& f) { line(f).setTailDecorationFilled(true); },
         [](const F& f) { return QVariant(line(f).isTailDecorationFilled()); }},
        {"setDecorationScale", lineFigure, [](F& f) { line(f).setDecorationScale(2); },
         [](const F& f) { return QVariant(line(f).decorationScale()); }},
    };
}

// Holds no state of its own; it ties the row type to the parameterised tests, and each test
// creates its own DrawingFixture.
class TXBaseFigureSetters : public testing::TestWithParam<SetterCase> {};

} // namespace

// Takes two snapshots before and after the change: the value from the reader and the whole encoded
// drawing. Undo must bring back the first pair and redo the second. The encoded bytes reveal side
// effects that the row's reader doesn't look at, such as another field that the setter adjusts and
// undo forgets.
TEST_P(TXBaseFigureSetters, UndoRestoresAndRedoReapplies)
{
    const SetterCase& row = GetParam();
    DrawingFixture fixture;
    auto figure = row.make(fixture);
    const QVariant before = row.read(*figure);
    // Comparing bytes relies on the codec writing the same drawing the same way each time. Output
    // that varied between calls would fail every row.
    const QByteArray drawingBefore = TXDrawingCodec::encodeDrawing(*fixture.drawing);

    // Emptied after the factory has run, so that the entry expected below can come only from the
    // tested step and not from adding the figure.
    fixture.context->changes.clear();
    fixture.context->step([&] { row.change(*figure); });
    const QVariant after = row.read(*figure);
    const QByteArray drawingAfter = TXDrawingCodec::encodeDrawing(*fixture.drawing);
    // An assertion, because with equal values the undo checks below would pass without proving
    // anything.
    ASSERT_NE(before, after) << row.name << " changed nothing";
    EXPECT_TRUE(fixture.context->changes.contains(QStringLiteral("DRAWING-ASSET"))) << row.name;
    // Stops here if the step registered nothing, since an undo would then have no change to take
    // back.
    ASSERT_TRUE(fixture.context->undo.canUndo()) << row.name;

    fixture.context->undo.undo();
    EXPECT_EQ(row.read(*figure), before) << row.name;
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*fixture.drawing), drawingBefore) << row.name;
    ASSERT_TRUE(fixture.context->undo.canRedo()) << row.name;

    fixture.context->undo.redo();
    EXPECT_EQ(row.read(*figure), after) << row.name;
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*fixture.drawing), drawingAfter) << row.name;
}

// Applies the change, forgets all traces of it and applies it again. The second call must register
// no undo and report no change, so a setter has to compare with the current value before it acts.
// Otherwise a user would meet undo steps that appear to do nothing.
TEST_P(TXBaseFigureSetters, RepeatingTheValueRegistersNothing)
{
    const SetterCase& row = GetParam();
    DrawingFixture fixture;
    auto figure = row.make(fixture);
    fixture.context->step([&] { row.change(*figure); });
    // Must come after the first call, whose own undo entry and reported change would otherwise
    // make the expectations below fail.
    fixture.context->undo.removeAllActions();
    fixture.context->changes.clear();

    // For such rows the second call is a real change: moveByDeltaXDeltaY takes the left edge from
    // 10 to 15 and then to 20. GTEST_SKIP returns from the test at this point.
    if (!row.repeatable)
        GTEST_SKIP() << "each call changes the figure again";
    fixture.context->step([&] { row.change(*figure); });
    EXPECT_FALSE(fixture.context->undo.canUndo()) << row.name;
    EXPECT_TRUE(fixture.context->changes.isEmpty()) << row.name;
}

// A setter in a read-only project has to leave both the value and the undo stack as they were,
// without needing its caller to ask first.
TEST_P(TXBaseFigureSetters, ReadOnlyProjectRefuses)
{
    const SetterCase& row = GetParam();
    DrawingFixture fixture;
    auto figure = row.make(fixture);
    const QVariant before = row.read(*figure);
    // Switched on after the factory, because adding and preparing the figure are changes too and
    // have to succeed.
    fixture.context->readOnly = true;
    fixture.context->step([&] { row.change(*figure); });
    EXPECT_EQ(row.read(*figure), before) << row.name;
    EXPECT_FALSE(fixture.context->undo.canUndo()) << row.name;
}

// The generator puts the row's name in the test name in place of an index, so a failure points
// straight to the setter. GoogleTest requires these names to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(AllSetters, TXBaseFigureSetters, testing::ValuesIn(setterCases()),
                         [](const testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// A number outside its range is moved to the nearest end rather than ignored: priority 9 becomes
// 5, rating -2 becomes 0 and 250 percent becomes 100. The figure belongs to no drawing, so the
// clamping can't depend on one.
TEST(TXBaseFigure, ValuesAreClampedToTheirRanges)
{
    auto figure = TXTextFigure::create();
    figure->setPriority(9);
    figure->setRating(-2);
    figure->setPercentComplete(250);
    figure->setOpacity(3);
    figure->setPenWidth(-1);
    // Choices stored as numbers are clamped in the same way. The unit 42 ends as
    // kTXDurationUnitYear, so that unit has to remain the highest one accepted.
    figure->setFillStyle(99);
    figure->setStartDateTechnique(17);
    figure->setDueDateTechnique(-4);
    figure->setTaskDuration(-5);
    figure->setTaskDurationUnits(42);
    figure->setFlagSize(500);
    figure->setExternalMargin(-3);
    EXPECT_EQ(figure->priority(), 5);
    EXPECT_EQ(figure->rating(), 0);
    EXPECT_EQ(figure->percentComplete(), 100);
    EXPECT_EQ(figure->opacity(), 1.0);
    EXPECT_EQ(figure->penWidth(), 0.0);
    EXPECT_EQ(figure->fillStyle(), kTXMaximumFillStyle);
    EXPECT_EQ(figure->startDateTechnique(), kTXMaximumStartDateTechnique);
    EXPECT_EQ(figure->dueDateTechnique(), 0);
    EXPECT_EQ(figure->taskDuration(), 0);
    EXPECT_EQ(figure->taskDurationUnits(), kTXDurationUnitYear);
    EXPECT_EQ(figure->flagSize(), kTXBaseFigureMaxFlagSize);
    EXPECT_EQ(figure->externalMargin(), 0.0);
}

// Counterpart to the clamping test: where there is no nearest valid value, the call is ignored and
// the figure keeps what it had.
TEST(TXBaseFigure, RefusesValuesThatCannotBeStored)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(QRectF(0, 0, 10, 10));
    // One infinite side voids the whole rectangle; the finite parts aren't taken over either.
    figure->setBounds(QRectF(0, 0, qInf(), 10));
    EXPECT_EQ(figure->bounds(), QRectF(0, 0, 10, 10));
    // A default QColor is invalid, and the figure must go on with a pen colour that can be drawn
    // and saved.
    figure->setPenColor(QColor());
    EXPECT_TRUE(figure->penColor().isValid());
    // Attributes are saved as property lists: a colour is not one.
    figure->setAttributeForKey(QColor(Qt::red), QStringLiteral("Colour"));
    EXPECT_FALSE(figure->attributes().contains(QStringLiteral("Colour")));
    // One negative length rejects the entire pattern. It reads as empty afterwards, not as the
    // valid 4 by itself.
    figure->setDashedPattern(QStringLiteral("4,-2"));
    EXPECT_TRUE(figure->dashedPattern().isEmpty());
    figure->setValueForCustomDataKeyUUID(QString(), QStringLiteral("K"));
    EXPECT_TRUE(figure->customDataKeyUUIDs().isEmpty());
}

// Watches a figure through its own notification centre. The addresses of the two counters serve as
// separate observer identities, and each callback adds to its own counter.
TEST(TXBaseFigure, PostsChangedOnItsOwnCentreOnlyWhenWatched)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXTextFigure::create());
    int changed = 0;
    figure->notificationCenter()->addObserver(&changed, kTXBaseFigureChanged, figure.get(),
                                              [&](const platform::Notification&) { ++changed; });
    // The second call repeats the value and so is no change, which is why one notification is
    // expected for two calls.
    fixture.context->step([&] {
        figure->setPriority(2);
        figure->setPriority(2);
    });
    EXPECT_EQ(changed, 1);

    int removed = 0;
    figure->notificationCenter()->addObserver(&removed, kTXBaseFigureRemoved, figure.get(),
                                              [&](const platform::Notification&) { ++removed; });
    // The local pointer keeps the figure and its centre alive after the layer lets go of it, so
    // the removal can still be observed.
    fixture.context->step([&] { fixture.layer->removeFigure(figure); });
    EXPECT_EQ(removed, 1);
}

// A copied connector must join the copied boxes, not the originals. Since the copies get new
// UUIDs, templateCopy has to translate the UUIDs stored in the snap info from old to new; values
// such as the priority are carried over unchanged.
TEST(TXBaseFigure, TemplateCopyRenewsUUIDsAndKeepsConnectionsInside)
{
    DrawingFixture fixture;
    auto a = TXTextFigure::create();
    auto b = TXTextFigure::create();
    a->setBounds(QRectF(0, 0, 10, 10));
    b->setBounds(QRectF(100, 0, 10, 10));
    auto connector = TXLineFigure::create();
    auto group = fixture.add(TXGroupFigure::create());
    // All three figures become members before the connector is joined to the boxes, so the snaps
    // are made between figures of one group.
    fixture.context->quietly([&] {
        group->addMember(a);
        group->addMember(b);
        group->addMember(connector);
        connector->setSnapInfoAtPointIndexToCenterOfFigure(0, a);
        connector->setSnapInfoAtPointIndexToCenterOfFigure(1, b);
        a->setPriority(3);
    });

    auto copy = std::static_pointer_cast<TXGroupFigure>(group->templateCopy());
    ASSERT_EQ(copy->members().size(), 3u);
    EXPECT_NE(copy->uuid(), group->uuid());
    // Reading index 2 as a line relies on the copy keeping the order in which members were added:
    // a, b, connector. The cast itself is unchecked.
    const auto& copiedLine = static_cast<const TXLineFigure&>(*copy->members()[2]);
    EXPECT_NE(copy->members()[0]->uuid(), a->uuid());
    EXPECT_EQ(copy->members()[0]->priority(), 3);
    EXPECT_EQ(copiedLine.snapInfoAtPointIndex(0).figureUUID, copy->members()[0]->uuid());
    EXPECT_EQ(copiedLine.snapInfoAtPointIndex(1).figureUUID, copy->members()[1]->uuid());
    // The copy belongs to no drawing until someone adds it to one.
    EXPECT_FALSE(copy->drawing());
}

// Walks outwards from the group to the layer and the drawing, using a different restriction at
// each level so that a positive answer shows where it came from. The second argument selects
// whether containers are asked as well.
TEST(TXBaseFigure, InheritsRestrictionsFromContainerLayerAndDrawing)
{
    DrawingFixture fixture;
    auto group = fixture.add(TXGroupFigure::create());
    auto member = TXTextFigure::create();
    fixture.context->quietly([&] {
        group->addMember(member);
        EXPECT_FALSE(member->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true));
        group->setRestriction(kTXRestrictionLocked);
        EXPECT_TRUE(member->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true));
        // The group's lock is looked up when asked for and not written into the member, so the
        // member's own restrictions stay empty.
        EXPECT_FALSE(member->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, false));
        group->clearRestriction(kTXRestrictionLocked);
        fixture.layer->setRestriction(kTXRestrictionNoPrint);
        EXPECT_TRUE(member->isRestrictionEnabledIncludeInherited(kTXRestrictionNoPrint, true));
        fixture.drawing->setRestriction(kTXRestrictionNoExport);
        EXPECT_TRUE(member->isRestrictionEnabledIncludeInherited(kTXRestrictionNoExport, true));
    });
}

// A spot on a line is stored relative to it, which lets the label find its place again after the
// line has moved.
TEST(TXBaseFigure, LabelSticksToALineAndFollowsIt)
{
    DrawingFixture fixture;
    auto track = TXLineFigure::create();
    track->setPoints({QPointF(0, 0), QPointF(100, 0)});
    fixture.add(track);
    auto label = TXTextFigure::create();
    label->setBounds(QRectF(0, 0, 20, 10));
    fixture.add(label);
    // The point lies above or below the line's quarter mark, so x becomes 25 / 100 = 0.25. The
    // distance of 8 from the line is not kept, as the label's centre lands at (25, 0).
    const QPointF spot = track->appropriateRelativePositionOnFigureForNearbyPoint(QPointF(25, 8));
    EXPECT_DOUBLE_EQ(spot.x(), 0.25);
    fixture.context->step([&] { label->stickToFigureAtRelativePosition(track, spot); });
    EXPECT_EQ(label->bounds().center(), QPointF(25, 0));

    // Moving the line and placing the label again share one step, so a single undo takes back
    // both.
    fixture.context->step([&] {
        track->moveByDeltaXDeltaY(0, 50);
        // Works out the centre again from the stored spot: a quarter of the way along a line now
        // at y = 50 gives (25, 50).
        label->redeterminePositionOnStuckFigure();
    });
    EXPECT_EQ(label->bounds().center(), QPointF(25, 50));
    EXPECT_EQ(label->figureUUIDOfStuckFigure(), track->uuid());
    // Two undos for two steps, newest first: the move, then the sticking. After the second the
    // label has its first bounds back and names no host.
    fixture.context->undo.undo();
    fixture.context->undo.undo();
    EXPECT_TRUE(label->figureUUIDOfStuckFigure().isEmpty());
    EXPECT_EQ(label->bounds(), QRectF(0, 0, 20, 10));
}

namespace {

// Spots are sums and products of fractions such as 0.01 that binary numbers can't hold exactly, so
// the results are compared with a small tolerance. At coordinates of a few hundred, rounding
// errors stay far below 1e-9. NaN in either point makes the answer false.
bool isNear(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

} // namespace

// The host spans 100 to 300 across and 100 to 200 down, and a spot is a fraction of that box, so
// (0.5, 0.5) means (200, 150). The checks below follow one label through a chain of adjustments,
// each starting from the last.
TEST(TXBaseFigure, HostAdjustsTheSpotOfAFigureStuckToIt)
{
    DrawingFixture fixture;
    auto host = TXTextFigure::create();
    host->setBounds(QRectF(100, 100, 200, 100));
    fixture.add(host);
    auto label = TXTextFigure::create();
    label->setBounds(QRectF(0, 0, 20, 10));
    fixture.add(label);
    auto stranger = TXTextFigure::create();
    stranger->setBounds(QRectF(0, 0, 20, 10));
    fixture.add(stranger);
    fixture.context->quietly([&] { label->stickToFigureAtRelativePosition(host, QPointF(0.5, 0.5)); });
    ASSERT_EQ(label->bounds().center(), QPointF(200, 150));

    // The amounts are fractions, not hundredths, and are added to the spot: 0.5 + 0.01 = 0.51 and
    // 0.5 - 0.1 = 0.4. That gives x = 100 + 0.51 * 200 = 202 and y = 100 + 0.4 * 100 = 140.
    fixture.context->step([&] { host->adjustStuckFigureByXPercentYPercent(label, 0.01, -0.1); });
    EXPECT_PRED2(isNear, label->stuckRelativePosition(), QPointF(0.51, 0.4));
    EXPECT_PRED2(isNear, label->bounds().center(), QPointF(202, 140));

    // Offsets are in drawing units: 202 - 12 = 190 and 140 + 20 = 160, which as a spot is (0.45,
    // 0.6).
    fixture.context->step([&] { host->adjustStuckFigureByXOffsetYOffset(label, -12, 20); });
    EXPECT_PRED2(isNear, label->bounds().center(), QPointF(190, 160));

    // Would reach (1.35, 1.5), and each part is cut back to 1.0, the host's far corner.
    fixture.context->step([&] { host->adjustStuckFigureByXPercentYPercent(label, 0.9, 0.9); });
    EXPECT_PRED2(isNear, label->stuckRelativePosition(), QPointF(1.0, 1.0)) << "the spot stays on the host";
    // The label is already at the right edge, so an offset of 500 can't take it further; y stays
    // at 200.
    fixture.context->step([&] { host->adjustStuckFigureByXOffsetYOffset(label, 500, 0); });
    EXPECT_PRED2(isNear, label->bounds().center(), QPointF(300, 200));

    const QRectF strangerBounds = stranger->bounds();
    // The stranger was never stuck to this host, so both calls must neither move it nor attach it.
    host->adjustStuckFigureByXOffsetYOffset(stranger, 10, 10);
    host->adjustStuckFigureByXPercentYPercent(stranger, 0.1, 0.1);
    EXPECT_EQ(stranger->bounds(), strangerBounds);
    EXPECT_TRUE(stranger->figureUUIDOfStuckFigure().isEmpty()) << "a figure not stuck to the host is left alone";

    // Goes back through the adjustments. The sticking itself was done quietly, so the label ends
    // at the host's centre and is still stuck.
    for (int i = 0; i < 4; ++i)
        fixture.context->undo.undo();
    EXPECT_PRED2(isNear, label->stuckRelativePosition(), QPointF(0.5, 0.5));
    EXPECT_PRED2(isNear, label->bounds().center(), QPointF(200, 150));
}

// Copies a look from one figure to another through currentStyle. The source alone gets the default
// style first, so the dictionaries match at the end only if currentStyle carries every entry in
// which the two could differ.
TEST(TXBaseFigure, StyleDictionaryRoundTripsBetweenFigures)
{
    auto source = TXTextFigure::create();
    source->setupWithDefaultStyle();
    // Style values may arrive as text: "1" and "YES" both count as true, and a colour is written
    // in hex.
    source->setAttributesWithStyle({{kTXStylePenColor, QStringLiteral("#336699")}, {kTXStyleBold, QStringLiteral("1")},
                                    {kTXStyleShadowed, QStringLiteral("YES")}, {kTXStyleShapeShifterName, QStringLiteral("RoundedRect")},
                                    {kTXStyleCornerRadius, 7}});
    auto target = TXTextFigure::create();
    target->setAttributesWithStyle(source->currentStyle());
    EXPECT_EQ(target->currentStyle(), source->currentStyle());
    // Equal dictionaries would also result if both figures had ignored an entry, so the actual
    // values are checked as well.
    EXPECT_EQ(target->penColor(), QColor(0x33, 0x66, 0x99));
    EXPECT_TRUE(target->activeTextAttributes().isBold());
    EXPECT_TRUE(target->isShadowed());
    EXPECT_EQ(target->cornerRadius(), 7.0);

    // A corner radius only applies to shapes that take one.
    auto oval = TXTextFigure::create();
    // The same radius of 7 that the rounded rectangle kept is dropped here, because the dictionary
    // also makes the shape an oval.
    oval->setAttributesWithStyle({{kTXStyleShapeShifterName, QStringLiteral("Oval")}, {kTXStyleCornerRadius, 7}});
    EXPECT_EQ(oval->cornerRadius(), 0.0);
}
