/*
 * Shows the print options for idea spaces, with a text summary and a live preview. A control's
 * action reads its sender and calls a setter; the setter stores the value, in the user defaults
 * or, for margins, in the project document, and then refreshes the summary and preview. The
 * controls hold no state of their own: the refresh methods reread the stores, so a value must be
 * stored before they run. Margins are also copied into the running print operation, which the
 * preview draws from. Without an operation or a project the panel still works, but the steps that
 * need them are skipped.
 */
#include "output/PrintAccessoryController.h"

#include "project/ProjectDocument.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "hvcore/TextHelpers.h"

#include "platform/Localization.h"
#include "platform/PrintOperation.h"
#include "platform/UserDefaults.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace output {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerCentimetre = 72.0 / 2.54;

// Tells setMarginSide which side to change. The values are only compared, never used as indexes.
enum MarginSide { kTop, kBottom, kLeft, kRight };

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

QString unitText(double factor)
{
    // An exact comparison is enough because marginFactor returns one of the two constants
    // unchanged; a computed value slightly off 72 would be labelled as centimetres.
    return factor == kPointsPerInch ? QStringLiteral("in") : QStringLiteral("cm");
}

// Steps are in the unit shown: 0.25 inches are 18 points, 0.1 centimetres about 2.83 points.
double stepperIncrement(double factor)
{
    return factor == kPointsPerInch ? 0.25 : 0.1;
}

} // namespace

// A pair of arrow buttons around a number in the unit shown. It knows nothing of margins:
// refreshMargins gives it value and increment, and the controller listens to stepped().
MarginStepper::MarginStepper(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    // The value changes before the signal goes out, because the receiver reads it back through
    // doubleValue().
    connect(m_up, &QToolButton::clicked, this, [this] {
        m_value += m_increment;
        emit stepped();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        // Stops at zero: from 0.1 with a step of 0.25 the value becomes 0, not -0.15. The up
        // button has no upper limit.
        m_value = std::max(0.0, m_value - m_increment);
        emit stepped();
    });
}

PrintAccessoryController::PrintAccessoryController(project::ProjectDocument* document, QWidget* parent)
    : QWidget(parent)
    , m_projectDocument(document)
{
    setWindowTitle(platform::localizedString("Idea Spaces"));
    // The controls have to exist before awakeFromNib, which uses them without null checks.
    buildView();
    awakeFromNib();
}

PrintAccessoryController::~PrintAccessoryController() = default;

PrintAccessoryController* PrintAccessoryController::defaultViewControllerWithDocument(project::ProjectDocument* document)
{
    // Created without a parent, so the caller has to delete it or put it into a widget that will.
    return new PrintAccessoryController(document);
}

platform::PrintInfo* PrintAccessoryController::representedObject() const
{
    // The operation is looked up at each call and the result points into it, so don't keep the
    // pointer beyond the operation. Null when none is running.
    platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    return operation ? &operation->printInfo() : nullptr;
}

