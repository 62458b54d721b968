// Figures and idea spaces as styleable objects: adopting a saved style and
// leaving it by hand, default styles, the stored fields, and samples.
#include "FigureTestContext.h"
#include "TXProjectTestSupport.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QImage>

#include <thread>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Style applied by most tests below. Its values matter to them: red is the colour one test sets
// again as no change, and pen width 3 and fill style 1 are what later edits deviate from.
const QVariantMap kSaved{{kTXStylePenColor, QStringLiteral("#ff0000")},
                         {kTXStylePenWidth, 3.0},
                         {kTXStyleFillStyle, 1},
                         {kTXStyleFillColor, QStringLiteral("#00ff00")}};

// Two fields are followed: styleUUID names the style a figure currently adopts, and stylePriorUUID
// the one it last came from. A change by hand empties the first and leaves the second.
TEST(TXFigureStyle, AChangeByHandEndsTheAdoptionOfAStyleAndUndoBringsItBack)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<TXBaseFigure>()> make;
        std::function<void(TXBaseFigure&)> change;
    };
    // Gives the figure the same words that the font case sets again later, so that case changes
    // the font size and not the text.
    const auto text = [] {
        auto figure = TXTextFigure::create();
        figure->setActiveText(TXAttributedString(QStringLiteral("words")));
        return std::shared_ptr<TXBaseFigure>(figure);
    };
    const auto shape = [] { return std::shared_ptr<TXBaseFigure>(TXBaseShape::create()); };
    const auto line = [] { return std::shared_ptr<TXBaseFigure>(TXLineFigure::create()); };
    // Each change must move the figure away from the look it has after kSaved is applied. Shadow,
    // opacity and margin are not named in kSaved, yet changing them ends the adoption as well.
    const Case cases[] = {
        {"pen colour", shape, [](TXBaseFigure& f) { f.setPenColor(Qt::blue); }},
        {"fill", shape, [](TXBaseFigure& f) { f.setFillStyle(0); }},
        {"shadow offset", shape, [](TXBaseFigure& f) { f.setShadowXOffset(5); }},
        {"opacity", shape, [](TXBaseFigure& f) { f.setOpacity(0.5); }},
        {"outline shape", shape, [](TXBaseFigure& f) { static_cast<TXBaseShape&>(f).setShapeShifterName("Oval"); }},
        {"margin", text, [](TXBaseFigure& f) { static_cast<TXAssetFigure&>(f).setInternalMargin(20); }},
        {"font of the text", text,
         [](TXBaseFigure& f) {
             TXTextAttributes big;
             big.setFontSize(40);
             f.setActiveText(TXAttributedString(QStringLiteral("words"), big));
         }},
        {"default text colour", text,
         [](TXBaseFigure& f) {
             TXTextAttributes red;
             red.setForegroundColor(Qt::red);
             static_cast<TXAssetFigure&>(f).setDefaultActiveTextAttributes(red);
         }},
        {"line decoration", line,
         [](TXBaseFigure& f) { static_cast<TXLineFigure&>(f).setHeadDecoration(QStringLiteral("TXWingedLineDecoration")); }},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps the undo history down to this case's own edits.
        DrawingFixture fixture;
        auto figure = fixture.add(c.make());
        // Adoption and change are separate steps. One undo() therefore returns to the adopted
        // state and does not go back to the look before the style.
        fixture.context->step([&] { figure->setAttributesWithStyleStyleUUID(kSaved, QStringLiteral("SAVED")); });
        ASSERT_EQ(figure->styleUUID(), QStringLiteral("SAVED")) << c.what;
        EXPECT_EQ(figure->stylePriorUUID(), QStringLiteral("SAVED")) << c.what;
        const QVariantMap styled = figure->currentStyle();
        fixture.context->step([&] { c.change(*figure); });
        // Confirms that the change reached the look; otherwise an emptied styleUUID would prove
        // little.
        EXPECT_NE(figure->currentStyle(), styled) << c.what;
        EXPECT_TRUE(figure->styleUUID().isEmpty()) << c.what;
        EXPECT_EQ(figure->stylePriorUUID(), QStringLiteral("SAVED")) << c.what << ": the style it came from stays";
        fixture.context->undo.undo();
        // The look and the style UUID have to come back together. If undo restored just the
        // colours, the figure would look like the style without counting as adopting it.
        EXPECT_EQ(figure->currentStyle(), styled) << c.what;
        EXPECT_EQ(figure->styleUUID(), QStringLiteral("SAVED")) << c.what;
        fixture.context->undo.redo();
        EXPECT_TRUE(figure->styleUUID().isEmpty()) << c.what;
    }
}

