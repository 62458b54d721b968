// The family of the figure display commands: text alignment, minimum
// height, free-form size, checkmarks, the Show As modes and image extraction.
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"

#include <algorithm>
#include <functional>

namespace canvas::editing {

using namespace tavlocore;

namespace {

// For plain on and off settings; it never produces the mixed state.
void setStateOn(platform::MenuItem& item, bool on)
{
    item.setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
}

bool anyAssetFigure(const MenuValidationSnapshot& snapshot, const std::function<bool(const TXAssetFigure&)>& test)
{
    // Looks at unlocked asset figures and gives false when there are none. One figure passing the
    // test enables the command for the whole selection.
    const auto& figures = snapshot.unlockedAssetSelection;
    return std::any_of(figures.begin(), figures.end(), [&test](const auto& figure) { return test(*figure); });
}

// The main menu shows the first figure's settings; the context menu set
// its own from the figure under the click.
void showFirstFigureState(platform::MenuItem& item, const MenuValidationSnapshot& snapshot,
                          const std::function<bool(const TXAssetFigure&)>& isOn)
{
    // The emptiness test guards front(). When either condition fails the state is left untouched,
    // so in the main menu an item can be disabled and still keep its earlier checkmark.
    if (platform::isInMainMenu(&item) && !snapshot.unlockedAssetSelection.empty())
        setStateOn(item, isOn(*snapshot.unlockedAssetSelection.front()));
}

} // namespace

std::optional<bool> validateFigureDisplayItem(IdeaSpaceView&, platform::MenuItem& item,
                                              const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    // Answers the alignment and sizing commands: they are enabled by any unlocked asset figure,
    // even when the first figure already has the setting.
    const bool anyAsset = !snapshot.unlockedAssetSelection.empty();
    // Each item carries its alignment value in its tag, so one action serves the whole group and
    // the item whose tag equals the first figure's value is checked.
    if (action == QLatin1String("takeHorizontalAlignmentFrom:")) {
        showFirstFigureState(item, snapshot,
                             [&](const TXAssetFigure& figure) { return figure.textHorizontalAlignment() == item.tag(); });
        return anyAsset;
    }
    if (action == QLatin1String("takeVerticalAlignmentFrom:")) {
        showFirstFigureState(item, snapshot,
                             [&](const TXAssetFigure& figure) { return figure.textVerticalAlignment() == item.tag(); });
        return anyAsset;
    }
    if (action == QLatin1String("toggleMinHeight:")) {
        showFirstFigureState(item, snapshot, [](const TXAssetFigure& figure) { return figure.hasMinHeight(); });
        return anyAsset;
    }
    if (action == QLatin1String("toggleFreeformSizing:")) {
        showFirstFigureState(item, snapshot, [](const TXAssetFigure& figure) { return figure.isFreeFormSizing(); });
        return anyAsset;
    }
    if (action == QLatin1String("toggleCheckmarkVisibility:")) {
        // Checkmarks are not limited to asset figures, so this reads the general unlocked
        // selection. The first figure picks the wording: if it shows its checkmark the item reads
        // "Hide Checkmark", even when later figures have theirs hidden.
        if (platform::isInMainMenu(&item) && !snapshot.unlockedSelection.empty())
            item.setTitle(platform::localizedString(
                snapshot.unlockedSelection.front()->isCheckmarkVisible() ? "Hide Checkmark" : "Show Checkmark"));
        return snapshot.unlockedCount() >= 1;
    }
    if (action == QLatin1String("toggleCheckmark:"))
        return snapshot.unlockedCount() >= 1;
    // A figure counts when it can take the mode and is not in it yet. Of two figures, one already
    // an icon and one able to become one, the second keeps the item enabled; once both are icons
    // it is disabled. The preview and text modes follow the same rule.
    if (action == QLatin1String("showAsIcon:"))
        return anyAssetFigure(snapshot, [](const TXAssetFigure& figure) {
            return figure.canDisplayAsIcon() && !figure.isDisplayingAsIcon();
        });
    if (action == QLatin1String("showAsPreview:"))
        return anyAssetFigure(snapshot, [](const TXAssetFigure& figure) {
            return figure.canDisplayAsPreview() && !figure.isDisplayingAsPreview();
        });
    if (action == QLatin1String("showAsTextFigure:"))
        return anyAssetFigure(snapshot, [](const TXAssetFigure& figure) {
            return figure.canDisplayAsTextFigure() && !figure.isDisplayingAsTextFigure();
        });
    // Here being a URL figure takes the place of a canDisplay test.
    if (action == QLatin1String("showAsLiveWebView:"))
        return anyAssetFigure(snapshot, [](const TXAssetFigure& figure) {
            return figure.isURLFigure() && figure.displayingAs() != kTXDisplayingAsLiveWebPage;
        });
    // Counts attachments in the active text, and just for figures now displayed as text, so a
    // figure shown as an icon does not enable the item.
    if (action == QLatin1String("extractImages:"))
        return anyAssetFigure(snapshot, [](const TXAssetFigure& figure) {
            return figure.isDisplayingAsTextFigure() && figure.activeText().numberOfAttachments() > 0;
        });
    return std::nullopt;
}

} // namespace canvas::editing
