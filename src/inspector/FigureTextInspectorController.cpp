/*
 * Backs a strip of text controls that show and change the formatting of the texts in the current
 * selection. refresh() gathers those texts into m_texts, reads each one from its live text view or
 * else from its figure, folds the readings into one value per control and writes them to the
 * widgets. A user action runs one of the take… methods, which reads the control, passes a change
 * to changeEachText() to apply to each text as one undo step, and ends in another refresh(). Text
 * view notifications also lead to refresh(), which drops and re-adds the observers as it goes.
 * Signals have to stay blocked while refresh() sets the font size stepper, or showing a size would
 * write it back to the texts.
 */
#include "inspector/FigureTextInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "controls/colour/HVColorWell.h"
#include "controls/SegmentedControl.h"
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/FontManager.h"
#include "controls/text/HVTextView.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace inspector {

using tavlocore::TXAssetFigure;
using tavlocore::TXBaseFigure;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

namespace {

// Both numbers go to the trait queries of text views and figures alike. rangeHasTrait() tests for
// bold alone and takes any other number as italic, so a third trait would need its own branch
// there.
constexpr int kItalicTrait = 1;
constexpr int kBoldTrait = 2;
// Starting size for a relative step when a text's own size truncates to 0: two steps up from there
// give 14.
constexpr double kRelativeBaseFontSize = 12.0;
const QString kMarkdownImagePath = QStringLiteral(":/inspector/InspectorTextMarkdownTemplate.svg");

// A value taken from the first text and compared with each later one.
template <class T>
struct Combined {
    // Adding 12, 12 and 14 leaves value at 12 with mixed set, so valueOr(0) yields 0. Adding 12
    // twice yields 12.
    T value{};
    bool any = false;
    bool mixed = false;

    // Once mixed is set it stays set and later values are ignored; value keeps the first one
    // added.
    void add(const T& next)
    {
        if (!any) {
            value = next;
            any = true;
        } else if (!mixed && !(next == value)) {
            mixed = true;
        }
    }
    // With nothing added this returns a default T, not mixedValue, so callers to whom "no texts"
    // matters have to test any as well.
    T valueOr(const T& mixedValue) const { return mixed ? mixedValue : value; }
};

// What one text says about each control.
struct TextReading {
    QColor foreground;
    QColor background;
    QString family;
    double fontSize = 0;
    // The two can… flags decide whether the matching trait is counted at all; a text that cannot
    // be bold has no say in the bold button.
    bool canBold = false;
    bool bold = false;
    bool canItalic = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool superscript = false;
    bool subscript = false;
    int alignment = kFigureTextNaturalAlignment;
};

// Looked up in the palette at each call, so a changed application palette takes effect at the next
// refresh.
QColor systemTextColor()
{
    return QApplication::palette().color(QPalette::Text);
}

// Fills in just what is read the same way for text views and figures. Family, size and the bold
// and italic fields are left for refresh(), because their fallbacks differ between the two.
void readCharacterAttributes(const TXTextAttributes& attributes, TextReading& reading)
{
    reading.foreground =
        attributes.has(TXTextAttributeKey::ForegroundColor) ? attributes.foregroundColor() : systemTextColor();
    reading.background =
        attributes.has(TXTextAttributeKey::BackgroundColor) ? attributes.backgroundColor() : QColor(Qt::transparent);
    reading.underline = attributes.underline() != 0;
    reading.strikethrough = attributes.strikethrough() != 0;
    const double offset = attributes.baselineOffset();
    // A baseline offset outranks the superscript attribute, which counts only when the offset is
    // exactly 0. An offset of -3 with a superscript of 1 therefore reads as subscript, and the two
    // flags can never both be true.
    reading.superscript = offset > 0 || (offset == 0 && attributes.superscript() >= 1);
    reading.subscript = offset < 0 || (offset == 0 && attributes.superscript() < 0);
    // Without a paragraph style the text reads as left aligned, replacing the natural alignment
    // the reading started with.
    reading.alignment = attributes.has(TXTextAttributeKey::ParagraphStyle) ? attributes.paragraphStyle().alignment
                                                                           : int(tavlocore::kTXTextAlignmentLeft);
}

// Every run of the range has the trait.
bool rangeHasTrait(const controls::HVTextView& textView, tavlocore::TXTextRange range, int trait)
{
    // An empty range has to be caught before all_of, which is true for no elements and would
    // report the trait as present.
    const tavlocore::TXAttributedString text = textView.attributedSubstringFromRange(range);
    const auto runs = text.runs();
    if (runs.isEmpty())
        return false;
    return std::all_of(runs.begin(), runs.end(), [trait](const tavlocore::TXAttributedString::Run& run) {
        return trait == kBoldTrait ? run.attributes.isBold() : run.attributes.isItalic();
    });
}

// Only the arrows; the combo box beside it shows the number.
class FontSizeStepper : public QSpinBox {
public:
    // Hiding the inner line edit leaves the arrows, and Qt::TabFocus means that clicking them does
    // not take the keyboard focus from the text being edited.
    explicit FontSizeStepper(QWidget* parent)
        : QSpinBox(parent)
    {
        lineEdit()->hide();
        setFixedSize(19, 22);
        setFocusPolicy(Qt::TabFocus);
    }
};

// The caller chooses x and width; the fixed top of 2 and height of 22 fit the strip's height of
// 27. The parent owns the result.
QComboBox* makePopUp(QWidget* parent, const char* name, int x, int width)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QLatin1String(name));
    popUp->setGeometry(x, 2, width, 22);
    // A click leaves the keys with the text being edited.
    popUp->setFocusPolicy(Qt::TabFocus);
    return popUp;
}

