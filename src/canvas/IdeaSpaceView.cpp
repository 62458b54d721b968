/*
 * Runs the interactive canvas between its base drawing view and the window that hosts it. Setting
 * a drawing registers the application-wide observers, and clearing it removes them along with any
 * queued calls. Selection, inspector and previewer refreshes are queued on the main run loop under
 * fixed names, so that repeated requests merge into one. Whatever concerns the window goes through
 * m_host, which may be null and is checked before each use. Focus, presses and key-downs arrive
 * both as ordinary widget events and as notifications, and the two paths share state such as
 * m_ignoreNextMouseDown.
 */
#include "canvas/IdeaSpaceView.h"
#include "canvas/viewing/LiveViewers.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "controls/HVZoomScrollView.h"
#include "controls/text/HVTextView.h"
#include "platform/MouseRelease.h"
#include "platform/ModalSessions.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>

namespace canvas {

using namespace tavlocore;

namespace {

// Queued calls are found again by canvas and name. Queueing and cancelling must use the same
// constant, or the old call stays pending beside the new one.
const QString kRefreshSelectionSelector = QStringLiteral("refreshSelection");
const QString kRefreshMaybeSelector = QStringLiteral("refreshDueToInspectorRefreshMaybe");
const QString kMarkedPreviewSelector = QStringLiteral("refreshMarkedPreviewNow");

// The key the application gives the key-down it makes for the media Play key.
bool isPlayKey(const TXEvent& event)
{
    return event.key == Qt::Key_MediaPlay || event.key == Qt::Key_MediaTogglePlayPause;
}

} // namespace

IdeaSpaceView::IdeaSpaceView(QWidget* parent)
    : TXBaseDrawingView(parent)
{
    setUp();
}

IdeaSpaceView::~IdeaSpaceView()
{
    // While the canvas is still whole, so the tool can end its gesture through it.
    stopViewingAllFigures();
    setActiveTool(nullptr);
    stopEditingFigure();
    removeObservers();
    // The queued calls capture this, so one left behind would run on a destroyed canvas.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
}

void IdeaSpaceView::setUp()
{
    auto* editor = new controls::HVTextView(this);
    editor->setGeometry(0, 0, 100, 100);
    // With no margin and no frame the text starts at the editor's own edge.
    editor->document()->setDocumentMargin(0);
    editor->setFrameShape(QFrame::NoFrame);
    // Viewport, widget and style sheet are all made see-through, so that the canvas shows behind
    // the text being edited.
    editor->viewport()->setAutoFillBackground(false);
    editor->setAutoFillBackground(false);
    editor->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    editor->setUndoRedoEnabled(true);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setDelegate(this);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFigureEditor(editor);
    setAcceptDrops(true);
    if (auto* scrollView = enclosingScrollView())
        scrollView->setFrameShape(QFrame::NoFrame);
    // The instant-document templates, for the context menu.
    fillCreateDocumentMenu();
}

std::shared_ptr<TXProject> IdeaSpaceView::project() const
{
    // Null without a drawing, and also when the drawing's context is not a project; callers have
    // to check.
    const auto shown = drawing();
    return shown ? std::dynamic_pointer_cast<TXProject>(shown->context()) : nullptr;
}

bool IdeaSpaceView::isReadOnly() const
{
    // The host's answer wins, even when the drawing itself says otherwise. The drawing is asked
    // only when the canvas has no host.
    if (m_host)
        return m_host->isReadOnly();
    const auto shown = drawing();
    return shown && shown->isReadOnly();
}

// MARK: Drawing and observers

void IdeaSpaceView::setDrawing(const std::shared_ptr<TXBaseDrawing>& newDrawing)
{
    // Cleared ahead of the early return, so that setting the same drawing again also drops a
    // leftover request to ignore a press.
    m_ignoreNextMouseDown = false;
    setMouseTracking(true);
    if (newDrawing == drawing())
        return;
    m_smartZoomEnabled = false;
    // No press is remembered from the previous drawing; its point would mean nothing in the new
    // one.
    m_mouseDownPointInView = kHugePoint;
    closeMiniPopovers();
    if (!newDrawing) {
        // Removed before the base lets the drawing (and its project) go.
        platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
        removeObservers();
    }
    TXBaseDrawingView::setDrawing(newDrawing);
    if (newDrawing) {
        if (auto* scrollView = enclosingScrollView())
            scrollView->setFrameShape(QFrame::NoFrame);
        updateRulers();
        primeAppKitRulersIfNeeded();
        // Follows the ruler set-up because a first registration calls themeChanged, which
        // refreshes the rulers' theme too.
        registerObservers();
        // Mermaid diagrams: their previews follow their files.
        refreshMermaidDiagrams();
    }
}

void IdeaSpaceView::registerObservers()
{
    // A pane that switches drawings without closing the old one first must
    // not leave a second registration behind.
    if (m_observing)
        return;
    m_observing = true;
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    // One pointer stands for all the registrations below, so a single removeObserver call in
    // removeObservers ends them together.
    const void* observer = static_cast<const void*>(this);
    centre.addObserver(observer, kThemeChangedNotification, nullptr,
                       [this](const platform::Notification&) { themeChanged(); });
    // Applied once directly, since a theme change from before the registration was not heard.
    themeChanged();
    // Kept because the next registration is limited to the window the canvas is in at this moment.
    m_observedWindow = window();
    centre.addObserver(observer, kWindowDidResignMainNotification, static_cast<const void*>(window()),
                       [this](const platform::Notification& notification) { windowDidResignMain(notification); });
    centre.addObserver(observer, kApplicationLeftMouseDownNotification, nullptr,
                       [this](const platform::Notification& notification) { applicationLeftMouseDown(notification); });
    centre.addObserver(observer, kApplicationKeyDownNotification, nullptr,
                       [this](const platform::Notification& notification) { applicationKeyDown(notification); });
    // The canvas is also given as the sender to listen to, so that a layer change in another
    // canvas does not arrive here. The registrations with a null sender hear everyone.
    centre.addObserver(observer, kBaseDrawingViewActiveLayerChanged, observer,
                       [this](const platform::Notification& notification) { activeLayerChanged(notification); });
    centre.addObserver(observer, kIdeaspaceUpdateRulersNotification, nullptr,
                       [this](const platform::Notification&) { updateRulers(); });
    centre.addObserver(observer, tavlocore::kTXPreferencesIdeaspaceAllNeedRefreshNotification, nullptr,
                       [this](const platform::Notification&) { update(); });
}

void IdeaSpaceView::removeObservers()
{
    const void* observer = static_cast<const void*>(this);
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
    // The project has a notification centre of its own, and it is reached through the drawing.
    // This must therefore run while the drawing is still set, as setDrawing and the destructor
    // take care to do.
    if (auto shownProject = project())
        shownProject->notificationCenter()->removeObserver(observer);
    m_observing = false;
    m_observedWindow = nullptr;
}

bool IdeaSpaceView::event(QEvent* event)
{
    // Gestures and keys are offered to the canvas before the base class; an event that either
    // check takes does not reach the base.
    if (event->type() == QEvent::NativeGesture && nativeGestureEvent(*static_cast<QNativeGestureEvent*>(event)))
        return true;
    if (keyEventBeforeShortcuts(*event))
        return true;
    return TXBaseDrawingView::event(event);
}

void IdeaSpaceView::themeChanged()
{
    const std::optional<QColor> colour =
        m_host ? m_host->themeColorForElementInherit(QStringLiteral("fill.Content"), false) : std::nullopt;
    // No host, no theme value and an invalid colour all end in white.
    m_backgroundColor = colour && colour->isValid() ? *colour : QColor(Qt::white);
    QPalette shades = palette();
    shades.setColor(QPalette::Window, m_backgroundColor);
    setPalette(shades);
    update();
    refreshRulerTheme();
}


// MARK: Inspector

std::vector<TXInspectableObject> IdeaSpaceView::inspectableObjectList() const
{
    // The first source with something to offer wins: unlocked selected figures, a lone selected
    // figure, the figure being edited, the tool's object, and last the drawing. With one unlocked
    // and two locked figures selected, only the unlocked one is listed.
    std::vector<TXInspectableObject> objects;
    const TXFigureList unlocked = selectedUnlockedFigures();
    if (!unlocked.empty()) {
        for (const auto& figure : unlocked)
            objects.emplace_back(figure);
        return objects;
    }
    const TXFigureList selection = selectedFigures();
    // No selected figure counts as unlocked by now. A single one is still inspected while it has a
    // live viewer or the canvas is read-only; two locked figures fall through to the sources
    // below.
    if (selection.size() == 1 && (viewerForFigure(selection.front()) || isReadOnly())) {
        objects.emplace_back(selection.front());
        return objects;
    }
    if (const auto edited = figureBeingEdited()) {
        objects.emplace_back(edited);
        return objects;
    }
    if (const auto tool = activeTool()) {
        TXInspectableObject object = tool->inspectableObject();
        if (!std::holds_alternative<std::monostate>(object)) {
            objects.push_back(std::move(object));
            return objects;
        }
    }
    // Without a drawing the list stays empty, so callers cannot rely on a first element.
    if (const auto shown = drawing())
        objects.emplace_back(shown);
    return objects;
}

QVariantList IdeaSpaceView::inspectableObjects() const
{
    QVariantList list;
    for (const auto& object : inspectableObjectList()) {
        // Each object is stored under its exact shared_ptr type, and a reader has to ask the
        // QVariant for that same type. Kinds other than these three are left out.
        if (auto figure = std::get_if<std::shared_ptr<TXBaseFigure>>(&object))
            list.append(QVariant::fromValue(*figure));
        else if (auto shown = std::get_if<std::shared_ptr<TXBaseDrawing>>(&object))
            list.append(QVariant::fromValue(*shown));
        else if (auto scribble = std::get_if<std::shared_ptr<TXBaseScribble>>(&object))
            list.append(QVariant::fromValue(*scribble));
    }
    return list;
}

void IdeaSpaceView::refreshInspectorImmediately(bool immediately)
{
    // A request made in the middle of a stroke is dropped, not postponed, so the inspector needs a
    // new request once the stroke has ended.
    const auto shown = drawing();
    if (shown && shown->scribble() && shown->scribble()->isStroking())
        return;
    if (m_host)
        m_host->refreshInspectorImmediately(immediately);
}

void IdeaSpaceView::displayStatusBarMessage(const QString& message)
{
    if (m_host)
        m_host->displayStatusBarMessage(message);
}

void IdeaSpaceView::refreshSelection()
{
    // The work is done right here, so a refresh still in the queue would only repeat it.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kRefreshSelectionSelector,
                                                                                  QVariant());
    // Keeps the inspector from following every intermediate step while the base rebuilds the
    // selection.
    if (m_host)
        m_host->setInspectorIgnoresRefreshes(true);
    TXBaseDrawingView::refreshSelection();
    if (m_host) {
        // Lifted before the one refresh that follows, so that it is not asked for while the
        // inspector still ignores refreshes.
        m_host->setInspectorIgnoresRefreshes(false);
        m_host->refreshInspectorWithSameSelection();
    }
}

