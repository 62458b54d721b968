// The text formatter pop-up's list: which file it reads, how each format is
// titled, what of a hostile file is left out, and which item shows a
// figure's formatter.
#include "inspector/TextFormatterMenu.h"

#include "platform/PropertyList.h"
#include "tavlocore/meta/TXCustomDataKey.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tavlocore::TXCustomDataKey;

namespace {

// Passed as the second folder to readTextFormatters. The tests below count on the five formats
// found under it, in their order.
const QString kBuiltInFolder = QStringLiteral(TAVLO_REPOSITORY_DIR);

// Builds a formatter dictionary through TXCustomDataKey itself, so a test that wants a bad record
// can start from a well-formed one and spoil a single entry. Without decimals the setter is not
// called and the key keeps its own default.
QVariantMap keyOf(int style, const QString& uuid, std::optional<qint64> decimals = std::nullopt)
{
    TXCustomDataKey key = TXCustomDataKey::customDataKey();
    key.setUUID(uuid);
    key.setNumberStyle(style);
    key.setUsesGroupingSeparator(true);
    if (decimals)
        key.setMaxNumberOfDecimals(*decimals);
    return key.propertyListRepresentation();
}

// Renders from the dictionary rather than from a key in hand, so a title is checked against what
// the stored formatter yields. Pass a dictionary that the key class accepts, because the result is
// dereferenced at once.
QString renderingOf(const QVariantMap& formatter, const QVariant& value)
{
    return TXCustomDataKey::customDataKeyWithPropertyListRepresentation(formatter)->formattedStringWithValue(value);
}

// Takes any value as the root, so a test can write a list or a malformed dictionary. A failed
// ASSERT here marks the test as failed but leaves only this helper; the caller goes on.
void writeFormatters(const QString& folder, const QVariant& root)
{
    ASSERT_TRUE(platform::writePropertyListFile(QDir(folder).filePath(inspector::kTextFormattersFileName), root));
}

// QComboBox has no query for separators. insertSeparator marks its item with this accessible
// description, and that mark is what tells it from an item with an empty title.
bool isSeparator(const QComboBox& popUp, int index)
{
    return popUp.itemData(index, Qt::AccessibleDescriptionRole).toString() == QStringLiteral("separator");
}

// Each item as the menu shows it: "-" for a separator.
QStringList shapeOf(const QComboBox& popUp)
{
    QStringList items;
    for (int index = 0; index < popUp.count(); ++index)
        items << (isSeparator(popUp, index) ? QStringLiteral("-") : popUp.itemText(index));
    return items;
}

} // namespace

