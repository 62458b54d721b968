/*
 * Turns a choice in the gallery into a change to a project: figures pasted on the canvas, an idea
 * space added, a style applied, or a new untitled project opened. The grid's selection becomes a
 * list of data items, and the kind of the first one picks the branch that handles it. The
 * completion options decide whether a project is made first, whether something is inserted and
 * whether a style is applied. Figures reach the canvas as a project package encoded on a private
 * pasteboard, and the follow-up steps read the result back from the canvas's selection. Drilling
 * into a stencil, the source list's visibility and building masters from a collection are handled
 * here too.
 */
#include "project/GalleryController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextView.h"
#include "organizer/OrganizerController.h"
#include "organizer/OrganizerCurrentEvent.h"
#include "platform/DocumentControllerBase.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "project/GallerySourceNode.h"
#include "project/IdeaSpaceTemplateAdding.h"
#include "project/MastersController.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/text/TXAttributedString.h"
#include "tavlocore/view/TXEvent.h"

#include <QAbstractButton>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace project {

namespace {

using tavlocore::TXAssetPointer;

// A selected source-list key that contains this text marks a row whose value may be a tag; without
// it the masters theme command has nothing to work on.
const QString kTagKeyMarker = QStringLiteral("{tag=");
const QString kLogTag = QStringLiteral("Gallery");
// Figures chosen with Option into a tabloid go in as its children.
constexpr int kCompositionChildLayoutHint = 4;

// The answer comes from the event being handled now and is not stored, so it has to be asked while
// the click or key press is still in progress.
bool isOptionKeyDown()
{
    return controls::currentEventModifiers().testFlag(Qt::AltModifier);
}


// Gives null both when there is no controller and when the active view is of another class, so
// callers have one null check for the two cases.
canvas::IdeaSpaceView* canvasOf(ProjectController* controller)
{
    return controller ? qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView()) : nullptr;
}

// The canvas's collection command for a layout filter; none for the others.
using CanvasCommand = void (canvas::IdeaSpaceView::*)(QObject*);
// The match is on the exact class name, and null means that there is nothing to create. The result
// is a member pointer, called as (canvas->*command)(sender).
CanvasCommand collectionCommandForLayout(const QString& layoutClassName)
{
    struct Row {
        const char* layout;
        CanvasCommand command;
    };
    // The two names of a row agree except for TXCompositionLayout, whose collection is made by
    // createTabloid.
    static const Row rows[] = {
        {"TXListLayout", &canvas::IdeaSpaceView::createList},
        {"TXMindmapLayout", &canvas::IdeaSpaceView::createMindmap},
        {"TXTableLayout", &canvas::IdeaSpaceView::createTable},
        {"TXIndexCardLayout", &canvas::IdeaSpaceView::createIndexCard},
        {"TXAlbumLayout", &canvas::IdeaSpaceView::createAlbum},
        {"TXPinboardLayout", &canvas::IdeaSpaceView::createPinboard},
        {"TXStackLayout", &canvas::IdeaSpaceView::createStack},
        {"TXKanbanLayout", &canvas::IdeaSpaceView::createKanban},
        {"TXCompositionLayout", &canvas::IdeaSpaceView::createTabloid},
        {"TXMatrixLayout", &canvas::IdeaSpaceView::createMatrix},
    };
    for (const Row& row : rows)
        if (layoutClassName == QLatin1String(row.layout))
            return row.command;
    return nullptr;
}

