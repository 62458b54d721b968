// The Shape tab of the Figure popover: the outline (pen colour, width,
// dashes, shape, corners, margin) and the fill (style, colour, linear and
// radial gradients) of the selected figures.
#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "project/InfoFieldCombiner.h"

#include "canvas/ToolActivation.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/colour/GradientEditorCell.h"
#include "controls/text/NumberFormatter.h"
#include "hvcore/DerivedColors.h"
#include "platform/Localization.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXFigureStyle.h"
#include "tavlocore/figures/TXShapeShifter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace inspector {

using tavlocore::TXBaseFigure;
using tavlocore::TXBaseShape;

namespace {

// Side of a shape icon in points, not pixels. The frame in shapeIcon is written for this size, so
// the two have to change together.
constexpr int kShapeIconSide = 16;
constexpr QSize kDashIconSize(20, 10);
// These two are fill style numbers as the figures store them, and also the item data of the fill
// style pop-up. They match the places of "Linear Gradient" and "Radial Gradient" in the title
// table of makeShapeTab.
enum : int { kLinearGradientFillStyle = 2, kRadialGradientFillStyle = 3 };
// Page indexes of the fill stack. makeShapeTab inserts the pages at these indexes and refreshShape
// picks one by them, so the order of insertion there and the numbers here must agree.
enum FillPage : int { kSolidPage = 0, kGradientPage = 1, kRadialPage = 2 };

// The strings serve as item data of the dashes pop-up and go to the figures unchanged. "0", the
// solid line, must stay first: refreshShape falls back to item 0 when a figure has no dashes or a
// pattern that is not in the list.
const QStringList& builtInDashPatterns()
{
    static const QStringList patterns = {QStringLiteral("0"),       QStringLiteral("1"),
                                         QStringLiteral("2"),       QStringLiteral("4"),
                                         QStringLiteral("6,2"),     QStringLiteral("8,2"),
                                         QStringLiteral("5,3,2,3"), QStringLiteral("5,3,2,3,2,3"),
                                         QStringLiteral("5,3,2,3,2,3,2,3")};
    return patterns;
}

// Draws the outline of a shape into a transparent pixmap of twice the logical size, 32 by 32
// pixels for 16 by 16 points. The colour is baked in, so an icon does not follow a later change of
// palette.
QIcon shapeIcon(const tavlocore::TXShapeShifter& shifter, const QColor& color)
{
    const qreal ratio = 2.0;
    QPixmap pixmap(QSize(kShapeIconSide, kShapeIconSide) * ratio);
    // Set before the painter opens, so that all the drawing below is in points. Without it the
    // frame would fill only a quarter of the pixmap.
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined contents, so it has to be cleared before an outline is drawn
    // over it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is one point wide and centred on the path, so the stroke of this frame reaches from
    // 1.5 to 14.5 and is not cut off at the edge of the 16-point icon.
    QRectF frame(2, 2, 12, 12);
    // Narrows the oval to 10 by 12 points, from x 3 to x 13, so that its icon is not a plain
    // circle.
    if (shifter.internalName() == QLatin1String("Oval"))
        frame.adjust(1, 0, -1, 0);
    painter.setPen(QPen(color, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shifter.bezierPathWithBounds(frame));
    return QIcon(pixmap);
}

// Draws a horizontal sample line in the given dash pattern, 20 by 10 points at double resolution.
// The pattern is normalized first, and an empty result leaves the pen solid.
QIcon dashIcon(const QString& pattern, const QColor& color)
{
    const qreal ratio = 2.0;
    QPixmap pixmap(kDashIconSize * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 1.0);
    // QPen's default square cap lengthens each dash by half the pen width at both ends. A gap of 2
    // would then look like a gap of 1, and a gap of 1 would close up.
    pen.setCapStyle(Qt::FlatCap);
    // "0" and other patterns without a length draw a solid line.
    const QString lengths = tavlocore::TXFigureStyle::normalizedDashedPattern(pattern);
    if (!lengths.isEmpty()) {
        QList<qreal> dashes;
        for (const QString& length : lengths.split(u','))
            dashes.append(length.toDouble());
        // QPen expects pairs of dash and gap, so an odd list is repeated to make it even: "4"
        // becomes 4,4, four points drawn and four left out. An even list such as "6,2" is used as
        // it is.
        if (dashes.size() % 2 == 1)
            dashes += dashes;
        // QPen counts these lengths in pen widths. The pen here is one point wide, so the numbers
        // are points as well.
        pen.setDashPattern(dashes);
    }
    painter.setPen(pen);
    // Off whole numbers, so that the one-point line covers whole pixels.
    const qreal y = kDashIconSize.height() / 2.0 + 0.5;
    painter.drawLine(QPointF(0, y), QPointF(kDashIconSize.width(), y));
    return QIcon(pixmap);
}

// The maximum is final for the angle slider only. The width, corner and margin sliders start with
// 1 and get their real limit in setupShapeTab.
QSlider* makeSlider(QWidget* parent, const char* objectName, int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(objectName));
    slider->setRange(0, maximum);
    return slider;
}

// Counterpart of makeSlider for the stepper at the end of a row. It moves in whole steps from 0,
// and setupShapeTab replaces the maximum given here.
figurepopover::ButtonOnlyStepper* makeStepper(QWidget* parent, const char* objectName, int maximum)
{
    auto* stepper = new figurepopover::ButtonOnlyStepper(parent, objectName);
    stepper->setRange(0, maximum);
    stepper->setSingleStep(1);
    return stepper;
}

// Moves a slider to show a value without sending its action, as the action would write the value
// back to the figures. QAbstractSlider clamps a value outside the range, so the position can
// differ from the number passed in.
void setSliderValue(QSlider* slider, int value)
{
    if (!slider)
        return;
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

// Enables the field and stepper of a slider row with the slider.
void enableRow(QSlider* slider, bool enabled, QWidget* field, QWidget* stepper)
{
    slider->setEnabled(enabled);
    // Asks the slider rather than reusing the argument: Qt keeps a widget disabled as long as its
    // parent is, and the field and stepper then follow the state the slider really has.
    field->setEnabled(slider->isEnabled());
    stepper->setEnabled(slider->isEnabled());
}

// Used both when reading and when setting the radius, so that the figures whose radius is shown
// are the same ones that a change reaches.
bool isRadiusTakingPart(const TXBaseFigure& figure)
{
    // A shape's answer already asks its shifter whether it takes a radius.
    return figure.canCornerRadiusBeChanged();
}

// Returns the figure as a shape if its shape can be exchanged, otherwise null, so callers can use
// the result as their condition. The pointer is borrowed and is valid only as long as the figure.
TXBaseShape* shapeShiftable(TXBaseFigure& figure)
{
    auto* shape = dynamic_cast<TXBaseShape*>(&figure);
    return shape && shape->canBeShapeShifted() ? shape : nullptr;
}

// The number a control sends: a field's typed number, truncated when the
// property takes whole numbers; a slider's or stepper's position.
std::optional<double> numberOfSender(QObject* sender, bool whole)
{
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        const std::optional<double> typed = figurepopover::finiteNumberOfField(field);
        if (!typed)
            return std::nullopt;
        // Truncation goes towards zero: a typed 7.9 counts as 7 and -7.9 as -7. With whole false
        // the fraction is kept, as the pen width needs.
        return whole ? std::trunc(*typed) : *typed;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(sender))
        return slider->value();
    if (auto* stepper = qobject_cast<QSpinBox*>(sender))
        return stepper->value();
    // Reached for any other kind of sender and for null, since qobject_cast passes null through.
    // The callers take an empty result as a reason to change nothing.
    return std::nullopt;
}

// QPointF's own == is a fuzzy comparison, which would treat two slightly different gradient
// centres as the same. refreshShape gives this function to its combiner so that such centres count
// as different.
bool exactlyEqual(const QPointF& a, const QPointF& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

} // namespace

// Creates the controls, ties them to their actions and stores them in the members that the other
// methods use. It has to run before setupShapeTab, which sets the real limits and fills the shape
// and dashes pop-ups. The tab is returned without a parent, so the caller has to take ownership;
// the controls belong to the tab and are destroyed with it.
QWidget* FigureShapePopoverController::makeShapeTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("shapeTab"));
    auto* layout = new QVBoxLayout(tab);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    const auto label = [tab](const char* text) { return new QLabel(platform::localizedString(text), tab); };

    grid->addWidget(label("Pen:"), row, 0);
    m_penColorWell = new controls::HVColorWell(tab);
    m_penColorWell->setObjectName(QStringLiteral("penColorWell"));
    m_penColorWell->setToolTip(platform::localizedString("Pen Color"));
    m_penColorWell->setFixedSize(44, 22);
    // Actions are tied by a string, so the compiler does not notice a misspelt name. When one of
    // the take...From methods below is renamed, its string here has to follow.
    figurepopover::connectAction(m_penColorWell, this, "takePenColorFrom:");
    grid->addWidget(m_penColorWell, row, 1);
    m_penDashesPopUpButton = new QComboBox(tab);
    m_penDashesPopUpButton->setObjectName(QStringLiteral("penDashesPopUpButton"));
    m_penDashesPopUpButton->setToolTip(platform::localizedString("Dashes"));
    m_penDashesPopUpButton->setIconSize(kDashIconSize);
    figurepopover::connectAction(m_penDashesPopUpButton, this, "takePenDashesFrom:");
    grid->addWidget(m_penDashesPopUpButton, row, 2, 1, 3);
    ++row;

    grid->addWidget(label("Width:"), row, 0);
    // The slider, the field and the stepper of a row all send the same action. The handler tells
    // them apart by the sender, and the range of 0 to 1 lasts only until setupShapeTab.
    m_penWidthSlider = makeSlider(tab, "penWidthSlider", 1);
    figurepopover::connectAction(m_penWidthSlider, this, "takePenWidthFrom:");
    grid->addWidget(m_penWidthSlider, row, 1, 1, 2);
    m_penWidthField = figurepopover::makeNumberField(tab, "penWidthField", 2, 0.0);
    m_penWidthField->setFixedWidth(50);
    figurepopover::connectAction(m_penWidthField, this, "takePenWidthFrom:");
    grid->addWidget(m_penWidthField, row, 3);
    m_penWidthStepper = makeStepper(tab, "penWidthStepper", 1);
    figurepopover::connectAction(m_penWidthStepper, this, "takePenWidthFrom:");
    grid->addWidget(m_penWidthStepper, row, 4);
    ++row;

    grid->addWidget(label("Shape:"), row, 0);
    m_shapePopUpButton = new QComboBox(tab);
    m_shapePopUpButton->setObjectName(QStringLiteral("shapePopUpButton"));
    m_shapePopUpButton->setIconSize(QSize(kShapeIconSide, kShapeIconSide));
    figurepopover::connectAction(m_shapePopUpButton, this, "takeShapeFrom:");
    grid->addWidget(m_shapePopUpButton, row, 1, 1, 4);
    ++row;

    grid->addWidget(label("Corners:"), row, 0);
    m_cornersSlider = makeSlider(tab, "cornersSlider", 1);
    figurepopover::connectAction(m_cornersSlider, this, "takeCornerRadiusFrom:");
    grid->addWidget(m_cornersSlider, row, 1, 1, 2);
    m_cornersField = figurepopover::makeNumberField(tab, "cornersField", 0, 0.0);
    m_cornersField->setFixedWidth(50);
    figurepopover::connectAction(m_cornersField, this, "takeCornerRadiusFrom:");
    grid->addWidget(m_cornersField, row, 3);
    m_cornersStepper = makeStepper(tab, "cornersStepper", 1);
    figurepopover::connectAction(m_cornersStepper, this, "takeCornerRadiusFrom:");
    grid->addWidget(m_cornersStepper, row, 4);
    ++row;

    grid->addWidget(label("Margin:"), row, 0);
    m_marginSlider = makeSlider(tab, "marginSlider", 1);
    figurepopover::connectAction(m_marginSlider, this, "takeMarginFrom:");
    grid->addWidget(m_marginSlider, row, 1, 1, 2);
    m_marginField = figurepopover::makeNumberField(tab, "marginField", 0, 0.0);
    m_marginField->setFixedWidth(50);
    figurepopover::connectAction(m_marginField, this, "takeMarginFrom:");
    grid->addWidget(m_marginField, row, 3);
    m_marginStepper = makeStepper(tab, "marginStepper", 1);
    figurepopover::connectAction(m_marginStepper, this, "takeMarginFrom:");
    grid->addWidget(m_marginStepper, row, 4);
    ++row;

    grid->addWidget(label("Fill:"), row, 0);
    m_fillStylePopUp = new QComboBox(tab);
    m_fillStylePopUp->setObjectName(QStringLiteral("fillStylePopUp"));
    // The position in this table is the fill style number. It holds eight titles, for styles 0 to
    // 7, so raising kTXMaximumFillStyle above 7 needs a new title, or the loop below reads past
    // the end.
    const char* const fillStyleTitles[] = {"No Fill",    "Color",        "Linear Gradient", "Radial Gradient",
                                           "Plain",      "Soft Gradient", "Flat Color",     "Glossy"};
    for (int style = 0; style <= tavlocore::kTXMaximumFillStyle; ++style)
        m_fillStylePopUp->addItem(platform::localizedString(fillStyleTitles[style]), style);
    figurepopover::connectAction(m_fillStylePopUp, this, "takeFillStyleFrom:");
    grid->addWidget(m_fillStylePopUp, row, 1, 1, 4);
    ++row;
    grid->setColumnStretch(2, 1);

    // One page for each way of editing a fill. refreshShape picks the page from the fill style and
    // hides the whole stack when no selected figure can be filled.
    m_fillTabView = new QStackedWidget(tab);
    m_fillTabView->setObjectName(QStringLiteral("fillTabView"));

    auto* solid = new QWidget(m_fillTabView);
    solid->setObjectName(QStringLiteral("solid"));
    auto* solidLayout = new QHBoxLayout(solid);
    solidLayout->addWidget(new QLabel(platform::localizedString("Color:"), solid));
    m_fillColorWell = new controls::HVColorWell(solid);
    m_fillColorWell->setObjectName(QStringLiteral("fillColorWell"));
    m_fillColorWell->setToolTip(platform::localizedString("Fill Color"));
    m_fillColorWell->setFixedSize(44, 22);
    figurepopover::connectAction(m_fillColorWell, this, "takeFillColorFrom:");
    solidLayout->addWidget(m_fillColorWell);
    solidLayout->addStretch();
    // The pages are inserted in ascending order because QStackedWidget appends a page whose index
    // is beyond its count. Inserted in another order, they could end up at indexes that differ
    // from FillPage.
    m_fillTabView->insertWidget(kSolidPage, solid);

    auto* gradient = new QWidget(m_fillTabView);
    gradient->setObjectName(QStringLiteral("gradient"));
    auto* gradientLayout = new QVBoxLayout(gradient);
    m_gradientEditorView = new controls::GradientEditorView(gradient);
    m_gradientEditorView->setObjectName(QStringLiteral("gradientEditorView"));
    figurepopover::connectAction(m_gradientEditorView, this, "takeFillGradientFrom:");
    gradientLayout->addWidget(m_gradientEditorView);
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(new QLabel(platform::localizedString("Angle:"), gradient));
    // The range 0 to 359 covers a full turn without having both 0 and 360 for the same direction.
    // A position is not itself the angle: the two gradient helpers in figurepopover convert
    // between them, and setupShapeTab leaves this range alone.
    m_gradientAngleSlider = makeSlider(gradient, "gradientAngleSlider", 359);
    figurepopover::connectAction(m_gradientAngleSlider, this, "takeFillGradientAngleFrom:");
    angleRow->addWidget(m_gradientAngleSlider, 1);
    // Made without the 0.0 that the other number fields get, because the angle shown here can be
    // negative: a stored 90 appears as -90.
    m_gradientAngleField = figurepopover::makeNumberField(gradient, "gradientAngleField", 0);
    m_gradientAngleField->setFixedWidth(50);
    figurepopover::connectAction(m_gradientAngleField, this, "takeFillGradientAngleFrom:");
    angleRow->addWidget(m_gradientAngleField);
    gradientLayout->addLayout(angleRow);
    m_fillTabView->insertWidget(kGradientPage, gradient);

    auto* radial = new QWidget(m_fillTabView);
    radial->setObjectName(QStringLiteral("radial"));
    auto* radialLayout = new QHBoxLayout(radial);
    m_radialGradientEditorView = new controls::GradientEditorView(radial);
    m_radialGradientEditorView->setObjectName(QStringLiteral("radialGradientEditorView"));
    // Shares its action with the linear editor. Both pages edit the same gradient stops of a
    // figure, and only the sender tells which editor to read.
    figurepopover::connectAction(m_radialGradientEditorView, this, "takeFillGradientFrom:");
    radialLayout->addWidget(m_radialGradientEditorView, 1);
    m_radialRelativeCenterPoint = new controls::HVRadialCenterView(radial);
    m_radialRelativeCenterPoint->setObjectName(QStringLiteral("radialRelativeCenterPoint"));
    m_radialRelativeCenterPoint->setToolTip(platform::localizedString("Center"));
    figurepopover::connectAction(m_radialRelativeCenterPoint, this, "takeFillRadialRelativeCenterPointFrom:");
    radialLayout->addWidget(m_radialRelativeCenterPoint);
    m_fillTabView->insertWidget(kRadialPage, radial);
    layout->addWidget(m_fillTabView);

    m_smartFillColorEnabledCheckbox = new QCheckBox(platform::localizedString("Smart Fill Color"), tab);
    m_smartFillColorEnabledCheckbox->setObjectName(QStringLiteral("smartFillColorEnabledCheckbox"));
    figurepopover::connectAction(m_smartFillColorEnabledCheckbox, this, "takeSmartFillColorFrom:");
    layout->addWidget(m_smartFillColorEnabledCheckbox);
    m_smartTextColorEnabledCheckbox = new QCheckBox(platform::localizedString("Smart Text Color"), tab);
    m_smartTextColorEnabledCheckbox->setObjectName(QStringLiteral("smartTextColorEnabledCheckbox"));
    figurepopover::connectAction(m_smartTextColorEnabledCheckbox, this, "takeSmartTextColorFrom:");
    layout->addWidget(m_smartTextColorEnabledCheckbox);
    layout->addStretch();
    return tab;
}

