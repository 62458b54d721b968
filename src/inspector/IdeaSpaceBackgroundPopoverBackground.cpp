// The Idea Space popover's background page: fill style with its colour or
// gradient, page-break colour, and the background picture with its
// technique and opacity.
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "controls/HVImageView.h"
#include "controls/HVRadialCenterView.h"
#include "controls/PictureTaker.h"
#include "controls/SegmentedControl.h"
#include "controls/colour/GradientEditorCell.h"
#include "controls/colour/GradientEditorView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/lists/CollectionView.h"
#include "controls/text/HVTextField.h"
#include "hvcore/DerivedColors.h"
#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "tavlocore/drawing/TXBaseDrawing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace inspector {

namespace {

// Pictures this small or smaller on a side are tiled.
constexpr double kLargestTiledSide = 256;

} // namespace

// Builds the page and keeps its controls in members, which the take... slots and refreshBackground
// work on. The controls get no values from the inspected drawings here; refreshBackground loads
// those later. Each slot is named by a string given to connectAction, which the compiler does not
// check against the methods, so renaming a slot means changing its string here too.
QWidget* IdeaSpaceBackgroundPopoverController::makeBackgroundPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("backgroundPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(6);

    auto* fillRow = new QHBoxLayout;
    fillRow->addWidget(figurepopover::makeRowLabel(page, "Fill:"));
    m_fillStyleSegments = new controls::SegmentedControl(page);
    m_fillStyleSegments->setObjectName(QStringLiteral("fillStyleSegments"));
    m_fillStyleSegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_fillStyleSegments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The segment's index is its tag: 0 solid, 1 linear, 2 radial.
    const char* const fillStyleTitles[] = {"Color", "Linear", "Radial"};
    m_fillStyleSegments->setSegmentCount(3);
    for (int style = 0; style < 3; ++style)
        m_fillStyleSegments->setLabelForSegment(platform::localizedString(fillStyleTitles[style]), style);
    figurepopover::connectAction(m_fillStyleSegments, this, "takeFillStyleFrom:");
    fillRow->addWidget(m_fillStyleSegments);
    fillRow->addStretch();
    layout->addLayout(fillRow);

    // The pages must be added in the order solid, linear, radial, because refreshBackground uses
    // the drawing's fill style as the index into this stack. A style of 2, for instance, shows the
    // third page, the one with the centre point.
    m_fillTabView = new QStackedWidget(page);
    m_fillTabView->setObjectName(QStringLiteral("fillTabView"));

    auto* solid = new QWidget(m_fillTabView);
    auto* solidLayout = new QHBoxLayout(solid);
    solidLayout->setContentsMargins(0, 0, 0, 0);
    m_backgroundColor = figurepopover::makeColorWell(solid, "backgroundColor", "Background Color");
    figurepopover::connectAction(m_backgroundColor, this, "takeFillColorFrom:");
    solidLayout->addWidget(m_backgroundColor);
    solidLayout->addStretch();
    m_fillTabView->addWidget(solid);

    auto* linear = new QWidget(m_fillTabView);
    auto* linearLayout = new QHBoxLayout(linear);
    linearLayout->setContentsMargins(0, 0, 0, 0);
    m_gradientEditorView = new controls::GradientEditorView(linear);
    m_gradientEditorView->setObjectName(QStringLiteral("gradientEditorView"));
    m_gradientEditorView->setMinimumWidth(120);
    // The linear and the radial editor send to the same slot, and a drawing has one gradient for
    // both styles, so an edit made under one style also shows under the other.
    figurepopover::connectAction(m_gradientEditorView, this, "takeFillGradientFrom:");
    linearLayout->addWidget(m_gradientEditorView, 1);
    m_gradientAngleSlider = new QSlider(Qt::Horizontal, linear);
    m_gradientAngleSlider->setObjectName(QStringLiteral("gradientAngleSlider"));
    // The range stops at 359 because 360 would be the same direction as 0. The slider's position
    // is not the drawing's angle: takeGradientAngleFrom converts it one way and refreshBackground
    // the other, so the two formulas must change together.
    m_gradientAngleSlider->setRange(0, 359);
    m_gradientAngleSlider->setFixedWidth(70);
    figurepopover::connectAction(m_gradientAngleSlider, this, "takeGradientAngleFrom:");
    linearLayout->addWidget(m_gradientAngleSlider);
    m_gradientAngleField = figurepopover::makeNumberField(linear, "gradientAngleField", 0);
    m_gradientAngleField->setFixedWidth(40);
    // The field shares the slider's slot, which tells the two apart by the sender's type.
    figurepopover::connectAction(m_gradientAngleField, this, "takeGradientAngleFrom:");
    linearLayout->addWidget(m_gradientAngleField);
    m_fillTabView->addWidget(linear);

    auto* radial = new QWidget(m_fillTabView);
    auto* radialLayout = new QHBoxLayout(radial);
    radialLayout->setContentsMargins(0, 0, 0, 0);
    m_radialGradientEditorView = new controls::GradientEditorView(radial);
    m_radialGradientEditorView->setObjectName(QStringLiteral("radialGradientEditorView"));
    m_radialGradientEditorView->setMinimumWidth(120);
    figurepopover::connectAction(m_radialGradientEditorView, this, "takeFillGradientFrom:");
    radialLayout->addWidget(m_radialGradientEditorView, 1);
    m_radialRelativeCenterPoint = new controls::HVRadialCenterView(radial);
    m_radialRelativeCenterPoint->setObjectName(QStringLiteral("radialRelativeCenterPoint"));
    m_radialRelativeCenterPoint->setFixedSize(40, 40);
    figurepopover::connectAction(m_radialRelativeCenterPoint, this, "takeRadialRelativeCenterPointFrom:");
    radialLayout->addWidget(m_radialRelativeCenterPoint);
    m_fillTabView->addWidget(radial);
    layout->addWidget(m_fillTabView);

    auto* pageBreakRow = new QHBoxLayout;
    pageBreakRow->addWidget(figurepopover::makeRowLabel(page, "Page Breaks:"));
    m_pageBreakColor = figurepopover::makeColorWell(page, "pageBreakColor", "Page Break Color");
    figurepopover::connectAction(m_pageBreakColor, this, "takePageBreakColorFrom:");
    pageBreakRow->addWidget(m_pageBreakColor);
    pageBreakRow->addStretch();
    layout->addLayout(pageBreakRow);

    auto* pictureRow = new QGridLayout;
    pictureRow->setHorizontalSpacing(6);
    m_backgroundImage = new controls::HVImageView(page);
    m_backgroundImage->setObjectName(QStringLiteral("backgroundImage"));
    m_backgroundImage->setEditable(true);
    m_backgroundImage->setFixedSize(64, 64);
    m_backgroundImage->setToolTip(platform::localizedString("Drop, paste or double-click to choose a picture"));
    figurepopover::connectAction(m_backgroundImage, this, "takeImageFrom:");
    // The picture spans three grid rows, beside the technique, the opacity and the Clear button.
    pictureRow->addWidget(m_backgroundImage, 0, 0, 3, 1);
    m_backgroundTechniquePopUp = new QComboBox(page);
    m_backgroundTechniquePopUp->setObjectName(QStringLiteral("backgroundTechniquePopUp"));
    // In the order of the drawing's techniques; index 3 tiles.
    for (const char* title : {"Stretch", "Fit", "Fill", "Tile"})
        m_backgroundTechniquePopUp->addItem(platform::localizedString(title));
    figurepopover::connectAction(m_backgroundTechniquePopUp, this, "takeTechniqueFrom:");
    pictureRow->addWidget(m_backgroundTechniquePopUp, 0, 1, 1, 2);
    m_opacitySlider = new QSlider(Qt::Horizontal, page);
    m_opacitySlider->setObjectName(QStringLiteral("opacitySlider"));
    // The slider counts whole percents, while the drawing holds a fraction. takeOpacityFrom
    // divides by 100 and refreshBackground multiplies by it.
    m_opacitySlider->setRange(0, 100);
    figurepopover::connectAction(m_opacitySlider, this, "takeOpacityFrom:");
    pictureRow->addWidget(m_opacitySlider, 1, 1);
    m_opacityField = new QLabel(page);
    m_opacityField->setObjectName(QStringLiteral("opacityField"));
    m_opacityField->setMinimumWidth(36);
    pictureRow->addWidget(m_opacityField, 1, 2);
    m_clearBackgroundImageButton = new QPushButton(platform::localizedString("Clear"), page);
    m_clearBackgroundImageButton->setObjectName(QStringLiteral("clearBackgroundImageButton"));
    figurepopover::connectAction(m_clearBackgroundImageButton, this, "clearBackgroundImage:");
    pictureRow->addWidget(m_clearBackgroundImageButton, 2, 1, 1, 2, Qt::AlignLeft);
    layout->addLayout(pictureRow);

    // This pop-up stays empty until refreshBackground first runs with an idea space to show. That
    // method takes a count of zero as the sign that the collections still have to be filled in.
    m_collectionPopUp = new QComboBox(page);
    m_collectionPopUp->setObjectName(QStringLiteral("collectionPopUp"));
    figurepopover::connectAction(m_collectionPopUp, this, "takeCollectionFrom:");
    layout->addWidget(m_collectionPopUp);
    m_backgroundImageCollectionView = new controls::CollectionView(page);
    m_backgroundImageCollectionView->setObjectName(QStringLiteral("backgroundImageCollectionView"));
    m_backgroundImageCollectionView->setSelectable(true);
    m_backgroundImageCollectionView->collectionViewLayout()->setItemSize(QSizeF(64, 64));
    m_backgroundImageCollectionView->setMinimumHeight(150);
    layout->addWidget(m_backgroundImageCollectionView, 1);
    return page;
}

