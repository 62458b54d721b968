// The shared stores: when each is handed out, what is announced, and the
// release-notes addresses.
#include "app/Globals.h"
#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/CalendarStore.h"
#include "platform/Contacts.h"
#include "platform/NotificationCenter.h"
#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>

namespace {

using app::Globals;
using app::StoreAuthorizationStatus;
using app::StoreEntityType;

// Stands in for whoever answers access requests (on other systems, the
// user through the system's prompt): statuses and answers as scripted,
// answered a turn later.
class ScriptedAuthority : public app::StoreAccessAuthority {
public:
    StoreAuthorizationStatus authorizationStatusForEntityType(StoreEntityType type) const override
    {
        // A type without a scripted status counts as not determined, so a test that scripts only
        // answers still goes through the asking.
        return statuses.value(type, StoreAuthorizationStatus::NotDetermined);
    }
    void requestAccessForEntityType(StoreEntityType type, std::function<void(bool)> completion) override
    {
        // Requests are kept in order and with duplicates, so a test can see both which type was
        // asked first and whether one was asked twice.
        asked << type;
        const bool granted = answers.value(type, false);
        // The call is queued although the application object lives on the same thread. A direct
        // call would run the completion inside the request, and the answer would be there before
        // the first store call returned. The answer is read before queueing, so later changes to
        // the script do not affect it.
        QMetaObject::invokeMethod(
            qApp, [completion = std::move(completion), granted] { completion(granted); }, Qt::QueuedConnection);
    }

    QMap<StoreEntityType, StoreAuthorizationStatus> statuses;
    QMap<StoreEntityType, bool> answers;
    QList<StoreEntityType> asked;
};

class GlobalsTest : public tavlo::test::FolderFixture {
protected:
    void TearDown() override
    {
        // The handlers capture this fixture and the notification center outlives it, so they have
        // to go before the fixture does.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        tavlo::test::FolderFixture::TearDown();
    }

    Globals& makeGlobals(std::unique_ptr<app::StoreAccessAuthority> authority)
    {
        // The observers are registered for this particular object, so it has to exist before they
        // are added. Ownership of the authority passes to it here.
        globals = std::make_unique<Globals>(path("Calendars"), path("Contacts"), std::move(authority));
        for (const QString& name :
             {app::kEventStoreAccessChangedNotification, app::kContactStoreAccessChangedNotification})
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, globals.get(), [this](const platform::Notification& posted) {
                    notifications << posted.name;
                    // The store is asked for from inside the handler, which records whether it was
                    // already available at the moment of the announcement. Contact notifications
                    // add no entry, so this list runs parallel to the event store announcements
                    // only.
                    if (posted.name == app::kEventStoreAccessChangedNotification)
                        storeAtNotification << (globals->eventStore() != nullptr);
                });
        return *globals;
    }

