// Inserts of the project window: the insert-figure popover and the
// collection commands of the toolbar and the Insert menu, and the stencil
// submenus of Insert with the insertion of their stencils.
#include "project/ProjectController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/Popover.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/Alerts.h"
#include "platform/ActionDispatch.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/ToolbarItem.h"
#include "platform/UserDefaults.h"
#include "project/InsertFigurePopoverControllerBase.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectToolbar.h"
#include "project/ProjectWindowParts.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace project {

namespace {

using tavlocore::TXAssetPointer;

// Read from the user defaults at each collection insert, so a changed setting takes effect with
// the next command. The text is the stored key: changing it would leave a value saved under the
// old key unread.
const QString kShiftBypassesGalleriesKey = QStringLiteral("Shift Bypasses Galleries");
// Shared by the menu items that are built, the action test and the validation, which compare it
// exactly. All three must agree, or stencil items would not be recognized.
const QString kInsertStencilAction = QStringLiteral("insertStencil:");

// A collection command: its toolbar item, the popover page it opens and the
// canvas command that Shift sends instead.
struct CollectionInsert {
    // The lookup key, including the colon. It must equal the literal that the matching insert
    // method passes.
    const char* action;
    // Holds the address and not a copy, so building the table does not read a string constant that
    // another source file may not have initialized yet. The string is first read when a command
    // runs.
    const QString* toolbarItem;
    const char* specificAction;
    // Sent to the active canvas in place of opening the popover, so it has to name an action that
    // the canvas answers.
    const char* createAction;
};

// A new collection needs a row here and an insert method passing the same action. The strings of a
// row are independent and not derived from each other: the mind map row has "insertMindmap:" as
// its action but "insertMindMap" for the popover.
const CollectionInsert kCollectionInserts[] = {
    {"insertList:", &kToolbarListItem, "insertList", "createList:"},
    {"insertMindmap:", &kToolbarMindMapItem, "insertMindMap", "createMindmap:"},
    {"insertTable:", &kToolbarTableItem, "insertTable", "createTable:"},
    {"insertIndexCard:", &kToolbarIndexCardItem, "insertIndexCard", "createIndexCard:"},
    {"insertAlbum:", &kToolbarAlbumItem, "insertAlbum", "createAlbum:"},
    {"insertPinboard:", &kToolbarPinboardItem, "insertPinboard", "createPinboard:"},
    {"insertStack:", &kToolbarStackItem, "insertStack", "createStack:"},
    {"insertKanban:", &kToolbarKanbanItem, "insertKanban", "createKanban:"},
    {"insertTabloid:", &kToolbarTabloidItem, "insertTabloid", "createTabloid:"},
    {"insertMatrix:", &kToolbarMatrixItem, "insertMatrix", "createMatrix:"},
};

// Returns a pointer into the static table, valid for the whole run and not to be deleted, or null
// for an action that is not a collection command.
const CollectionInsert* collectionInsertFor(const QString& action)
{
    // The comparison is exact and case-sensitive: "insertList:" finds the first row, while
    // "insertList" without the colon finds none.
    for (const CollectionInsert& row : kCollectionInserts)
        if (action == QLatin1String(row.action))
            return &row;
    return nullptr;
}

// Null stands both for a variant of another type and for a variant that holds a null asset, so
// callers need a single test.
TXAssetPointer stencilOf(const QVariant& representedObject)
{
    return representedObject.canConvert<TXAssetPointer>() ? representedObject.value<TXAssetPointer>() : nullptr;
}

// The project of the repository's stencils file while a document has it open.
std::shared_ptr<tavlocore::TXProject> openStencilsProject(const QString& repository)
{
    const QString path = ProjectDocumentServices::repositories().stencilsPathForRepository(repository);
    const platform::DocumentControllerBase* documents = platform::DocumentControllerBase::sharedDocumentController();
    // Without a path or a document controller there is nothing to look up, and the repository
    // counts as not open.
    if (path.isEmpty() || !documents)
        return nullptr;
    // qobject_cast yields null for a null document as well as for one of another class, so the
    // check below covers both.
    const auto* document = qobject_cast<const ProjectDocument*>(documents->documentForURL(QUrl::fromLocalFile(path)));
    return document ? document->project() : nullptr;
}


// The reason is an untranslated text that serves as the localization key and the format at once;
// its “%@” is the place for the title. Callers must therefore pass the plain literal and not a
// finished sentence.
void cannotInsertStencil(const char* reason, const QString& title)
{
    hvcore::HVRunWarningAlert(platform::localizedString("Unable to Insert Stencil"),
                              platform::localizedFormat(reason, {title}));
}

} // namespace

