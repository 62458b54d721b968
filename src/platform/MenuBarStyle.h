#pragma once

class QMenuBar;

namespace platform {

// Alt is the Option key of the commands: pressed and let go alone it leaves
// the keys where they are instead of handing them to the menu bar.
void keepAltForCommands(QMenuBar& menuBar);

} // namespace platform
