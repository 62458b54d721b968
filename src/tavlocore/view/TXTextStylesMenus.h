#pragma once

#include <QSet>
#include <QString>

#include <optional>

class QMenu;
class QObject;

namespace tavlocore {

class TXTextStylesManager;

// The text style menus of the manager's styles, built afresh: an item that
// clears (no represented object), then one item per style with its UUID as
// represented object, each sending `action` to `target`. The selected style
// is checked; with two or more mixed UUIDs (the empty string standing for
// no style) those show the mixed mark instead and none is checked.
void fillParagraphStylesMenuTargetActionSelectedUUIDMixedUUIDs(const TXTextStylesManager& manager, QMenu* menu,
                                                               QObject* target, const QString& action,
                                                               const std::optional<QString>& selectedUUID,
                                                               const QSet<QString>& mixedUUIDs);
void fillCharacterStylesMenuTargetActionSelectedUUIDMixedUUIDs(const TXTextStylesManager& manager, QMenu* menu,
                                                               QObject* target, const QString& action,
                                                               const std::optional<QString>& selectedUUID,
                                                               const QSet<QString>& mixedUUIDs);

} // namespace tavlocore
