// Insert › Date, Insert › Time and Insert › Date and Time as the application
// delegate rebuilds, validates and answers them.
#include "MainMenuFixture.h"

#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "galleries/PreferredLanguageDateFormatter.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/Responder.h"
#include "platform/StringSender.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

using galleries::PreferredLanguageDateFormatter;
using tavlocore::kTXPreferencesGeneralInsertDateStyle;
using tavlocore::kTXPreferencesGeneralInsertTimeStyle;

QKeySequence keys(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeySequence(QKeyCombination(modifiers, key));
}

class InsertDateTimeMenusTest : public tavlo::test::MainMenuFixture {
protected:
    // The default locale is set before the base fixture starts, so that nothing is set up under
    // the machine's locale first.
    void SetUp() override
    {
        // Titles in one language whatever the machine's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MainMenuFixture::SetUp();
    }

    // Undoes SetUp in reverse order. The default locale belongs to the whole process, so leaving
    // it changed would leak into later tests.
    void TearDown() override
    {
        MainMenuFixture::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // Finds items by tag, so titles that change with the clock do not matter. dateMenu() and
    // timeMenu() dereference the result at once and therefore need the tag to be present.
    platform::MenuItem* insertItem(int tag) const { return platform::itemWithTag(insertMenu(), tag); }
    QMenu* dateMenu() const { return insertItem(app::kMainMenuInsertDateTag)->submenu(); }
    QMenu* timeMenu() const { return insertItem(app::kMainMenuInsertTimeTag)->submenu(); }

    // Flattens a menu to the style each entry represents, with "-" for a separator, so that one
    // list comparison checks content, order and the separator's place. Entries other than
    // separators must be platform::MenuItem objects, as the cast is used unchecked.
    static QStringList styles(const QMenu* menu)
    {
        QStringList result;
        for (QAction* action : menu->actions()) {
            const auto* item = qobject_cast<platform::MenuItem*>(action);
            result << (action->isSeparator() ? QStringLiteral("-") : item->representedObject().toString());
        }
        return result;
    }

    // The index counts the separator too. In the date menu 0 is the remembered style, 1 the
    // separator, 2 to 5 the star styles and 6 the fixed pattern. An index past the end gives null,
    // because value() then returns a null action and the cast passes it on.
    static platform::MenuItem* entry(const QMenu* menu, int index)
    {
        return qobject_cast<platform::MenuItem*>(menu->actions().value(index));
    }

    // Expected texts come from the formatter instead of literals, so the tests need not know the
    // wording of a style. A fresh formatter for each call keeps a style from carrying over to the
    // next one.
    static QString date(const QString& style, const QDateTime& moment)
    {
        PreferredLanguageDateFormatter formatter;
        formatter.setDateStyleOrFormat(style);
        return formatter.stringFromDate(moment);
    }

    static QString time(const QString& style, const QDateTime& moment)
    {
        PreferredLanguageDateFormatter formatter;
        formatter.setTimeStyleOrFormat(style);
        return formatter.stringFromDate(moment);
    }

    // Runs the step and answers the renderings of the moment just before and
    // just after it: the clock may tick meanwhile.
    static QStringList around(const std::function<void()>& step, const std::function<QString(const QDateTime&)>& render)
    {
        // If the step starts just before midnight and ends just after it, the menu may show either
        // day, so callers accept both renderings with contains(). This is enough as long as the
        // rendered text changes no more than once during the step.
        const QDateTime before = QDateTime::currentDateTime();
        step();
        return {render(before), render(QDateTime::currentDateTime())};
    }
};

} // namespace

