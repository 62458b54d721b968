/*
 * Puts an "Idea Space" button in the inspector bar and manages the popover controller behind it,
 * which can exist in three places: the bar's popover, the shelf and a detached window. One
 * controller name serves all three, while the bar and the shelf keep their copies under variable
 * names of their own. A refresh filters the selection through isInspectable and then refreshes the
 * popover and the shelf; project opening and closing are passed on to the copies in all three
 * places.
 */
#include "inspector/IdeaSpaceBackgroundInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/IdeaSpaceBackgroundPopoverController.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"

#include "platform/Localization.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QPushButton>
#include <QWidget>

namespace inspector {

namespace {

// Used both to register the class at the end and to ask for its controllers, so the two uses must
// stay the same string.
const QString kBackgroundPopoverControllerName = QStringLiteral("IdeaSpaceBackgroundPopoverController");
// The bar and the shelf need different variables; sharing one would make them share a controller.
const QString kBackgroundPopoverControllerVariable = QStringLiteral("backgroundPopoverController");
const QString kBackgroundShelfPopoverControllerVariable = QStringLiteral("backgroundShelfPopoverController");
const QString kBackgroundShelfViewVariable = QStringLiteral("backgroundShelfView");

bool isPersonalStencilsPath(const QString& location)
{
    if (location.isEmpty())
        return false;
    // Both tests must hold: the path is a stencils path, and the repository containing it is a
    // personal one.
    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    return repositories.isStencilsPath(location)
        && repositories.isPersonalRepository(repositories.repositoryPathContainingFile(location));
}

} // namespace

IdeaSpaceBackgroundInspectorController::IdeaSpaceBackgroundInspectorController()
    : InspectorModuleController(QStringLiteral("IdeaSpaceBackgroundInspectorController"))
{
}

QString IdeaSpaceBackgroundInspectorController::title() const
{
    return platform::localizedString("Idea Space");
}

QWidget* IdeaSpaceBackgroundInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("IdeaSpaceBackgroundInspector"));
    view->resize(90, 27);
    m_backgroundButton = new QPushButton(platform::localizedString("Idea Space"), view);
    m_backgroundButton->setObjectName(QStringLiteral("backgroundButton"));
    m_backgroundButton->setGeometry(0, 2, 90, 22);
    m_backgroundButton->setFocusPolicy(Qt::TabFocus);
    // With this as the context object, the connection ends when the controller is destroyed.
    connect(m_backgroundButton, &QPushButton::clicked, this, [this] { showBackgroundPopover(m_backgroundButton); });
    return view;
}

IdeaSpaceBackgroundPopoverController* IdeaSpaceBackgroundInspectorController::backgroundPopoverController() const
{
    // The cast gives null when the variable holds no controller or one of another class, so
    // callers have to check.
    return qobject_cast<IdeaSpaceBackgroundPopoverController*>(
        popoverControllerForVariable(kBackgroundPopoverControllerVariable));
}

IdeaSpaceBackgroundPopoverController* IdeaSpaceBackgroundInspectorController::backgroundShelfPopoverController() const
{
    return qobject_cast<IdeaSpaceBackgroundPopoverController*>(
        popoverControllerForVariable(kBackgroundShelfPopoverControllerVariable));
}

IdeaSpaceBackgroundPopoverController* IdeaSpaceBackgroundInspectorController::detachedBackgroundPopoverController()
{
    return qobject_cast<IdeaSpaceBackgroundPopoverController*>(
        detachedControllerForControllerName(kBackgroundPopoverControllerName));
}

QWidget* IdeaSpaceBackgroundInspectorController::shelfView()
{
    // Passing the shelf's own controller and view variables keeps this copy apart from the one the
    // bar's button shows.
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        kBackgroundPopoverControllerName, kBackgroundShelfPopoverControllerVariable, kBackgroundShelfViewVariable);
}

