/*
 * Types into a text view and follows its completion list from the first letter to the inserted
 * word. A key changes the text, the view works out the partial word and asks the delegate for
 * items, and the popover is sized and shown or, with no items, closed. While the list is shown it
 * takes arrows, Return, Tab and Escape before the text does. The delegate filters a word list,
 * counts how often it is asked and performs the insertion, so the tests can check both ends of
 * that path.
 */
#include "controls/text/AutocompletePopover.h"
#include "controls/text/AutocompleteTableRowView.h"
#include "controls/text/HVTextView.h"
#include "controls/text/HVTextViewDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>

#include <cmath>

using controls::AutocompletePopover;
using controls::AutocompleteTableRowView;
using controls::HVTextView;
using tavlocore::TXAttributedString;
using tavlocore::TXTextRange;

namespace {

// Plays the owner of the text. It depends on the view having set autocompleteSubstring before
// asking for items, because the filter reads the typed word from there rather than from the range.
class CompletionDelegate : public controls::HVTextViewDelegate {
public:
    QStringList words;
    int asks = 0;
    int preselect = 0;
    bool answersItems = true;
    TXTextRange lastRange;
    QList<std::pair<QString, TXTextRange>> inserted;
    // Doubles as a switch: while it is empty the delegate does not claim to adjust the range, and
    // the dereference in textViewRangeForUserCompletion relies on that question being asked first.
    std::optional<TXTextRange> adjustedRange;

    bool respondsToTextViewCompletionItemsForPartialWordRangeIndexOfSelectedItem() const override
    {
        return answersItems;
    }
    QVariantList textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(HVTextView* view, TXTextRange range,
                                                                              int* index) override
    {
        ++asks;
        lastRange = range;
        // The view hands in row 0 as the preselection and the delegate overwrites it, with any
        // number a test likes, even one outside the list.
        EXPECT_EQ(*index, 0);
        *index = preselect;
        QVariantList items;
        const QString typed = view->autocompleteSubstring();
        for (const QString& word : std::as_const(words)) {
            // The check for an empty word is needed because startsWith accepts an empty prefix,
            // which would offer the whole word list after a space.
            if (!typed.isEmpty() && word.startsWith(typed, Qt::CaseInsensitive))
                items.append(word);
        }
        return items;
    }
    bool respondsToTextViewInsertCompletionItemForPartialWordRange() const override { return true; }
    void textViewInsertCompletionItemForPartialWordRange(HVTextView* view, const QVariant& item,
                                                         TXTextRange range) override
    {
        inserted.append({item.toString(), range});
        // Replacing the partial word is the delegate's job, not the view's: "h" at {4, 1} becomes
        // "hello" through this call.
        view->replaceCharactersInRangeWithString(range, item.toString());
    }
    bool respondsToTextViewStringForCompletionItem() const override { return true; }
    QString textViewStringForCompletionItem(HVTextView*, const QVariant& item) override { return item.toString(); }
    bool respondsToTextViewRangeForUserCompletion() const override { return adjustedRange.has_value(); }
    TXTextRange textViewRangeForUserCompletion(HVTextView*, TXTextRange) override { return *adjustedRange; }
};

class HVTextViewAutocompleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        delegate.words = {"hello", "help", "helium", "world"};
        view.resize(400, 200);
        view.setDelegate(&delegate);
        // The trailing space and the caret behind it make position 4 the start of whatever word a
        // test types.
        view.setAttributedString(TXAttributedString("say "));
        view.setSelectedRange(TXTextRange{4, 0});
    }

    void type(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&view, &press);
    }

    bool shown() const { return view.autocompletePopover()->isShown(); }
    int selectedRow() const { return view.autocompleteTableView()->currentIndex().row(); }

    CompletionDelegate delegate;
    HVTextView view;
};

} // namespace

TEST_F(HVTextViewAutocompleteTest, OnlyAFullDelegateSwitchesItOnAndItStaysOn)
{
    // Completion was enabled by setDelegate in SetUp, as that delegate answers for items,
    // insertion and strings. The position of -1 means that no completion has run yet.
    EXPECT_TRUE(view.isAutocompleteEnabled());
    EXPECT_EQ(view.autocompleteLastPosition(), -1);

    HVTextView other;
    controls::HVTextViewDelegate partial;
    other.setDelegate(&partial);
    EXPECT_FALSE(other.isAutocompleteEnabled());
    EXPECT_FALSE(other.didAutocompleteHandleKeyDown(nullptr));

    // Changing to a delegate that offers no completion does not turn the feature off again.
    view.setDelegate(&partial);
    EXPECT_TRUE(view.isAutocompleteEnabled());
}

