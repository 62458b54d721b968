/*
 * Clicks, recolours and repaints a colour well in a shown host window, and checks which way each
 * kind of click goes: the menu with the palette, the popover with the sliders, the shared colour
 * panel, or the shift colour. Colours chosen there end up in the well, in an ActionRecorder and,
 * for a well with a last-used key, in the user defaults. The defaults, the colour sampler, the
 * colour panel and the notification centre are shared by the whole process, so the fixture resets
 * what it touches before and after each test. The last tests read pixels of the painted well and
 * of its table cell.
 */
#include "controls/colour/HVColorWell.h"
#include "controls/colour/HVColorWellCell.h"

#include "ActionRecorder.h"

#include "controls/colour/ColorModels.h"
#include "controls/colour/ColorPanel.h"
#include "controls/colour/HVColorAdjustmentView.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/Popover.h"
#include "controls/text/HVTextView.h"
#include "hvcore/DerivedColors.h"
#include "platform/ColorSampler.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include <memory>

using controls::HVColorWell;

namespace {

const QString kWellName = QStringLiteral("testFillWell");
// Must stay equal to the well's name followed by " Last Used Color", since that is how the well
// derives its key. With any other text, the clean-up would miss the stored colour.
const QString kWellKey = QStringLiteral("testFillWell Last Used Color");
const QString kLetterKey = QLatin1String(controls::kSupportColorWellLetterDefaultsKey);

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Whether two colours agree within a few 8-bit steps per channel, as a
// gradient's pixels do with its stops.
bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    // The tolerance is inclusive and applies to each channel separately, so 0 asks for equal 8-bit
    // values. Alpha is not compared.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Wells made here share one recorder, so its count covers all of them. The host owns them as child
// widgets, and tests that need a second well call makeWell again.
class ColorWellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to happen before makeWell: giving a well its name reads back the colour stored under
        // that name, so a leftover would change the starting colour.
        defaults().removeObjectForKey(kWellKey);
        defaults().removeObjectForKey(kLetterKey);
        platform::ColorSampler::shared().setAvailableForTesting(false);
        host = std::make_unique<QWidget>();
        host->resize(300, 200);
        well = makeWell();
        host->show();
        // The host must be the active window for keyboard focus to work, which the text view test
        // relies on.
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    void TearDown() override
    {
        // Menus are closed and pending events handled while the well still exists, because the
        // well reacts to its menu closing. Only then is the host deleted.
        platform::closeOpenMenus();
        QApplication::processEvents();
        // Asking for the shared panel could create it, so its existence is checked first.
        if (controls::ColorPanel::sharedColorPanelExists())
            controls::ColorPanel::sharedColorPanel()->hide();
        // Deletes the wells along with the host, before the stored colours are removed.
        host.reset();
        defaults().removeObjectForKey(kWellKey);
        defaults().removeObjectForKey(kLetterKey);
        platform::ColorSampler::shared().setAvailableForTesting(false);
    }

    HVColorWell* makeWell(const QString& name = kWellName)
    {
        auto* made = new HVColorWell(host.get());
        made->move(40, 60);
        // Naming the well comes before setTarget, so the stored colour it may take over is not
        // reported to the recorder.
        made->setObjectName(name);
        made->setTarget(&recorder);
        made->setAction(QStringLiteral("takeAction:"));
        made->show();
        return made;
    }

    void click(Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(well, Qt::LeftButton, modifiers, well->rect().center());
        // Lets queued work, such as a closing menu, finish before the caller checks the result.
        QApplication::processEvents();
    }

    static QMenu* openMenu()
    {
        // Null both when no popup is open and when the active popup is not a menu, so a test can
        // use it as a plain yes or no.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // Posts the modifier change as a notification instead of typing a key, so it reaches every
    // observing well and not just a focused one. The event lives on the stack, so observers have
    // to be done with it when the post returns.
    static void postShift(bool down)
    {
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                        down ? Qt::ShiftModifier : Qt::NoModifier);
        platform::NotificationCenter::defaultCenter().postNotificationName(
            QLatin1String(controls::kColorWellFlagsChangedNotification), static_cast<QEvent*>(&event));
    }

