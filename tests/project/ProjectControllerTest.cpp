#include "project/ProjectController.h"

#include "platform/ActionDispatch.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QMenu>

TEST(ProjectController, FullScreenIsRememberedForTheNextOpening)
{
    project::ProjectController controller;
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    controller.windowDidEnterFullScreen();
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("Full Screen")));
    controller.windowDidExitFullScreen();
    EXPECT_FALSE(defaults.objectForKey(QStringLiteral("Full Screen")).isValid());
}

TEST(ProjectController, MenuFillersRebuildTheSubmenuTheyAreSent)
{
    project::ProjectController controller;
    QMenu submenu;
    submenu.addAction(QStringLiteral("Stale"));
    for (const char* action : {"fillFileShareMenu:", "fillInsertBundledStencilsMenu:", "fillInsertPersonalStencilsMenu:",
                               "fillInsertMastersStencilsMenu:"}) {
        SCOPED_TRACE(action);
        submenu.addAction(QStringLiteral("Stale"));
        EXPECT_TRUE(platform::sendAction(QString::fromLatin1(action), &controller, &submenu));
        EXPECT_TRUE(submenu.actions().isEmpty());
    }
    EXPECT_TRUE(platform::respondsToAction(&controller, QStringLiteral("deleteAllIdeaSpacePreviews:")));
}
