/*
 * Builds and runs the options panel for PDF export: page layout, header and footer, margins and
 * document metadata. Controls write each change straight to its store, the user defaults for most
 * options and the project document for margins, so there is no separate step to apply them. In the
 * other direction, prepareForDisplay and refreshMargins copy the stored values into the controls,
 * by ways that do not set off the write actions again. Margins are stored in points and shown in
 * inches or centimetres, with conversion in both directions through marginFactor.
 */
#include "output/PDFAccessoryController.h"

#include "output/PDFEnrichment.h"
#include "output/ProjectExporter.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <optional>

namespace output {

using platform::localizedString;
using platform::UserDefaults;
namespace prefs = tavlocore;

namespace {

// A sender that is null or not a checkbox counts as off, so an action called with one stores
// false.
bool isOn(QObject* sender)
{
    auto* box = qobject_cast<QCheckBox*>(sender);
    return box && box->isChecked();
}

QString textOf(QObject* sender)
{
    auto* field = qobject_cast<QLineEdit*>(sender);
    return field ? field->text() : QString();
}

// The number a margin field or stepper holds; the field's unit after it is ignored.
std::optional<double> numberOf(QObject* sender)
{
    // A spin box already holds a number within its range, so only typed text needs the parsing and
    // checks below.
    if (auto* stepper = qobject_cast<QDoubleSpinBox*>(sender))
        return stepper->value();
    const QString text = textOf(sender).trimmed();
    // The unit has to stand apart: "2 in" gives 2, but "2in" is one word, fails to parse and
    // counts as no number.
    const QString first = text.section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    double value = QLocale().toDouble(first, &ok);
    // Text the user's locale does not accept gets a second try in C notation, with a point as
    // decimal separator.
    if (!ok)
        value = first.toDouble(&ok);
    // "inf" and "nan" can parse successfully, hence the isfinite test. Zero is a valid margin.
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// QCheckBox::setChecked does not emit clicked, the signal the actions are connected to, so showing
// a stored value does not write it back.
void setChecked(QCheckBox* box, const QString& key)
{
    if (box)
        box->setChecked(UserDefaults::standardUserDefaults().boolForKey(key));
}

} // namespace

PDFAccessoryController::PDFAccessoryController(project::ProjectDocument* document, QObject* parent)
    : QObject(parent), m_projectDocument(document)
{
}

PDFAccessoryController::~PDFAccessoryController()
{
    // Once the view has been placed inside another widget, that parent deletes it; deleting it
    // here as well would destroy a widget someone else owns.
    if (m_accessoryView && !m_accessoryView->parent())
        delete m_accessoryView;
}

// Builds the controls on the first call and returns the same view afterwards. The view has no
// parent until the caller places it, which is what the destructor checks.
QWidget* PDFAccessoryController::loadAccessoryView()
{
    if (m_accessoryView)
        return m_accessoryView;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("PDFAccessoryView"));
    auto* layout = new QVBoxLayout(view);
    auto checkbox = [&](const char* title, void (PDFAccessoryController::*action)(QObject*)) {
        auto* box = new QCheckBox(localizedString(title), view);
        // The inner lambda outlives this function, so it captures the box and the action by value.
        // Using `this` as context ends the connection together with the controller.
        connect(box, &QCheckBox::clicked, this, [this, box, action] { (this->*action)(box); });
        layout->addWidget(box);
        return box;
    };
    m_fitToPage = checkbox("Fit to page", &PDFAccessoryController::takeEnableFitToPrintFrom);
    m_autoRotate = checkbox("Rotate to fit", &PDFAccessoryController::takeEnableAutoRotateFrom);
    m_autoExpand = checkbox("Expand to up to %ld pages", &PDFAccessoryController::takeEnableAutoExpandFrom);
    // Keeps the title with its placeholder before prepareForDisplay puts a number in. Each refresh
    // fills this copy; the text on the box has no placeholder left after the first.
    m_autoExpandTitleFormat = m_autoExpand->text();
    m_background = checkbox("Print background", &PDFAccessoryController::takeEnablePrintBackgroundFrom);
    m_grid = checkbox("Print grid", &PDFAccessoryController::takeEnablePrintGridFrom);
    m_headerFooter = checkbox("Print header and footer", &PDFAccessoryController::takeEnablePrintHeaderFooterFrom);

