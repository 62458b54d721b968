/*
 * Builds the seven-page popover's frame and keeps it in step with the selected figures, leaving
 * each page's own content to its make and refresh methods. A refresh loads the view if needed and
 * then refreshes the pages in turn; it is also queued after an undo or redo. Opening a project
 * registers observers that refresh the custom data and reference pages, and closing it takes them
 * back, with a list of weak project pointers and a flag recording what is registered. Menu
 * validation is passed from page to page until one gives an answer.
 */
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UndoManager.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include <QWidget>

#include <algorithm>

namespace inspector {

namespace {

// Segment labels, in the order of the pages.
constexpr const char* kMainTabLabels[] = {"Meta",    "Tags",        "Dates",     "Resources",
                                          "Actions", "Custom Data", "References"};

// Menu headings carry this tag and are never chosen.
constexpr int kHeadingTag = 999;

} // namespace

FigureMetaPopoverController::FigureMetaPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureMetaPopoverController"))
{
    // Undo and redo change the figures without a new selection, so nothing
    // else refreshes the pages: they show the figures again once per turn.
    for (const char* name : {platform::UndoManagerDidUndoChangeNotification,
                             platform::UndoManagerDidRedoChangeNotification})
        platform::NotificationCenter::defaultCenter().addObserver(
            static_cast<QObject*>(this), QString::fromLatin1(name), nullptr,
            [this](const platform::Notification& notification) {
                // The undo manager is looked up when the notification arrives, so a changed
                // selection is judged by its current one. The null check keeps a notification
                // without an object from matching when there is no undo manager.
                if (notification.object && notification.object == undoManager())
                    refreshAfterUndoLater();
            });
}

void FigureMetaPopoverController::refreshAfterUndoLater()
{
    // The flag folds several undos before the queued block runs into one refresh. A hidden view is
    // skipped.
    if (m_refreshAfterUndoPending || !isViewLoaded() || !view()->isVisible())
        return;
    m_refreshAfterUndoPending = true;
    // The queued block can run after the controller is gone; the guarded pointer then reads null
    // and the block does nothing.
    const QPointer<FigureMetaPopoverController> self(this);
    platform::RunLoop::main().performOnMainQueue([self] {
        if (!self)
            return;
        // Cleared before the visibility test, so that a view hidden in the meantime does not leave
        // the flag set and block later refreshes.
        self->m_refreshAfterUndoPending = false;
        if (self->isViewLoaded() && self->view()->isVisible())
            self->refresh();
    });
}

FigureMetaPopoverController::~FigureMetaPopoverController()
{
    // Projects that are already gone fail to lock and are skipped.
    for (const auto& observed : m_observedProjects)
        if (const auto alive = observed.lock())
            if (platform::NotificationCenter* center = alive->notificationCenter())
                center->removeObserver(this);
    if (m_observesReferenceTypes)
        platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QWidget* FigureMetaPopoverController::loadView()
{
    const figurepopover::PagedView paged = figurepopover::makePagedView(QStringLiteral("FigureMetaPopoverController"), this);
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    // Pages are added in the order of the labels because a segment's number is used directly as
    // the page index: segment 4 must open Actions, the fifth page added.
    m_mainTabView->addTab(makeMetaPage(), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makeTagsPage(), platform::localizedString(kMainTabLabels[1]));
    m_mainTabView->addTab(makeDatesPage(), platform::localizedString(kMainTabLabels[2]));
    m_mainTabView->addTab(makeResourcesPage(), platform::localizedString(kMainTabLabels[3]));
    m_mainTabView->addTab(makeActionsPage(), platform::localizedString(kMainTabLabels[4]));
    m_mainTabView->addTab(makeCustomDataPage(), platform::localizedString(kMainTabLabels[5]));
    m_mainTabView->addTab(makeReferencesPage(), platform::localizedString(kMainTabLabels[6]));
    m_mainTabSegments->setSegmentCount(int(std::size(kMainTabLabels)));
    for (int segment = 0; segment < int(std::size(kMainTabLabels)); ++segment)
        m_mainTabSegments->setLabelForSegment(platform::localizedString(kMainTabLabels[segment]), segment);
    m_mainTabSegments->setSelectedSegment(0);
    m_mainTabView->setCurrentIndex(0);
    return paged.view;
}

std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> FigureMetaPopoverController::figures() const
{
    return figurepopover::figuresOf(filteredObjects());
}

void FigureMetaPopoverController::refresh()
{
    // The page refreshes work on controls that exist once the view has been built, so it is loaded
    // first.
    if (!isViewLoaded())
        view();
    refreshMeta();
    refreshTags();
    refreshDates();
    refreshResources();
    refreshActions();
    refreshCustomData();
    refreshReferences();
}

void FigureMetaPopoverController::projectOpening()
{
    const auto opening = project();
    platform::NotificationCenter* center = opening ? opening->notificationCenter() : nullptr;
    std::erase_if(m_observedProjects, [](const std::weak_ptr<tavlocore::TXProject>& kept) { return kept.expired(); });
    const bool observed = std::any_of(m_observedProjects.begin(), m_observedProjects.end(),
                                      [&](const std::weak_ptr<tavlocore::TXProject>& kept) { return kept.lock() == opening; });
    // A project announced twice is registered once; otherwise each key change would refresh the
    // custom data page twice.
    if (center && !observed) {
        center->addObserver(this, tavlocore::kCustomDataKeyManagerChanged, nullptr,
                            [this](const platform::Notification&) { refreshCustomData(); });
        m_observedProjects.push_back(opening);
    }
    // This notification comes through the default centre rather than a project's own, so one
    // registration serves all open projects.
    if (!m_observesReferenceTypes) {
        platform::NotificationCenter::defaultCenter().addObserver(
            this, tavlocore::kReferenceTypeManagerChanged, nullptr,
            [this](const platform::Notification&) { refreshReferences(); });
        m_observesReferenceTypes = true;
    }
}

void FigureMetaPopoverController::projectClosing()
{
    const auto closing = project();
    if (closing)
        if (platform::NotificationCenter* center = closing->notificationCenter())
            center->removeObserver(this, tavlocore::kCustomDataKeyManagerChanged, nullptr);
    // With two projects listed, closing one leaves one entry and the reference observer stays;
    // closing the second empties the list and removes it below.
    std::erase_if(m_observedProjects, [&](const std::weak_ptr<tavlocore::TXProject>& kept) {
        return kept.expired() || kept.lock() == closing;
    });
    // The panel's instance keeps listening while another window is open.
    if (m_observedProjects.empty() && m_observesReferenceTypes) {
        // Removed by name, since the undo and redo observers sit on the same centre and must
        // outlast the projects.
        platform::NotificationCenter::defaultCenter().removeObserver(this, tavlocore::kReferenceTypeManagerChanged,
                                                                     nullptr);
        m_observesReferenceTypes = false;
    }
    if (m_tagEditor)
        m_tagEditor->projectClosing();
}

void FigureMetaPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments || !m_mainTabView)
        return;
    const int segment = segments->selectedSegment();
    // With seven pages, 0 to 6 switch the page; -1 for no selection leaves it as it is.
    if (segment >= 0 && segment < m_mainTabView->count())
        m_mainTabView->setCurrentIndex(segment);
}

bool FigureMetaPopoverController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    if (item->tag() == kHeadingTag)
        return false;
    // An empty optional means the item belongs to another page and the search goes on, while false
    // is a real answer that disables the item. Test for a value, not for truth.
    if (m_tagEditor)
        if (const std::optional<bool> answer = m_tagEditor->validateTagsMenuItem(item))
            return *answer;
    if (const std::optional<bool> answer = validateMetaMenuItem(item))
        return *answer;
    if (const std::optional<bool> answer = validateDatesMenuItem(item))
        return *answer;
    if (const std::optional<bool> answer = validateCustomDataMenuItem(item))
        return *answer;
    if (item->action() == QLatin1String("undo:") || item->action() == QLatin1String("redo:"))
        return InspectorPopoverController::validateMenuItem(item);
    // Items that nobody claimed stay enabled, so a new command that needs a condition must be
    // answered above.
    return true;
}

} // namespace inspector
