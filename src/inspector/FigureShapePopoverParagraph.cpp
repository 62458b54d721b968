// The paragraph rows of the Figure popover's Text tab: line height, the
// space before and after paragraphs, the two sizing toggles and the
// placeholder text of the selected texts.
#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/InspectorModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/UnitNumberFormatter.h"
#include "platform/Localization.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

namespace {

// Step of the stepper while Multiple is shown; the point-based types step by 1.
constexpr double kMultipleIncrement = 0.1;
// Lower bound of both line height formatters and of the stepper when it shows a real value. It
// stays above zero because a zero in a style means that the value is not set.
constexpr double kLineHeightMinimum = 0.1;
constexpr double kLineHeightLimit = 1000.0;
constexpr double kSpacingLimit = 1000.0;

std::shared_ptr<controls::UnitNumberFormatter> makeFormatter(int maximumFractionDigits, double minimum, bool inPoints)
{
    auto made = std::make_shared<controls::UnitNumberFormatter>();
    made->setNumberStyle(controls::NumberFormatter::Style::Decimal);
    made->setMinimumFractionDigits(0);
    made->setMaximumFractionDigits(maximumFractionDigits);
    made->setUsesGroupingSeparator(false);
    made->setMinimum(minimum);
    if (inPoints) {
        made->setSuffix(QStringLiteral(" pt"));
        made->setZeroSymbol(QStringLiteral("0 pt"));
    }
    return made;
}

// Each made once for every popover.
std::shared_ptr<controls::UnitNumberFormatter> lineHeightMultipleFormatter()
{
    // The one instance is shared by the fields of all popovers, so changing a setting on it would
    // change them all. A field that needs another format gets another formatter, as
    // refreshTextParagraph does.
    static const auto formatter = makeFormatter(1, kLineHeightMinimum, false);
    return formatter;
}

std::shared_ptr<controls::UnitNumberFormatter> lineHeightPointsFormatter()
{
    static const auto formatter = makeFormatter(1, kLineHeightMinimum, true);
    return formatter;
}

std::shared_ptr<controls::UnitNumberFormatter> paragraphSpacingFormatter()
{
    static const auto formatter = makeFormatter(0, 0, true);
    return formatter;
}

// The font goes along with the attributes because takeLineHeightTypeFrom measures the natural line
// height from it.
struct ParagraphReading {
    TXTextAttributes attributes;
    QFont font;
};

// The editor's selection start or what typing there gives, else the figure's text.
ParagraphReading readParagraphOf(const FigureTextObject& object)
{
    ParagraphReading reading;
    if (controls::HVTextView* textView = object.textView) {
        const tavlocore::TXTextRange selection = textView->selectedRange();
        // With nothing selected, or a selection that starts at the end of the text, there is no
        // character to read, so the typing attributes stand in.
        if (selection.length == 0 || selection.location >= textView->textLength()) {
            reading.attributes = textView->typingAttributes();
        } else {
            // Only the first selected character counts. A selection that spans paragraphs of
            // different styles therefore reads as the style of its first one, and "mixed" arises
            // between texts, not within one.
            reading.attributes =
                textView->attributedSubstringFromRange({selection.location, 1}).attributesAtIndex(0);
            // The character may carry no paragraph style of its own; the block it lies in is then
            // asked, so that the rows don't fall back to default values.
            if (!reading.attributes.has(TXTextAttributeKey::ParagraphStyle))
                if (const auto style =
                        controls::paragraphStyleForBlock(textView->document()->findBlock(selection.location)))
                    reading.attributes.setParagraphStyle(*style);
        }
        // Starts from the view's font and replaces just the family and size that the attributes
        // name. A size of zero or less is ignored, since it would give no usable line height.
        reading.font = textView->font();
        if (reading.attributes.has(TXTextAttributeKey::FontFamily))
            reading.font.setFamily(reading.attributes.fontFamily());
        if (reading.attributes.has(TXTextAttributeKey::FontSize) && reading.attributes.fontSize() > 0)
            reading.font.setPointSizeF(reading.attributes.fontSize());
    } else {
        // An entry without a text view must have a figure, as it is dereferenced unchecked here
        // and in the line height and spacing actions.
        reading.attributes = object.figure->activeTextAttributes();
        reading.font.setFamily(reading.attributes.has(TXTextAttributeKey::FontFamily)
                                   ? reading.attributes.fontFamily()
                                   : tavlocore::kTXDefaultFontFamily);
        reading.font.setPointSizeF(reading.attributes.has(TXTextAttributeKey::FontSize)
                                       && reading.attributes.fontSize() > 0
                                       ? reading.attributes.fontSize()
                                       : tavlocore::kTXDefaultFontSize);
    }
    return reading;
}

TXParagraphStyle paragraphStyleOf(const TXTextAttributes& attributes)
{
    return attributes.has(TXTextAttributeKey::ParagraphStyle) ? attributes.paragraphStyle() : TXParagraphStyle{};
}

// Accepts null and may return null, for a missing figure as well as for a figure without a
// drawing, so callers need just one check on the result.
tavlocore::TXGridConstrainer* gridOfFigure(const TXAssetFigure* figure)
{
    if (!figure)
        return nullptr;
    const auto drawing = figure->drawing();
    return drawing ? drawing->gridConstrainer() : nullptr;
}

// Halves away from zero, in single precision.
double roundedPoints(double value)
{
    // Narrowing to float first absorbs tiny double errors: 12.49999999 becomes 12.5 as a float and
    // rounds to 13, where rounding the double would give 12.
    return double(std::round(float(value)));
}

// The four values that together describe a line height. In a style zero means not set;
// takeLineHeightFrom also uses -1 for values its type does not supply. Equality covers all four,
// so texts that differ in any of them count as mixed.
struct LineHeight {
    double minimum = 0;
    double maximum = 0;
    double multiple = 0;
    double spacing = 0;
    bool operator==(const LineHeight&) const = default;
};

LineHeight lineHeightOf(const TXParagraphStyle& style)
{
    return {style.minimumLineHeight, style.maximumLineHeight, style.lineHeightMultiple, style.lineSpacing};
}

// Merged as the other rows of the tab: the first value kept, a later
// different one marks it mixed.
template <class Value>
struct Merged {
    // Value-initialised, so a result that was never merged reads as zero, false or an empty
    // string.
    Value value{};
    bool seen = false;
    bool mixed = false;
    void merge(const Value& next)
    {
        // Merging 12, 12 and 14 keeps 12 as the value and sets mixed, which no later value clears.
        // Callers must look at seen and mixed before they trust the value.
        if (!seen) {
            value = next;
            seen = true;
        } else if (!mixed && !(next == value)) {
            mixed = true;
        }
    }
};

// Also sets the stepper's mode. A minimum of -1 marks it as relative, and takeParagraphSpacingFrom
// tests for exactly that sign; a minimum of 0 makes its value the spacing itself.
void showSpacing(controls::HVTextField* field, QSpinBox* stepper, const Merged<double>& spacing)
{
    // Filling in the stepper must not look like a click, or showing a selection would write to it.
    const QSignalBlocker quiet(stepper);
    stepper->setSingleStep(1);
    if (!spacing.seen || spacing.mixed) {
        figurepopover::setFieldNumber(field, std::nullopt);
        // With no common number the stepper rests at 0 with room on both sides, so one click
        // yields +1 or -1, which is added to the spacing of each text.
        stepper->setMinimum(-1);
        stepper->setValue(0);
        return;
    }
    // Negative spacing shows as 0. The number is already whole after rounding, so the cast to int
    // below loses nothing.
    const double shown = spacing.value > 0 ? roundedPoints(spacing.value) : 0;
    stepper->setMinimum(0);
    stepper->setValue(int(shown));
    figurepopover::setFieldNumber(field, shown);
}

} // namespace

