// The Idea Space popover's background and grid pages and its picture
// folders, on idea spaces of their own, each with its own undo manager.
#include "inspector/IdeaSpaceBackgroundImageDataItem.h"
#include "inspector/IdeaSpaceBackgroundInspectorController.h"
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "controls/lists/CollectionViewItemBase.h"
#include "support/AlertResponder.h"
#include "support/KeptDefaults.h"

#include "hvcore/DerivedColors.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXGridConstrainer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using inspector::IdeaSpaceBackgroundPopoverController;
using tavlo::test::AlertResponder;
using tavlocore::TXBaseDrawing;

// A plain one-colour picture is enough here, because the tests look at a picture's size and at
// whether one is set, not at its pixels.
QImage pictureOfSize(int width, int height, QColor color = QColor(40, 120, 200))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// QImage::save() makes no folders, so the parent path is created first; saving picks the format
// from the suffix. A folder that can't be made shows up as a failed save, and callers wrap the
// result in ASSERT_TRUE so that a test does not go on without its files.
bool writePicture(const QString& path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).path());
    return pictureOfSize(width, height).save(path);
}

// Each test gets a fresh temporary folder, module and popover. Helpers split the work: quietly()
// prepares an idea space, inspect() puts it before the popover, and the test then acts on a
// control and reads the drawing and its undo manager. Controls changed by code are often followed
// by a direct call of the matching take...From() method, which stands in for the user's committed
// edit.
class IdeaSpaceBackgroundPopoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The responder is shared by the whole process, so answers and panel records from an
        // earlier test must go before this one starts.
        AlertResponder::shared().reset();
        // The built-in repository lies in this test's folder.
        savedCache = qEnvironmentVariable("XDG_CACHE_HOME");
        // Set before the popover is built, so that its search for built-in folders can't reach the
        // real cache of whoever runs the tests. The variable holds bytes, hence encodeName().
        qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("cache"))));
        module.setFilteredObjects({});
        popover = std::make_unique<IdeaSpaceBackgroundPopoverController>();
        popover->setInspectorModuleController(&module);
        // Called for its effect, as the result is dropped: the tests below use the popover's
        // controls straight away, mostly without showing it.
        popover->view();
    }

    void TearDown() override
    {
        // The popover goes first, while the module it was given a pointer to still exists and the
        // cache variable still points into the test's folder.
        popover.reset();
        // An unset variable and an empty one both read back as an empty string, and both end up
        // unset here.
        if (savedCache.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", QFile::encodeName(savedCache));
        // An answer still queued means that a panel the test counted on never opened. This has to
        // be read before reset() below empties the responder.
        EXPECT_EQ(AlertResponder::shared().pendingPanelAnswers(), 0);
        AlertResponder::shared().reset();
    }

    // An idea space with an undo manager of its own, or the one given.
    std::shared_ptr<TXBaseDrawing> makeIdeaSpace(platform::UndoManager* shared = nullptr)
    {
        auto drawing = TXBaseDrawing::createWithDefaultLayer();
        if (!shared) {
            // The drawing is handed a plain pointer, so the fixture owns the manager. Holding it
            // by unique_ptr keeps its address fixed when the vector grows for a second or third
            // idea space.
            managers.push_back(std::make_unique<platform::UndoManager>());
            shared = managers.back().get();
        }
        drawing->setUndoManager(shared);
        return drawing;
    }

    // Set up without undo, as the idea space came.
    static void quietly(const std::shared_ptr<TXBaseDrawing>& drawing, const std::function<void()>& change)
    {
        // Needs an idea space whose undo manager is already set. With registration off, the change
        // leaves no step behind, so later checks of undoActionName() and canUndo() see what the
        // popover did and not the preparation. The two calls must stay paired, or the popover's
        // own steps would go unrecorded.
        drawing->undoManager()->disableUndoRegistration();
        change();
        drawing->undoManager()->enableUndoRegistration();
    }

    // Replaces the selection; an empty list stands for no idea space at all. The order of the list
    // matters, since the controls show the values of the first one. The module is filled before
    // refresh(), so that the popover reads the new selection and not the previous one.
    void inspect(const std::vector<std::shared_ptr<TXBaseDrawing>>& drawings)
    {
        QVariantList objects;
        for (const auto& drawing : drawings)
            objects.append(QVariant::fromValue(drawing));
        module.setFilteredObjects(objects);
        popover->refresh();
    }

    // Must match the place the popover looks in below XDG_CACHE_HOME, which SetUp() points at the
    // "cache" folder. Pictures written elsewhere would not be found as built-in ones.
    QString builtInFolders() const { return folder.filePath(QStringLiteral("cache/Tavlo/Resources/Background Images")); }

    // A separator has no text of its own, so an empty entry is written as "-" to make it visible
    // in the expected lists.
    static QStringList popUpTitles(const QComboBox* popUp)
    {
        QStringList titles;
        for (int index = 0; index < popUp->count(); ++index)
            titles << (popUp->itemText(index).isEmpty() ? QStringLiteral("-") : popUp->itemText(index));
        return titles;
    }

    QStringList listedFileNames() const
    {
        QStringList names;
        for (const auto& item : popover->ideaSpaceBackgroundImageDataItems())
            names << QFileInfo(item->fileURL().toLocalFile()).fileName();
        // Sorted, so that the tests compare which files are listed and do not depend on the order
        // in which the folder yields them.
        names.sort();
        return names;
    }

    // The user picks "Choose Custom Folder..." and the panel answers.
    void chooseCustomFolder(const std::optional<QString>& path)
    {
        // The answer must be queued before takeCollectionFrom() below, since the panel is asked
        // for during that call. No path stands for Cancel.
        if (path)
            AlertResponder::shared().queueChosenPath(*path);
        else
            AlertResponder::shared().queuePanelCancel();
        QComboBox* popUp = popover->collectionPopUp();
        // "Choose Custom Folder..." is the last entry, whatever folders come before it. Setting
        // the index by code does not emit QComboBox's activated signal, so the handler is called
        // by hand on the next line.
        popUp->setCurrentIndex(popUp->count() - 1);
        popover->takeCollectionFrom(popUp);
    }

    QTemporaryDir folder;
    QString savedCache;
    // Covers the one user default these tests touch: some remove it, and choosing a custom folder
    // writes it.
    tavlo::test::KeptDefaults kept{{QLatin1String(inspector::kCustomFolderPathDefault)}};
    // Declared before the module and the popover, and therefore destroyed after them, so that a
    // drawing they may still hold does not outlive its undo manager.
    std::vector<std::unique_ptr<platform::UndoManager>> managers;
    inspector::IdeaSpaceBackgroundInspectorController module;
    std::unique_ptr<IdeaSpaceBackgroundPopoverController> popover;
};

