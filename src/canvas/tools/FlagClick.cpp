/*
 * Builds the pop-up menus for a clicked flag and works out the next value when a click steps
 * instead. Each menu starts empty with the view as its parent, and its items carry their choice
 * either in the item's tag or, for asset tags, in the represented object. The stepping functions
 * are plain integer arithmetic and change no figure. popUpFlagMenu comes last: it shows a finished
 * menu without blocking and leaves the cleaning up to the menu's closing.
 */
#include "canvas/tools/FlagClick.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr int kMenuImageSide = 16;

QIcon menuIcon(const QImage& image)
{
    // Scaling a null image would make Qt log a warning; the empty icon simply leaves the item
    // without a picture.
    if (image.isNull())
        return {};
    // Fits the image into 32 by 32 pixels, twice the nominal side, which leaves enough detail for
    // a screen with a pixel ratio of 2. The aspect ratio is kept: 64 by 32 becomes 32 by 16.
    return QIcon(QPixmap::fromImage(image.scaled(kMenuImageSide * 2, kMenuImageSide * 2, Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation)));
}

QMenu* newFlagMenu(IdeaSpaceView* view)
{
    // The view owns the menu, so one that is never shown is still deleted with the view.
    auto* menu = new QMenu(view);
    menu->setTitle(QString());
    return menu;
}

platform::MenuItem* addValueItem(QMenu* menu, const QString& title, const char* action, QObject* target, int value,
                                 int current)
{
    platform::MenuItem* item = platform::addItemWithTitleActionTarget(menu, title, QString::fromLatin1(action), target);
    item->setTag(value);
    // A current value that matches no item, such as the -1 passed for a figure without an asset,
    // leaves the whole menu unchecked.
    item->setState(value == current ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    return item;
}

} // namespace

int steppedRatingOrPriority(int value, bool down)
{
    // 5 going up gives 6 and wraps to 1; 1 going down gives 0 and wraps to 5. From the unset value
    // 0, up gives 1 and down gives -1, which also becomes 5.
    const int next = down ? value - 1 : value + 1;
    if (next >= 6)
        return 1;
    if (next <= 0)
        return 5;
    return next;
}

int steppedBookmarkColorIndex(int index, int colorCount, bool previous)
{
    if (colorCount <= 0)
        return 0;
    // With 4 colours, 3 steps on to 0 and 0 steps back to 3. An index beyond a palette that has
    // become shorter, such as 9, lands on 0 in either direction.
    const int next = previous ? index - 1 : index + 1;
    if (next < 0)
        return colorCount - 1;
    if (next >= colorCount)
        return 0;
    return next;
}

int percentCompleteStep()
{
    const qint64 step =
        platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(kPercentCompleteStepsKey, 25);
    // The clamp works on 64 bits before the narrowing, so a huge stored number becomes 100 instead
    // of wrapping in the int.
    return int(std::clamp<qint64>(step, 1, 100));
}

QList<int> percentCompleteValues(int step)
{
    step = qBound(1, step, 100);
    QList<int> values;
    // 100 is in the list only when the step divides it: 25 gives 0, 25, 50, 75, 100, while 30 ends
    // at 90.
    for (int value = 0; value <= 100; value += step)
        values.append(value);
    return values;
}

QMenu* makeBookmarkColorMenu(IdeaSpaceView* view, int currentIndex)
{
    QMenu* menu = newFlagMenu(view);
    const QList<QColor> colors = TXPreferences::bookmarkColors();
    for (int index = 0; index < colors.size(); ++index) {
        platform::MenuItem* item =
            addValueItem(menu, QString(), "takeBookmarkFigureColorIndexFrom:", view, index, currentIndex);
        // The items have no title, so the picture is all that tells the colours apart.
        item->setIcon(menuIcon(
            TXBaseFlag::bookmarkFlagImageWithColorIndexOfSize(index, QSizeF(kMenuImageSide, kMenuImageSide))));
    }
    return menu;
}

