/*
 * Finds out whether an editing command is enabled by asking the command families in a fixed order
 * until one of them answers. Each family returns a value for an action it owns and nothing for any
 * other, so false means disabled while an empty result means keep looking. The helpers above the
 * dispatcher compare action names and fold many booleans into one menu state.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/menus/EditingMenuFamilies.h"
#include "canvas/menus/MenuValidationSnapshot.h"

#include "platform/MenuItem.h"

namespace canvas {

namespace editing {

bool actionIsOneOf(const QString& action, std::initializer_list<const char*> selectors)
{
    for (const char* selector : selectors) {
        if (action == QLatin1String(selector))
            return true;
    }
    return false;
}

// Adding true, true, false goes from None to Yes, stays Yes, then becomes Mixed and returns false.
// Mixed is final, because the next value is Yes or No and so never equals it.
bool TriStateAggregate::add(bool value)
{
    const Value next = value ? Yes : No;
    if (m_value == None)
        m_value = next;
    else if (m_value != next)
        m_value = Mixed;
    return m_value != Mixed;
}

int TriStateAggregate::lockState() const
{
    // An aggregate that was given no values falls to the default and reads as off.
    switch (m_value) {
    case Yes: return platform::ControlStateValueOn;
    case Mixed: return platform::ControlStateValueMixed;
    default: return platform::ControlStateValueOff;
    }
}

int TriStateAggregate::allOnState() const
{
    return m_value == Yes ? platform::ControlStateValueOn : platform::ControlStateValueOff;
}

} // namespace editing

// A null item gets the same empty answer as an action that no family knows.
std::optional<bool> IdeaSpaceView::validateEditingMenuItem(platform::MenuItem* item,
                                                           const MenuValidationSnapshot& snapshot)
{
    if (!item)
        return std::nullopt;
    using Family = std::optional<bool> (*)(IdeaSpaceView&, platform::MenuItem&, const MenuValidationSnapshot&);
    // The first answer wins, so if two families knew the same action, the earlier one in these
    // tables would decide.
    static constexpr Family kBeforeStickyLines[] = {
        // Delete and pruning.
        editing::validateDeletionItem,
        editing::validateTextEditingItem,       editing::validateClipboardItem,
        editing::validateMetaAndScribbleItem,   editing::validateArrangementItem,
        editing::validateTextCreationItem,      editing::validateNewCollectionAndSpaceItem,
        editing::validateCollectionItem,
        // Tables and matrices.
        editing::validateTableAndMatrixItem,
        // Linked idea spaces.
        editing::validateLinkedIdeaSpaceItem,
    };
    static constexpr Family kAfterStickyLines[] = {
        editing::validateAlignmentAndSnapItem,
        editing::validateTextTraitItem,
        // Asset files and web archive capture.
        editing::validateAssetFileItem,
        editing::validateStyleAndDisplayItem,
        // Figure display commands.
        editing::validateFigureDisplayItem,
        // Swapping, sync files, file-backed text, the image sheet.
        editing::validateFileSwapAndSyncItem,
    };
    for (Family family : kBeforeStickyLines) {
        // Tests whether there is an answer, not whether it is true: a family that says false ends
        // the search as well.
        if (const std::optional<bool> enabled = family(*this, *item, snapshot))
            return enabled;
    }
    // Handled between the two tables because this check is a member of the view and does not have
    // the signature of a family.
    if (item->action() == QLatin1String("toggleStickyLines:"))
        return validateStickyLinesItem(item);
    for (Family family : kAfterStickyLines) {
        if (const std::optional<bool> enabled = family(*this, *item, snapshot))
            return enabled;
    }
    return std::nullopt;
}

} // namespace canvas
