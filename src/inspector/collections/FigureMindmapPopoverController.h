#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

#include <QPointer>

// --- mind map colours (includes) ---
#include <QColor>
#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class QMimeData;

namespace tavlocore {
class TXBaseFigure;
class TXColorSwatchManager;
class TXRepositoryManager;
}
// --- end of mind map colours (includes) ---

// --- mind map layout (includes) ---
#include "controls/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
// --- end of mind map layout (includes) ---

class QTabWidget;

namespace platform {
class MenuItem;
}

namespace inspector {

// Edits the mind maps of the Mind Map module's share of the selection on
// four pages: layout and lines, styles, sorting, colours.
class FigureMindmapPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureMindmapPopoverController();
    ~FigureMindmapPopoverController() override;

    void refresh() override;
    void refreshCollection();
    void refreshCollectionItems();
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }

    // --- mind map layout ---
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    Q_INVOKABLE void takeArrangementStyleFrom(QObject* sender);
    Q_INVOKABLE void takeLineStyleFrom(QObject* sender);
    Q_INVOKABLE void takeLineThicknessFrom(QObject* sender);
    Q_INVOKABLE void addRelationshipLine(QObject* sender);
    Q_INVOKABLE void resetLayout(QObject* sender);
    Q_INVOKABLE void applyDefaultStyleToSelectedBranch(QObject* sender);
    Q_INVOKABLE void setFigureStyleAsLevelDefault(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblings(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblingsAndCousins(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblingsCousinsAndChildren(QObject* sender);
    Q_INVOKABLE void takeDrawsBoundaryEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeSortingFrom(QObject* sender);
    Q_INVOKABLE void takeSortingRecursivelyFrom(QObject* sender);

    // The page whose label is the segment's; an index without one changes nothing.
    void selectMainTabSegment(int segment);
    QString selectedTabLabel() const;

    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const;
    QComboBox* arrangementStylePopUp() const { return m_arrangementStylePopUp; }
    QComboBox* lineStylePopUp() const { return m_lineStylePopUp; }
    QComboBox* lineThicknessPopUp() const { return m_lineThicknessPopUp; }
    QPushButton* addRelationshipButton() const { return m_addRelationshipButton; }
    QPushButton* resetLayoutButton() const { return m_resetLayoutButton; }
    QPushButton* applyDefaultStyleToSelectedBranchButton() const { return m_applyDefaultStyleToSelectedBranchButton; }
    QPushButton* setFigureStyleAsLevelDefaultButton() const { return m_setFigureStyleAsLevelDefaultButton; }
    QPushButton* copyFigureStyleToSiblingsButton() const { return m_copyFigureStyleToSiblingsButton; }
    QPushButton* copyFigureStyleToSiblingsAndCousinsButton() const
    {
        return m_copyFigureStyleToSiblingsAndCousinsButton;
    }
    QPushButton* copyFigureStyleToSiblingsCousinsAndChildrenButton() const
    {
        return m_copyFigureStyleToSiblingsCousinsAndChildrenButton;
    }
    QCheckBox* drawsBoundaryCheckbox() const { return m_drawsBoundaryCheckbox; }
    QComboBox* sortPrimaryPopUp() const { return m_sortPrimaryPopUp; }
    QComboBox* sortSecondaryPopUp() const { return m_sortSecondaryPopUp; }
    QCheckBox* sortRecursivelyCheckbox() const { return m_sortRecursivelyCheckbox; }
    // --- end of mind map layout ---

    // --- mind map colours ---
    Q_INVOKABLE void copyFigureColorsToChildren(QObject* sender);
    Q_INVOKABLE void takeChildrenInheritColors(QObject* sender);
    Q_INVOKABLE void takeInheritColorsFromParent(QObject* sender);
    Q_INVOKABLE void takeColorSwatchFrom(QObject* sender);
    Q_INVOKABLE void showColorSwatchesActionMenu(QObject* sender);
    Q_INVOKABLE void importColorSwatch(QObject* sender);
    Q_INVOKABLE void removeColorSwatch(QObject* sender);
    Q_INVOKABLE void createColorSwatchFromSiblings(QObject* sender);
    Q_INVOKABLE void browseToCOLOURlovers(QObject* sender);
    Q_INVOKABLE void browseToKuler(QObject* sender);
    Q_INVOKABLE void takePaletteColorFrom(QObject* sender);
    Q_INVOKABLE void clearColorPaletteColor(QObject* sender);
    Q_INVOKABLE void saveColorPalette(QObject* sender);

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
    // until set); refills the pull-down.
    void setColorSwatchManager(tavlocore::TXColorSwatchManager* manager,
                               const tavlocore::TXRepositoryManager* repositories);
    // --- end of mind map colours ---

protected:
    QWidget* loadView() override;

private:
    CollectionQueryBlock* m_queryBlock = nullptr;

    // --- mind map layout (private) ---
    QWidget* makeLayoutPage(QWidget* parent);
    QWidget* makeStylesPage(QWidget* parent);
    QWidget* makeSortingPage(QWidget* parent);
    // Fills the pop-ups with their entries and tags.
    void setupLayoutControls();
    // The module's lists as they are now; empty without a module.
    CollectionFigureList currentCollections() const;
    tavlocore::TXFigureList currentItems() const;
    void nameUndoAction(const char* name) const;

    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QStringList m_mainTabLabels;
    QPointer<QComboBox> m_arrangementStylePopUp;
    QPointer<QComboBox> m_lineStylePopUp;
    QPointer<QComboBox> m_lineThicknessPopUp;
    QPointer<QPushButton> m_addRelationshipButton;
    QPointer<QPushButton> m_resetLayoutButton;
    QPointer<QPushButton> m_applyDefaultStyleToSelectedBranchButton;
    QPointer<QPushButton> m_setFigureStyleAsLevelDefaultButton;
    QPointer<QPushButton> m_copyFigureStyleToSiblingsButton;
    QPointer<QPushButton> m_copyFigureStyleToSiblingsAndCousinsButton;
    QPointer<QPushButton> m_copyFigureStyleToSiblingsCousinsAndChildrenButton;
    QPointer<QCheckBox> m_drawsBoundaryCheckbox;
    QPointer<QComboBox> m_sortPrimaryPopUp;
    QPointer<QComboBox> m_sortSecondaryPopUp;
    QPointer<QCheckBox> m_sortRecursivelyCheckbox;
    // --- end of mind map layout (private) ---

    // --- mind map colours (private) ---
    // The Colors page, added to the pages by loadView.
    QWidget* makeColorsPage(QWidget* parent);
    // Set-up of the colour controls: the swatches and the palette well.
    void setupColorControls();
    // Within the item refresh: the items' flags and the controls' states.
    void refreshColorControls();
    bool validateColorMenuItem(platform::MenuItem* item, bool* handled);
    struct ColorControls;
    // Shared so that the controller's destructor need not see its type.
    std::shared_ptr<ColorControls> m_colors;
    tavlocore::TXColorSwatchManager& colorSwatchManager() const;
    const tavlocore::TXRepositoryManager& colorSwatchRepositories() const;
    void spreadColorsFromTarget(const QList<QColor>& colors);
    void installColorDropTarget();
    // Imports the files, answers how many came in, and shows the failures
    // (and the success when none failed) at the next turn of the loop.
    int importDroppedColorSwatchFiles(const QStringList& paths);
    // --- end of mind map colours (private) ---
};

} // namespace inspector
