// Pictures inside a figure's text, as a user meets them: an equation put
// into the text shows on the canvas and in a PNG export where the editor
// showed it, and a rich text file with a picture, connected as the
// figure's sync file, brings the picture into the figure's text and its
// editor.
#include "CanvasJourneyFixture.h"

#include "canvas/commands/EditEquationController.h"
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/HVTextView.h"
#include "controls/text/rtf/RtfWriter.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "project/ProjectController.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

// Bound for the event loop waits in this file. insertEquation turns a timeout into false, while
// shotOf ignores it and leaves the failure to the caller's checks on the image.
constexpr int kWaitMilliseconds = test::kPatientWaitMilliseconds;

// Thresholds instead of equality let slightly shifted reds count, such as (230, 40, 40), but an
// edge pixel blended halfway with white, (255, 128, 128), is refused. Alpha is not looked at.
bool isRed(QColor colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

// The red pixels of the image within the rectangle, and where they lie.
struct RedArea {
    int count = 0;
    QRect bounds;
};

// Coordinates are the image's own pixels. The rectangle is clipped to the image first, so parts
// beyond the edge are never read; with no overlap the loops do not run and the result has a count
// of 0 and a null rectangle.
RedArea redIn(const QImage& image, const QRect& within)
{
    RedArea area;
    const QRect rect = within.intersected(image.rect());
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (!isRed(image.pixelColor(x, y)))
                continue;
            ++area.count;
            // Uniting with a null rectangle yields the other one, so the first red pixel sets the
            // bounds and later ones stretch them. Pixels at (3, 4) and (7, 6) give left 3, top 4,
            // width 5 and height 3.
            area.bounds |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

class TextPicturesJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // This also runs when an ASSERT has left the test body early, so the preference the
        // equation test writes does not reach later tests.
        CanvasJourney::TearDown();
        defaults().removeObjectForKey(QStringLiteral("Prefer Markdown From Equation Editor"));
        defaults().removeObjectForKey(QStringLiteral("Export Image Separate Figures"));
    }

    // The shared instance holds the queued panel answers, so a path has to be queued before the
    // command that opens the panel is chosen.
    static test::AlertResponder& responder() { return test::AlertResponder::shared(); }

    // Types the source into the open equation sheet and inserts it.
    bool insertEquation(canvas::IdeaSpaceView* view, const QString& source)
    {
        // False stands for whichever step failed: the command was not carried out, the sheet did
        // not show, the button stayed disabled, or the sheet did not close in time.
        if (!choose(QStringLiteral("insertEquation:")))
            return false;
        canvas::EditEquationController* sheet = view->editEquationController();
        if (!sheet || !sheet->isVisible())
            return false;
        QPlainTextEdit* text = sheet->equationTextView();
        text->setFocus(Qt::OtherFocusReason);
        // Emptying the field first makes the typed source the whole equation, whatever the sheet
        // opened with.
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, source);
        // A click on a disabled button does nothing, so the click has to wait until the sheet
        // accepts the source.
        if (!test::runEventLoopUntil([&] { return sheet->insertButton()->isEnabled(); }, kWaitMilliseconds))
            return false;
        QTest::mouseClick(sheet->insertButton(), Qt::LeftButton);
        const bool closed = test::runEventLoopUntil([&] { return !sheet->isVisible(); }, kWaitMilliseconds);
        settle();
        return closed;
    }

    // The canvas as it shows, once pictures decoding in the background are in.
    QImage shotOf(canvas::IdeaSpaceView* view)
    {
        QImage shot;
        // Each round repaints, runs pending events and grabs again, until one red pixel appears
        // anywhere in the view. On a timeout the last grab without red is returned, and the
        // callers' size checks fail on it.
        test::runEventLoopUntil(
            [&] {
                view->update();
                settle();
                shot = view->grab().toImage();
                return redIn(shot, shot.rect()).count > 0;
            },
            kWaitMilliseconds);
        return shot;
    }

    QRect onScreen(canvas::IdeaSpaceView* view, const QRectF& rect) const
    {
        // QRect built from two points includes both corners, so corners at (10, 10) and (50, 40)
        // give a rectangle 41 by 31.
        return QRect(at(view, rect.topLeft()), at(view, rect.bottomRight()));
    }
};

