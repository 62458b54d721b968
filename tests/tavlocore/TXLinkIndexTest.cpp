// Backlinks and referrers come from the link index: idea spaces in memory
// answer from their figures, the others from the links saved with them, and
// only idea spaces holding answers are read.
#include "TXManagerTestSupport.h"

#include "tavlocore/links/TXLinkIndex.h"
#include "tavlocore/meta/TXBaseAction.h"

using namespace tavlocore;
using namespace projecttest;
using namespace managertest;

namespace {

const QString kType = QStringLiteral("5F3D2E4B-0000-4000-8000-000000000001");

// Idea spaces: "Ideas" holds the target figure; "Links" holds a figure
// with an inline link to it, a figure jumping to the "Ideas" item and a
// figure referring to the target; "Notes" links to the item in Markdown;
// "Plain" links to nothing.
struct LinkedProject {
    // Builds the links in all the forms the index has to know and saves them, so that the tests
    // can ask both with the idea spaces in memory and after reopening. The UUIDs are kept as
    // strings and stay usable once the figures and the project are gone.
    LinkedProject()
    {
        TXProject& p = *saved.project;
        target = saved.shape->uuid();
        item = saved.ideaSpaceUUID;
        // Actions and references name their target by a jump UUID that the project hands out,
        // while links inside text carry the target as a URL. The index has to lead both forms back
        // to the same target.
        const QString toTarget = p.jumpUUIDForJumpTarget(
            TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(item, target));
        const QString toItem = p.jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(item));

        auto links = addIdeaSpace(QStringLiteral("Links"), &linksUUID);
        auto inlineFigure = addText(*links, QStringLiteral("see the shape"));
        TXAttributedString text = inlineFigure->activeText();
        TXTextAttributes link;
        link.setLink(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(item, target)
                         .encodedAsRelativeHyperlinkURL()
                         .toString());
        // The link covers just a part of the text, so it has to be found in the attributes of a
        // run.
        text.addAttributesInRange(link, TXTextRange{4, 5});
        inlineFigure->setActiveText(text);
        inlineFigureUUID = inlineFigure->uuid();
        auto jumping = addText(*links, QStringLiteral("go"));
        jumping->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(toItem));
        jumpingUUID = jumping->uuid();
        auto referring = addText(*links, QStringLiteral("source"));
        referring->addReference(TXReference{kType, toTarget});
        referringUUID = referring->uuid();

        auto notes = addIdeaSpace(QStringLiteral("Notes"), &notesUUID);
        // Here the link is part of the characters themselves, as Markdown, and no attribute marks
        // it.
        auto markdown = addText(*notes, QStringLiteral("[the ideas](")
                                            + TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(item)
                                                  .encodedAsRelativeHyperlinkURL()
                                                  .toString()
                                            + QStringLiteral(")"));
        markdownUUID = markdown->uuid();
        auto plain = addIdeaSpace(QStringLiteral("Plain"), &plainUUID);
        addText(*plain, QStringLiteral("nothing to see"));
        // The save has to come before the drawings are let go, since an idea space that is not in
        // memory is answered from what was saved. EXPECT is used because googletest's ASSERT
        // macros cannot be used in a constructor.
        EXPECT_TRUE(p.saveOnSuccessClearEdits(true));
        // Gives up the hold on the new drawings, so this struct does not keep them in memory.
        drawings.clear();
    }

    std::shared_ptr<TXBaseDrawing> addIdeaSpace(const QString& title, QString* uuid)
    {
        auto drawing = saved.project->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        *uuid = drawing->assetUUID();
        // Holds the drawing until the constructor has filled and saved it.
        drawings.push_back(drawing);
        return drawing;
    }

    static std::shared_ptr<TXTextFigure> addText(TXBaseDrawing& drawing, const QString& text)
    {
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(0, 0, 100, 30));
        figure->setActiveText(TXAttributedString(text));
        drawing.topLayer()->addFigure(figure);
        return figure;
    }

    // Closes the project; the next opening finds the package as saved.
    void close()
    {
        // The drawing and the figures are released before the project closes, so nothing of the
        // old project is kept alive here. Afterwards saved.project is null, and a test goes on
        // with the path and the UUIDs alone.
        saved.drawing.reset();
        saved.shape.reset();
        saved.text.reset();
        saved.project->close();
        saved.project.reset();
    }

    SavedProject saved;
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
    QString target, item, linksUUID, notesUUID, plainUUID;
    QString inlineFigureUUID, jumpingUUID, referringUUID, markdownUUID;
};

