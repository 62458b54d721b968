// The notes view: which colours count as unreadable, the fix that takes
// them out of loaded and pasted rich text, and the editing switches it
// remembers for every notes window.
#include "controls/text/NotesTextView.h"

#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RichTextDocument.h"
#include "controls/text/rtf/RtfWriter.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

using controls::NotesTextSwitch;
using controls::NotesTextView;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

// The shared store that the view reads too, so a value written here takes effect without being
// handed to the view, and lasts beyond the test unless it is removed.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The first tests call the colour check and the readability fix directly, without a view. The
// paste tests then send the same sample note through the clipboard and a real view, and the last
// ones follow the editing switches from one view through the defaults to the next. The settings
// and the clipboard are shared by the whole process, so tests pass state through them instead of
// fixture members, and TearDown() has to clear it.
class NotesTextViewTest : public testing::Test {
protected:
    // Keys are removed, not reset to a value, because the first test depends on no cutoff being
    // stored. The loop follows the view's own table of switches, so a switch added there is
    // cleaned up here as well.
    void TearDown() override
    {
        defaults().removeObjectForKey(QLatin1String(controls::kNotesReadabilityCutoffDefault));
        defaults().removeObjectForKey(QLatin1String(controls::kNotesFixReadabilityOnPasteDefault));
        for (const controls::NotesTextSwitchInfo& info : controls::notesTextSwitches())
            defaults().removeObjectForKey(QLatin1String(info.defaultsKey));
        QGuiApplication::clipboard()->clear();
    }

    static void setCutoff(double cutoff)
    {
        defaults().setDoubleForKey(cutoff, QLatin1String(controls::kNotesReadabilityCutoffDefault));
    }

    // An invalid colour leaves its attribute unset. The default background is such a colour, so
    // colored(Qt::red) gives a foreground and no background at all.
    static TXTextAttributes colored(const QColor& foreground, const QColor& background = {})
    {
        TXTextAttributes attributes;
        if (foreground.isValid())
            attributes.setForegroundColor(foreground);
        if (background.isValid())
            attributes.setBackgroundColor(background);
        return attributes;
    }

    // Red, then black on white, then grey on pale yellow.
    static TXAttributedString mixedNote()
    {
        // The text reads "redblackgrey", with the runs starting at 0, 3 and 8. With a cutoff of
        // 0.1 they cover three outcomes: red keeps its colour, black loses both colours, and grey
        // loses the foreground but keeps its background.
        TXAttributedString note(QStringLiteral("red"), colored(Qt::red));
        note.appendAttributedString(TXAttributedString(QStringLiteral("black"), colored(Qt::black, Qt::white)));
        // 13 of 255 is about 0.05, so this grey is unreadable with a cutoff of 0.1 but not without
        // one. The yellow's blue channel, 157 of 255 or about 0.62, keeps it well away from white.
        note.appendAttributedString(
            TXAttributedString(QStringLiteral("grey"), colored(QColor(13, 13, 13), QColor(0xff, 0xf5, 0x9d))));
        return note;
    }

