/*
 * Puts text on the canvas's pasteboard, runs the view's commands for pasting it as a list, mind
 * map or table, and compares the outcome in the form of a short string. The selection decides
 * where the content lands: it joins a fitting collection that is selected or holds the selected
 * item, and otherwise becomes a new one. So each test sets the selection and the pasteboard before
 * it calls the command. Text with nothing visible must change neither the drawing nor the undo
 * stack.
 */
#include "../CollectionCommandsFixture.h"

#include "controls/text/TextPasteboardTypes.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include <QMimeData>

using namespace tavlocore;

class PasteAsCollectionTest : public CollectionCommandsFixture {
protected:
    // Replaces the whole contents. The plain text is set even when rich text is given, so a test
    // can tell which of the two a command reads.
    void putOnClipboard(const QString& text, const QByteArray& rtf = QByteArray())
    {
        auto contents = std::make_unique<QMimeData>();
        contents->setText(text);
        if (!rtf.isEmpty())
            contents->setData(QLatin1String(controls::kRTFPasteboardType), rtf);
        canvas.pasteboard.setContents(std::move(contents));
    }

    // Each cell's text, rows joined by "/" and cells by "|".
    static QString cellsOf(const TXCollectionFigure& table)
    {
        // Anything but a table gives an empty string, so the caller's comparison fails where a
        // forced cast would go wrong.
        const auto* layout = dynamic_cast<const TXTableLayout*>(table.layout());
        if (!layout)
            return QString();
        QStringList rows;
        for (int row = 0; row < layout->numberOfRows(); ++row) {
            QStringList cells;
            for (int column = 0; column < layout->numberOfColumns(); ++column) {
                const auto cell = layout->figureAtRowColumn(row, column);
                // A question mark stands for a place without a figure, which sets it apart from a
                // cell whose text is empty.
                cells << (cell ? cell->activeText().string() : QStringLiteral("?"));
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('/'));
    }

    // Gives null when there is no collection, so callers check the pointer first. The count is an
    // EXPECT because the fatal ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<TXCollectionFigure> onlyCollection() const
    {
        const auto found = collections();
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(PasteAsCollectionTest, ATabIndentedOutlineBecomesANewSelectedListOrMindMap)
{
    // Pairs a command with the kind of collection and the undo name it should lead to, so both
    // commands run through the same steps.
    struct Case {
        void (canvas::IdeaSpaceView::*command)(QObject*);
        bool mindmap;
        const char* undoName;
    };
    for (const Case& entry : {Case{&canvas::IdeaSpaceView::pasteAsList, false, "Paste as List"},
                              Case{&canvas::IdeaSpaceView::pasteAsMindmap, true, "Paste as Mind Map"}}) {
        SCOPED_TRACE(entry.undoName);
        putOnClipboard(QStringLiteral("a\n\tb\n\t\tb1\nc\n"));

        (view()->*entry.command)(nullptr);

        const auto collection = onlyCollection();
        ASSERT_TRUE(collection);
        EXPECT_EQ(entry.mindmap ? collection->isMindmapCollection() : collection->isListCollection(), true);
        // The root's text stands before the colon and children stand in brackets. One tab puts b
        // under a, and two put b1 under b. As a and c are both at the top, neither becomes the
        // root, which stays without text.
        EXPECT_EQ(treeOf(*collection), QStringLiteral(": a(b(b1)), c"));
        EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({collection}));
        EXPECT_EQ(undo()->undoActionName(), QString::fromUtf8(entry.undoName));
        // Also clears the drawing for the next round, which again expects to find exactly one
        // collection.
        undo()->undo();
        EXPECT_TRUE(figures().empty());
    }
}

TEST_F(PasteAsCollectionTest, ATaskPaperProjectNamesTheListAndItsTasksHaveCheckBoxes)
{
    // The line ending in a colon becomes the root and loses the colon; the lines with a dash
    // become its items and lose the dash.
    putOnClipboard(QStringLiteral("Groceries:\n\t- milk\n\t- eggs\n"));

    view()->pasteAsList(nullptr);

    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    EXPECT_EQ(treeOf(*list), QStringLiteral("Groceries: milk, eggs"));
    for (const auto& item : list->allNonRootFigures())
        EXPECT_TRUE(item->isCheckmarkVisible());
    // The check box belongs to the tasks, not to the project that names the list.
    EXPECT_FALSE(list->rootFigure()->isCheckmarkVisible());
}

TEST_F(PasteAsCollectionTest, WithAnItemOfAListSelectedTheItemsJoinThatList)
{
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto first = TXTextFigure::create();
    canvas.space.quietly([&] {
        first->setActiveText(TXAttributedString(QStringLiteral("first")));
        canvas.space.layer->addFigure(list);
        list->addChildFigure(first, nullptr);
        // A second item without text, to show whether new items go right behind the selected one
        // or to the end.
        list->addChildFigure(TXTextFigure::create(), nullptr);
    });
    canvas.select({first});
    putOnClipboard(QStringLiteral("x\ny\n"));

    view()->pasteAsList(nullptr);

    EXPECT_EQ(onlyCollection(), list);
    // Both lines land between the selected item and the empty one, whose missing text leaves the
    // string ending in a comma and a space.
    EXPECT_EQ(treeOf(*list), QStringLiteral(": first, x, y, "));
    // Afterwards the list as a whole is selected, not the items that were added.
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({list}));
}

TEST_F(PasteAsCollectionTest, RichTextOnTheClipboardIsReadInsteadOfItsPlainText)
{
    // The two forms say different things on purpose, so the resulting tree reveals which was read.
    putOnClipboard(QStringLiteral("plain"), QByteArrayLiteral("{\\rtf1\\ansi one\\par \\tab two\\par}"));

    view()->pasteAsList(nullptr);

    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    // A single line at the top with others below it becomes the root, so "one" is the title and
    // "two" its item.
    EXPECT_EQ(treeOf(*list), QStringLiteral("one: two"));
}

TEST_F(PasteAsCollectionTest, TextWithNothingVisibleIsRefused)
{
    // Both commands have the same signature, so one loop can call them through member pointers.
    for (auto command : {&canvas::IdeaSpaceView::pasteAsList, &canvas::IdeaSpaceView::pasteAsMindmap}) {
        putOnClipboard(QStringLiteral("  \n\t\n "));
        (view()->*command)(nullptr);
        EXPECT_TRUE(figures().empty());
        EXPECT_FALSE(undo()->canUndo());
    }
}

TEST_F(PasteAsCollectionTest, AMindMapPastedInsideACompositionJoinsIt)
{
    auto tabloid = TXCollectionFigure::create(QString(), TXCompositionLayout::collectionLayout());
    auto item = TXTextFigure::create();
    canvas.space.quietly([&] {
        canvas.space.layer->addFigure(tabloid);
        tabloid->addChildFigure(item, nullptr);
    });
    // Selects the item inside, not the composition, so the command has to find the surrounding
    // collection by itself.
    canvas.select({item});
    putOnClipboard(QStringLiteral("idea\n\tdetail\n"));

    view()->pasteAsMindmap(nullptr);

    // The composition is still the one figure on the canvas; a mind map placed beside it would
    // make two.
    ASSERT_EQ(figures().size(), 1u);
    const TXFigureList inside = tabloid->childrenOfFigure(nullptr);
    ASSERT_EQ(inside.size(), 2u);
    // Must hold before the unchecked cast on the next line.
    ASSERT_TRUE(inside.back()->isCollection());
    const auto mindmap = std::static_pointer_cast<TXCollectionFigure>(inside.back());
    EXPECT_TRUE(mindmap->isMindmapCollection());
    EXPECT_EQ(treeOf(*mindmap), QStringLiteral("idea: detail"));
}

TEST_F(PasteAsCollectionTest, WithTheListItselfSelectedTheItemsJoinIt)
{
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto first = TXTextFigure::create();
    canvas.space.quietly([&] {
        first->setActiveText(TXAttributedString(QStringLiteral("first")));
        canvas.space.layer->addFigure(list);
        list->addChildFigure(first, nullptr);
    });
    canvas.select({list});
    putOnClipboard(QStringLiteral("x\n"));

    view()->pasteAsList(nullptr);

    EXPECT_EQ(onlyCollection(), list);
    // With the list itself selected there is no item to insert behind, and the new one goes to the
    // end.
    EXPECT_EQ(treeOf(*list), QStringLiteral(": first, x"));
}

TEST_F(PasteAsCollectionTest, TabSeparatedRowsBecomeATableThatFitsItsRows)
{
    putOnClipboard(QStringLiteral("a\tb\n1\t2\n3\t4\n"));

    view()->pasteAsTable(nullptr);

    const auto table = onlyCollection();
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->isTableCollection());
    // Tabs part the cells and line ends the rows; the last line end does not add a fourth, empty
    // row.
    EXPECT_EQ(cellsOf(*table), QStringLiteral("a|b/1|2/3|4"));
    EXPECT_TRUE(static_cast<const TXTableLayout*>(table->layout())->autoRowHeights());
    EXPECT_EQ(uuidsOf(view()->selectedFigures()), uuidsOf({table}));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste as Table"));
    undo()->undo();
    EXPECT_TRUE(figures().empty());
    EXPECT_FALSE(undo()->canUndo());
}