TEST_F(HVTextViewAutocompleteTest, TypingFillsAndShowsTheList)
{
    type(Qt::Key_H, "h");
    EXPECT_EQ(view.attributedString().string(), "say h");
    ASSERT_TRUE(shown());
    EXPECT_EQ(delegate.lastRange, (TXTextRange{4, 1}));
    EXPECT_EQ(view.autocompleteSubstring(), "h");
    EXPECT_EQ(view.autocompleteMatchItems(), (QVariantList{"hello", "help", "helium"}));
    EXPECT_EQ(view.autocompleteLastPosition(), 5);
    EXPECT_EQ(view.autocompleteTableView()->model()->rowCount(), 3);
    EXPECT_EQ(selectedRow(), 0);
    // The height is 20 for a row plus 10 in total, so three rows give 70; the short words leave
    // the width at its minimum of 200.
    EXPECT_EQ(view.autocompletePopover()->contentSize(), QSize(200, 3 * 20 + 10));
    EXPECT_EQ(view.autocompleteTableView()->model()->data(view.autocompleteTableView()->model()->index(0, 0),
                                                          AutocompleteTableRowView::kTypedWordRole),
              "h");

    // Typing on narrows the list; a word without matches closes it.
    type(Qt::Key_E, "e");
    type(Qt::Key_L, "l");
    type(Qt::Key_I, "i");
    // The word is now "heli", which rules out "hello" and "help". With the x it becomes "helix"
    // and nothing is left to show.
    EXPECT_EQ(view.autocompleteMatchItems(), (QVariantList{"helium"}));
    EXPECT_TRUE(shown());
    type(Qt::Key_X, "x");
    EXPECT_FALSE(shown());
}

TEST_F(HVTextViewAutocompleteTest, ListSizeLimits)
{
    // Height is rows times 20 plus 10, with a floor of 47 and a stop at ten rows: one row would
    // give 30 and is raised to 47, ten give 210, and thirty give 210 as well instead of 610.
    const struct {
        const char* name;
        int words;
        int wordLength;
        int height;
    } cases[] = {
        {"OneRowIsAtLeast47High", 1, 3, 47},
        {"TenRows", 10, 3, 210},
        {"NeverMoreThanTenRowsTall", 30, 3, 210},
        {"LongItemsWiden", 2, 80, 50},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        delegate.words.clear();
        // The words start with q so that the single typed letter matches the full set, and the row
        // count equals the number of words.
        for (int i = 0; i < test.words; ++i)
            delegate.words.append("q" + QString(test.wordLength, QChar(u'a' + i % 26)));
        view.setAttributedString(TXAttributedString());
        type(Qt::Key_Q, "q");
        ASSERT_TRUE(shown());
        const QSize size = view.autocompletePopover()->contentSize();
        EXPECT_EQ(size.height(), test.height);
        qreal widest = 0;
        for (const QString& word : std::as_const(delegate.words))
            widest = qMax(widest, QFontMetricsF(AutocompleteTableRowView::rowFont()).horizontalAdvance(word));
        // The widest item plus 78 sets the width once it passes 200, rounded up so that a
        // fractional text width is not cut: 150.4 would give 229, while 100 would stay at 200.
        EXPECT_EQ(size.width(), int(std::ceil(qMax<qreal>(200, widest + 78))));
        // Closes the list so that the next case has to open it anew; a list left open could hide a
        // failure to show.
        type(Qt::Key_Escape);
    }
}

TEST_F(HVTextViewAutocompleteTest, KeysSteerTheShownList)
{
    delegate.preselect = 1;
    type(Qt::Key_H, "h");
    EXPECT_EQ(selectedRow(), 1);
    type(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 2);
    type(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 2) << "stays inside the list";
    // Three presses for two rows: from row 2 to 1, to 0, and then held at 0.
    type(Qt::Key_Up);
    type(Qt::Key_Up);
    type(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(view.attributedString().string(), "say h") << "arrows do not reach the text";

    type(Qt::Key_Return, "\r");
    ASSERT_EQ(delegate.inserted.size(), 1);
    EXPECT_EQ(delegate.inserted[0].first, "hello");
    EXPECT_EQ(delegate.inserted[0].second, (TXTextRange{4, 1}));
    EXPECT_EQ(view.attributedString().string(), "say hello");
    EXPECT_FALSE(shown());
}

TEST_F(HVTextViewAutocompleteTest, DoubleClickingARowInsertsItLikeReturn)
{
    type(Qt::Key_H, "h");
    QTableView* table = view.autocompleteTableView();
    table->setCurrentIndex(table->model()->index(2, 0));
    // Emits the table's signal directly, which tests the connection to the insertion without
    // depending on where the row is on screen.
    emit table->doubleClicked(table->model()->index(2, 0));
    ASSERT_EQ(delegate.inserted.size(), 1);
    EXPECT_EQ(delegate.inserted[0].first, "helium");
    EXPECT_FALSE(shown());
}

TEST_F(HVTextViewAutocompleteTest, TabInsertsAndPreselectionOutsideTheListIsClamped)
{
    delegate.preselect = 99;
    type(Qt::Key_H, "h");
    // The list has three rows, so the requested 99 ends at the last one, row 2.
    EXPECT_EQ(selectedRow(), 2);
    type(Qt::Key_Tab, "\t");
    ASSERT_EQ(delegate.inserted.size(), 1);
    EXPECT_EQ(delegate.inserted[0].first, "helium");
}

TEST_F(HVTextViewAutocompleteTest, EscapeAndSpaceClose)
{
    type(Qt::Key_H, "h");
    ASSERT_TRUE(shown());
    type(Qt::Key_Escape);
    EXPECT_FALSE(shown());
    EXPECT_EQ(view.attributedString().string(), "say h");

    // Escape with the list hidden is left to the text view, which completes nothing.
    const int asks = delegate.asks;
    type(Qt::Key_Escape);
    EXPECT_EQ(delegate.asks, asks);

    type(Qt::Key_E, "e");
    ASSERT_TRUE(shown());
    type(Qt::Key_Space, " ");
    EXPECT_FALSE(shown());
    EXPECT_EQ(view.attributedString().string(), "say he ");
    EXPECT_EQ(delegate.asks, asks + 2) << "the space is typed and completion asked again";
}

TEST_F(HVTextViewAutocompleteTest, AKeyTheTextLeavesAloneGoesOnToTheViewsAround)
{
    auto sendEscape = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        // A key event starts out accepted, so false here means that the view ignored it on
        // purpose. With a parent around, Qt would then pass the key on.
        return press.isAccepted();
    };
    EXPECT_FALSE(sendEscape()) << "with the list hidden, Escape is the owner's (a canvas ends the edit)";
    type(Qt::Key_H, "h");
    ASSERT_TRUE(shown());
    EXPECT_TRUE(sendEscape()) << "the shown list takes it";
    EXPECT_FALSE(shown());
}

