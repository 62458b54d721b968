#include "app/MainMenuBuilding.h"
#include "organizer/OrganizerController.h"
#include "organizer/OrganizerLabels.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "project/ProjectController.h"

#include <QApplication>
#include <QMenu>

namespace app::menu {

namespace {

struct TaggedItem {
    const char* title;
    int tag;
};

void addTaggedItems(QMenu* menu, const char* action, std::initializer_list<TaggedItem> items)
{
    for (const TaggedItem& item : items)
        addItem(menu, item.title, action)->setTag(item.tag);
}

// No label, then the labels by number; validation gives them their names.
void addLabelItems(QMenu* menu)
{
    addItem(menu, "None", "setOrganizerItemColorLabel:")->setTag(0);
    for (int label = 1; label <= organizer::organizerLabelCount(); ++label)
        addItem(menu, "Label", "setOrganizerItemColorLabel:")->setTag(label);
}

} // namespace

// The window hands these to its organizer; the window inserts "New Section"
// before "New Folder", and the launch adds the Alt-only preview items.
void buildOrganizerMenu(QMenu* menu)
{
    addItem(menu, "New &Idea Space", "addIdeaSpace:", ctrl(u'N'));
    addItem(menu, "New Idea Space with &Current Style", "addIdeaSpaceWithCurrentStyle:");
    addItem(menu, "New Idea Space with &Default Style", "addIdeaSpaceWithDefaultStyle:");
    addItem(menu, "New Idea Space from &Gallery…", "addIdeaSpaceViaGallery:");
    addItem(menu, "New &Folder", "addFolder:");
    addItem(menu, "New Folder from Selection", "addFolderFromSelection:");
    addItem(menu, "New Di&vider", "addDivider:");
    addItem(menu, "New Doc&ument", "addRTFDDocument:");
    addSeparator(menu);
    addItem(menu, "&Rename", "renameSelectedOrganizerItem:", alone(kF2Key));
    addItem(menu, "D&elete", "deleteSelectedOrganizerItems:");
    addItem(menu, "Move to Arc&hive", "archiveSelectedOrganizerItems:");
    // Tab and Shift+Tab in the outline; Ctrl with brackets arranges figures.
    addItem(menu, "I&ndent", "indentSelectedOrganizerItems:");
    addItem(menu, "&Outdent", "outdentSelectedOrganizerItems:");
    addSeparator(menu);
    addItem(menu, "Pin", "togglePinSelectedOrganizerItems:");
    addLabelItems(addSubmenu(menu, "La&bel"));
    addTaggedItems(addSubmenu(menu, "Sort Siblings By"), "takeSortByFrom:",
                   {{"Title A to Z", 0},
                    {"Title Z to A", 5},
                    {"Date Modified Old to New", 1},
                    {"Date Modified New to Old", 2},
                    {"Date Created Old to New", 3},
                    {"Date Created New to Old", 4},
                    {"Date Added Old to New", 6},
                    {"Date Added New to Old", 7}});
    addTaggedItems(addSubmenu(menu, "Previe&ws"), "takePreviewSizeFrom:",
                   {{"None", 0}, {"Small", 5}, {"Medium", 10}, {"Large", 50}, {"X-Large", 75}});
    addSeparator(menu);
    addItem(menu, "Rename &Section", "renameSelectedSection:");
    addItem(menu, "Delete Sec&tion", "deleteSelectedSections:");
    addItem(menu, "Move Section to Archive", "archiveSelectedSections:");
    addSeparator(menu);
    addItem(menu, "E&xpand", "expandSelectedOrganizerItems:");
    addItem(menu, "Expand &All", "expandAllOrganizerItems:");
    addItem(menu, "Co&llapse", "collapseSelectedOrganizerItems:");
    addItem(menu, "Colla&pse All", "collapseAllOrganizerItems:");
    addSeparator(menu);
    // The filter pane's save button, its table's double click and Delete
    // key, and its typing menu button.
    addItem(menu, "Save Smart Filter…", "saveSmartFilter:");
    addItem(menu, "Edit Smart Filter…", "smartFilterHandleDoubleClick:");
    addItem(menu, "Delete Smart Filter", "deleteSelectedSmartFilter:");
    addItem(menu, "Insert Filter Term", "showTypingPopupMenu:");
    addSeparator(menu);
    // The canvas in front selects its own idea space here.
    addItem(menu, "Reveal in Organi&zer", "revealIdeaSpaceInOrganizer:");
    addSeparator(menu);
    // Mails of the organizer's selection; those of File › Mail Figures As go
    // to the organizer too while it has the focus.
    addItem(menu, "Mail as Tavlo Project…", "mailAsTavloProject:");
    addItem(menu, "Mail as Idea Space Template…", "mailAsTemplate:");
    addSeparator(menu);
    addItem(menu, "Save as Idea Space St&yle…", "saveAsIdeaSpaceStyle:");
    addItem(menu, "Save as Idea Space Te&mplate…", "saveAsIdeaSpaceTemplate:");
    addItem(menu, "Save Contents as Stencils…", "saveContentsAsStencils:");
    addSeparator(menu);
    addItem(menu, "Spread PDF Across Idea Spaces", "spreadPDF:");
}

// History and item steps are disabled while text is edited, so their keys
// (Ctrl with brackets and arrows) reach the text there. Ctrl with a bracket
// alone is the stacking order's, so history adds Alt.
void buildGoMenu(QMenu* menu)
{
    addItem(menu, "&Back", "goBackwardInHistory:", ctrlAlt(u'['));
    addItem(menu, "&Forward", "goForwardInHistory:", ctrlAlt(u']'));
    addSeparator(menu);
    addItem(menu, "&Home", "gotoHome:", ctrl(u'H'));
    addSeparator(menu);
    addItem(menu, "&Previous Item", "selectPreviousOrganizerItem:", ctrl(kUpArrowKey));
    addItem(menu, "&Next Item", "selectNextOrganizerItem:", ctrl(kDownArrowKey));
    addItem(menu, "F&irst Item", "selectFirstOrganizerItem:", ctrl(kHomeKey));
    addItem(menu, "&Last Item", "selectLastOrganizerItem:", ctrl(kEndKey));
    addItem(menu, "Go to Item N&umber…", "gotoOrganizerItemAtCountNumber:", ctrlAlt(u'g'));
    addSeparator(menu);
    addItem(menu, "Previous &Section", "selectPreviousSection:", ctrl(kPageUpKey));
    addItem(menu, "Ne&xt Section", "selectNextSection:", ctrl(kPageDownKey));
    addSeparator(menu);
    addItem(menu, "Focus on &Organizer", "focusOnOrganizer:");
    addItem(menu, "Focus on &Content", "focusOnContent:");
    addItem(menu, "Focus on Status B&ar", "focusOnStatusBar:");

    // --- Organizer Items: the front project window's outline, made afresh each
    // time the Go menu opens; empty without a project window.
    addSeparator(menu);
    QMenu* organizerItems = addSubmenu(menu, "Organizer Items");
    QObject::connect(menu, &QMenu::aboutToShow, organizerItems, [organizerItems] {
        organizerItems->clear();
        auto* window = qobject_cast<project::ProjectController*>(platform::windowController(QApplication::activeWindow()));
        if (organizer::OrganizerController* organizer = window ? window->organizer() : nullptr)
            organizer->fillOrganizerNavigatorMenu(organizerItems);
    });
    // --- end of Organizer Items ---
}

} // namespace app::menu
