/*
 * Checks alerts from the request that describes them to the code that a pressed button gives back.
 * Alert gathers titles, keys, a check box and an accessory view into an AlertRequest, AlertDialog
 * turns a request into widgets, and a presenter puts it up. Where an Alert needs a reply without a
 * user, the shared AlertResponder records the question and takes an answer queued beforehand.
 * Tests of live widgets build an AlertDialog themselves or use RealDialogs to swap in the real
 * presenter for a while. Button codes count up from 1000 in the order the buttons were added.
 */
#include "platform/Alert.h"
#include "platform/AlertDialog.h"
#include "platform/DialogPanelPresenter.h"
#include "platform/ModalSessions.h"

#include "support/AlertResponder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using platform::Alert;
using platform::AlertButton;
using platform::AlertDialog;
using platform::AlertRequest;
using platform::AlertStyle;
using tavlo::test::AlertResponder;

namespace {

// Leaves each key as std::nullopt, which means the default key. That differs from an empty
// QKeySequence, which takes the key away.
AlertRequest requestWithButtons(const QStringList& titles)
{
    AlertRequest request;
    request.messageText = QStringLiteral("Save changes?");
    for (const QString& title : titles)
        request.buttons << AlertButton{title, std::nullopt};
    return request;
}

// Stands in for the application delegate, which answers help buttons.
class HelpDelegate : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE puts the method into the meta-object, where it can be found by name, so the
    // delegate can be a plain QObject without an interface class.
    Q_INVOKABLE bool alertShowHelp(const QString& helpAnchor)
    {
        anchors.append(helpAnchor);
        return true;
    }
    QStringList anchors;
};

// Puts the real dialogs in place for one test.
class RealDialogs {
public:
    RealDialogs() { platform::PanelPresenter::setCurrent(&m_presenter); }
    // Puts the test responder back so that later tests get queued answers again. The body runs
    // before m_presenter is destroyed, so the current presenter is replaced while it still exists.
    ~RealDialogs() { AlertResponder::shared().install(); }
    platform::DialogPanelPresenter& presenter() { return m_presenter; }

private:
    platform::DialogPanelPresenter m_presenter;
};

TEST(Alert, ButtonsAnswerTheirCodesInOrder)
{
    AlertResponder& responder = AlertResponder::shared();
    for (int code : {1000, 1001, 1002}) {
        SCOPED_TRACE(code);
        Alert alert;
        alert.setAlertStyle(AlertStyle::Critical);
        alert.setMessageText("Save changes?");
        alert.setInformativeText("Your changes will be lost.");
        EXPECT_EQ(alert.addButtonWithTitle("Save"), platform::AlertFirstButtonReturn);
        EXPECT_EQ(alert.addButtonWithTitle("Cancel"), platform::AlertSecondButtonReturn);
        EXPECT_EQ(alert.addButtonWithTitle("Don't Save"), platform::AlertThirdButtonReturn);
        // Queued before runModal, because the answer is taken while that call is running.
        responder.queueAlertAnswer(code);
        EXPECT_EQ(alert.runModal(), code);

        const AlertRequest& asked = responder.alerts().last().request;
        EXPECT_EQ(asked.style, AlertStyle::Critical);
        EXPECT_EQ(asked.messageText, "Save changes?");
        EXPECT_EQ(asked.informativeText, "Your changes will be lost.");
        EXPECT_EQ(asked.buttonTitles(), (QStringList{"Save", "Cancel", "Don't Save"}));
    }
    // The responder is shared between tests, so the count of 3, one for each pass, relies on its
    // record being empty when this test starts.
    EXPECT_EQ(responder.alerts().size(), 3);
}

