#include "inspector/collections/FigureListPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include <QLayout>
#include <QTabWidget>
#include <QWidget>

namespace inspector {

namespace {

// The pages in order; the segments carry the same labels.
const char* const kMainTabLabels[] = {"Format", "Query", "Colors"};

} // namespace

FigureListPopoverController::FigureListPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureListPopoverController"))
{
}

FigureListPopoverController::~FigureListPopoverController()
{
    // The view's watchers ask this controller: they go while it is still whole.
    if (isViewLoaded())
        delete view();
}

QWidget* FigureListPopoverController::loadView()
{
    const figurepopover::PagedView paged = figurepopover::makePagedView(QStringLiteral("FigureListPopover"), this);
    QWidget* view = paged.view;
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;

    m_mainTabView->addTab(makeFormatPage(m_mainTabView), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makeQueryPage(m_mainTabView), platform::localizedString(kMainTabLabels[1]));
    m_mainTabView->addTab(makeColorsPage(m_mainTabView), platform::localizedString(kMainTabLabels[2]));

    m_mainTabLabels.clear();
    for (const char* label : kMainTabLabels)
        m_mainTabLabels << platform::localizedString(label);
    m_mainTabSegments->setSegmentCount(int(m_mainTabLabels.size()));
    for (int segment = 0; segment < m_mainTabLabels.size(); ++segment)
        m_mainTabSegments->setLabelForSegment(m_mainTabLabels.at(segment), segment);

    setupColorControls();
    setupQueryControls();
    setupFormatControls();
    selectMainTabSegment(0);
    // Pages polished when first shown may ask for a little more room.
    if (QLayout* layout = view->layout())
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    return view;
}

void FigureListPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    if (auto* segments = qobject_cast<controls::SegmentedControl*>(sender))
        selectMainTabSegment(segments->selectedSegment());
}

void FigureListPopoverController::selectMainTabSegment(int segment)
{
    // Also while the view is being made.
    if (!m_mainTabView)
        view();
    figurepopover::selectPageOfSegment(m_mainTabSegments, m_mainTabView, m_mainTabLabels, segment);
}

QString FigureListPopoverController::selectedTabLabel() const
{
    return m_mainTabView ? m_mainTabView->tabText(m_mainTabView->currentIndex()) : QString();
}

void FigureListPopoverController::refresh()
{
    // Also before it was shown: a detached copy refreshes on its own.
    view();
    refreshCollection();
    refreshCollectionLevelItems();
    refreshCollectionItems();
}

bool FigureListPopoverController::validateMenuItem(platform::MenuItem* item)
{
    bool handled = false;
    const bool enabled = validateColorMenuItem(item, &handled);
    return handled ? enabled : InspectorPopoverController::validateMenuItem(item);
}

} // namespace inspector