// The figures travel on a pasteboard of their own, never the clipboard, and
// it goes as soon as the canvas has taken them.
bool pasteFigures(canvas::IdeaSpaceView* canvas, const tavlocore::TXProjectPackage& package,
                  const QString& stencilUUID, bool placeAsStencil)
{
    // A false result here lets callers pass canvasOf's answer unchecked and touch the canvas only
    // after a successful paste.
    if (!canvas)
        return false;
    canvas::FigureArchive archive;
    archive.takePackageContents(package.contents());
    QMimeData pasteboard;
    canvas::setPasteboardDataForType(pasteboard, canvas::FigureArchiveCodec::encode(archive),
                                     canvas::kFigureArchivePasteboardType);
    // With placeAsStencil false, the UUID is not read and the canvas's selection stays as it was.
    if (placeAsStencil) {
        canvas::setPasteboardStringForType(pasteboard, stencilUUID, canvas::kFromStencilAssetUUIDPasteboardType);
        // With a tabloid active through the selected item, the selection is kept, since it is what
        // points the paste at that tabloid. In other cases it is cleared first, so the figures are
        // not placed relative to it.
        if (canvas->activeUnlockedCompositionFigureViaSelectedItem()) {
            if (isOptionKeyDown())
                canvas::setPasteboardDataForType(
                    pasteboard,
                    platform::dataFromPropertyList(
                        QVariantMap{{QStringLiteral("LayoutHint"), kCompositionChildLayoutHint}}),
                    canvas::kPlacementInfoPasteboardType);
        } else {
            canvas->clearSelection();
        }
    }
    // The pasteboard is a local object, so the canvas must be done with it when this call returns.
    const bool pasted = canvas->pasteFigureArchiveFromPasteboard(&pasteboard);
    pasteboard.clear();
    return pasted;
}

// Titles in the grid's order.
void sortByTitle(tavlocore::TXAssetList& assets)
{
    // The sort is stable: assets whose titles compare as equal stay in the order in which the
    // library gave them.
    std::stable_sort(assets.begin(), assets.end(), [](const TXAssetPointer& a, const TXAssetPointer& b) {
        return GalleryController::compareGalleryTitles(a->title(), b->title()) < 0;
    });
}

// A text figure itself, not a kind made from it (the model's own classes
// come in subclasses that only make them).
bool isPlainTextFigure(const tavlocore::TXTextFigure* figure)
{
    // Null gives false, so the result of a dynamic cast can be passed straight in.
    return figure && figure->kind() == tavlocore::TXFigureKind::Text;
}

// Figures and drawings are the two kinds with a history known here. For another kind the result is
// null, and chooseStyle then keeps the undo manager it already had.
platform::UndoManager* undoManagerOf(const tavlocore::TXStyleable* object)
{
    if (const auto* figure = dynamic_cast<const tavlocore::TXBaseFigure*>(object))
        return figure->undoManager();
    if (const auto* drawing = dynamic_cast<const tavlocore::TXBaseDrawing*>(object))
        return drawing->undoManager();
    return nullptr;
}

} // namespace

// Making projects

ProjectDocument* GalleryController::openNewUntitledProject(bool setUp)
{
    if (!ProjectDocumentServices::shared())
        return nullptr;
    platform::DocumentControllerBase* documents = platform::DocumentControllerBase::sharedDocumentController();
    if (!documents)
        return nullptr;
    // The document is opened without being displayed, so that it can be set up before its windows
    // exist. A null result or a document of another class ends the call, and the error is
    // presented only if one was set.
    platform::Error error;
    auto* document = qobject_cast<ProjectDocument*>(documents->openUntitledDocumentAndDisplay(false, &error));
    if (!document) {
        if (error)
            documents->presentError(error);
        return nullptr;
    }
    // Must come before makeWindowControllers, so that the windows open on a project that already
    // has its first content.
    if (setUp)
        document->setupUntitledProject();
    // Each new project gets a window of its own: there are no tab groups.
    document->makeWindowControllers();
    document->showWindows();
    return document;
}

// Choosing

void GalleryController::choose(QObject*)
{
    controls::HVCollectionView* grid = m_galleryCollectionView;
    if (!grid)
        return;
    GalleryDataItemList items;
    // Paths outside the current data items are skipped, so a selection that no longer matches the
    // list cannot index past its end.
    for (const controls::IndexPath& path : grid->selectionIndexPaths())
        if (path.item >= 0 && path.item < m_galleryDataItems.size())
            items.append(m_galleryDataItems.at(path.item));
    chooseDataItems(items);
}

