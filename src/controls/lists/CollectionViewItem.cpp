/*
 * Builds the gallery items and draws their selection look. setSelected turns the selection state
 * into a border width and a background colour, and paintEvent draws from those stored values. The
 * derived items add an image and labels in a vertical layout and hand them to the base item. Their
 * constructors finish with awakeFromNib, which needs the labels to exist already.
 */
#include "controls/lists/CollectionViewItem.h"

#include "controls/ImageView.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace controls {

namespace {

QLabel* addLabel(QWidget* item, QVBoxLayout* layout)
{
    auto* label = new QLabel(item);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Mouse events pass through to the item underneath, so a click on the text counts as a click
    // on the item.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label);
    return label;
}

ImageView* addImageView(QWidget* item, QVBoxLayout* layout)
{
    auto* image = new ImageView(item);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch of 1 gives the image the spare height; the labels are added without one.
    layout->addWidget(image, 1);
    return image;
}

void clearBackground(QLabel* label)
{
    if (!label)
        return;
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    label->setPalette(palette);
}

} // namespace

CollectionViewItem::CollectionViewItem(QWidget* parent)
    : CollectionViewItemBase(parent)
{
    viewDidLoad();
}

QColor CollectionViewItem::controlBlueColor()
{
    return QColor::fromRgbF(0.0f, 0.478f, 1.0f);
}

void CollectionViewItem::viewDidLoad()
{
    m_borderColor = controlBlueColor();
    m_cornerRadius = 4;
}

void CollectionViewItem::setSelected(bool selected)
{
    // The base class runs first to record the state. An invalid colour stands for no background,
    // which paintEvent tests for.
    CollectionViewItemBase::setSelected(selected);
    if (m_selectedBorderVisible)
        m_borderWidth = selected ? 1 : 0;
    m_backgroundColor = selected ? QColor::fromRgbF(0.8f, 0.8f, 0.8f, 0.5f) : QColor();
    update();
}

void CollectionViewItem::paintEvent(QPaintEvent*)
{
    if (!m_backgroundColor.isValid() && m_borderWidth <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke is centred on its path, so the shape shrinks by half the border width, 0.5 for a
    // border of 1, to keep the line inside the widget.
    const qreal inset = m_borderWidth / 2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);
    if (m_backgroundColor.isValid())
        painter.fillPath(shape, m_backgroundColor);
    if (m_borderWidth > 0) {
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.drawPath(shape);
    }
}

CollectionViewTitledItem::CollectionViewTitledItem(QWidget* parent)
    : CollectionViewItem(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    setImageView(addImageView(this, layout));
    setTextField(addLabel(this, layout));
    CollectionViewTitledItem::awakeFromNib();
}

void CollectionViewTitledItem::awakeFromNib()
{
    clearBackground(textField());
}

CollectionViewSubtitledItem::CollectionViewSubtitledItem(QWidget* parent)
    : CollectionViewTitledItem(parent)
{
    // The cast holds because the titled item's constructor has already installed a QVBoxLayout.
    // The subtitle is appended to it and so lands under the title.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    m_subtitleTextField = addLabel(this, layout);
    QFont smaller = m_subtitleTextField->font();
    smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
    m_subtitleTextField->setFont(smaller);
    CollectionViewSubtitledItem::awakeFromNib();
}

void CollectionViewSubtitledItem::awakeFromNib()
{
    // Runs a second time during construction, after the base constructor's own call, and just sets
    // the same values again.
    CollectionViewTitledItem::awakeFromNib();
    clearBackground(m_subtitleTextField);
}

CollectionViewImageItem::CollectionViewImageItem(QWidget* parent)
    : CollectionViewItem(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    setImageView(addImageView(this, layout));
}

} // namespace controls
