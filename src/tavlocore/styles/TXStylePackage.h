#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace tavlocore {

// One saved figure or idea-space style: its UUID, name, group and the
// style dictionary (keys in TXFigureStyleKeys.h).
struct TXStylePackage {
    QString uuid;
    QString name;
    QString group;
    QVariantMap style;

    bool operator==(const TXStylePackage&) const = default;
};

// A repository's styles of one group, by UUID.
using TXStylePackages = QHash<QString, TXStylePackage>;
using TXStylePackageList = std::vector<TXStylePackage>;

} // namespace tavlocore
