// What the project shows when it opens, its home item, the print margins
// of its document and its milestones.
#include "inspector/ProjectPopoverController.h"

#include "platform/Alert.h"
#include "platform/Localization.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "hvcore/Alerts.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace inspector {

namespace {

// The values are used as indexes into the margins and controls arrays of refreshMargins, whose
// loop runs from Top to Right. Keep Top at 0 and Right last, and reorder those arrays along with
// any change here.
enum MarginSide { Top, Left, Bottom, Right };

// The document takes its margins in points while the controls show inches or centimetres, so
// values are multiplied by a factor on the way in and divided by it on the way out. For instance
// 0.5 in is 36 points.
constexpr double kPointsPerInch = 72.0;
// An inch is 2.54 cm, so one centimetre comes to about 28.35 points.
constexpr double kPointsPerCentimetre = 72.0 / 2.54;

// The leading number of the text, as a field's double value reads it:
// "0.75 in" is 0.75; no number is 0.
double leadingNumber(const QString& text)
{
    // Takes an optional sign, then digits with an optional fraction, or a bare fraction such as
    // ".5". The match is tied to the start of the text, so "about 2" holds no number. A comma
    // counts as the decimal mark, not as a thousands mark. Being static, the pattern is built
    // once.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+([.,]\\d*)?|[.,]\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    QString digits = match.captured(1);
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    return digits.toDouble();
}

// Only the arrows: the field beside it shows the value with its unit.
QDoubleSpinBox* makeMarginStepper(QWidget* parent, const char* name)
{
    auto* stepper = new QDoubleSpinBox(parent);
    stepper->setObjectName(QLatin1String(name));
    // The range is in the shown unit, not in points. A value outside it is clamped by setValue, so
    // the stepper shows nothing below 0.
    stepper->setRange(0.0, 1000.0);
    // The spin box rounds its value to these decimals, so a converted margin can differ slightly
    // from the stored one. That is one reason refreshMargins must not let the stepper report back.
    stepper->setDecimals(4);
    stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    stepper->setFixedWidth(22);
    // Without this, each digit typed would emit valueChanged, and the margin would be written and
    // the controls refreshed in the middle of an entry.
    stepper->setKeyboardTracking(false);
    return stepper;
}

} // namespace

