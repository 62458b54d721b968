/*
 * Declares the controller of a five-page figure popover, with its actions, widget getters and
 * state grouped by tab. Values move two ways: refresh() runs the tabs' refresh methods to fill the
 * controls from the selection, and an action method receives the control that changed as its
 * sender. The widgets are created during loadView() and held in guarded pointers, so their getters
 * give null before that. Text style notifications take a shorter path: they are observed per
 * project and lead through textStylesChanged() to a refresh of the Text tab alone.
 */
#pragma once

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/FigureTextObjects.h"
#include "inspector/InspectorPopoverController.h"

#include "controls/HVRadialCenterView.h"
#include "controls/SegmentedControl.h"
#include "controls/SpringsStrutsView.h"
#include "controls/colour/GradientEditorView.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVSlider.h"
#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>

#include <optional>
#include <vector>

namespace controls {
// Named below only through pointers, so a declaration is enough here and the control's header is
// left to the source files that call into it.
class HVCollectionView;
class TXPlainTitlePopUpButtonCell;
}

namespace tavlocore {
class TXTextStylesManager;
}

namespace platform {
class MenuItem;
struct Notification;
}

namespace inspector {

class StyleGallery;

// The key of the user's tab list, stored as one comma-separated string. loadView() reads it while
// building the view, so a value changed later does not rearrange segments already made.
inline constexpr char kFigurePopupInspectorTabsDefault[] = "Figure Popup Inspector Tabs";
// Each name has to equal a page label passed to addTab() in loadView(), case included. The list is
// split at commas without trimming, so a space after a comma would become part of the next label
// and match no page.
inline constexpr char kFigurePopupInspectorTabsStandardValue[] = "Text,Options,Shape,Extras,Geometry";
inline constexpr char kFontsShowAllDefault[] = "Fonts Show All";
inline constexpr char kFigureShowCompleteBoundsDefault[] = "Figure Show Complete Bounds";
inline constexpr char kFigureShowBoundsOriginDefault[] = "Figure Show Bounds Origin";
inline constexpr char kFiguresNegativeOriginAllowedDefault[] = "Figures Negative Origin Allowed";
inline constexpr char kShapesDefault[] = "Shapes";

// The Figure popover: the text, outline, fill, shadow, display and geometry
// the selected figures share, each control showing the common value or its
// mixed state and each change one named undo step for all of them. The bar
// popover, the torn-off "Figure" panel and the shelf each have an instance.
// Each tab's members live in a source file of their own.
class FigureShapePopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    // Only hands the base an identifier; no widget exists until loadView() runs, which is why
    // textStylesChanged() asks whether the view is loaded.
    FigureShapePopoverController();
    ~FigureShapePopoverController() override;

    // --- frame ---
    void refresh() override;
    // The style gallery's part of a refresh: the first inspected object's styles.
    void refreshStyle();
    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    // Selects the segment and the page of the label; an unknown label
    // changes nothing.
    void selectTabWithLabel(const QString& label);
    // The page's own untranslated label, not the title on the segment, and an empty string while
    // there is no tab view.
    QString selectedTabLabel() const;
    // Refreshes the Text tab and leaves the other pages alone; the notification does not cause the
    // view to be loaded.
    void textStylesChanged();
    // Text style changes are posted on each project's own centre.
    void projectOpening() override;
    // Works on whatever project() gives at that moment, so it has to be called while the closing
    // project can still be reached that way; with none it returns and keeps the registration.
    void projectClosing() override;
    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    // Pages keep the order in which loadView() adds them: Text 0, Options 1, Shape 2, Extras 3,
    // Geometry 4. A segment number need not be a page number once the user has changed the list,
    // so look a page up by its tab text.
    QTabWidget* mainTabView() const { return m_mainTabView; }

    int textStylesRefreshCount() const { return m_textStylesRefreshCount; }
    // --- end of frame ---

    // --- style gallery ---
    // The gallery at the foot of the Extras tab.
    void addStyleGalleryToExtrasTab(QWidget* tab);
    // A plain pointer, null until a gallery has been set; unlike the guarded widget pointers it is
    // not cleared when the object it points to is destroyed.
    StyleGallery* styleGallery() const { return m_styleGallery; }
    // These three widgets have no member in this class, and StyleGallery is only declared here, so
    // the getters are defined in a source file and not inline.
    QComboBox* styleRepositoryPopUp() const;
    controls::HVCollectionView* styleImageCollectionView() const;
    QPushButton* styleUpdateButton() const;
    // --- end of style gallery ---

