/*
 * Checks that filling the custom variable menu drops the old rows, leaves out a variable without a
 * name, sorts by name and gives each row its own name as the object to insert. The action is sent
 * by its selector name to the controller of an open window, and the rows are then read back from
 * the menu.
 */
#include "project/ProjectController.h"

#include "ProjectWindowTestSupport.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "project/ProjectDocument.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QMenu>

using window_test::ProjectWindowFixture;

namespace {

class CustomVariableMenuTest : public ProjectWindowFixture {
protected:
    window_test::StepLog log = std::make_shared<std::vector<project::ProjectWindowStep>>();
};

} // namespace

TEST_F(CustomVariableMenuTest, TheMenuListsTheProjectsVariablesByNameEachInsertingItself)
{
    project::ProjectDocument* document = openDocument();
    window_test::RecordingController* controller = openWindow(document, log);
    ASSERT_TRUE(controller && document->project());
    tavlocore::TXCustomVariableManager* variables = document->project()->customVariableManager();
    ASSERT_TRUE(variables);
    // Zone goes in before Client, so the expected order can come only from sorting and not from
    // insertion.
    variables->addCustomVariable(tavlocore::TXCustomVariable::customVariableWithNameValue(QStringLiteral("Zone"),
                                                                                          QStringLiteral("B")));
    variables->addCustomVariable(tavlocore::TXCustomVariable::customVariableWithNameValue(QStringLiteral("Client"),
                                                                                          QStringLiteral("A")));
    // A variable still being named has nothing to insert.
    variables->addCustomVariable(tavlocore::TXCustomVariable::customVariableWithNameValue(QString(), QString()));

    QMenu menu;
    // A plain QAction; if it survived the filling, the cast to MenuItem below would give null and
    // fail the test.
    menu.addAction(QStringLiteral("Stale"));
    ASSERT_TRUE(platform::sendAction(QStringLiteral("fillInsertCustomVariableMenu:"), controller, &menu));
    QStringList rows;
    for (QAction* entry : menu.actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(entry);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->action(), QStringLiteral("insertCustomVariable:"));
        EXPECT_EQ(item->target(), nullptr) << "the canvas or the delegate answers along the chain";
        // Title and represented object are joined, so the second variable has to read "Zone=Zone"
        // and its value "B" must not turn up.
        rows.append(item->title() + QLatin1Char('=') + item->representedObject().toString());
    }
    EXPECT_EQ(rows, QStringList({QStringLiteral("Client=Client"), QStringLiteral("Zone=Zone")}));
}