// Width follows from the count at 26 per segment: six segments starting at 340 end at 496, clear
// of the next control at 510. A change to either number can make neighbours overlap.
controls::SegmentedControl* makeSegments(QWidget* parent, const char* name, int x, int count)
{
    auto* control = new controls::SegmentedControl(parent);
    control->setObjectName(QLatin1String(name));
    control->setTrackingMode(controls::SegmentedControl::TrackingMode::SelectAny);
    control->setSegmentCount(count);
    control->setGeometry(x, 2, 26 * count, 22);
    if (count == 1)
        control->setProperty("inspectorControlKind", QStringLiteral("oneSegment"));
    return control;
}

} // namespace

FigureTextInspectorController::FigureTextInspectorController()
    : InspectorModuleController(QStringLiteral("FigureTextInspectorController"))
{
}

FigureTextInspectorController::~FigureTextInspectorController()
{
    // The observer callbacks capture this, so they have to be gone before the object is.
    stopObservingTextView();
}

QString FigureTextInspectorController::title() const
{
    return platform::localizedString("Text");
}

// Creates the widgets that the rest of the class reaches through member pointers. They are
// children of the returned view and are destroyed with it, so the members are borrowed pointers.
QWidget* FigureTextInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureTextInspector"));
    view->resize(900, 27);

    m_fontFamilyPopUp = makePopUp(view, "fontFamilyPopUp", 0, 150);
    m_fontFamilyPopUp->setToolTip(platform::localizedString("Font"));
    // Each connection hands over the control itself, and the take… method reads the new state from
    // it. QComboBox::activated comes from user choices, not from setCurrentIndex().
    connect(m_fontFamilyPopUp, &QComboBox::activated, this, [this] { takeFontFamilyFrom(m_fontFamilyPopUp); });

    m_fontSizeComboBox = new QComboBox(view);
    m_fontSizeComboBox->setObjectName(QStringLiteral("fontSizeComboBox"));
    m_fontSizeComboBox->setEditable(true);
    // A typed size is applied without being added to the list of sizes.
    m_fontSizeComboBox->setInsertPolicy(QComboBox::NoInsert);
    m_fontSizeComboBox->setGeometry(160, 2, 58, 22);
    m_fontSizeComboBox->setToolTip(platform::localizedString("Font Size"));
    connect(m_fontSizeComboBox, &QComboBox::activated, this, [this] { takeFontSizeFrom(m_fontSizeComboBox); });
    // Under NoInsert, Return on a size that is not in the list raises no activated signal, so the
    // line edit has to be listened to as well.
    connect(m_fontSizeComboBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { takeFontSizeFrom(m_fontSizeComboBox); });

    m_fontSizeStepper = new FontSizeStepper(view);
    m_fontSizeStepper->setObjectName(QStringLiteral("fontSizeStepper"));
    // A minimum of 1 also means absolute mode. refresh() lowers it below zero when the sizes
    // differ, and isFontSizeStepperRelative() reads the mode from that.
    m_fontSizeStepper->setRange(1, 9999);
    m_fontSizeStepper->setSingleStep(1);
    m_fontSizeStepper->move(228, 2);
    // Unlike activated, valueChanged also fires when code calls setValue() or when a new minimum
    // clamps the value. Code that does either after this connection has to block the stepper's
    // signals first.
    connect(m_fontSizeStepper, &QSpinBox::valueChanged, this, [this] { takeFontSizeFrom(m_fontSizeStepper); });

    m_textColorWell = new controls::HVColorWell(view);
    m_textColorWell->setObjectName(QStringLiteral("textColorWell"));
    m_textColorWell->setToolTip(platform::localizedString("Text Color"));
    m_textColorWell->move(260, 2);
    connect(m_textColorWell, &controls::HVColorWell::colorChanged, this, [this] { takeTextColorFrom(m_textColorWell); });

    m_backgroundColorWell = new controls::HVColorWell(view);
    m_backgroundColorWell->setObjectName(QStringLiteral("backgroundColorWell"));
    m_backgroundColorWell->setToolTip(platform::localizedString("Text Background Color"));
    m_backgroundColorWell->move(300, 2);
    connect(m_backgroundColorWell, &controls::HVColorWell::colorChanged, this,
            [this] { takeBackgroundColorFrom(m_backgroundColorWell); });

    m_textAttributesControl = makeSegments(view, "textAttributesControl", 340, 6);
    // An entry's position is its segment number. refresh() addresses the same segments through the
    // kFigureText…Segment constants, so this order and those constants have to change together.
    const struct {
        const char* label;
        const char* toolTip;
    } segments[] = {{"B", "Bold"},          {"I", "Italic"},      {"U", "Underline"},
                    {"S", "Strikethrough"}, {"x\u00b2", "Superscript"}, {"x\u2082", "Subscript"}};
    for (int segment = 0; segment < 6; ++segment) {
        m_textAttributesControl->setLabelForSegment(QString::fromUtf8(segments[segment].label), segment);
        m_textAttributesControl->setToolTipForSegment(platform::localizedString(segments[segment].toolTip), segment);
    }
    m_textAttributesControl->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_textAttributesControl, &controls::SegmentedControl::activated, this,
            [this] { takeTextAttributeFrom(m_textAttributesControl); });

    m_markdownControl = makeSegments(view, "markdownControl", 510, 1);
    m_markdownControl->setImageForSegment(QIcon(kMarkdownImagePath), 0);
    connect(m_markdownControl, &controls::SegmentedControl::activated, this,
            [this] { takeMarkdownFrom(m_markdownControl); });

    m_detectInlineMetaControl = makeSegments(view, "detectInlineMetaControl", 540, 1);
    m_detectInlineMetaControl->setLabelForSegment(QStringLiteral("#@"), 0);
    m_detectInlineMetaControl->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_detectInlineMetaControl, &controls::SegmentedControl::activated, this,
            [this] { takeDetectInlineMetaFrom(m_detectInlineMetaControl); });

    // Item order is tied to the two switch statements that convert between items and text
    // alignments; moving or adding an item means changing both.
    m_horizontalAlignmentPopUp = makePopUp(view, "horizontalAlignmentPopUp", 580, 96);
    m_horizontalAlignmentPopUp->setToolTip(platform::localizedString("Horizontal Alignment"));
    for (const char* item : {"Left", "Center", "Right", "Justified"})
        m_horizontalAlignmentPopUp->addItem(platform::localizedString(item));
    connect(m_horizontalAlignmentPopUp, &QComboBox::activated, this,
            [this] { takeHorizontalAlignmentFrom(m_horizontalAlignmentPopUp); });

    m_verticalAlignmentPopUp = makePopUp(view, "verticalAlignmentPopUp", 690, 86);
    m_verticalAlignmentPopUp->setToolTip(platform::localizedString("Vertical Alignment"));
    // Item index = the figure's vertical alignment.
    for (const char* item : {"Top", "Middle", "Bottom"})
        m_verticalAlignmentPopUp->addItem(platform::localizedString(item));
    connect(m_verticalAlignmentPopUp, &QComboBox::activated, this,
            [this] { takeVerticalAlignmentFrom(m_verticalAlignmentPopUp); });

    m_backgroundColorWell->setDefaultShiftColor(QColor(QStringLiteral("#fdfa87")));
    m_backgroundColorWell->setQuietChangeColor(true);
    m_backgroundColorWell->setLetterAEnabled(true);
    // Has to come after both combo boxes exist, since it fills them.
    buildFontMenu();
    return view;
}

