// The custom data key sheet: how a style sets grouping and decimals, what
// the sample shows, the two variants, and what each way out leaves behind.
#include "inspector/meta/EditCustomKeyController.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using inspector::EditCustomKeyController;
using tavlocore::TXCustomDataKey;

namespace {

// One sheet opened on its own host window, with the outcome it reports. The result stays empty
// until the sheet calls its completion handler, so an empty result means that the sheet has not
// ended. The sheet is a plain pointer that this struct never deletes, and the tests go on reading
// its fields and key after it has closed.
struct SheetRun {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    EditCustomKeyController* sheet = nullptr;
    std::optional<int> result;

    explicit SheetRun(bool formats, const std::optional<TXCustomDataKey>& key = std::nullopt)
    {
        window->resize(500, 400);
        window->show();
        sheet = formats ? EditCustomKeyController::defaultViewControllerForFormats(window.get())
                        : EditCustomKeyController::defaultViewController(window.get());
        // A given key is loaded before the sheet opens, so the test starts with its values on
        // show. Without one the sheet keeps the key it starts with.
        if (key)
            sheet->setCustomDataKey(*key);
        // The handler writes through this, so a run must stay at the address where it was built
        // and must not be moved while the sheet is open.
        sheet->beginSheetForWindow(window.get(), [this](int code) { result = code; });
        QApplication::processEvents();
    }

    // Through the open list, as the user picks.
    void choose(QComboBox* popUp, int tag) const
    {
        // findData gives -1 for a tag that no item carries. The assertions here only leave this
        // helper: the calling test goes on, with the failure recorded.
        const int index = popUp->findData(tag);
        ASSERT_GE(index, 0) << "an item with tag " << tag;
        QTest::mouseClick(popUp, Qt::LeftButton);
        QApplication::processEvents();
        QAbstractItemView* list = popUp->view();
        ASSERT_TRUE(list->isVisible());
        // Setting the current index only highlights the row in the open list. The Return after it
        // makes the pick.
        list->setCurrentIndex(list->model()->index(index, popUp->modelColumn()));
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents();
    }

    int selectedDecimals() const
    {
        // The index is tested first because the data of an empty selection converts to 0, which
        // would look the same as a chosen 0 decimals. With nothing selected the answer is -1.
        QComboBox* popUp = sheet->numberOfDecimalsPopUpButton();
        return popUp->currentIndex() < 0 ? -1 : popUp->currentData().toInt();
    }

    // The first line is the sample input and the second is that input as formatted. Text without a
    // line break gives a single entry, so callers check the size before they index.
    QStringList sampleLines() const { return sheet->sampleField()->text().split(QLatin1Char('\n')); }
};

// The prefix looks like markup, so a sample that interpreted it would differ from one that shows
// it literally. The number of decimals is passed on unchecked, which lets a test use one the
// pop-up does not offer.
TXCustomDataKey keyWithStyle(int style, qint64 decimals, bool grouping)
{
    TXCustomDataKey key = TXCustomDataKey::customDataKey();
    key.setName(QStringLiteral("Amount"));
    key.setPrefix(QStringLiteral("<b>"));
    key.setSuffix(QStringLiteral(" units"));
    key.setNumberStyle(style);
    key.setMaxNumberOfDecimals(decimals);
    key.setUsesGroupingSeparator(grouping);
    return key;
}

} // namespace

