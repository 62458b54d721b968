#pragma once

class QMenuBar;

namespace app {

// The standard top-level menus of the main menu.
void buildMainMenu(QMenuBar& menuBar);

} // namespace app
