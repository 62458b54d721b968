/*
 * Turns mouse moves over the canvas into a status bar message, shown at once, and a tooltip, shown
 * after a delay. Each move is stored, and both outputs look up the flag or figure under that
 * stored event and build their text from it. The tooltip delay has two levels: the initial one
 * applies at first, the fast one while a tip is visible and for a grace period after it is reset.
 * The visible flag, the current delay and the expiry timestamp carry that state between calls and
 * have to change together.
 */
#include "canvas/tools/SelectTool.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/ToolViewCalls.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/meta/TXResource.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXVariableReplacement.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "controls/HVTooltip.h"
#include "hvcore/Geometry.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Seconds, the unit of the delays and the grace period, so that these can be added to a timestamp
// directly.
double nowSeconds()
{
    return double(platform::Clock::current().nowMilliseconds()) / 1000.0;
}

bool isApplicationActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive || QApplication::activeWindow() != nullptr;
}

bool isMouseButtonDown()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

// Without a stored setting, figure tips are the counterpart of the status bar: shown when it is
// hidden and off when it is visible, which is its own default.
bool figureTooltipsShown()
{
    return defaults().boolForKeyWithDefault(kFigureTooltipInfoKey,
                                            !defaults().boolForKeyWithDefault(kTXPreferencesGeneralStatusBarVisible, true));
}

bool flagTooltipsShown()
{
    return defaults().boolForKeyWithDefault(kFigureTooltipFlagsKey, true);
}

QString withoutCharacters(QString text, const QString& characters)
{
    text.removeIf([&](QChar c) { return characters.contains(c) || c.isSpace(); });
    return text;
}

// The sorted items of a line, joined by blanks.
QString joinedSorted(QStringList items)
{
    std::sort(items.begin(), items.end());
    return items.join(QLatin1Char(' '));
}

// The conversion to local time comes first because it can move the date to a neighbouring day;
// date and time are then both taken from the converted value.
QString mediumDate(const QDateTime& date, bool withTime)
{
    const QLocale locale;
    const QDateTime local = date.toLocalTime();
    QString text = locale.toString(local.date(), QStringLiteral("MMM d, yyyy"));
    if (withTime)
        text += QLatin1Char(' ') + locale.toString(local.time(), QLocale::ShortFormat);
    return text;
}

bool isMidnight(const QDateTime& date)
{
    return date.toLocalTime().time() == QTime(0, 0);
}

// Only a target with a project path is described by that project's file name. A null project, an
// unknown jump or a target without a path all get the general wording.
QString jumpLine(const TXProject* project, const QString& jumpUUID)
{
    const auto target = project ? project->jumpTargetForJumpUUID(jumpUUID) : std::nullopt;
    if (target && !target->projectPath().isEmpty())
        return platform::localizedString("Open project %1").arg(hvcore::fileNameOnly(target->projectPath()));
    return platform::localizedString("Go to jump target");
}

QString syncDirectionText(int direction)
{
    switch (direction) {
    case 1:
        return platform::localizedString("export only");
    case 2:
        return platform::localizedString("import only");
    default:
        return platform::localizedString("bidirectionally");
    }
}

// A web address without its scheme, at most the set number of characters.
QString shortenedAddress(const QUrl& url)
{
    QString text = url.toString();
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")}) {
        if (text.startsWith(scheme)) {
            text.remove(0, scheme.size());
            break;
        }
    }
    // The setting is a count; a negative one is taken as unset.
    qint64 maximum = defaults().integerForKeyWithDefault(kFigureTooltipURLMaxKey, kDefaultTooltipURLMax);
    if (maximum < 0)
        maximum = kDefaultTooltipURLMax;
    if (text.size() > maximum)
        text = text.left(maximum) + QStringLiteral("...");
    return text;
}

