/*
 * Sends drawings through TXDrawingCodec and checks what comes back, for good, damaged and newer
 * data. The round trips encode, decode and encode again and compare the bytes, so a field that is
 * written but lost in reading shows as a difference; other tests read single values after the
 * decode. Tables of KindCase and MetaCase feed the two parameterised suites. The damage tests
 * start from sampleData, or from CBOR that fileWith and textRecord put together by hand, where a
 * record is an array of a kind code and a map of numbered fields.
 */
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/figures/TXUnknownFigure.h"
#include "support/RegressionInputs.h"

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

using namespace tavlocore;

namespace {

// Wraps the figures in one default layer, which is filled before the drawing takes it. The drawing
// comes from create() and not createWithDefaultLayer(), so this layer is the one that layers()[0]
// gives after a decode.
std::shared_ptr<TXBaseDrawing> drawingWith(const TXFigureList& figures)
{
    auto drawing = TXBaseDrawing::create();
    auto layer = TXBaseLayer::defaultLayer();
    layer->addFigures(figures);
    drawing->addLayer(layer);
    return drawing;
}

// For data that must load. Warnings are no errors: a drawing that was read with some still has to
// leave the error unset. The checks here do not stop the test, so a failure returns null and
// callers assert the result before using it.
std::shared_ptr<TXBaseDrawing> decode(const QByteArray& data, std::vector<TXDrawingCodecWarning>* warnings = nullptr)
{
    TXError error;
    auto drawing = TXDrawingCodec::decodeDrawing(data, &error, warnings);
    EXPECT_TRUE(drawing) << error.localizedDescription.toStdString();
    EXPECT_FALSE(error.isError());
    return drawing;
}

// Encoding is deterministic, so equal bytes mean every field came back.
void expectRoundTrip(const TXBaseDrawing& drawing)
{
    const QByteArray first = TXDrawingCodec::encodeDrawing(drawing);
    // A failed ASSERT leaves this helper and not the test that called it, so a caller goes on
    // after expectRoundTrip and has to check its own decode.
    auto decoded = decode(first);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(TXDrawingCodec::encodeDrawing(*decoded), first);
}

// Related fields get different values, so that two of them mixed up in reading would change the
// second encoding: the line heights are 14 and 18, the spacing before and after a paragraph 3 and
// 4, the indents 10, 12 and -5.
TXTextAttributes richAttributes()
{
    TXTextAttributes a;
    a.setFontFamily(QStringLiteral("Avenir"));
    a.setFontSize(13.5);
    a.setFontWeight(600);
    a.setItalic(true);
    a.setForegroundColor(QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.9f));
    a.setBackgroundColor(QColor(250, 250, 0));
    TXParagraphStyle paragraph;
    paragraph.alignment = kTXTextAlignmentJustified;
    paragraph.lineSpacing = 1.5;
    paragraph.minimumLineHeight = 14;
    paragraph.maximumLineHeight = 18;
    paragraph.lineHeightMultiple = 1.2;
    paragraph.paragraphSpacingBefore = 3;
    paragraph.paragraphSpacingAfter = 4;
    paragraph.firstLineHeadIndent = 10;
    paragraph.headIndent = 12;
    paragraph.tailIndent = -5;
    paragraph.listMarkerStyle = 2;
    paragraph.listLevel = 1;
    a.setParagraphStyle(paragraph);
    a.setLink(QStringLiteral("tavlo://x"));
    a.setWikilink(QStringLiteral("tavlo://?wikilink=Plans"));
    a.setAttachment(QStringLiteral("ATTACHED"));
    a.setBaselineOffset(-2.25);
    a.setStrikethrough(1);
    a.setUnderline(9);
    a.setSuperscript(-1);
    a.setParagraphStyleUUID(QStringLiteral("P"));
    a.setCharacterStyleUUID(QStringLiteral("C"));
    a.setParagraphOverrideKeys({QStringLiteral("Paragraph.alignment")});
    a.setCharacterOverrideKeys({QStringLiteral("font"), QStringLiteral("color")});
    return a;
}

void styleEverything(TXBaseFigure& figure)
{
    figure.setRotationAngleInDegrees(12.5);
    figure.setRestrictions(kTXRestrictionLocked | kTXRestrictionNoExport);
    figure.setPenColor(QColor(1, 2, 3, 4));
    figure.setPenWidth(2.75);
    figure.setDashedPattern(QStringLiteral("3,1.5"));
    figure.setFillStyle(5);
    figure.setFillColor(QColor(9, 8, 7));
    figure.setShadowed(true);
    figure.setShadowColor(QColor(0, 0, 255, 100));
    figure.setShadowBlur(7);
    figure.setShadowXOffset(-1);
    // 0.1 has no exact binary form. If it were stored as a shorter float it would come back as a
    // slightly different double.
    figure.setShadowYOffset(0.1);
    figure.setCornerRadius(6);
    figure.setOpacity(0.3);
    figure.setStyleUUID(QStringLiteral("STYLE"));
    // The nested value mixes a bool, a double, a list of a number and a text, and raw bytes, each
    // of which needs its own type back. The byte array is given its length of 2 because it starts
    // with a zero byte, where a C string would end at once.
    figure.setAttributeForKey(QVariantMap{{QStringLiteral("Loop"), true}, {QStringLiteral("StartTime"), 1.5},
                                          {QStringLiteral("List"), QVariantList{1, QStringLiteral("two")}},
                                          {QStringLiteral("Data"), QByteArray("\x00\x01", 2)}},
                              QStringLiteral("Media"));
    figure.setAttributeForKey(QStringLiteral("Vimeo"), QStringLiteral("SpecificDomainHint"));
}

// One row of the kinds suite. make is a function and not a finished list, so the figures are built
// when the test runs and not when the table is set up.
struct KindCase {
    const char* name;
    std::function<TXFigureList()> make;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const KindCase& row, std::ostream* os)
{
    *os << row.name;
}

class TXDrawingCodecKinds : public testing::TestWithParam<KindCase> {};

