// A user gathers text figures into a list from the Arrange menu, takes it
// back, pastes an outline from another program as a list and frees its
// items again, in the real project window.
#include "CanvasJourneyFixture.h"

#include <QStringList>

namespace tavlo::journeys {
namespace {

// Walks one project through gathering and freeing list items, with each menu command working on
// what the previous one left. Three text figures are placed, shift-selected and collected, and an
// undo restores them. A tabbed outline then goes through the clipboard into a second list, which
// is uncollected. The figure counts and undo titles therefore hold in this order of steps, and
// uuids show that the gathered figures are the same ones, not copies.
class CollectJourney : public CanvasJourney {
protected:
    // Text figures typed earlier; only how they are gathered is under test.
    TXFigureList addTexts(canvas::IdeaSpaceView* view, const QStringList& texts)
    {
        TXFigureList added;
        platform::UndoManager* undo = view->undoManager();
        // Placing the figures must not become an undo step. Registration has to be back on before
        // the menu commands run, or their undo titles would be missing.
        undo->disableUndoRegistration();
        double y = 100;
        for (const QString& text : texts) {
            auto figure = tavlocore::TXTextFigure::create();
            figure->setupWithDefaultStyle();
            figure->setActiveText(tavlocore::TXAttributedString(text));
            // The tops lie at y 100, 160 and 220, so the test's clicks at y 115, 175 and 235 each
            // land halfway down a figure 30 high.
            figure->setBounds(QRectF(100, y, 120, 30));
            view->activeLayer()->addFigure(figure);
            added.push_back(figure);
            y += 60;
        }
        undo->enableUndoRegistration();
        settle();
        return added;
    }

    static QStringList uuids(const TXFigureList& figures)
    {
        QStringList result;
        for (const auto& figure : figures)
            result << figure->uuid();
        return result;
    }

    // Writes the children of the node, not its own text, and recurses in brackets where a child
    // has children, so the list title does not appear in the result.
    static QString tree(const tavlocore::TXCollectionNode& node)
    {
        QStringList parts;
        for (const auto& child : node.children) {
            QString part = child->figure->activeText().string();
            if (!child->children.empty())
                part += QLatin1Char('(') + tree(*child) + QLatin1Char(')');
            parts << part;
        }
        return parts.join(QStringLiteral(", "));
    }
};

TEST_F(CollectJourney, CollectIntoListUndoPasteAsListAndUncollect)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const TXFigureList texts = addTexts(view, {QStringLiteral("milk"), QStringLiteral("eggs"), QStringLiteral("tea")});
    const QList<FigureLook> before = looks(figures(view));

    click(view, QPointF(130, 115));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, QPointF(130, 175)));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, QPointF(130, 235)));
    settle();
    // The string lists compare in order, so the selection must also keep the order in which the
    // figures were added.
    ASSERT_EQ(uuids(view->selectedFigures()), uuids(texts));

    platform::MenuItem* collect = menuItem(QStringLiteral("collectIntoList:"));
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->title(), QStringLiteral("List"));
    ASSERT_TRUE(choose(QStringLiteral("collectIntoList:")));
    TXFigureList now = figures(view);
    ASSERT_EQ(now.size(), 1u);
    ASSERT_TRUE(now.front()->isCollection());
    auto list = std::static_pointer_cast<tavlocore::TXCollectionFigure>(now.front());
    EXPECT_TRUE(list->isListCollection());
    EXPECT_EQ(uuids(list->allNonRootFigures()), uuids(texts));
    EXPECT_EQ(list->rootFigure()->activeText().string(), QStringLiteral("My List"));
    EXPECT_EQ(undoName(view), QStringLiteral("Collect into List"));
    // One collection alone is no selection to collect.
    EXPECT_FALSE(menuItem(QStringLiteral("collectIntoList:"))->isEnabled());

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(looks(figures(view)), before);
    EXPECT_EQ(uuids(view->selectedFigures()), uuids(texts));

    // The clipboard takes ownership of the mime data, so it is allocated here and not deleted.
    auto* outline = new QMimeData;
    // Tabs give the depth: "Trip" has none and becomes the title, "pack" and "leave" have one, and
    // "socks" has two and goes under "pack".
    outline->setText(QStringLiteral("Trip\n\tpack\n\t\tsocks\n\tleave\n"));
    QGuiApplication::clipboard()->setMimeData(outline);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("pasteAsList:")));
    now = figures(view);
    // Three restored texts plus the pasted list make four, with the newest at the back.
    ASSERT_EQ(now.size(), 4u);
    ASSERT_TRUE(now.back()->isCollection());
    list = std::static_pointer_cast<tavlocore::TXCollectionFigure>(now.back());
    EXPECT_EQ(list->rootFigure()->activeText().string(), QStringLiteral("Trip"));
    EXPECT_EQ(tree(list->figureHierarchy()), QStringLiteral("pack(socks), leave"));
    EXPECT_EQ(uuids(view->selectedFigures()), uuids({list}));
    EXPECT_EQ(undoName(view), QStringLiteral("Paste as List"));

    ASSERT_TRUE(choose(QStringLiteral("uncollect:")));
    now = figures(view);
    // The list gives way to its title and three items: 3 + 4 = 7.
    ASSERT_EQ(now.size(), 7u);
    for (const auto& figure : now)
        EXPECT_FALSE(figure->isCollection());
    EXPECT_EQ(view->selectedFigures().size(), 4u) << "the title and the three items";
    EXPECT_EQ(undoName(view), QStringLiteral("Uncollect"));
    EXPECT_FALSE(menuItem(QStringLiteral("uncollect:"))->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
