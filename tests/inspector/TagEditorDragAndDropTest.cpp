/*
 * Drives the tag editor's drag-and-drop entry points directly, with no mouse events: a drag is
 * built as mime data, offered through the validating call, then through the accepting one, and the
 * resulting names are compared. Row drags are written by the outline itself, so they carry what a
 * user's drag would; file drags are plain URL lists. Each test creates its sets first, opens the
 * tags page for the figures made in SetUp, and then looks up rows. One fixture works on the
 * project the base fixture provides, the other on a package on disk that is saved and read back.
 */
#include "inspector/TagEditorCommandsFixture.h"

#include "controls/lists/DraggingInfo.h"
#include "platform/Pasteboard.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

using namespace tavlo::journeys;

namespace {

using controls::OutlineItem;
using controls::OutlineView;
using inspector::TagEditor;

// Holds the drag builders and the two drop calls that both test fixtures share. A derived fixture
// has to fill figures in its own SetUp, because this class leaves the list empty and every test
// passes it to tagsPageFor.
class TagEditorDropFixture : public TagEditorCommandsFixture {
protected:
    // The rows' drag as the outline writes it; null when no row gives one.
    template <class... Rows>
    std::unique_ptr<QMimeData> dragOf(const Rows&... items)
    {
        // The comma fold runs left to right, so rows are listed in argument order. Sets and tags
        // can be mixed in one call.
        QList<int> rows;
        (rows.append(rowOf(items)), ...);
        // The returned pointer owns the mime data. Other code takes data.get(), so the result has
        // to stay in scope until the last drop that uses it.
        return std::unique_ptr<QMimeData>(outline()->mimeDataForDraggedRows(rows));
    }

    // The info borrows the mime data and does not free it.
    controls::DraggingInfo infoFor(const QMimeData* data, QObject* source) const
    {
        controls::DraggingInfo info;
        info.draggingPasteboard = data;
        info.draggingSource = source;
        // Both actions are offered each time, so a Move or Copy answer is the editor's own choice:
        // tests expect Move for rows and Copy for files.
        info.draggingSourceOperationMask = Qt::MoveAction | Qt::CopyAction;
        return info;
    }

    // A null item means the root list, and childIndex is the gap before the child with that
    // number, so the child count itself is the gap at the end. DropOnItemIndex stands for the row
    // itself instead of a gap. The outline is named as the source even for file drags.
    Qt::DropAction validate(const QMimeData* data, OutlineItem item, int childIndex)
    {
        return editor->outlineViewValidateDropProposedItemProposedChildIndex(outline(), infoFor(data, outline()), item,
                                                                             childIndex);
    }

    // Goes straight to the accepting call without validating first. Tests rely on this to show
    // that a refused drop is also refused when it is taken anyway.
    bool accept(const QMimeData* data, OutlineItem item, int childIndex)
    {
        const bool accepted =
            editor->outlineViewAcceptDropItemChildIndex(outline(), infoFor(data, outline()), item, childIndex);
        // Settles before returning, so callers compare names and selection afterwards.
        settle();
        return accepted;
    }

    // A file in the test's folder: a small picture for ".png", else text.
    QString file(const QString& name)
    {
        // The path depends on the name alone, so using a name twice in one test overwrites the
        // earlier file.
        const QString path = folder.filePath(name);
        if (name.endsWith(QLatin1String(".png"))) {
            QImage image(8, 8, QImage::Format_ARGB32);
            // A new QImage has undefined pixels until it is filled.
            image.fill(Qt::red);
            // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function
            // that returns a value.
            EXPECT_TRUE(image.save(path, "PNG"));
        } else {
            // The local QFile closes at the end of this block, so the text is on disk before the
            // path is handed out.
            QFile text(path);
            EXPECT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("not a picture\n");
        }
        return path;
    }

    // Does not check that the paths exist, which lets a test offer a file that was never written.
    static std::unique_ptr<QMimeData> filesDrag(const QStringList& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }

