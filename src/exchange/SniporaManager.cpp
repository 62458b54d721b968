#include "exchange/SniporaManager.h"

#include <QStandardPaths>

namespace exchange {

bool SniporaManager::isSniporaAppInstalled()
{
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, QStringLiteral("com.quenfar.snipora.desktop"))
                .isEmpty();
}

} // namespace exchange
