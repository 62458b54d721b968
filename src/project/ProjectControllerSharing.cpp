// The Share menu: every way the project, a section, the selected idea spaces
// or the selected figures leave the application, rebuilt each time it opens,
// with the recent shares and the user's custom sharing actions.
#include "project/ProjectController.h"

#include "canvas/CustomShareLinks.h"
#include "canvas/IdeaSpaceView.h"
#include "hvcore/Folders.h"
#include "organizer/OrganizerController.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"
#include "project/NavigationController.h"
#include "project/ProjectControllerHosts.h"
#include "project/ProjectDocument.h"
#include "project/SharePickerDialog.h"
#include "project/SharingInfo.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The window's commands of tables A and B, and the canvas's of table C: the
// only names a recent share may run again.
const QStringList kWindowShareActions = {
    QStringLiteral("exportDocumentAsText:"),  QStringLiteral("exportDocumentAsRTF:"),
    QStringLiteral("exportDocumentAsMarkdown:"), QStringLiteral("exportDocumentAsHTML:"),
    QStringLiteral("exportDocumentAsImage:"), QStringLiteral("exportDocumentAsPDF:"),
    QStringLiteral("exportDocumentAsProject:"), QStringLiteral("mailDocument:"),
    QStringLiteral("mailDocumentAsPDF:"),     QStringLiteral("mailProjectStatistics:"),
    QStringLiteral("printProject:"),          QStringLiteral("showPresentation:"),
    QStringLiteral("showPresentationInWindow:"),
};
// Names are compared as whole strings, so the trailing colon belongs to them. A figure command
// added to fillShareMenu has to be listed here as well, or its entry among the recent shares
// appears without a command.
const QStringList kCanvasShareActions = {
    QStringLiteral("exportAsText:"),
    QStringLiteral("exportAsRTF:"),
    QStringLiteral("exportAsMarkdown:"),
    QStringLiteral("exportAsPDF:"),
    QStringLiteral("exportAsPNG:"),
    QStringLiteral("exportAsJPG:"),
    QStringLiteral("exportCollectionAsTaskPaper:"),
    QStringLiteral("exportCollectionAsOPML:"),
    QStringLiteral("exportCollectionAsMMAP:"),
    QStringLiteral("exportCollectionAsITMZ:"),
    QStringLiteral("exportCollectionAsMindNode:"),
    QStringLiteral("exportCollectionAsiMindMap:"),
    QStringLiteral("exportTableCollectionAsCSV:"),
    QStringLiteral("exportAsStencil:"),
    QStringLiteral("exportAsAssets:"),
    QStringLiteral("mailAsPDF:"),
    QStringLiteral("mailAsPNG:"),
    QStringLiteral("mailAsJPG:"),
    QStringLiteral("mailAsStyle:"),
    QStringLiteral("mailAsStencil:"),
    QStringLiteral("printSelectedFigures:"),
    QStringLiteral("printSelectedFiguresNotes:"),
    QStringLiteral("printSelectedFiguresAsRTF:"),
    QStringLiteral("printSelectedFiguresAsRTFWithNotes:"),
    QStringLiteral("showSharePickerForText:"),
    QStringLiteral("showSharePickerForImage:"),
};

// The localized format with "%@" filled; the value is not looked up.
QString formatted(const char* format, const QString& value)
{
    // Callers pass a value that is already localized or is the user's own title. With "Export %@
    // As" and "Section" the result is "Export Section As". A "%@" inside the value itself is left
    // alone, because replace() does not scan what it has inserted.
    return platform::localizedString(format).replace(QStringLiteral("%@"), value);
}

// For titles that are ready to show, such as those built by formatted(). The tag tells the
// receiving command which variant was chosen; fillShareMenu passes 1 for the project and 2 for the
// selected idea spaces.
platform::MenuItem* addItem(QMenu* menu, const QString& title, const char* action, QObject* target, int tag = 0)
{
    platform::MenuItem* item =
        platform::addItemWithTitleActionTarget(menu, title, QString::fromLatin1(action), target);
    item->setTag(tag);
    return item;
}

// A string literal prefers this overload, as it needs no conversion to QString, so literal titles
// are looked up in the localization and QString titles are not.
platform::MenuItem* addItem(QMenu* menu, const char* title, const char* action, QObject* target, int tag = 0)
{
    return addItem(menu, platform::localizedString(title), action, target, tag);
}

