/*
 * Tests the Colors page of the List popover: which controls a selection enables, how colours are
 * inherited, copied and spread, and how swatches are saved, imported and removed. SetUp puts a
 * swatch manager on two folders inside a temporary one, and popoverFor inspects a selection, opens
 * the popover and gives it that manager, so it comes before any use of the popover member.
 * Questions and file panels are answered from AlertResponder's queue, which a test fills before
 * the action that asks. Results are read from the figures, the manager, the rebuilt menu and the
 * name of the undo step.
 */
#include "inspector/CollectionPopoverFixture.h"

#include "inspector/collections/FigureListPopoverController.h"

#include "hvcore/ColorConversions.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/Menus.h"
#include "platform/UndoManager.h"
#include "support/AlertResponder.h"
#include "support/DesktopAddressRecorder.h"
#include "support/KeptDefaults.h"
#include "tavlocore/collections/TXListLayout.h"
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
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace tavlo::journeys {

namespace {

using inspector::FigureListPopoverController;
using tavlocore::TXBaseFigure;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;

using List = std::shared_ptr<TXCollectionFigure>;

// Keys into the user defaults. SetUp removes both, so each test starts with no site set.
const QString kPaletteSite = QStringLiteral("Color Palette Site URL");
const QString kThemeSite = QStringLiteral("Color Theme Site URL");

// The difference of two angles, the short way round.
double angleBetween(double a, double b)
{
    // The remainder lies in 0 to 360, and the smaller of it and its complement in 0 to 180. For
    // 350 and 10 the difference is 340, and the result is 360 - 340 = 20.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Shared set-up for the popover's colour tests. The parameterised suites below derive from it to
// get the same helpers.
class FigureListPopoverColorsTest : public CollectionPopoverFixture {
protected:
    void SetUp() override
    {
        CollectionPopoverFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The guard is made while the two keys still hold the user's values. After the removals
        // there would be nothing left for it to keep.
        keptSites = std::make_unique<KeptDefaults>(QStringList{kPaletteSite, kThemeSite});
        defaults().removeObjectForKey(kPaletteSite);
        defaults().removeObjectForKey(kThemeSite);
        QDir().mkpath(path("bundled"));
        QDir().mkpath(path("personal"));
        // The first folder plays the shipped swatches and the second the personal ones. What the
        // tests save or import through the manager shows up in personalSwatches().
        repositories = std::make_unique<tavlocore::TXRepositoryManager>(path("bundled"), path("personal"));
        swatches = std::make_unique<tavlocore::TXColorSwatchManager>(*repositories);
        test::AlertResponder::shared().reset();
    }

    void TearDown() override
    {
        // The controller may outlive the test's manager.
        if (popover)
            popover->colorsSection()->setColorSwatchManager(nullptr, nullptr);
        // Clearing the pointer deletes nothing, it only lets go of the controller. The manager was
        // detached from it just before, while the pointer was still set.
        popover.clear();
        test::AlertResponder::shared().reset();
        CollectionPopoverFixture::TearDown();
        // Released last, after the base fixture has taken its own objects down.
        keptSites.reset();
    }

    List addList(int items, const QRectF& frame = QRectF(40, 40, 200, 160))
    {
        return addCollection(tavlocore::TXListLayout::collectionLayout(), frame, items);
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Returns the full path of the written file. The QFile closes as the function ends, so the
    // bytes are on disk before the caller uses the path. The open is checked with EXPECT because
    // ASSERT works only in functions that return void.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString file = path(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }
    QString goodSwatchFile(const QString& name) const
    {
        // Three colours, each ended by a carriage return.
        return writeFile(name + QStringLiteral(".tavloColorSwatch"), "#ff0000\r#00ff00\r#0000ff\r");
    }
    QString badSwatchFile(const QString& name) const
    {
        // The extension is the accepted one, so the file gets past any check of names and fails on
        // its content.
        return writeFile(name + QStringLiteral(".tavloColorSwatch"), "not a colour\r");
    }

    // The selection inspected and the List popover open on it, its swatches
    // from the test's folder.
    FigureListPopoverController* popoverFor(const TXFigureList& selection)
    {
        inspect(selection);
        settle();
        // The result may be null, so callers assert on it before they use the popover. A second
        // call within a test inspects the new selection and replaces the pointer.
        popover = openPopover<FigureListPopoverController>(collectionModule("FigureListInspectorController"));
        if (popover)
            popover->colorsSection()->setColorSwatchManager(swatches.get(), repositories.get());
        // The manager can be set only now, because the colours section is reached through the
        // opened popover. From here on the menu lists the swatches of the test's folder.
        return popover;
    }

    QMenu* swatchesMenu() const { return popover->colorSwatchesPopUp()->menu(); }
    platform::MenuItem* actionItem(const char* action) const
    {
        // The search matches the target as well as the action, so a hit also proves that the item
        // acts on this popover.
        return platform::itemWithTargetAndAction(popover->colorSwatchesActionMenu(), popover, QLatin1String(action));
    }
    // Enabled as the menu shows it.
    static bool validated(platform::MenuItem* item)
    {
        // updateMenu runs the validation first, so isEnabled reads a fresh answer and not the one
        // from the last time the menu was updated. The item's parent has to be its menu, or the
        // cast gives null.
        platform::updateMenu(qobject_cast<QMenu*>(item->parent()));
        return item->isEnabled();
    }

    // Picks the swatch entries by their action. The title entry at the top and any plain QAction,
    // such as a separator, drop out, so the count equals the number of swatches offered.
    static QList<platform::MenuItem*> swatchItemsOf(const QMenu* menu)
    {
        QList<platform::MenuItem*> items;
        for (QAction* action : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            if (item && item->action() == QLatin1String("takeColorSwatchFrom:"))
                items.append(item);
        }
        return items;
    }

    // A drop of the files on the popover's view, as the desktop delivers it.
    bool drop(const QStringList& files)
    {
        // The mime data lives on the stack and both events only point to it, so it has to outlast
        // the two sendEvent calls.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls.append(QUrl::fromLocalFile(file));
        data.setUrls(urls);
        QWidget* target = popover->view();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // Qt delivers no drop to a widget that refused the drag's entry, so the helper stops here
        // as well. False can therefore mean a refusal on entry or a drop that was not accepted;
        // the alert titles tell callers more.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        // Lets queued work finish, so that callers can check alerts, swatches and menu straight
        // away.
        settle();
        return dropped.isAccepted();
    }

    // The titles of the alerts asked since the last reset, in the order they came. Tests compare
    // the whole list, so one alert too many fails them too.
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const auto& asked : test::AlertResponder::shared().alerts())
            titles.append(asked.request.messageText);
        return titles;
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Members are destroyed in reverse order: the swatch manager goes before the repository
    // manager it was built on, and the temporary folder, which deletes its files, goes last.
    QTemporaryDir folder;
    std::unique_ptr<KeptDefaults> keptSites;
    std::unique_ptr<tavlocore::TXRepositoryManager> repositories;
    std::unique_ptr<tavlocore::TXColorSwatchManager> swatches;
    // Becomes null by itself if the controller is destroyed first, which is why TearDown tests it.
    QPointer<FigureListPopoverController> popover;
};

TEST_F(FigureListPopoverColorsTest, TheColorsPageHoldsTheOutletsAndItsMenusActOnTheListPopover)
{
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    popover->selectMainTabSegment(2);
    EXPECT_EQ(popover->selectedTabLabel(), QStringLiteral("Colors"));
    QWidget* page = popover->mainTabView()->currentWidget();
    ASSERT_TRUE(page);
    const std::pair<QWidget*, const char*> outlets[] = {
        {popover->copyFigureColorsToChildrenButton(), "copyFigureColorsToChildrenButton"},
        {popover->childrenInheritColorsCheckbox(), "childrenInheritColorsCheckbox"},
        {popover->inheritColorsFromParentCheckbox(), "inheritColorsFromParentCheckbox"},
        {popover->colorSwatchesPopUp(), "colorSwatchesPopUp"},
        {popover->colorSwatchesActionButton(), "colorSwatchesActionButton"},
        {popover->paletteColorWell(), "paletteColorWell"},
        {popover->paletteSaveButton(), "paletteSaveButton"},
        {popover->paletteClearButton(), "paletteClearButton"},
    };
    for (const auto& [widget, name] : outlets) {
        ASSERT_TRUE(widget) << name;
        EXPECT_EQ(widget->objectName(), QLatin1String(name));
        // Being an ancestor of the widget shows that the control sits on this page and not on
        // another tab.
        EXPECT_TRUE(page->isAncestorOf(widget)) << name << " lies on the Colors page";
    }
    ASSERT_TRUE(popover->colorSwatchesActionMenu());
    const QStringList actions = {QStringLiteral("importColorSwatch:"), QStringLiteral("removeColorSwatch:"),
                                 QStringLiteral("browseToCOLOURlovers:"), QStringLiteral("browseToKuler:")};
    for (const QString& action : actions) {
        platform::MenuItem* item = actionItem(action.toLatin1().constData());
        ASSERT_TRUE(item) << action.toStdString();
        // The item's presence alone is not enough: the popover also has to answer the action the
        // item sends.
        EXPECT_TRUE(platform::respondsToAction(popover, action)) << action.toStdString();
    }
    EXPECT_FALSE(actionItem("createColorSwatchFromSiblings:")) << "no item creates a swatch from siblings";
    // value(0) gives null for an empty menu, so the assertion below fails cleanly where at(0)
    // would abort.
    auto* title = qobject_cast<platform::MenuItem*>(swatchesMenu()->actions().value(0));
    ASSERT_TRUE(title);
    // The tag of -1 marks the first entry as the title, whose place is not that of a swatch.
    EXPECT_EQ(title->tag(), -1);
    EXPECT_EQ(popover->colorSwatchesPopUp()->text(), QStringLiteral("Choose a color palette..."));
    EXPECT_TRUE(hvcore::isClearColor(popover->paletteColorWell()->color()));
    // A clear well means there is no palette, and so nothing to save.
    EXPECT_FALSE(popover->paletteSaveButton()->isEnabled());
}

// One selection with the enabling expected for it. The four flags cover five controls, since
// swatches stands for both the pop-up and its action button.
struct EnabledCase {
    const char* name;
    // 0: the list alone; 1: the root alone; 2: a top-level item with a
    // child; 3: a top-level item without; 4: two items; 5: an empty list
    // alone; 6: an empty list's root; 7: two lists.
    int selection;
    bool copyColors;
    bool childrenInherit;
    bool inheritFromParent;
    bool swatches;
};

class ListColorControlsEnabled : public FigureListPopoverColorsTest,
                                 public ::testing::WithParamInterface<EnabledCase> {};

TEST_P(ListColorControlsEnabled, FollowTheSelection)
{
    const EnabledCase& c = GetParam();
    // Only the two empty-list cases start without items. All others get two at the top level.
    List list = addList(c.selection == 5 || c.selection == 6 ? 0 : 2);
    TXFigureList selection;
    if (c.selection >= 1 && c.selection <= 4) {
        const TXFigureList top = list->childrenOfFigure(list->rootFigure());
        // The child makes the first item a branch and leaves the second a leaf. top was read
        // before, so it still holds just the two top-level items.
        addItem(*list, QStringLiteral("Child"), top.at(0));
        switch (c.selection) {
        case 1: selection = {list->rootFigure()}; break;
        case 2: selection = {top.at(0)}; break;
        case 3: selection = {top.at(1)}; break;
        default: selection = {top.at(0), top.at(1)}; break;
        }
    } else if (c.selection == 6) {
        selection = {list->rootFigure()};
    } else if (c.selection == 7) {
        // The first list ends at x = 40 + 200 = 240, so the second one at 300 does not overlap it.
        selection = {list, addList(2, QRectF(300, 40, 200, 160))};
    } else {
        selection = {list};
    }
    ASSERT_TRUE(popoverFor(selection));
    // One branch in the selection is enough for copying: with two items, of which only the first
    // has a child, the button is on. The root alone has children and still does not enable it.
    EXPECT_EQ(popover->copyFigureColorsToChildrenButton()->isEnabled(), c.copyColors);
    EXPECT_EQ(popover->childrenInheritColorsCheckbox()->isEnabled(), c.childrenInherit);
    EXPECT_EQ(popover->inheritColorsFromParentCheckbox()->isEnabled(), c.inheritFromParent);
    // Swatches need one list with items to colour. Two items, two lists or an empty list turn both
    // controls off.
    EXPECT_EQ(popover->colorSwatchesPopUp()->isEnabled(), c.swatches);
    EXPECT_EQ(popover->colorSwatchesActionButton()->isEnabled(), c.swatches);
}

// Inheriting from the parent is offered for a selected branch, as copying
// down is.
INSTANTIATE_TEST_SUITE_P(Selections, ListColorControlsEnabled,
                         ::testing::Values(EnabledCase{"ListAlone", 0, false, false, false, true},
                                           EnabledCase{"RootAlone", 1, false, true, false, true},
                                           EnabledCase{"ItemWithChild", 2, true, true, true, true},
                                           EnabledCase{"ItemWithoutChild", 3, false, true, false, true},
                                           EnabledCase{"TwoItems", 4, true, true, true, false},
                                           EnabledCase{"EmptyListAlone", 5, false, false, false, false},
                                           EnabledCase{"EmptyListsRoot", 6, false, true, false, false},
                                           EnabledCase{"TwoLists", 7, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureListPopoverColorsTest, InheritanceAndCopyingActOnEveryItemAsOneNamedStep)
{
    List list = addList(2);
    const TXFigureList top = list->childrenOfFigure(list->rootFigure());
    const auto firstChild = addItem(*list, QStringLiteral("A1"), top.at(0));
    addItem(*list, QStringLiteral("B1"), top.at(1));
    // Only the first item's flag is set, so the two selected items disagree and the box shows
    // unchecked.
    quietly([&] { list->setChildrenOfFigureInheritsColorsFromParent(top.at(0), true); });
    ASSERT_TRUE(popoverFor(top));
    QCheckBox* children = popover->childrenInheritColorsCheckbox();
    EXPECT_EQ(children->checkState(), Qt::Unchecked) << "mixed shows off";
    // A click on the unchecked box turns the flag on for both: the first item keeps it and the
    // second gains it, so (on, off) becomes (on, on) and not (off, on).
    QTest::mouseClick(children, Qt::LeftButton);
    EXPECT_TRUE(list->childrenOfFigureInheritParentColors(top.at(0)));
    EXPECT_TRUE(list->childrenOfFigureInheritParentColors(top.at(1)));
    EXPECT_EQ(undoName(), QStringLiteral("Children Inherit Colors"));

    QTest::mouseClick(popover->inheritColorsFromParentCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(list->figureInheritsColorsFromParent(top.at(0)));
    EXPECT_TRUE(list->figureInheritsColorsFromParent(top.at(1)));
    EXPECT_EQ(undoName(), QStringLiteral("Inherit Colors from Parent"));

    // Parent and child get different fills, so that the copy below has a visible effect.
    quietly([&] {
        top.at(0)->setFillColor(QColor(10, 120, 200));
        firstChild->setFillColor(QColor(Qt::white));
    });
    // The selection narrows to the first item, the parent of the child that is checked.
    ASSERT_TRUE(popoverFor({top.at(0)}));
    QTest::mouseClick(popover->copyFigureColorsToChildrenButton(), Qt::LeftButton);
    // rgb() compares the 8-bit channels, so a colour kept in another internal form still counts as
    // equal.
    EXPECT_EQ(firstChild->fillColor().rgb(), QColor(10, 120, 200).rgb());
    EXPECT_EQ(undoName(), QStringLiteral("Copy Colors"));
}

// A selection and the level of the tree that should take the swatch's colours.
struct SpreadCase {
    const char* name;
    // 0: the list alone; 1: a child of the first top-level item alone;
    // 2: the root alone; 3: that child and a second list.
    int selection;
    // Whether the top-level items (else the child's siblings) take the colours.
    bool topLevel;
};

// The target decides the level, since its children take the colours. An item alone still colours
// the top level of its list; with a second list selected beside it, the item's own level is
// coloured.
class ListSwatchSpreading : public FigureListPopoverColorsTest,
                            public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(ListSwatchSpreading, SpreadsTheSwatchFromTheTargetAsOneStep)
{
    const SpreadCase& c = GetParam();
    List list = addList(3);
    const TXFigureList top = list->childrenOfFigure(list->rootFigure());
    // Both deep items go under the first top-level item. That gives the tree two levels, of which
    // only one may change.
    const auto deep = addItem(*list, QStringLiteral("Deep"), top.at(0));
    const auto deepSibling = addItem(*list, QStringLiteral("Deep 2"), top.at(0));
    List other = addList(1, QRectF(320, 40, 200, 160));
    const QColor before(Qt::white);
    quietly([&] {
        // The casts give all five entries one type, which a braced list in a range loop needs.
        for (const auto& figure : {top.at(0), top.at(1), top.at(2), TXFigureList::value_type(deep),
                                   TXFigureList::value_type(deepSibling)})
            figure->setFillColor(before);
    });
    // Two colours for up to three figures, so the swatch has to start over: the top level takes
    // red, green, red.
    const QList<QColor> colors = {QColor(200, 0, 0), QColor(0, 150, 0)};
    // Saved before the popover opens, so the menu already has its one entry when it is read.
    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Two"), colors));
    const TXFigureList selection = c.selection == 0 ? TXFigureList{list}
        : c.selection == 1                          ? TXFigureList{deep}
        : c.selection == 2                          ? TXFigureList{list->rootFigure()}
                                                    : TXFigureList{deep, other};
    ASSERT_TRUE(popoverFor(selection));
    EXPECT_TRUE(popover->colorSwatchesPopUp()->isEnabled());
    const QList<platform::MenuItem*> items = swatchItemsOf(swatchesMenu());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front()->title(), QStringLiteral("Two"));
    EXPECT_TRUE(validated(items.front()));
    items.front()->trigger();
    const TXFigureList level = c.topLevel ? top : TXFigureList{deep, deepSibling};
    // index % 2 repeats the swatch: indexes 0, 1 and 2 take colours 0, 1 and 0. The deeper level
    // has two figures and uses each colour once.
    for (std::size_t index = 0; index < level.size(); ++index)
        EXPECT_EQ(level[index]->fillColor().rgb(), colors.at(qsizetype(index % 2)).rgb()) << index;
    // A figure of the other level has to stay white, which shows that the colours do not run on
    // through the tree.
    const auto untouched = c.topLevel ? deep : top.at(0);
    EXPECT_EQ(untouched->fillColor().rgb(), before.rgb());
    EXPECT_EQ(undoName(), QStringLiteral("Spread Colors"));
    // A single undo has to bring back the whole level. If each figure had its own step, only one
    // of them would turn white again.
    popover->undoManager()->undo();
    for (const auto& figure : level)
        EXPECT_EQ(figure->fillColor().rgb(), before.rgb()) << "one step undoes the spread";
}

INSTANTIATE_TEST_SUITE_P(Targets, ListSwatchSpreading,
                         ::testing::Values(SpreadCase{"ListAloneColoursTopLevel", 0, true},
                                           SpreadCase{"OneItemOfOneListColoursTopLevel", 1, true},
                                           SpreadCase{"RootAloneColoursTopLevel", 2, true},
                                           SpreadCase{"ItemWithSecondListColoursItsLevel", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureListPopoverColorsTest, TwoItemsHaveNoTargetAndSpreadNothing)
{
    List list = addList(2);
    const TXFigureList top = list->childrenOfFigure(list->rootFigure());
    quietly([&] {
        for (const auto& item : top)
            item->setFillColor(QColor(Qt::white));
    });
    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Red"), {QColor(200, 0, 0)}));
    ASSERT_TRUE(popoverFor(top));
    // With two items of one list selected there is no figure to spread from, and both ways of
    // spreading have to cope with that.
    EXPECT_FALSE(popover->colorsSection()->targetFigureForColorSpreading());
    // The undo name is noted before the attempts, so an empty step would show up as well as a
    // changed colour.
    const QString before = undoName();
    // First the swatch's menu entry, then the colour well's action, is set off directly, without
    // asking whether the controls are enabled.
    swatchItemsOf(swatchesMenu()).front()->trigger();
    popover->paletteColorWell()->setColor(QColor(30, 90, 160));
    platform::sendAction(QStringLiteral("takePaletteColorFrom:"), popover, popover->paletteColorWell());
    for (const auto& item : top)
        EXPECT_EQ(item->fillColor().rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(undoName(), before);
}

TEST_F(FigureListPopoverColorsTest, APaletteWellOfHue350SpreadsEightHues45DegreesApart)
{
    List list = addList(8);
    const TXFigureList top = list->childrenOfFigure(list->rootFigure());
    ASSERT_EQ(top.size(), 8u);
    // Only the fourth item is selected, but the whole top level is coloured and the hues start at
    // its first item, not at the selected one.
    ASSERT_TRUE(popoverFor({top.at(3)}));
    // Low chroma, so that every hue of the palette lies inside sRGB.
    const QColor base = hvcore::colorWithOKLCHLightnessChromaHueDegreesAlpha(0.7, 0.05, 350, 1);
    double lightness = 0, chroma = 0;
    // Lightness and chroma are read back from the colour itself, so rounding in QColor is already
    // part of the expected values.
    ASSERT_TRUE(hvcore::getOKLCHLightnessChromaHueDegreesAlpha(base, &lightness, &chroma, nullptr, nullptr));
    popover->paletteColorWell()->setColor(base);
    // The test sends the well's action itself, as the control would after the user picks a colour.
    platform::sendAction(QStringLiteral("takePaletteColorFrom:"), popover, popover->paletteColorWell());
    EXPECT_TRUE(popover->paletteSaveButton()->isEnabled());
    EXPECT_EQ(undoName(), QStringLiteral("Spread Colors"));
    // Each hue is 45 more than the last, modulo 360: 350 + 45 = 395 gives 35, and seven steps end
    // at 305.
    const double hues[] = {350, 35, 80, 125, 170, 215, 260, 305};
    for (int index = 0; index < 8; ++index) {
        double l = 0, ch = 0, h = 0;
        ASSERT_TRUE(hvcore::getOKLCHLightnessChromaHueDegreesAlpha(top.at(std::size_t(index))->fillColor(), &l, &ch,
                                                                   &h, nullptr));
        // The items keep 8-bit colours: a degree's leeway.
        EXPECT_LT(angleBetween(h, hues[index]), 1.0) << "item " << index << " hue " << h;
        EXPECT_NEAR(l, lightness, 5e-3) << index;
        EXPECT_NEAR(ch, chroma, 5e-3) << index;
    }

    // Clearing empties the well and with it the palette, so saving is off again.
    QTest::mouseClick(popover->paletteClearButton(), Qt::LeftButton);
    EXPECT_TRUE(hvcore::isClearColor(popover->paletteColorWell()->color()));
    EXPECT_FALSE(popover->paletteSaveButton()->isEnabled());
}

// What is typed into the name field and the name the swatch should be stored under.
struct SaveCase {
    const char* name;
    QString typed;
    QString stored;
};

class ListPaletteSaving : public FigureListPopoverColorsTest, public ::testing::WithParamInterface<SaveCase> {};

// White space is cut from both ends, and if nothing remains the name is Untitled: a blank entry of
// spaces, tab and newline becomes Untitled, and a padded Dusk becomes Dusk.
TEST_P(ListPaletteSaving, StoresTheEightColoursUnderTheTrimmedNameOrUntitled)
{
    const SaveCase& c = GetParam();
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    popover->paletteColorWell()->setColor(QColor(30, 90, 160));
    // No action is sent for the well here, so the button's state is refreshed by hand. A button
    // that is still disabled would ignore the click.
    popover->colorsSection()->updatePaletteSaveButtonState();
    const QString typed = c.typed;
    // Queued before the click, because the question is asked while the click is handled. The
    // callback gets the alert's accessory widget and fills in the name before the first button
    // answers.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [typed](QWidget* accessory) {
                                                        auto* field = qobject_cast<QLineEdit*>(accessory);
                                                        // An ASSERT inside the lambda leaves only the
                                                        // lambda. The checks after the click still run and
                                                        // report what was stored.
                                                        ASSERT_TRUE(field);
                                                        EXPECT_TRUE(field->text().isEmpty());
                                                        EXPECT_EQ(field->size(), QSize(200, 24));
                                                        field->setText(typed);
                                                    });
    QTest::mouseClick(popover->paletteSaveButton(), Qt::LeftButton);
    ASSERT_EQ(alertTitles(), QStringList{QStringLiteral("Save Color Palette")});
    const QList<QVariantMap> personal = swatches->personalSwatches();
    ASSERT_EQ(personal.size(), 1);
    EXPECT_EQ(personal.front().value(tavlocore::kTXColorSwatchNameKey).toString(), c.stored);
    // A palette has eight colours whatever the number of items: this list has two.
    EXPECT_EQ(personal.front().value(tavlocore::kTXColorSwatchColorStringsKey).toStringList().size(), 8);
    // The popover has not been reopened, so the entry shows that the menu was refilled after the
    // save.
    const QList<platform::MenuItem*> listed = swatchItemsOf(swatchesMenu());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.front()->title(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Names, ListPaletteSaving,
                         ::testing::Values(SaveCase{"Empty", QString(), QStringLiteral("Untitled")},
                                           SaveCase{"Blank", QStringLiteral(" \t\n "), QStringLiteral("Untitled")},
                                           SaveCase{"Padded", QStringLiteral("  Dusk \n"), QStringLiteral("Dusk")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureListPopoverColorsTest, CancellingTheNameOrAClearWellSavesNothing)
{
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    // The action is sent directly, because the button is disabled while the well is clear. The
    // action therefore has to check for a palette itself and end without asking.
    platform::sendAction(QStringLiteral("saveColorPalette:"), popover, popover->paletteSaveButton());
    EXPECT_TRUE(alertTitles().isEmpty()) << "no palette, no question";
    popover->paletteColorWell()->setColor(QColor(30, 90, 160));
    // In this question the second button cancels, so the alert appears once and nothing is stored.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    platform::sendAction(QStringLiteral("saveColorPalette:"), popover, popover->paletteSaveButton());
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Save Color Palette")});
    EXPECT_TRUE(swatches->personalSwatches().isEmpty());
}

// The files of one drop and what should come of it. good and bad are base names that get the
// swatch extension, while other holds complete file names. success says whether the closing
// message appears, and imported is the number of swatches afterwards.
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

class ListSwatchDrops : public FigureListPopoverColorsTest, public ::testing::WithParamInterface<DropCase> {};

// One file of a wrong type refuses the whole drop without an alert, even beside a good one.
// Otherwise every good file is imported and each failing one gets its own alert, and the success
// message appears only if none failed. One good and two bad files give two errors, no success
// message and one swatch.
TEST_P(ListSwatchDrops, ImportWhatTheyCanAndNameEachFailureOnce)
{
    const DropCase& c = GetParam();
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    QStringList files;
    for (const QString& name : c.good)
        files.append(goodSwatchFile(name));
    for (const QString& name : c.bad)
        files.append(badSwatchFile(name));
    // These files hold a proper colour line, so it is their name that gets them refused. The
    // capital extension shows that letter case counts.
    for (const QString& name : c.other)
        files.append(writeFile(name, "#ff0000\r"));
    // One answer for each alert expected: two errors need two, and a success needs one more.
    for (int index = 0; index < c.importErrors + (c.success ? 1 : 0); ++index)
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // A drop whose only file fails reports false although it raises an alert, so the return value
    // alone does not tell it from a refused type.
    EXPECT_EQ(drop(files), c.accepted);
    // Errors come before the success message, one per failing file, and the comparison checks
    // order as well as number.
    QStringList expected;
    for (int index = 0; index < c.importErrors; ++index)
        expected.append(QStringLiteral("Import Error"));
    if (c.success)
        expected.append(QStringLiteral("Import Successful"));
    EXPECT_EQ(alertTitles(), expected);
    EXPECT_EQ(swatches->personalSwatches().size(), c.imported);
    EXPECT_EQ(swatchItemsOf(swatchesMenu()).size(), c.imported) << "refilled on the manager's notice";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ListSwatchDrops,
    ::testing::Values(DropCase{"CapitalExtensionRefused", {}, {}, {"Loud.ASE"}, false, 0, false, 0},
                      DropCase{"WithATextFileRefused", {"One"}, {}, {"notes.txt"}, false, 0, false, 0},
                      DropCase{"NothingRefused", {}, {}, {}, false, 0, false, 0},
                      DropCase{"OneFailingOfTwo", {"One"}, {"Broken"}, {}, true, 1, false, 1},
                      DropCase{"TwoFailingOfThree", {"One"}, {"Broken", "Worse"}, {}, true, 2, false, 1},
                      DropCase{"TwoGood", {"One", "Two"}, {}, {}, true, 0, true, 2},
                      DropCase{"OnlyAFailingOne", {}, {"Broken"}, {}, false, 1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureListPopoverColorsTest, AFolderNamedLikeASwatchFileIsRefusedAndNamedOnce)
{
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    // This makes a directory with an accepted extension. The name alone would pass, and the import
    // still has to report it as one failure.
    QDir().mkpath(path("Folder.ase"));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    EXPECT_FALSE(drop({path("Folder.ase")}));
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Import Error")});
    EXPECT_TRUE(swatches->personalSwatches().isEmpty());
}

TEST_F(FigureListPopoverColorsTest, ImportFromThePanelNamesEachFailureOnce)
{
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    platform::MenuItem* import = actionItem("importColorSwatch:");
    ASSERT_TRUE(import);
    EXPECT_TRUE(validated(import));
    // The chosen paths and the answer to the one expected alert are queued before the trigger,
    // because both are used while the import runs.
    test::AlertResponder::shared().queueChosenPaths({goodSwatchFile(QStringLiteral("Good")),
                                                     badSwatchFile(QStringLiteral("Broken"))});
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    import->trigger();
    // The panel's and the alert's sheets are finished and queued work is done before the requests
    // are read.
    test::AlertResponder::shared().finishSheets();
    settle();
    ASSERT_EQ(test::AlertResponder::shared().panels().size(), 1);
    const platform::PanelRequest& panel = test::AlertResponder::shared().panels().front().request;
    EXPECT_EQ(panel.prompt, QStringLiteral("Import Color Swatch"));
    EXPECT_TRUE(panel.allowsMultipleSelection);
    EXPECT_FALSE(panel.canChooseDirectories);
    // Lower case only, in line with the drops, where the capital form is refused.
    EXPECT_EQ(panel.allowedFileTypes, QStringList({QStringLiteral("ase"), QStringLiteral("tavloColorSwatch")}));
    // One of the two files fails, so there is one error and no success message, and the good file
    // is still imported.
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Import Error")});
    EXPECT_EQ(swatches->personalSwatches().size(), 1);
    EXPECT_EQ(swatchItemsOf(swatchesMenu()).size(), 1);
}

TEST_F(FigureListPopoverColorsTest, RemovingOffersOnlyPersonalSwatchesAndAsksFirst)
{
    // A shipped swatch is never offered for removal.
    const tavlocore::TXRepositoryManager bundledAsPersonal(path("elsewhere"), path("bundled"));
    tavlocore::TXColorSwatchManager bundled(bundledAsPersonal);
    ASSERT_TRUE(bundled.saveColorSwatchWithNameColors(QStringLiteral("Shipped"), {QColor(Qt::blue)}));
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    platform::MenuItem* remove = actionItem("removeColorSwatch:");
    ASSERT_TRUE(remove);
    ASSERT_TRUE(remove->submenu());
    // The shipped swatch exists by now, so a disabled item shows that it is not counted.
    EXPECT_FALSE(validated(remove)) << "no personal swatch yet";

    ASSERT_TRUE(swatches->saveColorSwatchWithNameColors(QStringLiteral("Sea"), {QColor(Qt::blue)}));
    EXPECT_TRUE(validated(remove));
    // The submenu is read after the validation above. Its single entry is the personal swatch, and
    // the shipped one stays out.
    const QList<QAction*> entries = remove->submenu()->actions();
    ASSERT_EQ(entries.size(), 1);
    auto* sea = qobject_cast<platform::MenuItem*>(entries.front());
    ASSERT_TRUE(sea);
    EXPECT_EQ(sea->title(), QStringLiteral("Sea"));

    // Here the second button confirms: the swatch is gone afterwards. In the question about
    // saving, the same answer cancels.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    sea->trigger();
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Remove Color Swatch")});
    EXPECT_TRUE(swatches->personalSwatches().isEmpty());
    EXPECT_FALSE(validated(remove));
}

TEST_F(FigureListPopoverColorsTest, TheSitesOpenOnlyWhenTheirDefaultsHoldAnHttpsAddress)
{
    List list = addList(2);
    ASSERT_TRUE(popoverFor({list}));
    platform::MenuItem* palettes = actionItem("browseToCOLOURlovers:");
    platform::MenuItem* themes = actionItem("browseToKuler:");
    ASSERT_TRUE(palettes && themes);
    EXPECT_FALSE(validated(palettes));
    EXPECT_FALSE(validated(themes));
    // One key gets an https address and the other plain http, so the scheme is what sets the two
    // items apart.
    defaults().setObjectForKey(QStringLiteral("https://palettes.example.org/"), kPaletteSite);
    defaults().setObjectForKey(QStringLiteral("http://themes.example.org/"), kThemeSite);
    // No reopening is needed: the defaults are read again at each validation.
    EXPECT_TRUE(validated(palettes));
    EXPECT_FALSE(validated(themes));
    test::DesktopAddressRecorder desktop;
    platform::sendAction(QStringLiteral("browseToCOLOURlovers:"), popover, palettes);
    // Sent past the disabled item, so the action has to check the address itself. The recorder
    // ends up with the https address alone.
    platform::sendAction(QStringLiteral("browseToKuler:"), popover, themes);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://palettes.example.org/"))});
}

TEST_F(FigureListPopoverColorsTest, CreatingASwatchFromSiblingsIsValidatedForExactlyOneItemAndChangesNothing)
{
    List list = addList(2);
    const TXFigureList top = list->childrenOfFigure(list->rootFigure());
    // The popover's menu has no item with this action, so a free-standing one is made to put the
    // question to the popover directly.
    platform::MenuItem probe(QStringLiteral("probe"), QStringLiteral("createColorSwatchFromSiblings:"), QString());
    ASSERT_TRUE(popoverFor({top.at(0)}));
    EXPECT_TRUE(popover->validateMenuItem(&probe));
    const QString before = undoName();
    // The action is answered, but it leaves no undo step and no swatch behind.
    platform::sendAction(QStringLiteral("createColorSwatchFromSiblings:"), popover, &probe);
    EXPECT_EQ(undoName(), before);
    EXPECT_TRUE(swatches->personalSwatches().isEmpty());
    popoverFor(top);
    // With both items selected the same probe is turned down. popover now points to what the
    // second popoverFor call opened.
    EXPECT_FALSE(popover->validateMenuItem(&probe));
}

} // namespace

} // namespace tavlo::journeys
