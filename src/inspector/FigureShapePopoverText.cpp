// The Text tab of the Figure popover: font family, typeface and size, the
// character attributes, kerning and capitalisation, Markdown and inline meta,
// and the alignment of the texts of the selected figures (or of the text
// being edited, or of a document's rich text shown in a pane).
#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/FigureTextInspectorController.h"
#include "project/InfoFieldCombiner.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/FontManager.h"
#include "controls/text/NumberFormatter.h"
#include "hvcore/TextHelpers.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/text/TXFontFaces.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <map>
#include <optional>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

namespace {

// A stepped size starts here when the paragraph has no minimum line height.
constexpr int kStepBaseFontSize = 12;
// With one decimal kept by the stepper, a finer increment would be rounded away and a click would
// change nothing.
constexpr double kKernIncrement = 0.1;
// Bounds the stepper alone, on both sides of zero. The formatter sets no minimum or maximum of its
// own.
constexpr double kKernLimit = 100.0;
const QString kMarkdownImagePath = QStringLiteral(":/inspector/InspectorTextMarkdownTemplate.svg");

// Made once for every popover.
std::shared_ptr<controls::NumberFormatter> kernFormatter()
{
    // Built on the first call and shared from then on, so a setting changed through the returned
    // pointer would show in the kern field of each popover.
    static const std::shared_ptr<controls::NumberFormatter> formatter = [] {
        auto made = std::make_shared<controls::NumberFormatter>();
        made->setNumberStyle(controls::NumberFormatter::Style::Decimal);
        made->setMinimumFractionDigits(0);
        // A whole kern such as 2 shows no fraction, while 0.5 keeps its one decimal, the same
        // precision as the stepper beside the field.
        made->setMaximumFractionDigits(1);
        made->setUsesGroupingSeparator(false);
        return made;
    }();
    return formatter;
}

// What one text object says about the tab's controls.
struct TextReading {
    // Holds just what was set on the text, so a missing family or size shows here as a missing
    // key. The fields below carry the filled-in values.
    TXTextAttributes attributes;
    QString family;
    // A PostScript name, or the plain family name when no face fits. refreshText tells the two
    // apart by looking for a hyphen.
    QString fontName;
    // In the figure's own units, with an editor's zoom already divided out, so that edited and
    // unedited texts can be compared.
    double pointSize = 0;
    // True when the values came from a text view. One such text is enough for refreshText to
    // switch the capitalisation pop-up off.
    bool editedInPlace = false;
};

// The faces of each family, asked of the font system once a refresh.
using FamilyFaces = std::map<QString, QList<tavlocore::TXFontFace>>;

// Looks the family up in `known` and asks the font system on the first miss. An empty answer is
// stored too, so a family that isn't installed is also asked for once. The returned reference
// survives later insertions, because a std::map does not move its elements.
const QList<tavlocore::TXFontFace>& facesOfFamily(FamilyFaces& known, const QString& family)
{
    auto found = known.find(family);
    if (found == known.end())
        found = known.emplace(family, tavlocore::fontFacesOfFamily(family)).first;
    return found->second;
}

// The PostScript name of the face the attributes draw with: the face of
// their style name, else the nearest in weight of their slant; the family
// when it has no installed face.
QString fontNameOfAttributes(const TXTextAttributes& attributes, const QString& family, FamilyFaces& known)
{
    const QList<tavlocore::TXFontFace>& faces = facesOfFamily(known, family);
    const QString styleName = attributes.fontStyleName();
    // An exact style name settles the face at once, whatever its weight or slant.
    if (!styleName.isEmpty())
        for (const tavlocore::TXFontFace& face : faces)
            if (face.styleName == styleName)
                return face.postScriptName;
    const tavlocore::TXFontFace* nearest = nullptr;
    for (const tavlocore::TXFontFace& face : faces) {
        // Slant comes before weight: an upright face is not taken for an italic text, however
        // close its weight.
        if (face.italic != attributes.isItalic())
            continue;
        // The comparison is strict, so the earlier face wins a tie. For a wanted weight of 600 and
        // faces of 500 and 700, both are 100 away and the one listed first stays.
        if (!nearest
            || std::abs(face.weight - attributes.fontWeight()) < std::abs(nearest->weight - attributes.fontWeight()))
            nearest = &face;
    }
    // Nothing is nearest when the family has no faces or none of the wanted slant. The family name
    // then stands in for the face.
    return nearest ? nearest->postScriptName : family;
}

// The editor's selection start, or what typing there would produce.
TextReading readTextObject(const FigureTextObject& object, FamilyFaces& known)
{
    TextReading reading;
    // A text view takes precedence over the figure, so while a text is being edited the tab
    // describes the place of the selection and not the figure's text as a whole.
    if (controls::HVTextView* textView = object.textView) {
        reading.editedInPlace = true;
        reading.attributes = selectionAttributesOfTextView(*textView);
        // The view's own font fills in for a family or size that the selection's attributes leave
        // unset.
        const QFont font = textView->font();
        reading.family = reading.attributes.has(TXTextAttributeKey::FontFamily) ? reading.attributes.fontFamily()
                                                                                : font.family();
        const double shown = reading.attributes.has(TXTextAttributeKey::FontSize) ? reading.attributes.fontSize()
                                                                                  : font.pointSizeF();
        // The editor draws its text magnified by the object's scale: 24 points shown at scale 2
        // are 12 points in the figure. A scale of zero or less can't be divided out, so the shown
        // size is then taken as it is. takeFontSizeFrom multiplies by the same scale on the way
        // back.
        reading.pointSize = object.scale > 0 ? shown / object.scale : shown;
    } else {
        // The figure is used without a check here, so an object without a text view must have one.
        reading.attributes = object.figure->activeTextAttributes();
        reading.family = reading.attributes.has(TXTextAttributeKey::FontFamily) ? reading.attributes.fontFamily()
                                                                                : tavlocore::kTXDefaultFontFamily;
        reading.pointSize = reading.attributes.has(TXTextAttributeKey::FontSize) ? reading.attributes.fontSize()
                                                                                 : tavlocore::kTXDefaultFontSize;
    }
    // Comes last because the face is looked up in the family found above, which may be a fallback
    // and not part of the attributes.
    reading.fontName = fontNameOfAttributes(reading.attributes, reading.family, known);
    return reading;
}

// The baseline offset decides first, and the superscript attribute counts only while the offset is
// 0. An offset of -2 with a superscript of 1 is therefore a subscript.
bool isSuperscript(const TXTextAttributes& attributes)
{
    const double offset = attributes.baselineOffset();
    return offset > 0 || (offset == 0 && attributes.superscript() > 0);
}

// The mirror of isSuperscript with the same precedence, so one text can't be both. With an offset
// of 0 and a superscript of 0 it is neither.
bool isSubscript(const TXTextAttributes& attributes)
{
    const double offset = attributes.baselineOffset();
    return offset < 0 || (offset == 0 && attributes.superscript() < 0);
}

// Every object through `change` as one undo step named `actionName`. The
// list is copied: a change may refresh the popover and rebuild it.
template <class Change>
void changeEachTextObject(platform::UndoManager* undo, const std::vector<FigureTextObject>& objects,
                          const char* actionName, Change&& change)
{
    const std::vector<FigureTextObject> kept = objects;
    canvas::asOneStep(undo, actionName, [&] {
        for (const FigureTextObject& object : kept)
            change(object);
    });
}

// Shows a size without the combo box reporting a change. Size 0 means that there is no common size
// to show and leaves the box blank.
void showFontSize(QComboBox* comboBox, int size)
{
    const QSignalBlocker quiet(comboBox);
    if (size == 0) {
        // The selection and the editable text are cleared separately, so that neither a listed
        // size nor an earlier typed one stays visible.
        comboBox->setCurrentIndex(-1);
        comboBox->setEditText(QString());
        return;
    }
    const QString title = QString::number(size);
    // A size missing from the list, say 13, gives index -1 and so no selection. The text has to be
    // set afterwards, because changing the index of an editable combo box also rewrites its text.
    comboBox->setCurrentIndex(comboBox->findText(title, Qt::MatchExactly));
    comboBox->setEditText(title);
}

// Brings field and stepper to the same kern without sending an action from the stepper. With no
// kern the field is empty, the placeholder says why ("Default" or "Multiple"), and the stepper
// counts from 0.
void showKern(controls::HVTextField* field, QAbstractSpinBox* stepper, std::optional<double> kern,
              const char* placeholder)
{
    figurepopover::setFieldNumber(field, kern);
    // A placeholder left over from an earlier state is removed as soon as there is a number to
    // show.
    field->setPlaceholderText(kern ? QString() : platform::localizedString(placeholder));
    figurepopover::setStepperValue(stepper, kern.value_or(0.0));
}

// A family or typeface stepper moves the pop-up's selection: up the list
// for a positive value, down for a negative one; past either end it stays.
// Every click tells its direction afresh.
void moveSelectionByStepper(QComboBox* popUp, QSpinBox* stepper)
{
    // From index 3 a value of 1 selects 2 and a value of -1 selects 4. With no selection (index
    // -1) neither branch applies.
    const int value = stepper->value();
    const int index = popUp->currentIndex();
    if (value > 0 && index > 0)
        popUp->setCurrentIndex(index - 1);
    else if (value < 0 && index >= 0 && index < popUp->count() - 1)
        popUp->setCurrentIndex(index + 1);
    // The stepper must return to 0, since at 1, the end of its range, another click upwards would
    // have no effect. The blocker keeps this reset from counting as a further click.
    const QSignalBlocker quiet(stepper);
    stepper->setValue(0);
}

// Headings and separators name no family.
bool isChoosableItem(const QComboBox* popUp, int index)
{
    // No selection is index -1, which can't be chosen either.
    if (index < 0)
        return false;
    // Headings are recognised by being disabled items. This relies on QComboBox using a
    // QStandardItemModel unless it is given another one.
    if (const auto* model = qobject_cast<const QStandardItemModel*>(popUp->model()))
        if (const QStandardItem* item = model->item(index))
            return item->isEnabled();
    // With another kind of model, or no item at the index, there is nothing to tell a heading by,
    // and the entry counts as choosable.
    return true;
}

figurepopover::ButtonOnlyStepper* makeDirectionStepper(QWidget* parent, const char* objectName)
{
    auto* stepper = new figurepopover::ButtonOnlyStepper(parent, objectName);
    // At rest the value is 0, so the first click gives 1 or -1, which is all that
    // moveSelectionByStepper reads.
    stepper->setRange(-1, 1);
    stepper->setValue(0);
    return stepper;
}

// Builds a text-only control from pairs of label and tool tip, whose order becomes the segment
// numbers. The action methods work with those numbers, so reordering a list changes what a segment
// does.
controls::SegmentedControl* makeSegments(QWidget* parent, const char* objectName,
                                         controls::SegmentedControl::TrackingMode mode,
                                         std::initializer_list<std::pair<const char*, const char*>> segments)
{
    auto* control = new controls::SegmentedControl(parent);
    control->setObjectName(QLatin1String(objectName));
    control->setTrackingMode(mode);
    control->setToolButtonStyle(Qt::ToolButtonTextOnly);
    control->setSegmentCount(int(segments.size()));
    int index = 0;
    for (const auto& [label, toolTip] : segments) {
        // Labels are decoded as UTF-8 because some are arrows or raised digits. They are shown
        // untranslated, unlike the tool tips.
        control->setLabelForSegment(QString::fromUtf8(label), index);
        // A null tool tip leaves the segment without one. The Markdown and inline meta controls
        // use this, as refreshText sets theirs according to the state.
        if (toolTip)
            control->setToolTipForSegment(platform::localizedString(toolTip), index);
        ++index;
    }
    return control;
}

} // namespace