// Builds the controls and connects them, but leaves their values to refreshTextParagraph. The
// widgets are children of rows, and rows of the tab, so they are deleted along with it.
QWidget* FigureShapePopoverController::makeTextParagraphRows(QWidget* tab)
{
    auto* rows = new QWidget(tab);
    rows->setObjectName(QStringLiteral("textParagraphRows"));
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [rows](const char* text) { return new QLabel(platform::localizedString(text), rows); };

    m_lineHeightPopUp = new QComboBox(rows);
    m_lineHeightPopUp->setObjectName(QStringLiteral("lineHeightPopUp"));
    // The position in this list becomes the item's tag, and the other methods compare against
    // these numbers: 0 Automatic, 1 Multiple, 2 At Least, 3 Exactly, 4 Spacing, 5 Grid. Inserting
    // or reordering entries means changing those comparisons too.
    const char* types[] = {"Automatic", "Multiple", "At Least", "Exactly", "Spacing", "Grid"};
    for (int tag = 0; tag < int(std::size(types)); ++tag)
        m_lineHeightPopUp->addItem(platform::localizedString(types[tag]), tag);
    figurepopover::connectAction(m_lineHeightPopUp, this, "takeLineHeightTypeFrom:");
    m_lineHeightField = new controls::HVTextField(rows);
    m_lineHeightField->setObjectName(QStringLiteral("lineHeightField"));
    m_lineHeightField->setFormatter(lineHeightPointsFormatter());
    // Field and stepper share one action; the handler tells them apart by the sender.
    figurepopover::connectAction(m_lineHeightField, this, "takeLineHeightFrom:");
    m_lineHeightStepper = new figurepopover::ButtonOnlyDoubleStepper(rows, "lineHeightStepper");
    m_lineHeightStepper->setDecimals(1);
    m_lineHeightStepper->setRange(kLineHeightMinimum, kLineHeightLimit);
    figurepopover::connectAction(m_lineHeightStepper, this, "takeLineHeightFrom:");
    auto* lineHeightRow = new QHBoxLayout;
    lineHeightRow->addWidget(m_lineHeightPopUp);
    lineHeightRow->addWidget(m_lineHeightField, 1);
    lineHeightRow->addWidget(m_lineHeightStepper);
    grid->addWidget(label("Line Height:"), 0, 0);
    grid->addLayout(lineHeightRow, 0, 1);

    // Field and stepper are passed by reference, so the call fills in the controller's own
    // members. Before and After differ just in names, action and members.
    const auto spacingRow = [&](const char* fieldName, const char* stepperName, const char* action,
                                QPointer<controls::HVTextField>& field,
                                QPointer<figurepopover::ButtonOnlyStepper>& stepper) {
        field = new controls::HVTextField(rows);
        field->setObjectName(QLatin1String(fieldName));
        field->setFormatter(paragraphSpacingFormatter());
        figurepopover::connectAction(field, this, action);
        stepper = new figurepopover::ButtonOnlyStepper(rows, stepperName);
        stepper->setRange(0, int(kSpacingLimit));
        figurepopover::connectAction(stepper, this, action);
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(stepper);
        return row;
    };
    grid->addWidget(label("Before:"), 1, 0);
    grid->addLayout(spacingRow("paragraphSpacingBeforeField", "paragraphSpacingBeforeStepper",
                               "takeParagraphSpacingBeforeFrom:", m_paragraphSpacingBeforeField,
                               m_paragraphSpacingBeforeStepper),
                    1, 1);
    grid->addWidget(label("After:"), 2, 0);
    grid->addLayout(spacingRow("paragraphSpacingAfterField", "paragraphSpacingAfterStepper",
                               "takeParagraphSpacingAfterFrom:", m_paragraphSpacingAfterField,
                               m_paragraphSpacingAfterStepper),
                    2, 1);

    using Mode = controls::SegmentedControl::TrackingMode;
    const auto toggle = [rows](const char* name, const char* title) {
        auto* segments = new controls::SegmentedControl(rows);
        segments->setObjectName(QLatin1String(name));
        // In this mode the single segment can be switched off again by clicking it, which makes it
        // an on/off toggle.
        segments->setTrackingMode(Mode::SelectAny);
        segments->setSegmentCount(1);
        segments->setLabelForSegment(platform::localizedString(title), 0);
        return segments;
    };
    m_minHeightSegment = toggle("minHeightSegment", "Min Height");
    figurepopover::connectAction(m_minHeightSegment, this, "takeMinHeightEnabledFrom:");
    m_freeFormSizingControl = toggle("freeFormSizingControl", "Free Form");
    figurepopover::connectAction(m_freeFormSizingControl, this, "takeFreeFormSizingEnabledFrom:");
    auto* sizingRow = new QHBoxLayout;
    sizingRow->addWidget(m_minHeightSegment);
    sizingRow->addWidget(m_freeFormSizingControl);
    sizingRow->addStretch();
    grid->addWidget(label("Sizing:"), 3, 0);
    grid->addLayout(sizingRow, 3, 1);

    m_placeholderTextField = new controls::HVTextField(rows);
    m_placeholderTextField->setObjectName(QStringLiteral("placeholderTextField"));
    figurepopover::connectAction(m_placeholderTextField, this, "takePlaceholderTextFrom:");
    grid->addWidget(label("Placeholder:"), 4, 0);
    grid->addWidget(m_placeholderTextField, 4, 1);
    grid->setColumnStretch(1, 1);
    return rows;
}