void PrintAccessoryController::buildView()
{
    auto* layout = new QHBoxLayout(this);
    auto* options = new QVBoxLayout;
    layout->addLayout(options);

    // Makes a checkbox, appends it to the options column and connects it to its action; the order
    // of calls is the order on screen. It listens to clicked, which setChecked does not emit, so
    // the refresh methods can set the boxes without starting the actions again.
    const auto checkbox = [this, options](const char* title, void (PrintAccessoryController::*action)(QObject*)) {
        auto* box = new QCheckBox(platform::localizedString(title), this);
        connect(box, &QCheckBox::clicked, this, [this, box, action] { (this->*action)(box); });
        options->addWidget(box);
        return box;
    };
    enablePrintFitToPageCheckbox = checkbox("Scale idea space to fit page", &PrintAccessoryController::takeEnableFitToPrintFrom);
    enablePrintAutoRotateCheckbox = checkbox("Auto rotate", &PrintAccessoryController::takeEnableAutoRotateFrom);
    // The title's %@ stays in the label until awakeFromNib fills in the threshold.
    enablePrintAutoExpandCheckbox =
        checkbox("Auto expand onto more pages below %@ percent", &PrintAccessoryController::takeEnableAutoExpand);
    enablePrintBackgroundCheckbox = checkbox("Print background", &PrintAccessoryController::takeEnablePrintBackgroundFrom);
    enablePrintGridCheckbox = checkbox("Print grid", &PrintAccessoryController::takeEnablePrintGridFrom);
    enablePrintHeaderFooterCheckbox =
        checkbox("Print header and footer", &PrintAccessoryController::takeEnablePrintHeaderFooterFrom);

    auto* formats = new QFormLayout;
    options->addLayout(formats);
    const auto field = [this](void (PrintAccessoryController::*action)(QObject*)) {
        auto* edit = new QLineEdit(this);
        // editingFinished comes on Return or when the field loses focus, not at each key, so a
        // half-typed margin is not stored. setText does not emit it, so refreshing a field does
        // not call its action.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] { (this->*action)(edit); });
        return edit;
    };
    printHeaderFormatField = field(&PrintAccessoryController::takePrintHeaderFormatFrom);
    printFooterFormatField = field(&PrintAccessoryController::takePrintFooterFormatFrom);
    formats->addRow(platform::localizedString("Header:"), printHeaderFormatField);
    formats->addRow(platform::localizedString("Footer:"), printFooterFormatField);

    auto* margins = new QGridLayout;
    options->addLayout(margins);
    // Builds one label, field and stepper row and hands the two controls back through the outlet
    // pointers. Field and stepper share one action, which tells them apart by the sender's type in
    // controlDoubleValue.
    const auto marginRow = [&](int row, const char* title, void (PrintAccessoryController::*action)(QObject*),
                               QLineEdit** fieldOutlet, MarginStepper** stepperOutlet) {
        margins->addWidget(new QLabel(platform::localizedString(title), this), row, 0);
        QLineEdit* edit = field(action);
        auto* stepper = new MarginStepper(this);
        connect(stepper, &MarginStepper::stepped, this, [this, stepper, action] { (this->*action)(stepper); });
        margins->addWidget(edit, row, 1);
        margins->addWidget(stepper, row, 2);
        *fieldOutlet = edit;
        *stepperOutlet = stepper;
    };
    marginRow(0, "Top margin:", &PrintAccessoryController::takeMarginTopFrom, &marginTopField, &marginTopStepper);
    marginRow(1, "Bottom margin:", &PrintAccessoryController::takeMarginBottomFrom, &marginBottomField,
              &marginBottomStepper);
    marginRow(2, "Left margin:", &PrintAccessoryController::takeMarginLeftFrom, &marginLeftField, &marginLeftStepper);
    marginRow(3, "Right margin:", &PrintAccessoryController::takeMarginRightFrom, &marginRightField,
              &marginRightStepper);
    useSmallestMarginsCheckbox = checkbox("Use smallest margins", &PrintAccessoryController::takeUseSmallestMarginsFrom);

    // The print panel has no summary of its own.
    summaryLabel = new QLabel(this);
    summaryLabel->setWordWrap(true);
    // The summary repeats the header and footer formats as the user typed them; plain text keeps
    // Qt from reading markup in them.
    summaryLabel->setTextFormat(Qt::PlainText);
    options->addWidget(summaryLabel);
    options->addStretch();
}

void PrintAccessoryController::awakeFromNib()
{
    // Also sets the rotate and expand boxes, which depend on the fit choice.
    refreshFit();
    enablePrintBackgroundCheckbox->setChecked(printBackground());
    enablePrintGridCheckbox->setChecked(printGrid());
    enablePrintHeaderFooterCheckbox->setChecked(printHeaderFooter());
    printHeaderFormatField->setText(printHeaderFormat());
    printFooterFormatField->setText(printFooterFormat());
    const qint64 threshold = defaults().integerForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoExpandThreshold);
    // Uses up the placeholder in the label, so this works once per panel: a second run would find
    // no %@ and leave the first threshold standing.
    enablePrintAutoExpandCheckbox->setText(
        platform::fillFormatPlaceholders(enablePrintAutoExpandCheckbox->text(), {QString::number(threshold)}));
    refreshMargins();
    refreshSummary();
}

void PrintAccessoryController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor is given no view to preview, so the preview is attempted whenever the panel
    // is shown.
    preparePreview();
}

