/*
 * Runs a colour well that adds a click menu, a sliders popover, a colour sampler and a Shift
 * preview to the base well. Colours chosen in the menu, popover or sampler go through setColor and
 * then sendAction, and sendActionTo stores the current colour under a key made from the object
 * name. setColor is the gate: flags for a running preview or popover adjustment decide whether a
 * colour is shown, kept for later or dropped. A separate "fake" active state draws the well as
 * active while its menu or popover is open, without activating it for the shared panel.
 */
#include "controls/colour/HVColorWell.h"

#include "controls/colour/ColorModels.h"
#include "controls/colour/ColorPanel.h"
#include "controls/colour/HVColorAdjustmentView.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/text/HVTextView.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "hvcore/DerivedColors.h"
#include "hvcore/Geometry.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "platform/ColorSampler.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace controls {

namespace {

// The system font at the small control size.
constexpr double kSmallSystemFontSize = 11.0;
constexpr double kLetterFontSize = 10.0;
constexpr double kMenuFontSize = 10.0;
constexpr QSize kSlidersPopoverSize(320, 250);

// An opaque grey; QColor accepts levels from 0 to 255 and is invalid outside that range.
QColor grey(int level)
{
    return QColor(level, level, level);
}

// Gradients here run from the top of the rectangle down, as the well is
// drawn from its top edge.
void fillVerticalGradient(QPainter& painter, const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect, gradient);
}

void fillVerticalGradient(QPainter& painter, const QRectF& rect, const QGradientStops& stops)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops(stops);
    painter.fillRect(rect, gradient);
}

// Takes two points off each dimension: 34 by 22 becomes 32 by 20. The drawing code peels off its
// border layers this way.
QRectF insetByOne(const QRectF& rect)
{
    return rect.adjusted(1, 1, -1, -1);
}

// A one-point outline just inside the rectangle.
void frameRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // QRectF's right and bottom are the true edges, so a height of 14 from 0 puts the lower line
    // at 13. The corners are painted twice, which would show with a translucent colour.
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), color);
    painter.fillRect(QRectF(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRectF(rect.right() - 1, rect.top(), 1, rect.height()), color);
}

// White struck through from the bottom-left corner to the top-right one.
void drawTransparentSwatch(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, Qt::white);
    // The save and restore keep antialiasing and the red pen from leaking into whatever the caller
    // draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::red, 1.0));
    painter.drawLine(QPointF(rect.left(), rect.bottom()), QPointF(rect.right(), rect.top()));
    painter.restore();
}

QFont systemFontOfSize(double points)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    return font;
}

// Shift as the modifier event leaves it: the key's own press or release
// decides, whatever the event's flags say before the change.
bool isShiftKeyDown(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Shift)
        return event.type() == QEvent::KeyPress;
    // For other keys the flags are already right, so a letter typed with Shift held still counts
    // as Shift down.
    return event.modifiers().testFlag(Qt::ShiftModifier);
}

} // namespace

HVColorWell::HVColorWell(QWidget* parent)
    : ColorWell(parent)
{
    setFixedSize(34, 22);
    // A click leaves the keys, and the text view that takes the panel's
    // colours, where they were.
    setFocusPolicy(Qt::TabFocus);
    // The handler captures this, so the registration must not outlive the well; the destructor
    // removes it.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QLatin1String(kColorWellFlagsChangedNotification), nullptr,
        [this](const platform::Notification& notification) { applicationKeyFlagsChanged(notification); });
    // Owners name their wells after making them; the name is the identifier.
    connect(this, &QObject::objectNameChanged, this, [this] { readLastUsedColor(); });
}

HVColorWell::~HVColorWell()
{
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    // A well destroyed while its quiet panel session is running would otherwise leave the text
    // view ignoring colour changes for good.
    if (m_textView)
        m_textView->setIgnoringChangeColor(false);
    // The well may be destroyed with its popover open, while the filter is still installed. The
    // application object can already be gone at shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
}

HVTextView* HVColorWell::textView() const
{
    return m_textView;
}

