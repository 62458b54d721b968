/*
 * Shows and edits the index card layouts among the figures that the collection inspector module
 * passes on. refresh() combines the values of those cards and puts them in one checkbox and two
 * colour wells; the take actions go the other way, writing one control's value to each card within
 * a single undo step. Both directions call cards() anew, so no list of figures is kept between
 * them and an action edits what is selected when it runs. A layout holds a line's colour and its
 * visibility apart, while a well shows one colour for both: shownLineColor() joins them and
 * takeLineColorFrom() splits them again.
 */
#include "inspector/collections/FigureIndexCardPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/colour/HVColorWell.h"
#include "hvcore/ColorConversions.h"
#include "platform/Localization.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXIndexCardLayout.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace inspector {

namespace {

using tavlocore::TXIndexCardLayout;

// Null for a null figure and for a collection with another kind of layout. cards() filters by
// this, which is why the actions can use the result for its figures without testing it again.
TXIndexCardLayout* indexCardLayoutOf(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
{
    return collection ? dynamic_cast<TXIndexCardLayout*>(collection->layout()) : nullptr;
}

// A colour no line can be drawn in stands for the clear colour too, so a
// line is never switched on without a colour.
bool hidesLine(const QColor& color)
{
    return !color.isValid() || hvcore::isClearColor(color);
}

} // namespace

FigureIndexCardPopoverController::FigureIndexCardPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureIndexCardPopoverController"))
{
}

FigureIndexCardPopoverController::~FigureIndexCardPopoverController() = default;

QWidget* FigureIndexCardPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureIndexCardPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    m_autoResizesCheckbox = new QCheckBox(platform::localizedString("Resize to Fit Items"), view);
    m_autoResizesCheckbox->setObjectName(QStringLiteral("autoResizesCheckbox"));
    // The string spells the name of a Q_INVOKABLE method and the compiler does not tie the two
    // together, so a rename has to be made in both places.
    figurepopover::connectAction(m_autoResizesCheckbox, this, "takeAutoResizesFrom:");
    layout->addWidget(m_autoResizesCheckbox);

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(6);
    lines->setVerticalSpacing(6);
    m_titleLineColorWell = figurepopover::makeColorWell(view, "titleLineColorWell",
                                                        "Color of the line under the title; Transparent hides it");
    m_bodyLineColorWell =
        figurepopover::makeColorWell(view, "bodyLineColorWell", "Color of the body lines; Transparent hides them");
    const struct {
        const char* label;
        controls::HVColorWell* well;
        const char* action;
    } rows[] = {{"Title Line:", m_titleLineColorWell, "takeTitleLineColorFrom:"},
                {"Body Lines:", m_bodyLineColorWell, "takeBodyLineColorFrom:"}};
    int row = 0;
    for (const auto& entry : rows) {
        // Clear has to be on offer, as choosing it is the one way this popover has to switch a
        // line off.
        entry.well->setAllowClearColor(true);
        figurepopover::connectAction(entry.well, this, entry.action);
        lines->addWidget(figurepopover::makeRowLabel(view, entry.label), row, 0);
        lines->addWidget(entry.well, row, 1, Qt::AlignLeft);
        ++row;
    }
    // The empty third column takes the spare width, so the wells stay next to their labels.
    lines->setColumnStretch(2, 1);
    layout->addLayout(lines);
    layout->addStretch(1);
    return view;
}

// Empty when there is no module or it has no list; the actions then return early and refresh()
// disables the controls.
CollectionFigureList FigureIndexCardPopoverController::cards() const
{
    CollectionFigureList cards;
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(this))
        if (const SharedCollectionFigureList& collections = module->filteredCollections())
            for (const auto& collection : *collections)
                if (indexCardLayoutOf(collection))
                    cards.push_back(collection);
    return cards;
}

QColor FigureIndexCardPopoverController::shownLineColor(bool visible, const QColor& color)
{
    // A visible line without a valid colour is shown as clear too: (true, red) gives red, while
    // (true, invalid) and (false, red) both give transparent.
    return visible && color.isValid() ? color : QColor(Qt::transparent);
}