// Sets the real limits of the rows and fills the shape and dashes pop-ups. It needs the controls
// of makeShapeTab. Each pop-up is cleared before it is filled, so running this again replaces the
// items instead of doubling them.
void FigureShapePopoverController::setupShapeTab()
{
    // Sliders and steppers work in whole numbers, so the limits are truncated. The field gets the
    // same truncated limit, which keeps the three controls of a row to one range.
    const int maxPenWidth = int(tavlocore::kTXBaseFigureMaxPenWidth);
    const int maxCornerRadius = int(tavlocore::kTXBaseFigureMaxCornerRadius);
    const int maxMargin = int(tavlocore::kTXBaseFigureMaxExternalMargin);
    const auto limit = [](QSlider* slider, QSpinBox* stepper, controls::HVTextField* field, int maximum) {
        slider->setMaximum(maximum);
        stepper->setMaximum(maximum);
        // Only a NumberFormatter has a maximum to set. A field with another formatter, or with
        // none, gives null here and is left as it is.
        if (auto numbers = std::dynamic_pointer_cast<controls::NumberFormatter>(field->formatter()))
            numbers->setMaximum(maximum);
    };
    limit(m_penWidthSlider, m_penWidthStepper, m_penWidthField, maxPenWidth);
    limit(m_cornersSlider, m_cornersStepper, m_cornersField, maxCornerRadius);
    limit(m_marginSlider, m_marginStepper, m_marginField, maxMargin);

    const QColor iconColor = m_shapePopUpButton->palette().color(QPalette::Text);
    m_shapePopUpButton->clear();
    // The preview pop-up is optional. Its "None" item and the separator come first and carry no
    // shape name, so its first shape is at index 2 while the same shape is at index 0 in the Shape
    // pop-up. Shapes should therefore be looked up by item data, not by index.
    QComboBox* preview = m_previewShapePopUpButton;
    if (preview) {
        preview->clear();
        preview->setIconSize(QSize(kShapeIconSide, kShapeIconSide));
        preview->addItem(platform::localizedString("None"));
        preview->insertSeparator(preview->count());
    }
    // Only names of the shape table make items.
    for (const QString& name : canvas::ToolActivation::shapeNames()) {
        const tavlocore::TXShapeShifter* shifter = tavlocore::TXShapeShifter::shapeShifterWithName(name);
        if (!shifter)
            continue;
        const QIcon icon = shapeIcon(*shifter, iconColor);
        // The internal name is the item data and the displayable name is only for reading.
        // refreshShape finds the item by this data and takeShapeFrom writes it to the figures, so
        // the visible title may change freely.
        m_shapePopUpButton->addItem(icon, shifter->displayableName(), shifter->internalName());
        if (preview)
            preview->addItem(icon, shifter->displayableName(), shifter->internalName());
    }

    m_penDashesPopUpButton->clear();
    // An item has an icon and an empty title; its pattern string is kept as data, which
    // takePenDashesFrom hands to the figures.
    for (const QString& pattern : builtInDashPatterns())
        if (!pattern.isEmpty())
            m_penDashesPopUpButton->addItem(dashIcon(pattern, iconColor), QString(), pattern);
}