// The first item's class decides for the whole list. Only the branch for drilled figures uses the
// other items; templates, stencils and styles are taken one at a time.
void GalleryController::chooseDataItems(const GalleryDataItemList& items)
{
    // Looked at before a project is made: a choice of nothing makes none.
    const GalleryDataItemPointer chosen = items.value(0);
    if (!chosen)
        return;
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    ProjectController* target = host ? host->projectController() : nullptr;
    // The new project replaces the host's as the target. If it could not be opened the target is
    // null, and the branches below have to cope with that.
    if (m_onCompletionOptions & GalleryCompletionCreateProject) {
        // In idea-space mode the template becomes the first idea space.
        ProjectDocument* document = openNewUntitledProject(!m_showingIdeaSpaces);
        target = document ? document->projectController() : nullptr;
    }
    saveSettings();

    if (std::dynamic_pointer_cast<GalleryStencilDrillDownFigureDataItem>(chosen))
        pasteDrilledFigures(items, target);
    else if (const auto stencil = std::dynamic_pointer_cast<GalleryTemplateOrStencilDataItem>(chosen))
        chooseTemplateOrStencil(*stencil, target);
    else if (const auto style = std::dynamic_pointer_cast<GalleryStyleDataItem>(chosen))
        chooseStyle(*style, target);

    if (host && shouldCloseAfterChoosing())
        host->closeWindow();
}

// Decides whether one choice finishes the gallery. With the apply option set and no choose button,
// a single click leaves it open and a left double click closes it. With a choose button, or
// without the apply option, it closes at once.
bool GalleryController::shouldCloseAfterChoosing() const
{
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    // A style popover tries styles click after click; a double click takes one.
    if ((m_onCompletionOptions & GalleryCompletionApplyStyle) && !(host && host->chooseButton()))
        return organizer::currentApplicationEvent().isLeftDoubleClick();
    return true;
}

// Works back from the figures to their stencil: the first figure's drawing leads to its project,
// the project to its library, and the drawing's asset UUID to the stencil. A missing link on the
// way ends the call with nothing pasted.
void GalleryController::pasteDrilledFigures(const GalleryDataItemList& items, ProjectController* target)
{
    tavlocore::TXFigureList figures;
    // Items of another kind and items without a figure are passed over, so the list may be mixed.
    for (const GalleryDataItemPointer& item : items)
        if (const auto figureItem = std::dynamic_pointer_cast<GalleryStencilDrillDownFigureDataItem>(item))
            if (figureItem->figure)
                figures.push_back(figureItem->figure);
    if (figures.empty())
        return;
    const auto drawing = figures.front()->drawing();
    const auto stencilProject = drawing ? drawing->project() : nullptr;
    const auto library = stencilProject ? stencilProject->assetLibrary() : nullptr;
    // The drawing can be used without its own check, because a library was found only by way of
    // it.
    const TXAssetPointer stencil = library ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    if (!stencil)
        return;
    // Figures of another drawing cannot have come from this stencil.
    std::erase_if(figures, [&drawing](const std::shared_ptr<tavlocore::TXBaseFigure>& figure) {
        return figure->drawing() != drawing;
    });
    // Only the chosen figures are handed over for packaging, not the whole drawing. Tags that
    // stand for the stencil library's collections are then filtered out, so that they do not
    // travel into the target project.
    const auto package = tavlocore::TXProjectPackage::packageForProjectContainingFigures(stencilProject, figures);
    package->filterToExcludeTags(library->collectionTagUUIDs());
    // Null when there is no target. The paste then reports false, and the selection is not read.
    canvas::IdeaSpaceView* canvas = canvasOf(target);
    // The canvas selects what it pasted.
    if (pasteFigures(canvas, *package, stencil->uuid(), true))
        showContextMenuNoteForNewFigures(canvas->selectedUnlockedFigures());
}

