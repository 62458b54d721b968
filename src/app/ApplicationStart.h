#pragma once

namespace app {

// Starts Tavlo. Without a display the program runs on Qt's offscreen
// platform, writes a screenshot of its first window, says where, and quits.
int runApplication(int argc, char** argv);

} // namespace app
