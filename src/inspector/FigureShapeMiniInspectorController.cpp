/*
 * Offers two colour wells, pen and fill, for the selected figures and what they hold. refresh
 * flattens the selection, stores it as the filtered objects and reduces the figures' colours and
 * fill styles to one value per well. When the user changes a well, the matching take method writes
 * its colour to those stored figures as one undo step, so an edit reaches the figures of the last
 * refresh.
 */
#include "inspector/FigureShapeMiniInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"

#include "canvas/commands/NamedUndoStep.h"
#include "controls/colour/HVColorWell.h"
#include "platform/Localization.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QWidget>

namespace inspector {

using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;

namespace {

// The selected figures with what they hold, in order.
TXFigureList flattenedFiguresOf(const QVariantList& objects)
{
    // Objects that are not figures are dropped before flattening.
    TXFigureList figures;
    for (const QVariant& object : objects)
        if (auto figure = inspectedObjectAs<TXBaseFigure, TXBaseFigure>(object))
            figures.push_back(figure);
    return tavlocore::flattenFigures(figures);
}

// Reads back the list that refresh stored. That list is already flat, so it is not flattened
// again, which could bring in nested figures a second time.
TXFigureList figuresOf(const QVariantList& objects)
{
    TXFigureList figures;
    for (const QVariant& object : objects)
        if (auto figure = inspectedObjectAs<TXBaseFigure, TXBaseFigure>(object))
            figures.push_back(figure);
    return figures;
}

// An invalid QColor means that no colour is set; replacing it first lets an unset pen and a black
// pen compare as equal.
QColor orDefault(const QColor& color, Qt::GlobalColor fallback)
{
    return color.isValid() ? color : QColor(fallback);
}

} // namespace

FigureShapeMiniInspectorController::FigureShapeMiniInspectorController()
    : InspectorModuleController(QStringLiteral("FigureShapeMiniInspectorController"))
{
}

QString FigureShapeMiniInspectorController::title() const
{
    return platform::localizedString("Figure Mini");
}

QWidget* FigureShapeMiniInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureShapeMiniInspector"));
    view->resize(80, 27);

    m_penColorWell = new controls::HVColorWell(view);
    m_penColorWell->setObjectName(QStringLiteral("penColorWell"));
    m_penColorWell->setToolTip(platform::localizedString("Pen Color"));
    m_penColorWell->move(0, 2);
    // The lambda passes the well itself as sender, which the take method casts back to read the
    // colour.
    connect(m_penColorWell, &controls::HVColorWell::colorChanged, this,
            [this] { takePenColorFrom(m_penColorWell); });

    m_fillColorWell = new controls::HVColorWell(view);
    m_fillColorWell->setObjectName(QStringLiteral("fillColorWell"));
    m_fillColorWell->setToolTip(platform::localizedString("Fill Color"));
    m_fillColorWell->move(40, 2);
    connect(m_fillColorWell, &controls::HVColorWell::colorChanged, this,
            [this] { takeFillColorFrom(m_fillColorWell); });
    return view;
}

