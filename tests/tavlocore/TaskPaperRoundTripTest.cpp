/*
 * Checks that TaskPaper text keeps an outline's structure and meta data on its way out and back.
 * The first test builds a collection of figures, exports it and parses the text into a new tree,
 * with separate name tables for writing and reading. The second parses text whose tag stands after
 * a project's colon. The third works one level lower, on outlines without figures: it reads a
 * saved input, writes it, and requires that a second read and write change nothing.
 */
#include "CollectionParserTestSupport.h"
#include "FigureTestContext.h"

#include "support/RegressionInputs.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/export/TXCollectionExport.h"
#include "tavlocore/export/TXOutlineTextWriter.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/parsing/TXOutlineTextReader.h"

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Whether the check mark is visible is what separates a task from other items here; figures made
// without the flag keep the default.
std::shared_ptr<TXTextFigure> item(const QString& text, bool task = false)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(text));
    figure->setBounds(QRectF(0, 0, 60, 20));
    if (task)
        figure->setCheckmarkVisible(true);
    return figure;
}

} // namespace

TEST(TaskPaperRoundTrip, ProjectsTagsAndItemsWithoutTextReadBack)
{
    DrawingFixture f;
    MemoryMetaNames names;
    auto collection = f.add(TXCollectionFigure::create(QString(), nullptr));
    // Errands and the blank item have children and are written as projects ending in a colon. The
    // two titles that already end in a colon are the awkward cases: one has no child and the other
    // has one, and both must come back with a single colon.
    const auto errands = item(QStringLiteral("Errands"));
    const auto milk = item(QStringLiteral("Milk"), true);
    const auto bread = item(QStringLiteral("Bread"), true);
    const auto blank = item(QString());
    const auto first = item(QStringLiteral("First"), true);
    const auto second = item(QStringLiteral("Second"));
    const auto noteWithColon = item(QStringLiteral("Time:"));
    const auto projectWithColon = item(QStringLiteral("Later:"));
    const auto someday = item(QStringLiteral("Someday"), true);
    f.context->quietly([&] {
        collection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Week")));
        // A null parent puts the figure directly under the root. Siblings come out in the order of
        // these calls, which the expected tree relies on.
        collection->addChildFigure(errands, nullptr);
        collection->addChildFigure(milk, errands);
        collection->addChildFigure(bread, errands);
        collection->addChildFigure(blank, nullptr);
        collection->addChildFigure(first, blank);
        collection->addChildFigure(second, blank);
        collection->addChildFigure(noteWithColon, nullptr);
        collection->addChildFigure(projectWithColon, nullptr);
        collection->addChildFigure(someday, projectWithColon);
        errands->addTagUUID(names.tagUUIDWithName(QStringLiteral("home")));
        milk->addTagUUID(names.tagUUIDWithName(QStringLiteral("shop")));
        blank->addTagUUID(names.tagUUIDWithName(QStringLiteral("later")));
        // This name contains a space, but the inline form is written without it, so the reader
        // meets the joined name and the lookup further down has to use that.
        bread->associateWithResourceUUIDWithInfo(names.resourceUUIDWithFullName(QStringLiteral("Ann Lee")), {});
    });
    // Figures hold UUIDs, and the text needs names, so the export gets the same table that issued
    // the UUIDs.
    const TXExportContext context{nullptr, &names, nullptr};
    const QString taskPaper = attributedStringWithExportInfo(
        *collection, TXTextExportInfo::exportAsPlainTextWithFormatOptions(kTXTextExportFormatTaskPaper, 8), context)
                                  .string();
    SCOPED_TRACE(taskPaper.toStdString());
    // The root is a project at depth 0 and each level below it adds one tab. A project's tag goes
    // before the colon, a task's tag at the end of its line.
    EXPECT_TRUE(taskPaper.startsWith(QStringLiteral("Week:\n\tErrands @home:\n\t\t- Milk @shop\n")));
    EXPECT_TRUE(taskPaper.contains(QStringLiteral("\t\t- Bread @resource(AnnLee)\n")));
    // The tag is all this item has to show, so it stands alone before the colon; the two tasks
    // after it depend on the line to remain its children.
    EXPECT_TRUE(taskPaper.contains(QStringLiteral("\n\t@later:\n")));

    // A table of its own, so the UUIDs expected below were issued while parsing and cannot be left
    // over from the export.
    MemoryMetaNames readNames;
    TXCollectionParser parser(nullptr);
    parser.setInlineMetaResolver(&readNames);
    ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalTextWithFormat(taskPaper, 2)) << parser.errorString().toStdString();
    // The item without text shows up as braces with no title before them. Second went in without a
    // check mark and comes back with a box, so the round trip does not keep that difference. Tags
    // and resources are not part of this description and are checked one by one below.
    EXPECT_EQ(describeTree(parser), QStringLiteral("Week{Errands{☐Milk,☐Bread},{☐First,☐Second},Time:,Later:{☐Someday}}"));
    const auto& items = parser.figureHierarchy()->children;
    // Errands, the item without text, Time: and Later: are the four. An ASSERT, because at() below
    // must not go past the end.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items.at(0)->figure->tagUUIDs(), QSet<QString>{readNames.tags.value(QStringLiteral("home"))});
    EXPECT_EQ(items.at(0)->children.at(0)->figure->tagUUIDs(), QSet<QString>{readNames.tags.value(QStringLiteral("shop"))});
    EXPECT_EQ(items.at(0)->children.at(1)->figure->resourceUUIDs(),
              QStringList{readNames.resources.value(QStringLiteral("AnnLee"))});
    EXPECT_EQ(items.at(1)->figure->tagUUIDs(), QSet<QString>{readNames.tags.value(QStringLiteral("later"))});
}