// Shows the state of the selected figures in three steps: gather each property over the figures,
// enable the controls that have something to act on, then set their values. The figures are only
// read, and the pop-ups and sliders are set with their signals blocked, so that showing a value
// does not count as a choice by the user.
void FigureShapePopoverController::refreshShape()
{
    view();
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());

    project::InfoFieldCombiner<QColor> penColor;
    project::InfoFieldCombiner<double> penWidth;
    project::InfoFieldCombiner<QString> dashes;
    project::InfoFieldCombiner<double> cornerRadius;
    project::InfoFieldCombiner<QString> shapeName;
    project::InfoFieldCombiner<double> margin;
    project::InfoFieldCombiner<bool> smartTextColor;
    project::InfoFieldCombiner<bool> smartFillColor;
    project::InfoFieldCombiner<int> fillStyle;
    project::InfoFieldCombiner<QColor> fillColor;
    project::InfoFieldCombiner<QGradientStops> fillGradient;
    project::InfoFieldCombiner<double> gradientAngle;
    project::InfoFieldCombiner<QPointF> gradientCenter(exactlyEqual);
    // Once all properties are mixed, further figures cannot change what is shown. A combiner added
    // above has to be added here too, or the loop could stop before the new property has been read
    // from every figure.
    const auto allMixed = [&] {
        return penColor.isMixed() && penWidth.isMixed() && dashes.isMixed() && cornerRadius.isMixed()
            && shapeName.isMixed() && margin.isMixed() && smartTextColor.isMixed() && smartFillColor.isMixed()
            && fillStyle.isMixed() && fillColor.isMixed() && fillGradient.isMixed() && gradientAngle.isMixed()
            && gradientCenter.isMixed();
    };
    // These flags record which kinds of figure were met, apart from their values. They decide
    // whether the two smart colour boxes and the fill controls can be used.
    bool seenAsset = false;
    bool seenFillable = false;
    for (const auto& shared : figures) {
        TXBaseFigure& figure = *shared;
        penColor.offerMade([&] { return figure.penColor(); });
        penWidth.offerMade([&] { return figure.penWidth(); });
        dashes.offerMade([&] { return figure.dashedPattern(); });
        // Figures that take no radius are left out, so they neither make the row mixed nor enable
        // it. A figure with radius 8 next to one that takes none still shows 8.
        if (isRadiusTakingPart(figure))
            cornerRadius.offerMade([&] { return figure.cornerRadius(); });
        if (const TXBaseShape* shape = shapeShiftable(figure))
            shapeName.offerMade([&] { return shape->shapeShifterName(); });
        margin.offerMade([&] { return figure.externalMargin(); });
        if (dynamic_cast<const tavlocore::TXAssetFigure*>(&figure)) {
            seenAsset = true;
            smartTextColor.offerMade([&] { return figure.useSmartTextColor(); });
        }
        // The same test guards the handlers for fill style, colour, gradient, angle and centre, so
        // these controls show only figures they can also change.
        if (figure.canBeFilled()) {
            seenFillable = true;
            smartFillColor.offerMade([&] { return figure.useSmartFillColor(); });
            fillStyle.offerMade([&] { return figure.fillStyle(); });
            fillColor.offerMade([&] { return figure.fillColor(); });
            fillGradient.offerMade([&] { return figure.fillGradient(); });
            gradientAngle.offerMade([&] { return figure.gradientAngleInDegrees(); });
            gradientCenter.offerMade([&] { return figure.gradientRelativeCenterPosition(); });
        }
        // Leaving early cannot miss either flag: the smart text colour and the fill properties get
        // values only in the branches that set seenAsset and seenFillable, so both are true by the
        // time everything is mixed.
        if (allMixed())
            break;
    }

    m_penColorWell->setEnabled(!figures.empty());
    m_shapePopUpButton->setEnabled(shapeName.hasValue());
    m_penDashesPopUpButton->setEnabled(dashes.hasValue());
    enableRow(m_penWidthSlider, penWidth.hasValue(), m_penWidthField, m_penWidthStepper);
    enableRow(m_cornersSlider, cornerRadius.hasValue(), m_cornersField, m_cornersStepper);
    enableRow(m_marginSlider, margin.hasValue(), m_marginField, m_marginStepper);
    m_smartFillColorEnabledCheckbox->setEnabled(seenFillable);
    m_smartTextColorEnabledCheckbox->setEnabled(seenAsset);

    if (seenFillable) {
        m_fillStylePopUp->setEnabled(true);
        m_fillColorWell->setEnabled(true);
        m_fillTabView->show();
    } else {
        // Without a fillable figure the pop-up goes to the item with data 0, "No Fill", and the
        // stack returns to its first page while hidden, so no gradient page is left over from an
        // earlier selection.
        const QSignalBlocker quiet(m_fillStylePopUp);
        m_fillStylePopUp->setCurrentIndex(m_fillStylePopUp->findData(0));
        m_fillStylePopUp->setEnabled(false);
        m_fillTabView->hide();
        m_fillTabView->setCurrentIndex(kSolidPage);
    }

    if (penColor.hasValue())
        m_penColorWell->setColor(penColor.shown(QColor(Qt::black)));

    {
        const QSignalBlocker quiet(m_shapePopUpButton);
        const int item = m_shapePopUpButton->findData(shapeName.shown(QString()));
        // findData gives -1 for a name that is not in the pop-up, and qMax turns that into item 0.
        m_shapePopUpButton->setCurrentIndex(qMax(0, item));
    }
    {
        const QSignalBlocker quiet(m_penDashesPopUpButton);
        const QString pattern = dashes.shown(QString());
        int item = 0;
        // The patterns of the items are normalized before they are compared, while the figure's
        // pattern is compared as it is. An empty pattern skips the loop and stays at item 0, the
        // solid line, and so does a pattern with no match.
        for (int index = 0; !pattern.isEmpty() && index < m_penDashesPopUpButton->count(); ++index)
            if (tavlocore::TXFigureStyle::normalizedDashedPattern(m_penDashesPopUpButton->itemData(index).toString())
                == pattern)
                item = index;
        m_penDashesPopUpButton->setCurrentIndex(item);
    }

    // Widths that differ leave the field empty, so that no figure seems to
    // have the width the slider stands at.
    if (!penWidth.hasValue() || penWidth.isMixed()) {
        figurepopover::setFieldNumber(m_penWidthField, std::nullopt);
        // With no figures the slider and stepper stay where they were, as enableRow has already
        // disabled them. With mixed widths they go to 1, a neutral start for the next change.
        if (penWidth.isMixed()) {
            setSliderValue(m_penWidthSlider, 1);
            figurepopover::setStepperValue(m_penWidthStepper, 1);
        }
    } else {
        // The width is neither missing nor mixed here, so first() has a value. A width of 2.75
        // appears in full in the field, while the slider and stepper stand at 2.
        const double width = *penWidth.first();
        figurepopover::setFieldNumber(m_penWidthField, width);
        setSliderValue(m_penWidthSlider, int(width));
        figurepopover::setStepperValue(m_penWidthStepper, int(width));
    }
    // Used for corners and margin, which are shown in whole numbers: 7.9 appears as 7 in all three
    // controls. Unlike the pen width, a mixed value does not empty the field; the number that the
    // combiner gives is shown. Without any value the field is emptied and the slider and stepper,
    // already disabled, keep their place.
    const auto showWhole = [](const project::InfoFieldCombiner<double>& gathered, QSlider* slider,
                              controls::HVTextField* field, QSpinBox* stepper) {
        if (!gathered.hasValue()) {
            figurepopover::setFieldNumber(field, std::nullopt);
            return;
        }
        const int value = int(gathered.shown(0.0));
        setSliderValue(slider, value);
        figurepopover::setFieldNumber(field, value);
        figurepopover::setStepperValue(stepper, value);
    };
    showWhole(cornerRadius, m_cornersSlider, m_cornersField, m_cornersStepper);
    showWhole(margin, m_marginSlider, m_marginField, m_marginStepper);

    figurepopover::setCheckState(m_smartFillColorEnabledCheckbox, smartFillColor.isMixed(),
                                 smartFillColor.shown(false));
    figurepopover::setCheckState(m_smartTextColorEnabledCheckbox, smartTextColor.isMixed(),
                                 smartTextColor.shown(false));

    // Everything below reads fill values, and the branch without fillable figures above has
    // already put the fill controls into their empty state.
    if (!seenFillable)
        return;
    const int style = fillStyle.shown(0);
    {
        const QSignalBlocker quiet(m_fillStylePopUp);
        m_fillStylePopUp->setCurrentIndex(qMax(0, m_fillStylePopUp->findData(style)));
    }
    // Only styles 2 and 3 have pages of their own. The others, "No Fill" included, share the page
    // with the colour well.
    m_fillTabView->setCurrentIndex(style == kLinearGradientFillStyle   ? kGradientPage
                                   : style == kRadialGradientFillStyle ? kRadialPage
                                                                       : kSolidPage);
    // The well keeps its percentages between refreshes. Without this reset a flat colour shown
    // after style 7 would still be drawn with the glossy shading, since styles 1 and 6 do not set
    // them.
    m_fillColorWell->setStartGradientEmboldenPercentage(0);
    m_fillColorWell->setMiddleGradientEmboldenPercentage(0);
    m_fillColorWell->setEndGradientEmboldenPercentage(0);
    QColor fill = fillColor.shown(QColor(Qt::white));
    // A fill colour can be invalid, and white then takes its place. takeFillStyleFrom makes the
    // same replacement before it builds a gradient.
    if (!fill.isValid())
        fill = Qt::white;
    switch (style) {
    case 0:
        m_fillColorWell->setColor(Qt::transparent);
        break;
    case 1:
    case 6:
        m_fillColorWell->setColor(fill);
        break;
    case kLinearGradientFillStyle: {
        m_gradientEditorView->setGradient(fillGradient.shown(QGradientStops()));
        const double angle = gradientAngle.shown(0.0);
        // The sign turns because the field counts clockwise and the figure counterclockwise: a
        // stored 45.6 appears as -45. Adding 0.0 turns a negative zero into plain zero, so that a
        // stored 0 or 0.5 does not appear as "-0".
        figurepopover::setFieldNumber(m_gradientAngleField, std::trunc(-angle) + 0.0);
        // The slider gets the stored angle, not the number in the field; the helper does the
        // conversion to a position from 0 to 359.
        setSliderValue(m_gradientAngleSlider, figurepopover::gradientSliderPositionOfStoredAngle(angle));
        break;
    }
    case kRadialGradientFillStyle:
        m_radialGradientEditorView->setGradient(fillGradient.shown(QGradientStops()));
        m_radialRelativeCenterPoint->setRelativePoint(gradientCenter.shown(QPointF(0, 0)));
        break;
    // Styles 5 and 7 are shaded from the one fill colour, and the percentages let the well imitate
    // that: 0.9 to 1.2 for style 5, and 0.8, 1.2, 0.8 for style 7. The middle value of style 5
    // stays at the 0 set above.
    case 5:
        m_fillColorWell->setStartGradientEmboldenPercentage(0.9f);
        m_fillColorWell->setEndGradientEmboldenPercentage(1.2f);
        m_fillColorWell->setColor(fill);
        break;
    case 7:
        m_fillColorWell->setStartGradientEmboldenPercentage(0.8f);
        m_fillColorWell->setMiddleGradientEmboldenPercentage(1.2f);
        m_fillColorWell->setEndGradientEmboldenPercentage(0.8f);
        m_fillColorWell->setColor(fill);
        break;
    default:
        break;
    }
}

