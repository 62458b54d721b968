/*
 * Checks that misspelt words get underlined on screen, that the underline stays out of the text
 * model, and that open views follow the shared setting. Each test changes text or the setting,
 * lets pending work finish with settle(), and then inspects the layout's formats and the painted
 * pixels. The setting is global, so the set-up turns it on again before each test.
 */
#include "controls/text/HVTextView.h"

#include "hvcore/SpellChecker.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextLayout>

using controls::HVTextView;

namespace {

class HVTextViewSpellChecking : public testing::Test {
protected:
    void SetUp() override
    {
        setSpellingWhileTyping(true);
        // Without the dictionary, missing underlines could just mean that checking had not begun.
        hvcore::SpellChecker::shared().waitForDictionary();
        settle();
    }

    static void setSpellingWhileTyping(bool on)
    {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(on, tavlocore::kTXPreferencesCheckSpellingAsYouType);
    }

    // Qt events are processed on both sides of the run loop turn, so that events posted by work
    // done there are handled before the caller looks at the view.
    static void settle()
    {
        QApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
        QApplication::processEvents();
    }

    // The words drawn with the spell-check underline.
    static QStringList underlinedWords(const HVTextView& view)
    {
        QStringList words;
        // QTextLayout::formats() returns formats laid over the text for display, apart from the
        // character formats of the document. Blocks are walked in order, so words come back in
        // reading order: in "A wrold of ideas" a range with start 2 and length 5 gives "wrold".
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next())
            for (const QTextLayout::FormatRange& range : block.layout()->formats())
                if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                    words << block.text().mid(range.start, range.length);
        return words;
    }

    static int reddishPixels(HVTextView& view)
    {
        // Grabbing the viewport leaves out the frame and scroll bars. Red must exceed both other
        // channels by more than 60: (255, 180, 180) counts, (200, 150, 150) does not.
        const QImage image = view.viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                // The underline is thin and smoothed: red leads, whatever its depth.
                if (color.red() > color.green() + 60 && color.red() > color.blue() + 60)
                    ++count;
            }
        return count;
    }

    static void show(HVTextView& view)
    {
        view.resize(320, 120);
        view.show();
        settle();
    }
};

TEST_F(HVTextViewSpellChecking, UnderlinesMisspeltWordsAsTheyAreTypedAndLeavesTheTextAlone)
{
    HVTextView view;
    show(view);
    EXPECT_TRUE(view.isContinuousSpellCheckingEnabled());
    view.setPlainText(QStringLiteral("A wrold of ideas\nthe secnd line"));
    settle();
    EXPECT_EQ(underlinedWords(view), (QStringList{QStringLiteral("wrold"), QStringLiteral("secnd")}));
    EXPECT_GT(reddishPixels(view), 0) << "the underline is drawn";

    const tavlocore::TXAttributedString text = view.attributedString();
    // The overlay must not leak into the attributed string, or the checker's marks would pass for
    // the user's own underlining.
    for (const tavlocore::TXAttributedString::Run& run : text.runs())
        EXPECT_FALSE(run.attributes.has(tavlocore::TXTextAttributeKey::Underline))
            << "the model's text carries no underline of the checker";
}

TEST_F(HVTextViewSpellChecking, FollowsTheSettingInEveryOpenView)
{
    HVTextView first;
    HVTextView second;
    show(first);
    first.setPlainText(QStringLiteral("teh end"));
    second.setPlainText(QStringLiteral("the ned"));
    settle();
    // Fatal, because finding no underline after switching off proves something only if there was
    // one before.
    ASSERT_EQ(underlinedWords(first), QStringList{QStringLiteral("teh")});

    setSpellingWhileTyping(false);
    settle();
    EXPECT_FALSE(first.isContinuousSpellCheckingEnabled());
    EXPECT_TRUE(underlinedWords(first).isEmpty());
    EXPECT_TRUE(underlinedWords(second).isEmpty());
    EXPECT_EQ(reddishPixels(first), 0);
    HVTextView later;
    EXPECT_FALSE(later.isContinuousSpellCheckingEnabled()) << "a new view reads the setting";

    // The text is not set again, so the underline must return through a new check of what the view
    // already holds. The view created while the setting was off has to follow too.
    setSpellingWhileTyping(true);
    settle();
    EXPECT_EQ(underlinedWords(first), QStringList{QStringLiteral("teh")});
    EXPECT_TRUE(later.isContinuousSpellCheckingEnabled());
}

} // namespace
