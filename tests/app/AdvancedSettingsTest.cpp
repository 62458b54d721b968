// The editor of any user default, from Tavlo › Change Advanced Setting…:
// the alert for each case, the type a typed value is stored with, and the
// key-value field pair.
#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "platform/Alert.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"
#include "support/AlertResponder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMetaType>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>

using tavlo::test::AlertResponder;

namespace {

// The one key the tests write; the fixture removes it before and after each test, so no value
// leaks into the next.
const QString kKey = QStringLiteral("Advanced Settings Test Key");

// The alert responder and the user defaults are shared by the whole process, so the fixture clears
// its traces in both on the way in as well as on the way out; a test that stopped early cannot
// colour the next.
class AdvancedSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        AlertResponder::shared().reset();
        defaults().removeObjectForKey(kKey);
        platform::setApplicationDelegate(&delegate);
        menu = std::make_unique<app::MainMenu>(&delegate);
    }

    void TearDown() override
    {
        // The menu was built with the delegate's address, so it goes while the delegate is still
        // installed, the reverse of SetUp.
        menu.reset();
        platform::setApplicationDelegate(nullptr);
        defaults().removeObjectForKey(kKey);
        AlertResponder::shared().reset();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Finds the item by its action name, so a changed title does not matter here; null when the
    // menu has no such item.
    platform::MenuItem* menuItem() const
    {
        for (QAction* entry : menu->applicationMenu()->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry);
                item && item->action() == QLatin1String("changeAdvancedPreference:"))
                return item;
        return nullptr;
    }

    // Tavlo › Change Advanced Setting…, answered with the button after the
    // key and value are typed into the fields.
    void chooseFromMenu(int button, const QString& key, const QString& value)
    {
        // Queued before the trigger, because the alert is answered while trigger() runs: the tests
        // read the outcome straight after it.
        AlertResponder::shared().queueAlertAnswer(button, {}, [key, value](QWidget* accessory) {
            const QList<QLineEdit*> fields = accessory->findChildren<QLineEdit*>();
            // A failed ASSERT returns from this lambda only; the calling test carries on.
            ASSERT_EQ(fields.size(), 2);
            fields.at(0)->setText(key);
            fields.at(1)->setText(value);
        });
        platform::MenuItem* item = menuItem();
        ASSERT_TRUE(item);
        item->trigger();
    }

    // Members are destroyed in reverse order, so the delegate stays declared above the menu that
    // was given its address.
    app::AppDelegate delegate;
    std::unique_ptr<app::MainMenu> menu;
};