// Can run again on a view already built: the size list is cleared before it is filled from the
// user's defaults.
void FigureTextInspectorController::buildFontMenu()
{
    fillFontFamilyPopUp(m_fontFamilyPopUp);

    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    m_fontSizeComboBox->clear();
    const QString sizes =
        defaults.stringForKeyWithDefault(QLatin1String(kFontSizesDefault), QLatin1String(kFontSizesStandardValue));
    // Spaces around the commas do not matter: "9, 12 ,18" gives the items 9, 12 and 18.
    for (const QString& size : sizes.trimmed().split(QLatin1Char(',')))
        m_fontSizeComboBox->addItem(size.trimmed());
    // Adding the first item to an empty combo box makes it current. Resetting to -1 keeps the box
    // from showing a size that no text has.
    m_fontSizeComboBox->setCurrentIndex(-1);
}

void FigureTextInspectorController::addFontsInCollectionHeading(const QStringList& families, const QString& heading)
{
    addFontsInCollectionHeadingToPopUp(m_fontFamilyPopUp, families, heading);
}

// Does not touch the stored text view beyond clearing the pointer, so that view need not be alive.
// Calling it with nothing observed is part of the normal path, as refresh() begins with it each
// time.
void FigureTextInspectorController::stopObservingTextView()
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, QLatin1String(controls::kTextViewDidChangeSelectionNotification), nullptr);
    center.removeObserver(this, QLatin1String(controls::kTextViewDidChangeTypingAttributesNotification), nullptr);
    m_observedTextView = nullptr;
}