// A default QColor is invalid yet reports an alpha of 255. An alpha of 0 in the colour control
// therefore shows that the missing colour was turned into a clear one, not passed on as it was.
TEST_F(IdeaSpaceBackgroundPopoverTest, ASolidFillWithoutColourShowsTheClearColour)
{
    const auto drawing = makeIdeaSpace();
    quietly(drawing, [&] { drawing->setFillColor(QColor()); });
    inspect({drawing});
    EXPECT_EQ(popover->backgroundColor()->color().alpha(), 0);
    EXPECT_EQ(popover->fillTabView()->currentIndex(), 0);
    EXPECT_EQ(popover->fillStyleSegments()->selectedSegment(), 0);
}

// Two mappings are checked from one stored angle: the field shows its negative, the slider shows
// it plus 90. Reading and writing are both covered, as the second half goes from the controls back
// to the drawing.
TEST_F(IdeaSpaceBackgroundPopoverTest, TheAngleShowsNegatedAndTheSliderSitsAQuarterTurnOn)
{
    struct Case {
        float stored;
        const char* field;
        int slider;
    };
    // The -45.5 row settles the rounding: the field gets 45.5 and shows "45", the slider gets 44.5
    // and sits at 44, so both cut off the fraction. The 0 row makes sure that negating gives "0"
    // and not "-0".
    for (const Case& test : {Case{-90, "90", 0}, Case{0, "0", 90}, Case{-45.5f, "45", 44}, Case{90, "-90", 180}}) {
        const auto drawing = makeIdeaSpace();
        quietly(drawing, [&] {
            drawing->setBackgroundFillStyle(tavlocore::kTXBackgroundFillLinearGradient);
            drawing->setGradientAngleInDegrees(test.stored);
        });
        inspect({drawing});
        EXPECT_EQ(popover->fillTabView()->currentIndex(), 1) << test.stored;
        EXPECT_EQ(popover->gradientAngleField()->text(), QLatin1String(test.field)) << test.stored;
        EXPECT_EQ(popover->gradientAngleSlider()->value(), test.slider) << test.stored;
    }

    // The user moves the slider back to 0: the angle is -90 again.
    const auto drawing = makeIdeaSpace();
    quietly(drawing, [&] { drawing->setBackgroundFillStyle(tavlocore::kTXBackgroundFillLinearGradient); });
    inspect({drawing});
    // A slider reports a value only when it changes, so it is moved to 10 first; setting 0 on a
    // slider already at 0 would do nothing. 10 stores -80, then 0 stores 0 - 90 = -90.
    popover->gradientAngleSlider()->setValue(10);
    popover->gradientAngleSlider()->setValue(0);
    EXPECT_FLOAT_EQ(drawing->gradientAngleInDegrees(), -90);
    EXPECT_EQ(popover->gradientAngleField()->text(), QStringLiteral("90"));
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Set Gradient Angle"));

    // A typed angle is taken as it is; an emptied field changes nothing.
    popover->gradientAngleField()->setText(QStringLiteral("30"));
    // setText() does not count as finished editing, so the handler is called directly. The field's
    // sign is turned back on the way in: 30 typed becomes -30 stored.
    popover->takeGradientAngleFrom(popover->gradientAngleField());
    EXPECT_FLOAT_EQ(drawing->gradientAngleInDegrees(), -30);
    // Empty text must not be read as the number 0, which would silently turn the gradient; the
    // stored -30 has to survive.
    popover->gradientAngleField()->clear();
    popover->takeGradientAngleFrom(popover->gradientAngleField());
    EXPECT_FLOAT_EQ(drawing->gradientAngleInDegrees(), -30);
}

