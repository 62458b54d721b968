// The Idea Space popover's style page: the gallery of saved idea-space
// styles, or, for an idea space made from a master template, the master
// templates that fit it.
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "inspector/StyleGallery.h"

#include "canvas/commands/NamedUndoStep.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

using platform::localizedString;

namespace {

constexpr QSize kMasterPreviewSize(48, 48);

// The two keys are plain literals, while every mail text goes through localizedString. Each mail
// function ignores the string it is given, so the wording is the same for any style that is
// shared.
StyleGallery::Settings ideaSpaceGallerySettings()
{
    StyleGallery::Settings settings;
    settings.titlesVisibleKey = QStringLiteral("Idea Space Style Gallery Show Titles");
    settings.lightKey = QStringLiteral("Idea Space Style Gallery Light");
    // Rename stays enabled while typing; an empty name is still ignored.
    settings.renameFieldRequired = false;
    settings.mailSubject = [](const QString&) { return localizedString("Tavlo idea space style"); };
    settings.mailBodyToFriend = [](const QString&) {
        return localizedString("Here is an idea space style that I wanted to share with you. Simply double-click the "
                               "attachment to install it within Tavlo as a personal style.\r\rEnjoy!\r\r");
    };
    settings.mailBodyToMaker = [](const QString&) {
        return localizedString("Hi Quenfar,\r\rHere is an idea space style that I wanted to share with the Tavlo "
                               "community.\r\r");
    };
    return settings;
}

} // namespace

// Builds the heading and, below it, the gallery, but puts no styles in the list; that is left to
// setupStyleGallery and refreshStyle. The hooks capture this controller, so the gallery must not
// outlive it.
QWidget* IdeaSpaceBackgroundPopoverController::makeStylePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("stylePage"));
    auto* layout = new QVBoxLayout(page);
    m_styleHeadingField = new QLabel(localizedString("Style"), page);
    m_styleHeadingField->setObjectName(QStringLiteral("styleHeadingField"));
    layout->addWidget(m_styleHeadingField);

    StyleGallery::Hooks hooks;
    // The idea space's own style, not one shared by all inspected.
    hooks.currentStyleUUID = [this](const QString&) {
        // With three idea spaces inspected, the first one's style is answered even when the others
        // differ. With none the answer is an empty string.
        const auto drawings = ideaSpaces();
        return drawings.empty() ? QString() : drawings.front()->styleUUID();
    };
    hooks.updateStyle = [this](QObject* sender) { updateStyle(sender); };
    // Master templates are listed as entries without a style, and
    // fillStylesWithMasterTemplatesForIdeaspace puts the master's asset UUID into entry.uuid. That
    // is why the UUID can go straight to changeToMasterOfEntry.
    hooks.pickEntryWithoutStyle = [this](const StyleImageDataItem& entry) { changeToMasterOfEntry(entry.uuid); };
    hooks.refreshStyle = [this] { refreshStyle(); };
    // The hooks are moved into the gallery, so all of them have to be set before this line.
    m_styleGallery = new StyleGallery(this, ideaSpaceGallerySettings(), std::move(hooks));
    layout->addWidget(m_styleGallery->makeView(page), 1);
    return page;
}

void IdeaSpaceBackgroundPopoverController::setupStyleGallery()
{
    // The gallery set itself up with the page: item kinds, appearance,
    // repositories and the style manager's notices.
    if (m_styleGallery)
        m_styleGallery->fillStyleRepositories();
}

void IdeaSpaceBackgroundPopoverController::tearDownStyleGallery()
{
    // Late previews and notices must not reach a page that is going.
    delete m_styleGallery;
    // refreshStyle and the collection view methods at the end test this pointer, so a call that
    // comes after the page is gone finds null and does nothing.
    m_styleGallery = nullptr;
    // The member is a shared pointer and would otherwise keep the idea space alive. Without it
    // changeToMasterOfEntry also returns early.
    m_showingMastersForIdeaspace.reset();
}

// Decides what the gallery lists, going by the first inspected idea space alone: with a master
// template it shows the compatible masters, without one the saved styles. Runs again through the
// gallery's refreshStyle hook.
void IdeaSpaceBackgroundPopoverController::refreshStyle()
{
    // The heading and the gallery are made with the page, so there is nothing to fill before the
    // view is loaded or after the gallery was torn down.
    if (!isViewLoaded() || !m_styleGallery)
        return;
    const auto drawings = ideaSpaces();
    const std::shared_ptr<tavlocore::TXBaseDrawing> first = drawings.empty() ? nullptr : drawings.front();
    if (first && !first->masterTemplateAssetUUID().isEmpty()) {
        // Set before the list is filled, because changeToMasterOfEntry refuses to act on a pick
        // while no idea space is noted here.
        m_showingMastersForIdeaspace = first;
        fillStylesWithMasterTemplatesForIdeaspace(first);
        return;
    }
    // Leaving the masters: the style list is always made again.
    if (m_showingMastersForIdeaspace)
        m_styleGallery->forgetStyleableObject();
    // Cleared only after the test above, which still needs the old value to know that masters were
    // on show.
    m_showingMastersForIdeaspace.reset();
    m_styleHeadingField->setText(localizedString("Style"));
    // With nothing inspected, first is null and is handed on as it is, together with no particular
    // repository.
    m_styleGallery->fillStylesWithStyleableObjectInRepository(first, std::nullopt);
}