// A new submenu with an empty title in the font of the menu it sits in.
QMenu* addSubmenu(QMenu* menu, const QString& title)
{
    auto* item = new platform::MenuItem(title, QString(), QString(), menu);
    auto* submenu = new QMenu(menu);
    // A menu is a window of its own, and Qt windows do not take over the font of their parent by
    // default. Without this line the submenus of the pop-up built by share() would ignore its 12
    // point size.
    submenu->setFont(menu->font());
    item->setSubmenu(submenu);
    menu->addAction(item);
    return submenu;
}

void addCustomActionsSubmenu(QMenu* menu, const QString& title, const QVariantList& actions, const char* action,
                             QObject* target)
{
    // With no actions of this kind the submenu is left out altogether.
    if (actions.isEmpty())
        return;
    // Each item carries its whole action map as represented object, not just the title. The
    // command that runs later, such as shareProjectWithCustomActionsInfo, reads the link template
    // from it.
    QMenu* submenu = addSubmenu(menu, title);
    for (const QVariant& each : actions)
        platform::addItemWithTitleActionTargetRepresentedObject(
            submenu, each.toMap().value(canvas::kCustomSharingTitleKey).toString(), QString::fromLatin1(action),
            target, each);
}

// --- Sharing services ---
// One item per choice of the share picker, its identifier the represented
// object, which the canvas hands back to the window.
void addSharingServicesSubmenu(QMenu* menu, const QString& title, const char* action, QObject* target,
                               const QString& mimeType)
{
    QMenu* submenu = addSubmenu(menu, title);
    for (const SharePickerDialog::Service& service : SharePickerDialog::servicesForMimeType(mimeType))
        platform::addItemWithTitleActionTargetRepresentedObject(submenu, service.title, QString::fromLatin1(action),
                                                                target, service.identifier);
}
// --- end of sharing services ---

