/*
 * Checks how asset and text figures lay out, align and keep what they show, and how attachments
 * are taken out of a text. Most tests put a figure into a DrawingFixture and change it through the
 * fixture's context, with step where undo is checked and quietly where it is not. Saving is
 * checked by encoding and decoding a drawing in memory. The icon test needs a saved project
 * instead, because the figure names its asset by UUID and the asset lives in that project's
 * library.
 */
#include "FigureTestContext.h"
#include "TXProjectTestSupport.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using namespace tavlocore;

namespace {

// Sets a paragraph style and nothing else. The line spacing is there as a bystander: a test can
// see whether a change of alignment leaves it alone.
TXTextAttributes alignedAttributes(int alignment, double lineSpacing = 0)
{
    TXTextAttributes attributes;
    TXParagraphStyle paragraph;
    paragraph.alignment = alignment;
    paragraph.lineSpacing = lineSpacing;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

} // namespace

TEST(TXAssetFigureDisplay, HorizontalAlignmentReachesEveryParagraphAndTypingAsOneUndo)
{
    DrawingFixture fixture;
    auto figure = TXTextFigure::create();
    // Two runs: "First\n" takes indexes 0 to 5 with a paragraph style, "Second" takes 6 to 11
    // without one. Index 0 and index 8 below therefore look at one run each.
    TXAttributedString text(QStringLiteral("First\n"), alignedAttributes(kTXTextAlignmentRight, 3));
    text.appendAttributedString(TXAttributedString(QStringLiteral("Second")));
    figure->setActiveText(text);
    fixture.add(figure);

    fixture.context->step([&] { figure->setTextHorizontalAlignment(kTXTextAlignmentCenter); });
    EXPECT_EQ(figure->textHorizontalAlignment(), kTXTextAlignmentCenter);
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyle().alignment, kTXTextAlignmentCenter);
    EXPECT_EQ(figure->activeText().attributesAtIndex(0).paragraphStyle().lineSpacing, 3)
        << "the rest of the paragraph style stays";
    EXPECT_FALSE(figure->activeText().attributesAtIndex(8).has(TXTextAttributeKey::ParagraphStyle))
        << "a run without a style of its own takes the defaults'";
    EXPECT_EQ(figure->defaultActiveTextAttributes().paragraphStyle().alignment, kTXTextAlignmentCenter);

    // One undo has to restore both places the setter wrote to, the runs of the text and the
    // default attributes.
    fixture.context->undo.undo();
    EXPECT_EQ(figure->activeText(), text);
    EXPECT_TRUE(figure->defaultActiveTextAttributes().isEmpty());
}

TEST(TXAssetFigureDisplay, AMinimumHeightHoldsATextBlockThatFollowsItsText)
{
    DrawingFixture fixture;
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(QStringLiteral("One line")));
    // Far taller than one line needs, so updateBounds() has to shrink the figure for the next
    // check to pass.
    figure->setBounds(QRectF(0, 0, 200, 90));
    fixture.add(figure);

    fixture.context->quietly([&] { figure->updateBounds(); });
    const double fitted = figure->bounds().height();
    // The bound lies below 90, so a height of 90 later on can only be due to the minimum and not
    // to the text.
    ASSERT_LT(fitted, 80) << "without a minimum the block takes its text's height";

    fixture.context->quietly([&] {
        // Starts from the same 90 as before. Without the minimum, updateBounds() would bring the
        // height back to the fitted one, as it did above.
        figure->setBounds(QRectF(0, 0, 200, 90));
        figure->setMinHeight(90);
        figure->updateBounds();
    });
    EXPECT_EQ(figure->bounds().height(), 90);
    EXPECT_EQ(figure->naturalBounds().height(), 90);

    fixture.context->quietly([&] {
        // A negative value clears the minimum of 90 instead of being stored, so the next
        // updateBounds() shrinks the block to its text again.
        figure->setMinHeight(-5);
        figure->updateBounds();
    });
    EXPECT_FALSE(figure->hasMinHeight()) << "below zero is none";
    EXPECT_EQ(figure->bounds().height(), fitted);
}