    // Filled by the derived fixtures' SetUp and handed to tagsPageFor to open the page.
    TXFigureList figures;
};

class TagEditorDragAndDropTest : public TagEditorDropFixture {
protected:
    void SetUp() override
    {
        TagEditorDropFixture::SetUp();
        figures = addTextFigures(1);
    }
};

// Gap numbers count the list as it stands before the move. Dragging Two (1) and Four (3) to gap 2
// takes both out, leaving One and Three, and puts them back between those two: One, Two, Four,
// Three. Two was above the gap, so removing it shifts the insertion point from 2 to 1.
TEST_F(TagEditorDragAndDropTest, TwoTagsDraggedBetweenTheSecondAndThirdLandThere)
{
    const TXAssetTagSetPointer steps = addGlobalSet(
        QStringLiteral("Steps"), {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                                  QStringLiteral("Four")});
    ASSERT_TRUE(tagsPageFor(figures));
    const auto data = dragOf(steps->tags().at(1), steps->tags().at(3));
    ASSERT_TRUE(data);
    // A drag of several rows holds one mime item per row. Each carries its tag's uuid and the uuid
    // of the set it came from, which is how a drop can tell tags of different sets apart.
    const QList<const QMimeData*> items = platform::DraggedItemsMimeData::itemsOf(data.get());
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(QString::fromUtf8(items.at(0)->data(TagEditor::kPrivateTagType)), steps->tags().at(1)->uuid());
    EXPECT_EQ(QString::fromUtf8(items.at(1)->data(TagEditor::kPrivateTagSourceTagSetType)), steps->uuid());
    // Selects one of the moved rows beforehand, so that the empty selection checked after the drop
    // is a real change.
    outline()->selectRowIndexesByExtendingSelection({rowOf(steps->tags().at(1))}, false);

    ASSERT_EQ(validate(data.get(), TagEditor::itemOf(steps), 2), Qt::MoveAction);
    ASSERT_TRUE(accept(data.get(), TagEditor::itemOf(steps), 2));
    EXPECT_EQ(namesOf(steps->tags()), (QStringList{QStringLiteral("One"), QStringLiteral("Two"),
                                                   QStringLiteral("Four"), QStringLiteral("Three")}));
    EXPECT_TRUE(outline()->selectedRowIndexes().isEmpty());
}

// Puts one row of every kind on the page and asks the editor for a drag writer for each. No writer
// means the row can't be dragged.
TEST_F(TagEditorDragAndDropTest, OnlyMovableRowsCanBeDragged)
{
    const TXAssetTagPointer keyword = project()->assetLibrary()->addTagWithName(QStringLiteral("Plans"));
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open")});
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red")});
    const TXAssetTagSetPointer sorted = addGlobalSet(QStringLiteral("Sorted"), {QStringLiteral("A")});
    // Sorting fixes the order of the tags, so the tag in this set is expected to give no drag,
    // unlike the one in Status.
    sorted->setTagsAutoSorted(true);
    // A tag in the unnamed global set is what the checks below call a global keyword. It can be
    // dragged, while a project keyword can't.
    const TXAssetTagPointer someday = TXAssetTag::assetTagWithNameImage(QStringLiteral("Some Day"));
    globalSets().globalUnnamedTagSet()->addTag(someday);
    globalSets().save();
    // Looking up the inline name yields a tag Design inside a set of its own, the extracted set.
    // Neither of them can be dragged.
    const TXAssetTagPointer extracted = project()->tagForInlineTagName(QStringLiteral("#Phase/Design"));
    ASSERT_TRUE(extracted);
    ASSERT_TRUE(tagsPageFor(figures));
    // Takes a set or a tag, and owns the writer so that it is freed after the check.
    const auto writes = [&](const auto& row) {
        const int index = rowOf(row);
        // Without this, a row missing from the page could pass for one that refuses to be dragged.
        EXPECT_GE(index, 0);
        std::unique_ptr<QMimeData> data(
            editor->outlineViewPasteboardWriterForItem(outline(), outline()->itemAtRow(index)));
        return bool(data);
    };
    // The first two entries of tagSets() are the project's and the global keywords, ahead of the
    // named sets.
    EXPECT_FALSE(writes(editor->tagSets().at(0))) << "project keywords";
    EXPECT_FALSE(writes(editor->tagSets().at(1))) << "global keywords";
    EXPECT_TRUE(writes(status));
    EXPECT_TRUE(writes(colours));
    EXPECT_FALSE(writes(extracted->tagSet())) << "extracted set";
    EXPECT_FALSE(writes(keyword)) << "project keyword";
    EXPECT_TRUE(writes(someday)) << "global keyword";
    EXPECT_TRUE(writes(status->tags().first()));
    EXPECT_FALSE(writes(sorted->tags().first())) << "tag of a sorted set";
    EXPECT_FALSE(writes(extracted)) << "extracted tag";
    // Another view's rows are not this editor's.
    EXPECT_FALSE(editor->outlineViewPasteboardWriterForItem(nullptr, TagEditor::itemOf(status)));
}

// Runs a table of drags and targets through validate, with allowed moves next to the refused ones
// so that a blanket refusal would fail too. Root gaps are computed from the editor's list instead
// of being written as fixed numbers.
TEST_F(TagEditorDragAndDropTest, DropsThatBreakTheRulesAreRefused)
{
    const TXAssetTagSetPointer status = addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open")});
    const TXAssetTagSetPointer phase = addProjectSet(QStringLiteral("Phase"), {QStringLiteral("Design")});
    const TXAssetTagSetPointer colours =
        addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red"), QStringLiteral("Blue")});
    const TXAssetTagSetPointer places =
        addGlobalSet(QStringLiteral("Places"), {QStringLiteral("Home"), QStringLiteral("Work")});
    ASSERT_TRUE(tagsPageFor(figures));
    const int firstGlobal = int(editor->indexOfFirstRealTagSet());
    // The gaps below are counted from this index, so the test stops here if Colours is not the
    // first global set.
    ASSERT_EQ(editor->tagSets().at(firstGlobal), colours);
    // Index of Phase, the lower of the two project sets. The gap at +1 lies just below Phase and
    // is allowed, while +2 is past a further row. With Status directly above Phase, -1 is the gap
    // above Status and -2 is one too high.
    const int lastProjectRow = int(editor->tagSets().indexOf(phase));

    const auto twoSets = dragOf(colours->tags().first(), places->tags().first());
    const auto red = dragOf(colours->tags().first());
    const auto statusSet = dragOf(status);
    const auto placesSet = dragOf(places);
    // A drag that claims both kinds of row.
    auto both = std::make_unique<QMimeData>();
    // All three uuids belong to existing rows, so the refusal comes from the mix of kinds and not
    // from an unknown set or tag.
    both->setData(TagEditor::kPrivateTagSetType, places->uuid().toUtf8());
    both->setData(TagEditor::kPrivateTagType, colours->tags().first()->uuid().toUtf8());
    both->setData(TagEditor::kPrivateTagSourceTagSetType, colours->uuid().toUtf8());

    // The data pointer is borrowed from the drags above, which live until the end of the test.
    struct Case {
        const char* name;
        const QMimeData* data;
        OutlineItem item;
        int childIndex;
        Qt::DropAction expected;
    };
    // Red into Colours at 2 is the gap after Blue, the end of a two-tag set, and is a valid move.
    const QList<Case> cases = {
        {"tags of two sets", twoSets.get(), TagEditor::itemOf(colours), 0, Qt::IgnoreAction},
        {"a tag into another set", red.get(), TagEditor::itemOf(places), 0, Qt::IgnoreAction},
        {"a tag onto its set's row", red.get(), TagEditor::itemOf(colours), OutlineView::DropOnItemIndex,
         Qt::IgnoreAction},
        {"a tag among the root rows", red.get(), nullptr, firstGlobal, Qt::IgnoreAction},
        {"a tag within its set", red.get(), TagEditor::itemOf(colours), 2, Qt::MoveAction},
        {"a project set below the global sets", statusSet.get(), nullptr, lastProjectRow + 2, Qt::IgnoreAction},
        {"a project set above the project sets", statusSet.get(), nullptr, lastProjectRow - 2, Qt::IgnoreAction},
        {"a project set among the project sets", statusSet.get(), nullptr, lastProjectRow + 1, Qt::MoveAction},
        {"a project set into a set", statusSet.get(), TagEditor::itemOf(phase), 0, Qt::IgnoreAction},
        {"a global set above the first global set", placesSet.get(), nullptr, firstGlobal - 1, Qt::IgnoreAction},
        {"a global set among the global sets", placesSet.get(), nullptr, firstGlobal, Qt::MoveAction},
        {"both kinds of row", both.get(), nullptr, firstGlobal, Qt::IgnoreAction},
        {"both kinds of row into a set", both.get(), TagEditor::itemOf(colours), 0, Qt::IgnoreAction},
    };
    for (const Case& c : cases) {
        // A row that gives no drag would leave null here, so the test stops and names the case.
        ASSERT_TRUE(c.data) << c.name;
        EXPECT_EQ(validate(c.data, c.item, c.childIndex), c.expected) << c.name;
    }
    // Refused drops taken anyway change nothing.
    EXPECT_FALSE(accept(red.get(), TagEditor::itemOf(places), 0));
    EXPECT_FALSE(accept(both.get(), nullptr, firstGlobal));
    EXPECT_EQ(namesOf(colours->tags()), (QStringList{QStringLiteral("Red"), QStringLiteral("Blue")}));
    EXPECT_EQ(namesOf(places->tags()), (QStringList{QStringLiteral("Home"), QStringLiteral("Work")}));
}

// Gap 0 would turn Blue, Red into Red, Blue, so the refusal can't be put down to a drop that
// changes nothing.
TEST_F(TagEditorDragAndDropTest, ATagWithinAnAutomaticallySortedSetIsRefused)
{
    const TXAssetTagSetPointer colours =
        addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Blue"), QStringLiteral("Red")});
    ASSERT_TRUE(tagsPageFor(figures));
    const auto red = dragOf(colours->tags().at(1));
    ASSERT_TRUE(red);
    // Sorting is switched on after the drag is made, since a tag of a sorted set gives no drag at
    // all. This is the case of a set that becomes sorted while a drag is under way.
    colours->setTagsAutoSorted(true);
    EXPECT_EQ(validate(red.get(), TagEditor::itemOf(colours), 0), Qt::IgnoreAction);
}

// Moves a project set up to the top of its list, then a global set down to the end of its own.
// Both drops go to the root list, so the item is null.
TEST_F(TagEditorDragAndDropTest, SetsMoveWithinTheirOwnList)
{
    const TXAssetTagSetPointer one = addProjectSet(QStringLiteral("P1"), {});
    addProjectSet(QStringLiteral("P2"), {});
    const TXAssetTagSetPointer three = addProjectSet(QStringLiteral("P3"), {});
    const TXAssetTagSetPointer first = addGlobalSet(QStringLiteral("G1"), {});
    addGlobalSet(QStringLiteral("G2"), {});
    addGlobalSet(QStringLiteral("G3"), {});
    ASSERT_TRUE(tagsPageFor(figures));

    const auto last = dragOf(three);
    // An outline row equals a root index only while no row above it shows children. The sets here
    // are empty, so the row of P1 can serve as the gap above it.
    const int firstProjectRow = rowOf(one);
    ASSERT_EQ(validate(last.get(), nullptr, firstProjectRow), Qt::MoveAction);
    ASSERT_TRUE(accept(last.get(), nullptr, firstProjectRow));
    EXPECT_EQ(namesOf(project()->projectTagSets()),
              (QStringList{QStringLiteral("P3"), QStringLiteral("P1"), QStringLiteral("P2")}));

    const auto firstGlobal = dragOf(first);
    // One past the last index, which is the gap below the last global set.
    const int end = int(editor->tagSets().size());
    ASSERT_EQ(validate(firstGlobal.get(), nullptr, end), Qt::MoveAction);
    ASSERT_TRUE(accept(firstGlobal.get(), nullptr, end));
    EXPECT_EQ(globalSetNames(), (QStringList{QStringLiteral("G2"), QStringLiteral("G3"), QStringLiteral("G1")}));
}

// Sets hidden in the project are off screen but keep their places: a set
// dropped after the last one shown lands after it, not before it.
TEST_F(TagEditorDragAndDropTest, SetsMovedPastSetsHiddenOffScreenLandWhereDropped)
{
    const TXAssetTagSetPointer p1 = addProjectSet(QStringLiteral("P1"), {});
    const TXAssetTagSetPointer hiddenProject = addProjectSet(QStringLiteral("PH"), {});
    const TXAssetTagSetPointer p2 = addProjectSet(QStringLiteral("P2"), {});
    const TXAssetTagSetPointer g1 = addGlobalSet(QStringLiteral("G1"), {});
    const TXAssetTagSetPointer hiddenGlobal = addGlobalSet(QStringLiteral("GH"), {});
    addGlobalSet(QStringLiteral("G2"), {});
    project()->setTagSetHidden(hiddenProject, true);
    project()->setTagSetHidden(hiddenGlobal, true);
    settle();
    ASSERT_TRUE(tagsPageFor(figures));
    // The next two checks make sure the hidden sets really are off screen. With them showing, the
    // drops below would not test anything special.
    ASSERT_FALSE(editor->showHiddenTagSetsCheckbox()->isChecked());
    ASSERT_FALSE(editor->tagSets().contains(hiddenProject));

    const auto project1 = dragOf(p1);
    // The gap just below P2, counted in the list that leaves out PH.
    const int afterP2 = rowOf(p2) + 1;
    ASSERT_EQ(validate(project1.get(), nullptr, afterP2), Qt::MoveAction);
    ASSERT_TRUE(accept(project1.get(), nullptr, afterP2));
    // Skips the two keyword entries at the front. This list leaves out hidden sets, so it shows P1
    // after P2 but says nothing about PH.
    EXPECT_EQ(namesOf(project()->allVisibleTagSets()).mid(2, 2), (QStringList{QStringLiteral("P2"), QStringLiteral("P1")}));

    const auto global1 = dragOf(g1);
    // The editor shows G1 and G2 while the full list is G1, GH, G2. Used unchanged in the full
    // list, the visible gap 2 would fall before G2 and give GH, G1, G2. The expected GH, G2, G1
    // needs the gap translated to the end of the full list.
    const int end = int(editor->tagSets().size());
    ASSERT_TRUE(accept(global1.get(), nullptr, end));
    EXPECT_EQ(globalSetNames(), (QStringList{QStringLiteral("GH"), QStringLiteral("G2"), QStringLiteral("G1")}));
}

// A drop of mixed files is accepted if it holds a picture, and the text files on either side of it
// add no tags. The name loses its extension, and "-" and "_" turn into spaces.
TEST_F(TagEditorDragAndDropTest, DroppedPicturesBecomeTagsNamedAfterTheirFiles)
{
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Green")});
    ASSERT_TRUE(tagsPageFor(figures));
    const auto drop = filesDrag({file(QStringLiteral("notes.txt")), file(QStringLiteral("red-flag_big.png")),
                                 file(QStringLiteral("more.txt"))});
    ASSERT_EQ(validate(drop.get(), TagEditor::itemOf(colours), 0), Qt::CopyAction);
    ASSERT_TRUE(accept(drop.get(), TagEditor::itemOf(colours), 0));
    EXPECT_EQ(namesOf(colours->tags()), (QStringList{QStringLiteral("red flag big"), QStringLiteral("Green")}));
    EXPECT_TRUE(colours->tags().first()->hasImage());

    // Joined capitalized words come apart.
    const struct {
        const char* file;
        const char* name;
    } names[] = {{"RedFlag.png", "Red Flag"}, {"HTMLFile.png", "HTML File"}, {"plan_B-2.png", "plan B 2"}};
    // A run of capitals stays together up to the one that starts the next word, so HTMLFile gives
    // "HTML File". Each drop goes to the set's current size, which makes the new tag the last one.
    for (const auto& each : names) {
        const auto one = filesDrag({file(QLatin1String(each.file))});
        ASSERT_TRUE(accept(one.get(), TagEditor::itemOf(colours), int(colours->tags().size()))) << each.file;
        EXPECT_EQ(colours->tags().last()->name(), QLatin1String(each.name)) << each.file;
    }
}

// Each case has one thing wrong: either unusable files over a set that takes pictures, or a good
// picture over a target that takes none.
TEST_F(TagEditorDragAndDropTest, FileDropsWithoutAPictureOrASetToTakeThemAreRefused)
{
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Green")});
    const TXAssetTagPointer extracted = project()->tagForInlineTagName(QStringLiteral("#Phase/Design"));
    ASSERT_TRUE(extracted);
    ASSERT_TRUE(tagsPageFor(figures));
    const auto picture = filesDrag({file(QStringLiteral("flag.png"))});
    const auto texts = filesDrag({file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))});
    // The address ends in ".png", so a check of the name alone would let it through.
    const auto web = filesDrag({QStringLiteral("https://example.com/flag.png")});
    const auto missing = filesDrag({folder.filePath(QStringLiteral("gone.png"))});
    // A directory with a picture's name, to show that the entry has to be a file.
    QDir(folder.path()).mkdir(QStringLiteral("folder.png"));
    const auto directory = filesDrag({folder.filePath(QStringLiteral("folder.png"))});
    struct Case {
        const char* name;
        const QMimeData* data;
        OutlineItem item;
        int childIndex;
    };
    const QList<Case> cases = {
        {"no picture", texts.get(), TagEditor::itemOf(colours), 0},
        {"a web address", web.get(), TagEditor::itemOf(colours), 0},
        {"a missing file", missing.get(), TagEditor::itemOf(colours), 0},
        {"a folder", directory.get(), TagEditor::itemOf(colours), 0},
        {"onto the whole outline", picture.get(), nullptr, OutlineView::DropOnItemIndex},
        {"onto a set's row", picture.get(), TagEditor::itemOf(colours), OutlineView::DropOnItemIndex},
        {"onto a tag's row", picture.get(), TagEditor::itemOf(colours->tags().first()), OutlineView::DropOnItemIndex},
        {"into the project keywords", picture.get(), TagEditor::itemOf(editor->tagSets().first()), 0},
        {"into an extracted set", picture.get(), TagEditor::itemOf(extracted->tagSet()), 0},
    };
    // Both calls are tried, so accepting has to refuse by itself and can't lean on validate having
    // been asked first.
    for (const Case& c : cases) {
        EXPECT_EQ(validate(c.data, c.item, c.childIndex), Qt::IgnoreAction) << c.name;
        EXPECT_FALSE(accept(c.data, c.item, c.childIndex)) << c.name;
    }
    EXPECT_EQ(namesOf(colours->tags()), QStringList{QStringLiteral("Green")});
    // The library's own tags are the project keywords, which must not have gained one from the
    // drop.
    EXPECT_TRUE(project()->assetLibrary()->tags().isEmpty());
    EXPECT_EQ(namesOf(extracted->tagSet()->tags()), QStringList{QStringLiteral("Design")});
}