    auto* formats = new QFormLayout;
    auto field = [&](QFormLayout* form, const char* label, auto action) {
        auto* edit = new QLineEdit(view);
        // editingFinished comes on Return or when the field loses focus, so half-typed text is not
        // stored. It does not come from setText, so filling the field in code stores nothing.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] { (this->*action)(edit); });
        form->addRow(localizedString(label), edit);
        return edit;
    };
    m_headerFormat = field(formats, "Header:", &PDFAccessoryController::takePrintHeaderFormatFrom);
    m_footerFormat = field(formats, "Footer:", &PDFAccessoryController::takePrintFooterFormatFrom);
    layout->addLayout(formats);

    auto* margins = new QGridLayout;
    // The labels, the actions and the Side values have to share one order, top, left, bottom,
    // right, because refreshMargins fills these rows with numbers indexed by Side.
    const char* labels[4] = {"Top:", "Left:", "Bottom:", "Right:"};
    void (PDFAccessoryController::*actions[4])(QObject*) = {
        &PDFAccessoryController::takeMarginTopFrom, &PDFAccessoryController::takeMarginLeftFrom,
        &PDFAccessoryController::takeMarginBottomFrom, &PDFAccessoryController::takeMarginRightFrom};
    for (int side = 0; side < 4; ++side) {
        auto* edit = new QLineEdit(view);
        auto* stepper = new QDoubleSpinBox(view);
        stepper->setRange(0, 1000);
        stepper->setDecimals(2);
        stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        const auto action = actions[side];
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] { (this->*action)(edit); });
        // Unlike the text field, the stepper reports each change of value at once, so every click
        // on an arrow updates the document.
        connect(stepper, &QDoubleSpinBox::valueChanged, this, [this, stepper, action] {
            if (!stepper->signalsBlocked())
                (this->*action)(stepper);
        });
        margins->addWidget(new QLabel(localizedString(labels[side]), view), side, 0);
        margins->addWidget(edit, side, 1);
        margins->addWidget(stepper, side, 2);
        m_marginFields[side] = edit;
        m_marginSteppers[side] = stepper;
    }
    layout->addLayout(margins);
    m_useSmallestMargins = checkbox("Use the printer's smallest margins",
                                    &PDFAccessoryController::takeUseSmallestMarginsFrom);

    auto* meta = new QFormLayout;
    m_docMetaTitle = field(meta, "Title:", &PDFAccessoryController::documentMetaChanged);
    m_docMetaAuthor = field(meta, "Author:", &PDFAccessoryController::documentMetaChanged);
    m_docMetaSubject = field(meta, "Subject:", &PDFAccessoryController::documentMetaChanged);
    m_docMetaKeywords = field(meta, "Keywords:", &PDFAccessoryController::documentMetaChanged);
    layout->addLayout(meta);

    // Set only now that all controls exist: prepareForDisplay and refreshMargins take a non-null
    // view as a sign that they may use them, and would return early without it.
    m_accessoryView = view;
    prepareForDisplay();
    return view;
}