// Follows the pattern of all the handlers below: read the sender, leave if it is of the wrong kind
// or nothing is selected, then change the figures inside one undo step. Leaving before asOneStep
// keeps empty steps out of the undo list, and the grouping lets one undo take back the change on
// all figures.
void FigureShapePopoverController::takePenColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!well || figures.empty())
        return;
    // Read once before the loop, so that every figure gets the same colour even if the well is
    // refreshed while the figures change.
    const QColor color = well->color();
    canvas::asOneStep(undoManager(), "Set Pen Color", [&] {
        for (const auto& figure : figures) {
            figure->setPenColor(color);
            // A colour on an outline of no width would not show.
            if (figure->penWidth() == 0.0)
                figure->setPenWidth(1.0);
        }
    });
}

// Serves the field, the slider and the stepper of the row. After the figures are set, the two
// controls that did not send are brought into line.
void FigureShapePopoverController::takePenWidthFrom(QObject* sender)
{
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    // False keeps the fraction, so a typed width of 2.75 is stored as 2.75.
    const std::optional<double> width = numberOfSender(sender, false);
    if (figures.empty() || !width)
        return;
    canvas::asOneStep(undoManager(), "Set Pen Width", [&] {
        for (const auto& figure : figures)
            figure->setPenWidth(*width);
    });
    // The sender is skipped because it already shows the user's input. After a typed 2.75 the
    // slider and stepper go to 2; had they also rewritten the field, the fraction would be lost.
    if (sender != m_penWidthField)
        figurepopover::setFieldNumber(m_penWidthField, *width);
    if (sender != m_penWidthSlider)
        setSliderValue(m_penWidthSlider, int(*width));
    if (sender != m_penWidthStepper)
        figurepopover::setStepperValue(m_penWidthStepper, int(*width));
}

