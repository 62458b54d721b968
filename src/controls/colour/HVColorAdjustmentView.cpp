/*
 * Runs a colour editor with four component sliders and fields, a choice of colour space and a text
 * field showing the colour in a chosen format. m_color holds the colour after sRGB conversion,
 * m_componentValues the same colour as four numbers in m_currentSpace. Slider and number edits go
 * from the components to the colour through commitColorChange; setColor and entered text go the
 * other way through syncComponentsFromColor. The colour handler is called for edits made in the
 * view but not by setColor itself. m_updating blocks the component actions while code fills the
 * controls, and m_restoredField stops a refused entry from being handled twice.
 */
#include "controls/colour/HVColorAdjustmentView.h"

#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// The layout is worked out for an 11-point small system font.
constexpr double kSmallSystemFontSize = 11.0;
// Samples include both ends of a slider's range, so 15 of them lie 1/14 of the range apart.
constexpr int kSampleCount = 15;
constexpr double kKnobWidth = 10.0;
constexpr double kKnobHeight = 22.0;

// The component tables take an int; a wider index outside 0..3 must stay
// outside it rather than wrap into it.
int componentIndex(qint64 index)
{
    // An index of 4294967296 cut down to 32 bits would become 0, a valid component; clamped, it
    // becomes 4 and stays out of range.
    return int(std::clamp<qint64>(index, -1, 4));
}

QFont smallSystemFont(QFont::Weight weight)
{
    QFont font = QApplication::font();
    // The size is set in pixels because the frames in layout() are fixed in pixels too.
    font.setPixelSize(int(kSmallSystemFontSize));
    font.setWeight(weight);
    return font;
}

// The layout's frames are worked out with y growing upwards from the bottom
// edge; this is the one place they become Qt's y-down geometry.
QRect frameFromBottomLeft(double x, double y, double width, double height, double parentHeight)
{
    // With a parent 200 high, y 20 and height 19 give a top edge of 200 - 20 - 19 = 161.
    // toAlignedRect rounds outwards, so a fractional frame is never cut short.
    return QRectF(x, parentHeight - y - height, width, height).toAlignedRect();
}

// The way back from frameFromBottomLeft: a frame whose Qt top is 161 in a parent 200 high has its
// upper edge at 39 from the bottom. layout() uses it to stack the next control above one already
// placed.
double bottomLeftMaxY(const QRect& frame, double parentHeight)
{
    return parentHeight - frame.y();
}

QToolButton* makeClipboardButton(QWidget* parent, const char* toolTip, const QStringList& iconNames)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A click must leave the keyboard focus where it is. Taking it from the format field would end
    // the edit there, and the copy button would no longer find the text as typed.
    button->setFocusPolicy(Qt::NoFocus);
    const QString text = platform::localizedString(toolTip);
    button->setToolTip(text);
    button->setAccessibleDescription(text);
    // Names are tried in order and the first one the icon theme knows is used; if none is known
    // the button keeps its tool tip but has no icon.
    for (const QString& name : iconNames) {
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull()) {
            button->setIcon(icon);
            break;
        }
    }
    button->setIconSize(QSize(int(kSmallSystemFontSize), int(kSmallSystemFontSize)));
    return button;
}

} // namespace

// --- slider cell ---

QRectF HVColorAdjustmentSliderCell::hvTrackRectForRect(const QRectF& rect)
{
    QRectF track = rect.adjusted(1, 0, -1, 0);
    // setY moves the top edge and leaves the bottom where it was, so the height has to be set
    // afterwards. For a rect at y 0 and 20 high the top is floor(10 - 6.5) = 3 and the track
    // covers 3 to 16.
    track.setY(std::floor(rect.y() + rect.height() * 0.5 - 6.5));
    track.setHeight(13);
    return track;
}