TEST_F(IdeaSpaceBackgroundPopoverTest, AGradientStyleOnAnIdeaSpaceWithoutGradientMakesOneFromItsFillColour)
{
    const QColor fill(200, 120, 60);
    // The style value doubles as the segment's index, which is why it can go straight into
    // setSelectedSegment() and be compared with the drawing's style afterwards.
    for (const int style : {tavlocore::kTXBackgroundFillLinearGradient, tavlocore::kTXBackgroundFillRadialGradient}) {
        const auto drawing = makeIdeaSpace();
        quietly(drawing, [&] { drawing->setFillColor(fill); });
        inspect({drawing});
        popover->fillStyleSegments()->setSelectedSegment(style);
        popover->takeFillStyleFrom(popover->fillStyleSegments());
        EXPECT_EQ(drawing->backgroundFillStyle(), style);
        // The gradient made runs from the fill colour itself at 0 to an emboldened version of it
        // at 1, with the same 1.8 factor the popover has to use.
        const QGradientStops expected{{0.0, fill}, {1.0, hvcore::emboldenedColorByPercentage(fill, 1.8f)}};
        EXPECT_EQ(drawing->fillGradient(), expected) << style;
        EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Set Fill Style"));
        // Choosing the style changes two things, the style and the gradient. A single undo must
        // take back both, or the idea space would keep a gradient it never had before.
        drawing->undoManager()->undo();
        EXPECT_EQ(drawing->backgroundFillStyle(), 0) << "one step";
        EXPECT_TRUE(drawing->fillGradient().isEmpty());
    }

    // A gradient it already has is kept.
    const auto drawing = makeIdeaSpace();
    // Red to blue can't come from the fill colour by the rule above, so finding these stops
    // unchanged proves that the existing gradient was not replaced.
    const QGradientStops own{{0.0, QColor(Qt::red)}, {1.0, QColor(Qt::blue)}};
    quietly(drawing, [&] { drawing->setFillGradient(own); });
    inspect({drawing});
    popover->fillStyleSegments()->setSelectedSegment(1);
    popover->takeFillStyleFrom(popover->fillStyleSegments());
    EXPECT_EQ(drawing->fillGradient(), own);
}