    platform::MenuItem* menuItem(const char* title) const
    {
        // The menu is built on the first click that opens it, so before that there is nothing to
        // search.
        if (!well->popUpMenu())
            return nullptr;
        for (QAction* action : well->popUpMenu()->actions()) {
            // Separators and other plain actions fail this cast and are skipped. Titles are
            // compared after localization, so callers pass the untranslated text.
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (item && item->title() == platform::localizedString(title))
                return item;
        }
        return nullptr;
    }

    // Clicks the swatch of the palette index in the open click menu.
    QColor clickSwatch(int index)
    {
        // The picker belongs to the click menu, so the menu has to be open. Otherwise an invalid
        // colour comes back, and callers check for that.
        controls::HVColorPicker* picker = well->colorPicker();
        if (!picker || !picker->activePalette())
            return {};
        // Read before the click, so the value to compare with does not depend on anything the
        // click changes. The same index addresses the palette's colour and its cell.
        const QColor swatch = picker->activePalette()->colors.at(index);
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->rectForColorIndex(index).center().toPoint());
        QApplication::processEvents();
        return swatch;
    }

    QImage picture() const
    {
        return well->grab().toImage();
    }

    bool popoverShown() const
    {
        // The popover may not have been created yet, which counts as not shown.
        return well->adjustmentPopover() && well->adjustmentPopover()->isShown();
    }

    std::unique_ptr<QWidget> host;
    HVColorWell* well = nullptr;
    tavlo::test::ActionRecorder recorder;
};

TEST_F(ColorWellTest, StartsThinBorderedWithTheClickMenuAndTheTransparentChoice)
{
    EXPECT_TRUE(well->isThinBordered());
    EXPECT_TRUE(well->onClickShowMiniColorPicker());
    EXPECT_FALSE(well->onClickShowColorsPanel());
    EXPECT_TRUE(well->allowClearColor());
    EXPECT_FALSE(well->isLetterAEnabled());
    EXPECT_FALSE(well->isQuietChangeColor());
}

TEST_F(ColorWellTest, OnlyNamesThatDoNotBeginWithAnUnderscoreHaveALastUsedKey)
{
    // An underscore counts only at the start: "a_b" gets a key while "_scratch" does not. An empty
    // name gives an empty key too, and later tests use underscored names for wells that store
    // nothing.
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"", ""},
        {"_scratch", ""},
        {"penColorWell", "penColorWell Last Used Color"},
        {"a_b", "a_b Last Used Color"},
    };
    for (const auto& c : cases) {
        well->setObjectName(QLatin1String(c.name));
        EXPECT_EQ(well->lastUsedColorDefaultsKey(), QLatin1String(c.key)) << c.name;
    }
}

TEST_F(ColorWellTest, AMenuChoiceStoresTheSentColourAsHexUnderTheLastUsedKey)
{
    click();
    QMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu, well->popUpMenu());
    const QColor swatch = clickSwatch(25);
    ASSERT_TRUE(swatch.isValid());
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(recorder.lastSender, well);
    EXPECT_EQ(well->color(), swatch);
    EXPECT_EQ(defaults().stringForKey(kWellKey), swatch.name(QColor::HexRgb)) << "six digits when opaque";
    EXPECT_FALSE(openMenu()) << "a swatch ends the menu";

    click();
    ASSERT_TRUE(openMenu());
    platform::MenuItem* clear = menuItem("Transparent (no color)");
    ASSERT_TRUE(clear);
    // Triggering the item directly does not end the menu as a real click would, so the menu is
    // closed by hand.
    clear->trigger();
    platform::closeOpenMenus();
    EXPECT_EQ(recorder.count, 2);
    EXPECT_EQ(well->color().alpha(), 0);
    EXPECT_EQ(defaults().stringForKey(kWellKey), QLatin1String("#00000000")) << "eight digits when translucent";

    // Read back when a well of that name is made.
    well->setColor(Qt::blue);
    // Setting a colour does not store it; sending the action does. Without this line the key would
    // still hold the transparent colour.
    well->sendAction();
    auto* second = makeWell(QString());
    second->setColor(Qt::green);
    // The name is set last on purpose: the well is nameless while it turns green, and taking the
    // name replaces green with the stored blue.
    second->setObjectName(kWellName);
    EXPECT_EQ(second->color(), QColor(Qt::blue));
}

