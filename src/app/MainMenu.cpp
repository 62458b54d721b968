#include "app/MainMenu.h"

#include <QCoreApplication>
#include <QMenuBar>

namespace app {

void buildMainMenu(QMenuBar& menuBar)
{
    static const char* const titles[] = {"Tavlo", "File", "Edit", "Insert", "Format", "Arrange",
                                         "View", "Go", "Window", "Help"};
    for (const char* title : titles)
        menuBar.addMenu(QCoreApplication::translate("MainMenu", title));
}

} // namespace app