// The stored pointer serves two more purposes: refresh() compares against it to avoid observing
// the same view twice, and takeFontSizeFrom() gives that view the focus. Both callbacks end in
// refresh(), which removes and re-adds these observers while the notification is still being
// delivered.
void FigureTextInspectorController::observeTextView(controls::HVTextView* textView)
{
    m_observedTextView = textView;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, QLatin1String(controls::kTextViewDidChangeSelectionNotification), textView,
                       [this](const platform::Notification&) { refreshDueToSelectionChange(); });
    center.addObserver(this, QLatin1String(controls::kTextViewDidChangeTypingAttributesNotification), textView,
                       [this](const platform::Notification&) { refreshDueToTypingAttributesChange(); });
}

// Builds m_texts and the filtered objects side by side, one entry per text in the same order.
// Without an inspector controller the selection counts as empty.
void FigureTextInspectorController::rebuildInspectedTexts()
{
    m_texts.clear();
    const QVariantList selected = inspectorController() ? inspectorController()->selectedObjects() : QVariantList();
    QVariantList filtered;
    for (const FigureTextObject& object : figureTextObjectsOfSelection(selected, activeIdeaSpaceView())) {
        InspectedText text;
        text.figure = object.figure;
        text.textView = object.textView;
        text.scale = object.scale;
        m_texts.push_back(text);
        // Figures are stored as pointers to the base type, because a QVariant gives a value back
        // only under the exact type put in. A text without a figure is represented by the first
        // selected object.
        filtered << (object.figure ? QVariant::fromValue(std::static_pointer_cast<TXBaseFigure>(object.figure))
                                   : selected.front());
    }
    setFilteredObjects(filtered);
}

