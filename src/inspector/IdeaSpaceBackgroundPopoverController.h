#pragma once

#include "inspector/InspectorPopoverController.h"

#include "controls/HVImageView.h"
#include "controls/HVRadialCenterView.h"
#include "controls/SegmentedControl.h"
#include "controls/colour/GradientEditorView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/lists/CollectionView.h"
#include "controls/lists/HVCollectionViewProtocols.h"
#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSizeF>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QMouseEvent;

namespace controls {
class CollectionViewItemBase;
}

namespace tavlocore {
class TXBaseDrawing;
class TXGridConstrainer;
} // namespace tavlocore

namespace inspector {

class IdeaSpaceBackgroundImageDataItem;

inline constexpr char kCustomFolderPathDefault[] = "Custom Folder Path";
inline constexpr char kBackgroundImagesFolderName[] = "Background Images";

// The Idea Space popover: background fill, page breaks, picture and grid
// of the inspected idea spaces, with the pages of their style or master and
// of their size and transition. Every change is one named undo step on each
// idea space's own undo manager. The bar popover, the "Idea Space" panel and
// the shelf each have an instance.
class IdeaSpaceBackgroundPopoverController : public InspectorPopoverController,
                                             public controls::CollectionViewDataSource,
                                             public controls::HVCollectionViewDelegate {
    Q_OBJECT
public:
    IdeaSpaceBackgroundPopoverController();
    ~IdeaSpaceBackgroundPopoverController() override;

    // --- frame ---
    void refresh() override;
    // Every page but the transitions from the first inspected idea space.
    void refreshBackground();
    void setupMainTabSegments();
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    int selectedMainTabSegment() const;
    // Selects the segment and its page; an index without one changes nothing.
    void selectMainTabSegment(int segment);
    // The inspected idea spaces, in order.
    std::vector<std::shared_ptr<tavlocore::TXBaseDrawing>> ideaSpaces() const;
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    // --- end of frame ---

    // --- styles and masters ---
    QWidget* makeStylePage();
    void refreshStyle();
    // Item kinds, appearance, repositories and style notifications.
    void setupStyleGallery();
    void tearDownStyleGallery();
    // The style gallery's answers; 0, none or nothing for any other view.
    int styleCollectionViewNumberOfItemsInSection(controls::CollectionView* collectionView, int section);
    controls::CollectionViewItemBase* styleCollectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* collectionView, const controls::IndexPath& path);
    void styleCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView* collectionView,
                                                                          controls::CollectionViewItemBase* item,
                                                                          const controls::IndexPath& path);
    void styleCollectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                       const controls::IndexPathSet& paths);
    QMenu* styleCollectionViewMenuForEvent(controls::CollectionView* collectionView, const QMouseEvent& event);
    // The master templates that fit the idea space, its own selected; a
    // click changes it to another master.
    void fillStylesWithMasterTemplatesForIdeaspace(const std::shared_ptr<tavlocore::TXBaseDrawing>& ideaSpace);
    // The organizer writes its selected idea space's look into its style.
    Q_INVOKABLE void updateStyle(QObject* sender);
    class StyleGallery* styleGallery() const { return m_styleGallery; }
    QLabel* styleHeadingField() const { return m_styleHeadingField; }
    // Set exactly while the page lists master templates.
    std::shared_ptr<tavlocore::TXBaseDrawing> showingMastersForIdeaspace() const { return m_showingMastersForIdeaspace; }
    // --- end of styles and masters ---

    // --- size, margins and transition ---
    // The units segments' indexes.
    static constexpr unsigned kIdeaSpaceSizeUnitPages = 0;
    static constexpr unsigned kIdeaSpaceSizeUnitScreens = 1;
    static constexpr unsigned kIdeaSpaceSizeUnitPoints = 2;
    QWidget* makeSizePage();
    QWidget* makeTransitionPage();
    // The units segments take the margins button's width, then their units.
    void setupSizePage();
    // Also enables the size controls that need an idea space.
    void refreshTransition();
    void setSizeInPoints(const QSizeF& size);
    unsigned currentUnits() const { return m_currentUnits; }
    // The size, the warnings and the margins tooltip.
    void updateDimensionUI();
    Q_INVOKABLE void takeDimensionsUnitsFrom(QObject* sender);
    // The auto-grow and orientation pop-ups from the idea space; the refresh
    // has set the size (setSizeInPoints, updateDimensionUI) just before.
    void refreshSizeFromIdeaSpace(const std::shared_ptr<tavlocore::TXBaseDrawing>& ideaSpace);
    void hideDimensionWarnings();
    // Both fields are read, a stepper moves its own one unit (with Alt in
    // points 10, with Alt and Shift 100) to the next whole step.
    Q_INVOKABLE void takeDimensionsFrom(QObject* sender);
    // The size on each idea space, asking before figures would be cut off.
    void setDimensions();
    Q_INVOKABLE void takeAutoGrowVerticallyFrom(QObject* sender);
    Q_INVOKABLE void takeAutoGrowHorizontallyFrom(QObject* sender);
    Q_INVOKABLE void shrinkWidthToMinimum(QObject* sender);
    Q_INVOKABLE void shrinkHeightToMinimum(QObject* sender);
    Q_INVOKABLE void shrinkSizeToMinimum(QObject* sender);
    void shrinkToMinimumWidthHeight(bool width, bool height);
    Q_INVOKABLE void getDefaultDimensions(QObject* sender);
    // Also makes the project's print info the one new documents start with.
    Q_INVOKABLE void saveDefaultDimensions(QObject* sender);
    Q_INVOKABLE void takeOrientationFrom(QObject* sender);
    // The project settings in the inspector shelf.
    Q_INVOKABLE void showProjectMargins(QObject* sender);
    Q_INVOKABLE void takeTransitionFrom(QObject* sender);
    // Stores the chosen transition (unless it is the default itself) and
    // sets every idea space to follow the default.
    Q_INVOKABLE void saveTransitionAsDefault(QObject* sender);
    // One page unit: the project's paper less its margins, turned as the
    // first idea space prints.
    QSizeF paperSize() const;
    // The project window's screen, or the primary screen for a window on none.
    QSizeF screenSize() const;
    // What one unit measures in points.
    QSizeF unitSize(unsigned units) const;
    // An entered size in points: pages and screens rounded to whole points.
    static QSizeF pointsOfSizeInUnits(const QSizeF& size, unsigned units, const QSizeF& pageUnit,
                                      const QSizeF& screenUnit);
    static double steppedDimension(double value, int steps, unsigned units, Qt::KeyboardModifiers modifiers);
    controls::SegmentedControl* unitsSegments() const { return m_unitsSegments; }
    controls::HVTextField* widthField() const { return m_widthField; }
    controls::HVTextField* heightField() const { return m_heightField; }
    QSpinBox* widthStepper() const { return m_widthStepper; }
    QSpinBox* heightStepper() const { return m_heightStepper; }
    QLabel* widthWarningField() const { return m_widthWarningField; }
    QLabel* heightWarningField() const { return m_heightWarningField; }
    QPushButton* shrinkWidthButton() const { return m_shrinkWidthButton; }
    QPushButton* shrinkHeightButton() const { return m_shrinkHeightButton; }
    QPushButton* shrinkSizeButton() const { return m_shrinkSizeButton; }
    QComboBox* autoGrowVerticallyPopUp() const { return m_autoGrowVerticallyPopUp; }
    QComboBox* autoGrowHorizontallyPopUp() const { return m_autoGrowHorizontallyPopUp; }
    QComboBox* orientationPopUp() const { return m_orientationPopUp; }
    QPushButton* getDefaultsButton() const { return m_getDefaultsButton; }
    QPushButton* saveDefaultsButton() const { return m_saveDefaultsButton; }
    QPushButton* marginsButton() const { return m_marginsButton; }
    QComboBox* transitionsPopUp() const { return m_transitionsPopUp; }
    QPushButton* transitionDefaultButton() const { return m_transitionDefaultButton; }
    // --- end of size, margins and transition ---

    // --- background ---
    QWidget* makeBackgroundPage();
    Q_INVOKABLE void takeFillStyleFrom(QObject* sender);
    Q_INVOKABLE void takeFillColorFrom(QObject* sender);
    Q_INVOKABLE void takeFillGradientFrom(QObject* sender);
    Q_INVOKABLE void takeGradientAngleFrom(QObject* sender);
    Q_INVOKABLE void takeRadialRelativeCenterPointFrom(QObject* sender);
    Q_INVOKABLE void takePageBreakColorFrom(QObject* sender);
    Q_INVOKABLE void takeImageFrom(QObject* sender);
    Q_INVOKABLE void takeTechniqueFrom(QObject* sender);
    Q_INVOKABLE void clearBackgroundImage(QObject* sender);
    Q_INVOKABLE void takeOpacityFrom(QObject* sender);
    Q_INVOKABLE void doubleClickBackgroundImageView(QObject* sender);
    // The picture on each idea space, tiled when it is small or the idea
    // space already tiles.
    void setBackgroundImageOnIdeaSpaces(const QImage& image);
    controls::SegmentedControl* fillStyleSegments() const { return m_fillStyleSegments; }
    QStackedWidget* fillTabView() const { return m_fillTabView; }
    controls::HVColorWell* backgroundColor() const { return m_backgroundColor; }
    controls::GradientEditorView* gradientEditorView() const { return m_gradientEditorView; }
    QSlider* gradientAngleSlider() const { return m_gradientAngleSlider; }
    controls::HVTextField* gradientAngleField() const { return m_gradientAngleField; }
    controls::GradientEditorView* radialGradientEditorView() const { return m_radialGradientEditorView; }
    controls::HVRadialCenterView* radialRelativeCenterPoint() const { return m_radialRelativeCenterPoint; }
    controls::HVColorWell* pageBreakColor() const { return m_pageBreakColor; }
    controls::HVImageView* backgroundImage() const { return m_backgroundImage; }
    QComboBox* backgroundTechniquePopUp() const { return m_backgroundTechniquePopUp; }
    QComboBox* backgroundImageScalingPopUp() const { return m_backgroundTechniquePopUp; }
    QPushButton* clearBackgroundImageButton() const { return m_clearBackgroundImageButton; }
    QSlider* opacitySlider() const { return m_opacitySlider; }
    QLabel* opacityField() const { return m_opacityField; }
    // --- end of background ---

    // --- image folders ---
    void fillCollectionPopUp();
    void refreshCollectionImages();
    Q_INVOKABLE void takeCollectionFrom(QObject* sender);
    // The built-in repository's picture folders.
    static QString backgroundImagesPath();
    const std::vector<std::shared_ptr<IdeaSpaceBackgroundImageDataItem>>& ideaSpaceBackgroundImageDataItems() const
    {
        return m_ideaSpaceBackgroundImageDataItems;
    }
    qint64 previouslySelectedCollectionIndex() const { return m_previouslySelectedCollectionIndex; }
    QComboBox* collectionPopUp() const { return m_collectionPopUp; }
    controls::CollectionView* backgroundImageCollectionView() const { return m_backgroundImageCollectionView; }

    int collectionViewNumberOfItemsInSection(controls::CollectionView* collectionView, int section) override;
    controls::CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* collectionView, const controls::IndexPath& path) override;
    bool respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath() const override { return true; }
    void collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView* collectionView,
                                                                      controls::CollectionViewItemBase* item,
                                                                      const controls::IndexPath& path) override;
    bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                  const controls::IndexPathSet& paths) override;
    bool respondsToCollectionViewMenuForEvent() const override { return true; }
    QMenu* collectionViewMenuForEvent(controls::CollectionView* collectionView, const QMouseEvent& event) override;
    // The thumbnails of the items a hidden collection laid out wait for its showing.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // --- end of image folders ---

    // --- grid ---
    QWidget* makeGridPage();
    Q_INVOKABLE void takeGridStyleFrom(QObject* sender);
    Q_INVOKABLE void takeGridMajorSizeFrom(QObject* sender);
    Q_INVOKABLE void takeGridMinorStepsFrom(QObject* sender);
    Q_INVOKABLE void takeShowHorizontalGridEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeShowVerticalGridEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeSnapToHorizontalGridEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeSnapToVerticalGridEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeMajorLineColorFrom(QObject* sender);
    Q_INVOKABLE void takeMinorLineColorFrom(QObject* sender);
    void updateGridVisibilityControlsForGridConstrainer(const tavlocore::TXGridConstrainer* grid);
    QRadioButton* gridStyleLinesButton() const { return m_gridStyleLinesButton; }
    QRadioButton* gridStyleDotsButton() const { return m_gridStyleDotsButton; }
    controls::HVColorWell* gridMajorLineColor() const { return m_gridMajorLineColor; }
    controls::HVColorWell* gridMinorLineColor() const { return m_gridMinorLineColor; }
    QSpinBox* gridMajorSizeStepper() const { return m_gridMajorSizeStepper; }
    controls::HVTextField* gridMajorSizeField() const { return m_gridMajorSizeField; }
    QSpinBox* gridMinorStepsStepper() const { return m_gridMinorStepsStepper; }
    controls::HVTextField* gridMinorStepsField() const { return m_gridMinorStepsField; }
    QCheckBox* showHorizontalGridCheckbox() const { return m_showHorizontalGridCheckbox; }
    QCheckBox* showVerticalGridCheckbox() const { return m_showVerticalGridCheckbox; }
    QCheckBox* snapToHorizontalGridCheckbox() const { return m_snapToHorizontalGridCheckbox; }
    QCheckBox* snapToVerticalGridCheckbox() const { return m_snapToVerticalGridCheckbox; }
    // --- end of grid ---

