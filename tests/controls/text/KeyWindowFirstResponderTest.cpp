// Where typed text goes when a popover over a window is the active one.
#include "controls/text/TextObjects.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace {

// Builds a main window with a line edit, and over it an active popover holding a button and a line
// edit of its own. Each test then chooses where the focus rests and checks which widget receives
// the text.
class KeyWindowFirstResponderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&main);
        text = new QLineEdit(QStringLiteral("Due "), &main);
        layout->addWidget(text);
        main.show();
        text->setFocus();
        // Puts the cursor after the four characters of "Due ", so inserted text is appended.
        text->setCursorPosition(4);

        // A frameless tool window floating over the main one, as a popover is.
        popover = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        auto* popoverLayout = new QVBoxLayout(popover.get());
        button = new QPushButton(QStringLiteral("Insert"), popover.get());
        button->setFocusPolicy(Qt::StrongFocus);
        popoverLayout->addWidget(button);
        field = new QLineEdit(popover.get());
        popoverLayout->addWidget(field);
        // winId() forces the native window into being; before that windowHandle() is null and no
        // transient parent could be set.
        popover->winId();
        // This link ties the popover to the window beneath. The separate window in the last test
        // has none.
        popover->windowHandle()->setTransientParent(main.windowHandle());
        popover->show();
        activate(popover.get());
    }

    // activateWindow() is just a request to the platform, so the active window is also set
    // directly and pending events are then handled.
    static void activate(QWidget* window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the popover goes before the window it floats
    // over. The raw pointers belong to their Qt parents.
    QWidget main;
    QLineEdit* text = nullptr;
    std::unique_ptr<QWidget> popover;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
};

} // namespace

TEST_F(KeyWindowFirstResponderTest, APopoverWithoutTextInFocusTypesIntoTheWindowBeneath)
{
    // A button takes no text, so the search has to go on to the focus of the main window.
    button->setFocus();
    ASSERT_EQ(QApplication::activeWindow(), popover.get());
    EXPECT_EQ(controls::keyWindowFirstResponder(), text);
    EXPECT_TRUE(controls::insertTextIntoKeyWindowFirstResponder(QStringLiteral("{{FigureTagName}}")));
    EXPECT_EQ(text->text(), QStringLiteral("Due {{FigureTagName}}"));
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(KeyWindowFirstResponderTest, APopoversOwnTextFieldKeepsWhatIsTyped)
{
    field->setFocus();
    EXPECT_EQ(controls::keyWindowFirstResponder(), field);
    EXPECT_TRUE(controls::insertTextIntoKeyWindowFirstResponder(QStringLiteral("{$Client}")));
    EXPECT_EQ(field->text(), QStringLiteral("{$Client}"));
    EXPECT_EQ(text->text(), QStringLiteral("Due "));
}

TEST_F(KeyWindowFirstResponderTest, AnOrdinaryWindowOnlyTypesIntoItsOwnFocus)
{
    // A second main window, not floating over the first.
    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    auto* otherButton = new QPushButton(QStringLiteral("OK"), &other);
    otherButton->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(otherButton);
    other.show();
    activate(&other);
    otherButton->setFocus();
    EXPECT_EQ(controls::keyWindowFirstResponder(), otherButton);
    // The focused button is the responder but can't take text, and there is no window beneath to
    // fall back to.
    EXPECT_FALSE(controls::insertTextIntoKeyWindowFirstResponder(QStringLiteral("{{ProjectTitle}}")));
    EXPECT_EQ(text->text(), QStringLiteral("Due "));
    // Inserting an empty string reports false too.
    EXPECT_FALSE(controls::insertTextIntoKeyWindowFirstResponder(QString()));
}
