/*
 * Shows the journal module of the inspector bar for selected journal entries, with a Today button
 * and a way to move entries to another day. A refresh filters the bar's selection down to journal
 * entries, hides the view when none remain and otherwise loads the first entry's day into the date
 * picker. The picker, the filtered objects and the Change button work together: picking a date
 * only decides whether Change is enabled, and nothing is written to an entry until Change is
 * clicked.
 */
#include "inspector/JournalEntryInspectorController.h"

#include "inspector/FrameworkModules.h"
#include "inspector/InspectedObjects.h"
#include "inspector/InspectorController.h"
#include "inspector/InspectorModuleClasses.h"

#include "controls/HVDatePicker.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QIcon>
#include <QPushButton>
#include <QWidget>

namespace inspector {

namespace {

const QString kJournalTodayButtonCreatesNewKey =
    QStringLiteral("Journal Today Button Creates New If Default Style");

// Gives midnight in local time, which is what the picker and changeAddedDate use to stand for a
// whole day.
QDateTime startOfDay(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// Yields null both for a variant that holds no asset pointer and for an asset that is not a
// journal entry, so callers need a single test.
std::shared_ptr<tavlocore::TXAsset> journalEntryOf(const QVariant& object)
{
    auto asset = object.value<std::shared_ptr<tavlocore::TXAsset>>();
    return asset && asset->isTypeOfOrganizerIdeaSpaceJournal() ? asset : nullptr;
}

} // namespace

JournalEntryInspectorController::JournalEntryInspectorController()
    : InspectorModuleController(QStringLiteral("JournalEntryInspectorController"))
{
}

QString JournalEntryInspectorController::title() const
{
    return platform::localizedString("Journal");
}

QWidget* JournalEntryInspectorController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("JournalEntryInspector"));
    view->resize(300, 27);

    m_todayButton = new QPushButton(platform::localizedString("Today"), view);
    m_todayButton->setObjectName(QStringLiteral("todayButton"));
    m_todayButton->setGeometry(0, 2, 60, 22);
    // A click leaves the keys where they were.
    m_todayButton->setFocusPolicy(Qt::TabFocus);
    connect(m_todayButton, &QPushButton::clicked, this, [this] { gotoToday(m_todayButton); });

    m_addedDatePicker = new controls::HVDatePicker(view);
    m_addedDatePicker->setObjectName(QStringLiteral("addedDatePicker"));
    m_addedDatePicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_addedDatePicker->setGeometry(70, 2, 100, 22);
    m_addedDatePicker->setAction(QStringLiteral("takeAddedDateFrom:"));
    m_addedDatePicker->setTarget(this);

    m_addedDateButton = new QPushButton(view);
    m_addedDateButton->setObjectName(QStringLiteral("addedDateButton"));
    m_addedDateButton->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
    // A theme without a calendar icon gives a null QIcon, which would leave the button blank, so
    // an arrow character takes its place.
    if (m_addedDateButton->icon().isNull())
        m_addedDateButton->setText(QStringLiteral("▾"));
    m_addedDateButton->setToolTip(platform::localizedString("Show Calendar"));
    m_addedDateButton->setGeometry(180, 2, 24, 22);
    m_addedDateButton->setFocusPolicy(Qt::TabFocus);
    connect(m_addedDateButton, &QPushButton::clicked, this, [this] { showAddedDatePicker(m_addedDateButton); });

    m_addedDateChangeButton = new QPushButton(platform::localizedString("Change"), view);
    m_addedDateChangeButton->setObjectName(QStringLiteral("addedDateChangeButton"));
    m_addedDateChangeButton->setGeometry(214, 2, 70, 22);
    m_addedDateChangeButton->setFocusPolicy(Qt::TabFocus);
    // There is no picked day to apply yet; takeAddedDateFrom enables the button once the picker
    // leaves the entry's day.
    m_addedDateChangeButton->setEnabled(false);
    connect(m_addedDateChangeButton, &QPushButton::clicked, this,
            [this] { changeAddedDate(m_addedDateChangeButton); });
    return view;
}

void JournalEntryInspectorController::refresh()
{
    QWidget* shown = view();
    QVariantList entries;
    const auto library = assetLibrary();
    if (InspectorController* bar = inspectorController())
        for (const QVariant& object : bar->selectedObjects())
            if (auto asset = assetOfInspectedObject(object, library.get());
                asset && asset->isTypeOfOrganizerIdeaSpaceJournal())
                entries.append(QVariant::fromValue(asset));
    // The filtered list is replaced before the empty check, so a hidden module does not keep
    // entries of an earlier selection.
    setFilteredObjects(entries);
    if (entries.isEmpty()) {
        shown->hide();
        return;
    }
    shown->show();
    // The first entry passed the journal test above, so the pointer is not null here. The
    // conversion to local time decides the day shown: an entry added at 23:30 UTC on 1 March
    // appears as 2 March at UTC+1.
    m_addedDatePicker->setDateValue(journalEntryOf(entries.constFirst())->addedDate().toLocalTime());
    // The picker has just been set to the first entry's own day, so there is no change left to
    // apply.
    m_addedDateChangeButton->setEnabled(false);
}

void JournalEntryInspectorController::gotoToday(QObject*)
{
    const bool createNew =
        platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kJournalTodayButtonCreatesNewKey, true);
    if (project::ProjectController* controller = projectController())
        controller->gotoTodayInJournalCreateNewIfDefaultSetShowGalleryIfNoDefault(createNew, true);
    // The lookup comes after the controller's call, so that an entry for today made by that call
    // is found. Only when there is no manager or no such entry is the picker itself moved to
    // today.
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (m_addedDatePicker && (!manager || !manager->journalAssetForToday()))
        m_addedDatePicker->setDateValue(startOfDay(QDate::currentDate()));
}

void JournalEntryInspectorController::takeAddedDateFrom(QObject*)
{
    if (filteredObjects().isEmpty() || !m_addedDatePicker)
        return;
    const auto entry = journalEntryOf(filteredObjects().constFirst());
    // An entry belongs to a day: the time of day does not make it another.
    const bool differs = !entry || m_addedDatePicker->dateValue().date() != entry->addedDate().toLocalTime().date();
    // With an entry added on 5 March at 14:20, a picker at 5 March 00:00 keeps the button disabled
    // and 6 March enables it. Only the first filtered entry is compared.
    m_addedDateChangeButton->setEnabled(differs);
}

void JournalEntryInspectorController::showAddedDatePicker(QObject* sender)
{
    if (m_addedDatePicker)
        m_addedDatePicker->showDatePicker(sender);
}

void JournalEntryInspectorController::changeAddedDate(QObject*)
{
    if (filteredObjects().isEmpty() || !m_addedDatePicker)
        return;
    // The day is read once, before any entry is touched, so all entries of a multiple selection
    // move to the same midnight.
    const QDateTime day = startOfDay(m_addedDatePicker->dateValue().date());
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    for (const QVariant& object : filteredObjects()) {
        const auto entry = journalEntryOf(object);
        if (!entry)
            continue;
        // The date is set first because the title refresh and the hierarchy update that follow
        // have to see the new day. Without a manager the date and title still change, and only the
        // hierarchy step is skipped.
        entry->setAddedDate(day);
        entry->refreshJournalAssetTitle();
        if (manager)
            manager->updateHierarchyForJournalAsset(entry);
    }
    m_addedDateChangeButton->setEnabled(false);
}

void registerJournalEntryInspectorClasses()
{
    registerInspectorModuleClass(QStringLiteral("JournalEntryInspectorController"),
                                 [] { return new JournalEntryInspectorController; });
}

} // namespace inspector
