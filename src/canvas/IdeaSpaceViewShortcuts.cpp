/*
 * Turns key presses on the canvas into edits, view switches and named commands.
 * performShortcutCommand is the entry: it tries one shortcut after another and returns at the
 * first match, so the order of its tests settles who gets a key that two shortcuts share. Shortcut
 * strings are matched in two ways: keyStringEqualsShortcut compares the whole string and knows no
 * fallback, while keyStringMatchesEvent reads leading modifier signs and is usually handed a
 * default. Edits to figures run through changeEach, which groups them for undo; the edge and
 * centre snap switches live in the user defaults instead.
 */
#include "canvas/IdeaSpaceViewShortcuts.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/tools/SnappingGuides.h"

#include "controls/BezelController.h"
#include "controls/HVZoomScrollView.h"
#include "hvcore/Geometry.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/brushes/TXBaseBrush.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace canvas {

using namespace tavlocore;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The fallback stands in when the user has set no string of their own. A string that comes back
// empty matches no key.
bool eventMatchesApplicationKey(const TXEvent& event, const QString& key, const char* fallback)
{
    return IdeaSpaceView::keyStringMatchesEvent(defaults().stringForKeyWithDefault(key, QString::fromLatin1(fallback)),
                                                event);
}

// The text is a localization key, not the final wording. The bezel is centred over the scroll view
// when there is one, so it sits in the middle of the visible part and not of the whole canvas.
void showBezel(IdeaSpaceView& view, const char* text)
{
    QWidget* over = view.enclosingScrollView();
    controls::BezelController::sharedBezelController()->showWithTextCenteredOverView(
        platform::localizedString(text), over ? over : &view);
}

// Null when the active tool is not a brush tool. Callers use this both to reach the brush and to
// ask whether one is in use.
std::shared_ptr<TXBaseBrush> activeBrush(const IdeaSpaceView& view)
{
    const auto tool = std::dynamic_pointer_cast<BrushTool>(view.activeTool());
    return tool ? tool->brush() : nullptr;
}

// Every figure of the list changed as one undo step.
void changeEach(IdeaSpaceView& view, const TXFigureList& figures, const std::function<void(TXBaseFigure&)>& change)
{
    // Leaves before a group is begun, so a key pressed with nothing to change starts no undo step.
    if (figures.empty())
        return;
    // Declared outside the loop so that the one group spans the changes to all figures.
    GestureUndoGroup step;
    step.begin(view.undoManager());
    for (const auto& figure : figures)
        change(*figure);
}

// The next multiple of the step beyond the angle, in single precision.
float rotatedAngle(float angle, float step, bool clockwise)
{
    // The result lies beyond the angle even when the angle is already a multiple. With a step of
    // 45, 0 gives 45, 45 gives 90 and 50 gives 90. Nothing is wrapped: 315 gives 360.
    if (clockwise)
        return std::floor(angle / step) * step + step;
    // The clockwise rule mirrored by negating the angle and then the result. With a step of 45, 50
    // gives -(-90 + 45) = 45, and 0 gives -45.
    return -(std::floor(-angle / step) * step + step);
}

void rotateSelection(IdeaSpaceView& view, const TXEvent& event, bool clockwise)
{
    // Option turns the 45 degree steps into single degrees. As the angle goes to a multiple of the
    // step, a figure at 10.5 degrees goes to 11, not 11.5.
    const float step = event.isOptionKeyDown() ? 1.0f : 45.0f;
    changeEach(view, view.selectedUnlockedFigures(), [&](TXBaseFigure& figure) {
        if (figure.canBeUserRotated())
            figure.setRotationAngleInDegrees(
                rotatedAngle(float(figure.rotationAngleInDegrees()), step, clockwise));
    });
}

void zeroRotation(IdeaSpaceView& view)
{
    changeEach(view, view.selectedUnlockedFigures(), [](TXBaseFigure& figure) {
        if (figure.canBeUserRotated())
            figure.setRotationAngleInDegrees(0.0);
        // Read after the angle is reset, so the origin tested is that of the unrotated figure.
        // Figures that cannot be rotated get their origin put on whole coordinates too; the size
        // stays as it is.
        const QRectF bounds = figure.bounds();
        const QPointF origin = hvcore::integralPoint(bounds.topLeft());
        if (origin != bounds.topLeft())
            figure.setBounds(QRectF(origin, bounds.size()));
    });
}