void GalleryController::chooseTemplateOrStencil(const GalleryTemplateOrStencilDataItem& item,
                                                ProjectController* target)
{
    // Without the insert option a template or stencil has no effect here, as there is nothing in
    // it to apply to existing objects.
    if (!(m_onCompletionOptions & GalleryCompletionInsert) || !item.asset || !target)
        return;
    if (m_showingIdeaSpaces) {
        // While the masters show, the chosen template becomes a master.
        addIdeaSpaceWithIdeaSpaceTemplateAssetInWindow(*target, item.asset);
        return;
    }
    const TXAssetPointer stencil = item.asset;
    const auto library = stencil->library();
    // Each step passes null on to the next, so the single test of the drawing below covers a
    // missing library, project or organizer as well.
    const auto stencilProject = library ? library->project() : nullptr;
    tavlocore::TXOrganizerItemManager* stencilOrganizer =
        stencilProject ? stencilProject->organizerItemManager() : nullptr;
    const auto drawing = stencilOrganizer ? stencilOrganizer->weakDrawingWithAsset(stencil) : nullptr;
    if (!drawing)
        return;
    // Unlike a drilled choice, this takes all the figures of the stencil's drawing.
    const auto package =
        tavlocore::TXProjectPackage::packageForProjectContainingFigures(stencilProject, drawing->figures());
    package->filterToExcludeTags(library->collectionTagUUIDs());
    const tavlocore::TXOrganizerItemManager* targetOrganizer =
        target->project() ? target->project()->organizerItemManager() : nullptr;
    // The target project is asked, not the stencil's own: the same stencil may be a master for one
    // project and not for another. If it is one, the package records its UUID as the originating
    // master.
    if (targetOrganizer && targetOrganizer->isMasterStencil(stencil))
        package->setOriginatingMasterAssetUUID(stencil->uuid());
    canvas::IdeaSpaceView* canvas = canvasOf(target);
    // The canvas selects what it pasted.
    if (pasteFigures(canvas, *package, stencil->uuid(), true))
        showContextMenuNoteForNewFigures(canvas->selectedUnlockedFigures());
}

