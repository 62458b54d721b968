/*
 * Shows one idea space at a time in a zooming scroll view around a canvas, and keeps its zoom,
 * scroll position and active layer in the project's session attributes between visits. Setting an
 * asset first leaves the idea space shown (state stored, edits saved, drawing closed) and then
 * enters the new one, whose drawing may be loaded in the background. A counter raised on leaving
 * and entering lets a late load see that it has been overtaken. While a load is pending, an
 * indicator lies over the pane and a jump target waits until the drawing is shown.
 */
#include "project/IdeaSpaceContentController.h"

#include "controls/HVClipView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/ProgressIndicator.h"
#include "hvcore/UserDefaultsColors.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <utility>

namespace project {

namespace {

const QString kLightBackgroundKey = QStringLiteral("Clipview Background Light Color");
const QString kDarkBackgroundKey = QStringLiteral("Clipview Background Dark Color");
const QString kPreviewOnCloseKey = QStringLiteral("Preview Update On Idea Space Close");
const QString kPreviewOnOpenKey = QStringLiteral("Preview Update On Idea Space Open");

// A static inside the function exists from its first use, whatever the order in which other
// statics are set up. While it is empty, the application's own canvas is made.
IdeaSpaceContentCanvasFactory& canvasFactory()
{
    static IdeaSpaceContentCanvasFactory factory;
    return factory;
}

QString number(double value)
{
    // Seventeen significant digits bring any finite double back unchanged when the text is read
    // again; 0.1 is written as 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

} // namespace

IdeaSpaceContentController::IdeaSpaceContentController(QObject* parent) : SubContentController(parent)
{
    // The factory is asked once, here, so setCanvasFactory affects only controllers made after it.
    m_canvas = canvasFactory() ? canvasFactory()() : makeIdeaSpaceContentCanvas();
}

IdeaSpaceContentController::~IdeaSpaceContentController()
{
    // The canvas gets its host through this controller, so the link is cut while the controller is
    // still whole.
    if (m_canvas)
        m_canvas->setSubContentController(nullptr);
}

IdeaSpaceContentController* IdeaSpaceContentController::defaultViewController()
{
    return new IdeaSpaceContentController;
}

void IdeaSpaceContentController::setCanvasFactory(IdeaSpaceContentCanvasFactory factory)
{
    canvasFactory() = std::move(factory);
}

controls::HVZoomScrollView* IdeaSpaceContentController::zoomScrollView()
{
    return qobject_cast<controls::HVZoomScrollView*>(view());
}

QWidget* IdeaSpaceContentController::loadView()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    auto* scroll = new controls::HVZoomScrollView;
    auto* clip = new controls::HVClipView;
    clip->setCenteringEnabled(defaults.boolForKey(tavlocore::kTXPreferencesViewCenterContents));
    scroll->setContentView(clip);
    // No drawing is known yet, so the document starts without a size; showIdeaSpace sets the
    // drawing's own.
    scroll->setDocumentView(m_canvas->widget(), QSizeF(0, 0));
    // Qt scroll areas do not bounce, so "Disable Scroll Elasticity" has nothing to switch.
    // Limits that are missing or out of order would pin the zoom at 0.
    const double minimum = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceMinZoomFactor);
    const double maximum = defaults.doubleForKey(tavlocore::kTXPreferencesIdeaspaceMaxZoomFactor);
    // Limits of 0.1 and 8 are applied, as are equal ones; a minimum of 0, or 4 with a maximum of
    // 2, leaves the scroll view's own limits in place.
    if (minimum > 0 && maximum >= minimum) {
        scroll->setMinMagnification(minimum);
        scroll->setMaxMagnification(maximum);
    }
    return scroll;
}

void IdeaSpaceContentController::viewDidLoad()
{
    // Coloured once by hand, since the filter installed next reacts only to later palette and
    // style changes.
    appearanceChanged();
    view()->installEventFilter(this);
}