// Creates the controls and ties them to their actions, but leaves them without values.
// setupTextTab adds the families and sizes, and refreshText shows the state of the selection.
QWidget* FigureShapePopoverController::makeTextTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("textTab"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(makeTextStyleRows(tab));
    auto* grid = new QGridLayout;
    const auto label = [tab](const char* text) { return new QLabel(platform::localizedString(text), tab); };

    m_fontFamilyPopUp = new QComboBox(tab);
    m_fontFamilyPopUp->setObjectName(QStringLiteral("fontFamilyPopUp"));
    figurepopover::connectAction(m_fontFamilyPopUp, this, "takeFontFamilyFrom:");
    m_fontFamilyStepper = makeDirectionStepper(tab, "fontFamilyStepper");
    // Pop-up and stepper share one action. The action compares its sender with the stepper to know
    // whether it must move the selection first.
    figurepopover::connectAction(m_fontFamilyStepper, this, "takeFontFamilyFrom:");
    grid->addWidget(label("Font:"), 0, 0);
    grid->addWidget(m_fontFamilyPopUp, 0, 1);
    grid->addWidget(m_fontFamilyStepper, 0, 2);

    m_fontFacePopUp = new QComboBox(tab);
    m_fontFacePopUp->setObjectName(QStringLiteral("fontFacePopUp"));
    figurepopover::connectAction(m_fontFacePopUp, this, "takeFontFaceFrom:");
    m_fontFaceStepper = makeDirectionStepper(tab, "fontFaceStepper");
    figurepopover::connectAction(m_fontFaceStepper, this, "takeFontFaceFrom:");
    grid->addWidget(label("Typeface:"), 1, 0);
    grid->addWidget(m_fontFacePopUp, 1, 1);
    grid->addWidget(m_fontFaceStepper, 1, 2);

    m_fontSizeComboBox = new QComboBox(tab);
    m_fontSizeComboBox->setObjectName(QStringLiteral("fontSizeComboBox"));
    m_fontSizeComboBox->setEditable(true);
    // A typed size is applied without joining the list, which stays as the user's defaults give
    // it.
    m_fontSizeComboBox->setInsertPolicy(QComboBox::NoInsert);
    figurepopover::connectAction(m_fontSizeComboBox, this, "takeFontSizeFrom:");
    // Return on a listed size activates the combo box already.
    connect(m_fontSizeComboBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // An unlisted size such as 13 is applied here. For a listed one the check prevents a
        // second call and with it a second change of the same size.
        if (m_fontSizeComboBox->findText(m_fontSizeComboBox->currentText(), Qt::MatchExactly) < 0)
            takeFontSizeFrom(m_fontSizeComboBox);
    });
    m_fontSizeStepper = new figurepopover::ButtonOnlyStepper(tab, "fontSizeStepper");
    // The ordinary range. While sizes are mixed, step mode moves the minimum below zero, and
    // refreshText puts it back to 1.
    m_fontSizeStepper->setRange(1, 9999);
    m_fontSizeStepper->setSingleStep(1);
    figurepopover::connectAction(m_fontSizeStepper, this, "takeFontSizeFrom:");
    grid->addWidget(label("Size:"), 2, 0);
    grid->addWidget(m_fontSizeComboBox, 2, 1);
    grid->addWidget(m_fontSizeStepper, 2, 2);

    m_textKernField = new controls::HVTextField(tab);
    m_textKernField->setObjectName(QStringLiteral("textKernField"));
    m_textKernField->setFormatter(kernFormatter());
    figurepopover::connectAction(m_textKernField, this, "takeTextKernFrom:");
    m_textKernStepper = new figurepopover::ButtonOnlyDoubleStepper(tab, "textKernStepper");
    // The decimals are set before the increment and the range, as QDoubleSpinBox rounds its limits
    // and values to them.
    m_textKernStepper->setDecimals(1);
    m_textKernStepper->setSingleStep(kKernIncrement);
    m_textKernStepper->setRange(-kKernLimit, kKernLimit);
    figurepopover::connectAction(m_textKernStepper, this, "takeTextKernFrom:");
    m_useDefaultTextKernButton = new QPushButton(platform::localizedString("Default"), tab);
    m_useDefaultTextKernButton->setObjectName(QStringLiteral("useDefaultTextKernButton"));
    m_useDefaultTextKernButton->setToolTip(platform::localizedString("Use Default Kern"));
    figurepopover::connectAction(m_useDefaultTextKernButton, this, "useDefaultTextKern:");
    auto* kernRow = new QHBoxLayout;
    kernRow->addWidget(m_textKernField, 1);
    kernRow->addWidget(m_textKernStepper);
    kernRow->addWidget(m_useDefaultTextKernButton);
    grid->addWidget(label("Kern:"), 3, 0);
    grid->addLayout(kernRow, 3, 1, 1, 2);

    m_textCapitalizationPopUp = new QComboBox(tab);
    m_textCapitalizationPopUp->setObjectName(QStringLiteral("textCapitalizationPopUp"));
    // Tags are QFont::Capitalization values.
    const std::pair<const char*, int> capitalizations[] = {
        {"None", QFont::MixedCase},      {"All Caps", QFont::AllUppercase}, {"Lowercase", QFont::AllLowercase},
        {"Small Caps", QFont::SmallCaps}, {"Capitalize", QFont::Capitalize}};
    // The tag travels as the item's data, which refreshText searches and
    // takeTextCapitalizationFrom reads. Neither depends on the translated title or the item's
    // position.
    for (const auto& [title, tag] : capitalizations)
        m_textCapitalizationPopUp->addItem(platform::localizedString(title), tag);
    figurepopover::connectAction(m_textCapitalizationPopUp, this, "takeTextCapitalizationFrom:");
    grid->addWidget(label("Capitalization:"), 4, 0);
    grid->addWidget(m_textCapitalizationPopUp, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addWidget(makeTextColorRows(tab));

    using Mode = controls::SegmentedControl::TrackingMode;
    // These six positions are shared knowledge: refreshText lists its attribute values in this
    // order, and takeTextAttributeFrom hands the position on to find the attribute. SelectAny lets
    // several be lit together, such as bold and italic.
    m_textAttributesControl = makeSegments(tab, "textAttributesControl", Mode::SelectAny,
                                           {{"B", "Bold"},
                                            {"I", "Italic"},
                                            {"U", "Underline"},
                                            {"S", "Strikethrough"},
                                            {"x\u00b2", "Superscript"},
                                            {"x\u2082", "Subscript"}});
    figurepopover::connectAction(m_textAttributesControl, this, "takeTextAttributeFrom:");
    auto* attributesRow = new QHBoxLayout;
    attributesRow->addWidget(m_textAttributesControl);
    // A single segment under SelectAny works as a switch that can also be turned off again. It has
    // no label because its icon, set below, is what shows.
    m_markdownControl = makeSegments(tab, "markdownControl", Mode::SelectAny, {{"", nullptr}});
    m_markdownControl->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_markdownControl->setImageForSegment(QIcon(kMarkdownImagePath), 0);
    figurepopover::connectAction(m_markdownControl, this, "takeMarkdownFrom:");
    attributesRow->addWidget(m_markdownControl);
    m_detectInlineMetaControl = makeSegments(tab, "detectInlineMetaControl", Mode::SelectAny, {{"#@", nullptr}});
    figurepopover::connectAction(m_detectInlineMetaControl, this, "takeDetectInlineMetaFrom:");
    attributesRow->addWidget(m_detectInlineMetaControl);
    attributesRow->addStretch();
    layout->addLayout(attributesRow);

    auto* alignmentRow = new QHBoxLayout;
    // The position is not the alignment value itself. takeHorizontalAlignmentFrom has it
    // translated.
    m_horizontalAlignmentControl =
        makeSegments(tab, "horizontalAlignmentControl", Mode::SelectOne,
                     {{"\u2190", "Left"}, {"\u2194", "Center"}, {"\u2192", "Right"}, {"\u2261", "Justified"}});
    figurepopover::connectAction(m_horizontalAlignmentControl, this, "takeHorizontalAlignmentFrom:");
    alignmentRow->addWidget(m_horizontalAlignmentControl);
    // Here the position is passed on as the alignment itself, so Top must stay 0, Middle 1 and
    // Bottom 2.
    m_verticalAlignmentControl = makeSegments(tab, "verticalAlignmentControl", Mode::SelectOne,
                                              {{"\u2191", "Top"}, {"\u2195", "Middle"}, {"\u2193", "Bottom"}});
    figurepopover::connectAction(m_verticalAlignmentControl, this, "takeVerticalAlignmentFrom:");
    alignmentRow->addWidget(m_verticalAlignmentControl);
    alignmentRow->addStretch();
    layout->addLayout(alignmentRow);

    layout->addWidget(makeTextParagraphRows(tab));
    auto* formatterRow = new QHBoxLayout;
    formatterRow->addWidget(label("Format:"));
    formatterRow->addWidget(makeTextFormatterPopUp(tab), 1);
    layout->addLayout(formatterRow);
    layout->addStretch();
    return tab;
}

