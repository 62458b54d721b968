/*
 * Fills a pop-up with the saved styles of one group and applies a chosen style to the inspected
 * objects. The fill fixes the item layout that the title function relies on when it selects a
 * style. Applying looks the style up first and only then changes the matching objects inside one
 * undo step.
 */
#include "inspector/StyleSupport.h"

#include "canvas/commands/NamedUndoStep.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/styles/TXStyleListing.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace inspector {

using namespace tavlocore;

// The type is compared exactly, so a variant that wraps a shared pointer to a derived class gives
// null. The result is a borrowed pointer; the object must be kept alive by its other owners.
TXStyleable* styleableOfInspectedObject(const QVariant& object)
{
    if (object.metaType() == QMetaType::fromType<std::shared_ptr<TXBaseFigure>>())
        return object.value<std::shared_ptr<TXBaseFigure>>().get();
    if (object.metaType() == QMetaType::fromType<std::shared_ptr<TXBaseDrawing>>())
        return object.value<std::shared_ptr<TXBaseDrawing>>().get();
    return nullptr;
}

void setTitleOfStylesPopUpSelectingStyle(QComboBox* popUp, const QString& title, const QString& uuid)
{
    if (!popUp)
        return;
    const QSignalBlocker quiet(popUp);
    if (popUp->count() == 0)
        popUp->addItem(title);
    else
        popUp->setItemText(0, title);
    // Items 0 and 1 are the title and the separator, so styles start at index 2. An unlisted UUID
    // gives -1, and anything below 2 falls back to the title.
    const int listed = uuid.isEmpty() ? -1 : popUp->findData(uuid);
    popUp->setCurrentIndex(listed >= 2 ? listed : 0);
}

void fillPopUpButtonWithStylesInGroupIncludeMastersInProject(QComboBox* popUp, const QString& group,
                                                              const TXProject* project)
{
    if (!popUp)
        return;
    const QSignalBlocker quiet(popUp);
    // Read before clear() drops it.
    const QString title = popUp->count() > 0 ? popUp->itemText(0) : QString();
    popUp->clear();
    popUp->addItem(title);
    popUp->insertSeparator(1);
    for (const TXListedStyle& style : listedStylesInGroupIncludeMastersInProject(group, project))
        popUp->addItem(style.name, style.uuid);
    popUp->setCurrentIndex(0);
}

bool applyStyleWithUUIDInGroupToObjects(const QString& uuid, const QString& group, const QVariantList& objects,
                                        platform::UndoManager* undo, const TXProject* project)
{
    if (uuid.isEmpty() || group.isEmpty())
        return false;
    const std::optional<QVariantMap> style =
        TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(uuid, group, project);
    if (!style)
        return false;
    canvas::asOneStep(undo, "Change Style", [&] {
        for (const QVariant& object : objects) {
            TXStyleable* styleable = styleableOfInspectedObject(object);
            // A style of another group would give the object a foreign look.
            if (styleable && styleable->keyForStyleGroup() == group)
                styleable->setAttributesWithStyleStyleUUID(*style, uuid);
        }
    });
    // True means the style was found, even when no object belonged to the group.
    return true;
}

} // namespace inspector
