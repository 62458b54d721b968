// The Figure popover's text formatter pop-up on a real project window: the
// format the texts share, a listed format or none for all of them, and the
// formats sheet that "Custom..." opens, each change one "Set Formatter" step.
#include "FigurePopoverFixture.h"

#include "inspector/TextFormatterMenu.h"
#include "inspector/meta/EditCustomKeyController.h"
#include "platform/PropertyList.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QLayout>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using tavlocore::TXCustomDataKey;
using tavlocore::TXFigureList;
using tavlocore::TXTextFigure;

// The key's property list form passes through platform::propertyListValue and comes out as a map,
// so the tests compare a formatter whole, style and suffix together. A caller that gives no suffix
// gets an empty one set on the key.
QVariantMap formatterOf(int style, const QString& suffix = {})
{
    TXCustomDataKey key = TXCustomDataKey::customDataKey();
    key.setNumberStyle(style);
    key.setSuffix(suffix);
    return platform::propertyListValue(key.propertyListRepresentation()).toMap();
}

// Every test here starts with a formatters file that lists percent and then ordinal, written
// before the project window is launched. The helpers add texts that carry a given formatter and
// bring the popover to its Text tab.
class FigureShapePopoverFormatterTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        const QString folder = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
        ASSERT_FALSE(folder.isEmpty());
        ASSERT_TRUE(QDir().mkpath(folder));
        listPath = QDir(folder).filePath(inspector::kTextFormattersFileName);
        // A list left from before would mean the pop-up is not filled from a known start. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_FALSE(QFile::exists(listPath));
        // The order matters: percent is written first, and the first test takes entry 2 of the
        // pop-up as the percent label.
        ASSERT_TRUE(platform::writePropertyListFile(
            listPath, QVariantMap{{inspector::kTextFormattersListKey, QVariantList{percent, ordinal}}}));
        // The launch comes last so that the file is already in place when the window and its
        // popover are made.
        launchWithProject();
    }

    void TearDown() override
    {
        // QFile::remove just returns false when there is no file, so this also holds if SetUp
        // stopped before writing one.
        QFile::remove(listPath);
        FigurePopoverFixture::TearDown();
    }

    // Texts are 150 wide and placed 160 apart, so they sit in a row without overlapping: the first
    // spans x 100 to 250 and the second starts at 260. The default empty map stands for a text
    // without a formatter.
    std::shared_ptr<TXTextFigure> text(const QVariantMap& formatter = {})
    {
        auto figure = addText(QRectF(100 + 160 * m_made++, 100, 150, 40), QStringLiteral("0.25"));
        quietly([&] { figure->setTextFormatter(formatter); });
        return figure;
    }

    // Selects the figures, then returns the popover on its Text tab, or nullptr if none came up,
    // which is why callers assert the result before using it. The tab is switched only when
    // another one is showing, since a loop meets the same popover again.
    FigureShapePopoverController* formatterFor(const TXFigureList& figures)
    {
        inspect(figures);
        FigureShapePopoverController* shown = popover();
        if (!shown)
            return nullptr;
        if (shown->selectedTabLabel() != QLatin1String("Text"))
            showTab(shown, "Text");
        settle();
        return shown;
    }

    QString listPath;
    // Member initializers run before SetUp, so both maps are ready when SetUp writes them to the
    // file.
    const QVariantMap percent = formatterOf(TXCustomDataKey::kNumberStylePercent);
    const QVariantMap ordinal = formatterOf(TXCustomDataKey::kNumberStyleOrdinal);
    // GoogleTest makes a new fixture object for each test, so the count restarts at 0 there but
    // runs on through the cases of one test.
    int m_made = 0;
};

TEST_F(FigureShapePopoverFormatterTest, ThePopUpShowsTheSharedFormatOrNone)
{
    // It has the same number style as the listed percent, but the suffix makes the whole map
    // differ, so it counts as unlisted.
    const QVariantMap unlisted = formatterOf(TXCustomDataKey::kNumberStylePercent, QStringLiteral(" done"));
    // A null label means "take it from the pop-up", as in the "listed" row. In the "none" row the
    // inner braces are one empty map, so that case has a single text without a formatter.
    const struct {
        const char* what;
        std::vector<QVariantMap> formatters;
        QString shown;
    } cases[] = {
        {"none", {{}}, QStringLiteral("None")},
        {"listed", {percent, percent}, QString()},
        {"unlisted", {unlisted}, QStringLiteral("Custom...")},
        {"A, none, A", {percent, {}, percent}, QStringLiteral("None")},
        {"A, B", {percent, ordinal}, QStringLiteral("None")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // Texts of earlier cases stay in the project, but only the ones gathered here are
        // selected.
        TXFigureList figures;
        for (const QVariantMap& formatter : item.formatters)
            figures.push_back(text(formatter));
        FigureShapePopoverController* shown = formatterFor(figures);
        ASSERT_TRUE(shown);
        QComboBox* popUp = shown->textFormatterPopUp();
        EXPECT_TRUE(popUp->isEnabled());
        ASSERT_EQ(popUp->count(), 6) << "None, the two formats, Custom...";
        // isNull tells the default QString() from a literal: "listed" expects the text of entry 2,
        // the other rows their own label.
        const QString expected = item.shown.isNull() ? popUp->itemText(2) : item.shown;
        EXPECT_EQ(popUp->currentText(), expected);
    }
    FigureShapePopoverController* shown = formatterFor({addShape(QRectF(10, 10, 40, 40))});
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->textFormatterPopUp()->isEnabled()) << "no text";
}