// The figure whose drawing supplies the grid. An entry for text under edit may have no figure of
// its own, in which case the figure being edited on the active canvas is used. The result is not
// owned and may be null.
TXAssetFigure* FigureShapePopoverController::lineHeightReferenceFigure() const
{
    if (m_textObjects.empty())
        return nullptr;
    if (m_textObjects.front().figure)
        return m_textObjects.front().figure.get();
    InspectorModuleController* module = inspectorModuleController();
    canvas::IdeaSpaceView* canvasView = module ? module->activeIdeaSpaceView() : nullptr;
    return canvasView ? dynamic_cast<TXAssetFigure*>(canvasView->figureBeingEdited().get()) : nullptr;
}

// Works in three stages: merge the values of all texts, derive one line height type and number
// from them, then fill the controls with their signals blocked. The second stage still reads the
// old pop-up and field, so it has to come before the third.
void FigureShapePopoverController::refreshTextParagraph()
{
    // The pop-up stands for all the rows: until makeTextParagraphRows has run there is nothing to
    // fill.
    if (!m_lineHeightPopUp)
        return;
    Merged<LineHeight> lineHeight;
    Merged<double> before;
    Merged<double> after;
    Merged<bool> minHeight;
    Merged<bool> freeForm;
    Merged<QString> placeholder;
    double gridSpacing = 0;
    bool sizingAllowed = true;
    for (const FigureTextObject& object : m_textObjects) {
        const TXParagraphStyle style = paragraphStyleOf(readParagraphOf(object).attributes);
        TXAssetFigure* figure = object.figure.get();
        // Keeps the first grid size other than zero; later texts are not asked once one is found.
        if (gridSpacing == 0)
            if (tavlocore::TXGridConstrainer* grid = gridOfFigure(figure ? figure : lineHeightReferenceFigure()))
                gridSpacing = grid->minorSize();
        lineHeight.merge(lineHeightOf(style));
        before.merge(style.paragraphSpacingBefore);
        after.merge(style.paragraphSpacingAfter);
        // An entry with a text view alone still counts for line height and spacing, but has no
        // sizing settings or placeholder to merge.
        if (!figure)
            continue;
        // A collection is judged by its own layout, any other figure by the collection that
        // contains it. One layout that refuses the change disables both sizing toggles for the
        // whole selection.
        const std::shared_ptr<tavlocore::TXCollectionFigure> container =
            figure->isCollection() ? std::dynamic_pointer_cast<tavlocore::TXCollectionFigure>(object.figure)
                                   : figure->containingCollectionRecursively(true);
        if (container && container->layout() && !container->layout()->canUserModifyShapesFreeFormSizingSetting())
            sizingAllowed = false;
        minHeight.merge(figure->hasMinHeight());
        freeForm.merge(figure->isFreeFormSizing());
        placeholder.merge(figure->placeholderText());
    }

    int type = 0;
    double value = 0;
    // The order decides which type wins when several values are set: multiple first, then spacing,
    // then minimum and maximum. Equal minimum and maximum of 18 read as Grid if the grid size is
    // 18, else as Exactly. A minimum of 10 with a maximum of 20 reads as At Least 10, and a lone
    // maximum as Exactly.
    if (lineHeight.seen && !lineHeight.mixed) {
        const LineHeight& shown = lineHeight.value;
        if (shown.multiple > 0) {
            type = 1, value = shown.multiple;
        } else if (shown.spacing > 0) {
            type = 4, value = shown.spacing;
        } else if (shown.minimum > 0 && shown.maximum > 0 && shown.minimum == shown.maximum) {
            type = gridSpacing > 0 && gridSpacing == shown.minimum ? 5 : 3, value = shown.minimum;
        } else if (shown.minimum > 0) {
            type = 2, value = shown.minimum;
        } else if (shown.maximum > 0) {
            type = 3, value = shown.maximum;
        } else {
            // A style with nothing set normally reads as Automatic. Multiple or Spacing stays
            // chosen, though, while the field still holds a number above zero, so the pop-up does
            // not jump away from that choice.
            const int current = m_lineHeightPopUp->currentData().toInt();
            const std::optional<double> typed = figurepopover::finiteNumberOfField(m_lineHeightField);
            if ((current == 1 || current == 4) && m_lineHeightPopUp->currentIndex() >= 0 && typed && *typed > 0)
                type = current;
        }
    }

    // Mixed values leave these controls enabled, so that one choice can bring differing texts into
    // line.
    m_lineHeightPopUp->setEnabled(lineHeight.seen);
    m_paragraphSpacingBeforeField->setEnabled(before.seen);
    m_paragraphSpacingBeforeStepper->setEnabled(before.seen);
    m_paragraphSpacingAfterField->setEnabled(after.seen);
    m_paragraphSpacingAfterStepper->setEnabled(after.seen);
    m_minHeightSegment->setEnabled(minHeight.seen && sizingAllowed);
    m_freeFormSizingControl->setEnabled(freeForm.seen && sizingAllowed);

    // Set before the number is written further down, so that a multiple appears as 1.2 and not
    // with a point suffix.
    m_lineHeightField->setFormatter(type == 1 ? lineHeightMultipleFormatter() : lineHeightPointsFormatter());
    {
        const QSignalBlocker quiet(m_lineHeightPopUp);
        // Index -1 shows no choice for mixed line heights; takeLineHeightFrom refuses to write in
        // that state.
        m_lineHeightPopUp->setCurrentIndex(lineHeight.mixed ? -1 : m_lineHeightPopUp->findData(type));
        // A single entry can be disabled only through the item model, not through the combo box
        // itself.
        if (auto* items = qobject_cast<QStandardItemModel*>(m_lineHeightPopUp->model())) {
            const int gridIndex = m_lineHeightPopUp->findData(5);
            if (QStandardItem* gridItem = gridIndex >= 0 ? items->item(gridIndex) : nullptr) {
                const tavlocore::TXGridConstrainer* grid = gridOfFigure(lineHeightReferenceFigure());
                const bool enabled =
                    !m_textObjects.empty() && grid && grid->isActive() && grid->minorSize() > 0;
                gridItem->setEnabled(enabled);
                if (!enabled && m_lineHeightPopUp->currentIndex() == gridIndex) {
                    m_lineHeightPopUp->setCurrentIndex(m_lineHeightPopUp->findData(0));
                    type = 0;
                }
            }
        }
    }
    // Automatic has no number, and the Grid number comes from the drawing, so neither can be
    // edited here.
    const bool valueEditable = lineHeight.seen && !lineHeight.mixed && type >= 1 && type <= 4;
    m_lineHeightField->setEnabled(valueEditable);
    m_lineHeightStepper->setEnabled(valueEditable);
    {
        const QSignalBlocker quiet(m_lineHeightStepper);
        const double increment = type == 1 ? kMultipleIncrement : 1.0;
        m_lineHeightStepper->setSingleStep(increment);
        if (lineHeight.mixed || type == 0) {
            figurepopover::setFieldNumber(m_lineHeightField, std::nullopt);
            // Zero lies below the usual minimum of 0.1, and the spin box would clamp it to 0.1 if
            // the minimum were not lowered first.
            m_lineHeightStepper->setMinimum(-increment);
            m_lineHeightStepper->setValue(0);
        } else {
            const double shown = type == 5 ? gridSpacing : value;
            m_lineHeightStepper->setMinimum(kLineHeightMinimum);
            m_lineHeightStepper->setValue(shown);
            figurepopover::setFieldNumber(m_lineHeightField, shown);
        }
    }
    showSpacing(m_paragraphSpacingBeforeField, m_paragraphSpacingBeforeStepper, before);
    showSpacing(m_paragraphSpacingAfterField, m_paragraphSpacingAfterStepper, after);
    {
        const QSignalBlocker quietMin(m_minHeightSegment);
        const QSignalBlocker quietFree(m_freeFormSizingControl);
        m_minHeightSegment->setSelectedForSegment(minHeight.seen && minHeight.value, 0);
        // Mixed free form sizing shows as on, while mixed minimum height shows the state of the
        // first figure.
        m_freeFormSizingControl->setSelectedForSegment(freeForm.seen && (freeForm.mixed || freeForm.value), 0);
    }
    m_placeholderTextField->setEnabled(!m_textObjects.empty());
    // Text that is being typed must not be replaced by a refresh. Differing placeholders show as
    // an empty field.
    if (!m_placeholderTextField->hasFocus())
        m_placeholderTextField->setStringValue(placeholder.mixed ? QString() : placeholder.value);
}

