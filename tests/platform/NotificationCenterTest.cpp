/*
 * Exercises NotificationCenter, each test with a center of its own so that registrations do not
 * mix. A registration ties an observer pointer and a handler to a name and a sender, either of
 * which may be left open, and a post calls the matching handlers before it returns. The tests
 * collect the calls in lists or counters to check matching, order, the data passed, changes made
 * during a post and the ways a registration ends.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

using platform::Notification;
using platform::NotificationCenter;

namespace {

struct Recorder {
    QStringList calls;
    platform::NotificationHandler handler(const QString& label)
    {
        // The handler captures this, so the Recorder must outlive every post that can reach it.
        // The label is copied.
        return [this, label](const Notification& n) { calls << label + QLatin1Char(':') + n.name; };
    }
};

} // namespace

TEST(NotificationCenter, CallsMatchingObserversInRegistrationOrder)
{
    NotificationCenter center;
    Recorder recorder;
    // Only the addresses count here: they serve as the identities of two senders.
    int sender = 0, otherSender = 0;
    center.addObserver(&recorder, QStringLiteral("A"), nullptr, recorder.handler("first"));
    // A null name matches every name, as a null object matches every sender.
    center.addObserver(&recorder, QString(), nullptr, recorder.handler("any-name"));
    center.addObserver(&recorder, QStringLiteral("A"), &sender, recorder.handler("from-sender"));
    center.addObserver(&recorder, QStringLiteral("A"), &otherSender, recorder.handler("from-other"));
    center.addObserver(&recorder, QStringLiteral("B"), nullptr, recorder.handler("b-only"));

    // Three of the five registrations match. The fourth waits for another sender and the fifth for
    // another name.
    center.postNotificationName(QStringLiteral("A"), &sender);

    EXPECT_EQ(recorder.calls, (QStringList{"first:A", "any-name:A", "from-sender:A"}));
}

TEST(NotificationCenter, PassesObjectAndUserInfo)
{
    NotificationCenter center;
    int sender = 7;
    const Notification* seen = nullptr;
    QVariantMap info;
    center.addObserver(&center, QStringLiteral("N"), nullptr, [&](const Notification& n) {
        // The pointer is only compared with null later and not followed, since the notification
        // need not outlive the post.
        seen = &n;
        info = n.userInfo;
        EXPECT_EQ(*n.objectAs<int>(), 7);
    });
    center.postNotificationName(QStringLiteral("N"), &sender, {{QStringLiteral("key"), 3}});
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(info.value(QStringLiteral("key")).toInt(), 3);
}

TEST(NotificationCenter, ObserverRemovingItselfAndOthersDuringPost)
{
    NotificationCenter center;
    QStringList calls;
    int first = 0, second = 0, third = 0;
    // The first handler removes its own registration while it runs, and that of second before its
    // turn comes, so second is not called even in this post.
    center.addObserver(&first, QStringLiteral("N"), nullptr, [&](const Notification&) {
        calls << QStringLiteral("first");
        center.removeObserver(&first);
        center.removeObserver(&second);
    });
    center.addObserver(&second, QStringLiteral("N"), nullptr, [&](const Notification&) { calls << QStringLiteral("second"); });
    center.addObserver(&third, QStringLiteral("N"), nullptr, [&](const Notification&) {
        calls << QStringLiteral("third");
        // Added during a post: only later posts see it.
        center.addObserver(&third, QStringLiteral("N"), nullptr, [&](const Notification&) { calls << QStringLiteral("late"); });
    });

    center.postNotificationName(QStringLiteral("N"));
    EXPECT_EQ(calls, (QStringList{"first", "third"}));

    calls.clear();
    center.postNotificationName(QStringLiteral("N"));
    // In the second post third runs again and adds another "late", which has to wait. The one
    // added in the first post runs, so "late" appears once.
    EXPECT_EQ(calls, (QStringList{"third", "late"}));
}

TEST(NotificationCenter, RemovalByNameObjectAndToken)
{
    NotificationCenter center;
    int observer = 0, sender = 0;
    int a = 0, b = 0, c = 0;
    center.addObserver(&observer, QStringLiteral("A"), &sender, [&](const Notification&) { ++a; });
    center.addObserver(&observer, QStringLiteral("B"), nullptr, [&](const Notification&) { ++b; });
    const auto token = center.addObserver(&observer, QStringLiteral("C"), nullptr, [&](const Notification&) { ++c; });

    // The null object stands for any sender, so this also ends a registration made for one sender.
    // The one for B stays, although the observer is the same.
    center.removeObserver(&observer, QStringLiteral("A"), nullptr);
    center.removeObserverToken(token);
    // All three posts carry the sender that A was registered for, so a count of zero must come
    // from the removal and not from a mismatch.
    for (const char* name : {"A", "B", "C"})
        center.postNotificationName(QString::fromLatin1(name), &sender);

    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
}

TEST(NotificationCenter, ContextObjectEndsRegistrationWhenDestroyed)
{
    NotificationCenter center;
    int calls = 0;
    {
        // The observer is a QObject this time. Its destruction at the closing brace ends the
        // registration without a call to removeObserver, so the second post adds nothing.
        QObject context;
        center.addObserver(&context, QStringLiteral("N"), nullptr, [&](const Notification&) { ++calls; });
        center.postNotificationName(QStringLiteral("N"));
    }
    center.postNotificationName(QStringLiteral("N"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(center.hasObservers(QStringLiteral("N")));
}
