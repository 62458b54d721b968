#pragma once

// What the registry's records share among themselves; not for callers.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace galleries {

QString freshProjectCenterUUID();
// A string in the form the registry makes its identifiers.
bool isProjectCenterUUID(const QVariant& value);
// The absolute path the value names ("~" expanded), else empty.
QString absolutePathValue(const QVariant& value);
// Posts at once on the main thread, else queues the post there, keeping the
// object alive until then.
void postProjectCenterNotificationOnMainThread(const QString& name, const void* object,
                                               std::shared_ptr<const void> keepAlive, const QVariantMap& userInfo);

} // namespace galleries
