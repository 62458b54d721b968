#include "controls/colour/HVColorAdjustmentView.h"

#include "controls/SegmentedControl.h"
#include "controls/text/HVTextField.h"
#include "hvcore/ColorConversions.h"
#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// The layout is worked out for an 11-point small system font.
constexpr double kSmallSystemFontSize = 11.0;
constexpr int kSampleCount = 15;
constexpr double kKnobWidth = 10.0;
constexpr double kKnobHeight = 22.0;

double limited(double value, double minimum, double maximum)
{
    if (value < minimum)
        return minimum;
    return std::min(value, maximum);
}

double unit(double value)
{
    return limited(value, 0.0, 1.0);
}

QFont smallSystemFont(QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(int(kSmallSystemFontSize));
    font.setWeight(weight);
    return font;
}

// The layout's frames are worked out with y growing upwards from the bottom
// edge; this is the one place they become Qt's y-down geometry.
QRect frameFromBottomLeft(double x, double y, double width, double height, double parentHeight)
{
    return QRectF(x, parentHeight - y - height, width, height).toAlignedRect();
}

double bottomLeftMaxY(const QRect& frame, double parentHeight)
{
    return parentHeight - frame.y();
}

// TODO(colour strings): stands for sRGBColorFromColor.
QColor sRGBColorFromColor(const QColor& color)
{
    if (!color.isValid())
        return {};
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!hvcore::getSRGBRedGreenBlueAlpha(color, &red, &green, &blue, &alpha))
        return color;
    return hvcore::colorWithSRGBRedGreenBlueAlpha(red, green, blue, alpha);
}

// TODO(colour strings): stands for getClampedSRGBComponents.
bool getClampedSRGBComponents(const QColor& color, double* red, double* green, double* blue, double* alpha)
{
    return hvcore::getSRGBRedGreenBlueAlpha(color, red, green, blue, alpha);
}

// TODO(colour strings): stands for trimmedNumberString.
QString trimmedNumberString(int places, double value)
{
    QString text = QString::number(value, 'f', std::max(0, places));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

// TODO(colour strings): stands for hexStringForColor.
QString hexStringForColor(const QColor& color)
{
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!getClampedSRGBComponents(color, &red, &green, &blue, &alpha))
        return QStringLiteral("#000000");
    const auto digits = [](double value) {
        return QStringLiteral("%1").arg(qint64(std::llround(value * 255)), 2, 16, QLatin1Char('0'));
    };
    QString text = QLatin1Char('#') + digits(red) + digits(green) + digits(blue);
    if (std::llround(alpha * 255) < 255)
        text += digits(alpha);
    return text;
}

// TODO(colour strings): stands for rgbStringForColor.
QString rgbStringForColor(const QColor& color)
{
    double red = 0, green = 0, blue = 0, alpha = 1;
    if (!getClampedSRGBComponents(color, &red, &green, &blue, &alpha))
        return QStringLiteral("rgb(0,0,0)");
    const QString channels = QStringLiteral("%1,%2,%3")
                                 .arg(std::llround(red * 255))
                                 .arg(std::llround(green * 255))
                                 .arg(std::llround(blue * 255));
    if (std::abs(alpha - 1.0) < 0.000001)
        return QStringLiteral("rgb(%1)").arg(channels);
    return QStringLiteral("rgb(%1,%2)").arg(channels, trimmedNumberString(6, alpha));
}

// TODO(colour strings): stands for scanCompleteDouble.
bool scanCompleteDouble(const QString& text, double* value)
{
    bool ok = false;
    const double read = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(read))
        return false;
    *value = read;
    return true;
}

// TODO(colour strings): stands for parseRGBChannelValue and parseAlphaValue.
bool parseScaledValue(const QString& text, double percentScale, double maximum, double* value)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    double number = 0;
    if (trimmed.endsWith(QLatin1Char('%'))) {
        trimmed.chop(1);
        if (!scanCompleteDouble(trimmed, &number))
            return false;
        number = number / 100 * percentScale;
    } else if (!scanCompleteDouble(trimmed, &number)) {
        return false;
    }
    *value = limited(number, 0, maximum);
    return true;
}