void HVColorAdjustmentSliderCell::drawBarInsideFlipped(QPainter& painter, const QRectF& rect, bool) const
{
    const QRectF track = hvTrackRectForRect(rect);
    QPainterPath path;
    // A radius of half the 13-pixel track height makes the ends fully round.
    path.addRoundedRect(track, 6.5, 6.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The faint base goes under the gradient, so the track is visible even before a gradient is
    // set and shows through translucent stops.
    painter.fillPath(path, QColor::fromRgbF(0, 0, 0, 0.15f));
    if (!m_trackGradient.isEmpty()) {
        QLinearGradient gradient(track.topLeft(), track.topRight());
        gradient.setStops(m_trackGradient);
        painter.fillPath(path, gradient);
    }
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.25f), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void HVColorAdjustmentSliderCell::drawKnob(QPainter& painter, const QRectF& knobRect, const QRectF& barRect,
                                           const QRectF& controlBounds) const
{
    const QRectF track = hvTrackRectForRect(barRect);
    // Only the centre x of knobRect is used; the vertical place comes from the track, so the knob
    // stays centred on the bar whatever the height of knobRect.
    QRectF knob(std::floor(knobRect.center().x() - kKnobWidth / 2), std::floor(track.center().y() - kKnobHeight / 2),
                kKnobWidth, kKnobHeight);
    // The knob may reach two pixels beyond the control before it is trimmed; a knob wholly outside
    // that area is not drawn.
    knob &= controlBounds.adjusted(-2, -2, 2, 2);
    if (knob.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgbF(0.72f, 0.72f, 0.72f), 1));
    painter.setBrush(QColor::fromRgbF(0.98f, 0.98f, 0.98f));
    painter.drawRoundedRect(knob, 5.5, 5.5);
    painter.restore();
}

HVColorAdjustmentSlider::HVColorAdjustmentSlider(QWidget* parent)
    : HVSlider(parent)
{
}

// Gives the x of the knob's centre. The centre stops half a knob width from either end of the
// track, so the knob never overhangs it. In a slider 200 wide the track runs from 1 to 199, the
// smallest value sits at 6, the largest at 194 and the middle one at 100. An empty value range
// puts the knob at the left end.
double HVColorAdjustmentSlider::xForDoubleValue(double value) const
{
    const QRectF track = HVColorAdjustmentSliderCell::hvTrackRectForRect(rect());
    const double span = maxValue() - minValue();
    const double share = span > 0 ? std::clamp((value - minValue()) / span, 0.0, 1.0) : 0.0;
    return track.left() + kKnobWidth / 2 + (track.width() - kKnobWidth) * share;
}

QRectF HVColorAdjustmentSlider::knobRect() const
{
    const double middle = xForDoubleValue(doubleValue());
    return QRectF(middle - kKnobWidth / 2, 0, kKnobWidth, height());
}

void HVColorAdjustmentSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_cell.drawBarInsideFlipped(painter, rect(), true);
    m_cell.drawKnob(painter, knobRect(), rect(), rect());
}

// The inverse of xForDoubleValue, and it must use the same track and knob width or the knob would
// drift from the pointer. In a slider 200 wide, x = 100 gives (100 - 1 - 5) / 188 = 0.5, half of
// maximum(). Positions beyond the ends clamp to 0 or 1, and a track no wider than the knob gives
// 0.
void HVColorAdjustmentSlider::trackTo(double x)
{
    const QRectF track = HVColorAdjustmentSliderCell::hvTrackRectForRect(rect());
    const double travel = track.width() - kKnobWidth;
    const double share = travel > 0 ? std::clamp((x - track.left() - kKnobWidth / 2) / travel, 0.0, 1.0) : 0.0;
    // The base turns the new position into the value and sends the action.
    setValue(int(std::lround(share * maximum())));
}

// A press anywhere on the slider moves the knob's centre to the pointer at once and starts a drag.
// m_tracking marks the drag as this class's own, so moves and releases without it go to the base
// class.
void HVColorAdjustmentSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        HVSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    m_tracking = true;
    setSliderDown(true);
    trackTo(event->position().x());
}

void HVColorAdjustmentSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking) {
        HVSlider::mouseMoveEvent(event);
        return;
    }
    event->accept();
    trackTo(event->position().x());
}

void HVColorAdjustmentSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag does not end it.
    if (!m_tracking || event->button() != Qt::LeftButton) {
        HVSlider::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The last position is applied while the slider still counts as held down; only then is the
    // drag closed.
    trackTo(event->position().x());
    m_tracking = false;
    setSliderDown(false);
}