    // --- Text tab ---
    QWidget* makeTextTab();
    // The family menu and the font sizes.
    void setupTextTab();
    void addFontsInCollectionHeading(const QStringList& families, const QString& heading);
    // Runs inside refresh() and also alone from textStylesChanged(), so it cannot count on the
    // other tabs having been refreshed just before.
    void refreshText();
    void handleTextStorageDidProcessEditing(const platform::Notification& notification);
    // A reference to the controller's own list, not a copy: whatever refills the list also ends
    // the life of iterators and element references taken from it. Copy the list before a change
    // that could trigger a refresh.
    const std::vector<FigureTextObject>& filteredTextObjects() const { return m_textObjects; }
    // Q_INVOKABLE puts the actions into the meta-object, where they can be called by name. A
    // renamed action still compiles, while a caller that uses the old name as a string fails only
    // when it runs.
    Q_INVOKABLE void takeFontFamilyFrom(QObject* sender);
    Q_INVOKABLE void takeFontFaceFrom(QObject* sender);
    Q_INVOKABLE void takeFontSizeFrom(QObject* sender);
    Q_INVOKABLE void takeTextAttributeFrom(QObject* sender);
    Q_INVOKABLE void takeTextKernFrom(QObject* sender);
    Q_INVOKABLE void useDefaultTextKern(QObject* sender);
    Q_INVOKABLE void takeTextCapitalizationFrom(QObject* sender);
    Q_INVOKABLE void takeMarkdownFrom(QObject* sender);
    Q_INVOKABLE void takeDetectInlineMetaFrom(QObject* sender);
    Q_INVOKABLE void takeHorizontalAlignmentFrom(QObject* sender);
    Q_INVOKABLE void takeVerticalAlignmentFrom(QObject* sender);
    // The guarded pointers behind these getters own nothing. A caller must not delete what a
    // getter returns, nor keep it as a plain pointer beyond the life of the view.
    QComboBox* fontFamilyPopUp() const { return m_fontFamilyPopUp; }
    QComboBox* fontFacePopUp() const { return m_fontFacePopUp; }
    QComboBox* fontSizeComboBox() const { return m_fontSizeComboBox; }
    QComboBox* textCapitalizationPopUp() const { return m_textCapitalizationPopUp; }
    figurepopover::ButtonOnlyStepper* fontFamilyStepper() const { return m_fontFamilyStepper; }
    figurepopover::ButtonOnlyStepper* fontFaceStepper() const { return m_fontFaceStepper; }
    figurepopover::ButtonOnlyStepper* fontSizeStepper() const { return m_fontSizeStepper; }
    controls::HVTextField* textKernField() const { return m_textKernField; }
    // Kern and line height are the two values with a ButtonOnlyDoubleStepper; every other stepper
    // of the class is a ButtonOnlyStepper. An action copied from one kind to the other needs its
    // sender cast changed too.
    figurepopover::ButtonOnlyDoubleStepper* textKernStepper() const { return m_textKernStepper; }
    QPushButton* useDefaultTextKernButton() const { return m_useDefaultTextKernButton; }
    controls::SegmentedControl* textAttributesControl() const { return m_textAttributesControl; }
    controls::SegmentedControl* markdownControl() const { return m_markdownControl; }
    controls::SegmentedControl* detectInlineMetaControl() const { return m_detectInlineMetaControl; }
    controls::SegmentedControl* horizontalAlignmentControl() const { return m_horizontalAlignmentControl; }
    controls::SegmentedControl* verticalAlignmentControl() const { return m_verticalAlignmentControl; }
    // --- end of Text tab ---

    // --- Shape tab ---
    QWidget* makeShapeTab();
    // Limits; the shape, preview shape ("None", a separator, the shapes) and dash pop-ups.
    void setupShapeTab();
    // refresh() calls this after refreshText() and before refreshOptions(), and enables or
    // disables the pages only when all refreshes are done, so an enabled state set here on the
    // page itself would be overwritten.
    void refreshShape();
    // The mini inspector in the bar has wells and actions of the same names for pen and fill. Each
    // class declares its own, so a change in how a colour is taken has to be looked at in both.
    Q_INVOKABLE void takePenColorFrom(QObject* sender);
    Q_INVOKABLE void takePenWidthFrom(QObject* sender);
    Q_INVOKABLE void takePenDashesFrom(QObject* sender);
    Q_INVOKABLE void takeShapeFrom(QObject* sender);
    Q_INVOKABLE void takeCornerRadiusFrom(QObject* sender);
    Q_INVOKABLE void takeMarginFrom(QObject* sender);
    Q_INVOKABLE void takeSmartFillColorFrom(QObject* sender);
    Q_INVOKABLE void takeSmartTextColorFrom(QObject* sender);
    Q_INVOKABLE void takeFillStyleFrom(QObject* sender);
    Q_INVOKABLE void takeFillColorFrom(QObject* sender);
    Q_INVOKABLE void takeFillGradientFrom(QObject* sender);
    Q_INVOKABLE void takeFillGradientAngleFrom(QObject* sender);
    Q_INVOKABLE void takeFillRadialRelativeCenterPointFrom(QObject* sender);
    controls::HVColorWell* penColorWell() const { return m_penColorWell; }
    controls::HVColorWell* fillColorWell() const { return m_fillColorWell; }
    QComboBox* shapePopUpButton() const { return m_shapePopUpButton; }
    QComboBox* penDashesPopUpButton() const { return m_penDashesPopUpButton; }
    QComboBox* fillStylePopUp() const { return m_fillStylePopUp; }
    // Pen width, corners and margin each have a slider, a field and a stepper but a single action,
    // which learns from its sender which control holds the new value. The other two controls then
    // need setting or refreshing to agree with it.
    QSlider* penWidthSlider() const { return m_penWidthSlider; }
    QSlider* cornersSlider() const { return m_cornersSlider; }
    QSlider* marginSlider() const { return m_marginSlider; }
    QSlider* gradientAngleSlider() const { return m_gradientAngleSlider; }
    controls::HVTextField* penWidthField() const { return m_penWidthField; }
    controls::HVTextField* cornersField() const { return m_cornersField; }
    controls::HVTextField* marginField() const { return m_marginField; }
    controls::HVTextField* gradientAngleField() const { return m_gradientAngleField; }
    figurepopover::ButtonOnlyStepper* penWidthStepper() const { return m_penWidthStepper; }
    figurepopover::ButtonOnlyStepper* cornersStepper() const { return m_cornersStepper; }
    figurepopover::ButtonOnlyStepper* marginStepper() const { return m_marginStepper; }
    QCheckBox* smartFillColorEnabledCheckbox() const { return m_smartFillColorEnabledCheckbox; }
    QCheckBox* smartTextColorEnabledCheckbox() const { return m_smartTextColorEnabledCheckbox; }
    // A stacked widget shows one page at a time. Controls on its hidden pages still exist and
    // their getters return them, so a non-null pointer does not mean that the user can see the
    // control.
    QStackedWidget* fillTabView() const { return m_fillTabView; }
    controls::GradientEditorView* gradientEditorView() const { return m_gradientEditorView; }
    controls::GradientEditorView* radialGradientEditorView() const { return m_radialGradientEditorView; }
    controls::HVRadialCenterView* radialRelativeCenterPoint() const { return m_radialRelativeCenterPoint; }
    // --- end of Shape tab ---

