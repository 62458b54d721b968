/*
 * Looks up user-facing text through Qt's translator and fills "%@" placeholders in a single pass
 * over the translated format.
 */
#include "platform/Localization.h"

#include <QCoreApplication>

namespace platform {

QString localizedString(const char* english, const char* table)
{
    return QCoreApplication::translate(table, english);
}

// The format "%@ of %@" with the one argument "3" gives "3 of "; a "%" without "@" after it is
// copied.
QString fillFormatPlaceholders(const QString& format, const QStringList& arguments)
{
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1) == QLatin1Char('@')) {
            result += arguments.value(next++);
            ++i;
            continue;
        }
        result += format.at(i);
    }
    return result;
}

QString localizedFormat(const char* english, const QStringList& arguments)
{
    return fillFormatPlaceholders(localizedString(english), arguments);
}

} // namespace platform
