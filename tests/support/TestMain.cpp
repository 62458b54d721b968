// Every test process runs with its own temporary HOME and XDG folders, so no
// test reads or writes a real user's files, and on Qt's offscreen platform.
#include "platform/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tavlo::test::TestEnvironment environment;
    // As the program does: the web engine shares the GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavlo"));
    QApplication::setOrganizationName(QString());
    environment.installApplicationHooks();
    const int result = RUN_ALL_TESTS();
    // Written while the test's folder still stands: at exit the defaults
    // would make it again.
    platform::UserDefaults::standardUserDefaults().synchronize();
    return result;
}
