#pragma once

// The Colors page of the list and mind map popovers: branch colours, the
// swatch pull-down with its action menu and file drops, the OKLCH palette.
// The popover stays the target of every control and menu item and passes
// its actions of the same names on to the section.
#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "controls/colour/HVColorWell.h"

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace platform {
class MenuItem;
}

namespace tavlocore {
class TXBaseFigure;
class TXColorSwatchManager;
class TXRepositoryManager;
}

namespace inspector {

class InspectorPopoverController;

// The user defaults that hold the two colour sites' addresses.
inline constexpr char kColorPaletteSiteURLDefault[] = "Color Palette Site URL";
inline constexpr char kColorThemeSiteURLDefault[] = "Color Theme Site URL";
// The site in the default, only an https address with a host; else empty.
QUrl colorSiteURLOfDefault(const char* key);

class CollectionColorsSection : public QObject {
    Q_OBJECT
public:
    // Who may inherit its parent's colours: a mind map offers it to any
    // item but the title, a list only to a selected branch.
    enum class InheritFromParent { AnyItemButTheRoot, BranchOnly };

    using ItemsSource = std::function<tavlocore::TXFigureList()>;
    using CollectionsSource = std::function<CollectionFigureList()>;

    CollectionColorsSection(InspectorPopoverController* popover, ItemsSource items, CollectionsSource collections,
                            InheritFromParent inheritRule);
    ~CollectionColorsSection() override;

    // The page, its controls sending their actions to the popover.
    QWidget* makePage(QWidget* parent);
    // The swatches, the change notice, the clear palette well.
    void setup();
    // Within the popover's item pass.
    void refresh();
    // Sets *handled when the item is one of the page's.
    bool validateMenuItem(platform::MenuItem* item, bool* handled);

    void copyFigureColorsToChildren(QObject* sender);
    void takeChildrenInheritColors(QObject* sender);
    void takeInheritColorsFromParent(QObject* sender);
    void takeColorSwatchFrom(QObject* sender);
    void showColorSwatchesActionMenu(QObject* sender);
    void importColorSwatch(QObject* sender);
    void removeColorSwatch(QObject* sender);
    void createColorSwatchFromSiblings(QObject* sender);
    void browseToCOLOURlovers(QObject* sender);
    void browseToKuler(QObject* sender);
    void takePaletteColorFrom(QObject* sender);
    void clearColorPaletteColor(QObject* sender);
    void saveColorPalette(QObject* sender);

    // Rebuilds the swatch pull-down from the swatch manager.
    void fillColorSwatches();
    // Five framed 12-point cells in a 65 by 12 strip, white past the colours.
    static QImage imageForColors(const QList<QColor>& colors);
    // The figure whose level receives spread colours; null for none.
    std::shared_ptr<tavlocore::TXBaseFigure> targetFigureForColorSpreading() const;
    // Eight colours 45 degrees of OKLCH hue apart, the base's first; none
    // for no colour or the clear colour.
    static std::optional<QList<QColor>> paletteColorsForBaseColor(const QColor& color);
    void updatePaletteSaveButtonState();
    // Dropped files: local files that all end in ".ase" or
    // ".tavloColorSwatch", the case as written.
    bool canAcceptDrop(const QMimeData* data) const;
    // Imports the files; true when at least one swatch came in. The alerts
    // follow at the next turn of the event loop, after the drop has ended.
    bool performDragOperation(const QMimeData* data);
    // The manager and repositories the swatches come from (the shared ones
    // while null); refills the pull-down.
    void setColorSwatchManager(tavlocore::TXColorSwatchManager* manager,
                               const tavlocore::TXRepositoryManager* repositories);

    QPushButton* copyFigureColorsToChildrenButton() const { return m_copyFigureColorsToChildrenButton; }
    QCheckBox* childrenInheritColorsCheckbox() const { return m_childrenInheritColorsCheckbox; }
    QCheckBox* inheritColorsFromParentCheckbox() const { return m_inheritColorsFromParentCheckbox; }
    // A pull-down: its menu's first item is the title, tag -1.
    QToolButton* colorSwatchesPopUp() const { return m_colorSwatchesPopUp; }
    QPushButton* colorSwatchesActionButton() const { return m_colorSwatchesActionButton; }
    QMenu* colorSwatchesActionMenu() const { return m_colorSwatchesActionMenu; }
    controls::HVColorWell* paletteColorWell() const { return m_paletteColorWell; }
    QPushButton* paletteSaveButton() const { return m_paletteSaveButton; }
    QPushButton* paletteClearButton() const { return m_paletteClearButton; }

private:
    tavlocore::TXColorSwatchManager& colorSwatchManager() const;
    const tavlocore::TXRepositoryManager& colorSwatchRepositories() const;
    void spreadColorsFromTarget(const QList<QColor>& colors);
    void nameUndoAction(const char* name) const
    {
        if (m_popover)
            m_popover->nameUndoAction(name);
    }
    void installDropTarget();
    // Imports the files, answers how many came in, and shows the failures
    // (and the success when none failed) at the next turn of the loop.
    int importDroppedColorSwatchFiles(const QStringList& paths);

    QPointer<InspectorPopoverController> m_popover;
    ItemsSource m_items;
    CollectionsSource m_collections;
    InheritFromParent m_inheritRule;

    QPointer<QPushButton> m_copyFigureColorsToChildrenButton;
    QPointer<QCheckBox> m_childrenInheritColorsCheckbox;
    QPointer<QCheckBox> m_inheritColorsFromParentCheckbox;
    QPointer<QToolButton> m_colorSwatchesPopUp;
    QPointer<QMenu> m_colorSwatchesMenu;
    QPointer<QPushButton> m_colorSwatchesActionButton;
    QPointer<QMenu> m_colorSwatchesActionMenu;
    QPointer<controls::HVColorWell> m_paletteColorWell;
    QPointer<QPushButton> m_paletteClearButton;
    QPointer<QPushButton> m_paletteSaveButton;
    QPointer<QWidget> m_dropTarget;
    // Null: the shared ones.
    tavlocore::TXColorSwatchManager* m_manager = nullptr;
    const tavlocore::TXRepositoryManager* m_repositories = nullptr;
};

} // namespace inspector