TEST_F(InsertDateTimeMenusTest, TheSubmenusHoldTheRememberedStyleThenTheFixedOnes)
{
    // The remembered date style is also one of the fixed ones, so "*FULL" has to appear twice. The
    // remembered time is a pattern outside the fixed list and appears once.
    defaults().setObjectForKey(QStringLiteral("*FULL"), kTXPreferencesGeneralInsertDateStyle);
    defaults().setObjectForKey(QStringLiteral("HH:mm"), kTXPreferencesGeneralInsertTimeStyle);
    const QStringList dateTitles = around([&] { delegate.updateInsertDateTimeMenus(); }, [](const QDateTime& moment) {
        return date(QStringLiteral("*FULL"), moment);
    });

    EXPECT_EQ(styles(dateMenu()), QStringList({"*FULL", "-", "*SHORT", "*MEDIUM", "*LONG", "*FULL", "yyyy-MM-dd"}));
    EXPECT_EQ(styles(timeMenu()), QStringList({"HH:mm", "-", "*SHORT", "*MEDIUM", "*LONG"}))
        << "a time has no full style";
    for (QMenu* submenu : {dateMenu(), timeMenu()})
        for (QAction* action : submenu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->isSeparator()) {
                EXPECT_EQ(item->action(), submenu == dateMenu() ? "insertDate:" : "insertTime:");
                EXPECT_EQ(item->target(), nullptr);
            }
    // Entry 0 is the remembered "*FULL" and entry 5 the fixed one; both must show the same kind of
    // rendering.
    EXPECT_TRUE(dateTitles.contains(entry(dateMenu(), 0)->title()));
    EXPECT_TRUE(dateTitles.contains(entry(dateMenu(), 5)->title()));
    // Comparing the length avoids the clock: a yyyy-MM-dd date has ten characters on whatever day
    // the test runs.
    EXPECT_EQ(entry(dateMenu(), 6)->title().size(), QStringLiteral("2026-03-07").size());

    // The remembered styles' keys, each also without Super where it has Super.
    EXPECT_EQ(entry(dateMenu(), 0)->shortcuts(),
              QList<QKeySequence>({keys(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Semicolon)}));
    EXPECT_EQ(entry(timeMenu(), 0)->shortcuts(),
              QList<QKeySequence>({keys(Qt::ControlModifier | Qt::MetaModifier, Qt::Key_Semicolon),
                                   keys(Qt::ControlModifier, Qt::Key_Semicolon)}));
    // Starting at 1 covers the separator and the fixed entries. Qt treats a key shared by two
    // active actions as ambiguous and triggers neither, so a repeated style must not repeat the
    // key.
    for (QMenu* submenu : {dateMenu(), timeMenu()})
        for (int index = 1; index < submenu->actions().size(); ++index)
            EXPECT_TRUE(submenu->actions().at(index)->shortcuts().isEmpty()) << index;

    platform::MenuItem* both = insertItem(app::kMainMenuInsertDateTimeTag);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->action(), QStringLiteral("insertDateTime:"));
    // The title is compared with the two entries it joins, so no further look at the clock is
    // needed.
    EXPECT_EQ(both->title(), entry(dateMenu(), 0)->title() + QLatin1Char(' ') + entry(timeMenu(), 0)->title());
    // The second key is not simply the first without Super: that would be Control+Alt+Semicolon,
    // which the remembered date already has.
    EXPECT_EQ(both->shortcuts(),
              QList<QKeySequence>(
                  {keys(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_Semicolon),
                   keys(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_D)}));
    platform::MenuItem* overSelected = insertItem(app::kMainMenuTextOverSelectedTag);
    ASSERT_TRUE(overSelected);
    EXPECT_EQ(overSelected->action(), QStringLiteral("createPreviousTextFigure:"));
    EXPECT_EQ(overSelected->shortcut(), keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Return));
}

