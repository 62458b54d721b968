#pragma once

#include "TXProjectTestSupport.h"

#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"

#include <QCborMap>
#include <QCborValue>

#include <ostream>

// Readable failures for Qt's text types.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace managertest {

// Replaces a stored file of a closed package with a valid checksum, so that
// only the readers above the store see what it holds.
inline void writeStoredFile(const QString& package, const QString& logical, const QByteArray& bytes)
{
    auto store = tavlocore::TXPackageStore::open(package, {}, false);
    ASSERT_TRUE(store);
    tavlocore::TXPackageTransaction transaction(*store);
    ASSERT_TRUE(transaction.writeFile(logical, bytes));
    ASSERT_TRUE(transaction.commit());
}

inline std::optional<QByteArray> readStoredFile(const QString& package, const QString& logical)
{
    auto store = tavlocore::TXPackageStore::open(package, {}, true);
    if (!store || !store->hasFile(logical))
        return std::nullopt;
    return store->readFile(logical);
}

inline void removeStoredFile(const QString& package, const QString& logical)
{
    auto store = tavlocore::TXPackageStore::open(package, {}, false);
    ASSERT_TRUE(store);
    tavlocore::TXPackageTransaction transaction(*store);
    ASSERT_TRUE(transaction.removeFile(logical));
    ASSERT_TRUE(transaction.commit());
}

// The header map of a manager's file, past the self-describing tag.
inline QCborMap fileHeader(const QByteArray& bytes)
{
    QCborValue top = QCborValue::fromCbor(bytes);
    if (top.isTag())
        top = top.taggedValue();
    return top.toMap();
}

inline QByteArray fileWithHeader(const QCborMap& header)
{
    return QCborValue(QCborTag(55799), header).toCbor();
}

} // namespace managertest
