/*
 * Builds the library page of the shelf, a row of segments above an area that holds one module's
 * view at a time, and passes project and activation events on to the modules. The constructor
 * makes the modules, makeView builds the empty widgets, and viewDidLoad fills the segments once
 * those widgets exist. A click, a restored choice and a call by name all go through
 * selectLibraryModuleWithUniqueName, which swaps the views, moves the activation and stores the
 * name. A segment index is turned into a module through m_visibleModuleUniqueNames, so that list
 * and the segments have to be rebuilt together and in the same order.
 */
#include "shelves/libraries/LibraryShelfController.h"

#include "controls/SegmentedControl.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/ProjectToolbarImages.h"
#include "shelves/libraries/LibraryModuleController.h"
#include "shelves/libraries/SleuthLibraryController.h"

#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace shelves {

namespace {

const QString kLibraryLastViewedKey = QStringLiteral("Library Last Viewed");

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

QStringList LibraryShelfController::defaultLibraryModuleNames()
{
    return {QStringLiteral("Project"), QStringLiteral("Local"), QStringLiteral("Stencil"), QStringLiteral("Sleuth")};
}

// The name "Local" asks for "LocalLibraryController". A name that yields no controller is skipped,
// so the list can be shorter than the names passed in, but it keeps their order.
LibraryShelfController::LibraryShelfController(project::ShelfController* shelfController,
                                               const QStringList& libraryModuleNames)
    : project::LibraryShelfController(shelfController)
{
    // Made before the view loads; their own views wait until they are shown.
    for (const QString& name : libraryModuleNames)
        if (LibraryModuleController* module = LibraryModuleController::controllerWithLibraryShelfController(
                name + QStringLiteral("LibraryController"), this))
            m_libraryModuleControllers.append(module);
}

LibraryShelfController::~LibraryShelfController() = default;

QString LibraryShelfController::title() const
{
    return platform::localizedString("Library");
}

QIcon LibraryShelfController::rawIcon() const
{
    return project::toolbarImageNamed(project::kLibraryShelfName);
}

// Reaches the hidden modules as well as the current one, as does projectClosing.
void LibraryShelfController::projectOpening()
{
    for (LibraryModuleController* module : std::as_const(m_libraryModuleControllers))
        module->projectOpening();
}

void LibraryShelfController::projectClosing()
{
    for (LibraryModuleController* module : std::as_const(m_libraryModuleControllers))
        module->projectClosing();
}

// Before a module has been selected there is no current one, and nothing is activated or stored.
// An empty name is not written, so the one stored earlier stays.
void LibraryShelfController::activate()
{
    LibraryModuleController* current = m_currentLibraryModuleController;
    if (!current)
        return;
    current->activate();
    if (const QString name = current->uniqueName(); !name.isEmpty())
        defaults().setObjectForKey(name, kLibraryLastViewedKey);
}

void LibraryShelfController::deactivate()
{
    if (LibraryModuleController* current = m_currentLibraryModuleController)
        current->deactivate();
}

void LibraryShelfController::refreshTitle()
{
    if (project::ShelfController* host = shelfController())
        host->refreshTitle();
}

// The first match in module order wins, so a second module with the same unique name could not be
// reached from here.
LibraryModuleController* LibraryShelfController::controllerWithName(const QString& name) const
{
    for (LibraryModuleController* module : m_libraryModuleControllers)
        if (module->uniqueName() == name)
            return module;
    return nullptr;
}

QString LibraryShelfController::selectedLibraryModuleUniqueName() const
{
    return m_currentLibraryModuleController ? m_currentLibraryModuleController->uniqueName() : QString();
}

void LibraryShelfController::selectLibraryModuleWithUniqueName(const QString& name)
{
    if (name.isEmpty())
        return;
    LibraryModuleController* module = controllerWithName(name);
    // Asking for the current module stops here, which keeps its view in place and avoids a second
    // activation.
    if (!module || module == m_currentLibraryModuleController || !module->isVisible())
        return;
    // The old view leaves the area's layout before the new one enters, so the area holds a single
    // module view. Without a parent the old view is not deleted along with the area and can be
    // shown again later.
    if (LibraryModuleController* current = m_currentLibraryModuleController) {
        if (QWidget* shown = current->view()) {
            shown->hide();
            if (m_libraryModuleArea)
                m_libraryModuleArea->layout()->removeWidget(shown);
            shown->setParent(nullptr);
        }
        current->deactivate();
    }
    // Set before the title refresh and the activation below, so that whatever they call already
    // sees the new module as the selected one.
    m_currentLibraryModuleController = module;
    if (QWidget* moduleView = module->view(); moduleView && m_libraryModuleArea) {
        // Changing the parent leaves a widget hidden, which is why show() has to follow.
        moduleView->setParent(m_libraryModuleArea);
        m_libraryModuleArea->layout()->addWidget(moduleView);
        moduleView->show();
    }
    refreshTitle();
    module->activate();
    // Moves the segment along when the selection came by name and not from a click. If this should
    // lead back here, the check for the current module ends it.
    selectSegmentWithUniqueName(name);
    defaults().setObjectForKey(name, kLibraryLastViewedKey);
}

// A sender that is no segmented control counts as segment -1 and selects nothing, as does an index
// past the end of the name list.
void LibraryShelfController::takeLibrarySelectionFrom(QObject* sender)
{
    auto* control = qobject_cast<controls::SegmentedControl*>(sender);
    const int segment = control ? control->selectedSegment() : -1;
    if (segment >= 0 && segment < m_visibleModuleUniqueNames.size())
        selectLibraryModuleWithUniqueName(m_visibleModuleUniqueNames.at(segment));
}

// Moves only the marked segment; the module is switched by takeLibrarySelectionFrom or
// selectLibraryModuleWithUniqueName.
bool LibraryShelfController::selectSegmentWithUniqueName(const QString& name)
{
    const qsizetype segment = m_visibleModuleUniqueNames.indexOf(name);
    if (segment < 0 || !m_librarySegments)
        return false;
    m_librarySegments->setSelectedSegment(int(segment));
    return true;
}

void LibraryShelfController::setupToolbarSegments()
{
    controls::SegmentedControl* control = m_librarySegments;
    if (!control)
        return;
    // Names and segments are emptied together, since an old name left at an index would make a
    // click select the wrong module.
    m_visibleModuleUniqueNames.clear();
    control->setSegmentCount(0);
    for (LibraryModuleController* module : std::as_const(m_libraryModuleControllers)) {
        // Hidden modules take up no index: if the second of four is hidden, segment 1 stands for
        // the third module and the name list has three entries.
        if (!module->isVisible())
            continue;
        // The count before growing is the index of the new segment: with 2 segments present the
        // count becomes 3 and the label goes to index 2.
        const int segment = control->segmentCount();
        control->setSegmentCount(segment + 1);
        control->setLabelForSegment(module->title(), segment);
        m_visibleModuleUniqueNames.append(module->uniqueName());
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Four segments still get 12 points; from the fifth on the labels shrink to 11.
    font.setPointSizeF(control->segmentCount() < 5 ? 12.0 : 11.0);
    control->setFont(font);
    // Falls back to the first segment when no name is stored or the stored module has no segment
    // now.
    if (!selectSegmentWithUniqueName(defaults().stringForKeyWithDefault(kLibraryLastViewedKey, QString())))
        control->setSelectedSegment(0);
    // Carries the chosen segment over to the module area. With no visible module the name list is
    // empty, so nothing is selected.
    takeLibrarySelectionFrom(control);
}

// Hands the phrase over without switching to that module. If there is no module of that name and
// type, the phrase goes nowhere and sleuthPhrase answers with an empty string.
void LibraryShelfController::beginSleuthSearchWithPhrase(const QString& phrase)
{
    if (auto* sleuth = qobject_cast<SleuthLibraryController*>(controllerWithName(project::kSleuthLibraryName)))
        sleuth->beginSearchWithPhrase(phrase);
}

QString LibraryShelfController::sleuthPhrase() const
{
    auto* sleuth = qobject_cast<SleuthLibraryController*>(controllerWithName(project::kSleuthLibraryName));
    return sleuth ? sleuth->phrase() : QString();
}

// Only builds the widgets, all of them children of the returned view. The members are QPointers,
// so they turn null when that view is deleted, and the methods above test for it.
QWidget* LibraryShelfController::makeView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_librarySegments = new controls::SegmentedControl(view);
    m_librarySegments->setObjectName(QStringLiteral("librarySegments"));
    m_librarySegments->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectOne);
    m_librarySegments->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_librarySegments, &controls::SegmentedControl::activated, this,
            [this] { takeLibrarySelectionFrom(m_librarySegments); });
    layout->addWidget(m_librarySegments);

    m_librarySegmentsLine = new QFrame(view);
    m_librarySegmentsLine->setObjectName(QStringLiteral("librarySegmentsLine"));
    m_librarySegmentsLine->setFrameShape(QFrame::HLine);
    m_librarySegmentsLine->setFrameShadow(QFrame::Sunken);
    m_librarySegmentsLine->setFixedHeight(2);
    layout->addWidget(m_librarySegmentsLine);

    // The shown module fills what is left under the line.
    m_libraryModuleArea = new QWidget(view);
    m_libraryModuleArea->setObjectName(QStringLiteral("libraryModuleArea"));
    auto* area = new QVBoxLayout(m_libraryModuleArea);
    area->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives spare height to the module area, while the segments and the line keep
    // their own.
    layout->addWidget(m_libraryModuleArea, 1);
    return view;
}

void LibraryShelfController::viewDidLoad()
{
    setupToolbarSegments();
}

} // namespace shelves
