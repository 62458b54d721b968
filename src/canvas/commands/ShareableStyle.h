#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace tavlocore {
class TXProject;
class TXStyleable;
} // namespace tavlocore

namespace canvas {

// The style an object hands on when it is exported or mailed: its saved
// style (the project's masters searched too), else its look as it is; the
// name is the saved style's, else the group's display name.
struct ShareableStyle {
    QVariantMap style;
    QString group;
    QString groupName;
    QString name;
};

// None when the object has no style at all.
std::optional<ShareableStyle> shareableStyleOf(const tavlocore::TXStyleable& styleable,
                                               const tavlocore::TXProject* project);

} // namespace canvas