TEST(TXAssetFigureDisplay, VerticalAlignmentAndMinimumHeightAreSavedAndCopied)
{
    auto figure = TXTextFigure::create();
    // Out of range on purpose: 7 is brought down to 2, and that corrected value is what must be
    // saved and copied below.
    figure->setTextVerticalAlignment(7);
    EXPECT_EQ(figure->textVerticalAlignment(), 2) << "bottom is the last there is";
    // A fraction shows whether the height is rounded on the way. 42.5 has an exact binary form, so
    // comparing with equality is sound.
    figure->setMinHeight(42.5);

    auto layer = TXBaseLayer::defaultLayer();
    layer->addFigure(figure);
    auto drawing = TXBaseDrawing::create();
    drawing->addLayer(layer);
    TXError error;
    // A round trip through the encoded form. The figure is found again by its UUID, so that has to
    // survive as well.
    const auto decoded = TXDrawingCodec::decodeDrawing(TXDrawingCodec::encodeDrawing(*drawing), &error);
    ASSERT_TRUE(decoded);
    const auto read = std::dynamic_pointer_cast<TXAssetFigure>(decoded->findFigureWithUUID(figure->uuid()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->textVerticalAlignment(), 2);
    EXPECT_EQ(read->minHeight(), 42.5);

    // Copied from the figure itself and not from the decoded one, so a value lost in copy() is
    // told apart from one lost in the codec.
    const auto copy = std::dynamic_pointer_cast<TXAssetFigure>(figure->copy());
    EXPECT_EQ(copy->textVerticalAlignment(), 2);
    EXPECT_EQ(copy->minHeight(), 42.5);
}

TEST(TXAssetFigureDisplay, RestrictedBoundsBringAFigureIntoTheDrawing)
{
    // Against a drawing of 500 by 400: a right edge at 480 + 50 = 530 is 30 too far, so x becomes
    // 450; a top at -30 becomes 0. A width of 1000 is halved to 500, and the height goes with it
    // from 400 to 200 although it would have fitted.
    const struct {
        const char* what;
        QRectF start;
        QRectF expected;
    } cases[] = {
        {"inside stays", QRectF(10, 10, 50, 40), QRectF(10, 10, 50, 40)},
        {"past the right edge moves in", QRectF(480, 10, 50, 40), QRectF(450, 10, 50, 40)},
        {"above the top moves down", QRectF(10, -30, 50, 40), QRectF(10, 0, 50, 40)},
        {"larger shrinks in proportion", QRectF(0, 0, 1000, 400), QRectF(0, 0, 500, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DrawingFixture fixture;
        fixture.context->quietly([&] { fixture.drawing->setSize(QSizeF(500, 400)); });
        auto figure = TXTextFigure::create();
        figure->setBounds(c.start);
        // The figure joins the drawing before it is restricted, since the limits are those of the
        // drawing it is in.
        fixture.add(figure);
        fixture.context->quietly([&] { figure->setBoundsToRestrictedBoundsIfNecessary(); });
        EXPECT_EQ(figure->bounds(), c.expected);
    }
}

TEST(TXAssetFigureDisplay, AFileShownAsAnIconTakesTheIconsSquareAndAPictureItsOwnSize)
{
    projecttest::SavedProject saved(QStringLiteral("Display Modes"));
    ASSERT_TRUE(saved.project);
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("picture.png"));
    QImage picture(120, 90, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png));
    const auto asset = saved.project->assetLibrary()->addAssetFromPathFileTransferOperation(png, 0);
    ASSERT_TRUE(asset);
    auto image = TXImageFigure::create();
    image->setAssetUUID(asset->uuid());
    // The size differs from the picture's 120 by 90 on purpose: naturalBounds() keeps the origin
    // 30, 40 of these bounds but takes its size from the picture, or from the icon's square once
    // shown as an icon.
    image->setBounds(QRectF(30, 40, 10, 10));
    projecttest::step(*saved.project, [&] { saved.drawing->layers().front()->addFigure(image); });

    EXPECT_TRUE(image->canDisplayAsIcon());
    EXPECT_EQ(image->naturalBounds(), QRectF(30, 40, 120, 90));
    projecttest::step(*saved.project, [&] { image->setDisplayingAs(kTXDisplayingAsIcon); });
    EXPECT_EQ(image->naturalBounds(), QRectF(30, 40, kTXAssetFigureIconSide, kTXAssetFigureIconSide));

    // Neither an asset nor a drawing: the natural bounds then fall back to the bounds as they are.
    auto loose = TXAssetFigure::create();
    loose->setBounds(QRectF(0, 0, 10, 10));
    EXPECT_FALSE(loose->canDisplayAsIcon()) << "nothing to show without an asset";
    EXPECT_EQ(loose->naturalBounds(), loose->bounds());
}

TEST(TXAssetFigureDisplay, RemovingAttachmentsKeepsTheTextAroundThem)
{
    TXTextAttributes attached;
    attached.setAttachment(QStringLiteral("ASSET-1"));
    TXTextAttributes bold;
    bold.setBold(true);
    const QString mark(QChar(TXAttributedString::kAttachmentCharacter));
    TXAttributedString text(QStringLiteral("Before "), bold);
    text.appendAttributedString(TXAttributedString(mark, attached));
    text.appendAttributedString(TXAttributedString(QStringLiteral(" after")));
    attached.setAttachment(QStringLiteral("ASSET-2"));
    text.appendAttributedString(TXAttributedString(mark, attached));
    ASSERT_EQ(text.numberOfAttachments(), 2);

    text.removeAttachments();
    // Only the marks go. The space that ends "Before " and the one that starts " after" both stay,
    // hence two in a row.
    EXPECT_EQ(text.string(), QStringLiteral("Before  after"));
    EXPECT_EQ(text.numberOfAttachments(), 0);
    EXPECT_TRUE(text.attributesAtIndex(0).isBold());
    // After the removal "Before " fills indexes 0 to 6 and " after" starts at 7, so index 8 is the
    // "a" of the run that was not bold.
    EXPECT_FALSE(text.attributesAtIndex(8).isBold());
}