bool IdeaSpaceContentController::eventFilter(QObject* watched, QEvent* event)
{
    // The events are only watched, never consumed: the base class decides the result.
    if (watched == view() && event->type() == QEvent::Resize)
        placeLoadingIndicator();
    if (watched == view() && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        appearanceChanged();
    return SubContentController::eventFilter(watched, event);
}

void IdeaSpaceContentController::appearanceChanged()
{
    controls::HVZoomScrollView* scroll = zoomScrollView();
    if (!scroll || !scroll->contentView())
        return;
    // Lightness runs from 0 to 255, so a window colour in the upper half counts as a light
    // appearance.
    const bool light = scroll->palette().color(QPalette::Window).lightness() >= 128;
    const QColor color = light ? hvcore::colorForKeyWithDefault(platform::UserDefaults::standardUserDefaults(),
                                                                kLightBackgroundKey, QColor(198, 205, 212))
                               : hvcore::colorForKeyWithDefault(platform::UserDefaults::standardUserDefaults(),
                                                                kDarkBackgroundKey, QColor(43, 43, 43));
    controls::ClipView* clip = scroll->contentView();
    QPalette palette = clip->palette();
    // Spares a needless palette change when the colour is already shown. The fill flag is checked
    // too, because a palette can hold the right colour while the widget does not paint it.
    if (palette.color(QPalette::Window) == color && clip->autoFillBackground())
        return;
    palette.setColor(QPalette::Window, color);
    clip->setPalette(palette);
    clip->setAutoFillBackground(true);
}

QString IdeaSpaceContentController::stringFromRect(const QRectF& rect)
{
    // A rectangle at (0, 10.5) of size 200 by 100 becomes "{{0, 10.5}, {200, 100}}", the form
    // rectFromString reads.
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(number(rect.x()), number(rect.y()), number(rect.width()), number(rect.height()));
}

QRectF IdeaSpaceContentController::rectFromString(const QString& text, bool* ok)
{
    // Set to failure up front, so that each early return below reports it. The rectangle returned
    // then is null, with its corner at (0, 0).
    if (ok)
        *ok = false;
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*\{\s*\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*,\s*\{\s*([-+0-9.eE]+)\s*,\s*([-+0-9.eE]+)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool parsed = false;
        values[i] = match.captured(i + 1).toDouble(&parsed);
        if (!parsed || !std::isfinite(values[i]))
            return {};
    }
    if (ok)
        *ok = true;
    return QRectF(values[0], values[1], values[2], values[3]);
}

void IdeaSpaceContentController::setAsset(const tavlocore::TXAssetPointer& asset)
{
    // The base class gets the asset as given, alias included; only the idea space entered is the
    // alias's target. An alias without a target leaves the pane empty.
    SubContentController::setAsset(asset);
    tavlocore::TXAssetPointer item = asset;
    if (item && item->isTypeOfOrganizerAlias())
        item = item->aliasTargetAsset();
    // Called for its effect: leaving and entering both work on the scroll view, so it has to exist
    // by now.
    view();
    leaveIdeaSpace();
    if (item)
        enterIdeaSpace(item);
}

void IdeaSpaceContentController::leaveIdeaSpace()
{
    // Raised even when no drawing is shown, so a load still pending is dropped when it arrives.
    // Its indicator and waiting jump go with it.
    ++m_enterCount;
    hideLoadingIndicator();
    m_pendingJumpTarget.reset();
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = m_canvas->drawing();
    if (!drawing)
        return;
    const auto current = project();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    controls::HVZoomScrollView* scroll = zoomScrollView();
    const QString uuid = drawing->assetUUID();
    if (current && !uuid.isEmpty()) {
        // The stored map is extended, not replaced, so other entries survive, as does the earlier
        // layer entry when there is no active layer to name.
        QVariantMap state = current->sessionAttributeForKey(uuid).toMap();
        // The requested factor is stored, because the view may not have been able to apply it yet.
        state.insert(kIdeaSpaceZoomFactorKey, scroll->requestedScaleFactor());
        state.insert(kIdeaSpaceVisibleRectKey, stringFromRect(scroll->documentVisibleRect()));
        if (const auto layer = m_canvas->activeLayer(); layer && !layer->identifier().isEmpty())
            state.insert(kIdeaSpaceActiveLayerKey, layer->identifier());
        current->setSessionAttributeForKey(state, uuid);
    }
    // Editing ends before the check for edits below, so that anything it still writes into the
    // drawing is included in the save.
    m_canvas->closeDrawing();
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kPreviewOnCloseKey, true))
        m_canvas->updatePreviewImage();
    // Only edits are written: an untouched idea space left behind must not
    // make the project count as changed.
    if (manager && manager->isDrawingEdited(drawing))
        manager->saveDrawingOnSuccessClearEdits(drawing, true);
    // The canvas lets go before the manager closes the drawing; the local pointer keeps the
    // drawing alive until then.
    m_canvas->setDrawing(nullptr);
    m_canvas->setSubContentController(nullptr);
    if (manager)
        manager->closeDrawing(drawing);
}