TEST_F(HVTextViewAutocompleteTest, CaretMovesCloseTheListOnlyWhenFarAhead)
{
    view.setAttributedString(TXAttributedString("say h and more"));
    view.setSelectedRange(TXTextRange{5, 0});
    // Asks for completion without typing and records the caret, 5, as the position later moves are
    // measured against. 6 is one ahead and keeps the list; 7 is two ahead and closes it.
    view.complete(nullptr);
    ASSERT_TRUE(shown());
    EXPECT_EQ(view.autocompleteLastPosition(), 5);
    view.setSelectedRange(TXTextRange{6, 0});
    EXPECT_TRUE(shown()) << "one character ahead";
    view.setSelectedRange(TXTextRange{1, 0});
    EXPECT_TRUE(shown()) << "moving back never closes";
    view.setSelectedRange(TXTextRange{7, 0});
    EXPECT_FALSE(shown());
}

TEST_F(HVTextViewAutocompleteTest, ComposedTextDoesNotRefillTheList)
{
    // Preedit text belongs to the input method and is not final. A key press during composition
    // must not ask for completions, so the delegate's count stays at zero.
    QInputMethodEvent compose("h", {});
    QApplication::sendEvent(&view, &compose);
    ASSERT_TRUE(view.hasMarkedText());
    type(Qt::Key_Shift, {}, Qt::ShiftModifier);
    EXPECT_EQ(delegate.asks, 0);
}

TEST_F(HVTextViewAutocompleteTest, PartialWordRange)
{
    HVTextView empty;
    empty.setDelegate(&delegate);
    EXPECT_EQ(empty.rangeForUserCompletion(), (TXTextRange{0, 0}));

    view.setAttributedString(TXAttributedString("[[wiki li"));
    view.setSelectedRange(TXTextRange{9, 0});
    // The word starts behind the space at 6, which gives {7, 2} for "li". With {5, 2} selected the
    // range runs from the word's start at 2 to the selection's end at 7; the brackets are not part
    // of the word.
    EXPECT_EQ(view.rangeForUserCompletion(), (TXTextRange{7, 2}));
    view.setSelectedRange(TXTextRange{5, 2});
    EXPECT_EQ(view.rangeForUserCompletion(), (TXTextRange{2, 5}));

    // Widens the range to "wiki li", across the space, and the view takes the delegate's answer
    // over its own.
    delegate.adjustedRange = TXTextRange{2, 7};
    EXPECT_EQ(view.rangeForUserCompletion(), (TXTextRange{2, 7}));
    // A delegate that finds nothing to complete stops the completion.
    delegate.adjustedRange = TXTextRange{controls::kTextNotFound, 0};
    view.complete(nullptr);
    EXPECT_EQ(delegate.asks, 0);
}

TEST_F(HVTextViewAutocompleteTest, RowsDrawASquareSelection)
{
    EXPECT_EQ(AutocompleteTableRowView::interiorBackgroundStyle(true),
              AutocompleteTableRowView::BackgroundStyle::Emphasized);
    EXPECT_EQ(AutocompleteTableRowView::interiorBackgroundStyle(false),
              AutocompleteTableRowView::BackgroundStyle::Normal);
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 200));
    QPainter painter(&image);
    AutocompleteTableRowView::drawSelectionInRect(&painter, QRectF(0, 0, 20, 10), palette);
    // Finishes painting before the pixels are read. The corner is the telling pixel: a rounded or
    // softened shape would leave it transparent or blended.
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 20, 200)) << "square corners";
    EXPECT_EQ(image.pixelColor(10, 5), QColor(10, 20, 200));
}