// --- view ---

HVColorAdjustmentView::HVColorAdjustmentView(QWidget* parent)
    : QWidget(parent)
{
    m_spaceSegments = new SegmentedControl(this);
    m_spaceSegments->setTrackingMode(SegmentedControl::TrackingMode::SelectOne);
    m_spaceSegments->setSegmentCount(4);
    m_spaceSegments->setFont(smallSystemFont(QFont::Medium));
    // The value of each space doubles as its segment number. changeSpace casts the selected
    // segment straight back, so the two numberings must stay equal.
    for (const ColorAdjustmentSpace space : kColorAdjustmentSpaces)
        m_spaceSegments->setLabelForSegment(labelForAdjustmentSpace(space, false), int(space));
    m_spaceSegments->setSelectedSegment(0);
    connect(m_spaceSegments, &SegmentedControl::activated, this, [this] { changeSpace(m_spaceSegments); });

    m_componentContainer = new QWidget(this);
    // Labels, sliders and fields are appended together, so one index names the same component in
    // all three lists and in m_componentValues.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(m_componentContainer);
        label->setFont(smallSystemFont(QFont::DemiBold));
        m_componentLabels.append(label);

        auto* slider = new HVColorAdjustmentSlider(m_componentContainer);
        slider->setTracking(true);
        slider->setTarget(this);
        slider->setAction(QStringLiteral("componentSliderChanged:"));
        m_componentSliders.append(slider);

        auto* field = new HVTextField(m_componentContainer);
        field->setAlignment(Qt::AlignCenter);
        field->setFont(smallSystemFont(QFont::Normal));
        field->setTarget(this);
        field->setAction(QStringLiteral("componentFieldChanged:"));
        // The end of an edit reaches componentFieldChanged as well as the field's own action, so
        // one entry can be handled more than once; see isRestoredField.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
        // textEdited comes from the user's typing and not from setText, so putting old text back
        // does not clear the mark while new typing does.
        connect(field, &QLineEdit::textEdited, this, [this] { m_restoredField = nullptr; });
        m_componentFields.append(field);
    }

    m_formatPopup = new QComboBox(this);
    m_formatPopup->setFont(smallSystemFont(QFont::Normal));
    // The format is kept as item data, so lookups go through findData and do not depend on the
    // order of the items.
    for (const ColorDisplayFormat format : kColorDisplayFormats)
        m_formatPopup->addItem(titleForDisplayFormat(format), int(format));
    // activated is sent when the user picks an item, not by setCurrentIndex, so selecting the
    // format in code does not run changeFormat.
    connect(m_formatPopup, &QComboBox::activated, this, [this] { changeFormat(m_formatPopup); });

    m_clipboardCopyButton = makeClipboardButton(this, "Copy color value", {QStringLiteral("edit-copy")});
    connect(m_clipboardCopyButton, &QToolButton::clicked, this, [this] { copyFormatFieldValue(m_clipboardCopyButton); });
    m_clipboardPasteButton = makeClipboardButton(this, "Paste color value", {QStringLiteral("edit-paste")});
    connect(m_clipboardPasteButton, &QToolButton::clicked, this,
            [this] { pasteFormatFieldValue(m_clipboardPasteButton); });

    m_formatField = new HVTextField(this);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(int(kSmallSystemFontSize));
    m_formatField->setFont(fixed);
    m_formatField->setTarget(this);
    m_formatField->setAction(QStringLiteral("formatFieldChanged:"));
    connect(m_formatField, &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(m_formatField); });
    connect(m_formatField, &QLineEdit::textEdited, this, [this] { m_restoredField = nullptr; });

    // The format is read before the first setColor, which already writes the colour into the
    // format field in that format.
    m_currentFormat = displayFormatForStoredPreference(
        platform::UserDefaults::standardUserDefaults().stringForKey(QLatin1String(kColorStringFormatDefaultsKey)));
    m_formatPopup->setCurrentIndex(m_formatPopup->findData(int(m_currentFormat)));

    // setColor fills the labels, sliders and fields, so all of them must exist by now.
    setColor(Qt::black);
    syncComponentsFromColor();
    layout();
}