TEST(TextFormatterMenuTest, BuiltInFormatsAreTitledWithTheirRenderingOfTheStylesSample)
{
    // The personal folder is an empty string here, so the list comes from the built-in folder.
    const auto entries = inspector::readTextFormatters(QString(), kBuiltInFolder);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 5u);
    const QString point = QLocale::system().decimalPoint();
    QList<int> styles;
    for (const inspector::TextFormatterEntry& entry : *entries) {
        const int style = TXCustomDataKey::customDataKeyWithPropertyListRepresentation(entry.formatter)->numberStyle();
        styles << style;
        SCOPED_TRACE(style);
        // The sample follows the style: a percent is shown on 0.123456789123, an ordinal on 2, and
        // a style not named here, such as decimal, on 1234567.123456789123. The expected title is
        // rendered from it, not spelled out, so no literal number text is fixed in the test.
        const QVariant sample = style == TXCustomDataKey::kNumberStylePercent ? QVariant(0.123456789123)
                              : style == TXCustomDataKey::kNumberStyleOrdinal ? QVariant(2)
                              : style == TXCustomDataKey::kNumberStyleSpellOut ? QVariant(1234)
                              : style == TXCustomDataKey::kNumberStyleCurrency ? QVariant(1234.567)
                                                                                : QVariant(1234567.123456789123);
        EXPECT_EQ(entry.title, renderingOf(entry.formatter, sample));
        EXPECT_FALSE(entry.title.isEmpty());
    }
    // The order matters as well as the set: the next test takes the second entry to be the percent
    // format.
    EXPECT_EQ(styles, (QList<int>{TXCustomDataKey::kNumberStyleDecimal, TXCustomDataKey::kNumberStylePercent,
                                  TXCustomDataKey::kNumberStyleCurrency, TXCustomDataKey::kNumberStyleOrdinal,
                                  TXCustomDataKey::kNumberStyleSpellOut}));

    QComboBox popUp;
    inspector::fillTextFormatterPopUp(&popUp, entries);
    // Nine items: None, a separator, the five formats, a separator and Custom.
    ASSERT_EQ(popUp.count(), 9);
    EXPECT_EQ(popUp.itemText(0), QStringLiteral("None"));
    EXPECT_FALSE(popUp.itemData(0).isValid()) << "None carries no formatter";
    EXPECT_TRUE(isSeparator(popUp, 1));
    EXPECT_TRUE(isSeparator(popUp, 7));
    EXPECT_EQ(popUp.itemText(8), QStringLiteral("Custom..."));
    EXPECT_EQ(inspector::textFormatterTagOfItem(&popUp, 8), inspector::kTextFormatterCustomTag);
    // Formats start at item 2, after None and the separator, so item 2 is entry 0 and item 6 is
    // entry 4. Tag 0 sets them apart from Custom, which carries its own tag.
    for (int index = 2; index < 7; ++index) {
        EXPECT_EQ(popUp.itemText(index), (*entries)[index - 2].title);
        EXPECT_EQ(popUp.itemData(index).toMap(), (*entries)[index - 2].formatter);
        EXPECT_EQ(inspector::textFormatterTagOfItem(&popUp, index), 0);
    }
}

TEST(TextFormatterMenuTest, ShowsTheListedFormatOrCustomForAnUnlistedOne)
{
    const auto entries = inspector::readTextFormatters(QString(), kBuiltInFolder);
    ASSERT_TRUE(entries);
    QComboBox popUp;
    inspector::fillTextFormatterPopUp(&popUp, entries);
    const QVariantMap percent = (*entries)[1].formatter;
    // Differs from the listed percent format by one added entry. It must not match that format, so
    // sharing the style and the UUID is not enough.
    QVariantMap unlisted = percent;
    unlisted.insert(QStringLiteral("Suffix"), QStringLiteral(" of all"));
    // Percent is entry 1 and so item 3. No formatter at all selects None, while an empty
    // dictionary still counts as a formatter, one the menu does not list, and selects Custom at
    // item 8.
    const struct {
        const char* what;
        std::optional<QVariantMap> formatter;
        int index;
    } cases[] = {
        {"none", std::nullopt, 0},
        {"listed", percent, 3},
        {"unlisted", unlisted, 8},
        {"empty", QVariantMap(), 8},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        EXPECT_EQ(inspector::indexOfTextFormatter(&popUp, item.formatter), item.index);
    }
}