// Switches the type while keeping the visible line height close to what it was. The height is
// measured on the first text, and the resulting values go to all texts.
void FigureShapePopoverController::takeLineHeightTypeFrom(QObject*)
{
    if (m_textObjects.empty())
        return;
    const int type = m_lineHeightPopUp->currentData().toInt();
    TXAssetFigure* reference = lineHeightReferenceFigure();
    const tavlocore::TXGridConstrainer* grid = gridOfFigure(reference);
    // Also guarantees that the grid pointer is not null in the Grid case of the switch below.
    if (type == 5 && (!grid || !grid->isActive()))
        return;

    const ParagraphReading reading = readParagraphOf(m_textObjects.front());
    const TXParagraphStyle style = paragraphStyleOf(reading.attributes);
    // The natural height of one line, against which multiples and spacing are converted. The
    // fallback keeps it above zero, as it is a divisor below.
    double d = QFontMetricsF(reading.font).lineSpacing();
    if (d <= 0)
        d = reading.font.pointSizeF() > 0 ? reading.font.pointSizeF() : tavlocore::kTXDefaultFontSize;
    const LineHeight current = lineHeightOf(style);
    // The present height in points, whatever type expresses it. With a natural height of 15, a
    // multiple of 1.2 gives 18 and so does a spacing of 3. A minimum below 15 has no visible
    // effect, so 15 is used.
    double h = d;
    if (current.multiple > 0)
        h = current.multiple * d;
    else if (current.spacing > 0)
        h = current.spacing + d;
    else if (current.maximum > 0 && (current.minimum <= 0 || current.minimum == current.maximum))
        h = current.maximum;
    else if (current.minimum > 0)
        h = std::max(current.minimum, d);

    // The other values stay 0 and are written too, so nothing of the former type remains. From a
    // height of 18 over a natural 15 come Multiple 1.2, At Least or Exactly 18, or Spacing 3.
    LineHeight written;
    switch (type) {
    case 1:
        written.multiple = h / d;
        break;
    case 2:
        written.minimum = roundedPoints(h);
        break;
    case 3:
        written.minimum = written.maximum = roundedPoints(h);
        break;
    case 4:
        // A line height below the natural one can't be expressed as spacing: 12 against 15 would
        // be -3 and becomes 0.
        written.spacing = std::max(0.0, roundedPoints(h - d));
        break;
    case 5:
        if (grid->minorSize() == 0)
            return;
        // Not rounded, because refreshTextParagraph recognises Grid by exact equality with the
        // grid size.
        written.minimum = written.maximum = grid->minorSize();
        break;
    default:
        break;
    }
    // The loop runs over a copy, so it stays valid even if an edit leads to m_textObjects being
    // rebuilt.
    const std::vector<FigureTextObject> kept = m_textObjects;
    canvas::asOneStep(undoManager(), "Set Line Height", [&] {
        for (const FigureTextObject& object : kept) {
            if (type == 0) {
                // The text view goes before the figure, the same precedence that readParagraphOf
                // uses for reading.
                if (object.textView)
                    object.textView->resetTextLineHeight();
                else
                    object.figure->resetTextLineHeight();
            } else if (object.textView) {
                object.textView->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(
                    written.minimum, written.maximum, written.multiple, written.spacing);
            } else {
                object.figure->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(
                    written.minimum, written.maximum, written.multiple, written.spacing);
            }
        }
    });
    // The new type may need another formatter, step and number, which are all set there.
    refreshTextParagraph();
}