// Option also lets pictures load at full resolution; Option or Shift lets
// the natural size reach beyond the drawing.
void setNaturalSize(IdeaSpaceView& view, const TXEvent& event)
{
    const bool option = event.isOptionKeyDown();
    const bool constrain = !option && !event.isShiftKeyDown();
    changeEach(view, view.selectedUnlockedFigures(), [&](TXBaseFigure& figure) {
        // Start and stop enclose the whole change of size and must stay paired. Full resolution is
        // allowed before the natural bounds are applied.
        figure.startUserResize();
        if (auto* asset = dynamic_cast<TXAssetFigure*>(&figure); asset && option)
            asset->setCanLoadFullResolution(true);
        figure.setBoundsToNaturalBoundsConstrainToDrawing(constrain);
        figure.stopUserResize();
    });
}

// One grid switch (snapping or drawing) with its two remembered axes.
struct GridToggle {
    // Member pointers let toggleGrid serve both switches with the same code. The first four act on
    // the grid's present state.
    bool (TXGridConstrainer::*isHorizontal)() const;
    bool (TXGridConstrainer::*isVertical)() const;
    void (TXGridConstrainer::*setHorizontal)(bool);
    void (TXGridConstrainer::*setVertical)(bool);
    // The remembered axes are kept by the view, apart from the grid, so they survive while the
    // grid's own axes are off.
    bool (IdeaSpaceView::*rememberedHorizontal)() const;
    bool (IdeaSpaceView::*rememberedVertical)() const;
    void (IdeaSpaceView::*rememberHorizontal)(bool);
    void (IdeaSpaceView::*rememberVertical)(bool);
    const char* disabledText;
    const char* enabledText;
};

// The entries are matched to the fields by position. The horizontal and vertical members have the
// same types, so a swapped pair would still compile and quietly switch the wrong axis.
const GridToggle kGridSnapToggle = {
    &TXGridConstrainer::isHorizontalSnapEnabled, &TXGridConstrainer::isVerticalSnapEnabled,
    &TXGridConstrainer::setHorizontalSnapEnabled, &TXGridConstrainer::setVerticalSnapEnabled,
    &IdeaSpaceView::gridHorizontalSnapState,     &IdeaSpaceView::gridVerticalSnapState,
    &IdeaSpaceView::setGridHorizontalSnapState,  &IdeaSpaceView::setGridVerticalSnapState,
    "Grid Snap Disabled",                        "Grid Snap Enabled",
};

const GridToggle kGridDrawnToggle = {
    &TXGridConstrainer::isHorizontalDrawn,        &TXGridConstrainer::isVerticalDrawn,
    &TXGridConstrainer::setHorizontalDrawn,       &TXGridConstrainer::setVerticalDrawn,
    &IdeaSpaceView::gridHorizontalDrawnState,     &IdeaSpaceView::gridVerticalDrawnState,
    &IdeaSpaceView::setGridHorizontalDrawnState,  &IdeaSpaceView::setGridVerticalDrawnState,
    "Grid Visibility Disabled",                   "Grid Visibility Enabled",
};

// Off: the axes that were on are remembered. On: the remembered axes come
// back, both when none was remembered.
void toggleGrid(IdeaSpaceView& view, const GridToggle& toggle)
{
    const auto drawing = view.drawing();
    TXGridConstrainer* grid = drawing ? drawing->gridConstrainer() : nullptr;
    if (!grid)
        return;
    // Both axes are read before anything is changed, because the branch below switches them off
    // and still needs the old values.
    const bool horizontal = (grid->*toggle.isHorizontal)();
    const bool vertical = (grid->*toggle.isVertical)();
    GestureUndoGroup step;
    step.begin(view.undoManager());
    // One axis is enough to count as on. With only the horizontal axis on, true and false are
    // remembered and both axes go off; the next press brings back the horizontal axis alone.
    if (horizontal || vertical) {
        showBezel(view, toggle.disabledText);
        (view.*toggle.rememberHorizontal)(horizontal);
        (view.*toggle.rememberVertical)(vertical);
        (grid->*toggle.setHorizontal)(false);
        (grid->*toggle.setVertical)(false);
        return;
    }
    showBezel(view, toggle.enabledText);
    // With nothing remembered, restoring would leave both axes off and the key would seem dead, so
    // both are marked as remembered first.
    if (!(view.*toggle.rememberedHorizontal)() && !(view.*toggle.rememberedVertical)()) {
        (view.*toggle.rememberHorizontal)(true);
        (view.*toggle.rememberVertical)(true);
    }
    (grid->*toggle.setHorizontal)((view.*toggle.rememberedHorizontal)());
    (grid->*toggle.setVertical)((view.*toggle.rememberedVertical)());
}

