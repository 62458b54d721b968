/*
 * Checks, in a live window, how menu items get their enabled state, contents and key handling when
 * a menu opens. The fixture makes a focusable widget the first responder, so items added without a
 * target are answered by its choose: method. The tests build menus through the platform helpers,
 * open them with popup() and read the items afterwards, since opening is what brings updates and
 * validation about. Window, activation and focus must therefore be in place before a menu opens.
 */
#include "platform/MenuItem.h"
#include "platform/MenuUpdate.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/Responder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>

using platform::MenuItem;

namespace {

// The focused view: answers choose: and nothing else.
class Chooser : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Q_INVOKABLE puts the method in the meta-object, where an action given as the string
    // "choose:" can find it at run time.
    Q_INVOKABLE void choose(QObject* sender)
    {
        if (auto* item = qobject_cast<MenuItem*>(sender))
            chosen.append(item->title());
    }
    // Titles in the order they were chosen. Tests clear the list between steps, so each
    // expectation covers one key press.
    QStringList chosen;
};

class MenuUpdateTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QMainWindow>();
        // The window owns the widget as its parent, so this raw pointer is good for as long as
        // window lives.
        chooser = new Chooser(window.get());
        chooser->setFocusPolicy(Qt::StrongFocus);
        window->setCentralWidget(chooser);
        menu = window->menuBar()->addMenu("Meta");
        window->show();
        // setFocus() takes effect at once only in an active window, hence the order: show,
        // activate, then focus.
        QApplication::setActiveWindow(window.get());
        chooser->setFocus();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with some other
        // responder.
        ASSERT_EQ(platform::firstResponder(), chooser);
    }

    MenuItem* add(QMenu* into, const QString& title, const QString& action, const QString& key = QString(),
                  Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The item is made without a key and gets its modifiers before its key, so the key never
        // stands with a mask other than the one asked for.
        MenuItem* item = platform::addItemWithTitleActionKeyEquivalent(into, title, action, QString());
        item->setKeyEquivalentModifierMask(modifiers);
        item->setKeyEquivalent(key);
        return item;
    }

    std::unique_ptr<QMainWindow> window;
    Chooser* chooser = nullptr;
    QMenu* menu = nullptr;
};

TEST(MenuItemTitle, AnAmpersandInATitleIsACharacter)
{
    QMenu menu;
    MenuItem* fromModel = platform::addItemWithTitleActionTargetRepresentedObject(
        &menu, QStringLiteral("R&D & Co"), QStringLiteral("choose:"), nullptr, QVariant());
    // Qt reads a single & in text() as the mark of a mnemonic, so each one in the title is doubled
    // there, while title() gives the plain form back.
    EXPECT_EQ(fromModel->text(), QStringLiteral("R&&D && Co")) << "no mnemonic for Qt";
    EXPECT_EQ(fromModel->title(), QStringLiteral("R&D & Co"));

    // If title() returned the escaped text, every read and set would double the ampersands once
    // more: two, then four.
    fromModel->setTitle(fromModel->title());
    EXPECT_EQ(fromModel->title(), QStringLiteral("R&D & Co")) << "a title read back and set again stays";

    MenuItem* own = platform::addItemWithTitleActionKeyEquivalent(&menu, QString(), QStringLiteral("choose:"), QString());
    // Here the & goes through unescaped, and Qt takes T as the Alt letter.
    own->setMnemonicTitle(QStringLiteral("&Tags"));
    EXPECT_EQ(own->text(), QStringLiteral("&Tags")) << "the menu's own titles keep their Alt letter";
}

