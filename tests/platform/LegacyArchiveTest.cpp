#include "platform/LegacyArchive.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cstring>

using platform::LegacyArchiveString;
using platform::LegacyArchiveStringDictionary;

namespace {

// Typed-stream bytes as the old platform's archiver laid them out, built
// by hand so that the reader is checked against more than our own writer.
class Stream {
public:
    explicit Stream(bool bigEndian = false) : m_bigEndian(bigEndian)
    {
        m_bytes += char(4);
        m_bytes += char(11);
        m_bytes += bigEndian ? "typedstream" : "streamtyped";
        integer(1000);
    }

    Stream& byte(int value)
    {
        m_bytes += char(value);
        return *this;
    }
    Stream& bytes(const QByteArray& value)
    {
        m_bytes += value;
        return *this;
    }
    Stream& integer(qint64 value)
    {
        if (value >= -110 && value <= 127)
            return byte(int(value));
        if (value >= -32768 && value <= 32767)
            return byte(0x81).multiByte(quint32(quint16(value)), 2);
        return byte(0x82).multiByte(quint32(value), 4);
    }
    Stream& floating(float value)
    {
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return byte(0x83).multiByte(bits, 4);
    }
    // A string the shared-string table takes (type encodings, class names).
    Stream& newString(const QByteArray& value) { return byte(0x84).integer(value.size()).bytes(value); }
    // Reference to the n-th shared string or shared object.
    Stream& ref(int index) { return integer(index - 110); }
    // A new class of the name and version; a superclass follows.
    Stream& newClass(const QByteArray& name, int version) { return byte(0x84).newString(name).integer(version); }
    Stream& unshared(const QByteArray& value) { return integer(value.size()).bytes(value); }

    QByteArray data() const { return m_bytes; }

private:
    Stream& multiByte(quint32 value, int size)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = m_bigEndian ? 8 * (size - 1 - i) : 8 * i;
            m_bytes += char((value >> shift) & 0xff);
        }
        return *this;
    }

    QByteArray m_bytes;
    bool m_bigEndian;
};

constexpr int kNew = 0x84;
constexpr int kNil = 0x85;
constexpr int kEnd = 0x86;

// A mutable dictionary as an old package held it: a mutable string key, an
// attributed string whose runs share and add attribute dictionaries (one
// with a font-like object of C strings, floats, a struct and a byte
// array), and a second value that refers back to a string read before.
//   strings: 0 "@", 1 NSMutableDictionary, 2 NSDictionary, 3 NSObject,
//   4 "i", 5 NSMutableString, 6 NSString, 7 "+", 8 NSAttributedString,
//   9 "iI", 10 NSFont, 11 "*", 12 Helvetica-Bold, 13 "f", 14 "{_P=ff}",
//   15 "[4c]"
//   objects: 0 root, 1-3 its classes, 4 key, 5-6 classes, 7 attributed
//   string, 8 its class, 9 its string, 10 attributes, 11 attribute key,
//   12 font, 13 its class, 14 C string, 15 second attributes, 16 key
QByteArray oldPlatformDictionary()
{
    Stream s;
    s.newString("@").byte(kNew);
    s.newClass("NSMutableDictionary", 0).newClass("NSDictionary", 0).newClass("NSObject", 0).byte(kNil);
    s.newString("i").integer(2);
    // "q1": an attributed string.
    s.ref(0).byte(kNew).newClass("NSMutableString", 1).newClass("NSString", 1).ref(3);
    s.newString("+").unshared("q1").byte(kEnd);
    s.ref(0).byte(kNew).newClass("NSAttributedString", 0).ref(3);
    s.ref(0).byte(kNew).ref(6).ref(7).unshared("Hello world").byte(kEnd);
    s.newString("iI").integer(1).integer(5);
    s.ref(0).byte(kNew).ref(2).ref(4).integer(1);
    s.ref(0).byte(kNew).ref(6).ref(7).unshared("NSFont").byte(kEnd);
    s.ref(0).byte(kNew).newClass("NSFont", 30).ref(3);
    s.newString("*").byte(kNew).newString("Helvetica-Bold");
    s.newString("f").floating(12.0f);
    s.newString("{_P=ff}").floating(1.5f).integer(10);
    s.newString("[4c]").bytes("abcd");
    s.ref(11).ref(14);
    s.byte(kEnd); // font
    s.byte(kEnd); // attributes
    s.ref(9).integer(1).integer(1);
    s.ref(9).integer(2).integer(5);
    s.ref(0).byte(kNew).ref(1).ref(4).integer(0).byte(kEnd);
    s.byte(kEnd); // attributed string
    // "q2": the attributed string's own string, by reference.
    s.ref(0).byte(kNew).ref(6).ref(7).unshared("q2").byte(kEnd);
    s.ref(0).ref(9);
    s.byte(kEnd); // root
    return s.data();
}

} // namespace