TEST(EditCustomKeyControllerTest, ChoosingAStyleSetsItsGroupingDecimalsAndSample)
{
    const QString point = QLocale::system().decimalPoint();
    const struct {
        int style;
        bool groupingEnabled;
        bool grouping;
        bool decimalsEnabled;
        // -1 stands for no selected item, as selectedDecimals() returns it.
        int decimals;
        QString input;
    } cases[] = {
        {TXCustomDataKey::kNumberStyleText, false, false, false, -1, QStringLiteral("Sample")},
        {TXCustomDataKey::kNumberStyleDecimal, true, true, true, 3, "1234567" + point + "123456789123"},
        {TXCustomDataKey::kNumberStyleCurrency, true, true, true, 2, QStringLiteral("1234.567")},
        {TXCustomDataKey::kNumberStyleCurrencyAccounting, true, true, true, 2, QStringLiteral("1234.567")},
        {TXCustomDataKey::kNumberStylePercent, true, true, true, 0, "0" + point + "123456789123"},
        {TXCustomDataKey::kNumberStyleScientific, false, false, true, 10, "1234567" + point + "123456789123"},
        {TXCustomDataKey::kNumberStyleSpellOut, false, false, false, -1, QStringLiteral("1234")},
        {TXCustomDataKey::kNumberStyleOrdinal, false, false, false, -1, QStringLiteral("2")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.style);
        SheetRun run(false);
        // Start from the opposite of the style's defaults, so each is seen to be set.
        run.choose(run.sheet->stylePopUpButton(), TXCustomDataKey::kNumberStyleDecimal);
        // The Decimal style has just switched grouping on, so this click switches it off. The 5
        // decimals chosen next are the default of no style in the table.
        QTest::mouseClick(run.sheet->usesGroupingSeparatorCheckbox(), Qt::LeftButton);
        run.choose(run.sheet->numberOfDecimalsPopUpButton(), 5);
        QTest::keyClicks(run.sheet->prefixField(), QStringLiteral("~"));

        // For the Decimal row this picks the style that is already current. The expected 3
        // decimals and checked grouping show that such a pick has to apply the defaults again,
        // replacing the 5 and the unchecked box.
        run.choose(run.sheet->stylePopUpButton(), item.style);
        EXPECT_EQ(run.sheet->usesGroupingSeparatorCheckbox()->isEnabled(), item.groupingEnabled);
        EXPECT_EQ(run.sheet->usesGroupingSeparatorCheckbox()->isChecked(), item.grouping);
        EXPECT_EQ(run.sheet->numberOfDecimalsPopUpButton()->isEnabled(), item.decimalsEnabled);
        EXPECT_EQ(run.selectedDecimals(), item.decimals);
        const QStringList lines = run.sampleLines();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], item.input);
        // The expected text comes from the held key's own formatter, so this checks that the
        // sample and the key agree, not how a given locale writes the number.
        EXPECT_EQ(lines[1], run.sheet->customDataKey().formattedStringWithValue(item.input));
        EXPECT_TRUE(lines[1].startsWith(QLatin1Char('~'))) << "the prefix is in the sample";
        // The held key follows the controls.
        EXPECT_EQ(run.sheet->customDataKey().numberStyle(), item.style);
        EXPECT_EQ(run.sheet->customDataKey().usesGroupingSeparator(), item.grouping);
        EXPECT_EQ(run.sheet->customDataKey().maxNumberOfDecimals(),
                  item.decimals < 0 ? TXCustomDataKey::kFreeNumberOfDecimals : item.decimals);
    }
}

TEST(EditCustomKeyControllerTest, PercentSampleReadsTheNumberWithTheLocalesSeparator)
{
    SheetRun run(true);
    run.choose(run.sheet->stylePopUpButton(), TXCustomDataKey::kNumberStylePercent);
    EXPECT_TRUE(run.sheet->usesGroupingSeparatorCheckbox()->isChecked());
    EXPECT_EQ(run.selectedDecimals(), 0);
    const QStringList lines = run.sampleLines();
    ASSERT_EQ(lines.size(), 2);
    // With a comma as the system's decimal separator the expected input is 0,123456789123.
    EXPECT_EQ(lines[0], QStringLiteral("0") + QLocale::system().decimalPoint() + QStringLiteral("123456789123"));
    EXPECT_FALSE(lines[1].isEmpty()) << "the sample input reads as a number";
}

