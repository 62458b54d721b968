// Protecting a project from its settings: Window › Project Settings…, the
// "Advanced" tab, the change-password sheet typed into twice,
// the files sealed again, and the password asked when the project opens
// again; turning protection off asks for the current password first.
#include "JourneyFixture.h"

#include "inspector/ChangePasswordController.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"
#include "controls/Popover.h"
#include "controls/SegmentedControl.h"
#include "inspector/ProjectPasswordSettings.h"
#include "inspector/ProjectPopoverController.h"
#include "platform/PanelPresenter.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Drives password protection through simulated clicks and keys in one long run: switch it on, ask
// to change it, close, reopen, switch it off. sectionOn() walks from the menu to the password
// controls, and typing() makes callbacks that fill in the password prompts. Answers must be queued
// in the shared alert responder before the click or the opening that raises the alerts, because
// they are used up while that call runs. Each stage starts from the state the one before it left,
// so their order matters.
const QString kPassword = QStringLiteral("river stone 7");

class ProjectPasswordJourneyTest : public JourneyFixture {
protected:
    // If an assertion fails here, GoogleTest skips the test body but still calls TearDown.
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Applies to new packages, so it must come before makeProjectPackage(). The setting lives
        // outside the fixture and would reach later tests if TearDown did not set it back to 0, 0.
        tavlocore::testhooks::setKeyDerivationLimitsForNewPackages(1, 8192);
        // The test expects no project to be left after closing a single window, so launching must
        // not add an untitled one.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
        inspector::registerFrameworkInspectorClasses();
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        tavlocore::testhooks::setKeyDerivationLimitsForNewPackages(0, 0);
        JourneyFixture::TearDown();
    }

    // Window › Project Settings…, then the "Advanced" segment: the password
    // controls of the bar's own project settings popover.
    inspector::ProjectPasswordSettings* sectionOn(project::ProjectController* controller)
    {
        // Any step that cannot be completed gives null rather than an assertion, since
        // GoogleTest's ASSERT macros need a function returning void; callers assert on the result.
        auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
        if (!bar)
            return nullptr;
        activate(controller->window());
        controls::Popover* shown = bar->activePopover();
        // A popover already on screen is reused. Otherwise the menu command opens one, and the
        // pointer has to be read again because the first was null or belonged to a hidden popover.
        if (!shown || !shown->isShown()) {
            if (!choose(QStringLiteral("showProjectSettings:")))
                return nullptr;
            settle();
            shown = bar->activePopover();
        }
        auto* settings = shown ? qobject_cast<inspector::ProjectPopoverController*>(
                                     shown->property("inspectorPopoverController").value<QObject*>())
                               : nullptr;
        if (!settings)
            return nullptr;
        controls::SegmentedControl* segments = settings->mainTabSegments();
        const QPoint centre = segments->rectForSegment(5).center();
        // The click goes to the child widget under the segment's centre, so the point is converted
        // to that child's coordinates: with the child at x = 400 and the centre at x = 440, it is
        // clicked at x = 40.
        QWidget* segment = segments->childAt(centre);
        if (!segment)
            return nullptr;
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->mapFrom(segments, centre));
        settle();
        inspector::ProjectPasswordSettings* section = settings->passwordSettings();
        // A section that exists but is not visible counts as not reached, so callers never click
        // hidden controls.
        return section && section->passwordCheckbox()->isVisible() ? section : nullptr;
    }

    static void click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }

    // Keys go in at the cursor and nothing is cleared first, so text already in the field would
    // stay.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // The text is captured by value because the callback runs later, when the caller's temporary
    // string is gone. The accessory may be the line edit itself or a container holding one named
    // "Required".
    static test::AlertResponder::AccessoryInput typing(const QString& text)
    {
        return [text](QWidget* accessory) {
            auto* field = qobject_cast<QLineEdit*>(accessory);
            if (!field)
                field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
            ASSERT_TRUE(field);
            QTest::keyClicks(field, text);
        };
    }

    // Removed with its files when the fixture object is destroyed, which happens after TearDown.
    QTemporaryDir folder;
};

