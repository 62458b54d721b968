// The user writes an equation from Insert › Equation..., opens the figure it
// makes to change it, and takes the change back; then puts an equation into
// a text and opens it again with a double click in the editor.
#include "CanvasJourneyFixture.h"

#include "canvas/commands/EditEquationController.h"
#include "controls/text/HVTextView.h"
#include "hvcore/Renderers.h"
#include "support/EventLoopWait.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/render/TXPDFPages.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

// Drives the equation sheet with menu choices, keystrokes and clicks, then compares the PDF files
// on disk with what the figure, the sheet and the editor report. Both tests confirm a source
// through typeAndConfirm, which needs a sheet already on screen, opened by the menu or by a double
// click, and waits until it has closed. Only after that do they read the selection, the asset or
// the attributed text, because the result is in place no earlier. The PDF's title carries the
// equation source, which ties the file to what was typed.
constexpr int kWaitMilliseconds = test::kPatientWaitMilliseconds;

// A null asset, a file that cannot be opened and an empty file all give an empty array. A caller
// therefore checks the content, as the title checks do, before it trusts the bytes as a baseline.
QByteArray contentsOf(const std::shared_ptr<tavlocore::TXAsset>& asset)
{
    QFile file(asset ? asset->fileURL() : QString());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EquationJourneyTest : public CanvasJourney {
protected:
    canvas::EditEquationController* sheet(canvas::IdeaSpaceView* view) const { return view->editEquationController(); }

    // Types the source into the open sheet as the user does and presses its
    // insert button; answers whether the sheet closed.
    bool typeAndConfirm(canvas::IdeaSpaceView* view, const QString& source)
    {
        canvas::EditEquationController* open = sheet(view);
        if (!open || !open->isVisible())
            return false;
        QPlainTextEdit* text = open->equationTextView();
        text->setFocus(Qt::OtherFocusReason);
        // An edit opens with the old source in the field. Without clearing it, "x^2+y^2" would be
        // added to the "x^2" already there instead of replacing it.
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClicks(text, source);
        // The button may become enabled some time after the last key. A click on a disabled button
        // does nothing, so clicking early would only make the wait for closing run out.
        if (!test::runEventLoopUntil([&] { return open->insertButton()->isEnabled(); }, kWaitMilliseconds))
            return false;
        QTest::mouseClick(open->insertButton(), Qt::LeftButton);
        // The outcome is kept before settle() runs, so the answer says whether the sheet closed
        // within the wait.
        const bool closed = test::runEventLoopUntil([&] { return !open->isVisible(); }, kWaitMilliseconds);
        settle();
        return closed;
    }
};

TEST_F(EquationJourneyTest, AnEquationFigureIsWrittenChangedAndTheChangeUndone)
{
    launch();
    // From the first launch on, the built-in MathJax is among the local resources.
    const QUrl script = hvcore::Mathjax::sharedMathjax().scriptFileURL();
    EXPECT_TRUE(QFileInfo(script.toLocalFile()).isFile()) << script.toString().toStdString();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    platform::MenuItem* item = menuItem(QStringLiteral("insertEquation:"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->tag(), app::kMainMenuEquationTag);
    ASSERT_TRUE(choose(QStringLiteral("insertEquation:")));
    ASSERT_TRUE(sheet(view));
    EXPECT_TRUE(sheet(view)->isVisible());
    EXPECT_EQ(sheet(view)->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet(view)->headingField()->text(), QStringLiteral("Enter your equation:"));
    ASSERT_TRUE(typeAndConfirm(view, QStringLiteral("x^2")));

    const TXFigureList selected = view->selectedFigures();
    // The new figure is found through the selection, so exactly one must be selected before
    // front() is called.
    ASSERT_EQ(selected.size(), 1u);
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(selected.front());
    ASSERT_TRUE(figure);
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->fileName(), QStringLiteral("Equation.pdf"));
    // Keeps the bytes rather than the path, since the check after undo must compare with the
    // content as it was before the edit.
    const QByteArray first = contentsOf(asset);
    EXPECT_EQ(tavlocore::titleOfPDFData(first), QStringLiteral("x^2"));
    EXPECT_EQ(undoName(view), QStringLiteral("Add Figures"));

    activate(frontController()->window());
    doubleClick(view, figure->bounds().center());
    ASSERT_TRUE(sheet(view)->isVisible()) << "opening the equation figure edits it";
    EXPECT_EQ(sheet(view)->headingField()->text(), QStringLiteral("Edit your equation:"));
    EXPECT_EQ(sheet(view)->insertButton()->text(), QStringLiteral("Update"));
    EXPECT_EQ(sheet(view)->equationTextView()->toPlainText(), QStringLiteral("x^2"));
    ASSERT_TRUE(typeAndConfirm(view, QStringLiteral("x^2+y^2")));
    // The figure is asked for its asset again, because the edit may have given it another one than
    // the local variable holds.
    const QByteArray second = contentsOf(figure->asset());
    EXPECT_EQ(tavlocore::titleOfPDFData(second), QStringLiteral("x^2+y^2"));
    EXPECT_EQ(figure->equation(), QStringLiteral("x^2+y^2"));
    EXPECT_EQ(figure->bounds().size(), tavlocore::sizeOfFirstPDFPage(second)) << "the figure grows with it";

    activate(frontController()->window());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    // Compared byte for byte: a PDF rendered anew with the same title would not be enough.
    EXPECT_EQ(contentsOf(figure->asset()), first);
    EXPECT_EQ(figure->equation(), QStringLiteral("x^2"));
}

TEST_F(EquationJourneyTest, AnEquationInATextOpensWithADoubleClickInTheEditor)
{
    defaults().setBoolForKey(false, QStringLiteral("Prefer Markdown From Equation Editor"));
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    ASSERT_TRUE(view->isFigureEditing());
    controls::HVTextView* editor = view->figureEditor();
    QTest::keyClicks(editor, QStringLiteral("Sum "));
    settle();
    ASSERT_TRUE(choose(QStringLiteral("insertEquation:")));
    ASSERT_TRUE(typeAndConfirm(view, QStringLiteral("a+b")));
    ASSERT_TRUE(view->isFigureEditing());
    const tavlocore::TXAttributedString text = editor->attributedString();
    // indexOf answers -1 when no attachment was inserted, and the next check stops the test before
    // that index is used. "Sum " fills positions 0 to 3, so the picture must be at 4.
    const int index = int(text.string().indexOf(QChar(tavlocore::TXAttributedString::kAttachmentCharacter)));
    ASSERT_EQ(index, 4);
    EXPECT_TRUE(view->isEquationAttachment(text.attributesAtIndex(index).attachment()));

    // The double click lands on the picture in the editor.
    QTextCursor cursor = editor->textCursor();
    // textCursor() returns a copy, so moving it leaves the editor's own cursor alone. The caret
    // positions on either side of the picture give its left and right edges: at 40 and 60 the
    // click goes to 50. cursorRect() answers in viewport coordinates, so the event is sent to the
    // viewport.
    cursor.setPosition(index);
    const QRect before = editor->cursorRect(cursor);
    cursor.setPosition(index + 1);
    const QRect after = editor->cursorRect(cursor);
    const QPoint onPicture((before.left() + after.left()) / 2, (before.top() + before.bottom()) / 2);
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, onPicture);
    settle();
    ASSERT_TRUE(sheet(view)->isVisible());
    EXPECT_EQ(sheet(view)->headingField()->text(), QStringLiteral("Edit your equation:"));
    EXPECT_EQ(sheet(view)->equationTextView()->toPlainText(), QStringLiteral("a+b"));
    QTest::mouseClick(sheet(view)->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(sheet(view)->isVisible());
    // The attachment counts as one character here, so a removed or doubled picture would show in
    // the string as well.
    EXPECT_EQ(editor->attributedString().string(), text.string()) << "cancelled: nothing changed";
    defaults().removeObjectForKey(QStringLiteral("Prefer Markdown From Equation Editor"));
}

} // namespace
} // namespace tavlo::journeys
