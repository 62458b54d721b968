/*
 * Builds one row of the layers table and the small buttons in it. The constructor lays out the
 * marker, name, inherited mark and five buttons from left to right, taking each button from
 * makeButton and its picture from buttonTemplateImage. The cell only creates these widgets; it
 * connects no click handlers itself.
 */
#include "inspector/LayersCellView.h"

#include "controls/text/CurrentEvent.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>

namespace inspector {

LayersCellButton::LayersCellButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
}

void LayersCellButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The scope must stay alive across the base call: QToolButton emits clicked from inside its
    // release handling, and directly connected slots read the modifiers at that moment.
    const controls::CurrentEventModifiersScope modifiers(event->modifiers());
    QToolButton::mouseReleaseEvent(event);
}

QImage LayersCellView::buttonTemplateImage(const QString& name)
{
    // Drawn at twice the size, for sharp images on dense screens too.
    QImage image = QIcon(QStringLiteral(":/inspector/%1.svg").arg(name))
                       .pixmap(QSize(kImageSide * 2, kImageSide * 2))
                       .toImage();
    // With a side of 16 the image is requested at 32 by 32 pixels; the ratio of 2 makes it draw at
    // 16 by 16 instead of double size.
    image.setDevicePixelRatio(2);
    return image;
}

LayersCellView::LayersCellView(QWidget* parent)
    : controls::HVTableCellView(parent)
{
    setIdentifier(kIdentifier);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);

    auto* marker = new controls::ImageView(this);
    marker->setObjectName(QStringLiteral("activeLayerImageView"));
    marker->setFixedSize(kImageSide, kImageSide);
    // The marker and, below, the name field are handed to the base cell, which is why this class
    // has no members for them.
    setImageView(marker);
    layout->addWidget(marker);

    // A direct child of the cell, so the table treats it as the row's title.
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("layerNameField"));
    name->setFrame(false);
    name->setAttribute(Qt::WA_MacShowFocusRect, false);
    setTextField(name);
    // The stretch of 1 gives the name all spare width, which keeps the fixed-size widgets after it
    // at the right edge.
    layout->addWidget(name, 1);

    m_inheritedImageView = new controls::ImageView(this);
    m_inheritedImageView->setObjectName(QStringLiteral("inheritedImageView"));
    m_inheritedImageView->setFixedSize(kImageSide, kImageSide);
    m_inheritedImageView->setImage(buttonTemplateImage(QStringLiteral("InspectorLayersInheritedTemplate")));
    layout->addWidget(m_inheritedImageView);

    m_visibleButton = makeButton(QStringLiteral("visibleButton"), QStringLiteral("InspectorLayersVisibleTemplate"));
    m_lockedButton = makeButton(QStringLiteral("lockedButton"), QStringLiteral("InspectorLayersUnlockedTemplate"));
    m_printButton = makeButton(QStringLiteral("printButton"), QStringLiteral("InspectorLayersPrintTemplate"));
    m_exportButton = makeButton(QStringLiteral("exportButton"), QStringLiteral("InspectorLayersExportTemplate"));
    m_presentButton = makeButton(QStringLiteral("presentButton"), QStringLiteral("InspectorLayersPresentTemplate"));
    for (QToolButton* button : {m_visibleButton.data(), m_lockedButton.data(), m_printButton.data(),
                                m_exportButton.data(), m_presentButton.data()})
        layout->addWidget(button);
}

QToolButton* LayersCellView::makeButton(const QString& objectName, const QString& imageName)
{
    auto* button = new LayersCellButton(this);
    button->setObjectName(objectName);
    button->setIconSize(QSize(kImageSide, kImageSide));
    // Four pixels more than the icon each way, so a 16-pixel image sits in a 20-pixel button.
    button->setFixedSize(kImageSide + 4, kImageSide + 4);
    button->setIcon(QIcon(QPixmap::fromImage(buttonTemplateImage(imageName))));
    // An icon made from a pixmap carries no name, so the property records which template the
    // button started with.
    button->setProperty("templateImageName", imageName);
    return button;
}

} // namespace inspector
