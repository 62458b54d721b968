/*
 * Rebuilds the tags menu from the project's visible tag sets, with one submenu per set and one
 * item per tag. When checkmarks are wanted, the tags of the selected asset figures are first
 * sorted into common and partly held ones, and each tag item takes its state from that result. Set
 * items and tag items send the same action and differ in the object they carry. The menu is
 * emptied on each call, so it can be refilled as often as needed.
 */
#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/UserDefaults.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSet>

namespace canvas {

namespace {

// Shared by both levels of the menu: a set item carries the tag set itself, a tag item the tag's
// UUID, and the receiver has to tell them apart by that.
const QString kToggleTag = QStringLiteral("toggleTagFrom:");

// The tags every directly selected asset figure holds, and those only some hold.
struct SelectedTags {
    QSet<QString> common;
    QSet<QString> some;
};

// For two asset figures holding {a, b} and {b, c}, common ends as {b}, the union is {a, b, c}, and
// some becomes {a, c}. With no asset figure selected both sets stay empty.
SelectedTags selectedTagsOf(const tavlocore::TXFigureList& selection)
{
    SelectedTags tags;
    bool first = true;
    QSet<QString> any;
    for (const auto& figure : selection) {
        const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(figure.get());
        // Skipped figures leave first untouched and do not take part in the intersection, so a
        // selected figure without an asset cannot empty the common set.
        if (!assetFigure)
            continue;
        const QSet<QString> held = assetFigure->figureTagUUIDs();
        // The first asset figure supplies the starting set; intersecting with the initially empty
        // one would always give nothing.
        tags.common = first ? held : tags.common.intersect(held);
        any.unite(held);
        first = false;
    }
    tags.some = any.subtract(tags.common);
    return tags;
}

void addSectionHeader(QMenu* menu, const char* title)
{
    platform::addSeparatorItem(menu);
    platform::MenuItem* header = platform::addSeparatorItem(menu);
    header->setTitle(platform::localizedString(title));
}

} // namespace

void IdeaSpaceView::fillTagsMenuUpdateCheckmarks(QMenu* menu, bool updateCheckmarks)
{
    fillTagsMenuUpdateCheckmarksIncludePopoverTip(menu, updateCheckmarks, false);
}

void IdeaSpaceView::fillTagsMenuUpdateCheckmarksIncludePopoverTip(QMenu* menu, bool updateCheckmarks,
                                                                  bool includePopoverTip)
{
    if (!menu)
        return;
    // The sets' submenus are the menu's children: they would outlive their
    // items, each refill leaving thousands of tag items behind.
    for (QAction* action : menu->actions())
        if (QMenu* submenu = action->menu(); submenu && submenu->parent() == menu)
            submenu->deleteLater();
    // Must come after the loop above, which reaches the submenus through their items.
    while (!menu->actions().isEmpty())
        platform::removeItemAtIndex(menu, 0);
    const SelectedTags selected = updateCheckmarks ? selectedTagsOf(selectedFigures()) : SelectedTags();
    // A header is added once, before the first named set of its kind. The sets have to arrive
    // grouped by kind for their rows to stand under the right header.
    bool projectSection = false;
    bool extractedSection = false;
    bool globalSection = false;
    const auto owner = project();
    const auto sets = owner ? owner->allVisibleTagSets() : QList<std::shared_ptr<tavlocore::TXAssetTagSet>>();
    for (const auto& set : sets) {
        if (!set->isUnnamedTagSet()) {
            bool& opened = set->isProjectTagSet() ? projectSection
                                                  : (set->isExtractedTagSet() ? extractedSection : globalSection);
            if (!opened) {
                addSectionHeader(menu, set->isProjectTagSet()     ? "Project Tag Sets"
                                       : set->isExtractedTagSet() ? "Extracted Tag Sets"
                                                                  : "Global Tag Sets");
                opened = true;
            }
        }
        platform::MenuItem* setItem = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, set->name(), kToggleTag, this, QVariant::fromValue(set));
        // The menu is made the parent because the cleanup at the next refill deletes only submenus
        // whose parent is this menu.
        auto* submenu = new QMenu(QString(), menu);
        setItem->setSubmenu(submenu);
        bool anyOn = false;
        for (const auto& tag : set->tags()) {
            platform::MenuItem* tagItem =
                platform::addItemWithTitleActionTargetRepresentedObject(submenu, tag->name(), kToggleTag, this, tag->uuid());
            const QImage image = tag->resultingImage();
            // The image is forced to 15 by 15 pixels whatever its proportions; a tag with a null
            // image gets no icon.
            if (!image.isNull())
                tagItem->setIcon(QIcon(QPixmap::fromImage(
                    image.scaled(15, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
            if (!updateCheckmarks)
                continue;
            const int state = selected.common.contains(tag->uuid()) ? platform::ControlStateValueOn
                : selected.some.contains(tag->uuid())               ? platform::ControlStateValueMixed
                                                                    : platform::ControlStateValueOff;
            tagItem->setState(state);
            anyOn = anyOn || state != platform::ControlStateValueOff;
        }
        // A set item shows only mixed or off. Even when its tags are all on, it reads as mixed,
        // meaning that something inside is set.
        if (anyOn)
            setItem->setState(platform::ControlStateValueMixed);
    }
    if (includePopoverTip) {
        platform::addSeparatorItem(menu);
        platform::MenuItem* popover = platform::addItemWithTitleActionTarget(
            menu, platform::localizedString("Show Meta Popover"), QStringLiteral("showFigureMiniMetaPopover"), this);
        // The mask is cleared so that the key stored in the preferences works without a modifier.
        popover->setKeyEquivalentModifierMask(Qt::NoModifier);
        popover->setKeyEquivalent(platform::UserDefaults::standardUserDefaults().stringForKey(
            tavlocore::kTXPreferencesShortcutMiniPopoverMeta));
    }
}

} // namespace canvas