// Accepts twelve actions: the general popover, the stencil command and the ten collections of the
// table. The actions that fill the stencil submenus are not among them.
bool ProjectController::isInsertAction(const QString& action)
{
    return action == QLatin1String("insertFigure:") || action == kInsertStencilAction
        || collectionInsertFor(action) != nullptr;
}

bool ProjectController::validateInsertItem(const QString& action, const QVariant& representedObject) const
{
    // A stencil item without a stencil stays disabled even on an editable canvas. For the other
    // actions the represented object plays no part.
    if (action == kInsertStencilAction && !stencilOf(representedObject))
        return false;
    return isCanvasEditable();
}

// The popover is created on first use and only once its controller exists, so null here means that
// no controller could be obtained.
controls::Popover* ProjectController::insertFigurePopover()
{
    if (!m_insertFigurePopover && insertFigurePopoverController())
        m_insertFigurePopover = new controls::Popover(this);
    return m_insertFigurePopover;
}

InsertFigurePopoverControllerBase* ProjectController::insertFigurePopoverController()
{
    // When the shared services are missing the member stays null and the next call tries again, so
    // a failed first attempt is not final.
    if (!m_insertFigurePopoverController)
        if (ProjectWindowServices* services = ProjectWindowServices::shared())
            m_insertFigurePopoverController = services->newInsertFigurePopoverController(this);
    return m_insertFigurePopoverController;
}

void ProjectController::showInsertFigurePopover(const QString& toolbarItemIdentifier, const QString& specificAction)
{
    InsertFigurePopoverControllerBase* controller = insertFigurePopoverController();
    controls::Popover* popover = insertFigurePopover();
    // Either part can be missing when the window services are unavailable; the command then ends
    // quietly.
    if (!controller || !popover)
        return;
    controller->showPopoverWithProjectControllerPopoverRelativeToToolbarItemOptionalAction(
        this, popover, toolbarItemWithIdentifier(toolbarItemIdentifier), specificAction);
}

void ProjectController::insertFigure(QObject*)
{
    // The empty action asks for the popover without a particular collection.
    showInsertFigurePopover(kToolbarInsertItem, QString());
}

void ProjectController::insertCollection(QObject* sender, const QString& action)
{
    const CollectionInsert* row = collectionInsertFor(action);
    if (!row)
        return;
    // The default of true means that Shift bypasses the popover until the user has stored another
    // choice.
    const bool bypass =
        platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kShiftBypassesGalleriesKey, true);
    // The modifiers are those of the event being handled, so this must run during the command
    // itself and not in a deferred call.
    if (bypass && controls::currentEventModifiers().testFlag(Qt::ShiftModifier)) {
        if (QWidget* canvas = activeIdeaSpaceView())
            platform::sendAction(QString::fromLatin1(row->createAction), canvas, sender);
        // Returns even when there is no active canvas, so a Shift command never falls through to
        // the popover.
        return;
    }
    showInsertFigurePopover(*row->toolbarItem, QString::fromLatin1(row->specificAction));
}

// This method and the nine after it differ only in their literal. A literal without a table row
// would make insertCollection return without doing anything.
void ProjectController::insertList(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertList:"));
}

void ProjectController::insertMindmap(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertMindmap:"));
}

void ProjectController::insertTable(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertTable:"));
}

void ProjectController::insertIndexCard(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertIndexCard:"));
}

void ProjectController::insertAlbum(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertAlbum:"));
}

void ProjectController::insertPinboard(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertPinboard:"));
}

void ProjectController::insertStack(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertStack:"));
}

// For example, "insertKanban:" opens the popover at the Kanban toolbar item with "insertKanban";
// with Shift held and the bypass on, the canvas gets "createKanban:" instead.
void ProjectController::insertKanban(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertKanban:"));
}

void ProjectController::insertTabloid(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertTabloid:"));
}

void ProjectController::insertMatrix(QObject* sender)
{
    insertCollection(sender, QStringLiteral("insertMatrix:"));
}

// Stencil submenus.

void ProjectController::fillInsertBundledStencilsMenu(QObject* sender)
{
    fillInsertStencilsMenuRepository(qobject_cast<QMenu*>(sender),
                                     ProjectDocumentServices::repositories().bundledPath());
}

void ProjectController::fillInsertPersonalStencilsMenu(QObject* sender)
{
    fillInsertStencilsMenuRepository(qobject_cast<QMenu*>(sender),
                                     ProjectDocumentServices::repositories().personalPath());
}