TEST(Alert, WithoutButtonsThereIsOneOK)
{
    Alert alert;
    alert.setMessageText("Done");
    // The OK button appears in the request although none was added, so the presenter and a caller
    // that inspects the request see the same thing.
    EXPECT_EQ(alert.request().buttonTitles(), QStringList{"OK"});
    EXPECT_EQ(alert.request().style, AlertStyle::Warning);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    EXPECT_EQ(alert.runModal(), platform::AlertFirstButtonReturn);
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.buttonTitles(), QStringList{"OK"});
}

TEST(Alert, FactoryTakesButtonsInOrder)
{
    // An empty first title becomes OK, while an empty second title ends the list. "Delete", "",
    // "Later" therefore gives just "Delete": the third title is dropped although it is not empty.
    const struct {
        QString first, second, third;
        QStringList titles;
    } cases[] = {
        {"Save", "Cancel", "Don't Save", {"Save", "Cancel", "Don't Save"}},
        {"Delete", "Cancel", "", {"Delete", "Cancel"}},
        {"", "", "", {"OK"}},
        {"", "Cancel", "", {"OK", "Cancel"}},
        {"Delete", "", "Later", {"Delete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.join(',').toStdString());
        Alert alert = Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            "Title", c.first, c.second, c.third, "Details");
        EXPECT_EQ(alert.buttonTitles(), c.titles);
        EXPECT_EQ(alert.messageText(), "Title");
        EXPECT_EQ(alert.informativeText(), "Details");
    }
}

TEST(Alert, SuppressionStateComesBackFromTheAnswer)
{
    // An answer without a check box state keeps what the alert had, and an answer with one
    // replaces it. True with nullopt stays true, true with false becomes false.
    const struct {
        bool initial;
        std::optional<bool> answered;
        bool after;
    } cases[] = {
        {false, true, true},
        {false, std::nullopt, false},
        {true, std::nullopt, true},
        {true, false, false},
    };
    for (const auto& c : cases) {
        Alert alert;
        alert.setMessageText("Changing a Parent Figure");
        alert.addButtonWithTitle("Cancel");
        alert.addButtonWithTitle("Continue");
        alert.setShowsSuppressionButton(true);
        alert.setSuppressionButtonState(c.initial);
        AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, c.answered);
        EXPECT_EQ(alert.runModal(), platform::AlertSecondButtonReturn);
        EXPECT_EQ(alert.suppressionButtonState(), c.after);

        // The request holds the state from before the answer, so it is compared with initial and
        // not with after.
        const AlertRequest& asked = AlertResponder::shared().alerts().last().request;
        EXPECT_TRUE(asked.showsSuppressionButton);
        EXPECT_EQ(asked.suppressionButtonState, c.initial);
        EXPECT_EQ(asked.suppressionButtonTitle, "Do not show this message again");
    }
}

TEST(Alert, RunModalIsAModalSession)
{
    Alert alert;
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    alert.runModal();
    // The depth was recorded while the alert was being asked. The next check shows that the
    // session is closed again once runModal has returned.
    EXPECT_EQ(AlertResponder::shared().alerts().last().modalDepth, 1);
    EXPECT_FALSE(platform::ModalSessions::shared().isModal());
}

TEST(Alert, SheetCompletesOnALaterTurnAndOutlivesTheAlert)
{
    QWidget window;
    auto alert = std::make_unique<Alert>();
    alert->addButtonWithTitle("Replace");
    alert->addButtonWithTitle("Cancel");
    alert->setShowsSuppressionButton(true);
    QList<int> codes;
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, true);
    alert->beginSheetModalForWindow(&window, [&codes](int code) { codes << code; });
    EXPECT_TRUE(codes.isEmpty()) << "the caller goes on first";
    const AlertResponder::AskedAlert& asked = AlertResponder::shared().alerts().last();
    EXPECT_TRUE(asked.sheet);
    EXPECT_EQ(asked.sheetWindow, &window);
    EXPECT_EQ(asked.modalDepth, 0) << "a sheet is no modal session";

    // The alert is destroyed between asking and answering. The completion still has to arrive with
    // its code, so it must not depend on the alert being alive.
    alert.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(codes, QList<int>{platform::AlertSecondButtonReturn});

    // A sheet kept alive reads its suppression state in the completion.
    auto kept = std::make_shared<Alert>();
    kept->setShowsSuppressionButton(true);
    bool suppressed = false;
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, true);
    // The closure holds its own shared pointer, which keeps the alert alive after kept.reset().
    // The answered state has to be stored in the alert before the completion is called, or it
    // would read the old false.
    kept->beginSheetModalForWindow(&window, [kept, &suppressed](int) { suppressed = kept->suppressionButtonState(); });
    kept.reset();
    // Completes the waiting sheet directly, without a turn of the event loop.
    AlertResponder::shared().finishSheets();
    EXPECT_TRUE(suppressed);
}