void IdeaSpaceView::refreshView()
{
    TXBaseDrawingView::refreshView();
    refreshMarkedPreview();
}

void IdeaSpaceView::refreshDueToInspectorRefresh()
{
    // Even with no delay the call waits for the run loop, so several requests made in one go lead
    // to a single run.
    platform::RunLoop::main().cancelAndPerformSelector(this, kRefreshMaybeSelector, 0.0,
                                                      [this]() { refreshDueToInspectorRefreshMaybe(); });
}

void IdeaSpaceView::refreshDueToInspectorRefreshMaybe()
{
    // Held back through a press or a drag, without looking again at every turn.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || m_mouseIsBusy) {
        // Goes back to the start of the chain instead of straight to the refresh, so that a new
        // press begun in the meantime holds it back again.
        platform::performAfterMouseRelease(this, [this] { refreshDueToInspectorRefresh(); });
        return;
    }
    refreshDueToInspectorRefreshNow();
}

void IdeaSpaceView::refreshDueToInspectorRefreshNow()
{
    // Lets this be called directly without a queued run repeating the work afterwards.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kRefreshMaybeSelector,
                                                                                  QVariant());
    fillApplyStyleMainMenus();
}

int IdeaSpaceView::markedPreviewExportOptions()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The two preferences set separate bits: both on give 24, neither gives 0.
    int options = 0;
    if (defaults.boolForKey(QStringLiteral("Marked Preview Include Meta")))
        options |= 8;
    if (defaults.boolForKey(QStringLiteral("Marked Preview Include Note")))
        options |= 16;
    return options;
}