// Fills in the choices that don't depend on the selection: the font families and the sizes of the
// user's defaults, or the standard sizes when none are set.
void FigureShapePopoverController::setupTextTab()
{
    fillFontFamilyPopUp(m_fontFamilyPopUp);
    // Emptied first, so that a repeated call replaces the sizes and doesn't list them twice.
    m_fontSizeComboBox->clear();
    // Only the ends of the whole list are trimmed; each entry stays as written.
    const QString sizes = platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
        QLatin1String(kFontSizesDefault), QLatin1String(kFontSizesStandardValue));
    for (const QString& size : sizes.trimmed().split(QLatin1Char(',')))
        m_fontSizeComboBox->addItem(size);
    // Qt selects the first item added to an empty combo box. Dropping that selection keeps a size
    // from showing before any text has been read.
    m_fontSizeComboBox->setCurrentIndex(-1);
}

void FigureShapePopoverController::addFontsInCollectionHeading(const QStringList& families, const QString& heading)
{
    addFontsInCollectionHeadingToPopUp(m_fontFamilyPopUp, families, heading);
}

// Reads the whole state of the tab anew. It finds the texts of the selection, offers their values
// to one combiner per control, then enables and fills the controls from the combined result.
// Signals of several controls are blocked while they are filled, so that showing a value isn't
// taken for the user setting it.
void FigureShapePopoverController::refreshText()
{
    // Comes first because the controls are used below without null checks.
    view();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The observers of the previous refresh go before new ones are added. A selection change calls
    // this method again, so without the removal the callbacks would pile up with each refresh.
    for (const char* name : {controls::kTextViewDidChangeSelectionNotification,
                             controls::kTextViewDidChangeTypingAttributesNotification,
                             controls::kTextStorageDidProcessEditingNotification})
        center.removeObserver(this, QLatin1String(name), nullptr);

    // Without a module or an inspector the selection is empty and the canvas null. The tab is then
    // refreshed for that instead of keeping the values of an earlier selection.
    InspectorModuleController* module = inspectorModuleController();
    InspectorController* inspector = module ? module->inspectorController() : nullptr;
    m_textObjects = figureTextObjectsOfSelection(inspector ? inspector->selectedObjects() : QVariantList(),
                                                 module ? module->activeIdeaSpaceView() : nullptr);

    project::InfoFieldCombiner<QString> family;
    project::InfoFieldCombiner<QString> fontName;
    project::InfoFieldCombiner<double> pointSize;
    project::InfoFieldCombiner<bool> bold;
    project::InfoFieldCombiner<bool> italic;
    project::InfoFieldCombiner<bool> underline;
    project::InfoFieldCombiner<bool> strikethrough;
    project::InfoFieldCombiner<bool> superscript;
    project::InfoFieldCombiner<bool> subscript;
    project::InfoFieldCombiner<bool> markdown;
    project::InfoFieldCombiner<bool> inlineMeta;
    project::InfoFieldCombiner<int> capitalization;
    // The inner optional makes "no kern set" a value of its own. A text without a kern and a text
    // with a kern of 0 therefore count as different.
    project::InfoFieldCombiner<std::optional<double>> kern;
    // Becomes true as soon as one figure carries its own Markdown setting, whether that is on or
    // off.
    bool markdownExplicit = false;
    bool editedInPlace = false;
    FamilyFaces knownFaces;
    // Once all values are mixed, further texts can't change what the controls show, and reading a
    // long selection can stop. markdownExplicit is tested as well because it is a plain flag that
    // a later figure could still set.
    const auto allMixed = [&] {
        return family.isMixed() && fontName.isMixed() && pointSize.isMixed() && bold.isMixed() && italic.isMixed()
            && underline.isMixed() && strikethrough.isMixed() && superscript.isMixed() && subscript.isMixed()
            && markdown.isMixed() && inlineMeta.isMixed() && capitalization.isMixed() && kern.isMixed()
            && markdownExplicit;
    };
    for (const FigureTextObject& object : m_textObjects) {
        if (controls::HVTextView* editor = object.textView) {
            // Moving the selection can change any of the values shown, so it leads to a full
            // refresh. A change of the typing attributes refreshes the styles alone.
            center.addObserver(this, QLatin1String(controls::kTextViewDidChangeSelectionNotification), editor,
                               [this](const platform::Notification&) { refreshText(); });
            center.addObserver(this, QLatin1String(controls::kTextViewDidChangeTypingAttributesNotification), editor,
                               [this](const platform::Notification&) { refreshTextStyles(); });
            center.addObserver(
                this, QLatin1String(controls::kTextStorageDidProcessEditingNotification), editor,
                [this](const platform::Notification& notification) { handleTextStorageDidProcessEditing(notification); });
        }
        const TextReading reading = readTextObject(object, knownFaces);
        editedInPlace = editedInPlace || reading.editedInPlace;
        const TXTextAttributes& attributes = reading.attributes;
        family.offer(reading.family);
        fontName.offer(reading.fontName);
        pointSize.offer(reading.pointSize);
        bold.offerMade([&] { return attributes.isBold(); });
        italic.offerMade([&] { return attributes.isItalic(); });
        // Underline and strikethrough are stored as numbers, and any value other than 0 lights the
        // segment.
        underline.offerMade([&] { return attributes.underline() != 0; });
        strikethrough.offerMade([&] { return attributes.strikethrough() != 0; });
        superscript.offerMade([&] { return isSuperscript(attributes); });
        subscript.offerMade([&] { return isSubscript(attributes); });
        // Asking for the key first separates a kern set to 0 from one never set, which the number
        // alone could not do.
        kern.offerMade([&] {
            return attributes.has(TXTextAttributeKey::Kern) ? std::optional<double>(attributes.kern()) : std::nullopt;
        });
        // Markdown, inline meta and capitalisation are read from the figure, not from the editor.
        // A rich text without a figure offers nothing for the first two, so on its own it leaves
        // those controls disabled.
        if (const TXAssetFigure* figure = object.figure.get()) {
            markdown.offerMade([&] { return figure->renderMarkdown(); });
            inlineMeta.offerMade([&] { return figure->detectInlineMeta(); });
            capitalization.offerMade([&] { return figure->textCapitalization(); });
            markdownExplicit = markdownExplicit || figure->isRenderMarkdownSet();
        } else {
            // 0 is QFont::MixedCase, so a text without a figure counts as having no capitalisation
            // and the pop-up shows "None".
            capitalization.offer(0);
        }
        if (allMixed())
            break;
    }

    // A control is enabled when at least one text offered a value for it, mixed or not. Choosing a
    // value is how mixed texts are brought into line.
    m_fontFamilyPopUp->setEnabled(family.hasValue());
    m_fontFacePopUp->setEnabled(fontName.hasValue());
    m_fontFaceStepper->setEnabled(fontName.hasValue());
    m_fontFamilyStepper->setEnabled(family.hasValue());
    m_fontSizeComboBox->setEnabled(pointSize.hasValue());
    m_fontSizeStepper->setEnabled(pointSize.hasValue());
    // Must stay in the order of the segments made in makeTextTab, since the index links the two.
    const project::InfoFieldCombiner<bool>* const attributeFields[] = {&bold,          &italic,      &underline,
                                                              &strikethrough, &superscript, &subscript};
    for (int segment = 0; segment < 6; ++segment) {
        m_textAttributesControl->setEnabledForSegment(attributeFields[segment]->hasValue(), segment);
        // Both fallbacks are false, so a segment without a common value appears off instead of
        // lit.
        m_textAttributesControl->setSelectedForSegment(attributeFields[segment]->shown(false, false), segment);
    }
    m_markdownControl->setEnabled(markdown.hasValue());
    m_detectInlineMetaControl->setEnabled(inlineMeta.hasValue());
    // Off during editing in place, even when the figures have a capitalisation to show.
    m_textCapitalizationPopUp->setEnabled(capitalization.hasValue() && !editedInPlace);
    m_textKernField->setEnabled(kern.hasValue());
    m_textKernStepper->setEnabled(kern.hasValue());
    // Enabled while there is a kern to remove: mixed kerns, or a common one that was set
    // explicitly. A common kern of 0 counts, whereas texts that all use the default leave nothing
    // to reset.
    m_useDefaultTextKernButton->setEnabled(kern.hasValue() && (kern.isMixed() || kern.shown({}).has_value()));
    // The two alignments go by different lists, as their actions do: horizontal by the texts
    // found, vertical by the popover's inspected objects.
    m_horizontalAlignmentControl->setEnabled(!m_textObjects.empty());
    m_verticalAlignmentControl->setEnabled(!filteredObjects().isEmpty());

    // A family that differs or is not listed leaves the pop-up without a selection.
    if (family.hasValue()) {
        // Otherwise setting the index would announce a change that the user didn't make.
        const QSignalBlocker quiet(m_fontFamilyPopUp);
        const QString shown = family.shown(QString());
        m_fontFamilyPopUp->setCurrentIndex(shown.isEmpty() ? -1 : m_fontFamilyPopUp->findText(shown, Qt::MatchExactly));
    }

    {
        const QSignalBlocker quiet(m_fontFacePopUp);
        // The old faces belong to the previous family and go even when no new ones follow. An
        // empty list is what makes takeFontFaceFrom do nothing.
        m_fontFacePopUp->clear();
        const QString shownFamily = family.shown(QString());
        const QString shownFontName = fontName.shown(QString());
        // Faces are listed only while every text has the same font.
        if (hvcore::containsText(shownFamily) && hvcore::containsText(shownFontName)) {
            // This title is the fallback for texts whose font name is no more than a family name.
            // It is compared with the face names the font manager gives.
            const bool shownBold = bold.shown(false);
            const bool shownItalic = italic.shown(false);
            const QString traitsTitle = shownBold && shownItalic ? QStringLiteral("Bold Italic")
                                      : shownBold                ? QStringLiteral("Bold")
                                      : shownItalic              ? QStringLiteral("Italic")
                                                                 : QString();
            // The first face is shown when none matches below.
            int selected = 0;
            for (const controls::FontMember& member :
                 controls::FontManager::sharedFontManager()->availableMembersOfFontFamily(shownFamily)) {
                // The face name is what the user reads. The PostScript name kept as data is what
                // takeFontFaceFrom applies.
                m_fontFacePopUp->addItem(member.faceName, member.postScriptName);
                // A hyphen marks a full PostScript name, such as one ending in "-Bold", which is
                // compared exactly. Without a hyphen the traits decide, so a bold italic text
                // looks for the face named "Bold Italic".
                const bool chosen = shownFontName.contains(QLatin1Char('-')) ? member.postScriptName == shownFontName
                                                                              : member.faceName == traitsTitle;
                if (chosen)
                    selected = m_fontFacePopUp->count() - 1;
            }
            // An empty list has no item 0, so it gets no selection.
            m_fontFacePopUp->setCurrentIndex(m_fontFacePopUp->count() > 0 ? selected : -1);
        }
    }

    {
        // 0 stands for both no size and differing sizes, and switches the stepper to relative
        // steps.
        const double size = pointSize.shown(0.0, 0.0);
        const QSignalBlocker quiet(m_fontSizeStepper);
        if (size != 0) {
            // Whole sizes only are shown: 12.5 appears as 12 in both the combo box and the
            // stepper.
            const int whole = int(size);
            showFontSize(m_fontSizeComboBox, whole);
            // Step mode may have left the minimum below zero, so the ordinary limit is restored
            // along with the absolute value.
            m_fontSizeStepper->setMinimum(1);
            m_fontSizeStepper->setValue(whole);
        } else {
            showFontSize(m_fontSizeComboBox, 0);
            figurepopover::setStepMode(m_fontSizeStepper);
        }
    }

    m_textKernField->setFormatter(kernFormatter());
    {
        // Narrowing a range can make a spin box adjust its value and signal it, which would look
        // like a click.
        const QSignalBlocker quiet(m_textKernStepper);
        m_textKernStepper->setSingleStep(kKernIncrement);
        m_textKernStepper->setRange(-kKernLimit, kKernLimit);
    }
    // Mixed and default kerns both leave the field empty, so the placeholder is what tells them
    // apart.
    if (kern.isMixed())
        showKern(m_textKernField, m_textKernStepper, std::nullopt, "Multiple");
    else
        showKern(m_textKernField, m_textKernStepper, kern.shown({}), "Default");

    const bool markdownOn = markdown.shown(false, false);
    const bool automaticMarkdown =
        platform::UserDefaults::standardUserDefaults().boolForKey(tavlocore::kTXPreferencesAutomaticMarkdown);
    // The tint says that the preference decides, as no figure read has a setting of its own. One
    // explicit setting in the selection is enough to remove it.
    const bool markdownTinted = !markdownExplicit && automaticMarkdown;
    m_markdownControl->setSelectedForSegment(markdownOn, 0);
    // On takes precedence over the tint: with Markdown on and the preference deciding, the tip
    // reads "enabled". "Autodetected" appears when it shows as off while the preference is active.
    m_markdownControl->setToolTipForSegment(markdownOn       ? platform::localizedString("Markdown enabled")
                                            : markdownTinted ? platform::localizedString("Markdown autodetected")
                                                             : platform::localizedString("Markdown disabled"),
                                            0);
    // Qt has no accent colour role; the highlight stands in for it.
    const QIcon markdownImage(kMarkdownImagePath);
    // Set on each refresh, tinted or not, since an icon tinted for an earlier selection would
    // otherwise stay.
    m_markdownControl->setImageForSegment(
        markdownTinted ? hvcore::tintedImageWithColor(markdownImage, QApplication::palette().color(QPalette::Highlight))
                       : markdownImage,
        0);
    // The tint exists only in the icon's pixels, and this property keeps the same state readable
    // as a bool.
    m_markdownControl->setProperty("markdownImageTinted", markdownTinted);

    const bool detects = inlineMeta.shown(false, false);
    m_detectInlineMetaControl->setSelectedForSegment(detects, 0);
    m_detectInlineMetaControl->setToolTipForSegment(detects ? platform::localizedString("Inline meta autodetected")
                                                            : platform::localizedString("Inline meta disabled"),
                                                    0);

    {
        const QSignalBlocker quiet(m_textCapitalizationPopUp);
        // A tag that no item carries gives -1, which the next line turns into item 0, "None". The
        // pop-up is therefore not left blank, even with nothing selected.
        const int item = capitalization.hasValue() ? m_textCapitalizationPopUp->findData(capitalization.shown(0)) : -1;
        m_textCapitalizationPopUp->setCurrentIndex(item < 0 ? 0 : item);
    }

    refreshTextFormatter();
    refreshTextParagraph();
    refreshTextShadow();
    refreshTextStyles();
}

