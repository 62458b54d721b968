/*
 * Checks how UserDefaults reads, stores, announces and saves preference values. A lookup tries the
 * values set on the object first and the registered ones behind them, and the typed getters coerce
 * what it finds. Tests on plain objects cover coercion, fallbacks, conversion on storing and
 * change notices. Those on the UserDefaultsFile fixture go to disk: a setter queues a write, which
 * the next event loop turn, synchronize() or the destructor carries out, and the fixture's hook
 * counts the writes and can make them fail. A test that sets the log sink or the write hook has to
 * clear it before it ends.
 */
#include "platform/UserDefaults.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <limits>

using platform::UserDefaults;

namespace {

const QString kKey = QStringLiteral("Some Key");

// ASSERT_TRUE leaves just this helper when the file can't be opened; the calling test runs on with
// the failure recorded. The parent folder has to exist, since QFile creates none.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// A file that can't be opened reads the same as an empty one, so a caller that expects no bytes
// must show by other means that the file exists.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the place of one event loop turn: events already posted are delivered first, then whatever
// else is waiting. No test here calls exec(), so queued writes wait for this call.
void runQueuedWork()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class UserDefaultsFile : public testing::Test {
protected:
    void SetUp() override
    {
        platform::setLogSink([this](const QString& line) { logLines << line; });
        // The count goes up before the outcome is decided, so `writes` includes attempts that
        // failWrites turns down.
        platform::setAtomicWriteBeforeRenameHook([this](const QString&) {
            ++writes;
            return !failWrites;
        });
    }
    // Both callbacks capture this fixture, so they must go before it does. UserDefaults objects
    // local to a test body are destroyed earlier, so writes from their destructors still reach the
    // hook.
    void TearDown() override
    {
        platform::setAtomicWriteBeforeRenameHook({});
        platform::setLogSink({});
    }

    QTemporaryDir folder;
    // Initialised from `folder`, which must stay declared above it. `prefs` doesn't exist yet: a
    // test that places a file here itself has to create that folder first.
    QString path = folder.filePath("prefs/Defaults.plist");
    QStringList logLines;
    int writes = 0;
    bool failWrites = false;
};

} // namespace

TEST(UserDefaults, CoercesStoredValuesAsNSUserDefaults)
{
    // Numbers too large for qint64 saturate instead of wrapping: 1e300 and the text
    // 99999999999999999999 both read as this value.
    const qint64 max = std::numeric_limits<qint64>::max();
    struct Case {
        const char* name;
        QVariant stored;
        bool asBool;
        qint64 asInteger;
        double asDouble;
        QString asString;
    };
    // Text gives an integer from its leading part: blanks are skipped, then a sign and digits are
    // taken up to the first other character. So "1e3" is 1 as an integer but 1000 as a double.
    // Reals are cut toward zero, -2.75 to -2. Truth differs by type: the real 0.25 is true because
    // it isn't zero, while the text "0.5" is false, like its integer reading of 0. Words must
    // match in full, so "Yellow" isn't taken for a yes. Data and containers read as zero, false or
    // empty text even when they hold a 1.
    const Case cases[] = {
        {"YES", true, true, 1, 1.0, "1"},
        {"NO", false, false, 0, 0.0, "0"},
        {"integer 0", qint64(0), false, 0, 0.0, "0"},
        {"integer 7", qint64(7), true, 7, 7.0, "7"},
        {"integer -3", qint64(-3), true, -3, -3.0, "-3"},
        {"real 2.5", 2.5, true, 2, 2.5, "2.5"},
        {"real 0.25", 0.25, true, 0, 0.25, "0.25"},
        {"real -2.75", -2.75, true, -2, -2.75, "-2.75"},
        {"real 1e300", 1e300, true, max, 1e300, "1e+300"},
        {"\"YES\"", "YES", true, 0, 0.0, "YES"},
        {"\"yes\"", "yes", true, 0, 0.0, "yes"},
        {"\"true\"", "true", true, 0, 0.0, "true"},
        {"\"TRUE\"", "TRUE", true, 0, 0.0, "TRUE"},
        {"\"1\"", "1", true, 1, 1.0, "1"},
        {"\"0\"", "0", false, 0, 0.0, "0"},
        {"\"2.5\"", "2.5", true, 2, 2.5, "2.5"},
        {"\"0.5\"", "0.5", false, 0, 0.5, "0.5"},
        {"\"-7\"", "-7", true, -7, -7.0, "-7"},
        {"\"  42abc\"", "  42abc", true, 42, 42.0, "  42abc"},
        {"\"1e3\"", "1e3", true, 1, 1000.0, "1e3"},
        {"huge integer text", "99999999999999999999", true, max, 1e20, "99999999999999999999"},
        {"\"NO\"", "NO", false, 0, 0.0, "NO"},
        {"\"false\"", "false", false, 0, 0.0, "false"},
        {"\"Yellow\"", "Yellow", false, 0, 0.0, "Yellow"},
        {"empty string", "", false, 0, 0.0, ""},
        {"data", QByteArray("1"), false, 0, 0.0, ""},
        {"array", QVariantList{qint64(1)}, false, 0, 0.0, ""},
        {"dictionary", QVariantMap{{"a", qint64(1)}}, false, 0, 0.0, ""},
        {"missing", QVariant(), false, 0, 0.0, ""},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps one row's value out of the next. Setting an invalid
        // value stores nothing, so the "missing" row reads a key that neither layer has.
        UserDefaults defaults(QString{});
        defaults.setObjectForKey(c.stored, kKey);
        EXPECT_EQ(defaults.boolForKey(kKey), c.asBool) << c.name;
        EXPECT_EQ(defaults.integerForKey(kKey), c.asInteger) << c.name;
        EXPECT_DOUBLE_EQ(defaults.doubleForKey(kKey), c.asDouble) << c.name;
        EXPECT_FLOAT_EQ(defaults.floatForKey(kKey), float(c.asDouble)) << c.name;
        EXPECT_EQ(defaults.stringForKey(kKey), c.asString) << c.name;

        // A registered value reads the same way.
        UserDefaults registered(QString{});
        if (c.stored.isValid())
            registered.registerDefaults({{kKey, c.stored}});
        EXPECT_EQ(registered.boolForKey(kKey), c.asBool) << c.name;
        EXPECT_EQ(registered.integerForKey(kKey), c.asInteger) << c.name;
        EXPECT_EQ(registered.stringForKey(kKey), c.asString) << c.name;
    }
}