// Writes a new number for the type the pop-up shows, without changing that type. The two actions
// further down that put a number into the field also end here.
void FigureShapePopoverController::takeLineHeightFrom(QObject* sender)
{
    if (m_textObjects.empty())
        return;
    std::optional<double> value;
    if (sender == m_lineHeightField)
        value = figurepopover::finiteNumberOfField(m_lineHeightField);
    else if (sender == m_lineHeightStepper)
        value = m_lineHeightStepper->value();
    // Stops on input that is not a finite number, and on mixed line heights, where no type says
    // which value to write.
    if (!value || m_lineHeightPopUp->currentIndex() < 0)
        return;
    const int type = m_lineHeightPopUp->currentData().toInt();
    const double v = *value;
    // Here -1 marks the values this type does not supply, unlike the zeros in
    // takeLineHeightTypeFrom, which are written to clear them. Exactly sets minimum and maximum
    // together.
    LineHeight written{-1, -1, -1, -1};
    if (type == 1)
        written.multiple = v;
    else if (type == 2)
        written.minimum = v;
    else if (type == 3)
        written.minimum = written.maximum = v;
    else if (type == 4)
        written.spacing = v;
    const bool changes = type >= 1 && type <= 4;
    const std::vector<FigureTextObject> kept = m_textObjects;
    canvas::asOneStep(undoManager(), "Set Line Height", [&] {
        for (const FigureTextObject& object : kept) {
            if (!changes)
                break;
            if (object.textView)
                object.textView->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(
                    written.minimum, written.maximum, written.multiple, written.spacing);
            else
                object.figure->setTextMinLineHeightMaxLineHeightLineHeightMultipleLineSpacing(
                    written.minimum, written.maximum, written.multiple, written.spacing);
        }
    });
    // A typed number is already in the field; after a click it has to be copied there. Points show
    // whole, while a multiple keeps its fraction, since 1.3 would otherwise show as 1.
    if (sender == m_lineHeightStepper)
        figurepopover::setFieldNumber(m_lineHeightField, type == 1 ? v : std::round(v));
}