HVColorAdjustmentView::~HVColorAdjustmentView()
{
    // Fields losing focus while the children go must not reach a view that
    // is already half destroyed.
    for (HVTextField* field : std::as_const(m_componentFields))
        field->disconnect(this);
    m_formatField->disconnect(this);
}

// Replaces the colour from outside and refreshes every control without calling the colour handler;
// callers that need it, such as formatFieldChanged, call it themselves. An invalid colour leaves
// everything as it was.
void HVColorAdjustmentView::setColor(const QColor& color)
{
    if (!color.isValid())
        return;
    m_color = sRGBColorFromColor(color);
    syncComponentsFromColor();
    updateFormatField();
}

QStringList HVColorAdjustmentView::componentTitles() const
{
    return controls::componentTitles(m_currentSpace);
}

// Either pointer may be null when the caller wants only the other limit.
void HVColorAdjustmentView::minimumMaximumForComponentAtIndex(double* minimum, double* maximum, qint64 index) const
{
    const ColorComponentDescription& component = componentDescription(m_currentSpace, componentIndex(index));
    if (minimum)
        *minimum = component.minimum;
    if (maximum)
        *maximum = component.maximum;
}

quint64 HVColorAdjustmentView::precisionForComponentAtIndex(qint64 index) const
{
    return componentDescription(m_currentSpace, componentIndex(index)).precision;
}

QString HVColorAdjustmentView::stringForComponentValueAtIndex(double value, qint64 index) const
{
    return stringForComponentValue(m_currentSpace, value, componentIndex(index));
}

QColor HVColorAdjustmentView::colorFromCurrentComponents() const
{
    return colorForComponentValues(m_currentSpace, m_componentValues);
}

ColorDisplayFormat HVColorAdjustmentView::displayFormatForEnteredStringDetected(const QString& text,
                                                                               bool* detected) const
{
    return displayFormatForEnteredString(text, m_currentFormat, detected);
}

ColorAdjustmentSpace HVColorAdjustmentView::adjustmentSpaceForDisplayFormat(ColorDisplayFormat format)
{
    return controls::adjustmentSpaceForDisplayFormat(format);
}

void HVColorAdjustmentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layout();
}