// What a click on an asset figure without an action or jump would reach.
QString assetLines(const TXAssetFigure& figure, const TXAsset& asset, const TXProject& project, bool onlyOption)
{
    if (asset.type() == kTXAssetTypeFigureMovie || asset.type() == kTXAssetTypeFigureMusic)
        return platform::localizedString("Play %1").arg(asset.title());
    const bool archive = asset.type() == kTXAssetTypeFigureWebArchive;
    const QUrl file = asset.fileURL().isEmpty() ? QUrl() : QUrl::fromLocalFile(asset.fileURL());
    // A web archive prefers its local file and other assets prefer their URL; each falls back to
    // the other source when its first choice is empty.
    QUrl target = archive ? file : asset.URL();
    if (target.isEmpty())
        target = archive ? asset.URL() : file;
    QString lines;
    const QUrl sync = figure.syncFile();
    // A sync file takes precedence over the target, so the open, edit and go-to wordings appear
    // only for figures without one.
    if (!sync.isEmpty()) {
        lines = platform::localizedString("Sync with \"%1\" (%2)")
                    .arg(hvcore::lastPathComponent(sync.isLocalFile() ? sync.toLocalFile() : sync.path()),
                         syncDirectionText(figure.syncFileDirection()));
    } else if (target.isLocalFile()) {
        const QString path = target.toLocalFile();
        const QString location = project.location();
        // The added slash keeps sibling folders apart: with a project at /work/plan, the file
        // /work/plan2/a.txt is not inside. Files inside show just their name, others a friendly
        // path.
        const bool inside =
            !location.isEmpty() && QDir::cleanPath(path).startsWith(QDir::cleanPath(location) + QLatin1Char('/'));
        const QString shown = inside ? hvcore::lastPathComponent(path) : hvcore::friendlyPath(path);
        const QString verb = figure.isFileBackedTextFigure() && !onlyOption ? platform::localizedString("Edit")
                                                                             : platform::localizedString("Open");
        lines = platform::localizedString("%1 \"%2\"").arg(verb, shown);
    } else if (!target.isEmpty()) {
        lines = platform::localizedString("Go to %1").arg(shortenedAddress(target));
    }
    // This hint is independent of the branches above. It also appears after a sync line, and
    // becomes the first line when none of them produced text.
    if (archive && !asset.URL().isEmpty()) {
        addLineToTipAddition(
            lines, platform::localizedString("Right-click, Asset > Open Link in Browser to open the original reference URL"));
    }
    return lines;
}

// The first match wins: a jump action, any other action except the none type, the figure's own
// jump, then its asset. The figure's own jump must resolve in the project to count, whereas a jump
// action gets a line even if its target is not found.
QString clickActionLine(const TXBaseFigure& figure, const TXProject* project, bool onlyOption)
{
    const auto action = figure.figureAction();
    if (action && action->type() == TXBaseAction::kTypeJump)
        return jumpLine(project, action->jumpTargetUUID());
    if (action && action->type() != TXBaseAction::kTypeNone)
        return action->descriptionForDoubleClick(nullptr);
    if (!figure.jumpUUID().isEmpty() && project && project->jumpTargetForJumpUUID(figure.jumpUUID()))
        return jumpLine(project, figure.jumpUUID());
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    // Without a project no asset is fetched, which is what allows the project to be dereferenced
    // in the call below.
    const auto asset = assetFigure && project ? assetFigure->asset() : nullptr;
    return asset ? assetLines(*assetFigure, *asset, *project, onlyOption) : QString();
}

QString datesLine(const TXBaseFigure& figure)
{
    const QDateTime start = figure.useStartDate() ? figure.startDate() : QDateTime();
    const QDateTime due = figure.useDueDate() ? figure.dueDate() : QDateTime();
    // Local midnight is read as a date without a time. One other time is enough to show both: a
    // start at 00:00 and a due time of 14:30 are each printed with their time.
    const bool withTime = (start.isValid() && !isMidnight(start)) || (due.isValid() && !isMidnight(due));
    if (start.isValid() && due.isValid())
        return platform::localizedString("%1-%2").arg(mediumDate(start, withTime), mediumDate(due, withTime));
    if (start.isValid())
        return platform::localizedString("Start: %1").arg(mediumDate(start, withTime));
    if (due.isValid())
        return platform::localizedString("Due: %1").arg(mediumDate(due, withTime));
    return {};
}

} // namespace

// As soon as either side has a flag, the figure members are ignored and both sides need a flag to
// match. Two empty objects compare as equal, so callers that need a real object have to test
// isNull first.
bool HoverObject::isSameAs(const HoverObject& other) const
{
    if (flag || other.flag) {
        return flag && other.flag && flag->figure() == other.flag->figure() &&
               flag->flagUUID() == other.flag->flagUUID() && flag->data() == other.flag->data();
    }
    return figure == other.figure;
}

void addLineToTipAddition(QString& tip, const QString& line, quint32 longLine)
{
    if (hvcore::containsText(tip))
        tip += QLatin1Char('\n');
    // Exactly 100 characters still pass uncut. A cut line has 96 + 3 = 99 characters, so sending
    // it through here again leaves it unchanged.
    if (longLine == 1 && line.size() > kTipLineMaximumLength)
        tip += line.left(kTipLineCutLength) + QStringLiteral("...");
    else
        tip += line;
}

