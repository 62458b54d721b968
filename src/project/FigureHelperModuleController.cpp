/*
 * Holds the registry of helper module classes and the base behaviour of a helper module: making
 * its widget on demand, remembering the active figure and canvas view, and placing widgets over
 * the canvas. A widget's frame is stored on the widget in drawing coordinates, and placeHelperView
 * converts it to widget coordinates, so it can be placed again after a zoom or a new parent
 * without asking the module. The base accepts no figure, so a module has to override
 * canHandleFigureInIdeaSpaceView to be chosen. Whether a class is enabled lives in the user
 * defaults, not in its record.
 */
#include "project/FigureHelpers.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/Geometry.h"
#include "hvcore/TintedImages.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace project {

namespace {

constexpr const char* kHelperViewFrame = "tavloHelperViewFrame";
// Serves in glowPadding both as the fallback and as the lower limit.
constexpr double kDefaultGlowPadding = 6.0;
constexpr double kTintAlpha = 0.72;
// Symbols are drawn at this many pixels per point, so a zoomed canvas and
// a high-density screen still get a sharp image.
constexpr double kSymbolPixelsPerPoint = 3.0;
constexpr double kDefaultSymbolPointSize = 16.0;

QList<FigureHelperModuleClass>& helperClasses()
{
    static QList<FigureHelperModuleClass> classes;
    return classes;
}

} // namespace

// The identifier is preferred and the class name stands in when it is empty. For the name "Crop",
// an empty setting gives "Figure Helper Crop" and the setting "Radius" gives "Figure Helper Radius
// Crop". Changing either form orphans values already stored.
QString FigureHelperModuleClass::defaultsKeyForSetting(const QString& setting) const
{
    const QString name = effectiveIdentifier().isEmpty() ? className : effectiveIdentifier();
    if (setting.isEmpty())
        return QStringLiteral("Figure Helper %1").arg(name);
    return QStringLiteral("Figure Helper %1 %2").arg(setting, name);
}

bool FigureHelperModuleClass::isEnabled() const
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QString key = enabledDefaultsKey();
    // A class with nothing stored counts as enabled; the validity test tells an absent key from a
    // stored false.
    return defaults.objectForKey(key).isValid() ? defaults.boolForKey(key) : true;
}

void FigureHelperModuleClass::setEnabled(bool enabled) const
{
    platform::UserDefaults::standardUserDefaults().setBoolForKey(enabled, enabledDefaultsKey());
}

void registerFigureHelperModuleClass(const FigureHelperModuleClass& moduleClass)
{
    // Removing first keeps class names unique in the list; a class registered again moves to its
    // end.
    unregisterFigureHelperModuleClass(moduleClass.className);
    helperClasses().append(moduleClass);
}

void unregisterFigureHelperModuleClass(const QString& className)
{
    helperClasses().removeIf([&](const FigureHelperModuleClass& entry) { return entry.className == className; });
}

QList<FigureHelperModuleClass> registeredFigureHelperModuleClasses()
{
    return helperClasses();
}

QList<FigureHelperModuleClass> sortedFigureHelperModuleClasses()
{
    QList<FigureHelperModuleClass> classes = helperClasses();
    // Higher priority comes first, and the name settles ties so that the result does not depend on
    // registration order: B with 5, C with 10 and A with 5 become C, A, B. The manager takes its
    // primary module by this order.
    std::sort(classes.begin(), classes.end(), [](const FigureHelperModuleClass& a, const FigureHelperModuleClass& b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        return a.className < b.className;
    });
    return classes;
}

// The record is copied, so registering the class again does not alter instances that exist
// already. The enabled state still follows the user defaults.
FigureHelperModuleController::FigureHelperModuleController(const FigureHelperModuleClass& moduleClass, QObject* parent)
    : QObject(parent)
    , m_moduleClass(moduleClass)
{
    // The class's factory would keep a copy of itself in every instance.
    m_moduleClass.controller = nullptr;
}