TEST_F(IdeaSpaceBackgroundPopoverTest, ASmallPictureOrATiledIdeaSpaceTilesAndALargeOneKeepsItsTechnique)
{
    struct Case {
        QSize picture;
        int technique;
        int expected;
    };
    // A picture with either side at 256 or less gets technique 3, as does one put on an idea space
    // that already has 3; otherwise the technique stays. So 256 × 1000 turns 0 into 3, 257 × 257
    // leaves 0 and 1 alone, and 2000 × 1500 keeps its 3.
    for (const Case& test : {Case{{256, 1000}, 0, 3}, Case{{1000, 256}, 2, 3}, Case{{257, 257}, 1, 1},
                             Case{{257, 257}, 0, 0}, Case{{2000, 1500}, 3, 3}, Case{{20, 20}, 3, 3}}) {
        const auto drawing = makeIdeaSpace();
        quietly(drawing, [&] { drawing->setBackgroundImageTechnique(test.technique); });
        inspect({drawing});
        // Makes sure the pop-up took over the prepared technique, so that the value found after
        // the pick is compared with a known start.
        ASSERT_EQ(popover->backgroundTechniquePopUp()->currentIndex(), test.technique);
        popover->backgroundImage()->setImage(pictureOfSize(test.picture.width(), test.picture.height()));
        popover->takeImageFrom(popover->backgroundImage());
        EXPECT_EQ(drawing->backgroundImage().size(), test.picture);
        EXPECT_EQ(drawing->backgroundImageTechnique(), test.expected) << test.picture.width() << "x" << test.picture.height();
        // The second pop-up for the technique has to follow as well when the picture changes it,
        // not just the drawing.
        EXPECT_EQ(popover->backgroundImageScalingPopUp()->currentIndex(), test.expected);
        EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Set BackgroundModule Image"));
    }
}

TEST_F(IdeaSpaceBackgroundPopoverTest, ClearingTechniqueAndOpacityAreNamedSteps)
{
    const auto drawing = makeIdeaSpace();
    quietly(drawing, [&] { drawing->setBackgroundImage(pictureOfSize(400, 400)); });
    inspect({drawing});
    EXPECT_FALSE(popover->backgroundImage()->image().isNull());

    // undoActionName() gives the name of the latest step, so each action below is checked right
    // after it is made, before the next one covers its name.
    popover->backgroundTechniquePopUp()->setCurrentIndex(1);
    popover->takeTechniqueFrom(popover->backgroundTechniquePopUp());
    EXPECT_EQ(drawing->backgroundImageTechnique(), 1);
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Set BackgroundModule Display Technique"));

    // The slider counts in percent and the drawing stores a fraction: 35 becomes 0.35, and the
    // field adds the percent sign. Moving the slider is enough here, with no handler called by
    // hand.
    popover->opacitySlider()->setValue(35);
    EXPECT_FLOAT_EQ(drawing->backgroundImageOpacity(), 0.35f);
    EXPECT_EQ(popover->opacityField()->text(), QStringLiteral("35%"));
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Change BackgroundModule Image Opacity"));

    popover->clearBackgroundImage(nullptr);
    EXPECT_TRUE(drawing->backgroundImage().isNull());
    EXPECT_TRUE(popover->backgroundImage()->image().isNull());
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Clear BackgroundModule Image"));
    // Takes back the clearing alone, the last of the three steps, so the 400 × 400 picture is
    // there again.
    drawing->undoManager()->undo();
    EXPECT_FALSE(drawing->backgroundImage().isNull());
}