// A negative setting is treated as unset. Zero is a valid value, and as the current delay it makes
// a mouse move update the tooltip at once.
double SelectTool::tooltipDelayForKeyFallback(const QString& key, double fallback)
{
    const double value = defaults().doubleForKeyWithDefault(key, fallback);
    return value < 0 ? fallback : value;
}

double SelectTool::tooltipInitialDelay()
{
    return tooltipDelayForKeyFallback(kFigureTooltipInitialDelayKey, kDefaultTooltipInitialDelay);
}

double SelectTool::tooltipFastDelay()
{
    return tooltipDelayForKeyFallback(kFigureTooltipFastDelayKey, kDefaultTooltipFastDelay);
}

double SelectTool::tooltipFastGracePeriod()
{
    return tooltipDelayForKeyFallback(kFigureTooltipFastGracePeriodKey, kDefaultTooltipFastGracePeriod);
}

// Returns an empty object when there is no event or canvas, when the point lies outside the
// visible part, when another window covers it, when a different modal window is open, or when the
// canvas is not its window's focus widget. Callers can therefore take an empty result as the one
// sign that nothing is to be described.
HoverObject SelectTool::objectToInspectForEvent(const std::optional<TXEvent>& event) const
{
    auto* canvas = view();
    if (!event || !canvas)
        return {};
    const QPointF viewPoint = canvas->convertPointFromWindow(event->locationInWindow);
    if (!canvas->visibleRect().contains(viewPoint))
        return {};
    QWidget* window = canvas->window();
    const QPoint global = canvas->mapToGlobal(canvas->convertPointToWidget(viewPoint).toPoint());
    // A floating panel or popover over the pointer hides what lies below.
    const QWidget* tip = controls::HVTooltip::sharedTooltip().window();
    // The canvas window and the tip's own window are left out, so neither counts as covering the
    // pointer. The comparison is made in global coordinates, which frameGeometry uses for
    // top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == window || top == tip || !top->isVisible())
            continue;
        const Qt::WindowType type = top->windowType();
        if ((type == Qt::Tool || type == Qt::Popup || type == Qt::Drawer) && top->frameGeometry().contains(global))
            return {};
    }
    const QWidget* modal = QApplication::activeModalWidget();
    if ((modal && modal != window) || !window || window->focusWidget() != canvas)
        return {};
    const QPointF point = hvcore::integralPoint(viewPoint);
    // Flags are looked up before figures. A flag without tooltip text still ends the search, so
    // the figure beneath it is not described in its place.
    if (const auto flag = canvas->findFlagUnderPoint(point)) {
        if (hvcore::containsText(flag->tooltip()))
            return {flag, nullptr};
        return {};
    }
    const quint32 options = kTXFindFigureExactShape | kTXFindFigureInsideCollections | kTXFindFigureItemsOfActiveCollection;
    return {nullptr, canvas->findFigureUnderPointOptions(point, options)};
}

// The event is stored first because the status bar message and the tooltip both read it from the
// member. A delayed updateTooltip therefore works with the newest stored move, not with the one
// that scheduled it. The delay state is refreshed before the delay is read, so an expired grace
// period no longer gives the fast delay.
void SelectTool::mouseMoveEventAtLocalPoint(const TXEvent& event, const QPointF& point)
{
    if (!view())
        return;
    m_lastMoveEvent = event;
    refreshTooltipDelayState();
    view()->updateHoverAccessoriesWithPoint(point);
    updateImmediateHoverStatusBarMessage();
    // With a zero delay, or with both kinds of tips switched off, there is nothing to wait for and
    // the update runs directly.
    if (m_tooltipDelay != 0 && (figureTooltipsShown() || flagTooltipsShown()))
        platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("updateTooltip"), m_tooltipDelay,
                                                           [this]() { updateTooltip(); });
    else
        updateTooltip();
}

QString SelectTool::tooltipTextForFlag(const TXBaseFlag& flag) const
{
    QString text = flag.tooltip().trimmed();
    // Only note flags have variables replaced. The drawing's variables go first and the project's
    // custom variables second, so the second pass also sees text that the first one inserted.
    if (flag.flagUUID() == kTXFlagUUIDNote) {
        const auto figure = flag.figure();
        const auto drawing = figure ? figure->drawing() : nullptr;
        const auto project = drawing ? drawing->project() : nullptr;
        if (drawing) {
            replaceVariablesWithDictionaryWithPrefixSuffixOptions(text, drawing->variablesDictionary(),
                                                                  kInlineVariableFormatPrefix,
                                                                  kInlineVariableFormatSuffix, 1);
        }
        if (project && project->customVariableManager()) {
            replaceVariablesWithDictionaryWithPrefixSuffixOptions(
                text, project->customVariableManager()->customVariablesDictionaryWithScope(0),
                TXCustomVariable::syntaxPrefix(), TXCustomVariable::syntaxSuffix(), 0);
        }
    }
    return hvcore::containsText(text) ? text : QString();
}