void IdeaSpaceView::refreshMarkedPreview()
{
    if (!m_host || !m_host->shouldStreamToMarked())
        return;
    // Each request restarts the wait, so the text goes out only after the refreshes pause. With an
    // interval of 2.0, requests at 0, 1 and 1.5 lead to one update at 3.5.
    const double interval = platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(
        QStringLiteral("Marked Preview Interval"), 2.0);
    platform::RunLoop::main().cancelAndPerformSelector(this, kMarkedPreviewSelector, interval,
                                                      [this]() { refreshMarkedPreviewNow(); });
}

void IdeaSpaceView::refreshMarkedPreviewNow()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kMarkedPreviewSelector,
                                                                                  QVariant());
    // Checked again because the host may have changed during the wait.
    if (!m_host)
        return;
    // The selection as Markdown, figures' text as the user wrote it; none
    // selected empties the previewer.
    tavlocore::TXTextExportInfo info = tavlocore::TXTextExportInfo::exportAsPlainTextWithFormatOptions(
        tavlocore::kTXTextExportFormatMarkdown, quint32(markedPreviewExportOptions()));
    info.setMarkdownRendererFlags({{tavlocore::kTXMarkdownKeepFigureTextKey, true}});
    const auto text = textForSelectionWithExportInfo(info);
    m_host->streamTextToMarked(text ? text->string() : QString());
}