TEST_F(AdvancedSettingsTest, TheMenuItemSitsBelowSettingsAndOpensTheEditorWithKeyAndValueFields)
{
    const QList<QAction*> entries = menu->applicationMenu()->actions();
    const qsizetype settings = entries.indexOf(
        *std::find_if(entries.begin(), entries.end(), [](QAction* entry) {
            auto* item = qobject_cast<platform::MenuItem*>(entry);
            return item && item->action() == QLatin1String("showPreferencePanel:");
        }));
    // Keeps at(settings + 1) below from reading past the last entry.
    ASSERT_LT(settings + 1, entries.size());
    EXPECT_EQ(entries.at(settings + 1), menuItem());
    EXPECT_TRUE(menuItem()->shortcut().isEmpty());

    // A usable key and value are typed before Cancel, so the empty store checked at the end is due
    // to the button and not to missing input.
    chooseFromMenu(platform::AlertSecondButtonReturn, kKey, QStringLiteral("1"));

    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& request = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(request.messageText, QStringLiteral("Change Advanced Setting"));
    EXPECT_EQ(request.informativeText,
              QStringLiteral("Change an advanced setting to a specific value, or restore its default setting. Click "
                             "the ? button to learn more."));
    EXPECT_EQ(request.buttonTitles(),
              (QStringList{QStringLiteral("Change"), QStringLiteral("Cancel"), QStringLiteral("Restore Default")}));
    // The keys follow the order of the buttons: Return for Change, Escape for Cancel. The key of
    // Restore Default is left open.
    const QList<QKeySequence> keys = request.effectiveKeyEquivalents();
    EXPECT_EQ(keys.at(0), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(keys.at(1), QKeySequence(Qt::Key_Escape));
    EXPECT_TRUE(request.showsHelp);
    EXPECT_EQ(request.helpAnchor, QStringLiteral("advanced-settings"));
    EXPECT_EQ(request.delegate, &delegate);
    // Cancel writes nothing.
    EXPECT_FALSE(defaults().objectForKey(kKey).isValid());
}

// The key field above the value field; it takes the focus, and Tab and
// Shift-Tab only go from one to the other.
TEST_F(AdvancedSettingsTest, TheKeyFieldComesFirstAndTabGoesBetweenTheTwoFields)
{
    // Queues its own answer instead of using chooseFromMenu, since it needs the accessory widget
    // itself while the alert is up.
    AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, {}, [](QWidget* accessory) {
        const QList<QLineEdit*> fields = accessory->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 2);
        QLineEdit* key = fields.at(0);
        QLineEdit* value = fields.at(1);
        EXPECT_EQ(key->placeholderText(), QStringLiteral("Key"));
        EXPECT_EQ(value->placeholderText(), QStringLiteral("Value"));
        EXPECT_EQ(key->size(), QSize(300, 24));
        EXPECT_EQ(value->size(), QSize(300, 24));
        EXPECT_EQ(accessory->width(), 300);
        // In a window with a button after it, as the alert's dialog shows it.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // This makes the accessory a child of the local window, which deletes its children when
        // the lambda ends; hence it is taken out again on the last line.
        layout->addWidget(accessory);
        // Gives Tab somewhere else to go, so that landing on the key field again shows the two
        // fields form a closed loop.
        layout->addWidget(new QPushButton(QStringLiteral("Change"), &window));
        window.show();
        // A widget has the focus only in the active window, so the window is shown and activated,
        // and the events run, before any hasFocus check.
        QApplication::setActiveWindow(&window);
        // The focus is given to the container, and the key field has to end up with it.
        accessory->setFocus();
        QApplication::processEvents();
        EXPECT_LT(key->y(), value->y());
        EXPECT_TRUE(key->hasFocus());
        QTest::keyClick(key, Qt::Key_Tab);
        EXPECT_TRUE(value->hasFocus());
        QTest::keyClick(value, Qt::Key_Tab);
        EXPECT_TRUE(key->hasFocus());
        // Going backwards from the first field wraps round to the second.
        QTest::keyClick(key, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(value->hasFocus());
        // The alert keeps its accessory view.
        accessory->setParent(nullptr);
    });
    menuItem()->trigger();
    // Shows that the queued answer was used; had no alert come up, the checks in the lambda would
    // not have run and nothing else would tell.
    EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0);
}

// One row of the table: the text typed, and the type and value expected in the store.
struct TypedValue {
    const char* typed;
    QMetaType::Type type;
    QVariant stored;
};

TEST_F(AdvancedSettingsTest, ATypedValueIsStoredWithTheTypeItsTextReadsAs)
{
    // Yes/no and true/false words give a bool whatever their case here, digits alone an integer,
    // digits with a dot a double. A minus or a comma leaves the text a string, so "-3" is not a
    // number. Empty text counts as 0, and the long run of nines stops at the largest qint64
    // instead of wrapping.
    const TypedValue cases[] = {
        {"YES", QMetaType::Bool, true},
        {"True", QMetaType::Bool, true},
        {"no", QMetaType::Bool, false},
        {"FALSE", QMetaType::Bool, false},
        {"1", QMetaType::LongLong, qint64(1)},
        {"", QMetaType::LongLong, qint64(0)},
        {"1.5", QMetaType::Double, 1.5},
        // Read as far as a number goes.
        {"1.5.2", QMetaType::Double, 1.5},
        {".", QMetaType::Double, 0.0},
        {"1,5", QMetaType::QString, QStringLiteral("1,5")},
        {"-3", QMetaType::QString, QStringLiteral("-3")},
        {"Maybe", QMetaType::QString, QStringLiteral("Maybe")},
        {"99999999999999999999", QMetaType::LongLong, std::numeric_limits<qint64>::max()},
    };
    for (const TypedValue& typed : cases) {
        SCOPED_TRACE(typed.typed);
        // The store replaces an earlier value of any type.
        defaults().setObjectForKey(QStringLiteral("earlier"), kKey);
        chooseFromMenu(platform::AlertFirstButtonReturn, kKey, QString::fromUtf8(typed.typed));
        const QVariant stored = defaults().objectForKey(kKey);
        // Checked apart from the value, because QVariant compares numbers across types: a stored
        // 1.0 would equal qint64(1) in the next check.
        EXPECT_EQ(stored.typeId(), int(typed.type)) << stored.typeName();
        EXPECT_EQ(stored, typed.stored);
    }
}