// m_view is a guarded pointer: a widget its canvas has already deleted reads as null here and is
// not deleted twice.
FigureHelperModuleController::~FigureHelperModuleController()
{
    // A view still on a canvas goes with its module.
    delete m_view.data();
}

// Loads the widget on first use, and again if it has been deleted since. The flag stops a loadView
// that calls view() from recursing; such an inner call gets what is set so far, which may be null.
QWidget* FigureHelperModuleController::view()
{
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        m_loadingView = false;
    }
    return m_view;
}

// Installs a placeholder with a null frame. Its y of 0 lies within the manager's edge inset, so
// the manager keeps it hidden by default.
void FigureHelperModuleController::loadView()
{
    auto* empty = new QWidget;
    setHelperViewFrame(empty, QRectF());
    setView(empty);
}

// Takes ownership and deletes the widget it replaces; setting the same widget again leaves it
// alone.
void FigureHelperModuleController::setView(QWidget* view)
{
    if (m_view && m_view != view)
        delete m_view.data();
    m_view = view;
}

bool FigureHelperModuleController::canHandleFigureInIdeaSpaceView(const std::shared_ptr<tavlocore::TXBaseFigure>&,
                                                                  canvas::IdeaSpaceView*)
{
    return false;
}

// The widget is made before the figure is recorded. The parameter hides the method of the same
// name, hence the explicit this.
void FigureHelperModuleController::activateForFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view)
{
    this->view();
    m_activeFigure = figure;
    m_activeIdeaSpaceView = view;
}

// The manager calls this right after activation and again on later changes while the module stays
// active, so overrides should expect repeated calls with the same figure.
void FigureHelperModuleController::refreshForFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view)
{
    this->view();
    m_activeFigure = figure;
    m_activeIdeaSpaceView = view;
}

// Only the references to figure and canvas are dropped; the widget is kept for the next
// activation.
void FigureHelperModuleController::deactivate()
{
    m_activeFigure.reset();
    m_activeIdeaSpaceView = nullptr;
}

QList<QWidget*> FigureHelperModuleController::helperViewsForFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    if (QWidget* own = view())
        return {own};
    return {};
}

bool FigureHelperModuleController::helperViewParticipatesInEdgeVisibilitySuppression(QWidget*)
{
    return true;
}

double FigureHelperModuleController::hoverShowRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget*, const std::shared_ptr<tavlocore::TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    return 0.0;
}

// Falls back to the show radius, so a widget appears and disappears at the same distance unless a
// module overrides this.
double FigureHelperModuleController::hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget* helperView, const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view)
{
    return hoverShowRadiusForHelperViewFigureInIdeaSpaceView(helperView, figure, view);
}

void FigureHelperModuleController::updateMouseLocationInWindowIsInsideIdeaSpaceViewIdeaSpaceView(
    const QPointF&, bool, canvas::IdeaSpaceView*)
{
}

// Locations run clockwise from 0 at the top left corner: 0 to 2 lie above the figure, 3 to its
// right, 4 to 6 below and 7 to its left; other values centre the box on it. For bounds at (100,
// 100) sized 200 by 50 and a box of 20 by 10, location 1 gives x = 100 + 100 - 10 = 190 and y =
// 90, before the offset. Without a figure the box is placed around the origin.
QRectF FigureHelperModuleController::anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
    const QSizeF& size, const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView*, int location,
    const QPointF& offset) const
{
    const QRectF bounds = figure ? figure->realizedBounds() : QRectF();
    const double x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    const double sw = size.width(), sh = size.height();
    QPointF origin;
    switch (location) {
    case 0: origin = {x, y - sh}; break;
    case 1: origin = {x + w / 2 - sw / 2, y - sh}; break;
    case 2: origin = {x + w, y - sh}; break;
    case 3: origin = {x + w, y + h / 2 - sh / 2}; break;
    case 4: origin = {x + w, y + h}; break;
    case 5: origin = {x + w / 2 - sw / 2, y + h}; break;
    case 6: origin = {x, y + h}; break;
    case 7: origin = {x - sw, y + h / 2 - sh / 2}; break;
    default: origin = {x + w / 2 - sw / 2, y + h / 2 - sh / 2}; break;
    }
    origin = hvcore::integralPoint(hvcore::offsetPointByPoint(origin, offset));
    return QRectF(origin, size);
}

