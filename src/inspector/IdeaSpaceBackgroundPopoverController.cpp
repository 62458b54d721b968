/*
 * Builds the popover's five pages, loads them from the inspected idea spaces and gives the page
 * slots one shared way to change those drawings. Data flows in through refresh, which shows the
 * values of the first drawing, and out through changeEachIdeaSpace, which applies an edit to all
 * of them inside undo groups. The widgets exist only once loadView has run, so the refresh methods
 * call view() before they touch any. Programmatic updates of several controls block their signals,
 * so that loading a value is not taken for an edit.
 */
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/IdeaSpaceBackgroundImageDataItem.h"
#include "inspector/InspectedObjects.h"

#include "controls/HVImageView.h"
#include "controls/HVRadialCenterView.h"
#include "controls/SegmentedControl.h"
#include "controls/colour/GradientEditorView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/lists/CollectionView.h"
#include "controls/lists/CollectionViewItem.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace inspector {

namespace {

// The first four pages in order; the fifth is the transitions page.
const char* const kMainTabLabels[] = {"Style", "Background", "Grid", "Size"};

} // namespace

IdeaSpaceBackgroundPopoverController::IdeaSpaceBackgroundPopoverController()
    : InspectorPopoverController(QStringLiteral("IdeaSpaceBackgroundPopoverController"))
{
}

IdeaSpaceBackgroundPopoverController::~IdeaSpaceBackgroundPopoverController()
{
    tearDownStyleGallery();
}

// Makes the pages first and wires them afterwards, since the set-up steps use widgets that the
// make...Page methods create. The pages are added in the order of the segment labels, with the
// transitions page last.
QWidget* IdeaSpaceBackgroundPopoverController::loadView()
{
    const figurepopover::PagedView paged = figurepopover::makePagedView(QStringLiteral("IdeaSpaceBackgroundPopoverController"), this);
    QWidget* view = paged.view;
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    m_mainTabView->addTab(makeStylePage(), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makeBackgroundPage(), platform::localizedString(kMainTabLabels[1]));
    m_mainTabView->addTab(makeGridPage(), platform::localizedString(kMainTabLabels[2]));
    m_mainTabView->addTab(makeSizePage(), platform::localizedString(kMainTabLabels[3]));
    m_mainTabView->addTab(makeTransitionPage(), platform::localizedString("Transitions"));

    m_ideaSpaceBackgroundImageDataItems.clear();
    // The item factory is registered before the data source is attached, so the view can already
    // make items of this kind when it first asks for data.
    m_backgroundImageCollectionView->registerItemFactoryForIdentifier(
        [] { return new controls::CollectionViewImageItem; }, QStringLiteral("CollectionViewImageItem"));
    setupStyleGallery();
    // The segments are made at least as wide as their size hint, so their titles are not cut off
    // when the colour well is narrower.
    m_fillStyleSegments->setFixedWidth(qMax(m_backgroundColor->width(), m_fillStyleSegments->sizeHint().width()));
    m_collectionPopUp->clear();
    m_backgroundImage->setTarget(this);
    m_backgroundImage->setDoubleAction(QStringLiteral("doubleClickBackgroundImageView:"));
    m_backgroundImageCollectionView->setDelegate(this);
    m_backgroundImageCollectionView->setDataSource(this);
    m_backgroundImageCollectionView->installEventFilter(this);
    setupSizePage();
    setupMainTabSegments();
    // Selecting the first page comes last because it needs the labels that setupMainTabSegments
    // collects.
    selectMainTabSegment(0);
    return view;
}

void IdeaSpaceBackgroundPopoverController::setupMainTabSegments()
{
    // Clearing first keeps the labels from doubling if this runs again. The list must match the
    // tabs added in loadView, since selectMainTabSegment passes it on to find the page of a
    // segment.
    m_mainTabLabels.clear();
    for (const char* label : kMainTabLabels)
        m_mainTabLabels << platform::localizedString(label);
    m_mainTabLabels << platform::localizedString("Transitions");
    m_mainTabSegments->setSegmentCount(int(m_mainTabLabels.size()));
    for (int segment = 0; segment < m_mainTabLabels.size(); ++segment)
        m_mainTabSegments->setLabelForSegment(m_mainTabLabels.at(segment), segment);
}

void IdeaSpaceBackgroundPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (segments)
        selectMainTabSegment(segments->selectedSegment());
}

// Gives -1 while the view has not been made, and does not make it just to answer.
int IdeaSpaceBackgroundPopoverController::selectedMainTabSegment() const
{
    return m_mainTabSegments ? m_mainTabSegments->selectedSegment() : -1;
}

// Can be called before the popover was ever shown, as it then makes the view itself. loadView sets
// m_mainTabView before it calls this method, so that call does not ask for the view again from
// inside its own making.
void IdeaSpaceBackgroundPopoverController::selectMainTabSegment(int segment)
{
    // Also while the view is being made.
    if (!m_mainTabView)
        view();
    figurepopover::selectPageOfSegment(m_mainTabSegments, m_mainTabView, m_mainTabLabels, segment);
}