int hexDigit(QChar character)
{
    const ushort c = character.unicode();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QColor colorFromHexDigits(const QString& digits)
{
    const qsizetype count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return {};
    const bool single = count <= 4;
    const qsizetype components = single ? count : count / 2;
    std::array<double, 4> values{0, 0, 0, 1};
    for (qsizetype i = 0; i < components; ++i) {
        if (single) {
            const int d = hexDigit(digits[i]);
            if (d < 0)
                return {};
            values[size_t(i)] = (17.0 * d) / 255.0;
        } else {
            const int high = hexDigit(digits[i * 2]);
            const int low = hexDigit(digits[i * 2 + 1]);
            if (high < 0 || low < 0)
                return {};
            values[size_t(i)] = (16.0 * high + low) / 255.0;
        }
    }
    return hvcore::colorWithSRGBRedGreenBlueAlpha(values[0], values[1], values[2], values[3]);
}

QColor colorFromRGBNotation(const QString& lower)
{
    const qsizetype prefix = lower.startsWith(QLatin1String("rgba(")) ? 5 : 4;
    if (lower.size() <= prefix + 1)
        return {};
    const QString inner = lower.mid(prefix, lower.size() - prefix - 1).trimmed();
    if (inner.isEmpty())
        return {};
    QString channelText = inner;
    QString alphaText;
    const qsizetype slash = inner.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        channelText = inner.left(slash).trimmed();
        alphaText = inner.mid(slash + 1).trimmed();
    }
    static const QRegularExpression separators(QStringLiteral("[, \\t\\r\\n]"));
    QStringList pieces = channelText.split(separators, Qt::SkipEmptyParts);
    if (slash < 0 && pieces.size() == 4)
        alphaText = pieces.takeLast();
    if (pieces.size() != 3)
        return {};
    if (prefix == 5 && alphaText.isEmpty())
        return {};
    std::array<double, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        if (!parseScaledValue(pieces[i], 255, 255, &channels[size_t(i)]))
            return {};
    }
    double alpha = 1.0;
    if (!alphaText.isEmpty() && !parseScaledValue(alphaText, 1, 1, &alpha))
        return {};
    return hvcore::colorWithSRGBRedGreenBlueAlpha(channels[0] / 255, channels[1] / 255, channels[2] / 255, alpha);
}

// TODO(colour strings): stands for colorFromEnteredString.
QColor colorFromEnteredString(const QString& text)
{
    if (text.size() > hvcore::kMaxColorStringLength)
        return {};
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString lower = trimmed.toLower();
    if (lower.startsWith(QLatin1Char('#')))
        return colorFromHexDigits(lower.mid(1).trimmed());
    if ((lower.startsWith(QLatin1String("rgb(")) || lower.startsWith(QLatin1String("rgba(")))
        && lower.endsWith(QLatin1Char(')')))
        return colorFromRGBNotation(lower);
    return sRGBColorFromColor(hvcore::colorForString(trimmed));
}

struct ComponentRange {
    const char* title;
    double minimum;
    double maximum;
    quint64 places;
};

// Per space, in index order; alpha is always last and in percent.
constexpr ComponentRange kAlpha{"Alpha", 0, 100, 0};
constexpr std::array<std::array<ComponentRange, 4>, 4> kComponentTable{{
    {{{"Red", 0, 255, 0}, {"Green", 0, 255, 0}, {"Blue", 0, 255, 0}, kAlpha}},
    {{{"Lightness", 0, 100, 1}, {"Chroma", 0, 0.4, 3}, {"Hue", 0, 360, 1}, kAlpha}},
    {{{"Lightness", 0, 100, 1}, {"A", -0.4, 0.4, 3}, {"B", -0.4, 0.4, 3}, kAlpha}},
    {{{"Hue", 0, 360, 1}, {"Saturation", 0, 100, 1}, {"Lightness", 0, 100, 1}, kAlpha}},
}};

const ComponentRange* componentRange(ColorAdjustmentSpace space, qint64 index)
{
    if (space < 0 || space > 3 || index < 0 || index > 3)
        return nullptr;
    return &kComponentTable[size_t(space)][size_t(index)];
}

const char* const kWideSegmentLabels[] = {"RGB", "OKLCH", "OKLAB", "HSL"};

ColorDisplayFormat storedFormatPreference()
{
    const QString stored =
        platform::UserDefaults::standardUserDefaults().stringForKey(QLatin1String(kColorStringFormatDefaultsKey)).toLower();
    if (stored == QLatin1String("hsl"))
        return ColorDisplayFormatHSL;
    if (stored == QLatin1String("oklab"))
        return ColorDisplayFormatOKLab;
    if (stored == QLatin1String("oklch"))
        return ColorDisplayFormatOKLCH;
    return ColorDisplayFormatHex;
}

