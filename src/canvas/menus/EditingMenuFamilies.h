#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

namespace platform {
class MenuItem;
}

namespace canvas {

class IdeaSpaceView;
struct MenuValidationSnapshot;

// The families of editing commands that the canvas's menu validation looks
// at behind its read-only gate, in their order. Each answers whether the
// item is enabled, or nothing when the action is none of its own; titles
// and states change only where a family says so.
namespace editing {

std::optional<bool> validateTextEditingItem(IdeaSpaceView& view, platform::MenuItem& item,
                                            const MenuValidationSnapshot& snapshot);
std::optional<bool> validateClipboardItem(IdeaSpaceView& view, platform::MenuItem& item,
                                          const MenuValidationSnapshot& snapshot);
std::optional<bool> validateMetaAndScribbleItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                const MenuValidationSnapshot& snapshot);
std::optional<bool> validateArrangementItem(IdeaSpaceView& view, platform::MenuItem& item,
                                            const MenuValidationSnapshot& snapshot);
std::optional<bool> validateTextCreationItem(IdeaSpaceView& view, platform::MenuItem& item,
                                             const MenuValidationSnapshot& snapshot);
std::optional<bool> validateNewCollectionAndSpaceItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                      const MenuValidationSnapshot& snapshot);
std::optional<bool> validateCollectionItem(IdeaSpaceView& view, platform::MenuItem& item,
                                           const MenuValidationSnapshot& snapshot);
// Delete and pruning a branch (EditingMenuValidationDeletion.cpp).
std::optional<bool> validateDeletionItem(IdeaSpaceView& view, platform::MenuItem& item,
                                         const MenuValidationSnapshot& snapshot);
// Linking a text figure to a new idea space (EditingMenuValidationLinkedIdeaSpaces.cpp).
std::optional<bool> validateLinkedIdeaSpaceItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                const MenuValidationSnapshot& snapshot);
// Tables and matrices: rows, columns, headers, footers, sorting, cell kinds.
std::optional<bool> validateTableAndMatrixItem(IdeaSpaceView& view, platform::MenuItem& item,
                                               const MenuValidationSnapshot& snapshot);
// Sticky lines belong here too; the view answers that switch itself.
std::optional<bool> validateAlignmentAndSnapItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                 const MenuValidationSnapshot& snapshot);
std::optional<bool> validateTextTraitItem(IdeaSpaceView& view, platform::MenuItem& item,
                                          const MenuValidationSnapshot& snapshot);
std::optional<bool> validateStyleAndDisplayItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                const MenuValidationSnapshot& snapshot);
// The figure display commands (EditingMenuValidationDisplay.cpp); the main
// menu's rows show the first figure's settings.
std::optional<bool> validateFigureDisplayItem(IdeaSpaceView& view, platform::MenuItem& item,
                                              const MenuValidationSnapshot& snapshot);

// Swapping files, sync files, file-backed text and the image sheet
// (EditingMenuValidationFiles.cpp); the direction rows are checked.
std::optional<bool> validateFileSwapAndSyncItem(IdeaSpaceView& view, platform::MenuItem& item,
                                                const MenuValidationSnapshot& snapshot);
// Asset files and web archive capture (EditingMenuValidationAssetFiles.cpp).
std::optional<bool> validateAssetFileItem(IdeaSpaceView& view, platform::MenuItem& item,
                                          const MenuValidationSnapshot& snapshot);

// Whether the action is one of the selectors.
bool actionIsOneOf(const QString& action, std::initializer_list<const char*> selectors);

// Scans booleans: the first sets the value, a later different one makes it
// mixed and ends the scan.
class TriStateAggregate {
public:
    enum Value { None, Yes, No, Mixed };
    // False once the value is mixed: nothing more can change it.
    bool add(bool value);
    Value value() const { return m_value; }
    // The lock rows' reading: on for all YES, mixed for mixed, else off.
    int lockState() const;
    // The text-trait rows' reading: on only when all are YES.
    int allOnState() const;

private:
    Value m_value = None;
};

} // namespace editing
} // namespace canvas
