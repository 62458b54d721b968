#include "platform/Localization.h"

#include <QCoreApplication>

namespace platform {

QString localizedString(const char* english, const char* table)
{
    return QCoreApplication::translate(table, english);
}

} // namespace platform
