/*
 * Reads and sets Qt's application-wide attribute for merging frequent events, keeping no state of
 * its own.
 */
#include "platform/MouseCoalescing.h"

#include <QCoreApplication>

namespace platform {

bool isMouseCoalescingEnabled()
{
    return QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
}

void setMouseCoalescingEnabled(bool enabled)
{
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, enabled);
}

} // namespace platform
