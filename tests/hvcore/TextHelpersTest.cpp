/*
 * Checks small text functions, mostly through tables of input and expected result: blank
 * detection, outline recognition, query encoding, UUID packing, template filling and font
 * attribute strings. The tests prepare no state for one another, so they can run in any order.
 * Input that cannot be converted to or from a UUID is answered with an empty string.
 */
#include "hvcore/TextHelpers.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

namespace {

TEST(TextHelpers, ContainsTextIgnoresWhiteSpaceAndLineEnds)
{
    // The fourth case holds a no-break space and a line separator. A test for ASCII blanks alone
    // would take them for text.
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        {QString(), false},
        {"", false},
        {" \t\r\n", false},
        {QStringLiteral("\u00a0\u2028"), false},
        {"a", true},
        {"  x  ", true},
        {".", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(hvcore::containsText(c.text), c.expected);
    }
}

TEST(TextHelpers, ATaskPaperOutlineNeedsAProjectAndATask)
{
    // Leading tabs and CRLF line ends are accepted. "- milk" lines alone lack a project,
    // "Groceries:" followed by plain "milk" lacks a task, and a lone ":" has no name and so makes
    // no project.
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        {"Groceries:\n\t- milk\n", true},
        {"\tHome:\r\n\t\t- sweep\r\n", true},
        {"- milk\n- eggs\n", false},
        {"Groceries:\nmilk\n", false},
        {"a\n\tb\n", false},
        {":\n- x\n", false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(hvcore::isTaskPaperOutline(c.text), c.expected);
    }
}

TEST(TextHelpers, PercentEncodeQueryKeepsValuesInsideTheirField)
{
    EXPECT_EQ(hvcore::percentEncodeQuery("Tavlo 1.0"), "Tavlo%201.0");
    // Characters that would end or split a field are escaped. A plus sign is too, as form-style
    // readers take a bare one for a space.
    EXPECT_EQ(hvcore::percentEncodeQuery("a&b=c+d?e#f/g"), "a%26b%3Dc%2Bd%3Fe%23f%2Fg");
    // Escaping works on the UTF-8 bytes: U+00E9 is the two bytes C3 A9, and the line feed is 0A.
    EXPECT_EQ(hvcore::percentEncodeQuery(QStringLiteral("\u00e9\n")), "%C3%A9%0A");
    EXPECT_EQ(hvcore::percentEncodeQuery("-._~AZaz09"), "-._~AZaz09");

    // A query built from encoded values reads back the values.
    const QString value = "x&c=evil value+1";
    // Unescaped, the value would bring in its own "c=evil value+1" field ahead of the real one.
    // Encoded, it stays inside p, and c still reads "ok".
    const QUrlQuery query("p=" + hvcore::percentEncodeQuery(value) + "&c=ok");
    EXPECT_EQ(query.queryItemValue("p", QUrl::FullyDecoded), value);
    EXPECT_EQ(query.queryItemValue("c"), "ok");
}

TEST(TextHelpers, AUUIDTravelsAsTwentyTwoURLSafeCharacters)
{
    // A UUID has 128 bits and a Base64 character carries 6, so 22 characters are enough (132 bits)
    // once the padding is left off.
    const QString uuid = QStringLiteral("FB3E0C6A-9D1F-4E2B-BF7C-0A1B2C3D4E5F");
    const QString encoded = hvcore::encodeUUIDAsURLSafeBase64(uuid.toLower());
    EXPECT_EQ(encoded.size(), 22);
    EXPECT_EQ(QUrlQuery(QStringLiteral("id=") + encoded).queryItemValue(QStringLiteral("id")), encoded)
        << "nothing a query would change";
    EXPECT_FALSE(encoded.contains(u'+') || encoded.contains(u'/') || encoded.contains(u'='));
    EXPECT_EQ(hvcore::decodeUUIDFromURLSafeBase64(encoded), uuid) << "back in upper case";

    // The second text has the right length of 22 but characters outside the alphabet. The next two
    // are one character short and one too long. The row of A's is well formed but spells sixteen
    // zero bytes, the nil UUID, which is refused as well.
    const QString refused[] = {QStringLiteral(""), QStringLiteral("not base64 at all!!!!!"), encoded.left(21),
                               encoded + QStringLiteral("A"), QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA")};
    for (const QString& text : refused) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(hvcore::decodeUUIDFromURLSafeBase64(text).isEmpty());
    }
    EXPECT_TRUE(hvcore::encodeUUIDAsURLSafeBase64(QStringLiteral("no uuid")).isEmpty());
}

TEST(TextHelpers, WarningEmoji)
{
    // The variation selector U+FE0F after the sign asks for the coloured emoji form; it is part of
    // the expected string.
    EXPECT_EQ(hvcore::warningEmoji(), QStringLiteral("\u26a0\ufe0f"));
}

} // namespace

namespace {

TEST(TextHelpers, TemplateTagsAreFilledInOnePass)
{
    // The title brings in a "{body}" of its own, which must stay as it is because inserted text is
    // not searched again. Unknown tags and a lone brace are copied unchanged.
    const QHash<QString, QString> values = {
        {"{title}", "A {body} title"},
        {"{body}", "text"},
        {"{body_long}", "longer"},
    };
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"<h1>{title}</h1>", "<h1>A {body} title</h1>"},
        {"{body}{body}", "texttext"},
        {"{body_long}", "longer"},
        {"{unknown} {", "{unknown} {"},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(hvcore::stringFromTemplateWithTagValues(c.text, values), c.expected);
    }
}

} // namespace

namespace {

TEST(TextHelpers, FontAttributeStringsAlternateKeysAndValues)
{
    // "bold~0~shadowed" splits into three fields, so the last key has no partner and is dropped.
    // "empty~" ends in a separator, so its value is present but empty, and the key is kept. Values
    // stay strings, "12.0" included.
    const struct {
        QString text;
        QVariantMap expected;
    } cases[] = {
        {"familyName~Helvetica~fontSize~12.0", {{"familyName", "Helvetica"}, {"fontSize", "12.0"}}},
        {"bold~0~shadowed", {{"bold", "0"}}},
        {"fillColor~#ffffff~empty~", {{"fillColor", "#ffffff"}, {"empty", ""}}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(hvcore::fontAttributesFromString(c.text), c.expected);
    }
}

} // namespace
