/*
 * Keeps named pasteboards in one process-wide map, each with its declared types and the bytes
 * stored for them. declareTypes must come before setting data, since undeclared types are refused.
 * Text is stored as UTF-8 bytes, so the string and data calls see the same content.
 */
#include "platform/NamedPasteboard.h"

#include <map>

namespace platform {

NamedPasteboard& NamedPasteboard::pasteboardWithName(const QString& name)
{
    // Lives as long as the program; references stay valid as names are added.
    static auto* pasteboards = new std::map<QString, NamedPasteboard>;
    // An unknown name creates an empty pasteboard, so asking for one cannot fail.
    return (*pasteboards)[name];
}

void NamedPasteboard::declareTypes(const QStringList& types)
{
    m_types = types;
    m_data.clear();
    ++m_changeCount;
}

bool NamedPasteboard::setDataForType(const QByteArray& data, const QString& type)
{
    if (!m_types.contains(type))
        return false;
    m_data.insert(type, data);
    return true;
}

bool NamedPasteboard::setStringForType(const QString& string, const QString& type)
{
    return setDataForType(string.toUtf8(), type);
}

std::optional<QByteArray> NamedPasteboard::dataForType(const QString& type) const
{
    const auto found = m_data.constFind(type);
    if (found == m_data.cend())
        return std::nullopt;
    return *found;
}

QString NamedPasteboard::stringForType(const QString& type) const
{
    const std::optional<QByteArray> data = dataForType(type);
    return data ? QString::fromUtf8(*data) : QString();
}

QString NamedPasteboard::availableTypeFromArray(const QStringList& types) const
{
    // The caller's order decides, not the declared one, and a type declared but not yet given data
    // is passed over.
    for (const QString& type : types)
        if (m_data.contains(type))
            return type;
    return QString();
}

} // namespace platform