// Builds the tab with the margins group above the milestones group and wires the controls to the
// take, add and remove methods. The tab is made without a parent, so the caller has to give it one
// or delete it; everything inside belongs to the tab. The controls start without values:
// refreshMargins and fillMilestones supply them.
QWidget* ProjectPopoverController::makePrintTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("printTab"));
    auto* layout = new QVBoxLayout(tab);

    auto* margins = new QGroupBox(platform::localizedString("Print Margins"), tab);
    auto* grid = new QGridLayout(margins);
    // Makes one label, field and stepper, which take three grid cells side by side. A column of 1
    // therefore starts at grid column 3 and ends at 5. The two pointers come by reference so that
    // the class members are set here.
    const auto addMargin = [&](int row, int column, const char* label, const char* fieldName, const char* stepperName,
                               QPointer<QLineEdit>& field, QPointer<QDoubleSpinBox>& stepper, int side) {
        grid->addWidget(new QLabel(platform::localizedString(label), margins), row, column * 3);
        field = new QLineEdit(margins);
        field->setObjectName(QLatin1String(fieldName));
        field->setFixedWidth(70);
        grid->addWidget(field, row, column * 3 + 1);
        stepper = makeMarginStepper(margins, stepperName);
        grid->addWidget(stepper, row, column * 3 + 2);
        // The handlers below outlive this call, so they capture plain pointers by value and not
        // the reference parameters.
        QLineEdit* edited = field;
        QDoubleSpinBox* stepped = stepper;
        connect(edited, &QLineEdit::editingFinished, this, [this, edited, side] {
            // editingFinished also comes when the focus leaves a field that was not edited.
            // Writing then would store the rounded text: a margin of 1.2346 in is shown as 1.23,
            // and 88.89 points would become 88.56.
            if (edited->isModified())
                takeMarginFrom(edited, side);
        });
        // valueChanged is emitted for changes made by code too, so code that sets the stepper has
        // to block its signals, as refreshMargins does.
        connect(stepped, &QDoubleSpinBox::valueChanged, this, [this, stepped, side] { takeMarginFrom(stepped, side); });
    };
    addMargin(0, 0, "Top:", "marginTopField", "marginTopStepper", m_marginTopField, m_marginTopStepper, Top);
    addMargin(0, 1, "Bottom:", "marginBottomField", "marginBottomStepper", m_marginBottomField,
              m_marginBottomStepper, Bottom);
    addMargin(1, 0, "Left:", "marginLeftField", "marginLeftStepper", m_marginLeftField, m_marginLeftStepper, Left);
    addMargin(1, 1, "Right:", "marginRightField", "marginRightStepper", m_marginRightField, m_marginRightStepper,
              Right);
    m_useSmallestMarginsCheckbox = new QCheckBox(platform::localizedString("Use printer's smallest margins"), margins);
    m_useSmallestMarginsCheckbox->setObjectName(QStringLiteral("useSmallestMarginsCheckbox"));
    // clicked is emitted for the user's action but not for setChecked, so refreshing the box does
    // not write to the document.
    connect(m_useSmallestMarginsCheckbox, &QCheckBox::clicked, this,
            [this] { takeUseSmallestMarginsFrom(m_useSmallestMarginsCheckbox); });
    grid->addWidget(m_useSmallestMarginsCheckbox, 2, 0, 1, 6);
    layout->addWidget(margins);

    auto* milestones = new QGroupBox(platform::localizedString("Milestones"), tab);
    auto* row = new QHBoxLayout(milestones);
    m_milestonesPopUp = new QComboBox(milestones);
    m_milestonesPopUp->setObjectName(QStringLiteral("milestonesPopUp"));
    // The width follows the minimum length set below and not the longest entry, so a long
    // milestone name does not widen the tab.
    m_milestonesPopUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_milestonesPopUp->setMinimumContentsLength(16);
    // activated reports a choice by the user and not setCurrentIndex, which is why fillMilestones
    // and addMilestone set the remove button themselves.
    connect(m_milestonesPopUp, &QComboBox::activated, this, [this] { takeMilestoneFrom(m_milestonesPopUp); });
    row->addWidget(m_milestonesPopUp, 1);
    m_addMilestoneButton = new QPushButton(QStringLiteral("+"), milestones);
    m_addMilestoneButton->setObjectName(QStringLiteral("addMilestoneButton"));
    m_addMilestoneButton->setToolTip(platform::localizedString("Add Project Milestone"));
    m_addMilestoneButton->setFixedWidth(28);
    connect(m_addMilestoneButton, &QPushButton::clicked, this, [this] { addMilestone(m_addMilestoneButton); });
    row->addWidget(m_addMilestoneButton);
    m_removeMilestoneButton = new QPushButton(QStringLiteral("−"), milestones);
    m_removeMilestoneButton->setObjectName(QStringLiteral("removeMilestoneButton"));
    m_removeMilestoneButton->setToolTip(platform::localizedString("Remove Milestone"));
    m_removeMilestoneButton->setFixedWidth(28);
    connect(m_removeMilestoneButton, &QPushButton::clicked, this,
            [this] { removeMilestone(m_removeMilestoneButton); });
    row->addWidget(m_removeMilestoneButton);
    layout->addWidget(milestones);
    layout->addStretch();
    return tab;
}

// Opening choice and home item

