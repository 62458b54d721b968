/*
 * Splits a leading symbol off a button title and gives the matching icon resource instead, by
 * comparing with a fixed table.
 */
#include "platform/AlertButtonSymbols.h"

#include <array>
#include <utility>

namespace platform {

AlertButtonLook alertButtonLookForTitle(const QString& title)
{
    static const std::array<std::pair<QString, QString>, 3> symbols = {{
        {QStringLiteral("\U0001F4C1"), QStringLiteral(":/platform/ArchiveSymbol.svg")},
        {QStringLiteral("\u26A0\uFE0F"), QStringLiteral(":/platform/WarningSymbol.svg")},
        {QStringLiteral("\U0001F5D1\uFE0F"), QStringLiteral(":/platform/TrashSymbol.svg")},
    }};
    for (const auto& [symbol, icon] : symbols) {
        const QString prefix = symbol + QLatin1Char(' ');
        // The symbol must be followed by a space and some text: a trash symbol, a space and
        // "Delete" give "Delete" with an icon, while the symbol and space alone stay a plain
        // title.
        if (title.startsWith(prefix) && title.size() > prefix.size())
            return {title.mid(prefix.size()), QIcon(icon)};
    }
    return {title, QIcon()};
}

} // namespace platform
