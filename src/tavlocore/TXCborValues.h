#pragma once

#include <QCborArray>
#include <QCborValue>
#include <QStringList>

#include <optional>

namespace tavlocore {

// String lists in the CBOR records of the package.
inline QCborArray cborStringArray(const QStringList& list)
{
    QCborArray array;
    for (const QString& item : list)
        array.append(item);
    return array;
}

// No list when the value is not an array of strings only.
inline std::optional<QStringList> readCborStringArray(const QCborValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QCborValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

} // namespace tavlocore
