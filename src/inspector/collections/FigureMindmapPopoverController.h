#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

#include <QPointer>

// --- mind map colours (includes) ---
#include "inspector/collections/CollectionColorsSection.h"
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
    // The Colors page's actions, served by the shared colour section.
    Q_INVOKABLE void copyFigureColorsToChildren(QObject* sender) { m_colors->copyFigureColorsToChildren(sender); }
    Q_INVOKABLE void takeChildrenInheritColors(QObject* sender) { m_colors->takeChildrenInheritColors(sender); }
    Q_INVOKABLE void takeInheritColorsFromParent(QObject* sender) { m_colors->takeInheritColorsFromParent(sender); }
    Q_INVOKABLE void takeColorSwatchFrom(QObject* sender) { m_colors->takeColorSwatchFrom(sender); }
    Q_INVOKABLE void showColorSwatchesActionMenu(QObject* sender) { m_colors->showColorSwatchesActionMenu(sender); }
    Q_INVOKABLE void importColorSwatch(QObject* sender) { m_colors->importColorSwatch(sender); }
    Q_INVOKABLE void removeColorSwatch(QObject* sender) { m_colors->removeColorSwatch(sender); }
    Q_INVOKABLE void createColorSwatchFromSiblings(QObject* sender) { m_colors->createColorSwatchFromSiblings(sender); }
    Q_INVOKABLE void browseToCOLOURlovers(QObject* sender) { m_colors->browseToCOLOURlovers(sender); }
    Q_INVOKABLE void browseToKuler(QObject* sender) { m_colors->browseToKuler(sender); }
    Q_INVOKABLE void takePaletteColorFrom(QObject* sender) { m_colors->takePaletteColorFrom(sender); }
    Q_INVOKABLE void clearColorPaletteColor(QObject* sender) { m_colors->clearColorPaletteColor(sender); }
    Q_INVOKABLE void saveColorPalette(QObject* sender) { m_colors->saveColorPalette(sender); }

    void fillColorSwatches() { m_colors->fillColorSwatches(); }
    static QImage imageForColors(const QList<QColor>& colors)
    {
        return CollectionColorsSection::imageForColors(colors);
    }
    std::shared_ptr<tavlocore::TXBaseFigure> targetFigureForColorSpreading() const
    {
        return m_colors->targetFigureForColorSpreading();
    }
    static std::optional<QList<QColor>> paletteColorsForBaseColor(const QColor& color)
    {
        return CollectionColorsSection::paletteColorsForBaseColor(color);
    }
    void updatePaletteSaveButtonState() { m_colors->updatePaletteSaveButtonState(); }
    bool canAcceptDrop(const QMimeData* data) const { return m_colors->canAcceptDrop(data); }
    bool performDragOperation(const QMimeData* data) { return m_colors->performDragOperation(data); }
    // The manager and repositories the swatches come from (the shared ones
    // while null); refills the pull-down.
    void setColorSwatchManager(tavlocore::TXColorSwatchManager* manager,
                               const tavlocore::TXRepositoryManager* repositories)
    {
        m_colors->setColorSwatchManager(manager, repositories);
    }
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
    CollectionFigureList currentCollections() const { return collectionsOfPopover(this); }
    tavlocore::TXFigureList currentItems() const { return collectionItemsOfPopover(this); }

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
    QWidget* makeColorsPage(QWidget* parent) { return m_colors->makePage(parent); }
    void setupColorControls() { m_colors->setup(); }
    // Within the item refresh: the items' flags and the controls' states.
    void refreshColorControls() { m_colors->refresh(); }
    bool validateColorMenuItem(platform::MenuItem* item, bool* handled)
    {
        return m_colors->validateMenuItem(item, handled);
    }
    const std::unique_ptr<CollectionColorsSection> m_colors = std::make_unique<CollectionColorsSection>(
        this, [this] { return currentItems(); }, [this] { return currentCollections(); },
        CollectionColorsSection::InheritFromParent::AnyItemButTheRoot);
    // --- end of mind map colours (private) ---
};

} // namespace inspector