void FigureIndexCardPopoverController::refresh()
{
    // The controls used below are created in loadView(), so the view has to exist first.
    view();
    const CollectionFigureList inspected = cards();
    project::InfoFieldCombiner<bool> autoResizes;
    project::InfoFieldCombiner<QColor> titleColor;
    project::InfoFieldCombiner<bool> titleVisible;
    project::InfoFieldCombiner<QColor> bodyColor;
    project::InfoFieldCombiner<bool> bodyVisible;
    for (const auto& card : inspected) {
        const TXIndexCardLayout* layout = indexCardLayoutOf(card);
        autoResizes.offerMade([&] { return layout->autoResizes(); });
        titleColor.offerMade([&] { return layout->titleLineColor(); });
        titleVisible.offerMade([&] { return layout->isTitleLineVisible(); });
        bodyColor.offerMade([&] { return layout->bodyLineColor(); });
        bodyVisible.offerMade([&] { return layout->areBodyLinesVisible(); });
        // Once all five values are mixed, further cards cannot change what is shown.
        if (autoResizes.isMixed() && titleColor.isMixed() && titleVisible.isMixed() && bodyColor.isMixed()
            && bodyVisible.isMixed())
            break;
    }

    const bool someCard = !inspected.empty();
    m_autoResizesCheckbox->setEnabled(someCard);
    m_titleLineColorWell->setEnabled(someCard);
    m_bodyLineColorWell->setEnabled(someCard);
    {
        // setChecked() emits toggled() when the state changes; with signals blocked, showing a
        // value cannot pass for the user choosing one.
        const QSignalBlocker quiet(m_autoResizesCheckbox);
        m_autoResizesCheckbox->setChecked(autoResizes.shown(false, false));
    }
    m_titleLineColorWell->setColor(shownLineColor(titleVisible.shown(false, false), titleColor.shown(QColor())));
    m_bodyLineColorWell->setColor(shownLineColor(bodyVisible.shown(false, false), bodyColor.shown(QColor())));
}

void FigureIndexCardPopoverController::takeAutoResizesFrom(QObject* sender)
{
    const CollectionFigureList inspected = cards();
    // Returning here means no undo step is opened when there is nothing to change.
    if (inspected.empty())
        return;
    // A null sender, or one that is no checkbox, falls back on the popover's own box, so the
    // action also works when it is not invoked by a control.
    auto* box = qobject_cast<QCheckBox*>(sender);
    if (!box)
        box = m_autoResizesCheckbox;
    const bool on = box && box->isChecked();
    canvas::asOneStep(undoManager(), "Auto Resizes", [&] {
        for (const auto& card : inspected)
            indexCardLayoutOf(card)->setAutoResizes(on);
    });
    // Comes after the step, when all cards have their new setting. Without a module or an active
    // canvas the cards are changed all the same.
    InspectorModuleController* module = inspectorModuleController();
    if (canvas::IdeaSpaceView* canvasView = module ? module->activeIdeaSpaceView() : nullptr)
        canvasView->refreshSelection();
}

void FigureIndexCardPopoverController::takeLineColorFrom(Line line, QObject* sender)
{
    const CollectionFigureList inspected = cards();
    if (inspected.empty())
        return;
    auto* well = qobject_cast<controls::ColorWell*>(sender);
    if (!well)
        well = line == Line::Title ? m_titleLineColorWell : m_bodyLineColorWell;
    if (!well)
        return;
    const QColor color = well->color();
    // Decided once for all cards. A red well stores red and then shows the line; a transparent one
    // hides the line and stores an invalid colour, so the old colour is not kept for switching it
    // on again.
    const bool hide = hidesLine(color);
    canvas::asOneStep(undoManager(), line == Line::Title ? "Set Title Line Color" : "Set Body Line Color", [&] {
        for (const auto& card : inspected) {
            TXIndexCardLayout* layout = indexCardLayoutOf(card);
            // Off before the colour goes, on after it came: a drawn line always has one.
            if (line == Line::Title) {
                if (hide) {
                    layout->setTitleLineIsVisible(false);
                    layout->setTitleLineColor(QColor());
                } else {
                    layout->setTitleLineColor(color);
                    layout->setTitleLineIsVisible(true);
                }
            } else if (hide) {
                layout->setBodyLinesAreVisible(false);
                layout->setBodyLineColor(QColor());
            } else {
                layout->setBodyLineColor(color);
                layout->setBodyLinesAreVisible(true);
            }
        }
    });
}

void FigureIndexCardPopoverController::takeTitleLineColorFrom(QObject* sender)
{
    takeLineColorFrom(Line::Title, sender);
}

void FigureIndexCardPopoverController::takeBodyLineColorFrom(QObject* sender)
{
    takeLineColorFrom(Line::Body, sender);
}

} // namespace inspector
