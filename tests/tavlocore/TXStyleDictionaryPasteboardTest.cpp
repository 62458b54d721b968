// A style dictionary as a pasteboard carries it: what goes out reads back,
// anything else reads as nothing.
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/styles/TXStyleDictionary.h"

#include "platform/PropertyList.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// One string pair, one double and one bool cover the value kinds of the round trip. The cases
// further down copy this map and spoil a single entry, so that entry alone explains the refusal.
const QVariantMap kStyle{{kTXStylePenColor, QStringLiteral("#ff0000")},
                         {kTXStylePenWidth, 3.0},
                         {kTXStyleBold, true},
                         {kTXStyleFamilyName, QStringLiteral("Serif")}};

QByteArray plist(const QVariant& value)
{
    return platform::dataFromPropertyList(value, platform::PropertyListFormat::Binary);
}

TEST(TXStyleDictionaryPasteboard, AStyleGoesOutAndComesBack)
{
    const std::optional<QVariantMap> back = styleDictionaryFromPasteboardData(styleDictionaryPasteboardData(kStyle));
    // Stops the test here when nothing came back, because the next line dereferences the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, kStyle);
}

TEST(TXStyleDictionaryPasteboard, AnythingButAStyleDictionaryReadsAsNothing)
{
    QVariantMap unknownKey = kStyle;
    unknownKey.insert(QStringLiteral("NSClass"), QStringLiteral("Something"));
    QVariantMap wrongKind = kStyle;
    wrongKind.insert(kTXStylePenColor, QVariantList{1, 2, 3});
    QVariantMap hugeNumber = kStyle;
    // Inserting under a key already present replaces its value. The width goes from 3.0 to 1.0e300
    // but stays a double, so only its size is wrong.
    hugeNumber.insert(kTXStylePenWidth, 1.0e300);
    // Each label is printed when its row fails. The last row is 1 << 20 = 1048576 bytes of 'x'.
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"nothing", QByteArray()},
        {"no property list", QByteArrayLiteral("not a property list at all")},
        {"an array", plist(QVariantList{kStyle})},
        {"a string", plist(QStringLiteral("penColor"))},
        {"a key no style knows", plist(unknownKey)},
        {"a value of the wrong kind", plist(wrongKind)},
        {"a number out of bounds", plist(hugeNumber)},
        {"too large", QByteArray(1 << 20, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(styleDictionaryFromPasteboardData(c.data)) << c.what;
}

} // namespace