// Runs in three stages: find the texts, read them into the Combined values, then show those
// values. It is safe to call at any time after a change, as it keeps nothing from the previous
// round.
void FigureTextInspectorController::refresh()
{
    // The result is dropped; the call is there so that the control pointers used below are set.
    view();
    // Old observers go before the texts are looked up again, so a view that has left the selection
    // no longer triggers a refresh, even when the method returns early below.
    stopObservingTextView();
    rebuildInspectedTexts();
    if (m_texts.empty()) {
        view()->setHidden(true);
        return;
    }
    view()->setHidden(false);

    // One accumulator per control. A control shows the common value if all texts agree and its
    // fallback if they do not.
    Combined<QColor> foreground;
    Combined<QColor> background;
    Combined<QString> family;
    Combined<double> fontSize;
    Combined<bool> bold;
    Combined<bool> italic;
    Combined<bool> underline;
    Combined<bool> strikethrough;
    Combined<bool> superscript;
    Combined<bool> subscript;
    Combined<int> alignment;
    Combined<bool> markdown;
    Combined<bool> inlineMeta;
    Combined<int> verticalAlignment;
    // Markdown counts as explicitly chosen from the start when the automatic preference is off;
    // otherwise one figure with its own setting is enough to make it so.
    bool markdownExplicit =
        !platform::UserDefaults::standardUserDefaults().boolForKey(tavlocore::kTXPreferencesAutomaticMarkdown);

    // Taken by reference because the attributes read here are written back into m_texts, where a
    // later relative size step finds its starting size.
    for (InspectedText& text : m_texts) {
        TextReading reading;
        if (controls::HVTextView* textView = text.textView) {
            // Texts in a row that share a view register it once, which avoids doubled callbacks.
            if (m_observedTextView != textView)
                observeTextView(textView);
            const tavlocore::TXTextRange selection = textView->selectedRange();
            // A bare caret, or a selection that starts at or past the end of the text, has no
            // character to read; the typing attributes are used instead.
            const bool ranged = selection.length > 0 && selection.location < textView->textLength();
            TXTextAttributes attributes;
            if (ranged) {
                // The first selected character decides colour, family, size and the like: with a
                // 12 point letter followed by an 18 point one, 12 is shown. Bold and italic are
                // judged over the whole range further down.
                attributes = textView->attributedSubstringFromRange({selection.location, 1}).attributesAtIndex(0);
                // Characters may carry no paragraph style of their own, so it is taken from their
                // block. Without this step the alignment would read as left whatever the block
                // says.
                if (!attributes.has(TXTextAttributeKey::ParagraphStyle))
                    if (const auto style = controls::paragraphStyleForBlock(
                            textView->document()->findBlock(selection.location)))
                        attributes.setParagraphStyle(*style);
            } else {
                attributes = textView->typingAttributes();
            }
            readCharacterAttributes(attributes, reading);
            const QFont font = textView->font();
            reading.family = attributes.has(TXTextAttributeKey::FontFamily) ? attributes.fontFamily() : font.family();
            // Attributes missing from the text fall back to the view's own font, where a figure
            // falls back to the model's default family and size.
            const double shownSize =
                attributes.has(TXTextAttributeKey::FontSize) ? attributes.fontSize() : font.pointSizeF();
            // The view holds sizes multiplied by its scale, while the controls show model sizes:
            // 24 in a view at scale 2 reads as 12. The test avoids dividing by zero;
            // takeFontSizeFrom() multiplies when writing.
            reading.fontSize = text.scale > 0 ? shownSize / text.scale : shownSize;
            reading.canBold = textView->canApplyTrait(kBoldTrait);
            reading.canItalic = textView->canApplyTrait(kItalicTrait);
            // A selection is bold only if all its runs are, so a partly bold one shows the button
            // off. With a caret the view answers for itself.
            reading.bold = ranged ? rangeHasTrait(*textView, selection, kBoldTrait) : textView->doesHaveTrait(kBoldTrait);
            reading.italic =
                ranged ? rangeHasTrait(*textView, selection, kItalicTrait) : textView->doesHaveTrait(kItalicTrait);
            text.attributes = attributes;
        } else {
            // With no text view the figure is used without a null test: an entry of m_texts needs
            // at least one of the two.
            const TXAssetFigure& figure = *text.figure;
            const TXTextAttributes attributes = figure.activeTextAttributes();
            readCharacterAttributes(attributes, reading);
            reading.family = attributes.has(TXTextAttributeKey::FontFamily) ? attributes.fontFamily()
                                                                            : tavlocore::kTXDefaultFontFamily;
            reading.fontSize = attributes.has(TXTextAttributeKey::FontSize) ? attributes.fontSize()
                                                                            : tavlocore::kTXDefaultFontSize;
            reading.canBold = figure.canTextHaveTrait(kBoldTrait);
            reading.canItalic = figure.canTextHaveTrait(kItalicTrait);
            reading.bold = figure.doesTextHaveTrait(kBoldTrait);
            reading.italic = figure.doesTextHaveTrait(kItalicTrait);
            text.attributes = attributes;
        }
        // Replaces the scaled size copied from a text view, and fills in the default where the
        // attribute was missing, so that relative steps start from the model size.
        text.attributes.setFontSize(reading.fontSize);
        foreground.add(reading.foreground);
        background.add(reading.background);
        family.add(reading.family);
        fontSize.add(reading.fontSize);
        // A bold text next to one that cannot be bold still shows the button on. If no text can be
        // bold, bold.any stays false and the segment is disabled.
        if (reading.canBold)
            bold.add(reading.bold);
        if (reading.canItalic)
            italic.add(reading.italic);
        underline.add(reading.underline);
        strikethrough.add(reading.strikethrough);
        superscript.add(reading.superscript);
        subscript.add(reading.subscript);
        alignment.add(reading.alignment);
        // These settings belong to the figure, so they are read from it even while its text is
        // open in a view.
        if (text.figure) {
            markdown.add(text.figure->renderMarkdown());
            inlineMeta.add(text.figure->detectInlineMeta());
            verticalAlignment.add(text.figure->textVerticalAlignment());
            if (text.figure->isRenderMarkdownSet())
                markdownExplicit = true;
        }
    }

    // False when no text has a figure; the three controls for figure settings are then disabled,
    // as they would have nothing to act on.
    const bool anyFigure = markdown.any;
    m_textColorWell->setEnabled(true);
    m_backgroundColorWell->setEnabled(true);
    m_fontFamilyPopUp->setEnabled(true);
    m_fontSizeComboBox->setEnabled(true);
    m_fontSizeStepper->setEnabled(true);
    m_horizontalAlignmentPopUp->setEnabled(true);
    m_textAttributesControl->setEnabledForSegment(bold.any, kFigureTextBoldSegment);
    m_textAttributesControl->setEnabledForSegment(italic.any, kFigureTextItalicSegment);
    for (int segment = kFigureTextUnderlineSegment; segment <= kFigureTextSubscriptSegment; ++segment)
        m_textAttributesControl->setEnabledForSegment(true, segment);
    m_markdownControl->setEnabled(anyFigure);
    m_detectInlineMetaControl->setEnabled(anyFigure);
    m_verticalAlignmentPopUp->setEnabled(anyFigure);

    // Differing text colours show as the system text colour and differing backgrounds as white,
    // whereas a single text without a background reads as transparent.
    m_textColorWell->setColor(foreground.valueOr(systemTextColor()));
    m_backgroundColorWell->setColor(background.valueOr(QColor(Qt::white)));

    {
        const QSignalBlocker quiet(m_fontFamilyPopUp);
        // Differing families give an empty name, which selects no item and clears the placeholder
        // too, leaving the pop-up blank.
        const QString shownFamily = family.valueOr(QString());
        const int item = shownFamily.isEmpty() ? -1 : m_fontFamilyPopUp->findText(shownFamily, Qt::MatchExactly);
        m_fontFamilyPopUp->setCurrentIndex(item);
        // A family the desktop lacks still names itself.
        m_fontFamilyPopUp->setPlaceholderText(item < 0 ? shownFamily : QString());
    }

    {
        // Both setMinimum() and setValue() can change the stepper's value. Unblocked, that would
        // call takeFontSizeFrom() and resize the texts in the middle of a refresh.
        const QSignalBlocker quietCombo(m_fontSizeComboBox);
        const QSignalBlocker quietStepper(m_fontSizeStepper);
        const double size = fontSize.valueOr(0.0);
        // Zero stands for differing sizes. A real size loses its fraction for display, so 13.5
        // shows as 13 while the text keeps its 13.5.
        if (size != 0) {
            const int whole = int(size);
            setFontSizeComboBoxToSize(whole);
            // Raising the minimum back to 1 is what ends relative mode.
            m_fontSizeStepper->setMinimum(1);
            m_fontSizeStepper->setValue(whole);
        } else {
            setFontSizeComboBoxToSize(0);
            // Below zero the stepper moves every size by its steps.
            m_fontSizeStepper->setMinimum(-m_fontSizeStepper->singleStep());
            // From 0, one click up gives 1 and one click down gives -1, which takeFontSizeFrom()
            // reads as an offset and not as a size.
            m_fontSizeStepper->setValue(0);
        }
    }

    // Differing values show as off for all six segments. The any tests matter for bold and italic
    // alone, since the other attributes are read from every text.
    m_textAttributesControl->setSelectedForSegment(bold.any && bold.valueOr(false), kFigureTextBoldSegment);
    m_textAttributesControl->setSelectedForSegment(italic.any && italic.valueOr(false), kFigureTextItalicSegment);
    m_textAttributesControl->setSelectedForSegment(underline.valueOr(false), kFigureTextUnderlineSegment);
    m_textAttributesControl->setSelectedForSegment(strikethrough.valueOr(false), kFigureTextStrikethroughSegment);
    m_textAttributesControl->setSelectedForSegment(superscript.valueOr(false), kFigureTextSuperscriptSegment);
    m_textAttributesControl->setSelectedForSegment(subscript.valueOr(false), kFigureTextSubscriptSegment);

    const bool renders = markdown.any && markdown.valueOr(false);
    m_markdownControl->setSelectedForSegment(renders, 0);
    // The tooltip tests rendering first, so a text that renders says "enabled" even when that was
    // detected automatically. The highlight tint of the icon is what marks the automatic state.
    m_markdownControl->setToolTipForSegment(renders ? platform::localizedString("Markdown enabled")
                                                : markdownExplicit ? platform::localizedString("Markdown disabled")
                                                                   : platform::localizedString("Markdown autodetected"),
                                            0);
    const QIcon markdownImage(kMarkdownImagePath);
    m_markdownControl->setImageForSegment(
        markdownExplicit ? markdownImage
                         : hvcore::tintedImageWithColor(markdownImage, QApplication::palette().color(QPalette::Highlight)),
        0);
    m_markdownControl->setProperty("markdownImageTinted", !markdownExplicit);

    const bool detects = inlineMeta.any && inlineMeta.valueOr(false);
    m_detectInlineMetaControl->setSelectedForSegment(detects, 0);
    m_detectInlineMetaControl->setToolTipForSegment(detects ? platform::localizedString("Inline meta autodetected")
                                                            : platform::localizedString("Inline meta disabled"),
                                                    0);

    {
        const QSignalBlocker quiet(m_horizontalAlignmentPopUp);
        // Differing alignments are shown as the natural one, which the conversion turns into a
        // real item, so the pop-up is not left blank.
        const int shown = alignment.valueOr(kFigureTextNaturalAlignment);
        m_horizontalAlignmentPopUp->setCurrentIndex(horizontalAlignmentItemForTextAlignment(shown));
    }
    {
        const QSignalBlocker quiet(m_verticalAlignmentPopUp);
        // Both differing values and the absence of figures fall back to item 0, Top.
        m_verticalAlignmentPopUp->setCurrentIndex(verticalAlignment.any ? verticalAlignment.valueOr(0) : 0);
    }
}