// Each name becomes part of a test's name, so it must be unique in the table and keep to letters,
// digits and underscores. A row returns the figures that go straight into the layer; members and
// items are reached through their group or collection.
std::vector<KindCase> kindCases()
{
    return {
        {"Shape",
         [] {
             auto shape = TXBaseShape::create();
             shape->setBounds(QRectF(1, 2, 3, 4));
             shape->setShapeShifterName(QStringLiteral("Cloud"));
             styleEverything(*shape);
             return TXFigureList{shape};
         }},
        {"Text",
         [] {
             auto text = TXTextFigure::create();
             text->setBounds(QRectF(10.5, -20.25, 300, 41));
             // The first part has rich attributes and the appended one has none, so the text comes
             // to more than one run. The accented letters and the check mark make its length in
             // UTF-8 differ from its length in characters.
             TXAttributedString content(QStringLiteral("Héllo "), richAttributes());
             content.appendAttributedString(TXAttributedString(QStringLiteral("wörld ✓")));
             text->setActiveText(content);
             text->setDefaultActiveTextAttributes(richAttributes());
             text->setInternalMargin(6);
             text->setFreeFormSizing(true);
             text->setAutoSizing(true);
             text->setTextVerticalAlignment(2);
             text->setMinHeight(80.5);
             text->setDetectInlineMeta(false);
             text->setRenderMarkdown(true);
             text->setAssetUUID(QStringLiteral("TEXT-ASSET"));
             text->setDisplayingAs(kTXDisplayingAsIcon);
             text->setShapeShifterName(QStringLiteral("Speech"));
             styleEverything(*text);
             return TXFigureList{text};
         }},
        {"ImageAndFile",
         [] {
             auto image = TXImageFigure::create();
             image->setBounds(QRectF(0, 0, 640, 480));
             image->setAssetUUID(QStringLiteral("IMAGE-ASSET"));
             image->setActiveText(TXAttributedString(QStringLiteral("Caption")));
             auto file = TXAssetFigure::create();
             file->setBounds(QRectF(5, 5, 64, 64));
             file->setAssetUUID(QStringLiteral("FILE-ASSET"));
             file->setDisplayingAs(kTXDisplayingAsPreview);
             return TXFigureList{image, file};
         }},
        {"CaptionPageAndAttachment",
         [] {
             auto captioned = TXImageFigure::create();
             captioned->setBounds(QRectF(0, 0, 120, 90));
             captioned->setAssetUUID(QStringLiteral("IMAGE-ASSET"));
             captioned->setActiveText(TXAttributedString(QStringLiteral("Caption")));
             captioned->setCaptionVisible(true);
             auto page = TXAssetFigure::create();
             page->setBounds(QRectF(200, 0, 200, 300));
             page->setAssetUUID(QStringLiteral("PDF-ASSET"));
             page->setDisplayingAs(kTXDisplayingAsPreview);
             // A page other than the default of 1, as a figure left at its default could not show
             // that the field was read.
             page->setDisplayPage(7);
             auto text = TXTextFigure::create();
             text->setBounds(QRectF(0, 400, 100, 20));
             text->setSecondaryAssetUUID(QStringLiteral("ATTACHED-ASSET"));
             return TXFigureList{captioned, page, text};
         }},
        {"EquationAndMarkdownText",
         [] {
             auto equation = TXAssetFigure::create();
             equation->setBounds(QRectF(20, 30, 45.75, 18));
             equation->setAssetUUID(QStringLiteral("EQUATION-ASSET"));
             equation->setDisplayingAs(kTXDisplayingAsPreview);
             equation->setEquationAlignment(QStringLiteral("% align: right\n``sqrt(x)``"), 1);
             equation->setEquationNotation(1);
             auto markdown = TXTextFigure::create();
             markdown->setBounds(QRectF(0, 0, 100, 20));
             markdown->setActiveText(TXAttributedString(QStringLiteral("$x^2$")));
             markdown->setRenderMarkdown(true);
             auto plain = TXTextFigure::create();
             plain->setBounds(QRectF(0, 40, 100, 20));
             plain->setRenderMarkdownSetting(false);
             return TXFigureList{equation, markdown, plain};
         }},
        {"LineWithConnections",
         [] {
             auto a = TXBaseShape::create();
             a->setBounds(QRectF(0, 0, 10, 10));
             auto b = TXBaseShape::create();
             b->setBounds(QRectF(100, 100, 10, 10));
             auto line = TXLineFigure::create();
             line->setPoints({QPointF(5, 5), QPointF(50, 0.125), QPointF(105, 105)});
             // Snap info is addressed by point index, so it follows setPoints: index 2 exists
             // because three points were given. Points 0 and 2 are the ends, tied to a and b by
             // UUID, and the one in the middle stays free.
             line->setSnapInfoAtPointIndex(0, TXLineSnapInfo{a->uuid(), kTXLineSnapCenter, 0, QPointF()});
             line->setSnapInfoAtPointIndex(2, TXLineSnapInfo{b->uuid(), kTXLineSnapPosition, 0, QPointF(0.25, 0.75)});
             line->setLineType(kTXLineTypeOrthogonal);
             line->setHeadDecoration(QStringLiteral("TXCrowsFeetCircleLineDecoration"));
             line->setHeadDecorationFilled(true);
             line->setTailDecoration(QStringLiteral("TXStopLineDecoration"));
             line->setTailDecorationFilled(true);
             line->setDecorationScale(1.5);
             line->setPenWidth(3);
             auto label = TXTextFigure::create();
             label->setBounds(QRectF(40, -5, 20, 10));
             label->setActiveText(TXAttributedString(QStringLiteral("Label")));
             return TXFigureList{a, b, line, label};
         }},
        {"StuckLabel",
         [] {
             auto host = TXBaseShape::create();
             host->setBounds(QRectF(0, 0, 100, 50));
             auto label = TXTextFigure::create();
             label->setBounds(QRectF(0, 0, 30, 10));
             label->stickToFigureAtRelativePosition(host, QPointF(0.5, 0));
             return TXFigureList{host, label};
         }},
        {"NestedGroups",
         [] {
             auto inner = TXGroupFigure::create();
             auto a = TXTextFigure::create();
             a->setBounds(QRectF(0, 0, 10, 10));
             auto b = TXBaseShape::create();
             b->setBounds(QRectF(20, 20, 10, 10));
             inner->addMember(a);
             inner->addMember(b);
             auto outer = TXGroupFigure::create();
             auto c = TXLineFigure::create();
             c->setPoints({QPointF(0, 50), QPointF(40, 60)});
             // The outer group holds the inner one and a line, so group records have to nest. Just
             // the outer group is returned, and the rest must come back through it.
             outer->addMember(inner);
             outer->addMember(c);
             outer->setRestrictions(kTXRestrictionPositionLocked);
             return TXFigureList{outer};
         }},
        {"NotesOfTheirOwn",
         [] {
             TXAttributedString note(QStringLiteral("Ask Sam"));
             // The range covers the word "Ask", so the note holds styled and unstyled text side by
             // side.
             note.setAttributesInRange(richAttributes(), tavlocore::TXTextRange{0, 3});
             auto shape = TXBaseShape::create();
             shape->setBounds(QRectF(0, 0, 10, 10));
             shape->setOwnNote(note);
             auto text = TXTextFigure::create();
             text->setBounds(QRectF(0, 20, 40, 10));
             text->setActiveText(TXAttributedString(QStringLiteral("Budget")));
             // This figure has a text and a note, and the group around it has a note too, so the
             // three must not be taken for one another.
             text->setOwnNote(TXAttributedString(QStringLiteral("before Friday")));
             auto group = TXGroupFigure::create();
             group->addMember(text);
             group->setOwnNote(TXAttributedString(QStringLiteral("both")));
             return TXFigureList{shape, group};
         }},
        {"ListCollection",
         [] {
             auto list = TXListLayout::collectionLayout();
             list->setLineSpacing(7);
             list->setIndentPerLevel(11);
             list->setPrefixStyle(3);
             list->setMargin(2);
             auto collection = TXCollectionFigure::create(QString(), list);
             collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Title")));
             auto a = TXTextFigure::create();
             a->setBounds(QRectF(0, 0, 30, 10));
             auto a1 = TXTextFigure::create();
             a1->setBounds(QRectF(0, 0, 30, 10));
             auto b = TXTextFigure::create();
             b->setBounds(QRectF(0, 0, 30, 10));
             collection->addChildFigure(a, nullptr);
             collection->addChildFigure(a1, a);
             collection->addChildFigure(b, nullptr);
             // a is collapsed once a1 is under it, so the child that the collapse hides has to
             // come back as well as the flag.
             collection->setFigureCollapsed(a, true);
             collection->moveByDeltaXDeltaY(33, 44);
             return TXFigureList{collection};
         }},
        {"MindmapWithNestedList",
         [] {
             auto mindmap = TXMindmapLayout::collectionLayout();
             mindmap->setArrangementStyle(kTXMindmapArrangementLeft);
             mindmap->setLineStyle(2);
             // setLineThickness keeps to a range from 100 to 300, so 200 is stored as given and
             // not as one of its ends.
             mindmap->setLineThickness(200);
             mindmap->setHorizontalSpacing(25);
             mindmap->setBranchSpacing(3);
             mindmap->setTitleVisible(false);
             auto collection = TXCollectionFigure::create(QString(), mindmap);
             auto nested = TXCollectionFigure::create();
             nested->addChildFigure(TXTextFigure::create(), nullptr);
             collection->addChildFigure(nested, nullptr);
             // nested is a collection of its own and also an item of the outer one. The image goes
             // under it as a child in the outer map, apart from the text that nested holds itself,
             // and the two must stay apart.
             collection->addChildFigure(TXImageFigure::create(), nested);
             return TXFigureList{collection};
         }},
    };
}

} // namespace