void IdeaSpaceContentController::enterIdeaSpace(const tavlocore::TXAssetPointer& item)
{
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (!manager) {
        showIdeaSpace(nullptr);
        return;
    }
    // If this entry gets 5 and another asset is then set, leaving makes it 6 and entering 7; the
    // first load comes back with 5 and is ignored.
    const quint64 entered = ++m_enterCount;
    // Held until the canvas takes it: a drawing read at once has no other owner yet.
    const auto load = manager->loadDrawingWithAssetInBackground(
        item, this, [this, item, entered](const std::shared_ptr<tavlocore::TXBaseDrawing>& loaded) {
            if (entered != m_enterCount)
                return;
            hideLoadingIndicator();
            tavlocore::TXOrganizerItemManager* current = organizerItemManager();
            // The loaded drawing only tells that the load succeeded. The one shown comes from
            // loadDrawingWithAsset, as on the direct path below, and the manager is asked for
            // again because it may have gone during the load.
            showIdeaSpace(loaded && current ? current->loadDrawingWithAsset(item) : nullptr);
            // The target is taken out before the jump, so it is used once, and the jump follows
            // showIdeaSpace so that the canvas already has its drawing.
            if (const std::optional<tavlocore::TXBaseJumpTarget> target = std::exchange(m_pendingJumpTarget, {}))
                m_canvas->gotoJumpTarget(*target);
        },
        true);
    if (load.pending) {
        // The empty canvas gets its controller too, so that focus or scrolling there can activate
        // the pane during the load.
        m_canvas->setSubContentController(this);
        m_canvas->setDrawing(nullptr);
        showLoadingIndicator();
        return;
    }
    showIdeaSpace(manager->loadDrawingWithAsset(item));
}

void IdeaSpaceContentController::showIdeaSpace(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing)
{
    m_canvas->setSubContentController(this);
    m_canvas->setDrawing(drawing);
    if (!drawing)
        return;
    controls::HVZoomScrollView* scroll = zoomScrollView();
    // The size comes first, then the scale, then the scroll position, since each step depends on
    // the extent left by the one before.
    scroll->setDocumentFrameSize(drawing->size());
    const auto current = project();
    const QVariant stored = current ? current->sessionAttributeForKey(drawing->assetUUID()) : QVariant();
    double factor = 1.0;
    QPointF origin;
    std::shared_ptr<tavlocore::TXBaseLayer> layer;
    // Without a stored map the idea space opens at factor 1, at its origin, and no layer is set.
    if (stored.typeId() == QMetaType::QVariantMap) {
        const QVariantMap state = stored.toMap();
        bool ok = false;
        const double value = state.value(kIdeaSpaceZoomFactorKey).toDouble(&ok);
        // Text that is no number, a NaN, an infinity or a negative value such as -1 leaves the
        // factor at 1.
        if (ok && std::isfinite(value) && value >= 0)
            factor = value;
        // Only the corner is used, as the pane may have another size now. Missing or malformed
        // text gives (0, 0).
        origin = rectFromString(state.value(kIdeaSpaceVisibleRectKey).toString()).topLeft();
        layer = drawing->layerWithIdentifier(state.value(kIdeaSpaceActiveLayerKey).toString());
    }
    scroll->setScaleFactor(factor);
    // Kept as the request also while the view cannot apply it yet; the
    // scroll view applies a fit once it has a size.
    if (scroll->requestedScaleFactor() != factor)
        scroll->setRequestedScaleFactor(factor);
    scrollCanvasToPoint(origin);
    if (layer)
        m_canvas->setActiveLayer(layer);
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kPreviewOnOpenKey, true))
        m_canvas->updatePreviewImage();
}

