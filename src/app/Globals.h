#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class CalendarStore;
class ContactStore;
class FileContactStore;
} // namespace platform

namespace app {

inline const QString kEventStoreAccessChangedNotification = QStringLiteral("EventStore Access Changed");
inline const QString kContactStoreAccessChangedNotification = QStringLiteral("ContactStore Access Changed");

enum class StoreEntityType { Events, Reminders, Contacts };
enum class StoreAuthorizationStatus { NotDetermined, Restricted, Denied, FullAccess, WriteOnly, Limited };

// Who decides whether the program may use its calendars and address book.
class StoreAccessAuthority {
public:
    virtual ~StoreAccessAuthority() = default;
    virtual StoreAuthorizationStatus authorizationStatusForEntityType(StoreEntityType type) const = 0;
    // The answer comes on the main thread, never from inside this call.
    virtual void requestAccessForEntityType(StoreEntityType type, std::function<void(bool granted)> completion) = 0;
};

// The stores are the program's own files, so access is the use of their
// folders: calendars while their folder can be made and written, contacts
// always (a missing folder holds none). Calendar answers come a turn later.
class OwnFilesAccessAuthority : public StoreAccessAuthority {
public:
    explicit OwnFilesAccessAuthority(const QString& calendarsFolder);
    StoreAuthorizationStatus authorizationStatusForEntityType(StoreEntityType type) const override;
    void requestAccessForEntityType(StoreEntityType type, std::function<void(bool granted)> completion) override;

private:
    QString m_calendarsFolder;
};

// The application's one calendar store and one contact store, made on first
// use, with the access answers remembered; and the addresses of the release
// notes. Main thread, except that the calendar sync reads eventStore() on
// its own queue once the store exists.
class Globals : public QObject {
    Q_OBJECT
public:
    // The stores in $XDG_DATA_HOME/Tavlo, on the program's own files.
    static Globals& shared();

    Globals(const QString& calendarsFolder, const QString& contactsFolder,
            std::unique_ptr<StoreAccessAuthority> authority, QObject* parent = nullptr);
    ~Globals() override;

    bool isAccessToEventsGranted() const { return m_isAccessToEventsGranted; }
    void setIsAccessToEventsGranted(bool granted) { m_isAccessToEventsGranted = granted; }
    bool isAccessToRemindersGranted() const { return m_isAccessToRemindersGranted; }
    void setIsAccessToRemindersGranted(bool granted) { m_isAccessToRemindersGranted = granted; }
    bool isAccessToContactsGranted() const { return m_isAccessToContactsGranted; }
    void setIsAccessToContactsGranted(bool granted) { m_isAccessToContactsGranted = granted; }

    // Makes the store on first use and asks for access; the store only once
    // both events and reminders are granted, so the first call answers
    // none and "EventStore Access Changed" tells when to ask again.
    platform::CalendarStore* eventStore();
    bool requestAccessToEvents();
    bool requestAccessToReminders();
    // The same for contacts; their answer is known at once.
    const platform::ContactStore* contactStore();
    bool requestAccessToContacts();

    void sendEventStoreAccessChangedNotification();
    void sendContactStoreAccessChangedNotification();

    QUrl majorVersionReleaseNotesURL() const;
    static QUrl majorVersionReleaseNotesURLForMajorVersion(unsigned majorVersion);
    static QUrl majorVersionEmbeddedWhatsNewURLForMajorVersion(unsigned majorVersion);

private:
    QString m_calendarsFolder;
    QString m_contactsFolder;
    std::unique_ptr<StoreAccessAuthority> m_authority;
    // The calendar sync reads them on its own queue.
    std::atomic<bool> m_isAccessToEventsGranted = false;
    std::atomic<bool> m_isAccessToRemindersGranted = false;
    std::atomic<bool> m_isAccessToContactsGranted = false;
    std::unique_ptr<platform::CalendarStore> m_eventStore;
    std::unique_ptr<platform::FileContactStore> m_contactStore;
};

} // namespace app