TEST_F(PasteAsCollectionTest, WithAutoRowHeightsOffAPastedTableKeepsFixedRows)
{
    // Has to be set before the command runs, as the row heights are chosen while the table is
    // made.
    setDefault(false, QStringLiteral("Import Table AutoRowHeights"));
    putOnClipboard(QStringLiteral("a\tb\n"));

    view()->pasteAsTable(nullptr);

    const auto table = onlyCollection();
    ASSERT_TRUE(table);
    EXPECT_FALSE(static_cast<const TXTableLayout*>(table->layout())->autoRowHeights());
}

TEST_F(PasteAsCollectionTest, AMarkdownTableTakesItsColumnAlignments)
{
    // The colons in the second line give the alignment: at the front left, at both ends centre, at
    // the back right. That line is not a row itself, so two rows remain.
    putOnClipboard(QStringLiteral("| left | middle | right |\n|:--|:-:|--:|\n| 1 | 2 | 3 |\n"));

    view()->pasteMarkdownAsTable(nullptr);

    const auto table = onlyCollection();
    ASSERT_TRUE(table);
    EXPECT_EQ(cellsOf(*table), QStringLiteral("left|middle|right/1|2|3"));
    const auto* layout = static_cast<const TXTableLayout*>(table->layout());
    EXPECT_EQ(layout->columnHorizontalAlignments(),
              (QList<int>{kTXTableAlignLeft, kTXTableAlignCenter, kTXTableAlignRight}));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste as Table"));
}