void PrintAccessoryController::preparePreview()
{
    platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    QPrinter* printer = operation ? operation->printer() : nullptr;
    // An existing preview is kept, so showing the panel again doesn't add a second one. If the
    // printer or view is absent, a later show can try again.
    if (previewWidget || !printer || !m_previewedView)
        return;
    // The print panel has no preview of its own.
    previewWidget = new QPrintPreviewWidget(printer, this);
    previewWidget->setMinimumSize(240, 300);
    layout()->addWidget(previewWidget);
    connect(previewWidget, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        // Paint requests also arrive long after this method has returned, so operation and view
        // are looked up afresh instead of being captured.
        platform::PrintOperation* running = platform::PrintOperation::currentOperation();
        if (!running || !m_previewedView)
            return;
        // The last argument is points per device dot: 0.24 at 300 dots per inch, 0.06 at 1200.
        platform::PrintOperation::drawPagesOfViewOntoDevice(*m_previewedView, running->printInfo(), *target,
                                                            72.0 / target->resolution());
    });
    // Follows the connect, since the first paint request would otherwise reach no handler.
    previewWidget->updatePreview();
}

// Each setter that stores a value ends here, after storing it, because the summary is built from
// the stores. There is no preview widget until the panel has been shown with a printer and a view.
void PrintAccessoryController::valueAffectingPreviewChanged()
{
    refreshSummary();
    if (previewWidget)
        previewWidget->updatePreview();
}

// Keyed values.

bool PrintAccessoryController::fitToPage() const
{
    return defaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintFitToPage);
}

void PrintAccessoryController::setFitToPage(bool on)
{
    // Stored first, because refreshFit reads the value back to set the boxes.
    defaults().setBoolForKey(on, tavlocore::kTXPreferencesIdeaspacePrintFitToPage);
    refreshFit();
    valueAffectingPreviewChanged();
}

bool PrintAccessoryController::autoRotate() const
{
    return defaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoRotate);
}

void PrintAccessoryController::setAutoRotate(bool on)
{
    defaults().setBoolForKey(on, tavlocore::kTXPreferencesIdeaspacePrintAutoRotate);
    valueAffectingPreviewChanged();
}

bool PrintAccessoryController::autoExpand() const
{
    return defaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintAutoExpand);
}

void PrintAccessoryController::setAutoExpand(bool on)
{
    defaults().setBoolForKey(on, tavlocore::kTXPreferencesIdeaspacePrintAutoExpand);
    valueAffectingPreviewChanged();
}

bool PrintAccessoryController::printBackground() const
{
    return defaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintBackground);
}

void PrintAccessoryController::setPrintBackground(bool on)
{
    defaults().setBoolForKey(on, tavlocore::kTXPreferencesIdeaspacePrintBackground);
    valueAffectingPreviewChanged();
}

bool PrintAccessoryController::printGrid() const
{
    return defaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintGrid);
}

void PrintAccessoryController::setPrintGrid(bool on)
{
    defaults().setBoolForKey(on, tavlocore::kTXPreferencesIdeaspacePrintGrid);
    valueAffectingPreviewChanged();
}

bool PrintAccessoryController::printHeaderFooter() const
{
    return defaults().boolForKey(tavlocore::kTXPreferencesIdeaspacePrintHeaderFooter);
}

void PrintAccessoryController::setPrintHeaderFooter(bool on)
{
    // The choice itself lives only in the defaults; the print info entry is set to false for on
    // and off alike.
    defaults().setBoolForKey(on, tavlocore::kTXPreferencesIdeaspacePrintHeaderFooter);
    // The print system never adds a header and footer of its own.
    if (platform::PrintInfo* info = representedObject())
        info->dictionary.insert(platform::kPrintHeaderAndFooter, false);
    valueAffectingPreviewChanged();
}

QString PrintAccessoryController::printHeaderFormat() const
{
    return defaults().stringForKey(tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat);
}

void PrintAccessoryController::setPrintHeaderFormat(const QString& format)
{
    defaults().setObjectForKey(format, tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat);
    valueAffectingPreviewChanged();
}

QString PrintAccessoryController::printFooterFormat() const
{
    return defaults().stringForKey(tavlocore::kTXPreferencesIdeaspacePrintFooterFormat);
}

void PrintAccessoryController::setPrintFooterFormat(const QString& format)
{
    defaults().setObjectForKey(format, tavlocore::kTXPreferencesIdeaspacePrintFooterFormat);
    valueAffectingPreviewChanged();
}

