// Zoom steps and the Both and All forms of fit, width and actual size.
#include "project/ProjectController.h"

#include "controls/EventSender.h"
#include "controls/HVZoomScrollView.h"
#include "organizer/OrganizerController.h"
#include "project/IdeaSpaceContentController.h"
#include "project/ProjectToolbar.h"
#include "project/SubContentController.h"
#include "project/ZoomSteps.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace project {

namespace {

// The pop-up's tags in item order; the separator's tag is below 0.
QList<int> popUpPercentages(const QComboBox* popUp)
{
    QList<int> tags;
    for (int index = 0; index < popUp->count(); ++index)
        tags.append(popUp->itemData(index).toInt());
    return tags;
}

} // namespace

// The primary pane takes the factor before the secondary one, and a pane without a controller is
// skipped without stopping the other. The bezel is left to the callers, so it shows once for both
// panes.
void ProjectController::takeZoomScaleFactorForBothPanes(double factor)
{
    if (!m_contentController)
        return;
    if (SubContentController* primary = m_contentController->primarySubContentController())
        takeZoomScaleFactorForContentView(factor, primary->actualContentView());
    // A hidden secondary pane shows nothing to zoom.
    if (!m_contentController->isSecondaryViewVisible())
        return;
    if (SubContentController* secondary = m_contentController->secondarySubContentController())
        takeZoomScaleFactorForContentView(factor, secondary->actualContentView());
}

// The current view zooms at once, while the idea spaces of the selected section are changed only
// through their stored session state. Without a selected section, a project or an item manager,
// the work ends after the current view and the bezel.
void ProjectController::takeZoomScaleFactorForAllIdeaSpaces(double factor)
{
    takeZoomScaleFactor(factor);
    showZoomBezel();
    const tavlocore::TXAssetPointer section =
        m_organizerController ? m_organizerController->currentlySelectedSectionAsset() : nullptr;
    if (!section || !m_project)
        return;
    tavlocore::TXOrganizerItemManager* organizerItems = m_project->organizerItemManager();
    if (!organizerItems)
        return;
    // Each opens at the factor next time, from its top left; a pane that
    // shows one now writes its own state over this when it leaves it.
    for (const tavlocore::TXAssetPointer& ideaSpace :
         organizerItems->publicDrawingAssetsUnderParentAssetWithoutRestriction(section, 0)) {
        const QString identifier = ideaSpace->uuid();
        // The uuid is the session key, so idea spaces without one would all write to the same
        // entry.
        if (identifier.isEmpty())
            continue;
        // The state is read, changed and written back whole, so its other keys survive. An idea
        // space with nothing stored yet starts from an empty map.
        QVariantMap state = m_project->sessionAttributeForKey(identifier).toMap();
        state.insert(kIdeaSpaceZoomFactorKey, factor);
        state.remove(kIdeaSpaceVisibleRectKey);
        m_project->setSessionAttributeForKey(state, identifier);
    }
}

void ProjectController::zoomBothToFit(QObject*)
{
    takeZoomScaleFactorForBothPanes(controls::HVZoomScrollView::zoomToFitScaleFactor());
    showZoomBezel();
}

void ProjectController::zoomBothToWidth(QObject*)
{
    takeZoomScaleFactorForBothPanes(controls::HVZoomScrollView::zoomToWidthScaleFactor());
    showZoomBezel();
}

void ProjectController::zoomBothToActualSize(QObject*)
{
    takeZoomScaleFactorForBothPanes(controls::HVZoomScrollView::zoomToActualSizeScaleFactor());
    showZoomBezel();
}

void ProjectController::zoomAllToFit(QObject*)
{
    // No bezel call is needed here or in the other All forms, because
    // takeZoomScaleFactorForAllIdeaSpaces shows it itself.
    takeZoomScaleFactorForAllIdeaSpaces(controls::HVZoomScrollView::zoomToFitScaleFactor());
}

void ProjectController::zoomAllToWidth(QObject*)
{
    takeZoomScaleFactorForAllIdeaSpaces(controls::HVZoomScrollView::zoomToWidthScaleFactor());
}

void ProjectController::zoomAllToActualSize(QObject*)
{
    takeZoomScaleFactorForAllIdeaSpaces(controls::HVZoomScrollView::zoomToActualSizeScaleFactor());
}

// Moves the slider without its signals, so code listening for value changes does not apply a zoom
// of its own. The callers read the factor back from the slider and apply it once.
void ProjectController::setZoomSliderPosition(int position)
{
    if (ToolbarZoomSlider* slider = toolbarZoomSlider()) {
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    }
}

