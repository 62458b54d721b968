// A text figure becomes a link to a new idea space named after its text,
// and the new idea space links back.
#include "canvas/commands/LinkedIdeaSpaces.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/LinkedIdeaSpaceTitle.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/DateHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

namespace {

const QPointF kBackFigureLocation(100, 100);

bool userDefault(const QString& key, bool fallback)
{
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, fallback);
}

// The line breaks of the system's newline set.
bool isLineBreak(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= 0x000A && code <= 0x000D) || code == 0x0085 || code == 0x2028 || code == 0x2029;
}

// The figure jumps to the target, which lies in this project.
void setJumpTo(TXProject& project, TXBaseFigure& figure, TXBaseJumpTarget target)
{
    target.clearProject();
    figure.setFigureAction(TXBaseAction::actionWithJumpTargetUUID(project.jumpUUIDForJumpTarget(target)));
}

// Names the new item: a journal entry made on a journal entry's canvas takes
// the day of that entry and the title as its own, any other item the title.
void nameNewItem(TXProject& project, const TXAssetPointer& item, const TXAsset* current, const QString& title)
{
    if (!current || !current->isTypeOfOrganizerIdeaSpaceJournal() || !item->isTypeOfOrganizerIdeaSpaceJournal()) {
        item->setTitle(title);
        return;
    }
    item->setAddedDate(hvcore::dateWithNoTime(current->addedDate()));
    item->setJournalCustomTitle(title);
    item->refreshJournalAssetTitle();
    if (TXOrganizerItemManager* manager = project.organizerItemManager())
        manager->updateHierarchyForJournalAsset(item);
}

// A text figure at the top left of the new idea space, titled after the
// idea space it came from, jumping back to it (or to the source figure).
void addBackFigure(TXProject& project, TXBaseDrawing& made, const TXAsset& current, const TXBaseFigure& source)
{
    const auto layer = made.topLayer();
    if (!layer)
        return;
    auto back = TXTextFigure::create();
    layer->addFigure(back);
    back->setupWithDefaultStyle();
    const QString title =
        current.isTypeOfOrganizerIdeaSpaceJournal() ? current.journalDisplayTitle() : current.title();
    back->setActiveText(TXAttributedString(title, back->activeTextAttributes()));
    back->setBoundsToNaturalBounds();
    back->moveToPoint(kBackFigureLocation);
    setJumpTo(project, *back,
              userDefault(kCreateLinkedIdeaSpaceBackToSourceFigureKey, false)
                  ? TXBaseJumpTarget::jumpTargetWithFigure(source)
                  : TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(current));
}

} // namespace

std::shared_ptr<TXAssetFigure> linkedIdeaSpaceSourceFigure(const IdeaSpaceView& view)
{
    const TXFigureList unlocked = view.selectedUnlockedFigures();
    auto figure = unlocked.empty() ? nullptr : std::dynamic_pointer_cast<TXAssetFigure>(unlocked.front());
    if (!figure || !figure->isDisplayingAsTextFigure() || !hvcore::containsText(figure->activeProcessedPlainText()))
        return nullptr;
    return figure;
}

QString linkedIdeaSpaceTitle(const QString& text)
{
    QString title = text.trimmed();
    if (userDefault(kCreateLinkedIdeaSpaceTitleRemoveReturnsKey, true))
        title.removeIf(isLineBreak);
    return titleCutToMaxLength(title, createLinkedIdeaSpaceTitleMaxLength());
}

void IdeaSpaceView::createLinkedIdeaSpace(QObject*)
{
    const auto source = linkedIdeaSpaceSourceFigure(*this);
    const auto owner = project();
    const auto shown = drawing();
    CanvasHost* window = host();
    if (!source || !owner || !shown || !window || !owner->assetLibrary())
        return;
    const QString title = linkedIdeaSpaceTitle(source->activeProcessedPlainText());
    const TXAssetPointer current = owner->assetLibrary()->assetWithUUID(shown->assetUUID());

    platform::UndoManager* undo = undoManager();
    if (undo)
        undo->beginUndoGrouping();
    const auto made = userDefault(kCreateLinkedIdeaSpaceBlankKey, false)
                          ? window->addIdeaSpaceAndSelect(false)
                          : window->addIdeaSpaceWithCurrentStyleAndSelect(false);
    const TXAssetPointer item = made ? owner->assetLibrary()->assetWithUUID(made->assetUUID()) : nullptr;
    if (item) {
        nameNewItem(*owner, item, current.get(), title);
        // Whatever the figure did before, it now jumps to the new idea space.
        setJumpTo(*owner, *source, TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*item));
        if (current && userDefault(kCreateLinkedIdeaSpaceBackFigureKey, true)) {
            addBackFigure(*owner, *made, *current, *source);
            window->updateIdeaSpacePreview(item);
        }
    }
    if (undo)
        undo->endUndoGrouping();
}

} // namespace canvas