double PrintAccessoryController::marginTop() const
{
    // Each margin getter asks the project for one side and passes null for the others. The result
    // is in points, and 0 without a project.
    double top = 0;
    if (m_projectDocument)
        m_projectDocument->marginTopLeftBottomRight(&top, nullptr, nullptr, nullptr);
    return top;
}

double PrintAccessoryController::marginBottom() const
{
    double bottom = 0;
    if (m_projectDocument)
        m_projectDocument->marginTopLeftBottomRight(nullptr, nullptr, &bottom, nullptr);
    return bottom;
}

double PrintAccessoryController::marginLeft() const
{
    double left = 0;
    if (m_projectDocument)
        m_projectDocument->marginTopLeftBottomRight(nullptr, &left, nullptr, nullptr);
    return left;
}

double PrintAccessoryController::marginRight() const
{
    double right = 0;
    if (m_projectDocument)
        m_projectDocument->marginTopLeftBottomRight(nullptr, nullptr, nullptr, &right);
    return right;
}

void PrintAccessoryController::setMarginSide(int side, double points)
{
    if (!m_projectDocument)
        return;
    // Only the chosen side carries its points and the other three are passed -1. The argument
    // order is top, left, bottom, right, so 36 points on the left go out as -1, 36, -1, -1.
    m_projectDocument->setMarginTopLeftBottomRight(side == kTop ? points : -1.0, side == kLeft ? points : -1.0,
                                                   side == kBottom ? points : -1.0, side == kRight ? points : -1.0);
    // The order matters: the project has the new margin by now, this copies it into the print
    // info, and the preview at the end draws from that print info. Updating the preview first
    // would show the former margins.
    updateCurrentPrintSessionMarginsFromProject();
    refreshMargins();
    valueAffectingPreviewChanged();
}

void PrintAccessoryController::setMarginTop(double points)
{
    setMarginSide(kTop, points);
}

void PrintAccessoryController::setMarginBottom(double points)
{
    setMarginSide(kBottom, points);
}

void PrintAccessoryController::setMarginLeft(double points)
{
    setMarginSide(kLeft, points);
}

void PrintAccessoryController::setMarginRight(double points)
{
    setMarginSide(kRight, points);
}

bool PrintAccessoryController::marginSmallest() const
{
    // Without a project this is false, which leaves the margin fields enabled.
    return m_projectDocument && m_projectDocument->useSmallestMargins();
}

void PrintAccessoryController::setMarginSmallest(bool on)
{
    if (!m_projectDocument)
        return;
    m_projectDocument->setUseSmallestMargins(on);
    // The same sequence as in setMarginSide; refreshMargins also locks or unlocks the fields to
    // match the new choice.
    updateCurrentPrintSessionMarginsFromProject();
    refreshMargins();
    valueAffectingPreviewChanged();
}

// Actions.

namespace {

bool checkboxState(QObject* sender)
{
    // A null sender, or one that isn't a checkbox, counts as off.
    const auto* box = qobject_cast<QCheckBox*>(sender);
    return box && box->isChecked();
}

QString fieldText(QObject* sender)
{
    const auto* edit = qobject_cast<QLineEdit*>(sender);
    return edit ? edit->text() : QString();
}

} // namespace

// Reads the number at the start of a text and ignores what follows, so the "0.5 in" that
// refreshMargins writes reads back as 0.5. Signs, ".5" and exponents are accepted, and the decimal
// sign is a point in any locale. Text without a leading number gives 0.
double PrintAccessoryController::leadingNumberOfText(const QString& text)
{
    // Static, so the pattern is compiled once and not for each edit.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(1).toDouble();
    return std::isfinite(value) ? value : 0;
}

namespace {

// A field's number or a stepper's value.
double controlDoubleValue(QObject* sender)
{
    // A sender that is neither a stepper nor a line edit falls through to an empty text and so
    // gives 0.
    if (const auto* stepper = qobject_cast<MarginStepper*>(sender))
        return stepper->doubleValue();
    return PrintAccessoryController::leadingNumberOfText(fieldText(sender));
}

} // namespace

void PrintAccessoryController::takeEnableFitToPrintFrom(QObject* sender)
{
    setFitToPage(checkboxState(sender));
    refreshFit();
}