// An absent value, one that does not convert to a number, and NaN or infinity all give the
// fallback. The finite test is needed because text such as "nan" converts successfully.
double FigureHelperModuleController::finiteSettingForKeyWithDefault(const QString& key, double fallback)
{
    const QVariant value = platform::UserDefaults::standardUserDefaults().objectForKey(key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : fallback;
}

double FigureHelperModuleController::glowPadding()
{
    const double stored = finiteSettingForKeyWithDefault(QStringLiteral("Glow Padding"), kDefaultGlowPadding);
    // The stored value can only raise the padding: 2 is lifted to 6 and gives 6 / 2 + 1 = 4, while
    // 10 gives 6.
    return std::max(stored, kDefaultGlowPadding) / 2.0 + 1.0;
}

QColor FigureHelperModuleController::tintColor()
{
    QColor color = QApplication::palette().color(QPalette::WindowText);
    color.setAlphaF(kTintAlpha);
    return color;
}

QIcon FigureHelperModuleController::helperSymbolImageNamed(const QString& symbolName, const QString& fallbackImageName,
                                                           double pointSize)
{
    const auto resourceFor = [](const QString& name) { return QStringLiteral(":/figurehelpers/%1.svg").arg(name); };
    QString path = resourceFor(symbolName);
    if (!QFileInfo::exists(path)) {
        if (fallbackImageName.isEmpty())
            return {};
        path = resourceFor(fallbackImageName);
        if (!QFileInfo::exists(path))
            return {};
        // Zero makes the fallback image use the default size below in place of the one the caller
        // asked for.
        pointSize = 0.0;
    }
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const double side = pointSize > 0.0 ? pointSize : kDefaultSymbolPointSize;
    // A drawing without a usable size of its own is treated as a square.
    const QSizeF natural = renderer.defaultSize().isEmpty() ? QSizeF(side, side) : QSizeF(renderer.defaultSize());
    const QSizeF points = natural.scaled(QSizeF(side, side), Qt::KeepAspectRatio);
    // Fitted into the square with its proportions kept, then enlarged: a 32 by 16 drawing at side
    // 16 becomes 16 by 8 points, so 48 by 24 pixels.
    QImage image((points * kSymbolPixelsPerPoint).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is used further.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(kSymbolPixelsPerPoint);
    return QIcon(QPixmap::fromImage(hvcore::tintedImageWithColor(image, tintColor())));
}

void FigureHelperModuleController::setHelperViewFrame(QWidget* helperView, const QRectF& frame)
{
    if (!helperView)
        return;
    // The frame is stored even while the widget is on no canvas; placing it then does nothing and
    // is repeated once the manager has given it a parent.
    helperView->setProperty(kHelperViewFrame, frame);
    placeHelperView(helperView);
}

QRectF FigureHelperModuleController::helperViewFrame(const QWidget* helperView)
{
    return helperView ? helperView->property(kHelperViewFrame).toRectF() : QRectF();
}

void FigureHelperModuleController::placeHelperView(QWidget* helperView)
{
    // Only a direct child of a canvas view can be placed, since the geometry set below is relative
    // to the parent.
    auto* canvasView = helperView ? qobject_cast<canvas::IdeaSpaceView*>(helperView->parentWidget()) : nullptr;
    if (!canvasView)
        return;
    // Rounds outward to whole pixels so that no part of the frame is cut: a span from 10.4 to 20.2
    // becomes 10 to 21.
    helperView->setGeometry(canvasView->convertRectToWidget(helperViewFrame(helperView)).toAlignedRect());
}

} // namespace project