QMenu* makePercentCompleteMenu(IdeaSpaceView* view, int currentPercent)
{
    QMenu* menu = newFlagMenu(view);
    for (const int value : percentCompleteValues(percentCompleteStep()))
        addValueItem(menu, platform::localizedString("%1%").arg(value), "takeFigurePercentCompleteFrom:", view, value,
                     currentPercent);
    return menu;
}

QMenu* makeRatingMenu(IdeaSpaceView* view, int currentRating)
{
    QMenu* menu = newFlagMenu(view);
    // Starts at 0, which a stepping click never reaches, so the menu can also clear the rating.
    for (int rating = 0; rating <= 5; ++rating) {
        const QString title = rating == 0 ? platform::localizedString("Unrated")
                                          : hvcore::stringForRatingWithHollowStars(rating, false);
        addValueItem(menu, title, "takeFigureRatingFrom:", view, rating, currentRating);
    }
    return menu;
}

QMenu* makePriorityMenu(IdeaSpaceView* view, int currentPriority)
{
    QMenu* menu = newFlagMenu(view);
    for (int priority = 0; priority <= 5; ++priority) {
        platform::MenuItem* item = addValueItem(menu, TXBaseFigure::priorityStringForPriority(priority),
                                                "takeFigurePriorityFrom:", view, priority, currentPriority);
        item->setIcon(menuIcon(TXBaseFlag::imageForPriority(priority)));
    }
    return menu;
}

QMenu* makeTagMenu(IdeaSpaceView* view, QObject* selectTool, const TXAssetTagSet& set, const TXBaseFlag& flag)
{
    QMenu* menu = newFlagMenu(view);
    const QString flagTagUUID = flag.data().toString();
    const auto figure = flag.figure();
    const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    // Decided once for the whole menu, because every item replaces the same tag, the one the flag
    // shows. A figure that is not an asset figure takes the view's path.
    const bool writtenInText = assetFigure && assetFigure->inlineTagUUIDs().contains(flagTagUUID);
    for (const auto& tag : set.tags()) {
        platform::MenuItem* item = nullptr;
        if (writtenInText) {
            // setAdornmentTagFrom accepts the figure only as a shared pointer to TXBaseFigure, so
            // store `figure` here and not `assetFigure`; the other type would be turned away
            // without a message.
            const QVariantMap change{{kAdornmentTagFigureKey, QVariant::fromValue(figure)},
                                     {kAdornmentTagOldTagUUIDKey, flagTagUUID},
                                     {kAdornmentTagNewTagUUIDKey, tag->uuid()}};
            item = platform::addItemWithTitleActionTargetRepresentedObject(
                menu, tag->name(), QStringLiteral("setAdornmentTagFrom:"), selectTool, change);
        } else {
            item = platform::addItemWithTitleActionTargetRepresentedObject(menu, tag->name(),
                                                                           QStringLiteral("setTagFrom:"), view,
                                                                           tag->uuid());
        }
        item->setTag(0);
        item->setIcon(menuIcon(tag->resultingImage()));
        item->setState(tag->uuid() == flagTagUUID ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    }
    return menu;
}

void popUpFlagMenu(IdeaSpaceView* view, QMenu* menu, const TXEvent& event)
{
    if (!view || !menu)
        return;
    QFont font = menu->font();
    font.setPointSize(kFlagMenuFontPointSize);
    menu->setFont(font);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once, so continuity support comes back from aboutToHide rather than after
    // the call.
    view->setTemporarilyDisallowContinuitySupport(true);
    QPointer<IdeaSpaceView> guard(view);
    QObject::connect(menu, &QMenu::aboutToHide, view, [guard]() {
        if (guard)
            guard->setTemporarilyDisallowContinuitySupport(false);
    });
    // The event is in window coordinates, while popup() wants global ones; the point passes
    // through canvas and widget coordinates on the way.
    const QPointF viewPoint = view->convertPointFromWindow(event.locationInWindow);
    menu->popup(view->mapToGlobal(view->convertPointToWidget(viewPoint).toPoint()));
}

} // namespace canvas
