// The screen colour comes from the desktop portal's Screenshot PickColor.
// Its replies are checked before they become a colour; without a portal the
// handler still runs, later, with nothing. The tests that talk to a portal
// run a bus of their own, standing at the session bus's address, with a
// stand-in portal on it.
#include "platform/ColorSampler.h"

#include "PrivateSessionBus.h"
#include "support/TestEnvironment.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServer>
#include <QDBusVariant>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using platform::ColorSampler;

namespace {

// The D-Bus signature follows from the number of doubles written: three give (ddd), two give (dd).
// That lets the tests build structures of the wrong size as well.
QDBusArgument colorStructure(const QList<double>& components)
{
    QDBusArgument written;
    written.beginStructure();
    for (double component : components)
        written << component;
    written.endStructure();
    return written;
}

// Hears what the other end of a private connection sent.
class Hearing : public QObject {
    Q_OBJECT
public:
    QList<QVariant> heard;

public slots:
    // value(0) yields an invalid variant for a message without arguments, so such a message is
    // still counted as heard.
    void hear(const QDBusMessage& message) { heard.append(message.arguments().value(0)); }
};

// A written argument cannot be read; sending it over a connection between
// two ends in this process gives the argument as a reply off the bus has it.
class Wire {
public:
    explicit Wire(const QString& folder)
        : m_server(QStringLiteral("unix:path=") + folder + QStringLiteral("/wire"))
    {
        QObject::connect(&m_server, &QDBusServer::newConnection, &m_hearing, [this](const QDBusConnection& connection) {
            // Kept, or the server closes it.
            m_receivingConnection = std::make_unique<QDBusConnection>(connection);
            // Set from the event loop once the server has accepted the peer. carried() waits for
            // this name to be filled before it sends, and the destructor needs it to close this
            // end.
            m_receiving = connection.name();
            m_receivingConnection->connect(QString(), QStringLiteral("/wire"), QStringLiteral("org.tavlo.Wire"),
                              QStringLiteral("Carry"), &m_hearing, SLOT(hear(QDBusMessage)));
        });
    }
    ~Wire()
    {
        // Qt keeps a named connection until it is disconnected by name. The sender's name is
        // fixed, so if it were left open, a later Wire would be handed this one's connection
        // instead of reaching its own server.
        QDBusConnection::disconnectFromPeer(QStringLiteral("wire-sender"));
        m_receivingConnection.reset();
        if (!m_receiving.isEmpty())
            QDBusConnection::disconnectFromPeer(m_receiving);
    }

    // The value as it arrives at the other end, unwrapped from its variant.
    QVariant carried(const QVariant& value)
    {
        // The first call opens the connection and later calls get the same one back by name. The
        // server therefore reports one peer, and m_receiving stays valid for every value carried.
        QDBusConnection sending = QDBusConnection::connectToPeer(m_server.address(), QStringLiteral("wire-sender"));
        if (!sending.isConnected() || !QTest::qWaitFor([this] { return !m_receiving.isEmpty(); }, 5000))
            return {};
        QDBusMessage carry =
            QDBusMessage::createSignal(QStringLiteral("/wire"), QStringLiteral("org.tavlo.Wire"), QStringLiteral("Carry"));
        // Wrapped as a D-Bus variant so that a value of whatever type travels under the same
        // signature, just as values travel in the portal's results map.
        carry << QVariant::fromValue(QDBusVariant(value));
        // Earlier values stay in the list, so arrival is told by the list growing past this count,
        // and last() is then the value sent here.
        const qsizetype before = m_hearing.heard.size();
        if (!sending.send(carry) || !QTest::qWaitFor([&] { return m_hearing.heard.size() > before; }, 5000))
            return {};
        return m_hearing.heard.last().value<QDBusVariant>().variant();
    }

private:
    QDBusServer m_server;
    Hearing m_hearing;
    std::unique_ptr<QDBusConnection> m_receivingConnection;
    QString m_receiving;
};

class ColorSamplerResponseTest : public ::testing::Test {
protected:
    // A fresh folder for each test, so the socket name "wire" is free in it.
    QTemporaryDir folder{tavlo::test::TestEnvironment::root() + QStringLiteral("/wire-XXXXXX")};
};

} // namespace

