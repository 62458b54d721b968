/*
 * Keeps one fault hook for the whole process behind a mutex and asks it what each step should do.
 */
#include "tavlocore/package/TXPackageFaults.h"

#include <mutex>

namespace tavlocore {

namespace {
std::mutex g_hookMutex;
testhooks::TXPackageFaultHook g_hook;
} // namespace

void testhooks::setPackageFaultHook(TXPackageFaultHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

TXPackageFault packageFaultAt(TXPackageStep step, const QString& path)
{
    testhooks::TXPackageFaultHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        // The copy is called after the lock is released, so a hook may install another hook
        // without deadlocking.
        hook = g_hook;
    }
    return hook ? hook(step, path) : TXPackageFault::None;
}

} // namespace tavlocore