// MARK: Application-wide events

void IdeaSpaceView::applicationLeftMouseDown(const platform::Notification& notification)
{
    const auto* qtEvent = notification.objectAs<QMouseEvent>();
    if (!qtEvent || !isVisible())
        return;
    // The event's position is in the coordinates of the window it went to.
    const QPointF windowPoint = qtEvent->position();
    const QPointF point = convertPointFromWindow(windowPoint);
    // Presses outside the visible part of the canvas, or during a modal session, leave selection,
    // focus and popovers alone.
    if (!isPointInVisibleRect(point) || platform::ModalSessions::shared().isModal())
        return;
    // childAt returns the deepest widget at the point, so a press on a live viewer yields the
    // viewer or a part of it rather than the canvas.
    QWidget* hit = window()->childAt(windowPoint.toPoint());
    const bool hitInCanvas = hit && (hit == this || isAncestorOf(hit));
    if (isSelectToolActive()) {
        // A child widget can keep a press to itself, and the canvas would then not select the
        // figure underneath. The press is replayed only if it hit that figure's own viewer and the
        // figure is neither selected nor being edited.
        if (hit && hit != this && isAncestorOf(hit)) {
            const auto figure = findFigureUnderPointOptions(point, 6);
            QWidget* viewer = figure ? viewerForFigure(figure) : nullptr;
            if (figure && !isFigureSelected(figure) && figure != figureBeingEdited() && viewer
                && (viewer == hit || viewer->isAncestorOf(hit))) {
                // Sent as a complete click, down and up, so that the canvas is not left waiting
                // for a release that goes to the child widget.
                TXEvent down = TXEvent::mouseEvent(TXEventType::LeftMouseDown, windowPoint, qtEvent->modifiers());
                TXEvent up = TXEvent::mouseEvent(TXEventType::LeftMouseUp, windowPoint, qtEvent->modifiers());
                mouseDown(down);
                mouseUp(up);
            }
        }
        // Taking the focus is what switches panes: focusInEvent then asks the host to activate
        // this one.
        if (m_host && !m_host->isActivePane())
            setFocus(Qt::MouseFocusReason);
    }
    // With nothing selected, a press on the canvas serves only to close the popover. The flag asks
    // the canvas to ignore the press itself, which would otherwise act on the drawing as well.
    if (isNothingSelected() && hitInCanvas && m_host && m_host->hasActiveInspectorPopover()) {
        m_host->closeActiveInspectorPopover();
        m_ignoreNextMouseDown = true;
    }
}