TEST_F(IdeaSpaceBackgroundPopoverTest, DotsAreOneSwitchForBothDirections)
{
    const auto drawing = makeIdeaSpace();
    tavlocore::TXGridConstrainer* grid = drawing->gridConstrainer();
    ASSERT_TRUE(grid);
    // The two directions start out different on purpose. Were both on already, switching to dots
    // could not show that it turns on the missing one. Style 0 is lines and 1 is dots.
    quietly(drawing, [&] {
        grid->setStyle(0);
        grid->setHorizontalDrawn(false);
        grid->setVerticalDrawn(true);
    });
    inspect({drawing});
    EXPECT_TRUE(popover->gridStyleLinesButton()->isChecked());
    // isHidden() is used because the popover is never shown in this test: isVisible() would be
    // false for any of its controls, while isHidden() tells whether this one was hidden
    // explicitly.
    EXPECT_FALSE(popover->showVerticalGridCheckbox()->isHidden());

    // Dots with only vertical lines drawn: horizontal ones come on too.
    popover->gridStyleDotsButton()->click();
    EXPECT_EQ(grid->style(), 1);
    EXPECT_TRUE(grid->isHorizontalDrawn() && grid->isVerticalDrawn());
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Set Grid Style"));
    EXPECT_TRUE(popover->showVerticalGridCheckbox()->isHidden());
    EXPECT_FALSE(popover->showVerticalGridCheckbox()->isEnabled());
    // With dots, the horizontal checkbox serves as the switch for both directions, so it changes
    // its label and the vertical one leaves the page.
    EXPECT_EQ(popover->showHorizontalGridCheckbox()->text(), QStringLiteral("Enabled"));
    EXPECT_TRUE(popover->showHorizontalGridCheckbox()->isChecked());

    // The one switch turns both off, as one named step.
    popover->showHorizontalGridCheckbox()->click();
    EXPECT_FALSE(grid->isHorizontalDrawn() || grid->isVerticalDrawn());
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Change Grid Visibility"));
    popover->showHorizontalGridCheckbox()->click();
    EXPECT_TRUE(grid->isHorizontalDrawn() && grid->isVerticalDrawn());
    // Takes back the last click, which had turned both directions on. Were they recorded as two
    // steps, one of them would still be drawn.
    drawing->undoManager()->undo();
    EXPECT_FALSE(grid->isHorizontalDrawn() || grid->isVerticalDrawn()) << "one step for both";

    // Lines: each direction alone, under its own name.
    popover->gridStyleLinesButton()->click();
    EXPECT_EQ(popover->showHorizontalGridCheckbox()->text(), QStringLiteral("Horizontal"));
    EXPECT_FALSE(popover->showVerticalGridCheckbox()->isHidden());
    // Both directions are off after the undo above, so this click turns on horizontal lines and
    // must leave vertical ones off, unlike the same checkbox in dots style.
    popover->showHorizontalGridCheckbox()->click();
    EXPECT_TRUE(grid->isHorizontalDrawn());
    EXPECT_FALSE(grid->isVerticalDrawn());
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Change Horizontal Grid Visibility"));
    popover->showVerticalGridCheckbox()->click();
    EXPECT_TRUE(grid->isVerticalDrawn());
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Change Vertical Grid Visibility"));
}

TEST_F(IdeaSpaceBackgroundPopoverTest, GridSpacingSnapAndColoursAreNamedSteps)
{
    const auto drawing = makeIdeaSpace();
    tavlocore::TXGridConstrainer* grid = drawing->gridConstrainer();
    inspect({drawing});
    // One row per control: act() works it, changed() looks at the result, and name is the undo
    // action expected right afterwards.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool()> changed;
    };
    // The rows share one idea space and run in order, and the horizontal snap row relies on it: it
    // expects vertical snap to be still off, which the next row turns on. The two size rows also
    // check the partner control, from field to stepper for the major size and from stepper to
    // field for the minor steps.
    const Case cases[] = {
        {"Set Grid Major Size",
         [&] {
             popover->gridMajorSizeField()->setText(QStringLiteral("50"));
             popover->takeGridMajorSizeFrom(popover->gridMajorSizeField());
         },
         [&] { return grid->majorSize() == 50 && popover->gridMajorSizeStepper()->value() == 50; }},
        {"Set Grid Minor Steps",
         [&] { popover->gridMinorStepsStepper()->setValue(5); },
         [&] { return grid->minorStepsPerMajor() == 5 && popover->gridMinorStepsField()->text() == QLatin1String("5"); }},
        {"Change Horizontal Grid Snap", [&] { popover->snapToHorizontalGridCheckbox()->click(); },
         [&] { return grid->isHorizontalSnapEnabled() && !grid->isVerticalSnapEnabled(); }},
        {"Change Vertical Grid Snap", [&] { popover->snapToVerticalGridCheckbox()->click(); },
         [&] { return grid->isVerticalSnapEnabled(); }},
        {"Set Grid Major Line Color",
         [&] {
             popover->gridMajorLineColor()->setColor(QColor(10, 20, 30));
             popover->takeMajorLineColorFrom(popover->gridMajorLineColor());
         },
         [&] { return grid->majorLineColor() == QColor(10, 20, 30); }},
        {"Set Grid Minor Line Color",
         [&] {
             popover->gridMinorLineColor()->setColor(QColor(40, 50, 60));
             popover->takeMinorLineColorFrom(popover->gridMinorLineColor());
         },
         [&] { return grid->minorLineColor() == QColor(40, 50, 60); }},
    };
    for (const Case& test : cases) {
        test.act();
        EXPECT_TRUE(test.changed()) << test.name;
        EXPECT_EQ(drawing->undoManager()->undoActionName(), QLatin1String(test.name));
    }
    // An emptied field changes nothing.
    popover->gridMajorSizeField()->clear();
    // The 50 typed in the first row must stay; an empty field read as 0 would leave a grid without
    // spacing.
    popover->takeGridMajorSizeFrom(popover->gridMajorSizeField());
    EXPECT_EQ(grid->majorSize(), 50);
}

