#include "app/LaunchWindow.h"

#include "app/MainMenu.h"

#include <QLabel>
#include <QMenuBar>

namespace app {

LaunchWindow::LaunchWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tavlo"));
    buildMainMenu(*menuBar());
    auto* placeholder = new QLabel(tr("No project is open."), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    resize(900, 600);
}

} // namespace app