// What the item of a submenu comes to, by what its submenu holds and who fills it.
TEST_F(MenuUpdateTest, ASubmenuItemIsEnabledOnlyWhenItsSubmenuHoldsSomething)
{
    // Each row says what the submenu holds beforehand, what fills it on opening (nullptr installs
    // no update) and the state expected of the item above it.
    const struct {
        const char* name;
        bool hasItem;
        std::function<void(QMenu*)> update;
        bool enabled;
    } cases[] = {
        {"empty, nobody fills it", false, nullptr, false},
        {"holds an item", true, nullptr, true},
        {"filled as it opens", false, [](QMenu* m) { platform::addItemWithTitleActionKeyEquivalent(m, "Found", "choose:", QString()); }, true},
        {"its update adds nothing", false, [](QMenu* m) { m->clear(); }, false},
        {"its update adds only a separator", false, [](QMenu* m) { platform::addSeparatorItem(m); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu parent;
        MenuItem* holder = add(&parent, "Tags", QString());
        auto* submenu = new QMenu(&parent);
        holder->setSubmenu(submenu);
        if (c.hasItem)
            add(submenu, "Present", "choose:");
        if (c.update)
            platform::setMenuNeedsUpdate(submenu, c.update);
        // Starts the item in the opposite state, so the expected one can only come from opening
        // the menu. In the first row it begins enabled and must end disabled.
        holder->setEnabled(!c.enabled);
        // Only the parent opens. In the row "filled as it opens" the item must still come out
        // enabled, so the submenu's update has to count before the submenu itself is shown.
        parent.popup(QPoint(0, 0));
        EXPECT_EQ(holder->isEnabled(), c.enabled);
        parent.hide();
    }
}

TEST_F(MenuUpdateTest, AnActionNobodyAnswersIsDisabledInASubmenuToo)
{
    QMenu parent;
    MenuItem* holder = add(&parent, "Open With", QString());
    auto* submenu = new QMenu(&parent);
    holder->setSubmenu(submenu);
    // The focused Chooser has no openWith: method, so nothing answers this action.
    MenuItem* unbuilt = add(submenu, "Viewer", "openWith:");
    MenuItem* built = add(submenu, "Choose", "choose:");
    // Enabled by hand, so that the disabled state below must come from validation.
    unbuilt->setEnabled(true);
    parent.popup(QPoint(0, 0));
    submenu->popup(QPoint(10, 10));
    EXPECT_FALSE(unbuilt->isEnabled());
    EXPECT_TRUE(built->isEnabled());
    submenu->hide();
    parent.hide();
}

TEST_F(MenuUpdateTest, TheUpdateRunsEachTimeTheMenuOpensAndKnowsItsSupermenu)
{
    QMenu parent;
    MenuItem* holder = add(&parent, "Tags", QString());
    auto* submenu = new QMenu(&parent);
    holder->setSubmenu(submenu);
    EXPECT_EQ(platform::supermenu(submenu), &parent);
    EXPECT_EQ(platform::supermenu(&parent), nullptr);
    int runs = 0;
    platform::setMenuNeedsUpdate(submenu, [&runs](QMenu* opening) {
        ++runs;
        // Without this, each run would add one more item and the size check below would fail.
        opening->clear();
        platform::addItemWithTitleActionKeyEquivalent(opening, QStringLiteral("Run %1").arg(runs), "choose:", QString());
    });
    EXPECT_TRUE(platform::hasMenuUpdate(submenu));
    submenu->popup(QPoint(0, 0));
    submenu->hide();
    submenu->popup(QPoint(0, 0));
    ASSERT_EQ(submenu->actions().size(), 1) << "filled from scratch";
    EXPECT_EQ(qobject_cast<MenuItem*>(submenu->actions().first())->title(), QStringLiteral("Run %1").arg(runs));
    // A lower bound, because an opening may run the update more than once. The title check above
    // compares with the current count and holds either way.
    EXPECT_GE(runs, 2);
    submenu->hide();
}

// The canvas keeps bare and Shift or Alt digits; a menu item with one only
// answers it while its menu is open. Ctrl digits stay the window's.
TEST_F(MenuUpdateTest, ADigitKeyEquivalentActsOnlyWhileItsMenuIsOpen)
{
    MenuItem* percent = add(menu, "30%", "choose:", "3", Qt::NoModifier);
    MenuItem* rating = add(menu, "Two Stars", "choose:", "2", Qt::AltModifier);
    MenuItem* fit = add(menu, "Zoom to Fit", "choose:", "9");
    EXPECT_TRUE(percent->isKeyEquivalentOnlyInOpenMenu());
    EXPECT_TRUE(rating->isKeyEquivalentOnlyInOpenMenu());
    EXPECT_FALSE(fit->isKeyEquivalentOnlyInOpenMenu());
    EXPECT_FALSE(percent->shortcut().isEmpty()) << "the menu still shows the key";

    // The keys go to the focused widget while the menu is closed: 3 and Alt+2 must choose nothing,
    // then Ctrl+9 must choose exactly one item.
    QTest::keyClick(chooser, Qt::Key_3);
    QTest::keyClick(chooser, Qt::Key_2, Qt::AltModifier);
    EXPECT_TRUE(chooser->chosen.isEmpty()) << "closed, the digits are the canvas's";
    QTest::keyClick(chooser, Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(chooser->chosen, QStringList{QStringLiteral("Zoom to Fit")});

    chooser->chosen.clear();
    menu->popup(QPoint(0, 0));
    // Sent to the menu itself, as the open popup is what receives keys.
    QTest::keyClick(menu, Qt::Key_3);
    EXPECT_EQ(chooser->chosen, QStringList{QStringLiteral("30%")});
    EXPECT_FALSE(menu->isVisible()) << "chosen as by a click";

    chooser->chosen.clear();
    menu->popup(QPoint(0, 0));
    // The action changes after the menu has opened, so the state found at opening no longer holds
    // when the key arrives.
    percent->setAction(QStringLiteral("unanswered:"));
    QTest::keyClick(menu, Qt::Key_3);
    EXPECT_TRUE(chooser->chosen.isEmpty()) << "a disabled item does not act on its key";
    menu->hide();
}

} // namespace

#include "MenuUpdateTest.moc"
