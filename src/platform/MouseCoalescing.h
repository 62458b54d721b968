#pragma once

namespace platform {

// Whether the window system may merge a run of pointer moves into one
// before the program sees them (on by default). Tools that want every
// sample of a stroke switch it off for the stroke. Main thread only.
bool isMouseCoalescingEnabled();
void setMouseCoalescingEnabled(bool enabled);

} // namespace platform
