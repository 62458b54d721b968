// Every test process runs with its own temporary HOME and XDG folders, so no
// test reads or writes a real user's files, and on Qt's offscreen platform.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tavlo::test::TestEnvironment environment;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavlo"));
    QApplication::setOrganizationName(QString());
    environment.installApplicationHooks();
    return RUN_ALL_TESTS();
}
