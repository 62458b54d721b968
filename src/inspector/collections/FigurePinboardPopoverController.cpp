/*
 * Shows and edits title visibility and automatic resizing for the selected pinboards, and offers a
 * button that copies a style to all. loadView builds the controls, refresh combines the values of
 * all pinboards into the state shown, and takeAutoResizesFrom writes a changed check box back to
 * each of them. The title and style controls are made and updated through helpers that are not
 * defined here, so this class handles only the resizing box itself.
 */
#include "inspector/collections/FigurePinboardPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXPinboardLayout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

namespace {

// Gives null for a null collection or one with another kind of layout; callers skip those. The
// layout is not owned by the caller.
tavlocore::TXPinboardLayout* pinboardLayoutOf(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
{
    return collection ? dynamic_cast<tavlocore::TXPinboardLayout*>(collection->layout()) : nullptr;
}

} // namespace

FigurePinboardPopoverController::FigurePinboardPopoverController()
    : TitledCollectionPopoverController(QStringLiteral("FigurePinboardPopoverController"))
{
}

FigurePinboardPopoverController::~FigurePinboardPopoverController() = default;

QWidget* FigurePinboardPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigurePinboardPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    layout->addWidget(makeTitleVisibilityCheckbox(view), 0, Qt::AlignLeft);
    m_autoResizesCheckbox = new QCheckBox(platform::localizedString("Resize to Fit Items"), view);
    m_autoResizesCheckbox->setObjectName(QStringLiteral("autoResizesCheckbox"));
    // The slot is found by this text, so it has to follow any renaming of the method.
    figurepopover::connectAction(m_autoResizesCheckbox, this, "takeAutoResizesFrom:");
    layout->addWidget(m_autoResizesCheckbox, 0, Qt::AlignLeft);
    layout->addWidget(makeStyleCopyToAllButton(view), 0, Qt::AlignLeft);
    layout->addStretch(1);
    return view;
}

void FigurePinboardPopoverController::refresh()
{
    // Called for its effect, not its result: the check box used below is made in loadView, so the
    // view must exist first.
    view();
    const CollectionFigureList pinboards = collections();

    project::InfoFieldCombiner<bool> titleVisible;
    project::InfoFieldCombiner<bool> autoResizes;
    for (const auto& pinboard : pinboards) {
        const tavlocore::TXPinboardLayout* layout = pinboardLayoutOf(pinboard);
        if (!layout)
            continue;
        titleVisible.offer(layout->isTitleVisible());
        autoResizes.offer(layout->autoResizes());
        // Once both values are mixed, further pinboards cannot change the outcome. With one
        // pinboard on and the next off for both settings, the loop ends after the second.
        if (titleVisible.isMixed() && autoResizes.isMixed())
            break;
    }

    const bool somePinboard = !pinboards.empty();
    m_autoResizesCheckbox->setEnabled(somePinboard);
    refreshStyleCopyToAllButton();
    showTitleVisibility(somePinboard, titleVisible.shown(false, false));
    figurepopover::setCheckState(m_autoResizesCheckbox, false, autoResizes.shown(false, false));
}

void FigurePinboardPopoverController::takeAutoResizesFrom(QObject* sender)
{
    const CollectionFigureList pinboards = collections();
    if (pinboards.empty())
        return;
    const bool autoResizes = isOn(sender);
    // Lives until the end of the method, so the changes to all pinboards fall within one step. It
    // is opened after the empty check, so an empty selection adds no step.
    const platform::UndoStep step(undoManager(), "Auto Resizes");
    for (const auto& pinboard : pinboards)
        if (tavlocore::TXPinboardLayout* layout = pinboardLayoutOf(pinboard))
            layout->setAutoResizes(autoResizes);
}

} // namespace inspector
