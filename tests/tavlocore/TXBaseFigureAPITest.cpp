/*
 * Checks the values figures report through their api methods: kind, identifiers, link, title and
 * the planning values. A figure is first asked on its own and then inside a fixture's drawing,
 * because its identifier depends on belonging to one. The second test goes from a figure with
 * nothing set to one with values and compares both answers.
 */
#include "FigureTestContext.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace tavlocore;

namespace {

TEST(TXBaseFigureAPI, KindsIdentityAndTitle)
{
    DrawingFixture d;
    const struct {
        std::shared_ptr<TXBaseFigure> figure;
        const char* kind;
    } cases[] = {
        {TXBaseShape::create(), "shape"},
        {TXTextFigure::create(), "text"},
        {TXImageFigure::create(), "image"},
        {TXLineFigure::create(), "line"},
        {TXGroupFigure::create(), "group"},
        {TXCollectionFigure::create(), "collection"},
        {TXAssetFigure::create(), "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.figure->apiKind(), c.kind);
        EXPECT_EQ(c.figure->apiId(), c.figure->uuid());
        // This has to be asked before the figure is added; afterwards the identifier is the
        // drawing's name, a slash and the figure's UUID.
        EXPECT_TRUE(c.figure->apiIdentifier().isEmpty()) << "outside an idea space";
        d.add(c.figure);
        EXPECT_EQ(c.figure->apiIdentifier(), "DRAWING-ASSET/" + c.figure->uuid());
        EXPECT_TRUE(c.figure->apiLink().startsWith("tavlo://"));
    }

    const auto text = d.add(TXTextFigure::create());
    text->setActiveText(TXAttributedString(QStringLiteral("  Two\nlines ")));
    // The title is one trimmed line: outer spaces are dropped and the line break becomes a space.
    EXPECT_EQ(text->apiTitle(), "Two lines");
    EXPECT_TRUE(text->captionIncludingStoredCaption().isEmpty()) << "a text figure's text is no caption";
    const auto image = d.add(TXImageFigure::create());
    image->setActiveText(TXAttributedString(QStringLiteral("Sunset")));
    EXPECT_EQ(image->captionIncludingStoredCaption(), "Sunset") << "shown or not";
}

TEST(TXBaseFigureAPI, MetaValuesOnlyWhereSet)
{
    DrawingFixture d;
    const auto figure = d.add(TXBaseShape::create());
    // A new figure's priority, rating and progress test as false, so callers can tell that nothing
    // was set.
    EXPECT_FALSE(figure->apiPriority());
    EXPECT_FALSE(figure->apiRating());
    EXPECT_FALSE(figure->apiProgress());
    EXPECT_TRUE(figure->apiDueDate().isEmpty());
    EXPECT_TRUE(figure->apiTags().isEmpty()) << "no project to name them";

    const QDateTime due(QDate(2026, 3, 14), QTime(12, 0));
    d.context->quietly([&] {
        figure->setPriority(3);
        figure->setRating(4);
        figure->setPercentComplete(50);
        figure->setDueDate(due);
        figure->setDueDateTechnique(1);
        // The date is reported once this switch is on. The done date below is stored without its
        // own switch and therefore comes back empty.
        figure->setUseDueDate(true);
        figure->setDoneDate(due);
    });
    EXPECT_EQ(figure->apiPriority(), 3);
    EXPECT_EQ(figure->apiRating(), 4);
    EXPECT_EQ(figure->apiProgress(), 50);
    // Just the day is reported; the noon in the stored value is dropped.
    EXPECT_EQ(figure->apiDueDate(), "2026-03-14");
    EXPECT_TRUE(figure->apiDoneDate().isEmpty()) << "the done date is not in use";
}

} // namespace