TEST(LegacyArchiveTest, ReadsWhatTheOldPlatformWroteInBothByteOrders)
{
    QString error;
    const auto dictionary = platform::legacyStringDictionaryFromData(oldPlatformDictionary(), &error);
    ASSERT_TRUE(dictionary) << error.toStdString();
    EXPECT_EQ(*dictionary, (LegacyArchiveStringDictionary{{"q1", {"Hello world", true}}, {"q2", {"Hello world", false}}}));

    // Big-endian, with a text long enough for a two-byte length.
    Stream s(true);
    s.newString("@").byte(kNew).newClass("NSDictionary", 0).newClass("NSObject", 0).byte(kNil);
    s.newString("i").integer(1);
    s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
    s.ref(0).byte(kNew).ref(4).ref(5).unshared(QByteArray(200, 'a')).byte(kEnd);
    s.byte(kEnd);
    const auto big = platform::legacyStringDictionaryFromData(s.data(), &error);
    ASSERT_TRUE(big) << error.toStdString();
    EXPECT_EQ(big->value("k").text, QString(200, QLatin1Char('a')));
}

TEST(LegacyArchiveTest, WhatIsWrittenReadsBackTheSame)
{
    QString longText;
    for (int i = 0; i < 3000; ++i)
        longText += QStringLiteral("line %1 \u00e9\U0001F600\n").arg(i);
    LegacyArchiveStringDictionary many;
    for (int i = 0; i < 300; ++i)
        many.insert(QStringLiteral("id-%1").arg(i), {QStringLiteral("answer %1").arg(i), i % 2 == 0});
    const LegacyArchiveStringDictionary cases[] = {
        {},
        {{"A", {"", false}}, {"B", {"", true}}},
        {{"5F1E", {"Plain answer", false}}, {"77AA", {"Rich \u00fcnicode \U0001F680 answer", true}}},
        {{"long", {longText, true}}, {"tabs", {"a\tb\r\nc", false}}},
        many,
    };
    for (const auto& dictionary : cases) {
        const QByteArray data = platform::dataFromLegacyStringDictionary(dictionary);
        ASSERT_TRUE(data.startsWith(QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16)));
        QString error;
        const auto read = platform::legacyStringDictionaryFromData(data, &error);
        ASSERT_TRUE(read) << error.toStdString();
        EXPECT_EQ(*read, dictionary);
    }
}

