#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include "controls/SegmentedControl.h"

#include <QPointer>
#include <QStringList>

#include <memory>

// --- list format (includes) ---
#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <optional>
#include <vector>
// --- end of list format (includes) ---

// --- list query (includes) ---
#include "inspector/collections/CollectionQueryBlock.h"

class QCheckBox;
class QComboBox;
// --- end of list query (includes) ---

// --- list colours (includes) ---
#include "inspector/collections/CollectionColorsSection.h"
// --- end of list colours (includes) ---

class QTabWidget;

namespace platform {
class MenuItem;
}

namespace inspector {

// Edits the lists of the List module's share of the selection on three
// pages: the format of the levels, the query and sorting, the colours.
class FigureListPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureListPopoverController();
    ~FigureListPopoverController() override;

    // The three passes, in this order.
    void refresh() override;
    void refreshCollection();
    void refreshCollectionLevelItems();
    void refreshCollectionItems();
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);

    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    // The page whose label is the segment's; an index without one changes nothing.
    void selectMainTabSegment(int segment);
    QString selectedTabLabel() const;
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }

    // --- list format ---
    QComboBox* prefixStylePopUp() const { return m_prefixStylePopUp; }
    QPushButton* applyDefaultStyleToSelectedBranchButton() const { return m_applyDefaultStyleToSelectedBranchButton; }
    QCheckBox* showListTitleCheckbox() const { return m_showListTitleCheckbox; }
    QCheckBox* showExpandCollapseCheckbox() const { return m_showExpandCollapseCheckbox; }
    QCheckBox* levelCustomCheckbox() const { return m_levelCustomCheckbox; }
    controls::HVTextField* customPrefixField() const { return m_customPrefixField; }
    QComboBox* customBulletPopUp() const { return m_customBulletPopUp; }
    controls::HVTextField* customSuffixField() const { return m_customSuffixField; }
    controls::HVTextField* lineSpacingField() const { return m_lineSpacingField; }
    QSpinBox* lineSpacingStepper() const { return m_lineSpacingStepper; }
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
    controls::HVTextField* startNumberField() const { return m_startNumberField; }
    QSpinBox* startNumberStepper() const { return m_startNumberStepper; }

    Q_INVOKABLE void takePrefixStyleFrom(QObject* sender);
    Q_INVOKABLE void takeShowListTitleEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeShowExpandCollapseEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeCustomPrefixStyleEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeCustomPrefixFrom(QObject* sender);
    Q_INVOKABLE void takeCustomBulletFrom(QObject* sender);
    Q_INVOKABLE void takeCustomSuffixFrom(QObject* sender);
    Q_INVOKABLE void takeLineSpacingFrom(QObject* sender);
    Q_INVOKABLE void takeStartNumberFrom(QObject* sender);
    Q_INVOKABLE void applyDefaultStyleToSelectedBranch(QObject* sender);
    Q_INVOKABLE void setFigureStyleAsLevelDefault(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblings(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblingsAndCousins(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToSiblingsCousinsAndChildren(QObject* sender);
    // --- end of list format ---

    // --- list query ---
    // The query field, its refresh and typing-menu buttons; made with the view.
    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }
    QComboBox* sortPrimaryPopUp() const { return m_sortPrimaryPopUp; }
    QComboBox* sortSecondaryPopUp() const { return m_sortSecondaryPopUp; }
    QCheckBox* sortRecursivelyCheckbox() const { return m_sortRecursivelyCheckbox; }

    Q_INVOKABLE void takeQueryFrom(QObject* sender);
    Q_INVOKABLE void refreshQuery(QObject* sender);
    Q_INVOKABLE void showTypingPopupMenu(QObject* sender);
    Q_INVOKABLE void takeTypingFrom(QObject* sender);
    Q_INVOKABLE void takeSavedSearchFrom(QObject* sender);
    void invalidateTypingMenu();
    Q_INVOKABLE void takeSortingFrom(QObject* sender);
    Q_INVOKABLE void takeSortingRecursivelyFrom(QObject* sender);
    // --- end of list query ---

    // --- list colours ---
    // The Colors page, served by the colour section the mind map shares.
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

    CollectionColorsSection* colorsSection() const { return m_colors.get(); }
    QPushButton* copyFigureColorsToChildrenButton() const { return m_colors->copyFigureColorsToChildrenButton(); }
    QCheckBox* childrenInheritColorsCheckbox() const { return m_colors->childrenInheritColorsCheckbox(); }
    QCheckBox* inheritColorsFromParentCheckbox() const { return m_colors->inheritColorsFromParentCheckbox(); }
    QToolButton* colorSwatchesPopUp() const { return m_colors->colorSwatchesPopUp(); }
    QPushButton* colorSwatchesActionButton() const { return m_colors->colorSwatchesActionButton(); }
    QMenu* colorSwatchesActionMenu() const { return m_colors->colorSwatchesActionMenu(); }
    controls::HVColorWell* paletteColorWell() const { return m_colors->paletteColorWell(); }
    QPushButton* paletteSaveButton() const { return m_colors->paletteSaveButton(); }
    QPushButton* paletteClearButton() const { return m_colors->paletteClearButton(); }
    // --- end of list colours ---

protected:
    QWidget* loadView() override;

private:
    // The module's lists as they are now; empty without a module.
    CollectionFigureList currentCollections() const { return collectionsOfPopover(this); }
    tavlocore::TXFigureList currentItems() const { return collectionItemsOfPopover(this); }

    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QStringList m_mainTabLabels;

    // Each page's part; the passes call the query and colour parts.
    QWidget* makeFormatPage(QWidget* parent);
    QWidget* makeQueryPage(QWidget* parent);
    QWidget* makeColorsPage(QWidget* parent);
    // Set-up after the pages exist: colours first, then the query and sorting.
    void setupColorControls();
    void setupQueryControls();
    void setupFormatControls();
    // Within the item pass: the sorting controls, then the colour controls.
    void refreshSortingControls();
    void refreshColorControls();
    bool validateColorMenuItem(platform::MenuItem* item, bool* handled);

    // --- list format (private) ---
    // The distinct levels of the selected items, each in its own list, in
    // the items' order.
    std::vector<int> levelsOfSelectedItems() const;
    // A number control's value as its action reads it: none for a field
    // without a number; `relative` tells a stepper in relative mode.
    std::optional<qint64> numberOfSender(QObject* sender, bool* relative) const;
    void showNumber(controls::HVTextField* field, QSpinBox* stepper, std::optional<qint64> value,
                    int absoluteMinimum);

    QPointer<QComboBox> m_prefixStylePopUp;
    QPointer<QPushButton> m_applyDefaultStyleToSelectedBranchButton;
    QPointer<QCheckBox> m_showListTitleCheckbox;
    QPointer<QCheckBox> m_showExpandCollapseCheckbox;
    QPointer<QCheckBox> m_levelCustomCheckbox;
    QPointer<controls::HVTextField> m_customPrefixField;
    QPointer<QComboBox> m_customBulletPopUp;
    QPointer<controls::HVTextField> m_customSuffixField;
    QPointer<controls::HVTextField> m_lineSpacingField;
    QPointer<QSpinBox> m_lineSpacingStepper;
    QPointer<QPushButton> m_setFigureStyleAsLevelDefaultButton;
    QPointer<QPushButton> m_copyFigureStyleToSiblingsButton;
    QPointer<QPushButton> m_copyFigureStyleToSiblingsAndCousinsButton;
    QPointer<QPushButton> m_copyFigureStyleToSiblingsCousinsAndChildrenButton;
    QPointer<controls::HVTextField> m_startNumberField;
    QPointer<QSpinBox> m_startNumberStepper;
    // --- end of list format (private) ---

    // --- list query (private) ---
    // For the collection pass: a missing query is empty.
    QString queryOfCollection(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const;
    // The end of the collection pass's query part, with the gathered query.
    void showGatheredQuery(const QString& shownQuery);

    CollectionQueryBlock* m_queryBlock = nullptr;
    QPointer<QComboBox> m_sortPrimaryPopUp;
    QPointer<QComboBox> m_sortSecondaryPopUp;
    QPointer<QCheckBox> m_sortRecursivelyCheckbox;
    // --- end of list query (private) ---

    // --- list colours (private) ---
    const std::unique_ptr<CollectionColorsSection> m_colors = std::make_unique<CollectionColorsSection>(
        this, [this] { return currentItems(); }, [this] { return currentCollections(); },
        CollectionColorsSection::InheritFromParent::BranchOnly);
    // --- end of list colours (private) ---
};

} // namespace inspector