TEST_F(AdvancedSettingsTest, RestoreDefaultRemovesTheKeyAndNeedsOne)
{
    // The stored 7 differs from the typed 8, so the checks can tell a value left alone from one
    // overwritten. The round without a key comes first, while there is still something to remove.
    defaults().setIntegerForKey(7, kKey);
    chooseFromMenu(platform::AlertThirdButtonReturn, QString(), QStringLiteral("8"));
    EXPECT_EQ(defaults().objectForKey(kKey), QVariant(qint64(7))) << "no key: nothing removed, nothing stored";

    // Restore Default ignores the value field: the 8 must not be stored in place of the 7.
    chooseFromMenu(platform::AlertThirdButtonReturn, kKey, QStringLiteral("8"));
    EXPECT_FALSE(defaults().objectForKey(kKey).isValid());

    chooseFromMenu(platform::AlertFirstButtonReturn, QString(), QStringLiteral("8"));
    EXPECT_FALSE(defaults().objectForKey(kKey).isValid()) << "an empty key stores nothing";
}

// The current value is put in the store before the alert and must still be there after Cancel; an
// invalid one stands for a key with no override.
struct GivenKeyCase {
    const char* name;
    QVariant current;
    QString title;
    QString message;
    QStringList buttons;
};

TEST_F(AdvancedSettingsTest, AGivenKeyShowsItsCurrentValueOrThatItIsNotOverridden)
{
    const QStringList changeButtons{QStringLiteral("Change"), QStringLiteral("Cancel"),
                                    QStringLiteral("Restore Default")};
    // The two-argument arg() fills %1 with the key and %2 with the current value in one pass. A
    // bool is expected to read "yes" or "no", and 2.5 to read "2.5".
    const QString changeFormat =
        QStringLiteral("Change the \"%1\" setting from \"%2\" to the given value. Or you can restore its default "
                       "setting, if you wish.");
    // Without an override there is nothing to restore, so the last case expects "Set" wording and
    // two buttons instead of three.
    const GivenKeyCase cases[] = {
        {"bool yes", true, QStringLiteral("Change Advanced Setting"), changeFormat.arg(kKey, QStringLiteral("yes")),
         changeButtons},
        {"bool no", false, QStringLiteral("Change Advanced Setting"), changeFormat.arg(kKey, QStringLiteral("no")),
         changeButtons},
        {"number", 2.5, QStringLiteral("Change Advanced Setting"), changeFormat.arg(kKey, QStringLiteral("2.5")),
         changeButtons},
        {"text", QStringLiteral("Blue"), QStringLiteral("Change Advanced Setting"),
         changeFormat.arg(kKey, QStringLiteral("Blue")), changeButtons},
        {"none", QVariant(), QStringLiteral("Set Advanced Setting"),
         QStringLiteral("Set the \"%1\" setting to the given value (it is not currently overridden).").arg(kKey),
         {QStringLiteral("Set"), QStringLiteral("Cancel")}},
    };
    for (const GivenKeyCase& given : cases) {
        SCOPED_TRACE(given.name);
        // Exactly one alert is expected in each round, so the one recorded in the round before has
        // to go.
        AlertResponder::shared().reset();
        // The "none" round relies on an invalid variant clearing the key; otherwise "Blue" from
        // the round before would still be there and bring up the "Change" wording.
        defaults().setObjectForKey(given.current, kKey);
        AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, {}, [](QWidget* accessory) {
            // The value field alone, holding the given value.
            auto* field = qobject_cast<QLineEdit*>(accessory);
            ASSERT_TRUE(field);
            EXPECT_EQ(field->text(), QStringLiteral("given"));
            EXPECT_EQ(field->placeholderText(), QStringLiteral("Value"));
        });
        // Despite the method's name, false as the last argument makes it ask first.
        delegate.changeAdvancedPreferenceKeyValueSilently(kKey, QStringLiteral("given"), false);
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        const platform::AlertRequest& request = AlertResponder::shared().alerts().first().request;
        EXPECT_EQ(request.messageText, given.title);
        EXPECT_EQ(request.informativeText, given.message);
        EXPECT_EQ(request.buttonTitles(), given.buttons);
        // Cancel leaves the store as it was, for the case without a value too.
        EXPECT_EQ(defaults().objectForKey(kKey), given.current);
    }
}

TEST_F(AdvancedSettingsTest, SilentlyStoresAtOnceUnlessTheKeyIsEmpty)
{
    // The text is read as in the menu's editor, so "yes" is stored as a bool and not as a string.
    delegate.changeAdvancedPreferenceKeyValueSilently(kKey, QStringLiteral("yes"), true);
    EXPECT_EQ(defaults().objectForKey(kKey), QVariant(true));
    delegate.changeAdvancedPreferenceKeyValueSilently(QString(), QStringLiteral("yes"), true);
    // Checked after both calls, so neither the stored value nor the empty key may bring up an
    // alert.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

} // namespace