    // --- Options and Extras ---
    QWidget* makeOptionsTab();
    // Returns the page without the style gallery, which loadView() adds through
    // addStyleGalleryToExtrasTab() before the page goes into the tab view.
    QWidget* makeExtrasTab();
    // Covers the Options and Extras controls together: apart from refreshStyle() for the gallery,
    // refresh() has no call of its own for Extras.
    void refreshOptions();
    Q_INVOKABLE void takeShadowEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeUseAsTextShadowFrom(QObject* sender);
    Q_INVOKABLE void takeShadowColorFrom(QObject* sender);
    Q_INVOKABLE void takeShadowBlurFrom(QObject* sender);
    Q_INVOKABLE void takeShadowXOffsetFrom(QObject* sender);
    Q_INVOKABLE void takeShadowYOffsetFrom(QObject* sender);
    Q_INVOKABLE void takeShadowEffectFrom(QObject* sender);
    Q_INVOKABLE void takeShowAsFrom(QObject* sender);
    Q_INVOKABLE void takePreviewCaptionEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeCaptionWithinShapeBorderEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeAutoInflateBoundsEnabledFrom(QObject* sender);
    // Concerns the switch only; the placeholder's wording is taken by takePlaceholderTextFrom(),
    // among the paragraph layout actions.
    Q_INVOKABLE void takePlaceholderToggleFrom(QObject* sender);
    Q_INVOKABLE void takePreviewShapeFrom(QObject* sender);
    Q_INVOKABLE void takeIconSizeFrom(QObject* sender);
    Q_INVOKABLE void takeOpacityFrom(QObject* sender);
    QCheckBox* shadowEnabledCheckbox() const { return m_shadowEnabledCheckbox; }
    QCheckBox* useAsTextShadowCheckbox() const { return m_useAsTextShadowCheckbox; }
    QCheckBox* previewCaptionCheckbox() const { return m_previewCaptionCheckbox; }
    QCheckBox* captionWithinShapeBorderCheckbox() const { return m_captionWithinShapeBorderCheckbox; }
    QCheckBox* autoInflateBoundsCheckbox() const { return m_autoInflateBoundsCheckbox; }
    QCheckBox* placeholderCheckbox() const { return m_placeholderCheckbox; }
    // The shadow controls here have a parallel set for the text shadow, with the same parts: a
    // well, a blur field, two offset fields and their steppers. The names differ only by Text, so
    // check which set an action reads.
    controls::HVColorWell* shadowColorWell() const { return m_shadowColorWell; }
    controls::HVTextField* shadowBlurField() const { return m_shadowBlurField; }
    controls::HVTextField* shadowXOffsetField() const { return m_shadowXOffsetField; }
    controls::HVTextField* shadowYOffsetField() const { return m_shadowYOffsetField; }
    controls::HVTextField* iconSizeField() const { return m_iconSizeField; }
    controls::HVTextField* opacityField() const { return m_opacityField; }
    figurepopover::ButtonOnlyStepper* shadowBlurStepper() const { return m_shadowBlurStepper; }
    figurepopover::ButtonOnlyStepper* shadowXOffsetStepper() const { return m_shadowXOffsetStepper; }
    figurepopover::ButtonOnlyStepper* shadowYOffsetStepper() const { return m_shadowYOffsetStepper; }
    controls::SegmentedControl* shadowEffectSegments() const { return m_shadowEffectSegments; }
    controls::SegmentedControl* showAsSegments() const { return m_showAsSegments; }
    QStackedWidget* displayTabView() const { return m_displayTabView; }
    QSlider* iconSizeSlider() const { return m_iconSizeSlider; }
    QSlider* opacitySlider() const { return m_opacitySlider; }
    // A separator counts as an item in a QComboBox. With None at 0 and the separator at 1, the
    // first shape is at index 2, so shape n, counted from 0, sits at n + 2. setupShapeTab() fills
    // this list although the pop-up belongs to these tabs.
    QComboBox* previewShapePopUpButton() const { return m_previewShapePopUpButton; }
    // --- end of Options and Extras ---