TEST(LegacyArchiveTest, RefusesEveryShapeButADictionaryOfStrings)
{
    struct Case {
        const char* name;
        QByteArray data;
    };
    const auto root = [](const QByteArray& className) {
        Stream s;
        s.newString("@").byte(kNew).newClass(className, 0).newClass("NSObject", 0).byte(kNil);
        return s;
    };
    // In the cases below the key's class NSString is object 4 and "+"
    // string 5, unless said otherwise.
    std::vector<Case> cases;
    {
        Stream s = root("NSArray");
        s.newString("i").integer(0).byte(kEnd);
        cases.push_back({"an array", s.data()});
    }
    {
        // A number as a value: its class is not one the reader knows.
        Stream s = root("NSDictionary");
        s.newString("i").integer(1);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
        s.ref(0).byte(kNew).newClass("NSNumber", 0).newClass("NSValue", 0).ref(2);
        s.newString("*").byte(kNew).ref(3).ref(3).integer(5).byte(kEnd);
        s.byte(kEnd);
        cases.push_back({"a number value", s.data()});
    }
    {
        Stream s = root("NSDictionary");
        s.newString("i").integer(1);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
        s.ref(0).byte(kNil);
        s.byte(kEnd);
        cases.push_back({"a nil value", s.data()});
    }
    {
        Stream s = root("NSDictionary");
        s.newString("i").integer(1);
        s.ref(0).byte(kNew).newClass("Unknown", 0).ref(2).newString("+").unshared("k").byte(kEnd);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).ref(5).unshared("v").byte(kEnd);
        s.byte(kEnd);
        cases.push_back({"a key of another class", s.data()});
    }
    {
        // The second value refers to the first class where an object belongs.
        Stream s = root("NSDictionary");
        s.newString("i").integer(1);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
        s.ref(0).ref(1);
        s.byte(kEnd);
        cases.push_back({"a reference to a class", s.data()});
    }
    {
        // The root refers to itself: it is not complete when it is read.
        Stream s = root("NSDictionary");
        s.newString("i").integer(1);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
        s.ref(0).ref(0);
        s.byte(kEnd);
        cases.push_back({"a dictionary holding itself", s.data()});
    }
    {
        Stream s = root("NSDictionary");
        s.newString("i").integer(2);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
        s.ref(0).byte(kNew).ref(4).ref(5).unshared("one").byte(kEnd);
        s.ref(0).byte(kNew).ref(4).ref(5).unshared("k").byte(kEnd);
        s.ref(0).byte(kNew).ref(4).ref(5).unshared("two").byte(kEnd);
        s.byte(kEnd);
        cases.push_back({"a key twice", s.data()});
    }
    {
        Stream s = root("NSDictionary");
        s.newString("i").integer(1);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("\xff\xfe").byte(kEnd);
        s.ref(0).byte(kNew).ref(4).ref(5).unshared("v").byte(kEnd);
        s.byte(kEnd);
        cases.push_back({"a string that is not UTF-8", s.data()});
    }
    {
        // More runs than text.
        Stream s = root("NSDictionary");
        s.newString("i").integer(1);
        s.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
        s.ref(0).byte(kNew).newClass("NSAttributedString", 0).ref(2);
        s.ref(0).byte(kNew).ref(4).ref(5).unshared("ab").byte(kEnd);
        s.newString("iI").integer(1).integer(3);
        s.ref(0).byte(kNew).ref(1).ref(3).integer(0).byte(kEnd);
        s.byte(kEnd).byte(kEnd);
        cases.push_back({"runs past the text", s.data()});
    }
    {
        QByteArray trailing = platform::dataFromLegacyStringDictionary({{"k", {"v", false}}});
        trailing += char(0);
        cases.push_back({"a second value", trailing});
    }
    {
        QByteArray version = platform::dataFromLegacyStringDictionary({{"k", {"v", false}}});
        version[0] = 3;
        cases.push_back({"another streamer version", version});
    }
    cases.push_back({"nothing", QByteArray()});
    cases.push_back({"a keyed archive", QByteArray("bplist00\xd4\x01\x02\x03\x04", 13)});

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QString error;
        EXPECT_FALSE(platform::legacyStringDictionaryFromData(test.data, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(LegacyArchiveTest, TruncatedAndDamagedDataIsRefusedWithoutHarm)
{
    const QByteArray written = platform::dataFromLegacyStringDictionary(
        {{"A", {"first answer", false}}, {"B", {"second answer", true}}});
    for (const QByteArray& whole : {oldPlatformDictionary(), written}) {
        for (qsizetype length = 0; length < whole.size(); ++length)
            EXPECT_FALSE(platform::legacyStringDictionaryFromData(whole.left(length))) << length;
        // Each byte changed: refused or read, never out of bounds (the
        // sanitizers watch).
        for (qsizetype at = 0; at < whole.size(); ++at) {
            for (const char value : {char(0x00), char(0x7f), char(0x81), char(0x82), char(0x84), char(0x85), char(0x86),
                                     char(0x92), char(0xff)}) {
                QByteArray damaged = whole;
                damaged[at] = value;
                platform::legacyStringDictionaryFromData(damaged);
            }
        }
    }
    QRandomGenerator random(42);
    for (int round = 0; round < 200; ++round) {
        QByteArray garbage = QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16);
        for (int i = 0; i < 64; ++i)
            garbage += char(random.bounded(256));
        platform::legacyStringDictionaryFromData(garbage);
    }
}

TEST(LegacyArchiveTest, NestingAndCountsPastTheLimitsAreRefused)
{
    // Attribute values nested far deeper than any real one.
    Stream deep;
    deep.newString("@").byte(kNew).newClass("NSDictionary", 0).newClass("NSObject", 0).byte(kNil);
    deep.newString("i").integer(1);
    deep.ref(0).byte(kNew).newClass("NSString", 1).ref(2).newString("+").unshared("k").byte(kEnd);
    deep.ref(0).byte(kNew).newClass("Deep", 0).ref(2);
    for (int level = 0; level < platform::kMaxLegacyArchiveDepth + 10; ++level)
        deep.ref(0).byte(kNew).ref(6);
    QString error;
    EXPECT_FALSE(platform::legacyStringDictionaryFromData(deep.data(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("deeply"))) << error.toStdString();

    // An array of empty structs longer than the data.
    Stream wide;
    wide.newString("@").byte(kNew).newClass("Wide", 0).byte(kNil).newString("[99999999{_E}]").byte(kEnd);
    EXPECT_FALSE(platform::legacyStringDictionaryFromData(wide.data(), &error));

    // A dictionary claiming more entries than bytes follow.
    Stream counted;
    counted.newString("@").byte(kNew).newClass("NSDictionary", 0).byte(kNil).newString("i").integer(1'000'000);
    EXPECT_FALSE(platform::legacyStringDictionaryFromData(counted.data(), &error));

    EXPECT_FALSE(platform::legacyStringDictionaryFromData(QByteArray(platform::kMaxLegacyArchiveBytes + 1, 0), &error));
}