// Places the controls from the outside in: segments at the top, format field at the bottom, popup
// and buttons above that field, and the components in the space between. Each step reads the
// geometry set by earlier ones, so the order matters.
void HVColorAdjustmentView::layout()
{
    const double W = width();
    const double H = height();
    const double S = kSmallSystemFontSize;

    m_spaceSegments->setGeometry(frameFromBottomLeft(10, H - 30, W - 20, 20, H));
    // Must follow setGeometry, since the choice of short labels depends on the new width.
    updateSegmentLabels();

    const double fieldHeight = std::ceil(std::max(S + 8, double(m_formatField->sizeHint().height())));
    m_formatField->setGeometry(frameFromBottomLeft(15, 20, W - 25, fieldHeight, H));
    const double fieldMaxY = bottomLeftMaxY(m_formatField->geometry(), H);

    // The 66 pixels kept free are the margins of 10 on both sides plus two 22-pixel buttons and
    // the 2-pixel gap between them. In a view 150 wide the popup gets at most 84 and ends at 94,
    // and the buttons take 94 to 116 and 118 to 140.
    const double popupWidth = std::min(std::ceil(std::max(double(m_formatPopup->sizeHint().width()) + 12, 90.0)),
                                       std::max(W - 66, 44.0));
    m_formatPopup->setGeometry(frameFromBottomLeft(10, fieldMaxY + 3, popupWidth, 22, H));
    const QRect popup = m_formatPopup->geometry();
    m_clipboardCopyButton->setGeometry(frameFromBottomLeft(popup.x() + popup.width(), fieldMaxY + 4, 22, 22, H));
    const QRect copy = m_clipboardCopyButton->geometry();
    m_clipboardPasteButton->setGeometry(frameFromBottomLeft(copy.x() + copy.width() + 2, fieldMaxY + 4, 22, 22, H));

    const double top = std::max(bottomLeftMaxY(popup, H), bottomLeftMaxY(m_clipboardPasteButton->geometry(), H)) + 6;
    // The segmented control's y in the bottom-left frame is its bottom edge.
    const double segmentsBottom = H - (m_spaceSegments->geometry().y() + m_spaceSegments->geometry().height());
    // The container keeps 6 pixels clear at both ends. In a view 300 high with a format field 24
    // high, the field ends at 44, the buttons at 70 and the segments begin at 270, so the
    // container runs from 76 to 264.
    m_componentContainer->setGeometry(frameFromBottomLeft(10, top, W - 20, (segmentsBottom - 6) - top, H));

    const double w = m_componentContainer->width();
    const double h = m_componentContainer->height();
    const double labelHeight = std::ceil(std::max(11.0, S) + 2);
    const double valueFieldHeight =
        m_componentFields.isEmpty()
            ? S + 8
            : std::ceil(std::max(S + 8, double(m_componentFields.first()->sizeHint().height())));
    // Rows lie pitch + 4 apart. A container 200 high gives a pitch of 45 and rows every 49 pixels;
    // below 116 the pitch holds at 24 and rows stay 28 apart.
    const double pitch = std::max(24.0, std::floor((h - 20) / 4));
    for (int i = 0; i < m_componentSliders.size(); ++i) {
        const double labelY = h - 4 - i * (pitch + 4) - labelHeight;
        m_componentLabels[i]->setGeometry(frameFromBottomLeft(4, labelY, w - 8, labelHeight, h));
        const double sliderY = labelY - 23;
        // The slider gives up 66 pixels to its field: 4 on each side of the row, a gap of 4 and
        // the field's 54. In a container 260 wide the slider covers 4 to 198 and the field 202 to
        // 256.
        m_componentSliders[i]->setGeometry(frameFromBottomLeft(4, sliderY, w - 66, 20, h));
        const double sliderMaxX = 4 + (w - 66);
        m_componentFields[i]->setGeometry(frameFromBottomLeft(sliderMaxX + 4, sliderY + 4, 54, valueFieldHeight, h));
    }
}

void HVColorAdjustmentView::updateSegmentLabels()
{
    if (!m_spaceSegments)
        return;
    // The segments are 20 pixels narrower than the view, so the short labels appear once the view
    // is less than 280 wide.
    const bool narrow = m_spaceSegments->width() < 260;
    for (const ColorAdjustmentSpace space : kColorAdjustmentSpaces)
        m_spaceSegments->setLabelForSegment(labelForAdjustmentSpace(space, narrow), int(space));
}

// Recalculates the four components from m_color in the current space and shows them, without
// changing the colour or telling the handler. It runs when the colour comes from outside or from
// text, and when the space changes.
void HVColorAdjustmentView::syncComponentsFromColor()
{
    // Setting the sliders can send their action; the flag makes componentSliderChanged return
    // before it takes a half-filled state for a user's edit.
    m_updating = true;
    m_componentValues = componentValuesForColor(m_color, m_currentSpace);

    const QStringList titles = componentTitles();
    for (int i = 0; i < 4; ++i) {
        double minimum = 0, maximum = 1;
        minimumMaximumForComponentAtIndex(&minimum, &maximum, i);
        m_componentLabels[i]->setText(titles[i]);
        HVColorAdjustmentSlider* slider = m_componentSliders[i];
        // The range comes before the value, because the limits left from the previous space may
        // not hold the new number.
        slider->setMinValue(minimum);
        slider->setMaxValue(maximum);
        slider->setDoubleValue(std::clamp(m_componentValues[size_t(i)], minimum, maximum));
        m_componentFields[i]->setText(stringForComponentValueAtIndex(m_componentValues[size_t(i)], i));
    }
    m_updating = false;
    updateSliderGradients();
}