void FigureShapePopoverController::takePenDashesFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    // A combo box without a current item has index -1, and its data would then read as an empty
    // pattern and remove the dashes.
    if (!popUp || figures.empty() || popUp->currentIndex() < 0)
        return;
    const QString pattern = popUp->currentData().toString();
    canvas::asOneStep(undoManager(), "Set Dashes", [&] {
        for (const auto& figure : figures) {
            figure->setDashedPattern(pattern);
            // As with the pen colour, dashes on an outline of width 0 could not be seen. The width
            // is set in the same step, so one undo takes back both.
            if (figure->penWidth() == 0.0)
                figure->setPenWidth(1.0);
        }
    });
}

void FigureShapePopoverController::takeShapeFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!popUp || figures.empty())
        return;
    const QString name = popUp->currentData().toString();
    // An item without data gives an empty name, and so does a pop-up without a current item, which
    // is why no separate test of the index is needed.
    if (name.isEmpty())
        return;
    canvas::asOneStep(undoManager(), "Set Shape", [&] {
        // Figures that cannot change their shape are passed over, so a mixed selection is changed
        // as far as possible.
        for (const auto& figure : figures)
            if (TXBaseShape* shape = shapeShiftable(*figure))
                shape->setShapeShifterName(name);
    });
}

void FigureShapePopoverController::takeCornerRadiusFrom(QObject* sender)
{
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    // True truncates typed numbers, because the radius is set in whole numbers: 7.9 gives a radius
    // of 7.
    const std::optional<double> radius = numberOfSender(sender, true);
    if (figures.empty() || !radius)
        return;
    canvas::asOneStep(undoManager(), "Set Corner Radius", [&] {
        // Figures without a corner radius are skipped, just as refreshShape leaves them out when
        // it gathers the value to show.
        for (const auto& figure : figures)
            if (isRadiusTakingPart(*figure))
                figure->setCornerRadius(*radius);
    });
    if (sender != m_cornersField)
        figurepopover::setFieldNumber(m_cornersField, *radius);
    if (sender != m_cornersSlider)
        setSliderValue(m_cornersSlider, int(*radius));
    if (sender != m_cornersStepper)
        figurepopover::setStepperValue(m_cornersStepper, *radius);
}

