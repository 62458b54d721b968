// The Meta page: how the figures' adornments are sized and placed, what a
// collection imposes on its items, the checkbox, progress, priority, rating
// and decoration image; what the selection shares, or blank where it differs.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "project/FigureMetaPercentSteps.h"

#include "canvas/tools/FlagClick.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "project/InfoFieldCombiner.h"
#include "project/ProjectDocument.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/tasks/TXTaskDates.h"
#include "tavlocore/figures/TXFlagLocation.h"
#include "tavlocore/project/TXProject.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace inspector {

namespace {

using figurepopover::makeCheckbox;

using tavlocore::TXBaseFigure;

// What a mixed or missing location shows: the slider then reads 270.
constexpr int kMixedFlagLocation = tavlocore::kTXFlagLocationAt270;
// The upper end of the size slider. Its lower end, 0, is the size that refreshMeta() writes as
// "auto" in the field.
constexpr int kMaximumAdornmentSize = 64;
// Priorities run from 0 to this, so the slider needs one tick more than the number says. The width
// of the priority text is measured with it too.
constexpr int kMaximumPriority = 5;

// The layout of a figure that is a collection letting the user impose a
// placement on its items; none otherwise.
tavlocore::TXCollectionLayout* overridableLayoutOf(const TXBaseFigure& figure)
{
    // A figure can call itself a collection and still fail the cast, or have no layout; each case
    // ends in null. The pointer is borrowed, so keep the figure alive while using it.
    if (!figure.isCollection())
        return nullptr;
    const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(&figure);
    tavlocore::TXCollectionLayout* layout = collection ? collection->layout() : nullptr;
    return layout && layout->supportsUserOverrideFlagLocation() ? layout : nullptr;
}

// Takes null for the collection, so callers can pass the result of a failed cast or of a search
// that found no collection.
bool restrictsEnclosing(const tavlocore::TXCollectionFigure* collection)
{
    return collection && collection->layout() && collection->layout()->doesRestrictEnclosingAdornments();
}

// The figure is such a collection, or lies in one: its items' layout
// leaves no room for adornments inside them.
bool isRestrictedFromEnclosing(const TXBaseFigure& figure)
{
    // The figure's own layout is asked first, so for a restricting collection the search through
    // its surroundings is skipped.
    if (figure.isCollection() && restrictsEnclosing(dynamic_cast<const tavlocore::TXCollectionFigure*>(&figure)))
        return true;
    return restrictsEnclosing(figure.containingCollectionRecursively(false).get());
}

// The slider starts at 0. With a tick count it stops only at the ticks, which are spread evenly
// and include both ends; a count of 0 leaves it free to take values between.
controls::HVSlider* makeSlider(QWidget* parent, const char* objectName, double maximum, int ticks)
{
    auto* slider = new controls::HVSlider(parent);
    slider->setObjectName(QLatin1String(objectName));
    slider->setMinValue(0);
    slider->setMaxValue(maximum);
    if (ticks > 0) {
        slider->setNumberOfTickMarks(ticks);
        slider->setAllowsTickMarkValuesOnly(true);
    }
    return slider;
}

// A quiet change of a slider's value.
void showSliderValue(controls::HVSlider* slider, double value)
{
    // Without this, filling the page from the figures could come back as an edit by the user.
    const QSignalBlocker quiet(slider);
    slider->setDoubleValue(value);
}

} // namespace