TEST_P(TXDrawingCodecKinds, EveryFieldRoundTrips)
{
    auto drawing = drawingWith(GetParam().make());
    expectRoundTrip(*drawing);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TXDrawingCodecKinds, testing::ValuesIn(kindCases()),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(TXDrawingCodec, DecodedFiguresAreTheSame)
{
    auto text = TXTextFigure::create();
    text->setBounds(QRectF(1, 2, 3, 4));
    TXAttributedString content(QStringLiteral("Mixed"), richAttributes());
    text->setActiveText(content);
    auto decoded = decode(TXDrawingCodec::encodeDrawing(*drawingWith({text})));
    ASSERT_TRUE(decoded);
    auto found = std::static_pointer_cast<TXTextFigure>(decoded->findFigureWithUUID(text->uuid()));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind(), TXFigureKind::Text);
    EXPECT_EQ(found->bounds(), text->bounds());
    EXPECT_EQ(found->activeText(), content);
    // 0.1 of 255 is 25.5, so a colour cut down to eight bits per channel would come back
    // different. Equality here asks for the finer steps that QColor keeps.
    EXPECT_EQ(found->activeText().attributesAtIndex(0).foregroundColor(), richAttributes().foregroundColor());
}

namespace {

struct MetaCase {
    const char* name;
    std::function<void(TXBaseFigure&)> set;
};

void PrintTo(const MetaCase& row, std::ostream* os)
{
    *os << row.name;
}

class TXDrawingCodecMeta : public testing::TestWithParam<MetaCase> {};

// The 250 milliseconds would be lost by a date kept in whole seconds. UTC keeps the value
// independent of the time zone of the machine that runs the tests.
const QDateTime kWhen = QDateTime(QDate(2031, 12, 24), QTime(18, 30, 15, 250), Qt::UTC);

} // namespace