// Works like takeCornerRadiusFrom, but without a test for each figure: every selected figure has
// an external margin, and refreshShape reads it from all of them.
void FigureShapePopoverController::takeMarginFrom(QObject* sender)
{
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    const std::optional<double> margin = numberOfSender(sender, true);
    if (figures.empty() || !margin)
        return;
    canvas::asOneStep(undoManager(), "Set Margin", [&] {
        for (const auto& figure : figures)
            figure->setExternalMargin(*margin);
    });
    if (sender != m_marginField)
        figurepopover::setFieldNumber(m_marginField, *margin);
    if (sender != m_marginSlider)
        setSliderValue(m_marginSlider, int(*margin));
    if (sender != m_marginStepper)
        figurepopover::setStepperValue(m_marginStepper, *margin);
}

void FigureShapePopoverController::takeSmartFillColorFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!box || figures.empty())
        return;
    // A partly checked box counts as on. Qt takes a box with three states from unchecked to partly
    // checked on a click, and that click is meant to switch the setting on.
    const bool use = box->checkState() != Qt::Unchecked;
    canvas::asOneStep(undoManager(), "Set Smart Fill Color Enabled", [&] {
        for (const auto& figure : figures)
            figure->setUseSmartFillColor(use);
    });
}

void FigureShapePopoverController::takeSmartTextColorFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!box || figures.empty())
        return;
    const bool use = box->checkState() != Qt::Unchecked;
    canvas::asOneStep(undoManager(), "Set Smart Text Color Enabled", [&] {
        for (const auto& figure : figures)
            figure->setUseSmartTextColor(use);
    });
}