TEST_F(PasteAsCollectionTest, APastedTableFillsTheSelectedTableInsteadOfMakingAnother)
{
    putOnClipboard(QStringLiteral("a\tb\n"));
    view()->pasteAsTable(nullptr);
    const auto table = onlyCollection();
    ASSERT_TRUE(table);
    const auto* layout = static_cast<const TXTableLayout*>(table->layout());
    // Picks the second of the two cells, so that the pasted pair does not fit into the columns
    // there are.
    canvas.select({layout->figureAtRowColumn(0, 1)});

    putOnClipboard(QStringLiteral("x\ty\n"));
    view()->pasteAsTable(nullptr);

    EXPECT_EQ(onlyCollection(), table);
    // Filling starts at the selected cell: x replaces b, and y falls past the last column, so the
    // table grows from two columns to three.
    EXPECT_EQ(cellsOf(*table), QStringLiteral("a|x|y"));
}

TEST_F(PasteAsCollectionTest, AMarkdownListTakesItsPrefixStyleAndAMindMapNone)
{
    putOnClipboard(QStringLiteral("1. one\n2. two\n"));

    view()->pasteMarkdownAsList(nullptr);

    const auto list = onlyCollection();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->isListCollection());
    // The numbers are taken off the text and live on as the list's prefix style, checked next.
    EXPECT_EQ(treeOf(*list), QStringLiteral(": one, two"));
    EXPECT_EQ(static_cast<const TXListLayout*>(list->layout())->prefixStyle(), quint32(kTXListPrefixNumber));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste as List"));

    // Into the same list, whose items then number as the new Markdown says.
    canvas.select({list});
    putOnClipboard(QStringLiteral("- three\n"));
    view()->pasteMarkdownAsList(nullptr);
    EXPECT_EQ(onlyCollection(), list);
    // The style belongs to the list as a whole, so pasting a bulleted item turns the numbers of
    // the earlier ones into bullets too.
    EXPECT_EQ(static_cast<const TXListLayout*>(list->layout())->prefixStyle(), quint32(kTXListPrefixBullet));

    // Takes the list away so that the next search finds one collection, and the selection is
    // emptied so that the mind map has nothing to join.
    canvas.space.quietly([&] { canvas.space.layer->removeFigure(list); });
    canvas.select({});
    putOnClipboard(QStringLiteral("- idea\n  - detail\n"));
    view()->pasteMarkdownAsMindmap(nullptr);
    const auto mindmap = onlyCollection();
    ASSERT_TRUE(mindmap);
    EXPECT_TRUE(mindmap->isMindmapCollection());
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Paste as Mind Map"));
}

TEST_F(PasteAsCollectionTest, TheTextCommandsRefuseTextWithNothingVisible)
{
    // These four share a signature as well; each gets fresh blank text and must leave no figure
    // and no step behind for the next.
    for (auto command : {&canvas::IdeaSpaceView::pasteAsTable, &canvas::IdeaSpaceView::pasteMarkdownAsTable,
                         &canvas::IdeaSpaceView::pasteMarkdownAsList, &canvas::IdeaSpaceView::pasteMarkdownAsMindmap}) {
        putOnClipboard(QStringLiteral(" \n\t\n"));
        (view()->*command)(nullptr);
        EXPECT_TRUE(figures().empty());
        EXPECT_FALSE(undo()->canUndo());
    }
}