// Builds the controls and ties them by action name to this controller, without values:
// refreshMeta() fills them and decides which are enabled. Labels go in column 0 and controls in
// column 1.
QWidget* FigureMetaPopoverController::makeMetaPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("metaPage"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int row = 0;
    // Adds one row and moves the counter on. A null label leaves column 0 empty, so the controls
    // still line up with those of the row above, which they belong to.
    const auto addRow = [&](const char* label, QLayout* controls) {
        if (label)
            grid->addWidget(figurepopover::makeRowLabel(page, label), row, 0);
        grid->addLayout(controls, row, 1);
        ++row;
    };
    // The layout is made without a parent, and the grid takes it over in addRow(). The stretch
    // keeps small controls to the left; rows whose slider should fill the width pass false.
    const auto rowOf = [](std::initializer_list<QWidget*> widgets, bool stretch = true) {
        auto* layout = new QHBoxLayout;
        layout->setSpacing(6);
        for (QWidget* widget : widgets)
            layout->addWidget(widget);
        if (stretch)
            layout->addStretch(1);
        return layout;
    };

    // No ticks: the size moves freely between 0 and 64.
    m_adornmentSizeSlider = makeSlider(page, "adornmentSizeSlider", kMaximumAdornmentSize, 0);
    figurepopover::connectAction(m_adornmentSizeSlider, this, "takeAdornmentSizeFrom:");
    m_adornmentSizeField = new controls::HVTextField(page);
    m_adornmentSizeField->setObjectName(QStringLiteral("adornmentSizeField"));
    m_adornmentSizeField->setFixedWidth(44);
    // The slider and the field send the same action, so its handler has to tell by the sender
    // which of the two to read.
    figurepopover::connectAction(m_adornmentSizeField, this, "takeAdornmentSizeFrom:");
    auto* sizeRow = rowOf({m_adornmentSizeSlider, m_adornmentSizeField}, false);
    // Item 0 is the slider, which takes the spare width beside the field of fixed width.
    sizeRow->setStretch(0, 1);
    addRow("Adornment size:", sizeRow);

    // 13 ticks over 360 degrees make 12 gaps of 30 each, so the slider stops at 0, 30, 60 and so
    // on. Both 0 and 360 have a tick.
    m_adornmentPositionSlider = makeSlider(page, "adornmentPositionSlider", 360, 13);
    figurepopover::connectAction(m_adornmentPositionSlider, this, "takeAdornmentPositionFrom:");
    addRow("Adornment position:", rowOf({m_adornmentPositionSlider}, false));
    m_adornmentShowWithinShapeCheckbox =
        makeCheckbox(page, "adornmentShowWithinShapeCheckbox", "Show adornments within shape");
    figurepopover::connectAction(m_adornmentShowWithinShapeCheckbox, this, "takeAdornmentShowWithinShapeFrom:");
    addRow(nullptr, rowOf({m_adornmentShowWithinShapeCheckbox}));
    m_adornmentCheckboxOnLeftCheckbox = makeCheckbox(page, "adornmentCheckboxOnLeftCheckbox", "Checkbox on left");
    figurepopover::connectAction(m_adornmentCheckboxOnLeftCheckbox, this, "takeCheckboxAdornmentOnLeftFrom:");
    addRow(nullptr, rowOf({m_adornmentCheckboxOnLeftCheckbox}));

    m_forceCollectionItemsLocationCheckbox =
        makeCheckbox(page, "forceCollectionItemsLocationCheckbox", "Impose adornment position on items");
    figurepopover::connectAction(m_forceCollectionItemsLocationCheckbox, this, "takeForceCollectionItemsLocationFrom:");
    addRow("Collection items:", rowOf({m_forceCollectionItemsLocationCheckbox}));
    // The same scale and ticks as the figure's own position, so refreshMeta() can turn both kinds
    // of location into an angle in the same way.
    m_collectionItemsAdornmentPositionSlider = makeSlider(page, "collectionItemsAdornmentPositionSlider", 360, 13);
    figurepopover::connectAction(m_collectionItemsAdornmentPositionSlider, this,
                                 "takeCollectionItemsAdornmentPositionFrom:");
    addRow("Items' position:", rowOf({m_collectionItemsAdornmentPositionSlider}, false));
    m_collectionItemsAdornmentCheckboxOnLeftCheckbox =
        makeCheckbox(page, "collectionItemsAdornmentCheckboxOnLeftCheckbox", "Items' checkbox on left");
    figurepopover::connectAction(m_collectionItemsAdornmentCheckboxOnLeftCheckbox, this,
                                 "takeCollectionItemsCheckboxAdornmentOnLeftFrom:");
    addRow(nullptr, rowOf({m_collectionItemsAdornmentCheckboxOnLeftCheckbox}));

    m_showCheckboxesCheckbox = makeCheckbox(page, "showCheckboxesCheckbox", "Show checkbox");
    figurepopover::connectAction(m_showCheckboxesCheckbox, this, "takeShowCheckboxesFrom:");
    addRow("Task:", rowOf({m_showCheckboxesCheckbox}));

    // Field, stepper and pop-up show one value and share one action. They are filled together by
    // showPercentComplete() and enabled together in refreshMeta().
    m_percentCompleteField = figurepopover::makeNumberField(page, "percentCompleteField", 0, 0.0, 100.0);
    m_percentCompleteField->setFixedWidth(44);
    figurepopover::connectAction(m_percentCompleteField, this, "takePercentCompleteFrom:");
    auto* stepper = new figurepopover::ButtonOnlyStepper(page, "percentCompleteStepper");
    stepper->setRange(0, 100);
    m_percentCompleteStepper = stepper;
    figurepopover::connectAction(m_percentCompleteStepper, this, "takePercentCompleteFrom:");
    m_percentCompletePopUp = new QComboBox(page);
    m_percentCompletePopUp->setObjectName(QStringLiteral("percentCompletePopUp"));
    // A standard item model keeps flags for each item, so single choices can be disabled. As a
    // child of the pop-up it is deleted with it.
    m_percentCompletePopUp->setModel(new QStandardItemModel(m_percentCompletePopUp));
    figurepopover::connectAction(m_percentCompletePopUp, this, "takePercentCompleteFrom:");
    addRow("Percent complete:", rowOf({m_percentCompleteField, m_percentCompleteStepper, m_percentCompletePopUp}));
    m_percentCompleteToFromChildren = makeCheckbox(page, "percentCompleteToFromChildren", "To/from children");
    figurepopover::connectAction(m_percentCompleteToFromChildren, this, "takePercentCompleteToFromChildren:");
    m_percentCompleteFromResourcesCheckbox =
        makeCheckbox(page, "percentCompleteFromResourcesCheckbox", "From resources");
    figurepopover::connectAction(m_percentCompleteFromResourcesCheckbox, this, "takePercentCompleteFromResources:");
    addRow(nullptr, rowOf({m_percentCompleteToFromChildren, m_percentCompleteFromResourcesCheckbox}));

    // Six ticks for the six priorities 0 to 5, one apart, so the slider gives whole numbers only.
    m_prioritySlider = makeSlider(page, "prioritySlider", kMaximumPriority, kMaximumPriority + 1);
    figurepopover::connectAction(m_prioritySlider, this, "takePriorityFrom:");
    m_priorityField = new QLabel(page);
    m_priorityField->setObjectName(QStringLiteral("priorityField"));
    // Reserves room for the text of the highest priority and two letters more, so that the slider
    // beside it keeps its length while texts up to that width come and go.
    m_priorityField->setMinimumWidth(m_priorityField->fontMetrics().horizontalAdvance(
        TXBaseFigure::priorityStringForPriority(kMaximumPriority) + QStringLiteral("MM")));
    auto* priorityRow = rowOf({m_prioritySlider, m_priorityField}, false);
    priorityRow->setStretch(0, 1);
    addRow("Priority:", priorityRow);

    m_ratingView = new controls::HVRatingView(page);
    m_ratingView->setObjectName(QStringLiteral("ratingView"));
    figurepopover::connectAction(m_ratingView, this, "takeRatingFrom:");
    addRow("Rating:", rowOf({m_ratingView}));

    m_decorationImageWell = new controls::HVImageView(page);
    m_decorationImageWell->setObjectName(QStringLiteral("decorationImageWell"));
    m_decorationImageWell->setEditable(true);
    m_decorationImageWell->setFixedSize(48, 48);
    figurepopover::connectAction(m_decorationImageWell, this, "takeDecorationImageFrom:");
    // A double click has an action of its own, apart from the one the well sends for its image.
    m_decorationImageWell->setDoubleAction(QStringLiteral("doubleClickDecorationImageView:"));
    addRow("Decoration image:", rowOf({m_decorationImageWell}));

    // Column 1 takes the spare width. The counter now names the empty row below the last one, and
    // giving it the spare height keeps the rows together at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return page;
}