    // --- Geometry tab ---
    QWidget* makeGeometryTab();
    // The two bounds defaults.
    void setupGeometryTab();
    void refreshGeometry();
    // Dirty flags, and the "Required" rule of alerts whose delegate this is.
    void controlTextDidChange(QObject* field);
    quint64 geometryFlags() const { return m_flags; }
    // X, Y, width, height and rotation each have a field and a stepper to take a value from.
    // takeTypedOrStepped() holds the guards for such values, with the field's dirty flag passed by
    // reference so that it can be cleared.
    Q_INVOKABLE void takeXFrom(QObject* sender);
    Q_INVOKABLE void takeYFrom(QObject* sender);
    Q_INVOKABLE void takeWidthFrom(QObject* sender);
    Q_INVOKABLE void takeHeightFrom(QObject* sender);
    Q_INVOKABLE void takeSizeConstraintEnabledFrom(QObject* sender);
    // A button carries no value, yet the method takes a sender like the rest: the invokable
    // actions of this class return void and take one QObject*, and only validateMenuItem()
    // differs. Keep to that form so that new actions can be connected in the same way.
    Q_INVOKABLE void naturalSize(QObject* sender);
    Q_INVOKABLE void takeRotationAngleFrom(QObject* sender);
    Q_INVOKABLE void zeroRotationAngle(QObject* sender);
    Q_INVOKABLE void takeAutoLayoutMaskFrom(QObject* sender);
    Q_INVOKABLE void resetAutoLayoutMask(QObject* sender);
    Q_INVOKABLE void takeBackFrontFrom(QObject* sender);
    Q_INVOKABLE void goBack(QObject* sender);
    Q_INVOKABLE void goFront(QObject* sender);
    Q_INVOKABLE void flipHorizontally(QObject* sender);
    Q_INVOKABLE void flipVertically(QObject* sender);
    Q_INVOKABLE void autospaceBelow(QObject* sender);
    Q_INVOKABLE void alignLeftEdges(QObject* sender);
    Q_INVOKABLE void alignVerticalCenters(QObject* sender);
    Q_INVOKABLE void alignRightEdges(QObject* sender);
    Q_INVOKABLE void alignTopEdges(QObject* sender);
    Q_INVOKABLE void alignHorizontalCenters(QObject* sender);
    Q_INVOKABLE void alignBottomEdges(QObject* sender);
    Q_INVOKABLE void distributeHorizontally(QObject* sender);
    Q_INVOKABLE void distributeVertically(QObject* sender);
    controls::HVTextField* xField() const { return m_xField; }
    controls::HVTextField* yField() const { return m_yField; }
    controls::HVTextField* widthField() const { return m_widthField; }
    controls::HVTextField* heightField() const { return m_heightField; }
    controls::HVTextField* rotationAngleField() const { return m_rotationAngleField; }
    figurepopover::ButtonOnlyStepper* xStepper() const { return m_xStepper; }
    figurepopover::ButtonOnlyStepper* yStepper() const { return m_yStepper; }
    figurepopover::ButtonOnlyStepper* widthStepper() const { return m_widthStepper; }
    figurepopover::ButtonOnlyStepper* heightStepper() const { return m_heightStepper; }
    figurepopover::ButtonOnlyStepper* rotationAngleStepper() const { return m_rotationAngleStepper; }
    QCheckBox* enableSizeConstraintCheckbox() const { return m_enableSizeConstraintCheckbox; }
    QCheckBox* autoSpaceBelowCheckbox() const { return m_autoSpaceBelowCheckbox; }
    QPushButton* naturalSizeButton() const { return m_naturalSizeButton; }
    QPushButton* rotationAngleZeroButton() const { return m_rotationAngleZeroButton; }
    QPushButton* autoLayoutResetButton() const { return m_autoLayoutResetButton; }
    QPushButton* goBackButton() const { return m_goBackButton; }
    QPushButton* goFrontButton() const { return m_goFrontButton; }
    QPushButton* flipHorizontallyButton() const { return m_flipHorizontallyButton; }
    QPushButton* flipVerticallyButton() const { return m_flipVerticallyButton; }
    QPushButton* alignLeftEdgesButton() const { return m_alignLeftEdgesButton; }
    QPushButton* alignVerticalCentersButton() const { return m_alignVerticalCentersButton; }
    QPushButton* alignRightEdgesButton() const { return m_alignRightEdgesButton; }
    QPushButton* alignTopEdgesButton() const { return m_alignTopEdgesButton; }
    QPushButton* alignHorizontalCentersButton() const { return m_alignHorizontalCentersButton; }
    QPushButton* alignBottomEdgesButton() const { return m_alignBottomEdgesButton; }
    QPushButton* distributeHorizontallyButton() const { return m_distributeHorizontallyButton; }
    QPushButton* distributeVerticallyButton() const { return m_distributeVerticallyButton; }
    // Rotation and stacking order use HVSlider while the class's other sliders are plain QSlider,
    // so an action moved between tabs must not take its sender's type for granted.
    controls::HVSlider* rotationAngleSlider() const { return m_rotationAngleSlider; }
    controls::HVSlider* backFrontSlider() const { return m_backFrontSlider; }
    controls::SpringsStrutsView* autoLayoutView() const { return m_autoLayoutView; }
    // --- end of Geometry tab ---

    // --- text formatter ---
    // The pop-up of the Text tab, its list read once for this view.
    QComboBox* makeTextFormatterPopUp(QWidget* tab);
    // The formatter the texts share, enabled unless a text is edited in place.
    void refreshTextFormatter();
    Q_INVOKABLE void takeTextFormatterFrom(QObject* sender);
    QComboBox* textFormatterPopUp() const { return m_textFormatterPopUp; }
    // The formats sheet while it is shown.
    class EditCustomKeyController* textFormatterSheet() const;
    // --- end of text formatter ---