// Each track shows the colours its slider would produce with the other three components left
// alone. A change to one component therefore alters the other tracks too, and all of them are
// rebuilt.
void HVColorAdjustmentView::updateSliderGradients()
{
    for (int i = 0; i < m_componentSliders.size(); ++i) {
        double minimum = 0, maximum = 1;
        minimumMaximumForComponentAtIndex(&minimum, &maximum, i);
        const double stored = m_componentValues[size_t(i)];
        QGradientStops stops;
        stops.reserve(kSampleCount);
        for (int k = 0; k < kSampleCount; ++k) {
            const double location = double(k) / (kSampleCount - 1);
            // The sample is written into the live component array because
            // colorFromCurrentComponents reads from there; the stored value has to go back after
            // the loop or the edit would be lost. For a range of 0 to 1, k = 7 tries 0.5.
            m_componentValues[size_t(i)] = minimum + (maximum - minimum) * location;
            const QColor sample = sRGBColorFromColor(colorFromCurrentComponents());
            stops.append({location, sample.isValid() ? sample : QColor(Qt::black)});
        }
        m_componentValues[size_t(i)] = stored;
        m_componentSliders[i]->cell().setTrackGradient(stops);
        m_componentSliders[i]->update();
    }
}

// Turns the components into the new colour, rewrites the text and calls the handler. The
// components are not recalculated from the result, so the numbers the user set stay put during a
// drag. If they make no valid colour, the old one stays and nobody is told.
void HVColorAdjustmentView::commitColorChange()
{
    const QColor made = sRGBColorFromColor(colorFromCurrentComponents());
    if (!made.isValid())
        return;
    m_color = made;
    updateFormatField();
    if (m_colorChangedHandler)
        m_colorChangedHandler(m_color);
}

void HVColorAdjustmentView::updateFormatField()
{
    m_formatField->setText(stringForColorInDisplayFormat(m_color, m_currentFormat));
}

void HVColorAdjustmentView::storeCurrentFormatPreference()
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const QString key = QLatin1String(kColorStringFormatDefaultsKey);
    const QString stored = storedPreferenceForDisplayFormat(m_currentFormat);
    // A format with an empty stored form is recorded by removing the key.
    if (stored.isEmpty())
        defaults.removeObjectForKey(key);
    else
        defaults.setObjectForKey(stored, key);
}

void HVColorAdjustmentView::componentSliderChanged(QObject* sender)
{
    // A sender that is not a slider casts to null, which is not in the list, so tag becomes -1 and
    // the call is ignored.
    const qsizetype tag = m_componentSliders.indexOf(qobject_cast<HVColorAdjustmentSlider*>(sender));
    if (m_updating || tag < 0)
        return;
    m_componentValues[size_t(tag)] = m_componentSliders[tag]->doubleValue();
    m_updating = true;
    m_componentFields[tag]->setText(stringForComponentValueAtIndex(m_componentValues[size_t(tag)], tag));
    m_updating = false;
    updateSliderGradients();
    commitColorChange();
}

// Takes a typed number, clamps it to the component's range and passes it to the slider, the tracks
// and the colour. In a range of 0 to 100, an entry of 150 becomes 100 and the field is rewritten
// to show it.
void HVColorAdjustmentView::componentFieldChanged(QObject* sender)
{
    const qsizetype tag = m_componentFields.indexOf(qobject_cast<HVTextField*>(sender));
    if (m_updating || tag < 0 || isRestoredField(sender))
        return;
    HVTextField* field = m_componentFields[tag];
    const QString text = field->text().trimmed();
    double typed = 0;
    if (!scanCompleteDouble(text, &typed)) {
        // Text that is no number answers with the value it had.
        if (!text.isEmpty())
            QApplication::beep();
        m_updating = true;
        field->setText(stringForComponentValueAtIndex(m_componentValues[size_t(tag)], tag));
        m_updating = false;
        // Marks the refusal as dealt with, so the later end of this edit does not commit the
        // rounded text just put back.
        m_restoredField = field;
        return;
    }
    double minimum = 0, maximum = 1;
    minimumMaximumForComponentAtIndex(&minimum, &maximum, tag);
    const double value = std::clamp(typed, minimum, maximum);
    m_componentValues[size_t(tag)] = value;
    m_updating = true;
    m_componentSliders[tag]->setDoubleValue(value);
    field->setText(stringForComponentValueAtIndex(value, tag));
    m_updating = false;
    updateSliderGradients();
    commitColorChange();
}