QList<InspectorPopoverController*> IdeaSpaceBackgroundInspectorController::existingPopoverControllers()
{
    QList<InspectorPopoverController*> controllers;
    // The bar's and the detached copies are included only if they already exist; asking for them
    // here makes neither.
    if (InspectorPopoverController* bar = backgroundPopoverController())
        controllers << bar;
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kBackgroundPopoverControllerName))
        controllers << detached;
    // The shelf's copy is made now when it is missing.
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            kBackgroundPopoverControllerName, kBackgroundShelfPopoverControllerVariable))
        controllers << shelf;
    return controllers;
}

void IdeaSpaceBackgroundInspectorController::projectOpening()
{
    // Because the list makes a missing shelf copy, that copy hears of the opening even if the
    // shelf has not been shown yet.
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectOpening();
}

void IdeaSpaceBackgroundInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : existingPopoverControllers())
        controller->projectClosing();
}

bool IdeaSpaceBackgroundInspectorController::isInspectable(const QVariant& object) const
{
    // An open project in the personal stencils rules out every object, whatever is selected.
    const auto openProject = project();
    if (openProject && isPersonalStencilsPath(openProject->location()))
        return false;
    const auto library = assetLibrary();
    // An asset placed directly under the library's master stencils asset is refused. An object
    // that resolves to no asset passes, and without a library the parent test is left out.
    if (const auto asset = assetOfInspectedObject(object, library.get()))
        if (library && library->organizerParentUUID(asset->uuid()) == tavlocore::kTXAssetLibraryMasterStencilsAssetUUID)
            return false;
    return true;
}

void IdeaSpaceBackgroundInspectorController::refresh()
{
    view();
    QVariantList ideaSpaces;
    // Without an inspector controller the selection counts as empty.
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    for (const QVariant& object : selected)
        if (isInspectable(object))
            ideaSpaces.append(object);
    // Set even when nothing passed, so that no object of an earlier selection remains, and before
    // the two refreshes, so that they run with the new list in place. Of three selected objects
    // with one refused, two arrive here.
    setFilteredObjects(ideaSpaces);
    refreshPopoverWithControllerNamePopoverController(kBackgroundPopoverControllerName, backgroundPopoverController());
    refreshInspectorShelfWithPopoverController(backgroundShelfPopoverController());
}

void IdeaSpaceBackgroundInspectorController::showBackgroundPopover(QObject*)
{
    // The sender is ignored; the popover always belongs to the bar's button.
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kBackgroundPopoverControllerName,
                                                                     m_backgroundButton,
                                                                     kBackgroundPopoverControllerVariable);
}

void IdeaSpaceBackgroundInspectorController::selectSameTabInDetachedWindowAsInPopover(QWidget*,
                                                                                     controls::Popover* shown)
{
    // The popover carries its controller as a dynamic property; a missing property or another
    // class gives null, and no tab is then carried over.
    auto* from = shown ? qobject_cast<IdeaSpaceBackgroundPopoverController*>(
                             shown->property("inspectorPopoverController").value<QObject*>())
                       : nullptr;
    IdeaSpaceBackgroundPopoverController* to = detachedBackgroundPopoverController();
    // The popover's controller may itself be the detached one, in which case there is nothing to
    // copy.
    if (from && to && from != to)
        to->selectMainTabSegment(from->selectedMainTabSegment());
}

void registerIdeaSpaceBackgroundInspectorClasses()
{
    // The name must equal the one the constructor passes to its base class.
    registerInspectorModuleClass(QStringLiteral("IdeaSpaceBackgroundInspectorController"),
                                 [] { return new IdeaSpaceBackgroundInspectorController; });
    // The factory makes a new controller at each call, which lets the bar, the shelf and the
    // detached window have separate ones.
    registerInspectorPopoverControllerClass(kBackgroundPopoverControllerName,
                                            [] { return new IdeaSpaceBackgroundPopoverController; });
}

} // namespace inspector
