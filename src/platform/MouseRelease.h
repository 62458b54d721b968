#pragma once

#include <functional>

class QObject;

namespace platform {

// Runs `work` once, when the application next sees a mouse button go up:
// for what must wait out a press or a drag without looking again at every
// turn of the event loop. A later call for the same owner replaces the work
// still waiting; the wait ends with the owner or when cancelled.
void performAfterMouseRelease(QObject* owner, std::function<void()> work);
void cancelPerformAfterMouseRelease(QObject* owner);

} // namespace platform