void ProjectPopoverController::refreshOpeningChoice()
{
    QComboBox* popUp = m_projectOpenChoicePopUp;
    const auto shown = project();
    if (!popUp)
        return;
    tavlocore::TXOrganizerItemManager* organizer = organizerItemManager();
    const bool styled = organizer && organizer->hasDefaultIdeaSpaceStyleTemplateUUIDForSectionAsset(organizer->journalAsset());
    // Item 3 is relabelled in place, so the pop-up needs its items before this runs, and the
    // journal entry has to stay at that position.
    popUp->setItemText(3, styled ? platform::localizedString("today’s entry in Journal")
                                 : platform::localizedString("today’s entry in Journal (no default style set)"));
    const QSignalBlocker quiet(popUp);
    // The stored opening choice is the row number itself. Reordering the items would change what
    // projects already hold. Without a project, -1 leaves nothing chosen.
    popUp->setCurrentIndex(shown ? shown->onOpen() : -1);
    const bool writable = shown && !shown->isReadOnly();
    popUp->setEnabled(writable);
    m_makeHomeButton->setEnabled(writable);
    // writable is true only with a project, so the short circuit keeps shown from being used when
    // it is null.
    m_clearHomeButton->setEnabled(writable && !shown->homeAssetUUID().isEmpty());
}

void ProjectPopoverController::takeProjectOpenChoiceFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    const auto shown = project();
    if (!popUp || !shown)
        return;
    // Stores the row number, which refreshOpeningChoice later reads back as the current index.
    shown->setOnOpen(popUp->currentIndex());
}

void ProjectPopoverController::makeHome(QObject*)
{
    const auto shown = project();
    if (!shown)
        return;
    project::ProjectController* controller = projectController();
    const tavlocore::TXAssetPointer selected = controller ? controller->currentlySelectedOrganizerAsset() : nullptr;
    // With no controller or no selected asset the home item becomes empty, the same result as
    // clearHome.
    shown->setHomeAssetUUID(selected ? selected->uuid() : QString());
    // The clear button depends on whether a home item is set, so the controls are brought up to
    // date after the change.
    refreshOpeningChoice();
}

void ProjectPopoverController::clearHome(QObject*)
{
    const auto shown = project();
    if (!shown)
        return;
    shown->setHomeAssetUUID(QString());
    refreshOpeningChoice();
}

// Margins

double ProjectPopoverController::marginFactor()
{
    // Just the US system gives inches. A locale with the UK imperial system gets centimetres, like
    // the metric ones.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? kPointsPerInch : kPointsPerCentimetre;
}

QString ProjectPopoverController::marginUnitLabel()
{
    // Comparing doubles for equality works here because marginFactor returns the constant itself,
    // without any arithmetic on it.
    return marginFactor() == kPointsPerInch ? platform::localizedString("in") : platform::localizedString("cm");
}

// Shows the document's four margins in the locale's unit and sets which controls can be used.
// Without a document the margins show as 0 and the controls are disabled.
void ProjectPopoverController::refreshMargins()
{
    // makePrintTab makes all the margin controls together, so the top field stands for the whole
    // set.
    if (!m_marginTopField)
        return;
    const double factor = marginFactor();
    const QString unit = marginUnitLabel();
    // One step is a quarter inch, 18 points, or one millimetre, about 2.83 points.
    const double increment = factor == kPointsPerInch ? 0.25 : 0.1;
    project::ProjectDocument* document = projectDocument();
    double margins[4] = {0, 0, 0, 0};
    if (document)
        document->marginTopLeftBottomRight(&margins[Top], &margins[Left], &margins[Bottom], &margins[Right]);
    const bool smallest = document && document->useSmallestMargins();
    // The rows must follow MarginSide: top, left, bottom, right. This differs from the order in
    // which makePrintTab lays the sides out.
    const std::pair<QLineEdit*, QDoubleSpinBox*> controls[4] = {
        {m_marginTopField, m_marginTopStepper},
        {m_marginLeftField, m_marginLeftStepper},
        {m_marginBottomField, m_marginBottomStepper},
        {m_marginRightField, m_marginRightStepper},
    };
    for (int side = Top; side <= Right; ++side) {
        auto [field, stepper] = controls[side];
        const double shown = margins[side] / factor;
        // Three significant digits are shown: 54 points read as "0.75 in" and 12.3456 as "12.3".
        // leadingNumber can read this text again because the number comes first.
        field->setText(QString::asprintf("%.3g", shown) + QLatin1Char(' ') + unit);
        field->setModified(false);
        // setValue would otherwise emit valueChanged, and takeMarginFrom would write the rounded
        // value to the document and refresh again from within this loop.
        const QSignalBlocker quiet(stepper);
        stepper->setSingleStep(increment);
        stepper->setValue(shown);
        // While the printer's smallest margins are in use, the values stay visible but cannot be
        // edited.
        field->setEnabled(document && !smallest);
        stepper->setEnabled(document && !smallest);
    }
    const QSignalBlocker quiet(m_useSmallestMarginsCheckbox.data());
    m_useSmallestMarginsCheckbox->setChecked(smallest);
    m_useSmallestMarginsCheckbox->setEnabled(document);
}