TEST_F(ColorWellTest, TheMenuHoldsItsItemsInOrderAndIsKept)
{
    click();
    QMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    // The separator has an empty text, which is why the expected list holds a QString() in third
    // place.
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    const QStringList expected{platform::localizedString("Transparent (no color)"),
                               platform::localizedString("Color Picker"), QString(),
                               platform::localizedString("Color Sliders"),
                               platform::localizedString("Color Eyedropper")};
    EXPECT_EQ(texts, expected);
    EXPECT_TRUE(well->isFakeActive()) << "active look while the menu is open";

    // The palette sits 20 by 5 into a view 30 by 10 larger.
    controls::HVColorPicker* picker = well->colorPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->pos(), QPoint(20, 5));
    EXPECT_EQ(picker->parentWidget()->size(), picker->size() + QSize(30, 10));
    auto* button = menu->findChild<QPushButton*>(QStringLiteral("showColorsButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), platform::localizedString("Show Colors..."));
    // Starting at 15 against the picker's 20 and being 10 wider, the button reaches five points
    // past the palette on both sides when the two views line up.
    EXPECT_EQ(button->width(), picker->width() + 10);
    EXPECT_EQ(button->pos(), QPoint(15, 0));

    // Below the well's bottom-left corner.
    const QPoint corner = well->mapToGlobal(QPoint(0, well->height() + 5));
    EXPECT_EQ(menu->pos(), corner);

    platform::closeOpenMenus();
    // The active look is not cleared during the close itself, so the event loop needs a turn
    // before the check.
    QTest::qWait(1);
    QApplication::processEvents();
    EXPECT_FALSE(well->isFakeActive()) << "cleared after the menu closed";
    click();
    // Comparing the pointers shows that the second click reuses the menu, which is why a change to
    // the well's options after the first click leaves the items as they are.
    EXPECT_EQ(openMenu(), menu) << "built once";
}

TEST_F(ColorWellTest, TheTransparentItemIsCheckedForTheTransparentColourAndAbsentWithoutIt)
{
    // The whole colour is compared, not just its alpha: QColor(255, 0, 0, 0) is fully transparent
    // as well, but its red channel leaves the item unchecked.
    const struct {
        QColor color;
        bool checked;
    } cases[] = {{Qt::transparent, true}, {Qt::red, false}, {QColor(0, 0, 0, 0), true}, {QColor(255, 0, 0, 0), false}};
    for (const auto& c : cases) {
        well->setColor(c.color);
        click();
        platform::MenuItem* clear = menuItem("Transparent (no color)");
        ASSERT_TRUE(clear);
        // Runs the validation that sets the check mark. The menu is kept between clicks, so its
        // state has to be brought up to date for each colour.
        platform::updateMenuItem(clear);
        EXPECT_EQ(clear->state() == platform::ControlStateValueOn, c.checked) << c.color.name(QColor::HexArgb).toStdString();
        EXPECT_EQ(clear->icon().pixmap(18, 14).size(), QSize(18, 14));
        platform::closeOpenMenus();
    }

    auto* plain = makeWell(QStringLiteral("_plain"));
    plain->setAllowClearColor(false);
    QTest::mouseClick(plain, Qt::LeftButton, {}, plain->rect().center());
    ASSERT_TRUE(plain->popUpMenu());
    for (QAction* action : plain->popUpMenu()->actions())
        EXPECT_NE(action->text(), platform::localizedString("Transparent (no color)"));
    platform::closeOpenMenus();
    plain->setAllowClearColor(true);
    QTest::mouseClick(plain, Qt::LeftButton, {}, plain->rect().center());
    // Four actions are the palette, the separator, the sliders and the eyedropper. A rebuilt menu
    // would have the transparent item as a fifth.
    EXPECT_EQ(plain->popUpMenu()->actions().size(), 4) << "a later change does not rebuild the menu";
}

TEST_F(ColorWellTest, TheEyedropperItemIsDisabledWithAReasonWhileTheSamplerIsUnavailable)
{
    click();
    platform::MenuItem* eyedropper = menuItem("Color Eyedropper");
    ASSERT_TRUE(eyedropper);
    EXPECT_FALSE(platform::updateMenuItem(eyedropper));
    EXPECT_EQ(eyedropper->toolTip(), platform::ColorSampler::unavailableToolTip());
    // The same item is validated again without reopening the menu, so availability is looked up at
    // validation and not fixed when the menu is built.
    platform::ColorSampler::shared().setAvailableForTesting(true);
    EXPECT_TRUE(platform::updateMenuItem(eyedropper));
}

TEST_F(ColorWellTest, HoldingShiftShowsTheLastUsedColourAndReleasingItShowsTheLatestColour)
{
    defaults().setObjectForKey(QStringLiteral("#ff0000"), kWellKey);
    // The call does more than record a default: it also sets the well's own colour, and a stored
    // colour replaces the one passed in. Here yellow is discarded and both values become red.
    well->setDefaultShiftColor(Qt::yellow);
    EXPECT_EQ(well->color(), QColor(Qt::red)) << "the stored colour wins over the default";
    EXPECT_EQ(well->defaultShiftColor(), QColor(Qt::red));
    well->setColor(Qt::blue);

    postShift(true);
    EXPECT_TRUE(well->isPreviewingShiftColor());
    EXPECT_EQ(well->color(), QColor(Qt::red));
    // While the preview lasts, a new colour goes to previousColor instead of the display, so
    // releasing Shift shows green and not the blue from before the press.
    well->setColor(Qt::green);
    EXPECT_EQ(well->color(), QColor(Qt::red)) << "held back while Shift is down";
    EXPECT_EQ(well->previousColor(), QColor(Qt::green));

    postShift(false);
    EXPECT_FALSE(well->isPreviewingShiftColor());
    EXPECT_EQ(well->color(), QColor(Qt::green));
    EXPECT_EQ(recorder.count, 0) << "a preview sends nothing";

    // Without anything stored the default shift colour is shown.
    defaults().removeObjectForKey(kWellKey);
    postShift(true);
    // The fallback is red, not yellow, because the earlier setDefaultShiftColor call had already
    // taken over the stored red.
    EXPECT_EQ(well->color(), QColor(Qt::red)) << "the default the owner's call settled on";
    postShift(false);

    auto* nameless = makeWell(QStringLiteral("_nameless"));
    nameless->setDefaultShiftColor(Qt::yellow);
    nameless->setColor(Qt::blue);
    // The notification reaches both wells, and each decides for itself. The one without a key
    // stays blue.
    postShift(true);
    EXPECT_FALSE(nameless->isPreviewingShiftColor()) << "no key, no preview";
    EXPECT_EQ(nameless->color(), QColor(Qt::blue));
    postShift(false);
}

TEST_F(ColorWellTest, ShiftClicksApplyTheShiftColourAndReleaseRestoresTheFirstRecordedColour)
{
    well->setDefaultShiftColor(Qt::yellow);
    well->setColor(Qt::blue);
    click(Qt::ShiftModifier);
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(well->color(), QColor(Qt::yellow));
    // A Shift-click counts as a real choice, so unlike the preview it sends the action and stores
    // the colour.
    EXPECT_EQ(defaults().stringForKey(kWellKey), QLatin1String("#ffff00"));
    EXPECT_FALSE(openMenu());

    click(Qt::ShiftModifier);
    EXPECT_EQ(recorder.count, 2);
    // A second click must not record yellow, the colour the first click applied, or releasing
    // Shift could no longer bring back blue.
    EXPECT_EQ(well->previousColor(), QColor(Qt::blue)) << "recorded at the first press";

    postShift(false);
    EXPECT_EQ(well->color(), QColor(Qt::blue));

    auto* nameless = makeWell(QStringLiteral("_nameless"));
    nameless->setDefaultShiftColor(Qt::yellow);
    QTest::mouseClick(nameless, Qt::LeftButton, Qt::ShiftModifier, nameless->rect().center());
    EXPECT_EQ(recorder.count, 2) << "without a key a Shift-click sends nothing";
    // Having a default shift colour is enough to keep the menu shut, even when the missing key
    // means that nothing is sent.
    EXPECT_FALSE(openMenu());
}

TEST_F(ColorWellTest, AShiftClickWithoutADefaultShiftColourOpensTheMenu)
{
    // With neither a stored nor a default colour there is nothing to apply, so Shift is ignored
    // and the click acts like a plain one.
    click(Qt::ShiftModifier);
    EXPECT_TRUE(openMenu());
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(ColorWellTest, ModifierClicksGoTheirOwnWayAlsoWhenAPlainClickShowsThePanel)
{
    // The three ways a modified click can go: the slider popover opens, nothing happens, or the
    // well itself becomes active. The active look goes with the popover and real activation with
    // the last, so the two flags are never both set here.
    enum class Outcome { Popover, Nothing, Standard };
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        Outcome outcome;
    } cases[] = {
        {"Meta", Qt::MetaModifier, Outcome::Popover},
        {"Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier, Outcome::Popover},
        {"Meta+Shift", Qt::MetaModifier | Qt::ShiftModifier, Outcome::Popover},
        {"Ctrl, sampler unavailable", Qt::ControlModifier, Outcome::Nothing},
        {"Alt", Qt::AltModifier, Outcome::Standard},
    };
    // Each modifier is tried with both settings of the panel option, because the modifiers are
    // expected to take precedence over it.
    for (bool panelOnClick : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (panelOnClick ? ", panel on click" : ""));
            // The name gives the well no last-used key, and each case gets a new well, so neither
            // stored colours nor an open popover carry over.
            auto* tried = makeWell(QStringLiteral("_tried"));
            tried->setOnClickShowColorsPanel(panelOnClick);
            tried->setColor(Qt::cyan);
            QTest::mouseClick(tried, Qt::LeftButton, c.modifiers, tried->rect().center());
            QApplication::processEvents();
            const bool shown = tried->adjustmentPopover() && tried->adjustmentPopover()->isShown();
            EXPECT_EQ(shown, c.outcome == Outcome::Popover);
            EXPECT_EQ(tried->isFakeActive(), c.outcome == Outcome::Popover);
            EXPECT_EQ(tried->isActive(), c.outcome == Outcome::Standard);
            EXPECT_FALSE(tried->isStandardColorPanelVisible());
            EXPECT_FALSE(openMenu());
            EXPECT_EQ(tried->color(), QColor(Qt::cyan));
            EXPECT_EQ(recorder.count, 0);
            if (tried->adjustmentPopover())
                tried->adjustmentPopover()->close();
            tried->deactivate();
            delete tried;
        }
    }

    // Shift alone is the exception: with the panel option on, the click opens the panel although a
    // shift colour is available, and nothing is sent.
    well->setOnClickShowColorsPanel(true);
    well->setDefaultShiftColor(Qt::yellow);
    click(Qt::ShiftModifier);
    EXPECT_TRUE(well->isActive()) << "the panel wins over the Shift-click";
    EXPECT_TRUE(well->isStandardColorPanelVisible());
    EXPECT_EQ(recorder.count, 0);
    well->showColorPanelClosedNotification();
    EXPECT_FALSE(well->isActive());
    EXPECT_FALSE(well->isStandardColorPanelVisible());
}

