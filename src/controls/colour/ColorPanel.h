#pragma once

#include "controls/colour/ColorWell.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;

namespace controls {

class HVColorAdjustmentView;
class HVColorPicker;

// Posted on the default centre with the panel as object as it closes.
inline constexpr char kColorPanelWillCloseNotification[] = "NSWindowWillCloseNotification";

// The application's one colour panel, a tool window: the colour adjustment
// view (models, sliders with opacity, notations), a palette matrix and an
// eyedropper that samples the screen. Every colour the user makes goes, in
// this order, to the active colour well, then to the target's action when
// there is a target, else as `changeColor:` (sender the panel, read
// `color`) along the responder chain of the window that was in front, so
// that text being edited takes it. setColor is quiet. Main thread.
class ColorPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color)
public:
    static ColorPanel* sharedColorPanel();
    static bool sharedColorPanelExists();

    QColor color() const { return m_color; }
    // Shows the colour in the controls; sends nothing.
    void setColor(const QColor& color);

    // Continuous: every step of a slider drag sends; otherwise a drag sends
    // once, when the mouse is let go.
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }
    // Without alpha the opacity row is hidden and colours sent are opaque.
    bool showsAlpha() const { return m_showsAlpha; }
    void setShowsAlpha(bool shows);

    // The target keeps the panel until another target is set or the panel
    // closes; the action defaults to "changeColor:".
    QObject* target() const { return m_target; }
    void setTarget(QObject* target) { m_target = target; }
    QString action() const { return m_action; }
    void setAction(const QString& action) { m_action = action; }

    ColorWell* activeColorWell() const { return m_activeWell; }
    // Only wells call these, from activate and deactivate.
    void bindColorWell(ColorWell* well);
    void releaseColorWell(ColorWell* well);

    // Format › Show Colors: the panel in front, made on first use.
    Q_INVOKABLE void orderFrontColorPanel(QObject* sender);
    void orderFront();

    HVColorAdjustmentView* adjustmentView() const { return m_adjustmentView; }
    HVColorPicker* colorPicker() const { return m_colorPicker; }
    QToolButton* eyedropperButton() const { return m_eyedropperButton; }
    // The eyedropper: a screen colour, as if the user had made it here.
    Q_INVOKABLE void pickScreenColor(QObject* sender);
    // The palette's swatch: the sender's colour, as if the user had made it here.
    Q_INVOKABLE void chooseColor(QObject* sender);

signals:
    // A colour the user made, after it went out.
    void colorChanged(const QColor& color);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColorPanel();
    void userMadeColor(const QColor& color);
    void sendColor();
    void updateEyedropper();
    // The window whose responder chain takes `changeColor:`.
    void rememberWindow(QWidget* window);

    QColor m_color = Qt::white;
    bool m_continuous = true;
    bool m_showsAlpha = false;
    bool m_holdingForRelease = false;
    QPointer<QObject> m_target;
    QString m_action = QStringLiteral("changeColor:");
    QPointer<ColorWell> m_activeWell;
    QPointer<QWidget> m_window;
    HVColorAdjustmentView* m_adjustmentView = nullptr;
    HVColorPicker* m_colorPicker = nullptr;
    QToolButton* m_eyedropperButton = nullptr;
};

} // namespace controls
