#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/styles/TXStylePackage.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace tavlocore {

inline const QString kTXStyleFileExtension = QStringLiteral("tavloStyle");
inline const QString kTXStyleErrorDomain = QStringLiteral("com.quenfar.tavlocore.styles");

// The file form of a list of styles of one group: a ".tavloStyle" file, and
// each group's file in a repository's "Styles" folder (docs/FORMAT.md).
// Reading is bounded (size, count, lengths) and takes only the known keys
// with values of the right type; a damaged file gives an error and nothing
// else. Any thread.
class TXStyleFile {
public:
    struct Contents {
        QString group;
        TXStylePackageList styles;
    };

    // `keepUnknownStyleKeys`: keys of the style dictionaries this version
    // does not know are kept (the application's own stores) or left out
    // (files from outside).
    static std::optional<Contents> readFile(const QString& path, bool keepUnknownStyleKeys, TXError* error);
    static std::optional<Contents> readData(const QByteArray& data, bool keepUnknownStyleKeys, TXError* error);
    // Written atomically, as an XML property list.
    static bool writeFile(const QString& path, const Contents& contents, TXError* error);
    static QByteArray data(const Contents& contents);

    // The "Styles" array alone, for stores that keep several groups.
    static QVariantList propertyListForStyles(const TXStylePackageList& styles);
    static TXStylePackageList stylesFromPropertyList(const QVariant& list, const QString& group,
                                                     bool keepUnknownStyleKeys);

    static TXError error(const QString& message);
};

} // namespace tavlocore