TEST_F(TextPicturesJourneyTest, AnEquationInATextShowsOnTheCanvasAndInAPNGExport)
{
    // Set before launch so the preference is already in place when the application starts.
    defaults().setBoolForKey(false, QStringLiteral("Prefer Markdown From Equation Editor"));
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    ASSERT_TRUE(view->isFigureEditing());
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
    ASSERT_TRUE(figure);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Area "));
    settle();
    // A copy of the bounds with the word alone, taken after settling so that the typed text is
    // laid out; the growth checks below compare against it.
    const QRectF textOnly = figure->bounds();
    // The rule is a filled 30 by 30 point square, which gives redIn a solid block to find instead
    // of thin glyph strokes.
    ASSERT_TRUE(insertEquation(view, QStringLiteral("\\color{red}{\\rule{30pt}{30pt}}")));
    ASSERT_TRUE(view->isFigureEditing());
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    ASSERT_FALSE(view->isFigureEditing());
    ASSERT_EQ(figure->activeText().numberOfAttachments(), 1);
    EXPECT_GE(figure->bounds().height(), textOnly.height() + 20) << "the figure makes room for the picture";
    EXPECT_GE(figure->bounds().width(), textOnly.width() + 20);

    // On the canvas the picture is drawn after the word, inside the figure.
    const QImage shot = shotOf(view);
    const QRect figureOnScreen = onScreen(view, figure->bounds());
    const RedArea shown = redIn(shot, figureOnScreen);
    // 400 pixels is a 20 by 20 block, under half of the 900 that a 30 by 30 square covers at one
    // pixel per unit.
    ASSERT_GT(shown.count, 400) << "the red square shows on the canvas";
    EXPECT_TRUE(figureOnScreen.contains(shown.bounds));
    EXPECT_GT(shown.bounds.left(), figureOnScreen.left() + 20) << "after the word, as the editor had it";
    EXPECT_EQ(redIn(shot, shot.rect()).count, shown.count) << "nothing red outside the figure";

    // File › Export Figures As › PNG… of the figure.
    activate(frontController()->window());
    // The export works on the selection, and editing has ended, so the figure is clicked and
    // checked to be the only one selected.
    click(view, figure->bounds().center());
    ASSERT_EQ(view->selectedFigures().size(), 1u);
    const QString exported = folder.filePath(QStringLiteral("Area.png"));
    responder().queueChosenPath(exported);
    ASSERT_TRUE(choose(QStringLiteral("exportAsPNG:")));
    const QImage png(exported);
    ASSERT_FALSE(png.isNull());
    const RedArea written = redIn(png, png.rect());
    EXPECT_GT(written.count, 400) << "the export shows the picture too";
    // A share of the width, not a pixel offset, so the check holds at whatever scale the export is
    // written.
    EXPECT_GT(written.bounds.left(), png.width() / 4) << "after the word";
}

TEST_F(TextPicturesJourneyTest, AnRTFSyncFileBringsItsPictureIntoTheFiguresText)
{
    // Another program's rich text: a line of text and a red picture.
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, which therefore has to outlive it and holds the encoded
    // file after the save.
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "PNG"));
    controls::RichTextDocument document;
    tavlocore::TXTextAttributes picture;
    // This name ties the attachment character to its bytes: it must equal the key used for
    // document.attachments below.
    picture.setAttachment(QStringLiteral("Red.png"));
    document.text = tavlocore::TXAttributedString(QStringLiteral("Colour "));
    document.text.appendAttributedString(tavlocore::TXAttributedString(
        QString(QChar(tavlocore::TXAttributedString::kAttachmentCharacter)), picture));
    document.attachments.insert(QStringLiteral("Red.png"), png);
    const QString rtf = folder.filePath(QStringLiteral("Colour.rtf"));
    QFile out(rtf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(controls::RtfWriter::write(document));
    // Closing flushes the file, so the complete text is on disk before the application reads it.
    out.close();

    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(view->figureBeingEdited());
    ASSERT_TRUE(figure);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Before"));
    QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));

    // File › Sync File › Connect To Existing Sync File…, importing only.
    responder().queueChosenPath(rtf, [](QWidget* accessory) {
        // The entry is found by its data value, so its position in the list does not matter. The
        // ASSERT leaves only this lambda, not the test.
        auto* popUp = accessory ? accessory->findChild<QComboBox*>() : nullptr;
        ASSERT_TRUE(popUp);
        popUp->setCurrentIndex(popUp->findData(2));
    });
    ASSERT_TRUE(choose(QStringLiteral("connectToExistingSyncFile:")));
    // Nothing left pending shows that the command did open a panel and used the queued path.
    EXPECT_EQ(responder().pendingPanelAnswers(), 0);
    const tavlocore::TXAttributedString text = figure->activeText();
    ASSERT_EQ(text.string().left(7), QStringLiteral("Colour "));
    ASSERT_EQ(text.numberOfAttachments(), 1) << "the picture came with the words";
    // "Colour " fills indexes 0 to 6, so the attachment character sits at 7.
    const QString attachment = text.attributesAtIndex(7).attachment();
    const auto project = frontController()->project();
    const auto asset = project->assetLibrary()->assetWithUUID(attachment);
    ASSERT_TRUE(asset) << "the picture is an asset of the project";
    EXPECT_EQ(QImage(asset->fileURL()).pixelColor(5, 5), QColor(Qt::red));

    // And the canvas draws it, at its size.
    const QImage shot = shotOf(view);
    const RedArea shown = redIn(shot, onScreen(view, figure->bounds()));
    // Two pixels less than 40 by 30 in each direction, because blended edge pixels do not pass
    // isRed.
    EXPECT_GE(shown.bounds.width(), 38);
    EXPECT_GE(shown.bounds.height(), 28);
    EXPECT_GE(figure->bounds().height(), 30.0);

    // Editing the figure shows the picture in the editor too.
    activate(frontController()->window());
    doubleClick(view, figure->bounds().center());
    ASSERT_TRUE(view->isFigureEditing());
    // The editor's document keeps the image under a URL made from the same identifier that names
    // the project's asset.
    const QVariant resource = view->figureEditor()->document()->resource(
        QTextDocument::ImageResource, controls::attachmentResourceUrl(attachment));
    const QImage inEditor = resource.value<QImage>();
    ASSERT_FALSE(inEditor.isNull()) << "the editor has the picture";
    EXPECT_TRUE(isRed(inEditor.pixelColor(inEditor.width() / 2, inEditor.height() / 2)));
    // The editor's image is scaled, so dividing by the scale returns to canvas units: at a scale
    // of 2, a width of 80 gives 40.
    EXPECT_NEAR(inEditor.width() / view->editorScale(), 40.0, 1.0) << "at the size the canvas gives it";
}

} // namespace
} // namespace tavlo::journeys
