/*
 * Passes the organizer's selection to the popover that edits its tags and labels. A refresh
 * filters the selected assets, stores them as the module's filtered objects and only then
 * refreshes the bar popover and the shelf, which read them back through filteredAssets(). The
 * popover controllers are found by variable name or controller name, so the string constants tie
 * together creation, lookup and registration. Project opening and closing are passed on to the
 * bar, detached and shelf instances alike.
 */
#include "inspector/meta/OrganizerItemMetaInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InspectorModuleClasses.h"
#include "inspector/meta/OrganizerItemMetaPopoverController.h"

#include "organizer/OrganizerController.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QWidget>

namespace inspector {

namespace {

// The controller name is both the key the popover class is registered under and the one used to
// ask for it. The bar and shelf instances share it and are told apart by their variable names, so
// a lookup must use the same constant as the call that made the instance.
const QString kMetaPopoverControllerName = QStringLiteral("OrganizerItemMetaPopoverController");
const QString kMetaPopoverControllerVariable = QStringLiteral("metaPopoverController");
const QString kMetaShelfPopoverControllerVariable = QStringLiteral("metaShelfPopoverController");
const QString kMetaShelfViewVariable = QStringLiteral("metaShelfView");

} // namespace

OrganizerItemMetaInspectorController::OrganizerItemMetaInspectorController()
    : InspectorModuleController(QStringLiteral("OrganizerItemMetaInspectorController"))
{
}

QString OrganizerItemMetaInspectorController::title() const
{
    return platform::localizedString("Meta");
}

QWidget* OrganizerItemMetaInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("OrganizerItemMetaInspector"));
    view->resize(60, 27);
    // The view owns the button as its parent; the member is a QPointer and turns null when the
    // view is deleted.
    m_metaButton = new QPushButton(platform::localizedString("Meta"), view);
    m_metaButton->setObjectName(QStringLiteral("metaButton"));
    m_metaButton->setGeometry(0, 2, 60, 22);
    m_metaButton->setFocusPolicy(Qt::TabFocus);
    // With this as context, the connection ends when the module is destroyed, so the lambda can't
    // run on a dead object.
    connect(m_metaButton, &QPushButton::clicked, this, [this] { showMetaPopover(m_metaButton); });
    return view;
}

tavlocore::TXAssetList OrganizerItemMetaInspectorController::filteredAssets() const
{
    tavlocore::TXAssetList assets;
    // A variant that holds something else converts to a null pointer and is skipped, as is a null
    // asset. The list can therefore be shorter than filteredObjects(), but callers may dereference
    // its entries.
    for (const QVariant& object : filteredObjects())
        if (auto asset = object.value<tavlocore::TXAssetPointer>())
            assets.append(std::move(asset));
    return assets;
}

OrganizerItemMetaPopoverController* OrganizerItemMetaInspectorController::metaPopoverController() const
{
    // The cast gives null when there is no such controller yet or it is of another class, so
    // callers have to check the result.
    return qobject_cast<OrganizerItemMetaPopoverController*>(
        popoverControllerForVariable(kMetaPopoverControllerVariable));
}

OrganizerItemMetaPopoverController* OrganizerItemMetaInspectorController::metaShelfPopoverController() const
{
    return qobject_cast<OrganizerItemMetaPopoverController*>(
        popoverControllerForVariable(kMetaShelfPopoverControllerVariable));
}

OrganizerItemMetaPopoverController* OrganizerItemMetaInspectorController::detachedMetaPopoverController()
{
    return qobject_cast<OrganizerItemMetaPopoverController*>(
        detachedControllerForControllerName(kMetaPopoverControllerName));
}

QWidget* OrganizerItemMetaInspectorController::shelfView()
{
    return shelfViewWithControllerNameForPopoverControllerVariableResultingViewVariable(
        kMetaPopoverControllerName, kMetaShelfPopoverControllerVariable, kMetaShelfViewVariable);
}

QList<InspectorPopoverController*> OrganizerItemMetaInspectorController::forwardedPopoverControllers()
{
    // Only non-null controllers enter the list, which lets the project calls below use the entries
    // without a check.
    QList<InspectorPopoverController*> controllers;
    if (InspectorPopoverController* bar = metaPopoverController())
        controllers << bar;
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kMetaPopoverControllerName))
        controllers << detached;
    if (InspectorPopoverController* shelf = shelfViewControllerWithControllerNameForPopoverControllerVariable(
            kMetaPopoverControllerName, kMetaShelfPopoverControllerVariable))
        controllers << shelf;
    return controllers;
}

void OrganizerItemMetaInspectorController::projectOpening()
{
    // Asking for the list also makes the detached and shelf controllers when missing, so they get
    // this call even if they were never displayed.
    for (InspectorPopoverController* controller : forwardedPopoverControllers())
        controller->projectOpening();
}

void OrganizerItemMetaInspectorController::projectClosing()
{
    for (InspectorPopoverController* controller : forwardedPopoverControllers())
        controller->projectClosing();
}

bool OrganizerItemMetaInspectorController::isExcludedFromInspection(const tavlocore::TXAsset& asset,
                                                                    const QString& projectLocation)
{
    // An asset without a library skips the two section tests, but the two path tests still apply:
    // in the personal stencils project it is excluded by the last return.
    const auto library = asset.library();
    const tavlocore::TXRepositoryManager& repositories = project::ProjectDocumentServices::repositories();
    if (library && library->isRootMasterIdeaspaceParentOfAssetWithUUID(asset.uuid()))
        return true;
    if (repositories.isPersonalIdeaSpaceTemplatesPath(projectLocation))
        return true;
    if (library && library->isRootMasterStencilParentOfAssetWithUUID(asset.uuid()))
        return true;
    return repositories.isPersonalStencilsPath(projectLocation);
}

void OrganizerItemMetaInspectorController::refresh()
{
    view();
    QVariantList kept;
    project::ProjectController* window = projectController();
    // Without a window or organizer the kept list stays empty, and the steps below still run with
    // it.
    organizer::OrganizerController* organizer = window ? window->organizer() : nullptr;
    const auto shown = project();
    const QString location = shown ? shown->location() : QString();
    // The selection's order is kept. With three items selected, one of them the section that holds
    // the master stencils, the other two go on in the order they had.
    if (organizer)
        for (const tavlocore::TXAssetPointer& asset : organizer->selectedOrganizerAssets())
            if (asset && !isExcludedFromInspection(*asset, location))
                kept.append(QVariant::fromValue(asset));
    // This has to come before the refreshes below: the popovers don't get the list handed over but
    // read it back from the module.
    setFilteredObjects(kept);
    // Also with nothing left: the popover then disables its controls.
    refreshPopoverWithControllerNamePopoverController(kMetaPopoverControllerName, metaPopoverController());
    refreshInspectorShelfWithPopoverController(metaShelfPopoverController());
}

void OrganizerItemMetaInspectorController::showMetaPopover(QObject*)
{
    // The popover is anchored to the button whatever the sender is, so the argument may be
    // anything, null included.
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kMetaPopoverControllerName, m_metaButton,
                                                                     kMetaPopoverControllerVariable);
}

// Has to run before the module or its popover is asked for by name; each factory returns a new
// object on every call.
void registerOrganizerItemMetaInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("OrganizerItemMetaInspectorController"),
                                 [] { return new OrganizerItemMetaInspectorController; });
    registerInspectorPopoverControllerClass(kMetaPopoverControllerName,
                                            [] { return new OrganizerItemMetaPopoverController; });
}

} // namespace inspector