// Sorted, as the order of answers is not part of what the tests promise. Expected lists of more
// than one UUID go through sorted() too, because the UUIDs are new in each run.
QStringList figureUUIDs(const QList<TXBaseJumpTarget>& targets)
{
    QStringList uuids;
    for (const TXBaseJumpTarget& target : targets)
        uuids.append(target.figureUUID());
    uuids.sort();
    return uuids;
}

QStringList figureUUIDs(const std::vector<std::shared_ptr<TXBaseFigure>>& figures)
{
    QStringList uuids;
    for (const auto& figure : figures)
        uuids.append(figure->uuid());
    uuids.sort();
    return uuids;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The same answers whether the idea spaces are in memory or not.
void expectAnswers(TXProject& project, const LinkedProject& linked)
{
    // The inline link names both the item and the figure in it, yet it counts for the figure
    // alone: asking for the item does not return it.
    EXPECT_EQ(figureUUIDs(project.jumpTargetsToUUID(linked.target)), QStringList{linked.inlineFigureUUID});
    EXPECT_EQ(figureUUIDs(project.jumpTargetsToUUID(linked.item)),
              sorted({linked.jumpingUUID, linked.markdownUUID}));
    // A reference is not a jump, so the referring figure appears here and not among the jump
    // targets above.
    const auto referrers = project.referrersToUUID(linked.target);
    ASSERT_EQ(referrers.size(), 1);
    EXPECT_EQ(referrers.first().first.figureUUID(), linked.referringUUID);
    EXPECT_EQ(referrers.first().first.organizerItemAssetUUID(), linked.linksUUID);
    EXPECT_EQ(referrers.first().second, kType);
    // With true, figures that jump through their action are left out and links in the text remain;
    // with false, both are returned. The jumping figure is what tells the two calls apart.
    EXPECT_EQ(figureUUIDs(project.figuresThatJumpToUUIDInlineOnly(linked.target, true)),
              QStringList{linked.inlineFigureUUID});
    EXPECT_EQ(figureUUIDs(project.figuresThatJumpToUUIDInlineOnly(linked.item, true)), QStringList{linked.markdownUUID});
    EXPECT_EQ(figureUUIDs(project.figuresThatJumpToUUIDInlineOnly(linked.item, false)),
              sorted({linked.jumpingUUID, linked.markdownUUID}));
    EXPECT_TRUE(project.jumpTargetsToUUID(linked.plainUUID).isEmpty());
}

TEST(TXLinkIndex, IdeaSpacesInMemoryAnswerFromTheirFigures)
{
    LinkedProject linked;
    // Loaded again and held, with an unsaved change.
    TXProject& project = *linked.saved.project;
    auto links = project.organizerItemManager()->loadDrawingWithAsset(project.assetLibrary()->assetWithUUID(linked.linksUUID));
    expectAnswers(project, linked);
    // The change is made to the figure in memory and not saved. The saved links still hold the old
    // one, so an empty answer shows that they were not used for this idea space.
    links->findFigureWithUUID(linked.inlineFigureUUID)->setActiveText(TXAttributedString(QStringLiteral("unlinked")));
    EXPECT_TRUE(project.jumpTargetsToUUID(linked.target).isEmpty()) << "the unsaved change counts";
}

TEST(TXLinkIndex, OnlyIdeaSpacesHoldingAnswersAreRead)
{
    LinkedProject linked;
    const QString path = linked.saved.path;
    // The project is closed before the stored file is replaced, so the next one has to take
    // everything from the package.
    linked.close();
    // A read of an idea space that holds no answer would report it damaged.
    writeStoredFile(path, QStringLiteral("Library/%1.tavloAsset/Drawing.cbor").arg(linked.plainUUID),
                    QByteArrayLiteral("not an idea space"));

    auto project = reopen(path);
    ASSERT_TRUE(project);
    // The questions come first, because an idea space is read, if at all, while they are being
    // answered. The list of problems is meaningful only after that.
    expectAnswers(*project, linked);
    EXPECT_TRUE(project->openingProblems().isEmpty()) << "the idea space without links was not read";

    // Figures found in idea spaces not in memory can be changed and saved.
    const auto figures = project->figuresThatJumpToUUIDInlineOnly(linked.item, true);
    ASSERT_EQ(figures.size(), 1u);
    // The new text is still a Markdown link, but one that names no target, so the figure must
    // vanish from the answers for the item.
    figures.front()->setActiveText(TXAttributedString(QStringLiteral("[Renamed](tavlo:///?x)")));
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
    // Reopening shows two things: the change reached the stored idea space although the test never
    // loaded it itself, and the saved index was brought up to date with it.
    project->close();
    project = reopen(path);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->findFigureWithUUID(linked.markdownUUID)->activeText().string(),
              QStringLiteral("[Renamed](tavlo:///?x)"));
    EXPECT_EQ(figureUUIDs(project->jumpTargetsToUUID(linked.item)), QStringList{linked.jumpingUUID})
        << "the save took the link out of the index";
    project->close();
}

