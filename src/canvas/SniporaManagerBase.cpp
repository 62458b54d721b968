/*
 * Keeps one process-wide pointer to the installed manager, which shared() reads and setShared()
 * replaces, and supplies the fixed marks of note files.
 */
#include "canvas/SniporaManagerBase.h"

namespace canvas {

namespace {

// Returned by reference so that setShared() can assign it.
SniporaManagerBase*& installedManager()
{
    static SniporaManagerBase* manager = nullptr;
    return manager;
}

} // namespace

QString SniporaManagerBase::notesAuthor()
{
    return QStringLiteral("Snipora Note");
}

QString SniporaManagerBase::notesTag()
{
    return QStringLiteral("Snipora Note");
}

SniporaManagerBase* SniporaManagerBase::shared()
{
    return installedManager();
}

void SniporaManagerBase::setShared(SniporaManagerBase* manager)
{
    installedManager() = manager;
}

} // namespace canvas