void stepPenSize(IdeaSpaceView& view, bool larger)
{
    // A brush in use takes the keys for itself; the figures' pen width changes only when there is
    // none.
    if (const auto brush = activeBrush(view)) {
        const double size = brush->sizeMax();
        // Single steps below 10, then up to the next multiple of ten: 9 gives 10, 10 gives 20 and
        // 25 gives 30.
        if (larger)
            brush->setSizeMax(size < 10 ? size + 1 : std::floor(size / 10) * 10 + 10);
        else
            brush->setSizeMax(size <= 10 ? size - 1 : std::ceil(size / 10) * 10 - 10);
        return;
    }
    changeEach(view, view.metaWorkingSet(), [larger](TXBaseFigure& figure) {
        // Each figure steps from its own width, so differences within the selection remain. A
        // figure at 30 no longer grows and one at 0 no longer shrinks, while the others still do.
        const double width = figure.penWidth();
        if (larger && width < 30)
            figure.setPenWidth(width + 1);
        else if (!larger && width > 0)
            figure.setPenWidth(width - 1);
    });
}

void stepCornerRadius(IdeaSpaceView& view, bool larger)
{
    changeEach(view, view.metaWorkingSet(), [larger](TXBaseFigure& figure) {
        // As with the pen width, each figure moves on its own, and the keys leave a radius of 30
        // or 0 alone in their direction.
        const double radius = figure.cornerRadius();
        if (larger && radius < 30)
            figure.setCornerRadius(radius + 1);
        else if (!larger && radius > 0)
            figure.setCornerRadius(radius - 1);
    });
}

// The flags row's size steps from the size in use; 0 stays 0 and 128 is
// the largest.
void stepFlagSize(IdeaSpaceView& view, bool larger)
{
    changeEach(view, view.metaWorkingSet(), [larger](TXBaseFigure& figure) {
        // The fraction is dropped before stepping, so a size of 12.7 goes to 13 or to 11.
        const double size = std::trunc(figure.effectiveFlagSize());
        if (larger && size < kTXBaseFigureMaxFlagSize)
            figure.setFlagSize(size + 1);
        else if (!larger && size > 0)
            figure.setFlagSize(size - 1);
    });
}

void stepExternalMargin(IdeaSpaceView& view, bool larger)
{
    changeEach(view, view.metaWorkingSet(), [larger](TXBaseFigure& figure) {
        // The same stepping with a higher ceiling: growth stops at 40, shrinking at 0.
        const double margin = figure.externalMargin();
        if (larger && margin < 40)
            figure.setExternalMargin(margin + 1);
        else if (!larger && margin > 0)
            figure.setExternalMargin(margin - 1);
    });
}

void stepWidth(IdeaSpaceView& view, bool wider)
{
    // Read once for the whole list, so all figures are given the same delta; it is 1 when the user
    // has set none.
    const double delta = double(defaults().integerForKeyWithDefault(kWidthShortcutDeltaKey, 1));
    changeEach(view, view.metaWorkingSet(), [&](TXBaseFigure& figure) {
        QRectF bounds = figure.bounds();
        // Setting the width of a QRectF moves its right edge and leaves the left one in place. The
        // figure's constraint has the last word on the result, so the width may change by less
        // than the delta.
        bounds.setWidth(bounds.width() + (wider ? delta : -delta));
        figure.setBounds(figure.constrainBounds(bounds));
    });
}

// Tells whether the key was a layer key, not whether a layer was changed: the command is sent by
// name and its outcome is not looked at. performShortcutCommand calls this in two places, with
// different precedence.
bool performLayerKey(IdeaSpaceView& view, const TXEvent& event)
{
    if (eventMatchesApplicationKey(event, kNextLayerDownShortcutKey, "@[")) {
        sendCanvasCommand(view, "gotoNextLayerDown:");
        return true;
    }
    if (eventMatchesApplicationKey(event, kNextLayerUpShortcutKey, "@]")) {
        sendCanvasCommand(view, "gotoNextLayerUp:");
        return true;
    }
    return false;
}

