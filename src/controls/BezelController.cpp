/*
 * Shows one short text in a bezel window over a view, holds it there and fades it out.
 * showWithTextCenteredOverView sizes and places the window, makes it opaque and schedules fadeOut
 * on the main run loop; fadeOut lowers the alpha and schedules itself again until the window
 * hides. Both schedule with this object as the target, so a new text can cancel whatever is
 * pending.
 */
#include "controls/BezelController.h"

#include "controls/HVBezelWindow.h"
#include "hvcore/Geometry.h"
#include "hvcore/TextHelpers.h"
#include "platform/RunLoop.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace controls {

namespace {

constexpr int kFadeSteps = 12;
// What is left of the alpha after twelve steps of 1/12 is rounding noise.
constexpr double kAlphaEpsilon = 1e-9;

const QString kFadeOutSelector = QStringLiteral("fadeOut");

} // namespace

BezelController* BezelController::sharedBezelController()
{
    // Never deleted: its window must not outlive the application object's
    // teardown, so it lives until the process ends.
    static BezelController* shared = new BezelController;
    return shared;
}

BezelController::BezelController(QObject* parent)
    : QObject(parent)
{
}

BezelController::~BezelController()
{
    // The window is created without a parent, so no parent widget deletes it. If it is already
    // gone the guarded pointer is null and the delete does nothing.
    delete m_window.data();
}

HVBezelWindow* BezelController::window()
{
    // The guarded pointer becomes null if the window is destroyed, and the next call then builds a
    // new window with a new text field.
    if (!m_window) {
        m_window = new HVBezelWindow(QRect(0, 0, 280, 70));
        auto* content = new HVBezelView(m_window);
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        m_textField = content->textField();
        // A hidden window gets no resize events: lay the field out now, so
        // its margins can be measured before the first show.
        content->setGeometry(m_window->rect());
        content->layoutTextField();
    }
    return m_window;
}

QRect visibleScreenRectOfView(const QWidget* view)
{
    if (!view)
        return QRect();
    QRect visible = view->rect();
    for (const QWidget* ancestor = view->parentWidget(); ancestor && !visible.isEmpty();
         ancestor = ancestor->parentWidget()) {
        // Works in the view's own coordinates: each ancestor's rectangle is shifted into them
        // before it clips. A view 500 wide at x = -100 in a parent 300 wide keeps x from 100 to
        // 400. The walk ends at the window, since a window is not clipped by its parent.
        const QPoint offset = view->mapTo(ancestor, QPoint(0, 0));
        visible &= ancestor->rect().translated(-offset);
        if (ancestor->isWindow())
            break;
    }
    if (visible.isEmpty())
        return QRect();
    return visible.translated(view->mapToGlobal(QPoint(0, 0)));
}

void BezelController::showWithTextCenteredOverView(const QString& text, QWidget* view)
{
    // Comes before everything else, or a pending step of the old fade would go on dimming the new
    // text.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    if (!hvcore::containsText(text)) {
        // Nothing to show, and no earlier text left half faded on screen.
        if (m_window)
            m_window->hide();
        return;
    }
    HVBezelWindow* bezel = window();
    if (!m_textField)
        return;
    const QRect frame = bezel->geometry();
    // Must be read before the window is resized. With the first layout, a window 280 wide and a
    // field 240 wide give a margin of 20, so a text 100 wide gets a window 140 wide.
    const int margin = static_cast<int>(std::ceil((frame.width() - m_textField->width()) / 2.0));
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(m_textField->font()).horizontalAdvance(text)));
    m_textField->setText(text);

    const QRectF target = visibleScreenRectOfView(view);
    const QRectF sized(frame.topLeft(), QSizeF(textWidth + 2 * margin, frame.height()));
    const QRect placed = hvcore::centerRectInRect(sized, target).toRect();
    bezel->setGeometry(placed);
    bezel->show();
    bezel->repaint();
    // Opaque only after the repaint: a new window starts at alpha 0 and a faded one still has its
    // last low alpha, so the earlier contents do not flash up.
    bezel->setAlphaValue(1.0);

    if (m_autoFadeTimeout > 0) {
        QPointer<BezelController> self(this);
        platform::RunLoop::main().performAfterDelay(this, kFadeOutSelector, m_autoFadeTimeout, [self] {
            if (self)
                self->fadeOut();
        });
    }
}

void BezelController::fadeOut()
{
    if (!m_window)
        return;
    const double alpha = m_window->alphaValue() - 1.0 / kFadeSteps;
    if (alpha <= kAlphaEpsilon) {
        m_window->hide();
        return;
    }
    m_window->setAlphaValue(alpha);
    QPointer<BezelController> self(this);
    // With a timeout of 0.5 seconds the steps are about 0.042 seconds apart. The alpha goes 0.917,
    // 0.833 and so on, and the twelfth call hides the window, about 0.46 seconds after the first.
    platform::RunLoop::main().performAfterDelay(this, kFadeOutSelector, m_autoFadeTimeout / kFadeSteps, [self] {
        if (self)
            self->fadeOut();
    });
}

} // namespace controls
