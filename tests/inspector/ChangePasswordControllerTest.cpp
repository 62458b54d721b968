// The change-password sheet: when Set may be pressed, and what each of its
// ways out answers.
#include "inspector/ChangePasswordController.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using inspector::ChangePasswordController;

namespace {

// One open sheet over its own shown window. `result` stays empty until the sheet calls back with a
// code, so has_value() tells an ended sheet from one still open. The callback holds `this`, so a
// run has to stay where it was constructed.
struct SheetRun {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ChangePasswordController* sheet = nullptr;
    std::optional<int> result;

    SheetRun()
    {
        window->resize(400, 300);
        window->show();
        sheet = ChangePasswordController::defaultViewController(window.get());
        sheet->beginSheetForWindow(window.get(), [this](int code) { result = code; });
    }

    void type(const QString& password, const QString& confirmation) const
    {
        QTest::keyClicks(sheet->passwordField(), password);
        QTest::keyClicks(sheet->confirmPasswordField(), confirmation);
    }
};

} // namespace

TEST(ChangePasswordControllerTest, SetIsEnabledOnlyForTheSameTextThatIsNotBlank)
{
    // The two texts are compared exactly, case and outer spaces included: "secret " against
    // "secret" is refused, while " secret " typed twice is accepted. Blank text is refused even
    // when both sides agree, as the row of three spaces shows.
    const struct {
        const char* password;
        const char* confirmation;
        bool enabled;
    } cases[] = {
        {"", "", false},
        {"secret", "", false},
        {"", "secret", false},
        {"secret", "secret", true},
        {"secret", "Secret", false},
        {"secret ", "secret", false},
        {" secret", "secret", false},
        {" secret ", " secret ", true},
        {"   ", "   ", false},
        {"\t", "\t", false},
        {"two words", "two words", true},
    };
    // Each row is checked twice: against the static rule, then on a live sheet that applies it
    // while typing. The sheet is new for each row, so no text or result carries over.
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string("'") + item.password + "' / '" + item.confirmation + "'");
        EXPECT_EQ(ChangePasswordController::canSetPasswordWithConfirmation(QString::fromUtf8(item.password),
                                                                           QString::fromUtf8(item.confirmation)),
                  item.enabled);
        SheetRun run;
        EXPECT_FALSE(run.sheet->setButton()->isEnabled()) << "disabled before any typing";
        run.type(QString::fromUtf8(item.password), QString::fromUtf8(item.confirmation));
        EXPECT_EQ(run.sheet->setButton()->isEnabled(), item.enabled);
        // Return presses Set only when it is enabled.
        QTest::keyClick(run.sheet->confirmPasswordField(), Qt::Key_Return);
        EXPECT_EQ(run.result.has_value(), item.enabled);
        // Reading an empty optional is undefined, so the code is looked at only for rows that must
        // have ended the sheet. The password has to come back untrimmed.
        if (item.enabled) {
            EXPECT_EQ(*run.result, inspector::kChangePasswordSet);
            EXPECT_EQ(run.sheet->password(), QString::fromUtf8(item.password)) << "as typed";
        }
    }
}

TEST(ChangePasswordControllerTest, EachButtonEndsTheSheetWithItsResult)
{
    // The first three names are object names that findChild looks up; "escape" stands for the key
    // and has no button.
    const struct {
        const char* name;
        int expected;
    } cases[] = {
        {"setButton", inspector::kChangePasswordSet},
        {"clearButton", inspector::kChangePasswordClear},
        {"cancelButton", inspector::kChangePasswordCancel},
        {"escape", inspector::kChangePasswordCancel},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        SheetRun run;
        EXPECT_EQ(run.sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(run.sheet->parentWidget(), run.window.get());
        // Matching texts come first because Set is disabled without them, and a disabled button
        // ignores the click, leaving `result` empty.
        run.type(QStringLiteral("secret"), QStringLiteral("secret"));
        if (std::string(item.name) == "escape") {
            QTest::keyClick(run.sheet->passwordField(), Qt::Key_Escape);
        } else {
            auto* button = run.sheet->findChild<QPushButton*>(QString::fromLatin1(item.name));
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
        ASSERT_TRUE(run.result);
        EXPECT_EQ(*run.result, item.expected);
        EXPECT_FALSE(run.sheet->isVisible());
    }
}