// The digit of a key of the number row, by the physical key: the xkb
// keycodes (evdev + 8) of 1 … 9 and 0 on every layout. A platform that
// gives no scan code is read by the key's digit.
std::optional<int> numberRowDigit(const TXEvent& event)
{
    constexpr quint32 kKeyCodeOfOne = 10;
    constexpr quint32 kKeyCodeOfZero = 19;
    // Codes 10 to 18 are the digits 1 to 9: code 12 gives 12 - 10 + 1 = 3. Zero follows the nine
    // on the row and needs its own test.
    if (event.keyCode >= kKeyCodeOfOne && event.keyCode < kKeyCodeOfZero)
        return int(event.keyCode - kKeyCodeOfOne) + 1;
    if (event.keyCode == kKeyCodeOfZero)
        return 0;
    if (event.keyCode == 0 && event.key >= Qt::Key_0 && event.key <= Qt::Key_9)
        return event.key - Qt::Key_0;
    return std::nullopt;
}

// The caller handles 0, so digits 1 to 9 arrive here. In quarter steps 2 gives 25 and 7 gives 75,
// otherwise 20 and 70; the rest are tens, as 5 gives 50. No digit gives 100, which the 0 key
// provides.
int percentCompleteForDigit(int digit)
{
    const bool quarters = defaults().integerForKeyWithDefault(kPercentCompleteStepsKey, 25) == 25;
    switch (digit) {
    case 1: return 10;
    case 2: return quarters ? 25 : 20;
    case 7: return quarters ? 75 : 70;
    default: return digit * 10;
    }
}

void setNumberRowValue(IdeaSpaceView& view, const TXEvent& event, int digit)
{
    const TXFigureList figures = view.metaWorkingSet();
    // Priority and rating take the digits 0 to 5 only. With Option or Shift held, 6 to 9 fall
    // through and set the percentage like the bare digit.
    const bool priorityOrRating = digit <= 5;
    if (priorityOrRating && event.isOnlyOptionKeyDown()) {
        changeEach(view, figures, [digit](TXBaseFigure& figure) { figure.setPriority(digit); });
        return;
    }
    if (priorityOrRating && event.isOnlyShiftKeyDown()) {
        changeEach(view, figures, [digit](TXBaseFigure& figure) { figure.setRating(digit); });
        return;
    }
    // Stays 0 for the digit 0 when Option and Shift are held together, which makes that a plain
    // reset in place of the toggle below.
    int percent = 0;
    if (digit != 0) {
        percent = percentCompleteForDigit(digit);
    } else if (!event.isOptionKeyDown() && !event.isShiftKeyDown()) {
        // The bare 0 toggles the list as a whole: figures at 100 and 40 both go to 100, and a
        // second press takes both to 0.
        const bool allDone = !figures.empty() && std::all_of(figures.begin(), figures.end(), [](const auto& figure) {
            return figure->percentComplete() == 100;
        });
        percent = allDone ? 0 : 100;
    }
    changeEach(view, figures, [percent](TXBaseFigure& figure) {
        // A percentage also turns the check mark on, so figures that had it hidden show it from
        // now on.
        figure.setCheckmarkVisible(true);
        figure.setPercentComplete(percent);
    });
}

} // namespace

bool keyStringEqualsShortcut(const QString& keyString, const QString& defaultsKey, Qt::CaseSensitivity sensitivity)
{
    const QString stored = defaults().stringForKey(defaultsKey);
    // The test for empty matters: without it an unset shortcut would equal an event that carries
    // no characters.
    return !stored.isEmpty() && QString::compare(stored, keyString, sensitivity) == 0;
}

void sendCanvasCommand(IdeaSpaceView& view, const char* action, QObject* sender)
{
    platform::sendActionFromResponder(QString::fromLatin1(action), nullptr, sender, &view);
}

// A shortcut string is one key character, optionally led by modifier signs: '@' for Option, '^'
// for Control and '#' for Command. Shift has no sign and is not tested in either form.
bool IdeaSpaceView::keyStringMatchesEvent(const QString& keyString, const TXEvent& event)
{
    // Compared as UTF-32, so a character that takes two QChars still counts as one in the size
    // tests.
    const std::u32string shortcut = keyString.toStdU32String();
    const std::u32string pressed = event.charactersIgnoringModifiers.toStdU32String();
    if (shortcut.empty() || pressed.size() != 1)
        return false;
    // A lone character is compared with what was really typed, Shift included, so "{" matches on
    // whatever key produces it. Option, Control and Command must all be up.
    if (shortcut.size() == 1) {
        const std::u32string typed = event.characters.toStdU32String();
        return !event.isOptionKeyDown() && !event.isControlKeyDown() && !event.isCommandKeyDown() && !typed.empty()
            && typed.front() == shortcut.front();
    }
    // The last character is the key and all before it are signs. Each of the three modifiers must
    // agree with its sign both ways: "^[" needs Control down and Option and Command up, so Control
    // with Option and "[" does not match.
    const std::u32string_view signs(shortcut.data(), shortcut.size() - 1);
    const auto hasSign = [&](char32_t sign) { return signs.find(sign) != std::u32string_view::npos; };
    return event.isOptionKeyDown() == hasSign(U'@') && event.isControlKeyDown() == hasSign(U'^')
        && event.isCommandKeyDown() == hasSign(U'#') && pressed.front() == shortcut.back();
}

