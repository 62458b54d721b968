#include "app/DocumentController.h"
#include "app/MainMenu.h"
#include "app/MainMenuBuilding.h"
#include "hvcore/PathHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/Menus.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuUpdate.h"

#include <QMenu>

namespace app::menu {

namespace {

// Rebuilt each time it opens, so it shows the list as it is now.
void fillOpenRecentMenu(QMenu* menu)
{
    menu->clear();
    DocumentController* controller = DocumentController::sharedDocumentController();
    const QList<QUrl> urls = controller ? controller->existingRecentProjectURLs() : QList<QUrl>();
    for (const QUrl& url : urls) {
        platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, hvcore::fileNameOnly(url), QStringLiteral("openRecentDocument:"), nullptr, url);
        item->setToolTip(url.toLocalFile());
    }
    if (!urls.isEmpty())
        platform::addSeparatorItem(menu);
    // Its title carries no mnemonic: the list above it changes all the time.
    addItem(menu, "Clear Menu", "clearRecentDocuments:");
}

void addOpenRecentMenu(QMenu* file)
{
    QMenu* recent = addSubmenu(file, "Open &Recent");
    recent->setToolTipsVisible(true);
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent] { fillOpenRecentMenu(recent); });
    fillOpenRecentMenu(recent);
}

// --- Export commands: the project window's exports of organizer items; no
// tag, so the window asks which items when the choice matters ---
void buildExportMenu(QMenu* exports)
{
    addItem(exports, "Plain Text...", "exportDocumentAsText:");
    addItem(exports, "Rich Text...", "exportDocumentAsRTF:");
    addItem(exports, "Markdown...", "exportDocumentAsMarkdown:");
    addSeparator(exports);
    addItem(exports, "HTML...", "exportDocumentAsHTML:");
    addItem(exports, "Image...", "exportDocumentAsImage:");
    addItem(exports, "PDF...", "exportDocumentAsPDF:");
    addSeparator(exports);
    addItem(exports, "Tavlo Project...", "exportDocumentAsProject:");
}
// --- end of export commands ---

// The canvas's output of its selected figures; its validation disables what
// the selection cannot give.
void buildFigureOutputMenus(QMenu* file)
{
    QMenu* exports = addSubmenu(file, "E&xport Figures As");
    addItem(exports, "Plain Text...", "exportAsText:");
    addItem(exports, "Rich Text...", "exportAsRTF:");
    addItem(exports, "Markdown...", "exportAsMarkdown:");
    addSeparator(exports);
    addItem(exports, "PDF...", "exportAsPDF:");
    addItem(exports, "PNG...", "exportAsPNG:");
    addItem(exports, "JPEG...", "exportAsJPG:");
    addItem(exports, "TIFF...", "exportAsTIFF:");
    addSeparator(exports);
    addItem(exports, "TaskPaper...", "exportCollectionAsTaskPaper:");
    addItem(exports, "OPML...", "exportCollectionAsOPML:");
    addItem(exports, "Mindjet MindManager (MMAP)...", "exportCollectionAsMMAP:");
    addItem(exports, "iThoughts...", "exportCollectionAsITMZ:");
    addItem(exports, "MindNode...", "exportCollectionAsMindNode:");
    addItem(exports, "iMindMap...", "exportCollectionAsiMindMap:");
    addItem(exports, "CSV...", "exportTableCollectionAsCSV:");
    addSeparator(exports);
    addItem(exports, "Stencil...", "exportAsStencil:");
    addItem(exports, "Assets...", "exportAsAssets:");

    QMenu* mail = addSubmenu(file, "Mail Fig&ures As");
    addItem(mail, "PDF...", "mailAsPDF:");
    addItem(mail, "PNG...", "mailAsPNG:");
    addItem(mail, "JPEG...", "mailAsJPG:");
    addSeparator(mail);
    addItem(mail, "Style...", "mailAsStyle:");
    addItem(mail, "Stencil...", "mailAsStencil:");

    addItem(file, "Print Figures…", "printSelectedFigures:");
}

// --- Figure files: the files and addresses behind the selected figures ---

