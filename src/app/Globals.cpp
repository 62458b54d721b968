/*
 * Hands out the calendar and contact stores once the access authority has granted their use. The
 * first request for a store creates it and asks for access; grants are kept in flags, and the
 * calendar store needs those for both events and reminders. Answers to such requests come back
 * through callbacks that set the flags and post a notification, after which callers should ask for
 * the store again. The release notes URLs are built from the major version and share none of this
 * state.
 */
#include "app/Globals.h"

#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/CalendarStore.h"
#include "platform/Contacts.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"

#include <QPointer>

namespace app {

OwnFilesAccessAuthority::OwnFilesAccessAuthority(const QString& calendarsFolder)
    : m_calendarsFolder(calendarsFolder)
{
}

StoreAuthorizationStatus OwnFilesAccessAuthority::authorizationStatusForEntityType(StoreEntityType) const
{
    // Nobody else decides: calendars are asked for like any store, and the
    // answer is whether their folder is usable.
    return StoreAuthorizationStatus::FullAccess;
}

void OwnFilesAccessAuthority::requestAccessForEntityType(StoreEntityType type,
                                                         std::function<void(bool granted)> completion)
{
    // Contacts are granted without touching the disk. For the other types the folder is prepared
    // here, during the call, and only the answer is put off.
    const bool granted =
        type == StoreEntityType::Contacts || platform::CalendarStore(m_calendarsFolder).prepareFolder();
    // Queued so that the caller finishes its own work before the completion runs; the completion
    // moves into the lambda because this function returns first.
    platform::RunLoop::main().performOnMainQueue(
        [completion = std::move(completion), granted] { completion(granted); });
}

Globals& Globals::shared()
{
    // Lives until the program ends; never destroyed after the application object.
    static Globals* globals = [] {
        // The same folder goes to the store and to the authority, so the access check tests the
        // folder that the store will use.
        const QString calendars = platform::CalendarStore::defaultCalendarsFolder();
        return new Globals(calendars, platform::FileContactStore::defaultContactsFolder(),
                           std::make_unique<OwnFilesAccessAuthority>(calendars));
    }();
    return *globals;
}

Globals::Globals(const QString& calendarsFolder, const QString& contactsFolder,
                 std::unique_ptr<StoreAccessAuthority> authority, QObject* parent)
    : QObject(parent)
    , m_calendarsFolder(calendarsFolder)
    , m_contactsFolder(contactsFolder)
    , m_authority(std::move(authority))
{
}

// Defined here because the header only forward declares the store types, and destroying their
// unique_ptr needs the full types.
Globals::~Globals() = default;

platform::CalendarStore* Globals::eventStore()
{
    // Access is asked for only when the store is made. Later calls just read the flags, so after a
    // refusal requestAccessToEvents() has to be called again.
    if (!m_eventStore) {
        m_eventStore = std::make_unique<platform::CalendarStore>(m_calendarsFolder);
        requestAccessToEvents();
    }
    return m_isAccessToEventsGranted && m_isAccessToRemindersGranted ? m_eventStore.get() : nullptr;
}

// Returns what is known now: false may mean refused or not answered yet.
bool Globals::requestAccessToEvents()
{
    if (m_isAccessToEventsGranted)
        return true;
    switch (m_authority->authorizationStatusForEntityType(StoreEntityType::Events)) {
    // Even full access goes through a request, since OwnFilesAccessAuthority reports it for each
    // type and checks the folder only when asked.
    case StoreAuthorizationStatus::NotDetermined:
    case StoreAuthorizationStatus::FullAccess:
    case StoreAuthorizationStatus::WriteOnly: {
        // The answer can arrive after this object is gone, and the guarded pointer is then null.
        QPointer<Globals> self(this);
        // Reminders are asked for only once the events answer is in.
        m_authority->requestAccessForEntityType(StoreEntityType::Events, [self](bool granted) {
            if (!self)
                return;
            if (granted)
                self->m_isAccessToEventsGranted = true;
            // Runs after a refusal too. On a fresh start with OwnFilesAccessAuthority there are
            // two notifications: at the first the reminders answer is still queued and
            // eventStore() gives null, and the second follows that answer.
            self->requestAccessToReminders();
            self->sendEventStoreAccessChangedNotification();
        });
        break;
    }
    // Refused without a request, so no notification is posted either.
    case StoreAuthorizationStatus::Restricted:
    case StoreAuthorizationStatus::Denied:
        m_isAccessToEventsGranted = false;
        break;
    // Limited lands here: nothing is asked for and the flag stays as it was.
    default:
        break;
    }
    return m_isAccessToEventsGranted;
}

// Works like the events request, but starts no further one when its answer comes.
bool Globals::requestAccessToReminders()
{
    if (m_isAccessToRemindersGranted)
        return true;
    switch (m_authority->authorizationStatusForEntityType(StoreEntityType::Reminders)) {
    case StoreAuthorizationStatus::NotDetermined:
    case StoreAuthorizationStatus::FullAccess:
    case StoreAuthorizationStatus::WriteOnly: {
        QPointer<Globals> self(this);
        m_authority->requestAccessForEntityType(StoreEntityType::Reminders, [self](bool granted) {
            if (!self)
                return;
            if (granted)
                self->m_isAccessToRemindersGranted = true;
            self->sendEventStoreAccessChangedNotification();
        });
        break;
    }
    case StoreAuthorizationStatus::Restricted:
    case StoreAuthorizationStatus::Denied:
        m_isAccessToRemindersGranted = false;
        break;
    default:
        break;
    }
    return m_isAccessToRemindersGranted;
}

// With full access the flag is set during the request, so even the first call can return the
// store.
const platform::ContactStore* Globals::contactStore()
{
    if (!m_contactStore) {
        m_contactStore = std::make_unique<platform::FileContactStore>(m_contactsFolder);
        requestAccessToContacts();
    }
    return m_isAccessToContactsGranted ? m_contactStore.get() : nullptr;
}

bool Globals::requestAccessToContacts()
{
    if (m_isAccessToContactsGranted)
        return true;
    switch (m_authority->authorizationStatusForEntityType(StoreEntityType::Contacts)) {
    case StoreAuthorizationStatus::Restricted:
    case StoreAuthorizationStatus::Denied:
        m_isAccessToContactsGranted = false;
        break;
    // Only an undecided status leads to a request and a notification; full access is taken at
    // once, without either.
    case StoreAuthorizationStatus::NotDetermined: {
        QPointer<Globals> self(this);
        m_authority->requestAccessForEntityType(StoreEntityType::Contacts, [self](bool granted) {
            if (!self)
                return;
            if (granted)
                self->m_isAccessToContactsGranted = true;
            self->sendContactStoreAccessChangedNotification();
        });
        break;
    }
    case StoreAuthorizationStatus::FullAccess:
        m_isAccessToContactsGranted = true;
        break;
    // WriteOnly and Limited end here, so neither of them opens the contact store.
    default:
        break;
    }
    return m_isAccessToContactsGranted;
}

void Globals::sendEventStoreAccessChangedNotification()
{
    platform::NotificationCenter::defaultCenter().postNotificationName(kEventStoreAccessChangedNotification, this);
}

void Globals::sendContactStoreAccessChangedNotification()
{
    platform::NotificationCenter::defaultCenter().postNotificationName(kContactStoreAccessChangedNotification, this);
}

QUrl Globals::majorVersionReleaseNotesURL() const
{
    return majorVersionReleaseNotesURLForMajorVersion(hvcore::majorVersion());
}

// Version 3 gives "tavlo/releasenotes/?v=3", joined directly to the home URL, which must therefore
// bring its own trailing slash.
QUrl Globals::majorVersionReleaseNotesURLForMajorVersion(unsigned majorVersion)
{
    return QUrl(hvcore::quenfarSecureHomeURL() + QStringLiteral("tavlo/releasenotes/?v=%1").arg(majorVersion));
}

// The same page and version, with "f=whatsnew" added to the query.
QUrl Globals::majorVersionEmbeddedWhatsNewURLForMajorVersion(unsigned majorVersion)
{
    return QUrl(hvcore::quenfarSecureHomeURL()
                + QStringLiteral("tavlo/releasenotes/?v=%1&f=whatsnew").arg(majorVersion));
}

} // namespace app