void IdeaSpaceView::edgeSnap(QObject*)
{
    // The switch is read from the user defaults and written back inverted. No copy is kept here,
    // so the menu item and the bezel text see the new value at their next read.
    defaults().setBoolForKey(!SnapSettings::fromUserDefaults().edges, kTXPreferencesIdeaspaceEnableEdgeSnap);
}

void IdeaSpaceView::centerSnap(QObject*)
{
    defaults().setBoolForKey(!SnapSettings::fromUserDefaults().centers, kTXPreferencesIdeaspaceEnableCenterSnap);
}

std::optional<bool> validateSnapSwitchItem(platform::MenuItem* item)
{
    // A missing item yields an empty action, which matches neither name, so the function returns
    // before the item is used below.
    const QString action = item ? item->action() : QString();
    std::optional<bool> on;
    if (action == QLatin1String("edgeSnap:"))
        on = SnapSettings::fromUserDefaults().edges;
    else if (action == QLatin1String("centerSnap:"))
        on = SnapSettings::fromUserDefaults().centers;
    if (!on)
        return std::nullopt;
    item->setState(*on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    // The value means enabled; whether the switch is on shows only in the item's state. Returning
    // the switch itself would disable the item once snapping is off.
    return true;
}

bool performShortcutCommand(IdeaSpaceView& view, const TXEvent& event)
{
    const QString& keyString = event.charactersIgnoringModifiers;
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutEdgeSnap)) {
        // The text is chosen before the switch is flipped and so names the state to come: with
        // edge snapping on, it says disabled. Flipping first would reverse the message.
        showBezel(view, SnapSettings::fromUserDefaults().edges ? "Edge Snap Disabled" : "Edge Snap Enabled");
        view.edgeSnap(nullptr);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutCenterSnap)) {
        showBezel(view, SnapSettings::fromUserDefaults().centers ? "Center Snap Disabled" : "Center Snap Enabled");
        view.centerSnap(nullptr);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutShadow)) {
        const TXFigureList figures = view.selectedUnlockedFigures();
        // A mixed selection is made uniform: if one of three figures has a shadow, all three lose
        // it; only when none has one do all get it.
        const bool anyShadowed =
            std::any_of(figures.begin(), figures.end(), [](const auto& figure) { return figure->isShadowed(); });
        changeEach(view, figures, [anyShadowed](TXBaseFigure& figure) { figure.setShadowed(!anyShadowed); });
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutRotateCounterclockwise)) {
        rotateSelection(view, event, false);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutRotateClockwise)) {
        rotateSelection(view, event, true);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutZeroRotation)) {
        zeroRotation(view);
        return true;
    }
    // Case is ignored because Shift is a modifier of this command and may turn the letter into a
    // capital.
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutNaturalBounds, Qt::CaseInsensitive)) {
        setNaturalSize(view, event);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutGridSnap)) {
        toggleGrid(view, kGridSnapToggle);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutGridDrawn)) {
        toggleGrid(view, kGridDrawnToggle);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutGlow)) {
        // Read once and used for both the message and the new value. The glow belongs to the view,
        // so no undo group is opened for it.
        const bool visible = view.userGlowVisible();
        showBezel(view, visible ? "Figure Glow Disabled" : "Figure Glow Enabled");
        view.setUserGlowVisible(!visible);
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutAccessories)) {
        const bool visible = view.userAccessoriesVisible();
        showBezel(view, visible ? "Figure Selection Handles Disabled" : "Figure Selection Handles Enabled");
        view.setUserAccessoriesVisible(!visible);
        return true;
    }
    // With nothing selected and no brush, "@[" and "@]" are the layer keys
    // before anything else can take them.
    if (view.isNothingSelected() && !activeBrush(view) && performLayerKey(view, event))
        return true;

    struct Step {
        const QString& key;
        const char* fallback;
        // The actions capture the view by reference. That holds because the table lives only as
        // long as this call.
        std::function<void()> run;
        // Desktops take many Super keys, so a Meta key also answers to one
        // without Meta that no other canvas key uses.
        const char* withoutMeta = nullptr;
    };
    // The first matching row wins, so a string the user assigns to two commands goes to the upper
    // one. Rows without a fourth entry have no second key.
    const Step steps[] = {
        {kDecreasePenSizeShortcutKey, "[", [&] { stepPenSize(view, false); }},
        {kIncreasePenSizeShortcutKey, "]", [&] { stepPenSize(view, true); }},
        {kDecreaseFlagSizeShortcutKey, "^[", [&] { stepFlagSize(view, false); }, "@<"},
        {kIncreaseFlagSizeShortcutKey, "^]", [&] { stepFlagSize(view, true); }, "@>"},
        {kDecreaseCornerShortcutKey, "{", [&] { stepCornerRadius(view, false); }},
        {kIncreaseCornerShortcutKey, "}", [&] { stepCornerRadius(view, true); }},
        {kDecreaseMarginShortcutKey, "@{", [&] { stepExternalMargin(view, false); }},
        {kIncreaseMarginShortcutKey, "@}", [&] { stepExternalMargin(view, true); }},
        {kDecreaseWidthShortcutKey, "^{", [&] { stepWidth(view, false); }, "<"},
        {kIncreaseWidthShortcutKey, "^}", [&] { stepWidth(view, true); }, ">"},
    };
    for (const Step& step : steps) {
        // The second key is tested apart from the user's setting, so it keeps working when the
        // first one has been changed.
        if (eventMatchesApplicationKey(event, step.key, step.fallback)
            || (step.withoutMeta && IdeaSpaceView::keyStringMatchesEvent(QString::fromLatin1(step.withoutMeta), event))) {
            // The key counts as taken even if nothing changed, as when no figure is in the working
            // set or each is already at its limit.
            step.run();
            return true;
        }
    }
    // The layer keys again, now for a canvas with a selection or a brush. Coming after the table,
    // they yield to a step command that the user has put on the same keys.
    if (performLayerKey(view, event))
        return true;

    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutToggleCheckboxVisibility)) {
        const TXFigureList figures = view.metaWorkingSet();
        if (!figures.empty()) {
            // The first figure decides for all: they get the opposite of its state, so a mixed
            // list becomes uniform after one press.
            const bool visible = !figures.front()->isCheckmarkVisible();
            changeEach(view, figures, [visible](TXBaseFigure& figure) { figure.setCheckmarkVisible(visible); });
        }
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutToggleCheckboxValue)) {
        // Here each figure flips its own value, unlike the visibility above: 0 and 1 become 1 and
        // 0. Figures with a hidden check mark are left alone.
        changeEach(view, view.metaWorkingSet(), [](TXBaseFigure& figure) {
            if (figure.isCheckmarkVisible())
                figure.setCheckedValue(figure.checkedValue() == 0 ? 1 : 0);
        });
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutMiniPopoverDates, Qt::CaseInsensitive)) {
        const TXFigureList figures = view.metaWorkingSet();
        // Option is tested first, so with Option and Shift both held the start date is switched.
        // As with the check marks, the first figure's state decides for the whole list.
        if (event.isOptionKeyDown()) {
            if (!figures.empty()) {
                const bool use = !figures.front()->useStartDate();
                changeEach(view, figures, [use](TXBaseFigure& figure) { figure.setUseStartDate(use); });
            }
        } else if (event.isShiftKeyDown()) {
            if (!figures.empty()) {
                const bool use = !figures.front()->useDueDate();
                changeEach(view, figures, [use](TXBaseFigure& figure) { figure.setUseDueDate(use); });
            }
        } else {
            sendCanvasCommand(view, "showFigureMiniMetaDatesPopover");
        }
        return true;
    }
    if (keyStringEqualsShortcut(keyString, kTXPreferencesShortcutMiniPopoverMeta)) {
        sendCanvasCommand(view, "showFigureMiniMetaPopover");
        return true;
    }
    // The number row comes last, so a digit the user has assigned to one of the shortcuts above
    // never reaches it.
    if (const std::optional<int> digit = numberRowDigit(event)) {
        setNumberRowValue(view, event, *digit);
        return true;
    }
    return false;
}

} // namespace canvas
