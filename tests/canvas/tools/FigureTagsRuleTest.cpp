// The canvas reads a file figure's tags as its own together with its
// asset's: the tag menus check them, the flags show them, and every change
// leaves both holding the same tags as one undo step.
#include "FlagTestSupport.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include <QMenuBar>

using namespace tavlocore;

namespace {

// Order and duplicates drop out here, so an asset's tag list can be compared with a figure's tag
// set.
QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

// Looks exactly one submenu down, so a tag item at the top level of the menu is not found. The
// first item with the title wins, and null means there is none, which callers assert before they
// read the state.
platform::MenuItem* tagItemIn(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (!item || !item->submenu())
            continue;
        for (QAction* inner : item->submenu()->actions()) {
            auto* tag = qobject_cast<platform::MenuItem*>(inner);
            if (tag && tag->title() == title)
                return tag;
        }
    }
    return nullptr;
}

class FigureTagsRuleTest : public FlagCanvasTest {
protected:
    // The tags are set after the figure has joined the space, and quietly. The undo stack is then
    // emptied, so the first change a test makes is the first step on it;
    // expectOneUndoStepRestoring depends on that.
    std::shared_ptr<TXAssetFigure> fileFigure(const QString& name, const QStringList& own, const QStringList& held)
    {
        const TXAssetPointer asset = space->addFileAsset(transfertest::writeFile(name, name.toUtf8()));
        auto figure = TXAssetFigure::create();
        quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(200, 200, 60, 60));
        });
        space->add(figure);
        quietly([&] {
            figure->setTagUUIDs(setOf(own));
            asset->setTagUUIDs(held);
        });
        undo().removeAllActions();
        return figure;
    }

    // The one step there is takes both back, and comes again.
    void expectOneUndoStepRestoring(const std::shared_ptr<TXAssetFigure>& figure, const QSet<QString>& own,
                                    const QSet<QString>& held)
    {
        // Taken before the undo, because the redo must bring back exactly this state. The own and
        // held arguments describe the state before the change.
        const QSet<QString> ownAfter = figure->tagUUIDs();
        const QSet<QString> heldAfter = setOf(figure->asset()->tagUUIDs());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(undo().canUndo());
        undo().undo();
        EXPECT_FALSE(undo().canUndo()) << "more than one undo step";
        EXPECT_EQ(figure->tagUUIDs(), own);
        EXPECT_EQ(setOf(figure->asset()->tagUUIDs()), held);
        undo().redo();
        EXPECT_EQ(figure->tagUUIDs(), ownAfter);
        EXPECT_EQ(setOf(figure->asset()->tagUUIDs()), heldAfter);
    }
};

} // namespace

TEST_F(FigureTagsRuleTest, ATagOfTheFigureOrOfItsAssetIsCheckedAndClearsFromBoth)
{
    const auto topics = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Topics"));
    const auto work = TXAssetTag::assetTagWithNameImage(QStringLiteral("Work"));
    topics->addTag(work);
    quietly([&] { space->project->addProjectTagSet(topics); });
    const struct {
        const char* name;
        QStringList own, held;
    } cases[] = {
        {"held by the figure", {work->uuid()}, {}},
        {"held by the asset", {}, {work->uuid()}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives file1.txt and file2.txt, so the cases do not share a file.
        const auto figure = fileFigure(QStringLiteral("file%1.txt").arg(++index), c.own, c.held);
        view->addFiguresAsOnlySelection({figure});

        QMenu context;
        view->fillTagsMenuUpdateCheckmarksIncludePopoverTip(&context, true, false);
        ASSERT_TRUE(tagItemIn(&context, QStringLiteral("Work")));
        EXPECT_EQ(tagItemIn(&context, QStringLiteral("Work"))->state(), platform::ControlStateValueOn);

        // Format › Tags of a menu bar, marked by validation.
        QMenuBar bar;
        QMenu format;
        platform::MenuItem formatItem;
        formatItem.setSubmenu(&format);
        bar.addAction(&formatItem);
        // Filled without a popover tip, unlike the context menu above. The state is read only
        // after validateMenuItem has run on the item.
        view->fillTagsMenuUpdateCheckmarks(&format, false);
        platform::MenuItem* item = tagItemIn(&format, QStringLiteral("Work"));
        ASSERT_TRUE(item);
        view->validateMenuItem(item);
        EXPECT_EQ(item->state(), platform::ControlStateValueOn);

        // The item is checked, so toggling means clearing, whichever of the two held the tag. The
        // helper below ends with a redo, so the tag is still cleared when the figure is removed.
        view->toggleTagFrom(item);
        EXPECT_TRUE(figure->tagUUIDs().isEmpty());
        EXPECT_TRUE(figure->asset()->tagUUIDs().isEmpty());
        EXPECT_EQ(undo().undoActionName(), platform::localizedString("Set Tags"));
        expectOneUndoStepRestoring(figure, setOf(c.own), setOf(c.held));
        // Both cases place their figure at the same bounds, so the old one has to go before the
        // next arrives.
        quietly([&] { space->drawing->topLayer()->removeFigure(figure); });
    }
}

TEST_F(FigureTagsRuleTest, AFlagClickInAnOnlyOneSetLeavesTheOldTagNowhere)
{
    // Three choices keep the click a step from one tag to the next; a set of four would open a
    // menu instead.
    const auto stage = addSingleChoiceSet(QStringLiteral("Stage"),
                                          {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    const QString one = stage->tags().at(0)->uuid();
    const QString two = stage->tags().at(1)->uuid();
    const struct {
        const char* name;
        QStringList own, held;
    } cases[] = {
        {"held by the figure", {one}, {}},
        {"held by the asset", {}, {one}},
        {"held by both", {one}, {one}},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto figure = fileFigure(QStringLiteral("stage%1.txt").arg(++index), c.own, c.held);
        click(centreOf(flagOf(figure, kTXFlagUUIDTag)));
        // One has stepped to Two on both sides, even where a side held nothing before. The asset's
        // tags are compared as a list, so a second entry for Two would fail as well.
        EXPECT_EQ(figure->tagUUIDs(), QSet<QString>{two});
        EXPECT_EQ(figure->asset()->tagUUIDs(), QStringList{two});
        EXPECT_FALSE(shownMenu());
        expectOneUndoStepRestoring(figure, setOf(c.own), setOf(c.held));
        // The next figure takes the same place, and its flag must be the one that the click finds.
        quietly([&] { space->drawing->topLayer()->removeFigure(figure); });
    }
}