TEST_F(ColorWellTest, ADisabledWellIgnoresEveryClick)
{
    well->setDefaultShiftColor(Qt::yellow);
    well->setColor(Qt::blue);
    well->setEnabled(false);
    // One entry for each route a click can take, so that no single branch escapes the disabled
    // state. The shift colour is set above so that the Shift route would have something to apply.
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                            Qt::KeyboardModifiers(Qt::MetaModifier),
                                            Qt::KeyboardModifiers(Qt::ControlModifier),
                                            Qt::KeyboardModifiers(Qt::AltModifier)}) {
        click(modifiers);
        EXPECT_FALSE(openMenu());
        EXPECT_FALSE(popoverShown());
        EXPECT_FALSE(well->isActive());
    }
    EXPECT_EQ(recorder.count, 0);
    EXPECT_EQ(well->color(), QColor(Qt::blue));
}

TEST_F(ColorWellTest, WhileTheSlidersAreOpenOnlyTheSlidersChangeTheWell)
{
    well->setColor(QColor(20, 40, 60));
    click(Qt::MetaModifier);
    ASSERT_TRUE(popoverShown());
    controls::HVColorAdjustmentView* view = well->popoverAdjustmentView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->color(), QColor(20, 40, 60));
    EXPECT_EQ(view->parentWidget()->size(), QSize(320, 250));
    EXPECT_EQ(well->adjustmentPopover()->preferredEdge(), Qt::TopEdge);

    // While the popover is open, setColor from outside is dropped rather than postponed: closing
    // the popover does not turn the well red, and the colour has to be set again further down.
    well->setColor(Qt::red);
    EXPECT_EQ(well->color(), QColor(20, 40, 60)) << "the owner's refresh is dropped";

    controls::HVColorAdjustmentSlider* red = view->componentSliders().at(0);
    const int y = red->height() / 2;
    // The slider translates a value to a position and the mouse works in whole pixels, so the
    // resulting red is only accurate to within a step or two. Green has its own slider and stays
    // at exactly 40.
    QTest::mousePress(red, Qt::LeftButton, {}, QPoint(int(red->xForDoubleValue(128)), y));
    QTest::mouseMove(red, QPoint(int(red->xForDoubleValue(200)), y));
    QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(int(red->xForDoubleValue(200)), y));
    // The press at 128 and the move to 200 account for two actions. The lower bound leaves room
    // for the release to send as well.
    EXPECT_GE(recorder.count, 2) << "each move sends";
    EXPECT_NEAR(well->color().red(), 200, 2);
    EXPECT_EQ(well->color().green(), 40);
    EXPECT_EQ(defaults().stringForKey(kWellKey), controls::hexStringForColor(well->color()));

    // A press outside closes it, and the owner's colours come through again.
    QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(popoverShown());
    EXPECT_FALSE(well->isFakeActive());
    well->setColor(Qt::red);
    EXPECT_EQ(well->color(), QColor(Qt::red));
    EXPECT_EQ(view->color(), QColor(Qt::red)) << "the closed popover follows the well";
}

