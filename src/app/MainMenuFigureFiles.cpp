/*
 * Adds a single Figure File entry to the given menu and puts the file commands in its submenu,
 * with the sync file commands one level deeper. No target is passed, so the responder chain finds
 * who answers.
 */
#include "app/MainMenuBuilding.h"

#include "platform/MenuItem.h"

#include <QMenu>

namespace app::menu {

// The files behind figures: swapping, the image sheet, embedding, sync
// files and file-backed text; none takes a key.
void addFigureFileItems(QMenu* menu)
{
    QMenu* file = addSubmenu(menu, "Figure &File");
    addItem(file, "Swap File...", "swapFile:");
    addItem(file, "Markup Image...", "showImageMarkup");
    addItem(file, "Resample Image...", "showResampleImageSheet");
    addSeparator(file);
    QMenu* sync = addSubmenu(file, "Sync File");
    addItem(sync, "Connect To New Sync File...", "connectToNewSyncFile:");
    addItem(sync, "Connect To Existing Sync File...", "connectToExistingSyncFile:");
    addSeparator(sync);
    // The three directions share one action, so the tag carries the choice: 0 for both ways, 1 for
    // export, 2 for import. Reordering the entries is harmless as long as each keeps its number.
    addItem(sync, "Bidirectional", "changeSyncFileDirection:")->setTag(0);
    addItem(sync, "Export Only", "changeSyncFileDirection:")->setTag(1);
    addItem(sync, "Import Only", "changeSyncFileDirection:")->setTag(2);
    addSeparator(sync);
    addItem(sync, "Reveal Sync File in File Manager...", "revealSyncFileInFinder:");
    addItem(sync, "Disconnect Sync File...", "disconnectSyncFile:");
    addSeparator(file);
    addItem(file, "Convert To File-Backed Figure...", "convertToFileBackedTextFigure:");
    addItem(file, "Disconnect From Backing File...", "disconnectFromBackingFile:");
}

} // namespace app::menu