// Writes the selected segment's index as the fill style of each inspected drawing. The stack of
// fill pages is not switched here; refreshBackground does that from the style it reads back.
void IdeaSpaceBackgroundPopoverController::takeFillStyleFrom(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments || segments->selectedSegment() < 0 || ideaSpaces().empty())
        return;
    const int style = segments->selectedSegment();
    const bool gradient =
        style == tavlocore::kTXBackgroundFillLinearGradient || style == tavlocore::kTXBackgroundFillRadialGradient;
    // The lambda runs once for each drawing, so the gradient is decided separately for each: in a
    // mixed selection one drawing may get new stops while another keeps its own.
    changeEachIdeaSpace("Set Fill Style", [&](tavlocore::TXBaseDrawing& drawing) {
        drawing.setBackgroundFillStyle(style);
        // Existing stops are kept, so going from linear to solid and then to radial brings back
        // the same gradient. Only a gradient style with no stops at all goes on to get new ones.
        if (!gradient || !drawing.fillGradient().isEmpty())
            return;
        // The fill colour becomes the start of the new gradient. White stands in for an invalid
        // colour, so that both stops are built from a real one.
        QColor fill = drawing.fillColor();
        if (!fill.isValid())
            fill = Qt::white;
        // Two stops are made: the fill colour at 0.0 and an emboldened variant of it at 1.0. The
        // fill colour itself is left alone, so a return to the solid style still finds it.
        drawing.setFillGradient(
            {{0.0, fill}, {1.0, hvcore::emboldenedColorByPercentage(fill, float(figurepopover::kNewGradientEmboldening))}});
    });
}