// Both controls of a side end here. The sender's type decides how the value is read, and a sender
// of another type changes nothing.
void ProjectPopoverController::takeMarginFrom(QObject* sender, int side)
{
    project::ProjectDocument* document = projectDocument();
    if (!document || !sender)
        return;
    double value = 0.0;
    if (auto* field = qobject_cast<QLineEdit*>(sender))
        value = leadingNumber(field->text());
    else if (auto* stepper = qobject_cast<QDoubleSpinBox*>(sender))
        value = stepper->value();
    else
        return;
    // A unit typed into the field is not read: the number counts in the locale's unit. With
    // inches, "0.5" and "0.5 in" both give 36 points.
    const double points = value * marginFactor();
    // -1 keeps a side as it is.
    document->setMarginTopLeftBottomRight(side == Top ? points : -1.0, side == Left ? points : -1.0,
                                          side == Bottom ? points : -1.0, side == Right ? points : -1.0);
    // Brings the side's other control in step and rewrites the typed text with its unit, so "0.5"
    // becomes "0.5 in".
    refreshMargins();
}

void ProjectPopoverController::takeMarginTopFrom(QObject* sender)
{
    takeMarginFrom(sender, Top);
}

void ProjectPopoverController::takeMarginBottomFrom(QObject* sender)
{
    takeMarginFrom(sender, Bottom);
}

void ProjectPopoverController::takeMarginLeftFrom(QObject* sender)
{
    takeMarginFrom(sender, Left);
}

void ProjectPopoverController::takeMarginRightFrom(QObject* sender)
{
    takeMarginFrom(sender, Right);
}

void ProjectPopoverController::takeUseSmallestMarginsFrom(QObject* sender)
{
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    project::ProjectDocument* document = projectDocument();
    if (!checkbox || !document)
        return;
    document->setUseSmallestMargins(checkbox->isChecked());
    // Enables or disables the margin controls to suit the new setting and shows the margins the
    // document now reports.
    refreshMargins();
}

// Milestones

void ProjectPopoverController::fillMilestones()
{
    if (!m_milestonesPopUp)
        return;
    // Clearing and adding items changes the current index, which would send signals for a choice
    // nobody made.
    const QSignalBlocker quiet(m_milestonesPopUp.data());
    m_milestonesPopUp->clear();
    // This list runs parallel to the pop-up: row n shows entry n. Clear and extend both together,
    // since removal looks the milestone up by row.
    m_listedMilestones.clear();
    const auto shown = project();
    tavlocore::TXTimestampManager* manager = shown ? shown->timestampManager() : nullptr;
    if (manager) {
        QList<tavlocore::TXTimestamp> timestamps = manager->timestamps();
        // The stable sort leaves milestones of the same date in the order the manager gave them.
        std::stable_sort(timestamps.begin(), timestamps.end(),
                         [](const auto& a, const auto& b) { return a.date() < b.date(); });
        const QLocale locale;
        for (const tavlocore::TXTimestamp& timestamp : timestamps) {
            const QDateTime local = timestamp.date().toLocalTime();
            QString date = locale.toString(local.date(), QLocale::LongFormat);
            // A time of exactly local midnight is taken as a date without a time and left out. A
            // milestone at 15:30 shows both.
            if (local.time() != QTime(0, 0))
                date += QStringLiteral(", ") + locale.toString(local.time(), QLocale::ShortFormat);
            m_milestonesPopUp->addItem(platform::localizedFormat("%@ (%@)", {timestamp.name(), date}));
            m_listedMilestones.append(timestamp);
        }
    }
    // Adding the first item to an empty combo box selects it. Resetting to -1 leaves nothing
    // chosen, which matches the disabled remove button.
    m_milestonesPopUp->setCurrentIndex(-1);
    m_removeMilestoneButton->setEnabled(false);
    m_addMilestoneButton->setEnabled(shown && !shown->isReadOnly());
}