// Works in two stages. The branches first fill the list of objects, by making something new or by
// taking what the host or the canvas offers; the common part then sets the style on that list,
// refreshes the selection and, for a new text figure, starts editing.
void GalleryController::chooseStyle(const GalleryStyleDataItem& item, ProjectController* target)
{
    const QVariantMap style = tavlocore::TXStyleManager::styleFromStylePackage(item.stylePackage);
    const bool insert = m_onCompletionOptions & GalleryCompletionInsert;
    const bool apply = m_onCompletionOptions & GalleryCompletionApplyStyle;
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    canvas::IdeaSpaceView* canvas = canvasOf(target);

    // Kept alive while they are styled.
    QList<std::shared_ptr<tavlocore::TXStyleable>> objects;
    std::shared_ptr<tavlocore::TXBaseFigure> madeCollection;
    // No value means that the host leaves the question to the canvas. An empty list is an answer:
    // nothing is styled, and the canvas's selection is not used instead.
    const auto hostObjects = [host]() -> std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> {
        return host ? host->styleableObjects() : std::nullopt;
    };
    const auto selectedFigures = [](canvas::IdeaSpaceView* view) {
        QList<std::shared_ptr<tavlocore::TXStyleable>> figures;
        if (view)
            for (const auto& figure : view->selectedUnlockedFigures())
                figures.append(figure);
        return figures;
    };

    // What is made and styled here is one step for the user.
    platform::UndoManager* undo = canvas ? canvas->undoManager() : nullptr;
    // Opened before a figure is made and held until the style has been set, so that one undo takes
    // back both. If the method returns early, leaving the scope ends the step.
    std::optional<platform::UndoStep> insertion;
    if (insert && !m_showingIdeaSpaces && canvas)
        insertion.emplace(undo);

    if (m_showingIdeaSpaces && insert) {
        // While the masters show, the styled idea space is a new master.
        MastersController* masters = target && target->isMastersVisible() ? target->mastersController() : nullptr;
        // Looked up only when the masters are not in use, so the new idea space goes to exactly
        // one of the two places.
        organizer::OrganizerController* organizer = target && !masters ? target->organizer() : nullptr;
        const auto drawing = masters ? masters->addIdeaSpaceAndSelect(true)
                                     : organizer ? organizer->addIdeaSpaceAndSelect(true) : nullptr;
        if (drawing)
            objects.append(drawing);
        // Adding and selecting an idea space can change the active view, so the canvas fetched at
        // the top may no longer be the one to refresh.
        canvas = canvasOf(target);
    } else if (m_showingIdeaSpaces) {
        if (const auto answered = hostObjects())
            objects = *answered;
        else if (canvas && canvas->drawing())
            objects.append(canvas->drawing());
    } else if (!insert) {
        if (const auto answered = hostObjects())
            objects = *answered;
        else
            objects = selectedFigures(canvas);
    } else if (m_galleryFilterFigureClass.name == QLatin1String("TXCollectionFigure")) {
        if (canvas) {
            // Inside a tabloid the selection is kept, as it is for pasted stencils; elsewhere the
            // collection is made with nothing selected.
            if (!canvas->activeUnlockedCompositionFigureViaSelectedItem())
                canvas->clearSelection();
            // A layout without a command makes nothing, and the list of objects stays empty.
            if (const CanvasCommand command = collectionCommandForLayout(m_galleryFilterLayoutClass.name)) {
                (canvas->*command)(nullptr);
                // Editing is ended before the selection is read, since the new collection is
                // looked for as a selected figure and not as one being edited.
                canvas->stopEditingFigure();
                // Two lookups are needed: the collection may be selected itself, or be reached
                // through an item selected in it.
                std::shared_ptr<tavlocore::TXCollectionFigure> collection = canvas->selectedCollectionFigure();
                if (!collection)
                    collection = canvas->selectedCollectionFigureViaSelectedItem();
                if (collection) {
                    objects.append(collection);
                    madeCollection = collection;
                }
            }
        }
    } else if (m_galleryFilterFigureClass && m_galleryFilterFigureClass.make && canvas && target && target->project()) {
        const std::shared_ptr<tavlocore::TXBaseFigure> figure = m_galleryFilterFigureClass.make();
        if (figure) {
            const auto package = tavlocore::TXProjectPackage::packageForProjectContainingFigures(
                target->project(), tavlocore::TXFigureList{figure});
            pasteFigures(canvas, *package, QString(), false);
            // The figure made above went to the canvas in encoded form, so the objects to style
            // are taken from the selection and not from that first instance.
            objects = selectedFigures(canvas);
            if (!objects.isEmpty()) {
                auto* text = dynamic_cast<tavlocore::TXTextFigure*>(objects.first().get());
                // Figure kinds derived from text keep the content they were made with; only a
                // plain text figure gets the placeholder.
                if (isPlainTextFigure(text))
                    text->setActiveText(tavlocore::TXAttributedString(platform::localizedString("Text")));
            }
        }
    }

    // Whatever was inserted stays, but without the style and without the text editing that would
    // follow it.
    if (!apply)
        return;
    // The objects' own history: a new idea space is not the canvas's drawing.
    if (!objects.isEmpty())
        if (platform::UndoManager* own = undoManagerOf(objects.first().get()))
            undo = own;
    // A new figure keeps the name of the command that made it.
    canvas::asOneStep(undo, insertion ? nullptr : "Set Style", [&] {
        for (const auto& object : std::as_const(objects))
            if (object)
                object->setAttributesWithStyleStyleUUID(style, item.uuid);
    });
    // Ended here by hand, so that the editing started below is not part of the step that made the
    // figure.
    insertion.reset();
    if (canvas)
        canvas->refreshSelection();
    if (madeCollection)
        showContextMenuNoteForNewFigures({madeCollection});
    // Editing starts for a single new object only; restyling existing text must not put the user
    // into it.
    if (!insert || objects.size() != 1 || !canvas)
        return;
    const auto text = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(objects.first());
    if (!isPlainTextFigure(text.get()))
        return;
    // The user types over "Text".
    if (canvas->startEditingFigureWithEvent(text, tavlocore::TXEvent()))
        if (controls::HVTextView* editor = canvas->figureEditor())
            editor->selectAll();
}

// Drilling into stencils

