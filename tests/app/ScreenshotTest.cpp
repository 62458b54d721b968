#include "app/LaunchWindow.h"
#include "app/Screenshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMenuBar>

TEST(LaunchWindow, CarriesTheMainMenuAndWritesAScreenshot)
{
    app::LaunchWindow window;
    window.show();
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << QString(action->text()).remove(QLatin1Char('&'));
    EXPECT_TRUE(titles.contains(QStringLiteral("File")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Help")));

    const QString path = QDir::tempPath() + QStringLiteral("/shots/first.png");
    EXPECT_TRUE(app::writeScreenshot(window, path).isEmpty());
    const QImage image(path);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
}