// std::nullopt selects the master stencils of this window's own project. An empty string would not
// do the same, as it would be looked up as a repository path.
void ProjectController::fillInsertMastersStencilsMenu(QObject* sender)
{
    fillInsertStencilsMenuRepository(qobject_cast<QMenu*>(sender), std::nullopt);
}

void ProjectController::fillInsertStencilsMenuRepository(QMenu* menu, const std::optional<QString>& repository)
{
    if (!menu)
        return;
    // Cleared before the stencils are looked up, so refilling does not duplicate items and a
    // repository that has since been closed leaves an empty menu, not outdated entries.
    menu->clear();
    std::shared_ptr<tavlocore::TXProject> project;
    tavlocore::TXAssetList stencils;
    if (repository) {
        project = openStencilsProject(*repository);
        if (const auto library = project ? project->assetLibrary() : nullptr)
            stencils = library->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace);
    } else {
        project = m_project;
        if (tavlocore::TXOrganizerItemManager* organizer = project ? project->organizerItemManager() : nullptr)
            stencils = organizer->organizerAssetsUnderParentAsset(organizer->masterStencilsRootAsset());
    }
    if (!project || stencils.isEmpty())
        return;
    // Case is ignored and the sort is stable, so titles that differ only in case keep their
    // earlier order: "box", "Arrow", "arrow" becomes "Arrow", "arrow", "box".
    std::stable_sort(stencils.begin(), stencils.end(), [](const TXAssetPointer& a, const TXAssetPointer& b) {
        return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
    });
    // Each item carries its asset as the represented object, which insertStencil reads back; the
    // title is for display only, so equal titles cause no mix-up.
    for (const TXAssetPointer& stencil : std::as_const(stencils))
        platform::addItemWithTitleActionTargetRepresentedObject(menu, stencil->title(), kInsertStencilAction, this,
                                                                QVariant::fromValue(stencil));
}

void ProjectController::insertStencil(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    const TXAssetPointer stencil = item ? stencilOf(item->representedObject()) : nullptr;
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView());
    // The order matters: a non-null stencil implies a non-null item, so the last test can use
    // item. Validation is repeated because the canvas may have stopped being editable since the
    // menu was shown.
    if (!stencil || !canvas || !m_project || !validateInsertItem(kInsertStencilAction, item->representedObject()))
        return;

    // The stencil may belong to a repository and not to this window's project, so its figures must
    // be read through the project that holds it.
    const auto library = stencil->library();
    const auto stencilProject = library ? library->project() : nullptr;
    tavlocore::TXOrganizerItemManager* stencilOrganizer =
        stencilProject ? stencilProject->organizerItemManager() : nullptr;
    if (!stencilOrganizer) {
        cannotInsertStencil("The project that holds the stencil “%@” is no longer open, so nothing was inserted.",
                            stencil->title());
        return;
    }
    const auto drawing = stencilOrganizer->weakDrawingWithAsset(stencil);
    if (!drawing) {
        cannotInsertStencil("The stencil “%@” could not be read from its project, so nothing was inserted.",
                            stencil->title());
        return;
    }

    const auto package =
        tavlocore::TXProjectPackage::packageForProjectContainingFigures(stencilProject, drawing->figures());
    package->filterToExcludeTags(library->collectionTagUUIDs());
    // Only a master stencil of this window's project is recorded as the originating master; one
    // from a repository goes without this mark.
    if (const tavlocore::TXOrganizerItemManager* organizer = m_project->organizerItemManager();
        organizer && organizer->isMasterStencil(stencil))
        package->setOriginatingMasterAssetUUID(stencil->uuid());
    canvas::FigureArchive archive;
    archive.takePackageContents(package->contents());

    // The stencil travels on a pasteboard of its own; the clipboard keeps
    // what the user copied.
    QMimeData pasteboard;
    canvas::setPasteboardDataForType(pasteboard, canvas::FigureArchiveCodec::encode(archive),
                                     canvas::kFigureArchivePasteboardType);
    // Set for stencils of every source, so the paste can tell which asset the figures came from
    // even when no master was recorded.
    canvas::setPasteboardStringForType(pasteboard, stencil->uuid(), canvas::kFromStencilAssetUUIDPasteboardType);
    // The paste starts with nothing selected; the previous selection is not restored if the paste
    // fails.
    canvas->clearSelection();
    // The pasteboard is a local object, so the canvas must take what it needs before this call
    // returns.
    if (!canvas->pasteFigureArchiveFromPasteboard(&pasteboard))
        cannotInsertStencil("The figures of the stencil “%@” could not be pasted, so nothing was inserted.",
                            stencil->title());
    pasteboard.clear();
}

} // namespace project