// Lets changes of attributes through and ignores those of characters alone, so that ordinary
// typing doesn't refresh the styles each time. A notification without the mask reads as 0 and is
// ignored.
void FigureShapePopoverController::handleTextStorageDidProcessEditing(const platform::Notification& notification)
{
    const int mask = notification.userInfo.value(QLatin1String(controls::kTextStorageEditedMaskKey)).toInt();
    if (mask & controls::kTextStorageEditedAttributes)
        refreshTextStyles();
}

void FigureShapePopoverController::takeFontFamilyFrom(QObject* sender)
{
    if (m_textObjects.empty())
        return;
    // The stepper first moves the pop-up's selection. From there both senders take the same path,
    // as the family is read from the pop-up.
    if (sender == m_fontFamilyStepper)
        moveSelectionByStepper(m_fontFamilyPopUp, m_fontFamilyStepper);
    const int index = m_fontFamilyPopUp->currentIndex();
    // A heading, a separator or no selection ends the action before the family is noted as
    // recently used and before an undo step begins.
    if (!isChoosableItem(m_fontFamilyPopUp, index))
        return;
    // Kept as a copy, because the change below may refresh the popover and alter the pop-up's
    // selection.
    const QString family = m_fontFamilyPopUp->itemText(index);
    controls::FontManager::noteRecentlyUsedFontFamily(family);
    // A text being edited is changed through its view, and the figure is addressed directly only
    // when there is no view. The other actions choose in the same order.
    changeEachTextObject(undoManager(), m_textObjects, "Set Font", [&](const FigureTextObject& object) {
        if (object.textView)
            object.textView->setTextFontFamily(family);
        else
            object.figure->setTextFontFamily(family);
    });
}