bool isHierarchical(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
{
    // A null collection counts as "no", so fillShareMenu can pass on the results of both canvas
    // lookups unchecked. The same holds for isTable.
    return collection && collection->isHierarchicalCollection();
}

bool isTable(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
{
    return collection && collection->isTableCollection();
}

} // namespace

// True for an exact name from either list. Commands of the custom actions and of the sharing
// services are in neither, so they give false.
bool ProjectController::isShareMenuAction(const QString& action)
{
    return kWindowShareActions.contains(action) || kCanvasShareActions.contains(action);
}

QString ProjectController::sharingInfoPath()
{
    return QDir(hvcore::applicationVersionSupportFolder()).filePath(kSharingInfoFileName);
}

void ProjectController::loadSharingInfo()
{
    // Replaces this window's copy as a whole, so entries that exist only in memory are gone
    // afterwards.
    m_sharingInfo = readSharingInfoFile(sharingInfoPath()).info;
}

void ProjectController::saveSharingInfo()
{
    QString error;
    // A failed write is only logged. m_sharingInfo keeps its contents, so the menu of this window
    // still shows the new entry.
    if (!writeSharingInfoFile(sharingInfoPath(), m_sharingInfo, &error))
        platform::logLine(QString(), QStringLiteral("saveSharingInfo=%1").arg(error));
}

// Reads the file, adds the entry and writes the result back, so that shares remembered by several
// windows end up in one list. The merged result also becomes this window's copy.
void ProjectController::rememberLastSharingInfo(const QVariantMap& entry)
{
    const qint64 maxRecent = defaults().integerForKeyWithDefault(QStringLiteral("Sharing Max Recent"), 5);
    // A limit of zero or less turns recording off: neither the file nor the copy in memory is
    // touched, and recent shares already stored stay as they are.
    if (maxRecent <= 0)
        return;
    // Another window, or the user, may have changed the file since this
    // window read it: the file as it is now wins, and this window's copy
    // stands in only when the file cannot be read.
    const SharingInfoFile current = readSharingInfoFile(sharingInfoPath());
    // A missing file is treated like a damaged one: the window's copy becomes the base, and the
    // save below writes a new file from it.
    const QVariantMap base = current.exists && !current.damaged ? current.info : m_sharingInfo;
    // The upper bound also keeps the 64-bit setting within the range of int: 5 stays 5, while
    // 5000000000 becomes 1000.
    m_sharingInfo = sharingInfoWithRecentShare(base, entry, int(std::min<qint64>(maxRecent, 1000)));
    saveSharingInfo();
}

// popup() returns at once, unlike exec(), so the menu has to live on the heap beyond this method.
// WA_DeleteOnClose disposes of it when it closes.
void ProjectController::share(QObject*)
{
    auto* menu = new QMenu(window());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont font = QApplication::font();
    font.setPointSize(12);
    menu->setFont(font);
    fillShareMenu(menu);
    // A menu left from an earlier call is destroyed before the new one takes its place, so the
    // window holds one share menu at a time.
    delete m_shareMenu.data();
    m_shareMenu = menu;
    menu->popup(QCursor::pos());
}

void ProjectController::fillFileShareMenu(QObject* sender)
{
    // The sender is the menu to be filled; any other kind of sender is ignored.
    if (auto* menu = qobject_cast<QMenu*>(sender))
        fillShareMenu(menu);
}

// Builds the menu from top to bottom: recent shares, project or section, selected idea spaces,
// selected figures. Each item names its command as a string and has a target object: this
// controller for the project, the canvas for figures, the organizer controller for mailing one
// idea space as style or template. The state is read afresh on each call, so nothing has to be
// updated when the selection changes.
void ProjectController::fillShareMenu(QMenu* menu)
{
    if (!menu)
        return;
    // Clearing comes before the check for a project, so that without one the menu is empty instead
    // of keeping commands from its last opening.
    menu->clear();
    tavlocore::TXOrganizerItemManager* items = m_project ? m_project->organizerItemManager() : nullptr;
    if (!items)
        return;
    // Off by default. When it is on, changes made to the sharing file outside this window show up
    // the next time the menu opens.
    if (defaults().boolForKeyWithDefault(QStringLiteral("Custom Sharing Reload Always"), false))
        loadSharingInfo();
    QWidget* canvasView = activeIdeaSpaceView();
    // The cast gives null when the active view is missing or of another class. The figure part
    // relies on this: a null canvas counts as zero figures, and the method returns before using
    // the pointer.
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(canvasView);

    // Recent shares.
    const QVariantList recents = recentSharesOf(m_sharingInfo);
    if (!recents.isEmpty()) {
        menu->addSection(platform::localizedString("Recent Shares"));
        for (const QVariant& each : recents) {
            const QVariantMap entry = each.toMap();
            const QString title = entry.value(kRecentShareTitleKey).toString();
            const QString selector = entry.value(kRecentShareSelectorKey).toString();
            // An entry without a title or a selector can't be shown or run, so it is passed over
            // and the rest are still listed.
            if (title.isEmpty() || selector.isEmpty())
                continue;
            // The stored target decides both which list the selector is checked against and which
            // object receives it. A canvas command stored with the project target is therefore not
            // accepted.
            const bool ofWindow = entry.value(kRecentShareTargetKey).toString() == kRecentShareProjectTarget;
            // Any other name stays without a command, so its item is disabled.
            const bool known = ofWindow ? kWindowShareActions.contains(selector) : kCanvasShareActions.contains(selector);
            platform::MenuItem* item = platform::addItemWithTitleActionTarget(
                menu, title, known ? selector : QString(), ofWindow ? static_cast<QObject*>(this) : canvasView);
            // The tag is restored along with the command, because the same command means different
            // things by tag: exportDocumentAsPDF: with 1 covers the project or section, with 2 the
            // selected idea spaces. A missing tag reads as 0.
            item->setTag(entry.value(kRecentShareTagKey).toInt());
        }
        platform::addSeparatorItem(menu);
    }

    // The project, or the section of the current item.
    const organizer::OrganizerController* organizer = m_organizerController;
    // May be null, when there is no organizer controller or no current item; the uses below check
    // for that.
    const tavlocore::TXAssetPointer current = organizer ? organizer->currentlySelectedOrganizerAsset() : nullptr;
    QString noun = platform::localizedString("Project");
    QString header = platform::localizedString("Share Your Project");
    // In a project without multiple sections the wording stays "Project", even if a section is
    // selected.
    if (items->hasMultipleSections()) {
        // The section around the current item takes precedence; the section selected in the
        // organizer is used only when there is no current item.
        const tavlocore::TXAssetPointer section =
            current ? items->sectionContainingOrganizerAsset(current)
                    : (organizer ? organizer->currentlySelectedSectionAsset() : nullptr);
        // A section without a title can't be named in the header, so the general project wording
        // is kept.
        if (section && !section->title().isEmpty()) {
            noun = platform::localizedString("Section");
            header = formatted("Share the \"%@\" Section", section->title());
        }
    }
    menu->addSection(header);
    // The export formats of the project (tag 1) and of selected idea spaces (tag 2).
    const auto addExports = [&](int tag) {
        // The lambda captures by reference, so it uses the noun valid at the time of the call. The
        // first call yields "Export Project As" or "Export Section As"; the second, after noun has
        // been reassigned, yields "Export Idea Spaces As" or its singular. The submenu is returned
        // so that the caller can append formats of its own.
        QMenu* exports = addSubmenu(menu, formatted("Export %@ As", noun));
        addItem(exports, "Plain Text...", "exportDocumentAsText:", this, tag);
        addItem(exports, "Rich Text...", "exportDocumentAsRTF:", this, tag);
        addItem(exports, "Markdown...", "exportDocumentAsMarkdown:", this, tag);
        platform::addSeparatorItem(exports);
        addItem(exports, "HTML...", "exportDocumentAsHTML:", this, tag);
        addItem(exports, "Image...", "exportDocumentAsImage:", this, tag);
        addItem(exports, "PDF...", "exportDocumentAsPDF:", this, tag);
        return exports;
    };
    addExports(1);
    addCustomActionsSubmenu(menu, formatted("Custom %@ Actions", noun),
                            customSharingActionsForType(m_sharingInfo, QStringLiteral("project")),
                            "shareProjectWithCustomActionsInfo:", this);
    QMenu* mails = addSubmenu(menu, formatted("Mail %@ As", noun));
    addItem(mails, "Tavlo Project...", "mailDocument:", this, 1);
    addItem(mails, "PDF...", "mailDocumentAsPDF:", this, 1);
    platform::addSeparatorItem(mails);
    addItem(mails, "Project Statistics...", "mailProjectStatistics:", this, 1);
    addItem(menu, formatted("Print %@...", noun), "printProject:", this, 1);
    addItem(menu, "Begin Presentation", "showPresentation:", this);
    addItem(menu, "Begin Presentation in Window", "showPresentationInWindow:", this);

    // The idea spaces selected in the organizer.
    const tavlocore::TXAssetList selected = items->publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(
        organizer ? organizer->selectedOrganizerAssets() : tavlocore::TXAssetList(), 0);
    // The selection has been reduced to drawings first, so selecting only items that yield none
    // leaves this part out.
    if (!selected.isEmpty()) {
        platform::addSeparatorItem(menu);
        // Must be set before addExports(2), which reads it.
        noun = platform::localizedString(selected.size() > 1 ? "Idea Spaces" : "Idea Space");
        // Taken over the whole project, not the current section, to find out whether the selected
        // idea space is the only one.
        const tavlocore::TXAssetList all = items->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0);
        // Three wordings. The only idea space of the project gets "Share Idea Space". One out of
        // seven, with the current item titled "Plan", gets the title in quotes. Three selected, or
        // one while the current item has no title, get a "Share Selected" header in plural or
        // singular.
        if (all.size() == 1 && selected.size() == 1 && all.first() == selected.first())
            header = platform::localizedString("Share Idea Space");
        else if (selected.size() == 1 && current && !current->title().isEmpty())
            header = formatted("Share Idea Space \"%@\"", current->title());
        else
            header = platform::localizedString(selected.size() > 1 ? "Share Selected Idea Spaces"
                                                                   : "Share Selected Idea Space");
        menu->addSection(header);
        QMenu* exports = addExports(2);
        // Only the submenu for idea spaces gets this extra format; the one for the project, made
        // by the same lambda, ends with PDF.
        platform::addSeparatorItem(exports);
        addItem(exports, "Tavlo Project...", "exportDocumentAsProject:", this, 2);
        addCustomActionsSubmenu(menu, formatted("Custom %@ Actions", noun),
                                customSharingActionsForType(m_sharingInfo, QStringLiteral("ideaspace")),
                                "shareIdeaSpaceWithCustomActionsInfo:", canvasView);
        mails = addSubmenu(menu, formatted("Mail %@ As", noun));
        addItem(mails, "Tavlo Project...", "mailDocument:", this, 2);
        addItem(mails, "PDF...", "mailDocumentAsPDF:", this, 2);
        // Styles and templates are offered only for exactly one idea space. They go to the
        // organizer controller, and the tag separates the plain variant (0) from the addressed one
        // (1).
        if (selected.size() == 1) {
            QObject* organizerTarget = m_organizerController;
            platform::addSeparatorItem(mails);
            addItem(mails, "Style...", "mailAsStyle:", organizerTarget, 0);
            addItem(mails, "Style To Quenfar...", "mailAsStyle:", organizerTarget, 1);
            platform::addSeparatorItem(mails);
            addItem(mails, "Template...", "mailAsTemplate:", organizerTarget, 0);
            addItem(mails, "Template To Quenfar...", "mailAsTemplate:", organizerTarget, 1);
        }
        addItem(menu, formatted("Print %@...", noun), "printProject:", this, 2);
    }

    // The figures selected on the active canvas.
    const qsizetype figureCount = canvas ? qsizetype(canvas->selectedFigures().size()) : 0;
    // The figure part stands last, so leaving here drops just that part. From this point on canvas
    // is not null.
    if (figureCount == 0)
        return;
    platform::addSeparatorItem(menu);
    noun = platform::localizedString(figureCount > 1 ? "Figures" : "Figure");
    menu->addSection(formatted("Share Selected %@", noun));
    QMenu* exports = addSubmenu(menu, formatted("Export %@ As", noun));
    addItem(exports, "Plain Text...", "exportAsText:", canvas);
    addItem(exports, "Rich Text...", "exportAsRTF:", canvas);
    addItem(exports, "Markdown...", "exportAsMarkdown:", canvas);
    platform::addSeparatorItem(exports);
    addItem(exports, "PDF...", "exportAsPDF:", canvas);
    addItem(exports, "PNG...", "exportAsPNG:", canvas);
    addItem(exports, "JPEG...", "exportAsJPG:", canvas);
    // There are two ways to a collection: through a selected item and through the selection
    // itself. Either is enough to unlock the formats below.
    const auto viaItem = canvas->selectedCollectionFigureViaSelectedItem();
    const auto collection = canvas->selectedCollectionFigure();
    // The hierarchical formats win: if one lookup finds a hierarchy and the other a table, the
    // outline formats are listed and CSV is not.
    if (isHierarchical(viaItem) || isHierarchical(collection)) {
        platform::addSeparatorItem(exports);
        addItem(exports, "TaskPaper...", "exportCollectionAsTaskPaper:", canvas);
        addItem(exports, "OPML...", "exportCollectionAsOPML:", canvas);
        addItem(exports, "Mindjet MindManager (MMAP)...", "exportCollectionAsMMAP:", canvas);
        addItem(exports, "iThoughts...", "exportCollectionAsITMZ:", canvas);
        addItem(exports, "MindNode...", "exportCollectionAsMindNode:", canvas);
        addItem(exports, "iMindMap...", "exportCollectionAsiMindMap:", canvas);
    } else if (isTable(viaItem) || isTable(collection)) {
        platform::addSeparatorItem(exports);
        addItem(exports, "CSV...", "exportTableCollectionAsCSV:", canvas);
    }
    platform::addSeparatorItem(exports);
    addItem(exports, "Stencil...", "exportAsStencil:", canvas);
    addItem(exports, "Assets...", "exportAsAssets:", canvas);
    addCustomActionsSubmenu(menu, platform::localizedString("Custom Actions"),
                            customSharingActionsForType(m_sharingInfo, QStringLiteral("figure")),
                            "shareSelectedFiguresWithCustomActionsInfo:", canvas);
    mails = addSubmenu(menu, formatted("Mail %@ As", noun));
    addItem(mails, "PDF...", "mailAsPDF:", canvas);
    addItem(mails, "PNG...", "mailAsPNG:", canvas);
    addItem(mails, "JPEG...", "mailAsJPG:", canvas);
    // As with idea spaces, a style can be mailed for a single figure only. Tags 0 and 1 again
    // separate the two variants, here and for stencils.
    if (figureCount == 1) {
        platform::addSeparatorItem(mails);
        addItem(mails, "Style...", "mailAsStyle:", canvas, 0);
        addItem(mails, "Style To Quenfar...", "mailAsStyle:", canvas, 1);
    }
    platform::addSeparatorItem(mails);
    addItem(mails, "Stencil...", "mailAsStencil:", canvas, 0);
    addItem(mails, "Stencil To Quenfar...", "mailAsStencil:", canvas, 1);
    QMenu* prints = addSubmenu(menu, formatted("Print %@ As", noun));
    addItem(prints, "Figure...", "printSelectedFigures:", canvas);
    addItem(prints, "Figure Notes...", "printSelectedFiguresNotes:", canvas);
    addItem(prints, "Figure As Text...", "printSelectedFiguresAsRTF:", canvas);
    addItem(prints, "Figure As Text With Notes...", "printSelectedFiguresAsRTFWithNotes:", canvas);
    // --- Sharing services: each choice of the share picker as an item ---
    addSharingServicesSubmenu(menu, platform::localizedString("Share Text With"), "shareTextViaService:", canvas,
                              QStringLiteral("text/plain"));
    // The MIME type selects the services to list, so the text and image submenus may differ. The
    // identifier of the chosen service travels in the item to the canvas.
    addSharingServicesSubmenu(menu, platform::localizedString("Share Image With"), "shareImageViaService:", canvas,
                              QStringLiteral("image/png"));
    // --- end of sharing services ---
    addItem(menu, "Share As Text Via Share Sheet", "showSharePickerForText:", canvas);
    addItem(menu, "Share As Image Via Share Sheet", "showSharePickerForImage:", canvas);
}

