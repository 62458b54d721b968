/*
 * Builds the six-page settings view for the open project and keeps it current. Five section
 * objects are made in the constructor; loadView later builds the pages around their views and
 * registers for two application-wide notifications. projectOpening moves the milestone observer to
 * the new project's notification centre, projectClosing takes it away, and both pass the event on
 * to the sections. A refresh runs through one method per topic, some handing over to a section and
 * some updating this class's own controls. Tab choice goes from the segmented control to a tab
 * widget whose own bar is hidden, so both must number their entries alike.
 */
#include "inspector/ProjectPopoverController.h"

#include "inspector/ProjectCalendarSettings.h"
#include "inspector/ProjectCustomVariablesSettings.h"
#include "inspector/ProjectPasswordSettings.h"
#include "inspector/ProjectPublishPDFSettings.h"
#include "inspector/ProjectReferenceTypesSettings.h"

#include "controls/SegmentedControl.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/project/TXProject.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

namespace {

// Posted by the settings window when the application-wide backups change.
const QString kBackupDefaultsChanged = QStringLiteral("Backup Defaults Changed");
const QString kEventStoreAccessChanged = QStringLiteral("EventStore Access Changed");

// The three first tabs; "Refs", "Vars" and "Advanced" follow them.
constexpr int kFirstTabCount = 3;

} // namespace

ProjectPopoverController::ProjectPopoverController()
    : InspectorPopoverController(QStringLiteral("ProjectPopoverController"))
{
    // Made here and not with the view, because projectOpening, projectClosing and validateMenuItem
    // use these pointers without a null test, whether or not a view has been built.
    m_referenceTypesSettings = new ProjectReferenceTypesSettings(*this);
    m_customVariablesSettings = new ProjectCustomVariablesSettings(*this);
    m_passwordSettings = new ProjectPasswordSettings(*this);
    m_calendarSettings = new ProjectCalendarSettings(*this);
    m_publishPDFSettings = new ProjectPublishPDFSettings(*this);
}

ProjectPopoverController::~ProjectPopoverController()
{
    // The registered callbacks hold a bare this, so both centres have to let go of it before the
    // object is gone. The project's centre is reached through the weak pointer; once the project
    // has been destroyed the lock fails and that step is skipped.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (const auto observed = m_observedProject.lock())
        if (platform::NotificationCenter* center = observed->notificationCenter())
            center->removeObserver(this);
}

// The order matters: validateMenuItem takes the first answer it gets, and opening and closing are
// passed on in this order.
QList<ProjectSettingsSection*> ProjectPopoverController::sections() const
{
    return {m_referenceTypesSettings, m_customVariablesSettings, m_passwordSettings, m_calendarSettings,
            m_publishPDFSettings};
}

QWidget* ProjectPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ProjectPopoverController"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    m_mainTabSegments = new controls::SegmentedControl(view);
    m_mainTabSegments->setObjectName(QStringLiteral("mainTabSegments"));
    m_mainTabSegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_mainTabSegments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_mainTabSegments, &controls::SegmentedControl::activated, this,
            [this] { takeMainTabSwitchFrom(m_mainTabSegments); });
    layout->addWidget(m_mainTabSegments, 0, Qt::AlignHCenter);

    m_mainTabView = new QTabWidget(view);
    m_mainTabView->setObjectName(QStringLiteral("mainTabView"));
    // The segments choose the tab.
    m_mainTabView->tabBar()->hide();
    m_mainTabView->setDocumentMode(true);
    // The order of these calls fixes the page numbers 0 to 5, which the segments use too. A page
    // added, or moved among the last three, needs the same change in setupMainTabSegments.
    m_mainTabView->addTab(makeProjectTab(), platform::localizedString("General"));
    m_mainTabView->addTab(makePrintTab(), platform::localizedString("Print"));
    m_mainTabView->addTab(makePublishTab(), platform::localizedString("Sync"));
    m_mainTabView->addTab(m_referenceTypesSettings->view(), platform::localizedString("Refs"));
    m_mainTabView->addTab(m_customVariablesSettings->view(), platform::localizedString("Vars"));
    m_mainTabView->addTab(makeAdvancedTab(), platform::localizedString("Advanced"));
    layout->addWidget(m_mainTabView, 1);

    // Set-up, in order: the image menu, the observed notifications, the
    // tabs, the milestones.
    setupProjectImageMenu();
    // The two registrations below are not tied to a project: projectClosing leaves them in place
    // and the destructor removes them.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kBackupDefaultsChanged, nullptr, [this](const platform::Notification&) { refreshBackups(); });
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kEventStoreAccessChanged, nullptr,
        [this](const platform::Notification&) { m_calendarSettings->eventStoreAccessChanged(); });
    // Reads the tab titles and the current page, so it has to come after the last addTab.
    setupMainTabSegments();
    fillMilestones();
    return view;
}

QWidget* ProjectPopoverController::makePublishTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("syncTab"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendarSettings->view());
    layout->addWidget(m_publishPDFSettings->view());
    layout->addStretch();
    return tab;
}

