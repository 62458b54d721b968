/*
 * Checks how menu and toolbar items find the object that answers their action, and how that object
 * decides whether they are enabled. An action such as "copy:" names an invokable method; without a
 * target it is looked up from the focused Editor along the window's chain to the Controller, and
 * with a target only that object counts. The fixture builds this chain and its tests count the
 * calls that arrive. The plain MenuItem tests need no chain: they cover marks, lookups, list edits
 * and key equivalents.
 */
#include "ForwardDeclaredValidator.h"
#include "platform/KeyEquivalent.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/Responder.h"
#include "platform/ToolbarItem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <memory>

using platform::MenuItem;
using platform::ToolbarItem;

namespace {

// The focused view: answers copy: with a validator that also sets the state,
// declared without the namespace as most classes will spell it.
class Editor : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Reached through the action string "copy:", so renaming this method or dropping Q_INVOKABLE
    // cuts off every item with that action.
    Q_INVOKABLE void copy(QObject* sender)
    {
        ++copies;
        lastSender = sender;
    }
    Q_INVOKABLE void paste(QObject*) { ++pastes; }
    // Asked about items whose action this view answers. It gives copy: both a mark and a verdict
    // in one call, and lets anything else through, which is why a paste: item ends up enabled.
    Q_INVOKABLE bool validateMenuItem(MenuItem* item)
    {
        ++validations;
        if (item->action() == QLatin1String("copy:")) {
            item->setState(copyState);
            return copyEnabled;
        }
        return true;
    }
    // Refuses by tag and not by action, so two toolbar items that both send copy: can get
    // different answers.
    Q_INVOKABLE bool validateToolbarItem(ToolbarItem* item) { return item->tag() != 13; }

    // What the next validation will report. Changing these two fields does nothing to an item
    // until something validates it.
    bool copyEnabled = true;
    int copyState = platform::ControlStateValueOff;
    int copies = 0;
    int pastes = 0;
    int validations = 0;
    // Kept only to compare identities; it is not followed and may outlive the item it points to.
    QObject* lastSender = nullptr;
};

// Answers save: and has no validator.
class Controller : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void save(QObject*) { ++saves; }
    int saves = 0;
};

// Shows a real window whose chain starts at the focused editor and reaches the controller. Tests
// that send copy: or save: without a target rely on both.
class MenuItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QMainWindow>();
        // The window owns the editor, so the raw pointer is good for as long as the window lives.
        editor = new Editor(window.get());
        editor->setFocusPolicy(Qt::StrongFocus);
        window->setCentralWidget(editor);
        // Before show: widgets made later stay hidden, and so do their shortcuts.
        editMenu = window->menuBar()->addMenu("Edit");
        platform::setWindowController(window.get(), &controller);
        window->show();
        // Focus only takes effect in the active window, so activation has to come before setFocus.
        QApplication::setActiveWindow(window.get());
        editor->setFocus();
        // With any other first responder, copy: would go elsewhere and the later checks would fail
        // for a misleading reason, so setup stops here.
        ASSERT_EQ(platform::firstResponder(), editor);
    }

    // Adds an item without a target, so its action is looked up along the chain. Without a key it
    // gets no key equivalent.
    MenuItem* add(QMenu* menu, const QString& title, const QString& action, const QString& key = QString())
    {
        return platform::addItemWithTitleActionKeyEquivalent(menu, title, action, key);
    }

    // Declared before the window so that it is destroyed after it; the window refers to the
    // controller but does not own it.
    Controller controller;
    std::unique_ptr<QMainWindow> window;
    Editor* editor = nullptr;
    QMenu* editMenu = nullptr;
};