void GalleryController::leaveDrillDown()
{
    m_drillDownAsset = nullptr;
    // Several items may be selected in the normal grid unless the gallery applies styles.
    // drillDown switches this on for the figures of a stencil, so it has to be put back on the way
    // out.
    if (controls::HVCollectionView* grid = m_galleryCollectionView)
        grid->setAllowsMultipleSelection(!(m_onCompletionOptions & GalleryCompletionApplyStyle));
    reloadImageBrowser();
}

// One command with three meanings, tested in this order: when the gallery creates projects it
// opens a blank one and closes; when a stencil is open it goes back; otherwise it opens the
// selected template or stencil.
void GalleryController::drillDown(QObject*)
{
    if (m_onCompletionOptions & GalleryCompletionCreateProject) {
        // The blank project: Option leaves out its first idea space.
        openNewUntitledProject(!isOptionKeyDown());
        saveSettings();
        if (EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate())
            host->closeWindow();
        return;
    }
    if (m_drillDownAsset) {
        leaveDrillDown();
        return;
    }
    if (controls::HVCollectionView* grid = m_galleryCollectionView) {
        const controls::IndexPathSet selection = grid->selectionIndexPaths();
        // An empty selection becomes -1, which the range test below rejects. With several items
        // selected, the first in the set is used.
        const int index = selection.empty() ? -1 : selection.begin()->item;
        const auto item = index >= 0 && index < m_galleryDataItems.size()
                              ? std::dynamic_pointer_cast<GalleryTemplateOrStencilDataItem>(m_galleryDataItems.at(index))
                              : nullptr;
        // If the selected item is of another kind or has no asset, the state is left alone and the
        // grid is just reloaded.
        if (item && item->asset) {
            m_drillDownAsset = item->asset;
            // The figures of a stencil can be taken together.
            grid->setAllowsMultipleSelection(true);
        }
    }
    reloadImageBrowser();
}

// True tells the caller that the press was used up by leaving the stencil; false leaves it to the
// caller.
bool GalleryController::handledBackButton()
{
    if (!m_drillDownAsset)
        return false;
    leaveDrillDown();
    return true;
}

void GalleryController::cancel(QObject*)
{
    // Settings are kept on cancelling too: what is given up is the choice, not the way the gallery
    // was set.
    saveSettings();
    if (EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate())
        host->closeWindow();
}

// The source list

void GalleryController::toggleRepository(QObject*)
{
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    QAbstractButton* button = host ? host->repositoryButton() : nullptr;
    QSplitter* split = m_galleryView;
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    if (!button || !split || !outline)
        return;
    // Only the hidden state is stored. Showing the list removes the key, so a missing key means
    // shown.
    const QString key = settingsKey() + QStringLiteral(" Repository Hidden");
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Qt ignores setChecked on a button that is not checkable, so this has to come before the
    // calls below.
    button->setCheckable(true);
    // The list counts as hidden in two ways: the outline is hidden, or its pane has been collapsed
    // to zero width. In both cases the command shows it.
    if (outline->isHidden() || split->sizes().value(0) == 0) {
        outline->setVisible(true);
        // A pane of 20 or more keeps its width. With a splitter 1000 wide and a remembered width
        // of 220, the sizes become 220 and 780. With one 300 wide and nothing remembered, the
        // width is 180 and the total max(300, 360) = 360, giving 180 and 180, which QSplitter fits
        // to the real width in that proportion.
        if (split->sizes().value(0) < 20) {
            const int width = m_galleryViewSplitWidth > 0 ? int(m_galleryViewSplitWidth) : 180;
            const int total = std::max(split->width(), width * 2);
            split->setSizes({width, std::max(0, total - width)});
        }
        button->setChecked(true);
        defaults.removeObjectForKey(key);
    } else {
        outline->setVisible(false);
        button->setChecked(false);
        defaults.setBoolForKey(true, key);
    }
    // A collection is picked in the source list, so only while it shows.
    if (QAbstractButton* mastersTheme = host->chooseAsMastersThemeButton())
        mastersTheme->setEnabled(button->isChecked());
    applySplitViewRules();
    split->refresh();
}