// Runs a custom action from the project part of the menu. The item carries the action's map; the
// link template in it is filled with the project's variables and the result is opened as a link. A
// sender that is no menu item, or a window without a project, ends the call.
void ProjectController::shareProjectWithCustomActionsInfo(QObject* sender)
{
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    if (!item || !m_project)
        return;
    const QString linkTemplate = item->representedObject().toMap().value(canvas::kCustomSharingLinkKey).toString();
    const tavlocore::TXCustomVariableManager* variables = m_project->customVariableManager();
    QString expanded;
    // The custom variables are an empty map when the project has no manager for them. The expanded
    // text is collected just for the log below; what gets opened is the returned URL.
    const QUrl link = canvas::customShareLinkFromTemplate(
        linkTemplate, m_project->variablesDictionary(),
        variables ? variables->customVariablesDictionaryWithScope(0) : QVariantMap(), &expanded);
    // Off by default. It logs the template before and after expansion, which shows whether a
    // failing link is due to the template or to the variables, and it does so even when no link
    // results.
    if (defaults().boolForKeyWithDefault(QStringLiteral("Log Share Project With Link"), false)) {
        platform::logLine(QString(), QStringLiteral("linkString=%1").arg(linkTemplate));
        platform::logLine(QString(), QStringLiteral("templateString=%1").arg(expanded));
    }
    // An empty URL means there is nothing to open, and it is dropped silently.
    if (!link.isEmpty() && m_navigationController)
        m_navigationController->urlOpener().openApplicationLink(link);
}