TEST_F(MenuItemTest, OpeningAMenuValidatesItsItemsThroughTheChain)
{
    // One item for each outcome: a handler with a validator, a handler without one, no handler, no
    // action, and no action but a submenu.
    QMenu menu;
    MenuItem* copy = add(&menu, "Copy", "copy:");
    MenuItem* save = add(&menu, "Save", "save:");
    MenuItem* missing = add(&menu, "Print", "print:");
    MenuItem* noAction = add(&menu, "Heading", QString());
    MenuItem* withSubmenu = add(&menu, "Styles", QString());
    QMenu styles;
    add(&styles, "Body", "copy:");
    withSubmenu->setSubmenu(&styles);
    // Each starts opposite to what validation must make of it.
    copy->setEnabled(true);
    save->setEnabled(false);
    missing->setEnabled(true);
    noAction->setEnabled(true);
    withSubmenu->setEnabled(false);

    editor->copyEnabled = false;
    editor->copyState = platform::ControlStateValueOn;
    // popup returns at once, unlike exec, and validation has already run by then, so the results
    // can be checked straight away.
    menu.popup(QPoint(0, 0));

    EXPECT_FALSE(copy->isEnabled()) << "the validator says no";
    EXPECT_EQ(copy->state(), platform::ControlStateValueOn);
    EXPECT_TRUE(copy->isChecked());
    EXPECT_TRUE(save->isEnabled()) << "a handler without validator";
    EXPECT_FALSE(missing->isEnabled()) << "nobody handles it";
    EXPECT_FALSE(noAction->isEnabled());
    // A submenu is reason enough to be enabled. "Heading" has no action either, but nothing to
    // open, and is disabled.
    EXPECT_TRUE(withSubmenu->isEnabled());
    menu.hide();

    editor->copyEnabled = true;
    editor->copyState = platform::ControlStateValueOff;
    // Opening again must ask again: the earlier refusal and the check mark both have to go.
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(copy->isChecked());
    menu.hide();
}

TEST_F(MenuItemTest, ItemsAddedByLaterShowHandlersAreValidatedToo)
{
    QMenu menu;
    add(&menu, "Copy", "copy:");
    QPointer<MenuItem> late;
    // The item is added while the menu is already opening, and starts enabled, so only validation
    // after this handler can disable it. The guard keeps another opening from adding a second one.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        if (!late) {
            late = add(&menu, "Print", "print:");
            late->setEnabled(true);
        }
    });
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(late);
    EXPECT_FALSE(late->isEnabled());
    menu.hide();
}

TEST_F(MenuItemTest, ExplicitTargetIsAskedInsteadOfTheChain)
{
    QMenu menu;
    Controller other;
    MenuItem* save = platform::addItemWithTitleActionTarget(&menu, "Save", "save:", &other);
    MenuItem* copy = platform::addItemWithTitleActionTarget(&menu, "Copy", "copy:", &other);
    // Validates without showing the menu.
    platform::updateMenu(&menu);
    EXPECT_TRUE(save->isEnabled());
    // The focused editor does answer copy:, so an enabled item here would mean that the lookup
    // fell back to the chain.
    EXPECT_FALSE(copy->isEnabled()) << "the target does not answer copy:";

    save->trigger();
    EXPECT_EQ(other.saves, 1);
    EXPECT_EQ(controller.saves, 0);
}

TEST_F(MenuItemTest, AValidatorDeclaredOverAForwardDeclarationIsAskedToo)
{
    QMenu menu;
    ForwardDeclaredValidator receiver;
    MenuItem* archive = platform::addItemWithTitleActionTarget(&menu, "Archive", "archive:", &receiver);
    // Refusal comes first because a new item starts out enabled; each round then has to change the
    // item's state.
    for (bool allowed : {false, true}) {
        receiver.allowed = allowed;
        platform::updateMenu(&menu);
        EXPECT_EQ(archive->isEnabled(), allowed);
    }
}

TEST_F(MenuItemTest, TriggeringSendsTheActionWithTheItemAsSender)
{
    QMenu menu;
    MenuItem* copy = add(&menu, "Copy", "copy:");
    // The editor's copyState is Off, so a validator call during trigger would clear this mark. The
    // checks below therefore also show that trigger sends the action without validating first.
    copy->setState(platform::ControlStateValueOn);
    copy->trigger();
    EXPECT_EQ(editor->copies, 1);
    EXPECT_EQ(editor->lastSender, copy);
    // Only the action changes the state, not the click.
    EXPECT_EQ(copy->state(), platform::ControlStateValueOn);
    // The On state makes the item checkable, and Qt flips the check of a checkable action when it
    // is triggered. That flip must not remain visible.
    EXPECT_TRUE(copy->isChecked());
}

