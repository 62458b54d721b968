// A user pastes a picture, opens the Meta popover on its Tags page, ticks a
// tag of a project set and types a new one: the figure carries both, its
// flag draws the tag, Format › Tags checks it, and Edit › Undo takes each
// back in turn.
#include "inspector/TagEditorFixture.h"

#include "platform/MenuItem.h"
#include "tavlocore/render/TXFigureFlags.h"

#include <QBuffer>
#include <QImage>

namespace tavlo::journeys {
namespace {

using tavlocore::TXAssetTagPointer;

// The helpers build the picture to paste and read the result back from the menu and from the drawn
// flags, so the test compares what the user would see with the UUIDs the figure stores.
class MetaPopoverTagsJourneyTest : public TagEditorFixture {
protected:
    // The PNG is encoded in memory, 40 by 30 pixels of one colour, so the test depends on no
    // picture file of its own.
    static QByteArray pictureBytes()
    {
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Format › Tags' item of the tag, validated as the opening menu does.
    platform::MenuItem* formatTagItem(const TXAssetTagPointer& tag) const
    {
        // The action alone is not enough to find the item, because the items of different tags can
        // share it; the represented UUID picks the one for this tag.
        return menuItemWhere([&](const platform::MenuItem& item) {
            return item.action() == QLatin1String("toggleTagFrom:") && item.representedObject() == tag->uuid();
        });
    }

    static bool drawsTagFlag(const std::shared_ptr<tavlocore::TXAssetFigure>& figure, const QString& uuid)
    {
        // Tag flags share one flag UUID and differ in their data, which is the UUID of the tag.
        // Both are compared, so a flag for Later does not pass for Urgent's.
        for (const auto& flag : tavlocore::TXFigureFlags::flagsForFigure(figure))
            if (flag->flagUUID() == tavlocore::kTXFlagUUIDTag && flag->data().toString() == uuid)
                return true;
        return false;
    }
};

} // namespace

TEST_F(MetaPopoverTagsJourneyTest, ATickedAndATypedTagReachTheFigureItsFlagAndTheFormatMenuAndUndoTakesThemBack)
{
    const auto topics = addSet(QStringLiteral("Topics"), {QStringLiteral("Urgent")});
    const TXAssetTagPointer urgent = topics->tags().at(0);
    // The window coming back to the front fills Format › Tags.
    QWidget elsewhere;
    // Another window is made active first so that the project window really changes from inactive
    // to active. Activating a window that is in front already would bring no such change.
    activate(&elsewhere);
    activate(controller->window());
    view->setFocus(Qt::OtherFocusReason);
    settle();

    const auto picture = pasteFile(view, QStringLiteral("picture.png"), pictureBytes());
    ASSERT_TRUE(picture && picture->asset());
    // This click lands away from the picture and the next one on its centre, so the selection
    // under test comes from a click and not from the paste.
    click(view, QPointF(700, 550));
    click(view, picture->bounds().center());
    ASSERT_EQ(view->selectedFigures(), TXFigureList{picture});
    settle();

    inspector::FigureMetaPopoverController* shown = openMetaPopover();
    ASSERT_TRUE(shown);
    showMetaPage(shown, "Tags");
    inspector::TagEditor* editor = editorOf(shown);
    ASSERT_TRUE(editor);
    QCheckBox* box = boxOf(editor, urgent);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->checkState(), Qt::Unchecked);
    ASSERT_TRUE(formatTagItem(urgent));
    EXPECT_EQ(formatTagItem(urgent)->state(), platform::ControlStateValueOff);

    clickBox(box);
    EXPECT_EQ(picture->figureTagUUIDs(), QSet<QString>{urgent->uuid()});
    EXPECT_TRUE(drawsTagFlag(picture, urgent->uuid()));
    EXPECT_EQ(formatTagItem(urgent)->state(), platform::ControlStateValueOn);
    EXPECT_EQ(editMenuUndoTitle(), undoTitle("Set Tags"));

    typeToken(editor, QStringLiteral("Later"));
    const TXAssetTagPointer later = project()->assetLibrary()->findTagWithName(QStringLiteral("Later"));
    ASSERT_TRUE(later);
    EXPECT_EQ(picture->figureTagUUIDs(), uuidsOf({urgent, later}));
    // The list is kept in a variable because the set below is built from two iterators, which must
    // belong to the same list. Comparing sets leaves the order of the tags open.
    QStringList assetTags = picture->asset()->tagUUIDs();
    EXPECT_EQ(QSet<QString>(assetTags.cbegin(), assetTags.cend()), uuidsOf({urgent, later})) << "the file too";
    EXPECT_TRUE(drawsTagFlag(picture, later->uuid()));

    // Two edits need two undos: {Urgent, Later} becomes {Urgent}, then the empty set.
    undo();
    settle();
    EXPECT_EQ(picture->figureTagUUIDs(), QSet<QString>{urgent->uuid()});
    undo();
    settle();
    EXPECT_TRUE(picture->figureTagUUIDs().isEmpty());
    assetTags = picture->asset()->tagUUIDs();
    EXPECT_TRUE(assetTags.isEmpty());
    EXPECT_FALSE(drawsTagFlag(picture, urgent->uuid()));
    EXPECT_EQ(formatTagItem(urgent)->state(), platform::ControlStateValueOff);
    // The box is looked up again, so the check does not rely on the page having kept the same
    // widget through the edits.
    ASSERT_TRUE(boxOf(editor, urgent));
    EXPECT_EQ(boxOf(editor, urgent)->checkState(), Qt::Unchecked) << "the page shows the figure again";
}

} // namespace tavlo::journeys