// The first source that fits decides the step: the fit zoom, then a scroll or magnify event, the
// slider, the pop-up and at last the preset percentages. Each branch only picks a factor; applying
// it and showing the bezel happen once at the end.
void ProjectController::zoomIn(QObject* sender)
{
    const double current = currentScaleFactor();
    double factor = current;
    ToolbarZoomSlider* slider = toolbarZoomSlider();
    QComboBox* popUp = toolbarZoomPopUp();
    // Fit is a marker compared for equality, not a scale to add to. It is tested before the
    // sender, so even a small pinch goes the whole step from fit to width.
    if (current == controls::HVZoomScrollView::zoomToFitScaleFactor()) {
        factor = controls::HVZoomScrollView::zoomToWidthScaleFactor();
    } else if (const auto* event = qobject_cast<const controls::EventSender*>(sender)) {
        // A step from the width zoom starts at the scale the width gives, not
        // at its marker value, which would throw the view to a tiny zoom.
        const controls::HVZoomScrollView* scrollView = zoomScrollViewOfView(activeContentView());
        const double from = current == controls::HVZoomScrollView::zoomToWidthScaleFactor() && scrollView
                                ? scrollView->scaleFactor()
                                : current;
        // Magnification is added, not multiplied: from 1.0 with a magnification of 0.25 the result
        // is 1.25, which limitEventStepIn then gets to limit.
        factor = event->isMagnify() ? from + event->magnification()
                                    : scrollStepIn(from, ZoomStepSettings::fromUserDefaults(true));
        factor = limitEventStepIn(factor);
    } else if (slider) {
        // The slider moves first because the factor is read from its new position. At a maximum of
        // 10, a value of 10 gives min(11, 10) = 10, so it stays at the end.
        setZoomSliderPosition(std::min(slider->value() + 1, slider->maximum()));
        factor = scaleFactorFromZoomSlider();
    } else if (popUp) {
        factor = percentageStepIn(popUpPercentages(popUp), current);
    } else {
        factor = percentageStepIn(zoomInPresetPercentages(), current);
    }
    takeZoomScaleFactor(factor);
    showZoomBezel();
}

void ProjectController::zoomOut(QObject* sender)
{
    const double current = currentScaleFactor();
    // Nothing lies below fit, so the step ends here without moving the slider or showing the
    // bezel.
    if (current == controls::HVZoomScrollView::zoomToFitScaleFactor())
        return;
    double factor = current;
    ToolbarZoomSlider* slider = toolbarZoomSlider();
    QComboBox* popUp = toolbarZoomPopUp();
    // This mirrors zoomIn, which goes from fit to width. It also keeps the width marker out of the
    // arithmetic below, so no scroll view has to be asked for its real scale.
    if (current == controls::HVZoomScrollView::zoomToWidthScaleFactor()) {
        factor = controls::HVZoomScrollView::zoomToFitScaleFactor();
    } else if (const auto* event = qobject_cast<const controls::EventSender*>(sender)) {
        // The magnification is added here too, so zooming out takes a negative one: 1.0 with -0.25
        // gives 0.75 before the limit.
        factor = event->isMagnify() ? current + event->magnification()
                                    : scrollStepOut(current, ZoomStepSettings::fromUserDefaults(false));
        factor = limitEventStepOut(factor);
    } else if (slider) {
        setZoomSliderPosition(std::max(slider->value() - 1, slider->minimum()));
        factor = scaleFactorFromZoomSlider();
    } else if (popUp) {
        factor = percentageStepOut(popUpPercentages(popUp), current);
    } else {
        factor = percentageStepOut(zoomOutPresetPercentages(), current);
    }
    takeZoomScaleFactor(factor);
    showZoomBezel();
}

// The end of the range is known only from the slider, so a toolbar without one makes this and
// zoomOutAllTheWay do nothing, bezel included.
void ProjectController::zoomInAllTheWay(QObject*)
{
    ToolbarZoomSlider* slider = toolbarZoomSlider();
    if (!slider)
        return;
    setZoomSliderPosition(slider->maximum());
    takeZoomScaleFactor(scaleFactorFromZoomSlider());
    showZoomBezel();
}

void ProjectController::zoomOutAllTheWay(QObject*)
{
    ToolbarZoomSlider* slider = toolbarZoomSlider();
    if (!slider)
        return;
    setZoomSliderPosition(slider->minimum());
    takeZoomScaleFactor(scaleFactorFromZoomSlider());
    showZoomBezel();
}

} // namespace project