TEST_F(InsertDateTimeMenusTest, StoredStylesReadAsTheStyleTheyAskForAndStayAsStored)
{
    // Each row gives the stored pair and the styles that the first entries of the two submenus
    // must then represent.
    struct Case {
        const char* storedDate;
        const char* storedTime;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"yyyy-mm-dd", "HH:mm", "yyyy-MM-dd", "HH:mm"},
        {"short", "long", "*SHORT", "*LONG"},
        {"%Y-%m-%d", "%H", "*MEDIUM", "*MEDIUM"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.storedDate);
        // Both keys are written for every row, so no style is left over from the row before.
        defaults().setObjectForKey(QString::fromLatin1(row.storedDate), kTXPreferencesGeneralInsertDateStyle);
        defaults().setObjectForKey(QString::fromLatin1(row.storedTime), kTXPreferencesGeneralInsertTimeStyle);
        const QStringList titles = around([&] { delegate.updateInsertDateTimeMenus(); }, [&](const QDateTime& moment) {
            return date(QString::fromLatin1(row.date), moment);
        });
        EXPECT_EQ(entry(dateMenu(), 0)->representedObject().toString(), QString::fromLatin1(row.date));
        EXPECT_EQ(entry(timeMenu(), 0)->representedObject().toString(), QString::fromLatin1(row.time));
        EXPECT_TRUE(titles.contains(entry(dateMenu(), 0)->title())) << qPrintable(entry(dateMenu(), 0)->title());
        // Just the start is compared, because the time behind the date has no expected rendering
        // here.
        EXPECT_TRUE(insertItem(app::kMainMenuInsertDateTimeTag)->title().startsWith(entry(dateMenu(), 0)->title()));
        // A rebuild reads the setting without writing the corrected style back: after the first
        // row the menu represents "yyyy-MM-dd" while the store still holds "yyyy-mm-dd".
        EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertDateStyle), QString::fromLatin1(row.storedDate));
    }
    // "yyyy-mm-dd" shows the month, not the minute.
    defaults().setObjectForKey(QStringLiteral("yyyy-mm-dd"), kTXPreferencesGeneralInsertDateStyle);
    // QDate renders the expectation here, independently of the formatter behind date(). On 7 March
    // at 10:45 the month gives "03" in the middle, while minutes would give "45".
    const QStringList months = around([&] { delegate.updateInsertDateTimeMenus(); }, [](const QDateTime& moment) {
        return moment.date().toString(QStringLiteral("yyyy-MM-dd"));
    });
    EXPECT_TRUE(months.contains(entry(dateMenu(), 0)->title())) << qPrintable(entry(dateMenu(), 0)->title());
}

TEST_F(InsertDateTimeMenusTest, ChoosingTheLongDateTypesItAndMakesItTheFirstItem)
{
    // The field needs the focus before the item is validated, as validation refuses the item when
    // no text is focused.
    QLineEdit* field = focusedField();
    defaults().setObjectForKey(QStringLiteral("HH"), kTXPreferencesGeneralInsertTimeStyle);
    delegate.updateInsertDateTimeMenus();
    // This entry comes from the fixed part of the menu, which a rebuild keeps in place. That
    // matters because triggering it rebuilds the very menu it sits in.
    platform::MenuItem* longDate = entry(dateMenu(), 4);
    ASSERT_EQ(longDate->representedObject().toString(), QStringLiteral("*LONG"));
    ASSERT_TRUE(platform::updateMenuItem(longDate)) << "a text field has the focus";

    // One trigger must type the date, store its style and refresh the menus. No explicit update
    // call follows, so the checks on the first entry below depend on the trigger having done it.
    const QStringList typed = around([&] { longDate->trigger(); }, [](const QDateTime& moment) {
        return date(QStringLiteral("*LONG"), moment);
    });
    EXPECT_TRUE(typed.contains(field->text())) << qPrintable(field->text());
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertDateStyle), QStringLiteral("*LONG"));
    EXPECT_EQ(entry(dateMenu(), 0)->representedObject().toString(), QStringLiteral("*LONG"));
    EXPECT_EQ(entry(dateMenu(), 0)->title(), field->text());
    EXPECT_TRUE(insertItem(app::kMainMenuInsertDateTimeTag)->title().startsWith(field->text() + QLatin1Char(' ')));

    // Date and Time: the date, exactly one blank, the time; nothing is stored.
    field->clear();
    // A null sender brings neither a text nor a style, so both remembered styles are used:
    // "*LONG", stored by the trigger above, and "HH".
    const QStringList both = around([&] { delegate.insertDateTime(nullptr); }, [](const QDateTime& moment) {
        return date(QStringLiteral("*LONG"), moment) + QLatin1Char(' ') + time(QStringLiteral("HH"), moment);
    });
    EXPECT_TRUE(both.contains(field->text())) << qPrintable(field->text());
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertTimeStyle), QStringLiteral("HH"));

    // Insert › Time the same way, stored for the time.
    field->clear();
    // Entry 2 is the first fixed time style. The remembered time is still "HH" here, so finding
    // "*SHORT" afterwards shows that the trigger stored it.
    platform::MenuItem* shortTime = entry(timeMenu(), 2);
    const QStringList times = around([&] { shortTime->trigger(); }, [](const QDateTime& moment) {
        return time(QStringLiteral("*SHORT"), moment);
    });
    EXPECT_TRUE(times.contains(field->text())) << qPrintable(field->text());
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertTimeStyle), QStringLiteral("*SHORT"));
    EXPECT_EQ(entry(timeMenu(), 0)->representedObject().toString(), QStringLiteral("*SHORT"));
}