// Common to Before and After. The stepper either holds the spacing itself or, if showSpacing gave
// it a negative minimum, a change to add to each text.
void FigureShapePopoverController::takeParagraphSpacingFrom(QObject* sender, bool before)
{
    controls::HVTextField* field = before ? m_paragraphSpacingBeforeField : m_paragraphSpacingAfterField;
    QSpinBox* stepper = before ? m_paragraphSpacingBeforeStepper : m_paragraphSpacingAfterStepper;
    if (m_textObjects.empty())
        return;
    std::optional<double> value;
    if (sender == field)
        value = figurepopover::finiteNumberOfField(field);
    else if (sender == stepper)
        value = stepper->value();
    if (!value)
        return;
    const double v = roundedPoints(*value);
    // Decided before the edits begin, because a refresh during them could give the stepper another
    // minimum. A typed number is absolute even for mixed texts.
    const bool relative = sender == stepper && stepper->minimum() < 0;
    const std::vector<FigureTextObject> kept = m_textObjects;
    canvas::asOneStep(undoManager(), before ? "Set Paragraph Spacing Before" : "Set Paragraph Spacing After", [&] {
        for (const FigureTextObject& object : kept) {
            double next = v;
            // Each text starts from its own spacing: 6 and 10 become 7 and 11 after a click
            // upwards, so their difference is kept.
            if (relative) {
                const TXParagraphStyle style = paragraphStyleOf(readParagraphOf(object).attributes);
                next = (before ? style.paragraphSpacingBefore : style.paragraphSpacingAfter) + stepper->value();
            }
            // Spacing stops at zero, so 0 and 4 become 0 and 3 after a click downwards. It also
            // keeps a real spacing from being confused with the -1 that marks the other side.
            next = std::max(0.0, next);
            const double spacingBefore = before ? next : -1;
            const double spacingAfter = before ? -1 : next;
            if (object.textView)
                object.textView->setTextParagraphSpacingBeforeAfter(spacingBefore, spacingAfter);
            else
                object.figure->setTextParagraphSpacingBeforeAfter(spacingBefore, spacingAfter);
        }
    });
    // Back to the middle, so that the next click again gives one step. Left at -1, the stepper
    // would sit on its minimum and could not go down further.
    if (relative)
        figurepopover::setStepperValue(stepper, 0);
    else if (sender == stepper)
        figurepopover::setFieldNumber(field, stepper->value());
}