TEST_P(TXDrawingCodecMeta, FieldRoundTrips)
{
    auto figure = TXTextFigure::create();
    GetParam().set(*figure);
    // If the setter had no effect, the comparison below would hold between two untouched metas and
    // prove nothing.
    ASSERT_FALSE(figure->meta().isDefault());
    auto decoded = decode(TXDrawingCodec::encodeDrawing(*drawingWith({figure})));
    ASSERT_TRUE(decoded);
    auto found = decoded->findFigureWithUUID(figure->uuid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->meta(), figure->meta());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TXDrawingCodecMeta,
    testing::Values(
        MetaCase{"Tags", [](TXBaseFigure& f) { f.setTagUUIDs({QStringLiteral("B"), QStringLiteral("A")}); }},
        MetaCase{"StartDate",
                 [](TXBaseFigure& f) {
                     f.setUseStartDate(true);
                     f.setStartDate(kWhen);
                     f.setStartDateTechnique(2);
                 }},
        MetaCase{"DueDate",
                 [](TXBaseFigure& f) {
                     f.setUseDueDate(true);
                     // One second before the start date, so a mix-up of the two dates would show.
                     f.setDueDate(kWhen.addSecs(-1));
                     f.setDueDateTechnique(3);
                 }},
        MetaCase{"DoneDate",
                 [](TXBaseFigure& f) {
                     f.setUseDoneDate(true);
                     // 14600 days before 1970, which is in January 1930, so the count of
                     // milliseconds is negative. The LL keeps the product in 64 bits; it comes to
                     // more than a million million and would overflow an int.
                     f.setDoneDate(QDateTime::fromMSecsSinceEpoch(-86400000LL * 365 * 40, Qt::UTC));
                 }},
        MetaCase{"Duration",
                 [](TXBaseFigure& f) {
                     f.setTaskDuration(INT32_MAX);
                     f.setTaskDurationUnits(kTXDurationUnitMonth);
                 }},
        MetaCase{"PriorityRatingPercent",
                 [](TXBaseFigure& f) {
                     f.setPriority(5);
                     f.setRating(1);
                     f.setPercentComplete(99);
                 }},
        MetaCase{"Checkbox",
                 [](TXBaseFigure& f) {
                     f.setCheckmarkVisible(true);
                     // Neither 0 nor 1, so the value has to be kept as a signed number and not as
                     // a flag.
                     f.setCheckedValue(-7);
                 }},
        MetaCase{"Resources",
                 [](TXBaseFigure& f) {
                     // The two ends of the scale. 0 percent is a value of its own and must not be
                     // taken for a missing one.
                     f.associateWithResourceUUIDWithInfo(QStringLiteral("R1"), TXResourceInstance::resourceInstanceWithPercentComplete(0));
                     f.associateWithResourceUUIDWithInfo(QStringLiteral("R2"), TXResourceInstance::resourceInstanceWithPercentComplete(100));
                     f.setResourcesTechnique(1);
                 }},
        MetaCase{"CustomData",
                 [](TXBaseFigure& f) {
                     f.setValueForCustomDataKeyUUID(QStringLiteral("text"), QStringLiteral("K1"));
                     // Numbers sit beside a text here, so each value has to keep its type. -0.1
                     // loses digits in a shorter float, and 1e300 does not fit into one at all.
                     f.setValueForCustomDataKeyUUID(-0.1, QStringLiteral("K2"));
                     f.setValueForCustomDataKeyUUID(1e300, QStringLiteral("K3"));
                 }},
        MetaCase{"References",
                 [](TXBaseFigure& f) {
                     f.addReference(TXReference{QStringLiteral("T1"), QStringLiteral("J1")});
                     // The same reference is added a second time. Whatever list the figure then
                     // holds, the decoded one must equal it, in number and order.
                     f.addReference(TXReference{QStringLiteral("T1"), QStringLiteral("J1")});
                     f.addReference(TXReference{QStringLiteral("T2"), QStringLiteral("J2")});
                 }},
        MetaCase{"WebAction",
                 [](TXBaseFigure& f) {
                     f.setFigureAction(TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("https://example.org/a b?q=ü")),
                                                                           QStringLiteral("Example")));
                 }},
        MetaCase{"EmailAction",
                 [](TXBaseFigure& f) {
                     f.setFigureAction(TXBaseAction::actionWithEmailToSubject(QStringLiteral("a@b.c"), QStringLiteral("Re")));
                 }},
        MetaCase{"FileAction",
                 [](TXBaseFigure& f) { f.setFigureAction(TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(QStringLiteral("/home/someone/ä.txt")))); }},
        MetaCase{"NavigationAction", [](TXBaseFigure& f) { f.setFigureAction(TXBaseAction::actionWithDirection(5)); }},
        MetaCase{"NoneAction", [](TXBaseFigure& f) { f.setFigureAction(TXBaseAction::actionNone()); }},
        MetaCase{"JumpAction",
                 [](TXBaseFigure& f) {
                     f.setFigureAction(TXBaseAction::actionWithJumpTargetUUID(QStringLiteral("JUMP")));
                     f.setActionsVisible(false);
                 }},
        MetaCase{"ScriptAction", [](TXBaseFigure& f) { f.setFigureAction(TXBaseAction::actionWithAppleScript(QStringLiteral("beep 2"))); }},
        MetaCase{"JumpUUID", [](TXBaseFigure& f) { f.setJumpUUID(QStringLiteral("ANCHOR")); }}),
    [](const testing::TestParamInfo<MetaCase>& info) { return std::string(info.param.name); });

TEST(TXDrawingCodec, DrawingLayersAndScribbleRoundTrip)
{
    auto drawing = TXBaseDrawing::create();
    drawing->setAssetUUID(QStringLiteral("IDEA-SPACE"));
    drawing->setSize(QSizeF(1920.5, 1080));
    drawing->setFillColor(QColor(10, 20, 30, 40));
    drawing->setRestrictions(kTXRestrictionNoPresent);
    drawing->setIdentifier(QStringLiteral("plans"));
    auto back = TXBaseLayer::layerWithIdentifierName(QStringLiteral("BACK"), QStringLiteral("Background"));
    back->setHidden(true);
    back->setRestrictions(kTXRestrictionLocked);
    auto front = TXBaseLayer::defaultLayer();
    front->addFigure(TXTextFigure::create());
    drawing->addLayer(back);
    drawing->addLayer(front);
    TXScribbleStroke stroke;
    stroke.pen.brushName = QStringLiteral("Highlighter");
    stroke.pen.color = QColor(255, 255, 0, 128);
    stroke.pen.width = 12.5;
    stroke.pen.opacity = 0.5;
    stroke.points = {QPointF(1, 1), QPointF(2.5, 3)};
    // One pressure for each point, two here and one for the eraser below, so the strokes differ in
    // length as well as in pen.
    stroke.pressures = {0.25f, 1.0f};
    TXScribbleStroke eraser;
    eraser.pen.eraser = true;
    eraser.points = {QPointF(0, 0)};
    eraser.pressures = {1.0f};
    drawing->scribble()->setStrokes({stroke, eraser});
    drawing->scribble()->setRestrictions(kTXRestrictionNoPrint);

    expectRoundTrip(*drawing);
    // The byte comparison above covers what was written; this second decode checks that the values
    // also arrive in the right places.
    auto decoded = decode(TXDrawingCodec::encodeDrawing(*drawing));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->assetUUID(), QStringLiteral("IDEA-SPACE"));
    EXPECT_EQ(decoded->size(), QSizeF(1920.5, 1080));
    EXPECT_EQ(decoded->identifier(), QStringLiteral("plans"));
    ASSERT_EQ(decoded->layers().size(), 2u);
    EXPECT_EQ(decoded->layers()[0]->name(), QStringLiteral("Background"));
    EXPECT_TRUE(decoded->layers()[0]->isHidden());
    EXPECT_EQ(decoded->scribble()->strokes(), drawing->scribble()->strokes());
    // The scribble has to point to the drawing it was read into, a link that the reader sets anew
    // since it is no stored value.
    EXPECT_EQ(decoded->scribble()->drawing(), decoded);
}

