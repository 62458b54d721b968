// The line height and paragraph spacing setters of the rich-text view: on
// the paragraphs the selection touches, -1 keeping a value, one undo step,
// nothing in a read-only view.
#include "controls/text/HVTextView.h"

#include <gtest/gtest.h>

#include <functional>

using controls::HVTextView;
using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextRange;

namespace {

// Three paragraphs: "One", "Two", "Three".
void fillView(HVTextView& view)
{
    view.setAttributedString(TXAttributedString(QStringLiteral("One\nTwo\nThree")));
}

// Reads the style of the character at the given index, which stands for its whole paragraph. In
// the text from fillView, 0 to 3 is "One" with its newline, 4 to 7 is "Two" with its newline, and
// "Three" starts at 8.
TXParagraphStyle paragraphAt(const HVTextView& view, int index)
{
    return view.attributedString().attributesAtIndex(index).paragraphStyle();
}

} // namespace

TEST(HVTextViewParagraphLayout, EachSetterChangesTheSelectedParagraphsInOneStep)
{
    // The predicate is used both ways: true for a touched paragraph, false for an untouched one.
    // The values a case sets must therefore differ from the defaults, or the check on the third
    // paragraph would fail.
    struct Case {
        const char* name;
        std::function<void(HVTextView&)> set;
        std::function<bool(const TXParagraphStyle&)> took;
    };
    // The spacing cases also look at the value passed as -1, which has to stay at its initial 0.
    const Case cases[] = {
        {"line height", [](HVTextView& v) { v.setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(18, 18, -1, -1); },
         [](const TXParagraphStyle& p) { return p.minimumLineHeight == 18 && p.maximumLineHeight == 18; }},
        {"spacing before", [](HVTextView& v) { v.setTextParagraphSpacingBeforeAfter(6, -1); },
         [](const TXParagraphStyle& p) { return p.paragraphSpacingBefore == 6 && p.paragraphSpacingAfter == 0; }},
        {"spacing after", [](HVTextView& v) { v.setTextParagraphSpacingBeforeAfter(-1, 12); },
         [](const TXParagraphStyle& p) { return p.paragraphSpacingAfter == 12 && p.paragraphSpacingBefore == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, so neither styles nor undo steps carry over from the case
        // before.
        HVTextView view;
        fillView(view);
        const TXAttributedString before = view.attributedString();
        // From within "One" to within "Two".
        view.setSelectedRange(TXTextRange{1, 4});
        c.set(view);
        EXPECT_TRUE(c.took(paragraphAt(view, 0)));
        EXPECT_TRUE(c.took(paragraphAt(view, 5)));
        EXPECT_FALSE(c.took(paragraphAt(view, 10))) << "the third paragraph is not selected";
        // The setter changed two paragraphs. Were each its own undo step, one of them would still
        // carry the new style here and the comparison would fail.
        view.document()->undo();
        EXPECT_EQ(view.attributedString(), before) << "one undo step";
    }
}

TEST(HVTextViewParagraphLayout, MinusOneKeepsResetClearsAndAReadOnlyViewStays)
{
    HVTextView view;
    fillView(view);
    // An empty selection still touches the paragraph it stands in, so the setters below work on
    // "One".
    view.setSelectedRange(TXTextRange{0, 0});
    view.setTextParagraphSpacingBeforeAfter(6, 12);
    view.setTextParagraphSpacingBeforeAfter(-1, 3);
    EXPECT_EQ(paragraphAt(view, 0).paragraphSpacingBefore, 6);
    EXPECT_EQ(paragraphAt(view, 0).paragraphSpacingAfter, 3);
    // Only -1 means keep. Another negative such as -4 is a real value and ends up as 0.
    view.setTextParagraphSpacingBeforeAfter(-4, -1);
    EXPECT_EQ(paragraphAt(view, 0).paragraphSpacingBefore, 0) << "below 0 counts as 0";

    // All four values are non-zero first, so the zeros checked after the reset come from the
    // reset.
    view.setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(18, 30, 1.2, 3);
    view.resetTextLineHeight();
    const TXParagraphStyle cleared = paragraphAt(view, 0);
    EXPECT_EQ(cleared.minimumLineHeight, 0);
    EXPECT_EQ(cleared.maximumLineHeight, 0);
    EXPECT_EQ(cleared.lineHeightMultiple, 0);
    EXPECT_EQ(cleared.lineSpacing, 0);

    const TXAttributedString before = view.attributedString();
    // The snapshot is taken before this, and the values tried below differ from the ones in place,
    // so an edit that got through would show in the comparison.
    view.setReadOnly(true);
    view.setTextParagraphSpacingBeforeAfter(9, 9);
    view.setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(20, 20, -1, -1);
    EXPECT_EQ(view.attributedString(), before);
}
