// What wikilinks and action links need of the model: an idea space that
// takes a gone item's UUID, the check boxes numbered for action links, the
// figure's own Markdown choice, and the title a typed wikilink names.
#include "LibraryTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/text/TXMarkdownLineRewrite.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::Project;

namespace {

// Written in upper case, the form the library keeps; the first test passes it in lower case to
// show that the change converts it.
const QString kGone = QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");

} // namespace

TEST(TXWikilinkModel, ANewIdeaSpaceTakesTheUUIDOfAGoneItemAsOneStep)
{
    Project p;
    const auto parent = p.manager->defaultParentAsset();
    // A neighbour in the same parent: it makes index 0 a real position to keep, and it is the one
    // item left after the undo.
    const auto before = p.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Before"), parent, -1);
    std::shared_ptr<TXBaseDrawing> drawing;
    TXAssetPointer item;
    QString oldUUID;
    // Creation and UUID change share one step, so the single undo below takes back both. The
    // lambda fills the outer variables because the checks after it need them.
    p.step([&] {
        drawing = p.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("New"), parent, 0);
        item = p.library->assetWithUUID(drawing->assetUUID());
        // Read before the change, since the item reports the new UUID afterwards and the old one
        // could no longer be looked up to prove that it is gone.
        oldUUID = item->uuid();
        // A failed ASSERT leaves just the lambda, not the test, so the checks below would still
        // run.
        ASSERT_TRUE(p.manager->changeOrganizerAssetToUUID(item, kGone.toLower()));
    });
    EXPECT_EQ(item->uuid(), kGone) << "kept in upper case";
    EXPECT_EQ(p.library->assetWithUUID(kGone), item);
    EXPECT_FALSE(p.library->assetWithUUID(oldUUID));
    EXPECT_EQ(p.manager->parentOfOrganizerAsset(item), parent);
    EXPECT_EQ(p.manager->organizerAssetsUnderParentAsset(parent).indexOf(item), 0) << "in its place";
    EXPECT_EQ(drawing->assetUUID(), kGone);
    EXPECT_EQ(p.manager->loadDrawingWithAsset(item), drawing) << "the drawing follows";
    ASSERT_TRUE(p.manager->saveDrawingOnSuccessClearEdits(drawing, true));
    // Storage files the drawing under the new UUID, so the change has to come before the first
    // save; the next test shows that a stored item is refused.
    EXPECT_TRUE(p.storage->stored.contains(kGone));

    p.context->undo.undo();
    EXPECT_FALSE(p.library->assetWithUUID(kGone));
    EXPECT_FALSE(p.library->assetWithUUID(oldUUID)) << "the new idea space is gone as well";
    EXPECT_EQ(p.manager->organizerAssetsUnderParentAsset(parent).size(), 1);
    p.manager->closeDrawing(before);
}

