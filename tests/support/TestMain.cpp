// Every test process runs with its own temporary HOME and XDG folders, so no
// test reads or writes a real user's files, and on Qt's offscreen platform.
#include "platform/ApplicationEnd.h"
#include "platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tavlo::test::TestEnvironment environment;
    // As the application sets it, for the web engine.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavlo"));
    QApplication::setOrganizationName(QString());
    environment.installApplicationHooks();
    const int result = RUN_ALL_TESTS();
    platform::windDownApplication();
    // Written while the test's folder still stands: at exit the defaults
    // would make it again.
    platform::UserDefaults::standardUserDefaults().synchronize();
    return result;
}