protected:
    QWidget* loadView() override;

private:
    // --- frame ---
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QStringList m_mainTabLabels;
    // Writes on each idea space, naming the step on its own undo manager:
    // one step per manager, however many idea spaces share it. The naming
    // change answers each idea space's name.
    void changeEachIdeaSpace(const char* undoName,
                             const std::function<void(tavlocore::TXBaseDrawing&)>& change) const;
    void changeEachIdeaSpaceNaming(const std::function<const char*(tavlocore::TXBaseDrawing&)>& change) const;
    // The same on each idea space's grid; one without a grid is left alone.
    void changeEachGrid(const char* undoName, const std::function<void(tavlocore::TXGridConstrainer&)>& change) const;
    // The controls of the background and grid pages that follow an idea space.
    QList<QWidget*> ideaSpaceControls() const;
    // --- end of frame ---

    // --- styles and masters fields ---
    class StyleGallery* m_styleGallery = nullptr;
    QPointer<QLabel> m_styleHeadingField;
    std::shared_ptr<tavlocore::TXBaseDrawing> m_showingMastersForIdeaspace;
    // A click on a master template: the first idea space follows it.
    void changeToMasterOfEntry(const QString& masterAssetUUID);
    // --- end of styles and masters fields ---

    // --- size, margins and transition fields ---
    QPointer<controls::SegmentedControl> m_unitsSegments;
    QPointer<controls::HVTextField> m_widthField;
    QPointer<QSpinBox> m_widthStepper;
    QPointer<controls::HVTextField> m_heightField;
    QPointer<QSpinBox> m_heightStepper;
    QPointer<QLabel> m_widthWarningField;
    QPointer<QLabel> m_heightWarningField;
    QPointer<QPushButton> m_shrinkWidthButton;
    QPointer<QPushButton> m_shrinkHeightButton;
    QPointer<QPushButton> m_shrinkSizeButton;
    QPointer<QComboBox> m_autoGrowVerticallyPopUp;
    QPointer<QComboBox> m_autoGrowHorizontallyPopUp;
    QPointer<QComboBox> m_orientationPopUp;
    QPointer<QPushButton> m_getDefaultsButton;
    QPointer<QPushButton> m_saveDefaultsButton;
    QPointer<QPushButton> m_marginsButton;
    QPointer<QComboBox> m_transitionsPopUp;
    QPointer<QPushButton> m_transitionDefaultButton;
    unsigned m_currentUnits = kIdeaSpaceSizeUnitPoints;
    // The size being edited; the next refresh replaces it.
    QSizeF m_sizeInPoints;
    void refreshSizeControlsEnabled();
    // --- end of size, margins and transition fields ---

    // --- background ---
    QPointer<controls::SegmentedControl> m_fillStyleSegments;
    QPointer<QStackedWidget> m_fillTabView;
    QPointer<controls::HVColorWell> m_backgroundColor;
    QPointer<controls::GradientEditorView> m_gradientEditorView;
    QPointer<QSlider> m_gradientAngleSlider;
    QPointer<controls::HVTextField> m_gradientAngleField;
    QPointer<controls::GradientEditorView> m_radialGradientEditorView;
    QPointer<controls::HVRadialCenterView> m_radialRelativeCenterPoint;
    QPointer<controls::HVColorWell> m_pageBreakColor;
    QPointer<controls::HVImageView> m_backgroundImage;
    // Serves as the technique and the scaling pop-up both.
    QPointer<QComboBox> m_backgroundTechniquePopUp;
    QPointer<QPushButton> m_clearBackgroundImageButton;
    QPointer<QSlider> m_opacitySlider;
    QPointer<QLabel> m_opacityField;
    // --- end of background ---

    // --- image folders ---
    QPointer<QComboBox> m_collectionPopUp;
    QPointer<controls::CollectionView> m_backgroundImageCollectionView;
    std::vector<std::shared_ptr<IdeaSpaceBackgroundImageDataItem>> m_ideaSpaceBackgroundImageDataItems;
    qint64 m_previouslySelectedCollectionIndex = 0;
    void showThumbnailOfItemAtIndexPath(controls::CollectionViewItemBase* item, const controls::IndexPath& path);
    // --- end of image folders ---

    // --- grid ---
    QPointer<QRadioButton> m_gridStyleLinesButton;
    QPointer<QRadioButton> m_gridStyleDotsButton;
    QPointer<controls::HVColorWell> m_gridMajorLineColor;
    QPointer<controls::HVColorWell> m_gridMinorLineColor;
    QPointer<QSpinBox> m_gridMajorSizeStepper;
    QPointer<controls::HVTextField> m_gridMajorSizeField;
    QPointer<QSpinBox> m_gridMinorStepsStepper;
    QPointer<controls::HVTextField> m_gridMinorStepsField;
    QPointer<QCheckBox> m_showHorizontalGridCheckbox;
    QPointer<QCheckBox> m_showVerticalGridCheckbox;
    QPointer<QCheckBox> m_snapToHorizontalGridCheckbox;
    QPointer<QCheckBox> m_snapToVerticalGridCheckbox;
    // The first idea space's grid, for the visibility controls after a change.
    tavlocore::TXGridConstrainer* firstGrid() const;
    // --- end of grid ---
};

} // namespace inspector