    // --- paragraph layout ---
    QWidget* makeTextParagraphRows(QWidget* tab);
    // refresh() does not call this directly. It calls one method each for the style gallery, text,
    // shape, options and geometry, so the row-level refreshes, such as this one and
    // refreshTextFormatter(), have to be reached through one of those or from elsewhere.
    void refreshTextParagraph();
    Q_INVOKABLE void takeLineHeightTypeFrom(QObject* sender);
    Q_INVOKABLE void takeLineHeightFrom(QObject* sender);
    Q_INVOKABLE void takeParagraphSpacingBeforeFrom(QObject* sender);
    Q_INVOKABLE void takeParagraphSpacingAfterFrom(QObject* sender);
    Q_INVOKABLE void takeLineHeightViaGridFrom(QObject* sender);
    Q_INVOKABLE void takeLineHeightToAutoFrom(QObject* sender);
    Q_INVOKABLE void takeMinHeightEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeFreeFormSizingEnabledFrom(QObject* sender);
    Q_INVOKABLE void takePlaceholderTextFrom(QObject* sender);
    QComboBox* lineHeightPopUp() const { return m_lineHeightPopUp; }
    controls::HVTextField* lineHeightField() const { return m_lineHeightField; }
    figurepopover::ButtonOnlyDoubleStepper* lineHeightStepper() const { return m_lineHeightStepper; }
    controls::HVTextField* paragraphSpacingBeforeField() const { return m_paragraphSpacingBeforeField; }
    figurepopover::ButtonOnlyStepper* paragraphSpacingBeforeStepper() const { return m_paragraphSpacingBeforeStepper; }
    controls::HVTextField* paragraphSpacingAfterField() const { return m_paragraphSpacingAfterField; }
    figurepopover::ButtonOnlyStepper* paragraphSpacingAfterStepper() const { return m_paragraphSpacingAfterStepper; }
    controls::SegmentedControl* minHeightSegment() const { return m_minHeightSegment; }
    controls::SegmentedControl* freeFormSizingControl() const { return m_freeFormSizingControl; }
    controls::HVTextField* placeholderTextField() const { return m_placeholderTextField; }
    // --- end of paragraph layout ---

    // --- text colour ---
    QWidget* makeTextColorRows(QWidget* tab);
    // The colours and gradient the text objects share; part of the Text tab's refresh.
    void refreshTextColor();
    void refreshTextShadow();
    Q_INVOKABLE void takeTextColorFrom(QObject* sender);
    Q_INVOKABLE void takeTextGradientEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeTextGradientFrom(QObject* sender);
    Q_INVOKABLE void takeTextGradientAngleFrom(QObject* sender);
    Q_INVOKABLE void takeBackgroundColorFrom(QObject* sender);
    Q_INVOKABLE void takeTextShadowEnabledFrom(QObject* sender);
    Q_INVOKABLE void takeTextShadowColorFrom(QObject* sender);
    Q_INVOKABLE void takeTextShadowBlurFrom(QObject* sender);
    Q_INVOKABLE void takeTextShadowXOffsetFrom(QObject* sender);
    Q_INVOKABLE void takeTextShadowYOffsetFrom(QObject* sender);
    controls::HVColorWell* textColorWell() const { return m_textColorWell; }
    QCheckBox* textGradientEnabledCheckedbox() const { return m_textGradientEnabledCheckedbox; }
    controls::GradientEditorView* textGradientEditorView() const { return m_textGradientEditorView; }
    QSlider* textGradientAngleSlider() const { return m_textGradientAngleSlider; }
    controls::HVTextField* textGradientAngleField() const { return m_textGradientAngleField; }
    controls::HVColorWell* backgroundColorWell() const { return m_backgroundColorWell; }
    QCheckBox* textShadowEnabledCheckbox() const { return m_textShadowEnabledCheckbox; }
    controls::HVColorWell* textShadowColorWell() const { return m_textShadowColorWell; }
    controls::HVTextField* textShadowBlurField() const { return m_textShadowBlurField; }
    figurepopover::ButtonOnlyStepper* textShadowBlurStepper() const { return m_textShadowBlurStepper; }
    controls::HVTextField* textShadowXOffsetField() const { return m_textShadowXOffsetField; }
    figurepopover::ButtonOnlyStepper* textShadowXOffsetStepper() const { return m_textShadowXOffsetStepper; }
    controls::HVTextField* textShadowYOffsetField() const { return m_textShadowYOffsetField; }
    figurepopover::ButtonOnlyStepper* textShadowYOffsetStepper() const { return m_textShadowYOffsetStepper; }
    // The gradient each object (by uuid) had when its gradient was last switched off.
    const QHash<QString, QGradientStops>& cachedPreviousTextGradient() const { return m_cachedPreviousTextGradient; }
    // --- end of text colour ---