void ProjectPopoverController::setupMainTabSegments()
{
    controls::SegmentedControl* segments = m_mainTabSegments;
    if (!segments || !m_mainTabView)
        return;
    // Going back to three segments first makes a repeated call rebuild the bar instead of adding
    // to it. The count then runs 3, 4, 5, 6, and "Refs", "Vars" and "Advanced" land on 3, 4 and 5.
    segments->setSegmentCount(kFirstTabCount);
    for (int index = 0; index < kFirstTabCount; ++index)
        segments->setLabelForSegment(m_mainTabView->tabText(index), index);
    const char* appended[] = {"Refs", "Vars", "Advanced"};
    for (const char* label : appended) {
        const int index = segments->segmentCount();
        segments->setSegmentCount(index + 1);
        segments->setLabelForSegment(platform::localizedString(label), index);
    }
    segments->setSelectedSegment(m_mainTabView->currentIndex());
}

void ProjectPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments || !m_mainTabView)
        return;
    const int index = segments->selectedSegment();
    if (index >= 0 && index < m_mainTabView->count())
        m_mainTabView->setCurrentIndex(index);
}

int ProjectPopoverController::selectedTab() const
{
    return m_mainTabView ? m_mainTabView->currentIndex() : -1;
}

void ProjectPopoverController::selectTab(int index)
{
    // Called for its effect: the members used below are set by loadView and are not tested for
    // null here.
    view();
    if (index < 0 || index >= m_mainTabView->count())
        return;
    // The segment is set first, since takeMainTabSwitchFrom reads the page number back from it.
    // The direct call means the switch does not depend on whether a selection made in code emits
    // activated.
    m_mainTabSegments->setSelectedSegment(index);
    takeMainTabSwitchFrom(m_mainTabSegments);
}

void ProjectPopoverController::projectOpening()
{
    const auto opened = project();
    if (!opened)
        return;
    if (m_originalProjectImage.isNull())
        m_originalProjectImage = opened->projectImage();
    if (platform::NotificationCenter* center = opened->notificationCenter()) {
        // The old registration goes before the new one is made. If the same project opens again,
        // both centres are the same one, and removing last would take the new registration away as
        // well.
        if (const auto before = m_observedProject.lock())
            if (platform::NotificationCenter* old = before->notificationCenter())
                old->removeObserver(this, tavlocore::kTimestampManagerChanged, nullptr);
        center->addObserver(this, tavlocore::kTimestampManagerChanged, nullptr,
                            [this](const platform::Notification&) { fillMilestones(); });
        m_observedProject = opened;
    }
    fillMilestones();
    for (ProjectSettingsSection* section : sections())
        section->projectOpening();
}

void ProjectPopoverController::projectClosing()
{
    // Works from the remembered project and not from project(), so the observer comes off the
    // centre it was put on. This has to precede the reset, which forgets that project.
    if (const auto observed = m_observedProject.lock())
        if (platform::NotificationCenter* center = observed->notificationCenter())
            center->removeObserver(this, tavlocore::kTimestampManagerChanged, nullptr);
    m_observedProject.reset();
    for (ProjectSettingsSection* section : sections())
        section->projectClosing();
}

void ProjectPopoverController::refresh()
{
    view();
    refreshProject();
    refreshReferences();
    refreshCustomVariables();
    refreshAdvanced();
    refreshCalendar();
    refreshPublishPDF();
}

void ProjectPopoverController::refreshProject()
{
    refreshMargins();
    refreshImage();
    refreshOpeningChoice();
}

void ProjectPopoverController::refreshReferences()
{
    m_referenceTypesSettings->refresh();
}

void ProjectPopoverController::refreshCustomVariables()
{
    m_customVariablesSettings->refresh();
}

void ProjectPopoverController::refreshAdvanced()
{
    view();
    m_passwordSettings->refresh();
    refreshBackups();
    refreshAdvancedFiles();
}

void ProjectPopoverController::refreshCalendar()
{
    m_calendarSettings->refresh();
}

void ProjectPopoverController::refreshPublishPDF()
{
    m_publishPDFSettings->refresh();
}

// Tells whether a menu command is enabled. The image commands are decided here, then the sections
// are asked, then the base class decides undo and redo; an action that nobody claims is enabled.
bool ProjectPopoverController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    const QString action = item->action();
    // The lockfile pop-up holds choices, not menu items: all of them stay
    // enabled, whatever their tags.
    if (item->tag() == -1 || item->tag() == 999)
        return false;
    if (action == QLatin1String("journalfyProjectImage:") || action == QLatin1String("binderfyProjectImage:")) {
        const auto shown = project();
        return shown && !shown->projectImage().isNull();
    }
    if (action == QLatin1String("restoreProjectImage:"))
        return !m_originalProjectImage.isNull();
    // An empty optional means that the section does not decide this command and the next one is
    // asked. An answer of false is still an answer and ends the search.
    for (ProjectSettingsSection* section : sections())
        if (const std::optional<bool> answer = section->validateMenuItem(item))
            return *answer;
    if (action == QLatin1String("undo:") || action == QLatin1String("redo:"))
        return InspectorPopoverController::validateMenuItem(item);
    return true;
}

} // namespace inspector