TEST(TXDrawingCodec, EmptyDrawingGetsALayer)
{
    // create() is given no layer here. The decoded drawing has one all the same, so code that
    // works on the first layer finds it after a load.
    auto decoded = decode(TXDrawingCodec::encodeDrawing(*TXBaseDrawing::create()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->layers().size(), 1u);
    EXPECT_EQ(decoded->size(), kTXDefaultDrawingSize);
}

// Damaged input

namespace {

// A small drawing with many sorts of record: a text with attributes, a line, a collection with an
// item, a group with a member and a scribble. The damage tests decode it once for each length or
// four times for each byte, so every figure added here makes them slower.
QByteArray sampleData()
{
    auto text = TXTextFigure::create();
    text->setActiveText(TXAttributedString(QStringLiteral("Some text"), richAttributes()));
    text->setPriority(3);
    auto line = TXLineFigure::create();
    line->setPoints({QPointF(0, 0), QPointF(10, 10)});
    auto collection = TXCollectionFigure::create();
    collection->addChildFigure(TXTextFigure::create(), nullptr);
    auto group = TXGroupFigure::create();
    group->addMember(TXBaseShape::create());
    auto drawing = drawingWith({text, line, collection, group});
    drawing->scribble()->moveToPoint(QPointF(1, 1));
    drawing->scribble()->lineToPointWithPressure(QPointF(2, 2), 1);
    // Ends the stroke that moveToPoint began, before the drawing is encoded.
    drawing->scribble()->doneDrawing();
    return TXDrawingCodec::encodeDrawing(*drawing);
}

// A file in the drawing format built by hand from CBOR values.
QByteArray fileWith(const QCborArray& figures, qint64 readerVersion = 1)
{
    // Field numbers count within their own map: 5 is the list of figures in a layer and the list
    // of layers in a drawing. The top map uses names instead, as the reader has to recognise the
    // format and the version before it goes on.
    QCborMap layer;
    layer.insert(1, QStringLiteral("L"));
    layer.insert(5, figures);
    QCborMap drawing;
    drawing.insert(5, QCborArray{layer});
    QCborMap top;
    top.insert(QStringLiteral("format"), QStringLiteral("com.quenfar.tavlo.drawing"));
    top.insert(QStringLiteral("version"), 1);
    // Separate from the version above: this one says how new a reader has to be. A test can raise
    // it to get the error for a newer version.
    top.insert(QStringLiteral("readerVersion"), readerVersion);
    top.insert(QStringLiteral("drawing"), drawing);
    return QCborValue(top).toCbor();
}

// A text figure as the array of its kind code, 3, and its fields. extra goes in first, so the
// fixed UUID and bounds replace entries under keys 1 and 2; a test that needs odd values there has
// to build its record itself.
QCborArray textRecord(const QString& uuid, const QCborMap& extra = {})
{
    QCborMap fields = extra;
    fields.insert(1, uuid);
    fields.insert(2, QCborArray{1, 2, 3, 4});
    return QCborArray{3, fields};
}

// For data that must be refused with no drawing at all. The checks all sit on the same few lines
// whichever row is tested, so what is printed with each to tell the rows apart.
void expectError(const QByteArray& data, int code, const char* what)
{
    TXError error;
    std::vector<TXDrawingCodecWarning> warnings;
    auto drawing = TXDrawingCodec::decodeDrawing(data, &error, &warnings);
    EXPECT_FALSE(drawing) << what;
    EXPECT_EQ(error.domain, kTXPackageErrorDomain) << what;
    EXPECT_EQ(error.code, code) << what;
    EXPECT_FALSE(error.localizedDescription.isEmpty()) << what;
}

} // namespace

TEST(TXDrawingCodec, TruncatedDataFailsAtEveryLength)
{
    const QByteArray data = sampleData();
    ASSERT_GT(data.size(), 100);
    // Starts at 0, the empty input, and stops one byte short of the full data, which would load.
    // Each shorter piece must give an error and not the part of the drawing read so far.
    for (qsizetype length = 0; length < data.size(); ++length) {
        TXError error;
        auto drawing = TXDrawingCodec::decodeDrawing(data.left(length), &error);
        EXPECT_FALSE(drawing) << "length " << length;
        EXPECT_TRUE(error.isError()) << "length " << length;
    }
}

TEST(TXDrawingCodec, DamagedInputGivesAnError)
{
    QCborMap wrongFormat;
    wrongFormat.insert(QStringLiteral("format"), QStringLiteral("com.example.other"));
    wrongFormat.insert(QStringLiteral("drawing"), QCborMap());

    // The format is right and the drawing is missing, so this counts as a damaged drawing, while
    // the map above is no drawing at all.
    QCborMap noDrawing;
    noDrawing.insert(QStringLiteral("format"), QStringLiteral("com.quenfar.tavlo.drawing"));

    // An array claiming 2^40 figures, with one there.
    QByteArray absurdCount = fileWith({});
    // The field's key 5 is searched for together with its empty array, so that the list of figures
    // is what gets replaced. The one record after the false count makes the reader start on the
    // list; it must find the end of the data rather than make room for what is claimed.
    const QByteArray emptyFigures = QByteArray::fromHex("0580");
    const QByteArray hugeFigures = QByteArray::fromHex("059b0000010000000000") + QCborValue(textRecord(QStringLiteral("X"))).toCbor();
    absurdCount.replace(absurdCount.indexOf(emptyFigures), emptyFigures.size(), hugeFigures);

    // A string claiming 4 GB.
    QByteArray absurdString = fileWith({textRecord(QStringLiteral("ABC"))});
    // In CBOR a text of three bytes starts with the byte 0x63, which is the letter c. Those four
    // bytes give way to a header with a 32-bit length and the same three letters, so the claim
    // runs far past the end.
    absurdString.replace(absurdString.indexOf(QByteArray("cABC")), 4, QByteArray::fromHex("7affffffff") + "ABC");

    // A UUID whose bytes are no UTF-8.
    QByteArray notUTF8 = fileWith({textRecord(QStringLiteral("ABCUTF"))});
    // Six bytes replace six, so the stored length still fits and the bad bytes are the one thing
    // wrong. 0xff and 0xfe occur in no valid UTF-8.
    notUTF8.replace(notUTF8.indexOf(QByteArray("ABCUTF")), 6, QByteArray("ABC\xff\xfeU", 6));

    // Groups nested deeper than allowed.
    QCborArray nested = textRecord(QStringLiteral("LEAF"));
    // Built from the inside out: each pass puts what there is so far into a new group, until there
    // are five more than the limit.
    for (int i = 0; i < TXDrawingCodec::kMaximumNesting + 5; ++i) {
        QCborMap group;
        group.insert(70, QCborArray{nested});
        nested = QCborArray{6, group};
    }

    // The codes keep three cases apart. Data that cannot be recognised gives NotADrawing, a
    // recognised drawing that is broken or has bytes left over gives Damaged, and one that asks
    // for a reader above kFormatVersion gives NewerVersion although it is well formed.
    const struct {
        const char* what;
        QByteArray data;
        int code;
    } rows[] = {
        {"empty", QByteArray(), kTXDrawingCodecErrorNotADrawing},
        {"text", QByteArray("hello, this is no drawing"), kTXDrawingCodecErrorNotADrawing},
        {"garbage", QByteArray::fromHex("ffffffff00112233"), kTXDrawingCodecErrorNotADrawing},
        {"other format", QCborValue(wrongFormat).toCbor(), kTXDrawingCodecErrorNotADrawing},
        {"no drawing", QCborValue(noDrawing).toCbor(), kTXDrawingCodecErrorDamaged},
        {"trailing bytes", sampleData() + QByteArray("\x01", 1), kTXDrawingCodecErrorDamaged},
        {"newer reader needed", fileWith({}, TXDrawingCodec::kFormatVersion + 1), kTXDrawingCodecErrorNewerVersion},
        {"absurd count", absurdCount, kTXDrawingCodecErrorDamaged},
        {"absurd string", absurdString, kTXDrawingCodecErrorDamaged},
        {"text not UTF-8", notUTF8, kTXDrawingCodecErrorDamaged},
        {"nesting too deep", fileWith(QCborArray() << nested), kTXDrawingCodecErrorDamaged},
    };
    for (const auto& row : rows)
        expectError(row.data, row.code, row.what);
}

TEST(TXDrawingCodec, TextsOfEveryKindOfCharacterReadBackAsWritten)
{
    // Cases where a quick path for plain letters could go wrong: no text, a leading byte order
    // mark that must not be swallowed, an emoji that takes two UTF-16 units, and 300 plain letters
    // before one that takes two bytes, so 301 characters make 302 bytes.
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QString(QChar(0xfeff)) + QStringLiteral("after a byte order mark"),
        QStringLiteral("Gr\u00fc\u00dfe, \u65e5\u672c\u8a9e, \U0001F600"),
        QString(300, QLatin1Char('x')) + QStringLiteral("\u00e9"),
    };
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    for (const QString& text : texts) {
        // The UUID carries the same characters, so both are tested at once. The prefix keeps it
        // from being empty or from starting with the byte order mark.
        auto figure = TXTextFigure::create(QStringLiteral("UUID ") + text);
        figure->setActiveText(TXAttributedString(text));
        drawing->topLayer()->addFigure(figure);
    }
    TXError error;
    const auto read = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*drawing), &error);
    ASSERT_TRUE(read) << error.localizedDescription.toStdString();
    ASSERT_EQ(read->figures().size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        const auto& figure = static_cast<const TXTextFigure&>(*read->figures()[i]);
        EXPECT_EQ(figure.uuid(), QStringLiteral("UUID ") + texts[i]);
        EXPECT_EQ(figure.activeText().string(), texts[i]);
    }
}