    // The answers that were due arrive.
    static void turn()
    {
        // The request for reminders starts only once the events answer has arrived, so two queued
        // answers follow one another. Several passes leave room for the whole chain.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<Globals> globals;
    QStringList notifications;
    QList<bool> storeAtNotification;
};

TEST_F(GlobalsTest, TheEventStoreComesOnlyWhenEventsAndRemindersAreBothGranted)
{
    // The statuses are what the authority reports before anyone is asked; the answers count only
    // where a request is really made.
    const struct {
        const char* name;
        StoreAuthorizationStatus events;
        StoreAuthorizationStatus reminders;
        bool eventsAnswer;
        bool remindersAnswer;
        int notifications;
        bool store;
    } cases[] = {
        {"both asked and granted", StoreAuthorizationStatus::NotDetermined, StoreAuthorizationStatus::NotDetermined,
         true, true, 2, true},
        {"reminders refused", StoreAuthorizationStatus::NotDetermined, StoreAuthorizationStatus::NotDetermined, true,
         false, 2, false},
        {"events refused", StoreAuthorizationStatus::FullAccess, StoreAuthorizationStatus::WriteOnly, false, true, 2,
         false},
        {"events denied before", StoreAuthorizationStatus::Denied, StoreAuthorizationStatus::NotDetermined, true, true,
         0, false},
        {"reminders restricted", StoreAuthorizationStatus::NotDetermined, StoreAuthorizationStatus::Restricted, true,
         true, 1, false},
        {"limited, so never asked", StoreAuthorizationStatus::Limited, StoreAuthorizationStatus::NotDetermined, true,
         true, 0, false},
    };
    // The count follows the chain of requests. With reminders restricted, events are asked and
    // announced, then the second request is never made: one notification, no store. With events
    // denied before, the chain ends at once: none. The row with events refused shows that full
    // access still leads to a request, and that a refusal does not keep reminders from being
    // asked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notifications.clear();
        storeAtNotification.clear();
        auto authority = std::make_unique<ScriptedAuthority>();
        // The authority is moved away below, so this pointer is good only as long as globals holds
        // it, until the reset at the end of the pass.
        ScriptedAuthority* script = authority.get();
        script->statuses = {{StoreEntityType::Events, c.events}, {StoreEntityType::Reminders, c.reminders}};
        script->answers = {{StoreEntityType::Events, c.eventsAnswer}, {StoreEntityType::Reminders, c.remindersAnswer}};
        Globals& shared = makeGlobals(std::move(authority));

        // This call has two effects: it returns null and it starts the requests, so it has to come
        // before turn().
        EXPECT_EQ(shared.eventStore(), nullptr) << "the first call answers before access is known";
        EXPECT_TRUE(notifications.isEmpty()) << "answers come a turn later";
        turn();
        EXPECT_EQ(notifications.size(), c.notifications);
        EXPECT_EQ(shared.eventStore() != nullptr, c.store);
        EXPECT_EQ(shared.eventStore(), shared.eventStore()) << "one store";
        if (c.notifications == 2) {
            // Reminders are asked for only after the events answer.
            EXPECT_EQ(script->asked, (QList<StoreEntityType>{StoreEntityType::Events, StoreEntityType::Reminders}));
            // Even with both granted, the first announcement finds no store, because reminders are
            // still unanswered. Only the second can find one.
            EXPECT_EQ(storeAtNotification, (QList<bool>{false, c.store}));
        }
        EXPECT_FALSE(notifications.contains(app::kContactStoreAccessChangedNotification));
        globals.reset();
        // makeGlobals registers again under the same observer for each row. The old registrations
        // are dropped so that a new object at a reused address is not recorded twice.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
    }
}

TEST_F(GlobalsTest, AGrantedAccessIsNeitherAskedForAgainNorTakenBack)
{
    auto authority = std::make_unique<ScriptedAuthority>();
    ScriptedAuthority* script = authority.get();
    script->answers = {{StoreEntityType::Events, true}, {StoreEntityType::Reminders, true}};
    Globals& shared = makeGlobals(std::move(authority));
    // The result is ignored on purpose: the call only sets the requests going, and the store is
    // there after the turn.
    shared.eventStore();
    turn();
    ASSERT_NE(shared.eventStore(), nullptr);
    // Both statuses turn to denied after the grant. The calls below still succeed only if the
    // grant is remembered and the status is not consulted again.
    script->statuses = {{StoreEntityType::Events, StoreAuthorizationStatus::Denied},
                        {StoreEntityType::Reminders, StoreAuthorizationStatus::Denied}};
    EXPECT_TRUE(shared.requestAccessToEvents());
    EXPECT_TRUE(shared.requestAccessToReminders());
    EXPECT_NE(shared.eventStore(), nullptr);
    // One request for each type from the first call; the two explicit requests after the grant add
    // none.
    EXPECT_EQ(script->asked.size(), 2);
}