void IdeaSpaceBackgroundPopoverController::takeFillColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well)
        return;
    // The colour is read once, before the loop, so each drawing gets the same value even if
    // changing one of them causes the well to be updated.
    const QColor color = well->color();
    changeEachIdeaSpace("Set Background Color",
                        [&](tavlocore::TXBaseDrawing& drawing) { drawing.setFillColor(color); });
}

void IdeaSpaceBackgroundPopoverController::takeFillGradientFrom(QObject* sender)
{
    // The editor's cell sends, or the editor itself.
    std::optional<QGradientStops> stops;
    if (const auto* cell = qobject_cast<controls::GradientEditorCell*>(sender))
        stops = cell->gradient();
    else if (const auto* editor = qobject_cast<controls::GradientEditorView*>(sender))
        stops = editor->gradient();
    // An optional is used so that an unknown sender, which leaves it unset, differs from an editor
    // whose gradient is empty. The empty gradient is still passed on to the drawings.
    if (!stops)
        return;
    changeEachIdeaSpace("Set Fill Gradient", [&](tavlocore::TXBaseDrawing& drawing) { drawing.setFillGradient(*stops); });
}

// Turns a slider position or a typed number into the angle shown in the field, then stores its
// negative in the drawings. Shown angle and stored angle therefore have opposite signs throughout.
void IdeaSpaceBackgroundPopoverController::takeGradientAngleFrom(QObject* sender)
{
    if (ideaSpaces().empty())
        return;
    std::optional<int> shown;
    // The slider runs against the shown angle and is offset by a quarter turn. Position 30 gives
    // (450 - 30) % 360 = 60, stored as -60; refreshBackground computes -60 + 450 = 390, takes off
    // 360 and is back at 30. Using 450 instead of 90 keeps the left operand of % positive over the
    // slider's whole range.
    if (auto* slider = qobject_cast<QSlider*>(sender))
        shown = (450 - slider->value()) % 360;
    else if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        // Without a finite number in the field nothing is changed. The cast drops the fraction, so
        // 45.9 is taken as 45.
        if (const std::optional<double> typed = figurepopover::finiteNumberOfField(field))
            shown = int(*typed);
    }
    if (!shown)
        return;
    changeEachIdeaSpace("Set Gradient Angle",
                        [&](tavlocore::TXBaseDrawing& drawing) { drawing.setGradientAngleInDegrees(float(-*shown)); });
    // The field is rewritten only for another sender, so that text the user has just entered there
    // is not replaced.
    if (sender != m_gradientAngleField)
        figurepopover::setFieldNumber(m_gradientAngleField, *shown);
}