HVColorPicker* HVColorWell::colorPicker() const
{
    return m_colorPicker;
}

HVColorAdjustmentView* HVColorWell::popoverAdjustmentView() const
{
    return m_popoverAdjustmentView;
}

QMenu* HVColorWell::popUpMenu() const
{
    return m_popUpMenu;
}

// --- last used colour ---

QString HVColorWell::lastUsedColorDefaultsKey() const
{
    const QString identifier = objectName();
    // An empty key means that this well remembers nothing: no colour is read or stored, and the
    // Shift preview never starts. Unnamed wells and names such as "_temp" fall in this group.
    if (identifier.isEmpty() || identifier.startsWith(u'_'))
        return QString();
    return QString::fromLatin1(kLastUsedColorKeyFormat).arg(identifier);
}

std::optional<QColor> HVColorWell::storedLastUsedColor() const
{
    const QString key = lastUsedColorDefaultsKey();
    if (key.isEmpty())
        return std::nullopt;
    const QString stored = platform::UserDefaults::standardUserDefaults().stringForKey(key);
    if (stored.isEmpty())
        return std::nullopt;
    // Text that does not parse as a colour counts as nothing stored, so a damaged preference falls
    // back to the default instead of reaching setColor.
    const QColor color = hvcore::colorForString(stored);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

void HVColorWell::readLastUsedColor()
{
    const std::optional<QColor> stored = storedLastUsedColor();
    if (!stored)
        return;
    // The colour from before the restore is kept as the previous one. No action is sent, so naming
    // a well does not look like a choice by the user.
    m_previousColor = color();
    setColor(*stored);
}

QColor HVColorWell::shiftColor() const
{
    // The store is read afresh on every call, so a colour saved after setDefaultShiftColor ran
    // wins over the default kept there.
    if (const std::optional<QColor> stored = storedLastUsedColor())
        return *stored;
    return m_defaultShiftColor;
}

bool HVColorWell::sendActionTo(const QString& action, QObject* target)
{
    // The colour is stored before the action goes out, so a target that reads the preference while
    // handling the action finds the new value. It is stored whether or not the base class then
    // delivers the action.
    const QString key = lastUsedColorDefaultsKey();
    if (!key.isEmpty())
        platform::UserDefaults::standardUserDefaults().setObjectForKey(hexStringForColor(color()), key);
    return ColorWell::sendActionTo(action, target);
}

// --- settings ---

void HVColorWell::setThinBordered(bool thin)
{
    m_thinBordered = thin;
    update();
}

void HVColorWell::setLetterAEnabled(bool enabled)
{
    m_letterAEnabled = enabled;
    update();
}

void HVColorWell::setStartGradientEmboldenPercentage(float percentage)
{
    // Zero means no emboldening and also takes part in the choice of fill: the thin-bordered
    // drawing uses a gradient only if both the start and end values are non-zero.
    m_startEmbolden = percentage;
    update();
}

void HVColorWell::setMiddleGradientEmboldenPercentage(float percentage)
{
    m_middleEmbolden = percentage;
    update();
}

void HVColorWell::setEndGradientEmboldenPercentage(float percentage)
{
    m_endEmbolden = percentage;
    update();
}

QColor HVColorWell::emboldenedColor(double percentage) const
{
    if (percentage == 0)
        return color();
    return hvcore::emboldenedColorByPercentage(color(), percentage);
}

void HVColorWell::setDefaultShiftColor(const QColor& color)
{
    // A stored colour replaces the argument, both as the default and as the colour shown at once.
    // With an invalid argument and nothing stored, the default becomes invalid, which turns the
    // Shift preview off, and setColor leaves the shown colour alone.
    QColor shown = color;
    if (const std::optional<QColor> stored = storedLastUsedColor())
        shown = *stored;
    m_defaultShiftColor = shown;
    m_previousColor = shown;
    setColor(shown);
}

// --- the colour ---

void HVColorWell::setColor(const QColor& color)
{
    // Invalid colours stop here, so callers may pass one without losing the current colour.
    if (!color.isValid())
        return;
    // If the conversion to sRGB fails, the colour is used as given rather than dropped.
    QColor normalised = sRGBColorFromColor(color);
    if (!normalised.isValid())
        normalised = color;

    // Only the preview itself may change what is shown while Shift is held. A colour from
    // elsewhere replaces the one to restore: if red is previewed over blue and the owner sets
    // green, the well stays red and turns green on release.
    if (m_previewingShiftColor && !m_applyingShiftColor) {
        // Shown when the preview ends.
        m_previousColor = normalised;
        return;
    }
    const bool popoverShown = m_adjustmentPopover && m_adjustmentPopover->isShown();
    // The owner's refreshes must not fight the user's slider work.
    if (popoverShown && !m_applyingPopoverAdjustment && !m_applyingShiftColor)
        return;

    // From here on the colour is accepted. The base class takes it first, then the picker in the
    // menu follows if the menu has been built.
    ColorWell::setColor(normalised);
    if (m_colorPicker)
        m_colorPicker->setColor(normalised);
    // The adjustment view is left alone while its popover is open, so a colour coming from the
    // sliders is not fed back into them in the middle of a drag.
    if (!m_applyingPopoverAdjustment && !popoverShown && m_popoverAdjustmentView)
        m_popoverAdjustmentView->setColor(normalised);
}

// --- Shift preview ---

void HVColorWell::setShiftPreviewColor(const QColor& color)
{
    // The flag lets this one call through both gates in setColor, the preview's and the open
    // popover's. It must be cleared straight after, or later colours from the owner would pass as
    // well.
    m_applyingShiftColor = true;
    setColor(color);
    m_applyingShiftColor = false;
}

bool HVColorWell::beginShiftColorPreview()
{
    // Needs both a valid default and a usable key; a stored colour alone does not enable the
    // preview. The result tells mouseDown whether there is a Shift colour to send.
    if (!m_defaultShiftColor.isValid() || lastUsedColorDefaultsKey().isEmpty())
        return false;
    const QColor shift = shiftColor();
    if (!shift.isValid())
        return false;
    // This can run again during one preview, on further key events or on a Shift click. Saving the
    // colour a second time would record the Shift colour itself and lose the one to restore.
    if (!m_previewingShiftColor)
        m_previousColor = color();
    m_previewingShiftColor = true;
    setShiftPreviewColor(shift);
    return true;
}

void HVColorWell::endShiftColorPreview()
{
    if (!m_previewingShiftColor)
        return;
    // The colour is copied out before the state is reset. Restoring goes through
    // setShiftPreviewColor because a plain setColor would be dropped while the popover is open. No
    // action is sent here.
    const QColor previous = m_previousColor;
    m_previewingShiftColor = false;
    m_previousColor = QColor();
    if (previous.isValid())
        setShiftPreviewColor(previous);
}

void HVColorWell::applicationKeyFlagsChanged(const platform::Notification& notification)
{
    // Key events of any key arrive here, not just Shift's own. One that comes without the Shift
    // flag therefore ends a preview whose release was never seen.
    const auto* event = notification.objectAs<QEvent>();
    if (!event || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return;
    if (isShiftKeyDown(*static_cast<const QKeyEvent*>(event)))
        beginShiftColorPreview();
    else
        endShiftColorPreview();
}

// --- activation and the shared panel ---

void HVColorWell::activate(bool exclusive)
{
    // Registered on the first activation and kept until the destructor; the flag stops repeated
    // activations from adding further observers.
    if (!m_observingTakingColorPanel) {
        m_observingTakingColorPanel = true;
        platform::NotificationCenter::defaultCenter().addObserver(
            this, QLatin1String(kTakingColorPanelNotification), nullptr,
            [this](const platform::Notification&) { textViewTakingColorPanel(); });
    }
    ColorWell::activate(exclusive);
}

void HVColorWell::textViewTakingColorPanel()
{
    deactivate();
}

void HVColorWell::captureQuietTextView()
{
    // A first responder of any other kind leaves m_textView as it was.
    if (auto* textView = qobject_cast<HVTextView*>(platform::firstResponder()))
        m_textView = textView;
}

// Opens the shared panel for this well after closing its own popover and menu. In quiet mode the
// focused text view is told to ignore colour changes until showColorPanelClosedNotification
// releases it. The view is captured only if none is held, so opening the panel twice keeps the
// first one.
void HVColorWell::showColorPanel(QObject*)
{
    if (m_adjustmentPopover && m_adjustmentPopover->isShown())
        m_adjustmentPopover->close();
    if (m_popUpMenu && m_popUpMenu->isVisible())
        platform::closeOpenMenus();
    if (m_quietChangeColor) {
        if (!m_textView)
            captureQuietTextView();
        if (m_textView)
            m_textView->setIgnoringChangeColor(true);
    }
    ColorPanel* panel = ColorPanel::sharedColorPanel();
    // The flag allows one registration per panel session. The close handler clears it, so the next
    // opening registers again.
    if (!m_observingColorPanelClose) {
        m_observingColorPanelClose = true;
        platform::NotificationCenter::defaultCenter().addObserver(
            this, QLatin1String(kColorPanelWillCloseNotification), panel,
            [this](const platform::Notification&) { showColorPanelClosedNotification(); });
    }
    // The fake state gives way to real activation, so the well does not go on looking active once
    // the panel is closed.
    setFakeActive(false);
    m_standardColorPanelIsVisible = true;
    activate(true);
}

void HVColorWell::showColorPanelClosedNotification()
{
    if (m_quietChangeColor && m_textView) {
        // The text view is released before it is forgotten; the next session captures whichever
        // view has the focus then.
        m_textView->setIgnoringChangeColor(false);
        m_textView = nullptr;
    }
    if (m_observingColorPanelClose) {
        m_observingColorPanelClose = false;
        platform::NotificationCenter::defaultCenter().removeObserver(
            static_cast<const void*>(this), QLatin1String(kColorPanelWillCloseNotification), nullptr);
    }
    deactivate();
    setFakeActive(false);
    m_standardColorPanelIsVisible = false;
}

// --- the sampler ---

void HVColorWell::showColorSampler(QObject*)
{
    platform::ColorSampler& sampler = platform::ColorSampler::shared();
    if (!sampler.isAvailable())
        return;
    // The selection can arrive after the well is gone, so the handler holds a guarded pointer. An
    // empty or invalid pick changes nothing and sends no action.
    QPointer<HVColorWell> well(this);
    sampler.showSamplerWithSelectionHandler(this, [well](std::optional<QColor> picked) {
        if (!well || !picked || !picked->isValid())
            return;
        well->setColor(*picked);
        well->sendAction();
    });
}

// --- clicks ---

void HVColorWell::mouseDown(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    // The order of the tests matters. Ctrl+Alt also contains Ctrl and Alt, so it must be tested
    // before either of them. Alt always reaches the standard behaviour, even in wells that open
    // the panel or the menu on a plain click.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Desktops keep many Super combinations, so Ctrl+Alt stands in for it.
    const bool control = modifiers.testFlag(Qt::MetaModifier)
                         || (modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::AltModifier));
    if (control) {
        showColorSliders();
        return;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        showColorSampler();
        return;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        standardMouseDown(event);
        return;
    }
    if (m_onClickShowColorsPanel) {
        showColorPanel();
        return;
    }
    // The Shift key press has often started the preview already; beginning again is harmless and
    // still returns true. The action goes out while the Shift colour is showing, so that is the
    // colour sent and stored, and releasing Shift brings the earlier one back.
    if (modifiers.testFlag(Qt::ShiftModifier) && m_defaultShiftColor.isValid()) {
        if (beginShiftColorPreview())
            sendAction();
        return;
    }
    if (m_onClickShowMiniColorPicker) {
        showClickMenu(event);
        return;
    }
    standardMouseDown(event);
}

// --- the click menu ---

QPixmap HVColorWell::transparentItemImage()
{
    QPixmap image(18, 14);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF bounds(0, 0, 18, 14);
    // A dark bezel: a dark rim over a lighter inner line.
    frameRect(painter, bounds, grey(64));
    frameRect(painter, insetByOne(bounds), grey(150));
    // Two one-point frames leave 14 by 10 of the 18 by 14 image for the swatch.
    const QRectF inner = bounds.adjusted(2, 2, -2, -2);
    drawTransparentSwatch(painter, inner);
    return image;
}

void HVColorWell::buildPopUpMenu()
{
    // Built once, on the first click that needs it, and owned by the well. The menu holds the
    // picker and a button as embedded widgets and the rest as plain items whose actions name the
    // well's methods.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("colorWellMenu"));
    menu->setTitle(QString());
    menu->setToolTipsVisible(true);
    menu->setFont(systemFontOfSize(kMenuFontSize));
    m_popUpMenu = menu;

    // The items without a target in the well's menu reach the well first
    // along the chain of the view they pop up for: the well.
    if (m_allowClearColor) {
        platform::MenuItem* clear = platform::addItemWithTitleActionTarget(
            menu, platform::localizedString("Transparent (no color)"), QStringLiteral("chooseClearColor:"), this);
        clear->setIcon(QIcon(transparentItemImage()));
    }

    HVColorPicker* picker = HVColorPicker::colorPickerWithMatrix();
    const QSize pickerSize = picker->size();
    auto* pickerView = new QWidget;
    pickerView->setFixedSize(pickerSize + QSize(30, 10));
    // The picker becomes a child of the padded view, and the menu item takes ownership of that
    // view through setDefaultWidget, so neither needs deleting here.
    picker->setParent(pickerView);
    picker->move(20, 5);
    m_colorPicker = picker;
    auto* pickerItem = new HVColorPickerMenuItem(nullptr, QStringLiteral("chooseColor:"), this, menu);
    pickerItem->setText(platform::localizedString("Color Picker"));
    pickerItem->setDefaultWidget(pickerView);
    pickerItem->setEnabled(true);
    menu->addAction(pickerItem);

    auto* button = new QPushButton(platform::localizedString("Show Colors..."));
    button->setObjectName(QStringLiteral("showColorsButton"));
    button->setFont(systemFontOfSize(kSmallSystemFontSize));
    button->setFocusPolicy(Qt::NoFocus);
    button->adjustSize();
    // The button is ten points wider than the picker, and starts at 15 where the picker starts at
    // 20, so it overhangs by five on both sides.
    button->resize(pickerSize.width() + 10, button->height());
    auto* buttonView = new QWidget;
    buttonView->setFixedSize(button->width() + 15, button->height());
    button->setParent(buttonView);
    button->move(15, 0);
    // This button is a widget inside the menu, not a menu action; showColorPanel closes the menu
    // itself.
    connect(button, &QPushButton::clicked, this, [this] { showColorPanel(); });
    auto* buttonItem = new QWidgetAction(menu);
    buttonItem->setDefaultWidget(buttonView);
    menu->addAction(buttonItem);

    platform::MenuItem* sliders = platform::addItemWithTitleActionTarget(
        menu, platform::localizedString("Color Sliders"), QStringLiteral("showColorSliders:"), this);
    sliders->setIcon(QIcon::fromTheme(QStringLiteral("configure"), QIcon::fromTheme(QStringLiteral("preferences-other"))));
    m_samplerItem = platform::addItemWithTitleActionTarget(
        menu, platform::localizedString("Color Eyedropper"), QStringLiteral("showColorSampler:"), this);
    m_samplerItem->setIcon(QIcon::fromTheme(QStringLiteral("color-picker"), QIcon::fromTheme(QStringLiteral("color-select"))));

    // The zero timer waits for the event loop, so the well keeps its active look until the hiding
    // has been dealt with. With this as context, the call is dropped if the well is destroyed
    // first.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] { setFakeActive(false); });
    });
}