void IdeaSpaceView::applicationKeyDown(const platform::Notification& notification)
{
    const auto* qtEvent = notification.objectAs<QKeyEvent>();
    if (!qtEvent)
        return;
    const TXEvent event = TXEvent::fromKeyEvent(*qtEvent, TXEventType::KeyDown);
    if (event.key == Qt::Key_Escape) {
        closeMiniPopoversAfterDelay(0);
        return;
    }
    if (!isPlayKey(event))
        return;
    const QString wanted = platform::UserDefaults::standardUserDefaults()
                               .stringForKeyWithDefault(QStringLiteral("Play Media Modifiers"), QStringLiteral("shift"))
                               .toLower();
    // Each modifier must be held exactly when the preference names it. With the default "shift",
    // Shift+Play matches, but Play alone and Shift+Command+Play do not. A value naming none of the
    // four asks for the bare key.
    const bool agree = wanted.contains(QStringLiteral("shift")) == event.isShiftKeyDown()
        && wanted.contains(QStringLiteral("control")) == event.isControlKeyDown()
        && wanted.contains(QStringLiteral("option")) == event.isOptionKeyDown()
        && wanted.contains(QStringLiteral("command")) == event.isCommandKeyDown();
    if (agree)
        playPause();
}

void IdeaSpaceView::windowDidResignMain(const platform::Notification&)
{
    removeSharedTooltip();
}

void IdeaSpaceView::playPause()
{
    if (m_host)
        m_host->startPauseMedia();
}

// MARK: Editing and viewing

bool IdeaSpaceView::startEditingFigureWithEvent(const std::shared_ptr<TXBaseFigure>& figure, const TXEvent& event)
{
    // Quick zoom blocks editing here just as it blocks live viewing in startViewingFigure.
    if (m_quickZoomEnabled)
        return false;
    if (!TXBaseDrawingView::startEditingFigureWithEvent(figure, event))
        return false;
    // Waits until the base has accepted the figure, because before that there is no edited text to
    // work on.
    showEquationAttachmentsOfEditedText();
    return true;
}

bool IdeaSpaceView::startPlayingVideoFigure(const std::shared_ptr<TXBaseFigure>&)
{
    // No in-place media playback on this canvas yet.
    return false;
}

std::shared_ptr<TXBaseFigure> IdeaSpaceView::videoFigureBeingPlayed() const
{
    // Matches startPlayingVideoFigure, which always refuses: there is never a playing figure or a
    // player to report.
    return nullptr;
}

QWidget* IdeaSpaceView::figureVideoPlayer() const
{
    return nullptr;
}

void IdeaSpaceView::stopPlayingVideoFigure() {}