TEST(EditCustomKeyControllerTest, LoadingAKeyShowsItsOwnValuesWhereTheStyleAllowsThem)
{
    // Loading differs from picking a style: the key's values win over the defaults. Currency keeps
    // 0 decimals instead of 2, and Scientific keeps 4 instead of 10. Grouping still shows as off
    // for Spell Out and Scientific although their keys have it on.
    const struct {
        int style;
        qint64 decimals;
        bool grouping;
        bool shownGrouping;
        int shownDecimals;
    } cases[] = {
        {TXCustomDataKey::kNumberStyleDecimal, 1, false, false, 1},
        {TXCustomDataKey::kNumberStyleCurrency, 0, true, true, 0},
        // No item for 7 decimals: none is selected and none reads back as free.
        {TXCustomDataKey::kNumberStyleDecimal, 7, true, true, -1},
        {TXCustomDataKey::kNumberStyleSpellOut, 3, true, false, -1},
        {TXCustomDataKey::kNumberStyleScientific, 4, true, false, 4},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(::testing::Message() << item.style << " " << item.decimals);
        const TXCustomDataKey key = keyWithStyle(item.style, item.decimals, item.grouping);
        SheetRun run(false, key);
        EXPECT_EQ(run.sheet->nameField()->text(), key.name());
        EXPECT_EQ(run.sheet->prefixField()->text(), key.prefix());
        EXPECT_EQ(run.sheet->suffixField()->text(), key.suffix());
        EXPECT_EQ(run.sheet->stylePopUpButton()->currentData().toInt(), item.style);
        EXPECT_EQ(run.sheet->usesGroupingSeparatorCheckbox()->isChecked(), item.shownGrouping);
        EXPECT_EQ(run.selectedDecimals(), item.shownDecimals);
        QTest::mouseClick(run.sheet->createButton(), Qt::LeftButton);
        // Comparing the optional with a code also fails while it is empty, so this covers a sheet
        // that never ended.
        ASSERT_EQ(run.result, inspector::kEditCustomKeyConfirm);
        // Confirming edits the loaded key and keeps its identity; it does not make a new one.
        EXPECT_EQ(run.sheet->customDataKey().uuid(), key.uuid());
        // What was not shown is not kept: the key loaded with 7 decimals comes back as free, and
        // so does the Spell Out key loaded with 3.
        EXPECT_EQ(run.sheet->customDataKey().maxNumberOfDecimals(),
                  item.shownDecimals < 0 ? TXCustomDataKey::kFreeNumberOfDecimals : item.shownDecimals);
    }
}

TEST(EditCustomKeyControllerTest, SampleIsPlainText)
{
    SheetRun run(false, keyWithStyle(TXCustomDataKey::kNumberStyleText, 0, false));
    EXPECT_EQ(run.sheet->sampleField()->textFormat(), Qt::PlainText);
    // Prefix, input and suffix are joined with the tag left readable. value(1) gives an empty
    // string if the second line is missing, so the comparison fails without reading out of range.
    EXPECT_EQ(run.sampleLines().value(1), QStringLiteral("<b>Sample units"));
}

