/*
 * Drives a date field through synthetic clicks and keys, and checks when its calendar pop-up
 * opens, what the pop-up shows and when the field sends its action. Every test starts from a shown
 * window holding a picker set to 5 March 2024, 9:30, with an ActionRecorder as target. The
 * recorder's count separates user changes, which raise it, from programmatic ones, which must
 * leave it alone.
 */
#include "controls/HVDatePicker.h"

#include "ActionRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QTest>

#include <memory>

using controls::HVDatePicker;
using tavlo::test::ActionRecorder;

namespace {

class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        picker = new HVDatePicker(window.get());
        picker->setGeometry(10, 10, 150, 24);
        picker->setTarget(&recorder);
        picker->setAction(QStringLiteral("takeAction:"));
        // The odd time of day matters: choosing another day later must leave 9:30 in place.
        picker->setDateValue(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // A test that never opened the pop-up has no menu here, hence the null check.
        if (picker->popUpMenu())
            picker->popUpMenu()->hide();
    }

    std::unique_ptr<QWidget> window;
    // Owned by window as its Qt child, so it is deleted along with it and needs no delete here.
    HVDatePicker* picker = nullptr;
    ActionRecorder recorder;
};

TEST_F(DatePickerTest, AltClickPopsUpTheCalendarOnlyWhenAllowedAndEnabled)
{
    EXPECT_TRUE(picker->onClickShowDatePicker());
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(picker->popUpMenu(), nullptr);

    picker->setOnClickShowDatePicker(false);
    QTest::mouseClick(picker, Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
    EXPECT_EQ(picker->popUpMenu(), nullptr);

    picker->setOnClickShowDatePicker(true);
    picker->setEnabled(false);
    // Same click as the successful one below, so the disabled state alone accounts for the missing
    // pop-up.
    QTest::mouseClick(picker, Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
    EXPECT_EQ(picker->popUpMenu(), nullptr);

    picker->setEnabled(true);
    QTest::mouseClick(picker, Qt::LeftButton, Qt::AltModifier, QPoint(5, 5));
    ASSERT_NE(picker->popUpMenu(), nullptr);
    EXPECT_TRUE(picker->popUpMenu()->isVisible());
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(DatePickerTest, ThePopUpIsBuiltOnceAndShowsTheFieldsDateEachTime)
{
    picker->showDatePicker(nullptr);
    QMenu* menu = picker->popUpMenu();
    ASSERT_NE(menu, nullptr);
    QCalendarWidget* calendar = picker->popUpDatePicker();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(calendar->geometry(), QRect(10, 10, 139, 148));
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Date Picker"));
    // Under the field.
    EXPECT_GE(menu->pos().y(), picker->mapToGlobal(QPoint(0, picker->height())).y());
    // Hidden first, so that the second showDatePicker() is a new opening and has to load the new
    // date into the calendar it kept.
    menu->hide();

    picker->setDateValue(QDateTime(QDate(2025, 1, 2), QTime(9, 30)));
    picker->showDatePicker(nullptr);
    EXPECT_EQ(picker->popUpMenu(), menu);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 1, 2));
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(DatePickerTest, ChoosingADayUpdatesTheFieldSendsTheActionOnceAndCloses)
{
    picker->showDatePicker(nullptr);
    QCalendarWidget* calendar = picker->popUpDatePicker();
    calendar->setSelectedDate(QDate(2024, 3, 20));
    // Selecting a date does not commit it, as the dismissal test shows; the clicked signal does,
    // so it is emitted by hand.
    emit calendar->clicked(QDate(2024, 3, 20));
    EXPECT_EQ(picker->dateValue(), QDateTime(QDate(2024, 3, 20), QTime(9, 30)));
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(recorder.lastSender, picker);
    EXPECT_FALSE(picker->popUpMenu()->isVisible());
}

TEST_F(DatePickerTest, DismissingThePopUpLeavesTheField)
{
    picker->showDatePicker(nullptr);
    picker->popUpDatePicker()->setSelectedDate(QDate(2024, 3, 20));
    picker->popUpMenu()->hide();
    EXPECT_EQ(picker->dateValue().date(), QDate(2024, 3, 5));
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(DatePickerTest, UserEditsSendTheActionAndSettingTheDateDoesNot)
{
    picker->setFocus();
    picker->setCurrentSection(QDateTimeEdit::DaySection);
    // Up steps the current section, here the day: 5 becomes 6, which counts as one user edit.
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->dateValue().date(), QDate(2024, 3, 6));
    EXPECT_EQ(recorder.count, 1);
    // The date really changes here, so an unchanged count shows that the setter is silent.
    picker->setDateValue(QDateTime(QDate(2023, 1, 1), QTime()));
    EXPECT_EQ(recorder.count, 1);
}

TEST_F(DatePickerTest, ADisabledFieldShowsLightGreyText)
{
    picker->setEnabled(false);
    // Read from the Disabled colour group, which Qt uses for painting a disabled widget.
    EXPECT_EQ(picker->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::lightGray));
    picker->setEnabled(true);
    EXPECT_NE(picker->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::lightGray));
}

} // namespace