void PrintAccessoryController::takeEnableAutoRotateFrom(QObject* sender)
{
    setAutoRotate(checkboxState(sender));
}

void PrintAccessoryController::takeEnableAutoExpand(QObject* sender)
{
    setAutoExpand(checkboxState(sender));
}

void PrintAccessoryController::takeEnablePrintBackgroundFrom(QObject* sender)
{
    setPrintBackground(checkboxState(sender));
}

void PrintAccessoryController::takeEnablePrintGridFrom(QObject* sender)
{
    setPrintGrid(checkboxState(sender));
}

void PrintAccessoryController::takeEnablePrintHeaderFooterFrom(QObject* sender)
{
    setPrintHeaderFooter(checkboxState(sender));
}

void PrintAccessoryController::takePrintHeaderFormatFrom(QObject* sender)
{
    setPrintHeaderFormat(fieldText(sender));
}

void PrintAccessoryController::takePrintFooterFormatFrom(QObject* sender)
{
    setPrintFooterFormat(fieldText(sender));
}

void PrintAccessoryController::takeMarginTopFrom(QObject* sender)
{
    // Converts from the unit shown to points: 0.5 inches give 36, 2 centimetres about 56.7.
    // marginFactor must be the one the field was last filled with, or the number is read in the
    // wrong unit.
    setMarginTop(controlDoubleValue(sender) * marginFactor());
}

void PrintAccessoryController::takeMarginBottomFrom(QObject* sender)
{
    setMarginBottom(controlDoubleValue(sender) * marginFactor());
}

void PrintAccessoryController::takeMarginLeftFrom(QObject* sender)
{
    setMarginLeft(controlDoubleValue(sender) * marginFactor());
}

void PrintAccessoryController::takeMarginRightFrom(QObject* sender)
{
    setMarginRight(controlDoubleValue(sender) * marginFactor());
}

void PrintAccessoryController::takeUseSmallestMarginsFrom(QObject* sender)
{
    setMarginSmallest(checkboxState(sender));
}

// Refreshing.

void PrintAccessoryController::refreshFit()
{
    // Fitting applies only at 100 percent.
    const platform::PrintInfo* info = representedObject();
    // With no running operation, or no scaling entry in its dictionary, the value is invalid and
    // the fit box stays enabled.
    const QVariant scaling = info ? info->dictionary.value(platform::kPrintScalingFactor) : QVariant();
    enablePrintFitToPageCheckbox->setEnabled(!scaling.isValid() || scaling.toDouble() == 1.0);
    enablePrintFitToPageCheckbox->setChecked(fitToPage());
    enablePrintAutoRotateCheckbox->setChecked(autoRotate());
    enablePrintAutoExpandCheckbox->setChecked(autoExpand());
    // Read after setChecked above, so it is the stored choice. Rotating and expanding can be
    // changed only while fitting is on; turning fitting off greys them out but leaves their stored
    // values and check marks alone.
    const bool fitting = enablePrintFitToPageCheckbox->isChecked();
    enablePrintAutoRotateCheckbox->setEnabled(fitting);
    enablePrintAutoExpandCheckbox->setEnabled(fitting);
}

void PrintAccessoryController::refreshMargins()
{
    const double factor = marginFactor();
    const QString unit = unitText(factor);
    const double increment = stepperIncrement(factor);
    // Rows and points are matched by index, so both arrays must keep the order top, bottom, left,
    // right.
    const std::array<std::pair<QLineEdit*, MarginStepper*>, 4> rows{
        {{marginTopField, marginTopStepper},
         {marginBottomField, marginBottomStepper},
         {marginLeftField, marginLeftStepper},
         {marginRightField, marginRightStepper}}};
    const std::array<double, 4> points{marginTop(), marginBottom(), marginLeft(), marginRight()};
    const bool smallest = marginSmallest();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // 36 points show as "0.5 in" with a factor of 72, or as "1.27 cm" with 72 / 2.54.
        const double shown = points[i] / factor;
        rows[i].first->setText(QStringLiteral("%1 %2").arg(QString::number(shown, 'g', 6), unit));
        rows[i].second->setIncrement(increment);
        // Passing through float leaves about seven significant digits, one more than the field's
        // six, so small division remainders don't build up visibly while stepping.
        rows[i].second->setDoubleValue(double(float(shown)));
        // While the smallest margins are in use the values can be seen but not edited.
        rows[i].first->setEnabled(!smallest);
        rows[i].second->setEnabled(rows[i].first->isEnabled());
    }
    useSmallestMarginsCheckbox->setChecked(smallest);
}