// Builds the tip line by line in a fixed order: identifier, click action, progress, rating,
// priority, dates, tags, custom data and resources. Parts without content add no line, and a tip
// without any text comes back as an empty string. Tags, custom data and resources need a project,
// so a figure without a drawing goes without them.
QString SelectTool::tooltipTextForFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    if (!figure)
        return {};
    const auto drawing = figure->drawing();
    const auto project = drawing ? drawing->project() : nullptr;
    QString tip;
    const auto add = [&tip](const QString& line) {
        if (!line.isEmpty())
            addLineToTipAddition(tip, line);
    };
    const bool identified = defaults().boolForKeyWithDefault(kFigureTooltipInfoIdentifierKey, false);
    const bool onlyIfLocal = defaults().boolForKeyWithDefault(kFigureTooltipInfoIdentifierOnlyIfLocalKey, true);
    // The identifier is off by default. When it is on, the second setting, on by default, still
    // leaves it out for figures that have a master asset UUID.
    if (!figure->identifier().isEmpty() && identified && !(onlyIfLocal && !figure->masterAssetUUID().isEmpty()))
        add(platform::localizedString("Identifier: \"%1\"").arg(figure->identifier()));
    // The line says what a click with the keys held now would do.
    const bool onlyOption = m_lastMoveEvent && m_lastMoveEvent->isOnlyOptionKeyDown();
    // Several lines come as one, each already cut.
    const QString action = clickActionLine(*figure, project.get(), onlyOption);
    // Splitting lets the length limit apply to each line separately; passed as one string, a long
    // first line could cut off the lines after it.
    for (const QString& line : action.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        add(line);
    const int percent = figure->percentComplete();
    // A visible checkmark shows any percentage, including 0 and 100. Without one, only 1 to 99 are
    // worth a line.
    if (figure->isCheckmarkVisible() || (percent > 0 && percent < 100))
        add(platform::localizedString("%1% done").arg(percent));
    if (figure->rating() > 0)
        add(hvcore::stringForRatingWithHollowStars(figure->rating(), true));
    if (figure->priority() != 0)
        add(platform::localizedString("%1 Priority").arg(TXBaseFigure::priorityStringForPriority(figure->priority())));
    add(datesLine(*figure));
    if (project && dynamic_cast<const TXAssetFigure*>(figure.get())) {
        QStringList tags;
        for (const QString& uuid : TXAssetFigure::figureTagUUIDsOf(*figure)) {
            // UUIDs that the project cannot resolve to a tag are skipped.
            if (const auto tag = project->findTagWithUUID(uuid))
                tags.append(QStringLiteral("#") + tag->metaString());
        }
        add(joinedSorted(tags));
    }
    if (project && project->customDataKeyManager()) {
        QStringList items;
        for (const QString& uuid : figure->customDataKeyUUIDs()) {
            const auto key = project->customDataKeyManager()->customDataKeyWithUUID(uuid);
            const QVariant value = figure->valueForCustomDataKeyUUID(uuid);
            if (!key || !value.isValid())
                continue;
            const QString shown = key->formattedStringWithValue(value);
            if (!hvcore::containsText(shown))
                continue;
            const QString quote = shown.contains(QLatin1Char(' ')) ? QStringLiteral("\"") : QString();
            // A key named "Work Phase" with the value "first draft" gives #WorkPhase="first
            // draft"; a value without a blank gets no quotes. The four arguments are filled in by
            // one call, so a "%2" inside a name or value is not taken for a placeholder.
            items.append(QStringLiteral("#%1=%2%3%4").arg(withoutCharacters(key->name(), QString()), quote, shown, quote));
        }
        add(joinedSorted(items));
    }
    if (project && project->resourceManager()) {
        QStringList items;
        for (const QString& uuid : figure->resourceUUIDs()) {
            // Besides whitespace, commas are removed from resource names, so each name stays one
            // unbroken item in the blank-separated line.
            if (const auto resource = project->resourceManager()->resourceWithUUID(uuid))
                items.append(QStringLiteral("@") + withoutCharacters(resource->name(), QStringLiteral(",")));
        }
        add(joinedSorted(items));
    }
    return hvcore::containsText(tip) ? tip : QString();
}

