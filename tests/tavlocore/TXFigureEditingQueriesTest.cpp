/*
 * Checks the questions and moves behind editing an outline: which items may indent or outdent,
 * where they land, which node comes first or last, and which text traits and previews a figure
 * has. The outline tests build a small list with the items A (holding A1 and A2) and B without
 * recording undo, so the only step on the undo stack is the move under test. Trees are compared
 * through a one-line text form.
 */
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXTableLayout.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace tavlocore;

namespace {

std::shared_ptr<TXTextFigure> item(const QString& name)
{
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(name));
    figure->setBounds(QRectF(0, 0, 40, 20));
    return figure;
}

// root; A (A1, A2), B in a list.
struct OutlineFixture : DrawingFixture {
    OutlineFixture()
    {
        collection = add(TXCollectionFigure::create());
        // Children go in parent first, since A1 and A2 name A as their parent; a null parent means
        // the top level. Adding them quietly keeps the undo history empty.
        context->quietly([&] {
            collection->addChildFigure(a, nullptr);
            collection->addChildFigure(b, nullptr);
            collection->addChildFigure(a1, a);
            collection->addChildFigure(a2, a);
        });
    }

    std::shared_ptr<TXCollectionFigure> collection;
    // These initialisers run before the constructor body, so the items already exist when the body
    // puts them into the collection.
    std::shared_ptr<TXTextFigure> a = item(QStringLiteral("A"));
    std::shared_ptr<TXTextFigure> b = item(QStringLiteral("B"));
    std::shared_ptr<TXTextFigure> a1 = item(QStringLiteral("A1"));
    std::shared_ptr<TXTextFigure> a2 = item(QStringLiteral("A2"));
};

} // namespace

TEST(TXFigureEditingQueries, ItemsIndentUnderAPreviousSiblingAndOutdentFromBelowTheTopLevel)
{
    OutlineFixture f;
    const struct {
        const char* name;
        std::shared_ptr<TXBaseFigure> figure;
        bool indent;
        bool outdent;
    } cases[] = {
        {"A, first at the top", f.a, false, false},
        {"B, after A", f.b, true, false},
        {"A1, first child", f.a1, false, true},
        {"A2, after A1", f.a2, true, true},
        {"the title", f.collection->rootFigure(), false, false},
        {"the collection itself", f.collection, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.figure->canIndent(), c.indent) << c.name;
        EXPECT_EQ(c.figure->canOutdent(), c.outdent) << c.name;
    }

    // B could indent in the list a moment ago; the answer depends on the layout, not just on the
    // tree.
    f.context->quietly([&] { f.collection->setLayout(TXTableLayout::collectionLayout()); });
    EXPECT_FALSE(f.b->canIndent()) << "a table has no outline";
}

