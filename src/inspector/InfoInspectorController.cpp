/*
 * Narrows the bar's selection to the objects that have an asset and, at each refresh, makes that
 * list the filter the info popover works on. A factory registered here under the class name
 * creates the popover; the one attached to the bar is then found by a variable name, a detached
 * one by the class name. Project opening and closing are passed on to both.
 */
#include "inspector/InfoInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InfoPopoverController.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"

#include "platform/Localization.h"
#include "tavlocore/library/TXAssetLibrary.h"

namespace inspector {

namespace {

const QString kInfoPopoverControllerName = QStringLiteral("InfoPopoverController");
// Names the slot that holds the attached popover, as opposed to the class name above that selects
// the factory. Opening and looking up must use the same one.
const QString kInfoPopoverControllerVariable = QStringLiteral("infoPopoverController");

} // namespace

InfoInspectorController::InfoInspectorController()
    : InspectorModuleController(QStringLiteral("InfoInspectorController"))
{
}

QString InfoInspectorController::title() const
{
    return platform::localizedString("Info");
}

QWidget* InfoInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("InfoInspector"));
    view->resize(60, 27);
    m_infoButton = new QPushButton(platform::localizedString("Info"), view);
    m_infoButton->setObjectName(QStringLiteral("infoButton"));
    m_infoButton->setGeometry(0, 2, 50, 22);
    // A click leaves the keys where they were (the canvas, for Undo).
    m_infoButton->setFocusPolicy(Qt::TabFocus);
    connect(m_infoButton, &QPushButton::clicked, this, [this] { showInfoPopover(m_infoButton); });
    return view;
}

// Null while no popover is held under the variable, so callers have to test the result.
InfoPopoverController* InfoInspectorController::infoPopoverController() const
{
    return qobject_cast<InfoPopoverController*>(popoverControllerForVariable(kInfoPopoverControllerVariable));
}

// The attached and the detached popover are separate objects, and either may be missing, so each
// is looked up and told by itself.
void InfoInspectorController::projectOpening()
{
    if (InfoPopoverController* popover = infoPopoverController())
        popover->projectOpening();
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kInfoPopoverControllerName))
        detached->projectOpening();
}

void InfoInspectorController::projectClosing()
{
    if (InfoPopoverController* popover = infoPopoverController())
        popover->projectClosing();
    if (InspectorPopoverController* detached = detachedControllerForControllerName(kInfoPopoverControllerName))
        detached->projectClosing();
}

void InfoInspectorController::refresh()
{
    view();
    QVariantList withAssets;
    const auto library = assetLibrary();
    // Without a bar the list stays empty and is still set below, which clears the objects of an
    // earlier selection.
    if (InspectorController* bar = inspectorController())
        for (const QVariant& object : bar->selectedObjects())
            if (assetOfInspectedObject(object, library.get()))
                withAssets.append(object);
    setFilteredObjects(withAssets);
    refreshPopoverWithControllerNamePopoverController(kInfoPopoverControllerName, infoPopoverController());
}

// The sender is ignored, as the popover is always placed at the module's own button.
void InfoInspectorController::showInfoPopover(QObject*)
{
    showPopoverWithControllerNameForViewForPopoverControllerVariable(kInfoPopoverControllerName, m_infoButton,
                                                                     kInfoPopoverControllerVariable);
}

// Must run before the bar asks for either class by name, since the names are resolved through
// these registrations.
void registerInfoInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("InfoInspectorController"), [] { return new InfoInspectorController; });
    registerInspectorPopoverControllerClass(kInfoPopoverControllerName, [] { return new InfoPopoverController; });
}

} // namespace inspector
