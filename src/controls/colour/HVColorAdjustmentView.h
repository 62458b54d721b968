#pragma once

#include "controls/colour/ColorModels.h"
#include "controls/text/HVSlider.h"

#include <QColor>
#include <QGradient>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPainter;
class QToolButton;

namespace controls {

class HVTextField;
class SegmentedControl;

// The user default that keeps the chosen notation, as
// storedPreferenceForDisplayFormat() writes it; absent for hex and rgb, so
// those never outlive the view.
inline constexpr char kColorStringFormatDefaultsKey[] = "Color String Format";

// Draws a colour adjustment slider: a capsule track filled with the
// component's gradient and a white rounded knob. Rectangles are in the
// slider's own (y-down) coordinates.
class HVColorAdjustmentSliderCell {
public:
    // Empty until the view sets one; an empty gradient draws only the track.
    QGradientStops trackGradient() const { return m_trackGradient; }
    void setTrackGradient(const QGradientStops& gradient) { m_trackGradient = gradient; }

    // The 13-point track centred in `rect`, one point in from either side.
    static QRectF hvTrackRectForRect(const QRectF& rect);
    // `flipped` is not used: the track is symmetric.
    void drawBarInsideFlipped(QPainter& painter, const QRectF& rect, bool flipped) const;
    // A 10 by 22 knob centred on the knob rectangle's middle, clipped to the
    // control's bounds grown by 2 points.
    void drawKnob(QPainter& painter, const QRectF& knobRect, const QRectF& barRect,
                  const QRectF& controlBounds) const;

private:
    QGradientStops m_trackGradient;
};

// The slider of one component row: a continuous HVSlider drawn by its cell.
// A press on the track moves the knob there and the drag follows the mouse,
// each step sending the action.
class HVColorAdjustmentSlider : public HVSlider {
    Q_OBJECT
public:
    explicit HVColorAdjustmentSlider(QWidget* parent = nullptr);

    HVColorAdjustmentSliderCell& cell() { return m_cell; }
    const HVColorAdjustmentSliderCell& cell() const { return m_cell; }
    // The knob's rectangle for the current value; its middle travels along
    // the track so that the knob never leaves it.
    QRectF knobRect() const;
    // The widget x of a value's knob middle.
    double xForDoubleValue(double value) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void trackTo(double x);

    HVColorAdjustmentSliderCell m_cell;
    bool m_tracking = false;
};

// The colour editor of a colour well's sliders popover. From top to bottom:
// a segmented control choosing the model (RGB, OKLCH, OKLAB, HSL), four
// component rows (title, slider whose track shows the colour along that
// component, value field), a row with the format pop-up and copy and paste
// buttons, and a text field with the colour in the chosen notation.
//
// The view keeps one colour, in sRGB. Every user change (slider, value field,
// typed or pasted text) makes a new colour and calls colorChangedHandler()
// with it; setColor() only updates the controls. Unreadable text beeps and
// puts the current colour's text back, changing nothing else.
class HVColorAdjustmentView : public QWidget {
    Q_OBJECT
public:
    using ColorChangedHandler = std::function<void(const QColor& color)>;

    // All controls built, the colour black, the space RGB, the format the
    // stored one.
    explicit HVColorAdjustmentView(QWidget* parent = nullptr);
    ~HVColorAdjustmentView() override;

    QColor color() const { return m_color; }
    // An invalid colour is ignored. Stores the sRGB form, re-reads the
    // components in the current space and rewrites the colour text; the
    // handler is not called.
    void setColor(const QColor& color);

    ColorChangedHandler colorChangedHandler() const { return m_colorChangedHandler; }
    void setColorChangedHandler(ColorChangedHandler handler) { m_colorChangedHandler = std::move(handler); }

    // True while the view writes its own sliders and fields.
    bool updating() const { return m_updating; }
    ColorAdjustmentSpace currentSpace() const { return m_currentSpace; }
    ColorDisplayFormat currentFormat() const { return m_currentFormat; }
    // In display units of the current space; may lie outside the ranges.
    ColorComponentValues componentValues() const { return m_componentValues; }

    SegmentedControl* spaceSegments() const { return m_spaceSegments; }
    QWidget* componentContainer() const { return m_componentContainer; }
    QList<QLabel*> componentLabels() const { return m_componentLabels; }
    QList<HVColorAdjustmentSlider*> componentSliders() const { return m_componentSliders; }
    QList<HVTextField*> componentFields() const { return m_componentFields; }
    QComboBox* formatPopup() const { return m_formatPopup; }
    QToolButton* clipboardCopyButton() const { return m_clipboardCopyButton; }
    QToolButton* clipboardPasteButton() const { return m_clipboardPasteButton; }
    HVTextField* formatField() const { return m_formatField; }

    // The component table of the current space (componentDescription()).
    // An index outside 0..3 answers the alpha component.
    QStringList componentTitles() const;
    void minimumMaximumForComponentAtIndex(double* minimum, double* maximum, qint64 index) const;
    quint64 precisionForComponentAtIndex(qint64 index) const;
    QString stringForComponentValueAtIndex(double value, qint64 index) const;
    // The colour of the current component values in the current space.
    QColor colorFromCurrentComponents() const;
    // displayFormatForEnteredString() with the current format as the answer
    // when no notation is recognised (`detected` then false).
    ColorDisplayFormat displayFormatForEnteredStringDetected(const QString& text, bool* detected) const;
    static ColorAdjustmentSpace adjustmentSpaceForDisplayFormat(ColorDisplayFormat format);

    // Actions; each takes its control as sender.
    Q_INVOKABLE void changeSpace(QObject* sender);
    Q_INVOKABLE void changeFormat(QObject* sender);
    Q_INVOKABLE void copyFormatFieldValue(QObject* sender);
    Q_INVOKABLE void pasteFormatFieldValue(QObject* sender);
    Q_INVOKABLE void componentSliderChanged(QObject* sender);
    Q_INVOKABLE void componentFieldChanged(QObject* sender);
    Q_INVOKABLE void formatFieldChanged(QObject* sender);
    // A field ended editing (Return, Tab or focus leaving it).
    void controlTextDidEndEditing(QObject* field);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layout();
    void updateSegmentLabels();
    void syncComponentsFromColor();
    void updateSliderGradients();
    void commitColorChange();
    void updateFormatField();
    void storeCurrentFormatPreference();
    bool isRestoredField(QObject* field) const;

    ColorComponentValues m_componentValues{0, 0, 0, 100};
    bool m_updating = false;
    ColorChangedHandler m_colorChangedHandler;
    QColor m_color;
    SegmentedControl* m_spaceSegments = nullptr;
    QWidget* m_componentContainer = nullptr;
    QList<QLabel*> m_componentLabels;
    QList<HVColorAdjustmentSlider*> m_componentSliders;
    QList<HVTextField*> m_componentFields;
    QComboBox* m_formatPopup = nullptr;
    QToolButton* m_clipboardCopyButton = nullptr;
    QToolButton* m_clipboardPasteButton = nullptr;
    HVTextField* m_formatField = nullptr;
    ColorAdjustmentSpace m_currentSpace = ColorAdjustmentSpaceRGB;
    ColorDisplayFormat m_currentFormat = ColorDisplayFormatHex;
    // The field whose refused text was just put back, until the user types
    // in a field again.
    QPointer<HVTextField> m_restoredField;
};

} // namespace controls