TEST_F(IdeaSpaceBackgroundPopoverTest, EveryIdeaSpaceChangesAndEachUndoManagerNamesItsStep)
{
    const auto first = makeIdeaSpace();
    const auto second = makeIdeaSpace();
    // Three idea spaces on two undo managers: this one joins the first one's manager, while the
    // second keeps its own. That makes the difference between one step per manager and one per
    // idea space visible.
    const auto sharing = makeIdeaSpace(first->undoManager());
    quietly(first, [&] { first->setFillColor(QColor(Qt::yellow)); });
    quietly(second, [&] { second->setFillColor(QColor(Qt::green)); });
    inspect({first, second, sharing});
    EXPECT_EQ(popover->backgroundColor()->color(), QColor(Qt::yellow)) << "the first one shows";

    popover->backgroundColor()->setColor(QColor(Qt::magenta));
    popover->takeFillColorFrom(popover->backgroundColor());
    for (const auto& drawing : {first, second, sharing})
        EXPECT_EQ(drawing->fillColor(), QColor(Qt::magenta));
    EXPECT_EQ(first->undoManager()->undoActionName(), QStringLiteral("Set Background Color"));
    EXPECT_EQ(second->undoManager()->undoActionName(), QStringLiteral("Set Background Color"));

    // The two on one manager go back together, in one step.
    first->undoManager()->undo();
    EXPECT_EQ(first->fillColor(), QColor(Qt::yellow));
    // This idea space's starting colour was not set by the test, so it is enough that the new
    // colour is gone.
    EXPECT_NE(sharing->fillColor(), QColor(Qt::magenta));
    // Undoing on the first manager must not reach an idea space that belongs to another one.
    EXPECT_EQ(second->fillColor(), QColor(Qt::magenta));
    // One undo has emptied the manager. Separate steps for the two idea spaces sharing it would
    // have left one to undo; this also shows that the quiet preparation registered nothing.
    EXPECT_FALSE(first->undoManager()->canUndo());
}

TEST_F(IdeaSpaceBackgroundPopoverTest, WithoutAnIdeaSpaceTheControlsAreDisabledAndKeepTheirValues)
{
    const auto drawing = makeIdeaSpace();
    quietly(drawing, [&] { drawing->setPageBreakColor(QColor(Qt::red)); });
    inspect({drawing});
    EXPECT_TRUE(popover->pageBreakColor()->isEnabled());
    // An empty selection after a filled one: the controls have earlier values to keep, which a
    // popover that never had an idea space could not show.
    inspect({});
    for (QWidget* control : std::initializer_list<QWidget*>{
             popover->fillStyleSegments(), popover->backgroundColor(), popover->pageBreakColor(),
             popover->backgroundImage(), popover->collectionPopUp(), popover->opacitySlider(),
             popover->gridStyleDotsButton(), popover->gridMajorSizeField(), popover->showHorizontalGridCheckbox()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(popover->pageBreakColor()->color(), QColor(Qt::red));
    // Code can still fill a disabled control, so the handler is run with a picture and no
    // selection. The idea space inspected before must not receive it.
    popover->backgroundImage()->setImage(pictureOfSize(300, 300));
    popover->takeImageFrom(popover->backgroundImage());
    EXPECT_TRUE(drawing->backgroundImage().isNull());
}

TEST_F(IdeaSpaceBackgroundPopoverTest, TheFoldersAreTheBuiltInOnesThenTheCustomOneAndTheChoice)
{
    // Two plain folders, one with a leading dot and one picture outside any folder; the first two
    // alone should become entries. The files are written before inspect(), so that its refresh
    // meets the finished tree.
    ASSERT_TRUE(writePicture(builtInFolders() + QStringLiteral("/Paper/Lined.png"), 32, 32));
    ASSERT_TRUE(writePicture(builtInFolders() + QStringLiteral("/Patterns/Checks.png"), 32, 32));
    ASSERT_TRUE(writePicture(builtInFolders() + QStringLiteral("/.Drafts/Old.png"), 32, 32));
    ASSERT_TRUE(writePicture(builtInFolders() + QStringLiteral("/Loose.png"), 32, 32));
    // Without a remembered custom folder the pop-up has no entry for one, which makes four in all:
    // two folders, a separator and "Choose Custom Folder...".
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QLatin1String(inspector::kCustomFolderPathDefault));
    inspect({makeIdeaSpace()});

    QStringList titles = popUpTitles(popover->collectionPopUp());
    ASSERT_EQ(titles.size(), 4) << titles.join(u'|').toStdString();
    // Compared as a set, so the order of the built-in folders is left open. The count of one
    // listed picture below holds either way, since each of the two folders has exactly one.
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.begin() + 2), (QSet<QString>{"Paper", "Patterns"}))
        << "top-level folders, none with a leading dot";
    EXPECT_EQ(titles.mid(2), (QStringList{"-", "Choose Custom Folder..."}));
    EXPECT_EQ(popover->collectionPopUp()->currentIndex(), 0);
    EXPECT_EQ(popover->ideaSpaceBackgroundImageDataItems().size(), 1u) << "the first folder is listed";
}