TEST(Alert, AccessoryViewIsFilledInBeforeTheAnswer)
{
    // A QPointer becomes null when its widget is deleted, so it can report after the inner block
    // whether the alert took the view with it.
    QPointer<QLineEdit> field = new QLineEdit;
    {
        Alert alert;
        alert.setAccessoryView(field);
        // The callback gets the accessory view and plays the user typing into it before the button
        // is pressed.
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* view) {
            static_cast<QLineEdit*>(view)->setText("New Category");
        });
        alert.runModal();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), "New Category");
        EXPECT_EQ(AlertResponder::shared().alerts().last().request.accessoryView, field.data());
    }
    EXPECT_FALSE(field) << "the alert owned the parentless view";

    QWidget holder;
    QPointer<QLineEdit> owned = new QLineEdit(&holder);
    {
        // The inner block ends the alert's life while holder is still there, which separates the
        // alert's ownership from the parent's.
        Alert alert;
        alert.setAccessoryView(owned);
    }
    EXPECT_TRUE(owned) << "a view with a parent stays its parent's";
}

TEST(AlertKeys, DefaultsAndExplicitKeys)
{
    // The empty sequence none is an explicit choice of no key, while {} in explicitKeys below is
    // an unset optional that leaves the default in force.
    const QKeySequence ret(Qt::Key_Return), esc(Qt::Key_Escape), none, commandD(Qt::CTRL | Qt::Key_D);
    // By default the first button gets Return and the one titled Cancel gets Escape. An explicit
    // Escape moves the key, and the dismissal code follows it: on the third button it gives 1002
    // and Cancel is left without a key. With neither Escape nor Cancel, dismissal answers with the
    // last button, 1001 for two buttons.
    const struct {
        const char* name;
        QStringList titles;
        QList<std::optional<QKeySequence>> explicitKeys;
        QList<QKeySequence> keys;
        int cancelCode;
    } cases[] = {
        {"defaults", {"Save", "Cancel", "Don't Save"}, {}, {ret, esc, none}, 1001},
        {"Command-D on the destructive one", {"Save", "Cancel", "Don't Save"}, {{}, {}, commandD}, {ret, esc, commandD}, 1001},
        {"Escape moved to the third", {"Embed", "Cancel", "Insert"}, {{}, {}, esc}, {ret, none, esc}, 1002},
        {"Escape on a first Cancel", {"Cancel", "Remove"}, {esc}, {esc, none}, 1000},
        {"Return taken away", {"Delete", "Keep"}, {none}, {none, none}, 1001},
        {"no Cancel: dismissal is the last", {"Replace", "Keep Both"}, {}, {ret, none}, 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertRequest request = requestWithButtons(c.titles);
        // The list of explicit keys may be shorter than the list of buttons; the remaining buttons
        // keep their defaults.
        for (qsizetype i = 0; i < c.explicitKeys.size(); ++i)
            request.buttons[i].keyEquivalent = c.explicitKeys.at(i);
        EXPECT_EQ(request.effectiveKeyEquivalents(), c.keys);
        EXPECT_EQ(request.cancelCode(), c.cancelCode);
    }

    Alert alert;
    const int dontSave = alert.addButtonWithTitle("Don't Save");
    alert.setKeyEquivalentForButton(dontSave, commandD);
    // One button has been added, with code 1000, so 1005 names no button and the call changes
    // nothing. The result is a single key, and it is Command-D in place of the default Return.
    alert.setKeyEquivalentForButton(1005, esc);
    EXPECT_EQ(alert.request().effectiveKeyEquivalents(), QList<QKeySequence>{commandD});
}

TEST(AlertDialog, KeysPressTheirButtons)
{
    // A result of 0 means that no button was pressed and the dialog stays up, as for D without
    // Control. Enter on the keypad is a different Qt key from Return and has to press the first
    // button as well.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int result;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1000},
        {Qt::Key_Enter, Qt::KeypadModifier, 1000},
        {Qt::Key_Escape, Qt::NoModifier, 1001},
        {Qt::Key_D, Qt::ControlModifier, 1002},
        {Qt::Key_D, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        AlertRequest request = requestWithButtons({"Save", "Cancel", "Don't Save"});
        request.buttons[2].keyEquivalent = QKeySequence(Qt::CTRL | Qt::Key_D);
        AlertDialog dialog(request);
        // open returns at once, unlike exec, so the test can send keys to the visible dialog.
        dialog.open();
        QTest::keyClick(&dialog, c.key, c.modifiers);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.isVisible(), c.result == 0);
        if (c.result) {
            EXPECT_EQ(dialog.answer().code, c.result);
        }
    }
}