void FigureShapePopoverController::takeFontFaceFrom(QObject* sender)
{
    if (m_textObjects.empty())
        return;
    if (sender == m_fontFaceStepper)
        moveSelectionByStepper(m_fontFacePopUp, m_fontFaceStepper);
    // No list while the fonts differ: there is no face to give them all.
    const int index = m_fontFacePopUp->currentIndex();
    if (index < 0)
        return;
    // Must be read before the change starts, as a refresh set off by it clears the list of faces.
    const QString postScriptName = m_fontFacePopUp->itemData(index).toString();
    changeEachTextObject(undoManager(), m_textObjects, "Set Font Typeface", [&](const FigureTextObject& object) {
        if (object.textView)
            object.textView->setTextFontFace(postScriptName);
        else
            object.figure->setTextFontFace(postScriptName);
    });
}

// Works in two ways. An absolute size, typed, chosen or stepped, is given to all the texts. In
// step mode, where the sizes differ, each text moves from its own base. The keyboard focus is
// handed back before either.
void FigureShapePopoverController::takeFontSizeFrom(QObject* sender)
{
    // Other senders are turned away, since the code below takes whatever isn't the stepper to be
    // the combo box.
    if (m_textObjects.empty() || (sender != m_fontSizeComboBox && sender != m_fontSizeStepper))
        return;
    const bool fromStepper = sender == m_fontSizeStepper;
    // A blank box, as shown for mixed sizes, changes nothing. Without this check the empty text
    // would convert to 0. The focus also stays where it is.
    if (!fromStepper && !hvcore::containsText(m_fontSizeComboBox->currentText()))
        return;
    // Typing ends; the keys go back to the text being edited or the canvas.
    if (controls::HVTextView* editor = m_textObjects.front().textView)
        editor->setFocus(Qt::OtherFocusReason);
    else if (InspectorModuleController* module = inspectorModuleController())
        if (canvas::IdeaSpaceView* canvasView = module->activeIdeaSpaceView())
            canvasView->setFocus(Qt::OtherFocusReason);

    // Sizes are handled in the figure's units, and an editor needs them magnified: 12 points at
    // scale 2 are set as 24. This is the reverse of the division in readTextObject.
    const auto setSize = [](const FigureTextObject& object, double size) {
        if (object.textView)
            object.textView->setTextFontSize(size * object.scale);
        else
            object.figure->setTextFontSize(size);
    };
    if (fromStepper && figurepopover::isInStepMode(m_fontSizeStepper)) {
        // The stepper's distance from 0 is the number of points to move, with the sign giving the
        // direction.
        const int steps = m_fontSizeStepper->value();
        changeEachTextObject(undoManager(), m_textObjects, "Set Font Size", [&](const FigureTextObject& object) {
            const TXTextAttributes attributes =
                object.figure ? object.figure->activeTextAttributes() : object.textView->typingAttributes();
            // The paragraph's minimum line height, not the font's size, is the base.
            int base = int(attributes.paragraphStyle().minimumLineHeight);
            // With no minimum line height, one click up gives 12 + 1 = 13 and one click down gives
            // 11.
            if (base == 0)
                base = kStepBaseFontSize;
            // A text that would reach 0 or less is left as it is, while the others still move. A
            // base of 1 with a step of -1 is such a case.
            const int size = base + steps;
            if (size > 0)
                setSize(object, size);
        });
        // Back to 0 without sending the action, so that this click isn't counted again in the next
        // one.
        figurepopover::setStepperValue(m_fontSizeStepper, 0);
        return;
    }
    const double typed = fromStepper ? m_fontSizeStepper->value() : m_fontSizeComboBox->currentText().toDouble();
    if (!std::isfinite(typed))
        return;
    // The fraction is cut off, not rounded: a typed 12.7 sets 12.
    const int size = int(typed);
    changeEachTextObject(undoManager(), m_textObjects, "Set Font Size",
                         [&](const FigureTextObject& object) { setSize(object, size); });
    // After a click the combo box still holds the old size. When it is the sender it already shows
    // what was entered.
    if (fromStepper)
        showFontSize(m_fontSizeComboBox, size);
}