TEST_F(ColorSamplerResponseTest, OnlyASuccessWithThreeComponentsFromZeroToOneIsAColour)
{
    ASSERT_TRUE(folder.isValid());
    Wire wire(folder.path());
    const QVariant offTheBus = wire.carried(QVariant::fromValue(colorStructure({0.25, 0.5, 0.75})));
    // The structure cases below mean something only if the value is still a raw argument that the
    // sampler has to read itself.
    ASSERT_EQ(offTheBus.metaType(), QMetaType::fromType<QDBusArgument>()) << "a structure arrives as an argument";
    const QVariant twoOffTheBus = wire.carried(QVariant::fromValue(colorStructure({0.25, 0.5})));
    const QVariant fourOffTheBus = wire.carried(QVariant::fromValue(colorStructure({0.25, 0.5, 0.75, 1.0})));
    const QVariant blackOffTheBus = wire.carried(QVariant::fromValue(colorStructure({0.0, 0.0, 0.0})));

    const QColor expected = QColor::fromRgbF(0.25f, 0.5f, 0.75f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const QString color = QStringLiteral("color");
    const struct {
        const char* name;
        uint response;
        QVariantMap results;
        // Empty means the reply has to be refused. Several refused cases carry a perfectly good
        // colour, so that only the response code can be the reason.
        std::optional<QColor> color;
    } cases[] = {
        {"a (ddd) structure off the bus", 0, {{color, offTheBus}}, expected},
        {"black off the bus", 0, {{color, blackOffTheBus}}, QColor::fromRgbF(0, 0, 0)},
        {"a list of three numbers", 0, {{color, QVariantList{0.25, 0.5, 0.75}}}, expected},
        {"white at the upper bound", 0, {{color, QVariantList{1.0, 1.0, 1.0}}}, QColor::fromRgbF(1, 1, 1)},
        {"cancelled", 1, {{color, offTheBus}}, std::nullopt},
        {"failed otherwise", 2, {{color, QVariantList{0.25, 0.5, 0.75}}}, std::nullopt},
        {"no colour in the results", 0, {{QStringLiteral("colour"), QVariantList{0.25, 0.5, 0.75}}}, std::nullopt},
        {"two numbers", 0, {{color, QVariantList{0.25, 0.5}}}, std::nullopt},
        {"two numbers off the bus", 0, {{color, twoOffTheBus}}, std::nullopt},
        {"four numbers", 0, {{color, QVariantList{0.25, 0.5, 0.75, 1.0}}}, std::nullopt},
        {"four numbers off the bus", 0, {{color, fourOffTheBus}}, std::nullopt},
        {"above one", 0, {{color, QVariantList{0.25, 1.2, 0.75}}}, std::nullopt},
        {"below zero", 0, {{color, QVariantList{-0.1, 0.5, 0.75}}}, std::nullopt},
        {"not a number", 0, {{color, QVariantList{0.25, 0.5, nan}}}, std::nullopt},
        {"infinite", 0, {{color, QVariantList{infinity, 0.5, 0.75}}}, std::nullopt},
        {"a string", 0, {{color, QStringLiteral("#4080c0")}}, std::nullopt},
        {"a string among numbers", 0, {{color, QVariantList{0.25, QStringLiteral("0.5"), 0.75}}}, std::nullopt},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::optional<QColor> picked = ColorSampler::colorFromPortalResponse(entry.response, entry.results);
        ASSERT_EQ(picked.has_value(), entry.color.has_value());
        if (picked) {
            // Compares the four 16-bit channels, so both colours go through the same rounding:
            // 0.25 becomes 16384 of 65535 on either side.
            EXPECT_EQ(picked->rgba64(), entry.color->rgba64());
        }
    }
}

TEST(ColorSamplerWithoutPortalTest, TheHandlerRunsLaterWithNothing)
{
    ColorSampler& sampler = ColorSampler::shared();
    // This is the shared sampler of the process, not a copy, so the setting outlasts this test.
    sampler.setAvailableForTesting(false);
    ASSERT_FALSE(sampler.isAvailable());

    std::vector<std::optional<QColor>> answers;
    QObject context;
    sampler.showSamplerWithSelectionHandler(&context, [&](std::optional<QColor> color) { answers.push_back(color); });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    EXPECT_FALSE(sampler.isSampling());
    // The answer can arrive only while the event loop runs, and this wait runs it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    EXPECT_FALSE(answers.front().has_value());

    // A context gone before the answer takes the handler with it.
    auto going = std::make_unique<QObject>();
    bool ran = false;
    sampler.showSamplerWithSelectionHandler(going.get(), [&](std::optional<QColor>) { ran = true; });
    going.reset();
    // Absence cannot be waited for, so the event loop gets 50 ms in which a pending answer would
    // have run the handler.
    QTest::qWait(50);
    EXPECT_FALSE(ran);
}

namespace {

const QString kRequestPrefix = QStringLiteral("/org/freedesktop/portal/desktop/request/");

// Stands in for the desktop portal's Screenshot interface.
class PortalStandIn : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    // Chooses where the answer goes and when. The at-once form sends Response from inside
    // PickColor, the two "told" forms only record a path and leave the sending to the test through
    // respond(), and the error form fails the call itself.
    enum class Answer { OnTheExpectedPathAtOnce, OnAPathOfItsOwnWhenTold, WhenTold, WithAnError };

    // Served to the sampler through the version property. With 2 the sampler becomes available,
    // with 1 it does not.
    uint portalVersion = 2;
    Answer answer = Answer::OnTheExpectedPathAtOnce;
    // Used with color by the at-once answer only. respond() takes its code and components from the
    // caller.
    uint response = 0;
    QList<double> color{0.25, 0.5, 0.75};
    QStringList options;       // the handle tokens asked with
    QStringList requestPaths;  // where each answer goes

    uint version() const { return portalVersion; }

    // The request is an index into requestPaths, counted from 0 in the order of the calls that got
    // a path. A test has to wait until that entry exists, since at() requires a valid index. The
    // components are sent even with a failing code.
    void respond(int request, uint code, const QList<double>& components)
    {
        QDBusMessage signal = QDBusMessage::createSignal(requestPaths.at(request),
                                                         QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << code << QVariantMap{{QStringLiteral("color"), QVariant::fromValue(colorStructure(components))}};
        connection().send(signal);
    }

    // Hides the function of the same name in QDBusContext, which is valid only during a call from
    // the bus. respond() is also called directly by tests, so the connection is looked up by the
    // name given in SetUp().
    QDBusConnection connection() const { return QDBusConnection(QStringLiteral("portal")); }

public slots:
    QDBusObjectPath PickColor(const QString&, const QVariantMap& pickOptions)
    {
        const QString token = pickOptions.value(QStringLiteral("handle_token")).toString();
        options.append(token);
        // Rebuilds the path a caller can work out beforehand from its own bus name: ":1.42" loses
        // the colon and becomes "1_42", and with token "t" the path ends in "request/1_42/t".
        QString sender = message().service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString expected = kRequestPrefix + sender + QLatin1Char('/') + token;
        switch (answer) {
        case Answer::WithAnError:
            // The error reply replaces the normal one, so the empty path returned next is not
            // sent. No request path is recorded either, and the next call's index follows on from
            // the last one that succeeded.
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not now"));
            return {};
        case Answer::OnAPathOfItsOwnWhenTold:
            // A path without sender or token, "own/0" for the first request, which the caller can
            // learn only from the call's reply.
            requestPaths.append(kRequestPrefix + QStringLiteral("own/%1").arg(requestPaths.size()));
            break;
        case Answer::WhenTold:
            requestPaths.append(expected);
            break;
        case Answer::OnTheExpectedPathAtOnce:
            requestPaths.append(expected);
            // Before the call's own reply: heard only by who listened first.
            respond(int(requestPaths.size()) - 1, response, color);
            break;
        }
        return QDBusObjectPath(requestPaths.last());
    }
};

class ColorSamplerPortalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bus = std::make_unique<PrivateSessionBus>();
        if (!bus->start(runtime))
            GTEST_SKIP() << "dbus-daemon is not installed";
        QDBusConnection side = QDBusConnection::connectToBus(bus->address, QStringLiteral("portal"));
        // The object is registered before the service name is claimed, so whoever reacts to the
        // name appearing finds something there to ask.
        ASSERT_TRUE(side.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(side.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        bus.reset();
        // The runtime folder is the same for all tests of this fixture, so these two names are
        // cleared before the next bus starts there.
        QFile::remove(runtime + QStringLiteral("/bus"));
        QFile::remove(runtime + QStringLiteral("/bus.conf"));
    }

    // The sampler asks the session bus once per process: only a process
    // whose session bus is this test's can hear the stand-in.
    bool sessionBusIsOurs() const { return QDBusConnection::sessionBus().isConnected(); }

    // The sampler, after the stand-in told it its version.
    ColorSampler& sampler()
    {
        ColorSampler& shared = ColorSampler::shared();
        // The caller checks whether it came.
        (void)QTest::qWaitFor([&] { return shared.isAvailable(); }, 5000);
        return shared;
    }

    // Whatever the sampler sent has reached the bus before anything the
    // portal sends next.
    static void settle()
    {
        // The wait lets queued sends happen. The blocking question that follows uses the same
        // connection, and a connection keeps its messages in order, so once the reply is back the
        // bus has taken everything sent before it, such as a request to receive a signal.
        QTest::qWait(100);
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    const QString runtime = tavlo::test::TestEnvironment::root() + QStringLiteral("/runtime");
    std::unique_ptr<PrivateSessionBus> bus;
    PortalStandIn portal;
    std::vector<std::optional<QColor>> answers;
    // Appends to the fixture's list through this, so an answer has to arrive while the fixture
    // still lives.
    ColorSampler::SelectionHandler recorder()
    {
        return [this](std::optional<QColor> color) { answers.push_back(color); };
    }
};

} // namespace

TEST_F(ColorSamplerPortalTest, AVersionTwoPortalPicksTheColourItAnswersWith)
{
    if (!sessionBusIsOurs())
        GTEST_SKIP() << "the session bus of this process is not the test's";
    ColorSampler& shared = ColorSampler::shared();
    // Has to listen before the wait, or the change would pass unseen. The count of one below also
    // requires that the sampler was not yet available when this test began.
    QSignalSpy availability(&shared, &ColorSampler::availabilityChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shared.isAvailable(); }, 5000));
    EXPECT_EQ(availability.size(), 1);

    QObject context;
    shared.showSamplerWithSelectionHandler(&context, recorder());
    // Sampling counts as running as soon as the call returns, while the answer needs the event
    // loop.
    EXPECT_TRUE(shared.isSampling());
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    ASSERT_TRUE(answers.front().has_value());
    EXPECT_EQ(answers.front()->rgba64(), QColor::fromRgbF(0.25f, 0.5f, 0.75f).rgba64());
    EXPECT_FALSE(shared.isSampling());
    ASSERT_EQ(portal.options.size(), 1);
    EXPECT_FALSE(portal.options.front().isEmpty()) << "the answer's path is named by the token";

    // Each sampling has a token of its own.
    shared.showSamplerWithSelectionHandler(&context, recorder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
    ASSERT_EQ(portal.options.size(), 2);
    // With the same token, both samplings would share one request path, and an answer to the first
    // could be taken for the second's.
    EXPECT_NE(portal.options.at(0), portal.options.at(1));
}

TEST_F(ColorSamplerPortalTest, AnOlderPortalIsNotUsed)
{
    if (!sessionBusIsOurs())
        GTEST_SKIP() << "the session bus of this process is not the test's";
    // Set before the waits below, because the property is read from this object when the sampler's
    // question is served by the event loop.
    portal.portalVersion = 1;
    ColorSampler& shared = ColorSampler::shared();
    QSignalSpy availability(&shared, &ColorSampler::availabilityChanged);
    settle();
    QTest::qWait(100);
    EXPECT_FALSE(shared.isAvailable());
    // The sampler stays unavailable throughout, so there is no change to announce.
    EXPECT_TRUE(availability.isEmpty());
}

TEST_F(ColorSamplerPortalTest, AnAnswerOnThePathTheCallReturnedIsHeard)
{
    if (!sessionBusIsOurs())
        GTEST_SKIP() << "the session bus of this process is not the test's";
    ColorSampler& shared = sampler();
    ASSERT_TRUE(shared.isAvailable());
    portal.answer = PortalStandIn::Answer::OnAPathOfItsOwnWhenTold;
    shared.showSamplerWithSelectionHandler(nullptr, recorder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.requestPaths.size() == 1; }, 5000));
    // By now the portal has recorded the path, but the sampler may still have to take in the reply
    // and start listening there. Without this step the signal could be sent before anyone hears
    // it.
    settle();
    portal.respond(0, 0, {1.0, 0.0, 0.5});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    ASSERT_TRUE(answers.front().has_value());
    EXPECT_EQ(answers.front()->rgba64(), QColor::fromRgbF(1.0f, 0.0f, 0.5f).rgba64());
}