void HVColorWell::showClickMenu(QMouseEvent*)
{
    if (!m_popUpMenu)
        buildPopUpMenu();
    // The picker is synchronised on every opening, which also covers a menu that was built just
    // now.
    m_colorPicker->setColor(color());
    QWidget* host = window();
    // Below the well's bottom-left corner, kept inside its window.
    QPoint position = mapTo(host, QPoint(0, height()));
    // A well whose bottom edge is at 122 gets its menu at 127, or at 125 in a window 125 high.
    position.setY(std::min(position.y() + 5, host->height()));
    setFakeActive(true);
    m_popUpMenu->popup(host->mapToGlobal(position));
}

// The result enables or disables the item. On the way, the transparent item gets its tick from the
// current colour, and the sampler item gets a tooltip explaining why it is disabled.
bool HVColorWell::validateMenuItem(platform::MenuItem* item)
{
    if (item->action() == QLatin1String("chooseClearColor:")) {
        item->setState(hvcore::isClearColor(color()) ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        return true;
    }
    if (item->action() == QLatin1String("showColorSampler:")) {
        const bool available = platform::ColorSampler::shared().isAvailable();
        item->setToolTip(available ? QString() : platform::ColorSampler::unavailableToolTip());
        return available;
    }
    return true;
}

void HVColorWell::chooseClearColor(QObject*)
{
    setFakeActive(false);
    setColor(Qt::transparent);
    sendAction();
}

void HVColorWell::chooseColor(QObject* sender)
{
    setFakeActive(false);
    // The colour comes from a picker, or from a "color" property on any other sender. A null
    // sender or one without such a property leaves the colour invalid, and nothing is set or sent.
    QColor chosen;
    if (auto* picker = qobject_cast<HVColorPicker*>(sender))
        chosen = picker->color();
    else if (sender)
        chosen = sender->property("color").value<QColor>();
    if (!chosen.isValid())
        return;
    setColor(chosen);
    sendAction();
}

void HVColorWell::setFakeActive(bool active)
{
    m_fakeActive = active;
    update();
}

// --- the sliders popover ---

void HVColorWell::showColorSliders(QObject*)
{
    // The popover and its content are made once and reused. The adjustment view's handler is the
    // path back into the well.
    if (!m_adjustmentPopover) {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("colorSlidersView"));
        content->setFixedSize(kSlidersPopoverSize);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        m_popoverAdjustmentView = new HVColorAdjustmentView(content);
        layout->addWidget(m_popoverAdjustmentView);
        QPointer<HVColorWell> well(this);
        m_popoverAdjustmentView->setColorChangedHandler([well](const QColor& color) {
            if (!well)
                return;
            // Without this flag setColor would take the slider's colour for an owner's refresh and
            // drop it, since the popover is open. It is lowered before the action goes out, so a
            // colour the target sets in reply is still held back.
            well->m_applyingPopoverAdjustment = true;
            well->setColor(color);
            well->m_applyingPopoverAdjustment = false;
            well->sendAction();
        });
        m_adjustmentPopover = new Popover(this);
        m_adjustmentPopover->setContentView(content);
        m_adjustmentPopover->setDelegate(this);
    }
    // Synchronised by hand because setColor skips this view while the popover is open.
    m_popoverAdjustmentView->setColor(color());
    if (m_adjustmentPopover->isShown())
        m_adjustmentPopover->close();
    // Must follow the close above: popoverWillClose turns the fake state off again.
    setFakeActive(true);
    m_adjustmentPopover->showRelativeToRectOfViewPreferredEdge(QRectF(rect()), this, Qt::TopEdge);
}