TEST(TXDrawingCodec, FlippingAnyByteNeverCrashes)
{
    const QByteArray data = sampleData();
    for (qsizetype i = 0; i < data.size(); ++i) {
        // In CBOR 0xff ends a list of open length, 0x9f starts one and 0x7b announces a text with
        // a 64-bit length, so these bytes upset the structure wherever a header stands.
        for (const char value : {char(0x00), char(0xff), char(0x9f), char(0x7b)}) {
            QByteArray damaged = data;
            damaged[i] = value;
            TXError error;
            auto drawing = TXDrawingCodec::decodeDrawing(damaged, &error);
            // A changed byte may still load, say a letter within a text. The rule is that exactly
            // one of the two comes back: a drawing without an error, or an error without a
            // drawing.
            EXPECT_EQ(!drawing, error.isError()) << "offset " << i;
        }
    }
}

TEST(TXDrawingCodec, UnknownFigureKindIsKeptAndWrittenBack)
{
    QCborMap future;
    // Keys 1 and 2 mean UUID and bounds in the unknown record too, which is how the figure can be
    // found and placed. Key 99 and the third element of the record are what an older reader has to
    // carry along unread.
    future.insert(1, QStringLiteral("FUTURE"));
    future.insert(2, QCborArray{5, 6, 70, 80});
    future.insert(99, QStringLiteral("hologram settings"));
    const QCborArray futureRecord{42, future, QStringLiteral("more")};
    const QByteArray data = fileWith({textRecord(QStringLiteral("T1")), futureRecord, textRecord(QStringLiteral("T2"))});

    std::vector<TXDrawingCodecWarning> warnings;
    auto drawing = decode(data, &warnings);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, TXDrawingCodecWarning::kUnknownFigureKind);
    auto unknown = drawing->findFigureWithUUID(QStringLiteral("FUTURE"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->kind(), TXFigureKind::Unknown);
    EXPECT_EQ(static_cast<const TXUnknownFigure&>(*unknown).kindCode(), 42);
    EXPECT_EQ(unknown->bounds(), QRectF(5, 6, 70, 80));
    // A figure of unknown kind comes back locked, although its record says nothing about
    // restrictions. It also keeps its place between the two texts.
    EXPECT_TRUE(unknown->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, false));
    EXPECT_EQ(drawing->layers()[0]->indexOfFigure(unknown), 1);

    const QByteArray saved = TXDrawingCodec::encodeDrawing(*drawing);
    EXPECT_NE(saved.indexOf(QCborValue(futureRecord).toCbor()), -1) << "the record is written back byte for byte";
    auto again = decode(saved);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->findFigureWithUUID(QStringLiteral("FUTURE")));
}