// Collects the inspected objects that are drawings, in selection order, and skips the others. The
// list is built anew on each call, and its shared pointers keep the drawings alive while the
// caller works on them.
std::vector<std::shared_ptr<tavlocore::TXBaseDrawing>> IdeaSpaceBackgroundPopoverController::ideaSpaces() const
{
    std::vector<std::shared_ptr<tavlocore::TXBaseDrawing>> drawings;
    for (const QVariant& object : filteredObjects())
        if (auto drawing = inspectedObjectAs<tavlocore::TXBaseDrawing, tavlocore::TXBaseDrawing>(object))
            drawings.push_back(std::move(drawing));
    return drawings;
}

void IdeaSpaceBackgroundPopoverController::changeEachIdeaSpace(
    const char* undoName, const std::function<void(tavlocore::TXBaseDrawing&)>& change) const
{
    // The wrapper returns the same name for each drawing; changeEachIdeaSpaceNaming also serves
    // edits whose name depends on the drawing.
    changeEachIdeaSpaceNaming([&](tavlocore::TXBaseDrawing& drawing) {
        change(drawing);
        return undoName;
    });
}

// Applies the change to each drawing and makes the whole edit one group per undo manager. The
// change returns the action's name, or null to leave the manager's name as it is. With no
// drawings, nothing happens.
void IdeaSpaceBackgroundPopoverController::changeEachIdeaSpaceNaming(
    const std::function<const char*(tavlocore::TXBaseDrawing&)>& change) const
{
    std::vector<platform::UndoManager*> managers;
    const auto drawings = ideaSpaces();
    for (const auto& drawing : drawings) {
        platform::UndoManager* manager = drawing->undoManager();
        // Drawings can share a manager, so each distinct one is opened once: three drawings with
        // one manager give one group, not three nested ones. A drawing without a manager is still
        // changed, only without a group.
        if (manager && std::find(managers.begin(), managers.end(), manager) == managers.end()) {
            manager->beginUndoGrouping();
            managers.push_back(manager);
        }
    }
    // The changes start only after all groups are open, so whatever they register lands inside a
    // group.
    for (const auto& drawing : drawings) {
        const char* name = change(*drawing);
        if (platform::UndoManager* manager = drawing->undoManager(); manager && name)
            manager->setActionName(platform::localizedString(name));
    }
    // The groups are closed in the reverse of the order they were opened, each exactly once.
    for (auto manager = managers.rbegin(); manager != managers.rend(); ++manager)
        (*manager)->endUndoGrouping();
}

// Lists the controls that make sense only with an idea space inspected; refreshBackground enables
// or disables them together. A new control of that kind has to be added here as well.
QList<QWidget*> IdeaSpaceBackgroundPopoverController::ideaSpaceControls() const
{
    return {m_fillStyleSegments,
            m_backgroundColor,
            m_gradientEditorView,
            m_gradientAngleSlider,
            m_gradientAngleField,
            m_radialGradientEditorView,
            m_radialRelativeCenterPoint,
            m_pageBreakColor,
            m_backgroundImage,
            m_backgroundTechniquePopUp,
            m_clearBackgroundImageButton,
            m_collectionPopUp,
            m_opacitySlider,
            m_gridStyleLinesButton,
            m_gridStyleDotsButton,
            m_gridMajorLineColor,
            m_gridMajorSizeStepper,
            m_gridMajorSizeField,
            m_gridMinorLineColor,
            m_gridMinorStepsStepper,
            m_gridMinorStepsField,
            m_showHorizontalGridCheckbox,
            m_showVerticalGridCheckbox,
            m_snapToHorizontalGridCheckbox,
            m_snapToVerticalGridCheckbox};
}

void IdeaSpaceBackgroundPopoverController::refresh()
{
    view();
    refreshBackground();
    refreshTransition();
    const project::ProjectDocument* document = projectDocument();
    const auto openProject = project();
    // Either the document or the project can make the popover read-only, and a missing one does
    // not count. Whole pages are disabled: in Qt a child of a disabled widget stays disabled, even
    // if refreshBackground has enabled it.
    const bool readOnly = (document && document->isReadOnly()) || (openProject && openProject->isReadOnly());
    for (int index = 0; index < m_mainTabView->count(); ++index)
        m_mainTabView->widget(index)->setEnabled(!readOnly);
}