// Sets the style on the fillable figures and makes sure that a gradient style has a gradient to
// draw. Each figure gets one made from its own fill colour, so figures of different colours stay
// different.
void FigureShapePopoverController::takeFillStyleFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!popUp || figures.empty() || popUp->currentIndex() < 0)
        return;
    bool ok = false;
    const int style = popUp->currentData().toInt(&ok);
    // toInt gives 0 for data that is not a number, and 0 is a real style, "No Fill". Without this
    // test such an item would remove the fills.
    if (!ok)
        return;
    const bool gradient = style == kLinearGradientFillStyle || style == kRadialGradientFillStyle;
    canvas::asOneStep(undoManager(), "Set Fill Style", [&] {
        for (const auto& figure : figures) {
            if (!figure->canBeFilled())
                continue;
            figure->setFillStyle(style);
            // Stops that are already there are kept, so going from linear to radial and back does
            // not lose an edited gradient.
            if (!gradient || !figure->fillGradient().isEmpty())
                continue;
            QColor fill = figure->fillColor();
            if (!fill.isValid())
                fill = Qt::white;
            const QColor stronger = hvcore::emboldenedColorByPercentage(fill, figurepopover::kNewGradientEmboldening);
            // The new gradient has two stops, the fill colour itself at 0 and its emboldened form
            // at 1.
            figure->setFillGradient({{0.0, fill}, {1.0, stronger}});
        }
    });
}