TEST(TXDrawingCodec, UnknownFieldsAndLayoutsSurviveASave)
{
    QCborMap extra;
    // One unknown field has a number and the other a name as its key. Both must be kept, which is
    // the pair count of 2 checked below.
    extra.insert(500, QCborArray{1, 2, 3});
    extra.insert(QStringLiteral("named"), true);
    QCborMap collection;
    collection.insert(1, QStringLiteral("COLLECTION"));
    collection.insert(2, QCborArray{0, 0, 50, 50});
    // The layout is stored like a figure, as a kind code with its settings. With 77 unknown, the
    // settings are kept as they are, and the items under key 82 must still be read into the
    // collection.
    collection.insert(80, QCborArray{77, QCborMap{{1, QStringLiteral("kanban-ish")}}});
    collection.insert(82, QCborArray{QCborArray{textRecord(QStringLiteral("ITEM")), false, QCborArray{}}});
    const QByteArray data = fileWith({textRecord(QStringLiteral("T1"), extra), QCborArray{7, collection}});

    std::vector<TXDrawingCodecWarning> warnings;
    auto drawing = decode(data, &warnings);
    ASSERT_TRUE(drawing);
    // The unknown fields are kept without a word; the one warning is for the layout.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, TXDrawingCodecWarning::kUnknownLayoutKind);
    auto kept = std::static_pointer_cast<TXCollectionFigure>(drawing->findFigureWithUUID(QStringLiteral("COLLECTION")));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->layout()->layoutKind(), TXCollectionLayoutKind::Unknown);
    EXPECT_EQ(drawing->findFigureWithUUID(QStringLiteral("ITEM"))->containingCollection(), kept);
    EXPECT_EQ(drawing->findFigureWithUUID(QStringLiteral("T1"))->codecExtras().pairCount, 2);

    auto again = decode(TXDrawingCodec::encodeDrawing(*drawing));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->findFigureWithUUID(QStringLiteral("T1"))->codecExtras(),
              drawing->findFigureWithUUID(QStringLiteral("T1"))->codecExtras());
    // The cast is not checked at run time and leans on the layout kind tested above. The pointer
    // belongs to the collection inside again, which has to stay alive while it is used.
    const auto* layout = static_cast<const TXUnknownLayout*>(
        std::static_pointer_cast<TXCollectionFigure>(again->findFigureWithUUID(QStringLiteral("COLLECTION")))->layout());
    EXPECT_EQ(layout->kindCode(), 77);
    EXPECT_EQ(QCborValue::fromCbor(layout->encodedSettings()).toMap().value(1).toString(), QStringLiteral("kanban-ish"));
}

// Inputs that once lost a drawing (a tagged value skipped only as its tag,
// so the drawing loaded but saved as damaged data; a tagged value in a field
// of a newer version refused): each loads, saves, and loads again to the
// same bytes.
TEST(TXDrawingCodec, InputsThatOnceBrokeTheReaderLoadAndSaveTheSameAgain)
{
    for (const char* name : {"drawing-tag-unknown-figure-save-invalid.min", "drawing-unknown-field-tagged-value.cbor"}) {
        SCOPED_TRACE(name);
        TXError error;
        auto drawing = TXDrawingCodec::decodeDrawing(tavlo::test::regressionInput(name), &error);
        ASSERT_TRUE(drawing) << error.localizedDescription.toStdString();
        const QByteArray saved = TXDrawingCodec::encodeDrawing(*drawing);
        QCborParserError parse;
        // The save is parsed by Qt as well, since the codec reading its own output would not show
        // whether the data is sound CBOR.
        QCborValue::fromCbor(saved, &parse);
        EXPECT_EQ(parse.error, QCborError::NoError) << "the save is well-formed CBOR";
        auto again = TXDrawingCodec::decodeDrawing(saved, &error);
        ASSERT_TRUE(again) << error.localizedDescription.toStdString();
        EXPECT_EQ(TXDrawingCodec::encodeDrawing(*again), saved);
    }
}

// A huge mind-map line thickness in a cut-off drawing once overflowed before
// the damage was found.
TEST(TXDrawingCodec, AHugeLineThicknessInDamagedDataIsAnErrorOnly)
{
    TXError error;
    EXPECT_FALSE(TXDrawingCodec::decodeDrawing(tavlo::test::regressionInput("drawing-mindmap-linethickness.min"), &error));
    EXPECT_TRUE(error.isError());
    TXMindmapLayout layout;
    // The loop goes through values near the limits of int, where rounding up could overflow. The
    // check after it sees the last one: 250 gives 300. INT_MIN then ends at the bottom of the
    // range, 100.
    for (const int thickness : {INT_MAX, INT_MAX - 49, INT_MIN, 0, 249, 250})
        layout.setLineThickness(thickness);
    EXPECT_EQ(layout.lineThickness(), 300);
    layout.setLineThickness(INT_MIN);
    EXPECT_EQ(layout.lineThickness(), 100);
}