QToolButton* makeClipboardButton(QWidget* parent, const char* toolTip, const QStringList& iconNames)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::NoFocus);
    const QString text = platform::localizedString(toolTip);
    button->setToolTip(text);
    button->setAccessibleDescription(text);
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
    track.setY(std::floor(rect.y() + rect.height() * 0.5 - 6.5));
    track.setHeight(13);
    return track;
}

void HVColorAdjustmentSliderCell::drawBarInsideFlipped(QPainter& painter, const QRectF& rect, bool) const
{
    const QRectF track = hvTrackRectForRect(rect);
    QPainterPath path;
    path.addRoundedRect(track, 6.5, 6.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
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
    QRectF knob(std::floor(knobRect.center().x() - kKnobWidth / 2), std::floor(track.center().y() - kKnobHeight / 2),
                kKnobWidth, kKnobHeight);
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

double HVColorAdjustmentSlider::xForDoubleValue(double value) const
{
    const QRectF track = HVColorAdjustmentSliderCell::hvTrackRectForRect(rect());
    const double span = maxValue() - minValue();
    const double share = span > 0 ? unit((value - minValue()) / span) : 0.0;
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

void HVColorAdjustmentSlider::trackTo(double x)
{
    const QRectF track = HVColorAdjustmentSliderCell::hvTrackRectForRect(rect());
    const double travel = track.width() - kKnobWidth;
    const double share = travel > 0 ? unit((x - track.left() - kKnobWidth / 2) / travel) : 0.0;
    // The base turns the new position into the value and sends the action.
    setValue(int(std::lround(share * maximum())));
}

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
    if (!m_tracking || event->button() != Qt::LeftButton) {
        HVSlider::mouseReleaseEvent(event);
        return;
    }
    event->accept();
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
    for (int segment = 0; segment < 4; ++segment)
        m_spaceSegments->setLabelForSegment(platform::localizedString(kWideSegmentLabels[segment]), segment);
    m_spaceSegments->setSelectedSegment(0);
    connect(m_spaceSegments, &SegmentedControl::activated, this, [this] { changeSpace(m_spaceSegments); });

    m_componentContainer = new QWidget(this);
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
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
        connect(field, &QLineEdit::textEdited, this, [this] { m_restoredField = nullptr; });
        m_componentFields.append(field);
    }

    m_formatPopup = new QComboBox(this);
    m_formatPopup->setFont(smallSystemFont(QFont::Normal));
    const char* const formatTitles[] = {"hex", "rgb", "oklch", "oklab", "hsl"};
    for (int tag = 0; tag < 5; ++tag)
        m_formatPopup->addItem(QLatin1String(formatTitles[tag]), tag);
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

    m_currentFormat = storedFormatPreference();
    m_formatPopup->setCurrentIndex(m_formatPopup->findData(int(m_currentFormat)));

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
    QStringList titles;
    for (qint64 i = 0; i < 4; ++i) {
        const ComponentRange* range = componentRange(m_currentSpace, i);
        const QString title = QLatin1String(range->title);
        // The axis letters of OKLab are names, not words.
        titles.append(title.size() == 1 ? title : platform::localizedString(range->title));
    }
    return titles;
}

void HVColorAdjustmentView::minimumMaximumForComponentAtIndex(double* minimum, double* maximum, qint64 index) const
{
    const ComponentRange* range = componentRange(m_currentSpace, index);
    if (!range)
        return;
    if (minimum)
        *minimum = range->minimum;
    if (maximum)
        *maximum = range->maximum;
}

quint64 HVColorAdjustmentView::precisionForComponentAtIndex(qint64 index) const
{
    const ComponentRange* range = componentRange(m_currentSpace, index);
    return range ? range->places : 0;
}

QString HVColorAdjustmentView::stringForComponentValueAtIndex(double value, qint64 index) const
{
    return trimmedNumberString(int(precisionForComponentAtIndex(index)), value);
}

QColor HVColorAdjustmentView::colorFromCurrentComponents() const
{
    const auto& v = m_componentValues;
    const double alpha = unit(v[3] / 100);
    switch (m_currentSpace) {
    case ColorAdjustmentSpaceHSL:
        return hvcore::colorWithHueSaturationLightnessAlpha(unit(v[0] / 360), unit(v[1] / 100), unit(v[2] / 100),
                                                            alpha);
    case ColorAdjustmentSpaceOKLab:
        return hvcore::colorWithOKLabLightnessABAlpha(unit(v[0] / 100), v[1], v[2], alpha);
    case ColorAdjustmentSpaceOKLCH:
        return hvcore::colorWithOKLCHLightnessChromaHueDegreesAlpha(unit(v[0] / 100), unit(v[1]), v[2], alpha);
    case ColorAdjustmentSpaceRGB:
        break;
    }
    return hvcore::colorWithSRGBRedGreenBlueAlpha(unit(v[0] / 255), unit(v[1] / 255), unit(v[2] / 255), alpha);
}

ColorDisplayFormat HVColorAdjustmentView::displayFormatForEnteredStringDetected(const QString& text,
                                                                               bool* detected) const
{
    const QString lower = text.trimmed().toLower();
    const auto found = [detected](ColorDisplayFormat format) {
        if (detected)
            *detected = true;
        return format;
    };
    if (lower.startsWith(QLatin1Char('#')))
        return found(ColorDisplayFormatHex);
    if (lower.startsWith(QLatin1String("rgb(")) || lower.startsWith(QLatin1String("rgba(")))
        return found(ColorDisplayFormatRGB);
    if (lower.startsWith(QLatin1String("hsl(")) || lower.startsWith(QLatin1String("hsla(")))
        return found(ColorDisplayFormatHSL);
    if (lower.startsWith(QLatin1String("oklab(")))
        return found(ColorDisplayFormatOKLab);
    if (lower.startsWith(QLatin1String("oklch(")))
        return found(ColorDisplayFormatOKLCH);
    if (detected)
        *detected = false;
    return m_currentFormat;
}

ColorAdjustmentSpace HVColorAdjustmentView::adjustmentSpaceForDisplayFormat(ColorDisplayFormat format)
{
    switch (format) {
    case ColorDisplayFormatOKLCH:
        return ColorAdjustmentSpaceOKLCH;
    case ColorDisplayFormatOKLab:
        return ColorAdjustmentSpaceOKLab;
    case ColorDisplayFormatHSL:
        return ColorAdjustmentSpaceHSL;
    case ColorDisplayFormatHex:
    case ColorDisplayFormatRGB:
        break;
    }
    return ColorAdjustmentSpaceRGB;
}

void HVColorAdjustmentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layout();
}

