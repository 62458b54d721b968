/*
 * Gives the popovers for titled collections their shared title check box, style button and the two
 * actions behind them. A derived popover first makes the controls, then brings them up to date on
 * refresh with showTitleVisibility() and refreshStyleCopyToAllButton(). The actions fetch the
 * inspected collections or items anew and change them within one undo step.
 */
#include "inspector/collections/TitledCollectionPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UndoStep.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"

#include <QAbstractButton>

namespace inspector {

CollectionFigureList TitledCollectionPopoverController::collections() const
{
    return collectionsOfPopover(this);
}

tavlocore::TXFigureList TitledCollectionPopoverController::items() const
{
    return collectionItemsOfPopover(this);
}

// A null sender, or one that is no button, counts as off.
bool TitledCollectionPopoverController::isOn(QObject* sender)
{
    auto* button = qobject_cast<QAbstractButton*>(sender);
    return button && button->isChecked();
}

QCheckBox* TitledCollectionPopoverController::makeTitleVisibilityCheckbox(QWidget* parent)
{
    m_titleVisibilityCheckbox = new QCheckBox(platform::localizedString("Show Title"), parent);
    m_titleVisibilityCheckbox->setObjectName(QStringLiteral("titleVisibilityCheckbox"));
    // The action is given as text: the method's name followed by a colon. It has to change
    // together with the Q_INVOKABLE declaration.
    figurepopover::connectAction(m_titleVisibilityCheckbox, this, "takeTitleVisibilityFrom:");
    return m_titleVisibilityCheckbox;
}

QPushButton* TitledCollectionPopoverController::makeStyleCopyToAllButton(QWidget* parent)
{
    m_styleCopyToAllButton = new QPushButton(platform::localizedString("Copy Style to All"), parent);
    m_styleCopyToAllButton->setObjectName(QStringLiteral("styleCopyToAllButton"));
    figurepopover::connectAction(m_styleCopyToAllButton, this, "copyFigureStyleToAll:");
    return m_styleCopyToAllButton;
}

// Needs makeTitleVisibilityCheckbox() to have run, as the pointer is used unchecked.
void TitledCollectionPopoverController::showTitleVisibility(bool enabled, bool visible)
{
    m_titleVisibilityCheckbox->setEnabled(enabled);
    figurepopover::setCheckState(m_titleVisibilityCheckbox, false, visible);
}

// Starts from disabled, so an empty selection, two or more items, a null entry or an item outside
// a collection all leave the button off.
void TitledCollectionPopoverController::refreshStyleCopyToAllButton()
{
    const tavlocore::TXFigureList selected = items();
    bool enabled = false;
    if (selected.size() == 1 && selected.front()) {
        const auto owner = selected.front()->containingCollection();
        enabled = owner && owner->rootFigure() != selected.front();
    }
    m_styleCopyToAllButton->setEnabled(enabled);
}

void TitledCollectionPopoverController::takeTitleVisibilityFrom(QObject* sender)
{
    const CollectionFigureList inspected = collections();
    if (inspected.empty())
        return;
    const bool visible = isOn(sender);
    // Lives to the end of the method, so changes to three collections are undone together.
    // Collections that are null or have no layout are passed over.
    const platform::UndoStep step(undoManager(), "Title Visibilty");
    for (const auto& collection : inspected)
        if (tavlocore::TXCollectionLayout* layout = collection ? collection->layout() : nullptr)
            layout->setTitleVisible(visible);
}

void TitledCollectionPopoverController::copyFigureStyleToAll(QObject*)
{
    const tavlocore::TXFigureList selected = items();
    if (selected.empty() || !selected.front())
        return;
    // Refers into the local list above, which has to outlive it. Only the first item counts as the
    // source, whatever else is selected.
    const std::shared_ptr<tavlocore::TXBaseFigure>& item = selected.front();
    const std::shared_ptr<tavlocore::TXCollectionFigure> collection = item->containingCollection();
    if (!collection)
        return;
    const platform::UndoStep step(undoManager(), "Style Change");
    collection->applyStyleOfFigureToFigures(item, collection->siblingsOfFigure(item));
}

} // namespace inspector