// A submenu of the applications for files that the front window's canvas
// fills as it opens.
void addOpenWithSubmenu(QMenu* menu, const char* title, int tag, const QString& fill)
{
    QMenu* submenu = addSubmenu(menu, title, tag);
    platform::setMenuNeedsUpdate(submenu, [fill](QMenu* opening) {
        if (!platform::sendAction(fill, nullptr, opening))
            opening->clear();
    });
}

void buildFigureFilesMenu(QMenu* files)
{
    addItem(files, "Open File with File Manager", "openWithFinder:");
    addOpenWithSubmenu(files, "Open With", canvas::kMenuOpenWithItemTag, QStringLiteral("fillOpenWithMenu:"));
    addItem(files, "Reveal in File Manager", "revealInFinder:");
    addItem(files, "Reveal in Library", "revealInLibrary:");
    addSeparator(files);
    addItem(files, "Copy to Desktop", "copyToDesktop:");
    addItem(files, "Mail as Attachment...", "mailAsAttachment:");
    addItem(files, "Embed within Project...", "embedWithinProject:");
    addItem(files, "Fix Broken Alias...", "fixBrokenAssetAliases");
    addSeparator(files);
    addItem(files, "Open Link in Browser", "openInBrowser:");
    QMenu* grab = addSubmenu(files, "Grab Web Archive");
    addItem(grab, "As PDF", "takeGrabWebArchiveFrom:")->setTag(0);
    addItem(grab, "As PDF Image", "takeGrabWebArchiveFrom:")->setTag(1);
    addItem(grab, "As Web Archive", "takeGrabWebArchiveFrom:")->setTag(2);
    addSeparator(files);
    addItem(files, "Open Sync File with File Manager", "openSyncFileWithFinder:");
    addOpenWithSubmenu(files, "Open Sync File With", canvas::kMenuOpenWithSyncFileItemTag,
                       QStringLiteral("fillOpenWithSyncFileMenu:"));
}

// --- end of figure files ---

} // namespace

void buildFileMenu(QMenu* menu)
{
    addItem(menu, "&New", "newDocument:", ctrl(u'n'));
    addItem(menu, "New from Project &Gallery…", "newDocumentFromGallery:");
    addItem(menu, "&Open…", "openDocument:", ctrl(u'o'));
    addOpenRecentMenu(menu);
    addItem(menu, "Open from Project Ga&llery…", "openDocumentFromGallery:");
    addSeparator(menu);
    addItem(menu, "&Close", "performClose:", ctrl(u'w'));
    addItem(menu, "&Save", "saveDocument:", ctrl(u's'));
    addItem(menu, "Save &As…", "saveDocumentAs:", ctrl(u'S'));
    addItem(menu, "Save a Cop&y…", "saveDocumentTo:", ctrlAltShift(u's'));
    addItem(menu, "Save as &Template…", "saveDocumentAsTemplate:");
    addItem(menu, "&Duplicate", "duplicateDocument:");
    addItem(menu, "Rena&me…", "renameDocument:");
    addItem(menu, "Mo&ve To…", "moveDocument:");
    addItem(menu, "Rev&ert to Saved", "revertDocumentToSaved:");
    addSeparator(menu);
    addItem(menu, "Import &Files…", "importAsset:", ctrl(u'I'));
    addSeparator(menu);
    // Share menu: the key project window fills it as it opens; without one
    // nothing answers and it stays empty.
    platform::setMenuNeedsUpdate(addSubmenu(menu, "S&hare", kMainMenuShareTag), [](QMenu* share) {
        if (!platform::sendAction(QStringLiteral("fillFileShareMenu:"), nullptr, share))
            share->clear();
    });
    // Export commands.
    // Every letter of its title is some other entry's Alt letter.
    buildExportMenu(addSubmenu(menu, "Export"));
    buildFigureOutputMenus(menu);
    buildFigureFilesMenu(addSubmenu(menu, "Figure Files"));
    addItem(menu, "Create Arch&ive…", "createArchive:");
    addSeparator(menu);
    addItem(menu, "&Print…", "printDocument:", ctrl(u'p'));
}

} // namespace app::menu
