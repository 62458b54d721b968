#pragma once

class QElapsedTimer;

namespace app {

// With TAVLO_LAUNCH_TIMING set, the program prints a line when an idea
// space is first painted with its drawing: its count of figures and the
// time since the program's main began. "quit" ends the program at the first
// such paint, "quit-with-figures" at the first of a drawing with figures,
// "quit-after-web-parts" at the first paint once the web parts are loaded
// (timed). The line says whether the web engine is in the process.
// For the launch benchmark, which times the whole start from outside.
void startLaunchTiming(const QElapsedTimer& sinceMain);

} // namespace app