void IdeaSpaceBackgroundPopoverController::takeRadialRelativeCenterPointFrom(QObject* sender)
{
    const auto* centre = qobject_cast<controls::HVRadialCenterView*>(sender);
    if (!centre)
        return;
    // The point is passed on in the view's relative form, the same form refreshBackground hands
    // back to setRelativePoint, so no conversion to the drawing's size is needed.
    const QPointF point = centre->relativePoint();
    changeEachIdeaSpace("Set Gradient Relative Center Point", [&](tavlocore::TXBaseDrawing& drawing) {
        drawing.setGradientRelativeCenterPosition(point);
    });
}

void IdeaSpaceBackgroundPopoverController::takePageBreakColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well)
        return;
    const QColor color = well->color();
    changeEachIdeaSpace("Set Page Break Color",
                        [&](tavlocore::TXBaseDrawing& drawing) { drawing.setPageBreakColor(color); });
}

void IdeaSpaceBackgroundPopoverController::takeImageFrom(QObject* sender)
{
    const auto* imageView = qobject_cast<controls::HVImageView*>(sender);
    // An empty view is ignored, so this slot cannot remove a picture from the drawings;
    // clearBackgroundImage does that.
    if (imageView && !imageView->image().isNull())
        setBackgroundImageOnIdeaSpaces(imageView->image());
}