TEST_F(GlobalsTest, ContactsAlreadyAuthorizedComeAtOnceWithoutANotification)
{
    // In the four rows that must not ask, the scripted answer is the opposite of the expected
    // result, so a needless request would show.
    const struct {
        const char* name;
        StoreAuthorizationStatus status;
        bool answer;
        bool storeAtOnce;
        bool storeLater;
        int notifications;
    } cases[] = {
        {"authorized", StoreAuthorizationStatus::FullAccess, false, true, true, 0},
        {"denied", StoreAuthorizationStatus::Denied, true, false, false, 0},
        {"restricted", StoreAuthorizationStatus::Restricted, true, false, false, 0},
        {"asked and granted", StoreAuthorizationStatus::NotDetermined, true, false, true, 1},
        {"asked and refused", StoreAuthorizationStatus::NotDetermined, false, false, false, 1},
        {"limited", StoreAuthorizationStatus::Limited, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notifications.clear();
        auto authority = std::make_unique<ScriptedAuthority>();
        authority->statuses = {{StoreEntityType::Contacts, c.status}};
        authority->answers = {{StoreEntityType::Contacts, c.answer}};
        Globals& shared = makeGlobals(std::move(authority));
        // Full access gives the contact store in the first call, where the event store would still
        // have asked. When the status is not determined, this call returns null and starts the one
        // request whose answer arrives in the turn below.
        EXPECT_EQ(shared.contactStore() != nullptr, c.storeAtOnce);
        turn();
        EXPECT_EQ(shared.contactStore() != nullptr, c.storeLater);
        EXPECT_EQ(notifications.size(), c.notifications);
        // first() needs an entry, and rows that expect no notification have none.
        if (c.notifications)
            EXPECT_EQ(notifications.first(), app::kContactStoreAccessChangedNotification);
        globals.reset();
        platform::NotificationCenter::defaultCenter().removeObserver(this);
    }
}

TEST_F(GlobalsTest, TheProgramsOwnFilesAreGrantedWhileTheirFoldersCanBeUsed)
{
    // Calendars: two notifications a turn later, then the store.
    Globals& shared = makeGlobals(std::make_unique<app::OwnFilesAccessAuthority>(path("Calendars")));
    EXPECT_EQ(shared.eventStore(), nullptr);
    turn();
    // The same name appears twice: once for the events answer and once for the reminders answer.
    EXPECT_EQ(notifications, (QStringList{app::kEventStoreAccessChangedNotification,
                                          app::kEventStoreAccessChangedNotification}));
    ASSERT_NE(shared.eventStore(), nullptr);
    EXPECT_EQ(shared.eventStore()->folder(), path("Calendars"));
    // Contacts: at once, without a notification, with no folder yet.
    EXPECT_NE(shared.contactStore(), nullptr);
    EXPECT_EQ(notifications.size(), 2);

    // A file where the calendars folder should be: no access.
    globals.reset();
    notifications.clear();
    ASSERT_TRUE(QDir().mkpath(path("Blocked")));
    // An ordinary file occupies the path, so no folder can be made there. It is closed at once,
    // since only its presence matters.
    QFile blocker(path("Blocked/Calendars"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Built without makeGlobals, so no observer is added for this object; only the store is of
    // interest. The authority judges a folder of its own, so both must be given the same path.
    globals = std::make_unique<Globals>(path("Blocked/Calendars"), path("Contacts"),
                                        std::make_unique<app::OwnFilesAccessAuthority>(path("Blocked/Calendars")));
    EXPECT_EQ(globals->eventStore(), nullptr);
    turn();
    // The null before the turn is expected even when access is granted. This second one shows that
    // it was refused.
    EXPECT_EQ(globals->eventStore(), nullptr);
    EXPECT_TRUE(blocker.exists()) << "the file in the way is left alone";
}

TEST(GlobalsAddresses, TheReleaseNotesOfAMajorVersionAreOnTheMakersSecureSite)
{
    // The site has to end in a slash, because the rest of the path is appended directly.
    const QString site = hvcore::quenfarSecureHomeURL();
    EXPECT_EQ(Globals::majorVersionReleaseNotesURLForMajorVersion(5),
              QUrl(site + QStringLiteral("tavlo/releasenotes/?v=5")));
    EXPECT_EQ(Globals::majorVersionEmbeddedWhatsNewURLForMajorVersion(5),
              QUrl(site + QStringLiteral("tavlo/releasenotes/?v=5&f=whatsnew")));
    // The instance method must agree with the static one for the version that is running.
    EXPECT_EQ(Globals::shared().majorVersionReleaseNotesURL(),
              Globals::majorVersionReleaseNotesURLForMajorVersion(hvcore::majorVersion()));
    // The comparisons above use the same site on both sides and would hold for http as well, so
    // the scheme needs its own check.
    EXPECT_EQ(QUrl(site).scheme(), QStringLiteral("https"));
}

} // namespace