TEST(AlertDialog, MessagesFromOutsideShowAsTheyAreNotAsMarkup)
{
    AlertRequest request = requestWithButtons({"OK"});
    request.messageText = QStringLiteral("Cannot open “<img src=x>.tavlo”");
    request.informativeText = QStringLiteral("<a href=\"file:///etc\">here</a>");
    AlertDialog dialog(request);
    // Collects the texts that are really on screen, so that the format check cannot pass merely
    // because the labels are empty.
    QStringList shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) {
            // A QLabel starts with Qt::AutoText, which guesses whether its text is rich. The tags
            // in these messages would then be rendered and not shown.
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            shown << label->text();
        }
    EXPECT_TRUE(shown.contains(request.messageText));
    EXPECT_TRUE(shown.contains(request.informativeText));
}

TEST(AlertDialog, ButtonSymbolsShowAsShippedIconsNotAsEmojiGlyphs)
{
    const struct {
        QString title;
        QString shown;
        bool icon;
    } cases[] = {
        {QStringLiteral("\U0001F4C1 Move to Archive"), QStringLiteral("Move to Archive"), true},
        {QStringLiteral("\u26A0\uFE0F Delete to Trash"), QStringLiteral("Delete to Trash"), true},
        {QStringLiteral("\U0001F5D1\uFE0F Empty"), QStringLiteral("Empty"), true},
        {QStringLiteral("Cancel"), QStringLiteral("Cancel"), false},
        {QStringLiteral("\U0001F4C1"), QStringLiteral("\U0001F4C1"), false},
    };
    QStringList titles;
    for (const auto& c : cases)
        titles << c.title;
    AlertDialog dialog(requestWithButtons(titles));
    // The loop below uses the button index for cases as well, so differing sizes have to stop the
    // test here.
    ASSERT_EQ(dialog.buttons().size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < dialog.buttons().size(); ++i) {
        const QPushButton* button = dialog.buttons().at(i);
        SCOPED_TRACE(cases[i].shown.toStdString());
        EXPECT_EQ(button->text(), cases[i].shown);
        // Asks for a pixmap because a QIcon made from a missing file need not be null itself; a
        // pixmap shows that an image was loaded.
        EXPECT_EQ(!button->icon().pixmap(16, 16).isNull(), cases[i].icon);
    }
}