void FigureShapePopoverController::takeFillColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!well || figures.empty())
        return;
    const QColor color = well->color();
    canvas::asOneStep(undoManager(), "Set Fill Color", [&] {
        for (const auto& figure : figures) {
            if (!figure->canBeFilled())
                continue;
            // The colour was picked by hand, so the smart colour is switched off for the figure;
            // left on, it could stand in the way of the choice.
            figure->setUseSmartFillColor(false);
            // A colour on a figure with style 0, "No Fill", would not show, so the style becomes
            // 1. Other styles stay: a glossy figure of style 7 remains glossy in the new colour.
            if (figure->fillStyle() == 0)
                figure->setFillStyle(1);
            figure->setFillColor(color);
        }
    });
}

void FigureShapePopoverController::takeFillGradientFrom(QObject* sender)
{
    // The editor's cell sends, or the editor itself.
    std::optional<QGradientStops> stops;
    if (const auto* cell = qobject_cast<controls::GradientEditorCell*>(sender))
        stops = cell->gradient();
    else if (const auto* editor = qobject_cast<controls::GradientEditorView*>(sender))
        stops = editor->gradient();
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!stops || figures.empty())
        return;
    canvas::asOneStep(undoManager(), "Set Fill Gradient Color", [&] {
        for (const auto& figure : figures) {
            if (!figure->canBeFilled())
                continue;
            // As in takeFillColorFrom, a gradient edited by hand switches off the smart colour.
            // The fill style is not touched here; it is chosen in the pop-up.
            figure->setUseSmartFillColor(false);
            figure->setFillGradient(*stops);
        }
    });
}

void FigureShapePopoverController::takeFillGradientAngleFrom(QObject* sender)
{
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty())
        return;
    std::optional<double> typed;
    // The slider is handled before numberOfSender, which would return its raw position from 0 to
    // 359 as if that were the angle.
    if (auto* slider = qobject_cast<QAbstractSlider*>(sender))
        typed = figurepopover::shownGradientAngleOfSliderPosition(slider->value());
    else
        typed = numberOfSender(sender, true);
    if (!typed)
        return;
    // The figure keeps the angle counterclockwise; the user types it clockwise.
    const double stored = -*typed;
    canvas::asOneStep(undoManager(), "Set Fill Gradient Angle", [&] {
        for (const auto& figure : figures)
            if (figure->canBeFilled())
                figure->setGradientAngleInDegrees(stored);
    });
    if (sender != m_gradientAngleField)
        figurepopover::setFieldNumber(m_gradientAngleField, *typed);
}

// Carries the centre from the view to the fillable figures exactly as the view gives it, without
// scaling or rounding. refreshShape puts the stored point back into the same view.
void FigureShapePopoverController::takeFillRadialRelativeCenterPointFrom(QObject* sender)
{
    const auto* centre = qobject_cast<controls::HVRadialCenterView*>(sender);
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (!centre || figures.empty())
        return;
    const QPointF point = centre->relativePoint();
    canvas::asOneStep(undoManager(), "Set Gradient Relative Center Point", [&] {
        for (const auto& figure : figures)
            if (figure->canBeFilled())
                figure->setGradientRelativeCenterPosition(point);
    });
}

} // namespace inspector
