/*
 * Checks the colour side of the mind map popover, from pure colour arithmetic up to its menus,
 * dialogs and file drops. The palette and swatch strip tests call static functions and need no
 * window. The others use a fixture that keeps swatches in a temporary folder, opens the popover on
 * a chosen selection, connects it to that store and finds its controls by object name. A test then
 * acts through a click, a menu item or a drop, and reads the outcome from the map, the undo name,
 * the swatch store or the recorded alerts. Alerts are answered from a queue, so an answer has to
 * be queued before the action that raises the alert.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureMindmapPopoverController.h"

#include "hvcore/ColorConversions.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "support/AlertResponder.h"
#include "support/DesktopAddressRecorder.h"
#include "support/KeptDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/swatches/TXColorSwatchManager.h"

#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo::journeys {

namespace {

using inspector::FigureMindmapPopoverController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;

using Map = std::shared_ptr<TXCollectionFigure>;

const QString kPaletteSite = QStringLiteral("Color Palette Site URL");
const QString kThemeSite = QStringLiteral("Color Theme Site URL");

double hueOf(const QColor& color)
{
    double hue = -1;
    hvcore::getOKLCHLightnessChromaHueDegreesAlpha(color, nullptr, nullptr, &hue, nullptr);
    return hue;
}

// The difference of two angles, the short way round.
double angleBetween(double a, double b)
{
    // Hues that meet across zero count as close: for 359.9 and 0.1 the plain difference is 359.8,
    // and the smaller of 359.8 and 0.2 is 0.2. Without this, an expected hue of 0 would fail
    // whenever the measured one came out just below 360.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// hues needs eight entries, because the test reads indices 0 to 7 without checking the size.
struct PaletteCase {
    double baseHue;
    std::vector<double> hues;
};

class PaletteHues : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteHues, StepFortyFiveDegreesFromTheBaseKeepingLightnessChromaAndAlpha)
{
    const PaletteCase& c = GetParam();
    // Low chroma, so that every hue of the palette lies inside sRGB.
    const QColor base = hvcore::colorWithOKLCHLightnessChromaHueDegreesAlpha(0.7, 0.05, c.baseHue, 0.5);
    // The reference values are read back from the finished colour, not taken from the numbers it
    // was made with, so any rounding done in building the base is not counted against the palette.
    double lightness = 0, chroma = 0, alpha = 0;
    hvcore::getOKLCHLightnessChromaHueDegreesAlpha(base, &lightness, &chroma, nullptr, &alpha);
    const auto palette = FigureMindmapPopoverController::paletteColorsForBaseColor(base);
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->size(), 8);
    // Colour 0 is the base itself and each further one adds 45 degrees, wrapped at 360. From 350,
    // colour 1 is 395 - 360 = 35 and colour 7 is 350 + 315 - 360 = 305.
    for (int index = 0; index < 8; ++index) {
        double l = 0, ch = 0, h = 0, a = 0;
        ASSERT_TRUE(hvcore::getOKLCHLightnessChromaHueDegreesAlpha(palette->at(index), &l, &ch, &h, &a));
        EXPECT_LT(angleBetween(h, c.hues[index]), 0.5) << "colour " << index << " hue " << h;
        EXPECT_NEAR(l, lightness, 1e-3);
        EXPECT_NEAR(ch, chroma, 1e-3);
        EXPECT_NEAR(a, alpha, 1e-3);
    }
}

// The three bases differ in where they wrap: 350 wraps at its first step, 10 never does since it
// ends at 325, and 180 lands exactly on 360 at its fifth colour, which must count as 0.
INSTANTIATE_TEST_SUITE_P(Bases, PaletteHues,
                         ::testing::Values(PaletteCase{350, {350, 35, 80, 125, 170, 215, 260, 305}},
                                           PaletteCase{10, {10, 55, 100, 145, 190, 235, 280, 325}},
                                           PaletteCase{180, {180, 225, 270, 315, 0, 45, 90, 135}}));

TEST(PaletteColors, NoColourAndTheClearColourGiveNoPalette)
{
    // An invalid colour and a fully transparent one give an empty result. Qt's transparent has the
    // same red, green and blue as black, so the opaque black below shows that it is the missing
    // alpha that counts, and that a grey without a hue of its own still gets a palette.
    EXPECT_FALSE(FigureMindmapPopoverController::paletteColorsForBaseColor(QColor()));
    EXPECT_FALSE(FigureMindmapPopoverController::paletteColorsForBaseColor(QColor(Qt::transparent)));
    EXPECT_TRUE(FigureMindmapPopoverController::paletteColorsForBaseColor(QColor(Qt::black)));
}

struct StripCase {
    QList<QColor> colors;
};

class SwatchStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(SwatchStrip, ShowsFiveFramedCellsWhiteBeyondTheColours)
{
    const QList<QColor>& colors = GetParam().colors;
    const QImage image = FigureMindmapPopoverController::imageForColors(colors);
    // Each of the five cells takes 13 columns, 12 for the framed cell and one for the gap, so the
    // width is 5 * 13 = 65 and the cells start at 0, 13, 26, 39 and 52.
    ASSERT_EQ(image.size(), QSize(65, 12));
    for (int cell = 0; cell < 5; ++cell) {
        const int left = cell * 13;
        // Cells without a colour are white. A sixth colour has no cell and is left out, which the
        // last set of values covers.
        const QColor expected = cell < colors.size() ? colors.at(cell) : QColor(Qt::white);
        // The point six in and six down lies inside the frame. The frame itself is probed at
        // column 0, at row 0 and at row 11, the last row. rgb() leaves alpha out, which is why the
        // gaps are checked by alpha separately.
        EXPECT_EQ(image.pixelColor(left + 6, 6).rgb(), expected.rgb()) << "cell " << cell;
        EXPECT_EQ(image.pixelColor(left, 6).rgb(), QColor(Qt::gray).rgb()) << "left frame of " << cell;
        EXPECT_EQ(image.pixelColor(left + 11, 0).rgb(), QColor(Qt::gray).rgb()) << "top frame of " << cell;
        EXPECT_EQ(image.pixelColor(left + 6, 11).rgb(), QColor(Qt::gray).rgb()) << "bottom frame of " << cell;
    }
    // The gaps between cells stay empty.
    for (int gap = 0; gap < 4; ++gap)
        EXPECT_EQ(image.pixelColor(gap * 13 + 12, 6).alpha(), 0) << "gap " << gap;
}

INSTANTIATE_TEST_SUITE_P(Colours, SwatchStrip,
                         ::testing::Values(StripCase{{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}},
                                           StripCase{{}},
                                           StripCase{{QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue),
                                                      QColor(Qt::yellow), QColor(Qt::cyan), QColor(Qt::magenta)}}));

// Holds the swatch store, its folder and the popover for the tests below. The tests that take
// parameters derive from it too, so a change to its SetUp or TearDown reaches them all.
class FigureMindmapPopoverColorsTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        CollectionPopoverFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The guard over the two site keys is built before they are removed. The tests thus start
        // with no site set, whatever the machine has stored.
        keptSites = std::make_unique<KeptDefaults>(QStringList{kPaletteSite, kThemeSite});
        defaults().removeObjectForKey(kPaletteSite);
        defaults().removeObjectForKey(kThemeSite);
        QDir().mkpath(path("bundled"));
        QDir().mkpath(path("personal"));
        // The first folder is the bundled one, the second the personal one. Swatches saved through
        // the manager below go to the personal folder.
        repositories = std::make_unique<tavlocore::TXRepositoryManager>(path("bundled"), path("personal"));
        swatches = std::make_unique<tavlocore::TXColorSwatchManager>(*repositories);
        // The responder is one shared object. It is reset here and in TearDown so that neither
        // queued answers nor recorded alerts pass from one test to the next.
        test::AlertResponder::shared().reset();
    }

    void TearDown() override
    {
        // The controller may outlive the test's manager.
        if (popover)
            popover->setColorSwatchManager(nullptr, nullptr);
        // Clearing the QPointer only forgets the controller and does not delete it, which is why
        // its manager had to be taken away first.
        popover.clear();
        test::AlertResponder::shared().reset();
        CollectionPopoverFixture::TearDown();
        keptSites.reset();
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString file = path(name);
        QFile out(file);
        // A function that returns a value cannot use the ASSERT macros, so a failure to open is
        // recorded and the function goes on.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // The file is closed when out goes out of scope, so the bytes are on disk before the
        // caller uses the path.
        return file;
    }
    QString goodSwatchFile(const QString& name) const
    {
        // Three colour lines, each ended by a carriage return. The broken file below has the same
        // extension, so it is turned down for its contents and not for its name.
        return writeFile(name + QStringLiteral(".tavloColorSwatch"), "#ff0000\r#00ff00\r#0000ff\r");
    }
    QString badSwatchFile(const QString& name) const
    {
        return writeFile(name + QStringLiteral(".tavloColorSwatch"), "not a colour\r");
    }

    // The selection inspected and the Mind Map popover open on it, its
    // swatches from the test's folder.
    FigureMindmapPopoverController* popoverFor(const TXFigureList& selection)
    {
        // Remembered so that reinspect() can show the same selection again.
        shown = selection;
        inspect(selection);
        settle();
        popover = openPopover<FigureMindmapPopoverController>(mindmapModule());
        // The store is connected after the popover has opened, and it is from this point that the
        // menus list the test's swatches. When the popover did not open, null is returned, and
        // callers check it before they go on.
        if (popover)
            popover->setColorSwatchManager(swatches.get(), repositories.get());
        return popover;
    }

    void reinspect()
    {
        // Inspecting the same selection again makes the controls read the map anew, which a test
        // needs before it looks at a check box after an edit.
        inspect(shown);
        settle();
    }

    template <class Control>
    Control* control(const char* name) const
    {
        // Gives null when no child has that name or when the child is of another type, so asking
        // for QWidget finds a control whatever its type.
        return popover ? popover->view()->findChild<Control*>(QLatin1String(name)) : nullptr;
    }
    QMenu* swatchesMenu() const
    {
        // This menu belongs to the button and is reached through it. The action menu below is
        // looked up by its own name and needs an open popover.
        QToolButton* popUp = control<QToolButton>("colorSwatchesPopUp");
        return popUp ? popUp->menu() : nullptr;
    }
    QMenu* actionMenu() const { return popover->view()->findChild<QMenu*>(QStringLiteral("colorSwatchesActionMenu")); }

    platform::MenuItem* actionItem(const char* action) const
    {
        // Items are found by target and action name, so a changed title does not break the lookup.
        return platform::itemWithTargetAndAction(actionMenu(), popover, QLatin1String(action));
    }
    // Enabled as the menu shows it.
    bool validated(platform::MenuItem* item) const
    {
        // The enabled state is current only after the menu has been updated. The item's parent has
        // to be its menu for this to work. Updating also refills submenus that are built at
        // validation, which the removal test relies on.
        platform::updateMenu(qobject_cast<QMenu*>(item->parent()));
        return item->isEnabled();
    }

    static QList<platform::MenuItem*> swatchItemsOf(const QMenu* menu)
    {
        QList<platform::MenuItem*> items;
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            // Picks swatch entries by their action, which leaves out the title row and other
            // items. Submenus are not entered; a caller that wants their entries passes the
            // submenu itself.
            if (item && item->action() == QLatin1String("takeColorSwatchFrom:"))
                items.append(item);
        }
        return items;
    }

    // A drop of the files on the popover's view, as the desktop delivers it.
    bool drop(const QStringList& files)
    {
        // The data lives on the stack. That works because sendEvent delivers both events before it
        // returns.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        QWidget* target = popover->view();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // As on a desktop, the drop is sent only if the view accepted the drag. The function can
        // therefore return false in two ways: the drag was refused and nothing was read, or the
        // drop was taken and then not accepted.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        settle();
        return dropped.isAccepted();
    }

    QStringList alertTitles() const
    {
        // Titles come in the order the alerts were shown, so comparing the list checks number,
        // kind and order at once.
        QStringList titles;
        for (const auto& asked : test::AlertResponder::shared().alerts())
            titles.append(asked.request.messageText);
        return titles;
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Members are destroyed in reverse order. The swatch manager is built on the repositories, so
    // it is declared after them and goes first; the folder they use is declared first and removed
    // last.
    QTemporaryDir folder;
    std::unique_ptr<KeptDefaults> keptSites;
    std::unique_ptr<tavlocore::TXRepositoryManager> repositories;
    std::unique_ptr<tavlocore::TXColorSwatchManager> swatches;
    // A QPointer turns null by itself if the controller is deleted, so TearDown can test it at any
    // time.
    QPointer<FigureMindmapPopoverController> popover;
    TXFigureList shown;
};

TEST_F(FigureMindmapPopoverColorsTest, TheColorsPageHoldsItsControlsLaidOutWithoutOverlap)
{
    Map map = addMindmap(2);
    ASSERT_TRUE(popoverFor({map}));
    const char* names[] = {"copyFigureColorsToChildrenButton", "childrenInheritColorsCheckbox",
                           "inheritColorsFromParentCheckbox", "colorSwatchesPopUp", "colorSwatchesActionButton",
                           "paletteColorWell", "paletteClearButton", "paletteSaveButton"};
    for (const char* name : names)
        EXPECT_TRUE(control<QWidget>(name)) << name;
    QWidget* page = popover->view()->findChild<QWidget*>(QStringLiteral("colorsPage"));
    ASSERT_TRUE(page);
    // The page gets its preferred size and its layout is run at once, so the frames below are
    // final and do not wait for an event.
    page->resize(page->sizeHint().expandedTo(page->minimumSizeHint()));
    page->layout()->activate();
    QList<QRect> frames;
    for (const char* name : names) {
        QWidget* widget = control<QWidget>(name);
        // Each frame is mapped to the page, since a control may sit in a nested container with
        // coordinates of its own.
        const QRect frame(widget->mapTo(page, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(page->rect().contains(frame)) << name << " lies inside the page";
        // Each control is compared with those before it, so every pair is checked once: 28
        // comparisons for the eight names.
        for (const QRect& other : frames)
            EXPECT_FALSE(frame.intersects(other)) << name << " overlaps another control";
        frames.append(frame);
    }
    QMenu* menu = swatchesMenu();
    ASSERT_TRUE(menu);
    auto* title = qobject_cast<platform::MenuItem*>(menu->actions().value(0));
    ASSERT_TRUE(title);
    // The first row is a heading with the tag -1, and the closed button shows the same text.
    EXPECT_EQ(title->tag(), -1);
    EXPECT_EQ(title->title(), QStringLiteral("Choose a color palette..."));
    EXPECT_EQ(control<QToolButton>("colorSwatchesPopUp")->text(), QStringLiteral("Choose a color palette..."));
    // The action menu offers no item for creating a swatch from siblings.
    EXPECT_FALSE(actionItem("createColorSwatchFromSiblings:"));
}

// After the selection code come the expected states of the copy button, the two inheritance boxes,
// and the swatch pop-up together with its action button.
struct EnabledCase {
    const char* name;
    // 0: the map alone; 1: the root alone; 2: a top-level item with a child;
    // 3: a top-level item without; 4: two items; 5: an empty map alone;
    // 6: an empty map's root.
    int selection;
    bool copyColors;
    bool childrenInherit;
    bool inheritFromParent;
    bool swatches;
};

class ColorControlsEnabled : public FigureMindmapPopoverColorsTest,
                             public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(ColorControlsEnabled, FollowTheSelection)
{
    const EnabledCase& c = GetParam();
    // Codes 5 and 6 use a map without items; the others get two top-level items.
    Map map = addMindmap(c.selection >= 5 ? 0 : 2);
    TXFigureList selection;
    if (c.selection != 5 && c.selection != 6 && c.selection != 0) {
        const TXFigureList top = map->childrenOfFigure(map->rootFigure());
        // For codes 1 to 4 the first item gets a child and the second does not, so codes 2 and 3
        // differ only in whether there is a child to copy colours to.
        addItem(*map, QStringLiteral("Child"), top.at(0));
        switch (c.selection) {
        case 1: selection = {map->rootFigure()}; break;
        case 2: selection = {top.at(0)}; break;
        case 3: selection = {top.at(1)}; break;
        // Code 4 takes both items. One of them has a child, and that is enough to enable copying.
        default: selection = {top.at(0), top.at(1)}; break;
        }
    } else if (c.selection == 6) {
        selection = {map->rootFigure()};
    } else {
        selection = {map};
    }
    ASSERT_TRUE(popoverFor(selection));
    EXPECT_EQ(control<QPushButton>("copyFigureColorsToChildrenButton")->isEnabled(), c.copyColors);
    EXPECT_EQ(control<QCheckBox>("childrenInheritColorsCheckbox")->isEnabled(), c.childrenInherit);
    EXPECT_EQ(control<QCheckBox>("inheritColorsFromParentCheckbox")->isEnabled(), c.inheritFromParent);
    EXPECT_EQ(control<QToolButton>("colorSwatchesPopUp")->isEnabled(), c.swatches);
    EXPECT_EQ(control<QPushButton>("colorSwatchesActionButton")->isEnabled(), c.swatches);
}

// The swatch controls need a single starting point with something to colour: they are off for two
// items and for a map without items. The map selected as a whole is not an item, so the item
// controls are off for it. The root has no parent to inherit from, and copying stays off for it
// although it has children.
INSTANTIATE_TEST_SUITE_P(Selections, ColorControlsEnabled,
                         ::testing::Values(EnabledCase{"MapAlone", 0, false, false, false, true},
                                           EnabledCase{"RootAlone", 1, false, true, false, true},
                                           EnabledCase{"ItemWithChild", 2, true, true, true, true},
                                           EnabledCase{"ItemWithoutChild", 3, false, true, true, true},
                                           EnabledCase{"TwoItems", 4, true, true, true, false},
                                           EnabledCase{"EmptyMapAlone", 5, false, false, false, false},
                                           EnabledCase{"EmptyMapsRoot", 6, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureMindmapPopoverColorsTest, InheritanceCheckBoxesShowAndSetTheItemsFlags)
{
    Map map = addMindmap(2);
    const TXFigureList top = map->childrenOfFigure(map->rootFigure());
    // Only the first item gets the flag, so the two selected items disagree and the box has a
    // mixed state to show.
    quietly([&] { map->setFigureInheritsColorsFromParent(top.at(0), true); });
    ASSERT_TRUE(popoverFor({top.at(0), top.at(1)}));
    auto* inherits = control<QCheckBox>("inheritColorsFromParentCheckbox");
    // Mixed shows off.
    EXPECT_EQ(inherits->checkState(), Qt::Unchecked);
    // The box showed off, so the click turns the flag on for both items; the one that already had
    // it keeps it.
    QTest::mouseClick(inherits, Qt::LeftButton);
    EXPECT_TRUE(map->figureInheritsColorsFromParent(top.at(0)));
    EXPECT_TRUE(map->figureInheritsColorsFromParent(top.at(1)));
    EXPECT_EQ(undoName(), QStringLiteral("Inherit Colors from Parent"));
    // The controls are made to read the map again, so the tick below comes from the stored flags
    // and not from the click.
    reinspect();
    EXPECT_EQ(inherits->checkState(), Qt::Checked);

    auto* children = control<QCheckBox>("childrenInheritColorsCheckbox");
    QTest::mouseClick(children, Qt::LeftButton);
    // Neither item has children at this point. The flag is kept on the item itself, so it can be
    // set before there is a child to follow it.
    EXPECT_TRUE(map->childrenOfFigureInheritParentColors(top.at(0)));
    EXPECT_TRUE(map->childrenOfFigureInheritParentColors(top.at(1)));
    EXPECT_EQ(undoName(), QStringLiteral("Children Inherit Colors"));
}

TEST_F(FigureMindmapPopoverColorsTest, CopyColorsGivesTheItemsColoursToItsChildren)
{
    Map map = addMindmap(1);
    const auto item = map->childrenOfFigure(map->rootFigure()).at(0);
    const auto child = addItem(*map, QStringLiteral("Child"), item);
    // The item's colour is set after the child was added, so the child can hold it below only
    // through the copy.
    quietly([&] { item->setFillColor(QColor(10, 120, 200)); });
    ASSERT_TRUE(popoverFor({item}));
    QTest::mouseClick(control<QPushButton>("copyFigureColorsToChildrenButton"), Qt::LeftButton);
    EXPECT_EQ(child->fillColor().rgb(), QColor(10, 120, 200).rgb());
    EXPECT_EQ(undoName(), QStringLiteral("Copy Colors"));
}

// Each case pairs a selection with the level of the map that should take the colours.
struct SpreadCase {
    const char* name;
    // 0: the map alone; 1: a child of the first main branch alone;
    // 2: that child and a second map.
    int selection;
    // Whether the main branches (else the child's siblings) take the colours.
    bool mainBranches;
};

class SwatchSpreading : public FigureMindmapPopoverColorsTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(SwatchSpreading, SpreadsTheSwatchFromTheTarget)
{
    const SpreadCase& c = GetParam();
    Map map = addMindmap(3);
    const TXFigureList top = map->childrenOfFigure(map->rootFigure());
    const auto deep = addItem(*map, QStringLiteral("Deep"), top.at(0));
    const auto deepSibling = addItem(*map, QStringLiteral("Deep 2"), top.at(0));
    // The second map is in the view in every case but selected only in the last, so it is the
    // selection, not the presence of another map, that changes the outcome.
    Map other = addMindmap(1, QRectF(500, 300, 200, 160));
    const QList<QColor> colors = {QColor(200, 0, 0), QColor(0, 150, 0)};
    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Two"), colors));
    // The same deep item is used twice. Alone, it leads to the main branches; together with a
    // second map, it leads to its own level, which is itself and its sibling.
    TXFigureList selection = c.selection == 0 ? TXFigureList{map}
        : c.selection == 1                    ? TXFigureList{deep}
                                              : TXFigureList{deep, other};
    ASSERT_TRUE(popoverFor(selection));
    const QList<platform::MenuItem*> items = swatchItemsOf(swatchesMenu());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front()->title(), QStringLiteral("Two"));
    EXPECT_TRUE(validated(items.front()));
    items.front()->trigger();
    const TXFigureList level = c.mainBranches ? top : TXFigureList{deep, deepSibling};
    // Colours are used in turn when there are fewer of them than items. With two colours and three
    // main branches, the branches take red, green and red again, because 2 % 2 = 0.
    for (std::size_t index = 0; index < level.size(); ++index)
        EXPECT_EQ(level[index]->fillColor().rgb(), colors.at(qsizetype(index % 2)).rgb()) << index;
    // An item from the level that was not meant is checked as well, so colouring the whole map
    // would fail.
    const auto untouched = c.mainBranches ? deep : top.at(0);
    EXPECT_NE(untouched->fillColor().rgb(), colors.at(0).rgb());
    EXPECT_EQ(undoName(), QStringLiteral("Spread Colors"));
}

INSTANTIATE_TEST_SUITE_P(Targets, SwatchSpreading,
                         ::testing::Values(SpreadCase{"MapAloneColoursMainBranches", 0, true},
                                           SpreadCase{"DeepItemOfOneMapColoursMainBranches", 1, true},
                                           SpreadCase{"ItemWithSecondMapColoursItsLevel", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureMindmapPopoverColorsTest, SeveralItemsHaveNoTargetAndSpreadNothing)
{
    Map map = addMindmap(2);
    const TXFigureList top = map->childrenOfFigure(map->rootFigure());
    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Red"), {QColor(200, 0, 0)}));
    ASSERT_TRUE(popoverFor(top));
    EXPECT_FALSE(popover->targetFigureForColorSpreading());
    // The undo name is taken after the popover has opened. If it is the same afterwards, the
    // trigger added no step under another name, and the colour check shows that the item was left
    // alone.
    const QString before = undoName();
    swatchItemsOf(swatchesMenu()).front()->trigger();
    EXPECT_NE(top.at(0)->fillColor().rgb(), QColor(200, 0, 0).rgb());
    EXPECT_EQ(undoName(), before);
}

TEST_F(FigureMindmapPopoverColorsTest, SwatchesOfTwoRepositoriesGoIntoSubmenus)
{
    Map map = addMindmap(2);
    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Mine"), {QColor(Qt::red)}));
    ASSERT_TRUE(popoverFor({map}));
    EXPECT_EQ(swatchItemsOf(swatchesMenu()).size(), 1) << "one repository: listed directly";

    // The bundled folder's swatches, written as that folder's own.
    const tavlocore::TXRepositoryManager bundledAsPersonal(path("elsewhere"), path("bundled"));
    // The second manager has the first one's bundled folder in the place of its personal folder.
    // Saving through it writes a file there, which the first manager's own saving would not do.
    tavlocore::TXColorSwatchManager bundled(bundledAsPersonal);
    ASSERT_TRUE(bundled.saveColorSwatchWithNameColors(QStringLiteral("Shipped"), {QColor(Qt::blue)}));
    // The file was written behind this manager's back, so it has to reload before the menu is
    // filled again.
    swatches->reload();
    popover->fillColorSwatches();
    QMenu* menu = swatchesMenu();
    EXPECT_TRUE(swatchItemsOf(menu).isEmpty());
    QStringList titles;
    QStringList inside;
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        // Headings and plain entries have no submenu and are passed over. The titles and contents
        // collected here also fix the order, with the bundled repository before the personal one.
        if (!item || !item->submenu())
            continue;
        titles.append(item->title());
        for (platform::MenuItem* swatch : swatchItemsOf(item->submenu()))
            inside.append(swatch->title());
    }
    EXPECT_EQ(titles, QStringList({repositories->titleForRepository(path("bundled")),
                                   repositories->titleForRepository(path("personal"))}));
    EXPECT_EQ(inside, QStringList({QStringLiteral("Shipped"), QStringLiteral("Mine")}));
}

TEST_F(FigureMindmapPopoverColorsTest, PaletteWellEnablesSavingAndSpreadsItsPalette)
{
    Map map = addMindmap(3);
    const TXFigureList top = map->childrenOfFigure(map->rootFigure());
    ASSERT_TRUE(popoverFor({map}));
    auto* well = control<controls::HVColorWell>("paletteColorWell");
    auto* save = control<QPushButton>("paletteSaveButton");
    EXPECT_TRUE(hvcore::isClearColor(well->color()));
    EXPECT_FALSE(save->isEnabled());

    const QColor base = hvcore::colorWithOKLCHLightnessChromaHueDegreesAlpha(0.7, 0.05, 350, 1);
    // Setting the colour is followed by sending the well's action by hand, as if the user had
    // picked it. The action both enables saving and spreads the palette.
    well->setColor(base);
    platform::sendAction(QStringLiteral("takePaletteColorFrom:"), popover, well);
    EXPECT_TRUE(save->isEnabled());
    const auto palette = FigureMindmapPopoverController::paletteColorsForBaseColor(base);
    ASSERT_TRUE(palette);
    // The palette has eight colours and the map three branches, so the first three are used, with
    // hues of 350, 35 and 80.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(top.at(index)->fillColor().rgb(), palette->at(index).rgb()) << index;
    EXPECT_EQ(undoName(), QStringLiteral("Spread Colors"));

    QTest::mouseClick(control<QPushButton>("paletteClearButton"), Qt::LeftButton);
    EXPECT_TRUE(hvcore::isClearColor(well->color()));
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(FigureMindmapPopoverColorsTest, SavingAPaletteNamedOnlyBySpacesStoresItAsUntitled)
{
    Map map = addMindmap(2);
    ASSERT_TRUE(popoverFor({map}));
    auto* well = control<controls::HVColorWell>("paletteColorWell");
    well->setColor(QColor(30, 90, 160));
    // Updates the Save button without the well's action, so the test can save a palette without
    // first spreading it over the map.
    popover->updatePaletteSaveButtonState();
    // The answer includes a step that runs on the alert's extra view, here the name field, before
    // the alert returns. An ASSERT in it leaves only the lambda, not the test.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        auto* field = qobject_cast<QLineEdit*>(accessory);
                                                        ASSERT_TRUE(field);
                                                        EXPECT_EQ(field->size(), QSize(200, 24));
                                                        field->setText(QStringLiteral("  \n "));
                                                    });
    QTest::mouseClick(control<QPushButton>("paletteSaveButton"), Qt::LeftButton);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const auto& request = test::AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(request.messageText, QStringLiteral("Save Color Palette"));
    EXPECT_EQ(request.buttonTitles(), QStringList({QStringLiteral("Save"), QStringLiteral("Cancel")}));
    const QList<QVariantMap> personal = swatches->personalSwatches();
    ASSERT_EQ(personal.size(), 1);
    // A name of nothing but white space counts as empty and is replaced by "Untitled". All eight
    // palette colours are stored, not just the five that a swatch strip has room for.
    EXPECT_EQ(personal.front().value(tavlocore::kTXColorSwatchNameKey).toString(), QStringLiteral("Untitled"));
    EXPECT_EQ(personal.front().value(tavlocore::kTXColorSwatchColorStringsKey).toStringList().size(), 8);
    const QList<platform::MenuItem*> listed = swatchItemsOf(swatchesMenu());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.front()->title(), QStringLiteral("Untitled"));
}

// Names in good and bad get the swatch extension added; those in other are complete file names.
// accepted is what drop() returns, and imported is how many swatches the store holds afterwards.
struct DropCase {
    const char* name;
    QStringList good;
    QStringList bad;
    QStringList other;
    bool accepted;
    int importErrors;
    bool success;
    int imported;
};

class SwatchDrops : public FigureMindmapPopoverColorsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(SwatchDrops, ImportWhatTheyCanAndNameEachFailureOnce)
{
    const DropCase& c = GetParam();
    Map map = addMindmap(2);
    ASSERT_TRUE(popoverFor({map}));
    QStringList files;
    for (const QString& name : c.good)
        files.append(goodSwatchFile(name));
    for (const QString& name : c.bad)
        files.append(badSwatchFile(name));
    // These files hold a colour line like the good ones, so notes.txt differs from a good file by
    // its extension.
    for (const QString& name : c.other)
        files.append(writeFile(name, "#ff0000\r"));
    // One answer is queued for each alert that should appear: one per failing file, and one more
    // if the import ends with a success message.
    for (int index = 0; index < c.importErrors + (c.success ? 1 : 0); ++index)
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    EXPECT_EQ(drop(files), c.accepted);
    QStringList expected;
    for (int index = 0; index < c.importErrors; ++index)
        expected.append(QStringLiteral("Import Error"));
    if (c.success)
        expected.append(QStringLiteral("Import Successful"));
    EXPECT_EQ(alertTitles(), expected);
    EXPECT_EQ(swatches->personalSwatches().size(), c.imported);
    // Nothing refills the menu here by hand; it has to follow the change in the store.
    EXPECT_EQ(swatchItemsOf(swatchesMenu()).size(), c.imported) << "refilled on the manager's notice";
}

// One file of a wrong type refuses the whole drag, so the good file beside notes.txt is not
// imported either. A broken file of the right type is found out only when read: the others are
// still imported, but the success message is left out. If nothing could be imported, the error is
// shown and the drop itself is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, SwatchDrops,
    ::testing::Values(DropCase{"CapitalExtensionRefused", {}, {}, {"Loud.ASE"}, false, 0, false, 0},
                      DropCase{"WithATextFileRefused", {"One"}, {}, {"notes.txt"}, false, 0, false, 0},
                      DropCase{"OneFailingOfTwo", {"One"}, {"Broken"}, {}, true, 1, false, 1},
                      DropCase{"TwoGood", {"One", "Two"}, {}, {}, true, 0, true, 2},
                      DropCase{"OnlyAFailingOne", {}, {"Broken"}, {}, false, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureMindmapPopoverColorsTest, ImportFromThePanelNamesEachFailure)
{
    Map map = addMindmap(2);
    ASSERT_TRUE(popoverFor({map}));
    platform::MenuItem* import = actionItem("importColorSwatch:");
    ASSERT_TRUE(import);
    EXPECT_EQ(import->title(), QStringLiteral("Import Color Swatch..."));
    EXPECT_TRUE(validated(import));
    // The paths and the answer to the error are both queued first, since the panel and the alert
    // are answered from these queues.
    test::AlertResponder::shared().queueChosenPaths({goodSwatchFile(QStringLiteral("Good")),
                                                     badSwatchFile(QStringLiteral("Broken"))});
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    import->trigger();
    // The panel is a sheet, so its result arrives only when the sheets are finished; settle() then
    // lets what follows run before the counts are read.
    test::AlertResponder::shared().finishSheets();
    settle();
    ASSERT_EQ(test::AlertResponder::shared().panels().size(), 1);
    const platform::PanelRequest& panel = test::AlertResponder::shared().panels().front().request;
    EXPECT_EQ(panel.prompt, QStringLiteral("Import Color Swatch"));
    EXPECT_TRUE(panel.allowsMultipleSelection);
    EXPECT_FALSE(panel.canChooseDirectories);
    EXPECT_EQ(panel.allowedFileTypes, QStringList({QStringLiteral("ase"), QStringLiteral("tavloColorSwatch")}));
    // The good file is imported without a message of its own, and the broken one gives a single
    // error.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText, QStringLiteral("Import Error"));
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.informativeText,
              QStringLiteral("Unable to import color swatch."));
    EXPECT_EQ(swatches->personalSwatches().size(), 1);
    EXPECT_EQ(swatchItemsOf(swatchesMenu()).size(), 1);
}

TEST_F(FigureMindmapPopoverColorsTest, RemovingListsThePersonalSwatchesAndAsksFirst)
{
    Map map = addMindmap(2);
    ASSERT_TRUE(popoverFor({map}));
    platform::MenuItem* remove = actionItem("removeColorSwatch:");
    ASSERT_TRUE(remove);
    ASSERT_TRUE(remove->submenu());
    // validated() also fills the submenu, so its being empty on the next line is the result of an
    // update and not of a menu that was never built.
    EXPECT_FALSE(validated(remove)) << "no personal swatch yet";
    EXPECT_TRUE(remove->submenu()->actions().isEmpty());

    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Sea"), {QColor(Qt::blue)}));
    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Sand"), {QColor(Qt::yellow)}));
    // This call fills the submenu with the two new swatches, so the entries have to be read after
    // it.
    EXPECT_TRUE(validated(remove));
    const QList<QAction*> entries = remove->submenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    auto* sea = qobject_cast<platform::MenuItem*>(entries.at(0));
    ASSERT_TRUE(sea);
    // Sea was saved first and is listed first, although Sand comes before it in the alphabet.
    EXPECT_EQ(sea->title(), QStringLiteral("Sea"));
    EXPECT_EQ(sea->representedObject().toString(), QStringLiteral("Sea"));

    // The first button is Cancel, the reverse of the save dialog, where the first button saves. An
    // answer with the first button therefore keeps the swatch.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    sea->trigger();
    EXPECT_EQ(swatches->personalSwatches().size(), 2) << "Cancel keeps it";
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const auto& request = test::AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(request.messageText, QStringLiteral("Remove Color Swatch"));
    EXPECT_EQ(request.informativeText, QStringLiteral("Are you sure you want to remove the \"Sea\" color swatch? "
                                                      "You cannot undo this operation."));
    EXPECT_EQ(request.buttonTitles(), QStringList({QStringLiteral("Cancel"), QStringLiteral("Remove")}));

    // The same entry is used again, since the cancelled attempt left it in place. The second
    // button is the one that removes.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    sea->trigger();
    const QList<QVariantMap> left = swatches->personalSwatches();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.front().value(tavlocore::kTXColorSwatchNameKey).toString(), QStringLiteral("Sand"));
    // Validation rebuilds the entries, so pointers taken from the submenu earlier, such as sea,
    // are not used after this line.
    EXPECT_TRUE(validated(remove));
    EXPECT_EQ(remove->submenu()->actions().size(), 1) << "rebuilt at validation";
}

// key is the setting that holds the address and value what is stored there; an empty value leaves
// the setting unset.
struct SiteCase {
    const char* name;
    const char* action;
    QString key;
    QString value;
    bool enabled;
};

class ColourSites : public FigureMindmapPopoverColorsTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(ColourSites, OpenOnlyAnHttpsAddressInTheBrowser)
{
    const SiteCase& c = GetParam();
    // The address is stored before the popover opens, so it is already there when the item is
    // validated.
    if (!c.value.isEmpty())
        defaults().setObjectForKey(c.value, c.key);
    Map map = addMindmap(2);
    ASSERT_TRUE(popoverFor({map}));
    platform::MenuItem* item = actionItem(c.action);
    ASSERT_TRUE(item);
    EXPECT_EQ(validated(item), c.enabled);
    test::DesktopAddressRecorder desktop;
    // The action is sent directly and not through the menu, so it also runs for a disabled item.
    // The action thus has to check the address itself and open nothing unless it is https.
    platform::sendAction(QLatin1String(c.action), popover, item);
    EXPECT_EQ(desktop.opened, c.enabled ? QList<QUrl>{QUrl(c.value)} : QList<QUrl>{});
}

// Both settings are tried unset, with a scheme that is refused and with https. For an accepted
// address exactly one opening is expected, with the address unchanged.
INSTANTIATE_TEST_SUITE_P(
    Defaults, ColourSites,
    ::testing::Values(SiteCase{"PalettesUnset", "browseToCOLOURlovers:", kPaletteSite, {}, false},
                      SiteCase{"ThemesUnset", "browseToKuler:", kThemeSite, {}, false},
                      SiteCase{"PalettesHttp", "browseToCOLOURlovers:", kPaletteSite,
                               QStringLiteral("http://palettes.example.org/"), false},
                      SiteCase{"ThemesFile", "browseToKuler:", kThemeSite, QStringLiteral("file:///etc/passwd"),
                               false},
                      SiteCase{"PalettesHttps", "browseToCOLOURlovers:", kPaletteSite,
                               QStringLiteral("https://palettes.example.org/"), true},
                      SiteCase{"ThemesHttps", "browseToKuler:", kThemeSite,
                               QStringLiteral("https://themes.example.org/browse"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureMindmapPopoverColorsTest, SiteItemsCarryNeutralTitles)
{
    Map map = addMindmap(2);
    ASSERT_TRUE(popoverFor({map}));
    // Each item is found through its action name, and only the visible title is compared.
    EXPECT_EQ(actionItem("browseToCOLOURlovers:")->title(), QStringLiteral("Browse Color Palettes..."));
    EXPECT_EQ(actionItem("browseToKuler:")->title(), QStringLiteral("Browse Color Themes..."));
}

TEST_F(FigureMindmapPopoverColorsTest, CreatingASwatchFromSiblingsIsValidatedForExactlyOneItem)
{
    Map map = addMindmap(2);
    const TXFigureList top = map->childrenOfFigure(map->rootFigure());
    // The action menu has no such item, so a loose one carrying the action name is passed to the
    // validation directly.
    platform::MenuItem probe(QStringLiteral("probe"), QStringLiteral("createColorSwatchFromSiblings:"), QString());
    ASSERT_TRUE(popoverFor({top.at(0)}));
    EXPECT_TRUE(popover->validateMenuItem(&probe));
    // Opening on both top-level items replaces the selection. The same probe is then refused, so
    // the answer depends on how many items are selected.
    popoverFor(top);
    EXPECT_FALSE(popover->validateMenuItem(&probe));
}

} // namespace

} // namespace tavlo::journeys
