#pragma once

#include <QString>
#include <Qt>

#include <optional>

class QObject;

namespace platform {
class MenuItem;
} // namespace platform

namespace tavlocore {
struct TXEvent;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// Shortcut strings the application keeps under its own user-default names
// (matched with IdeaSpaceView::keyStringMatchesEvent), with their defaults.
inline const QString kDecreasePenSizeShortcutKey = QStringLiteral("Decrease Pen Size Shortcut");
inline const QString kIncreasePenSizeShortcutKey = QStringLiteral("Increase Pen Size Shortcut");
inline const QString kDecreaseFlagSizeShortcutKey = QStringLiteral("Decrease Flag Size Shortcut");
inline const QString kIncreaseFlagSizeShortcutKey = QStringLiteral("Increase Flag Size Shortcut");
inline const QString kDecreaseCornerShortcutKey = QStringLiteral("Decrease Corner Shortcut");
inline const QString kIncreaseCornerShortcutKey = QStringLiteral("Increase Corner Shortcut");
inline const QString kDecreaseMarginShortcutKey = QStringLiteral("Decrease Margin Shortcut");
inline const QString kIncreaseMarginShortcutKey = QStringLiteral("Increase Margin Shortcut");
inline const QString kDecreaseWidthShortcutKey = QStringLiteral("Decrease Width Shortcut");
inline const QString kIncreaseWidthShortcutKey = QStringLiteral("Increase Width Shortcut");
inline const QString kNextLayerDownShortcutKey = QStringLiteral("Next Layer Down Shortcut");
inline const QString kNextLayerUpShortcutKey = QStringLiteral("Next Layer Up Shortcut");
// Points the width keys add or take away.
inline const QString kWidthShortcutDeltaKey = QStringLiteral("Width Shortcut Delta");
// 25 makes the keys 2 and 7 of the number row give 25 and 75 percent.
inline const QString kPercentCompleteStepsKey = QStringLiteral("Percent Complete Steps");

// A key the model layer keeps (kTXPreferencesShortcut…) against the whole
// key string (the characters ignoring modifiers); an unset key matches
// nothing.
bool keyStringEqualsShortcut(const QString& keyString, const QString& defaultsKey,
                             Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// Canvas commands of other parts go by name along the responder chain from
// the view; a command nobody answers leaves its key idle.
void sendCanvasCommand(IdeaSpaceView& view, const char* action, QObject* sender = nullptr);

// The canvas's single-key commands on a writable canvas, tried in their
// order: snapping, shadow, rotation, natural size, grid, glow and handle
// toggles, pen, flag, corner, margin and width steps, layers, check marks, the mini popovers and the
// number row. False when none of them takes the key.
bool performShortcutCommand(IdeaSpaceView& view, const tavlocore::TXEvent& event);

// The edge and centre snap items are always enabled and show their switch;
// nothing for other items.
std::optional<bool> validateSnapSwitchItem(platform::MenuItem* item);

} // namespace canvas