// Shows a size without applying it; 0 empties the box. Callers block the combo box's signals
// around it.
void FigureTextInspectorController::setFontSizeComboBoxToSize(int size)
{
    if (size == 0) {
        m_fontSizeComboBox->setCurrentIndex(-1);
        m_fontSizeComboBox->setEditText(QString());
        return;
    }
    const QString title = QString::number(size);
    // The order matters: changing the index of an editable combo box rewrites its text. For 13,
    // when it is not in the list, the index becomes -1 and the text is cleared, and setEditText()
    // then puts 13 back.
    m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(title, Qt::MatchExactly));
    m_fontSizeComboBox->setEditText(title);
}

// The mode has no field of its own: refresh() sets the minimum to the negative step when sizes
// differ and to 1 when they agree. Any other code that changes the minimum changes the mode.
bool FigureTextInspectorController::isFontSizeStepperRelative() const
{
    return m_fontSizeStepper && m_fontSizeStepper->minimum() < 0;
}

// A moved selection also updates the canvas's marked preview; a change of typing attributes does
// not, which is the one difference between the two callbacks.
void FigureTextInspectorController::refreshDueToSelectionChange()
{
    refresh();
    if (canvas::IdeaSpaceView* canvasView = activeIdeaSpaceView())
        canvasView->refreshMarkedPreview();
}