TEST_F(ProjectPasswordJourneyTest, ProtectCloseAndReopenWithThePassword)
{
    const QString location = folder.filePath(QStringLiteral("Guarded.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    inspector::ProjectPasswordSettings* section = sectionOn(controller);
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->passwordCheckbox()->isEnabled());
    EXPECT_FALSE(section->passwordCheckbox()->isChecked());
    EXPECT_FALSE(section->changePasswordButton()->isEnabled()) << "nothing to change yet";

    // Turning it on asks for no password (there is none) and shows the sheet.
    click(section->passwordCheckbox());
    inspector::ChangePasswordController* sheet = section->changePasswordController();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), controller->window());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());

    typeInto(sheet->passwordField(), kPassword);
    EXPECT_FALSE(sheet->setButton()->isEnabled()) << "not confirmed yet";
    // The confirmation is 14 characters against 13 in the first field; the Backspace below removes
    // the blank, the two match, and the button becomes enabled.
    typeInto(sheet->confirmPasswordField(), kPassword + QLatin1Char(' '));
    EXPECT_FALSE(sheet->setButton()->isEnabled()) << "a trailing blank is another password";
    QTest::keyClick(sheet->confirmPasswordField(), Qt::Key_Backspace);
    ASSERT_TRUE(sheet->setButton()->isEnabled());
    click(sheet->setButton());
    drain();

    const auto project = controller->project();
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->isPasswordProtected());
    EXPECT_TRUE(project->userPassesPasswordCheck(kPassword));
    EXPECT_TRUE(section->passwordCheckbox()->isChecked());
    EXPECT_TRUE(section->changePasswordButton()->isEnabled());
    // Looks the package up by path, so this tests the file itself and not the open project's
    // state.
    EXPECT_TRUE(tavlocore::TXProject::projectRequiresPasswordAtPath(location)) << "sealed on disk at once";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "nothing went wrong";

    // Changing it needs the current password: a wrong one, then the right one.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    typing(QStringLiteral("wrong")));
    // The answers are used in order: the wrong password is submitted, the refusal is answered with
    // a retry, and the prompt returns for the right one. No alert came up before this point, so
    // exactly three are expected.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn); // Try Again
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    section = sectionOn(controller);
    ASSERT_TRUE(section) << "the sheet closed the bar popover; the menu shows it again";
    click(section->changePasswordButton());
    const auto alerts = test::AlertResponder::shared().alerts();
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts.at(0).request.messageText, QStringLiteral("Project Password"));
    EXPECT_EQ(alerts.at(1).request.messageText, QStringLiteral("Incorrect Password"));
    EXPECT_EQ(alerts.at(2).request.messageText, QStringLiteral("Project Password"));
    sheet = section->changePasswordController();
    ASSERT_TRUE(sheet) << "the right password opens the sheet";
    click(sheet->cancelButton());
    drain();
    EXPECT_TRUE(project->userPassesPasswordCheck(kPassword)) << "cancelled: the password stays";

    activate(controller->window());
    // Dropped before the window closes, so that the old pointer cannot be used before the reopened
    // project replaces it.
    controller = nullptr;
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    settle();
    ASSERT_TRUE(projects().isEmpty());

    // Reopening asks; a wrong password is refused, the right one opens it.
    test::AlertResponder::shared().reset();
    // The list was just emptied, so indexes 0 to 2 below belong to the reopening. This wrong
    // password is the right one without its last two characters, so a check that accepted a mere
    // beginning would be caught.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    typing(QStringLiteral("river stone")));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn); // Try Again
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    const auto asked = test::AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(0).request.messageText, QStringLiteral("Project Password"));
    EXPECT_EQ(asked.at(1).request.messageText, QStringLiteral("Incorrect Password"));
    ASSERT_TRUE(controller->project());
    EXPECT_TRUE(controller->project()->isPasswordProtected());

    // Turning protection off asks for the password, then seals nothing.
    section = sectionOn(controller);
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->passwordCheckbox()->isChecked());
    // The second button means Cancel on the password prompt but Try Again on the refusal, though
    // the constant is the same. The click alone would untick the box, so finding it ticked shows
    // that cancelling restored it.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn); // Cancel
    click(section->passwordCheckbox());
    EXPECT_TRUE(section->passwordCheckbox()->isChecked()) << "cancelled: still protected";
    EXPECT_TRUE(controller->project()->isPasswordProtected());
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, typing(kPassword));
    click(section->passwordCheckbox());
    EXPECT_FALSE(section->passwordCheckbox()->isChecked());
    EXPECT_FALSE(controller->project()->isPasswordProtected());
    // Read from the package on disk, to show that the protection is gone from the file as well as
    // from the open project.
    EXPECT_FALSE(tavlocore::TXProject::projectRequiresPasswordAtPath(location));
}

} // namespace
} // namespace tavlo::journeys