// Counterpart of the test above: position, rotation, the words themselves and priority are not
// part of a style, so setting them leaves styleUUID alone.
TEST(TXFigureStyle, WhatIsNoLookKeepsTheStyle)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXTextFigure::create());
    figure->setAttributesWithStyleStyleUUID(kSaved, QStringLiteral("SAVED"));
    figure->setBounds(QRectF(40, 40, 300, 90));
    figure->setRotationAngleInDegrees(30);
    figure->setActiveText(TXAttributedString(QStringLiteral("typed")));
    figure->setPriority(3);
    // kSaved holds "#ff0000", which is QColor(255, 0, 0). The setter is called but the value stays
    // equal, so the adoption must not end.
    figure->setPenColor(QColor(255, 0, 0)) /* the same colour */;
    EXPECT_EQ(figure->styleUUID(), QStringLiteral("SAVED"));
    // Applying a style runs while one is already adopted, and must not be mistaken for a series of
    // edits by hand.
    figure->setAttributesWithStyleStyleUUID(kSaved, QStringLiteral("SAVED"));
    EXPECT_EQ(figure->styleUUID(), QStringLiteral("SAVED")) << "applying a style is no change by hand";
}

// Stores three states: a drawing that left its style, a figure that still adopts one, and a figure
// that deviated. Decoding has to restore both UUID fields for each without its own setting of
// values counting as a change by hand.
TEST(TXFigureStyle, TheStyleFieldsAreStoredWithTheIdeaSpace)
{
    auto drawing = TXBaseDrawing::createWithDefaultLayer();
    drawing->setAttributesWithStyleStyleUUID({{kTXStyleFillColor, QStringLiteral("#ffeedd")}}, QStringLiteral("PAPER"));
    // Ends the drawing's adoption, so after decoding styleUUID is expected empty while the prior
    // UUID still says PAPER.
    drawing->setFillColor(QColor(1, 2, 3));
    auto adopting = TXTextFigure::create();
    // The shape is set before the style is applied. In the other order it would be a change by
    // hand and would empty the styleUUID that is expected to survive.
    adopting->setShapeShifterName(QStringLiteral("Oval"));
    adopting->setKeyForSpecificStyleDisplayableKey(QStringLiteral("Figure Attributes Oval"), QStringLiteral("Oval"));
    adopting->setAttributesWithStyleStyleUUID(kSaved, QStringLiteral("SAVED"));
    auto deviating = TXBaseShape::create();
    deviating->setAttributesWithStyleStyleUUID(kSaved, QStringLiteral("EARLIER"));
    // Width 7 against the style's 3 ends the adoption of EARLIER, leaving it as the prior style.
    deviating->setPenWidth(7);
    drawing->topLayer()->addFigure(adopting);
    drawing->topLayer()->addFigure(deviating);

    TXError error;
    const auto read = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*drawing), &error, nullptr);
    ASSERT_TRUE(read) << text(error);
    EXPECT_TRUE(read->styleUUID().isEmpty());
    EXPECT_EQ(read->stylePriorUUID(), QStringLiteral("PAPER"));
    const auto readAdopting = read->findFigureWithUUID(adopting->uuid());
    // The shape name, keys and other fields are stored next to the style UUID. Whatever order they
    // are read in, the result must still count as adopting SAVED.
    EXPECT_EQ(readAdopting->styleUUID(), QStringLiteral("SAVED")) << "fields read after the style are no change";
    EXPECT_EQ(readAdopting->stylePriorUUID(), QStringLiteral("SAVED"));
    EXPECT_EQ(readAdopting->keyForSpecificStyle(), QStringLiteral("Figure Attributes Oval"));
    EXPECT_EQ(readAdopting->displayableKeyForSpecificStyle(), QStringLiteral("Oval"));
    EXPECT_EQ(readAdopting->currentStyle(), adopting->currentStyle());
    const auto readDeviating = read->findFigureWithUUID(deviating->uuid());
    EXPECT_TRUE(readDeviating->styleUUID().isEmpty());
    EXPECT_EQ(readDeviating->stylePriorUUID(), QStringLiteral("EARLIER"));
    EXPECT_EQ(readDeviating->keyForSpecificStyle(), QStringLiteral("Figure Attributes Shape")) << "the kind's own";
}