    // --- text styles ---
    // The paragraph and character style rows: pop-up, actions and update button.
    QWidget* makeTextStyleRows(QWidget* tab);
    // Which styles the selection uses and whether it carries overrides.
    void refreshTextStyles();
    Q_INVOKABLE void takeParagraphStyleFrom(QObject* sender);
    Q_INVOKABLE void takeCharacterStyleFrom(QObject* sender);
    Q_INVOKABLE void showParagraphStyleActionsMenu(QObject* sender);
    Q_INVOKABLE void showCharacterStyleActionsMenu(QObject* sender);
    // The actions menus as the buttons pop them up, built afresh each time.
    QMenu* makeParagraphStyleActionsMenu(QWidget* parent);
    // A menu got earlier keeps the items and enabled states it was built with; after a change of
    // selection or styles, ask for a new one.
    QMenu* makeCharacterStyleActionsMenu(QWidget* parent);
    // The actions menus enable what they hold as built; the rest as the base does.
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem* item);
    // In this class only paragraph styles have a default to set or clear. The other style actions
    // come in a paragraph and a character version, so a change to one usually calls for the same
    // change in its twin.
    Q_INVOKABLE void setDefaultParagraphStyleFromMenu(QObject* sender);
    Q_INVOKABLE void clearDefaultParagraphStyleFromMenu(QObject* sender);
    Q_INVOKABLE void updateParagraphStyleFromSelection(QObject* sender);
    Q_INVOKABLE void updateCharacterStyleFromSelection(QObject* sender);
    Q_INVOKABLE void clearParagraphStyleOverrides(QObject* sender);
    Q_INVOKABLE void clearCharacterStyleOverrides(QObject* sender);
    // The new and rename alerts share one maker for the name field and one runner. A cancelled
    // alert comes back from runStyleNameAlert() as no value and not as an empty name, so test the
    // optional before the string.
    Q_INVOKABLE void createParagraphStyle(QObject* sender);
    Q_INVOKABLE void createCharacterStyle(QObject* sender);
    Q_INVOKABLE void renameParagraphStyle(QObject* sender);
    Q_INVOKABLE void renameCharacterStyle(QObject* sender);
    Q_INVOKABLE void deleteParagraphStyle(QObject* sender);
    Q_INVOKABLE void deleteCharacterStyle(QObject* sender);
    Q_INVOKABLE void exportSelectedParagraphStyleToGlobal(QObject* sender);
    Q_INVOKABLE void exportAllParagraphStylesToGlobal(QObject* sender);
    Q_INVOKABLE void importParagraphStylesFromGlobal(QObject* sender);
    Q_INVOKABLE void exportSelectedCharacterStyleToGlobal(QObject* sender);
    Q_INVOKABLE void exportAllCharacterStylesToGlobal(QObject* sender);
    Q_INVOKABLE void importCharacterStylesFromGlobal(QObject* sender);
    // The style each pop-up shows; empty for none.
    QString selectedParagraphStyleUUID() const;
    // Tells what the pop-up shows, whereas currentCharacterStyleUUID() tells what the selection
    // uses. Being a plain string, this one has a single empty state and cannot set a mixed
    // selection apart from text without a style.
    QString selectedCharacterStyleUUID() const;
    // The one style the whole selection uses (empty: text without one);
    // none when there is no text object or the selection mixes styles.
    const std::optional<QString>& currentParagraphStyleUUID() const { return m_currentParagraphStyleUUID; }
    const std::optional<QString>& currentCharacterStyleUUID() const { return m_currentCharacterStyleUUID; }
    // Answers as of the last refreshTextStyles(), and false before the first; the getter does not
    // look at the selection again.
    bool paragraphSelectionHasOverrides() const { return m_paragraphSelectionHasOverrides; }
    bool characterSelectionHasOverrides() const { return m_characterSelectionHasOverrides; }
    QComboBox* paragraphStylePopUp() const { return m_paragraphStylePopUp; }
    QPushButton* paragraphStyleActionsButton() const { return m_paragraphStyleActionsButton; }
    QPushButton* paragraphStyleUpdateButton() const { return m_paragraphStyleUpdateButton; }
    QComboBox* characterStylePopUp() const { return m_characterStylePopUp; }
    QPushButton* characterStyleActionsButton() const { return m_characterStyleActionsButton; }
    QPushButton* characterStyleUpdateButton() const { return m_characterStyleUpdateButton; }
    // --- end of text styles ---

signals:
    // Carries no arguments, so a receiver reads what it needs through the getters, such as
    // currentParagraphStyleUUID().
    void textStylesRefreshed();

protected:
    // Makes the pages, sets them up, builds the segments from the user's list, selects the first,
    // and last registers for style changes. The result is the outer view from makePagedView().
    QWidget* loadView() override;