// The tree as "A(A1, A2), B".
static QString outline(const TXCollectionNode& node)
{
    // The node passed in is not printed itself, so calling this on the root leaves the
    // collection's title out. Brackets appear just for nodes with children, which makes the
    // nesting visible.
    QStringList parts;
    for (const auto& child : node.children) {
        QString part = child->figure->activeText().string();
        if (!child->children.empty())
            part += QLatin1Char('(') + outline(*child) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

TEST(TXFigureEditingQueries, IndentAndOutdentMoveOneLevelAndKeepTheReadingOrder)
{
    const struct {
        const char* name;
        // Member pointers let a row name a move and a figure before any fixture exists; the loop
        // builds a fresh one for each row and applies both to it.
        void (TXBaseFigure::*move)();
        std::shared_ptr<TXTextFigure> OutlineFixture::*figure;
        const char* after;
    } cases[] = {
        {"B under A, whose folded items open", &TXBaseFigure::indent, &OutlineFixture::b, "A(A1, A2, B)"},
        {"A2 under A1", &TXBaseFigure::indent, &OutlineFixture::a2, "A(A1(A2)), B"},
        {"A1 beside A, taking A2 along", &TXBaseFigure::outdent, &OutlineFixture::a1, "A, A1(A2), B"},
        {"A2 beside A", &TXBaseFigure::outdent, &OutlineFixture::a2, "A(A1), A2, B"},
        {"A cannot indent", &TXBaseFigure::indent, &OutlineFixture::a, "A(A1, A2), B"},
        {"B cannot outdent", &TXBaseFigure::outdent, &OutlineFixture::b, "A(A1, A2), B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutlineFixture f;
        // A is folded first, so that indenting B under it can show that the new parent opens.
        f.context->quietly([&] { f.collection->setFigureCollapsed(f.a, true); });
        f.context->step([&] { ((*(f.*c.figure)).*c.move)(); });
        EXPECT_EQ(outline(f.collection->figureHierarchy()), QString::fromLatin1(c.after));
        // Only the first row meets this condition: the other indents leave B at the top level.
        if (c.move == &TXBaseFigure::indent && f.collection->parentOfFigure(f.b) == f.a)
            EXPECT_FALSE(f.collection->isFigureCollapsed(f.a)) << "the new parent shows its items";
        // In the two refused rows nothing was recorded, so undo must leave the tree as it was.
        f.context->undo.undo();
        EXPECT_EQ(outline(f.collection->figureHierarchy()), QStringLiteral("A(A1, A2), B")) << "one step";
    }
}

TEST(TXFigureEditingQueries, TheFirstAndLastNodeFollowOutlineOrderNotSelectionOrder)
{
    OutlineFixture f;
    const auto stranger = item(QStringLiteral("elsewhere"));
    // The outline reads A, A1, A2, B, so A2 comes first although B was named first, and a figure
    // from elsewhere is passed over. The results are compared as pointers into the collection's
    // own tree.
    EXPECT_EQ(f.collection->firstNodeGivenFigures({f.b, f.a2, stranger}), f.collection->nodeForFigure(f.a2.get()));
    EXPECT_EQ(f.collection->lastNodeGivenFigures({f.b, f.a2, stranger}), f.collection->nodeForFigure(f.b.get()));
    EXPECT_EQ(f.collection->firstNodeGivenFigures({f.collection->rootFigure(), f.a}),
              &f.collection->figureHierarchy());
    EXPECT_EQ(f.collection->lastNodeGivenFigures({stranger}), nullptr);
}

TEST(TXFigureEditingQueries, TextTraitsHoldOnlyWhenTheWholeTextHasThem)
{
    TXTextAttributes bold;
    bold.setBold(true);
    TXTextAttributes underlined;
    underlined.setUnderline(1);
    TXTextAttributes struck;
    struck.setStrikethrough(1);

    auto whole = item(QString());
    whole->setActiveText(TXAttributedString(QStringLiteral("All bold"), bold));
    auto part = item(QString());
    TXAttributedString mixed(QStringLiteral("Half bold"));
    // The range covers the word Half; a plain remainder is enough for the trait to be denied.
    mixed.setAttributesInRange(bold, TXTextRange{0, 4});
    part->setActiveText(mixed);
    auto empty = item(QString());
    // With no characters to inspect, the answer comes from the default attributes, which is why
    // bold is set there and not on the text.
    empty->setDefaultActiveTextAttributes(bold);
    auto lined = item(QString());
    TXTextAttributes both = underlined;
    both.addAttributes(struck);
    lined->setActiveText(TXAttributedString(QStringLiteral("Lined"), both));

    // Trait 1 is italic and 2 is bold, asked for separately.
    EXPECT_TRUE(whole->doesTextHaveTrait(2));
    EXPECT_FALSE(whole->doesTextHaveTrait(1)) << "bold is not italic";
    EXPECT_FALSE(part->doesTextHaveTrait(2)) << "only part of the text";
    EXPECT_TRUE(empty->doesTextHaveTrait(2)) << "an empty text answers for what typing makes";
    EXPECT_TRUE(lined->isTextUnderline());
    EXPECT_TRUE(lined->isTextStrikethrough());
    EXPECT_FALSE(whole->isTextUnderline());

    auto group = TXGroupFigure::create();
    EXPECT_FALSE(group->canTextHaveTrait(2)) << "a group bears no text";
    EXPECT_FALSE(group->doesTextHaveTrait(2));
    EXPECT_TRUE(whole->canTextHaveTrait(1));
    EXPECT_FALSE(whole->canTextHaveTrait(4)) << "only italic and bold";
}

TEST(TXFigureEditingQueries, PreviewsComeFromImagesAndFiguresShowingOne)
{
    auto image = TXImageFigure::create();
    auto text = TXTextFigure::create();
    EXPECT_TRUE(image->canDisplayAsPreview());
    EXPECT_FALSE(text->canDisplayAsPreview());
    EXPECT_FALSE(image->isDisplayingAsPreviewWithCaptions());
}
