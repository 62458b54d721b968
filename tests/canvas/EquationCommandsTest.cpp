/*
 * Follows an equation through the canvas: how its source is found in a text, how the sheet takes
 * it, and how it ends up as a PDF picture or as Markdown. The first two tests call a static
 * function of the view and need no canvas. The others run a view on a project with MathJax linked
 * in. To insert, insertEquation opens the sheet, typeAndInsert fills it and waits for it to close,
 * and the test then reads the selection, the editor or the asset file. The PDF's title holds the
 * source, which is how pictures are told apart.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "support/LocalMathjax.h"
#include "tavlocore/view/ViewTestSupport.h"
#include "transfer/TransferTestSupport.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/EditEquationController.h"

#include "controls/SegmentedControl.h"
#include "controls/text/HVTextView.h"
#include "hvcore/Renderers.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXPDFPages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tavlocore;
using canvas::EditEquationController;
using canvas::IdeaSpaceView;

namespace {

constexpr int kWaitMilliseconds = tavlo::test::kPatientWaitMilliseconds;

QByteArray pdfOfSize(const QSizeF& points)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.drawRect(QRectF(2, 2, 10, 10));
    // Ending the painter makes the writer finish the PDF, which has to happen before the bytes are
    // returned.
    painter.end();
    return data;
}

// Two calls must give the same bytes, because the undo test compares the restored file with a
// fresh result.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

TEST(EquationInText, TheFirstNamedPatternWhoseMatchHoldsTheRangeGivesTheSource)
{
    // Ranges are a location and a length. In "a $x+1$ b" the source starts at 3 and is 3 long,
    // while the match with its dollars starts at 2 and is 5 long, so carets at 2 and 7 still count
    // as held. In the block forms the line breaks next to the delimiters belong to the match but
    // not to the source: the first block gives {3, 6} within {0, 12}. Double dollars on one line
    // within a sentence count as inline.
    const struct {
        const char* text;
        TXTextRange range;
        const char* source;
        bool inlineForm;
        TXTextRange rangeOfEquation;
        TXTextRange rangeWithDelimiters;
    } cases[] = {
        // A caret inside "$x+1$", and at either end of the match.
        {"a $x+1$ b", {4, 0}, "x+1", true, {3, 3}, {2, 5}},
        {"a $x+1$ b", {2, 0}, "x+1", true, {3, 3}, {2, 5}},
        {"a $x+1$ b", {7, 0}, "x+1", true, {3, 3}, {2, 5}},
        {"$$\nE=mc^2\n$$", {5, 2}, "E=mc^2", false, {3, 6}, {0, 12}},
        {"see $$a^2$$ here", {7, 0}, "a^2", true, {6, 3}, {4, 7}},
        {"\\(\\alpha\\)", {3, 0}, "\\alpha", true, {2, 6}, {0, 10}},
        {"```math\n\\int f\n```", {9, 0}, "\\int f", false, {8, 6}, {0, 18}},
        // A display block holding an inline form is the block.
        {"$$\n$y$\n$$", {4, 0}, "$y$", false, {3, 3}, {0, 9}},
    };
    for (const auto& each : cases) {
        TXTextRange ofEquation;
        TXTextRange withDelimiters;
        // Starts as the opposite of the expected value, so a flag that was never written fails the
        // row.
        bool inlineForm = !each.inlineForm;
        const QString source = IdeaSpaceView::equationInTextInRangeRangeOfEquationRangeWithDelimitersRenderForInline(
            QString::fromUtf8(each.text), each.range, &ofEquation, &withDelimiters, &inlineForm);
        EXPECT_EQ(source, QString::fromUtf8(each.source)) << each.text;
        EXPECT_EQ(inlineForm, each.inlineForm) << each.text;
        EXPECT_EQ(ofEquation, each.rangeOfEquation) << each.text;
        EXPECT_EQ(withDelimiters, each.rangeWithDelimiters) << each.text;
    }
}

TEST(EquationInText, WithoutAHoldingMatchBothRangesAreNotFoundAndTheFlagStays)
{
    // In "a $x$ b" the match runs from 2 to 5. The first range ends before it, and the second
    // starts inside but reaches 7, so neither is held. The third text has a single dollar, which
    // nothing closes.
    for (const auto& [text, range] : {std::pair{"a $x$ b", TXTextRange{0, 1}}, {"a $x$ b", TXTextRange{3, 4}},
                                       {"price $5", TXTextRange{7, 0}}, {"plain", TXTextRange{2, 0}}}) {
        // The ranges start with a value of their own, so the not-found location must really have
        // been written.
        TXTextRange ofEquation{1, 1};
        TXTextRange withDelimiters{1, 1};
        bool inlineForm = true;
        EXPECT_TRUE(IdeaSpaceView::equationInTextInRangeRangeOfEquationRangeWithDelimitersRenderForInline(
                        QString::fromUtf8(text), range, &ofEquation, &withDelimiters, &inlineForm)
                        .isEmpty())
            << text;
        EXPECT_EQ(ofEquation.location, controls::kTextNotFound);
        EXPECT_EQ(ofEquation.length, 0);
        EXPECT_EQ(withDelimiters.location, controls::kTextNotFound);
        EXPECT_TRUE(inlineForm);
    }
}

// A canvas of a real project with the system's MathJax in the renderers'
// base folder, as a launch leaves it.
class EquationCommandsTest : public ::testing::Test {
protected:
    // Runs once for the suite, as the base folder belongs to the shared MathJax object that the
    // tests use together.
    static void SetUpTestSuite()
    {
        tavlo::test::linkMathjaxIntoFolder(hvcore::Mathjax::sharedMathjax().baseFolderFileURL().toLocalFile(),
                                           QStringLiteral(TAVLO_MATHJAX_DIR));
    }

    void SetUp() override
    {
        TXPreferences::registerDefaults();
        // Clears the alerts recorded by earlier tests, because the tests compare absolute counts.
        tavlo::test::AlertResponder::shared().reset();
        space.quietly([&] { space.drawing->setSize(QSizeF(1500, 1000)); });
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(space.drawing);
        shown.settle();
    }

    // Puts back what outlives the test: the three settings and the MathJax URL would otherwise
    // leak into the next one. The sheet, if there is one, is hidden and the edit ended before the
    // view lets go of the drawing.
    void TearDown() override
    {
        for (const QString& key : {QStringLiteral("Prefer Markdown From Equation Editor"),
                                   QStringLiteral("Equation Alignment"), QStringLiteral("Mathjax Support MathML")})
            defaults().removeObjectForKey(key);
        hvcore::Mathjax::sharedMathjax().setMathjaxURLString(QLatin1String(hvcore::kMathjaxURLStringDefault));
        if (EditEquationController* sheet = view->editEquationController())
            sheet->hide();
        view->stopEditingFigure();
        view->setDrawing(nullptr);
    }

    bool validates(const char* action)
    {
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        return view->validateMenuItem(&item);
    }

    EditEquationController* sheet() const { return view->editEquationController(); }

    // Types the source into the open sheet and inserts once the preview allows it.
    void typeAndInsert(const QString& source)
    {
        ASSERT_TRUE(sheet() && sheet()->isVisible());
        sheet()->equationTextView()->setPlainText(source);
        // A click on a disabled button does nothing, so the helper runs the event loop until the
        // button is live. The closing of the sheet is the sign to read the result; an alert raised
        // on the way needs its answer queued before this call.
        ASSERT_TRUE(
            tavlo::test::runEventLoopUntil([&] { return sheet()->insertButton()->isEnabled(); }, kWaitMilliseconds));
        QTest::mouseClick(sheet()->insertButton(), Qt::LeftButton);
        ASSERT_TRUE(tavlo::test::runEventLoopUntil([&] { return !sheet()->isVisible(); }, kWaitMilliseconds));
        shown.settle();
    }

    // Gives a styled text figure already in editing. Callers count on an equation going in after
    // the given text: "Area " becomes "Area $\pi r^2$". The start of the edit is only expected,
    // not asserted, because ASSERT macros need a function that returns void.
    std::shared_ptr<TXTextFigure> editedTextFigure(const QString& text)
    {
        auto figure = TXTextFigure::create();
        space.quietly([&] {
            figure->setupWithDefaultStyle();
            figure->setActiveText(TXAttributedString(text));
            figure->setBounds(QRectF(100, 100, 240, 40));
        });
        space.add(figure);
        EXPECT_TRUE(view->startEditingFigureWithEvent(figure, TXEvent()));
        return figure;
    }

    // Members are destroyed from last to first, so the view goes before the host and the project
    // it works on.
    transfertest::ProjectSpace space{QStringLiteral("Equations")};
    IdeaSpaceViewFakeHost host;
    ScrolledView<IdeaSpaceView> shown{QSize(800, 600)};
    IdeaSpaceView* view = nullptr;
};

TEST_F(EquationCommandsTest, InsertEquationNeedsAWritableProjectAndTheLocalMathJax)
{
    EXPECT_TRUE(validates("insertEquation:"));
    hvcore::Mathjax::sharedMathjax().setMathjaxURLString(QStringLiteral("Missing.js"));
    EXPECT_FALSE(validates("insertEquation:"));
    // The good URL comes back first, so that the last refusal is due to the read-only host alone.
    hvcore::Mathjax::sharedMathjax().setMathjaxURLString(QLatin1String(hvcore::kMathjaxURLStringDefault));
    host.readOnly = true;
    EXPECT_FALSE(validates("insertEquation:"));
}

TEST_F(EquationCommandsTest, ANewFigureEquationIsAPictureOfItsOwnSizeAtTheDefaultPlace)
{
    // With no text being edited, the equation becomes a figure on the canvas instead of an
    // attachment.
    view->insertEquation(nullptr);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->headingField()->text(), QStringLiteral("Enter your equation:"));
    EXPECT_EQ(sheet()->insertButton()->text(), QStringLiteral("Insert"));
    EXPECT_FALSE(sheet()->insertButton()->isEnabled());
    typeAndInsert(QStringLiteral("\\frac{a}{b}"));

    const TXFigureList selected = view->selectedFigures();
    ASSERT_EQ(selected.size(), 1u);
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(selected.front());
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->equation(), QStringLiteral("\\frac{a}{b}"));
    EXPECT_TRUE(figure->isDisplayingAsPreview());
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->fileName(), QStringLiteral("Equation.pdf"));
    EXPECT_FALSE(asset->canBeShared());
    QFile file(asset->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // The source is also stored as the PDF's title, and the figure takes the size of the first
    // page as it is, without scaling.
    EXPECT_EQ(titleOfPDFData(pdf), QStringLiteral("\\frac{a}{b}"));
    EXPECT_EQ(figure->bounds().size(), sizeOfFirstPDFPage(pdf));
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Add Figures"));
}

TEST_F(EquationCommandsTest, AnEquationInATextThatCannotUseMarkdownIsAskedAboutOnceThenAPicture)
{
    const auto figure = editedTextFigure(QStringLiteral("Energy "));
    // The answer has to wait in the queue before the insertion asks. The second button chooses the
    // picture, and the choice is remembered.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    view->insertEquation(nullptr);
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(sheet()->renderForInline()) << "the paragraph has text";
    EXPECT_FALSE(sheet()->alignmentSegments()->isVisible());
    typeAndInsert(QStringLiteral("E=mc^2"));
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(tavlo::test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("Choose Equation Format"));
    // The fallback given here is true, so a false can only come from the stored answer.
    EXPECT_FALSE(defaults().boolForKeyWithDefault(QStringLiteral("Prefer Markdown From Equation Editor"), true));

    const TXAttributedString text = view->figureEditor()->attributedString();
    // A picture in a text is one attachment character whose attribute holds the asset's UUID; the
    // character tells where, the attribute which.
    const int index = int(text.string().indexOf(QChar(TXAttributedString::kAttachmentCharacter)));
    ASSERT_GE(index, 0);
    const QString attachment = text.attributesAtIndex(index).attachment();
    EXPECT_TRUE(view->isEquationAttachment(attachment));
    const auto asset = space.library()->assetWithUUID(attachment);
    ASSERT_TRUE(asset);
    QFile file(asset->fileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(titleOfPDFData(file.readAll()), QStringLiteral("E=mc^2"));

    // The next TeX equation goes in as a picture without asking.
    view->insertEquation(nullptr);
    typeAndInsert(QStringLiteral("x"));
    EXPECT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(view->figureEditor()->attributedString().numberOfAttachments(), 2);

    // A double click on the picture opens it in the sheet.
    EXPECT_TRUE(view->textViewDoubleClickedOnCellInRectAtIndex(view->figureEditor(), attachment, QRectF(), index));
    EXPECT_EQ(sheet()->headingField()->text(), QStringLiteral("Edit your equation:"));
    EXPECT_EQ(sheet()->insertButton()->text(), QStringLiteral("Update"));
    EXPECT_EQ(sheet()->equationTextView()->toPlainText(), QStringLiteral("E=mc^2"));
    typeAndInsert(QStringLiteral("E=mc^3"));
    const TXAttributedString updated = view->figureEditor()->attributedString();
    // The update puts another asset at the same index, so the file has to be looked up by the new
    // UUID.
    const QString replaced = updated.attributesAtIndex(index).attachment();
    EXPECT_NE(replaced, attachment);
    QFile again(space.library()->assetWithUUID(replaced)->fileURL());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(titleOfPDFData(again.readAll()), QStringLiteral("E=mc^3"));
    // A UUID that names no asset is not taken for an equation, and the double click stays
    // unhandled.
    EXPECT_FALSE(view->textViewDoubleClickedOnCellInRectAtIndex(view->figureEditor(), QStringLiteral("NO-ASSET"),
                                                                QRectF(), index));
    Q_UNUSED(figure);
}

TEST_F(EquationCommandsTest, MarkdownEquationsGoInAsTextAndAreEditedInPlace)
{
    defaults().setBoolForKey(true, QStringLiteral("Prefer Markdown From Equation Editor"));
    const auto figure = editedTextFigure(QStringLiteral("Area "));
    view->insertEquation(nullptr);
    typeAndInsert(QStringLiteral("\\pi r^2"));
    EXPECT_EQ(view->figureEditor()->string(), QStringLiteral("Area $\\pi r^2$"));
    EXPECT_TRUE(figure->renderMarkdown());

    // The caret inside the equation edits the source alone; the dollars stay.
    view->figureEditor()->setSelectedRange(TXTextRange{8, 0});
    // In "Area $\pi r^2$" the first dollar is at 5 and the source starts at 6, so the caret at 8
    // lies within it.
    view->insertEquation(nullptr);
    EXPECT_EQ(sheet()->equationTextView()->toPlainText(), QStringLiteral("\\pi r^2"));
    EXPECT_TRUE(sheet()->renderForInline());
    typeAndInsert(QStringLiteral("2\\pi r"));
    EXPECT_EQ(view->figureEditor()->string(), QStringLiteral("Area $2\\pi r$"));

    // MathML always goes in as a picture.
    view->figureEditor()->setSelectedRange(TXTextRange{0, 0});
    // The caret at 0 lies outside the equation, so a new one is inserted and the old text must
    // survive behind it.
    view->insertEquation(nullptr);
    typeAndInsert(QStringLiteral("<math><mi>y</mi></math>"));
    EXPECT_EQ(view->figureEditor()->attributedString().numberOfAttachments(), 1);
    EXPECT_TRUE(view->figureEditor()->string().endsWith(QStringLiteral("Area $2\\pi r$")));
}

TEST_F(EquationCommandsTest, ADisplayPictureEquationGetsItsParagraphFromTheSettingsAndItsMetadata)
{
    defaults().setBoolForKey(false, QStringLiteral("Prefer Markdown From Equation Editor"));
    editedTextFigure(QString());
    view->insertEquation(nullptr);
    EXPECT_FALSE(sheet()->renderForInline()) << "an empty paragraph";
    // The first line is metadata in a TeX comment. It sets the alignment and the space below, 4;
    // it says nothing about the space above, which therefore comes from the settings as 10.
    typeAndInsert(QStringLiteral("% align: center; margin-bottom: 4\nx^2"));
    const TXAttributedString text = view->figureEditor()->attributedString();
    ASSERT_EQ(text.numberOfAttachments(), 1);
    const TXParagraphStyle style = text.attributesAtIndex(0).paragraphStyle();
    EXPECT_EQ(style.alignment, kTXTextAlignmentCenter);
    EXPECT_EQ(style.paragraphSpacingBefore, 10.0);
    EXPECT_EQ(style.paragraphSpacingAfter, 4.0);
}

TEST_F(EquationCommandsTest, ANewFileOfAnotherFormatTakesItsExtensionAndUndoBringsBothBack)
{
    const QString path = transfertest::writeFile(QStringLiteral("Equation.png"), pngBytes());
    const TXAssetPointer asset = space.addFileAsset(path);
    ASSERT_TRUE(asset);
    const QByteArray pdf = pdfOfSize(QSizeF(30, 12));

    // Name and bytes change in one step, so one undo has to restore both and one redo has to
    // repeat both.
    space.step([&] { EXPECT_TRUE(view->undoableSetAssetWithNewData(asset, pdf)); });
    EXPECT_EQ(asset->fileName(), QStringLiteral("Equation.pdf"));
    EXPECT_EQ(transfertest::fileBytes(asset->fileURL()), pdf);

    space.undo()->undo();
    EXPECT_EQ(asset->fileName(), QStringLiteral("Equation.png"));
    EXPECT_EQ(transfertest::fileBytes(asset->fileURL()), pngBytes());
    space.undo()->redo();
    EXPECT_EQ(asset->fileName(), QStringLiteral("Equation.pdf"));
    EXPECT_EQ(transfertest::fileBytes(asset->fileURL()), pdf);

    // A missing asset and empty data are both refused with false.
    EXPECT_FALSE(view->undoableSetAssetWithNewData(nullptr, pdf));
    EXPECT_FALSE(view->undoableSetAssetWithNewData(asset, QByteArray()));
}

TEST_F(EquationCommandsTest, TheSheetOpensWithTheSettingsOfANewEquationOrTheGivenOne)
{
    // The stored alignment fills the sheet for a new equation; the later call passes 2, which wins
    // over the stored 1.
    defaults().setIntegerForKey(1, QStringLiteral("Equation Alignment"));
    view->insertEquation(nullptr);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->alignment(), 1);
    EXPECT_TRUE(sheet()->equationTextView()->toPlainText().isEmpty());
    EXPECT_TRUE(sheet()->alignmentSegments()->isVisible());
    sheet()->cancel(nullptr);
    EXPECT_FALSE(sheet()->isVisible());

    sheet()->editEquationAlignmentFontRenderForInline(QStringLiteral("a"), 2, std::nullopt, false);
    EXPECT_EQ(sheet()->alignment(), 2);
    EXPECT_EQ(sheet()->insertButton()->text(), QStringLiteral("Update"));
    EXPECT_TRUE(sheet()->insertButton()->isEnabled()) << "a text to insert";

    // MathML is previewed as MathML only while the setting allows it.
    const QString mathML = QStringLiteral("<math><mi>x</mi></math>");
    EXPECT_EQ(EditEquationController::equationFormatOfSource(mathML), hvcore::Mathjax::kEquationFormatMathML);
    defaults().setBoolForKey(false, QStringLiteral("Mathjax Support MathML"));
    EXPECT_EQ(EditEquationController::equationFormatOfSource(mathML), hvcore::Mathjax::kEquationFormatTeX);
    // Double backquotes mark AsciiMath, here with MathML support already off.
    EXPECT_EQ(EditEquationController::equationFormatOfSource(QStringLiteral("``x``")),
              hvcore::Mathjax::kEquationFormatAsciiMath);
}

TEST_F(EquationCommandsTest, OnlyAnAttachmentNamedAsAnEquationPDFIsOne)
{
    const QByteArray pdf = pdfOfSize(QSizeF(5, 5));
    // Both assets hold the same bytes, so nothing but the file name can set them apart. Unknown
    // and empty UUIDs count as no equation.
    const auto equation = space.addFileAsset(transfertest::writeFile(QStringLiteral("TavloEquation.pdf"), pdf));
    const auto other = space.addFileAsset(transfertest::writeFile(QStringLiteral("Other.pdf"), pdf));
    EXPECT_TRUE(view->isEquationAttachment(equation->uuid()));
    EXPECT_FALSE(view->isEquationAttachment(other->uuid()));
    EXPECT_FALSE(view->isEquationAttachment(QStringLiteral("UNKNOWN")));
    EXPECT_FALSE(view->isEquationAttachment(QString()));
}

} // namespace