void PrintAccessoryController::updateCurrentPrintSessionMarginsFromProject()
{
    platform::PrintInfo* info = representedObject();
    // Without an operation there is nothing to update, and without a project no margins to copy;
    // the print info then keeps its own.
    if (!info || !m_projectDocument)
        return;
    // The project writes straight into the print info's fields, in the order top, left, bottom,
    // right.
    m_projectDocument->marginTopLeftBottomRight(&info->topMargin, &info->leftMargin, &info->bottomMargin,
                                                &info->rightMargin);
}

double PrintAccessoryController::marginFactor()
{
    // Only the US system gives inches; a British locale, which Qt reports as ImperialUKSystem,
    // gets centimetres. The locale is read at each call, so a changed default takes effect with
    // the next refresh.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? kPointsPerInch : kPointsPerCentimetre;
}

// Pairs an untranslated value name with a localized description. The list has seven to nine
// entries: five switches have a text for both states, the two formats always add a line, and
// autoExpand and marginSmallest appear only when on.
QList<QPair<QString, QString>> PrintAccessoryController::localizedSummaryItems() const
{
    QList<QPair<QString, QString>> items;
    // A null whenOff means that the switch adds no entry while it is off.
    const auto line = [&items](const char* name, bool on, const char* whenOn, const char* whenOff) {
        if (on)
            items.append({QString::fromLatin1(name), platform::localizedString(whenOn)});
        else if (whenOff)
            items.append({QString::fromLatin1(name), platform::localizedString(whenOff)});
    };
    line("fitToPage", fitToPage(), "Scale idea space to fit paper size", "Default pagination");
    line("autoRotate", autoRotate(), "Auto rotate the page to minimize scaling", "Default rotation");
    line("autoExpand", autoExpand(), "Auto expand large idea spaces to minimize scaling", nullptr);
    line("printBackground", printBackground(), "Print idea space background", "No background printed");
    line("printGrid", printGrid(), "Print idea space grid", "No grid printed");
    line("printHeaderFooter", printHeaderFooter(), "Print header and footer", "No header or footer");
    const QString header = printHeaderFormat();
    if (hvcore::containsText(header))
        items.append({QStringLiteral("printHeaderFormat"), platform::localizedFormat("Print header format %@", {header})});
    else
        items.append({QStringLiteral("printHeaderFormat"), platform::localizedString("No header format")});
    const QString footer = printFooterFormat();
    if (hvcore::containsText(footer))
        items.append({QStringLiteral("printFooterFormat"), platform::localizedFormat("Print footer format %@", {footer})});
    else
        items.append({QStringLiteral("printFooterFormat"), platform::localizedString("No footer format")});
    line("marginSmallest", marginSmallest(), "Use smallest margin for printer", nullptr);
    return items;
}

QStringList PrintAccessoryController::keyPathsForValuesAffectingPreview()
{
    // The names match those in localizedSummaryItems, plus the four margins, which affect the
    // preview but have no summary line. Extend this list when a new setter calls
    // valueAffectingPreviewChanged.
    return {QStringLiteral("fitToPage"),       QStringLiteral("autoRotate"),        QStringLiteral("autoExpand"),
            QStringLiteral("printBackground"), QStringLiteral("printGrid"),         QStringLiteral("printHeaderFooter"),
            QStringLiteral("printHeaderFormat"), QStringLiteral("printFooterFormat"), QStringLiteral("marginTop"),
            QStringLiteral("marginBottom"),    QStringLiteral("marginLeft"),        QStringLiteral("marginRight"),
            QStringLiteral("marginSmallest")};
}

void PrintAccessoryController::refreshSummary()
{
    QStringList lines;
    // The label shows only the descriptions, one to a line; the names are dropped here.
    for (const auto& [name, description] : localizedSummaryItems())
        lines.append(description);
    summaryLabel->setText(lines.join(QLatin1Char('\n')));
}

} // namespace output
