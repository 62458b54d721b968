// The Date and Time page: the eight renderings of the moment it opened, the
// selection and the host's choose button.
#include "galleries/InsertDateTimeController.h"

#include "galleries/InsertPageClasses.h"
#include "galleries/PreferredLanguageDateFormatter.h"

#include "controls/lists/TableCellView.h"
#include "controls/lists/TableView.h"
#include "project/EmbeddedGalleryControllerClasses.h"

#include "InsertPageTestHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace galleries;

namespace {

// Drives the page the way its host would, inside a plain window. The members are destroyed in
// reverse order, so the page goes before the window, the button and the host whose address it was
// given; keep it declared last.
class InsertDateTimeControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts, such as "3/7/26", are US English, so the locale is pinned before the
        // page is built. It applies to the whole process, which is why TearDown puts the system's
        // back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        page = std::make_unique<InsertDateTimeController>(&host);
        window.resize(400, 300);
        QWidget* view = page->view();
        view->setParent(&window);
        view->resize(window.size());
        host.choose = &chooseButton;
        // Starts enabled, so that a disabled button later can only be the page's doing.
        chooseButton.setEnabled(true);
        page->setupUI();
        window.show();
        page->willShow();
        QApplication::processEvents();
    }

    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    controls::TableView* table() const { return page->dateTimeTableView(); }

    QString cellText(int row) const
    {
        // A missing cell or text field reads as an empty text, which fails the caller's comparison
        // instead of crashing the run.
        auto* cell = qobject_cast<controls::TableCellView*>(table()->viewAtColumnRowMakeIfNecessary(0, row, true));
        return cell && cell->textField() ? cell->textField()->text() : QString();
    }

    // No project window: the page may only enable its button and close.
    tavlo::test::InsertPageTestHost host;
    QPushButton chooseButton{QStringLiteral("Insert")};
    QWidget window;
    std::unique_ptr<InsertDateTimeController> page;
};

} // namespace

TEST_F(InsertDateTimeControllerTest, EightRenderingsOfTheMomentInTheOrderOfTheStyles)
{
    // A single-digit minute and second show the padding, and the 9 seconds tell the time styles
    // apart: ":09" must be missing from row 4 and present in row 5.
    const QDateTime moment(QDate(2026, 3, 7), QTime(14, 5, 9), QTimeZone::utc());
    const QStringList choices = InsertDateTimeController::dateTimeChoicesForMoment(moment);
    ASSERT_EQ(choices.size(), 8);
    EXPECT_EQ(choices.mid(0, 4), QStringList({"Saturday, March 7, 2026", "March 7, 2026", "Mar 7, 2026", "3/7/26"}));
    EXPECT_TRUE(choices.at(4).startsWith(QStringLiteral("2:05")) && !choices.at(4).contains(QStringLiteral(":09")))
        << qPrintable(choices.at(4));
    EXPECT_TRUE(choices.at(5).startsWith(QStringLiteral("2:05:09"))) << qPrintable(choices.at(5));
    // Rows 6 and 7 join the full date of row 0 with a time: row 6 contains row 4's "2:05" text,
    // row 7 contains row 5's "2:05:09" text.
    for (const int row : {6, 7}) {
        EXPECT_TRUE(choices.at(row).startsWith(choices.at(0))) << qPrintable(choices.at(row));
        EXPECT_TRUE(choices.at(row).contains(choices.at(row - 2))) << qPrintable(choices.at(row));
    }
}

TEST_F(InsertDateTimeControllerTest, TheRowsKeepTheMomentThePageWasSetUp)
{
    EXPECT_FALSE(chooseButton.isEnabled()) << "nothing is chosen yet";
    // The second pass sets up the same page again, which must replace the eight rows and not add
    // to them. The clock may move on during the set up, so the texts may match the moment before
    // it or the one after.
    for (int opening = 0; opening < 2; ++opening) {
        const QDateTime before = QDateTime::currentDateTime();
        page->setupUI();
        page->willShow();
        const QDateTime after = QDateTime::currentDateTime();
        const QStringList expected = InsertDateTimeController::dateTimeChoicesForMoment(before);
        const QStringList late = InsertDateTimeController::dateTimeChoicesForMoment(after);
        ASSERT_EQ(table()->numberOfRows(), 8);
        EXPECT_TRUE(page->dateTimeChoices() == expected || page->dateTimeChoices() == late);
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(cellText(row), page->dateTimeChoices().at(row)) << row;
    }
    EXPECT_EQ(page->numberOfRowsInTableView(nullptr), 0);
    // Row 8 is one past the last of the rows 0 to 7.
    EXPECT_EQ(page->tableViewViewForTableColumnRow(table(), table()->tableColumns().first(), 8), nullptr);
}

TEST_F(InsertDateTimeControllerTest, OneSelectedRowEnablesInsert)
{
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->rectOfRow(1).center());
    EXPECT_EQ(table()->selectedRows(), QList<int>({1}));
    EXPECT_TRUE(chooseButton.isEnabled());
    // Deselecting from code must reach the button just as a click does.
    table()->deselectRow(1);
    EXPECT_FALSE(chooseButton.isEnabled());
}

TEST_F(InsertDateTimeControllerTest, ChoosingWithoutAnIdeaSpaceInsertsNothingAndStillCloses)
{
    page->choose(nullptr);
    EXPECT_EQ(host.closings, 1) << "nothing selected";
    // A double click on a row chooses it.
    const QPoint point = table()->rectOfRow(2).center();
    // The single click selects the row first, then the double click chooses it. The count goes
    // from 1 to 2, so the double click closes exactly once.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(host.closings, 2);
}

TEST(InsertDateTimePageClassTest, ThePopoverMakesThePageByItsClassName)
{
    registerInsertPageClasses();
    tavlo::test::InsertPageTestHost host;
    QPushButton chooseButton(QStringLiteral("Insert"));
    host.choose = &chooseButton;
    // Registration has to come before this lookup by name. The page is declared after its host and
    // so is destroyed before it.
    std::unique_ptr<project::EmbeddedGalleryController> page(
        project::embeddedGalleryControllerWithClassName(QStringLiteral("InsertDateTimeController"), &host));
    EXPECT_TRUE(qobject_cast<InsertDateTimeController*>(page.get()));
}
