/*
 * Shares one manager built on first use, looks for the app's desktop entry, and answers the notes
 * bin question without looking at the URL.
 */
#include "exchange/SniporaManager.h"

#include <QStandardPaths>
#include <QUrl>

namespace exchange {

SniporaManager& SniporaManager::sharedManager()
{
    static SniporaManager manager;
    return manager;
}

bool SniporaManager::isSniporaAppInstalled()
{
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, QStringLiteral("com.quenfar.snipora.desktop"))
                .isEmpty();
}

bool SniporaManager::isFileInNotesBin(const QUrl&) const
{
    return false;
}

} // namespace exchange