TEST(UserDefaults, PersistentValuesOverRegisteredOnes)
{
    UserDefaults defaults(QString{});
    // Registering works key by key: the second call replaces A, adds C and leaves B alone. Setting
    // B then hides the registered value without altering it, which is why removing B brings
    // "registered" back.
    defaults.registerDefaults({{"A", qint64(1)}, {"B", "registered"}});
    defaults.registerDefaults({{"A", qint64(2)}, {"C", true}});
    EXPECT_EQ(defaults.integerForKey("A"), 2) << "a later registration wins";
    EXPECT_EQ(defaults.stringForKey("B"), "registered") << "registrations merge";

    defaults.setObjectForKey("mine", "B");
    EXPECT_EQ(defaults.objectForKey("B"), QVariant("mine"));
    EXPECT_EQ(defaults.dictionaryRepresentation(),
              (QVariantMap{{"A", qint64(2)}, {"B", "mine"}, {"C", true}}));

    defaults.removeObjectForKey("B");
    EXPECT_EQ(defaults.objectForKey("B"), QVariant("registered"));
    // An invalid value acts as a removal. C has no set value at this point, so there is nothing to
    // take away and the registered true must survive.
    defaults.setObjectForKey(QVariant(), "C");
    EXPECT_TRUE(defaults.boolForKey("C")) << "only the persistent value is removed";
    EXPECT_FALSE(defaults.objectForKey("never set").isValid());
}