TEST(MenuItem, StateShowsCheckOrDashMark)
{
    MenuItem item;
    const QIcon own(QPixmap(8, 8));
    item.setIcon(own);
    // All rows run on the same item, so their order matters. The mixed state replaces the icon and
    // the next On or Off must bring the item's own one back. Two mixed rows in a row, -5 and then
    // Mixed, check that the dash is not mistaken for the own icon: the last row still expects it.
    // Any negative value counts as Mixed and any positive one as On, so -5 and 7 are read back as
    // those constants.
    const struct {
        int state;
        int expected;
        bool checked;
        bool ownIcon;
    } cases[] = {
        {platform::ControlStateValueOn, platform::ControlStateValueOn, true, true},
        {platform::ControlStateValueMixed, platform::ControlStateValueMixed, false, false},
        {platform::ControlStateValueOff, platform::ControlStateValueOff, false, true},
        {-5, platform::ControlStateValueMixed, false, false},
        {platform::ControlStateValueMixed, platform::ControlStateValueMixed, false, false},
        {7, platform::ControlStateValueOn, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        item.setState(c.state);
        EXPECT_EQ(item.state(), c.expected);
        EXPECT_EQ(item.isChecked(), c.checked);
        EXPECT_EQ(item.isCheckable(), c.checked) << "no empty check box for items that are off";
        // Copies of a QIcon share their cache key, so equal keys mean that this is the item's own
        // icon and not one drawn for the state.
        EXPECT_EQ(item.icon().cacheKey() == own.cacheKey(), c.ownIcon);
        EXPECT_FALSE(item.icon().isNull());
    }
}

TEST(MenuItem, LookupByTagSearchesOwnItemsBeforeSubmenus)
{
    QMenuBar bar;
    QMenu file, share, insert;
    platform::addItemWithTitleTag(&file, "New", 1);
    auto* fileTop = new MenuItem(&bar);
    fileTop->setTag(100);
    fileTop->setSubmenu(&file);
    bar.addAction(fileTop);
    auto* insertTop = new MenuItem(&bar);
    insertTop->setTag(900);
    insertTop->setSubmenu(&insert);
    bar.addAction(insertTop);

    MenuItem* shareItem = platform::addItemWithTitleTag(&file, "Share", 149);
    shareItem->setSubmenu(&share);
    // Two items share tag 2660: this one lies two menus below the bar, in File and then Share, the
    // other just one below, in Insert.
    MenuItem* deep = platform::addItemWithTitleTag(&share, "Deep", 2660);
    MenuItem* shallow = platform::addItemWithTitleTag(&insert, "Bundled Stencil", 2660);

    EXPECT_EQ(platform::itemWithTag(&bar, 100), fileTop);
    EXPECT_EQ(platform::itemWithTag(&bar, 149), shareItem);
    EXPECT_EQ(platform::itemWithTag(&file, 2660), deep);
    EXPECT_EQ(platform::itemWithTag(&insert, 2660), shallow);
    // The search goes level by level. Following File to its end before looking at Insert would
    // have found "Deep" first.
    EXPECT_EQ(platform::itemWithTag(&bar, 2660), shallow) << "nearer levels first";
    EXPECT_EQ(platform::itemWithTag(&bar, 7), nullptr);

    // "New" has index 0 and "Share" index 1. "Deep" is in Share's own menu, so it has no index in
    // File.
    EXPECT_EQ(platform::indexOfItemWithTag(&file, 149), 1);
    EXPECT_EQ(platform::indexOfItemWithTag(&file, 2660), -1) << "index lookups stay in the menu";
}

TEST(MenuItem, LookupByTargetAndActionAndRepresentedObject)
{
    QMenu menu;
    QObject target;
    platform::addItemWithTitleActionTarget(&menu, "Check", "checkForUpdates:", &target);
    MenuItem* nilTarget = platform::addItemWithTitleActionTarget(&menu, "Check", "checkForUpdates:", nullptr);
    // Separators count in the indexes: the two "Check" items are 0 and 1, this is 2, "Blue" is 3
    // and "Two" is 4.
    platform::addSeparatorItem(&menu);
    MenuItem* styled =
        platform::addItemWithTitleActionTargetTagRepresentedObject(&menu, "Blue", "applyStyle:", nullptr, 5, "blue");
    MenuItem* choice = platform::addItemWithTitleRepresentedObjectTag(&menu, "Two", 2, 12);

    // A null target matches only items without a target. Were it to match any target, the answer
    // would be 0, the first item with this action.
    EXPECT_EQ(platform::indexOfItemWithTargetAndAction(&menu, nullptr, "checkForUpdates:"), 1);
    EXPECT_EQ(platform::indexOfItemWithTargetAndAction(&menu, &target, "checkForUpdates:"), 0);
    EXPECT_EQ(platform::itemWithTargetAndAction(&menu, nullptr, "checkForUpdates:"), nilTarget);
    EXPECT_EQ(platform::itemWithTargetAndAction(&menu, &target, "installCLI:"), nullptr);
    EXPECT_EQ(platform::indexOfItemWithTargetAndAction(&menu, &target, "installCLI:"), -1);

    EXPECT_EQ(platform::indexOfItemWithRepresentedObject(&menu, "blue"), 3);
    EXPECT_EQ(styled->tag(), 5);
    // The represented object is 2 while the tag is 12, so a lookup that mixed up the two would
    // miss.
    EXPECT_EQ(platform::indexOfItemWithRepresentedObject(&menu, 2), 4);
    EXPECT_EQ(choice->tag(), 12);
    EXPECT_EQ(platform::indexOfItemWithRepresentedObject(&menu, "red"), -1);
}

TEST(MenuItem, InsertAndRemoveByIndex)
{
    QMenu menu;
    MenuItem* a = platform::addItemWithTitleTag(&menu, "A", 1);
    platform::addItemWithTitleTag(&menu, "C", 3);
    auto* b = new MenuItem(&menu);
    b->setTag(2);
    platform::insertItemAtIndex(&menu, b, 1);
    // An index past the end appends: with three items present, 99 puts the separator at index 3.
    platform::insertItemAtIndex(&menu, MenuItem::separatorItem(&menu), 99);
    EXPECT_EQ(platform::indexOfItemWithTag(&menu, 2), 1);
    EXPECT_EQ(menu.actions().size(), 4);
    EXPECT_TRUE(menu.actions().last()->isSeparator());

    QPointer<MenuItem> removed(a);
    platform::removeItemAtIndex(&menu, 0);
    EXPECT_EQ(platform::indexOfItemWithTag(&menu, 1), -1);
    // The removed item is deleted later, through the event loop. No loop runs here, so the pending
    // deletion is carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(removed) << "the menu owned it";
    // An index past the end removes nothing, so the four items less the one removed above leave
    // three.
    platform::removeItemAtIndex(&menu, 10);
    EXPECT_EQ(menu.actions().size(), 3);
}

TEST_F(MenuItemTest, OptionKeySwapsAlternatesInAnOpenMenu)
{
    QMenu menu;
    MenuItem* close = add(&menu, "Close", "copy:", "w");
    MenuItem* closeAll = add(&menu, "Close All", "paste:", "w");
    // Same key as "Close" but with Option added. As its alternate, this item takes the place of
    // "Close" while Option is held.
    closeAll->setKeyEquivalentModifierMask(Qt::ControlModifier | Qt::AltModifier);
    closeAll->setAlternate(true);
    MenuItem* other = add(&menu, "Other", "copy:");
    // An option item has no partner to replace: it is simply added to the menu's view while Option
    // is down.
    MenuItem* advanced = platform::addOptionItem(&menu, new MenuItem("Advanced", "save:", QString()));

    // Always in the order close, closeAll, other, advanced; the expected lists below are read the
    // same way.
    const auto shown = [&] {
        return QList<bool>{close->isVisible(), closeAll->isVisible(), other->isVisible(), advanced->isVisible()};
    };
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(shown(), (QList<bool>{true, false, true, false}));

    QTest::keyPress(&menu, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(menu.isVisible()) << "Option does not close the menu";
    EXPECT_EQ(shown(), (QList<bool>{false, true, true, true}));
    // The swapped-in item was validated with the others, though it was not visible: the editor
    // answers paste: and its validator allows it.
    EXPECT_TRUE(closeAll->isEnabled());

    QTest::keyRelease(&menu, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(shown(), (QList<bool>{true, false, true, false}));

    // Closed, every item is in the menu so every key equivalent works.
    menu.hide();
    EXPECT_EQ(shown(), (QList<bool>{true, true, true, true}));

    // Hiding by the owner must survive all the showing and hiding that the Option key causes, here
    // and after the menu closes.
    close->setHidden(true);
    // Option goes down before the menu opens, so no key event reaches the open menu and it has to
    // start out swapped.
    QTest::keyPress(&menu, Qt::Key_Alt, Qt::AltModifier);
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(shown(), (QList<bool>{false, true, true, true})) << "opened with Option held";
    QTest::keyRelease(&menu, Qt::Key_Alt, Qt::NoModifier);
    // The first release above brought "Close" back. This one must not, so releasing Option cannot
    // simply show every ordinary item.
    EXPECT_FALSE(close->isVisible()) << "hidden by its owner";
    menu.hide();
    EXPECT_FALSE(close->isVisible());
}

TEST_F(MenuItemTest, KeyEquivalentIsValidatedBeforeItFires)
{
    // The item has to be in a menu of the shown window's menu bar, as Qt only delivers shortcuts
    // of actions that belong to visible widgets.
    MenuItem* copy = add(editMenu, "Copy", "copy:", "c");
    MenuItem* print = add(editMenu, "Print", "print:", "p");

    // The first two rows start with a stale state. Qt ignores the shortcut of a disabled action,
    // so a disabled item whose validator now agrees fires only if validation comes before the key
    // is matched. The second row is the reverse: still enabled, but it must not fire.
    const struct {
        bool enabledBefore;
        bool validatorSays;
        int copies;
    } cases[] = {
        {false, true, 1},
        {true, false, 0},
        {true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabledBefore << c.validatorSays);
        editor->copies = 0;
        copy->setEnabled(c.enabledBefore);
        editor->copyEnabled = c.validatorSays;
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(editor->copies, c.copies);
        EXPECT_EQ(copy->isEnabled(), c.validatorSays);
    }

    // Starts enabled, so that the key press itself must be what disables it.
    print->setEnabled(true);
    QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(print->isEnabled()) << "nobody handles print:";
}

TEST_F(MenuItemTest, ASecondKeyFiresTheItemAfterTheSameValidation)
{
    MenuItem* copy = add(editMenu, "Copy", "copy:", ";");
    // Both keys use the semicolon and differ only in Meta, so each click below can match just one
    // of them.
    copy->setKeyEquivalentModifierMask(Qt::ControlModifier | Qt::MetaModifier);
    copy->setSecondKeyEquivalent(QStringLiteral(";"), Qt::ControlModifier);
    EXPECT_EQ(copy->shortcut(),
              QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::MetaModifier, Qt::Key_Semicolon)))
        << "the menu shows the first key";
    EXPECT_EQ(copy->secondKeySequence(), QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_Semicolon)));
    // The refusing round comes second and leaves the item disabled with a count of 0. The first
    // key, tried next, then has to revalidate the item and bring the count to 1.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        editor->copies = 0;
        editor->copyEnabled = enabled;
        QTest::keyClick(editor, Qt::Key_Semicolon, Qt::ControlModifier);
        EXPECT_EQ(editor->copies, enabled ? 1 : 0);
    }
    editor->copyEnabled = true;
    QTest::keyClick(editor, Qt::Key_Semicolon, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_EQ(editor->copies, 1);
    // Changing the first key keeps the second.
    copy->setKeyEquivalent(QStringLiteral(","));
    // The new first key and the untouched second one. Setting a single shortcut on the action
    // would have dropped the second and left a size of 1.
    EXPECT_EQ(copy->shortcuts().size(), 2);
}