void FigureShapePopoverController::takeParagraphSpacingBeforeFrom(QObject* sender)
{
    takeParagraphSpacingFrom(sender, true);
}

void FigureShapePopoverController::takeParagraphSpacingAfterFrom(QObject* sender)
{
    takeParagraphSpacingFrom(sender, false);
}

// Puts the grid size into the field and lets takeLineHeightFrom read it back. The pop-up is not
// switched to Grid, so the type it shows decides which value is written.
void FigureShapePopoverController::takeLineHeightViaGridFrom(QObject*)
{
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty())
        return;
    const auto drawing = figures.front()->drawing();
    const tavlocore::TXGridConstrainer* grid = drawing ? drawing->gridConstrainer() : nullptr;
    if (!grid || grid->minorSize() == 0)
        return;
    figurepopover::setFieldNumber(m_lineHeightField, grid->minorSize());
    takeLineHeightFrom(m_lineHeightField);
}

// Takes the same path with zero in the field. Nothing is written while the pop-up shows Automatic,
// Grid or no choice.
void FigureShapePopoverController::takeLineHeightToAutoFrom(QObject*)
{
    if (filteredObjects().isEmpty())
        return;
    figurepopover::setFieldNumber(m_lineHeightField, 0.0);
    takeLineHeightFrom(m_lineHeightField);
}