void HVColorAdjustmentView::layout()
{
    const double W = width();
    const double H = height();
    const double S = kSmallSystemFontSize;

    m_spaceSegments->setGeometry(frameFromBottomLeft(10, H - 30, W - 20, 20, H));
    updateSegmentLabels();

    const double fieldHeight = std::ceil(std::max(S + 8, double(m_formatField->sizeHint().height())));
    m_formatField->setGeometry(frameFromBottomLeft(15, 20, W - 25, fieldHeight, H));
    const double fieldMaxY = bottomLeftMaxY(m_formatField->geometry(), H);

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
    m_componentContainer->setGeometry(frameFromBottomLeft(10, top, W - 20, (segmentsBottom - 6) - top, H));

    const double w = m_componentContainer->width();
    const double h = m_componentContainer->height();
    const double labelHeight = std::ceil(std::max(11.0, S) + 2);
    const double valueFieldHeight =
        m_componentFields.isEmpty()
            ? S + 8
            : std::ceil(std::max(S + 8, double(m_componentFields.first()->sizeHint().height())));
    const double pitch = std::max(24.0, std::floor((h - 20) / 4));
    for (int i = 0; i < m_componentSliders.size(); ++i) {
        const double labelY = h - 4 - i * (pitch + 4) - labelHeight;
        m_componentLabels[i]->setGeometry(frameFromBottomLeft(4, labelY, w - 8, labelHeight, h));
        const double sliderY = labelY - 23;
        m_componentSliders[i]->setGeometry(frameFromBottomLeft(4, sliderY, w - 66, 20, h));
        const double sliderMaxX = 4 + (w - 66);
        m_componentFields[i]->setGeometry(frameFromBottomLeft(sliderMaxX + 4, sliderY + 4, 54, valueFieldHeight, h));
    }
}

void HVColorAdjustmentView::updateSegmentLabels()
{
    const bool wide = m_spaceSegments && m_spaceSegments->width() >= 260;
    m_spaceSegments->setLabelForSegment(platform::localizedString("RGB"), 0);
    m_spaceSegments->setLabelForSegment(platform::localizedString(wide ? "OKLCH" : "LCH"), 1);
    m_spaceSegments->setLabelForSegment(platform::localizedString(wide ? "OKLAB" : "LAB"), 2);
    m_spaceSegments->setLabelForSegment(platform::localizedString("HSL"), 3);
}

