// The Dates page: its controls, their refresh, and the menus beside them.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/meta/WorkScheduleAlert.h"

#include "controls/HVDatePicker.h"
#include "hvcore/DateHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "tavlocore/preferences/TXPreferencesTaskDates.h"
#include "tavlocore/project/TXProject.h"

#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace inspector {

namespace {

// Carried by the headings alone: the choices below use tags 0 to 3, so a heading's tag can't be
// taken for the value of a choice.
constexpr int kHeadingTag = 999;

// A heading of the menu: never chosen.
void addHeading(QMenu* menu, const char* title)
{
    // Goes in without an action or a target, which is what sets a heading apart from the items
    // addChoice() makes.
    platform::addItemWithTitleTag(menu, platform::localizedString(title), kHeadingTag);
}

// The action is the name of the handler asked for on the target. The tag matters only to handlers
// that several choices share, since they tell the choices apart by it; a choice with a handler of
// its own leaves it at 0.
void addChoice(QMenu* menu, const char* title, const char* action, QObject* target, int tag = 0)
{
    platform::MenuItem* item =
        platform::addItemWithTitleActionTarget(menu, platform::localizedString(title), QLatin1String(action), target);
    item->setTag(tag);
}

// A time of today as the user's language writes it briefly.
QString shortTimeOfToday(const QTime& time)
{
    // A default QLocale follows the locale the application has set, so 17:00 reads "5:00 PM" in US
    // English and "17:00" in German.
    return QLocale().toString(time, QLocale::ShortFormat);
}

} // namespace

// The controls must exist before the menus, because buildDatesMenus() takes its buttons from
// m_datesControls. No figure is read here for the controls' values: refreshDates() fills them.
QWidget* FigureMetaPopoverController::makeDatesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("datesPage"));
    m_datesControls = project::taskdates::makeTaskDatesControls(page, this, true);
    buildDatesMenus();
    return page;
}

