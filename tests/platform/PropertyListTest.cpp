/*
 * Checks writing QVariant trees as XML or binary property lists, reading them back, and what is
 * refused on either way. Many tests use roundTrip, which turns a value into bytes and the bytes
 * into a value again. Others feed the reader bytes built by hand, by libplist or taken from stored
 * regression inputs, to reach shapes that a plain round trip does not give. A failure shows as an
 * empty byte array or an invalid QVariant, with the reason in an error string.
 */
#include "platform/PropertyList.h"
#include "support/RegressionInputs.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using platform::PropertyListFormat;

namespace {

// Takes times with or without a fraction of a second. Text that does not parse gives an invalid
// QDateTime.
QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

QVariant roundTrip(const QVariant& value, PropertyListFormat format, QString* error = nullptr)
{
    const QByteArray data = platform::dataFromPropertyList(value, format, error);
    // An empty array means the write was refused. Reading it would replace the writer's message
    // with one about empty input.
    if (data.isEmpty())
        return {};
    return platform::propertyListFromData(data, error);
}

// Takes over root and frees it, so the caller must not touch the tree afterwards.
QByteArray libplistBytes(plist_t root, PropertyListFormat format)
{
    char* raw = nullptr;
    uint32_t length = 0;
    if (format == PropertyListFormat::Binary)
        plist_to_bin(root, &raw, &length);
    else
        plist_to_xml(root, &raw, &length);
    // The constructor copies the bytes, so libplist's buffer can be freed right after.
    QByteArray bytes(raw, qsizetype(length));
    std::free(raw);
    plist_free(root);
    return bytes;
}

// Built by hand: libplist itself recurses when it writes or frees deep lists.
QByteArray deepXML(int depth)
{
    // A depth of 2 gives two opening and two closing array tags. The innermost array is empty, as
    // in nestedLists(), so both can be compared at the same depth.
    return "<plist>" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) + "</plist>";
}

// Object i is an array holding object i + 1; the last is empty.
QByteArray deepBinary(int depth)
{
    auto bigEndian = [](quint64 value, int width) {
        QByteArray bytes(width, '\0');
        // Fills the bytes from last to first with the low eight bits of what is left. The value
        // 258 in four bytes becomes 0, 0, 1, 2.
        for (int k = width - 1; k >= 0; --k, value >>= 8)
            bytes[k] = char(value & 0xFF);
        return bytes;
    };
    QByteArray data("bplist00");
    QByteArray offsets;
    for (int i = 0; i < depth; ++i) {
        // Each offset is noted before its object is added. An array with a child takes five bytes
        // after the eight-byte header, so at depth 3 the objects start at 8, 13 and 18 and the
        // table at 19. Offsets and references are four bytes wide because a depth of 200000 does
        // not fit in two.
        offsets += bigEndian(quint64(data.size()), 4);
        if (i + 1 < depth)
            data += '\xA1' + bigEndian(quint64(i + 1), 4);
        else
            data += '\xA0';
    }
    const quint64 tableOffset = quint64(data.size());
    data += offsets;
    // The 32-byte trailer: six unused bytes, the width of an offset, the width of a reference, the
    // number of objects, the index of the root and the place of the offset table.
    data += QByteArray(6, '\0') + '\x04' + '\x04' + bigEndian(quint64(depth), 8) + bigEndian(0, 8)
        + bigEndian(tableOffset, 8);
    return data;
}

QVariant nestedLists(int depth)
{
    QVariant value = QVariantList{};
    // Wraps from the inside out, without recursion. The empty list already counts as depth 1, so
    // the loop starts at 1, and depth 3 gives a list in a list in a list.
    for (int i = 1; i < depth; ++i)
        value = QVariantList{value};
    return value;
}

class PropertyListFormats : public testing::TestWithParam<PropertyListFormat> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(PropertyList, PropertyListFormats,
                         testing::Values(PropertyListFormat::XML, PropertyListFormat::Binary),
                         [](const auto& info) {
                             // Puts the format into the test's name, where gtest would otherwise
                             // show an index.
                             return info.param == PropertyListFormat::XML ? "XML" : "Binary";
                         });

