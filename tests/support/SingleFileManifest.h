#pragma once

// Packages in the form version 100 wrote them: the whole file table in
// Manifest.plist, under "Files". Built by hand from a package of today, read
// as any outside program would, so that tests can open what an older
// application left on disk.

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QVariantMap>

namespace tavlo::test {

inline QByteArray packageFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QVariantMap packageManifest(const QString& package)
{
    return platform::propertyListFromData(packageFileBytes(package + QStringLiteral("/Manifest.plist"))).toMap();
}

// Every entry of a paged package's file table, gathered from its pages.
inline QVariantMap packageEntries(const QString& package)
{
    QVariantMap files;
    const QVariantMap pages = packageManifest(package).value(QStringLiteral("Pages")).toMap();
    for (const QVariant& page : pages) {
        const QString path = package + QLatin1Char('/') + page.toMap().value(QStringLiteral("Path")).toString();
        const QVariantMap entries =
            platform::propertyListFromData(packageFileBytes(path)).toMap().value(QStringLiteral("Files")).toMap();
        files.insert(entries);
    }
    return files;
}

// Writes `manifest` with `files` as the one-file manifest of version 100 and
// takes the pages away. The package must not be password protected (its MAC
// would no longer match).
inline bool writeSingleFileManifest(const QString& package, QVariantMap manifest, const QVariantMap& files)
{
    manifest.remove(QStringLiteral("Pages"));
    manifest.insert(QStringLiteral("FormatVersion"), qint64(100));
    manifest.insert(QStringLiteral("Files"), files);
    QFile file(package + QStringLiteral("/Manifest.plist"));
    const QByteArray bytes = platform::dataFromPropertyList(manifest, platform::PropertyListFormat::XML);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return QDir(package + QStringLiteral("/Manifest")).removeRecursively();
}

// Turns a paged, unprotected package into the form version 100 wrote.
inline bool rewriteAsSingleFileManifest(const QString& package)
{
    const QVariantMap manifest = packageManifest(package);
    if (!manifest.contains(QStringLiteral("Pages")) || manifest.contains(QStringLiteral("Encryption")))
        return false;
    return writeSingleFileManifest(package, manifest, packageEntries(package));
}

} // namespace tavlo::test
