/*
 * Provides the bezel's window and the panel painted inside it. The window starts at alpha 0 and
 * changes its opacity through setAlphaValue, while the view draws the translucent panel and places
 * a white label on it again at each resize.
 */
#include "controls/HVBezelWindow.h"

#include "platform/Localization.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>

namespace controls {

namespace {

constexpr int kFieldMargin = 20;
constexpr int kFieldHeight = 40;

} // namespace

HVBezelWindow::HVBezelWindow(const QRect& contentRect, QWidget* parent)
    // A tool-tip window is never activated, on any platform, so the bezel
    // cannot take the keyboard focus from the window beneath.
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
{
    // Lets what lies beneath show through the panel and around its rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(platform::localizedString("Floating Bezel Window"));
    setGeometry(contentRect);
    setAlphaValue(0.0);
}

void HVBezelWindow::setAlphaValue(double alpha)
{
    // The clamped value is kept so that a fade which reads it back and subtracts from it goes down
    // in even steps.
    m_alphaValue = std::clamp(alpha, 0.0, 1.0);
    setWindowOpacity(m_alphaValue);
}

HVBezelView::HVBezelView(QWidget* parent)
    : QWidget(parent)
    , m_margin(kFieldMargin)
{
    setFocusPolicy(Qt::NoFocus);
    m_textField = new QLabel(QStringLiteral("Bezel"), this);
    // Without this the label would guess the format, and a text that looks like rich text would be
    // interpreted instead of shown as written.
    m_textField->setTextFormat(Qt::PlainText);
    m_textField->setAlignment(Qt::AlignCenter);
    m_textField->setFocusPolicy(Qt::NoFocus);
    QFont font = m_textField->font();
    font.setPointSizeF(20);
    font.setBold(true);
    m_textField->setFont(font);
    QPalette palette = m_textField->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_textField->setPalette(palette);
}

void HVBezelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode overwrites the old pixels with transparency; in SourceOver a transparent fill
    // would change nothing. The mode is switched back so that the panel's smoothed edges blend.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), 25.0, 25.0);
    painter.fillPath(panel, QColor::fromRgbF(0.0, 0.0, 0.0, 0.35));
}

void HVBezelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTextField();
}

void HVBezelView::layoutTextField()
{
    // A view of 280 by 70 gives a field 240 wide at y = 15. Below a width of 40 the field's width
    // stops at 0 instead of going negative.
    const int fieldWidth = std::max(width() - 2 * m_margin, 0);
    m_textField->setGeometry(m_margin, (height() - kFieldHeight) / 2, fieldWidth, kFieldHeight);
}

} // namespace controls
