/*
 * Imports saved brief documents into the canvas as collections: the brief's title becomes the
 * root, categories its children, questions the next level and answers the leaves. Each test writes
 * a document into a temporary folder, hands its path to addListWithCBTFile and compares the
 * resulting tree as text. What is selected decides the target: with no selection a new list is
 * made, while a selected mind map is filled in place. The tests also hold the import to one undo
 * step, and to none when it fails.
 */
#include "../CollectionCommandsFixture.h"
#include "BriefTestSupport.h"

#include "tavlocore/collections/TXMindmapLayout.h"

#include <QTemporaryDir>

using brieftest::Category;
using brieftest::Question;
using namespace tavlocore;

class BriefListImportTest : public CollectionCommandsFixture {
protected:
    // A saved brief document with answers; its path.
    QString saveBrief(const QString& title, const QList<Category>& categories)
    {
        const auto brief = brieftest::makeBrief(title, categories);
        // The folder is set before saving; the brief then forms its own file name, so the path is
        // asked for only afterwards.
        brief->setLocation(m_folder.path());
        EXPECT_TRUE(brief->saveWithPassword(QString()));
        return brief->filePath();
    }

    QString intake()
    {
        return saveBrief(QStringLiteral("Intake"),
                         {Category{QStringLiteral("C1"), QStringLiteral("About you"),
                                   {Question{QStringLiteral("Q1"), QStringLiteral("Name:"), 1, QStringLiteral("Ada")},
                                    Question{QStringLiteral("Q2"), QStringLiteral("Goals"), 3,
                                             QStringLiteral("Ship\nit")}}},
                          Category{QStringLiteral("C2"), QStringLiteral("Budget"),
                                   {Question{QStringLiteral("Q3"), QStringLiteral("Amount"), 1}}}});
    }

    // Made anew for each test and deleted with its contents at the end, so documents of different
    // tests do not meet.
    QTemporaryDir m_folder;
};

TEST_F(BriefListImportTest, WithNothingSelectedTheBriefBecomesANewList)
{
    const QString path = intake();

    EXPECT_TRUE(view()->addListWithCBTFile(path));

    ASSERT_EQ(collections().size(), 1u);
    const auto list = collections().front();
    EXPECT_TRUE(list->isListCollection());
    // The import tidies the texts: "Name:" loses its colon, and the line break in "Ship\nit"
    // becomes a space. "Amount" has no answer and so stays without a child.
    EXPECT_EQ(treeOf(*list), QStringLiteral("Intake: About you(Name(Ada), Goals(Ship it)), Budget(Amount)"));
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({list}));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Insert List"));
    // The new list has to lie at least partly in the visible area, so that the user sees what was
    // added.
    EXPECT_TRUE(canvas.visible().intersects(list->bounds()));

    undo()->undo();
    EXPECT_TRUE(figures().empty());
}

TEST_F(BriefListImportTest, ASelectedMindMapTakesTheBriefAndItsName)
{
    const auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    canvas.space.quietly([&] {
        canvas.space.layer->addFigure(map);
        // The root's own text makes it visible that the import replaces the name and that undo
        // brings it back.
        map->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Old")));
    });
    canvas.select({map});
    const QString path = saveBrief(QStringLiteral("Plan"), {Category{QStringLiteral("C"), QStringLiteral("Steps"),
                                                                     {Question{QStringLiteral("Q"), QStringLiteral("First"),
                                                                               1, QStringLiteral("Now")}}},
                                                            Category{QStringLiteral("D"), QStringLiteral("Later"), {}}});

    EXPECT_TRUE(view()->addListWithCBTFile(path));

    ASSERT_EQ(collections().size(), 1u);
    EXPECT_TRUE(map->isMindmapCollection());
    // The map keeps its layout, and a category without questions, "Later", still becomes an item.
    EXPECT_EQ(treeOf(*map), QStringLiteral("Plan: Steps(First(Now)), Later"));
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({map}));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Insert List"));
    undo()->undo();
    // The map had no children before, so nothing follows the colon in the text form.
    EXPECT_EQ(treeOf(*map), QStringLiteral("Old: "));
}

TEST_F(BriefListImportTest, ABriefOfOneCategoryKeepsItAsAnItem)
{
    // With a single category the level could seem needless, but it is kept between the title and
    // the question.
    const QString path = saveBrief(QStringLiteral("Solo"), {Category{QStringLiteral("C"), QStringLiteral("Only"),
                                                                     {Question{QStringLiteral("Q"), QStringLiteral("Why"),
                                                                               1, QStringLiteral("Because")}}}});
    EXPECT_TRUE(view()->addListWithCBTFile(path));
    ASSERT_EQ(collections().size(), 1u);
    EXPECT_EQ(treeOf(*collections().front()), QStringLiteral("Solo: Only(Why(Because))"));
}

TEST_F(BriefListImportTest, ABriefThatShowsNothingMakesNothing)
{
    const QString hidden = m_folder.path() + QStringLiteral("/Hidden.cbt");
    // Written entry by entry, as a document that can be read but has no category to show; the
    // second path in the loop below names a file that was not made.
    brieftest::writePackage(hidden, brieftest::briefHeader(),
                            {brieftest::itemEntry("BriefCategory", QStringLiteral("C1"), QStringLiteral("One"), false),
                             brieftest::itemEntry("BriefCategory", QStringLiteral("C2"), QStringLiteral("Two"), false)});
    for (const QString& path : {hidden, m_folder.path() + QStringLiteral("/Missing.cbt")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(view()->addListWithCBTFile(path));
        EXPECT_TRUE(figures().empty());
        // A failed import must not leave an empty step for the user to undo.
        EXPECT_FALSE(undo()->canUndo());
    }
}