private:
    // --- frame ---
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    // The segments' labels, as the user's default gives them.
    QStringList m_tabLabels;
    int m_textStylesRefreshCount = 0;
    // Called by loadView() and by projectOpening(), in either order. A null project, one without a
    // notification centre and one already noted add no registration.
    void observeTextStylesOf(const std::shared_ptr<tavlocore::TXProject>& observed);
    // The detached panel serves every window: all their projects.
    std::vector<std::weak_ptr<tavlocore::TXProject>> m_textStylesProjects;
    // --- end of frame ---

    // --- style gallery ---
    StyleGallery* m_styleGallery = nullptr;
    // --- end of style gallery ---

    // --- Text tab ---
    QPointer<QComboBox> m_fontFamilyPopUp;
    // Guarded pointers turn null when their widgets are destroyed, which keeps the getters from
    // returning a dangling pointer if the view goes before the controller.
    QPointer<QComboBox> m_fontFacePopUp;
    QPointer<QComboBox> m_fontSizeComboBox;
    QPointer<QComboBox> m_textCapitalizationPopUp;
    QPointer<figurepopover::ButtonOnlyStepper> m_fontFamilyStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_fontFaceStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_fontSizeStepper;
    QPointer<controls::HVTextField> m_textKernField;
    QPointer<figurepopover::ButtonOnlyDoubleStepper> m_textKernStepper;
    QPointer<QPushButton> m_useDefaultTextKernButton;
    QPointer<controls::SegmentedControl> m_textAttributesControl;
    QPointer<controls::SegmentedControl> m_markdownControl;
    QPointer<controls::SegmentedControl> m_detectInlineMetaControl;
    QPointer<controls::SegmentedControl> m_horizontalAlignmentControl;
    QPointer<controls::SegmentedControl> m_verticalAlignmentControl;
    // Held by value between calls, so it reflects the selection as it was when the list was last
    // filled, not as it is now.
    std::vector<FigureTextObject> m_textObjects;
    // --- end of Text tab ---

    // --- Shape tab ---
    QPointer<controls::HVColorWell> m_penColorWell;
    QPointer<controls::HVColorWell> m_fillColorWell;
    QPointer<QComboBox> m_shapePopUpButton;
    QPointer<QComboBox> m_penDashesPopUpButton;
    QPointer<QComboBox> m_fillStylePopUp;
    QPointer<QSlider> m_penWidthSlider;
    QPointer<QSlider> m_cornersSlider;
    QPointer<QSlider> m_marginSlider;
    QPointer<QSlider> m_gradientAngleSlider;
    QPointer<controls::HVTextField> m_penWidthField;
    QPointer<controls::HVTextField> m_cornersField;
    QPointer<controls::HVTextField> m_marginField;
    QPointer<controls::HVTextField> m_gradientAngleField;
    QPointer<figurepopover::ButtonOnlyStepper> m_penWidthStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_cornersStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_marginStepper;
    QPointer<QCheckBox> m_smartFillColorEnabledCheckbox;
    QPointer<QCheckBox> m_smartTextColorEnabledCheckbox;
    QPointer<QStackedWidget> m_fillTabView;
    QPointer<controls::GradientEditorView> m_gradientEditorView;
    QPointer<controls::GradientEditorView> m_radialGradientEditorView;
    QPointer<controls::HVRadialCenterView> m_radialRelativeCenterPoint;
    // --- end of Shape tab ---

    // --- Options and Extras ---
    QPointer<QCheckBox> m_shadowEnabledCheckbox;
    QPointer<QCheckBox> m_useAsTextShadowCheckbox;
    QPointer<QCheckBox> m_previewCaptionCheckbox;
    QPointer<QCheckBox> m_captionWithinShapeBorderCheckbox;
    QPointer<QCheckBox> m_autoInflateBoundsCheckbox;
    QPointer<QCheckBox> m_placeholderCheckbox;
    QPointer<controls::HVColorWell> m_shadowColorWell;
    QPointer<controls::HVTextField> m_shadowBlurField;
    QPointer<controls::HVTextField> m_shadowXOffsetField;
    QPointer<controls::HVTextField> m_shadowYOffsetField;
    QPointer<controls::HVTextField> m_iconSizeField;
    QPointer<controls::HVTextField> m_opacityField;
    QPointer<figurepopover::ButtonOnlyStepper> m_shadowBlurStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_shadowXOffsetStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_shadowYOffsetStepper;
    QPointer<controls::SegmentedControl> m_shadowEffectSegments;
    QPointer<controls::SegmentedControl> m_showAsSegments;
    QPointer<QStackedWidget> m_displayTabView;
    QPointer<QSlider> m_iconSizeSlider;
    QPointer<QSlider> m_opacitySlider;
    QPointer<QComboBox> m_previewShapePopUpButton;
    // --- end of Options and Extras ---

    // --- Geometry tab ---
    QPointer<controls::HVTextField> m_xField;
    QPointer<controls::HVTextField> m_yField;
    QPointer<controls::HVTextField> m_widthField;
    QPointer<controls::HVTextField> m_heightField;
    QPointer<controls::HVTextField> m_rotationAngleField;
    QPointer<figurepopover::ButtonOnlyStepper> m_xStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_yStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_widthStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_heightStepper;
    QPointer<figurepopover::ButtonOnlyStepper> m_rotationAngleStepper;
    QPointer<QCheckBox> m_enableSizeConstraintCheckbox;
    QPointer<QCheckBox> m_autoSpaceBelowCheckbox;
    QPointer<QPushButton> m_naturalSizeButton;
    QPointer<QPushButton> m_rotationAngleZeroButton;
    QPointer<QPushButton> m_autoLayoutResetButton;
    QPointer<QPushButton> m_goBackButton;
    QPointer<QPushButton> m_goFrontButton;
    QPointer<QPushButton> m_flipHorizontallyButton;
    QPointer<QPushButton> m_flipVerticallyButton;
    QPointer<QPushButton> m_alignLeftEdgesButton;
    QPointer<QPushButton> m_alignVerticalCentersButton;
    QPointer<QPushButton> m_alignRightEdgesButton;
    QPointer<QPushButton> m_alignTopEdgesButton;
    QPointer<QPushButton> m_alignHorizontalCentersButton;
    QPointer<QPushButton> m_alignBottomEdgesButton;
    QPointer<QPushButton> m_distributeHorizontallyButton;
    QPointer<QPushButton> m_distributeVerticallyButton;
    QPointer<controls::HVSlider> m_rotationAngleSlider;
    QPointer<controls::HVSlider> m_backFrontSlider;
    QPointer<controls::SpringsStrutsView> m_autoLayoutView;
    quint64 m_flags = 0;
    // One flag for each typed field of the tab, false at the start. Text typed in the width field,
    // say, concerns m_widthFieldIsDirty alone, and taking that value clears it without touching
    // the others. A further field needs a flag of its own, set in controlTextDidChange() and
    // passed to takeTypedOrStepped().
    bool m_xFieldIsDirty = false;
    bool m_yFieldIsDirty = false;
    bool m_widthFieldIsDirty = false;
    bool m_heightFieldIsDirty = false;
    bool m_rotationAngleFieldIsDirty = false;
    // Both are false until setupGeometryTab() has dealt with the bounds defaults; as members they
    // keep their value until set again, even if a default changes meanwhile.
    bool m_useCompleteBounds = false;
    bool m_useBoundsOrigin = false;
    QRectF shownRectOfFigure(const tavlocore::TXBaseFigure& figure) const;
    QPointF shownPositionOfFigure(const tavlocore::TXBaseFigure& figure) const;
    // The inspected figures without those inside another inspected one.
    tavlocore::TXFigureList geometryFigures() const;
    void refreshStackingOrder();
    // The guards of a typed or stepped value; clears the field's dirty flag when it is taken.
    bool takeTypedOrStepped(QObject* sender, controls::HVTextField* field, bool& fieldIsDirty) const;
    // The flag picks the coordinate, true for Y and false for X, and takeSize() likewise has true
    // for height. A swapped argument compiles without complaint, so check it at each call.
    void takePosition(QObject* sender, bool vertical);
    void takeSize(QObject* sender, bool height);
    // --- end of Geometry tab ---

    // --- text formatter ---
    QPointer<QComboBox> m_textFormatterPopUp;
    // Becomes null by itself when the sheet is destroyed, so nothing has to reset it. The class
    // keyword lets the type be named without an earlier declaration, but a source file that
    // assigns or reads the pointer needs the full type, because QPointer converts to and from
    // QObject.
    QPointer<class EditCustomKeyController> m_textFormatterSheet;
    void setTextFormatterOfEachTextObject(const QVariantMap& formatter);
    // --- end of text formatter ---
    // --- paragraph layout ---
    QPointer<QComboBox> m_lineHeightPopUp;
    QPointer<controls::HVTextField> m_lineHeightField;
    QPointer<figurepopover::ButtonOnlyDoubleStepper> m_lineHeightStepper;
    QPointer<controls::HVTextField> m_paragraphSpacingBeforeField;
    QPointer<figurepopover::ButtonOnlyStepper> m_paragraphSpacingBeforeStepper;
    QPointer<controls::HVTextField> m_paragraphSpacingAfterField;
    QPointer<figurepopover::ButtonOnlyStepper> m_paragraphSpacingAfterStepper;
    QPointer<controls::SegmentedControl> m_minHeightSegment;
    QPointer<controls::SegmentedControl> m_freeFormSizingControl;
    QPointer<controls::HVTextField> m_placeholderTextField;
    // The first text's figure, else the one being edited in place.
    tavlocore::TXAssetFigure* lineHeightReferenceFigure() const;
    // True means the spacing before a paragraph, false the spacing after; each has a field and a
    // stepper of its own.
    void takeParagraphSpacingFrom(QObject* sender, bool before);
    void takeSizingToggleFrom(QObject* sender, bool minHeight);
    // --- end of paragraph layout ---
    // --- text colour ---
    QPointer<controls::HVColorWell> m_textColorWell;
    QPointer<QCheckBox> m_textGradientEnabledCheckedbox;
    QPointer<controls::GradientEditorView> m_textGradientEditorView;
    QPointer<QSlider> m_textGradientAngleSlider;
    QPointer<controls::HVTextField> m_textGradientAngleField;
    QPointer<controls::HVColorWell> m_backgroundColorWell;
    QPointer<QCheckBox> m_textShadowEnabledCheckbox;
    QPointer<controls::HVColorWell> m_textShadowColorWell;
    QPointer<controls::HVTextField> m_textShadowBlurField;
    QPointer<figurepopover::ButtonOnlyStepper> m_textShadowBlurStepper;
    QPointer<controls::HVTextField> m_textShadowXOffsetField;
    QPointer<figurepopover::ButtonOnlyStepper> m_textShadowXOffsetStepper;
    QPointer<controls::HVTextField> m_textShadowYOffsetField;
    QPointer<figurepopover::ButtonOnlyStepper> m_textShadowYOffsetStepper;
    // Keyed by object and not kept as one value, because the selected texts can each have had a
    // different gradient. QGradientStops holds positions and colours only, so the angle is not
    // remembered here. The cache belongs to this instance: another popover or panel has its own,
    // and it is lost with the controller.
    QHash<QString, QGradientStops> m_cachedPreviousTextGradient;
    // --- end of text colour ---

    // --- text styles ---
    std::shared_ptr<tavlocore::TXTextStylesManager> textStylesManager() const;
    // The name field of the new and rename alerts, under the "Required" rule.
    QLineEdit* makeStyleNameField(const QString& name);
    // Runs the name alert; the typed name, none when cancelled.
    std::optional<QString> runStyleNameAlert(const char* messageText, const QString& informativeText,
                                             const char* firstButton, const QString& name);
    // The row's shown style renamed or deleted, as the user answers.
    void renameStyleOfRow(bool paragraph);
    // True works on the paragraph row, false on the character row. The style meant is the one that
    // row's pop-up shows, which need not be one the whole selection uses.
    void deleteStyleOfRow(bool paragraph);
    QPointer<QComboBox> m_paragraphStylePopUp;
    QPointer<QPushButton> m_paragraphStyleActionsButton;
    QPointer<QPushButton> m_paragraphStyleUpdateButton;
    QPointer<QComboBox> m_characterStylePopUp;
    QPointer<QPushButton> m_characterStyleActionsButton;
    QPointer<QPushButton> m_characterStyleUpdateButton;
    // Only the paragraph row has such a cell. It is a plain pointer, so unlike the pop-up beside
    // it, it does not turn null when its object is destroyed.
    controls::TXPlainTitlePopUpButtonCell* m_paragraphStylePopUpCell = nullptr;
    // Three states to keep apart. Two texts that both use style A give A; one with A and one with
    // B give no value; two texts without a style give a value that is an empty string. Calling
    // value_or(QString()) would fold the last two into one.
    std::optional<QString> m_currentParagraphStyleUUID;
    std::optional<QString> m_currentCharacterStyleUUID;
    bool m_paragraphSelectionHasOverrides = false;
    bool m_characterSelectionHasOverrides = false;
    // --- end of text styles ---
};

} // namespace inspector
