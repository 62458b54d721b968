#pragma once

#include "tavlocore/render/TXBaseFlag.h"
#include "tavlocore/view/TXEvent.h"

#include <QList>

class QMenu;
class QObject;

namespace tavlocore {
class TXAssetTagSet;
class TXBaseFigure;
} // namespace tavlocore

namespace canvas {

class IdeaSpaceView;

// Keys of the represented object of setAdornmentTagFrom.
inline const QString kAdornmentTagFigureKey = QStringLiteral("figure");
inline const QString kAdornmentTagOldTagUUIDKey = QStringLiteral("oldTagUUID");
inline const QString kAdornmentTagNewTagUUIDKey = QStringLiteral("newTagUUID");

// User defaults of flag clicks.
inline const QString kDateAdornmentClickRequiresOptionKey = QStringLiteral("Date Adornment Click Requires Option");
inline const QString kPercentCompleteStepsKey = QStringLiteral("Percent Complete Steps");
inline const QString kPopupForTagsAtKey = QStringLiteral("Popup For Tags At");
inline const QString kCheckingParentFigureSuppressKey = QStringLiteral("CheckingParentFigureSuppress");

// The point size of the flags' pop-up menus.
inline constexpr int kFlagMenuFontPointSize = 13;

// Rating and priority steps go round 1 to 5 and never reach 0.
int steppedRatingOrPriority(int value, bool down);
// Below 0 wraps to the last colour, past the last to 0.
int steppedBookmarkColorIndex(int index, int colorCount, bool previous);
// "Percent Complete Steps", at least 1: a smaller step would never pass 100.
int percentCompleteStep();
// 0, then every step while the value is at most 100.
QList<int> percentCompleteValues(int step);

// The flags' pop-up menus, without a title; an item is checked for the
// figure's current value. The value menus send their actions to the view.
QMenu* makeBookmarkColorMenu(IdeaSpaceView* view, int currentIndex);
QMenu* makePercentCompleteMenu(IdeaSpaceView* view, int currentPercent);
QMenu* makeRatingMenu(IdeaSpaceView* view, int currentRating);
QMenu* makePriorityMenu(IdeaSpaceView* view, int currentPriority);
// One item per tag of the set. A tag written in the figure's text is
// rewritten there by the select tool (setAdornmentTagFrom); otherwise the
// view sets the item's tag (setTagFrom).
QMenu* makeTagMenu(IdeaSpaceView* view, QObject* selectTool, const tavlocore::TXAssetTagSet& set,
                   const tavlocore::TXBaseFlag& flag);

// Shows the menu at the event's place in the view in the menu font of
// flags; continuity support stays off while it is open. The menu deletes
// itself when it closes.
void popUpFlagMenu(IdeaSpaceView* view, QMenu* menu, const tavlocore::TXEvent& event);

} // namespace canvas
