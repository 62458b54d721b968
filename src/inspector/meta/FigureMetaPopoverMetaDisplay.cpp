// The display options of the Meta page: user defaults the canvas draws the
// figures' adornments by. They change no figure and name no undo step.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

namespace inspector {

namespace {

const QString kCustomDataAdornmentVisibleKey = QStringLiteral("Figure CustomData Adornment Visible");
const QString& kShowTagCapsulesIfNoColorKey = tavlocore::kTXPreferencesShowTagCapsulesIfNoColor;
const QString& kUppercaseTagCapsulesKey = tavlocore::kTXPreferencesUppercaseTagCapsules;
const QString& kFlagsShowInlineTagsKey = tavlocore::kTXPreferencesFlagsShowInlineTags;
const QString& kHideInlineMetaKey = tavlocore::kTXPreferencesHideInlineMeta;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The boolean defaults the items toggle, with their values when unset.
struct Toggle {
    const char* action;
    const QString& key;
    bool unset;
};
const Toggle kToggles[] = {
    {"takeShowCustomDataFigureAdornment:", kCustomDataAdornmentVisibleKey, true},
    {"toggleShowTagCapsulesIfNoColorFrom:", kShowTagCapsulesIfNoColorKey, false},
    {"toggleUppercaseTagCapsulesFrom:", kUppercaseTagCapsulesKey, false},
    {"toggleHideInlineMetaFrom:", kHideInlineMetaKey, false},
};

// The item's check mark turned over: on when it was off.
void toggleFrom(QObject* sender, const QString& key)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    const bool wasOn = item && item->state() != platform::ControlStateValueOff;
    defaults().setBoolForKey(!wasOn, key);
}

} // namespace

std::optional<bool> FigureMetaPopoverController::validateMetaMenuItem(platform::MenuItem* item)
{
    const QString action = item->action();
    for (const Toggle& toggle : kToggles)
        if (action == QLatin1String(toggle.action)) {
            const bool on = defaults().boolForKeyWithDefault(toggle.key, toggle.unset);
            item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
            return true;
        }
    if (action == QLatin1String("takeFlagsShowInlineTagsFrom:")) {
        const bool on = item->tag() == defaults().integerForKeyWithDefault(kFlagsShowInlineTagsKey, 1);
        item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
        return true;
    }
    return std::nullopt;
}

void FigureMetaPopoverController::refreshFlagsOfActiveCanvas()
{
    if (InspectorModuleController* module = inspectorModuleController())
        if (canvas::IdeaSpaceView* canvas = module->activeIdeaSpaceView())
            // Every figure's flags change, not only the selection's.
            canvas->refreshView();
}

void FigureMetaPopoverController::takeShowCustomDataFigureAdornment(QObject* sender)
{
    toggleFrom(sender, kCustomDataAdornmentVisibleKey);
    refreshFlagsOfActiveCanvas();
}

void FigureMetaPopoverController::toggleShowTagCapsulesIfNoColorFrom(QObject* sender)
{
    toggleFrom(sender, kShowTagCapsulesIfNoColorKey);
    refreshFlagsOfActiveCanvas();
}

void FigureMetaPopoverController::toggleUppercaseTagCapsulesFrom(QObject* sender)
{
    toggleFrom(sender, kUppercaseTagCapsulesKey);
    refreshFlagsOfActiveCanvas();
}

void FigureMetaPopoverController::takeFlagsShowInlineTagsFrom(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    defaults().setIntegerForKey(item->tag(), kFlagsShowInlineTagsKey);
    refreshFlagsOfActiveCanvas();
}

void FigureMetaPopoverController::toggleHideInlineMetaFrom(QObject* sender)
{
    toggleFrom(sender, kHideInlineMetaKey);
    // Every loaded idea space shows its texts anew; a text being typed
    // keeps its frame until the typing ends.
    if (const auto shown = project())
        for (const auto& figure : shown->allFigures())
            if (auto* asset = dynamic_cast<tavlocore::TXAssetFigure*>(figure.get())) {
                asset->invalidateText();
                if (asset->isEditing())
                    continue;
                // The frame follows how texts show, which no undo takes back.
                platform::UndoManager* undo = asset->undoManager();
                if (undo)
                    undo->disableUndoRegistration();
                asset->updateBounds();
                if (undo)
                    undo->enableUndoRegistration();
            }
    InspectorModuleController* module = inspectorModuleController();
    canvas::IdeaSpaceView* canvas = module ? module->activeIdeaSpaceView() : nullptr;
    if (canvas) {
        canvas->refreshView();
        canvas->refreshSelection();
    }
}

} // namespace inspector
