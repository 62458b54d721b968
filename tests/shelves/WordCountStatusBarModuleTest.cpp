// The word count of the status bar on a real project window: what the
// button reads for the selected figures, the width it asks for, and the
// details popover its press opens.
#include "SearchShelfFixture.h"

#include "controls/text/HVTextView.h"
#include "project/StatusBarController.h"
#include "shelves/statusbar/StatusBarModuleClasses.h"
#include "shelves/statusbar/TextStatistics.h"
#include "shelves/statusbar/WordCountStatusBarModuleController.h"
#include "tavlocore/figures/TXImageFigure.h"

#include <QFontMetricsF>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tavlo::journeys {
namespace {

using shelves::WordCountStats;
using shelves::WordCountStatusBarModuleController;

// Sets just the two figures that the summary shows; the rest of the record keeps its defaults.
QString summary(std::uint64_t words, std::uint64_t characters)
{
    WordCountStats stats;
    stats.words = words;
    stats.characters = characters;
    return WordCountStatusBarModuleController::summaryStringForStats(stats);
}

// The values fit adding 20 to the title width, rounding up to a multiple of 30 and holding the
// result within 150 and 420. 130 gives exactly 150, while 130.4 gives 150.4 and so 180; 401 would
// round to 450 and is cut to 420.
TEST(WordCountStatusBarModuleRules, WidthGrowsInStepsOfThirtyFromTheTitleWidth)
{
    struct Case {
        double titleWidth;
        double width;
    };
    const Case cases[] = {
        {0, 150},   {130, 150}, {130.4, 180}, {131, 180}, {160, 180},
        {161, 210}, {390, 420}, {401, 420},   {5000, 420},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shelves::wordCountPreferredWidthForTitleWidth(c.titleWidth), c.width) << c.titleWidth;
}

// The 32 beyond the text height are the margins above and below: 300.2 rounds up to 301 and gives
// 333. A NaN height counts as zero, leaving the margins alone.
TEST(WordCountStatusBarModuleRules, DetailsAreAlways340WideWithTheTextHeightRoundedUpAndMargins)
{
    EXPECT_EQ(shelves::wordCountDetailsContentSizeForTextHeight(300.2), QSize(340, 333));
    EXPECT_EQ(shelves::wordCountDetailsContentSizeForTextHeight(300), QSize(340, 332));
    EXPECT_EQ(shelves::wordCountDetailsContentSizeForTextHeight(0), QSize(340, 32));
    EXPECT_EQ(shelves::wordCountDetailsContentSizeForTextHeight(std::nan("")), QSize(340, 32));
    EXPECT_EQ(shelves::wordCountDetailsTextHeight(tavlocore::TXAttributedString()), 0.0);
}

// Each noun follows its own number, so "2 words" can stand beside "1 character". Zero takes the
// plural.
TEST(WordCountStatusBarModuleRules, SummaryTakesTheSingularForOneOnly)
{
    EXPECT_EQ(summary(0, 0), QStringLiteral("0 words • 0 characters"));
    EXPECT_EQ(summary(1, 1), QStringLiteral("1 word • 1 character"));
    EXPECT_EQ(summary(2, 1), QStringLiteral("2 words • 1 character"));
    const QString many = summary(1234, 5678);
    EXPECT_TRUE(many.startsWith(shelves::localizedCount(1234) + QStringLiteral(" words • "))) << many.toStdString();
    // The summary uses the default locale, so the literal comma is checked just where that locale
    // groups digits as en_US does.
    if (shelves::localizedCount(1234) == shelves::localizedCount(1234, QStringLiteral("en_US"))) {
        EXPECT_TRUE(many.startsWith(QStringLiteral("1,234 words"))) << many.toStdString();
    }
}

TEST(WordCountStatusBarModuleRules, TooltipListsWordsCharactersLinesAndParagraphs)
{
    WordCountStats stats;
    EXPECT_EQ(WordCountStatusBarModuleController::tooltipStringForStats(stats),
              QStringLiteral("Words: 0\nCharacters: 0\nLines: 0\nParagraphs: 0"));
    stats.words = 4;
    stats.characters = 21;
    stats.lines = 3;
    stats.paragraphs = 2;
    EXPECT_EQ(WordCountStatusBarModuleController::tooltipStringForStats(stats),
              QStringLiteral("Words: 4\nCharacters: 21\nLines: 3\nParagraphs: 2"));
}

// A zero score gets the easiest description on the three other scales but the hardest on Flesch
// Reading Ease, where low means difficult. The tone text is inserted at %1, so its wording is
// pinned in one place, the tests of sentimentDescriptionForScore.
TEST(WordCountStatusBarModuleRules, DetailsOfTheZeroRecordShowZerosNeutralToneAndTheEasiestDescriptions)
{
    const tavlocore::TXAttributedString details =
        WordCountStatusBarModuleController::detailsAttributedStringForStats(WordCountStats());
    const QString expected = QStringLiteral(
        "Counts\nWords: 0\nCharacters: 0\nCharacters (No Spaces): 0\nSentences: 0\nParagraphs: 0\nLines: 0\n\n"
        "Readability\nSentiment: +0.00\n%1\n"
        "Flesch-Kincaid Grade: 0.0\nApproximate U.S. school grade: very easy to read.\n"
        "Flesch Reading Ease: 0.0\n0-100 scale: difficult to very difficult.\n"
        "Gunning Fog Index: 0.0\nEstimated years of education: easy conversational text.\n"
        "Coleman-Liau Index: 0.0\nApproximate U.S. school grade from letters/sentences: easy.")
                                 .arg(shelves::sentimentDescriptionForScore(0.0));
    EXPECT_EQ(details.string(), expected);
    EXPECT_TRUE(shelves::sentimentDescriptionForScore(0.0).contains(QStringLiteral("neutral")));
}

// Headings, body lines and notes differ in size, weight and the space after them. The closing note
// has no space after it, since nothing follows.
TEST(WordCountStatusBarModuleRules, DetailsStylesHeadingsBodyAndNotes)
{
    const tavlocore::TXAttributedString details =
        WordCountStatusBarModuleController::detailsAttributedStringForStats(WordCountStats());
    const QString text = details.string();
    struct Case {
        const char* startOf;
        double size;
        int weight;
        double spacingAfter;
    };
    const Case cases[] = {
        {"Counts", 15, 600, 8},
        {"Words: 0", 13, 400, 4},
        {"Readability", 15, 600, 8},
        {"Range:", 11, 400, 8},
        {"Approximate U.S. school grade from letters", 11, 400, 0},
    };
    for (const Case& c : cases) {
        // Finds the first occurrence, so a start has to be long enough to be unique. "Approximate
        // U.S. school grade" alone would hit the Flesch-Kincaid note instead of the last one.
        const int index = int(text.indexOf(QString::fromUtf8(c.startOf)));
        ASSERT_GE(index, 0) << c.startOf;
        const tavlocore::TXTextAttributes attributes = details.attributesAtIndex(index);
        EXPECT_EQ(attributes.fontSize(), c.size) << c.startOf;
        EXPECT_EQ(attributes.fontWeight(), c.weight) << c.startOf;
        EXPECT_EQ(attributes.paragraphStyle().paragraphSpacingAfter, c.spacingAfter) << c.startOf;
    }
}

// A cluster is what a reader sees as one character, whatever its length in code units: the flag is
// two code points and four UTF-16 units, yet counts one.
TEST(WordCountStatusBarModuleRules, VisualCharactersCountGraphemeClusters)
{
    EXPECT_EQ(shelves::visualCharacterCount(QString()), 0u);
    EXPECT_EQ(shelves::visualCharacterCount(QStringLiteral("Hello world.")), 12u);
    // CR LF is one line end; a lone CR or LF is one each.
    EXPECT_EQ(shelves::visualCharacterCount(QStringLiteral("a\r\nb")), 3u);
    EXPECT_EQ(shelves::visualCharacterCount(QStringLiteral("a\n\rb")), 4u);
    EXPECT_EQ(shelves::visualCharacterCount(QStringLiteral("a\r\ncafe\u0301")), 6u);
    // "e" and a combining acute accent; a flag of two regional indicators.
    EXPECT_EQ(shelves::visualCharacterCount(QStringLiteral("cafe\u0301")), 4u);
    EXPECT_EQ(shelves::visualCharacterCount(QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA")), 1u);
}

// The figure holds its text throughout; caption visibility alone decides. With the caption hidden
// the result is no value at all, not an empty string.
TEST(WordCountStatusBarModuleRules, AnAssetPreviewCountsItsCaptionOnlyWhenShown)
{
    auto image = tavlocore::TXImageFigure::create();
    image->setActiveText(tavlocore::TXAttributedString(QStringLiteral("A quiet lake")));
    image->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
    ASSERT_TRUE(image->isDisplayingAsPreview());
    image->setCaptionVisible(false);
    EXPECT_FALSE(WordCountStatusBarModuleController::textForFigure(image, nullptr, false, nullptr));
    image->setCaptionVisible(true);
    ASSERT_TRUE(image->isDisplayingAsPreviewWithCaptions());
    EXPECT_EQ(WordCountStatusBarModuleController::textForFigure(image, nullptr, false, nullptr),
              QStringLiteral("A quiet lake"));
}

// Builds a module of its own on the status bar controller of a real project window, apart from the
// one the bar makes for itself. Tests change the selection on the canvas and then call refresh()
// or open the details.
class WordCountStatusBarModuleTest : public SearchShelfFixture {
protected:
    void SetUp() override
    {
        SearchShelfFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would go on with an unfinished window.
        if (HasFatalFailure())
            return;
        // Has to come before the module is asked for by its class name below.
        shelves::registerStatusBarModuleClasses();
        bar = controller->statusBarController();
        ASSERT_TRUE(bar);
        module.reset(qobject_cast<WordCountStatusBarModuleController*>(
            project::StatusBarModuleController::controllerWithStatusBarController(
                QStringLiteral("WordCountStatusBarModuleController"), bar)));
        ASSERT_TRUE(module);
        face = module->view();
        ASSERT_TRUE(face);
        // On a window of its own: the bar's host is none of this module's business.
        face->move(controller->window()->geometry().bottomRight() - QPoint(200, 40));
        face->show();
        settle();
    }

    void TearDown() override
    {
        // The module was built on bar, which comes from the fixture's controller, so it is
        // released before the base class takes its part down.
        module.reset();
        SearchShelfFixture::TearDown();
    }

    QPushButton* button() const { return module->summaryButton(); }

    // The two texts have 2 + 2 words, 12 + 9 = 21 characters, 11 + 8 = 19 without spaces and 10 +
    // 7 = 17 letters. Hello comes first in the list, which matters to the tests that use front()
    // and to the tone.
    TXFigureList helloAndGoodDay()
    {
        auto hello = addText(QRectF(40, 40, 160, 40), QStringLiteral("Hello world."));
        auto day = addText(QRectF(40, 120, 160, 40), QStringLiteral("Good day."));
        return {hello, day};
    }

    project::StatusBarController* bar = nullptr;
    // Owned by the fixture, unlike bar and face, which are plain pointers obtained from the
    // controller and from this module.
    std::unique_ptr<WordCountStatusBarModuleController> module;
    QWidget* face = nullptr;
};

TEST_F(WordCountStatusBarModuleTest, AnswersAsTheTrailingWordCountModule)
{
    EXPECT_EQ(module->identifier(), QStringLiteral("WordCount"));
    EXPECT_EQ(module->title(), QStringLiteral("Word Count"));
    EXPECT_EQ(module->layoutRole(), 1);
    EXPECT_EQ(module->layoutPriority(), 100);
    EXPECT_TRUE(module->isVisible());
    EXPECT_TRUE(module->isEnabledByDefault());
    EXPECT_TRUE(module->isUserToggleable());
    EXPECT_FALSE(module->becomeFirstResponder());
    ASSERT_TRUE(button());
    EXPECT_EQ(button()->text(), QStringLiteral("0 words • 0 characters"));
    EXPECT_TRUE(button()->isFlat());
    EXPECT_EQ(face->size(), QSize(170, 27));
    // Leaves a margin of 4 on each side: 4 + 162 + 4 = 170 and 4 + 19 + 4 = 27.
    EXPECT_EQ(button()->geometry(), QRect(4, 4, 162, 19));
}

// The titles are set straight on the button with no refresh between, so the width must come from
// the text it shows and not from the counts.
TEST_F(WordCountStatusBarModuleTest, PreferredWidthFollowsTheButtonTitleInItsFont)
{
    for (const QString& title : {QStringLiteral("0 words • 0 characters"),
                                 QStringLiteral("1,234,567 words • 12,345,678 characters and then some more"),
                                 QString(QStringLiteral("x")).repeated(400)}) {
        button()->setText(title);
        const double measured = QFontMetricsF(button()->font()).horizontalAdvance(title);
        EXPECT_EQ(module->preferredWidth(), shelves::wordCountPreferredWidthForTitleWidth(measured))
            << title.left(40).toStdString();
    }
    // The button still has the last title of the loop, 400 letters long, so the upper limit
    // applies.
    EXPECT_EQ(module->preferredWidth(), 420.0);
    // A title without text is measured as the current counts read.
    button()->setText(QString());
    EXPECT_EQ(module->preferredWidth(),
              shelves::wordCountPreferredWidthForTitleWidth(
                  QFontMetricsF(button()->font()).horizontalAdvance(QStringLiteral("0 words • 0 characters"))));
}

// The record is the sum of separate counts, with nothing added for a gap between the texts. Joined
// without a break, "world.Good" would run together and the sentence and line totals could differ.
TEST_F(WordCountStatusBarModuleTest, TwoSelectedFiguresCountEachTextOnItsOwn)
{
    view->addFiguresAsOnlySelection(helloAndGoodDay());
    module->refresh();
    const WordCountStats stats = module->currentStats();
    EXPECT_EQ(stats.words, 4u);
    EXPECT_EQ(stats.sentences, 2u);
    EXPECT_EQ(stats.paragraphs, 2u);
    EXPECT_EQ(stats.lines, 2u);
    EXPECT_EQ(stats.characters, 21u);
    EXPECT_EQ(stats.charactersNoSpaces, 19u);
    // A refresh leaves the costly metrics out.
    EXPECT_EQ(stats.syllables, 0u);
    EXPECT_EQ(stats.letters, 0u);
    EXPECT_EQ(button()->text(), QStringLiteral("4 words • 21 characters"));
    EXPECT_EQ(button()->toolTip(), QStringLiteral("Words: 4\nCharacters: 21\nLines: 2\nParagraphs: 2"));
}

// 4 + 1 + 2 + 1 + 4 = 12 characters as seen, and 10 once the two spaces are left out.
TEST_F(WordCountStatusBarModuleTest, CharactersCountAsShownWithAndWithoutSpaces)
{
    // "é" as "e" and a combining accent counts one.
    view->addFiguresAsOnlySelection({addText(QRectF(40, 40, 160, 40), QStringLiteral("cafe\u0301 au lait"))});
    module->refresh();
    EXPECT_EQ(module->currentStats().characters, 12u);
    EXPECT_EQ(module->currentStats().charactersNoSpaces, 10u);
    EXPECT_EQ(module->currentStats().words, 3u);
}

TEST_F(WordCountStatusBarModuleTest, NothingSelectedOrNoTextReadsZero)
{
    const TXFigureList figures = helloAndGoodDay();
    view->addFiguresAsOnlySelection(figures);
    module->refresh();
    // Makes sure there was something to reset; otherwise the zeros below could be left from the
    // start.
    ASSERT_EQ(module->currentStats().words, 4u);
    view->clearSelection();
    module->refresh();
    EXPECT_EQ(button()->text(), QStringLiteral("0 words • 0 characters"));
    EXPECT_EQ(button()->toolTip(), QStringLiteral("Words: 0\nCharacters: 0\nLines: 0\nParagraphs: 0"));
    // A figure of white space alone adds not even a line.
    view->addFiguresAsOnlySelection({addText(QRectF(300, 40, 120, 40), QStringLiteral("  \n "))});
    module->refresh();
    EXPECT_EQ(module->currentStats().lines, 0u);
    EXPECT_EQ(module->currentStats().paragraphs, 0u);
}

// The text in the open editor takes the place of the figure's stored one: 4 typed words plus the 2
// of "Good day." make 6, where the stored text would give 4.
TEST_F(WordCountStatusBarModuleTest, TheEditedFigureCountsWhatIsTypedInIt)
{
    const TXFigureList figures = helloAndGoodDay();
    view->addFiguresAsOnlySelection(figures);
    ASSERT_TRUE(view->startEditingFigureWithEvent(figures.front(), tavlocore::TXEvent{}));
    ASSERT_TRUE(view->figureEditor());
    view->figureEditor()->setPlainText(QStringLiteral("Hello there, wide world."));
    ASSERT_EQ(view->figureBeingEdited(), figures.front());
    // Selects both again, so that the total covers the second figure whatever starting the editor
    // did to the selection.
    view->addFiguresAsOnlySelection(figures);
    module->refresh();
    EXPECT_EQ(module->currentStats().words, 6u);
    view->stopEditingFigure();
}

// Follows a whole round: a click on the button recounts with the costly metrics, fills the text
// view and shows the popover, and a press elsewhere hides it.
TEST_F(WordCountStatusBarModuleTest, ButtonOpensTheDetailsAndAPressOutsideClosesThem)
{
    view->addFiguresAsOnlySelection(helloAndGoodDay());
    QTest::mouseClick(button(), Qt::LeftButton);
    settle();
    controls::Popover* popover = module->detailsPopover();
    ASSERT_TRUE(popover);
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(popover->positioningView(), button());
    EXPECT_EQ(popover->preferredEdge(), Qt::TopEdge);
    controls::HVTextView* text = module->detailsTextView();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->string().startsWith(QStringLiteral("Counts\nWords: 4\n")));
    EXPECT_TRUE(text->string().contains(QStringLiteral("Sentences: 2\nParagraphs: 2\nLines: 2\n")));
    // Opening counts the costly metrics too; the tone is the first figure's.
    const WordCountStats stats = module->currentStats();
    EXPECT_EQ(stats.letters, 17u);
    EXPECT_GT(stats.syllables, 0u);
    // Tone is not summed or averaged over the selection, unlike the counts: "Good day." has no
    // part in it.
    EXPECT_EQ(stats.sentimentScore, shelves::sentimentScoreForText(QStringLiteral("Hello world.")));
    EXPECT_TRUE(text->string().contains(QStringLiteral("Sentiment: ")
                                        + shelves::localizedSignedScore(stats.sentimentScore)));

    // A press on the canvas, outside the popover, closes it.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(view->width() - 20, view->height() - 20));
    // Completes the press, so the canvas is not left with a button held down.
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(view->width() - 20, view->height() - 20));
    settle();
    EXPECT_FALSE(popover->isShown());
    // Closing hides the popover but keeps the object, so the module still hands out the same one.
    EXPECT_EQ(module->detailsPopover(), popover);
}

// Nothing is selected here, and the details open all the same. The click goes to the viewport
// because that is the widget which receives the mouse in a scrolling text view.
TEST_F(WordCountStatusBarModuleTest, APressInsideTheDetailsKeepsThemOpen)
{
    QTest::mouseClick(button(), Qt::LeftButton);
    settle();
    controls::Popover* popover = module->detailsPopover();
    ASSERT_TRUE(popover && popover->isShown());
    QTest::mouseClick(module->detailsTextView()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    EXPECT_TRUE(popover->isShown());
    // Deactivating the module closes the details without a press from the user.
    module->deactivate();
    EXPECT_FALSE(popover->isShown());
}

TEST_F(WordCountStatusBarModuleTest, DetailsAreSizedToTheirText)
{
    view->addFiguresAsOnlySelection(helloAndGoodDay());
    module->showDetails(nullptr);
    controls::Popover* popover = module->detailsPopover();
    ASSERT_TRUE(popover && popover->contentView());
    // Has to be measured after the opening, since showDetails recounts and the text depends on the
    // new figures.
    const double height = shelves::wordCountDetailsTextHeight(
        WordCountStatusBarModuleController::detailsAttributedStringForStats(module->currentStats()));
    EXPECT_GT(height, 0.0);
    EXPECT_EQ(popover->contentView()->size(), shelves::wordCountDetailsContentSizeForTextHeight(height));
    // The text is inset by 16: 16 + 308 + 16 = 340, the fixed width of the details.
    EXPECT_EQ(module->detailsTextView()->geometry(), QRect(16, 16, 308, int(height)));
    EXPECT_EQ(module->detailsTextView()->selectedRange(), (tavlocore::TXTextRange{0, 0}));
}

// The details are a snapshot: a second opening builds a new popover, while a refresh changes the
// button and the current record but not the text already shown.
TEST_F(WordCountStatusBarModuleTest, EachOpeningReplacesThePopoverAndARefreshLeavesItsText)
{
    const TXFigureList figures = helloAndGoodDay();
    view->addFiguresAsOnlySelection(figures);
    module->showDetails(nullptr);
    // A QPointer, because it turns null when the popover is deleted; a plain pointer would dangle
    // and could not be tested.
    QPointer<controls::Popover> first = module->detailsPopover();
    ASSERT_TRUE(first && first->isShown());
    module->showDetails(nullptr);
    controls::Popover* second = module->detailsPopover();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(!first || !first->isShown());
    EXPECT_TRUE(second->isShown());
    // The first goes once the events queued for deletion are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    const QString shown = module->detailsTextView()->string();
    view->addFiguresAsOnlySelection({figures.front()});
    module->refresh();
    EXPECT_EQ(button()->text(), QStringLiteral("2 words • 12 characters"));
    // The refresh replaced the full record with a cheap one, so from here on currentStats() no
    // longer matches what the open details say.
    EXPECT_EQ(module->currentStats().syllables, 0u);
    EXPECT_EQ(module->detailsTextView()->string(), shown);
    EXPECT_TRUE(second->isShown());
}

// Here the module is the one the bar made itself, not the fixture's, so the text has to come
// through the bar's own refresh.
TEST_F(WordCountStatusBarModuleTest, TheWindowsBarMakesTheModuleAndRefreshesIt)
{
    project::StatusBarModuleController* made = bar->moduleWithIdentifier(QStringLiteral("WordCount"));
    ASSERT_TRUE(made) << bar->statusBarModuleNames().join(QLatin1Char(',')).toStdString();
    auto* own = qobject_cast<WordCountStatusBarModuleController*>(made);
    ASSERT_TRUE(own) << made->metaObject()->className();
    EXPECT_TRUE(bar->statusBarModuleNames().contains(QStringLiteral("WordCount")));
    // The call flips the state, so without the check it would switch off a module that is already
    // on.
    if (!bar->isModuleEnabled(QStringLiteral("WordCount")))
        bar->toggleStatusBarModuleWithIdentifier(QStringLiteral("WordCount"));
    view->addFiguresAsOnlySelection(helloAndGoodDay());
    bar->refreshNow();
    ASSERT_TRUE(own->summaryButton());
    EXPECT_EQ(own->summaryButton()->text(), QStringLiteral("4 words • 21 characters"));
}

} // namespace
} // namespace tavlo::journeys