void FigureTextInspectorController::refreshDueToTypingAttributesChange()
{
    refresh();
}

int FigureTextInspectorController::textAlignmentForHorizontalAlignmentItem(int item)
{
    switch (item) {
    case 0: return tavlocore::kTXTextAlignmentLeft;
    case 1: return tavlocore::kTXTextAlignmentCenter;
    case 2: return tavlocore::kTXTextAlignmentRight;
    case 3: return tavlocore::kTXTextAlignmentJustified;
    // An unknown item number passes through unchanged, including the -1 of a pop-up with no
    // current item.
    default: return item;
    }
}

int FigureTextInspectorController::horizontalAlignmentItemForTextAlignment(int alignment)
{
    // Natural alignment has no item, so it is first resolved to the side it stands for. The way
    // back through the pop-up therefore yields a concrete alignment, never the natural one.
    if (alignment == kFigureTextNaturalAlignment)
        alignment = controls::HVTextView::actualNaturalTextAlignment();
    switch (alignment) {
    case tavlocore::kTXTextAlignmentCenter: return 1;
    case tavlocore::kTXTextAlignmentRight: return 2;
    case tavlocore::kTXTextAlignmentJustified: return 3;
    // Left and any alignment without an item of its own show as Left.
    default: return 0;
    }
}

// Common path for the edits: one undo step under actionName around all texts, then a refresh that
// shows what the texts really hold now. With no texts it returns before a step is opened. A change
// should work on the text it is given and not on m_texts.
void FigureTextInspectorController::changeEachText(const char* actionName,
                                                   const std::function<void(const InspectedText&)>& change)
{
    if (m_texts.empty())
        return;
    // The texts are copied: a change may refresh the module and rebuild them.
    const std::vector<InspectedText> texts = m_texts;
    canvas::asOneStep(undoManager(), actionName, [&] {
        for (const InspectedText& text : texts)
            change(text);
    });
    refresh();
}

void FigureTextInspectorController::takeTextColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well || m_texts.empty())
        return;
    // Copied before the first text changes, since a change can trigger a refresh that sets the
    // well to another colour.
    const QColor color = well->color();
    // The model keeps no colour derived from the fill, so an explicit colour is all it takes.
    changeEachText("Set Text Color", [&](const InspectedText& text) {
        // While a text is open in a view the edit goes to that view and not to the figure; the
        // figure is written directly only when there is no view.
        if (text.textView)
            text.textView->setTextForegroundColor(color);
        else
            text.figure->setTextForegroundColor(color);
    });
}

void FigureTextInspectorController::takeBackgroundColorFrom(QObject* sender)
{
    const auto* well = qobject_cast<controls::HVColorWell*>(sender);
    if (!well || m_texts.empty())
        return;
    const QColor color = well->color();
    changeEachText("Set Background Color", [&](const InspectedText& text) {
        if (text.textView)
            text.textView->setTextBackgroundColor(color);
        else
            text.figure->setTextBackgroundColor(color);
    });
}

void FigureTextInspectorController::takeFontFamilyFrom(QObject* sender)
{
    const auto* popUp = qobject_cast<QComboBox*>(sender);
    // An index of -1 is how refresh() leaves the pop-up for differing or unlisted families, so
    // there is no choice to apply.
    if (!popUp || m_texts.empty() || popUp->currentIndex() < 0)
        return;
    const QString family = popUp->currentText();
    // Noted once per choice, however many texts receive the family.
    controls::FontManager::noteRecentlyUsedFontFamily(family);
    changeEachText("Set Font", [&](const InspectedText& text) {
        if (text.textView)
            text.textView->setTextFontFamily(family);
        else
            text.figure->setTextFontFamily(family);
    });
}