bool IdeaSpaceView::startViewingFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    if (m_quickZoomEnabled || !figure)
        return false;
    // A figure already on view counts as success and keeps its viewer; a second one is not
    // created.
    if (isViewingFigure(figure))
        return true;
    return startViewingFigureWithViewer(figure, createLiveViewerForFigure(figure));
}

bool IdeaSpaceView::canKeepViewingFigure(const std::shared_ptr<TXBaseFigure>& figure) const
{
    const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    QWidget* viewer = viewerForFigure(figure);
    if (!asset || !viewer)
        return false;
    // The kind of viewer in place picks the test. A figure shown in a PDF viewer that is no longer
    // a live PDF gets false, even if it would now qualify as live web content. A viewer without a
    // PDF view is judged as a web viewer.
    return LivePDFViewer::pdfViewOf(viewer) ? LivePDFViewer::isLivePDFFigure(*asset)
                                            : LiveWebViewer::isLiveWebFigure(*asset);
}

// MARK: First responder

void IdeaSpaceView::focusInEvent(QFocusEvent* event)
{
    TXBaseDrawingView::focusInEvent(event);
    if (m_host)
        m_host->activatePane();
    // An invalid colour stands for no glow.
    setGlowColor(QColor());
    // During in-place editing the focus is passed on, so that typing reaches the text. This sets
    // off focusOutEvent at once, which finds the editor focused and leaves the glow off.
    if (controls::HVTextView* editor = figureEditor(); editor && editor->isVisible() && isFigureEditing())
        editor->setFocus(Qt::OtherFocusReason);
}

void IdeaSpaceView::focusOutEvent(QFocusEvent* event)
{
    TXBaseDrawingView::focusOutEvent(event);
    // Focus moving into the in-place editor is still the canvas's own.
    if (controls::HVTextView* editor = figureEditor(); editor && editor->hasFocus())
        return;
    // A translucent grey marks the canvas as out of focus; 0.3 * 255 is 76.5, cut to an alpha of
    // 76.
    setGlowColor(QColor(64, 64, 64, int(0.3 * 255)));
}

// MARK: Selection helpers

QRectF IdeaSpaceView::selectionAnchorRect() const
{
    // With nothing selected the anchor is the top third of what is visible: a visible area 900
    // high gives a rectangle 300 high at its top.
    if (isNothingSelected()) {
        const QRectF visible = visibleRect();
        return QRectF(visible.left(), visible.top(), visible.width(), visible.height() / 3.0);
    }
    return TXBaseShape::realizedBoundsForShapes(selectedFigures());
}

void IdeaSpaceView::undoableRefreshSelection()
{
    // Registers itself again each time it runs, so that the refresh takes part in redo as well as
    // undo.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndoWithTarget(this, [this]() { undoableRefreshSelection(); });
    // Queued rather than run at once, so that the other steps of the same undo can change their
    // figures first and one refresh covers them all.
    platform::RunLoop::main().cancelAndPerformSelector(this, kRefreshSelectionSelector, 0.0,
                                                      [this]() { refreshSelection(); });
}

void IdeaSpaceView::undoableSelectFigures(const TXFigureList& figures)
{
    if (platform::UndoManager* undo = undoManager()) {
        std::vector<std::weak_ptr<TXBaseFigure>> previous;
        // Read before the call at the end replaces the selection; this list is what undo brings
        // back.
        for (const auto& figure : selectedFigures())
            previous.push_back(figure);
        // Weak: the undo stack must not keep removed figures alive.
        undo->registerUndoWithTarget(this, [this, previous]() {
            TXFigureList figures;
            // Figures that no longer exist are skipped, so the restored selection may be smaller
            // than the recorded one, or empty.
            for (const auto& weak : previous) {
                if (auto figure = weak.lock())
                    figures.push_back(figure);
            }
            // Going through the same method records the selection being replaced, which is what
            // lets redo return to it.
            undoableSelectFigures(figures);
        });
    }
    addFiguresAsOnlySelection(figures);
}

} // namespace canvas