void FigureShapePopoverController::takeTextAttributeFrom(QObject* sender)
{
    auto* control = qobject_cast<controls::SegmentedControl*>(sender);
    if (!control || m_textObjects.empty())
        return;
    // Several segments may be lit at once, so the one clicked has to be asked for. The selected
    // state alone wouldn't tell which one changed.
    const int segment = control->clickedSegment();
    // The name also serves as the check of the segment: none means that there is no attribute to
    // set.
    const char* name = textAttributeActionName(segment);
    if (!name)
        return;
    // One state is applied to all the texts instead of toggling each. Bold that is mixed shows as
    // off, so lighting it makes all of them bold.
    const bool on = control->isSelectedForSegment(segment);
    changeEachTextObject(undoManager(), m_textObjects, name, [&](const FigureTextObject& object) {
        setTextAttributeOfSegment(object.figure.get(), object.textView, segment, on);
    });
}

void FigureShapePopoverController::takeTextKernFrom(QObject* sender)
{
    if (m_textObjects.empty())
        return;
    std::optional<double> kern;
    // An empty field or one without a finite number yields none, as does an unknown sender.
    // Clearing the field therefore doesn't reset the kern, which is the task of
    // useDefaultTextKern.
    if (sender == m_textKernField)
        kern = figurepopover::finiteNumberOfField(m_textKernField);
    else if (sender == m_textKernStepper)
        kern = m_textKernStepper->value();
    if (!kern)
        return;
    changeEachTextObject(undoManager(), m_textObjects, "Set Kern", [&](const FigureTextObject& object) {
        if (object.textView)
            object.textView->setTextKern(kern);
        else
            object.figure->setTextKern(kern);
    });
    // All the texts now share this kern, so field and stepper are brought together at once,
    // whichever of them sent it. "Default" is passed but not shown, as there is a number.
    showKern(m_textKernField, m_textKernStepper, kern, "Default");
    // Any explicit kern can be reset, including 0.
    m_useDefaultTextKernButton->setEnabled(true);
}

