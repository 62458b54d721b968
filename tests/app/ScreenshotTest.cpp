#include "app/LaunchWindow.h"
#include "app/Screenshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QSet>

TEST(LaunchWindow, CarriesTheMainMenuAndWritesAScreenshot)
{
    app::LaunchWindow window;
    window.show();
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << QString(action->text()).remove(QLatin1Char('&'));
    EXPECT_TRUE(titles.contains(QStringLiteral("File")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Help")));

    // Into the test's own temporary folder; the folder is made as needed.
    const QString path = QDir::tempPath() + QStringLiteral("/shots/first.png");
    EXPECT_TRUE(app::writeScreenshot(window, path).isEmpty());
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
    // What the file holds is what the window shows: its menu bar and its
    // contents, not a blank picture.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), shown);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the window's text and controls are in the picture";
}