QString SelectTool::statusBarMessageForObject(const HoverObject& object) const
{
    if (object.flag)
        return tooltipTextForFlag(*object.flag);
    // A selected figure gives no message, while a flag gives its text whatever is selected. The
    // line breaks of the figure tip become bullets to fit a single line.
    if (object.figure && view() && !view()->isFigureSelected(object.figure)) {
        QString tip = tooltipTextForFigure(object.figure);
        return tip.replace(QLatin1Char('\n'), QStringLiteral(" \u2022 "));
    }
    return {};
}

// The display call is made in every case, with an empty message when the application is inactive,
// a button is down, a figure is being edited or nothing is under the pointer.
void SelectTool::updateImmediateHoverStatusBarMessage()
{
    QString message;
    if (isApplicationActive() && !isMouseButtonDown() && view() && !view()->isFigureEditing())
        message = statusBarMessageForObject(objectToInspectForEvent(m_lastMoveEvent));
    displayStatusBarMessage(view(), message);
}

// Runs directly from a mouse move or later from the run loop. Because conditions may have changed
// in between, application state, mouse buttons, editing and the object under the pointer are all
// examined again here.
void SelectTool::updateTooltip()
{
    refreshTooltipDelayState();
    if (!isApplicationActive()) {
        resetTooltip();
        return;
    }
    const HoverObject object = objectToInspectForEvent(m_lastMoveEvent);
    // A missing move event also yields a null object, so this exit guarantees that m_lastMoveEvent
    // can be dereferenced below.
    if (object.isNull() || isMouseButtonDown() || !view() || view()->isFigureEditing()) {
        resetTooltipOnly();
        return;
    }
    controls::HVTooltip& tooltip = controls::HVTooltip::sharedTooltip();
    const QPointF viewPoint = view()->convertPointFromWindow(m_lastMoveEvent->locationInWindow);
    const QPoint global = view()->mapToGlobal(view()->convertPointToWidget(viewPoint).toPoint());
    // For an unchanged object only the position is updated, and the text is not built again.
    if (object.isSameAs(m_lastObject)) {
        tooltip.setPositionWithGlobalPointIfNeeded(global);
    } else {
        const QString text = object.flag ? tooltipTextForFlag(*object.flag) : tooltipTextForFigure(object.figure);
        if (text.isEmpty()) {
            resetTooltipOnly();
            return;
        }
        if (object.flag ? flagTooltipsShown() : figureTooltipsShown()) {
            tooltip.setStringAtGlobalPoint(text, global);
            m_tooltipVisible = true;
        } else {
            // This kind of tip is switched off, but one of the other kind may still be showing for
            // the previous object and has to go.
            if (m_tooltipVisible)
                controls::HVTooltip::remove();
            m_tooltipVisible = false;
        }
    }
    m_lastObject = object;
    // While a tip is visible the fast delay has no expiry, which the zero stands for. The
    // countdown begins in resetTooltipAndStatusBar.
    if (m_tooltipVisible) {
        m_tooltipDelay = tooltipFastDelay();
        m_tooltipFastDelayExpiresTimestamp = 0;
    }
}

void SelectTool::resetTooltipAndStatusBar(bool clearStatusBar)
{
    const double now = nowSeconds();
    // Read before the flag is cleared below, since it decides whether a grace period starts.
    const bool wasVisible = m_tooltipVisible;
    m_lastObject = {};
    if (clearStatusBar)
        displayStatusBarMessage(view(), QString());
    controls::HVTooltip::remove();
    m_tooltipVisible = false;
    // With a grace period of 2 seconds, hiding a visible tip at 50 sets the expiry to 52. Another
    // reset at 51 matches no branch and leaves the fast delay running; one at 52 finds it expired
    // and restores the initial delay.
    if (wasVisible) {
        m_tooltipDelay = tooltipFastDelay();
        m_tooltipFastDelayExpiresTimestamp = now + tooltipFastGracePeriod();
    } else if (m_tooltipFastDelayExpiresTimestamp > 0 && m_tooltipFastDelayExpiresTimestamp <= now) {
        m_tooltipDelay = tooltipInitialDelay();
        m_tooltipFastDelayExpiresTimestamp = 0;
    } else if (m_tooltipFastDelayExpiresTimestamp <= 0) {
        m_tooltipDelay = tooltipInitialDelay();
    }
}

// Ends an expired grace period even if no reset happens in the meantime. A visible tip is left
// alone, as its fast delay lasts for as long as it shows.
void SelectTool::refreshTooltipDelayState()
{
    if (!m_tooltipVisible && m_tooltipFastDelayExpiresTimestamp > 0 &&
        m_tooltipFastDelayExpiresTimestamp <= nowSeconds()) {
        m_tooltipDelay = tooltipInitialDelay();
        m_tooltipFastDelayExpiresTimestamp = 0;
    }
}

} // namespace canvas
