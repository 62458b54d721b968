// Menu validation of the project window: the first row that matches the
// item decides, in the order below.
#include "project/ProjectController.h"
#include "project/FigureHelpers.h"
#include "project/ProjectToolbar.h"

#include "controls/HVZoomScrollView.h"
#include "organizer/OrganizerController.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "platform/ActionDispatch.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Responder.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "project/ProjectWindowKeys.h"
#include "project/ProjectWindowParts.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"
#include "project/SubContentController.h"
#include "project/TextObjects.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The match is exact, trailing colon included: the gallery commands listed without a colon further
// down would not match a spelling with one.
bool isOneOf(const QString& action, std::initializer_list<const char*> actions)
{
    for (const char* candidate : actions)
        if (action == QLatin1String(candidate))
            return true;
    return false;
}

void setTitle(platform::MenuItem* item, const char* title)
{
    item->setTitle(platform::localizedString(title));
}

// "Hide …" while the thing shows, "Show …" otherwise.
bool titleByVisibility(platform::MenuItem* item, bool visible, const char* hide, const char* show)
{
    // The constant true lets a row set the title and enable the item in one return. Rows with a
    // rule of their own add it with && or ignore the result.
    setTitle(item, visible ? hide : show);
    return true;
}

bool canShowShelfModule(const ShelfController* shelf, const QString& name)
{
    // False in three cases: no shelf, no module of that name, or a module that is not visible.
    const ShelfModuleController* module = shelf ? shelf->controllerWithName(name) : nullptr;
    return module && module->isVisible();
}

bool checkedWhen(platform::MenuItem* item, bool on)
{
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    return true;
}

bool isInMenu(const platform::MenuItem* item, const QMenu* menu)
{
    if (!menu)
        return false;
    // A QAction may sit in several menus and toolbars at once, so every owner is compared. An item
    // in a submenu counts only for that submenu, not for the menu above it.
    for (const QObject* owner : item->associatedObjects())
        if (owner == menu)
            return true;
    return false;
}

bool isInMenuTitled(const platform::MenuItem* item, const QString& title)
{
    for (const QObject* owner : item->associatedObjects())
        if (const auto* menu = qobject_cast<const QMenu*>(owner); menu && menu->title() == title)
            return true;
    return false;
}

// A zoom family's three forms: the plain one, both panes (Shift while the
// secondary view shows) and all panes (Option).
struct ZoomFamily {
    const char* plainAction;
    const char* plainTitle;
    const char* bothAction;
    const char* bothTitle;
    const char* allAction;
    const char* allTitle;

    // applyZoomVariant rewrites the item's action, so an item last left as zoomBothToFit: must
    // still be recognised as one of its family; matching the plain action alone would leave it
    // stuck in that form.
    bool contains(const QString& action) const { return isOneOf(action, {plainAction, bothAction, allAction}); }
};

const ZoomFamily kFitFamily{"zoomToFit:",      "Zoom to Fit",   "zoomBothToFit:",   "Zoom Both to Fit",
                            "zoomAllToFit:",   "Zoom All to Fit"};
const ZoomFamily kWidthFamily{"zoomToWidth:",    "Zoom to Width", "zoomBothToWidth:", "Zoom Both to Width",
                              "zoomAllToWidth:", "Zoom All to Width"};
const ZoomFamily kActualSizeFamily{"zoomToActualSize:",    "Actual Size",
                                   "zoomBothToActualSize:", "Zoom Both to Actual Size",
                                   "zoomAllToActualSize:",  "Zoom All to Actual Size"};

// The modifier keys count only when the menu opens with a click: a key
// equivalent never switches to a variant.
enum class ZoomVariant { Plain, Both, All };

ZoomVariant zoomVariant(bool secondaryViewVisible)
{
    const organizer::CurrentEvent event = organizer::currentApplicationEvent();
    const bool openedWithMouse = event.type == QEvent::MouseButtonPress && event.button == Qt::LeftButton;
    // The mask drops flags such as the keypad's, because the tests below compare for equality.
    // Shift alone can give Both, while Shift with Alt matches neither test and gives Plain. Only
    // Both depends on the secondary view.
    const Qt::KeyboardModifiers held =
        event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (openedWithMouse && held == Qt::ShiftModifier && secondaryViewVisible)
        return ZoomVariant::Both;
    if (openedWithMouse && held == Qt::AltModifier)
        return ZoomVariant::All;
    return ZoomVariant::Plain;
}