// Each of the three menus is a child of the button it opens under, so Qt deletes it with that
// button. Run this once for each set of controls: a second run would point the members at new
// menus while the old ones lived on under the same buttons.
void FigureMetaPopoverController::buildDatesMenus()
{
    m_startDateTechniqueActionsMenu = new QMenu(m_datesControls.startDateTechniqueActionsButton);
    m_startDateTechniqueActionsMenu->setObjectName(QStringLiteral("startDateTechniqueActionsMenu"));
    addChoice(m_startDateTechniqueActionsMenu, "Set Work Schedule...", "setWorkSchedule:", this);
    platform::addSeparatorItem(m_startDateTechniqueActionsMenu);
    addHeading(m_startDateTechniqueActionsMenu, "Preferences");
    addChoice(m_startDateTechniqueActionsMenu, "Set manually specified as start date default",
              "takeStartDateManualEntryFrom:", this);
    // These three choices share one handler, which passes on just the item, so the tags 0, 1 and 2
    // are all that tells them apart. Changing a tag changes what a choice selects, while changing
    // the order of the lines only moves it in the menu.
    addChoice(m_startDateTechniqueActionsMenu, "Set start date time to midnight", "takeStartDateTimeFrom:", this, 0);
    addChoice(m_startDateTechniqueActionsMenu, "Set start date time to current time", "takeStartDateTimeFrom:", this, 1);
    addChoice(m_startDateTechniqueActionsMenu, "Set start date time to workday start", "takeStartDateTimeFrom:", this,
              2);

    m_dueDateTechniqueActionsMenu = new QMenu(m_datesControls.dueDateTechniqueActionsButton);
    m_dueDateTechniqueActionsMenu->setObjectName(QStringLiteral("dueDateTechniqueActionsMenu"));
    addChoice(m_dueDateTechniqueActionsMenu, "Set Work Schedule...", "setWorkSchedule:", this);
    platform::addSeparatorItem(m_dueDateTechniqueActionsMenu);
    addHeading(m_dueDateTechniqueActionsMenu, "Preferences");
    addChoice(m_dueDateTechniqueActionsMenu, "Set manually specified as due date default",
              "takeDueDateManualEntryFrom:", this);
    // Tags as for the start date, but with a numbering of its own: 1 is the workday end here and
    // the current time there.
    addChoice(m_dueDateTechniqueActionsMenu, "Use normal due date time", "takeDueDateTimeFrom:", this, 0);
    addChoice(m_dueDateTechniqueActionsMenu, "Set due date time to workday end", "takeDueDateTimeFrom:", this, 1);

    m_doneDateActionsMenu = new QMenu(m_datesControls.doneDateActionsButton);
    m_doneDateActionsMenu->setObjectName(QStringLiteral("doneDateActionsMenu"));
    platform::addSeparatorItem(m_doneDateActionsMenu);
    addHeading(m_doneDateActionsMenu, "Preferences");
    addChoice(m_doneDateActionsMenu, "Set done when task checked or completed", "takeDoneDateFromPercentComplete:",
              this);
    addChoice(m_doneDateActionsMenu, "Set percent complete when done", "takePercentCompleteFromDoneDate:", this);
    // The times are those of the day the page was made.
    auto* times = new QMenu(m_doneDateActionsMenu);
    // project() may be empty, as setWorkSchedule() allows for, so workScheduleOf() can be handed a
    // null pointer here.
    const QTime workEnd = project::taskdates::workScheduleOf(project().get()).workEndTime;
    addChoice(times, "Actual time", "takeDoneDateTimeFrom:", this, 0);
    // The rows stand in the order shown, and the tags are what the handler reads, so the two need
    // not agree: the end of the work day comes second with tag 3, the end of the day last with tag
    // 2. Move rows freely, but keep each tag with its title.
    const struct {
        const char* title;
        QTime time;
        int tag;
    } doneTimes[] = {
        {"Start of day (%@)", hvcore::kStartOfDay, 1},
        {"End of work day (%@)", workEnd, 3},
        {"End of day (%@)", hvcore::kEndOfDay, 2},
    };
    // The brief time takes the place of %@ in the title: a work day ending at 17:00 gives "End of
    // work day (5:00 PM)" in US English.
    for (const auto& choice : doneTimes) {
        platform::MenuItem* item = platform::addItemWithTitleActionTarget(
            times, platform::localizedFormat(choice.title, {shortTimeOfToday(choice.time)}),
            QStringLiteral("takeDoneDateTimeFrom:"), this);
        item->setTag(choice.tag);
    }
    // This item has no action of its own and just opens the submenu. The submenu is a child of the
    // done date menu and is deleted with it.
    platform::MenuItem* forDoneTime =
        platform::addItemWithTitleTag(m_doneDateActionsMenu, platform::localizedString("For the done time use"), 0);
    forDoneTime->setSubmenu(times);
    addChoice(m_doneDateActionsMenu, "Done date overrides due date", "takeDoneOverridesDueFrom:", this);
}

// Reads every value afresh from the figures instead of patching single controls, so it can be
// called after any change. The actions that edit figures reach it through changeDatesOfFigures().
void FigureMetaPopoverController::refreshDates()
{
    // This one button stands for the whole page: until makeDatesPage() has run there are no
    // controls to fill.
    if (!m_datesControls.useStartDateButton)
        return;
    const tavlocore::TXFigureList shown = figures();
    project::taskdates::showTaskDates(m_datesControls, project::taskdates::gatherTaskDates(shown, true), true);
}

// The answer is passed on unchanged, an empty optional included, so the caller has to handle that
// case too.
std::optional<bool> FigureMetaPopoverController::validateDatesMenuItem(platform::MenuItem* item)
{
    return project::taskdates::validateTaskDatesMenuItem(item);
}

