// The families of alignment and snapping, text traits, and embedding,
// default styles, display defaults, web archives and date insertion.
#include "canvas/IdeaSpaceView.h"

#include "canvas/IdeaSpaceViewShortcuts.h"
#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"
#include "canvas/tools/SnappingGuides.h"

#include "controls/text/HVTextView.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"

#include <QMetaObject>

#include <algorithm>

namespace canvas::editing {

using namespace tavlocore;

namespace {

// These values are handed unchanged to the trait calls of the text view and of the figures, so
// they must keep to the numbering those calls use.
constexpr int kItalicTrait = 1;
constexpr int kBoldTrait = 2;
// The tags tell apart the two rows that share takeDefaultDisplayingAs:. They are also compared
// with the stored default, so each must equal the number saved for its way of displaying.
constexpr int kShowAsIconTag = 0;
constexpr int kShowAsPreviewTag = 1;

int onOff(bool on)
{
    return on ? platform::ControlStateValueOn : platform::ControlStateValueOff;
}

// Aligning and distributing are offered outside a collection, and inside one when the snapshot has
// a pinboard context.
bool withoutCollectionOrOnPinboard(const MenuValidationSnapshot& snapshot)
{
    return !snapshot.collectionContext || snapshot.pinboardContext;
}

// Figures that text-trait rows read, and whether each has the trait.
template <typename Test>
int allOnStateOf(const std::vector<std::shared_ptr<TXAssetFigure>>& figures, Test has)
{
    // When add answers false the walk stops, and the test is not run on the remaining figures.
    // With an empty list nothing is added, so the state is that of a fresh aggregate.
    TriStateAggregate aggregate;
    for (const auto& figure : figures) {
        if (!aggregate.add(has(*figure)))
            break;
    }
    return aggregate.allOnState();
}

// A text view with the keyboard focus takes precedence over the selected figures: it then decides
// both the check mark and whether the row is enabled, and the snapshot is not read at all.
bool validateTrait(IdeaSpaceView& view, platform::MenuItem& item, const MenuValidationSnapshot& snapshot, int trait)
{
    QWidget* window = view.window();
    // qobject_cast passes null through, so a missing window, a window without a focus widget and a
    // focus widget of another class all lead on to the figures.
    if (auto* textView = qobject_cast<controls::HVTextView*>(window ? window->focusWidget() : nullptr)) {
        item.setState(onOff(textView->doesHaveTrait(trait)));
        return textView->canApplyTrait(trait);
    }
    // Figures whose text cannot have the trait are left out of the check mark as well as of the
    // enabling. With three unlocked figures of which one cannot be bold, the state comes from the
    // other two and the row is enabled.
    std::vector<std::shared_ptr<TXAssetFigure>> capable;
    for (const auto& figure : snapshot.unlockedAssetSelection) {
        if (figure->canTextHaveTrait(trait))
            capable.push_back(figure);
    }
    item.setState(allOnStateOf(capable, [trait](const TXAssetFigure& figure) { return figure.doesTextHaveTrait(trait); }));
    return !capable.empty();
}

// The one selected figure that keeps a default style, under the guard the
// default-style rows share.
std::shared_ptr<TXBaseFigure> figureWithStyleKey(const TXFigureList& figures)
{
    // The size test must stay first, since front() is undefined on an empty list.
    if (figures.size() != 1 || figures.front()->keyForSpecificStyle().isEmpty())
        return nullptr;
    return figures.front();
}

bool validateSetDefaultStyle(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    // Inside a collection the lookup is skipped, so the row falls back to its general title and is
    // disabled. The full selection is used here, so a locked figure can still supply a default
    // style.
    const auto figure = snapshot.collectionContext ? nullptr : figureWithStyleKey(snapshot.selection);
    if (!figure) {
        item.setTitle(platform::localizedString("Set Default Figure Style"));
        return false;
    }
    const QString key = figure->displayableKeyForSpecificStyle();
    const bool validMaster = TXStyleManager::isValidMasterStyleUUID(figure->styleUUID());
    // The plain wording needs both no overridden master default and no valid master style on the
    // figure. Otherwise the title speaks of the master style, and the row is enabled only if the
    // figure's own style is a valid master. A figure with an overridden master default but no
    // valid master style thus gets the master title on a disabled row.
    if (!figure->hasUserOverriddenDefaultMasterStyle() && !validMaster) {
        item.setTitle(platform::localizedFormat("Set Default Style for %@ Figure", {key}));
        return true;
    }
    item.setTitle(platform::localizedFormat("Set Project's Default Master Style for %@ Figure", {key}));
    return validMaster;
}

bool validateResetDefaultStyle(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    const auto figure = snapshot.collectionContext ? nullptr : figureWithStyleKey(snapshot.selection);
    if (!figure) {
        item.setTitle(platform::localizedString("Reset Default Figure Style"));
        return false;
    }
    const QString key = figure->displayableKeyForSpecificStyle();
    // An overridden master default is looked at before a plain one, so if a figure has both, the
    // row offers to reset the master. Without a master override, the row is enabled only when
    // there is a plain override to reset.
    if (figure->hasUserOverriddenDefaultMasterStyle()) {
        item.setTitle(platform::localizedFormat("Reset Project's Default Master Style for %@ Figure", {key}));
        return true;
    }
    item.setTitle(platform::localizedFormat("Reset Default Style for %@ Figure", {key}));
    return figure->hasUserOverriddenDefaultStyle();
}

bool validateApplyDefaultStyle(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    // The title and the enabling are decided separately. Three unlocked figures get the general
    // title but an enabled row, while a single unlocked figure inside a collection gets its own
    // title on a disabled row.
    if (const auto figure = figureWithStyleKey(snapshot.unlockedSelection)) {
        const QString key = figure->displayableKeyForSpecificStyle();
        item.setTitle(figure->hasUserOverriddenDefaultMasterStyle()
                          ? platform::localizedFormat("Apply Project's Default Master Style for %@ Figure", {key})
                          : platform::localizedFormat("Apply Default Style for %@ Figure", {key}));
    } else {
        item.setTitle(platform::localizedString("Apply Default Style for Figure"));
    }
    return snapshot.unlockedCount() >= 1 && !snapshot.collectionContext;
}

bool validateDefaultDisplayingAs(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    const int tag = item.tag();
    // With no asset figure or several there is no single default to show. The rows then get
    // general titles and stay disabled, and the state is left as it was.
    if (snapshot.assetSelection.size() != 1) {
        if (tag == kShowAsIconTag)
            item.setTitle(platform::localizedString("By Default Show As Icon"));
        else if (tag == kShowAsPreviewTag)
            item.setTitle(platform::localizedString("By Default Show As Preview"));
        return false;
    }
    const TXAssetFigure& figure = *snapshot.assetSelection.front();
    const QString key = figure.displayableKeyForSpecificStyleUsingDisplayingAs(false);
    // The defaults key is built from the figure's displayable key, so a key K is looked up as
    // "Displaying K As". If nothing is stored, the figure's own default display is used.
    const quint64 stored = platform::UserDefaults::standardUserDefaults().unsignedForKeyWithDefault(
        platform::fillFormatPlaceholders(QStringLiteral("Displaying %@ As"), {key}), quint64(figure.defaultDisplayingAs()));
    // The sign is tested before the cast because a negative tag would turn into a huge unsigned
    // number: -1 becomes 18446744073709551615.
    item.setState(onOff(tag >= 0 && quint64(tag) == stored));
    if (tag == kShowAsIconTag) {
        item.setTitle(platform::localizedFormat("By Default Show %@ As Icon", {key}));
        return true;
    }
    // The preview row is still checked and titled for a figure that cannot show a preview; only
    // its enabling depends on that ability.
    if (tag == kShowAsPreviewTag) {
        item.setTitle(platform::localizedFormat("By Default Show %@ As Preview", {key}));
        return figure.canDisplayAsPreview();
    }
    // A row with another tag keeps the title it has and is enabled, with its state already set
    // above.
    return true;
}

// The unlocked figures share one style group; a figure without one breaks
// the agreement once another has set it, and none at all agrees on nothing.
bool unlockedSelectionAgreesOnStyleGroup(const TXFigureList& unlocked)
{
    // An empty string means that no group has been set yet, which makes the result depend on
    // order: the keys "", "A" agree on A, while "A", "" do not agree.
    QString current;
    for (const auto& figure : unlocked) {
        const QString key = figure->keyForStyleGroup();
        if (!current.isEmpty() && key != current)
            return false;
        if (current.isEmpty())
            current = key;
    }
    return !current.isEmpty();
}

bool validateStyleGallery(platform::MenuItem& item, const MenuValidationSnapshot& snapshot)
{
    // With nothing selected the command addresses the idea space itself, so there are no figures
    // to compare and the row is enabled.
    if (snapshot.selectionCount() == 0) {
        item.setTitle(platform::localizedString("Apply Idea Space Style..."));
        return true;
    }
    const TXFigureList& unlocked = snapshot.unlockedSelection;
    // A single unlocked figure gives its name to the title even if locked figures are selected
    // beside it. If all selected figures are locked, the general title is used and the row is
    // disabled, because an empty list agrees on no group.
    if (unlocked.size() == 1 && !unlocked.front()->keyForSpecificStyle().isEmpty())
        item.setTitle(platform::localizedFormat("Apply %@ Style...", {unlocked.front()->displayableKeyForStyleGroup()}));
    else
        item.setTitle(platform::localizedString("Apply Figure Style..."));
    return unlockedSelectionAgreesOnStyleGroup(unlocked);
}

} // namespace

std::optional<bool> validateAlignmentAndSnapItem(IdeaSpaceView&, platform::MenuItem& item,
                                                 const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    // One unlocked figure is enough to align, while distributing needs two. Resizing also needs
    // two but, unlike both of these, does not ask about the collection.
    if (actionIsOneOf(action, {"alignLeftEdges:", "alignRightEdges:", "alignTopEdges:", "alignBottomEdges:",
                               "alignVerticalCenters:", "alignHorizontalCenters:"}))
        return withoutCollectionOrOnPinboard(snapshot) && snapshot.unlockedCount() >= 1;
    if (actionIsOneOf(action, {"distributeHorizontally:", "distributeVertically:"}))
        return withoutCollectionOrOnPinboard(snapshot) && snapshot.unlockedCount() >= 2;
    if (actionIsOneOf(action, {"resizeToSmallestWidth:", "resizeToLargestWidth:"}))
        return snapshot.unlockedCount() >= 2;
    if (action == QLatin1String("showSnapGuides:")) {
        // The settings are read from the user defaults at each validation, so the check mark
        // follows a change made elsewhere.
        item.setState(onOff(SnapSettings::fromUserDefaults().showGuides));
        return true;
    }
    if (action == QLatin1String("toggleIdeaSpaceGuidelineSnaps:")) {
        item.setState(onOff(SnapSettings::fromUserDefaults().guidelines));
        return true;
    }
    // Actions not matched above get the answer of the snap switch check, so an action that belongs
    // to another family has to be turned down there.
    return validateSnapSwitchItem(&item);
}

std::optional<bool> validateTextTraitItem(IdeaSpaceView& view, platform::MenuItem& item,
                                          const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    if (action == QLatin1String("bold:"))
        return validateTrait(view, item, snapshot, kBoldTrait);
    if (action == QLatin1String("italic:"))
        return validateTrait(view, item, snapshot, kItalicTrait);
    // Underline and strikethrough count every unlocked asset figure, without the test for capable
    // figures that bold and italic go through.
    const auto& figures = snapshot.unlockedAssetSelection;
    if (action == QLatin1String("underline:")) {
        item.setState(allOnStateOf(figures, [](const TXAssetFigure& figure) { return figure.isTextUnderline(); }));
        return !figures.empty();
    }
    if (action == QLatin1String("strikethrough:")) {
        // During figure editing the editor decides the check mark and the row is enabled even with
        // nothing else selected. If there is no editor to ask, the row is merely unchecked.
        if (view.isFigureEditing()) {
            const controls::HVTextView* editor = view.figureEditor();
            item.setState(onOff(editor && editor->isTextStrikethrough()));
            return true;
        }
        item.setState(allOnStateOf(figures, [](const TXAssetFigure& figure) { return figure.isTextStrikethrough(); }));
        return !figures.empty();
    }
    return std::nullopt;
}

std::optional<bool> validateStyleAndDisplayItem(IdeaSpaceView&, platform::MenuItem& item,
                                                const MenuValidationSnapshot& snapshot)
{
    const QString action = item.action();
    if (action == QLatin1String("embedWithinProject:")) {
        const auto& figures = snapshot.assetSelection;
        // One figure whose preview asset is an alias enables the row. Figures without a preview
        // asset are passed over, and locked figures count too.
        return std::any_of(figures.begin(), figures.end(), [](const auto& figure) {
            const auto asset = figure->previewAsset();
            return asset && asset->isFileAnAlias();
        });
    }
    if (action == QLatin1String("setDefaultStyle:"))
        return validateSetDefaultStyle(item, snapshot);
    if (action == QLatin1String("resetDefaultStyle:"))
        return validateResetDefaultStyle(item, snapshot);
    if (action == QLatin1String("applyDefaultStyle:"))
        return validateApplyDefaultStyle(item, snapshot);
    if (action == QLatin1String("takeDefaultDisplayingAs:"))
        return validateDefaultDisplayingAs(item, snapshot);
    if (action == QLatin1String("showStyleGalleryForSelection:"))
        return validateStyleGallery(item, snapshot);
    if (action == QLatin1String("insertDateTime:")) {
        // The date and time items show the present moment when the menu opens.
        QObject* delegate = platform::applicationDelegate();
        // The method is looked up first because invoking one that the delegate lacks would fail
        // with a warning. The direct connection runs it before this validation returns, so the
        // items are already updated by then. The signature here and the name in the call must be
        // changed together.
        if (delegate && delegate->metaObject()->indexOfMethod("updateInsertDateTimeMenus()") >= 0)
            QMetaObject::invokeMethod(delegate, "updateInsertDateTimeMenus", Qt::DirectConnection);
        return true;
    }
    return std::nullopt;
}

} // namespace canvas::editing