TEST_P(PropertyListFormats, RoundTripsEveryValueType)
{
    // Covers the edges of each type: both qint64 limits, the smallest double above zero, infinity,
    // and empty strings, data, lists and keys. Integers are given as qint64 because that is the
    // type the reader returns. The data value states its length of 11, since it starts with a zero
    // byte at which a plain C string would end.
    const QVariantMap original{
        {"string", QStringLiteral("Grüße <&> \"quoted\" \t\n 😀")},
        {"empty string", QString()},
        {"true", true},
        {"false", false},
        {"zero", qint64(0)},
        {"negative", qint64(-5)},
        {"min", std::numeric_limits<qint64>::min()},
        {"max", std::numeric_limits<qint64>::max()},
        {"real", 0.1},
        {"huge real", 1e300},
        {"tiny real", 5e-324},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"date", utc("2024-02-29T13:14:15Z")},
        {"old date", utc("1999-12-31T23:59:59Z")},
        {"data", QByteArray("\x00\x01\xfe\xff binary", 11)},
        {"empty data", QByteArray()},
        {"array", QVariantList{qint64(1), QStringLiteral("two"), QVariantList{}, QVariantMap{}}},
        {"dict", QVariantMap{{"nested", QVariantMap{{"deeper", QVariantList{true}}}}, {"", qint64(3)}}},
    };
    QString error;
    const QVariant restored = roundTrip(original, GetParam(), &error);
    ASSERT_TRUE(restored.isValid()) << error.toStdString();
    ASSERT_EQ(restored.typeId(), QMetaType::QVariantMap);
    const QVariantMap map = restored.toMap();
    // With equal keys on both sides, the loop below cannot overlook an extra or a lost entry.
    ASSERT_EQ(map.keys(), original.keys());
    for (auto it = original.constBegin(); it != original.constEnd(); ++it) {
        const QVariant back = map.value(it.key());
        // QVariant's == compares numbers of different types by value, so an integer 1 would equal
        // a real 1.0. The type has to be checked on its own.
        EXPECT_EQ(back.typeId(), it.value().typeId()) << it.key().toStdString();
        EXPECT_EQ(back, it.value()) << it.key().toStdString();
    }
    // Two QDateTimes are equal when they mean the same instant, whatever their time zone, so the
    // comparison above does not show that the date came back in UTC.
    EXPECT_TRUE(map.value("date").toDateTime().timeSpec() == Qt::UTC);
}

TEST_P(PropertyListFormats, WritesWiderInputTypesAsTheirPropertyListTypes)
{
    struct Case {
        const char* name;
        QVariant input;
        QVariant expected;
    };
    // The reader gives every integer as qint64 and every real as double. 4000000000 is past the
    // range of a signed 32-bit integer and would turn negative if narrowed. The qulonglong row
    // holds the largest value that still fits; one more is refused in a later test.
    const Case cases[] = {
        {"int", QVariant(int(-7)), QVariant(qint64(-7))},
        {"uint", QVariant(uint(4000000000u)), QVariant(qint64(4000000000))},
        {"qlonglong", QVariant(qlonglong(1) << 40), QVariant(qint64(1) << 40)},
        {"qulonglong", QVariant(qulonglong(std::numeric_limits<qint64>::max())),
         QVariant(std::numeric_limits<qint64>::max())},
        {"float", QVariant(1.5f), QVariant(1.5)},
        {"string list", QVariant(QStringList{"a", "b"}), QVariant(QVariantList{"a", "b"})},
    };
    for (const Case& c : cases) {
        QString error;
        const QVariant back = roundTrip(c.input, GetParam(), &error);
        EXPECT_EQ(back.typeId(), c.expected.typeId()) << c.name << ": " << error.toStdString();
        EXPECT_EQ(back, c.expected) << c.name;
    }
}

TEST_P(PropertyListFormats, KeepsNaNAndScalarRoots)
{
    // NaN is not equal to itself, so it cannot stand among the values compared with == in the
    // round trip above.
    const QVariant nan = roundTrip(std::numeric_limits<double>::quiet_NaN(), GetParam());
    ASSERT_EQ(nan.typeId(), QMetaType::Double);
    EXPECT_TRUE(std::isnan(nan.toDouble()));
    // The root of a list need not be an array or a dictionary.
    EXPECT_EQ(roundTrip(QStringLiteral("alone"), GetParam()), QVariant(QStringLiteral("alone")));
}

