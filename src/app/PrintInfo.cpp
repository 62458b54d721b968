/*
 * Keeps one process-wide set of print settings, handed out by copy and replaced as a whole.
 */
#include "app/PrintInfo.h"

namespace app {

namespace {
PrintInfo& shared()
{
    static PrintInfo info;
    return info;
}
} // namespace

PrintInfo PrintInfo::sharedPrintInfo()
{
    return shared();
}

void PrintInfo::setSharedPrintInfo(const PrintInfo& info)
{
    shared() = info;
}

} // namespace app