// Can be called again whenever the panel is shown, to pick up settings changed elsewhere in the
// meantime; it does nothing before the view is built.
void PDFAccessoryController::prepareForDisplay()
{
    if (!m_accessoryView)
        return;
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    setChecked(m_fitToPage, prefs::kTXPreferencesIdeaspacePrintFitToPage);
    setChecked(m_autoRotate, prefs::kTXPreferencesIdeaspacePrintAutoRotate);
    setChecked(m_autoExpand, prefs::kTXPreferencesIdeaspacePrintAutoExpand);
    setChecked(m_background, prefs::kTXPreferencesIdeaspacePrintBackground);
    setChecked(m_grid, prefs::kTXPreferencesIdeaspacePrintGrid);
    setChecked(m_headerFooter, prefs::kTXPreferencesIdeaspacePrintHeaderFooter);
    m_headerFormat->setText(printHeaderFormat());
    m_footerFormat->setText(printFooterFormat());
    const bool fit = shouldPrintFitToPage();
    // Rotating and expanding are offered only together with fitting to the page. Disabling the
    // boxes leaves their stored choices alone, so they return when fitting is turned on again.
    m_autoRotate->setEnabled(fit);
    m_autoExpand->setEnabled(fit);
    m_autoExpand->setText(fillFormatWithNumberAndName(
        m_autoExpandTitleFormat, int(defaults.integerForKey(prefs::kTXPreferencesIdeaspacePrintAutoExpandThreshold)),
        QString()));
    refreshMargins();
    m_docMetaTitle->setPlaceholderText(localizedString("(automatically determined)"));
    const std::pair<QLineEdit*, QString> fields[] = {{m_docMetaTitle, kDocumentMetaTitleKey},
                                                     {m_docMetaAuthor, kDocumentMetaAuthorKey},
                                                     {m_docMetaSubject, kDocumentMetaSubjectKey},
                                                     {m_docMetaKeywords, kDocumentMetaKeywordsKey}};
    for (const auto& [edit, key] : fields) {
        // A field without a stored value keeps its present text, so an entry that
        // documentMetaChanged was told not to save is not wiped by a refresh.
        if (defaults.objectForKey(key).isValid())
            edit->setText(defaults.stringForKey(key));
    }
}

// Besides storing the choice, brings the two dependent boxes in line at once, without a full
// refresh. They are null until the view is built, hence the checks.
void PDFAccessoryController::takeEnableFitToPrintFrom(QObject* sender)
{
    const bool fit = isOn(sender);
    UserDefaults::standardUserDefaults().setBoolForKey(fit, prefs::kTXPreferencesIdeaspacePrintFitToPage);
    if (m_autoRotate)
        m_autoRotate->setEnabled(fit);
    if (m_autoExpand)
        m_autoExpand->setEnabled(fit);
}

void PDFAccessoryController::takeEnableAutoRotateFrom(QObject* sender)
{
    UserDefaults::standardUserDefaults().setBoolForKey(isOn(sender), prefs::kTXPreferencesIdeaspacePrintAutoRotate);
}

void PDFAccessoryController::takeEnableAutoExpandFrom(QObject* sender)
{
    UserDefaults::standardUserDefaults().setBoolForKey(isOn(sender), prefs::kTXPreferencesIdeaspacePrintAutoExpand);
}

void PDFAccessoryController::takeEnablePrintBackgroundFrom(QObject* sender)
{
    UserDefaults::standardUserDefaults().setBoolForKey(isOn(sender), prefs::kTXPreferencesIdeaspacePrintBackground);
}

void PDFAccessoryController::takeEnablePrintGridFrom(QObject* sender)
{
    UserDefaults::standardUserDefaults().setBoolForKey(isOn(sender), prefs::kTXPreferencesIdeaspacePrintGrid);
}

void PDFAccessoryController::takeEnablePrintHeaderFooterFrom(QObject* sender)
{
    UserDefaults::standardUserDefaults().setBoolForKey(isOn(sender), prefs::kTXPreferencesIdeaspacePrintHeaderFooter);
}

void PDFAccessoryController::takePrintHeaderFormatFrom(QObject* sender)
{
    UserDefaults::standardUserDefaults().setObjectForKey(textOf(sender), prefs::kTXPreferencesIdeaspacePrintHeaderFormat);
}

void PDFAccessoryController::takePrintFooterFormatFrom(QObject* sender)
{
    UserDefaults::standardUserDefaults().setObjectForKey(textOf(sender), prefs::kTXPreferencesIdeaspacePrintFooterFormat);
}

// This getter and those after it read the user defaults on each call and keep no copy, so they
// also work without a view and see a change as soon as an action has stored it.
bool PDFAccessoryController::shouldPrintFitToPage() const
{
    return UserDefaults::standardUserDefaults().boolForKey(prefs::kTXPreferencesIdeaspacePrintFitToPage);
}