TEST_F(ColorWellTest, ATextViewTakingThePanelDeactivatesAWellThatWasActivated)
{
    well->activate(true);
    ASSERT_TRUE(well->isActive());
    // Posted directly, so the test needs no text view; the notification alone is enough to make
    // the active well give up the panel.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        QLatin1String(controls::kTakingColorPanelNotification));
    EXPECT_FALSE(well->isActive());
}

TEST_F(ColorWellTest, AQuietWellKeepsThePanelsColoursFromTheTextUntilThePanelCloses)
{
    // A text being edited beside the well, its first word selected.
    auto* text = new controls::HVTextView(host.get());
    text->setGeometry(10, 100, 200, 60);
    text->setPlainText(QStringLiteral("Blue sky"));
    // Selects characters 0 to 4, the word "Blue". The panel can recolour only what is selected, so
    // without a selection the later checks could not tell whether the text takes colours.
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    text->show();
    // The well finds the text it has to silence through the focus, so the text must be focused
    // before the well is clicked.
    text->setFocus();
    QApplication::processEvents();
    auto textColor = [text] {
        QTextCursor at(text->document());
        // charFormat() describes the character before the cursor, so position 2 reads the second
        // letter, well inside the selected word.
        at.setPosition(2);
        return at.charFormat().foreground().color().rgb();
    };
    auto pick = [](const QColor& color) {
        // The picker is only a sender carrying a colour. It lives for the length of the call,
        // which is enough because the panel passes the colour on at once.
        controls::HVColorPicker swatch;
        swatch.setColor(color);
        controls::ColorPanel::sharedColorPanel()->chooseColor(&swatch);
    };

    // Set before the panel is opened, since it is on opening that the text is told to ignore
    // colour changes.
    well->setQuietChangeColor(true);
    click();
    auto* button = openMenu() ? openMenu()->findChild<QPushButton*>(QStringLiteral("showColorsButton")) : nullptr;
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(openMenu()) << "the button ends the menu";
    controls::ColorPanel* panel = controls::ColorPanel::sharedColorPanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(well->isActive());
    EXPECT_TRUE(well->isStandardColorPanelVisible());
    EXPECT_FALSE(well->isFakeActive());
    EXPECT_EQ(well->textView(), text);
    EXPECT_TRUE(text->isIgnoringChangeColor());

    pick(Qt::blue);
    EXPECT_EQ(well->color().rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(defaults().stringForKey(kWellKey), QLatin1String("#0000ff"));
    EXPECT_NE(textColor(), QColor(Qt::blue).rgb()) << "the text keeps its colour";

    // Hiding the panel undoes everything opening it set up: the text listens again, and the well
    // lets go of the text and stops being active.
    panel->hide();
    EXPECT_FALSE(text->isIgnoringChangeColor());
    EXPECT_EQ(well->textView(), nullptr);
    EXPECT_FALSE(well->isActive());
    EXPECT_FALSE(well->isStandardColorPanelVisible());

    // The panel is shown again without going through the well, so red reaches the text alone and
    // the well keeps the blue it had.
    panel->orderFrontColorPanel(nullptr);
    pick(Qt::red);
    EXPECT_EQ(textColor(), QColor(Qt::red).rgb()) << "the text takes the panel's colours again";
    EXPECT_EQ(well->color().rgb(), QColor(Qt::blue).rgb());
}

TEST_F(ColorWellTest, TheSwatchShowsTransparentGradientsAndPlainColours)
{
    // The swatch lies three points in: outer gradient, inner gradient, frame.
    const QRect swatch = well->rect().adjusted(3, 3, -3, -3);
    well->setColor(Qt::transparent);
    QImage image = picture();
    EXPECT_EQ(image.pixelColor(swatch.left() + 2, swatch.top() + 2), QColor(Qt::white));
    // The diagonal runs from the bottom-left corner to the top-right one.
    const QPoint middle = swatch.center();
    bool red = false;
    // The line may fall a pixel above or below the computed centre, so three rows are searched.
    // White has a green value of 255 and fails the second condition, which leaves only the red
    // stroke.
    for (int dy = -1; dy <= 1; ++dy) {
        const QColor pixel = image.pixelColor(middle.x(), middle.y() + dy);
        red = red || (pixel.red() > 200 && pixel.green() < 150);
    }
    EXPECT_TRUE(red);

    const QColor base(40, 120, 200);
    // A middle of 0 drops the middle stop and leaves two colours, and an end of 0 as well leaves
    // the plain base. Factors below 1 lighten and those above 1 darken. An invalid centre means
    // that the middle is not compared.
    const struct {
        const char* name;
        float start, middle, end;
        QColor top, centre, bottom;
    } cases[] = {
        {"three colours", 0.8f, 1.2f, 0.8f, hvcore::emboldenedColorByPercentage(base, 0.8),
         hvcore::emboldenedColorByPercentage(base, 1.2), hvcore::emboldenedColorByPercentage(base, 0.8)},
        {"two colours", 0.8f, 0.0f, 1.2f, hvcore::emboldenedColorByPercentage(base, 0.8),
         QColor(), hvcore::emboldenedColorByPercentage(base, 1.2)},
        {"start only", 0.8f, 0.0f, 0.0f, base, base, base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        well->setStartGradientEmboldenPercentage(c.start);
        well->setMiddleGradientEmboldenPercentage(c.middle);
        well->setEndGradientEmboldenPercentage(c.end);
        well->setColor(base);
        image = picture();
        const int x = swatch.center().x();
        // The outermost row lies slightly inside the gradient and so differs a little from the
        // pure stop, hence the wider tolerance of 10.
        EXPECT_TRUE(near(image.pixelColor(x, swatch.top()), c.top, 10)) << image.pixelColor(x, swatch.top()).name().toStdString();
        if (c.centre.isValid())
            EXPECT_TRUE(near(image.pixelColor(x, swatch.center().y()), c.centre, 10));
        EXPECT_TRUE(near(image.pixelColor(x, swatch.bottom()), c.bottom, 10)) << image.pixelColor(x, swatch.bottom()).name().toStdString();
    }
}

TEST_F(ColorWellTest, TheBorderShowsTheActiveLookAndTheFrame)
{
    well->setColor(Qt::white);
    QImage image = picture();
    // Column 10 is away from the corners, so rows 0, 1 and 2 show the outer gradient, the inner
    // gradient and the frame on their own. Activation changes row 1, from about 239 to about 203.
    EXPECT_TRUE(near(image.pixelColor(10, 0), QColor(87, 87, 87), 2));
    EXPECT_TRUE(near(image.pixelColor(10, 1), QColor(239, 239, 239), 4)) << "inactive inner gradient";
    EXPECT_TRUE(near(image.pixelColor(10, 2), QColor(204, 204, 204), 0)) << "the frame";
    well->activate(true);
    image = picture();
    EXPECT_TRUE(near(image.pixelColor(10, 1), QColor(203, 203, 203), 4)) << "active inner gradient";
    well->deactivate();
}

TEST_F(ColorWellTest, TheLetterFollowsItsDefaultOnlyWhileTheWellIsEnabled)
{
    const QRect swatch = well->rect().adjusted(3, 3, -3, -3);
    // The swatch is white, so a pixel with a lightness below 100 can only come from the letter.
    // Every call paints the well again, which lets the test change the default without telling the
    // well.
    auto darkPixels = [&] {
        const QImage image = picture();
        int dark = 0;
        for (int y = swatch.top(); y <= swatch.bottom(); ++y)
            for (int x = swatch.left(); x <= swatch.right(); ++x)
                dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return dark;
    };
    well->setColor(Qt::white);
    EXPECT_EQ(darkPixels(), 0) << "no letter unless enabled";
    well->setLetterAEnabled(true);
    EXPECT_GT(darkPixels(), 0) << "on when the default is absent";
    defaults().setBoolForKey(false, kLetterKey);
    EXPECT_EQ(darkPixels(), 0) << "off by the default";
    well->setEnabled(false);
    EXPECT_GT(darkPixels(), 0) << "a disabled well shows it whatever the default";
    // The swatch was set to white, so the light grey in its corner shows that a disabled well does
    // not paint its own colour.
    EXPECT_EQ(picture().pixelColor(swatch.left(), swatch.top()), QColor(238, 238, 238));
}

TEST_F(ColorWellTest, TheCellStrokesASquareOfTheShorterSideAndFillsTheSwatchInside)
{
    // The side is the shorter length less one, so 30 by 20 gives 19. Along the longer side the
    // offset (30 - 19) / 2 = 5.5 becomes 6, and along the shorter it stays 0.5. Equal sides are
    // treated like a tall frame: x is 10.5 while y goes to 11. The swatch lies 2 inside the
    // square, leaving 15.
    const struct {
        QRectF frame;
        QRectF square;
        QRectF swatch;
    } cases[] = {
        {QRectF(0, 0, 30, 20), QRectF(6, 0.5, 19, 19), QRectF(8, 2.5, 15, 15)},
        {QRectF(0, 0, 20, 30), QRectF(0.5, 6, 19, 19), QRectF(2.5, 8, 15, 15)},
        {QRectF(10, 10, 20, 20), QRectF(10.5, 11, 19, 19), QRectF(12.5, 13, 15, 15)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(controls::HVColorWellCell::squareRectForFrame(c.frame), c.square);
        EXPECT_EQ(controls::HVColorWellCell::swatchRectForFrame(c.frame), c.swatch);
    }

    QStandardItemModel model(1, 1);
    // The cell takes its colour from the model's data for the index, so no well is involved in
    // painting it.
    model.setData(model.index(0, 0), QColor(Qt::blue), Qt::EditRole);
    controls::HVColorWellCell cell;
    QImage image(30, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read, so all drawing has reached
        // the pixels.
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 30, 20);
        cell.paint(&painter, option, model.index(0, 0));
    }
    // Along row 10 the square starts at x = 6 and the swatch at x = 8. Pixel 3 is therefore
    // untouched, 6 carries the stroke, 7 is the gap and 15 is inside the colour.
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(3, 10), QColor(Qt::white)) << "outside the square";
    EXPECT_LT(image.pixelColor(6, 10).lightness(), 128) << "the black stroke";
    EXPECT_EQ(image.pixelColor(7, 10), QColor(Qt::white)) << "between stroke and swatch";
}

} // namespace
