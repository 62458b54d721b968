// What the canvas's context menu asks of figures, assets and paths.
#include "FigureTestContext.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QPainterPath>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

TEST(TXFigureMenuQueriesTest, AttachmentsAreCountedByTheirRuns)
{
    TXTextAttributes picture;
    picture.setAttachment(QStringLiteral("ASSET-1"));
    TXAttributedString text(QStringLiteral("a picture: \uFFFC and another \uFFFC"));
    // The placeholder characters alone do not count; a character becomes an attachment when its
    // run carries the attribute. The two lie at indices 11 and 25.
    EXPECT_EQ(text.numberOfAttachments(), 0);
    text.addAttributesInRange(picture, TXTextRange{11, 1});
    EXPECT_EQ(text.numberOfAttachments(), 1);
    picture.setAttachment(QStringLiteral("ASSET-2"));
    text.addAttributesInRange(picture, TXTextRange{25, 1});
    EXPECT_EQ(text.numberOfAttachments(), 2);
}

TEST(TXFigureMenuQueriesTest, ThePointOnAPathNearAClickLiesOnThePath)
{
    QPainterPath straight(QPointF(100, 100));
    straight.lineTo(300, 100);
    QPainterPath arc;
    arc.addEllipse(QPointF(0, 0), 50, 50);
    struct Case {
        const char* name;
        const QPainterPath* path;
        QPointF click;
        QPointF expected;
    };
    // The click past the end is about 22 units from the path, beyond the 10 passed along, and
    // still gets the end point. So that distance does not limit which clicks are answered.
    const Case cases[] = {
        {"above a segment", &straight, QPointF(150, 104), QPointF(150, 100)},
        {"past the end", &straight, QPointF(320, 90), QPointF(300, 100)},
        {"outside a circle", &arc, QPointF(60, 0), QPointF(50, 0)},
        {"inside a circle", &arc, QPointF(0, -45), QPointF(0, -50)},
    };
    for (const Case& c : cases) {
        const QPointF found = pointOnPathNearbyPointFeather(*c.path, c.click, 10.0);
        // Half a unit of slack, because Qt builds the ellipse from Bézier curves, which follow a
        // circle only approximately.
        EXPECT_NEAR(found.x(), c.expected.x(), 0.5) << c.name;
        EXPECT_NEAR(found.y(), c.expected.y(), 0.5) << c.name;
    }
    // A path without points has nothing to be near, so the click itself comes back.
    EXPECT_EQ(pointOnPathNearbyPointFeather(QPainterPath(), QPointF(3, 4), 10.0), QPointF(3, 4));
}

TEST(TXFigureMenuQueriesTest, OnlyAGroupIsAContainingGroup)
{
    DrawingFixture model;
    auto group = TXGroupFigure::create();
    auto member = TXTextFigure::create();
    auto loose = TXTextFigure::create();
    model.context->quietly([&] {
        group->addMember(member);
        // The group goes into the layer with its member already inside; the member itself is not
        // added to the layer, so its container is the group alone.
        model.layer->addFigure(group);
        model.layer->addFigure(loose);
    });
    EXPECT_EQ(member->containingGroup(), group);
    EXPECT_EQ(loose->containingGroup(), nullptr);
    // A group does not count as its own container.
    EXPECT_EQ(group->containingGroup(), nullptr);
}

TEST(TXFigureMenuQueriesTest, TheRecursiveGroupQueryLooksThroughCollectionsToTheOutermostGroup)
{
    DrawingFixture model;
    auto outer = TXGroupFigure::create();
    auto inner = TXGroupFigure::create();
    auto list = TXCollectionFigure::create();
    auto item = TXTextFigure::create();
    auto loose = TXTextFigure::create();
    // The nesting from inside out is item, list, inner, outer. The list is no group, so the plain
    // query stops there with null, while the recursive one passes it: false returns the nearest
    // group, true the outermost.
    model.context->quietly([&] {
        list->setupWithDefaultStyle();
        list->addChildFigure(item, nullptr);
        inner->addMember(list);
        outer->addMember(inner);
        model.layer->addFigure(outer);
        model.layer->addFigure(loose);
    });
    EXPECT_EQ(item->containingGroup(), nullptr) << "the item lies in the list";
    EXPECT_EQ(item->containingGroupRecursively(false), inner);
    EXPECT_EQ(item->containingGroupRecursively(true), outer);
    EXPECT_EQ(outer->containingGroupRecursively(true), nullptr);
    EXPECT_EQ(loose->containingGroupRecursively(true), nullptr);
}

// A text figure without any asset or attachment shows as text and must be turned down by the
// preview, link and attachment queries alike.
TEST(TXFigureMenuQueriesTest, ATextFigureCanShowItsTextButNoPreview)
{
    DrawingFixture model;
    auto text = TXTextFigure::create();
    model.add(text);
    EXPECT_TRUE(text->isDisplayingAsTextFigure());
    EXPECT_FALSE(text->canDisplayAsPreview()) << "no asset to preview";
    EXPECT_FALSE(text->isURLFigure());
    EXPECT_FALSE(text->isDisplayingAsTextFigureWithAttachment());
}

} // namespace