TEST_P(PropertyListFormats, ReadsAndWritesNestingUpToTheLimit)
{
    // The limit itself is allowed: exactly kMaxPropertyListDepth lists pass, and one more makes
    // the writer refuse.
    const QVariant deepest = nestedLists(platform::kMaxPropertyListDepth);
    QString error;
    EXPECT_EQ(roundTrip(deepest, GetParam(), &error), deepest) << error.toStdString();

    error.clear();
    EXPECT_TRUE(platform::dataFromPropertyList(nestedLists(platform::kMaxPropertyListDepth + 1), GetParam(),
                                               &error)
                    .isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(PropertyList, RefusesTooDeepInputBeforeParsingIt)
{
    const int limit = platform::kMaxPropertyListDepth;
    for (const bool binary : {false, true}) {
        auto make = binary ? deepBinary : deepXML;
        QString error;
        // Reading the hand-built bytes at the limit shows that they are well formed, so the
        // refusal one level further down can only be due to the depth.
        EXPECT_EQ(platform::propertyListFromData(make(limit), &error), nestedLists(limit))
            << binary << error.toStdString();
        // Deep enough to exhaust the stack of a recursive parser.
        for (const int depth : {limit + 1, 200000}) {
            error.clear();
            EXPECT_FALSE(platform::propertyListFromData(make(depth), &error).isValid()) << binary << depth;
            // The word ties the refusal to the depth check; any other parse error would leave it
            // out.
            EXPECT_TRUE(error.contains(QLatin1String("deep"))) << error.toStdString();
        }
    }
}

// Binary lists that once broke the reader: a dictionary key holding U+0000
// (libplist asserts on it) and arrays that share their children, which
// expand to 2^depth values.
TEST(PropertyList, RefusesBinaryKeysItCannotHoldAndSharedSubtreesThatExplode)
{
    // Writes a sound binary list and overwrites the first match in it. Both byte strings must have
    // the same length, because the list stores the offsets of its objects and a shift would damage
    // more than the key.
    const auto patched = [](const QVariantMap& map, const QByteArray& from, const QByteArray& to) {
        QByteArray data = platform::dataFromPropertyList(map, platform::PropertyListFormat::Binary);
        const qsizetype at = data.indexOf(from);
        EXPECT_GE(at, 0);
        data.replace(at, from.size(), to);
        return data;
    };
    // In the row with a number as key, the three bytes of the string object "ab" give way to a
    // two-byte integer object 7 and one spare byte, which keeps the length at three. The last
    // column is a word the message must hold, so a refusal for another reason fails the test.
    const struct {
        const char* name;
        QByteArray data;
        const char* says;
    } refused[] = {
        {"UTF-16 key with U+0000", tavlo::test::regressionInput("plist-key-utf16-nul.bplist"), "damaged"},
        {"ASCII key with NUL", patched(QVariantMap{{"ab", 1}}, "ab", QByteArray("a\0", 2)), "damaged"},
        {"key that is a number", patched(QVariantMap{{"ab", 7}}, QByteArray("\x52\x61\x62", 3), QByteArray("\x10\x07\x20", 3)),
         "damaged"},
        {"shared subtrees 2^20 wide", tavlo::test::regressionInput("plist-shared-subtree-bomb-depth20.bplist"),
         "too many"},
        // No list could hold such a string again, and it would break every
        // later write of whatever read it.
        {"XML string with NUL", tavlo::test::regressionInput("PropertyList-xml-string-nul.plist"), "damaged"},
        {"binary string with U+0000", tavlo::test::regressionInput("PropertyList-binary-string-nul.bplist"), "damaged"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(platform::propertyListFromData(c.data, &error).isValid());
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    }

    // Keys in either string form, and values shared a few times, still read.
    const QVariantMap kept{{"Grüße", QVariantList{"same", "same", "same"}}, {"plain", QVariantList{1, 1, 1}}};
    QString error;
    // The ints of the original come back as qint64, which QVariant's == accepts as equal by value.
    EXPECT_EQ(platform::propertyListFromData(
                  platform::dataFromPropertyList(kept, platform::PropertyListFormat::Binary), &error),
              QVariant(kept))
        << error.toStdString();
}

// The earliest date a list holds, with a fraction below it, reads as that
// date, so it can be written again.
TEST(PropertyList, TheEarliestDateReadsAsOneThatCanBeWrittenAgain)
{
    QString error;
    const QVariant read =
        platform::propertyListFromData(tavlo::test::regressionInput("PropertyList-date-below-range.bplist"), &error);
    ASSERT_TRUE(read.isValid()) << error.toStdString();
    // The date is not compared with a fixed one. What matters is that the reader gives no value
    // that the writer then refuses, in either format.
    for (const auto format : {platform::PropertyListFormat::Binary, platform::PropertyListFormat::XML}) {
        const QByteArray written = platform::dataFromPropertyList(read, format, &error);
        ASSERT_FALSE(written.isEmpty()) << error.toStdString();
        EXPECT_TRUE(platform::propertyListFromData(written).isValid());
    }
}

TEST(PropertyList, DatesKeepMillisecondsInBinaryAndWholeSecondsInXML)
{
    // One date after 2001, from which binary lists count their seconds, one before it, and one
    // before 1970, where QDateTime's own count is negative.
    for (const char* iso : {"2024-05-06T07:08:09.250Z", "1999-12-31T23:59:58.750Z", "1960-01-01T00:00:00.001Z"}) {
        const QDateTime date = utc(iso);
        EXPECT_EQ(roundTrip(date, PropertyListFormat::Binary).toDateTime(), date) << iso;
        // floor() goes to the earlier second for negative counts as well. The 1960 date is
        // -315619199.999 seconds, which becomes -315619200, the start of that year. Cutting the
        // fraction off would give -315619199, one second too late.
        EXPECT_EQ(roundTrip(date, PropertyListFormat::XML).toDateTime(),
                  QDateTime::fromSecsSinceEpoch(qint64(std::floor(date.toMSecsSinceEpoch() / 1000.0)), Qt::UTC))
            << iso;
    }
}

TEST(PropertyList, ReadsUIDAsACFUIDMap)
{
    plist_t root = plist_new_dict();
    // The dictionary takes over the UID node, and libplistBytes frees the dictionary, so nothing
    // is left to free here.
    plist_dict_set_item(root, "$top", plist_new_uid(7));
    const QVariant value = platform::propertyListFromData(libplistBytes(root, PropertyListFormat::Binary));
    EXPECT_EQ(value, QVariant(QVariantMap{{"$top", QVariantMap{{"CF$UID", qint64(7)}}}}));
}

TEST(PropertyList, ReadsXMLInTheEncodingItDeclares)
{
    // The name put in for %1 and the encoder used on the text must agree in each row below.
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                        "<plist version=\"1.0\"><string>Grüße</string></plist>");
    const QVariant expected(QStringLiteral("Grüße"));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Both UTF-16 rows declare plain "UTF-16", so the byte order mark is what tells their byte
    // orders apart. An encoder writes it only before its first output, hence one encoder per row.
    QStringEncoder utf16le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder utf16be(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    // In the ISO-8859-1 row ü is the single byte 0xFC, which UTF-8 does not allow. A reader that
    // ignored the declaration could not get the expected text.
    const Case cases[] = {
        {"UTF-8", text.arg("UTF-8").toUtf8()},
        {"UTF-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.arg("UTF-8").toUtf8()},
        {"UTF-16LE with BOM", utf16le(text.arg("UTF-16"))},
        {"UTF-16BE with BOM", utf16be(text.arg("UTF-16"))},
        {"ISO-8859-1", text.arg("ISO-8859-1").toLatin1()},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(platform::propertyListFromData(c.bytes, &error), expected) << c.name << ": " << error.toStdString();
    }
}

TEST(PropertyList, DamagedInputIsAnErrorWithAMessage)
{
    const QByteArray xml = platform::dataFromPropertyList(QVariantMap{{"key", QVariantList{qint64(1), "two"}}});
    const QByteArray binary =
        platform::dataFromPropertyList(QVariantMap{{"key", QVariantList{qint64(1), "two"}}}, PropertyListFormat::Binary);
    // The loops below run over cuts of these bytes. With an empty array they would check nothing
    // and still pass.
    ASSERT_FALSE(xml.isEmpty());
    ASSERT_FALSE(binary.isEmpty());

    // One array holding itself.
    QByteArray cyclic("bplist00\xA1\x00\x08", 11);
    // The trailer names one object, which is also the root, and a table at offset 10. The table's
    // single byte points to the array at offset 8, whose only reference is 0, the array itself.
    cyclic += QByteArray(6, '\0') + QByteArray("\x01\x01", 2) + QByteArray(7, '\0') + '\x01'
        + QByteArray(8, '\0') + QByteArray(7, '\0') + '\x0A';
    QByteArray badOffset = binary;
    // The last byte of a binary list is the low byte of the table offset. With 0xF0 there the
    // offset is at least 240, past the end of this small list.
    badOffset[badOffset.size() - 1] = char(0xF0);

    struct Case {
        const char* name;
        QByteArray data;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("this is not a property list")},
        {"binary magic only", QByteArray("bplist00")},
        {"cyclic binary", cyclic},
        {"offset table outside the data", badOffset},
        {"unknown entity", QByteArray("<plist><string>&bogus;</string></plist>")},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(platform::propertyListFromData(c.data, &error).isValid()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    // Tries every length from 0 to one byte short. The trailer is at the end, so each cut loses
    // part of it.
    for (qsizetype cut = 0; cut < binary.size(); ++cut) {
        QString error;
        EXPECT_FALSE(platform::propertyListFromData(binary.left(cut), &error).isValid()) << "binary cut at " << cut;
        EXPECT_FALSE(error.isEmpty());
    }
    // Cuts from the last closing tag of the dictionary onwards have all the values and lack only
    // closing tags, so they are left out.
    const qsizetype rootClose = xml.lastIndexOf("</dict>");
    for (qsizetype cut = 0; cut < rootClose; ++cut) {
        QString error;
        EXPECT_FALSE(platform::propertyListFromData(xml.left(cut), &error).isValid()) << "XML cut at " << cut;
    }
}

TEST(PropertyList, RefusesValuesItCannotWrite)
{
    struct Case {
        const char* name;
        QVariant value;
    };
    // A null refuses the whole list, however deep it sits. The key QString(QChar(0)) has one
    // character and is refused, unlike the empty key of the round trip test. The integer is 2^63,
    // one more than a qint64 holds.
    const Case cases[] = {
        {"invalid root", QVariant()},
        {"null inside an array", QVariantList{qint64(1), QVariant()}},
        {"null inside a dictionary", QVariantMap{{"a", QVariant()}}},
        {"unsupported type", QVariantMap{{"url", QUrl("https://example.com")}}},
        {"NUL in a string", QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))},
        {"NUL in a key", QVariantMap{{QString(QChar(0)), true}}},
        {"integer past qint64", QVariant(qulonglong(std::numeric_limits<qint64>::max()) + 1)},
        {"invalid date", QDateTime()},
        {"date before 1932", utc("1900-01-01T00:00:00Z")},
        {"date after 2068", utc("2100-01-01T00:00:00Z")},
    };
    for (const Case& c : cases) {
        // The refusals are the same in both formats, also for values that just one of them would
        // have trouble with.
        for (const auto format : {PropertyListFormat::XML, PropertyListFormat::Binary}) {
            QString error;
            EXPECT_TRUE(platform::dataFromPropertyList(c.value, format, &error).isEmpty()) << c.name;
            EXPECT_FALSE(error.isEmpty()) << c.name;
        }
        QString error;
        // propertyListValue() refuses the same values although it writes no bytes.
        EXPECT_FALSE(platform::propertyListValue(c.value, &error).isValid()) << c.name;
    }
}

TEST(PropertyList, PropertyListValueAnswersWhatAReadGives)
{
    // The int becomes a qint64, the string list a plain list, and the date loses its 678 ms, as in
    // a trip through XML; a binary list would have kept them.
    const QVariant value = platform::propertyListValue(
        QVariantMap{{"n", 3}, {"names", QStringList{"x"}}, {"when", utc("2024-01-02T03:04:05.678Z")}});
    EXPECT_EQ(value, QVariant(QVariantMap{
                         {"n", qint64(3)}, {"names", QVariantList{"x"}}, {"when", utc("2024-01-02T03:04:05Z")}}));
    // The comparison above would also pass with an int 3, so the type is checked separately.
    EXPECT_EQ(value.toMap().value("n").typeId(), QMetaType::LongLong);
}

TEST(PropertyList, FilesRoundTripAndReportDamage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Values.plist");
    const QVariantMap values{{"name", "Tavlo"}, {"count", qint64(4)}};

    QString error;
    ASSERT_TRUE(platform::writePropertyListFile(path, values, &error)) << error.toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // No format was passed to the write, and the start of the file shows that XML is what it uses
    // then.
    EXPECT_TRUE(written.readAll().startsWith("<?xml"));
    EXPECT_EQ(platform::readPropertyListFile(path, &error), QVariant(values));

    // Writes to the same path on purpose. The refusal has to come before the old contents are
    // touched, or the read below would not find them.
    EXPECT_FALSE(platform::writePropertyListFile(path, QVariantMap{{"bad", QVariant()}}, &error));
    EXPECT_EQ(platform::readPropertyListFile(path), QVariant(values)) << "a refused write leaves the file";

    const QString damaged = folder.filePath("Damaged.plist");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><plist><dict><key>a</key><string>unterminated");
    file.close();
    // Clears the message of the refused write, so the text checked below must come from this read.
    error.clear();
    EXPECT_FALSE(platform::readPropertyListFile(damaged, &error).isValid());
    // propertyListFromData() gets bytes alone and cannot name a file, so the path has to be added
    // by readPropertyListFile().
    EXPECT_TRUE(error.contains(damaged)) << error.toStdString();

    error.clear();
    EXPECT_FALSE(platform::readPropertyListFile(folder.filePath("missing.plist"), &error).isValid());
    EXPECT_FALSE(error.isEmpty());
}
