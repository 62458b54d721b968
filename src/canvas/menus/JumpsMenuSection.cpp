/*
 * Adds to a menu the jump entries that link a principal figure and its instances, in the direction
 * the single selected figure calls for. An instance gets a jump to its original and, outside a
 * dynamic collection, an item to disconnect from it. A figure that is no instance but has some
 * gets one submenu listing them by idea space title. Both directions send the same jump action and
 * differ only in the figure the item carries.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/LinkedIdeaSpaceTitle.h"
#include "canvas/menus/MenuBuilding.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "platform/Localization.h"

#include <QMenu>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

namespace {

struct TitledInstance {
    QString title;
    std::shared_ptr<TXBaseFigure> figure;
};

// The idea space an instance lies in, by the name the organizer shows.
QString ideaSpaceTitleOfFigure(const TXProject& project, const TXBaseFigure& figure, int maxLength)
{
    const auto drawing = figure.drawing();
    const auto library = project.assetLibrary();
    const TXAssetPointer asset = drawing && library ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
    QString title;
    if (asset)
        title = asset->isTypeOfOrganizerIdeaSpaceJournal() ? asset->journalDisplayTitle() : asset->title();
    // Trimmed before the cut, so leading blanks don't use up the length and a title of blanks
    // alone takes the fallback below.
    title = titleCutToMaxLength(title.trimmed(), maxLength);
    return title.isEmpty() ? platform::localizedString("Untitled Idea Space") : title;
}

} // namespace

int IdeaSpaceView::insertJumpsToFromPrincipalFigureToMenuAtIndex(QMenu* menu, int index)
{
    const TXFigureList selection = selectedFigures();
    const auto project = this->project();
    if (!menu || selection.size() != 1 || !project)
        return index;
    const std::shared_ptr<TXBaseFigure>& figure = selection.front();

    if (figure->isInstanceOfPrincipalFigure()) {
        insertItem(menu, index, platform::localizedString("Jump To Original Figure"),
                   QStringLiteral("jumpToFigureFromSender:"), this, 0, QVariant::fromValue(figure->principalFigure()));
        // A collection with dynamic content makes its own instances again.
        const auto container = figure->containingCollection();
        if (container && container->hasDynamicContent())
            return index + 1;
        insertItem(menu, index + 1, platform::localizedString("Disconnect From Original Figure"),
                   QStringLiteral("disconnectFromPrincipalFigure:"), this, 0, QVariant::fromValue(figure));
        // From index 4 the jump lands at 4, the disconnect item at 5, and 6 is answered; in a
        // dynamic collection the early return answers 5.
        return index + 2;
    }
    // Asked only now: it may read idea spaces that are not in memory.
    const auto instances = project->figureInstancesOfPrincipalFigureUUID(figure->uuid());
    if (instances.empty())
        return index;

    const int maxLength = createLinkedIdeaSpaceTitleMaxLength();
    // Titles are worked out once per instance, so that sorting doesn't look up assets at every
    // comparison.
    std::vector<TitledInstance> titled;
    titled.reserve(instances.size());
    for (const auto& instance : instances)
        titled.push_back({ideaSpaceTitleOfFigure(*project, *instance, maxLength), instance});
    // Instances with equal titles each keep their own item, but their order among themselves is
    // not fixed.
    std::sort(titled.begin(), titled.end(), [](const TitledInstance& left, const TitledInstance& right) {
        return QString::compare(left.title, right.title, Qt::CaseInsensitive) < 0;
    });

    QMenu* submenu = insertSubmenuItem(menu, index, platform::localizedString("Synced Figure Instances"));
    for (const TitledInstance& instance : titled)
        appendItem(submenu, instance.title, QStringLiteral("jumpToFigureFromSender:"), this, 0,
                   QVariant::fromValue(instance.figure));
    return index + 1;
}

} // namespace canvas
