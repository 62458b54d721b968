// The canvas from the keyboard: the number row marks a figure's priority,
// rating and progress on any keyboard layout, a single key switches edge
// snapping and says so (View › Tools shows and switches it too), and
// Ctrl+Shift+V pastes.
#include "CanvasJourneyFixture.h"

#include "controls/BezelController.h"
#include "controls/HVBezelWindow.h"
#include "platform/MenuItem.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>

namespace tavlo::journeys {
namespace {

// The xkb keycodes (evdev + 8) of the keys 1, 3 and 5 of the number row.
constexpr quint32 kScanCodeOfOne = 10;
constexpr quint32 kScanCodeOfThree = 12;
constexpr quint32 kScanCodeOfFive = 14;

class CanvasKeysJourneyTest : public CanvasJourney {
protected:
    // A key of the keyboard as the platform delivers it: the physical key
    // with the character the layout gives it, offered to the shortcuts
    // first as QTest does (QTest itself carries no scan codes).
    void pressPhysicalKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text,
                          quint32 scanCode)
    {
        if (!qt_sendShortcutOverrideEvent(widget, 0, key, modifiers, text, false, 1)) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
            QApplication::sendEvent(widget, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text);
        QApplication::sendEvent(widget, &release);
        settle();
    }

    static QString bezelText()
    {
        const QLabel* field = controls::BezelController::sharedBezelController()->textField();
        return field ? field->text() : QString();
    }
};

TEST_F(CanvasKeysJourneyTest, NumberRowMarksTheSelectedFigureOnAnyLayout)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shape = drawShape(view, QRectF(100, 100, 120, 60));
    ASSERT_TRUE(shape);
    click(view, QPointF(160, 130));
    ASSERT_EQ(view->selectedFigures(), TXFigureList{shape});

    // A French layout types "&" on the key of 1, "\"" on 3 with Shift held
    // and "(" on 5: the physical keys decide.
    pressPhysicalKey(view, Qt::Key_Ampersand, Qt::AltModifier, QStringLiteral("&"), kScanCodeOfOne);
    EXPECT_EQ(shape->priority(), 1);
    pressPhysicalKey(view, Qt::Key_QuoteDbl, Qt::ShiftModifier, QStringLiteral("\""), kScanCodeOfThree);
    EXPECT_EQ(shape->rating(), 3);
    pressPhysicalKey(view, Qt::Key_ParenLeft, {}, QStringLiteral("("), kScanCodeOfFive);
    EXPECT_EQ(shape->percentComplete(), 50);
    EXPECT_TRUE(shape->isCheckmarkVisible());
    EXPECT_EQ(figures(view).size(), 1u) << "no key typed a figure";

    // Each key is one step back.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(shape->percentComplete(), 0);
    EXPECT_EQ(shape->rating(), 3);
}

TEST_F(CanvasKeysJourneyTest, ASingleKeySwitchesEdgeSnappingAndSaysSo)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesIdeaspaceEnableEdgeSnap);
    const QString key = defaults().stringForKey(tavlocore::kTXPreferencesShortcutEdgeSnap);
    ASSERT_EQ(key.size(), 1);

    pressKey(view, key);
    EXPECT_TRUE(defaults().boolForKey(tavlocore::kTXPreferencesIdeaspaceEnableEdgeSnap));
    EXPECT_EQ(bezelText(), QStringLiteral("Edge Snap Enabled"));
    controls::HVBezelWindow* bezel = controls::BezelController::sharedBezelController()->window();
    ASSERT_TRUE(bezel);
    EXPECT_TRUE(bezel->isVisible());
    const QImage picture = bezel->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save(folder.filePath(QStringLiteral("edge-snap-bezel.png")));

    platform::MenuItem* item = menuItem(QStringLiteral("edgeSnap:"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->state(), platform::ControlStateValueOn) << "View › Tools shows the switch";

    pressKey(view, key);
    EXPECT_FALSE(defaults().boolForKey(tavlocore::kTXPreferencesIdeaspaceEnableEdgeSnap));
    EXPECT_EQ(bezelText(), QStringLiteral("Edge Snap Disabled"));
    ASSERT_TRUE(choose(QStringLiteral("edgeSnap:")));
    EXPECT_TRUE(defaults().boolForKey(tavlocore::kTXPreferencesIdeaspaceEnableEdgeSnap)) << "the menu item switches too";
}

TEST_F(CanvasKeysJourneyTest, CtrlShiftVPastesTheCopiedFigureOnce)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto shape = drawShape(view, QRectF(100, 100, 120, 60));
    ASSERT_TRUE(shape);
    click(view, QPointF(160, 130));
    ASSERT_TRUE(choose(QStringLiteral("copy:")));

    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_EQ(figures(view).size(), 2u) << "one paste, not two";
    EXPECT_EQ(figures(view).back()->bounds().size(), shape->bounds().size());
}

} // namespace
} // namespace tavlo::journeys