TEST(AlertDialog, WithoutEscapeButtonItCannotBeDismissed)
{
    // "Replace" gets Return and "Keep Both" gets no key, so no button holds Escape. Both the key
    // and close() have to be ignored.
    AlertDialog dialog(requestWithButtons({"Replace", "Keep Both"}));
    dialog.open();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());

    AlertDialog cancellable(requestWithButtons({"Replace", "Cancel"}));
    cancellable.open();
    // With a Cancel button, closing the window counts as pressing it, so the result is 1001 and
    // not the plain 0 of a rejected dialog.
    cancellable.close();
    EXPECT_FALSE(cancellable.isVisible());
    EXPECT_EQ(cancellable.result(), 1001);
}

TEST(AlertDialog, ShowsTheRequestAndAnswersClicks)
{
    AlertRequest request = requestWithButtons({"Save", "Cancel", "Don't Save"});
    request.informativeText = "Details";
    request.showsSuppressionButton = true;
    request.suppressionButtonTitle = "Don't ask again";
    AlertDialog dialog(request);
    ASSERT_EQ(dialog.buttons().size(), 3);
    EXPECT_EQ(dialog.buttons().at(2)->text(), "Don't Save");
    ASSERT_NE(dialog.suppressionButton(), nullptr);
    EXPECT_EQ(dialog.suppressionButton()->text(), "Don't ask again");

    dialog.open();
    // Ticked before the button is clicked, because the button ends the dialog and the answer
    // carries the state of the box.
    dialog.suppressionButton()->click();
    dialog.buttons().at(2)->click();
    EXPECT_EQ(dialog.result(), 1002);
    EXPECT_EQ(dialog.answer().code, 1002);
    EXPECT_TRUE(dialog.answer().suppressionButtonState);

    // A request with no buttons at all still gets its OK in the dialog, and without
    // showsSuppressionButton there is no check box to return.
    AlertDialog plain(AlertRequest{});
    EXPECT_EQ(plain.buttons().size(), 1);
    EXPECT_EQ(plain.buttons().first()->text(), "OK");
    EXPECT_EQ(plain.suppressionButton(), nullptr);
}

TEST(AlertDialog, HelpButtonAsksTheDelegateAndLeavesTheAlertUp)
{
    auto delegate = std::make_unique<HelpDelegate>();
    Alert alert = Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText("Lists", "On", "Off",
                                                                                               "Cancel", "");
    alert.setShowsHelp(true);
    alert.setHelpAnchor("markdown/#lists");
    alert.setDelegate(delegate.get());
    // The request carries the delegate and the anchor along, so the dialog can ask for help
    // without the Alert.
    AlertDialog dialog(alert.request());
    ASSERT_NE(dialog.helpButton(), nullptr);
    dialog.open();
    dialog.helpButton()->click();
    EXPECT_EQ(delegate->anchors, QStringList{"markdown/#lists"});
    EXPECT_TRUE(dialog.isVisible());

    // A delegate gone before the click is asked nothing.
    AlertDialog orphan(alert.request());
    // The order matters: orphan is built while the delegate exists and clicked after it is gone.
    // Nothing is compared afterwards; the click just has to get by without the delegate.
    delegate.reset();
    orphan.helpButton()->click();

    EXPECT_EQ(AlertDialog(requestWithButtons({"OK"})).helpButton(), nullptr);
}

TEST(AlertDialog, AccessoryViewGoesBackToItsParent)
{
    QWidget holder;
    auto* field = new QLineEdit(&holder);
    AlertRequest request = requestWithButtons({"OK"});
    request.accessoryView = field;
    {
        AlertDialog dialog(request);
        // The dialog takes the field in while it lives. It has to hand it back before it is
        // destroyed, because Qt deletes a widget's children along with it and holder would lose
        // its field.
        EXPECT_TRUE(dialog.isAncestorOf(field));
    }
    EXPECT_EQ(field->parentWidget(), &holder);
}