TEST_F(InsertDateTimeMenusTest, AStringIsTypedAsItStandsAndNothingIsRemembered)
{
    QLineEdit* field = focusedField();
    field->setText(QStringLiteral("ab"));
    // With the caret between "a" and "b", the result tells an insertion from an append or a
    // replacement.
    field->setCursorPosition(1);
    defaults().setObjectForKey(QStringLiteral("*FULL"), kTXPreferencesGeneralInsertDateStyle);
    // A string sender carries finished text, unlike the null sender that asks for the remembered
    // styles. These words hold no date, so any attempt to format them would show in the field.
    platform::StringSender chosen(QStringLiteral("not a date"));
    delegate.insertDateTime(&chosen);
    EXPECT_EQ(field->text(), QStringLiteral("anot a dateb"));
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertDateStyle), QStringLiteral("*FULL"));
}

TEST_F(InsertDateTimeMenusTest, ARebuildRetitlesTheItemsItKeepsInPlace)
{
    defaults().setObjectForKey(QStringLiteral("*SHORT"), kTXPreferencesGeneralInsertDateStyle);
    delegate.updateInsertDateTimeMenus();
    // A QPointer becomes null when its action is deleted, so an entry that was deleted and made
    // again cannot pass by landing at the same address. The times are kept as plain pointers and
    // compared by address.
    QList<QPointer<QAction>> dates;
    for (QAction* action : dateMenu()->actions())
        dates << action;
    const QList<QAction*> times = timeMenu()->actions();
    // The false title makes the refresh visible: if it is gone while the pointer is the same, the
    // item was retitled and not replaced.
    entry(dateMenu(), 3)->setTitle(QStringLiteral("a minute ago"));

    // Validating Date and Time rebuilds, as an opening menu or a key does.
    EXPECT_FALSE(platform::updateMenuItem(insertItem(app::kMainMenuInsertDateTimeTag)))
        << "no text has the focus";
    // Validation answered false and has still rebuilt the menus. Since neither remembered style
    // changed, all entries must be the same objects, the first ones included.
    EXPECT_EQ(timeMenu()->actions(), times);
    for (int index = 0; index < dates.size(); ++index)
        EXPECT_EQ(dateMenu()->actions().value(index), dates.at(index).data()) << index;
    EXPECT_NE(entry(dateMenu(), 3)->title(), QStringLiteral("a minute ago"));

    // A new remembered style replaces the first item alone.
    defaults().setObjectForKey(QStringLiteral("*FULL"), kTXPreferencesGeneralInsertDateStyle);
    delegate.updateInsertDateTimeMenus();
    EXPECT_EQ(styles(dateMenu()).first(), QStringLiteral("*FULL"));
    EXPECT_EQ(dateMenu()->actions().size(), dates.size());
    for (int index = 1; index < dates.size(); ++index)
        EXPECT_EQ(dateMenu()->actions().value(index), dates.at(index).data()) << index;
    // The new first item has to take over the key, or the shortcut would go away with the item it
    // replaces.
    EXPECT_EQ(entry(dateMenu(), 0)->shortcut(), keys(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Semicolon));
}
