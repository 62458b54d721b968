/*
 * Falls back to the shared print settings when no host overrides it.
 */
#include "canvas/CanvasHost.h"

#include "platform/PrintInfo.h"

namespace canvas {

platform::PrintInfo CanvasHost::documentPrintInfo() const
{
    return platform::PrintInfo::sharedPrintInfo();
}

} // namespace canvas