// Reads a whole colour from the text. Empty or unreadable text gives way to the current colour,
// with a beep only for the unreadable kind; a readable one replaces the colour and is reported to
// the handler.
void HVColorAdjustmentView::formatFieldChanged(QObject* sender)
{
    if (m_updating || isRestoredField(m_formatField))
        return;
    auto* field = qobject_cast<HVTextField*>(sender);
    const QString text = (field ? field->text() : m_formatField->text()).trimmed();
    if (text.isEmpty()) {
        updateFormatField();
        m_restoredField = m_formatField;
        return;
    }
    const QColor entered = colorFromEnteredString(text);
    if (!entered.isValid()) {
        QApplication::beep();
        updateFormatField();
        m_restoredField = m_formatField;
        return;
    }
    bool detected = false;
    const ColorDisplayFormat format = displayFormatForEnteredStringDetected(text, &detected);
    // A recognised notation also switches the popup, the component space and the stored
    // preference. This precedes setColor, which fills the components and the text using the
    // current space and format. Otherwise the entry is rewritten in the format already chosen.
    if (detected) {
        m_currentFormat = format;
        m_formatPopup->setCurrentIndex(m_formatPopup->findData(int(format)));
        m_currentSpace = adjustmentSpaceForDisplayFormat(format);
        m_spaceSegments->setSelectedSegment(int(m_currentSpace));
        storeCurrentFormatPreference();
    }
    setColor(entered);
    if (m_colorChangedHandler)
        m_colorChangedHandler(m_color);
}

bool HVColorAdjustmentView::isRestoredField(QObject* field) const
{
    // A refused entry has had its text put back; the end of that same edit
    // finds the put-back text and must not hand the unchanged colour on.
    return field && field == m_restoredField;
}

void HVColorAdjustmentView::controlTextDidEndEditing(QObject* field)
{
    auto* textField = qobject_cast<HVTextField*>(field);
    if (!textField)
        return;
    if (textField == m_formatField)
        formatFieldChanged(textField);
    else
        componentFieldChanged(textField);
}

// Shows the same colour in another space; the colour itself does not change, so the handler is not
// called.
void HVColorAdjustmentView::changeSpace(QObject*)
{
    const int segment = m_spaceSegments->selectedSegment();
    // The check keeps a missing selection or a stray number from being cast to a space that does
    // not exist.
    if (segment < 0 || segment > 3)
        return;
    m_currentSpace = ColorAdjustmentSpace(segment);
    syncComponentsFromColor();
}

// Changes only how the colour is written, and remembers the choice; the component space and the
// colour stay as they are.
void HVColorAdjustmentView::changeFormat(QObject*)
{
    const QVariant tag = m_formatPopup->currentData();
    if (!tag.isValid())
        return;
    m_currentFormat = ColorDisplayFormat(tag.toInt());
    storeCurrentFormatPreference();
    updateFormatField();
}

void HVColorAdjustmentView::copyFormatFieldValue(QObject*)
{
    // Copies what the field shows, including typed text that has not yet been accepted.
    const QString text = m_formatField->text();
    if (text.isEmpty()) {
        QApplication::beep();
        return;
    }
    auto contents = std::make_unique<QMimeData>();
    contents->setText(text);
    platform::Pasteboard::generalPasteboard().setContents(std::move(contents));
}

void HVColorAdjustmentView::pasteFormatFieldValue(QObject*)
{
    const QMimeData* contents = platform::Pasteboard::generalPasteboard().contents();
    const QString text = contents && contents->hasText() ? contents->text() : QString();
    if (text.isEmpty()) {
        QApplication::beep();
        return;
    }
    // setText does not send textEdited, so the mark of an earlier refusal is cleared by hand;
    // otherwise formatFieldChanged would ignore the pasted text. From there it is treated like a
    // typed entry, and unreadable text is replaced by the current colour.
    m_formatField->setText(text);
    m_restoredField = nullptr;
    formatFieldChanged(m_formatField);
}

} // namespace controls
