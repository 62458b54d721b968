/*
 * Builds list figures on the canvas, inspects selections of them and reads back the List module of
 * the inspector: its title, its insert buttons and what a click on them does to the list. A test
 * inspects first and fetches the module afterwards, and the tests that insert go through
 * selectOnCanvas so that the canvas and the inspector hold the same figures. Alt arrives in two
 * ways. A posted flags notification drives the buttons' looks, while simulated key events set the
 * modifier state that goes with a real click.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureListInspectorController.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXListLayout.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigureListInspectorController;
using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;

class FigureListInspectorTest : public CollectionPopoverFixture {
protected:
    // The items land directly under the root, so addList(2) gives two figures from
    // childrenOfFigure(nullptr).
    std::shared_ptr<tavlocore::TXCollectionFigure> addList(int items, const QRectF& frame = QRectF(40, 40, 160, 120))
    {
        return addCollection(tavlocore::TXListLayout::collectionLayout(), frame, items);
    }

    FigureListInspectorController* listModule() const
    {
        return collectionModule<FigureListInspectorController>("FigureListInspectorController");
    }

    // A null module counts as not shown. isViewLoaded is asked before view(), so the check never
    // touches a view that has not been loaded, and isHidden looks at the view's own state without
    // needing its window on screen.
    bool shows(inspector::FigureCollectionInspectorController* module) const
    {
        return module && module->isViewLoaded() && !module->view()->isHidden();
    }

    // A modifier press or release, posted as the application posts it.
    static void postFlagsChanged(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        // The payload points at an event on this function's stack, so an observer has to read it
        // during the post and must not keep it.
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(inspector::kCollectionFlagsChangedNotification), static_cast<QEvent*>(&event));
    }

    // An insert leaves the new figure in editing, whose end would select it again.
    void selectOnCanvas(const TXFigureList& figures)
    {
        if (view->isFigureEditing())
            view->stopEditingFigure();
        // The view's selection and the inspected figures are set separately, so both get the same
        // list. Tests that insert nothing call inspect alone.
        view->addFiguresAsOnlySelection(figures);
        inspect(figures);
    }
};

TEST_F(FigureListInspectorTest, TheBarEntryIsTitledListAndItsButtonOpensTheListPopover)
{
    const auto list = addList(1);
    inspect({list});
    FigureListInspectorController* module = listModule();
    ASSERT_TRUE(module && module->button());
    EXPECT_TRUE(shows(module));
    EXPECT_EQ(module->title(), platform::localizedString("List"));
    EXPECT_EQ(module->button()->objectName(), QStringLiteral("listButton"));
    auto* popover = openPopover<inspector::InspectorPopoverController>(module);
    ASSERT_TRUE(popover);
    // The QByteArray makes this a comparison of text, not of pointers, and naming the class spares
    // an include of its header.
    EXPECT_EQ(popover->metaObject()->className(), QByteArray("inspector::FigureListPopoverController"));
    EXPECT_TRUE(popover->popover() && popover->popover()->isShown());
}

TEST_F(FigureListInspectorTest, TheInsertButtonsNeedOneItemAndTheSiblingButtonANonRoot)
{
    const auto list = addList(2);
    const TXFigureList items = list->childrenOfFigure(nullptr);
    ASSERT_EQ(items.size(), 2u);
    // The first list ends at x = 40 + 160 = 200, so this one at 300 lies clear of it.
    const auto other = addList(1, QRectF(300, 40, 160, 120));
    struct Case {
        const char* name;
        TXFigureList selection;
        bool child, sibling;
    };
    // A child needs exactly one selected figure that can hold it, and the root can. A sibling also
    // needs a parent to go under, which the root lacks. The list figure itself counts as neither.
    const Case cases[] = {
        {"the list alone", {list}, false, false},
        {"one item", {items.back()}, true, true},
        {"the root alone", {list->rootFigure()}, true, false},
        {"two items", items, false, false},
        {"items of two lists", {items.front(), other->childrenOfFigure(nullptr).front()}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inspect(c.selection);
        FigureListInspectorController* module = listModule();
        ASSERT_TRUE(module && module->insertChildButton() && module->insertSiblingButton());
        // The module stays in the bar in all five cases, even where both buttons are off.
        EXPECT_TRUE(shows(module));
        EXPECT_EQ(module->insertChildButton()->isEnabled(), c.child);
        EXPECT_EQ(module->insertSiblingButton()->isEnabled(), c.sibling);
    }
}

TEST_F(FigureListInspectorTest, AltSwapsTheSiblingButtonsImageAndToolTipAtOnce)
{
    const auto list = addList(2);
    const auto item = list->childrenOfFigure(nullptr).front();
    inspect({item});
    FigureListInspectorController* module = listModule();
    ASSERT_TRUE(module && module->insertSiblingButton());
    QPushButton* sibling = module->insertSiblingButton();
    EXPECT_EQ(module->insertChildButton()->toolTip(), platform::localizedString("Insert a child in the list"));
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a sibling in the list"));
    // Pixels are kept as a QImage because images compare by content, which icons do not.
    const QImage image = sibling->icon().pixmap(QSize(16, 16)).toImage();
    // Without this check two missing images would be equal, and the comparison after the release
    // would pass for nothing.
    ASSERT_FALSE(image.isNull()) << "the shipped image is missing";
    EXPECT_FALSE(module->insertChildButton()->icon().pixmap(QSize(16, 16)).isNull());

    // The press carries no modifier and the release below still carries Alt, because the flags
    // describe the moment before the change. The buttons have to follow the key itself.
    postFlagsChanged(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a previous sibling in the list"));
    EXPECT_NE(sibling->icon().pixmap(QSize(16, 16)).toImage(), image);
    EXPECT_TRUE(sibling->isEnabled()) << "the enabling is worked out again from the same lists";

    postFlagsChanged(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a sibling in the list"));
    EXPECT_EQ(sibling->icon().pixmap(QSize(16, 16)).toImage(), image);

    // The mind map's buttons follow the same key with their own looks.
    const auto map = addMindmap(1);
    inspect({map->childrenOfFigure(nullptr).front()});
    postFlagsChanged(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_TRUE(mindmapModule() && mindmapModule()->insertSiblingButton());
    EXPECT_EQ(mindmapModule()->insertSiblingButton()->toolTip(),
              platform::localizedString("Insert a previous sibling in the mind map"));
    // The list's button changes too, although a mind map item is inspected now: one notification
    // reaches both modules.
    EXPECT_EQ(sibling->toolTip(), platform::localizedString("Insert a previous sibling in the list"));
    postFlagsChanged(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
}

TEST_F(FigureListInspectorTest, InsertChildAddsAnItemUnderTheSelectedOne)
{
    const auto list = addList(2);
    const auto item = list->childrenOfFigure(nullptr).front();
    selectOnCanvas({item});
    FigureListInspectorController* module = listModule();
    ASSERT_TRUE(module && module->insertChildButton() && module->insertChildButton()->isEnabled());
    // The item starts without children, so the single child counted after the click is the
    // inserted one.
    ASSERT_TRUE(list->childrenOfFigure(item).empty());
    QTest::mouseClick(module->insertChildButton(), Qt::LeftButton);
    // Work that the click has queued must run before the children are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(list->childrenOfFigure(item).size(), 1u);
    EXPECT_TRUE(view->undoManager()->canUndo());
}

TEST_F(FigureListInspectorTest, InsertSiblingGoesAfterTheItemAndWithAltBeforeIt)
{
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "Alt" : "no Alt");
        // The first round's list stays on the canvas, so the Alt round puts its own at x = 40 +
        // 240 = 280, past the first one's right edge at 200.
        const auto list = addList(2, QRectF(40 + (alt ? 240 : 0), 40, 160, 120));
        const auto item = list->childrenOfFigure(nullptr).front();
        selectOnCanvas({item});
        FigureListInspectorController* module = listModule();
        ASSERT_TRUE(module && module->insertSiblingButton() && module->insertSiblingButton()->isEnabled());
        QWidget* window = module->insertSiblingButton()->window();
        if (alt)
            QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        // Guards the set-up: without Alt in the application's modifier state the second round
        // would only repeat the first.
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier), alt);
        QTest::mouseClick(module->insertSiblingButton(), Qt::LeftButton, alt ? Qt::AltModifier : Qt::NoModifier);
        // Alt is let go again so that the held key does not carry over into later tests.
        if (alt)
            QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::processEvents();
        ASSERT_EQ(list->childrenOfFigure(nullptr).size(), 3u);
        // The item starts at index 0. A sibling after it leaves it there, and one before it pushes
        // it to 1.
        EXPECT_EQ(list->indexOfFigureAmongSiblings(item), alt ? 1 : 0);
    }
}

// For Alt's own events the event type decides and the flags are ignored: a press with NoModifier
// means down, a release with AltModifier means up. For another key the flags decide, so Shift
// pressed with AltModifier means Alt is still down.
TEST_F(FigureListInspectorTest, TheModifierRuleReadsTheKeysOwnChange)
{
    struct Case {
        const char* name;
        QEvent::Type type;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool down;
    };
    const Case cases[] = {
        {"Alt pressed, flags from before", QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier, true},
        {"Alt released, flags from before", QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier, false},
        {"Shift pressed with Alt held", QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier, true},
        {"Shift pressed alone", QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QKeyEvent event(c.type, c.key, c.modifiers);
        EXPECT_EQ(inspector::isModifierDownAfterFlagsChanged(&event, Qt::Key_Alt, Qt::AltModifier), c.down);
    }
    // No event, or one that is not a key event, reads as Alt up.
    EXPECT_FALSE(inspector::isModifierDownAfterFlagsChanged(nullptr, Qt::Key_Alt, Qt::AltModifier));
    QEvent other(QEvent::MouseMove);
    EXPECT_FALSE(inspector::isModifierDownAfterFlagsChanged(&other, Qt::Key_Alt, Qt::AltModifier));
}

} // namespace

} // namespace tavlo::journeys