TEST(TXWikilinkModel, AUUIDChangeIsRefusedWhereItWouldBreakSomething)
{
    Project p;
    const auto parent = p.manager->defaultParentAsset();
    const auto saved = p.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Saved"), parent, -1);
    ASSERT_TRUE(p.manager->saveDrawingOnSuccessClearEdits(saved, true));
    const auto fresh = p.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Fresh"), parent, -1);
    const auto folder = p.manager->createFolderWithTitleParentAtIndex(QStringLiteral("Folder"), parent, -1);
    // Never saved, so it could take a new UUID as in the test above; its two refusals below
    // therefore come from the UUID that is offered, not from the item.
    const auto freshItem = p.library->assetWithUUID(fresh->assetUUID());
    struct Case {
        const char* name;
        TXAssetPointer asset;
        QString uuid;
    };
    // The first two rows and the last offer a free, well-formed UUID and are refused because of
    // the asset. The two with the fresh item offer a malformed UUID and one that the folder
    // already has.
    const Case cases[] = {
        {"stored already", p.library->assetWithUUID(saved->assetUUID()), kGone},
        {"a folder", folder, kGone},
        {"no UUID", freshItem, QStringLiteral("not a uuid")},
        {"a UUID the library holds", freshItem, folder->uuid()},
        {"no asset", nullptr, kGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refusal must leave the item as it was, which also matters for the later row that uses
        // the same fresh item. The row without an asset has nothing to compare.
        const QString before = c.asset ? c.asset->uuid() : QString();
        EXPECT_FALSE(p.manager->changeOrganizerAssetToUUID(c.asset, c.uuid));
        if (c.asset) {
            EXPECT_EQ(c.asset->uuid(), before);
        }
    }
    EXPECT_FALSE(p.library->assetWithUUID(kGone));
}

TEST(TXWikilinkModel, CheckBoxesAreNumberedInTextOrder)
{
    // Three of the five lines hold a box. The second has no list marker and the last has nothing
    // between its brackets, so neither takes a number and the box after the plain line is number
    // 1.
    const QString text = QStringLiteral("- [ ] a\nplain [ ] b\n  * [x] c\n1. [X] d\n- [] e");
    struct Case {
        int index;
        // Swaps one character for one other, so the length of the text and the positions of the
        // other boxes do not change. Empty when no box has that number.
        std::optional<TXTextReplacement> toggle;
    };
    // The first line takes indices 0 to 7 and the second 8 to 19, so the third starts at 20 and
    // the x of its box is at 25. Both x and X are cleared to a space, while ticking writes a
    // lower-case x.
    const Case cases[] = {
        {0, TXTextReplacement{TXTextRange{3, 1}, QStringLiteral("x")}},
        {1, TXTextReplacement{TXTextRange{25, 1}, QStringLiteral(" ")}},
        {2, TXTextReplacement{TXTextRange{34, 1}, QStringLiteral(" ")}},
        {3, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(markdownCheckToggleAtIndex(text, c.index), c.toggle);
    }
}

TEST(TXWikilinkModel, ACheckBoxOfTheTextTogglesAsOneStepKeepingTheAttributes)
{
    Project p;
    const auto drawing = p.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Space"), nullptr, -1);
    auto figure = TXTextFigure::create();
    TXTextAttributes bold;
    bold.setBold(true);
    p.step([&] {
        drawing->topLayer()->addFigure(figure);
        figure->setActiveText(TXAttributedString(QStringLiteral("- [ ] task"), bold));
    });
    p.step([&] { EXPECT_TRUE(figure->toggleMarkdownCheckAtIndex(0)); });
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("- [x] task"));
    // Index 3 is the character that was just replaced, so this shows that the new x took over the
    // bold of the space.
    EXPECT_TRUE(figure->activeText().attributesAtIndex(3).isBold());
    // The text has one box, number 0. A number past the last box is reported as false.
    EXPECT_FALSE(figure->toggleMarkdownCheckAtIndex(1));
    p.context->undo.undo();
    // One undo takes back the toggle alone; the text set in the earlier step is still there.
    EXPECT_EQ(figure->activeText().string(), QStringLiteral("- [ ] task"));
}

TEST(TXWikilinkModel, AFiguresOwnMarkdownChoiceIsOneStep)
{
    Project p;
    const auto drawing = p.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("Space"), nullptr, -1);
    auto figure = TXTextFigure::create();
    p.step([&] { drawing->topLayer()->addFigure(figure); });
    // Not set and set to false both render no Markdown, so the figure has to keep them apart; the
    // undo at the end must lead back to not set.
    EXPECT_FALSE(figure->isRenderMarkdownSet());
    EXPECT_FALSE(figure->renderMarkdown());
    p.step([&] { figure->setRenderMarkdown(true); });
    EXPECT_TRUE(figure->isRenderMarkdownSet());
    EXPECT_TRUE(figure->renderMarkdown());
    // A copy carries the figure's own choice along.
    EXPECT_TRUE(std::static_pointer_cast<TXTextFigure>(figure->copy())->renderMarkdown());
    p.context->undo.undo();
    EXPECT_FALSE(figure->isRenderMarkdownSet());
}

TEST(TXWikilinkModel, ATargetByTitleIsFoundByThatTitleAsAWikilink)
{
    const auto byTitle = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(QStringLiteral("Plans"));
    EXPECT_EQ(byTitle.wikilinkTitle(), QStringLiteral("Plans"));
    // The title must also survive being written as a hyperlink and read back, not just be held in
    // the object.
    const auto decoded = TXBaseJumpTarget::jumpTargetFromHyperlink(byTitle.encodedAsHyperlinkURL());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->wikilinkTitle(), QStringLiteral("Plans"));

    TXBaseJumpTarget both = byTitle;
    // A wikilink title set on the target wins over the title it was made with, and it may carry a
    // part after #, which comes back unchanged.
    both.setWikilinkTitle(QStringLiteral("Plans#Week"));
    EXPECT_EQ(both.wikilinkTitle(), QStringLiteral("Plans#Week")) << "its own title first";
}