// Common to both toggles: the state of the segment is applied to every figure in the list,
// whatever each had before.
void FigureShapePopoverController::takeSizingToggleFrom(QObject* sender, bool minHeight)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments || m_textObjects.empty())
        return;
    const bool on = segments->isSelectedForSegment(0);
    const std::vector<FigureTextObject> kept = m_textObjects;
    canvas::asOneStep(undoManager(), minHeight ? "Set Min Height" : "Set Free Form Sizing", [&] {
        for (const FigureTextObject& object : kept) {
            if (!object.figure)
                continue;
            // Switching on makes the present height the minimum, so a figure 80 high gets 80;
            // switching off writes 0.
            if (minHeight)
                object.figure->setMinHeight(on ? object.figure->bounds().height() : 0);
            else
                object.figure->setFreeFormSizing(on);
        }
    });
    InspectorModuleController* module = inspectorModuleController();
    // Asked once after all figures have changed, not once for each.
    if (canvas::IdeaSpaceView* canvasView = module ? module->activeIdeaSpaceView() : nullptr)
        canvasView->refreshSelection();
}

void FigureShapePopoverController::takeMinHeightEnabledFrom(QObject* sender)
{
    takeSizingToggleFrom(sender, true);
}

void FigureShapePopoverController::takeFreeFormSizingEnabledFrom(QObject* sender)
{
    takeSizingToggleFrom(sender, false);
}

// Goes by the figures of the filtered objects, not by m_textObjects, and passes over those that
// are not asset figures.
void FigureShapePopoverController::takePlaceholderTextFrom(QObject*)
{
    const tavlocore::TXFigureList figures = figurepopover::figuresOf(filteredObjects());
    if (figures.empty())
        return;
    const QString text = m_placeholderTextField->stringValue();
    canvas::asOneStep(undoManager(), "Set Placeholder Text", [&] {
        for (const auto& figure : figures)
            if (auto* asset = dynamic_cast<TXAssetFigure*>(figure.get()))
                asset->setPlaceholderText(text);
    });
}

} // namespace inspector