TEST(EditCustomKeyControllerTest, PlainVariantAddsOnlyANamedKeyStoredAsTyped)
{
    // A name of white space alone counts as no name, yet the spaces around " Cost " are kept in
    // the stored key.
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {{"", false}, {"   ", false}, {"\t", false}, {" Cost ", true}, {"Cost", true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        SheetRun run(false);
        EXPECT_EQ(run.sheet->createButton()->text(), QStringLiteral("Add"));
        EXPECT_FALSE(run.sheet->createButton()->isEnabled()) << "disabled from the moment it opens";
        EXPECT_FALSE(run.sheet->nameField()->isHidden());
        QTest::keyClicks(run.sheet->nameField(), QString::fromUtf8(item.name));
        EXPECT_EQ(run.sheet->createButton()->isEnabled(), item.enabled);
        // Return presses the confirm button only while it is enabled.
        QTest::keyClick(run.sheet->nameField(), Qt::Key_Return);
        EXPECT_EQ(run.result.has_value(), item.enabled);
        if (item.enabled) {
            EXPECT_EQ(*run.result, inspector::kEditCustomKeyConfirm);
            EXPECT_EQ(run.sheet->customDataKey().name(), QString::fromUtf8(item.name));
        }
    }
}

TEST(EditCustomKeyControllerTest, FormatsVariantHidesTheNameRowAndIsLowerByItsDistance)
{
    SheetRun plain(false);
    SheetRun formats(true);
    EXPECT_TRUE(formats.sheet->nameField()->isHidden());
    EXPECT_TRUE(formats.sheet->nameLabel()->isHidden());
    EXPECT_FALSE(formats.sheet->prefixField()->isHidden());
    // The distance between the name and prefix rows is measured on the plain sheet, where both are
    // shown. If it were 30, the formats sheet would have to be exactly 30 lower, at the same
    // width.
    const int distance = plain.sheet->prefixField()->y() - plain.sheet->nameField()->y();
    EXPECT_GT(distance, 0);
    EXPECT_EQ(formats.sheet->height(), plain.sheet->height() - distance);
    EXPECT_EQ(formats.sheet->width(), plain.sheet->width());
    EXPECT_EQ(formats.sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(formats.sheet->isVisible());

    EXPECT_EQ(formats.sheet->createButton()->text(), QStringLiteral("Set"));
    EXPECT_TRUE(formats.sheet->createButton()->isEnabled()) << "no name needed";
    // The key it already holds changes nothing.
    const TXCustomDataKey held = formats.sheet->customDataKey();
    formats.sheet->setCustomDataKey(held);
    EXPECT_EQ(formats.sheet->createButton()->text(), QStringLiteral("Set"));
    // A key that differs from the held one turns the button from Set to Update, while setting an
    // equal key above left it alone.
    formats.sheet->setCustomDataKey(keyWithStyle(TXCustomDataKey::kNumberStylePercent, 1, true));
    EXPECT_EQ(formats.sheet->createButton()->text(), QStringLiteral("Update"));
    QTest::keyClick(formats.sheet->prefixField(), Qt::Key_Return);
    EXPECT_EQ(formats.result, inspector::kEditCustomKeyConfirm);
    EXPECT_EQ(formats.sheet->customDataKey().numberStyle(), TXCustomDataKey::kNumberStylePercent);
    // The loaded 1 survives, where picking Percent by hand would have set 0.
    EXPECT_EQ(formats.sheet->customDataKey().maxNumberOfDecimals(), 1);
}

TEST(EditCustomKeyControllerTest, CancelAndEscapeLeaveTheCallersKey)
{
    const TXCustomDataKey callers = keyWithStyle(TXCustomDataKey::kNumberStyleCurrency, 2, true);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        const TXCustomDataKey copy = callers;
        SheetRun run(true, callers);
        // The style and the suffix are both changed first, so that leaving the sheet has edits to
        // discard.
        run.choose(run.sheet->stylePopUpButton(), TXCustomDataKey::kNumberStyleOrdinal);
        QTest::keyClicks(run.sheet->suffixField(), QStringLiteral("!"));
        if (escape)
            QTest::keyClick(run.sheet->suffixField(), Qt::Key_Escape);
        else
            QTest::mouseClick(run.sheet->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(run.result, inspector::kEditCustomKeyCancel);
        EXPECT_FALSE(run.sheet->isVisible());
        EXPECT_EQ(callers, copy);
        // Checked against the constant as well, because a copy that shared its data with the
        // original would change along with it and still compare equal.
        EXPECT_EQ(callers.numberStyle(), TXCustomDataKey::kNumberStyleCurrency);
    }
}