TEST_F(IdeaSpaceBackgroundPopoverTest, AFolderListsItsOwnPicturesWithoutDecodingAny)
{
    const QString custom = folder.filePath(QStringLiteral("Mine"));
    // Of these five files two should be listed. The others each stand for one reason to leave a
    // file out: it lies in a subfolder, it is hidden, or it is no picture by its suffix.
    ASSERT_TRUE(writePicture(custom + QStringLiteral("/Large.png"), 600, 400));
    ASSERT_TRUE(writePicture(custom + QStringLiteral("/Tile.png"), 16, 16));
    ASSERT_TRUE(writePicture(custom + QStringLiteral("/Inner/Deeper.png"), 32, 32));
    ASSERT_TRUE(writePicture(custom + QStringLiteral("/.Hidden.png"), 32, 32));
    QFile notes(custom + QStringLiteral("/Notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    inspect({makeIdeaSpace()});
    chooseCustomFolder(custom);

    EXPECT_EQ(listedFileNames(), (QStringList{"Large.png", "Tile.png"}));
    for (const auto& item : popover->ideaSpaceBackgroundImageDataItems())
        EXPECT_TRUE(item->thumbnailImage().isNull() && item->image().isNull()) << "nothing decoded by listing";

    // Shown, each gets its thumbnail; the small one tiled over its item.
    QWidget* page = popover->mainTabView()->widget(1);
    // Thumbnails come with the items shown, so the page with the collection must be the current
    // tab and the view must really be on screen with room for its items.
    popover->mainTabView()->setCurrentWidget(page);
    popover->view()->resize(420, 620);
    popover->view()->show();
    // Lets the event loop run so that layout and painting take place; without it the items and
    // their thumbnails checked below might not be there yet.
    QTest::qWait(20);
    QApplication::processEvents();
    controls::CollectionView* collection = popover->backgroundImageCollectionView();
    for (std::size_t index = 0; index < popover->ideaSpaceBackgroundImageDataItems().size(); ++index) {
        const auto& item = popover->ideaSpaceBackgroundImageDataItems()[index];
        const QString name = QFileInfo(item->fileURL().toLocalFile()).fileName();
        ASSERT_FALSE(item->thumbnailImage().isNull()) << name.toStdString();
        controls::CollectionViewItemBase* shown = collection->itemAtIndexPath({0, int(index)});
        ASSERT_TRUE(shown && shown->imageView());
        EXPECT_EQ(shown->toolTip(), QFileInfo(name).completeBaseName());
        const QImage thumbnail = shown->imageView()->image();
        // The 16 × 16 picture is repeated until it fills its item, so its thumbnail is as large as
        // the item's frame. The 600 × 400 one is scaled to a width of 512, and 400 × 512 / 600 =
        // 341.3 gives the height of 341.
        if (name == QLatin1String("Tile.png"))
            EXPECT_EQ(thumbnail.size(), collection->frameForItemAtIndexPath({0, int(index)}).size()) << "tiled";
        else
            EXPECT_EQ(thumbnail.size(), QSize(512, 341)) << "fitted to 512 × 512";
    }
    popover->view()->hide();
}

TEST_F(IdeaSpaceBackgroundPopoverTest, APickSetsThePictureAndAnUnreadableFileDoesNothing)
{
    const QString custom = folder.filePath(QStringLiteral("Picks"));
    ASSERT_TRUE(writePicture(custom + QStringLiteral("/Photo.png"), 640, 480));
    // Has a picture's suffix but no picture in it. As listing decodes nothing, it appears in the
    // folder like any other, and the failure can first show when it is picked.
    QFile broken(custom + QStringLiteral("/Broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture in here");
    broken.close();
    const auto drawing = makeIdeaSpace();
    quietly(drawing, [&] { drawing->setBackgroundImageTechnique(1); });
    inspect({drawing});
    chooseCustomFolder(custom);
    ASSERT_EQ(listedFileNames(), (QStringList{"Broken.png", "Photo.png"}));

    // Taken after the folder was chosen, as the indexes looked up below hold for this listing and
    // not for the one before it.
    const auto& items = popover->ideaSpaceBackgroundImageDataItems();
    const auto indexOf = [&](const char* name) {
        for (std::size_t index = 0; index < items.size(); ++index)
            if (items[index]->fileURL().fileName() == QLatin1String(name))
                return int(index);
        return -1;
    };
    popover->collectionViewDidSelectItemsAtIndexPaths(popover->backgroundImageCollectionView(),
                                                      {{0, indexOf("Broken.png")}});
    EXPECT_TRUE(drawing->backgroundImage().isNull());
    // A failed pick must not leave an empty step in the undo menu either. The quiet preparation
    // left none, so nothing at all may be there.
    EXPECT_FALSE(drawing->undoManager()->canUndo());

    const int photo = indexOf("Photo.png");
    popover->collectionViewDidSelectItemsAtIndexPaths(popover->backgroundImageCollectionView(), {{0, photo}});
    EXPECT_EQ(drawing->backgroundImage().size(), QSize(640, 480));
    // 640 × 480 is above 256 on both sides, so the prepared technique stays, as it does for a
    // picture dropped in by hand.
    EXPECT_EQ(drawing->backgroundImageTechnique(), 1);
    // The pick has decoded the full picture, which listing had not, and the item holds on to it.
    EXPECT_FALSE(items[std::size_t(photo)]->image().isNull()) << "kept for the next pick";
    EXPECT_EQ(drawing->undoManager()->undoActionName(), QStringLiteral("Set BackgroundModule Image"));
}

TEST_F(IdeaSpaceBackgroundPopoverTest, ACustomFolderChosenTwiceLeavesOneItemAndCancelGoesBack)
{
    ASSERT_TRUE(writePicture(builtInFolders() + QStringLiteral("/Paper/Lined.png"), 32, 32));
    const QString first = folder.filePath(QStringLiteral("First"));
    const QString second = folder.filePath(QStringLiteral("Second"));
    ASSERT_TRUE(writePicture(first + QStringLiteral("/A.png"), 20, 20));
    ASSERT_TRUE(writePicture(second + QStringLiteral("/B.png"), 20, 20));
    ASSERT_TRUE(writePicture(second + QStringLiteral("/C.png"), 20, 20));
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QLatin1String(inspector::kCustomFolderPathDefault));
    inspect({makeIdeaSpace()});

    // The first choice is remembered as the custom folder; the second has to replace its entry,
    // not add another. That leaves Paper at 0, the separator at 1, the custom folder at 2 and the
    // chooser at 3.
    chooseCustomFolder(first);
    chooseCustomFolder(second);
    QComboBox* popUp = popover->collectionPopUp();
    const QStringList titles = popUpTitles(popUp);
    EXPECT_EQ(titles, (QStringList{"Paper", "-", "Custom Folder: Second", "Choose Custom Folder..."}));
    EXPECT_EQ(popUp->currentIndex(), 2);
    EXPECT_EQ(listedFileNames(), (QStringList{"B.png", "C.png"}));
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey(QLatin1String(inspector::kCustomFolderPathDefault)),
              second);
    ASSERT_FALSE(AlertResponder::shared().panels().isEmpty());
    // The last panel is the one of the second choice. When it opened, the first folder was still
    // the remembered one, so it starts there and not in the folder it then returned.
    EXPECT_EQ(AlertResponder::shared().panels().last().request.directoryURL, QUrl::fromLocalFile(first))
        << "the panel starts in the custom folder";

    // Cancel lists the folder listed before again.
    popUp->setCurrentIndex(0);
    popover->takeCollectionFrom(popUp);
    chooseCustomFolder(std::nullopt);
    EXPECT_EQ(popUp->currentIndex(), 0);
    EXPECT_EQ(listedFileNames(), (QStringList{"Lined.png"}));
    // Cancel leaves the entries alone: the custom folder chosen earlier is still offered, though
    // it is not the one listed.
    EXPECT_EQ(popUpTitles(popUp), titles);
}

} // namespace