// Read-only blocks reordering tags, reordering sets and adding pictures in the project's own sets,
// while a global set still takes the same picture.
TEST_F(TagEditorDragAndDropTest, AReadOnlyProjectTakesNoDropsIntoItsOwnSets)
{
    const TXAssetTagSetPointer status =
        addProjectSet(QStringLiteral("Status"), {QStringLiteral("Open"), QStringLiteral("Done")});
    const TXAssetTagSetPointer phase = addProjectSet(QStringLiteral("Phase"), {});
    const TXAssetTagSetPointer colours = addGlobalSet(QStringLiteral("Colours"), {QStringLiteral("Red")});
    ASSERT_TRUE(tagsPageFor(figures));
    // The drags are made while the project is still writable, so the refusals below come from the
    // drop and not from rows that give no drag.
    const auto done = dragOf(status->tags().at(1));
    const auto phaseSet = dragOf(phase);
    const auto picture = filesDrag({file(QStringLiteral("flag.png"))});
    project()->setReadOnly(true);
    EXPECT_EQ(validate(done.get(), TagEditor::itemOf(status), 0), Qt::IgnoreAction);
    EXPECT_FALSE(accept(done.get(), TagEditor::itemOf(status), 0));
    // The gap above Status. In a writable project this would put Phase first, so the unchanged
    // order checked below means something.
    EXPECT_EQ(validate(phaseSet.get(), nullptr, rowOf(status)), Qt::IgnoreAction);
    EXPECT_FALSE(accept(phaseSet.get(), nullptr, rowOf(status)));
    EXPECT_EQ(validate(picture.get(), TagEditor::itemOf(status), 0), Qt::IgnoreAction);
    EXPECT_FALSE(accept(picture.get(), TagEditor::itemOf(status), 0));
    EXPECT_EQ(namesOf(status->tags()), (QStringList{QStringLiteral("Open"), QStringLiteral("Done")}));
    EXPECT_EQ(namesOf(project()->projectTagSets()), (QStringList{QStringLiteral("Status"), QStringLiteral("Phase")}));
    // The shared sets are not the project's to keep.
    EXPECT_EQ(validate(picture.get(), TagEditor::itemOf(colours), 1), Qt::CopyAction);
    EXPECT_TRUE(accept(picture.get(), TagEditor::itemOf(colours), 1));
    EXPECT_EQ(namesOf(colours->tags()), (QStringList{QStringLiteral("Red"), QStringLiteral("flag")}));
    project()->setReadOnly(false);
}