// Makes one gallery entry for each master the organizer finds compatible with the idea space. The
// entries carry a UUID, a title and perhaps a picture, but no style, so a pick comes back through
// the pickEntryWithoutStyle hook.
void IdeaSpaceBackgroundPopoverController::fillStylesWithMasterTemplatesForIdeaspace(
    const std::shared_ptr<tavlocore::TXBaseDrawing>& ideaSpace)
{
    if (!m_styleGallery || !ideaSpace)
        return;
    m_styleHeadingField->setText(localizedString("Change Master"));
    m_styleHeadingField->adjustSize();
    // Stays empty when there is no organizer or no compatible master, and is still handed to the
    // gallery, so the heading and the list change together.
    std::vector<StyleImageDataItemPointer> entries;
    tavlocore::TXOrganizerItemManager* organizer = organizerItemManager();
    const std::shared_ptr<tavlocore::TXProject> shown = project();
    if (organizer)
        for (const tavlocore::TXAssetPointer& master : organizer->compatibleMasterTemplatesForDrawing(ideaSpace)) {
            // Without a project the entry keeps its title and UUID and merely has no preview
            // image.
            auto entry = std::make_shared<StyleImageDataItem>();
            entry->uuid = master->uuid();
            entry->title = master->title();
            if (shown)
                entry->image = shown->previewForOrganizerAssetOfSize(master, kMasterPreviewSize);
            entries.push_back(std::move(entry));
        }
    // The second argument is an asset UUID like those in entry->uuid, so the idea space's present
    // master can be told from the others.
    m_styleGallery->fillWithEntriesWithoutStyles(std::move(entries), ideaSpace->masterTemplateAssetUUID());
}

// Carries out a pick in the master list: looks up the drawings behind the old and the new master,
// then has the idea space move from one to the other. Returns without a change when the organizer,
// the library, the inspected idea space or the new master's drawing is missing.
void IdeaSpaceBackgroundPopoverController::changeToMasterOfEntry(const QString& masterAssetUUID)
{
    const auto drawings = ideaSpaces();
    tavlocore::TXOrganizerItemManager* organizer = organizerItemManager();
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = assetLibrary();
    if (drawings.empty() || !organizer || !library || !m_showingMastersForIdeaspace)
        return;
    // Goes from asset UUID to asset to drawing and gives null as soon as a step fails. An empty
    // UUID is not looked up at all.
    const auto drawingOfAsset = [&](const QString& uuid) -> std::shared_ptr<tavlocore::TXBaseDrawing> {
        const tavlocore::TXAssetPointer asset = uuid.isEmpty() ? nullptr : library->assetWithUUID(uuid);
        return asset ? organizer->weakDrawingWithAsset(asset) : nullptr;
    };
    const std::shared_ptr<tavlocore::TXBaseDrawing> current = drawingOfAsset(drawings.front()->masterTemplateAssetUUID());
    // Only the new master is required. The old one may be null, for example when its asset has
    // left the library, and is therefore passed on as a pointer, while the new one is passed as a
    // reference.
    const std::shared_ptr<tavlocore::TXBaseDrawing> next = drawingOfAsset(masterAssetUUID);
    if (!next)
        return;
    // A copy of the shared pointer keeps this idea space alive and unchanged for the call below,
    // even if a refresh set off by the change replaces or clears the member.
    const std::shared_ptr<tavlocore::TXBaseDrawing> following = m_showingMastersForIdeaspace;
    canvas::asOneStep(undoManager(), "Change Master",
                      [&] { following->changeToMasterFromCurrentMaster(*next, current.get()); });
}

// Leaves the work to the organizer controller, which is reached by action name, with the original
// sender passed along. Without a window or an organizer controller nothing is sent.
void IdeaSpaceBackgroundPopoverController::updateStyle(QObject* sender)
{
    project::ProjectController* window = projectController();
    if (QObject* organizer = window ? window->organizerController() : nullptr)
        platform::sendAction(QStringLiteral("updateMasterOrPersonalStyleForSelected:"), organizer, sender);
}

// This and the four methods after it pass the collection view's calls on to the gallery. While
// there is no gallery the section counts 0 items, so the view has none to ask for.
int IdeaSpaceBackgroundPopoverController::styleCollectionViewNumberOfItemsInSection(
    controls::CollectionView* collectionView, int section)
{
    return m_styleGallery ? m_styleGallery->collectionViewNumberOfItemsInSection(collectionView, section) : 0;
}

controls::CollectionViewItemBase*
IdeaSpaceBackgroundPopoverController::styleCollectionViewItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* collectionView, const controls::IndexPath& path)
{
    return m_styleGallery ? m_styleGallery->collectionViewItemForRepresentedObjectAtIndexPath(collectionView, path)
                          : nullptr;
}

void IdeaSpaceBackgroundPopoverController::styleCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath(
    controls::CollectionView* collectionView, controls::CollectionViewItemBase* item, const controls::IndexPath& path)
{
    if (m_styleGallery)
        m_styleGallery->collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(collectionView, item, path);
}

void IdeaSpaceBackgroundPopoverController::styleCollectionViewDidSelectItemsAtIndexPaths(
    controls::CollectionView* collectionView, const controls::IndexPathSet& paths)
{
    if (m_styleGallery)
        m_styleGallery->collectionViewDidSelectItemsAtIndexPaths(collectionView, paths);
}

// A null menu is the answer when no gallery exists.
QMenu* IdeaSpaceBackgroundPopoverController::styleCollectionViewMenuForEvent(controls::CollectionView* collectionView,
                                                                             const QMouseEvent& event)
{
    return m_styleGallery ? m_styleGallery->collectionViewMenuForEvent(collectionView, event) : nullptr;
}

} // namespace inspector
