/*
 * Walks a project's idea spaces to find those a style change concerns, and keeps changed drawings
 * alive while undo can still reach them. The walk follows the library's order and skips what it
 * cannot read, so a caller gets no report of failures.
 */
#include "tavlocore/styles/TXStyleReach.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"

#include <QHash>

namespace tavlocore {

void forEachDrawingOfProjectMentioningText(TXProject& project, const QString& text,
                                           const std::function<void(const std::shared_ptr<TXBaseDrawing>&)>& visit)
{
    TXOrganizerItemManager* organizer = project.organizerItemManager();
    const std::shared_ptr<TXAssetLibrary> library = project.assetLibrary();
    if (!organizer || !library || text.isEmpty())
        return;
    // Holding shared pointers here keeps these drawings alive for the whole walk, whatever a visit
    // releases.
    QHash<QString, std::shared_ptr<TXBaseDrawing>> loaded;
    for (const std::shared_ptr<TXBaseDrawing>& drawing : organizer->loadedDrawings())
        loaded.insert(drawing->assetUUID(), drawing);
    const QByteArray needle = text.toUtf8();
    for (const TXAssetPointer& asset : library->assetsOfType(kTXAssetTypeOrganizerIdeaSpace)) {
        // A loaded drawing is visited without the text check, because its state in memory may
        // differ from its stored bytes.
        if (const auto found = loaded.constFind(asset->uuid()); found != loaded.cend()) {
            visit(*found);
            continue;
        }
        TXError error;
        const std::optional<QByteArray> data = project.readDrawingData(asset->uuid(), &error);
        if (!data || !data->contains(needle))
            continue;
        // Containing the text is not enough: a drawing that cannot be obtained is passed over.
        if (const std::shared_ptr<TXBaseDrawing> drawing = organizer->weakDrawingWithAsset(asset))
            visit(drawing);
    }
}

namespace {

void registerKeepAlive(platform::UndoManager* undoManager,
                       const std::shared_ptr<std::vector<std::shared_ptr<TXBaseDrawing>>>& drawings)
{
    // Undoing the step registers it again for redo, and redoing for undo.
    undoManager->registerUndoWithTarget(nullptr, [undoManager, drawings] { registerKeepAlive(undoManager, drawings); });
}

} // namespace

void keepDrawingsForUndo(platform::UndoManager* undoManager, std::vector<std::shared_ptr<TXBaseDrawing>> drawings)
{
    if (!undoManager || drawings.empty() || !undoManager->isUndoRegistrationEnabled())
        return;
    // The list is shared, so each registration for undo or redo passes on the same drawings
    // instead of copying the vector.
    registerKeepAlive(undoManager, std::make_shared<std::vector<std::shared_ptr<TXBaseDrawing>>>(std::move(drawings)));
}

} // namespace tavlocore