void HVColorAdjustmentView::syncComponentsFromColor()
{
    m_updating = true;
    double first = 0, second = 0, third = 0, alpha = 1;
    switch (m_currentSpace) {
    case ColorAdjustmentSpaceRGB:
        getClampedSRGBComponents(m_color, &first, &second, &third, &alpha);
        m_componentValues = {first * 255, second * 255, third * 255, 0};
        break;
    case ColorAdjustmentSpaceHSL:
        hvcore::getHSLAHueSaturationLightnessAlpha(m_color, &first, &second, &third, &alpha);
        m_componentValues = {first * 360, second * 100, third * 100, 0};
        break;
    case ColorAdjustmentSpaceOKLab:
        hvcore::getOKLabLightnessABAlpha(m_color, &first, &second, &third, &alpha);
        m_componentValues = {first * 100, second, third, 0};
        break;
    case ColorAdjustmentSpaceOKLCH:
        hvcore::getOKLCHLightnessChromaHueDegreesAlpha(m_color, &first, &second, &third, &alpha);
        m_componentValues = {first * 100, second, third, 0};
        break;
    }
    m_componentValues[3] = alpha * 100;
    if (m_componentValues[3] <= 0 && !hvcore::isClearColor(m_color))
        m_componentValues[3] = 100;

    const QStringList titles = componentTitles();
    for (int i = 0; i < 4; ++i) {
        double minimum = 0, maximum = 1;
        minimumMaximumForComponentAtIndex(&minimum, &maximum, i);
        m_componentLabels[i]->setText(titles[i]);
        HVColorAdjustmentSlider* slider = m_componentSliders[i];
        slider->setMinValue(minimum);
        slider->setMaxValue(maximum);
        slider->setDoubleValue(limited(m_componentValues[size_t(i)], minimum, maximum));
        m_componentFields[i]->setText(stringForComponentValueAtIndex(m_componentValues[size_t(i)], i));
    }
    m_updating = false;
    updateSliderGradients();
}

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
            m_componentValues[size_t(i)] = minimum + (maximum - minimum) * location;
            const QColor sample = sRGBColorFromColor(colorFromCurrentComponents());
            stops.append({location, sample.isValid() ? sample : QColor(Qt::black)});
        }
        m_componentValues[size_t(i)] = stored;
        m_componentSliders[i]->cell().setTrackGradient(stops);
        m_componentSliders[i]->update();
    }
}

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
    QString text;
    switch (m_currentFormat) {
    case ColorDisplayFormatHex:
        text = hexStringForColor(m_color);
        break;
    case ColorDisplayFormatRGB:
        text = rgbStringForColor(m_color);
        break;
    case ColorDisplayFormatHSL:
        text = hvcore::hslStringForColor(m_color);
        break;
    case ColorDisplayFormatOKLab:
        text = hvcore::oklabStringForColor(m_color);
        break;
    case ColorDisplayFormatOKLCH:
        text = hvcore::oklchStringForColor(m_color);
        break;
    }
    m_formatField->setText(text);
}

void HVColorAdjustmentView::storeCurrentFormatPreference()
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    const QString key = QLatin1String(kColorStringFormatDefaultsKey);
    switch (m_currentFormat) {
    case ColorDisplayFormatHSL:
        defaults.setObjectForKey(QStringLiteral("hsl"), key);
        return;
    case ColorDisplayFormatOKLab:
        defaults.setObjectForKey(QStringLiteral("oklab"), key);
        return;
    case ColorDisplayFormatOKLCH:
        defaults.setObjectForKey(QStringLiteral("oklch"), key);
        return;
    case ColorDisplayFormatHex:
    case ColorDisplayFormatRGB:
        break;
    }
    defaults.removeObjectForKey(key);
}

void HVColorAdjustmentView::componentSliderChanged(QObject* sender)
{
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
        m_restoredField = field;
        return;
    }
    double minimum = 0, maximum = 1;
    minimumMaximumForComponentAtIndex(&minimum, &maximum, tag);
    const double value = limited(typed, minimum, maximum);
    m_componentValues[size_t(tag)] = value;
    m_updating = true;
    m_componentSliders[tag]->setDoubleValue(value);
    field->setText(stringForComponentValueAtIndex(value, tag));
    m_updating = false;
    updateSliderGradients();
    commitColorChange();
}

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

void HVColorAdjustmentView::changeSpace(QObject*)
{
    const int segment = m_spaceSegments->selectedSegment();
    if (segment < 0 || segment > 3)
        return;
    m_currentSpace = ColorAdjustmentSpace(segment);
    syncComponentsFromColor();
}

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
    m_formatField->setText(text);
    m_restoredField = nullptr;
    formatFieldChanged(m_formatField);
}

} // namespace controls