// Passes no value at all, which differs from a kern of 0: afterwards the texts count as having
// none set. The field then shows its "Default" placeholder, and the button goes off because
// nothing is left to reset.
void FigureShapePopoverController::useDefaultTextKern(QObject*)
{
    if (m_textObjects.empty())
        return;
    changeEachTextObject(undoManager(), m_textObjects, "Use Default Kern", [](const FigureTextObject& object) {
        if (object.textView)
            object.textView->setTextKern(std::nullopt);
        else
            object.figure->setTextKern(std::nullopt);
    });
    showKern(m_textKernField, m_textKernStepper, std::nullopt, "Default");
    m_useDefaultTextKernButton->setEnabled(false);
}

void FigureShapePopoverController::takeTextCapitalizationFrom(QObject*)
{
    // Without a selection the data would be invalid and read as 0, which would set "None" on all
    // the texts.
    if (m_textObjects.empty() || m_textCapitalizationPopUp->currentIndex() < 0)
        return;
    const int capitalization = m_textCapitalizationPopUp->currentData().toInt();
    changeEachTextObject(undoManager(), m_textObjects, "Set Capitalization", [&](const FigureTextObject& object) {
        if (object.textView)
            object.textView->setTextCapitalization(capitalization);
        else
            object.figure->setTextCapitalization(capitalization);
    });
}