void IdeaSpaceContentController::scrollCanvasToPoint(const QPointF& point)
{
    controls::HVZoomScrollView* scroll = zoomScrollView();
    // The point is relative to the document, while the clip view's bounds also count the
    // document's offset in it: with the frame at (50, 20), point (10, 10) becomes (60, 30).
    if (controls::ClipView* clip = scroll ? scroll->contentView() : nullptr)
        clip->setBoundsOrigin(point + clip->documentFrame().topLeft());
}

void IdeaSpaceContentController::gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    // A jump into an idea space still loading is taken once it is shown.
    if (m_loadingIndicator && m_loadingIndicator->isVisible()) {
        // Only one target is kept, so a later jump during the same load replaces it.
        m_pendingJumpTarget = target;
        return;
    }
    m_canvas->gotoJumpTarget(target);
}

void IdeaSpaceContentController::setActiveTool(const std::shared_ptr<tavlocore::TXBaseTool>& tool)
{
    m_canvas->setActiveTool(tool);
}

// --- drawing load ---
void IdeaSpaceContentController::showLoadingIndicator()
{
    QWidget* pane = view();
    if (!pane)
        return;
    // Built on the first load that has to wait, as a child of the pane, and reused afterwards.
    if (!m_loadingIndicator) {
        auto* indicator = new QWidget(pane);
        indicator->setObjectName(QStringLiteral("IdeaSpaceLoadingIndicator"));
        indicator->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(indicator);
        auto* label = new QLabel(platform::localizedString("Loading…"), indicator);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        auto* progress = new controls::ProgressIndicator(indicator);
        progress->setIndeterminate(true);
        progress->setFixedWidth(200);
        layout->addWidget(progress, 0, Qt::AlignHCenter);
        m_loadingIndicator = indicator;
    }
    if (auto* progress = m_loadingIndicator->findChild<controls::ProgressIndicator*>())
        progress->startAnimation();
    // Placed before it is shown, so it does not appear elsewhere first, and raised afterwards to
    // lie above the scroll view's other children.
    placeLoadingIndicator();
    m_loadingIndicator->show();
    m_loadingIndicator->raise();
}

void IdeaSpaceContentController::hideLoadingIndicator()
{
    if (!m_loadingIndicator)
        return;
    // Stopped as well as hidden, so the animation does not go on unseen; showLoadingIndicator
    // starts it again.
    if (auto* progress = m_loadingIndicator->findChild<controls::ProgressIndicator*>())
        progress->stopAnimation();
    m_loadingIndicator->hide();
}

void IdeaSpaceContentController::placeLoadingIndicator()
{
    QWidget* pane = view();
    if (!m_loadingIndicator || !pane)
        return;
    m_loadingIndicator->adjustSize();
    const QSize size = m_loadingIndicator->sizeHint();
    // In a pane of 800 by 600, an indicator of 200 by 60 goes to (300, 270). The filter calls this
    // on each resize of the view to keep it centred.
    m_loadingIndicator->setGeometry(QRect(QPoint((pane->width() - size.width()) / 2, (pane->height() - size.height()) / 2),
                                          size));
}
// --- end of drawing load ---

} // namespace project