void ProjectPopoverController::takeMilestoneFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp)
        return;
    const int index = popUp->currentIndex();
    // The button is enabled just for a row that has an entry in the parallel list.
    m_removeMilestoneButton->setEnabled(index >= 0 && index < m_listedMilestones.size());
}

void ProjectPopoverController::addMilestone(QObject*)
{
    const auto shown = project();
    tavlocore::TXTimestampManager* manager = shown ? shown->timestampManager() : nullptr;
    if (!manager)
        return;
    platform::Alert alert;
    alert.setMessageText(platform::localizedString("Add Project Milestone"));
    alert.setInformativeText(platform::localizedString("Enter a new timestamp to add a project milestone for easier searches."));
    // The order of the buttons matters: the test after runModal takes the first one as consent.
    alert.addButtonWithTitle(platform::localizedString("Add"));
    alert.addButtonWithTitle(platform::localizedString("Cancel"));
    auto* accessory = new QWidget;
    accessory->setFixedSize(200, 54);
    auto* name = new QLineEdit(accessory);
    name->setObjectName(QStringLiteral("milestoneNameField"));
    name->setGeometry(0, 0, 200, 24);
    auto* picker = new QDateTimeEdit(accessory);
    picker->setObjectName(QStringLiteral("milestoneDatePicker"));
    picker->setGeometry(0, 30, 200, 24);
    picker->setCalendarPopup(false);
    // Starts at today's local midnight, so a milestone added without touching the time is listed
    // by its date alone.
    picker->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    alert.setAccessoryView(accessory);
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return;
    // The name and the date are read after the alert closes, so the accessory view has to exist
    // until then. A name of blanks alone adds nothing.
    const QString trimmed = name->text().trimmed();
    if (trimmed.isEmpty())
        return;
    // The picker works in local time and the milestone is made with UTC; fillMilestones turns it
    // back for display. What the manager returns is kept, as it is needed to find the row.
    const tavlocore::TXTimestamp kept =
        manager->addTimestamp(tavlocore::TXTimestamp::timestampWithNameDate(trimmed, picker->dateTime().toUTC()));
    fillMilestones();
    // Refilling sorts the list and drops the selection, so the new milestone's row has to be
    // looked up. If it is absent or not valid, nothing is selected and removal stays disabled.
    const int found = int(m_listedMilestones.indexOf(kept));
    if (found >= 0 && kept.isValid()) {
        const QSignalBlocker quiet(m_milestonesPopUp.data());
        m_milestonesPopUp->setCurrentIndex(found);
    }
    m_removeMilestoneButton->setEnabled(found >= 0 && kept.isValid());
}

void ProjectPopoverController::removeMilestone(QObject*)
{
    const auto shown = project();
    tavlocore::TXTimestampManager* manager = shown ? shown->timestampManager() : nullptr;
    // The index is -1 when nothing is chosen, as after each refill, and the check below then ends
    // the call.
    const int index = m_milestonesPopUp ? m_milestonesPopUp->currentIndex() : -1;
    if (!manager || index < 0 || index >= m_listedMilestones.size())
        return;
    // A copy and not a reference, because the alert runs before the removal and a refill of the
    // list in between would leave a reference dangling.
    const tavlocore::TXTimestamp timestamp = m_listedMilestones.at(index);
    if (hvcore::HVRunWarningAlert(
            platform::localizedString("Remove Milestone"),
            platform::localizedFormat("Are you sure you wish to remove the milestone '%@'?", {timestamp.name()}),
            platform::localizedString("Remove"), platform::localizedString("Cancel"))
        != platform::AlertFirstButtonReturn)
        return;
    manager->removeTimestamp(timestamp);
    // Rebuilds both the pop-up and its parallel list, and leaves nothing selected.
    fillMilestones();
}

} // namespace inspector