// Gives each inspected drawing the picture and, together with it, a technique: tiled if the
// picture is small or the drawing already tiles, otherwise the drawing's present technique. Both
// setters run within one changeEachIdeaSpace call, so they fall under one action name.
void IdeaSpaceBackgroundPopoverController::setBackgroundImageOnIdeaSpaces(const QImage& image)
{
    if (image.isNull() || ideaSpaces().empty())
        return;
    // The size is in device-independent units: a picture 512 pixels wide with a pixel ratio of 2
    // counts as 256 and is therefore tiled.
    const QSizeF size = image.deviceIndependentSize();
    // One short side is enough. A strip of 1024 by 200 counts as small, while 300 by 300 does not.
    const bool small = size.width() <= kLargestTiledSide || size.height() <= kLargestTiledSide;
    changeEachIdeaSpace("Set BackgroundModule Image", [&](tavlocore::TXBaseDrawing& drawing) {
        const int current = drawing.backgroundImageTechnique();
        const int technique = current == tavlocore::kTXBackgroundImageTile || small ? tavlocore::kTXBackgroundImageTile
                                                                                     : current;
        // The pop-up is brought into line with the technique just chosen, which may differ from
        // what it showed. Its signals are blocked meanwhile, so that this update does not come
        // back as a user's choice.
        if (QComboBox* scaling = backgroundImageScalingPopUp(); scaling && scaling->currentIndex() != technique) {
            const QSignalBlocker quiet(scaling);
            scaling->setCurrentIndex(technique);
        }
        drawing.setBackgroundImage(image);
        drawing.setBackgroundImageTechnique(technique);
    });
}

void IdeaSpaceBackgroundPopoverController::takeTechniqueFrom(QObject* sender)
{
    const auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || popUp->currentIndex() < 0)
        return;
    // The item's index is stored as the technique itself, so the pop-up's items must keep the
    // order of the drawing's constants.
    const int technique = popUp->currentIndex();
    changeEachIdeaSpace("Set BackgroundModule Display Technique",
                        [&](tavlocore::TXBaseDrawing& drawing) { drawing.setBackgroundImageTechnique(technique); });
}

void IdeaSpaceBackgroundPopoverController::clearBackgroundImage(QObject*)
{
    if (ideaSpaces().empty())
        return;
    // A null image stands for no picture. Technique and opacity stay as they are and apply again
    // to the next picture.
    changeEachIdeaSpace("Clear BackgroundModule Image",
                        [](tavlocore::TXBaseDrawing& drawing) { drawing.setBackgroundImage(QImage()); });
    // The view is emptied directly as well, so it does not depend on a refresh to show the change.
    m_backgroundImage->setImage(QImage());
}

void IdeaSpaceBackgroundPopoverController::takeOpacityFrom(QObject* sender)
{
    const auto* slider = qobject_cast<QSlider*>(sender);
    if (!slider || ideaSpaces().empty())
        return;
    // The percentage is kept for the label and divided by 100 for the drawings: position 40 stores
    // 0.4 and shows "40%".
    const float value = float(slider->value());
    changeEachIdeaSpace("Change BackgroundModule Image Opacity",
                        [&](tavlocore::TXBaseDrawing& drawing) { drawing.setBackgroundImageOpacity(value / 100.0f); });
    m_opacityField->setText(QString::asprintf("%.0f%%", double(value)));
}

// Opens the shared picture taker on the current picture. loadView registers this method by name as
// the image view's double action.
void IdeaSpaceBackgroundPopoverController::doubleClickBackgroundImageView(QObject*)
{
    // Our popovers close only when told, so the taker leaves this one open.
    controls::PictureTaker* taker = controls::PictureTaker::sharedPictureTaker();
    taker->setInputImage(m_backgroundImage->image());
    // The answer may come after this controller has been destroyed, so the callback holds a
    // QPointer, which then reads as null, and not a bare this.
    QPointer<IdeaSpaceBackgroundPopoverController> self(this);
    taker->beginPictureTaker([self, taker](int code) {
        if (!self || !self->m_backgroundImage || code != platform::ModalResponseOK)
            return;
        // The view must receive the picture first, because takeImageFrom reads it from there. From
        // that point a taken picture follows the same path as a dropped or pasted one.
        self->m_backgroundImage->setImage(taker->outputImage());
        self->takeImageFrom(self->m_backgroundImage);
    });
}

} // namespace inspector