void HVColorWell::popoverWillShow(Popover&)
{
    // Transient: a press anywhere outside the popover closes it.
    qApp->installEventFilter(this);
}

void HVColorWell::popoverWillClose(Popover&)
{
    // Undoes popoverWillShow. Without it the well would go on seeing every event in the
    // application.
    qApp->removeEventFilter(this);
    setFakeActive(false);
}

bool HVColorWell::eventFilter(QObject* watched, QEvent* event)
{
    // Presses are seen here before they reach their target. Those inside the popover's own window
    // are let through, and objects that are not widgets are skipped. The press is not swallowed,
    // so a click outside both closes the popover and acts where it lands.
    if (event->type() == QEvent::MouseButtonPress && m_adjustmentPopover && m_adjustmentPopover->isShown()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() != m_adjustmentPopover->window())
            m_adjustmentPopover->close();
    }
    return ColorWell::eventFilter(watched, event);
}

// --- drawing ---

void HVColorWell::paintEvent(QPaintEvent* event)
{
    if (!m_thinBordered) {
        ColorWell::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawThinBorderedWell(painter);
}

// Paints from the outside in: an outer gradient, a second gradient, a one-point frame, then the
// colour, with r shrinking by a point per side each time. The fixed 34 by 22 well ends with 28 by
// 16 for the colour. A disabled well has the same layers but a plain grey centre instead of its
// colour.
void HVColorWell::drawThinBorderedWell(QPainter& painter) const
{
    QRectF r(rect());
    if (!isEnabled()) {
        fillVerticalGradient(painter, r, grey(122), grey(119));
        r = insetByOne(r);
        fillVerticalGradient(painter, r, grey(239), grey(156));
        r = insetByOne(r);
        frameRect(painter, r, grey(190));
        r = insetByOne(r);
        painter.fillRect(r, grey(238));
        if (m_letterAEnabled)
            drawLetter(painter, r, systemFontOfSize(kLetterFontSize));
        return;
    }

    // An open menu or popover gives the same darker rim as real activation.
    const bool active = isActive() || m_fakeActive;
    fillVerticalGradient(painter, r, grey(87), active ? grey(84) : grey(89));
    r = insetByOne(r);
    fillVerticalGradient(painter, r, active ? grey(203) : grey(239), active ? grey(137) : grey(156));
    r = insetByOne(r);
    frameRect(painter, r, grey(204));
    r = insetByOne(r);

    const QColor shown = color();
    if (hvcore::isClearColor(shown)) {
        drawTransparentSwatch(painter, r);
    } else if (m_startEmbolden != 0 && m_middleEmbolden != 0 && m_endEmbolden != 0) {
        // Three stops need all three values to be non-zero; a zero middle falls to the two-colour
        // gradient, and a zero start or end to the flat fill.
        fillVerticalGradient(painter, r,
                             {{0.0, emboldenedColor(m_startEmbolden)},
                              {0.5, emboldenedColor(m_middleEmbolden)},
                              {1.0, emboldenedColor(m_endEmbolden)}});
    } else if (m_startEmbolden != 0 && m_endEmbolden != 0) {
        fillVerticalGradient(painter, r, emboldenedColor(m_startEmbolden), emboldenedColor(m_endEmbolden));
    } else {
        // The white base makes a partly transparent colour look lighter instead of letting the
        // rim's gradient show through.
        painter.fillRect(r, Qt::white);
        painter.fillRect(r, shown);
    }

    if (m_letterAEnabled
        && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
            QLatin1String(kSupportColorWellLetterDefaultsKey), true)) {
        // The font is looked up on the first drawing that needs it and then kept for later
        // repaints.
        if (!m_letterAFont)
            m_letterAFont = systemFontOfSize(kLetterFontSize);
        drawLetter(painter, r, *m_letterAFont);
    }
}

void HVColorWell::drawLetter(QPainter& painter, const QRectF& rect, const QFont& font) const
{
    const QString letter = QStringLiteral("a");
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, letter);
    const QRectF place = hvcore::centerRectInRect(hvcore::rectFromSize(size), rect);
    painter.save();
    painter.setFont(font);
    // The label colour is derived from the well's current colour, not from the pixels below, so an
    // emboldened gradient does not change it.
    painter.setPen(hvcore::appropriateLabelColor(color()));
    painter.drawText(place, Qt::AlignCenter, letter);
    painter.restore();
}

} // namespace controls