// Serves two controls and two modes. The combo box, and the stepper while sizes agree, set one
// size on all texts; the stepper while sizes differ adds an offset to each text's own size.
void FigureTextInspectorController::takeFontSizeFrom(QObject* sender)
{
    if (m_texts.empty() || (sender != m_fontSizeComboBox && sender != m_fontSizeStepper))
        return;
    // Typing in the combo box ends; the keys go back to the text or the canvas.
    if (m_observedTextView)
        m_observedTextView->setFocus(Qt::OtherFocusReason);
    else if (canvas::IdeaSpaceView* canvasView = activeIdeaSpaceView())
        canvasView->setFocus(Qt::OtherFocusReason);

    const bool fromStepper = sender == m_fontSizeStepper;
    // Read before any change, because the refresh at the end of changeEachText() may switch the
    // stepper's mode.
    const bool relative = fromStepper && isFontSizeStepperRelative();
    // Takes a model size and scales it for a view: 12 at scale 2 is written as 24, which refresh()
    // divides back to 12.
    const auto setSize = [](const InspectedText& text, double size) {
        if (text.textView)
            text.textView->setTextFontSize(size * text.scale);
        else
            text.figure->setTextFontSize(size);
    };
    if (relative) {
        // Copied for the same reason: the refresh puts the stepper back to 0 while sizes still
        // differ.
        const int steps = m_fontSizeStepper->value();
        if (steps == 0)
            return;
        changeEachText("Set Font Size", [&](const InspectedText& text) {
            // Each text moves from its own size, so their differences stay.
            int base = int(text.attributes.fontSize());
            // The base is a whole number, so 13.5 plus one step gives 14. A size below 1 truncates
            // to 0 and starts from 12 instead, giving 13.
            if (base == 0)
                base = int(kRelativeBaseFontSize);
            const int size = base + steps;
            // A text whose size would fall to 0 or below keeps its size, while the others still
            // move.
            if (size > 0)
                setSize(text, size);
        });
        // The refresh left the stepper relative again while sizes differ.
        const QSignalBlocker quiet(m_fontSizeStepper);
        // A step can make the sizes equal: 12.4 and 12.8 both truncate to 12 and become 13. The
        // refresh has then returned to absolute mode with 13 in the stepper, and that value has to
        // stay.
        if (isFontSizeStepperRelative())
            m_fontSizeStepper->setValue(0);
        return;
    }
    // Text that is not a number converts to 0 and is dropped by the next test; a typed 14.7 is
    // applied as 14.
    const int size = fromStepper ? m_fontSizeStepper->value() : int(m_fontSizeComboBox->currentText().toDouble());
    if (size <= 0)
        return;
    changeEachText("Set Font Size", [&](const InspectedText& text) { setSize(text, size); });
    if (fromStepper) {
        const QSignalBlocker quiet(m_fontSizeComboBox);
        // The stepper is read again because the refresh may have reset it; the 0 it holds while
        // sizes differ empties the combo box.
        setFontSizeComboBoxToSize(m_fontSizeStepper->value());
    }
}

void FigureTextInspectorController::takeTextAttributeFrom(QObject* sender)
{
    const auto* control = qobject_cast<controls::SegmentedControl*>(sender);
    if (!control || m_texts.empty())
        return;
    const int segment = control->clickedSegment();
    // The control has already switched the segment by the time this runs, so this is the state
    // wanted for all texts, whatever each had before.
    const bool on = control->isSelectedForSegment(segment);
    const char* name = textAttributeActionName(segment);
    // A segment without an action name changes no text, but still goes through changeEachText() so
    // that the closing refresh puts the segments back to what the texts hold.
    if (!name) {
        changeEachText("", [](const InspectedText&) {});
        return;
    }
    changeEachText(name, [&](const InspectedText& text) {
        // Receives both the figure and the view, and either may be null.
        setTextAttributeOfSegment(text.figure.get(), text.textView, segment, on);
    });
}

void FigureTextInspectorController::takeMarkdownFrom(QObject* sender)
{
    const auto* control = qobject_cast<controls::SegmentedControl*>(sender);
    if (!control || m_texts.empty())
        return;
    const bool on = control->isSelectedForSegment(0);
    // Texts without a figure are passed over, as the setting is stored on the figure even while a
    // view is editing its text.
    changeEachText("Set Markdown", [&](const InspectedText& text) {
        if (text.figure)
            text.figure->setRenderMarkdown(on);
    });
}

void FigureTextInspectorController::takeDetectInlineMetaFrom(QObject* sender)
{
    const auto* control = qobject_cast<controls::SegmentedControl*>(sender);
    if (!control || m_texts.empty())
        return;
    const bool on = control->isSelectedForSegment(0);
    changeEachText("Set Detect Inline Meta", [&](const InspectedText& text) {
        if (text.figure)
            text.figure->setDetectInlineMeta(on);
    });
}

void FigureTextInspectorController::takeHorizontalAlignmentFrom(QObject* sender)
{
    const auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || m_texts.empty())
        return;
    // Item numbers and alignment values are separate numberings, so the index is converted here;
    // the vertical pop-up's index is used as it is.
    const int alignment = textAlignmentForHorizontalAlignmentItem(popUp->currentIndex());
    changeEachText("Set Horizontal Alignment", [&](const InspectedText& text) {
        if (text.textView)
            text.textView->setTextHorizontalAlignment(alignment);
        else
            text.figure->setTextHorizontalAlignment(alignment);
    });
}

void FigureTextInspectorController::takeVerticalAlignmentFrom(QObject* sender)
{
    const auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || m_texts.empty())
        return;
    const int alignment = popUp->currentIndex();
    // Unlike horizontal alignment, this never goes to the text view, and a text without a figure
    // is left alone.
    changeEachText("Set Vertical Alignment", [&](const InspectedText& text) {
        // The figure's box, also while its text is edited.
        if (text.figure)
            text.figure->setTextVerticalAlignment(alignment);
    });
}

// Ties the class name to a factory, so the module can be created by name. The string matches the
// one the constructor passes to its base class, and the factory returns a new object that the
// caller has to own.
void registerFigureTextInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("FigureTextInspectorController"),
                                 [] { return new FigureTextInspectorController; });
}

} // namespace inspector
