#pragma once

#include <QString>
#include <QVariantMap>

namespace tavlocore {

// Posted on the default centre, always on the main thread. The style's
// UUID is in the user info under kTXStyleManagerStyleUUIDKey.
inline const QString kTXStyleManagerStyleModified = QStringLiteral("TXStyleManagerStyleModified");
inline const QString kTXStyleManagerStyleRemoved = QStringLiteral("TXStyleManagerStyleRemoved");
// Many styles changed at once (an import, files changed on disk).
inline const QString kTXStyleManagerStylesRefreshed = QStringLiteral("TXStyleManagerStylesRefreshed");
inline const QString kTXStyleManagerStyleUUIDKey = QStringLiteral("styleUUID");

// A default style changed: the specific-style key is in the user info
// under kTXAssetFigureStyleKeyKey. Default centre, main thread.
inline const QString kTXAssetFigureStyleChanged = QStringLiteral("TXAssetFigureStyleChanged");
inline const QString kTXAssetFigureStyleKeyKey = QStringLiteral("styleKey");

// Posts at once on the main thread; from another thread, on the main
// thread's next turn.
void postStyleNotification(const QString& name, const QVariantMap& userInfo = {});

} // namespace tavlocore
