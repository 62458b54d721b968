#pragma once

// The controls of the mind map popover's Colors page, shared by its two
// source files (colours and swatches).
#include "inspector/collections/FigureMindmapPopoverController.h"

#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace controls {
class HVColorWell;
}

namespace inspector {

struct FigureMindmapPopoverController::ColorControls {
    QPointer<QWidget> page;
    QPointer<QPushButton> copyFigureColorsToChildrenButton;
    QPointer<QCheckBox> childrenInheritColorsCheckbox;
    QPointer<QCheckBox> inheritColorsFromParentCheckbox;
    // A pull-down: its menu's first item is the title, tag -1.
    QPointer<QToolButton> colorSwatchesPopUp;
    QPointer<QMenu> colorSwatchesMenu;
    QPointer<QPushButton> colorSwatchesActionButton;
    QPointer<QMenu> colorSwatchesActionMenu;
    QPointer<controls::HVColorWell> paletteColorWell;
    QPointer<QPushButton> paletteClearButton;
    QPointer<QPushButton> paletteSaveButton;
    QPointer<QWidget> dropTarget;
    // Null: the shared ones.
    tavlocore::TXColorSwatchManager* manager = nullptr;
    const tavlocore::TXRepositoryManager* repositories = nullptr;
};

// The user defaults that hold the two colour sites' addresses.
inline constexpr char kColorPaletteSiteURLDefault[] = "Color Palette Site URL";
inline constexpr char kColorThemeSiteURLDefault[] = "Color Theme Site URL";
// The site in the default, only an https address with a host; else empty.
QUrl colorSiteURLOfDefault(const char* key);

} // namespace inspector
