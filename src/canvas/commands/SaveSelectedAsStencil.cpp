// Save as Stencil: copies of the selected figures in a new stencil idea
// space of the personal stencils project or of the project's master
// stencils; and the way from an instance back to its master stencil.
#include "canvas/IdeaSpaceView.h"

#include "canvas/CanvasHost.h"
#include "canvas/commands/SaveStyleAccessory.h"
#include "canvas/commands/SaveStyleAlert.h"
#include "canvas/commands/StencilCopies.h"

#include "hvcore/Alerts.h"
#include "hvcore/Geometry.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include "platform/Alert.h"
#include "platform/Localization.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace canvas {

using namespace tavlocore;
using platform::localizedFormat;
using platform::localizedString;

namespace {

// A null library gives an empty list, so the personal pop-up can be built even when no personal
// stencils project is there.
QList<std::shared_ptr<TXAssetTag>> galleryTagsOf(const TXAssetLibrary* library)
{
    return library ? library->tagsWithValueForCustomKey(true, kTXAssetTagCollectionKey)
                   : QList<std::shared_ptr<TXAssetTag>>();
}

// A null tag leaves the stencil untagged, and so does a stencil whose asset the library does not
// find. Neither case is reported, as the stencil itself is already made.
void tagStencil(TXAssetLibrary& library, const TXBaseDrawing& stencil, const std::shared_ptr<TXAssetTag>& tag)
{
    if (!tag)
        return;
    if (const TXAssetPointer asset = library.assetWithUUID(stencil.assetUUID()))
        library.associateAssetWithTag(asset, tag);
}

// The title is the text to look up, so callers pass the plain literal and it is localized here.
void cannotSave(const char* title)
{
    hvcore::HVRunWarningAlert(localizedString(title),
                              localizedString("The stencil could not be made; nothing was saved."));
}

} // namespace

// Asks for a name, a destination and optional gallery tags, then makes the personal and the master
// stencil in separate steps. Each step imports its own copies, because the two stencils live in
// different projects. Only the master step ties the selected figures to their copies.
void IdeaSpaceView::saveSelectedAsStencil(QObject*)
{
    const TXFigureList selected = selectedFigures();
    const auto project = this->project();
    if (selected.empty() || !project)
        return;
    // One selected figure puts its own group name in the title; two or more are called complex.
    const QString message = selected.size() == 1
        ? localizedFormat("Save As %@ Stencil", {selected.front()->displayableKeyForStyleGroup()})
        : localizedString("Save As Complex Stencil");
    // Either may be null here. The alert still appears, and the lack of a personal library is
    // reported once a destination that needs it is chosen.
    const std::shared_ptr<TXProject> personalProject = m_host ? m_host->personalStencilsProject() : nullptr;
    const std::shared_ptr<TXAssetLibrary> personalLibrary = personalProject ? personalProject->assetLibrary() : nullptr;

    auto* accessory = new SaveStyleAccessory(*this, proposedStencilNameForFigures(selected));
    accessory->addTagPopUp(SaveStyleDestination::Master,
                           localizedString("Select an optional master stencils gallery tag"),
                           galleryTagsOf(project->assetLibrary().get()));
    accessory->addTagPopUp(SaveStyleDestination::Personal,
                           localizedString("Select an optional personal stencils gallery tag"),
                           galleryTagsOf(personalLibrary.get()));
    // The alert takes the accessory and stays in scope to the end of the method, because the name,
    // the destination and the chosen tags are read from the accessory after the modal run.
    platform::Alert alert = saveStyleAlert(
        message,
        localizedString("Please enter a name for your new figure stencil and specify how it should be saved."),
        QStringLiteral("figures/#figure-stencils"), accessory);
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return;
    const QString name = accessory->nameField()->text();
    const SaveStyleDestination destination = accessory->destination();
    // The copies are packed in back-to-front order; the list taken before the alert serves for the
    // title, the proposed name and the master links.
    const TXFigureList packed = selectedFiguresBackToFront();

    // Both destination tests work by exclusion: Personal enters this block alone, Master the next
    // one alone, and Both passes through the two in turn.
    if (destination != SaveStyleDestination::Master) {
        // Without the personal stencils project open there is nowhere to
        // save, and saying nothing would look like success.
        if (personalLibrary)
            personalLibrary->beginBulkChanges();
        // A null at any step makes the later ones null too, so a stencil that exists proves that
        // the copies, the library and the project do as well.
        const auto copies = personalLibrary ? importedFigureCopies(project, packed, personalProject) : nullptr;
        const auto stencil = copies ? personalProject->organizerItemManager()->createDrawingWithTitleParentAtIndex(
                                          name, nullptr, -1)
                                    : nullptr;
        if (stencil) {
            fillStencilWithCopies(*stencil, copies->figures());
            m_host->updatePreviewImageOfDrawing(personalProject, *stencil);
            tagStencil(*personalLibrary, *stencil, accessory->chosenTag(SaveStyleDestination::Personal));
            m_host->schedulePersonalStencilsAutosaving();
        }
        // The bulk change is closed whether or not a stencil was made, and before the warning, so
        // it does not stay open while the warning is shown.
        if (personalLibrary)
            personalLibrary->endBulkChanges();
        if (!stencil)
            cannotSave("Unable to Save Personal Stencil");
    }
    if (destination != SaveStyleDestination::Personal) {
        TXOrganizerItemManager* organizer = project->organizerItemManager();
        // Without an organizer the root is null, then the copies are null, and the organizer is
        // not used to create the drawing.
        const TXAssetPointer root = organizer ? organizer->masterStencilsRootAsset() : nullptr;
        const auto copies = root ? importedFigureCopies(project, packed, project) : nullptr;
        const auto stencil = copies ? organizer->createDrawingWithTitleParentAtIndex(name, root, -1) : nullptr;
        if (!stencil) {
            cannotSave("Unable to Save Master Stencil");
            return;
        }
        tagStencil(*project->assetLibrary(), *stencil, accessory->chosenTag(SaveStyleDestination::Master));
        fillStencilWithCopies(*stencil, copies->figures());
        if (m_host)
            m_host->updatePreviewImageOfDrawing(project, *stencil);
        // The map leads from the selected figures' UUIDs to those of their copies, so this needs
        // the same import that filled the stencil.
        if (const auto shown = drawing())
            shown->connectFiguresToMasterFigureInstancesUsingMapWithMasterAssetUUID(selected, copies->figureUUIDMap(),
                                                                                   stencil->assetUUID());
    }
}

// Needs exactly one selected figure with a master asset UUID, and a host to carry out the jump;
// otherwise nothing happens.
void IdeaSpaceView::editSelectedMasterStencil(QObject*)
{
    const TXFigureList selected = selectedFigures();
    if (selected.size() != 1 || !m_host)
        return;
    const auto& figure = selected.front();
    if (figure->masterAssetUUID().isEmpty())
        return;
    // An instance that is a group stands for the stencil as a whole, so its jump names the idea
    // space with an empty figure UUID. Other figures jump to their own master figure inside it.
    const bool groupInstance =
        figure->isInstanceOfMasterStencil() && std::dynamic_pointer_cast<TXGroupFigure>(figure) != nullptr;
    m_host->gotoJumpTargetInPrimaryView(
        TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(
            figure->masterAssetUUID(), groupInstance ? QString() : figure->masterFigureUUID()),
        true);
}

} // namespace canvas