bool ProjectCanvasHost::showSharePickerForItem(const canvas::SharedItem& item)
{
    auto* picker = new SharePickerDialog(item, m_controller->window());
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog and returns without waiting, so true says only that the picker was
    // put up, not that anything was shared. The dialog deletes itself when closed.
    picker->open();
    return true;
}

} // namespace project

namespace project {

void ProjectCanvasHost::rememberLastSharingInfo(const QVariantMap& entry)
{
    m_controller->rememberLastSharingInfo(entry);
}

platform::PrintInfo ProjectCanvasHost::documentPrintInfo() const
{
    const ProjectDocument* document = m_controller->projectDocument();
    // Without a document the print settings shared by the application stand in.
    return document ? document->printInfo() : platform::PrintInfo::sharedPrintInfo();
}

} // namespace project

namespace project {

// --- Sharing services ---
// The picker stays hidden unless the choice fails: then it shows why.
bool ProjectCanvasHost::shareItemViaService(const canvas::SharedItem& item, const QString& service)
{
    auto* picker = new SharePickerDialog(item, m_controller->window());
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Connected before chooseService is called, so that an outcome reported during that call is
    // not missed. The picker is also the context object, so the connection ends with it.
    QObject::connect(picker, &SharePickerDialog::shareFinished, picker, [picker](bool done) {
        if (!done)
            picker->open();
    });
    // True means that the service took the item; the outcome arrives through the signal, which is
    // why the picker is kept alive.
    if (picker->chooseService(service))
        return true;
    // WA_DeleteOnClose works only for a dialog that gets closed. This one was set up without being
    // shown, so it has to be deleted by hand.
    delete picker;
    return false;
}
// --- end of sharing services ---

} // namespace project
