#include "app/MainMenuBuilding.h"
#include "platform/MenuItem.h"

#include <QMenu>

namespace app::menu {

// Format's items of PDF figures, previews and their captions, and text
// figures' attachments; validation retitles the caption item for the
// selection. None takes a key.
void addPreviewAndAttachmentItems(QMenu* menu)
{
    addItem(menu, "Spread PDF Within This Idea Space...", "singlePageSpreadPDF:");
    addItem(menu, "Render Using Width as Max", "mermaidRerenderToWidth:");
    addItem(menu, "Open Image", "openPreviewFile:");
    addItem(menu, "Show Caption", "togglePreviewCaption:");
    addItem(menu, "Edit Caption", "renamePreviewCaption:");
    addItem(menu, "Edit Text", "editSelectedFigureText");
    addItem(menu, "Attach File...", "attachFile:");
    addItem(menu, "Remove Attachment", "removeAttachment:");
}

} // namespace app::menu