// The reference sits on the idea space's asset and not on a figure in it, so the answer names the
// item and leaves the figure UUID empty.
TEST(TXLinkIndex, OrganizerItemsReferringToAnItemAreReferrers)
{
    LinkedProject linked;
    TXProject& project = *linked.saved.project;
    const QString toItem = project.jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(linked.item));
    project.assetLibrary()->assetWithUUID(linked.notesUUID)->addReference(TXReference{kType, toItem});
    const auto referrers = project.referrersToUUID(linked.item);
    ASSERT_EQ(referrers.size(), 1);
    EXPECT_EQ(referrers.first().first.organizerItemAssetUUID(), linked.notesUUID);
    EXPECT_TRUE(referrers.first().first.figureUUID().isEmpty());
    EXPECT_EQ(referrers.first().second, kType);
}

// Without a readable index the package must still give the full answers, by reading the idea
// spaces once and keeping what was found.
TEST(TXLinkIndex, PackagesWithoutAUsableIndexAreIndexedOnce)
{
    for (const bool damaged : {false, true}) {
        LinkedProject linked;
        const QString path = linked.saved.path;
        linked.close();
        if (damaged)
            writeStoredFile(path, QStringLiteral("Links.cbor"), QByteArrayLiteral("damaged"));
        else
            removeStoredFile(path, QStringLiteral("Links.cbor"));

        auto project = reopen(path);
        ASSERT_TRUE(project);
        // A missing index is no problem to report, while a damaged one is reported once.
        EXPECT_EQ(project->openingProblems().size(), damaged ? 1 : 0);
        // Opening alone indexes nothing; the questions asked next do. The plain idea space is then
        // known as well, though it holds no link, so it need not be read again to learn that.
        EXPECT_FALSE(project->linkIndex()->hasIndexedIdeaSpace(linked.linksUUID));
        expectAnswers(*project, linked);
        EXPECT_TRUE(project->linkIndex()->hasIndexedIdeaSpace(linked.plainUUID));
        EXPECT_FALSE(project->isEdited()) << "indexing is no edit";
        // The project does not count as edited, yet saving must write the index, or the work would
        // be repeated at each opening.
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
        project->close();
        EXPECT_TRUE(readStoredFile(path, QStringLiteral("Links.cbor")));
        // Removes the folder that holds the package, once the project is closed, so the second
        // pass leaves nothing behind and meets nothing of the first.
        QDir(QFileInfo(path).absolutePath()).removeRecursively();
    }
}

} // namespace
