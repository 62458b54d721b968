// A file figure's tags on the canvas, through the real window: Format › Tags
// checks what the figure or its file holds, the flags draw it, a search
// finds it, a tag flag steps within its set, and undo gives back both.
#include "CanvasJourneyFixture.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/render/TXFigureFlags.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "platform/MenuItem.h"

#include <QBuffer>
#include <QImage>

namespace tavlo::journeys {
namespace {

using namespace tavlocore;

class FigureTagsRuleJourneyTest : public CanvasJourney {
protected:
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

    // Format › Tags' item of the tag, validated as the opening menu does.
    platform::MenuItem* tagItem(const TXAssetTagPointer& tag) const
    {
        return menuItemWhere([&](const platform::MenuItem& item) {
            return item.action() == QLatin1String("toggleTagFrom:") && item.representedObject() == tag->uuid();
        });
    }

    static QSet<QString> assetTags(const std::shared_ptr<TXAssetFigure>& figure)
    {
        const QStringList tags = figure->asset()->tagUUIDs();
        return QSet<QString>(tags.cbegin(), tags.cend());
    }

    static TXFlagPointer tagFlag(const std::shared_ptr<TXAssetFigure>& figure, const QString& tagUUID)
    {
        for (const auto& flag : TXFigureFlags::flagsForFigure(figure))
            if (flag->flagUUID() == kTXFlagUUIDTag && flag->data().toString() == tagUUID)
                return flag;
        return nullptr;
    }

    static bool found(const std::shared_ptr<TXProject>& project, const QString& text,
                      const std::shared_ptr<TXAssetFigure>& figure)
    {
        auto query = TXQuery::queryProject(project);
        query->setUsesContentIndex(false);
        EXPECT_TRUE(query->findFiguresWithQuery(text));
        for (const auto& row : query->resultingFigureRows())
            if (row.figureUUID == figure->uuid())
                return true;
        return false;
    }

    void selectOnly(canvas::IdeaSpaceView* view, const std::shared_ptr<TXAssetFigure>& figure)
    {
        click(view, QPointF(700, 550));
        click(view, figure->bounds().center());
        ASSERT_EQ(view->selectedFigures(), TXFigureList{figure});
    }
};

} // namespace

TEST_F(FigureTagsRuleJourneyTest, MenusFlagsAndSearchesAgreeOnAFiguresTags)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto project = view->project();
    ASSERT_TRUE(project);
    const auto topics = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Topics"));
    const auto urgent = TXAssetTag::assetTagWithNameImage(QStringLiteral("Urgent"));
    topics->addTag(urgent);
    project->addProjectTagSet(topics);
    const auto stage = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Stage"));
    stage->setOnlyOneTagCanBeSet(true);
    for (const char* name : {"One", "Two", "Three"})
        stage->addTag(TXAssetTag::assetTagWithNameImage(QString::fromLatin1(name)));
    project->addProjectTagSet(stage);
    const QString one = stage->tags().at(0)->uuid();
    const QString two = stage->tags().at(1)->uuid();
    // The window coming back to the front fills Format › Tags.
    QWidget elsewhere;
    activate(&elsewhere);
    activate(frontController()->window());
    view->setFocus(Qt::OtherFocusReason);
    settle();

    const auto first = pasteFile(view, QStringLiteral("first.png"), pictureBytes(Qt::red));
    const auto second = pasteFile(view, QStringLiteral("second.png"), pictureBytes(Qt::blue));
    ASSERT_TRUE(first && second);
    // Pasted on top of each other; the second goes aside.
    drag(view, second->bounds().center(), second->bounds().center() + QPointF(220, 0));
    ASSERT_FALSE(first->bounds().intersects(second->bounds()));

    // Given through Format › Tags: checked there, drawn, found.
    selectOnly(view, first);
    ASSERT_TRUE(tagItem(urgent));
    EXPECT_EQ(tagItem(urgent)->state(), platform::ControlStateValueOff);
    ASSERT_TRUE(chooseItem(tagItem(urgent)));
    EXPECT_EQ(first->tagUUIDs(), QSet<QString>{urgent->uuid()});
    EXPECT_EQ(assetTags(first), QSet<QString>{urgent->uuid()});
    EXPECT_EQ(tagItem(urgent)->state(), platform::ControlStateValueOn);
    EXPECT_TRUE(tagFlag(first, urgent->uuid()));
    EXPECT_TRUE(found(project, QStringLiteral("#Urgent"), first));
    EXPECT_FALSE(found(project, QStringLiteral("#Urgent"), second));

    // Held only by the file, as the organizer leaves it: shown and cleared alike.
    project->assetLibrary()->setAssetWithTagUUIDs(second->asset(), {urgent->uuid()});
    settle();
    ASSERT_TRUE(second->tagUUIDs().isEmpty());
    selectOnly(view, second);
    EXPECT_EQ(tagItem(urgent)->state(), platform::ControlStateValueOn);
    EXPECT_TRUE(tagFlag(second, urgent->uuid()));
    EXPECT_TRUE(found(project, QStringLiteral("#Urgent"), second));
    ASSERT_TRUE(chooseItem(tagItem(urgent)));
    EXPECT_TRUE(second->tagUUIDs().isEmpty());
    EXPECT_TRUE(assetTags(second).isEmpty());
    EXPECT_EQ(tagItem(urgent)->state(), platform::ControlStateValueOff);
    EXPECT_FALSE(tagFlag(second, urgent->uuid()));
    EXPECT_FALSE(found(project, QStringLiteral("#Urgent"), second));

    // A click on the tag flag of an only-one set steps to the next tag on
    // the figure and its file, and undo gives back the old one to both.
    selectOnly(view, first);
    ASSERT_TRUE(chooseItem(tagItem(stage->tags().at(0))));
    ASSERT_EQ(assetTags(first), (QSet<QString>{urgent->uuid(), one}));
    const TXFlagPointer flag = tagFlag(first, one);
    ASSERT_TRUE(flag);
    click(view, flag->bounds().center());
    EXPECT_EQ(first->tagUUIDs(), (QSet<QString>{urgent->uuid(), two}));
    EXPECT_EQ(assetTags(first), (QSet<QString>{urgent->uuid(), two}));
    EXPECT_TRUE(tagFlag(first, two));
    EXPECT_FALSE(found(project, QStringLiteral("#One"), first));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(first->tagUUIDs(), (QSet<QString>{urgent->uuid(), one}));
    EXPECT_EQ(assetTags(first), (QSet<QString>{urgent->uuid(), one}));
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(assetTags(first), (QSet<QString>{urgent->uuid(), two}));
    EXPECT_EQ(first->tagUUIDs(), (QSet<QString>{urgent->uuid(), two}));
}

} // namespace tavlo::journeys
