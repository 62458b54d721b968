/*
 * Runs the three alert functions against a responder that answers in place of a user. An answer
 * code is queued first, the function is run and must return that code, and the last recorded
 * request then shows what was asked. The responder is shared, so each queued answer has to be used
 * up by exactly one alert, or later checks would receive the wrong code.
 */
#include "hvcore/Alerts.h"

#include "support/AlertResponder.h"

#include <gtest/gtest.h>

using tavlo::test::AlertResponder;

namespace {

using AlertFunction = int (*)(const QString&, const QString&, const QString&, const QString&, const QString&);

TEST(HVAlerts, EachFunctionShowsItsStyleAndAnswersTheButton)
{
    const struct {
        const char* name;
        AlertFunction run;
        platform::AlertStyle style;
    } functions[] = {
        {"critical", hvcore::HVRunCriticalAlert, platform::AlertStyle::Critical},
        {"warning", hvcore::HVRunWarningAlert, platform::AlertStyle::Warning},
        {"informational", hvcore::HVRunInformationalAlert, platform::AlertStyle::Informational},
    };
    AlertResponder& responder = AlertResponder::shared();
    for (const auto& f : functions) {
        // The codes follow the button order: 1000 for the first, 1001 for the second and 1002 for
        // the third.
        for (int code : {1000, 1001, 1002}) {
            SCOPED_TRACE(testing::Message() << f.name << ' ' << code);
            responder.queueAlertAnswer(code);
            EXPECT_EQ(f.run("Remove Folder", "Remove it from the scope?", "Cancel", "Remove", "Keep"), code);
            const platform::AlertRequest& asked = responder.alerts().last().request;
            EXPECT_EQ(asked.style, f.style);
            EXPECT_EQ(asked.messageText, "Remove Folder");
            EXPECT_EQ(asked.informativeText, "Remove it from the scope?");
            EXPECT_EQ(asked.buttonTitles(), (QStringList{"Cancel", "Remove", "Keep"}));
            EXPECT_EQ(responder.alerts().last().modalDepth, 1);
        }
    }
}

TEST(HVAlerts, ButtonTitlesDecideTheButtons)
{
    const struct {
        QString first, second, third;
        QStringList titles;
    } cases[] = {
        {"", "", "", {"OK"}},
        {"Quit", "", "", {"Quit"}},
        {"Quit", "Cancel", "", {"Quit", "Cancel"}},
        {"", "Cancel", "", {"OK", "Cancel"}},
    };
    // An empty first title becomes "OK", while empty second and third titles add no button.
    AlertResponder& responder = AlertResponder::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.join(',').toStdString());
        // Answers with the last button shown: for "Quit" and "Cancel" that is 1000 + 2 - 1 = 1001.
        responder.queueAlertAnswer(1000 + int(c.titles.size()) - 1);
        EXPECT_EQ(hvcore::HVRunWarningAlert("Title", "Message", c.first, c.second, c.third),
                  1000 + int(c.titles.size()) - 1);
        EXPECT_EQ(responder.alerts().last().request.buttonTitles(), c.titles);
    }
    responder.queueAlertAnswer(1000);
    // Called by name and not through a function pointer, since a pointer of type AlertFunction
    // needs all five arguments. Titles left out must act like empty ones.
    EXPECT_EQ(hvcore::HVRunInformationalAlert("Done", "All set."), 1000);
    EXPECT_EQ(responder.alerts().last().request.buttonTitles(), QStringList{"OK"});
}

} // namespace