TEST(AlertDialog, DefaultPresenterShowsSheetsOnTheWindow)
{
    // Declared first and so destroyed last: the test responder returns after the alert and the
    // window are gone.
    RealDialogs real;
    QWidget window;
    window.show();
    QList<int> codes;
    Alert alert;
    alert.addButtonWithTitle("Delete");
    alert.addButtonWithTitle("Cancel");
    alert.beginSheetModalForWindow(&window, [&codes](int code) { codes << code; });

    // The sheet is a child of the window and already visible when beginSheetModalForWindow
    // returns, so no events have to be processed to find it.
    QPointer<AlertDialog> dialog = window.findChild<AlertDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The code is there as soon as the key has been handled, without a further turn of the event
    // loop.
    EXPECT_EQ(codes, QList<int>{platform::AlertSecondButtonReturn});
    // The dialog is deleted later, through a posted event. Sending that event by hand lets the
    // QPointer show that the sheet does not stay behind as a child of the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
}

TEST(AlertDialog, DefaultPresenterRunsModalDialogs)
{
    RealDialogs real;
    bool modalWhileShown = false;
    // Set up before runModal, which blocks in an event loop of its own; the timer fires inside
    // that loop and acts as the user.
    QTimer::singleShot(0, [&modalWhileShown] {
        modalWhileShown = platform::ModalSessions::shared().isModal();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<AlertDialog*>(widget); dialog && dialog->isVisible()) {
                dialog->buttons().at(1)->click();
                return;
            }
            // Closes any other visible dialog, so that runModal can return and the test fails with
            // a message where it would otherwise hang.
            if (auto* other = qobject_cast<QDialog*>(widget); other && other->isVisible())
                other->done(0);
        }
        ADD_FAILURE() << "no alert dialog was up";
    });
    Alert alert;
    alert.addButtonWithTitle("Save");
    alert.addButtonWithTitle("Cancel");
    EXPECT_EQ(alert.runModal(), platform::AlertSecondButtonReturn);
    EXPECT_TRUE(modalWhileShown);
}

TEST(AlertDialog, ADisabledButtonTakesNeitherClicksNorItsKeyUntilEnabledAgain)
{
    RealDialogs real;
    Alert alert;
    const int spread = alert.addButtonWithTitle("Spread");
    alert.addButtonWithTitle("Cancel");
    // Parentless, so the alert owns it. It also serves as the way to the dialog: once that is up,
    // field->window() is the dialog.
    auto* field = new QLineEdit;
    alert.setAccessoryView(field);
    alert.setButtonEnabled(spread, false);
    EXPECT_FALSE(alert.isButtonEnabled(spread));
    // A code that belongs to no button reads as disabled.
    EXPECT_FALSE(alert.isButtonEnabled(1005));
    QList<int> clicked;
    // Capturing by reference works because the timer fires inside runModal, while the locals of
    // the test still exist.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<AlertDialog*>(field->window());
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->buttons().at(0)->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Return);
        dialog->buttons().at(0)->click();
        // Still 0 after both Return and a click. The value is stored and compared after runModal
        // has returned.
        clicked << dialog->result();
        // Enabled while it is up, from the accessory view's side.
        alert.setButtonEnabled(spread, true);
        EXPECT_TRUE(dialog->buttons().at(0)->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // The second Return, sent after the button was enabled, is what ends the dialog with this
    // code.
    EXPECT_EQ(alert.runModal(), spread);
    EXPECT_EQ(clicked, QList<int>{0}) << "neither the click nor Return ended it while disabled";
}