TEST(MenuItem, KeyEquivalentsBecomeKeySequences)
{
    // Qt's Control modifier plays the part of Command throughout, and Meta that of the Control
    // key.
    const Qt::KeyboardModifiers command = Qt::ControlModifier;
    // A capital letter adds Shift by itself: "S" with Command gives Ctrl+Shift+S. Special keys
    // arrive as single characters, some from the private range, such as 0xF700 for Up. A string
    // that is not exactly one character, like "" or "ab", gives an empty sequence, whatever the
    // mask.
    const struct {
        QString key;
        Qt::KeyboardModifiers mask;
        QKeySequence expected;
    } cases[] = {
        {"s", command, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"S", command, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"w", command | Qt::AltModifier, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W)},
        {"t", Qt::MetaModifier, QKeySequence(Qt::META | Qt::Key_T)},
        {"1", command, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {",", command, QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"\r", command, QKeySequence(Qt::CTRL | Qt::Key_Return)},
        {"\x1b", Qt::NoModifier, QKeySequence(Qt::Key_Escape)},
        {QString(QChar(0x7f)), command, QKeySequence(Qt::CTRL | Qt::Key_Backspace)},
        {QString(QChar(0xF700)), command | Qt::AltModifier, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Up)},
        {QString(QChar(0xF704)), Qt::NoModifier, QKeySequence(Qt::Key_F1)},
        {QString(QChar(0xF728)), command, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"", command, QKeySequence()},
        {"ab", command, QKeySequence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(platform::keySequenceForKeyEquivalent(c.key, c.mask), c.expected);
    }

    MenuItem item("Save", "save:", "s");
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S)) << "Command by default";
    // Changing the mask rebuilds the shortcut from the stored key, so the key need not be set
    // again.
    item.setKeyEquivalentModifierMask(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

TEST_F(MenuItemTest, ToolbarItemsValidateThroughTheChain)
{
    QToolBar& toolbar = *window->addToolBar(QStringLiteral("Tools"));
    auto* copy = new ToolbarItem("Copy", &toolbar);
    copy->setAction("copy:");
    auto* vetoed = new ToolbarItem("Vetoed", &toolbar);
    vetoed->setAction("copy:");
    // The tag that Editor::validateToolbarItem refuses; "Copy" has the same action but not this
    // tag.
    vetoed->setTag(13);
    auto* save = new ToolbarItem("Save", &toolbar);
    save->setAction("save:");
    auto* print = new ToolbarItem("Print", &toolbar);
    print->setAction("print:");
    auto* plain = new ToolbarItem("Flexible Space", &toolbar);
    // Disabled beforehand, because a new action is enabled and would not show whether validation
    // had touched it.
    plain->setEnabled(false);
    for (QAction* item : {copy, vetoed, save, print, plain})
        toolbar.addAction(item);

    platform::validateVisibleItems(&toolbar);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(vetoed->isEnabled());
    EXPECT_TRUE(save->isEnabled()) << "a handler without validator";
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(plain->isEnabled()) << "no action: left as it is";
    // The string given to the constructor serves as the identifier.
    EXPECT_EQ(copy->itemIdentifier(), "Copy");

    copy->trigger();
    EXPECT_EQ(editor->copies, 1);
    EXPECT_EQ(editor->lastSender, copy);
}

// A toolbar belongs to its window: its items validate and send along that
// window's chain even while another window is the active one.
TEST_F(MenuItemTest, ToolbarItemsActOnTheirOwnWindow)
{
    QMainWindow other;
    Controller otherController;
    platform::setWindowController(&other, &otherController);
    auto* toolbar = other.addToolBar(QStringLiteral("Tools"));
    auto* save = new ToolbarItem("Save", toolbar);
    save->setAction("save:");
    auto* copy = new ToolbarItem("Copy", toolbar);
    copy->setAction("copy:");
    toolbar->addAction(save);
    toolbar->addAction(copy);
    other.show();
    // Showing the second window may have activated it. The first must be active again, or the
    // checks below could not tell a toolbar's own window from the active one.
    QApplication::setActiveWindow(window.get());
    ASSERT_EQ(platform::firstResponder(), editor);

    platform::validateVisibleItems(toolbar);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(copy->isEnabled()) << "the active window's editor is not in this window's chain";
    save->trigger();
    EXPECT_EQ(otherController.saves, 1);
    // A lookup that started from the active window would have counted the save here instead.
    EXPECT_EQ(controller.saves, 0);
}

// The text-only form of an item: a new form takes the old one's place on
// the toolbar, and goes with the item.
TEST_F(MenuItemTest, ANewMenuFormTakesTheOldOnesPlace)
{
    QToolBar toolbar;
    auto* first = new ToolbarItem("First", &toolbar);
    auto* item = new ToolbarItem("Save", &toolbar);
    auto* last = new ToolbarItem("Last", &toolbar);
    // Guarded pointers show when the toolbar item deletes a form; a raw pointer could not be
    // checked after that.
    QPointer<MenuItem> old = new MenuItem("Save", "save:", QString());
    item->setMenuFormRepresentation(old);
    // The form stands on the toolbar in place of its item, which is not added itself. It sits in
    // the middle so that a replacement merely appended at the end would be noticed.
    toolbar.addActions({first, old.data(), last});

    auto* replacement = new MenuItem("Save Now", "save:", QString());
    item->setMenuFormRepresentation(replacement);
    // The old form is gone at once, with no deferred deletion to run first.
    EXPECT_TRUE(old.isNull());
    ASSERT_EQ(toolbar.actions().size(), 3);
    EXPECT_EQ(toolbar.actions().at(1), replacement);

    QPointer<MenuItem> form = replacement;
    // The toolbar item owns its form and takes it along. Qt removes a deleted action from its
    // widgets, so just the first and last items are left.
    delete item;
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(toolbar.actions().size(), 2);
}

} // namespace

#include "MenuItemTest.moc"