// The caller's default comes last, after set and registered values, and replaces a missing key,
// not a zero or false result. That is why "registered off" gives false although true is offered,
// and "nonsense" gives 0 instead of 12.
TEST(UserDefaults, ReadsWithADefaultOnlyForMissingKeys)
{
    UserDefaults defaults(QString{});
    defaults.registerDefaults({{"registered off", false}, {"registered size", "{10, 20}"}});
    defaults.setObjectForKey("nonsense", "stored text");
    defaults.setObjectForKey(qint64(-4), "negative");
    defaults.setObjectForKey("{640, 360}", "size");
    defaults.setObjectForKey("{640 by 360}", "bad size");

    EXPECT_TRUE(defaults.boolForKeyWithDefault("missing", true));
    EXPECT_FALSE(defaults.boolForKeyWithDefault("registered off", true));
    EXPECT_FALSE(defaults.boolForKeyWithDefault("stored text", true)) << "present values are coerced";
    EXPECT_EQ(defaults.integerForKeyWithDefault("missing", 12), 12);
    EXPECT_EQ(defaults.integerForKeyWithDefault("stored text", 12), 0);
    EXPECT_EQ(defaults.integerForKeyWithDefault("negative", 12), -4);
    EXPECT_EQ(defaults.unsignedForKeyWithDefault("missing", 9u), 9u);
    // A negative number is clamped to 0 for the unsigned read; wrapping -4 would give 4294967292
    // with a 32-bit type.
    EXPECT_EQ(defaults.unsignedForKeyWithDefault("negative", 9u), 0u);
    EXPECT_DOUBLE_EQ(defaults.doubleForKeyWithDefault("missing", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(defaults.doubleForKeyWithDefault("negative", 1.5), -4.0);
    EXPECT_FLOAT_EQ(defaults.floatForKeyWithDefault("missing", 0.5f), 0.5f);
    EXPECT_EQ(defaults.stringForKeyWithDefault("missing", "fallback"), "fallback");
    EXPECT_EQ(defaults.stringForKeyWithDefault("negative", "fallback"), "-4");
    EXPECT_EQ(defaults.objectForKeyWithDefault("missing", qint64(3)), QVariant(qint64(3)));
    EXPECT_EQ(defaults.objectForKeyWithDefault("stored text", qint64(3)), QVariant("nonsense"));
    EXPECT_EQ(defaults.sizeForKeyWithDefault("size", QSizeF(1, 1)), QSizeF(640, 360));
    EXPECT_EQ(defaults.sizeForKeyWithDefault("registered size", QSizeF(1, 1)), QSizeF(10, 20));
    // Sizes differ from numbers here: text that can't be parsed as a size gives the caller's
    // default even though the key is present.
    EXPECT_EQ(defaults.sizeForKeyWithDefault("bad size", QSizeF(1, 1)), QSizeF(1, 1));
    EXPECT_EQ(defaults.sizeForKeyWithDefault("missing", QSizeF(1, 1)), QSizeF(1, 1));
}

TEST(UserDefaults, TypedContainerAndURLReads)
{
    UserDefaults defaults(QString{});
    defaults.registerDefaults({{"names", QStringList{"a", "b"}}});
    defaults.setObjectForKey(QByteArray("bytes"), "data");
    defaults.setObjectForKey(QVariantList{"x", qint64(1)}, "mixed");
    defaults.setObjectForKey(QVariantMap{{"k", true}}, "dict");

    EXPECT_EQ(defaults.dataForKey("data"), QByteArray("bytes"));
    EXPECT_TRUE(defaults.dataForKey("dict").isEmpty());
    EXPECT_EQ(defaults.arrayForKey("names"), (QVariantList{"a", "b"}));
    EXPECT_EQ(defaults.arrayForKey("mixed"), (QVariantList{"x", qint64(1)}));
    EXPECT_TRUE(defaults.arrayForKey("data").isEmpty());
    EXPECT_EQ(defaults.dictionaryForKey("dict"), (QVariantMap{{"k", true}}));
    EXPECT_TRUE(defaults.dictionaryForKey("names").isEmpty());
    EXPECT_EQ(defaults.stringArrayForKey("names"), (QStringList{"a", "b"}));
    // A string array is all or nothing: the integer in "mixed" empties the whole result, "x"
    // included, while arrayForKey returns both elements.
    EXPECT_TRUE(defaults.stringArrayForKey("mixed").isEmpty()) << "not every element is a string";

    struct Case {
        QVariant stored;
        QUrl expected;
    };
    // The text decides the kind of URL. With a scheme it is taken as written, a leading slash
    // makes it a local file, and a leading ~ a file below the home folder. Text that fits none of
    // these, or a stored number, gives an invalid QUrl.
    const Case urls[] = {
        {"https://example.com/a?b=c", QUrl("https://example.com/a?b=c")},
        {"/home/someone/some file", QUrl::fromLocalFile("/home/someone/some file")},
        {"~/Notes", QUrl::fromLocalFile(QDir::homePath() + "/Notes")},
        {"not a url", QUrl()},
        {qint64(5), QUrl()},
    };
    for (const Case& c : urls) {
        defaults.setObjectForKey(c.stored, "url");
        EXPECT_EQ(defaults.URLForKey("url"), c.expected) << c.stored.toString().toStdString();
    }
    const QUrl file = QUrl::fromLocalFile("/srv/a b/ü.txt");
    defaults.setURLForKey(file, "url");
    EXPECT_EQ(defaults.URLForKey("url"), file);
    // Storing an invalid URL removes the key, which shows here because a valid one was stored just
    // before.
    defaults.setURLForKey(QUrl(), "url");
    EXPECT_FALSE(defaults.objectForKey("url").isValid());
}

TEST(UserDefaults, StoresValuesAsTheyReadBackAndRefusesOthers)
{
    QStringList logLines;
    // The sink refers to a local list and a plain TEST has no TearDown, so it has to be cleared
    // before this function returns. The checks use EXPECT, which doesn't return early, so that
    // line is reached.
    platform::setLogSink([&](const QString& line) { logLines << line; });
    UserDefaults defaults(QString{});
    defaults.setObjectForKey(5, "int");
    defaults.setObjectForKey(QStringList{"a"}, "list");
    defaults.setFloatForKey(0.5f, "float");
    // Types are widened on the way in: int to qint64, a string list to a variant list, float to
    // double. A caller that compares types sees these, not the ones it passed.
    EXPECT_EQ(defaults.objectForKey("int").typeId(), QMetaType::LongLong);
    EXPECT_EQ(defaults.objectForKey("list").typeId(), QMetaType::QVariantList);
    EXPECT_EQ(defaults.objectForKey("float").typeId(), QMetaType::Double);

    defaults.setObjectForKey("kept", "refused");
    // An invalid variant on its own means removal, but inside a list it gets the whole list
    // refused. A refusal must leave the earlier "kept" in place, not clear the key.
    const QVariant refused[] = {QVariant(QColor(Qt::red)), QVariantList{QVariant()},
                                QString(QStringLiteral("a") + QChar(0))};
    for (const QVariant& value : refused)
        defaults.setObjectForKey(value, "refused");
    defaults.setObjectForKey(true, QString(QChar(0)));
    EXPECT_EQ(defaults.objectForKey("refused"), QVariant("kept"));
    EXPECT_FALSE(defaults.dictionaryRepresentation().contains(QString(QChar(0))));
    // Three refused values and one refused key, with one line each.
    EXPECT_EQ(logLines.size(), 4);
    for (const QString& line : logLines)
        EXPECT_TRUE(line.startsWith("[Defaults] ")) << line.toStdString();
    platform::setLogSink({});
}

TEST(UserDefaults, AnnouncesChanges)
{
    UserDefaults defaults(QString{});
    QSignalSpy spy(&defaults, &UserDefaults::valueChanged);
    int notifications = 0;
    const void* poster = nullptr;
    // The address of this local serves as the observer's identity, and the handler refers to
    // locals too, so removeObserver must run before the function ends.
    int observer = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        &observer, "NSUserDefaultsDidChangeNotification", nullptr, [&](const platform::Notification& n) {
            ++notifications;
            poster = n.object;
        });

    // Traced, n goes from missing to 3, to true and back to missing, which makes three
    // announcements; p and r add one each.
    defaults.setIntegerForKey(3, "n");
    defaults.setIntegerForKey(3, "n");
    defaults.setBoolForKey(true, "n");
    defaults.removeObjectForKey("n");
    defaults.removeObjectForKey("n");
    defaults.setObjectForKey(qint64(1), "p");
    defaults.registerDefaults({{"p", qint64(2)}, {"r", qint64(3)}});
    platform::NotificationCenter::defaultCenter().removeObserver(&observer);

    QStringList keys;
    for (const QList<QVariant>& call : spy)
        keys << call.at(0).toString();
    // Setting the same value or removing a missing key changes nothing; a
    // registration hidden by a persistent value changes nothing either.
    EXPECT_EQ(keys, (QStringList{"n", "n", "n", "p", "r"}));
    EXPECT_EQ(notifications, 5);
    EXPECT_EQ(poster, &defaults);
}

TEST_F(UserDefaultsFile, CoalescesWritesToTheNextEventLoopTurn)
{
    {
        UserDefaults defaults(path);
        defaults.setObjectForKey("one", "a");
        defaults.setObjectForKey("two", "b");
        defaults.setDoubleForKey(2.5, "c");
        EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is written at once";
        // The three changes share a single queued write. Once this turn has carried it out nothing
        // is pending, so neither the second turn nor synchronize() adds another, and synchronize()
        // still reports success.
        runQueuedWork();
        EXPECT_EQ(writes, 1);
        runQueuedWork();
        EXPECT_EQ(writes, 1) << "nothing more is pending";
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_EQ(writes, 1) << "synchronize writes only what changed";
    }
    // The object is gone by now, so an unchanged count shows that a destructor with nothing
    // pending doesn't write.
    EXPECT_EQ(writes, 1);
    UserDefaults reloaded(path);
    EXPECT_EQ(reloaded.dictionaryRepresentation(), (QVariantMap{{"a", "one"}, {"b", "two"}, {"c", 2.5}}));
}

TEST_F(UserDefaultsFile, PendingChangesAreWrittenBySynchronizeAndAtDestruction)
{
    {
        UserDefaults defaults(path);
        defaults.setObjectForKey("now", "a");
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_EQ(platform::readPropertyListFile(path), QVariant(QVariantMap{{"a", "now"}}));
        // Left unsaved, so the destructor must write it; with the synchronize() above that makes
        // two writes. Turning the event loop afterwards would raise the count if a queued write
        // outlived its object.
        defaults.setObjectForKey("at exit", "b");
    }
    EXPECT_EQ(platform::readPropertyListFile(path), QVariant(QVariantMap{{"a", "now"}, {"b", "at exit"}}));
    runQueuedWork();
    EXPECT_EQ(writes, 2) << "the destroyed object's queued write does not run";
}

TEST_F(UserDefaultsFile, AFailedWriteStaysPendingAndIsLogged)
{
    UserDefaults defaults(path);
    failWrites = true;
    defaults.setObjectForKey("value", "a");
    runQueuedWork();
    EXPECT_FALSE(defaults.synchronize());
    ASSERT_FALSE(logLines.isEmpty());
    EXPECT_TRUE(logLines.last().startsWith("[Defaults] ")) << logLines.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    failWrites = false;
    // No setter has run since the failure, so the value reaches the file just because the failed
    // attempts left it pending.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(platform::readPropertyListFile(path), QVariant(QVariantMap{{"a", "value"}}));
}

TEST_F(UserDefaultsFile, SetsADamagedFileAsideAndStartsEmpty)
{
    const QByteArray valid = platform::dataFromPropertyList(QVariantMap{{"a", "value"}});
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The last row is a well-formed property list, but it counts as damaged because its root is an
    // array and not a dictionary.
    const Case cases[] = {
        {"garbage", QByteArray("\x01\x02 not a property list")},
        {"truncated", valid.left(valid.size() / 2)},
        {"empty", QByteArray()},
        {"array root", platform::dataFromPropertyList(QVariantList{"a"})},
    };
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (const Case& c : cases) {
        logLines.clear();
        writeBytes(path, c.bytes);
        {
            // By the time the constructor returns, the bad file is gone from `path` and one line
            // is logged. The destructor then writes "fresh" to the same path, and the next row
            // overwrites that file.
            UserDefaults defaults(path);
            EXPECT_TRUE(defaults.dictionaryRepresentation().isEmpty()) << c.name;
            EXPECT_FALSE(QFileInfo::exists(path)) << c.name;
            ASSERT_EQ(logLines.size(), 1) << c.name;
            EXPECT_TRUE(logLines.first().startsWith("[Defaults] ")) << c.name;
            defaults.setObjectForKey("fresh", "b");
        }
        // Taking the last name as the newest copy relies on the suffixes sorting in the order the
        // copies were made.
        const QStringList aside = QDir(QFileInfo(path).absolutePath())
                                      .entryList({"Defaults.plist.damaged-*"}, QDir::Files, QDir::Name);
        ASSERT_FALSE(aside.isEmpty()) << c.name;
        const QString newest = QFileInfo(path).absolutePath() + "/" + aside.last();
        EXPECT_EQ(readBytes(newest), c.bytes) << c.name;
        EXPECT_TRUE(logLines.first().contains(newest)) << logLines.first().toStdString();
        EXPECT_EQ(platform::readPropertyListFile(path), QVariant(QVariantMap{{"b", "fresh"}})) << c.name;
    }
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({"Defaults.plist.damaged-*"}).size(), 4)
        << "earlier damaged copies are kept";
}

// Works on the one object shared by the whole process, so it depends on state outside the test.
// The file must not exist beforehand: an earlier test that saved a standard default, or a config
// folder kept from a former run, would make it fail.
TEST(UserDefaults, StandardDefaultsLiveInTheConfigFolderAndAppearWithTheFirstChange)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    EXPECT_EQ(&defaults, &UserDefaults::standardUserDefaults());
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + "/Tavlo/Defaults.plist";
    EXPECT_EQ(defaults.filePath(), expected);
    EXPECT_TRUE(expected.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
    EXPECT_FALSE(QFileInfo::exists(expected));
    defaults.setBoolForKey(true, "Launched");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(platform::readPropertyListFile(expected), QVariant(QVariantMap{{"Launched", true}}));
}