// The key is what a default style is saved and looked up under, so two kinds with the same key
// would overwrite each other's default.
TEST(TXFigureStyle, EachKindKeepsItsDefaultStyleUnderAKeyOfItsOwn)
{
    struct Case {
        std::shared_ptr<TXBaseFigure> figure;
        QString key;
    };
    // A group has no specific key, hence the empty string, but still belongs to the figure style
    // group like the others.
    const Case cases[] = {
        {TXBaseShape::create(), QStringLiteral("Figure Attributes Shape")},
        {TXTextFigure::create(), QStringLiteral("Figure Attributes Text")},
        {TXImageFigure::create(), QStringLiteral("Figure Attributes Image")},
        {TXAssetFigure::create(), QStringLiteral("Figure Attributes File")},
        {TXLineFigure::create(), QStringLiteral("Figure Attributes Line")},
        {TXGroupFigure::create(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.figure->keyForSpecificStyle(), c.key);
        EXPECT_EQ(c.figure->keyForStyleGroup(), kTXStyleGroupFigure);
    }
    auto figure = TXTextFigure::create();
    // An assigned key replaces the one of the kind. Assigning an empty key removes it, and the
    // display name passed along is dropped too, so both getters answer "Text" again.
    figure->setKeyForSpecificStyleDisplayableKey(QStringLiteral("Figure Attributes Oval"), QStringLiteral("Oval"));
    figure->setKeyForSpecificStyleDisplayableKey(QString(), QStringLiteral("ignored"));
    EXPECT_EQ(figure->keyForSpecificStyle(), QStringLiteral("Figure Attributes Text")) << "an empty key gives it back";
    EXPECT_EQ(figure->displayableKeyForSpecificStyle(), QStringLiteral("Text"));
}

// Walks through the order of precedence: project default, personal default, built-in look. The
// project default refers to a master style by UUID, while the personal one is a plain set of
// values, so only the former leaves a styleUUID on the figure.
TEST(TXFigureStyle, ANewFigureTakesTheProjectsDefaultElseThePersonalOneElseTheBuiltInLook)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const QString key = QStringLiteral("Figure Attributes Shape");
    // The UUID of the new master style, used both as the project attribute's value and as the
    // styleUUID expected on the figure.
    const QString master = TXStyleManager::styleManager().addMasterStyleToProjectInGroupWithNameWithStyle(
        project, kTXStyleGroupFigure, QStringLiteral("House"), kSaved);
    // Differs from kSaved in colour and width, so the pen colour tells which source won.
    const QVariantMap personal{{kTXStylePenColor, QStringLiteral("#0000ff")}, {kTXStylePenWidth, 5.0}};
    const QVariantMap builtIn = TXBaseShape::create()->defaultStyle();

    struct Case {
        const char* what;
        bool projectDefault;
        bool personalDefault;
        QColor pen;
        QString styleUUID;
    };
    const Case cases[] = {
        {"both", true, true, QColor(255, 0, 0), master},
        {"the project's", true, false, QColor(255, 0, 0), master},
        {"the personal one", false, true, QColor(0, 0, 255), QString()},
        {"the built-in look", false, false, QColor(0, 0, 0), QString()},
    };
    for (const Case& c : cases) {
        // The project keeps its default under the style key plus " GUID", here "Figure Attributes
        // Shape GUID". An invalid QVariant stands for no project default.
        project.setAttributeForKey(c.projectDefault ? QVariant(master) : QVariant(), key + QStringLiteral(" GUID"));
        // Personal defaults are not held by the project or the figure, so each round sets or
        // removes its own. The last row removes it, which the orphan check after the loop depends
        // on.
        if (c.personalDefault)
            TXStyleManager::setPersonalDefaultStyleForKey(personal, key);
        else
            TXStyleManager::removePersonalDefaultStyleForKey(key);
        auto figure = TXBaseShape::create();
        // A colour found in none of the sources. In the built-in row, black then proves that the
        // setup wrote the pen, not that it was left untouched.
        figure->setPenColor(QColor(7, 7, 7));
        // The drawing is the figure's link to the project and has to be set before the setup,
        // which otherwise could not find the project's default.
        figure->setDrawing(saved.drawing);
        figure->setupWithDefaultStyle();
        EXPECT_EQ(figure->penColor(), c.pen) << c.what;
        EXPECT_EQ(figure->styleUUID(), c.styleUUID) << c.what;
        EXPECT_EQ(figure->hasUserOverriddenDefaultMasterStyle(), c.projectDefault) << c.what;
        EXPECT_EQ(figure->hasUserOverriddenDefaultStyle(), c.personalDefault) << c.what;
    }
    // The attribute is present but names no style. With no personal default left from the loop,
    // the lookup has to fall through to the built-in pen width.
    project.setAttributeForKey(QStringLiteral("NO SUCH STYLE"), key + QStringLiteral(" GUID"));
    auto orphan = TXBaseShape::create();
    orphan->setDrawing(saved.drawing);
    orphan->setupWithDefaultStyle();
    EXPECT_EQ(orphan->currentStyle().value(kTXStylePenWidth), builtIn.value(kTXStylePenWidth))
        << "a default naming no style is passed over";
}

