// A user gives two pictures a priority, a rating and a tag from the Format
// menu, clears all their meta data at once and takes that back and forth
// with undo and redo, then shows one picture as an icon and as a preview
// again.
#include "CanvasJourneyFixture.h"

#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/MenuItem.h"

#include <QBuffer>
#include <QImage>

namespace tavlo::journeys {
namespace {

// Drives the main menu as a user would and reads the outcome back from the figures. chooseWhere
// finds an item by a predicate, chooseValue narrows that to an action plus a tag, and tagsOf
// gathers the tags held by a figure's asset.
class MetaDisplayJourneyTest : public CanvasJourney {
protected:
    // PNG is lossless, so the one colour filled in here survives the paste exactly and can be
    // compared with a grabbed pixel later on.
    static QByteArray pictureBytes(const QColor& color)
    {
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // The main-menu item with the action and value, validated as an opening menu does.
    bool chooseWhere(const std::function<bool(const platform::MenuItem&)>& accepts)
    {
        platform::MenuItem* item = menuItemWhere(accepts);
        EXPECT_TRUE(item);
        // A missing item has already been recorded as a failure, but it must not be dereferenced.
        // A disabled item returns false with no failure of its own, so callers wrap the call in
        // ASSERT_TRUE.
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }

    bool chooseValue(const QString& action, int tag)
    {
        // The action alone is not enough, because the tag carries the value: takeFigureRatingFrom:
        // with tag 4 is the item that sets a rating of 4.
        return chooseWhere([&](const platform::MenuItem& item) { return item.action() == action && item.tag() == tag; });
    }

    static QSet<QString> tagsOf(const std::shared_ptr<tavlocore::TXAssetFigure>& figure)
    {
        // Held in a local so that both iterators below come from the same list. The set then makes
        // comparisons independent of tag order.
        const QStringList tags = figure->asset()->tagUUIDs();
        return QSet<QString>(tags.cbegin(), tags.cend());
    }
};

TEST_F(MetaDisplayJourneyTest, MetaFromTheFormatMenuClearsAtOnceAndPicturesShowAsIconsAndBack)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto project = view->project();
    ASSERT_TRUE(project);
    auto status = tavlocore::TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
    const auto urgent = tavlocore::TXAssetTag::assetTagWithNameImage(QStringLiteral("Urgent"));
    status->addTag(urgent);
    project->addProjectTagSet(status);
    // The window coming back to the front fills Format › Tags.
    QWidget elsewhere;
    // Another window has to be active first; otherwise the project window would already be in
    // front and activating it would change nothing.
    activate(&elsewhere);
    activate(frontController()->window());
    view->setFocus(Qt::OtherFocusReason);
    settle();

    const auto first = pasteFile(view, QStringLiteral("first.png"), pictureBytes(Qt::red));
    const auto second = pasteFile(view, QStringLiteral("second.png"), pictureBytes(Qt::blue));
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 2u);

    // Priority and rating get different numbers, so a mix-up between the two would show in the
    // checks below.
    ASSERT_TRUE(chooseValue(QStringLiteral("takeFigurePriorityFrom:"), 3));
    ASSERT_TRUE(chooseValue(QStringLiteral("takeFigureRatingFrom:"), 4));
    // A tag item is told apart by its represented object, the tag's UUID, not by a number.
    ASSERT_TRUE(chooseWhere([&](const platform::MenuItem& item) {
        return item.action() == QLatin1String("toggleTagFrom:") && item.representedObject() == urgent->uuid();
    }));
    for (const auto& figure : {first, second}) {
        EXPECT_EQ(figure->priority(), 3);
        EXPECT_EQ(figure->rating(), 4);
        EXPECT_EQ(tagsOf(figure), QSet<QString>{urgent->uuid()});
    }
    EXPECT_EQ(undoName(view), QStringLiteral("Set Tags"));

    ASSERT_TRUE(choose(QStringLiteral("clearAllMeta:")));
    for (const auto& figure : {first, second}) {
        EXPECT_EQ(figure->priority(), 0);
        EXPECT_EQ(figure->rating(), 0);
        EXPECT_TRUE(tagsOf(figure).isEmpty());
        // The figure keeps tag UUIDs of its own besides those of its asset, so both lists have to
        // be empty.
        EXPECT_TRUE(figure->tagUUIDs().isEmpty()) << "the tag flag goes too";
    }
    // A single undo has to bring back three values on both pictures. Had clearing recorded a step
    // for each value, some would still be empty here.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    for (const auto& figure : {first, second}) {
        EXPECT_EQ(figure->priority(), 3) << "Clear All Meta was one step";
        EXPECT_EQ(figure->rating(), 4);
        EXPECT_EQ(tagsOf(figure), QSet<QString>{urgent->uuid()});
    }
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(second->rating(), 0);
    EXPECT_TRUE(tagsOf(first).isEmpty());

    // One picture as an icon, then as its picture again.
    click(view, QPointF(600, 500));
    click(view, second->bounds().center());
    ASSERT_EQ(view->selectedFigures(), tavlocore::TXFigureList{second});
    // Taken before the switch, because the icon changes the bounds; the size is compared again
    // once the picture is back.
    const QRectF pictureBounds = second->bounds();
    EXPECT_FALSE(menuItem(QStringLiteral("showAsPreview:"))->isEnabled()) << "it shows its picture already";
    ASSERT_TRUE(choose(QStringLiteral("showAsIcon:")));
    EXPECT_TRUE(second->isDisplayingAsIcon());
    EXPECT_EQ(second->bounds().size(), QSizeF(tavlocore::kTXAssetFigureIconSide, tavlocore::kTXAssetFigureIconSide));
    EXPECT_EQ(undoName(view), QStringLiteral("Show As Icon"));
    EXPECT_FALSE(menuItem(QStringLiteral("showAsIcon:"))->isEnabled());
    const QImage asIcon = view->grab().toImage();
    // The centre is read from the current bounds, since the icon differs in size from the picture.
    const QPoint middle = at(view, second->bounds().center());
    EXPECT_NE(asIcon.pixelColor(middle), QColor(Qt::blue)) << "no picture in the icon";

    ASSERT_TRUE(choose(QStringLiteral("showAsPreview:")));
    EXPECT_TRUE(second->isDisplayingAsPreview());
    EXPECT_EQ(second->bounds().size(), pictureBounds.size());
    const QImage asPicture = view->grab().toImage();
    EXPECT_EQ(asPicture.pixelColor(at(view, second->bounds().center())), QColor(Qt::blue));

    // Only the last step, Show As Preview, is reversed, so the figure is an icon again.
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(second->isDisplayingAsIcon());
}

} // namespace
} // namespace tavlo::journeys
