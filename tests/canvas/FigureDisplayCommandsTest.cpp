/*
 * Exercises the commands that change how selected figures look: heights, sizing, checkmarks, text
 * alignment, display modes, and pulling pictures out of a text. A test builds figures, selects
 * them, calls a command on the view with a short-lived menu item as its sender, then reads the
 * figures and often the undo manager. Figures are prepared through quietly and add, which leave
 * nothing to undo, so an undo in a test takes back the command's own change. The two closing tests
 * turn to what a read-only project refuses and what validation offers for a selection.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "platform/MenuItem.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavlocore;
using platform::MenuItem;

namespace {

class FigureDisplayCommandsTest : public ::testing::Test {
protected:
    // The tag carries the value for the alignment commands. Tests often pass the pointer of a
    // temporary, which stays valid until the end of that full call expression and no longer.
    static std::unique_ptr<MenuItem> item(const char* action, int tag = 0)
    {
        auto made = std::make_unique<MenuItem>(QString(), QString::fromLatin1(action), QString());
        made->setTag(tag);
        return made;
    }

    // One plain colour per file lets a test recognise the picture later. The preview test expects
    // a size of 8 by 6 for such a file.
    TXAssetPointer imageAsset(const QString& name, const QColor& color)
    {
        return fixture.space.addFileAsset(transfertest::writeImageFile(name, color));
    }

    std::shared_ptr<TXImageFigure> imageFigure(const TXAssetPointer& asset, const QRectF& bounds)
    {
        auto figure = TXImageFigure::create();
        fixture.space.quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(bounds);
        });
        return fixture.space.add(figure);
    }

    // A figure of an asset with no file: a web address or a text.
    std::shared_ptr<TXAssetFigure> figureOfAssetType(const QString& type, int mode, const QRectF& bounds)
    {
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            const auto asset = fixture.space.library()->addAssetOfTypeWithTitle(type, QStringLiteral("Shown"));
            if (type == kTXAssetTypeFigureWebURL)
                asset->setURL(QUrl(QStringLiteral("https://example.org/page")));
            figure->setAssetUUID(asset->uuid());
            figure->setDisplayingAs(mode);
            figure->setBounds(bounds);
            figure->setPenColor(QColor(10, 120, 30));
        });
        return fixture.space.add(figure);
    }

    // A text figure whose text holds the assets as attachments.
    std::shared_ptr<TXTextFigure> textWithAttachments(const QStringList& assetUUIDs)
    {
        // Each attachment adds one attachment character carrying the UUID and one plain space; the
        // spaces remain once the pictures are taken out. The UUIDs are not checked here, so a test
        // may name an asset that does not exist.
        TXAttributedString text(QStringLiteral("Pictures: "));
        for (const QString& uuid : assetUUIDs) {
            TXTextAttributes attached;
            attached.setAttachment(uuid);
            text.appendAttributedString(
                TXAttributedString(QString(QChar(TXAttributedString::kAttachmentCharacter)), attached));
            text.appendAttributedString(TXAttributedString(QStringLiteral(" ")));
        }
        // The figure is added empty and filled afterwards without an undo step, so the first undo
        // belongs to the command under test.
        auto figure = fixture.addText(QString(), QRectF(300, 300, 200, 40));
        fixture.space.quietly([&] { figure->setActiveText(text); });
        return figure;
    }

    // A file figure, shown as an icon as files are.
    std::shared_ptr<TXAssetFigure> fileFigureShownAsIcon()
    {
        const auto asset = fixture.space.addFileAsset(transfertest::writeFile(QStringLiteral("notes.txt"), "notes"));
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            // No display mode is set; the icon comes from the kind of file.
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(20, 20, 90, 70));
            figure->setPenColor(QColor(200, 10, 10));
        });
        return fixture.space.add(figure);
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    platform::UndoManager* undo() const { return fixture.space.undo(); }

    transfertest::CanvasFixture fixture;
};

TEST_F(FigureDisplayCommandsTest, AMinimumHeightIsTheFiguresHeightThenNone)
{
    // The height of 80 is taken from the bounds. Each toggle is its own undo step, so one undo
    // returns from 0 to 80 and not to the start.
    const auto figure = fixture.addText(QStringLiteral("Block"), QRectF(10, 10, 120, 80));
    fixture.select({figure});

    view()->toggleMinHeight(item("toggleMinHeight:").get());
    EXPECT_EQ(figure->minHeight(), 80);
    view()->toggleMinHeight(item("toggleMinHeight:").get());
    EXPECT_EQ(figure->minHeight(), 0);
    undo()->undo();
    EXPECT_EQ(figure->minHeight(), 80);
}

TEST_F(FigureDisplayCommandsTest, FreeformSizingTurnsRoundForEachFigure)
{
    const auto free = fixture.addText(QStringLiteral("Free"), QRectF(10, 10, 120, 40));
    const auto bound = fixture.addText(QStringLiteral("Bound"), QRectF(10, 80, 120, 40));
    // One figure starts free and one bound; had the second followed the first, both would end up
    // the same.
    fixture.space.quietly([&] { free->setFreeFormSizing(true); });
    fixture.select({free, bound});

    view()->toggleFreeformSizing(item("toggleFreeformSizing:").get());
    EXPECT_FALSE(free->isFreeFormSizing());
    EXPECT_TRUE(bound->isFreeFormSizing());
}

TEST_F(FigureDisplayCommandsTest, CheckmarksFollowTheFirstFigureAndCheckEachByItself)
{
    const auto hidden = fixture.addShape(QRectF(10, 10, 40, 40));
    const auto shown = fixture.addShape(QRectF(80, 10, 40, 40));
    fixture.space.quietly([&] {
        shown->setCheckmarkVisible(true);
        shown->setCheckedValue(1);
        hidden->setCheckedValue(0);
    });
    fixture.select({hidden, shown});

    // The first selected figure has no visible checkmark, so the command shows it for both;
    // flipping each would have hidden the second.
    view()->toggleCheckmarkVisibility(item("toggleCheckmarkVisibility:").get());
    EXPECT_TRUE(hidden->isCheckmarkVisible());
    EXPECT_TRUE(shown->isCheckmarkVisible());

    // Checking goes figure by figure instead: 0 becomes 1 and 1 becomes 0.
    view()->toggleCheckmark(item("toggleCheckmark:").get());
    EXPECT_EQ(hidden->checkedValue(), 1);
    EXPECT_EQ(shown->checkedValue(), 0);
    undo()->undo();
    EXPECT_EQ(hidden->checkedValue(), 0);
    EXPECT_EQ(shown->checkedValue(), 1) << "both in one step";
}

TEST_F(FigureDisplayCommandsTest, AlignmentReachesGroupMembersButNoLockedFigure)
{
    const auto member = transfertest::CanvasFixture::looseShape(QSizeF(10, 10));
    // The members join the group before it is added, so the command meets them only through the
    // selected group.
    auto inner = TXTextFigure::create();
    inner->setActiveText(TXAttributedString(QStringLiteral("Inside")));
    inner->setBounds(QRectF(10, 10, 100, 40));
    auto group = TXGroupFigure::create();
    group->addMember(inner);
    group->addMember(member);
    fixture.space.add(group);
    const auto locked = fixture.addText(QStringLiteral("Locked"), QRectF(200, 10, 100, 40));
    fixture.space.quietly([&] { locked->setRestrictions(kTXRestrictionLocked); });
    fixture.select({group, locked});

    view()->takeHorizontalAlignmentFrom(item("takeHorizontalAlignmentFrom:", kTXTextAlignmentCenter).get());
    view()->takeVerticalAlignmentFrom(item("takeVerticalAlignmentFrom:", 2).get());
    EXPECT_EQ(inner->textHorizontalAlignment(), kTXTextAlignmentCenter);
    EXPECT_EQ(inner->textVerticalAlignment(), 2);
    EXPECT_EQ(locked->textHorizontalAlignment(), kTXTextAlignmentLeft);
    EXPECT_EQ(locked->textVerticalAlignment(), 0);

    // A tag of -1 and a missing sender both mean no value, and neither may overwrite what was set
    // before.
    view()->takeVerticalAlignmentFrom(item("takeVerticalAlignmentFrom:", -1).get());
    view()->takeHorizontalAlignmentFrom(nullptr);
    EXPECT_EQ(inner->textVerticalAlignment(), 2) << "no value, no change";
    EXPECT_EQ(inner->textHorizontalAlignment(), kTXTextAlignmentCenter);
}

TEST_F(FigureDisplayCommandsTest, ShowAsIconOnAnIconLeavesItAsItIs)
{
    const auto file = fileFigureShownAsIcon();
    // The bounds of 90 by 70 and the pen colour were set by hand, so a second switch to icon mode
    // would lose them.
    const QRectF bounds = file->bounds();
    const QVariantMap style = file->currentStyle();
    fixture.select({file});

    view()->showAsIcon(item("showAsIcon:").get());
    EXPECT_EQ(file->bounds(), bounds);
    EXPECT_EQ(file->currentStyle(), style);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Show As Icon")) << "named even when nothing changed";
}

TEST_F(FigureDisplayCommandsTest, APictureShownAsAnIconAndBackTakesEachModesLook)
{
    const auto image = imageFigure(imageAsset(QStringLiteral("shot.png"), Qt::red), QRectF(40, 40, 300, 200));
    fixture.space.quietly([&] { image->setPenColor(QColor(1, 2, 3)); });
    fixture.select({image});

    view()->showAsIcon(item("showAsIcon:").get());
    EXPECT_TRUE(image->isDisplayingAsIcon());
    // The top-left corner stays at 40, 40 while the size becomes the icon's square.
    EXPECT_EQ(image->bounds(), QRectF(40, 40, kTXAssetFigureIconSide, kTXAssetFigureIconSide));
    EXPECT_NE(image->penColor(), QColor(1, 2, 3)) << "the kind's own look again";
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Show As Icon"));

    // Going back does not restore 300 by 200: the preview takes its size from the picture. Only
    // undo brings the old bounds and pen back, and it takes two, one for each command.
    view()->showAsPreview(item("showAsPreview:").get());
    EXPECT_TRUE(image->isDisplayingAsPreview());
    EXPECT_EQ(image->bounds(), QRectF(40, 40, 8, 6)) << "the picture's own size";
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Show As Preview"));

    undo()->undo();
    undo()->undo();
    EXPECT_TRUE(image->isDisplayingAsPreview());
    EXPECT_EQ(image->bounds(), QRectF(40, 40, 300, 200));
    EXPECT_EQ(image->penColor(), QColor(1, 2, 3));
}

TEST_F(FigureDisplayCommandsTest, ShowAsTextFigureChangesTheModeOnly)
{
    // The asset is a text kind shown as an icon; unlike the switch to icon or preview, this one
    // must keep bounds and style.
    const auto figure = figureOfAssetType(kTXAssetTypeFigureText, kTXDisplayingAsIcon, QRectF(20, 20, 90, 70));
    const QRectF bounds = figure->bounds();
    const QVariantMap style = figure->currentStyle();
    fixture.select({figure});

    view()->showAsTextFigure(item("showAsTextFigure:").get());
    EXPECT_TRUE(figure->isDisplayingAsTextFigure());
    EXPECT_EQ(figure->bounds(), bounds);
    EXPECT_EQ(figure->currentStyle(), style);
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Show As Text Figure"));
}

TEST_F(FigureDisplayCommandsTest, ShowAsLiveWebViewChangesOnlyWebLinks)
{
    // The picture is selected too, yet the command passes over it and still names the undo step.
    const auto link = figureOfAssetType(kTXAssetTypeFigureWebURL, kTXDisplayingAsPreview, QRectF(20, 20, 200, 150));
    const auto image = imageFigure(imageAsset(QStringLiteral("pic.png"), Qt::green), QRectF(300, 20, 80, 60));
    fixture.select({link, image});

    view()->showAsLiveWebView(item("showAsLiveWebView:").get());
    EXPECT_EQ(link->displayingAs(), int(kTXDisplayingAsLiveWebPage));
    EXPECT_TRUE(image->isDisplayingAsPreview());
    EXPECT_EQ(image->bounds(), QRectF(300, 20, 80, 60));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Show As Live Web View"));
}

TEST_F(FigureDisplayCommandsTest, ExtractImagesMakesFiguresOfTheAttachmentsAndTakesThemFromTheText)
{
    const auto first = imageAsset(QStringLiteral("first.png"), Qt::red);
    const auto second = imageAsset(QStringLiteral("second.png"), Qt::blue);
    const auto text = textWithAttachments({first->uuid(), second->uuid()});
    const TXAttributedString before = text->activeText();
    fixture.select({text});
    // Kept to show that one undo removes the new figures as well as restoring the text.
    const auto figuresBefore = fixture.space.topLevelUUIDs();

    view()->extractImages(item("extractImages:").get());
    const TXFigureList selected = view()->selectedFigures();
    ASSERT_EQ(selected.size(), 2u);
    QStringList colours;
    for (const auto& figure : selected) {
        const auto image = std::dynamic_pointer_cast<TXImageFigure>(figure);
        ASSERT_TRUE(image);
        ASSERT_TRUE(image->asset());
        EXPECT_NE(image->assetUUID(), first->uuid()) << "a copy of its own";
        // The corner pixel is read from the extracted figure's own file, so the colour shows both
        // that the copy has content and which picture came first.
        colours << QImage(image->asset()->fileURL()).pixelColor(0, 0).name();
    }
    EXPECT_EQ(colours, (QStringList{QColor(Qt::red).name(), QColor(Qt::blue).name()})) << "in text order";
    EXPECT_EQ(text->activeText().numberOfAttachments(), 0);
    // Three spaces remain: the one after the colon and one that followed each of the two
    // attachments.
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Pictures:   "));
    EXPECT_EQ(undo()->undoActionName(), QStringLiteral("Extract Images"));

    undo()->undo();
    EXPECT_EQ(text->activeText(), before);
    EXPECT_EQ(fixture.space.topLevelUUIDs(), figuresBefore);
}

TEST_F(FigureDisplayCommandsTest, AttachmentNamesBecomeOneSafeUniqueComponent)
{
    const auto first = imageAsset(QStringLiteral("same.png"), Qt::red);
    const auto second = imageAsset(QStringLiteral("other.png"), Qt::blue);
    fixture.space.quietly([&] {
        // Asset names may hold path parts. In "../../escape.png" the leading dots go and each
        // separator becomes a hyphen, which gives "-..-escape.png". The backslash form comes to
        // the same name, so the second one gets " 2" before its extension.
        first->setFile(TXAssetFile{QStringLiteral("../../escape.png")});
        second->setFile(TXAssetFile{QStringLiteral("..\\..\\escape.png")});
    });
    ASSERT_FALSE(first->fileURL().isEmpty()) << "the staged file is still found";
    const auto text = textWithAttachments({first->uuid(), second->uuid()});
    fixture.select({text});

    view()->extractImages(item("extractImages:").get());
    QStringList names;
    for (const auto& figure : view()->selectedFigures())
        names << std::dynamic_pointer_cast<TXAssetFigure>(figure)->asset()->fileName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("-..-escape.png"), QStringLiteral("-..-escape 2.png")}));
}

TEST_F(FigureDisplayCommandsTest, WhenNoAttachmentCanBeWrittenTheTextAndSelectionStay)
{
    // The attachment names no asset, so there is no file to copy. The text keeps it, and the
    // selection stays on the text instead of becoming empty.
    const auto text = textWithAttachments({QStringLiteral("NO-SUCH-ASSET")});
    const TXAttributedString before = text->activeText();
    fixture.select({text});

    view()->extractImages(item("extractImages:").get());
    EXPECT_EQ(text->activeText(), before);
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{text});
}

TEST_F(FigureDisplayCommandsTest, AReadOnlyProjectChangesNothingHoweverReached)
{
    const auto image = imageFigure(imageAsset(QStringLiteral("kept.png"), Qt::red), QRectF(40, 40, 300, 200));
    // The text carries the same picture as the figure, so that extraction too has something it
    // could change.
    const auto text = textWithAttachments({image->assetUUID()});
    fixture.select({image, text});
    fixture.space.project->setReadOnly(true);
    const char* actions[] = {"takeHorizontalAlignmentFrom:", "takeVerticalAlignmentFrom:", "toggleMinHeight:",
                             "toggleFreeformSizing:", "toggleCheckmarkVisibility:", "toggleCheckmark:",
                             "showAsIcon:", "showAsPreview:", "showAsTextFigure:", "showAsLiveWebView:",
                             "extractImages:"};
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        // A tag of 1 is a real value for the alignment commands; the untouched 0 further down
        // shows that it was refused.
        const auto sender = item(action, 1);
        EXPECT_FALSE(view()->validateMenuItem(sender.get()));
        // Calls the command by name through Qt's meta-object system, past the validation that has
        // just said no, so the command itself has to refuse. Dropping the final colon turns the
        // action "showAsIcon:" into the method name "showAsIcon".
        QMetaObject::invokeMethod(view(), QByteArray(action).chopped(1).constData(), Q_ARG(QObject*, sender.get()));
    }
    // One check serves all eleven commands: none of them may have left an undo step.
    EXPECT_FALSE(undo()->canUndo());
    EXPECT_TRUE(image->isDisplayingAsPreview());
    EXPECT_EQ(text->textVerticalAlignment(), 0);
    EXPECT_EQ(text->activeText().numberOfAttachments(), 1);
    fixture.space.project->setReadOnly(false);
}

TEST_F(FigureDisplayCommandsTest, ValidationOffersWhatWouldChangeSomething)
{
    const auto image = imageFigure(imageAsset(QStringLiteral("valid.png"), Qt::red), QRectF(40, 40, 80, 60));
    const auto shape = fixture.addShape(QRectF(200, 200, 40, 40));
    const auto plainText = fixture.addText(QStringLiteral("Plain"), QRectF(300, 40, 80, 30));
    const auto withPicture = textWithAttachments({image->assetUUID()});
    // Each row selects afresh and validates one action. A display mode is offered only when it
    // differs from the present one and suits the asset: a picture's preview can turn into an icon,
    // but not into a preview, a text or a web page. With nothing selected, the checkmark command
    // is off.
    const struct {
        const char* what;
        TXFigureList selection;
        const char* action;
        bool enabled;
    } cases[] = {
        {"a preview can be an icon", {image}, "showAsIcon:", true},
        {"a preview already is one", {image}, "showAsPreview:", false},
        {"a picture is no text", {image}, "showAsTextFigure:", false},
        {"a picture is no web page", {image}, "showAsLiveWebView:", false},
        {"a shape has no text to align", {shape}, "takeHorizontalAlignmentFrom:", false},
        {"a text has", {plainText}, "takeVerticalAlignmentFrom:", true},
        {"a shape takes a checkmark", {shape}, "toggleCheckmarkVisibility:", true},
        {"nothing selected", {}, "toggleCheckmark:", false},
        {"a text without pictures", {plainText}, "extractImages:", false},
        {"a text with one", {withPicture}, "extractImages:", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.select(c.selection);
        EXPECT_EQ(view()->validateMenuItem(item(c.action).get()), c.enabled);
    }
}

} // namespace