// Six calls could announce a change, and four are expected to: saving, the first reset, and
// setting then clearing the Oval attribute. The second reset has nothing left to remove, and
// "Unrelated" is not a default style attribute.
TEST(TXFigureStyle, AChangedDefaultIsAnnouncedWithItsKey)
{
    SavedProject saved;
    QStringList keys;
    // Only its address is used, as the observer's identity when adding and removing.
    int token = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&token, kTXAssetFigureStyleChanged, nullptr,
                                                              [&](const platform::Notification& n) {
        keys.append(n.userInfo.value(kTXAssetFigureStyleKeyKey).toString());
    });
    auto& figure = *saved.text;
    figure.setPenWidth(6);
    figure.saveStyleAsDefault();
    EXPECT_TRUE(figure.hasUserOverriddenDefaultStyle());
    // Has no drawing and so no project; width 6 can reach it only through the personal default
    // just saved.
    auto next = TXTextFigure::create();
    next->setupWithDefaultStyle();
    EXPECT_EQ(next->penWidth(), 6) << "the saved default";
    figure.resetDefaultStyle();
    figure.resetDefaultStyle();
    // Setting the attribute directly on the project is announced as well, with " GUID" taken off,
    // so listeners get the same form of key from both sources.
    saved.project->setAttributeForKey(QStringLiteral("X"), QStringLiteral("Figure Attributes Oval GUID"));
    saved.project->setAttributeForKey(QVariant(), QStringLiteral("Figure Attributes Oval GUID"));
    saved.project->setAttributeForKey(QStringLiteral("X"), QStringLiteral("Unrelated"));
    // The callback writes to a local list by reference, so it must be removed before the test
    // ends.
    platform::NotificationCenter::defaultCenter().removeObserver(&token);
    const QStringList expected{QStringLiteral("Figure Attributes Text"), QStringLiteral("Figure Attributes Text"),
                               QStringLiteral("Figure Attributes Oval"), QStringLiteral("Figure Attributes Oval")};
    EXPECT_EQ(keys, expected);
    // After the reset no entry is left in the user defaults, so later figures do not pick up width
    // 6.
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Figure Attributes Text"))
                     .isValid());
}