// A picture dropped into a project's own set is kept with the project.
class TagEditorSavedProjectDropTest : public TagEditorDropFixture {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so tests here can use controller
    // and view without checking them again.
    void SetUp() override
    {
        TagEditorDropFixture::SetUp();
        location = folder.filePath(QStringLiteral("Stickers.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location));
        // controller and view are inherited, and are pointed here at the window of the package
        // just opened.
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        ASSERT_TRUE(view) << "the project opens on its idea space";
        figures = addTextFigures(1);
    }

    // Path of the package, needed again to read the saved project back from disk.
    QString location;
};

// Goes through the whole path from drop to disk: the drop has to mark the project as edited, or
// Save stays disabled, and both the tag and its image have to be written.
TEST_F(TagEditorSavedProjectDropTest, APictureDroppedIntoAProjectSetSurvivesSavingAndReopening)
{
    const TXAssetTagSetPointer stickers = addProjectSet(QStringLiteral("Stickers"), {QStringLiteral("Star")});
    // Saved first, so that only the drop leaves something to save.
    tavlocore::TXError error;
    ASSERT_TRUE(project()->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
    ASSERT_TRUE(tagsPageFor(figures));
    const auto drop = filesDrag({file(QStringLiteral("red-flag_big.png"))});
    // Star is the only tag, so gap 1 is the end of the set.
    ASSERT_EQ(validate(drop.get(), TagEditor::itemOf(stickers), 1), Qt::CopyAction);
    ASSERT_TRUE(accept(drop.get(), TagEditor::itemOf(stickers), 1));
    activate(controller->window());
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:"))) << "File › Save is enabled after the drop";

    // Opens a second, read-only project object from the package, so the checks see what was
    // written and not what is still in memory.
    auto reopened = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(location, QString(), true, &error);
    ASSERT_TRUE(reopened) << error.localizedDescription.toStdString();
    TXAssetTagSetPointer kept;
    // The reopened project has set objects of its own, so the set is found by uuid. With no match,
    // kept stays null and the next check stops the test.
    for (const TXAssetTagSetPointer& set : reopened->projectTagSets())
        if (set->uuid() == stickers->uuid())
            kept = set;
    ASSERT_TRUE(kept);
    EXPECT_EQ(namesOf(kept->tags()), (QStringList{QStringLiteral("Star"), QStringLiteral("red flag big")}));
    // The name alone could survive without the picture, so the image is checked separately.
    EXPECT_TRUE(kept->tags().last()->hasImage());
    reopened->close();
}

} // namespace