// The two texts start out different, none and ordinal, so undoing has to give each its own former
// value and not one shared value.
TEST_F(FigureShapePopoverFormatterTest, AListedFormatOrNoneGoesToEveryTextAsOneStep)
{
    const auto first = text();
    const auto second = text(ordinal);
    FigureShapePopoverController* shown = formatterFor({first, second});
    ASSERT_TRUE(shown);
    QComboBox* popUp = shown->textFormatterPopUp();
    // findData looks the entry up by the formatter map it carries, so the test does not depend on
    // the label.
    choosePopUpItem(popUp, popUp->findData(percent));
    EXPECT_EQ(first->textFormatter(), percent);
    EXPECT_EQ(second->textFormatter(), percent);
    EXPECT_EQ(undoName(), platform::localizedString("Set Formatter"));
    // Entry 0 is None, which leaves the texts with an empty map.
    choosePopUpItem(popUp, 0);
    EXPECT_TRUE(first->textFormatter().isEmpty());
    EXPECT_TRUE(second->textFormatter().isEmpty());
    // Two choices made two steps: the first undo returns to percent, the second to the mixed
    // start, where only the second text had a formatter.
    view->undoManager()->undo();
    EXPECT_EQ(second->textFormatter(), percent);
    view->undoManager()->undo();
    EXPECT_TRUE(first->textFormatter().isEmpty());
    EXPECT_EQ(second->textFormatter(), ordinal);
}

// The sheet's idea of a common format differs from the pop-up's label. For percent, none, percent
// the pop-up reads None, yet the sheet opens on percent because the text without a formatter is
// passed over. Percent with ordinal has nothing in common.
TEST_F(FigureShapePopoverFormatterTest, CustomOpensTheFormatsSheetOnTheCommonFormatAndSetTakesIt)
{
    const struct {
        const char* what;
        std::vector<QVariantMap> formatters;
        bool opensOnPercent;
    } cases[] = {
        {"A, none, A", {percent, {}, percent}, true},
        {"A, B", {percent, ordinal}, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        TXFigureList figures;
        for (const QVariantMap& formatter : item.formatters)
            figures.push_back(text(formatter));
        FigureShapePopoverController* shown = formatterFor(figures);
        ASSERT_TRUE(shown);
        QComboBox* popUp = shown->textFormatterPopUp();
        // Custom... is the last entry, and choosing it opens the sheet without touching the texts
        // yet.
        choosePopUpItem(popUp, popUp->count() - 1);
        inspector::EditCustomKeyController* sheet = shown->textFormatterSheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->layoutForFormats());
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->parentWidget(), controller->window());
        // Comparing two booleans checks both ways: percent must be loaded in the first case and
        // must not be in the second.
        EXPECT_EQ(sheet->customDataKey().numberStyle() == TXCustomDataKey::kNumberStylePercent, item.opensOnPercent);
        EXPECT_EQ(sheet->createButton()->text(), item.opensOnPercent ? QStringLiteral("Update") : QStringLiteral("Set"));

        QTest::keyClicks(sheet->suffixField(), QStringLiteral(" of all"));
        // The key is read before the click, because the popover no longer has a sheet afterwards.
        const QVariantMap typed = sheet->customDataKey().propertyListRepresentation();
        QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(shown->textFormatterSheet());
        for (const auto& figure : figures)
            EXPECT_EQ(std::static_pointer_cast<TXTextFigure>(figure)->textFormatter(), typed);
        EXPECT_EQ(undoName(), platform::localizedString("Set Formatter"));
        view->undoManager()->undo();
        // Figures were added in the order of the formatters, so the same index gives a text's
        // starting value. One undo must bring back the whole mix, such as percent, empty, percent.
        for (size_t index = 0; index < figures.size(); ++index)
            EXPECT_EQ(std::static_pointer_cast<TXTextFigure>(figures[index])->textFormatter(),
                      item.formatters[index]);
    }
}

TEST_F(FigureShapePopoverFormatterTest, CancellingTheSheetChangesNothingAndShowsTheFormatAgain)
{
    const auto figure = text(percent);
    FigureShapePopoverController* shown = formatterFor({figure});
    ASSERT_TRUE(shown);
    QComboBox* popUp = shown->textFormatterPopUp();
    // The index is kept because the pop-up has to return to it after the sheet is cancelled.
    const int listed = popUp->currentIndex();
    ASSERT_EQ(popUp->itemData(listed).toMap(), percent);
    const QString before = undoName();
    choosePopUpItem(popUp, popUp->count() - 1);
    inspector::EditCustomKeyController* sheet = shown->textFormatterSheet();
    ASSERT_TRUE(sheet);
    // Typing gives the sheet an edit to throw away, so an unchanged figure at the end shows that
    // Escape dropped it.
    QTest::keyClicks(sheet->suffixField(), QStringLiteral("!"));
    // The pop-up is moved off the listed format, as a stray choice would leave it.
    popUp->setCurrentIndex(0);
    QTest::keyClick(sheet->suffixField(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(figure->textFormatter(), percent);
    EXPECT_EQ(undoName(), before);
    // The index was 0 just before Escape, so this passes only if cancelling sets the pop-up again
    // from the figure's formatter.
    EXPECT_EQ(popUp->currentIndex(), listed);
}

} // namespace
} // namespace tavlo::journeys