TEST(TXDrawingCodec, ATaggedValueInAFieldOfANewerVersionIsKept)
{
    QCborMap extra;
    // The tag and the text it marks form a single value. The reader must pass over both together;
    // stopping after the tag would leave the text to be taken for the next key.
    extra.insert(501, QCborValue(QCborTag(32), QStringLiteral("https://example.org/later")));
    // One record in the list: braces around a single array would copy it.
    const QByteArray data = fileWith(QCborArray{QCborValue(textRecord(QStringLiteral("T1"), extra))});
    auto drawing = decode(data);
    ASSERT_TRUE(drawing);
    ASSERT_TRUE(drawing->findFigureWithUUID(QStringLiteral("T1")));
    auto again = decode(TXDrawingCodec::encodeDrawing(*drawing));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->findFigureWithUUID(QStringLiteral("T1"))->codecExtras(),
              drawing->findFigureWithUUID(QStringLiteral("T1"))->codecExtras());
    // The tagged value counts as one pair, key and value, so the extras were not split at the tag.
    EXPECT_EQ(drawing->findFigureWithUUID(QStringLiteral("T1"))->codecExtras().pairCount, 1);
}

TEST(TXDrawingCodec, DuplicateUUIDIsRenewedAndReported)
{
    QCborMap group;
    group.insert(1, QStringLiteral("GROUP"));
    group.insert(70, QCborArray{textRecord(QStringLiteral("DUP"))});
    // DUP stands three times: in the layer, in the group and in the layer again. Reading goes in
    // that order, so the first keeps its UUID and the other two are renewed, one warning each. The
    // group counts as a figure too, which makes four.
    const QByteArray data = fileWith({textRecord(QStringLiteral("DUP")), QCborArray{6, group}, textRecord(QStringLiteral("DUP"))});
    std::vector<TXDrawingCodecWarning> warnings;
    auto drawing = decode(data, &warnings);
    ASSERT_TRUE(drawing);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].kind, TXDrawingCodecWarning::kDuplicateUUID);
    EXPECT_EQ(drawing->numberOfFigures(), 4);
    const auto& figures = drawing->layers()[0]->figures();
    EXPECT_EQ(figures[0]->uuid(), QStringLiteral("DUP")) << "the first keeps its UUID";
    EXPECT_NE(figures[2]->uuid(), QStringLiteral("DUP"));
    // The warning names the figure by its new UUID, so it can be looked up in the drawing that was
    // read.
    EXPECT_EQ(warnings[1].figureUUID, figures[2]->uuid());
}

TEST(TXDrawingCodec, MissingAndMistypedFieldsTakeDefaults)
{
    QCborMap odd;
    odd.insert(1, QStringLiteral("ODD"));
    odd.insert(2, QStringLiteral("not a rectangle"));
    odd.insert(6, QStringLiteral("wide"));
    // A number of the right type but out of range is pulled to the nearest limit: 7.5 becomes an
    // opacity of 1 and, below, 99 a priority of 5. A value of the wrong type is dropped and leaves
    // the default, as with the pen width.
    odd.insert(15, 7.5);
    odd.insert(19, QCborMap{{12, 99}, {13, QStringLiteral("x")}, {3, -1.5}});
    // The one run claims 100 characters where the text has three. The text stays "abc" and still
    // has a single run.
    odd.insert(35, QCborArray{QStringLiteral("abc"), QCborArray{QCborArray{100, QCborMap{{2, -4}}}}});
    QCborMap bare;
    // Beside the odd text stand a figure with no fields at all, which gets a UUID when read, and a
    // line with three numbers, which cannot be pairs of coordinates and leaves the line with two
    // points.
    auto drawing = decode(fileWith({QCborArray{3, odd}, QCborArray{1, bare}, QCborArray{5, QCborMap{{50, QCborArray{1, 2, 3}}}}}));
    ASSERT_TRUE(drawing);
    const auto& figures = drawing->layers()[0]->figures();
    ASSERT_EQ(figures.size(), 3u);
    const auto& text = *figures[0];
    EXPECT_EQ(text.bounds(), QRectF());
    EXPECT_EQ(text.penWidth(), 1.0);
    EXPECT_EQ(text.opacity(), 1.0) << "clamped";
    EXPECT_EQ(text.priority(), 5) << "clamped";
    EXPECT_EQ(text.rating(), 0);
    EXPECT_FALSE(text.startDate().isValid());
    EXPECT_EQ(text.activeText().string(), QStringLiteral("abc"));
    EXPECT_EQ(text.activeText().runs().size(), 1);
    EXPECT_FALSE(figures[1]->uuid().isEmpty()) << "a figure without UUID gets one";
    EXPECT_EQ(static_cast<const TXLineFigure&>(*figures[2]).numberOfPoints(), 2) << "an odd number of coordinates is not a line";
}

TEST(TXDrawingCodec, CaptionsPagesAndAttachmentsComeBack)
{
    auto captioned = TXImageFigure::create();
    captioned->setCaptionVisible(true);
    auto page = TXAssetFigure::create();
    page->setDisplayPage(12);
    auto text = TXTextFigure::create();
    text->setSecondaryAssetUUID(QStringLiteral("ATTACHED-ASSET"));
    // Nothing is set on this one, so it shows the values a reader gives for fields left alone: no
    // caption, page 1 and no attachment.
    auto plain = TXAssetFigure::create();
    auto decoded = decode(TXDrawingCodec::encodeDrawing(*drawingWith({captioned, page, text, plain})));
    ASSERT_TRUE(decoded);
    const TXFigureList figures = decoded->figures();
    ASSERT_EQ(figures.size(), 4u);
    // The image and the text are cast to TXAssetFigure, the base they share with the file figure,
    // as these properties belong to it. The list keeps the order in which the figures were put in.
    EXPECT_TRUE(std::static_pointer_cast<TXAssetFigure>(figures[0])->isCaptionVisible());
    EXPECT_EQ(std::static_pointer_cast<TXAssetFigure>(figures[1])->displayPage(), 12);
    EXPECT_EQ(std::static_pointer_cast<TXAssetFigure>(figures[2])->secondaryAssetUUID(), QStringLiteral("ATTACHED-ASSET"));
    const auto defaults = std::static_pointer_cast<TXAssetFigure>(figures[3]);
    EXPECT_FALSE(defaults->isCaptionVisible());
    EXPECT_EQ(defaults->displayPage(), 1);
    EXPECT_TRUE(defaults->secondaryAssetUUID().isEmpty());
}