void FigureShapePopoverController::takeMarkdownFrom(QObject*)
{
    if (m_textObjects.empty())
        return;
    // Read once before the loop, since a change may refresh the control while later texts are
    // still waiting.
    const bool on = m_markdownControl->isSelectedForSegment(0);
    changeEachTextObject(undoManager(), m_textObjects, "Set Markdown", [&](const FigureTextObject& object) {
        // The setting belongs to the figure, so a rich text without one is passed over, even when
        // it has an editor.
        if (object.figure)
            object.figure->setRenderMarkdown(on);
    });
}

void FigureShapePopoverController::takeDetectInlineMetaFrom(QObject*)
{
    if (m_textObjects.empty())
        return;
    // As with Markdown, the state is fixed before the loop and applied to all, so figures that
    // differed end up alike.
    const bool on = m_detectInlineMetaControl->isSelectedForSegment(0);
    changeEachTextObject(undoManager(), m_textObjects, "Set Detect Inline Meta", [&](const FigureTextObject& object) {
        if (object.figure)
            object.figure->setDetectInlineMeta(on);
    });
}

void FigureShapePopoverController::takeHorizontalAlignmentFrom(QObject*)
{
    // No selected segment is a negative number. It is turned away here, before it could be
    // translated into an alignment.
    const int segment = m_horizontalAlignmentControl->selectedSegment();
    if (m_textObjects.empty() || segment < 0)
        return;
    // Segments are numbered by position, while texts expect an alignment value. The translation is
    // shared with the figure text inspector, which keeps both in agreement.
    const int alignment = FigureTextInspectorController::textAlignmentForHorizontalAlignmentItem(segment);
    changeEachTextObject(undoManager(), m_textObjects, "Set Horizontal Alignment",
                         [&](const FigureTextObject& object) {
                             if (object.textView)
                                 object.textView->setTextHorizontalAlignment(alignment);
                             else
                                 object.figure->setTextHorizontalAlignment(alignment);
                         });
}

void FigureShapePopoverController::takeVerticalAlignmentFrom(QObject*)
{
    // A local list of its own, so a refresh during the change can't disturb the loop. It may hold
    // figures even when m_textObjects is empty.
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    const int alignment = m_verticalAlignmentControl->selectedSegment();
    if (figures.empty() || alignment < 0)
        return;
    // The module's figures, also those the text list leaves out.
    canvas::asOneStep(undoManager(), "Set Vertical Alignment", [&] {
        // Figures of other kinds have no vertical text alignment to set and are skipped, without
        // keeping the rest from changing in the same undo step.
        for (const auto& figure : figures)
            if (auto* asset = dynamic_cast<TXAssetFigure*>(figure.get()))
                asset->setTextVerticalAlignment(alignment);
    });
}

} // namespace inspector