void FigureShapeMiniInspectorController::refresh()
{
    view();
    QVariantList flattened;
    // Without an inspector controller the selection counts as empty, which disables both wells.
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    const TXFigureList figures = flattenedFiguresOf(selected);
    for (const auto& figure : figures)
        flattened.append(QVariant::fromValue(figure));
    setFilteredObjects(flattened);

    QColor pen;
    QColor fill;
    int fillStyle = 0;
    // The first figure that can be filled need not be at index 0, so it has its own flag: with an
    // unfillable figure first, the second one sets the fill values.
    bool firstFillable = true;
    bool anyFillable = false;
    for (std::size_t index = 0; index < figures.size(); ++index) {
        const TXBaseFigure& figure = *figures[index];
        const QColor penColor = orDefault(figure.penColor(), Qt::black);
        // Different pens fall back to black and stay there: red, blue, red gives black, since the
        // last red is compared with black and not with the first red.
        if (index == 0)
            pen = penColor;
        else if (pen != penColor)
            pen = Qt::black;
        if (!figure.canBeFilled())
            continue;
        anyFillable = true;
        const QColor fillColor = orDefault(figure.fillColor(), Qt::white);
        if (firstFillable) {
            fillStyle = figure.fillStyle();
            fill = fillColor;
            firstFillable = false;
            continue;
        }
        // Differing styles fall back to 0, and a later figure cannot bring the style back: 5, 7, 5
        // gives 0. The fill colour falls back to white in the same way.
        if (figure.fillStyle() != fillStyle)
            fillStyle = 0;
        if (fill != fillColor)
            fill = Qt::white;
    }
    m_penColorWell->setEnabled(!figures.empty());
    m_fillColorWell->setEnabled(anyFillable);
    // With no figures the disabled pen well keeps the colour it had.
    if (!figures.empty())
        m_penColorWell->setColor(pen);
    // The percentages are cleared before the early return and the switch, so that those of a style
    // shown earlier do not remain. Style 5 relies on this for its middle value, which it does not
    // set.
    m_fillColorWell->setStartGradientEmboldenPercentage(0.0);
    m_fillColorWell->setMiddleGradientEmboldenPercentage(0.0);
    m_fillColorWell->setEndGradientEmboldenPercentage(0.0);
    if (!anyFillable)
        return;
    switch (fillStyle) {
    // Reached by figures of style 0 and by figures whose styles differ, so styles 1 and 5 together
    // show as transparent even when their colours agree.
    case 0:
        m_fillColorWell->setColor(Qt::transparent);
        break;
    case 5:
        m_fillColorWell->setStartGradientEmboldenPercentage(0.9);
        m_fillColorWell->setEndGradientEmboldenPercentage(1.2);
        m_fillColorWell->setColor(fill);
        break;
    case 7:
        m_fillColorWell->setStartGradientEmboldenPercentage(0.8);
        m_fillColorWell->setMiddleGradientEmboldenPercentage(1.2);
        m_fillColorWell->setEndGradientEmboldenPercentage(0.8);
        m_fillColorWell->setColor(fill);
        break;
    default:
        m_fillColorWell->setColor(fill);
        break;
    }
}

void FigureShapeMiniInspectorController::takeFillColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    const TXFigureList figures = figuresOf(filteredObjects());
    if (!well || figures.empty())
        return;
    // The colour is copied before the figures change, so a refresh set off by an edit cannot alter
    // it halfway through.
    const QColor color = well->color();
    canvas::asOneStep(undoManager(), "Set Fill Color", [&] {
        for (const auto& figure : figures) {
            if (!figure->canBeFilled())
                continue;
            // refresh shows style 0 as transparent, so a colour alone would not be seen; such a
            // figure gets style 1 first. Other styles are kept: a figure of style 5 stays 5 and
            // only changes its colour.
            if (figure->fillStyle() == 0)
                figure->setFillStyle(1);
            figure->setFillColor(color);
        }
    });
}

// Unlike the fill, the pen colour goes to each figure in the list, whether or not it can be
// filled.
void FigureShapeMiniInspectorController::takePenColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    const TXFigureList figures = figuresOf(filteredObjects());
    if (!well || figures.empty())
        return;
    const QColor color = well->color();
    // The colours and any widths that go with them are set inside one step, so a single undo takes
    // back both.
    canvas::asOneStep(undoManager(), "Set Pen Color", [&] {
        for (const auto& figure : figures) {
            figure->setPenColor(color);
            // A colour on an outline of no width would not show.
            if (figure->penWidth() == 0.0)
                figure->setPenWidth(1.0);
        }
    });
}

void registerFigureShapeMiniInspectorClasses()
{
    // The registered name is the same text that the constructor hands to its base class. The
    // factory returns a new object, which the caller takes over.
    registerInspectorModuleClass(QStringLiteral("FigureShapeMiniInspectorController"),
                                 [] { return new FigureShapeMiniInspectorController; });
}

} // namespace inspector