void applyZoomVariant(platform::MenuItem* item, const ZoomFamily& family, ZoomVariant variant)
{
    // Title and action change together in each case, Plain included, so an item switched at one
    // opening goes back at the next.
    switch (variant) {
    case ZoomVariant::Plain:
        setTitle(item, family.plainTitle);
        item->setAction(QString::fromLatin1(family.plainAction));
        break;
    case ZoomVariant::Both:
        setTitle(item, family.bothTitle);
        item->setAction(QString::fromLatin1(family.bothAction));
        break;
    case ZoomVariant::All:
        setTitle(item, family.allTitle);
        item->setAction(QString::fromLatin1(family.allAction));
        break;
    }
}

} // namespace

// Tells whether the item is enabled and, on the way, updates its title, check mark, hidden flag or
// zoom action. A row's place carries a rule: what stands above the read-only test near the end can
// stay available in a read-only project, and what falls past it needs a document that can be
// changed. Rows that only refuse, such as the library one, let the item go on to that test.
bool ProjectController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    const QString action = item->action();
    const ProjectDocument* document = projectDocument();
    const auto* focus = qobject_cast<const QWidget*>(platform::firstResponder());
    const bool textHasFocus = focus && isTextObject(focus);
    const bool secondaryVisible = m_contentController && m_contentController->isSecondaryViewVisible();

    // This stands before the rows so that an action without a taker is disabled before one of them
    // could enable it.
    if (!isActionAnswered(action))
        return false;

    if (isToolAction(action))
        return validateToolAction(action);
    // --- project settings ---
    if (action == QLatin1String("showProjectSettings:"))
        return canShowProjectSettings();
    // --- end of project settings ---
    // --- info ---
    if (action == QLatin1String("showInfoPopover:"))
        return canShowInfoPopover();
    // --- end of info ---

    // Inserts: the popover, the collection commands and the stencils.
    if (isInsertAction(action))
        return validateInsertItem(action, item->representedObject());

    // There must be a file to go back to and changes to drop. The qualified call runs the version
    // of isDocumentEdited in platform::Document, whatever ProjectDocument may define itself.
    if (action == QLatin1String("revertDocumentToSaved:"))
        return document && m_project && !document->isReadOnly() && !document->isUntitled()
               && !document->fileURL().isEmpty() && document->platform::Document::isDocumentEdited();
    if (action == QLatin1String("toggleFullScreen:"))
        return titleByVisibility(item, isFullScreen(), "Exit Full Screen", "Enter Full Screen");

    // Zoom, in the active pane.
    SubContentController* pane = m_contentController ? m_contentController->activeSubContentController() : nullptr;
    // qobject_cast on null gives null, so a missing controller, pane or drawing view ends as
    // zoomable false. The scale is then a filler 1.0, and each row that reads it tests zoomable
    // first.
    const auto* drawingView =
        qobject_cast<const tavlocore::TXBaseDrawingView*>(pane ? pane->actualContentView() : nullptr);
    const controls::HVZoomScrollView* zoom = drawingView ? drawingView->enclosingScrollView() : nullptr;
    const bool zoomable = zoom != nullptr;
    const double scale = zoom ? zoom->requestedScaleFactor() : 1.0;
    if (kFitFamily.contains(action)) {
        // The title follows the modifier keys even if the item ends up disabled. The active pane's
        // scale alone decides that, for the Both and All forms too: once it equals the fit scale,
        // all three are off.
        applyZoomVariant(item, kFitFamily, zoomVariant(secondaryVisible));
        return zoomable && scale != controls::HVZoomScrollView::zoomToFitScaleFactor();
    }
    if (kWidthFamily.contains(action)) {
        applyZoomVariant(item, kWidthFamily, zoomVariant(secondaryVisible));
        return zoomable && scale != controls::HVZoomScrollView::zoomToWidthScaleFactor();
    }
    if (action == QLatin1String("zoomOut:"))
        return zoomable && scale > controls::HVZoomScrollView::zoomToFitScaleFactor();
    if (action == QLatin1String("zoomIn:")) {
        // With the toolbar's zoom slider, its maximum above its value decides.
        if (const ToolbarZoomSlider* slider = toolbarZoomSlider())
            return zoomable && slider->maximum() > slider->value();
        // Without a slider the upper end is 4.0: a scale of 3.5 can still grow, 4.0 cannot.
        return zoomable && scale < 4.0;
    }
    if (kActualSizeFamily.contains(action)) {
        // This family stays enabled at every scale, and even when the active pane has no drawing
        // view.
        applyZoomVariant(item, kActualSizeFamily, zoomVariant(secondaryVisible));
        return true;
    }
    if (action == QLatin1String("takeZoomFrom:"))
        return zoomable;
    // They go by the toolbar slider's ends.
    if (isOneOf(action, {"zoomInAllTheWay:", "zoomOutAllTheWay:"}))
        return zoomable && toolbarZoomSlider();

    // Markdown preview and style files.
    if (action == QLatin1String("toggleStreamToMarked:")) {
        // Without the app the item disappears from the menu instead of being greyed out; its check
        // mark is kept current all the same.
        item->setHidden(!m_markedAppInstalled);
        return checkedWhen(item, defaults().boolForKey(QStringLiteral("Marked Preview")));
    }
    // isDocumentReadOnly is also true without a document, so these need a loaded project in a
    // document that can be changed.
    if (isOneOf(action, {"editMarkdownStyleFile:", "importMarkdownStyleFile:"}))
        return m_project && !isDocumentReadOnly();
    if (action == QLatin1String("editGlobalMarkdownStyleFile:"))
        return ProjectDocumentServices::repositories().personalMasterMarkdownStylesFileURL().isLocalFile();

    // Display choices.
    if (action == QLatin1String("takeProjectsOptionFrom:"))
        return checkedWhen(item, item->tag() == defaults().integerForKey(QStringLiteral("Projects Menu Sort")));
    // Projects menu: these go to other projects, so a read-only one keeps them.
    if (isOneOf(action, {"openSelectedProject:", "newDocumentFromIdeaSpaceGallery", "newDocumentWithBlankIdeaSpace",
                         "newProjectViaProjectGallery", "openProjectViaProjectGallery"}))
        return true;
    if (action == QLatin1String("toggleStatusBar:"))
        return titleByVisibility(item, isStatusBarVisible(), "Hide Status Bar", "Show Status Bar");
    // A module the application did not register leaves its items disabled.
    if (action == QLatin1String("toggleShelf:"))
        return titleByVisibility(item, isShelfVisible(), "Hide Shelf", "Show Shelf")
               && (isShelfVisible() || (m_shelfController && m_shelfController->hasVisibleShelfModules()));
    if (action == QLatin1String("toggleShelfModule:")) {
        const QString name = item->representedObject().toString();
        // Called for the mark only; the answer comes from the return below. The mark needs the
        // shelf open as well as the module selected, so closing the shelf clears it on the next
        // validation.
        checkedWhen(item, isShelfVisible() && m_shelfController
                              && m_shelfController->selectedShelfModuleUniqueName() == name);
        return canShowShelfModule(m_shelfController, name);
    }
    // A search only reads, as Find does; the library and the project
    // inspector are for changing the project and keep its rule below.
    if (action == QLatin1String("showSearch:"))
        return canShowShelfModule(m_shelfController, kSearchShelfName);
    // This row can only refuse. With the module at hand the item goes on to the read-only test at
    // the end, which a return of true here would bypass.
    if (action == QLatin1String("showLibrary:") && !canShowShelfModule(m_shelfController, kLibraryShelfName))
        return false;
    if (action == QLatin1String("showInspectorShelfTab:")
        && !canShowShelfModule(m_shelfController, kInspectorShelfName))
        return false;
    if (action == QLatin1String("toggleStatusBarModule:"))
        return checkedWhen(item, m_statusBarController && m_statusBarController->isStatusBarModuleEnabled(
                                                              item->representedObject().toString()));
    if (action == QLatin1String("toggleFigureHelperModule:")) {
        const std::optional<FigureHelperModuleClass> helper =
            figureHelperModuleClassWithIdentifier(item->representedObject().toString());
        // An unknown identifier disables the item and leaves its check mark as it was.
        if (!helper)
            return false;
        return checkedWhen(item, helper->isEnabled());
    }
    if (isOneOf(action, {"find:", "findInSleuthShelf:"}))
        return true;
    // Preview generation: a read-only project's previews are simply up to date.
    if (isOneOf(action, {"generateMissingIdeaSpacePreviews:", "regenerateAllIdeaSpacePreviews:"}))
        return true;

    // Output.
    if (action == QLatin1String("printDocument:")) {
        // Three cases share the command, and only the title tells them apart, since all return
        // true. The notes window is asked first, so with it in front the item speaks of notes even
        // if the organizer has documents selected.
        const QWidget* keyWindow = QApplication::activeWindow();
        if (keyWindow && keyWindow->objectName() == QLatin1String("TavloNotes")) {
            setTitle(item, "Print Notes...");
            return true;
        }
        if (m_organizerController && !m_organizerController->selectedOrganizerDocumentAssets().isEmpty()) {
            setTitle(item, "Print Document");
            return true;
        }
        setTitle(item, "Print...");
        // The scope prompt says when nothing may be printed.
        return true;
    }
    if (isOneOf(action, {"mailDocument:", "mailDocumentAsPDF:", "mailProjectStatistics:"}))
        return true;
    // Export commands: they only read the project.
    if (isExportAction(action))
        return validateExportAction(action);
    // --- end of export commands ---
    if (action == QLatin1String("createArchive:"))
        return document && !document->isUntitled();
    // PDF mirror.
    if (action == QLatin1String("publishPDF:"))
        return document && m_project && m_project->isPublishPDFEnabled() && !document->isPreviewUpdateInProgress()
               && !document->isPreparingToQuit();

    // Navigation: while text is edited, the keys of these belong to the text.
    if (action == QLatin1String("goBackwardInHistory:"))
        return !textHasFocus && canGoBackwardInHistory();
    if (action == QLatin1String("goForwardInHistory:"))
        return !textHasFocus && canGoForwardInHistory();
    if (action == QLatin1String("selectPreviousOrganizerItem:"))
        return !textHasFocus && canGoPrevious();
    if (action == QLatin1String("selectNextOrganizerItem:"))
        return !textHasFocus && canGoNext();
    if (action == QLatin1String("selectFirstOrganizerItem:") || action == QLatin1String("selectLastOrganizerItem:"))
        return !textHasFocus && m_organizerController;
    // As the organizer itself offers them.
    if (action == QLatin1String("selectPreviousSection:"))
        return canGoPreviousSection();
    if (action == QLatin1String("selectNextSection:"))
        return canGoNextSection();

    // The organizer decides its own items: those of the Organizer menu and
    // every command the window hands it, in any menu or the toolbar.
    if (isOrganizerForwardedAction(action) || isInMenu(item, mainMenuSubmenu(kMenuOrganizerTag))) {
        // An empty optional means the organizer gave no answer, and the item goes on to the rows
        // below; false is an answer and disables it at once. A plain bool could not keep the two
        // apart.
        if (const std::optional<bool> answer = platform::menuItemValidation(m_organizerController, item)) {
            // The window's own item names the pane in full.
            if (action == QLatin1String("toggleFilter:"))
                titleByVisibility(item, m_organizerController->isFilterVisible(), "Hide Organizer Filter",
                                  "Show Organizer Filter");
            return *answer;
        }
    }

    // The mark compares the item's displayed title with the stored units, so both must be spelled
    // the same; Points is the default.
    if (action == QLatin1String("takeRulerUnitsFrom:"))
        return checkedWhen(item, item->title()
                                     == defaults().stringForKeyWithDefault(QStringLiteral("Ruler Units"),
                                                                           QStringLiteral("Points")));
    if (action == QLatin1String("showPageBreaks:"))
        return titleByVisibility(item, defaults().boolForKey(kProjectWindowShowPageBreaksKey), "Hide Page Breaks",
                                 "Show Page Breaks");

    // Sidebar and organizer panes.
    if (action == QLatin1String("toggleOrganizer:"))
        return titleByVisibility(item, isOrganizerVisible(), "Hide Organizer", "Show Organizer");
    if (action == QLatin1String("toggleMasters:"))
        return titleByVisibility(item, isMastersVisible(), "Hide Masters", "Show Masters");

    // Focus, panes and the window.
    if (action == QLatin1String("focusOnOrganizer:"))
        return isOrganizerVisible();
    if (action == QLatin1String("focusOnContent:"))
        return m_contentController && m_contentController->activeSubContentView();
    if (action == QLatin1String("switchActiveView:"))
        return m_contentController && m_contentController->canSwitchActiveView();
    if (action == QLatin1String("toggleSecondaryView:"))
        return titleByVisibility(item, secondaryVisible, "Hide Secondary View", "Show Secondary View");
    if (action == QLatin1String("toggleSecondaryViewOrientation:")) {
        const bool sideBySide = m_contentController && m_contentController->isSecondaryViewSideBySide();
        // The title names the arrangement the command would switch to, so side by side gives
        // Below. It is set even when no secondary view shows and the item is disabled.
        setTitle(item, sideBySide ? "Set Secondary View Below" : "Set Secondary View On Side");
        return secondaryVisible;
    }
    // Level 3 marks this item and level -1 the next one; as both read the same value, at most one
    // is checked, and any other level checks neither.
    if (action == QLatin1String("toggleWindowAlwaysOnTop:"))
        return checkedWhen(item, m_windowLevel == 3);
    if (action == QLatin1String("toggleWindowAlwaysOnBottom:"))
        return checkedWhen(item, m_windowLevel == -1);
    if (action == QLatin1String("toggleToolbar:"))
        return titleByVisibility(item, isToolbarVisible(), "Hide Toolbar", "Show Toolbar");
    if (action == QLatin1String("newWindowForDocument:"))
        return document && !document->isUntitled();
    if (action == QLatin1String("printProject:"))
        return true;
    if (isOneOf(action, {"showPresentation:", "showPresentationInWindow:"})) {
        auto* services = ProjectWindowServices::shared();
        return services && services->canStartPresentation();
    }
    // Share menu: these only read the project.
    if (isOneOf(action, {"share:", "shareProjectWithCustomActionsInfo:"}))
        return m_project != nullptr;
    // --- end of share menu ---
    if (action == QLatin1String("toggleInspectorBar:"))
        return titleByVisibility(item, isInspectorBarVisible(), "Hide Inspector Bar", "Show Inspector Bar");
    // Notes window: closing it always works; opening needs a note to show.
    if (action == QLatin1String("toggleNotesInspector:")) {
        const bool visible = isNotesInspectorVisible();
        // The title is set before the answer is known, so an item that cannot open the window
        // still reads Show Notes Inspector.
        titleByVisibility(item, visible, "Hide Notes Inspector", "Show Notes Inspector");
        return visible || canShowNotesInspector();
    }
    if (action == QLatin1String("showNotesInspector:"))
        return canShowNotesInspector();
    if (action == QLatin1String("hideNotesInspector:"))
        return isNotesInspectorVisible();
    // --- end of notes window ---

    // Everything below changes the project.
    if (!document || document->isReadOnly())
        return false;
    // Standing after the read-only test, this enables an item of the Advanced menu only while the
    // document can be changed. It also comes before the importAsset: row, so an item with that
    // action in this menu skips the test for open documents.
    if (isInMenuTitled(item, platform::localizedString("Advanced")))
        return true;
    if (action == QLatin1String("importAsset:")) {
        const platform::DocumentControllerBase* documents =
            platform::DocumentControllerBase::sharedDocumentController();
        return documents && !documents->documents().isEmpty();
    }
    // An action no row names is enabled here as long as the document can be changed. A new command
    // that only reads the project needs its own row above the read-only test, or it is off in a
    // read-only project.
    return true;
}

// Whether anyone would take the action at all. It can only rule items out: any action not singled
// out here counts as answered, and the rows of validateMenuItem still have their say. For a
// forwarded command the organizer's own answer is final at this step.
bool ProjectController::isActionAnswered(const QString& action) const
{
    if (isOrganizerForwardedAction(action))
        return organizerTakesForwardedAction(action);
    if (action == QLatin1String("addOrganizerItem:"))
        return canAddOrganizerItem();
    // This command is for the application delegate, not the window, so the item is off when the
    // delegate does not respond to it.
    if (action == QLatin1String("showSleuth:"))
        return platform::respondsToAction(platform::applicationDelegate(), action);
    return true;
}

} // namespace project