TEST(TaskPaperRoundTrip, TagsAfterAProjectsColonAsOtherProgramsWriteThem)
{
    MemoryMetaNames names;
    TXCollectionParser parser(nullptr);
    parser.setInlineMetaResolver(&names);
    ASSERT_TRUE(parser.parseCRTabDelimitedHierarchicalTextWithFormat(QStringLiteral("Errands: @home\n\t- Milk @shop\n"), 2));
    EXPECT_EQ(describeTree(parser), QStringLiteral("Errands{☐Milk}"));
    // Errands is the single top-level line, so it becomes the root itself and carries the tag; in
    // the first test that place was taken by Week.
    EXPECT_EQ(parser.figureHierarchy()->figure->tagUUIDs(), QSet<QString>{names.tags.value(QStringLiteral("home"))});
    EXPECT_EQ(parser.figureHierarchy()->children.at(0)->figure->tagUUIDs(),
              QSet<QString>{names.tags.value(QStringLiteral("shop"))});
}

// Reading a saved input, writing it and reading that back gives the same
// text: an item without text once came back as a blank line and was lost.
TEST(TaskPaperRoundTrip, ASavedInputWritesWhatReadsBack)
{
    // The input must not be empty, since its first byte is cut off below and the rest is the text
    // to read.
    const QByteArray input = tavlo::test::regressionInput("CollectionParser-taskpaper-empty-item.txt");
    ASSERT_FALSE(input.isEmpty());
    // The first byte chose the reader.
    const QString text = QString::fromUtf8(input.mid(1));
    // Both reads use the same flags, so a difference between them can come only from the text.
    constexpr quint32 keepMeta = kTXTextImportIgnoreInlineTags | kTXTextImportIgnoreInlineResources;
    TXOutlineTextReadResult read;
    ASSERT_TRUE(readOutlineText(TXAttributedString(text), kTXOutlineTextFormatTaskPaper, keepMeta, read, nullptr));
    const QString written = taskPaperTextForOutline(read.outline, false, false);
    TXOutlineTextReadResult again;
    ASSERT_TRUE(readOutlineText(TXAttributedString(written), kTXOutlineTextFormatTaskPaper, keepMeta, again, nullptr));
    // Compared with the first written text, not with the input, which may be laid out differently
    // from what the writer produces; from the first writing on, the text has to stay the same.
    EXPECT_EQ(taskPaperTextForOutline(again.outline, false, false), written);
    // Equal text alone would not show an item dropped by the first writing, because both later
    // texts would lack it. The count would.
    EXPECT_EQ(again.outline.items.size(), read.outline.items.size());
}