// Opens the menu at the button's lower left corner: for a button 20 high whose top left is at
// (100, 300) on the screen, that is (100, 320). popup() returns at once, so the choice arrives
// later through the item's action.
void FigureMetaPopoverController::popUpDatesMenu(QMenu* menu, QWidget* button)
{
    if (menu && button)
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// The sender is ignored here and in the two methods below: the menu opens under its own button,
// whoever asked for it.
void FigureMetaPopoverController::showStartDateTechniqueActionsMenu(QObject*)
{
    popUpDatesMenu(m_startDateTechniqueActionsMenu, m_datesControls.startDateTechniqueActionsButton);
}

void FigureMetaPopoverController::showDueDateTechniqueActionsMenu(QObject*)
{
    popUpDatesMenu(m_dueDateTechniqueActionsMenu, m_datesControls.dueDateTechniqueActionsButton);
}

void FigureMetaPopoverController::showDoneDateActionsMenu(QObject*)
{
    popUpDatesMenu(m_doneDateActionsMenu, m_datesControls.doneDateActionsButton);
}

// The four picker methods pass the sender on to the picker and use the picker unchecked, so the
// page must have been made before they are called.
void FigureMetaPopoverController::showStartDatePicker(QObject* sender)
{
    m_datesControls.startDatePicker->showDatePicker(sender);
}

void FigureMetaPopoverController::showDueDatePicker(QObject* sender)
{
    m_datesControls.dueDatePicker->showDatePicker(sender);
}

void FigureMetaPopoverController::showDoneDatePicker(QObject* sender)
{
    m_datesControls.doneDatePicker->showDatePicker(sender);
}

void FigureMetaPopoverController::showAddedDatePicker(QObject* sender)
{
    m_datesControls.addedDatePicker->showDatePicker(sender);
}

// Changes a preference and not the figures, so there is no undo step. The same goes for the other
// handlers below that pass an item to flipDefaultFromItem() or takeDefaultFromItemTag().
void FigureMetaPopoverController::takeStartDateManualEntryFrom(QObject* sender)
{
    project::taskdates::flipDefaultFromItem(sender, tavlocore::kTXPreferencesFigureStartDateTechniqueOverride);
}

void FigureMetaPopoverController::takeStartDateTimeFrom(QObject* sender)
{
    project::taskdates::takeDefaultFromItemTag(sender, tavlocore::kTXPreferencesFigureStartDateTime);
}

void FigureMetaPopoverController::takeDueDateManualEntryFrom(QObject* sender)
{
    project::taskdates::flipDefaultFromItem(sender, tavlocore::kTXPreferencesFigureDueDateTechniqueOverride);
}

void FigureMetaPopoverController::takeDueDateTimeFrom(QObject* sender)
{
    project::taskdates::takeDefaultFromItemTag(sender, tavlocore::kTXPreferencesFigureEndDateTime);
}

void FigureMetaPopoverController::takeDoneDateFromPercentComplete(QObject* sender)
{
    project::taskdates::flipDefaultFromItem(sender, tavlocore::kTXPreferencesFigureDoneDateFromPercentComplete);
}

void FigureMetaPopoverController::takePercentCompleteFromDoneDate(QObject* sender)
{
    project::taskdates::flipDefaultFromItem(sender, tavlocore::kTXPreferencesFigurePercentCompleteFromDoneDate);
}

void FigureMetaPopoverController::takeDoneOverridesDueFrom(QObject* sender)
{
    project::taskdates::flipDefaultFromItem(sender, tavlocore::kTXPreferencesFigureDoneDateOverridesDueWhenSet);
}

void FigureMetaPopoverController::takeDoneDateTimeFrom(QObject* sender)
{
    project::taskdates::takeDefaultFromItemTag(sender, tavlocore::kTXPreferencesDoneDateTime);
    // The one preference handler here that fills the page again, so that the controls are read
    // anew under the preference just taken.
    refreshDates();
}

// Both the start date and the due date menu lead here. The shared pointer is held until the alert
// returns, so the project outlives it even if the controller turns to another one meanwhile.
// Without a project nothing opens.
void FigureMetaPopoverController::setWorkSchedule(QObject*)
{
    if (const std::shared_ptr<tavlocore::TXProject> shown = project())
        runWorkScheduleAlert(*shown);
}

} // namespace inspector