// The drawing follows the same two-field rule as figures, but in the idea space style group.
TEST(TXFigureStyle, AnIdeaSpaceAdoptsItsStyleAsFiguresDo)
{
    DrawingFixture fixture;
    const QVariantMap paper{{kTXStyleFillColor, QStringLiteral("#ffeedd")}};
    EXPECT_EQ(fixture.drawing->keyForStyleGroup(), kTXStyleGroupIdeaSpace);
    fixture.context->step([&] { fixture.drawing->setAttributesWithStyleStyleUUID(paper, QStringLiteral("PAPER")); });
    EXPECT_EQ(fixture.drawing->fillColor(), QColor(0xff, 0xee, 0xdd));
    // The style holds the whole background, the colour as it was given.
    EXPECT_EQ(fixture.drawing->currentStyle().value(kTXStyleFillColor), paper.value(kTXStyleFillColor));
    fixture.context->step([&] { fixture.drawing->setFillColor(Qt::black); });
    EXPECT_TRUE(fixture.drawing->styleUUID().isEmpty());
    EXPECT_EQ(fixture.drawing->stylePriorUUID(), QStringLiteral("PAPER"));
    // The steps are undone one at a time: the first undo takes back black and restores the
    // adoption of PAPER, the second takes back the adoption itself, leaving both UUIDs empty and
    // the background white.
    fixture.context->undo.undo();
    EXPECT_EQ(fixture.drawing->styleUUID(), QStringLiteral("PAPER"));
    fixture.context->undo.undo();
    EXPECT_TRUE(fixture.drawing->styleUUID().isEmpty());
    EXPECT_TRUE(fixture.drawing->stylePriorUUID().isEmpty());
    EXPECT_EQ(fixture.drawing->fillColor(), QColor(Qt::white));
}

// Drawing a sample must not touch the live figure or drawing: no changed look, no moved bounds and
// no recorded change, even though another thread asks for it.
TEST(TXFigureStyle, SamplesAreDrawnOffTheMainThreadFromADetachedCopy)
{
    DrawingFixture fixture;
    auto figure = fixture.add(TXTextFigure::create());
    figure->setBounds(QRectF(500, 500, 40, 20));
    const QVariantMap before = figure->currentStyle();
    const QVariantMap red{{kTXStyleFillStyle, 1}, {kTXStyleFillColor, QStringLiteral("#ff0000")}};
    // Adding and placing the figure may have been recorded, so the list is emptied here; anything
    // in it at the end would come from the sampling.
    fixture.context->changes.clear();
    QImage figureSample;
    QImage spaceSample;
    // The worker writes the two images by reference, and the main thread reads them only after
    // join(), so no lock is needed.
    std::thread worker([&] {
        figureSample = figure->imageForSampleWithStyle(red);
        spaceSample = fixture.drawing->imageForSampleWithStyle({{kTXStyleFillColor, QStringLiteral("#0000ff")}});
    });
    worker.join();
    ASSERT_FALSE(figureSample.isNull());
    EXPECT_EQ(QColor(figureSample.pixel(figureSample.width() / 2, figureSample.height() / 2 + 20)), QColor(Qt::red));
    EXPECT_EQ(QColor(spaceSample.pixel(spaceSample.width() / 2, spaceSample.height() / 2)), QColor(Qt::blue));
    EXPECT_EQ(figure->currentStyle(), before) << "the figure itself is left as it is";
    EXPECT_EQ(figure->bounds(), QRectF(500, 500, 40, 20));
    EXPECT_EQ(fixture.drawing->fillColor(), QColor(Qt::white));
    EXPECT_TRUE(fixture.context->changes.isEmpty());
}

} // namespace