TEST(TextFormatterMenuTest, ThePersonalFileComesFirstAndAFileThatIsNoListLeavesOnlyNoneAndCustom)
{
    // An empty shape stands for the full built-in menu, checked by its nine items. A personal file
    // that exists is never passed over for the built-in one, however bad it is. Bytes that do not
    // parse leave one separator; a property list that parses but holds no formats array leaves
    // two, with nothing between them.
    const struct {
        const char* what;
        std::optional<QByteArray> personalBytes;
        std::optional<QVariant> personalList;
        QStringList shape;
    } cases[] = {
        {"no personal file: the built-in one", std::nullopt, std::nullopt, {}},
        {"not a property list", QByteArray("<plist><dict><key>customDataKeys"), std::nullopt,
         {"None", "-", "Custom..."}},
        {"empty file", QByteArray(), std::nullopt, {"None", "-", "Custom..."}},
        {"a list at the top", std::nullopt, QVariant(QVariantList{keyOf(3, QUuid::createUuid().toString())}),
         {"None", "-", "-", "Custom..."}},
        {"no formats array", std::nullopt,
         QVariant(QVariantMap{{inspector::kTextFormattersListKey, QStringLiteral("percent")}}),
         {"None", "-", "-", "Custom..."}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // A new folder for each case, so a file written for one case cannot be read by the next.
        QTemporaryDir personal;
        ASSERT_TRUE(personal.isValid());
        const QString path = QDir(personal.path()).filePath(inspector::kTextFormattersFileName);
        // Tests whether bytes were given, not whether there are any: the empty QByteArray still
        // creates a file, which is a different case from having no file.
        if (item.personalBytes) {
            // The file object lives only in this block. Its destructor closes it and flushes the
            // bytes before the menu is read below.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*item.personalBytes);
        }
        if (item.personalList)
            writeFormatters(personal.path(), *item.personalList);
        QComboBox popUp;
        inspector::fillTextFormatterPopUp(&popUp, inspector::readTextFormatters(personal.path(), kBuiltInFolder));
        if (item.shape.isEmpty())
            EXPECT_EQ(popUp.count(), 9);
        else
            EXPECT_EQ(shapeOf(popUp), item.shape);
    }
}

TEST(TextFormatterMenuTest, AHostilePersonalFileKeepsOnlyUsableFormatsEachOnce)
{
    // Given to two records of different styles further down; the one listed first is kept.
    const QString repeated = QStringLiteral("11111111-2222-4333-8444-555555555555");
    // This record and the next three each begin as a valid dictionary and get one defect, so that
    // defect is the reason they are left out.
    QVariantMap wrongTypedDecimals = keyOf(1, QStringLiteral("21111111-2222-4333-8444-555555555555"));
    wrongTypedDecimals.insert(QStringLiteral("Number Of Decimals"), QStringLiteral("two"));
    QVariantMap noUUID = keyOf(1, QStringLiteral("31111111-2222-4333-8444-555555555555"));
    noUUID.remove(QStringLiteral("UUID"));
    QVariantMap unknownStyle = keyOf(1, QStringLiteral("41111111-2222-4333-8444-555555555555"));
    unknownStyle.insert(QStringLiteral("Number Style"), qint64(7));
    QVariantMap outOfRangeStyle = unknownStyle;
    outOfRangeStyle.insert(QStringLiteral("Number Style"), qint64(99));
    // An unfamiliar key is no defect. The record stays, and its extra entry must come back with
    // it.
    QVariantMap extraEntry = keyOf(6, QStringLiteral("51111111-2222-4333-8444-555555555555"));
    extraEntry.insert(QStringLiteral("Comment"), QStringLiteral("kept as read"));
    const QVariantMap percent = keyOf(3, repeated, 1);
    // Of the ten elements the first seven are dropped: three are not dictionaries and four have a
    // bad or missing entry. Percent is kept, the style 5 record is dropped for repeating its UUID,
    // and extraEntry is kept, which leaves two.
    const QVariantList list{
        QStringLiteral("not a record"), qint64(3), QVariantList{}, wrongTypedDecimals, noUUID, unknownStyle,
        outOfRangeStyle, percent, keyOf(5, repeated), extraEntry,
    };
    QTemporaryDir personal;
    ASSERT_TRUE(personal.isValid());
    writeFormatters(personal.path(), QVariantMap{{inspector::kTextFormattersListKey, list}});

    const auto entries = inspector::readTextFormatters(personal.path(), kBuiltInFolder);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    // The expected dictionary goes through propertyListValue first, since the values built in
    // memory need not have the types that a property list gives back.
    EXPECT_EQ((*entries)[0].formatter, platform::propertyListValue(percent).toMap());
    EXPECT_EQ((*entries)[0].title, renderingOf(percent, 0.123456789123));
    EXPECT_EQ((*entries)[1].formatter, platform::propertyListValue(extraEntry).toMap()) << "the dictionary as read";
    EXPECT_EQ((*entries)[1].title, renderingOf(extraEntry, 2));
}