// A new project whose masters are a collection

QString GalleryController::selectedCollectionTagUUIDForMastersTheme() const
{
    // An empty result stands for every reason to refuse: the gallery does not create projects, the
    // selected row is not a tag's, or its value holds no tag.
    if (!(m_onCompletionOptions & GalleryCompletionCreateProject))
        return {};
    if (!selectedKeyInSourceList().contains(kTagKeyMarker))
        return {};
    const QVariant value = selectedValueInSourceList();
    const auto tag = value.canConvert<std::shared_ptr<tavlocore::TXAssetTag>>()
                         ? value.value<std::shared_ptr<tavlocore::TXAssetTag>>()
                         : nullptr;
    return tag ? tag->uuid() : QString();
}

bool GalleryController::canChooseAsMastersTheme() const
{
    // Asks for the same things as chooseAsMastersTheme does before it acts, so the two have to be
    // changed together.
    const auto project = ideaSpaceTemplateOrStencilProjectForRepository(selectedRepositoryInSourceList());
    return !selectedCollectionTagUUIDForMastersTheme().isEmpty() && project && project->assetLibrary();
}

void GalleryController::chooseAsMastersTheme(QObject*)
{
    const QString tagUUID = selectedCollectionTagUUIDForMastersTheme();
    const auto templateProject = ideaSpaceTemplateOrStencilProjectForRepository(selectedRepositoryInSourceList());
    const auto library = templateProject ? templateProject->assetLibrary() : nullptr;
    if (tagUUID.isEmpty() || !library)
        return;

    // Only idea spaces carrying the collection's tag are fetched; what hangs below them is added
    // later, one idea space at a time.
    tavlocore::TXAssetList ideaSpaces = library->assetsOfTypeWithTagUUID(tavlocore::kTXAssetTypeOrganizerIdeaSpace,
                                                                         tavlocore::TXTagFilter::tag(tagUUID));
    sortByTitle(ideaSpaces);
    // Opened without the usual setup, and only after the tag and the library are known, so a
    // refused command leaves no empty project behind.
    ProjectDocument* document = openNewUntitledProject(false);
    const auto project = document ? document->project() : nullptr;
    tavlocore::TXOrganizerItemManager* organizer = project ? project->organizerItemManager() : nullptr;
    if (!organizer)
        return;
    const QStringList tags = library->collectionTagUUIDs();
    // One package per idea space, appended in turn: a package keeps the
    // order its items had in the template project, not the titles'.
    const platform::UndoStep step(project->undoManager());
    // The undo step lives until the method returns, so all the imports form one step in the new
    // project.
    for (const TXAssetPointer& ideaSpace : std::as_const(ideaSpaces)) {
        // The idea space comes first, followed by its descendants at all depths, so that a package
        // holds the complete branch.
        tavlocore::TXAssetList assets{ideaSpace};
        for (const TXAssetPointer& child : library->childrenOfAssetRecursively(ideaSpace, true))
            assets.push_back(child);
        const auto package = tavlocore::TXProjectPackage::packageForProjectContainingAssets(templateProject, assets);
        package->filterToExcludeTags(tags);
        // A fresh error for each idea space, so that a logged message cannot come from an earlier
        // one.
        tavlocore::TXError error;
        // The package belongs to the template project. Archiving it and reading it back against
        // the new project gives one that can be imported there.
        const auto rebuilt =
            tavlocore::TXProjectPackage::packageForProjectFromData(project, package->archive(), &error);
        // The import runs only if the package could be rebuilt. A failure in either is logged, and
        // the loop goes on, so one bad template does not hold up the rest.
        if (!rebuilt
            || !rebuilt->importOrganizerItemsUnderParentAssetAtIndex(organizer->masterIdeaspacesRootAsset(), -1,
                                                                     &error))
            platform::logLine(kLogTag, QStringLiteral("The template %1 did not become a master of the new project: %2")
                                           .arg(ideaSpace->uuid(), error.localizedDescription));
    }
}

} // namespace project