// All or nothing: a single outermost figure without such a layout empties the whole result. Two
// fitting collections give a list of two, and the same two with a plain shape beside them give
// none, which turns the collection controls off. With no figures the list is empty as well.
std::vector<std::shared_ptr<TXBaseFigure>>
FigureMetaPopoverController::selectedCollectionsSupportingUserOverrideFlagLocation() const
{
    std::vector<std::shared_ptr<TXBaseFigure>> collections;
    // The items of a selected collection come along in the figures; the
    // collections are the figures they lie in.
    for (const auto& figure : tavlocore::outermostFigures(figures())) {
        if (!overridableLayoutOf(*figure))
            return {};
        collections.push_back(figure);
    }
    return collections;
}

// The box must exist, be enabled and be fully checked, so a partly checked one, for collections
// that differ, doesn't count. The selection is walked last, after the cheap tests, and asked again
// because it may have changed since the page was filled.
bool FigureMetaPopoverController::shouldApplyAdornmentControlsToCollectionItems() const
{
    const QCheckBox* force = m_forceCollectionItemsLocationCheckbox;
    return force && force->isEnabled() && force->checkState() == Qt::Checked
        && !selectedCollectionsSupportingUserOverrideFlagLocation().empty();
}

// Works in three passes: it gathers what the figures share, then enables the controls, then shows
// the values. It only reads the figures, and the order keeps each control's state based on the
// whole gathering.
void FigureMetaPopoverController::refreshMeta()
{
    // The first control made stands for the whole page: without it there is nothing to fill.
    if (!m_adornmentSizeSlider)
        return;
    const std::vector<std::shared_ptr<TXBaseFigure>> edited = figures();

    // One combiner for each value shown. Figures offer their values in turn, and the combiner ends
    // up with the shared value, with the mark that they differ, or with nothing when none was
    // offered. The arguments of shown() are what to use where there is no shared value.
    project::InfoFieldCombiner<bool> hasChildren;
    project::InfoFieldCombiner<bool> forcePlacement;
    project::InfoFieldCombiner<int> imposedLocation;
    project::InfoFieldCombiner<bool> imposedCheckboxOnLeft;
    project::InfoFieldCombiner<int> size;
    project::InfoFieldCombiner<int> location;
    project::InfoFieldCombiner<bool> checkboxOnLeft;
    project::InfoFieldCombiner<bool> withinShape;
    project::InfoFieldCombiner<bool> checkboxVisible;
    project::InfoFieldCombiner<int> percent;
    project::InfoFieldCombiner<bool> toFromChildren;
    project::InfoFieldCombiner<bool> fromResources;
    project::InfoFieldCombiner<int> priority;
    project::InfoFieldCombiner<int> rating;
    project::InfoFieldCombiner<QImage> image;
    // True once no combiner can learn anything more. A new combiner must be added here as well, or
    // the walk may stop before its value is settled. With fewer than two fitting collections the
    // imposed values can't differ, so the walk then goes through all the figures.
    const auto allMixed = [&] {
        return hasChildren.isMixed() && forcePlacement.isMixed() && imposedLocation.isMixed()
            && imposedCheckboxOnLeft.isMixed() && size.isMixed() && location.isMixed() && checkboxOnLeft.isMixed()
            && withinShape.isMixed() && checkboxVisible.isMixed() && percent.isMixed() && toFromChildren.isMixed()
            && fromResources.isMixed() && priority.isMixed() && rating.isMixed() && image.isMixed();
    };
    const std::vector<std::shared_ptr<TXBaseFigure>> collectionList =
        selectedCollectionsSupportingUserOverrideFlagLocation();
    // The imposed values come from the collections alone and not from their items. The layout
    // can't be null here, since the list holds only figures that passed this same test.
    for (const auto& collection : collectionList) {
        const tavlocore::TXCollectionLayout* layout = overridableLayoutOf(*collection);
        forcePlacement.offerMade([&] { return layout->forceFlagLocationForContainedFigures(); });
        imposedLocation.offerMade([&] { return layout->flagLocationForContainedFiguresOverride(); });
        imposedCheckboxOnLeft.offerMade([&] { return layout->checkboxFlagOnLeftForContainedFiguresOverride(); });
    }
    bool restricted = false;
    bool someCanEnclose = false;
    for (const auto& figure : edited) {
        const TXBaseFigure& walked = *figure;
        hasChildren.offerMade([&] { return tavlocore::TXTaskDates::hasChildTasks(walked); });
        // Turned into whole numbers before comparing, to match the whole number the field shows.
        size.offerMade([&] { return int(walked.flagSize()); });
        location.offerMade([&] { return walked.flagLocation(); });
        checkboxOnLeft.offerMade([&] { return walked.isCheckboxFlagOnLeft(); });
        // Only figures that can enclose adornments have a say. One that does so beside one that
        // can't gives a checked box, not a mixed one.
        if (walked.canShapeEncloseAdornments()) {
            someCanEnclose = true;
            withinShape.offerMade([&] { return walked.doesShapeEncloseAdornments(); });
        }
        checkboxVisible.offerMade([&] { return walked.isCheckmarkVisible(); });
        percent.offerMade([&] { return walked.percentComplete(); });
        toFromChildren.offerMade([&] { return walked.isPercentCompleteToFromChildren(); });
        fromResources.offerMade([&] { return walked.isPercentCompleteFromResources(); });
        priority.offerMade([&] { return walked.priority(); });
        rating.offerMade([&] { return walked.rating(); });
        image.offerMade([&] { return walked.decorationImage(); });
        // Once true it stays true, and the search through the surrounding collections is then
        // skipped. One restricted figure is enough to disable the box for the whole selection.
        restricted = restricted || isRestrictedFromEnclosing(walked);
        if (allMixed())
            break;
    }

    // A read-only project shows its values and takes no changes.
    const project::ProjectDocument* document = projectDocument();
    const auto shownProject = project();
    // Either the document or the project can make the page read-only, and either may be missing.
    const bool readOnly = (document && document->isReadOnly()) || (shownProject && shownProject->isReadOnly());
    // In Qt a child of a disabled widget stays disabled even when it is enabled itself. The lines
    // below can therefore set each control by its own rule without asking about read-only again.
    if (QWidget* page = m_adornmentSizeSlider->parentWidget())
        page->setEnabled(!readOnly);

    const bool anyFigure = !edited.empty();
    const bool collections = !collectionList.empty();
    const bool someHaveChildren = hasChildren.shown(true, false);
    // True only if all the collections agree on imposing the placement. One that does and one that
    // doesn't are mixed, and the items' controls stay disabled. The value is taken from first()
    // only after hasValue() has confirmed there is one.
    const bool forced = collections && forcePlacement.hasValue() && !forcePlacement.isMixed() && *forcePlacement.first();
    const bool progressFromResources = fromResources.shown(true, false);
    const bool progressToFromChildren = toFromChildren.shown(true, false);
    // Progress can be typed in only where it isn't drawn from elsewhere. A figure with child tasks
    // and "To/from children" on gives false; the same figure with it off gives true, unless its
    // progress comes from resources.
    const bool percentEditable = !progressFromResources && (!someHaveChildren || !progressToFromChildren);

    // The first box depends only on having fitting collections; the two controls after it also
    // need that box to be on for all of them.
    m_forceCollectionItemsLocationCheckbox->setEnabled(collections);
    m_collectionItemsAdornmentPositionSlider->setEnabled(forced);
    m_collectionItemsAdornmentCheckboxOnLeftCheckbox->setEnabled(forced);
    // The list's type is spelled out because the controls are of different classes, and a plain
    // braced list would not compile here.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_adornmentSizeSlider, m_adornmentPositionSlider, m_adornmentCheckboxOnLeftCheckbox,
             m_showCheckboxesCheckbox, m_prioritySlider, m_ratingView, m_decorationImageWell})
        control->setEnabled(anyFigure);
    // Needs one figure that can enclose its adornments, and none found whose collection forbids
    // it.
    m_adornmentShowWithinShapeCheckbox->setEnabled(someCanEnclose && !restricted);
    m_percentCompleteField->setEnabled(percentEditable);
    m_percentCompleteStepper->setEnabled(percentEditable);
    m_percentCompletePopUp->setEnabled(percentEditable);
    // The two sources of progress exclude each other: children are offered when some figure has
    // child tasks, resources when none has.
    m_percentCompleteToFromChildren->setEnabled(someHaveChildren);
    m_percentCompleteFromResourcesCheckbox->setEnabled(!someHaveChildren);

    // Without fitting collections the box is shown plainly unchecked, so nothing is left over from
    // an earlier selection.
    if (collections)
        figurepopover::setCheckState(m_forceCollectionItemsLocationCheckbox, forcePlacement.isMixed(),
                                     forcePlacement.shown(false, false));
    else
        figurepopover::setCheckState(m_forceCollectionItemsLocationCheckbox, false, false);

    // The slider shows 0 both for "auto" and for sizes that differ, and the field tells them
    // apart: 24 reads "24", 0 reads "auto", and 24 beside 32 leaves it blank.
    const int shownSize = size.shown(0, 0);
    showSliderValue(m_adornmentSizeSlider, shownSize);
    {
        // As in showSliderValue(), setting the text must not count as an edit by the user.
        const QSignalBlocker quiet(m_adornmentSizeField.data());
        if (size.isMixed())
            m_adornmentSizeField->setStringValue(QString());
        else
            m_adornmentSizeField->setStringValue(shownSize > 0 ? QString::number(shownSize)
                                                               : platform::localizedString("auto"));
    }

    // The boxes here and just below show the partly checked state when the figures differ.
    figurepopover::setCheckState(m_adornmentShowWithinShapeCheckbox, withinShape.isMixed(),
                                 withinShape.shown(false, false));
    figurepopover::setCheckState(m_adornmentCheckboxOnLeftCheckbox, checkboxOnLeft.isMixed(),
                                 checkboxOnLeft.shown(false, false));
    figurepopover::setCheckState(m_collectionItemsAdornmentCheckboxOnLeftCheckbox, imposedCheckboxOnLeft.isMixed(),
                                 imposedCheckboxOnLeft.shown(false, false));

    // A figure's location is a code and not an angle, so it is converted to fit the slider's scale
    // of 0 to 360.
    showSliderValue(m_adornmentPositionSlider,
                    tavlocore::angleForFlagLocation(location.shown(kMixedFlagLocation, kMixedFlagLocation)));
    showSliderValue(m_collectionItemsAdornmentPositionSlider,
                    tavlocore::angleForFlagLocation(imposedLocation.shown(kMixedFlagLocation, kMixedFlagLocation)));

    // Passes false for mixed, unlike the boxes above: figures that differ show an unchecked box
    // and not a partly checked one.
    figurepopover::setCheckState(m_showCheckboxesCheckbox, false, checkboxVisible.shown(false, false));

    // The pop-up's items are validated as menu items are.
    project::showPercentComplete(m_percentCompleteField, m_percentCompleteStepper, m_percentCompletePopUp,
                                 percent.isMixed() ? std::nullopt : std::optional<int>(percent.shown(0, 0)),
                                 [this](const QString& title, int tag) {
                                     // A menu item made just for the question, with the action,
                                     // tag and target a real one would bring, so the pop-up
                                     // follows the same rules as the menus. It is gone when the
                                     // lambda returns, so validation must not keep its address.
                                     platform::MenuItem asked(title, QStringLiteral("takePercentCompleteFrom:"),
                                                              QString());
                                     asked.setTag(tag);
                                     asked.setTarget(this);
                                     return validateMenuItem(&asked);
                                 });

    figurepopover::setCheckState(m_percentCompleteToFromChildren, toFromChildren.isMixed(),
                                 toFromChildren.shown(true, false));
    figurepopover::setCheckState(m_percentCompleteFromResourcesCheckbox, fromResources.isMixed(),
                                 fromResources.shown(true, false));

    // Slider and text are set from the same number so that they can't disagree: priority 3 puts
    // the slider on its fourth tick and shows the text for 3.
    const int shownPriority = priority.shown(0, 0);
    showSliderValue(m_prioritySlider, shownPriority);
    m_priorityField->setText(TXBaseFigure::priorityStringForPriority(shownPriority));

    // Both fallbacks are -1, so ratings that differ, or no figure at all, aren't passed off as a
    // rating of 0.
    m_ratingView->setIntValue(rating.shown(-1, -1));
    // Where the images differ or no figure is selected, the well is given a null image in place of
    // the one it showed before.
    m_decorationImageWell->setImage(image.shown(QImage(), QImage()));
}

} // namespace inspector