bool PDFAccessoryController::shouldPrintAutoRotate() const
{
    return UserDefaults::standardUserDefaults().boolForKey(prefs::kTXPreferencesIdeaspacePrintAutoRotate);
}

bool PDFAccessoryController::shouldPrintAutoExpand() const
{
    return UserDefaults::standardUserDefaults().boolForKey(prefs::kTXPreferencesIdeaspacePrintAutoExpand);
}

bool PDFAccessoryController::shouldPrintBackground() const
{
    return UserDefaults::standardUserDefaults().boolForKey(prefs::kTXPreferencesIdeaspacePrintBackground);
}

bool PDFAccessoryController::shouldPrintGrid() const
{
    return UserDefaults::standardUserDefaults().boolForKey(prefs::kTXPreferencesIdeaspacePrintGrid);
}

bool PDFAccessoryController::shouldPrintHeaderFooter() const
{
    return UserDefaults::standardUserDefaults().boolForKey(prefs::kTXPreferencesIdeaspacePrintHeaderFooter);
}

QString PDFAccessoryController::printHeaderFormat() const
{
    return UserDefaults::standardUserDefaults().stringForKey(prefs::kTXPreferencesIdeaspacePrintHeaderFormat);
}

QString PDFAccessoryController::printFooterFormat() const
{
    return UserDefaults::standardUserDefaults().stringForKey(prefs::kTXPreferencesIdeaspacePrintFooterFormat);
}

// Goes through all four fields whichever one was edited, so the sender is not needed.
void PDFAccessoryController::documentMetaChanged(QObject*)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const struct {
        QLineEdit* field;
        QString saveKey;
        QString key;
    } entries[] = {{m_docMetaTitle, kDocumentMetaSaveTitleKey, kDocumentMetaTitleKey},
                   {m_docMetaSubject, kDocumentMetaSaveSubjectKey, kDocumentMetaSubjectKey},
                   {m_docMetaAuthor, kDocumentMetaSaveAuthorKey, kDocumentMetaAuthorKey},
                   {m_docMetaKeywords, kDocumentMetaSaveKeywordsKey, kDocumentMetaKeywordsKey}};
    for (const auto& entry : entries) {
        // Saving counts as on while its key was never set. When it is off the entry is passed over
        // entirely, so a value stored earlier is neither changed nor removed.
        if (!entry.field || !defaults.boolForKeyWithDefault(entry.saveKey, true))
            continue;
        const QString text = entry.field->text();
        // An emptied field removes its key instead of storing an empty string, so
        // prepareForDisplay finds no value for it later.
        if (text.isEmpty())
            defaults.removeObjectForKey(entry.key);
        else
            defaults.setObjectForKey(text, entry.key);
    }
}

// How many points one displayed unit holds. Only the US system gets inches; every other, including
// the British imperial one, gets centimetres. The locale is asked each time, so reading and
// showing a margin must both go through here.
double PDFAccessoryController::marginFactor()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? kPointsPerInch : kPointsPerCentimetre;
}

void PDFAccessoryController::takeMarginFrom(Side side, QObject* sender)
{
    // Input that is not a usable number changes nothing in the document; the refresh replaces it
    // with the margin still in force. A valid 0.5 in a US locale is passed on as half of
    // kPointsPerInch.
    if (const std::optional<double> value = numberOf(sender))
        setMargin(side, *value * marginFactor());
    else
        refreshMargins();
}

void PDFAccessoryController::takeMarginTopFrom(QObject* sender)
{
    takeMarginFrom(Top, sender);
}

void PDFAccessoryController::takeMarginBottomFrom(QObject* sender)
{
    takeMarginFrom(Bottom, sender);
}

void PDFAccessoryController::takeMarginLeftFrom(QObject* sender)
{
    takeMarginFrom(Left, sender);
}

void PDFAccessoryController::takeMarginRightFrom(QObject* sender)
{
    takeMarginFrom(Right, sender);
}