    // As another program's copy would bring it: rich text and plain text,
    // and the marker our own views add, so the plain paste path reads it.
    static void putOnClipboard(const TXAttributedString& text)
    {
        controls::RichTextDocument document;
        document.text = text;
        auto* data = new QMimeData;
        data->setData(QLatin1String(controls::kRTFPasteboardType), controls::RtfWriter::write(document));
        data->setData(QLatin1String(controls::kRichTextMarkerPasteboardType), QByteArray());
        data->setText(text.string());
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // Reads the attributes at the first character of the word's first occurrence, for example
    // index 3 for "black" in the mixed note. A missing word is recorded as a failure, and index 0
    // is then used so that no negative index is passed on.
    static TXTextAttributes attributesOf(const TXAttributedString& text, const QString& word)
    {
        const int at = int(text.string().indexOf(word));
        EXPECT_GE(at, 0) << word.toStdString();
        return text.attributesAtIndex(qMax(0, at));
    }
};

TEST_F(NotesTextViewTest, OnlyPureBlackAndWhiteAreCutOffWithoutACutoff)
{
    struct Case {
        QColor color;
        bool cutOff;
    };
    // No cutoff is stored, so only the two extremes count: one step away, 1 or 254 of 255, is
    // already readable.
    const Case cases[] = {
        {Qt::black, true},
        {Qt::white, true},
        {QColor(1, 1, 1), false},
        {QColor(254, 254, 254), false},
        {Qt::red, false},
        // Other colour models are brought to RGB first.
        {QColor::fromHsvF(0, 0, 1), true},
        {QColor::fromCmykF(0, 0, 0, 1), true},
        // Nothing to convert: readable.
        {QColor(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotesTextView::isCutoffColor(c.color), c.cutOff) << c.color.name().toStdString();
}

TEST_F(NotesTextViewTest, ACutoffWidensNearBlackAndNearWhite)
{
    setCutoff(0.1);
    struct Case {
        QColor color;
        bool cutOff;
    };
    // The cutoff is a share of the channel range, measured from both ends: at 0.1 all three
    // channels must be at most 0.1, or all at least 0.9. One channel outside, such as 0.11 or
    // 0.89, makes the colour readable. QColor stores channels as integers, so 0.1 does not come
    // back exactly, and the check has to allow for that rounding at the limits.
    const Case cases[] = {
        {QColor::fromRgbF(0.1, 0.05, 0.0), true},
        {QColor::fromRgbF(0.1, 0.11, 0.0), false},
        {QColor::fromRgbF(0.9, 0.95, 1.0), true},
        {QColor::fromRgbF(0.9, 0.89, 1.0), false},
        // Pale yellow: blue is far from white.
        {QColor(0xff, 0xf5, 0x9d), false},
        // Dark in one channel and light in another is neither.
        {QColor::fromRgbF(0.0, 1.0, 0.0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotesTextView::isCutoffColor(c.color), c.cutOff) << c.color.name().toStdString();
}

TEST_F(NotesTextViewTest, ReadabilityFixTakesOutOnlyUnreadableColours)
{
    setCutoff(0.1);
    TXAttributedString note = mixedNote();
    TXTextAttributes bold;
    bold.setFontWeight(700);
    // Start 3 and length 5 cover "black", the run that loses both colours, so a fix that dropped
    // its other attributes as well would lose the weight.
    note.addAttributesInRange(bold, TXTextRange{3, 5});
    const TXAttributedString fixed = NotesTextView::fixReadability(note);

    EXPECT_EQ(fixed.string(), note.string());
    EXPECT_EQ(attributesOf(fixed, QStringLiteral("red")).foregroundColor(), QColor(Qt::red));
    const TXTextAttributes black = attributesOf(fixed, QStringLiteral("black"));
    EXPECT_FALSE(black.has(TXTextAttributeKey::ForegroundColor));
    EXPECT_FALSE(black.has(TXTextAttributeKey::BackgroundColor));
    EXPECT_EQ(black.fontWeight(), 700) << "other attributes stay";
    const TXTextAttributes grey = attributesOf(fixed, QStringLiteral("grey"));
    // Foreground and background are judged separately: dropping one does not drop the other.
    EXPECT_FALSE(grey.has(TXTextAttributeKey::ForegroundColor));
    EXPECT_EQ(grey.backgroundColor(), QColor(0xff, 0xf5, 0x9d));
}

TEST_F(NotesTextViewTest, ReadabilityFixLeavesEmptyAndUncolouredTextAlone)
{
    // Empty text and text without colours give the fix nothing to remove, so what comes back has
    // to equal what went in.
    EXPECT_EQ(NotesTextView::fixReadability(TXAttributedString()), TXAttributedString());
    const TXAttributedString plain(QStringLiteral("plain"));
    EXPECT_EQ(NotesTextView::fixReadability(plain), plain);
}

TEST_F(NotesTextViewTest, PastedRichTextIsMadeReadable)
{
    setCutoff(0.1);
    NotesTextView view;
    // The note travels as RTF, so its colours have to survive writing and reading before the fix
    // sees them. The setting for fixing on paste is left alone here, which shows that it is on by
    // default.
    putOnClipboard(mixedNote());
    view.paste(nullptr);

    const TXAttributedString pasted = view.attributedString();
    ASSERT_EQ(pasted.string(), QStringLiteral("redblackgrey"));
    EXPECT_EQ(attributesOf(pasted, QStringLiteral("red")).foregroundColor(), QColor(Qt::red));
    EXPECT_FALSE(attributesOf(pasted, QStringLiteral("black")).has(TXTextAttributeKey::ForegroundColor));
    EXPECT_FALSE(attributesOf(pasted, QStringLiteral("black")).has(TXTextAttributeKey::BackgroundColor));
    EXPECT_FALSE(attributesOf(pasted, QStringLiteral("grey")).has(TXTextAttributeKey::ForegroundColor));
    EXPECT_EQ(attributesOf(pasted, QStringLiteral("grey")).backgroundColor(), QColor(0xff, 0xf5, 0x9d));
}

TEST_F(NotesTextViewTest, PastedRichTextKeepsItsColoursWithTheFixOff)
{
    setCutoff(0.1);
    // The cutoff stays set, so black and grey still count as unreadable; this setting alone keeps
    // their colours.
    defaults().setBoolForKey(false, QLatin1String(controls::kNotesFixReadabilityOnPasteDefault));
    NotesTextView view;
    putOnClipboard(mixedNote());
    view.paste(nullptr);

    const TXAttributedString pasted = view.attributedString();
    ASSERT_EQ(pasted.string(), QStringLiteral("redblackgrey"));
    EXPECT_EQ(attributesOf(pasted, QStringLiteral("black")).foregroundColor(), QColor(Qt::black));
    EXPECT_EQ(attributesOf(pasted, QStringLiteral("grey")).foregroundColor(), QColor(13, 13, 13));
}

TEST_F(NotesTextViewTest, ReadableDataConvertsRichTextAndKeepsTheRest)
{
    QMimeData plain;
    plain.setText(QStringLiteral("just text"));
    EXPECT_FALSE(NotesTextView::readableMimeData(plain)) << "nothing to convert";

    QMimeData broken;
    // The type promises RTF but the bytes are not RTF. The result is null, as for plain text, and
    // not an empty document that would replace what was copied.
    broken.setData(QLatin1String(controls::kRTFPasteboardType), QByteArrayLiteral("not rich text"));
    EXPECT_FALSE(NotesTextView::readableMimeData(broken)) << "pasted as it came";

    controls::RichTextDocument document;
    document.text = mixedNote();
    QMimeData rich;
    rich.setData(QLatin1String(controls::kRTFPasteboardType), controls::RtfWriter::write(document));
    rich.setText(QStringLiteral("redblackgrey"));
    // A new object owned by the caller. No cutoff is stored here, so just the pure black and white
    // are taken out, which is enough to make the RTF differ from the source; the plain text is
    // carried over.
    const std::unique_ptr<QMimeData> readable = NotesTextView::readableMimeData(rich);
    ASSERT_TRUE(readable);
    EXPECT_EQ(readable->text(), QStringLiteral("redblackgrey"));
    EXPECT_NE(readable->data(QLatin1String(controls::kRTFPasteboardType)),
              rich.data(QLatin1String(controls::kRTFPasteboardType)));
}

TEST_F(NotesTextViewTest, SwitchesAreRememberedForTheNextNotesView)
{
    NotesTextView first;
    first.loadSwitchesFromUserDefaults();
    // With nothing stored, two of these switches start on and two off, so the toggles below are
    // tried in both directions.
    EXPECT_TRUE(first.isSwitchOn(NotesTextSwitch::QuoteSubstitution));
    EXPECT_TRUE(first.isSwitchOn(NotesTextSwitch::ContinuousSpellChecking));
    EXPECT_FALSE(first.isSwitchOn(NotesTextSwitch::GrammarChecking));
    EXPECT_FALSE(first.isSwitchOn(NotesTextSwitch::SpellingCorrection));

    first.toggleAutomaticQuoteSubstitution(nullptr);
    first.toggleContinuousSpellChecking(nullptr);
    first.toggleGrammarChecking(nullptr);
    first.toggleAutomaticSpellingCorrection(nullptr);
    EXPECT_FALSE(first.isContinuousSpellCheckingEnabled()) << "the one switch with an engine acts at once";
    // The keys are written out in full, so renaming one in the view fails here; a renamed key
    // would no longer find the values users have stored.
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("Notes Window Smart Quotes")));
    EXPECT_FALSE(defaults().boolForKey(QStringLiteral("Notes Window Check Spelling As You Type")));
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Notes Window Check Grammar With Spelling")));
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Notes Window Correct Spelling Automatically")));

    // This view has no link to the first one; the changed switches can reach it through the
    // defaults alone.
    NotesTextView second;
    second.loadSwitchesFromUserDefaults();
    EXPECT_FALSE(second.isSwitchOn(NotesTextSwitch::QuoteSubstitution));
    EXPECT_FALSE(second.isSwitchOn(NotesTextSwitch::ContinuousSpellChecking));
    EXPECT_FALSE(second.isContinuousSpellCheckingEnabled());
    EXPECT_TRUE(second.isSwitchOn(NotesTextSwitch::GrammarChecking));
    EXPECT_TRUE(second.isSwitchOn(NotesTextSwitch::SpellingCorrection));
    EXPECT_TRUE(second.isSwitchOn(NotesTextSwitch::DashSubstitution)) << "untouched switches keep their defaults";
}

TEST_F(NotesTextViewTest, MenuItemsShowTheViewsSwitches)
{
    NotesTextView view;
    view.loadSwitchesFromUserDefaults();
    view.toggleAutomaticDashSubstitution(nullptr);
    platform::MenuItem dashes(QStringLiteral("Smart Dashes"), QStringLiteral("toggleAutomaticDashSubstitution:"),
                              QString());
    platform::MenuItem links(QStringLiteral("Smart Links"), QStringLiteral("toggleAutomaticLinkDetection:"), QString());
    // The call does two things: it returns whether the item is enabled, and it sets the item's
    // check mark from the view's switch. Dashes were toggled off above, while links keep their
    // default of on.
    EXPECT_TRUE(view.validateMenuItem(&dashes));
    EXPECT_TRUE(view.validateMenuItem(&links));
    EXPECT_EQ(dashes.state(), platform::ControlStateValueOff);
    EXPECT_EQ(links.state(), platform::ControlStateValueOn);
}

} // namespace
