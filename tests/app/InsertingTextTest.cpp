/*
 * Checks where inserted dates, variables and strings end up when the canvas view is asked to
 * insert them: at the caret of an open figure editor, in a new text figure, or in the focused
 * field of another window. The fixture registers the application delegate and shows the view
 * focused in an active window, and the tests then call the view's insert methods directly. The
 * text figures on the drawing's layer tell whether anything landed on the canvas. The date tests
 * also read or write the shared user defaults.
 */
#include "canvas/IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "app/AppDelegate.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/text/HVTextView.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "platform/StringSender.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

using namespace tavlocore;
using canvas::IdeaSpaceView;

namespace {

// A real canvas in the key window, the application delegate typing the text.
class InsertingTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TXPreferences::registerDefaults();
        platform::setApplicationDelegate(&delegate);
        fixture.drawing->setSize(QSizeF(1000, 800));
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(fixture.drawing);
        // Qt gives a widget the keyboard focus once its window is active, so the window is
        // activated before setFocus().
        activate(shown.window.get());
        view->setFocus();
        shown.settle();
    }

    // The delegate is a member of the fixture, so the global registration is dropped before the
    // member is destroyed.
    void TearDown() override { platform::setApplicationDelegate(nullptr); }

    static void activate(QWidget* window)
    {
        // Asks the window system first and then sets Qt's own active window, so that the focus
        // does not hang on the request being granted.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ScrolledView<IdeaSpaceView>::settle();
    }

    std::unique_ptr<platform::MenuItem> menuItem(const QString& action, const QVariant& represented)
    {
        auto item = std::make_unique<platform::MenuItem>(QStringLiteral("Item"), action, QString());
        item->setRepresentedObject(represented);
        return item;
    }

    // Keeps the layer's order and leaves out figures of other kinds, so the tests can compare
    // counts and texts directly.
    TXFigureList textFigures() const
    {
        TXFigureList texts;
        for (const auto& figure : fixture.layer->figures())
            if (std::dynamic_pointer_cast<TXTextFigure>(figure))
                texts.push_back(figure);
        return texts;
    }

    // Members are destroyed in reverse order: the shown view first, then the drawing, the host and
    // at last the delegate. Keep the declarations in this order.
    app::AppDelegate delegate;
    // The host outlives the view, which ends its edit as it goes.
    IdeaSpaceViewFakeHost host;
    DrawingFixture fixture;
    ScrolledView<IdeaSpaceView> shown;
    IdeaSpaceView* view = nullptr;
};

} // namespace

TEST_F(InsertingTextTest, ADateWhileEditingGoesToTheCaretAndMakesNoFigure)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(QStringLiteral("Due  now")));
    figure->setBounds(QRectF(100, 100, 200, 40));
    fixture.add(figure);
    ASSERT_TRUE(view->startEditingFigureWithEvent(figure, TXEvent()));
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    // Position 4 lies behind "Due ", between the two blanks.
    editor->setSelectedRange(TXTextRange{4, 0});

    // A pattern of the year alone allows an exact expected text without a formatter.
    const auto item = menuItem(QStringLiteral("insertDate:"), QStringLiteral("yyyy"));
    const QString year = QString::number(QDate::currentDate().year());
    view->insertDate(item.get());

    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("Due ") + year + QStringLiteral(" now"));
    // The caret must end up behind the typed text with nothing selected: for a four-digit year
    // that is 4 + 4 = 8.
    EXPECT_EQ(editor->selectedRange(), (TXTextRange{4 + int(year.size()), 0}));
    EXPECT_TRUE(view->isFigureEditing());
    // The one figure is the one being edited; a second would mean that the date also went to the
    // canvas.
    EXPECT_EQ(textFigures().size(), 1u);
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey(kTXPreferencesGeneralInsertDateStyle),
              QStringLiteral("yyyy"))
        << "the chosen style becomes the preferred one";
}

TEST_F(InsertingTextTest, AVariableWithNothingEditedMakesOneTextFigureHoldingTheToken)
{
    ASSERT_TRUE(textFigures().empty());
    const auto item = menuItem(QStringLiteral("insertVariable:"), QStringLiteral("ProjectTitle"));
    view->insertVariable(item.get());

    const TXFigureList texts = textFigures();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->activeText().string(), QStringLiteral("{{ProjectTitle}}"));
    EXPECT_FALSE(view->isFigureEditing());
}

TEST_F(InsertingTextTest, StringSendersAndCustomVariablesAreTypedAsTheyAre)
{
    platform::StringSender chosen(QStringLiteral("Monday 9:00"));
    // Nothing is being edited at either call, so each insertion makes a figure of its own. The
    // finished string stays as it is, while the variable's name is wrapped in its marks.
    view->insertDateTime(&chosen);
    platform::StringSender name(QStringLiteral("Client"));
    view->insertCustomVariable(&name);
    QStringList texts;
    for (const auto& figure : textFigures())
        texts.append(figure->activeText().string());
    EXPECT_EQ(texts, QStringList({QStringLiteral("Monday 9:00"), QStringLiteral("{$Client}")}));
}

TEST_F(InsertingTextTest, ATextFieldOfAnotherKeyWindowTakesTheText)
{
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    auto* field = new QLineEdit(&other);
    layout->addWidget(field);
    field->setText(QStringLiteral("ab"));
    other.show();
    activate(&other);
    field->setFocus();
    field->setCursorPosition(1);
    ASSERT_EQ(QApplication::focusWidget(), field);

    platform::StringSender chosen(QStringLiteral("X"));
    // The call still goes to the canvas view, but the text has to follow the focus into the other
    // window.
    view->insertDateTime(&chosen);

    EXPECT_EQ(field->text(), QStringLiteral("aXb"));
    EXPECT_TRUE(textFigures().empty()) << "nothing lands on the canvas";
}

TEST_F(InsertingTextTest, DateAndTimeInThePreferredStylesAreJoinedByABlank)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // A minute and a month: a stored "mm" in a date means the month.
    defaults.setObjectForKey(QStringLiteral("yyyy-mm-dd"), kTXPreferencesGeneralInsertDateStyle);
    defaults.setObjectForKey(QStringLiteral("'T'"), kTXPreferencesGeneralInsertTimeStyle);
    // The date is taken before and after the insertion, because midnight may pass in between.
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    view->insertDateTime(nullptr);
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    const TXFigureList texts = textFigures();
    ASSERT_EQ(texts.size(), 1u);
    const QString text = texts.front()->activeText().string();
    // Both candidates have ten characters, so whichever matched, the blank is at index 10 and the
    // time starts at index 11.
    ASSERT_TRUE(text.startsWith(before + QLatin1Char(' ')) || text.startsWith(after + QLatin1Char(' '))) << qPrintable(text);
    // "'T'" is a literal only, no time: the medium time takes its place.
    EXPECT_NE(text.mid(before.size() + 1), QStringLiteral("T"));
}