TEST(AlertResponder, UnansweredOrImpossibleAnswersFailTheTest)
{
    AlertResponder& responder = AlertResponder::shared();
    Alert alert;
    alert.addButtonWithTitle("Save");
    alert.addButtonWithTitle("Cancel");
    int code = 0;
    // EXPECT_NONFATAL_FAILURE catches the failure the responder reports and looks for the given
    // text in it. The responder still answers with a button, so that runModal returns and the
    // caller goes on.
    EXPECT_NONFATAL_FAILURE(code = alert.runModal(), "No answer queued for the alert");
    EXPECT_EQ(code, platform::AlertSecondButtonReturn) << "the last button";

    // Code 1002 would be a third button, but the alert has two, so the answer falls back to the
    // last one, 1001.
    responder.queueAlertAnswer(platform::AlertThirdButtonReturn);
    EXPECT_NONFATAL_FAILURE(code = alert.runModal(), "Answer 1002 queued");
    EXPECT_EQ(code, platform::AlertSecondButtonReturn);

    // The button exists, so its code stands. Just the check box state is refused, and the alert
    // keeps its false.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, true);
    EXPECT_NONFATAL_FAILURE(code = alert.runModal(), "which has no check box");
    EXPECT_EQ(code, platform::AlertFirstButtonReturn);
    EXPECT_FALSE(alert.suppressionButtonState());

    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget*) {});
    EXPECT_NONFATAL_FAILURE(alert.runModal(), "which has no accessory view");
    // Answers that were refused have been taken from the queue too, so none is left to reach a
    // later alert.
    EXPECT_EQ(responder.pendingAlertAnswers(), 0);
}

TEST(AlertDialog, ADisabledFirstButtonFollowsItsAccessoryAndIgnoresReturn)
{
    Alert alert;
    alert.addButtonWithTitle("Save");
    alert.addButtonWithTitle("Cancel");
    // The field sits one level inside the accessory view, so the lookup has to climb from the
    // given widget to the view the alert holds.
    auto* box = new QWidget;
    auto* field = new QLineEdit(box);
    alert.setAccessoryView(box);
    alert.setFirstButtonEnabled(false);
    EXPECT_FALSE(alert.isFirstButtonEnabled());
    EXPECT_EQ(platform::firstButtonEnabledOfAlertHoldingWidget(field), false) << "found from inside the accessory";
    QLineEdit outside;
    EXPECT_FALSE(platform::setFirstButtonEnabledOfAlertHoldingWidget(&outside, true)) << "no alert holds it";

    AlertDialog dialog(alert.request());
    dialog.open();
    QPushButton* save = dialog.buttons().first();
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Return cannot press a disabled button";
    // Goes through the field alone, as code inside an accessory would, and has to update both the
    // stored state of the alert and the open dialog.
    ASSERT_TRUE(platform::setFirstButtonEnabledOfAlertHoldingWidget(field, true));
    EXPECT_TRUE(save->isEnabled()) << "the dialog follows at once";
    EXPECT_TRUE(alert.isFirstButtonEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), platform::AlertFirstButtonReturn);
    // Takes the view out of the dialog while both objects exist. The dialog is declared after the
    // alert and is therefore destroyed first.
    dialog.releaseAccessory();
}

TEST(AlertResponder, ADisabledFirstButtonCannotBeTheAnswer)
{
    Alert alert;
    alert.addButtonWithTitle("Save");
    alert.addButtonWithTitle("Cancel");
    auto* field = new QLineEdit;
    alert.setAccessoryView(field);
    alert.setFirstButtonEnabled(false);
    // The first button exists but is disabled, so the responder reports a failure and falls back
    // to the last button, 1001.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    int code = 0;
    EXPECT_NONFATAL_FAILURE(code = alert.runModal(), "is disabled");
    EXPECT_EQ(code, platform::AlertSecondButtonReturn);
    // What the user types first decides.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        // Runs before the responder checks whether the button is enabled, so the same answer that
        // failed above is now accepted.
        platform::setFirstButtonEnabledOfAlertHoldingWidget(accessory, true);
    });
    EXPECT_EQ(alert.runModal(), platform::AlertFirstButtonReturn);
}

} // namespace

#include "AlertTest.moc"