// Sets one side through a document call that takes all four. Without a document it has no effect.
void PDFAccessoryController::setMargin(Side side, double points)
{
    if (!m_projectDocument)
        return;
    // -1 marks the sides that are not being set: a left margin of 36 is passed as -1, 36, -1, -1.
    // Typed margins cannot be mistaken for the marker, because numberOf rejects negative numbers.
    double values[4] = {-1, -1, -1, -1};
    values[side] = points;
    m_projectDocument->setMarginTopLeftBottomRight(values[Top], values[Left], values[Bottom], values[Right]);
    // Shows what the document now holds, and brings the text field and the stepper of the side to
    // the same value whichever was used.
    refreshMargins();
}

double PDFAccessoryController::margin(Side side) const
{
    // The document returns all four sides together; without one, each margin reads as 0.
    double values[4] = {0, 0, 0, 0};
    if (m_projectDocument)
        m_projectDocument->marginTopLeftBottomRight(&values[Top], &values[Left], &values[Bottom], &values[Right]);
    return values[side];
}

void PDFAccessoryController::setMarginTop(double points)
{
    setMargin(Top, points);
}

void PDFAccessoryController::setMarginBottom(double points)
{
    setMargin(Bottom, points);
}

void PDFAccessoryController::setMarginLeft(double points)
{
    setMargin(Left, points);
}

void PDFAccessoryController::setMarginRight(double points)
{
    setMargin(Right, points);
}

double PDFAccessoryController::marginTop() const
{
    return margin(Top);
}

double PDFAccessoryController::marginBottom() const
{
    return margin(Bottom);
}

double PDFAccessoryController::marginLeft() const
{
    return margin(Left);
}

double PDFAccessoryController::marginRight() const
{
    return margin(Right);
}

void PDFAccessoryController::takeUseSmallestMarginsFrom(QObject* sender)
{
    setMarginSmallest(isOn(sender));
}

void PDFAccessoryController::setMarginSmallest(bool smallest)
{
    if (m_projectDocument)
        m_projectDocument->setUseSmallestMargins(smallest);
    // Needed without a document too: the box the user has just ticked goes back to off, since
    // marginSmallest() is false then.
    refreshMargins();
}

bool PDFAccessoryController::marginSmallest() const
{
    return m_projectDocument && m_projectDocument->useSmallestMargins();
}

// Copies the document's margins into both controls of each side. With 72 points to the inch, 36
// points show as "0.5 in".
void PDFAccessoryController::refreshMargins()
{
    if (!m_accessoryView)
        return;
    const double factor = marginFactor();
    // An exact comparison of doubles works here because marginFactor returns the constant itself,
    // not a computed value.
    const bool inches = factor == kPointsPerInch;
    const QString unit = inches ? QStringLiteral("in") : QStringLiteral("cm");
    const double increment = inches ? 0.25 : 0.1;
    double values[4] = {0, 0, 0, 0};
    if (m_projectDocument)
        m_projectDocument->marginTopLeftBottomRight(&values[Top], &values[Left], &values[Bottom], &values[Right]);
    const bool smallest = marginSmallest();
    for (int side = 0; side < 4; ++side) {
        const double value = values[side] / factor;
        m_marginFields[side]->setText(QStringLiteral("%1 %2").arg(QString::number(value, 'g', 6), unit));
        // While the smallest margins are in use the values can be seen but not edited.
        m_marginFields[side]->setEnabled(!smallest);
        // setValue would otherwise emit valueChanged and send the value, rounded to the stepper's
        // two decimals, back through setMargin, which calls this method again. The blocker lasts
        // until the end of each pass of the loop.
        const QSignalBlocker quiet(m_marginSteppers[side]);
        m_marginSteppers[side]->setSingleStep(increment);
        m_marginSteppers[side]->setValue(value);
        m_marginSteppers[side]->setEnabled(!smallest);
    }
    const QSignalBlocker quiet(m_useSmallestMargins);
    m_useSmallestMargins->setChecked(smallest);
}

} // namespace output