TEST_F(ColorSamplerPortalTest, ANewSamplingAbandonsTheRunningOne)
{
    if (!sessionBusIsOurs())
        GTEST_SKIP() << "the session bus of this process is not the test's";
    ColorSampler& shared = sampler();
    ASSERT_TRUE(shared.isAvailable());
    portal.answer = PortalStandIn::Answer::WhenTold;
    bool firstRan = false;
    // The first handler only sets a flag and the second one records, so an answer delivered to the
    // wrong handler shows up.
    shared.showSamplerWithSelectionHandler(nullptr, [&](std::optional<QColor>) { firstRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.requestPaths.size() == 1; }, 5000));
    shared.showSamplerWithSelectionHandler(nullptr, recorder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.requestPaths.size() == 2; }, 5000));
    settle();

    // Index 0 is the abandoned request. Its late answer must neither reach a handler nor end the
    // sampling that replaced it, which is why isSampling() is still expected to be true.
    portal.respond(0, 0, {0.0, 1.0, 0.0});
    QTest::qWait(100);
    EXPECT_TRUE(shared.isSampling());
    EXPECT_TRUE(answers.empty());
    portal.respond(1, 0, {0.0, 0.0, 1.0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    ASSERT_TRUE(answers.front().has_value());
    EXPECT_EQ(answers.front()->rgba64(), QColor::fromRgbF(0.0f, 0.0f, 1.0f).rgba64());
    EXPECT_FALSE(firstRan) << "the abandoned handler gets nothing";
}

TEST_F(ColorSamplerPortalTest, ACancelAnErrorOrAGoneContextGiveNoColour)
{
    if (!sessionBusIsOurs())
        GTEST_SKIP() << "the session bus of this process is not the test's";
    ColorSampler& shared = sampler();
    ASSERT_TRUE(shared.isAvailable());

    portal.response = 1;
    shared.showSamplerWithSelectionHandler(nullptr, recorder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 1; }, 5000));
    EXPECT_FALSE(answers.back().has_value()) << "cancelled";

    portal.answer = PortalStandIn::Answer::WithAnError;
    shared.showSamplerWithSelectionHandler(nullptr, recorder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 5000));
    EXPECT_FALSE(answers.back().has_value()) << "the call failed";
    EXPECT_FALSE(shared.isSampling());

    portal.answer = PortalStandIn::Answer::WhenTold;
    auto going = std::make_unique<QObject>();
    shared.showSamplerWithSelectionHandler(going.get(), recorder());
    // The second request path, although this is the third sampling: the failed call recorded none.
    // That is why the answer below goes to index 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.requestPaths.size() == 2; }, 5000));
    settle();
    // The context goes while the request is open. Sampling still has to come to an end, and the
    // list has to stay at the two earlier answers.
    going.reset();
    portal.respond(1, 0, {0.5, 0.5, 0.5});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shared.isSampling(); }, 5000));
    EXPECT_EQ(answers.size(), size_t(2)) << "the handler went with its context";
}

#include "ColorSamplerTest.moc"
