/*
 * Runs the license agreement window for real: each test points the application at a resources
 * folder, prepares an answer that acts once the window is up, then calls userAgreesToEULA and
 * checks what comes back. The answer has to exist before that call, because the window is ended
 * from inside the answer. What the window showed is copied out while it is still up and compared
 * afterwards.
 */
#include "ModalWindowAnswer.h"

#include "app/ApplicationResources.h"
#include "app/DisplayEULAController.h"
#include "app/HTMLPageView.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using app::DisplayEULAController;
using AgreementAnswer = tavlo::test::ModalWindowAnswer<DisplayEULAController>;

// The three flags start out as the opposite of what the first test expects, so an answer that
// never ran fails the test instead of passing it.
struct Shown {
    QString text;
    bool readOnly = false;
    bool longerThanTheView = false;
    bool hasCloseButton = true;
};

// Answers the agreement window with a click on the button, noting what it shows.
bool agreementAnswered(const char* button, Shown& shown)
{
    AgreementAnswer answer([&shown, button](DisplayEULAController& window) {
        app::HTMLPageView* view = window.agreementWebview();
        shown.text = view->toPlainText();
        shown.readOnly = view->isReadOnly();
        shown.hasCloseButton = window.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        // The text is laid out at the visible width first; the height then counts wrapped lines
        // and can be compared with the viewport's height.
        view->document()->setTextWidth(view->viewport()->width());
        shown.longerThanTheView = view->document()->size().height() > view->viewport()->height();
        QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    });
    const bool agreed = DisplayEULAController::userAgreesToEULA();
    // Exactly one window must have been answered.
    EXPECT_EQ(answer.answered(), 1);
    return agreed;
}

TEST(DisplayEULA, TheWindowShowsTheShippedAgreementToScrollThrough)
{
    app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
    Shown shown;
    EXPECT_TRUE(agreementAnswered("agreeButton", shown));
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Tavlo License Agreement"))) << shown.text.toStdString();
    for (const char* part : {"Your work is yours", "No warranty", "Limitation of liability"})
        EXPECT_TRUE(shown.text.contains(QString::fromLatin1(part))) << part;
    EXPECT_FALSE(shown.text.contains(u'<')) << "shown as text, not as markup";
    EXPECT_TRUE(shown.readOnly);
    EXPECT_TRUE(shown.longerThanTheView) << "the whole agreement is there to scroll through";
    EXPECT_FALSE(shown.hasCloseButton);

    // The same window must report a refusal too, so the result follows the button clicked.
    EXPECT_FALSE(agreementAnswered("disagreeButton", shown));
    app::setApplicationResourcesFolder(QString());
}

TEST(DisplayEULA, OnlyItsTwoButtonsEndTheWindow)
{
    app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
    QStringList stillUp;
    AgreementAnswer answer([&stillUp](DisplayEULAController& window) {
        const struct {
            const char* name;
            std::function<void()> attempt;
        } attempts[] = {
            {"Escape", [&] { QTest::keyClick(&window, Qt::Key_Escape); }},
            {"close", [&] { window.close(); }},
            {"close event", [&] {
                 QCloseEvent event;
                 QApplication::sendEvent(&window, &event);
             }},
            {"Escape in the text", [&] { QTest::keyClick(window.agreementWebview(), Qt::Key_Escape); }},
        };
        for (const auto& attempt : attempts) {
            attempt.attempt();
            // Queued events run before the check, so a close that was only posted also counts.
            QApplication::processEvents();
            // An attempt is noted only if the window survived it; the expected list therefore
            // names all four attempts in order.
            if (window.isVisible())
                stillUp << QString::fromLatin1(attempt.name);
        }
        // Ends the window at last, which lets userAgreesToEULA return true.
        QTest::mouseClick(window.agreeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(DisplayEULAController::userAgreesToEULA());
    EXPECT_EQ(stillUp, (QStringList{"Escape", "close", "close event", "Escape in the text"}));
    app::setApplicationResourcesFolder(QString());
}

TEST(DisplayEULA, WithoutTheAgreementFileTheWindowStillAsks)
{
    // No agreement can be read from this folder: the window comes up with empty text and its
    // button still answers.
    app::setApplicationResourcesFolder(QDir::tempPath() + QStringLiteral("/no-resources"));
    Shown shown;
    EXPECT_FALSE(agreementAnswered("disagreeButton", shown));
    EXPECT_TRUE(shown.text.isEmpty());
    app::setApplicationResourcesFolder(QString());
}

} // namespace
