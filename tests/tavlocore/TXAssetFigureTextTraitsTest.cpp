// The text traits and font changes of a figure's whole text: every run and
// what typing would produce, each one undo step.
#include "FigureTestContext.h"

#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QFont>

using namespace tavlocore;

namespace {

TXTextAttributes attributes(const QString& family, double size, bool bold)
{
    TXTextAttributes result;
    result.setFontFamily(family);
    result.setFontSize(size);
    result.setBold(bold);
    return result;
}

// "plain" in one font, then " bold" in another: two runs.
std::shared_ptr<TXTextFigure> twoRunFigure(DrawingFixture& fixture)
{
    auto figure = fixture.add(TXTextFigure::create());
    // The text is set without an undo step, so the first undo in a test meets the change under
    // test and not this setup.
    fixture.context->quietly([&] {
        TXAttributedString text(QStringLiteral("plain"), attributes(QStringLiteral("Serif"), 12, false));
        // The two runs differ in family, size and weight, so a change that reached only one of
        // them, or flattened both into one font, would show.
        text.appendAttributedString(TXAttributedString(QStringLiteral(" bold"), attributes(QStringLiteral("Sans"), 20, true)));
        figure->setActiveText(text);
    });
    return figure;
}

QList<TXTextAttributes> runAttributes(const TXAssetFigure& figure)
{
    QList<TXTextAttributes> result;
    for (const TXAttributedString::Run& run : figure.activeText().runs())
        result.append(run.attributes);
    return result;
}

TEST(TXAssetFigureTextTraits, EachTraitReachesEveryRunAndTypingAndUndoesInOneStep)
{
    struct Case {
        const char* trait;
        std::function<void(TXAssetFigure&, bool)> set;
        std::function<bool(const TXAssetFigure&)> whole;
    };
    // Each case pairs a setter with the query that speaks for the whole text. doesTextHaveTrait
    // takes a number: 2 asks for bold, 1 for italic.
    const Case cases[] = {
        {"bold", [](TXAssetFigure& f, bool on) { f.setTextBold(on); }, [](const TXAssetFigure& f) { return f.doesTextHaveTrait(2); }},
        {"italic", [](TXAssetFigure& f, bool on) { f.setTextItalic(on); }, [](const TXAssetFigure& f) { return f.doesTextHaveTrait(1); }},
        {"underline", [](TXAssetFigure& f, bool on) { f.setTextUnderline(on); }, [](const TXAssetFigure& f) { return f.isTextUnderline(); }},
        {"strikethrough", [](TXAssetFigure& f, bool on) { f.setTextStrikethrough(on); },
         [](const TXAssetFigure& f) { return f.isTextStrikethrough(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trait);
        DrawingFixture fixture;
        const auto figure = twoRunFigure(fixture);
        const QList<TXTextAttributes> before = runAttributes(*figure);
        fixture.context->step([&] { c.set(*figure, true); });
        EXPECT_TRUE(c.whole(*figure));
        // With no run left, the query can answer only from the attributes kept for typing.
        // Emptying the text quietly keeps the trait change as the newest undo step.
        fixture.context->quietly([&] { figure->setActiveText(TXAttributedString()); });
        EXPECT_TRUE(c.whole(*figure)) << "what is typed next takes it too";
        // The text is empty at this point, yet both runs must come back, so undo has to restore
        // the recorded text and not merely switch the trait off on whatever runs exist.
        fixture.context->undo.undo();
        EXPECT_EQ(runAttributes(*figure), before) << "the change is one step";
        // After the undo the second run is bold again and the first is not, so the bold case
        // switches off a mixed text; the other three traits are already off.
        fixture.context->step([&] { c.set(*figure, false); });
        EXPECT_FALSE(c.whole(*figure));
        EXPECT_EQ(figure->activeText().runs().at(0).attributes.fontFamily(), QStringLiteral("Serif"))
            << "the rest of a run's font stays";
    }
}

TEST(TXAssetFigureTextTraits, AFontChangeTakesOnlyWhatTheConversionChanged)
{
    DrawingFixture fixture;
    const auto figure = twoRunFigure(fixture);
    fixture.context->step([&] {
        // The callback gets a font and returns it with only the size altered, so family and weight
        // must come out of the change untouched.
        figure->changeFont([](const QFont& font) -> std::optional<QFont> {
            QFont larger = font;
            larger.setPointSizeF(30);
            return larger;
        });
    });
    const QList<TXTextAttributes> runs = runAttributes(*figure);
    // Fatal, because the lines below index both runs.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].fontSize(), 30);
    EXPECT_EQ(runs[1].fontSize(), 30);
    EXPECT_EQ(runs[0].fontFamily(), QStringLiteral("Serif")) << "each run keeps its family";
    EXPECT_EQ(runs[1].fontFamily(), QStringLiteral("Sans"));
    EXPECT_FALSE(runs[0].isBold());
    EXPECT_TRUE(runs[1].isBold()) << "and its weight";
    EXPECT_EQ(figure->defaultActiveTextAttributes().fontSize(), 30) << "typing takes the size";

    // A conversion that changes nothing leaves the text as it is.
    const TXAttributedString text = figure->activeText();
    fixture.context->step([&] { figure->changeFont([](const QFont&) { return std::optional<QFont>(); }); });
    EXPECT_EQ(figure->activeText(), text);
    // One undo must reach the size change and bring the second run from 30 back to 20. Had the
    // empty conversion left a step, this undo would use it up and the size would still be 30.
    fixture.context->undo.undo();
    EXPECT_EQ(runAttributes(*figure)[1].fontSize(), 20) << "the change that changed nothing was no step of its own";
}

} // namespace