// Loads the controls from the first inspected drawing; with several selected, the others' values
// are not shown. Without a drawing the controls are disabled and keep their last values.
void IdeaSpaceBackgroundPopoverController::refreshBackground()
{
    view();
    refreshStyle();
    const auto drawings = ideaSpaces();
    const std::shared_ptr<tavlocore::TXBaseDrawing> first = drawings.empty() ? nullptr : drawings.front();
    for (QWidget* control : ideaSpaceControls())
        if (control)
            control->setEnabled(first != nullptr);
    hideDimensionWarnings();
    if (!first)
        return;

    const int fillStyle = first->backgroundFillStyle();
    m_fillStyleSegments->setSelectedSegment(fillStyle);
    // The index is clamped, so a style outside the three known ones still lands on an existing
    // page.
    m_fillTabView->setCurrentIndex(qBound(0, fillStyle, m_fillTabView->count() - 1));
    // Only the controls of the current style are loaded, as the others are on hidden pages.
    switch (fillStyle) {
    case tavlocore::kTXBackgroundFillRadialGradient:
        m_radialGradientEditorView->setGradient(first->fillGradient());
        m_radialRelativeCenterPoint->setRelativePoint(first->gradientRelativeCenterPosition());
        break;
    case tavlocore::kTXBackgroundFillLinearGradient: {
        m_gradientEditorView->setGradient(first->fillGradient());
        const double angle = first->gradientAngleInDegrees();
        // Adding 0.0 turns a negative zero into a plain one: for an angle of 0, -angle is -0.0 and
        // could otherwise appear as "-0".
        figurepopover::setFieldNumber(m_gradientAngleField, std::trunc(-angle) + 0.0);
        // This undoes the slider's formula in takeGradientAngleFrom. An angle of -90 gives 360 and
        // so position 0; an angle of -350 gives 100 and needs no wrap.
        double position = angle + 360 + 90;
        if (position >= 360)
            position -= 360;
        const QSignalBlocker quiet(m_gradientAngleSlider);
        m_gradientAngleSlider->setValue(int(position));
        break;
    }
    default: {
        const QColor fill = first->fillColor();
        // An invalid colour means there is no fill, which the well shows as transparent.
        m_backgroundColor->setColor(fill.isValid() ? fill : QColor(Qt::transparent));
        break;
    }
    }

    // The collections are loaded on the first refresh with a drawing. Later refreshes find the
    // pop-up filled and leave the user's chosen collection alone.
    if (m_collectionPopUp->count() == 0) {
        fillCollectionPopUp();
        refreshCollectionImages();
    }

    m_backgroundImage->setImage(first->backgroundImage());
    {
        const QSignalBlocker quiet(m_backgroundTechniquePopUp);
        m_backgroundTechniquePopUp->setCurrentIndex(first->backgroundImageTechnique());
    }
    const float opacity = first->backgroundImageOpacity() * 100.0f;
    {
        const QSignalBlocker quiet(m_opacitySlider);
        // Rounding instead of cutting off matters because a fraction times 100 may fall just short
        // of the whole number, which a plain cast would show one too low.
        m_opacitySlider->setValue(int(std::lround(opacity)));
    }
    m_opacityField->setText(QString::asprintf("%.0f%%", double(opacity)));
    m_pageBreakColor->setColor(first->pageBreakColor());

    const tavlocore::TXGridConstrainer* grid = first->gridConstrainer();
    // The grid and size steps below run only for a drawing that has a grid constrainer.
    if (!grid)
        return;
    // Each style button carries its grid style in its "tag" property, so the one whose tag equals
    // the drawing's style is checked.
    m_gridStyleLinesButton->setChecked(grid->style() == m_gridStyleLinesButton->property("tag").toInt());
    m_gridStyleDotsButton->setChecked(grid->style() == m_gridStyleDotsButton->property("tag").toInt());
    m_gridMajorLineColor->setColor(grid->majorLineColor());
    m_gridMinorLineColor->setColor(grid->minorLineColor());
    // Stepper and field both get the rounded whole number, so they agree: a major size of 12.6
    // shows as 13 in both. The drawing keeps its exact value.
    const int majorSize = int(std::lround(grid->majorSize()));
    const int minorSteps = int(std::lround(grid->minorStepsPerMajor()));
    figurepopover::setStepperValue(m_gridMajorSizeStepper, majorSize);
    figurepopover::setFieldNumber(m_gridMajorSizeField, majorSize);
    figurepopover::setStepperValue(m_gridMinorStepsStepper, minorSteps);
    figurepopover::setFieldNumber(m_gridMinorStepsField, minorSteps);
    {
        // Both snap boxes are silenced before either is set, so neither update is sent on as a
        // click while the other box still shows the old state.
        const QSignalBlocker quietHorizontal(m_snapToHorizontalGridCheckbox);
        const QSignalBlocker quietVertical(m_snapToVerticalGridCheckbox);
        m_snapToHorizontalGridCheckbox->setChecked(grid->isHorizontalSnapEnabled());
        m_snapToVerticalGridCheckbox->setChecked(grid->isVerticalSnapEnabled());
    }
    updateGridVisibilityControlsForGridConstrainer(grid);

    setSizeInPoints(first->size());
    updateDimensionUI();
    refreshSizeFromIdeaSpace(first);
}

} // namespace inspector
