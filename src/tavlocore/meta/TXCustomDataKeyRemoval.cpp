/*
 * Strips the values of deleted custom data keys from the project's figures, then deletes the keys
 * themselves. Drawings are searched one UUID at a time, and those that lost a value are gathered
 * and handed over for undo in one go.
 */
#include "tavlocore/meta/TXCustomDataKeyRemoval.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleReach.h"

#include "platform/UndoStep.h"

#include <QSet>

#include <vector>

namespace tavlocore {

bool removeCustomDataKeysWithUUIDsFromProject(TXProject& project, const QStringList& uuids)
{
    TXCustomDataKeyManager* manager = project.customDataKeyManager();
    QStringList removed = uuids;
    removed.removeAll(QString());
    removed.removeDuplicates();
    // Checked before the undo step opens, so a refused call leaves no step behind.
    if (!manager || project.isReadOnly() || removed.isEmpty())
        return false;

    const platform::UndoStep step(project.undoManager());
    std::vector<std::shared_ptr<TXBaseDrawing>> changed;
    // Raw pointers are enough for recognising a drawing, since `changed` holds a shared pointer to
    // each one entered here.
    QSet<const TXBaseDrawing*> seen;
    // A saved drawing holds each key's UUID as plain text beside its value,
    // so one that does not mention a key is never decoded for it.
    for (const QString& uuid : removed) {
        forEachDrawingOfProjectMentioningText(project, uuid, [&](const std::shared_ptr<TXBaseDrawing>& drawing) {
            bool any = false;
            for (const std::shared_ptr<TXBaseFigure>& figure : flattenFigures(drawing->figures())) {
                if (figure->valueForCustomDataKeyUUID(uuid).isValid()) {
                    figure->removeValueForCustomDataKeyUUID(uuid);
                    any = true;
                }
            }
            // With keys A and B both used in one drawing, the pass for A adds it and the pass for
            // B finds it already seen.
            if (any && !seen.contains(drawing.get())) {
                seen.insert(drawing.get());
                changed.push_back(drawing);
            }
        });
    }
    keepDrawingsForUndo(project.undoManager(), std::move(changed));
    for (const QString& uuid : removed)
        manager->removeCustomDataKeyWithUUID(uuid);
    return true;
}

} // namespace tavlocore
